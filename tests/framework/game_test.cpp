// KGame: the fixed-step timer, built-in texts, the state path, the strings table, and a whole run
// of a game that opens a window, runs paced frames, draws and quits.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/core/KGame.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "tests/support/temp_dir.h"
#include "window_test_support.h"

namespace {

TEST(GameTimer, FrameTimesBecomeTenMillisecondSteps) {
    struct Case {
        double debt, frame;
        std::int32_t steps;
        double debtAfter;
    };
    const Case cases[] = {
        {0, 35, 3, -5}, {-5, 7, 1, -2},  {0, 1000, 20, 0},  // the backlog is capped at 200 ms first
        {0, 9, 0, -9},  {-9, 0.5, 0, -9.5}, {-9.5, 0.5, 1, 0}, {5, 3, 0, 2},
    };
    for (const Case& c : cases) {
        double debt = c.debt;
        EXPECT_EQ(KGame::stepsFor(c.frame, debt), c.steps) << c.debt << " " << c.frame;
        EXPECT_NEAR(debt, c.debtAfter, 1e-9) << c.debt << " " << c.frame;
    }
}

class NamedGame : public KGame {
public:
    const char* developer = "";
    const char* folder = "";
    bool windowAsked = false;
    const char* gameName() override { return "Corvanel test"; }
    const char* stateFolderName() override { return folder; }
    const char* developerName() override { return developer; }
    const char* versionText() override { return "1.0"; }
    KWindow* createWindow() override {
        windowAsked = true;
        return nullptr;
    }
    void runMainLoop() override { ADD_FAILURE() << "no window, no main loop"; }
    void deleteWindow(KWindow* window) override { delete window; }
};

TEST(Game, BuiltinTextsAreFoundByExactId) {
    NamedGame game;
    EXPECT_EQ(g_kGame, &game);
    EXPECT_EQ(getKGame(), &game);
    EXPECT_STREQ(game.builtinString("BUILTIN_REPORT_QUIT"), "Quit");
    EXPECT_STREQ(game.builtinString("BUILTIN_ERR_FILE"), "Error opening file: %s");
    EXPECT_STREQ(game.builtinString("BUILTIN_REPORT_EMAIL_SUBJECT"), "%s crash report");
    std::size_t before = KMiscTools::getEarlyLog().size();
    EXPECT_EQ(game.builtinString("builtin_report_quit"), nullptr);
    std::string logged(KMiscTools::getEarlyLog().substr(before));
    if (before + 100 < kEarlyLogSize) {
        EXPECT_NE(logged.find("Game: unknown built-in string ID 'builtin_report_quit'\n"), std::string::npos);
    }
    EXPECT_EQ(game.getString("anything"), nullptr);   // no strings table
}

TEST(Game, InstanceIsClearedWithTheGame) {
    { NamedGame game; }
    EXPECT_EQ(g_kGame, nullptr);
}

TEST(Game, StatePathWithEmptyNamesEndsInTwoBackslashes) {
    testsupport::TempDir home;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    NamedGame game;
    game.run();
    EXPECT_TRUE(game.windowAsked);
    std::string expected = home.path().string() + "\\\\";
    for (char& c : expected)
        if (c == '/') c = '\\';
    EXPECT_EQ(game.getStatePath(), expected);
    unsetenv("XDG_DATA_HOME");
}

TEST(Game, StatePathFoldersAreMade) {
    testsupport::TempDir home;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    NamedGame game;
    game.developer = "Maker";
    game.folder = "Racing";
    std::size_t before = KMiscTools::getEarlyLog().size();
    game.run();
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "Maker" / "Racing"));
    std::string tail = std::string(game.getStatePath()).substr(std::string(game.getStatePath()).size() - 13);
    EXPECT_EQ(tail, "\\Maker\\Racing");
    if (before + 400 < kEarlyLogSize) {
        std::string logged(KMiscTools::getEarlyLog().substr(before));
        EXPECT_NE(logged.find(std::string("Game: state path is ") + game.getStatePath()), std::string::npos);
    }
    unsetenv("XDG_DATA_HOME");
}

// Reading a strings table also sets the TrueType character set of the process, so these run in
// processes of their own.
int readQuotedAndPlainTexts() {
    testsupport::TempDir dir;
    std::string table = "\xEF\xBB\xBF"
                        "GREETING  \"Hello, \"\"friend\"\"\"\r\n"
                        "\r\n"
                        "PLAIN\tthe rest of the line\r\n"
                        "SPLIT \"two\r\nlines\"\n"
                        "EMPTY\n";
    testsupport::writeFile(dir.file("strings.txt"), table);
    NamedGame game;
    if (!game.loadStringsTable(dir.file("strings.txt").c_str())) return 2;
    int failures = 0;
    failures += game.getStringsEncoding() != kStringsUtf8;
    failures += game.getStringCount() != 4;
    failures += std::string(game.getString("GREETING")) != "Hello, \"friend\"";
    failures += std::string(game.getString("PLAIN")) != "the rest of the line";
    failures += std::string(game.getString("SPLIT")) != "two\nlines";
    failures += std::string(game.getString("EMPTY")) != "";
    failures += game.getString("greeting") != nullptr;
    return failures;
}

int readBigEndianUtf16() {
    testsupport::TempDir dir;
    std::u16string text = u"ID \"\u00e9t\u00e9\"\r\n";
    std::string bytes = "\xFE\xFF";
    for (char16_t c : text) {
        bytes += static_cast<char>(c >> 8);
        bytes += static_cast<char>(c & 0xFF);
    }
    testsupport::writeFile(dir.file("wide.txt"), bytes);
    NamedGame game;
    if (!game.loadStringsTable(dir.file("wide.txt").c_str())) return 2;
    if (game.getStringsEncoding() != kStringsUtf16) return 3;
    const auto* value = reinterpret_cast<const unsigned char*>(game.getString("ID"));
    if (!value) return 4;
    const unsigned char expected[] = {0xE9, 0, 't', 0, 0xE9, 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        if (value[i] != expected[i]) return 10 + i;
    return 0;
}

TEST(Game, StringsTableReadsQuotedAndPlainTexts) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(readQuotedAndPlainTexts()), testing::ExitedWithCode(0), "");
}

TEST(Game, StringsTableInBigEndianUtf16IsReadAsLittleEndian) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(readBigEndianUtf16()), testing::ExitedWithCode(0), "");
}

TEST(Game, AMissingStringsTableIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    setenv("CORVANEL_NO_DIALOGS", "1", 1);
    NamedGame game;
    EXPECT_EXIT(game.loadStringsTable("/nonexistent/strings.txt"), testing::ExitedWithCode(0),
                "Error opening file: /nonexistent/strings.txt");
}

// A game as the shell builds one: a window on OpenGL, fixed logic steps, paced frames.
class LoopGame : public KGame {
public:
    std::int64_t steps = 0;
    int frames = 0;
    double elapsedMs = 0;
    double frameTimeRead = 0;   // the frame times the steps were taken for, summed
    int cutFrames = 0;          // frames whose time the debt's limit may have cut
    unsigned char quadPixel[4] = {};
    unsigned char clearPixel[4] = {};
    bool drew = false;

    const char* gameName() override { return "Corvanel loop test"; }
    const char* stateFolderName() override { return ""; }
    const char* developerName() override { return ""; }
    const char* versionText() override { return "1.0"; }
    KWindow* createWindow() override {
        KWindow* window = createKWindow(kRendererOpenGL, true);
        if (!window->createGameWindow(320, 240, -1, true, gameName())) {
            delete window;
            return nullptr;
        }
        window->setMaxFrameRate(60);
        return window;
    }
    // A second of frames, and at least the frames 20 a second would draw in it: a busy machine's
    // few long frames still make a run to count.
    void runMainLoop() override {
        resetFrameTimer();
        auto start = std::chrono::steady_clock::now();
        while (!getWindow()->isQuit()) {
            updateFrameTimer();
            steps += getStepCount();
            // A frame longer than the debt may grow to is cut to it: the rest of it is dropped.
            const double read = getWindow()->getFrameTime();
            frameTimeRead += std::min(read, kMaxTimeDebt);
            if (read > kMaxTimeDebt - kLogicStepMilliseconds) ++cutFrames;
            frames++;
            elapsedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (elapsedMs >= 1000 && frames >= 20) getWindow()->setQuit(true);
            flipFrame();
        }
    }
    void deleteWindow(KWindow* window) override { delete window; }
    void drawFrame() override {
        glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1.0f, 0.5f, 0.0f);
        glBegin(GL_QUADS);   // the world view is y-up with the game's size
        glVertex2f(40, 40);
        glVertex2f(120, 40);
        glVertex2f(120, 100);
        glVertex2f(40, 100);
        glEnd();
        glFinish();
        glReadPixels(80, 70, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, quadPixel);
        glReadPixels(200, 200, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, clearPixel);
        drew = true;
    }
};

TEST(GameLoop, AGameRunsPacedFramesWithFixedStepsForASecond) {
    SKIP_WITHOUT_DISPLAY();
    testsupport::TempDir home;
    setenv("XDG_DATA_HOME", home.path().c_str(), 1);
    LoopGame game;
    game.run();
    unsetenv("XDG_DATA_HOME");
    ASSERT_TRUE(game.drew);
    EXPECT_EQ(game.getWindow(), nullptr);   // deleted at the end of the run

    // Paced at 60 frames a second at most, however long a slow machine took over the run.
    EXPECT_GE(game.frames, 20) << "frames in " << game.elapsedMs << " ms";
    EXPECT_LE(game.frames, game.elapsedMs * 60 / 1000 + 6) << "frames in " << game.elapsedMs << " ms";
    // The steps cover the time that passed, less the debt and the lag of the frame-time average
    // (which starts from a frame of 0 ms after the reset, and lags more on a busy machine): they
    // are the frame times the game read, less what is still owed.
    double stepped = static_cast<double>(game.steps) * kLogicStepMilliseconds;
    EXPECT_LE(stepped, game.elapsedMs + 50.0) << game.steps << " steps in " << game.elapsedMs << " ms";
    const double owed = game.frameTimeRead + game.getTimeDebt();
    EXPECT_LE(stepped, owed + 0.01) << game.steps << " steps for " << game.frameTimeRead << " ms of frames read";
    EXPECT_GE(stepped, owed - 0.01 - kLogicStepMilliseconds * game.cutFrames)
        << game.steps << " steps for " << game.frameTimeRead << " ms of frames read in " << game.elapsedMs << " ms";
    EXPECT_LE(game.getTimeDebt(), 0.0);
    EXPECT_GT(game.getTimeDebt(), -kLogicStepMilliseconds);

    EXPECT_EQ(game.quadPixel[0], 255);
    EXPECT_NEAR(game.quadPixel[1], 128, 1);
    EXPECT_EQ(game.quadPixel[2], 0);
    EXPECT_NEAR(game.clearPixel[0], 51, 1);
    EXPECT_NEAR(game.clearPixel[1], 102, 1);
    EXPECT_NEAR(game.clearPixel[2], 153, 1);
}

}  // namespace
