// A jumps race in the race view of a trainer's game, watched through the window's events: the
// fences stand at their real height beside the horses, each horse takes off at each fence it
// comes to and clears it, its feet leave the ground only in those jumps, and the race ends as the
// same race unseen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "course/terrain/terrain_manager.h"
#include "model/engine/race_engine.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "race3d/actors/actor_limbs.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/scene/race_scene.h"
#include "app/game_flow.h"
#include "tests/race_view/race_view_window.h"
#include "tests/support/required_data.h"

namespace {

using namespace screentest;
using namespace raceviewtest;
using namespace runnerAnim;

// Hooves this far above the ground under them: the horse is in the air.
constexpr float kOffTheGround = 1.0f;

bool jumping(std::int32_t g) { return (g >= kJump && g <= kJumpLow) || (g >= kFastJumpLow && g <= kEarlyTakeOffHighFall); }

// The lowest point of the four hooves above the ground under it, in world units; the horse is
// posed at its frame first, as it is drawn, also when it is off the screen. A far runner's
// hooves are those of its coarse horse.
float hoofClearance(objectRecord* horse, const cTerrainManager& ground) {
    if (g_pAnimationManager) g_pAnimationManager->applyBakedFrame(horse, true);
    objectUpdateMatrix(horse);
    float lowest = 1e9f;
    for (int mesh : {3, 8, 9, 10, actorModel::kFarHorseMesh}) {
        if (static_cast<std::size_t>(mesh) >= horse->meshes.size()) continue;
        const K3D::cMesh* m = horse->meshes[static_cast<std::size_t>(mesh)];
        if (!m->limbVisible) continue;
        vertexLayout layout;
        const_cast<K3D::cMesh*>(m)->getVertexFormat(layout);
        for (int v = 0; v < m->vertexCount; ++v) {
            Vec3 w;
            vec3TransformCoord(w, actorLimbs::vertexPosition(m, layout, v), horse->worldMatrix);
            lowest = std::min(lowest, w.y - ground.getHeight(w.x, w.z));
        }
    }
    return lowest;
}

class RaceViewJumps : public RaceViewWindow {
protected:
    // The next frame's length: short while a runner still racing is in the run-up to a fence or
    // over it, else as long as the field cannot reach the next run-up in, a second at most (a
    // runner runs well under ten lengths a second). fences and length in percent of the race.
    static std::uint32_t frameBeforeNextRunUp(const std::vector<double>& fences, double length) {
        constexpr std::uint32_t kShortMs = 40, kLongestMs = 1000;
        constexpr double kRunUp = 1.5, kOver = 0.5, kFastestLengthsPerSecond = 10.0;
        double gap = 1e9;   // lengths to the nearest run-up ahead of a runner
        for (int i = 1; i <= raceView().currentRace->runners; ++i) {
            const auto at = static_cast<std::size_t>(i);
            if (state().runnerStatus[at] != RaceState::kRacing || state().runnerGone[at] != 0) continue;
            const double p = state().progress[at];
            for (double x : fences) {
                const double past = (p - x) / length;
                if (past > -kRunUp && past < kOver) return kShortMs;
                if (past <= -kRunUp) gap = std::min(gap, -past - kRunUp);
            }
        }
        const double ms = gap / kFastestLengthsPerSecond * 1000.0;
        return static_cast<std::uint32_t>(std::clamp(ms, static_cast<double>(kShortMs), static_cast<double>(kLongestMs)));
    }
    // The trainer's game again from the seed, the jumps season on as well as the flat.
    void restartWithJumps() {
        endGame();
        seedRandom(kSeed);
        g_generalSettings.setGameMode(1);
        g_generalSettings.setByte(flowsettings::kFlatOn, 1);
        g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
        startGame("Ann Trainer");
        ASSERT_TRUE(GameFacade::gameRunning());
        beginDayForScreens(false);
        g_turnFirstPlayer = 1;
        setCurrentPlayer(1);
        ASSERT_EQ(growPlayerYard(1, kSmallYard), kSmallYard);
        g_appSettings.raceGraphicsSwitch = 1;
        raceView().clockSource = testClock;
        ASSERT_TRUE(makeNextRaceCurrent());
        noteRace();
    }
    // The races before the first steeplechase run unseen, on into the next days when a day has
    // none (winter days share the jumps with the all-weather flat); false after a week without.
    bool makeChaseCurrent() {
        int days = 0;
        for (int k = 0; k < 120; ++k) {
            if (currentRace().layoutObstacleKind == 1 && currentRace().runners >= 4) return true;
            runRaceUnseen();
            while (!makeNextRaceCurrent()) {
                if (++days > 7) return false;
                playRestOfDay();
                beginDayForScreens(false);
            }
            noteRace();
        }
        return false;
    }
    // The day's steeplechase run unseen, then one third of its stages watched in the same game
    // afresh (0 the first): the stages before it run at once, as a skip runs them, and those
    // after it as Escape runs them. The picture over a fence in the last third is saved as shot.
    // hoovesPosed: the horse's vertices are posed on the CPU (Direct3D 9), so the hooves'
    // height above the ground can be measured; Direct3D 11 poses them in its vertex shader.
    static constexpr int kThirds = 3;
    void watchAChase(int third, const char* shot, bool hoovesPosed);
};

// The same race on a Direct3D 11 game window.
class RaceViewJumpsDx11 : public RaceViewJumps {
protected:
    void SetUp() override {
        useDirect3D11Window();
        if (IsSkipped() || HasFatalFailure()) return;
        RaceViewJumps::SetUp();
    }
};

// The thirds of the race run as tests of their own, side by side.
TEST_F(RaceViewJumps, EachHorseJumpsEachFenceItReachesInTheFirstThirdAndTheRaceEndsAsUnseen) {
    watchAChase(0, nullptr, true);
}

TEST_F(RaceViewJumps, EachHorseJumpsEachFenceItReachesInTheMiddleThirdAndTheRaceEndsAsUnseen) {
    watchAChase(1, nullptr, true);
}

TEST_F(RaceViewJumps, EachHorseJumpsEachFenceItReachesInTheLastThirdAndTheRaceEndsAsUnseen) {
    watchAChase(2, "race_view_fence.png", true);
}

TEST_F(RaceViewJumpsDx11, EachHorseJumpsEachFenceItReachesInTheFirstThirdAndTheRaceEndsAsUnseen) {
    watchAChase(0, nullptr, false);
}

TEST_F(RaceViewJumpsDx11, EachHorseJumpsEachFenceItReachesInTheMiddleThirdAndTheRaceEndsAsUnseen) {
    watchAChase(1, nullptr, false);
}

TEST_F(RaceViewJumpsDx11, EachHorseJumpsEachFenceItReachesInTheLastThirdAndTheRaceEndsAsUnseen) {
    watchAChase(2, "race_view_dx11_fence.png", false);
}

void RaceViewJumps::watchAChase(int third, const char* shotName, bool hoovesPosed) {
    ASSERT_NO_FATAL_FAILURE(restartWithJumps());
    ASSERT_TRUE(makeChaseCurrent()) << "the trainer's first week holds a steeplechase";
    runRaceUnseen();
    const Placings unseen = placings();
    ASSERT_NE(unseen[0], 0) << "the unseen run stored a winner";
    ASSERT_NO_FATAL_FAILURE(restartWithJumps());
    ASSERT_TRUE(makeChaseCurrent());
    ASSERT_EQ(placings(), Placings{}) << "the race has not run in this game";

    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    if (gCourseLoaded == 0 || gCourseScene == nullptr || gCourseScene->terrain() == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    const cTerrainManager& ground = *gCourseScene->terrain();
    // The obstacles stand as high beside the runners as real ones do: a chase fence's wings
    // (about two metres) nearly as high as a horse with its head up (about 2.3), not at its knees.
    ASSERT_FALSE(gCourseScene->fenceObjects.empty());
    float fenceHeight = 0.0f;
    for (int fence : gCourseScene->fenceObjects) fenceHeight = std::max(fenceHeight, objectSizeY(fence, 1));
    const float horseHeight = objectSizeY(gRaceActors[1].horseObj, 1);
    EXPECT_GT(fenceHeight, 0.75f * horseHeight) << "fence " << fenceHeight << ", horse " << horseHeight;
    // Its brush, 1.4 of the wings' 2.1 metres, is what a horse's hooves clear at the top of its jump.
    const float brushHeight = fenceHeight * 1.4f / 2.1f;
    std::vector<double> fences;
    for (const course::ObstacleMark& m : gRaceRoute->obstacleMarks()) fences.push_back(m.percent);
    ASSERT_GE(fences.size(), 4u) << "the course shows the race's fences";
    const int runners = raceView().currentRace->runners;
    const double length = 100.0 / (raceView().currentRace->distance * 84.0);   // a length, percent of the race
    // How far a runner is past the nearest fence, in lengths (before it: negative).
    const auto toFence = [&](double progress) {
        double nearest = 1e9;
        for (double x : fences)
            if (std::abs(progress - x) < std::abs(nearest)) nearest = progress - x;
        return nearest / length;
    };
    // The stages before the third run at once, unseen, and the view goes on from there.
    const int firstStage = state().stageCount * third / kThirds;
    const bool lastThird = third == kThirds - 1;
    const int endStage = state().stageCount * (third + 1) / kThirds;
    if (third > 0) {
        runToStage(2);
        runAheadTo(firstStage);
        ASSERT_EQ(state().currentStage, firstStage);
    }
    // Where each runner was and the take-offs the engine had been told of as the watch began.
    std::vector<double> fromProgress(static_cast<std::size_t>(runners) + 1, 0.0);
    std::vector<int> notedBefore(static_cast<std::size_t>(runners) + 1, 0);
    for (int i = 1; i <= runners; ++i) {
        fromProgress[static_cast<std::size_t>(i)] = state().progress[static_cast<std::size_t>(i)];
        notedBefore[static_cast<std::size_t>(i)] = gRaceEngine.takeOffsNoted(i);
    }
    const auto watching = [&] {
        return raceView().resultsStored == 0 && (lastThird || state().currentStage < endStage);
    };

    // One jump of a runner: where it began and where it was highest above the ground.
    // One jump of a runner: where it began, where its animation was half through (the top of
    // its flight) and how high the hooves were there.
    struct jump {
        int runner;
        double start, top = -1.0;
        float topClearance = 0.0f;
        double lastProgress = 0.0;
        float lastShare = 0.0f;
    };
    std::vector<jump> jumps;
    std::vector<int> open(static_cast<std::size_t>(runners) + 1, -1);   // index in jumps, by runner
    // A runner in the air as the watch begins took off unseen: that jump is not judged.
    constexpr int kUnseenTakeOff = -2;
    for (int i = 1; i <= runners; ++i)
        if (jumping(gRaceActors[static_cast<std::size_t>(i)].animState())) open[static_cast<std::size_t>(i)] = kUnseenTakeOff;
    std::vector<double> reached(fromProgress);
    std::vector<bool> runningAtEnd(static_cast<std::size_t>(runners) + 1, false);
    std::uint32_t nextSample = state().raceClock + 1000;
    bool shot = false;
    for (int f = 0; f < 4 * kMostFrames && watching(); ++f) {
        // Short frames in the run-up to the fences and over them; between them frames that end
        // before the first runner can reach the next run-up.
        tick(frameBeforeNextRunUp(fences, length));
        if (state().replayMode != 0 || raceView().resultsStored != 0) break;
        const bool sampling = state().raceClock >= nextSample;
        if (sampling) nextSample += 1000;
        for (int i = 1; i <= runners; ++i) {
            const auto at = static_cast<std::size_t>(i);
            cHorseActor& a = gRaceActors[at];
            const bool running = state().runnerStatus[at] == RaceState::kRacing && state().runnerGone[at] == 0;
            runningAtEnd[at] = running;
            if (!running) {
                open[at] = -1;
                continue;
            }
            const double p = state().progress[at];
            reached[at] = p;
            const bool inJump = jumping(a.animState());
            if (!inJump) open[at] = -1;
            if (inJump && open[at] == kUnseenTakeOff) continue;
            if (!inJump && !sampling) continue;
            const float clearance = hoovesPosed ? hoofClearance(a.horseRecord(), ground) : 0.0f;
            if (inJump && open[at] < 0) {
                open[at] = static_cast<int>(jumps.size());
                jumps.push_back({i, p});
            }
            if (inJump) {
                // The top of the flight between this frame and the one before, and the hooves'
                // height there, the horse posed at its animation's middle frame.
                jump& j = jumps[static_cast<std::size_t>(open[at])];
                const float share = a.animationProgress();
                if (j.top < 0.0 && share >= 0.5f) {
                    j.top = share > j.lastShare && j.lastProgress > 0.0
                                ? j.lastProgress + (p - j.lastProgress) * (0.5f - j.lastShare) / (share - j.lastShare)
                                : p;
                    objectRecord* horse = a.horseRecord();
                    const float kept = horse->frame;
                    horse->frame = 0.5f * static_cast<float>(a.horseFrameStart + a.horseFrameEnd);
                    j.topClearance = hoovesPosed ? hoofClearance(horse, ground) : kOffTheGround + 1.0f;
                    horse->frame = kept;
                    if (hoovesPosed) hoofClearance(horse, ground);
                }
                j.lastProgress = p;
                j.lastShare = share;
            }
            if (sampling && p < 100.0 && clearance > kOffTheGround) {
                // Each second's look: a horse off the ground is jumping a fence.
                EXPECT_TRUE(inJump) << "runner " << i << " is off the ground at " << p;
                EXPECT_LT(std::abs(toFence(p)), 1.5) << "runner " << i << " is off the ground away from the fences";
            }
            // The picture over a fence, past the first few where the field is still bunched: the
            // leader in the air at it.
            const bool inTheAir = hoovesPosed ? clearance > 2.0f : std::abs(a.animationProgress() - 0.5f) < 0.15f;
            if (shotName && !shot && i == state().leader && inJump && inTheAir && std::abs(toFence(p)) < 0.3 && p > fences[2]) {
                shot = true;
                frame(shotName);
            }
        }
    }
    // The take-offs told to the engine while the race was watched, by runner.
    std::vector<int> notedWatched(static_cast<std::size_t>(runners) + 1, 0);
    for (int i = 1; i <= runners; ++i)
        notedWatched[static_cast<std::size_t>(i)] = gRaceEngine.takeOffsNoted(i) - notedBefore[static_cast<std::size_t>(i)];
    // Escape runs the rest of the race at once.
    if (!lastThird && raceView().resultsStored == 0) escape();
    ASSERT_EQ(raceView().resultsStored, 1);
    EXPECT_EQ(placings(), unseen) << "the race watched ends as the race unseen";
    if (shotName) { EXPECT_TRUE(shot) << "a picture of the leader over a fence"; }

    // Every jump begins in the run-up to a fence and is highest over it, clear of the ground.
    for (const jump& j : jumps) {
        EXPECT_LE(toFence(j.start), 0.0) << "runner " << j.runner << " takes off before the fence, at " << j.start;
        EXPECT_GT(toFence(j.start), -1.5) << "runner " << j.runner << " takes off in the run-up, at " << j.start;
        EXPECT_LT(std::abs(toFence(j.top)), 0.5) << "runner " << j.runner << " is highest over the fence, at " << j.top;
        if (hoovesPosed) {
            EXPECT_GT(j.topClearance, brushHeight) << "runner " << j.runner << " clears the fence at " << j.top;
        } else {
            EXPECT_GT(j.topClearance, kOffTheGround) << "runner " << j.runner << " is in the air at " << j.top;
        }
    }
    // Each runner jumps each fence it came to once while it was watched; a runner whose race
    // ended at a fence may have begun its jump there.
    std::size_t fencesWatched = 0;
    for (double x : fences) {
        bool passed = false;
        for (int i = 1; i <= runners; ++i)
            passed = passed || (fromProgress[static_cast<std::size_t>(i)] < x && reached[static_cast<std::size_t>(i)] > x);
        fencesWatched += passed ? 1 : 0;
    }
    for (int i = 1; i <= runners; ++i) {
        const auto at = static_cast<std::size_t>(i);
        for (double x : fences) {
            // A fence whose run-up it had begun before the watch is not judged.
            if (x - 2.0 * length < fromProgress[at]) continue;
            const auto count = std::count_if(jumps.begin(), jumps.end(), [&](const jump& j) {
                return j.runner == i && std::abs(j.start - x) < 2.0 * length;
            });
            if (reached[at] > x) {
                EXPECT_EQ(count, 1) << "runner " << i << " at the fence at " << x;
            } else if (reached[at] < x - 2.0 * length) {
                EXPECT_EQ(count, 0) << "runner " << i << " never came to " << x;
            }
        }
    }
    EXPECT_GE(fencesWatched, 2u) << "a third of the race holds fences";
    EXPECT_GT(jumps.size(), fencesWatched) << "the field jumped";
    // The view told the engine of each take-off it showed of a runner that came home or was
    // still racing when the watch ended.
    for (int i = 1; i <= runners; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (reached[at] < 100.0 && !runningAtEnd[at]) continue;
        const auto mine = std::count_if(jumps.begin(), jumps.end(), [&](const jump& j) { return j.runner == i; });
        EXPECT_EQ(notedWatched[at], mine) << "runner " << i;
    }
}

}  // namespace
