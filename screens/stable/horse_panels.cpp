#include "screens/stable/horse_panels.h"

#include <array>
#include <cstdio>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/bet_table_cells.h"

std::vector<ShownBar> g_conditionBarsShown;
std::vector<ShownBar> g_statBarsShown;

namespace {

constexpr std::int32_t kBarHeight = 190, kBarKind = 1, kValueBarKind = 2, kBarBackAlpha = 50, kDimmed = 100;
constexpr std::int32_t kStatsTable = 1, kStatsHeight = 360, kStatsRow = 17, kStatsBarWidth = 160;
constexpr std::int32_t kLabelFont = 17, kHelpFont = 65, kHeadingFont = 16;
constexpr std::int32_t kStatsBarX = 222, kStatsHelpX = 389;
constexpr std::int32_t kStatsBarStyle = 2, kPotentialStyle = 5, kRealisedStyle = 6;
// The stable view's flags of the starting stalls and the schooling fences.
constexpr std::size_t kStallsFacilityByte = 2, kFencesFacilityByte = 3;

bool ownHorse(const HorseView& h) {
    // A view without a horse counts as the player's: it shows the bars.
    return h.id == 0 || (h.trainerId != 0 && GameFacade::isPlayerTrainer(h.trainerId, currentPlayer()));
}

struct StatRow {
    const char* label;
    const char* help;
};
constexpr std::array<StatRow, GameFacade::kHorseStatBars - 1> kStatRows = {{
    {"  Potential rating:", "The degree of absolute potential (dark green) and realised potential (light green)."},
    {"  Battling qualities:", "The ability (depending on certain factors) of the horse to 'dig deep' in the closing stages of a race"},
    {"  Constitution:", "The higher this bar the higher the potential for the horse to take more racing."},
    {"  Confidence:", "Poor results may cause a horse with low confidence to underperform."},
    {"  Cruising burst:", "The degree to which a horse can quicken above it's cruising speed."},
    {"  Extra speed rating:", "The horses 'flat out' speed rating (race speed can be affected by many factors)."},
    {"  Deterioration potential:", "The potential a horse's form has to deteriorate as it ages."},
    {"  Enthusiasm:", "The lower this bar the more likely the horse is to exhibit lazy behaviour on the race track."},
    {"  Finish application:", "The horses ability to apply itself in a hard finish (not related to battling qualities)."},
    {"  Consistency:", "If low consistancy the horse is less likely to hold's it's form during the season."},
    {"  Distance adaptability:", "The more adaptable the more likely a horse is to perform over a wider race of distances."},
    {"  Going/Surface adaptability:", "The more adaptable the more likely a horse is to perform over a wider race of going conditions."},
    {"  Juvenile constitution:", "The higher this bar the higher the potential for the horse to take more racing as a youngster."},
    {"  Maturity rate:", "The rate at which a young horse matures."},
    {"  Training adaption:", "The horse is more adaptable regarding special training and will learn quicker."},
    {"  Jumping ability potential:", "The potential a horse has for learning to jump safely."},
    {"  Jumping speed potential:", "The potential a horse has for learning to jump quickly."},
    {"  Quirks:", "The horse is likely to display quirk(s) at some point."},
}};

void drawFollowButtons(const HorseView& h, std::int32_t x, std::int32_t y) {
    std::uint8_t status = 0;
    if (GameFacade::followStatus(currentPlayer(), h.id, &status) != 0) {
        // Below the follow buttons, so that a double click on one does not undo it.
        g_gui->addTextButton(kHorseUnfollowButton, x + 7, y + 74, 118, "Stop following");
        return;
    }
    g_gui->addTextButton(kHorseFollowButton, x + 7, y + 6, 118, "Follow");
    g_gui->setLastButtonValues(17, 0);
    g_gui->addTextButton(kHorseFollowQuietlyButton, x + 7, y + 40, 118, "Quiet follow");
}

}  // namespace

std::string horseHealthReportText(const HorseView& h) {
    if (h.trainerId == 0 || GameFacade::playerOfTrainer(h.trainerId) == 0) return {};
    const GameFacade::HorseHealth health = GameFacade::horseHealth(h.id);
    if (health.days == 0) return {};
    const auto text = [](const char* t) { return t ? t : ""; };
    char report[600];
    if (!health.diagnosed)
        std::snprintf(report, sizeof report,
                      "ALERT: This horse is displaying symptoms: %s You have the option of paying for a VET'S DIAGNOSIS "
                      "by selecting the option from the top of this screen, diagnosing yourself or ignoring any symptoms.",
                      text(GameFacade::symptomText(health.ailment)));
    else if (health.days < GameFacade::kOpenAilmentDays)
        std::snprintf(report, sizeof report, "Head lad report: %s. Injury: %s. Recovery estimate: Up to %i week(s).",
                      text(h.headLadReport), text(GameFacade::ailmentText(health.ailment)), health.days / 7 + 1);
    else
        std::snprintf(report, sizeof report,
                      "Head lad report: Severe Injury. Possibly career ending. I do not recommend perservering with this "
                      "horse. Injury: %s. Recovery estimate: Long/Unknown.",
                      text(GameFacade::ailmentText(health.ailment)));
    return report;
}

bool diagnosisOffered(const HorseView& h) {
    if (h.id == 0 || h.trainerId == 0 || !GameFacade::isPlayerTrainer(h.trainerId, currentPlayer())) return false;
    const GameFacade::HorseHealth health = GameFacade::horseHealth(h.id);
    return health.days != 0 && !health.diagnosed;
}

void addDiagnosisBullet(std::int32_t x, std::int32_t y) {
    g_gui->addBullet(5, kDiagnosisBullet, 14, 255, x, y, 4, false, "Buy diagnosis.", 1, 0, 0, 20, 24, 0, 0, 0);
}

bool buyDiagnosis(std::int32_t horseId) {
    const bool found = GameFacade::callVet(currentPlayer(), horseId);
    betcells::message(found ? "Success!" : "Diagnosis failed!", 2);
    g_gui->deselectBullet(kDiagnosisBullet);
    return found;
}

void drawHorseConditionPanel(const HorseView& h, std::int32_t x, std::int32_t y, bool noHelpButton) {
    if (x == 0 && y == 0) {
        x = 10;
        y = 120;
    }
    g_conditionBarsShown.clear();
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx//misc//statspan.png", 255, x, y, 0, 255, 255, 255, nullptr, false);
    if (h.isLiveHorse == 0 && h.id != 0) return;
    if (!ownHorse(h)) {
        drawFollowButtons(h, x, y);
        return;
    }
    TrainerView trainer{};
    StableView stable{};
    if (GameFacade::gameRunning() && h.trainerId != 0 && GameFacade::getTrainerView(trainer, h.trainerId) && trainer.stableId != 0)
        GameFacade::getStableView(stable, trainer.stableId);
    const bool everyFacility = g_generalSettings.getByte(flowsettings::kTrainingOption) != 0;
    const bool jumping = everyFacility || stable.facilityBytes[kFencesFacilityByte] != 0;
    const bool trap = everyFacility || stable.facilityBytes[kStallsFacilityByte] != 0;
    GameFacade::HorseConditionBars bars;
    GameFacade::horseConditionBars(h.id, bars);

    static const char* const kIcons[7] = {"fitness", "condition", "speed", "stamina", "accel", "jump", "trap"};
    for (std::int32_t k = 0; k < 7; ++k) {
        const bool dim = (k == 5 && !jumping) || (k == 6 && !trap);
        char file[64];
        std::snprintf(file, sizeof file, "gfx//icons//%s.png", kIcons[k]);
        g_gui->drawImage(file, dim ? kDimmed : 255, x + 13 + 13 * k, y + 202, 0, 255, 255, 255, nullptr, false);
    }
    const auto bar = [&](const char* label, std::int32_t barX, std::int32_t percent, std::int32_t kind) {
        g_gui->drawProgressBarVertical(barX, y + 11, kBarHeight, static_cast<float>(percent), kind, kBarBackAlpha);
        g_conditionBarsShown.push_back({label, percent});
    };
    bar("fitness", x + 12, bars.fitness, kBarKind);
    bar("condition", x + 25, bars.condition, kBarKind);
    bar("condition value", x + 29, bars.conditionValue, kValueBarKind);
    bar("speed", x + 38, bars.speed, kBarKind);
    bar("stamina", x + 51, bars.stamina, kBarKind);
    bar("acceleration", x + 64, bars.acceleration, kBarKind);
    if (jumping) bar("jumping", x + 77, bars.jumping, kBarKind);
    if (trap) bar("trap", x + 90, bars.trap, kBarKind);
    if (!noHelpButton) g_gui->addTextButton(kHorseStatsHelpButton, x + 104, y + 4, 24, "?");
}

std::int32_t horseStatsPanelWidth(bool withHelp) {
    if (!withHelp) return 400;  // labels and bars only
    return g_gameWidth > 1280 ? 1264 : g_gameWidth - 20;
}

void drawHorseStatsPanel(const HorseView& h, std::int32_t x, std::int32_t y, bool withHelp) {
    g_statBarsShown.clear();
    std::array<int, GameFacade::kHorseStatBars> stats{};
    GameFacade::horseStatBars(h.id, stats);
    g_gui->addTable(kStatsTable, 2, 1, x, y, horseStatsPanelWidth(withHelp), kStatsHeight, 0, 1, betcells::rowHeight(), 0,
                    false, 0, 0, 255, 0, 0, false, 0);
    g_gui->setTableCaption("Horse Stats", 0, false);
    g_gui->drawTable(kStatsTable);
    g_gui->beginOffscreen();
    std::int32_t row = y + 5;
    for (std::size_t k = 0; k < kStatRows.size(); ++k) {
        if (k == 3) {
            g_gui->setFont(kHeadingFont);
            g_gui->drawTextAt("Secondary stats:", x + 8, row);
            row += kStatsRow;
        }
        g_gui->setFont(kLabelFont);
        g_gui->drawTextAt(kStatRows[k].label, x + 8, row);
        // The potential row draws the absolute potential with the realised one over it.
        const std::size_t value = k == 0 ? 0 : k + 1;
        g_gui->drawProgressBar(x + kStatsBarX, row + 2, kStatsBarWidth, static_cast<float>(stats[value]),
                               k == 0 ? kPotentialStyle : kStatsBarStyle, kBarBackAlpha);
        g_statBarsShown.push_back({kStatRows[k].label, stats[value]});
        if (k == 0) {
            g_gui->drawProgressBar(x + kStatsBarX, row + 2, kStatsBarWidth, static_cast<float>(stats[1]), kRealisedStyle, 0);
            g_statBarsShown.push_back({"  Realised potential:", stats[1]});
        }
        if (withHelp) {
            g_gui->setFont(kHelpFont);
            g_gui->drawTextAt(kStatRows[k].help, x + kStatsHelpX, row + 2);
        }
        row += kStatsRow;
    }
}
