// The race HUD driven as a player drives it: SDL key and mouse events through the window's pump,
// the HUD's input and drawing each frame. The runner list follows the running order and takes
// clicks, the keys toggle the HUD, the list, the name tags and the FPS read-out, the camera bar
// cycles the presets and starts the camera actions, Space and Tab skip and speed up, and the
// HUD over a race picture is photographed in the three GUI layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/race3d/hud_window.h"
#include "tests/screens/layout_child.h"

namespace {

using namespace hudtest;

// The middle of list position p (1-based) in the normal list.
int rowY(int p, int rows = 10) { return 7 + (p - 1) % rows * 14 + 6; }

TEST_F(HudWindow, TheRunnerListFollowsTheRunningOrder) {
    makeRace(12, 5.0f);   // 18 rows: position p holds runner 13 - p
    for (int p : {1, 5, 12}) {
        clickAt(80, rowY(p, 18));
        EXPECT_EQ(state.focusRunner, 13 - p) << "position " << p;
    }
    // The engine moves runner 4 to the front: the first row now follows it.
    std::vector<int> order = {4, 12, 11, 10, 9, 8, 7, 6, 5, 3, 2, 1};
    for (int p = 1; p <= 12; ++p) state.order[static_cast<std::size_t>(p)] = order[static_cast<std::size_t>(p - 1)];
    clickAt(80, rowY(1, 18));
    EXPECT_EQ(state.focusRunner, 4);
    EXPECT_EQ(hud().positionOf(4), 1);
    EXPECT_EQ(hud().positionOf(1), 12);
    frame("hud_runner_list.png");
    // Below the last runner's row nothing is picked; a right click lets the runner go.
    clickAt(80, rowY(13, 18));
    EXPECT_EQ(state.focusRunner, 4);
    clickAt(80, rowY(2, 18), SDL_BUTTON_RIGHT);
    EXPECT_EQ(state.focusRunner, 0);
}

// The rows of a list of twelve in a saved frame, as 32-bit pixels (the panel below them grows
// over the first frames of a race).
std::vector<std::uint32_t> listRows(const std::string& shot) {
    const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / shot;
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    KImage image;
    if (bytes.empty() || !image.decodeImage(bytes.data(), bytes.size(), kImageFormatPng)) return {};
    std::vector<std::uint32_t> out;
    for (int y = 0; y < std::min(rowY(12, 18) + 8, image.getHeight()); ++y)
        for (int x = 0; x < std::min(320, image.getWidth()); ++x)
            out.push_back(image.getPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.getWidth()) + static_cast<std::size_t>(x)] & 0xFFFFFFu);
    return out;
}

// The next race's names are written on a clean sheet: the list of a second race looks the same
// whatever race came before it (the old names once showed through under the new ones).
TEST_F(HudWindow, ASecondRaceListsOnlyItsOwnNames) {
    const char* const later[] = {"Ile De Bourbon", "Oh So Sharp", "Troy", "Blakeney", "Lammtarra", "Reference Point",
                                 "Slip Anchor", "Sir Ivor", "Morston", "Quest For Fame", "Dr Devious", "Erhaab"};
    const char* const earlier[] = {"Wwwwwwwwwwwwwwww", "Mmmmmmmmmmmmmmmm", "Wmwmwmwmwmwmwmwm", "Mwmwmwmwmwmwmwmw",
                                   "Hhhhhhhhhhhhhhhh", "Bbbbbbbbbbbbbbbb", "Wwwwwwwwwwwwwwww", "Mmmmmmmmmmmmmmmm",
                                   "Wmwmwmwmwmwmwmwm", "Mwmwmwmwmwmwmwmw", "Hhhhhhhhhhhhhhhh", "Bbbbbbbbbbbbbbbb"};
    const auto race = [&](const char* const* names) {
        for (int r = 1; r <= 12; ++r) hud().texts[static_cast<std::size_t>(r)].name = names[r - 1];
        hud().buildNameSheet();
    };
    const std::uint32_t start = clock;
    race(later);
    frame("hud_list_first_race.png");
    race(earlier);
    frame();
    race(later);
    clock = start;
    frame("hud_list_second_race.png");
    const std::vector<std::uint32_t> alone = listRows("hud_list_first_race.png");
    const std::vector<std::uint32_t> after = listRows("hud_list_second_race.png");
    ASSERT_FALSE(alone.empty());
    ASSERT_EQ(alone.size(), after.size());
    std::size_t differing = 0;
    // The panel's shade moves a little from frame to frame; a letter over another changes a pixel a lot.
    const auto far = [](std::uint32_t a, std::uint32_t b) {
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 60) return true;
        return false;
    };
    for (std::size_t i = 0; i < alone.size(); ++i) differing += far(alone[i], after[i]) ? 1 : 0;
    EXPECT_EQ(differing, 0u) << "pixels of the list that still show the earlier race's names";
}

// A runner no longer racing is listed in grey: its name still reads on the list's pale back.
TEST_F(HudWindow, ARunnerOutOfTheRaceIsListedInGreyThatReads) {
    makeRace(12, 5.0f);   // position p holds runner 13 - p
    for (int r = 1; r <= 12; ++r) hud().texts[static_cast<std::size_t>(r)].name = "Wwwwwwwwwwww";
    hud().buildNameSheet();
    state.outFlag1[3] = 1;   // position 10
    frame("hud_list_out.png");
    const std::vector<std::uint32_t> rows = listRows("hud_list_out.png");
    ASSERT_FALSE(rows.empty());
    // Dark ink in a row's name column, a pixel darker than half its brightest channel's range.
    const auto ink = [&](int p) {
        int dark = 0;
        for (int y = rowY(p, 18) - 6; y < rowY(p, 18) + 6; ++y)
            for (int x = 60; x < 160; ++x) {
                const std::uint32_t c = rows[static_cast<std::size_t>(y) * 320 + static_cast<std::size_t>(x)];
                const int most = std::max({c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF});
                if (most < 150) ++dark;
            }
        return dark;
    };
    EXPECT_GT(ink(9), 60) << "a racing runner's name";
    EXPECT_GT(ink(10), ink(9) / 3) << "the name of the runner out of the race";
    EXPECT_LT(ink(10), ink(9)) << "drawn lighter than a racing runner's";
}

TEST_F(HudWindow, ClicksOnTheListRideWithTheRunnerWhenTheCameraRides) {
    int ridden = 0;
    hud().actions.rideWithRunner = [&](int r) { ridden = r; };
    clickAt(80, rowY(2, 18));
    EXPECT_EQ(ridden, 0);   // the side camera stays where it is
    hud().view.cameraMode = 11;
    clickAt(80, rowY(3, 18));
    EXPECT_EQ(ridden, 10);
    // A watched runner takes the list's mouse away.
    hud().view.watchedRunner = 5;
    clickAt(80, rowY(6, 18));
    EXPECT_EQ(state.focusRunner, 10);
}

// The large HUD's list: rows of 21 pixels in columns of 315, its hide button right of the wider
// columns. A point of the normal list lands elsewhere in the large one.
TEST_F(HudWindow, TheLargeListPicksRowsOf21InColumnsOf315) {
    makeRace(24, 5.0f);   // two columns of 15: position p holds runner 25 - p
    const struct {
        bool large;
        int x, y;
        int position;
    } cases[] = {
        {false, 80, 7 + 4 * 14 + 6, 5},  {true, 80, 7 + 4 * 21 + 10, 5},    {true, 80, 7 + 4 * 14 + 6, 3},
        {false, 240, 7 + 6, 16},         {true, 240, 7 + 6, 1},              {true, 345, 7 + 6, 16},
        {true, 345, 7 + 8 * 21 + 10, 24},  {true, 345, 7 + 9 * 21 + 10, 25},   // the field ends at row 9 of column 2
    };
    for (const auto& c : cases) {
        hud().view.largeHud = c.large;
        state.focusRunner = 0;
        clickAt(c.x, c.y);
        const int expected = c.position <= 24 ? 25 - c.position : 0;
        EXPECT_EQ(state.focusRunner, expected) << (c.large ? "large " : "normal ") << c.x << "," << c.y;
    }
    for (bool large : {false, true}) {
        hud().view.largeHud = large;
        hud().runnerListShown = true;
        clickAt(4 + 2 * (large ? 315 : 210) + 10 + 9, 4 + 9);
        EXPECT_FALSE(hud().runnerListShown) << (large ? "large" : "normal");
    }
    hud().runnerListShown = true;
    hud().view.largeHud = false;
}

TEST_F(HudWindow, KeysToggleTheHudTheListTheNameTagsAndTheFps) {
    struct Case {
        SDL_Scancode key;
        bool cRaceHud::*flag;
    };
    const Case cases[] = {{SDL_SCANCODE_G, &cRaceHud::hudHidden},
                          {SDL_SCANCODE_H, &cRaceHud::runnerListShown},
                          {SDL_SCANCODE_N, &cRaceHud::nameTagsOn},
                          {SDL_SCANCODE_F, &cRaceHud::fpsShown}};
    for (const Case& c : cases) {
        const bool before = hud().*c.flag;
        tap(c.key);
        EXPECT_NE(hud().*c.flag, before) << SDL_GetScancodeName(c.key);
        tap(c.key);
        EXPECT_EQ(hud().*c.flag, before) << SDL_GetScancodeName(c.key);
    }
    // The button beside the list hides it and, clicked again where it then sits, shows it.
    ASSERT_TRUE(hud().runnerListShown);
    clickAt(4 + 210 + 10 + 8, 12);
    EXPECT_FALSE(hud().runnerListShown);
    clickAt(4 + 8, 12);
    EXPECT_TRUE(hud().runnerListShown);
    // With a headset G and H belong to the headset's own panel.
    hud().view.headset = true;
    tap(SDL_SCANCODE_G);
    tap(SDL_SCANCODE_H);
    EXPECT_FALSE(hud().hudHidden);
    EXPECT_TRUE(hud().runnerListShown);
}

TEST_F(HudWindow, TheCameraBarCyclesPresetsAndStartsTheCameraActions) {
    std::vector<std::string> calls;
    cRaceHud& h = hud();
    h.actions.setDistancePreset = [&](int n) { calls.push_back("distance " + std::to_string(n)); };
    h.actions.setHeightPreset = [&](int n) { calls.push_back("height " + std::to_string(n)); };
    h.actions.toggleSide = [&] { calls.push_back("side"); };
    h.actions.overheadView = [&] { calls.push_back("overhead"); };
    h.actions.courseCameraView = [&] { calls.push_back("course"); };
    h.actions.rideWithRunner = [&](int r) { calls.push_back("ride " + std::to_string(r)); };
    h.actions.setCommentaryLowered = [&](bool lowered) { calls.push_back(lowered ? "lowered" : "restored"); };
    h.actions.setMasterVolume = [&](float f) { calls.push_back("master " + std::to_string(static_cast<int>(f * 10))); };
    frame();   // the bar is drawn once and its extent recorded
    const int y = g_gameHeight - 20;
    const struct {
        int x;
        bool f1;
        std::vector<std::string> expected;
    } cases[] = {
        {20, false, {"restored", "master 10", "distance 2"}},
        {20, true, {"restored", "master 10", "distance 3"}},
        {20, false, {"restored", "master 10", "distance 1"}},
        {80, false, {"restored", "master 10", "height 5"}},
        {130, false, {"restored", "master 10", "side"}},
        {190, false, {"restored", "master 10", "overhead"}},
        {250, false, {"restored", "master 10", "ride 12"}},   // no runner followed: the leader
        {300, false, {"course", "lowered", "master 4"}},
    };
    for (const auto& c : cases) {
        calls.clear();
        if (c.f1) {
            mouse(c.x, y, 0);
            tap(SDL_SCANCODE_F1);
        } else {
            clickAt(c.x, y);
        }
        EXPECT_EQ(calls, c.expected) << c.x;
    }
    EXPECT_EQ(state.focusRunner, 12);
    // While a runner is watched the bar neither shows nor reacts.
    h.view.watchedRunner = 3;
    calls.clear();
    clickAt(20, y);
    EXPECT_TRUE(calls.empty());
}

TEST_F(HudWindow, SpaceSkipsAndTabSpeedsUpAsTheRaceStands) {
    int skips = 0, fast = 0, normal = 0, ended = 0;
    cRaceHud& h = hud();
    h.actions.skipAhead = [&] { ++skips; };
    h.actions.setFastMode = [&] { ++fast; state.clockRate = 3; };
    h.actions.setNormalSpeed = [&] { ++normal; state.clockRate = 1; };
    h.actions.endRace = [&](bool) { ++ended; };
    tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(normal, 1);
    // Tab in the middle of the race: fast, then normal again.
    tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(fast, 1);
    EXPECT_EQ(state.clockRate, 3);
    tap(SDL_SCANCODE_TAB);
    EXPECT_EQ(state.clockRate, 1);
    // Not in the first stage, not in the last, not when fast mode is locked.
    for (int stage : {1, 20}) {
        state.currentStage = stage;
        tap(SDL_SCANCODE_TAB);
    }
    state.currentStage = 8;
    h.fastModeLocked = true;
    tap(SDL_SCANCODE_TAB);
    h.fastModeLocked = false;
    EXPECT_EQ(fast, 1);
    // Fast mode ends by itself in the last stage.
    state.clockRate = 3;
    state.currentStage = 20;
    frame();
    EXPECT_EQ(state.clockRate, 1);
    // A watched runner keeps Space from skipping until the result is up, which Space then leaves.
    state.currentStage = 8;
    h.view.watchedRunner = 3;
    tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(skips, 1);
    h.view.resultShown = true;
    tap(SDL_SCANCODE_SPACE);
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(ended, 1);
}

TEST_F(HudWindow, TheViewKeyCyclesTheRidingViewsWhileTheRaceRuns) {
    std::vector<int> views;
    hud().actions.setRidingView = [&](int m) { views.push_back(m); };
    hud().ridingView = 8;
    hud().view.raceStarted = false;
    tap(SDL_SCANCODE_V);
    EXPECT_TRUE(views.empty());
    hud().view.raceStarted = true;
    for (int i = 0; i < 3; ++i) tap(SDL_SCANCODE_V);
    EXPECT_EQ(views, (std::vector<int>{11, 12, 8}));
}

TEST_F(HudWindow, TheLeadReadoutMovesOneUnitAtATime) {
    state.leader = 12;
    state.sectional[12].ms = 3000;   // 33 mph
    frame();
    EXPECT_EQ(hud().shownSpeed(), 33);   // the first reading jumps to the figure
    // A faster leader: the shown speed climbs one unit every 800 ms of race clock.
    state.sectional[12].ms = 2500;   // 40 mph
    for (int expected : {33, 34, 35, 36}) {
        frame();
        EXPECT_EQ(hud().shownSpeed(), expected);
        clock += 800;
    }
    frame("hud_lead_readout.png");
    // Before stage 3 nothing is shown or moved.
    state.currentStage = 2;
    clock += 800;
    frame();
    EXPECT_EQ(hud().shownSpeed(), 37);
}

TEST_F(HudWindow, AnOrderCardIsSentOnceAndFliesAway) {
    std::vector<std::pair<int, int>> sent;
    hud().actions.orderCard = [&](int card, int runner) {
        sent.emplace_back(card, runner);
        return true;
    };
    hud().orderSetCount = 2;
    hud().orderSets[0] = OrderCardSet{};
    hud().orderSets[0].runner = 3;
    hud().orderSets[1] = OrderCardSet{};
    hud().orderSets[1].runner = 7;
    const int y = g_gameHeight - 120 + 20;
    clickAt(55 + 20, y);          // the first horse's second card
    clickAt(200 + 145 + 20, y);   // the second horse's fourth card
    clickAt(55 + 20, y);          // the used card has gone: nothing more is sent
    EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{2, 3}, {4, 7}}));
    EXPECT_TRUE(hud().orderSets[0].used[1]);
    EXPECT_FALSE(hud().orderSets[0].used[0]);
    frame("hud_order_cards.png");
}

TEST_F(HudWindow, NameTagsShowOnlyWhenTurnedOnAndNotFromTheSaddle) {
    std::vector<int> asked;
    hud().actions.projectRunner = [&](int runner, int& x, int& y) {
        asked.push_back(runner);
        x = 300 + runner * 40;
        y = 300 + runner * 12;
        return runner % 2 == 0;
    };
    frame();
    EXPECT_TRUE(asked.empty());   // off at the start of every race
    tap(SDL_SCANCODE_N);
    asked.clear();
    frame("hud_name_tags.png");
    EXPECT_EQ(asked.size(), 12u);
    hud().view.cameraMode = 8;
    asked.clear();
    frame();
    EXPECT_TRUE(asked.empty());
    hud().actions.projectRunner = nullptr;
}

// The HUD over a race picture in one GUI layout: the runner list racing, the runner card before
// the off, and the riding HUD of a watched runner. Run in a child on a display of the layout's size.
TEST_F(HudWindow, DISABLED_LayoutChild) {
    const char* layout = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(g_gui->screenClass(), std::atoi(layout));
    const std::string tag = std::string("hud_layout") + layout;
    makeRace(16, 5.0f);
    state.focusRunner = 0;
    hud().view.fenceCount = 8;
    hud().view.jumpsCourse = true;
    state.nextObstacleNumber = 3;
    betweenFrames(4);
    frame(tag + "_list.png");
    // The large HUD: rows of 21 pixels, columns of 315, silks and the list's back half as big again.
    makeRace(24, 5.0f);
    hud().view.largeHud = true;
    hud().loadFirstFrameSprites();
    hud().loadSilks();
    betweenFrames(4);
    frame(tag + "_large.png");
    // The card and the riding HUD as the view draws them in this layout.
    hud().view.largeHud = std::atoi(layout) == 2;

    makeRace(12, 5.0f);
    hud().view.viewPhase = kPhasePreRace;
    hud().view.raceStarted = false;
    state.currentStage = 1;
    for (int i = 0; i < 30; ++i) {
        clock += 160;   // ten card ticks a frame
        frame();
    }
    frame(tag + "_card.png");

    makeRace(12, 5.0f);
    hud().view.cameraMode = 8;
    hud().view.watchedRunner = 3;
    // The riding HUD's offsets as the view sets them from the GUI's scale.
    riding().guiScale = g_gui->uiScale();
    riding().riderInput = 6;
    riding().findWatchedRunner(std::array<std::uint8_t, 41>{0, 0, 0, 1}.data(), nullptr,
                               std::array<std::int32_t, 41>{0, 0, 0, 4}.data(), 12);
    state.energy[3] = 0.7;
    state.nextObstacleNumber = 4;
    hud().noteFocusEvent(3, clock);
    clock += 1600;   // the fence notice shows from 1500 ms on
    betweenFrames(4);
    frame(tag + "_riding.png");
    riding().guiScale = 1.0f;
    hud().view.largeHud = false;
}

TEST(HudLayouts, TheHudInEveryLayout) {
    const std::filesystem::path dir = KMiscTools::getExecutableFolder();
    const auto shot = [&](int layout, const char* part) { return dir / ("hud_layout" + std::to_string(layout) + "_" + part + ".png"); };
    for (int layout = 0; layout < 3; ++layout)
        for (const char* part : {"card", "riding", "large"}) std::filesystem::remove(shot(layout, part));
    // One child run per layout leaves all three pictures.
    screentest::expectShotInEveryLayout("HudWindow.DISABLED_LayoutChild", [&](int layout) { return shot(layout, "list"); });
    for (int layout = 0; layout < 3; ++layout)
        for (const char* part : {"card", "riding", "large"}) EXPECT_TRUE(std::filesystem::exists(shot(layout, part))) << shot(layout, part);
}

}  // namespace
