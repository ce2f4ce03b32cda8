// League races through the facade: the league file saved and read back unchanged, a broken file
// refused, day and race settings, entry checks, the entry queue with its per-trainer limit and
// its file, and the confirmed declarations.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "facade/views/horse_view.h"
#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/programme/league_races.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/model/shipped_world.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kTypeConditions = 24;
constexpr int kTypeMaiden = 1;

class LeagueOpsTest : public shippedworld::ShippedWorld {
protected:
    void SetUp() override {
        ShippedWorld::SetUp();
        gLeague.clear();
        gHorseDatabase.clearAll();
        gHorseDatabase.load(user_.prefix(), "Tester");   // no file: the path is kept for saves
        // Entries 1..4: two horses of each trainer; entry 4 is a three-year-old filly.
        addHorse("Ash Tree", gc::kSexColt, 4, "Trainer X");
        addHorse("Birch Bark", gc::kSexGelding, 5, "Trainer X");
        addHorse("Cedar Cone", gc::kSexColt, 4, "Trainer Y");
        addHorse("Damson Dew", gc::kSexFilly, 3, "Trainer Y");
    }
    void TearDown() override {
        gLeague.clear();
        gHorseDatabase.clearAll();
        // The database is process-wide: a later test's save must not write it into this test's
        // folder, which is gone by then.
        gHorseDatabase.path.clear();
        ShippedWorld::TearDown();
    }
    static void addHorse(const char* name, int sex, int age, const char* trainer) {
        gc::horse h{gc::horse::blankTag{}};
        h.setName(name, false);
        h.tail.sex = sex;
        h.setAge(age);
        ASSERT_TRUE(gHorseDatabase.addHorse(h, trainer, 0, nullptr, 0, 0, 0, false));
    }
    // A course of the home region of that kind; none when the region has none.
    static const gc::racecourse* courseOfKind(int kind) {
        for (int n = 1; n <= gWorld.courseCount(1); ++n)
            if (const gc::racecourse* c = gWorld.regionCourse(1, n); c != nullptr && c->kind == kind) return c;
        return nullptr;
    }
    // Day 1 with two meetings: meeting 1 races 1 and 2 (conditions races, every sex and age),
    // meeting 2 race 1 a maiden for colts and geldings of four and up.
    static void makeDay(int maxEntries) {
        ASSERT_EQ(GameFacade::addLeagueDay(), 1);
        ASSERT_TRUE(GameFacade::setLeagueDay(1, 6, 14, 3, 2));
        const gc::racecourse* flat = courseOfKind(gc::racecourse::kFlatCourse);
        ASSERT_NE(flat, nullptr);
        GameFacade::LeagueRaceValues v;
        v.raceType = kTypeConditions;
        v.distance = 10.0f;
        v.prize = 5000;
        v.maxEntries = maxEntries;
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 1, flat->worldId, 1, v, "The Opener"));
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 2, flat->worldId, 1, v, "The Second"));
        v.raceType = kTypeMaiden;
        v.females = 0;
        v.ageCode = 8;   // four and older
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 2, 1, flat->worldId, 1, v, "The Maiden"));
    }
    // A further day with one conditions race.
    static void addRaceDay(int expectedDay) {
        ASSERT_EQ(GameFacade::addLeagueDay(), expectedDay);
        GameFacade::LeagueRaceValues v;
        v.raceType = kTypeConditions;
        ASSERT_TRUE(GameFacade::setLeagueRace(expectedDay, 1, 1, courseOfKind(gc::racecourse::kFlatCourse)->worldId, 1, v,
                                              "Another day"));
    }
    fs::path leagueFile() const { return user_.path() / gc::leagueRaces::kFileName; }
    fs::path queueFile() const { return user_.path() / gc::leagueRaces::kQueueFile; }
};

TEST_F(LeagueOpsTest, DaysAndRacesAreStoredAndReadBack) {
    makeDay(2);
    ASSERT_EQ(GameFacade::leagueDayCount(), 1);
    EXPECT_STREQ(GameFacade::leagueRaceText(1, 1, 2), "The Second");
    EXPECT_EQ(GameFacade::leagueRaceText2(1, 1, 2), nullptr);
    ASSERT_TRUE(GameFacade::setLeagueRaceText(1, 1, 2, "second text"));
    EXPECT_TRUE(GameFacade::setLeagueRaceText(1, 1, 2, nullptr));   // none: no change
    EXPECT_STREQ(GameFacade::leagueRaceText2(1, 1, 2), "second text");
    EXPECT_EQ(GameFacade::leagueMaxEntries(1, 1, 1), 2);
    ASSERT_TRUE(GameFacade::setLeagueRaceValue(1, 1, 1, 3));
    EXPECT_EQ(GameFacade::leagueMaxEntries(1, 1, 1), 3);
    // Setting the race's conditions again keeps its second text.
    GameFacade::LeagueRaceValues v;
    v.raceType = kTypeConditions;
    ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 2, courseOfKind(gc::racecourse::kFlatCourse)->worldId, 1, v, "Renamed"));
    EXPECT_STREQ(GameFacade::leagueRaceText(1, 1, 2), "Renamed");
    EXPECT_STREQ(GameFacade::leagueRaceText2(1, 1, 2), "second text");

    // Out of range.
    EXPECT_FALSE(GameFacade::setLeagueRaceValue(2, 1, 1, 3));
    EXPECT_FALSE(GameFacade::setLeagueRaceText(1, 3, 1, "x"));
    EXPECT_FALSE(GameFacade::setLeagueDay(0, 6, 14, 3, 1));
    EXPECT_EQ(GameFacade::leagueMaxEntries(1, 1, 9), 0);
    EXPECT_EQ(GameFacade::leagueRaceText(5, 1, 1), nullptr);

    int meetings = 0, month = 0, dayOfMonth = 0, year = 0;
    auto block = std::make_unique<RaceDayData>();
    EXPECT_FALSE(GameFacade::leagueDayInfo(&meetings, 2, &month, &dayOfMonth, &year, block.get()));
    ASSERT_TRUE(GameFacade::leagueDayInfo(&meetings, 1, &month, &dayOfMonth, &year, block.get()));
    EXPECT_EQ(meetings, 2);
    EXPECT_EQ(month, 6);
    EXPECT_EQ(dayOfMonth, 14);
    EXPECT_EQ(year, 3);
    EXPECT_EQ(block->meetingCount, 2);
    EXPECT_EQ(block->meetings[1].raceCount, 2);
    EXPECT_EQ(block->meetings[2].raceCount, 1);
    EXPECT_EQ(block->meetings[2].races[1].raceType, kTypeMaiden);
    EXPECT_FLOAT_EQ(block->meetings[1].races[1].distance, 10.0f);

    // Saved, then read back unchanged; the save before keeps a backup.
    const std::vector<gc::leagueDay> days{*gLeague.day(1)};
    ASSERT_TRUE(GameFacade::backupAndSaveLeague());
    ASSERT_TRUE(fs::exists(leagueFile()));
    ASSERT_EQ(GameFacade::addLeagueDay(), 2);
    ASSERT_TRUE(GameFacade::backupAndSaveLeague());
    ASSERT_TRUE(fs::exists(leagueFile().string() + ".bak"));
    ASSERT_TRUE(GameFacade::loadLeagueDatabase());
    ASSERT_EQ(GameFacade::leagueDayCount(), 2);
    EXPECT_EQ(*gLeague.day(1), days[0]);

    // The backup holds the file before the last save: one day.
    fs::copy_file(leagueFile().string() + ".bak", leagueFile(), fs::copy_options::overwrite_existing);
    EXPECT_EQ(GameFacade::ensureLeagueLoaded(true), 1);
    EXPECT_EQ(*gLeague.day(1), days[0]);
}

TEST_F(LeagueOpsTest, ARaceWithoutTypeBecomesAHandicapByItsCourse) {
    ASSERT_EQ(GameFacade::addLeagueDay(), 1);
    ASSERT_TRUE(GameFacade::setLeagueDay(1, 3, 1, 2, 1));
    GameFacade::LeagueRaceValues v;   // race type 0
    const gc::racecourse* flat = courseOfKind(gc::racecourse::kFlatCourse);
    ASSERT_NE(flat, nullptr);
    ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 1, flat->worldId, 1, v, nullptr));
    EXPECT_EQ(gLeague.race(1, 1, 1)->raceType, 4);
    if (const gc::racecourse* jumps = courseOfKind(gc::racecourse::kJumpsCourse)) {
        ASSERT_TRUE(GameFacade::setLeagueRace(1, 1, 2, jumps->worldId, 6, v, nullptr));
        EXPECT_EQ(gLeague.race(1, 1, 2)->raceType, 8);
    }
    EXPECT_FALSE(GameFacade::setLeagueRace(1, 2, 1, flat->worldId, 1, v, nullptr));   // one meeting only
}

TEST_F(LeagueOpsTest, ABrokenFileIsRefusedWithOneFreshDay) {
    makeDay(0);
    fs::create_directories(leagueFile().parent_path());
    testsupport::writeFile(leagueFile(), std::string("not a league file at all"));
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 1));
    ASSERT_TRUE(GameFacade::loadLeagueDatabase());
    ASSERT_EQ(GameFacade::leagueDayCount(), 1);
    EXPECT_EQ(*gLeague.day(1), [] {
        gc::leagueDay fresh;
        fresh.meetings.resize(1);
        return fresh;
    }());
    EXPECT_EQ(GameFacade::queueCount(0), 1);   // the queue is not part of the file

    // A good file cut short is refused the same way.
    gLeague.clear();
    makeDay(0);
    ASSERT_TRUE(GameFacade::backupAndSaveLeague());
    const auto size = fs::file_size(leagueFile());
    fs::resize_file(leagueFile(), size / 2);
    ASSERT_TRUE(GameFacade::loadLeagueDatabase());
    EXPECT_EQ(GameFacade::leagueDayCount(), 1);
    EXPECT_EQ(gLeague.race(1, 1, 1), nullptr);
}

TEST_F(LeagueOpsTest, EntryChecks) {
    makeDay(0);
    EXPECT_STREQ(GameFacade::checkLeagueEntry(2, 1, 1, 1), "Entry Error!");
    EXPECT_STREQ(GameFacade::checkLeagueEntry(0, 1, 1, 1), "Entry Error!");
    EXPECT_STREQ(GameFacade::checkLeagueEntry(1, 99, 1, 1), "Entry Error!");
    EXPECT_EQ(GameFacade::checkLeagueEntry(1, 1, 1, 1), nullptr);
    EXPECT_EQ(GameFacade::checkLeagueEntry(1, 4, 1, 1), nullptr);
    // The maiden admits colts and geldings of four and up.
    EXPECT_STREQ(GameFacade::checkLeagueEntry(1, 4, 2, 1), loc_text(25));   // a filly
    gHorseDatabase.entryHorse(4)->tail.sex = gc::kSexColt;
    EXPECT_STREQ(GameFacade::checkLeagueEntry(1, 4, 2, 1), loc_text(26));   // three years old
    EXPECT_EQ(GameFacade::checkLeagueEntry(1, 1, 2, 1), nullptr);
    gHorseDatabase.entryHorse(1)->results.maiden[0] = 0;                  // a winner
    EXPECT_STREQ(GameFacade::checkLeagueEntry(1, 1, 2, 1), loc_text(28));
}

TEST_F(LeagueOpsTest, TheQueueRefusesRepeatsAndKeepsTheLimitPerTrainer) {
    makeDay(1);
    // The same horse twice for one race: refused; for another race of the day: taken.
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 1));
    EXPECT_FALSE(GameFacade::queueLeagueEntry(1, 1, 1, 1));
    EXPECT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 2));
    // One a trainer: the second horse of trainer X is refused while the first is only queued;
    // trainer Y's horse is taken.
    EXPECT_FALSE(GameFacade::queueLeagueEntry(2, 1, 1, 1));
    EXPECT_TRUE(GameFacade::queueLeagueEntry(3, 1, 1, 1));
    // A confirmed declaration counts for its trainer too.
    ASSERT_TRUE(gLeague.declare(1, 2, 1, 4));
    ASSERT_TRUE(GameFacade::setLeagueRaceValue(1, 2, 1, 1));
    EXPECT_FALSE(GameFacade::queueLeagueEntry(3, 1, 2, 1));
    EXPECT_TRUE(GameFacade::queueLeagueEntry(2, 1, 2, 1));
    // No such race.
    EXPECT_FALSE(GameFacade::queueLeagueEntry(1, 1, 2, 5));
    EXPECT_FALSE(GameFacade::queueLeagueEntry(1, 3, 1, 1));
    EXPECT_EQ(GameFacade::queueCount(0), 4);
    EXPECT_EQ(GameFacade::queueCount(1), 2);
    EXPECT_EQ(GameFacade::queueCount(4), 0);
}

TEST_F(LeagueOpsTest, QueueLookupsOrderAndRemoval) {
    makeDay(0);
    addRaceDay(2);
    EXPECT_EQ(GameFacade::findQueueEntry(1, 0, 0, 0), 0);   // empty queue
    EXPECT_EQ(GameFacade::clearQueue(false), 0);
    ASSERT_TRUE(GameFacade::queueLeagueEntry(2, 2, 1, 1));   // day 2 first
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 2));
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 1));
    // The queue is kept in race order.
    int day = 0, meeting = 0, race = 0;
    EXPECT_EQ(GameFacade::queueEntry(0, 1, &day, &meeting, &race), 1);
    EXPECT_EQ(day, 1);
    EXPECT_EQ(race, 1);
    EXPECT_EQ(GameFacade::queueEntry(0, 3, &day, &meeting, &race), 2);
    EXPECT_EQ(day, 2);
    EXPECT_EQ(GameFacade::queueEntry(1, 2, &day, &meeting, &race), 1);
    EXPECT_EQ(race, 2);
    EXPECT_EQ(GameFacade::queueEntry(1, 3, &day, &meeting, &race), 0);
    EXPECT_EQ(GameFacade::queueEntry(0, 0, &day, &meeting, &race), 0);

    // Meeting 0 matches the horse's first entry whatever its race.
    EXPECT_EQ(GameFacade::findQueueEntry(1, 1, 0, 2), 1);
    EXPECT_EQ(GameFacade::findQueueEntry(1, 1, 1, 2), 2);
    EXPECT_EQ(GameFacade::findQueueEntry(2, 1, 1, 2), 0);
    EXPECT_EQ(GameFacade::findQueueEntry(0, 1, 1, 1), 0);

    ASSERT_TRUE(GameFacade::removeQueueEntry(1));
    EXPECT_FALSE(GameFacade::removeQueueEntry(3));
    EXPECT_EQ(GameFacade::findQueueEntry(1, 1, 1, 2), 1);
    EXPECT_EQ(GameFacade::clearQueue(true), 0);
    EXPECT_EQ(GameFacade::queueCount(0), 2);
    EXPECT_EQ(GameFacade::clearQueue(false), 2);
    EXPECT_EQ(GameFacade::queueCount(0), 0);
}

TEST_F(LeagueOpsTest, TheQueueFileHoldsCountedTwelveByteEntries) {
    makeDay(0);
    ASSERT_TRUE(GameFacade::queueLeagueEntry(3, 1, 2, 1));
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 2));
    const std::string bytes = testsupport::readFile(queueFile());
    const std::string expected("\x02\0\0\0"
                               "\x01\0\0\0\x01\0\0\0\x01\x02\0\0"
                               "\x03\0\0\0\x01\0\0\0\x02\x01\0\0",
                               28);
    EXPECT_EQ(bytes, expected);

    // Read back into an empty queue; a queue that holds entries is not replaced.
    GameFacade::clearQueue(false);
    EXPECT_EQ(GameFacade::readQueueFile(), 2);
    int day = 0, meeting = 0, race = 0;
    EXPECT_EQ(GameFacade::queueEntry(0, 2, &day, &meeting, &race), 3);
    EXPECT_EQ(meeting, 2);
    GameFacade::removeQueueEntry(1);
    EXPECT_EQ(GameFacade::readQueueFile(), 1);

    // A file whose count runs past its end leaves the queue as it was.
    GameFacade::clearQueue(false);
    testsupport::writeFile(queueFile(), std::string("\x05\0\0\0\x01\0\0\0\x01\0\0\0\x01\x01\0\0", 16));
    EXPECT_EQ(GameFacade::readQueueFile(), 0);
    // Entries are handed on as league entry files.
    ASSERT_TRUE(GameFacade::queueLeagueEntry(3, 1, 2, 1));
    EXPECT_TRUE(GameFacade::exportQueuedHorse(1, "online name"));
    EXPECT_FALSE(GameFacade::exportQueuedHorse(2, "online name"));
    bool found = false;
    for (const auto& f : fs::directory_iterator(gHorseDatabase.exchangeFolder()))
        found = found || f.path().extension() == ".ent";
    EXPECT_TRUE(found);
}

TEST_F(LeagueOpsTest, AnExportedEntryIsDeclaredForTheRaceItNames) {
    makeDay(0);
    ASSERT_TRUE(GameFacade::queueLeagueEntry(3, 1, 2, 1));
    ASSERT_TRUE(GameFacade::exportQueuedHorse(1, "online name"));
    // The administrator's side reads the entry files in place of the database.
    ASSERT_EQ(gHorseDatabase.readLeagueEntries(), 1);
    ASSERT_TRUE(GameFacade::addDbHorseToLeagueRace(1));
    EXPECT_EQ(GameFacade::declarationCount(1, 2, 1), 1);
    EXPECT_EQ(GameFacade::declarationCount(0, 0, 0), 1);
    auto view = std::make_unique<HorseView>();
    ASSERT_TRUE(GameFacade::getDeclarationView(*view, 1, 2, 1, 1));
    EXPECT_STREQ(view->name, "Cedar Cone");
    EXPECT_FALSE(GameFacade::addDbHorseToLeagueRace(1));   // declared already
    EXPECT_FALSE(GameFacade::addDbHorseToLeagueRace(2));   // no such entry
}

TEST_F(LeagueOpsTest, DeclarationsAreCountedViewedAndGoWithTheirDay) {
    makeDay(0);
    addRaceDay(2);
    ASSERT_TRUE(gLeague.declare(1, 1, 1, 1));
    ASSERT_TRUE(gLeague.declare(1, 1, 1, 3));
    ASSERT_TRUE(gLeague.declare(1, 2, 1, 2));
    ASSERT_TRUE(gLeague.declare(2, 1, 1, 4));
    const int counts[][4] = {{0, 0, 0, 4}, {1, 0, 0, 3}, {1, 1, 0, 2}, {1, 1, 1, 2},
                             {1, 1, 2, 0}, {0, 2, 0, 1}, {2, 0, 0, 1}, {3, 0, 0, 0}};
    for (const auto& c : counts)
        EXPECT_EQ(GameFacade::declarationCount(c[0], c[1], c[2]), c[3]) << c[0] << "/" << c[1] << "/" << c[2];

    auto view = std::make_unique<HorseView>();
    ASSERT_TRUE(GameFacade::getDeclarationView(*view, 1, 1, 1, 2));
    EXPECT_STREQ(view->name, "Cedar Cone");
    EXPECT_EQ(view->fromDatabase, 1);
    EXPECT_FALSE(GameFacade::getDeclarationView(*view, 1, 1, 1, 3));
    EXPECT_FALSE(GameFacade::getDeclarationView(*view, 1, 1, 2, 1));

    auto card = std::make_unique<gc::RaceCardView>();
    EXPECT_FALSE(GameFacade::loadDeclarationCard(1, 1, 2, card.get()));
    ASSERT_TRUE(GameFacade::loadDeclarationCard(1, 1, 1, card.get()));
    EXPECT_EQ(card->runners, 2);
    EXPECT_EQ(card->horseName[1], "Ash Tree");
    EXPECT_EQ(card->trainerName[2], "Trainer Y");
    EXPECT_EQ(card->raceType, kTypeConditions);

    // Deleting a day removes its declarations and its queued entries.
    ASSERT_TRUE(GameFacade::queueLeagueEntry(2, 1, 1, 2));
    ASSERT_TRUE(GameFacade::queueLeagueEntry(4, 2, 1, 1));
    EXPECT_EQ(GameFacade::deleteLeagueDay(3), 0);
    EXPECT_EQ(GameFacade::deleteLeagueDay(1), 3);
    EXPECT_EQ(GameFacade::leagueDayCount(), 1);
    EXPECT_EQ(GameFacade::declarationCount(0, 0, 0), 1);
    int day = 0, meeting = 0, race = 0;
    EXPECT_EQ(GameFacade::queueCount(0), 1);
    EXPECT_EQ(GameFacade::queueEntry(0, 1, &day, &meeting, &race), 4);
    EXPECT_EQ(day, 1);   // the later day moved down
}

TEST_F(LeagueOpsTest, EnsureLoadedAnswersWhatIsThereOrReloads) {
    makeDay(0);
    EXPECT_EQ(GameFacade::ensureLeagueLoaded(false), 1);   // days, no queue
    ASSERT_TRUE(GameFacade::queueLeagueEntry(1, 1, 1, 1));
    ASSERT_TRUE(GameFacade::queueLeagueEntry(3, 1, 1, 1));
    EXPECT_EQ(GameFacade::ensureLeagueLoaded(false), 2);   // the queue's size
    // A reload reads the file (none here: one fresh day) and empties the queue.
    EXPECT_EQ(GameFacade::ensureLeagueLoaded(true), 1);
    EXPECT_EQ(GameFacade::queueCount(0), 0);
    EXPECT_EQ(gLeague.race(1, 1, 1), nullptr);
}

}  // namespace
