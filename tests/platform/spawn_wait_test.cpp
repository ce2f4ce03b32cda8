// Starting another program and waiting for its exit code, without a shell.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/win32/spawn.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(RunAndWait, GivesTheExitCodeAndRunsInTheWorkingFolder) {
    testsupport::TempDir dir;
    std::ofstream(dir.file("marker")) << "x";
    struct Case {
        std::vector<std::string> args;
        std::string folder;
        std::optional<int> code;
    };
    const Case cases[] = {
        {{"true"}, "", 0},
        {{"false"}, "", 1},
        {{"test", "-f", "marker"}, dir.path().string(), 0},
        {{"test", "-f", "marker"}, "/", 1},
        // An argument is one argument, never words for a shell.
        {{"test", "-f", "marker; true"}, dir.path().string(), 1},
        {{"no-such-program-anywhere"}, "", std::nullopt},
        {{"true"}, (dir.path() / "missing").string(), std::nullopt},
        {{}, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        EXPECT_EQ(platform::runAndWait(c.args, c.folder), c.code);
    }
}

}  // namespace
