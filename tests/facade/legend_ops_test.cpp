// Legends, pedigrees and the horse database over a whole new game: legend settings, renames,
// targets, the legends file saved and read back, name searches, pedigree walks and database
// entries.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "model/core/fatal.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/legends_list.h"
#include "model/racing/run_history.h"
#include "model/rules/loc_text.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The suite shares one game, started once, so whatever a test does to world horses or the horse
// database carries over to the next one unless the test undoes it. Only the legends list starts
// empty each time, which is why tests can count on their first legend having number 1.
class LegendOpsTest : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() {
        startGame({1, 1000, "Lena Legend"});
    }
    static void TearDownTestSuite() {
        gLegends.init();
        endGame();
    }
    void SetUp() override { gLegends.init(); }

    // The n-th live horse of the world (1-based), skipping empty slots.
    static gc::horse& worldHorse(int n) {
        // The countdown is the last operand, so null and empty slots are passed over without using
        // up n. With an empty first slot, worldHorse(1) answers the horse of the next filled one.
        for (gc::horseSlot* s : gWorld.horseSlots)
            if (s != nullptr && s->holdsHorse() && --n == 0) return *s->horse();
        // ADD_FAILURE marks the test as failed but does not leave the function, and a reference
        // still has to be returned.
        ADD_FAILURE() << "too few horses";
        return *gWorld.horseSlots.front()->horse();
    }
    // Legend 1, made from a world horse.
    static gc::legendData& firstLegend() {
        // Needs the empty list that SetUp leaves, or the new legend would not be number 1. The
        // reference returned points into the list and must not be used after gLegends.init().
        EXPECT_EQ(GameFacade::addHorseToLegends(worldHorse(1).id), 1);
        return *gLegends.legend(1)->legendData;
    }
};

TEST_F(LegendOpsTest, AHorseBecomesALegendAsAFreeCopy) {
    // Horse ids count from 1, so 0 and one more than the number of slots both name no horse and
    // answer 0.
    EXPECT_EQ(GameFacade::addHorseToLegends(0), 0);
    EXPECT_EQ(GameFacade::addHorseToLegends(static_cast<int>(gWorld.horseSlots.size()) + 1), 0);
    gc::horse& h = worldHorse(1);
    ASSERT_EQ(GameFacade::addHorseToLegends(h.id), 1);
    const gc::horse* legend = gLegends.legend(1);
    ASSERT_NE(legend, nullptr);
    EXPECT_NE(legend, &h);
    EXPECT_EQ(legend->name, h.name);
    EXPECT_NE(legend->legendData, nullptr);
    EXPECT_EQ(legend->trainer(), nullptr);   // the list outlives the world
    EXPECT_EQ(legend->owner(), nullptr);
    EXPECT_FALSE(GameFacade::isLegend(h.id));
    // Adding a horse to the list leaves the world horse itself unmarked; isLegend answers by the
    // legend data that horse carries. The data is deleted again so that the shared world keeps an
    // ordinary horse here.
    h.ensureLegendData();
    EXPECT_TRUE(GameFacade::isLegend(h.id));
    h.deleteLegendData();

    EXPECT_EQ(GameFacade::copyLegend(1), 2);
    EXPECT_EQ(GameFacade::copyLegend(9), 0);
    // The copy made number 2 the last legend, so removing it a second time finds nothing and must
    // leave legend 1 alone.
    EXPECT_TRUE(GameFacade::removeLegend(2));
    EXPECT_FALSE(GameFacade::removeLegend(2));
    EXPECT_EQ(gLegends.count(), 1);
}

TEST_F(LegendOpsTest, SettingsOfALegend) {
    gc::legendData& d = firstLegend();
    GameFacade::setLegendIncluded(1, 1);
    EXPECT_EQ(GameFacade::legendIncluded(1), 1);
    // Switching a legend on also gives it entry year 1, and switching it off sets the year back to
    // 0, even one chosen since, such as the 6 below. A caller who wants another year must set it
    // after the switch.
    EXPECT_EQ(d.entryYear, 1);
    GameFacade::setLegendEntryYear(1, 6);
    GameFacade::setLegendIncluded(1, 0);
    EXPECT_EQ(d.included, 0);
    EXPECT_EQ(d.entryYear, 0);

    GameFacade::setLegendStartAge(1, 7);
    GameFacade::setLegendEntryYear(1, 4);
    GameFacade::setLegendRetireFlag(1, 0);
    GameFacade::setLegendCareerFlag(1, 1);
    GameFacade::setLegendScheduleFlag(1, 1);
    EXPECT_EQ(GameFacade::legendStartAge(1), 7);
    EXPECT_EQ(GameFacade::legendEntryYear(1), 4);
    EXPECT_EQ(GameFacade::legendRetireFlag(1), 0);
    EXPECT_EQ(GameFacade::legendCareerFlag(1), 1);
    EXPECT_EQ(GameFacade::legendScheduleFlag(1), 1);
    // The fields are read directly as well, so a getter and setter that agreed with each other but
    // missed the legend's own data would still fail.
    EXPECT_EQ(d.startAge, 7);
    EXPECT_EQ(d.retireFlag, 0);
    EXPECT_EQ(d.careerFlag, 1);
    EXPECT_EQ(d.fixedSchedule, 1);

    // A number that names no legend answers 0 and changes nothing.
    GameFacade::setLegendStartAge(2, 9);
    GameFacade::setLegendIncluded(2, 1);
    EXPECT_EQ(GameFacade::legendStartAge(2), 0);
    EXPECT_EQ(GameFacade::legendIncluded(2), 0);
    EXPECT_EQ(GameFacade::legendTargetCount(2), 0);
    EXPECT_EQ(d.startAge, 7);
}

TEST_F(LegendOpsTest, OnlyIncludedLegendsOfThisYearEnterTheWorld) {
    firstLegend();
    const std::size_t slots = gWorld.horseSlots.size();
    // Each half breaks one condition alone: first the right year with the legend switched off,
    // then a legend switched on for next year. The year is set second in both, because the switch
    // overwrites it.
    GameFacade::setLegendIncluded(1, 0);
    GameFacade::setLegendEntryYear(1, gGame.yearNumber);
    EXPECT_EQ(GameFacade::enterLegends(), 0);
    GameFacade::setLegendIncluded(1, 1);
    GameFacade::setLegendEntryYear(1, gGame.yearNumber + 1);
    EXPECT_EQ(GameFacade::enterLegends(), 0);
    EXPECT_EQ(gWorld.horseSlots.size(), slots);

    GameFacade::setLegendEntryYear(1, gGame.yearNumber);
    EXPECT_EQ(GameFacade::enterLegends(), 1);
    // Horse ids are slot numbers from 1, so the slot count is itself the id of the last slot,
    // where the newcomer is expected.
    const gc::horse* entered = gWorld.horse(static_cast<int>(gWorld.horseSlots.size()));
    ASSERT_NE(entered, nullptr);
    EXPECT_TRUE(GameFacade::isLegend(entered->id));
    EXPECT_EQ(entered->name, gLegends.legend(1)->name);
}

TEST_F(LegendOpsTest, RenamingTrimsAndCapitalisesOrRefuses) {
    firstLegend();
    // Outer blanks go, the first letter is raised and the rest lowered, while blanks inside the
    // name stay: the three between the words of the first case survive. Length is judged after
    // trimming, so the padded "a" counts as one letter and is refused.
    const struct {
        const char* given;
        const char* stored;   // null: refused
    } cases[] = {
        {"  red   RUM  ", "Red   rum"},
        {"golden miller", "Golden miller"},
        {"   a   ", nullptr},
        {"", nullptr},
        {"abcdefghijklmnopqrstuvwxyzabcde", nullptr},   // 31 letters
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        const std::string before = gLegends.legend(1)->name;
        // A successful rename rewrites the caller's text in place, so it needs a writable buffer
        // and not the literal. The longest case, 31 letters and the terminator, fits in 64.
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%s", c.given);
        // Null means success here; a refusal answers the message to show and leaves the stored
        // name as it was.
        const char* got = GameFacade::renameLegend(1, buffer);
        if (c.stored == nullptr) {
            ASSERT_NE(got, nullptr);
            EXPECT_STREQ(got, loc_text(880));
            EXPECT_EQ(gLegends.legend(1)->name, before);
        } else {
            EXPECT_EQ(got, nullptr);
            EXPECT_STREQ(buffer, c.stored);
            EXPECT_EQ(gLegends.legend(1)->name, c.stored);
        }
    }
    EXPECT_STREQ(GameFacade::renameLegend(1, nullptr), loc_text(880));
}

TEST_F(LegendOpsTest, TargetsStaySortedByAge) {
    gc::legendData& d = firstLegend();
    // The first value packs the region as a multiple of kRegionFactor: 3 * kRegionFactor + 12 is
    // read back below as region 3. The 4 comes back in bytes[0] and 777 as raceRef.
    GameFacade::LegendRaceRecord spring{3 * GameFacade::kRegionFactor + 12, 1, "Spring Cup", "Course A", 4, 777};
    GameFacade::LegendRaceRecord autumn{1 * GameFacade::kRegionFactor + 5, 0, "Autumn Stakes", nullptr, 10, 888};
    ASSERT_TRUE(GameFacade::addLegendTarget(1, spring));
    ASSERT_TRUE(GameFacade::addLegendTarget(1, autumn));
    EXPECT_FALSE(GameFacade::addLegendTarget(3, spring));
    ASSERT_EQ(GameFacade::legendTargetCount(1), 2);

    GameFacade::LegendTargetRecord t{};
    ASSERT_TRUE(GameFacade::legendTarget(1, 1, &t));
    // The record given carries no age; the target starts at 2.
    EXPECT_EQ(t.age, 2);
    EXPECT_EQ(t.region, 3);
    EXPECT_EQ(t.raceRef, 777);
    EXPECT_STREQ(t.raceName, "Spring Cup");
    EXPECT_STREQ(t.raceText, "Course A");
    EXPECT_EQ(t.bytes[0], 4);
    EXPECT_FALSE(GameFacade::legendTarget(1, 3, &t));
    EXPECT_FALSE(GameFacade::legendTarget(4, 1, &t));

    // A target of age 12 steps round to 2 and moves to the front.
    d.target(2)->age = 12;
    // Writing the age directly bypasses the ordering, so the list is sorted by hand before a
    // target is addressed by number again. Age 12 keeps this one in second place.
    d.sortTargets();
    // The answer is the target's new age. Target numbers are places in the sorted list, so a step
    // can change which target a number names.
    EXPECT_EQ(GameFacade::stepLegendTarget(1, 2), 2);
    ASSERT_TRUE(GameFacade::legendTarget(1, 1, &t));
    EXPECT_EQ(t.age, 2);
    // Below the upper end a step adds one year, 2 to 3; a number without a target answers 0.
    EXPECT_EQ(GameFacade::stepLegendTarget(1, 1), 3);
    EXPECT_EQ(GameFacade::stepLegendTarget(1, 9), 0);

    GameFacade::removeLegendTarget(1, 5);   // beyond the count: nothing
    EXPECT_EQ(GameFacade::legendTargetCount(1), 2);
    GameFacade::removeLegendTarget(1, 1);
    EXPECT_EQ(GameFacade::legendTargetCount(1), 1);
}

TEST_F(LegendOpsTest, TheLegendsListIsSavedAndReadBack) {
    const fs::path work = dir->path() / "legends";
    fs::create_directories(work / "db");
    const fs::path bin = fs::current_path();
    // The save takes no path and writes below the current folder, so the test moves into its own
    // folder and keeps the old one in bin to return to at the end.
    fs::current_path(work);

    gc::legendData& d = firstLegend();
    GameFacade::setLegendStartAge(1, 5);
    GameFacade::addLegendTarget(1, GameFacade::LegendRaceRecord{2 * GameFacade::kRegionFactor + 3, 0, "Gold Cup", "Text", 3, 42});
    // A missing name, one letter and 31 letters are all refused, and the check for the file shows
    // that a refused name also stops the save.
    EXPECT_FALSE(GameFacade::renameAndSaveLegends(1, nullptr));
    EXPECT_FALSE(GameFacade::renameAndSaveLegends(1, "A"));
    EXPECT_FALSE(GameFacade::renameAndSaveLegends(1, "abcdefghijklmnopqrstuvwxyzabcde"));
    EXPECT_FALSE(fs::exists(work / gc::legendsList::kFileName));
    ASSERT_TRUE(GameFacade::renameAndSaveLegends(1, "Desert Orchid"));
    ASSERT_TRUE(fs::exists(work / gc::legendsList::kFileName));
    // d refers to a legend that init() is about to drop, so its data is copied by value to compare
    // with what is loaded.
    const gc::legendData saved = d;

    gLegends.init();
    // The list was emptied just before, so all that is checked from here on came out of the file.
    ASSERT_TRUE(gLegends.load("./"));
    ASSERT_EQ(gLegends.count(), 1);
    EXPECT_EQ(gLegends.legend(1)->name, "Desert Orchid");
    ASSERT_NE(gLegends.legend(1)->legendData, nullptr);
    EXPECT_EQ(GameFacade::legendStartAge(1), 5);
    ASSERT_EQ(GameFacade::legendTargetCount(1), 1);
    GameFacade::LegendTargetRecord t{};
    ASSERT_TRUE(GameFacade::legendTarget(1, 1, &t));
    EXPECT_STREQ(t.raceName, "Gold Cup");
    EXPECT_EQ(t.region, 2);
    EXPECT_EQ(t.raceRef, 42);
    EXPECT_EQ(gLegends.legend(1)->legendData->targets, saved.targets);

    // Without the database folder the save fails and says so.
    fs::remove_all(work / "db");
    // The save does not create the folder itself; it has to exist beforehand, as at the top of
    // this test.
    EXPECT_FALSE(GameFacade::saveLegends());
    EXPECT_FALSE(GameFacade::renameAndSaveLegends(1, "Arkle"));
    fs::current_path(bin);
}

TEST_F(LegendOpsTest, PeopleAreFoundByNameInAnyRegion) {
    const gc::trainer* t = gWorld.regionTables(gGame.homeRegion)->trainers.front();
    const gc::jockey* j = gWorld.regionTables(gGame.homeRegion)->jockeys.front();
    EXPECT_EQ(GameFacade::trainerIdByName(t->name.c_str()), gWorld.trainerListId(t));
    EXPECT_EQ(GameFacade::jockeyIdByName(j->name.c_str()), gWorld.jockeyListId(j));
    EXPECT_EQ(GameFacade::trainerIdByName("Nobody Of This Name"), 0);
    EXPECT_EQ(GameFacade::jockeyIdByName("Nobody Of This Name"), 0);
    EXPECT_EQ(GameFacade::trainerIdByName(nullptr), 0);
    EXPECT_EQ(GameFacade::jockeyIdByName(nullptr), 0);

    // "X Surname" finds a trainer whose name holds the surname when none matches exactly.
    const std::string full = t->name;
    // The last blank is taken, so a name of three words yields only its final word as the surname.
    const std::size_t space = full.rfind(' ');
    // Without a blank, npos + 1 would wrap to 0 and the search would use the whole name.
    ASSERT_NE(space, std::string::npos);
    const std::string initialled = std::string("Q ") + full.substr(space + 1);
    // Several trainers may share the surname, so any hit whose name contains it is accepted, not
    // just t.
    const int found = GameFacade::trainerIdByName(initialled.c_str());
    ASSERT_NE(found, 0);
    EXPECT_NE(gWorld.trainer(found)->name.find(full.substr(space + 1)), std::string::npos);
}

TEST_F(LegendOpsTest, PedigreeDepthWalksBackThroughKnownParents) {
    std::vector<gc::horse*> h;
    for (int n = 1; n <= 5; ++n) h.push_back(&worldHorse(n));
    // These horses belong to the game shared by the suite, so their connections are copied here
    // and put back at the end.
    std::vector<gc::horseConnections> kept;
    for (gc::horse* x : h) kept.push_back(x->connections);
    // Sets both parents at once; a null parent is stored as id 0, which means unknown.
    auto parents = [](gc::horse* child, gc::horse* sire, gc::horse* dam) {
        child->connections.sireId = sire ? sire->id : 0;
        child->connections.damId = dam ? dam->id : 0;
    };
    for (gc::horse* x : h) parents(x, nullptr, nullptr);

    // Starts at -1 so that the 0 expected next proves the call wrote it.
    int widest = -1;
    EXPECT_EQ(GameFacade::pedigreeDepth(h[0]->id, &widest), 0);
    EXPECT_EQ(widest, 0);
    EXPECT_EQ(GameFacade::sireId(h[0]->id), 0);
    EXPECT_EQ(GameFacade::pedigreeDepth(0, &widest), 0);
    EXPECT_EQ(GameFacade::pedigreeDepth(static_cast<int>(gWorld.horseSlots.size()) + 1, &widest), 0);

    parents(h[0], h[1], h[2]);
    EXPECT_EQ(GameFacade::sireId(h[0]->id), h[1]->id);
    EXPECT_EQ(GameFacade::damId(h[0]->id), h[2]->id);
    EXPECT_EQ(GameFacade::pedigreeDepth(h[0]->id, &widest), 1);   // parents without parents
    EXPECT_EQ(widest, 0);

    // h[1] now has h[3] and h[4] as parents, which adds a second generation: the depth goes from 1
    // to 2, and widest from 0 to 2.
    parents(h[1], h[3], h[4]);
    EXPECT_EQ(GameFacade::pedigreeDepth(h[0]->id, &widest), 2);
    EXPECT_EQ(widest, 2);

    // A pedigree that loops back on itself (a reused slot) still ends.
    parents(h[3], h[0], h[2]);
    // The sire line now runs h[0], h[1], h[3] and back to h[0]. Only the return of the call and a
    // depth beyond 2 are checked, not where the walk stops.
    EXPECT_GT(GameFacade::pedigreeDepth(h[0]->id, &widest), 2);

    for (std::size_t i = 0; i < h.size(); ++i) h[i]->connections = kept[i];
}

TEST_F(LegendOpsTest, HorseDatabaseEntriesAnswerTheirTagAndTrip) {
    // The outputs start with values other than 0, to show that they are cleared even when there is
    // no such entry and the answer is null.
    int day = -1;
    std::uint8_t meeting = 9, race = 9;
    EXPECT_EQ(GameFacade::dbEntrySettings(gHorseDatabase.entryCount() + 1, &day, &meeting, &race), nullptr);
    EXPECT_EQ(day, 0);
    EXPECT_EQ(meeting, 0);
    EXPECT_EQ(race, 0);
    EXPECT_TRUE(GameFacade::dbHorseSuitsTrip(gHorseDatabase.entryCount() + 1, 40, 0));

    // A horse whose flat trip is settled: a young stayer's is still drawn as it grows.
    const auto settled = [](const gc::horse& horse) { return horse.age() >= 4 || horse.tripOf(gc::kKindFlat) < 11; };
    // The search gives up at 500, so the assertion after it tells a real find from running out.
    int pick = 1;
    while (pick < 500 && !settled(worldHorse(pick))) ++pick;
    gc::horse& h = worldHorse(pick);
    ASSERT_TRUE(settled(h));
    ASSERT_TRUE(gHorseDatabase.addHorse(h, "Some Trainer", 0, nullptr, 0, 0, 0, false));
    // A new entry goes to the end, so the count is its number.
    const int n = gHorseDatabase.entryCount();
    EXPECT_EQ(GameFacade::dbEntrySettings(n, &day, &meeting, &race), gHorseDatabase.entry(n));

    std::int32_t checksum = -1;
    std::string id = "stale";
    // An entry without a creator tag answers null and still overwrites both outputs, so an earlier
    // entry's tag cannot linger in them.
    EXPECT_EQ(GameFacade::dbEntryTag(n, &checksum, &id), nullptr);
    EXPECT_EQ(checksum, 0);
    EXPECT_TRUE(id.empty());
    gHorseDatabase.entry(n)->horse->setCreatorTag("Lena Legend", "ID-42");
    const char* name = GameFacade::dbEntryTag(n, &checksum, &id);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, "Lena Legend");
    EXPECT_EQ(checksum, gHorseDatabase.entry(n)->horse->creatorChecksum());
    EXPECT_FALSE(id.empty());

    const gc::horse& stored = *gHorseDatabase.entry(n)->horse;
    // The horse's own flat trip value must suit it, and one 60 higher must lie outside its range.
    const int best = stored.tripQ(gc::kKindFlat);
    EXPECT_TRUE(GameFacade::dbHorseSuitsTrip(n, best, gc::kKindFlat));
    EXPECT_FALSE(GameFacade::dbHorseSuitsTrip(n, best + 60, gc::kKindFlat));
    // The database is shared by later tests, so the added entry is taken out again.
    gHorseDatabase.removeEntry(n);
}

}  // namespace

namespace {

// A run history whose records were run in the given regions.
std::shared_ptr<gc::runHistory> runsIn(std::initializer_list<int> regions) {
    // Makes one record for each region, in the order given, so {2, 3, 3, 1} gives four runs, two
    // of them in region 3. Nothing but the region is filled in.
    auto history = std::make_shared<gc::runHistory>();
    for (int region : regions) {
        auto record = std::make_unique<gc::runRecord>();
        record->entry = std::make_unique<gc::runEntry>(0);
        record->entry->region = static_cast<std::uint8_t>(region);
        history->records.push_back(std::move(record));
    }
    return history;
}

}  // namespace

TEST_F(LegendOpsTest, ALegendsMainRegionIsWhereItRanMostTheLowestOnATie) {
    EXPECT_EQ(GameFacade::legendMainRegion(1), 0);   // no such legend
    firstLegend();
    gc::horse& legend = *gLegends.legend(1);
    // The legend is a copy of a world horse and may have brought runs along; dropping its pointer
    // checks that no history at all is accepted.
    legend.runHistory.reset();
    EXPECT_EQ(GameFacade::legendMainRegion(1), 0);   // never ran
    // {4, 1, 4, 1} ties two against two and goes to region 1. In {0, 0, 2} region 2 wins with a
    // single run, because runs in region 0 do not count.
    struct Case {
        std::initializer_list<int> regions;
        int main;
    } cases[] = {
        {{}, 0}, {{2}, 2}, {{2, 3, 3, 1}, 3}, {{4, 1, 4, 1}, 1}, {{0, 0, 2}, 2}, {{3, 2, 2, 3, 4, 4, 4}, 4},
    };
    for (const Case& c : cases) {
        legend.runHistory = runsIn(c.regions);
        EXPECT_EQ(GameFacade::legendMainRegion(1), c.main) << c.regions.size() << " runs";
    }
}

TEST_F(LegendOpsTest, ALegendsPreferredConnectionsAndSilksFlag) {
    gc::legendData& d = firstLegend();
    // A fresh legend has no preferred connections, and that is answered as null, not as an empty
    // name.
    EXPECT_EQ(GameFacade::legendTrainerName(1), nullptr);
    EXPECT_EQ(GameFacade::legendJockeyName(1), nullptr);
    d.setTrainerName("Old Trainer");
    d.setJockeyName("Old Jockey");
    EXPECT_STREQ(GameFacade::legendTrainerName(1), "Old Trainer");
    EXPECT_STREQ(GameFacade::legendJockeyName(1), "Old Jockey");
    EXPECT_EQ(GameFacade::legendSilksFlag(1), 1);   // on unless switched off
    GameFacade::setLegendSilksFlag(1, 0);
    EXPECT_EQ(GameFacade::legendSilksFlag(1), 0);
    EXPECT_EQ(GameFacade::legendTrainerName(2), nullptr);
    GameFacade::setLegendSilksFlag(2, 1);   // no such legend: nothing happens
    // 0 is the answer for a missing legend, although an existing one starts with the flag at 1.
    EXPECT_EQ(GameFacade::legendSilksFlag(2), 0);
}
