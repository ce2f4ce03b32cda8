/*
 * Lists the race files of one folder in a table and draws the race card of the file the player
 * picks. Setup builds the whole screen from file-level state (folder choice, selected name and
 * row, scroll positions, sort key), which is why that state survives a rebuild. The handler first
 * reads details for a few more rows, then answers clicks, mostly by changing that state and asking
 * for a rebuild. Rows and picked race go through the same import, which overwrites shared results
 * such as g_notesText, so the picked race has to be imported again before anything relies on it.
 */
#include "screens/tools/race_files_screen.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/texts.h"
#include "facade/door/tools.h"
#include "screens/common/form_card_request.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/kit_state.h"
#include "screens/tools/tool_files.h"

bool g_raceFilesLeague = true;
std::vector<std::string> g_raceNoteLines;
gc::RaceCardView g_loadedRaceCard;
bool g_raceKitBrowsing = false;

namespace {

using namespace betcells;

constexpr std::int32_t kNameColumn = 1, kDeleteColumn = 8, kMarkColumn = 9, kTagColumn = 10;
constexpr std::int32_t kNotesIcon = 251, kAudioIcon = 253, kDeleteIcon = 353, kMarkIcon = 372;
constexpr std::int32_t kFlagIconBase = 279;
constexpr std::uint32_t kNoRegionColour = 0xffa0a000;
// Rows whose details are read in one frame: a folder of any size opens at once.
constexpr std::size_t kRowsPerFrame = 8;
constexpr std::size_t kNoteReadChars = 498;

struct FileRows {
    std::vector<std::string> names;
    std::size_t filled = 0;
};
FileRows g_rows;
std::string g_selectedName;
std::int32_t g_selectedRow = 0;
std::int32_t g_fileScroll = 0, g_cardScroll = 0, g_fileSortKey = 0;
// The one buffer handed to each import, for table rows as well as for the picked race, so it has
// to be used before the next file is read.
char g_notesText[GameFacade::kRaceFileNotesSize];

std::string currentFolder() { return g_raceFilesLeague ? leagueRacesFolder() : gameRacesFolder(); }
const char* currentPart() { return g_raceFilesLeague ? ".rac" : ".grac"; }

// The import of one file of the current folder; the region becomes the settings region.
std::int32_t importFile(const std::string& name, gc::RaceCardView& card) {
    const std::string path = toolfiles::pathInFolder(currentFolder(), name);
    if (path.empty() || !GameFacade::gameRunning()) return 0;
    std::int32_t version = 0;
    const std::int32_t region = GameFacade::importRaceFile(&card, path.c_str(), &version, g_notesText, sizeof g_notesText);
    // The version is kept only for a refused file, where the region is 0; a successful import sets
    // it back to 0.
    g_raceFileVersion = version;
    if (region != 0) {
        g_generalSettings.setInt(GeneralSettings::kHomeRegion, region);
        g_raceFileVersion = 0;
    }
    return region;
}

void fillFileRow(std::int32_t row, const std::string& name) {
    const std::string path = toolfiles::pathInFolder(currentFolder(), name);
    // The row reads into a card of its own, so g_loadedRaceCard, which the race card on screen and
    // its clicks use, stays as it is while the table fills.
    auto card = std::make_unique<gc::RaceCardView>();
    const std::int32_t region = importFile(name, *card);
    g_gui->setTableCellText(row, kNameColumn, name.c_str(), kRaceFilesTable);
    g_gui->setTableCellText(row, kTagColumn, name.c_str(), kRaceFilesTable);
    if (region == 0) {
        if (DataTable* t = g_gui->findTable(kRaceFilesTable); t && t->cell(row, kNameColumn))
            t->cell(row, kNameColumn)->colour = kNoRegionColour;
        return;
    }
    if (g_raceFilesLeague && toolfiles::fileSize(raceNotesPath(path)) >= 0)
        g_gui->addTableCellIconById(kRaceFilesTable, kNotesIcon, row, kNameColumn, 0, 0, nullptr);
    if (toolfiles::fileSize(raceAudioPath(path)) >= 0)
        g_gui->addTableCellIconById(kRaceFilesTable, kAudioIcon, row, kNameColumn, 0, 0, nullptr);
    g_gui->setTableCellText(row, 2, GameFacade::dateText(card->dayOfYear, card->year, 0), kRaceFilesTable);
    char text[1400];
    std::snprintf(text, sizeof text, "%s  (%s)", GameFacade::courseName(card->courseNumber), card->goingText.c_str());
    g_gui->setTableCellText(row, 3, text, kRaceFilesTable);
    g_gui->addTableCellIconById(kRaceFilesTable, kFlagIconBase + region, row, 3, 0, 0, nullptr);
    const char* title = g_raceFilesLeague && g_notesText[0] ? g_notesText : GameFacade::raceTypeName(card->raceType);
    std::snprintf(text, sizeof text, "%s  %s", title, card->drawBiasText.c_str());
    g_gui->setTableCellText(row, 4, text, kRaceFilesTable);
    g_gui->setTableCellText(row, 5, card->conditionsText.c_str(), kRaceFilesTable);
    g_gui->setTableCellText(row, 6, money(card->prizeFund).c_str(), kRaceFilesTable);
    g_gui->setTableCellNumber(row, 7, card->runners, kRaceFilesTable);
    g_gui->addTableCellIconById(kRaceFilesTable, kDeleteIcon, row, kDeleteColumn, 0, 0, nullptr);
}

// Writes only the names, which need no race file to be opened, and sets filled to 0 so that
// fillPendingRows reads the details over the next frames. Each rebuild therefore starts again from
// the first file of the folder.
void buildFilesTable() {
    g_rows.names = listRaceFiles();
    g_rows.filled = 0;
    const std::int32_t count = static_cast<std::int32_t>(g_rows.names.size());
    const std::int32_t width = g_gameWidth >= 1280 ? 1205 : 1005;
    g_gui->addTable(kRaceFilesTable, 2, 1, 10, 320, width, 140, count, 10, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({200, 110, 200, 240, 90, 90, 40, 24, 24, 0}, {1, 8}, true);
    setHeaders(kRaceFilesTable, {697, 698, 699, 700, 701, 702, 703, 1, 1, 1},
               {"Race file", "Date", "Course", "Race", "Class", "Prize", "Rnrs", "", "", ""});
    g_gui->setTableCaption(guiTextOr(704, "Race files"), 0, false);
    for (std::int32_t row = 1; row <= count; ++row) {
        const std::string& name = g_rows.names[static_cast<std::size_t>(row - 1)];
        g_gui->setTableCellText(row, kNameColumn, name.c_str());
        g_gui->setTableCellText(row, kTagColumn, name.c_str());
    }
    g_gui->drawTable(kRaceFilesTable);
    if (g_fileSortKey != 0) g_gui->setTableSortKey(g_fileSortKey);
}

// The next few rows' details; the loaded race is read again when the pass is over, as every
// import takes the kit world's form card.
void fillPendingRows() {
    // Does nothing once the rows are done, or at once for an empty folder, so it can be called in
    // every frame. With 20 files the passes fill 8, 8 and 4 rows.
    if (!g_gui->hasTable(kRaceFilesTable) || g_rows.filled >= g_rows.names.size()) return;
    for (std::size_t n = 0; n < kRowsPerFrame && g_rows.filled < g_rows.names.size(); ++n, ++g_rows.filled)
        fillFileRow(static_cast<std::int32_t>(g_rows.filled + 1), g_rows.names[g_rows.filled]);
    if (g_selectedRow != 0)
        g_gui->addTableCellIconById(kRaceFilesTable, kMarkIcon, g_selectedRow, kMarkColumn, 0, 0, nullptr);
    if (g_rows.filled >= g_rows.names.size() && !g_selectedName.empty()) loadRaceFile(g_selectedName);
    g_gui->drawTable(kRaceFilesTable);
}

void addOverweightLines(std::int32_t y) {
    std::vector<std::string> lines;
    std::string line = guiTextOr(706, "Overweight: ");
    bool any = false;
    const gc::RaceCardView& c = g_loadedRaceCard;
    for (std::int32_t i = 1; i <= c.runners && i < gc::RaceCardView::kEntries; ++i) {
        if (c.overweight[static_cast<std::size_t>(i)] == 0) continue;
        char piece[128];
        std::snprintf(piece, sizeof piece, "%s  %s,  ", c.horseName[static_cast<std::size_t>(i)].c_str(),
                      GameFacade::weightText(c.overweight[static_cast<std::size_t>(i)], true));
        // A piece is never split: with 190 characters in the line, a piece of 20 would make 210,
        // so the line is stored and the piece opens the next one.
        if (line.size() + std::string(piece).size() > 200) {
            lines.push_back(line);
            line.clear();
        }
        line += piece;
        any = true;
    }
    if (!any) return;
    // Drops the comma and two spaces after the last name. The line cannot be empty here, as a line
    // is cleared only just before a piece is added to it.
    line.erase(line.size() - 3);
    lines.push_back(line);
    g_gui->addTable(kOverweightTable, 2, 1, 10, y, 1005, 20 * static_cast<std::int32_t>(lines.size()) + 24,
                    static_cast<std::int32_t>(lines.size()), 1, rowHeight(), 0, false, 0, 0, 255, 0, 0, false, 0);
    defineColumns({980}, {}, false);
    for (std::size_t i = 0; i < lines.size(); ++i) g_gui->setTableCellText(static_cast<std::int32_t>(i + 1), 1, lines[i].c_str());
    g_gui->drawTable(kOverweightTable);
}

void drawRaceCard() {
    const gc::RaceCardView& c = g_loadedRaceCard;
    const std::int32_t rows = c.runners + 1;
    const std::int32_t top = 500;
    g_gui->addTable(kRaceCardTable, 2, 1, 10, top, 1005, 190, rows, 8, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({70, 210, 170, 50, 70, 170, 240, 0}, {2, 3}, false);
    setHeaders(kRaceCardTable, {217, 183, 1, 221, 186, 190, 199, 1},
               {"No.", "Horse", "", "Trainer", "Age", "Weight", "Comment", ""});
    // These headings replace those that setHeaders put in columns 3 to 6, so that they fit the
    // trainer, age, weight and jockey written below. Row 0 is the heading row.
    g_gui->setTableCellText(0, 3, "Trainer", kRaceCardTable);
    g_gui->setTableCellText(0, 4, "Age", kRaceCardTable);
    g_gui->setTableCellText(0, 5, "Weight", kRaceCardTable);
    g_gui->setTableCellText(0, 6, "Jockey", kRaceCardTable);
    g_gui->setTableCaption(guiTextOr(705, "Race card"), 0, false);
    char text[64];
    for (std::int32_t i = 1; i <= c.runners && i < gc::RaceCardView::kEntries; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        // Runners without a shown number take their place on the card: the third one with draw 5
        // reads "3(5)".
        std::snprintf(text, sizeof text, "%i(%i)", c.shownNumber[k] != 0 ? c.shownNumber[k] : i, c.draw[k]);
        g_gui->setTableCellText(i, 1, text);
        g_gui->setTableCellText(i, 2, c.horseName[k].c_str());
        g_gui->setTableCellText(i, 3, c.trainerName[k].c_str());
        g_gui->setTableCellNumber(i, 4, c.ageInYear[k]);
        g_gui->setTableCellText(i, 5, GameFacade::weightText(c.weight[k], false));
        g_gui->setTableCellText(i, 6, GameFacade::jockeyName(c.jockeyIdByRunner[k]));
        g_gui->setTableCellText(i, 7, c.comment[k].c_str());
    }
    std::snprintf(text, sizeof text, "%i%s", c.runners, guiTextOr(581, " runners"));
    g_gui->setTableCellText(rows, 7, text);
    g_gui->drawTable(kRaceCardTable);
    addOverweightLines(top + 200);
}

void enableCardButtons() {
    g_gui->setButtonState(kButtonViewFormCard, 4);
    g_gui->setButtonState(kButtonViewRace, 4);
}

// Keeps the player's folder choice while there are league races. With none it falls back to game
// races, even if that folder is empty too. Setup calls it before the table is built, since the
// listing and the file ending follow g_raceFilesLeague.
void chooseBullet() {
    const bool anyLeague = !toolfiles::listFiles(leagueRacesFolder(), ".rac").empty();
    const bool anyGame = !anyLeague && !toolfiles::listFiles(gameRacesFolder(), ".grac").empty();
    if (!anyLeague && !anyGame) g_raceFilesLeague = false;
    else if (!anyLeague) g_raceFilesLeague = false;
    g_gui->setBulletSelected(kBulletLeagueRaces, g_raceFilesLeague);
    g_gui->setBulletSelected(kBulletGameRaces, !g_raceFilesLeague);
}

}  // namespace

std::string leagueRacesFolder() { return toolfiles::exportsFolder("leagueraces"); }
std::string gameRacesFolder() { return toolfiles::exportsFolder("gameraces"); }

std::vector<std::string> listRaceFiles() { return toolfiles::listFiles(currentFolder(), currentPart()); }

std::int32_t countLeagueRaceFiles() {
    return static_cast<std::int32_t>(toolfiles::listFiles(leagueRacesFolder(), ".rac").size());
}

// Only the last three characters change, whatever they are: "cup.rac" gives "cup.wav" and
// "cup.grac" gives "cup.gwav", so the two kinds do not share a sound file. A path under three
// characters comes back unchanged.
std::string raceAudioPath(const std::string& racePath) {
    if (racePath.size() < 3) return racePath;
    return racePath.substr(0, racePath.size() - 3) + "wav";
}

// The last four characters have to be ".rac" in upper or lower case. "cup.rac" gives "cup.notes";
// "cup.grac" ends in "grac" and gives an empty path, so game races have no notes.
std::string raceNotesPath(const std::string& racePath) {
    if (racePath.size() < 4 || !toolfiles::containsNoCase(racePath.substr(racePath.size() - 4), ".rac")) return {};
    return racePath.substr(0, racePath.size() - 4) + ".notes";
}

bool loadRaceFile(const std::string& name) {
    if (name.empty()) return false;
    // Cleared before the import, so a refused file leaves an empty card rather than that of the
    // race before. An empty name returns earlier and leaves the old card in place.
    g_loadedRaceCard = gc::RaceCardView{};
    const bool ok = importFile(name, g_loadedRaceCard) != 0;
    // The race name follows g_notesText of this very import, which is one reason why the selected
    // race is loaded again after other files were read.
    g_raceNameOverride = ok ? g_notesText : "";
    return ok;
}

void freeRaceNotes() { g_raceNoteLines.clear(); }

void readRaceNotes(const std::string& name) {
    freeRaceNotes();
    if (name.size() <= 4 || !g_raceFilesLeague) return;
    const std::string path = raceNotesPath(toolfiles::pathInFolder(leagueRacesFolder(), name));
    if (path.empty()) return;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) return;
    char line[kNoteReadChars + 1];
    // One read takes up to 498 characters, of which 200 are kept; the rest of a longer line comes
    // as an entry of its own. A line of 600, line break included, gives its first 200 characters,
    // then the last 102.
    while (g_raceNoteLines.size() < kMaxRaceNoteLines && std::fgets(line, sizeof line, file.get()))
        g_raceNoteLines.emplace_back(std::string(line).substr(0, kRaceNoteChars));
}

bool deleteRaceFile(const std::string& name) {
    const std::string path = toolfiles::pathInFolder(currentFolder(), name);
    if (path.empty()) return false;
    std::error_code ec;
    // Errors end up in ec instead of being thrown, so a race without an audio file is no failure.
    // The return value does not tell whether the file is gone; the rebuild lists the folder anew.
    std::filesystem::remove(path, ec);
    std::filesystem::remove(raceAudioPath(path), ec);
    return true;
}

void resetRaceFileSelection() {
    g_selectedName.clear();
    g_selectedRow = 0;
    g_fileScroll = g_cardScroll = 0;
}

void raceFilesScreenSetup() {
    if (!g_gui) return;
    g_raceNameOverride.clear();
    g_raceKitBrowsing = true;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle(guiTextOr(693, "Race files"));
    g_gui->addBullet(5, kBulletLeagueRaces, 0, 255, 185, 260, 4, false, guiTextOr(694, "League races"), 1, 0, 0, 17, 14, 0, 0, 0);
    g_gui->addBullet(5, kBulletGameRaces, 0, 255, 350, 260, 4, false, guiTextOr(695, "Game races"), 1, 0, 0, 17, 14, 0, 0, 0);
    chooseBullet();
    g_loadedRaceCard.runners = 0;
    addHelpButton();
    buildFilesTable();
    g_gui->addTextButton(kButtonViewRace, 340, g_gameHeight - 44, 140, "View race");
    g_gui->addTextButton(kButtonViewFormCard, 500, g_gameHeight - 44, 140, "View formcard");
    g_gui->setButtonState(kButtonViewRace, 1);
    g_gui->setButtonState(kButtonViewFormCard, 1);
    addBackButtons(60);
    // A race picked earlier is imported afresh at each setup, so it shows again on return from the
    // form card.
    if (!g_selectedName.empty() && loadRaceFile(g_selectedName)) {
        drawRaceCard();
        enableCardButtons();
    }
    g_gui->scrollTableRows(kRaceFilesTable, g_fileScroll);
    if (g_gui->hasTable(kRaceCardTable)) g_gui->scrollTableRows(kRaceCardTable, g_cardScroll);
}

ScreenId raceFilesScreenHandle() {
    if (!g_gui) return kResultStay;
    const FrameInput& in = g_frameInput;
    // The scroll positions are noted each frame, because a rebuild makes new tables and setup can
    // only restore what was stored here.
    if (g_gui->hasTable(kRaceFilesTable)) g_fileScroll = g_gui->tableFirstVisibleRow(kRaceFilesTable);
    if (g_gui->hasTable(kRaceCardTable)) g_cardScroll = g_gui->tableFirstVisibleRow(kRaceCardTable);
    // Runs before the clicks are handled, so that a race loaded by a click is the last import of
    // this frame.
    fillPendingRows();

    if (in.table == kRaceFilesTable && in.row >= 1 && in.row <= static_cast<std::int32_t>(g_rows.names.size())) {
        const std::string name = g_rows.names[static_cast<std::size_t>(in.row - 1)];
        if (in.column == kNameColumn) {
            if (!loadRaceFile(name)) {
                message("Error!", 1);
                return kResultStay;
            }
            readRaceNotes(name);
            if (g_selectedRow != 0 && g_gui->tableCellHasIcon(kRaceFilesTable, g_selectedRow, kMarkColumn))
                g_gui->setTableCellText(g_selectedRow, kMarkColumn, "", kRaceFilesTable);
            g_selectedName = name;
            g_selectedRow = in.row;
            return kResultRebuild;
        }
        if (in.column == kDeleteColumn) {
            if (!deleteRaceFile(name)) {
                message("Error!", 2);
                return kResultStay;
            }
            if (name == g_selectedName) resetRaceFileSelection();
            return kResultRebuild;
        }
    }
    // Rows 1 to runners are horses; the last row with the count is left out. The file is loaded
    // again because the row pass may have read others since.
    if (in.table == kRaceCardTable && in.row >= 1 && in.row <= g_loadedRaceCard.runners && in.column == 2) {
        loadRaceFile(g_selectedName);
        g_formSearchName = g_loadedRaceCard.horseName[static_cast<std::size_t>(in.row)];
        return kScreenFormCard;
    }
    if ((in.button == kButtonViewFormCard || in.button == kButtonViewRace) && loadRaceFile(g_selectedName)) {
        g_raceKitBrowsing = false;
        requestFormCard(nullptr, 1);
        return kScreenFormCard;
    }
    // Name, row and notes belong to the folder shown so far, so they go before the rebuild lists
    // the chosen one.
    if (in.bullet == kBulletLeagueRaces || in.bullet == kBulletGameRaces) {
        g_raceFilesLeague = in.bullet == kBulletLeagueRaces;
        resetRaceFileSelection();
        freeRaceNotes();
        return kResultRebuild;
    }
    if (g_gui->hasTable(kRaceFilesTable)) g_fileSortKey = g_gui->tableSortKey(kRaceFilesTable);
    return kResultStay;
}
