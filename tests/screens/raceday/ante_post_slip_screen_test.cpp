// The ante-post bet slip in a real window: a race of a coming day chosen from the race list, a
// runner put on the slip from its field, a stake typed and a kind chosen, the bet struck through
// the facade; bad stakes and kinds refused with no money moving; a row clicked after a sort.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>
#include <filesystem>
#include <string>

#include "app/game_flow.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "app/gui/mouse_cursor.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "framework/input/KInput.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "framework/core/KMiscTools.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/betting_screens_window.h"

namespace {

using screentest::BettingScreensWindow;


class BetSlip : public BettingScreensWindow {
protected:
    void SetUp() override {
        BettingScreensWindow::SetUp();
        if (!g_gui || HasFatalFailure()) return;
        GameFacade::beginDay(&dayView(), false, true);
        resetBetSlipScreen();
        clearSlip();
    }

    static void clearSlip() {
        g_betType = 0;
        g_betStake = 0;
        g_betLegCount = 0;
    }
    // Whole money units (the cash is kept in hundredths).
    static std::int64_t money() { return static_cast<std::int64_t>(GameFacade::playerCashFloat(currentPlayer())); }
    static int openBets() { return GameFacade::countBetsOutsideRace(currentPlayer(), 0, 0, 0); }
    static std::string lastMessage() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    static void clearMessage() {
        g_gui->showMessage("", 0, 0, 0);
    }
    // The first race row of the list whose field has least..most runners, 0 for none.
    static int raceRow(int least, int most = 99) {
        RaceDayData& day = workDay();
        for (std::size_t i = 0; i < g_betRaceList.size(); ++i) {
            const BetRaceListEntry& e = g_betRaceList[i];
            if (e.day == 0 || !GameFacade::getProgrammeDay(betWindowIndex(e.day), &day)) continue;
            const int n = day.meetings[e.meeting].races[e.race].runners;
            if (n >= least && n <= most) return static_cast<int>(i) + 1;
        }
        return 0;
    }
    static RaceDayData& workDay() {
        static RaceDayData day{};
        return day;
    }
    // Submit with the stake and kind set on the slip: refused with a message, no money moved.
    static void expectRefusedSubmit(int stake, int kind) {
        const std::int64_t before = money();
        const int bets = openBets();
        clearMessage();
        g_betStake = stake;
        g_betType = kind;
        g_redraw = 1;
        settle();
        ASSERT_TRUE(clickButton(42));
        settle();
        EXPECT_FALSE(lastMessage().empty());
        EXPECT_EQ(money(), before);
        EXPECT_EQ(openBets(), bets);
        EXPECT_EQ(g_betLegCount, 1);
    }
    // Opens the screen and the field of a race with a field of at least the runners.
    void openRace(int leastRunners) {
        open(kScreenBetSlip);
        settle();
        ASSERT_EQ(g_screenId, kScreenBetSlip);
        const int row = raceRow(leastRunners);
        ASSERT_GT(row, 0) << "no race of " << leastRunners << " runners in the programme window";
        ASSERT_TRUE(clickCell(2, row, 2));
        settle();
        ASSERT_NE(g_betDay, 0);
        ASSERT_NE(g_gui->findTable(3), nullptr);
    }
    static const RaceDayRace& shownRace() {
        static RaceDayData day{};
        GameFacade::getProgrammeDay(betWindowIndex(g_betDay), &day);
        return day.meetings[g_betMeeting].races[g_betRace];
    }
    static void putRunnerOnSlip(int runner) {
        ASSERT_TRUE(clickCell(3, runner, 11));
        settle();
        ASSERT_EQ(g_betLegCount, 1);
    }
    static void enterStake(const char* digits) {
        ASSERT_TRUE(clickField(1));
        typeDigits(digits);
        settle();
    }
    static void chooseKind(int kind) {
        ASSERT_TRUE(chooseListItem(1, kind));
        settle();
    }
};

TEST_F(BetSlip, AWinAndAnEachWayBetAreStruckFromTheSlipAndListed) {
    openRace(5);
    const RaceDayRace& race = shownRace();
    frame("bet_slip_field.png");
    struct Case {
        int runner;
        int kind;
        const char* stake;
        int paid;
    };
    // Each way costs the stake twice in region 1.
    for (const Case c : {Case{1, 1, "25", 25}, Case{2, 2, "10", 20}}) {
        SCOPED_TRACE(c.kind);
        const std::int64_t before = money();
        const int bets = openBets();
        putRunnerOnSlip(c.runner);
        EXPECT_EQ(g_betLegHorse[1], race.horseId[c.runner]);
        enterStake(c.stake);
        EXPECT_EQ(g_betStake, std::atoi(c.stake));
        chooseKind(c.kind);
        EXPECT_EQ(g_betType, c.kind);
        frame(c.kind == 1 ? "bet_slip_win.png" : "bet_slip_each_way.png");
        ASSERT_TRUE(clickButton(42));
        settle();
        EXPECT_EQ(money(), before - c.paid);
        ASSERT_EQ(openBets(), bets + 1);
        GameFacade::BetLineRecord bet{};
        ASSERT_NE(GameFacade::anteBetLine(currentPlayer(), bets + 1, 0, 0, 0, &bet), nullptr);
        EXPECT_EQ(bet.type, c.kind);
        EXPECT_EQ(bet.horseId[0], race.horseId[c.runner]);
        EXPECT_EQ(bet.antePost, 1);
        // The slip is empty again and the bet is in the open bets table.
        EXPECT_EQ(g_betLegCount, 0);
        EXPECT_EQ(g_betStake, 0);
        EXPECT_EQ(g_gui->tableRowCount(4), bets + 1);
    }
    frame("bet_slip_open_bets.png");
}

std::string cellText(int row, int column) {
    const char* text = g_gui->tableCellText(3, row, column);
    return text ? text : "";
}

bool hasIcon(int row, int column, int number) {
    const DataTable* t = g_gui->findTable(3);
    const TableCell* c = t ? t->cell(row, column) : nullptr;
    for (int k = 0; c && k < c->iconCount; ++k)
        if (c->icons[static_cast<std::size_t>(k)].value == number) return true;
    return false;
}

// The field as the race line has it: the note mark and the note shown on a rested row, the
// weight less the allowance, the jockey's claim, the price with its favourite marks beside the
// plain price, the best-in-field mark, and the book's total on the last row.
TEST_F(BetSlip, TheFieldShowsEachRunnerAsTheRaceLineHasIt) {
    openRace(5);
    const RaceDayRace& race = shownRace();
    const int horse = race.horseId[1];
    g_gui->setNote(horse, "Goes well fresh", currentPlayer());
    g_redraw = 1;
    settle();
    EXPECT_TRUE(hasIcon(1, 2, 1000)) << "the note mark";
    EXPECT_FALSE(hasIcon(2, 2, 1000));
    const bool jumps = race.layoutObstacleKind != 0;
    const int code = jumps ? 1 : 0;
    bool favourite = false;
    for (int row = 1; row <= race.runners; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cellText(row, 6), GameFacade::weightText(race.weight[row] - race.handicapByte[row], true));
        JockeyView jockey{};
        // A name longer than the column is cut with dots.
        if (race.jockeyId[row] != 0 && GameFacade::getJockeyView(jockey, race.jockeyId[row])) {
            std::string shown = cellText(row, 8);
            if (shown.size() > 3 && shown.compare(shown.size() - 3, 3, "...") == 0) shown.resize(shown.size() - 3);
            EXPECT_EQ(jockeyClaimText(jockey, race.overweight[row], code).rfind(shown, 0), 0u) << cellText(row, 8);
        }
        EXPECT_EQ(cellText(row, 9), race.priceText[row] ? race.priceText[row] : "");
        EXPECT_EQ(cellText(row, 10), GameFacade::ladderPriceText(race.priceStep[row]));
        if (race.favourite[row] != 0 && race.priceStep[row] != 0) {
            favourite = true;
            EXPECT_NE(cellText(row, 9), cellText(row, 10)) << "the favourite's price carries its mark";
        }
        EXPECT_EQ(hasIcon(row, 7, 235), GameFacade::isBestInField(&race, row, code));
    }
    // A race of a coming day may have no book yet: then no price and no mark.
    if (race.priceStep[1] != 0) { EXPECT_TRUE(favourite) << "a book has a favourite"; }
    EXPECT_EQ(cellText(race.runners + 1, 10), std::to_string(race.bookPercent) + "%");
    // Resting on the first runner's note mark shows its note.
    const DataTable* t = g_gui->findTable(3);
    ASSERT_NE(t, nullptr);
    pushMouse(t->columns[2].left + 2, t->y + t->extraTop + t->rowStep() / 2 - t->scrollOffset, 0);
    for (int i = 0; i < 4; ++i) frame();
    ASSERT_NE(g_gui->tooltip(), nullptr);
    EXPECT_NE(std::string(g_gui->tooltip()).find("Goes well fresh"), std::string::npos);
    frame("bet_slip_field_notes.png");
    g_gui->removeNotes(horse);
}

TEST_F(BetSlip, BadStakesAndKindsAreRefusedAndNoMoneyMoves) {
    openRace(5);
    putRunnerOnSlip(1);
    const std::int64_t before = money();
    // A stake of 0 is not taken, and without a stake and a kind Submit strikes nothing.
    enterStake("0");
    EXPECT_EQ(g_betStake, 0);
    clickButton(42);
    settle();
    EXPECT_EQ(money(), before);
    EXPECT_EQ(openBets(), 0);
    // Above the cash: the facade's refusal is shown and the slip stays.
    struct Case {
        int stake;
        int kind;
    };
    // The stake field takes digits only, so no negative stake can be typed.
    for (const Case c : {Case{static_cast<int>(before) + 1, 1}, Case{static_cast<int>(before / 2) + 1, 2}}) {
        SCOPED_TRACE(c.stake);
        expectRefusedSubmit(c.stake, c.kind);
    }
    frame("bet_slip_refused.png");
}

TEST_F(BetSlip, EachWayWithoutPlaceTermsIsRefused) {
    open(kScreenBetSlip);
    settle();
    const int small = raceRow(1, 4);
    if (small == 0) GTEST_SKIP() << "no small field in the programme window";
    // Chosen as the news screen's race links choose a race (the row may lie below the list's view).
    const BetRaceListEntry& e = g_betRaceList[static_cast<std::size_t>(small - 1)];
    g_betDay = e.day;
    g_betMeeting = e.meeting;
    g_betRace = e.race;
    g_redraw = 1;
    settle();
    putRunnerOnSlip(1);
    expectRefusedSubmit(10, 2);
}

TEST_F(BetSlip, MaxStakesAreCappedAndHalvedForTheSecondKind) {
    struct Case {
        std::int64_t money;
        bool second;
        int stake;
    };
    for (const Case c : {Case{0, false, 0}, Case{-10, true, 0}, Case{999, false, 999}, Case{999, true, 499},
                         Case{2000000, false, 250000}, Case{2000000, true, 125000}}) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(maxBetStake(c.money, c.second), c.stake);
    }
}

TEST_F(BetSlip, ARowClickedAfterASortPutsThatRowsHorseOnTheSlip) {
    openRace(5);
    const RaceDayRace& race = shownRace();
    DataTable* t = g_gui->findTable(3);
    ASSERT_NE(t, nullptr);
    // Sort by the horse name column from its header.
    const TableColumn& name = t->columns[3];
    clickAt(name.left + 4, t->headerTop + 4);
    settle();
    t = g_gui->findTable(3);
    ASSERT_NE(t, nullptr);
    // The horse named in the first shown row goes on the slip.
    const TableCell* first = t->cell(1, 3);
    ASSERT_NE(first, nullptr);
    const std::string shown = first->text;
    ASSERT_TRUE(clickCell(3, 1, 11));
    settle();
    ASSERT_EQ(g_betLegCount, 1);
    ASSERT_GE(g_betLegRunner[1], 1);
    EXPECT_EQ(g_betLegHorse[1], race.horseId[g_betLegRunner[1]]);
    EXPECT_EQ(shown.substr(0, 6), std::string(GameFacade::horseName(static_cast<std::uint32_t>(g_betLegHorse[1]))).substr(0, 6));
}

TEST_F(BetSlip, ATodaysRaceTakesNoRunner) {
    // The field of a race of today, as the news screen's links choose it.
    open(kScreenBetSlip);
    settle();
    RaceDayData day{};
    ASSERT_TRUE(GameFacade::getProgrammeDay(1, &day));
    int meeting = 0, race = 0;
    for (int m = 1; m <= day.meetingCount && m < kBlockMeetingEntries && race == 0; ++m)
        for (int r = 1; r <= day.meetings[m].raceCount && r < kBlockRaceEntries; ++r)
            if (day.meetings[m].races[r].runners > 0) {
                meeting = m;
                race = r;
                break;
            }
    if (race == 0) GTEST_SKIP() << "no race today";
    g_betDay = GameFacade::currentDay();
    g_betMeeting = meeting;
    g_betRace = race;
    g_redraw = 1;
    settle();
    clearMessage();
    ASSERT_TRUE(clickCell(3, 1, 11));
    settle();
    EXPECT_EQ(g_betLegCount, 0);
    EXPECT_FALSE(lastMessage().empty());
}

TEST_F(BetSlip, ARebuildKeepsEachTableWhereItWasScrolled) {
    open(kScreenBetSlip);
    settle();
    DataTable* list = g_gui->findTable(2);
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->rowCount, 12);
    g_gui->scrollTableRows(2, 3);
    frame();
    for (int rebuild = 0; rebuild < 3; ++rebuild) {
        g_redraw = 1;
        settle();
        list = g_gui->findTable(2);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->scrollOffset / list->rowStep(), 3) << "after rebuild " << rebuild + 1;
    }
}

std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("bet_slip_layout_" + std::to_string(layout) + ".png");
}

TEST(BetSlipLayouts, EachLayoutShowsTheScreen) {
    screentest::expectShotInEveryLayout("BetSlipLayoutChild.DISABLED_ReadsInItsLayout", layoutShot);
}

class BetSlipLayoutChild : public BetSlip {};

TEST_F(BetSlipLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through BetSlipLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    openRace(5);
    putRunnerOnSlip(1);
    enterStake("25");
    settle();
    frame(layoutShot(std::atoi(expected)).filename().string());
}

}  // namespace
