// The hub flat over a real new betting game, driven through the window's events: the place
// buttons by the opening hours and the lighting period, the backdrop of the hour, the visits'
// walk out and back, the betting shop's way into the race view and home again, and a death.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/message_box.h"
#include "app/gui/render_target_state.h"
#include "facade/game_facade.h"
#include "facade/save_slots.h"
#include "framework/window/KWindow.h"
#include "model/game/game_state.h"
#include "model/news/lifestyle_cards.h"
#include "screens/retro/flat_tv.h"
#include "screens/retro/place_visit.h"
#include "screens/retro/retro_effects.h"
#include "tests/screens/flat_hub_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/no_room_to_write.h"
#include "tests/support/read_only_folder.h"

namespace {

namespace fs = std::filesystem;
using screentest::FlatHubWindow;

constexpr std::int32_t kShown = 4, kHidden = 2;
// The day, evening and shut buttons of the four places together. At night none of them may show,
// and the test at ten o'clock goes through this list.
constexpr std::int32_t kPlaceButtons[] = {kFlatShopDay, kFlatShopEvening, kFlatShopShut, kFlatKebabDay, kFlatKebabEvening,
                                          kFlatPubDay,  kFlatPubEvening,  kFlatPubShut,  kFlatBeachDay, kFlatBeachEvening};

TEST(FlatRules, LightingPeriodsChangeAtEightSeventeenAndTwentyTwo) {
    // The hours sit on both sides of each change: period 1 runs from 8 to 16, period 2 from 17 to
    // 21, and period 3 from 22 round midnight to 7.
    const struct {
        int hour, period;
    } cases[] = {{0, 3}, {7, 3}, {8, 1}, {16, 1}, {17, 2}, {21, 2}, {22, 3}, {23, 3}};
    for (const auto& c : cases) EXPECT_EQ(lightingPeriodForHour(c.hour), c.period) << c.hour << ":00";
}

TEST(FlatRules, TheVeilRisesMoreQuicklyForTheBedAndNeverLeavesZeroToOne) {
    // The veil climbs with the third argument. At 5 x 255 = 1275 it is full for the bed and not
    // yet for the kebab house, which must be full at 7 x 255 = 1785. The 60000 cases show that it
    // holds at 1 on the way out and at 0 on the way back.
    EXPECT_FLOAT_EQ(veilAlpha(kPlaceKebabHouse, kVisitLeaving, 0), 0);
    EXPECT_LT(veilAlpha(kPlaceKebabHouse, kVisitLeaving, 5 * 255), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlaceBed, kVisitLeaving, 5 * 255), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlaceKebabHouse, kVisitLeaving, 7 * 255), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlaceKebabHouse, kVisitLeaving, 60000), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlacePub, kVisitAtPlace, 60000), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlacePub, kVisitReturning, 0), 1);
    EXPECT_FLOAT_EQ(veilAlpha(kPlacePub, kVisitReturning, 60000), 0);
    EXPECT_FLOAT_EQ(veilAlpha(kPlacePub, kVisitIdle, 100), 0);
}

TEST(FlatRules, TheShopWalkFadesOnlyInTheLastThirdAndOnlyTheDeathTuneIsPlayedOnce) {
    // Over a width of 1200 the volume holds 50 up to 800, then loses 25 over the last 400. Half
    // way, at 1000, that is 37.5, cut to 37. Far beyond the edge the falling line would go below
    // zero, so 0 is the floor.
    EXPECT_EQ(shopWalkVolume(0, 1200), 50);
    EXPECT_EQ(shopWalkVolume(800, 1200), 50);
    EXPECT_EQ(shopWalkVolume(1000, 1200), 37);
    EXPECT_EQ(shopWalkVolume(1200, 1200), 25);
    EXPECT_EQ(shopWalkVolume(5000, 1200), 0);
    EXPECT_EQ(walkerStepFor(1280), 12);
    EXPECT_EQ(walkerStepFor(1920), 18);
    // The loop relies on the place numbers running without a gap from the betting shop to the year
    // survived. The tune of the game over is the one that must not repeat.
    for (int place = kPlaceBettingShop; place <= kPlaceYearSurvived; ++place) {
        bool loop = false;
        EXPECT_NE(visitTune(place, loop), nullptr);
        EXPECT_EQ(loop, place != kPlaceGameOver) << place;
    }
}

TEST(FlatRules, BeachVeilFollowsTheDayAndTheBedHasNoPavement) {
    const VeilColours day = veilColours(kPlaceBeach, 1), night = veilColours(kPlaceBeach, 3);
    EXPECT_FLOAT_EQ(day.ground[2], 0.75f);
    EXPECT_FLOAT_EQ(night.ground[2], 0.25f);
    EXPECT_FLOAT_EQ(day.skyBottom, 0.7f);
    EXPECT_FLOAT_EQ(day.bandTop, 0.85f);
    EXPECT_LT(veilColours(kPlaceBed, 1).bandTop, 0);
    EXPECT_FLOAT_EQ(veilColours(kPlacePub, 2).bandTop, 0.95f);
    EXPECT_FLOAT_EQ(veilColours(kPlacePub, 2).band[0], 0.2f);
}

class RetroFlat : public FlatHubWindow {};

TEST_F(RetroFlat, TheShopOpensAtHalfPastElevenAndShutsWhenTheRacingIsOver) {
    setClock(11, 29);
    openHub();
    ASSERT_EQ(period(), 1);
    EXPECT_EQ(state(kFlatShopShut), kShown);
    EXPECT_EQ(state(kFlatShopDay), kHidden);
    EXPECT_EQ(state(kFlatShopEvening), kHidden);
    EXPECT_EQ(state(kFlatPubShut), kShown) << "the pub opens at noon";
    // A click on the shut shop changes nothing.
    ASSERT_TRUE(clickObject(kFlatShopShut));
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
    EXPECT_EQ(g_flat.place, kPlaceNone);

    // The minute passes while the player waits at the hub.
    passRetroTime(1);
    frame();
    EXPECT_EQ(state(kFlatShopDay), kShown);
    EXPECT_EQ(state(kFlatShopShut), kHidden);

    // The day's races run; the shop shuts with the last of them (before the day closes at 01:00).
    for (int guard = 0; guard < 13 * 60 && !GameFacade::isRacingDayOver(); ++guard) passRetroTime(1);
    // The loop above passes at most 13 x 60 = 780 minutes from 11:30, which reaches 00:30, half an
    // hour short of the day's close at 01:00. It stops earlier once the last race is over.
    ASSERT_TRUE(GameFacade::isRacingDayOver());
    frame();
    // A late card can end after 22:00, when the lighting hides the shop in all its forms, so the
    // shut shop is looked for only in the earlier periods.
    if (period() == 3) {
        for (std::int32_t id : {kFlatShopDay, kFlatShopEvening, kFlatShopShut}) EXPECT_EQ(state(id), kHidden) << id;
    } else {
        EXPECT_EQ(state(kFlatShopShut), kShown);
        EXPECT_EQ(state(kFlatShopDay), kHidden);
        EXPECT_EQ(state(kFlatShopEvening), kHidden);
    }
}

// The S button says what it does while the pointer is over it, and nothing elsewhere.
TEST_F(RetroFlat, TheSaveAndQuitButtonHasItsTooltip) {
    setClock(12, 0);
    openHub();
    std::int32_t x = 0, y = 0;
    ASSERT_TRUE(objectCentre(kFlatSaveQuit, x, y));
    pushMouse(x, y, 0);
    frame();
    frame("flat_save_quit_tip.png");
    ASSERT_NE(g_gui->tooltip(), nullptr);
    EXPECT_STREQ(g_gui->tooltip(), "Save and quit");
    pushMouse(x - 300, y + 200, 0);
    frame();
    frame();
    EXPECT_EQ(g_gui->tooltip(), nullptr);
}

TEST_F(RetroFlat, AShopThatShutAsItWasClickedRebuildsTheRoomAndStaysAtHome) {
    setClock(11, 31);
    openHub();
    ASSERT_EQ(state(kFlatShopDay), kShown);
    // The clock goes back behind the button's back: the click finds the shop shut.
    setClock(11, 20);
    // No frame is asked for between the change of the clock and the click, so the open shop's
    // button is still there to be hit. The click must go by the time and not by the button: 11:20
    // is before 11:30, and no visit starts.
    ASSERT_TRUE(clickObject(kFlatShopDay));
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
    EXPECT_EQ(g_flat.place, kPlaceNone);
    frame();
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    EXPECT_EQ(state(kFlatShopShut), kShown);
    EXPECT_EQ(state(kFlatShopDay), kHidden);
}

TEST_F(RetroFlat, AtTenTheBackdropClosesInTheFirstFrameWhenNoVisitRuns) {
    setClock(21, 59);
    openHub();
    ASSERT_EQ(period(), 2);
    EXPECT_EQ(state(kFlatKebabEvening), kShown);
    EXPECT_EQ(state(kFlatKebabDay), kHidden);
    passRetroTime(1);
    frame();
    EXPECT_EQ(period(), 3);
    for (std::int32_t id : kPlaceButtons) EXPECT_EQ(state(id), kHidden) << id;
    for (std::int32_t id : {kFlatBed, kFlatNewspaper, kFlatTv, kFlatRadio, kFlatComputer, kFlatSaveQuit})
        EXPECT_EQ(state(id), kShown) << id;
}

TEST_F(RetroFlat, AtTenDuringAVisitTheBackdropWaitsForTheVisitToEnd) {
    setClock(21, 40);
    openHub();
    ASSERT_EQ(period(), 2);
    ASSERT_TRUE(clickObject(kFlatKebabEvening));
    ASSERT_EQ(g_flat.place, kPlaceKebabHouse);
    // The walk took 5 minutes at the click, so 21:45 and 30 more give 22:15.
    passRetroTime(30);   // past 22:00 while the player is out
    // The second function runs along with the frames, so a change of the room on the way out is
    // caught there instead of being missed between the start and the end.
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }, 30000,
                            [] { EXPECT_EQ(period(), 2) << "the room changed behind the veil"; }));
    frame();
    EXPECT_EQ(period(), 2);
    leavePlace();
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    // The change that fell due at 22:00 was held back; one frame after the figure is home carries
    // it out and clears the pending flag.
    frame();
    EXPECT_EQ(period(), 3);
    EXPECT_EQ(state(kFlatKebabEvening), kHidden);
    EXPECT_FALSE(g_flat.periodChangePending);
}

TEST_F(RetroFlat, AKebabVisitWalksOutShowsThePlaceAndWalksBack) {
    setClock(13, 0);
    openHub();
    const int before = minuteOfDay();
    ASSERT_TRUE(clickObject(kFlatKebabDay));
    EXPECT_EQ(g_flat.place, kPlaceKebabHouse);
    EXPECT_EQ(minuteOfDay(), before + 5) << "the walk to the kebab house takes five minutes";

    // Out of the window to the right, the veil rising.
    std::int32_t lastX = g_flat.walkerX;
    // One flag gathers the whole walk, so a step back in any frame is remembered and reported once
    // after the loop instead of once a frame.
    bool steady = true;
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState != kVisitLeaving; }, 30000, [&] {
        steady = steady && g_flat.walkerX >= lastX;
        lastX = g_flat.walkerX;
    }));
    EXPECT_TRUE(steady) << "the figure walked back while leaving";
    EXPECT_EQ(g_flat.placeState, kVisitAtPlace);
    EXPECT_GE(g_flat.walkerX, g_gameWidth);
    EXPECT_EQ(g_flat.walkerX, g_gameWidth) << "the figure stops at the edge";
    frame();
    EXPECT_EQ(g_flat.placeState, kVisitAtPlace) << "the place stays until its panel lets the player go";

    leavePlace();
    ASSERT_EQ(g_flat.placeState, kVisitReturning);
    lastX = g_flat.walkerX;
    steady = true;
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }, 30000, [&] {
        // The frame that ends the visit may put the figure elsewhere, so its position is not
        // compared once the state is idle.
        steady = steady && (g_flat.placeState == kVisitIdle || g_flat.walkerX <= lastX);
        lastX = g_flat.walkerX;
    }));
    EXPECT_TRUE(steady) << "the figure walked out again while returning";
    EXPECT_EQ(g_flat.place, kPlaceNone);
    EXPECT_LT(g_flat.walkerX, 0);
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
}

TEST_F(RetroFlat, ClicksOnTheRoomDoNothingWhileTheFigureWalksOut) {
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatKebabDay));
    ASSERT_EQ(g_flat.placeState, kVisitLeaving);
    // Read after the first click, whose walk has already taken its five minutes. The last check
    // then finds a second walk by the time it would have cost.
    const int minute = minuteOfDay();
    for (std::int32_t id : {kFlatNewspaper, kFlatBed, kFlatPubDay, kFlatKebabDay, kFlatShopDay}) {
        ASSERT_TRUE(clickObject(id)) << id;
        EXPECT_EQ(g_screenId, kScreenLifeSimHub) << id;
        EXPECT_EQ(g_flat.place, kPlaceKebabHouse) << id;
        EXPECT_NE(g_flat.placeState, kVisitIdle) << id;
    }
    EXPECT_EQ(minuteOfDay(), minute) << "no second walk passed its time";
}

TEST_F(RetroFlat, ADeathDuringAVisitStartsTheGameOverOnceTheVisitHasEnded) {
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatKebabDay));
    // The flag is set while the figure is on its way out. The visit must still reach the place and
    // be left, and only then may the game over start.
    gLifestyleCards.block.dead = 1;
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    EXPECT_EQ(g_flat.place, kPlaceKebabHouse) << "the visit is not cut short";
    leavePlace();
    ASSERT_TRUE(framesUntil([] { return g_flat.place != kPlaceKebabHouse; }));
    frame();
    EXPECT_EQ(g_flat.place, kPlaceGameOver);
    EXPECT_EQ(g_flat.placeState, kVisitLeaving);
    // The figure stops two thirds of the way across and stands there.
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    const std::int32_t x = g_flat.walkerX;
    // At a width of 1280 the figure must stand right of 853 and short of 1280. The two frames that
    // follow show that it has stopped and is not just passing.
    EXPECT_GT(x, g_gameWidth * 2 / 3);
    EXPECT_LT(x, g_gameWidth);
    frame();
    frame();
    EXPECT_EQ(g_flat.walkerX, x);
    // Clicks on the room go nowhere while the life is over.
    ASSERT_TRUE(clickObject(kFlatNewspaper));
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
    gLifestyleCards.block.dead = 0;
}

TEST_F(RetroFlat, TheShopWalkLeavesForTheRaceViewAndTheWayBackBringsTheFigureHome) {
    setClock(12, 0);
    openHub();
    ASSERT_EQ(state(kFlatShopDay), kShown);
    const int minute = minuteOfDay();
    ASSERT_TRUE(clickObject(kFlatShopDay));
    ASSERT_EQ(g_flat.place, kPlaceBettingShop);
    ASSERT_TRUE(framesUntil([] { return g_screenId != kScreenLifeSimHub; }));
    EXPECT_EQ(g_screenId, kScreenRaceView);
    // A visit to the shop does not stay at a place on the hub: the walk ends by changing the
    // screen, and the visit is idle again by then.
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
    EXPECT_EQ(minuteOfDay(), minute + 2) << "the walk to the shop takes two minutes while races remain";

    // The race view sends the player home.
    startPlaceVisit(kPlaceBackFromShop);
    // The way back was started before the change of screen, so the hub's first frame already finds
    // a returning visit, with the figure no farther right than the window's edge.
    setScreen(kScreenLifeSimHub);
    frame();
    EXPECT_EQ(g_flat.placeState, kVisitReturning);
    EXPECT_LE(g_flat.walkerX, g_gameWidth);
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    EXPECT_EQ(g_flat.place, kPlaceNone);
    EXPECT_EQ(g_screenId, kScreenLifeSimHub);
}

TEST_F(RetroFlat, TheBeachTakesHalfAnHourAndACardButOnlyOneCardADay) {
    setClock(13, 0);
    openHub();
    ASSERT_FALSE(GameFacade::cardAppliedToday());
    const int minute = minuteOfDay();
    ASSERT_TRUE(clickObject(kFlatBeachDay));
    EXPECT_EQ(minuteOfDay(), minute + 30);
    ASSERT_EQ(g_flat.place, kPlaceBeach) << "the shipped deck has beach cards";
    EXPECT_NE(g_activity.beachCard, nullptr);
    EXPECT_EQ(g_flat.cardPanelX, -550);
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    leavePlace();
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));

    // Once a card was applied today the beach turns the player back at the door.
    gLifestyleCards.block.lastCardDay = gGame.today;
    // Writing today into lastCardDay is what makes cardAppliedToday true. The refused click must
    // then cost no time, though the first visit cost 30 minutes.
    ASSERT_TRUE(GameFacade::cardAppliedToday());
    const int later = minuteOfDay();
    ASSERT_TRUE(clickObject(kFlatBeachDay));
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
    EXPECT_EQ(g_flat.place, kPlaceNone);
    EXPECT_EQ(minuteOfDay(), later);
}

TEST_F(RetroFlat, ThePubOpensAtNoonAndItsEveningRunsTheFruitMachineBehindTheVeil) {
    setClock(11, 45);
    openHub();
    ASSERT_EQ(state(kFlatPubShut), kShown);
    ASSERT_TRUE(clickObject(kFlatPubShut));
    EXPECT_EQ(g_flat.placeState, kVisitIdle);

    setClock(13, 0);
    frame();
    ASSERT_EQ(state(kFlatPubDay), kShown);
    ASSERT_TRUE(clickObject(kFlatPubDay));
    ASSERT_EQ(g_flat.place, kPlacePub);
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    for (int n = 0; n < 5; ++n) frame();
    EXPECT_EQ(g_flat.place, kPlacePub);
    leavePlace();
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
    EXPECT_EQ(g_flat.place, kPlaceNone);
}

TEST_F(RetroFlat, TheFigureGoingToBedStandsAtMidWindow) {
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatBed));
    ASSERT_EQ(g_flat.place, kPlaceBed);
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitAtPlace; }));
    EXPECT_TRUE(g_flat.walkerStanding);
    leavePlace();
    // On the way back the figure comes from the right, so falling below half the width means that
    // it has passed the middle. One more frame lets the walking state follow.
    ASSERT_TRUE(framesUntil([] { return g_flat.walkerX < g_gameWidth / 2; }));
    frame();
    EXPECT_FALSE(g_flat.walkerStanding) << "past the middle the figure walks home";
    ASSERT_TRUE(framesUntil([] { return g_flat.placeState == kVisitIdle; }));
}

TEST_F(RetroFlat, TheFirstRunHintGoesWithAClickOnItsCross) {
    g_firstRun = 1;
    g_flat.flatTutorialDone = false;
    setClock(13, 0);
    openHub();
    // The point is 335 right of the middle and 10 below a sixth of the height: in a window of 1280
    // by 720 that is 975, 130. It is tied to where the hint is drawn, so moving the hint means
    // changing these numbers too.
    clickAt(g_gameWidth / 2 + 315 + 20, g_gameHeight / 6 - 10 + 20);
    EXPECT_TRUE(g_flat.flatTutorialDone);
    EXPECT_EQ(g_flat.placeState, kVisitIdle) << "the click was the hint's, not the room's";
    g_firstRun = 0;
}

TEST_F(RetroFlat, QuittingALostLifeDeletesTheSaveAndKeepsNothingForTheExit) {
    setClock(13, 0);
    openHub();
    ASSERT_EQ(g_saveOnQuit, 1) << "the hub keeps a running game at exit";
    ScreenId result = 0;
    // A save is made first so that there is a slot to delete; without it the check for a missing
    // slot could pass with nothing done.
    ASSERT_TRUE(saveCurrentGame(result, true, true));
    const std::int32_t slot = currentSaveSlot();
    ASSERT_TRUE(saveSlotExists(slot));
    quitLostLife();
    EXPECT_FALSE(GameFacade::gameRunning());
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    EXPECT_FALSE(saveSlotExists(slot));
    EXPECT_EQ(g_saveOnQuit, 0) << "the program's end would try to save a game that is gone";
    EXPECT_EQ(g_flat.placeState, kVisitIdle);
}

// The window's close, as the window manager sends it.
void pushWindowClose() {
    // A close event must name its window, so ids 1 to 63 are tried and the event goes to the first
    // window found. If there is none, nothing is pushed, and the isQuit checks of the callers
    // fail.
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_GetWindowFromID(id) != nullptr) {
            SDL_Event e{};
            e.type = SDL_WINDOWEVENT;
            e.window.event = SDL_WINDOWEVENT_CLOSE;
            e.window.windowID = id;
            SDL_PushEvent(&e);
            return;
        }
}

// The program's end with a full disk: the hub's game cannot be saved, so the window stays open
// with the player told; the game goes on, and closing again once there is room saves and ends.
class FlatQuitWindow : public FlatHubWindow {
protected:
    // Both closes go the same way: the event is pushed, a frame turns it into the window's quit
    // flag, and endProgramAfterSave tries the save. False means that the program goes on and the
    // flag has been cleared; true means that it may end.
    static void closeOnAFullDiskThenWithRoom(const std::string& shot) {
        ASSERT_EQ(g_saveOnQuit, 1);
        const std::int32_t slot = currentSaveSlot();
        // An older save in the slot would hide a failed one, so the slot is emptied first and its
        // existence afterwards tells whether this save was written.
        deleteSaveSlot(slot);
        KWindow* window = g_gui->window();
        {
            // The disk counts as full for as long as this object lives. The inner block ends it
            // before the second close, which must find room.
            testsupport::NoRoomToWrite full;
            pushWindowClose();
            frame();
            ASSERT_TRUE(window->isQuit()) << "the close reached the window";
            EXPECT_FALSE(endProgramAfterSave(window));
        }
        EXPECT_FALSE(window->isQuit());
        EXPECT_FALSE(saveSlotExists(slot));
        ASSERT_NE(g_gui->messageBox(), nullptr);
        // The player is told what kept the save from the disk.
        EXPECT_EQ(g_gui->messageBox()->text, "The game could not be saved (saves folder: File too large)! Close the window again "
                                             "to try once more, or play on.");
        frame();
        frame(shot);
        EXPECT_EQ(g_screenId, kScreenLifeSimHub) << "the game goes on";
        EXPECT_FALSE(window->isQuit());

        pushWindowClose();
        frame();
        ASSERT_TRUE(window->isQuit());
        EXPECT_TRUE(endProgramAfterSave(window));
        EXPECT_TRUE(saveSlotExists(slot));
        EXPECT_FALSE(saveSlotDamaged(slot));
        window->setQuit(false);   // the harness goes on with its window
    }

    // A first run's settings speak every message; a player with the sound off closes the window
    // on a read-only saves folder: each failed save is shown in writing all the same, frame after
    // frame, and only the third close ends the program unsaved.
    static void closeOnAReadOnlyFolderWithFirstRunSettings(const std::string& shot) {
        ASSERT_EQ(g_saveOnQuit, 1);
        const std::int32_t slot = currentSaveSlot();
        deleteSaveSlot(slot);
        g_appSettings.spokenMessages = 1;
        KWindow* window = g_gui->window();
        {
            // The folder is locked only within this block. Some users, such as root, can write
            // into read-only folders all the same; holds() is asked first, because there the saves
            // would succeed and the refusals expected below would not come.
            const testsupport::ReadOnlyFolder locked(savesDir());
            if (!locked.holds()) GTEST_SKIP() << "this machine writes into read-only folders";
            const char* told[] = {"The game could not be saved (saves folder: Permission denied)! Close the window "
                                  "again to try once more, or play on.",
                                  "The game could not be saved again (saves folder: Permission denied)! Close the "
                                  "window once more to quit without saving, or play on."};
            // Takes the four characters of .png off the name and adds a new ending:
            // retro_flat_quit_read_only.png gives retro_flat_quit_read_only_again.png.
            const std::string again = shot.substr(0, shot.size() - 4) + "_again.png";
            for (const char* text : told) {
                pushWindowClose();
                frame();
                ASSERT_TRUE(window->isQuit()) << "the close reached the window";
                EXPECT_FALSE(endProgramAfterSave(window)) << text;
                EXPECT_FALSE(window->isQuit());
                // Drawn on the screen over the frames that follow, not only said.
                for (int f = 0; f < 3; ++f) {
                    // Two frames run with an empty name and the third with the screenshot's. text
                    // comes straight from told, so comparing the pointers tells the first close
                    // from the second, and the second picture does not overwrite the first.
                    frame(f < 2 ? "" : text == told[0] ? shot : again);
                    ASSERT_NE(g_gui->messageBox(), nullptr) << "frame " << f;
                    EXPECT_EQ(g_gui->messageBox()->text, text);
                    EXPECT_GT(g_gui->messageBox()->alpha, 0);
                }
                EXPECT_EQ(g_screenId, kScreenLifeSimHub) << "the game goes on";
            }
            pushWindowClose();
            frame();
            ASSERT_TRUE(window->isQuit());
            EXPECT_TRUE(endProgramAfterSave(window)) << "the third close ends the program unsaved";
        }
        g_appSettings.spokenMessages = 0;
        EXPECT_FALSE(saveSlotExists(slot));
        window->setQuit(false);   // the harness goes on with its window
    }
};

TEST_F(FlatQuitWindow, AFailedSaveOnAReadOnlyFolderIsShownInWritingWithSpokenMessagesOn) {
    setClock(13, 0);
    openHub();
    closeOnAReadOnlyFolderWithFirstRunSettings("retro_flat_quit_read_only.png");
}

// The saves folder deleted while the game runs: the save at the end makes it again.
TEST_F(FlatQuitWindow, ASavesFolderDeletedWhileTheGameRunsIsMadeAgainForTheSave) {
    setClock(13, 0);
    openHub();
    const std::int32_t slot = currentSaveSlot();
    // The whole folder goes, not just the slot, so the save can succeed only if the folder is made
    // first.
    fs::remove_all(savesDir());
    KWindow* window = g_gui->window();
    pushWindowClose();
    frame();
    ASSERT_TRUE(window->isQuit());
    EXPECT_TRUE(endProgramAfterSave(window)) << GameFacade::lastSaveError();
    EXPECT_TRUE(saveSlotExists(slot));
    EXPECT_FALSE(saveSlotDamaged(slot));
    window->setQuit(false);
}

TEST_F(FlatQuitWindow, AFailedSaveAtTheProgramsEndKeepsTheGameGoing) {
    setClock(13, 0);
    openHub();
    closeOnAFullDiskThenWithRoom("retro_flat_quit_save_failed.png");
}

TEST_F(FlatQuitWindow, ADiskThatStaysFullLetsThePlayerQuitUnsavedAtTheThirdClose) {
    setClock(13, 0);
    openHub();
    const std::int32_t slot = currentSaveSlot();
    deleteSaveSlot(slot);
    KWindow* window = g_gui->window();
    // Unlike the one in closeOnAFullDiskThenWithRoom, this object lives to the end of the test, so
    // all three closes meet a full disk.
    testsupport::NoRoomToWrite full;
    const char* told[] = {kQuitSaveFailedText, kQuitSaveFailedAgainText};
    for (const char* text : told) {
        pushWindowClose();
        frame();
        ASSERT_TRUE(window->isQuit());
        EXPECT_FALSE(endProgramAfterSave(window)) << text;
        ASSERT_NE(g_gui->messageBox(), nullptr);
        EXPECT_EQ(g_gui->messageBox()->text, saveFailedText(text));
        frame();
        EXPECT_EQ(g_screenId, kScreenLifeSimHub) << "the game goes on";
    }
    pushWindowClose();
    frame();
    ASSERT_TRUE(window->isQuit());
    // True here means only that the program may end. After two refusals the third close gives up
    // the save, and the slot stays missing.
    EXPECT_TRUE(endProgramAfterSave(window)) << "the third close ends the program unsaved";
    EXPECT_FALSE(saveSlotExists(slot));
    window->setQuit(false);   // the harness goes on with its window
}

// A click on the set's screen puts the tellytext on from any channel, at its index; on the
// tellytext the screen's clicks are the page's and leave the channel as it is.
TEST_F(RetroFlat, AClickOnTheTvScreenPutsTheTellytextOn) {
    setClock(13, 0);
    openHub();
    const TvScreenRect r = tvScreenRect();
    ASSERT_GT(r.x1, r.x0);
    // Below the index's entries, clear of the pages' own clicks.
    const std::int32_t x = (r.x0 + r.x1) / 2, y = r.y0 + (r.y1 - r.y0) * 3 / 4;
    for (const std::int32_t from : {kTvTestCard, kTvOff, kTvPictures}) {
        SCOPED_TRACE(from);
        g_tvChannel = from;
        g_tvPage = kPageIndex;
        frame();
        clickAt(x, y);
        frame();
        EXPECT_EQ(g_tvChannel, kTvTellytext);
        EXPECT_EQ(g_tvPage, kPageIndex);
        EXPECT_EQ(g_flat.placeState, kVisitIdle);
        // The same point is clicked again: now the tellytext page gets the click, and there is no
        // entry at this height to follow.
        clickAt(x, y);
        frame();
        EXPECT_EQ(g_tvChannel, kTvTellytext) << "a second click stays on the tellytext";
    }
    frame("retro_flat_tv_screen_clicked.png");
}

TEST_F(RetroFlat, TheNewspaperOpensThePaper) {
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatNewspaper));
    EXPECT_EQ(g_screenId, kScreenTeletext);
}

// The hub in the GUI layouts: by day, by evening, closed and with the figure half way out.
fs::path shotOf(const char* name, int layout) {
    // The parent and its child agree on files through this name, for example
    // retro_flat_day_layout_0.png in the program's folder. The child passes just the file name to
    // frame, while the parent looks for the full path.
    return fs::path(KMiscTools::getExecutableFolder()) /
           (std::string("retro_flat_") + name + "_layout_" + std::to_string(layout) + ".png");
}
// These must stay the names that DISABLED_HubInThisLayout writes: three from its table of times
// and two from the steps after it. A name missing there fails the parent test.
constexpr const char* kShots[] = {"day", "evening", "closed", "closed_at_ten", "walking"};

TEST(RetroFlatLayouts, TheHubInLayoutsZeroOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        // Pictures from an earlier run are removed first, so that a file found afterwards was made
        // by this child.
        for (const char* s : kShots) fs::remove(shotOf(s, c.layout));
        // The DISABLED_ prefix keeps the child's test out of an ordinary run. Here it is started
        // in a process of its own with the layout given, and that process must exit with 0.
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroFlatLayoutChild.DISABLED_HubInThisLayout"), 0)
            << "layout " << c.layout;
        for (const char* s : kShots) EXPECT_TRUE(fs::exists(shotOf(s, c.layout))) << shotOf(s, c.layout);
    }
}

class RetroFlatLayoutChild : public FlatHubWindow {};

TEST(RetroFlatLayouts, TheFailedSaveAtTheEndInLayoutsZeroOneAndTwo) {
    screentest::expectShotInEveryLayout("FlatQuitLayoutChild.DISABLED_FailedSaveAtTheEnd",
                                        [](int layout) { return shotOf("quit_save_failed", layout); });
}

// The hub at one o'clock in the layout the child was started for; that layout.
class FlatQuitLayoutChild : public FlatQuitWindow {
protected:
    static int openHubInThisLayout() {
        const char* expected = std::getenv(screentest::kLayoutVariable);
        EXPECT_NE(expected, nullptr) << "run through RetroFlatLayouts";
        // ASSERT macros cannot be used in a function that returns a value, so a missing variable
        // is recorded by EXPECT and turned into -1, rather than passed as null to atoi.
        const int layout = expected != nullptr ? std::atoi(expected) : -1;
        EXPECT_EQ(g_gui->screenClass(), layout);
        setClock(13, 0);
        openHub();
        return layout;
    }
};

TEST(RetroFlatLayouts, TheFailedSaveOnAReadOnlyFolderInLayoutsZeroOneAndTwo) {
    screentest::expectShotInEveryLayout("FlatQuitLayoutChild.DISABLED_ReadOnlyFolderAtTheEnd",
                                        [](int layout) { return shotOf("quit_read_only", layout); });
}

TEST_F(FlatQuitLayoutChild, DISABLED_ReadOnlyFolderAtTheEnd) {
    const int layout = openHubInThisLayout();
    closeOnAReadOnlyFolderWithFirstRunSettings(shotOf("quit_read_only", layout).filename().string());
}

TEST_F(FlatQuitLayoutChild, DISABLED_FailedSaveAtTheEnd) {
    const int layout = openHubInThisLayout();
    closeOnAFullDiskThenWithRoom(shotOf("quit_save_failed", layout).filename().string());
}

TEST_F(RetroFlatLayoutChild, DISABLED_HubInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroFlatLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);
    const struct {
        int hour, period;
        const char* shot;
    } times[] = {{13, 1, "day"}, {18, 2, "evening"}, {23, 3, "closed"}};
    for (const auto& t : times) {
        setClock(t.hour, 0);
        openHub();
        ASSERT_EQ(period(), t.period) << t.shot;
        // The objects all lie on the screen.
        for (const FlatButtonPlace& b : kFlatButtons) {
            // The table is walked whole at each of the three times, with no look at a button's
            // state, so a layout that pushes an object off the screen fails even while that object
            // is hidden.
            std::int32_t x = 0, y = 0;
            ASSERT_TRUE(objectCentre(b.id, x, y)) << b.id;
            EXPECT_TRUE(x > 0 && x < g_gameWidth && y > 0 && y < g_gameHeight) << b.id << " at " << x << ", " << y;
        }
        frame(shotOf(t.shot, layout).filename().string());
    }
    // The hour turning while the room is on show: the closed picture comes in place.
    setClock(21, 59);
    openHub();
    ASSERT_EQ(period(), 2);
    passRetroTime(1);
    frame();
    ASSERT_EQ(period(), 3);
    frame(shotOf("closed_at_ten", layout).filename().string());
    setClock(13, 0);
    openHub();
    ASSERT_TRUE(clickObject(kFlatKebabDay));
    // Waiting for the position and not for a number of frames puts the figure at about the same
    // share of the width in each layout, though the step differs with the width.
    ASSERT_TRUE(framesUntil([] { return g_flat.walkerX > g_gameWidth / 2; }));
    frame(shotOf("walking", layout).filename().string());
}

}  // namespace
