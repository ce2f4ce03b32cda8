// A player yard grown to a given size for the stable screens' tests and benchmarks: horses in
// training are moved in from the other home-region yards, the stable's boxes raised to hold them.
#pragma once

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

// The yard's size afterwards (less than asked when the region runs out of horses).
inline int growPlayerYard(int player, int count) {
    gc::trainer* me = gWorld.trainer(GameFacade::playerTrainerId(player));
    if (me == nullptr) return 0;
    if (me->stable() != nullptr) me->stable()->capacity = count + 64;
    for (gc::trainer* t : gWorld.regionTables(gGame.homeRegion)->trainers) {
        if (t == nullptr || t == me || t->isPlayer()) continue;
        while (me->yardSize() < count && t->yardSize() > 0) {
            gc::horse* h = t->takeYardHorse(1);
            if (h == nullptr || h->id < 1 || h->id > static_cast<int>(gWorld.horseSlots.size())) break;
            if (!me->addHorse(gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)], 0, false, nullptr)) return me->yardSize();
        }
        if (me->yardSize() >= count) break;
    }
    return me->yardSize();
}
