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

namespace caretest {

class CareWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today,
                  gGame.yearNumber, gGame.seasonCount, gGame.playerCount, gGame.colourCount};
        savedSettings_ = gHorseRuleSettings;
        gHorseRuleSettings = gc::horseRuleSettings{};
        gWorld.clear();
        for (const char* n : {"One", "Two"}) gWorld.addRegion(n, n, n);
        gWorld.sizeRegionTables(2);
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = 5;
        gGame.seasonCount = 5;
        gGame.today = 100;
        gGame.colourCount = 20;
        gWorld.setSeason(1, gc::kFlatOnly, 60, 300);
        gWorld.setSeason(2, gc::kFlatOnly, 60, 300);
        seedRandom(20250301u);

        // Trainer 1 is an AI trainer, trainer 2 the one player; each has a stable.
        trainers_.push_back(std::make_unique<gc::trainer>(10));
        ai = listTrainer(trainers_.back().get());
        trainers_.push_back(gc::trainer::trainerForPlayer(1, 0));
        player = listTrainer(trainers_.back().get());
        gWorld.firstPlayerTrainer = 2;
        gGame.playerCount = 1;
        aiStable = addStable();
        playerStable = addStable();
        gc::trainer::attachStable(aiStable, ai);
        gc::trainer::attachStable(playerStable, player);
    }

    void TearDown() override {
        for (gc::regionRecord& r : gWorld.regions) {
            r.trainers.clear();
            r.stables.clear();
            r.owners.clear();
        }
        trainers_.clear();
        stables_.clear();
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
        gWorld.clear();
        gHorseRuleSettings = savedSettings_;
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.seasonCount = saved_.seasonCount;
        gGame.playerCount = saved_.playerCount;
        gGame.colourCount = saved_.colourCount;
    }

    // A horse with every field at a plain start value: a four-year-old colt of tier 2 in the
    // home region, a 10-furlong flat trip, fit and fresh, healthy, without trainer.
    static gc::horse blank(int age = 4) {
        gc::horse h{gc::horse::blankTag{}};
        h.region = static_cast<uint8_t>(gGame.homeRegion);
        h.setAge(age);
        h.tail.sex = gc::kSexColt;
        gc::horseAttributes& a = h.attributes;
        a.tier = 2;
        a.abilityFloor = 40;
        a.abilityCeiling = 90;
        a.ability = 60;
        a.constitution = 5;
        a.fencePeakAge = 8;
        a.improvementMature = 400;
        a.growthDays = 400;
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
        auto slot = new gc::horseSlot;
        auto h = std::make_unique<gc::horse>(seed, 0, 1, 0);
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), state);
        return raw;
    }

    gc::stable* addStable() {
        const int id = static_cast<int>(gWorld.regionTables(1)->stables.size()) + 1;
        stables_.push_back(std::make_unique<gc::stable>("Care Yard", "Place", id));
        gc::stable* s = stables_.back().get();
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

    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber, seasonCount, playerCount, colourCount;
    } saved_{};
    gc::horseRuleSettings savedSettings_{};
    std::vector<std::unique_ptr<gc::trainer>> trainers_;
    std::vector<std::unique_ptr<gc::stable>> stables_;
};

}  // namespace caretest
