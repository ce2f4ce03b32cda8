// The programme's process-wide lists: the transfer list and its file saves/ttf.db, the legends
// list and db/lx.db with its game section, the league races store with its entry queue, and
// the post-race notes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/core/binary_stream.h"
#include "model/core/user_folder.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/programme/league_races.h"
#include "model/programme/legends_list.h"
#include "model/programme/race_notes.h"
#include "model/programme/transfer_list.h"
#include "model/racing/race_card.h"
#include "model/rules/racing_rules.h"
#include "tests/model/horse/horse_test_world.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test runs against a fresh temporary user folder, so calls such as list.save() that take no
// path write there. The base world is built first and torn down last. The folder setting is
// process-wide, so the old one is kept in oldUser_ and put back after the test.
class ProgrammeLists : public horsetest::HorseWorld {
protected:
    void SetUp() override {
        HorseWorld::SetUp();
        oldUser_ = LIB::userFolder();
        // Only the saves folder is made here. Tests that write db/lx.db create the db folder
        // themselves.
        fs::create_directories(user_.path() / "saves");
        LIB::setUserFolder(user_.prefix());
    }
    void TearDown() override {
        // Without this, the process-wide setting would still name this test's folder when the next
        // test starts.
        LIB::setUserFolder(oldUser_);
        HorseWorld::TearDown();
    }

    // Builds a horse that belongs to no world slot; the caller owns it until it is moved into a
    // list. The legend flag attaches legendData, without which legendsList::add refuses the horse.
    static std::unique_ptr<gc::horse> namedHorse(const char* name, int seed, bool legend = false) {
        auto h = std::make_unique<gc::horse>(seed, 0, 1, 0);
        h->setName(name, false);
        if (legend) {
            h->legendData = std::make_unique<gc::legendData>();
            h->legendData->addTarget(1, "Derby", "Epsom", 6, 0);
            h->legendData->entryYear = 3;
        }
        return h;
    }

    // The written bytes stand in for an equality operator: they cover the horses, their order and
    // the save counter, so one comparison detects a change in any of them.
    static std::string bytesOf(const gc::transferList& l) {
        gc::binaryWriter out;
        l.write(out);
        return out.buffer();
    }

    testsupport::TempDir user_;
    std::string oldUser_;
};

// Positions count from 1, and add answers the new horse's position. 0 is the refusal answer and
// names no horse, so horse(0) and horse(size + 1) both give null.
TEST_F(ProgrammeLists, TransferListKeepsItsHorsesInOrder) {
    gc::transferList list;
    EXPECT_EQ(list.size(), 0);
    EXPECT_EQ(list.horse(1), nullptr);
    EXPECT_EQ(list.add(namedHorse("Alpha", 1)), 1);
    EXPECT_EQ(list.add(namedHorse("Beta", 2)), 2);
    EXPECT_EQ(list.add(namedHorse("Gamma", 3)), 3);
    EXPECT_EQ(list.add(nullptr), 0);
    EXPECT_FALSE(list.removeAt(0));
    EXPECT_FALSE(list.removeAt(4));
    // Removing from the middle closes the gap: Gamma moves from position 3 to 2, so a position
    // held across a removal may name another horse.
    EXPECT_TRUE(list.removeAt(2));
    ASSERT_EQ(list.size(), 2);
    EXPECT_STREQ(list.horse(2)->nameOrNull(), "Gamma");
    EXPECT_EQ(list.horse(0), nullptr);
    EXPECT_EQ(list.horse(3), nullptr);
    EXPECT_EQ(gc::transferList::transferFee(), gRules.scaleMoney(20000));
}

TEST_F(ProgrammeLists, TransferListFileRoundTripsAndCountsItsSaves) {
    gc::transferList list;
    list.add(namedHorse("Alpha", 1));
    list.add(namedHorse("Beta", 2));
    ASSERT_TRUE(list.save());
    // The second save has to replace an existing file, and it raises the counter from 1 to 2. The
    // counter travels in the file, since a list that never saved reads back 2.
    ASSERT_TRUE(list.save());
    EXPECT_EQ(list.saveCounter(), 2);
    EXPECT_TRUE(fs::exists(user_.path() / "saves" / "ttf.db"));
    EXPECT_FALSE(fs::exists(user_.path() / "saves" / "temp.db"));   // the work file goes

    gc::transferList back;
    ASSERT_TRUE(back.load());
    EXPECT_EQ(back.saveCounter(), 2);
    ASSERT_EQ(back.size(), 2);
    EXPECT_STREQ(back.horse(1)->nameOrNull(), "Alpha");
    EXPECT_EQ(bytesOf(back), bytesOf(list));

    // A missing file or a short content leaves the list as it was.
    fs::remove(user_.path() / "saves" / "ttf.db");
    EXPECT_FALSE(back.load());
    EXPECT_EQ(back.size(), 2);
    const std::string full = bytesOf(list);
    // The cuts fall at chosen places: nothing at all, inside the 4-byte horse count, just after
    // the 8-byte header, halfway, and one byte short. A read that filled the list as it went along
    // would fail the byte comparison.
    for (std::size_t n : {std::size_t{0}, std::size_t{3}, std::size_t{8}, full.size() / 2, full.size() - 1}) {
        gc::binaryReader in(full.substr(0, n));
        EXPECT_FALSE(back.read(in)) << n;
        EXPECT_EQ(bytesOf(back), full);
    }
}

TEST_F(ProgrammeLists, TransferListHandMadeHeader) {
    // count 0, counter 7
    gc::transferList list;
    // The explicit length 8 is needed because the text holds zero bytes; built from the pointer
    // alone, the string would stop at once. The two fields are little-endian 32-bit numbers, so 07
    // 00 00 00 is 7.
    gc::binaryReader in(std::string("\x00\x00\x00\x00\x07\x00\x00\x00", 8));
    ASSERT_TRUE(list.read(in));
    EXPECT_EQ(list.saveCounter(), 7);
    EXPECT_EQ(bytesOf(list), std::string("\x00\x00\x00\x00\x07\x00\x00\x00", 8));
    // Four ff bytes are -1 as a signed 32-bit count, which must be refused rather than taken as a
    // huge number of horses.
    gc::binaryReader negative(std::string("\xff\xff\xff\xff\x07\x00\x00\x00", 8));
    EXPECT_FALSE(list.read(negative));
}

TEST_F(ProgrammeLists, LegendsDatabaseRoundTripsAndRefusesBadFiles) {
    gc::legendsList legends;
    EXPECT_EQ(legends.count(), 0);
    // A refused horse uses up no position: the next accepted one still gets 1.
    EXPECT_EQ(legends.add(namedHorse("Plain", 4)), 0);   // no legend data
    EXPECT_EQ(legends.add(namedHorse("Ballyhoo", 5, true)), 1);
    EXPECT_EQ(legends.add(namedHorse("Dunmore Lad", 6, true)), 2);
    legends.setDatabaseValue(41);
    const std::string folder = user_.prefix();
    fs::create_directories(user_.path() / "db");
    ASSERT_TRUE(legends.save(folder));
    EXPECT_TRUE(fs::exists(user_.path() / "db" / "lx.db"));

    gc::legendsList back;
    ASSERT_TRUE(back.load(folder));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.databaseValue(), 41);
    EXPECT_STREQ(back.legend(2)->nameOrNull(), "Dunmore Lad");
    ASSERT_TRUE(back.legend(1)->legendData);
    // The pointers are dereferenced so that the contents are compared; the loaded legend owns a
    // separate legendData object.
    EXPECT_EQ(*back.legend(1)->legendData, *legends.legend(1)->legendData);
    gc::binaryWriter a;
    gc::binaryWriter b;
    legends.write(a);
    back.write(b);
    EXPECT_EQ(a.buffer(), b.buffer());

    EXPECT_TRUE(back.remove(1));
    EXPECT_FALSE(back.remove(5));
    EXPECT_EQ(back.count(), 1);
    // A missing file and a truncated content leave the list unchanged.
    fs::remove(user_.path() / "db" / "lx.db");
    EXPECT_FALSE(back.load(folder));
    EXPECT_EQ(back.count(), 1);
    // The cut content describes two legends while the list holds one, so a read that replaced the
    // list before failing would show in the count.
    for (std::size_t n : {std::size_t{0}, std::size_t{6}, a.buffer().size() - 1}) {
        gc::binaryReader in(a.buffer().substr(0, n));
        EXPECT_FALSE(back.read(in)) << n;
        EXPECT_EQ(back.count(), 1);
    }
    // Emptying the list also resets the database value, which was 41 after the load.
    back.init();
    EXPECT_EQ(back.count(), 0);
    EXPECT_EQ(back.databaseValue(), 0);
}

TEST_F(ProgrammeLists, EnteredLegendsAndTheirSlotTest) {
    gc::legendsList legends;
    gc::horse* racing = addHorse(11, gc::kSlotRacing, "Runner");
    gc::horse* other = addHorse(12, gc::kSlotRacing, "Other");
    legends.addEnteredLegend(racing->id);
    legends.addEnteredLegend(other->id);
    // Entered legends are kept as bare ids. An id with no horse behind it is accepted here, and
    // the later queries have to cope with it.
    legends.addEnteredLegend(999);
    EXPECT_EQ(legends.enteredCount(), 3);
    EXPECT_EQ(legends.enteredLegend(2), other->id);
    EXPECT_EQ(legends.enteredLegend(4), 0);
    EXPECT_FALSE(legends.legendRetired(1));
    EXPECT_FALSE(legends.legendRetired(3));   // no such slot
    // Horse ids count from 1 while horseSlots is indexed from 0, hence the subtraction. Archiving
    // the slot as retired is what turns the answer for entry 2 from false to true.
    ASSERT_TRUE(gWorld.horseSlots[static_cast<std::size_t>(other->id) - 1]->archive(gc::kSlotRetired, true));
    EXPECT_TRUE(legends.legendRetired(2));

    gc::binaryWriter out;
    legends.writeGameSection(out);
    // The section is a count followed by the ids, each in 4 little-endian bytes: 3, then 1, 2 and
    // 999 (0x03e7, stored as e7 03). The ids are 1 and 2, so the 11 and 12 given to addHorse are
    // not the ids.
    const std::string expected("\x03\x00\x00\x00\x01\x00\x00\x00\x02\x00\x00\x00\xe7\x03\x00\x00", 16);
    EXPECT_EQ(out.buffer(), expected);
    gc::legendsList back;
    gc::binaryReader in(expected);
    ASSERT_TRUE(back.readGameSection(in));
    EXPECT_EQ(back.enteredLegend(3), 999);
    // Ten bytes hold the count of 3, one whole id and half of the second. The read must fail and
    // leave the three entries in place.
    gc::binaryReader shortSection(expected.substr(0, 10));
    EXPECT_FALSE(back.readGameSection(shortSection));
    EXPECT_EQ(back.enteredCount(), 3);
}

// Gives a race with fixed conditions, so tests vary just the name and the entry limit. A females
// value of 0 becomes the sex flags 1,1,1,0,0 when the race is turned into a programme race.
gc::leagueRace sprint(const char* name, int maxEntries) {
    gc::leagueRace r;
    r.region = 1;
    r.courseId = 100002;
    r.subCourse = 1;
    r.going = 3;
    r.raceType = 24;
    r.distance = 6.0f;
    r.ageGroup = 7;
    r.prize = 9000;
    r.females = 0;
    r.maxEntries = maxEntries;
    r.name = std::string(name);
    return r;
}

TEST_F(ProgrammeLists, LeagueDaysRacesAndDeclarations) {
    gc::leagueRaces league;
    EXPECT_EQ(league.addDay(), 1);
    EXPECT_EQ(league.addDay(), 2);
    // setDay answers the day's number, or 0 when it refuses. The last argument is the number of
    // meetings: 2 is accepted and 4 refused. Month 13 and a day that was never added are refused
    // too.
    EXPECT_EQ(league.setDay(1, 5, 14, 2, 2), 1);
    EXPECT_EQ(league.setDay(1, 13, 1, 2, 2), 0);
    EXPECT_EQ(league.setDay(1, 5, 14, 2, 4), 0);
    EXPECT_EQ(league.setDay(3, 5, 14, 2, 1), 0);
    EXPECT_TRUE(league.setRace(1, 2, 3, sprint("Sprint", 2)));
    EXPECT_FALSE(league.setRace(1, 3, 1, sprint("X", 0)));   // the day has two meetings
    EXPECT_FALSE(league.setRace(1, 1, 9, sprint("X", 0)));
    ASSERT_NE(league.race(1, 2, 3), nullptr);
    EXPECT_EQ(league.race(1, 2, 3)->name, std::string("Sprint"));
    EXPECT_NE(league.race(1, 2, 1), nullptr);   // the meeting grew to race 3
    EXPECT_EQ(league.race(1, 2, 4), nullptr);

    EXPECT_TRUE(league.declare(1, 2, 3, 17));
    EXPECT_FALSE(league.declare(1, 2, 3, 17));
    EXPECT_TRUE(league.declare(1, 2, 3, 18));
    // The last argument is a position in the declarations, not a horse id. Removing position 1
    // drops horse 17 and leaves 18 alone, so position 2 no longer exists.
    EXPECT_TRUE(league.removeDeclaration(1, 2, 3, 1));
    EXPECT_FALSE(league.removeDeclaration(1, 2, 3, 2));
    EXPECT_EQ(league.race(1, 2, 3)->declarations, (std::vector<int32_t>{18}));
    // Setting a race again keeps its declarations.
    EXPECT_TRUE(league.setRace(1, 2, 3, sprint("Sprint Two", 2)));
    EXPECT_EQ(league.race(1, 2, 3)->declarations.size(), 1u);

    gc::programmeRace r;
    ASSERT_TRUE(league.raceAsProgramme(1, 2, 3, r));
    EXPECT_EQ(r.courseId, 100002);
    EXPECT_EQ(r.sexFlags, (std::array<uint8_t, 5>{1, 1, 1, 0, 0}));
    // Day 2 was added but no race was set on it, so there is nothing to convert.
    EXPECT_FALSE(league.raceAsProgramme(2, 1, 1, r));
    EXPECT_TRUE(league.markRun(1, 2, 3));
    EXPECT_EQ(league.race(1, 2, 3)->run, 1);

    gc::binaryWriter out;
    league.write(out);
    gc::leagueRaces back;
    gc::binaryReader in(out.buffer());
    ASSERT_TRUE(back.read(in));
    // The read must use up exactly what the write produced, or whatever followed it in a shared
    // stream would be read from the wrong place.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(*back.day(1), *league.day(1));
    gc::binaryWriter again;
    back.write(again);
    EXPECT_EQ(again.buffer(), out.buffer());
    // Cuts at each fifth byte land in different fields. Every one must fail, and the check after
    // the loop shows that day 1 survived all the failed reads.
    for (std::size_t n = 0; n < out.buffer().size(); n += 5) {
        gc::binaryReader cut(out.buffer().substr(0, n));
        EXPECT_FALSE(back.read(cut)) << n;
    }
    EXPECT_EQ(*back.day(1), *league.day(1));

    // Deleting day 1 moves day 2 down to number 1, which is why deleting day 2 straight afterwards
    // fails.
    EXPECT_TRUE(league.deleteDay(1));
    EXPECT_EQ(league.dayCount(), 1);
    EXPECT_FALSE(league.deleteDay(2));
}

TEST_F(ProgrammeLists, LeagueResultsAreRecordedPerRaceAndSaved) {
    gc::leagueRaces league;
    league.addDay();
    league.setDay(1, 6, 1, 1, 2);
    league.setRace(1, 2, 2, sprint("Result Stakes", 0));
    gc::raceCard card;
    // Setting race 2 grew the meeting to two races, so race 3 does not exist and the result is
    // refused.
    EXPECT_FALSE(league.recordResult(nullptr, card, 1, 2, 3));   // no such race
    ASSERT_TRUE(league.recordResult(nullptr, card, 1, 2, 2));
    EXPECT_EQ(league.race(1, 2, 2)->run, 1);
    EXPECT_EQ(league.resultCount(1, 2, 2), 1);
    EXPECT_EQ(league.resultCount(1, 2, 1), 0);
    // Zeros for meeting and race widen the count to the whole day. A day that does not exist
    // counts 0.
    EXPECT_EQ(league.resultCount(1, 0, 0), 1);
    EXPECT_EQ(league.resultCount(2, 0, 0), 0);
    gc::binaryWriter out;
    league.write(out);
    gc::leagueRaces back;
    gc::binaryReader in(out.buffer());
    ASSERT_TRUE(back.read(in));
    EXPECT_EQ(back.resultCount(1, 2, 2), 1);
    gc::binaryWriter again;
    back.write(again);
    EXPECT_EQ(again.buffer(), out.buffer());
}

TEST_F(ProgrammeLists, LeagueStoreFileKeepsABackup) {
    gc::leagueRaces league;
    league.addDay();
    // No setDay call comes first: a newly added day already takes a race in its first meeting.
    league.setRace(1, 1, 1, sprint("Mile", 0));
    ASSERT_TRUE(league.save());
    // The backup is looked for after a second save, when there is an earlier store file to keep.
    // The fixture does not make the exports folders, so saving must create them.
    ASSERT_TRUE(league.save());
    const fs::path file = user_.path() / "exports" / "leagueraces" / "league_db.db";
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(fs::exists(file.string() + ".bak"));
    gc::leagueRaces back;
    ASSERT_TRUE(back.load());
    ASSERT_NE(back.race(1, 1, 1), nullptr);
    EXPECT_EQ(back.race(1, 1, 1)->name, std::string("Mile"));
}

// The legends database and the league store are read in memory and written beside their names:
// a folder where the old work file lay (a place nothing may be written) changes nothing.
TEST_F(ProgrammeLists, LegendsAndLeagueFilesNeedNoWorkFile) {
    const fs::path work = user_.path() / "saves" / "temp.db";
    // A folder with something in it can neither be opened for writing as a file nor be removed by
    // fs::remove, so any use of saves/temp.db as a work file would fail.
    fs::create_directories(work / "taken");
    fs::create_directories(user_.path() / "db");
    gc::legendsList legends;
    ASSERT_EQ(legends.add(namedHorse("Ballyhoo", 5, true)), 1);
    ASSERT_TRUE(legends.save(user_.prefix()));
    gc::legendsList legendsBack;
    ASSERT_TRUE(legendsBack.load(user_.prefix()));
    EXPECT_EQ(legendsBack.count(), 1);

    gc::leagueRaces league;
    league.addDay();
    league.setRace(1, 1, 1, sprint("Mile", 0));
    ASSERT_TRUE(league.save());
    gc::leagueRaces leagueBack;
    ASSERT_TRUE(leagueBack.load());
    ASSERT_NE(leagueBack.race(1, 1, 1), nullptr);

    EXPECT_TRUE(fs::is_directory(work / "taken"));
    // A completed save must leave no .new file behind in either folder.
    for (const fs::path& folder : {user_.path() / "db", user_.path() / "exports" / "leagueraces"})
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_NE(e.path().extension(), ".new") << e.path();
}

TEST_F(ProgrammeLists, LeagueEntryQueueRefusalsAndFile) {
    gc::leagueRaces league;
    league.addDay();
    league.setRace(1, 1, 1, sprint("Capped", 2));
    league.declare(1, 1, 1, 50);
    EXPECT_TRUE(league.submitEntry(7, 1, 1, 1));
    EXPECT_FALSE(league.submitEntry(7, 1, 1, 1));   // queued already
    // The limit counts declarations and queued entries together: horse 50 is declared and horse 7
    // queued, which makes 2 of 2 and leaves no place for horse 8.
    EXPECT_FALSE(league.submitEntry(8, 1, 1, 1));   // one declared and one queued reach 2
    EXPECT_FALSE(league.submitEntry(8, 1, 1, 2));   // no such race
    EXPECT_EQ(league.queueSize(), 1);
    const fs::path file = user_.path() / "exports" / "leagueraces" / "entries_temp.db";
    // No save is called here, because submitting an entry writes the queue file itself. The 16
    // bytes are a count of 1, horse 7, a 4-byte 1, two single bytes of 1 and two zero bytes.
    EXPECT_EQ(testsupport::readFile(file),
              std::string("\x01\x00\x00\x00\x07\x00\x00\x00\x01\x00\x00\x00\x01\x01\x00\x00", 16));

    gc::leagueRaces other;
    EXPECT_EQ(other.loadQueue(), 1);
    EXPECT_EQ(*other.queueEntry(1), *league.queueEntry(1));
    // A queue that has entries is not read again; a missing file leaves the queue empty.
    EXPECT_EQ(other.loadQueue(), 1);
    fs::remove(file);
    gc::leagueRaces empty;
    EXPECT_EQ(empty.loadQueue(), 0);
    EXPECT_TRUE(other.removeQueueEntry(1));
    EXPECT_FALSE(other.removeQueueEntry(1));
}

TEST_F(ProgrammeLists, RaceNotesListAndClear) {
    gc::raceNotes notes;
    EXPECT_TRUE(notes.empty());
    gc::raceNote n;
    n.kind = 6;
    n.title = "Stewards";
    n.trainerId = 100003;
    notes.add(n);
    // The same local note is changed and added again, so the second note differs from the first in
    // kind and keeps its title.
    n.kind = 2;
    notes.add(n);
    EXPECT_EQ(notes.size(), 2);
    EXPECT_EQ(notes.note(2)->kind, 2);
    EXPECT_EQ(notes.note(1)->title, "Stewards");
    EXPECT_EQ(notes.note(0), nullptr);
    EXPECT_EQ(notes.note(3), nullptr);
    notes.clear();
    EXPECT_EQ(notes.size(), 0);
    // The process-wide objects start empty.
    EXPECT_EQ(gRaceNotes.size(), 0);
    // These hold because the tests here fill local objects. A test in the same process that fills
    // one of these globals must empty it again.
    EXPECT_EQ(gTransferList.size(), 0);
    EXPECT_EQ(gLegends.count(), 0);
    EXPECT_EQ(gLeague.dayCount(), 0);
    EXPECT_EQ(gLeague.queueSize(), 0);
}

}  // namespace
