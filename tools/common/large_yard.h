// A player's yard filled up to a number of horses in training with horses taken from the other
// trainers' yards, for the tests and benchmarks of the stable screens on a full yard.
#pragma once

#include "facade/game_facade.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

// Answers the horses in the player's yard afterwards.
inline int fillPlayerYard(int player, int horses) {
    gc::trainer* own = GameFacade::playerTrainer(player);
    if (own == nullptr || own->stable() == nullptr) return 0;
    own->stable()->capacity = std::max<int32_t>(own->stable()->capacity, horses);
    for (gc::horseSlot* s : gWorld.horseSlots) {
        if (static_cast<int>(own->yard.size()) >= horses) break;
        gc::trainer* other = s != nullptr ? s->trainer() : nullptr;
        gc::horse* h = s != nullptr ? s->horse() : nullptr;
        if (other == nullptr || other == own || h == nullptr || !other->removeHorse(h, 0, true)) continue;
        if (!own->addHorse(s, 0, false, nullptr)) other->addHorse(s, 0, false, nullptr);
    }
    return static_cast<int>(own->yard.size());
}
