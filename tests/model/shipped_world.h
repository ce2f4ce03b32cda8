// A test fixture that loads a new world from the shipped data folder beside the test programs
// (the target corvanel_data builds it), with a temporary per-user folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/stable/map_location.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_world.h"

namespace shippedworld {

class ShippedWorld : public ::testing::Test {
protected:
    static inline const std::filesystem::path kBin = testsupport::kShippedDataFolder;

    void SetUp() override {
        ASSERT_TRUE(testsupport::shippedDataBuilt()) << "build the data folder (target corvanel_data)";
        oldPath_ = std::filesystem::current_path();
        testsupport::loadShippedWorld(user_);
    }
    void TearDown() override {
        gWorld.releaseRecords();
        std::filesystem::current_path(oldPath_);
    }

    std::filesystem::path oldPath_;
    testsupport::TempDir user_;
};

}  // namespace shippedworld
