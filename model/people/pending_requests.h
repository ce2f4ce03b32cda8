// gc::pendingRequests: a trainer's list of pending requests (automatic entries asked of the staff).
#pragma once

#include <cstdint>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;

// Kind 1 is an entry request: key the programme's race reference, horseId the yard horse.
constexpr int kEntryRequestKind = 1;

struct pendingRequest {
    int32_t kind = 0;
    int32_t key = 0;
    int32_t horseId = 0;
    static constexpr int kBytes = 12;
    bool operator==(const pendingRequest&) const = default;
};

class pendingRequests {
public:
    // 1-based position of the first request matching all three, 0 when none.
    int find(int kind, int key, int horseId) const;
    void add(int kind, int key, int horseId);
    // Removes request n (1-based); false out of range.
    bool remove(int n);
    int count() const { return static_cast<int>(items_.size()); }
    // Request n (1-based), null out of range.
    const pendingRequest* at(int n) const;
    void clear() { items_.clear(); }

    // i32 count, then 12 bytes per request.
    void write(binaryWriter& out) const;
    // A short or bad record answers false and leaves the list as it was.
    bool read(binaryReader& in);

    std::vector<pendingRequest>& items() { return items_; }
    const std::vector<pendingRequest>& items() const { return items_; }

private:
    std::vector<pendingRequest> items_;
};

}  // namespace gc
