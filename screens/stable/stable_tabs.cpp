#include "screens/stable/stable_tabs.h"

#include <string>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/new_game.h"
#include "facade/views/people_views.h"
#include "screens/stable/day_flow.h"

namespace {

std::string counted(const char* label, std::int32_t count) {
    return std::string(label) + " (" + std::to_string(count) + ")";
}

}  // namespace

void drawStableTabs() {
    g_gui->addFramedPanel(kStableTabsPanel, 2, 4, 130, g_gameWidth - 4, g_gameHeight - 138, "", 170, true);
    const bool enterRaces = GameFacade::gameRunning() && GameFacade::programmeDayCount() > 1;
    g_gui->addPanelTab(1, "Summary", 172, true);
    g_gui->addPanelTab(2, counted("My racing stable", g_trainerView.inTrainingCount).c_str(), 163, true);
    g_gui->addPanelTab(3, "Enter races", 177, enterRaces);
    g_gui->addPanelTab(4, "Stable info.", 179, true);
    g_gui->addPanelTab(5, "Finance", 178, true);
    g_gui->addPanelTab(6, counted("My breeding", g_trainerView.breedingCount).c_str(), 224, true);
    g_gui->addPanelTab(7, counted("Field", g_trainerView.outToGrassCount).c_str(), 163, true);
    g_gui->addPanelTab(8, "Diary", 166, true);
    g_gui->selectPanelTab(g_stableTab, kStableTabsPanel);
}
