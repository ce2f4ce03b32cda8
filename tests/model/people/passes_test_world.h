// A small world for the tests of the trainers' decisions and passes, the rules' lookups and the
// season leaders: regions, courses, trainers with stables, owners, jockeys and listed horses,
// all owned by the fixture and freed when a test ends, with the game's settings put back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace passestest {

class PassesWorld : public testsupport::TestWorld {
protected:
    static constexpr int kRegions = 3;

    void SetUp() override {
        TestWorld::SetUp();
        addRegions(kRegions);
        startFlatSeason(3);
        gGame.seasonCount = 3;
        gGame.playerCount = 0;
        gGame.colourCount = 20;
        for (int r = 1; r <= kRegions; ++r) {
            gWorld.setSeason(r, gc::kFlatOnly, 60, 300);
            gWorld.setSeason(r, gc::kJumpsOnly, 280, 120);
            gWorld.setSeason(r, gc::kFlatAndJumps, 1, 365);
        }
        gWorld.setWeightDefaults();
        gc::trainer::clearOfferCache();
        seedRandom(20261227u);
    }

    void TearDown() override {
        gc::trainer::setEntryWindow(nullptr);
        gc::trainer::setEntryEligibility(nullptr);
        gc::trainer::setCustomRaceMode(false);
        gc::trainer::clearOfferCache();
        TestWorld::TearDown();
    }

    // A horse of that region and age in a new slot, filed in the region's racing list; its id is
    // the slot's id. It starts healthy and fresh, unraced and unrated.
    gc::horse* addHorse(int region = 1, int age = 4, int state = gc::kSlotRacing) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(7, 0, region, 0), state);
        h->region = static_cast<uint8_t>(region);
        h->setAge(age);
        h->attributes.ailment = 0;
        h->attributes.ailmentDays = 0;
        h->attributes.freshness = 5000;
        gWorld.regionTables(region)->horseLists[gc::kRacingHorseList].push_back(h->id);
        return h;
    }

    // An AI trainer listed in the region; its id is its list position.
    gc::trainer* addTrainer(int region = 1, bool flat = true) {
        gc::trainer* t = own(std::make_unique<gc::trainer>(++trainerCount_));
        t->setFlatTrainer(flat);
        t->region = static_cast<uint8_t>(region);
        return list(t, region);
    }

    // A player trainer at the end of the home region's list; the world learns where the players
    // start the first time.
    gc::trainer* addPlayerTrainer(int32_t cash) {
        ++trainerCount_;
        gc::trainer* t = own(gc::trainer::trainerForPlayer(static_cast<uint8_t>(gGame.playerCount + 1), cash));
        list(t, gGame.homeRegion);
        if (gGame.playerCount == 0) gWorld.firstPlayerTrainer = t->id;
        ++gGame.playerCount;
        return t;
    }

    // A stable of the region (capacity 512) joined to the trainer.
    gc::stable* giveStable(gc::trainer& t, int capacity = 512) {
        gc::regionRecord* r = gWorld.regionTables(t.region);
        gc::stable* s = own(std::make_unique<gc::stable>("Yard", "Place", static_cast<int>(r->stables.size()) + 1));
        r->stables.push_back(s);
        EXPECT_TRUE(gc::trainer::attachStable(s, &t));
        s->capacity = capacity;
        return s;
    }

    gc::owner* addOwner(int region = 1, bool flat = true) {
        gc::owner* o = own(std::make_unique<gc::owner>(++ownerCount_));
        o->region = static_cast<uint8_t>(region);
        o->racesFlat = flat ? 1 : 0;
        o->racesJumps = flat ? 0 : 1;
        gc::regionRecord* r = gWorld.regionTables(region);
        r->owners.push_back(o);
        o->id = static_cast<int>(r->owners.size());
        return o;
    }

    gc::jockey* addJockey(int region = 1, bool jumps = false) {
        gc::jockey* j = own(std::make_unique<gc::jockey>());
        j->isJumpsJockey = jumps ? 1 : 0;
        j->region = static_cast<uint8_t>(region);
        gc::regionRecord* r = gWorld.regionTables(region);
        r->jockeys.push_back(j);
        j->id = static_cast<int>(r->jockeys.size());
        return j;
    }

    // A turf course of the region, left-handed; its id is its list position.
    gc::racecourse* addCourse(int region = 1, int layoutType = 1) {
        gc::racecourse* c = own(std::make_unique<gc::racecourse>());
        c->applyLayoutType(layoutType);
        c->location->region = region;
        gc::regionRecord* r = gWorld.regionTables(region);
        r->courses.push_back(c);
        c->worldId = region * 100000 + static_cast<int>(r->courses.size());
        return c;
    }

    // Puts the horse into the trainer's yard (the stable's room permitting).
    void stableHorse(gc::trainer& t, gc::horse* h) { ASSERT_TRUE(t.addHorse(slotOf(h), 0, false, nullptr)); }

private:
    gc::trainer* list(gc::trainer* t, int region) {
        gc::regionRecord* r = gWorld.regionTables(region);
        r->trainers.push_back(t);
        t->id = static_cast<int>(r->trainers.size());
        return t;
    }

    int trainerCount_ = 0;   // every trainer made, players too: the next AI trainer's number
    int ownerCount_ = 0;
};

// Counts of draws that fall on each of n candidates must each lie within a tolerance of the
// even share: a crude but sufficient uniformity check for a few thousand draws.
inline void expectEvenShares(const std::vector<int>& counts, int draws, double tolerance = 0.15) {
    const double even = static_cast<double>(draws) / static_cast<double>(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i], even, even * tolerance) << "candidate " << i;
}

}  // namespace passestest
