// The transfer list: its horses and its file saves/ttf.db.
#include "model/programme/transfer_list.h"

#include <cstdio>

#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/rules/racing_rules.h"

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
    const std::string work = LIB::userFolder() + kWorkFile;
    const std::string archive = LIB::userFolder() + kFileName;
    ++counter_;
    binaryWriter out;
    write(out);
    if (!out.saveToFile(work)) {
        --counter_;
        return false;
    }
    std::remove(archive.c_str());
    if (!gSaveZip.store(work, archive, true)) {
        --counter_;
        return false;
    }
    return true;
}

bool transferList::load() {
    const std::string work = LIB::userFolder() + kWorkFile;
    const std::string archive = LIB::userFolder() + kFileName;
    if (!gSaveZip.extract(archive, work)) return false;
    binaryReader in = binaryReader::fromFile(work);
    std::remove(work.c_str());
    return in.ok() && read(in);
}

int transferList::transferFee() { return gRules.scaleMoney(kTransferFee); }

}  // namespace gc
