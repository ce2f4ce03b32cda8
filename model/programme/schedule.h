// The season's race programme gSchedule: feature races and the races of every racing day.
//
// The programme keeps two tables. The feature races (definitions) of each region come from the
// region's feature-race files; a definition is named by its reference, region x 100000 + its
// 1-based index in the region's list. The slots are the programme races of the season: each
// places one definition on a day of the year at the definition's course, in a meeting of that
// day (meeting 1..3, race 1..8 of the meeting). Slot n (1-based, in day order once the
// programme is finished) is the "programme race number" n; a slot reference below 100000 names
// a slot, one of 100000 or more a definition. The home region's slots come from its schedule
// file; finish() places the other regions' feature races of the game's racing code on days of
// their month within the home season, so that every region's races are run somewhere in the
// season. The entries window's meeting generator reads the day's slots (racesOnDay/raceOnDay)
// and adds ordinary races around them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"

namespace gc {

class horse;

// The conditions of a race reference as the programme fills them for a query.
struct raceInfo {
    int ageCode = 0;
    std::array<std::uint8_t, 5> sexFlags{};   // colts, geldings, horses, fillies, mares
    int prize = 0;                            // in home-region money
    int courseId = 0;
    float distance = 0.0f;                    // furlongs
    int going = 0;
    int reference = 0;                        // the reference asked for
    int featureRef = 0;                       // its feature race (region x 100000 + index)
    int value = 0;                            // raceValue of the reference
    int raceType = 0;
    int layoutType = 0;
    int conditions = 0;
    int day = 0;                              // day of the year (0: not placed)
    int region = 0;                           // region of the feature race
};

// One programme race placed on a day, as the entries window's meeting generator reads it.
struct programmeRace {
    int reference = 0;                        // what raceName, racePrize and fillRaceInfo take
    int featureRef = 0;                       // the feature race (region x 100000 + index)
    int courseId = 0;                         // region-qualified course id
    int layoutType = 0;                       // layout type of the course (0: the course itself)
    int raceType = 0;                         // 1..39
    float distance = 0.0f;                    // furlongs
    int ageCode = 0;                          // the racing rules' age code (0 any age)
    std::array<std::uint8_t, 5> sexFlags{};   // colts, geldings, horses, fillies, mares
    int prize = 0;                            // in home-region money
    int conditions = 0;
    int ratingLimit = 0;
    int forceField = 0;                       // the feature race's field setting (0 none)
    int timeCode = 0;                         // the placement's time code (1 floodlit)
    int time = 1;                             // 0 morning, 1 afternoon, 2 evening
    int region = 0;                           // the region the race is run for (0 none)
    int meeting = 0;                          // the slot's meeting of the day, 1..3
    int raceNumber = 0;                       // its place in that meeting, 1..8
    int extFieldSpec = 0;                     // 0 none, 1 international, 2 home only
};

// A feature race definition (112 bytes in the saved game).
struct featureRace {
    static constexpr int kNameBytes = 64;
    static constexpr int kRecordBytes = 112;

    std::string name;                         // at most 64 characters
    int32_t raceType = 0;
    float distance = 0.0f;
    int32_t age = 0;                          // the feature files' age number (rules code + 1)
    std::array<uint8_t, 5> sexFlags{1, 1, 1, 1, 1};
    uint8_t isFlat = 1;
    uint8_t month = 0;                        // 1..12
    uint8_t layoutType = 0;
    int32_t prize = 0;                        // in the region's money
    int32_t forceField = 0;
    int32_t ratingLimit = 0;
    int32_t extFieldSpec = 0;
    int32_t courseId = 0;
    int32_t conditions = 0;
    int32_t key = 0;                          // the definition's reference

    // The racing rules' age code of the race.
    int ageCode() const { return age > 0 ? age - 1 : 0; }
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    bool operator==(const featureRace&) const = default;
};

// A programme slot: one feature race placed on a day.
struct programmeSlot {
    static constexpr int kMinRecordBytes = 36;

    int32_t featureRef = 0;
    int32_t key = 0;                          // the feature race's reference, kept across seasons
    int32_t value = 0;                        // the slot value (the slot editor sets it)
    int32_t day = 0;                          // day of the year 1..365
    int32_t region = 0;                       // region of the feature race
    int32_t courseId = 0;
    int32_t layoutType = 0;
    uint8_t timeCode = 0;                     // 1 floodlit, 3 daylight
    uint8_t time = 1;                         // 0 morning, 1 afternoon, 2 evening
    uint8_t meeting = 0;                      // 1..3
    uint8_t raceNumber = 0;                   // 1..8
    std::vector<int32_t> links;               // slot numbers of the races that lead into it

    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    bool operator==(const programmeSlot&) const = default;
};

class schedule {
public:
    static constexpr int kRegionRef = 100000;
    static constexpr int kMaxRegions = 8;
    static constexpr int kMaxLinks = 10;
    static constexpr int kMaxMeetingsPerDay = 3;
    static constexpr int kMaxRacesPerMeeting = 8;
    static constexpr int kLinkWindowDays = 30;     // a prep race is run at least this long before
    static constexpr int kMaxNameLength = featureRace::kNameBytes;
    static constexpr int kDaysInYear = 365;
    static constexpr int kShortestTrip = 1;
    static constexpr int kLongestTrip = 36;
    // Slot kinds (time codes) of a placement.
    static constexpr int kFloodlitTimeCode = 1;
    static constexpr int kDaylightTimeCode = 3;

    schedule() = default;
    schedule(const schedule&) = delete;
    schedule& operator=(const schedule&) = delete;

    // Empties the programme: feature races and slots.
    void reset();
    // Empties the slots only (before a schedule file is read, or from the slot editor).
    void clear();

    // The programme's two saved-game sections, in their order: the feature races of every
    // region, then the slots. A short or bad section answers false and changes nothing.
    void save(binaryWriter& out) const;
    bool load(binaryReader& in);

    // ---- Lookups of a race reference (a slot number, or a feature reference) ----
    // The programme's key and value of a race reference (0 for 0 or an unknown reference).
    int raceKey(int reference) const;
    int raceValue(int reference) const;
    // The course id of a race reference, 0 when missing.
    int raceCourseRef(int raceRef) const;
    // The day of the year of a race reference (a feature race: of its first slot); 0 for a
    // reference of 0 or less or one that no slot carries.
    int raceDay(int raceRef) const;
    // The name of a programme race, null when there is none (region: unused, kept for callers).
    const char* raceName(int race, int region) const;
    // The prize of a race key in home-region money; 0 for a key of 0 or less.
    int racePrize(int raceKey, int region) const;
    // Fills the conditions of a race reference; answers its day of the year, 0 when the
    // programme holds no such race (the info then admits no horse; a feature race that is
    // not placed fills its conditions and answers 0).
    int fillRaceInfo(int raceRef, raceInfo& out, int flag) const;
    // Programme race n (slot) and its feature race; false outside 1..raceCount.
    bool race(int n, programmeSlot& definition, featureRace& feature) const;
    const programmeSlot* slot(int n) const;
    // Feature race of a reference (region x 100000 + index); none when missing.
    const featureRace* feature(int reference) const;
    int featureCount(int region) const;

    // ---- What world loading hands the programme and asks of it ----
    // The feature races of region follow.
    void startRegion(int region);
    // Appends a feature race to the region's list; false when it is refused (region outside
    // 1..8, no name, no course). In racing code 2 a novice race for age 9 on a hurdles layout
    // gets age 8.
    bool addFeatureRace(int region, const char* name, int raceType, float distance, int age,
                        bool colts, bool geldings, bool horses, bool fillies, bool mares,
                        int prize, int forceField, int ratingLimit, int extFieldSpec,
                        int courseId, int layoutType, int conditions, bool isFlat, int month);
    // The region's first jumps feature race (its index), 0 when it has none.
    int firstJumpsFeature(int region) const;
    // The feature race of that name at that course (home region first), as region x 100000 +
    // index; 0 when none. floodlit is set for a floodlit layout.
    int findFeatureRace(int homeRegion, const char* raceName, const char* courseName,
                        bool& floodlit, int& raceRegion, int& courseRegion) const;
    // Places a feature race on a day; false when the placement is refused: no such feature
    // race, a day outside 1..365, the race already placed, a full meeting or day, or a jockey
    // career clash. meetingOut is the meeting it joined (a meeting is a course and time of
    // day). prepList (a count, then programme race numbers) may be null.
    bool addScheduledRace(int reference, const int* prepList, int day, int timeCode, int time,
                          int region, int& meetingOut);
    // Gives programme race raceNumber its prep races (prepList: a count, at most 10, then
    // programme race numbers counted from 1); false for an unknown race or a bad list.
    bool setPreps(int raceNumber, const int* prepList);
    // Game mode 5 only: true when the programme already holds a race on that day at another
    // course.
    bool clashesInJockeyCareer(int day, int courseId) const;
    // The programme races placed on a day of the year (every region), in programme order, and
    // the n-th (1-based) of them; false beyond the last.
    int racesOnDay(int dayOfYear) const;
    bool raceOnDay(int dayOfYear, int n, programmeRace& out) const;
    // The meetings of a day (1..3) and the slots of one meeting in race order.
    int meetingsOnDay(int dayOfYear) const;
    std::vector<int> meetingSlots(int dayOfYear, int meeting) const;
    // The number of programme races placed (raceName gives their names).
    int raceCount() const { return static_cast<int>(slots_.size()); }
    // Completes the programme's tables after loading: places the other regions' feature races
    // and puts the slots in day order (their links follow).
    void finish();
    // The region's feature races of the game's racing code at a distance (0: at every
    // distance), the horses wanted for a distance out of total, and a random distance with
    // races (0 when none).
    int racesAtDistance(int region, int furlongs) const;
    int distanceNeed(int region, int furlongs, int total) const;
    int randomDistance(int region) const;
    // The region's share of the foreign horses of a new world (0 for the home region).
    int regionShare(int region) const;

    // ---- Links between slots (race targets) ----
    // The n-th race after ref, cycling through the programme, of the same kind (race type and
    // code); 0 when the search comes back to ref.
    int nextLikeRace(int ref, int n) const;
    // The n-th race-target link after slot r; 0 when the walk returns to r first.
    int nextLinkedRace(int r, int n) const;
    int linkedRaceCount(int r) const;
    // True when the slot's list of leading races holds the reference.
    bool slotListsRace(int slot, int reference) const;

    // ---- Showcase lists: the definitions of a region for a code (0 flat, 1 jumps, 2 both)
    // as first and last index; first 0 when the list is empty ----
    void showcaseBounds(int region, int code, int& first, int& last) const;
    // Kind 2 the last index, kind 1 the number of entries, kind 0 first - 1 (the last when
    // there is no first), for the region's list of the game's racing code.
    int showcaseCount(int region, int kind) const;

    // ---- The slot editor ----
    // Links slot other to slot (at most 10 links; not itself, not twice; other's day must
    // not lie 0..30 days after slot's day).
    bool addLink(int slot, int other);
    // Removes link n (1-based) of a slot.
    bool removeLink(int slot, int n);
    // Removes the slot of that day, meeting and race; the later slots and links move up.
    bool removeSlot(int day, int meeting, int race);
    // Adds a slot for a feature race (the placement rules of addScheduledRace) and puts the
    // programme in order; answers the new slot number, 0 when refused.
    int addSlot(int reference, int day, int timeCode, int time, int region, int value,
                const int* prepList);
    // Sets the value of every slot of that day and meeting; answers how many.
    int setSlotValue(int day, int meeting, int value);
    // Sets the time of day of every slot of that day and meeting; answers how many.
    int setMeetingTime(int day, int meeting, int time);

    // ---- The custom schedule writer ----
    // The schedule file text of the programme (lines end in CR LF), and the writer of
    // "<user folder>exports/schedules/<home region>/sched_<code>_<name>.db" (a file that
    // cannot be created is fatal). The name must be a plain file name.
    std::string scheduleText(int start, int end, int startFlat, int endFlat, int startJumps,
                             int endJumps, int pool, int racingCode) const;
    void writeSchedule(int start, int end, int startFlat, int endFlat, int startJumps,
                       int endJumps, const char* name, int pool) const;
    static std::string scheduleFileName(const char* name, int racingCode);

    // ---- Legends (forwarded to the legends list gLegends) ----
    int legendCount() const;
    gc::horse* legendHorse(int n) const;
    void addEnteredLegend(int slot);
    // Resolves the targets of a legend horse to programme races.
    void resolveLegendTargets(gc::horse& h) const;

private:
    const std::vector<featureRace>* regionList(int region) const;
    bool validSlot(int n) const { return n >= 1 && n <= raceCount(); }
    bool isPlaced(int featureRef) const;
    int meetingFor(int day, int courseId, int time, bool& full) const;
    bool placeSlot(programmeSlot s, int& meetingOut);
    bool playedCode(const featureRace& f) const;
    void placeForeignRaces();
    void sortSlots();
    void renumberMeetings(int day);
    int raceRegionCount(int region, int furlongs) const;

    std::array<std::vector<featureRace>, kMaxRegions + 1> features_;   // by region 1..8
    std::array<int32_t, kMaxRegions + 1> firstJumps_{};
    std::vector<programmeSlot> slots_;
    int currentRegion_ = 0;
};

}  // namespace gc
