// hubbench: times the race-day hub's build pass and one handler frame with the pointer over a
// runner row, on the next race of a new game raced for some days, its field made 24 runners.
// HubSetupPass is the whole setup pass as the shell runs it (the backdrop included),
// HubCardBuild the hub's card alone.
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
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/window/KWindow.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/screen_registry.h"

namespace {

namespace fs = std::filesystem;
constexpr int kRacedDays = 30;
constexpr int kField = 24;

bool startHubGame() {
    KMiscTools::initialize();
    fs::current_path(KMiscTools::getExecutableFolder());
    const fs::path user = fs::temp_directory_path() / ("hubbench_" + std::to_string(::getpid()));
    fs::create_directories(user / "saves");
    setDataFolder(user.string() + "/");
    g_appSettings.fullScreen = 0;
    g_appSettings.colourDepth = kColourDepth;
    g_gui = new GuiManager();
    if (!g_gui->window()) return false;
    g_gui->reloadFonts();
    loadGuiTexts();
    registerScreens();
    g_generalSettings.clear();
    g_generalSettings.setGameMode(kBettingLifeGameMode);
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + flowsettings::kPlayerNames),
                  flowsettings::kPlayerNameBytes, "%s", "Bench Player");
    createEngine(false, false, nullptr, 0);
    if (!g_engine) return false;
    for (int day = 0; day < kRacedDays; ++day) {
        g_engine->beginDay(&dayView(), false, true);
        playRestOfDay();
    }
    for (int tries = 0; tries < 20; ++tries) {
        g_engine->beginDay(&dayView(), false, true);
        if (g_engine->prepareNextRace(&dayView())) break;
        playRestOfDay();
    }
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    if (meeting <= 0 || race <= 0) return false;
    RaceDayRace& r = dayView().meetings[meeting].races[race];
    const int have = r.runners;
    if (have <= 0) return false;
    for (int i = have + 1; i <= kField; ++i) {
        const int from = (i - 1) % have + 1;
        r.horseId[i] = r.horseId[from];
        r.jockeyId[i] = r.jockeyId[from];
        r.weight[i] = r.weight[from];
        r.priceText[i] = r.priceText[from];
        r.colourA[i] = r.colourA[from];
        r.colourB[i] = r.colourB[from];
    }
    r.runners = kField;
    return true;
}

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
