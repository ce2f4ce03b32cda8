// The tool screens: race-card files, the race kit and operations no screen calls yet.
#pragma once

#include "facade/door/records.h"
#include "facade/door/world.h"

namespace GameFacade {

// ---- race-card files, race kit; operations without callers (race_card_files.cpp, uncalled_ops.cpp) ----
// Race-card files (race_card_files.cpp): a zipped card of one race with its runners' horses
// and trainers. The export writes the form book's current card; false for an empty path, no
// current card, a runner whose horse or trainer is gone, or a file that cannot be written.
inline constexpr int kRaceFileVersion = 3003;
inline constexpr std::size_t kRaceFileNotesSize = 1024;
bool exportRaceCard(const char* path);
// Reads a race file into form card 1 (made current) and world horses and trainers
// 1..runners, fills out and answers the file's region (the home region becomes it); 0 when
// the file cannot be read or names no region 1..4. notesOut (notesSize bytes) gets the
// notes, cut to fit.
int importRaceFile(gc::RaceCardView* out, const char* path, int* versionOut, char* notesOut,
                   std::size_t notesSize = kRaceFileNotesSize);
// False for the region already current or one outside 1..4.
bool setHomeRegion(int region);

// The race kit (race_kit.cpp): the one race of the first meeting of the entries window's
// first day, built by hand.
struct RaceKitSettings {
    int region = 1;
    int courseIndex = 1;       // in the region's course list
    int layout = 0;            // layout type
    int going = 0;             // 0: the layout's default
    int raceType = 1;
    float distance = 8.0f;     // furlongs
    int drawValue = 0;
    int ageCode = 0;
    std::array<std::uint8_t, 5> sexBytes{1, 1, 1, 1, 1};
};
// False when the entries window has no first day or the course does not exist.
bool configureRaceKitRace(const RaceKitSettings& settings);
// Whether database entry n's horse suits the builder's trip value (quarter furlongs, one
// over the whole furlongs) under a sub-course's racing code (1 flat, 2 hurdles, 3 chases);
// true for an entry that does not exist.
bool kitHorseEligible(int entry, int trip, int code);
// Null on success, else "GENERROR:addRunner" (no such entry or race, a horse of that name
// already runs, or the field is full).
const char* addRaceKitRunner(RaceDayData* block, int databaseEntry);
bool removeRaceKitRunner(RaceDayData* block, int runner);
void clearRaceKitRunners();
// True when an ineligible runner was removed.
bool checkRaceKitRunners(RaceDayData* block);
// The race kit's race again after its settings changed; false without a current day.
bool rerunRaceKitRace(RaceDayData* block, int going, int drawValue);

// Operations no screen calls yet (uncalled_ops.cpp).
// The world again, built with no settings.
void rebuildBareWorld();
bool getYardHorseView(HorseView* view, int trainerId, int entry);
bool getRegionListHorseView(int region, HorseView* view, int n);
bool getDatabaseViewOfHorse(HorseView* view, int horseId);
bool getPlayerAuctionLots(int player, AuctionLotsView* out);
// The trainer id of the yard holding the view's horse (*outEntry its entry); 0 for none.
int playerYardOfHorse(const HorseView* view, int* outEntry);
int currentCourseNoteKind(int going);
// The meeting's grade 1..4 by its prize money.
int meetingGrade(int dayOfYear, int courseId, bool* outTopMeeting, const char* courseNameText,
                 int* outPrizeLevel);
void horseGoingAndTripClass(int horseId, int* outGoing, int* outTrip);
int horseBestTrip(int horseId, int unused, int code);
const char* horseTrainerName(int horseId);
int jockeyMilestonesOpen(int jockeyId);
std::int16_t ownerColours(int ownerId, int slot, std::int16_t* outColourB);
const char* raceTypeText(const RaceInfo& record);
bool leaverListsEmpty();
float memoryEstimate();
int entriesMemoryEstimate();
// A horse id, or 0 when no pass takes one.
int pickRandomAiHorse(bool female);
bool isYardHorseFemale(int trainerId, int entry);
bool isFirstDayOfLaterYear();
const char* todayLongDateText();
// addPlayer's answer.
bool addOnePlayer(const char* name, int valueA, int money);
const char* withdrawFromAuction(int horseId);
void withdrawPlayerEntries(int player);
void setSingleRaceRunnerSetup(int runner, int state, const facadeops::RunnerInstructionRecord& record);
bool adoptHorseTrainer(int horseId, int trainerId, const char* name, std::int16_t colourA,
                       std::int16_t colourB);
bool setCurrentMeeting(int meeting);
void toggleDatabaseSeasonRecord(int entry, int slot, int categoryFlag);
void setCreatorIdentity(const char* name, const char* idText, bool valid);
const std::string& playerIdText();
void useHardestBook(bool flag);
bool reopenHorseDatabase();
void walkHorseConnections();
void writeDebugError(const char* text);
// Reads a saved game's version into loadedVersion(); false when the file cannot be opened.
bool peekSaveVersion(const char* path);
int loadedVersion();

}  // namespace GameFacade
