// The facade's race-type checks, placings, age groups and the small fixed tables the screens
// read.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::isClaimer, isClaimerType, isConditions, isConditionsType, isGroupRace,
//   isGroupType, isRatedHandicap, isRatedHandicapType, isHunterChase, isType36or37,
//   isType34or35, isType34, isType33, isListed, isListedType, isMaiden, isMaidenType,
//   isBumperRace, isBumperType, isSeller, isSellerType, isAllWeatherGoing, ageFitsGroup,
//   ageCodeAllows, hasMixedSexes, isFemaleSexCode (race records and their types);
//   GameFacade::placeResult, noneToZero, distanceLimits, startingHorseCount,
//   raceTypeGroup, jockeyPrizePercent, constant220 (placings and fixed tables).
#pragma once



namespace gc {
class race;
}

namespace facadeops {

// Race types the checks name.
constexpr int kMaidenType = 1;
constexpr int kListedType = 23;
constexpr int kConditionsType = 24;
constexpr int kFirstGroupType = 25;
constexpr int kLastGroupType = 27;
constexpr int kClaimerType = 28;
constexpr int kSellerType = 29;
constexpr int kType33 = 33;
constexpr int kType34 = 34;
constexpr int kType35 = 35;
constexpr int kType36 = 36;
constexpr int kType37 = 37;
constexpr int kBumperType = 38;
constexpr int kHunterChaseType = 39;
// All-weather going codes.
constexpr int kFirstAllWeatherGoing = 8;
constexpr int kLastAllWeatherGoing = 10;

bool isClaimerType(int type);
bool isConditionsType(int type);
bool isGroupType(int type);
bool isRatedHandicapType(int type);
bool isType34(int type);
bool isListedType(int type);
bool isMaidenType(int type);
bool isBumperType(int type);
bool isSellerType(int type);
// The same tests on a race record; false without one.
bool isClaimer(const gc::race* race);
bool isConditions(const gc::race* race);
bool isGroupRace(const gc::race* race);
bool isRatedHandicap(const gc::race* race);
bool isHunterChase(const gc::race* race);
bool isType36or37(const gc::race* race);
bool isType34or35(const gc::race* race);
bool isType33(const gc::race* race);
bool isListed(const gc::race* race);
bool isMaiden(const gc::race* race);
bool isBumperRace(const gc::race* race);
bool isSeller(const gc::race* race);
// One of the male flags (colts, geldings) and one of the others set.
bool hasMixedSexes(const gc::race* race);

bool isAllWeatherGoing(int going);
bool ageFitsGroup(int age, int group);
bool ageCodeAllows(int age, int ageCode);
bool isFemaleSexCode(int sex);

// 0 won, 1 placed, 2 unplaced, by the finishing position, the field size and the race type.
int placeResult(int position, int runners, int raceType);
int noneToZero(int value);
// Shortest and longest flat trips, shortest and longest jumps trips, in furlongs.
struct DistanceLimits {
    int flatShortest = 5;
    int flatLongest = 20;
    int jumpsShortest = 16;
    int jumpsLongest = 36;
};
DistanceLimits distanceLimits();
int startingHorseCount(int gameMode, int difficulty);
int raceTypeGroup(int raceType, const void* record);
constexpr int jockeyPrizePercent() { return 8; }
constexpr int constant220() { return 220; }

}  // namespace facadeops
