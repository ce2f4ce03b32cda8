// GeneralSettings: the screen layer's 7160-byte block of settings and state, kept raw in
// saves/genset.idx, with the fields the shell reads by their offsets.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

constexpr std::size_t kGeneralSettingsSize = 7160;
constexpr std::int32_t kBettingLifeGameMode = 7;
constexpr std::int32_t kSilksDesignCount = 82;

class GeneralSettings {
public:
    // Offsets of the fields in the block.
    static constexpr std::size_t kGameMode = 0;
    static constexpr std::size_t kSilksCount = 4;
    static constexpr std::size_t kHomeRegion = 8;
    static constexpr std::size_t kWarmUpDays = 44;
    static constexpr std::size_t kPlayerCount = 48;
    static constexpr std::size_t kPunterMode = 71;
    // The save-slot screen's choices (the racing-code flags and option bytes are the game
    // flow's, app/game_flow.h).
    static constexpr std::size_t kCurrentSlot = 7000;    // int32, 1..15
    static constexpr std::size_t kDifficulty = 7006;     // 1 easier, 2 normal, 3 harder
    static constexpr std::size_t kFourPlacesForm = 7008;
    static constexpr std::size_t kLastWidget = 7012;     // int32
    static constexpr std::size_t kLastKey = 7016;        // int32
    static constexpr std::size_t kDateText = 7020;       // 64 bytes, zero-terminated
    static constexpr std::size_t kDateTextSize = 64;
    static constexpr std::size_t kNewsTickerAllowed = 403;
    static constexpr std::size_t kSoundOff = 400;       // every sound volume is 0 while set
    // The race crowd's own cues; the commentators then speak only in the feature race.
    static constexpr std::size_t kCrowdSoundOption = 412;
    static constexpr std::size_t kWriteFlag = 7088;     // cleared before every write
    static constexpr std::size_t kMenuOption = 7100;    // kept in 1..5
    static constexpr std::size_t kMainMenuValue = 7124; // kept in 1..5 by the main menu
    static constexpr std::size_t kLegendsDatabase = 7092; // int32, stored with every write

    std::int32_t getInt(std::size_t offset) const {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[offset + i]) << (8 * i);
        return static_cast<std::int32_t>(v);
    }
    void setInt(std::size_t offset, std::int32_t value) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes_[offset + i] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    std::uint8_t getByte(std::size_t offset) const { return bytes_[offset]; }
    void setByte(std::size_t offset, std::uint8_t value) { bytes_[offset] = value; }

    std::int32_t gameMode() const { return getInt(kGameMode); }
    void setGameMode(std::int32_t mode) { setInt(kGameMode, mode); }
    bool soundOff() const { return getByte(kSoundOff) != 0; }

    std::uint8_t* data() { return bytes_.data(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    void clear() { bytes_.fill(0); }

private:
    std::array<std::uint8_t, kGeneralSettingsSize> bytes_{};
};

extern GeneralSettings g_generalSettings;

// What the shell and the screens ask of the running game's block: its mode, the punter flag, the
// number of players (at least 1) and the current player (1-based; 1 when the block names no
// player of this game).
std::int32_t gameMode();
bool punterMode();
std::int32_t playerCount();
std::int32_t currentPlayer();

// Reads saves/genset.idx of the data folder; forces game mode 7 and the silks count whether or
// not a file was read. True when the file failed its range check and was deleted.
bool readGeneralSettings();
// The range check of a block read from the file.
bool isGeneralSettingsValid(const GeneralSettings& settings);
// Writes the block whole to saves/genset.idx with the legends database value at +7092; nothing
// when the file cannot be made.
void saveGeneralSettings();
// The defaults the title screen writes before it reads the file: region 1, flat racing only, one
// player, the race options 2, 0, 1, 1, players named from GUI text 252 with silks of their number.
void writeGeneralSettingsDefaults();
// Defaults, then the file; a file refused by the range check is gone after the first read, so
// the second pass keeps the defaults.
void readGeneralSettingsWithDefaults();
// GUI text 252 ("Player %i") made into the name of player n; only the first %i or %d is filled.
std::string defaultPlayerName(int player);
