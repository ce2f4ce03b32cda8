// The head-up display's part of the race view's state: the HUD and the riding HUD, which the
// view's RaceViewResources points at.
#pragma once

#include "race3d/hud/race_hud.h"
#include "race3d/hud/riding.h"

struct RaceHudResources {
    racehud::cRaceHud hud;
    racehud::cRidingHud riding{hud};
};

// The one instance, kept for the program's life (its sprites load once).
RaceHudResources& raceHudResources();
