#include "screens/tools/legend_screens.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/racing_facts.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "screens/common/legend_inclusion.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/tools/legend_form.h"
#include "screens/tools/showcase_list.h"
#include "app/general_settings.h"

std::int32_t g_chosenLegend = 0;
std::int32_t g_legendEditorRegion = 0;

namespace {

using namespace betcells;

constexpr std::int32_t kSexIconBase = 339, kFlagIconBase = 279, kCareerIconBase = 381, kDeleteIcon = 353;
constexpr std::int32_t kIncludedIcon = 263, kExcludedIcon = 262;
constexpr std::int32_t kDeleteColumn = 6, kIncludeColumn = 6;
constexpr std::int32_t kTargetAgeColumn = 1, kTargetRemoveColumn = 9;
constexpr std::int32_t kShowcaseRegionColumn = 9, kShowcaseRaceColumn = 10;
constexpr std::int32_t kLocationRowY = 204, kShowcasesY = 280;
constexpr std::int32_t kRegions = 4;
constexpr const char* kColours[] = {"Black", "Brown1", "Brown2", "Brown3", "Brown4", "Brown5", "Light Grey", "Dark Grey"};
constexpr const char* kCareers[] = {"FLAT", "BUMPERS", "HURDLER", "CHASER", "NOVORJUVHURDLER", "NOVCHASER", "CROSSCOUNTRY",
                                    "HUNTERCHASER"};
constexpr const char* kCareerPaths[] = {"FLAT ONLY", "HURDLER LTR.", "NOV CHASER LTR.", "JUV HURD.", "NOV HURD."};

std::unique_ptr<HorseView> legendView(std::int32_t n) {
    auto view = std::make_unique<HorseView>();
    if (!GameFacade::gameRunning() || !GameFacade::getLegendView(*view, n)) return nullptr;
    return view;
}

void nameCell(std::int32_t row, const HorseView& h) {
    g_gui->setTableCellText(row, 1, h.name ? h.name : "");
    icon(kSexIconBase + h.sex, row, 1);
    if (h.region >= 1 && h.region <= kRegions) icon(kFlagIconBase + h.region, row, 1);
}

void addLegendsTable(std::int32_t width, bool inclusion) {
    const std::int32_t count = GameFacade::legendCount();
    g_gui->addTable(kLegendsTable, 2, 1, 10, 120, width, 448, count, 6, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    if (inclusion) {
        defineColumns({170, 120, 120, 50, 30, 40}, {6}, true);
        setHeaders(kLegendsTable, {1, 1, 1, 1, 1, 1}, {"", "", "", "", "", ""});
        const char* headers[] = {"Horse", "Pref. trainer", "Pref. jockey", "S-Age", "", "Inc."};
        for (std::int32_t c = 1; c <= 6; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kLegendsTable);
    } else {
        defineColumns({180, 130, 60, 40, 50, 30}, {1, 6}, true);
        const char* headers[] = {"Horse", "Pref. trainer", "Targets", "", "L Qual", ""};
        for (std::int32_t c = 1; c <= 6; ++c) g_gui->setTableCellText(0, c, headers[c - 1], kLegendsTable);
    }
    char caption[48];
    std::snprintf(caption, sizeof caption, "Legends (%i)", count);
    g_gui->setTableCaption(caption, 0, false);
    for (std::int32_t n = 1; n <= count; ++n) {
        auto view = legendView(n);
        if (!view) continue;
        nameCell(n, *view);
        g_gui->setTableCellText(n, 2, GameFacade::legendTrainerName(n));
        if (inclusion) {
            g_gui->setTableCellText(n, 3, GameFacade::legendJockeyName(n));
            g_gui->setTableCellNumber(n, 4, GameFacade::legendStartAge(n));
            icon(kCareerIconBase + GameFacade::legendCareerFlag(n), n, 5);
            icon(GameFacade::legendIncluded(n) != 0 ? kIncludedIcon : kExcludedIcon, n, kIncludeColumn);
        } else {
            g_gui->setTableCellNumber(n, 3, GameFacade::legendTargetCount(n));
            icon(kCareerIconBase + GameFacade::legendCareerFlag(n), n, 4);
            g_gui->setTableCellNumber(n, 5, view->legendEdit.legendQuality);
            icon(kDeleteIcon, n, kDeleteColumn);
        }
    }
    g_gui->drawTable(kLegendsTable);
}

// The schedule and the showcases keep to the screen in the smallest layout.
std::int32_t sideTablesWidth() { return std::min(560, g_gameWidth - 640); }

// The region whose showcases the editor offers: the settings' home region until one is chosen.
std::int32_t editorRegion() {
    if (g_legendEditorRegion < 1 || g_legendEditorRegion > GameFacade::regionCount())
        g_legendEditorRegion = std::clamp(g_generalSettings.getInt(GeneralSettings::kHomeRegion), 1,
                                          std::max(1, GameFacade::regionCount()));
    return g_legendEditorRegion;
}

std::int32_t g_showcasesScroll = 0, g_targetsScroll = 0;

void drawLocationRow() {
    drawShowcaseLocationList(kLegendLocationList, editorRegion(), 630, kLocationRowY);
    addCodeToggle(std::min(1040, g_gameWidth - 60), kLocationRowY - 4, false);
}

// Table 2: the editor region's showcase races; a click on a name makes it a target.
void addShowcasesTable() {
    const std::int32_t region = editorRegion();
    const std::vector<GameFacade::RaceInfo> races = showcaseRacesOf(region);
    const auto count = static_cast<std::int32_t>(races.size());
    const std::int32_t width = sideTablesWidth();
    const std::int32_t height = std::max(120, std::min(g_gameHeight, 768) - kShowcasesY - 40);
    g_gui->addTable(kLegendShowcasesTable, 2, 1, 630, kShowcasesY, width, height, count, 10, rowHeight(), 0, false, 0, 0,
                    255, 0, 0, true, 0);
    defineColumns({width - 270, 55, 75, 55, 0, 85, 0, 0, 0, 0}, {1}, true);
    setHeaders(kLegendShowcasesTable, {0, 0, 0, 0, 1, 0, 1, 1, 1, 1},
               {"Race", "Dist.", "Race type", "Age Grp.", "", "Course", "", "", "", ""});
    setShowcasesCaption(count);
    for (std::int32_t row = 1; row <= count; ++row) {
        const GameFacade::RaceInfo& r = races[static_cast<std::size_t>(row - 1)];
        fillShowcaseRow(row, r);
        g_gui->setTableCellNumber(row, kShowcaseRegionColumn, region);
        g_gui->setTableCellNumber(row, kShowcaseRaceColumn, r.definitionIndex);
    }
    g_gui->drawTable(kLegendShowcasesTable);
}

// The showcase race of a row becomes a target of the chosen legend.
bool addShowcaseTarget(std::int32_t row) {
    const std::int32_t at = g_gui->findTableRow(kLegendShowcasesTable, row);
    const auto region = static_cast<std::int32_t>(g_gui->tableCellNumber(kLegendShowcasesTable, at, kShowcaseRegionColumn));
    const auto index = static_cast<std::int32_t>(g_gui->tableCellNumber(kLegendShowcasesTable, at, kShowcaseRaceColumn));
    for (const GameFacade::RaceInfo& r : showcaseRacesOf(region)) {
        if (r.definitionIndex != index) continue;
        const std::string course = showcaseCourseText(r.courseId, r.layout);
        const GameFacade::LegendRaceRecord record{GameFacade::qualifiedId(region, r.courseId), r.layout, r.raceName ? r.raceName : "",
                                                  course.c_str(), r.extraBytes[1], showcaseReference(region, index)};
        return GameFacade::addLegendTarget(g_chosenLegend, record);
    }
    return false;
}

void addTargetsTable() {
    const std::int32_t count = GameFacade::legendTargetCount(g_chosenLegend);
    const std::int32_t width = sideTablesWidth();
    g_gui->addTable(kLegendTargetsTable, 2, 1, 630, 105, width, kLocationRowY - 105 - 14, count, 9, rowHeight(), 0, false, 0,
                    0, 255, 0, 0, true, 0);
    defineColumns({40, width - 250, 0, 0, 150, 0, 0, 0, 30}, {1, 9}, false);
    g_gui->setTableCellText(0, 1, "hAge", kLegendTargetsTable);
    g_gui->setTableCellText(0, 2, "Race", kLegendTargetsTable);
    g_gui->setTableCellText(0, 5, "Course", kLegendTargetsTable);
    char caption[64];
    std::snprintf(caption, sizeof caption, "This horses feature schedule (%i).", count);
    g_gui->setTableCaption(caption, 0, false);
    for (std::int32_t k = 1; k <= count; ++k) {
        GameFacade::LegendTargetRecord t{};
        if (!GameFacade::legendTarget(g_chosenLegend, k, &t)) {
            g_gui->setTableCellText(k, 2, "*UNRESOLVED*");
            continue;
        }
        g_gui->setTableCellNumber(k, kTargetAgeColumn, t.age);
        g_gui->setTableCellText(k, 2, t.raceName ? t.raceName : "*UNRESOLVED*");
        g_gui->setTableCellText(k, 5, t.raceText ? t.raceText : "");
        icon(kDeleteIcon, k, kTargetRemoveColumn);
    }
    g_gui->drawTable(kLegendTargetsTable);
}

void writeLegend(HorseView& view) {
    GameFacade::applyLegendEdit(&view, g_chosenLegend);
}

void label(const char* text, std::int32_t x, std::int32_t y) {
    g_gui->setFont(16);
    g_gui->drawTextAt(text, x, y);
}

// The preferred trainer or jockey field: a match is written with the world's spelling, an
// empty field clears the preference, anything else is refused.
void takePersonField(std::int32_t field, bool trainer) {
    auto view = legendView(g_chosenLegend);
    if (!view) return;
    const char* typed = g_gui->inputFieldText(field);
    char* target = trainer ? view->legendEdit.prefTrainer : view->legendEdit.prefJockey;
    if (typed == nullptr || typed[0] == '\0') {
        target[0] = '\0';
        writeLegend(*view);
        return;
    }
    const char* match = trainer ? matchTrainerName(typed) : matchJockeyName(typed);
    if (match == nullptr) {
        message(trainer ? "Can't match name! You must spell the trainers name exactly as seen in the game!"
                        : "Can't match name! You must spell the jockeys name exactly as seen in the game!",
                4);
        g_gui->setInputFieldText(field, "");
        return;
    }
    std::snprintf(target, kLegendNameSize, "%s", match);
    g_gui->setInputFieldText(field, target);
    writeLegend(*view);
}

// The form's top rows: the name and home region, the colour and career lists, the silks.
void drawLegendFormTop(const HorseView& view) {
    const LegendEditValues& e = view.legendEdit;
    label("Name:", 16, 108);
    g_gui->addInputField(1, kLegendNameField, 0, 70, 106, 1, "", 30, true, true, true, 0, 0, 19, false);
    g_gui->setInputFieldText(kLegendNameField, view.name ? view.name : "");
    label("Region:", 330, 108);
    g_gui->addListBox(1, kLegendRegionList, 0, 255, 390, 106, 4, "Region", 0, 0, 40, 0, false);
    for (std::int32_t r = 1; r <= kRegions; ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kLegendRegionList, view.region);
    char flag[48];
    std::snprintf(flag, sizeof flag, "gfx//icons//n%i.png", view.region);
    g_gui->drawImage(flag, 255, 560, 104, 0, 255, 255, 255, nullptr, false);

    label("Horse colour:", 16, 134);
    g_gui->addListBox(1, kLegendColourList, 0, 255, 120, 132, 4, "Colour", 0, 0, 20, 0, false);
    for (std::int32_t c = 1; c <= static_cast<std::int32_t>(std::size(kColours)); ++c) g_gui->addListBoxItem(c, kColours[c - 1], 0);
    g_gui->selectListBoxItem(kLegendColourList, view.colour + 1);
    label("Career:", 300, 134);
    g_gui->addListBox(1, kLegendCareerList, 0, 255, 360, 132, 4, "Career", 0, 0, 20, 0, false);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kCareers)); ++k) g_gui->addListBoxItem(k + 1, kCareers[k], 0);
    g_gui->selectListBoxItem(kLegendCareerList, e.jumpsStage + 1);
    g_gui->addListBox(1, kLegendCareerPathList, 0, 255, 360, 158, 4, "Career", 0, 0, 20, 0, false);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kCareerPaths)); ++k)
        g_gui->addListBoxItem(k + 1, kCareerPaths[k], 0);
    g_gui->selectListBoxItem(kLegendCareerPathList, e.jumpsPath);

    label("Silks:", 16, 160);
    drawLegendPictureLists(view, 120, 158);
}

bool formList(std::int32_t id) {
    return id == kLegendColourList || id == kLegendRegionList || id == kLegendCareerList || id == kLegendCareerPathList ||
           id == kLegendCourseList || id == kLegendPatternList || id == kLegendColoursList;
}

// A slider moved, a bullet clicked or a list of the form changed: the whole form is read back
// and the legend written at once. The region list rebuilds the form (its course list follows).
bool takeLegendFormChange(const FrameInput& in, bool& rebuild) {
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    const bool list = in.listBox != 0 && formList(in.listBox) && in.listItem >= 1;
    const bool slider = g_gui->draggedSlider() != 0;
    if (!list && !slider && (bullet < 1 || bullet > 11)) return false;
    auto view = legendView(g_chosenLegend);
    if (!view) return false;
    if (bullet == kLeftTrackBullet || bullet == kRightTrackBullet) {
        const std::int32_t other = bullet == kLeftTrackBullet ? kRightTrackBullet : kLeftTrackBullet;
        if (g_gui->isBulletSelected(bullet)) g_gui->setBulletSelected(other, false);
    }
    if (list && in.listBox == kLegendPatternList) g_gui->selectListBoxItem(kLegendColoursList, in.listItem);
    readLegendForm(*view);
    writeLegend(*view);
    rebuild = list && in.listBox == kLegendRegionList;
    return true;
}

}  // namespace

const char* matchTrainerName(const char* typed) {
    const std::int32_t id = GameFacade::trainerIdByName(typed);
    return id != 0 ? GameFacade::trainerName(id) : nullptr;
}

const char* matchJockeyName(const char* typed) {
    const std::int32_t id = GameFacade::jockeyIdByName(typed);
    return id != 0 ? GameFacade::jockeyName(id) : nullptr;
}

void legendsDatabaseScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Legend's database");
    addBackButtons(60);
    addLegendsTable(510, false);
    g_gui->addImageButton(kButtonSaveLegends, g_gameWidth - 200, 60, 4, false, 0);
}

ScreenId legendsDatabaseScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonSaveLegends) {
        GameFacade::saveLegends();
        message("Database saved!", 2);
        return kResultStay;
    }
    if (in.table == kLegendsTable && in.row >= 1 && in.row <= GameFacade::legendCount()) {
        if (in.column == 1) {
            g_chosenLegend = in.row;
            return kScreenLegendEdit;
        }
        if (in.column == kDeleteColumn) {
            GameFacade::removeLegend(in.row);
            if (g_chosenLegend == in.row) g_chosenLegend = 0;
            return kResultRebuild;
        }
    }
    return kResultStay;
}

void legendEditScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Legend horse edit");
    addBackButtons(60);
    auto view = legendView(g_chosenLegend);
    if (!view) return;
    // A little wider than 600 so the furlongs beside the distance sliders stay on it.
    g_gui->drawFramedPanel(2, 10, 100, 612, legendFormBottomBeside() ? g_gameHeight - 104 : 660, "", 255, false);
    drawLegendFormTop(*view);
    drawLegendFormColumns(*view);
    drawLocationRow();
    addShowcasesTable();
    addTargetsTable();
    restoreFirstRow(kLegendShowcasesTable, g_showcasesScroll);
    restoreFirstRow(kLegendTargetsTable, g_targetsScroll);
}

ScreenId legendEditScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    g_showcasesScroll = g_gui->tableFirstVisibleRow(kLegendShowcasesTable);
    g_targetsScroll = g_gui->tableFirstVisibleRow(kLegendTargetsTable);
    if (in.listBox == kLegendLocationList) {
        if (in.listItem < 1 || in.listItem > GameFacade::regionCount() || in.listItem == editorRegion()) return kResultStay;
        g_legendEditorRegion = in.listItem;
        g_showcasesScroll = 0;
        return kResultRebuild;
    }
    if (selectCodeToggle()) return kResultRebuild;
    if (in.table == kLegendShowcasesTable && in.row >= 1 && in.column == 1) {
        addShowcaseTarget(in.row);
        return kResultRebuild;
    }
    bool rebuild = false;
    if (takeLegendFormChange(in, rebuild)) {
        drawLegendFurlongs();
        return rebuild ? kResultRebuild : kResultStay;
    }
    if (in.table == kLegendTargetsTable && in.row >= 1) {
        if (in.column == kTargetAgeColumn) GameFacade::stepLegendTarget(g_chosenLegend, in.row);
        else if (in.column == kTargetRemoveColumn) GameFacade::removeLegendTarget(g_chosenLegend, in.row);
        else return kResultStay;
        return kResultRebuild;
    }
    if (in.inputDone == kLegendNameField) {
        auto view = legendView(g_chosenLegend);
        std::string typed = g_gui->inputFieldText(kLegendNameField);
        std::string buffer = typed;
        buffer.resize(64, '\0');
        if (const char* refusal = GameFacade::renameLegend(g_chosenLegend, buffer.data())) {
            message(refusal, 3);
            g_gui->setInputFieldText(kLegendNameField, view && view->name ? view->name : "");
        }
        return kResultRebuild;
    }
    if (in.inputDone == kLegendTrainerField) takePersonField(kLegendTrainerField, true);
    if (in.inputDone == kLegendJockeyField) takePersonField(kLegendJockeyField, false);
    drawLegendFurlongs();
    return kResultStay;
}

void includeLegendsScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Include Legends");
    g_gui->setFont(17);
    g_gui->drawTextAt("You may choose to include legendary horses in your game here.", 10, 96);
    g_gui->addImageButton(kButtonCloseLegends, g_gameWidth - 34, 2, 4, false, 0);
    addLegendsTable(545, true);
    g_gui->addTextButton(kButtonFlatLegends, 600, 200, 180, "Select All Flat");
    g_gui->addTextButton(kButtonJumpsLegends, 600, 230, 180, "Select All Jumps");
    g_gui->addTextButton(kButtonNoLegends, 600, 260, 180, "De-select All");
}

ScreenId includeLegendsScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (in.button == kButtonCloseLegends) {
        includeLegendsBack();
        popScreen();
        return kResultStay;
    }
    if (in.button == kButtonFlatLegends || in.button == kButtonJumpsLegends || in.button == kButtonNoLegends) {
        if (in.button == kButtonNoLegends) {
            for (std::int32_t n = 1; n <= GameFacade::legendCount(); ++n) GameFacade::setLegendIncluded(n, 0);
        } else {
            includeLegends(in.button == kButtonFlatLegends ? LegendChoice::flatOnly : LegendChoice::jumpsOnly);
        }
        return kResultRebuild;
    }
    if (in.table == kLegendsTable && in.column == kIncludeColumn && in.row >= 1 && in.row <= GameFacade::legendCount()) {
        GameFacade::setLegendIncluded(in.row, GameFacade::legendIncluded(in.row) != 0 ? 0 : 1);
        return kResultRebuild;
    }
    return kResultStay;
}

bool includeLegendsBack() {
    GameFacade::enterLegends();
    return false;
}
