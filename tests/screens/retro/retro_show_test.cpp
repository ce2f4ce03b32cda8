// The betting shop's TV race show over a real betting game, driven through the window's event
// path: the clock placed before the off, the board's order, the skip buttons and their latch, the
// exit fade, a whole race from the shop's entry to its stored result and the walk home.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/image/KImageHandlerPng.h"
#include "framework/input/KInput.h"
#include "model/engine/race_state.h"
#include "race3d/view/race_view.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/paper_pages.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/shop_buttons.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/betting_game_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/held_clock.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

struct Clock {
    int hour = 0, minute = 0, second = 0;
    int secondOfDay() const { return (hour * 60 + minute) * 60 + second; }
};

Clock readClock() {
    Clock c;
    GameFacade::getPlayClock(&c.hour, &c.minute, &c.second);
    return c;
}

int offSecondOfDay() { return (retroOffHour() * 60 + retroOffMinute()) * 60; }

std::pair<int, int> currentRace() {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    return {meeting, race};
}

TEST(ShopBoardOrder, TheFavouriteComesFirstAndEqualPricesKeepTheirNumberOrder) {
    struct Case {
        std::vector<float> prices;   // runner 1 first
        std::vector<int> order;
    };
    const Case cases[] = {
        {{5, 2, 9, 1}, {4, 2, 1, 3}},
        {{3, 3, 3}, {1, 2, 3}},
        {{4, 2, 4, 2}, {2, 4, 1, 3}},
        {{7}, {1}},
    };
    for (const Case& c : cases) {
        std::vector<float> prices(c.prices.size() + 1, 0);
        std::copy(c.prices.begin(), c.prices.end(), prices.begin() + 1);
        std::vector<int> order(prices.size(), 0);
        sortBoardOrder(prices.data(), static_cast<int>(c.prices.size()), order.data());
        EXPECT_EQ(std::vector<int>(order.begin() + 1, order.end()), c.order) << "first price " << c.prices[0];
    }
}

TEST(ShopClockPlacement, LaterRacesWaitTowardsTheirOffFromThePreviousOne) {
    const struct {
        int hour, minute, offHour, offMinute, minutes;
    } cases[] = {
        {13, 0, 13, 30, 27},    // three minutes before the off
        {12, 50, 13, 20, 27},   // over the hour
        {12, 10, 13, 20, 60},
        {13, 28, 13, 30, 0},    // already close: the clock stays
        {14, 0, 13, 30, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(minutesTowardsOff(c.hour, c.minute, c.offHour, c.offMinute), c.minutes) << c.hour << ":" << c.minute;
}

TEST(ShopButtons, EachButtonIsEnabledByTheRaceAndTheDay) {
    ShopButtonFacts before;
    before.raceState = 2;
    before.formBookEntries = true;
    ShopButtonFacts racing = before;
    racing.raceState = 3;
    ShopButtonFacts inRunning = racing;
    inRunning.inRunning = true;
    ShopButtonFacts skipped = inRunning;
    skipped.fastForwarded = true;
    ShopButtonFacts finished = before;
    finished.raceState = 5;
    ShopButtonFacts over = before;
    over.racingOver = true;
    ShopButtonFacts footballOn = before;
    footballOn.footballState = 1;
    ShopButtonFacts noForm = before;
    noForm.formBookEntries = false;
    const struct {
        const char* name;
        ShopButtonFacts facts;
        bool racecard, football, skip, skip2, formBook, exit;
    } cases[] = {
        {"before the off", before, true, true, true, true, true, true},
        {"at the start", racing, false, false, false, false, false, false},
        {"in running", inRunning, false, false, true, true, false, false},
        {"skipped to 2f", skipped, false, false, false, false, false, false},
        {"finished", finished, false, true, true, true, false, true},
        {"racing over", over, false, false, false, false, true, true},
        {"football in play", footballOn, true, false, true, true, true, true},
        {"empty form book", noForm, true, true, true, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shopButtonEnabled(kShopRacecard, c.facts), c.racecard);
        EXPECT_EQ(shopButtonEnabled(kShopFootball, c.facts), c.football);
        EXPECT_EQ(shopButtonEnabled(kShopSkip, c.facts), c.skip);
        EXPECT_EQ(shopButtonEnabled(kShopSkipTwoFurlongs, c.facts), c.skip2);
        EXPECT_EQ(shopButtonEnabled(kShopFormBook, c.facts), c.formBook);
        EXPECT_EQ(shopButtonEnabled(kShopExit, c.facts), c.exit);
    }
    ShopButtonFacts complete = before;
    complete.marketComplete = true;
    EXPECT_EQ(shopButtonLabel(kShopSkip, before), 3);
    EXPECT_EQ(shopButtonLabel(kShopSkip, complete), 7);
    EXPECT_EQ(shopButtonLabel(kShopSkip, inRunning), 8);
    EXPECT_EQ(shopButtonLabel(kShopExit, before), 6);
}

class RetroShow : public screentest::BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        g_retroTutorialDismissed = 1;
        g_retroRaceView = RetroRaceView{};
        g_shop = ShopShowState{};
        g_slipCapture = SlipCapture{};
        releaseButton();
    }
    void TearDown() override {
        releaseButton();
        BettingGameWindow::TearDown();
    }

    // The hub's way into the shop: the race view, faded in (skipped here unless asked).
    static void enterShop(bool fade = false) {
        setScreen(kScreenRaceView);
        if (fade) retroFadeIn(true);
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        ASSERT_TRUE(g_retroRaceView.prepared);
    }
    static std::int32_t buttonX() { return 12; }
    static std::int32_t buttonY(int button) { return g_retroAssets.buttonRowY[static_cast<std::size_t>(button)] + 12; }
    // The mouse over a button, pressed for the frames, then let go.
    static void hold(int button, int frames) {
        pushMouse(buttonX(), buttonY(button), 0);
        frame();
        pushMouse(buttonX(), buttonY(button), SDL_MOUSEBUTTONDOWN);
        for (int n = 0; n < frames; ++n) frame();
        releaseButton();
    }
    static void releaseButton() {
        pushMouse(buttonX(), 900, SDL_MOUSEBUTTONUP);
        frame();
        pushMouse(600, 900, 0);
    }
    static void press(int button) { hold(button, 1); }
    // Frames until the condition holds or the clock's span is up; answers the condition. The span
    // ends only once as many frames have been drawn as 20 a second would draw in it: a busy
    // machine's few long frames get as far as a fast machine's.
    template <class Condition>
    static bool framesUntil(Condition done, std::uint32_t ms) {
        const std::uint32_t start = KMiscTools::getMilliseconds(), fewestFrames = ms / 50;
        for (std::uint32_t frames = 0; !done() && (frames < fewestFrames || KMiscTools::getMilliseconds() - start < ms); ++frames)
            frame();
        return done();
    }
    // "TO 2F OUT": the race goes on from two furlongs out and is shown to its finish.
    static bool toTwoFurlongsAndFinish(int button = kShopSkipTwoFurlongs) {
        press(button);
        if (g_shop.fastForwarded != 1) return false;
        return framesUntil([] { return g_retroRaceView.raceFinished; }, 90000);
    }
};

TEST_F(RetroShow, AnEarlyArrivalWaitsFiveMinutesBeforeTheOffAndALaterOneKeepsTheClock) {
    passRetroTime(0);
    const int off = offSecondOfDay();
    ASSERT_GT(off, (11 * 60 + 45) * 60 + 30 * 60) << "the game's first race goes off after 12:15";
    g_generalSettings.setByte(kSpokenCommentarySetting, 1);

    GameFacade::setPlayClock(9, 0, 0, 0);
    enterShop();
    EXPECT_EQ(readClock().secondOfDay(), off - 300) << "arriving at 09:00";
    EXPECT_EQ(g_shop.secondsToOff, 300);
    EXPECT_EQ(lastRetroSaid(), "At the post.");

    // Out and in again at 11:45: the shop is open and this is the day's first race.
    g_retroRaceView = RetroRaceView{};
    setScreen(kScreenLifeSimHub);
    frame();
    GameFacade::setPlayClock(11, 45, 0, 0);
    retroSay("");
    enterShop();
    const Clock at = readClock();
    EXPECT_EQ(at.hour, 11);
    EXPECT_EQ(at.minute, 45);
    EXPECT_EQ(g_shop.secondsToOff, off - (11 * 60 + 45) * 60);
    EXPECT_EQ(lastRetroSaid(), g_shop.secondsToOff <= 900 ? "Going down." : "");

    // With the spoken hints off nothing is said.
    g_retroRaceView = RetroRaceView{};
    setScreen(kScreenLifeSimHub);
    frame();
    g_generalSettings.setByte(kSpokenCommentarySetting, 0);
    GameFacade::setPlayClock(9, 0, 0, 0);
    enterShop();
    EXPECT_EQ(lastRetroSaid(), "");
}

TEST_F(RetroShow, TheBoardListsTheFavouriteFirstAndEqualPricesInNumberOrder) {
    passRetroTime(0);
    RaceDayRace* race = currentShopRace();
    ASSERT_NE(race, nullptr);
    ASSERT_GE(race->runners, 4);
    // The race as entered is repriced; the board's order is made from the block's prices.
    enterShop();
    race->priceValue[1] = 6;
    race->priceValue[2] = 3;
    race->priceValue[3] = 3;
    race->priceValue[4] = 1.5f;
    for (int i = 5; i <= race->runners; ++i) race->priceValue[i] = 20;
    g_retroRaceView.prepared = false;
    frame();
    const auto& order = g_retroAssets.runnerOrder;
    EXPECT_EQ(order[1], 4);
    EXPECT_EQ(order[2], 2);
    EXPECT_EQ(order[3], 3);
    EXPECT_EQ(order[4], 1);
    EXPECT_EQ(order[5], 5);
}

TEST_F(RetroShow, SkipMovesTheClockAShareAtATimeAndRequestsTheOffNearItOrOnceTheMarketIsDone) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    ASSERT_EQ(g_tvRaceView.raceState, kRetroWaiting);
    const int movesBefore = GameFacade::marketUpdateCount();
    const Clock before = readClock();
    press(kShopSkip);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroWaiting) << "far from the off the skip only moves time";
    EXPECT_EQ(GameFacade::marketUpdateCount(), movesBefore + 1);
    const int d = offSecondOfDay() - before.secondOfDay();
    const int share = d / (GameFacade::maxMarketUpdates() - movesBefore + 1) / 60 * 60;
    EXPECT_EQ(readClock().secondOfDay() - before.secondOfDay(), share);

    // Within 90 seconds of the off: the skip asks for the off.
    const auto race = currentRace();
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(-80);
    EXPECT_FALSE(skipTowardsOff());
    press(kShopSkip);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
    EXPECT_EQ(GameFacade::marketUpdateCount(), GameFacade::maxMarketUpdates()) << "every market move is made before the off";
    EXPECT_EQ(currentRace(), race);
    EXPECT_EQ(readClock().secondOfDay(), offSecondOfDay());
}

TEST_F(RetroShow, OnceTheMarketHasMadeEveryMoveTheSkipStartsTheRace) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    while (GameFacade::updateMarket(&todayRaceDay())) {
    }
    ASSERT_EQ(GameFacade::marketUpdateCount(), GameFacade::maxMarketUpdates());
    ASSERT_GT(offSecondOfDay() - readClock().secondOfDay(), 600);
    EXPECT_FALSE(skipTowardsOff());
    pushMouse(buttonX(), buttonY(kShopSkip), 0);
    frame();
    EXPECT_EQ(g_hoveredButton, 7) << "the label says the next skip goes to the race";
    press(kShopSkip);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
}

TEST_F(RetroShow, HeldDownTheSkipsActOnce) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    const int moves = GameFacade::marketUpdateCount();
    hold(kShopSkip, 6);
    EXPECT_EQ(GameFacade::marketUpdateCount(), moves + 1);

    // "TO 2F OUT" before the off starts this race alone and takes it to two furlongs out,
    // however long it is held; the rest is shown to the finish.
    const auto race = currentRace();
    const int day = GameFacade::currentDay();
    hold(kShopSkipTwoFurlongs, 6);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
    EXPECT_EQ(g_shop.fastForwarded, 1);
    const RaceState& rs = retroRaceState();
    EXPECT_GE(rs.currentStage, rs.stageCount - 7);
    EXPECT_LT(rs.currentStage, rs.stageCount) << "the last two furlongs are still to run";
    EXPECT_FALSE(g_retroRaceView.raceFinished);
    ASSERT_TRUE(framesUntil([] { return g_retroRaceView.raceFinished; }, 90000));
    EXPECT_EQ(g_tvRaceView.raceState, kRetroFinished);
    int meeting = 0, number = 0;
    GameFacade::previousRaceIndices(meeting, number);
    EXPECT_EQ(std::make_pair(meeting, number), race) << "the race just run is the one before the current";
    EXPECT_NE(currentRace(), race);
    EXPECT_EQ(GameFacade::currentDay(), day);
}

// With races shown in 3D, "TO 2F OUT" before the off hands the race to the 3D view, which runs
// it unseen from the off to two furlongs out and shows the rest there; both skips are then spent.
TEST_F(RetroShow, WithRacesIn3DTheTwoFurlongSkipShowsTheRaceFromTwoFurlongsOut) {
    const std::uint8_t shownIn3D = g_appSettings.raceGraphicsSwitch;
    g_appSettings.raceGraphicsSwitch = 1;
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    press(kShopSkipTwoFurlongs);
    ASSERT_EQ(raceView().shopRaceIn3D, 1) << "the race is shown in 3D";
    EXPECT_EQ(g_shop.fastForwarded, 1);
    EXPECT_EQ(raceView().shopFromTwoFurlongs, 1);
    // The view's start, then its off: from there the race stands two furlongs out.
    pressKey(4);
    ASSERT_TRUE(framesUntil([] { return raceView().raceStarted != 0; }, 20000));
    const RaceState& rs = raceView().state;
    EXPECT_GE(rs.currentStage, rs.stageCount - 7) << "the race goes on from two furlongs out";
    EXPECT_LT(rs.currentStage, rs.stageCount) << "the last two furlongs are still to run";
    EXPECT_EQ(rs.raceOver, 0);
    EXPECT_EQ(raceView().shopFromTwoFurlongs, 0);
    // Leaving the view ends the race; the shop settles it and shows its result.
    pressEscape();
    EXPECT_TRUE(framesUntil([] { return g_retroRaceView.raceFinished; }, 20000));
    EXPECT_EQ(raceView().shopRaceIn3D, 0);
    g_appSettings.raceGraphicsSwitch = shownIn3D;
}

TEST_F(RetroShow, RequestsAndTheExitFadeNeverOutliveTheirFrame) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    g_shop.skipRequest = kSkipRace;
    g_retroExitFaded = 1;
    frame();
    EXPECT_EQ(g_shop.skipRequest, kNoSkipRequest);
    EXPECT_EQ(g_retroExitFaded, 0);
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroWaiting);

    // A skip click's request is read in its own frame and gone by the next.
    pushMouse(buttonX(), buttonY(kShopSkip), 0);
    frame();
    pushMouse(buttonX(), buttonY(kShopSkip), SDL_MOUSEBUTTONDOWN);
    frame();
    releaseButton();
    EXPECT_EQ(g_shop.skipRequest, kNoSkipRequest);
}

TEST_F(RetroShow, AClockThatPassedTheOffMinuteStillStartsTheRace) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    ASSERT_EQ(g_tvRaceView.raceState, kRetroWaiting);
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(120);
    frame();
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
}

TEST_F(RetroShow, OnAFirstRunTheTutorialHoldsTheClockUntilItIsDismissed) {
    g_retroTutorialDismissed = 0;
    g_firstRun = 1;
    startBettingShopAmbience();
    const Sprite& tutorial = g_retroAssets.tutorialMainRace;
    ASSERT_TRUE(tutorial.isLoaded());
    GameFacade::setPlayClock(11, 45, 0, 0);
    startRetroClock();
    enterShop();
    EXPECT_TRUE(GameFacade::isPlayClockPaused());
    // A press on its picture dismisses it and lets the clock run.
    const int x = (g_gameWidth - tutorial.width()) / 2, y = (g_gameHeight - tutorial.height()) / 2;
    clickAt(x + tutorial.width() / 2, y + tutorial.height() / 2);
    EXPECT_EQ(g_retroTutorialDismissed, 1);
    EXPECT_FALSE(GameFacade::isPlayClockPaused());
    pauseRetroClock();
    g_firstRun = 0;
}

TEST_F(RetroShow, DuringTheRaceTheExitDoesNothingAndTheSkipGoesToTwoFurlongsOut) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(-30);
    press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    press(kShopExit);
    EXPECT_TRUE(framesUntil([] { return g_screenId != kScreenRaceView; }, 900) == false) << "the exit is dimmed";
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);

    ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 8000)) << "the race reaches its second stage";
    const RaceState& rs = retroRaceState();
    press(kShopSkip);
    EXPECT_EQ(g_shop.fastForwarded, 1);
    EXPECT_TRUE(g_tvRaceView.fastForwarded);
    EXPECT_GE(rs.currentStage, rs.stageCount - 7);
    EXPECT_LT(rs.currentStage, rs.stageCount);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
    // Both skips are dimmed now: another press changes nothing.
    const int stage = rs.currentStage;
    press(kShopSkipTwoFurlongs);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroRacing);
    EXPECT_LE(rs.currentStage, stage + 1);
}

TEST_F(RetroShow, AWholeRaceFromTheShopsEntryToItsSettledResultAndTheNextRace) {
    GameFacade::setPlayerMoney(1, 100000, 0);
    GameFacade::setPlayClock(11, 45, 0, 0);
    passRetroTime(0);
    RaceDayRace* card = currentShopRace();
    ASSERT_NE(card, nullptr);
    const auto race = currentRace();
    const double cashBefore = GameFacade::playerCashFloat(1);
    for (int runner : {1, 2}) {
        int stake = 10;
        char out[64] = {};
        ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, card, runner, 0, 1, &stake, out), CommandResult::doneSaying()) << runner;
    }
    const double staked = cashBefore - GameFacade::playerCashFloat(1);
    ASSERT_GT(staked, 0);

    enterShop(true);
    // Skips to the off, a share of the time and one market move each.
    for (int n = 0; n < 10 && g_tvRaceView.raceState != kRetroRacing; ++n) press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    EXPECT_EQ(readClock().secondOfDay() / 60, offSecondOfDay() / 60);
    ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 8000));
    EXPECT_EQ(g_retroAssets.runnerOrder[1], retroRaceState().order[1]) << "the board shows the running order";
    ASSERT_TRUE(toTwoFurlongsAndFinish());

    // The result: stored, on the main TV, the bets settled and captured with their returns.
    ASSERT_TRUE(g_retroRaceView.raceFinished);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroFinished);
    EXPECT_TRUE(retroRaceStarted());
    EXPECT_NE(g_tvRaceView.finishOrder[1], 0);
    EXPECT_EQ(g_tvRaceView.finishOrder[1], retroRaceState().order[1]);
    int meeting = 0, number = 0;
    GameFacade::previousRaceIndices(meeting, number);
    EXPECT_EQ(std::make_pair(meeting, number), race);
    EXPECT_EQ(todayRaceDay().meetings[meeting].results[number][0], g_tvRaceView.finishOrder[1]);
    ASSERT_EQ(g_slipCapture.bets.size(), 2u);
    const double returned = g_slipCapture.bets[0].returns + g_slipCapture.bets[1].returns;
    EXPECT_NEAR(GameFacade::playerCashFloat(1) - cashBefore, returned - staked, 0.01);
    const bool firstWon = g_tvRaceView.finishOrder[1] == 1, secondWon = g_tvRaceView.finishOrder[1] == 2;
    EXPECT_EQ(g_slipCapture.bets[0].returns > 0, firstWon);
    EXPECT_EQ(g_slipCapture.bets[1].returns > 0, secondWon);
    frame();
    EXPECT_EQ(g_slipResultsShown, 1);
    EXPECT_EQ(g_slipCapture.bets.size(), 2u) << "the slips keep the race's bets while the result shows";

    // The next race is prepared. After a race taken to two furlongs out both skips stay dimmed:
    // the result holds for its time and then the shop shows the next race.
    EXPECT_NE(currentRace(), race);
    press(kShopSkip);
    EXPECT_TRUE(retroRaceStarted());
    ASSERT_TRUE(framesUntil([] { return !retroRaceStarted(); }, 10000));
    frame();
    frame();
    EXPECT_FALSE(g_retroRaceView.raceFinished);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroWaiting);
    EXPECT_EQ(g_retroRaceView.raceKey, slipRaceKey(GameFacade::currentDay(), currentRace().first, currentRace().second));
}

// The clock can run the shop's next race unseen while the last result is still on the main TV
// (its off passes meanwhile); the race after it must still run live in the shop to its result.
TEST_F(RetroShow, ARaceRunUnseenWhileTheResultShowsLeavesTheFollowingOneToRunLive) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    for (int n = 0; n < 10 && g_tvRaceView.raceState != kRetroRacing; ++n) press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 8000));
    ASSERT_TRUE(toTwoFurlongsAndFinish());
    ASSERT_TRUE(GameFacade::currentRacePrepared()) << "the day's flow prepares the race after a finish";

    // The next race's off passes while the result holds: the minute tick runs it unseen.
    const auto unseen = currentRace();
    int offMinute = 0;
    const int offHour = GameFacade::raceHourMinute(unseen.first, unseen.second,
                                                   todayRaceDay().meetings[unseen.first].timeSlotKind, offMinute);
    const int minutesToOff = offHour * 60 + offMinute - readClock().secondOfDay() / 60 + 1;
    passRetroTime(minutesToOff > 0 ? minutesToOff : 1);
    ASSERT_NE(currentRace(), unseen) << "the clock ran the race at its off";
    if (GameFacade::isRacingDayOver()) GTEST_SKIP() << "no race left after the unseen one";
    EXPECT_FALSE(GameFacade::currentRacePrepared());

    press(kShopSkip);
    ASSERT_TRUE(framesUntil([] { return !g_retroRaceView.raceFinished; }, 8000));
    EXPECT_TRUE(GameFacade::currentRacePrepared()) << "the shop takes the race on as its own";
    for (int n = 0; n < 12 && g_tvRaceView.raceState != kRetroRacing; ++n) press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 8000))
        << "stage " << retroRaceState().currentStage << "/" << retroRaceState().stageCount;
    EXPECT_TRUE(toTwoFurlongsAndFinish());
    EXPECT_NE(g_tvRaceView.finishOrder[1], 0);
}

TEST_F(RetroShow, TheExitFadesOutAndWalksHome) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    const Clock before = readClock();
    const auto race = currentRace();
    press(kShopExit);
    ASSERT_TRUE(framesUntil([] { return g_screenId != kScreenRaceView; }, 3000));
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(readClock().secondOfDay() - before.secondOfDay(), 4 * 60);
    EXPECT_EQ(currentRace(), race) << "a race not yet off is left to the hub's clock";
    EXPECT_EQ(g_retroRaceView.raceKey, 0);
}

TEST_F(RetroShow, OutsideTheBettingModeTheRaceViewRunsTheRaceUnseen) {
    g_generalSettings.setGameMode(1);
    setScreen(kScreenRaceView);
    frame();
    EXPECT_EQ(g_screenId, kScreenGoRacing) << "the shell's own step after a race run unseen";
    EXPECT_FALSE(g_retroRaceView.prepared);
    g_generalSettings.setGameMode(kBettingLifeGameMode);
}

TEST_F(RetroShow, TheRacecardPausesTheClockAndItsBackReturnsToTheSameRace) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    startRetroClock();
    g_firstColumn = 3;
    g_cardPage = 2;
    const auto race = currentRace();
    press(kShopRacecard);
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    EXPECT_TRUE(GameFacade::isPlayClockPaused());
    EXPECT_EQ(g_firstColumn, 1);
    frame();   // the card's setup
    frame();   // a quiet frame lets the held input go
    EXPECT_EQ(g_cardPage, 1) << "the card opens on its first page";

    // The card's Back goes back into the shop, whose race goes on as it was.
    g_shop.secondsToOff = -1;
    ASSERT_TRUE(clickButton(kButtonBack));
    ASSERT_EQ(g_screenId, kScreenRaceView);
    frame();
    EXPECT_EQ(g_shop.secondsToOff, -1) << "no second preparation of the race";
    EXPECT_EQ(currentRace(), race);
    EXPECT_EQ(g_tvRaceView.raceState, kRetroWaiting);
    pauseRetroClock();
}

TEST_F(RetroShow, TheFootballAndFormBookButtonsOpenTheirPages) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    g_couponReadOnly = g_couponFixturesOnly = g_couponResults = true;
    g_firstColumn = 4;
    press(kShopFootball);
    EXPECT_EQ(g_screenId, kScreenFootballCoupon);
    EXPECT_FALSE(g_couponReadOnly || g_couponFixturesOnly || g_couponResults);
    EXPECT_EQ(g_firstColumn, 1);

    enterShop();
    g_openedFromRaceView = false;
    g_paperPage = 1;
    press(kShopFormBook);
    // The button follows the book's own cards, whether or not a search was made.
    if (GameFacade::formCardCount() == 0) {
        EXPECT_EQ(g_screenId, kScreenRaceView) << "an empty form book is dimmed";
        EXPECT_FALSE(g_openedFromRaceView);
    } else {
        EXPECT_EQ(g_screenId, kScreenTeletext);
        EXPECT_TRUE(g_openedFromRaceView);
        EXPECT_EQ(g_paperPage, 3);
    }
}

// The shop's page buttons act on the press. The press and its release belong to the shop: let go
// over something on the page it opened, the release clicks nothing there, and the page's own
// next click works.
TEST_F(RetroShow, APressThatOpensAPageIsNoClickOnThatPage) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    // A race run, so that the form book has a result to offer: taken to its off and run out at
    // once, as the race view's skip of a whole race does.
    for (int k = 0; k < 12 && g_tvRaceView.raceState != kRetroRacing; ++k) press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    runRetroRaceToEnd();
    frame();
    ASSERT_TRUE(g_retroRaceView.raceFinished);
    press(kShopSkip);
    frame();
    ASSERT_EQ(g_tvRaceView.raceState, kRetroWaiting);
    ASSERT_GT(GameFacade::formCardCount(), 0);

    struct Target {
        std::int32_t x, y;
    };
    const struct {
        const char* name;
        int button;
        ScreenId opens;
        // Where the page takes a click, and the screen that click leads to.
        Target (*target)();
        ScreenId clickOpens;
    } cases[] = {
        {"racecard", kShopRacecard, kScreenRaceDay, [] { return Target{10 + 560, kCardFirstRowY + 12}; }, kScreenBettingSlip},
        {"form book", kShopFormBook, kScreenTeletext,
         [] {
             const PaperClick race = g_paperClicks.empty() ? PaperClick{} : g_paperClicks.front();
             return Target{race.x + 300, race.y + 25};
         },
         kScreenFormCard},
        {"football", kShopFootball, kScreenFootballCoupon,
         [] {
             const GuiButton* back = g_gui->findButton(kButtonBack);
             return back ? Target{back->x + back->picture.width() / 2, back->y + back->picture.height() / 2} : Target{0, 0};
         },
         kScreenRaceView},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        enterShop();
        pushMouse(buttonX(), buttonY(c.button), 0);
        frame();
        pushMouse(buttonX(), buttonY(c.button), SDL_MOUSEBUTTONDOWN);
        frame();
        ASSERT_EQ(g_screenId, c.opens);
        frame();   // the page's setup
        frame();   // the held frame after it
        const Target t = c.target();
        ASSERT_NE(t.x + t.y, 0) << "nothing to click on the page";
        pushMouse(t.x, t.y, 0);
        frame();
        EXPECT_EQ(g_screenId, c.opens) << "the button still held";
        pushMouse(t.x, t.y, SDL_MOUSEBUTTONUP);
        frame();
        frame();
        EXPECT_EQ(g_screenId, c.opens) << "the release of the shop's press clicked the page";
        frame(std::string("retro_show_after_press_") + (c.button == kShopRacecard ? "racecard" : c.button == kShopFormBook ? "formbook" : "football") + ".png");
        clickAt(t.x, t.y);
        frame();
        EXPECT_EQ(g_screenId, c.clickOpens) << "the page's own click";
    }
    pauseRetroClock();
}

TEST_F(RetroShow, SpaceInRunningSkipsToTwoFurlongsOut) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(-30);
    press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    pressKey(4);   // space at the start: not yet in running
    EXPECT_EQ(g_shop.fastForwarded, 0);
    ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 8000));
    pressKey(4);
    EXPECT_EQ(g_shop.fastForwarded, 1);
    EXPECT_GE(retroRaceState().currentStage, retroRaceState().stageCount - 7);
}

TEST_F(RetroShow, AfterTheDaysLastRaceTheShopShowsTheRacingOver) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    for (int n = 0; n < 30 && !g_retroAssets.racingOver; ++n) {
        // Each race is taken to its off and run out at once, as the race view's skip of a whole
        // race does; the buttons' own skips are tested above.
        for (int k = 0; k < 12 && g_tvRaceView.raceState != kRetroRacing; ++k) press(kShopSkip);
        ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing) << "race " << n;
        runRetroRaceToEnd();
        frame();
        ASSERT_TRUE(g_retroRaceView.raceFinished) << "race " << n;
        if (g_retroAssets.racingOver) break;
        press(kShopSkip);   // ends the result's hold
        frame();
        ASSERT_EQ(g_tvRaceView.raceState, kRetroWaiting) << "race " << n + 1;
    }
    ASSERT_EQ(g_retroAssets.racingOver, 1);
    EXPECT_TRUE(GameFacade::isRacingDayOver());
    EXPECT_EQ(g_tvRaceView.raceState, kRetroFinished);
    // Only the form book and the exit stay enabled: the racecard does nothing.
    const int day = GameFacade::currentDay();
    press(kShopRacecard);
    EXPECT_EQ(g_screenId, kScreenRaceView);
    hold(kShopSkip, 2);
    EXPECT_EQ(GameFacade::currentDay(), day);
    press(kShopExit);
    EXPECT_TRUE(framesUntil([] { return g_screenId == kScreenLifeSimHub; }, 3000));
}

// ---- screenshots in the three GUI layouts ----------------------------------------------------

fs::path screenshotOf(const char* moment, int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / ("retro_show_" + std::string(moment) + "_" + std::to_string(layout) + ".png");
}

// Races today reads as the day's timetable: by off time, every race of every meeting once, on
// days whose meetings' first races go off at :30, :35 and :15 as well; each race by its kind.
TEST_F(RetroShow, RacesTodayListsTheDaysRacesByOffTimeAndKind) {
    int daysWithThreeMeetings = 0;
    for (int n = 1; n <= std::min(GameFacade::programmeDayCount(), 37); ++n) {
        static RaceDayData day{};
        day = RaceDayData{};
        if (!GameFacade::getProgrammeDay(n, &day) || day.meetingCount == 0) continue;
        SCOPED_TRACE("programme day " + std::to_string(n));
        const std::vector<RaceSlot> slots = racesTodayInTimeOrder(day);
        int races = 0;
        for (int m = 1; m <= day.meetingCount; ++m) races += day.meetings[m].raceCount;
        EXPECT_EQ(static_cast<int>(slots.size()), races);
        int last = -1;
        for (const RaceSlot& slot : slots) {
            int minute = 0;
            const int hour = GameFacade::raceHourMinute(slot.meeting, slot.race, day.meetings[slot.meeting].timeSlotKind, minute);
            EXPECT_GE(hour * 60 + minute, last) << "meeting " << slot.meeting << " race " << slot.race;
            last = hour * 60 + minute;
        }
        if (day.meetingCount >= 3) ++daysWithThreeMeetings;
        // Each line names its race by its kind, as the card does, not by a word for any race.
        for (const RaceSlot& slot : slots) {
            const std::string place = GameFacade::placeName(&day.meetings[slot.meeting].races[slot.race].runners);
            EXPECT_NE(place, "Race") << "meeting " << slot.meeting << " race " << slot.race;
            EXPECT_EQ(place.find('('), std::string::npos) << place << ": the lines put it in brackets";
        }
    }
    EXPECT_GT(daysWithThreeMeetings, 0) << "no day had three meetings to order";
}

// The two left televisions write clear of the button column at every window size: where the
// column covers their left part their margin grows past it, elsewhere it stays the usual 24.
TEST_F(RetroShow, TheLeftTelevisionsWriteClearOfTheButtonColumn) {
    startBettingShopAmbience();
    const RetroModeAssets& a = g_retroAssets;
    ASSERT_TRUE(a.buttonBack.isLoaded());
    for (int tv : {0, 1}) {
        SCOPED_TRACE("tv " + std::to_string(tv));
        const auto& r = a.miniTvRect[static_cast<std::size_t>(tv)];
        const int w = a.miniTvW[static_cast<std::size_t>(tv)];
        const int margin = leftTvMargin(tv);
        EXPECT_GE(margin, 24);
        EXPECT_LE(margin, w / 3);
        // Where the margin starts in the window.
        const int textX = r[0] + margin * (r[2] - r[0]) / w;
        if (margin < w / 3) {
            EXPECT_GE(textX, a.buttonBack.width()) << "text from " << textX;
        }
        if (r[0] >= a.buttonBack.width()) {
            EXPECT_EQ(margin, 24) << "nothing covers this television";
        }
    }
}

// Lives through the days until a Saturday's racing, the busiest of the week, stands before the
// shop; false when none came within a week.
bool untilSaturday() {
    for (int n = 0; n < 7 && GameFacade::weekday() != 5; ++n) finishRacingDay();
    return GameFacade::weekday() == 5 && !GameFacade::isRacingDayOver();
}

// The middle of a Races today line (0 the first of the page shown), in the window's pixels.
std::pair<std::int32_t, std::int32_t> racesTodayLinePoint(int line) {
    const RetroModeAssets& a = g_retroAssets;
    const auto& r = a.miniTvRect[3];
    const int pictureY = a.miniMarginY + 22 + kRacesTodayLinePitch * line + kRacesTodayLinePitch / 2;
    return {(r[0] + r[2]) / 2, r[1] + pictureY * (r[3] - r[1]) / a.miniTvH[3]};
}

// Left alone, the shop draws a frame as the clock's seconds move on its sets (one a second of
// the clock, not every blink's half), each filling the window from its own room with the GUI's
// backdrop left out; near the off, where the board's word blinks, the blink's steps draw too.
TEST_F(RetroShow, LeftAloneTheShopDrawsOnlyWhenItsClockOrItsBlinkMoves) {
    GameFacade::setPlayClock(11, 45, 0, 0);
    enterShop();
    startRetroClock();
    pushMouse(g_gameWidth / 2, 8, 0);
    frame();
    frame();
    EXPECT_FALSE(g_gui->backdropDrawnLastFrame()) << "the shop's room covers the whole window";
    const auto drawnOver = [](int frames) {
        int drawn = 0;
        for (int n = 0; n < frames; ++n) {
            kAdvanceClock(50);
            frame();
            if (!g_gui->idleFrame()) ++drawn;
        }
        return drawn;
    };
    g_gui->setIdlePacing(true);
    const testsupport::HeldClock heldClock;
    frame();
    const int farFromOff = drawnOver(200);   // ten seconds of the clock
    EXPECT_GE(farFromOff, 9) << "the clock's seconds show";
    EXPECT_LE(farFromOff, 11) << "a frame a second of the clock";
    EXPECT_EQ(g_tvRaceView.raceState, kRetroWaiting);

    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), static_cast<int>(KMiscTools::getMilliseconds()), 0);
    GameFacade::addPlayClockSeconds(-10 * 60);
    frame();
    const int nearOff = drawnOver(200);
    g_gui->setIdlePacing(false);
    // The blink steps every 800 ms; a frame comes within one frame of each step.
    EXPECT_GE(nearOff, 10000 / 900) << "the board's word blinks";
    EXPECT_LE(nearOff, 10000 / 800 + 1) << "no more than the blink's steps";
    pauseRetroClock();
}

// A busy day lists more races than the set holds at once: its pages turn by the clock, and
// every race of the day shows on one of them, each once.
TEST_F(RetroShow, OnABusyDayRacesTodayPagesThroughEveryRace) {
    ASSERT_TRUE(untilSaturday());
    const std::vector<RaceSlot> races = racesTodayInTimeOrder(todayRaceDay());
    GameFacade::setPlayClock(11, 45, 0, 0);
    g_racesTodayPaging = RacesTodayPaging{};
    const testsupport::HeldClock heldClock;
    enterShop();
    frame();
    const RacesTodayPaging& paging = g_racesTodayPaging;
    ASSERT_GT(static_cast<int>(races.size()), paging.linesPerPage) << "the Saturday's races fit one page";
    EXPECT_EQ(paging.pageCount, (static_cast<int>(races.size()) + paging.linesPerPage - 1) / paging.linesPerPage);
    std::set<std::pair<int, int>> seen;
    int listed = 0;
    for (int turn = 0; turn < paging.pageCount; ++turn) {
        SCOPED_TRACE("page " + std::to_string(paging.page));
        for (int line = 0; line < paging.linesPerPage; ++line) {
            const int my = g_retroAssets.miniMarginY;
            const RaceSlot slot = racesTodaySlotAt(todayRaceDay(), my + 22 + kRacesTodayLinePitch * line + 1, my);
            if (slot.meeting == 0) continue;
            ++listed;
            seen.insert({slot.meeting, slot.race});
        }
        const int page = paging.page;
        // Five seconds on the page stays; past six it turns.
        kAdvanceClock(5000);
        frame();
        EXPECT_EQ(paging.page, page);
        kAdvanceClock(1100);
        frame();
        EXPECT_EQ(paging.page, page % paging.pageCount + 1);
    }
    EXPECT_EQ(listed, static_cast<int>(races.size())) << "each race once";
    EXPECT_EQ(seen.size(), races.size()) << "every race of the day";
}

// A line of Races today opens the race card of its race, for reading: the shop's current race
// stays the race to bet on, the card of the later race takes no bets, and Back returns to the
// shop, whose racecard button opens the current race's card again.
// The first visit's welcome veils the shop, and at some window sizes its close stands over the
// Races today set: a press on a line of the set while the welcome is up opens no card, neither
// at once nor once the welcome has gone and the button is still held.
TEST_F(RetroShow, UnderTheWelcomeALineOfRacesTodayOpensNoCard) {
    g_retroTutorialDismissed = 0;
    g_firstRun = 1;
    startBettingShopAmbience();
    ASSERT_TRUE(g_retroAssets.tutorialMainRace.isLoaded());
    GameFacade::setPlayClock(11, 45, 0, 0);
    g_racesTodayPaging = RacesTodayPaging{};
    enterShop();
    frame();
    ASSERT_TRUE(shopTutorialShown());
    // A press on the line while the welcome is up, held and let go.
    const auto [x, y] = racesTodayLinePoint(1);
    clickAt(x, y);
    EXPECT_EQ(g_screenId, kScreenRaceView) << "the shop stays on show";
    // The press that closes the welcome, held on as a slow hand holds it, over the line.
    const Sprite& tutorial = g_retroAssets.tutorialMainRace;
    const int cx = g_gameWidth / 2, cy = (g_gameHeight - tutorial.height()) / 2 + tutorial.height() / 2;
    pushMouse(cx, cy, 0);
    frame();
    pushMouse(cx, cy, SDL_MOUSEBUTTONDOWN);
    frame();
    ASSERT_EQ(g_retroTutorialDismissed, 1);
    pushMouse(x, y, 0);
    for (int n = 0; n < 3; ++n) {
        frame();
        EXPECT_EQ(g_screenId, kScreenRaceView) << "the held press opens no card";
    }
    pushMouse(x, y, SDL_MOUSEBUTTONUP);
    frame();
    frame();
    EXPECT_EQ(g_screenId, kScreenRaceView);
    pauseRetroClock();
    g_firstRun = 0;
}

TEST_F(RetroShow, ALineOfRacesTodayOpensTheCardOfItsRace) {
    ASSERT_TRUE(untilSaturday());
    GameFacade::setPlayClock(11, 45, 0, 0);
    g_racesTodayPaging = RacesTodayPaging{};
    enterShop();
    startRetroClock();
    const auto current = currentRace();
    const std::vector<RaceSlot> races = racesTodayInTimeOrder(todayRaceDay());
    ASSERT_GE(races.size(), 3u);
    frame();
    ASSERT_EQ(g_racesTodayPaging.page, 1);
    const RaceSlot chosen = races[2];
    ASSERT_NE(std::make_pair(chosen.meeting, chosen.race), current);
    const auto [x, y] = racesTodayLinePoint(2);
    pushMouse(x, y, 0);
    frame();
    EXPECT_EQ(g_screenId, kScreenRaceView) << "pointing at a line opens nothing";
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    EXPECT_TRUE(GameFacade::isPlayClockPaused());
    releaseButton();
    frame();
    EXPECT_EQ(currentRace(), current) << "the race to bet on is still the current one";
    EXPECT_FALSE(g_cardTakesBets);
    g_firstRun = 1;
    EXPECT_FALSE(betHintShown()) << "no hint at bet marks the card has not got";
    g_firstRun = 0;
    const RaceDayRace& shown = todayRaceDay().meetings[chosen.meeting].races[chosen.race];
    int rows = 0;
    for (int n : g_cardColumnRows) rows += n;
    EXPECT_EQ(rows, shown.runners) << "the card lists the chosen race's runners";
    // The bet part of a runner's row is no bet on a race that is not the current one.
    EXPECT_FALSE(hitTestCardRow(static_cast<float>(10 + kCardBetPartX + 20), static_cast<float>(kCardFirstRowY + 10), false).betPart);

    ASSERT_TRUE(clickButton(kButtonBack));
    ASSERT_EQ(g_screenId, kScreenRaceView);
    frame();
    EXPECT_EQ(currentRace(), current);
    press(kShopRacecard);
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    frame();
    frame();
    EXPECT_TRUE(g_cardTakesBets) << "the racecard button opens the current race";
    g_firstRun = 1;
    EXPECT_TRUE(betHintShown()) << "a first run's hint at the current race's bet marks";
    g_firstRun = 0;
    rows = 0;
    for (int n : g_cardColumnRows) rows += n;
    EXPECT_EQ(rows, todayRaceDay().meetings[current.first].races[current.second].runners);
    ASSERT_TRUE(clickButton(kButtonBack));
    pauseRetroClock();
}

// The customers stand between the board of today's shows and the counter, below the sets: none of
// their pictures' pixels lies over a television, the board or the pay sign.
TEST(ShopCrowd, TheCustomersStandClearOfTheSetsTheBoardAndThePaySign) {
    struct Box {
        const char* what;
        int x1, y1, x2, y2;   // backdrop pixels (1920 x 1080)
    };
    static constexpr Box kKeptClear[] = {
        {"main set", 609, 85, 1377, 437},        {"set 0", 115, 44, 535, 304},  {"set 1", 107, 346, 527, 606},
        {"set 2", 1415, 44, 1835, 304},          {"set 3", 1413, 347, 1833, 607}, {"today's shows", 20, 650, 500, 806},
        {"bets paid here", 1600, 660, 1840, 720},
    };
    for (int layer = 1; layer <= 3; ++layer) {
        const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / ("gfx/race/oldschool/People" + std::to_string(layer) + ".png");
        std::ifstream in(file, std::ios::binary);
        if (!in) CORVANEL_SKIP_WITHOUT_DATA() << "needs the built data folder: " << file;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        KImage image;
        KImageHandlerPng png;
        ASSERT_TRUE(png.decode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &image)) << file;
        const int w = image.getWidth(), h = image.getHeight();
        ASSERT_GT(w, 0);
        for (const Box& b : kKeptClear) {
            int covered = 0;
            for (int y = b.y1 * h / 1080; y < b.y2 * h / 1080; ++y)
                for (int x = b.x1 * w / 1920; x < b.x2 * w / 1920; ++x)
                    if ((image.getPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] >> 24) != 0)
                        ++covered;
            EXPECT_EQ(covered, 0) << "layer " << layer << " covers the " << b.what;
        }
    }
}

class RetroShowLayouts : public screentest::EachLayout {};

TEST_P(RetroShowLayouts, TheShopBeforeDuringAndAfterTheRaceInTheLayout) {
    if (std::system("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
    const screentest::LayoutDisplay& c = screentest::kLayoutDisplays[GetParam()];
    for (const char* moment : {"waiting", "racing", "two_furlongs_out", "result"}) fs::remove(screenshotOf(moment, c.layout));
    EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroShowChild.DISABLED_Screenshots"), 0) << c.layout;
    for (const char* moment : {"waiting", "racing", "two_furlongs_out", "result"}) {
        EXPECT_TRUE(fs::exists(screenshotOf(moment, c.layout))) << screenshotOf(moment, c.layout);
        std::cout << "screenshot: " << screenshotOf(moment, c.layout).string() << "\n";
    }
}
CORVANEL_EACH_LAYOUT(RetroShowLayouts);

class RetroShowChild : public RetroShow {};

fs::path saturdayShotOf(const char* moment, int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / ("retro_saturday_" + std::string(moment) + "_" + std::to_string(layout) + ".png");
}

// A Saturday in the shop with slips on the counter, the second page of Races today, and the card
// of a later race opened from its line.
TEST_P(RetroShowLayouts, ASaturdayInTheShopAndTheCardOfALaterRaceInTheLayout) {
    if (std::system("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
    const screentest::LayoutDisplay& c = screentest::kLayoutDisplays[GetParam()];
    for (const char* moment : {"shop", "second_page", "later_card"}) fs::remove(saturdayShotOf(moment, c.layout));
    EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroShowChild.DISABLED_Saturday"), 0) << c.layout;
    for (const char* moment : {"shop", "second_page", "later_card"}) {
        EXPECT_TRUE(fs::exists(saturdayShotOf(moment, c.layout))) << saturdayShotOf(moment, c.layout);
        std::cout << "screenshot: " << saturdayShotOf(moment, c.layout).string() << "\n";
    }
}

TEST_F(RetroShowChild, DISABLED_Saturday) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroShowLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    ASSERT_TRUE(untilSaturday());
    GameFacade::setPlayerMoney(1, 100000, 0);
    GameFacade::setPlayClock(11, 45, 0, 0);
    passRetroTime(0);
    RaceDayRace* card = currentShopRace();
    ASSERT_NE(card, nullptr);
    for (int runner : {1, 2, 3}) {
        int stake = 5;
        char out[64] = {};
        ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, card, runner, 0, 1, &stake, out), CommandResult::doneSaying());
    }
    g_racesTodayPaging = RacesTodayPaging{};
    const testsupport::HeldClock heldClock;
    enterShop();
    const auto [x, y] = racesTodayLinePoint(1);
    pushMouse(x, y, 0);
    frame();
    frame(saturdayShotOf("shop", layout).filename().string());
    kAdvanceClock(6100);
    frame();
    frame(saturdayShotOf("second_page", layout).filename().string());
    // Round to the first page again, where the line pointed at is the day's second race.
    for (int n = 0; n < 8 && g_racesTodayPaging.page != 1; ++n) {
        kAdvanceClock(6100);
        frame();
    }
    ASSERT_EQ(g_racesTodayPaging.page, 1);
    pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    releaseButton();
    frame();
    frame(saturdayShotOf("later_card", layout).filename().string());
    EXPECT_FALSE(g_cardTakesBets);
}

TEST_F(RetroShowChild, DISABLED_Screenshots) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroShowLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    GameFacade::setPlayerMoney(1, 100000, 0);
    GameFacade::setPlayClock(11, 45, 0, 0);
    passRetroTime(0);
    RaceDayRace* card = currentShopRace();
    ASSERT_NE(card, nullptr);
    for (int runner : {1, 3}) {
        int stake = 5;
        char out[64] = {};
        ASSERT_EQ(GameFacade::placeBetOnCurrentRace(1, card, runner, 0, 1, &stake, out), CommandResult::doneSaying());
    }
    enterShop();
    pushMouse(buttonX(), buttonY(kShopSkip), 0);
    frame();
    frame(screenshotOf("waiting", layout).filename().string());
    GameFacade::setPlayClock(retroOffHour(), retroOffMinute(), 0, 0);
    GameFacade::addPlayClockSeconds(-30);
    press(kShopSkip);
    ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
    ASSERT_TRUE(framesUntil([] { return retroRaceState().currentStage >= 6; }, 30000));
    frame(screenshotOf("racing", layout).filename().string());
    press(kShopSkipTwoFurlongs);
    ASSERT_EQ(g_shop.fastForwarded, 1);
    frame(screenshotOf("two_furlongs_out", layout).filename().string());
    ASSERT_TRUE(framesUntil([] { return g_retroRaceView.raceFinished; }, 90000));
    frame(screenshotOf("result", layout).filename().string());
}

}  // namespace
