// gc::pendingRequests: lookups, adding and removal of a trainer's pending requests, and their saved form.
#include "model/people/pending_requests.h"

#include "model/core/binary_stream.h"

namespace gc {

// The index is raised by one so that 0 is free to mean "not found". The result can go straight to
// remove() or at(), which both refuse 0.
int pendingRequests::find(int kind, int key, int horseId) const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const pendingRequest& r = items_[i];
        if (r.kind == kind && r.key == key && r.horseId == horseId) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Equal requests are not merged. After adding the same three values twice, find() answers the
// first, and one remove() still leaves the second.
void pendingRequests::add(int kind, int key, int horseId) { items_.push_back({kind, key, horseId}); }

bool pendingRequests::remove(int n) {
    if (n < 1 || n > count()) return false;
    // Later requests move down one place: removing number 2 of 4 turns the old 3 into 2.
    items_.erase(items_.begin() + (n - 1));
    return true;
}

const pendingRequest* pendingRequests::at(int n) const {
    if (n < 1 || n > count()) return nullptr;
    // Points into the vector, so a later add(), remove() or read() can leave it dangling.
    return &items_[static_cast<std::size_t>(n - 1)];
}

void pendingRequests::write(binaryWriter& out) const {
    out.i32(count());
    for (const pendingRequest& r : items_) {
        out.i32(r.kind);
        out.i32(r.key);
        out.i32(r.horseId);
    }
}

bool pendingRequests::read(binaryReader& in) {
    const int32_t n = in.count(pendingRequest::kBytes, "bad request count");
    std::vector<pendingRequest> fresh;
    fresh.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        pendingRequest r;
        r.kind = in.i32();
        r.key = in.i32();
        r.horseId = in.i32();
        fresh.push_back(r);
    }
    // The loop may have stopped early or stored a half-read request; both are dropped with fresh.
    if (!in.ok()) return false;
    items_ = std::move(fresh);
    return true;
}

}  // namespace gc
