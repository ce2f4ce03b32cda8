// What the betting shop's televisions read of the day beyond the other families.
#include "facade/game_facade.h"

#include "model/rules/racing_rules.h"

void GameFacade::previousRaceIndices(int& meeting, int& race) { gRules.previousRaceSlot(meeting, race); }
