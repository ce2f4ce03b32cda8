// Horses leaving racing through the player's operations, and the name checks of imports.
#include <algorithm>
#include <fstream>
#include <string>

#include "framework/core/KResource.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/programme/transfer_list.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kRetireKind = 2;
constexpr int kTransferKind = 3;
constexpr int kNameHoldsHorse = 9;
constexpr int kNameHoldsSummary = 10;

// Compares whole lines without regard to case, after stripping trailing carriage returns and
// spaces, so "Red Sky  \r" matches "red sky" but a leading space still counts. If the file did not
// open and the report returns, the loop reads nothing and the answer is false.
bool fileHoldsName(const std::string& path, const char* name) {
    std::ifstream in(path, std::ios::binary);
    if (!in) KResource::reportIfMissing(path.c_str());
    std::string line;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (equalNoCase(line.c_str(), name)) return true;
    }
    return false;
}

}  // namespace

// Only the racing list is searched, and the order of the remaining ids is kept. False means the
// region has no tables or the id was not listed.
bool world::removeFromRegionHorses(int id, int region) {
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return false;
    auto& list = tables->horseLists[kRacingHorseList];
    const auto at = std::find(list.begin(), list.end(), id);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// Slot ids count from 1, so id 1 is horseSlots[0]. Bad kinds, ids out of range and slots without a
// horse are refused before anything changes.
bool world::retireFromRacing(int kind, int slotId, int state) {
    if (kind != kRetireKind && kind != kTransferKind) return false;
    if (slotId < 1 || static_cast<std::size_t>(slotId) > horseSlots.size()) return false;
    horseSlot* slot = horseSlots[static_cast<std::size_t>(slotId) - 1];
    gc::horse* h = slot ? slot->horse() : nullptr;
    if (h == nullptr) return false;

    // Entries, requests, trainer, owner and remaining references are all undone before archive,
    // because these steps still need the live horse.
    gEntries.withdrawEverywhere(*h);
    if (gc::trainer* t = h->trainer()) {
        t->dropHorseRequests(h->id);
        t->releaseHorse(h, true);
    }
    if (gc::owner* o = h->owner()) o->removeHorse(h, 0);
    forgetHorse(h);

    if (kind == kRetireKind) return slot->archive(state, true);
    // For a transfer the horse object itself must survive: archive hands it to kept, and the
    // transfer list then takes ownership.
    std::unique_ptr<gc::horse> kept;
    if (!slot->archive(state, false, &kept) || !kept) return false;
    gTransferList.add(std::move(kept));
    return true;
}

// Clears raw pointers that would otherwise outlive the horse. Owner, trainer and region lists are
// left to the caller.
void world::forgetHorse(gc::horse* h) {
    gGame.auction.withdrawHorse(h->id);
    for (regionRecord& r : regions) {
        for (gc::jockey* j : r.jockeys)
            if (j != nullptr && j->lastRide.horse == h) j->lastRide.horse = nullptr;
        for (gc::trainer* t : r.trainers)
            if (t != nullptr && t->isPlayer()) t->unwatchHorse(h);
    }
}

// The first matching slot decides: 9 if it still holds a horse, 10 if only the name remains, 0 for
// no match or a null name.
int world::nameInUse(const char* name) const {
    if (name == nullptr) return 0;
    for (horseSlot* slot : horseSlots) {
        if (slot == nullptr) continue;
        const char* held = horseName(slot->id());
        if (held == nullptr || !equalNoCase(held, name)) continue;
        return slot->holdsHorse() ? kNameHoldsHorse : kNameHoldsSummary;
    }
    return 0;
}

bool world::nameInNameFiles(const char* name) const {
    if (name == nullptr) return false;
    const std::string folder = (gProgramFolder.empty() ? std::string(".") : gProgramFolder) + "/db/_ndgen/";
    // The second file is opened only when the first lacks the name.
    return fileHoldsName(folder + "c.db", name) || fileHoldsName(folder + "f.db", name);
}

}  // namespace gc
