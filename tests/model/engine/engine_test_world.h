// The shipped world for the race engine tests, loaded once per test program, and fields of its
// horses, jockeys and trainers built by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "model/core/random.h"
#include "model/core/user_folder.h"
#include "model/engine/race_engine.h"
#include "model/engine/race_field.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace enginetest {

namespace fs = std::filesystem;

class EngineWorld : public ::testing::Test {
protected:
    // The world is loaded by the first suite and kept for the whole program: reloading it
    // would leave the saved horse and jockey pointers of the first load behind.
    static void SetUpTestSuite() {
        if (user_ != nullptr) return;
        ASSERT_TRUE(testsupport::shippedDataBuilt()) << "build the data folder (target corvanel_data)";
        user_ = std::make_unique<testsupport::TempDir>();
        oldPath_ = fs::current_path();
        seedRandom(4242u);
        testsupport::loadShippedWorld(*user_);
        horses_.clear();
        flatJockeys_.clear();
        jumpsJockeys_.clear();
        const gc::regionRecord& r = *gWorld.regionTables(1);
        for (int id : r.horseLists[gc::kRacingHorseList]) {
            gc::horse* h = gWorld.horse(id);
            if (h != nullptr && h->trainer() != nullptr) horses_.push_back(id);
        }
        for (std::size_t j = 0; j < r.jockeys.size(); ++j) {
            if (static_cast<int>(j) + 1 < r.firstJumpsJockey) flatJockeys_.push_back(r.jockeys[j]);
            else jumpsJockeys_.push_back(r.jockeys[j]);
        }
    }
    static void TearDownTestSuite() {}
    void SetUp() override {
        ASSERT_GE(horses_.size(), 40u);
        ASSERT_FALSE(flatJockeys_.empty());
        state_ = std::make_unique<RaceState>();
    }

    // A field of n distinct horses of the home region, stalls 1..n, weights around nine stone
    // as in a conditions race.
    static gc::raceField makeField(int n, float furlongs, int obstacleKind, int going) {
        gc::raceField f;
        f.distance = furlongs;
        f.obstacleKind = obstacleKind;
        f.going = going;
        f.raceType = 10;
        f.prize = 10000;
        f.layoutType = obstacleKind == 0 ? 1 : obstacleKind == 2 ? 6 : 8;
        // Horses of one class at their trip, as a race's conditions and the trainers' entries
        // would gather them: rated within a band around a first horse drawn at random, and
        // within two furlongs of their trip window (both widened when too few are found).
        const int k = obstacleKind == 0 ? 0 : obstacleKind == 1 ? 1 : 2;
        auto level = [&](int id) {
            const gc::horse* h = gWorld.horse(id);
            return h->rating(k) >= 0 ? h->rating(k) : h->rating(0) >= 0 ? h->rating(0) : 60;
        };
        std::vector<int> picks;
        const int anchor = level(horses_[static_cast<std::size_t>(randInt(static_cast<int>(horses_.size())))]);
        for (int band = 10, trip = 2; static_cast<int>(picks.size()) < n; band += 10, trip += 2) {
            for (int tries = 0; tries < 4000 && static_cast<int>(picks.size()) < n; ++tries) {
                const int id = horses_[static_cast<std::size_t>(randInt(static_cast<int>(horses_.size())))];
                if (std::abs(level(id) - anchor) > band) continue;
                if (gWorld.horse(id)->tripMismatch(furlongs, k, true, false) > trip) continue;
                if (std::find(picks.begin(), picks.end(), id) == picks.end()) picks.push_back(id);
            }
        }
        const auto& jockeys = obstacleKind == 0 || jumpsJockeys_.empty() ? flatJockeys_ : jumpsJockeys_;
        for (int k = 0; k < n; ++k) {
            gc::raceRunner r;
            r.slot = gWorld.horseSlots[static_cast<std::size_t>(picks[static_cast<std::size_t>(k)]) - 1];
            r.horse = gWorld.horse(picks[static_cast<std::size_t>(k)]);
            r.trainer = r.horse->trainer();
            r.jockey = jockeys[static_cast<std::size_t>(randInt(static_cast<int>(jockeys.size())))];
            r.draw = k + 1;
            f.runners.push_back(r);
        }
        for (int i = 1; i <= n; ++i) f.runner(i).weight = 121 + randInt(11);
        return f;
    }

    // Removed with its files when the program ends.
    static std::unique_ptr<testsupport::TempDir> user_;
    static fs::path oldPath_;
    static std::vector<int> horses_;
    static std::vector<gc::jockey*> flatJockeys_;
    static std::vector<gc::jockey*> jumpsJockeys_;
    std::unique_ptr<RaceState> state_;
};

inline std::unique_ptr<testsupport::TempDir> EngineWorld::user_;
inline fs::path EngineWorld::oldPath_;
inline std::vector<int> EngineWorld::horses_;
inline std::vector<gc::jockey*> EngineWorld::flatJockeys_;
inline std::vector<gc::jockey*> EngineWorld::jumpsJockeys_;

}  // namespace enginetest
