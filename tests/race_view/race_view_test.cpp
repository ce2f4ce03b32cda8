// The race view (screen 900) in a trainer's game, driven through the window's events on a clock
// of the test's own: a race runs stage by stage to its finish and stores what the same race
// gives unseen, Space skips only inside its stages, Tab and slow motion change the clock, Escape
// completes the race first, the result is stored once, a replay shows the same finish, the home
// gallops run, and with races not shown in 3D screen 900 is the television race.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <chrono>
#include <mutex>
#include <thread>

#include "app/gui/display_setup.h"
#include "commentary/commentary.h"
#include "commentary/silent_speech.h"
#include "race3d/sound/race_crowd_audio.h"
#include "race3d/weather/race_weather.h"
#include "app/gui/mouse_cursor.h"
#include "app/menu_bar.h"
#include "facade/race_day_block.h"
#include "model/core/random.h"
#include "course/route/course_route.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "platform/d3d9/d3d9.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/hud/hud_resources.h"
#include "race3d/scene/race_scene.h"
#include "race3d/view/race_view.h"
#include "race3d/view/race_view_parts.h"
#include "tests/support/required_data.h"
#include "screens/stable/training_screen.h"
#include "tests/race_view/race_view_window.h"
#include "tests/screens/stable_yard_window.h"

namespace {

using namespace screentest;
using namespace raceviewtest;

TEST_F(RaceViewWindow, AWatchedRaceRunsStageByStageAndStoresWhatTheSameRaceGivesUnseen) {
    // The same race of the same seeded game, computed without the view.
    const Placings unseen = unseenThenAfresh();
    ASSERT_FALSE(HasFailure());

    // The weather, the crowd and the commentator are on; the crowd's own cues are off, so the
    // spoken commentator calls the race.
    const std::size_t spokenBefore = g_spoken.copy().size();
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    frame("race_view_off.png");
    EXPECT_EQ(raceView().spokenCommentary, 1);
    ASSERT_EQ(gRaceWeather.state, &raceView().state) << "the race's weather is set up";
    const RaceDayMeeting& meeting = dayView().meetings[meeting_];
    EXPECT_EQ(state().windStrength, meeting.weatherBytes[0]);
    EXPECT_EQ(state().cloudType, meeting.weatherCode);
    std::vector<int> stagesSeen;
    for (int i = 0; i < kMostFrames && raceView().resultsStored == 0; ++i) {
        tick(kLongFrameMs);
        if (raceView().resultsStored != 0) break;
        if (stagesSeen.empty() || stagesSeen.back() != state().currentStage) {
            stagesSeen.push_back(state().currentStage);
            if (state().currentStage == state().stageCount / 2) frame("race_view_mid_race.png");
        }
    }
    ASSERT_EQ(raceView().resultsStored, 1) << "stage " << state().currentStage << "/" << state().stageCount;
    // Every stage came in its turn, none skipped, up to the last, and past it once the winner
    // was home while the rest still ran in.
    EXPECT_EQ(stagesSeen.front(), 1);
    EXPECT_EQ(stagesSeen.back(), state().stageCount + 1);
    for (std::size_t k = 1; k < stagesSeen.size(); ++k) EXPECT_EQ(stagesSeen[k], stagesSeen[k - 1] + 1) << k;
    EXPECT_EQ(placings(), unseen);
    // The result comes up, at once or at the end of the finish's replay.
    runUntil([] { return raceView().resultShown != 0; });
    ASSERT_EQ(raceView().resultShown, 1);
    // The panel fades in by the clock.
    for (int i = 0; i < 5; ++i) tick();
    frame("race_view_result.png");
    space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    EXPECT_EQ(raceView().resultsStored, 1) << "leaving stores nothing more";
    EXPECT_EQ(gRaceWeather.state, nullptr) << "the weather ends with the race";

    // The commentator introduced the race, called the off and the finish, in that order. The
    // speech thread takes the last sentence at its next look at the queue.
    auto finishCall = [](const std::string& t) {
        return contains(t, "close") || contains(t, " takes it") || contains(t, " wins") || contains(t, "winner!");
    };
    std::vector<std::string> said;
    for (int wait = 0; wait < 300; ++wait) {
        g_commentary.speakNext();
        said = g_spoken.copy();
        said.erase(said.begin(), said.begin() + static_cast<std::ptrdiff_t>(std::min(spokenBefore, said.size())));
        if (!said.empty() && finishCall(said.back())) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GE(said.size(), 3u);
    EXPECT_TRUE(contains(said.front(), " line up for the ") || contains(said.front(), " run and the going is "))
        << said.front();
    const auto off = std::find_if(said.begin(), said.end(),
                                  [](const std::string& t) { return contains(t, "they're racing") || contains(t, "off."); });
    EXPECT_NE(off, said.end()) << "they're off";
    EXPECT_TRUE(finishCall(said.back())) << said.back();
}

TEST_F(RaceViewWindow, TheRaceRunsOnItsCourseWithEveryRunnerAtItsPlaceAlongTheRoute) {
    // With the crowd's own cues on, the crowd follows the race from the off to the finish.
    g_generalSettings.setByte(GeneralSettings::kCrowdSoundOption, 1);
    ASSERT_TRUE(screenServices().startLiveRace());
    frame();
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceView);
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    static CrowdCueRecorder crowd;
    crowd.kinds.clear();
    EXPECT_EQ(gRaceCrowdAudio.silent, 0);
    gRaceCrowdAudio.setOutput(&crowd);
    ASSERT_NE(gRaceRoute, nullptr);
    ASSERT_NE(gRaceCamera, nullptr);
    const int runners = raceView().currentRace->runners;
    ASSERT_GE(runners, 2);
    for (int i = 1; i < kRaceActors; ++i)
        EXPECT_EQ(gRunnerActor[static_cast<std::size_t>(i)], i <= runners ? &gRaceActors[static_cast<std::size_t>(i)] : nullptr)
            << "runner " << i;
    // Before the off the camera flies over the course.
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kFlyOver);
    space();
    for (int i = 0; i < 100 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kSideFollow);
    frame("race_view_3d_off.png");

    const double length = gRaceRoute->raceDistance();
    ASSERT_GT(length, 0.0);
    int checked = 0;
    bool midShot = false;
    for (int f = 0; f < kMostFrames && raceView().resultsStored == 0; ++f) {
        // The placement puts each actor where the engine left its runner, then ticks.
        const RaceState before = state();
        tick(kLongFrameMs);
        if (before.currentStage < 2 || state().replayMode != 0 || raceView().resultsStored != 0) continue;
        for (int i = 1; i <= runners; ++i) {
            const auto n = static_cast<std::size_t>(i);
            // A finisher runs on past the post as it pulls up.
            if (before.runnerStatus[n] != RaceState::kRacing || before.finishClock[n] != 0) continue;
            ASSERT_NEAR(gRaceActors[n].routeDistance, before.progress[n] / 100.0 * length, 0.001 * length + 1.0)
                << "runner " << i << " at stage " << before.currentStage;
            ++checked;
        }
        if (!midShot && state().currentStage == state().stageCount / 2) {
            midShot = true;
            frame("race_view_3d_mid_race.png");
            // The field is spread along the route, the leader farthest on.
            const int leader = state().order[1], last = state().order[static_cast<std::size_t>(runners)];
            EXPECT_GT(gRaceActors[static_cast<std::size_t>(leader)].routeDistance,
                      gRaceActors[static_cast<std::size_t>(last)].routeDistance);
            EXPECT_GT(gRaceActors[static_cast<std::size_t>(leader)].routeDistance, 0.3 * length);
        }
    }
    ASSERT_EQ(raceView().resultsStored, 1);
    EXPECT_TRUE(midShot);
    EXPECT_GT(checked, runners * 20);
    frame("race_view_3d_finish.png");
    // The start cue at the off, the murmur, the closing crowd, the roar and the finish cue, each
    // livelier than the one before.
    ASSERT_FALSE(crowd.kinds.empty());
    EXPECT_EQ(crowd.kinds.front(), crowdCue::kStart);
    EXPECT_TRUE(std::is_sorted(crowd.kinds.begin(), crowd.kinds.end()));
    for (int kind : {crowdCue::kMiddle, crowdCue::kClosing, crowdCue::kFinish})
        EXPECT_NE(std::find(crowd.kinds.begin(), crowd.kinds.end(), kind), crowd.kinds.end()) << "cue " << kind;
    runUntil([] { return raceView().resultShown != 0; });
    for (int i = 0; i < 30; ++i) frame();
    frame("race_view_3d_result.png");
    space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    EXPECT_EQ(gCourseLoaded, 0) << "leaving the view unloads its course";
    for (int i = 1; i < kRaceActors; ++i) EXPECT_EQ(gRunnerActor[static_cast<std::size_t>(i)], nullptr);
}

// The fly-over before the off is the player's to end: a click made while the first frame loads
// the course (the click that brought the race, the shop's skip clicked again) is let go, and the
// next click after it starts the race.
TEST_F(RaceViewWindow, AClickWhileTheCourseLoadsLeavesTheFlyOverUpUntilTheNextClick) {
    static bool clickDue = false;
    clickDue = true;
    // The view reads its clock while it loads the course: the click comes then.
    raceView().clockSource = [] {
        if (clickDue && raceView().startPending != 0 && raceView().viewOpen != 0) {
            clickDue = false;
            pushMouse(400, 400, SDL_MOUSEBUTTONDOWN);
            pushMouse(400, 400, SDL_MOUSEBUTTONUP);
        }
        return testClock();
    };
    ASSERT_TRUE(screenServices().startLiveRace());
    frame();
    frame();
    ASSERT_EQ(g_screenId, kScreenRaceView);
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the course folders and the runners are made by the build";
    EXPECT_FALSE(clickDue) << "the click came while the course loaded";
    for (int i = 0; i < 10; ++i) tick();
    EXPECT_EQ(raceView().viewPhase, kViewPreRace) << "the race waits for the player";
    ASSERT_NE(gRaceCamera, nullptr);
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kFlyOver);
    clickAt(400, 400);
    EXPECT_EQ(raceView().viewPhase, kViewRacing) << "the player's click starts it";
    raceView().clockSource = testClock;
}

TEST_F(RaceViewWindow, SpaceSkipsToTheLastStageButOneOnlyFromStageTwoToFourBeforeTheEnd) {
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    const int n = state().stageCount;
    ASSERT_GE(n, 20);
    // At stage 1 the skip is refused.
    space();
    EXPECT_EQ(state().currentStage, 1);
    runToStage(2);
    ASSERT_EQ(state().currentStage, 2);
    tab();
    ASSERT_EQ(state().clockRate, 3.0);
    space();
    EXPECT_EQ(state().currentStage, n - 1);
    EXPECT_EQ(state().clockRate, 1.0) << "a skip returns to normal speed";
    EXPECT_EQ(state().catchUpStage, 0);
    EXPECT_EQ(state().raceOver, 0);
    // From there on Space skips nothing; the race ends in real time.
    const std::uint32_t clock = state().raceClock;
    space();
    EXPECT_EQ(state().currentStage, n - 1);
    EXPECT_GE(state().raceClock, clock);
    runUntil([] { return raceView().resultsStored != 0; });
    EXPECT_EQ(raceView().resultsStored, 1);
}

TEST_F(RaceViewWindow, EscapeIsIgnoredAtStageOneAndLaterCompletesTheRaceStoringItOnce) {
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    escape();
    EXPECT_EQ(g_screenId, kScreenRaceView);
    EXPECT_EQ(state().currentStage, 1);
    EXPECT_EQ(raceView().resultsStored, 0);
    runToStage(3);
    escape();
    EXPECT_EQ(state().raceOver, 1) << "the race ran to its end";
    EXPECT_EQ(raceView().resultsStored, 1);
    EXPECT_NE(placings()[0], 0);
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    // A later call of the finish stores nothing again.
    endRace(true, true, 0, 0);
    EXPECT_EQ(raceView().resultsStored, 1);
}

// The key that leaves the result, as a test of its own: true for Escape, false for Space.
class RaceViewResultKey : public RaceViewWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(RaceViewResultKey, WithTheResultUpTheKeyLeavesWithoutStoringTwice) {
    const bool useEscape = GetParam();
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    // Only the finish is looked at: the race goes on from two furlongs out.
    runToStage(2);
    skipToTwoFurlongsOut();
    runUntil([] { return raceView().resultShown != 0; }, kLongFrameMs);
    ASSERT_EQ(raceView().resultShown, 1);
    const int stored = raceView().resultsStored;
    if (useEscape) escape();
    else space();
    EXPECT_EQ(g_screenId, kScreenRaceResult);
    EXPECT_EQ(raceView().resultsStored, stored);
}

INSTANTIATE_TEST_SUITE_P(SpaceAndEscape, RaceViewResultKey, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& key) { return key.param ? "Escape" : "Space"; });

// The engine's objects and images alive now.
std::pair<int, int> engineObjectsAndImages() {
    std::pair<int, int> c{0, 0};
    for (int n = 1; n < 20000; ++n) c.first += objectExists(n) ? 1 : 0;
    for (int n = 1; n < 5000; ++n) c.second += imageExists(n) ? 1 : 0;
    return c;
}

// The result screen's pictures on the device (about 7 MB).
constexpr std::size_t kResultScreenStorage = 12u << 20;

TEST_F(RaceViewWindow, LeavingTheViewKeepsNoSceneObjectOrPictureAndTheNextRaceIsDrawnAgain) {
    // With real-time shadows the passes make shadow maps and a depth surface of their own.
    struct Shadows {
        std::uint8_t on = g_appSettings.realisticShadows, detail = g_appSettings.shadowDetail;
        Shadows() { g_appSettings.realisticShadows = 1, g_appSettings.shadowDetail = 3; }
        ~Shadows() { g_appSettings.realisticShadows = on, g_appSettings.shadowDetail = detail; }
    } shadows;
    const std::pair<int, int> before = engineObjectsAndImages();
    const std::size_t storageBefore = platform::d3d9::deviceStorageBytes();
    for (int race = 1; race <= 2; ++race) {
        SCOPED_TRACE(testing::Message() << "race " << race);
        if (race == 2) {
            ASSERT_TRUE(makeNextRaceCurrent());
            noteRace();
        }
        ASSERT_NO_FATAL_FAILURE(enterAndStart());
        ASSERT_TRUE(raceview::sceneLoaded()) << "the race is drawn in 3D";
        ASSERT_NE(gRaceActors[1].horseRecord(), nullptr) << "the runners have their models";
        ASSERT_NE(raceRenderer(), nullptr);
        EXPECT_GT(engineObjectsAndImages().first, before.first + 40);
        runToStage(3);
        if (race == 2) frame("race_view_second_race.png");
        escape();
        ASSERT_EQ(g_screenId, kScreenRaceResult);
        EXPECT_EQ(engineObjectsAndImages(), before) << "objects and images once the view is left";
        EXPECT_EQ(gRaceActors[1].horseRecord(), nullptr);
        EXPECT_EQ(g_BaseHorse.horseRecord(), nullptr);
        EXPECT_EQ(raceRenderer(), nullptr);
        EXPECT_EQ(g_pAnimationManager, nullptr) << "the runners' baked animation is read again by the next race";
        // The device gives back the race's textures and surfaces (its shadow maps and depth
        // surface came to over 40 MB); what stays is the result screen's pictures.
        EXPECT_LT(platform::d3d9::deviceStorageBytes(), storageBefore + kResultScreenStorage);
    }
}

std::vector<std::uint32_t> g_frameSleeps;
// A sleep of the frame clock: the time passes.
void recordFrameSleep(std::uint32_t ms) {
    g_frameSleeps.push_back(ms);
    g_testMs += ms;
}

TEST_F(RaceViewWindow, FramesComeAtMostThirtyASecondBySleepingAndTheRaceClockKeepsRealTime) {
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    RaceViewResources& v = raceView();
    v.frameClock = testClock;
    v.frameSleep = recordFrameSleep;
    v.frameDueSet = 0;
    g_frameSleeps.clear();
    frame();
    EXPECT_TRUE(g_frameSleeps.empty()) << "the first frame on the clock is shown at once";
    const std::uint32_t clockAtStart = state().raceClock, startMs = g_testMs;
    // A frame's own work, and the sleep before it is shown: the rest of 33 ms, none when the
    // frame took that long or longer (and no hurry after a late one).
    struct Step {
        std::uint32_t workMs, sleepMs;
    };
    const Step steps[] = {{10, 23}, {20, 13}, {33, 0}, {50, 0}, {5, 28}, {0, 33}, {40, 0}, {1, 32}};
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "a frame of " << s.workMs << " ms");
        ASSERT_EQ(state().raceOver, 0);
        g_frameSleeps.clear();
        g_testMs += s.workMs;
        const std::uint32_t drawnAt = g_testMs;
        frame();
        ASSERT_EQ(g_screenId, kScreenRaceView);
        if (s.sleepMs == 0) EXPECT_TRUE(g_frameSleeps.empty());
        else EXPECT_EQ(g_frameSleeps, std::vector<std::uint32_t>{s.sleepMs});
        // The race ran on the real time that passed, the sleeps among it.
        EXPECT_EQ(state().raceClock - clockAtStart, drawnAt - startMs);
    }
    v.frameClock = nullptr;
    v.frameSleep = nullptr;
}

TEST(RaceClock, SlowAndFastPeriodsCountAQuarterAndThreeTimesAndKeepCountingOnceClosed) {
    RaceViewResources& v = raceView();
    v.clockSource = testClock;
    struct Step {
        void (*speed)();
        std::uint32_t realMs;
        std::uint32_t expectedAdvance;
    };
    const std::vector<Step> steps = {
        {setSlowMotion, 1000, 250}, {setNormalSpeed, 1000, 1000}, {setFastMode, 1000, 3000},
        {setNormalSpeed, 500, 500}, {setSlowMotion, 400, 100},    {setFastMode, 200, 600},
        {setNormalSpeed, 10, 10},
    };
    v.state = RaceState{};
    g_testMs = 200000;
    std::uint32_t before = raceClockMs();
    for (std::size_t k = 0; k < steps.size(); ++k) {
        steps[k].speed();
        g_testMs += steps[k].realMs;
        const std::uint32_t now = raceClockMs();
        EXPECT_EQ(now - before, steps[k].expectedAdvance) << "step " << k;
        before = now;
    }
    // While a catch-up runs the clock stands where the catch-up left it.
    v.state.catchUpStage = 5;
    v.state.raceClock = 777;
    g_testMs += 5000;
    EXPECT_EQ(raceClockMs(), 777u);
    v.state = RaceState{};
    v.clockSource = nullptr;
}

TEST_F(RaceViewWindow, CatchUpRunsSixteenMillisecondTicksUntilTheNextStage) {
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    runToStage(2);
    RaceState& rs = raceView().state;
    const int stage = rs.currentStage;
    const std::uint32_t clock = rs.raceClock;
    rs.catchUpStage = rs.stageCount;   // the clock stands still meanwhile
    raceCatchUp();
    rs.catchUpStage = 0;
    EXPECT_EQ(rs.currentStage, stage + 1);
    EXPECT_EQ((rs.raceClock - clock) % 16u, 0u);
    EXPECT_GT(rs.raceClock, clock);
}

TEST_F(RaceViewWindow, AReplayOfTheStoredRaceShowsTheSameFinish) {
    ASSERT_NO_FATAL_FAILURE(enterAndStart());
    // The race watched from two furlongs out; the replay shows it from the off.
    runToStage(2);
    skipToTwoFurlongsOut();
    runUntil([] { return raceView().resultShown != 0; }, kLongFrameMs);
    space();
    ASSERT_EQ(g_screenId, kScreenRaceResult);
    const Placings stored = placings();
    const int storedCount = raceView().resultsStored;

    enterRaceReplay(false);
    setScreen(kScreenRaceView);
    frame();
    ASSERT_EQ(raceView().viewPhase, kViewReplay);
    runUntil([] { return raceView().resultShown != 0; }, kLongFrameMs);
    ASSERT_EQ(raceView().resultShown, 1) << "the finish raises the result";
    // The panel fades in by the clock.
    for (int i = 0; i < 5; ++i) tick();
    frame("race_view_replay_result.png");
    const int runners = raceView().currentRace->runners;
    for (int p = 1; p <= std::min(runners, 3); ++p) {
        if (stored[static_cast<std::size_t>(p) - 1] != 0) {
            EXPECT_EQ(state().order[static_cast<std::size_t>(p)], stored[static_cast<std::size_t>(p) - 1]) << "place " << p;
        }
    }
    runUntil([] { return g_screenId != kScreenRaceView; }, kLongFrameMs);
    EXPECT_EQ(raceView().resultsStored, storedCount) << "a replay stores nothing";
    EXPECT_EQ(placings(), stored);
}

// The gallop is shown: it starts at once on the region's gallops course, its horses run it stage
// by stage with the camera following from the start, and at the finish the view hands back the
// gallops screen with the order stored and no race of the day counted.
TEST_F(RaceViewWindow, TheHomeGallopRunsInViewOnTheGallopsCourseAndHandsBackItsScreen) {
    const int ids[2] = {horseId(1), horseId(2)};
    RaceDayData& block = const_cast<RaceDayData&>(gallopsDayBlock());
    ASSERT_TRUE(GameFacade::setUpGallops(2, ids, &block, false, false, false, gallopDistance(1, false), 1));
    setScreen(kScreenTraining);
    pushScreen(kScreenRaceView);
    frame();
    frame();
    ASSERT_EQ(raceView().gallopsMode, 1);
    if (gCourseLoaded == 0 || gCourseScene == nullptr)
        CORVANEL_SKIP_WITHOUT_DATA() << "the gallops folders and the runners are made by the build";
    EXPECT_NE(gLoadedCourseFolder.find("_Gallops1"), std::string::npos) << gLoadedCourseFolder;
    EXPECT_EQ(raceView().viewPhase, kViewRacing) << "no pre-race phase";
    EXPECT_EQ(raceView().resultShown, 0);
    ASSERT_NE(gRaceCamera, nullptr);
    EXPECT_EQ(gRaceCamera->getMode(), raceCameraMode::kSideFollow);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(gRunnerActor[static_cast<std::size_t>(i)], &gRaceActors[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 200 && raceView().raceStarted == 0; ++i) tick();
    ASSERT_EQ(raceView().raceStarted, 1);
    EXPECT_TRUE(GameFacade::isGallopsMode()) << "the gallop is running";

    runToStage(state().stageCount / 2);
    EXPECT_GE(state().currentStage, state().stageCount / 2);
    EXPECT_EQ(state().raceOver, 0);
    EXPECT_EQ(block.meetings[1].results[1][0], 0) << "nothing stored while it runs";
    EXPECT_EQ(raceHudResources().hud.orderSetCount, 0) << "no order cards in a gallop";
    frame("race_view_gallops_running.png");

    for (int i = 0; i < kMostFrames && g_screenId == kScreenRaceView; ++i) tick();
    EXPECT_EQ(g_screenId, kScreenTraining);
    const unsigned char* result = block.meetings[1].results[1];
    EXPECT_TRUE((result[0] == 1 && result[1] == 2) || (result[0] == 2 && result[1] == 1));
    EXPECT_FALSE(GameFacade::isGallopsMode());
    EXPECT_EQ(raceView().resultsStored, 0) << "a gallop is not a race of the day";
    EXPECT_EQ(gCourseLoaded, 0) << "the gallops course is unloaded";
}

TEST_F(RaceViewWindow, WithRacesNotIn3DScreenNineHundredIsTheTelevisionRace) {
    g_appSettings.raceGraphicsSwitch = 0;
    EXPECT_FALSE(racesIn3D());
    setScreen(kScreenRaceView);
    frame();
    // Outside the betting shop there is no television: the race is computed at once and the day
    // goes on.
    EXPECT_EQ(g_screenId, kScreenGoRacing);
    EXPECT_NE(placings()[0], 0);
    EXPECT_EQ(raceView().raceStarted, 0) << "the 3D view did not run it";
    // The view's frame hands every frame to the shop's television, telling it once that a new
    // race is due.
    static std::vector<bool> shopFrames;
    shopFrames.clear();
    raceView().tvRaceShowFrame = [](bool entered) {
        shopFrames.push_back(entered);
        return true;
    };
    raceView().newTvRace = 1;
    raceViewFrame();
    raceViewFrame();
    EXPECT_EQ(shopFrames, (std::vector<bool>{true, false}));
    EXPECT_EQ(raceView().resultsStored, 0);
    raceView().tvRaceShowFrame = saved_;
    // The betting and life mode never shows races in 3D.
    g_appSettings.raceGraphicsSwitch = 1;
    g_generalSettings.setGameMode(kBettingLifeGameMode);
    EXPECT_FALSE(racesIn3D());
    g_generalSettings.setGameMode(1);
    EXPECT_TRUE(racesIn3D());
}

}  // namespace
