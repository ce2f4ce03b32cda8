// The racing paper's generators over the shipped world: the meeting preview's headline and body,
// the tip of the day naming a real runner among the first in the betting, and the race news.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/newspaper.h"
#include "model/news/previews.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_notes.h"
#include "model/programme/schedule.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "tests/model/shipped_world.h"

namespace {

// Builds races and meetings from horses of region 1, has gGame.bookmaker price them, passes them
// to the writers of gNews and reads the resulting text and items back. Fields are drawn with
// randInt, so a test that calls seedRandom first gets the same field and wording on each run.
// gNews, gGame and gWorld are globals shared by the tests, which is why setup and teardown both
// clear the news. Runners, news items and courses are numbered from 1, and 0 stands for no runner.
// Prices must be in place before a text is written, since the checks compare the tip with the
// betting order.
class Previews : public shippedworld::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        gNews.clearAll();
        // A fixed day, so the date checks have known values: stories for the same day carry 150
        // and those for the next day 151.
        gGame.today = 150;
    }
    void TearDown() override {
        gNews.clearAll();
        // The races go before the base teardown because their slots point at horse slots belonging
        // to the world.
        races_.clear();
        ShippedWorld::TearDown();
    }

    // A priced race of n distinct real horses at the course's first layout.
    gc::race& pricedRace(const gc::racecourse* course, int n, int type = 24) {
        const std::vector<int>& horses = gWorld.regionTables(1)->horseLists[gc::kRacingHorseList];
        races_.push_back(std::make_unique<gc::race>(n));
        gc::race& r = *races_.back();
        r.raceType = type;
        r.distance = 8.0f;
        r.dayOfYear = gGame.today;
        r.layoutType = course->layoutType;
        std::vector<int> picked;
        while (static_cast<int>(picked.size()) < n) {
            const int id = horses[static_cast<std::size_t>(randInt(static_cast<int>(horses.size())))];
            if (std::find(picked.begin(), picked.end(), id) == picked.end()) picked.push_back(id);
        }
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            // Two offsets meet here: runner i takes picked[i - 1], and horse id k sits at index k
            // - 1 of horseSlots. Element 0 of the race's own arrays is left alone.
            r.slots[at] = gWorld.horseSlots[static_cast<std::size_t>(picked[at - 1]) - 1];
            r.draw[at] = static_cast<uint8_t>(i);
            // Weights vary a little with card number: runner 1 gets 125, runner 8 gets 118 and
            // runner 9 is back at 126.
            r.weight[at] = static_cast<uint8_t>(126 - i % 9);
        }
        // The book is made last, when the runners, draw and weights it may price from are filled
        // in.
        gGame.bookmaker->makeBook(r, course, 1, nullptr, false);
        return r;
    }

    // The course number must exist in region 1 whenever races is above 0, because pricedRace reads
    // the course's layout type.
    gc::previewMeeting meeting(int courseNumber, int races, int runners) {
        gc::previewMeeting m;
        m.course = gWorld.regionCourse(1, courseNumber);
        m.courseId = m.course != nullptr ? m.course->worldId : 0;
        m.going = 4;
        // The meeting holds a plain pointer to the race; races_ keeps ownership, so a meeting must
        // not be used after teardown.
        for (int k = 0; k < races; ++k) m.races.push_back({&pricedRace(m.course, runners), 0});
        return m;
    }

    // The runner's position in the betting (1 the shortest; equal steps keep card order).
    static int bettingRank(const gc::race& r, int runner) {
        // Starts at 1 and adds one for each runner at a lower step, or at the same step with a
        // lower card number. With steps 20, 15, 20, runner 2 ranks 1, runner 1 ranks 2 and runner
        // 3 ranks 3.
        int rank = 1;
        const int step = r.currentPrice[static_cast<std::size_t>(runner)];
        for (int i = 1; i <= r.runners; ++i) {
            const int s = r.currentPrice[static_cast<std::size_t>(i)];
            if (s < step || (s == step && i < runner)) ++rank;
        }
        return rank;
    }

    // The runner whose horse the text names first (longest names first, so no name hides in another).
    static int namedRunner(const gc::race& r, const std::string& text) {
        int best = 0;
        std::size_t length = 0;
        for (int i = 1; i <= r.runners; ++i) {
            const gc::horse* h = r.runnerHorse(i);
            // Where the name stands in the text plays no part: the longest name found wins, and of
            // two equally long the lower card number stays. The result is 0 when no runner is
            // named.
            if (h != nullptr && !h->name.empty() && text.find(h->name) != std::string::npos && h->name.size() > length) {
                best = i;
                length = h->name.size();
            }
        }
        return best;
    }

    std::vector<std::unique_ptr<gc::race>> races_;
};

TEST_F(Previews, TipNamesARealRunnerAmongTheFirstInTheBetting) {
    ASSERT_TRUE(gGame.bookmaker);
    for (int seed = 1; seed <= 60; ++seed) {
        seedRandom(static_cast<unsigned>(seed));
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        // Field sizes run from 2 (seeds 16, 32 and 48) to 17 (seeds 15, 31 and 47), so both limits
        // on the betting rank below are exercised.
        const int n = 2 + seed % 16;
        const gc::racecourse* course = gWorld.regionCourse(1, 1);
        ASSERT_NE(course, nullptr);
        gc::race& r = pricedRace(course, n);
        ASSERT_TRUE(gNews.writeTip(r, course, 4, "2:30"));
        const int tipped = namedRunner(r, gNews.tipLineText);
        ASSERT_NE(tipped, 0) << gNews.tipLineText;
        EXPECT_NE(gNews.tipParagraphText.find(r.runnerHorse(tipped)->name), std::string::npos) << gNews.tipParagraphText;
        // In fields of up to six the tip must come from the first three in the betting, in larger
        // ones from the first five.
        EXPECT_LE(bettingRank(r, tipped), n <= 6 ? 3 : 5);
    }
}

TEST_F(Previews, EqualStepsKeepCardOrderInTheTip) {
    const gc::racecourse* course = gWorld.regionCourse(1, 1);
    gc::race& r = pricedRace(course, 3);
    // Overwrites the bookmaker's prices, so card order alone separates the runners.
    for (int i = 1; i <= 3; ++i) r.currentPrice[static_cast<std::size_t>(i)] = 20;
    // With three runners the pick is drawn from all three; each is chosen and none outside them.
    std::vector<int> seen(4, 0);
    for (unsigned seed = 1; seed <= 60; ++seed) {
        seedRandom(seed);
        ASSERT_TRUE(gNews.writeTip(r, course, 4, "2:30"));
        // A tip naming none of the three would be counted in seen[0], which must therefore stay at
        // zero.
        ++seen[static_cast<std::size_t>(namedRunner(r, gNews.tipLineText))];
    }
    EXPECT_EQ(seen[0], 0);
    for (int i = 1; i <= 3; ++i) EXPECT_GT(seen[static_cast<std::size_t>(i)], 5) << i;
    gc::race& two = pricedRace(course, 1);
    EXPECT_FALSE(gNews.writeTip(two, course, 4, "2:30")) << "a tip needs two runners";
}

TEST_F(Previews, MeetingPreviewHeadlineAndShortGoingSentence) {
    // The largest case uses courses 1 to 4 of the region.
    ASSERT_GE(gWorld.courseCount(1), 4);
    const struct {
        int meetings;
        int coursesNamed;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}};
    // Up to three meetings are all named in the headline; with four, just one is.
    for (const auto& c : cases) {
        seedRandom(static_cast<unsigned>(c.meetings));
        std::vector<gc::previewMeeting> day;
        for (int m = 1; m <= c.meetings; ++m) day.push_back(meeting(m, 2, 6));
        // Without this, the previous case's preview would still be item 1 and the count would not
        // be 1.
        gNews.clearAll();
        ASSERT_TRUE(gNews.writeMeetingPreview(day));
        ASSERT_EQ(gNews.itemCount(), 1);
        const gc::newsItem& it = *gNews.item(1);
        EXPECT_EQ(it.kind, gc::kNewsMeetingPreview);
        EXPECT_EQ(it.lifetime, 1);
        EXPECT_EQ(it.valueA, gGame.today);
        EXPECT_EQ(it.subject, day[0].courseId);
        int named = 0;
        for (const gc::previewMeeting& m : day)
            if (it.headline->find(m.course->name) != std::string::npos) ++named;
        EXPECT_EQ(named, c.coursesNamed) << *it.headline;
        ASSERT_TRUE(it.body.has_value());
        EXPECT_EQ(it.body->find("big race"), std::string::npos) << "no named race, no big-race sentence";
        EXPECT_NE(it.body->find(day[0].course->name), std::string::npos) << *it.body;
        ASSERT_TRUE(it.extraA.has_value());
        ASSERT_TRUE(it.extraB.has_value());
        // The tip is for the best race of the last meeting.
        const gc::race& tipped = *day.back().races[0].race;
        EXPECT_NE(namedRunner(tipped, *it.extraA), 0) << *it.extraA;
    }
}

TEST_F(Previews, NamedRaceBringsTheBigRaceSentenceAndFavourite) {
    ASSERT_GT(gSchedule.raceCount(), 0);
    std::vector<gc::previewMeeting> day{meeting(1, 2, 8)};
    // The meeting exposes its races as const, but the object itself is a non-const race owned by
    // races_, so changing it through the cast is well defined.
    gc::race& big = const_cast<gc::race&>(*day[0].races[1].race);
    int groupType = 0;
    // Stops at the first race type whose class level is 1, so the test does not depend on a
    // particular type number.
    for (int t = 1; t <= 39 && groupType == 0; ++t)
        if (gc::classLevel(t) == 1) groupType = t;
    ASSERT_NE(groupType, 0);
    big.raceType = groupType;   // a top group race: the meeting's best
    // The race's own reference and the meeting's programmeRef are both set to 1, the programme
    // entry whose name is looked for in the body.
    big.featureRef = 1;
    day[0].races[1].programmeRef = 1;
    ASSERT_TRUE(gNews.writeMeetingPreview(day));
    const gc::newsItem& it = *gNews.item(1);
    ASSERT_TRUE(it.body.has_value());
    EXPECT_NE(it.body->find(std::string("The big race today is the ")), std::string::npos) << *it.body;
    EXPECT_NE(it.body->find(gSchedule.raceName(1, 1)), std::string::npos);
    EXPECT_NE(it.body->find("favorite"), std::string::npos) << *it.body;
    // The leading space keeps a count such as 18 from matching.
    EXPECT_NE(it.body->find(" 8 run."), std::string::npos) << *it.body;
}

TEST_F(Previews, RaceNewsOnlyForNamedRaces) {
    const gc::racecourse* course = gWorld.regionCourse(1, 1);
    gc::race& r = pricedRace(course, 8);
    gc::horse* h = r.runnerHorse(1);
    ASSERT_NE(h, nullptr);
    // The race has not been given a featureRef, so both writers must refuse and leave the news
    // empty.
    EXPECT_FALSE(gNews.writeEntryNews(h, r, 160, 1, 2, 1, course, 0));
    EXPECT_FALSE(gNews.writeBigRacePreview(r, 160, 1, 2, course, 0));
    EXPECT_EQ(gNews.itemCount(), 0);
    r.featureRef = 1;
    // Entry news is checked just when runner 1 has a trainer, as the drawn horse may have none.
    if (h->trainer() != nullptr) {
        EXPECT_TRUE(gNews.writeEntryNews(h, r, 160, 1, 2, 1, course, 1));
        // Items are numbered from 1, so the item at itemCount() is the newest.
        EXPECT_EQ(gNews.item(gNews.itemCount())->kind, gc::kNewsEntry);
        EXPECT_EQ(gNews.item(gNews.itemCount())->valueA, 160);
        EXPECT_EQ(gNews.item(gNews.itemCount())->valueC, 2);
    }
    // The race is already named at this point, so the refusal comes from the game mode and not
    // from a missing name.
    gGame.gameMode = 5;
    EXPECT_FALSE(gNews.writeBigRacePreview(r, 160, 1, 2, course, 1)) << "no previews in the jockey career";
    gGame.gameMode = 1;
}

TEST_F(Previews, PriceBandsByFieldSize) {
    const struct {
        int runners, shortUpTo, longFrom;
    } bands[] = {{8, 33, 45}, {9, 36, 48}, {14, 36, 48}, {15, 39, 51}, {18, 39, 51}, {19, 42, 53}, {30, 42, 53}};
    for (const auto& b : bands) {
        EXPECT_TRUE(gc::isShortPrice(b.runners, b.shortUpTo)) << b.runners;
        EXPECT_FALSE(gc::isShortPrice(b.runners, b.shortUpTo + 1)) << b.runners;
        EXPECT_TRUE(gc::isLongPrice(b.runners, b.longFrom)) << b.runners;
        EXPECT_FALSE(gc::isLongPrice(b.runners, b.longFrom - 1)) << b.runners;
    }
}

TEST_F(Previews, RaceTimes) {
    // One step of the second argument adds 30 minutes: (3, 2, 1) gives 13:45 and (3, 3, 1) gives
    // 14:15. A first argument of 2 is five minutes later than 1. The third argument picks the part
    // of the day, and morning hours have no leading zero.
    EXPECT_EQ(gc::raceTimeText(1, 1, 1), "13:30");
    EXPECT_EQ(gc::raceTimeText(2, 1, 1), "13:35");
    EXPECT_EQ(gc::raceTimeText(3, 2, 2), "18:45");
    EXPECT_EQ(gc::raceTimeText(1, 3, 0), "10:30");
    EXPECT_EQ(gc::raceTimeText(3, 1, 0), "9:15");
    EXPECT_EQ(gc::raceTimeText(3, 2, 1), "13:45");
    EXPECT_EQ(gc::raceTimeText(3, 3, 1), "14:15");
    EXPECT_EQ(gc::raceTimeText(2, 2, 1), "14:05");
}

TEST_F(Previews, StoriesCarryTheirKindSubjectAndDate) {
    const gc::racecourse* course = gWorld.regionCourse(1, 1);
    gc::race& r = pricedRace(course, 6);
    gc::horse* h = nullptr;
    // Takes the first runner with a trainer, because several of the stories below are about the
    // trainer or name him.
    for (int i = 1; i <= r.runners && h == nullptr; ++i)
        if (r.runnerHorse(i) != nullptr && r.runnerHorse(i)->trainer() != nullptr) h = r.runnerHorse(i);
    ASSERT_NE(h, nullptr);
    gc::raceNote note;
    note.horseId = h->id;
    note.trainerId = h->trainer()->id;
    note.amount = 5000;
    // The rows stand in the order of the seven write calls below, since item n is compared with
    // row n - 1; a story moved in one place must be moved in the other.
    const struct {
        int kind;
        bool nextDay;
        int subject;
    } expected[] = {{gc::kNewsInjury, true, h->id},           {gc::kNewsTrainerComment, true, h->id},
                    {gc::kNewsCourseStory, true, h->trainer()->id}, {gc::kNewsLeadingTrainer, false, h->trainer()->id},
                    {gc::kNewsResultNote, true, h->id},       {gc::kNewsWinnerAgain, true, h->id},
                    {gc::kNewsHorseSold, false, h->id}};
    ASSERT_TRUE(gNews.addHorseStory(h, course));
    ASSERT_TRUE(gNews.writeTrainerComment(h, false));
    ASSERT_TRUE(gNews.writeCourseStory(h, course));
    ASSERT_TRUE(gNews.writeLeaderStory(gc::kNewsLeadingTrainer, h->trainer(), 120000, 14));
    ASSERT_TRUE(gNews.writeResultNote(note));
    ASSERT_TRUE(gNews.writeWinnerAgain(note));
    ASSERT_TRUE(gNews.writePrivateSaleStory(h, h->trainer()));
    ASSERT_EQ(gNews.itemCount(), 7);
    for (int n = 1; n <= 7; ++n) {
        const gc::newsItem& it = *gNews.item(n);
        const auto& e = expected[n - 1];
        EXPECT_EQ(it.kind, e.kind) << n;
        EXPECT_EQ(it.date, gGame.today + (e.nextDay ? 1 : 0)) << n;
        EXPECT_EQ(it.subject, e.subject) << n;
        EXPECT_EQ(it.lifetime, gc::kRacingStoryDays);
        ASSERT_TRUE(it.headline.has_value());
        ASSERT_TRUE(it.body.has_value());
    }
    EXPECT_NE(gNews.item(1)->headline->find(h->name), std::string::npos) << *gNews.item(1)->headline;
    EXPECT_NE(gNews.item(4)->body->find(h->trainer()->name), std::string::npos) << *gNews.item(4)->body;
    // A note with no horse or trainer filled in, a leader story without a subject and a horse
    // story without a horse must all be refused.
    gc::raceNote orphan;
    EXPECT_FALSE(gNews.writeResultNote(orphan));
    EXPECT_FALSE(gNews.writeLeaderStory(gc::kNewsLeadingHorse, nullptr, 1, 1));
    EXPECT_FALSE(gNews.addHorseStory(nullptr, course));
}

TEST_F(Previews, PreviewOfAnEntriesWindowDay) {
    const std::vector<int>& horses = gWorld.regionTables(1)->horseLists[gc::kRacingHorseList];
    gc::day d;
    d.dayOfYear = gGame.today;
    for (int c = 1; c <= 2; ++c) {
        gc::raceDefinition def;
        def.courseId = gWorld.regionCourse(1, c)->worldId;
        def.raceType = 24;
        int m = 0, r = 0;
        // addRace returns null on success and sets m and r to the meeting and race numbers, which
        // addRunner and raceAt then take.
        ASSERT_EQ(d.addRace(def, &m, &r), nullptr);
        // The two races use list positions 10 to 16 and 20 to 26, so they share no position.
        for (int k = 0; k < 7; ++k)
            d.addRunner(m, r, gWorld.horse(horses[static_cast<std::size_t>(c * 10 + k)]), 0);
        gGame.bookmaker->makeBook(d.raceAt(m, r)->race, gWorld.regionCourse(1, c), 1, nullptr, false);
    }
    ASSERT_EQ(d.meetingCount(), 2);
    ASSERT_TRUE(gNews.writeMeetingPreview(d));
    const gc::newsItem& it = *gNews.item(1);
    EXPECT_NE(it.headline->find(gWorld.regionCourse(1, 1)->name), std::string::npos) << *it.headline;
    EXPECT_NE(it.headline->find(gWorld.regionCourse(1, 2)->name), std::string::npos) << *it.headline;
    ASSERT_TRUE(it.extraA.has_value());
    // As with the list of meetings, the tip is for the last meeting, here the single race of
    // meeting 2.
    EXPECT_NE(namedRunner(d.raceAt(2, 1)->race, *it.extraA), 0) << *it.extraA;
}

}  // namespace
