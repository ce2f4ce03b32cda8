// Building a new racing world from the database files: the loaders, their order, the placing of
// horses with trainers and owners, and the set-up of the players.
#pragma once

#include <string>

namespace gc {
class horse;
class horseSlot;
class owner;
class racecourse;
class trainer;
}  // namespace gc

class textStream;

// Where the loaders find the data folder ("./" beside the program); every database path is
// this prefix plus "db/...".
constexpr const char* kDataFolder = "./";
// Names read from the database files are cut at this many characters.
constexpr int kDatabaseNameMax = 30;

// ---- World loading (world_loading.cpp) ----
// Builds the world of a new game: shuffleHorses gives every horse a random seed offset, and
// customSchedule names a schedule file under exports/schedules to use, or none.
void initWorld(int shuffleHorses, const char* customSchedule, int unused);
// The start values of a new game in gGame, the world's meeting cycle and both newspapers.
void resetGameState();
void createBookmaker();
// Tipster i of the five gets id i.
void numberTipsters();
// Removes the n-th player trainer of the home region, handing its horses to AI trainers.
bool removePlayerTrainer(int n);
// The first home trainer among numbers start..start+n-1 whose stable is not full; none.
gc::trainer* firstTrainerWithRoom(int start, int n);
// The first owner among start..start+n-1 of the current region with fewer than 128 horses.
gc::owner* firstOwnerWithRoom(int region, int start, int n);
// Capitalises a name read from a database file and cuts it to kDatabaseNameMax characters.
void databaseName(char* text);
// The fatal stop of a database loader: the message, then the file (and what in it) that was wrong.
[[noreturn]] void databaseFatal(const char* message, const std::string& path);
[[noreturn]] void databaseFatalRef(const char* message, int ref, const std::string& path);
// "./db/<region folder>/<name>", and "./db/<name>".
std::string regionDbPath(int region, const char* name);
std::string dbPath(const char* name);

// ---- Placement passes (placing.cpp) ----
// Each answers whether somebody took the horse.
bool placeHorseWithTrainer(gc::horse& h);
bool placeHorseWithOwner(gc::horse& h);
// A foreign horse is offered to random trainers of its region.
bool placeForeignHorse(gc::horse& h);
void placeForeignHorses();
void placeOwnersHorses();
void placeHomeHorses();
void retainForeignJockeys();

// ---- Racecourses (load_racecourses.cpp) ----
void loadRacecourses();
void courseInit(int region, textStream& stream);
bool handleCourseTag(gc::racecourse& layout, const char* tag, textStream& stream);
bool courseHas3D(int region, const char* name);
int findCourseNumber(int region, const char* name);
int findRaceCourse(const char* nameWithLayout, int& layoutOut, bool jumpsOnly, int region);
int findCourseId(const char* name, bool jumpsOnly, int region);
bool courseLocationByName(int region, const char* name, int& x, int& y);

// ---- Localities, studs and stables (load_localities.cpp) ----
void loadLocalities();
void loadStuds();
void readStuds(int region, textStream& stream);
void loadStables();
void readStables(int region);
bool parseMapPoint(const char* text, int& x, int& y);

// ---- Jockeys (load_jockeys.cpp) ----
void loadJockeys();
void jockeyinit(int region);

// ---- Trainers, owners and tipsters (load_people.cpp) ----
void loadTrainers();
void trainerInit(int region);
void Ownerinit(int region);
void tipsterInit();
gc::trainer* findTrainerByName(const char* name, int region, bool loose);
gc::trainer* randomClaimTrainer(bool jumps);

// ---- Horses and names (load_horses.cpp) ----
// The counter of the initial-letter rotation; world loading sets it to 1.
extern int gInitialRotation;
void createHorses(int shuffleHorses);
void readHorseNames(const char* path, int female);
void rotateInitial(char* name);
int randomOldHorseForTrip(bool male, int trip);
int distanceAtCount(int region, int n);

// ---- Model texts (load_model_texts.cpp) ----
void loadModelTexts();
void shiftText(char* text, int amount);

// ---- Feature races and the season's schedule (load_programme.cpp) ----
void loadFeatureRaces(int region);
void loadSchedule(const char* customName);
int raceTypeCode(const char* text);
bool ageCode(const char* text, int& out);
bool sexFlags(const char* text, bool& colts, bool& geldings, bool& horses, bool& fillies,
              bool& mares);
int parseRaceConditions(const char* text);
float roundToHalf(float x);
float roundToQuarter(float x);

// ---- Players and owners (player_setup.cpp) ----
bool addPlayer(const char* name, int age, bool isMale, int cash, int horseCount, int quality,
               int region);
void placeOwnersWithTrainers();
void loadAllOwners();
// The monthly refresh of the hireable jockeys that the start of every day asks for.
void refreshHireableJockeys(int day);
// Forgets the last refresh, so that a new world's first day refreshes its jockeys.
void forgetHireableRefresh();
bool startsNameLine(const char* text);
