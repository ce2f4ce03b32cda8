// A small seeded world for the horse-record tests: four regions with the home region 1, a year
// and a day, and horse slots that the fixture owns and frees when the test ends.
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
#include "model/world/world.h"

namespace horsetest {

class HorseWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today, gGame.yearNumber,
                  gGame.seasonCount, gGame.playerCount};
        gWorld.clear();
        for (const char* n : {"One", "Two", "Three", "Four"}) gWorld.addRegion(n, n, n);
        gWorld.sizeRegionTables(4);
        gGame.gameMode = 0;
        gGame.homeRegion = 1;
        gGame.racingCode = gc::kFlatOnly;
        gGame.yearNumber = 1;
        gGame.seasonCount = 1;
        gGame.today = 100;
        gGame.playerCount = 0;
        gWorld.setSeason(1, gc::kFlatOnly, 60, 300);
        seedRandom(20240601u);
    }

    void TearDown() override {
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
        for (gc::regionRecord& r : gWorld.regions) {
            r.trainers.clear();   // opaque markers, not records the world may free
            r.owners.clear();
        }
        gWorld.clear();
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.seasonCount = saved_.seasonCount;
        gGame.playerCount = saved_.playerCount;
    }

    // A new slot in the world's vector holding a fresh horse; the horse's id is its slot id.
    gc::horse* addHorse(int seed, int state = gc::kSlotRacing, const char* name = nullptr) {
        auto slot = new gc::horseSlot;
        auto h = std::make_unique<gc::horse>(seed, 0, 1, 0);
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        if (name != nullptr) h->setName(name, false);
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), state);
        return raw;
    }

    // Registers opaque trainer and owner records in region r's lists (the tests never look
    // inside them; they only need distinct addresses).
    gc::trainer* addTrainer(int region) {
        auto* t = reinterpret_cast<gc::trainer*>(&markers_[markerCount_++]);
        gWorld.regionTables(region)->trainers.push_back(t);
        return t;
    }
    gc::owner* addOwner(int region) {
        auto* o = reinterpret_cast<gc::owner*>(&markers_[markerCount_++]);
        gWorld.regionTables(region)->owners.push_back(o);
        return o;
    }

    static std::string bytesOf(const gc::horse& h, bool withNameBlock = false) {
        gc::binaryWriter w;
        h.write(w, false, 0, withNameBlock);
        return w.buffer();
    }

private:
    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber, seasonCount, playerCount;
    } saved_{};
    long markers_[16] = {};
    int markerCount_ = 0;
};

}  // namespace horsetest
