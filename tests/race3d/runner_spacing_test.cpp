// A field of twenty on a shipped course: no two runners' drawn horse and rider bodies meet, and
// each runner's blob shadow lies under its own body, at the start and through the race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "runner_footprint.h"
#include "scene_fixture.h"

namespace {

using namespace scenerun;
using racefoot::Footprint;
using racefoot::footprintOf;
using racefoot::overlap;

// Both helpers read gRaceActors as the last update left it, so a course must be loaded and a frame
// stepped before they are called.
template <class Device>
class RunnerSpacing : public SceneTest<Device> {
protected:
    // The pairs of runners whose bodies meet, as "i-j" texts.
    std::vector<std::string> meetings(int runners) {
        // Slot 0 stays empty so that indices match gRaceActors, where runners count from 1.
        std::vector<Footprint> f(static_cast<std::size_t>(runners) + 1);
        for (int i = 1; i <= runners; ++i) f[static_cast<std::size_t>(i)] = footprintOf(gRaceActors[static_cast<std::size_t>(i)]);
        std::vector<std::string> met;
        for (int i = 1; i <= runners; ++i) {
            // A runner with no mesh counted keeps a half width of -1e9, which overlap can never
            // report as a meeting; this check makes that case fail instead of passing unnoticed.
            EXPECT_GT(f[static_cast<std::size_t>(i)].halfWidth, 2.0f) << "runner " << i << " has its models";
            for (int j = i + 1; j <= runners; ++j)
                if (overlap(f[static_cast<std::size_t>(i)], f[static_cast<std::size_t>(j)]))
                    met.push_back(std::to_string(i) + "-" + std::to_string(j));
        }
        return met;
    }
    // The runners whose shadow's centre lies off the middle half of their body's footprint.
    std::vector<std::string> misplaced(int runners) {
        std::vector<std::string> off;
        for (int i = 1; i <= runners; ++i) {
            const cHorseActor& a = gRaceActors[static_cast<std::size_t>(i)];
            const racefoot::Footprint f = footprintOf(a);
            float x = 0, z = 0;
            if (!racefoot::shadowCentre(a, x, z)) {
                off.push_back(std::to_string(i) + " has no shadow");
                continue;
            }
            racefoot::Footprint middle = f;
            // Halving the half sizes keeps centre and heading: with a half length of 40, the
            // shadow's centre may lie up to 20 ahead or behind.
            middle.halfLength /= 2, middle.halfWidth /= 2;
            if (!racefoot::covers(middle, x, z)) {
                const float dx = x - f.cx, dz = z - f.cz;
                off.push_back(std::to_string(i) + ": " + std::to_string(dx * f.fx + dz * f.fz) + " along, " +
                              std::to_string(dx * f.fz - dz * f.fx) + " across");
            }
        }
        return off;
    }
};
using Direct3D9 = ::testing::Types<enginetest::DeviceTest>;
TYPED_TEST_SUITE(RunnerSpacing, Direct3D9);

TYPED_TEST(RunnerSpacing, TwentyRunnersBodiesNeverMeetAndEachShadowLiesUnderItsBodyFromTheStartToTheFinish) {
    constexpr int kRunners = 20;
    ASSERT_TRUE(this->load(kFlatRace, kRunners));
    this->startRace(kFlatRace, kRunners, 31u);
    // A fatal assertion inside startRace only returns from that helper, so the test has to stop
    // itself here.
    ASSERT_FALSE(this->HasFatalFailure());
    // At the start, before the off.
    gRaceRunning = 0;
    // Places the runners without advancing the race clock; startRace had set gRaceRunning to 1,
    // hence the reset before it.
    this->standingFrame();
    EXPECT_EQ(this->meetings(kRunners), std::vector<std::string>{}) << "at the start";
    EXPECT_EQ(this->misplaced(kRunners), std::vector<std::string>{}) << "shadows at the start";
    gRaceRunning = 1;
    int frames = 0, samples = 0;
    // The cap of 36000 frames, 576 seconds of race clock at 16 ms each, ends a race that never
    // finishes; the raceOver check below then fails.
    while (!this->state_.raceOver && frames < 60 * 600) {
        this->raceFrame(false);
        // Measures every 15th frame, that is every 240 ms of race clock.
        if (++frames % 15 != 0) continue;
        ++samples;
        const std::vector<std::string> met = this->meetings(kRunners);
        ASSERT_EQ(met, std::vector<std::string>{}) << "frame " << frames << ", leader at "
                                                   << this->state_.progress[static_cast<std::size_t>(this->state_.leader)];
        ASSERT_EQ(this->misplaced(kRunners), std::vector<std::string>{}) << "shadows at frame " << frames;
    }
    EXPECT_EQ(this->state_.raceOver, 1);
    // Needs at least 1515 frames, so a race that ends almost at once cannot pass with hardly
    // anything measured.
    EXPECT_GT(samples, 100);
    gRaceRunning = 0;
    race3dCleanup();
}

}  // namespace
