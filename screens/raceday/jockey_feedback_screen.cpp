// Screen 23: the jockeys' feedback after a race. The notes are the ones the jockeys left the
// player's trainer when the race was recorded; the only way on is the next race.
#include "screens/raceday/jockey_feedback_screen.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/people_views.h"
#include "screens/common/portraits.h"
#include "screens/common/screen_header.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/race_day_screen.h"

// Collects the notes for the player's runners and lays them out in a table, with eight rows to a
// block. currentFeedback reads the meeting and race from the general settings whenever it is
// called, so just the count stays behind in a global. hasJockeyFeedback answers whether there is
// something to show; the setup function gathers the list again, cuts the comments with
// nextWrappedLine, draws the table and then lays the portraits over it. The handler leads back to
// the racing screen.
std::int32_t g_feedbackCount = 0;

namespace {

constexpr std::int32_t kTableY = 120, kTableHeight = 574;
constexpr std::int32_t kMaxTextLength = 1024;
constexpr std::uint32_t kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;
constexpr float kPortraitScale = 0.5f;
// The table leaves out a line wider than itself: lines are kept to what the comment column holds
// in the table's face (about 8 pixels a character), and never above the usual 125.
constexpr std::int32_t kPixelsPerChar = 8;

struct Feedback {
    std::int32_t horse = 0, jockey = 0;
    std::string comment;
};

// The player's runners of the current race that have a note, in runner order.
std::vector<Feedback> currentFeedback() {
    // Meetings, races and runners are numbered from 1. A setting outside the day's data gives an
    // empty list, so callers need no check of their own before a meeting and race have been
    // chosen.
    std::vector<Feedback> out;
    const RaceDayData& day = dayView();
    const std::int32_t m = g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
    const std::int32_t r = g_generalSettings.getInt(racedaysettings::kCurrentRace);
    if (m < 1 || m > day.meetingCount || m >= kBlockMeetingEntries || r < 1 || r >= kBlockRaceEntries) return out;
    const RaceDayRace& race = day.meetings[m].races[r];
    for (std::int32_t i = 1; i <= race.runners && i < kBlockRunnerEntries; ++i) {
        const std::int32_t horse = race.horseId[i];
        if (!GameFacade::isPlayersHorse(horse)) continue;
        Feedback f;
        const char* note = GameFacade::todaysRideNote(horse, &f.jockey);
        // A runner without a note gets no block at all, so the number of blocks can be smaller
        // than the number of the player's runners.
        if (note == nullptr || note[0] == '\0') continue;
        f.horse = horse;
        f.comment = note;
        out.push_back(std::move(f));
    }
    return out;
}

}  // namespace

bool nextWrappedLine(std::int32_t start, const char* text, std::int32_t maxChars, std::int32_t& lineStart,
                     std::int32_t& lineEnd) {
    lineStart = start;
    lineEnd = 0;
    if (text == nullptr || maxChars < 1) return false;
    // With maxChars 10, "good ground today" (17 characters) gives [0, 4), [5, 11) and [12, 17).
    // For the first line the search starts at index 9, inside "ground", and walks back to the
    // space at 4. The caller then passes 5, one past that space. After the last line it passes 18,
    // and the length test ends the loop before the text is read there.
    const auto length = static_cast<std::int32_t>(std::strlen(text));
    if (length <= start + 1 || length >= kMaxTextLength) return false;
    if (length - start <= maxChars) {
        lineEnd = length;
        return true;
    }
    std::int32_t end = start + maxChars - 1;
    while (end > start && text[end] != ' ') --end;
    lineEnd = end;
    return true;
}

bool hasJockeyFeedback() {
    // The global is refreshed here as a side effect, so the answer and the count come from the
    // same list.
    g_feedbackCount = static_cast<std::int32_t>(currentFeedback().size());
    return g_feedbackCount > 0;
}

void jockeyFeedbackScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    addHelpButton();
    drawScreenHeader(true, true, false, 0);
    drawTitleWithSubtitle("", "Jockey Feedback");
    g_gui->addImageButton(kButtonFeedbackContinue, g_gameWidth - 34, 2, 4, false, 0);

    const std::vector<Feedback> blocks = currentFeedback();
    // Counted again from the list about to be drawn: the table's row total and the loops below
    // must agree on the number of blocks.
    g_feedbackCount = static_cast<std::int32_t>(blocks.size());
    const std::int32_t width = g_gameWidth == 1024 ? 924 : 1024;
    const std::int32_t x = (g_gameWidth - width) / 2;
    const std::int32_t rowHeight = g_tableRowHeights[6];
    g_gui->setTableFonts(kBlack, 0, 0, 0, 0);
    g_gui->addTable(kFeedbackTable, 2, 1, x, kTableY, width, kTableHeight,
                    std::max<std::int32_t>(1, g_feedbackCount * kFeedbackBlockRows), 3, rowHeight, 0, false, 0, 0, 255, 0,
                    0, false, 0);
    g_gui->defineTableColumn(1, 100, kWhite, false, false, 0, 0, false, true, 0, 0, 0);
    g_gui->defineTableColumn(2, 0, kWhite, false, false, 0, 0, false, true, 0, 0, 0);
    const std::int32_t commentWidth = width - 100;
    // On a 1024 pixel wide screen the comment column has 824 pixels, which gives 103 characters;
    // on other widths it has 924 pixels and 115 characters.
    const std::int32_t lineChars = std::min(kFeedbackLineChars, commentWidth / kPixelsPerChar);
    g_gui->defineTableColumn(3, commentWidth, kWhite, false, false, 0, 0, false, true, 0, 0, 0);
    std::int32_t b = 0;
    for (const Feedback& f : blocks) {
        // The block's first table row. Block 0 starts at row 1 with its heading in row 2 and its
        // comment from row 4; block 1 starts at row 9, with heading and comment at rows 10 and 12.
        const std::int32_t r = kFeedbackBlockRows * b + 1;
        JockeyView jockey{};
        GameFacade::getJockeyView(jockey, f.jockey);
        // The heading stands in the comment column: the portrait column beside it is narrow.
        const std::string heading = std::string(GameFacade::horseName(static_cast<std::uint32_t>(f.horse))) + " - " +
                                    (jockey.name ? jockey.name : GameFacade::jockeyName(f.jockey));
        g_gui->setTableCellText(r + 1, 3, heading.c_str());
        std::int32_t row = r + 3, start = 0, lineStart = 0, lineEnd = 0;
        const std::int32_t rows = g_feedbackCount * kFeedbackBlockRows;
        // Stops when the text is used up or the table's last row has been written, so no cell past
        // the table is addressed.
        while (row <= rows && nextWrappedLine(start, f.comment.c_str(), lineChars, lineStart, lineEnd)) {
            g_gui->setTableCellText(row++, 3, f.comment.substr(lineStart, lineEnd - lineStart).c_str());
            start = lineEnd + 1;
        }
        ++b;
    }
    g_gui->drawTable(kFeedbackTable);
    // Portraits over the first row of each block that the table shows.
    DataTable* t = g_gui->findTable(kFeedbackTable);
    b = 0;
    for (const Feedback& f : blocks) {
        JockeyView jockey{};
        if (t && GameFacade::getJockeyView(jockey, f.jockey)) {
            // Portraits are placed by screen position and not by cell, so the offset is worked out
            // from the drawn table's own top and row step. This needs the table to exist, hence
            // the lookup after drawTable.
            const std::int32_t y = t->y + t->extraTop + kFeedbackBlockRows * b * t->rowStep();
            // A portrait is left out when four rows from its top would reach the table's lower
            // edge at 694.
            if (y + 4 * t->rowStep() < kTableY + kTableHeight)
                drawPersonPortrait(jockeyPortraitPath(GameFacade::regionTag(jockey.region), jockey.name), x + 10, y + 4,
                                   kPortraitScale, false);
        }
        // Counts blocks without a portrait too, so the ones after them keep their place beside
        // their headings.
        ++b;
    }
}

ScreenId jockeyFeedbackScreenHandle() {
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonFeedbackContinue || in.key == kKeyBack) return kScreenGoRacing;
    return kResultStay;
}
