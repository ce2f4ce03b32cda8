// The stable screens' road to a racecourse: the cost of taking a horse from a yard there, and the
// going class the declarations' meeting rows show for a later day.
#include "facade/game_facade.h"

#include "model/programme/race_entries.h"
#include "model/world/world.h"

int GameFacade::transportCost(int trainerId, int courseId, int transportCode) {
    if (trainerId == 0 || courseId == 0 || !gWorld.isTrainerRef(trainerId)) return 0;
    return gc::raceEntries::travelCharge(trainerId, courseId, transportCode);
}

int GameFacade::goingIconClass(const RaceDayMeeting& meeting) {
    const int layout = meeting.races[1].layout >= 1 && meeting.races[1].layout < kBlockLayoutEntries ? meeting.races[1].layout : 1;
    const int going = meeting.goingCode[layout];
    if (going <= 1) return 0;
    if (going == 2) return 1;
    return going <= 5 ? 2 : 3;
}
