#include "screens/tools/legend_screens.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/common/legend_inclusion.h"
#include "screens/common/screen_header.h"
#include "screens/raceday/bet_table_cells.h"

std::int32_t g_chosenLegend = 0;

namespace {

using namespace betcells;

constexpr std::int32_t kSexIconBase = 339, kFlagIconBase = 279, kCareerIconBase = 381, kDeleteIcon = 353;
constexpr std::int32_t kIncludedIcon = 263, kExcludedIcon = 262;
constexpr std::int32_t kDeleteColumn = 6, kIncludeColumn = 6;
constexpr std::int32_t kTargetAgeColumn = 1, kTargetRemoveColumn = 9;
constexpr std::int32_t kRegions = 4;
constexpr const char* kColours[] = {"Black", "Brown1", "Brown2", "Brown3", "Brown4", "Brown5", "Light Grey", "Dark Grey"};
constexpr const char* kCareers[] = {"FLAT", "BUMPERS", "HURDLER", "CHASER", "NOVORJUVHURDLER", "NOVCHASER", "CROSSCOUNTRY",
                                    "HUNTERCHASER"};
constexpr const char* kCareerPaths[] = {"FLAT ONLY", "HURDLER LTR.", "NOV CHASER LTR.", "JUV HURD.", "NOV HURD."};

std::unique_ptr<HorseView> legendView(std::int32_t n) {
    auto view = std::make_unique<HorseView>();
    if (!g_engine || !g_engine->getLegendView(*view, n)) return nullptr;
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

void addTargetsTable() {
    const std::int32_t count = GameFacade::legendTargetCount(g_chosenLegend);
    g_gui->addTable(kLegendTargetsTable, 2, 1, 630, 105, 560, 300, count, 9, rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    defineColumns({40, 230, 0, 0, 150, 0, 0, 0, 30}, {1, 9}, false);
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

// The career lists and the course specialist, each shown on the legend's own value.
void drawLegendCareerLists(const HorseView& view) {
    const LegendEditValues& e = view.legendEdit;
    label("Career:", 20, 352);
    g_gui->addListBox(1, kLegendCareerList, 0, 255, 160, 350, 4, "Career", 0, 0, 40, 0, false);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kCareers)); ++k) g_gui->addListBoxItem(k + 1, kCareers[k], 0);
    g_gui->selectListBoxItem(kLegendCareerList, e.jumpsStage + 1);
    g_gui->addListBox(1, kLegendCareerPathList, 0, 255, 380, 350, 4, "Career", 0, 0, 40, 0, false);
    for (std::int32_t k = 0; k < static_cast<std::int32_t>(std::size(kCareerPaths)); ++k)
        g_gui->addListBoxItem(k + 1, kCareerPaths[k], 0);
    g_gui->selectListBoxItem(kLegendCareerPathList, e.jumpsPath);
    label("Course Specialist:", 20, 392);
    g_gui->addListBox(1, kLegendCourseList, 0, 255, 160, 390, 4, "none", 0, 0, 60, 0, false);
    g_gui->addListBoxItem(1, "none", 0);
    const std::int32_t courses = GameFacade::regionCourseCount(view.region);
    for (std::int32_t c = 1; c <= courses; ++c) g_gui->addListBoxItem(c + 1, GameFacade::courseNameIn(view.region, c), 0);
    g_gui->selectListBoxItem(kLegendCourseList, e.courseSpecialist + 1);
}

// The legend's yes-or-no traits; the two track bullets exclude each other.
void drawLegendBullets(const HorseView& view) {
    const LegendEditValues& e = view.legendEdit;
    const struct {
        std::int32_t id;
        const char* text;
        bool on;
        std::int32_t x, y;
    } bullets[] = {
        {kLeftTrackBullet, "Pref left handed tracks.", e.trackHand == 1, 20, 432},
        {kRightTrackBullet, "Pref right handed tracks.", e.trackHand == 2, 20, 456},
        {3, "Pull up in front potential.", e.pullUpInFront != 0, 20, 480},
        {5, "Out of pos. Versitile.", e.outOfPositionVersatile != 0, 20, 504},
        {7, "noviceJuvHurdler.", e.noviceJuvHurdler != 0, 320, 432},
        {8, "noviceChaser.", e.noviceChaser != 0, 320, 456},
        {9, "racedBumpers.", e.racedBumpers != 0, 320, 480},
        {10, "Fixed schedule.", e.fixedSchedule != 0, 320, 504},
        {11, "Poor over Alt c.", e.poorOverAltCode != 0, 320, 528},
    };
    for (const auto& b : bullets) {
        g_gui->addBullet(5, b.id, 0, 255, b.x, b.y, 4, false, b.text, 1, 0, 0, 16, 14, 0, 0, 0);
        g_gui->setBulletSelected(b.id, b.on);
    }
}

// The trait a bullet stands for, none for the track bullets.
std::uint8_t* bulletTrait(LegendEditValues& e, std::int32_t id) {
    switch (id) {
    case 3: return &e.pullUpInFront;
    case 5: return &e.outOfPositionVersatile;
    case 7: return &e.noviceJuvHurdler;
    case 8: return &e.noviceChaser;
    case 9: return &e.racedBumpers;
    case 10: return &e.fixedSchedule;
    case 11: return &e.poorOverAltCode;
    default: return nullptr;
    }
}

// A list or bullet of the form changed: the legend is written at once.
bool takeLegendFormChange(const FrameInput& in) {
    const std::int32_t bullet = in.bullet != 0 ? in.bullet : in.bulletAgain;
    const bool list = in.listBox == kLegendCareerList || in.listBox == kLegendCareerPathList || in.listBox == kLegendCourseList;
    if (!list && (bullet < 1 || bullet > 11)) return false;
    auto view = legendView(g_chosenLegend);
    if (!view) return false;
    LegendEditValues& e = view->legendEdit;
    if (in.listBox == kLegendCareerList && in.listItem >= 1) e.jumpsStage = static_cast<std::uint8_t>(in.listItem - 1);
    if (in.listBox == kLegendCareerPathList && in.listItem >= 1) e.jumpsPath = static_cast<std::uint8_t>(in.listItem);
    if (in.listBox == kLegendCourseList && in.listItem >= 1) e.courseSpecialist = in.listItem - 1;
    if (bullet == kLeftTrackBullet || bullet == kRightTrackBullet) {
        const std::int32_t other = bullet == kLeftTrackBullet ? kRightTrackBullet : kLeftTrackBullet;
        if (g_gui->isBulletSelected(bullet)) {
            g_gui->setBulletSelected(other, false);
            e.trackHand = bullet == kLeftTrackBullet ? 1 : 2;
        }
    } else if (std::uint8_t* trait = bulletTrait(e, bullet)) {
        *trait = g_gui->isBulletSelected(bullet) ? 1 : 0;
    }
    writeLegend(*view);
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
    if (!g_gui || !g_engine) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Legend's database");
    addBackButtons(60);
    addLegendsTable(510, false);
    g_gui->addImageButton(kButtonSaveLegends, g_gameWidth - 200, 60, 4, false, 0);
}

ScreenId legendsDatabaseScreenHandle() {
    if (!g_gui || !g_engine) return kResultStay;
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
    if (!g_gui || !g_engine) return;
    drawScreenHeader(false, false, false, 0);
    drawScreenTitle("Legend horse edit");
    addBackButtons(60);
    auto view = legendView(g_chosenLegend);
    if (!view) return;
    g_gui->drawFramedPanel(2, 10, 100, 600, 660, "", 255, false);
    label("Name:", 20, 112);
    g_gui->addInputField(1, kLegendNameField, 0, 120, 110, 1, "", 30, true, true, true, 0, 0, 17, false);
    g_gui->setInputFieldText(kLegendNameField, view->name ? view->name : "");
    label("Horse colour:", 20, 152);
    g_gui->addListBox(1, kLegendColourList, 0, 255, 160, 150, 4, "Colour", 0, 0, 40, 0, false);
    for (std::int32_t c = 1; c <= 8; ++c) g_gui->addListBoxItem(c, kColours[c - 1], 0);
    g_gui->selectListBoxItem(kLegendColourList, view->colour + 1);
    label("Location:", 20, 192);
    g_gui->addListBox(1, kLegendRegionList, 0, 255, 160, 190, 4, "Region", 0, 0, 40, 0, false);
    for (std::int32_t r = 1; r <= kRegions; ++r) g_gui->addListBoxItem(r, GameFacade::regionName(r), 0);
    g_gui->selectListBoxItem(kLegendRegionList, view->region);
    label("Pref Trainer:", 20, 232);
    g_gui->addInputField(1, kLegendTrainerField, 0, 160, 230, 1, "", 30, true, true, true, 0, 0, 17, false);
    g_gui->setInputFieldText(kLegendTrainerField, view->legendEdit.prefTrainer);
    label("Pref Jockey:", 20, 272);
    g_gui->addInputField(1, kLegendJockeyField, 0, 160, 270, 1, "", 30, true, true, true, 0, 0, 17, false);
    g_gui->setInputFieldText(kLegendJockeyField, view->legendEdit.prefJockey);
    char text[64];
    std::snprintf(text, sizeof text, "LEG. QUALITY: %i", view->legendEdit.legendQuality);
    label(text, 20, 312);
    drawLegendCareerLists(*view);
    drawLegendBullets(*view);
    addTargetsTable();
}

ScreenId legendEditScreenHandle() {
    if (!g_gui || !g_engine) return kResultStay;
    const FrameInput& in = g_frameInput;
    if (takeLegendFormChange(in)) return kResultStay;
    if (in.table == kLegendTargetsTable && in.row >= 1) {
        if (in.column == kTargetAgeColumn) GameFacade::stepLegendTarget(g_chosenLegend, in.row);
        else if (in.column == kTargetRemoveColumn) GameFacade::removeLegendTarget(g_chosenLegend, in.row);
        else return kResultStay;
        return kResultRebuild;
    }
    if (in.listBox == kLegendColourList && in.listItem >= 1) {
        if (auto view = legendView(g_chosenLegend)) {
            view->colour = static_cast<std::uint8_t>(in.listItem - 1);
            writeLegend(*view);
        }
    }
    if (in.listBox == kLegendRegionList && in.listItem >= 1) {
        if (auto view = legendView(g_chosenLegend)) {
            view->region = in.listItem;
            writeLegend(*view);
        }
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
    return kResultStay;
}

void includeLegendsScreenSetup() {
    if (!g_gui || !g_engine) return;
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
    if (!g_gui || !g_engine) return kResultStay;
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
