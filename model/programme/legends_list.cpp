// The legends list gLegends: the legends database file and the legends entered in a game.
#include "model/programme/legends_list.h"

#include <cstdio>

#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/world/side_files.h"
#include "model/world/world.h"

// Keeps two independent lists: the legend horses, which it owns, and the bare ids of those that
// entered the game. The horses pass through write and read to and from their own database file,
// the ids through the game section pair. Both readers fill locals first and replace the members at
// the end, so failed input leaves the old content standing.
gc::legendsList gLegends;

namespace gc {

// Defined here because destroying the owned horses needs the complete horse type, which the header
// only forward declares.
legendsList::~legendsList() = default;

void legendsList::init() {
    legends_.clear();
    entered_.clear();
    databaseValue_ = 0;
}

gc::horse* legendsList::legend(int n) const {
    return n >= 1 && n <= count() ? legends_[static_cast<std::size_t>(n) - 1].get() : nullptr;
}

// The list takes ownership either way: a refused horse is destroyed when h goes out of scope.
int legendsList::add(std::unique_ptr<gc::horse> h) {
    if (!h || !h->legendData) return 0;
    legends_.push_back(std::move(h));
    return count();
}

// Later legends move down one number, so removing 2 of 4 turns the old 3 into 2; pointers to the
// removed horse dangle.
bool legendsList::remove(int n) {
    if (n < 1 || n > count()) return false;
    legends_.erase(legends_.begin() + (n - 1));
    return true;
}

int legendsList::enteredLegend(int n) const {
    return n >= 1 && n <= enteredCount() ? entered_[static_cast<std::size_t>(n) - 1] : 0;
}

bool legendsList::legendRetired(int n) const {
    const int id = enteredLegend(n);
    // Ids are 1-based slot numbers, so id 5 looks at horseSlots[4]; the 0 that enteredLegend gives
    // for a bad n is turned away here too.
    if (id < 1 || id > static_cast<int>(gWorld.horseSlots.size())) return false;
    gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
    if (slot == nullptr) return false;
    const int state = slot->refreshState();
    return state == kSlotRetired || state == kSlotEnded;
}

void legendsList::write(binaryWriter& out) const {
    out.i32(databaseValue_);
    out.i32(static_cast<int32_t>(legends_.size()));
    for (const auto& h : legends_) h->write(out, false, 0, true);
}

bool legendsList::read(binaryReader& in) {
    const int32_t value = in.i32();
    const int32_t n = in.count(kMinHorseBytes, "bad legend count");
    std::vector<std::unique_ptr<gc::horse>> legends;
    for (int i = 0; in.ok() && i < n; ++i) {
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        if (!h->read(in, nullptr, true)) break;
        // The horse is still appended, but the failed reader ends the loop and the whole local
        // list is dropped below.
        if (!h->legendData) in.fail("legend without legend data");
        legends.push_back(std::move(h));
    }
    if (!in.ok()) return false;
    databaseValue_ = value;
    legends_ = std::move(legends);
    return true;
}

// The folder is joined to the name as it stands, so it needs its trailing slash.
bool legendsList::load(const std::string& folder) {
    // Inflated in memory: loading writes nothing.
    std::vector<uint8_t> bytes;
    if (gSaveZip.read(folder + kFileName, bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok) return false;
    binaryReader in(std::move(bytes));
    return in.ok() && read(in);
}

bool legendsList::save(const std::string& folder) const {
    binaryWriter out;
    write(out);
    // The old file stays until the new one is whole on the disk.
    return replaceContainer(out.buffer(), folder + kFileName);
}

void legendsList::writeGameSection(binaryWriter& out) const {
    out.i32(static_cast<int32_t>(entered_.size()));
    for (int32_t id : entered_) out.i32(id);
}

bool legendsList::readGameSection(binaryReader& in) {
    // Four is the size of one saved id, an i32.
    const int32_t n = in.count(4, "bad entered legend count");
    std::vector<int32_t> entered;
    for (int i = 0; in.ok() && i < n; ++i) entered.push_back(in.i32());
    if (!in.ok()) return false;
    entered_ = std::move(entered);
    return true;
}

}  // namespace gc
