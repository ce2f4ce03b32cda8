// Starting and ending a game; GameFacade::gameRunning says whether one runs.
#pragma once

// Deletes any running game and sets up a new one; answers whether it was made. racingCode: flat
// only unless jumps is set, then both codes with flatToo.
bool newGame(int language, int homeRegion, bool flatToo, bool jumps, int shuffleHorses,
             int simpleTraining, int metricDisplay, int metricDistances, int weightUnits,
             int formBookFlag, int saveSlot, const char* userFolder, const char* programFolder,
             int bookmakerSetting, int smallFields, int fourPlacesForm, int colourCount,
             const char* customSchedule);
// Releases the running game's state and world; nothing without one.
void deleteGame();
