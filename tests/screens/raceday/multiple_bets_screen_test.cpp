// The race-day betting screen in a real window: runners of today's meeting put on the slip from
// the field, a single and a treble struck through the facade and listed, a second runner of one
// race replacing its leg, and the refusals of multiples that lack legs or place terms.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "screens/raceday/multiple_bets_screen.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/betting_screens_window.h"
#include "tests/support/cut_text.h"
#include "tests/support/drawn_texts.h"

namespace {

using screentest::BettingScreensWindow;

class MultipleBets : public BettingScreensWindow {
protected:
    void SetUp() override {
        BettingScreensWindow::SetUp();
        if (!g_gui || HasFatalFailure()) return;
        // A day whose first meeting has three races of 5 runners or more.
        for (int day = 0; day < 40; ++day) {
            GameFacade::beginDay(&todayRaceDay(), false, true);
            g_raceDayMeeting = 1;
            if (bigRaces().size() >= 3) break;
            playRestOfDay();
        }
        ASSERT_GE(bigRaces().size(), 3u);
        // As the day's flow does: the day's first race is made current, which opens its market.
        GameFacade::prepareNextRace(&todayRaceDay());
        g_betType = 0;
        resetMultipleBetsScreen();
        // No notice of an earlier test stays over this one's screen.
        g_gui->showMessage("", 0, 0, 0);
    }

    static std::vector<int> bigRaces() {
        std::vector<int> out;
        const RaceDayMeeting& m = todayRaceDay().meetings[1];
        for (int r = 1; r <= m.raceCount && r < kBlockRaceEntries; ++r)
            if (m.races[r].runners >= 5) out.push_back(r);
        return out;
    }
    static std::int64_t money() { return static_cast<std::int64_t>(GameFacade::playerCashFloat(currentPlayer())); }
    static std::string lastMessage() {
        GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    // The table row of a race's runner (rows are numbered in build order).
    static int fieldRow(int race, int runner) {
        for (int row = 1; row <= g_gui->tableRowCount(2); ++row)
            if (static_cast<int>(g_gui->tableCellNumber(2, row, 16)) == race &&
                static_cast<int>(g_gui->tableCellNumber(2, row, 17)) == runner)
                return row;
        return 0;
    }
    // Clicks a runner's bet mark, scrolling its row into view first.
    static void pickRunner(int race, int runner) {
        const int row = fieldRow(race, runner);
        ASSERT_GT(row, 0);
        DataTable* t = g_gui->findTable(2);
        ASSERT_NE(t, nullptr);
        t->setScrollOffset((row - 1) * t->rowStep());
        frame();
        const TableColumn& c = t->columns[15];
        clickAt(c.left + 2, t->y + t->extraTop + (row - 1) * t->rowStep() + t->rowStep() / 2 - t->scrollOffset);
        settle();
    }
    static void setStakeAndKind(int stake, int item) {
        g_betStake = stake;
        g_redraw = 1;
        settle();
        ASSERT_TRUE(chooseListItem(1, item));
        settle();
    }
};

TEST_F(MultipleBets, ASingleAndATrebleAreStruckAndListed) {
    open(kScreenMultipleBets);
    settle();
    ASSERT_EQ(g_screenId, kScreenMultipleBets);
    const std::vector<int> races = bigRaces();
    const RaceDayMeeting& m = todayRaceDay().meetings[1];
    frame("multiple_bets_field.png");

    // A single from the slip: the kind keeps only the first leg.
    std::int64_t before = money();
    pickRunner(races[0], 1);
    pickRunner(races[1], 2);
    ASSERT_EQ(g_betLegCount, 2);
    setStakeAndKind(10, 1);
    EXPECT_EQ(g_betLegCount, 1);
    ASSERT_TRUE(clickButton(42));
    settle();
    EXPECT_EQ(money(), before - 10);
    EXPECT_EQ(GameFacade::countOpenBets(currentPlayer(), 0, 1, races[0]), 1);
    EXPECT_EQ(g_betLegCount, 0);

    // A treble: three legs, a second runner of the first race replacing its leg.
    before = money();
    pickRunner(races[0], 1);
    pickRunner(races[1], 1);
    pickRunner(races[2], 1);
    pickRunner(races[0], 3);
    ASSERT_EQ(g_betLegCount, 3);
    EXPECT_EQ(g_betLegRunner[1], 3);
    EXPECT_EQ(g_betLegHorse[1], m.races[races[0]].horseId[3]);
    setStakeAndKind(5, 3);
    EXPECT_EQ(g_betType, 5);
    frame("multiple_bets_treble.png");
    ASSERT_TRUE(clickButton(42));
    settle();
    EXPECT_EQ(money(), before - 5);
    ASSERT_EQ(GameFacade::countMultiples(currentPlayer(), 0, 1, 0), 1);
    GameFacade::BetLineRecord bet{};
    ASSERT_TRUE(GameFacade::multipleBet(currentPlayer(), 1, 1, 0, &bet));
    EXPECT_EQ(bet.legs, 3);
    EXPECT_EQ(bet.horseId[0], m.races[races[0]].horseId[3]);
    // The bets table: the single's row, then the treble's two rows, its legs without a trailing comma.
    ASSERT_EQ(g_gui->tableRowCount(3), 3);
    const std::string legs = g_gui->tableCellText(3, 3, 2);
    EXPECT_EQ(legs.find("(r"), 0u);
    EXPECT_NE(legs.back(), ' ');
    EXPECT_NE(legs.back(), ',');
    EXPECT_EQ(legs.find("..."), std::string::npos) << legs;
    // The single's line names its price only when it has one; the treble counts its horses.
    const std::string single = g_gui->tableCellText(3, 1, 3);
    const char* price = m.races[races[0]].priceText[1];
    const bool priced = price != nullptr && *price != '\0';
    EXPECT_EQ(single.find('@') != std::string::npos, priced) << single;
    EXPECT_NE(single.back(), '@') << single;
    EXPECT_EQ(std::string(g_gui->tableCellText(3, 2, 2)), "(3 Horses)");
    frame("multiple_bets_struck.png");
}

TEST_F(MultipleBets, MultiplesWithoutLegsOrPlaceTermsAreRefused) {
    open(kScreenMultipleBets);
    settle();
    const std::vector<int> races = bigRaces();
    const std::int64_t before = money();
    // One leg only: no multiple kind is taken.
    pickRunner(races[0], 1);
    setStakeAndKind(10, 3);
    EXPECT_FALSE(lastMessage().empty());
    EXPECT_NE(g_betType, 5);
    ASSERT_TRUE(clickButton(42));
    settle();
    EXPECT_EQ(money(), before);
    // A small field among the legs: the place multiple is refused.
    const RaceDayMeeting& m = todayRaceDay().meetings[1];
    int small = 0;
    for (int r = 1; r <= m.raceCount && r < kBlockRaceEntries; ++r)
        if (m.races[r].runners > 0 && m.races[r].runners < 5) small = r;
    if (small != 0) {
        pickRunner(small, 1);
        EXPECT_FALSE(isMultipleKindAllowed(6));
        EXPECT_TRUE(isMultipleKindAllowed(5));
        g_gui->showMessage("", 0, 0, 0);
        ASSERT_TRUE(chooseListItem(1, 4));
        settle();
        EXPECT_FALSE(lastMessage().empty());
        ASSERT_TRUE(clickButton(42));
        settle();
        EXPECT_EQ(money(), before);
    }
    EXPECT_EQ(GameFacade::countMultiples(currentPlayer(), 0, 1, 0), 0);
    EXPECT_EQ(GameFacade::countOpenBets(currentPlayer(), 0, 0, 0), 0);
}

TEST_F(MultipleBets, AHeaderRowTakesNoLeg) {
    open(kScreenMultipleBets);
    settle();
    ASSERT_TRUE(clickCell(2, 1, 15));
    settle();
    EXPECT_EQ(g_betLegCount, 0);
}

// The legs written on the slip stand under its printed head and above the kind list, also with
// a leg from every race of the meeting.
TEST_F(MultipleBets, TheSlipsLegsStandBetweenItsHeadAndTheKindList) {
    open(kScreenMultipleBets);
    settle();
    const RaceDayMeeting& m = todayRaceDay().meetings[1];
    testsupport::DrawnTexts drawn;
    int legs = 0;
    for (int r = 1; r <= m.raceCount && r < kBlockRaceEntries && legs < kBetSlipLegs; ++r)
        if (m.races[r].runners >= 1) {
            pickRunner(r, 1);
            ++legs;
        }
    ASSERT_GE(g_betLegCount, 3);
    constexpr int kPrintedHeadBottom = 40;   // the red "BET SLIP" head of the slip's picture
    int seen = 0;
    for (int leg = 1; leg <= g_betLegCount; ++leg) {
        const std::string head = "Race " + std::to_string(g_betLegRace[leg]);
        float y = -1;
        for (const testsupport::DrawnText& t : drawn.all())
            if (t.text == head && static_cast<int>(t.x) == 40) y = t.y;
        if (y < 0) continue;
        ++seen;
        EXPECT_GE(y, multipleSlipTop() + kPrintedHeadBottom) << head << " on the slip's head";
        EXPECT_LE(y + kLegHeight, multipleSlipTop() + kKindListTop) << head << " under the kind list";
    }
    EXPECT_EQ(seen, g_betLegCount);
    frame("multiple_bets_all_legs.png");
}

// Every runner of the field shows its price as the slip takes it (the dash while its race has no
// market yet), every head and name is whole, and each leg on the slip carries its price clear of
// the horse's name.
TEST_F(MultipleBets, TheFieldAndTheSlipShowEachRunnersPriceUncut) {
    open(kScreenMultipleBets);
    settle();
    const RaceDayMeeting& m = todayRaceDay().meetings[1];
    int meeting = 0, current = 0;
    GameFacade::currentRaceIndices(meeting, current);
    const auto priceOf = [&](int race, int runner) {
        const char* p = m.races[race].priceText[runner];
        return std::string(p != nullptr && *p != '\0' ? p : "-");
    };
    for (int column : {2, 4, 5, 6, 7, 8, 9}) {
        const std::string head = g_gui->tableCellText(2, 0, column);
        EXPECT_FALSE(head.empty()) << "column " << column;
        EXPECT_EQ(head.find("..."), std::string::npos) << head;
    }
    int priced = 0;
    for (int row = 1; row <= g_gui->tableRowCount(2); ++row) {
        const int race = static_cast<int>(g_gui->tableCellNumber(2, row, 16));
        const int runner = static_cast<int>(g_gui->tableCellNumber(2, row, 17));
        if (runner == 0) {
            const std::string title = g_gui->tableCellText(2, row, 1);
            EXPECT_EQ(title.find("Race " + std::to_string(race) + ": "), 0u) << title;
            EXPECT_EQ(title.find("..."), std::string::npos) << title;
            continue;
        }
        const RaceDayRace& r = m.races[race];
        EXPECT_EQ(std::string(g_gui->tableCellText(2, row, 9)), priceOf(race, runner)) << "race " << race << " runner " << runner;
        priced += priceOf(race, runner) != "-" ? 1 : 0;
        EXPECT_EQ(std::string(g_gui->tableCellText(2, row, 4)), GameFacade::horseName(static_cast<std::uint32_t>(r.horseId[runner])));
        EXPECT_EQ(std::string(g_gui->tableCellText(2, row, 5)),
                  GameFacade::trainerName(GameFacade::horseTrainerId(r.horseId[runner])));
        if (r.jockeyId[runner] != 0) {
            EXPECT_EQ(std::string(g_gui->tableCellText(2, row, 8)), GameFacade::jockeyName(r.jockeyId[runner]));
        }
    }
    // The day's current race has its market: its runners show ladder prices.
    if (meeting == 1) {
        EXPECT_EQ(priced, m.races[current].runners);
    }

    testsupport::DrawnTexts drawn;
    const std::vector<int> races = bigRaces();
    std::vector<int> legs = {races[0], races[1], races[2]};
    if (meeting == 1 && std::find(legs.begin(), legs.end(), current) == legs.end()) legs[2] = current;
    for (int race : legs) pickRunner(race, 2);
    ASSERT_EQ(g_betLegCount, 3);
    for (int leg = 1; leg <= g_betLegCount; ++leg) {
        const std::string price = priceOf(g_betLegRace[leg], g_betLegRunner[leg]);
        const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(g_betLegHorse[leg]));
        const int top = multipleSlipTop() + kFirstLegTop;
        g_gui->setFont(70);   // the slip's font
        float nameRight = -1, nameY = -1, priceLeft = -1;
        for (const testsupport::DrawnText& t : drawn.all())
            if (t.text == name && t.y >= top && t.y <= multipleSlipTop() + kKindListTop) {
                nameRight = t.x + static_cast<float>(g_gui->textWidth(name.c_str()));
                nameY = t.y;
            }
        for (const testsupport::DrawnText& t : drawn.all())
            if (t.text == price && t.y == nameY) priceLeft = t.x;
        ASSERT_GE(nameRight, 0) << name;
        EXPECT_GT(priceLeft, nameRight) << price << " after " << name;
        EXPECT_LE(priceLeft + static_cast<float>(g_gui->textWidth(price.c_str())), 30 + 320) << price << " on the slip";
    }
    frame("multiple_bets_prices.png");
}

}  // namespace
