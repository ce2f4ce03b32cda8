// GameFacade's programme and slot-editor operations, the race information of a definition,
// and the horse-database, legends and all-time-greats operations.
#include <cstring>
#include <string>

#include "facade/formats.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/programme/legends_list.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/world/all_time_greats.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

// The legend editor shows these fields less an offset.
constexpr int kConstitutionOffset = 5;
constexpr int kBodyWeightOffset = 460;
constexpr int kImprovementOffset = 330;
constexpr int kSilksFactor = 1000;
// Feature-race names that stand for "no name of its own".
constexpr const char* kPlaceholderNames[] = {"10000", "20000", "30000"};

// An empty name counts as a placeholder too. The comparison is exact: "10000" matches, while
// "10000 Cup" is a name of its own.
bool isPlaceholderName(const std::string& name) {
    if (name.empty()) return true;
    for (const char* p : kPlaceholderNames)
        if (name == p) return true;
    return false;
}

// A plain file name: not empty, no folder separators, no parent step.
bool isPlainFileName(const char* name) {
    // The null test has to come before the string is built, as std::string cannot be made from a
    // null pointer.
    if (name == nullptr || name[0] == '\0') return false;
    const std::string s = name;
    // The parent step is looked for anywhere in the name, so "a..b" is refused as well as "..".
    return s.find('/') == std::string::npos && s.find('\\') == std::string::npos && s.find("..") == std::string::npos;
}

// T is taken from the field, so a sum of editor value and offset is converted to the field's own
// type by an explicit cast. Nothing is clamped: a value outside the field's range does not survive
// the conversion.
template <typename T, typename V>
void store(T& field, V value) {
    field = static_cast<T>(value);
}

// Returns 1 when the view was filled, or 0 with the view untouched when the view, the entry or its
// horse is missing. The name, second name and year are written after fillHorseView, so they
// replace whatever it put there.
int fillGreatView(HorseView* view, const gc::greatEntry* e) {
    if (view == nullptr || e == nullptr || !e->horse) return 0;
    fillHorseView(*view, 0, e->horse.get());
    view->name = e->horse->nameOrNull();
    // The second name is the trainer's it was entered under; the year is shown as a calendar year.
    view->creatorName = e->trainerName.data();
    view->reservedValue = formats::calendarYear(e->year);
    return 1;
}

}  // namespace

// ---- the programme and its slot editor -----------------------------------------------------

bool GameFacade::getRaceInfo(int region, int n, RaceInfo* out, int kind) {
    if (out == nullptr) return false;
    *out = RaceInfo{};
    const int r = region == 0 ? gGame.homeRegion : region;
    int index = n;
    int last = gSchedule.featureCount(r);
    if (kind != 0 && kind != 2) {
        // Counted within the showcase list of the game's racing code.
        int first = 0;
        gSchedule.showcaseBounds(r, gGame.racingCode, first, last);
        // Feature indexes start at 1, so a first index of 0 means that there is no showcase list
        // to count in.
        if (first == 0) return false;
        // With showcase bounds 41 to 48, n = 3 gives index 43, and n = 9 gives 49, which the next
        // test refuses.
        index = first + n - 1;
    }
    // n is tested as well as index, because within a showcase list n = 0 would give first - 1, an
    // index that can belong to a race outside the list.
    if (n < 1 || index > last) return false;
    // Packs region and index into one number, the form in which feature and raceValue take a race.
    const int reference = r * gc::schedule::kRegionRef + index;
    const gc::featureRace* f = gSchedule.feature(reference);
    if (f == nullptr) return false;
    out->definitionWord = f->key;
    out->layout = f->layoutType;
    out->courseId = f->courseId;
    for (int k = 0; k < 5; ++k) out->sexBytes[k] = f->sexFlags[static_cast<std::size_t>(k)];
    out->ageCode = static_cast<std::uint8_t>(f->ageCode());
    // A real name is handed out as a pointer into the schedule's own string, not as a copy, so it
    // holds only while that feature and its name stay unchanged. Null tells the caller that the
    // race has no name of its own.
    out->raceName = isPlaceholderName(f->name) ? nullptr : f->name.c_str();
    out->distance = f->distance;
    // Uses the resolved region r, since the region argument may still be 0 here.
    out->prize = gRules.convertMoney(r, f->prize);
    out->extraBytes[0] = f->isFlat;
    out->extraBytes[1] = f->month;
    out->raceType = f->raceType;
    out->definitionValue = gSchedule.raceValue(reference);
    // This is the index within the region, not n, so a race found through the showcase list can be
    // asked for again with kind 0.
    out->definitionIndex = index;
    return true;
}

int GameFacade::showcaseCount(int index, int kind) { return gSchedule.showcaseCount(index, kind); }

bool GameFacade::scheduleAddLink(int slot, int other) { return gSchedule.addLink(slot, other); }

bool GameFacade::scheduleRemoveLink(int slot, int n) { return gSchedule.removeLink(slot, n); }

bool GameFacade::scheduleRemoveRace(int day, int meeting, int race) { return gSchedule.removeSlot(day, meeting, race); }

int GameFacade::scheduleAddRace(int reference, int day, int timeCode, int time, int region, int value,
                                const int* prepList) {
    return gSchedule.addSlot(reference, day, timeCode, time, region, value, prepList);
}

void GameFacade::scheduleClear() { gSchedule.clear(); }

void GameFacade::scheduleSetSlotValue(int day, int meeting, int value) { gSchedule.setSlotValue(day, meeting, value); }

// The result tells only whether the name was accepted and the write was asked for; nothing is
// reported about the writing itself.
bool GameFacade::writeCustomSchedule(int start, int end, int startFlat, int endFlat, int startJumps, int endJumps,
                                     const char* name, int pool) {
    // The name comes from the player; the programme's writer stops the game on a bad one.
    if (!isPlainFileName(name)) return false;
    gSchedule.writeSchedule(start, end, startFlat, endFlat, startJumps, endJumps, name, pool);
    return true;
}

void GameFacade::setRegionCourseSetting(int code, int startDay, int endDay) {
    gWorld.setSeason(gGame.homeRegion, code, startDay, endDay);
}

// ---- horse database, legends and all-time greats -------------------------------------------

bool GameFacade::deleteDatabaseHorse(int n) { return gHorseDatabase.removeEntry(n); }

void GameFacade::renameDatabaseHorse(int n, const char* name) {
    if (name == nullptr) return;
    if (gc::horse* h = gHorseDatabase.entryHorse(n)) h->setName(name, false);
}

// Number 0 applies the ratings to every entry that has a horse, and other numbers to that one
// entry. A number without a horse returns early, so nothing is marked or saved.
void GameFacade::setDatabaseRatings(int n, int code, int value, int flag) {
    if (n == 0) {
        for (int k = 1; k <= gHorseDatabase.entryCount(); ++k)
            if (gc::horse* h = gHorseDatabase.entryHorse(k)) h->setRatings(value, code, flag != 0);
    } else if (gc::horse* h = gHorseDatabase.entryHorse(n)) {
        h->setRatings(value, code, flag != 0);
    } else {
        return;
    }
    // Reached once for either case, after the loop and not inside it, so changing all the horses
    // costs a single save.
    gHorseDatabase.dirty = true;
    gHorseDatabase.save();
}

// Copies the editor's values back into legend n, undoing the offsets the editor shows them with.
// All the checks come before the first write, so a false result means that the legend was not
// changed.
bool GameFacade::applyLegendEdit(const HorseView* view, int n) {
    gc::horse* h = gLegends.legend(n);
    if (view == nullptr || h == nullptr || !h->legendData) return false;
    const LegendEditValues& e = view->legendEdit;
    gc::horseAttributes& a = h->attributes;
    // A region outside 1 to regionCount leaves the horse's region as it is. This step must stay
    // ahead of the course specialist below, whose reference is built from h->region.
    if (view->region >= 1 && view->region <= gWorld.regionCount()) h->setRegion(view->region);
    h->setSex(e.sex);
    store(a.tier, e.legendQuality);
    // An editor value of 3 is stored as 8. Weight works the same way with its own offset: 40 is
    // stored as 500.
    store(a.constitution, e.constitution + kConstitutionOffset);
    store(a.topSpeed, e.topSpeed + gc::kTopSpeedMin);
    store(a.reserve, e.classValue);
    store(a.weight, e.weight + kBodyWeightOffset);
    store(a.prefTactics, e.prefTactics);
    store(a.prefGoing, e.prefGoing);
    store(a.prefGoingDirt, e.prefGoingDirt);
    store(a.lazyFactor, e.lazyFactor);
    store(a.startingAbility, e.startingAbility);
    store(a.finishStrength, e.finishStrength);
    store(a.build, e.build);
    store(a.maxAccel, e.maxAccel);
    store(a.trackHand, e.trackHand);
    store(a.pullUpInFront, e.pullUpInFront);
    // The editor shows the course's index in the horse's region.
    a.courseSpecialist = e.courseSpecialist != 0 ? gc::world::globalRef(h->region, e.courseSpecialist) : 0;
    for (int k = 0; k < 3; ++k) {
        a.prefDist[k] = e.prefDist[k];
        a.pdRange[k] = e.pdRange[k];
    }
    a.distSpecific = e.distSpecific;
    a.goingSpecific = e.goingSpecific;
    a.peakForm = e.peakForm;
    a.peakFormIntensity = e.peakFormIntensity;
    a.youngOverrace = e.youngOverrace;
    a.green = e.green;
    a.requiresPacifier = e.requiresPacifier;
    a.benefitsFromGelding = e.benefitsFromGelding;
    a.breathProbAge = e.breathProbAge;
    a.outOfPositionVersatile = e.outOfPositionVersatile;
    a.stateDisposition = e.stateDisposition;
    a.battler = e.battler;
    a.allOutBoost = e.allOutBoost;
    a.unusualBehaviour = e.unusualBehaviour;
    a.jumpAbility = e.jumpAbility;
    a.slowJumpToAge = e.slowJumpToAge;
    a.jumpAbilityCap = e.jumpAbilityCap;
    a.jumpingSpeed = e.jumpingSpeed;
    a.agility = e.agility;
    a.prefersFences = e.prefersFences;
    a.fencePeakAge = e.fencePeakAge;
    a.ageing = e.ageing;
    a.deterioration = e.deterioration;
    a.improvementMature = e.improvementMature + kImprovementOffset;
    h->career.jumpsStage = e.jumpsStage;
    h->career.jumpsPath = e.jumpsPath;

    gc::legendData& d = *h->legendData;
    // The editor holds the number in two parts: 12 and 345 give 12345. The low part has to stay
    // within 0 to 999 for the two to remain separable.
    d.silks = e.pictureHigh * kSilksFactor + e.pictureLow;
    d.startAge = e.startAge;
    d.entryYear = e.secondAge;
    // The order of both three-part arrays is flat, fences, hurdles; the ratings below follow it
    // too.
    d.flatStartAge = e.codeStart[0];
    d.fencesStartAge = e.codeStart[1];
    d.hurdlesStartAge = e.codeStart[2];
    d.flatRating = e.specialRating[0];
    d.fencesRating = e.specialRating[1];
    d.hurdlesRating = e.specialRating[2];
    d.forceRetireAge = e.forceRetire;
    // The name arrays may be filled to the last byte without a terminator, so strnlen bounds the
    // read and the string supplies the zero that c_str needs. The sizeof is right only while these
    // members are arrays and not pointers.
    const std::string trainerName(e.prefTrainer, strnlen(e.prefTrainer, sizeof e.prefTrainer));
    const std::string jockeyName(e.prefJockey, strnlen(e.prefJockey, sizeof e.prefJockey));
    d.setTrainerName(trainerName.c_str());
    d.setJockeyName(jockeyName.c_str());
    d.noviceJuvHurdler = e.noviceJuvHurdler;
    d.noviceChaser = e.noviceChaser;
    d.racedBumpers = e.racedBumpers;
    d.fixedSchedule = e.fixedSchedule;
    d.poorOverAltCode = e.poorOverAltCode;
    return true;
}

int GameFacade::legendCount() { return gLegends.count(); }

void GameFacade::refreshLegendStates() {
    // The loop has no body beyond its exit: it asks legendRetired for each entered legend in turn
    // and stops at the first that answers false, so later ones are not asked about.
    for (int n = 1; n <= gLegends.enteredCount(); ++n)
        if (!gLegends.legendRetired(n)) break;
}

int GameFacade::legendsDatabaseValue() { return gLegends.databaseValue(); }

// Differs from the lookup by rank only in how the entry is found; in both, a null entry comes back
// as 0.
int GameFacade::getGreatHorseView(HorseView* view, int table, int n) {
    return fillGreatView(view, gAllTimeGreats.entryByPosition(table, n));
}

int GameFacade::getGreatHorseViewByRank(HorseView* view, int table, int n) {
    return fillGreatView(view, gAllTimeGreats.firstEntry(table, n));
}
