// The fatal stop, run in a child process: crash report bytes, the box, the cleanup, the exit code.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs each fatal stop in a forked child, since the call ends its process, and judges it from
// outside by exit code, error output and the files left on disk. SetUp points the user folder at a
// scratch directory before the fork, so the child writes its report where the parent can read it.
// The last test calls the report writers directly, because they return.
class FatalStopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Forked children share the parent's folder settings (the test program has one thread).
        GTEST_FLAG_SET(death_test_style, "fast");
        // The box must never wait for anyone, whoever runs the test program.
        setenv("CORVANEL_NO_DIALOGS", "1", 1);
        LIB::setUserFolder(dir.prefix());
    }
    // These settings belong to the process, not to the fixture, so later tests would otherwise
    // inherit this folder and any cleanup.
    void TearDown() override {
        LIB::setFatalCleanup(nullptr);
        LIB::setUserFolder("");
    }
    std::string report() const { return testsupport::readFile(dir.file("crashRep.txt")); }

    testsupport::TempDir dir;
};

TEST_F(FatalStopTest, RefStopWritesTheReportAndExitsWithFailure) {
    EXPECT_EXIT(LIB::fatalErrorRef("Fatal: Can't get valid jockey name. Ref: ", 12),
                ::testing::ExitedWithCode(1), "ERROR!");
    EXPECT_EQ(report(), "LIB::FATAL ERROR: Fatal: Can't get valid jockey name. Ref: ,  12\n");
}

TEST_F(FatalStopTest, EachFormComposesItsText) {
    EXPECT_EXIT(LIB::fatalError("Fatal: bad schedule"), ::testing::ExitedWithCode(1), "");
    // The report holds just the latest stop, so each one replaces the file and does not append to
    // it.
    EXPECT_EQ(report(), "LIB::FATAL ERROR: Fatal: bad schedule\n");

    EXPECT_EXIT(LIB::fatalErrorFile("Fatal: Can't open data file:", "./db/localities.db"),
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(report(), "LIB::FATAL ERROR: Fatal: Can't open data file:,  ./db/localities.db\n");

    EXPECT_EXIT(LIB::fatalErrorRef("Race no: ", -3), ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(report(), "LIB::FATAL ERROR: Race no: ,  -3\n");
}

TEST_F(FatalStopTest, ALongMessageIsCutToTheBufferAndStillEndsTheLine) {
    const std::string longText(2000, 'x');
    EXPECT_EXIT(LIB::fatalErrorFile("Fatal: Can't open data file:", longText.c_str()),
                ::testing::ExitedWithCode(1), "");
    const std::string text = report();
    // The fixed text takes 49 characters and the line end 1, so 449 of the 2000 x's survive.
    ASSERT_EQ(text.size(), 499u);
    EXPECT_EQ(text.rfind("LIB::FATAL ERROR: Fatal: Can't open data file:,  xxx", 0), 0u);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(FatalStopTest, TheCleanupDeletesTheGameBeforeTheProcessEnds) {
    // The child's memory is lost to the parent, so the cleanup proves it ran by leaving a file.
    const std::string marker = dir.file("cleaned").string();
    EXPECT_EXIT({
                    LIB::setFatalCleanup([marker] { testsupport::writeFile(marker, "done"); });
                    LIB::fatalError("Fatal: stop");
                },
                ::testing::ExitedWithCode(1), "");
    EXPECT_EQ(testsupport::readFile(marker), "done");
}

TEST_F(FatalStopTest, AStopInsideTheCleanupDoesNotLoop) {
    EXPECT_EXIT({
                    LIB::setFatalCleanup([] { LIB::fatalError("second stop"); });
                    LIB::fatalError("first stop");
                },
                ::testing::ExitedWithCode(1), "");
    // The nested stop must neither run the cleanup again nor replace the first message, which is
    // the real cause.
    EXPECT_EQ(report(), "LIB::FATAL ERROR: first stop\n");
}

TEST_F(FatalStopTest, AnUnwritableReportFolderStillStops) {
    LIB::setUserFolder((dir.path() / "no" / "such" / "folder").string() + "/");
    EXPECT_EXIT(LIB::fatalError("Fatal: stop"), ::testing::ExitedWithCode(1), "ERROR!");
}

TEST_F(FatalStopTest, CrashReportBlockAndExceptionReport) {
    const unsigned char block[] = {0x00, 0xFF, 0x10, 0x20};
    writeCrashReport("crash text", block, sizeof block);
    EXPECT_EQ(report(), "crash text");
    // The block starts with a zero byte, so the expected string needs its explicit length of 4 or
    // it would be empty.
    EXPECT_EQ(testsupport::readFile(dir.file("crashRep_class.txt")), std::string("\x00\xFF\x10\x20", 4));

    writeExceptionReport(7, "horse list");
    EXPECT_EQ(report(), "ExceptionNULL( horse list )ref:7");
}

}  // namespace
