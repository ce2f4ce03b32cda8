// cardbench: times the race card's setup pass (screen 21 on a field of 40 runners, the shell's
// backdrop included), the card's table alone, and one handler frame with the pointer over a
// runner row, on the next race of a new game raced for some days.
// Usage (from the program folder, with a display): cardbench [benchmark options]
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
#include "screens/raceday/current_race_line.h"
#include "screens/raceday/race_card_screen.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/screen_registry.h"
#include "tools/common/race_day_bench.h"

namespace {

constexpr int kField = 40;

void RaceCardSetupPass(benchmark::State& state) {
    for (auto _ : state) {
        setScreen(kScreenRaceCard);
        setupScreen();
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(RaceCardSetupPass)->Unit(benchmark::kMillisecond);

void RaceCardTable(benchmark::State& state) {
    const CurrentRaceLine ref = currentRaceLine();
    for (auto _ : state) {
        g_gui->clearWidgets();
        fillRaceCardTable(*ref.race, *ref.meeting, ref.meetingNumber, ref.raceNumber);
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(RaceCardTable)->Unit(benchmark::kMillisecond);

void RaceCardHandlerFrame(benchmark::State& state) {
    setScreen(kScreenRaceCard);
    setupScreen();
    g_renderTarget.endIfActive();
    setMousePosition(200, 300);   // over a runner row
    for (auto _ : state) {
        g_gui->update(false);
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(raceCardScreenHandle());
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(RaceCardHandlerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!startRaceDayBenchGame("cardbench", kField)) {
        std::fprintf(stderr, "cardbench: no window or no race to show\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
