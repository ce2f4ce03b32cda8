// gc::lifeForm6 and gc::horse6: the previous edition's base and horse records, their binary
// layout, lineage of ancestors, offspring list and the operations kept for old records.
//
// Files: old_horse.cpp (the base part, construction and release), old_horse_record.cpp (the
// saved record and the single-horse file readers), old_horse_lineage.cpp (lineage, offspring
// list, foaling, kinship), old_horse_ops.cpp (the operations of the old record) and
// old_horse_convert.cpp (gc::horse::fromOld and gc::lifeForm::copyFromOld).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/horse/horse.h"

namespace gc {

class binaryReader;
class binaryWriter;
class trainer;
class owner;
class runHistory;
class creatorTag;
class legendData;

// One big win of an old record (40 bytes: ten 32-bit slots).
struct bigWinEntry6 {
    static constexpr int kBytes = 40;
    int32_t raceKey = 0;
    int32_t raceRef = 0;
    int32_t raceValue = 0;
    int32_t year = 0;
    int32_t raceFigure = 0;
    int32_t fieldSize = 0;
    int32_t horseFigure = 0;
    std::optional<std::string> horseName;   // slot 7, owned
    int32_t horseId = 0;
    int32_t spare = 0;                      // slot 9: read and written with the entry only
};

class lifeForm6 {
public:
    static constexpr int kMaxAge = 999;

    lifeForm6();
    virtual ~lifeForm6() = default;
    lifeForm6(const lifeForm6&) = default;
    lifeForm6& operator=(const lifeForm6&) = default;

    // Virtual operations, in slot order.
    virtual bool setName(const char* text, bool allowEmpty);
    virtual bool isNewborn() const { return age == 0; }
    virtual int setAge(int a);
    virtual void yearlyStep() { ++age; }

    void freeName() { name.clear(); }
    void clearBigWins(bool keepTexts);
    void copyFrom(const lifeForm6& other);
    bool isForeign() const;
    bool isHome() const { return !isForeign(); }
    bool isInRegion(int r) const { return region == r; }
    bool setRegion(int r);
    int bigWinCount() const { return static_cast<int>(bigWins.size()); }
    const bigWinEntry6* bigWinFromEnd(int n) const;
    int prizeMoneyInYear(int year) const;
    static std::string stripApostrophes(const char* text);

protected:
    // Start values and no random draw, for readers and copies that fill the record at once.
    struct noRollTag {};
    explicit lifeForm6(noRollTag) {}

public:
    // The old base part in a file. With a nameOverride that text is written for the name.
    void write(binaryWriter& out, const char* nameOverride = nullptr, bool idWithinRegion = false) const;
    // False on a short or bad record (an oversized name or text, a bad count); the record is
    // then unchanged.
    bool read(binaryReader& in);

    // Fields, in declaration order. An empty name means none.
    std::string name;
    int32_t age = 0;
    int32_t id = 0;
    int32_t number = 0;
    int32_t region = 1;
    std::vector<bigWinEntry6> bigWins;   // oldest first
};

// The fixed table of race entries of an old horse (232 bytes), entries 1-based.
struct oldEntryTable {
    static constexpr int kMaxEntries = 37;
    static constexpr int kSlots = kMaxEntries + 1;
    static constexpr int kBytes = 232;
    uint8_t count = 0;
    std::array<uint8_t, kSlots> races{};
    std::array<uint8_t, kSlots> meetings{};
    std::array<int32_t, kSlots> days{};

    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const oldEntryTable&) const = default;
};

// One entry of an old horse's offspring list (24 bytes in memory and in the file).
struct offspringEntry {
    static constexpr int kBytes = 24;
    static constexpr int kShortBytes = 20;   // saves of version 1001 lack the last slot
    static constexpr int32_t kSexUnknown = 2;
    int32_t horseId = 0;
    int32_t spare1 = 0;
    int32_t year = 0;
    int32_t spare3 = 0;
    gc::horse* horse = nullptr;      // in memory only; cleared on reading
    int32_t female = 0;              // 1 not male, 0 male, 2 not known
};

class horse6;
// Three rows of eight ancestor slots, row-major: row 0 the parents, 1 the grandparents,
// 2 the great-grandparents.
using oldLineage = std::array<std::unique_ptr<horse6>, 24>;

class horse6 : public lifeForm6 {
public:
    static constexpr int kLineageRows = 3;
    static constexpr int kLineageSlots = 8;
    static constexpr int kLineageCount = kLineageRows * kLineageSlots;
    // The saved-game version whose offspring entries lack their sex slot.
    static constexpr int kShortOffspringVersion = 1001;
    // The saved-game version being read; the game facade sets it while it reads a save.
    static int readingSaveVersion;

    horse6(int seed = 0, int sexSeed = 0, int birthRegion = 0);
    // Start values and no random draw (readers and ancestor copies fill it at once).
    struct blankTag {};
    explicit horse6(blankTag);
    ~horse6() override;
    // Copies are ancestor copies made through ancestorCopy; the record owns its sub-records.
    horse6(const horse6&) = delete;
    horse6& operator=(const horse6&) = delete;

    // ---- lifecycle ------------------------------------------------------------------------
    void release(bool keepLineage);
    void detachOwned();
    void yearlyUpdate();
    void yearlyStep() override { yearlyUpdate(); }
    void initialiseAsAge(int a, bool keepRatings);
    void randomiseNewborn(int seed, bool keepSex, int option);
    void foalBaseRoll();
    void rollTag();
    bool isTag(int v) const { return v == tag; }

    // ---- saved record ---------------------------------------------------------------------
    void write(binaryWriter& out, bool hideLastFigure, int ignored, int offspringFlag, bool idWithinRegion,
               int tagArg, bool withNameBlock) const;
    // False on a failed parent-name check, or on a short or bad record (the horse then
    // keeps what it held).
    bool read(binaryReader& in, int ignored, gc::trainer* trainerContext, bool withNameBlock, int ignored2);
    bool readCheckedHorseFile(const std::string& path, checkedHorseFile& out);
    bool readIdHorseFile(const std::string& path, int newId);
    static uint32_t readFileTag(const std::string& path);
    int32_t blockSum() const;
    uint8_t checkByte() const { return static_cast<uint8_t>(blockSum()); }
    int32_t nameCheck() const;
    static int32_t nameCode(const horse6* h);

    // ---- lineage and offspring ------------------------------------------------------------
    void foal(int flatTrip, int jumpsTrip, int grade, int going, horse6& sire, horse6& dam,
              int breedingArg);
    void buildLineage(const horse6& sire, const horse6& dam);
    void ancestorCopy(int row, int slot, const horse6& source);
    void copyLineage(const oldLineage& source);
    void copyOwnedFrom(const horse6& other, bool bare);
    void copyLineageFrom(const horse6& other);
    void freeLineage(bool forgetOnly);
    void setLineage(std::unique_ptr<oldLineage> lineage);
    bool hasLineage() const { return pLinage != nullptr; }
    const oldLineage* lineage() const { return pLinage.get(); }
    horse6* ancestor(int row, int slot) const;   // 1-based
    horse6* sireCopy() const { return ancestor(1, 1); }
    horse6* damCopy() const { return ancestor(1, 2); }
    static int generationOf(const oldLineage* lineage, const std::string& name);
    int kinship(const horse6& other) const;
    void parentEstimate(int& trip, int& grade, int& going, bool jumps) const;
    void clearAncestorTrainers();
    void clearAncestorOwners();
    int ancestorsInRow(int row) const;   // 1-based
    int knownAncestors() const;
    int lineageDepth() const;
    void writeLineage(binaryWriter& out) const;
    void readLineage(binaryReader& in);
    int32_t parentNameCheck() const;

    void ensureOffspringList();
    void addOffspring(gc::horse* h);
    void setOffspring(int n, gc::horse* h);
    gc::horse* offspringAt(int n, int& spare, int& year, int& fromMemory, int& female) const;
    int purgeOffspring();
    int offspringCount();
    void eraseOffspring(int entry);
    void writeOffspring(binaryWriter& out, int offspringFlag) const;
    void readOffspring(binaryReader& in, gc::trainer* trainerContext);

    // ---- entries (the fixed table) --------------------------------------------------------
    bool addEntry(int day, int meeting, int race);
    int findEntry(int day) const;
    bool entryAt(int n, int& day, int& race, int& meeting) const;
    bool lastEntry(int& day, int& race, int& meeting) const;
    int entryCount() const { return entries.count; }
    void clearEntries() { entries = oldEntryTable{}; }
    bool removeEntry(int day, int meeting, int race);
    void dropPastEntries(int day);
    int daysToLastEntry(int day) const;
    int seasonDaysToLastEntry(int day) const;
    bool canTakeEntryOn(int today, int windowDay, int span) const;
    int dropVanishedEntries(const raceEntryWindow& window);
    // The old record's withdrawals: only entries on later days whose meeting or race no
    // longer exists are dropped; no horse leaves a race that exists.
    int withdrawFromOpenRaces(int levelLimit, bool declaredOnly, raceEntryWindow& window);
    void withdrawEntries(bool all, raceEntryWindow& window);
    void withdrawFromBarredRaces(raceEntryWindow& window);

    // ---- operations with differences of their own ---------------------------------------
    void establishedRatings();
    void pairWith(int mate, int days, int kind);
    void breakPairing();
    int breedingStatus(int& days, int& inFoal, int& textId, int& kind) const;
    int geld();
    int pacifierSide(int& side) const;
    bool hasJumpsStage() const;
    bool prepareExportCopy(bool clearForm);
    void reincarnate(int a, const char* newName, int origin);
    bool lowFreshness() const { return attributes.freshness < kLowFreshness; }
    static constexpr int reserveLimit() { return kReserveMax; }
    static constexpr int fitnessLimit() { return kFitnessMax; }
    int tier() const { return attributes.tier; }
    int fenceExperience() const { return attributes.fenceExperience; }
    int hurdleExperience() const { return attributes.hurdleExperience; }
    int peakForm() const { return attributes.peakForm; }
    int prefGoing() const { return attributes.prefGoing; }
    int daysSinceRun(int c) const { return c == kCodeJumps ? career.daysSinceRun[1] : career.daysSinceRun[0]; }

    // ---- operations the same as the current horse's -------------------------------------
    // They run the current horse's rules on a mirror of this record; mutating ones take the
    // mirror's changes back.
    int rating(int k) const;
    bool isRated(int k) const;
    void setRating(int value, int k);
    void raiseRating(int delta, int k);
    void lowerRating(int delta, int k);
    void unrateAll();
    bool isLowRated(int k) const;
    int abilityBand(bool useRating) const;
    const char* formFigures(bool jumps) const;
    void appendFormFigure(int code, bool jumps);
    bool wonLastTime() const;
    int formScore(bool jumps) const;
    bool isUnraced() const;
    int totalPrizeMoney() const;
    bool meetsConditions(int conditionCode, int c) const;
    void setSex(int code);
    bool isFemale() const;
    bool isMale() const;
    bool isGelding() const;
    bool isEntire() const;
    bool sexIn(bool colt, bool gelding, bool entire, bool filly, bool mare) const;
    const char* sexText() const;
    int tripOf(int k, int q = 0) const;
    int tripQ(int k) const;
    int bestTrip(int k) const;
    int tripTolerance(int k, float x) const;
    bool tripSuits(int k, int furlongs) const;
    bool isSprinter() const;
    bool isStayer() const;
    int ceilingBand() const;
    int effectiveAbility(int region) const;
    int reserveAt(int furlongs) const;
    int speedAtGoing(int going, bool allWeatherTrack, int furlongs) const;
    int goingMatch(int going) const;
    bool hasLostHeart() const;
    bool breathingOperated() const;
    int needsPacifier() const;
    bool slowDeveloper() const;
    bool shouldRetireByAge() const;
    int jumpingAbility(bool ageAdjusted) const;
    bool readyForFences() const;
    int fitnessBand() const;
    int conditionLevel() const;
    int fitnessValue() const;
    int freshnessBand() const;
    bool ailmentAllowsRacing() const;
    int ailmentSeverity() const;
    bool shortLayoff() const;
    bool longLayoff() const;
    void changeCondition(int delta);
    void changeFitness(int delta);
    // The run's byte flag is kept in eventFlag; the old record keeps no mean winning distance.
    void recordRun(const runResult& run, uint8_t flag);
    void resetRaceRecord();
    void clearRecord();
    void clearSeason(int which);
    void addPrizeMoney(int amount, int c);
    void dailyStep(int today);
    void restDay();
    void shiftTrip(int delta, int k);
    void yearlyAbilityStep(bool direct);
    void setCourseSpecialist(int courseNumber);
    void snapshotBreedingValues(int reduction);
    int saleValue() const;
    const char* conditionText() const;
    bool isFlatCareer() const;
    bool isJumpsCareer() const;
    int catalogueTrip(int k) const;
    bool hasPlayerTrainer() const;
    bool isPlayerHorse() const;
    gc::trainer* trainer() const { return career.trainer; }
    gc::owner* owner() const { return career.owner; }
    void setTrainer(gc::trainer* t) { career.trainer = t; }
    void setOwner(gc::owner* o) { career.owner = o; }

    // A current horse holding this record's fields (no owned sub-records), for the rules the
    // two records share; takeMirror copies a mirror's fields back.
    gc::horse mirror() const;
    void takeMirror(const gc::horse& h);

    // ---- fields, in declaration order -----------------------------------------------------
    static constexpr int kLowFreshness = 400;
    // The career block: the head the current record shares, then the old record's own tail.
    struct oldCareer : careerHead {
        uint8_t characterCode = 0;
        int32_t originFlag = 0;
        int32_t addedDay = 0;
        uint8_t noviceHurdles = 0;
        uint8_t noviceFences = 0;
        uint8_t jumpsStage = 0;
        uint8_t jumpsPath = 0;

        static constexpr int kBytes = 132;
        void write(binaryWriter& out, bool hideLastFigure) const;
        void read(binaryReader& in);
    };
    struct oldConnections {
        uint8_t catalogueFlatTrip = 0;
        uint8_t catalogueJumpsTrip = 0;
        uint8_t catalogueGrade = 0;
        uint8_t catalogueGoing = 0;
        int32_t mateId = 0;
        uint8_t matingDays = 0;
        uint8_t inFoal = 0;
        uint8_t matingKind = 0;

        static constexpr int kBytes = 12;
        void write(binaryWriter& out) const;
        void read(binaryReader& in);
    };

    oldConnections connections;
    oldCareer career;
    std::unique_ptr<oldLineage> pLinage;
    std::unique_ptr<std::vector<offspringEntry>> offspring;
    std::unique_ptr<gc::runHistory> runHistory;
    std::unique_ptr<gc::creatorTag> creatorTag;
    std::unique_ptr<gc::legendData> legendData;
    horseAttributes attributes;
    horseBreeding breeding;
    oldEntryTable entries;
    std::array<uint8_t, kRaceRecordBytes> raceRecord{};
    std::vector<courseWin> courseWins;
    horseResults results;
    int32_t tag = 0;
    horseTail tail;
    uint8_t eventFlag = 0;    // the tail block's byte after sexSeed

    // Derived, not saved: the name and age decoded from the last name block read.
    std::string nameBlockName;
    int nameBlockAge = 0;

private:
    void writeTagAndTail(binaryWriter& out) const;
    void readTagAndTail(binaryReader& in);
    void clearPairing();
};

}  // namespace gc
