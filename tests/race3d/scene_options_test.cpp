// The player's display settings reach the race's scene: each setting sets its scene option, each
// option is in force in a shipped course loaded with it under both render modes, and the options
// a picture shows at once draw the course differently from the settings a missing file gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "race3d/view/race_view_parts.h"
#include "scene_fixture.h"

namespace {

using namespace scenerun;

// The settings of a missing settings file, as far as the scene reads them.
AppSettings defaultSettings() {
    AppSettings a;
    a.drawDistance = 3;
    a.depthOfField = 0;
    a.realisticShadows = 1;
    a.crowds = 1;
    a.highTextureDetail = 1;
    a.allTrees3d = 1;
    a.raceViewGraphicsOption = 0;
    a.realisticWeather = 0;
    a.shadowDetail = 2;
    return a;
}

struct OptionCase {
    const char* name;
    std::function<void(AppSettings&, bool& metric)> change;
    std::function<bool(const RaceSceneOptions&)> holds;   // on the changed options
};

// What a loaded course shows of each option, by the option's name: under Direct3D 11 or not.
bool sceneShows(const std::string& option, bool directX11) {
    if (option == "no real-time shadows") return !k3dCore.realTimeShadowsOn && !k3dCore.terrainNormalMappingOn;
    if (option == "depth of field") return k3dCore.depthOfFieldOn;
    if (option == "no crowd") return !gCourseScene->crowdVisible;
    if (option == "animated crowd") return !directX11 || k3dCore.animatedCrowd;
    if (option == "short draw distance") return raceRenderer() && raceRenderer()->viewDistance < 100000.0f;
    if (option == "low shadow detail") return !directX11 || rendererHooks.shadows.a == 1;
    if (option == "no 3D trees") return gCourseScene->no3DTrees;
    if (option == "low texture detail") return k3dLowDetailTerrain();
    if (option == "normal maps") return k3dCore.horseNormalMappingOn;
    if (option == "weather effects") return gRaceSceneOptions.weatherEffects;
    if (option == "races in metres") return gCourseScene->metricDistances();
    return false;
}

const std::vector<OptionCase>& optionCases() {
    static const std::vector<OptionCase> cases = {
        {"no real-time shadows", [](AppSettings& a, bool&) { a.realisticShadows = 0; },
         [](const RaceSceneOptions& o) { return !o.shadows; }},
        {"depth of field", [](AppSettings& a, bool&) { a.depthOfField = 1; },
         [](const RaceSceneOptions& o) { return o.depthOfField; }},
        {"no crowd", [](AppSettings& a, bool&) { a.crowds = 0; }, [](const RaceSceneOptions& o) { return o.crowd == 0; }},
        {"animated crowd", [](AppSettings& a, bool&) { a.crowds = 2; },
         [](const RaceSceneOptions& o) { return o.crowd == 2; }},
        {"short draw distance", [](AppSettings& a, bool&) { a.drawDistance = 1; },
         [](const RaceSceneOptions& o) { return o.detail == 1; }},
        {"low shadow detail", [](AppSettings& a, bool&) { a.shadowDetail = 1; },
         [](const RaceSceneOptions& o) { return o.shadowQuality == 1; }},
        {"no 3D trees", [](AppSettings& a, bool&) { a.allTrees3d = 0; }, [](const RaceSceneOptions& o) { return !o.trees3d; }},
        {"low texture detail", [](AppSettings& a, bool&) { a.highTextureDetail = 0; },
         [](const RaceSceneOptions& o) { return !o.highDetailTerrain; }},
        {"normal maps", [](AppSettings& a, bool&) { a.raceViewGraphicsOption = 1; },
         [](const RaceSceneOptions& o) { return o.normalMaps; }},
        {"weather effects", [](AppSettings& a, bool&) { a.realisticWeather = 1; },
         [](const RaceSceneOptions& o) { return o.weatherEffects; }},
        {"races in metres", [](AppSettings&, bool& metric) { metric = true; },
         [](const RaceSceneOptions& o) { return o.metricUnits; }},
    };
    return cases;
}

TEST(RaceSceneOptions, EachDisplaySettingSetsItsSceneOption) {
    const RaceSceneOptions base = raceview::sceneOptionsFromSettings(defaultSettings(), false, 1280, 720);
    EXPECT_TRUE(base.shadows);
    EXPECT_FALSE(base.depthOfField);
    EXPECT_FALSE(base.normalMaps);
    EXPECT_EQ(base.crowd, 1);
    EXPECT_EQ(base.detail, 3);
    EXPECT_EQ(base.shadowQuality, 2);
    EXPECT_TRUE(base.trees3d);
    EXPECT_TRUE(base.highDetailTerrain);
    EXPECT_FALSE(base.weatherEffects);
    EXPECT_FALSE(base.metricUnits);
    EXPECT_EQ(base.silksCount, 82);
    EXPECT_EQ(base.screenWidth, 1280);
    EXPECT_EQ(base.screenHeight, 720);
    for (const OptionCase& c : optionCases()) {
        AppSettings a = defaultSettings();
        bool metric = false;
        c.change(a, metric);
        EXPECT_TRUE(c.holds(raceview::sceneOptionsFromSettings(a, metric, 1280, 720))) << c.name;
        EXPECT_FALSE(c.holds(base)) << c.name;
    }
    // Values a settings file should not hold stay within what the scene knows.
    AppSettings odd = defaultSettings();
    odd.drawDistance = 9;
    odd.shadowDetail = 0;
    odd.crowds = 7;
    const RaceSceneOptions o = raceview::sceneOptionsFromSettings(odd, false, 1280, 720);
    EXPECT_EQ(o.detail, 3);
    EXPECT_EQ(o.shadowQuality, 1);
    EXPECT_EQ(o.crowd, 2);
}

template <class Device>
class SceneOptions : public SceneTest<Device> {
protected:
    // The flat race's course drawn with these options from five places, one picture after the
    // other: beside the start, at the finish, before the stands, high over the course looking
    // across it, and before a distance board. With a name, the pictures are saved too.
    // The set-up run afresh with these options, then the flat race's course loaded.
    bool loadWith(const RaceSceneOptions& options) {
        if (gCourseLoaded) race3dCleanup();
        releaseRaceActors();
        destroyRaceRenderer();
        gRaceSceneOptions = options;
        gRaceSceneOptions.screenWidth = gRaceSceneOptions.screenHeight = kScreen;
        race3dReadOptionsAgain();
        race3dSetup();
        return this->load(kFlatRace, 8);
    }
    std::vector<std::uint32_t> drawWith(const RaceSceneOptions& options, const std::string& name = {}) {
        std::vector<std::uint32_t> out;
        // The crowd's people are drawn anew at each load: the same draws each time, so that what
        // differs between two pictures is the options'.
        k3dCore.randomState = 1986u;
        if (!loadWith(options)) return out;
        this->state_ = RaceState{};
        gPlacementView.state = &this->state_;
        float sx = 0, sy = 0, sz = 0, heading = 0;
        gRaceRoute->getStartPoint(sx, sy, sz, heading);
        const Vec3 stand = gCourseScene->standPositions.empty() ? Vec3{sx, sy, sz} : gCourseScene->standPositions.front();
        const course::BoardEntry* board = gCourseScene->boards.empty() ? nullptr : &gCourseScene->boards.front();
        const std::vector<std::function<void()>> places = {
            [] {},
            [] { gRaceCamera->setMode(raceCameraMode::kFinishLine, false, true); },
            [&] {
                // From the track side of the stands, a little above the ground.
                const float dx = sx - stand.x, dz = sz - stand.z, d = std::max(1.0f, std::hypot(dx, dz));
                currentCameraSetPosition(stand.x + dx / d * 120.0f, stand.y + 25.0f, stand.z + dz / d * 120.0f);
                currentCameraPointAt(stand.x, stand.y + 10.0f, stand.z);
            },
            [&] {
                currentCameraSetPosition(sx, sy + 150.0f, sz);
                currentCameraPointAt(stand.x, sy + 100.0f, stand.z);
            },
            [&] {
                if (!board) return;
                currentCameraSetPosition(board->x + 25.0f * std::sin(board->angle), board->y + 8.0f, board->z + 25.0f * std::cos(board->angle));
                currentCameraPointAt(board->x, board->y + 6.0f, board->z);
            },
        };
        for (std::size_t i = 0; i < places.size(); ++i) {
            this->standingFrame();
            places[i]();
            this->drawFrame();
            this->drawFrame();
            if (!name.empty()) this->save("options_" + name + "_" + std::to_string(i) + ".bmp");
            const std::vector<std::uint32_t> shot = this->screen();
            out.insert(out.end(), shot.begin(), shot.end());
        }
        gRaceCamera->setMode(raceCameraMode::kSideFollow, true, true);
        race3dCleanup();
        return out;
    }
};
TYPED_TEST_SUITE(SceneOptions, Devices, DeviceNames);

// The share of pixels that differ by more than a little in any channel.
double changedShare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    if (a.empty() || a.size() != b.size()) return 0.0;
    std::size_t changed = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int d = static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF);
            if (d > 6 || d < -6) {
                ++changed;
                break;
            }
        }
    return static_cast<double>(changed) / static_cast<double>(a.size());
}

// Each option is in force in the loaded course, and none is in force with the default settings.
TYPED_TEST(SceneOptions, EachDisplaySettingReachesTheLoadedScene) {
    const RaceSceneOptions base = raceview::sceneOptionsFromSettings(defaultSettings(), false, kScreen, kScreen);
    for (const OptionCase& c : optionCases()) {
        SCOPED_TRACE(c.name);
        AppSettings a = defaultSettings();
        bool metric = false;
        c.change(a, metric);
        for (const bool changed : {false, true}) {
            ASSERT_TRUE(this->loadWith(changed ? raceview::sceneOptionsFromSettings(a, metric, kScreen, kScreen) : base));
            const bool shows = sceneShows(c.name, this->kDirectX11);
            // The animated crowd and the shadow detail are Direct3D 11's alone.
            const bool alwaysShown =
                !this->kDirectX11 && (std::string(c.name) == "low shadow detail" || std::string(c.name) == "animated crowd");
            if (changed || alwaysShown) EXPECT_TRUE(shows) << (changed ? "with the option" : "");
            else EXPECT_FALSE(shows) << "with the default settings";
            race3dCleanup();
        }
    }
}

// The options the picture shows at once from a few places: what the player sees change.
TYPED_TEST(SceneOptions, ShadowsDepthOfFieldAndNormalMapsChangeTheDrawnScene) {
    const RaceSceneOptions base = raceview::sceneOptionsFromSettings(defaultSettings(), false, kScreen, kScreen);
    // From the process's first course load: its first view is lit as every later load's.
    const std::vector<std::uint32_t> before = this->drawWith(base, "defaults");
    ASSERT_FALSE(before.empty());
    // The same options again draw the same picture: what differs below is the option's.
    const double noise = changedShare(before, this->drawWith(base));
    EXPECT_LT(noise, 0.0005);
    std::vector<std::string> shown = {"no real-time shadows"};
    // Under Direct3D 11 the horses always wear their normal maps, and its depth of field is
    // drawn in the final pass alone. The maps change only the runners' shading, too few pixels
    // of these views to tell from the animation's own change: the runner's own test shows them.
    if (!this->kDirectX11) shown.insert(shown.end(), {"depth of field"});
    for (const OptionCase& c : optionCases()) {
        if (std::find(shown.begin(), shown.end(), c.name) == shown.end()) continue;
        AppSettings a = defaultSettings();
        bool metric = false;
        c.change(a, metric);
        std::string shot = c.name;
        std::replace(shot.begin(), shot.end(), ' ', '_');
        const double share = changedShare(before, this->drawWith(raceview::sceneOptionsFromSettings(a, metric, kScreen, kScreen), shot));
        EXPECT_GT(share, std::max(0.001, 4 * noise)) << c.name;
    }
}

}  // namespace
