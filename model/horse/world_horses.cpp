// The world's lookups of horses, courses, trainers and owners by id, and the jumps-path roll.
#include <cstddef>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Resolves ids to records of horses, trainers and owners, turns trainers and owners back into ids,
// and hands out jumps paths. Trainer and owner ids share one lookup in per-region lists, while
// horse ids index a single world-wide slot list. Ids count from 1, and a failed lookup answers
// null, zero, false or an empty text. The jumps-path choice depends on a counter kept in the
// world, so the order in which horses pass through it matters.
constexpr int kRegionFactor = 100000;

// The list entry that a region-qualified or current-region id names, or null.
template <typename T>
T* listEntry(const world& w, int id, std::vector<T*> regionRecord::*list) {
    if (id < 1) return nullptr;
    int region = w.currentRegion;
    int index = id;
    // An id of 100000 or more carries its region: 300012 means region 3, index 12. A smaller id
    // counts within the current region.
    if (id >= kRegionFactor) {
        region = id / kRegionFactor;
        index = id % kRegionFactor;
    }
    const regionRecord* tables = w.regionTables(region);
    // The index is tested again because an id such as 200000 leaves the remainder 0, and index 0
    // has no entry.
    if (tables == nullptr || index < 1) return nullptr;
    const std::vector<T*>& entries = tables->*list;
    if (static_cast<std::size_t>(index) > entries.size()) return nullptr;
    return entries[static_cast<std::size_t>(index) - 1];
}

horseSlot* slotOf(const world& w, int id) {
    if (id < 1 || static_cast<std::size_t>(id) > w.horseSlots.size()) return nullptr;
    return w.horseSlots[static_cast<std::size_t>(id) - 1];
}

}  // namespace

int world::courseCount(int region) const {
    const regionRecord* tables = regionTables(region);
    return tables != nullptr ? static_cast<int>(tables->courses.size()) : 0;
}

gc::horse* world::horse(int id) const {
    horseSlot* slot = slotOf(*this, id);
    if (slot == nullptr || !horseSlot::holdsHorseState(slot->state)) return nullptr;
    return slot->horse();
}

gc::horseSummary* world::summaryById(int id) const {
    horseSlot* slot = slotOf(*this, id);
    if (slot == nullptr) return nullptr;
    // The refresh must come before the state is read, or the test below would use an outdated
    // state.
    const int state = (slot->refreshState(), slot->state);
    if (state != kSlotRetired && state != kSlotEnded) return nullptr;
    return slot->summary();
}

const char* world::horseName(int id) const {
    horseSlot* slot = slotOf(*this, id);
    if (slot == nullptr) return "";
    const char* text = slot->name();
    return text != nullptr ? text : "";
}

bool world::isTrainerRef(int id) const { return listEntry(*this, id, &regionRecord::trainers) != nullptr; }
gc::trainer* world::trainer(int id) const { return listEntry(*this, id, &regionRecord::trainers); }
bool world::isOwnerRef(int id) const { return listEntry(*this, id, &regionRecord::owners) != nullptr; }
gc::owner* world::owner(int id) const { return listEntry(*this, id, &regionRecord::owners); }

namespace {
template <typename T>
int listIdOf(const world& w, const T* entry, std::vector<T*> regionRecord::*list) {
    if (entry == nullptr) return 0;
    // The search compares pointers, and its answer is region-qualified even for the current
    // region: the third entry of region 2 gives 200003.
    for (int r = 1; r <= w.regionCount(); ++r) {
        const std::vector<T*>& entries = w.regionTables(r)->*list;
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == entry) return r * kRegionFactor + static_cast<int>(i) + 1;
    }
    return 0;
}
}  // namespace

int world::trainerListId(const gc::trainer* t) const { return listIdOf(*this, t, &regionRecord::trainers); }
int world::ownerListId(const gc::owner* o) const { return listIdOf(*this, o, &regionRecord::owners); }

bool world::isPlayerTrainer(const gc::trainer* t) const {
    if (t == nullptr || gGame.gameMode == kJockeyCareerMode || firstPlayerTrainer < 1) return false;
    const regionRecord* tables = regionTables(gGame.homeRegion);
    if (tables == nullptr) return false;
    // Player trainers stand in consecutive places of the home region's list: first place 41 with
    // two players means places 41 and 42.
    for (int n = firstPlayerTrainer; n < firstPlayerTrainer + gGame.playerCount; ++n)
        if (static_cast<std::size_t>(n) <= tables->trainers.size() && tables->trainers[n - 1] == t) return true;
    return false;
}

void world::assignJumpsPath(gc::horse& h) {
    const int n = jumpsPathsAssigned;
    horseCareer& c = h.career;
    switch (gGame.racingCode) {
        case kFlatOnly:
            c.jumpsPath = 1;
            break;
        case kFlatAndJumps: {
            // Of 21 horses in a row, 4 get path 1, 2 get path 2, 2 get path 3, 7 get path 4 and 6
            // get path 5.
            const int r = n % 21;
            c.jumpsPath = r <= 3 ? 1 : r <= 5 ? 2 : r <= 7 ? 3 : r <= 14 ? 4 : 5;
            break;
        }
        case kJumpsOnly:
            if (h.age() > 4) {
                c.jumpsPath = n % 2 != 0 ? 2 : 3;
            } else if (n % 2 != 0) {
                c.jumpsPath = 4;
            } else {
                c.jumpsPath = 5;
                // A three-year-old gets the stage without a draw, a four-year-old by the draw, and
                // a younger horse keeps its value.
                if (h.age() == 3 || (h.age() == 4 && randInt(2) != 0)) c.jumpsStage = 1;
            }
            break;
        default:
            break;
    }
    ++jumpsPathsAssigned;
    if (c.jumpsPath < jumpsPathCounts.size()) ++jumpsPathCounts[c.jumpsPath];
}

}  // namespace gc
