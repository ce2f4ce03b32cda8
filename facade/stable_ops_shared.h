// Small helpers shared by the player's stable operations and the legend operations of the facade.
#pragma once

#include <cstdint>

#include "facade/game_facade.h"
#include "model/core/command_texts.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace stableops {

// The facade's own refusal texts.
using gc::kParamError;
inline constexpr const char* kPlayerRefError = "#playerRef param out of range";
inline constexpr const char* kNotPlayersHorse = "#ERROR - Not players horse!";

// Facility bytes of a stable: the breeding barn, and the schooling ground that jumps schooling
// (special regime 3) needs.
constexpr int kSchoolingFacility = 3;
constexpr int kBreedingFacility = 5;
// The player slots the facade keeps flags for.
constexpr int kMaxPlayerSlot = 6;

// The world's trainer of an id; none for 0 or an id that names no trainer.
inline gc::trainer* trainerRef(int id) { return id != 0 && gWorld.isTrainerRef(id) ? gWorld.trainer(id) : nullptr; }
// The world's jockey of an id; none (never the null jockey) for 0 or an id that names none.
inline gc::jockey* jockeyRef(int id) { return id != 0 && gWorld.isJockeyRef(id) ? gWorld.jockey(id) : nullptr; }
inline bool isPlayerSlot(int player) { return GameFacade::isPlayerRef(player) && player <= kMaxPlayerSlot; }

// The trainer's retry-unsuccessful-pairings flag lives in the record's spare word, which is
// saved with the trainer and read by nothing else.
inline int retryPairingsFlag(const gc::trainer& t) { return t.spareC; }
inline void setRetryPairingsFlag(gc::trainer& t, int value) { t.spareC = static_cast<std::uint8_t>(value); }

// Colour A of a silks slot (0 or 1), colour B through the out value; 0 for no trainer or slot.
inline std::int16_t colours(const gc::trainer* t, int slot, std::int16_t* colourB) {
    if (colourB != nullptr) *colourB = 0;
    if (t == nullptr || slot < 0 || slot > 1) return 0;
    const auto s = static_cast<std::size_t>(slot);
    if (colourB != nullptr) *colourB = t->silks[1][s];
    return t->silks[0][s];
}

}  // namespace stableops
