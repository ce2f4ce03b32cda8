// Starting and ending a game: the one current GameFacade.
#pragma once

class GameFacade;

// The running game's facade, through which the shell and every screen reach it; none when no
// game runs. newGame sets it, deleteGame clears it.
extern GameFacade* g_engine;

// Deletes any running game and sets up a new one; answers its facade, or none when it could
// not be made. racingCode: flat only unless jumps is set, then both codes with flatToo.
GameFacade* newGame(int language, int homeRegion, bool flatToo, bool jumps, int shuffleHorses,
                    int simpleTraining, int metricDisplay, int metricDistances, int weightUnits,
                    int formBookFlag, int saveSlot, const char* userFolder,
                    const char* programFolder, int bookmakerSetting, int smallFields,
                    int fourPlacesForm, int colourCount, const char* customSchedule);
// Releases and destroys the running game's facade; nothing without one.
void deleteGame();
