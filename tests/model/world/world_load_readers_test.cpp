// The database readers on small hand-made files: localities, studs and stables, racecourses,
// jockeys, trainers, tipsters, name lists, model texts and the programme files' converters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <initializer_list>
#include <string>

#include "model/betting/tipster.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Fixture for the readers. The working directory, user folder and program folder all point into
// one temporary folder, so a reader finds just the files the test has written, and a test writes
// its files before calling the reader.
class WorldLoadReaders : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("CORVANEL_NO_DIALOGS", "1", 1);
        oldPath_ = fs::current_path();
        fs::create_directories(dir_.path() / "saves");
        fs::current_path(dir_.path());
        LIB::setUserFolder(dir_.prefix());
        gProgramFolder = dir_.path().string();
        gSiteSettings = gc::siteSettings{};
        // Tests count regions, jockeys and stables exactly, so nothing may be left in the global
        // world from an earlier test.
        gWorld.releaseRecords();
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatAndJumps;
        gGame.playerCount = 0;
        // A fixed seed makes the random weights and horses the same on every run.
        seedRandom(11);
    }
    void TearDown() override {
        gWorld.releaseRecords();
        // The process leaves the temporary folder before dir_, destroyed after TearDown, goes out
        // of existence.
        fs::current_path(oldPath_);
    }

    // Writes a database file under db/ with CR LF line ends.
    void write(const std::string& name, std::initializer_list<std::string> lines) {
        std::string text;
        // Every entry gets its own line end, so an empty string in the list becomes an empty line
        // in the file, which some tests rely on.
        for (const std::string& l : lines) text += l + "\r\n";
        // The name may carry a region folder, as in HM/_studs.db, so the parent is created and not
        // just db.
        fs::create_directories((dir_.path() / "db" / name).parent_path());
        testsupport::writeFile(dir_.path() / "db" / name, text);
    }
    // Two regions, Home (folder HM) and Away (folder AW).
    void twoRegions() {
        // A region takes four lines: name with folders, then three lines of numbers. A line
        // starting with an asterisk ends the list.
        write("localities.db", {"Home,(HM),(Hm)", "1,2,3,4", "5,6", "7,8,9,10", "Away,(AW),(Aw)", "1,0,1,1", "0,0",
                                "0,0,0,0", "*"});
        loadLocalities();
    }
    // loadRacecourses passes over a course that has no such folder, so a test calls this for each
    // course it wants kept. Region HM and name Oakbury give 3D/courses/HM_Oakbury.
    void courseFolder(const std::string& region, const std::string& name) {
        fs::create_directories(dir_.path() / "3D" / "courses" / (region + "_" + name));
        testsupport::writeFile(dir_.path() / "3D" / "courses" / (region + "_" + name) / "redirect.txt", "x\r\ny\r\n");
    }
    const gc::regionRecord& region(int r) { return *gWorld.regionTables(r); }

    fs::path oldPath_;
    testsupport::TempDir dir_;
};

// ---- localities, studs, stables ----

TEST_F(WorldLoadReaders, LocalitiesMakeRegionsWithTheirValues) {
    twoRegions();
    ASSERT_EQ(gWorld.regionCount(), 2);
    const gc::regionDescriptor* d = gWorld.descriptor(1);
    EXPECT_STREQ(d->name, "Home");
    EXPECT_STREQ(gWorld.regionFolder(1), "HM");
    EXPECT_EQ(d->value1, 1);
    // The number read is 2 but the field holds 1, so value2 does not keep the number as written.
    EXPECT_EQ(d->value2, 1);
    // The fields are not numbered in file order: of 1,2,3,4 the third number goes to value4 as a
    // float and the fourth to value3.
    EXPECT_FLOAT_EQ(d->value4, 3.0f);
    EXPECT_EQ(d->value3, 4);
    EXPECT_EQ(d->value6, 6);
    EXPECT_EQ(d->value10, 10);
    EXPECT_EQ(static_cast<int>(gWorld.regions.size()), 2);

    // The asterisk on the first line ends the reading at once, so Home is not read, and loading
    // again replaces the two earlier regions instead of adding to them.
    write("localities.db", {"*Nothing here", "Home,(HM),(Hm)"});
    loadLocalities();
    EXPECT_EQ(gWorld.regionCount(), 0);
}

TEST_F(WorldLoadReaders, MapPointsOfStudsAndStables) {
    struct pointCase {
        const char* text;
        bool ok;
        int x;
        int y;
    };
    // The rejected texts are words, a missing second number and a number without a comma. A minus
    // sign and a blank after the comma are accepted.
    for (const pointCase& c : {pointCase{"12,7", true, 12, 7}, pointCase{"none", false, 0, 0}, pointCase{"N/A", false, 0, 0},
                               pointCase{"1,", false, 0, 0}, pointCase{"345", false, 0, 0}, pointCase{"-3, 40", true, -3, 40}}) {
        // Starting at 99 shows that a failed parse writes 0 to both coordinates and does not leave
        // them untouched.
        int x = 99;
        int y = 99;
        EXPECT_EQ(parseMapPoint(c.text, x, y), c.ok) << c.text;
        EXPECT_EQ(x, c.x) << c.text;
        EXPECT_EQ(y, c.y) << c.text;
    }
    twoRegions();
    // A stud takes three lines: name, fee, map point. Names in capitals and in small letters both
    // come out with capital initials.
    write("HM/_studs.db", {"OAKFIELD STUD", "2500", "12,7", "glen stud", "900", "none"});
    // A stable takes two lines, name and map point, and has no fee.
    write("HM/_stables.db", {"ash lodge", "none", "birch yard", "4,5", ""});
    loadStuds();
    loadStables();
    ASSERT_EQ(region(1).studs.size(), 2u);
    int x = 0;
    int y = 0;
    region(1).studs[0]->mapPosition(x, y);
    EXPECT_EQ(*region(1).studs[0]->name, "Oakfield Stud");
    EXPECT_EQ(region(1).studs[0]->fee, 2500);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 7);
    // A stud's id includes its region, 100000 for region 1 plus its number 2; the stable ids
    // checked below are the bare number.
    EXPECT_EQ(region(1).studs[1]->id, 100002);
    // The trailing empty line is one more stable, with an empty name; "none" places it at 0, 0.
    ASSERT_EQ(region(1).stables.size(), 3u);
    EXPECT_STREQ(region(1).stables[0]->name, "Ash Lodge");
    EXPECT_EQ(region(1).stables[0]->location->mapX, 0);
    EXPECT_EQ(region(1).stables[1]->location->mapX, 4);
    EXPECT_EQ(region(1).stables[1]->id, 2);
    EXPECT_STREQ(region(1).stables[2]->name, "");
    // Away has no stables file in this test, which gives an empty list and does not stop the
    // program.
    EXPECT_TRUE(region(2).stables.empty());
}

// ---- racecourses ----

TEST_F(WorldLoadReaders, RacecourseTagsSetTheLayouts) {
    twoRegions();
    courseFolder("HM", "Oakbury");
    courseFolder("HM", "Fenmoor");
    // A NAME tag opens a block and the tags after it belong to that course until the next NAME.
    // One line may hold two tags, as the last one does.
    write("HM/racecourses.db",
          {"<NAME>OAKBURY", "<SUBCOURSE>cc_flatTurf1", "<MAXDIST>16", "<CDIR>rh", "<DRAW>H3TO12", "<STRMAXDIST>6",
           "<CDESC>galloping", "<CPROFILE>TESTING_F3", "<WORLDC>40,50",
           "<NAME>Oakbury", "<SUBCOURSE>cc_hurdles1", "<FENCESD>NORMAL", "<DRAW>N2", "<CPROFILE>SHARP",
           "<NAME>Nowhere", "<SUBCOURSE>cc_flatTurf1", "<CDIR>bogus",
           "<NAME>Fenmoor", "<SUBCOURSE>cc_jumps1", "<FENCESD>STIFF", "<FLOODL>", "<CDIR>F8 <FENCESD>easy"});
    loadRacecourses();
    // Four blocks make two courses: the second Oakbury block only adds a layout, and Nowhere has
    // no folder.
    ASSERT_EQ(gWorld.courseCount(1), 2);
    gc::racecourse* oakbury = gWorld.regionCourse(1, 1);
    EXPECT_STREQ(oakbury->name, "Oakbury");
    EXPECT_EQ(oakbury->distanceLimit, 16);
    EXPECT_EQ(oakbury->direction, 1);
    // H3TO12 is read in three parts: side H, strength 3, distance 12.
    EXPECT_EQ(oakbury->drawBiasSide, gc::racecourse::kHighDrawFavoured);
    EXPECT_EQ(oakbury->drawBiasStrength, 3);
    EXPECT_EQ(oakbury->drawBiasDistance, 12);
    EXPECT_EQ(oakbury->straightMaxDistance, 6);
    EXPECT_EQ(oakbury->shape, 3);
    EXPECT_EQ(oakbury->finishType, 3);
    EXPECT_EQ(oakbury->finishLength, 3);
    int x = 0;
    int y = 0;
    oakbury->locationPoint(x, y);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    // The second block of a name is a further layout of the same course.
    ASSERT_EQ(oakbury->subCourses.size(), 1u);
    const gc::racecourse* hurdles = oakbury->subCourses[0].get();
    EXPECT_EQ(hurdles->layoutType, 6);
    EXPECT_EQ(hurdles->obstacleKind, gc::racecourse::kHurdles);
    EXPECT_EQ(hurdles->fenceSeverity, 1);
    EXPECT_EQ(hurdles->drawBiasSide, 0);   // a side other than H or L leaves the draw alone
    EXPECT_EQ(hurdles->finishType, 1);
    // The kind comes from all layouts together: a flat layout plus a hurdles layout makes a mixed
    // course, while Fenmoor with jumps alone is a jumps course.
    EXPECT_EQ(oakbury->kind, gc::racecourse::kMixedCourse);
    // A course without a folder is skipped with all its tags, the bad direction included.
    gc::racecourse* fenmoor = gWorld.regionCourse(1, 2);
    EXPECT_EQ(fenmoor->kind, gc::racecourse::kJumpsCourse);
    EXPECT_EQ(fenmoor->floodlights, 1);
    EXPECT_EQ(fenmoor->direction, 2);
    EXPECT_EQ(fenmoor->fenceSeverity, 0);   // the last of two severity tags
    // These lists hold course numbers counted from 1, and a mixed course such as Oakbury stands in
    // both.
    EXPECT_EQ(region(1).flatCourses, std::vector<int>({1}));
    EXPECT_EQ(region(1).jumpsCourses, std::vector<int>({1, 2}));
    EXPECT_EQ(gWorld.courseCount(2), 0);

    // findRaceCourse answers with world ids, 100002 for course 2 of region 1, so the ids are set
    // before the lookups.
    gWorld.setCourseWorldIds();
    int layout = 0;
    // The text is course, colon, layout tag. Letter case and blanks round the colon do not matter,
    // and the layout type comes back through the second argument.
    EXPECT_EQ(findRaceCourse("oakbury:cc_hurdles1", layout, true, 1), 100001);
    EXPECT_EQ(layout, 6);
    EXPECT_EQ(findRaceCourse("Fenmoor : cc_jumps1", layout, false, 2), 100002);
    // An unknown course is an ordinary answer of 0, whereas a text without a colon, below, ends
    // the program.
    EXPECT_EQ(findRaceCourse("Nowhere:cc_flatTurf1", layout, false, 1), 0);
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run and the
    // world here stays as it is.
    EXPECT_EXIT(findRaceCourse("Oakbury", layout, false, 1), ::testing::ExitedWithCode(1), "no sub course tag:,  Oakbury");
    // A region file read twice stops.
    textStream again(false);
    ASSERT_TRUE(again.open("./db/HM/racecourses.db", "rb"));
    EXPECT_EXIT(courseInit(1, again), ::testing::ExitedWithCode(1), "corse exists!");
}

// ---- jockeys ----

TEST_F(WorldLoadReaders, JockeySectionsQuotasAndWeights) {
    twoRegions();
    // Fifteen a section, every sixth without a weight line after its name.
    std::string file;
    for (int section = 0; section < 2; ++section) {
        if (section == 1) file += "_j\r\n";
        for (int i = 1; i <= 15; ++i) {
            // Letters start at b because i starts at 1, so the seventh rider is Riderh.
            file += std::string(section == 0 ? "Flat" : "Jumps") + " Rider" + static_cast<char>('a' + i) + "\r\n";
            // Riders 6 and 12 of a section get no weight line, so the reader meets a name where it
            // might expect a weight.
            if (i % 6 != 0) file += section == 0 ? "8,3\r\n" : "10,1\r\n";
        }
    }
    // Both regions get the same file, so any difference in the numbers of jockeys comes from the
    // quota for foreign regions.
    for (const char* folder : {"HM", "AW"}) {
        fs::create_directories(dir_.path() / "db" / folder);
        testsupport::writeFile(dir_.path() / "db" / folder / "_jockeys.db", file);
    }
    loadJockeys();
    EXPECT_EQ(region(1).jockeys.size(), 30u);
    // Jockeys are numbered from 1 here: fifteen flat riders put the first jumps rider at 16, which
    // is index 15, and players' jockeys follow the thirty at 31.
    EXPECT_EQ(region(1).firstJumpsJockey, 16);
    EXPECT_EQ(gWorld.firstPlayerJockey, 31);
    EXPECT_EQ(region(2).jockeys.size(), 20u);   // ten of each section abroad
    EXPECT_EQ(region(2).firstJumpsJockey, 11);
    // Weights are kept in pounds, fourteen to the stone: 8,3 gives 8 * 14 + 3 = 115.
    EXPECT_EQ(region(1).jockeys[0]->baseWeight, 8 * 14 + 3);
    EXPECT_EQ(region(1).jockeys[16]->isJumpsJockey, 1);
    EXPECT_EQ(region(1).jockeys[16]->baseWeight, 10 * 14 + 1);
    // A name followed by a name: a random weight from 7st 7lb to 8st 6lb, the next read normally.
    const int random = region(1).jockeys[5]->baseWeight;
    EXPECT_GE(random, 7 * 14 + 7);
    EXPECT_LE(random, 8 * 14 + 6);
    // Had the reader swallowed this name while looking for the sixth rider's weight, another rider
    // would stand at index 6.
    EXPECT_EQ(region(1).jockeys[6]->name, "Flat Riderh");
    EXPECT_EQ(region(1).jockeys[6]->baseWeight, 8 * 14 + 3);
    EXPECT_EQ(region(1).jockeys[0]->region, 1);
    EXPECT_EQ(region(2).jockeys[0]->region, 2);
}

TEST_F(WorldLoadReaders, ComputedWeightsAndAFileWithoutJumps) {
    twoRegions();
    std::string file;
    // The marker line comes before each name and asks for a weight worked out from the jockey's
    // number instead of a random one.
    for (int i = 1; i <= 10; ++i) file += "_weights_no\r\nRider " + std::string(1, static_cast<char>('a' + i)) + "\r\n";
    file += "Last Rider\r\n";   // the last line of the file: a random weight
    fs::create_directories(dir_.path() / "db" / "HM");
    testsupport::writeFile(dir_.path() / "db" / "HM" / "_jockeys.db", file);
    // Called for one region directly, so no jockeys file is needed for Away.
    jockeyinit(1);
    ASSERT_EQ(region(1).jockeys.size(), 11u);
    // 0 means that the file has no jumps section; real numbers start at 1.
    EXPECT_EQ(region(1).firstJumpsJockey, 0);
    // Number 10 is a multiple of ten: 7 stones and (10 + 5) mod 14 = 1 pound.
    EXPECT_EQ(region(1).jockeys[9]->baseWeight, 7 * 14 + 1);
    // Number 3: 8 stones and 8 pounds.
    EXPECT_EQ(region(1).jockeys[2]->baseWeight, 8 * 14 + 8);
    EXPECT_GE(region(1).jockeys[10]->baseWeight, 7 * 14 + 7);
    EXPECT_LE(region(1).jockeys[10]->baseWeight, 8 * 14 + 6);
}

// ---- trainers and tipsters ----

class WorldLoadTrainers : public WorldLoadReaders {
protected:
    // The order matters: regions first, because jockeys and stables are filed under them, and both
    // of these before any trainerInit, because trainers are tied to jockeys by name and to stables
    // by number.
    void SetUp() override {
        WorldLoadReaders::SetUp();
        twoRegions();
        write("HM/_jockeys.db", {"Amy Flatline", "8,2", "Ben Flatline", "8,4", "_j", "Cal Jumper", "10,0"});
        write("AW/_jockeys.db", {"Dee Away", "8,2"});
        // Eight stables a region are enough for the longest list of trainers below, the seven
        // abroad.
        std::initializer_list<std::string> stables = {"a", "0,0", "b", "0,0", "c", "0,0", "d", "0,0", "e", "0,0",
                                                      "f", "0,0", "g", "0,0", "h", "0,0"};
        write("HM/_stables.db", stables);
        write("AW/_stables.db", stables);
        loadJockeys();
        loadStables();
    }
};

TEST_F(WorldLoadTrainers, SectionsByRacingCode) {
    // The line after a name is optional. Bob Flat has none and is followed directly by the next
    // name, and an entry may end at the comma without naming a jockey.
    write("HM/_trainers.db", {"Ann Flat", "5,Amy Flatline", "Bob Flat", "Cat Flat", "0,", "_jumps", "Dan Jumps", "7,",
                              "Eve Jumps"});
    gGame.racingCode = gc::kFlatOnly;
    trainerInit(1);
    ASSERT_EQ(region(1).trainers.size(), 3u);
    // In the flat-only game reading stops at the jumps marker, so there is no first jumps trainer
    // and the number is 0.
    EXPECT_EQ(region(1).firstJumpsTrainer, 0);
    EXPECT_EQ(region(1).trainers[0]->firstJockey(), region(1).jockeys[0]);
    EXPECT_EQ(region(1).jockeys[0]->retainer, region(1).trainers[0]);
    // The third trainer gets the third stable, so a trainer without a detail line still takes up
    // his number.
    EXPECT_EQ(region(1).trainers[2]->stable(), region(1).stables[2]);

    // Releasing drops regions and stables too, so both are loaded again before the second
    // trainerInit. The jockeys are not needed, as the jumps entries name none.
    gWorld.releaseRecords();
    twoRegions();
    write("HM/_stables.db", {"a", "0,0", "b", "0,0"});
    loadStables();
    gGame.racingCode = gc::kJumpsOnly;
    trainerInit(1);
    ASSERT_EQ(region(1).trainers.size(), 2u);
    // The flat section is skipped in the jumps-only game, so the jumps trainers are numbered from
    // 1.
    EXPECT_EQ(region(1).firstJumpsTrainer, 1);
    EXPECT_EQ(region(1).trainers[0]->name, "Dan Jumps");
    EXPECT_EQ(region(1).trainers[0]->flatTrainer, 0);
}

TEST_F(WorldLoadTrainers, ForeignQuotaAndJockeysMovingBetweenTrainers) {
    // Seven flat names exceed the foreign quota of five. T Six and T Seven are passed over, but
    // reading goes on to the jumps section.
    write("AW/_trainers.db", {"T One", "T Two", "T Three", "T Four", "T Five", "T Six", "T Seven", "_jumps", "J One",
                              "J Two"});
    trainerInit(2);
    EXPECT_EQ(region(2).trainers.size(), 7u);   // five flat, then the jumps section's two
    EXPECT_EQ(region(2).firstJumpsTrainer, 6);
    // Every foreign trainer's stable has facility 16.
    for (const gc::trainer* t : region(2).trainers) EXPECT_EQ(t->stable()->facility(16), 1);

    // A detail line naming a jockey another trainer retains moves the jockey.
    write("HM/_trainers.db", {"Ann Flat", "5,Ben Flatline", "Bob Flat", "9,ben flatline"});
    trainerInit(1);
    gc::jockey* ben = region(1).jockeys[1];
    EXPECT_EQ(ben->retainer, region(1).trainers[1]);
    EXPECT_EQ(region(1).trainers[1]->firstJockey(), ben);
    // The old link is cut at the trainer's end too, so no two trainers hold the same jockey.
    EXPECT_EQ(region(1).trainers[0]->firstJockey(), nullptr);
}

TEST_F(WorldLoadTrainers, TipstersFileCarriesTheLanguage) {
    // A tipster takes four lines: name, two numbers and the column text. The name is given capital
    // initials, the column is kept as written.
    write("HM/_tipstersukx.db", {"ann tipper", "1", "2", "Backs favourites", "b", "3", "0", "x", "c", "1", "1", "x",
                                 "d", "1", "1", "x", "e", "1", "1", "x"});
    write("HM/_tipstersfrx.db", {"Jean Tuyau", "1", "2", "Le favori", "b", "3", "0", "x", "c", "1", "1", "x", "d", "1",
                                 "1", "x", "e", "1", "1", "x"});
    tipsterInit();
    ASSERT_TRUE(gGame.tipsters[0]);
    EXPECT_EQ(gGame.tipsters[0]->name, "Ann Tipper");
    EXPECT_STREQ(gGame.tipsters[0]->column(), "Backs favourites");
    // Country 2 selects the file with frx in its name, and the second tipsterInit replaces the
    // tipsters of the first.
    gSiteSettings.country = 2;
    tipsterInit();
    EXPECT_EQ(gGame.tipsters[0]->name, "Jean Tuyau");
}

// ---- names and horses ----

TEST_F(WorldLoadReaders, NameListsAreCutAndStopAtTheEnd) {
    twoRegions();
    // The first line announces five names but two follow, so the end of the file stops the
    // reading. The second name has 35 letters and is cut to 30.
    write("colts.db", {"5", "first colt", "Abcdefghijklmnopqrstuvwxyzabcdefghi"});
    readHorseNames("colts.db", 0);
    ASSERT_EQ(gWorld.namePools[0].size(), 2u);
    EXPECT_EQ(gWorld.namePools[0][0], "First Colt");
    EXPECT_EQ(gWorld.namePools[0][1].size(), 30u);
    // A count of 0 still reads one name, but not the second.
    write("fillies.db", {"0", "only filly", "not read"});
    readHorseNames("fillies.db", 1);
    ASSERT_EQ(gWorld.namePools[1].size(), 1u);
    EXPECT_STREQ(gWorld.nextHorseName(1), "Only Filly");
    // Each call uses up a name; an exhausted pool answers with an empty string, not a null
    // pointer.
    EXPECT_STREQ(gWorld.nextHorseName(1), "");
}

TEST_F(WorldLoadReaders, TheSameSeedBuildsTheSameHorses) {
    twoRegions();
    std::string colts = "4000\r\n";
    std::string fillies = "4000\r\n";
    for (int i = 0; i < 4000; ++i) {
        colts += "Colt " + std::to_string(i) + "\r\n";
        fillies += "Filly " + std::to_string(i) + "\r\n";
    }
    testsupport::writeFile(dir_.path() / "db" / "colts.db", colts);
    testsupport::writeFile(dir_.path() / "db" / "fillies.db", fillies);
    // Each run starts from released records and seeds last, right before createHorses, so both
    // runs draw the same random numbers whatever came earlier.
    auto build = [this]() {
        gWorld.releaseRecords();
        twoRegions();
        seedRandom(99);
        createHorses(0);
        std::vector<std::string> out;
        for (const gc::horseSlot* s : gWorld.horseSlots) {
            const gc::horse* h = s->horse();
            out.push_back(h->name + "/" + std::to_string(h->age()) + "/" + std::to_string(h->attributes.ability));
        }
        return out;
    };
    const auto first = build();
    const auto second = build();
    EXPECT_EQ(static_cast<int>(first.size()), gWorld.horseTotal());
    EXPECT_EQ(first, second);
    // The home horses past the two-year-olds are aged in blocks by the intake quotas.
    int ages[13] = {};
    for (int id : region(1).horseLists[gc::kRacingHorseList]) ++ages[std::min(gWorld.horse(id)->age(), 12)];
    // Only a lower bound: there may be more two-year-olds than their quota, while ages 3 and 4
    // must match exactly.
    EXPECT_GE(ages[2], gRules.intakeQuota(2, false));
    EXPECT_EQ(ages[3], gRules.intakeQuota(3, false));
    EXPECT_EQ(ages[4], gRules.intakeQuota(4, false));
}

TEST_F(WorldLoadReaders, IntakeQuotasShareOutTheHomeHorses) {
    twoRegions();
    const int n = gWorld.homeHorseTotal();
    for (int code : {gc::kFlatOnly, gc::kJumpsOnly, gc::kFlatAndJumps}) {
        gGame.racingCode = code;
        // true fills the quotas afresh for the racing code just set; the calls with false only
        // read them. Without this call the sums would belong to the previous code.
        gRules.intakeQuota(0, true);
        int sum = 0;
        for (int index = 2; index <= 12; ++index) sum += gRules.intakeQuota(index, false);
        // The ten quotas and the remainder take the home horses less 15; the flat-only game
        // moves 163 of them out of the older ages, and the jumps-only game has no two-year-olds.
        const int expected = code == gc::kFlatOnly ? n - 15 - 163 : n - 15;
        EXPECT_NEAR(sum, expected, code == gc::kJumpsOnly ? 4 : 1) << code;
        if (code == gc::kJumpsOnly) {
            EXPECT_EQ(gRules.intakeQuota(2, false), 0);
        }
    }
    // The running sum grows with every filling and is never cleared.
    const int before = gRules.intakeQuota(15, false);
    gRules.intakeQuota(0, true);
    EXPECT_GT(gRules.intakeQuota(15, false), before);
}

// ---- model texts ----

TEST_F(WorldLoadReaders, ModelTextsAreUnshiftedForTheFirstLanguage) {
    std::string plain;
    std::string shifted;
    // More lines than the table holds, as the last number kept is 1320, so the limit is tested as
    // well.
    for (int n = 0; n < 1400; ++n) {
        std::string line = n == 5 ? std::string() : "Text " + std::to_string(n);
        plain += line + "\r\n";
        const int amount = kLineShiftStart + n % (kLineShiftMax - kLineShiftStart + 1);
        for (char& c : line) c = static_cast<char>(c + amount);
        shifted += line + "\r\n";
    }
    // Stores the text as menu_1.db by way of a plain work file. The old archive is removed first,
    // so the second call cannot meet the contents of the first.
    auto pack = [this](const std::string& text) {
        fs::create_directories(dir_.path() / "db");
        testsupport::writeFile(dir_.path() / "work.txt", text);
        fs::remove(dir_.path() / "db" / "menu_1.db");
        ASSERT_TRUE(gSaveZip.store((dir_.path() / "work.txt").string(), (dir_.path() / "db" / "menu_1.db").string(), true));
    };
    pack(shifted);
    fs::remove_all(dir_.path() / "saves");   // a fresh per-user folder has none yet
    loadModelTexts();
    EXPECT_STREQ(loc_text(0), "Text 0");
    EXPECT_STREQ(loc_text(5), "");          // an empty line keeps its number
    EXPECT_STREQ(loc_text(1320), "Text 1320");
    EXPECT_STREQ(loc_text(1321), gc::kMissingModelText);   // lines past the table are not read
    EXPECT_FALSE(fs::exists(dir_.path() / "saves" / "temp.db"));

    // The other languages read their files as stored.
    gSiteSettings.country = 2;
    pack(plain);
    loadModelTexts();
    EXPECT_STREQ(loc_text(17), "Text 17");
}

// A folder where the shared work file was stands for a per-user folder the game may not write in
// (the tests run as root): the texts load all the same and nothing is left behind.
TEST_F(WorldLoadReaders, ModelTextsLoadWithAFolderWhereTheWorkFileWas) {
    gSiteSettings.country = 2;
    fs::create_directories(dir_.path() / "db");
    testsupport::writeFile(dir_.path() / "texts.txt", "First text\r\nSecond text\r\n");
    ASSERT_TRUE(gSaveZip.store((dir_.path() / "texts.txt").string(), (dir_.path() / "db" / "menu_1.db").string(), true));
    const fs::path work = dir_.path() / "saves" / "temp.db";
    // A folder under this name keeps the reader from creating its work file there.
    fs::create_directory(work);
    loadModelTexts();
    EXPECT_STREQ(loc_text(0), "First text");
    EXPECT_STREQ(loc_text(1), "Second text");
    EXPECT_TRUE(fs::is_directory(work) && fs::is_empty(work));
    // The folder itself is the one entry allowed in saves, so a work file left under any other
    // name would be noticed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path() / "saves"), fs::directory_iterator()), 1);
}

// ---- the programme files' converters ----

TEST(WorldLoadConverters, KeywordsOfTheProgrammeFiles) {
    for (const auto& [text, type] : std::initializer_list<std::pair<const char*, int>>{
             {"M", 1}, {"60", 2}, {"150", 20}, {"g1h", 32}, {"LH:maxwins=1", 33}, {"COND", 24}, {"L COND", 23},
             {"HUNT", 39}, {"X", 0}})
        EXPECT_EQ(raceTypeCode(text), type) << text;
    // Starts at a value no age text gives, so the first expected 0 must really have been written.
    int code = -1;
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, int>>{
             {"2UP", 0}, {"O", 0}, {"2", 1}, {"23", 5}, {"3UP", 7}, {"10UP", 14}})
        EXPECT_TRUE(ageCode(text, code) && code == expected) << text;
    // 10UP is the highest open-ended age accepted here; 11UP is refused.
    EXPECT_FALSE(ageCode("11UP", code));
    bool c, g, h, f, m;
    EXPECT_TRUE(sexFlags("CG", c, g, h, f, m));
    EXPECT_TRUE(c && g && h && !f && !m);
    // The flags still hold the result for CG, so this also checks that each call clears the ones
    // it does not set.
    EXPECT_TRUE(sexFlags("FM", c, g, h, f, m));
    EXPECT_TRUE(!c && !g && !h && f && m);
    EXPECT_FALSE(sexFlags("Q", c, g, h, f, m));
    EXPECT_EQ(parseRaceConditions("maxruns=3"), 0);   // no ":" means no conditions
    // Each condition has its own decimal place in the result: the 3 of maxruns is the units, the 2
    // of notwonclass the hundreds, and the other three conditions give the ones.
    EXPECT_EQ(parseRaceConditions(":maxruns=3 maxwins=1 notwonclass=2 musthaverun notwongroup=1"), 11213);
    EXPECT_FLOAT_EQ(roundToHalf(2.3f), 2.5f);
    EXPECT_FLOAT_EQ(roundToHalf(3.0f), 3.0f);
    // 2.6 lies 0.1 from 2.5 and 0.15 from 2.75, so it goes down; 2.8 is nearest to 2.75.
    EXPECT_FLOAT_EQ(roundToQuarter(2.6f), 2.5f);
    EXPECT_FLOAT_EQ(roundToQuarter(2.8f), 2.75f);
    for (const auto& [text, expected] : std::initializer_list<std::pair<const char*, bool>>{
             {"Amy", true}, {"'Tis", true}, {"8,4", false}, {"_j", false}, {"", false}})
        EXPECT_EQ(startsNameLine(text), expected) << text;
}

TEST_F(WorldLoadReaders, ACustomScheduleNameMustBeAPlainFileName) {
    twoRegions();
    // A name with folders in it ends the program with code 1, even though it ends like a schedule
    // file.
    EXPECT_EXIT(loadSchedule("../../db/HM/_sched_f.db"), ::testing::ExitedWithCode(1), "not a plain file name");
    // Custom schedules lie in a folder per region; 1 is the home region.
    fs::create_directories(dir_.path() / "exports" / "schedules" / "1");
    testsupport::writeFile(dir_.path() / "exports" / "schedules" / "1" / "sched_f_mine.db",
                           "[pool]500\r\n[fpoolperc]25\r\nstart=90\r\nend=300\r\n");
    gGame.racingCode = gc::kFlatOnly;
    loadSchedule("sched_f_mine.db");
    EXPECT_EQ(gWorld.prizePool, 500);
    // The file gives the flat share in percent, and it is kept as a fraction: 25 becomes 0.25.
    EXPECT_FLOAT_EQ(gWorld.prizePoolFlatShare, 0.25f);
    EXPECT_EQ(region(1).seasons[gc::kFlatCode].startDay, 90);
    EXPECT_EQ(region(1).seasons[gc::kFlatCode].endDay, 300);
}

}  // namespace
