// The main menu's handler and the two ways from it into a game.
#include "screens/frontend/main_menu_handler.h"

#include <cstdio>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "facade/save_slots.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "screens/common/table_notes.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/frontend/legend_selection.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"
#include "screens/frontend/title_screens.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/retro_shared.h"
#include "screens/slots/slot_settings.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/map_positions.h"

// Handles one menu frame and turns the page's command into a running game. mainMenuScreenHandle
// draws the page, copies its command into g_frameInput.button and calls continueSavedGame or
// startNewGame, whose result names the next screen; kResultStay keeps the menu up. Both build an
// engine first. One then loads the slot into it and checks the day, while the other enters the
// legends and runs the catch-up days. Both finish by resetting the race day and preparing the
// day's screens.
std::int32_t g_joyConfigStep = 0;
// Ranges from 0 to 4 as the digit keys set it, and keeps its value between key presses.
std::int32_t g_rideSpeedLevel = 0;

namespace {

constexpr std::size_t kAmbientCommentary = 405;
constexpr std::size_t kPlayerBytes = 7114, kPlayers = 6;
constexpr std::size_t kRaceOptions = 404;
constexpr int kKeyC = 27, kKeyDigitZero = 51, kRideLevels = 5;
constexpr int kRefusedSound = 9, kRefusedVolume = 100;
constexpr int kMenuMusicChannel = 3;
constexpr int kContinueSlot = 1;
constexpr int kRetroNewGameState = 3;
constexpr int kNewGameHour = 11, kNewGameMinute = 45;
constexpr std::int32_t kTitleImage = 1, kTitleImageY = 20, kImageShown = 4;
constexpr int kLoadingText = 72;
constexpr int kMessageStyle = 2;
constexpr int kBackupUsedSeconds = 6;

void refuse() {
    if (g_gui) g_gui->playSoundAtVolume(kRefusedSound, false, kRefusedVolume);
}

bool loadSlotGame(int slot) {
    // There must be a game to load into, so createEngine has to come before this call.
    if (!GameFacade::gameRunning()) return false;
    std::uint8_t difficulty = 0;
    int mode = 0;
    const std::string folder = dataFolder();
    return GameFacade::loadGame(saveSlotPath(slot, ".sav").c_str(), g_generalSettings.getByte(flowsettings::kWeightUnitByte),
                              g_generalSettings.getByte(flowsettings::kDecimalOddsByte),
                              g_generalSettings.getByte(flowsettings::kMetresByte), folder.c_str(), &difficulty, &mode,
                              static_cast<int>(KMiscTools::getMilliseconds()));
}

void storeDateText() {
    // Written straight into the settings block; a longer date is cut to fit the field with its
    // terminator.
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + GeneralSettings::kDateText),
                  GeneralSettings::kDateTextSize, "%s", GameFacade::todayDateText());
}

}  // namespace

void resetNewGameOptions() {
    g_chosenSchedule = 1;
    g_legendsPage = 0;
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, 0);
    g_generalSettings.setInt(GeneralSettings::kSilksCount, kSilksDesignCount);
}

void rideDeviceKeyControl() {
    // The lowest digit held wins. With none held the old level stays, and it is still passed on
    // each frame.
    for (int digit = 0; digit < kRideLevels; ++digit)
        if (isKeyDown(kKeyDigitZero + digit)) {
            g_rideSpeedLevel = digit;
            break;
        }
    if (g_gui) g_gui->setRideStep(g_rideSpeedLevel, false);
}

void applyLiveMenuSettings() {
    if (g_firstRun) {
        g_appSettings.tutorialTips = 1;
        g_appSettings.spokenMessages = 1;
    } else {
        // Only the tips are switched off; spokenMessages keeps the player's setting.
        g_appSettings.tutorialTips = 0;
    }
}

ScreenId continueSavedGame() {
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, kContinueSlot);
    // Read before anything is loaded and kept for the comparison with the loaded game; 0 means
    // there is nothing to continue.
    const std::int32_t savedDay = slotDay(kContinueSlot);
    if (savedDay == 0) {
        refuse();
        // The slot's day is cleared when its save is continued; a slot that never held a save has none.
        if (g_gui) g_gui->showMessage(saveSlotExists(kContinueSlot) ? kContinuedOnceText : kNoSavedGameText, kMessageStyle, 0, 0);
        return kResultStay;
    }
    if (g_gui) {
        if (g_generalSettings.gameMode() == kBettingLifeGameMode) g_gui->playSoundFile("audio/loading.wav", false, 1, 30);
        g_gui->drawWaitBox(guiTextOr(kLoadingText, "Loading game..."), nullptr);
    }
    readSlotSettings();
    if (g_gui) g_gui->clearHistory();
    g_generalSettings.setInt(GeneralSettings::kWarmUpDays, 0);
    // The players come from the saved game.
    createEngine(false, true, nullptr, 0);
    runCatchUpDays();
    beginDayForScreens(false);
    if (g_gui) g_gui->stopChannel(kMenuMusicChannel);
    bool loaded = loadSlotGame(kContinueSlot);
    const char* told = nullptr;
    // The backup is tried only after the save itself fails to load, and only when the slot has a
    // backup tag.
    if (!loaded && readBackupTag(kContinueSlot)[0] != '\0') {
        told = restoreSaveSlot(kContinueSlot);
        // restoreSaveSlot gives null on success and otherwise the text for the player. If the
        // restored save fails to load as well, told is still null and the general texts below
        // apply.
        loaded = told == nullptr && loadSlotGame(kContinueSlot);
        // The player is told that the game goes on from its backup, not from the last save.
        if (loaded) told = kBackupUsedText;
    }
    // Leaving here keeps the slot's day as it was, so a failed load does not use up the one
    // continue.
    if (!loaded) {
        if (told == nullptr) told = saveSlotExists(kContinueSlot) ? kDamagedSaveText : kNoSavedGameText;
        if (g_gui) g_gui->showMessage(told, kMessageStyle, 0, 0);
        return kResultStay;
    }
    // The file must be of the day the slot recorded: with 40 in the slot, a save of day 38 is
    // refused although it loaded.
    if (GameFacade::currentDay() != savedDay) {
        refuse();
        if (g_gui) g_gui->showMessage(kContinuedOnceText, kMessageStyle, 0, 0);
        return kResultStay;
    }
    // The flags follow the loaded game. slotFromRegion later reads the jumps flag to choose
    // between slots 1 and 2.
    g_generalSettings.setByte(flowsettings::kJumpsOn, GameFacade::hasJumpsRacing() ? 1 : 0);
    g_generalSettings.setByte(flowsettings::kFlatOn, GameFacade::hasFlatRacing() ? 1 : 0);
    // Cleared only now that the load and the day check have passed. Another continue finds 0 and
    // is refused unless a day has been stored again.
    setSlotDay(kContinueSlot, 0);
    GameFacade::fillTodayRaceDay(&todayRaceDay());
    loadExtSave();
    resetRaceDayState();
    storeDateText();
    GameFacade::refreshTopRankings();
    prepareDayScreens();
    g_retroRaceViewStart = 1;
    if (told != nullptr && g_gui) g_gui->showMessage(told, kBackupUsedSeconds, 0, 0);
    return g_generalSettings.gameMode() == kBettingLifeGameMode ? kScreenLifeSimHub : kScreenStableMenu;
}

ScreenId startNewGame() {
    GeneralSettings& s = g_generalSettings;
    if (g_gui) g_gui->stopChannel(kMenuMusicChannel);
    s.setInt(GeneralSettings::kPlayerCount, 1);
    s.setGameMode(kBettingLifeGameMode);
    slotFromRegion();
    int region = s.getInt(GeneralSettings::kHomeRegion);
    // The call takes the region by address and may correct it. The result is stored back, and the
    // legend selection below uses it too.
    GameFacade::setHomeRegionChecked(&region);
    s.setInt(GeneralSettings::kHomeRegion, region);
    resetNewGameOptions();
    // Has to follow resetNewGameOptions, which sets the warm-up days to 0.
    s.setInt(GeneralSettings::kWarmUpDays, kNewGameWarmUpDays);
    if (g_gui) g_gui->drawWaitBox("Building form...", "This may take a while.");
    // From here on the previous save in this slot is gone, whatever happens to the new game.
    deleteSaveSlot(currentSaveSlot());
    createEngine(false, false, nullptr, 0);
    for (std::size_t p = 0; p < kPlayers; ++p) s.setByte(kPlayerBytes + p, 0);
    if (GameFacade::legendCount() > 0) {
        // The legends of the game's racing codes, limited to the home region: the codes of the
        // game as made (settings without a code make a flat game).
        if (!GameFacade::hasFlatRacing()) includeLegendsJumps(region);
        else if (!GameFacade::hasJumpsRacing()) includeLegendsFlat(region);
        else includeLegendsAll(region);
        GameFacade::enterLegends();
    }
    runCatchUpDays();
    placeMapLocations();
    GameFacade::refreshTopRankings();
    beginDayForScreens(true);
    resetRaceDayState();
    prepareDayScreens();
    if (GameFacade::gameRunning()) GameFacade::setPlayClock(kNewGameHour, kNewGameMinute, static_cast<int>(KMiscTools::getMilliseconds()), 0);
    g_retroStartState = kRetroNewGameState;
    if (g_firstRun) markFirstGameStarted();
    return kScreenLifeSimHub;
}

ScreenId mainMenuScreenHandle() {
    g_generalSettings.setByte(kAmbientCommentary, 0);
    // Cleared before drawing, so a command lasts for one frame and cannot start a game twice.
    g_menuCommand = 0;
    drawMainMenuPage();
    // The page's command is this frame's clicked button, as the state machine reads it.
    if (g_menuCommand != 0) g_frameInput.button = g_menuCommand;
    if (g_gui) {
        g_gui->addImage("gfx//misc//title_text_b.png", kTitleImage, g_menuFadeAlpha, 0, kTitleImageY, kImageShown, true, 1, 1.0f,
                        nullptr, false);
        if (GuiImage* title = g_gui->findImage(kTitleImage)) title->picture.setAlpha(g_menuFadeAlpha);
    }
    // Stepped after drawing, so the page and the title share one alpha within a frame.
    stepMenuFade();
    rideDeviceKeyControl();
    if (g_joyConfigStep != 0) {
        joystickConfigStep();
        // The step returns to 0 only in the call that stores the ninth control, so this message
        // appears once per configuration.
        if (g_joyConfigStep == 0 && g_gui) g_gui->showMessage("DONE.", kMessageStyle, 0, 0);
    }
    if (g_joystickOpen && g_frameInput.key == kKeyC && g_gui && g_gui->noFieldEditing()) {
        // Set after the step above has run, so the first control is asked for in the next frame.
        // Pressing the key during a configuration starts again at control 1.
        g_joyConfigStep = 1;
        g_infoNavLatch = 0;
    }
    // Quit takes the default branch: the menu stays, and the command remains in
    // g_frameInput.button.
    switch (g_frameInput.button) {
    case kMenuCommandContinue: return continueSavedGame();
    case kMenuCommandNewGame: return startNewGame();
    default: applyLiveMenuSettings(); return kResultStay;
    }
}
