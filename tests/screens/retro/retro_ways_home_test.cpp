// The ways home from the flat's places and the clicks on them, over a real new betting game
// driven through the window's events: each place shows its way back to the flat and the back key
// leaves it whatever the set or the paper held before; a purchase at the kebab house answers at
// once, or says why not; the tellytext's controls over the home computer stay the page's; and the
// room, left alone, keeps its frame on show between the steps its motion needs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "framework/core/KClockRate.h"
#include "framework/core/KMiscTools.h"
#include "model/news/lifestyle_cards.h"
#include "screens/frontend/menu_page.h"
#include "screens/retro/flat_tv.h"
#include "screens/retro/paper_screen.h"
#include "screens/retro/place_activities.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_shared.h"
#include "screens/retro/tellytext.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/held_clock.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRowFont = 55;
constexpr int kMenuSound = 10;

class RetroWaysHome : public screentest::FlatHubWindow {
protected:
    void SetUp() override {
        FlatHubWindow::SetUp();
        if (IsSkipped() || !g_gui || HasFatalFailure()) return;
        served_ = gLifestyleCards.menu;
        g_tvChannel = kTvTestCard;
        g_tvPage = kPageIndex;
        g_tellytext = TellytextPagings{};
        g_flatTv = FlatTvState{};
        resetPaperPages();
    }
    void TearDown() override {
        gLifestyleCards.menu = served_;
        if (g_gui) {
            stopTvSounds();
            g_gui->stopChannel(1);
        }
        FlatHubWindow::TearDown();
    }

    // From the room to the place's panel, the figure walked out.
    static void visit(std::int32_t object, int place) {
        ASSERT_TRUE(clickObject(object));
        ASSERT_EQ(g_flat.place, place);
        ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
        restPointer();
    }
    static void restPointer() {
        pushMouse(g_gameWidth / 2, 8, 0);
        frame();
    }
    static int rowLineHeight() {
        g_gui->setFont(kRowFont);
        return g_gui->textHeight("Ag");
    }
    static int menuItems() { return GameFacade::shopItemCount(); }
    // The middle of the k-th row of the kebab house's menu (a row's y is its bottom line).
    static void clickMenuRow(int k) {
        const MenuLayout m = foodMenuLayout(menuItems(), g_gameHeight, rowLineHeight());
        clickAt(g_gameWidth / 2 - 270 + 100, m.top + 96 + (k - 1) * m.step - m.step / 2);
    }
    static void clickFoodMenuWayHome() {
        clickAt(g_gameWidth / 2, foodMenuReturnY(menuItems(), g_gameHeight, rowLineHeight()) + 10);
    }
    static void clickBedWayHome() { clickAt(g_gameWidth / 2, bedReturnY(g_gameHeight) + 10); }
    static void setCash(std::int64_t pence) {
        const std::int64_t now = GameFacade::playerCash(1);
        if (now > pence) GameFacade::chargePlayer(1, static_cast<int>(now - pence));
        else if (now < pence) GameFacade::creditPlayer(1, static_cast<int>(pence - now), 0);
    }
    static std::string shot(const char* what, int layout) {
        return std::string("retro_way_home_") + what + "_layout_" + std::to_string(layout) + ".png";
    }

private:
    std::vector<gc::babHouseItem> served_;
};

TEST_F(RetroWaysHome, TheKebabHouseAndTheBedShowTheWayHomeAndAClickOnItTakesIt) {
    setClock(13, 0);
    openHub();
    visit(kFlatKebabDay, kPlaceKebabHouse);
    const std::int64_t cash = GameFacade::playerCash(1);
    clickFoodMenuWayHome();
    EXPECT_EQ(g_flat.placeState, kVisitReturning) << "the kebab house's way home";
    EXPECT_EQ(GameFacade::playerCash(1), cash) << "nothing was bought on the way out";
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));

    visit(kFlatBed, kPlaceBed);
    const int minute = minuteOfDay();
    clickBedWayHome();
    EXPECT_EQ(g_flat.placeState, kVisitReturning) << "the sleep options' way home";
    EXPECT_EQ(minuteOfDay(), minute) << "no sleep was taken";
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
}

TEST_F(RetroWaysHome, TheBackKeyLeavesThePlaceWhateverTheSetOrThePaperHeldBefore) {
    setClock(13, 0);
    // A paper read earlier under the flat, and a page the set does not show.
    g_gui->history().push(kScreenTeletext, g_screenState);
    openHub();
    g_tvChannel = kTvTestCard;
    g_tvPage = kPageLeagueTable;
    const struct {
        std::int32_t object;
        int place;
    } places[] = {{kFlatKebabDay, kPlaceKebabHouse}, {kFlatBed, kPlaceBed}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.place);
        visit(p.object, p.place);
        pressEscape();
        EXPECT_EQ(g_screenId, kScreenLifeSimHub) << "the back key stays on the flat";
        EXPECT_EQ(g_flat.placeState, kVisitReturning) << "the back key leaves the place";
        EXPECT_EQ(g_tvPage, kPageLeagueTable) << "the hidden page is not what the back key changes";
        ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    }
    // In the room a page on show goes back to its index; with the set on the test card nothing happens.
    pressEscape();
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(g_tvPage, kPageLeagueTable);
    g_tvChannel = kTvTellytext;
    pressEscape();
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(g_tvPage, kPageIndex);
}

TEST_F(RetroWaysHome, TheNewspapersFootballBackLeadsToThePaperAndThePapersToTheFlat) {
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatNewspaper));
    ASSERT_EQ(g_screenId, kScreenTeletext);
    frame();
    for (const int section : {kSectionFootballTables, kSectionFootballFixtures}) {
        SCOPED_TRACE(section);
        const GuiHoverText* entry = g_gui->findHoverText(section);
        ASSERT_NE(entry, nullptr);
        clickAt(entry->x + 10, entry->y + entry->height / 2);
        ASSERT_EQ(g_screenId, kScreenFootballCoupon);
        frame();
        ASSERT_TRUE(clickButton(kButtonBack)) << "the page's \"<\"";
        frame();
        EXPECT_EQ(g_screenId, kScreenTeletext) << "back to the paper, not into the betting shop";
        frame();
    }
    ASSERT_TRUE(clickButton(kButtonPaperClose));
    frame();
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    // Nothing read before stays under the flat.
    EXPECT_EQ(g_gui->history().count(), 0);
}

TEST_F(RetroWaysHome, EachPurchaseAtTheKebabHouseAnswersAtOnceOrSaysWhyNot) {
    setClock(13, 0);
    gLifestyleCards.menu = {{"Doner", 600, 2.5f}, {"Chips", 300, 1.2f}, {"Cola", 90, 0.8f}};
    gLifestyleCards.food = 40;
    gLifestyleCards.drink = 40;
    setCash(10000);
    openHub();
    visit(kFlatKebabDay, kPlaceKebabHouse);
    // Three presses in a row, each while the menu's own sound of the last one still plays.
    std::int64_t cash = GameFacade::playerCash(1);
    for (int k = 1; k <= 3; ++k) {
        g_gui->playSoundAtVolume(kMenuSound, false, 100);
        clickMenuRow(k);
        const auto& item = gLifestyleCards.menu[static_cast<std::size_t>(k - 1)];
        cash -= static_cast<std::int64_t>(item.price * 100 + 0.5f);
        EXPECT_EQ(GameFacade::playerCash(1), cash) << item.name << " was bought at the press";
        EXPECT_TRUE(foodMenuNotice().empty());
    }
    // What the player cannot afford is refused, and the panel says so under the menu.
    setCash(100);
    clickMenuRow(1);
    EXPECT_EQ(GameFacade::playerCash(1), 100);
    EXPECT_EQ(foodMenuNotice(), "You cannot afford this!");
    EXPECT_EQ(g_flat.placeState, kVisitAtPlace);
    // The next item bought takes the notice away.
    clickMenuRow(3);
    EXPECT_EQ(GameFacade::playerCash(1), 20);
    EXPECT_TRUE(foodMenuNotice().empty());
}

TEST_F(RetroWaysHome, TheTellytextsControlsOverTheHomeComputerStayThePages) {
    setClock(13, 0);
    openHub();
    g_tvChannel = kTvTellytext;
    g_tvPage = kPageLeagueTable;
    restPointer();
    ASSERT_GT(g_tellytext.leagueTable.subpages, 1) << "the table pages on";
    const TvScreenRect r = tvScreenRect();
    const float sx = static_cast<float>(r.x1 - r.x0) / static_cast<float>(menuCanvasWidth());
    const float sy = static_cast<float>(r.y1 - r.y0) / static_cast<float>(menuCanvasHeight());
    const auto canvasPoint = [&](int x, int y) {
        return std::pair<std::int32_t, std::int32_t>{r.x0 + static_cast<std::int32_t>(static_cast<float>(x) * sx),
                                                     r.y0 + static_cast<std::int32_t>(static_cast<float>(y) * sy)};
    };
    // NEXT lies over the computer's picture.
    const auto next = canvasPoint(170, menuCanvasHeight() - 15);
    GuiButton* computer = g_gui->findButton(kFlatComputer);
    ASSERT_NE(computer, nullptr);
    std::int32_t cx = 0, cy = 0;
    ASSERT_TRUE(objectCentre(kFlatComputer, cx, cy));
    const float csy = computer->scaleY != 0 ? computer->scaleY : 1;
    ASSERT_GE(next.second, static_cast<std::int32_t>(static_cast<float>(computer->y) * csy)) << "the controls overlap the computer";
    clickAt(next.first, next.second);
    restPointer();
    EXPECT_EQ(g_tvChannel, kTvTellytext) << "the tape game did not start";
    EXPECT_EQ(g_tellytext.leagueTable.subpage, 2);
    const auto prev = canvasPoint(300, menuCanvasHeight() - 15);
    clickAt(prev.first, prev.second);
    restPointer();
    EXPECT_EQ(g_tvChannel, kTvTellytext);
    EXPECT_EQ(g_tellytext.leagueTable.subpage, 1);
    // The computer's own edge below the set still starts the game.
    clickAt(cx, r.y1 + (g_gameHeight - r.y1) / 2);
    EXPECT_EQ(g_tvChannel, kTvSpeccy);
}

TEST_F(RetroWaysHome, TheRoomLeftAloneKeepsItsFrameBetweenTheStepsItsMotionNeeds) {
    setClock(13, 0);
    openHub();
    g_gui->setIdlePacing(true);
    restPointer();
    // The frames left idle of so many, the clock held and stepped at the frames' pace: a busy
    // machine's long frames would each find the clock or a blink due.
    const auto idleShare = [](int frames) {
        const testsupport::HeldClock clock;
        constexpr auto kFrame = static_cast<std::uint32_t>(kFrameWaitMilliseconds);
        int idle = 0;
        for (int n = 0; n < frames; ++n) {
            clock.step(kFrame);
            frame();
            if (g_gui->idleFrame()) ++idle;
        }
        return idle;
    };
    EXPECT_GE(idleShare(20), 10) << "the test card and the clock wait between frames";
    // The pointer moving draws at once.
    pushMouse(g_gameWidth / 2 + 40, 8, 0);
    frame();
    EXPECT_FALSE(g_gui->idleFrame());
    // A walk out moves every frame.
    ASSERT_TRUE(clickObject(kFlatKebabDay));
    restPointer();
    EXPECT_EQ(idleShare(10), 0) << "the figure walks a step a frame";
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    restPointer();
    EXPECT_GE(idleShare(20), 10) << "the kebab house's menu waits between frames";
    g_gui->setIdlePacing(false);
}

// With the clock running and nothing else moving, the room draws a frame only when its clock
// shows the next second or a blink steps, and every second of the clock still shows.
TEST_F(RetroWaysHome, TheStillRoomDrawsAFrameOnlyWhenItsClockOrBlinkChanges) {
    setClock(13, 0);
    openHub();
    GameFacade::startPlayClock(static_cast<int>(KMiscTools::getMilliseconds()));
    g_gui->setIdlePacing(true);
    restPointer();
    frame();
    std::string clock = GameFacade::playClockText();
    std::uint32_t slowBlink = retroBlinkSlowDueAt(), blink = retroBlinkDueAt();
    std::vector<std::string> seconds{clock};
    int drawn = 0, unchanged = 0;
    // The clock is held and stepped by frames of uneven length, as a busy machine draws them: what
    // the room draws is then a matter of the clock alone.
    const testsupport::HeldClock heldClock;
    constexpr std::uint32_t kSteps[] = {16, 40, 7, 130, 16, 310};
    for (std::uint32_t t = 0, n = 0; t < 3000; t += kSteps[n % std::size(kSteps)], ++n) {
        kAdvanceClock(kSteps[n % std::size(kSteps)]);
        frame();
        if (g_gui->idleFrame()) continue;
        ++drawn;
        const std::string nowShown = GameFacade::playClockText();
        const bool changed = nowShown != clock || retroBlinkSlowDueAt() != slowBlink || retroBlinkDueAt() != blink;
        if (!changed) ++unchanged;
        if (nowShown != clock) seconds.push_back(nowShown);
        clock = nowShown;
        slowBlink = retroBlinkSlowDueAt();
        blink = retroBlinkDueAt();
    }
    g_gui->setIdlePacing(false);
    EXPECT_GE(drawn, 3);
    EXPECT_EQ(unchanged, 0) << "of " << drawn << " frames drawn";
    EXPECT_GE(seconds.size(), 3u) << "the clock's seconds show";
}

// The two ways home in the GUI layouts.
fs::path shotPath(const char* what, int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) /
           (std::string("retro_way_home_") + what + "_layout_" + std::to_string(layout) + ".png");
}
constexpr const char* kShots[] = {"kebab", "kebab_refused", "bed"};

TEST(RetroWaysHomeLayouts, TheWaysHomeInLayoutsZeroOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        for (const char* s : kShots) fs::remove(shotPath(s, c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroWaysHomeLayoutChild.DISABLED_ShotsInThisLayout"), 0)
            << "layout " << c.layout;
        for (const char* s : kShots) EXPECT_TRUE(fs::exists(shotPath(s, c.layout))) << shotPath(s, c.layout);
    }
}

class RetroWaysHomeLayoutChild : public RetroWaysHome {};

TEST_F(RetroWaysHomeLayoutChild, DISABLED_ShotsInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroWaysHomeLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    setClock(13, 0);
    openHub();
    visit(kFlatKebabDay, kPlaceKebabHouse);
    // The pointer on the way home, as the player reaches for it.
    pushMouse(g_gameWidth / 2, foodMenuReturnY(menuItems(), g_gameHeight, rowLineHeight()) + 10, 0);
    frame();
    frame(shot("kebab", layout));
    setCash(10);
    clickMenuRow(1);
    ASSERT_FALSE(foodMenuNotice().empty());
    restPointer();
    frame(shot("kebab_refused", layout));
    pressEscape();
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    visit(kFlatBed, kPlaceBed);
    pushMouse(g_gameWidth / 2, bedReturnY(g_gameHeight) + 10, 0);
    frame();
    frame(shot("bed", layout));
    pressEscape();
}

}  // namespace
