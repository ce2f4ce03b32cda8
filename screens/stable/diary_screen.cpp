// Screen 14: the diary of the season's meetings and races, the player's notes on horses (each
// can be edited in place), and the options the day skip stops on.
#include "screens/stable/diary_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/race_day_block.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/table_notes.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/stable_tabs.h"

using namespace diary;

// Lays out the season's race programme, the player's horse notes and the option bullets, then
// turns clicks on them into screen changes. The setup pass draws from the facade and restores the
// scroll positions; the handle pass copies scrolls and bullets from the GUI back into globals and
// settings, so the next setup shows them as they were left. Rows carry their own lookup: a notes
// row number is the note number, and a race row keeps its race reference in a zero-width column.
std::int32_t g_diaryNotesScroll = 0;
// Holds either a scroll position or kTodayScroll, a marker that drawDiaryTable replaces with the
// position of today's first row.
std::int32_t g_diaryScroll = kTodayScroll;
std::int32_t g_diaryOption1 = 0;

namespace {

constexpr std::int32_t kMaxNoteRows = 1000;
// Meetings count from 1, so entry 0 of the block's arrays is left out.
constexpr std::int32_t kMeetings = kBlockMeetingEntries - 1;
constexpr std::int32_t kRacesPerMeeting = 8;
// One more than the races of a meeting, because races count from 1 as well: meeting 1 race 1 sits
// at 9 * 1 + 1 = 10, meeting 2 race 1 at 19.
constexpr std::int32_t kPreviewStride = 9;
constexpr std::int32_t kBulletPicture = 58;
constexpr std::int32_t kOptionFont = 13;
constexpr std::int32_t kRunsTodayColour = static_cast<std::int32_t>(0xff0000ffu);
constexpr std::int32_t kObstacleIcon = 314;

// The saved option bytes of bullets 2..5 (bullet 1 keeps a plain value).
constexpr std::size_t kOptionBytes[kOptionBullets] = {0, daysettings::kSkipStopOnWatchedHorse,
                                                      daysettings::kSkipStopOnFeatureToday,
                                                      daysettings::kSkipStopOnFeatureTomorrow, daysettings::kSkipStopOnMail};

// Bullets count from 1 and the byte table from 0, hence bullet - 1. Bullet 1 is answered before
// the table is read, so the table's first entry is only a filler.
bool optionOn(std::int32_t bullet) {
    return bullet == 1 ? g_diaryOption1 != 0 : g_generalSettings.getByte(kOptionBytes[bullet - 1]) != 0;
}
void setOption(std::int32_t bullet, bool on) {
    if (bullet == 1) g_diaryOption1 = on ? 1 : 0;
    else g_generalSettings.setByte(kOptionBytes[bullet - 1], on ? 1 : 0);
}

// The cap bounds both the rows of the notes table and the note numbers diaryNoteHorse accepts, so
// the two agree on which notes exist.
std::int32_t noteCount() { return std::min(g_gui->noteCount(currentPlayer()), kMaxNoteRows); }

void drawDiaryOptions() {
    g_gui->addTable(kOptionsTable, 2, 1, 700, 156, 260, 250, 0, 1, 20, 0, false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption(guiTextOr(109, "Options"), 0, false);
    g_gui->drawTable(kOptionsTable);
    g_gui->setFont(kOptionFont);
    g_gui->drawTextAt(guiTextOr(110, "Diary"), 704, 196);
    g_gui->drawTextAt(guiTextOr(113, "Feature races"), 704, 271);
    g_gui->drawTextAt(guiTextOr(116, "Mail"), 704, 346);
    struct Option {
        std::int32_t y, text;
        const char* fallback;
    };
    const Option options[kOptionBullets] = {{221, 111, "Show all meetings"},
                                            {241, 112, "Stop when a watched horse runs"},
                                            {296, 114, "Stop on a feature race day"},
                                            {316, 115, "Stop the day before one"},
                                            {371, 117, "Stop when mail comes"}};
    for (std::int32_t b = 1; b <= kOptionBullets; ++b) {
        const Option& o = options[b - 1];
        g_gui->addBullet(kBulletPicture, b, 0, 255, 720, o.y, 4, false, guiTextOr(o.text, o.fallback), 1, 0, 0,
                         kOptionFont, kOptionFont, 0, 0, 0);
        // The bullet numbers drawn here are the ones the handle pass reads back through setOption,
        // so both loops must run over the same 1..kOptionBullets.
        g_gui->setBulletSelected(b, optionOn(b));
    }
}

void drawDiaryNotesTable() {
    const std::int32_t notes = noteCount();
    // Without notes the table does not exist at all, which is why the setup and handle passes look
    // it up with findTable before touching its scroll.
    if (notes == 0) return;
    const std::int32_t layout = g_gui->screenClass();
    // The offsets are laid out for a height of 768 and move down with taller windows: at 1080 the
    // extra is 312, so layout 1 starts at 604 + 312 = 916.
    const std::int32_t extra = g_gameHeight - 768;
    const std::int32_t y = layout == 1 ? 604 + extra : 554 + extra;
    const std::int32_t width = layout == 0 ? 940 : 1240;
    const std::int32_t height = layout == 1 ? 120 : layout == 2 && g_gameHeight > 768 ? 225 : 195;
    g_gui->addTable(kNotesTable, 2, 1, 20, y, width, height, notes, 2, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    g_gui->defineTableColumn(1, 140, 0xFFFFFFFF, true, true, 0, 0, true, true, 0, 0, 0);
    g_gui->defineTableColumn(2, width - 140, 0xFFFFFFFF, true, true, 0, 0, true, true, 0, 0, 0);
    g_gui->setTableCellText(0, 1, guiTextOr(221, "Horse"), kNotesTable);
    g_gui->setTableCellText(0, 2, guiTextOr(314, "Note"), kNotesTable);
    g_gui->setTableCaption(guiTextOr(315, "Notes"), 0, false);
    for (std::int32_t n = 1; n <= notes; ++n) {
        std::int32_t horse = 0;
        const char* text = g_gui->nthNote(n, horse, currentPlayer());
        g_gui->setTableCellText(n, 1, GameFacade::horseName(static_cast<std::uint32_t>(horse)));
        g_gui->setTableCellText(n, 2, text ? text : "");
    }
    g_gui->drawTable(kNotesTable);
}

// The meetings of every day of the season, each followed by its races; today's first row is
// remembered while the scroll asks for today.
void drawDiaryTable() {
    // Outside screen class 2 the table is cut to 350 when notes exist, leaving room for the notes
    // table below; otherwise it uses the window's height less 180.
    const bool notes = noteCount() > 0;
    const std::int32_t height = g_gui->screenClass() == 2 ? 630 : notes ? 350 : g_gameHeight - 180;
    DayPreview today{};
    GameFacade::getDayRaceCardsFromToday(0, &today);
    const bool seekToday = g_diaryScroll == kTodayScroll;
    std::int32_t rows = 0;
    std::int32_t todayRow = -1;
    DayPreview p{};
    const std::int32_t days = GameFacade::seasonLength();
    // The bound is tested before the title is read, and a null or empty title means there is no
    // such race. Both passes below use this test, so they agree on the rows.
    const auto hasRace = [](const DayPreview& d, std::int32_t m, std::int32_t r) {
        const std::int32_t at = kPreviewStride * m + r;
        return at < kPreviewRaceEntries && d.title[at] != nullptr && d.title[at][0] != '\0';
    };
    // The first pass only counts, because addTable needs the number of rows up front. Its
    // conditions must stay the same as those of the filling pass, or rows would be missing or left
    // blank.
    for (std::int32_t day = 1; day <= days; ++day) {
        GameFacade::getDayRaceCards(day, &p);
        for (std::int32_t m = 1; m <= kMeetings; ++m) {
            if (p.hasRaces[m] == 0) continue;
            // Taken before the meeting row is counted, so it is the number of rows above today's
            // first meeting. It stays -1 when today has no meeting.
            if (todayRow < 0 && p.dayOfYear == today.dayOfYear) todayRow = rows;
            ++rows;
            for (std::int32_t r = 1; r <= kRacesPerMeeting; ++r) rows += hasRace(p, m, r) ? 1 : 0;
        }
    }
    g_gui->addTable(kDiaryTable, 2, 1, 20, 160, 667, height, rows, 6, betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0,
                    true, 0);
    // Columns 5 and 6 have no width. Column 5 carries the race reference for the handle pass;
    // header number 1 stands for a blank heading.
    const std::int32_t widths[6] = {130, 170, 280, 80, 0, 0};
    const std::int32_t headers[6] = {293, 312, 1, 211, 1, 1};
    const char* fallbacks[6] = {"Date", "Course", "", "Prize", "", ""};
    for (std::int32_t c = 1; c <= 6; ++c) {
        g_gui->defineTableColumn(c, widths[c - 1], 0xFFFFFFFF, c == kRaceColumn, true, 0, 0, true, widths[c - 1] > 0, 0, 0, 0);
        g_gui->setTableCellText(0, c, headers[c - 1] == 1 ? "" : guiTextOr(headers[c - 1], fallbacks[c - 1]), kDiaryTable);
    }
    g_gui->setTableCaption(guiTextOr(313, "Diary"), 0, false);
    std::int32_t row = 0;
    for (std::int32_t day = 1; day <= days; ++day) {
        GameFacade::getDayRaceCards(day, &p);
        bool firstMeeting = true;
        for (std::int32_t m = 1; m <= kMeetings; ++m) {
            if (p.hasRaces[m] == 0) continue;
            ++row;
            // The date is written only beside the day's first meeting, so later meetings of the
            // same day read as one group.
            if (firstMeeting) g_gui->setTableCellText(row, 1, GameFacade::dateText(p.dayOfYear, GameFacade::currentYear(), 0));
            firstMeeting = false;
            g_gui->setTableCellText(row, 2, p.courseName[m] ? p.courseName[m] : "");
            // A meeting row gets reference 0, which the handle pass takes as nothing to open.
            g_gui->setTableCellNumber(row, 5, 0);
            for (std::int32_t r = 1; r <= kRacesPerMeeting; ++r) {
                if (!hasRace(p, m, r)) continue;
                const std::int32_t at = kPreviewStride * m + r;
                ++row;
                g_gui->setTableCellText(row, 3, p.title[at]);
                g_gui->setTableCellText(row, 4, (std::string(GameFacade::currencySymbol()) + std::to_string(p.prize[at])).c_str());
                g_gui->setTableCellNumber(row, 5, p.raceRef[at]);
            }
        }
    }
    g_gui->drawTable(kDiaryTable);
    // Converts rows to a scroll position, so 40 rows above today give 40 row heights. Without a
    // meeting today the diary opens at the top. This must happen before the setup pass applies
    // g_diaryScroll.
    if (seekToday) g_diaryScroll = std::max(todayRow, 0) * betcells::rowHeight();
}

}  // namespace

void resetDiaryView() {
    g_diaryScroll = kTodayScroll;
}

// Any number outside 1..noteCount(), or a missing GUI, gives 0, so callers can pass a table row
// straight in.
std::int32_t diaryNoteHorse(std::int32_t n) {
    if (!g_gui || n < 1 || n > noteCount()) return 0;
    std::int32_t horse = 0;
    g_gui->nthNote(n, horse, currentPlayer());
    return horse;
}

void raceFilterScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, false, false, 0);
    drawTitleWithSubtitle(nullptr, "Diary and notes");
    addHelpButton();
    drawStableTabs();
    g_gui->beginOffscreen();
    drawDiaryOptions();
    drawDiaryNotesTable();
    drawDiaryTable();
    addBackButtons(topOffset());
    // Scrolls are applied after the tables are drawn: the notes table may not exist, and
    // g_diaryScroll may still hold the today marker until drawDiaryTable has run.
    if (g_gui->findTable(kNotesTable)) g_gui->setTableScrollRow(kNotesTable, g_diaryNotesScroll);
    g_gui->setTableScrollRow(kDiaryTable, g_diaryScroll);
    g_renderTarget.endIfActive();
}

ScreenId raceFilterScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The scrolls are stored before any return below, so leaving for a horse or a race and coming
    // back keeps the place.
    if (g_gui->findTable(kNotesTable)) g_diaryNotesScroll = g_gui->tableScrollRow(kNotesTable);
    g_diaryScroll = g_gui->tableScrollRow(kDiaryTable);
    // Options are written on every pass from the bullets' state, so no confirm step is needed.
    for (std::int32_t b = 1; b <= kOptionBullets; ++b) setOption(b, g_gui->isBulletSelected(b));
    // When this asks for a rebuild, the clicks below are not looked at in the same pass.
    if (saveNoteField()) return kResultRebuild;
    if (in.table == kNotesTable && in.column == kNoteHorseColumn && in.row >= 1) {
        const std::int32_t horse = diaryNoteHorse(in.row);
        if (horse != 0) {
            g_handOver.id = horse;
            return kScreenHorseData;
        }
    }
    if (in.table == kDiaryTable && in.column == kRaceColumn && in.row >= 1) {
        const std::int32_t race = static_cast<std::int32_t>(g_gui->tableCellNumber(kDiaryTable, in.row, 5));
        if (race != 0) {
            std::int32_t runs = 0;
            // Called only for the run count it writes to runs; the returned text is not used.
            GameFacade::strikeRateText(race, &runs);
            if (runs > 0) {
                // The history screen is entered with the race and a scroll of 0, so it does not
                // start at the place left by a race viewed earlier.
                g_featureRaceId = race;
                g_featureRaceScroll = 0;
                return kScreenFeatureRaceHistory;
            }
            g_featureRaceId = 0;
            g_gui->showMessage(guiTextOr(108, "This race has not been run before."), 3, 0, 0);
        }
    }
    if (in.hoverTable == kNotesTable && in.row >= 1) updateNoteField(kNotesTable, kNoteTextColumn, kNoteTextColumn, diaryNoteHorse(in.row));
    return kResultStay;
}
