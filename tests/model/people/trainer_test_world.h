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

namespace trainertest {

// Every valuation of these tests starts from the horse's rating on the flat times 1000.
inline int32_t ratingPrice(const gc::horse& h) { return h.career.rating[0] * 1000; }

class TrainerWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today,
                  gGame.yearNumber, gGame.playerCount, gGame.colourCount};
        gWorld.clear();
        for (const char* n : {"One", "Two"}) gWorld.addRegion(n, n, n);
        gWorld.sizeRegionTables(2);
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = 3;
        gGame.today = 100;
        gGame.playerCount = 0;
        gGame.colourCount = 20;
        gWorld.setSeason(1, gc::kFlatOnly, 60, 300);
        gc::trainer::clearOfferCache();
        gc::trainer::setSaleValueSource(&ratingPrice);
        seedRandom(20260101u);
    }

    void TearDown() override {
        gc::trainer::setSaleValueSource(nullptr);
        gc::trainer::clearOfferCache();
        for (gc::regionRecord& r : gWorld.regions) {
            r.trainers.clear();
            r.stables.clear();
            r.studs.clear();
            r.jockeys.clear();
        }
        trainers_.clear();
        jockeys_.clear();
        stables_.clear();
        studs_.clear();
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
        gWorld.clear();
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.playerCount = saved_.playerCount;
        gGame.colourCount = saved_.colourCount;
    }

    // A fresh horse in a new world slot of that state; its id is the slot's id.
    gc::horse* addHorse(int state = gc::kSlotRacing, int age = 4, int rating = 80, const char* name = nullptr) {
        auto slot = new gc::horseSlot;
        auto h = std::make_unique<gc::horse>(7, 0, 1, 0);
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        h->setAge(age);
        h->career.rating[0] = rating;
        if (name != nullptr) h->setName(name, false);
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), state);
        return raw;
    }

    // A jockey of region 1 whose id is its list position.
    gc::jockey* addJockey(bool jumps = false) {
        jockeys_.push_back(std::make_unique<gc::jockey>());
        gc::jockey* j = jockeys_.back().get();
        j->isJumpsJockey = jumps ? 1 : 0;
        j->id = static_cast<int>(gWorld.regionTables(1)->jockeys.size()) + 1;
        gWorld.regionTables(1)->jockeys.push_back(j);
        return j;
    }

    gc::horseSlot* slotOf(const gc::horse* h) { return gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)]; }

    // An AI trainer of number n, listed in region 1.
    gc::trainer* addAiTrainer(int n = 10) {
        trainers_.push_back(std::make_unique<gc::trainer>(n));
        return listTrainer(trainers_.back().get());
    }

    // A player trainer with its starting cash, listed in region 1.
    gc::trainer* addPlayerTrainer(int32_t cash, uint8_t slot = 1) {
        trainers_.push_back(gc::trainer::trainerForPlayer(slot, cash));
        return listTrainer(trainers_.back().get());
    }

    // A stable of region 1 whose id is its list position; capacity as given.
    gc::stable* addStable(int capacity = 512) {
        const int id = static_cast<int>(gWorld.regionTables(1)->stables.size()) + 1;
        stables_.push_back(std::make_unique<gc::stable>("Test Yard", "Place", id));
        gc::stable* s = stables_.back().get();
        s->capacity = capacity;
        gWorld.regionTables(1)->stables.push_back(s);
        return s;
    }

    // A stud farm of region 1 whose id is its list position.
    gc::studFarm* addStud() {
        studs_.push_back(std::make_unique<gc::studFarm>());
        gc::studFarm* s = studs_.back().get();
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

    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber, playerCount, colourCount;
    } saved_{};
    std::vector<std::unique_ptr<gc::trainer>> trainers_;
    std::vector<std::unique_ptr<gc::stable>> stables_;
    std::vector<std::unique_ptr<gc::studFarm>> studs_;
    std::vector<std::unique_ptr<gc::jockey>> jockeys_;
};

}  // namespace trainertest
