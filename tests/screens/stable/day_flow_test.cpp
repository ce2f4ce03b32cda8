// The screens' day flow over a real game: days closed with and without races left, the per-day
// reset of the return screens, the news line, the skip checks, the new-mail alert, and the next
// screen of the new-day and go-racing steps; thirty days through the screens, with the races taken
// straight or started from the race-day hub, against the same days through the facade.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/my_game.h"
#include "app/news/news_ticker.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/programme/day.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/news/newspaper.h"
#include "model/people/trainer.h"
#include "model/racing/form_book.h"
#include "model/world/world.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "tests/screens/screen_window.h"
#include "tests/support/day_state.h"

namespace {

using screentest::ScreenWindow;
using namespace daysettings;

constexpr int kMaxRaces = 400;
constexpr std::int32_t kLotsUntouched = -7;

class DayFlow : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        g_generalSettings.setGameMode(1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
        beginDayForScreens(false);
        g_daySkip = DaySkipState{};
        g_lastMailAlertDay.fill(0);
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
    }
    void TearDown() override {
        // A notice left open, or the stable menu's bar under the next suite's screen, would take
        // its clicks.
        if (g_gui) {
            g_gui->resetState();
            g_gui->clearHistory();
            setScreen(kScreenMainMenu);
        }
        g_daySkip = DaySkipState{};
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        endGame();
    }

    static gc::trainer* player() { return GameFacade::playerTrainer(1); }

    // Runs today's races without the view; the day then only waits for its close.
    static void runTodaysRaces() {
        for (int n = 0; n < kMaxRaces && GameFacade::prepareNextRace(&todayRaceDay()); ++n)
            GameFacade::finishRace(&todayRaceDay(), 1, true);
    }
    // Closes today and begins the next day as a loaded game does.
    static void nextDay() {
        runTodaysRaces();
        bool ended = false;
        ASSERT_TRUE(endDayForScreens(ended));
        beginDayForScreens(false);
    }
    // A day with races: days without are closed until one comes.
    static void dayWithRaces() {
        for (int d = 0; d < 30 && GameFacade::isRacingDayOver(); ++d) nextDay();
        ASSERT_FALSE(GameFacade::isRacingDayOver());
    }
    // The player's yard takes a horse of the world, with no entries.
    static gc::horse* yardHorse() {
        gc::trainer* t = player();
        for (gc::horseSlot* slot : gWorld.horseSlots) {
            if (!t->yard.empty()) break;
            if (slot && slot->holdsHorse()) t->addHorse(slot, 0, false, nullptr);
        }
        if (t->yard.empty()) return nullptr;
        for (auto& entry : t->yard)
            if (entry.horse) entry.horse->clearEntries();
        return t->yard[0].horse;
    }
};

TEST_F(DayFlow, ADayWithRacesLeftStaysOpenAndKeepsTheLotsAndTheTurn) {
    dayWithRaces();
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    g_auctionLots.count = kLotsUntouched;
    const int today = GameFacade::currentDay();
    bool ended = true;
    EXPECT_FALSE(endDayForScreens(ended));
    EXPECT_FALSE(ended);
    EXPECT_EQ(g_auctionLots.count, kLotsUntouched);
    EXPECT_EQ(currentPlayer(), 1);
    EXPECT_EQ(GameFacade::currentDay(), today);
}

TEST_F(DayFlow, AClosedDayHandsTheTurnOnAndReloadsTheLotsUnlessAuctionsAreOff) {
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    for (const bool auctionsOff : {true, false}) {
        g_generalSettings.setByte(kNoAuctions, auctionsOff ? 1 : 0);
        runTodaysRaces();
        g_auctionLots.count = kLotsUntouched;
        const std::int32_t before = currentPlayer();
        const int today = GameFacade::currentDay();
        bool ended = false;
        ASSERT_TRUE(endDayForScreens(ended)) << auctionsOff;
        EXPECT_NE(GameFacade::currentDay(), today);
        EXPECT_EQ(currentPlayer(), before == 1 ? 2 : 1) << auctionsOff;
        if (auctionsOff) EXPECT_EQ(g_auctionLots.count, kLotsUntouched);
        else EXPECT_GE(g_auctionLots.count, 0);
        beginDayForScreens(false);
    }
}

TEST_F(DayFlow, AReturnScreenOutsideTheScreensBecomesTheStableMenu) {
    struct Case {
        std::int32_t stored, kept;
    };
    for (const Case c : {Case{0, 10}, Case{-4, 10}, Case{1000, 10}, Case{999, 999}, Case{15, 15}, Case{1, 1}}) {
        setStableReturnScreen(c.stored);
        prepareDayScreens();
        EXPECT_EQ(stableReturnScreen(), c.kept) << c.stored;
    }
    // The per-day reset leaves the stable menu's tab, meeting and the history as a day starts.
    g_stableTab = 4;
    g_raceDayMeeting = 0;
    g_gui->history().push(kScreenFinance, g_screenState);
    prepareDayScreens();
    EXPECT_EQ(g_stableTab, 1);
    EXPECT_EQ(g_raceDayMeeting, 1);
    EXPECT_EQ(g_gui->history().count(), 0);
}

TEST_F(DayFlow, TheNewDayOpensTheStableMenuAndPushesOnlyReturnScreensBelow999) {
    nextDay();
    struct Case {
        std::int32_t stored;
        ScreenId shown;
        std::int32_t historyEntries;
    };
    for (const Case c : {Case{kScreenFinance, kScreenFinance, 1}, Case{999, kScreenStableMenu, 0},
                         Case{kScreenStableMenu, kScreenStableMenu, 0}, Case{0, kScreenStableMenu, 0}}) {
        nextDay();
        ASSERT_FALSE(GameFacade::isSeasonStartDay());
        setStableReturnScreen(c.stored);
        g_gui->clearHistory();
        setScreen(kScreenNewDay);
        frame();
        EXPECT_EQ(g_screenId, c.shown) << c.stored;
        EXPECT_EQ(g_gui->history().count(), c.historyEntries) << c.stored;
        EXPECT_STREQ(reinterpret_cast<const char*>(g_generalSettings.data() + kDayCaption),
                     GameFacade::todayDateText());
    }
}

TEST_F(DayFlow, TheSeasonsFirstDayOpensTheHorseOptionsOrTheStableMenuByMode) {
    if (!GameFacade::isSeasonStartDay()) GTEST_SKIP() << "the new game does not start on the season's first day";
    struct Case {
        std::int32_t mode;
        std::uint8_t punter;
        ScreenId shown;
    };
    for (const Case c : {Case{1, 0, kScreenHorseOptions}, Case{1, 1, kScreenStableMenu}, Case{3, 0, kScreenStableMenu}}) {
        g_generalSettings.setGameMode(c.mode);
        g_generalSettings.setByte(GeneralSettings::kPunterMode, c.punter);
        newDayForScreens();
        EXPECT_EQ(g_screenId, c.shown) << c.mode << " " << int(c.punter);
    }
    g_generalSettings.setByte(GeneralSettings::kPunterMode, 0);
}

TEST_F(DayFlow, GoRacingTakesTheNextRaceThenClosesTheDayIntoTheAfterDayStep) {
    dayWithRaces();
    g_generalSettings.setByte(GeneralSettings::kPunterMode, 1);   // no auction screen
    setScreen(kScreenGoRacing);
    frame();
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    EXPECT_EQ(g_meetingSoundOn, 1);
    const int today = GameFacade::currentDay();
    runTodaysRaces();
    setScreen(kScreenGoRacing);
    frame();
    EXPECT_NE(GameFacade::currentDay(), today);
    EXPECT_EQ(g_screenId, kScreenAfterDay);
    // The after-day step leads into the next day.
    frame();
    frame();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    g_generalSettings.setByte(GeneralSettings::kPunterMode, 0);
}

TEST_F(DayFlow, AClosedDayOpensTheAuctionOnlyWhenTheFreshLotsHoldAny) {
    for (const bool auctionsOff : {true, false}) {
        g_generalSettings.setByte(kNoAuctions, auctionsOff ? 1 : 0);
        runTodaysRaces();
        g_auctionLots.count = 5;   // yesterday's lots
        setScreen(kScreenGoRacing);
        frame();
        const ScreenId expected = !auctionsOff && g_auctionLots.count > 0 ? kScreenAuction : kScreenAfterDay;
        EXPECT_EQ(g_screenId, expected) << auctionsOff;
        beginDayForScreens(false);
    }
    g_generalSettings.setByte(kNoAuctions, 0);
}

TEST_F(DayFlow, TheNewsLineShowsOnlyTodaysItemsAndKeepsYesterdaysWhenThereIsNothing) {
    GameFacade::clearMail(player()->id, 0);
    gNews.clearAll();
    g_newsTicker.clear();
    g_newsTicker.append("Yesterday's line");
    buildNewsTicker();
    EXPECT_EQ(g_newsTicker.text(), "Yesterday's line");

    // An item of another day empties the line but brings no heading.
    gNews.addItem("Later", "Not yet", 1, 0, 0, 0, 0, true, 5, nullptr, nullptr);
    int date = 0;
    GameFacade::getNewsHeadline(1, &date, false);
    ASSERT_NE(date, GameFacade::currentDay());
    buildNewsTicker();
    EXPECT_EQ(g_newsTicker.text(), "");

    gNews.addItem("Head", "Body", 1, 0, 0, 0, 0, false, 5, nullptr, nullptr);
    gNews.addItem("Two", "More", 1, 0, 0, 0, 0, false, 5, nullptr, nullptr);
    buildNewsTicker();
    EXPECT_EQ(g_newsTicker.text(), "*** TODAY'S NEWS ***  *** Head*** Body       *** Two*** More       ");

    // Unread mail leads the line, also on a day without news.
    gc::mailLetter letter;
    letter.kind = 1;
    letter.day = GameFacade::currentDay() + 1;
    ASSERT_TRUE(player()->letterForward(letter));
    gNews.clearAll();
    buildNewsTicker();
    EXPECT_EQ(g_newsTicker.text(), "You have 1 unread email(s).    ");
    gNews.clearAll();
}

TEST_F(DayFlow, ASkipUntilTheNextRunStopsWithoutEntriesOrWithARunOneOrTwoDaysAway) {
    gc::horse* horse = yardHorse();
    ASSERT_NE(horse, nullptr);
    // No entries at all.
    g_skipState = kSkipToNextRun;
    skipStepCheck();
    EXPECT_EQ(g_skipState, kSkipNone);
    // Days count from today as day 1 of the entries window: a run today or tomorrow stops it.
    struct Case {
        int daysAhead;
        bool goesOn;
    };
    const int today = GameFacade::currentDay();
    for (const Case c : {Case{5, true}, Case{2, true}, Case{1, false}, Case{0, false}}) {
        horse->clearEntries();
        horse->addEntry(today + c.daysAhead, 1, 1);
        g_daySkip = DaySkipState{};
        g_skipState = kSkipToNextRun;
        skipStepCheck();
        EXPECT_EQ(g_skipState, c.goesOn ? kSkipToNextRun : kSkipNone) << c.daysAhead;
        EXPECT_EQ(g_skipDaysDone, c.goesOn ? 1 : 0) << c.daysAhead;
    }
    horse->clearEntries();
}

TEST_F(DayFlow, ACountedSkipCountsItsDaysDownAndStopsAtZero) {
    g_skipState = kSkipCounted;
    g_skipDaysLeft = 2;
    skipStepCheck();
    skipStepCheck();
    EXPECT_EQ(g_skipState, kSkipCounted);
    EXPECT_EQ(g_skipDaysLeft, 0);
    EXPECT_EQ(g_skipDaysDone, 2);
    skipStepCheck();
    EXPECT_EQ(g_skipState, kSkipNone);
    // Nothing runs without a skip.
    skipStepCheck();
    EXPECT_EQ(g_skipDaysDone, 2);
}

TEST_F(DayFlow, TheDaysToTheNextRunCountOnlyForOnePlayerAndNotForTomorrow) {
    gc::horse* horse = yardHorse();
    ASSERT_NE(horse, nullptr);
    const int today = GameFacade::currentDay();
    bool tomorrow = true;
    EXPECT_FALSE(daysToNextPlayerRun(tomorrow));
    EXPECT_FALSE(tomorrow);
    EXPECT_EQ(g_skipDaysLeft, kNoRunFound);

    // Day 1 of the count is today: a run four days ahead is day 5, one today the next race.
    horse->addEntry(today + 4, 1, 1);
    EXPECT_TRUE(daysToNextPlayerRun(tomorrow));
    EXPECT_EQ(g_skipDaysLeft, 5);

    horse->clearEntries();
    horse->addEntry(today, 1, 1);
    EXPECT_FALSE(daysToNextPlayerRun(tomorrow));
    EXPECT_TRUE(tomorrow);
    EXPECT_EQ(g_skipDaysLeft, kNoRunFound);

    horse->clearEntries();
    horse->addEntry(today + 4, 1, 1);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    EXPECT_FALSE(daysToNextPlayerRun(tomorrow));
    EXPECT_EQ(g_skipDaysLeft, kNoRunFound);
    horse->clearEntries();
}

TEST_F(DayFlow, TheNewMailAlertSoundsOnceADayAndStopsASkipOnlyWhenAsked) {
    gc::mailLetter letter;
    letter.kind = 1;
    letter.day = GameFacade::currentDay();
    ASSERT_TRUE(player()->letterForward(letter));
    const int today = GameFacade::currentDay();
    struct Case {
        std::int32_t skip;
        std::uint8_t stopOnMail;
        bool alerts, stops;
    };
    for (const Case c : {Case{kSkipToNextRun, 0, false, false}, Case{kSkipCounted, 1, false, false},
                         Case{kSkipToNextRun, 1, true, true}, Case{kSkipNone, 0, true, false}}) {
        g_lastMailAlertDay.fill(0);
        g_generalSettings.setByte(kSkipStopOnMail, c.stopOnMail);
        g_skipState = c.skip;
        g_gui->resetState();
        prepareDayScreens();
        EXPECT_EQ(g_gui->messageBox() != nullptr, c.stops) << c.skip;
        EXPECT_EQ(g_lastMailAlertDay[1], c.alerts ? today : 0) << c.skip << " " << int(c.stopOnMail);
        EXPECT_EQ(g_skipState, c.stops ? kSkipNone : c.skip) << c.skip;
    }
    // Once sounded, a later reset of the same day leaves a skip that stops on mail running.
    g_generalSettings.setByte(kSkipStopOnMail, 1);
    g_skipState = kSkipToNextRun;
    prepareDayScreens();
    EXPECT_EQ(g_skipState, kSkipToNextRun);
    g_generalSettings.setByte(kSkipStopOnMail, 0);
    g_skipState = kSkipNone;
}

}  // namespace

namespace {

using testsupport::DayState;

constexpr int kPlayedDays = 30;
constexpr unsigned kSeed = 20260;

class DayFlowDays : public ScreenWindow {
protected:
    void SetUp() override {
        ScreenWindow::SetUp();
        if (IsSkipped()) return;
        // The day's close reseeds from the clock unless the seed is held.
        holdSeed(true);
        // Keys reach the screens through the program's own window event handler.
        g_gui->window()->setEventHandler(onWindowEvent);
        // The races run unseen, as the facade's own run of the same days does.
        installScreenServices(&unseen_);
    }
    void TearDown() override {
        installScreenServices(&programScreens());
        holdSeed(false);
        if (g_gui) {
            g_gui->window()->setEventHandler(nullptr);
            g_gui->resetState();
            g_gui->clearHistory();
            setScreen(kScreenMainMenu);
        }
        endGame();
        g_generalSettings.setByte(GeneralSettings::kPunterMode, 0);
    }

    screentest::UnseenRaceScreens unseen_;

    // A punter's management game from the held seed: every closed day goes straight to the next.
    void startPunterGame() {
        g_generalSettings.setGameMode(1);
        g_generalSettings.setByte(GeneralSettings::kPunterMode, 1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        seedRandom(kSeed);
        startGame("Ann Punter");
    }

    // The played days through the screens: each day opens on the go-racing step; runRace takes a
    // race from its hub (screen 20) and leaves the flow on the next go-racing step.
    template <class RunRace>
    void playDaysThroughScreens(RunRace&& runRace, int& races) {
        startPunterGame();
        ASSERT_TRUE(GameFacade::gameRunning());
        startGameDayForScreens();
        for (int d = 0; d < kPlayedDays; ++d) {
            const int today = GameFacade::currentDay();
            setScreen(kScreenGoRacing);
            for (int step = 0; step < kMaxRaces; ++step) {
                frame();
                if (g_screenId != kScreenRaceDay) break;
                runRace(races);
                if (HasFatalFailure()) return;
                ++races;
            }
            ASSERT_EQ(g_screenId, kScreenAfterDay) << d;
            ASSERT_NE(GameFacade::currentDay(), today) << d;
            frame();
            frame();
            ASSERT_EQ(g_screenId, kScreenStableMenu) << d;
        }
    }

    // The same days through the facade alone, from the same seed.
    void playDaysThroughFacade() {
        startPunterGame();
        ASSERT_TRUE(GameFacade::gameRunning());
        static RaceDayData block{};
        static AuctionLotsView lots{};
        static TrainerView view{};
        static JockeyView jockey{};
        GameFacade::beginDay(&block, true, true);
        for (int d = 0; d < kPlayedDays; ++d) {
            bool closed = false;
            for (int step = 0; step < kMaxRaces && !closed; ++step) {
                bool ended = false;
                if (GameFacade::endDay(&ended)) {
                    GameFacade::getAuctionLots(&lots);
                    GameFacade::getAuctionLots(&lots);
                    closed = true;
                } else {
                    GameFacade::prepareNextRace(&block);
                    GameFacade::finishRace(&block, 1, true);
                }
            }
            ASSERT_TRUE(closed) << d;
            GameFacade::beginDay(&block, false, true);
            GameFacade::getPlayerView(&view, &jockey, 1);
        }
    }

    static void expectSameDays(const DayState& screens, const DayState& direct) {
        EXPECT_EQ(screens.today, direct.today);
        EXPECT_EQ(screens.year, direct.year);
        EXPECT_EQ(screens.cash, direct.cash);
        EXPECT_EQ(screens.windowFirstDay, direct.windowFirstDay);
        EXPECT_EQ(screens.windowDays, direct.windowDays);
        EXPECT_EQ(screens.formCards, direct.formCards);
    }

    // Both runs of the days, the screens' first; the figures each leaves.
    template <class RunRace>
    void compareWithFacade(RunRace&& runRace) {
        int races = 0;
        playDaysThroughScreens(runRace, races);
        if (HasFatalFailure()) return;
        const DayState screens = testsupport::dayStateNow();
        EXPECT_GT(races, 0);
        EXPECT_GT(screens.formCards, 0);
        endGame();
        playDaysThroughFacade();
        if (HasFatalFailure()) return;
        expectSameDays(screens, testsupport::dayStateNow());
    }
};

TEST_F(DayFlowDays, ThirtyDaysThroughScreens9And35LeaveTheGameAsTheSameDaysThroughTheFacade) {
    compareWithFacade([](int) {
        // The race runs to its result without the view.
        GameFacade::finishRace(&todayRaceDay(), 1, true);
        setScreen(kScreenGoRacing);
    });
}

TEST_F(DayFlowDays, ThirtyDaysWithEachRaceStartedFromTheHubLeaveTheGameAsTheSameDaysThroughTheFacade) {
    // The hub's Back starts the race, by Escape and by its button in turn; the shell's least race
    // view runs it and moves on to the go-racing step.
    compareWithFacade([](int race) {
        frame();   // the hub's setup
        frame();   // a quiet frame lets the held input go
        ASSERT_EQ(g_screenId, kScreenRaceDay);
        const int cards = static_cast<int>(gFormBook.cardCount());
        if (race % 2 == 0) {
            key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, true);
            key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, false);
        } else {
            ASSERT_TRUE(clickButton(kButtonBack));
        }
        ASSERT_EQ(g_screenId, kScreenRaceView) << race;
        frame();
        ASSERT_EQ(g_screenId, kScreenGoRacing) << race;
        EXPECT_EQ(static_cast<int>(gFormBook.cardCount()), cards + 1) << race;
    });
}

}  // namespace
