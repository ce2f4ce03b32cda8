// The game root gGame and the process-wide values beside it.
#include "model/game/game_state.h"

gc::gameState gGame;
gc::raceEntries& gEntries = gGame.entries;
gc::schedule& gSchedule = gGame.schedule;
gc::formBook& gFormBook = gGame.formBook;

std::string gProgramFolder;
int gSaveSlot = 0;
bool gRaceReplaying = false;
bool gReplaySetting = false;

void setGameMode(int mode, int flag) {
    gGame.gameMode = mode;
    gGame.modeFlag = flag;
}
