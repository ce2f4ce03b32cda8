// The shell's game flow in a real window: a new game made from the main menu with its catch-up
// days, a counted day skip with its progress display, the menu bar's Skip, and Save/Quit writing
// the slot; the days the shell ran leave the game where the same days run through the facade
// leave it. Pictures of the catch-up and of the skip's progress are left in the build folder.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/menu_bar.h"
#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "facade/save_slots.h"
#include "facade/views/people_views.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "support/temp_dir.h"
#include "tests/app/shell_window.h"
#include "tests/support/day_state.h"
#include "tests/app/stand_in_menu.h"
#include "tests/app/stand_in_screens.h"

namespace {

namespace fs = std::filesystem;
using namespace shelltest;

constexpr std::int32_t kDays = 10;
constexpr std::int32_t kButtonLoadGame = 46;
constexpr std::int32_t kButtonNewGame = 1;

using testsupport::DayState;
DayState stateNow() { return testsupport::dayStateNow(); }

class GameFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        windowOpen = openWindow();
        testsupport::registerStandInMenu();
    }
    static void TearDownTestSuite() {
        deleteGame();
        closeWindow();
    }
    void SetUp() override {
        if (!windowOpen) GTEST_SKIP() << "needs a display (Xvfb) and the built data folder";
        oldPath = fs::current_path();
        fs::current_path(CORVANEL_BIN_DIR);
        fs::create_directories(dir.path() / "saves");
        setDataFolder(dir.prefix());
        g_generalSettings.clear();
        g_generalSettings.setGameMode(kBettingLifeGameMode);
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
        g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
        g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 2);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        std::memcpy(g_generalSettings.data() + flowsettings::kPlayerNames, "Ann Player", 10);
        shown = 0;
        installScreenServices(&screens);
        g_gui->clearHistory();
        setScreen(kScreenMainMenu);
        settle();
    }
    void TearDown() override {
        if (!windowOpen) return;
        installScreenServices(&testsupport::standInScreens());
        deleteGame();
        g_daySkip = DaySkipState{};
        g_catchUp = CatchUpState{};
        LIB::setFatalCleanup(nullptr);
        fs::current_path(oldPath);
    }

    // Main menu, Load Game, New Game: the shell creates the game and plays its catch-up days.
    static void newGameFromTheMenu() {
        ASSERT_TRUE(clickButton(kButtonLoadGame));
        settle();
        ASSERT_EQ(g_screenId, kScreenLoadGame);
        ASSERT_TRUE(clickButton(kButtonNewGame));
        settle();
    }

    // The menu bar's tab with that value: Save/Quit is last, Skip before it (or before Skip next).
    static std::int32_t tabIndex(std::int32_t value) {
        const std::int32_t count = g_gui->tabStrip().count();
        const bool skipNext = daysToNextPlayerRun() >= 2 && daysToNextPlayerRun() != kNoNextRaceDay;
        if (value == menubar::kTabSaveQuit) return count;
        if (value == menubar::kTabSkip) return count - (skipNext ? 2 : 1);
        return 0;
    }

    // The stand-in screens, counting each day shown and taking the picture asked for.
    struct CountingScreens : testsupport::StandInScreens {
        void dayShown() override {
            ++shown;
            if (!picture.empty() && shown == pictureAt) {
                const fs::path file = fs::path(CORVANEL_BIN_DIR) / ".." / picture;
                g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
            }
        }
    };

    static inline bool windowOpen = false;
    static inline CountingScreens screens;
    static inline int shown = 0;
    static inline int pictureAt = 0;
    static inline std::string picture;
    testsupport::TempDir dir;
    fs::path oldPath;
};

TEST_F(GameFlow, DaysRunByTheShellLeaveTheGameAsTheFacadeDoes) {
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, kDays);
    picture = "game_flow_catch_up.png";
    pictureAt = 5;
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    // The catch-up showed its busy display between its days, then the new day opened the stable menu.
    EXPECT_EQ(shown, kDays - 1);
    EXPECT_EQ(g_catchUp.catchingUp, 0);
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_EQ(g_gui->tabStrip().count() > 0, true);
    const int start = gWorld.seasonStart();
    EXPECT_EQ(gGame.today, start + kDays);

    // A counted skip of ten days, as the stable screens start it, with its progress bar.
    shown = 0;
    picture = "game_flow_day_skip.png";
    pictureAt = 6;
    startDaySkip(kDaySkipCounted, kDays);
    skipDays();
    EXPECT_EQ(shown, kDays);
    EXPECT_EQ(g_daySkip.done, kDays);
    EXPECT_FALSE(daySkipRunning());
    EXPECT_NEAR(daySkipPercent(), kDays * kCountedSkipPercentPerDay, 0.01);
    EXPECT_EQ(gGame.today, start + 2 * kDays);

    // The menu bar's Skip plays out the rest of the day; the next day opens the stable menu again.
    setScreen(kScreenStableMenu);
    settle();
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip)));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_EQ(gGame.today, start + 2 * kDays + 1);
    const DayState shell = stateNow();
    EXPECT_GT(shell.formCards, 0);
    EXPECT_EQ(shell.cash, kStartingCash);

    // The same days straight through the facade.
    deleteGame();
    setGameMode(gc::kBettingLifeMode, 1);
    const std::string user = dir.prefix();
    bool facade = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 2, user.c_str(),
                                 KMiscTools::getExecutableFolder(), 3, 0, 0, 12, nullptr);
    ASSERT_TRUE(facade);
    PlayersRecord players;
    players.count = 1;
    players.moneyBase = 100;
    std::snprintf(players.players[0].name, sizeof players.players[0].name, "Ann Player");
    players.players[0].valueA = 30;
    ASSERT_TRUE(GameFacade::addPlayers(players, false));
    GameFacade::assignStartingOwners();
    GameFacade::setPlayersMoney(kStartingCash, 0);
    static RaceDayData block{};
    auto restOfDay = [&] {
        for (int step = 0; step < 400; ++step) {
            if (GameFacade::prepareNextRace(&block)) GameFacade::finishRace(&block, 1, true);
            bool ended = false;
            if (GameFacade::endDay(&ended)) return;
        }
        FAIL() << "the day did not close";
    };
    for (int d = 0; d < kDays; ++d) {
        GameFacade::beginDay(&block, false, true);
        GameFacade::setPlayersMoney(kStartingCash, 0);
        restOfDay();
    }
    GameFacade::beginDay(&block, true, true);
    GameFacade::forEachPlayerTrainer();
    for (int d = 0; d < kDays; ++d) {
        restOfDay();
        GameFacade::beginDay(&block, false, true);
    }
    restOfDay();
    GameFacade::beginDay(&block, true, true);
    GameFacade::forEachPlayerTrainer();
    const DayState direct = stateNow();
    EXPECT_EQ(shell.today, direct.today);
    EXPECT_EQ(shell.year, direct.year);
    EXPECT_EQ(shell.cash, direct.cash);
    EXPECT_EQ(shell.windowFirstDay, direct.windowFirstDay);
    EXPECT_GT(direct.formCards, 0);
}

TEST_F(GameFlow, ACatchUpOfOneSeasonPlaysOneSeasonLengthOfDays) {
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, kCatchUpOneSeason);
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    const int length = GameFacade::seasonLength();
    ASSERT_GT(length, kDays);
    EXPECT_EQ(shown, length - 1);
    EXPECT_EQ(g_catchUp.total, length);
    EXPECT_EQ(g_catchUp.done, length + 1);
    const DayState after = stateNow();
    EXPECT_EQ(after.cash, kStartingCash);
}

TEST_F(GameFlow, TheRealCalendarCatchesUpOneDayAFrameToToday) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    g_generalSettings.setByte(flowsettings::kDayByDayMode, 1);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // A game dated today needs nothing.
    gGame.yearNumber = local.tm_year + 1900 - gc::kFirstCalendarYear;
    gGame.today = local.tm_yday + 1;
    int day = 0, month = 0, year = 0;
    GameFacade::todayCalendarDate(day, month, year);
    if (day != local.tm_mday || month != local.tm_mon + 1 || local.tm_yday < 3)
        GTEST_SKIP() << "the game's calendar and today's date do not line up for this check";
    EXPECT_TRUE(realCalendarDateCheck());
    startRealCalendarCatchUp();
    EXPECT_EQ(g_catchUp.catchingUp, 0);
    EXPECT_EQ(g_catchUp.realCalendar, 0);

    // Three days back: three frames of the main menu each play one day, then the new day opens.
    gGame.today -= 3;
    const int from = gGame.today;
    EXPECT_FALSE(realCalendarDateCheck());
    startRealCalendarCatchUp();
    ASSERT_EQ(g_catchUp.catchingUp, 1);
    EXPECT_EQ(g_catchUp.realCalendar, 1);
    g_gui->clearHistory();
    setScreen(kScreenMainMenu);
    frame();   // the setup pass
    int frames = 0;
    while (g_catchUp.catchingUp && frames < 10) {
        frame(frames == 0 ? "game_flow_real_calendar.png" : "");
        ++frames;
        if (g_catchUp.catchingUp) {
            static TrainerView view{};
            ASSERT_TRUE(GameFacade::getPlayerView(&view, nullptr, 1));
            EXPECT_EQ(view.cash, kRealCalendarCash);
        }
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(gGame.today, from + 3);
    EXPECT_EQ(g_screenId, kScreenNewDay);
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_TRUE(realCalendarDateCheck());
}

TEST_F(GameFlow, GoRacesFromTheStableMenuAndWatchesOnRaceDay) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(g_screenId, kScreenStableMenu);
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip) - 1));   // Go
    settle();
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    EXPECT_EQ(g_gui->history().count(), 0);
    // On race day the race-day screen's Go button watches the race.
    struct LiveRaces : CountingScreens {
        bool startLiveRace() override {
            ++started;
            return true;
        }
        int started = 0;
    } live;
    std::optional<testsupport::ScopedScreens> watching(std::in_place, live);
    g_frameInput = FrameInput{};
    g_frameInput.button = 534;
    handleScreen();
    EXPECT_EQ(live.started, 1);
    EXPECT_EQ(g_screenId, kScreenRaceDay);
    watching.reset();
    // Skip on race day runs the race to its result and goes on racing.
    const int day = gGame.today;
    g_frameInput = FrameInput{};
    g_frameInput.button = menubar::kTabSkip;
    handleScreen();
    EXPECT_EQ(g_screenId, kScreenGoRacing);
    settle();
    EXPECT_TRUE(g_screenId == kScreenRaceDay || g_screenId == kScreenStableMenu || g_screenId == kScreenAfterDay)
        << g_screenId;
    EXPECT_GE(gGame.today, day);
}

TEST_F(GameFlow, TheToolsGameHasSixPlayersBothCodesAndNoCatchUp) {
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, kDays);
    createToolsGame();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(shown, 0);   // no catch-up days
    EXPECT_TRUE(GameFacade::hasFlatRacing());
    EXPECT_TRUE(GameFacade::hasJumpsRacing());
    EXPECT_EQ(GameFacade::homeRegion(), 1);
    EXPECT_EQ(gGame.playerCount, 6);
    EXPECT_EQ(g_generalSettings.getInt(GeneralSettings::kPlayerCount), 1);
    EXPECT_EQ(gGame.today, gWorld.seasonStart());
    EXPECT_NE(gGame.currentDay, nullptr);   // the day is begun
}

TEST_F(GameFlow, SkipNextShowsForARaceTwoDaysAheadAndSkipsToIt) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    gc::trainer* t = GameFacade::playerTrainer(1);
    ASSERT_NE(t, nullptr);
    // The betting player starts without horses: the yard takes a horse of the world.
    for (gc::horseSlot* slot : gWorld.horseSlots) {
        if (!t->yard.empty()) break;
        if (slot && slot->holdsHorse()) t->addHorse(slot, 0, false, nullptr);
    }
    if (t->yard.empty() || t->yard[0].horse == nullptr) GTEST_SKIP() << "the player's yard is empty";
    gc::horse* first = t->yard[0].horse;
    for (auto& entry : t->yard)
        if (entry.horse) entry.horse->clearEntries();
    const int today = gGame.today;
    setScreen(kScreenStableMenu);
    settle();
    const std::int32_t without = g_gui->tabStrip().count();
    EXPECT_EQ(daysToNextPlayerRun(), kNoNextRaceDay);

    // A race tomorrow hides it, also when a later one follows.
    first->addEntry(today + 1, 1, 1);
    first->addEntry(today + 4, 1, 1);
    EXPECT_EQ(daysToNextPlayerRun(), kNoNextRaceDay);
    first->clearEntries();
    // Today's race is passed over; three days ahead shows it.
    first->addEntry(today, 1, 1);
    first->addEntry(today + 3, 1, 1);
    EXPECT_EQ(daysToNextPlayerRun(), 3);
    setScreen(kScreenStableMenu);
    settle();
    ASSERT_EQ(g_gui->tabStrip().count(), without + 1);
    shown = 0;
    ASSERT_TRUE(clickTab(without));   // Skip next stands before Save/Quit
    settle();
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(gGame.today, today + 3);
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    first->clearEntries();
}

TEST_F(GameFlow, SaveQuitFromTheMenuBarWritesTheSlotAndClosesTheGame) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_EQ(g_screenId, kScreenStableMenu);
    const int today = gGame.today;
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    // Save/Quit in the betting and life mode saves, then closing the game ends on the main menu.
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_EQ(g_gui->history().count(), 0);
    // The main menu shows that the game was saved.
    ASSERT_NE(g_gui->messageBox(), nullptr);
    EXPECT_EQ(g_gui->messageBox()->text, "Game saved.");
    const std::string saves = dir.prefix() + "saves/";
    EXPECT_TRUE(fs::exists(saves + "2.sav"));
    EXPECT_TRUE(fs::exists(saves + "ext2.sav"));
    EXPECT_TRUE(fs::exists(saves + "o2.idx"));
    EXPECT_EQ(slotDay(2), today);
    SaveSlotLabel label;
    ASSERT_TRUE(readSlotLabel(2, label));
    EXPECT_EQ(label.homeRegion, 1);
    const std::string text = label.text;
    EXPECT_NE(text.find("Ann Player"), std::string::npos) << text;
    EXPECT_NE(text.find("Difficulty: Harder] "), std::string::npos) << text;
    EXPECT_EQ(text.substr(text.size() - 8), "  [FLAT]") << text;

    // The slot loads back into a new game.
    setGameMode(gc::kBettingLifeMode, 1);
    const std::string user = dir.prefix();
    bool facade = newGame(1, 1, true, false, 1, 0, 0, 0, 0, 0, 2, user.c_str(),
                                 KMiscTools::getExecutableFolder(), 3, 0, 0, 12, nullptr);
    ASSERT_TRUE(facade);
    std::uint8_t difficulty = 0;
    int mode = 0;
    ASSERT_TRUE(GameFacade::loadGame((saves + "2.sav").c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0))
        << GameFacade::lastLoadError();
    EXPECT_EQ(gGame.today, today);
    EXPECT_EQ(gGame.playerCount, 1);
}

TEST_F(GameFlow, ASaveOnlyRequestSavesAndKeepsTheGameOpen) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    g_saveOnlyRequest = 1;
    frame();
    EXPECT_EQ(g_saveOnlyRequest, 0);
    EXPECT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_TRUE(fs::exists(dir.prefix() + "saves/2.sav"));
    EXPECT_TRUE(fs::exists(dir.prefix() + "saves/ln2.idx"));
}

TEST_F(GameFlow, TheNewDayAndGoRacingStepsAreTheScreens) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    struct DaySteps : CountingScreens {
        void newDay() override {
            ++newDays;
            setScreen(kScreenStableMenu);
        }
        void goRacing() override {
            ++goRacings;
            setScreen(kScreenStableMenu);
        }
        int newDays = 0, goRacings = 0;
    } steps;
    const testsupport::ScopedScreens lent(steps);
    const int today = gGame.today;
    setScreen(kScreenNewDay);
    frame();
    setScreen(kScreenGoRacing);
    frame();
    EXPECT_EQ(steps.newDays, 1);
    EXPECT_EQ(steps.goRacings, 1);
    // The shell itself began and closed nothing.
    EXPECT_EQ(gGame.today, today);
    EXPECT_EQ(g_screenId, kScreenStableMenu);
}

TEST_F(GameFlow, TheSlotsSettingsCopyIsTheWholeBlockWithTheLegendsValueReplacedOnEachSave) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 12);
    const fs::path copy = fs::path(dir.prefix()) / "saves" / "o12.idx";
    // A longer file of an earlier program is cut to the block.
    {
        std::FILE* f = std::fopen(copy.string().c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string junk(9000, 'x');
        std::fwrite(junk.data(), 1, junk.size(), f);
        std::fclose(f);
    }
    auto readCopy = [&] {
        std::string bytes;
        if (std::FILE* f = std::fopen(copy.string().c_str(), "rb")) {
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) bytes.append(buffer, n);
            std::fclose(f);
        }
        return bytes;
    };
    auto intAt = [](const std::string& bytes, std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
        return static_cast<std::int32_t>(v);
    };
    for (const std::int32_t marker : {1234, 5678}) {
        g_generalSettings.setByte(GeneralSettings::kWriteFlag, 0x5A);
        g_generalSettings.setInt(flowsettings::kLegendsValue, -1);
        g_generalSettings.setInt(7132 + 4, marker);   // player 1's return screen
        ScreenId result = 0;
        ASSERT_TRUE(saveCurrentGame(result, true, true));
        const std::string bytes = readCopy();
        ASSERT_EQ(bytes.size(), kGeneralSettingsSize) << marker;
        EXPECT_EQ(bytes[GeneralSettings::kWriteFlag], 0) << marker;
        EXPECT_EQ(intAt(bytes, flowsettings::kLegendsValue), GameFacade::legendsDatabaseValue()) << marker;
        EXPECT_EQ(intAt(bytes, 7136), marker);
        EXPECT_EQ(std::memcmp(bytes.data(), g_generalSettings.data(), kGeneralSettingsSize), 0) << marker;
    }
}

TEST_F(GameFlow, AFailedSaveWritesNoLabelAndKeepsTheGameRunning) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    // The saves folder is a file now: nothing can be written into it.
    fs::remove_all(dir.path() / "saves");
    testsupport::writeFile(dir.path() / "saves", "x");
    ScreenId result = 7;
    EXPECT_FALSE(saveCurrentGame(result, true, true));
    EXPECT_EQ(result, 7);
    EXPECT_FALSE(fs::exists(dir.prefix() + "saves/ln2.idx"));
    // Save/Quit then keeps the game and the program running.
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    EXPECT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_FALSE(g_gui->noMessageOpen());
    fs::remove(dir.path() / "saves");
    fs::create_directories(dir.path() / "saves");
}

TEST_F(GameFlow, ASideFileThatCannotBeWrittenIsReportedAsAFailedSave) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    // A folder in the place of the all-time greats' file: the slot pair is written, that is not.
    const fs::path greats = dir.path() / "saves" / "atg1.db";
    fs::remove_all(greats);
    fs::create_directories(greats / "taken");
    ScreenId result = 7;
    EXPECT_FALSE(saveCurrentGame(result, true, true));
    EXPECT_EQ(result, 7);
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    EXPECT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_FALSE(g_gui->noMessageOpen()) << "the player is told";
    fs::remove_all(greats);
}

// A new game over a running one: each game goes racing, runs a race without the race view and
// leaves race day with the next race made ready, the way the main menu was reached before (the
// menu pushed over race day); the next game's Skip on the stable menu then plays its own day.
// Nothing of an earlier world, nor its screens, may be reached from a later one.
TEST_F(GameFlow, SecondAndThirdGamesRaceAndSkipOverTheEarlierOnes) {
    for (int game = 1; game <= 3; ++game) {
        SCOPED_TRACE(game);
        newGameFromTheMenu();
        ASSERT_TRUE(GameFacade::gameRunning());
        ASSERT_EQ(g_screenId, kScreenStableMenu);
        EXPECT_EQ(g_gui->history().count(), 0);
        const int today = gGame.today;
        ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip)));
        settle();
        EXPECT_EQ(g_screenId, kScreenStableMenu);
        EXPECT_EQ(gGame.today, today + 1);
        ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip) - 1));   // Go
        settle();
        ASSERT_EQ(g_screenId, kScreenRaceDay);
        g_frameInput = FrameInput{};
        g_frameInput.button = menubar::kTabSkip;
        handleScreen();
        settle();
        // The game stays open behind the main menu.
        pushScreen(kScreenMainMenu);
        settle();
    }
}

// Race day has no menu bar in this mode: its Back leads to the hub, whose bar has Save/Quit.
TEST_F(GameFlow, TheRaceViewWithoutAViewRunsTheRaceAndGoesOnRacing) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip) - 1));   // Go
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    std::int32_t meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    ASSERT_GT(meeting, 0);
    const int cards = gFormBook.cardCount();
    // The hub's Back makes the race view current; when it leaves the frame the shell runs the race.
    setScreen(kScreenRaceView);
    EXPECT_FALSE(screenFrame());
    EXPECT_EQ(gFormBook.cardCount(), cards + 1);
    EXPECT_EQ(g_screenId, kScreenGoRacing);
    settle();
    EXPECT_NE(g_screenId, kScreenRaceView);
    if (g_screenId == kScreenRaceDay) {
        std::int32_t nextMeeting = 0, nextRace = 0;
        GameFacade::currentRaceIndices(nextMeeting, nextRace);
        EXPECT_TRUE(nextMeeting != meeting || nextRace != race);
    }
    // A race view that takes the frames: the shell then leaves the race alone.
    struct RaceView : CountingScreens {
        bool raceViewFrame(bool entered) override {
            entries += entered ? 1 : 0;
            return true;
        }
        int entries = 0;
    } view;
    const testsupport::ScopedScreens viewing(view);
    const int before = gFormBook.cardCount();
    setScreen(kScreenRaceView);
    EXPECT_FALSE(screenFrame());
    EXPECT_FALSE(screenFrame());
    EXPECT_EQ(view.entries, 1);
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_EQ(gFormBook.cardCount(), before);
}

TEST_F(GameFlow, BackFromRaceDayLeadsToTheHubAndSkipsStackNoPages) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSkip) - 1));   // Go
    settle();
    ASSERT_EQ(g_screenId, kScreenRaceDay);
    // Races skipped one after another leave no race-day pages behind.
    for (int race = 0; race < 3 && g_screenId == kScreenRaceDay; ++race) {
        g_frameInput = FrameInput{};
        g_frameInput.button = menubar::kTabSkip;
        handleScreen();
        settle();
        EXPECT_EQ(g_gui->history().count(), 0) << "after race " << race;
    }
    if (g_screenId != kScreenRaceDay) GTEST_SKIP() << "the day had too few races";
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_TRUE(GameFacade::gameRunning());
    EXPECT_TRUE(menuBarShown());
    ASSERT_GT(g_gui->tabStrip().count(), 0);
    // Save/Quit is there and saves the game.
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_TRUE(fs::exists(dir.prefix() + "saves/2.sav"));
}

// A stand-in for the save-slot screen: its one button loads slot 2 and answers race day, as the
// slot screen does in this mode.
constexpr std::int32_t kButtonLoadSlot = 102;
void loadSlotSetup() { g_gui->addTextButton(kButtonLoadSlot, 100, 300, 200, "Load"); }
ScreenId loadSlotHandle() {
    if (g_frameInput.button != kButtonLoadSlot) return kResultStay;
    createEngine(false, true, nullptr, 0);
    std::uint8_t difficulty = 0;
    int mode = 0;
    const std::string user = dataFolder();
    if (!GameFacade::gameRunning() || !GameFacade::loadGame(saveSlotPath(2, ".sav").c_str(), 0, 0, 0, user.c_str(), &difficulty, &mode, 0))
        return kResultStay;
    GameFacade::refreshDayView(&dayView());
    return kScreenRaceDay;
}

TEST_F(GameFlow, ALoadedGameOpensOnTheHubWithItsMenuBar) {
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    ASSERT_TRUE(fs::exists(dir.prefix() + "saves/2.sav"));
    ASSERT_EQ(g_screenId, kScreenMainMenu);
    const RegisteredScreen least = *findScreen(kScreenLoadGame);
    registerScreen(kScreenLoadGame, {{loadSlotSetup, loadSlotHandle}, screennext::afterLoadGame, screenbackdrop::paper, keepsItsView});
    ASSERT_TRUE(clickButton(kButtonLoadGame));
    settle();
    const bool clicked = clickButton(kButtonLoadSlot);
    settle();
    registerScreen(kScreenLoadGame, least);
    ASSERT_TRUE(clicked);
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenStableMenu);
    EXPECT_TRUE(menuBarShown());
    EXPECT_GT(g_gui->tabStrip().count(), 0);
}

// Main menu, Options, start: the new game goes into a free slot and leaves the saved one alone;
// with every slot in use the page asks, and only its replace button starts over a saved game.
TEST_F(GameFlow, ANewGameFromTheOptionsNeverReplacesASavedGameUnasked) {
    constexpr std::int32_t kButtonOptions = 3, kButtonStart = 1, kButtonReplace = 2;
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
    newGameFromTheMenu();
    ASSERT_TRUE(GameFacade::gameRunning());
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    const std::string saves = dir.prefix() + "saves/";
    ASSERT_TRUE(fs::exists(saves + "1.sav"));
    const std::string firstGame = testsupport::readFile(saves + "1.sav");

    ASSERT_TRUE(clickButton(kButtonOptions));
    settle();
    ASSERT_EQ(g_screenId, kScreenGameOptions);
    ASSERT_TRUE(clickButton(kButtonStart));
    settle();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(currentSaveSlot(), 2);
    ASSERT_TRUE(clickTab(tabIndex(menubar::kTabSaveQuit)));
    EXPECT_TRUE(fs::exists(saves + "2.sav"));
    EXPECT_EQ(testsupport::readFile(saves + "1.sav"), firstGame);

    // Every slot in use: no plain start, only the question.
    SaveSlotLabel label;
    std::snprintf(label.text, sizeof label.text, "a saved game");
    for (int slot = kFirstSaveSlot; slot <= kLastSaveSlot; ++slot)
        if (!fs::exists(saveSlotPath(slot, ".sav"))) {
            ASSERT_TRUE(writeSlotLabel(slot, label));
        }
    ASSERT_TRUE(clickButton(kButtonOptions));
    settle();
    EXPECT_EQ(g_gui->findButton(kButtonStart), nullptr);
    EXPECT_EQ(testsupport::readFile(saves + "1.sav"), firstGame);
    ASSERT_TRUE(clickButton(kButtonReplace));
    settle();
    ASSERT_TRUE(GameFacade::gameRunning());
    EXPECT_EQ(currentSaveSlot(), 1);
    EXPECT_FALSE(fs::exists(saves + "1.sav"));   // replaced, as the player agreed
}

TEST(SlotLabel, EndsWithTheOptionsAndTheRacingCodesInOrder) {
    g_generalSettings.clear();
    g_generalSettings.setGameMode(kBettingLifeGameMode);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 2);
    std::memcpy(g_generalSettings.data() + flowsettings::kPlayerNames, "Bo", 2);
    const int keptCode = gGame.racingCode, keptRegion = gGame.homeRegion, keptPlayers = gGame.playerCount;
    gGame.playerCount = 0;
    struct Case {
        int region, code, difficulty, dayByDay;
        const char* ending;
    } cases[] = {
        {1, gc::kFlatAndJumps, 3, 0, "Difficulty: Harder]   [FLAT/JUMPS]"},
        {4, gc::kJumpsOnly, 1, 0, "Difficulty: Easier]   [JUMPS]"},
        {1, gc::kFlatOnly, 2, 1, " [DBD] Difficulty: Normal]   [FLAT]"},
        {2, gc::kFlatAndJumps, 0, 0, "(2 players)  "},
    };
    for (const Case& c : cases) {
        gGame.homeRegion = c.region;
        gGame.racingCode = c.code;
        g_generalSettings.setByte(GeneralSettings::kDifficulty, static_cast<std::uint8_t>(c.difficulty));
        g_generalSettings.setByte(flowsettings::kDayByDayMode, static_cast<std::uint8_t>(c.dayByDay));
        SaveSlotLabel label;
        buildSlotLabel(label, 27, 12, 2026);
        const std::string text = label.text;
        EXPECT_EQ(label.homeRegion, c.region);
        EXPECT_EQ(text.rfind("27/12/2026", 0), 0u) << text;
        EXPECT_NE(text.find("Bo"), std::string::npos) << text;
        ASSERT_GE(text.size(), std::strlen(c.ending)) << text;
        EXPECT_EQ(text.substr(text.size() - std::strlen(c.ending)), c.ending) << text;
    }
    gGame.racingCode = keptCode;
    gGame.homeRegion = keptRegion;
    gGame.playerCount = keptPlayers;
}

}  // namespace
