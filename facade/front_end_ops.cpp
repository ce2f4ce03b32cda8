// What the main menu asks of the facade on its way into a game.
#include "facade/game_facade.h"
#include "model/news/lifestyle_cards.h"

int GameFacade::fillTodayRaceDay(RaceDayData* out) {
    if (out == nullptr) return 0;
    refreshDayView(out);
    return out->meetingCount;
}

void GameFacade::refreshTopRankings() {
    for (int code : {0, 1}) {
        topJockeyId(code, true);
        topTrainerId(code, true);
        topOwnerId(code, true);
    }
    topStayerId(true);
    topHorseId(true);
}

void GameFacade::resetLifestyleCards() {
    gc::lifeBlock& block = gLifestyleCards.block;
    block.lastCardDay = 0;
    block.beachNext = 1;
    block.pubNext = 1;
    block.skintNext = 1;
}
