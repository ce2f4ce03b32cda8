// The benchmark tools' start: a real game window over the program folder's data with a per-run
// user folder, and a new one-player game in slot 1 (the betting game unless another mode is
// asked for; the others race the flat). False without a window or a game.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/loc_text_table.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "screens/screen_registry.h"

// The game's window over the program folder's data, with the user folder given (made here), its
// fonts, GUI texts and screens; false without a window.
inline bool openBenchGui(const std::filesystem::path& user) {
    KMiscTools::initialize();
    std::filesystem::current_path(KMiscTools::getExecutableFolder());
    std::filesystem::create_directories(user / "saves");
    setDataFolder(user.string() + "/");
    g_appSettings.fullScreen = 0;
    g_appSettings.colourDepth = kColourDepth;
    g_gui = new GuiManager();
    if (!g_gui->window()) return false;
    g_gui->reloadFonts();
    loadGuiTexts();
    registerScreens();
    return true;
}

inline bool openBenchGame(const char* toolName, int gameMode = kBettingLifeGameMode) {
    const std::filesystem::path user =
        std::filesystem::temp_directory_path() / (std::string(toolName) + "_" + std::to_string(::getpid()));
    if (!openBenchGui(user)) return false;
    g_generalSettings.clear();
    g_generalSettings.setGameMode(gameMode);
    if (gameMode != kBettingLifeGameMode) g_generalSettings.setByte(flowsettings::kFlatOn, 1);
    g_generalSettings.setInt(GeneralSettings::kHomeRegion, 1);
    g_generalSettings.setInt(GeneralSettings::kPlayerCount, 1);
    g_generalSettings.setInt(GeneralSettings::kCurrentSlot, 1);
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + flowsettings::kPlayerNames),
                  flowsettings::kPlayerNameBytes, "%s", "Bench Player");
    createEngine(false, false, nullptr, 0);
    return GameFacade::gameRunning();
}
