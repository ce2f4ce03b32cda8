// formbookbench: times the form book screen (25) on a game raced for some days: FormBookSetupPass
// is the setup pass as the shell runs it, FormBookHandlerFrame one handler frame with the query
// unchanged. The query is one letter (hundreds of matches) and the chosen horse is the one with
// the most form-book runs; the book's card count is printed first.
// Usage (from the program folder, with a display): formbookbench [days] [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"
#include "framework/core/KMiscTools.h"
#include "screens/raceday/form_book_screen.h"
#include "screens/screen_registry.h"
#include "tools/common/bench_game.h"

namespace {

int runsOf(int horse) {
    HorseView v{};
    return GameFacade::getHorseView(v, horse) ? GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0) : 0;
}

bool startGame(int days) {
    if (!openBenchGame("formbookbench")) return false;
    for (int day = 0; day < days; ++day) {
        GameFacade::beginDay(&dayView(), false, true);
        playRestOfDay();
    }
    int best = 0, bestRuns = 0;
    for (int id = 1; id <= GameFacade::horseSlotCount(); ++id) {
        if (!GameFacade::isLiveHorseSlot(id)) continue;
        const int runs = runsOf(id);
        if (runs > bestRuns) {
            best = id;
            bestRuns = runs;
        }
    }
    if (best == 0) return false;
    resetFormBookView();
    g_formQueryText = std::string(1, GameFacade::horseName(static_cast<std::uint32_t>(best))[0]);
    g_formBookHorse = best;
    std::printf("query \"%s\", chosen horse with %d runs\n", g_formQueryText.c_str(), bestRuns);
    return true;
}

// Arg 0: the empty screen (no query, no horse), the shell's share of the pass; arg 1: the full one.
void FormBookSetupPass(benchmark::State& state) {
    const std::string query = g_formQueryText;
    const int horse = g_formBookHorse;
    g_formQueryText = state.range(0) != 0 ? query : std::string();
    g_formBookHorse = state.range(0) != 0 ? horse : 0;
    for (auto _ : state) {
        setScreen(kScreenFormBook);
        setupScreen();
        g_renderTarget.endIfActive();
    }
    g_formQueryText = query;
    g_formBookHorse = horse;
}
BENCHMARK(FormBookSetupPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void FormBookHandlerFrame(benchmark::State& state) {
    setScreen(kScreenFormBook);
    setupScreen();
    g_renderTarget.endIfActive();
    g_gui->update(false);
    for (auto _ : state) {
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(formBookScreenHandle());
    }
    g_renderTarget.endIfActive();
}
BENCHMARK(FormBookHandlerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const int days = argc > 1 ? std::atoi(argv[1]) : 60;
    if (!startGame(days > 0 ? days : 60)) {
        std::fprintf(stderr, "formbookbench: no window or no game (run it under a display from the program folder)\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    deleteGame();
    delete g_gui;
    g_gui = nullptr;
    return 0;
}
