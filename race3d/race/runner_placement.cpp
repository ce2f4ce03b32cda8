// The runner placement of every frame and the crowd sounds of the last stages.
#include "race3d/race/runner_placement.h"

RacePlacementView gPlacementView;

void race3dUpdate(std::uint8_t) {}

int raceExcitementLevel(int, bool) { return 7; }
