// The world container's region tables, seasons and weight limits.
#include "model/world/world.h"

#include <cstring>

#include "model/game/game_state.h"
#include "model/horse/horse_slot.h"

// Keeps the region data in two parallel tables, descriptors and regions, both addressed by 1-based
// region numbers that are checked before use. Descriptors are appended one at a time and the value
// setters fill the newest, while the per-region tables are sized in a separate step that must come
// before seasons or weight limits are stored. The season and weight getters take the home region
// from gGame and answer defaults when it has no table. Horses are walked through a cached list of
// slot indices, which is compared with the slots on each request and made again when they differ.
gc::world gWorld;

namespace gc {

std::vector<int> world::dailySlotList;

namespace {

// Copies text into a fixed field, cut so that the terminator always fits.
void copyField(char* field, std::size_t size, const char* text) {
    // The zero fill supplies the terminator, since strncpy writes none when the text takes all
    // size - 1 bytes. An 8-byte short name thus keeps at most 7 characters, and a null text leaves
    // the field empty.
    std::memset(field, 0, size);
    if (text != nullptr) std::strncpy(field, text, size - 1);
}

// Code 2 and any unknown code count as jumps, so the index stays inside the two-entry weights
// table.
int codeIndex(int code) { return code == kFlatCode ? kFlatCode : kJumpsCode; }

}  // namespace

int world::addRegion(const char* name, const char* shortName, const char* adjective) {
    regionDescriptor d;
    copyField(d.name, sizeof d.name, name);
    copyField(d.shortName, sizeof d.shortName, shortName);
    copyField(d.adjective, sizeof d.adjective, adjective);
    descriptors.push_back(d);
    // The new count is also the new region's 1-based number. The append can move the vector, so
    // pointers taken earlier from descriptor() must not be kept across it.
    return regionCount();
}

void world::setRegionValues(int a, int /*b*/, int c, int d, int e, int f) {
    if (descriptors.empty()) return;
    // Only the newest descriptor is reachable here, so a region's values must be set before the
    // next addRegion.
    regionDescriptor& r = descriptors.back();
    r.value1 = a;
    r.value2 = a;
    r.value3 = d;
    r.value4 = static_cast<float>(c);
    r.value5 = e;
    r.value6 = f;
}

void world::setRegionValues2(int g, int h, int i, int j) {
    if (descriptors.empty()) return;
    regionDescriptor& r = descriptors.back();
    r.value7 = g;
    r.value8 = h;
    r.value9 = i;
    r.value10 = j;
}

void world::sizeRegionTables(int count) {
    // Resizing keeps the records that still fit, but can move them: pointers from regionTables()
    // do not survive it. A negative count is taken as 0.
    regions.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
}

regionDescriptor* world::descriptor(int region) {
    if (region < 1 || region > regionCount()) return nullptr;
    return &descriptors[region - 1];
}

const regionDescriptor* world::descriptor(int region) const {
    if (region < 1 || region > regionCount()) return nullptr;
    return &descriptors[region - 1];
}

int world::regionHorseCount(int region) const {
    const regionRecord* r = regionTables(region);
    return r ? static_cast<int>(r->horseLists[kRacingHorseList].size()) : 0;
}

void world::setSeason(int region, int code, int startDay, int endDay) {
    regionRecord* r = regionTables(region);
    // Code 2 is valid here because seasons have three entries, unlike the weights with two.
    if (r == nullptr || code < 0 || code >= kSeasonCodes) return;
    r->seasons[code] = {startDay, endDay};
}

int world::seasonStart() const {
    const regionRecord* r = regionTables(gGame.homeRegion);
    const int code = gGame.racingCode;
    // The fallback covers a missing table or a bad code only; a table whose season was not set
    // answers its initial 0.
    if (r == nullptr || code < 0 || code >= kSeasonCodes) return 1;
    return r->seasons[code].startDay;
}

int world::seasonEnd() const {
    const regionRecord* r = regionTables(gGame.homeRegion);
    const int code = gGame.racingCode;
    if (r == nullptr || code < 0 || code >= kSeasonCodes) return daysInYear();
    return r->seasons[code].endDay;
}

void world::setWeightDefaults() {
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const int region = static_cast<int>(i) + 1;
        regionRecord& r = regions[i];
        // Region 3 differs in the flat minimum alone: its top weight is 112 + 32 = 144 pounds,
        // against 108 + 32 = 140 elsewhere.
        r.weights[kFlatCode].minimum = region == 3 ? kFlatMinimumWeightRegion3 : kFlatMinimumWeight;
        r.weights[kFlatCode].range = kFlatWeightRange;
        r.weights[kJumpsCode].minimum = kJumpsMinimumWeight;
        r.weights[kJumpsCode].range = kJumpsWeightRange;
    }
}

int world::minimumWeight(int code) const {
    const regionRecord* r = regionTables(gGame.homeRegion);
    const int k = codeIndex(code);
    // A minimum of 0 marks limits that were not filled in yet.
    if (r == nullptr || r->weights[k].minimum == 0)
        return k == kFlatCode ? kFlatMinimumWeight : kJumpsMinimumWeight;
    return r->weights[k].minimum;
}

int world::weightRange(int code) const {
    const regionRecord* r = regionTables(gGame.homeRegion);
    const int k = codeIndex(code);
    // Tests the minimum, not the range, so that both getters switch to the defaults together and
    // never mix the two sources.
    if (r == nullptr || r->weights[k].minimum == 0)
        return k == kFlatCode ? kFlatWeightRange : kJumpsWeightRange;
    return r->weights[k].range;
}

// Drops the lists only: deleting the records they point to comes with the record types.
void world::clear() {
    currentRegion = 1;
    descriptors.clear();
    regions.clear();
    // The cached slot list needs no reset, as slotsWithHorses compares its copy with this vector
    // on the next call.
    horseSlots.clear();
    firstPlayerTrainer = 0;
    firstPlayerOwner = 0;
    firstPlayerJockey = 0;
    for (auto& pool : namePools) pool.clear();
    meetingCycleState = kMeetingCycleStart;
    daysPerYear = kDaysInYear;
    dailySlotList.clear();
}

const std::vector<std::size_t>& world::slotsWithHorses() {
    // A slot that loses its horse does not by itself cause a new list, so entries can be out of
    // date and callers must check horse() again. The answer refers to the member itself and
    // changes when the list is remade.
    horseSlotList& list = horseSlotList_;
    // Comparing the pointers is a sequential read; walking the slots would touch every summary.
    if (list.made && list.horsesTaken == horseSlot::horsesTaken() && list.slots == horseSlots) return list.withHorse;
    list.horsesTaken = horseSlot::horsesTaken();
    list.slots = horseSlots;
    list.withHorse.clear();
    for (std::size_t i = 0; i < horseSlots.size(); ++i)
        if (horseSlots[i] != nullptr && horseSlots[i]->horse() != nullptr) list.withHorse.push_back(i);
    list.made = true;
    return list.withHorse;
}

void world::forEachSlotWithHorse(const std::function<void(horseSlot&)>& visit) {
    // A copy: a visit may make the list again.
    const std::vector<std::size_t> indices = slotsWithHorses();
    const std::uint64_t taken = horseSlot::horsesTaken();
    const auto visitIfHorse = [this, &visit](std::size_t i) {
        // An earlier visit may have taken this slot's horse away, so it is looked up again at its
        // turn.
        if (horseSlot* slot = horseSlots[i]; slot != nullptr && slot->horse() != nullptr) visit(*slot);
    };
    for (std::size_t i : indices) {
        // A visit may shorten horseSlots; the indices ascend, so the first one past the end
        // finishes the walk.
        if (i >= horseSlots.size()) return;
        visitIfHorse(i);
        // With indices 0, 4 and 9, a visit to 4 that puts a horse in slot 6 switches to walking 5,
        // 6, 7 and so on. Slot 6 is then found, and the return below keeps 9 from being visited
        // twice.
        if (horseSlot::horsesTaken() == taken) continue;
        // A slot took a horse during the visit, maybe one the list passes over: the rest are
        // walked whole, as a walk of every slot would find them.
        for (std::size_t j = i + 1; j < horseSlots.size(); ++j) visitIfHorse(j);
        return;
    }
}

}  // namespace gc
