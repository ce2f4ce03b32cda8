// shopbench: times the betting shop's frame up to the flip - the TV race show drawn whole (the
// board of the next race, the four small televisions, customers, smoke, slips and buttons) and
// the race view's reactions - on the first race of a new betting game with two bets placed, the
// play clock paused before the off. ShopFrameRacing times the same frame while the race is run.
// The flip itself is left out of the time.
// Usage (from the program folder, with a display): shopbench [benchmark options]
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindow.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/tv_racing_pictures.h"
#include "screens/screen_registry.h"
#include "tools/common/bench_game.h"

namespace {


bool startShopGame() {
    if (!openBenchGame("shopbench")) return false;
    GameFacade::beginDay(&dayView(), false, true);
    if (!GameFacade::prepareNextRace(&dayView())) return false;
    GameFacade::setPlayClock(11, 45, 0, 0);
    pauseRetroClock();
    GameFacade::setPlayerMoney(1, 100000, 0);
    RaceDayRace* race = currentShopRace();
    if (!race) return false;
    for (int runner : {1, 2}) {
        int stake = 5;
        char out[64] = {};
        GameFacade::placeBetOnCurrentRace(1, race, runner, 0, 1, &stake, out);
    }
    setScreen(kScreenRaceView);
    screenFrame();
    g_gui->window()->flipBackBuffer(false);
    return g_tvRaceView.raceState == kRetroWaiting;
}

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

double medianOf(std::vector<double>& v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Each frame's wall time (the iteration time) and the main thread's own processor time, with
// the medians as counters: on a shared machine a frame that waits on the rasteriser's threads
// for the render targets' pictures weighs in the mean far above its share.
void timedFrames(benchmark::State& state) {
    std::vector<double> wall, cpu;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = threadCpuMs();
        runRetroShopFrame(false);
        g_renderTarget.endIfActive();
        cpu.push_back(threadCpuMs() - cpuStart);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        wall.push_back(seconds * 1000.0);
        g_gui->window()->flipBackBuffer(false);
    }
    state.counters["frame_median_ms"] = medianOf(wall);
    state.counters["frame_cpu_median_ms"] = medianOf(cpu);
}

void ShopFrameWaiting(benchmark::State& state) { timedFrames(state); }
BENCHMARK(ShopFrameWaiting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

void ShopFrameRacing(benchmark::State& state) {
    if (g_tvRaceView.raceState != kRetroRacing) startRetroRace();
    timedFrames(state);
}
BENCHMARK(ShopFrameRacing)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (!startShopGame()) {
        std::fprintf(stderr, "shopbench: no window or no game (run it under a display from the program folder)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    deleteGame();
    delete g_gui;
    g_gui = nullptr;
    return 0;
}
