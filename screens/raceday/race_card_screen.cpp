// The race card screen: today's current race as a sortable table of runners. Every row keeps its
// runner number as its tag, so a click after any sort still finds the runner it shows.
#include "screens/raceday/race_card_screen.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/common/screen_texts.h"
#include "screens/common/table_cells.h"
#include "screens/common/table_notes.h"
#include "screens/frontend/frontend_state.h"
#include "screens/raceday/current_race_line.h"
#include "screens/raceday/form_card_screen.h"
#include "screens/raceday/race_day_screen.h"

namespace {

// Draws the race card of the current race and turns clicks on it into the next screen. Setup finds
// the race and hands it to fillRaceCardTable, which draws the title and conditions, defines the
// columns, fills one row per runner and adds the closing row and the allowance table. Row 0 holds
// the headings, row i the runner i, and the row after the last runner the book percentage and the
// last running of a feature race. The handler looks up the race and its code again on each call,
// so nothing about them is kept between build and click. Before it returns a screen id it leaves
// the chosen horse, person or form card in shared state for the screen that opens.
constexpr std::int32_t kColumns = 16;
constexpr std::int32_t kTableY = 156;
constexpr std::int32_t kPanelY = 102;
// A table's heading strip and its caption stand this high above its top.
constexpr std::int32_t kCaptionRoom = 40;
constexpr std::int32_t kTextFont = 17;
constexpr std::int32_t kAllowanceFont = 49;
constexpr std::int32_t kNoteIcon = 1000;
constexpr std::int32_t kStatusIconBase = 240;
// The bases for winner and yard icons are added to a code whose 0 means no icon, so the first
// picture used is base + 1: a winner code of 1 draws 330, a yard icon of 1 draws 325. The sex base
// is added without such a test, so code 0 there draws 339 itself.
constexpr std::int32_t kWinnerIconBase = 329;
constexpr std::int32_t kYardIconBase = 324;
constexpr std::int32_t kLegendIcon = 384;
constexpr std::int32_t kSexIconBase = 339;
constexpr std::int32_t kTopJockeyIcon = 230;
constexpr std::int32_t kBestInFieldIcon = 235;
constexpr std::int32_t kPriceFlagIcon = 272;
constexpr std::uint32_t kOwnColour = 0xFF0000FF;
constexpr std::uint32_t kOtherPlayerColour = 0xFF328C17;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;
// Tested before an entry is added, so the text can run past it by one entry; fillRaceCardTable
// cuts it back afterwards.
constexpr std::size_t kAllowanceTextLimit = 1023;

// Indexed by column, with slot 0 unused. The number 1 marks a column with an empty heading (3, 6,
// 10 and 16). Columns 5 and 9 swap their number by layout class, and 12 and 13 are overwritten
// with the going and the distance of the race.
constexpr std::int32_t kHeaderTexts[kColumns + 1] = {0, 217, 183, 1, 184, 188, 1, 190, 191, 193, 1, 198, 218, 219, 199, 220, 1};
constexpr std::int32_t kHoverNumbers[kColumns + 1] = {0, 0, 89, 0, 90, 91, 70, 71, 72, 92, 73, 75, 76, 77, 78, 79, 0};
// Fallback headings for a GUI text table without these numbers.
const char* const kHeaderFallbacks[kColumns + 1] = {"",       "No.",    "Form",  "",      "Horse", "Trainer",
                                                   "",       "Age",    "Wgt",   "Jockey", "",      "Record",
                                                   "Going",  "Dist",   "Ratings", "Odds", ""};

// Runner arrays are read from index 1, so the highest usable index is one less than the entry
// count. The clamp keeps a count outside that range from indexing past the arrays; a negative
// count gives a card with just its closing row.
std::int32_t runnerCount(const RaceDayRace& r) { return std::clamp(r.runners, 0, kBlockRunnerEntries - 1); }

const char* text(std::int32_t number, const char* fallback) { return guiTextOr(number, fallback); }

// 0 for a course without obstacles, 1 for one with them. The result indexes the per-code arrays of
// the views (runs, wins, prize money, ratings) and picks flat or jumps form, so the table and the
// click handler must both take it from here.
std::int32_t figureIndex(const RacecourseView& course) { return course.hasObstacles != 0 ? 1 : 0; }

void cellIcon(std::int32_t image, std::int32_t row, std::int32_t column) {
    g_gui->addTableCellIcon(image, row, column, 0, 0, nullptr, 0, 1.0f, 255, 255, 255, false);
}

// "%i/%i (%s)": wins out of runs with the strike rate.
std::string recordText(std::int32_t wins, std::int32_t runs) {
    // The arguments are wins first, while percentText takes runs first; swapping either pair would
    // turn the rate upside down. With 3 wins in 12 runs the text starts "3/12" and the rate comes
    // from percentText(12, 3).
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i/%i (%s)", wins, runs, GameFacade::percentText(runs, wins));
    return buf;
}

// The latest previous running of a feature race in the closing row; false for none.
bool putLastRunningLine(std::int32_t row, std::int32_t column, const RaceDayRace& race) {
    if (race.featureRace == 0) return false;
    int runs = 0;
    // Called for the number of runs it writes through the pointer; the text it returns is not
    // needed. Fewer than one run means there is no earlier running to show.
    GameFacade::strikeRateText(race.featureRace, &runs);
    if (runs < 1) return false;
    gc::RaceCardView card;
    if (!GameFacade::findFormCardByKey(&card, race.featureRace, 1)) return false;
    // The first finisher's number on that card. Names are indexed by this number itself but prices
    // from 0, so winner 5 reads horseName[5] and priceText[4]. The two arrays have their own
    // bounds, and a number outside them leaves the field empty while the rest of the line is still
    // shown.
    const std::int32_t winner = card.finishOrder[1];
    const std::string name = winner >= 1 && winner < gc::RaceCardView::kEntries ? card.horseName[winner] : "";
    const std::string price = winner >= 1 && winner <= gc::RaceCardView::kRunners ? card.priceText[winner - 1] : "";
    char buf[256];
    std::snprintf(buf, sizeof buf, "%i  %s  %s  (%s %i %s)", GameFacade::calendarYear(card.year), name.c_str(),
                  price.c_str(), card.goingText.c_str(), card.runners, text(298, "ran"));
    g_gui->setTableCellText(row, column, buf);
    cellIcon(kTopJockeyIcon, row, column);
    return true;
}

void drawTitleLine(const CurrentRaceLine& ref, const RacecourseView& course) {
    const RaceDayRace& r = *ref.race;
    // Clamped because it indexes the going names of the meeting. fillRaceCardTable clamps the same
    // way for the going code, so the title and the going column speak of the same layout.
    const std::int32_t layout = std::clamp(r.layout, 0, kBlockLayoutEntries - 1);
    const char* going = ref.meeting->goingName[layout];
    char buf[400];
    std::snprintf(buf, sizeof buf, "%s %s (%s)    [%s %s%i]", course.name,
                  GameFacade::offTimeText(ref.meetingNumber, ref.raceNumber, ref.meeting->timeSlotKind), going ? going : "",
                  text(418, "Prize"), GameFacade::currencySymbol(), todaysRacePrize(ref.meetingNumber, ref.raceNumber));
    g_gui->setFont(kTextFont);
    g_gui->drawText(buf, 12, 37, 0);
}

// Draws two lines of text in the panel: for y = 102 the race title goes to 88 and the conditions
// to 105, both above the table at 156. The same buffer serves both, so the first line has to be
// drawn before the second is formatted.
void drawConditionsPanel(std::int32_t y, const CurrentRaceLine& ref) {
    const RaceDayRace& r = *ref.race;
    g_gui->drawFramedPanel(2, 100, y, g_gameWidth - 130, 20, nullptr, 255, true);
    const char* title = GameFacade::raceBlockTitleText(&r, ref.meeting->courseId, nullptr, true);
    const char* tags = GameFacade::sexTagText(r.sexBytes[0], r.sexBytes[1], r.sexBytes[2], r.sexBytes[3], r.sexBytes[4],
                                              nullptr, false);
    char buf[700];
    // The money shown here is the first place's share of the fund, whereas the title line shows
    // the whole fund.
    std::snprintf(buf, sizeof buf, "%s  %s  (%s%i)", title ? title : "", tags ? tags : "", GameFacade::currencySymbol(),
                  GameFacade::placePrizeOfFund(todaysRacePrize(ref.meetingNumber, ref.raceNumber), 1));
    g_gui->setFont(kTextFont);
    g_gui->drawText(buf, 110, y - 14, 0);
    std::snprintf(buf, sizeof buf, "%s: %s", text(167, "Conditions"), r.conditionsText);
    g_gui->drawText(buf, 110, y + 3, 0);
}

// The runner's views: its horse, its jockey and, for the trainer's columns, the trainer.
struct RunnerViews {
    // The empty braces zero the views, so a jockey or trainer that was not loaded has a null name.
    // fillRunnerRow therefore tests the names before it uses them, and tests haveHorse before it
    // reads the horse.
    HorseView horse{};
    JockeyView jockey{};
    TrainerView trainer{};
    bool haveHorse = false;
};

// A person's name in a column too narrow for it whole is set with the first name's initial, and
// past that by the surname alone, so that the name still reads.
void setPersonCell(std::int32_t row, std::int32_t column, std::initializer_list<std::string> forms) {
    // Writes the forms from longest to shortest and reads the cell back each time: a stored text
    // equal to the form was not cut, so it fits. This needs the column defined, with its width and
    // cutting, before the rows are filled. When none fits, the last form stays in its cut state;
    // when the cell can't be read back, the first form stays.
    const DataTable* t = g_gui->findTable(kRaceCardTable);
    for (const std::string& form : forms) {
        g_gui->setTableCellText(row, column, form.c_str());
        const TableCell* cell = t != nullptr ? t->cell(row, column) : nullptr;
        if (cell == nullptr || cell->text == form) return;
    }
}

// Everything after the first space, so "Anna van Dyke" gives "van Dyke". A name without a space,
// or with nothing after it, comes back whole, so a name that has text never turns into an empty
// cell.
std::string surnameOf(const std::string& name) {
    const std::size_t gap = name.find(' ');
    return gap == std::string::npos || gap + 1 >= name.size() ? name : name.substr(gap + 1);
}

// The trainer is reached through the horse, not through the race, so the horse has to be loaded
// first and a runner without a horse view has no trainer either. An id of 0 stands for no jockey
// or no trainer and is not looked up.
RunnerViews loadRunner(const RaceDayRace& r, std::int32_t i) {
    RunnerViews v;
    v.haveHorse = GameFacade::getHorseView(v.horse, r.horseId[i]);
    if (r.jockeyId[i] != 0) GameFacade::getJockeyView(v.jockey, r.jockeyId[i]);
    if (v.haveHorse && v.horse.trainerId != 0) GameFacade::getTrainerView(v.trainer, v.horse.trainerId);
    return v;
}

// Fills the table row of runner i; i is the runner's index in the race arrays and the row number
// alike. The table and its columns must already exist. The code chooses the flat (0) or jumps (1)
// figures throughout.
void fillRunnerRow(const RaceDayRace& r, std::int32_t i, std::int32_t code, const RacecourseView& course,
                   std::int32_t going, std::int32_t layoutClass) {
    const RunnerViews v = loadRunner(r, i);
    char buf[256];
    // The draw is shown on the flat alone: card number 7 drawn 12 reads "7(12)", over obstacles
    // just "7".
    if (code == 0) std::snprintf(buf, sizeof buf, "%i(%i)", runnerCardNumber(r, i), r.draw[i]);
    else std::snprintf(buf, sizeof buf, "%i", runnerCardNumber(r, i));
    g_gui->setTableCellText(i, 1, buf);
    // Without a horse view the row keeps its number and leaves the other cells unset, since nearly
    // all of them are read from the horse.
    if (!v.haveHorse) return;
    const HorseView& h = v.horse;
    g_gui->setTableCellText(i, 2, code == 0 ? h.flatForm : h.jumpsForm);
    const char* note = g_gui->noteText(h.id, 0);
    if (note && note[0] != '\0') cellIcon(kNoteIcon, i, 3);
    std::snprintf(buf, sizeof buf, "%s (%s)", h.name ? h.name : "", GameFacade::viewLastRunText(h, code));
    g_gui->setTableCellText(i, 4, buf);
    if (GameFacade::isLegend(h.id)) cellIcon(kLegendIcon, i, 4);
    if (r.winFlagsCode[i] != 0) cellIcon(kWinnerIconBase + r.winFlagsCode[i], i, 4);
    const std::int32_t yardIcon = GameFacade::horseYardIcon(h.id);
    if (yardIcon != 0) cellIcon(kYardIconBase + yardIcon, i, 4);
    HorseMarks marks;
    marks.id = h.id;
    marks.country = h.region;
    // Player 0 means that no player owns the horse, and then neither mark is set. Otherwise slot 0
    // marks a horse of the player whose turn it is and slot 1 one of another player.
    const std::int32_t owner = GameFacade::playerOfHorse(h.id);
    if (owner != 0) marks.ownership[owner == currentPlayer() ? 0 : 1] = true;
    putOwnershipIcon(i, 4, false, marks, false);
    putCountryFlagCell(i, 4, h.region, course.region);

    const std::string trainer = v.trainer.name ? v.trainer.name : "";
    // Full name, initialled name, surname: setPersonCell keeps the first of these that the column
    // holds uncut.
    setPersonCell(i, 5, {trainer, initialledName(trainer), surnameOf(trainer)});
    const std::int32_t trainerPlayer = h.trainerId != 0 ? GameFacade::playerOfTrainer(h.trainerId) : 0;
    if (trainerPlayer != 0)
        g_gui->setTableCellColour(i, 5, trainerPlayer == currentPlayer() ? kOwnColour : kOtherPlayerColour);
    putPersonIconsCell(i, 5, v.trainer, 0);
    // The small layout gives column 6 no width, so the record is skipped there. The trainer's wins
    // start at counter 4 and the runs at 6, one slot per code: over jumps the cell reads counters
    // 5 and 7. For jockeys below, wins start at 10 and runs at 6.
    if (layoutClass != 0)
        g_gui->setTableCellText(i, 6, recordText(v.trainer.perCodeCounters[4 + code], v.trainer.perCodeCounters[6 + code]).c_str());
    g_gui->setTableCellNumber(i, 7, h.age);
    cellIcon(kSexIconBase + h.sex, i, 7);
    g_gui->setTableCellText(i, 8, GameFacade::weightText(r.weight[i], true));
    if (r.jockeyId[i] != 0) {
        const std::string rider = v.jockey.name ? v.jockey.name : "";
        // Builds the whole cell text for one form of the name, with the claim and overweight
        // attached, so that the fit is judged on what is really shown and not on the name alone.
        // The copied view borrows the characters of the name passed in, which outlive the call.
        const auto named = [&](const std::string& name) {
            JockeyView shown = v.jockey;
            shown.name = name.c_str();
            return jockeyClaimText(shown, r.overweight[i], code);
        };
        setPersonCell(i, 9, {named(rider), named(initialledName(rider)), named(surnameOf(rider))});
        if (GameFacade::topJockeyId(code, false) == v.jockey.id) cellIcon(kTopJockeyIcon, i, 9);
        if (g_gameWidth >= 1280)
            g_gui->setTableCellText(i, 10,
                                    recordText(v.jockey.perCodeCounters[10 + code], v.jockey.perCodeCounters[6 + code]).c_str());
    }
    // Runs come first here, then wins, the opposite of recordText: 12 runs with 3 wins read
    // "12/3", followed by the prize money of the code.
    std::snprintf(buf, sizeof buf, "%i/%i  %s%i", h.runs[code], h.wins[code], GameFacade::currencySymbol(), h.prizeMoney[code]);
    g_gui->setTableCellText(i, 11, buf);
    g_gui->setTableCellText(i, 12, GameFacade::goingRecordText(h, going));
    g_gui->setTableCellText(i, 13, GameFacade::distanceRecordText(h, static_cast<std::int32_t>(r.distance)));
    std::snprintf(buf, sizeof buf, "%s/", GameFacade::numberText(h.ratingExtra[code]));
    std::string ratings = buf;
    ratings += GameFacade::numberOrDashText(h.officialRating[code]);
    g_gui->setTableCellText(i, 14, ratings.c_str());
    if (GameFacade::isBestInField(&r, i, code)) cellIcon(kBestInFieldIcon, i, 14);
    g_gui->setTableCellText(i, 15, r.priceText[i] ? r.priceText[i] : "");
    if (r.favourite[i] != 0) cellIcon(kPriceFlagIcon, i, 15);
    putSilksCell(i, 16, r.colourA[i], r.colourB[i]);
}

}  // namespace

// Works out the table's size from the layout class and the field alone, apart from the shared row
// heights, so it can be called without a table or a race. Class 0 is the small layout; 1 and 2
// share one set of widths, enlarged for 2.
RaceCardGeometry raceCardGeometry(std::int32_t layoutClass, std::int32_t runners) {
    RaceCardGeometry g;
    // Each column holds its widest figure: "24(24)", an eight-figure form, the age with its sex
    // icon, "10 13", a price with its favourite's icon, the trip as its heading writes it. The
    // silks keep room for the scroll bar beside them; the table's frame adds 6 pixels.
    if (layoutClass == 0) {
        // Columns 6 and 10, the trainer's and jockey's records, get no width here. The other
        // widths add up to 970, which leaves 40 of the 1010 pixels for the silks.
        constexpr std::int32_t kSmall[kColumns + 1] = {0, 54, 82, 6, 210, 100, 0, 38, 44, 110, 0, 88, 54, 58, 64, 62, 0};
        std::copy(std::begin(kSmall), std::end(kSmall), g.columnWidths);
        g.x = 6;
        g.width = 1010;
    } else {
        constexpr std::int32_t kWide[kColumns + 1] = {0, 58, 82, 7, 209, 110, 90, 44, 46, 112, 90, 86, 62, 66, 70, 74, 0};
        std::copy(std::begin(kWide), std::end(kWide), g.columnWidths);
        g.x = 20;
        g.width = layoutClass == 1 ? 1250 : 1612;
        // Scales by 1.3 in whole pixels, rounding down: 58 becomes 75 and 209 becomes 271. The
        // scaled widths add up to 1562, leaving 50 of 1612 for the silks; in class 1 they add up
        // to 1206, leaving 44 of 1250.
        if (layoutClass == 2)
            for (std::int32_t c = 1; c <= kColumns; ++c) g.columnWidths[c] = g.columnWidths[c] * 13 / 10;
    }
    // The silks take what the other columns leave.
    std::int32_t used = 0;
    for (std::int32_t c = 1; c < kColumns; ++c) used += g.columnWidths[c];
    g.columnWidths[kColumns] = std::max(0, g.width - used);
    g.rowHeight = g_tableRowHeights[runners >= 20 ? 7 : 8] + (layoutClass == 2 ? 2 : 0);
    // Counts the closing row as well as the runners. A field of 34 would need 35 rows: class 0
    // shows 31, class 1 takes off four more and shows 27, and class 2 shows all 35. In class 1 the
    // cut starts at 22 runners, where 23 rows become 19, while 21 runners keep their 22.
    std::int32_t visible = runners + 1;
    if (runners > 30 && layoutClass != 2) visible = 31;
    if (layoutClass == 1 && visible > 22) visible -= 4;
    g.visibleRows = visible;
    return g;
}

void fillRaceCardTable(const RaceDayRace& race, const RaceDayMeeting& meeting, std::int32_t meetingNumber,
                       std::int32_t raceNumber) {
    // Builds the complete card, and is called both by the setup and by the handler after a note is
    // saved. The order matters: table, columns, headings, runner rows, closing row, then drawing,
    // because cells are written into the columns defined before them.
    if (!g_gui || !GameFacade::gameRunning()) return;
    const std::int32_t layoutClass = g_gui->screenClass();
    const std::int32_t runners = runnerCount(race);
    const RaceCardGeometry g = raceCardGeometry(layoutClass, runners);
    RacecourseView course{};
    GameFacade::getCourseView(course, meeting.courseId, race.layout, 0);
    const std::int32_t code = figureIndex(course);
    const std::int32_t layout = std::clamp(race.layout, 0, kBlockLayoutEntries - 1);
    const std::int32_t going = meeting.goingCode[layout];

    CurrentRaceLine ref{&meeting, &race, meetingNumber, raceNumber};
    g_gui->beginOffscreen();
    drawTitleLine(ref, course);
    drawConditionsPanel(kPanelY, ref);

    // One row more than there are runners; the handler recognises a click on the last running by
    // this same row number.
    const std::int32_t rows = runners + 1;
    g_gui->addTable(kRaceCardTable, 2, 1, g.x, kTableY, g.width, g.visibleRows * g.rowHeight, rows, kColumns, g.rowHeight, 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        // These four columns have to match the cases of the switch in raceCardScreenHandle. A
        // column made clickable here without a case there would do nothing when clicked.
        const bool clickable = c == 2 || c == 4 || c == 5 || c == 9;
        // Names are cut to their column; the short figures are never cut.
        const bool cut = c == 4 || c == 5 || c == 9 || c == 11;
        g_gui->defineTableColumn(c, g.columnWidths[c], kWhite, clickable, true, kHoverNumbers[c], c, cut,
                                 g.columnWidths[c] > 0, 0, 0, 0);
    }
    for (std::int32_t c = 1; c <= kColumns; ++c) {
        std::int32_t number = kHeaderTexts[c];
        if (c == 5 && layoutClass == 0) number = 186;
        if (c == 9 && layoutClass != 0) number = 194;
        g_gui->setTableCellText(0, c, number == 1 ? "" : text(number, kHeaderFallbacks[c]));
    }
    // These replace the headings the loop has just written, so they must come after it: the two
    // columns show records for the going and distance of this very race.
    g_gui->setTableCellText(0, 12, GameFacade::goingGroupName(going));
    g_gui->setTableCellText(0, 13, GameFacade::distanceText(race.distance));
    g_gui->setTableCaption(text(416, "Race card"), 0, false);

    std::string allowances;
    for (std::int32_t i = 1; i <= runners; ++i) {
        fillRunnerRow(race, i, code, course, going, layoutClass);
        if (race.handicapByte[i] != 0 && allowances.size() < kAllowanceTextLimit) {
            char buf[160];
            // Lists the weight once the allowance is taken off, while the runner's row shows the
            // weight before it. A weight of 130 with an allowance of 5 is passed to weightText as
            // 125.
            std::snprintf(buf, sizeof buf, "%s  %s,  ", GameFacade::horseName(static_cast<std::uint32_t>(race.horseId[i])),
                          GameFacade::weightText(race.weight[i] - race.handicapByte[i], true));
            allowances += buf;
        }
    }
    if (allowances.size() > kAllowanceTextLimit) allowances.resize(kAllowanceTextLimit);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%i%s", race.bookPercent, "%");
    g_gui->setTableCellText(rows, 15, buf);
    putLastRunningLine(rows, kRaceCardHorseColumn, race);
    g_gui->drawTable(kRaceCardTable);

    if (allowances.empty()) return;
    // 12 pixels below the runners, with room above the table for its heading strip and caption.
    const std::int32_t top = g_gui->tableBottom(kRaceCardTable) + 12 + kCaptionRoom;
    // The frame grows from three lines to four once the text passes 500 characters.
    const std::int32_t lines = allowances.size() > 500 ? 4 : 3;
    g_gui->setTableFonts(0xFFFF0000, 0, 0, 0, 0);
    g_gui->addTable(kRaceCardAllowanceTable, 2, 1, g.x, top, g.width, lines * g_tableRowHeights[6], 1, 1,
                    g_tableRowHeights[6], 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->defineTableColumn(1, 955, kWhite, false, false, 80, 0, false, true, 0, 0, 0);
    g_gui->setTableCaption(text(417, "Weight allowances"), 0, false);
    // Drops the comma and two spaces that end an entry. The text is known not to be empty at this
    // point, and one entry alone has at least these three characters, so the size can't wrap below
    // zero.
    allowances.resize(allowances.size() - 3);
    g_gui->drawTable(kRaceCardAllowanceTable);
    g_gui->beginOffscreen();
    g_gui->setFont(kAllowanceFont);
    // The table supplies the frame and caption, and its cell stays unset. The list runs over
    // several lines, so it is laid on top as a text box, which is why it is drawn after the table.
    g_gui->drawTextBox(allowances.c_str(), g.x + 4, top + 2, g.x + g.width, top + 100);
}

// With no current race the screen still gets its header, help and back buttons, so the player can
// leave it. The render target is ended last, after everything that draws into it.
void raceCardScreenSetup() {
    if (!g_gui) return;
    drawScreenHeader(true, false, false, 0);
    addHelpButton();
    g_formSearchName.clear();
    const CurrentRaceLine ref = currentRaceLine();
    if (ref.race) fillRaceCardTable(*ref.race, *ref.meeting, ref.meetingNumber, ref.raceNumber);
    addBackButtons(0);
    g_renderTarget.endIfActive();
}

// Handles one frame: a click in the runner table first, then a finished note, then the pointer
// resting on a row. A table click returns in every branch, so the note steps are not reached in
// that frame.
ScreenId raceCardScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    const CurrentRaceLine ref = currentRaceLine();
    if (!ref.race) return kResultStay;
    const RaceDayRace& r = *ref.race;
    const std::int32_t runners = runnerCount(r);
    if (in.table == kRaceCardTable) {
        const std::int32_t row = in.row;
        if (row >= 1 && row <= runners) {
            RacecourseView course{};
            GameFacade::getCourseView(course, ref.meeting->courseId, r.layout, 0);
            const std::int32_t code = figureIndex(course);
            HorseView horse{};
            // The horse is loaded before the column is looked at, so a row whose horse can't be
            // found ignores clicks in its jockey cell too.
            if (!GameFacade::getHorseView(horse, r.horseId[row])) return kResultStay;
            switch (in.column) {
            case kRaceCardFormColumn: {
                const char* figures = code == 0 ? horse.flatForm : horse.jumpsForm;
                if (figures[0] == '\0') return kResultStay;
                clearCodeFilter();
                requestFormCard(horse.name, -1);
                return kScreenFormCard;
            }
            case kRaceCardHorseColumn:
                g_handOver.id = horse.id;
                // A horse is opened with the selected person set to 0; the trainer and jockey
                // cases store the person's id both here and in the hand-over.
                g_generalSettings.setInt(formcardsettings::kSelectedPersonId, 0);
                return kScreenHorseData;
            case kRaceCardTrainerColumn:
                g_handOver.id = horse.trainerId;
                g_generalSettings.setInt(formcardsettings::kSelectedPersonId, horse.trainerId);
                return kScreenTrainerData;
            case kRaceCardJockeyColumn:
                g_handOver.id = r.jockeyId[row];
                g_generalSettings.setInt(formcardsettings::kSelectedPersonId, r.jockeyId[row]);
                return kScreenJockeyData;
            default:
                return kResultStay;
            }
        }
        // The closing row answers in its horse column and for a feature race alone: with 12
        // runners that is row 13. It opens last year's card of the race.
        if (row == runners + 1 && in.column == kRaceCardHorseColumn && r.featureRace != 0) {
            gc::RaceCardView card;
            if (!GameFacade::findFormCard(&card, GameFacade::currentYear() - 1, r.featureRace)) return kResultStay;
            // The card found is copied into the shared form card view, because the request below
            // names neither a horse nor a card number.
            formCardView() = card;
            requestFormCard(nullptr, -1);
            g_generalSettings.setByte(formcardsettings::kFormCardMode, 1);
            g_generalSettings.setInt(formcardsettings::kFormCardNumber, 0);
            clearCodeFilter();
            return kScreenFormCard;
        }
        return kResultStay;
    }
    // A saved note can add or remove the note icon of a row, so the whole card is built again.
    if (saveNoteField()) {
        fillRaceCardTable(r, *ref.meeting, ref.meetingNumber, ref.raceNumber);
        return kResultStay;
    }
    // The note belongs to the horse, not the row, so the field is tied to the horse id of the
    // runner under the pointer. Headings, the closing row and places outside the table clear the
    // tooltip instead.
    if (in.hoverTable == kRaceCardTable && in.row >= 1 && in.row <= runners)
        updateNoteField(kRaceCardTable, 3, kRaceCardHorseColumn, r.horseId[in.row]);
    else
        g_gui->setTooltip(nullptr);
    return kResultStay;
}
