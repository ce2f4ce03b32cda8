// The betting shop's button column.
#include "screens/retro/shop_buttons.h"

#include <array>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/input/KInput.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/stable/day_flow.h"

namespace {

constexpr float kHoverScale = 1.15f;
constexpr int kDimmedAlpha = 65;
constexpr int kButtonX = 6;
constexpr int kClickEffect = 1;
constexpr int kHintGap = 16;
constexpr int kPaperResultsPage = 3;
constexpr int kFootballNotStarted = 0, kFootballOver = 4;

Sprite* buttonPicture(int button) {
    RetroModeAssets& a = g_retroAssets;
    switch (button) {
    case kShopRacecard: return &a.racecardButton[0];
    case kShopFootball: return &a.footballButton;
    case kShopSkip: return &a.skipButton;
    case kShopSkipTwoFurlongs: return &a.skip2Button;
    case kShopFormBook: return &a.formBookButton;
    case kShopExit: return &a.exitButton;
    default: return nullptr;
    }
}

int rowY(int button) { return g_retroAssets.buttonRowY[static_cast<std::size_t>(button)]; }

ShopButtonFacts readFacts() {
    ShopButtonFacts f;
    f.raceState = g_tvRaceView.raceState;
    f.racingOver = g_retroAssets.racingOver != 0;
    f.fastForwarded = g_shop.fastForwarded != 0;
    f.inRunning = raceInRunning();
    f.footballState = g_shop.footballState;
    // The results page reads the form book's own cards, which a search made or not leaves as they are.
    f.formBookEntries = GameFacade::formCardCount() != 0;
    f.marketComplete = GameFacade::gameRunning() && g_generalSettings.gameMode() == kBettingLifeGameMode &&
                       GameFacade::marketUpdateCount() == GameFacade::maxMarketUpdates();
    return f;
}

// The race a press on a Races today line chose; the racecard button leaves it at none.
RaceSlot g_chosenRace;

// The race of the Races today line under the pointer (meeting 0: none), with the line's band in
// the window.
RaceSlot racesTodayLineAt(int mouseX, int mouseY, std::array<int, 4>& band) {
    RetroModeAssets& a = g_retroAssets;
    constexpr int kTv = 3;
    const auto& r = a.miniTvRect[kTv];
    const int w = a.miniTvW[kTv], h = a.miniTvH[kTv];
    if (!GameFacade::gameRunning() || w <= 0 || h <= 0 || r[2] <= r[0] || r[3] <= r[1]) return {};
    if (mouseX < r[0] || mouseX >= r[2] || mouseY < r[1] || mouseY >= r[3]) return {};
    const int px = (mouseX - r[0]) * w / (r[2] - r[0]), py = (mouseY - r[1]) * h / (r[3] - r[1]);
    if (px < a.miniMarginX || px >= w - a.miniMarginX) return {};
    const RaceSlot slot = racesTodaySlotAt(todayRaceDay(), py, a.miniMarginY);
    if (slot.meeting == 0) return {};
    const int top = py - (py - a.miniMarginY) % kRacesTodayLinePitch;
    const int height = r[3] - r[1];
    band = {r[0] + a.miniMarginX * (r[2] - r[0]) / w, r[1] + top * height / h, r[2] - a.miniMarginX * (r[2] - r[0]) / w,
            r[1] + (top + kRacesTodayLinePitch) * height / h};
    return slot;
}

void press(int button) {
    switch (button) {
    case kShopRacecard:
        g_cardShownMeeting = g_chosenRace.meeting;
        g_cardShownRace = g_chosenRace.race;
        g_chosenRace = {};
        pauseRetroClock();
        g_firstColumn = 1;
        g_cardPage = 1;
        setScreen(kScreenRaceDay);
        return;
    case kShopFootball:
        g_gui->playSound(kClickEffect);
        g_firstColumn = 1;
        pauseRetroClock();
        g_couponReadOnly = g_couponFixturesOnly = g_couponResults = false;
        resetFootballCoupon(true);
        setScreen(kScreenFootballCoupon);
        return;
    case kShopSkip:
    case kShopSkipTwoFurlongs:
        // Held down, the skips act once.
        if (g_clickLatch) return;
        g_gui->playSound(kClickEffect);
        g_clickLatch = 1;
        if (button == kShopSkipTwoFurlongs) g_shop.skipRequest = kSkipToTwoFurlongs;
        else if (!skipTowardsOff()) g_shop.skipRequest = kSkipForward;
        return;
    case kShopFormBook:
        g_gui->playSound(kClickEffect);
        pauseRetroClock();
        g_openedFromRaceView = true;
        g_paperPage = kPaperResultsPage;
        setScreen(kScreenTeletext);
        return;
    case kShopExit:
        // A held button would start the fade again every frame.
        if (g_clickLatch) return;
        g_clickLatch = 1;
        g_gui->playSound(kClickEffect);
        retroFadeToBlack(true);
        return;
    default: return;
    }
}

}  // namespace

bool shopButtonEnabled(int button, const ShopButtonFacts& f) {
    const bool beforeOff = f.raceState <= 2;
    const bool racing = f.raceState == 3;
    const bool skippable = !f.fastForwarded && !f.racingOver && (!racing || f.inRunning);
    switch (button) {
    case kShopRacecard: return beforeOff && !f.racingOver;
    case kShopFootball:
        return !f.racingOver && !racing && (f.footballState == kFootballNotStarted || f.footballState == kFootballOver);
    case kShopSkip:
    case kShopSkipTwoFurlongs: return skippable;
    case kShopFormBook: return f.formBookEntries && beforeOff;
    case kShopExit: return !racing;
    default: return false;
    }
}

int shopButtonLabel(int button, const ShopButtonFacts& f) {
    if (button != kShopSkip) return button;
    if (f.inRunning) return 8;
    return f.marketComplete ? 7 : 3;
}

bool shopButtonHit(int button, int mouseX, int mouseY) {
    const Sprite& box = g_retroAssets.skip2Button;
    const int y = rowY(button);
    return mouseX <= box.width() && mouseY >= y && mouseY <= y + box.height();
}

bool raceInRunning() {
    const TvRaceView& v = g_tvRaceView;
    return v.raceState == 3 && v.stage >= 2 && v.stage <= v.stageCount;
}

void drawShopButtonBar(int phase) {
    (void)phase;
    if (!g_gui) return;
    RetroModeAssets& a = g_retroAssets;
    releaseClickLatch();
    if (a.buttonBack.isLoaded()) a.buttonBack.blit(0, rowY(0));
    const ShopButtonFacts facts = readFacts();
    const int mx = static_cast<int>(g_gui->mouseX()), my = static_cast<int>(g_gui->mouseY());
    int pressed = 0;
    for (int button = kShopRacecard; button <= kShopExit; ++button) {
        Sprite* picture = buttonPicture(button);
        if (!picture || !picture->isLoaded()) continue;
        const int y = rowY(button);
        const bool enabled = shopButtonEnabled(button, facts);
        const bool hovered = shopButtonHit(button, mx, my);
        if (!enabled) {
            picture->setAlpha(kDimmedAlpha);
            picture->blit(kButtonX, y);
            picture->setAlpha(255);
        } else if (hovered) {
            picture->setScale(kHoverScale);
            picture->blitScaled(kButtonX, y);
            picture->setScale(1);
            picture->resetColour();
        } else {
            picture->blit(kButtonX, y);
        }
        if (hovered) g_hoveredButton = shopButtonLabel(button, facts);
        if (button == kShopRacecard && enabled && g_firstRun && a.racecardButton[1].isLoaded())
            a.racecardButton[1].blit(picture->width() + kHintGap, y);
        if (hovered && enabled && leftPressDown()) pressed = button;
    }
    // A line of Races today opens the card of its race while the racecard button would open the
    // current one; the line under the pointer is lit. Under the first visit's welcome the set is
    // veiled: the welcome's close stands over it, and its click must not open a card as well.
    if (pressed == 0 && shopButtonEnabled(kShopRacecard, facts) && !shopTutorialShown()) {
        std::array<int, 4> band{};
        const RaceSlot line = racesTodayLineAt(mx, my, band);
        if (line.meeting != 0) {
            g_gui->drawRect(static_cast<float>(band[0]), static_cast<float>(band[1]), static_cast<float>(band[2] - band[0]),
                            static_cast<float>(band[3] - band[1]), 1, 1, 0, 0.2f, true, false);
            if (leftPressDown()) {
                pressed = kShopRacecard;
                g_chosenRace = line;
            }
        }
    }
    // The back key leaves the shop as its exit button does, whenever that is enabled.
    if (pressed == 0 && g_frameInput.key == kKeyBack && shopButtonEnabled(kShopExit, facts)) pressed = kShopExit;
    // The press acts after the column is drawn, so that a screen change leaves it whole.
    if (pressed != 0) press(pressed);
}
