// The race view's own steps around a shipped course, as every caller of the scene takes them
// (the race benchmark too): the weather set up before the load gives the course its sky, and the
// runners mapped and cued after the load gallop once the race is off.
#include <gtest/gtest.h>

#include <cstdlib>

#include "race3d/race/runner_cues.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"
#include "race3d/weather/race_weather.h"
#include "scene_fixture.h"

namespace {

using namespace scenerun;

template <class Device>
class SceneViewSteps : public SceneTest<Device> {
protected:
    void TearDown() override {
        delete gRunnerCues;
        gRunnerCues = nullptr;
        raceView().state = RaceState{};
        gRaceWeather.state = nullptr;
        SceneTest<Device>::TearDown();
    }

    // Frames after the off: the cues, the placement with the engine's tick, the camera.
    void viewFrames(int count) {
        for (int f = 0; f < count && !raceView().state.raceOver; ++f) {
            raceView().state.raceClock += kFrameMs;
            this->beginEngineFrame();
            raceview::sceneUpdate(true);
            if (gRaceCamera) gRaceCamera->update(false, false, 0.0f);
            k3dResetTime();
        }
    }

    static bool standing(const cHorseActor& a) {
        const int s = a.animState();
        return s == runnerAnim::kStoodStill || s == runnerAnim::kStoodStillHead || s == runnerAnim::kStoodStillLegs;
    }
};
TYPED_TEST_SUITE(SceneViewSteps, Devices, DeviceNames);

TYPED_TEST(SceneViewSteps, TheWeatherSetUpWithoutARaceDayStillGivesTheCourseASky) {
    // Without the weather's state the load has no sky to choose, and the sky stays empty.
    gRaceWeather.state = nullptr;
    ASSERT_TRUE(this->load(kFlatRace, 4));
    EXPECT_EQ(gCourseScene->skyImage, 0) << "no sky without the race's weather";
    race3dCleanup();

    RaceViewResources& v = raceView();
    v.raceDay = nullptr;
    v.currentRace = nullptr;
    v.noteMeeting = v.noteRace = 1;
    raceview::weatherSetUp();
    EXPECT_EQ(gRaceWeather.state, &v.state);
    ASSERT_TRUE(this->load(kFlatRace, 4));
    EXPECT_NE(gCourseScene->skyImage, 0) << "a fine day's sky picture";
    EXPECT_EQ(gRaceWeather.skyPicture[1].rfind("day_", 0), 0u) << gRaceWeather.skyPicture[1];
}

TYPED_TEST(SceneViewSteps, RunnersMappedAndCuedAfterTheLoadGallopOnceTheRaceIsOff) {
    constexpr int kRunners = 8;
    struct row {
        bool cued;
    };
    for (const row r : {row{false}, row{true}}) {
        SCOPED_TRACE(r.cued ? "with the view's cues" : "without cues");
        raceView().state = RaceState{};
        ASSERT_TRUE(this->load(kFlatRace, kRunners));
        for (auto& a : gRunnerActor) a = nullptr;
        raceview::mapRunnerActors();
        for (int i = 1; i <= kRunners; ++i) {
            EXPECT_EQ(gRunnerActor[static_cast<std::size_t>(i)], &gRaceActors[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(gRaceActors[static_cast<std::size_t>(i)].number, i) << "the saddle cloth of a race without a card";
        }
        EXPECT_EQ(gRunnerActor[kRunners + 1], nullptr);
        if (r.cued) {
            // The cues draw their choices from the placement's generator, as the view sets it.
            gPlacementView.randBelow = [](int n) { return n > 0 ? std::rand() % n : 0; };
            raceview::createRunnerCues(kFlatRace.furlongs);
            ASSERT_NE(gRunnerCues, nullptr);
            EXPECT_EQ(gRunnerCues->settings.runnerCount, kRunners);
            EXPECT_EQ(gRunnerCues->settings.furlongs, 8);
        }
        this->startRaceOn(raceView().state, kFlatRace, kRunners, 77u);
        ASSERT_FALSE(this->HasFatalFailure());
        // Four seconds of the race: the field is away from the stalls.
        this->viewFrames(250);
        int standingRunners = 0;
        for (int i = 1; i <= kRunners; ++i)
            if (this->standing(gRaceActors[static_cast<std::size_t>(i)])) ++standingRunners;
        if (r.cued) {
            EXPECT_EQ(standingRunners, 0) << "every runner in its stride";
        } else {
            EXPECT_EQ(standingRunners, kRunners) << "without cues the runners slide along in their standing pose";
        }
        delete gRunnerCues;
        gRunnerCues = nullptr;
        gRaceRunning = 0;
        race3dCleanup();
    }
}

}  // namespace
