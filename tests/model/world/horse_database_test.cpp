// The horse database: its file in both layouts, the backup rule, entries replaced, removed and
// renumbered, groups, the pending-changes load, and damaged files.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "model/core/binary_stream.h"
#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/world/horse_database.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class HorseDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_.path() / "saves");
        db_.setCreator("Ann", "id-1234");
    }
    std::string folder() const { return dir_.prefix(); }
    fs::path file() const { return dir_.path() / "saves" / "hdb_Ann.db"; }

    static std::unique_ptr<gc::horse> horse(const char* name, int ability = 50) {
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        h->setName(name, false);
        h->id = 77;
        h->breeding.ability = ability;
        h->career.runs[0] = 4;
        h->attributes.ailment = 3;
        return h;
    }
    // Stores raw layout bytes as the player's database file.
    void writeFile(const gc::binaryWriter& out) {
        const std::string work = folder() + "saves/work.db";
        ASSERT_TRUE(out.saveToFile(work));
        fs::remove(file());
        ASSERT_TRUE(gSaveZip.store(work, file().string(), true));
    }
    // A database that has loaded (and so knows its path) with the given horses added.
    void start(std::initializer_list<const char*> names) {
        EXPECT_FALSE(db_.load(folder(), "Ann"));   // no file yet, but the path is kept for saves
        EXPECT_EQ(db_.path, file().string());
        for (const char* n : names) db_.addHorse(*horse(n), "Trainer", 2, nullptr, 1, 2, 9, false);
    }

    testsupport::TempDir dir_;
    gc::horseDatabase db_;
};

TEST_F(HorseDatabase, EntriesSaveAndLoadBackWithTheirGroupsAndCreator) {
    start({"Alpha", "Bravo"});
    ASSERT_EQ(db_.addGroup("Sprinters"), 1);
    ASSERT_TRUE(db_.setEntryGroup(2, 1));
    uint8_t options[13] = {0, 0, 0, 1};
    db_.addHorse(*horse("Charlie"), "Someone", 5, options, 3, 4, 1, true);
    db_.save();

    gc::horseDatabase loaded;
    ASSERT_TRUE(loaded.load(folder(), "Ann"));
    ASSERT_EQ(loaded.entryCount(), 3);
    EXPECT_STREQ(loaded.fileCreator.playerName(), "Ann");
    EXPECT_STREQ(loaded.fileCreator.idText(), "id-1234");
    ASSERT_EQ(loaded.groupCount(), 1);
    EXPECT_STREQ(loaded.groups[0].name.data(), "Sprinters");
    EXPECT_EQ(loaded.entry(2)->group, 1);
    const gc::horseDatabaseEntry& c = *loaded.entry(3);
    EXPECT_EQ(c.horse->name, "Charlie");
    EXPECT_EQ(c.horse->id, 3);
    EXPECT_STREQ(c.trainerName.data(), "Someone");
    EXPECT_EQ(c.exportChoice, 5);
    EXPECT_EQ(c.options[0], 1);   // set because a switch is on
    EXPECT_EQ(c.options[3], 1);
    EXPECT_EQ(c.silksPattern, 3);
    EXPECT_EQ(c.silksColours, 4);
    EXPECT_EQ(c.viewByte, 1);
    // Export copies carry fixed values and a fresh record.
    EXPECT_EQ(c.horse->attributes.ailment, 0);
    EXPECT_EQ(c.horse->tail.lastRunDay, 40);
    EXPECT_EQ(c.horse->career.runs[0], 0);
    EXPECT_FALSE(fs::exists(dir_.path() / "saves" / "temp.db"));
}

// A folder where the shared work file was stands for a folder the game may not write in (the
// tests run as root): the database loads all the same and nothing is left behind.
TEST_F(HorseDatabase, LoadsWithAFolderWhereTheWorkFileWas) {
    start({"Alpha", "Bravo"});
    const fs::path work = dir_.path() / "saves" / "temp.db";
    fs::create_directory(work);
    const auto saves = [this] {
        return std::distance(fs::directory_iterator(dir_.path() / "saves"), fs::directory_iterator());
    };
    const auto before = saves();
    gc::horseDatabase loaded;
    ASSERT_TRUE(loaded.load(folder(), "Ann"));
    ASSERT_EQ(loaded.entryCount(), 2);
    EXPECT_EQ(loaded.entry(2)->horse->name, "Bravo");
    EXPECT_TRUE(fs::is_directory(work) && fs::is_empty(work));
    EXPECT_EQ(saves(), before);
}

TEST_F(HorseDatabase, ExportingAHorseAgainReplacesItsEntryAtTheEnd) {
    start({"Alpha", "Bravo", "Charlie"});
    db_.addHorse(*horse("Alpha"), "Later", 7, nullptr, 0, 0, 0, false);
    ASSERT_EQ(db_.entryCount(), 3);
    EXPECT_EQ(db_.entry(3)->horse->name, "Alpha");
    EXPECT_EQ(db_.entry(3)->exportChoice, 7);
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(db_.entry(n)->horse->id, n);

    ASSERT_TRUE(db_.removeEntry(2));
    EXPECT_EQ(db_.entryCount(), 2);
    EXPECT_EQ(db_.entry(2)->horse->name, "Alpha");
    EXPECT_EQ(db_.entry(2)->horse->id, 2);
    EXPECT_FALSE(db_.removeEntry(0));
    EXPECT_FALSE(db_.removeEntry(3));
    EXPECT_EQ(db_.entry(3), nullptr);
}

TEST_F(HorseDatabase, FindEntryMatchesNameAndBreedingValues) {
    start({"Alpha"});
    EXPECT_EQ(db_.findEntry(nullptr), 0);
    EXPECT_EQ(db_.findEntry(horse("Alpha").get()), 1);
    EXPECT_EQ(db_.findEntry(horse("Alpha", 51).get()), 0);
    EXPECT_EQ(db_.findEntry(horse("alpha").get()), 0);
}

TEST_F(HorseDatabase, GroupsAreCutUniqueAndRenumberedOnRemoval) {
    EXPECT_EQ(db_.addGroup(std::string(40, 'g').c_str()), 1);
    EXPECT_EQ(std::string(db_.groups[0].name.data()), std::string(31, 'g'));
    EXPECT_EQ(db_.addGroup(std::string(31, 'G').c_str()), 0);   // same name in another case
    EXPECT_EQ(db_.addGroup("Two"), 2);
    EXPECT_EQ(db_.addGroup("Three"), 3);
    start({"A", "B", "C"});
    db_.setEntryGroup(1, 1);
    db_.setEntryGroup(2, 2);
    db_.setEntryGroup(3, 3);
    EXPECT_FALSE(db_.setEntryGroup(1, 4));
    ASSERT_TRUE(db_.removeGroup(1));
    EXPECT_EQ(db_.entry(1)->group, 0);
    EXPECT_EQ(db_.entry(2)->group, 1);
    EXPECT_EQ(db_.entry(3)->group, 2);
    EXPECT_EQ(db_.groupMembers(0), 1);
    EXPECT_FALSE(db_.removeGroup(3));
    for (int i = db_.groupCount(); i < gc::horseDatabase::kMaxGroups; ++i)
        ASSERT_GT(db_.addGroup(("g" + std::to_string(i)).c_str()), 0);
    EXPECT_EQ(db_.addGroup("one too many"), 0);
}

TEST_F(HorseDatabase, ALoadWithPendingChangesSavesThemInstead) {
    start({"Alpha"});
    db_.dirty = true;
    EXPECT_TRUE(db_.load(folder(), "Somebody Else"));
    EXPECT_EQ(db_.path, file().string());
    EXPECT_EQ(db_.entryCount(), 1);
    EXPECT_FALSE(db_.dirty);
}

TEST_F(HorseDatabase, BackupKeepsTheLargestFile) {
    db_.path = file().string();
    const std::string backup = db_.path + ".bak";
    testsupport::writeFile(backup, std::string(10 * 1024, 'b'));
    testsupport::writeFile(db_.path, std::string(8 * 1024, 'd'));
    db_.backupFile();
    EXPECT_EQ(fs::file_size(backup), 10u * 1024u);
    testsupport::writeFile(db_.path, std::string(12 * 1024, 'd'));
    db_.backupFile();
    EXPECT_EQ(fs::file_size(backup), 12u * 1024u);
}

TEST_F(HorseDatabase, OlderLayoutAndDamagedFiles) {
    // The older layout: the entry count first, no creator tag; entries without horses.
    {
        gc::binaryWriter out;
        out.i32(2);
        gc::horseDatabaseEntry e;
        e.group = 1;
        e.writeStored(out);
        e.group = 300;   // damaged: unfiled, and the groups are not read
        e.writeStored(out);
        out.i32(1);
        out.zeros(44);
        writeFile(out);
        gc::horseDatabase db;
        ASSERT_TRUE(db.load(folder(), "Ann"));
        ASSERT_EQ(db.entryCount(), 2);
        EXPECT_EQ(db.entry(1)->group, 1);
        EXPECT_EQ(db.entry(2)->group, 0);
        EXPECT_EQ(db.groupCount(), 0);
    }
    // An empty database's file (0, 0, tag, groups) does not load.
    {
        gc::binaryWriter out;
        out.i32(0);
        out.i32(0);
        writeFile(out);
        gc::horseDatabase db;
        db.addGroup("kept?");
        EXPECT_FALSE(db.load(folder(), "Ann"));
        EXPECT_EQ(db.entryCount(), 0);
    }
    // A count far beyond the bytes, and a file that is no container, fail cleanly.
    {
        gc::binaryWriter out;
        out.i32(90000);
        writeFile(out);
        gc::horseDatabase db;
        EXPECT_FALSE(db.load(folder(), "Ann"));
        testsupport::writeFile(file(), "garbage");
        EXPECT_FALSE(db.load(folder(), "Ann"));
        EXPECT_EQ(db.entryCount(), 0);
    }
}

}  // namespace
