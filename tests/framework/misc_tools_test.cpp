// KMiscTools: paths, the shared path buffer, the timestamped early log, folder listing and the
// renderer factories.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "tests/support/temp_dir.h"

namespace {

// Takes its argument by value, so the caller's string keeps its slashes: "/opt/app" gives
// "\\opt\\app". It is needed because the executable folder may hold '/', while makeFilePath
// answers with '\\' throughout.
std::string backslashed(std::string s) {
    for (char& c : s)
        if (c == '/') c = '\\';
    return s;
}

TEST(MiscTools, MakeFilePathJoinsTheExecutableFolder) {
    std::string exe = KMiscTools::getExecutableFolder();
    ASSERT_FALSE(exe.empty());
    EXPECT_NE(exe.back(), '/');
    struct Case {
        const char* name;
        std::string expected;
    };
    // A leading slash, backslash or colon becomes the one separator after the folder, and a name
    // without any gets one added. Slashes are turned one by one, so the double slash in
    // ":gfx//a.png" stays double. A name starting with a drive is not joined to the folder, and an
    // empty name gives the folder plus a separator.
    const Case cases[] = {
        {"/db/x.txt", backslashed(exe) + "\\db\\x.txt"},
        {"\\db\\x.txt", backslashed(exe) + "\\db\\x.txt"},
        {":gfx//a.png", backslashed(exe) + "\\gfx\\\\a.png"},
        {"c:/a/b", "c:\\a\\b"},
        {"", backslashed(exe) + "\\"},
        {"db/gui_trans.db", backslashed(exe) + "\\db\\gui_trans.db"},
    };
    for (const Case& c : cases) EXPECT_EQ(KMiscTools::makeFilePath(c.name), c.expected) << c.name;
}

TEST(MiscTools, PathCallsShareOneBuffer) {
    testsupport::TempDir home;
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    const char* roaming = KMiscTools::getAppDataFolder();
    // The copy has to be taken before makeFilePath runs, because that call overwrites the text
    // roaming points to.
    std::string first = roaming;
    EXPECT_EQ(first, (home.path() / "data").string());
    EXPECT_TRUE(std::filesystem::is_directory(home.path() / "data"));   // made when missing
    const char* path = KMiscTools::makeFilePath("x");
    // Both sides are const char*, so this compares addresses and not text; the next check builds a
    // std::string to compare contents.
    EXPECT_EQ(path, roaming);   // the same buffer, now holding the second result
    EXPECT_NE(std::string(roaming), first);
    unsetenv("XDG_DATA_HOME");
}

TEST(MiscTools, FoldersAreMadeOnceAndFound) {
    testsupport::TempDir dir;
    std::string folder = (dir.path() / "new").string();
    EXPECT_FALSE(KMiscTools::fileExists(folder.c_str()));
    EXPECT_TRUE(KMiscTools::createFolder(folder.c_str()));
    // False here means that no folder was made, even though one stands at that path, so a caller
    // cannot read it as "the folder is missing".
    EXPECT_FALSE(KMiscTools::createFolder(folder.c_str()));   // already there
    EXPECT_TRUE(KMiscTools::fileExists(folder.c_str()));
    testsupport::writeFile(dir.file("file.txt"), "x");
    EXPECT_TRUE(KMiscTools::fileExists(dir.file("file.txt").c_str()));
}

// Passed through the void* of enumerateFolder. The two vectors grow together, so names[i] and
// folders[i] describe the same entry. The default limit lies far above the four entries listed
// here and lets a listing run to its end.
struct Listing {
    std::vector<std::string> names;
    std::vector<bool> folders;
    std::size_t stopAfter = 100;
};

// The entry is stored before the limit is checked, so the one that reaches it is kept. With
// stopAfter = 2 the first call returns 1 < 2, true, and the second 2 < 2, false, which ends the
// listing with two names.
bool collect(const char* name, bool isFolder, void* user) {
    auto* listing = static_cast<Listing*>(user);
    listing->names.push_back(name);
    listing->folders.push_back(isFolder);
    return listing->names.size() < listing->stopAfter;
}

TEST(MiscTools, EnumerateFolderListsDotEntriesAndStopsOnFalse) {
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("b.txt"), "b");
    testsupport::writeFile(dir.file("a.txt"), "a");
    Listing all;
    KMiscTools::enumerateFolder(dir.path().c_str(), &collect, &all);
    // The files were written as b, then a, so this also checks that the names come back sorted.
    std::vector<std::string> expected = {".", "..", "a.txt", "b.txt"};
    EXPECT_EQ(all.names, expected);
    EXPECT_TRUE(all.folders[0]);
    EXPECT_FALSE(all.folders[2]);

    Listing some;
    some.stopAfter = 2;
    KMiscTools::enumerateFolder(dir.path().c_str(), &collect, &some);
    EXPECT_EQ(some.names.size(), 2u);

    // A missing folder, a null folder and a null callback share one listing. The null callback
    // could not add names anyway; that call shows that it returns without a crash.
    Listing none;
    KMiscTools::enumerateFolder((dir.path() / "missing").c_str(), &collect, &none);
    KMiscTools::enumerateFolder(nullptr, &collect, &none);
    KMiscTools::enumerateFolder(dir.path().c_str(), nullptr, &none);
    EXPECT_TRUE(none.names.empty());
}

TEST(MiscTools, LogLinesAreTimestamped) {
    // Other lines may already be in the log, so the test remembers where its own begins. The line
    // takes 26 bytes, 10 of time stamp and 16 of text, well within the 100 asked for below.
    std::size_t before = KMiscTools::getEarlyLog().size();
    if (before + 100 > kEarlyLogSize) GTEST_SKIP() << "the early log is already full";
    KMiscTools::log("Test: %d %s", 42, "apples");
    std::string_view log = KMiscTools::getEarlyLog();
    std::string line(log.substr(before));
    // regex_match has to cover the whole string, so a second line logged in between would fail the
    // test too.
    EXPECT_TRUE(std::regex_match(line, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}: Test: 42 apples\n"))) << line;
    // The start-up lines come first.
    EXPECT_NE(log.find("System: running on Windows "), std::string_view::npos);
    EXPECT_NE(log.find("System: data path is "), std::string_view::npos);
}

TEST(MiscTools, EarlyLogKeepsItsFirst8192Bytes) {
    // This style runs the death test in a freshly started process, so filling the log there leaves
    // the log of the parent, and of the tests after it, alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A line takes 10 + 100 + 1 = 111 bytes, and the loop stops when no whole one fits. With 40
    // bytes left, the next call leaves the stamp and 30 x's. With 10 or fewer left only the stamp
    // is cut, so the tail is not compared; that test comes first and keeps the subtraction from
    // wrapping. The verdict travels in the exit code, since a failed check in the child would not
    // reach the parent.
    EXPECT_EXIT(
        {
            std::string line(100, 'x');
            // Fill up to a line that crosses the end of the buffer.
            while (KMiscTools::getEarlyLog().size() + 111 <= kEarlyLogSize) KMiscTools::log("%s", line.c_str());
            std::size_t before = KMiscTools::getEarlyLog().size();
            KMiscTools::log("%s", line.c_str());
            std::string_view log = KMiscTools::getEarlyLog();
            bool cut = log.size() == kEarlyLogSize && before < kEarlyLogSize &&
                       (kEarlyLogSize - before <= 10 ||
                        log.substr(before + 10) == std::string(kEarlyLogSize - before - 10, 'x'));
            KMiscTools::log("one line too many");
            bool unchanged = KMiscTools::getEarlyLog() == log && log.find("too many") == std::string_view::npos;
            std::exit(cut && unchanged ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MiscTools, LongMessagesAreCutToTheLineBuffer) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The expected 2058 bytes end in a line feed, so a cut message still closes its line and the
    // next one starts afresh.
    EXPECT_EXIT(
        {
            std::size_t before = KMiscTools::getEarlyLog().size();
            std::string huge(5000, 'y');
            KMiscTools::log("%s", huge.c_str());
            std::string_view line = KMiscTools::getEarlyLog().substr(before);
            // 10 characters of time stamp, then at most 2047 of the message, then the line feed.
            std::exit(line.size() == 10 + 2047 + 1 && line.back() == '\n' ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(MiscTools, VersionAndUserAreKnown) {
    // rfind with position 0 looks at the start alone, which makes it a prefix test.
    EXPECT_EQ(std::string(KMiscTools::getWindowsVersionText()).rfind("Windows ", 0), 0u);
    EXPECT_GT(KMiscTools::getYear(), 2000);
    std::uint32_t a = KMiscTools::getMilliseconds();
    std::uint32_t b = KMiscTools::getMilliseconds();
    // Both calls can fall within the same millisecond, so equal readings must pass.
    EXPECT_GE(b, a);
}

// A faster clock goes on from where it stood, never back, and keeps its rate until set back.
TEST(MiscTools, TheClockRunsAtItsRateAndGoesOnFromItsReading) {
    // The clock's span over a real wait of 40 ms, and the real time around both readings.
    const auto span = [](std::uint32_t& clockSpan) {
        // Real time is read before the first and after the last clock reading, so it encloses the
        // clock's span and can serve as its upper bound.
        const auto t0 = std::chrono::steady_clock::now();
        const std::uint32_t c0 = KMiscTools::getMilliseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        clockSpan = KMiscTools::getMilliseconds() - c0;
        return static_cast<std::uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    };
    const std::uint32_t before = KMiscTools::getMilliseconds();
    kSetClockRate(10);
    EXPECT_GE(KMiscTools::getMilliseconds(), before);
    std::uint32_t fast = 0;
    const std::uint32_t realFast = span(fast);
    EXPECT_GE(fast, 10u * 40u);
    // The cast to milliseconds drops the fraction, hence the + 1: a real 40.9 ms counts as 40,
    // while the clock may show 409, within 10 * 41 = 410.
    EXPECT_LE(fast, 10u * (realFast + 1u));
    const std::uint32_t atFast = KMiscTools::getMilliseconds();
    kSetClockRate(1);
    EXPECT_GE(KMiscTools::getMilliseconds(), atFast);
    std::uint32_t slow = 0;
    const std::uint32_t realSlow = span(slow);
    EXPECT_GE(slow, 40u);
    EXPECT_LE(slow, realSlow + 1u);
}

// A held clock stands still through real time, moves by exactly the steps given, and runs on from
// where it stood once a rate is set again.
TEST(MiscTools, AHeldClockMovesOnlyByItsStepsAndRunsOnFromThere) {
    kHoldClock();
    const std::uint32_t held = KMiscTools::getMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(KMiscTools::getMilliseconds(), held);
    kAdvanceClock(250);
    kAdvanceClock(5);
    // 250 + 5 = 255: the steps add up, and the 30 ms slept add nothing.
    EXPECT_EQ(KMiscTools::getMilliseconds(), held + 255u);
    // Besides starting the check below, this ends the hold, so later tests find a running clock.
    kSetClockRate(1);
    const std::uint32_t resumed = KMiscTools::getMilliseconds();
    EXPECT_GE(resumed, held + 255u);
    // The second of slack allows for a slow machine between the two calls.
    EXPECT_LT(resumed, held + 255u + 1000u) << "it runs on from its held reading, not from real time";
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(KMiscTools::getMilliseconds(), resumed + 20u);
}

TEST(MiscTools, DialogBoxAnswersTheFirstButtonWithoutDialogs) {
    setenv("CORVANEL_NO_DIALOGS", "1", 1);
    std::snprintf(KMiscTools::getMessageBuffer(), kMessageBufferSize, "line one\r\nline two");
    // A null second label makes a box with one button. Both forms answer 0, the index of the first
    // button.
    EXPECT_EQ(KMiscTools::dialogBox("Caption", "Quit", nullptr), 0);
    EXPECT_EQ(KMiscTools::dialogBox("Caption", "Send", "Quit"), 0);
    KMiscTools::messageBox("Caption", "a warning");   // returns at once
}

TEST(MiscTools, FactoriesFollowTheRecordedRenderer) {
    int modeBefore = renderMode;
    int typeBefore = getFactoryRendererType();
    // Refused types return null and must leave both records as they were, so these checks come
    // before the first successful call.
    EXPECT_EQ(createKWindow(2, true), nullptr);
    EXPECT_EQ(createKWindow(7, false), nullptr);
    EXPECT_EQ(renderMode, modeBefore);
    EXPECT_EQ(getFactoryRendererType(), typeBefore);

    KWindow* window = createKWindow(kRendererOpenGLAlt, true);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(renderMode, kRendererOpenGLAlt);
    EXPECT_EQ(getFactoryRendererType(), kRendererOpenGLAlt);
    EXPECT_EQ(window->getWindowHandle(), nullptr);   // nothing is created until asked
    EXPECT_DOUBLE_EQ(window->getFrameTime(), 1000.0 / 60.0);
    // The factory hands over ownership, so the caller deletes the window. The recorded type
    // outlives it, and the refused call below does not change it.
    delete window;
    EXPECT_EQ(createKWindow(2, true), nullptr);
    EXPECT_EQ(getFactoryRendererType(), kRendererOpenGLAlt);
}

}  // namespace
