// The facade's answers to the screens and the shell beside the views: the game mode command, the
// horse export file with its refusals, and the queries that replaced the screens' model reads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "facade/game_facade.h"
#include "model/core/fatal.h"
#include "model/game/game_state.h"
#include "model/world/horse_database.h"
#include "tests/facade/new_game_fixture.h"

namespace {

namespace fs = std::filesystem;

// Drives the facade's commands and queries against one started game that the suite shares. The
// commands answer null when done and a refusal text otherwise. An export has two results that must
// stay in step, a file below exports/horses and an entry in the global gHorseDatabase, so both are
// emptied before each test and entry counts start from 0. The message tests go through a hook that
// is set and then taken away again.
class DoorOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({1, 1000, "Dora Door", false}); }
    static void TearDownTestSuite() {
        gHorseDatabase.clearAll();
        endGame();
    }
    void SetUp() override {
        gHorseDatabase.clearAll();
        // Works for a folder, for a plain file of that name and for nothing there at all, so it
        // also clears what a test put in the folder's place.
        fs::remove_all(dir->path() / "exports");
    }

    // Answers the lowest horse id above the given one, or 0 when none is found below 5000. Passing
    // in the last answer therefore gives a different horse.
    static int someHorse(int after = 0) {
        for (int id = after + 1; id < 5000; ++id)
            if (GameFacade::horseExists(id)) return id;
        return 0;
    }
    static fs::path exportsDir() { return dir->path() / "exports" / "horses"; }
};

TEST_F(DoorOpsTest, GameModeIsSetOnlyWithinTheModes) {
    const int before = GameFacade::gameMode();
    // A refused mode must leave the current one standing, so the mode is read back after each
    // refusal.
    for (int mode : {-1, 8, 99}) {
        EXPECT_NE(GameFacade::setGameMode(mode, 1), nullptr) << mode;
        EXPECT_EQ(GameFacade::gameMode(), before) << mode;
    }
    EXPECT_EQ(GameFacade::setGameMode(5, 1), nullptr);
    EXPECT_EQ(GameFacade::gameMode(), 5);
    // The second argument of setGameMode ends up in modeFlag.
    EXPECT_EQ(gGame.modeFlag, 1);
    EXPECT_TRUE(GameFacade::isJockeyCareerMode(GameFacade::gameMode()));
    // The game is shared with the tests that follow, so the old mode goes back.
    EXPECT_EQ(GameFacade::setGameMode(before, 0), nullptr);
    EXPECT_FALSE(GameFacade::isJockeyCareerMode(7));
    EXPECT_TRUE(GameFacade::isOwnerMode(3));
    EXPECT_TRUE(GameFacade::isOwnerMode(4));
    EXPECT_FALSE(GameFacade::isOwnerMode(7));
}

TEST_F(DoorOpsTest, HorsesExistByIdOnly) {
    const int horse = someHorse();
    ASSERT_NE(horse, 0);
    EXPECT_TRUE(GameFacade::horseExists(horse));
    for (int id : {0, -1, 99999999}) EXPECT_FALSE(GameFacade::horseExists(id)) << id;
}

TEST_F(DoorOpsTest, AnExportWritesTheFileAndFilesTheHorse) {
    GameFacade::HorseExportRequest request;
    request.horseId = someHorse();
    request.kind = 3;
    // Six options with the first and fifth set. In the database entry they sit one place later, so
    // options 0 and 4 are looked for at 1 and 5.
    request.options = {1, 0, 0, 0, 1, 0};
    std::string path;
    ASSERT_EQ(GameFacade::exportHorseFile(request, &path), nullptr);
    const std::string name = GameFacade::exportFileName(GameFacade::horseName(static_cast<std::uint32_t>(request.horseId)));
    // The file is named after the horse, with the name passed through exportFileName, and not
    // after its id.
    EXPECT_EQ(fs::path(path), exportsDir() / (name + ".hrs"));
    EXPECT_TRUE(fs::exists(path));
    ASSERT_EQ(gHorseDatabase.entryCount(), 1);
    const gc::horseDatabaseEntry& entry = gHorseDatabase.entries.back();
    EXPECT_EQ(entry.exportChoice, 3);
    EXPECT_EQ(entry.options[1], 1);   // the option bytes follow the database's flag byte
    EXPECT_EQ(entry.options[5], 1);
    EXPECT_EQ(entry.options[0], 1);
    EXPECT_STREQ(entry.trainerName.data(), GameFacade::trainerName(GameFacade::playerTrainerId(1)));
}

TEST_F(DoorOpsTest, ARefusedExportChangesNothing) {
    const int horse = someHorse();
    struct Case {
        int horseId, kind;
    } cases[] = {{0, 1}, {-4, 1}, {99999999, 1}, {horse, 0}, {horse, 9}};
    for (const Case& c : cases) {
        GameFacade::HorseExportRequest request;
        request.horseId = c.horseId;
        request.kind = c.kind;
        // Filled beforehand so that an empty path afterwards proves the refusal cleared it.
        std::string path = "left over";
        EXPECT_NE(GameFacade::exportHorseFile(request, &path), nullptr) << c.horseId << " " << c.kind;
        EXPECT_TRUE(path.empty());
    }
    EXPECT_EQ(gHorseDatabase.entryCount(), 0);
    // A refusal may or may not have made the folder; only a file in it would be wrong.
    EXPECT_TRUE(!fs::exists(exportsDir()) || fs::is_empty(exportsDir()));
}

TEST_F(DoorOpsTest, AnExportThatCannotBeWrittenLeavesTheDatabaseAsItWas) {
    GameFacade::HorseExportRequest request;
    request.horseId = someHorse();
    // The path is optional: null is passed when the caller does not want it.
    ASSERT_EQ(GameFacade::exportHorseFile(request, nullptr), nullptr);
    ASSERT_EQ(gHorseDatabase.entryCount(), 1);
    // The exports folder is a file now: nothing can be written below it.
    fs::remove_all(dir->path() / "exports");
    // The unnamed stream closes at the end of the statement, so the file is in place before the
    // next export tries to make a folder there.
    std::ofstream(dir->path() / "exports") << "in the way";
    // Another horse is used so that a count still at 1 cannot come from the first horse's entry
    // being filed again.
    request.horseId = someHorse(request.horseId);
    const char* refusal = GameFacade::exportHorseFile(request, nullptr);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(refusal[0], '#');
    EXPECT_EQ(gHorseDatabase.entryCount(), 1);
    fs::remove(dir->path() / "exports");
}

// The strings copy what the hook is handed, so the checks do not rely on the message's buffers
// lasting beyond the call.
struct ShownMessage {
    std::string text, title;
    bool systemModal = false;
    int count = 0;
};
// The hook is a plain function without a context argument, so what it saw has to be kept in a
// global, reset at the start of the test.
ShownMessage g_shown;
void recordMessage(const char* text, const char* title, bool systemModal) {
    g_shown.text = text;
    g_shown.title = title;
    g_shown.systemModal = systemModal;
    ++g_shown.count;
}

TEST_F(DoorOpsTest, TheModelsMessagesGoThroughTheShellsHookElseToStandardError) {
    g_shown = {};
    GameFacade::setMessageShower(recordMessage);
    writeCrashReport("LIB::FATAL ERROR: a test stop\n", nullptr, 0);
    EXPECT_EQ(g_shown.count, 1);
    EXPECT_EQ(g_shown.text, "LIB::FATAL ERROR: a test stop\n");
    EXPECT_EQ(g_shown.title, "ERROR!");
    EXPECT_TRUE(g_shown.systemModal);
    LIB::reportMessage("Fatal memory error! Max 8 prep races! (Cup)", "ERROR!", false);
    EXPECT_EQ(g_shown.count, 2);
    EXPECT_FALSE(g_shown.systemModal);

    // With no hook the text goes to standard error as title, colon, text and a line end. The count
    // staying at 2 shows that the old hook is no longer called.
    GameFacade::setMessageShower(nullptr);
    testing::internal::CaptureStderr();
    LIB::reportMessage("no box here", "ERROR!", false);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR!: no box here\n");
    EXPECT_EQ(g_shown.count, 2);
}

}  // namespace
