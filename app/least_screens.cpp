// The screens this program has so far: for every screen the screens library does not register,
// a page that names it and leads back.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/save_slots.h"

namespace {

constexpr std::int32_t kMenuButtonWidth = 300;
constexpr std::int32_t kBackButtonWidth = 140;
constexpr std::int32_t kTitleFont = 30;
constexpr std::int32_t kSmallFont = 29;
constexpr float kPageCardHalfWidth = 280;
constexpr std::uint32_t kPageCardColour = 0xD8142A36;

// Draws a heading into the backdrop canvas, centred across the game area.
void drawHeading(const char* text, float y, std::int32_t font) {
    if (!g_gui || !g_gui->canvas()) return;
    g_gui->beginOffscreen();
    g_gui->setFont(font);
    g_gui->drawTextCentred(text, 0, static_cast<float>(g_gameWidth), y);
    g_renderTarget.endIfActive();
}

void pageSetup() {
    const ScreenEntry* entry = screenEntry(g_screenId);
    const std::string title = entry ? entry->name : "Screen " + std::to_string(g_screenId);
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
bool isGamePage(ScreenId id) {
    return id >= kScreenWorldMap && id <= kScreenMessages && id != kScreenLoadGame && id != kScreenHowToPlay;
}

// Back with nothing in the history leads to the game's hub while a game runs, else to the main
// menu; it sets the screen, so that the page it leaves is not kept behind it.
ScreenId pageHandle() {
    if (g_frameInput.button != kButtonBack) return kResultStay;
    setScreen(GameFacade::gameRunning() && isGamePage(g_screenId) ? kScreenStableMenu : kScreenMainMenu);
    return kResultStay;
}

// Until the game options screen exists, its least page starts the new game with the region,
// code and difficulty chosen on the save-slot screen. A saved game is never replaced unasked:
// the game goes into the slot the player chose there, or else into the first free slot; when
// that slot holds a game the page asks first, and only its second button replaces it.
constexpr std::int32_t kButtonNewGame = 1;
constexpr std::int32_t kButtonReplaceGame = 2;

// The slot the new game is kept in: the chosen one, else the first free one of the rows the
// save-slot screen shows, else slot 1 (asked).
std::int32_t newGameSlot() {
    // On screen 46 this page stands in for the save-slot screen, whose current slot is chosen.
    if (g_newGameSlotChosen || g_screenId == kScreenLoadGame) return currentSaveSlot();
    const std::int32_t free = firstFreeSaveSlot(slotRowCount());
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
    if (GameFacade::gameRunning()) GameFacade::enterLegends();
    runCatchUpDays();
    // A catch-up to today's date then runs one day per frame on this screen.
    return g_catchUp.catchingUp ? kResultStay : kScreenNewDay;
}

const RegisteredScreen kGameOptions = {{gameOptionsSetup, gameOptionsHandle}, screennext::afterGameOptions,
                                       screenbackdrop::frontEnd, keepsItsView};
const RegisteredScreen kLoadGame = {{gameOptionsSetup, gameOptionsHandle}, screennext::afterLoadGame,
                                    screenbackdrop::paper, keepsItsView};
const RegisteredScreen kPage = {{pageSetup, pageHandle}, screennext::opens, screenbackdrop::paper, keepsItsView};

std::map<ScreenId, RegisteredScreen>& registeredScreens() {
    static std::map<ScreenId, RegisteredScreen> screens;
    return screens;
}

}  // namespace

void registerScreen(ScreenId id, const RegisteredScreen& screen) {
    if (!isComplete(screen)) {
        std::fprintf(stderr, "Screen %d is registered without all it needs: the game cannot run.\n", id);
        std::abort();
    }
    registeredScreens()[id] = screen;
}

const RegisteredScreen* findScreen(ScreenId id) {
    if (const auto found = registeredScreens().find(id); found != registeredScreens().end()) return &found->second;
    if (id == kScreenGameOptions) return &kGameOptions;
    if (id == kScreenLoadGame) return &kLoadGame;
    // Every other screen of the table but the shell's own steps has a page that names it.
    if (const ScreenEntry* e = screenEntry(id); e && (e->flags & screenflag::kShellStep) == 0) return &kPage;
    return nullptr;
}
