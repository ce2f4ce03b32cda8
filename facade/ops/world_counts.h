// The facade's counts, ranges and single values of the world: list sizes per region, the
// index ranges of the flat and jumps sections, and one value of a horse, jockey or trainer.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::regionCount, regionCourseCount, totalCourseCount, regionHorseCount,
//   homeRegionHorseCount, regionHorseTotal, regionJockeyListCount, regionOwnerCount,
//   homeJockeyCount, rankedJockeyCount, jockeyIndexRange, ownerIndexRange,
//   ownerCountWithPlayers, rankedTrainerCount, horseSlotCount, homeRegion (counts and ranges);
//   GameFacade::regionTrainerCount, stableCount, studCount, trainerRange,
//   transfersLeft (world counts);
//   GameFacade::horseAge, horseSex, horseStartingAbility, horseTrainerId, bestGroupWin,
//   slotAverageTrip, studFee, jockeyWinsByCode, jockeyRidesByCode, jockeyCounterByCode,
//   courseFieldLimit, stableTrainerId, isLiveHorseSlot, isFemale, isMale, hasRun,
//   regionIndexOfId, trainerSeasonMoney, trainerSeasonWins, trainerSeasonRuns, yardSize
//   (single values);
//   GameFacade::topSprinterId, topJumperId, topClaimingJockeyId (best-of caches);
//   GameFacade::coursePosition, stableMapPosition, trainerMapPosition, subCourseIndex,
//   subCourseCount (map positions and racecourse layouts);
//   GameFacade::legendCountAll, transferListSize, horseDatabaseCount, loanLimit, minimumLoan,
//   formerHorseCount, formerHorseSlot, pairingEndsToday, isImportedHorse, isViewForeign
//   (lists, yards and horse views); GameFacade::getFoalView, playerStablePosition.
// Region 0 in a count means every region together.
#pragma once

struct HorseView;

namespace facadeops {

constexpr int kTransfersPerSeason = 6;

int regionCount();
int regionCourseCount(int region);
int totalCourseCount();
int regionHorseCount(int region);
int homeRegionHorseCount();
int regionHorseTotal(int region);
int regionJockeyListCount(int region);
int regionOwnerCount(int region);
// code 2 every home jockey, 1 the jumps jockeys, 0 the flat jockeys.
int homeJockeyCount(int code);
int rankedJockeyCount(int code, int region);
void jockeyIndexRange(bool jumps, int* first, int* count, int region);
void ownerIndexRange(bool jumps, int* first, int* last, int region);
int ownerCountWithPlayers(bool jumps);
int rankedTrainerCount(bool jumps);
int horseSlotCount();
int homeRegion();

int regionTrainerCount(int region);
int stableCount(int region);
int studCount(int region);
void trainerRange(bool jumps, int* first, int* count, int region);
int transfersLeft();

int horseAge(int horse);
int horseSex(int horse);
int horseStartingAbility(int horse);
int horseTrainerId(int horse);
int bestGroupWin(int horse, int code);
float slotAverageTrip(int horse, int code);
int studFee(int horse);
int jockeyWinsByCode(int jockey, int code);
int jockeyRidesByCode(int jockey, int code);
int jockeyCounterByCode(int jockey, int code);
int courseFieldLimit(int course);
int stableTrainerId(int stable);
bool isLiveHorseSlot(int slot);
bool isFemale(int horse);
bool isMale(int horse);
bool hasRun(int horse);
int regionIndexOfId(int id);
int trainerSeasonMoney(int trainer, int code);
int trainerSeasonWins(int trainer, int code);
int trainerSeasonRuns(int trainer, int code);
int yardSize(int trainer);

// Map positions times the scale, cut to integers; outputs untouched when missing.
bool coursePosition(int course, int region, int* x, int* y, float scale);
void stableMapPosition(int region, int stable, int* x, int* y, float scale);
// Trainer n of the region, or the trainer of that id for region 0; answers its id, 0 missing.
int trainerMapPosition(int region, int trainer, int* x, int* y, float scale);
// Layouts are told apart by their layout type. 0 without the course; for *layoutType 0 the
// main layout's type is written and 1 answered; else the 1-based layout number of that type
// (0 when the course has none such).
int subCourseIndex(int course, int* layoutType);
// kind 2: the layouts of the course (sub-courses plus one); else its layouts of that code.
int subCourseCount(int course, int kind);

int legendCountAll();
int transferListSize();
int horseDatabaseCount();
// Trainer 0 means trainer 1.
int loanLimit(int trainer);
int minimumLoan(int trainer);
// The trainer's former horses: slots in states 6 and 7 whose last trainer it was.
int formerHorseCount(int trainer);
int formerHorseSlot(int trainer, int n);
// The horse in yard entry k of the trainer has one day of its pairing left.
bool pairingEndsToday(int trainer, int k);
constexpr bool isImportedHorse(const HorseView*) { return false; }
// The view's region byte is set and names another region than the home region.
bool isViewForeign(const HorseView* view);
// Foal n of the trainer fills the horse view; false (view untouched) outside 1..foals.
bool getFoalView(HorseView* view, int trainer, int n);
// Player p's yard on the map times the scale; false without a yard or a position.
bool playerStablePosition(int player, int* x, int* y, float scale);

int topSprinterId(bool force);
int topJumperId(bool force);
int topClaimingJockeyId(int code, bool force);
// Forgets the best-of caches (a new or loaded game).
void clearBestOfCaches();

}  // namespace facadeops
