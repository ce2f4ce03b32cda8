// Form-book queries, the racing newspaper, race checks and fixed tables, season champions,
// world counts and the region maps.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// Form-book queries (facade/ops/form_book_ops.h).
inline const char* formBookDateText() { return facadeops::formBookDateText(); }
// The facadeops:: prefix on this call is essential here and in the wrappers below: they carry the
// same names as their targets, so an unqualified call would find the wrapper itself and recurse
// without end. The inline keyword lets several sources include this header without duplicate
// definitions at link time.
inline bool getFormCard(int card, gc::RaceCardView* view, bool fromRunHistory)
    { return facadeops::getFormCard(card, view, fromRunHistory); }
inline bool getLatestFormCard(gc::RaceCardView* view) { return facadeops::getLatestFormCard(view); }
// The view comes first here and the position second, the reverse of getFormCardFiltered.
inline bool getFormCardAt(gc::RaceCardView* view, int position)
    { return facadeops::getFormCardAt(view, position); }
inline int currentFormCardIndex() { return facadeops::currentFormCardIndex(); }
// Answers a pointer to a run entry where its neighbours answer a bool, so a caller has to test it
// before reading through it. The pointer is handed on just as facadeops returns it; nothing is
// copied here.
inline gc::runEntry* getFormCardFiltered(int position, gc::RaceCardView* view)
    { return facadeops::getFormCardFiltered(position, view); }
inline int searchResultCardNumber(int position) { return facadeops::searchResultCardNumber(position); }
inline int formSearchCount() { return facadeops::formSearchCount(); }
inline int todaysSearchResults() { return facadeops::todaysSearchResults(); }
inline int horsePastPerformances(int horse) { return facadeops::horsePastPerformances(horse); }
// This and the next two lookups differ in their key: a horse number, a trainer number or a name.
// The first two have the same parameter types, so a trainer number passed here compiles and is
// simply looked up as a horse.
inline bool getFormCardRunner(int position, int horse, std::string* line)
    { return facadeops::getFormCardRunner(position, horse, line); }
inline bool getFormCardRunnerByTrainer(int position, int trainer, std::string* line)
    { return facadeops::getFormCardRunnerByTrainer(position, trainer, line); }
inline bool getFormCardRunnerByName(int position, const char* name, std::string* line)
    { return facadeops::getFormCardRunnerByName(position, name, line); }
inline int searchMemoryEstimate() { return facadeops::searchMemoryEstimate(); }
// Takes a writable buffer, not a const one: a string literal or the c_str() of a std::string has
// to be copied into a char array first.
inline bool trimName(char* text) { return facadeops::trimName(text); }
inline int formBookCapacityClass() { return facadeops::formBookCapacityClass(); }

// The racing newspaper (facade/ops/news_ops.h).
inline int newsItemCount() { return facadeops::newsItemCount(); }
// The number n and the filtered flag travel together through the news readers. The same flag
// belongs with the same n when headline, item, value and tip are fetched for one piece of news.
// newsItemCount takes no such flag, so it cannot be asked for one of the two numberings in
// particular.
inline const char* getNewsHeadline(int n, int* date, bool filtered)
    { return facadeops::getNewsHeadline(n, date, filtered); }
// The first pointer receives the subject, whereas in getNewsHeadline the int pointer in that place
// receives the date. Both are int pointers, so the compiler does not notice if one is taken for
// the other.
inline const char* getNewsItem(int n, int* subject, unsigned char* kind, bool filtered)
    { return facadeops::getNewsItem(n, subject, kind, filtered); }
inline int newsItemValue(int n, int slot, bool filtered)
    { return facadeops::newsItemValue(n, slot, filtered); }
inline const char* newsTipLine(int n, bool filtered) { return facadeops::newsTipLine(n, filtered); }
inline const char* newsTipParagraph(int n, bool filtered)
    { return facadeops::newsTipParagraph(n, filtered); }
inline int rebuildPreviewIndex() { return facadeops::rebuildPreviewIndex(); }
inline bool hasNewsToday() { return facadeops::hasNewsToday(); }

// Race-type checks, placings and fixed tables (facade/ops/race_checks.h).
inline bool isClaimerType(int type) { return facadeops::isClaimerType(type); }
// The checks whose names end in Type, and isType34, take a bare race-type number; the later group
// takes a race record. The two groups have separate names, so a literal 0 is a type number in the
// first and a null pointer in the second.
inline bool isConditionsType(int type) { return facadeops::isConditionsType(type); }
inline bool isGroupType(int type) { return facadeops::isGroupType(type); }
inline bool isRatedHandicapType(int type) { return facadeops::isRatedHandicapType(type); }
// Takes a type number, while isType34or35 takes a race and by its name covers one type more, so
// neither can stand in for the other.
inline bool isType34(int type) { return facadeops::isType34(type); }
inline bool isListedType(int type) { return facadeops::isListedType(type); }
inline bool isMaidenType(int type) { return facadeops::isMaidenType(type); }
inline bool isBumperType(int type) { return facadeops::isBumperType(type); }
inline bool isSellerType(int type) { return facadeops::isSellerType(type); }
inline bool isClaimer(const gc::race* race) { return facadeops::isClaimer(race); }
inline bool isConditions(const gc::race* race) { return facadeops::isConditions(race); }
inline bool isGroupRace(const gc::race* race) { return facadeops::isGroupRace(race); }
inline bool isRatedHandicap(const gc::race* race) { return facadeops::isRatedHandicap(race); }
inline bool isHunterChase(const gc::race* race) { return facadeops::isHunterChase(race); }
inline bool isType36or37(const gc::race* race) { return facadeops::isType36or37(race); }
inline bool isType34or35(const gc::race* race) { return facadeops::isType34or35(race); }
inline bool isType33(const gc::race* race) { return facadeops::isType33(race); }
inline bool isListed(const gc::race* race) { return facadeops::isListed(race); }
inline bool isMaiden(const gc::race* race) { return facadeops::isMaiden(race); }
inline bool isBumperRace(const gc::race* race) { return facadeops::isBumperRace(race); }
inline bool isSeller(const gc::race* race) { return facadeops::isSeller(race); }
inline bool hasMixedSexes(const gc::race* race) { return facadeops::hasMixedSexes(race); }
inline bool isAllWeatherGoing(int going) { return facadeops::isAllWeatherGoing(going); }
inline bool ageFitsGroup(int age, int group) { return facadeops::ageFitsGroup(age, group); }
inline bool ageCodeAllows(int age, int ageCode) { return facadeops::ageCodeAllows(age, ageCode); }
// Expects a sex code, not a horse; isFemale is the check that takes a horse. Both parameters are
// plain ints, so a horse number passed here would compile and be read as a code.
inline bool isFemaleSexCode(int sex) { return facadeops::isFemaleSexCode(sex); }
// Three ints in a row: finishing position, field size, race type. A call such as placeResult(3,
// 12, type) asks about third of twelve; with the first two swapped it still compiles and asks
// about twelfth of three.
inline int placeResult(int position, int runners, int raceType)
    { return facadeops::placeResult(position, runners, raceType); }
inline int noneToZero(int value) { return facadeops::noneToZero(value); }
// Returned by value, so the caller holds its own copy of the limits.
inline facadeops::DistanceLimits distanceLimits() { return facadeops::distanceLimits(); }
inline int startingHorseCount(int gameMode, int difficulty)
    { return facadeops::startingHorseCount(gameMode, difficulty); }
// The record is an untyped pointer, so the compiler accepts the address of any object. The caller
// alone is responsible for passing the kind of record that facadeops expects.
inline int raceTypeGroup(int raceType, const void* record)
    { return facadeops::raceTypeGroup(raceType, record); }
// Usable in constant expressions only as long as the facadeops function it calls is constexpr too.
constexpr int jockeyPrizePercent() { return facadeops::jockeyPrizePercent(); }
constexpr int constant220() { return facadeops::constant220(); }

// Season champions, table places and the season's end (facade/ops/season_ops.h).
inline int topJockeyId(int code, bool refresh) { return facadeops::topJockeyId(code, refresh); }
// The code comes first and the refresh flag second. Int and bool convert silently, so a swapped
// call still compiles: topTrainerId(true, 2) would ask for code 1 with refresh on, because true
// becomes 1 and 2 becomes true.
inline int topTrainerId(int code, bool refresh) { return facadeops::topTrainerId(code, refresh); }
inline int topOwnerId(int code, bool refresh) { return facadeops::topOwnerId(code, refresh); }
inline int topStayerId(bool refresh) { return facadeops::topStayerId(refresh); }
inline int topHorseId(bool refresh) { return facadeops::topHorseId(refresh); }
inline void topHorsesByAge(int* twoYearOld, int* threeYearOld, int* older)
    { facadeops::topHorsesByAge(twoYearOld, threeYearOld, older); }
// An array parameter is really a pointer, so the stated size is not enforced. The caller must
// supply room for kJumpStageChampions ints.
inline void topJumpersByStage(int out[facadeops::kJumpStageChampions])
    { facadeops::topJumpersByStage(out); }
// The table-place functions take the code first and the person second, while jockeyWinsByCode and
// trainerSeasonWins take the person first. For jockey 57 and code 1 the calls are
// jockeyTablePlace(1, 57) and jockeyWinsByCode(57, 1).
inline int jockeyTablePlace(int code, int jockey) { return facadeops::jockeyTablePlace(code, jockey); }
inline int ownerTablePlace(int code, int owner) { return facadeops::ownerTablePlace(code, owner); }
inline int trainerTablePlace(int code, int trainer)
    { return facadeops::trainerTablePlace(code, trainer); }
inline int seasonYear() { return facadeops::seasonYear(); }
inline bool isSeasonOver() { return facadeops::isSeasonOver(); }
inline bool isLastSeasonDayTomorrow() { return facadeops::isLastSeasonDayTomorrow(); }
inline int jumpsSeasonCount() { return facadeops::jumpsSeasonCount(); }

// World counts, ranges, single values, map positions and best-of caches (facade/ops/world_counts.h).
inline int regionCount() { return facadeops::regionCount(); }
inline int regionCourseCount(int region) { return facadeops::regionCourseCount(region); }
inline int totalCourseCount() { return facadeops::totalCourseCount(); }
inline int regionHorseCount(int region) { return facadeops::regionHorseCount(region); }
inline int homeRegionHorseCount() { return facadeops::homeRegionHorseCount(); }
// Forwards to a different function from regionHorseCount, so the two figures should not be treated
// as interchangeable.
inline int regionHorseTotal(int region) { return facadeops::regionHorseTotal(region); }
inline int regionJockeyListCount(int region) { return facadeops::regionJockeyListCount(region); }
inline int regionOwnerCount(int region) { return facadeops::regionOwnerCount(region); }
inline int homeJockeyCount(int code) { return facadeops::homeJockeyCount(code); }
inline int rankedJockeyCount(int code, int region) { return facadeops::rankedJockeyCount(code, region); }
// The outputs are a first index and a count: first 11 with count 5 covers 11 to 15. trainerRange
// reports in the same form.
inline void jockeyIndexRange(bool jumps, int* first, int* count, int region)
    { facadeops::jockeyIndexRange(jumps, first, count, region); }
// The second output here is named as the last index, not as a count, so a loop written for
// jockeyIndexRange cannot be reused unchanged.
inline void ownerIndexRange(bool jumps, int* first, int* last, int region)
    { facadeops::ownerIndexRange(jumps, first, last, region); }
inline int ownerCountWithPlayers(bool jumps) { return facadeops::ownerCountWithPlayers(jumps); }
// Takes a jumps flag, unlike rankedJockeyCount, which takes a code. Any nonzero int turns into
// true, so codes 1 and 2 passed here would give the same answer.
inline int rankedTrainerCount(bool jumps) { return facadeops::rankedTrainerCount(jumps); }
inline int horseSlotCount() { return facadeops::horseSlotCount(); }
inline int homeRegion() { return facadeops::homeRegion(); }
inline int regionTrainerCount(int region) { return facadeops::regionTrainerCount(region); }
inline int stableCount(int region) { return facadeops::stableCount(region); }
inline int studCount(int region) { return facadeops::studCount(region); }
inline void trainerRange(bool jumps, int* first, int* count, int region)
    { facadeops::trainerRange(jumps, first, count, region); }
inline int transfersLeft() { return facadeops::transfersLeft(); }
inline int horseAge(int horse) { return facadeops::horseAge(horse); }
inline int horseSex(int horse) { return facadeops::horseSex(horse); }
inline int horseStartingAbility(int horse) { return facadeops::horseStartingAbility(horse); }
inline int horseTrainerId(int horse) { return facadeops::horseTrainerId(horse); }
inline int bestGroupWin(int horse, int code) { return facadeops::bestGroupWin(horse, code); }
// The result is a float; storing it in an int drops the fraction, so 8.5 would become 8.
inline float slotAverageTrip(int horse, int code) { return facadeops::slotAverageTrip(horse, code); }
inline int studFee(int horse) { return facadeops::studFee(horse); }
inline int jockeyWinsByCode(int jockey, int code) { return facadeops::jockeyWinsByCode(jockey, code); }
inline int jockeyRidesByCode(int jockey, int code) { return facadeops::jockeyRidesByCode(jockey, code); }
inline int jockeyCounterByCode(int jockey, int code)
    { return facadeops::jockeyCounterByCode(jockey, code); }
inline int courseFieldLimit(int course) { return facadeops::courseFieldLimit(course); }
inline int stableTrainerId(int stable) { return facadeops::stableTrainerId(stable); }
inline bool isLiveHorseSlot(int slot) { return facadeops::isLiveHorseSlot(slot); }
inline bool isFemale(int horse) { return facadeops::isFemale(horse); }
inline bool isMale(int horse) { return facadeops::isMale(horse); }
inline bool hasRun(int horse) { return facadeops::hasRun(horse); }
inline int regionIndexOfId(int id) { return facadeops::regionIndexOfId(id); }
inline int trainerSeasonMoney(int trainer, int code)
    { return facadeops::trainerSeasonMoney(trainer, code); }
inline int trainerSeasonWins(int trainer, int code)
    { return facadeops::trainerSeasonWins(trainer, code); }
inline int trainerSeasonRuns(int trainer, int code)
    { return facadeops::trainerSeasonRuns(trainer, code); }
inline int yardSize(int trainer) { return facadeops::yardSize(trainer); }
// The course comes before the region, the opposite of stableMapPosition, trainerMapPosition and
// setCoursePosition. All are ints, so a swapped pair compiles and asks for another place.
inline bool coursePosition(int course, int region, int* x, int* y, float scale)
    { return facadeops::coursePosition(course, region, x, y, scale); }
// Answers nothing, so a caller that needs to know whether the stable exists must check its number
// beforehand, for example against regionStableCount.
inline void stableMapPosition(int region, int stable, int* x, int* y, float scale)
    { facadeops::stableMapPosition(region, stable, x, y, scale); }
inline int trainerMapPosition(int region, int trainer, int* x, int* y, float scale)
    { return facadeops::trainerMapPosition(region, trainer, x, y, scale); }
// The region maps (map_geometry.cpp): the window of map units a region's objects lie in, and
// its picture's frame (picture pixel = (map unit - origin) x scale). Region 0 or one outside
// the world gives an empty window.
struct MapWindow {
    // A default window has all four sides at 0, hence width and height 0. Code that divides by
    // right - left to fit a picture must rule out the empty window first.
    int left = 0, top = 0, right = 0, bottom = 0;
};
// With left 100 and scale 0.5, map unit 300 falls on pixel (300 - 100) x 0.5 = 100. The way back
// from a click is pixel / scale + origin: 100 / 0.5 + 100 = 300.
struct MapFrame {
    int left = 0, top = 0;
    // Starts at 1 so that a default frame leaves map units unchanged: (40 - 0) x 1 = 40. With 0
    // every unit would land on pixel 0 and the way back would divide by zero.
    float scale = 1.0f;
};
MapWindow regionMapWindow(int region);
MapFrame regionMapFrame(int region);
// A second name for stableCount: both forward to the same function, so they agree for any region.
inline int regionStableCount(int region) { return facadeops::stableCount(region); }
// Store the map position of the region's stable or racecourse n (1-based); no such one: nothing.
void setStablePosition(int region, int stable, int x, int y);
// Takes the region first and the course's number within it second; coursePosition has them the
// other way round, so the arguments cannot be copied from one call to the other.
void setCoursePosition(int region, int course, int x, int y);
inline int subCourseIndex(int course, int* layoutType)
    { return facadeops::subCourseIndex(course, layoutType); }
inline int subCourseCount(int course, int kind) { return facadeops::subCourseCount(course, kind); }
inline int legendCountAll() { return facadeops::legendCountAll(); }
inline int transferListSize() { return facadeops::transferListSize(); }
inline int horseDatabaseCount() { return facadeops::horseDatabaseCount(); }
inline int loanLimit(int trainer) { return facadeops::loanLimit(trainer); }
inline int minimumLoan(int trainer) { return facadeops::minimumLoan(trainer); }
inline int formerHorseCount(int trainer) { return facadeops::formerHorseCount(trainer); }
inline int formerHorseSlot(int trainer, int n) { return facadeops::formerHorseSlot(trainer, n); }
inline bool pairingEndsToday(int trainer, int k) { return facadeops::pairingEndsToday(trainer, k); }
// Only the pointer is passed on, so the forward declaration of HorseView is enough for this
// wrapper itself.
constexpr bool isImportedHorse(const HorseView* view) { return facadeops::isImportedHorse(view); }
inline bool isViewForeign(const HorseView* view) { return facadeops::isViewForeign(view); }
inline bool getFoalView(HorseView* view, int trainer, int n)
    { return facadeops::getFoalView(view, trainer, n); }
inline bool playerStablePosition(int player, int* x, int* y, float scale)
    { return facadeops::playerStablePosition(player, x, y, scale); }
// The force flag is handed on unchanged, in the place where topStayerId and topHorseId have
// refresh.
inline int topSprinterId(bool force) { return facadeops::topSprinterId(force); }
inline int topJumperId(bool force) { return facadeops::topJumperId(force); }
// Code first, flag second, as in topTrainerId, with the same silent conversion if the two are
// swapped.
inline int topClaimingJockeyId(int code, bool force)
    { return facadeops::topClaimingJockeyId(code, force); }

}  // namespace GameFacade
