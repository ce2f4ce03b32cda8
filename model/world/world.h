// The racing world gWorld: every region's courses, people, stables, studs and horse slots,
// the region descriptors, and the season days and weight limits per region and racing code.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gc {

class racecourse;
class owner;
class trainer;
class jockey;
class stable;
class studFarm;
class horseSlot;
class horse;
class horseSummary;

// Racing codes of the per-code tables. Seasons also have an entry for both codes together.
constexpr int kFlatCode = 0;
constexpr int kJumpsCode = 1;
constexpr int kBothCodes = 2;
constexpr int kSeasonCodes = 3;
constexpr int kWeightCodes = 2;

// The calendar never has leap years.
constexpr int kDaysInYear = 365;

// Default weight limits in pounds. The minimum weights are the game's; the ranges (top weight
// less the minimum) give a top weight of 10st 0lb on the flat and 11st 12lb over jumps.
constexpr int kFlatMinimumWeight = 108;
constexpr int kFlatMinimumWeightRegion3 = 112;
constexpr int kJumpsMinimumWeight = 138;
constexpr int kFlatWeightRange = 32;
constexpr int kJumpsWeightRange = 28;

// The meeting generator reads this cycle state as "draw afresh".
constexpr std::uint16_t kMeetingCycleStart = 99;

// The three horse lists of a region, by the kind that gc::world::addToRegionList takes.
constexpr int kRacingHorseList = 0;
constexpr int kBreedingHorseList = 1;
constexpr int kRetiredHorseList = 2;
constexpr int kHorseListKinds = 3;

// Feature kinds of a region.
constexpr int kFlatFeatures = 0;
constexpr int kJumpsFeatures = 1;
constexpr int kBothFeatures = 2;

// Field sizes of a region descriptor's texts, terminator included.
constexpr int kRegionNameSize = 64;
constexpr int kRegionShortNameSize = 8;
constexpr int kRegionAdjectiveSize = 8;

// One region as db/localities.db describes it.
struct regionDescriptor {
    char name[kRegionNameSize] = {};
    char shortName[kRegionShortNameSize] = {};
    char adjective[kRegionAdjectiveSize] = {};
    // The localities file's numbers: setRegionValues fills 1..6, setRegionValues2 fills 7..10.
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    float value4 = 0.0f;
    int value5 = 0;
    int value6 = 0;
    int value7 = 0;
    int value8 = 0;
    int value9 = 0;
    int value10 = 0;
    bool flatFeatures = false;
    bool jumpsFeatures = false;   // the region races over jumps
};

struct seasonDays {
    int startDay = 0;
    int endDay = 0;   // below startDay when the season wraps over the year's end
};

struct weightLimits {
    int minimum = 0;   // pounds
    int range = 0;     // top weight less the minimum, pounds
};

// Everything the world keeps per region. The world owns the records its lists point to; the
// home region's owners, trainers and jockeys end with the players' own.
struct regionRecord {
    std::vector<racecourse*> courses;
    std::vector<owner*> owners;
    std::vector<trainer*> trainers;
    std::vector<jockey*> jockeys;
    std::vector<stable*> stables;
    std::vector<studFarm*> studs;
    // Horse-slot numbers (1-based ids into the horse-slot vector), by list kind.
    std::array<std::vector<int>, kHorseListKinds> horseLists;
    // 1-based numbers of the first jumps owner, trainer and jockey; 0 = no jumps section.
    int firstJumpsOwner = 0;
    int firstJumpsTrainer = 0;
    int firstJumpsJockey = 0;
    int featureKind = kFlatFeatures;
    std::array<seasonDays, kSeasonCodes> seasons{};
    std::array<weightLimits, kWeightCodes> weights{};
};

class world {
public:
    world() = default;
    world(const world&) = delete;
    world& operator=(const world&) = delete;

    // The 1-based region that lookups by plain (not region-qualified) id use.
    int currentRegion = 1;
    // Region r's descriptor is descriptors[r - 1]; its tables are regions[r - 1].
    std::vector<regionDescriptor> descriptors;
    std::vector<regionRecord> regions;
    // Every horse slot of the world; the slot of id n is entry n - 1.
    std::vector<horseSlot*> horseSlots;
    // The home region's first player trainer, owner and jockey numbers (1-based list positions).
    int firstPlayerTrainer = 0;
    int firstPlayerOwner = 0;
    int firstPlayerJockey = 0;
    // Name pools for new horses: 0 male, 1 female.
    std::array<std::vector<std::string>, 2> namePools;
    std::uint16_t meetingCycleState = kMeetingCycleStart;
    int daysPerYear = kDaysInYear;

    // Horse-slot numbers for the daily update; empty before the program's main entry runs.
    static std::vector<int> dailySlotList;

    int daysInYear() const { return daysPerYear; }

    int regionCount() const { return static_cast<int>(descriptors.size()); }
    // Appends a descriptor (texts cut to their fields) and answers the new region count.
    int addRegion(const char* name, const char* shortName, const char* adjective);
    // The last descriptor's numbers: value1 and value2 = a (b is not used), value3 = d,
    // value4 = c, value5 = e, value6 = f. Nothing without a descriptor.
    void setRegionValues(int a, int b, int c, int d, int e, int f);
    void setRegionValues2(int g, int h, int i, int j);
    // Sizes every per-region table for count regions (new tables start empty).
    void sizeRegionTables(int count);
    // Region r's descriptor or tables; none outside 1..count.
    regionDescriptor* descriptor(int region);
    const regionDescriptor* descriptor(int region) const;
    regionRecord* regionTables(int region);
    const regionRecord* regionTables(int region) const;
    // Number of horses in a region's racing list (0 for a region without tables).
    int regionHorseCount(int region) const;

    // ---- Lookups of horses, courses and people by id (model/horse/world_horses.cpp) ----
    // Ids below 100000 are qualified with the region; larger ids are already qualified.
    static int globalRef(int region, int id) { return id < 100000 ? id + region * 100000 : id; }
    int courseCount(int region) const;
    // The horse of slot id when the slot holds a horse (states 1..4); none otherwise.
    gc::horse* horse(int id) const;
    // The slot of id, after refreshing its state, when it holds a summary (states 6, 7).
    gc::horseSummary* summaryById(int id) const;
    // The name of the horse or summary in slot id; an empty text for 0 or an id beyond the slots.
    const char* horseName(int id) const;
    // Trainers and owners by id: region-qualified or a 1-based position in the current region.
    bool isTrainerRef(int id) const;
    gc::trainer* trainer(int id) const;
    bool isOwnerRef(int id) const;
    gc::owner* owner(int id) const;
    // The id under which the lists hold a trainer or owner (region x 100000 + 1-based
    // position), which trainer(id) and owner(id) answer; 0 for none or one not listed.
    int trainerListId(const gc::trainer* t) const;
    int ownerListId(const gc::owner* o) const;
    // True for a trainer at the home region's player positions (none in the jockey career).
    bool isPlayerTrainer(const gc::trainer* t) const;
    // ---- Jockeys and seasons of the people (model/people/jockey.cpp) ----
    // Jockeys by id, region-qualified like trainers; id 0 (or one that names no jockey) gives
    // the world's built-in null jockey, which stands in for no jockey in race fields.
    bool isJockeyRef(int id) const;
    gc::jockey* jockey(int id) const;
    gc::jockey* nullJockey() const;
    // The id under which the lists hold a jockey (region x 100000 + position); 0 for none.
    int jockeyListId(const gc::jockey* j) const;
    // The region's flat jockeys (the first jumps jockey's number - 1, or the whole list without
    // a jumps section) and jumps jockeys.
    int flatJockeyCount(int region) const;
    int jumpsJockeyCount(int region) const;
    // Jockeys ranked in a code: 0 flat (with the player jockeys of the jockey career), 1 jumps,
    // 2 and 3 both.
    int rankedJockeyCount(int code, int region) const;
    // Days from the home region's season end to its next start for the game's racing code.
    int offSeasonLength() const;
    // Gives a newborn its jumps career path (and, for some, the first jumps stage).
    void assignJumpsPath(gc::horse& h);
    int jumpsPathsAssigned = 0;              // horses given a path so far
    std::array<int, 6> jumpsPathCounts{};    // per path 1..5

    // Season days of a region and code (0 flat, 1 jumps, 2 both); ignored outside the tables.
    void setSeason(int region, int code, int startDay, int endDay);
    // First and last day of the home region's season for the game's racing code; day 1 and the
    // year's last day while the home region has no tables.
    int seasonStart() const;
    int seasonEnd() const;

    // Default minimum weights and weight ranges for every region and code.
    void setWeightDefaults();
    // The home region's values for code 0 flat, any other code jumps.
    int minimumWeight(int code) const;
    int weightRange(int code) const;

    // Empties the world for the next game: no regions, no lists, start values.
    void clear();
};

}  // namespace gc

extern gc::world gWorld;
