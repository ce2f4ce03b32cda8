// Save slots: the backup size rule, tags, restore, deleting slots, the clean and slot labels.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>

#include "facade/save_slots.h"
#include "model/core/user_folder.h"
#include "tests/support/fifo_watch.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own temporary directory and points the library's user folder at it. That
// folder setting lives outside the fixture, so it has to be set before a test body runs and
// cleared after it.
class SaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "saves");
        LIB::setUserFolder(dir.prefix());
    }
    // Runs before the fixture's members are destroyed, so the library no longer points at the
    // directory by the time `dir` goes away.
    void TearDown() override { LIB::setUserFolder(""); }

    fs::path saves(const std::string& name) const { return dir.path() / "saves" / name; }
    // Creates the parent folder first because a name may carry subfolders, as "fbr/3/r1.dat" does.
    // Giving files different fill characters lets a test tell from the content alone which file a
    // backup or restore wrote.
    void put(const std::string& name, std::size_t bytes, char fill = 'a') {
        fs::create_directories(saves(name).parent_path());
        testsupport::writeFile(saves(name), std::string(bytes, fill));
    }
    // Every file a slot can have.
    void fillSlot(int n) {
        const std::string s = std::to_string(n);
        for (const std::string& name : {s + ".sav", s + ".sax", s + ".bak", s + ".bax", s + ".btag", "ext" + s + ".sav",
                                        "ln" + s + ".idx", "o" + s + ".idx", "fbr/" + s + "/r1.dat"})
            put(name, 10);
    }

    testsupport::TempDir dir;
};

TEST_F(SaveSlotsTest, TheBackupSizeRuleRefusesASaveUnderEightyFivePercentOfTheBackup) {
    struct Case {
        int bak, sav;   // -1: no file
        bool safe;
    };
    // 85% of 1000 is 850, so 849 and 850 sit on either side of the limit. A larger save passes,
    // and so does a slot where either file is missing, since there is nothing to compare.
    const Case cases[] = {{1000, 849, false}, {1000, 850, true}, {1000, 2000, true}, {-1, 10, true}, {1000, -1, true}};
    for (const Case& c : cases) {
        // Both files go first, so a "no file" case can't pick up what the previous case or its
        // backup left behind.
        fs::remove(saves("1.bak"));
        fs::remove(saves("1.sav"));
        if (c.bak >= 0) put("1.bak", static_cast<std::size_t>(c.bak), 'b');
        if (c.sav >= 0) put("1.sav", static_cast<std::size_t>(c.sav), 's');
        EXPECT_EQ(isBackupSafe(1), c.safe) << c.bak << " / " << c.sav;
        // Without a save there is nothing to copy, so only the size rule is checked for that case.
        if (c.sav < 0) continue;
        EXPECT_EQ(backupSaveSlot(1), c.safe);
        // A refused backup stays as it was.
        const std::string bak = testsupport::readFile(saves("1.bak"));
        EXPECT_EQ(bak, c.safe ? std::string(static_cast<std::size_t>(c.sav), 's') : std::string(1000, 'b'));
    }
}

TEST_F(SaveSlotsTest, ABackupWritesTodaysTagAndARestorePutsItBack) {
    put("2.sav", 100, 'o');
    ASSERT_TRUE(backupSaveSlot(2));
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    // The date is in UTC and without leading zeros: 5 March 2024 gives "Backup: 5-3-2024". tm_mon
    // counts from 0 and tm_year from 1900, hence the two additions.
    const std::string expected = "Backup: " + std::to_string(utc.tm_mday) + "-" + std::to_string(utc.tm_mon + 1) +
                                 "-" + std::to_string(utc.tm_year + 1900);
    // The file holds a terminating NUL after the text. It is built as a one-character string
    // because appending the literal "\0" would add nothing.
    EXPECT_EQ(testsupport::readFile(saves("2.btag")), expected + std::string(1, '\0'));
    EXPECT_EQ(std::string(readBackupTag(2)), expected);

    // Bytes that are no saved game are not put over the save: the restore is refused.
    put("2.sav", 120, 'n');
    EXPECT_STREQ(restoreSaveSlot(2), kRestoreUnpaired);
    EXPECT_EQ(testsupport::readFile(saves("2.sav")), std::string(120, 'n'));
    EXPECT_EQ(testsupport::readFile(saves("2.bak")), std::string(100, 'o'));
    // The tag file is still present here, so a tag alone doesn't count as a backup.
    fs::remove(saves("2.bak"));
    EXPECT_STREQ(restoreSaveSlot(2), kRestoreNoBackup);
    fs::remove(saves("2.btag"));
    EXPECT_STREQ(readBackupTag(2), "");   // no tag file
    // An empty tag file reads differently from an absent one: it yields the bare word "Backup",
    // not an empty string.
    put("2.btag", 0);
    EXPECT_STREQ(readBackupTag(2), "Backup");
}

TEST_F(SaveSlotsTest, TheBackupAndTheRestoreTakeTheSaveAndItsCompanionTogether) {
    put("6.sav", 100, 'o');
    put("6.sax", 50, 'p');
    ASSERT_TRUE(backupSaveSlot(6));
    EXPECT_EQ(testsupport::readFile(saves("6.bax")), std::string(50, 'p'));
    put("6.sav", 120, 'n');
    put("6.sax", 60, 'm');
    // A backup pair that would not load is not restored.
    EXPECT_STREQ(restoreSaveSlot(6), kRestoreDamaged);
    EXPECT_EQ(testsupport::readFile(saves("6.sav")), std::string(120, 'n'));
    EXPECT_EQ(testsupport::readFile(saves("6.bak")), std::string(100, 'o'));
    // Nor is a marked pair whose files do not read as a save: the leftovers go, the save stays.
    fs::rename(saves("6.bak"), saves("6.bak.new"));
    fs::rename(saves("6.bax"), saves("6.bax.new"));
    testsupport::writeFile(saves("6.bak.commit"), "");
    EXPECT_STREQ(restoreSaveSlot(6), kRestoreNoBackup);
    EXPECT_EQ(testsupport::readFile(saves("6.sav")), std::string(120, 'n'));
    EXPECT_EQ(testsupport::readFile(saves("6.sax")), std::string(60, 'm'));
    for (const char* gone : {"6.bak", "6.bax", "6.bak.new", "6.bax.new", "6.bak.commit", "6.sav.new", "6.sax.new",
                             "6.sav.commit"})
        EXPECT_FALSE(fs::exists(saves(gone))) << gone;
}

// Whatever stands in place of a slot's files that is not a regular file makes a damaged slot,
// found without opening it: a FIFO would block any reader until a writer came.
TEST_F(SaveSlotsTest, OddFilesInPlaceOfASaveAreDamagedSlotsThatNeverBlock) {
    enum class Kind { Fifo, Folder, Socket };
    struct Case {
        const char* name;
        Kind kind;
    } cases[] = {{"fifo", Kind::Fifo}, {"folder", Kind::Folder}, {"socket", Kind::Socket}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* file : {"1.sav", "1.sax", "1.btag", "ln1.idx"}) {
            SCOPED_TRACE(file);
            deleteSaveSlot(1);
            // deleteSaveSlot leaves the .sax in place, so it has to be removed separately or the
            // odd file could not be created under that name.
            fs::remove(saves("1.sax"));
            // The other three files are ordinary ones. The label gets its exact full size, one
            // region byte plus the text, so that it stays readable; the rest get 40 bytes of 'a'.
            for (const char* other : {"1.sav", "1.sax", "1.btag", "ln1.idx"})
                if (std::string(other) != file) put(other, std::string(other) == "ln1.idx" ? 1 + kSlotLabelTextSize : 40);
            const fs::path odd = saves(file);
            int socketFd = -1;
            switch (c.kind) {
                case Kind::Fifo: ASSERT_EQ(mkfifo(odd.c_str(), 0600), 0); break;
                case Kind::Folder: fs::create_directory(odd); break;
                case Kind::Socket: {
                    socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
                    sockaddr_un address{};
                    address.sun_family = AF_UNIX;
                    // sun_path is a short fixed array. A longer path would be cut by snprintf and
                    // the socket bound under another name.
                    ASSERT_LT(odd.string().size(), sizeof address.sun_path);
                    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", odd.c_str());
                    // Binding is what creates the socket file on disk.
                    ASSERT_EQ(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                    break;
                }
            }
            {
                // Watches the path for the whole block, so every call below is covered by the
                // final check. The block ends before the odd file is removed.
                const testsupport::FifoWatch watch(odd);
                EXPECT_TRUE(saveSlotExists(1));
                // One odd file among the four is enough, even if it is only the tag or the label.
                EXPECT_TRUE(saveSlotDamaged(1));
                SaveSlotLabel label;
                // Damage elsewhere in the slot doesn't stop the label or the tag from being read;
                // each fails only when its own file is the odd one.
                EXPECT_EQ(readSlotLabel(1, label), std::string(file) != "ln1.idx");
                EXPECT_STREQ(readBackupTag(1), std::string(file) == "1.btag" ? "" : std::string(40, 'a').c_str());
                EXPECT_FALSE(watch.unblocked()) << "something waited on it";
            }
            if (socketFd >= 0) close(socketFd);
            fs::remove(odd);
        }
    }
}

TEST_F(SaveSlotsTest, DeletingASlotKeepsItsCompanionAndOtherSlots) {
    fillSlot(3);
    fillSlot(4);
    // Deleting clears the files in the slot's fbr folder but leaves subfolders alone, which is
    // checked below.
    fs::create_directories(saves("fbr/3/sub"));
    EXPECT_TRUE(saveSlotExists(3));
    deleteSaveSlot(3);
    EXPECT_FALSE(saveSlotExists(3));
    for (const char* gone : {"3.sav", "3.bak", "3.bax", "3.btag", "ext3.sav", "ln3.idx", "o3.idx", "fbr/3/r1.dat"})
        EXPECT_FALSE(fs::exists(saves(gone))) << gone;
    // The companion survives although saveSlotExists(3) is already false, so a .sax by itself
    // doesn't make a slot exist.
    EXPECT_TRUE(fs::exists(saves("3.sax")));
    EXPECT_TRUE(fs::is_directory(saves("fbr/3/sub")));
    EXPECT_TRUE(saveSlotExists(4));
    deleteSaveSlot(3);   // nothing left to delete is fine
}

TEST_F(SaveSlotsTest, APartialCleanKeepsTheSlotsAndAFullCleanDeletesSlotsOneToTen) {
    for (bool withSaves : {false, true}) {
        SCOPED_TRACE(withSaves ? "full" : "partial");
        // Refilled on each pass, because the clean removes files. Slots 1 and 10 are the ends of
        // the range a full clean deletes; 11 and 15 lie beyond it and must survive both kinds.
        for (int n : {1, 10, 11, 15}) fillSlot(n);
        for (const char* name : {"atg.dat", "atg1.dat", "ttf.dat", "genset.idx", "bd.i"}) put(name, 4);
        // This file lies outside the saves folder, and both kinds of clean must remove it too.
        const fs::path names = dir.path() / "db" / "2" / "edited names" / "jockeys.txt";
        fs::create_directories(names.parent_path());
        testsupport::writeFile(names, "x");
        resetAllData(withSaves);
        for (const char* name : {"atg.dat", "atg1.dat", "ttf.dat", "genset.idx", "bd.i"})
            EXPECT_FALSE(fs::exists(saves(name))) << name;
        EXPECT_FALSE(fs::exists(names));
        EXPECT_EQ(saveSlotExists(1), !withSaves);
        EXPECT_EQ(saveSlotExists(10), !withSaves);
        EXPECT_EQ(fs::exists(saves("fbr/1/r1.dat")), !withSaves);
        EXPECT_TRUE(saveSlotExists(11));
        EXPECT_TRUE(saveSlotExists(15));
    }
}

TEST_F(SaveSlotsTest, SlotLabelsRoundTripAndAStrangeRegionReadsAsOne) {
    SaveSlotLabel label;
    label.homeRegion = 4;
    std::snprintf(label.text, sizeof label.text, "Day 12 1986 Ann  [FLAT]");
    ASSERT_TRUE(writeSlotLabel(5, label));
    const std::string bytes = testsupport::readFile(saves("ln5.idx"));
    // The file has a fixed size whatever the text length: one byte for the region, then the whole
    // text field.
    ASSERT_EQ(bytes.size(), 1u + kSlotLabelTextSize);
    EXPECT_EQ(bytes[0], 4);
    EXPECT_EQ(bytes.substr(1, 23), "Day 12 1986 Ann  [FLAT]");
    EXPECT_EQ(bytes.back(), '\0');

    std::string made(1 + kSlotLabelTextSize, '\0');
    // Region 9 is out of range and must read as 1, while the text after it is still accepted.
    made[0] = 9;
    made.replace(1, 5, "Hello");
    testsupport::writeFile(saves("ln6.idx"), made);
    SaveSlotLabel read;
    ASSERT_TRUE(readSlotLabel(6, read));
    EXPECT_EQ(read.homeRegion, 1);
    EXPECT_STREQ(read.text, "Hello");
    // `read` still holds slot 6's label, so a failed read that touched it would show up in the
    // last check.
    testsupport::writeFile(saves("ln7.idx"), made.substr(0, 100));
    EXPECT_FALSE(readSlotLabel(7, read));
    EXPECT_STREQ(read.text, "Hello");   // a short file changes nothing
}

}  // namespace
