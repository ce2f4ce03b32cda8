// The whole program over a copy of its data folder with files taken away: a missing picture,
// text file or sound is named once on standard error and the program goes on; without its fonts
// the program says which file it lacks and stops with a failure instead of showing blank labels.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kTitlePicture = "gfx/misc/title.png";
constexpr int kTimedOut = 124;   // what timeout answers for a program it had to end

struct ProgramRun {
    int status = -1;
    std::string errors;
};

// The program folder laid out again under the test's folder: the program itself, the folders
// that stay whole as links, and the folders of pictures, fonts, texts and sounds copied so that
// files can be taken away.
class MissingData : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path bin = CORVANEL_BIN_DIR;
        if (!fs::exists(bin / "game") || !fs::exists(bin / kTitlePicture)) GTEST_SKIP() << "the game is not built";
        if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
        fs::create_directories(program());
        fs::create_directories(home());
        std::error_code linked;
        fs::create_hard_link(bin / "game", program() / "game", linked);
        if (linked) fs::copy_file(bin / "game", program() / "game");
        for (const fs::directory_entry& entry : fs::directory_iterator(bin)) {
            const std::string name = entry.path().filename().string();
            if (name == "game") continue;
            if (name == "gfx" || name == "fonts" || name == "db" || name == "audio") fs::copy(entry.path(), program() / name, fs::copy_options::recursive);
            else fs::create_symlink(entry.path(), program() / name);
        }
    }

    fs::path program() const { return dir_.path() / "program"; }
    fs::path home() const { return dir_.path() / "home"; }

    // The program for a few frames under a display of its own, with a clean per-user folder.
    ProgramRun run() const {
        const fs::path errors = dir_.path() / "stderr.txt";
        const std::string command = "cd '" + program().string() + "' && env -u DISPLAY -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" +
                                    home().string() +
                                    "' SDL_AUDIODRIVER=dummy CORVANEL_NO_DIALOGS=1 CORVANEL_TEST_CLOSE_AFTER_FRAMES=60 "
                                    "timeout -k 5 60 xvfb-run -a -s '-screen 0 1280x1024x24' ./game 2> '" +
                                    errors.string() + "' < /dev/null > /dev/null";
        ProgramRun result;
        const int status = std::system(command.c_str());
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.errors = testsupport::readFile(errors);
        return result;
    }

    static std::size_t count(const std::string& text, const std::string& part) {
        std::size_t n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
        return n;
    }

    testsupport::TempDir dir_;
};

TEST_F(MissingData, AMissingPictureIsNamedOnceAndTheProgramGoesOn) {
    fs::remove(program() / kTitlePicture);
    const ProgramRun result = run();
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(count(result.errors, "missing data file"), 1u) << result.errors;
    EXPECT_EQ(count(result.errors, "misc/title.png"), 1u) << result.errors;
}

TEST_F(MissingData, MissingTextFilesAndASoundAreNamedOnceAndTheProgramGoesOn) {
    const char* files[] = {"db/tips.gui", "db/gui_trans.db", "audio/5.wav"};
    for (const char* file : files) ASSERT_TRUE(fs::remove(program() / file)) << file;
    const ProgramRun result = run();
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(count(result.errors, "missing data file"), std::size(files)) << result.errors;
    for (const char* file : files) EXPECT_EQ(count(result.errors, std::string(file) + "', WARNING"), 1u) << file << "\n" << result.errors;
}

TEST_F(MissingData, TheWholeDataFolderNamesNoFile) {
    const ProgramRun result = run();
    EXPECT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(count(result.errors, "missing data file"), 0u) << result.errors;
}

TEST_F(MissingData, WithoutItsFontsTheProgramSaysSoAndStops) {
    fs::remove_all(program() / "fonts");
    fs::create_directories(program() / "fonts");
    const ProgramRun result = run();
    EXPECT_NE(result.status, 0) << result.errors;
    EXPECT_NE(result.status, kTimedOut) << result.errors;
    EXPECT_LT(result.status, 128) << "a stop, not a crash: " << result.errors;
    EXPECT_NE(result.errors.find("Can't open font file:"), std::string::npos) << result.errors;
    EXPECT_NE(result.errors.find("brawler.ttf"), std::string::npos) << result.errors;
}

}  // namespace
