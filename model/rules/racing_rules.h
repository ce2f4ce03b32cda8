// The racing rules object gRules: race types, classes and conditions, days and seasons, going and
// weather, money scaling, race times and handicap weights.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "model/rules/loc_text.h"

namespace gc {

class race;
class raceCard;
class lifeForm;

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
                                                            83, 100, 113, 129, 140, 152, 168};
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

private:
    bool isWinterDay(int day) const;
    int raceLengthScale(int base, int furlongs, int obstacleKind) const;

    int word_ = 0;  // set by the constructor; nothing reads it
};

}  // namespace gc

extern gc::racingRules gRules;
