// Home gallops: a player's horses run a private piece of work as a one-race day on a gallops
// course, which the race view shows like a race.
#include <algorithm>
#include <vector>

#include "facade/game_facade.h"
#include "facade/race_day_block.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

constexpr int kShortestGallop = 5;    // furlongs
constexpr int kLongestGallop = 36;
constexpr int kGallopRaceType = 23;
// Layout kinds of the four gallops: all-weather, hurdles, fences and the turf gallop.
constexpr int kAllWeatherGallop = 4;
constexpr int kHurdlesGallop = 6;
constexpr int kFencesGallop = 8;
constexpr int kTurfGallop = 1;
// The all-weather gallop's going kind.
constexpr int kAllWeatherGoingKind = 8;
// Riding orders of the lead horse and of the horses that work with it.
constexpr std::uint8_t kLeadOrder = 7;
constexpr std::uint8_t kCompanionOrder = 5;

bool gGallopsMode = false;
gc::day* gLastGallop = nullptr;

// The world keeps no courses of its own for gallops: a gallop of a kind is run over the first
// home-region course that has a layout of that kind, the turf gallop standing in for a kind the
// region lacks.
struct gallopsCourse {
    int courseId = 0;
    int layoutType = 0;
};

gallopsCourse findGallopsCourse(int kind) {
    for (int wanted : {kind, kTurfGallop}) {
        for (int n = 1; n <= gWorld.courseCount(gGame.homeRegion); ++n) {
            const gc::racecourse* c = gWorld.regionCourse(gGame.homeRegion, n);
            if (c != nullptr && c->findLayout(wanted) != nullptr) return {c->worldId, wanted};
        }
    }
    return {};
}

int gallopsKind(bool flagA, bool flagB, bool flagC) {
    if (flagA) return kAllWeatherGallop;
    if (flagB) return kHurdlesGallop;
    if (flagC) return kFencesGallop;
    return kTurfGallop;
}

}  // namespace

bool GameFacade::isGallopsMode() { return gGallopsMode; }

void GameFacade::setGallopsMode(bool on) { gGallopsMode = on; }

gc::day* GameFacade::gallopsRaceDay() { return gGallopsMode ? gLastGallop : nullptr; }

bool GameFacade::setUpGallops(int count, const int* horseIds, RaceDayData* block, bool flagA, bool flagB, bool flagC,
                              int distance, int leadIndex) {
    if (count <= 1 || count > gc::kMaxRaceField || horseIds == nullptr) return false;
    if (distance < kShortestGallop || distance > kLongestGallop) return false;

    // Every horse must be there and belong to the first horse's trainer, before anything changes.
    std::vector<gc::horse*> field;
    for (int i = 0; i < count; ++i) {
        gc::horse* h = horseIds[i] > 0 ? gWorld.horse(horseIds[i]) : nullptr;
        if (h == nullptr || std::find(field.begin(), field.end(), h) != field.end()) return false;
        if (!field.empty() && h->trainer() != field.front()->trainer()) return false;
        field.push_back(h);
    }
    gc::trainer* t = field.front()->trainer();
    gc::stable* yard = t != nullptr ? t->stable() : nullptr;
    if (yard == nullptr || t->gallopsHeldToday != 0) return false;
    const gallopsCourse course = findGallopsCourse(gallopsKind(flagA, flagB, flagC));
    if (course.courseId == 0) return false;

    t->gallopsHeldToday = 1;
    gGallopsMode = true;

    gc::day& d = gEntries.gallopsDay();
    gLastGallop = &d;

    gc::raceDefinition def;
    def.courseId = course.courseId;
    def.layoutType = course.layoutType;
    def.raceType = kGallopRaceType;
    def.distance = static_cast<float>(distance);
    def.sexFlags = {1, 1, 1, 1, 1};
    def.raceRegion = gGame.homeRegion;
    int m = 0, r = 0;
    if (d.addRace(def, &m, &r) != nullptr) return false;
    for (gc::horse* h : field) d.addRunner(m, r, h, 0);

    // Weather and going for today at the course, from the gallop's going kind.
    const int goingKind = flagA ? kAllWeatherGoingKind : yard->gallopsGoing;
    const gc::racecourse* c = gc::courseByWorldId(course.courseId);
    int rain = 0, strength = 0, amount = 0;
    const int roll = gRules.rollWeatherAt(0, c != nullptr ? c->region() : gGame.homeRegion, goingKind, rain,
                                          strength, amount);
    int going = gRules.rollGoingFor(goingKind, strength);
    if (going <= 0) going = goingKind;
    d.setMeetingConditions(m, going, rain, roll + 1, strength, amount);
    // The conditions reach turf layouts only; the all-weather gallop gets its going here.
    if (gc::meeting* mt = d.meetingAt(m)) mt->going[static_cast<std::size_t>(course.layoutType)] = static_cast<std::int8_t>(going);

    gc::meetingRace* mr = d.raceAt(m, r);
    for (int i = 1; mr != nullptr && i <= mr->runnerCount(); ++i) {
        const auto at = static_cast<std::size_t>(i);
        mr->runnerStates[at] = 0;
        mr->race.weight[at] = static_cast<std::uint8_t>(gc::day::defaultWeight());
        mr->race.draw[at] = static_cast<std::uint8_t>(i);
        mr->race.tactics[at] = i == leadIndex ? kLeadOrder : kCompanionOrder;
    }

    d.finishDay();
    if (block != nullptr) {
        block->meetingCount = d.meetingCount();
        fillDayView(&d, block, false);
    }
    return true;
}
