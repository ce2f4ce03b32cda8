// The transfer list: its horses and its file saves/ttf.db.
#include "model/programme/transfer_list.h"

#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/rules/racing_rules.h"
#include "model/world/side_files.h"

gc::transferList gTransferList;

namespace gc {

transferList::~transferList() = default;

gc::horse* transferList::horse(int k) const {
    return k >= 1 && k <= size() ? horses_[static_cast<std::size_t>(k) - 1].get() : nullptr;
}

int transferList::add(std::unique_ptr<gc::horse> h) {
    if (!h) return 0;
    horses_.push_back(std::move(h));
    return size();
}

bool transferList::removeAt(int k) {
    if (k < 1 || k > size()) return false;
    horses_.erase(horses_.begin() + (k - 1));
    return true;
}

void transferList::write(binaryWriter& out) const {
    out.i32(static_cast<int32_t>(horses_.size()));
    out.i32(counter_);
    for (const auto& h : horses_) h->write(out, false, 0, true);
}

bool transferList::read(binaryReader& in) {
    const int32_t n = in.count(kMinHorseBytes, "bad transfer list count");
    const int32_t counter = in.i32();
    std::vector<std::unique_ptr<gc::horse>> horses;
    for (int i = 0; in.ok() && i < n; ++i) {
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        if (!h->read(in, nullptr, true)) break;
        horses.push_back(std::move(h));
    }
    if (!in.ok()) return false;
    horses_ = std::move(horses);
    counter_ = counter;
    return true;
}

bool transferList::save() {
    ++counter_;
    binaryWriter out;
    write(out);
    // The old file stays until the new one is whole on the disk.
    if (!replaceContainer(out.buffer(), LIB::userFolder() + kFileName)) {
        --counter_;
        return false;
    }
    return true;
}

bool transferList::load() {
    // Inflated in memory: loading writes nothing.
    std::vector<uint8_t> bytes;
    if (gSaveZip.read(LIB::userFolder() + kFileName, bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok)
        return false;
    binaryReader in(std::move(bytes));
    return in.ok() && read(in);
}

int transferList::transferFee() { return gRules.scaleMoney(kTransferFee); }

}  // namespace gc
