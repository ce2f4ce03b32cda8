// The programme of a new world loaded from the shipped data folder: every region's feature
// races run on days of the home season at real courses, the lookups answer for them, the saved
// sections and the written schedule file read back into the same programme.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Loads a world from the built data folder for one racing code and checks the programme that
// initWorld leaves in the global gSchedule. The fixture points the process at the data, fills
// gGame and builds the world; the tests then follow slots to their feature races and courses and
// compare the lookups with those records. Two tests turn the programme into bytes or into a
// schedule file and read it back. The globals and the working directory belong to the whole
// process, so the fixture's order of setup matters.
const fs::path kBin = CORVANEL_BIN_DIR;
// Feature references and course ids both carry their region as the quotient by this number, so
// dividing by it is enough to compare regions.
constexpr int kRef = gc::schedule::kRegionRef;

// Both ends count as season days. A season whose start is later than its end runs over the new
// year: with 300 to 100, days 350 and 50 are inside and day 200 is outside.
bool inSeason(int day, const gc::seasonDays& s) {
    if (s.startDay <= s.endDay) return day >= s.startDay && day <= s.endDay;
    return day >= s.startDay || day <= s.endDay;
}

// The parameter is the racing code of the game, so a test body has to hold for flat only, jumps
// only and both together.
class ScheduleWorld : public ::testing::TestWithParam<int> {
protected:
    // Everything the world is built from has to be in place before initWorld: the working
    // directory, the user folder, the program folder, the settings and the game's mode, region and
    // code. Setting racingCode after that call would leave a programme built for another code.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBin / "db" / "localities.db")) << "build the data folder (target corvanel_data)";
        // Remembered before the directory changes, since the working directory is process-wide and
        // TearDown has to put it back.
        oldPath_ = fs::current_path();
        fs::create_directories(user_.path() / "saves");
        fs::current_path(kBin);
        LIB::setUserFolder(user_.prefix());
        gProgramFolder = kBin.string();
        gSiteSettings = gc::siteSettings{};
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
        gGame.racingCode = GetParam();
        initWorld(0, nullptr, 0);
    }
    void TearDown() override {
        gWorld.releaseRecords();
        fs::current_path(oldPath_);
    }

    // The whole saved state of gSchedule as one string, so two programmes can be compared with a
    // single equality check.
    std::string saved() const {
        gc::binaryWriter out;
        gSchedule.save(out);
        return out.buffer();
    }

    fs::path oldPath_;
    // Takes what the tests write, such as the exported schedule, and keeps it out of the shipped
    // data folder.
    testsupport::TempDir user_;
};

TEST_P(ScheduleWorld, EveryRegionRacesOnSeasonDaysAtRealCourses) {
    const int home = gGame.homeRegion;
    const gc::regionRecord& homeTables = *gWorld.regionTables(home);
    ASSERT_GT(gSchedule.raceCount(), 100);
    std::set<int> regionsPlaced;
    int totalOnDays = 0;
    // Adding up the days from 1 to the last must give the race count again; a race dated outside
    // the year, or one missing from its day's list, would break the sum.
    for (int day = 1; day <= gc::kDaysInYear; ++day) totalOnDays += gSchedule.racesOnDay(day);
    EXPECT_EQ(totalOnDays, gSchedule.raceCount());

    // Starts below the first day of the year so that the first slot passes. Equal days are
    // allowed, as several races can share a day.
    int previousDay = 0;
    for (int n = 1; n <= gSchedule.raceCount(); ++n) {
        SCOPED_TRACE(n);
        // Slots are numbered from 1 to raceCount(), hence the loop bounds here and in the other
        // tests.
        const gc::programmeSlot* s = gSchedule.slot(n);
        ASSERT_NE(s, nullptr);
        const gc::featureRace* f = gSchedule.feature(s->featureRef);
        ASSERT_NE(f, nullptr);
        regionsPlaced.insert(s->featureRef / kRef);
        // In day order, in a meeting of the day, on a day of the season of the race's code.
        EXPECT_GE(s->day, previousDay);
        previousDay = s->day;
        EXPECT_GE(s->meeting, 1);
        EXPECT_LE(s->meeting, 3);
        EXPECT_GE(s->raceNumber, 1);
        EXPECT_LE(s->raceNumber, 8);
        // In a game with both codes the race itself decides which season applies; in a game with
        // one code the game does. The result indexes the seasons of the home region, even for a
        // race abroad.
        const int code = GetParam() == gc::kFlatAndJumps ? (f->isFlat ? gc::kFlatCode : gc::kJumpsCode)
                                                          : (GetParam() == gc::kJumpsOnly ? gc::kJumpsCode : gc::kFlatCode);
        EXPECT_TRUE(inSeason(s->day, homeTables.seasons[static_cast<std::size_t>(code)])) << s->day;
        if (GetParam() == gc::kFlatOnly) {
            EXPECT_TRUE(f->isFlat);
        }
        if (GetParam() == gc::kJumpsOnly) {
            EXPECT_FALSE(f->isFlat);
        }
        // A real course of the race's region, with the race's layout.
        const gc::racecourse* course = gc::courseByWorldId(s->courseId);
        ASSERT_NE(course, nullptr);
        // Equal quotients mean that the course lies in the same region as the feature race.
        EXPECT_EQ(s->courseId / kRef, s->featureRef / kRef);
        EXPECT_NE(gc::layoutByWorldId(s->courseId, s->layoutType), nullptr);
        // The lookups answer for it.
        EXPECT_STREQ(gSchedule.raceName(n, home), f->name.c_str());
        EXPECT_EQ(gSchedule.raceDay(n), s->day);
        EXPECT_EQ(gSchedule.raceCourseRef(n), s->courseId);
        EXPECT_EQ(gSchedule.raceKey(n), s->featureRef);
        EXPECT_GT(gSchedule.racePrize(gSchedule.raceKey(n), home), 0);
        gc::raceInfo info;
        // The call returns the day of the race and fills info from the same race, so both results
        // are checked.
        EXPECT_EQ(gSchedule.fillRaceInfo(n, info, 0), s->day);
        EXPECT_EQ(info.raceType, f->raceType);
        // Links are slot numbers, so they must lie in the same range from 1 to the race count.
        for (int l : s->links) EXPECT_TRUE(l >= 1 && l <= gSchedule.raceCount());
    }
    // Every region has races of the played code and runs them somewhere in the season.
    for (int r = 1; r <= gWorld.regionCount(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_GT(gSchedule.racesAtDistance(r, 0), 0);
        EXPECT_EQ(regionsPlaced.count(r), 1u);
        // Whatever distance is drawn, the region must have races at it, or the count below would
        // be zero.
        const int d = gSchedule.randomDistance(r);
        EXPECT_GT(gSchedule.racesAtDistance(r, d), 0);
        EXPECT_GE(gSchedule.distanceNeed(r, d, 600), 1);
        // The home region has no share of its own; the other regions must have a positive one.
        if (r == home) {
            EXPECT_EQ(gSchedule.regionShare(r), 0);
        } else {
            EXPECT_GT(gSchedule.regionShare(r), 0);
        }
    }
    // The home region races in every month that its season covers whole.
    const gc::seasonDays season = homeTables.seasons[GetParam() == gc::kJumpsOnly ? gc::kJumpsCode : gc::kFlatCode];
    // With both codes in play the flat season is the one used here.
    for (int month = 1; month <= 12; ++month) {
        const int first = gRules.dayOfYearOf(month, 1);
        // Twenty-eight days fit into any month, February included, so first and last stay within
        // the same month.
        const int last = first + 27;
        // Checking the two ends is not enough for a season that wraps. With a season from 20 to
        // 10, days 1 and 28 are both inside although 11 to 19 are not; the start day 20 falls
        // after first and up to last, so the month is skipped.
        if (!inSeason(first, season) || !inSeason(last, season) || (season.startDay > first && season.startDay <= last))
            continue;
        int homeRaces = 0;
        for (int n = 1; n <= gSchedule.raceCount(); ++n) {
            const gc::programmeSlot* s = gSchedule.slot(n);
            if (s->featureRef / kRef == home && gRules.monthOfDay(s->day) == month) ++homeRaces;
        }
        EXPECT_GT(homeRaces, 0) << "month " << month;
    }
}

// Loads into a separate schedule, so gSchedule stays as the reference. Reaching the end of the
// input shows that load reads as much as save wrote, and saving again catches a field that was
// read but not kept.
TEST_P(ScheduleWorld, SavedSectionsRoundTripByteForByte) {
    const std::string first = saved();
    gc::schedule copy;
    gc::binaryReader in(first);
    ASSERT_TRUE(copy.load(in));
    EXPECT_TRUE(in.atEnd());
    gc::binaryWriter again;
    copy.save(again);
    EXPECT_EQ(again.buffer(), first);
    EXPECT_EQ(copy.raceCount(), gSchedule.raceCount());
}

TEST_P(ScheduleWorld, WrittenScheduleReadsBackIntoTheSameProgramme) {
    // The last home race gets the two earliest home races as its preps.
    int target = 0;
    std::vector<int> preps;
    // Counts down and stops at the first home race met, which is the last one in the programme.
    for (int n = gSchedule.raceCount(); n >= 1 && target == 0; --n)
        if (gSchedule.slot(n)->featureRef / kRef == gGame.homeRegion) target = n;
    // A race enters preps when addLink accepts it, so a refused link is passed over and the search
    // goes on with the next home race.
    for (int n = 1; n <= gSchedule.raceCount() && preps.size() < 2; ++n)
        if (gSchedule.slot(n)->featureRef / kRef == gGame.homeRegion && gSchedule.addLink(target, n)) preps.push_back(n);
    ASSERT_EQ(preps.size(), 2u);
    // Taken after the links are added, so the comparison at the end covers them as well as the
    // races.
    const std::string before = saved();
    const gc::regionRecord& t = *gWorld.regionTables(gGame.homeRegion);
    const auto& s = t.seasons;
    gSchedule.writeSchedule(s[gc::kBothCodes].startDay, s[gc::kBothCodes].endDay, s[gc::kFlatCode].startDay,
                            s[gc::kFlatCode].endDay, s[gc::kJumpsCode].startDay, s[gc::kJumpsCode].endDay, "again",
                            3500);
    const std::string name = gc::schedule::scheduleFileName("again", gGame.racingCode);
    ASSERT_TRUE(fs::exists(user_.path() / "exports" / "schedules" / "1" / name));
    // Replaces the programme in gSchedule with the one from the file, which is why the checks
    // below read the global again.
    loadSchedule(name.c_str());
    EXPECT_EQ(saved(), before);
    EXPECT_TRUE(gSchedule.slotListsRace(target, preps[0]));
    // The reverse lookup: slotListsRace starts from the target, while this starts from a prep and
    // must find the race that lists it.
    EXPECT_EQ(gSchedule.nextLinkedRace(preps[1], 1), target);
}

TEST_P(ScheduleWorld, LegendTargetsResolveByNameOrByMonthAndMatchBytes) {
    // A race from the middle of the programme, so that a lookup which just returns the first or
    // last slot would fail.
    const gc::programmeSlot* s = gSchedule.slot(gSchedule.raceCount() / 2);
    ASSERT_NE(s, nullptr);
    const gc::featureRace* f = gSchedule.feature(s->featureRef);
    const gc::racecourse* course = gc::courseByWorldId(s->courseId);
    gc::horse h(gc::horse::blankTag{});
    h.legendData = std::make_unique<gc::legendData>();
    h.legendData->addTarget(0, f->name.c_str(), course->name, 1, 0);
    // Has no race name, which leaves the month and the three match bytes to find the race by.
    gc::legendTarget byMatch;
    byMatch.age = 4;
    byMatch.month = static_cast<uint8_t>(gRules.monthOfDay(s->day));
    byMatch.matchA = static_cast<uint8_t>(f->raceType);
    byMatch.matchB = static_cast<uint8_t>(f->distance);
    byMatch.matchC = static_cast<uint8_t>(f->ageCode());
    h.legendData->targets.push_back(byMatch);
    // Neither way can succeed here: no race has this name, and there is no month 13.
    gc::legendTarget none;
    none.raceName = std::string("No Such Race");
    none.month = 13;
    h.legendData->targets.push_back(none);
    gSchedule.resolveLegendTargets(h);
    const auto& targets = h.legendData->targets;
    // Subtracting slot pointers relies on the slots lying next to each other in memory; adding 1
    // turns the offset into a slot number, so the fifth slot is 4 places on and gives 5.
    const int n = static_cast<int>(s - gSchedule.slot(1)) + 1;
    EXPECT_EQ(targets[0].raceRef, n);
    EXPECT_EQ(targets[0].raceKey, s->key);
    // The match finds a race of that month, type, trip and age.
    ASSERT_GT(targets[1].raceRef, 0);
    // Several races can share these values, so the slot found need not be s; its properties are
    // compared instead of its number.
    const gc::programmeSlot* m = gSchedule.slot(targets[1].raceRef);
    EXPECT_EQ(gRules.monthOfDay(m->day), byMatch.month);
    EXPECT_EQ(gSchedule.feature(m->featureRef)->raceType, f->raceType);
    // Zero marks a target without a race, which is free for that use because slot numbers start at
    // 1.
    EXPECT_EQ(targets[2].raceRef, 0);
    EXPECT_EQ(targets[2].raceKey, 0);
    // A horse without legend data is left alone.
    gc::horse plain(gc::horse::blankTag{});
    gSchedule.resolveLegendTargets(plain);
}

INSTANTIATE_TEST_SUITE_P(Codes, ScheduleWorld, ::testing::Values(gc::kFlatOnly, gc::kJumpsOnly, gc::kFlatAndJumps));

}  // namespace
