// The horse's small queries: connections, trip windows, catalogue and result-table bytes,
// parents, the season and the career, the owned sub-records, the export copy, the file tag and
// the reserve of a player's horse in a well-equipped stable.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

#include "care_test_world.h"
#include "model/horse/creator_tag.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/people/owner.h"
#include "model/racing/run_history.h"
#include "tests/support/temp_dir.h"

namespace {

using caretest::CareWorld;
using gc::horse;

class QueriesTest : public CareWorld {};

TEST_F(QueriesTest, PlayersHorsesByTrainerOrOwner) {
    // Both owners are declared outside the loop so that they outlive the horses, which are handed
    // bare pointers. The last case is the telling one: with an AI trainer and a player's owner the
    // horse is the player's but not player trained.
    auto playerOwner = gc::owner::ownerForPlayer(0);
    gc::owner aiOwner(3);
    struct Case {
        gc::trainer* t;
        gc::owner* o;
        bool trained, players;
    } cases[] = {{nullptr, nullptr, false, false}, {ai, nullptr, false, false}, {player, nullptr, true, true},
                 {ai, &aiOwner, false, false},     {ai, playerOwner.get(), false, true}};
    for (const Case& c : cases) {
        horse h = blank();
        h.setTrainer(c.t);
        h.setOwner(c.o);
        EXPECT_EQ(h.trainer(), c.t);
        EXPECT_EQ(h.owner(), c.o);
        EXPECT_EQ(h.hasPlayerTrainer(), c.trained);
        EXPECT_EQ(h.isPlayerTrained(), c.trained);
        EXPECT_EQ(h.isPlayerHorse(), c.players);
    }
}

TEST_F(QueriesTest, TripWindowsCatalogueAndResultBytes) {
    horse h = blank();
    struct Window {
        int range;
        bool has;
    } windows[] = {{0, false}, {1, false}, {2, true}, {9, true}};
    for (const Window& w : windows) {
        // A range of 2 is the smallest that counts as a window. Index 3 lies past the three trips
        // and answers false.
        h.attributes.pdRange[2] = static_cast<uint8_t>(w.range);
        EXPECT_EQ(h.hasTripWindow(2), w.has) << w.range;
    }
    EXPECT_FALSE(h.hasTripWindow(3));
    h.connections.catalogueFlatTrip = 9;
    h.connections.catalogueJumpsTrip = 24;
    h.connections.catalogueGoing = 7;
    EXPECT_EQ(h.catalogueTrip(0), 9);
    EXPECT_EQ(h.catalogueTrip(1), 24);
    EXPECT_EQ(h.catalogueTrip(2), 7);
    EXPECT_EQ(h.catalogueTrip(3), 0);

    h.results.maiden[0] = 0;
    h.results.maiden[1] = 1;
    h.results.goingWin[3] = 1;
    h.results.distanceResults[0][1] = 5;      // 5 furlongs, placings
    h.results.goingBandResults[0][0] = 0x0102;
    // raceTypeFlag treats the result table as one run of bytes: maiden from 0, goingWin from 2,
    // distanceResults from 10 and the counters from 108 to 155. So 2 + 3 is goingWin[3], 10 + 1 is
    // distanceResults[0][1], and an index outside the table gives 0.
    EXPECT_EQ(h.raceTypeFlag(0), 0);
    EXPECT_EQ(h.raceTypeFlag(1), 1);
    EXPECT_EQ(h.raceTypeFlag(2 + 3), 1);
    EXPECT_EQ(h.raceTypeFlag(10 + 1), 5);
    EXPECT_EQ(h.raceTypeFlag(108), 0x02);      // little-endian counters after the spare bytes
    EXPECT_EQ(h.raceTypeFlag(109), 0x01);
    EXPECT_EQ(h.raceTypeFlag(156), 0);
    EXPECT_EQ(h.raceTypeFlag(-1), 0);

    // Form credit follows the form score of the code: an unraced tier-3 horse has some.
    h.attributes.tier = 3;
    EXPECT_TRUE(h.hasFormCredit(0));
    h.attributes.tier = 1;
    EXPECT_FALSE(h.hasFormCredit(1));
}

TEST_F(QueriesTest, ParentsByTheirIds) {
    horse* dam = addHorse(51, gc::kSlotBreeding);
    dam->setName("Quiet Rain", false);
    horse foal = blank(2);
    EXPECT_EQ(foal.damHorse(), nullptr);
    EXPECT_EQ(foal.damSlot(), nullptr);
    EXPECT_EQ(foal.damName(), nullptr);
    EXPECT_EQ(foal.dam(), nullptr);
    foal.connections.damId = dam->id;
    foal.connections.sireId = 99;   // beyond the slots
    EXPECT_EQ(foal.damHorse(), dam);
    EXPECT_EQ(foal.dam(), dam);
    EXPECT_EQ(foal.damSlot(), gWorld.horseSlots[0]);
    EXPECT_STREQ(foal.damName(), "Quiet Rain");
    // For the name, an id that leads to no horse differs from an unset one: sireName gives an
    // empty string here, while damName gave null before damId was set.
    EXPECT_EQ(foal.sireHorse(), nullptr);
    EXPECT_EQ(foal.sireSlot(), nullptr);
    EXPECT_STREQ(foal.sireName(), "");
}

TEST_F(QueriesTest, SeasonRegionAndCareer) {
    // The flat season runs from day 60 to 300: 241 days.
    struct Day {
        int today;
        bool early;
    } days[] = {{60, true}, {284, true}, {285, false}, {300, false}};
    horse h = blank();
    for (const Day& d : days) {
        // Day 284 leaves 16 days to the season's end at 300 and still counts; day 285 leaves 15
        // and does not.
        gGame.today = d.today;
        EXPECT_EQ(h.earlyEnoughInSeason(), d.early) << d.today;
    }
    gWorld.setSeason(1, gc::kFlatOnly, 200, 199);   // a whole year over the year's end
    gGame.today = 350;
    EXPECT_TRUE(h.earlyEnoughInSeason());
    // This season ends on day 199, yet day 351 is refused, so the end of the year sets a limit of
    // its own besides the end of the season.
    gGame.today = 351;
    EXPECT_FALSE(h.earlyEnoughInSeason());   // too near the year's end

    struct Age {
        int racingCode;
        bool jumpsRegion;
        int age;
        bool outside;
    } ages[] = {{gc::kFlatOnly, true, 2, false}, {gc::kFlatOnly, true, 6, false}, {gc::kFlatOnly, true, 7, true},
                {gc::kFlatAndJumps, true, 9, false}, {gc::kFlatAndJumps, false, 7, true},
                {gc::kJumpsOnly, true, 2, true},    {gc::kJumpsOnly, true, 3, false}};
    for (const Age& a : ages) {
        // With flat racing only, 6 is inside and 7 outside even where the region has jumps
        // features. With both codes those features decide: 9 is inside with them, 7 outside
        // without. With jumps only, 3 is inside and 2 is not.
        gGame.racingCode = a.racingCode;
        gWorld.descriptor(1)->jumpsFeatures = a.jumpsRegion;
        horse old = blank(a.age);
        EXPECT_EQ(old.outsideRegionAgeRange(), a.outside) << a.racingCode << " " << a.age;
    }
    // The loop ends with jumps only, so the code is put back before the career checks.
    gGame.racingCode = gc::kFlatOnly;

    horse aiHorse = blank(5);
    aiHorse.setTrainer(ai);
    EXPECT_TRUE(aiHorse.isFlatCareer());
    aiHorse.career.jumpsStage = 3;
    EXPECT_TRUE(aiHorse.isJumpsCareer());
    horse mine = blank(5);
    mine.setTrainer(player);
    // The stage that was enough for the AI horse is not enough here: a player's horse also needs a
    // jumps run, which daysSinceRun[1] records. At age 2 the career is flat in spite of both.
    mine.career.jumpsStage = 3;
    EXPECT_TRUE(mine.isFlatCareer());    // a player's horse that never jumped
    mine.career.daysSinceRun[1] = 20;
    EXPECT_TRUE(mine.isJumpsCareer());
    mine.setAge(2);
    EXPECT_TRUE(mine.isFlatCareer());
}

TEST_F(QueriesTest, OwnedSubRecordsAndTheExportCopy) {
    horse h = blank();
    EXPECT_EQ(h.creatorName(), nullptr);
    EXPECT_EQ(h.creatorIdText(), nullptr);
    EXPECT_EQ(h.creatorChecksum(), 0);
    h.setCreatorTag("Ann", "id-1");
    EXPECT_STREQ(h.creatorName(), "Ann");
    EXPECT_STREQ(h.creatorIdText(), "id-1");
    EXPECT_EQ(h.creatorChecksum(), gc::creatorTag(h.creatorName(), h.creatorIdText()).checksum());
    h.setCreatorTag("Ann", nullptr);   // both texts or no tag
    // Setting the tag with one text missing removes the tag that was there rather than leaving the
    // earlier one.
    EXPECT_EQ(h.creatorTag, nullptr);
    h.setCreatorTag("Ann", "id-1");
    h.deleteCreatorTag();
    EXPECT_EQ(h.creatorTag, nullptr);

    EXPECT_EQ(h.runHistoryCount(0), 0);
    std::strcpy(h.career.flatForm, "123");
    h.setCreatorTag("Ann", "id-1");
    // Preparing the export drops the creator tag and puts an empty run history in place of the
    // missing one. The argument decides about the form: kept with false, emptied with true.
    EXPECT_FALSE(h.prepareExportCopy(false));
    EXPECT_EQ(h.creatorTag, nullptr);
    ASSERT_NE(h.runHistory, nullptr);
    EXPECT_EQ(h.runHistory->count(), 0);
    EXPECT_STREQ(h.career.flatForm, "123");
    h.prepareExportCopy(true);
    EXPECT_STREQ(h.career.flatForm, "");

    std::string text = "kept";
    EXPECT_FALSE(h.legendTargetsText(text));
    EXPECT_EQ(h.legendTarget(1), nullptr);
    h.ensureLegendData();
    gc::legendData* first = h.legendData.get();
    // A second call must keep the object, or targets already added would be lost; newLegendData
    // further down does leave an empty one.
    h.ensureLegendData();
    EXPECT_EQ(h.legendData.get(), first);
    h.legendData->addTarget(1, "Spring Cup", nullptr, 4, 0);
    ASSERT_NE(h.legendTarget(1), nullptr);
    EXPECT_EQ(h.legendTarget(2), nullptr);
    EXPECT_TRUE(h.legendTargetsText(text));
    EXPECT_NE(text.find("Spring Cup"), std::string::npos);
    h.newLegendData();
    EXPECT_EQ(h.legendData->targetCount(), 0);
    h.deleteLegendData();
    EXPECT_EQ(h.legendData, nullptr);
}

TEST_F(QueriesTest, FileTagIsTheFirstWord) {
    testsupport::TempDir dir;
    const std::string path = dir.file("tag.bin").string();
    {
        std::ofstream out(path, std::ios::binary);
        // Low byte first: 0x0bbb = 11 x 256 + 187 = 3003. The fifth byte shows that only four are
        // used.
        const unsigned char bytes[] = {0xBB, 0x0B, 0x00, 0x00, 0x55};
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    EXPECT_EQ(horse::readFileTag(path), 3003u);
    EXPECT_EQ(horse::readFileTag(dir.file("none.bin").string()), 0u);
    {
        std::ofstream out(dir.file("short.bin"), std::ios::binary);
        out.write("ab", 2);
    }
    EXPECT_EQ(horse::readFileTag(dir.file("short.bin").string()), 0u);
}

TEST_F(QueriesTest, APlayersStableWithFacility1RaisesThePlainReserve) {
    horse mine = blank();
    mine.setTrainer(player);
    mine.attributes.reserve = 500;
    horse theirs = blank();
    theirs.setTrainer(ai);
    theirs.attributes.reserve = 500;
    EXPECT_EQ(mine.reserveAt(0), 500);
    playerStable->setFacility(1, 1);
    // The AI stable gets the same facility, so the difference can only come from whose horse it
    // is: 500 x 1.05 = 525 for the player's.
    aiStable->setFacility(1, 1);
    EXPECT_EQ(mine.reserveAt(0), 525);
    EXPECT_EQ(theirs.reserveAt(0), 500);       // only a player's horse
    EXPECT_EQ(mine.reserveAt(10), theirs.reserveAt(10));   // only the plain reserve
    mine.setAge(2);
    // The product is 367.5 and the fraction is dropped.
    EXPECT_EQ(mine.reserveAt(0), 367);         // 0.7 x 500 = 350, x 1.05
}

TEST_F(QueriesTest, TrialGallopIsWorkAndALightFatigue) {
    horse h = blank();
    h.attributes.fitness = 30;
    h.attributes.condition = 80;
    h.trialGallop(10);
    // Bounds instead of fixed values, because the gain varies between 4 and 6 points. The
    // condition must fall, but by no more than ten.
    EXPECT_GE(h.attributes.fitness, 34);   // + (4..6) / 1
    EXPECT_LE(h.attributes.fitness, 36);
    EXPECT_LT(h.attributes.condition, 80);
    EXPECT_GE(h.attributes.condition, 70);
}

}  // namespace
