// HorseView: the flat snapshot of one horse that every horse screen reads, and its fillers.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getHorseView        -> fillHorseView
//   GameFacade::getDatabaseHorseView -> fillDatabaseHorseView (and the variants below)
#pragma once

#include <cstdint>

namespace gc {
class horse;
class horseSummary;
}  // namespace gc

constexpr int kHorseViewEntries = 38;        // entry arrays; index 0 unused
constexpr int kHorseViewMaxEntries = 37;     // entries copied at most
constexpr int kHorseViewTraitTexts = 9;
constexpr int kHorseViewTraitPercents = 29;
constexpr int kHorseViewTripText = 128;
constexpr int kHorseViewParentText = 60;
constexpr int kLegendEditMaxima = 48;
constexpr int kLegendNameSize = 31;
constexpr int kLegendExtraBytes = 4;

// The maxima and values the legend horse editor works on.
struct LegendEditValues {
    int32_t maxima[kLegendEditMaxima];
    int32_t legendQuality;
    int32_t constitution;       // constitution byte - 5
    int32_t topSpeed;           // top speed - 220
    int32_t classValue;
    int32_t weight;             // body weight - 460
    int32_t prefTactics;
    int32_t prefGoing;
    int32_t prefGoingDirt;
    int32_t lazyFactor;
    int32_t startingAbility;
    int32_t finishStrength;
    int32_t build;
    int32_t maxAccel;
    int32_t trackHand;          // 1 left, 2 right, 0 none
    uint8_t pullUpInFront;
    int32_t courseSpecialist;   // course index in the horse's region
    uint8_t prefDist[3];
    uint8_t pdRange[3];
    uint8_t distSpecific;
    uint8_t goingSpecific;
    uint8_t peakForm;
    uint8_t peakFormIntensity;
    uint8_t youngOverrace;
    uint8_t green;
    uint8_t requiresPacifier;
    uint8_t benefitsFromGelding;
    uint8_t breathProbAge;
    uint8_t outOfPositionVersatile;
    uint8_t stateDisposition;
    uint8_t battler;
    uint8_t allOutBoost;
    uint8_t unusualBehaviour;
    uint8_t jumpAbility;
    uint8_t slowJumpToAge;
    uint8_t jumpAbilityCap;
    uint8_t jumpingSpeed;
    uint8_t agility;
    uint8_t prefersFences;
    uint8_t fencePeakAge;
    uint8_t sex;
    int32_t ageing;
    uint8_t deterioration;
    int32_t improvementMature;  // improvementMature - 330
    uint8_t jumpsStage;
    uint8_t jumpsPath;
    int32_t pictureLow;         // picture code modulo 1000
    int32_t pictureHigh;        // picture code / 1000
    int32_t startAge;
    int32_t secondAge;
    int32_t codeStart[3];       // flat, fences, hurdles
    int32_t specialRating[3];
    int32_t forceRetire;
    char prefTrainer[kLegendNameSize];
    char prefJockey[kLegendNameSize];
    uint8_t noviceJuvHurdler;
    uint8_t noviceChaser;
    uint8_t racedBumpers;
    uint8_t fixedSchedule;
    uint8_t poorOverAltCode;
    uint8_t extraBytes[kLegendExtraBytes];
    int32_t mainTargetRegion;
};

struct HorseView {
    uint8_t fromSummary;
    uint8_t inSlotState3;
    int32_t id;
    uint8_t fromDatabase;
    uint8_t reservedByte;
    const char* name;
    char flatForm[9];
    char jumpsForm[9];
    const char* regionName;
    int32_t region;
    int32_t regionByte;
    uint8_t regionIndex;
    uint8_t isLegend;
    int32_t age;
    uint8_t colour;
    int32_t prizeMoney[4];
    int32_t lastRunDay[4];
    const char* colourText;
    const char* sexText;
    int32_t sex;
    const char* buildText;
    uint8_t isMale;
    int32_t trainerId;
    int32_t ownerId;
    int32_t careerStageCode;
    int32_t displayCode;
    int32_t officialRating[3];
    int32_t ratingExtra[3];
    uint8_t attrA, attrB, attrC;
    int32_t weightRaw;
    int32_t reservedValue;
    int32_t entryCount;
    int32_t entryDay[kHorseViewEntries];
    int32_t entryMeeting[kHorseViewEntries];
    int32_t entryRace[kHorseViewEntries];
    const char* traitTexts[kHorseViewTraitTexts];
    int32_t traitPercents[kHorseViewTraitPercents];
    uint8_t prefersDirt;
    uint8_t pullsUpInFront;
    uint8_t hasCourseSpecialty;
    uint8_t outOfPositionVersatile;
    int32_t disposition;
    int32_t fencePeakAge;
    int32_t wins[4];
    int32_t runs[4];
    float averageWinTrip[2];
    int32_t firstSeasonSlot[2];
    int32_t seasonCounters[3][8];
    int32_t kindCounters[3][16];
    char flatTripText[kHorseViewTripText];
    char jumpsTripText[kHorseViewTripText];
    int32_t flatTrip;
    int32_t jumpsTrip;
    int32_t codeAptitude;
    uint8_t trainerFlag;
    uint8_t hurdlesAllowed;
    uint8_t juvenileHurdler;
    uint8_t chasesAllowed;
    uint8_t jumpsPath;
    uint8_t jumpsStage;
    uint8_t ranInBumper;
    uint8_t inPlayerYard;
    uint8_t breathingFlag;
    int32_t breedingValue;
    int32_t breedingState;
    uint8_t breedingFlag;
    const char* breedingText;
    int32_t trainerListValue;
    const char* headLadReport;
    const char* trainerNotes[3];
    uint8_t reportLevel;
    uint8_t isUnnamed;
    uint8_t reservedFlag;
    int32_t notableWinCount;
    int32_t sireId;
    int32_t damId;
    const char* sireName;
    const char* damName;
    char sireText[kHorseViewParentText];
    char damText[kHorseViewParentText];
    uint8_t parentFlagByte;
    uint8_t reservedBlock[24];
    uint8_t isLiveHorse;
    int32_t runHistoryCount[2];
    int32_t bloodSum;
    int32_t bloodA, bloodB, bloodC;
    const char* jumpWord;
    const char* agilityWord;
    const char* startWord;
    uint8_t hasGoingPreference;
    uint8_t birthRegion;
    uint8_t legendIncluded;
    int32_t legendPicture;
    int32_t offspringCount;
    LegendEditValues legendEdit;
    int32_t trip[3];
    int32_t staminaRaw;
    int32_t conditionRaw;
    uint8_t canJump;
    uint8_t hasJumpedInRaces;
    const char* creatorName;
    const char* creatorIdText;
    int32_t creatorChecksum;
    // The two health marks of the tables' condition icon: an ailment has days to run, and it
    // has been diagnosed.
    uint8_t ailmentFlag;
    uint8_t ailmentDiagnosed;
};

// The horse-database view: a horse view followed by the database entry's own fields.
struct DatabaseHorseView {
    HorseView horse;
    int32_t entryTag;
    char entryLabel[32];
    int32_t entryValue;
    int64_t entryStamp;
    int32_t entryStampDay;
    uint8_t entryStampFlag;
    int16_t entrySmallA;
    int16_t entrySmallB;
    uint8_t entryFlag;
};

// Fills the view of the horse given, else of the horse in world slot horseId (archived slots
// through their summary). False, view untouched, for id 0, an id beyond the slots, an empty
// slot or a slot state that holds neither a horse nor a summary.
// The coat code of a live horse, -1 for none; changes nothing.
int horseCoatCodeOf(int horseId);
bool fillHorseView(HorseView& out, int horseId, const gc::horse* given = nullptr,
                   bool careerFlag = true);
// The view of an archived horse: cleared, then filled from the summary.
void fillSummaryView(HorseView& out, const gc::horseSummary& s);
// Percentage of v in a range of m, truncated toward zero (0 for an empty range).
int viewPercent(int m, int v);

// GameFacade::getRegionHorseView -> fillRegionHorseView: the n-th horse counted through the
// three horse lists of each region in turn (only region R when R is not 0).
bool fillRegionHorseView(HorseView& out, int n, int region);
// GameFacade::getPlayerListHorseView -> fillPlayerListHorseView: entry n of player P's watch
// list; false in the jockey career.
bool fillPlayerListHorseView(int player, int n, HorseView& out);
// GameFacade::getDatabaseHorseView -> fillDatabaseHorseView: entry n of the horse database,
// marked as a database view with its three stored ratings; false for 0 or beyond the entries.
bool fillDatabaseHorseView(HorseView& out, int n);
// GameFacade::getDatabaseHorseViewFull -> fillDatabaseHorseViewFull: the same with the entry's
// own fields.
bool fillDatabaseHorseViewFull(DatabaseHorseView& out, int n);
// GameFacade::getTransferHorseView -> fillTransferHorseView: horse n of the transfer list.
bool fillTransferHorseView(HorseView& out, int n);
// GameFacade::getLegendView -> fillLegendView: legend n of the legends list, shown first in
// the code it can race in (displayCode = canJump).
bool fillLegendView(HorseView& out, int n);
