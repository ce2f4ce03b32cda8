#include "model/horse/horse_name_index.h"

#include <cctype>

#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/world/world.h"

namespace gc {

namespace {

std::string folded(const char* name) {
    std::string out(name);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

horseNameIndex::horseNameIndex() { catchUp(); }

void horseNameIndex::catchUp() {
    for (; indexedSlots_ < gWorld.horseSlots.size(); ++indexedSlots_) {
        const horseSlot* slot = gWorld.horseSlots[indexedSlots_];
        if (slot != nullptr && slot->object() != nullptr) count(slot->name(), 1);
    }
}

void horseNameIndex::count(const char* name, int by) {
    if (name == nullptr) return;
    const auto at = counts_.try_emplace(folded(name), 0).first;
    at->second += by;
    if (at->second <= 0) counts_.erase(at);
}

bool horseNameIndex::indexesSelf(const horse& h) const {
    if (h.id < 1 || static_cast<std::size_t>(h.id) > indexedSlots_) return false;
    const horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h.id) - 1];
    return slot != nullptr && slot->object() == &h;
}

bool horseNameIndex::taken(const std::string& name, const horse* self) {
    catchUp();
    const std::string key = folded(name.c_str());
    const auto at = counts_.find(key);
    int bearers = at != counts_.end() ? at->second : 0;
    if (self != nullptr && self->nameOrNull() != nullptr && indexesSelf(*self) && folded(self->nameOrNull()) == key)
        --bearers;
    return bearers > 0;
}

void horseNameIndex::forget(const horse& h) {
    catchUp();
    if (indexesSelf(h)) count(h.nameOrNull(), -1);
}

void horseNameIndex::remember(const horse& h) {
    if (indexesSelf(h)) count(h.nameOrNull(), 1);
}

}  // namespace gc
