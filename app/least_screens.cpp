// The screens this program has so far: the title (which moves on to the main menu), the main
// menu, and for every other screen a page that names it and leads back.
#include <cstdio>
#include <map>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/save_slots.h"
#include "model/core/user_folder.h"

namespace {

constexpr std::int32_t kMenuButtonWidth = 300;
constexpr std::int32_t kMenuButtonGap = 46;
constexpr std::int32_t kBackButtonWidth = 140;
constexpr std::int32_t kTitleFont = 30;
constexpr std::int32_t kSmallFont = 29;
constexpr float kPageCardHalfWidth = 280;
constexpr std::uint32_t kPageCardColour = 0xD8142A36;
// A main-menu result that the state machine reads by the button clicked.
constexpr ScreenId kResultReadButton = 1;

const std::map<ScreenId, const char*>& screenNames() {
    static const std::map<ScreenId, const char*> names = {
        {2, "Splash"}, {3, "Game Options"}, {4, "Promo"}, {6, "Disclaimer"}, {8, "World Map"}, {10, "Stable"},
        {11, "Legends"}, {12, "Breeding Data"}, {13, "Training"}, {14, "Race Filter"}, {15, "Declarations"},
        {16, "Horse Data"}, {17, "Racecourse Data"}, {18, "Finance"}, {19, "Hall of Fame"}, {20, "Race Day"},
        {21, "Race Card"}, {22, "Breeding Pairs"}, {23, "Jockey Feedback"}, {24, "Retained Jockeys"},
        {25, "Form Book"}, {26, "Form Book Browse"}, {27, "New Horses"}, {28, "Multiple Bets"}, {29, "Bet Slip"},
        {30, "Paddock"}, {31, "Auction"}, {32, "Race Result"}, {33, "Form Card"}, {34, "News"},
        {36, "Trainer Data"}, {37, "Jockey Data"}, {38, "Trainer Rankings"}, {39, "Jockey Rankings"},
        {40, "Season Leaders"}, {41, "Horse Options"}, {42, "Player Horses"}, {43, "Feature Race History"},
        {44, "Owner Rankings"}, {46, "Load Game"}, {47, "Export Horse"}, {48, "Tipsters"},
        {49, "Horse Race Table"}, {50, "Horse Transfers"}, {51, "Horse Stats Help"}, {52, "Stable Upgrades"},
        {53, "Owner Data"}, {55, "How to Play"}, {56, "Out to Grass"}, {57, "Awards"}, {58, "Messages"},
        {59, "Race Kit"}, {60, "Race Kit Runners"}, {61, "Race Kit Races"}, {62, "Horse Export"},
        {63, "Betting Shop"}, {64, "Betting Slip"}, {65, "Showcase Schedule"}, {66, "Racecourse Data Edit"},
        {67, "Showcase Races"}, {68, "Trainers Data Edit"}, {69, "Jockeys Data Edit"}, {70, "Legend Horse Edit"},
        {71, "Legends Database"}, {72, "Include Legends"}, {73, "Achievements"}, {80, "League Menu"},
        {81, "Online Races"}, {82, "League Entries"}, {83, "Generate Races"}, {84, "Football Coupon"},
        {85, "Football Tables"}, {86, "Teletext"},
    };
    return names;
}

// Draws a heading into the backdrop canvas, centred across the game area.
void drawHeading(const char* text, float y, std::int32_t font) {
    if (!g_gui || !g_gui->canvas()) return;
    g_gui->beginOffscreen();
    g_gui->setFont(font);
    g_gui->drawTextCentred(text, 0, static_cast<float>(g_gameWidth), y);
    g_renderTarget.endIfActive();
}

void titleSetup() {
    // The title starts the game service once, then moves straight on to the main menu.
    if (g_gui) g_gui->startSteam(LIB::userFolder());
    setScreen(kScreenMainMenu);
}

struct MenuEntry {
    std::int32_t button;
    const char* label;
};
constexpr MenuEntry kMenu[] = {{63, "Betting Shop"}, {46, "Load Game"}, {3, "Options"}, {220, "How to Play"}, {5, "Quit"}};

void mainMenuSetup() {
    if (!g_gui) return;
    const std::int32_t x = (g_gameWidth - kMenuButtonWidth) / 2;
    std::int32_t y = g_gameHeight / 2;
    for (const MenuEntry& e : kMenu) {
        g_gui->addTextButton(e.button, x, y, kMenuButtonWidth, e.label);
        y += kMenuButtonGap;
    }
    drawHeading("Version 1.0", static_cast<float>(g_gameHeight - 30), kSmallFont);
}

ScreenId mainMenuHandle() {
    switch (g_frameInput.button) {
    case 63: return 63;
    case 46: return 46;
    case 3: return 3;
    case 220: return 220;
    case 5: return kResultReadButton;   // save the settings and quit
    default: return kResultStay;
    }
}

void pageSetup() {
    const auto& names = screenNames();
    const auto found = names.find(g_screenId);
    const std::string title = found != names.end() ? found->second : "Screen " + std::to_string(g_screenId);
    // The page's light texts stand on a dark card over whatever backdrop the screen has.
    if (g_gui && g_gui->canvas()) {
        g_gui->beginOffscreen();
        const float cx = static_cast<float>(g_gameWidth) / 2, top = static_cast<float>(g_gameHeight) / 3 - 24;
        g_gui->fillRect(cx - kPageCardHalfWidth, top, cx + kPageCardHalfWidth,
                        static_cast<float>(g_gameHeight) * 2 / 3 + 64, kPageCardColour);
        g_renderTarget.endIfActive();
    }
    drawHeading(title.c_str(), static_cast<float>(g_gameHeight) / 3, kTitleFont);
    drawHeading("This page is not open yet.", static_cast<float>(g_gameHeight) / 3 + 40, kSmallFont);
    if (g_gui) g_gui->addTextButton(kButtonBack, (g_gameWidth - kBackButtonWidth) / 2, g_gameHeight * 2 / 3,
                                    kBackButtonWidth, "Back");
}

// Back with nothing in the history leads to the main menu.
ScreenId pageHandle() { return g_frameInput.button == kButtonBack ? kScreenMainMenu : kResultStay; }

// Until the game options screen exists, its least page starts the new game of the slot that the
// save-slot screen chose, with the region, code and difficulty chosen there.
constexpr std::int32_t kButtonNewGame = 1;

void gameOptionsSetup() {
    pageSetup();
    if (g_gui) g_gui->addTextButton(kButtonNewGame, (g_gameWidth - kMenuButtonWidth) / 2, g_gameHeight / 2,
                                    kMenuButtonWidth, "Start the new game");
}

ScreenId gameOptionsHandle() {
    if (g_frameInput.button != kButtonNewGame) return pageHandle();
    if (g_gui) g_gui->drawWaitBox("Working...", nullptr);
    deleteSaveSlot(currentSaveSlot());
    createEngine(false, false, nullptr, 0);
    if (g_engine) GameFacade::enterLegends();
    runCatchUpDays();
    // A catch-up to today's date then runs one day per frame on this screen.
    return g_catchUp.catchingUp ? kResultStay : kScreenNewDay;
}

constexpr ScreenPair kTitle = {titleSetup, nullptr};
constexpr ScreenPair kGameOptions = {gameOptionsSetup, gameOptionsHandle};
constexpr ScreenPair kMainMenu = {mainMenuSetup, mainMenuHandle};
constexpr ScreenPair kPage = {pageSetup, pageHandle};

std::map<ScreenId, ScreenPair>& registeredScreens() {
    static std::map<ScreenId, ScreenPair> screens;
    return screens;
}

}  // namespace

void registerScreen(ScreenId id, ScreenPair pair) { registeredScreens()[id] = pair; }

const ScreenPair* findScreen(ScreenId id) {
    if (const auto found = registeredScreens().find(id); found != registeredScreens().end()) return &found->second;
    if (id == kScreenTitle) return &kTitle;
    if (id == kScreenMainMenu) return &kMainMenu;
    if (id == kScreenGameOptions || id == kScreenLoadGame) return &kGameOptions;
    if (screenNames().count(id)) return &kPage;
    return nullptr;
}
