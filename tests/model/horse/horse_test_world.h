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
#include "tests/support/test_world.h"

namespace horsetest {

class HorseWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addRegions(4);
        startFlatSeason(1);
        gGame.seasonCount = 1;
        gGame.playerCount = 0;
        seedRandom(20240601u);
    }

    // A new slot in the world's vector holding a fresh horse; the horse's id is its slot id.
    gc::horse* addHorse(int seed, int state = gc::kSlotRacing, const char* name = nullptr) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(seed, 0, 1, 0), state);
        if (name != nullptr) h->setName(name, false);
        return h;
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
    long markers_[16] = {};
    int markerCount_ = 0;
};

}  // namespace horsetest
