// Race types, classes, age codes, entry conditions, entry limits and placings of the racing rules.
#include "model/rules/racing_rules.h"

#include "model/life_form/life_form.h"

#include <algorithm>
#include <array>

gc::racingRules gRules;

namespace gc {

namespace {

// Rating limits of the rated handicaps by type; every other type has none. 21 and 22 jump to 160
// and 180.
constexpr std::array<int, racingRules::kRaceTypeCount + 1> kRatingLimits = {
    0,   0,   60,  65,  70,  75,  80,  85,  90,  95,  100, 105, 110, 115,
    120, 125, 130, 135, 140, 145, 150, 160, 180, 0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};

// Classes count downwards in quality, so the lowest class is the highest number and caps the
// formulas in raceClass.
constexpr int kLowestClass = 7;

// Placing figures: field sizes from which a place pays each way, and the near-last counts.
constexpr int kFieldForSecond = 5;
constexpr int kFieldForThird = 8;
constexpr int kFieldForFourth = 16;

}  // namespace

racingRules::racingRules() : word_(0) {}

bool racingRules::isHandicap(int type) const {
    return isRatedHandicap(type) || (type >= kGroup3Handicap && type <= kGroup1Handicap) ||
           type == kListedHandicap || type == kNoviceHandicap || type == kJuvenileHandicap;
}

bool racingRules::isListedOrGroup(int type) const {
    return (type >= kListed && type <= kGroup1) || type == kListedHandicap;
}

// Gives 1 for the highest group and 0 for no group. The subtraction relies on the type numbers, so
// renumbering them means changing 28 here and 33 below.
int racingRules::groupLevel(int type) const {
    return (type >= kGroup3 && type <= kGroup1) ? 28 - type : 0;
}

int racingRules::groupHandicapLevel(int type) const {
    return (type >= kGroup3Handicap && type <= kGroup1Handicap) ? 33 - type : 0;
}

int racingRules::patternLevel(int type) const {
    const int level = groupLevel(type);
    return level != 0 ? level : groupHandicapLevel(type);
}

// Levels 1 to 3 are groups, 4 is listed and 6 is the rest. recordLevel uses the same scale, so the
// two can be compared.
int racingRules::patternOrListedLevel(int type) const {
    const int level = patternLevel(type);
    if (level != 0) return level;
    if (type == kListed || type == kListedHandicap) return 4;
    return 6;
}

int racingRules::recordLevel(int category, const lifeForm& record) const {
    const auto byteAt = [&record](int index) -> int {
        // An index outside the record reads as 0, which counts as no win.
        if (index < 0 || index >= kRaceRecordBytes) return 0;
        return record.raceRecord[static_cast<std::size_t>(index)];
    };
    // Runs from the best level down, so the first entry other than 0 decides and lower wins are
    // not looked at. Entries are three bytes apart and the first byte of each is tested.
    for (int level = 1; level <= 3; ++level)
        if (byteAt(3 * groupTriple(level, category)) != 0) return level;
    // The listed wins of the category.
    if (byteAt(25 + 3 * category) != 0) return 4;
    return 6;
}

// Compares raw type numbers: it admits each type numbered up to that group's own, plus the one
// group handicap of the same level.
bool racingRules::isAtOrBelowGroupLevel(int type, int level) const {
    switch (level) {
        case 1: return type == kGroup1Handicap || type <= kGroup1;
        case 2: return type == kGroup2Handicap || type <= kGroup2;
        case 3: return type == kGroup3Handicap || type <= kGroup3;
        default: return false;
    }
}

// The tests run from the plainest races to the pattern races, giving 0 to 4. Types that match none
// of them share 0 with sellers and claimers.
int racingRules::raceGradeGroup(int type) const {
    if (isSellingOrClaiming(type)) return 0;
    if (isMaiden(type) || isRatedHandicap(type)) return 1;
    if (isConditions(type)) return 2;
    if (isListed(type) || isListedHandicap(type)) return 3;
    if (patternLevel(type) != 0) return 4;
    return 0;
}

int racingRules::handicapRatingLimit(int type) const {
    // Type 10 gives 100. A result of 0 stands for no limit, both for other types and for numbers
    // outside the table.
    if (type < 0 || type > kRaceTypeCount) return 0;
    return kRatingLimits[type];
}

// Gives 1 to 7. The pattern and listed test comes first, so neither jumps nor featureRef can
// change those races; further down a feature race gets a better class than a plain one.
int racingRules::raceClass(int type, int jumps, int featureRef) const {
    if (patternLevel(type) != 0 || type == kListed || type == kListedHandicap) return 1;
    if (isSellingOrClaiming(type)) return kLowestClass;
    if (type == kMaiden || (type >= kNovice && type <= kJuvenileHandicap))
        return featureRef != 0 ? 2 : 4;
    if (type == kConditions) return featureRef != 0 ? 2 : 3;
    if (type == kHunterChase) return featureRef != 0 ? 3 : 4;
    if (isRatedHandicap(type)) {
        if (jumps == 0) {
            if (type >= 10) return 2;
            // Flat type 6 is class 5, and type 3 would be 8 but is capped at 7.
            return std::min(11 - type, kLowestClass);
        }
        if (type >= 18) return 2;
        // Over jumps two types share a class: type 10 gives 5 / 2 + 3 = 5. Division cuts towards
        // zero, so 16 gives 3 and 17 gives 2.
        return std::min((15 - type) / 2 + 3, kLowestClass);
    }
    return kLowestClass;
}

int racingRules::raceClassSimple(int type, int featureFlag) const {
    return raceClass(type, 0, featureFlag);
}

bool racingRules::ageCodeAllows(int age, int code) const {
    const int c = code & 0xFF;
    if (c == kAnyAge) return true;
    // These codes name a single age, so code 2 admits three-year-olds.
    if (c <= 4) return age == c + 1;
    if (c == kTwoAndThreeYearOlds) return age <= 3;
    if (c == kThreeAndFourYearOlds) return age == 3 || age == 4;
    // The remaining codes set a lowest age, four below the code, with no upper end.
    return age >= c - 4;
}

// Stricter than ageCodeAllows on two- and three-year-olds, as ages below 2 fail, but codes beyond
// the last known one admit any age.
bool racingRules::ageFitsCode(int age, int code) const {
    const int c = code & 0xFF;
    if (c == kAnyAge || c > kLastAgeCode) return true;
    if (c == kTwoAndThreeYearOlds) return age == 2 || age == 3;
    return ageCodeAllows(age, c);
}

// Tries ages 2 to 5 against the code. A code open only from 5 upwards counts once and is therefore
// not mixed.
bool racingRules::isMixedAgeCode(int code) const {
    int admitted = 0;
    for (int age = 2; age <= 5; ++age)
        if (ageCodeAllows(age, code)) ++admitted;
    return admitted > 1;
}

bool racingRules::ageCodeAdmitsTwoYearOlds(int code) const {
    return code == kAnyAge || code == kTwoYearOldsOnly || code == kTwoAndThreeYearOlds;
}

bool racingRules::ageCodeIsYoungOnly(int code) const {
    return code == kTwoYearOldsOnly || code == 2 || code == kTwoAndThreeYearOlds;
}

// Reads the code digit by digit from the top: 21234 gives group 2, must have run, class 2, 3 wins
// and 4 runs. The outputs are cleared first, so a digit of 0 means no such condition.
void racingRules::unpackConditionCode(int code, int& maxWins, int& maxRuns,
                                      std::uint8_t& mustHaveRun, int& notWonClass,
                                      int& notWonGroup) const {
    maxWins = 0;
    maxRuns = 0;
    mustHaveRun = 0;
    notWonClass = 0;
    notWonGroup = 0;
    int rest = code;
    if (code >= 10000) {
        notWonGroup = std::min((code - 10000) / 10000 + 1, 3);
        rest = code % 10000;
    }
    if (rest >= 1000) {
        mustHaveRun = 1;
        // This digit may only be 0 or 1. With a 2, the thousand left over would be read below as
        // class limit 7.
        rest -= 1000;
    }
    if (rest >= 100) {
        notWonClass = std::min((rest - 100) / 100 + 1, 7);
        rest %= 100;
    }
    if (rest >= 10) {
        maxWins = (rest - 10) / 10 + 1;
        rest %= 10;
    }
    if (rest >= 1) maxRuns = rest;
}

int racingRules::maxEntriesFor(int featureRef, float distance, int type) const {
    if (featureRef == 0) return kDefaultMaxEntries;
    // An exact comparison, so the distance has to be stored as precisely this value; it counts for
    // feature races only.
    if (distance == kMarathonDistance) return kMarathonMaxEntries;
    return maxEntriesOfType(type);
}

int racingRules::maxEntriesOfType(int type) const {
    if (isRatedHandicap(type) || groupHandicapLevel(type) != 0) return kHandicapMaxEntries;
    return kDefaultMaxEntries;
}

int racingRules::declaredFieldLimitFor(int layoutLimit, int featureRef, float distance,
                                       int gradeByte) const {
    const int limit = layoutLimit != 0 ? layoutLimit : kDefaultMaxEntries;
    // Comes before the other limits, so the marathon keeps its own number even where the layout
    // allows fewer.
    if (featureRef != 0 && distance == kMarathonDistance) return kMarathonDeclaredLimit;
    // The byte carries a limit raised by 4 and can only lower the layout's limit: on a layout of
    // 14, 16 gives 12, while 20 would give 16 and is ignored.
    if (gradeByte >= 5 && gradeByte - 4 <= limit) return gradeByte - 4;
    return limit;
}

bool racingRules::isEachWayPlace(int position, int runners) const {
    switch (position) {
        case 1: return true;
        case 2: return runners >= kFieldForSecond;
        case 3: return runners >= kFieldForThird;
        case 4: return runners >= kFieldForFourth;
        default: return false;
    }
}

// Returns 0 for a win, 1 for placed and 2 for unplaced. Fourth place counts only in rated
// handicaps with 16 or more runners, whereas isEachWayPlace accepts it for any type.
int racingRules::placingClass(int position, int runners, int type) const {
    if (position == 1) return 0;
    if (position > 4 || runners < kFieldForSecond) return 2;
    // With 5 to 7 runners only second place counts as placed.
    if (runners < kFieldForThird) return position == 2 ? 1 : 2;
    if (runners >= kFieldForFourth && isRatedHandicap(type)) return position >= 2 ? 1 : 2;
    return (position == 2 || position == 3) ? 1 : 2;
}

bool racingRules::isNearLast(int position, int runners) const {
    int lastOnes = 1;
    if (runners >= kFieldForFourth) lastOnes = 4;
    else if (runners >= kFieldForThird) lastOnes = 3;
    else if (runners >= kFieldForSecond) lastOnes = 2;
    // With 10 runners the last three count, so positions from 8 on; below 5 runners it is just the
    // last.
    return position > runners - lastOnes;
}

// Category 7 takes plain group races and leaves out group handicaps. Category 10 ignores the type
// and asks only for a feature race.
bool racingRules::typeMatchesFilter(int category, int type, int featureRef) const {
    switch (category) {
        case 1: return isSeller(type);
        case 2: return isClaimer(type);
        case 3: return isMaiden(type);
        case 4: return isRatedHandicap(type);
        case 5: return isListed(type) || isListedHandicap(type);
        case 6: return isConditions(type);
        case 7: return groupLevel(type) != 0;
        case 8: return isNovice(type);
        case 9: return isBumper(type);
        case 10: return featureRef != 0;
        default: return false;
    }
}

}  // namespace gc
