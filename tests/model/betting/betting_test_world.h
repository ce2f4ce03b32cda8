// A small seeded world for the bookmaker and tipster tests: four regions with home region 1 in
// the life mode (pence), a flat season of days 60..300, today day 100, model texts that read
// "[n]", the game's bookmaker, one player trainer, horses in world slots, a flat and a hurdles
// layout, and bookmaker services the test steers. Everything is put back when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/bookmaker_services.h"
#include "model/betting/money_units.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"
#include "tests/support/test_world.h"

namespace bettingtest {

constexpr int kToday = 100;
constexpr int kMeeting = 1;
constexpr int64_t kStartCash = 100000000;   // a million pounds in pence

// Services whose layout and race-run answers the test sets; the rest are the built-in ones.
class TestServices : public gc::bookmakerServices {
public:
    gc::racecourse* raceLayout(const gc::race&, int, int) const override { return layout; }
    bool isRaceRun(int day, int meeting, int raceNumber) const override {
        return runRaces.count({day, meeting, raceNumber}) != 0;
    }
    void marketNews(const gc::race&, int, int, int) const override { ++newsCalls; }

    gc::racecourse* layout = nullptr;
    std::set<std::tuple<int, int, int>> runRaces;
    mutable int newsCalls = 0;
};

using testsupport::Bytes;

class BettingWorld : public testsupport::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        savedBookmaker_ = std::move(gGame.bookmaker);
        addRegions(4);
        gWorld.currentRegion = 1;
        gWorld.setWeightDefaults();
        startFlatSeason(3);
        gGame.gameMode = gc::kBettingLifeMode;
        gGame.today = kToday;
        gGame.currentDay = nullptr;
        useNumberedModelTexts();
        seedRandom(424242u);

        flat_.obstacleKind = gc::racecourse::kNoObstacles;
        hurdles_.obstacleKind = gc::racecourse::kHurdles;
        services_.layout = &flat_;
        gc::setBookmakerServices(&services_);

        gGame.bookmaker = std::make_unique<gc::bookmaker>();
        player_ = gc::trainer::trainerForPlayer(1, 0);
        gWorld.regionTables(1)->trainers.push_back(player_.get());
        player_->id = 1;
        gWorld.firstPlayerTrainer = 1;
        gGame.playerCount = 1;
        player_->setCash(kStartCash);
    }

    void TearDown() override {
        gc::setBookmakerServices(nullptr);
        TestWorld::TearDown();
        gGame.bookmaker = std::move(savedBookmaker_);
    }

    gc::bookmaker& book() { return *gGame.bookmaker; }

    // A random horse of the world (seeded), aged 3..6 unless given; its id is its slot's id.
    gc::horse* addHorse(int age = 0) {
        gc::horse* h = addToNewSlot(std::make_unique<gc::horse>(randInt(30000) + 1, 0, 1, 0));
        h->setName(("Horse " + std::to_string(h->id)).c_str(), false);
        h->setAge(age != 0 ? age : 3 + randInt(4));
        return h;
    }

    // A race of n new horses on the flat layout: draws 1..n, weights, neutral intent.
    std::unique_ptr<gc::race> newRace(int n, int raceType = 24) {
        auto r = std::make_unique<gc::race>(n);
        r->raceType = raceType;
        r->distance = 8.0f;
        r->layoutType = 1;
        r->dayOfYear = kToday;
        for (int i = 1; i <= n; ++i) {
            const auto at = static_cast<std::size_t>(i);
            r->slots[at] = gWorld.horseSlots[static_cast<std::size_t>(addHorse()->id) - 1];
            r->draw[at] = static_cast<uint8_t>(i);
            r->weight[at] = static_cast<uint8_t>(126 - i % 7);
            r->confidence[at] = 5;
        }
        return r;
    }

    // Makes region r the home region; the player's trainer moves to the end of its list, where
    // the world keeps player trainers.
    void setHomeRegion(int region) {
        for (gc::regionRecord& r : gWorld.regions) std::erase(r.trainers, player_.get());
        gWorld.regionTables(region)->trainers.push_back(player_.get());
        gGame.homeRegion = region;
    }

    // The player's cash in pence.
    int64_t cash() const { return player_->cash(); }

    gc::racecourse flat_;
    gc::racecourse hurdles_;
    TestServices services_;
    std::unique_ptr<gc::trainer> player_;

private:
    std::unique_ptr<gc::bookmaker> savedBookmaker_;
};

}  // namespace bettingtest
