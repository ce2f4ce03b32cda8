// The form book: table 1 the horses whose names begin with the query (name order, a name once),
// table 2 the chosen horse's form-book runs, newest first. A typed character searches again.
#include "screens/raceday/form_book_screen.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/raceday/form_runs_table.h"

// The query and its length belong together: the handler compares the typed length with
// g_formQueryLength to notice a change, and the setup sets it again from the text.
std::string g_formQueryText;
std::int32_t g_formQueryLength = 0;
std::int32_t g_formBookHorse = 0;
std::int32_t g_horseFormCount = 0;
std::uint8_t g_includeExpired = 0;
// Item number in the location list: 1 is ALL and r + 1 is region r, so 3 means region 2.
std::int32_t g_formLocation = 1;

namespace {

using namespace betcells;

constexpr std::int32_t kQueryField = 1, kExpiredBullet = 1;
constexpr std::int32_t kResultsTable = 1, kRunsTable = 2, kQueryFrame = 3;
constexpr std::int32_t kBrowseButton = 89;
constexpr std::int32_t kQueryChars = 30;
constexpr std::int32_t kQueryFont = 70;
// Column 9 has no width and carries the horse's id. The results can be sorted, so a row's place on
// the screen doesn't tell which horse it shows.
constexpr std::int32_t kPickColumn = 1, kNameColumn = 2, kTrainerColumn = 3, kHorseIdColumn = 9;
constexpr std::uint32_t kOwnColour = 0xFF0000FF, kOtherPlayerColour = 0xFF328C17, kHeaderColour = 0xFFFAFA00;
constexpr std::int32_t kNoRunsText = 459;
// The chosen horse's header, left of the search results.
constexpr std::int32_t kHeaderX = 20, kHeaderY = 230, kHeaderWidth = 385;
constexpr std::int32_t kLocationList = 1, kSizeList = 2, kFilterListPicture = 4;
constexpr std::int32_t kFilterFont = 16, kSizeFont = 10;
constexpr std::int32_t kSizeX = 620, kSizeY = 100, kSizeListExtra = 120;
constexpr const char* kSizeTexts[3] = {"Standard (Aprox. 5 years)", "Large (Aprox. 8 years)",
                                       "Extra large (Aprox. 15 years)"};

// First visible rows of the two tables, saved by the handler in each frame and restored by the
// setup; 0 shows a table from the top.
std::int32_t g_resultsScroll = 0, g_runsScroll = 0;

// The matching horses by name; a name found twice keeps its first horse. With the expired
// horses every slot of the world counts whatever the location; else the racing horses of the
// chosen region, or of every region for ALL.
std::map<std::string, std::int32_t> searchHorsesByName(const std::string& query) {
    std::map<std::string, std::int32_t> found;
    // An empty query finds nothing, not every horse.
    if (query.empty()) return found;
    const auto consider = [&](std::int32_t id) {
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(id));
        // The map gives the rows their name order, and emplace leaves an existing entry alone, so
        // the lowest slot, or the first region's horse, wins for a repeated name. Names differing
        // only in case are separate entries.
        if (nameStartsWith(name, query)) found.emplace(name, id);
    };
    if (g_includeExpired) {
        const std::int32_t slots = GameFacade::horseSlotCount();
        for (std::int32_t id = 1; id <= slots; ++id) consider(id);
        return found;
    }
    const std::int32_t regions = GameFacade::regionCount();
    for (std::int32_t region = 1; region <= regions; ++region) {
        if (g_formLocation > 1 && region != g_formLocation - 1) continue;
        // Region lists count from 1 and end at the first id of 0.
        for (std::int32_t k = 1; const std::int32_t id = GameFacade::regionHorseId(region, k); ++k) consider(id);
    }
    return found;
}

// The location list (ALL, then each region) with the chosen region's flag, and the expired
// horses bullet under it.
void drawFormBookFilters(std::int32_t x, std::int32_t y) {
    g_gui->setFont(kFilterFont);
    const char* label = "Location:";
    g_gui->drawTextAt(label, x, y - 1);
    // The list starts after the measured label, so the font must be set before the width is taken.
    const std::int32_t listX = x + g_gui->textWidth(label) + 10;
    const std::int32_t regions = GameFacade::regionCount();
    // A location that doesn't fit the present number of regions falls back to ALL before it is
    // used to pick a region's name and flag.
    if (g_formLocation < 1 || g_formLocation > regions + 1) g_formLocation = 1;
    g_gui->addListBox(kFilterListPicture, kLocationList, 0, 255, listX, y - 3, 0,
                      g_formLocation > 1 ? GameFacade::regionName(g_formLocation - 1) : "ALL", 0, 0, 20, 0, false);
    g_gui->addListBoxItem(1, "ALL", 0);
    for (std::int32_t r = 1; r <= regions; ++r) g_gui->addListBoxItem(r + 1, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kLocationList, g_formLocation);
    if (g_formLocation > 1) {
        char flag[48];
        // The flag pictures are numbered by region: location 3 loads n2.png.
        std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", g_formLocation - 1);
        g_gui->drawImage(flag, 255, x + 220, y - 1, 0, 255, 255, 255, nullptr, false);
    }
    g_gui->addBullet(5, kExpiredBullet, 0, 255, x, y + 22, 4, false, "Include expired horses:", 1, 0, 0, 20, 24, 0, 0, 0);
    g_gui->setBulletSelected(kExpiredBullet, g_includeExpired != 0);
}

// The form book's size: three capacities, the item the book's capacity reaches shown.
void drawFormBookSizeList() {
    g_gui->setFont(kSizeFont);
    g_gui->drawTextAt("Formbook size:", kSizeX, kSizeY);
    // The item must be 1 to 3, as it also indexes the texts.
    const std::int32_t item = GameFacade::formBookSizeItem();
    g_gui->addListBox(kFilterListPicture, kSizeList, 0, 255, kSizeX + 110, kSizeY - 2, 0, kSizeTexts[item - 1], 0, 0,
                      kSizeListExtra, 0, false);
    for (std::int32_t k = 1; k <= 3; ++k) g_gui->addListBoxItem(k, kSizeTexts[k - 1], 0);
    g_gui->selectListBoxItem(kSizeList, item);
}

void buildResultsTable() {
    const std::map<std::string, std::int32_t> found = searchHorsesByName(g_formQueryText);
    // Used as a factor for the extra widths. The columns add up to 555 in the 600-wide table and
    // to 600 in the 775-wide one.
    const std::int32_t wide = g_gui->screenClass() != 0 ? 1 : 0;
    const auto count = static_cast<std::int32_t>(found.size());
    g_gui->addTable(kResultsTable, 2, 1, 415, 160, wide ? 775 : 600, 300, count, 9, rowHeight(), 0, false, 0, 0, 255, 0,
                    0, true, 0);
    defineColumns({60 + 10 * wide, 150 + 20 * wide, 120, 40, 0, 115 + 15 * wide, 0, 70, 0}, {1, 2, 3}, true);
    setHeaders(kResultsTable, {1, 203, 186, 190, 1, 196, 1, 200, 1}, {"", "Horse", "Trainer", "Age", "", "Runs/Wins", "", "Rating", ""});
    g_gui->setTableCaption(("Search results (" + std::to_string(count) + ")").c_str(), 0, false);
    const std::int32_t player = currentPlayer();
    const std::int32_t code = g_codeToggle == 1 ? 1 : 0;
    std::int32_t row = 1;
    for (const auto& [name, id] : found) {
        HorseView horse{};
        const bool viewed = GameFacade::getHorseView(horse, id);
        const char* form = viewed ? (code == 1 ? horse.jumpsForm : horse.flatForm) : "";
        // A horse without form, or one whose view can't be read, shows dashes, which keeps the
        // cell something to click on.
        g_gui->setTableCellText(row, kPickColumn, form[0] ? form : "---");
        g_gui->setTableCellText(row, kNameColumn, name.c_str());
        const std::int32_t trainer = GameFacade::horseTrainerId(id);
        g_gui->setTableCellText(row, kTrainerColumn, GameFacade::trainerName(trainer));
        // The current player's own horses are tested first, so the other colour is left for horses
        // of the other players. Horses of computer trainers keep the default colour.
        if (GameFacade::isPlayerTrainer(trainer, player)) g_gui->setTableCellColour(row, kNameColumn, kOwnColour);
        else if (GameFacade::playerOfTrainer(trainer) != 0) g_gui->setTableCellColour(row, kNameColumn, kOtherPlayerColour);
        if (viewed) {
            g_gui->setTableCellText(row, 4, std::to_string(horse.age).c_str());
            // Runs come before wins here, as the header says: 12 runs with 3 wins reads 12/3.
            g_gui->setTableCellText(row, 6, (std::to_string(horse.runs[code]) + "/" + std::to_string(horse.wins[code])).c_str());
        }
        g_gui->setTableCellNumber(row, kHorseIdColumn, id);
        ++row;
    }
    g_gui->drawTable(kResultsTable);
}

// Table 2: the chosen horse's runs, result K (the newest) in row 1.
void fillHorseFormTable(std::int32_t x, std::int32_t y) {
    HorseView horse{};
    if (g_formBookHorse == 0 || !GameFacade::getHorseView(horse, g_formBookHorse)) return;
    const std::int32_t mode = g_gui->screenClass();
    // Only the standard class grows with the screen: at a height of 1080 the table gets 255 + 312
    // = 567 pixels.
    const std::int32_t height = mode == 1 ? 210 : mode == 2 ? 510 : 255 + (g_gameHeight - 768);
    const char* date = GameFacade::formBookDateText();
    std::string caption = std::string(horse.name ? horse.name : "") + ": " + guiTextOr(265, "Form book");
    if (date && date[0]) caption += std::string(" (") + guiTextOr(266, "since") + " " + date + ")";
    g_horseFormCount =
        formruns::buildTable({kRunsTable, x, y, mode != 0 ? 920 : 820, height, 293 + (mode != 0 ? 100 : 0)}, horse,
                             caption.c_str());
    // Shown at each rebuild while the chosen horse has no runs.
    if (g_horseFormCount == 0) message(guiTextOr(kNoRunsText, "No runs in the form book."), 3);
}

}  // namespace

// Compares without regard to case: "des" matches "Desert", while "desert" doesn't match "Des",
// because the name ends first. That end test also keeps the loop from reading beyond the name. The
// casts are needed since std::tolower is undefined for negative char values.
bool nameStartsWith(const char* name, const std::string& query) {
    if (name == nullptr || query.empty()) return false;
    for (std::size_t i = 0; i < query.size(); ++i) {
        if (name[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(query[i])))
            return false;
    }
    return true;
}

// Puts the screen back to no query, no horse, all regions and both tables at the top. The choice
// to include expired horses is kept.
void resetFormBookView() {
    g_formQueryText.clear();
    g_horseFormCount = 0;
    g_formBookHorse = 0;
    g_formLocation = 1;
    g_resultsScroll = g_runsScroll = 0;
}

void formBookScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(true, true, false, 0);
    drawTitleWithSubtitle("", "Formbook");
    addHelpButton();
    // Matching the length to the text keeps the first frame after a rebuild from taking the query
    // as changed.
    g_formQueryLength = static_cast<std::int32_t>(g_formQueryText.size());
    g_gui->addTable(kQueryFrame, 2, 1, 14, 125, 354, 85, 0, 1, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    g_gui->setTableCaption("Query form book on horse name", 0, false);
    g_gui->drawTable(kQueryFrame);
    g_gui->addTextButton(kBrowseButton, 288, 133, 75, "Browse");
    g_gui->addInputField(1, kQueryField, 0, 23, 132, g_formBookHorse == 0 ? 2 : 1, "", kQueryChars, true, true, true, -1, 0,
                         kQueryFont, false);
    // The field is created empty, so the query has to be written back; otherwise the handler would
    // read an empty text and clear the search.
    g_gui->setInputFieldText(kQueryField, g_formQueryText.c_str());
    drawFormBookSizeList();
    addCodeToggle(0, 0, false);
    buildResultsTable();
    if (g_formBookHorse != 0 && drawHorseHeaderPanel(g_formBookHorse, kHeaderX, kHeaderY, kHeaderWidth))
        g_gui->setButtonState(kButtonHorseRaceTable, 0);   // the form book has the horse's runs itself
    fillHorseFormTable(14, 500);
    drawFormBookFilters(14, 160);
    addBackButtons(0);
    // The tables must exist before they can be scrolled, so this follows both builds.
    restoreFirstRow(kResultsTable, g_resultsScroll);
    restoreFirstRow(kRunsTable, g_runsScroll);
    g_renderTarget.endIfActive();
}

ScreenId formBookScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Taken before any branch, so that every rebuild below keeps its place. The branches that
    // change a table's contents set its row back to 0 afterwards.
    g_resultsScroll = g_gui->tableFirstVisibleRow(kResultsTable);
    g_runsScroll = g_gui->tableFirstVisibleRow(kRunsTable);
    if (selectCodeToggle()) return kResultRebuild;
    if (in.listBox == kLocationList && in.listItem >= 1 && in.listItem <= GameFacade::regionCount() + 1) {
        // Choosing the location already shown needs no new search.
        if (in.listItem == g_formLocation) return kResultStay;
        g_formLocation = in.listItem;
        g_resultsScroll = 0;
        return kResultRebuild;
    }
    if (in.listBox == kSizeList && in.listItem >= 1 && in.listItem <= 3) {
        GameFacade::setFormBookSize(in.listItem);
        return kResultRebuild;
    }
    if (in.bullet == kExpiredBullet || in.bulletAgain == kExpiredBullet) {
        g_includeExpired = g_gui->isBulletSelected(kExpiredBullet) ? 1 : 0;
        return kResultRebuild;
    }
    if (in.table == kResultsTable && in.row >= 1) {
        // The clicked row is a place in the sorted view; findTableRow turns it into the stored
        // row, whose hidden cell holds the horse's id.
        const std::int32_t at = g_gui->findTableRow(kResultsTable, in.row);
        const auto horse = static_cast<std::int32_t>(g_gui->tableCellNumber(kResultsTable, at, kHorseIdColumn));
        if (horse == 0) return kResultStay;
        switch (in.column) {
        case kPickColumn:
            // Shows the horse's header and runs on this screen, its run table from the top. The
            // name column instead opens the horse's own page, but also keeps the horse chosen here
            // for the way back.
            g_formBookHorse = horse;
            g_runsScroll = 0;
            return kResultRebuild;
        case kNameColumn:
            g_formBookHorse = horse;
            g_handOver.id = horse;
            return kScreenHorseData;
        case kTrainerColumn:
            g_handOver.id = GameFacade::horseTrainerId(horse);
            return kScreenTrainerData;
        default:
            return kResultStay;
        }
    }
    const char* typed = g_gui->inputFieldText(kQueryField);
    const std::string query = typed ? std::string(typed).substr(0, kQueryChars) : std::string();
    // Only the length is compared, so a search runs when characters are added or removed and not
    // in every frame. The text is cut to 30 characters first, and a new result list starts at its
    // top.
    if (static_cast<std::int32_t>(query.size()) != g_formQueryLength) {
        g_formQueryText = query;
        g_formQueryLength = static_cast<std::int32_t>(query.size());
        g_resultsScroll = 0;
        return kResultRebuild;
    }
    if (in.button == kBrowseButton) {
        requestFormCard("*", -1);
        setCodeFilter();
        return kScreenFormCard;
    }
    if (in.table == kRunsTable && in.row >= 1 && g_formBookHorse != 0) {
        // In the run table only the card column leads on; the chosen horse's name, the card and
        // the row's position go along to the form card screen.
        if (in.column == formruns::kCardColumn) {
            requestFormCard(GameFacade::horseName(static_cast<std::uint32_t>(g_formBookHorse)),
                            formruns::rowCard(kRunsTable, in.row));
            g_handOver.row = formruns::rowPosition(kRunsTable, in.row);
            setCodeFilter();
            return kScreenFormCard;
        }
    }
    return kResultStay;
}
