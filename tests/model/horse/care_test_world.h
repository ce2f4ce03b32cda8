// A small seeded world for the horse care, training, breeding, value, tactics and query tests:
// two regions with home region 1 and a flat season, one AI trainer and one player trainer
// (both with a stable), world horse slots, and blank horses whose fields a test sets by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace caretest {

class CareWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        gHorseRuleSettings = gc::horseRuleSettings{};
        addRegions(2);
        startFlatSeason(5);
        gGame.seasonCount = 5;
        gGame.colourCount = 20;
        gWorld.setSeason(2, gc::kFlatOnly, 60, 300);
        seedRandom(20250301u);

        // Trainer 1 is an AI trainer, trainer 2 the one player; each has a stable.
        ai = listTrainer(own(std::make_unique<gc::trainer>(10)));
        player = listTrainer(own(gc::trainer::trainerForPlayer(1, 0)));
        gWorld.firstPlayerTrainer = 2;
        gGame.playerCount = 1;
        aiStable = addStable();
        playerStable = addStable();
        gc::trainer::attachStable(aiStable, ai);
        gc::trainer::attachStable(playerStable, player);
    }

    // A horse with every field at a plain start value: a four-year-old colt of tier 2 in the
    // home region, a 10-furlong flat trip, fit and fresh, healthy, without trainer.
    static gc::horse blank(int age = 4) {
        gc::horse h = blankHorse(age);
        gc::horseAttributes& a = h.attributes;
        a.prefDist[0] = 40;   // 10 furlongs
        a.prefDist[1] = 96;
        a.prefDist[2] = 80;
        a.ageing = 5;
        a.workload = 2;
        a.workDistance = 1;
        a.freshness = 6300;
        a.fitness = 50;
        a.condition = 80;
        a.stateDisposition = 1;
        a.build = 1;
        a.idealWeight = 500;
        a.weight = 500;
        a.topSpeed = 300;
        return h;
    }

    // A fresh newborn in a new world slot; its id is the slot's id.
    gc::horse* addHorse(int seed, int state = gc::kSlotRacing) {
        return addToNewSlot(std::make_unique<gc::horse>(seed, 0, 1, 0), state);
    }

    gc::stable* addStable() {
        const int id = static_cast<int>(gWorld.regionTables(1)->stables.size()) + 1;
        gc::stable* s = own(std::make_unique<gc::stable>("Care Yard", "Place", id));
        s->capacity = 512;
        gWorld.regionTables(1)->stables.push_back(s);
        return s;
    }

    gc::trainer* ai = nullptr;
    gc::trainer* player = nullptr;
    gc::stable* aiStable = nullptr;
    gc::stable* playerStable = nullptr;

private:
    static gc::trainer* listTrainer(gc::trainer* t) {
        gWorld.regionTables(1)->trainers.push_back(t);
        t->id = static_cast<int>(gWorld.regionTables(1)->trainers.size());
        return t;
    }
};

}  // namespace caretest
