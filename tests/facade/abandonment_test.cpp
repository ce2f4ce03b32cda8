// A meeting on frozen ground is abandoned on its day through the facade: none of its races is
// run, a bet struck on it beforehand comes back, the paper says so, and it takes no more bets.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "model/betting/bets.h"
#include "model/betting/bookmaker.h"
#include "model/betting/money_units.h"
#include "model/game/game_state.h"
#include "model/news/newspaper.h"
#include "model/programme/race_entries.h"
#include "model/rules/racing_rules.h"
#include "tests/facade/new_game_fixture.h"

namespace {

class Abandonment : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 1000, "Ada Punter", true}); }
    static void TearDownTestSuite() { endGame(); }
};

int abandonmentItems(int courseId) {
    int found = 0;
    for (int n = 1; n <= gNews.itemCount(); ++n) {
        const gc::newsItem* item = gNews.item(n);
        if (item != nullptr && item->kind == gc::kNewsAbandonment && item->subject == courseId) ++found;
    }
    return found;
}

TEST_F(Abandonment, AFrozenMeetingIsNotRunAndItsBetsComeBack) {
    auto block = std::make_unique<RaceDayData>();
    GameFacade::beginDay(block.get(), true, true);

    // Tomorrow's first meeting with a turf race of runners freezes.
    gc::day* tomorrow = gEntries.dayAt(2);
    ASSERT_NE(tomorrow, nullptr);
    int m = 0, r = 0;
    for (int n = 1; n <= tomorrow->meetingCount() && m == 0; ++n)
        for (int k = 1; k <= tomorrow->raceCount(n) && m == 0; ++k) {
            const gc::meetingRace& mr = *tomorrow->raceAt(n, k);
            if (mr.runnerCount() >= 2 && gRules.isTurfSurface(mr.race.layoutType)) {
                m = n;
                r = k;
            }
        }
    ASSERT_NE(m, 0) << "tomorrow has a turf race with a field";
    gc::meeting& frozen = *tomorrow->meetingAt(m);
    for (const gc::meetingRace& mr : frozen.races)
        frozen.going[static_cast<std::size_t>(mr.race.layoutType)] = static_cast<std::int8_t>(gc::racingRules::kFrozenGoing);
    ASSERT_TRUE(frozen.isAbandoned());

    // A bet struck today on tomorrow's race.
    auto view = std::make_unique<RaceDayData>();
    ASSERT_TRUE(GameFacade::getProgrammeDay(2, view.get()));
    RaceDayRace& race = view->meetings[m].races[r];
    gc::trainer& t = player();
    const auto beforeBet = t.cash();
    int stake = 10;
    char out[64] = {};
    ASSERT_TRUE(GameFacade::placeBetOnRace(1, 2, m, r, &race, 1, gc::kBetWin, &stake, out).done) << out;
    ASSERT_LT(t.cash(), beforeBet);

    while (GameFacade::prepareNextRace(block.get())) GameFacade::finishRace(block.get(), 0, true);
    bool ended = false;
    ASSERT_TRUE(GameFacade::endDay(&ended));
    const int courseId = frozen.courseId;
    ASSERT_EQ(abandonmentItems(courseId), 0);
    const auto beforeDay = t.cash();

    GameFacade::beginDay(block.get(), true, true);
    const gc::meeting& off = *gGame.currentDay->meetingAt(m);
    EXPECT_GT(off.nextRace, off.raceCount) << "no race of the meeting is left to run";
    // The stake is back in full.
    EXPECT_EQ(t.cash() - beforeDay, moneyUnits(stake));
    const auto& bets = gGame.bookmaker->betList();
    ASSERT_EQ(bets.size(), 1u);
    EXPECT_FLOAT_EQ(bets.front().returned, static_cast<float>(stake));
    EXPECT_EQ(abandonmentItems(courseId), 1);

    // It takes no more bets, and the day runs the other meetings only.
    RaceDayRace& today = block->meetings[m].races[r];
    stake = 10;
    EXPECT_FALSE(GameFacade::placeBetOnRace(1, 1, m, r, &today, 1, gc::kBetWin, &stake, out).done);
    while (GameFacade::prepareNextRace(block.get())) {
        EXPECT_NE(gGame.currentMeeting, m);
        GameFacade::finishRace(block.get(), 0, true);
    }
}

// A day whose every meeting is off has no racing left, told before the day begins (as a new
// game's catch-up asks) and after; the facade says why in the paper's words.
TEST_F(Abandonment, ADayOfAbandonedMeetingsHasNoRacingLeftAndSaysWhy) {
    auto block = std::make_unique<RaceDayData>();
    GameFacade::beginDay(block.get(), true, true);
    // Begun, the day has racing left exactly while it is not over.
    EXPECT_EQ(GameFacade::racingLeftToday(), !GameFacade::isRacingDayOver());
    if (GameFacade::racingLeftToday()) { EXPECT_FALSE(GameFacade::racingAbandonedToday()); }

    // Every meeting of tomorrow freezes; one without a turf race loses its card.
    gc::day* tomorrow = gEntries.dayAt(2);
    ASSERT_NE(tomorrow, nullptr);
    ASSERT_GE(tomorrow->meetingCount(), 1);
    for (gc::meeting& mt : tomorrow->meetings) {
        for (auto& going : mt.going) going = static_cast<std::int8_t>(gc::racingRules::kFrozenGoing);
        if (!mt.isAbandoned()) mt.races.clear();
    }
    tomorrow->finishDay();

    while (GameFacade::prepareNextRace(block.get())) GameFacade::finishRace(block.get(), 0, true);
    EXPECT_FALSE(GameFacade::racingLeftToday()) << "today's races are all run";
    if (GameFacade::abandonedRacingText().empty()) { EXPECT_FALSE(GameFacade::racingAbandonedToday()) << "run, not abandoned"; }
    bool ended = false;
    ASSERT_TRUE(GameFacade::endDay(&ended));
    // The date has moved on; the day is not begun yet.
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(GameFacade::racingLeftToday());
    EXPECT_TRUE(GameFacade::racingAbandonedToday());

    GameFacade::beginDay(block.get(), false, true);
    EXPECT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_FALSE(GameFacade::racingLeftToday());
    EXPECT_TRUE(GameFacade::racingAbandonedToday());
    const std::string why = GameFacade::abandonedRacingText();
    for (int m = 1; m <= gGame.currentDay->meetingCount(); ++m) {
        if (gGame.currentDay->raceCount(m) == 0) continue;
        const gc::raceEntries::abandonment told = gc::raceEntries::abandonmentOf(*gGame.currentDay, m);
        EXPECT_EQ(told.report.rfind("Today's meeting at ", 0), 0u) << told.report;
        EXPECT_NE(why.find(told.report), std::string::npos) << why;
    }
    EXPECT_NE(why.find("has been abandoned: the course is frozen."), std::string::npos) << why;
    ASSERT_TRUE(GameFacade::endDay(&ended));
}

}  // namespace
