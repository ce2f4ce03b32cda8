// The stable screens' view of a yard's place: its distance to a racecourse and the running
// expenses level its place on the map set.
#include "facade/game_facade.h"

#include <string>

#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

// An id of kRegionFactor or more carries its own region; a smaller one is read as a course of the
// current region.
const gc::racecourse* courseOf(int id) {
    if (id <= 0) return nullptr;
    const int region = id >= GameFacade::kRegionFactor ? GameFacade::idRegion(id) : gWorld.currentRegion;
    return gWorld.regionCourse(region, GameFacade::idIndex(id));
}

}  // namespace

const char* GameFacade::yardDistanceText(int trainerId, int courseId, bool bare) {
    if (trainerId == 0 || courseId == 0 || !gWorld.isTrainerRef(trainerId)) return nullptr;
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::stable* s = t != nullptr ? t->stable() : nullptr;
    const gc::racecourse* c = courseOf(courseId);
    // Both places must be known, since the distance is measured from the yard's location to the
    // course's.
    if (s == nullptr || !s->location || c == nullptr || !c->location) return nullptr;
    // The returned pointer refers to this one shared buffer, so the next call overwrites the text:
    // copy it before asking for a second distance.
    static std::string buffer;
    buffer = bare ? "" : "Dist: ";
    buffer += std::to_string(s->location->travelDistance(*c->location));
    buffer += gSiteSettings.kilometres ? " km" : " miles";
    return buffer.c_str();
}

int GameFacade::stableCostLevel(int trainerId) {
    // Level 0 covers a bad id, no trainer and a trainer without a stable.
    const gc::trainer* t = trainerId != 0 && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr && t->stable() != nullptr ? t->stable()->costLevel : 0;
}
