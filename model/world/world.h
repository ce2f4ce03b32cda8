// The racing world gWorld: every region's courses, people, stables, studs and horse slots,
// the region descriptors, and the season days and weight limits per region and racing code.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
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
class ownerRaceDays;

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

// The size of a new world: every horse of it, and the foreign regions' share of them.
constexpr int kNewWorldHorses = 5600;
constexpr float kForeignHorseFraction = 0.2f;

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
    // 1-based numbers of the region's courses with flat layouts (kinds 0 and 2) and with
    // jumps layouts (kinds 1 and 2), rebuilt by finishRegionCourses.
    std::vector<int> flatCourses;
    std::vector<int> jumpsCourses;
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
    // Inline: the daily passes ask for a region's tables millions of times a season.
    regionRecord* regionTables(int region) {
        return region >= 1 && region <= static_cast<int>(regions.size()) ? &regions[static_cast<std::size_t>(region) - 1] : nullptr;
    }
    const regionRecord* regionTables(int region) const {
        return region >= 1 && region <= static_cast<int>(regions.size()) ? &regions[static_cast<std::size_t>(region) - 1] : nullptr;
    }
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

    // ---- Sections of the people's lists, the region limits and the daily passes
    // (model/world/world_passes.cpp) ----
    // The region's owners of the flat section (the players excluded) and of the jumps section.
    int flatOwnerCount(int region) const;
    int jumpsOwnerCount(int region) const;
    // Code 0 the flat owners, 1 the jumps owners, 2 the whole list.
    int ownerCountForCode(int code, int region) const;
    // The 1-based number of the region's first jumps trainer; 0 without a jumps section.
    int jumpsTrainerStart(int region) const;
    // Whether trainer or owner n of the current region suits the game's racing code.
    bool trainerSuitsCode(int n) const;
    bool ownerSuitsCode(int n) const;
    // The racing ages of a region's horses.
    void regionAgeRange(int region, int& low, int& high) const;
    // Whether horses of one region may race in the other.
    bool travelAllowed(int fromRegion, int toRegion) const;
    // The region with the most programme races, as the loader records it (0 none).
    int leadingRegion = 0;
    int playerTrainerCount() const;
    // The last n trainers (jockeys) of the current region become the player positions, and the
    // region's flat and jumps trainers without the players (defined beside the facade).
    void setFirstPlayerTrainer(int playerCount);
    void setFirstPlayerJockey(int playerCount);
    int flatTrainerCount(int region) const;
    int jumpsTrainerCount(int region) const;

    // The day's update of the records, once every meeting of today has run: the weekly pass
    // on every seventh day, the player trainers' daily pass, the owners' day and the AI
    // trainers' offers to the auction, the horses', jockeys' and stables' days. days is the
    // entries window as the owners' race-day questions read it (none: no questions).
    void dailyUpdate(const gc::ownerRaceDays* days);
    // The season end of every trainer and owner: which 0 the flat season's end and 1 the jumps
    // season's end of a two-code game, 2 the season's end of a single-code game.
    void seasonEndUpdate(int which);
    // The yearly reviews of the current region's horses that have a trainer: horses that
    // should leave racing retire, and those worth it go to stud. Answers how many left.
    int yearlyReviews(int pass);
    // Moves the day on by one; the season ends and the new year follow the calendar.
    void advanceDay(const gc::ownerRaceDays* days);

    // ---- Building a new world from the database files (model/world/load_*.cpp) ----
    // The region's folder under db/: the short name, or, when the adjective starts with "(",
    // the short name from its second character; a final ")" is dropped. Static buffer.
    const char* regionFolder(int region) const;
    // New records appended to a region's list (region 0: the current region); the world owns them.
    gc::racecourse* newCourse(int region);
    gc::studFarm* newStud(int region);
    gc::stable* newStable(const char* name, const char* placeText, int number, int region);
    gc::jockey* newJockey(int number, int jumpsIndex, bool isJumps, int region);
    // Slot 0 makes an AI trainer, any other slot a player trainer with that starting cash.
    gc::trainer* newTrainer(int number, int slot, int cash, int region);
    gc::owner* newOwner(int number, int region);
    // Entry n (1-based) of a region's list; none beyond it.
    gc::racecourse* regionCourse(int region, int n) const;
    gc::trainer* regionTrainer(int region, int n) const;
    gc::owner* regionOwner(int region, int n) const;
    gc::stable* regionStable(int region, int n) const;
    // The stable of a region-qualified or current-region id; none when it names no stable.
    gc::stable* stable(int id) const;
    // The flat and jumps course lists of a region, from its courses' kinds.
    void finishRegionCourses(int region);
    // Every course and layout gets region x 100000 + its 1-based index.
    void setCourseWorldIds();
    // The programme's prize pool and its flat share, from the schedule file's header.
    int prizePool = 0;
    float prizePoolFlatShare = 0.0f;
    void setPrizePool(int pool, float fraction) {
        prizePool = pool;
        prizePoolFlatShare = fraction;
    }
    // The default course references: the home region's first course (0 without courses).
    void setDefaultCourses();
    std::array<int, 8> defaultCourses{};
    std::array<int, 8> defaultCoursesCopy{};
    // A course of the trainer's (owner's) region drawn as its local course; answers its number
    // in the region's list, 0 when the region has no course.
    int pickLocalCourse(const gc::trainer& t) const;
    int pickOwnerCourse(const gc::owner& o) const;
    // World ids of every trainer, owner, jockey and stable: region x 100000 + position.
    void assignWorldIds();
    // The per-code tables of code 0 (flat) or 1 (jumps); the world keeps none of its own yet.
    void prepareCodeTables(int code);
    // The first trainer (jockey) of that name in region order, case ignored; with loose, then
    // one whose name holds the text after an initial ("A Name" finds "Name", case kept).
    gc::trainer* trainerByName(const char* name, bool loose) const;
    gc::jockey* jockeyByName(const char* name, bool loose) const;

    // ---- The horse population of a new world (model/world/load_horses.cpp) ----
    // The horses of a new world and the share of them that belongs to the foreign regions.
    int horsesInNewWorld = kNewWorldHorses;
    float foreignHorseFraction = kForeignHorseFraction;
    int horseTotal() const { return horsesInNewWorld; }
    int foreignHorseTotal() const { return static_cast<int>(static_cast<float>(horsesInNewWorld) * foreignHorseFraction); }
    int homeHorseTotal() const { return horseTotal() - foreignHorseTotal(); }
    // The name pools: 0 male, 1 female. nextHorseName hands names out in order; after the last
    // it answers an empty text.
    void addHorseName(const char* name, int female);
    const char* nextHorseName(int female);
    std::array<std::size_t, 2> namePoolNext{};
    // When another horse bears h's name, that horse takes the next pool name; otherwise the
    // name leaves the pools. False when the name was nowhere.
    bool freeHorseName(const gc::horse& h);
    // Appends a slot of that state holding a new horse of that birth region (0: current) and
    // files it in the region's list; sex when not 0, a newborn's age roll when asked.
    gc::horseSlot* newHorseSlot(int seed, int seedOffset, int region, int state, int sex,
                                int option, bool initialiseAge);
    // Files the slot's id in its region's list of that kind (0 racing, 1 breeding, 2 retired);
    // the retired list sets state 6 unless the slot already holds 6 or 7.
    void addToRegionList(gc::horseSlot& slot, int kind);
    // The k-th (1-based) horse of a region's racing list; none beyond it.
    gc::horse* regionHorse(int k, int region) const;
    // ---- Horses leaving racing and names (model/world/world_retire.cpp) ----
    // Removes the id from the region's racing list; false when it is not there.
    bool removeFromRegionHorses(int id, int region);
    // Takes slot number slotId's horse out of racing (entries, requests, owner, trainer) and
    // archives the slot as a summary in state; kind 2 deletes the horse, kind 3 hands it to the
    // transfer list. False for any other kind or a slot without a horse.
    bool retireFromRacing(int kind, int slotId, int state);
    // Drops every pointer that people keep to a horse that is about to be deleted or handed
    // away: jockeys' last rides and the players' watch lists.
    void forgetHorse(gc::horse* h);
    // 0 when no slot bears the name (any case), 9 when the match holds a horse, 10 otherwise.
    int nameInUse(const char* name) const;
    // True when the colts' or fillies' name-generator file holds the name (any case).
    bool nameInNameFiles(const char* name) const;
    // Deletes every record the lists own, then clear().
    void releaseRecords();

    // Empties the world for the next game: no regions, no lists, start values.
    void clear();

    // Visits, in slot order, every slot of horseSlots that holds a horse object when its turn
    // comes; a visit may retire, sell or end horses. The stored summaries, which outnumber the
    // horses many times in an old game, are not walked.
    void forEachSlotWithHorse(const std::function<void(horseSlot&)>& visit);

private:
    // The slots that held a horse when the list was made, by index into horseSlots. It is made
    // again when any slot has taken a horse since, or the slot list is no longer the one it was
    // made from, so every slot holding a horse is always on it.
    struct horseSlotList {
        std::uint64_t horsesTaken = 0;
        std::vector<horseSlot*> slots;
        std::vector<std::size_t> withHorse;
        bool made = false;
    };
    const std::vector<std::size_t>& slotsWithHorses();
    horseSlotList horseSlotList_;
};

}  // namespace gc

extern gc::world gWorld;
