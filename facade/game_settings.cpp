// The facade's game settings and run-time switches.
#include "facade/game_settings.h"

GameSettings gameSettings;
bool gReplaySwitch = false;
bool gCustomRaceMode = false;
bool gRaceFileFlag = false;
