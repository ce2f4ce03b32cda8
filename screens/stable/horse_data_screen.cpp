// The horse data page. The shown horse and tab travel in words 0 and 2 of the screen's return
// state, so a Back to this page shows the same horse on the same tab.
#include "screens/stable/horse_data_screen.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/race_views.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/form_book_screen.h"
#include "screens/raceday/form_card_screen.h"
#include "screens/raceday/form_runs_table.h"
#include "screens/stable/horse_entries.h"
#include "screens/stable/horse_form_chart.h"
#include "screens/stable/horse_notable_wins.h"
#include "screens/stable/horse_offspring.h"
#include "screens/stable/horse_panels.h"
#include "screens/stable/horse_stats_help_screen.h"

// Draws one horse's page as a title bar and up to five tabs, and turns clicks into a rebuild,
// another screen or an action on the horse. The setup settles which horse and tab to show, then
// calls the drawing of that one tab; the handler reads the horse afresh and passes the input
// through a chain of helpers, where kResultStay means "not mine, try the next". Both sides share
// g_horseDataHorseId and g_horseDataTab. Input that changes the horse's stabling comes last,
// behind a check that it belongs to the current player.
std::int32_t g_horseDataHorseId = 0;
// Holds one of the kTab values below. It can name a tab the next horse lacks until
// drawHorseDataTabs has corrected it.
std::int32_t g_horseDataTab = 1;

namespace {

using betcells::icon;
using betcells::message;
using betcells::money;

constexpr std::int32_t kTabSummary = 1, kTabPast = 2, kTabLineage = 3, kTabOffspring = 4, kTabStats = 5;
constexpr std::int32_t kMaxGenerations = 5;
constexpr std::int32_t kTitleFont = 34, kSmallFont = 11, kLineFont = 2, kParentFont = 22, kParentHoverFont = 24;
constexpr std::int32_t kLabelFont = 17, kKeyFont = 26, kAverageFont = 65;
constexpr std::int32_t kBulletPicture = 5, kCheckStyle = 1, kBulletFont = 20, kBulletHoverFont = 24;
constexpr std::int32_t kTrainerHover = 2, kOwnerHover = 1;
constexpr std::int32_t kGeldingSex = 2;
// The two columns of the runs table whose clicks open the form card of that run.
constexpr std::int32_t kRunRaceColumn = 4, kRunCardColumn = 10;

std::int32_t code() { return g_codeToggle == 1 ? 1 : 0; }

// Answers a zeroed view for id 0 or without a running game, so callers can test a field such as
// id, sireId or trainerId instead of handling an error.
HorseView horseView(std::int32_t id) {
    HorseView h{};
    if (GameFacade::gameRunning() && id != 0) GameFacade::getHorseView(h, id);
    return h;
}

// Decides both what is drawn (stats tab, options panel) and what horseDataScreenHandle accepts, so
// the two cannot disagree.
bool playersHorse(const HorseView& h) {
    return h.trainerId != 0 && GameFacade::isPlayerTrainer(h.trainerId, currentPlayer());
}

// Whether the horse is among its trainer's horses that the list answers one by one (0 ends it).
template <typename List>
bool inTrainerList(const HorseView& h, List list) {
    if (h.trainerId == 0 || !GameFacade::gameRunning()) return false;
    for (std::int32_t k = 1;; ++k) {
        const std::int32_t id = list(h.trainerId, k);
        if (id == 0) return false;
        if (id == h.id) return true;
    }
}

bool atStud(const HorseView& h) { return inTrainerList(h, &GameFacade::studHorseId); }
bool atGrass(const HorseView& h) { return inTrainerList(h, &GameFacade::horseAtGrass); }

bool expired(const HorseView& h) { return h.isLiveHorse == 0; }

// Makes an owned string, so a null name is printed as empty text. A c_str() taken from the result
// lasts just until the end of the statement that calls it.
std::string text(const char* s) { return s ? s : ""; }

void drawHorseTitleBar(const HorseView& h) {
    drawScreenHeader(false, false, false, 0);
    g_gui->setFont(kTitleFont);
    char title[200];
    // A live horse is shown with its age, an expired one with its year of birth.
    if (!expired(h))
        std::snprintf(title, sizeof title, "%s (%i%s %s)", text(h.name).c_str(), h.age, guiTextOr(288, "yo"),
                      text(h.sexText).c_str());
    else
        std::snprintf(title, sizeof title, "%s (%s, born %i)", text(h.name).c_str(), text(h.sexText).c_str(),
                      GameFacade::yearsAgoToCalendarYear(h.age));
    drawScreenTitle(title);
    g_gui->beginOffscreen();
    g_gui->setFont(kSmallFont);
    const std::int32_t noteX = (g_gameWidth + g_gui->textWidth(title)) / 2 + 8;
    if (expired(h)) g_gui->drawTextAt("(horse expired)", noteX, 11);
    else if (atStud(h)) g_gui->drawTextAt("(horse breeding)", noteX, 11);
    // Both parents must be known for either to be shown, the same rule the lineage tab follows.
    if (h.sireId != 0 && h.damId != 0) {
        g_gui->addHoverText(kHorseSireHover, 50, 0, ("Sire: " + text(h.sireName)).c_str(), h.sireId, 0, kParentFont,
                            kParentHoverFont);
        g_gui->addHoverText(kHorseDamHover, 50, 13, ("Dam: " + text(h.damName)).c_str(), h.damId, 0, kParentFont,
                            kParentHoverFont);
    }
    if (GameFacade::gameMode() == 3 && h.ownerId != 0) {
        g_gui->beginOffscreen();
        g_gui->setFont(48);
        // The label is measured in the font set just above, so the owner's name starts 8 pixels
        // after the label ends; setting another font in between would misplace it.
        const std::string label = std::string(guiTextOr(187, "Owner")) + ": ";
        g_gui->drawTextAt(label.c_str(), 40, 1);
        g_gui->addHoverText(kOwnerHover, 40 + g_gui->textWidth(label.c_str()) + 8, 1, GameFacade::ownerName(h.ownerId), h.ownerId,
                            0, 48, 39);
    }
    if (h.trainerId != 0) {
        TrainerView t{};
        GameFacade::getTrainerView(t, h.trainerId);
        // A trainer without a stable leaves the brackets after the name empty.
        const std::string stable = t.stableId != 0 ? text(GameFacade::stableName(t.stableId)) : "";
        const std::string line = std::string(guiTextOr(186, "Trainer")) + ": " + text(t.name) + "  (" + stable + ")";
        g_gui->addHoverText(kTrainerHover, 10, 35, line.c_str(), h.trainerId, 0, kLineFont, 5);
    }
    const std::int32_t c = code();
    const std::string record = std::string(guiTextOr(230, "Career")) + ": " + std::to_string(h.wins[c]) + "/" +
                               std::to_string(h.runs[c]) + " " + money(h.prizeMoney[c]);
    g_gui->beginOffscreen();
    g_gui->setFont(kLineFont);
    // Right-aligned: the measured width is taken off, so the record ends 20 pixels from the edge
    // however long it is.
    g_gui->drawTextAt(record.c_str(), g_gameWidth - 20 - g_gui->textWidth(record.c_str()), 35);
}

// Summary and past performances are there for any horse; the other three tabs depend on known
// parents, on foals and on ownership. Call this before choosing what to draw, since it may change
// g_horseDataTab.
void drawHorseDataTabs(const HorseView& h) {
    g_gui->addFramedPanel(kHorseDataPanel, 2, 4, 130, g_gameWidth - 8, g_gameHeight - 138, "", 170, false);
    g_gui->addPanelTab(kTabSummary, "Summary", 179, true);
    g_gui->addPanelTab(kTabPast, "Past Performances", 177, true);
    const bool lineage = h.sireId != 0 && h.damId != 0;
    if (lineage) {
        // Uses the same count as drawLineageTab, so the label gives the generations the pedigree
        // has to show.
        const std::int32_t depth = horseLineageDepth(h.id);
        const std::string label = depth <= 1 ? "Lineage (1 gen)" : "Lineage (" + std::to_string(depth) + " gens)";
        g_gui->addPanelTab(kTabLineage, label.c_str(), 224, true);
    }
    const std::size_t foals = GameFacade::offspringOf(h.id).size();
    if (foals != 0) g_gui->addPanelTab(kTabOffspring, ("Offspring (" + std::to_string(foals) + ")").c_str(), 224, true);
    const bool stats = playersHorse(h);
    if (stats) g_gui->addPanelTab(kTabStats, "Horse Stats.", 178, true);
    // A tab the horse no longer has falls back to the summary.
    if ((g_horseDataTab == kTabLineage && !lineage) || (g_horseDataTab == kTabOffspring && foals == 0) ||
        (g_horseDataTab == kTabStats && !stats))
        g_horseDataTab = kTabSummary;
    g_gui->selectPanelTab(g_horseDataTab, kHorseDataPanel);
}

// Table 2: one row per form-book run, the newest first; cell 12 keeps the card's position.
void drawPastPerformanceTable(const HorseView& h, std::int32_t y, std::int32_t height) {
    // Comes before addTable, which takes its number of rows from g_horseFormCount.
    reloadHorseForm(h, true);
    const bool wide = g_gameWidth > 1024;
    g_gui->addTable(kHorseDataRunsTable, 2, 1, 12, y, wide ? g_gameWidth - 62 : 800, height, g_horseFormCount, 12,
                    betcells::rowHeight(), 0, false, 0, 0, 255, 0, 0, true, 0);
    // The race column takes the slack so that the widths add up to the table: in the wide layout
    // the others sum to 569, and 569 + (width - 631) is the table's width - 62. In the narrow
    // layout they sum to 800. A change to one width needs a matching change here.
    betcells::defineColumns({130, wide ? 180 : 150, 16, wide ? g_gameWidth - 631 : 261, 45, 92, 20, 50, 18, 18, 0, 0}, {1, 2, 4}, false);
    betcells::setHeaders(kHorseDataRunsTable, {293, 174, 1, 722, 200, 211, 1, 295, 1, 1, 1, 1},
                         {"Date", "Course", "", "Race", "Rtg", "Prize", "", "Pos", "", "", "", ""});
    const char* date = GameFacade::formBookDateText();
    std::string caption = guiTextOr(265, "Past performances");
    // The "since" part is left out when the form book gives no date, null or empty.
    if (date && date[0]) caption += std::string(" (") + guiTextOr(266, "since") + " " + date + ")";
    g_gui->setTableCaption(caption.c_str(), 0, false);
    formruns::fillRows(h, g_horseFormCount, {false, false});
    g_gui->drawTable(kHorseDataRunsTable);
}

void addOptionBullet(std::int32_t id, std::int32_t x, std::int32_t y, const char* label, bool enabled) {
    g_gui->addBullet(kBulletPicture, id, 0, 255, x, y, enabled ? 4 : 2, false, label, kCheckStyle, 0, 0, kBulletFont,
                     kBulletHoverFont, 0, 0, 0);
}

// The player's own horse: stud, retire and transfer bullets and the out-to-grass button.
void drawHorseOptionsPanel(const HorseView& h) {
    const bool stud = atStud(h);
    const std::int32_t x = 10, y = stud || expired(h) ? 420 : 400;
    g_gui->beginOffscreen();
    g_gui->drawFramedPanel(2, x, y, 510, 90, nullptr, 220, false);
    // An expired horse gets the empty frame and no options.
    if (expired(h)) return;
    g_gui->setFont(kLabelFont);
    g_gui->drawTextAt(guiTextOr(270, "Options:"), x + 22, y + 4);
    // A set breeding flag leaves the options visible but draws the bullets and the grass button in
    // their disabled state.
    const bool paired = h.breedingFlag != 0;
    const bool modeThree = GameFacade::gameMode() == 3;
    std::int32_t row = y + 24;
    // In game mode 3 the stud and transfer bullets are left out, and the retire bullet moves up
    // into the first row. With y at 400 it stands at 424 there and at 444 otherwise.
    if (!modeThree) {
        addOptionBullet(kHorseStudBullet, x + 10, row, stud ? "Return to main stable" : guiTextOr(300, "Send to stud"), !paired);
        row += 20;
    }
    addOptionBullet(kHorseRetireBullet, x + 10, row, guiTextOr(301, "Retire"), !paired);
    if (!modeThree) addOptionBullet(kHorseTransferBullet, x + 10, row + 20, guiTextOr(302, "Release to transfer list"), !paired);
    // The right-hand column is filled from the top: the diagnosis bullet sits below the grass
    // button when there is one and takes its place when there is not.
    std::int32_t next = y + 14;
    if (!stud && !atGrass(h)) {
        g_gui->addTextButton(kHorseGrassButton, x + 320, next, 150, "Out to grass");
        if (paired) g_gui->setButtonState(kHorseGrassButton, 2);
        next += 40;   // below the button's face
    }
    if (diagnosisOffered(h)) addDiagnosisBullet(x + 314, next + 4);
}

void drawHealthReport(const HorseView& h, std::int32_t y) {
    const std::string report = horseHealthReportText(h);
    // No report text means nothing is drawn.
    if (report.empty()) return;
    g_gui->beginOffscreen();
    g_gui->setFont(kLabelFont);
    g_gui->drawTextBox(report.c_str(), 530, y, g_gameWidth - 20, y + 76);
}

// The header and condition panels at the top, the entries (or the picked race's field) and the
// form chart in the middle row, the options and the past performances below.
void drawSummaryTab(const HorseView& h) {
    // Expired horses and those at stud share a shorter layout, with the chart and the runs moved
    // up.
    const bool resting = expired(h) || atStud(h);
    const bool own = playersHorse(h);
    drawHorseHeaderPanel(h.id, 145, 140, 560);
    drawHorseConditionPanel(h, 10, 150, false);
    drawEntriesTable(h);
    drawEntryFieldTable(h);
    // Loaded here for the chart; the runs table further down loads the form again for itself.
    reloadHorseForm(h, true);
    const std::int32_t chartY = resting ? 250 : 290;
    // A picked entry has its field drawn in the middle row, so the chart gives way to it.
    if (g_horseDataPickedEntry == 0) drawFormChart(h, g_gameWidth >= 1280 ? 600 : 530, chartY, true);
    if (own) drawHorseOptionsPanel(h);
    const std::int32_t y = resting ? (own ? 440 : 420) : 550;
    // The table runs to 20 pixels above the bottom edge but is never lower than 100: from y 550 a
    // screen of 768 gives 198, while one of 600 would give 30 and gets 100.
    drawPastPerformanceTable(h, y, std::max(100, g_gameHeight - y - 20));
    // For a horse in training the chart is at 290, so the report box spans 466 to 542 and ends
    // just above the runs at 550.
    drawHealthReport(h, chartY + 176);
}

// A name already drawn in the pedigree: the horse and the middle of its name, from which the row
// above places its parents.
struct LineageNode {
    std::int32_t id = 0;
    std::int32_t centre = 0;
};

// Draws one ancestor: the name as a link carrying the horse's id, with the average above and the
// birth year and money below. hoverId is advanced for the caller, so that no two names on the page
// share an id.
void drawLineageName(const HorseView& a, std::int32_t x, std::int32_t y, std::int32_t font, std::int32_t deadFont,
                     std::int32_t highlight, std::int32_t& hoverId) {
    const std::int32_t id = hoverId++;
    g_gui->addHoverText(id, x, y, text(a.name).c_str(), a.id, 0, a.isLiveHorse ? font : deadFont, highlight);
    // The birth year and winnings go one line below the name, whatever its font.
    const GuiHoverText* shown = g_gui->findHoverText(id);
    const std::int32_t below = shown ? shown->height + 2 : 16;
    // Prefers the first average and takes the second when the first is not positive; when neither
    // is, the line above the name is left out.
    const float average = a.averageWinTrip[0] > 0 ? a.averageWinTrip[0] : a.averageWinTrip[1];
    g_gui->beginOffscreen();
    if (average > 0) {
        char av[32];
        std::snprintf(av, sizeof av, "Av: %.2ff", average);
        g_gui->setFont(kAverageFont);
        g_gui->drawTextAt(av, x + 14, y - 10);
    }
    char line[64];
    // The second sum is used when the first is zero; the two are not added. It is printed in
    // millions with one decimal, so 2,400,000 reads 2.4m.
    const std::int32_t prize = a.prizeMoney[0] != 0 ? a.prizeMoney[0] : a.prizeMoney[1];
    std::snprintf(line, sizeof line, "%i  (%s%.1fm)", GameFacade::yearsAgoToCalendarYear(a.age), GameFacade::currencySymbol(),
                  prize / 1000000.0);
    g_gui->setFont(kAverageFont);
    g_gui->drawTextAt(line, x, y + below);
}

// The pedigree grows upwards from the horse at the bottom, one row per generation.
void drawLineageTab(const HorseView& h) {
    const std::int32_t depth = horseLineageDepth(h.id);
    if (depth == 0) return;
    g_gui->beginOffscreen();
    g_gui->setFont(kKeyFont);
    g_gui->drawTextAt("Group winner, Average winning distance.", 12, g_gameHeight - 56);
    g_gui->drawTextAt("HORSE NAME.", 12, g_gameHeight - 40);
    g_gui->drawTextAt("Birth year, Career winnings (millions).", 12, g_gameHeight - 24);
    // A short pedigree starts 30 pixels higher for each generation missing from five: at a height
    // of 768 the horse's own name is at 718 for five generations and at 658 for three.
    std::int32_t y = g_gameHeight - 50 - (depth < 5 ? (5 - depth) * 30 : 0);
    std::int32_t hoverId = kFirstLineageHover;
    g_gui->setFont(80);
    const std::int32_t own = g_gui->textWidth(text(h.name).c_str());
    g_gui->drawTextAt(text(h.name).c_str(), (g_gameWidth - own) / 2, y);
    std::vector<LineageNode> current{{h.id, g_gameWidth / 2}};
    // Half the distance between a pair shrinks as rows fill up. On a width of 1024 the base is
    // 251, giving 251, 125 and 62 for the first three rows; from the fourth the minimum of 60
    // holds.
    const std::int32_t base = (g_gameWidth - 20) / 4;
    for (std::int32_t level = 1; level <= depth && !current.empty(); ++level) {
        y -= 100;
        // Stops before a row would climb into the tabs, so a low screen shows fewer generations
        // than the tab's label counts.
        if (y < 161) break;
        const std::int32_t spacing = level == 1 ? base : std::max(60, base / (2 * level - 2));
        const std::int32_t font = level == 1 ? 80 : level == 2 ? 2 : depth < 4 ? 38 : 55;
        const std::int32_t deadFont = level == 1 ? 83 : level == 2 ? 9 : depth < 4 ? 37 : 56;
        const std::int32_t highlight = level == 1 ? 81 : level == 2 ? 5 : depth < 4 ? 39 : 57;
        std::vector<LineageNode> next;
        // Far enough left that the first name of a row is not shifted.
        std::int32_t rowRight = -1000;
        for (const LineageNode& child : current) {
            const HorseView c = horseView(child.id);
            // Skips the pair unless both are known, as horseLineageDepth does; an ancestor with
            // one known parent ends its branch here.
            if (c.sireId == 0 || c.damId == 0) continue;
            const HorseView sire = horseView(c.sireId), dam = horseView(c.damId);
            g_gui->setFont(font);
            const std::int32_t sireWidth = g_gui->textWidth(text(sire.name).c_str());
            const std::int32_t damWidth = g_gui->textWidth(text(dam.name).c_str());
            std::int32_t sireX = child.centre - sireWidth / 2 - spacing;
            // A name that would run into its left neighbour moves right, and its dam with it.
            const std::int32_t shift = std::max(0, rowRight + 5 - sireX);
            sireX += shift;
            const std::int32_t damX = child.centre - damWidth / 2 + shift + spacing;
            drawLineageName(sire, sireX, y, font, deadFont, highlight, hoverId);
            drawLineageName(dam, damX, y, font, deadFont, highlight, hoverId);
            rowRight = damX + damWidth;
            g_gui->beginOffscreen();
            g_gui->drawLine(sireX + sireWidth / 2, y + 30, child.centre - 4, y + 90, 0, 0, 0, 0.5f);
            g_gui->drawLine(damX + damWidth / 2, y + 30, child.centre + 4, y + 90, 0, 0, 0, 0.5f);
            // Passes on the place where the name was really drawn, shift included, so the next row
            // and its lines stay above the right parent.
            next.push_back({sire.id, sireX + sireWidth / 2});
            next.push_back({dam.id, damX + damWidth / 2});
        }
        current = std::move(next);
    }
}

// A link without a horse keeps the page as it is; otherwise the id is left in g_handOver for the
// next setup.
ScreenId openHorse(std::int32_t horse) {
    if (horse == 0) return kResultStay;
    g_handOver.id = horse;
    return kScreenHorseData;
}

// The run's form card, paging through the horse's cards as the table lists them.
ScreenId openRunCard(const HorseView& h, std::int32_t row) {
    // The position comes from the hidden cell, not from the row number, and is checked against the
    // loaded runs before it is handed over.
    const auto position = static_cast<std::int32_t>(g_gui->tableCellNumber(kHorseDataRunsTable, row, 12));
    if (position < 1 || position > g_horseFormCount) return kResultStay;
    requestFormCard(h.name, -1);
    g_formCardSearchCount = g_horseFormCount;
    g_formCardPosition = position;
    g_formCardKeep = true;
    return kScreenFormCard;
}

// Another trainer's horse: follow it (with or without the declaration letters) or stop.
ScreenId followInput(const FrameInput& in, const HorseView& h) {
    const std::int32_t player = currentPlayer();
    if (in.button == kHorseFollowButton || in.button == kHorseFollowQuietlyButton) {
        if (!GameFacade::followHorse(player, h.id, in.button == kHorseFollowButton ? 0 : 1)) return kResultStay;
        message("You are now FOLLOWING this horse.", 3);
        return kResultRebuild;
    }
    if (in.button == kHorseUnfollowButton) {
        if (!GameFacade::removeFromHorseStatusList(player, h.id)) return kResultStay;
        message("Removed.", 2);
        return kResultRebuild;
    }
    return kResultStay;
}

// Carries out a clicked option at once, without asking for confirmation. A refusal switches the
// bullet off by hand, because without a rebuild it would stay ticked.
ScreenId runOption(std::int32_t bullet, const HorseView& h) {
    const std::int32_t player = currentPlayer();
    if (bullet == kHorseStudBullet) {
        // Checked before the direction is known, so an auction blocks the return from stud as well
        // as the move to it.
        if (GameFacade::isHorseInAuction(h.id)) {
            message("Not possible. This horse due for auction!", 3);
            g_gui->deselectBullet(kHorseStudBullet);
            return kResultStay;
        }
        if (atStud(h)) {
            GameFacade::takeFromStud(player, h.id);
            return kResultRebuild;
        }
        // Comes after the return branch, so it stops geldings just on the way to stud.
        if (h.sex == kGeldingSex) {
            message("Not possible. This horse is a gelding!", 3);
            g_gui->deselectBullet(kHorseStudBullet);
            return kResultStay;
        }
        GameFacade::moveToStud(player, h.id);
        return kResultRebuild;
    }
    if (bullet == kHorseRetireBullet) {
        GameFacade::retireHorse(player, h.id);
        return kResultRebuild;
    }
    if (bullet == kHorseTransferBullet) {
        GameFacade::offerForTransfer(player, h.id);
        return kResultRebuild;
    }
    return kResultStay;
}

}  // namespace

// Counts generations by replacing a list of horses with the list of their parents until none is
// left. One branch is enough to count: if just the sire has known parents, the depth is 2. The
// limit of five keeps it to 31 lookups at most and also ends it if the data ran in a circle.
std::int32_t horseLineageDepth(std::int32_t horseId) {
    std::vector<std::int32_t> generation{horseId};
    std::int32_t depth = 0;
    while (depth < kMaxGenerations) {
        std::vector<std::int32_t> parents;
        for (const std::int32_t id : generation) {
            const HorseView h = horseView(id);
            // A horse with one known parent adds nothing, since the pedigree is drawn in pairs.
            if (h.sireId != 0 && h.damId != 0) {
                parents.push_back(h.sireId);
                parents.push_back(h.damId);
            }
        }
        if (parents.empty()) break;
        ++depth;
        generation = std::move(parents);
    }
    return depth;
}

// Returns the page to its first state: summary tab, no picked entry, no form filters. The shown
// horse itself is not touched.
void resetHorseDataView() {
    g_horseDataTab = kTabSummary;
    g_horseDataPickedEntry = 0;
    clearFormFilters();
}

void horseDataScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    // A horse stored in the return state takes precedence over one handed over, so coming back is
    // not overridden by an id that another screen left in g_handOver.
    const std::int32_t back = g_screenState.selection[0];
    if (back != 0) {
        g_horseDataHorseId = back;
        if (g_screenState.selection[2] != 0) g_horseDataTab = g_screenState.selection[2];
    } else if (g_handOver.id != 0) {
        // A page opened afresh on a horse starts on its summary.
        if (g_handOver.id != g_horseDataHorseId) resetHorseDataView();
        g_horseDataHorseId = g_handOver.id;
    }
    const HorseView h = horseView(g_horseDataHorseId);
    // No such horse: the page still gets a header and the back buttons, so the player can leave.
    if (h.id == 0) {
        drawScreenHeader(false, false, false, 0);
        addBackButtons(0);
        return;
    }
    drawHorseTitleBar(h);
    addHelpButton();
    addBackButtons(0);
    // Must come before the tab is tested below, because it may fall back to the summary.
    drawHorseDataTabs(h);
    if (g_horseDataTab == kTabSummary) drawSummaryTab(h);
    else if (g_horseDataTab == kTabPast) {
        // The notable wins at the foot with the chart beside them; the runs above.
        const std::int32_t top = drawNotableWinsTable(h);
        // With wins below, the runs end 30 pixels above them: a top of 500 gives a height of 282
        // from 188, ending at 470. A top of 0 means no wins table, and the runs reach to 20 pixels
        // from the bottom.
        drawPastPerformanceTable(h, 188, top != 0 ? top - 218 : g_gameHeight - 208);
        drawFormFilterLists();
        if (top != 0) drawFormChart(h, 12 + kNotableWinsWidth + 4, top - 20, false);
    } else if (g_horseDataTab == kTabLineage) drawLineageTab(h);
    else if (g_horseDataTab == kTabOffspring) drawOffspringTab(h);
    else if (g_horseDataTab == kTabStats) drawHorseStatsPanel(h, 10, 180, false);
    g_renderTarget.endIfActive();
}

ScreenId horseDataScreenHandle() {
    if (!g_gui || !GameFacade::gameRunning()) return kResultStay;
    const FrameInput& in = g_frameInput;
    const std::int32_t shown = g_horseDataHorseId;
    if (shown == 0) return kResultStay;
    // Stored on every pass, before any return, so that whichever link leaves the page, the way
    // back finds this horse and tab.
    g_screenState.selection[0] = shown;
    g_screenState.selection[2] = g_horseDataTab;
    // A click on the tab already open is ignored, which saves a needless rebuild.
    if (in.panelTab == kHorseDataPanel && in.panelTabValue != 0 && in.panelTabValue != g_horseDataTab) {
        g_horseDataTab = in.panelTabValue;
        g_screenState.selection[2] = g_horseDataTab;
        return kResultRebuild;
    }
    const HorseView h = horseView(shown);
    if (in.link == kOwnerHover && h.ownerId != 0) {
        g_handOver.id = h.ownerId;
        return kScreenOwnerData;
    }
    if (in.link == kTrainerHover && h.trainerId != 0) {
        g_handOver.id = h.trainerId;
        return kScreenTrainerData;
    }
    // Every hover id from kFirstLineageHover up is taken for a pedigree name, so other links on
    // the page need ids below it. The link's value is the horse to open.
    if (in.link == kHorseSireHover || in.link == kHorseDamHover || in.link >= kFirstLineageHover) return openHorse(in.linkValue);
    if (in.button == kButtonHorseRaceTable) {
        g_handOver.id = shown;
        return kScreenHorseRaceTable;
    }
    if (in.table == kHorseDataRunsTable && in.row > 0 && (in.column == kRunCardColumn || in.column == kRunRaceColumn))
        return openRunCard(h, in.row);
    if (in.button == kHorseStatsHelpButton) {
        g_handOver.id = shown;
        return kScreenHorseStatsHelp;
    }
    // The helpers from here on answer kResultStay for input that is not theirs, so their order
    // decides who gets it first.
    if (const ScreenId followed = followInput(in, h); followed != kResultStay) return followed;
    if (in.button == kHorseClearFiltersButton || in.listBox != 0) {
        // The clear button wins over a list box; a list box that changed no filter leaves the page
        // alone.
        if (in.button == kHorseClearFiltersButton) clearFormFilters();
        else if (!takeFormFilterLists()) return kResultStay;
        return kResultRebuild;
    }
    if (const ScreenId picked = handleEntriesInput(in, h); picked != kResultStay) return picked;
    if (const ScreenId foal = handleOffspringInput(in); foal != kResultStay) return foal;
    if (const ScreenId win = handleNotableWinsInput(in); win != kResultStay) return win;
    // Everything below acts on the horse, so this check has to stay ahead of it. Following,
    // filters and links above work for any trainer's horse.
    if (!playersHorse(h)) return kResultStay;
    if (in.button == kHorseGrassButton) {
        // The facade answers with the reason for a refusal; null or empty text means that the
        // horse has gone to grass.
        const char* refusal = GameFacade::sendToGrass(h.trainerId, h.id);
        if (refusal != nullptr && *refusal != 0) {
            message(refusal, 5);
            return kResultStay;
        }
        message("Horse sent to grass.", 3);
        return kResultRebuild;
    }
    if (in.bullet == kHorseStudBullet || in.bullet == kHorseRetireBullet || in.bullet == kHorseTransferBullet)
        return runOption(in.bullet, h);
    // The page is rebuilt only when the purchase went through.
    if (in.bullet == kDiagnosisBullet) return buyDiagnosis(h.id) ? kResultRebuild : kResultStay;
    return kResultStay;
}
