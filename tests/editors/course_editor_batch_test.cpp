// The batch job end to end: coursebatch writes the job into the editor's block, starts the game's
// batch run on a copy of a shipped course and waits; the editor loads the map, exports the course
// and quits without baking light maps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "platform/win32/spawn.h"
#include "tests/editors/course_editor_fixture.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using editortest::ScopedEnv;

TEST(CourseBatch, AJobLoadsExportsAndQuitsWithoutLightMaps) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path bin(CORVANEL_BIN_DIR);
    const fs::path game = bin / "game", tool = bin.parent_path() / "tools" / "coursebatch" / "coursebatch";
    const fs::path shipped = bin / "3D" / "courses" / "GB_Brighton";
    if (!fs::exists(game) || !fs::exists(tool) || !fs::exists(shipped / "Brighton.map"))
        CORVANEL_SKIP_WITHOUT_DATA() << "the game, coursebatch and the shipped courses";

    testsupport::TempDir dir;
    const fs::path course = dir.path() / "GB_Brighton";
    fs::copy(shipped, course, fs::copy_options::recursive);
    fs::remove(course / "db" / "_data.dat");
    // The editor's tracks folder and engine log go to a documents folder of the test's own.
    fs::create_directories(dir.path() / "home");
    ScopedEnv home("HOME", (dir.path() / "home").string());
    ScopedEnv documents("XDG_DOCUMENTS_DIR", (dir.path() / "documents").string());
    ScopedEnv config("XDG_CONFIG_HOME", (dir.path() / "config").string());
    ScopedEnv lights("CORVANEL_BUILD_LIGHTS", "0");
    // A block of this test's own: an editor another test makes meanwhile must not take the job.
    ScopedEnv block("CORVANEL_BATCH_BLOCK", "corvanel batch run " + std::to_string(getpid()));

    const std::optional<int> code =
        platform::runAndWait({tool.string(), "--game", game.string(), (course / "Brighton.map").string()}, "");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 0);
    EXPECT_TRUE(fs::is_regular_file(course / "db" / "_data.dat"));
    EXPECT_TRUE(fs::is_regular_file(course / "Brighton.map"));

    std::ifstream in(dir.path() / "documents" / "Trevassa6" / "log.txt");
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(log.find("Batch job: " + (course / "Brighton.map").string()), std::string::npos);
    EXPECT_EQ(log.find("STATE = 0"), std::string::npos) << "no light build with the switch off";

    // A second run finds no job: the block went with the tool that made it.
    EXPECT_EQ(platform::runAndWait({game.string(), "--course-editor-batch"}, bin.string()), 2);
}

}  // namespace
