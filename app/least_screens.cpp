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

// The pages of a running game: the stable, race-day and information screens (not the save slots
// or the how-to-play page, which the main menu opens).
bool isGamePage(ScreenId id) { return id >= 8 && id <= 58 && id != kScreenLoadGame && id != 55; }

// Back with nothing in the history leads to the game's hub while a game runs, else to the main
// menu; it sets the screen, so that the page it leaves is not kept behind it.
ScreenId pageHandle() {
    if (g_frameInput.button != kButtonBack) return kResultStay;
    setScreen(g_engine && isGamePage(g_screenId) ? kScreenStableMenu : kScreenMainMenu);
    return kResultStay;
}

// Until the game options screen exists, its least page starts the new game with the region,
// code and difficulty chosen on the save-slot screen. A saved game is never replaced unasked:
// the game goes into the slot the player chose there, or else into the first free slot; when
// that slot holds a game the page asks first, and only its second button replaces it.
constexpr std::int32_t kButtonNewGame = 1;
constexpr std::int32_t kButtonReplaceGame = 2;

// The slot rows the save-slot screen shows in the GUI's layout: a new game goes where it shows.
std::int32_t shownSlotRows() {
    switch (g_gui ? g_gui->screenClass() : 0) {
    case 1: return 8;
    case 2: return 15;
    default: return 10;
    }
}

// The slot the new game is kept in: the chosen one, else the first free one, else slot 1 (asked).
std::int32_t newGameSlot() {
    // On screen 46 this page stands in for the save-slot screen, whose current slot is chosen.
    if (g_newGameSlotChosen || g_screenId == kScreenLoadGame) return currentSaveSlot();
    const std::int32_t free = firstFreeSaveSlot(shownSlotRows());
    return free != 0 ? free : kFirstSaveSlot;
}

void gameOptionsSetup() {
    pageSetup();
    if (!g_gui) return;
    const std::int32_t slot = newGameSlot();
    const std::int32_t x = (g_gameWidth - kMenuButtonWidth) / 2;
    char text[160];
    if (saveSlotInUse(slot)) {
        std::snprintf(text, sizeof text, "Slot %i holds a saved game. Starting replaces it.", slot);
        drawHeading(text, static_cast<float>(g_gameHeight) / 2 - 40, kSmallFont);
        std::snprintf(text, sizeof text, "Replace slot %i and start", slot);
        g_gui->addTextButton(kButtonReplaceGame, x, g_gameHeight / 2, kMenuButtonWidth, text);
        return;
    }
    std::snprintf(text, sizeof text, "The new game is kept in slot %i.", slot);
    drawHeading(text, static_cast<float>(g_gameHeight) / 2 - 40, kSmallFont);
    g_gui->addTextButton(kButtonNewGame, x, g_gameHeight / 2, kMenuButtonWidth, "Start the new game");
}

ScreenId gameOptionsHandle() {
    const std::int32_t button = g_frameInput.button;
    if (button != kButtonNewGame && button != kButtonReplaceGame) return pageHandle();
    const std::int32_t slot = newGameSlot();
    // Only the replace button, which the page shows for a slot in use, may start over a game.
    if (saveSlotInUse(slot) && button != kButtonReplaceGame) return kResultStay;
    if (g_gui) g_gui->drawWaitBox("Working...", nullptr);
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, slot);
    g_newGameSlotChosen = 0;
    deleteSaveSlot(slot);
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
