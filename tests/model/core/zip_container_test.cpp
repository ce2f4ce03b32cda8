// Tests of the zip container and its password: work files in and out, zip tools on both sides.
#include "model/core/zip_container.h"
#include "model/core/zip_password.h"

#include "tests/support/run_tool.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::runTool;
using testsupport::TempDir;
using testsupport::writeFile;

// Directory iteration gives entries in no fixed order, so the names are sorted before callers
// compare them with a literal list. The walk is not recursive: a subfolder would show up as one
// more name.
std::vector<std::string> folderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A save-file-like text: lines, a shifted region, zeros and high bytes.
std::string sampleBytes() {
    std::string bytes;
    for (int i = 0; i < 300; ++i) bytes += "Horse " + std::to_string(i) + "\tRating " + std::to_string(i % 97) + "\r\n";
    // Each of the 256 byte values goes in once, so a copy that stops at a zero byte or translates
    // line ends on the way no longer equals the original.
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<char>(i));
    return bytes;
}

// Each test starts from the password setting as it found it and puts it back afterwards.
class ZipContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied into a string because the pointer from getenv may not survive a
        // later setenv or unsetenv of the same variable.
        if (const char* v = std::getenv(kZipPasswordSetting)) saved_ = v;
    }
    void TearDown() override {
        // The environment belongs to the whole process, so a password left behind here would reach
        // the tests that run next. TearDown also runs after a failed ASSERT.
        if (saved_) setenv(kZipPasswordSetting, saved_->c_str(), 1);
        else unsetenv(kZipPasswordSetting);
    }

    TempDir dir;

private:
    // Empty optional means the variable was not set at all, which is restored with unsetenv; a
    // variable set to empty text is held as an empty string and set again.
    std::optional<std::string> saved_;
};

TEST_F(ZipContainerTest, PasswordComesFromTheSettingOrTheDefault) {
    unsetenv(kZipPasswordSetting);
    const std::string fallback = zipPassword(false);
    // Just a minimum length is asked of the default, so its text can change without touching this
    // test.
    EXPECT_GE(fallback.size(), 12u);
    EXPECT_EQ(zipPassword(true), fallback);

    // A variable that is set but empty counts as not set: the default is expected, not an empty
    // password.
    setenv(kZipPasswordSetting, "", 1);
    EXPECT_EQ(zipPassword(false), fallback);

    setenv(kZipPasswordSetting, "Another one 42", 1);
    EXPECT_EQ(zipPassword(false), "Another one 42");
    EXPECT_EQ(zipPassword(true), "Another one 42");
}

TEST_F(ZipContainerTest, StoredContainerRoundTripsAndZipToolsListAndExtractIt) {
    const std::string bytes = sampleBytes();
    fs::path work = dir.file("temp.db");
    fs::path archive = dir.file("atg1.db");
    writeFile(work, bytes);
    ASSERT_TRUE(gSaveZip.store(work.string(), archive.string(), false));
    EXPECT_EQ(readFile(work), bytes);

    const std::string password = zipPassword(false);
    fs::path listing = dir.file("listing");
    // With -Z1 unzip prints one bare entry name per line, so exact equality shows both that the
    // entry is called save.txt, not temp.db after the work file, and that it is the sole entry.
    ASSERT_EQ(runTool({"unzip", "-Z1", archive.string()}, listing.string()), 0);
    EXPECT_EQ(readFile(listing), "save.txt\n");
    // The -slt listing gives one "key = value" line per property, which is where the encryption
    // mark of the entry can be read.
    ASSERT_EQ(runTool({"7z", "l", "-ba", "-slt", archive.string()}, listing.string()), 0);
    EXPECT_NE(readFile(listing).find("Path = save.txt"), std::string::npos);
    EXPECT_NE(readFile(listing).find("Encrypted = +"), std::string::npos);

    struct Extraction {
        const char* tool;
        std::vector<std::string> args;
    };
    // The tool's name doubles as its output folder, which is how the loop finds the extracted file
    // through e.tool. 7z wants the password and folder joined to their switches, unzip takes them
    // as separate arguments.
    const std::vector<Extraction> extractions = {
        {"unzip", {"unzip", "-q", "-P", password, archive.string(), "-d", dir.file("unzip").string()}},
        {"7z", {"7z", "x", "-y", "-p" + password, "-o" + dir.file("7z").string(), archive.string()}},
    };
    for (const Extraction& e : extractions) {
        ASSERT_EQ(runTool(e.args), 0) << e.tool;
        EXPECT_EQ(folderNames(dir.file(e.tool)), std::vector<std::string>{"save.txt"}) << e.tool;
        EXPECT_EQ(readFile(dir.file(e.tool) / "save.txt"), bytes) << e.tool;
    }
    // One extra character makes the password wrong, and unzip must then exit with a non-zero code.
    EXPECT_NE(runTool({"unzip", "-P", password + "x", "-p", archive.string()}), 0);

    fs::path back = dir.file("back.db");
    ASSERT_TRUE(gSaveZip.extract(archive.string(), back.string(), false));
    EXPECT_EQ(readFile(back), bytes);
}

TEST_F(ZipContainerTest, StoreWithDeleteWorkLeavesOnlyTheArchive) {
    writeFile(dir.file("temp.db"), sampleBytes());
    ASSERT_TRUE(gSaveZip.store(dir.file("temp.db").string(), dir.file("hdb_Ann.db").string(), true));
    EXPECT_EQ(folderNames(dir.path()), std::vector<std::string>{"hdb_Ann.db"});
}

TEST_F(ZipContainerTest, StoreAnswersFalseWhenTheArchiveCannotBeMadeAndKeepsTheWorkFile) {
    struct Case {
        const char* what;
        bool workExists;
        const char* archive;
        bool oldArchive;  // a readable archive already stands at the path
    };
    const Case cases[] = {
        {"archive folder missing", true, "no/such/folder/a.db", false},
        {"work file missing", false, "a.db", false},
        {"old archive not deleted first", true, "a.db", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since two of them use the name a.db and must not see each
        // other's files.
        TempDir scratch;
        fs::path work = scratch.file("temp.db");
        fs::path archive = scratch.file(c.archive);
        if (c.oldArchive) {
            writeFile(work, "old");
            ASSERT_TRUE(gSaveZip.store(work.string(), archive.string(), false));
        }
        // Compared further down just when an old archive stands; in the other two cases there is
        // no file at this path.
        const std::string before = readFile(archive);
        // The setup for an old archive leaves its work file behind, so it is cleared and
        // workExists alone decides whether one is there for the call under test.
        fs::remove(work);
        if (c.workExists) writeFile(work, "new");

        // Deletion of the work file is asked for here, yet a failed store must leave it, as it may
        // be the one copy of the data.
        EXPECT_FALSE(gSaveZip.store(work.string(), archive.string(), true));
        EXPECT_EQ(fs::exists(work), c.workExists);
        EXPECT_EQ(fs::exists(archive), c.oldArchive);
        if (c.oldArchive) {
            EXPECT_EQ(readFile(archive), before);
        }
    }
}

TEST_F(ZipContainerTest, ExtractOfMissingArchiveAnswersFalseAndLeavesNoWorkFile) {
    fs::path work = dir.file("temp.db");
    // Without an old file in place the last check would pass trivially; with it, a failed extract
    // has to clear the path so that a reader cannot take old data for new.
    writeFile(work, "stale work file of an earlier reader");
    EXPECT_FALSE(gSaveZip.extract(dir.file("missing.db").string(), work.string(), false));
    EXPECT_FALSE(fs::exists(work));
}

TEST_F(ZipContainerTest, ExtractsSaveTxtOrTheEntryNamedLikeTheArchiveFromZipArchives) {
    const std::string ours = zipPassword(false);
    struct Case {
        const char* entry;
        std::string password;
        bool extracted;
    };
    const Case cases[] = {
        {"save.txt", ours, true},
        {"menu_1.db", ours, true},  // the archive's own file name
        {"other.txt", ours, false},
        {"save.txt", "not the game's", false},
        {"menu_1.db", "not the game's", false},
    };
    const std::string bytes = sampleBytes();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " / " + c.password);
        TempDir scratch;
        fs::create_directory(scratch.file("src"));
        // Source and archive get separate folders because in some cases both are named menu_1.db.
        fs::create_directory(scratch.file("db"));
        writeFile(scratch.file("src") / c.entry, bytes);
        fs::path archive = scratch.file("db") / "menu_1.db";
        // The -j switch drops the folder part, so the entry is stored under the bare name in
        // c.entry.
        ASSERT_EQ(runTool({"zip", "-j", "-q", "-P", c.password, archive.string(),
                           (scratch.file("src") / c.entry).string()}),
                  0);

        fs::path work = scratch.file("temp.db");
        // Old content makes both outcomes visible: it must be gone where nothing is extracted and
        // replaced by the sample bytes where something is.
        writeFile(work, "stale");
        // The archive opens either way; only whether a work file appears tells the reader more.
        EXPECT_TRUE(gSaveZip.extract(archive.string(), work.string(), false));
        ASSERT_EQ(fs::exists(work), c.extracted);
        if (c.extracted) {
            EXPECT_EQ(readFile(work), bytes);
        }
    }
}

TEST_F(ZipContainerTest, ContainersFollowThePasswordSetting) {
    fs::path work = dir.file("temp.db");
    fs::path archive = dir.file("ttf.db");
    writeFile(work, "transfer list");
    setenv(kZipPasswordSetting, "set by the player", 1);
    ASSERT_TRUE(gSaveZip.store(work.string(), archive.string(), true));

    fs::path out = dir.file("out");
    ASSERT_EQ(runTool({"unzip", "-P", "set by the player", "-p", archive.string(), "save.txt"}, out.string()), 0);
    EXPECT_EQ(readFile(out), "transfer list");

    unsetenv(kZipPasswordSetting);
    // The result is true although the default password does not fit: it reports that the archive
    // opened, so callers have to look for the work file. The store above deleted that file, hence
    // one found here would come from this call.
    EXPECT_TRUE(gSaveZip.extract(archive.string(), work.string(), false));
    EXPECT_FALSE(fs::exists(work));

    // The same archive yields its text once the setting is back, so the password has to be looked
    // up at the time of use, not kept from an earlier call.
    setenv(kZipPasswordSetting, "set by the player", 1);
    EXPECT_TRUE(gSaveZip.extract(archive.string(), work.string(), false));
    EXPECT_EQ(readFile(work), "transfer list");
}

}  // namespace
