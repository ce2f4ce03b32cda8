// The whole program from a clean per-user folder: it makes its folders, shows the title screen,
// quits when its window is closed, writes bd.i and genset.idx, and reads them back next time,
// also when they are missing or damaged. A picture of the title screen is left in the build
// folder for a person to look at.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/user_folder_lock.h"
#include "support/temp_dir.h"
#include "tests/support/required_data.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kCloseAfterFrames = 90;
constexpr auto kRunLimit = std::chrono::seconds(240);   // only a guard against a hung game: a loaded machine is slow

struct GameResult {
    int status = -1;
    double seconds = 0;
    std::string errors;
};

// The virtual X server runner; each run of the game gets a display of its own, so that no
// other window can take the front from it (an inactive game window waits in its flip).
std::string xvfbRun() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const fs::path candidate = fs::path(dirs.substr(start, end - start)) / "xvfb-run";
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
        start = end + 1;
    }
    return {};
}

// Starts the game with HOME in the folder and the test-only settings, waits for it to end.
GameResult runGame(const fs::path& home, const std::string& screenshot) {
    GameResult run;
    const std::string program = CORVANEL_BIN_DIR "/game";
    const std::string runner = xvfbRun();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("HOME=", 0) == 0 || entry.rfind("XDG_", 0) == 0 || entry.rfind("CORVANEL_TEST_", 0) == 0 ||
            entry.rfind("DISPLAY=", 0) == 0)
            continue;
        env.push_back(entry);
    }
    env.push_back("HOME=" + home.string());
    env.push_back("SDL_AUDIODRIVER=dummy");
    env.push_back("CORVANEL_NO_DIALOGS=1");
    env.push_back("CORVANEL_TEST_CLOSE_AFTER_FRAMES=" + std::to_string(kCloseAfterFrames));
    env.push_back("CORVANEL_TEST_TIMING=1");
    if (!screenshot.empty()) env.push_back("CORVANEL_TEST_SCREENSHOT=" + screenshot);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path errors = home / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    std::string a0 = runner, a1 = "-a", a2 = "-s", a3 = "-screen 0 1280x1024x24";
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), const_cast<char*>(program.c_str()), nullptr};
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, runner.c_str(), &actions, &attributes, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (spawned != 0) return run;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - start > kRunLimit) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            run.errors = "killed after the time limit";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.errors = testsupport::readFile(errors);
    return run;
}

std::uint32_t u32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return v;
}

class GameRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (xvfbRun().empty()) GTEST_SKIP() << "needs xvfb-run";
        if (!fs::exists(CORVANEL_BIN_DIR "/game")) CORVANEL_SKIP_WITHOUT_DATA() << "the game is not built";
    }
    fs::path user() const { return home.path() / "Documents" / "corvanel"; }
    fs::path bd() const { return user() / "saves" / "bd.i"; }
    fs::path genset() const { return user() / "saves" / "genset.idx"; }
    testsupport::TempDir home;
};

TEST_F(GameRun, FirstStartShowsTheTitleAndWritesTheSettings) {
    const std::string screenshot = CORVANEL_BIN_DIR "/../title_screen.png";
    fs::remove(screenshot);
    const GameResult run = runGame(home.path(), screenshot);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_TRUE(fs::is_directory(user() / "saves"));
    EXPECT_TRUE(fs::is_directory(user() / "c"));
    const std::string settings = testsupport::readFile(bd());
    ASSERT_EQ(settings.size(), 130u);
    EXPECT_EQ(settings[24], 0);
    EXPECT_EQ(settings[11], 2);        // anti-aliasing default
    EXPECT_EQ(u32At(settings, 53), 0u);   // the first start keeps the run counter at 0
    const std::string block = testsupport::readFile(genset());
    ASSERT_EQ(block.size(), 7160u);
    EXPECT_EQ(u32At(block, 0), 7u);
    EXPECT_EQ(u32At(block, 4), 82u);
    // The title was drawn (the program reports when; how fast is for a benchmark, not a test).
    const std::size_t at = run.errors.find("first title frame ");
    ASSERT_NE(at, std::string::npos) << run.errors;
    const double firstTitle = std::atof(run.errors.c_str() + at + 18);
    EXPECT_GT(firstTitle, 0.0);
    // The picture of the title screen, for a person to look at.
    const std::string picture = testsupport::readFile(screenshot);
    ASSERT_GT(picture.size(), 8u);
    EXPECT_EQ(picture.substr(1, 3), "PNG");
    std::cout << "title screen picture: " << fs::weakly_canonical(screenshot).string() << "\n" << run.errors;

    // The next starts read the files back: the run counter goes 1, then 2.
    for (std::uint32_t expected : {1u, 2u}) {
        const GameResult again = runGame(home.path(), "");
        ASSERT_EQ(again.status, 0) << again.errors;
        EXPECT_EQ(u32At(testsupport::readFile(bd()), 53), expected);
    }
}

TEST_F(GameRun, DamagedOrMissingSettingsGiveTheDefaults) {
    ASSERT_EQ(runGame(home.path(), "").status, 0);
    // A bd.i that fails its check and a genset.idx of a region that does not exist.
    std::string settings = testsupport::readFile(bd());
    ASSERT_EQ(settings.size(), 130u);
    settings[11] = 9;
    settings[17] = 7;
    testsupport::writeFile(bd(), settings);
    std::string block(7160, '\0');
    block[8] = 9;
    block[48] = 1;
    testsupport::writeFile(genset(), block);
    GameResult run = runGame(home.path(), "");
    ASSERT_EQ(run.status, 0) << run.errors;
    settings = testsupport::readFile(bd());
    ASSERT_EQ(settings.size(), 130u);
    EXPECT_EQ(settings[11], 2);
    EXPECT_EQ(settings[17], 1);
    EXPECT_EQ(u32At(settings, 53), 0u);   // the bad file was dropped: counted as a first start
    EXPECT_EQ(testsupport::readFile(genset()).size(), 7160u);

    // Garbage and empty files.
    testsupport::writeFile(bd(), "not a settings file");
    testsupport::writeFile(genset(), "");
    run = runGame(home.path(), "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(testsupport::readFile(bd()).size(), 130u);

    fs::remove(bd());
    fs::remove(genset());
    run = runGame(home.path(), "");
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(testsupport::readFile(bd()).size(), 130u);
    EXPECT_EQ(testsupport::readFile(genset()).size(), 7160u);
}

// A second game on a user folder that a running game holds says so and stops at once, before it
// writes anything there.
TEST_F(GameRun, ASecondGameOnTheSameUserFolderStops) {
    fs::create_directories(user() / "saves");
    UserFolderLock running;
    ASSERT_EQ(running.acquire(user().string() + "/"), UserFolderLock::Result::kLocked);
    const GameResult second = runGame(home.path(), "");
    EXPECT_EQ(second.status, 1) << second.errors;
    EXPECT_NE(second.errors.find(UserFolderLock::kBusyText), std::string::npos) << second.errors;
    EXPECT_FALSE(fs::exists(bd()));
    EXPECT_FALSE(fs::exists(genset()));
    // Once the first has gone, the game starts as usual.
    running.release();
    const GameResult next = runGame(home.path(), "");
    EXPECT_EQ(next.status, 0) << next.errors;
    EXPECT_TRUE(fs::exists(bd()));
}

}  // namespace
