// The hub flat of the betting-shop mode (screen 63): the player's bedsit over a backdrop of the
// time of day, its objects as buttons, and the places of the day reached by a walk out of the
// window. The visit itself runs in place_visit.cpp; the panels and activities drawn over the
// veil, and the room's TV set, radio and computer, are the retro pages' own.
#include "screens/retro/flat_screen.h"

#include <algorithm>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/race_day_block.h"
#include "facade/save_slots.h"
#include "framework/core/KMiscTools.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/flat_tv.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/place_activities.h"
#include "screens/retro/place_visit.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_shared.h"

const FlatButtonPlace kFlatButtons[15] = {
    {kFlatShopDay, 678, 585},    {kFlatShopEvening, 678, 586}, {kFlatShopShut, 678, 585},
    {kFlatKebabDay, 979, 540},   {kFlatKebabEvening, 979, 539}, {kFlatPubDay, 1113, 518},
    {kFlatPubEvening, 1111, 517}, {kFlatPubShut, 1113, 518},   {kFlatBeachDay, 1124, 369},
    {kFlatBeachEvening, 1123, 372}, {kFlatBed, 1566, 976},     {kFlatNewspaper, 1338, 977},
    {kFlatTv, 547, 625},         {kFlatRadio, 688, 894},       {kFlatComputer, 218, 1037},
};

namespace {

constexpr std::int32_t kButtonShown = 4, kButtonHidden = 2;
constexpr const char* kSaveQuitTip = "Save and quit";
constexpr int kRefusedSound = 9, kDismissSound = 3;
constexpr std::int32_t kShutMessageSeconds = 5;
constexpr int kTvTestCardSound = 13, kTvPictureSound = 12;
constexpr int kPlaceSoundChannel = 5, kPlaceSoundVolume = 80;
constexpr int kShopWalkMinutes = 2, kKebabMinutes = 5, kBeachMinutes = 30;
constexpr std::int32_t kDismissSize = 45;
constexpr std::int32_t kCardPanelStart = -550;

// What the place buttons show now, so that a change of the opening hours shows at once.
struct AppliedHours {
    bool shop = false, pub = false;
};
AppliedHours g_applied;

bool playerDead() { return GameFacade::gameRunning() && GameFacade::lifeFlagByte() != 0; }
bool visitRuns() { return g_flat.placeState != kVisitIdle; }

int playClockHour() {
    int hour = 12;
    if (GameFacade::gameRunning()) GameFacade::getPlayClock(&hour, nullptr, nullptr);
    return hour;
}

void refusedSound() {
    if (g_gui) g_gui->playSoundAtVolume(kRefusedSound, false, 100);
}

bool isPlaceButton(std::int32_t id) {
    switch (id) {
    case kFlatShopDay: case kFlatShopEvening: case kFlatShopShut: case kFlatKebabDay: case kFlatKebabEvening:
    case kFlatPubDay: case kFlatPubEvening: case kFlatPubShut: case kFlatBeachDay: case kFlatBeachEvening: return true;
    default: return false;
    }
}

// The giro's arrival plays once on the day it comes.
void checkGiroArrival() {
    if (!GameFacade::gameRunning() || GameFacade::daysUntilGiro() != 0) return;
    const int today = GameFacade::currentDay();
    if (today == g_flat.lastGiroDay) return;
    g_flat.lastGiroDay = today;
    drawGiroPanel(true);
}

// The pictures that stay on the backdrop canvas: the panels' backs and the save button's back.
void drawFixedImages() {
    if (!g_gui) return;
    g_gui->beginOffscreen();
    drawClockPanel(true, false);
    drawMoneyScorePanel(false, true, false);
    drawStatsPanel(false, true, false, false);
    g_gui->drawImage("gfx/oldschool/bbutwhite.png", 255, g_gameWidth - 90, 210, 0, 255, 255, 255, nullptr, false);
    g_renderTarget.endIfActive();
}

// The backdrop of the time of day again, with its fixed pictures and the buttons for it.
void reloadBackdrop() {
    if (!g_gui) return;
    // The frame under way stays as it was drawn; the next one starts from the new backdrop.
    g_gui->endScaledTarget();
    g_gui->drawBackdrop(nullptr);
    drawFixedImages();
    refreshFlatButtons();
}

void reloadIfPeriodChanged() {
    if (lightingPeriodChanged(true)) reloadBackdrop();
}

void addFlatButtons() {
    for (const FlatButtonPlace& b : kFlatButtons)
        g_gui->addButton(b.id, 10, b.x, b.y, nullptr, 0, kButtonShown, false, 0, 255, 0, 0, 0, 0, true);
    g_gui->addButton(kFlatSaveQuit, 10, g_gameWidth - 80, 218, nullptr, 0, kButtonShown, false, 0, 255, 0, 0, 0, 0, false);
}

void restartTvLoop() {
    SoundBank* bank = g_gui ? g_gui->soundBank() : nullptr;
    if (!bank) return;
    if (g_tvChannel == kTvTestCard && !bank->isEffectPlaying(kTvTestCardSound)) bank->playEffect(kTvTestCardSound, true, 100);
    if (g_tvChannel == kTvPictures && !bank->isEffectPlaying(kTvPictureSound)) bank->playEffect(kTvPictureSound, true, 100);
}

void drawTutorial(int blink) {
    if (!g_firstRun || g_flat.flatTutorialDone || !g_gui) return;
    const std::int32_t w = g_gameWidth, h = g_gameHeight;
    g_gui->drawImage("gfx/tut/main_flat.png", 255, w / 2 - 170, h / 6, 0, 255, 255, 255, nullptr, false);
    const std::int32_t x = w / 2 + 315, y = h / 6 - 10;
    if (blink != 0) g_gui->drawImage("gfx/tut/dismiss.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    const float mx = g_gui->mouseX(), my = g_gui->mouseY();
    if (g_gui->mouseClicked() && mx >= static_cast<float>(x) && mx <= static_cast<float>(x + kDismissSize) &&
        my >= static_cast<float>(y) && my <= static_cast<float>(y + kDismissSize)) {
        g_flat.flatTutorialDone = true;
        g_gui->playSound(kDismissSound);
    }
}

// The shop's walker has gone: the player enters the betting shop of the race view.
void enterBettingShop() {
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    const RaceDayData& day = dayView();
    if (meeting >= 1 && meeting < kBlockMeetingEntries && race <= day.meetings[meeting].raceCount)
        passRetroTime(kShopWalkMinutes);
    setScreen(kScreenRaceView);
    retroFadeIn(true);
    ensureBarMusic();
}

// The bed and the year's end may move the clock past an opening hour or a lighting period.
void afterRest(bool acted, bool periodChanged, bool pubWasOpen) {
    if (!acted) return;
    if (periodChanged || pubWasOpen != afternoonReached()) reloadBackdrop();
    else refreshFlatButtons();
}

// The place's panel over the veil.
void runPlace(int blink) {
    const bool b = blink != 0;
    switch (g_flat.place) {
    case kPlaceBettingShop:
        if (walkerReachedShop()) enterBettingShop();
        break;
    case kPlaceKebabHouse:
        if (drawFoodMenu(b)) reloadIfPeriodChanged();
        break;
    case kPlaceBeach:
        if (drawBeachVisit(b)) reloadIfPeriodChanged();
        break;
    case kPlacePub:
        if (g_flat.placeState == kVisitAtPlace) runFruitMachine(b);
        if (drawPubVisit(b)) reloadIfPeriodChanged();
        break;
    case kPlaceBed: case kPlaceYearSurvived: {
        const bool pubWasOpen = afternoonReached();
        bool periodChanged = false;
        const bool acted = g_flat.place == kPlaceBed ? drawBedOptions(b, periodChanged) : drawYearSurvived(b, periodChanged);
        afterRest(acted, periodChanged, pubWasOpen);
        break;
    }
    case kPlaceGameOver:
        if (drawGameOver(b)) quitLostLife();
        break;
    default: break;
    }
}

constexpr int kTimeLabelFont = 55;

}  // namespace

std::string flatPlaceTimeText() {
    if (g_gui->isButtonHovered(kFlatBeachDay) || g_gui->isButtonHovered(kFlatBeachEvening)) {
        if (GameFacade::cardAppliedToday()) return {};
        int least = 0, most = 0;
        GameFacade::beachCardHours(least, most);
        return beachTimeText(least, most);
    }
    if (g_gui->isButtonHovered(kFlatPubDay) || g_gui->isButtonHovered(kFlatPubEvening)) return pubTimeText(playClockHour());
    return {};
}

namespace {

// A line of the room's own words in a dark box above the point (below it near the top).
void drawLabelAbove(const std::string& text, int px, int py) {
    g_gui->setFont(kTimeLabelFont);
    const int w = g_gui->textWidth(text.c_str()) + 20, h = g_gui->textHeight(text.c_str()) + 12;
    const int x = std::clamp(px - w / 2, 0, std::max(0, g_gameWidth - w));
    const int y = py - h - 30 >= 0 ? py - h - 30 : py + 30;
    g_gui->drawRect(static_cast<float>(x), static_cast<float>(y), w, h, 0, 0, 0, 0.8f, true, false);
    g_gui->drawText(text.c_str(), static_cast<float>(x + 10), static_cast<float>(y + 6));
}

// Why a place is shut, written where it was clicked for as long as a message shows: with the
// messages spoken (as on a first run) the message box shows nothing.
struct ShutNote {
    std::string text;
    int x = 0, y = 0;
    std::uint32_t shownAt = 0;
};
ShutNote g_shutNote;

void drawShutNote() {
    if (g_shutNote.shownAt == 0) return;
    if (KMiscTools::getMilliseconds() - g_shutNote.shownAt >= static_cast<std::uint32_t>(kShutMessageSeconds) * 1000) {
        g_shutNote = ShutNote{};
        return;
    }
    drawLabelAbove(g_shutNote.text, g_shutNote.x, g_shutNote.y);
}

void drawPlaceTimeLabel() {
    const std::string text = flatPlaceTimeText();
    if (text.empty()) return;
    drawLabelAbove(text, static_cast<int>(g_gui->mouseX()), static_cast<int>(g_gui->mouseY()));
}

// The backdrop shows the shops open and a place button is drawn only under the pointer: a shut
// shop or pub shows its shut front all the time.
void drawShutFronts() {
    for (const std::int32_t id : {kFlatShopShut, kFlatPubShut}) {
        GuiButton* b = g_gui->findButton(id);
        if (b == nullptr || b->state != kButtonShown || b->highlighted || b->scaleX == 0) continue;
        const auto at = [](std::int32_t v, float scale) { return static_cast<std::int32_t>(static_cast<float>(v) * scale); };
        b->picture.resetColour();
        b->picture.stretchTo(at(b->x, b->scaleX), at(b->y, b->scaleY), at(b->x + b->picture.width(), b->scaleX),
                             at(b->y + b->picture.height(), b->scaleY));
    }
}

// Out of hours the shop, kebab house and pub have no button of their own (at night none of the
// street's is shown): a click where one stands still says why it is shut.
std::string shutPlaceUnderPointer() {
    struct Front {
        std::int32_t day, evening;
        std::string (*why)();
    };
    static const Front kFronts[] = {
        {kFlatShopDay, kFlatShopEvening, bettingShopShutText},
        {kFlatKebabDay, kFlatKebabEvening, kebabHouseShutText},
        {kFlatPubDay, kFlatPubEvening, pubShutText},
    };
    const auto px = static_cast<std::int32_t>(g_gui->mouseX()), py = static_cast<std::int32_t>(g_gui->mouseY());
    for (const Front& f : kFronts) {
        const GuiButton* b = g_gui->findButton(f.day);
        const GuiButton* e = g_gui->findButton(f.evening);
        if (b == nullptr || b->state == kButtonShown || (e != nullptr && e->state == kButtonShown)) continue;
        if (b->hitTest(px, py, 0, 0)) return f.why();
    }
    return {};
}

void sayWhyShut(const std::string& why) {
    refusedSound();
    if (!g_gui || why.empty()) return;
    g_gui->showMessage(why.c_str(), kShutMessageSeconds, 0, 0);
    if (g_appSettings.spokenMessages) {
        const std::uint32_t now = KMiscTools::getMilliseconds();
        g_shutNote = {why, static_cast<int>(g_gui->mouseX()), static_cast<int>(g_gui->mouseY()), now != 0 ? now : 1};
    }
}

ScreenId handleClick(std::int32_t button) {
    if (button == 0 && g_gui->mouseClicked()) {
        // The set's small buttons switch its channels; its screen is the larger mark to hit.
        if (tvScreenUnderPointer()) flatTvScreenClicked();
        else if (const std::string why = shutPlaceUnderPointer(); !why.empty()) sayWhyShut(why);
        return kResultStay;
    }
    switch (button) {
    case kFlatShopShut: sayWhyShut(bettingShopShutText()); break;
    case kFlatPubShut: sayWhyShut(pubShutText()); break;
    case kFlatShopDay: case kFlatShopEvening:
        if (bettingShopOpen()) {
            startPlaceVisit(kPlaceBettingShop);
        } else {
            // It shut while the player looked: the rebuilt room shows it shut.
            sayWhyShut(bettingShopShutText());
            return kResultRebuild;
        }
        break;
    case kFlatKebabDay: case kFlatKebabEvening:
        startPlaceVisit(kPlaceKebabHouse);
        passRetroTime(kKebabMinutes);
        break;
    case kFlatPubDay: case kFlatPubEvening:
        resetPubVisit();
        startPlaceVisit(kPlacePub);
        if (g_gui) g_gui->playSoundFile("gfx/race/oldschool/audio/bar2.ogg", true, kPlaceSoundChannel, kPlaceSoundVolume);
        break;
    case kFlatBeachDay: case kFlatBeachEvening:
        if (GameFacade::cardAppliedToday()) {
            refusedSound();
            break;
        }
        g_flat.cardPanelX = kCardPanelStart;
        resetBeachVisit();
        passRetroTime(kBeachMinutes);
        if (const gc::lifestyleCard* card = GameFacade::drawBeachCard()) {
            g_activity.beachCard = card;
            startPlaceVisit(kPlaceBeach);
        }
        if (g_gui) g_gui->playSoundFile("/audio/surf.ogg", true, kPlaceSoundChannel, kPlaceSoundVolume);
        break;
    case kFlatBed: startPlaceVisit(kPlaceBed); break;
    case kFlatNewspaper:
        crashSpeccyGame();
        return kScreenTeletext;
    case kFlatRadio: flatRadioClicked(); break;
    case kFlatTv: flatTvClicked(); break;
    case kFlatComputer: flatComputerClicked(); break;
    default: break;
    }
    return kResultStay;
}

constexpr std::uint32_t kEveryFrame = 0, kPictures = 100, kLamps = 150, kBlinkAndClock = 250;

}  // namespace

// The fruit machine's reels and gamble lamps move a step a frame; the idle ladder's climb and
// wrap change a lamp every step; between them it changes only with the blink, which the clock's
// pace shows in time (the lamps keep their steps' time, see FruitMachine::updateLamps).
std::uint32_t pubFrameInterval(const FruitMachine& m) {
    if (m.state != FruitState::Idle) return kEveryFrame;
    return m.ladderClimbs() ? kLamps : kBlinkAndClock;
}

namespace {

// The blinks and the clock's seconds: the frame waits for the first of them to be due, as of the
// frame last drawn (a blink this page does not show is long past and does not count). A fixed
// quarter second drew four frames a second for a change or two.
std::uint32_t blinkAndClockInterval() {
    if (!g_gui) return kBlinkAndClock;
    const std::uint32_t drawn = g_gui->drawnAt();
    std::uint32_t wait = 0;
    const auto consider = [&](std::uint32_t dueAt) {
        const auto ahead = static_cast<std::int32_t>(dueAt - drawn);
        if (ahead > 0 && (wait == 0 || static_cast<std::uint32_t>(ahead) < wait)) wait = static_cast<std::uint32_t>(ahead);
    };
    consider(retroBlinkSlowDueAt());
    consider(retroBlinkDueAt());
    int tick = 0;
    if (GameFacade::gameRunning() && GameFacade::playClockNextSecondAt(&tick)) consider(static_cast<std::uint32_t>(tick));
    return wait > 0 ? wait : kBlinkAndClock;
}

// How long the room may wait between two frames while the player does nothing. The walk, the
// veil, the giro's arrival, the set's fading dot, a card being dealt and the pub's evening move
// a step a frame; the set's pictures and the tape game show a picture a frame, and the pub's
// fruit machine steps its lamps; the rest changes only with the blink and the clock's seconds.
std::uint32_t flatFrameInterval() {
    const FlatHubState& f = g_flat;
    if (f.placeState == kVisitLeaving || f.placeState == kVisitReturning || g_activity.giroAnimStart != 0)
        return kEveryFrame;
    if (f.placeState == kVisitAtPlace) {
        if (placePanelMoving(f.place)) return kEveryFrame;
        if (f.place == kPlacePub) return pubFrameInterval(fruitMachine());
        return blinkAndClockInterval();
    }
    switch (g_tvChannel) {
    case kTvOff: return g_flatTv.offDotAlpha > 0 ? kEveryFrame : blinkAndClockInterval();
    case kTvPictures: case kTvSpeccy: return kPictures;
    default: return blinkAndClockInterval();
    }
}

}  // namespace

ScreenPair flatScreen() {
    // The hub draws its visits every frame; Back goes to the TV's tellytext index first.
    ScreenPair hub{flatScreenSetup, flatScreenHandle, flatBackPressed, true};
    hub.frameInterval = flatFrameInterval;
    return hub;
}

int lightingPeriodForHour(int hour) {
    if (hour >= 8 && hour <= 16) return 1;
    if (hour >= 17 && hour <= 21) return 2;
    return kClosedPeriod;
}

bool flatButtonShown(std::int32_t id, int period, bool shopOpen, bool pubOpen) {
    if (!isPlaceButton(id)) return true;
    if (period != 1 && period != 2) return false;
    const bool day = period == 1;
    switch (id) {
    case kFlatShopDay: return shopOpen && day;
    case kFlatShopEvening: return shopOpen && !day;
    case kFlatShopShut: return !shopOpen;
    case kFlatPubDay: return pubOpen && day;
    case kFlatPubEvening: return pubOpen && !day;
    case kFlatPubShut: return !pubOpen;
    case kFlatKebabDay: case kFlatBeachDay: return day;
    default: return !day;   // the kebab house and the beach by evening
    }
}

void quitLostLife() {
    stopFlatSounds();
    const std::int32_t slot = currentSaveSlot();
    // The life is over and its save goes: nothing is left to keep when the program ends.
    g_saveOnQuit = 0;
    closeGame();
    deleteSaveSlot(slot);
    endPlaceVisit();
    stopFlatSounds();
}

void refreshFlatButtons() {
    checkGiroArrival();
    if (!g_gui) return;
    const int period = g_gui->dayPhase();
    const bool shop = bettingShopOpen(), pub = afternoonReached();
    for (const FlatButtonPlace& b : kFlatButtons)
        if (isPlaceButton(b.id)) g_gui->setButtonState(b.id, flatButtonShown(b.id, period, shop, pub) ? kButtonShown : kButtonHidden);
    g_applied = {shop, pub};
}

bool lightingPeriodChanged(bool force) {
    FlatHubState& f = g_flat;
    if (!f.periodChangePending) {
        const int period = g_gui ? g_gui->dayPhase() : 0;
        if (lightingPeriodForHour(playClockHour()) == period) return false;
    }
    if (!visitRuns() || force) {
        f.periodChangePending = false;
        return true;
    }
    f.periodChangePending = true;
    return false;
}

void flatScreenSetup() {
    if (!g_gui) return;
    // The flat is where the road starts and ends: Back never goes to a page read before it.
    g_gui->history().clear(false);
    clearEatenItems();
    loadFruitMachine();
    g_saveOnQuit = 1;
    g_gui->syncAchievements();
    clearCouponSelections();
    g_menuFadeAlpha = 50;
    loadFlatResources();
    resetPaperPages();
    // The shell's backdrop pass has loaded the picture of the hour and set the lighting period.
    checkGiroArrival();
    drawFixedImages();
    addFlatButtons();
    refreshFlatButtons();
    restartTvLoop();
    if (!visitRuns() && playerDead()) startPlaceVisit(kPlaceGameOver);
}

ScreenId flatScreenHandle() {
    if (!g_gui) return kResultStay;
    releaseClickLatch();
    retroClockStep();
    const int blink = retroBlinkPhaseSlow();
    drawTutorial(blink);
    if (ownMusicCount() > 0 && g_radioOn) playNextOwnTrack();
    if (!visitRuns() && playerDead()) startPlaceVisit(kPlaceGameOver);
    if (lightingPeriodChanged(false)) {
        reloadBackdrop();
        return kResultStay;
    }
    // The shop opens at 11:30 and shuts when the day's racing is over, the pub opens at noon.
    if (bettingShopOpen() != g_applied.shop || afternoonReached() != g_applied.pub) refreshFlatButtons();
    drawShutFronts();
    const bool b = blink != 0;
    // At a place the veil is opaque over the whole window: the room's panels under it are not
    // drawn, and the next frame leaves out the backdrop. The TV and the giro still step.
    const bool veiled = g_flat.placeState == kVisitAtPlace;
    drawTvScreen(b);
    if (!veiled) {
        drawClockPanel(false, true);
        drawMoneyScorePanel(b, false, false);
    }
    drawGiroPanel(false);
    if (!veiled) drawStatsPanel(b, false, true, false);
    // The shut fronts and the panels go over the GUI's pass: the message must stay readable.
    g_gui->redrawMessage();
    if (drawPlaceTransition(1.0f)) {
        runPlace(blink);
        if (g_flat.placeState == kVisitAtPlace) g_gui->coverNextFrame();
        return kResultStay;
    }
    if (g_flat.placeState == kVisitLeaving || g_flat.placeState == kVisitAtPlace) return kResultStay;
    g_gui->setTooltip(g_gui->isButtonHovered(kFlatSaveQuit) ? kSaveQuitTip : nullptr);
    drawPlaceTimeLabel();
    drawShutNote();
    // The set is drawn over the home computer's lower edge: a click on its page stays there.
    if (tellytextUnderPointer()) return kResultStay;
    return handleClick(g_frameInput.button);
}
