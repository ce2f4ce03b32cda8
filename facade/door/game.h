// The running game: whether one runs, its players and ids, saved games, and what the
// shell reads and changes beside the views.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// Whether a game runs: newGame starts one, deleteGame ends it.
bool gameRunning();
// Empties the running game's season objects: entries, auction, bets, form book, tipsters.
void clearGameState();

const std::string& userFolder();

// ---- players and ids ----
// Adds the players of a new game; false for a count outside 0..6 or a failed addition.
bool addPlayers(const PlayersRecord& players, bool everyRegion);
// Every player trainer's cash := amount.
void setPlayersMoney(std::int64_t amount, int flag);
// Ids of 100000 and above are already qualified and pass unchanged.
inline int qualifiedId(int region, int index) { return index >= kRegionFactor ? index : region * kRegionFactor + index; }
inline int idRegion(int id) { return id / kRegionFactor; }
inline int idIndex(int id) { return id % kRegionFactor; }
// Player n's trainer (1..player count); none in the jockey career or out of range.
gc::trainer* playerTrainer(int player);
bool isPlayerRef(int player);

// ---- saved games (save_game.cpp) ----
// Writes the game-state file and its companion; false when a file cannot be written. The
// slot's previous files stay whole until the new ones are complete.
bool saveGame(const char* path, const char* dataFolder, int auctionArg);
// Why the last save failed, for the player; empty after a good one.
const std::string& lastSaveError();
// Reads a saved game into this game. False when a file is missing, short, corrupted or of
// another version; the game in memory is then as it was before the call.
bool loadGame(const char* path, std::uint8_t weightUnits, std::uint8_t decimalOdds,
              std::uint8_t metricDistances, const char* dataFolder,
              std::uint8_t* difficultyOut, int* gameModeOut, int clockMilliseconds);
inline int saveVersion() { return kSaveVersion; }
// The reason of the last failed load, for the log; empty after a good one.
const std::string& lastLoadError();

// ---- what the screens and the shell read and change beside the views (door_ops.cpp) ----
// The running game's mode (1..7), and the modes the screens treat apart.
int gameMode();
// The mode the next game is made in (1..7, 0 none) with its flag; none on success, else the
// refusal.
const char* setGameMode(int mode, int flag);
bool isJockeyCareerMode(int mode);
bool isOwnerMode(int mode);
// Whether the id names a horse of the world.
bool horseExists(int horseId);
// The model's one source of randomness: 0 for n 0, else a draw in 0..n-1.
int randInt(int n);
// The per-user folder the game's files live in ("…/corvanel/"; empty: the current folder).
const std::string& userDataFolder();
void setUserDataFolder(const std::string& folder);
// How the model's messages reach the player (the shell shows a box); none: standard error.
using MessageShower = void (*)(const char* text, const char* title, bool systemModal);
void setMessageShower(MessageShower shower);
// The program cannot go on (a data file it needs is missing): the model's fatal stop, with its
// crash report, message and exit code 1.
[[noreturn]] void fatalStopFile(const char* message, const char* file);
// One of a player's horses written as an exchange file for the construction kit or the online
// leagues: the export kind (1..8) and the six option bytes of the export screen.
inline constexpr int kExportKinds = 8;
inline constexpr int kExportOptions = 6;
struct HorseExportRequest {
    int player = 1;
    int horseId = 0;
    int kind = 1;
    std::array<std::uint8_t, kExportOptions> options{};
};
// Checks the horse and the kind, then adds the horse to the horse database and writes its
// ".hrs" file under the exports folder (pathOut gets it). None on success, else the refusal;
// a file that cannot be written leaves the database as it was.
const char* exportHorseFile(const HorseExportRequest& request, std::string* pathOut);
// The file name of an exported horse: the letters, digits, spaces, "-" and "_" of its name.
std::string exportFileName(const char* horseName);

}  // namespace GameFacade
