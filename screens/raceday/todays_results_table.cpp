// Today's results: the newest form cards of the book that carry today's date, oldest first.
#include "screens/raceday/todays_results_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "model/rules/entry_checks.h"
#include "screens/common/table_cells.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_screen.h"

namespace {

// Builds the table of today's races from the form book and remembers which form card stands behind
// each row. A draw first counts how many of the newest cards carry today's date, then loads them,
// sizes the table from their runner counts and writes one line per race with up to three placed
// horses under it. While writing, it fills a row-to-card list that todaysResultsCardOfRow reads
// afterwards, so a lookup answers for the table as last drawn.
constexpr std::int32_t kDefaultX = 10, kDefaultY = 160, kDefaultRows = 20;
constexpr std::int32_t kRowHeightEntry = 6;
constexpr std::int32_t kLineHoverNumber = 236;
constexpr std::int32_t kPlacesShown = 3;

// The card number of each table row (index 0 unused); 0 on placed-horse lines.
std::vector<std::int32_t> g_rowCards;

// Both fields have to match, since the same day of the year comes round again in the next year's
// cards.
bool isToday(const gc::RaceCardView& card) {
    return card.dayOfYear == GameFacade::currentDay() && card.year == GameFacade::currentYear();
}

// The meeting of today that races at the course; the current meeting when none does.
std::int32_t meetingOfCourse(std::int32_t courseId) {
    // Takes the first match from meeting 1 upwards. The second bound keeps the index inside the
    // block's array even if the meeting count were larger.
    const RaceDayData& day = dayView();
    for (std::int32_t m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m)
        if (day.meetings[m].courseId == courseId) return m;
    return g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
}

}  // namespace

std::int32_t todaysFormCardCount() {
    // Walks back from the newest card and stops at the first one that is unreadable or of another
    // day. This relies on the book being in date order, with today's cards as one unbroken run at
    // its end.
    const std::int32_t cards = GameFacade::formCardCount();
    std::int32_t count = 0;
    gc::RaceCardView card;
    for (std::int32_t n = cards; n >= 1; --n) {
        if (!GameFacade::getFormCard(n, &card, false) || !isToday(card)) break;
        ++count;
    }
    return count;
}

std::int32_t todaysResultsCardOfRow(std::int32_t row) {
    // Entry 0 is only a filler so that table rows can index from 1. Row 0, negative rows and rows
    // past the last draw's end all give 0, the same answer as a placed-horse line.
    if (row < 1 || row >= static_cast<std::int32_t>(g_rowCards.size())) return 0;
    return g_rowCards[static_cast<std::size_t>(row)];
}

void drawTodaysResultsTable(std::int32_t x, std::int32_t y, std::int32_t rows, std::int32_t rowsLess, std::int32_t width) {
    // Reset ahead of the early returns, so that after a draw that shows nothing no row still leads
    // to a card from an earlier table.
    g_rowCards.assign(1, 0);
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t today = todaysFormCardCount();
    if (today == 0) return;
    // Remembered before x is replaced, because the default width further down depends on whether
    // the caller left x at 0.
    const bool defaultX = x == 0;
    if (defaultX) x = kDefaultX;
    if (y == 0) y = kDefaultY;
    if (rows == 0) rows = kDefaultRows;
    // The reduction applies to the default row count as well: rows 0 with rowsLess 4 gives 16
    // visible rows, and 13 on screen class 1.
    rows -= rowsLess;
    if (g_gui->screenClass() == 1) rows -= 3;
    if (width == 0) width = defaultX ? 585 : 595;
    // Card numbers start at 1, so with 250 cards in the book and 6 of today the table runs from
    // card 245 to card 250.
    const std::int32_t first = GameFacade::formCardCount() - today + 1;

    // The cards are read in a pass of their own because addTable needs the total line count before
    // a cell is written. A race with 12 runners takes 4 lines, one with 2 runners takes 3; the
    // writing loop below must use the same limit or the count no longer fits.
    std::vector<gc::RaceCardView> cards(static_cast<std::size_t>(today));
    std::int32_t lineCount = 0;
    for (std::int32_t k = 0; k < today; ++k) {
        GameFacade::getFormCard(first + k, &cards[static_cast<std::size_t>(k)], false);
        lineCount += 1 + std::min(cards[static_cast<std::size_t>(k)].runners, kPlacesShown);
    }
    const std::int32_t rowHeight = g_tableRowHeights[kRowHeightEntry];
    g_gui->addTable(kTodaysResultsTable, 2, 1, x, y, width, rowHeight * rows, lineCount, 2, rowHeight, 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    g_gui->defineTableColumn(1, 4, 0xFFFFFFFF, false, false, 0, 0, false, true, 0, 0, 0);
    g_gui->defineTableColumn(2, width - 10, 0xFFFFFFFF, true, false, kLineHoverNumber, 0, true, true, 0, 0, 0);
    g_gui->setTableCaption(guiTextOr(415, "Today's results"), 0, false);

    const RaceDayData& day = dayView();
    std::int32_t row = 1;
    char line[400];
    for (std::int32_t k = 0; k < today; ++k) {
        const gc::RaceCardView& card = cards[static_cast<std::size_t>(k)];
        const std::int32_t meeting = meetingOfCourse(card.courseNumber);
        // The fallback meeting comes from a setting and may lie outside the block, so the index is
        // checked before the time slot is read; otherwise slot 0 is used.
        const std::int32_t slot = meeting >= 1 && meeting < kBlockMeetingEntries ? day.meetings[meeting].timeSlotKind : 0;
        RacecourseView course{};
        GameFacade::getCourseView(course, card.courseNumber, 0, 0);
        const char* off = GameFacade::offTimeText(meeting, card.raceNumber, slot);
        const char* title = GameFacade::formCardTitleText(card, true);
        // The course is named only when more than one meeting is held today; with a single one it
        // would be the same on each line.
        if (day.meetingCount > 1)
            std::snprintf(line, sizeof line, "%s %s. %s  (%i ran)", off, course.name, title ? title : "",
                          card.runners);
        else
            std::snprintf(line, sizeof line, "%s   %s     (%i ran)", off, title ? title : "", card.runners);
        g_gui->setTableCellText(row, kTodaysResultsLineColumn, line);
        putCountryFlagCell(row, kTodaysResultsLineColumn, course.region, GameFacade::homeRegion());
        // One entry is pushed for each row written, here and for the placed horses, which keeps
        // the list index equal to the table row. A new kind of row needs its own push.
        g_rowCards.push_back(first + k);
        ++row;
        for (std::int32_t p = 1; p <= std::min(card.runners, kPlacesShown); ++p) {
            // finishOrder is indexed by place from 1 and gives a runner number from 1. horseName
            // is indexed by that number directly, while the prices and odds start at 0, hence the
            // runner - 1.
            const std::int32_t runner = card.finishOrder[static_cast<std::size_t>(p)];
            // A place without a valid runner still gets its row, with name and price blank, so the
            // rows stay in step with the line count and the card list.
            const bool known = runner >= 1 && runner <= gc::RaceCardView::kRunners;
            const std::string name = known ? card.horseName[static_cast<std::size_t>(runner)] : "";
            const std::string price = known ? card.priceText[static_cast<std::size_t>(runner - 1)] : "";
            const std::string opening = known ? card.openingPriceText[static_cast<std::size_t>(runner - 1)] : "";
            // The change is judged on the odds values, not on the price texts; only a runner whose
            // odds differ from the opening ones gets the opening price in brackets.
            const bool moved = known && card.odds[static_cast<std::size_t>(runner - 1)] !=
                                            card.openingOdds[static_cast<std::size_t>(runner - 1)];
            if (moved)
                std::snprintf(line, sizeof line, "    %i    %s    %s  (%s)", p, name.c_str(), price.c_str(), opening.c_str());
            else
                std::snprintf(line, sizeof line, "    %i    %s    %s", p, name.c_str(), price.c_str());
            g_gui->setTableCellText(row, 1, line);
            g_rowCards.push_back(0);
            ++row;
        }
    }
    g_gui->drawTable(kTodaysResultsTable);
    // The latest race stands last, so scrolling to the end brings it into view when the lines
    // exceed the visible rows.
    g_gui->scrollTableToEnd(kTodaysResultsTable);
}
