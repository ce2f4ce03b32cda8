// A small seeded world for the trainer tests: two regions with home region 1, a day and a year,
// and the horse slots, trainers, stables and studs the fixture owns and frees when a test ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace trainertest {

// Every valuation of these tests starts from the horse's rating on the flat times 1000.
inline int32_t ratingPrice(const gc::horse& h) { return h.career.rating[0] * 1000; }

class TrainerWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addRegions(2);
        startFlatSeason(3);
        gGame.playerCount = 0;
        gGame.colourCount = 20;
        gc::trainer::clearOfferCache();
        gc::trainer::setSaleValueSource(&ratingPrice);
        seedRandom(20260101u);
    }

    void TearDown() override {
        gc::trainer::setSaleValueSource(nullptr);
        gc::trainer::clearOfferCache();
        TestWorld::TearDown();
    }

    // A fresh horse in a new world slot of that state; its id is the slot's id.
    gc::horse* addHorse(int state = gc::kSlotRacing, int age = 4, int rating = 80, const char* name = nullptr) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(7, 0, 1, 0), state);
        h->setAge(age);
        h->career.rating[0] = rating;
        if (name != nullptr) h->setName(name, false);
        return h;
    }

    // A jockey of region 1 whose id is its list position.
    gc::jockey* addJockey(bool jumps = false) {
        gc::jockey* j = own(std::make_unique<gc::jockey>());
        j->isJumpsJockey = jumps ? 1 : 0;
        j->id = static_cast<int>(gWorld.regionTables(1)->jockeys.size()) + 1;
        gWorld.regionTables(1)->jockeys.push_back(j);
        return j;
    }

    // An AI trainer of number n, listed in region 1.
    gc::trainer* addAiTrainer(int n = 10) {
        return listTrainer(own(std::make_unique<gc::trainer>(n)));
    }

    // A player trainer with its starting cash, listed in region 1.
    gc::trainer* addPlayerTrainer(int32_t cash, uint8_t slot = 1) {
        return listTrainer(own(gc::trainer::trainerForPlayer(slot, cash)));
    }

    // A stable of region 1 whose id is its list position; capacity as given.
    gc::stable* addStable(int capacity = 512) {
        const int id = static_cast<int>(gWorld.regionTables(1)->stables.size()) + 1;
        gc::stable* s = own(std::make_unique<gc::stable>("Test Yard", "Place", id));
        s->capacity = capacity;
        gWorld.regionTables(1)->stables.push_back(s);
        return s;
    }

    // A stud farm of region 1 whose id is its list position.
    gc::studFarm* addStud() {
        gc::studFarm* s = own(std::make_unique<gc::studFarm>());
        s->id = static_cast<int>(gWorld.regionTables(1)->studs.size()) + 1;
        gWorld.regionTables(1)->studs.push_back(s);
        return s;
    }

    // Links trainer and stable directly, without the stable's own set-up steps.
    static void giveStable(gc::trainer& t, gc::stable& s) {
        ASSERT_TRUE(gc::trainer::attachStable(&s, &t));
    }

    static std::string bytesOf(const gc::trainer& t, bool omitPlayerLists = false) {
        gc::binaryWriter w;
        t.write(w, omitPlayerLists);
        return w.buffer();
    }

    // The cash a player's ledger accounts for: the sum of its entries in internal units.
    static int64_t ledgerSum(const gc::trainer& t) {
        int64_t hundredths = 0;
        for (const gc::LedgerEntry& e : t.ledger) hundredths += e.hundredths;
        return hundredths / 100;
    }

private:
    // Lists the trainer in region 1 under its position, the id its references are saved by.
    static gc::trainer* listTrainer(gc::trainer* t) {
        gWorld.regionTables(1)->trainers.push_back(t);
        t->id = static_cast<int>(gWorld.regionTables(1)->trainers.size());
        return t;
    }
};

}  // namespace trainertest
