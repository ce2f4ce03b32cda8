// frontbench: times the setup pass and the handler frames of the main menu and of the game options
// screen, each the work of a frame before the flip (input, widgets, the page drawn into the set's
// canvas and stretched on screen, the pointer, the scaled present), over many runs, with a fresh per-user folder. The frame wait
// and the flip are left out. Prints the mean and the median of each in milliseconds.
// Usage (from the build folder): xvfb-run -a -s "-screen 0 1280x1024x24" bin/frontbench [runs]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/menu_page.h"
#include "screens/screen_registry.h"
#include "tools/common/bench_game.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, std::vector<double> times) {
    if (times.empty()) return;
    double total = 0;
    for (double t : times) total += t;
    std::sort(times.begin(), times.end());
    std::printf("%-28s mean %7.3f ms  median %7.3f ms  over %zu\n", what, total / static_cast<double>(times.size()),
                times[times.size() / 2], times.size());
}

// One handler frame of the menu as the state machine runs it, up to the present.
double handlerFrame() {
    const Clock::time_point start = Clock::now();
    g_gui->update(false);
    g_frameInput = FrameInput{};
    g_frameInput.key = g_gui->lastKey();
    handleScreen();
    g_renderTarget.endIfActive();
    g_gui->drawCursorAndTooltip();
    g_gui->endScaledTarget();
    g_gui->presentScaled();
    const double ms = millisecondsSince(start);
    g_gui->window()->flipBackBuffer(false);
    return ms;
}

// The screen's setup pass as the shell runs it, timed over the runs; the screen stays set up.
std::vector<double> setupPasses(ScreenId screen, int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setScreen(screen);
        const Clock::time_point start = Clock::now();
        g_gui->update(true);
        setupScreen();
        times.push_back(millisecondsSince(start));
        g_gui->endScaledTarget();
        g_gui->window()->flipBackBuffer(false);
    }
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const std::filesystem::path user = std::filesystem::temp_directory_path() / "frontbench-user";
    if (!openBenchGui(user)) {
        std::fprintf(stderr, "frontbench: no window (needs a display)\n");
        return 1;
    }

    std::vector<double> setups = setupPasses(kScreenMainMenu, runs), attract, list;
    for (int i = 0; i < runs; ++i) attract.push_back(handlerFrame());
    g_menuStartTime = KMiscTools::getMilliseconds() - kAttractMilliseconds - 1;
    handlerFrame();
    for (int i = 0; i < runs; ++i) list.push_back(handlerFrame());
    std::printf("main menu in %i x %i (layout %i)\n", g_gameWidth, g_gameHeight, g_gui->screenClass());
    report("setup pass", setups);
    report("handler frame, attract page", attract);
    report("handler frame, menu list", list);

    std::vector<double> optionsSetups = setupPasses(kScreenGameOptions, runs), options;
    for (int i = 0; i < runs; ++i) options.push_back(handlerFrame());
    std::printf("game options\n");
    report("setup pass", optionsSetups);
    report("handler frame", options);
    g_gui->stopChannel(0);
    delete g_gui;
    g_gui = nullptr;
    std::filesystem::remove_all(user);
    return 0;
}
