// gc::lifeForm: the common part of every person and horse of the world, and its saved form.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class horse;
class lifeForm6;

// One big win (36 bytes of nine 32-bit slots on disk, then the horse name text).
struct bigWinEntry {
    int32_t raceKey = 0;       // the programme's key of the feature race
    int32_t raceRef = 0;       // the feature-race reference
    int32_t raceValue = 0;     // the programme's value for the reference
    int32_t year = 0;          // year number of the win
    int32_t raceFigure = 0;
    int32_t fieldSize = 0;
    int32_t horseFigure = 0;
    std::optional<std::string> horseName;  // people's entries: the winning horse
    int32_t horseId = 0;       // people's entries: the winning horse's id

    bool operator==(const bigWinEntry&) const = default;
};

// Triple indexes of the race record (each triple is runs, wins, places).
constexpr int kRaceRecordTriples = 28;
constexpr int kRaceRecordBytes = 3 * kRaceRecordTriples;
constexpr int kCounterMax = 255;
constexpr int kLifeFormNameMax = 255;     // longest name read or written
constexpr int kLifeFormNameKept = 30;     // a longer stored name is cut on reading
inline constexpr int groupTriple(int level, int c) { return 4 * c + level; }
inline constexpr int listedTriple(int c) { return 8 + c; }
inline constexpr int featureGroupTriple(int c) { return 10 + c; }
inline constexpr int featureHandicapTriple(int c) { return 12 + c; }
inline constexpr int classTriple(int raceClass, int c) { return 14 + 7 * c + (raceClass - 1); }

class lifeForm {
public:
    lifeForm();
    virtual ~lifeForm();
    lifeForm(const lifeForm&) = default;
    lifeForm& operator=(const lifeForm&) = default;

    // Virtual operations, in slot order.
    virtual bool setName(const char* text, bool allowEmpty);
    virtual bool isPlaceholder() const;
    virtual int ageInYear(int year) const;
    virtual int age() const;
    virtual int setAge(int age);
    virtual void yearlyUpdate();

    // The name text, or null when the record has none.
    const char* nameOrNull() const { return name.empty() ? nullptr : name.c_str(); }

    bool setRegion(int r);
    bool isForeign() const;
    bool isHome() const;
    bool isInRegion(int r) const;

    int bigWinCount() const { return static_cast<int>(bigWins.size()); }
    const bigWinEntry* bigWinFromEnd(int n) const;
    // A person's big win, in the current year, with the winning horse when there is one.
    // programmeKey and programmeValue are the programme's key and value of raceRef, which the
    // caller looks up.
    void addBigWin(int raceRef, int raceFigure, int fieldSize, int horseFigure, const horse* h, int programmeKey,
                   int programmeValue);
    int prizeMoneyInYear(int year) const;
    void clearBigWins(bool freeTexts);

    void recordRaceResult(int resultType, int raceType, bool featureRace, int c);
    int groupRecord(int& runs, int& places, int& wins, int level, int c, bool cumulative) const;
    int classRecord(int& runs, int& places, int& wins, int raceClass, int c, bool cumulative) const;
    void listedRecord(int& runs, int& places, int& wins, int c) const;
    int listedWins(int c) const;
    void featureGroupRecord(int& runs, int& places, int& wins, int c) const;
    void featureHandicapRecord(int& runs, int& places, int& wins, int c) const;
    int groupWins(int c, int level) const;
    int bestGroupWin(int c) const;
    int bestGroupPlacing(int c) const;
    void toggleGroupWin(int level, int c);
    void randomiseRecord(bool fullHistory);
    void clearRaceRecord() { raceRecord.fill(0); }

    // Reads of one triple of the race record.
    int tripleRuns(int t) const { return raceRecord[3 * t]; }
    int tripleWins(int t) const { return raceRecord[3 * t + 1]; }
    int triplePlaces(int t) const { return raceRecord[3 * t + 2]; }

    // The common part of every kind's saved record. With a nameOverride that text is written
    // in place of the record's own name.
    void write(binaryWriter& out, const char* nameOverride = nullptr) const;
    // Reads the common part. A short or bad record answers false and leaves this unchanged.
    bool read(binaryReader& in);

    // The name as a write and a read give it back: at most 255 characters written, and a
    // stored name of 30 or more characters cut by the reader's rule.
    static std::string nameAsRead(std::string text);

    void copyFrom(const lifeForm& other);
    void copyFromOld(const lifeForm6& old);
    int memoryFootprint() const;

    // Fields, in declaration order.
    uint8_t region = 1;        // 1-based, never 0
    int32_t id = 0;            // 1-based index in the world list; 0 until assigned
    int32_t number = 0;        // set by each kind's constructor
    int32_t birthYear = 0;     // year number of birth
    std::vector<bigWinEntry> bigWins;   // oldest first
    std::array<uint8_t, kRaceRecordBytes> raceRecord{};
    std::string name;          // empty means none

protected:
    // A record with start values and no random draw, for readers that fill it at once.
    struct noRollTag {};
    explicit lifeForm(noRollTag) {}
    void bumpTriple(int t, int resultType);
};

}  // namespace gc
