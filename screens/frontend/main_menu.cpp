// The main menu's setup pass, its page frame and the pages it draws itself.
#include "screens/frontend/main_menu.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "app/steam/steam_record.h"
#include "facade/door/race_run.h"
#include "facade/door/texts.h"
#include "facade/save_slots.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/menu_page.h"
#include "screens/frontend/menu_pages.h"
#include "screens/retro/retro_shared.h"

namespace {

// Runs the menu as a set of pages chosen by g_menuPage. mainMenuScreenSetup puts the settings in
// order and ends in mainMenuEnter, which starts on the attract page and stamps the time that page
// is measured from. After that drawMainMenuPage draws one page a frame; a click found while
// drawing either changes g_menuPage for the next frame or leaves a command in g_menuCommand for
// the caller. Except for the attract page, the pages are drawn into the television canvas at its
// own size and then stretched onto the screen, so hit tests use the pointer that menuPointer
// gives.
constexpr std::int32_t kVersionFont = 10;
constexpr std::int32_t kPageTextFont = 91;
constexpr std::int32_t kItemFont = 30, kLastItemsFont = 29, kHoverItemFont = 32;
constexpr std::int32_t kConfirmFont = 48, kBackHoverFont = 38, kChoiceFont = 29;
constexpr std::int32_t kMenuYear = 1986;
constexpr std::size_t kDayByDayMode = 7112;
constexpr std::int32_t kAttractInset = 10;
constexpr int kNoisePictures = 5, kRaceStills = 12;

constexpr const char* kNewGameSound = "audio/newgame.wav";
constexpr int kNewGameChannel = 1, kNewGameVolume = 50;

// The pictures the attract page shows, loaded once each.
Sprite* attractPicture(const char* pattern, int number) {
    // Keyed by the finished path, so equal numbers from different patterns stay apart. A picture
    // that fails to load keeps its entry: the file is not tried again each frame, and the caller
    // gets null.
    static std::map<std::string, std::unique_ptr<Sprite>> pictures;
    char path[64];
    std::snprintf(path, sizeof path, pattern, number);
    std::unique_ptr<Sprite>& picture = pictures[path];
    if (!picture) {
        picture = std::make_unique<Sprite>();
        picture->load(path, 255);
    }
    return picture->isLoaded() ? picture.get() : nullptr;
}

int randomBelow(int n) { return n == 0 ? 0 : std::rand() % n; }

void drawAttractPage(std::int32_t x0, std::int32_t y0) {
    const int n = randomBelow(kNoisePictures) + 1;
    Sprite* picture = nullptr;
    // A race still lasts two frames. About one frame in a hundred picks a number and draws it; the
    // next frame draws the same number and clears it. The number runs from 1 to 12, as 0 means
    // that no still is pending.
    if (g_attractFlash != 0) {
        picture = attractPicture("gfx/race/oldschool/8s/%i.jpg", g_attractFlash);
        g_attractFlash = 0;
    } else if (randomBelow(100) != 0) {
        picture = attractPicture("gfx/oldschool/s%i.jpg", n);
    } else {
        g_attractFlash = randomBelow(kRaceStills) + 1;
        picture = attractPicture("gfx/race/oldschool/8s/%i.jpg", g_attractFlash);
    }
    if (picture) {
        picture->setAlpha(g_menuFadeAlpha);
        // The canvas size times the television's scale is the size on screen, less the inset on
        // each side: x0 100, a canvas 400 wide and sx 1.5 give 110 to 690.
        picture->stretchTo(x0 + kAttractInset, y0 + kAttractInset,
                           x0 + static_cast<std::int32_t>(static_cast<float>(menuCanvasWidth()) * g_tv.sx) - kAttractInset,
                           y0 + static_cast<std::int32_t>(static_cast<float>(menuCanvasHeight()) * g_tv.sy) - kAttractInset);
    }
    if (KMiscTools::getMilliseconds() - g_menuStartTime > kAttractMilliseconds) g_menuPage = kMenuList;
}

void playNewGameSound() {
    if (g_gui) g_gui->playSoundFile(kNewGameSound, false, kNewGameChannel, kNewGameVolume);
}

// A text control of the confirmation page: hovered by its area, highlighted by a white bar.
struct Choice {
    const char* text;
    std::int32_t font, hoverFont;
    std::int32_t x, y;                        // where the text is drawn
    std::int32_t left, top, right, bottom;    // hover area
    std::int32_t barX, barY, barWidth, barHeight;
};

bool drawChoice(const Choice& c, std::int32_t mx, std::int32_t my) {
    // The right and bottom edges lie outside the area, so areas that share an edge are never
    // hovered together.
    const bool hovered = mx >= c.left && mx < c.right && my >= c.top && my < c.bottom;
    if (hovered) drawMenuHoverBar(static_cast<float>(c.barX), static_cast<float>(c.barY), static_cast<float>(c.barWidth),
                                  static_cast<float>(c.barHeight));
    drawMenuText(hovered ? c.hoverFont : c.font, c.text, c.x, c.y);
    // The click is asked for only when this control is hovered, so a press elsewhere is left to
    // the other controls.
    return hovered && takeMenuClick();
}

// "< YES >" and "< NO >": centred on the canvas, hovered from 10 left of the text to its end.
Choice centredChoice(const char* text, std::int32_t y) {
    const std::int32_t w = menuTextWidth(kChoiceFont, text);
    const std::int32_t left = (menuCanvasWidth() - w) / 2;
    // On a canvas 400 wide, a text 80 wide at y 130 is drawn at x 160, hovered over x 150 to 239
    // and y 128 to 151, with a bar 100 wide from x 150.
    return {text, kChoiceFont, kChoiceFont, left, y, left - 10, y - 2, left + w, y + 22, left - 10, y - 2, w + 20, 22};
}

}  // namespace

void slotFromRegion() {
    std::int32_t slot = 0;
    switch (g_generalSettings.getInt(GeneralSettings::kHomeRegion)) {
    case 1: slot = g_generalSettings.getByte(flowsettings::kJumpsOn) != 0 ? 2 : 1; break;
    case 2: slot = 3; break;
    case 3: slot = 4; break;
    // Returning here, not breaking, keeps the 0 in slot from being written as the current slot.
    default: return;
    }
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, slot);
}

void mainMenuScreenSetup() {
    g_saveOnQuit = 0;
    // The board is read around the player's own entry, under the name the game gives the player.
    g_steamRecord.usePlayerName(playerNameSetting(1));
    // There may be no leaderboards object; the menu then goes on without asking for scores.
    if (cSteamLeaderboards* boards = g_steamRecord.leaderboards()) boards->downloadScores();
    const std::int32_t option = g_generalSettings.getInt(GeneralSettings::kMainMenuValue);
    // Only 1 to 5 are kept; a stored 0 or 6 becomes 1.
    if (option < 1 || option > 5) g_generalSettings.setInt(GeneralSettings::kMainMenuValue, 1);
    g_generalSettings.setByte(kDayByDayMode, 0);
    if (!g_appSettings.tutorialTips && g_gui && g_gui->tutorial()) g_gui->tutorial()->clear();
    mainMenuEnter();
}

void mainMenuEnter() {
    GameFacade::resetLifestyleCards();
    slotFromRegion();
    g_menuPage = kMenuAttract;
    loadFlatResources();
    // Taken after the resources are loaded, so a slow load does not use up the attract page's two
    // seconds.
    g_menuStartTime = KMiscTools::getMilliseconds();
    if (g_gui) {
        g_gui->playSoundFile("audio/menustatic.wav", false, 1, 20);
        g_gui->playSoundFile("audio/music/intro2rock.ogg", true, 3, 50);
    }
    // Asked once per entry, after slotFromRegion has chosen the slot. The menu list uses the
    // answer twice: to offer LOAD/CONTINUE, and to send NEW GAME through the confirmation page.
    g_menuSaveExists = saveSlotExists(currentSaveSlot()) ? 1 : 0;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[32];
    // Today's day and month with a fixed year; tm_mon counts from 0, so 5 March reads 5/3/1986.
    std::snprintf(date, sizeof date, "%i/%i/%i", local.tm_mday, local.tm_mon + 1, kMenuYear);
    g_menuDateText = date;
    if (g_gui && g_gui->canvas()) {
        g_gui->beginOffscreen();
        g_gui->setFont(kVersionFont);
        g_gui->drawTextAt(GameFacade::versionText(), g_gameWidth - 58, g_gameHeight - 22);
        g_renderTarget.endIfActive();
    }
}

// The fade-in steps a frame at a time; the attract page's noise changes at the rate of a
// television's static as the eye takes it, a fresh picture each frame; the screen-modes page
// blinks with the slow blink (700 ms phases), which a frame every half phase keeps. The other
// pages hold still until the player moves: a frame now and then only keeps the window's picture.
std::uint32_t mainMenuFrameInterval() {
    constexpr std::uint32_t kEveryFrame = 0, kNoise = 80, kBlink = 350, kStill = 3000;
    // Tested before the page, so even a still page is redrawn each frame until the fade is
    // complete.
    if (g_menuFadeAlpha < 255) return kEveryFrame;
    switch (g_menuPage) {
    case kMenuAttract: return kNoise;
    case kMenuScreenModes: return kBlink;
    default: return kStill;
    }
}

void drawMainMenuPage() {
    // The latch opens only once the left button is up, before the page looks for clicks, so one
    // long press does not count again on the page it leads to.
    if (g_mouseClickLatch && !leftPressDown()) g_mouseClickLatch = 0;
    const std::int32_t x0 = tvScreenX(), y0 = tvScreenY();
    const int blink = retroBlinkPhaseSlow();
    // This page goes straight to the screen. It returns before the canvas is stretched, which
    // would cover the picture.
    if (g_menuPage == kMenuAttract) {
        drawAttractPage(x0, y0);
        return;
    }
    void (*page)(std::int32_t, std::int32_t, int) = nullptr;
    switch (g_menuPage) {
    case kMenuList: page = drawMenuListPage; break;
    case kMenuInformation: page = drawInformationPage; break;
    case kMenuOptions: page = drawOptionsPage; break;
    case kMenuScreenModes: page = drawScreenModesPage; break;
    case kMenuHighScores: page = drawHighScoresPage; break;
    case kMenuNewGameConfirm: page = drawNewGamePage; break;
    // An unknown page number draws nothing and leaves the canvas unstretched.
    default: return;
    }
    page(x0, y0, blink);
    if (g_tv.canvas && g_tv.canvas->graphic() && menuCanvasWidth() > 0)
        g_tv.canvas->blitStretched(static_cast<float>(x0), static_cast<float>(y0),
                                   static_cast<float>(x0) + static_cast<float>(menuCanvasWidth()) * g_tv.sx,
                                   static_cast<float>(y0) + static_cast<float>(menuCanvasHeight()) * g_tv.sy);
}

void drawMenuListPage(std::int32_t x0, std::int32_t y0, int) {
    // Passing through the list puts the information page back to its first text page.
    g_infoPageNumber = 1;
    // Once this succeeds the routine must run through to endMenuCanvas, so clicks are handled
    // without an early return.
    if (!beginMenuCanvas()) return;
    const std::int32_t w = menuCanvasWidth(), h = menuCanvasHeight();
    drawMenuPageFrame("P1", "OPTIONS");
    if (g_gui) g_gui->drawRect(10, static_cast<float>(h - 30), w - 20, 20, 0, 0, 0.9f, 1, true, false);
    drawMenuText(kPageTextFont, "KVLN. The world at your fingertips.", 14, h - 29);

    // The values index kLabels, and the font choice below relies on the last two being kHighScores
    // and kQuit; keep both orders together.
    enum Item { kNewGame, kContinue, kInformation, kOptions, kHighScores, kQuit };
    static constexpr const char* kLabels[] = {"%i. NEW GAME.", "%i. LOAD/CONTINUE GAME.", "%i. GAME INFORMATION.",
                                              "%i. GAME OPTIONS.", "%i. HIGH SCORES.", "%i. QUIT."};
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    int clicked = -1, k = 0;
    for (int item = kNewGame; item <= kQuit; ++item) {
        // A skipped row does not advance k, so numbers and positions close up. Without a save HIGH
        // SCORES is number 4, with y 182 and a hover area from 159 to 181; with one it is number 5
        // and 30 lower.
        if (item == kContinue && !g_menuSaveExists) continue;
        ++k;
        const std::int32_t y = 92 + 30 * (k - 1);
        char text[48];
        std::snprintf(text, sizeof text, kLabels[item], k);
        const bool hovered = mx >= 10 && mx <= w - 40 && my >= y - 23 && my < y;
        if (hovered) {
            drawMenuHoverBar(15, static_cast<float>(y - 21), static_cast<float>(w - 30), 20);
            drawMenuText(kHoverItemFont, text, 20, y - 20);
            if (takeMenuClick()) clicked = item;
        } else {
            drawMenuText(item >= kHighScores ? kLastItemsFont : kItemFont, text, 20, y - 20);
        }
    }
    // Acted on after the loop, so the remaining rows are still drawn in the frame of the click.
    if (clicked >= 0) {
        switch (clicked) {
        case kNewGame:
            if (g_menuSaveExists) {
                g_menuPage = kMenuNewGameConfirm;
            } else {
                g_menuCommand = kMenuCommandNewGame;
                playNewGameSound();
            }
            break;
        case kContinue: g_menuCommand = kMenuCommandContinue; break;
        case kInformation: g_menuPage = kMenuInformation; break;
        case kOptions: g_menuPage = kMenuOptions; break;
        case kHighScores: g_menuPage = kMenuHighScores; break;
        default: g_menuCommand = kMenuCommandQuit; break;
        }
        if (g_gui) g_gui->playSound(2);
    }
    endMenuCanvas();
}

void drawNewGamePage(std::int32_t x0, std::int32_t y0, int) {
    if (!beginMenuCanvas()) return;
    const std::int32_t w = menuCanvasWidth(), h = menuCanvasHeight();
    drawMenuPageFrame("P107", "Are you sure?");
    if (g_gui) {
        g_gui->setFont(kConfirmFont);
        g_gui->drawTextBox("You will overwrite any previous saved game and have to start from scratch!", 10, 70, w - 20,
                           h - 20);
    }
    std::int32_t mx = 0, my = 0;
    menuPointer(x0, y0, mx, my);
    if (drawChoice(centredChoice("< YES >", 130), mx, my)) {
        g_menuCommand = kMenuCommandNewGame;
        playNewGameSound();
    }
    // NO and BACK lead to the attract page, not straight to the list. Its time still counts from
    // the menu's entry, so once the two seconds are over it shows a single picture and then gives
    // way to the list.
    if (drawChoice(centredChoice("< NO >", 190), mx, my)) g_menuPage = kMenuAttract;
    const char* back = "< BACK >";
    const std::int32_t bw = menuTextWidth(kConfirmFont, back);
    // With h 300 and bw 60 the text stands at (10, 270), the hover area covers x 10 to 79 and y
    // 265 to 289, and the bar runs from x 5 to 75.
    const Choice backChoice{back, kConfirmFont, kBackHoverFont, 10, h - 30, 10, h - 35, bw + 20, h - 10,
                            5, h - 32, bw + 10, 20};
    if (drawChoice(backChoice, mx, my)) g_menuPage = kMenuAttract;
    endMenuCanvas();
}

bool mainMenuBackStep() {
    switch (g_menuPage) {
    case kMenuInformation:
        // From text page 3 the first two steps show pages 2 and 1, and the third leaves for the
        // attract page.
        if (g_infoPageNumber > 1) --g_infoPageNumber;
        else g_menuPage = kMenuAttract;
        return true;
    case kMenuOptions: case kMenuHighScores: g_menuPage = kMenuAttract; return true;
    case kMenuScreenModes: g_menuPage = kMenuOptions; return true;
    default: return false;
    }
}
