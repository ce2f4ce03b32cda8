/*
 * Shows the horse database as a table with a groups panel and a utilities panel, and turns clicks
 * and typed text into changes to it. What must survive a rebuild is kept in g_kitHorses: the group
 * filter, the chosen and the edited horse, the sort key and the scroll position. Rating and
 * trainer edits take two steps: a click on the cell notes the entry and prepares the input field,
 * and a later frame applies the text to the noted entry. Those two edits do not save; the rebuild
 * they ask for does, because setup begins by saving the database.
 */
#include "screens/tools/exported_horses_screen.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/kit_state.h"
#include "screens/tools/tool_files.h"

namespace {

using namespace betcells;

// Column numbers count from 1 and must agree with the widths and headers in buildHorsesTable. The
// index column has no width and carries the database entry number behind the row.
constexpr std::int32_t kFormColumn = 1, kNameColumn = 3, kTrainerColumn = 4, kFlatRatingColumn = 6,
                       kChaseRatingColumn = 7, kGroupColumn = 9, kDeleteColumn = 12, kExportColumn = 13,
                       kIndexColumn = 14;
// The two bases are added to a horse's sex or region byte, so region 2 uses icon 281.
constexpr std::int32_t kSpecialIcon = 250, kSexIconBase = 339, kFlagIconBase = 279, kDeleteIcon = 353,
                       kExportIcon = 366;

// Jumps is the answer when the game has no flat racing or the flat setting is off. The table
// layout and the rating click both ask this, so column 6 is edited as the code it was drawn for.
bool jumpsCode() { return !GameFacade::hasFlatRacing() || g_generalSettings.getByte(flowsettings::kFlatOn) == 0; }

// Zero and below count as unrated and show a dash.
std::string ratingText(std::int32_t rating) { return rating > 0 ? std::to_string(rating) : std::string("-"); }

const char* groupName(std::int32_t group) {
    return GameFacade::databaseFolderName(group);
}

// Keeps what stands before the first full stop: "10.4" becomes "10". Text without one is kept
// whole, and null gives an empty string.
std::string tripText(const char* text) {
    std::string t = text ? text : "";
    const std::size_t stop = t.find('.');
    return stop == std::string::npos ? t : t.substr(0, stop);
}

// The entries the group filter shows, in database order.
std::vector<std::int32_t> shownEntries() {
    // Collects entry numbers, not row numbers: with the filter on group 2 and entries tagged 1, 2,
    // 2 the result is 2, 3. A filter of 0 lets all groups through. The summary file uses the same
    // list, so it follows the filter too.
    std::vector<std::int32_t> shown;
    auto view = std::make_unique<DatabaseHorseView>();
    for (std::int32_t n = 1; n <= GameFacade::horseDatabaseCount(); ++n) {
        if (!GameFacade::getDatabaseHorseViewFull(*view, n)) continue;
        if (g_kitHorses.groupFilter != 0 && view->entryTag != g_kitHorses.groupFilter) continue;
        shown.push_back(n);
    }
    return shown;
}

void buildHorsesTable() {
    const std::vector<std::int32_t> entries = shownEntries();
    const bool jumps = jumpsCode();
    // From 1280 pixels of width the panels stand to the right of the table. Below that they lie
    // under it, so the height depends on the screen: at 768 it is 386, the table ends at 496 and
    // the panels begin at 598.
    const std::int32_t height = g_gameWidth >= 1280 ? 588 : g_gameHeight - 382;
    g_gui->addTable(kHorsesTable, 2, 1, 10, 110, 980, height, static_cast<std::int32_t>(entries.size()), 14, rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, true, 0);
    // The jumps layout gives width to the chase rating and none to the flat record, the flat
    // layout the reverse; the column numbers stay the same. The second list names the columns that
    // tableClick handles, so the two have to change together.
    defineColumns({60, 24, 190, 150, 60, 50, jumps ? 50 : 0, jumps ? 0 : 110, 90, 70, 90, 24, 24, 0}, {1, 3, 4, 6, 7, 12, 13},
                  true);
    setHeaders(kHorsesTable, {183, 1, 221, 186, 190, 200, 1, 196, 784, 222, 223, 1, 1, 1},
               {"Form", "", "Horse", "Trainer", "Age", "Rating", "", "Record", "Group", "Going", "Trip", "", "", ""});
    // Row 0 is the header. This has to follow setHeaders, which puts the flat wording into the
    // same cells.
    if (jumps) {
        g_gui->setTableCellText(0, kFlatRatingColumn, "Hrd", kHorsesTable);
        g_gui->setTableCellText(0, kChaseRatingColumn, "Chs", kHorsesTable);
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s (%i)", guiTextOr(691, "Exported horses"), static_cast<int>(entries.size()));
    g_gui->setTableCaption(text, 0, false);
    auto view = std::make_unique<DatabaseHorseView>();
    std::int32_t row = 0;
    for (std::int32_t n : entries) {
        ++row;
        // The row is counted before the read, so an entry that fails leaves its own row blank and
        // does not shift the others.
        if (!GameFacade::getDatabaseHorseViewFull(*view, n)) continue;
        const HorseView& h = view->horse;
        g_gui->setTableCellText(row, kFormColumn, jumps ? h.jumpsForm : h.flatForm);
        if (view->entryFlag != 0) icon(kSpecialIcon, row, 2);
        g_gui->setTableCellText(row, kNameColumn, h.name ? h.name : "");
        if (h.regionByte > 0) icon(kFlagIconBase + h.regionByte, row, kNameColumn);
        g_gui->setTableCellText(row, kTrainerColumn, view->entryLabel);
        g_gui->setTableCellNumber(row, 5, h.age);
        icon(kSexIconBase + h.sex, row, 5);
        // Index 0 of officialRating is the flat rating, 1 hurdles and 2 chases; tableClick stores
        // the same numbers as editedCode.
        if (jumps) {
            g_gui->setTableCellText(row, kFlatRatingColumn, ratingText(h.officialRating[1]).c_str());
            g_gui->setTableCellText(row, kChaseRatingColumn, ratingText(h.officialRating[2]).c_str());
        } else {
            g_gui->setTableCellText(row, kFlatRatingColumn, ratingText(h.officialRating[0]).c_str());
            std::snprintf(text, sizeof text, "%i/%i  %s", h.wins[0], h.runs[0], money(h.prizeMoney[0]).c_str());
            g_gui->setTableCellText(row, 8, text);
        }
        g_gui->setTableCellText(row, kGroupColumn, groupName(view->entryTag));
        g_gui->setTableCellText(row, 10, h.traitTexts[0] ? h.traitTexts[0] : "");
        g_gui->setTableCellText(row, 11, tripText(jumps ? h.jumpsTripText : h.flatTripText).c_str());
        icon(kDeleteIcon, row, kDeleteColumn);
        icon(kExportIcon, row, kExportColumn);
        // Clicks find the horse by this number, because filtering and sorting break any link
        // between row and entry.
        g_gui->setTableCellNumber(row, kIndexColumn, n);
    }
    g_gui->drawTable(kHorsesTable);
    // Restores the player's sorting after a rebuild; with key 0 the rows stay in database order.
    if (g_kitHorses.sortKey != 0) g_gui->setTableSortKey(g_kitHorses.sortKey);
}

// On wide screens the panels are stacked at x 1010, clear of the table's right edge at 990, each
// at its own wideY. On narrower ones they sit side by side, 170 pixels above the bottom, each at
// its own narrowX.
void panelPosition(std::int32_t wideY, std::int32_t narrowX, std::int32_t& x, std::int32_t& y) {
    const bool wide = g_gameWidth >= 1280;
    x = wide ? 1010 : narrowX;
    y = wide ? wideY : g_gameHeight - 170;
}

// Item 1 is "None", so group g is item g + 1 and 0 selects "None". The handler takes the 1 off
// again.
void addGroupList(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t selected) {
    g_gui->addListBox(1, id, 0, 255, x, y, 4, "Group", 0, 0, 60, 0, false);
    g_gui->addListBoxItem(1, "None", 0);
    for (std::int32_t g = 1; g <= GameFacade::databaseFolderCount(); ++g) g_gui->addListBoxItem(g + 1, groupName(g), 0);
    if (g_gameWidth < 1280) g_gui->setListBoxRows(7, false);
    g_gui->selectListBoxItem(id, selected + 1);
}

// The panel has two forms. With a horse chosen and at least one group it offers the groups to put
// the horse in; otherwise it offers a field for a new group and, once there are groups, the filter
// and the delete button.
void buildGroupsPanel() {
    std::int32_t x = 0, y = 0;
    panelPosition(110, 20, x, y);
    const std::int32_t groups = GameFacade::databaseFolderCount();
    auto view = std::make_unique<DatabaseHorseView>();
    // A chosen entry that can no longer be read is treated as no choice.
    const bool chosen = g_kitHorses.chosenHorse != 0 && GameFacade::getDatabaseHorseViewFull(*view, g_kitHorses.chosenHorse);
    g_gui->addImageButton(kButtonForgetHorse, x + 220, y - 30, chosen && groups > 0 ? 4 : 1, false, 0);
    char title[64];
    if (chosen && groups > 0) {
        g_gui->drawFramedPanel(2, x, y, 250, 160, view->horse.name ? view->horse.name : "", 255, false);
        g_gui->setFont(17);
        g_gui->drawTextAt("Choose group:", x + 12, y + 30);
        addGroupList(kHorseGroupList, x + 12, y + 56, view->entryTag);
        return;
    }
    std::snprintf(title, sizeof title, "Groups %i", groups);
    g_gui->drawFramedPanel(2, x, y, 250, 160, title, 255, false);
    g_gui->addInputField(1, kGroupField, 0, x + 12, y + 30, 1, "New: ", 16, true, true, true, 0, 0, 17, false);
    // Without groups there is nothing to filter or delete, but the field above still allows the
    // first one to be made.
    if (groups == 0) return;
    g_gui->setFont(17);
    if (g_kitHorses.groupFilter != 0) std::snprintf(title, sizeof title, "Select Group: %i", g_kitHorses.groupFilter);
    else std::snprintf(title, sizeof title, "Select Group: None");
    g_gui->drawTextAt(title, x + 12, y + 64);
    addGroupList(kGroupFilterList, x + 12, y + 90, g_kitHorses.groupFilter);
    // Offered while a filter is set, because the group deleted is the one filtered on.
    if (g_kitHorses.groupFilter != 0) g_gui->addTextButton(kButtonDeleteGroup, x + 130, y + 126, 110, "Delete Group");
}

void buildUtilsPanel() {
    std::int32_t x = 0, y = 0;
    panelPosition(400, 420, x, y);
    g_gui->drawFramedPanel(2, x, y, 250, 160, "Utils", 255, false);
    // Three characters are enough for the special entries 951, 975 and 989 that applyRatingEntry
    // looks for.
    g_gui->addInputField(1, kRatingField, 0, x + 12, y + 30, 1, guiTextOr(708, "Rating: "), 3, true, false, false, 0, 0, 17, false);
    g_gui->addInputField(1, kTrainerField, 0, x + 12, y + 64, 1, "Trainer: ", kMaxDatabaseTrainerName, true, true, true, 0, 0, 17,
                         false);
    g_gui->addTextButton(kButtonHorseSummary, x + 12, y + 100, 110, "Summary");
    g_gui->addTextButton(kButtonReadHorseFiles, x + 128, y + 100, 110, "Read files");
}

std::int32_t rowEntry(std::int32_t row) {
    return static_cast<std::int32_t>(g_gui->tableCellNumber(kHorsesTable, row, kIndexColumn));
}

// The exported horse also becomes the chosen one, but no rebuild is asked for, so the groups panel
// shows it from the next rebuild on. An empty path, given for an entry that cannot be read, is
// reported as a failure without trying to export.
ScreenId exportEntry(std::int32_t entry) {
    g_kitHorses.chosenHorse = entry;
    const std::string path = horseFilePath(entry);
    if (!path.empty() && GameFacade::exportDatabaseEntry(entry, path.c_str())) message(path.c_str(), 3);
    else message("FAILED!", 2);
    return kResultStay;
}

// Both refusals come before anything is changed, so they stay on the screen as it is; a rebuild is
// needed only after a deletion.
ScreenId deleteEntry(std::int32_t entry) {
    if (GameFacade::queueCount(0) > 0) {
        message("You may not delete horse(s) while there are horses in the entry queue!", 3);
        return kResultStay;
    }
    if (!GameFacade::deleteDatabaseHorse(entry)) {
        message("FAILED!", 2);
        return kResultStay;
    }
    GameFacade::saveHorseDatabase();
    // The choice would otherwise still point at the number of the deleted entry.
    if (g_kitHorses.chosenHorse == entry) g_kitHorses.chosenHorse = 0;
    message("Deleted!", 1);
    return kResultRebuild;
}

// Entry 0 marks a row without a horse. The horse is read once before the switch, so a click on an
// unreadable entry does nothing in any column, delete included.
ScreenId tableClick(const FrameInput& in) {
    const std::int32_t entry = rowEntry(in.row);
    if (entry == 0) return kResultStay;
    auto view = std::make_unique<DatabaseHorseView>();
    if (!GameFacade::getDatabaseHorseViewFull(*view, entry)) return kResultStay;
    switch (in.column) {
    case kFormColumn:
        g_formSearchName = view->horse.name ? view->horse.name : "";
        return kScreenFormCard;
    case kNameColumn:
        // A second click on the chosen horse's name drops the choice.
        g_kitHorses.chosenHorse = g_kitHorses.chosenHorse == entry ? 0 : entry;
        return kResultRebuild;
    case kTrainerColumn:
        // The entry is noted now because the text arrives in a later frame, when the clicked row
        // is no longer known; trainerEntered reads it back.
        g_kitHorses.editedHorse = entry;
        g_gui->setInputFieldText(kTrainerField, view->entryLabel);
        g_gui->setInputFieldState(kTrainerField, 2);
        return kResultStay;
    case kFlatRatingColumn:
    case kChaseRatingColumn:
        g_kitHorses.editedHorse = entry;
        // Column 7 is the chase rating, code 2. Column 6 depends on the layout: hurdles, code 1,
        // under jumps and flat, code 0, otherwise.
        g_kitHorses.editedCode = in.column == kChaseRatingColumn ? 2 : (jumpsCode() ? 1 : 0);
        g_gui->setInputFieldText(kRatingField, "");
        g_gui->setInputFieldState(kRatingField, 2);
        return kResultStay;
    case kDeleteColumn: return deleteEntry(entry);
    case kExportColumn: return exportEntry(entry);
    default: return kResultStay;
    }
}

// Applies the typed name to the entry noted by the click on the trainer column; text typed without
// such a click is ignored. Names of 2 to kMaxDatabaseTrainerName characters are accepted, and a
// refused one leaves the entry unchanged.
ScreenId trainerEntered() {
    if (g_kitHorses.editedHorse == 0) return kResultStay;
    const std::string name = g_gui->inputFieldText(kTrainerField);
    if (name.size() <= 1) {
        message("Invalid trainer name", 2);
        return kResultStay;
    }
    if (name.size() > static_cast<std::size_t>(kMaxDatabaseTrainerName)) {
        char text[64];
        std::snprintf(text, sizeof text, "Name limit is %i characters. Not done!", kMaxDatabaseTrainerName);
        message(text, 3);
        return kResultStay;
    }
    GameFacade::setDatabaseTrainerName(g_kitHorses.editedHorse, name.c_str());
    return kResultRebuild;
}

ScreenId readHorseFilesNow() {
    std::vector<std::string> refused;
    const int added = GameFacade::readHorseFiles(horsesFolder(), &refused);
    std::string text = std::to_string(added) + " horse file(s) read.";
    // Names the first refused file and counts the rest: with three refused the text ends in "and 2
    // more".
    if (!refused.empty()) text += " Refused (damaged or not a horse file): " + refused.front() +
                                  (refused.size() > 1 ? " and " + std::to_string(refused.size() - 1) + " more" : "");
    message(text.c_str(), 3);
    return kResultRebuild;
}

}  // namespace

std::string horsesFolder() { return toolfiles::exportsFolder("horses"); }

// Builds trainer, horse, age and home region tag into a name of the form Trainer_Horse_3_UK.hrs.
// Two entries that agree in all four parts get the same path. The result is empty when no game is
// running or the entry cannot be read, and callers must test for that.
std::string horseFilePath(std::int32_t entry) {
    auto view = std::make_unique<DatabaseHorseView>();
    if (!GameFacade::gameRunning() || !GameFacade::getDatabaseHorseViewFull(*view, entry)) return {};
    const std::int32_t region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    static constexpr const char* kRegionTags[] = {"UK", "USA", "AUS", "IRE"};
    // Region 2 asks for text 739 with "USA" as the fallback. The range test keeps a region outside
    // 1 to 4 from indexing the array.
    const char* tag = guiTextOr(737 + region, region >= 1 && region <= 4 ? kRegionTags[region - 1] : "");
    const std::string name = GameFacade::exportFileName(view->entryLabel) + "_" +
                             GameFacade::exportFileName(view->horse.name ? view->horse.name : "") + "_" +
                             std::to_string(view->horse.age) + "_" + GameFacade::exportFileName(tag) + ".hrs";
    return toolfiles::pathInFolder(horsesFolder(), name);
}

// Writes one line for each entry the filter shows. With nothing to write it returns false before
// opening the file, so an earlier summary is left as it was.
bool writeHorseSummary() {
    if (!GameFacade::gameRunning()) return false;
    const std::vector<std::int32_t> entries = shownEntries();
    if (entries.empty()) return false;
    // The name is joined on directly, so the folder text has to end in a separator.
    const std::string path = horsesFolder() + "summary.txt";
    // The pointer closes the file on any way out. Binary mode keeps the written "\r\n" as it is;
    // text mode on Windows would add a second carriage return.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        message("FAILED!", 2);
        return false;
    }
    const bool jumps = jumpsCode();
    auto view = std::make_unique<DatabaseHorseView>();
    for (std::int32_t n : entries) {
        if (!GameFacade::getDatabaseHorseViewFull(*view, n)) continue;
        const HorseView& h = view->horse;
        char sire[36] = {}, dam[36] = {};
        // Parents' names are cut to 35 characters by the buffer size.
        std::snprintf(sire, sizeof sire, "%s", h.sireName ? h.sireName : "");
        std::snprintf(dam, sizeof dam, "%s", h.damName ? h.damName : "");
        std::fprintf(file.get(), "%s,%s,%i,%i,%if,%s,%s,%s%s", h.name ? h.name : "", view->entryLabel, h.age, h.sex,
                     jumps ? h.jumpsTrip : h.flatTrip, h.traitTexts[0] ? h.traitTexts[0] : "", sire, dam, "\r\n");
    }
    // Closing first flushes the buffered lines, so the message comes after the file has been
    // completed.
    file.reset();
    message("Summary file written", 2);
    return true;
}

// Some typed numbers are shortcuts that go out with entry 0 instead of the clicked one: 989 sends
// 0, 951 sends 51, 975 sends 75, and 1 to 20 send ten times the number, so 7 sends 70. Any other
// number, such as 85, goes to the clicked entry as typed. A rating of 1 to 20 therefore cannot be
// given to a single horse here.
void applyRatingEntry(std::int32_t entry, std::int32_t code, std::int32_t typed) {
    // Starts at -1 because 0 is itself a value to send.
    std::int32_t every = -1;
    if (typed == 989) every = 0;
    else if (typed == 951) every = 51;
    else if (typed == 975) every = 75;
    else if (typed >= 1 && typed <= 20) every = typed * 10;
    if (every >= 0) GameFacade::setDatabaseRatings(0, code, every, 0);
    else GameFacade::setDatabaseRatings(entry, code, typed, 0);
}

void exportedHorsesScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // Stores the rating and trainer edits that led to this rebuild, since their handlers do not
    // save.
    GameFacade::saveHorseDatabase();
    addHelpButton();
    addCodeToggle(122, 10, false);
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(707, "Exported horses"));
    addBackButtons(60);
    buildHorsesTable();
    buildGroupsPanel();
    buildUtilsPanel();
    // Comes after the table has been filled and sorted, as the position refers to those rows.
    g_gui->scrollTableRows(kHorsesTable, g_kitHorses.scrollRows[1]);
}

ScreenId exportedHorsesScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    // Read before any branch can ask for a rebuild, so the table comes back at the same place.
    if (g_gui->hasTable(kHorsesTable)) g_kitHorses.scrollRows[1] = g_gui->tableFirstVisibleRow(kHorsesTable);
    if (selectCodeToggle()) return kResultRebuild;
    if (in.button == kButtonHorseSummary) writeHorseSummary();
    if (in.button == kButtonReadHorseFiles) return readHorseFilesNow();
    if (in.button == kButtonForgetHorse) {
        g_kitHorses.chosenHorse = 0;
        return kResultRebuild;
    }
    if (in.table == kHorsesTable && in.row >= 1) return tableClick(in);
    if (in.inputDone == kRatingField && g_kitHorses.editedHorse != 0) {
        const std::int32_t typed = g_gui->inputFieldNumber(kRatingField);
        // A 0 changes nothing, and the frame goes on to the checks below.
        if (typed != 0) {
            applyRatingEntry(g_kitHorses.editedHorse, g_kitHorses.editedCode, typed);
            return kResultRebuild;
        }
    }
    if (in.inputDone == kTrainerField) return trainerEntered();
    if (in.inputDone == kGroupField) {
        const std::string name = g_gui->inputFieldText(kGroupField);
        // An empty name or a result of 0 adds nothing and leaves the screen as it is.
        if (!name.empty() && GameFacade::addDatabaseFolder(name.c_str()) != 0) {
            GameFacade::saveHorseDatabase();
            return kResultRebuild;
        }
    }
    if (in.listBox == kGroupFilterList && in.listItem >= 1) {
        // "None" is item 1 and gives 0, which switches the filter off.
        g_kitHorses.groupFilter = in.listItem - 1;
        return kResultRebuild;
    }
    if (in.listBox == kHorseGroupList && in.listItem >= 1 && g_kitHorses.chosenHorse != 0) {
        // Item 1 gives group 0, which takes the horse out of its group.
        GameFacade::moveEntryToFolder(g_kitHorses.chosenHorse, in.listItem - 1);
        GameFacade::saveHorseDatabase();
        return kResultRebuild;
    }
    if (in.button == kButtonDeleteGroup && g_kitHorses.groupFilter != 0) {
        GameFacade::deleteDatabaseFolder(g_kitHorses.groupFilter);
        GameFacade::saveHorseDatabase();
        // Reset after the deletion, which still needs the number; if it stayed set, the table
        // would go on filtering by a deleted group.
        g_kitHorses.groupFilter = 0;
        return kResultRebuild;
    }
    // Reached in frames where nothing above returned, so a rebuild restores the sorting noted in
    // the last such frame.
    if (g_gui->hasTable(kHorsesTable)) g_kitHorses.sortKey = g_gui->tableSortKey(kHorsesTable);
    return kResultStay;
}
