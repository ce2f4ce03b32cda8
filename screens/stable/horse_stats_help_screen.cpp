#include "screens/stable/horse_stats_help_screen.h"

#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/views.h"
#include "facade/views/horse_view.h"
#include "screens/common/horse_header.h"
#include "screens/common/screen_header.h"
#include "screens/stable/horse_panels.h"
#include "screens/stable/training_screen.h"

std::int32_t g_horseStatsHelpHorseId = 0;

namespace {

constexpr std::int32_t kTitleFont = 34, kFullLayoutHeight = 768;

std::string text(const char* s) { return s ? s : ""; }

}  // namespace

void horseStatsHelpScreenSetup() {
    if (!g_gui || !GameFacade::gameRunning()) return;
    if (g_handOver.id != 0) g_horseStatsHelpHorseId = g_handOver.id;
    else if (g_trainHorse != 0) g_horseStatsHelpHorseId = g_trainHorse;
    HorseView h{};
    GameFacade::getHorseView(h, g_horseStatsHelpHorseId);
    addHelpButton();
    drawScreenHeader(true, false, false, 0);
    addBackButtons(0);
    drawScreenHeader(false, false, false, 0);
    g_gui->setFont(kTitleFont);
    std::string title = text(h.name);
    if (h.id != 0)
        title += h.isLiveHorse != 0
                     ? " (" + std::to_string(h.age) + guiTextOr(288, "yo") + " " + text(h.sexText) + ")"
                     : " (" + text(h.sexText) + ")";
    drawScreenTitle(title.c_str());
    if (g_gameHeight < kFullLayoutHeight) {
        drawHorseStatsPanel(h, 8, 140, true);
    } else {
        // The header panel's race table button needs the wider panel; the condition panel goes
        // beside it.
        drawHorseHeaderPanel(h.id, 10, 92, 560);
        drawHorseConditionPanel(h, 590, 72, true);
        drawHorseStatsPanel(h, 8, 392, true);
    }
    g_renderTarget.endIfActive();
}

ScreenId horseStatsHelpScreenHandle() { return kResultStay; }
