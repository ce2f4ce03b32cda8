// declbench: times the declarations screen's setup pass (screen 15, the shell's backdrop
// included) on a yard of 512 horses: every horse listed with no race chosen, one horse with its
// race's runners and jockeys, and the race-first list; and the training screen's setup pass.
// Usage (from the program folder, with a display): declbench [benchmark options]
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/gui/render_target_state.h"
#include "app/screen_flow.h"
#include "app/screen_ids.h"
#include "screens/common/screen_state.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/declarations_screen.h"
#include "tools/common/bench_game.h"
#include "tools/common/big_yard.h"

namespace {

constexpr int kYard = 512;
constexpr int kTrainerGameMode = 1;

void setupPass(ScreenId id, benchmark::State& state) {
    for (auto _ : state) {
        setScreen(id);
        setupScreen();
        g_renderTarget.endIfActive();
    }
}

void chooseNothing() {
    resetDeclarationsView();
    openDeclarationsForYard();
    g_declFinderRace = g_declFinderDay = g_declFinderMeeting = 0;
    g_declShowHorseList = 1;
}

// The first race of the list the horse may enter; false when there is none.
bool chooseFirstRace() {
    setScreen(kScreenDeclarations);
    setupScreen();
    g_renderTarget.endIfActive();
    for (const DeclRaceRow& at : g_declRaceRows) {
        if (at.day == 0) continue;
        g_declDay = at.day;
        g_declMeeting = at.meeting;
        g_declRace = at.race;
        return true;
    }
    return false;
}

void DeclarationsEveryHorse(benchmark::State& state) {
    chooseNothing();
    setupPass(kScreenDeclarations, state);
}
BENCHMARK(DeclarationsEveryHorse)->Unit(benchmark::kMillisecond);

void DeclarationsHorseAndRace(benchmark::State& state) {
    chooseNothing();
    g_declHorse = 1;
    g_declShowHorseList = 0;
    if (!chooseFirstRace()) state.SkipWithError("no race for the horse");
    setupPass(kScreenDeclarations, state);
}
BENCHMARK(DeclarationsHorseAndRace)->Unit(benchmark::kMillisecond);

void DeclarationsRaceFirst(benchmark::State& state) {
    chooseNothing();
    if (!chooseFirstRace()) state.SkipWithError("no race");
    g_declFinderRace = g_declRace;
    g_declFinderDay = g_declDay;
    g_declFinderMeeting = g_declMeeting;
    setupPass(kScreenDeclarations, state);
}
BENCHMARK(DeclarationsRaceFirst)->Unit(benchmark::kMillisecond);

void TrainingEveryHorse(benchmark::State& state) { setupPass(kScreenTraining, state); }
BENCHMARK(TrainingEveryHorse)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!openBenchGame("declbench", kTrainerGameMode)) {
        std::fprintf(stderr, "declbench: no window or no game\n");
        return 1;
    }
    beginDayForScreens(false);
    setCurrentPlayer(1);
    if (growPlayerYard(1, kYard) != kYard) {
        std::fprintf(stderr, "declbench: the region has too few horses for a yard of %i\n", kYard);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
