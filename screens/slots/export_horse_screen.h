// Screen 47, the horse export: one of the player's horses written for the construction kit and
// the online leagues, with the export's kind and options.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"
#include "facade/door/game.h"

constexpr std::int32_t kButtonExportNow = 60;
constexpr std::int32_t kExportKindList = 20;

// The options of the last export (bullets 1..6), shown again by the next one.
extern std::array<std::uint8_t, GameFacade::kExportOptions> g_exportOptions;
extern std::int32_t g_exportKind;

// Exports the horse with the current kind and options; answers whether the file was written.
bool exportHorse(std::int32_t horseId);
// Exports the horse being shown and tells the player how it went.
bool exportShownHorse();
// Exports every horse of the list silently, then says "Done!"; answers how many were written.
std::int32_t exportHorseList(const std::vector<std::int32_t>& horseIds);

void exportHorseScreenSetup();
ScreenId exportHorseScreenHandle();
