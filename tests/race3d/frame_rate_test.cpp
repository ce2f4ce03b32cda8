// The race as the view draws it at any frame rate, on the shipped flat course: the runners' actors
// stand where the race has them, the follow camera keeps its runner whole in the picture with the
// leaders, moves as the camera bar asks, shows the winner at the line, and the field runs on past
// the post and pulls up, at 5
// and 2.5 frames a second as at 60 and through a frame the machine took a second and a half over.
// Each frame's time is the test's own, so the machine's speed plays no part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "tests/race3d/camera_picture.h"
#include "tests/race3d/scene_fixture.h"

namespace {

using namespace scenerun;

constexpr int kRunners = 12;
// A runner's actor may trail the place the race has it by up to a length (about 25 units): the
// placement's smoothing at 60 frames a second.
constexpr float kDrawnWithin = 25.0f;
constexpr std::uint32_t kCatchUpMs = 500;

float apart(const Vec3& a, const Vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// How the test's machine runs the view: its frame time, and one frame that takes far longer.
struct Pace {
    const char* name;
    std::uint32_t frameMs;
    std::uint32_t hitchMs;   // one frame this long once the leader is 40 percent home (0 none)
};

template <class Device>
class FrameRate : public SceneTest<Device> {};

// The view's sums are the same on either device; the Direct3D 9 one is enough.
using OneDevice = ::testing::Types<enginetest::DeviceTest>;
TYPED_TEST_SUITE(FrameRate, OneDevice, DeviceNames);

TYPED_TEST(FrameRate, TheViewFollowsTheRaceAndTheFieldPullsUpAtAnyFrameRate) {
    if (!courseBuilt(kFlatRace.name)) CORVANEL_SKIP_WITHOUT_DATA() << "no " << kFlatRace.name;
    // The camera's frame time is the engine's, as in the game.
    gRaceCameraInput.frameSeconds = [] { return k3dTimeSeconds(); };
    const Pace paces[] = {{"60 fps", 16, 0}, {"5 fps", 200, 0}, {"2.5 fps", 400, 0}, {"60 fps, a 1.5 s frame", 16, 1500}};
    for (const Pace& pace : paces) {
        SCOPED_TRACE(pace.name);
        ASSERT_TRUE(this->load(kFlatRace, kRunners));
        this->startRace(kFlatRace, kRunners, 77u);
        ASSERT_FALSE(this->HasFatalFailure());
        RaceState& s = this->state_;
        for (int i = 1; i <= kRunners; ++i) s.sideSlot[static_cast<std::size_t>(i)] = 164 - i * 13;
        this->standingFrame();
        bool hitched = pace.hitchMs == 0, winnerSeen = false;
        int driftFrames = 0, frames = 0, outOfPicture = 0, checked = 0;
        float worstDrift = 0.0f;
        std::string firstMiss;
        std::uint32_t overAt = 0, hitchAt = 0;
        int presetStep = 0;
        Vec3 nearOff, farOff;
        while (frames < 20000) {
            const int leader = s.leader;
            std::uint32_t ms = pace.frameMs;
            if (!hitched && leader > 0 && s.progress[static_cast<std::size_t>(leader)] > 40.0) {
                ms = pace.hitchMs, hitched = true;
                hitchAt = s.raceClock + ms;
            }
            this->raceFrame(false, ms);
            // The race time of a long frame reaches the placement in the frame after it (the
            // engine steps after the runners are placed): they close up on it over half a second.
            const bool catchingUp = hitchAt != 0 && s.raceClock <= hitchAt + kCatchUpMs;
            ++frames;
            if (s.raceOver && overAt == 0) overAt = s.raceClock;
            if (overAt != 0 && s.raceClock > overAt + 6000) break;
            for (int i = 1; i <= kRunners; ++i) {
                const cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
                if (s.runnerStatus[i] != RaceState::kRacing || !a.placeRecord) continue;
                const float drift = apart(Vec3(a.positionX(), a.positionY(), a.positionZ()), a.placeRecord->position);
                worstDrift = std::max(worstDrift, drift);
                if (drift > kDrawnWithin && !catchingUp) ++driftFrames;
            }
            // The followed runner (here the leader) whole in the picture from the first furlong
            // to the line, once the camera has found the field after the stalls.
            const int followed = s.leader;
            const cHorseActor& f = gRaceActors[static_cast<std::size_t>(followed)];
            if (followed > 0 && f.progress() > 12.5f && f.progress() <= 100.0f) {
                ++checked;
                if (!wholeInPicture(f)) {
                    ++outOfPicture;
                    if (firstMiss.empty()) firstMiss = std::to_string(f.progress()) + "%";
                }
            }
            // The camera bar's choices move the picture: the far distance preset backs the eye
            // away from the field, the other side turns it across the course.
            if (pace.frameMs == 16 && pace.hitchMs == 0 && followed > 0) {
                const Vec3 eye(currentCameraPositionX(), 0.0f, currentCameraPositionZ());
                const Vec3 runner(f.positionX(), 0.0f, f.positionZ());
                const Vec3 off(eye.x - runner.x, 0.0f, eye.z - runner.z);
                const float p = f.progress();
                if (presetStep == 0 && p > 40.0f) {
                    nearOff = off;
                    gRaceCamera->setDistancePreset(3);
                    presetStep = 1;
                } else if (presetStep == 1 && p > 50.0f) {
                    EXPECT_GT(apart(eye, runner), apart(Vec3(0, 0, 0), nearOff) + 30.0f) << "the far preset backs away";
                    farOff = off;
                    gRaceCamera->toggleSide();
                    presetStep = 2;
                } else if (presetStep == 2 && p > 60.0f) {
                    EXPECT_LT(off.x * farOff.x + off.z * farOff.z, 0.0f) << "the other side looks across the course";
                    gRaceCamera->toggleSide();
                    gRaceCamera->setDistancePreset(2);
                    presetStep = 3;
                }
            }
            // The frame the winner reaches the line shows it there.
            if (!winnerSeen && followed > 0 && f.progress() >= 100.0f) {
                winnerSeen = true;
                EXPECT_TRUE(wholeInPicture(f)) << "the winner crosses the line out of the picture";
            }
        }
        EXPECT_NE(overAt, 0u) << "the race ran to its end";
        EXPECT_EQ(driftFrames, 0) << "actors left where the race has them, by up to " << worstDrift;
        EXPECT_TRUE(winnerSeen);
        if (pace.frameMs == 16 && pace.hitchMs == 0) { EXPECT_EQ(presetStep, 3) << "the camera bar's choices were tried"; }
        // A frame or two as the lead changes hands may lose a nose; the leader stays in the picture.
        EXPECT_LE(outOfPicture * 50, checked) << outOfPicture << " of " << checked << " frames lose the leader, first at " << firstMiss;

        // Six seconds after the last finisher: the field has run on past the post and spread out
        // along the run-out, still moving or pulled up, not stood in a line at the post.
        std::set<int> placesPast;
        int pastPost = 0;
        for (int i = 1; i <= kRunners; ++i) {
            if (s.finishClock[static_cast<std::size_t>(i)] == 0) continue;
            const float p = gRaceActors[static_cast<std::size_t>(i)].progress();
            if (p > 100.5f) ++pastPost;
            placesPast.insert(static_cast<int>(std::lround((p - 100.0f) * 20.0f)));
        }
        EXPECT_GE(pastPost, kRunners - 2) << "finishers drawn past the post";
        EXPECT_GE(placesPast.size(), static_cast<std::size_t>(kRunners / 2)) << "finishers spread along the run-out";
        race3dCleanup();
    }
}

}  // namespace

TEST(PullUp, AFinisherEasesFromItsPaceToAWalkAndStandsWhereTheRunOutEnds) {
    struct Case {
        double pace, room;
    };
    // A roomy run-out, and one too short to ease to a walk in.
    for (const Case c : {Case{0.32, 40.0}, Case{0.32, 0.6}}) {
        SCOPED_TRACE(c.room);
        double lastPast = 0.0, lastSpeed = c.pace;
        bool cantered = false, walked = false;
        for (double t = 0.0; t <= 60.0; t += 0.05) {
            const PullUp p = pullUpAfter(t, c.pace, c.room);
            EXPECT_GE(p.stagesPast, lastPast - 1e-9) << t;
            EXPECT_LE(p.stagesPast - lastPast, c.pace * 0.05 + 1e-9) << "no jump at " << t;
            EXPECT_LE(p.stagesPerSecond, lastSpeed + 1e-9) << "only slower at " << t;
            EXPECT_LE(p.stagesPast, c.room + 1e-9) << t;
            cantered = cantered || (p.stagesPerSecond > 0.15 && p.stagesPerSecond < 0.22);
            walked = walked || (p.stagesPerSecond > 0.0 && p.stagesPerSecond <= 0.15);
            lastPast = p.stagesPast;
            lastSpeed = p.stagesPerSecond;
        }
        EXPECT_TRUE(cantered && walked) << "eased through a canter to a walk";
        if (c.room < 1.0) { EXPECT_NEAR(lastPast, c.room, 1e-6) << "stands at the run-out's end"; }
    }
    EXPECT_EQ(pullUpAfter(0.0, 0.32, 40.0).stagesPast, 0.0);
    EXPECT_EQ(pullUpAfter(5.0, 0.0, 40.0).stagesPast, 0.0) << "no pace, no run-on";
}
