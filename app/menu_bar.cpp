// The menu bar's tabs and the shared navigation of the stable and race-day screens: which tab,
// link or button opens which screen, goes racing, skips the day, saves or moves to the next player.
#include "app/menu_bar.h"

#include <cstdio>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_services.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/records.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"

namespace {

using namespace menubar;

constexpr std::int32_t kNoTarget = -1;
constexpr std::int32_t kAttentionSeconds = 5;
constexpr std::int32_t kSaveFailedSeconds = 5;
constexpr std::int32_t kGuiTextAttention = 51;
constexpr std::int32_t kGoGap = 15;
constexpr std::int32_t kMessagesX = 260, kMessagesY = 154;
constexpr std::int32_t kNextPlayerX = 108, kNextPlayerY = 5;
constexpr std::int32_t kPictureButton = 10;
constexpr std::int32_t kStateHidden = 1, kStateActive = 4, kStateBlinking = 5;
constexpr std::size_t kReturnScreens = 7132;   // general settings: per-player return screens

constexpr std::int32_t kMenuBarLeft = 42;

struct TabEntry {
    const char* label;
    std::int32_t value;
    std::int32_t hover;
    bool selected;
    std::int32_t gap;
};

std::int32_t followingPlayer() { return screenServices().followingPlayer(); }
void firstPlayerCurrent() { screenServices().firstPlayerCurrent(); }
void resetView(ScreenId target) {
    if (const RegisteredScreen* screen = findScreen(target)) screen->reset();
}
// The screens start their day afresh when the player comes back to the stable menu, unless a
// horse of the yard still waits for its name.
void prepareDayOnReturn() {
    if (screenServices().yardNeedsAttention()) return;
    screenServices().prepareDay();
}
std::int32_t oldestEntry() { return g_gui ? g_gui->history().oldest() : 0; }
bool onRaceDay() { return g_screenId == kScreenRaceDay || oldestEntry() == kScreenRaceDay; }
bool inStableScreens() { return g_screenId == kScreenStableMenu || oldestEntry() == kScreenStableMenu; }
bool realCalendarMode() { return g_generalSettings.getByte(flowsettings::kDayByDayMode) != 0; }

bool yardNeedsAttention() {
    if (!screenServices().yardNeedsAttention()) return false;
    if (g_gui) g_gui->showMessage(guiTextOr(kGuiTextAttention, "A horse in your yard needs your attention first."),
                                  kAttentionSeconds, 0, 0);
    g_frameInput.button = 0;
    g_frameInput.bullet = 0;
    return true;
}

void stopAllEffects() {
    if (SoundBank* bank = g_gui ? g_gui->soundBank() : nullptr)
        for (int id = 1; id < kEffectCount; ++id) bank->stopEffect(id);
}

bool anyOf(std::int32_t value, std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values)
        if (v != 0 && v == value) return true;
    return false;
}

// Applies a target screen as the bar does: pushed on the stable menu and race day, else set.
bool applyTarget(ScreenId target) {
    if (target == kNoTarget) return false;
    if (target == kScreenStableMenu) prepareDayOnReturn();
    const ScreenId here = g_screenId;
    if (here != kScreenStableMenu && here != kScreenRaceDay) {
        if ((target == kScreenStableMenu || target == kScreenRaceDay || target == kScreenAfterDay ||
             target == kResultCloseGame) &&
            g_gui)
            g_gui->history().clear(false);
        setScreen(target);
        return true;
    }
    resetView(target);
    if (target == kScreenStableMenu) setScreen(target);
    else pushScreen(target);
    return true;
}

// The race of race day run to its result without the race view, then the target screen. The
// target is set, not pushed: race day would otherwise stack one entry per race skipped.
bool resultWithoutWatching(ScreenId target) {
    if (g_gui) g_gui->history().clear(false);
    firstPlayerCurrent();
    if (GameFacade::gameRunning()) GameFacade::finishRace(&dayView(), 1, true);
    setScreen(target);
    return true;
}

void startLiveRace() {
    if (screenServices().startLiveRace()) return;
    // Without the race view the race runs to its result at once.
    resultWithoutWatching(kScreenRaceResult);
}

// The screen after the rest of today was played out.
void afterRestOfDay() {
    firstPlayerCurrent();
    if (playRestOfDay()) {
        g_daySkip.kind = kDaySkipNone;
        if (g_gui) g_gui->history().clear(true);
        setScreen(kScreenSeasonLeaders);
    } else {
        afterDayScreen(g_daySkip.auctionsOff != 0);
    }
}

// Applies the result of a save or of a skip the way the bar's Save/Quit does; false when the
// result is none of those it knows.
bool applySaveResult(ScreenId result) {
    switch (result) {
    case kScreenRaceDay:
        if (GameFacade::gameRunning()) GameFacade::prepareNextRace(&dayView());
        resetView(kScreenRaceDay);
        setScreen(kScreenRaceDay);
        return true;
    case kScreenRaceResult: return resultWithoutWatching(kScreenRaceResult);
    case kScreenGoRacing: return resultWithoutWatching(kScreenGoRacing);
    case kScreenAfterDay: afterRestOfDay(); return true;
    case kScreenRaceView: startLiveRace(); return true;
    case kResultCloseGame: closeGame(); return true;
    default: return false;
    }
}

bool saveQuit() {
    const bool saveOnly = g_saveOnlyRequest != 0;
    if (GameFacade::isJockeyCareerMode(gameMode())) {
        int meeting = 0, race = 0;
        GameFacade::currentRaceIndices(meeting, race);
        if (meeting > 1 || race > 1) {
            endDayNow(true);
            screenServices().beginDay(true);
        }
    }
    ScreenId result = 0;
    const bool saved = saveCurrentGame(result, false, !saveOnly);
    g_saveOnlyRequest = 0;
    // A save that failed must not end the game or the program: the player would lose it.
    if (!saved) {
        if (g_gui) g_gui->showMessage(saveFailedText(kSaveFailedText).c_str(), kSaveFailedSeconds, 0, 0);
        return true;
    }
    // The betting and life mode ends the program after its save; a save-only request keeps it open.
    if (gameMode() == kBettingLifeGameMode && !saveOnly) {
        if (SoundBank* bank = g_gui ? g_gui->soundBank() : nullptr) {
            bank->stopEffect(13);
            bank->stopEffect(12);
            bank->stopMusic();
        }
        setScreen(kScreenQuit);
    }
    return applySaveResult(result);
}

bool goRacing() {
    if (realCalendarMode() && !realCalendarDateCheck()) return false;
    if (yardNeedsAttention()) return applyTarget(kNoTarget);
    if (g_gui) g_gui->history().clear(false);
    firstPlayerCurrent();
    if (GameFacade::gameRunning()) GameFacade::prepareNextRace(&dayView());
    resetView(kScreenRaceDay);
    setScreen(kScreenRaceDay);
    return true;
}

bool skipRestOfDay() {
    if (realCalendarMode() && !realCalendarDateCheck()) return false;
    if (yardNeedsAttention()) return applyTarget(kNoTarget);
    if (oldestEntry() == kScreenStableMenu) {
        g_daySkip.auctionsOff = 1;
        pushScreen(g_screenId);
        if (g_gui) g_gui->history().snapshot();
    } else if (g_screenId == kScreenStableMenu) {
        g_daySkip.auctionsOff = 1;
    }
    stopAllEffects();
    afterRestOfDay();
    return true;
}

bool skipToNextRaceDay() {
    if (realCalendarMode() && !realCalendarDateCheck()) return false;
    if (yardNeedsAttention()) return applyTarget(kNoTarget);
    g_daySkip.done = 0;
    g_daySkip.auctionsOff = 1;
    const std::int32_t days = daysToNextPlayerRun();
    startDaySkip(kDaySkipToRaceDay, days);
    skipDays();
    const ScreenId here = g_screenId;
    if (applySaveResult(here)) return true;
    setScreen(here);
    return true;
}

bool nextPlayerOnStableScreens() {
    if (yardNeedsAttention()) return applyTarget(kNoTarget);
    screenServices().nextPlayer();
    return applyTarget(kScreenStableMenu);
}

bool stableTab(std::int32_t value) {
    static constexpr ScreenId kTargets[10] = {kResultStay,          kScreenStableMenu,     kScreenTraining,
                                              kScreenDeclarations,  kScreenStableUpgrades, kScreenFinance,
                                              kScreenBreedingPairs, kScreenOutToGrass,     kScreenRaceFilter,
                                              kScreenHorseTransfers};
    if (value < 1 || value > 9) return false;
    screenServices().stableTabChosen(value);
    const ScreenId target = kTargets[value];
    if (value == 1) {
        prepareDayOnReturn();
        if (g_gui) g_gui->history().clear(false);
        setScreen(kScreenStableMenu);
    } else if (g_screenId != target) {
        resetView(target);
        pushScreen(target);
    }
    // The stable screens come back to the screen the player chose last.
    g_generalSettings.setInt(kReturnScreens + 4 * static_cast<std::size_t>(currentPlayer()), g_screenId);
    return true;
}

}  // namespace

std::int32_t daysToNextPlayerRun() {
    g_daySkip.nextRaceDays = kNoNextRaceDay;
    bool runsTomorrow = false;
    if (!screenServices().daysToNextRun(runsTomorrow)) return kNoNextRaceDay;
    g_daySkip.nextRaceDays = g_daySkip.count;
    return g_daySkip.count;
}

bool menuBarShown() {
    if (daySkipRunning()) return false;
    const ScreenId s = g_screenId;
    const std::int32_t oldest = oldestEntry();
    if (screenHas(oldest, screenflag::kHidesMenuBar)) return false;
    if (!isMenuBarScreen(s, GameFacade::isJockeyCareerMode(gameMode()))) return false;
    if (s == kScreenStableMenu || oldest == kScreenStableMenu)
        return !GameFacade::isJockeyCareerMode(gameMode()) || s == kScreenStableMenu;
    if (oldest == kScreenAuction || oldest == kScreenRaceResult) return false;
    return GameFacade::isJockeyCareerMode(gameMode()) && s == kScreenRaceDay;
}

void drawMenuBar() {
    if (!g_gui) return;
    const std::int32_t mode = gameMode();
    const bool owners = GameFacade::isOwnerMode(mode);
    const bool legends = GameFacade::legendCountAll() > 0;
    const bool skipNext = playerCount() == 1 && daysToNextPlayerRun() >= 2 && daysToNextPlayerRun() != kNoNextRaceDay;
    const TabEntry tabs[] = {
        {"Breeding Data", kTabBreedingData, 0, false, 0}, {"Courses", kTabCourses, 17, false, 0},
        {"Trainers", kTabTrainers, 18, false, 0},         {"Jockeys", kTabJockeys, 20, false, 0},
        {"Owners", kTabOwners, 21, false, 0},             {"Horses", kTabHorses, 22, false, 0},
        {"Legends", kTabLegends, 23, false, 0},           {"Form", kTabForm, 24, false, 0},
        {"News", kTabNews, 32, false, 0},                 {"A-Post", kTabAPost, 25, false, 0},
        {"Go", kTabGo, 26, true, kGoGap},                 {"Skip", kTabSkip, 27, true, 0},
        {"Skip next", kTabSkipNext, 30, true, 0},         {"Save/Quit", kTabSaveQuit, 28, true, 0},
    };
    // The strip begins right of the help button in the top left corner.
    g_gui->setupTabStrip(1, kMenuBarLeft, 0, 0);
    for (const TabEntry& t : tabs) {
        if (t.value == kTabOwners && !owners) continue;
        if (t.value == kTabLegends && !legends) continue;
        if (t.value == kTabSkipNext && !skipNext) continue;
        g_gui->addStripTab(t.label, t.value, t.hover, t.selected, t.gap);
    }
    if (g_screenId == kScreenFormCard) return;
    if (!punterMode() && g_screenId <= kScreenStableMenu) {
        static TrainerView view{};
        const bool unread = GameFacade::gameRunning() && GameFacade::getPlayerView(&view, nullptr, currentPlayer()) && view.unreadLetters != 0;
        g_gui->addButton(kButtonMessages, kPictureButton, g_gameWidth - kMessagesX, kMessagesY, nullptr,
                         unread ? 35 : 36, unread ? kStateActive : kStateBlinking, false, 2, 255, 0, 0, 0, 0, false);
        g_gui->setLastButtonValues(6, 8);
    }
    if (playerCount() > 1 && followingPlayer() != currentPlayer()) {
        g_gui->setButtonState(kTabGo, kStateHidden);
        g_gui->setButtonState(kTabSkip, kStateHidden);
        g_gui->setButtonState(kTabSkipNext, kStateHidden);
        g_gui->addButton(kButtonNextPlayer, kPictureButton, g_gameWidth - kNextPlayerX, kNextPlayerY, nullptr, 31,
                         kStateActive, false, 2, 255, 5, 3.0f, 0, 0, false);
    }
}

bool handleMenuBar() {
    FrameInput& in = g_frameInput;
    const std::int32_t bullet = in.bullet, button = in.button, tab = in.tab;

    // 1. The stable tabs of framed panel 11.
    if (in.panelTab == kStablePanel && stableTab(in.panelTabValue)) return true;
    // 2. Paddock and tipsters.
    if (bullet == 5021 || button == 142 || tab == 170) return applyTarget(kScreenPaddock);
    if (bullet == 5020 || tab == 172) return applyTarget(kScreenTipsters);
    // 3. Watch the race.
    const bool raceDay = onRaceDay();
    if (bullet == 5024 || anyOf(button, {143, 144, 217, 218, 530, 531}) ||
        (raceDay && (button == kTabGo || tab == kTabGo || button == stablemenu::kButtonGoRacing || tab == 173))) {
        // The betting show is re-priced up to the facade's cap before the off.
        if (g_appSettings.raceGraphicsSwitch && GameFacade::gameRunning())
            for (int i = 0; i <= GameFacade::kMaxMarketUpdates && GameFacade::updateMarket(&dayView()); ++i) {
            }
        stopAllEffects();
        startLiveRace();
        return true;
    }
    // 4. The result without watching.
    if (bullet == 5025 || tab == 174) return resultWithoutWatching(kScreenRaceResult);
    if (bullet == 5026 || tab == 175 || (raceDay && (button == kTabSkip || tab == kTabSkip)))
        return resultWithoutWatching(kScreenGoRacing);
    // 5. The next player on race day.
    if (raceDay && (bullet == stablemenu::kLinkNextPlayer || button == kButtonNextPlayer || button == kTabSkip || tab == kTabSkip)) {
        screenServices().nextPlayer();
        if (g_gui) g_gui->history().clear(false);
        resetView(kScreenRaceDay);
        setScreen(kScreenRaceDay);
        return true;
    }
    // 6. Feature race history.
    // The form book's record of the race's earlier runnings is the history screen's to ask for.
    if (bullet == racedayscreen::kLinkFeatureRaceHistory || tab == racedayscreen::kTabFeatureRaceHistory)
        return applyTarget(kScreenFeatureRaceHistory);
    // 7. The race card.
    if (bullet == racedayscreen::kLinkRaceCard || button == racedayscreen::kButtonRaceCard ||
        button == racedayscreen::kButtonCardRaceCard)
        return applyTarget(kScreenRaceCard);
    // 9. Go racing from the stable screens.
    const bool stable = inStableScreens();
    if (bullet == stablemenu::kLinkGoRacing ||
        (stable && (button == kTabGo || tab == kTabGo || button == stablemenu::kButtonGoRacing)))
        return goRacing();
    // 10. Skip the rest of the day.
    if (bullet == stablemenu::kLinkSkipDay || (stable && (button == kTabSkip || tab == kTabSkip))) return skipRestOfDay();
    // 11.
    if (bullet == stablemenu::kLinkHorseTransfers || tab == stablemenu::kTabHorseTransfers)
        return applyTarget(kScreenHorseTransfers);
    // 12. The next player on the stable screens.
    if ((bullet == stablemenu::kLinkNextPlayer || button == kButtonNextPlayer) && stable) return nextPlayerOnStableScreens();
    // 13. Save/Quit.
    if (bullet == stablemenu::kLinkSaveQuit || g_saveOnlyRequest || button == kTabSaveQuit || tab == kTabSaveQuit)
        return saveQuit();
    // 14. The player's own trainer data.
    if (bullet == stablemenu::kLinkOwnTrainer || button == stablemenu::kButtonOwnTrainer ||
        tab == stablemenu::kTabOwnTrainer) {
        resetView(kScreenTrainerData);
        pushScreen(kScreenTrainerData);
        g_handOver.id = GameFacade::playerTrainerId(currentPlayer());
        return true;
    }
    // 15.
    if (tab == stablemenu::kTabOutToGrass) return applyTarget(kScreenOutToGrass);
    if (bullet == stablemenu::kLinkTraining || tab == stablemenu::kTabTraining) return applyTarget(kScreenTraining);
    // 16. Skip to the next race day.
    if (bullet == stablemenu::kLinkSkipToRaceDay || (stable && (button == kTabSkipNext || tab == kTabSkipNext))) return skipToNextRaceDay();
    // 17. The information screens.
    struct Link {
        std::int32_t bullet, tab;
        ScreenId target;
    };
    static constexpr Link kLinks[] = {
        {5014, 176, kScreenBetSlip},         {5001, 177, kScreenBreedingPairs}, {5003, 201, kScreenRetainedJockeys},
        {5002, 179, kScreenFinance},         {0, 224, kScreenBreedingData},     {5005, 161, kScreenTrainerRankings},
        {5006, 162, kScreenJockeyRankings},  {0, 183, kScreenOwnerRankings},    {5011, 165, kScreenNews},
        {5012, 166, kScreenRaceFilter},      {5007, 163, kScreenHallOfFame},    {0, 184, kScreenLegends},
        {0, 154, kScreenAchievements},       {5004, 160, kScreenCourseData},    {5013, 178, kScreenDeclarations}};
    for (const Link& l : kLinks)
        if ((l.bullet != 0 && bullet == l.bullet) || tab == l.tab) return applyTarget(l.target);
    // 19. The form book (the form card in the jockey career).
    if (bullet == 5009 || tab == kTabForm) return applyTarget(GameFacade::isJockeyCareerMode(gameMode()) ? kScreenFormCard : kScreenFormBook);
    // Ending the day now.
    if (tab == 168 || button == 350 || (raceDay && button == 244)) {
        endDayNow(false);
        return true;
    }
    return false;
}
