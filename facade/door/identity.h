// Player identity, the jockey career, achievements and league races.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// ---- player identity, jockey mode, achievements; league races (identity_ops.cpp, league_ops.cpp) ----
// Identity checks from the world's player records; 0 or false when nothing matches.
bool isPlayerTrainer(int trainerId, int player);
int playerOfTrainer(int trainerId);
int playerTrainerId(int player);
int playerOfHorse(int horseId);
bool isPlayersHorse(int horseId);
// The note the jockey left the horse's player trainer after its run today, and the jockey;
// none when the horse did not run today for a player trainer.
const char* todaysRideNote(int horseId, int* jockeyId);
int isPlayerOwner(int ownerId);
// The game has no player owners: these two always answer none.
bool isPlayerOwnerOf(int ownerId, int player);
int playerOfHorseOwner(int horseId);
int playerOwnerId(int player);
int playerJockeyId(int player);
int playerOfJockey(int jockeyId);
bool isForeignRegion(int region);
inline bool differs(int a, int b) { return a != b; }
int yardPosition(int horseId);
int ownerRelationLevel(int ownerId, int trainerId);
// The jockey career (game mode 5): today's ride offers of player jockey N. Those marked
// "any mode" do not test the game mode.
int rideOffer(int player, int raceNumber, int runner, int* value);
int bookedRideCount(int player, int* racesWithOffers);
int offersSummary(int player, int* racesWithOffers, int* bookedRides);
bool bookedRide(int player, int k, int* meeting, int* raceNumber, int* runner);
bool findBookedRunner(int player, int meeting, int raceNumber, int* runner);    // any mode
int acceptRideOffer(int player, int meeting, int raceNumber, int runner);       // any mode
bool bookPlayerJockey(RaceDayData* block, int player, int meeting, int raceNumber,
                      int runner);                                             // any mode
int reputationLevel(int jockeyId);
int reputationBand(int jockeyId);
int reputationThreshold(int jockeyId, int level, bool upper);
int bandThreshold(int jockeyId, int band);
bool canClaim(int jockeyId, int code);
int retainerOf(int jockeyId);
// The jockey's report of his last ride; the texts stay valid until the next report.
struct RideReport {
    const char* line1 = nullptr;
    const char* line2 = nullptr;
    const char* error = nullptr;   // none when the report was built
};
bool rideReport(int jockeyId, RideReport* out);
// A player trainer's achievement table (fourteen entries; none for the computer's trainers).
int achievementSlots(int trainerId);
int achievementsReached(int trainerId);
int achievementTotal(int trainerId);
int achievementsLeft(int trainerId);
// Achievement n (1-based) reached and not yet reported to the game service.
bool achievementPending(int trainerId, int n);
void clearAchievementPending(int trainerId, int n);
// The achievements screen's lists: achievement n (1..14), reached or not, with its title;
// false for a trainer or jockey without an achievement table or n out of range.
inline int achievementsGained(int trainerId) { return achievementsReached(trainerId); }
inline int achievementsPossible(int trainerId) { return achievementTotal(trainerId); }
int jockeyAchievementsPossible(int jockeyId);
bool getTrainerAchievement(int trainerId, int n, MilestoneView& out);
bool getJockeyAchievement(int jockeyId, int n, MilestoneView& out);

// League race days, their races and declarations, and the players' entry queue
// (league_ops.cpp). Days are 1-based; out of range answers false, 0 or "Entry Error!".
bool loadLeagueDatabase();
int ensureLeagueLoaded(bool reload);
int leagueDayCount();
int addLeagueDay();
int deleteLeagueDay(int day);
bool backupAndSaveLeague();
// A day's date (month, day of month, year) and its meeting count 1..3.
bool setLeagueDay(int day, int month, int dayOfMonth, int year, int meetingCount);
struct LeagueRaceValues {
    int region = 0;
    int going = 0;
    int raceType = 0;          // 0: a handicap by the course's kind
    float distance = 8.0f;     // furlongs
    int ageCode = 0;
    int prize = 0;
    int males = 1;             // colts, geldings and horses admitted
    int females = 1;           // fillies and mares admitted
    int maxEntries = 0;        // per trainer; 0 none
};
bool setLeagueRace(int day, int meeting, int raceNumber, int courseId, int subCourse,
                   const LeagueRaceValues& values, const char* text);
bool setLeagueRaceText(int day, int meeting, int raceNumber, const char* text);
// Stores the race's maximum entries per trainer.
bool setLeagueRaceValue(int day, int meeting, int raceNumber, int value);
bool leagueDayInfo(int* meetingCount, int day, int* month, int* dayOfMonth, int* year,
                   RaceDayData* block);
int leagueMaxEntries(int day, int meeting, int raceNumber);
const char* leagueRaceText(int day, int meeting, int raceNumber);
const char* leagueRaceText2(int day, int meeting, int raceNumber);
// Entries are horse-database entry numbers (1-based).
const char* checkLeagueEntry(int day, int entry, int meeting, int raceNumber);
bool queueLeagueEntry(int entry, int day, int meeting, int raceNumber);
bool removeQueueEntry(int k);
int clearQueue(bool keep);
int queueCount(int entry);
int queueEntry(int entry, int k, int* day, int* meeting, int* raceNumber);
int findQueueEntry(int entry, int day, int meeting, int raceNumber);
bool exportQueuedHorse(int k, const char* name);
int readQueueFile();
bool addDbHorseToLeagueRace(int entry);
int declarationCount(int day, int meeting, int raceNumber);
bool getDeclarationView(HorseView& out, int day, int meeting, int raceNumber, int k);
bool loadDeclarationCard(int day, int meeting, int raceNumber, gc::RaceCardView* card);
// The league tool screens (tools_ops.cpp). A race's conditions as setLeagueRace takes them;
// false for no such race.
bool leagueRaceValues(int day, int meeting, int raceNumber, LeagueRaceValues* out, int* courseId,
                      int* subCourse);
int leagueRaceCount(int day, int meeting);
// The k-th declared horse-database entry of a race, 0 for none.
int leagueDeclaredEntry(int day, int meeting, int raceNumber, int k);
// Every queued entry declared for its race (an entry the race holds already is dropped), the
// queue emptied and its file written again; answers how many were declared.
int declareQueuedEntries();
// A league file that is there but cannot be read is moved aside to "<file>.damaged", so that
// the next save cannot overwrite it; answers the kept path, empty when the file was sound.
std::string keepDamagedLeagueFile();

}  // namespace GameFacade
