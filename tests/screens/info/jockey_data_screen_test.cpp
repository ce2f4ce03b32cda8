// The jockey data page after some weeks of racing: the summary against the facade's figures,
// today's rides with the race card of a chosen ride drawn in place, the rows that open what they
// name, Back to the same jockey, and a jockey with nothing to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/info/jockey_data_screen.h"
#include "screens/stable/day_flow.h"
#include "tests/support/cut_text.h"
#include "tests/screens/info_world_a.h"

namespace {

using screentest::InfoWorldA;

// Fixture for the page tests. The page keeps its state in globals, so the tests read those
// directly, and they take their expected figures from today's race day and the facade instead of
// fixed numbers. Meetings, races and runners are numbered from 1 throughout.
class JockeyData : public InfoWorldA {
protected:
    void SetUp() override {
        InfoWorldA::SetUp();
        // These globals outlive a single test, so a ride, jockey or tab left by the previous one
        // would otherwise carry over. A meeting and race of 0 stand for no ride chosen.
        g_jockeyRideMeeting = g_jockeyRideRace = 0;
        g_jockeyDataJockey = 0;
        g_jockeyDataTab = 1;
    }
    // A fatal assertion here leaves only this helper. The calling test carries on with its next
    // statement.
    static void showJockey(int jockey) {
        showFor(kScreenJockeyData, jockey);
        ASSERT_EQ(g_screenId, kScreenJockeyData);
        ASSERT_EQ(g_jockeyDataJockey, jockey);
    }
    // Walks every runner slot of today's races and counts those booked to the jockey. The result
    // is 0 for a jockey with no booking, which the idle-jockey test searches for.
    static int ridesToday(int jockey) {
        int n = 0;
        RaceDayData& day = todayRaceDay();
        for (int m = 1; m <= day.meetingCount; ++m)
            for (int r = 1; r <= day.meetings[m].raceCount; ++r)
                for (int k = 1; k <= day.meetings[m].races[r].runners; ++k)
                    if (day.meetings[m].races[r].jockeyId[k] == jockey) ++n;
        return n;
    }
    // The jockey with the most rides today (and a notable win when asked).
    static int busyJockey(bool withNotableWin) {
        // Starting both at 0 makes 0 the answer when nobody qualifies, so callers must check for
        // it before using the id.
        int best = 0, most = 0;
        RaceDayData& day = todayRaceDay();
        for (int m = 1; m <= day.meetingCount; ++m)
            for (int r = 1; r <= day.meetings[m].raceCount; ++r)
                for (int k = 1; k <= day.meetings[m].races[r].runners; ++k) {
                    const int j = day.meetings[m].races[r].jockeyId[k];
                    JockeyView v{};
                    // Slots without a jockey hold 0 and are passed over before the facade is
                    // asked.
                    if (j == 0 || !GameFacade::getJockeyView(v, j)) continue;
                    if (withNotableWin && v.notableWinCount == 0) continue;
                    const int n = ridesToday(j);
                    // The strict comparison keeps the first jockey met on a tie: with counts 3, 5
                    // and 5 in slot order, the second jockey is returned. It also makes meeting
                    // the same jockey again in a later race harmless.
                    if (n > most) {
                        most = n;
                        best = j;
                    }
                }
        return best;
    }
};

TEST_F(JockeyData, SummaryRidesAndTheChosenRidesCard) {
    playDays(90);
    // A jockey with a notable win is preferred because table 3 then has rows to compare. Any
    // jockey with a ride will do otherwise.
    int jockey = busyJockey(true);
    if (jockey == 0) jockey = busyJockey(false);
    ASSERT_NE(jockey, 0) << "no rides today";
    showJockey(jockey);
    JockeyView j{};
    ASSERT_TRUE(GameFacade::getJockeyView(j, jockey));
    // 0 selects flat and 1 jumps. The same index picks the ranking text and the winners counter,
    // so a flat jockey reads perCodeCounters[10] and a jumps jockey perCodeCounters[11].
    const int code = j.isFlatJockey != 0 ? 0 : 1;
    const std::string rank = std::to_string(GameFacade::jockeyTablePlace(code, jockey)) + " of " +
                             std::to_string(GameFacade::rankedJockeyCount(code, 0));
    // rfind with a start position of 0 can match only at the beginning, so the text has to open
    // with the place, as in "3 of 40".
    EXPECT_EQ(g_jockeyRankingText[code].rfind(rank, 0), 0u) << g_jockeyRankingText[code];
    EXPECT_NE(g_jockeyRankingText[code].find(std::to_string(j.perCodeCounters[10 + code]) + " winners"), std::string::npos);
    ASSERT_TRUE(g_gui->hasTable(1));
    EXPECT_EQ(table(1)->rowCount, ridesToday(jockey));
    EXPECT_FALSE(g_gui->hasTable(2)) << "no ride chosen yet";
    EXPECT_EQ(g_gui->hasTable(3), j.notableWinCount > 0);
    if (j.notableWinCount > 0) { EXPECT_EQ(table(3)->rowCount, j.notableWinCount); }
    frame("jockey_data_summary.png");

    // Sorting the rides keeps each row's ride; a chosen ride's card is drawn without a rebuild.
    for (int column : {1, 2, 4}) ASSERT_TRUE(clickHeader(1, column));
    // After the sorts, row 1 may be any of the rides, so the test learns which one was opened from
    // the ride globals.
    ASSERT_TRUE(clickCell(1, 1, 2));
    EXPECT_EQ(g_redraw, 0);
    ASSERT_TRUE(g_gui->hasTable(2));
    ASSERT_NE(g_jockeyRideMeeting, 0);
    // This reference is used until the end of the test, across several screen changes. No further
    // day is played while it is held.
    const RaceDayRace& race = todayRaceDay().meetings[g_jockeyRideMeeting].races[g_jockeyRideRace];
    EXPECT_EQ(table(2)->rowCount, race.runners);
    // The card lists runners in race order, so this number serves both as the index into the race
    // and as the row in table 2.
    int own = 0;
    for (int k = 1; k <= race.runners; ++k)
        if (race.jockeyId[k] == jockey) own = k;
    ASSERT_NE(own, 0) << "the chosen ride is the jockey's";
    EXPECT_TRUE(testsupport::showsText(cell(2, own, 2), GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[own])))) << cell(2, own, 2);
    frame("jockey_data_ride_card.png");

    // The trainer of a runner, then Back: the same jockey with the same ride.
    const int meeting = g_jockeyRideMeeting, raceNumber = g_jockeyRideRace;
    ASSERT_TRUE(clickCell(2, 1, 3));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_NE(g_handOver.id, 0);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenJockeyData);
    EXPECT_EQ(g_jockeyDataJockey, jockey);
    EXPECT_EQ(g_jockeyRideMeeting, meeting);
    EXPECT_EQ(g_jockeyRideRace, raceNumber);
    EXPECT_TRUE(g_gui->hasTable(2));
    // Another runner's jockey opens that jockey; its own ride stays on this page.
    int other = 0;
    for (int k = 1; k <= race.runners && other == 0; ++k)
        if (race.jockeyId[k] != 0 && race.jockeyId[k] != jockey) other = k;
    ASSERT_NE(other, 0);
    const int otherJockey = race.jockeyId[other];
    // The jockey's own row has to be clicked first, because opening another jockey removes table
    // 2.
    ASSERT_TRUE(clickCell(2, own, 7));
    EXPECT_EQ(g_screenId, kScreenJockeyData);
    EXPECT_EQ(g_redraw, 0);
    ASSERT_TRUE(clickCell(2, other, 7));
    settle();
    EXPECT_EQ(g_jockeyDataJockey, otherJockey);
    EXPECT_FALSE(g_gui->hasTable(2)) << "a new jockey starts with no ride chosen";
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    // Both pages share one screen id, so this shows that Back restores the jockey as well as the
    // screen.
    EXPECT_EQ(g_jockeyDataJockey, jockey);
}

TEST_F(JockeyData, AJockeyWithoutRidesShowsEmptyTables) {
    // The first day: find a jockey who rides nowhere today.
    int idle = 0;
    // Jockey ids are built from region and list position: the third jockey of region 2 is 2 *
    // kRegionFactor + 3. The search stops at the first one without a ride.
    for (int n = 1; n <= GameFacade::regionJockeyListCount(GameFacade::homeRegion()) && idle == 0; ++n) {
        const int id = GameFacade::homeRegion() * GameFacade::kRegionFactor + n;
        JockeyView v{};
        if (GameFacade::getJockeyView(v, id) && ridesToday(id) == 0) idle = id;
    }
    ASSERT_NE(idle, 0);
    showJockey(idle);
    ASSERT_TRUE(g_gui->hasTable(1));
    EXPECT_EQ(table(1)->rowCount, 0);
    EXPECT_FALSE(g_gui->hasTable(2));
    EXPECT_FALSE(g_gui->hasTable(5)) << "no previous seasons in the first year";
    EXPECT_EQ(g_gui->findPanel(8)->tabCount, 1) << "no form-book races, no past performances tab";
    frame("jockey_data_idle.png");
}

TEST_F(JockeyData, PastPerformancesListEveryFormBookRideNewestFirst) {
    playDays(30);
    const int jockey = busyJockey(false);
    ASSERT_NE(jockey, 0);
    JockeyView j{};
    ASSERT_TRUE(GameFacade::getJockeyView(j, jockey));
    // The matches are later read by position, so the search is repeated after the page has been
    // drawn and before any result is fetched.
    const int races = GameFacade::searchFormBookByJockey(jockey);
    ASSERT_GT(races, 0) << "a busy jockey has ridden in a month of racing";
    showJockey(jockey);
    FramedPanel* panel = g_gui->findPanel(8);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->tabCount, 2);
    clickPanelTab(8, 2);
    ASSERT_EQ(g_jockeyDataTab, 2);
    ASSERT_TRUE(g_gui->hasTable(6));
    EXPECT_FALSE(g_gui->hasTable(1)) << "the summary's tables stay on tab 1";
    DataTable* t = table(6);
    ASSERT_EQ(t->rowCount, races);
    // Each row is a card the jockey rode in, the newest first, with the ride's placing.
    ASSERT_EQ(GameFacade::searchFormBookByJockey(jockey), races);
    // Starts above any date key, so the first row always passes.
    int previous = 1 << 30;
    for (int row = 1; row <= std::min(races, 8); ++row) {
        gc::RaceCardView card;
        // Results run from oldest to newest while the table runs the other way. With 20 races, row
        // 1 is result 20 and row 8 is result 13.
        ASSERT_NE(GameFacade::getFormCardFiltered(races - row + 1, &card), nullptr);
        int runner = 0;
        for (int i = 1; i <= card.runners; ++i)
            if (card.jockeyIdByRunner[static_cast<std::size_t>(i)] == j.id) runner = i;
        ASSERT_NE(runner, 0) << "row " << row;
        const int place = card.position[static_cast<std::size_t>(runner)];
        // Third of 12 reads "3/12"; a ride without a placing reads "-/12".
        EXPECT_EQ(cell(6, row, 7), (place > 0 ? std::to_string(place) : std::string("-")) + "/" + std::to_string(card.runners));
        // Day numbers stay below 1000, so the key sorts by year first: day 365 of 2001 gives
        // 2001365, below 2002001 for the next day. Equal keys are allowed for two rides on one
        // day.
        const int when = card.year * 1000 + card.dayOfYear;
        EXPECT_LE(when, previous) << "newest first";
        previous = when;
        EXPECT_EQ(static_cast<int>(g_gui->tableCellNumber(6, row, 11)), GameFacade::formSearchResultCard(races - row + 1));
    }
    frame("jockey_data_past_performances.png");

    // Sorted by date, a row's race opens that row's form card; Back returns to tab 2.
    ASSERT_TRUE(clickHeader(6, 1));
    ASSERT_TRUE(clickHeader(6, 1));
    // Read only after the sorts, since they may have moved another ride into row 2. Column 11
    // carries the form card number along with its row.
    const int shownCard = static_cast<int>(g_gui->tableCellNumber(6, 2, 11));
    ASSERT_TRUE(clickCell(6, 2, 4));
    EXPECT_EQ(g_screenId, kScreenFormCard);
    EXPECT_EQ(requestedFormCard(), shownCard);
    EXPECT_EQ(requestedFormCardMode(), 1);
    settle();
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenJockeyData);
    EXPECT_EQ(g_jockeyDataJockey, jockey);
    EXPECT_EQ(g_jockeyDataTab, 2);
    ASSERT_TRUE(g_gui->hasTable(6));
    EXPECT_EQ(table(6)->rowCount, races);
    clickPanelTab(8, 1);
    EXPECT_EQ(g_jockeyDataTab, 1);
    EXPECT_TRUE(g_gui->hasTable(1));
}

}  // namespace

namespace {

// Takes over the reset and helpers of JockeyData and changes only the answer to bothCodes().
class JockeyDataBothCodes : public JockeyData {
protected:
    bool bothCodes() const override { return true; }
};

TEST_F(JockeyDataBothCodes, CodeToggleSwitchesTheRideCardsFigures) {
    playDays(10);
    const int jockey = busyJockey(false);
    ASSERT_NE(jockey, 0);
    showJockey(jockey);
    ASSERT_TRUE(clickCell(1, 1, 2));
    ASSERT_TRUE(g_gui->hasTable(2));
    const RaceDayRace& race = todayRaceDay().meetings[g_jockeyRideMeeting].races[g_jockeyRideRace];
    HorseView h{};
    ASSERT_TRUE(GameFacade::getHorseView(h, race.horseId[1]));
    DataTable* t = table(2);
    // The expected form goes through the table's own truncation with the same width and fonts, so
    // a text too wide for its column still compares equal.
    EXPECT_EQ(cell(2, 1, 1), t->truncated(h.flatForm, t->columns[1].width, g_gui->fonts()));
    ASSERT_TRUE(clickButton(kButtonJumpsCode));
    settle();
    EXPECT_EQ(g_codeToggle, 1);
    // The same jockey and ride after the rebuild, with the jumps figures.
    EXPECT_EQ(g_jockeyDataJockey, jockey);
    ASSERT_TRUE(g_gui->hasTable(2));
    // The code switch rebuilds the page, so the table is looked up again instead of using the
    // earlier pointer.
    t = table(2);
    EXPECT_EQ(cell(2, 1, 1), t->truncated(h.jumpsForm, t->columns[1].width, g_gui->fonts()));
    const std::string rating = std::string(GameFacade::numberText(h.officialRating[1])) + "/" +
                               GameFacade::numberOrDashText(h.ratingExtra[1]);
    EXPECT_EQ(cell(2, 1, 6), t->truncated(rating, t->columns[6].width, g_gui->fonts()));
    ASSERT_TRUE(clickButton(kButtonFlatCode));
    settle();
    EXPECT_EQ(g_codeToggle, 0);
}

}  // namespace
