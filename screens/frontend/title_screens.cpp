// The title, splash and disclaimer screens and the reading of the settings they boot with.
#include "screens/frontend/title_screens.h"

#include "commentary/commentary.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "platform/win32/files.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/joystick_map.h"
#include "screens/retro/retro_shared.h"
#include "screens/slots/load_game_screen.h"

namespace {

// Carries the front end from program start to the main menu. The title does all its work in setup:
// it reads the run marker, scores, music and settings, brings the settings to the values a session
// starts from, and asks for the main menu. The disclaimer draws its panel once and waits for
// space, which leads to the splash; the splash ends on space or when its time is up. Flags and
// null checks in file variables guard the steps that must not be repeated when a setup runs again.
constexpr int kKeySpace = 4;
constexpr std::uint32_t kJoystickPeriod = 100, kJoystickThreshold = 7;
constexpr std::int32_t kPortraitVariants = 30;
// Each of the six players has a row of four 16-bit values: the row of index 2 starts at 202 + 2 *
// 8 = 218.
constexpr std::size_t kPlayers = 6, kPlayerSilks = 202, kSilksRowBytes = 8;
constexpr std::size_t kField403 = 403, kCleared6848 = 6848, kCleared6848Bytes = 24;
constexpr std::size_t kField7040 = 7040, kField7044 = 7044, kField7046 = 7046, kField7050 = 7050;

constexpr std::int32_t kPanelStyle = 2, kPanelWidth = 590, kPanelHeight = 100, kPanelAlpha = 220;
constexpr std::int32_t kDisclaimerFont = 1, kAfterDisclaimerFont = 29;
constexpr std::size_t kDisclaimerMaxLines = 8;
constexpr const char* kDisclaimer =
    "Corvanel is a work of fiction. All characters and locations are fictitious and any resemblance to actual "
    "persons living or dead or actual locations is purely coincidental.";

std::uint32_t g_splashStart = 0;
bool g_splashStarted = false;
// The row heights are a shared table that is added to in place, so without this flag each further
// pass would make the rows taller.
bool g_rowHeightsGrown = false;
std::uint32_t g_disclaimerShownAt = 0;
// The logo picture the race view draws; kept for the program's life.
std::unique_ptr<Sprite> g_logoPicture;

std::int16_t int16At(const GeneralSettings& s, std::size_t offset) {
    // The low byte comes first: bytes 0x02 and 0x01 give 258. The cast restores the sign, so 0xFF
    // and 0xFF give -1.
    return static_cast<std::int16_t>(s.getByte(offset) | (s.getByte(offset + 1) << 8));
}
void setInt16(GeneralSettings& s, std::size_t offset, std::int16_t value) {
    s.setByte(offset, static_cast<std::uint8_t>(value & 0xFF));
    // Going through uint16_t makes the shift work on plain bits: -2 is 0xFFFE and is stored as
    // 0xFE, then 0xFF.
    s.setByte(offset + 1, static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF));
}

}  // namespace

// Only whether run.txt opens matters; its content is not read. Without it the tips and spoken
// messages are switched on, and with it both keep the values they had.
void readRunMarker() {
    const std::string path = dataFolder() + "run.txt";
    if (std::FILE* f = platform::openFile(path.c_str(), "rb")) {
        std::fclose(f);
        g_firstRun = 0;
        return;
    }
    g_firstRun = 1;
    g_appSettings.tutorialTips = 1;
    g_appSettings.spokenMessages = 1;
}

void markFirstGameStarted() {
    // The first-run hints belong to the first game: starts that only visited the menus (a screen
    // mode chosen, then quit) leave no marker, so the first new game still shows them.
    const std::string path = dataFolder() + "run.txt";
    // A marker that cannot be made is not reported: the next start counts as a first run again.
    if (std::FILE* f = platform::openFile(path.c_str(), "wb")) std::fclose(f);
}

void settleTitleSettings() {
    GeneralSettings& s = g_generalSettings;
    g_helpRequested = 0;
    g_portraitVariants.fill(kPortraitVariants);
    for (std::size_t p = 0; p < kPlayers; ++p) {
        const std::size_t row = kPlayerSilks + p * kSilksRowBytes;
        // A row whose first value is 1 or more counts as set and is kept. Otherwise all four
        // values become the player's number, so index 2 gets 3 in each.
        if (int16At(s, row) >= 1) continue;
        for (std::size_t k = 0; k < 4; ++k) setInt16(s, row + 2 * k, static_cast<std::int16_t>(p + 1));
    }
    if (s.getInt(GeneralSettings::kPlayerCount) < 1) s.setInt(GeneralSettings::kPlayerCount, 1);
    s.setByte(kField403, 0);
    resetRetroTables();
    for (std::size_t i = 0; i < kCleared6848Bytes; ++i) s.setByte(kCleared6848 + i, 0);
    s.setInt(kField7040, 0);
    setInt16(s, kField7044, 0);
    s.setInt(kField7046, 0);
    setInt16(s, kField7050, 0);
    // Set on every pass, whatever mode was stored before.
    s.setGameMode(kBettingLifeGameMode);
    if (g_rowHeightsGrown) return;
    g_rowHeightsGrown = true;
    // The && binds before the ?, so the growth is 3 only with a GUI of screen class 2, and 1
    // otherwise, also when there is no GUI.
    const std::int32_t growth = g_gui && g_gui->screenClass() == 2 ? 3 : 1;
    for (std::int32_t& h : g_tableRowHeights) h += growth;
}

void titleScreenSetup() {
    readRunMarker();
    if (g_gui) g_gui->startSteam(GameFacade::userDataFolder());
    GameFacade::loadHighScores((dataFolder() + "saves/highs.dat").c_str());
    startBettingShopAmbience();
    scanOwnMusic();
    if (!g_logoPicture) {
        g_logoPicture = std::make_unique<Sprite>();
        g_logoPicture->load("gfx//race//logo.png", 255);
    }
    // The reading has to come before the settling, which corrects values in the settings just
    // read.
    readGeneralSettingsWithDefaults();
    settleTitleSettings();
    // The speech thread starts once, here, so that the first race's commentary need not wait.
    g_commentary.startSpeechThread();
    // The next screen is asked for last, when the settings, the logo and the speech thread have
    // been seen to.
    setScreen(kScreenMainMenu);
}

void splashScreenSetup() {
    if (!g_gui) return;
    g_gui->clearHover();
    // A joystick already open is left alone; after a failed try the flag stays 0, so the next
    // setup tries again.
    if (!g_joystickOpen)
        g_joystickOpen = openJoystick(g_joystickNumber, kJoystickPeriod, false, kJoystickThreshold) ? 1 : 0;
    // A missing or damaged joy.gui leaves the map as it was.
    readJoystickMap(joystickMapPath(), g_joyButtonMap);
}

ScreenId splashScreenHandle() {
    const std::uint32_t now = KMiscTools::getMilliseconds();
    // The time runs from the first handled frame rather than from setup, so a slow setup does not
    // shorten the splash.
    if (!g_splashStarted) {
        g_splashStarted = true;
        g_splashStart = now;
    }
    stepMenuFade();
    if (g_frameInput.key == kKeySpace || now - g_splashStart > kSplashMilliseconds) return kScreenMainMenu;
    return kResultStay;
}

void disclaimerScreenSetup() {
    if (!g_gui) return;
    g_gui->beginOffscreen();
    // At a game width of 1280 the panel starts at 345 and the text runs from 353 to 919, which
    // gives the wrapping 566 pixels.
    const std::int32_t left = (g_gameWidth - kPanelWidth) / 2, top = g_gameHeight / 2 - 100;
    const std::int32_t x1 = left + 8, y1 = top + 14, x2 = left + 574;
    // The panel grows with the wrapped text, so that "PRESS SPACE" stands below it.
    g_gui->setFont(kDisclaimerFont);
    const std::vector<std::string> lines = slotLabelLines(kDisclaimer, x2 - x1, kDisclaimerMaxLines);
    const std::int32_t lineHeight = g_gui->textHeight("Ag") + 2;
    const std::int32_t pressY = y1 + static_cast<std::int32_t>(lines.size()) * lineHeight + 6;
    const std::int32_t height = std::max(kPanelHeight, pressY + lineHeight + 8 - top);
    g_gui->drawFramedPanel(kPanelStyle, left, top, kPanelWidth, height, nullptr, kPanelAlpha, true);
    // Chosen again after the panel is drawn, so that the lines appear in the font they were
    // wrapped for, whatever font the panel leaves set.
    g_gui->setFont(kDisclaimerFont);
    std::int32_t y = y1;
    for (const std::string& line : lines) {
        g_gui->drawTextAt(line.c_str(), x1, y);
        y += lineHeight;
    }
    g_gui->drawTextCentred("PRESS SPACE", 0, static_cast<float>(g_gameWidth), static_cast<float>(pressY));
    g_renderTarget.endIfActive();
    g_disclaimerShownAt = KMiscTools::getMilliseconds();
    g_gui->setFont(kAfterDisclaimerFont);
}

ScreenId disclaimerScreenHandle() {
    stepMenuFade();
    return g_frameInput.key == kKeySpace ? kScreenSplash : kResultStay;
}
