// TrainerView, JockeyView and OwnerView: flat snapshots of the world's people, and their fillers.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getTrainerView       -> fillTrainerView
//   GameFacade::getJockeyView        -> fillJockeyView
//   GameFacade::getPlayerJockeyView  -> fillPlayerJockeyView
//   GameFacade::getPlayerView        -> fillPlayerView
//   GameFacade::getOwnerView         -> fillOwnerView
#pragma once

#include <cstdint>

namespace gc {
class stable;
}  // namespace gc

constexpr int kViewHistoryLong = 50;
constexpr int kViewHistoryShort = 25;
constexpr int kOwnerViewHorses = 514;      // index 0 unused
constexpr int kOwnerViewMaxHorses = 513;

struct TrainerView {
    int32_t id;
    const char* name;
    int32_t stableId;
    gc::stable* stable;
    const char* regionName;
    int32_t region;
    uint8_t kindFlag;
    uint8_t mixedCode;
    int64_t cash;
    const char* locationText;
    int32_t age;
    int32_t recordBlockB[4];
    int32_t perCodeCounters[12];
    int32_t yearsOfHistory;
    int32_t historyA[kViewHistoryLong];
    int32_t historyB[kViewHistoryLong];
    int32_t historyC[kViewHistoryShort];
    int32_t historyD[kViewHistoryLong];
    int32_t firstJockeyId;
    int32_t claimingJockeyId;
    int32_t yardCount;
    int32_t inTrainingCount;
    int32_t outToGrassCount;
    int32_t capacity;
    int32_t trainerValue;
    int32_t stableValue;
    int32_t silksPattern[2];
    int32_t silksColours[2];
    int32_t seasonFines;
    uint8_t fineByte;
    int32_t banDays;
    uint8_t facility[3];
    uint8_t serviceA;
    uint8_t serviceB;
    int32_t serviceLevel;
    uint8_t serviceC;
    uint8_t extras[7];
    int32_t foalCount;
    int32_t breedingCount;
    int32_t breedingFlagged;
    int32_t maresCovered;
    int32_t seasonCounters[3][8];
    int32_t notableWinCount;
    uint8_t specialFlag;
    uint8_t prestigePercent;
    int32_t letterCount;
    int32_t unreadLetters;
    uint8_t mailFlag;
    int32_t milestoneCount;
    int32_t milestonesAchieved;
    int32_t statusListSize;
    int32_t ownedValues[8];
};

struct JockeyView {
    int32_t id;
    const char* name;
    const char* regionName;
    int32_t region;
    int32_t age;
    int32_t perCodeCounters[12];
    int32_t yearsOfHistory;
    int32_t historyA[kViewHistoryLong];
    int32_t historyB[kViewHistoryLong];
    int32_t historyC[kViewHistoryLong];
    int32_t recordBlockB[4];
    int32_t weightValue;
    int32_t retainingTrainerId;
    int32_t attachedTrainerId;
    int32_t claimAllowance[2];
    int32_t jockeyValueB;
    int32_t jockeyValueA;
    int32_t jockeyValueC;
    uint8_t skillB;
    uint8_t skillA;
    uint8_t skillC;
    int32_t firstRecordValue;
    int32_t seasonCounters[3][8];
    int32_t notableWinCount;
    uint8_t isFlatJockey;
    int32_t letterCount;
    int32_t unreadLetters;
    uint8_t mailFlag;
    int32_t milestoneCount;
    int32_t milestonesAchieved;
    int32_t standing;
    int32_t bestStanding;
    int32_t standingMax;
    float standingPercent;
};

struct OwnerView {
    int32_t id;
    const char* name;
    const char* regionName;
    int32_t region;
    uint8_t isFlatOwner;
    uint8_t mixedCode;
    int32_t trainerIds[3];
    uint8_t relationLevel[3];
    int32_t mainTrainerId;
    int64_t cash;
    int32_t age;
    int32_t recordBlockB[4];
    int32_t perCodeCounters[12];
    int32_t yearsOfHistory;
    int32_t historyA[kViewHistoryLong];
    int32_t historyB[kViewHistoryLong];
    int32_t historyC[kViewHistoryShort];
    int32_t historyD[kViewHistoryLong];
    int32_t horseCount;
    int32_t ownerValues[4];
    int32_t horseIds[kOwnerViewHorses];
    // The last entry of the third row holds the notable-win count.
    int32_t seasonCounters[3][8];
};

// Years for which the history arrays hold data: the year number, at most 25.
int viewYearsOfHistory();
// Relation level 1..5 of an owner's relation 0..100 with a trainer.
int relationLevelOf(int relation);

// Trainer 0 fills trainer 1 under the name "0ERROR" with id 0. False when no such trainer.
bool fillTrainerView(TrainerView& out, int trainerId);
// False for a negative id or one that names no jockey.
bool fillJockeyView(JockeyView& out, int jockeyId);
// The P-th jockey counted from the end of the home region's list; false for P outside 1..players.
bool fillPlayerJockeyView(JockeyView& out, int player);
// In the jockey career the last jockey of the home region's list, else player P's trainer.
bool fillPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player);
// False for id 0 or an id outside its region's owner list.
bool fillOwnerView(OwnerView& out, int ownerId);
