// Reading, checking and writing the general settings block genset.idx.
#include "app/general_settings.h"

#include <cstdio>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "facade/door/world.h"
#include "platform/win32/files.h"

// Holds the one settings block that the accessors read, and moves it as raw bytes between memory
// and disk. Defaults go in first and the file is laid over them, so the part a short file does not
// reach keeps its earlier value. A read then forces the mode and silks count, repairs the menu
// option and range-checks the result; a refused file is deleted and the defaults are written
// again.
GeneralSettings g_generalSettings;

std::int32_t gameMode() { return g_generalSettings.gameMode(); }

bool punterMode() { return g_generalSettings.getByte(GeneralSettings::kPunterMode) != 0; }

std::int32_t playerCount() {
    const std::int32_t count = g_generalSettings.getInt(GeneralSettings::kPlayerCount);
    return count < 1 ? 1 : count;
}

// A current player past the game's players (a block left from a larger game) is the first player,
// as the screens have always shown it.
std::int32_t currentPlayer() {
    const std::int32_t p = g_generalSettings.getInt(flowsettings::kCurrentPlayer);
    return p >= 1 && p <= playerCount() ? p : 1;
}

namespace {

constexpr std::size_t kMaxSilksDesigns = 9999;
constexpr int kPlayerNameText = 252;
constexpr int kPlayers = 6;

// The title screen's defaults of fields that are plain numbers: offset, width in bytes, value.
struct DefaultField {
    std::size_t offset;
    int width;
    std::int32_t value;
};
// One row can cover several byte fields: offset 396 with width 4 clears 396 to 399, and offset 70
// with width 2 also clears the punter flag at 71. Fields without a row keep what the block already
// holds.
constexpr DefaultField kDefaults[] = {
    {7088, 1, 1}, {68, 1, 0},  {7097, 2, 0}, {7104, 1, 1},  {7108, 4, 1}, {GeneralSettings::kHomeRegion, 4, 1},
    {12, 1, 0},   {13, 1, 1},  {7084, 4, 0}, {GeneralSettings::kPlayerCount, 4, 1}, {64, 4, 1},
    {404, 1, 2},  {405, 1, 0}, {406, 1, 1},  {407, 1, 1},   {70, 2, 0},   {72, 4, 0},  {7156, 1, 0},
    {GeneralSettings::kWarmUpDays, 4, 0}, {396, 4, 0}, {401, 1, 0}, {395, 1, 0}, {409, 2, 0}, {408, 1, 0},
    {411, 1, 0},
};
// The name table ends where the silks begin: 76 + 6 * 21 = 202, so a longer name field would run
// into the silks.
constexpr std::size_t kPlayerNames = 76, kPlayerNameBytes = 21, kPlayerSilks = 202, kSilksRowBytes = 8,
                      kPlayerBytes = 7114;

void setInt16(GeneralSettings& s, std::size_t offset, std::int16_t value) {
    s.setByte(offset, static_cast<std::uint8_t>(value & 0xFF));
    s.setByte(offset + 1, static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF));
}

std::string gensetPath() { return dataFolder() + "saves/genset.idx"; }

// Reads the file over the block; a short file leaves the rest as it was. False when it is missing.
bool readInto(GeneralSettings& block) {
    std::FILE* file = platform::openRegularFile(gensetPath().c_str());
    if (!file) return false;
    std::fread(block.data(), 1, kGeneralSettingsSize, file);
    std::fclose(file);
    // A count stored in the file is dropped, so every successful read ends with no warm-up days.
    block.setInt(GeneralSettings::kWarmUpDays, 0);
    return true;
}

}  // namespace

// readGeneralSettings overwrites the mode and silks count before this test, so there only a region
// outside 1..4 or a player count below 1 can refuse a file.
bool isGeneralSettingsValid(const GeneralSettings& s) {
    const std::int32_t mode = s.gameMode(), silks = s.getInt(GeneralSettings::kSilksCount);
    const std::int32_t region = s.getInt(GeneralSettings::kHomeRegion), players = s.getInt(GeneralSettings::kPlayerCount);
    return mode >= 1 && mode <= 7 && silks >= 1 && silks <= static_cast<std::int32_t>(kMaxSilksDesigns) && region >= 1 &&
           region <= 4 && players >= 1;
}

bool readGeneralSettings() {
    // The trial read goes into a copy, so a file with region 0 leaves the live block untouched.
    // The copy starts from the live values because a short file may end before the region field.
    GeneralSettings scratch = g_generalSettings;
    const bool opened = readInto(scratch);
    // A block whose region is not set is taken for a file of nothing.
    if (opened && scratch.getInt(GeneralSettings::kHomeRegion) > 0) readInto(g_generalSettings);
    g_generalSettings.setGameMode(kBettingLifeGameMode);
    g_generalSettings.setInt(GeneralSettings::kSilksCount, kSilksDesignCount);
    const std::int32_t option = g_generalSettings.getInt(GeneralSettings::kMenuOption);
    if (option <= 0 || option > 5) g_generalSettings.setInt(GeneralSettings::kMenuOption, 2);
    if (opened && !isGeneralSettingsValid(g_generalSettings)) {
        std::remove(platform::nativePath(gensetPath()).c_str());
        return true;
    }
    return false;
}

void saveGeneralSettings() {
    // Cleared in memory even when the file cannot be opened; the legends value is refreshed only
    // once it is open.
    g_generalSettings.setByte(GeneralSettings::kWriteFlag, 0);
    std::FILE* file = platform::openFile(gensetPath().c_str(), "wb");
    if (!file) return;
    g_generalSettings.setInt(GeneralSettings::kLegendsDatabase, GameFacade::legendsDatabaseValue());
    std::fwrite(g_generalSettings.data(), 1, kGeneralSettingsSize, file);
    std::fclose(file);
}

std::string defaultPlayerName(int player) {
    // The text is data, so it is never used as a format itself.
    std::string name = guiTextOr(kPlayerNameText, "Player %i");
    std::size_t at = name.find("%i");
    if (at == std::string::npos) at = name.find("%d");
    if (at != std::string::npos) name.replace(at, 2, std::to_string(player));
    // At most 20 characters, so the 21-byte field keeps a terminating zero after
    // writeGeneralSettingsDefaults copies the name in.
    if (name.size() >= kPlayerNameBytes) name.resize(kPlayerNameBytes - 1);
    return name;
}

void writeGeneralSettingsDefaults() {
    GeneralSettings& s = g_generalSettings;
    for (const DefaultField& f : kDefaults) {
        if (f.width == 1) s.setByte(f.offset, static_cast<std::uint8_t>(f.value));
        else if (f.width == 2) setInt16(s, f.offset, static_cast<std::int16_t>(f.value));
        else s.setInt(f.offset, f.value);
    }
    for (int n = 1; n <= kPlayers; ++n) {
        const std::size_t row = static_cast<std::size_t>(n - 1);
        char* name = reinterpret_cast<char*>(s.data() + kPlayerNames + row * kPlayerNameBytes);
        std::memset(name, 0, kPlayerNameBytes);
        const std::string text = defaultPlayerName(n);
        std::memcpy(name, text.data(), text.size());
        s.setByte(kPlayerBytes + row, 0);
        for (std::size_t k = 0; k < 4; ++k) setInt16(s, kPlayerSilks + row * kSilksRowBytes + 2 * k, static_cast<std::int16_t>(n));
    }
}

void readGeneralSettingsWithDefaults() {
    // A refused file has already overwritten the block, so the defaults are needed again. With
    // region 9 in the file, the first pass loads 9, deletes the file and gets true; the second
    // restores region 1, finds no file and returns.
    for (int pass = 0; pass < 2; ++pass) {
        writeGeneralSettingsDefaults();
        if (!readGeneralSettings()) return;
    }
}
