// GameFacade's lifecycle.
#include "facade/game_facade.h"

#include <cstdint>

#include "facade/game_settings.h"
#include "model/core/user_folder.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {
std::uint8_t optionByte(int value) { return static_cast<std::uint8_t>(value); }
}  // namespace

GameFacade::GameFacade(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
                       int metricDistances, int weightUnits, const char* userFolder,
                       int bookmakerSetting, int fourPlacesForm, const char* customSchedule,
                       int /*spare*/, int last)
    : userFolder_(userFolder != nullptr ? userFolder : "") {
    gameSettings.textKind =
        language >= kFirstTextKind && language <= kLastTextKind ? language : kFirstTextKind;
    gameSettings.simpleTraining = optionByte(simpleTraining);
    gameSettings.decimalOdds = optionByte(metricDisplay);
    gameSettings.metricDistances = optionByte(metricDistances);
    gameSettings.weightUnits = optionByte(weightUnits);
    gameSettings.difficulty = optionByte(bookmakerSetting);
    gameSettings.fourPlacesForm = optionByte(fourPlacesForm);
    LIB::setUserFolder(userFolder_);
    initWorld(shuffleHorses, customSchedule, last);
}

GameFacade::~GameFacade() {
    gWorld.releaseRecords();
    for (auto& t : gGame.tipsters) t.reset();
    gGame.bookmaker.reset();
    gGame.schedule.reset();
}

void GameFacade::releaseGameState() {
    gGame.entries.reset();
    gGame.auction.reset();
    if (gGame.bookmaker) gGame.bookmaker->reset();
    gGame.currentDay = nullptr;
    gGame.formBook.reset();
    for (auto& t : gGame.tipsters)
        if (t) t->reset();
}
