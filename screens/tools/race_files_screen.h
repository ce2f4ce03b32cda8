// Screen 61, the race files browser: the league races (".rac") and game races (".grac") of the
// exports folders, the race card of the chosen file with its notes, its form card and its
// deletion. Details of the rows are read a few files a frame, so a full folder never stalls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "model/rules/entry_checks.h"

constexpr std::int32_t kRaceFilesTable = 1;
constexpr std::int32_t kRaceCardTable = 2;
constexpr std::int32_t kOverweightTable = 3;
constexpr std::int32_t kButtonViewRace = 66;
constexpr std::int32_t kButtonViewFormCard = 88;
constexpr std::int32_t kBulletLeagueRaces = 1;
constexpr std::int32_t kBulletGameRaces = 2;
constexpr std::size_t kMaxRaceNoteLines = 50;
constexpr std::size_t kRaceNoteChars = 200;

// On: the browser lists league races, off: game races.
extern bool g_raceFilesLeague;
extern std::vector<std::string> g_raceNoteLines;
// The race card of the file loaded last.
extern gc::RaceCardView g_loadedRaceCard;
extern bool g_raceKitBrowsing;

std::string leagueRacesFolder();
std::string gameRacesFolder();
// The files of the current folder (league or game), in name order.
std::vector<std::string> listRaceFiles();
std::int32_t countLeagueRaceFiles();
// The audio file beside a race file: its last three characters become "wav".
std::string raceAudioPath(const std::string& racePath);
// The notes file of a league race: ".rac" becomes ".notes"; empty when the name has no such end.
std::string raceNotesPath(const std::string& racePath);
// Loads the named file of the current folder into the race card; false for an empty or unsafe
// name and for a file the import refuses.
bool loadRaceFile(const std::string& name);
void readRaceNotes(const std::string& name);
void freeRaceNotes();
// Removes the race file and its audio file; false only for an empty or unsafe name.
bool deleteRaceFile(const std::string& name);
void resetRaceFileSelection();

void raceFilesScreenSetup();
ScreenId raceFilesScreenHandle();
