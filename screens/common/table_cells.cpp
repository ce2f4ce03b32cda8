// The shared table cells: icons by image id into the current table, and rating texts.
#include "screens/common/table_cells.h"

#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_state.h"

// Fills cells of the GUI's current table with icons and rating texts, so the caller's table has to
// be the current one first. Most icon ids are a base plus a kind, country, colour or player
// number, and they go through icon(), which does nothing without a GUI. Selection marks compare an
// id with the facade's top horse, jockey, trainer or owner; id 0 gets no mark. The rating cells
// share the g_codeToggle choice and the g_handicapDisplay switch.
bool g_handicapDisplay = false;

namespace {

void icon(std::int32_t image, std::int32_t row, std::int32_t column, bool overlap = false) {
    if (g_gui) g_gui->addTableCellIcon(image, row, column, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, overlap);
}

// 0, 1 or 2 for the first ownership flag set; -1 for none.
int ownershipKind(const HorseMarks& horse) {
    // The order of the array is the priority: with flags 1 and 2 both set the answer is 1, and the
    // icon ids add that number to their base.
    for (int k = 0; k < 3; ++k)
        if (horse.ownership[k]) return k;
    return -1;
}

// Used as an index into the two-code rating arrays, so a toggle value other than 1 falls back to
// 0.
std::int32_t toggleCode() { return g_codeToggle == 1 ? 1 : 0; }

}  // namespace

void putSilksCell(std::int32_t row, std::int32_t column, std::int32_t pattern, std::int32_t colours) {
    if (!hasSilks(pattern)) return;
    std::int32_t coloursImage = 0;
    const std::int32_t patternImage = silksImageIds(pattern, colours, coloursImage);
    icon(patternImage, row, column);
    // The colours go into the same cell after the pattern, with the overlap flag set, so the two
    // images make one set of silks.
    icon(coloursImage, row, column, true);
}

void putCountryFlagCell(std::int32_t row, std::int32_t column, std::int32_t country, std::int32_t home) {
    // Both must match to drop the flag: with home region 1, country 1 and home 2, icon 280 is
    // still shown.
    if (GameFacade::homeRegion() == country && home == country) return;
    icon(kCountryFlagBase + country, row, column);
}

void putFlagIconCell(std::int32_t row, std::int32_t column, std::int32_t country) {
    if (country != 0) icon(kCountryFlagBase + country, row, column);
}

void putOwnershipIcon(std::int32_t row, std::int32_t column, bool topCheck, const HorseMarks& horse, bool plain) {
    const int kind = ownershipKind(horse);
    // The top mark replaces the ownership icon. With only the second flag set, kind is 1: the top
    // horse gets 232, another horse 211. A plain cell shows 230 for the top horse and nothing for
    // the rest.
    if (topCheck && horse.id != 0 && GameFacade::topHorseId(false) == horse.id) {
        icon(plain || kind < 0 ? kSelectedIcon : kTopOwnershipIcon + kind, row, column);
        return;
    }
    if (!plain && kind >= 0) icon(kOwnershipIcon + kind, row, column);
}

void putHorseIconsCell(std::int32_t row, std::int32_t column, bool flagCell, const HorseMarks& horse, std::int32_t home) {
    if (horse.starred) icon(kStarIcon, row, column);
    putOwnershipIcon(row, column, false, horse, false);
    if (flagCell) putCountryFlagCell(row, column, horse.country, home);
}

void putRunnerBadgeIconsCell(std::int32_t row, std::int32_t column, std::int32_t jockeyColour, bool silksBadges,
                             const HorseMarks& runner, std::int32_t home) {
    if (silksBadges) icon(kSilksBadgeBase + jockeyColour, row, column);
    putOwnershipIcon(row, column, false, runner, false);
    putCountryFlagCell(row, column, runner.country, home);
    if (runner.starred) icon(kStarIcon, row, column);
}

void putSelectedMark(std::int32_t row, std::int32_t column, const JockeyView& jockey, std::int32_t code) {
    if (jockey.id != 0 && GameFacade::topJockeyId(code, false) == jockey.id) icon(kSelectedIcon, row, column);
}

void putOwnerSelectionImage(std::int32_t row, std::int32_t column, std::int32_t ownerId) {
    if (ownerId != 0 && GameFacade::topOwnerId(0, false) == ownerId) icon(kSelectedIcon, row, column);
}

void putPersonIconsCell(std::int32_t row, std::int32_t column, const TrainerView& trainer, std::int32_t raceSource) {
    if (trainer.id != 0 && GameFacade::topTrainerId(0, false) == trainer.id) icon(kSelectedIcon, row, column);
    if (raceSource != 0) return;
    for (std::int32_t p = 1; p <= playerCount(); ++p) {
        // The first player with this trainer gives the badge, player 2 for example 981, and the
        // search ends there.
        if (trainer.id != 0 && GameFacade::playerTrainerId(p) == trainer.id) {
            icon(kPlayerBadgeBase + p, row, column);
            return;
        }
    }
}

void putRatingCell(std::int32_t row, std::int32_t column, const HorseView& horse) {
    const std::int32_t code = toggleCode();
    std::string text = GameFacade::numberOrDashText(horse.officialRating[code]);
    // With a rating of 72 and an extra of 68 the cell reads "72", or "72 (h68)" while handicaps
    // are displayed.
    if (g_handicapDisplay) text += std::string(" (h") + GameFacade::numberOrDashText(horse.ratingExtra[code]) + ")";
    if (g_gui) g_gui->setTableCellText(row, column, text.c_str());
}

void putDualRatingCell(std::int32_t row, std::int32_t column, const HorseView& horse) {
    const std::int32_t code = toggleCode();
    // The number texts share static buffers: each is copied before the next is made.
    std::string text = GameFacade::numberText(horse.officialRating[0]);
    text += "/";
    // With code 1, ratings 95 and 110 and extras 90 and 105 give "95/110", or "95/110 (h90/105)"
    // with handicaps on.
    text += GameFacade::numberOrDashText(horse.officialRating[code]);
    if (g_handicapDisplay) {
        text += " (h";
        text += GameFacade::numberText(horse.ratingExtra[0]);
        text += "/";
        text += GameFacade::numberOrDashText(horse.ratingExtra[code]);
        text += ")";
    }
    if (g_gui) g_gui->setTableCellText(row, column, text.c_str());
}
