// Makes an owner of a horse in the player's yard a player owner, giving the first flat horse the
// region's first owner when it has none; answers the owner (nullptr when the yard has no such horse).
#pragma once

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

inline gc::owner* markPlayerOwnerInYard() {
    gc::trainer* me = GameFacade::playerTrainer(1);
    if (me == nullptr) return nullptr;
    for (int k = 1; k <= me->yardSize(); ++k) {
        gc::horse* h = me->yardHorse(k);
        if (h == nullptr || !h->isFlatCareer()) continue;
        if (h->owner() == nullptr) {
            gc::owner* o = gWorld.regionOwner(gGame.homeRegion, 1);
            if (o == nullptr || !o->addHorse(*gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)], 0)) return nullptr;
        }
        if (h->owner() == nullptr) return nullptr;
        h->owner()->isPlayerOwner = 1;
        return h->owner();
    }
    return nullptr;
}
