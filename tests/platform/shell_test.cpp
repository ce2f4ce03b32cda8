// ShellExecuteA hands its target to xdg-open as one argument and never to a shell; a stand-in
// xdg-open on PATH records what it was given.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/win32/shell.h"
#include "tests/platform/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr INT kShowNormal = 1;

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.file("bin"));
        fs::create_directories(dir.file("work"));
        record = dir.file("record.txt");
        // Writes its working folder, its argument count and each argument on a line, then moves
        // the record into place so that the test never reads half of it.
        testsupport::writeScript(dir.file("bin/xdg-open"),
                                 "{ pwd; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                                     record.string() + ".part'\nmv '" + record.string() + ".part' '" +
                                     record.string() + "'\n");
        env.set("PATH", dir.path().string() + "/bin:/usr/bin:/bin");  // the stand-in comes first
    }

    // The record's lines, or empty when the stand-in did not run within thirty seconds (a busy
    // machine may be slow to start a shell).
    std::string waitForRecord() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fs::exists(record) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return testsupport::readFile(record);
    }

    static bool succeeded(HINSTANCE result) { return reinterpret_cast<std::intptr_t>(result) > 32; }
    static std::intptr_t code(HINSTANCE result) { return reinterpret_cast<std::intptr_t>(result); }

    testsupport::TempDir dir;
    testsupport::ScopedEnv env;
    fs::path record;
};

}  // namespace

TEST_F(ShellFixture, AddressReachesXdgOpenAsOneUntouchedArgument) {
    const std::string work = dir.file("work").string();
    const std::string address = "https://example.org/forum?a=1&b=$(touch pwned);`touch pwned2`|x y";
    HINSTANCE result = ShellExecuteA(nullptr, "open", address.c_str(), "--ignored", work.c_str(), kShowNormal);
    EXPECT_TRUE(succeeded(result));
    EXPECT_EQ(waitForRecord(), fs::canonical(work).string() + "\n1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(dir.file("work/pwned")));
    EXPECT_FALSE(fs::exists(dir.file("work/pwned2")));
}

TEST_F(ShellFixture, FilesAreOpenedByTheirWholeNativePath) {
    fs::create_directories(dir.file("Docs"));
    testsupport::writeFile(dir.file("Docs/Read Me.txt"), "x");
    testsupport::writeFile(dir.file("work/-rf"), "x");
    testsupport::ScopedCurrentFolder restore;
    fs::current_path(dir.file("work"));

    EXPECT_TRUE(succeeded(ShellExecuteA(nullptr, nullptr, (dir.path().string() + "\\DOCS\\read me.txt").c_str(),
                                        nullptr, nullptr, kShowNormal)));
    std::string recorded = waitForRecord();
    EXPECT_NE(recorded.find("\n1\n" + dir.file("Docs/Read Me.txt").string() + "\n"), std::string::npos) << recorded;

    // A name that looks like an option goes as a whole path.
    fs::remove(record);
    EXPECT_TRUE(succeeded(ShellExecuteA(nullptr, "open", "-rf", nullptr, nullptr, kShowNormal)));
    recorded = waitForRecord();
    EXPECT_NE(recorded.find("\n1\n" + fs::current_path().string() + "/-rf\n"), std::string::npos) << recorded;
}

TEST_F(ShellFixture, FailuresAreReportedAsSmallCodesAndStartNothing) {
    const std::string existing = dir.file("work").string();
    struct Case {
        const char* verb;
        std::string target;
        std::string directory;
        std::intptr_t expected;
    };
    const Case cases[] = {
        {"open", dir.file("missing.txt").string(), "", SE_ERR_FNF},
        {"open", "", "", SE_ERR_FNF},
        {"open", "https://example.org/", dir.file("no folder").string(), SE_ERR_PNF},
        {"print", "https://example.org/", "", SE_ERR_NOASSOC},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(ShellExecuteA(nullptr, c.verb, c.target.c_str(), nullptr,
                                     c.directory.empty() ? nullptr : c.directory.c_str(), kShowNormal)),
                  c.expected)
            << c.target;
    }
    // Without xdg-open on the machine nothing can open it.
    env.set("PATH", existing);
    EXPECT_EQ(code(ShellExecuteA(nullptr, "open", "https://example.org/", nullptr, nullptr, kShowNormal)),
              SE_ERR_NOASSOC);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(fs::exists(record));
}
