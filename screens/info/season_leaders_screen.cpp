// Screen 40: the leaders of the season that closes, in panels with portraits and their season
// figures, over a table of the players' trainers.
#include "screens/info/season_leaders_screen.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/info/rankings_common.h"
#include "screens/raceday/bet_table_cells.h"

std::uint8_t g_awardsJumpsOnly = 0, g_awardsFlatOnly = 0;
std::int32_t g_seasonLeaders[5] = {0, 0, 0, 0, 0};

namespace {

// The values index g_seasonLeaders, so their order decides which slot computeSeasonLeaders fills
// and which one the panels and the click handler read. Reordering them also changes what other
// users of that array find.
enum Leader { kFlatJockey, kJumpsJockey, kFlatTrainer, kJumpsTrainer, kApprentice };
// Hover texts of the leaders' names.
constexpr std::int32_t kLinkFlatJockey = 1, kLinkFlatTrainer = 2, kLinkApprentice = 3, kLinkJumpsJockey = 8,
                       kLinkJumpsTrainer = 9, kLinkFlatTrainerPair = 10;
constexpr std::int32_t kButtonContinue = 62;
constexpr std::int32_t kPlayersTable = 1;
constexpr std::int32_t kCaptionFont = 10, kNameFont = 12, kNameHoverFont = 13;
constexpr std::int32_t kLineStep = 17;

// A code has leaders when the game includes it and the flag for the other code alone is off. With
// neither flag set in a combined game, both this and jumpsLeaders are true.
bool flatLeaders() { return GameFacade::hasFlatRacing() && g_awardsJumpsOnly == 0; }
bool jumpsLeaders() { return GameFacade::hasJumpsRacing() && g_awardsFlatOnly == 0; }
// The code of a single column's figures.
std::int32_t singleColumnCode() { return !GameFacade::hasFlatRacing() || g_awardsJumpsOnly != 0 ? 1 : 0; }

// The best claiming apprentice of the code, when one has won this season.
std::int32_t topApprentice(std::int32_t code) {
    const std::int32_t id = GameFacade::topClaimingJockeyId(code, true);
    JockeyView j{};
    // Slot 10 + code holds the season's wins. An apprentice still on 0 wins is answered as 0, the
    // same as having none, and the panel is then left out.
    return id != 0 && GameFacade::getJockeyView(j, id) && j.perCodeCounters[10 + code] > 0 ? id : 0;
}

void computeSeasonLeaders() {
    // All slots are cleared first, so a code without leaders this time can't keep ids from an
    // earlier visit.
    for (std::int32_t& id : g_seasonLeaders) id = 0;
    if (flatLeaders()) {
        g_seasonLeaders[kFlatTrainer] = GameFacade::topTrainerId(0, true);
        g_seasonLeaders[kFlatJockey] = GameFacade::topJockeyId(0, true);
    }
    if (jumpsLeaders()) {
        g_seasonLeaders[kJumpsTrainer] = GameFacade::topTrainerId(1, true);
        g_seasonLeaders[kJumpsJockey] = GameFacade::topJockeyId(1, true);
    }
    // There is one apprentice slot for both codes and flat has first claim on it: when both codes
    // have leaders, the flat apprentice is the one stored.
    if (flatLeaders()) g_seasonLeaders[kApprentice] = topApprentice(0);
    else if (jumpsLeaders()) g_seasonLeaders[kApprentice] = topApprentice(1);
}

std::string moneyText(std::int32_t amount) { return std::string(GameFacade::currencySymbol()) + std::to_string(amount); }

void caption(const char* text, std::int32_t x, std::int32_t y) {
    g_gui->setFont(kCaptionFont);
    g_gui->drawText(text, x, y + 2, 0);
}

// Label and value lines 17 pixels apart from y + 22; lines with no value are left out.
struct Line {
    const char* label;
    std::string value;
};
void drawLines(std::int32_t labelX, std::int32_t valueX, std::int32_t y, std::initializer_list<Line> lines) {
    std::int32_t lineY = y + 22;
    for (const Line& l : lines) {
        // The skip comes before lineY moves, so later lines close the gap. With y at 69 the lines
        // stand at 91, 108 and 125; if the second is empty, the third moves up to 108.
        if (l.value.empty()) continue;
        g_gui->setFont(kNameFont);
        g_gui->drawTextAt(l.label, labelX, lineY);
        g_gui->drawTextAt(l.value.c_str(), valueX, lineY);
        lineY += kLineStep;
    }
}

// The link sits at y + 22, level with the first line of drawLines. Callers pass "Name:" with a
// single space as its value: that isn't empty, so the label and its row stay, and this link fills
// the value's place.
void nameLink(std::int32_t link, std::int32_t x, std::int32_t y, const std::string& name) {
    g_gui->addHoverText(link, x, y + 22, name.c_str(), 0, 0, kNameFont, kNameHoverFont);
}

// Zero becomes an empty string, which makes drawLines leave the whole line out instead of showing
// a 0.
std::string valueText(std::int32_t value) { return value != 0 ? std::to_string(value) : std::string(); }

// Called before a panel's captions, portraits and lines, which are drawn on top of the image.
void backdrop(std::int32_t x, std::int32_t y) {
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx//misc//topback.png", 160, x, y, 0, 255, 255, 255, nullptr, false);
}

void jockeyPortrait(const JockeyView& j, std::int32_t x, std::int32_t y) {
    drawPersonPortrait(jockeyPortraitPath(GameFacade::regionTag(j.region), j.name), x + 4, y + 4, 1.0f, false);
}
void trainerPortrait(const TrainerView& t, std::int32_t x, std::int32_t y) {
    const bool player = GameFacade::playerOfTrainer(t.id) != 0;
    drawPersonPortrait(trainerPortraitPath(GameFacade::regionTag(t.region), t.name, player, false), x + 4, y + 4, 1.0f,
                       false);
}

std::string jockeyNameText(const JockeyView& j, std::int32_t code) {
    return nameWithRegionTag(jockeyClaimText(j, 0, code).c_str(), j.region);
}
// The code the person belongs to, whichever column they are shown in. A trainer with kindFlag set
// counts as flat even when jumps runners are trained as well.
std::int32_t ownCode(const JockeyView& j) { return j.isFlatJockey != 0 ? 0 : 1; }
std::int32_t ownCode(const TrainerView& t) { return t.kindFlag != 0 ? 0 : 1; }

// One jockey's column: the figures of the code, the labels at labelX and values at valueX.
void jockeyColumn(const JockeyView& j, std::int32_t code, std::int32_t link, std::int32_t labelX, std::int32_t valueX,
                  std::int32_t y, const char* gradedLabel) {
    nameLink(link, valueX, y, jockeyNameText(j, code));
    // Wins, rides and money follow the column's code, while the graded wins follow the jockey's
    // own code through ownCode.
    drawLines(labelX, valueX, y,
              {{"Name:", " "},
               {guiTextOr(279, "Wins/rides:"), winsRunsText(j.perCodeCounters[10 + code], j.perCodeCounters[6 + code])},
               {"Prize money:", moneyText(j.perCodeCounters[2 + code])},
               {gradedLabel, gradedWinsText(j.seasonCounters, ownCode(j))},
               {guiTextOr(605, "Standing:"), valueText(j.standing)}});
}

void trainerColumn(const TrainerView& t, std::int32_t code, std::int32_t link, std::int32_t labelX, std::int32_t valueX,
                   std::int32_t y, const char* gradedLabel) {
    nameLink(link, valueX, y, nameWithRegionTag(t.name, t.region));
    // A trainer's season wins are at 4 + code and the runs at 6 + code. Jockeys keep their wins at
    // 10 + code, so the two column functions can't share their indices.
    drawLines(labelX, valueX, y,
              {{"Name:", " "},
               {guiTextOr(279, "Wins/runs:"), winsRunsText(t.perCodeCounters[4 + code], t.perCodeCounters[6 + code])},
               {"Prize money:", moneyText(t.perCodeCounters[2 + code])},
               {gradedLabel, gradedWinsText(t.seasonCounters, code)},
               {guiTextOr(605, "Value:"), valueText(t.trainerValue)}});
}

void drawTopJockeysPanel(std::int32_t x, std::int32_t y) {
    backdrop(x, y);
    JockeyView j{};
    // The caption is drawn before the leader is looked up, so a code with no leader yet still
    // shows its heading over an empty half.
    if (flatLeaders()) {
        caption(guiTextOr(602, "Champion flat jockey"), x + 180, y);
        if (g_seasonLeaders[kFlatJockey] != 0 && GameFacade::getJockeyView(j, g_seasonLeaders[kFlatJockey])) {
            jockeyPortrait(j, x, y);
            jockeyColumn(j, 0, kLinkFlatJockey, x + 100, x + 280, y, guiTextOr(281, "Graded wins (1/2/3)"));
        }
    }
    if (jumpsLeaders()) {
        caption(guiTextOr(603, "Champion jumps jockey"), x + 670, y);
        // The id is tested before the view is read, and j is filled again for this half. The right
        // half repeats the left one 470 pixels further on: portrait from x to x + 470, labels from
        // x + 100 to x + 570.
        if (g_seasonLeaders[kJumpsJockey] != 0 && GameFacade::getJockeyView(j, g_seasonLeaders[kJumpsJockey])) {
            jockeyPortrait(j, x + 470, y);
            jockeyColumn(j, 1, kLinkJumpsJockey, x + 570, x + 740, y, "Graded wins (1/2/3)");
        }
    }
}

// One trainer across the full width, with two blocks of lines side by side. The slot and the
// counters both come from singleColumnCode, so they can't name different codes.
void drawTopTrainerPanel(std::int32_t x, std::int32_t y) {
    backdrop(x, y);
    const std::int32_t code = singleColumnCode();
    caption(guiTextOr(606, "Champion trainer"), x + 360, y);
    TrainerView t{};
    const std::int32_t id = g_seasonLeaders[code == 0 ? kFlatTrainer : kJumpsTrainer];
    if (id == 0 || !GameFacade::getTrainerView(t, id)) return;
    trainerPortrait(t, x, y);
    // The link id is the same for a flat and a jumps trainer; seasonLeadersScreenHandle works out
    // from singleColumnCode which slot it stands for.
    nameLink(kLinkFlatTrainer, x + 280, y, nameWithRegionTag(t.name, t.region));
    // The name may come back null. It then becomes an empty value, and drawLines drops the stable
    // line.
    const char* stable = GameFacade::stableName(t.stableId);
    drawLines(x + 100, x + 280, y,
              {{"Name:", " "},
               {guiTextOr(571, "Stable:"), stable ? stable : ""},
               {guiTextOr(611, "Horses in training:"), std::to_string(t.inTrainingCount)},
               {guiTextOr(612, "Staff:"), std::to_string(t.serviceA)}});
    // drawLines counts from y again on each call, so this second block starts level with the first
    // one.
    drawLines(x + 470, x + 670, y,
              {{guiTextOr(279, "Wins/runs:"), winsRunsText(t.perCodeCounters[4 + code], t.perCodeCounters[6 + code])},
               {"Prize money:", moneyText(t.perCodeCounters[2 + code])},
               {guiTextOr(281, "Graded wins (1/2/3)"), gradedWinsText(t.seasonCounters, ownCode(t))},
               {guiTextOr(605, "Value:"), std::to_string(t.trainerValue)}});
}

void drawTopTrainersPanel(std::int32_t x, std::int32_t y) {
    backdrop(x, y);
    caption(guiTextOr(606, "Champion flat trainer"), x + 180, y);
    caption(guiTextOr(607, "Champion jumps trainer"), x + 670, y);
    TrainerView t{};
    // The two halves are independent: a slot of 0, or a view that can't be read, leaves that half
    // with its caption alone.
    if (g_seasonLeaders[kFlatTrainer] != 0 && GameFacade::getTrainerView(t, g_seasonLeaders[kFlatTrainer])) {
        trainerPortrait(t, x, y);
        trainerColumn(t, 0, kLinkFlatTrainerPair, x + 100, x + 280, y, guiTextOr(281, "Graded wins (1/2/3)"));
    }
    if (g_seasonLeaders[kJumpsTrainer] != 0 && GameFacade::getTrainerView(t, g_seasonLeaders[kJumpsTrainer])) {
        trainerPortrait(t, x + 470, y);
        trainerColumn(t, 1, kLinkJumpsTrainer, x + 570, x + 740, y, "Graded wins (1/2/3)");
    }
}

void drawTopApprenticePanel(std::int32_t x, std::int32_t y) {
    JockeyView j{};
    // This test comes before the backdrop, so without an apprentice nothing of the panel is drawn,
    // unlike the jockey and trainer panels, which keep their backdrop and captions.
    if (g_seasonLeaders[kApprentice] == 0 || !GameFacade::getJockeyView(j, g_seasonLeaders[kApprentice])) return;
    const std::int32_t code = flatLeaders() ? 0 : 1;
    backdrop(x, y);
    caption(guiTextOr(613, "Champion apprentice"), x + 340, y);
    jockeyPortrait(j, x, y);
    nameLink(kLinkApprentice, x + 235, y, jockeyNameText(j, code));
    // Attachment goes before a retainer when a jockey has both. With neither, the trainer's name
    // is empty and the line disappears.
    const bool attached = j.attachedTrainerId != 0;
    const std::int32_t trainer = attached ? j.attachedTrainerId : j.retainingTrainerId;
    drawLines(x + 100, x + 235, y,
              {{"Name:", " "},
               {guiTextOr(576, "Weight:"), GameFacade::weightText(j.weightValue, false)},
               {attached ? guiTextOr(578, "Attached to:") : guiTextOr(579, "Retained by:"),
                trainer != 0 ? GameFacade::trainerName(trainer) : ""}});
    drawLines(x + 470, x + 670, y,
              {{guiTextOr(279, "Wins/rides:"), winsRunsText(j.perCodeCounters[10 + code], j.perCodeCounters[6 + code])},
               {"Prize money:", moneyText(j.perCodeCounters[2 + code])},
               {guiTextOr(281, "Graded wins (1/2/3)"), gradedWinsText(j.seasonCounters, ownCode(j))},
               {guiTextOr(605, "Standing:"), valueText(j.standing)}});
}

void drawPlayersSeasonTable() {
    const bool wide = wideLayout();
    const bool layout1 = g_gui->screenClass() == 1;
    const std::int32_t players = playerCount();
    const std::int32_t code = singleColumnCode();
    // In a wide layout the 1000 pixel table is centred, so a game width of 1280 puts it at x 140.
    // Its height allows one row more than there are players, with a lower limit of 32 or 48
    // pixels.
    addRankTable(kPlayersTable, wide ? (g_gameWidth - 1000) / 2 : 10, g_gameHeight - 80 + (layout1 ? 24 : 0), 1000,
                 std::max(layout1 ? 32 : 48, (players + 1) * betcells::rowHeight()), players,
                 {{200, 597, "Trainer"}, {85, 0, "Horses"}, {140, 598, "Money"}, {150, 195, "Season"},
                  {150, 196, "Career"}, {156, 599, "Season prize money"}, {65, 600, "Value"}, {50, 216, "Pos"}},
                 guiTextOr(601, "Players"), {});
    for (std::int32_t p = 1; p <= players; ++p) {
        TrainerView t{};
        // The row number is the player number, so a player whose view can't be read leaves a blank
        // row and the others keep their places.
        if (!GameFacade::getPlayerView(&t, nullptr, p)) continue;
        g_gui->setTableCellText(p, 1, t.name ? t.name : "");
        putPersonIconsCell(p, 1, t, 0);
        g_gui->setTableCellNumber(p, 2, t.inTrainingCount);
        char money[48];
        // A player's money is printed through a long long, where moneyText takes a 32-bit amount.
        // snprintf cuts the text at 47 characters if it ever gets that long.
        std::snprintf(money, sizeof money, "%s%lld", GameFacade::currencySymbol(),
                      static_cast<long long>(GameFacade::playerMoney(p)));
        g_gui->setTableCellText(p, 3, money);
        g_gui->setTableCellText(p, 4, winsRunsText(t.perCodeCounters[4 + code], t.perCodeCounters[6 + code]).c_str());
        // Career wins and runs are at 8 + code and 10 + code, four slots after the season's pair
        // in the column before.
        g_gui->setTableCellText(p, 5, winsRunsText(t.perCodeCounters[8 + code], t.perCodeCounters[10 + code]).c_str());
        g_gui->setTableCellText(p, 6, moneyText(t.perCodeCounters[2 + code]).c_str());
        g_gui->setTableCellNumber(p, 7, t.trainerValue);
        // The position is taken from the table of the trainer's own code, while the figures to its
        // left use the code of the whole screen.
        g_gui->setTableCellNumber(p, 8, GameFacade::trainerTablePlace(ownCode(t), t.id));
    }
    g_gui->drawTable(kPlayersTable);
}

}  // namespace

void setAwardsFlags() {
    // Without a running game the flags keep their earlier values.
    if (!GameFacade::gameRunning()) return;
    g_awardsJumpsOnly = GameFacade::isJumpsSeasonOver() ? 1 : 0;
    // This reads the flag set just above, so the order matters: if the jumps season is over, jumps
    // alone wins and the two flags are never both set here. A game with a single code doesn't get
    // the flat flag, as there is nothing to tell apart.
    g_awardsFlatOnly = g_awardsJumpsOnly == 0 && GameFacade::hasFlatRacing() && GameFacade::hasJumpsRacing() &&
                               GameFacade::isSeasonOver()
                           ? 1
                           : 0;
}

std::string awardsTitle() {
    std::string title = guiTextOr(596, "Season leaders");
    if (g_awardsJumpsOnly != 0) title += " (jumps only)";
    else if (g_awardsFlatOnly != 0) title += " (flat only)";
    return title;
}

void resetSeasonLeadersView() {}

void seasonLeadersScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // The flags have to be set first, because the title, the choice of leaders and the panels
    // below all read them.
    setAwardsFlags();
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(awardsTitle().c_str());
    addHelpButton();
    // Fills the slots before any panel reads them. They stay in the global array afterwards, where
    // the handler looks up a clicked name.
    computeSeasonLeaders();
    const std::int32_t x = wideLayout() ? 137 : 10;
    drawTopJockeysPanel(x, 69);
    if (!GameFacade::hasJumpsRacing() || g_awardsFlatOnly != 0 || !GameFacade::hasFlatRacing()) drawTopTrainerPanel(x, 183);
    else drawTopTrainersPanel(x, 183);
    if (flatLeaders()) drawTopApprenticePanel(x, 297);
    drawPlayersSeasonTable();
    g_gui->addImageButton(kButtonContinue, g_gameWidth - 34, 2, 4, false, 0);
    // Closes the offscreen target that the panels' drawing opened, if it is still active.
    g_renderTarget.endIfActive();
}

ScreenId seasonLeadersScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonContinue || in.key == kKeyBack) {
        resetSeasonLeadersView();
        return kScreenAwards;
    }
    struct Link {
        std::int32_t hover, leader, code;
        ScreenId screen;
    };
    // Joins a name's link to its leader slot, the code to view and the page to open. The flat
    // trainer has two entries because the single panel and the paired panel use different link
    // ids.
    static constexpr Link kLinks[] = {{kLinkFlatJockey, kFlatJockey, 0, kScreenJockeyData},
                                      {kLinkFlatTrainer, kFlatTrainer, 0, kScreenTrainerData},
                                      {kLinkApprentice, kApprentice, 0, kScreenJockeyData},
                                      {kLinkJumpsJockey, kJumpsJockey, 1, kScreenJockeyData},
                                      {kLinkJumpsTrainer, kJumpsTrainer, 1, kScreenTrainerData},
                                      {kLinkFlatTrainerPair, kFlatTrainer, 0, kScreenTrainerData}};
    for (const Link& l : kLinks) {
        if (in.link != l.hover) continue;
        // A jumps-only game's single trainer panel names the jumps trainer under the flat link.
        std::int32_t leader = l.leader;
        if (l.hover == kLinkFlatTrainer && singleColumnCode() == 1) leader = kJumpsTrainer;
        // The data page takes its person from the hand-over and its code from the toggle, so both
        // are set before the screen changes. An empty slot keeps the player here.
        g_handOver.id = g_seasonLeaders[leader];
        g_codeToggle = l.code;
        return g_handOver.id != 0 ? l.screen : kResultStay;
    }
    return kResultStay;
}
