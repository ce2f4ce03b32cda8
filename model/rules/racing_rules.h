// The racing rules object gRules: race types, classes and conditions, days and seasons, going and
// weather, money scaling, race times and handicap weights.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "model/rules/loc_text.h"

namespace gc {

class race;
class raceCard;
class lifeForm;
class racecourse;
class horse;
class trainer;
class owner;
class jockey;

// The short record of a race that the programme's race bookkeeping keeps.
struct raceSummary {
    static constexpr int kRunners = 50;
    int secondValue = 0;
    int runners = 0;
    int value = 0;
    int raceType = 0;
    int featureRef = 0;
    float distance = 0.0f;
    int ageCode = 0;
    std::array<std::uint8_t, 5> sexFlags{};
    std::array<int, 4> raceValues{};   // conditions, prize fund, layout type, day of the year
    std::array<gc::horse*, kRunners + 1> horses{};     // runner i at i; entry 0 unused
    std::array<gc::jockey*, kRunners + 1> jockeys{};
};

class racingRules {
public:
    // Race types as the database files name them; 0 is a word that was not recognised.
    static constexpr int kMaiden = 1;
    static constexpr int kFirstRatedHandicap = 2;   // H60
    static constexpr int kLastLowRatedHandicap = 6; // H80
    static constexpr int kLastRatedHandicap = 22;   // H180
    static constexpr int kListed = 23;
    static constexpr int kConditions = 24;
    static constexpr int kGroup3 = 25;
    static constexpr int kGroup2 = 26;
    static constexpr int kGroup1 = 27;
    static constexpr int kClaimer = 28;
    static constexpr int kSeller = 29;
    static constexpr int kGroup3Handicap = 30;
    static constexpr int kGroup2Handicap = 31;
    static constexpr int kGroup1Handicap = 32;
    static constexpr int kListedHandicap = 33;
    static constexpr int kNovice = 34;
    static constexpr int kNoviceHandicap = 35;
    static constexpr int kJuvenile = 36;
    static constexpr int kJuvenileHandicap = 37;
    static constexpr int kBumper = 38;
    static constexpr int kHunterChase = 39;
    static constexpr int kRaceTypeCount = 39;

    // The feature-race files' category words and the showcase files' short keywords, by type
    // (entry 0 is the unrecognised type).
    static constexpr std::array<const char*, kRaceTypeCount + 1> kCategoryWords = {
        "",     "MAIDEN", "H60",    "H65",  "H70",        "H75",    "H80",       "H85",
        "H90",  "H95",    "H100",   "H105", "H110",       "H115",   "H120",      "H125",
        "H130", "H135",   "H140",   "H145", "H150",       "H160",   "H180",      "LISTED",
        "CONDITIONS", "G3", "G2",   "G1",   "CLAIMER",    "SELLER", "G3H",       "G2H",
        "G1H",  "LISTEDHCP", "NOVICE", "NOVICEHCP", "JUVENILE", "JUVENILEHCP", "NHF",
        "HUNTERCHASE"};
    static constexpr std::array<const char*, kRaceTypeCount + 1> kShortKeywords = {
        "",    "M",   "60",  "65",  "70",   "75",  "80",  "85",  "90",  "95",
        "100", "105", "110", "115", "120",  "125", "130", "135", "140", "145",
        "150", "160", "180", "L",   "COND", "G3",  "G2",  "G1",  "C",   "S",
        "G3H", "G2H", "G1H", "LH",  "N",    "NH",  "JUV", "JUVH", "NHF", "HUNT"};

    // Age codes carried by races: 0 any age, 1..4 exactly code + 1 years, 5 two- and
    // three-year-olds, 6 three- and four-year-olds, 7..14 at least code - 4 years.
    static constexpr int kAnyAge = 0;
    static constexpr int kTwoYearOldsOnly = 1;
    static constexpr int kTwoAndThreeYearOlds = 5;
    static constexpr int kThreeAndFourYearOlds = 6;
    static constexpr int kFirstAgeAndUpCode = 7;
    static constexpr int kLastAgeCode = 14;

    // Entry limits.
    static constexpr int kDefaultMaxEntries = 30;
    static constexpr int kHandicapMaxEntries = 40;
    static constexpr int kMarathonMaxEntries = 50;
    static constexpr int kMarathonDeclaredLimit = 40;
    static constexpr float kMarathonDistance = 35.5f;  // furlongs: the one feature race with 50 entries

    // The calendar has no leap years.
    static constexpr std::array<int, 13> kMonthLengths = {0,  31, 28, 31, 30, 31, 30,
                                                         31, 31, 30, 31, 30, 31};

    // Going codes: 1..7 turf from wettest to driest, 8..10 all-weather and dirt, 11 frozen.
    static constexpr int kNoGoing = 0;
    static constexpr int kDefaultTurfGoing = 4;
    static constexpr int kFirstAllWeatherGoing = 8;
    static constexpr int kLastAllWeatherGoing = 10;
    static constexpr int kFrozenGoing = 11;
    // Weather kinds: 0 none, 1..3 increasingly heavy, 4 and 5 the two winter kinds.
    static constexpr int kHeavyWeather = 3;
    static constexpr int kWinterWeather = 4;
    static constexpr int kSecondWinterWeather = 5;
    // Layout types of the dirt tracks; every other layout counts as turf.
    static constexpr int kDirtLayout = 4;
    static constexpr int kSecondDirtLayout = 5;
    // The regions that share the home weather; every other region has a climate of its own.
    static constexpr int kHomeWeatherRegion = 1;
    static constexpr int kSecondHomeWeatherRegion = 4;

    // Standard race times in seconds by whole furlongs (below 5 furlongs there is none).
    static constexpr std::array<int, 14> kStandardSeconds = {0,  0,   0,   0,   0,   60,  72,
                                                            86, 100, 113, 129, 140, 152, 168};
    static constexpr float kRecordedTimeShare = 0.65f;  // of the way from standard to raw time
    static constexpr float kTwoYearOldTimeFactor = 1.005f;

    racingRules();

    // ---- Race types and classes ----
    bool isMaiden(int type) const { return type == kMaiden; }
    bool isRatedHandicap(int type) const {
        return type >= kFirstRatedHandicap && type <= kLastRatedHandicap;
    }
    bool isLowRatedHandicap(int type) const {
        return type >= kFirstRatedHandicap && type <= kLastLowRatedHandicap;
    }
    bool isListed(int type) const { return type == kListed; }
    bool isConditions(int type) const { return type == kConditions; }
    bool isClaimer(int type) const { return type == kClaimer; }
    bool isSeller(int type) const { return type == kSeller; }
    bool isSellingOrClaiming(int type) const { return type == kClaimer || type == kSeller; }
    bool isListedHandicap(int type) const { return type == kListedHandicap; }
    bool isNovice(int type) const { return type == kNovice; }
    bool isNoviceHandicap(int type) const { return type == kNoviceHandicap; }
    bool isJuvenile(int type) const { return type == kJuvenile; }
    bool isJuvenileHandicap(int type) const { return type == kJuvenileHandicap; }
    bool isBumper(int type) const { return type == kBumper; }
    bool isHunterChase(int type) const { return type == kHunterChase; }
    bool isHandicap(int type) const;
    bool isListedOrGroup(int type) const;

    int groupLevel(int type) const;
    int groupHandicapLevel(int type) const;
    int patternLevel(int type) const;
    int patternOrListedLevel(int type) const;
    // The best level with runs in a record category: 1..3, else 4 with a listed win, else 6.
    int recordLevel(int category, const lifeForm& record) const;
    bool isAtOrBelowGroupLevel(int type, int level) const;
    int raceGradeGroup(int type) const;
    int handicapRatingLimit(int type) const;

    // Class 1..7 (1 the highest); jumps is non-zero for a layout with obstacles, featureRef 0
    // for an ordinary race.
    int raceClass(int type, int jumps, int featureRef) const;
    int raceClassSimple(int type, int featureFlag) const;

    // ---- Ages, conditions, entry limits, placings ----
    bool ageCodeAllows(int age, int code) const;
    bool ageFitsCode(int age, int code) const;
    bool isMixedAgeRace(const race& r) const;
    // The rule of isMixedAgeRace on an age code.
    bool isMixedAgeCode(int code) const;
    bool ageCodeAdmitsTwoYearOlds(int code) const;
    bool ageCodeIsYoungOnly(int code) const;

    void unpackConditionCode(int code, int& maxWins, int& maxRuns, std::uint8_t& mustHaveRun,
                             int& notWonClass, int& notWonGroup) const;

    int maxEntries(const race& r) const;
    // The rule of maxEntries (and of the programme definitions' limit) on a race's feature
    // reference, distance and type.
    int maxEntriesFor(int featureRef, float distance, int type) const;
    int maxEntriesOfType(int type) const;
    int declaredFieldLimit(int courseId, const race& r) const;
    // The rule of declaredFieldLimit on the layout's field-limit byte and the race's fields.
    int declaredFieldLimitFor(int layoutLimit, int featureRef, float distance,
                              int gradeByte) const;

    bool isEachWayPlace(int position, int runners) const;
    int placingClass(int position, int runners, int type) const;
    bool isNearLast(int position, int runners) const;
    bool isBelowSix(int v) const { return v < 6; }

    bool raceMatchesFilter(int category, const race& r) const;
    // The rule of raceMatchesFilter on a race's type and feature reference.
    bool typeMatchesFilter(int category, int type, int featureRef) const;

    // ---- Days and seasons ----
    int addDays(int day, int count) const;
    int daysFromToday(int day) const;
    int seasonDaysFromToday(int day) const;
    int seasonDayIndex(int day) const;
    int dayAfterToday(int windowDay) const;
    bool isWindowDayInNextYear(int windowDay) const;
    bool isBeforeInSeason(int a, int b) const;
    bool isPastDay(int day) const;
    bool isSummerDay(int day, int region) const;
    int monthOfDay(int day) const;
    int monthAndDay(int day, int& dayOfMonth) const;
    int dayOfYearOf(int month, int dayOfMonth) const;
    void monthDayOfDayNumber(int dayNumber, int& month, int& day) const;
    int weekday() const;
    int weekNumber() const;
    void currentRaceSlot(int& meeting, int& raceNumber) const;
    void previousRaceSlot(int& meeting, int& raceNumber) const;
    void setCurrentMeeting(int meeting) const;

    // ---- Going and weather ----
    int goingBand(int going) const;
    bool isAllWeatherGoing(int going) const {
        return going >= kFirstAllWeatherGoing && going <= kLastAllWeatherGoing;
    }
    const char* goingName(int going, bool alternative) const;
    bool isTurfSurface(int layoutType) const {
        return layoutType != kDirtLayout && layoutType != kSecondDirtLayout;
    }
    bool hasOwnClimate(int region) const {
        return region != kHomeWeatherRegion && region != kSecondHomeWeatherRegion;
    }
    int rollMeetingWeather(int windowDay, int courseId, std::span<const std::int8_t> groundBytes,
                           int& value, int& kind, int& amount, int groundValue) const;
    int rollMeetingGoing(std::span<const std::int8_t> groundBytes, int courseId, int kind,
                         int groundValue) const;
    // The ground value of a meeting from its ground bytes, scanning the course's layout numbers
    // in order; layout numbers outside the bytes are skipped.
    int groundValueOf(std::span<const std::int8_t> groundBytes,
                      std::span<const int> layoutNumbers) const;
    // The two rolls once the course's region and ground value are known.
    int rollWeatherAt(int windowDay, int courseRegion, int groundValue, int& value, int& kind,
                      int& amount) const;
    int rollGoingFor(int groundValue, int kind) const;

    // ---- Money and number scales ----
    int scaleMoney(int amount) const;
    int convertMoney(int sourceRegion, int amount) const;
    int prizeShare(int place, int prize) const;
    float percent(int a, int b) const;
    long double percentOfFloats(float a, float b) const;
    int jumpsRatingScale(int rating, bool flag) const;
    int regionHorsePercent(int count) const;
    int averageFieldRating(const race& r) const;
    int quarterFurlongs(float distance) const { return static_cast<int>(distance * 4.0f); }
    int doubled(float x) const { return static_cast<int>(x * 2.0f); }
    float halved(int a) const { return static_cast<float>(a) * 0.5f; }
    int capAt13(int a) const { return a < 13 ? a : 13; }
    float flatToJumpsDistance(float distance, bool flag) const;
    int raceLengthScaleA(int furlongs, int obstacleKind) const;
    int raceLengthScaleB(int furlongs, int obstacleKind) const;

    // ---- Race times and sections ----
    std::uint32_t adjustedRaceTime(float distance, std::uint32_t time, int going,
                                   const race* r) const;
    // The rule of adjustedRaceTime on the race's age code.
    std::uint32_t adjustedRaceTimeForAge(float distance, std::uint32_t time, int going,
                                         int ageCode) const;
    std::uint32_t raceTimeVersusStandard(const raceCard& card, int& difference,
                                         float& ratio) const;
    void raceSectionStages(float distance, int& a, int& b, int& c, int& d, int& e,
                           bool inFurlongs) const;

    // ---- Race titles and rule texts (race_titles.cpp) ----
    // Each text lives in a buffer of its own operation, valid until that operation runs again.
    // Weight units of the weight texts: 0 stones and pounds, 1 pounds, 2 kilograms; the game
    // setting is mirrored here.
    int weightUnits = 0;
    // The race title; "#ERROR: getRaceType" for an unknown type or a distance outside 5..36.
    const char* getRaceType(int type, int jumpsKind, int featureRef, float distance, int ageCode,
                            int unused1, int unused2, int sub, int courseId, const char* raceName,
                            bool alternativeClass) const;
    // Furlongs as "1m 2f (110y) "-style text (metres with the metric display); "---" outside 5..36.
    void distanceText(std::string& out, float distance) const;
    // The race's conditions text; empty when the code sets none.
    const char* conditionText(const int* packedCode) const;
    // The sex conditions text, short "(CGSFM)" form or long form.
    const char* sexConditionText(int colts, int geldings, int horses, int fillies, int mares,
                                 const void* noFullStop, bool shortForm) const;
    void weightText(int pounds, std::string& out, bool bare) const;
    // Minutes, seconds and hundredths, with the difference to a reference time when it is non-zero.
    const char* raceTimeText(std::uint32_t time, std::uint32_t reference) const;
    const char* timeTextPadded(std::uint32_t time, int width) const;
    // A margin in tenths of a length, in 16-byte slot 0..kMarginSlots-1.
    static constexpr int kMarginSlots = 8;
    const char* marginText(int margin, int second, int slot, int* outFlag, int position) const;
    // The word of a value on a scale up to maximum (texts 107..116).
    const char* scaleWord(int value, std::string& out, int maximum) const;
    const char* offsetText(int n) const;
    const char* raceOrPlaceName(int n, int featureRef) const;
    const char* preferenceText(int value, std::string* out) const;
    const char* sexText(int code, std::string* out) const;
    const char* styleText(int style, std::string* out) const;
    const char* bandText(int value, int scale, std::string* out) const;
    const char* countText(int n) const;
    const char* categoryText(int value) const;
    const char* levelText(int value) const;
    const char* noteText(int value) const;
    const char* regionName(int region) const;
    const char* regionShortName(int region) const;
    const char* regionAdjective(int region) const;
    const char* numberText(int n) const;

    // ---- Run comments ----
    // The model text of a run-comment phrase id (text 630 for 0).
    const char* runCommentText(int id) const;

    // ---- Handicap weights ----
    int ratingSpread(const race& r, int& lowest, int& highest, int code) const;
    void assignHandicapWeights(race& r, int code) const;
    // The rules of ratingSpread and assignHandicapWeights on the runners' ratings, in runner order.
    int ratingSpreadOf(std::span<const int> ratings, int& lowest, int& highest) const;
    void handicapWeightsFor(std::span<const int> ratings, bool handicap, int weightRange,
                            int minimumWeight, std::span<std::uint8_t> weights,
                            std::span<std::uint8_t> allowances) const;

    // ---- Course lookups and random picks of people and horses (lookups.cpp) ----
    // The layout of a course id (region-qualified or in the current region): the course itself
    // for sub-course 0, else its layout of that type; none when either is missing.
    gc::racecourse* subCourse(int courseId, int sub) const;
    bool isObstacleSubCourse(int courseId, int sub) const;
    bool hasObstacles(const gc::racecourse* layout) const;
    // The course's n-th layout of a family (0 flat, 1 jumps, 2 any); none without the course.
    gc::racecourse* findSubCourse(int courseId, int family, int n) const;
    int totalTrainers() const;
    int homeRegionOf() const;
    gc::owner* currentRegionOwner(int n) const;
    int entryCount(const gc::horse& h) const;
    bool sameByte(int a, int b) const { return static_cast<std::uint8_t>(a) == static_cast<std::uint8_t>(b); }
    void copyRaceSummary(const gc::race& r, raceSummary& out, int value, int secondValue) const;

    // The player (1..players) whose trainer has that id; 0 when none.
    int playerOfTrainer(int trainerId) const;
    // In the jockey career, the player whose jockey has that id; 0 otherwise.
    int playerJockeyIndex(int jockeyId) const;
    // The region's jockey of that name (case ignored); with allowInitial an "A Surname" form
    // also finds the first jockey whose name contains "Surname" (case kept).
    gc::jockey* findJockeyByName(const char* name, int region, bool allowInitial) const;

    // Uniform random picks; none when the candidates are none.
    gc::horse* randomRegionHorse(int region) const;
    gc::horse* randomForeignHorse() const;
    gc::trainer* randomTrainer(int region) const;
    gc::trainer* randomForeignTrainer() const;
    gc::jockey* randomJockey(int region, bool jumps) const;
    gc::owner* randomOwnerFor(const gc::horse* h) const;
    gc::trainer* pickTrainerForHorse(const gc::horse* h) const;
    gc::trainer* randomTrainerFor(const gc::horse* h, int region, bool upperHalf) const;
    // Whether a horse counts as a jumper when it is placed (draws for a two-code game).
    bool countsAsJumper(const gc::horse& h) const;

    // ---- Season leaders and ranks (season_leaders.cpp) ----
    // After a race: every leader below is worked out afresh when it is next read.
    void markLeadersOutOfDate() const;
    // A new or loaded world: forgets every cached leader and position, as a new process has.
    void forgetLeaders() const;
    // Horse ids of the current region's leaders; 0 when none.
    int leadingFlatHorse(bool force) const;
    int leadingJumpsHorse(bool force) const;
    int leadingSprinter(bool force) const;
    int leadingStayer(bool force) const;
    // List positions (1-based) in the home (jockeys, owners) or current (trainers) region; 0 none.
    int leadingJockey(int c, bool force) const;
    int leadingClaimingJockey(int c, bool force) const;
    int leadingTrainer(int c, bool force) const;
    int leadingOwner(int c, bool force) const;
    // Positions in the season table, 1 = leader (ids as the world's lookups take them).
    int jockeyRank(int c, int jockeyId) const;
    int ownerRank(int c, int ownerId) const;
    int trainerRank(int c, int trainerId) const;
    // Horse ids of the best two-year-old, three-year-old and older horse on the flat.
    void leadingHorsesByAge(int& twoYearOld, int& threeYearOld, int& older) const;
    // Horse ids of the best jumper of stage 1, stage 2 (juvenile, then past it), 3, 4, 5, 7 and
    // an always cleared last entry.
    void leadingJumpersByStage(std::array<int, 7>& out) const;

    // ---- Placing horses with owners and trainers, legends, the age census (model/world/placing.cpp) ----
    bool isGameMode3or4() const;
    // The trainer in slot 1..3 of the owner; none outside.
    gc::trainer* ownerTrainerInSlot(const gc::owner& o, int slot) const;
    // An owner of the horse's region (the home region when it has no flat owners) that took
    // the horse; none after a bounded number of refusals.
    gc::owner* pickOwnerForHorse(gc::horse& h) const;
    // One of the owner's trainers takes the horse; true when it has a trainer afterwards.
    bool giveToOwnersTrainer(gc::horse& h) const;
    void placeWithOwnerAndTrainer(gc::horse& h) const;
    // A horse without a trainer gets one (and, in game modes 3 and 4, an owner).
    void ensureTrainerAndOwner(gc::horse& h) const;
    // The first horses of a new player trainer, taken from one owner's string.
    void stockPlayerYard(gc::trainer& player) const;
    void sendEnquiriesToPlayer(gc::trainer& player) const;
    void sendEnquiriesToPlayers() const;
    // The legends due this year enter the world; answers how many did.
    int enterLegends(bool skip) const;
    // The horses of an age (1..12, 13 older, 0 all) in a region; recounted when forced or when
    // region 1 has no two- or three-year-olds. Region 0 recounts every region and answers 0.
    int ageCensus(int age, int region, bool force) const;
    // The intake table of a new world: 2 the two-year-olds, 3..12 the quotas of ages 3..12,
    // 15 the running sum; reset clears it and answers 0.
    int intakeQuota(int index, bool reset) const;

private:
    bool isWinterDay(int day) const;
    int raceLengthScale(int base, int furlongs, int obstacleKind) const;

    int word_ = 0;  // set by the constructor; nothing reads it
};

}  // namespace gc

extern gc::racingRules gRules;
