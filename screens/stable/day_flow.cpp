// The day start and end of the screens, through the facade.
#include "screens/stable/day_flow.h"

#include <cstdio>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/race_day_block.h"

namespace {
constexpr std::size_t kDayCaption = 24;
constexpr std::size_t kDayCaptionBytes = 24;
}  // namespace

RaceDayData& todayRaceDay() { return dayView(); }

void beginDayForScreens(bool runDayStart) {
    if (!g_engine) return;
    // The facade's first flag starts the day from its first meeting without the players' step.
    g_engine->beginDay(&todayRaceDay(), !runDayStart, true);
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + kDayCaption), kDayCaptionBytes, "%s",
                  GameFacade::todayDateText());
}

void prepareDayScreens() {}

bool endDayForScreens(bool& seasonEnded) {
    seasonEnded = false;
    return g_engine != nullptr && g_engine->endDay(&seasonEnded);
}

void buildNewsTicker() {}
void skipStepCheck() {}
bool playerHorseRunsSoon(bool, bool& noEntries) {
    noEntries = true;
    return false;
}
bool daysToNextPlayerRun(bool& runsTomorrow) {
    runsTomorrow = false;
    return false;
}
bool unnamedHorseOnSeasonStart() { return false; }
