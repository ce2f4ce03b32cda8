// A week of the betting and life game played as a player plays it, through the window's event
// path: the hub, the walk into the betting shop, slips written at the counter and handed in, the
// TV race show run to its result and the slips settled, the walk home, the pub and its fruit
// machine, the TV set, radio and home computer, the newspaper, a football coupon and the bed to
// the next day; seven days of it, then the game saved, closed and continued from the main menu.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/game_flow.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "model/engine/race_state.h"
#include "model/rules/entry_checks.h"
#include "screens/raceday/newspaper_card.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/shop_slip_screen.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/football_coupon_screen.h"
#include "screens/retro/flat_tv.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/place_activities.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/shop_buttons.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/flat_hub_window.h"

namespace {

constexpr std::int32_t kKebabDay = 931, kKebabEvening = 943;
constexpr std::int32_t kShopOpen = 930, kPubOpen = 932, kPubEvening = 944, kBed = 933, kNewspaper = 941;
constexpr std::int32_t kRadio = 934, kTv = 935, kComputer = 936, kSaveQuit = 240;
constexpr std::int32_t kNextPage = 364;
constexpr std::int32_t kStakeField = 1, kWin = 368, kEachWay = 369, kSubmit = 372;
constexpr int kDays = 7;
constexpr int kSecondsPerDay = 24 * 60 * 60;

// What the week left in the game, read through the facade. The play clock is apart: a continued
// game's clock runs from the moment it is loaded, so it is compared within the time that ran.
struct GameSnapshot {
    std::int64_t money = 0;
    int day = 0, food = 0, drink = 0, mood = 0, health = 0;
    int coupons = 0;
    bool operator==(const GameSnapshot&) const = default;
};

GameSnapshot snapshot() {
    GameSnapshot s;
    s.money = GameFacade::playerMoney(1);
    s.day = GameFacade::currentDay();
    s.drink = GameFacade::lifeValue0();
    s.food = GameFacade::lifeValue1();
    s.mood = GameFacade::lifeValue2();
    s.health = GameFacade::lifeValue3();
    s.coupons = GameFacade::openCouponCount();
    return s;
}

std::ostream& operator<<(std::ostream& out, const GameSnapshot& s) {
    return out << "money " << s.money << " day " << s.day << " food " << s.food << " drink " << s.drink << " mood "
               << s.mood << " health " << s.health << " coupons " << s.coupons;
}

// The play clock's time of day in seconds.
int playClockSecond() {
    int h = 0, m = 0, s = 0;
    GameFacade::getPlayClock(&h, &m, &s);
    return (h * 60 + m) * 60 + s;
}

class RetroWeek : public screentest::FlatHubWindow {
protected:
    // The week runs on a game clock sixteen times as fast as real time: the walks, the races shown
    // to their finish and the results' holds keep their own lengths on that clock, in fewer and
    // longer frames, so that a week is played in minutes.
    static constexpr std::uint32_t kClockRate = 16;
    void SetUp() override {
        kSetClockRate(kClockRate);
        FlatHubWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        g_retroTutorialDismissed = 1;
        g_flat.flatTutorialDone = true;
        g_retroRaceView = RetroRaceView{};
        g_shop = ShopShowState{};
        g_slipCapture = SlipCapture{};
        releaseMouse();
    }

    void TearDown() override {
        FlatHubWindow::TearDown();
        kSetClockRate(1);
    }

    static std::string shot(const std::string& name) { return "retro_week_" + name + ".png"; }
    static void releaseMouse() {
        pushMouse(12, 900, SDL_MOUSEBUTTONUP);
        frame();
        pushMouse(600, 900, 0);
    }
    // A button of the shop's column, pressed for a frame and let go.
    static void shopPress(int button) {
        const std::int32_t x = 12, y = g_retroAssets.buttonRowY[static_cast<std::size_t>(button)] + 12;
        pushMouse(x, y, 0);
        frame();
        pushMouse(x, y, SDL_MOUSEBUTTONDOWN);
        frame();
        releaseMouse();
    }
    // The stake field takes the keys while the pointer is over it: a field already open for
    // editing is only pointed at, a closed one clicked open.
    static void enterStake(const std::string& digits) {
        GuiInputField* f = g_gui->findInputField(kStakeField);
        ASSERT_NE(f, nullptr);
        if (g_gui->inputFieldState(kStakeField) != 2) {
            ASSERT_TRUE(clickField(kStakeField));
        } else {
            pushMouse(f->x + 10, f->y + std::max(4, f->areaHeight / 2), 0);
            frame();
        }
        typeDigits(digits);
    }
    // Turns the football page forward until the widget shows.
    template <typename Shown>
    static bool pageTo(Shown shown) {
        for (int turns = 0; !shown(); ++turns) {
            const int column = g_firstColumn;
            if (turns > 20 || !pressButton(kNextPage) || g_firstColumn == column) return false;
        }
        return true;
    }
    static bool pressButton(std::int32_t id) {
        if (!clickButton(id)) return false;
        frame();
        frame();
        return true;
    }
    static int openBets() {
        int meeting = 0, race = 0;
        GameFacade::currentRaceIndices(meeting, race);
        return GameFacade::countOpenBets(1, 0, meeting, race);
    }
    static bool home() { return g_screenId == kScreenLifeSimHub && g_flat.placeState == kVisitIdle; }

    // From the hub into the shop: the figure walks out and the race view takes over.
    static void walkIntoShop() {
        ASSERT_TRUE(home());
        ASSERT_TRUE(clickObject(kShopOpen));
        ASSERT_TRUE(framesUntil([] { return g_screenId == kScreenRaceView && g_retroRaceView.prepared; }, 20000))
            << "screen " << g_screenId << " place " << int(g_flat.place) << " state " << int(g_flat.placeState)
            << " racing over " << GameFacade::isRacingDayOver() << " clock " << minuteOfDay();
    }
    // The racecard's bet image of a runner opens the slip; the stake typed, the kind chosen and
    // the slip handed in. Back through the racecard to the shop.
    static void strikeSlip(int runner, const char* stake, std::int32_t kind, const std::string& screenshot = {}) {
        shopPress(kShopRacecard);
        ASSERT_EQ(g_screenId, kScreenRaceDay);
        ASSERT_GE(g_cardColumnRows[0], runner);
        clickAt(10 + 560, kCardFirstRowY + kCardRowHeight * (runner - 1) + 12);
        ASSERT_EQ(g_screenId, kScreenBettingSlip);
        frame();
        enterStake(stake);
        EXPECT_EQ(betSlip().stake, std::stoi(stake)) << "field state " << g_gui->inputFieldState(kStakeField);
        ASSERT_TRUE(pressButton(kind));
        EXPECT_EQ(betSlip().type, kind == kEachWay ? 2 : 1);
        ASSERT_TRUE(g_gui->hasButton(kSubmit)) << "a stake and a kind offer the submit button";
        if (!screenshot.empty()) frame(screenshot);
        const int bets = openBets();
        const std::int64_t before = GameFacade::playerMoney(1);
        ASSERT_TRUE(pressButton(kSubmit));
        EXPECT_EQ(openBets(), bets + 1);
        const std::int64_t outlay = std::stoi(stake) * 100 * (kind == kEachWay ? 2 : 1);
        EXPECT_EQ(before - GameFacade::playerMoney(1), outlay);
        pressEscape();
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceDay);
        pressEscape();
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
    }
    // What the settled football coupons won, in pence.
    static std::int64_t couponWinnings() {
        std::int64_t sum = 0;
        int won = 0;
        for (int n = 1; GameFacade::footballSettledCoupon(nullptr, nullptr, &won, n); ++n) sum += won;
        return sum;
    }
    // Skips to the off and then to the finish: the result stored and the slips settled with it.
    static void runRaceToResult(const std::string& screenshot = {}) {
        for (int n = 0; n < 12 && g_tvRaceView.raceState != kRetroRacing; ++n) shopPress(kShopSkip);
        ASSERT_EQ(g_tvRaceView.raceState, kRetroRacing);
        if (!screenshot.empty()) frame(shot(screenshot + "_racing"));
        ASSERT_TRUE(framesUntil([] { return raceInRunning(); }, 10000));
        const std::int64_t before = GameFacade::playerMoney(1);
        const std::int64_t couponsBefore = couponWinnings();
        const int settledBefore = GameFacade::settledCouponCount(nullptr);
        // To two furlongs out, and the rest of the race shown to the finish.
        shopPress(kShopSkipTwoFurlongs);
        ASSERT_EQ(g_shop.fastForwarded, 1);
        ASSERT_FALSE(g_retroRaceView.raceFinished);
        // The slips as captured with the result: they show their returns only for a while on the
        // game's clock, which a slow machine's next frames can pass (here it runs sixteen times
        // as fast).
        SlipCapture slips;
        ASSERT_TRUE(framesUntil([&slips] {
            if (g_retroRaceView.raceFinished) slips = g_slipCapture;
            return g_retroRaceView.raceFinished;
        }, 90000));
        frame();
        if (!screenshot.empty()) frame(shot(screenshot + "_result"));
        // Every captured slip's returns reached the player's money, to the penny.
        // A football coupon whose matches end while the race is run (the play clock runs on the
        // machine's time, so a slow machine's race spans more of the afternoon) pays in the same
        // span.
        double returned = static_cast<double>(couponWinnings() - couponsBefore) / 100.0;
        for (const CapturedBet& b : slips.bets) returned += b.returns;
        EXPECT_NEAR(static_cast<double>(GameFacade::playerMoney(1) - before) / 100.0, returned, 0.01)
            << "coupons settled " << settledBefore << " -> " << GameFacade::settledCouponCount(nullptr);
    }
    // A race that went off before the player came in (its off passed while the player walked
    // in) is shown from here to its finish, and the result's hold waited out.
    static void showRaceUnderWay() {
        if (g_tvRaceView.raceState != kRetroRacing) return;
        ASSERT_TRUE(framesUntil([] { return raceInRunning() || g_retroRaceView.raceFinished; }, 15000));
        if (!g_retroRaceView.raceFinished && g_shop.fastForwarded == 0) shopPress(kShopSkipTwoFurlongs);
        ASSERT_TRUE(framesUntil([] { return g_retroRaceView.raceFinished; }, 180000));
        ASSERT_TRUE(framesUntil([] { return g_retroAssets.racingOver != 0 || (!g_retroRaceView.raceFinished && g_tvRaceView.raceState == kRetroWaiting); }, 15000));
    }
    static void walkHome() {
        // The exit is dimmed while a race runs: a race that went off meanwhile is run to its end.
        for (int attempt = 0; attempt < 5 && g_screenId == kScreenRaceView; ++attempt) {
            if (g_tvRaceView.raceState == kRetroRacing) {
                framesUntil([] { return raceInRunning() || g_tvRaceView.raceState != kRetroRacing; }, 15000);
                if (raceInRunning()) shopPress(kShopSkipTwoFurlongs);
                framesUntil([] { return g_tvRaceView.raceState != kRetroRacing; }, 60000);
            }
            framesUntil([] { return !retroRaceStarted(); }, 8000);
            shopPress(kShopExit);
            framesUntil([] { return g_screenId != kScreenRaceView; }, 4000);
        }
        ASSERT_EQ(g_screenId, kScreenLifeSimHub)
            << "race state " << g_tvRaceView.raceState << " racing over " << int(g_retroAssets.racingOver) << " held "
            << retroRaceStarted() << " clock " << minuteOfDay() << " fade " << int(g_retroExitFaded) << " stage " << retroRaceState().currentStage
            << "/" << retroRaceState().stageCount << " race clock " << retroRaceState().raceClock << " live "
            << g_retroRaceView.live << " over " << int(retroRaceState().raceOver) << " ff " << int(g_shop.fastForwarded);
        ASSERT_TRUE(framesUntil(home, 20000));
    }
    // A meal at the kebab house: the first item (a large kebab) and the first drink of the menu,
    // each bought with a click on its row; the back key leaves.
    static void eat(int kebabs, int drinks) {
        ASSERT_TRUE(home());
        ASSERT_TRUE(clickObject(state(kKebabDay) == 4 ? kKebabDay : kKebabEvening));
        ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlaceKebabHouse && g_flat.placeState == kVisitAtPlace; }, 15000))
            << "place " << int(g_flat.place) << " state " << int(g_flat.placeState) << " clock " << minuteOfDay()
            << " kebab buttons " << state(kKebabDay) << "/" << state(kKebabEvening);
        frame();
        g_gui->setFont(55);
        const int count = GameFacade::shopItemCount();
        const MenuLayout layout = menuLayout(count, g_gameHeight, g_gui->textHeight("Ag"));
        int drink = 0;
        for (int k = 1; k <= count && drink == 0; ++k)
            if (GameFacade::shopItemIsSmall(k)) drink = k;
        ASSERT_NE(drink, 0);
        const auto buy = [&layout](int item) {
            clickAt(g_gameWidth / 2 - 220, layout.top + 96 + (item - 1) * layout.step - 6);
        };
        const std::int64_t before = GameFacade::playerMoney(1);
        for (int n = 0; n < kebabs; ++n) buy(1);
        for (int n = 0; n < drinks; ++n) buy(drink);
        EXPECT_LT(GameFacade::playerMoney(1), before) << "the meal is paid for";
        leavePlace();
        ASSERT_TRUE(framesUntil(home, 20000));
    }
    // Lets the play clock run on to the time (its minute ticks run what falls due).
    static void passTo(int hour, int minute) {
        int d = hour * 60 + minute - minuteOfDay();
        if (d < 0) d += 24 * 60;
        passRetroTime(d);
        frame();
        framesUntil(home, 5000);
    }
    // A night in bed: "8 Hours" from the bed's options. The day closes at one in the morning
    // while the player sleeps.
    static void sleepEightHours() {
        ASSERT_TRUE(home());
        ASSERT_TRUE(clickObject(kBed));
        ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace || g_flat.walkerStanding; }, 10000));
        frame();
        const int before = minuteOfDay();
        const std::uint32_t clickedAt = KMiscTools::getMilliseconds();
        const std::int32_t b = g_gameHeight / 6;
        clickAt(g_gameWidth / 2 - 200, b + 140);
        ASSERT_TRUE(framesUntil(home, 20000));
        // Eight hours, and the minutes the play clock ran meanwhile on the game's clock (more on a
        // slow machine, whose frames home take longer).
        const int ranMinutes = static_cast<int>((KMiscTools::getMilliseconds() - clickedAt) / 60000);
        const int slept = (minuteOfDay() - before + 24 * 60) % (24 * 60);
        EXPECT_GE(slept, 8 * 60 - 2);
        EXPECT_LE(slept, 8 * 60 + ranMinutes + 2) << ranMinutes << " minutes ran on the clock meanwhile";
    }
    // The night: to bed for eight hours, then up and fed before the shop opens.
    static void night() {
        const int today = GameFacade::currentDay();
        sleepEightHours();
        EXPECT_NE(GameFacade::currentDay(), today) << "the day closed in the night";
        passTo(11, 35);
        eat(2, 4);
        ASSERT_EQ(GameFacade::lifeFlagByte(), 0) << "the player lives";
    }
    static int offMinuteOf(int meeting, int race) {
        int minute = 0;
        const int hour = GameFacade::raceHourMinute(meeting, race, todayRaceDay().meetings[meeting].timeSlotKind, minute);
        return hour * 60 + minute;
    }
    static bool kebabOpen() { return state(kKebabDay) == 4 || state(kKebabEvening) == 4; }
    // A meal that feeds: food and drink are up on what they were, and the bill is paid.
    static void mealThatFeeds() {
        const int food = GameFacade::lifeValue1(), drink = GameFacade::lifeValue0();
        const std::int64_t money = GameFacade::playerMoney(1);
        eat(2, 4);
        EXPECT_GT(GameFacade::lifeValue1(), food) << "money " << money << " then " << GameFacade::playerMoney(1);
        EXPECT_GT(GameFacade::lifeValue0(), drink) << "money " << money << " then " << GameFacade::playerMoney(1);
    }
    // The race card of the current race read, and left again for the shop.
    static void readCard(int meeting, int race) {
        shopPress(kShopRacecard);
        ASSERT_EQ(g_screenId, kScreenRaceDay);
        EXPECT_EQ(g_generalSettings.getInt(racedaysettings::kCurrentMeeting), meeting);
        EXPECT_EQ(g_generalSettings.getInt(racedaysettings::kCurrentRace), race);
        EXPECT_GE(g_cardColumnRows[0], 1) << "the card lists the race's runners";
        pressEscape();
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
    }
    // Every race of the day in the shop, one after the other in the order of their off times:
    // each read on the race card, the first of each meeting bet on, shown to its result on the
    // main television and resulted once. Back home with one press of the exit.
    static void everyRaceOfTheDay() {
        std::set<std::pair<int, int>> resulted;
        std::set<int> betOn;
        int lastOff = -1;
        for (int n = 0; n < 40 && g_retroAssets.racingOver == 0; ++n) {
            // The result holds for its time, then the shop shows the next race.
            if (g_retroRaceView.raceFinished) {
                ASSERT_TRUE(framesUntil([] { return g_retroAssets.racingOver != 0 || (!g_retroRaceView.raceFinished && g_tvRaceView.raceState == kRetroWaiting); }, 15000))
                    << "state " << g_tvRaceView.raceState << " held " << retroRaceStarted() << " over " << GameFacade::isRacingDayOver();
                if (g_retroAssets.racingOver != 0) break;
            }
            int meeting = 0, race = 0;
            GameFacade::currentRaceIndices(meeting, race);
            SCOPED_TRACE("meeting " + std::to_string(meeting) + " race " + std::to_string(race));
            ASSERT_GE(meeting, 1);
            ASSERT_TRUE(resulted.insert({meeting, race}).second) << "each race is run once";
            const int off = offMinuteOf(meeting, race);
            EXPECT_GE(off, lastOff) << "the races follow their off times";
            lastOff = off;
            const RaceDayRace& card = todayRaceDay().meetings[meeting].races[race];
            std::vector<std::int32_t> horses(card.horseId + 1, card.horseId + 1 + card.runners);
            if (g_tvRaceView.raceState == kRetroRacing) {
                // Off already (the clock ran on while the player came in): shown from here on.
                ASSERT_TRUE(framesUntil([] { return raceInRunning() || g_retroRaceView.raceFinished; }, 15000));
                if (!g_retroRaceView.raceFinished && g_shop.fastForwarded == 0) shopPress(kShopSkipTwoFurlongs);
                ASSERT_TRUE(framesUntil([] { return g_retroRaceView.raceFinished; }, 180000));
            } else {
                if (betOn.insert(meeting).second) strikeSlip(1, "2", kWin);
                else readCard(meeting, race);
                if (HasFatalFailure()) return;
                runRaceToResult();
            }
            if (HasFatalFailure()) return;
            // The main television's result is this race's, with its own horses.
            int shownMeeting = 0, shownRace = 0;
            GameFacade::previousRaceIndices(shownMeeting, shownRace);
            EXPECT_EQ(std::make_pair(shownMeeting, shownRace), std::make_pair(meeting, race));
            const RaceDayRace& shown = todayRaceDay().meetings[meeting].races[race];
            EXPECT_EQ(std::vector<std::int32_t>(shown.horseId + 1, shown.horseId + 1 + shown.runners), horses);
            EXPECT_EQ(g_tvRaceView.finishOrder[1], todayRaceDay().meetings[meeting].results[race][0]);
            EXPECT_NE(g_tvRaceView.finishOrder[1], 0);
        }
        EXPECT_EQ(g_retroAssets.racingOver, 1);
        const RaceDayData& day = todayRaceDay();
        for (int m = 1; m <= day.meetingCount; ++m)
            for (int r = 1; r <= day.meetings[m].raceCount; ++r)
                if (day.meetings[m].races[r].runners > 0) {
                    EXPECT_EQ(resulted.count({m, r}), 1u) << m << "/" << r;
                }
        EXPECT_EQ(static_cast<int>(betOn.size()), day.meetingCount) << "a bet at every meeting";
        // The day's results carry their race's meeting and number: each reads its off time.
        gc::RaceCardView formCard;
        for (int n = GameFacade::formCardCount(); n >= 1 && GameFacade::getFormCard(n, &formCard, false); --n) {
            if (formCard.dayOfYear != GameFacade::currentDay()) break;
            EXPECT_EQ(resulted.count({formCard.meetingIndex, formCard.raceNumber}), 1u)
                << formCard.meetingIndex << "/" << formCard.raceNumber;
        }
        shopPress(kShopExit);
        ASSERT_TRUE(framesUntil([] { return g_screenId != kScreenRaceView; }, 4000));
        ASSERT_EQ(g_screenId, kScreenLifeSimHub) << "the exit leads straight home";
        ASSERT_TRUE(framesUntil(home, 20000));
    }
    // Saved by the hub's save-and-quit and continued from the main menu: the same game. The
    // play clock is held first, so the save holds the time read here however long the click's
    // frames take; the continued clock runs from its load until it is held again, and may be on
    // by no more than that.
    static void saveAndContinue(const std::string& screenshot) {
        pauseRetroClock();
        const GameSnapshot before = snapshot();
        const int savedSecond = playClockSecond();
        ASSERT_TRUE(clickButton(kSaveQuit));
        frame();
        ASSERT_EQ(g_screenId, kScreenMainMenu);
        ASSERT_FALSE(GameFacade::gameRunning());
        openList();
        ASSERT_EQ(g_menuSaveExists, 1);
        const std::uint32_t loadClicked = KMiscTools::getMilliseconds();
        clickAt(itemX(), itemY(2));   // LOAD/CONTINUE GAME., below NEW GAME.
        ASSERT_TRUE(GameFacade::gameRunning());
        ASSERT_EQ(g_screenId, kScreenLifeSimHub);
        pauseRetroClock();
        const int ranSeconds = static_cast<int>((KMiscTools::getMilliseconds() - loadClicked) / 1000) + 1;
        EXPECT_EQ(snapshot(), before);
        const int clockRan = (playClockSecond() - savedSecond + kSecondsPerDay) % kSecondsPerDay;
        EXPECT_LE(clockRan, ranSeconds) << "the continued clock reads the saved time " << savedSecond
                                        << " s plus at most the " << ranSeconds << " s run since the load";
        ASSERT_TRUE(framesUntil(home, 5000));
        frame(shot(screenshot));
    }

    // The evening and the night of a day: a meal after the shop, supper, bed at nine.
    static void eveningAndNight() {
        {
            SCOPED_TRACE("the afternoon's meal");
            eat(2, 4);
        }
        passTo(21, 0);
        {
            SCOPED_TRACE("supper");
            eat(2, 4);
        }
        night();
    }
};

TEST_F(RetroWeek, AWeekOfTheShopThePubTheTvThePaperAndTheCouponSavedAndContinued) {
    GameFacade::setPlayerMoney(1, 50000, 0);   // £500 to bet with
    setClock(11, 45);
    openHub();
    frame(shot("hub"));

    // ---- day 1: every place of the day ----
    walkIntoShop();
    frame(shot("shop"));
    strikeSlip(1, "5", kWin, shot("slip_win"));
    strikeSlip(2, "3", kEachWay);

    // A football coupon at the shop's football page: one home win, a unit stake, handed in.
    shopPress(kShopFootball);
    ASSERT_EQ(g_screenId, kScreenFootballCoupon);
    frame();
    const int coupons = GameFacade::openCouponCount();
    const std::int64_t beforeCoupon = GameFacade::playerMoney(1);
    const std::int32_t homeWin = couponBulletId(1, 1, 0);
    ASSERT_TRUE(pageTo([homeWin] { return g_gui->hasBullet(homeWin); })) << "division 1's first fixture";
    ASSERT_TRUE(clickBullet(homeWin));
    frame();
    frame();
    ASSERT_TRUE(pageTo([] { return g_gui->hasButton(kSubmit); })) << "the coupon slip";
    enterStake("2");
    frame(shot("coupon"));
    ASSERT_TRUE(pressButton(kSubmit));
    EXPECT_EQ(GameFacade::openCouponCount(), coupons + 1);
    EXPECT_EQ(beforeCoupon - GameFacade::playerMoney(1), 200);
    pressEscape();
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceView);

    runRaceToResult("day1");
    walkHome();

    // The TV set: off, tellytext, then the home computer's game; the radio on and off.
    ASSERT_TRUE(clickObject(kTv));
    frame();
    EXPECT_EQ(g_tvChannel, kTvOff);
    ASSERT_TRUE(clickObject(kTv));
    frame();
    EXPECT_EQ(g_tvChannel, kTvTellytext);
    frame(shot("tellytext"));
    ASSERT_TRUE(clickObject(kRadio));
    frame();
    EXPECT_TRUE(g_radioOn);
    ASSERT_TRUE(clickObject(kRadio));
    frame();
    EXPECT_FALSE(g_radioOn);
    // The tellytext's page lies over the computer's top and keeps its clicks: the computer is
    // clicked on its edge below the set.
    std::int32_t cx = 0, cy = 0;
    ASSERT_TRUE(objectCentre(kComputer, cx, cy));
    const TvScreenRect tv = tvScreenRect();
    clickAt(cx, tv.y1 + (g_gameHeight - tv.y1) / 2);
    frame();
    EXPECT_EQ(g_tvChannel, kTvSpeccy);
    frame(shot("computer"));

    // The newspaper, and back to the flat.
    ASSERT_TRUE(clickObject(kNewspaper));
    frame();
    ASSERT_EQ(g_screenId, kScreenTeletext);
    frame(shot("paper"));
    pressEscape();
    frame();
    ASSERT_EQ(g_screenId, kScreenLifeSimHub);
    ASSERT_TRUE(framesUntil(home, 5000));

    eat(2, 4);
    frame(shot("fed"));

    // The pub in the evening, with a spin of its fruit machine.
    passTo(20, 0);
    ASSERT_TRUE(clickObject(kPubEvening) || clickObject(kPubOpen));
    ASSERT_TRUE(framesUntil([] { return g_flat.place == kPlacePub && g_flat.placeState == kVisitAtPlace; }, 15000));
    const FruitLayout at = FruitLayout::forSize(g_gameWidth, g_gameHeight);
    const std::int64_t beforeSpin = GameFacade::playerMoney(1);
    pushMouse(at.rightX + 12, at.buttonsY + 12, 0);
    frame();
    pushMouse(at.rightX + 12, at.buttonsY + 12, SDL_MOUSEBUTTONDOWN);
    frame();
    releaseMouse();
    EXPECT_LT(GameFacade::playerMoney(1), beforeSpin) << "a spin is paid for";
    frame(shot("pub"));
    // The back key takes the player home from the pub.
    leavePlace();
    ASSERT_TRUE(framesUntil(home, 20000));
    night();
    frame(shot("next_day"));

    // ---- days 2 to 7: a bet on the shop's next race each racing day, then the bed ----
    int shopDays = 1;
    for (int day = 2; day <= kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        // A day without racing keeps the shop shut: the day is slept through.
        if (state(kShopOpen) == 4) {
            ++shopDays;
            walkIntoShop();
            showRaceUnderWay();
            if (g_retroAssets.racingOver == 0) {
                strikeSlip(1, "4", kWin);
                runRaceToResult();
            }
            walkHome();
        }
        eveningAndNight();
    }

    // ---- saved by the hub's save-and-quit, the game closed, then continued ----
    EXPECT_GE(shopDays, 4) << "most days of a week have racing";
    // The betting game saves, stops its sounds and closes into the main menu.
    saveAndContinue("continued");
}

// Seven days of the life as a newcomer plays it: fed three times a day, in bed at nine, a bet
// each racing day, every race of both meetings on the Saturday, saved and continued midweek and
// at the end. The life, the money and the results are checked at every step.
TEST_F(RetroWeek, SevenDaysOfMealsSleepAndABetEachDayWithBothSaturdayMeetingsSavedAndLoaded) {
    // Three meals of two kebabs and four drinks a day cost about £37: enough money for the week
    // whatever the bets return.
    GameFacade::setPlayerMoney(1, 35000, 0);
    setClock(11, 35);
    openHub();
    bool twoMeetings = false;
    for (int day = 1; day <= kDays; ++day) {
        SCOPED_TRACE("day " + std::to_string(day) + " " + GameFacade::weekdayName());
        {
            SCOPED_TRACE("breakfast");
            mealThatFeeds();
        }
        if (state(kShopOpen) == 4) {
            walkIntoShop();
            if (todayRaceDay().meetingCount >= 2) {
                twoMeetings = true;
                everyRaceOfTheDay();
                frame(shot("two_meetings_home"));
            } else {
                showRaceUnderWay();
                if (g_retroAssets.racingOver == 0) {
                    strikeSlip(1, "2", kWin);
                    runRaceToResult();
                }
                walkHome();
            }
            if (HasFatalFailure()) return;
        }
        ASSERT_EQ(GameFacade::lifeFlagByte(), 0) << "the player lives";
        // A day of racing into the evening leaves time for supper only.
        if (minuteOfDay() < 20 * 60) {
            SCOPED_TRACE("the afternoon's meal");
            mealThatFeeds();
            passTo(21, 0);
        }
        if (kebabOpen()) {
            SCOPED_TRACE("supper");
            mealThatFeeds();
        }
        if (day == 4) saveAndContinue("midweek_continued");
        const int today = GameFacade::currentDay();
        sleepEightHours();
        EXPECT_EQ(GameFacade::currentDay(), today + 1) << "the day closed in the night";
        passTo(11, 35);
        ASSERT_EQ(GameFacade::lifeFlagByte(), 0) << "the player lives";
        EXPECT_GT(GameFacade::lifeValue3(), 0) << "health left";
    }
    EXPECT_TRUE(twoMeetings) << "the week has a day of two meetings";
    saveAndContinue("week_continued");
}

}  // namespace
