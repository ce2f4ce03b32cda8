// The shell's side of a game's life: creating the game, the catch-up days before it starts and to
// today's date, the day skips, playing out the rest of a day, the screen after a day, saving the
// running game into its slot and closing it.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_flow.h"

#include "facade/new_game.h"

class KWindow;

struct RaceDayData;
struct SaveSlotLabel;

constexpr std::int32_t kCatchUpOneSeason = 9999;   // a catch-up target of one season length
constexpr std::int32_t kDaySkipNone = 0;
constexpr std::int32_t kDaySkipToRaceDay = 1;      // to the player's next race day
constexpr std::int32_t kDaySkipCounted = 10;       // a counted number of days
constexpr std::int32_t kNoNextRaceDay = 999;
constexpr std::int64_t kStartingCash = 6500;
constexpr std::int64_t kRealCalendarCash = 100000;
constexpr float kCountedSkipPercentPerDay = 2.857143f;

// Offsets of the general settings that game creation reads.
namespace flowsettings {
constexpr std::size_t kJumpsOn = 12;
constexpr std::size_t kFlatOn = 13;
constexpr std::size_t kCurrentPlayer = 60;
constexpr std::size_t kTrainingOption = 68;
constexpr std::size_t kPlayerNames = 76;          // six names of 21 bytes
constexpr std::size_t kPlayerNameBytes = 21;
constexpr std::size_t kPlayerSilks = 202;         // six rows of four int16
constexpr std::size_t kDecimalOddsByte = 398;
constexpr std::size_t kMetresByte = 399;
constexpr std::size_t kWeightUnitByte = 401;
constexpr std::size_t kGameOptionCheck15 = 406;
constexpr std::size_t kDayByDayMode = 7112;
constexpr std::size_t kSmallFields = 7156;
constexpr std::size_t kLegendsValue = 7092;       // int32 stored with every write of the block
}  // namespace flowsettings

// The catch-up in progress (the game options, the main menu and the load-game screen run one day
// of it per frame).
struct CatchUpState {
    std::uint8_t catchingUp = 0;
    std::uint8_t realCalendar = 0;   // the catch-up follows the real calendar
    std::uint8_t justLoaded = 0;     // the loaded day is already begun
    std::int32_t total = 0;
    std::int32_t done = 0;
    std::int64_t cash = 0;           // restored to every player, kept as a signed 32-bit amount
};

// The day skip in progress.
struct DaySkipState {
    std::int32_t kind = kDaySkipNone;
    std::int32_t count = 0;   // days left for a counted skip, days to the next race for kind 1
    std::int32_t done = 0;
    std::uint8_t auctionsOff = 0;
    std::int32_t nextRaceDays = kNoNextRaceDay;   // the length of the next "Skip next"
};

extern CatchUpState g_catchUp;
extern DaySkipState g_daySkip;
extern std::uint8_t g_saveOnQuit;     // set by the life-simulation hub: the game is saved at exit
extern std::uint8_t g_saveOnlyRequest;  // a screen asks the menu bar for a save that keeps the game open
extern std::uint8_t g_gameShown;
// Set when the player chose the new game's slot on the save-slot screen; the main menu's way to
// the game options leaves the slot to the options page.
extern std::uint8_t g_newGameSlotChosen;

// The shell's race-day block, filled by the day steps.
RaceDayData& dayView();
// The GUI text of that number, or the fallback when the table holds none for it.
const char* guiTextOr(int number, const char* fallback);

void createEngine(bool fourTrainers, bool skipPlayers, const char* data, std::int32_t value);
void createToolsGame();
// The tools' world made afresh in a region, without catch-up days: flat racing, jumps when asked,
// six players while it is made and one after, the day begun and the league and its entry queue
// read. createToolsGame first keeps the player's own settings in genset.idx.
void makeToolsWorld(std::int32_t region, bool jumps);
std::int64_t runCatchUpDays();
bool catchUpDay(std::int32_t target, std::int64_t cash);
void startRealCalendarCatchUp();
bool realCalendarCatchUpStep(bool start);
bool realCalendarDateCheck();
// Starts a day skip; the menu bar and the stable screens then run it with skipDays.
void startDaySkip(std::int32_t kind, std::int32_t count);
void skipDays();
void advanceOneDay();
// Runs the rest of today's races without the race view and closes the day; true when the season
// ended instead.
bool playRestOfDay();
void endDayNow(bool auctionsOff);
void afterDayScreen(bool auctionsOff);
// Player n's name from the game options ("Player n" when none was typed).
std::string playerNameSetting(int player);
// The player's life score on the leaderboard, under the player's name as the game knows it.
void uploadLifeScore(int score);
// Saves the running game into the current slot; false when the save failed (result unchanged).
bool saveCurrentGame(ScreenId& result, bool quiet, bool fullSave);
// What the player is told when saveCurrentGame failed.
constexpr const char* kSaveFailedText = "The game could not be saved!";
// The same at the program's end, which the failed save has called off.
constexpr const char* kQuitSaveFailedText =
    "The game could not be saved! Close the window again to try once more, or play on.";
constexpr const char* kQuitSaveFailedAgainText =
    "The game could not be saved again! Close the window once more to quit without saving, or play on.";
// One of the texts above with what kept the last save from the disk, when the game knows it.
std::string saveFailedText(const char* text);
// At the program's end, the running game the hub asked to keep is saved. When that save fails
// the window's quit is taken back and the player told: closing again tries once more, and the
// game goes on meanwhile; after a second failure the next close ends the program unsaved. True
// when the program may end.
bool endProgramAfterSave(KWindow* window);
void closeGame();

// The current save slot of the general settings, 1..15.
std::int32_t currentSaveSlot();
// Whether the slot holds a saved game (its save or its label).
bool saveSlotInUse(std::int32_t slot);
// The first slot of the given rows that holds no game; 0 when every one does.
std::int32_t firstFreeSaveSlot(std::int32_t rows);
// How many slot rows the save-slot screen shows in the GUI layout: 8, 10 or 15.
std::int32_t slotRowCount();
// The slot label of the running game, saved on the given real date.
void buildSlotLabel(SaveSlotLabel& out, int dayOfMonth, int month, int year);
// The day skip's progress in percent.
float daySkipPercent();
// Draws the day skip's or catch-up's progress bar when one runs.
void drawDaySkipProgress();
bool daySkipRunning();

// Writes the slot's copy of the general settings, saves/o<slot>.idx; nothing when it cannot.
void writeSlotSettings(int slot);
// The new-day and after-day steps of the setup pass (screens 9, 35 and 54).
void newDaySetup();
void goRacingSetup();
// One catch-up day instead of the handler of screens 3, 5 and 46; sets 9 at the end.
void catchUpStep();
