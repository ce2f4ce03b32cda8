// gc::racecourse: one racecourse and its layouts (the course is its own first layout), with its
// limits, draw and track bias, course records by distance and its description texts.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/stable/map_location.h"

namespace gc {

class binaryReader;
class binaryWriter;
class lifeForm;

// A course record as the course view shows it.
struct courseRecordInfo {
    const char* holderName = nullptr;   // none when no record was found
    int year = 0;
    int time = 0;
    int holderId = 0;
    int average = 0;
};

// The track bias that the race engine applies to one race of the meeting.
struct trackBiasInfo {
    int kind = 0;        // 0 none, 1 draw, 2..4 running-position classes 0..2
    int drawLimit = 0;
    int strength = 0;
    bool active = false; // the race is at or after the first race that shows the bias
};

class racecourse {
public:
    static constexpr int kNameSize = 32;
    static constexpr int kMaxNameLength = 30;
    static constexpr int kDrawTextSize = 44;

    // Course kinds.
    static constexpr int kFlatCourse = 0;
    static constexpr int kJumpsCourse = 1;
    static constexpr int kMixedCourse = 2;
    // Layout types: 1..5 the flat family (4 and 5 dirt), 6 and 7 hurdles, 8..10 fences, 11 parade.
    static constexpr int kFirstLayoutType = 1;
    static constexpr int kLastFlatLayoutType = 5;
    static constexpr int kLastTurfFlatLayoutType = 3;
    static constexpr int kFirstDirtLayoutType = 4;
    static constexpr int kFirstHurdlesLayoutType = 6;
    static constexpr int kLastHurdlesLayoutType = 7;
    static constexpr int kFirstFencesLayoutType = 8;
    static constexpr int kLastFencesLayoutType = 10;
    static constexpr int kParadeLayoutType = 11;
    static constexpr int kLastLayoutType = 11;
    // Layout families of nthLayout and layoutCountOfFamily.
    static constexpr int kFlatFamily = 0;
    static constexpr int kJumpsFamily = 1;
    static constexpr int kAnyFamily = 2;
    // Obstacle kinds.
    static constexpr int kNoObstacles = 0;
    static constexpr int kFences = 1;
    static constexpr int kHurdles = 2;
    // Surfaces.
    static constexpr int kTurf = 1;
    static constexpr int kDirt = 2;
    static constexpr int kSecondDirt = 3;
    // Draw-bias sides.
    static constexpr int kHighDrawFavoured = 1;
    static constexpr int kLowDrawFavoured = 2;
    static constexpr int kMaxDrawBiasStrength = 9;
    static constexpr int kMaxStraightDistance = 12;
    // Course records: tables 0 and 1, distances 5..36 furlongs.
    static constexpr int kRecordTables = 2;
    static constexpr int kFirstRecordDistance = 5;
    static constexpr int kLastRecordDistance = 36;
    static constexpr int kRecordDistances = 32;
    // A running average that has counted this many times is halved.
    static constexpr uint32_t kTimeCountLimit = 2000;

    // Byte sizes of the saved record's fixed blocks.
    static constexpr int kRecordBlockBytes = 1408;
    static constexpr int kMinRecordBytes = 4 + kRecordBlockBytes + 64 + 20 + 72 + 16 + 4 + 1;
    // Longest record-holder name a saved record may hold, and the deepest nesting of layouts.
    static constexpr int kMaxStoredName = 255;
    static constexpr int kMaxNesting = 4;

    template <typename T>
    using recordTable = std::array<std::array<T, kRecordDistances>, kRecordTables>;

    // Every field 0 or empty but fence severity 1, surface 1, display flag 1, and a location in
    // the game's home region.
    racecourse();
    ~racecourse();
    racecourse(const racecourse&) = delete;
    racecourse& operator=(const racecourse&) = delete;

    // ---- Structure ----
    racecourse* addSubCourse(int type, const char* subName);
    void clearSubCourses() { subCourses.clear(); }
    // n = 1 the course itself, n >= 2 sub-course n - 2; callers stay within layoutCount.
    racecourse* layout(int n);
    const racecourse* layout(int n) const;
    int layoutCount() const { return static_cast<int>(subCourses.size()) + 1; }
    // Sub-course n (1-based); callers stay within the list.
    racecourse* subCourse(int n) { return subCourses[static_cast<std::size_t>(n - 1)].get(); }
    bool hasSubCourses() const { return !subCourses.empty(); }
    racecourse* findLayout(int type);
    const racecourse* findLayout(int type) const;
    int layoutIndex(int type) const;
    racecourse* nthLayout(int family, int n);
    int layoutCountOfFamily(int family) const;
    int countLayoutsOfCode(int code) const;
    racecourse* firstDirtLayout();
    racecourse* firstTurfLayout();
    static bool isFenceLayoutType(int type) {
        return type >= kFirstFencesLayoutType && type <= kLastFencesLayoutType;
    }
    // The obstacle kind a layout of the type has: none on the flat family (and for a type that
    // sets none), hurdles or fences. A race's title takes its class bands from it.
    static int obstacleKindOfLayoutType(int type) {
        if (type >= kFirstHurdlesLayoutType && type <= kLastHurdlesLayoutType) return kHurdles;
        return isFenceLayoutType(type) ? kFences : kNoObstacles;
    }
    bool isValid() const;

    // ---- Setters ----
    bool setName(const char* text);
    void setLayoutType(int type) { layoutType = type; }
    void applyLayoutType(int type);
    bool setSurface(int s);
    void setDistanceLimit(uint8_t furlongs) { distanceLimit = furlongs; }
    void setFieldLimit(uint8_t runners) { fieldLimit = runners; }
    void setFenceSeverity(int32_t severity) { fenceSeverity = severity; }
    bool setProfile(int newShape, int newFinishType, int newFinishLength);
    bool setRegion(int r);
    void setLocationPoint(int x, int y);
    void locationPoint(int& x, int& y) const;
    void setWorldId(int32_t id);
    void setDescription(const char* text);
    void setDisplayPair(int32_t value, uint8_t flag);
    bool setDrawData(int distance, int strength, int side, int straightMax, int newDirection);

    // ---- Queries (the fields layoutType, surface, distanceLimit, fieldLimit and
    // trackBiasKind are read directly) ----
    bool hasFloodlights() const;
    bool isDirt() const { return surface == kDirt || surface == kSecondDirt; }
    bool isSurfaceKind3() const { return surface == kSecondDirt; }
    bool isForeign() const;
    int region() const { return location ? location->region : 0; }
    const char* surfaceText() const;
    void profile(int& outShape, int& outFinishType, int& outFinishLength) const;
    void finishProfile(int& outFinishType, int& outFinishLength) const;
    const char* drawDataText() const { return drawText; }
    // The draw-bias text for a race of that distance in furlongs (static buffer).
    const char* drawBiasText(float distance) const;
    // The course description (static buffer, valid until the next call).
    const char* getFullCourseDescription() const;
    int favouriteWinPercent() const;
    int averageTime(int distance, int table) const;
    courseRecordInfo courseRecord(int distance, int table, const racecourse* fallback1,
                                  const racecourse* fallback2) const;
    trackBiasInfo trackBias(int raceNumber) const;
    // The bias news for that race, or none; isNews is set when the bias first shows at it.
    const char* trackBiasText(int raceNumber, bool& isNews) const;

    // ---- Updates ----
    // Counts a winner's time; true when it set a new course record.
    bool recordRun(int distance, uint32_t time, const lifeForm* winner, bool favouriteWon,
                   int tableCode);
    void rollTrackBias(int today, int going, bool isObstacleLayout);

    // ---- Saved record ----
    void write(binaryWriter& out) const;
    // False on a short or bad record; the course and its layouts are then unchanged.
    bool read(binaryReader& in);

    // ---- Fields, in the order of the record ----
    int32_t worldId = 0;
    char name[kNameSize] = {};
    int32_t kind = kFlatCourse;
    int32_t layoutType = 0;
    int32_t obstacleKind = kNoObstacles;
    int32_t drawBiasDistance = 0;     // furlongs; 0 = no draw bias
    int32_t drawBiasStrength = 0;     // 0..9
    int32_t drawBiasSide = 0;         // 0 none, 1 high, 2 low
    int32_t fenceSeverity = 1;        // 0 easy, 1 normal, 2 stiff
    uint8_t floodlights = 0;
    int32_t direction = 0;            // 0 left-handed, 1 right-handed, 2 figure of eight
    int32_t straightMaxDistance = 0;  // furlongs 0..12
    uint8_t distanceLimit = 0;        // furlongs; 0 = none
    uint8_t fieldLimit = 0;           // runners; 0 = none
    int32_t displayValue = 0;
    uint8_t displayFlag = 1;
    int32_t trackBiasKind = 0;
    uint8_t trackBiasDrawLimit = 0;
    uint8_t trackBiasStrength = 0;
    int8_t trackBiasGoing = 0;
    int32_t trackBiasDay = 0;         // 0 = none rolled
    int8_t trackBiasFirstRace = 0;
    recordTable<int32_t> recordTime{};        // thousandths of a second; 0 = no record
    recordTable<int32_t> recordHolderId{};
    recordTable<std::optional<std::string>> recordHolderName;
    recordTable<int16_t> recordYear{};
    recordTable<uint32_t> timeSum{};
    recordTable<uint32_t> timeCount{};
    std::optional<std::string> description;   // never saved
    std::unique_ptr<mapLocation> location;
    int32_t surface = kTurf;
    char drawText[kDrawTextSize] = {};
    int32_t shape = 0;                // 1..6; 0 unset
    int32_t finishType = 0;           // 1..6; 0 unset
    int32_t finishLength = 0;         // furlongs; 0 not given
    int32_t racesCounted = 0;
    int32_t favouriteWins = 0;
    std::vector<std::unique_ptr<racecourse>> subCourses;

private:
    racecourse& operator=(racecourse&&) = default;   // the reader's commit of a fresh record
    bool readNested(binaryReader& in, int depth);
};

}  // namespace gc
