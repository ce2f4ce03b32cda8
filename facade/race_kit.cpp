// The race kit: a one-off race built by hand on the first meeting of the entries window's first
// day, its runners taken from the horse database, and the same race prepared again.
#include <string>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/programme/day.h"
#include "model/programme/meeting.h"
#include "model/programme/race_entries.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

using rr = gc::racingRules;

constexpr int kKitMeeting = 1;
constexpr int kKitRace = 1;
constexpr int kKitWindowRow = 1;   // today
// The going a layout gets when none is given: good on turf, standard on dirt.
constexpr int kDefaultTurfGoing = 4;
constexpr int kDefaultDirtGoing = 8;
// Database horses are copied whole, creator tag included.
constexpr int kWholeCreatorId = 0;

gc::day* kitDay() { return gEntries.firstDay(); }

gc::meetingRace* kitRace() {
    gc::day* d = kitDay();
    return d != nullptr ? d->raceAt(kKitMeeting, kKitRace) : nullptr;
}

// The block filled again from the kit's day, as the race-day screens show it.
void refill(gc::day& d, RaceDayData* block) {
    if (block == nullptr) return;
    block->meetingCount = d.meetingCount();
    fillDayView(&d, block, false);
}

// Whether a runner of the race carries the name.
bool nameRuns(const gc::meetingRace& mr, const std::string& name) {
    for (int i = 1; i <= mr.runnerCount(); ++i) {
        const gc::horse* h = mr.runnerHorse(i);
        if (h != nullptr && h->name == name) return true;
    }
    return false;
}

// The database entry's horse copied into the world horse of the same number (database horses
// are numbered by their entries), so that the race's runner slot holds exactly that horse.
gc::horse* worldCopyOf(const gc::horse& source, int entry) {
    gc::horse* target = gWorld.horse(entry);
    if (target == nullptr) return nullptr;
    gc::binaryWriter out;
    source.write(out, false, kWholeCreatorId, true);
    gc::binaryReader in(out.buffer());
    if (!target->read(in, source.trainer(), true)) return nullptr;
    target->id = entry;
    target->setTrainer(source.trainer());
    return target;
}

}  // namespace

bool GameFacade::configureRaceKitRace(const RaceKitSettings& settings) {
    gc::day* d = kitDay();
    if (d == nullptr || gWorld.regionCourse(settings.region, settings.courseIndex) == nullptr) return false;
    if (settings.layout < 0 || settings.layout >= gc::meeting::kLayoutTypes) return false;

    if (d->meetings.empty()) d->meetings.emplace_back();
    gc::meeting& m = d->meetings.front();
    const int courseId = qualifiedId(settings.region, settings.courseIndex);
    m.courseId = courseId;
    int going = settings.going;
    if (going == 0) going = gRules.isTurfSurface(settings.layout) ? kDefaultTurfGoing : kDefaultDirtGoing;
    m.going[static_cast<std::size_t>(settings.layout)] = static_cast<std::int8_t>(going);

    // One race: the first, with its runners.
    if (m.races.empty()) m.races.emplace_back();
    m.races.erase(m.races.begin() + 1, m.races.end());
    m.raceCount = 1;
    gc::meetingRace& mr = m.races.front();
    mr.courseId = courseId;
    gc::race& r = mr.race;
    r.raceType = settings.raceType;
    r.drawBiasSide = settings.drawValue;
    r.sexAllowed = settings.sexBytes;
    r.ageCode = static_cast<std::uint8_t>(settings.ageCode);
    r.layoutType = settings.layout;
    r.distance = settings.distance;

    // The weather of today at the course, from the going just set.
    int value = 0, kind = 0, amount = 0;
    const int roll = gRules.rollWeatherAt(kKitWindowRow, settings.region, going, value, kind, amount);
    m.weatherCode = roll + 1;
    m.weatherBytes = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(kind),
                      static_cast<std::uint8_t>(amount), static_cast<std::uint8_t>(roll)};
    return true;
}

const char* GameFacade::addRaceKitRunner(RaceDayData* block, int databaseEntry) {
    gc::day* d = kitDay();
    gc::meetingRace* mr = kitRace();
    const gc::horse* source = gHorseDatabase.entryHorse(databaseEntry);
    if (d == nullptr || mr == nullptr || source == nullptr) return gc::kAddRunnerError;
    // Checked before the copy, so a refused horse leaves the world as it was.
    if (nameRuns(*mr, source->name)) return gc::kAddRunnerError;
    const gc::horse* inSlot = gWorld.horse(databaseEntry);
    if (inSlot == nullptr || mr->runnerOf(inSlot) != 0) return gc::kAddRunnerError;
    if (mr->race.maxField != 0 && mr->race.runners >= mr->race.maxField) return gc::kAddRunnerError;
    gc::horse* h = worldCopyOf(*source, databaseEntry);
    if (h == nullptr) return gc::kAddRunnerError;
    const char* result = d->addRunner(kKitMeeting, kKitRace, h, 0);
    refill(*d, block);
    return result;
}

bool GameFacade::removeRaceKitRunner(RaceDayData* block, int runner) {
    gc::day* d = kitDay();
    if (d == nullptr || !d->removeRunner(kKitMeeting, kKitRace, runner)) return false;
    refill(*d, block);
    return true;
}

void GameFacade::clearRaceKitRunners() {
    if (gc::meetingRace* mr = kitRace()) mr->race.setRunnerCount(0);
}

bool GameFacade::checkRaceKitRunners(RaceDayData* block) {
    gc::day* d = kitDay();
    gc::meetingRace* mr = kitRace();
    if (d == nullptr || mr == nullptr) return false;
    bool removed = false;
    // The first runner that fails goes, and the test starts again from the first.
    for (int i = 1; i <= mr->runnerCount();) {
        const gc::horse* h = mr->runnerHorse(i);
        if (h != nullptr && d->raceAcceptsHorse(*h, kKitMeeting, kKitRace)) {
            ++i;
            continue;
        }
        d->removeRunner(kKitMeeting, kKitRace, i);
        removed = true;
        i = 1;
    }
    if (removed) d->sortField(kKitMeeting, kKitRace);
    else d->setWeights(kKitMeeting, kKitRace);
    refill(*d, block);
    return removed;
}

bool GameFacade::rerunRaceKitRace(RaceDayData* block, int going, int drawValue) {
    gc::day* d = gGame.currentDay;
    gc::meeting* m = d != nullptr ? d->meetingAt(kKitMeeting) : nullptr;
    gc::meetingRace* mr = m != nullptr ? m->raceAt(kKitRace) : nullptr;
    if (mr == nullptr) return false;
    gFacadeState.singleRaceFlag = 1;
    m->nextRace = 1;
    gFormBook.clearAll();
    const int layoutType = mr->race.layoutType;
    const gc::racecourse* layout = gRules.subCourse(m->courseId, layoutType);
    const int newGoing = layout != nullptr && layout->isDirt() ? kDefaultDirtGoing : going;
    if (layoutType >= 0 && layoutType < gc::meeting::kLayoutTypes)
        m->going[static_cast<std::size_t>(layoutType)] = static_cast<std::int8_t>(newGoing);
    mr->race.drawBiasSide = drawValue;
    gEntries.settleRaceWeights(*d, kKitRace, kKitMeeting);
    gEntries.drawStalls(*d);
    refill(*d, block);
    return true;
}
