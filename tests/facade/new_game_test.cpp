// Starting and ending games: newGame's settings and racing code, replacing and deleting a game.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "facade/game_settings.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts whole games through newGame and checks what it leaves in gGame, gWorld, gameSettings and
// the loose globals, then how deleteGame and a fatal stop take a game down. NewGameArgs carries
// the arguments that tests change, and startGame passes them on in newGame's order. The game lives
// in globals that outlast a test, so the fixture's TearDown has to put them back before the next
// one starts.
struct NewGameArgs {
    int language = 1;
    int homeRegion = 1;
    bool flatToo = true;
    bool jumps = false;
    int formBookFlag = 0;
    int saveSlot = 1;
    std::string userFolder;
    std::string programFolder = CORVANEL_BIN_DIR;
    int bookmakerSetting = 3;
    int smallFields = 0;
    int colourCount = 12;
};

// The numbers written out here stay the same for every caller. StoresTheSettingsOfTheNewGame needs
// other values for several of them and therefore calls newGame itself.
bool startGame(const NewGameArgs& a) {
    return newGame(a.language, a.homeRegion, a.flatToo, a.jumps, 1, 0, 0, 0, 0, a.formBookFlag,
                   a.saveSlot, a.userFolder.c_str(), a.programFolder.c_str(), a.bookmakerSetting,
                   a.smallFields, 0, a.colourCount, nullptr);
}

class NewGameTest : public ::testing::Test {
protected:
    // A new game builds its world from the data folder beside the program.
    void SetUp() override {
        args.userFolder = dir.prefix();
        std::filesystem::create_directories(dir.path() / "saves");
        // The working directory belongs to the whole process, so it is kept here for TearDown to
        // restore.
        oldPath = std::filesystem::current_path();
        std::filesystem::current_path(CORVANEL_BIN_DIR);
    }
    void TearDown() override {
        std::filesystem::current_path(oldPath);
        // deleteGame does nothing when no game runs, so the records and the bookmaker are released
        // separately below. That covers a test that filled them by hand or stopped early.
        deleteGame();
        gWorld.releaseRecords();
        gGame.bookmaker.reset();
        gGame.gameMode = 0;
        gGame.homeRegion = 0;
        gGame.today = 0;
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
    }

    // gtest builds a new fixture object for each test, so every test gets its own folder and
    // default arguments.
    testsupport::TempDir dir;
    NewGameArgs args;
    std::filesystem::path oldPath;
};

// The first day of a region's season as its schedule file gives it.
int seasonStartInFile(const std::string& folder, const char* file) {
    // For folder USA and file _sched_j.db this opens db/USA/_sched_j.db under the program folder.
    std::ifstream in(std::string(CORVANEL_BIN_DIR) + "/db/" + folder + "/" + file);
    std::string line;
    // rfind with position 0 matches only at the start of the line, and substr(6) skips the six
    // characters of "start=", so "start=90" gives 90. A file that does not open yields no lines
    // and ends in the -1 below.
    while (std::getline(in, line))
        if (line.rfind("start=", 0) == 0) return std::stoi(line.substr(6));
    return -1;
}

TEST_F(NewGameTest, RacingCodeFollowsJumpsThenFlatToo) {
    struct Case {
        bool flatToo, jumps;
        int code;
    };
    const Case cases[] = {
        {true, false, gc::kFlatOnly},    // flatToo only matters when jumps is set
        {false, false, gc::kFlatOnly},
        {false, true, gc::kJumpsOnly},
        {true, true, gc::kFlatAndJumps},
    };
    // Each pass starts a game over the one from the pass before, so the code must be set afresh
    // every time.
    for (const Case& c : cases) {
        args.flatToo = c.flatToo;
        args.jumps = c.jumps;
        ASSERT_TRUE(startGame(args));
        EXPECT_EQ(gGame.racingCode, c.code) << "flatToo " << c.flatToo << " jumps " << c.jumps;
    }
}

TEST_F(NewGameTest, StoresTheSettingsOfTheNewGame) {
    // These values differ from the defaults in NewGameArgs, so a setting that newGame failed to
    // store would show.
    args.homeRegion = 2;
    args.saveSlot = 9;
    args.formBookFlag = 1;
    args.programFolder = "/opt/corvanel";
    args.smallFields = 0x101;   // only the low byte is kept
    args.colourCount = 20;
    // Set beforehand, so that the false values read back below can only come from newGame.
    gRaceReplaying = true;
    gReplaySwitch = true;
    gRaceFileFlag = true;
    bool game = newGame(2, args.homeRegion, true, true, 1, 1, 1, 1, 2,
                               args.formBookFlag, args.saveSlot, args.userFolder.c_str(),
                               args.programFolder.c_str(), 3, args.smallFields, 1,
                               args.colourCount, nullptr);
    ASSERT_TRUE(game);
    EXPECT_EQ(GameFacade::gameRunning(), game);
    EXPECT_EQ(gGame.homeRegion, 2);
    // 0x101 is 257, and its low byte is 1.
    EXPECT_EQ(gGame.smallFields, 1);
    EXPECT_EQ(gGame.colourCount, 20);
    EXPECT_EQ(gSaveSlot, 9);
    EXPECT_FALSE(gRaceReplaying);
    EXPECT_TRUE(gReplaySetting);
    EXPECT_FALSE(gReplaySwitch);
    EXPECT_FALSE(gRaceFileFlag);
    EXPECT_EQ(gProgramFolder, "/opt/corvanel");
    EXPECT_EQ(gGame.worldBuilt, 1);
    EXPECT_EQ(GameFacade::userFolder(), dir.prefix());
    EXPECT_EQ(LIB::userFolder(), dir.prefix());   // the crash report goes there
    EXPECT_EQ(gameSettings.textKind, 2);
    EXPECT_EQ(gameSettings.simpleTraining, 1);
    EXPECT_EQ(gameSettings.decimalOdds, 1);
    EXPECT_EQ(gameSettings.metricDistances, 1);
    EXPECT_EQ(gameSettings.weightUnits, 2);
    EXPECT_EQ(gameSettings.difficulty, 3);
    EXPECT_EQ(gameSettings.fourPlacesForm, 1);
}

TEST_F(NewGameTest, LanguageOutsideOneToThreeIsTakenAsOne) {
    // Each pair is the language passed in and the textKind expected: 4 and -1 both end as 1.
    const int cases[][2] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 1}, {-1, 1}};
    for (const auto& c : cases) {
        args.language = c[0];
        ASSERT_TRUE(startGame(args));
        EXPECT_EQ(gameSettings.textKind, c[1]) << "language " << c[0];
    }
}

TEST_F(NewGameTest, TodayIsTheFirstDayOfTheHomeSeasonAndWeightsTakeTheirDefaults) {
    // Region 3's jumps-only season, from its schedule file.
    args.homeRegion = 3;
    // Jumps without flatToo makes a jumps-only game, which is why the expected day comes from the
    // _sched_j file.
    args.jumps = true;
    args.flatToo = false;
    ASSERT_TRUE(startGame(args));
    EXPECT_EQ(gGame.today, seasonStartInFile("USA", "_sched_j.db"));
    // Both codes have a minimum weight even though this game races over jumps only.
    EXPECT_EQ(gWorld.minimumWeight(gc::kFlatCode), 112);
    EXPECT_EQ(gWorld.minimumWeight(gc::kJumpsCode), 138);
}

TEST_F(NewGameTest, ANewGameDeletesTheRunningOne) {
    // Each game gets its own user folder, so the folder read back tells which of the two is
    // running.
    args.userFolder = dir.prefix() + "first/";
    ASSERT_TRUE(startGame(args));
    // Marks on objects of the first game.
    const int regions = gWorld.regionCount();
    gGame.bookmaker->name = "First game's bookmaker";
    gGame.tipsters[0]->name = "First game's tipster";
    // This raises the region count by one, so the final comparison with the earlier count holds
    // only if the world was built anew.
    gWorld.addRegion("Britain", "GB", "British");

    args.userFolder = dir.prefix() + "second/";
    bool second = startGame(args);
    ASSERT_TRUE(second);
    EXPECT_EQ(GameFacade::gameRunning(), second);
    EXPECT_EQ(GameFacade::userFolder(), dir.prefix() + "second/");
    ASSERT_NE(gGame.bookmaker, nullptr);
    EXPECT_NE(gGame.bookmaker->name, "First game's bookmaker");
    ASSERT_NE(gGame.tipsters[0], nullptr);
    EXPECT_NE(gGame.tipsters[0]->name, "First game's tipster");
    EXPECT_EQ(gWorld.regionCount(), regions);
}

TEST_F(NewGameTest, DeleteGameReleasesTheGameAndDoesNothingWithoutOne) {
    // A bookmaker and a region made by hand, with no game running, show whether deleteGame touches
    // anything. The count of 1 below needs a world that starts empty, so it relies on the records
    // being released after each test.
    gGame.bookmaker = std::make_unique<gc::bookmaker>();
    gWorld.addRegion("Britain", "GB", "British");
    ASSERT_FALSE(GameFacade::gameRunning());
    deleteGame();   // no game: nothing changes
    EXPECT_NE(gGame.bookmaker, nullptr);
    EXPECT_EQ(gWorld.regionCount(), 1);

    ASSERT_TRUE(startGame(args));
    gGame.bookmaker = std::make_unique<gc::bookmaker>();
    deleteGame();
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(gGame.bookmaker, nullptr);
    EXPECT_EQ(gGame.currentDay, nullptr);
    deleteGame();   // and a second time there is nothing left to do
    EXPECT_FALSE(GameFacade::gameRunning());
}

TEST_F(NewGameTest, AFatalStopDeletesTheRunningGame) {
    // In the fast style the child process is forked at the EXPECT_EXIT and inherits the game
    // started here.
    GTEST_FLAG_SET(death_test_style, "fast");
    setenv("CORVANEL_NO_DIALOGS", "1", 1);
    ASSERT_TRUE(startGame(args));
    // The block runs in the child, so only the child's game is deleted; the parent's is still
    // there for TearDown. The stop has to end through a normal exit with code 1, since an abort
    // would skip the atexit handler and its line on stderr.
    EXPECT_EXIT(
        {
            // Runs after the stop's cleanup, as the process ends.
            std::atexit([] { std::fputs(GameFacade::gameRunning() ? "game alive\n" : "game deleted\n", stderr); });
            LIB::fatalError("Fatal: stop");
        },
        ::testing::ExitedWithCode(1), "game deleted");
    // The child wrote the report into the user folder given to newGame, and the parent reads it
    // from the same disk.
    EXPECT_EQ(testsupport::readFile(dir.file("crashRep.txt")), "LIB::FATAL ERROR: Fatal: stop\n");
}

}  // namespace
