// What the betting shop's televisions read of the day beyond the other families.
#include "facade/game_facade.h"

#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/programme/schedule.h"
#include "model/racing/form_book.h"
#include "model/rules/racing_rules.h"

void GameFacade::previousRaceIndices(int& meeting, int& race) { gRules.previousRaceSlot(meeting, race); }

bool GameFacade::getBigRaceEntry(BigRaceEntry* out, int raceRef) {
    if (out == nullptr || raceRef < 1) return false;
    // A race's reference names its feature race; a programme slot's number names its slot's.
    const gc::featureRace* feature = gSchedule.feature(raceRef);
    if (feature == nullptr)
        if (const gc::programmeSlot* slot = gSchedule.slot(raceRef)) feature = gSchedule.feature(slot->featureRef);
    if (feature == nullptr) return false;
    *out = BigRaceEntry{};
    out->reference = raceRef;
    out->furlongs = static_cast<std::int32_t>(feature->distance);
    out->prize = feature->prize;
    out->courseId = gSchedule.raceCourseRef(raceRef);
    out->day = gSchedule.raceDay(raceRef);
    return true;
}

void GameFacade::dropFootballCoupons() { gFootballLeague.openCoupons.clear(); }

int GameFacade::formCardCount() { return gFormBook.cardCount(); }
