// Screen 57: the season's awards, one row per flat and jumps category that has a winner, each
// naming the horse and its trainer with the horse's season record.
#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/info/season_leaders_screen.h"
#include "screens/stable/tipsters_awards_screens.h"

// Builds the season's awards page and turns clicks on its names into jumps to a horse's or
// trainer's page. Setup collects the winners' ids and lays them out in one column or two; a drawn
// row files its ids in g_awardLinks under the link numbers it gives its hover texts. The handler
// looks the clicked link up in that array, puts the id in g_handOver and answers the screen to
// open. Setup therefore has to refill the array before the handler can act on a click.
std::int32_t g_awardLinks[40] = {};

namespace {

constexpr std::int32_t kFlatAwards = 6, kJumpsAwards = 8;
// A row's trainer link lies 20 above its horse link: row 3 uses 3 and 23. At most 6 + 8 = 14 rows
// are drawn, so the highest link is 34, inside the 40 entries of g_awardLinks; a 20th row would
// run out of both the horse range and the array.
constexpr std::int32_t kTrainerLinkOffset = 20;
constexpr std::int32_t kButtonContinue = 62;
constexpr std::int32_t kRowTop = 100, kRowStep = 70, kRowHeight = 60, kRowWidth = 750;
constexpr std::int32_t kTitleFont = 10, kLabelFont = 12, kNameHoverFont = 13;
constexpr float kPortraitScale = 0.45f;

constexpr const char* kFlatTitles[kFlatAwards] = {"Top Flat Horse", "Top Flat Stayer", "Top Flat Sprinter",
                                                  "Top Flat 2yo",   "Top Flat 3yo",    "Top Flat 4yo up"};
constexpr const char* kJumpsTitles[kJumpsAwards] = {"Top Jumps Horse",   "Top Bumper horse", "Top Juvenile Hurlder",
                                                    "Top Novice Hurdler", "Top Hurdler",      "Top Novice Chaser",
                                                    "Top Chaser",         "Top Hunter Chaser"};

// Entry k belongs to title k of the matching title table, so the two orders must change together.
// An id of 0 means the category has no winner, and its row is left out.
struct Winners {
    std::int32_t flat[kFlatAwards] = {};
    std::int32_t jumps[kJumpsAwards] = {};
};

Winners computeAwardWinners() {
    Winners w;
    w.flat[0] = GameFacade::topHorseId(true);
    w.flat[1] = GameFacade::topStayerId(true);
    w.flat[2] = GameFacade::topSprinterId(true);
    GameFacade::topHorsesByAge(&w.flat[3], &w.flat[4], &w.flat[5]);
    w.jumps[0] = GameFacade::topJumperId(true);
    int stages[facadeops::kJumpStageChampions] = {};
    GameFacade::topJumpersByStage(stages);
    // Slot 0 is taken by the overall best jumper, so the stage champions start one further on:
    // stages[0] lands beside "Top Bumper horse". kJumpStageChampions may be 7 at most, or the copy
    // runs past the end of jumps.
    for (std::int32_t k = 0; k < facadeops::kJumpStageChampions; ++k) w.jumps[k + 1] = stages[k];
    return w;
}

// One award row from (left, y), as wide as the column allows; its texts keep their places in
// proportion to the row's width.
void drawAwardRow(std::int32_t left, std::int32_t width, std::int32_t y, const char* title, std::int32_t horseId,
                  std::int32_t n, std::int32_t code) {
    HorseView horse{};
    if (!GameFacade::getHorseView(horse, horseId)) return;
    TrainerView trainer{};
    // Without a trainer the "Trainer:" label still appears, but no name is drawn and the trainer's
    // link entry stays 0, which the handler ignores.
    const bool trained = horse.trainerId != 0 && GameFacade::getTrainerView(trainer, horse.trainerId);
    // Offsets are laid out for a row 750 wide and shrink with it: at width 632, offset 510 becomes
    // 510 * 632 / 750 = 429. Heights and the portrait's scale stay fixed.
    const auto at = [left, width](std::int32_t offset) { return left + offset * width / kRowWidth; };
    g_gui->beginOffscreen();
    g_gui->drawImageFit("gfx//misc//topback_small.png", left, y, width, kRowHeight, 160);
    g_gui->drawImageScaled(horsePortraitPath(horse.colour).c_str(), 0, 255, left, y, kPortraitScale, 0, 255, 255, 255);
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(title, at(57), y);
    g_gui->addHoverText(n, at(60), y + 18, horse.name ? horse.name : "", 0, 0, kLabelFont, kNameHoverFont);
    g_awardLinks[n] = horseId;
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt("Trainer:", at(310), y + 1);
    g_gui->drawTextAt(guiTextOr(279, "Wins/runs:"), at(310), y + 18);
    g_gui->drawTextAt("Prize money:", at(310), y + 35);
    if (trained) {
        g_gui->addHoverText(n + kTrainerLinkOffset, at(510), y + 1, trainer.name ? trainer.name : "", 0, 0, kLabelFont,
                            kNameHoverFont);
        g_awardLinks[n + kTrainerLinkOffset] = trainer.id;
    }
    // Slots 2 and 3 of the horse's records are the flat and jumps figures shown here; code 0 or 1
    // picks between them.
    const std::int32_t wins = horse.wins[2 + code], runs = horse.runs[2 + code];
    char text[64];
    // percentText takes runs before wins, the reverse of the order in which they are printed.
    std::snprintf(text, sizeof text, "%i/%i (%s)", wins, runs, GameFacade::percentText(runs, wins));
    g_gui->setFont(kTitleFont);
    g_gui->drawTextAt(text, at(510), y + 18);
    std::snprintf(text, sizeof text, "%s%i", GameFacade::currencySymbol(), horse.prizeMoney[2 + code]);
    g_gui->drawTextAt(text, at(510), y + 35);
}

// Rows of one column with winners; a category without one leaves no gap. Answers the next n.
std::int32_t drawAwardColumn(std::int32_t left, std::int32_t width, const char* const* titles, const std::int32_t* horses,
                             std::int32_t count, std::int32_t n, std::int32_t code) {
    std::int32_t y = kRowTop;
    for (std::int32_t k = 0; k < count; ++k) {
        if (horses[k] == 0) continue;
        drawAwardRow(left, width, y, titles[k], horses[k], n, code);
        ++n;
        y += kRowStep;
    }
    return n;
}

void drawAwards(const Winners& w) {
    const bool flatRows = GameFacade::hasFlatRacing() && g_awardsJumpsOnly == 0;
    const bool jumpsRows = GameFacade::hasJumpsRacing() && g_awardsFlatOnly == 0;
    std::int32_t n = 1;
    // At most one of the two columns is drawn in this branch, so both can start at link 1. At a
    // game width of 1280 the column starts at 290 and ends at 1040.
    if (!(flatRows && jumpsRows)) {
        const std::int32_t left = g_gameWidth / 2 - 250 - 100;
        if (flatRows) drawAwardColumn(left, kRowWidth, kFlatTitles, w.flat, kFlatAwards, n, 0);
        if (jumpsRows) drawAwardColumn(left, kRowWidth, kJumpsTitles, w.jumps, kJumpsAwards, n, 1);
        return;
    }
    // Two columns share the width: each row keeps to its half.
    const std::int32_t width = std::min(kRowWidth, g_gameWidth / 2 - 8);
    // The jumps rows go on from the n the flat rows ended with, which keeps link numbers unique
    // across both columns: after 6 flat rows the first jumps row is 7. At a game width of 1280 the
    // halves cover 6 to 638 and 642 to 1274.
    n = drawAwardColumn(6, width, kFlatTitles, w.flat, kFlatAwards, n, 0);
    drawAwardColumn(g_gameWidth / 2 + 2, width, kJumpsTitles, w.jumps, kJumpsAwards, n, 1);
}

}  // namespace

void awardsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    setAwardsFlags();
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(awardsTitle().c_str());
    drawTitleWithSubtitle("", "Horses");
    char badge[48];
    std::snprintf(badge, sizeof badge, "gfx//icons//b%i.png", GameFacade::homeRegion());
    g_gui->beginOffscreen();
    g_gui->drawImage(badge, 255, 70, 6, 0, 255, 255, 255, nullptr, false);
    g_gui->drawImage(badge, 255, g_gameWidth - 120, 6, 0, 255, 255, 255, nullptr, false);
    addHelpButton();
    // Rows fill just the entries they use, so ids left from an earlier visit must go first;
    // otherwise an unused link could still open an old horse.
    std::fill(std::begin(g_awardLinks), std::end(g_awardLinks), 0);
    drawAwards(computeAwardWinners());
    // Opened from the stable menu (its one history entry) the page goes Back; after the season
    // leaders it goes on.
    const ScreenHistory& history = g_gui->history();
    if (history.count() == 1 && history.oldest() == kScreenStableMenu) addBackButtons(topOffset());
    else g_gui->addImageButton(kButtonContinue, g_gameWidth - 34, 2, 4, false, 0);
    g_renderTarget.endIfActive();
}

ScreenId awardsScreenHandle() {
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonContinue) return kScreenStableMenu;
    if (in.link >= 1 && in.link < kTrainerLinkOffset && g_awardLinks[in.link] != 0) {
        g_handOver.id = g_awardLinks[in.link];
        return kScreenHorseData;
    }
    // Link 20 itself belongs to neither range, because rows count from 1. The bound of 40 keeps
    // the lookup inside the array.
    if (in.link > kTrainerLinkOffset && in.link < 40 && g_awardLinks[in.link] != 0) {
        g_handOver.id = g_awardLinks[in.link];
        return kScreenTrainerData;
    }
    return kResultStay;
}
