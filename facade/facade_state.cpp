// The facade's own game fields and the one place that mirrors the settings into the model.
#include "facade/facade_state.h"

#include "facade/game_settings.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"

FacadeState gFacadeState;

void applySettingsMirrors() {
    gSiteSettings.country = gameSettings.textKind;
    gSiteSettings.metricDisplay = gameSettings.decimalOdds != 0;
    gSiteSettings.kilometres = gameSettings.metricDistances != 0;
    gSiteSettings.difficulty = gameSettings.difficulty;
    gHorseRuleSettings.difficulty = gameSettings.difficulty;
    gHorseRuleSettings.replaySwitch = gReplaySwitch;
    gHorseRuleSettings.noFatigue = gameSettings.simpleTraining != 0;
    gJockeyRuleSettings.singleRaceMode = gFacadeState.singleRaceFlag != 0;
    gRules.weightUnits = gameSettings.weightUnits;
}
