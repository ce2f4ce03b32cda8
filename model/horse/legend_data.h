// gc::legendData: what makes a horse a legend (entry, start ages and ratings, connections by
// name, silks, career flags) and its sorted list of target races.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class jockey;

// One target race of a legend (32 bytes on disk, then its two texts).
struct legendTarget {
    int32_t raceKey = 0;        // the programme race found on entry; 0 until then
    uint8_t age = 0;            // the horse's age for the target, 2..12
    int32_t region = 0;         // region of the target race
    uint8_t month = 0;          // 1..12
    int32_t raceRef = 0;        // reference given when added; resolved on entry
    std::optional<std::string> raceName;
    std::optional<std::string> raceText;
    uint8_t matchA = 0;
    uint8_t matchB = 0;
    uint8_t matchC = 0;

    static constexpr int kBytes = 32;
    bool operator==(const legendTarget&) const = default;
};

class legendData {
public:
    static constexpr int kFixedBytes = 67;       // the saved record before names and targets
    static constexpr int kMinNameLength = 2;     // shorter names are stored as none
    static constexpr int kMaxTextLength = 255;
    static constexpr int kFirstTargetAge = 2;
    static constexpr int kLastTargetAge = 12;
    static constexpr int kNoKind = 9;            // entryAge's kind when no jumps start applies

    legendData() = default;

    void copyFrom(const legendData& other) { *this = other; }
    // The packed code's thousands become n; its last three digits stay (defined beside the facade).
    void setPictureThousands(int n);
    void write(binaryWriter& out) const;
    // Replaces the record; a short or bad record answers false and leaves it unchanged.
    bool read(binaryReader& in);

    void setTrainerName(const char* text);
    void setJockeyName(const char* text);
    void releaseTexts();
    void clearTargets(bool drop);

    int entryAge(int code, int& kind) const;
    int startAgeFor(int code) const;
    bool hasJumpsStart() const { return fencesStartAge != 0 || hurdlesStartAge != 0; }
    bool lacksJumpsStart() const { return !hasJumpsStart(); }

    int targetCount() const { return static_cast<int>(targets.size()); }
    legendTarget* target(int n);
    const legendTarget* target(int n) const;
    int addTarget(int region, const char* raceName, const char* raceText, int month, int raceRef);
    void removeTarget(int n);
    int advanceTargetAge(int n);
    bool findTarget(int key, int age, int& position) const;
    int mostTargetsRegion() const;
    int mostTargetsRegionLowest() const;
    void sortTargets();

    // Fields, in declaration order.
    int32_t startAge = 0;
    int32_t flatStartAge = 0;
    int32_t fencesStartAge = 0;
    int32_t hurdlesStartAge = 0;
    int32_t flatRating = 0;
    int32_t fencesRating = 0;
    int32_t hurdlesRating = 0;
    int32_t forceRetireAge = 0;
    std::optional<std::string> trainerName;
    std::optional<std::string> jockeyName;
    gc::jockey* jockey = nullptr;   // found by name on entry; not owned, not saved
    uint8_t noviceJuvHurdler = 0;
    uint8_t noviceChaser = 0;
    uint8_t racedBumpers = 0;
    uint8_t fixedSchedule = 0;
    uint8_t poorOverAltCode = 0;
    int32_t silks = 0;              // first colour x 1000 + second colour
    int32_t entryYear = 1;
    std::vector<legendTarget> targets;   // sorted by age, then month
    uint8_t included = 0;
    uint8_t retireFlag = 1;
    uint8_t spareByte = 1;
    uint8_t careerFlag = 0;
    uint8_t spare[3] = {};

    bool operator==(const legendData&) const = default;
};

}  // namespace gc
