// newGame and deleteGame.
#include "facade/new_game.h"

#include <cstdint>

#include "facade/game_facade.h"
#include "facade/game_facade_internal.h"
#include "facade/game_settings.h"
#include "model/engine/race_engine.h"
#include "model/core/fatal.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/news/lifestyle_cards.h"
#include "model/world/world.h"

namespace {
// Set and cleared only by newGame and deleteGame; it decides whether deleteGame has anything to
// release.
bool gRunning = false;
}

bool GameFacade::gameRunning() { return gRunning; }

bool newGame(int language, int homeRegion, bool flatToo, bool jumps, int shuffleHorses,
             int simpleTraining, int metricDisplay, int metricDistances, int weightUnits,
             int formBookFlag, int saveSlot, const char* userFolder, const char* programFolder,
             int bookmakerSetting, int smallFields, int fourPlacesForm, int colourCount,
             const char* customSchedule) {
    // A fatal stop from here on deletes whatever game is running.
    LIB::setFatalCleanup(deleteGame);

    gGame.smallFields = static_cast<std::uint8_t>(smallFields);
    gGame.colourCount = colourCount;
    gGame.homeRegion = homeRegion;
    gReplaySwitch = false;
    gCustomRaceMode = false;
    gRaceFileFlag = false;
    // A null folder is stored as an empty string.
    gProgramFolder = programFolder != nullptr ? programFolder : "";

    gGame.racingCode = !jumps ? gc::kFlatOnly : (flatToo ? gc::kFlatAndJumps : gc::kJumpsOnly);

    // The old world has to go before startWorld builds the next one. deleteGame does nothing when
    // no game runs, so the test merely spares the call.
    if (gRunning) deleteGame();
    resetRatingScales();

    GameFacade::startWorld(language, shuffleHorses, simpleTraining, metricDisplay, metricDistances,
                           weightUnits, userFolder, bookmakerSetting, fourPlacesForm, customSchedule,
                           0, 0);
    // Raised only once startWorld has returned; from here on deleteGame, also when called as the
    // fatal cleanup, really releases the game.
    gRunning = true;

    // The mode is read from gGame and is not among the parameters; only this mode loads the card
    // decks and football teams.
    if (gGame.gameMode == gc::kBettingLifeMode) {
        gLifestyleCards.loadDecks();
        gFootballLeague.loadTeams();
    }

    gSaveSlot = saveSlot;
    gRaceReplaying = false;
    gReplaySetting = formBookFlag != 0;

    // Needs the new world, since the season start is read from it.
    gGame.today = gWorld.seasonStart();
    gWorld.setWeightDefaults();
    return true;
}

void deleteGame() {
    if (!gRunning) return;
    // Cleared before the release starts, so a second call arriving during it returns at once.
    gRunning = false;
    GameFacade::clearGameState();
    GameFacade::endWorld();
}
