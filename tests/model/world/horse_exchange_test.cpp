// Exchange files of the horse database: .hrs files written and read back into the entries, the
// names cleaned on reading, and league entry files with their headers and file names.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/horse/horse.h"
#include "model/world/horse_database.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs entries of the horse database out to files and back in, on a new temporary folder for each
// test. SetUp makes the folders and names the creator before it loads, add appends horses in
// memory, and exportPath names files in exports/horses, where the reader looks for them. Entry
// numbers count from 1 in the order of adding. A successful read replaces the entries held in db_,
// so the tests compare what is there afterwards with what was added.
class HorseExchange : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "saves");
        fs::create_directories(dir_.path() / "exports" / "horses");
        // The id text has 43 characters, so the tests can tell the full text kept by an .hrs file
        // from the 27 characters a league horse carries.
        db_.setCreator("Smith", "an-id-text-that-is-longer-than-twenty-seven");
        db_.load(dir_.prefix(), "Smith");   // no file yet: sets the folder and path
    }
    void add(const char* name, const char* trainerName = "Trainer") {
        gc::horse h(gc::horse::blankTag{});
        h.setName(name, false);
        h.career.runs[0] = 2;
        db_.addHorse(h, trainerName, 1, nullptr, 0, 0, 0, false);
    }
    std::string exportPath(const std::string& name) const { return (dir_.path() / "exports" / "horses" / name).string(); }

    testsupport::TempDir dir_;
    gc::horseDatabase db_;
};

TEST_F(HorseExchange, AnHrsFileComesBackAsTheOnlyEntryWithTheExportersTag) {
    add("Alpha");
    add("Bravo");
    ASSERT_TRUE(db_.writeExchangeFile(2, exportPath("bravo.hrs")));
    ASSERT_TRUE(db_.readExchangeFiles());
    ASSERT_EQ(db_.entryCount(), 1);
    const gc::horse& h = *db_.entryHorse(1);
    EXPECT_EQ(h.name, "Bravo");
    // The id follows the place after reading: Bravo was entry 2 when written and is horse 1 now.
    EXPECT_EQ(h.id, 1);
    EXPECT_TRUE(h.entries.empty());
    EXPECT_STREQ(h.creatorName(), "Smith");
    EXPECT_STREQ(h.creatorIdText(), "an-id-text-that-is-longer-than-twenty-seven");
    EXPECT_FALSE(fs::exists(dir_.path() / "saves" / "temp.db"));
}

TEST_F(HorseExchange, ApostrophesAndTrailingBlanksAreDroppedOnReading) {
    // Both apostrophes and the end blanks go, while the blank between the words stays.
    add("O'Malley's Pride ", "Jo O'Neill  ");
    ASSERT_TRUE(db_.writeExchangeFile(1, exportPath("pride.hrs")));
    ASSERT_TRUE(db_.readExchangeFiles());
    ASSERT_EQ(db_.entryCount(), 1);
    EXPECT_EQ(db_.entryHorse(1)->name, "OMalleys Pride");
    EXPECT_STREQ(db_.entry(1)->trainerName.data(), "Jo ONeill");
}

TEST_F(HorseExchange, EmptyFolderAndBrokenFiles) {
    EXPECT_FALSE(db_.readExchangeFiles());
    EXPECT_EQ(db_.readLeagueEntries(), 0);
    // This is the only file in the folder, so the false answer below comes from its content and
    // not from an empty folder.
    testsupport::writeFile(exportPath("broken.hrs"), "not a container");
    EXPECT_FALSE(db_.readExchangeFiles());
}

TEST_F(HorseExchange, LeagueEntryFileNamesFollowTheHeader) {
    gc::leagueEntryHeader header;
    header.leagueNumber = 3;
    header.leagueDay = 2;
    header.leagueRace = 5;
    EXPECT_EQ(gc::horseDatabase::leagueEntryFileName(header, "Smith"), "Smith_1_0_0_3_2_5.ent");
    // A creator name cannot lead the file out of the folder.
    EXPECT_EQ(gc::horseDatabase::leagueEntryFileName(header, "../x"), ".._x_1_0_0_3_2_5.ent");
}

TEST_F(HorseExchange, LeagueEntriesAreReadInOrderAndLeaveTheDatabaseReadOnly) {
    add("Alpha");
    add("Bravo");
    add("Charlie");
    // The database copies carry the exporter's tag once written as .hrs files.
    for (int n = 1; n <= 3; ++n) ASSERT_TRUE(db_.writeExchangeFile(n, exportPath("h" + std::to_string(n) + ".hrs")));
    for (int n = 1; n <= 3; ++n) {
        // Day and race differ for each horse: entry 2 gets league 3, day 2 and race 4 + 2 = 6, the
        // values checked after reading.
        const std::string path = db_.writeLeagueEntry(n, false, 0, 0, 3, n, 4 + n, "Online Name");
        ASSERT_FALSE(path.empty());
        EXPECT_EQ(fs::path(path).filename().string(),
                  db_.entryHorse(n)->name + "_Smith_1_0_0_3_" + std::to_string(n) + "_" + std::to_string(4 + n) + ".ent");
        EXPECT_EQ(db_.entryHorse(n)->creatorName(), nullptr);   // the tag is taken off again
    }
    // This overload throws when the file does not exist, so hdb_Smith.db must be on disk by now.
    const auto before = fs::last_write_time(dir_.path() / "saves" / "hdb_Smith.db");
    ASSERT_EQ(db_.readLeagueEntries(), 3);
    ASSERT_EQ(db_.entryCount(), 3);
    int league = 0, day = 0, race = 0;
    ASSERT_NE(db_.leagueEntryRace(2, league, day, race), nullptr);
    EXPECT_EQ(league, 3);
    EXPECT_EQ(day, 2);
    EXPECT_EQ(race, 6);
    EXPECT_EQ(db_.entryHorse(2)->name, "Bravo");
    EXPECT_STREQ(db_.leagueEntry(1)->onlineTrainerName.data(), "Online Name");
    // The league horses carry the short id text.
    EXPECT_EQ(std::string(db_.entryHorse(1)->creatorIdText()).size(), 27u);
    EXPECT_EQ(db_.leagueEntry(4), nullptr);
    // Marked dirty so that the unchanged file time cannot be put down to there being nothing to
    // save.
    db_.dirty = true;
    db_.save();
    EXPECT_EQ(fs::last_write_time(dir_.path() / "saves" / "hdb_Smith.db"), before);
}

}  // namespace
