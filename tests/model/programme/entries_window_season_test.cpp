// The entries window in a whole new world: the first 37 days and their meetings, a season rolled
// day by day with the AI trainers' fields, and the window's saved section.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/programme/race_entries.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBin = CORVANEL_BIN_DIR;
constexpr int kStartDay = 150;

class EntriesWindowWorld : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kBin / "db" / "localities.db")) << "build the data folder (target corvanel_data)";
        oldPath_ = fs::current_path();
        fs::create_directories(user_.path() / "saves");
        fs::current_path(kBin);
        LIB::setUserFolder(user_.prefix());
        gProgramFolder = kBin.string();
        gSiteSettings = gc::siteSettings{};
        gGame.gameMode = 1;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatAndJumps;
        // The world is made from a held seed: left to the clock's reseeding, each run made a
        // world of its own and the fields' means moved from run to run.
        holdSeed(true);
        seedRandom(4711);
        initWorld(0, nullptr, 0);
        holdSeed(false);
        // A day in both seasons of the home region.
        gGame.today = kStartDay;
        gEntries.reset();
    }
    void TearDown() override {
        gEntries.reset();
        gGame.currentDay = nullptr;
        gWorld.releaseRecords();
        fs::current_path(oldPath_);
    }

    // Every race of the row: {meeting, race}.
    static std::vector<std::pair<int, int>> racesOf(const gc::day& d) {
        std::vector<std::pair<int, int>> out;
        for (int m = 1; m <= d.meetingCount(); ++m)
            for (int r = 1; r <= d.raceCount(m); ++r) out.emplace_back(m, r);
        return out;
    }

    // No horse runs twice on the day, and a jockey rides at most one runner a race and never at
    // two meetings of one time band within the hour.
    static void expectDayIsSound(const gc::day& d) {
        std::set<int> horses;
        std::map<const gc::jockey*, std::vector<std::pair<int, int>>> rides;
        for (const auto& [m, r] : racesOf(d)) {
            const gc::meetingRace& mr = *d.raceAt(m, r);
            EXPECT_LE(mr.runnerCount(), gc::kMaxRaceField);
            for (int i = 1; i <= mr.runnerCount(); ++i) {
                const gc::horse* h = mr.runnerHorse(i);
                ASSERT_NE(h, nullptr);
                EXPECT_TRUE(horses.insert(h->id).second) << "horse " << h->id << " twice on day " << d.dayOfYear;
                const gc::jockey* j = mr.runnerJockey(i);
                if (j != nullptr && j != gWorld.nullJockey()) rides[j].emplace_back(m, r);
            }
        }
        for (const auto& [j, list] : rides)
            for (std::size_t a = 0; a < list.size(); ++a)
                for (std::size_t b = a + 1; b < list.size(); ++b) {
                    const auto [m1, r1] = list[a];
                    const auto [m2, r2] = list[b];
                    EXPECT_FALSE(m1 == m2 && r1 == r2) << "jockey " << j->id << " twice in one race";
                    const bool sameBand = d.meetingAt(m1)->timeSlot == d.meetingAt(m2)->timeSlot;
                    if (m1 != m2 && sameBand) {
                        int min1 = 0, min2 = 0;
                        const int t1 = gc::dayRaceTime(m1, r1, d.meetingAt(m1)->timeSlot, min1) * 60 + min1;
                        const int t2 = gc::dayRaceTime(m2, r2, d.meetingAt(m2)->timeSlot, min2) * 60 + min2;
                        EXPECT_GT(std::abs(t1 - t2), gc::kMinutesBetweenMeetings)
                            << "jockey " << j->id << " at two meetings at once";
                    }
                }
    }

    fs::path oldPath_;
    testsupport::TempDir user_;
};

TEST_F(EntriesWindowWorld, NewWorldWindowCarriesTheProgrammeAndTheCourses) {
    gEntries.beginRaceDay(true);
    ASSERT_EQ(gEntries.dayCount(), gc::kEntriesWindowDays);
    EXPECT_EQ(gGame.currentDay, gEntries.dayAt(1));
    int meetings = 0;
    for (int row = 1; row <= gEntries.dayCount(); ++row) {
        const gc::day& d = *gEntries.dayAt(row);
        EXPECT_EQ(d.dayOfYear, gRules.dayAfterToday(row));
        EXPECT_LE(d.meetingCount(), gc::kMaxDayMeetings);
        std::set<int> courses;
        for (int m = 1; m <= d.meetingCount(); ++m) {
            const gc::meeting& mt = *d.meetingAt(m);
            EXPECT_TRUE(courses.insert(mt.courseId).second) << "two meetings at one course";
            ASSERT_NE(gc::courseByWorldId(mt.courseId), nullptr);
            EXPECT_GE(mt.raceCount, 1);
            EXPECT_LE(mt.raceCount, gc::kMaxMeetingRaces);
            for (const gc::meetingRace& mr : mt.races) {
                EXPECT_NE(gc::layoutByWorldId(mt.courseId, mr.race.layoutType), nullptr);
                EXPECT_GE(mr.race.raceType, 1);
                EXPECT_LE(mr.race.raceType, 39);
                EXPECT_GT(mr.race.distance, 0.0f);
            }
            ++meetings;
        }
        // The programme's races of the day are in it (unless the day was already full).
        for (int n = 1; n <= gSchedule.racesOnDay(d.dayOfYear); ++n) {
            gc::programmeRace p;
            ASSERT_TRUE(gSchedule.raceOnDay(d.dayOfYear, n, p));
            bool found = false;
            for (const auto& [m, r] : racesOf(d)) found = found || d.raceAt(m, r)->programmeRef == p.reference;
            EXPECT_TRUE(found || d.meetingCount() == gc::kMaxDayMeetings) << "programme race " << p.reference;
        }
        EXPECT_EQ(d.fieldsFilled != 0, row <= gc::kFieldFillRow) << "row " << row;
    }
    // The season has begun: most days race.
    EXPECT_GE(meetings, gc::kEntriesWindowDays);
}

TEST_F(EntriesWindowWorld, SeasonRolledDayByDayFillsEveryRace) {
    std::vector<int> fields;
    std::vector<int> programmeFields;
    constexpr int kDays = 60;
    for (int k = 0; k < kDays; ++k) {
        gEntries.beginRaceDay(true);
        ASSERT_EQ(gEntries.dayCount(), gc::kEntriesWindowDays);
        gc::day& today = *gEntries.dayAt(1);
        ASSERT_EQ(today.dayOfYear, gGame.today);
        expectDayIsSound(today);
        for (const auto& [m, r] : racesOf(today)) {
            const gc::meetingRace& mr = *today.raceAt(m, r);
            // Generated races always make a field; a programme race abroad or for a rare kind
            // of horse may find too few.
            if (mr.programmeRef == 0) fields.push_back(mr.runnerCount());
            else programmeFields.push_back(mr.runnerCount());
            // The field is weighed and drawn: draws are a permutation and weights fall.
            std::set<int> draws;
            for (int i = 1; i <= mr.runnerCount(); ++i) draws.insert(mr.runnerDraw(i));
            EXPECT_EQ(static_cast<int>(draws.size()), mr.runnerCount());
            if (mr.runnerCount() > 0) {
                EXPECT_EQ(*draws.begin(), 1);
                EXPECT_EQ(*draws.rbegin(), mr.runnerCount());
            }
            for (int i = 2; i <= mr.runnerCount(); ++i)
                EXPECT_GE(mr.runnerWeight(i - 1) - mr.runnerAllowance(i - 1), mr.runnerWeight(i) - mr.runnerAllowance(i));
        }
        for (int row = 2; row <= gc::kFieldFillRow; ++row) expectDayIsSound(*gEntries.dayAt(row));
        for (gc::meeting& m : today.meetings) m.nextRace = m.raceCount + 1;
        EXPECT_TRUE(gEntries.allMeetingsDone());
        gEntries.closeRaceDay();
        EXPECT_EQ(gGame.currentDay, nullptr);
        gWorld.advanceDay(nullptr);
    }
    ASSERT_FALSE(fields.empty());
    std::sort(fields.begin(), fields.end());
    const int median = fields[fields.size() / 2];
    EXPECT_GE(median, gc::kSmallestPlannedField);
    EXPECT_LE(median, gc::kLargestPlannedField);
    EXPECT_LE(fields.back(), gc::kMaxRaceField);
    // A generated race is made up to the least field whenever the region has the horses; a
    // long jumps race in midsummer may not find four fit horses in the whole region.
    const auto shortGenerated =
        std::count_if(fields.begin(), fields.end(), [](int n) { return n < gc::kMinimumField; });
    EXPECT_LE(shortGenerated * 50, static_cast<long>(fields.size())) << "generated races below the least field";
    EXPECT_GE(fields.front(), gc::kMinimumField - 1);
    const auto shortProgramme = std::count_if(programmeFields.begin(), programmeFields.end(),
                                              [](int n) { return n < gc::kMinimumField; });
    EXPECT_LE(shortProgramme * 10, static_cast<long>(programmeFields.size())) << "programme races without a field";
    for (int n : programmeFields) EXPECT_LE(n, gc::kMaxRaceField);
}

// A race the trainers' own choices leave short is made up to a field that racing has, not to the
// least of four, while the region has free horses: no code ends up with a lot of four-runner
// races, and jumps fields are as large as real ones on average.
TEST_F(EntriesWindowWorld, ShortFieldsAreMadeUpToARealFieldNotToTheLeast) {
    constexpr int kDays = 30;
    constexpr unsigned kDaysSeed = 2;
    std::map<int, std::vector<int>> byKind;   // obstacle kind -> generated fields
    // The days are drawn from a seed of their own, held through the days' closes, so that the
    // mean of a month's few dozen chase fields does not hang on how the rest of the programme
    // draws.
    holdSeed(true);
    seedRandom(kDaysSeed);
    for (int k = 0; k < kDays; ++k) {
        gEntries.beginRaceDay(true);
        gc::day& today = *gEntries.dayAt(1);
        for (const auto& [m, r] : racesOf(today)) {
            const gc::meetingRace& mr = *today.raceAt(m, r);
            const gc::racecourse* layout = gc::layoutByWorldId(mr.courseId, mr.race.layoutType);
            if (mr.programmeRef == 0 && layout != nullptr) byKind[layout->obstacleKind].push_back(mr.runnerCount());
        }
        for (gc::meeting& m : today.meetings) m.nextRace = m.raceCount + 1;
        gEntries.closeRaceDay();
        gWorld.advanceDay(nullptr);
    }
    holdSeed(false);
    ASSERT_GE(byKind.size(), 2u) << "flat and jumps races in the window";
    for (const auto& [kind, fields] : byKind) {
        ASSERT_FALSE(fields.empty());
        const auto least = std::count(fields.begin(), fields.end(), gc::kMinimumField);
        EXPECT_LE(least * 4, static_cast<long>(fields.size())) << "four-runner fields of kind " << kind;
        double sum = 0;
        for (int n : fields) sum += n;
        EXPECT_GE(sum / static_cast<double>(fields.size()), 7.0) << "mean field of kind " << kind;
    }
}

// A bumper is for horses that have not run over obstacles: a hurdler dropped into one would
// stand far above the newcomers it meets, as no real bumper allows. Half the world's bumper
// horses are given a run over hurdles before the window rolls.
TEST_F(EntriesWindowWorld, BumpersTakeOnlyHorsesThatHaveNotRunOverObstacles) {
    constexpr int kBumperStage = 1;
    std::set<int> hurdled;
    bool mark = false;
    for (gc::horseSlot* slot : gWorld.horseSlots) {
        gc::horse* h = slot != nullptr ? slot->horse() : nullptr;
        if (h == nullptr || h->career.jumpsStage != kBumperStage || h->attributes.jumpsExperience != 0) continue;
        mark = !mark;
        if (!mark) continue;
        h->attributes.jumpsExperience = 1;
        hurdled.insert(h->id);
    }
    ASSERT_GE(hurdled.size(), 50u);
    constexpr int kDays = 30;
    int bumperRunners = 0;
    for (int k = 0; k < kDays; ++k) {
        gEntries.beginRaceDay(true);
        gc::day& today = *gEntries.dayAt(1);
        for (const auto& [m, r] : racesOf(today)) {
            const gc::meetingRace& mr = *today.raceAt(m, r);
            if (!gRules.isBumper(mr.race.raceType)) continue;
            for (int i = 1; i <= mr.runnerCount(); ++i) {
                const gc::horse* h = mr.runnerHorse(i);
                ASSERT_NE(h, nullptr);
                ++bumperRunners;
                EXPECT_EQ(hurdled.count(h->id), 0u) << "hurdled horse " << h->id << " in a bumper on day " << today.dayOfYear;
            }
        }
        for (gc::meeting& m : today.meetings) m.nextRace = m.raceCount + 1;
        gEntries.closeRaceDay();
        gWorld.advanceDay(nullptr);
    }
    EXPECT_GE(bumperRunners, 20) << "bumpers still find their newcomers";
}

// Bumpers mix their ages as real ones do: the trainers' own choice falls on the four-year-olds,
// and a share of the places goes to older horses that are still unexposed (no win over jumps
// and no hurdles mark), so that a bumper is not one crop and no older horse with form stands
// far above the newcomers. Nothing older than six runs in one.
TEST_F(EntriesWindowWorld, BumpersMixTheirAgesWithUnexposedOlderHorses) {
    constexpr int kDays = 150;   // from early summer into the winter's jumps
    constexpr int kYoungest = 4, kOldest = 6;
    int runners = 0, older = 0, bigFields = 0, oneAgeFields = 0;
    for (int k = 0; k < kDays; ++k) {
        gEntries.beginRaceDay(true);
        gc::day& today = *gEntries.dayAt(1);
        for (const auto& [m, r] : racesOf(today)) {
            const gc::meetingRace& mr = *today.raceAt(m, r);
            if (!gRules.isBumper(mr.race.raceType) || !gRules.ageCodeAllows(kYoungest + 1, mr.race.ageCode)) continue;
            std::set<int> ages;
            for (int i = 1; i <= mr.runnerCount(); ++i) {
                const gc::horse* h = mr.runnerHorse(i);
                ASSERT_NE(h, nullptr);
                const int age = h->ageOnDay(today.dayOfYear);
                ages.insert(age);
                ++runners;
                EXPECT_GE(age, kYoungest) << "horse " << h->id << " on day " << today.dayOfYear;
                EXPECT_LE(age, kOldest) << "horse " << h->id << " on day " << today.dayOfYear;
                if (age <= kYoungest) continue;
                ++older;
                EXPECT_FALSE(h->isRated(gc::kKindHurdles)) << "rated horse " << h->id << " on day " << today.dayOfYear;
                EXPECT_NE(h->results.maiden[gc::kCodeJumps], 0) << "winner " << h->id << " on day " << today.dayOfYear;
            }
            if (mr.runnerCount() < 6) continue;
            ++bigFields;
            if (ages.size() == 1) ++oneAgeFields;
        }
        for (gc::meeting& m : today.meetings) m.nextRace = m.raceCount + 1;
        gEntries.closeRaceDay();
        gWorld.advanceDay(nullptr);
    }
    ASSERT_GE(runners, 200);
    ASSERT_GE(bigFields, 20);
    const double olderShare = static_cast<double>(older) / runners;
    EXPECT_GE(olderShare, 0.15);
    EXPECT_LE(olderShare, 0.6);
    EXPECT_LE(oneAgeFields * 4, bigFields) << oneAgeFields << " of " << bigFields << " bumpers of six or more of one age";
}

TEST_F(EntriesWindowWorld, WindowRoundTripsThroughItsSavedSection) {
    gEntries.beginRaceDay(true);
    gc::binaryWriter first;
    gEntries.save(first);

    gEntries.reset();
    gc::binaryReader in(first.buffer());
    ASSERT_TRUE(gEntries.load(in));
    EXPECT_TRUE(in.atEnd());
    gc::binaryWriter second;
    gEntries.save(second);
    EXPECT_EQ(first.buffer(), second.buffer());

    // A cut section fails and leaves the window as it was.
    const std::string cut = first.buffer().substr(0, first.buffer().size() / 2);
    gc::binaryReader shortIn(cut);
    EXPECT_FALSE(gEntries.load(shortIn));
    gc::binaryWriter third;
    gEntries.save(third);
    EXPECT_EQ(first.buffer(), third.buffer());
}

}  // namespace
