// A small seeded world for the jockey and owner tests: four regions with the home region 1, a
// year, a day and a flat season, and the jockeys, trainers, owners and horse slots the fixture
// owns, lists in region 1 and frees when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace peopletest {

class PeopleWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        addRegions(4);
        startFlatSeason(1);
        gGame.seasonCount = 1;
        gGame.playerCount = 0;
        gGame.colourCount = 12;
        gJockeyRuleSettings = {};
        seedRandom(20240607u);
    }

    void TearDown() override {
        TestWorld::TearDown();
        gJockeyRuleSettings = {};
    }

    // A database jockey listed at the end of region 1's jockey list.
    gc::jockey* addJockey(int number, bool isJumps = false) {
        gc::jockey* j = own(std::make_unique<gc::jockey>(number, number, isJumps));
        gWorld.regions[0].jockeys.push_back(j);
        j->id = static_cast<int>(gWorld.regions[0].jockeys.size());
        return j;
    }

    // An AI trainer listed in region 1; its id is its list position.
    gc::trainer* addTrainer(int number) {
        return listTrainer(own(std::make_unique<gc::trainer>(number)));
    }

    // A player trainer at the end of region 1's trainer list (players come last).
    gc::trainer* addPlayerTrainer(int64_t cash = 100000) {
        gc::trainer* t = listTrainer(own(gc::trainer::trainerForPlayer(static_cast<uint8_t>(gGame.playerCount + 1),
                                                                       static_cast<int32_t>(cash))));
        if (gWorld.firstPlayerTrainer == 0) gWorld.firstPlayerTrainer = static_cast<int>(gWorld.regions[0].trainers.size());
        ++gGame.playerCount;
        return t;
    }

    gc::owner* addOwner(int number) {
        gc::owner* o = own(std::make_unique<gc::owner>(number));
        gWorld.regions[0].owners.push_back(o);
        o->id = 100000 + static_cast<int>(gWorld.regions[0].owners.size());
        return o;
    }

    // A new slot holding a fresh horse of region 1; the horse's id is its slot id.
    gc::horse* addHorse(int seed, int state = gc::kSlotRacing) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(seed, 0, 1, 0), state);
        h->setName(("Horse " + std::to_string(h->id)).c_str(), false);
        return h;
    }

    static std::string bytesOf(const gc::jockey& j) {
        gc::binaryWriter out;
        j.write(out);
        return out.buffer();
    }
    static std::string bytesOf(const gc::owner& o, bool anonymous = false) {
        gc::binaryWriter out;
        o.write(out, anonymous);
        return out.buffer();
    }

private:
    gc::trainer* listTrainer(gc::trainer* t) {
        gWorld.regions[0].trainers.push_back(t);
        t->id = 100000 + static_cast<int>(gWorld.regions[0].trainers.size());
        return t;
    }
};

// The entries window's racing days as the booking rules see them, set up by each test.
class FakeDays : public gc::bookingDays {
public:
    bool isSharedBandDay(int day) const override { return sharedDays.count(day) != 0; }
    int minutesToOtherMeeting(int, int, int) const override { return minutes; }
    bool freeFirstJockey(int day, int meeting, int race, gc::jockey& j) override {
        ++freeCalls;
        if (!freeAllowed) return false;
        j.cancelBooking(day, meeting, race);
        if (isSharedBandDay(day))
            for (int m = 1; m <= gc::kLastBookingMeeting; ++m)
                if (m != meeting)
                    for (int r = 1; r <= gc::kLastBookingRace; ++r) j.cancelBooking(day, m, r);
        return true;
    }
    int obstacleKindOf(int, int, int) const override { return obstacleKind; }

    std::set<int> sharedDays;
    int minutes = 9999;
    int obstacleKind = 0;
    bool freeAllowed = true;
    int freeCalls = 0;
};

}  // namespace peopletest
