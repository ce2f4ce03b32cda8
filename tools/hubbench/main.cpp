// hubbench: times the race-day hub's build pass and one handler frame with the pointer over a
// runner row, on the next race of a new game raced for some days, its field made 24 runners.
// HubSetupPass is the whole setup pass as the shell runs it (the backdrop included),
// HubCardBuild the hub's card alone.
// FlatHubFrame is the hub flat's frame of the betting mode up to the flip (the GUI pass, the
// flat's handler, the cursor and the scaled present), with the room quiet (0) or a visit's
// figure half way out under the veil (1).
// Usage (from the program folder, with a display): hubbench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_pages.h"
#include "screens/screen_registry.h"
#include "tools/common/race_day_bench.h"

namespace {

constexpr int kField = 24;

bool startHubGame() { return startRaceDayBenchGame("hubbench", kField); }

void HubSetupPass(benchmark::State& state) {
    for (auto _ : state) {
        setScreen(kScreenRaceDay);
        setupScreen();
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(HubSetupPass)->Unit(benchmark::kMillisecond);

// The hub's own part of the pass: the card without the shell's backdrop.
void HubCardBuild(benchmark::State& state) {
    for (auto _ : state) {
        g_gui->clearWidgets();
        buildRaceDayScreen();
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(HubCardBuild)->Unit(benchmark::kMillisecond);

void HubHandlerFrame(benchmark::State& state) {
    setScreen(kScreenRaceDay);
    setupScreen();
    g_renderTarget.endIfActive();
    setMousePosition(300, 150);   // over a runner row of column 1
    g_gui->update(false);
    for (auto _ : state) {
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(raceDayScreenHandle());
    }
    g_renderTarget.endIfActive();
}
BENCHMARK(HubHandlerFrame)->Unit(benchmark::kMicrosecond);

void FlatHubFrame(benchmark::State& state) {
    const bool walking = state.range(0) != 0;
    GameFacade::setPlayClock(13, 0, static_cast<int>(KMiscTools::getMilliseconds()), 0);
    pauseRetroClock();
    setScreen(kScreenLifeSimHub);
    setupScreen();
    g_renderTarget.endIfActive();
    setMousePosition(400, 300);
    if (walking) startPlaceVisit(kPlaceKebabHouse);
    for (auto _ : state) {
        if (walking) {
            // Held half way out, with the veil half risen.
            g_flat.placeState = kVisitLeaving;
            g_flat.walkerX = g_gameWidth / 3;
            g_flat.transitionStart = KMiscTools::getMilliseconds() - 900;
        }
        g_gui->update(false);
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(flatScreenHandle());
        g_renderTarget.endIfActive();
        g_gui->drawCursorAndTooltip();
        g_gui->endScaledTarget();
        g_gui->presentScaled();
        state.PauseTiming();
        g_gui->window()->flipBackBuffer(false);
        state.ResumeTiming();
    }
    if (walking) endPlaceVisit();
}
// A fixed count: the flip between frames is slow under a software display and is not timed.
BENCHMARK(FlatHubFrame)->Arg(0)->Arg(1)->Iterations(300)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startHubGame()) {
        std::fprintf(stderr, "hubbench: no window or no game (run it under a display from the program folder)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    deleteGame();
    delete g_gui;
    g_gui = nullptr;
    return 0;
}
