// stablebench: times the stable menu's setup pass (screen 10 with the yard, the meeting's
// details and field, and the owned horses summary in layout 2), the owned horses' filter over
// the yard, and one handler frame, on a trainer's game whose yard holds 512 horses.
// Usage (from the program folder, with a display): stablebench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "framework/input/KInput.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/meeting_field.h"
#include "screens/stable/owned_horses.h"
#include "screens/stable/stable_menu_screen.h"
#include "screens/stable/stable_menu_state.h"
#include "tools/common/bench_game.h"
#include "tools/common/large_yard.h"

namespace {

constexpr int kYardHorses = 512;
constexpr std::int32_t kTrainerGameMode = 1;

void StableMenuSetupPass(benchmark::State& state) {
    setHorseFilter(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        setScreen(kScreenStableMenu);
        setupScreen();
        g_renderTarget.endIfActive();
    }
    setHorseFilter(kFilterAll);
}
BENCHMARK(StableMenuSetupPass)->Arg(kFilterAll)->Arg(kFilterRecentFlat)->Unit(benchmark::kMillisecond);

// The menu's own build, without the shell's backdrop and menu bar.
void StableMenuBuild(benchmark::State& state) {
    for (auto _ : state) {
        g_gui->clearWidgets();
        buildStableMenu();
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(StableMenuBuild)->Unit(benchmark::kMillisecond);

void MeetingFieldTable(benchmark::State& state) {
    for (auto _ : state) {
        g_gui->clearWidgets();
        drawMeetingField(460, 470, nullptr, 13, 2, false);
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(MeetingFieldTable)->Unit(benchmark::kMillisecond);

// The summary of layout 2 over the whole yard.
void OwnedHorsesSummary(benchmark::State& state) {
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    for (auto _ : state) {
        g_gui->clearWidgets();
        drawOwnedHorsesSummary();
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(OwnedHorsesSummary)->Unit(benchmark::kMillisecond);

void OwnedHorsesFilter(benchmark::State& state) {
    GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, 1);
    for (auto _ : state) benchmark::DoNotOptimize(countFilteredHorses(g_trainerView, kFilterRecentFlat, 0, 0, 0));
}
BENCHMARK(OwnedHorsesFilter)->Unit(benchmark::kMillisecond);

void StableMenuHandlerFrame(benchmark::State& state) {
    setScreen(kScreenStableMenu);
    setupScreen();
    g_renderTarget.endIfActive();
    setMousePosition(300, 600);   // over the field table
    for (auto _ : state) {
        g_gui->update(false);
        g_frameInput = FrameInput{};
        benchmark::DoNotOptimize(stableMenuScreenHandle());
        g_renderTarget.endIfActive();
    }
}
BENCHMARK(StableMenuHandlerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!openBenchGame("stablebench")) {
        std::fprintf(stderr, "stablebench: no window or no game\n");
        return 1;
    }
    // A trainer's game of both codes in place of the betting game.
    g_generalSettings.setGameMode(kTrainerGameMode);
    g_generalSettings.setByte(flowsettings::kFlatOn, 1);
    g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
    createEngine(false, false, nullptr, 0);
    if (!GameFacade::gameRunning()) return 1;
    beginDayForScreens(false);
    setCurrentPlayer(1);
    const int horses = fillPlayerYard(1, kYardHorses);
    std::fprintf(stderr, "stablebench: %d horses in the yard\n", horses);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
