// The follow camera after the finish on the shipped flat course: while the result is up the field
// runs on past the post, eases and pulls up along the run-out, and the picture keeps showing it
// from beside the course, at 60 frames a second as at 5 and 2.5. Each frame's time is the test's
// own, so the machine's speed plays no part.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/race3d/camera_picture.h"
#include "tests/race3d/scene_fixture.h"

namespace {

using namespace scenerun;

constexpr int kRunners = 12;

template <class Device>
class FinishShot : public SceneTest<Device> {};

// The camera's sums are the same on either device; the Direct3D 9 one is enough.
using OneDevice = ::testing::Types<enginetest::DeviceTest>;
TYPED_TEST_SUITE(FinishShot, OneDevice, DeviceNames);

TYPED_TEST(FinishShot, TheFieldStaysInThePictureAsItRunsOnAndPullsUp) {
    if (!courseBuilt(kFlatRace.name)) CORVANEL_SKIP_WITHOUT_DATA() << "no " << kFlatRace.name;
    gRaceCameraInput.frameSeconds = [] { return k3dTimeSeconds(); };
    for (const std::uint32_t frameMs : {16u, 200u, 400u}) {
        SCOPED_TRACE(std::to_string(frameMs) + " ms frames");
        ASSERT_TRUE(this->load(kFlatRace, kRunners));
        this->startRace(kFlatRace, kRunners, 77u);
        ASSERT_FALSE(this->HasFatalFailure());
        RaceState& s = this->state_;
        this->standingFrame();
        std::uint32_t overAt = 0;
        int watched = 0, thin = 0, worstShown = kRunners;
        float lowestEye = 1e9f, highestEye = -1e9f;
        std::string firstThin;
        for (int frames = 0; frames < 40000; ++frames) {
            this->raceFrame(false, frameMs);
            if (s.raceOver && overAt == 0) overAt = s.raceClock;
            if (overAt != 0 && s.raceClock > overAt + 30000) break;
            // From a little after the last finisher, while the field eases, walks and stands.
            if (overAt == 0 || s.raceClock < overAt + 2000) continue;
            int finishers = 0, shown = 0;
            for (int i = 1; i <= kRunners; ++i) {
                if (s.finishClock[static_cast<std::size_t>(i)] == 0 || s.runnerStatus[i] != RaceState::kRacing) continue;
                const cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
                ++finishers;
                shown += inPicture(Vec3(a.positionX(), a.positionY() + 8.0f, a.positionZ()), 0.02f) ? 1 : 0;
            }
            ++watched;
            // Pictures of the shot as the field eases, walks and stands.
            const std::uint32_t after = s.raceClock - overAt;
            for (const std::uint32_t shot : {4000u, 12000u, 26000u})
                if (frameMs == 16 && after >= shot && after < shot + frameMs) {
                    this->drawFrame();
                    this->drawFrame();
                    this->save("finish_shot_" + std::to_string(shot / 1000) + "s.bmp");
                }
            worstShown = std::min(worstShown, shown);
            if (shown * 2 < finishers) {
                ++thin;
                if (firstThin.empty())
                    firstThin = std::to_string(s.raceClock - overAt) + " ms after the last finisher: " +
                                std::to_string(shown) + " of " + std::to_string(finishers);
            }
            // Beside the course at a camera's height, not under the ground nor up in the sky.
            const float x = currentCameraPositionX(), z = currentCameraPositionZ();
            const float above = currentCameraPositionY() - gCourseScene->terrain()->getHeight(x, z);
            lowestEye = std::min(lowestEye, above);
            highestEye = std::max(highestEye, above);
        }
        EXPECT_NE(overAt, 0u) << "the race ran to its end";
        EXPECT_GT(watched, 0);
        EXPECT_EQ(thin, 0) << "frames showing fewer than half the finishers (at worst " << worstShown << "), first "
                           << firstThin;
        EXPECT_GT(lowestEye, 3.0f);
        EXPECT_LT(highestEye, 150.0f);
        race3dCleanup();
    }
}

}  // namespace
