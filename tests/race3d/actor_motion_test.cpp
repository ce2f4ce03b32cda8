// The runner's actor over the built horse, jockey and baked animation: the clone the race view
// races with, the gaits with their hand-over clips, the baked frames written into the models, the
// take-off and fall cues of the runner cues, and a release that leaves nothing in the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "course/route/route_files.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/render_state.h"
#include "race3d/actors/actor_limbs.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/physics/ragdoll_world.h"
#include "race3d/race/runner_cue_view.h"
#include "race3d/race/runner_cues.h"
#include "support/required_data.h"
#include "tests/engine3d/engine_fixture.h"
#include "tests/race3d/actor_test_models.h"
#include "tests/terrain/memory_tile.h"

namespace {

namespace fs = std::filesystem;
using namespace runnerAnim;

// Bound by reference when the program starts, before any test runs, so path() joins file names
// onto it without asking for the folder again.
const fs::path& kRace = actortest::builtRaceFolder();

// A file of the built race data as the program names it, from the program's folder.
std::string path(const char* file) { return actortest::programPath(kRace / file); }

// Asked twice for each test: SetUp returns early without the data and leaves both actors empty, so
// a test body has to ask again before it reads a record or an animation entry.
bool haveActorData() { return actortest::haveBuiltActor(); }

// The engine without a device, its meshes those of the Direct3D 11 class: the models play baked
// vertices written by the processor all the same, as they do under Direct3D 9.
class RaceActor : public enginetest::EngineTest {
protected:
    // The order matters: the baselines are counted before anything loads, the baked data and the
    // manager pointer are in place before the models, and the master is loaded before the runner
    // is cloned from it. A failed load is fatal here, so the test body does not run on a half-made
    // actor, though TearDown still does.
    void SetUp() override {
        EngineTest::SetUp();
        if (!haveActorData()) return;
        actortest::deviceFreeEngine();
        // Taken before the models load, so that the release test can compare against an engine
        // holding no actor. The later count is of live objects, which makes this size a fair
        // baseline as long as each listed number has its object.
        objectsBefore = static_cast<int>(k3dTables.objectNumbers.size());
        imagesBefore = imageCount();
        // The baked vertices are read with Direct3D 9 chosen, and the mode goes to Direct3D 11
        // before the matrices and the models are loaded. The tests rely on both halves: they read
        // baked.horseVertexData directly and expect the clone in the state kBakedCpu.
        renderMode = kRendererDirect3D9;
        baked.LoadVertexData(path("vertices_horse2.dat"), path("vertices_jockey2.dat"));
        renderMode = kRendererDirect3D11;
        baked.loadMatrixData(path("matrix_horse2.dat"), path("matrix_jockey2.dat"));
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        g_pAnimationManager = &baked;
        ASSERT_TRUE(master.load(path("horses/111013_horse.k3d"), path("horses/horse_information.txt"),
                                path("jockeys/111013_jockey.k3d"), path("jockeys/jockey_information.txt")));
        runner.cloneFrom(master);
        runner.makeLegProbes();
        // The baked data is tied to the clone's two records, not the master's: the master is the
        // source to copy from, and the runner is the one that plays.
        baked.AssignMatrices(runner.horseRecord(), runner.jockeyRecord());
        runner.phase = 0;
    }

    // Runs after a skipped test and after the release test too, so release() has to accept an
    // actor that was never loaded or is already released. The actors go before the engine that
    // holds their objects.
    void TearDown() override {
        runner.release();
        master.release();
        g_pAnimationManager = nullptr;
        EngineTest::TearDown();
    }

    // One racing frame over a route distance.
    void gallop(float distance) {
        // noteRouteDistance takes the whole distance run, not a step, so the step is added to the
        // last one: after 100, gallop(3) notes 103. animate() then picks the frame from it, and
        // the two apply() calls write that frame into the horse and the jockey. Applied before
        // animate(), the models would show the frame before.
        runner.noteRouteDistance(runner.lastDistance + distance);
        runner.animate(true);
        baked.apply(runner.horseRecord(), true);
        baked.apply(runner.jockeyRecord(), false);
    }

    // Finds the entry by the state's name in the list shared with the master. A name that is not
    // there marks the test as failed but does not stop it, so an empty static entry is returned to
    // keep the caller's reference valid.
    const AnimEntry& entry(std::int32_t state) {
        for (const auto& e : runner.animList)
            if (e->name == stateName(state)) return *e;
        ADD_FAILURE() << stateName(state);
        static AnimEntry none;
        return none;
    }

    cAnimationManager baked;
    cHorseActor master, runner;
    int objectsBefore = 0, imagesBefore = 0;
};

// Looks at the clone just as SetUp leaves it, before any frame is played: which meshes are shown,
// which cast shadows for others, and how the models hang on their pivots.
TEST_F(RaceActor, TheCloneRacesWithTheMastersModelsInBakedStateOnHiddenCarriers) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    ASSERT_EQ(master.animList.size(), 45u);
    // The list holds pointers, so equal lists mean the very same entries and not copies with equal
    // contents.
    EXPECT_EQ(runner.animList, master.animList) << "the clones share the master's list";
    objectRecord* horse = runner.horseRecord();
    objectRecord* jockey = runner.jockeyRecord();
    ASSERT_TRUE(horse && jockey);
    EXPECT_EQ(horse->shaderKind, 1);
    EXPECT_EQ(jockey->shaderKind, 2);
    EXPECT_EQ(horse->animationMode, actorModel::kBakedCpu);
    EXPECT_EQ(jockey->animationMode, actorModel::kBakedCpu);
    // Indexed by mesh number; -1 marks a mesh whose kind is not checked, here 0, 4, 5 and 11. The
    // kinds other than 1 belong to meshes 2, 6 and 12, the mane, tail and number that stay shown
    // at any distance.
    const int kinds[] = {-1, 1, 2, 1, -1, -1, 3, 1, 1, 1, 1, -1, 4, 1, 1, 1};
    ASSERT_EQ(horse->meshes.size(), 16u);
    for (int k = 0; k < 16; ++k)
        if (kinds[k] >= 0) {
            EXPECT_EQ(horse->meshes[static_cast<std::size_t>(k)]->meshKind, kinds[k]) << "mesh " << k;
        }
    EXPECT_FALSE(runner.showsFarDetail());
    EXPECT_EQ(horse->meshes[13]->limbVisible, 1);
    EXPECT_EQ(horse->meshes[actorModel::kFarHorseMesh]->limbVisible, 0) << "a new clone shows its full horse";
    // In the shadow maps the hidden shadow mesh casts for the body, legs, hooves, ears and the
    // coarse horse; the mane, tail and saddle cloth cast as they are shown.
    EXPECT_EQ(horse->meshes[actorModel::kShadowHorseMesh]->limbVisible, 0);
    EXPECT_EQ(horse->meshes[actorModel::kShadowHorseMesh]->shadowStandIn, 2);
    for (int k : actorModel::kNearOnlyHorseMeshes) EXPECT_EQ(horse->meshes[static_cast<std::size_t>(k)]->shadowStandIn, 1) << k;
    EXPECT_EQ(horse->meshes[actorModel::kFarHorseMesh]->shadowStandIn, 1);
    for (int k : {2, 6, 12}) EXPECT_EQ(horse->meshes[static_cast<std::size_t>(k)]->shadowStandIn, 0) << k;
    // The rider's hidden shadow mesh, drawn with the reins, casts for the body, whip and goggles;
    // the reins cast as they are shown.
    ASSERT_EQ(jockey->meshes.size(), 7u);
    EXPECT_EQ(jockey->meshes[actorModel::kShadowJockeyMesh]->limbVisible, 0);
    EXPECT_EQ(jockey->meshes[actorModel::kShadowJockeyMesh]->shadowStandIn, 2);
    for (int k : actorModel::kJockeyMeshesCastByShadowMesh)
        EXPECT_EQ(jockey->meshes[static_cast<std::size_t>(k)]->shadowStandIn, 1) << k;
    for (int k : {2, 3, 5}) EXPECT_EQ(jockey->meshes[static_cast<std::size_t>(k)]->shadowStandIn, 0) << k;
    // The models ride glued to their pivots; every helper is hidden and tagged.
    EXPECT_EQ(horse->glueObject, runner.horsePivot);
    EXPECT_EQ(jockey->glueObject, runner.jockeyPivot);
    // The null check is fatal because the next lines read through the pointer.
    for (int helper : {runner.placeObj, runner.horsePivot, runner.jockeyPivot, runner.shadowPivot}) {
        ASSERT_NE(objectGet(helper), nullptr);
        EXPECT_EQ(objectGet(helper)->tag, actorModel::kHelperTag);
        EXPECT_FALSE(objectVisible(helper));
    }
    ASSERT_EQ(runner.legProbes.size(), 2u);
    // Moving the pivots moves the models.
    runner.setPosition(100, 5, -40);
    // No frame is played between the two readings, so the pose is the same and the whole
    // difference comes from the pivot: x goes from 100 to 200, and the vertex must follow by 100.
    const Vec3 nose = runner.horseVertexWorld(514);
    runner.setPosition(200, 5, -40);
    EXPECT_NEAR(runner.horseVertexWorld(514).x - nose.x, 100.0f, 0.01f);
}

// The third argument of setAnimation decides the change: 0 goes through the hand-over clip listed
// under the current animation, 1 cuts straight to the new one. Both ways are played from Pushing
// to Relaxed.
TEST_F(RaceActor, PushingHandsOverToRelaxedThroughItsClipAndThenHoldsTheLastFrame) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    const AnimEntry& pushing = entry(kPushing);
    const AnimEntry& relaxed = entry(kRelaxed);
    // The clips are held by the animation being left and named after the one being entered, so the
    // search is in Pushing's list for the name "Relaxed".
    const auto clip = std::find_if(pushing.transitions.begin(), pushing.transitions.end(),
                                   [](const auto& t) { return t->name == "Relaxed"; });
    ASSERT_NE(clip, pushing.transitions.end());
    runner.setAnimation(kPushing, 0, 1);
    EXPECT_EQ(runner.horseRecord()->frame, static_cast<float>(pushing.cstart));
    runner.setAnimation(kRelaxed, 0, 0);
    EXPECT_EQ(runner.transitionPending, 1);
    EXPECT_EQ(runner.horseRecord()->frame, static_cast<float>((*clip)->cstart));
    // The state already names the target while the clip is still playing; transitionPending is
    // what tells the two apart.
    EXPECT_EQ(runner.animState(), kRelaxed);
    // The clip plays out, then Relaxed from its start, then it holds its last frame.
    std::vector<std::int32_t> entered;
    bool took = false;
    // The limit of 2000 frames turns an animation that does not end into a failed check below
    // instead of a test that hangs.
    for (int f = 0; f < 2000 && !runner.animationEnded(); ++f) {
        gallop(3.0f);
        // Looks at the first frame after the hand-over alone. Relaxed must begin exactly at its
        // start with its progress at zero, so nothing of the clip's own length is carried over.
        if (runner.transitionWasTaken() && !took) {
            took = true;
            EXPECT_EQ(runner.horseRecord()->frame, static_cast<float>(relaxed.cstart));
            EXPECT_FLOAT_EQ(runner.animationProgress(), 0.0f);
        }
        const float frame = runner.horseRecord()->frame;
        // took is set earlier in the same pass, so the frame on which the clip gives way is
        // already measured against Relaxed's range and not the clip's.
        const int low = took ? relaxed.cstart : (*clip)->cstart, high = took ? relaxed.cend : (*clip)->cend;
        EXPECT_TRUE(frame >= static_cast<float>(low) && frame <= static_cast<float>(high)) << frame;
    }
    EXPECT_TRUE(took);
    ASSERT_TRUE(runner.animationEnded());
    // cend lies one past the last frame held: a range from 100 to 140 comes to rest on 139.
    EXPECT_EQ(runner.horseRecord()->frame, static_cast<float>(relaxed.cend - 1));
    // Forced, the same change starts Relaxed at once.
    runner.setAnimation(kPushing, 0, 1);
    runner.setAnimation(kRelaxed, 0, 1);
    EXPECT_EQ(runner.transitionPending, 0);
    EXPECT_EQ(runner.horseRecord()->frame, static_cast<float>(relaxed.cstart));
}

// Recomputes where a vertex lies in the baked data and compares it with what apply() wrote into
// the mesh. The data runs frame by frame, within a frame mesh by mesh in the model's order, and
// holds three values for each vertex.
TEST_F(RaceActor, EveryGaitWritesItsBakedFramesIntoBothModels) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    objectRecord* horse = runner.horseRecord();
    objectRecord* jockey = runner.jockeyRecord();
    // total is the number of vertices in one baked frame, over all the horse's meshes. before
    // counts those of meshes 0 to 12, which come ahead of the body, mesh 13. A change in the order
    // or the number of meshes moves every position worked out from these two.
    int total = 0;
    for (const K3D::cMesh* m : horse->meshes) total += m->vertexCount;
    const K3D::cMesh* body = horse->meshes[13];
    int before = 0;
    for (int k = 0; k < 13; ++k) before += horse->meshes[static_cast<std::size_t>(k)]->vertexCount;
    vertexLayout layout;
    ASSERT_TRUE(const_cast<K3D::cMesh*>(body)->getVertexFormat(layout));
    for (std::int32_t gait : {kWalk, kSlowCantering, kCantering, kRelaxed, kPushing, kWhipping, kStoodStill}) {
        SCOPED_TRACE(stateName(gait));
        runner.setAnimation(gait, 0.5f, 1);
        const AnimEntry& e = entry(gait);
        // The halving is done in whole numbers before the cast, so an odd length rounds down: a
        // range from 10 to 25 starts at 15 / 2 + 10 = 17.
        EXPECT_EQ(horse->frame, static_cast<float>((e.cend - e.cstart) / 2 + e.cstart));
        EXPECT_EQ(jockey->frame, horse->frame) << "the rider plays the horse's range";
        gallop(2.0f);
        // Vertex 514 of the body mesh holds the baked frame's decoded position.
        const auto f = static_cast<std::size_t>(horse->frame);
        // With 1000 vertices a frame, 800 before the body and frame 2, vertex 514 starts at (2 *
        // 1000 + 800 + 514) * 3 = 9942, with y and z in the two places after it. The frame was cut
        // to its whole part above, so the exact comparison also shows that two neighbouring frames
        // are not blended.
        const std::size_t at = (f * static_cast<std::size_t>(total) + static_cast<std::size_t>(before) + 514) * 3;
        const Vec3 p = actorLimbs::vertexPosition(body, layout, 514);
        EXPECT_FLOAT_EQ(p.x, baked.decode(baked.horseVertexData[at]));
        EXPECT_FLOAT_EQ(p.y, baked.decode(baked.horseVertexData[at + 1]));
        EXPECT_FLOAT_EQ(p.z, baked.decode(baked.horseVertexData[at + 2]));
        // The animation was set at its half, so a greater value means that the distance noted in
        // gallop() moved it on.
        EXPECT_GT(runner.animationProgress(), 0.5f);
    }
}

// The shown flags of the horse's meshes and of the jockey's full and reduced reins.
struct Shown {
    // One flag for each mesh, at the mesh's own number.
    std::vector<int> horse;
    int fullRein = 0, reducedRein = 0;
};
// Copies the flags, so the result keeps the state of that moment when the detail is chosen again.
// The jockey's reins are read by mesh number, which needs the model with all seven meshes.
Shown shownOf(const cHorseActor& a) {
    Shown s;
    for (const K3D::cMesh* m : a.horseRecord()->meshes) s.horse.push_back(m->limbVisible);
    const objectRecord* j = a.jockeyRecord();
    s.fullRein = j->meshes[5]->limbVisible;      // "Hourse_rein"
    s.reducedRein = j->meshes[3]->limbVisible;   // "Hourse_rein_LOD2"
    return s;
}

// Follows one runner through its levels of detail: the switch by distance and screen height, the
// posing of meshes that are hidden, the exception for a fall, and the reset. Each part starts from
// the detail the part before it left, so their order counts.
TEST_F(RaceActor, AFarRunnerShowsItsCoarseHorseAndReducedReinsAndStillPosesItsBody) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    // The settings are shared by the whole program, so the height is kept here and put back on the
    // last line. The distances below hold for a height of 720.
    const int screenHeight = engineSettings.screenHeight;
    engineSettings.screenHeight = 720;
    runner.setPosition(500, 0, 200);
    runner.setVisible(true);
    runner.showReinLod(true);
    const Vec3 at(500, 0, 200);
    const std::vector<int> nearOnly = {1, 3, 8, 9, 10, 13};
    // Two cases stand one unit either side of the limit to fix where the switch happens, and the
    // last comes back near after 400 to show that it also goes the other way.
    struct Case {
        float distance;
        bool far;
    } cases[] = {{10, false}, {actorModel::kFarRunnerDistance - 1, false}, {actorModel::kFarRunnerDistance + 1, true},
                 {400, true}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // The argument is the viewer's place. It moves along z alone from the runner's position,
        // so its offset is exactly the case's distance.
        runner.chooseDetail(at + Vec3(0, 0, -c.distance));
        EXPECT_EQ(runner.showsFarDetail(), c.far);
        const Shown s = shownOf(runner);
        for (int k : nearOnly) EXPECT_EQ(s.horse[static_cast<std::size_t>(k)], c.far ? 0 : 1) << "mesh " << k;
        EXPECT_EQ(s.horse[actorModel::kFarHorseMesh], c.far ? 1 : 0);
        for (int k : {2, 6, 12}) EXPECT_EQ(s.horse[static_cast<std::size_t>(k)], 1) << "mane, tail and number: mesh " << k;
        EXPECT_EQ(s.fullRein, c.far ? 0 : 1);
        EXPECT_EQ(s.reducedRein, c.far ? 1 : 0);
    }
    // On a taller screen a horse at the same distance is larger: it keeps its full detail.
    engineSettings.screenHeight = 1440;
    // This very distance gave the coarse horse at a height of 720; with twice the height the limit
    // must lie farther out.
    runner.chooseDetail(at + Vec3(0, 0, -(actorModel::kFarRunnerDistance + 1)));
    EXPECT_FALSE(runner.showsFarDetail());
    engineSettings.screenHeight = 720;

    // Far, the hidden body still follows the baked frames (the leg probes and the hoof dust read
    // it) without being sent to the device; the coarse horse is sent.
    runner.chooseDetail(at + Vec3(0, 0, -400));
    ASSERT_TRUE(runner.showsFarDetail());
    objectRecord* horse = runner.horseRecord();
    K3D::cMesh* body = horse->meshes[13];
    K3D::cMesh* coarse = horse->meshes[actorModel::kFarHorseMesh];
    vertexLayout layout;
    ASSERT_TRUE(body->getVertexFormat(layout));
    runner.setAnimation(kPushing, 0, 1);
    gallop(2.0f);
    // Cleared after the first frame of the new animation, so that a flag found set below comes
    // from the twenty frames that follow.
    body->verticesChanged = coarse->verticesChanged = 0;
    const Vec3 before = actorLimbs::vertexPosition(body, layout, 514);
    // Twenty frames of 2 units carry the gait 40 units along, enough for the vertex to leave its
    // place clearly.
    for (int k = 0; k < 20; ++k) gallop(2.0f);
    EXPECT_GT(vec3Length(actorLimbs::vertexPosition(body, layout, 514) - before), 0.5f) << "the foreleg moved";
    EXPECT_EQ(body->verticesChanged, 0);
    EXPECT_EQ(coarse->verticesChanged, 1);
    // Near again, the body is sent at the next frame.
    runner.chooseDetail(at + Vec3(0, 0, -10));
    gallop(2.0f);
    EXPECT_EQ(body->verticesChanged, 1);

    // The shadow meshes are posed and sent every frame, near or far, though never shown.
    K3D::cMesh* caster = horse->meshes[actorModel::kShadowHorseMesh];
    K3D::cMesh* riderCaster = runner.jockeyRecord()->meshes[actorModel::kShadowJockeyMesh];
    // The same check for both hidden casters. A caster that was not posed would leave the shadow
    // standing still under a moving runner, and one that was not marked as changed would keep its
    // old vertices on the device.
    for (K3D::cMesh* m : {caster, riderCaster}) {
        SCOPED_TRACE(m == caster ? "horse" : "rider");
        vertexLayout casterLayout;
        ASSERT_TRUE(m->getVertexFormat(casterLayout));
        runner.setAnimation(kPushing, 0, 1);
        gallop(2.0f);
        m->verticesChanged = 0;
        // All the vertices are kept because no single one is known to lie on a limb; the largest
        // movement of any of them is then compared.
        std::vector<Vec3> casterBefore;
        for (int v = 0; v < m->vertexCount; ++v) casterBefore.push_back(actorLimbs::vertexPosition(m, casterLayout, v));
        for (int k = 0; k < 20; ++k) gallop(2.0f);
        EXPECT_EQ(m->limbVisible, 0);
        EXPECT_EQ(m->verticesChanged, 1);
        float moved = 0;
        for (int v = 0; v < m->vertexCount; ++v)
            moved = std::max(moved, vec3Length(actorLimbs::vertexPosition(m, casterLayout, v) - casterBefore[static_cast<std::size_t>(v)]));
        EXPECT_GT(moved, 0.5f) << "the legs or the arms moved";
    }

    // In a fall the full body is the one that moves: a falling runner keeps its full detail, and
    // casts with what it shows.
    horse->animationMode = actorModel::kRagdoll;
    runner.chooseDetail(at + Vec3(0, 0, -400));
    EXPECT_FALSE(runner.showsFarDetail());
    EXPECT_EQ(caster->shadowStandIn, 0);
    EXPECT_EQ(horse->meshes[13]->shadowStandIn, 0);
    EXPECT_EQ(riderCaster->shadowStandIn, 0);
    EXPECT_EQ(runner.jockeyRecord()->meshes[0]->shadowStandIn, 0);
    EXPECT_EQ(riderCaster->limbVisible, 0) << "hidden while falling too";
    // With the baked mode back, the next chooseDetail must hand the casting to the shadow meshes
    // again.
    horse->animationMode = actorModel::kBakedCpu;
    runner.chooseDetail(at + Vec3(0, 0, -400));
    EXPECT_EQ(caster->shadowStandIn, 2);
    EXPECT_EQ(riderCaster->shadowStandIn, 2);

    // A new race's reset shows the full horse again.
    runner.chooseDetail(at + Vec3(0, 0, -400));
    ASSERT_TRUE(runner.showsFarDetail());
    // Called while the coarse horse is shown, so the full horse found afterwards is the work of
    // the reset and not of an earlier choice.
    runner.resetForRace();
    EXPECT_FALSE(runner.showsFarDetail());
    const Shown reset = shownOf(runner);
    EXPECT_EQ(reset.horse[13], 1);
    EXPECT_EQ(reset.horse[actorModel::kFarHorseMesh], 0);
    EXPECT_EQ(riderCaster->limbVisible, 0) << "the reset shows every mesh but the shadow meshes";
    EXPECT_EQ(reset.horse[actorModel::kShadowHorseMesh], 0);
    engineSettings.screenHeight = screenHeight;
}

// The lowest point of the four hooves above the ground under it, in world units.
float hoofClearance(const objectRecord* horse, const cTerrainManager& ground) {
    // Starts far above any real height so that the first vertex replaces it. The ground is sampled
    // under each vertex by itself, so a slope under the horse is allowed for. A result below zero
    // means a hoof is in the ground.
    float lowest = 1e9f;
    for (int mesh : {3, 8, 9, 10}) {
        const K3D::cMesh* m = horse->meshes[static_cast<std::size_t>(mesh)];
        vertexLayout layout;
        const_cast<K3D::cMesh*>(m)->getVertexFormat(layout);
        for (int v = 0; v < m->vertexCount; ++v) {
            Vec3 w;
            // Uses the world matrix as it is stored: the caller has to run objectUpdateMatrix
            // after moving the runner, or the hooves are measured where the horse stood before.
            vec3TransformCoord(w, actorLimbs::vertexPosition(m, layout, v), horse->worldMatrix);
            lowest = std::min(lowest, w.y - ground.getHeight(w.x, w.z));
        }
    }
    return lowest;
}

// Brings route, terrain and baked gait together: the route gives the place, the terrain the
// height, and the distance run the frame of the gallop. The runner is followed from 0 to 100
// percent, and the last position then serves for the shadow and the jump.
TEST_F(RaceActor, GallopsAlongAShippedRouteOnTheGroundAndClearsItInAJump) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    const fs::path course = fs::path(CORVANEL_BIN_DIR) / "3D" / "courses" / "GB_Ascot";
    if (!fs::exists(course / "terrain")) CORVANEL_SKIP_WITHOUT_DATA() << "the built course folders";
    const std::string folder = actortest::programPath(course) + "/";
    course::cCourseRoute route;
    ASSERT_TRUE(course::loadRouteData(folder, 1, 1, 0, 0, route, nullptr, true));
    // Built before the loop, which asks the route for a distance at every percentage.
    route.buildDistanceTable();
    cTerrainManager ground((folder + "terrain").c_str(), false,
                           [](cTerrainTextureCache* cache) { return std::make_unique<terraintest::MemoryTile>(cache); });
    ASSERT_GT(ground.tileCount(), 0);
    route.setTerrain(&ground);
    runner.setTerrain(&ground);
    runner.setRoute(&route);
    runner.setVisible(true);
    // The body's nose and tail in the model's own space, to tell which way the horse faces.
    const K3D::cMesh* body = runner.horseRecord()->meshes[13];
    vertexLayout layout;
    const_cast<K3D::cMesh*>(body)->getVertexFormat(layout);
    // The numbers of the vertices with the greatest and the least x are kept, not their positions,
    // so the same two points can be looked up again in each later pose.
    int nose = 0, tail = 0;
    for (int v = 0; v < body->vertexCount; ++v) {
        if (actorLimbs::vertexPosition(body, layout, v).x > actorLimbs::vertexPosition(body, layout, nose).x) nose = v;
        if (actorLimbs::vertexPosition(body, layout, v).x < actorLimbs::vertexPosition(body, layout, tail).x) tail = v;
    }
    runner.setAnimation(kRelaxed, 0, 1);
    int frames = 0, grounded = 0;
    float lowGround = 1e9f, highGround = -1e9f;
    float lowest = 1e9f;
    Vec3 last;
    // About a route unit a frame, as a gallop at sixty frames a second moves.
    for (double percent = 0; percent <= 100.0; percent += 0.015) {
        // Steps of 0.015 make about 6,670 frames. In each the runner is placed first, then the
        // distance is noted, then the frame is chosen and written; the checks after that read the
        // finished state.
        const double d = route.positionAtPercent(&runner.routeCursor, runner.placeObj, -1, percent, true, true);
        runner.setProgress(static_cast<float>(percent));
        runner.updatePosition(1.0f, 1.0f);
        runner.noteRouteDistance(static_cast<float>(d));
        runner.animate(true);
        baked.apply(runner.horseRecord(), true);
        // An animation that has ended holds its last frame, so it is started again by force;
        // without this the horse would slide along the rest of the route in one pose.
        if (runner.animationEnded()) runner.setAnimation(kRelaxed, 0, 1);
        const Vec3 at(runner.positionX(), runner.positionY(), runner.positionZ());
        // Fatal, since a height read where there is no tile would make the checks after it
        // meaningless.
        ASSERT_GE(ground.tileIndexAt(at.x, at.z), 0) << percent;
        EXPECT_FLOAT_EQ(at.y, ground.getHeight(at.x, at.z)) << percent;
        // Both the facing of the horse and the clearance of its hooves are read in world space, so
        // the matrix has to be brought up to this frame first.
        objectUpdateMatrix(runner.horseRecord());
        // The first frame has no earlier position to travel from.
        if (percent > 0) {
            // A dot product on the ground plane, with the height left out: it is positive while
            // the horse faces within a quarter turn of its travel. A step of (1, 0) with a facing
            // of (8, 2) gives 8.
            const Vec3 travel = at - last, facing = runner.horseVertexWorld(nose) - runner.horseVertexWorld(tail);
            EXPECT_GT(travel.x * facing.x + travel.z * facing.z, 0.0f) << "the nose leads at " << percent;
        }
        lowGround = std::min(lowGround, at.y), highGround = std::max(highGround, at.y);
        last = at;
        const float clearance = hoofClearance(runner.horseRecord(), ground);
        lowest = std::min(lowest, clearance);
        // A hoof less than half a unit up counts as bearing on the ground: a lowest vertex at 12.3
        // over ground at 12.0 adds one.
        grounded += clearance < 0.5f;
        ++frames;
    }
    EXPECT_GT(highGround - lowGround, 1.0f) << "the route rises and falls";
    // The blob shadow lies on the ground under the runner, just above it.
    ASSERT_TRUE(objectVisible(runner.shadowObj));
    objectRecord* shadow = objectGet(runner.shadowObj);
    // The matrix read below is the stored one, so it is refreshed for the runner's last position
    // before the corners are placed with it.
    objectUpdateMatrix(shadow);
    Mat4 drawn;
    ASSERT_TRUE(limbGetWorldMatrix(runner.shadowObj, 0, drawn));
    const Vec3 centre(drawn.m[3][0], drawn.m[3][1], drawn.m[3][2]);
    const K3D::cMesh* quad = shadow->meshes[0];
    vertexLayout quadLayout;
    const_cast<K3D::cMesh*>(quad)->getVertexFormat(quadLayout);
    for (int v = 0; v < quad->vertexCount; ++v) {
        Vec3 w;
        vec3TransformCoord(w, actorLimbs::vertexPosition(quad, quadLayout, v), drawn);
        // Each corner is held against the ground beneath that corner, so a quad lying flat on a
        // slope would sink at one side and stand off at the other.
        const float above = w.y - ground.getHeight(w.x, w.z);
        EXPECT_TRUE(above > 0.0f && above < 1.5f) << "shadow corner " << v << " at " << above;
    }
    EXPECT_LT(std::hypot(centre.x - runner.positionX(), centre.z - runner.positionZ()), 10.0f);
    EXPECT_GT(lowest, -0.6f) << "no hoof goes under the ground";
    EXPECT_GT(grounded, frames / 2) << "a hoof bears on the ground in most frames of the gallop";
    // In the flight of a jump every hoof is well clear.
    runner.setAnimation(kJump, 0.45f, 1);
    // Choosing the frame does not move a vertex; this writes the pose of the jump into the meshes
    // that hoofClearance reads. The runner still stands where the route ended.
    baked.apply(runner.horseRecord(), true);
    objectUpdateMatrix(runner.horseRecord());
    EXPECT_GT(hoofClearance(runner.horseRecord(), ground), 2.0f);
}

// The view's side of the cues, recording what they start.
class CueView : public cRunnerCueView {
public:
    // Keeps a reference, so the actor has to outlive the view.
    explicit CueView(cHorseActor& a) : runner(a) {}
    cHorseActor& runner;
    int horseFalls = 0, jockeyFalls = 0, takeOffs = 0;
    // Runner 1 is the one with an actor; the cues get null for any other number. The falls below
    // are counted and not carried out, so the models stay in their baked state.
    cHorseActor* actor(int i) override { return i == 1 ? &runner : nullptr; }
    void startHorseFall(int, float, float, int, int, int) override { ++horseFalls; }
    void startJockeyFall(int, float, float, int, int, int) override { ++jockeyFalls; }
    void placeSound(int, int) override {}
    void playSoundAt(int, int, int) override {}
    bool soundPlaying(int) override { return false; }
    void stopSound(int) override {}
    void stopRideController() override {}
    void stopRideMotion() override {}
    void hideStalls() override {}
    void noteFocusEvent(int, std::uint32_t) override {}
    void clearHighlightedRunner() override {}
    void jumpTakeOff(int) override { ++takeOffs; }
    bool isFinalStretch(int) override { return false; }
};

// Feeds one cue at a time to runner 1 and checks the animation, the speed and the frames it
// starts, first for the take-offs and falls and then for a hit at the fence.
TEST_F(RaceActor, TakeOffAndFallCuesStartTheirAnimationsFromTheBuiltList) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    RaceState state;
    cRunnerCues::planBlock plan{};
    CueView view(runner);
    cRunnerCues cues(state, plan, view);
    cues.settings.runnerCount = 1;
    cues.settings.furlongs = 16;
    // Chance is replaced by the highest value allowed, so each run takes the same branches: 6
    // gives 5, and 0 or less gives 0.
    cues.randBelow = [](int n) { return n > 0 ? n - 1 : 0; };
    state.stageCount = 40;
    state.runnerStage[1] = 10;
    state.speed[1] = 0.3;
    struct Case {
        int cue;
        std::uint8_t high;
        std::int32_t animation;
        float speed;
    };
    // Each case holds the cue, whether the fence is high, the animation expected and its speed
    // factor. Cues 1 and 4 start the same two jumps and differ in speed alone, 1.2 against 0.
    for (const Case& c : {Case{2, 1, kEarlyTakeOffHigh, 1.2f}, Case{2, 0, kEarlyTakeOffLow, 1.2f},
                          Case{3, 1, kLateTakeOffJumpHigh, 2.0f}, Case{3, 0, kLateTakeOffJumpLow, 2.0f},
                          Case{4, 1, kJumpHigh, 0.0f}, Case{4, 0, kJumpLow, 0.0f}, Case{5, 1, kLateTakeOffJumpHighFall, 1.8f},
                          Case{5, 0, kLateTakeOffJumpLowFall, 2.1f}, Case{1, 1, kJumpHigh, 1.2f}, Case{1, 0, kJumpLow, 1.2f},
                          Case{8, 0, kFall, 0.85f}}) {
        SCOPED_TRACE(c.cue);
        SCOPED_TRACE(int(c.high));
        runner.setAnimation(kPushing, 0, 1);
        // Each case begins from a Pushing that counts as ended, so nothing of the case before
        // carries over.
        runner.animEnded = 1;
        state.jumpCue[1] = c.cue;
        state.fenceIsHigh[1] = c.high;
        cues.update(true, false);
        EXPECT_EQ(runner.animState(), c.animation);
        EXPECT_FLOAT_EQ(runner.speedFactor, c.speed);
        // The cue is used up by the one update, so it cannot start its animation again in the next
        // frame.
        EXPECT_EQ(state.jumpCue[1], 0);
        // The range played is the named animation's own, from its start (a fall from 0.4 of it).
        const AnimEntry& e = entry(c.animation);
        // The cast cuts the fall's start down to a whole frame: a range from 100 to 133 gives 33 *
        // 0.4 + 100 = 113.2, so frame 113.
        const float start = c.animation == kFall ? static_cast<float>(static_cast<int>((e.cend - e.cstart) * 0.4f + e.cstart))
                                                 : static_cast<float>(e.cstart);
        EXPECT_EQ(runner.horseRecord()->frame, start);
        EXPECT_EQ(runner.horseFrameEnd, e.cend);
    }
    EXPECT_EQ(view.takeOffs, 2) << "the engine hears of the two ordinary jumps";
    // A hit while falling at a late take-off throws horse and rider.
    runner.setAnimation(kLateTakeOffJumpLowFall, 0, 1);
    // The counters were not reset after the cases above, so a count of one for each fall also
    // shows that none of those cues threw anyone by itself.
    state.fenceHit[1] = 1;
    cues.update(true, false);
    EXPECT_EQ(view.horseFalls, 1);
    EXPECT_EQ(view.jockeyFalls, 1);
    EXPECT_EQ(state.runnerGone[1], 1);
}

// Uses the view of the race itself in place of the recording one: it finds the actor and the fall
// world through globals, starts the falls for real, and passes sounds and notices to the two
// functions set here.
TEST_F(RaceActor, TheRacesCueViewThrowsTheRunnersHorseAndRiderIntoTheFallWorld) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    cRagdollWorld world;
    std::int64_t ticks = 0;
    // The world's clock is replaced before the world is made. One tick is a sixtieth of a second,
    // so 30 ticks would read as 500 milliseconds; ticks is not advanced here, so time stands
    // still.
    world.readCounter = [&] { return ticks; };
    world.counterFrequency = 60;
    world.milliseconds = [&] { return static_cast<std::uint32_t>(ticks * 1000 / 60); };
    world.createWorld();
    // Both globals point at things that end with this test or its fixture, so they are cleared
    // again at the end, before the world is emptied.
    gRagdollWorld = &world;
    gRunnerActor[3] = &runner;
    runner.setPosition(0, 0, 0);
    runner.setAnimation(kJumpLow, 0.5f, 1);
    // Writes the middle of the jump into the horse's vertices, so the model is in that pose when
    // its fall starts.
    baked.apply(runner.horseRecord(), true);
    cRaceCueView view;
    std::vector<std::pair<int, Vec3>> sounds;
    std::vector<int> notices;
    view.soundAt = [&](int effect, int, float x, float y, float z) { sounds.push_back({effect, Vec3(x, y, z)}); };
    view.fenceNotice = [&](int cue, std::uint32_t) { notices.push_back(cue); };
    EXPECT_EQ(view.actor(3), &runner);
    EXPECT_EQ(view.actor(4), nullptr);
    EXPECT_EQ(view.actor(41), nullptr);
    view.startHorseFall(3, 60, -20, 5, 50, 0);
    EXPECT_EQ(runner.ragdollActive, 1);
    EXPECT_EQ(runner.horseRecord()->animationMode, actorModel::kRagdoll);
    EXPECT_EQ(world.horseFallList().size(), 1u);
    // The rider is thrown by a call of his own; he gets his own entry in the world, beside the
    // horse's.
    view.startJockeyFall(3, 60, -20, 5, 50, 0);
    EXPECT_EQ(runner.jockeyRecord()->animationMode, actorModel::kRagdoll);
    EXPECT_EQ(world.riderFallList().size(), 1u);
    // Moved after the fall has started, so the sound's place shows that the position is taken when
    // the sound is played.
    runner.setPosition(10, 2, 30);
    view.playSoundAt(38, 55, 3);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].first, 38);
    EXPECT_FLOAT_EQ(sounds[0].second.z, 30.0f) << "at the runner's horse";
    for (int cue : {0, 1, 8, 9}) view.noteFocusEvent(cue, 100);
    // Of the four cues, 1 and 8 are passed on as notices, in the order they came; 0 and 9 are
    // dropped.
    EXPECT_EQ(notices, (std::vector<int>{1, 8}));
    gRagdollWorld = nullptr;
    gRunnerActor[3] = nullptr;
    world.clear();
}

// Adds a second clone, releases all three actors and counts what the engine still holds against
// the numbers taken in SetUp.
TEST_F(RaceActor, ReleasingEveryActorLeavesNoEngineObjectOrImageBehind) {
    if (!haveActorData()) CORVANEL_SKIP_WITHOUT_DATA() << "the built horse, jockey and baked animation";
    cHorseActor second;
    second.cloneFrom(master);
    // The probes and the dust are asked for as well, so that whatever they make is part of what
    // release() has to give back.
    second.makeLegProbes();
    second.emitHoofDust();
    EXPECT_GT(static_cast<int>(k3dTables.objectNumbers.size()), objectsBefore + 20);
    // A clone leaves the master's shadow picture to the master.
    const int shadow = master.shadowImage;
    // Released while the master is still alive, which is when a clone that freed the shared
    // picture would show. A number of zero means there is no picture to look for.
    second.release();
    if (shadow > 0) {
        EXPECT_TRUE(imageExists(shadow));
    }
    runner.release();
    master.release();
    int objects = 0;
    // Counts the numbers that still lead to an object, not the length of the list, so a number
    // left behind without its object does not count.
    for (int n : k3dTables.objectNumbers) objects += objectGet(n) != nullptr;
    EXPECT_EQ(objects, objectsBefore);
    EXPECT_EQ(imageCount(), imagesBefore);
    // With no negative numbers among them, a sum of zero means each of the four was set back to
    // zero, so no actor keeps the number of a deleted object.
    EXPECT_EQ(master.horseObj + master.jockeyObj + runner.horseObj + runner.placeObj, 0);
    // Released actors clone again.
    runner.cloneFrom(master);
    // Cloning from an empty master must give an empty actor, which TearDown then releases once
    // more.
    EXPECT_EQ(runner.horseObj, 0) << "nothing to clone from a released master";
}

}  // namespace
