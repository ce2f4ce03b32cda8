// gc::horseStatusList: the watch list's lookups, adding and removal, and its saved form.
#include "model/horse/horse_status_list.h"

#include <algorithm>

#include "model/core/binary_stream.h"
#include "model/horse/horse.h"
#include "model/world/world.h"

namespace gc {

namespace {
constexpr std::size_t kEntryBytes = 5;   // i32 horse id and the status byte
// add() stores only 0 or 1, but read() keeps the status byte as it finds it, so a higher status
// can come from a saved list. add() and remove() pass over such entries; removeAt() still reaches
// them.
bool matchable(const horseStatusList::entry& e) { return e.status <= 1; }
}  // namespace

bool horseStatusList::add(gc::horse* h, int status) {
    // The status plays no part in the duplicate test: a horse listed with 0 is also refused with
    // 1, and its status stays 0.
    for (const entry& e : entries_)
        if (e.horse == h && matchable(e)) return false;
    entries_.push_back({h, static_cast<uint8_t>(status != 0 ? 1 : 0)});
    return true;
}

gc::horse* horseStatusList::horseAt(int n) const {
    if (n <= 0 || n > size()) return nullptr;
    // Position 1 is element 0. Null can also come from an entry whose horse is gone.
    return entries_[static_cast<std::size_t>(n) - 1].horse;
}

int horseStatusList::statusAt(int n) const {
    if (n <= 0 || n > size()) return 0;
    return entries_[static_cast<std::size_t>(n) - 1].status;
}

bool horseStatusList::remove(const gc::horse* h) {
    const auto before = entries_.size();
    std::erase_if(entries_, [h](const entry& e) { return e.horse == h && matchable(e); });
    return entries_.size() != before;
}

bool horseStatusList::removeAt(int n) {
    if (n <= 0 || n > size()) return false;
    // Later entries move down by one, so positions noted earlier no longer fit.
    entries_.erase(entries_.begin() + (n - 1));
    return true;
}

void horseStatusList::write(binaryWriter& out) const {
    out.i32(size());
    for (const entry& e : entries_) {
        out.i32(e.horse != nullptr ? e.horse->id : 0);
        out.u8(e.status);
    }
}

bool horseStatusList::read(binaryReader& in) {
    const int32_t count = in.count(kEntryBytes, "bad watch-list count");
    std::vector<entry> fresh;
    fresh.reserve(static_cast<std::size_t>(count));
    for (int32_t i = 0; i < count && in.ok(); ++i) {
        const int32_t id = in.i32();
        const uint8_t status = in.u8();
        // Horses are found by id in gWorld, so the world must hold them before the list is read.
        fresh.push_back({gWorld.horse(id), status});
    }
    if (!in.ok()) return false;
    entries_ = std::move(fresh);
    return true;
}

}  // namespace gc
