// The fall tests' world: a hand-made ground of flat and sloped tiles, a clock the test turns by
// whole frames, loose boxes, and the shipped horse and rider placed as their actor holds them.
#pragma once

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "course/terrain/terrain_manager.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "race3d/physics/ragdoll_world.h"
#include "support/required_data.h"
#include "tests/engine3d/engine_fixture.h"
#include "tests/terrain/memory_tile.h"

namespace fallstest {

namespace fs = std::filesystem;

inline const fs::path kRace = fs::path(CORVANEL_BIN_DIR) / "3D" / "race";
inline const fs::path kHorseFile = kRace / "horses" / "111013_horse.k3d";
inline const fs::path kJockeyFile = kRace / "jockeys" / "111013_jockey.k3d";
constexpr float kActorScalePercent = 10.8f;
constexpr float kPi = 3.14159265f;

inline bool haveModels() { return fs::exists(kHorseFile) && fs::exists(kJockeyFile); }

// 2 x 2 tiles of 400 units from the origin: flat where x and z are below 400, rising to the east
// at 0.3 and to the south at 0.15 beyond (one flat tile, two slopes and a tile sloped both ways).
constexpr float kTile = 400.0f;
inline float groundHeight(float x, float z) { return std::max(0.0f, x - kTile) * 0.3f + std::max(0.0f, z - kTile) * 0.15f; }

class FallWorld : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useTestMeshes();
        world_.readCounter = [this] { return ticks_; };
        world_.counterFrequency = 60;
        world_.milliseconds = [this] { return static_cast<std::uint32_t>(ticks_ * 1000 / 60); };
    }
    void TearDown() override {
        world_.clear();
        ground_.reset();
        EngineTest::TearDown();
    }

    void makeGround() {
        ground_ = std::make_unique<cTerrainManager>(
            2, 2, 2 * kTile, 2 * kTile,
            [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
        for (int i = 0; i < ground_->tileCount(); ++i)
            for (TerrainVertex& v : ground_->tile(i)->vertices) v.y = groundHeight(v.x, v.z);
        world_.createWorld();
        world_.addTerrain(ground_.get());
    }

    // Frames of 1/60 s each.
    void advance(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++ticks_;
            world_.step();
        }
    }

    // A loose box body of the given size dropped at a point.
    btRigidBody* dropBox(float x, float y, float z, float size) {
        Mat4 at;
        mat4Translation(at, x, y, z);
        const int proxy = world_.makeProxyBox(Vec3(size, size, size), at);
        btRigidBody* body = world_.addBoxBody(Vec3(size, size, size), at, 1.0f, proxy);
        world_.world()->addRigidBody(body);
        loose_.emplace_back(body);
        return body;
    }

    static int objectCount() { return static_cast<int>(k3dTables.objectNumbers.size()); }

    // A runner's model as the actor holds it: at the actor's scale, turned (0, -90, 0) inside a
    // pivot that faces the way it runs.
    int loadRunnerModel(const fs::path& file, float x, float y, float z) {
        const int number = objectFreeNumber();
        EXPECT_TRUE(objectLoadFlagged(file.string().c_str(), number, true)) << file;
        objectScale(number, kActorScalePercent, kActorScalePercent, kActorScalePercent);
        objectRotate(number, 0, -90, 0);
        objectPosition(number, x, y, z);
        return number;
    }
    int makePivot(float x, float y, float z, float heading) {
        const int number = objectFreeNumber();
        EXPECT_TRUE(objectMakeCube(number, 10.0f));
        objectPosition(number, x, y, z);
        objectRotate(number, 0, heading, 0);
        return number;
    }

    static std::vector<btRigidBody*> bodiesOf(const HorseFall& f) {
        std::vector<btRigidBody*> out;
        for (const BoneGroup& g : f.groups)
            for (btRigidBody* b : g.bodies)
                if (b) out.push_back(b);
        return out;
    }
    static Vec3 at(const btRigidBody* b) {
        const btVector3& o = b->getWorldTransform().getOrigin();
        return Vec3(o.x(), o.y(), o.z());
    }

    cRagdollWorld world_;
    std::unique_ptr<cTerrainManager> ground_;
    std::int64_t ticks_ = 0;

private:
    struct LooseBody {
        explicit LooseBody(btRigidBody* b) : body(b) {}
        std::unique_ptr<btRigidBody> body;
    };
    std::vector<LooseBody> loose_;

public:
    // Loose bodies leave the world before it is cleared.
    void releaseLoose() {
        for (LooseBody& l : loose_) {
            if (world_.world()) world_.world()->removeRigidBody(l.body.get());
            delete l.body->getMotionState();
        }
        loose_.clear();
    }
};

#define REQUIRE_MODELS() \
    if (!fallstest::haveModels()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse and jockey models"

}  // namespace fallstest
