// The betting slip over a real betting game: stakes typed into the slip's field, win or each way
// chosen with its buttons and the slip handed in, the money moved as the facade reports it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/app_settings.h"
#include "app/gui/message_box.h"
#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/shop_slip_screen.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_shared.h"
#include "tests/screens/betting_page_window.h"
#include "tests/support/drawn_texts.h"

namespace {

constexpr std::int32_t kStakeField = 1;
constexpr std::int32_t kWin = 368, kEachWay = 369, kSubmit = 372;
constexpr int kCashAdded = 100000;   // pence
constexpr const char* kStakeHint =
    "Set your stake. Hover over the stake field and either use the mouse wheel to set the stake or click and "
    "enter a value via the keyboard. Then hit submit bet.";

class RetroSlipScreen : public screentest::BettingPageWindow {
protected:
    void SetUp() override {
        BettingPageWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        passRetroTime(0);
        GameFacade::setPlayerMoney(1, kCashAdded, 0);
    }
    // As the race-day screen opens it for a runner of the current race.
    void openSlip(int runner) {
        g_betRunner = runner;
        resetBettingSlipState();
        open(kScreenBettingSlip);
        ASSERT_EQ(g_screenId, kScreenBettingSlip);
    }
    static int openBets() { return GameFacade::countOpenBets(1, 0, 0, 0); }
    static std::string message() {
        const GuiMessageBox* box = g_gui->messageBox();
        return box ? box->text : std::string();
    }
    // A minus sign goes in through the field's text: the field takes digits only from the keys.
    static void enter(const std::string& text) {
        std::string digits;
        for (char c : text) {
            if (c == '-') g_gui->setInputFieldText(kStakeField, (std::string(g_gui->inputFieldText(kStakeField)) + "-").c_str());
            else digits += c;
        }
        enterDigits(digits);
    }
    // Types a stake into the field; a field already showing one is clicked open first.
    void stake(const std::string& text) {
        if (g_gui->inputFieldState(kStakeField) != 2) {
            ASSERT_TRUE(clickField(kStakeField));
        }
        ASSERT_EQ(g_gui->inputFieldState(kStakeField), 2);
        enter(text);
    }
};

TEST_F(RetroSlipScreen, WinAndEachWaySlipsAreStruckAndPaidFor) {
    const struct {
        int runner, type;
        const char* stake;
        int units;
    } cases[] = {{1, 1, "10", 10}, {2, 2, "25", 25}};
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        openSlip(c.runner);
        stake(c.stake);
        EXPECT_EQ(betSlip().stake, c.units);
        EXPECT_FALSE(g_gui->hasButton(kSubmit)) << "no submit before a type is chosen";
        ASSERT_TRUE(press(c.type == 1 ? kWin : kEachWay));
        EXPECT_EQ(betSlip().type, c.type);
        ASSERT_TRUE(g_gui->hasButton(kSubmit));
        const std::int64_t before = GameFacade::playerMoney(1);
        const int bets = openBets();
        ASSERT_TRUE(press(kSubmit));
        EXPECT_EQ(openBets(), bets + 1);
        // The money that went is the outlay the slip showed: each way twice the stake.
        EXPECT_EQ(before - GameFacade::playerMoney(1), static_cast<std::int64_t>(betSlipOutlay(c.units, c.type)) * 100);
        EXPECT_EQ(betSlipOutlay(25, 2), 50);
        int meeting = 0, race = 0;
        GameFacade::currentRaceIndices(meeting, race);
        int placedStake = 0, type = 0, runner = 0, horse = 0, second = 0;
        float returned = 0;
        ASSERT_TRUE(GameFacade::findPlayerBetDetail(1, 1, meeting, race, bets + 1, &placedStake, &returned, &type, &runner,
                                                    &horse, &second));
        EXPECT_EQ(placedStake, c.units);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(runner, c.runner);
        EXPECT_EQ(horse, dayView().meetings[meeting].races[race].horseId[c.runner]);
        // The slip is blank again for the next bet.
        EXPECT_EQ(betSlip().stake, 0);
        EXPECT_EQ(betSlip().type, 0);
        EXPECT_FALSE(g_gui->hasButton(kSubmit));
    }
}

// The slip on the counter names the runner by the number the card and the television give it.
TEST_F(RetroSlipScreen, TheCounterSlipNamesTheRunnerByItsRaceCardNumber) {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    const RaceDayRace& r = dayView().meetings[meeting].races[race];
    int runner = 0;
    for (int i = 1; i <= r.runners && runner == 0; ++i)
        if (r.number[i] != 0 && r.number[i] != i) runner = i;
    ASSERT_NE(runner, 0) << "the draw gives some runner a number other than its place in the list";
    // The counter's pictures and pens, as the shop has them when it opens the slip.
    startBettingShopAmbience();
    openSlip(runner);
    stake("10");
    ASSERT_TRUE(press(kWin));
    testsupport::DrawnTexts drawn;
    ASSERT_TRUE(press(kSubmit));
    EXPECT_TRUE(drawn.drew("No. " + std::to_string(r.number[runner])));
    EXPECT_FALSE(drawn.drew("No. " + std::to_string(runner)));
    frame("retro_slip_card_number.png");
}

// The PRICE line carries the runner's price, also on a race that nobody had made current yet,
// and the bet handed in is struck at that price.
TEST_F(RetroSlipScreen, TheSlipWritesThePriceItIsStruckAt) {
    ASSERT_FALSE(GameFacade::currentRacePrepared()) << "the new game's first race is still to be made current";
    testsupport::DrawnTexts drawn;
    openSlip(2);
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    const RaceDayRace& r = dayView().meetings[meeting].races[race];
    ASSERT_NE(r.priceText[2], nullptr);
    const std::string price = r.priceText[2];
    ASSERT_FALSE(price.empty()) << "the race has its market";
    bool written = false;
    for (const testsupport::DrawnText& t : drawn.all())
        written = written || (t.text == price && static_cast<int>(t.x) == slipX() + 70 && static_cast<int>(t.y) == slipY() + 130);
    EXPECT_TRUE(written) << price << " on the PRICE line";
    frame("retro_slip_price.png");
    stake("10");
    ASSERT_TRUE(press(kWin));
    const int bets = openBets();
    ASSERT_TRUE(press(kSubmit));
    ASSERT_EQ(openBets(), bets + 1);
    GameFacade::BetLineRecord bet{};
    int seen = 0;
    const char* line = GameFacade::singleBetLine(1, bets + 1, 0, 0, 0, &bet, &seen);
    ASSERT_NE(line, nullptr);
    // The line's price is the plain ladder text, without the favourite's letters.
    std::string plain = price;
    while (!plain.empty() && (plain.back() == 'f' || plain.back() == 'j')) plain.pop_back();
    EXPECT_NE(std::string(line).find("@" + plain), std::string::npos) << line;
}

TEST_F(RetroSlipScreen, RefusedStakesMoveNoMoneyAndOfferWhatThePlayerHas) {
    const int units = static_cast<int>(GameFacade::playerMoney(1) / 100);
    ASSERT_GT(units, 0);
    const std::string cases[] = {"-5", std::to_string(units + 1), "999999"};
    for (const std::string& typed : cases) {
        SCOPED_TRACE("stake " + typed);
        openSlip(1);
        stake(typed);
        EXPECT_EQ(betSlip().stake, std::stoi(typed));
        ASSERT_TRUE(press(kWin));
        const std::int64_t before = GameFacade::playerMoney(1);
        const int bets = openBets();
        ASSERT_TRUE(press(kSubmit));
        EXPECT_EQ(openBets(), bets);
        EXPECT_EQ(GameFacade::playerMoney(1), before);
        // The bookmaker's own refusal of that stake is what the slip shows.
        int meeting = 0, race = 0;
        GameFacade::currentRaceIndices(meeting, race);
        int again = std::stoi(typed);
        char out[256] = {};
        const char* refusal = GameFacade::placeBetOnCurrentRace(1, &dayView().meetings[meeting].races[race], 1, 0, 1, &again, out).message;
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(message(), refusal);
        EXPECT_EQ(openBets(), bets);
        EXPECT_EQ(betSlip().stake, units) << "the stake offered is all the player has";
        EXPECT_EQ(betSlip().type, 1);
    }
}

// Whatever becomes of a stake is written by the slip, also with messages spoken rather than shown
// (as on a first run): a stake over the balance is refused and the slip offers what the player
// has; an empty or nought stake asks for one.
TEST_F(RetroSlipScreen, TheSlipSaysWhatBecameOfEachStake) {
    const int units = static_cast<int>(GameFacade::playerMoney(1) / 100);
    ASSERT_GT(units, 0);
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    int again = units + 1;
    char out[256] = {};
    const char* refusal = GameFacade::placeBetOnCurrentRace(1, &dayView().meetings[meeting].races[race], 1, 0, 1, &again, out).message;
    ASSERT_NE(refusal, nullptr);
    const std::string cannotAfford = refusal;
    const struct {
        const char* name;
        std::string typed;
        bool submits;
        std::string said;
    } cases[] = {
        {"over the balance", std::to_string(units + 1), true, cannotAfford},
        {"empty", "", false, kStakeHint},
        {"nought", "0", false, kStakeHint},
    };
    g_appSettings.spokenMessages = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openSlip(1);
        stake(c.typed);
        const int bets = openBets();
        testsupport::DrawnTexts drawn;
        ASSERT_TRUE(press(kWin));
        if (c.submits) {
            drawn.clear();
            ASSERT_TRUE(press(kSubmit));
            EXPECT_EQ(betSlip().stake, units) << "the stake offered is all the player has";
        } else {
            EXPECT_FALSE(g_gui->hasButton(kSubmit));
        }
        frame();
        EXPECT_TRUE(drawn.any(c.said.substr(0, 20))) << c.said;
        EXPECT_EQ(openBets(), bets);
        frame(std::string("retro_slip_note_") + (c.submits ? "balance" : c.typed.empty() ? "empty" : "nought") + ".png");
    }
    g_appSettings.spokenMessages = 0;
}

TEST_F(RetroSlipScreen, AChoiceWithoutAStakeSpeaksTheHintAndOffersNoSubmit) {
    openSlip(1);
    stake("0");
    retroSay("");
    ASSERT_TRUE(press(kEachWay));
    EXPECT_EQ(lastRetroSaid(), kStakeHint);
    EXPECT_EQ(betSlip().type, 2) << "the type is still taken";
    EXPECT_FALSE(g_gui->hasButton(kSubmit));
    // The stake entered afterwards makes the slip whole, but the edit clears the type.
    stake("12");
    EXPECT_EQ(betSlip().stake, 12);
    EXPECT_EQ(betSlip().type, 0);
    EXPECT_FALSE(g_gui->hasButton(kSubmit));
    ASSERT_TRUE(press(kWin));
    ASSERT_TRUE(g_gui->hasButton(kSubmit));
    stake("30");
    EXPECT_EQ(betSlip().type, 0) << "editing the stake clears the chosen type";
    EXPECT_FALSE(g_gui->hasButton(kSubmit));
}

// A new stake typed over a struck-out one and the submit clicked before Return: the entry ends
// with that click and clears the type, and the slip says in words what it still needs instead of
// handing the bookmaker a blank slip (whose refusal is a code, not words).
TEST_F(RetroSlipScreen, ASubmitThatEndsTheStakeEntrySaysWhatTheSlipNeeds) {
    const struct {
        const char* typed;
        int stake;
        const char* said;
    } cases[] = {{"0", 0, kStakeHint}, {"8", 8, "Tick WIN or EACH WAY for your stake, then hit submit bet."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("typed ") + c.typed);
        openSlip(1);
        stake("5");
        ASSERT_TRUE(press(kWin));
        ASSERT_TRUE(g_gui->hasButton(kSubmit));
        ASSERT_TRUE(clickField(kStakeField));
        ASSERT_EQ(g_gui->inputFieldState(kStakeField), 2);
        for (const char* d = c.typed; *d != '\0'; ++d) pressKey(virtualKeyToKey(*d));
        frame();
        const int bets = openBets();
        const std::int64_t before = GameFacade::playerMoney(1);
        testsupport::DrawnTexts drawn;
        ASSERT_TRUE(press(kSubmit));
        EXPECT_EQ(openBets(), bets);
        EXPECT_EQ(GameFacade::playerMoney(1), before);
        EXPECT_EQ(betSlip().stake, c.stake);
        EXPECT_EQ(betSlip().type, 0);
        EXPECT_EQ(betSlip().note, c.said);
        EXPECT_EQ(message().find('#'), std::string::npos) << message();
        EXPECT_FALSE(g_gui->hasButton(kSubmit)) << "no outlay or submit for the slip as it now stands";
        frame();
        EXPECT_TRUE(drawn.any(std::string(c.said).substr(0, 20)));
        EXPECT_FALSE(drawn.drew("5")) << "the old outlay is gone";
        frame(std::string("retro_slip_submit_unfinished_") + c.typed + ".png");
    }
}

TEST_F(RetroSlipScreen, ASlipKeptOpenPastTheOffIsRefused) {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    openSlip(1);
    stake("10");
    ASSERT_TRUE(press(kWin));
    // The race is run at its off time while the slip lies on the counter.
    int h = 0, m = 0, s = 0;
    GameFacade::getPlayClock(&h, &m, &s);
    passRetroTime(retroOffHour() * 60 + retroOffMinute() - (h * 60 + m));
    int nowMeeting = 0, nowRace = 0;
    GameFacade::currentRaceIndices(nowMeeting, nowRace);
    ASSERT_NE(std::make_pair(nowMeeting, nowRace), std::make_pair(meeting, race)) << "the race did not run";
    frame();
    const std::int64_t before = GameFacade::playerMoney(1);
    const int bets = openBets();
    ASSERT_TRUE(press(kSubmit));
    EXPECT_EQ(openBets(), bets);
    EXPECT_EQ(GameFacade::playerMoney(1), before);
    EXPECT_FALSE(message().empty());
}

TEST(RetroSlipLayouts, TheSlipReadsInEachLayout) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    screentest::shootLayouts("RetroSlipLayoutChild.DISABLED_Shows", {"retro_slip", "retro_slip_note"});
}

class RetroSlipLayoutChild : public RetroSlipScreen {};

TEST_F(RetroSlipLayoutChild, DISABLED_Shows) {
    const std::string layout = childLayout();
    ASSERT_FALSE(layout.empty());
    ASSERT_EQ(g_gui->screenClass(), std::stoi(layout));
    openSlip(3);
    stake("40");
    ASSERT_TRUE(press(kEachWay));
    // The slip with its outlay and submit button lies whole on the screen.
    const GuiButton* submit = g_gui->findButton(kSubmit);
    ASSERT_NE(submit, nullptr);
    EXPECT_GE(submit->x, 0);
    EXPECT_LE(submit->y + submit->picture.height(), g_gameHeight);
    // WIN and E/W end above the picture's "TOTAL OUTLAY", which the outlay's figure follows.
    for (std::int32_t id : {kWin, kEachWay}) {
        const GuiButton* b = g_gui->findButton(id);
        ASSERT_NE(b, nullptr) << id;
        EXPECT_LE(b->y + b->picture.height(), slipY() + kOutlayLabelTop) << "button " << id << " over TOTAL OUTLAY";
    }
    frame("retro_slip_layout_" + layout + ".png");
    // A stake over the balance: the slip's note of the refusal lies on the screen too.
    stake("999999");
    ASSERT_TRUE(press(kWin));
    ASSERT_TRUE(press(kSubmit));
    frame();
    frame("retro_slip_note_layout_" + layout + ".png");
}

}  // namespace
