// A seeded week of a betting game played through the facade as the game plays it: the racing
// paper holds the day's meeting preview and the stories of the day steps, each dated as its
// kind is, and the daily purge keeps each for its days.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"
#include "model/programme/race_entries.h"
#include "tests/facade/new_game_fixture.h"

namespace {

constexpr unsigned kSeed = 20261231u;
constexpr int kWeekDays = 9;

// The paper as it stood at one moment of the week.
struct PaperAt {
    int today = 0;
    bool racing = false;   // today has meetings
    std::vector<gc::newsItem> items;
};

// What makes an item the same item from one day to the next.
using ItemKey = std::tuple<int, int, int, std::string>;
ItemKey keyOf(const gc::newsItem& item) { return {item.kind, item.date, item.subject, item.headline.value_or("")}; }

class PaperWeek : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        holdSeed(true);
        seedRandom(kSeed);
        startGame({gc::kBettingLifeMode, 1000, "Ada Reader"});
        auto block = std::make_unique<RaceDayData>();
        for (int d = 0; d < kWeekDays; ++d) {
            GameFacade::beginDay(block.get(), true, true);
            const gc::day* today = gEntries.firstDay();
            afterBegin.push_back({gGame.today, today != nullptr && today->meetingCount() > 0, gNews.items});
            while (GameFacade::prepareNextRace(block.get())) GameFacade::finishRace(block.get(), 1, true);
            afterRaces.push_back({gGame.today, afterBegin.back().racing, gNews.items});
            bool ended = false;
            GameFacade::endDay(&ended);
            afterPurge.push_back({gGame.today, false, gNews.items});
        }
    }
    static void TearDownTestSuite() {
        endGame();
        holdSeed(false);
        afterBegin.clear();
        afterRaces.clear();
        afterPurge.clear();
    }

    // Every item of the kind seen in the week, each once.
    static std::vector<gc::newsItem> itemsOfKind(int kind) {
        std::vector<gc::newsItem> out;
        std::set<ItemKey> seen;
        for (const auto* list : {&afterBegin, &afterRaces, &afterPurge})
            for (const PaperAt& p : *list)
                for (const gc::newsItem& item : p.items)
                    if (item.kind == kind && seen.insert(keyOf(item)).second) out.push_back(item);
        return out;
    }

    static inline std::vector<PaperAt> afterBegin, afterRaces, afterPurge;
};

TEST_F(PaperWeek, EachRacingDayHasOneMeetingPreviewWithItsTipForThatDayOnly) {
    int racingDays = 0;
    for (std::size_t d = 0; d < afterBegin.size(); ++d) {
        const PaperAt& p = afterBegin[d];
        std::vector<const gc::newsItem*> previews;
        for (const gc::newsItem& item : p.items)
            if (item.kind == gc::kNewsMeetingPreview) previews.push_back(&item);
        if (!p.racing) {
            EXPECT_TRUE(previews.empty()) << "day " << p.today;
            continue;
        }
        ++racingDays;
        ASSERT_EQ(previews.size(), 1u) << "day " << p.today;
        const gc::newsItem& preview = *previews[0];
        EXPECT_EQ(preview.date, p.today);
        EXPECT_EQ(preview.valueA, p.today);
        EXPECT_EQ(preview.lifetime, gc::kMeetingPreviewDays);
        EXPECT_GT(preview.subject, 0) << "the first meeting's course";
        ASSERT_TRUE(preview.headline && preview.body && preview.extraA && preview.extraB) << "day " << p.today;
        EXPECT_NE(preview.headline->find("acing"), std::string::npos) << *preview.headline;
        EXPECT_FALSE(preview.extraA->empty());
        EXPECT_FALSE(preview.extraB->empty());
        // The races of the day do not write it again, and the next day's purge takes it.
        EXPECT_EQ(std::count_if(afterRaces[d].items.begin(), afterRaces[d].items.end(),
                                [](const gc::newsItem& i) { return i.kind == gc::kNewsMeetingPreview; }),
                  1)
            << "day " << p.today;
        for (const gc::newsItem& item : afterPurge[d].items)
            EXPECT_FALSE(item.kind == gc::kNewsMeetingPreview && item.date == p.today) << "day " << p.today;
    }
    EXPECT_GE(racingDays, kWeekDays - 2);
}

// The stories of the day steps, each with the date its kind takes: the day it is written, or the
// next day for the stories of a result and of an injury.
struct StoryCase {
    int kind;
    const char* what;
    bool nextDay;
    bool aboutARace;   // values A to C name the race's day, meeting and number
};

void PrintTo(const StoryCase& c, std::ostream* out) { *out << c.what; }

class PaperWeekStories : public PaperWeek, public ::testing::WithParamInterface<StoryCase> {};

TEST_P(PaperWeekStories, AreWrittenByTheDayStepsWithTheirDates) {
    const StoryCase c = GetParam();
    const std::vector<gc::newsItem> items = itemsOfKind(c.kind);
    ASSERT_FALSE(items.empty()) << c.what << " never written in the week";
    std::set<int> written;
    for (const PaperAt& p : afterBegin) written.insert(p.today);
    // The date change at each day's end writes too (the leaders), dated the new day: after the
    // week's last day that is a day no begin of the week saw.
    for (const PaperAt& p : afterPurge) written.insert(p.today);
    for (const gc::newsItem& item : items) {
        SCOPED_TRACE(item.headline.value_or("(no headline)"));
        ASSERT_TRUE(item.headline && item.body);
        EXPECT_EQ(item.body->find("ERROR"), std::string::npos) << *item.body;
        EXPECT_EQ(item.lifetime, gc::kRacingStoryDays);
        EXPECT_TRUE(written.count(item.date - (c.nextDay ? 1 : 0)) == 1) << "dated " << item.date;
        if (c.aboutARace) {
            EXPECT_GE(item.valueA, item.date) << "a race of that day or later";
            EXPECT_GE(item.valueB, 1);
            EXPECT_GE(item.valueC, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PaperWeekStories,
                         ::testing::Values(StoryCase{gc::kNewsEntry, "entry news", false, true},
                                           StoryCase{gc::kNewsNewFavourite, "favourite news", false, true},
                                           StoryCase{gc::kNewsBigRacePreview, "big-race preview", false, true},
                                           StoryCase{gc::kNewsLeadingTrainer, "leading trainer", false, false},
                                           StoryCase{gc::kNewsLeadingHorse, "leading horse", false, false},
                                           StoryCase{gc::kNewsLeadingJockey, "leading jockey", false, false},
                                           StoryCase{gc::kNewsBigRaceResult, "big-race result", false, false},
                                           StoryCase{gc::kNewsInjury, "injury in training", true, false}));

TEST_F(PaperWeek, BigRacePreviewsAreForLaterDays) {
    for (const gc::newsItem& item : itemsOfKind(gc::kNewsBigRacePreview)) {
        EXPECT_GT(item.valueA, item.date) << item.headline.value_or("");
        EXPECT_EQ(item.subject, 0);
    }
}

TEST_F(PaperWeek, ThePurgeKeepsEachStoryForItsDays) {
    // An item is kept every day while today < date + lifetime. An item past its days may stay
    // one purge only when the item before it went in that purge (the walk moves on past the
    // item that slides into the gap), so no more of them stay than the purge removed.
    for (std::size_t d = 1; d < afterPurge.size(); ++d) {
        const int today = afterPurge[d].today;
        std::set<ItemKey> now;
        for (const gc::newsItem& item : afterPurge[d].items) now.insert(keyOf(item));
        int removed = 0;
        for (const gc::newsItem& item : afterRaces[d].items) {
            if (now.count(keyOf(item)) == 0) ++removed;
            if (today < item.date + item.lifetime) {
                EXPECT_TRUE(now.count(keyOf(item)) == 1) << item.headline.value_or("") << " on day " << today;
            }
        }
        int stale = 0;
        for (const gc::newsItem& item : afterPurge[d].items) stale += today >= item.date + item.lifetime ? 1 : 0;
        EXPECT_LE(stale, removed) << "day " << today;
    }
}

// A withdrawal through the facade's command: a named race before its day is priced again
// without the horse and the paper tells of it; on race day, or from an ordinary race, it does not.
struct WithdrawalCase {
    int row;          // window row of the race, 1 = today
    bool named;
    bool told;
};

void PrintTo(const WithdrawalCase& c, std::ostream* out) {
    *out << "row " << c.row << (c.named ? ", named race" : ", unnamed race");
}

class PaperWithdrawal : public PaperWeek, public ::testing::WithParamInterface<WithdrawalCase> {};

TEST_P(PaperWithdrawal, IsNewsOnlyForANamedRaceBeforeItsDay) {
    const WithdrawalCase c = GetParam();
    gc::day* d = gEntries.dayAt(c.row);
    ASSERT_NE(d, nullptr);
    int m = 0, r = 0;
    for (int n = 1; n <= d->meetingCount() && m == 0; ++n)
        for (int k = 1; k <= d->raceCount(n) && m == 0; ++k) {
            const gc::meetingRace& mr = *d->raceAt(n, k);
            if ((mr.programmeRef != 0 && mr.race.featureRef != 0) == c.named && mr.runnerCount() >= 3 && mr.declared == 0) {
                m = n;
                r = k;
            }
        }
    if (m == 0) GTEST_SKIP() << "no such race on row " << c.row;
    gc::meetingRace& mr = *d->raceAt(m, r);
    const int runnersBefore = mr.runnerCount();
    gc::horse* h = mr.runnerHorse(1);
    ASSERT_NE(h, nullptr);
    const int itemsBefore = gNews.itemCount();
    ASSERT_TRUE(GameFacade::withdrawHorse(c.row, m, r, h->id));
    EXPECT_EQ(mr.runnerCount(), runnersBefore - 1);
    int told = 0;
    for (int n = itemsBefore + 1; n <= gNews.itemCount(); ++n) {
        const gc::newsItem& item = *gNews.item(n);
        if (item.kind != gc::kNewsWithdrawal) continue;
        ++told;
        EXPECT_EQ(item.subject, h->id);
        EXPECT_EQ(item.date, gGame.today);
        EXPECT_EQ(item.valueA, d->dayOfYear);
        EXPECT_EQ(item.valueB, m);
        EXPECT_EQ(item.valueC, r);
        ASSERT_TRUE(item.body.has_value());
        EXPECT_EQ(item.body->find("ERROR"), std::string::npos) << *item.body;
    }
    EXPECT_EQ(told, c.told ? 1 : 0);
    if (c.told) {
        // The book made again without the horse: every runner left has a price, one at least
        // is favourite.
        int favourites = 0;
        for (int i = 1; i <= mr.runnerCount(); ++i) {
            EXPECT_GT(mr.race.currentPrice[static_cast<std::size_t>(i)], 0) << "runner " << i;
            favourites += mr.race.favourite[static_cast<std::size_t>(i)] != 0 ? 1 : 0;
        }
        EXPECT_GE(favourites, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PaperWithdrawal,
                         ::testing::Values(WithdrawalCase{3, true, true}, WithdrawalCase{5, true, true},
                                           WithdrawalCase{2, true, true}, WithdrawalCase{3, false, false}));

}  // namespace
