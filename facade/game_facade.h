// GameFacade, the screens' one door into the game model.
#pragma once

#include <string>

class GameFacade {
public:
    // Stores the settings, the per-user data folder, and builds the world of a new game.
    // language outside 1..3 is taken as 1; customSchedule may be null.
    GameFacade(int language, int shuffleHorses, int simpleTraining, int metricDisplay,
               int metricDistances, int weightUnits, const char* userFolder, int bookmakerSetting,
               int fourPlacesForm, const char* customSchedule, int spare, int last);
    // Clears the world and the objects the world set-up created.
    ~GameFacade();
    GameFacade(const GameFacade&) = delete;
    GameFacade& operator=(const GameFacade&) = delete;

    // Empties the running game's season objects: entries, auction, bets, form book, tipsters.
    void releaseGameState();

    const std::string& userFolder() const { return userFolder_; }

private:
    std::string userFolder_;
};
