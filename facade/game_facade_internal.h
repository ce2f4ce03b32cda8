// GameFacade's own helpers and the game's start and end, for the facade's files alone: no
// screen or shell file includes this.
#pragma once

#include "facade/game_facade.h"

namespace GameFacade {

// Stores the settings, the per-user data folder, and builds the world of a new game.
// language outside 1..3 is taken as 1; customSchedule may be null.
void startWorld(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
                int metricDistances, int weightUnits, const char* userFolder,
                int bookmakerSetting, int fourPlacesForm, const char* customSchedule, int spare,
                int last);
// Clears the world and the objects the world set-up created.
void endWorld();

// Takes a player's horse out of racing: kind 2 retires it, kind 3 offers it for transfer.
bool leaveRacing(int player, int horseId, int kind);

}  // namespace GameFacade
