// gc::horse: one racehorse of the world, its saved blocks and every operation on it.
//
// The fields are grouped in the blocks the saved record writes (connections, career,
// attributes, breeding, results, tail); each block writes and reads itself field by field,
// little-endian, with its padding written as zero. Operations live in files by role:
// horse.cpp (creation, newborn roll, sex, age), horse_ratings.cpp (ratings, form, record,
// entries), horse_trips.cpp (trips and racing attributes), horse_jumps.cpp (jumps career),
// horse_record.cpp (the saved record), horse_setters.cpp (plain attribute setters),
// horse_care.cpp (daily care, health, gelding, season end), horse_training.cpp (work and
// schooling), horse_breeding.cpp (pairings, foals, pedigree, special creations), horse_value.cpp
// (sale value, class score, form tests, condition text), horse_tactics.cpp (race tactics) and
// horse_queries.cpp (owned sub-records and small queries).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/life_form/life_form.h"

namespace gc {

class trainer;
class owner;
class race;
class racecourse;
class runHistory;
class creatorTag;
class legendData;
struct legendTarget;
class horse;
class horseSlot;
class horse6;
class binaryReader;
class binaryWriter;

// Race kind index k (ratings, trips, windows) and racing code index c (records, form).
constexpr int kKindFlat = 0;
constexpr int kKindFences = 1;
constexpr int kKindHurdles = 2;
constexpr int kCodeFlat = 0;
constexpr int kCodeJumps = 1;

// Official rating limits; -1 means unrated.
constexpr int kUnrated = -1;
constexpr int kRatingMin = 30;
constexpr int kFlatRatingMax = 140;
constexpr int kJumpsRatingMax = 180;

constexpr int kAbilityCeilingMax = 145;
constexpr int kTopSpeedMin = 220;
constexpr int kTopSpeedMax = 370;
constexpr int kReserveMax = 800;
constexpr int kFreshnessMax = 7000;
constexpr int kFitnessMax = 60;
constexpr int kConditionMax = 80;
constexpr int kShortestFlatTrip = 5;  // furlongs
constexpr int kFormFigureMax = 8;     // figures kept in each form string
constexpr int kLastCareDayNone = 9999;
constexpr int kDistanceDriftLimit = 1000;
constexpr int kAilmentLongTerm = 254;
constexpr int kAilmentPermanent = 255;
constexpr int kBreathOperated = 99;
constexpr int kHorseNameMax = 30;

// Sex codes.
constexpr int kSexColt = 1;
constexpr int kSexGelding = 2;
constexpr int kSexHorse = 3;
constexpr int kSexFilly = 4;
constexpr int kSexMare = 5;

// One race entry of the entries window (8 bytes on disk).
struct raceEntry {
    uint8_t zero0 = 0;
    uint8_t race = 0;      // race number within the meeting, 1-based
    uint8_t meeting = 0;   // meeting number within the day, 1-based
    uint8_t zero3 = 0;
    int32_t day = 0;       // racing day (day of year)

    static constexpr int kBytes = 8;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const raceEntry&) const = default;
};

// A course and sub-course the horse has won on (8 bytes on disk).
struct courseWin {
    int32_t courseId = 0;
    uint8_t subCourse = 0;

    static constexpr int kBytes = 8;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const courseWin&) const = default;
};

// Parents, foaling year, catalogue values and the current pairing.
struct horseConnections {
    int32_t damId = 0;
    int32_t sireId = 0;
    int32_t foaledYear = 0;
    uint8_t catalogueFlatTrip = 0;    // furlongs, 5..20
    uint8_t catalogueJumpsTrip = 0;   // furlongs, multiple of 4, 16..36
    uint8_t catalogueGoing = 0;       // 0 none, 1 soft, 7 firm
    int32_t mateId = 0;
    uint8_t matingDays = 0;
    uint8_t inFoal = 0;
    uint8_t marked = 0;

    static constexpr int kBytes = 24;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const horseConnections&) const = default;
};

// The head of the career block, laid out alike in the current record and the previous
// edition's (116 bytes): trainer and owner, form figures, ratings and the per-code public
// record. On disk the two references are 32-bit words that mean nothing; the record relinks
// them by id.
struct careerHead {
    gc::trainer* trainer = nullptr;
    gc::owner* owner = nullptr;
    char flatForm[9] = {};
    char jumpsForm[9] = {};
    int32_t rating[3] = {kUnrated, kUnrated, kUnrated};
    int32_t handicapWinRating[3] = {kUnrated, kUnrated, kUnrated};
    int32_t daysSinceRun[2] = {-1, -1};
    int32_t daysSinceWin[2] = {-1, -1};
    int32_t prizeMoney[2] = {};
    int32_t seasonPrizeMoney[2] = {};
    int32_t wins[2] = {};
    int32_t seasonWins[2] = {};
    int32_t runs[2] = {};
    int32_t seasonRuns[2] = {};

    static constexpr int kHeadBytes = 116;
    // References written as 0 / 1 words; with hideLastFigure each non-empty form string is
    // written without its last figure.
    void writeHead(binaryWriter& out, bool hideLastFigure) const;
    void readHead(binaryReader& in);   // references cleared
};

// The current record's career block: the shared head, then the rest of the career.
struct horseCareer : careerHead {
    float meanWinDistance[2] = {};    // furlongs
    uint8_t characterCode = 0;        // 0..7, text 643 + code
    uint8_t noviceHurdles = 0;
    uint8_t noviceFences = 0;
    uint8_t jumpsStage = 0;           // 0..7
    uint8_t jumpsPath = 0;            // 1..5
    int32_t foalCount = 0;

    static constexpr int kBytes = 136;
    void write(binaryWriter& out, bool hideLastFigure = false) const;
    void read(binaryReader& in);
};

// The hidden racing attributes.
struct horseAttributes {
    int32_t abilityFloor = 0;
    int32_t abilityCeiling = 0;
    int32_t ability = 0;
    int32_t topSpeed = 0;
    int32_t reserve = 0;
    int32_t ageing = 0;
    int32_t weight = 0;
    int32_t idealWeight = 0;
    uint8_t deterioration = 0;
    uint8_t prefTactics = 0;
    uint8_t prefGoing = 0;
    uint8_t prefGoingDirt = 0;
    uint8_t lazyFactor = 0;
    uint8_t startingAbility = 0;
    uint8_t finishStrength = 0;
    uint8_t tier = 0;
    uint8_t build = 0;
    uint8_t maxAccel = 0;
    uint8_t trackHand = 0;
    uint8_t pullUpInFront = 0;
    int32_t courseSpecialist = 0;
    uint8_t prefDist[3] = {};         // quarter furlongs, per race kind
    uint8_t pdRange[3] = {};          // quarter furlongs, per race kind
    uint8_t peakForm = 0;
    uint8_t peakFormIntensity = 0;
    uint8_t distSpecific = 0;
    uint8_t goingSpecific = 0;
    uint8_t youngOverrace = 0;
    int32_t playerRuns = 0;
    uint8_t ailment = 0;
    uint8_t ailmentDays = 0;
    uint8_t ailmentDetail = 0;
    int32_t growthDays = 0;
    int32_t improvementMature = 0;
    uint8_t workload = 0;
    uint8_t workDistance = 0;
    uint8_t schoolingKind = 0;
    uint8_t green = 0;
    uint8_t requiresPacifier = 0;
    uint8_t benefitsFromGelding = 0;
    uint8_t breathProbAge = 0;
    uint8_t outOfPositionVersatile = 0;
    int32_t freshness = 0;
    uint8_t fitness = 0;
    uint8_t constitution = 0;
    uint8_t condition = 0;
    uint8_t stateDisposition = 0;
    uint8_t battler = 0;
    uint8_t schoolingNeed = 0;
    uint8_t allOutBoost = 0;
    uint8_t unusualBehaviour = 0;
    uint8_t jumpAbility = 0;
    uint8_t slowJumpToAge = 0;
    uint8_t jumpAbilityCap = 0;
    uint8_t jumpingSpeed = 0;
    uint8_t jumpsExperience = 0;
    uint8_t agility = 0;
    int32_t hurdleExperience = 0;
    int32_t fenceExperience = 0;
    int32_t jumpingErrors = 0;
    uint8_t pastJuvenile = 0;
    uint8_t prefersFences = 0;
    uint8_t fencePeakAge = 0;
    uint8_t defeatLimit = 0;
    uint8_t defeatRun = 0;
    uint8_t behaviourIntensity = 0;

    static constexpr int kBytes = 124;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    // Values a record read can hold out of range (a defeat run over 100) go back to 0.
    void resetBadValues();
    bool operator==(const horseAttributes&) const = default;
};

// The values a horse passes to its foals (a snapshot of the attributes).
struct horseBreeding {
    int32_t abilityFloor = 0;
    int32_t abilityCeiling = 0;
    int32_t ability = 0;
    int32_t topSpeed = 0;
    int32_t reserve = 0;
    uint8_t prefDist[3] = {};
    uint8_t maxAccel = 0;
    int32_t improvementMature = 0;
    uint8_t jumpAbility = 0;
    uint8_t jumpAbilityCap = 0;
    uint8_t slowJumpToAge = 0;
    uint8_t agility = 0;
    uint8_t startingAbility = 0;
    uint8_t battler = 0;
    uint8_t defeatLimit = 0;
    uint8_t behaviourIntensity = 0;
    uint8_t breathProbAge = 0;

    static constexpr int kBytes = 40;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const horseBreeding&) const = default;
};

// Maiden flags, going wins and the counters by distance and going band.
struct horseResults {
    static constexpr int kDistanceMin = 5;    // furlongs of distanceResults row 0
    static constexpr int kDistanceRows = 32;  // 5..36 furlongs
    uint8_t maiden[2] = {1, 1};
    uint8_t goingWin[8] = {};                 // goings 1..7; the last byte for 8..10
    uint8_t distanceResults[kDistanceRows][3] = {};  // wins, placings, unplaced
    uint8_t spare[2] = {};
    int32_t goingBandResults[4][3] = {};      // per band: wins, placings, unplaced

    static constexpr int kBytes = 156;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    bool operator==(const horseResults&) const = default;
};

// Last run, sex, care day and the small counters.
struct horseTail {
    int32_t lastRunDay = 0;
    int32_t sex = 0;
    int32_t trainerEffect = 0;
    int32_t lastCareDay = kLastCareDayNone;
    uint8_t sexSeed = 0;
    int16_t distanceDrift = 0;
    int8_t pendingAbility = 0;
    uint8_t regionRef = 0;
    uint8_t reserved = 0;
    uint8_t schoolingCount[4] = {};   // per schooling kind 1..3 (index 0 unused)
    uint8_t birthRegion = 0;
    uint8_t flags298 = 0;

    static constexpr int kBytes = 32;
    void write(binaryWriter& out) const;
    void read(binaryReader& in);
    // Values a record read can hold out of range (a distance drift beyond its limit, an
    // unknown region) go back to 0.
    void resetBadValues();
    bool operator==(const horseTail&) const = default;
};

// The scrambled name block that both editions' records carry after their tail: the name as
// it reads back (at most kHorseNameMax bytes), then the age, each byte offset by a fixed key.
void writeNameBlock(binaryWriter& out, const std::string& name, int age);
// Reads the block of a name nameLength long into blockName and blockAge.
void readNameBlock(binaryReader& in, std::size_t nameLength, std::string& blockName, int& blockAge);
// The block read belongs to the record: the same age, and the same name but for case.
bool nameBlockMatches(const std::string& blockName, int blockAge, const std::string& name, int age);
// Age plus region plus a fixed constant plus the name's characters (signed): the name
// checksum of both editions' single-horse files.
int32_t nameChecksumOf(const std::string& name, int age, int region);

// Parts of the saved record laid out alike in both editions' records.
// The optional creator tag (tagArg goes to its writer), then the course wins.
void writeCreatorTagAndCourseWins(binaryWriter& out, const creatorTag* tag, int tagArg,
                                  const std::vector<courseWin>& wins);
void readCreatorTagAndCourseWins(binaryReader& in, std::unique_ptr<creatorTag>& tag, std::vector<courseWin>& wins);
// The record's end: the optional legend data, the trainer's and the owner's list ids (the
// reader relinks the career to them) and the optional run history.
void writeRecordEnd(binaryWriter& out, const legendData* legend, const careerHead& career, const runHistory* history);
void readRecordEnd(binaryReader& in, std::unique_ptr<legendData>& legend, careerHead& career,
                   std::unique_ptr<runHistory>& history);
// A young horse of the player's read with a jumps stage of 3 or more, no jumps form and a
// novice flag missing goes back to stage 2 with both novice flags.
template <typename Career>
void mendNoviceStage(Career& c, int age, bool playerTrainer) {
    if (playerTrainer && age <= 4 && c.jumpsForm[0] == '\0' && (c.noviceHurdles == 0 || c.noviceFences == 0) &&
        c.jumpsStage >= 3) {
        c.noviceHurdles = 1;
        c.noviceFences = 1;
        c.jumpsStage = 2;
    }
}

// The inputs of one recorded run, as the race results hand them over.
struct runResult {
    int position = 0;              // 1 = won
    int today = 0;                 // day of year
    const racecourse* subCourse = nullptr;
    int obstacleKind = 0;          // the sub-course's obstacle kind: 0 flat form, else jumps form
    int courseId = 0;              // course of the run, for the course wins
    int subCourseNumber = 0;
    int going = 0;
    float distance = 0.0f;         // furlongs
    int raceRef = 0;               // feature-race reference passed on to the programme
    int raceType = 0;
    int prize = 0;                 // internal money units
    bool featureRace = false;      // the race has a feature-race record
    int runners = 0;
    int kind = 0;                  // 0 flat, 1 fences, 2 hurdles
    int obstaclesTaken = 0;
    int jumpingErrors = 0;
    int raceValue = 0;             // further race value for the big-win entry
    int programmeKey = 0;          // the programme's key of raceRef, for the big-win entry
    int programmeValue = 0;        // the programme's value of raceRef, for the big-win entry
    bool fell = false;
    bool pulledUp = false;
    bool broughtDown = false;
    bool unseated = false;
    bool refused = false;
    bool dFlag = false;
    bool deadHeat = false;
    bool noRecord = false;
};

// The entries window as the horse's entry operations see it. Rows are window days, 1 = today;
// meetings and races are 1-based. The race programme implements it and the callers pass it in.
class raceEntryWindow {
public:
    virtual ~raceEntryWindow() = default;
    virtual int meetingCount(int row) const = 0;
    virtual int raceCount(int row, int meeting) const = 0;
    virtual bool raceClosed(int row, int meeting, int race) const = 0;
    virtual int fieldSize(int row, int meeting, int race) const = 0;
    virtual int raceType(int row, int meeting, int race) const = 0;
    virtual int ageCode(int row, int meeting, int race) const = 0;
    // Takes the horse off the race's entry list; false when it was not entered there.
    virtual bool removeHorse(int row, int meeting, int race, horse& h) = 0;
    virtual bool refillPlace(int row, int meeting, int race, bool force, horse& h, int flag) = 0;
    // Takes a declared runner out of the field, cancelling its jockey's booking.
    virtual void withdrawRunner(int row, int meeting, int race, horse& h) = 0;
};

// Game settings that the horse's rules read. The facade owns the settings and copies these in
// whenever it sets them, since the model cannot reach the facade.
struct horseRuleSettings {
    // Form and result counts use 9 places instead of 3. On in every game: with 3 places a 4th
    // is recorded as unplaced and even an unbeaten horse's form scores below zero, which sends
    // whole fields to the same outside price.
    bool allPlacings = true;
    int difficulty = 0;          // 1..3; picks the reserve factor of tactics index 9
    bool replaySwitch = false;   // a replayed or single race is run: no horse is in peak form
    bool noFatigue = false;      // work and racing cost no freshness
};

// Extra blocks of the checked single-horse file.
struct checkedHorseFile {
    int textLength = 0;            // in: length of the text block to read
    bool withNameBlock = false;    // in: the record carries the name block and name checksum
    int replaceId = 0;             // in: a non-zero id replaces the horse's id
    uint32_t head = 0;
    uint8_t block31[31] = {};
    std::string text;
    uint32_t word = 0;
    uint8_t byteValue = 0;
    uint16_t half1 = 0;
    uint16_t half2 = 0;
    bool bad = false;
    bool flag = false;             // set when the file could not be opened
};

class horse : public lifeForm {
public:
    // ---- creation, copies, sex and age -------------------------------------------------
    horse(int seed = 0, int sexSeed = 0, int birthRegion = 0, int option = 0);
    ~horse() override;
    // Copies every field and gives the copy its own name, big wins, legend data, creator
    // tag and run history.
    horse(const horse& other);
    horse& operator=(const horse& other);
    horse(horse&& other) noexcept;
    horse& operator=(horse&& other) noexcept;
    // A horse with every field at its start value and no rolls drawn (readers fill it).
    struct blankTag {};
    explicit horse(blankTag);

    void release();
    void detachOwned();
    void copyOwnedFrom(const horse& other);
    void randomiseNewborn(int seed, bool keepSex, int option);

    void setSex(int code);
    bool isFemale() const;
    bool isMale() const;
    bool isGelding() const;
    bool isEntire() const;
    bool sexIn(bool colt, bool gelding, bool entire, bool filly, bool mare) const;
    const char* sexText() const;
    void makeFilly();
    void makeColt();
    void setRandomSex();

    int ageInYear(int year) const override;
    int age() const override;
    int ageOnDay(int day) const;
    void yearlyUpdate() override;
    virtual void initialiseAsAge(int age, bool keepRatings);
    void reincarnate(int age, const char* newName, bool keep);
    void makeAsAge(int age, const char* newName, bool keep);

    // ---- ratings, form figures, race record and entries --------------------------------
    int rating(int k) const;
    bool isRated(int k) const;
    void setRating(int value, int k);
    void raiseRating(int delta, int k);
    void lowerRating(int delta, int k);
    void clampRating(int k);
    void setRatingOf(int value, int k, bool clearFirst);
    void setRatings(int value, int k, bool clearFirst);
    void unrateAll();
    void initialRatings(bool allKinds);
    void establishedRatings();
    void establishedRatingsHigh();
    bool isLowRated(int k) const;
    int abilityBand(bool useRating) const;
    void rollJumpsRating(int k, int type);

    const char* formFigures(bool jumps) const;
    const char* formFiguresOf(bool jumps) const;
    void appendFormFigure(int code, bool jumps);
    void appendSeasonSeparators();
    int bestFigure(int& length, int which, int lastN) const;
    int lastFigureOfRecentCode() const;
    int lastRunYesterday(int& code) const;
    bool wonLastTime() const;
    bool fellLastTime() const;
    bool refusesToRace() const;
    int formScore(bool jumps, int* streak = nullptr) const;
    int recordScore() const;

    void recordRun(const runResult& run);
    void resetRaceRecord();
    void clearRecord();
    void clearSeason(int which);
    void resetCareer();
    int daysSinceLastRun() const;
    bool neverRanIn(int c) const;
    bool isUnraced() const;
    int totalPrizeMoney() const;
    void addPrizeMoney(int amount, int c);
    void distanceResults(int furlongs, int& wins, int& places, int& unplaced) const;
    void goingBandResults(int band, int& wins, int& places, int& unplaced) const;
    bool wonOnCourse(int courseId, int subCourse) const;
    int winnerCode(int courseId, int subCourse, int furlongs, int going, bool ignoreGoing) const;
    const char* winnerTag(int courseId, int subCourse, int furlongs, int going, bool ignoreGoing) const;

    bool addEntry(int day, int meeting, int race);
    int findEntry(int day) const;
    bool entryAt(int n, int& day, int& race, int& meeting) const;
    bool lastEntry(int& day, int& race, int& meeting) const;
    int entryCount() const;
    void clearEntries();
    bool removeEntry(int day, int meeting, int race);
    void dropPastEntries(int day);
    int daysToLastEntry(int day) const;
    int seasonDaysToLastEntry(int day) const;
    int dropVanishedEntries(const raceEntryWindow& window);
    void withdrawEntries(bool all, raceEntryWindow& window);
    int withdrawFromOpenRaces(int levelLimit, bool declaredOnly, raceEntryWindow& window);
    bool canTakeEntryOn(int today, int windowDay, int span) const;
    void withdrawFromBarredRaces(raceEntryWindow& window);

    bool meetsConditions(int conditionCode, int c) const;
    static bool ageAllowed(int ageCode, int age);
    bool noTopJumpsPlacings() const;

    // ---- trips and racing attributes ----------------------------------------------------
    static int furlongsOfQ(int q);     // a half rounds up
    int tripOf(int k, int q = 0) const;
    int tripQ(int k) const;
    int bestTrip(int k) const;
    int tripAtAge(int k) const;
    int tripTolerance(int k, float x) const;
    int tripMismatch(float x, int k, bool absolute, bool ignoreWindow) const;
    int tripMismatchQ(int q, int k, bool absolute, bool ignoreWindow) const;
    static int tripMismatchOfQ(int qResult);
    int effectiveTripQ(int k, float x, int going, int kind, int& q) const;
    int consumeWindow(int& delta, int k) const;
    bool tripExceeds(float x, int k) const;
    bool tripMatches(int k, int furlongs) const;
    bool tripSuits(int k, int furlongs) const;
    bool isSprinter7() const;
    bool isSprinter() const;
    bool isMiddleDistance() const;
    bool isLongTripper() const;
    bool isStayer() const;
    int ceilingBand() const;
    int jumpsTripClass() const;
    void shiftTrip(int delta, int k);
    void tripToQuarter(int k);
    void setTripsFromQuality(int quality);

    void addToAbilityFloor(int d);
    void addToAbilityCeiling(int d);
    void addToAbility(int d);
    void addPendingAbility(int d);
    void applyPendingAbility(bool all);
    void yearlyAbilityStep(bool direct);
    void tierDecay();
    int effectiveAbility(int region) const;
    int effectiveAbilityForKind(bool jumpsRace, int region) const;
    void addToTopSpeed(int d);

    int reserveAt(int furlongs) const;
    int reserveForTactics(int t, int furlongs, int raceType, int fromT, int value) const;
    int speedAtGoing(int going, bool allWeatherTrack, int furlongs) const;
    int allOutBoostAt(int furlongs, int t) const;
    float accelFactor() const;
    int moodSwing() const;
    int runStyle(int phase) const;
    int goingMatch(int going) const;
    bool inPeakForm(bool first, bool last) const;
    int battlerValue(int type, int furlongs, int hint) const;

    bool hasLostHeart() const;
    bool behaviourTriggers4(bool strong) const;
    bool behaviourTriggers5(bool strong) const;
    bool behaviour5Active() const;
    bool behaviour4Active() const;
    bool behaviour6Strong() const;
    bool breathingProblemShows() const;
    bool breathingOperated() const;
    int needsPacifier() const;
    int pacifierSide(int& side) const;
    bool benefitsFromGeldingNow() const;
    bool slowDeveloper() const;
    bool shouldRetireByAge() const;

    void rollFlatTripAndGoing(int seed, int givenTrip);
    void rollFlatWindow();
    void rollJumpsWindows();
    void rollSpeedAndCatalogue();
    void rollOlderHorse(bool keepTrip, int givenTrip);
    void rerollAsSprinter();
    void rerollAsStayer();
    void setAttributeBlock(const horse& source);
    // Pieces of the newborn roll that the re-rolls repeat.
    void rollPeakForm();                  // peak form and intensity as at birth
    void topHorseBoost();                 // the rare top-horse lift of a tier-3 horse
    void rollBirthReserve(int tierTerm);  // reserve from 4 x tierTerm and the flat trip

    // ---- jumps career -----------------------------------------------------------------
    void setJumpsStage(int s);
    void setJumpsPath(int p);
    void makeNoviceChaser();
    int jumpingAbility(bool ageAdjusted) const;
    int jumpAbilityAtAge() const;
    bool hasJumpsStage() const;
    void startHurdling(int band);
    void startFences(int band);
    void jumpingRoll(bool chaserFlag, int givenTrip);
    bool careerStart();
    void careerAtAge();
    void jumpsContinuation(int P);
    void yearlyJumpsStep(bool atYearEnd);
    void seasonEndJumps();
    bool jumpsPromotion(bool bias);
    bool promotionTest(int type, bool bias) const;
    void stageFromRace(int raceType, int obstacleKind, int day);
    void stageFromEditor(int type);
    bool mayRunInCode(int kind, int raceType, int day, int raceClass, int stage) const;
    // conditionLevel is the horse's condition level of the daily care (1 best .. 3).
    int jumpingErrorChance(int q, int kind, bool& fall, int phase, int pos, int lastPos, int span,
                           int conditionLevel) const;
    bool readyForFences() const;
    bool lacksRecentForm() const;

    // ---- daily care, training, health and breeding ------------------------------------
    int fitnessBand() const;
    int conditionLevel() const;
    int fitnessValue() const;
    int freshnessBand() const;
    bool isOverRaced(int extra) const;
    void overRacingPenalty(bool direct);
    void dailyStep(int today);
    void dailyCare(bool ran, int today, int result, int distance, int code);
    void restDay();
    void workout(int result, int distance);
    void weightAfterRace();
    void weightDrift();
    void earlyImprovement(int result, int code);
    void postRaceFatigue(int distance, bool light);
    void changeCondition(int delta);
    void changeFitness(int delta);
    void addFitness(int delta);
    void spendFreshness(int divisor, int cost, int distance);
    void freshnessDrift();
    void resetFreshness();
    void resetFitnessForWorkload(bool useWorkload);
    void conditionFloorDrift();
    void fastWork(int pace, int distance);
    void steadyWork(int level);
    void restWork();
    void easyWork(int handle);
    void lightWork();
    void setWorkload(int w);
    void setWorkDistance(int d);
    void setSchooling(int kind, bool keepBreathing);
    void cycleWorkload();
    void schoolingStep();
    void postRaceAilmentRoll(int distance, int code);
    void randomAilment();
    bool ailmentAllowsRacing() const;
    int ailmentSeverity() const;
    bool shortLayoff() const;
    bool longLayoff() const;
    void ailmentCountdown();
    int geld();
    void considerGelding();
    int seasonEndGelding();
    bool breathingOperation(int& cost);
    void dispositionDecay();
    void seasonEndStep(int which);
    void distanceDriftStep();
    void trainerEffectStep();
    void pairWith(int mateId, int days);
    void matingCountdown();
    void breakPairing();
    void foalingStep(int a, int b, int c);
    // A new world's first foal is a filly again, as in a new process.
    static void resetFoalSexes();
    int breedingStatus(int& days, int& inFoal, int& textId) const;
    void snapshotBreedingValues(int reduction);
    void initFoal(int catFlat, int catJumps, int mark, const horse* damHorse, const horse* sireHorse,
                  int reduction);
    void foalBaseRoll();
    horse* dam() const;
    horse* sire() const;
    void pedigreeEstimate(int& trip, int& band, int& mark, int kind) const;
    void makeLegendHorse();
    bool makeImport(int region, int age, bool keepTrip, int givenTrip);
    void makeTopHorse();
    void setCourseSpecialist(int courseNumber);

    // ---- sale value, race tactics and queries ------------------------------------------
    int saleValue() const;
    uint8_t chooseTactics(bool keen, const gc::race& raceRecord, const racecourse& layout) const;
    int raceClassScore(int raceType, int spare, int code) const;
    bool outOfForm() const;
    bool outOfFormShort() const;
    const char* conditionText() const;
    bool prepareExportCopy(bool clearForm);
    void setCreatorTag(const char* playerName, const char* idText);
    void deleteCreatorTag();
    const char* creatorIdText() const;
    int creatorChecksum() const;
    const char* creatorName() const;
    int runHistoryCount(int family) const;
    void newLegendData();
    void ensureLegendData();
    void deleteLegendData();
    gc::legendTarget* legendTarget(int n) const;
    bool legendTargetsText(std::string& out) const;

    gc::trainer* trainer() const { return career.trainer; }
    void setTrainer(gc::trainer* t) { career.trainer = t; }
    gc::owner* owner() const { return career.owner; }
    void setOwner(gc::owner* o) { career.owner = o; }
    bool hasPlayerTrainer() const;
    bool isPlayerTrained() const;
    bool isPlayerHorse() const;
    int yardPacifier() const;
    bool hasTripWindow(int k) const;
    bool hasFormCredit(int k) const;
    int catalogueTrip(int k) const;
    int raceTypeFlag(int n) const;
    int courseSpecialistNumber() const;
    horse* damHorse() const;
    horse* sireHorse() const;
    horseSlot* damSlot() const;
    horseSlot* sireSlot() const;
    const char* damName() const;
    const char* sireName() const;
    bool earlyEnoughInSeason() const;
    bool outsideRegionAgeRange() const;
    bool isFlatCareer() const;
    bool isJumpsCareer() const;
    int breedingReduction(const horse& other) const;
    void trialGallop(int distance);
    static uint32_t readFileTag(const std::string& path);

    // ---- saved record ------------------------------------------------------------------
    // Writes the record at the writer's position. With hideLastFigure the last figure of each
    // non-empty form string is left out; tagArg goes to the creator tag's writer.
    void write(binaryWriter& out, bool hideLastFigure, int tagArg, bool withNameBlock) const;
    // Reads a record into this horse. A short or bad record answers false and leaves the
    // horse as it was. trainerContext is the trainer the horse is loaded for (may be null).
    bool read(binaryReader& in, gc::trainer* trainerContext, bool withNameBlock);
    bool readCheckedHorseFile(const std::string& path, checkedHorseFile& out);
    bool readIdHorseFile(const std::string& path, int& idOut);
    void fromOld(const horse6& old);
    int savedSize() const;
    // Sum of the attribute block's first 123 bytes and the tail block's first 31, each as a
    // signed byte: the block checksum of the single-horse files.
    int32_t blockChecksum() const;
    // Age plus region plus a fixed constant plus the name's characters (signed).
    int32_t nameChecksum() const;

    // ---- plain attribute setters -------------------------------------------------------
    int setStartingAbility(int v);
    int setTopSpeed(int v);
    int setWeight(int v);
    int setAgeing(int v);
    int setAgility(int v);
    int setAllOutBoost(int v);
    int setBenefitsFromGelding(int v);
    int setBreathProbAge(int v);
    int setUnusualBehaviour(int v);
    int setJumpsStageByte(int v);
    int setDeterioration(int v);
    int setDistSpecific(int v);
    int setFencePeakAge(int v);
    int setPrefersFences(int v);
    int setGoingSpecific(int v);
    int setGreen(int v);
    int setImprovementMature(int v);
    int setJumpAbility(int v);
    int setJumpAbilityCap(int v);
    int setJumpingSpeed(int v);
    int setOutOfPositionVersatile(int v);
    int setPeakForm(int v);
    int setPeakFormIntensity(int v);
    int setPrefDist(int k, int v);
    int setPdRange(int k, int v);
    int setRequiresPacifier(int v);
    int setSexByte(int v);
    int setSlowJumpToAge(int v);
    int setStateDisposition(int v);
    int setBattler(int v);
    int setYoungOverrace(int v);

    // ---- fields, in saved-block order --------------------------------------------------
    horseConnections connections;
    horseCareer career;
    std::vector<raceEntry> entries;                  // in season-day order
    // Optional. Shared by a copy of the horse until the copy's detachOwned drops it.
    std::shared_ptr<gc::runHistory> runHistory;
    std::unique_ptr<gc::creatorTag> creatorTag;      // optional
    std::unique_ptr<gc::legendData> legendData;      // optional; a horse with it is a legend
    horseAttributes attributes;
    horseBreeding breeding;
    std::vector<courseWin> courseWins;               // no duplicates
    horseResults results;
    horseTail tail;

    // Derived, not saved: the name and age decoded from the last name block read.
    std::string nameBlockName;
    int nameBlockAge = 0;

private:
    void copyFields(const horse& other);
};

}  // namespace gc

extern gc::horseRuleSettings gHorseRuleSettings;
