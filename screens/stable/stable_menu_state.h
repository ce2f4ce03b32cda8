// The stable menu's and world map's kept choices: the per-player bytes and ints of the general
// settings (code lock, horse filter, folded field table, fixed stable location, owned horses'
// sort key) and the racing code the screens show.
#pragma once

#include <cstddef>
#include <cstdint>

namespace stablesettings {
constexpr std::size_t kSpeechAlertsOn = 6858;      // byte
constexpr std::size_t kRaceCardVisited = 6859;     // byte, set by the race card and the auction
constexpr std::size_t kCodeLocks = 6860;           // byte per player: 0 none, 1 flat, 2 jumps
constexpr std::size_t kFieldHidden = 6868;         // byte per player
constexpr std::size_t kStableLocationSet = 6876;   // byte per player
constexpr std::size_t kHorseFilters = 6884;        // int per player (+ 4 x player)
constexpr std::size_t kOwnedSortKeys = 6912;       // int per player (+ 4 x player)
}  // namespace stablesettings

// Horse filter items of the stable menu's list box.
constexpr std::int32_t kFilterAll = 1, kFilterRecentFlat = 2, kFilterRecentJumps = 3;

// The current player's kept values.
std::uint8_t codeLock();
void setCodeLock(std::uint8_t lock);
std::int32_t horseFilter();
void setHorseFilter(std::int32_t filter);
bool fieldHidden();
void setFieldHidden(bool hidden);
bool stableLocationSet();
void setStableLocationSet(bool set);
std::int32_t ownedSortKey();
void setOwnedSortKey(std::int32_t key);

// The racing code the screens show (0 flat, 1 jumps): the code toggle, kept in the settings too.
std::int32_t viewCode();
void setViewCode(std::int32_t code);
// Both racing codes are played in this game.
bool bothCodes();
bool stablePunterMode();
