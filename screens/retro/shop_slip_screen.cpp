// The betting slip screen: the runner and its price on the slip, the stake field, win or each way,
// the outlay and the submit button; the bet itself is struck by the bookmaker through the facade.
#include "screens/retro/shop_slip_screen.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/race_day_block.h"
#include "screens/common/screen_header.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/counter_slips.h"
#include "screens/retro/life_panels.h"
#include "screens/retro/retro_pages.h"
#include "screens/retro/retro_shared.h"

namespace {

constexpr int kPlayer = 1;
constexpr int kToday = 1;   // the entries window's day of today
constexpr int kSlipFont = 58;
constexpr std::int32_t kStakeField = 1;
constexpr std::int32_t kStakeDigits = 6;
constexpr std::int32_t kNoFieldPicture = 0;   // the field is written on the slip itself
constexpr std::int32_t kButtonWin = 368;
constexpr std::int32_t kButtonEachWay = 369;
constexpr std::int32_t kButtonSubmit = 372;
constexpr std::int32_t kButtonShown = 4;   // the picture buttons' active state
// The WIN and E/W buttons stand between the slip picture's "WIN / EACH WAY" and its
// "TOTAL OUTLAY", whose figure is written under it.
constexpr std::int32_t kTypeButtonsTop = 256;
constexpr std::int32_t kHintImage = 1;
constexpr int kFirstBetTypeText = 239;
constexpr int kBetTypeCount = 6;
constexpr int kMessageSeconds = 3;
constexpr int kPlacedSound = 10;

constexpr const char* kStakeHint =
    "Set your stake. Hover over the stake field and either use the mouse wheel to set the stake or click and "
    "enter a value via the keyboard. Then hit submit bet.";
constexpr const char* kSubmitHint = "Click the submit bet button to place this bet.";
constexpr const char* kStakeCut = "Bet too big! Your stake has been reduced.";
constexpr const char* kTypeHint = "Tick WIN or EACH WAY for your stake, then hit submit bet.";
// The note of what happened, under the slip and as wide as it.
constexpr int kNoteFont = 17;
constexpr int kNoteWidth = 250;
constexpr int kNoteTop = 375;

BetSlipState g_slip;


// The race the slip was opened for, in today's block.
RaceDayRace& slipRace() { return dayView().meetings[g_slip.meeting].races[g_slip.race]; }

const char* betTypeLabel(int type) {
    if (type < 1 || type > kBetTypeCount) return "";
    return g_guiLocText.item(kFirstBetTypeText + type - 1);
}

void drawText(const char* text, int x, int y) { g_gui->drawTextAt(text, x, y); }

// The shop's panel pictures with what they hold written on them: the date, the player's money
// and score, and the life stats (the pictures alone are empty frames).
void drawPanels() {
    drawStatsPanel(false, true, true, false);
    drawMoneyScorePanel(false, true, false);
    drawStatsPanel(false, false, true, false);
    drawMoneyScorePanel(false, false, false);
}

// The slip says what became of the player's last step, also when messages are spoken.
void note(const char* text, bool showBox) {
    g_slip.note = text != nullptr ? text : "";
    if (showBox && text != nullptr) g_gui->showMessage(text, kMessageSeconds, 0, 0);
}

ScreenId chooseType(int type) {
    if (g_slip.stake == 0) {
        retroSay(kStakeHint);
        note(kStakeHint, false);
    } else {
        note(nullptr, false);
        if (g_firstRun) retroSay(kSubmitHint);
    }
    g_slip.type = type;
    return kResultRebuild;
}

void drawNote(int x, int y) {
    if (g_slip.note.empty()) return;
    g_gui->setFont(kNoteFont);
    const int width = kNoteWidth;
    const int left = x + 125 - width / 2;
    const int height = g_gui->textBoxHeight(g_slip.note.c_str(), left + 8, left + width - 8);
    const int top = y + kNoteTop;
    g_gui->drawRect(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                    static_cast<float>(height + 12), 1, 0.97f, 0.9f, 0.9f, true, false);
    g_gui->drawTextBox(g_slip.note.c_str(), left + 8, top + 6, left + width - 8, top + 6 + height);
}

ScreenId submit(ScreenId result) {
    if (g_slip.secondRunner != 0 && g_slip.type <= 2) g_slip.secondRunner = 0;
    // A stake typed over the old one ends as the submit is clicked and clears the type: the slip
    // says what it still needs rather than handing the bookmaker a blank slip.
    if (g_slip.stake == 0 || g_slip.type == 0) {
        const char* hint = g_slip.stake == 0 ? kStakeHint : kTypeHint;
        retroSay(hint);
        note(hint, false);
        return kResultRebuild;
    }
    int stake = g_slip.stake;
    char out[256] = {};
    // On the race the slip names: once that race is off the bookmaker refuses it.
    const CommandResult bet =
        GameFacade::placeBetOnRace(kPlayer, kToday, g_slip.meeting, g_slip.race, &slipRace(), g_slip.runner, g_slip.type,
                                 &stake, out);
    const char* text = bet.message;
    if (bet.done) {
        note(text != nullptr ? kStakeCut : nullptr, text != nullptr);
        g_slip.type = 0;
        g_slip.stake = 0;
        g_gui->playSound(kPlacedSound);
        g_firstRun = 0;
        return kResultRebuild;
    }
    if (text == nullptr) return result;
    note(text, true);
    g_slip.stake = static_cast<std::int32_t>(std::clamp<std::int64_t>(GameFacade::playerMoney(kPlayer) / 100, 0,
                                                                               std::numeric_limits<std::int32_t>::max()));
    return kResultRebuild;
}

}  // namespace

const BetSlipState& betSlip() { return g_slip; }

std::int32_t slipX() { return g_gameWidth / 2 - 125; }
std::int32_t slipY() { return g_gameHeight / 5 * 2 - 171; }

void resetBettingSlipState() { g_slip = BetSlipState{}; }

int betSlipOutlay(int stake, int type) { return type == 2 || type == 4 ? stake * 2 : stake; }

void drawBetSlipForm(int x, int y, const RaceDayRace& race) {
    g_slip.runner = g_betRunner;
    g_gui->beginOffscreen();
    g_gui->setFont(kSlipFont);
    if (g_slip.runner >= 1 && g_slip.runner <= race.runners) {
        drawText(GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[g_slip.runner])), x + 20, y + 100);
        if (const char* price = race.priceText[g_slip.runner]) drawText(price, x + 70, y + 130);
    }
    g_gui->addInputField(kNoFieldPicture, kStakeField, 0, x + 20, y + 160, g_slip.stake == 0 ? 2 : 1,
                         GameFacade::currencySymbol(), kStakeDigits, true, false, false, -1, 0, kSlipFont, true);
    if (g_slip.stake != 0) {
        g_gui->setInputFieldNumber(kStakeField, g_slip.stake);
        if (g_slip.type != 0) {
            g_gui->setFont(kSlipFont);
            const std::string shown = std::string(GameFacade::currencySymbol()) + std::to_string(g_slip.stake);
            drawText(betTypeLabel(g_slip.type), x + 60 + g_gui->textWidth(shown.c_str()), y + 160);
        }
    }
    g_gui->addImageButton(kButtonWin, x + 30, y + kTypeButtonsTop, kButtonShown, false, 0);
    g_gui->beginOffscreen();
    g_gui->setFont(kSlipFont);
    drawText("or", x + 105, y + kTypeButtonsTop - 4);
    g_gui->addImageButton(kButtonEachWay, x + 150, y + kTypeButtonsTop, kButtonShown, false, 0);
    if (g_slip.type != 0 && g_slip.stake != 0) {
        char outlay[24];
        std::snprintf(outlay, sizeof outlay, "%i", betSlipOutlay(g_slip.stake, g_slip.type));
        g_gui->beginOffscreen();
        g_gui->setFont(kSlipFont);
        drawText(outlay, x + 150, y + kOutlayLabelTop + 12);
        g_gui->addImageButton(kButtonSubmit, x + 12, y + 310, kButtonShown, false, 0);
    }
}

void bettingSlipScreenSetup() {
    // A fresh slip belongs to the race that is current as it opens. The slip writes and takes the
    // runner's price from the race's market, which opens when the race is made current: a race
    // nobody prepared yet (a loaded game, the hub's first visit) is set up now, as the race view does.
    if (g_slip.runner == 0) {
        if (GameFacade::gameRunning() && !GameFacade::isRacingDayOver() && !GameFacade::currentRacePrepared()) GameFacade::prepareNextRace(&dayView());
        GameFacade::currentRaceIndices(g_slip.meeting, g_slip.race);
    }
    // The way back stands under the stats panel: at the top it was drawn over by the panels.
    addBackButtons(kStatsPanelTop + kStatsPanelHeight + 6);
    const std::int32_t x = slipX(), y = slipY();
    if (g_firstRun)
        g_gui->addImage("gfx/tut/betinfo.png", kHintImage, 255, g_gameWidth / 2 + 135, y - 70, 0, false, 0, 1.0f,
                        nullptr, false);
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx/oldschool/bettingslip.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    drawBetSlipForm(x, y, slipRace());
    g_gui->beginOffscreen();
    drawBettingSlip(20, g_gameHeight, g_gameWidth / 2 - 40, false, false);
    drawPanels();
}

ScreenPair bettingSlipScreen() {
    // The slip draws the shop's panels over itself every frame.
    return {bettingSlipScreenSetup, bettingSlipScreenHandle, nullptr, true};
}

ScreenId bettingSlipScreenHandle() {
    retroClockStep();
    drawPanels();
    drawNote(slipX(), slipY());
    const FrameInput& in = g_frameInput;
    ScreenId result = 0;
    // An entry, or the wheel turning the figure over the field.
    const bool wheeled = g_gui->inputFieldState(kStakeField) == 1 && g_gui->inputFieldNumber(kStakeField) != g_slip.stake;
    if (in.inputDone == kStakeField || wheeled) {
        g_slip.stake = g_gui->inputFieldNumber(kStakeField);
        g_slip.type = 0;
        g_slip.note.clear();
        result = kResultRebuild;
    }
    if (in.button == kButtonWin) return chooseType(1);
    if (in.button == kButtonEachWay) return chooseType(2);
    if (in.button == kButtonSubmit) return submit(result);
    return result;
}
