// Moving between screens and the per-frame screen step: input copy, setup pass or handler pass,
// and the handler's result handed to the screen entry's next step.
#include "app/screen_flow.h"
#include "app/screen_services.h"

#include <cstdio>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/menu_bar.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"

ScreenId g_screenId = kScreenTitle;
std::uint8_t g_redraw = 1;
std::uint8_t g_helpRequested = 0;
std::uint8_t g_inputHold = 0;
std::uint8_t g_titleShown = 0;
std::uint8_t g_newsTickerAllowed = 0;
FrameInput g_frameInput;
ScreenState g_screenState;
HandOver g_handOver;

namespace {

// When the race view leaves its frame to the shell, the current race is run unseen and the day
// goes on through go racing (the next race, or the day's close).
void runRaceWithoutView() {
    if (GameFacade::gameRunning() && !GameFacade::isRacingDayOver()) GameFacade::finishRace(&dayView(), 1, true);
    setScreen(kScreenGoRacing);
}

void resetHandOver() {
    g_handOver.id = 0;
    g_handOver.row = 0;
}

}  // namespace

void updateNewsTickerAllowed() {
    const ScreenId s = g_screenId;
    const std::int32_t oldest = g_gui ? g_gui->history().oldest() : 0;
    bool allowed = s == kScreenMainMenu || s == kScreenStableMenu || (oldest == kScreenStableMenu && s != kScreenFormCard);
    if (s == kScreenLegendEdit || s == kScreenLegendsDatabase) allowed = false;
    g_newsTickerAllowed = allowed ? 1 : 0;
    g_generalSettings.setByte(GeneralSettings::kNewsTickerAllowed, g_newsTickerAllowed);
}

void setScreen(ScreenId id) {
    if (g_gui) g_gui->setTooltip(nullptr);
    if (g_gui && id != g_screenId) g_gui->spendPress();
    g_screenId = id;
    if (id != kScreenRaceView) g_redraw = 1;
    updateNewsTickerAllowed();
    resetHandOver();
    g_helpRequested = 0;
}

void pushScreen(ScreenId id) {
    if (g_gui) {
        g_gui->setTooltip(nullptr);
        g_gui->spendPress();
        g_gui->history().push(g_screenId, g_screenState);
    }
    g_screenId = id;
    if (id != kScreenRaceView) g_redraw = 1;
    updateNewsTickerAllowed();
    g_screenState.selectedText = nullptr;
    g_screenState.selection = {};
}

bool popScreen() {
    if (!g_gui) return false;
    g_gui->setTooltip(nullptr);
    ScreenState state;
    const ScreenId id = g_gui->history().popInto(state);
    if (id == 0) return false;
    g_gui->spendPress();
    g_screenId = id;
    g_screenState = state;
    g_redraw = 1;
    g_handOver.formCardRaceRef = 0;
    resetHandOver();
    g_handOver.value = 0;
    updateNewsTickerAllowed();
    return true;
}

void backToStart() {
    if (!g_gui) return;
    g_gui->setTooltip(nullptr);
    g_handOver.formCardRaceRef = 0;
    g_handOver.row = 0;
    ScreenState state = g_screenState;
    const ScreenId id = g_gui->history().popToOldest(state);
    if (id != 0) {
        g_gui->spendPress();
        g_screenId = id;
        g_screenState.selection = state.selection;
    }
    g_redraw = 1;
    resetHandOver();
    g_helpRequested = 0;
}

void rebuildIfActive() {
    if (g_screenId != kScreenRaceView && g_screenId > kScreenSplash) setScreen(g_screenId);
}

void setupScreen() {
    const ScreenId id = g_screenId;
    screenServices().screenSetUp();
    if (g_gui && !daySkipRunning()) {
        g_gui->clearWidgets();
        if (isMenuScreen(id)) g_gui->drawBackdrop(nullptr);
    }
    g_redraw = 0;
    g_titleShown = 0;
    g_inputHold = 1;
    // The new-day, go-racing and after-day steps are the shell's own.
    if (id == kScreenNewDay) newDaySetup();
    else if (id == kScreenGoRacing) goRacingSetup();
    else if (id == kScreenAfterDay) setScreen(kScreenNewDay);
    else if (const RegisteredScreen* screen = findScreen(id)) screen->pair.setup();
    if (g_screenId == id && menuBarShown()) drawMenuBar();
    g_renderTarget.endIfActive();
    resetHandOver();
    g_screenState.selection[0] = 0;
    g_screenState.selectedText = nullptr;
}

void handleScreen() {
    g_inputHold = 0;
    g_helpRequested = 0;
    FrameInput& in = g_frameInput;
    if (g_gui) {
        if (in.button == kButtonToStart) g_gui->playSound(4);
        else if (in.button != 0) g_gui->playSound(3);
    }
    // Back on the race-day hub starts the race: the hub's handler takes it.
    if ((in.button == kButtonBack || in.key == kKeyBack) && g_screenId != kScreenRaceDay) {
        if (const RegisteredScreen* screen = findScreen(g_screenId); screen && screen->pair.back && screen->pair.back()) {
            if (g_gui) g_gui->playSound(1);
            return;
        }
        if (in.key == kKeyBack && g_gui) g_gui->playSound(4);
        if (popScreen()) return;
    }
    if (in.button == kButtonToStart) {
        backToStart();
        return;
    }
    if (g_gui && g_gui->isButtonHovered(kButtonHelp)) g_helpRequested = 1;
    if (handleMenuBar()) return;
    const ScreenId id = g_screenId;
    // While a catch-up runs, these screens play one day of it per frame instead of their handler.
    if (g_catchUp.catchingUp && (id == kScreenGameOptions || id == kScreenMainMenu || id == kScreenLoadGame)) {
        catchUpStep();
        return;
    }
    const RegisteredScreen* screen = findScreen(id);
    if (!screen) return;
    screen->next(screen->pair.handle());
}

bool screenFrame() {
    screenServices().everyFrame();
    static ScreenId lastFrameScreen = 0;
    const bool entered = lastFrameScreen != kScreenRaceView;
    lastFrameScreen = g_screenId;
    if (g_screenId == kScreenRaceView) {
        // The race view takes whole frames; when it leaves one the race runs at once.
        if (screenServices().raceViewFrame(entered)) return g_screenId == kScreenQuit;
        runRaceWithoutView();
        return false;
    }
    if (!g_gui) return g_screenId == kScreenQuit;
    // A page may stay as it is on show while nothing moves; days that run never do, and an
    // animated page only for as long as its motion can wait.
    const RegisteredScreen* shown = findScreen(g_screenId);
    const bool animated = shown && shown->pair.animated;
    const std::uint32_t interval =
        !animated ? kIdleRedrawMilliseconds : shown->pair.frameInterval ? shown->pair.frameInterval() : 0;
    g_gui->allowIdleFrame(interval > 0 && !g_redraw && !g_catchUp.catchingUp && !daySkipRunning() &&
                              g_renderTarget.state() != 1,
                          interval);
    g_gui->update(g_inputHold != 0);
    // The game service's results arrive on every screen but the splash and the disclaimer.
    if (!isBootScreen(g_screenId)) g_gui->runSteamCallbacks();
    FrameInput& in = g_frameInput;
    in = FrameInput{};
    in.key = g_gui->lastKey();
    in.button = g_gui->clickedButton();
    // A click that unticked a check-style bullet is reported apart from a fresh one.
    in.bullet = g_gui->clickedBullet(in.bulletFirst);
    if (in.bullet != 0 && in.bulletFirst == 0) {
        in.bulletAgain = in.bullet;
        in.bullet = 0;
    }
    in.link = g_gui->clickedHoverText(in.linkValue);
    in.listBox = g_gui->takeListBoxChange(in.listItem, in.listFlag);
    if (in.button == 0) in.table = g_gui->takeTableEvent(in.row, in.column, in.hoverTable, in.hoverExtra);
    in.inputDone = g_gui->takeEnteredField();
    in.panelTab = g_gui->panelTabClick(in.panelTabValue);
    in.tab = g_gui->stripTabClick();
    if (g_redraw) {
        g_gui->endScaledTarget();
        g_gui->presentScaled();
        setupScreen();
        drawDaySkipProgress();
        if (daySkipRunning()) g_renderTarget.endIfActive();
        return false;
    }
    if (g_renderTarget.state() == 1 || g_catchUp.catchingUp || daySkipRunning()) {
        drawDaySkipProgress();
        if (g_catchUp.catchingUp) {
            if (g_catchUp.realCalendar) {
                char text[128];
                std::snprintf(text, sizeof text, "Catching up: %s", GameFacade::todayDateText());
                g_gui->drawWaitBox(text, nullptr);
                if (GameFacade::gameRunning()) GameFacade::setPlayersMoney(kRealCalendarCash, 0);
            } else {
                g_gui->drawWaitBox("Building Form...", nullptr);
            }
        }
        handleScreen();
        return false;
    }
    if (animated) {
        // A frame left on show runs no handler: the page's motion waits for the next one.
        if (g_gui->idleFrame()) {
            g_gui->waitFrame();
            return false;
        }
        // The handler draws its page into the frame being built, under the pointer.
        handleScreen();
        g_renderTarget.endIfActive();
        g_gui->drawCursorAndTooltip();
        g_gui->endScaledTarget();
        g_gui->presentScaled();
        g_gui->waitFrame();
        in.middleClick = g_gui->middleClick();
        return g_screenId == kScreenQuit;
    }
    if (!g_gui->idleFrame()) {
        g_gui->drawCursorAndTooltip();
        g_gui->endScaledTarget();
        g_gui->presentScaled();
    }
    if (!daySkipRunning()) g_gui->waitFrame();
    g_renderTarget.endIfActive();
    handleScreen();
    in.middleClick = g_gui->middleClick();
    g_renderTarget.endIfActive();
    return g_screenId == kScreenQuit;
}
