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

namespace peopletest {

class PeopleWorld : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = {gGame.gameMode, gGame.homeRegion, gGame.racingCode, gGame.today, gGame.yearNumber,
                  gGame.seasonCount, gGame.playerCount, gGame.colourCount};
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
        gGame.colourCount = 12;
        gWorld.setSeason(1, gc::kFlatOnly, 60, 300);
        gJockeyRuleSettings = {};
        seedRandom(20240607u);
    }

    void TearDown() override {
        for (gc::regionRecord& r : gWorld.regions) {
            r.jockeys.clear();
            r.trainers.clear();
            r.owners.clear();
        }
        owners_.clear();
        jockeys_.clear();
        trainers_.clear();
        for (gc::horseSlot* s : gWorld.horseSlots) delete s;
        gWorld.horseSlots.clear();
        gWorld.clear();
        gJockeyRuleSettings = {};
        gGame.gameMode = saved_.gameMode;
        gGame.homeRegion = saved_.homeRegion;
        gGame.racingCode = saved_.racingCode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.yearNumber;
        gGame.seasonCount = saved_.seasonCount;
        gGame.playerCount = saved_.playerCount;
        gGame.colourCount = saved_.colourCount;
    }

    // A database jockey listed at the end of region 1's jockey list.
    gc::jockey* addJockey(int number, bool isJumps = false) {
        jockeys_.push_back(std::make_unique<gc::jockey>(number, number, isJumps));
        gc::jockey* j = jockeys_.back().get();
        gWorld.regions[0].jockeys.push_back(j);
        j->id = static_cast<int>(gWorld.regions[0].jockeys.size());
        return j;
    }

    // An AI trainer listed in region 1; its id is its list position.
    gc::trainer* addTrainer(int number) {
        trainers_.push_back(std::make_unique<gc::trainer>(number));
        return listTrainer(trainers_.back().get());
    }

    // A player trainer at the end of region 1's trainer list (players come last).
    gc::trainer* addPlayerTrainer(int64_t cash = 100000) {
        trainers_.push_back(gc::trainer::trainerForPlayer(static_cast<uint8_t>(gGame.playerCount + 1),
                                                          static_cast<int32_t>(cash)));
        gc::trainer* t = listTrainer(trainers_.back().get());
        if (gWorld.firstPlayerTrainer == 0) gWorld.firstPlayerTrainer = static_cast<int>(gWorld.regions[0].trainers.size());
        ++gGame.playerCount;
        return t;
    }

    gc::owner* addOwner(int number) {
        owners_.push_back(std::make_unique<gc::owner>(number));
        gc::owner* o = owners_.back().get();
        gWorld.regions[0].owners.push_back(o);
        o->id = 100000 + static_cast<int>(gWorld.regions[0].owners.size());
        return o;
    }

    // A new slot holding a fresh horse of region 1; the horse's id is its slot id.
    gc::horse* addHorse(int seed, int state = gc::kSlotRacing) {
        auto slot = new gc::horseSlot;
        auto h = std::make_unique<gc::horse>(seed, 0, 1, 0);
        gWorld.horseSlots.push_back(slot);
        h->id = static_cast<int>(gWorld.horseSlots.size());
        h->setName(("Horse " + std::to_string(h->id)).c_str(), false);
        gc::horse* raw = h.get();
        slot->setHorse(std::move(h), state);
        return raw;
    }

    gc::horseSlot* slotOf(const gc::horse* h) { return gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1]; }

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

    struct Saved {
        int gameMode, homeRegion, racingCode, today, yearNumber, seasonCount, playerCount, colourCount;
    } saved_{};
    std::vector<std::unique_ptr<gc::jockey>> jockeys_;
    std::vector<std::unique_ptr<gc::trainer>> trainers_;
    std::vector<std::unique_ptr<gc::owner>> owners_;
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
