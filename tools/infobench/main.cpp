// infobench: times the setup pass (the shell's backdrop and the menu bar included) and one
// handler frame with the pointer over the table of the trainer rankings (every trainer of the
// home region) and of the season leaders, on a new game raced for part of a season.
// Usage (from the program folder, with a display): infobench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/menu_bar.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "framework/input/KInput.h"
#include "screens/info/rankings_lists.h"
#include "screens/info/rankings_screens.h"
#include "screens/info/season_leaders_screen.h"
#include "tools/common/bench_game.h"

namespace {

constexpr int kRacedDays = 150;

void setupPass(ScreenId id) {
    setScreen(id);
    setupScreen();
    g_renderTarget.endIfActive();
}

void handlerFrames(benchmark::State& state, ScreenId id, ScreenId (*handle)()) {
    setupPass(id);
    setMousePosition(300, 300);   // over a row of the table
    for (auto _ : state) {
        g_gui->update(false);
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(handle());
        g_renderTarget.endIfActive();
    }
}

void TrainerRankingsSetupPass(benchmark::State& state) {
    resetTrainerRankingsView();
    for (auto _ : state) setupPass(kScreenTrainerRankings);
    state.counters["trainers"] = static_cast<double>(g_rankList.size());
}
BENCHMARK(TrainerRankingsSetupPass)->Unit(benchmark::kMillisecond);

// The list alone: every trainer's view read, filtered and ranked.
void TrainerRankingList(benchmark::State& state) {
    resetTrainerRankingsView();
    for (auto _ : state) {
        buildTrainerRankingList(0);
        benchmark::DoNotOptimize(g_rankList.data());
    }
}
BENCHMARK(TrainerRankingList)->Unit(benchmark::kMicrosecond);

void TrainerRankingsHandlerFrame(benchmark::State& state) {
    resetTrainerRankingsView();
    handlerFrames(state, kScreenTrainerRankings, trainerRankingsScreenHandle);
}
BENCHMARK(TrainerRankingsHandlerFrame)->Unit(benchmark::kMicrosecond);

void SeasonLeadersSetupPass(benchmark::State& state) {
    for (auto _ : state) setupPass(kScreenSeasonLeaders);
}
BENCHMARK(SeasonLeadersSetupPass)->Unit(benchmark::kMillisecond);

void SeasonLeadersHandlerFrame(benchmark::State& state) {
    handlerFrames(state, kScreenSeasonLeaders, seasonLeadersScreenHandle);
}
BENCHMARK(SeasonLeadersHandlerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!openBenchGame("infobench")) {
        std::fprintf(stderr, "infobench: no window or no game\n");
        return 1;
    }
    for (int day = 0; day < kRacedDays; ++day) {
        GameFacade::beginDay(&dayView(), false, true);
        playRestOfDay();
    }
    GameFacade::beginDay(&dayView(), false, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
