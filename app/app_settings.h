// AppSettings: the display and options settings kept in saves/bd.i, and the per-user data folder.
#pragma once

#include <array>
#include <cstdint>
#include <string>

constexpr std::size_t kSettingsFileSize = 130;
constexpr int kSlotDayCount = 16;
constexpr int kHighScoreModes = 5;
constexpr std::uint32_t kRunCounterMax = 1500;
constexpr std::uint32_t kColourDepth = 32;

struct AppSettings {
    std::uint32_t displayMode = 0;       // 1-based mode of the display-mode list; 0 lets the GUI choose
    std::uint8_t fullScreen = 0;
    std::uint32_t colourDepth = 0;
    std::uint8_t jockeyShoutouts = 0;
    std::uint8_t tutorialTips = 0;
    std::uint8_t antiAliasing = 0;       // 1..4: sample counts 0, 2, 4, 8
    std::uint8_t drawDistance = 0;       // 1..3
    std::uint8_t graphicsOption = 0;
    std::uint8_t depthOfField = 0;
    std::uint8_t realisticShadows = 0;
    std::uint8_t bigScreen = 0;
    std::uint8_t crowds = 0;             // 0 none, 1 normal, 2 animated
    std::uint8_t reserved18 = 0;         // kept as read
    std::uint32_t raceViewValue = 0;
    std::uint8_t highTextureDetail = 0;
    std::uint8_t raceViewFlag = 0;       // forced to 0 after every read
    std::uint8_t allTrees3d = 0;
    std::uint8_t raceViewGraphicsOption = 0;
    std::uint8_t raceViewOption28 = 0;
    std::uint8_t realisticWeather = 0;
    std::uint8_t viewpoint = 0;          // 8 first person, 11 low, 12 high
    std::array<std::int32_t, kHighScoreModes> highScoreSeasons{};
    std::uint8_t shadowDetail = 0;       // 1..3
    std::uint8_t noDirect3D11 = 0;
    std::uint32_t runCounter = 0;
    std::uint8_t mainMenuCounter = 0;    // forced to 0 after every read
    std::uint8_t realisticJockeyMode = 0;
    std::uint8_t titleOption = 0;
    std::uint8_t raceViewOption60 = 0;
    std::uint8_t pictureBackgrounds = 0;
    std::uint8_t spokenMessages = 0;
    std::uint8_t formBookSize = 0;       // 1..3
    std::uint8_t raceGraphicsSwitch = 0;
    std::uint8_t flatulenceOff = 0;      // the main menu's joke sounds are off
    std::array<std::int32_t, kSlotDayCount> slotDays{};
};

extern AppSettings g_appSettings;
// Set when start-up found no bd.i: the GUI then probes the video adapter.
extern bool g_settingsFirstRun;
// The shadow quality as the race view's course loader reads it.
extern const std::uint8_t* g_shadowDetailSetting;

// The per-user data folder ("<documents>/corvanel/"), empty until makeDataFolders ran.
const std::string& dataFolder();
// Builds the data folder path under the documents folder and makes it with saves/ and c/.
void makeDataFolders();
// For tests and tools: the data folder that the settings files live under.
void setDataFolder(const std::string& folder);

// The 130 bytes of bd.i in field order, and back (a short buffer leaves the later fields as they are).
std::array<std::uint8_t, kSettingsFileSize> encodeSettings(const AppSettings& settings);
// Reads fields from the bytes; answers how many bytes the fields took (at most size).
std::size_t decodeSettings(const std::uint8_t* bytes, std::size_t size, AppSettings& settings);

// Reads saves/bd.i of the data folder into g_appSettings (defaults, validation, one retry).
void readSettings();
// Writes g_appSettings to saves/bd.i; silently skipped when the file cannot be made.
void writeSettings();

// The save-slot code's accessors of slotDays (the setter writes the whole file).
void clearSlotDay(int slot);
std::int32_t slotDay(int slot);
void setSlotDay(int slot, std::int32_t day);
