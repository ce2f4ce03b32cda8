// The facade's race-type checks, placings, age groups and small fixed tables.
#include "facade/ops/race_checks.h"

#include <algorithm>

#include "model/racing/race.h"
#include "model/rules/racing_rules.h"

namespace facadeops {
namespace {

constexpr int kUnplaced = 2;
constexpr int kPlaced = 1;
constexpr int kWon = 0;
// Field sizes at which the places widen: two places from 5 runners, three from 8, four in
// rated handicaps of more than 15.
constexpr int kNoPlacesField = 4;
constexpr int kTwoPlacesField = 7;
constexpr int kFourPlacesField = 15;

// A missing race becomes type 0, which equals none of the named type constants, so the record
// checks below need no null test of their own.
int typeOf(const gc::race* race) { return race != nullptr ? race->raceType : 0; }

}  // namespace

bool isClaimerType(int type) { return type == kClaimerType; }
bool isConditionsType(int type) { return type == kConditionsType; }
bool isGroupType(int type) { return type >= kFirstGroupType && type <= kLastGroupType; }
// Which types are rated handicaps is decided by the rules object, not by a constant here, and
// placeResult asks the same question so that both agree.
bool isRatedHandicapType(int type) { return gRules.isRatedHandicap(type); }
bool isType34(int type) { return type == kType34; }
bool isListedType(int type) { return type == kListedType; }
bool isMaidenType(int type) { return type == kMaidenType; }
bool isBumperType(int type) { return type == kBumperType; }
bool isSellerType(int type) { return type == kSellerType; }

bool isClaimer(const gc::race* race) { return isClaimerType(typeOf(race)); }
bool isConditions(const gc::race* race) { return isConditionsType(typeOf(race)); }
bool isGroupRace(const gc::race* race) { return isGroupType(typeOf(race)); }
bool isRatedHandicap(const gc::race* race) { return isRatedHandicapType(typeOf(race)); }
bool isHunterChase(const gc::race* race) { return typeOf(race) == kHunterChaseType; }
bool isType36or37(const gc::race* race) { return typeOf(race) == kType36 || typeOf(race) == kType37; }
bool isType34or35(const gc::race* race) { return typeOf(race) == kType34 || typeOf(race) == kType35; }
bool isType33(const gc::race* race) { return typeOf(race) == kType33; }
bool isListed(const gc::race* race) { return isListedType(typeOf(race)); }
bool isMaiden(const gc::race* race) { return isMaidenType(typeOf(race)); }
bool isBumperRace(const gc::race* race) { return isBumperType(typeOf(race)); }
bool isSeller(const gc::race* race) { return isSellerType(typeOf(race)); }

bool hasMixedSexes(const gc::race* race) {
    if (race == nullptr) return false;
    const auto& f = race->sexAllowed;
    // Both halves of the flag list must have something set; a race open to one side only, or to
    // nobody, is not mixed.
    return (f[0] != 0 || f[1] != 0) && (f[2] != 0 || f[3] != 0 || f[4] != 0);
}

bool isAllWeatherGoing(int going) { return going >= kFirstAllWeatherGoing && going <= kLastAllWeatherGoing; }

bool ageFitsGroup(int age, int group) {
    // Groups 1 to 4 are single ages, one above the group number: group 1 is age 2 and group 4 is
    // age 5.
    if (group >= 1 && group <= 4) return age == group + 1;
    if (group == 5) return age == 2 || age == 3;
    if (group == 6) return age == 3 || age == 4;
    // Groups 7 to 14 are minimum ages, four below the group number: group 7 takes 3 and up, group
    // 14 takes 10 and up.
    if (group >= 7 && group <= 14) return age >= group - 4;
    // A group outside 1 to 14 sets no age limit.
    return true;
}

bool ageCodeAllows(int age, int ageCode) { return gRules.ageCodeAllows(age, ageCode); }

bool isFemaleSexCode(int sex) { return sex == 4 || sex == 5; }

// The tests run from narrow to wide, and their order matters. A winner counts in a field of any
// size. Third is unplaced among 7 runners but placed among 8; fourth is placed only in a rated
// handicap of 16 or more. A position of 0 or below ends up unplaced.
int placeResult(int position, int runners, int raceType) {
    if (position == 1) return kWon;
    if (position > 4 || runners <= kNoPlacesField) return kUnplaced;
    if (runners <= kTwoPlacesField) return position == 2 ? kPlaced : kUnplaced;
    if (runners > kFourPlacesField && gRules.isRatedHandicap(raceType))
        return position >= 2 && position <= 4 ? kPlaced : kUnplaced;
    return position == 2 || position == 3 ? kPlaced : kUnplaced;
}

int noneToZero(int value) { return value == -1 ? 0 : value; }

// The figures are the struct's default member values, so a change to the limits belongs there.
DistanceLimits distanceLimits() { return DistanceLimits{}; }

int startingHorseCount(int gameMode, int difficulty) {
    // Difficulty 1 gives the most horses and 3 the fewest; any other difficulty takes the middle
    // number. Game modes not named here start with none.
    if (gameMode == 2 || gameMode == 4) return difficulty == 1 ? 5 : difficulty == 3 ? 2 : 3;
    if (gameMode == 3) return difficulty == 1 ? 8 : difficulty == 3 ? 3 : 5;
    return 0;
}

// The record is tested only for being present and is never read, which is why it can be an untyped
// pointer. Its presence moves types 1, 24, 34 to 37 and 39 to a lower group number.
int raceTypeGroup(int raceType, const void* record) {
    const bool withRecord = record != nullptr;
    const int t = raceType;
    if ((t >= 25 && t <= 27) || (t >= 30 && t <= 32)) return 1;
    if (t == 1 || (t >= 34 && t <= 37)) return withRecord ? 2 : 4;
    if (t >= 10 && t <= 22) return 2;
    // Counts down as the type rises, with a ceiling of 7: type 9 gives 2, type 5 gives 6, and
    // types 4, 3 and 2 all give 7.
    if (t >= 2 && t <= 9) return std::min(11 - t, 7);
    if (t == 23 || t == 33) return 1;
    if (t == 24) return withRecord ? 2 : 3;
    if (t == 39) return withRecord ? 3 : 4;
    // Types 28, 29 and 38 arrive here, together with any number outside the known range.
    return 7;
}

}  // namespace facadeops
