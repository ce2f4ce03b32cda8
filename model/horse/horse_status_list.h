// gc::horseStatusList: a player trainer's watch list of (horse, status) pairs.
#pragma once

#include <cstdint>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class horse;

class horseStatusList {
public:
    struct entry {
        gc::horse* horse = nullptr;   // not owned; null when the world no longer holds it
        uint8_t status = 0;
    };

    // Positions are 1-based. Only entries of status 0 or 1 are matched by horse.
    bool add(gc::horse* h, int status);
    gc::horse* horseAt(int n) const;
    int statusAt(int n) const;
    int size() const { return static_cast<int>(entries_.size()); }
    bool remove(const gc::horse* h);
    bool removeAt(int n);
    void clear() { entries_.clear(); }

    // An entry whose horse is gone is written with id 0, which reads back as no horse.
    void write(binaryWriter& out) const;
    // Replaces the list; a short or bad record answers false and leaves it unchanged.
    bool read(binaryReader& in);

private:
    std::vector<entry> entries_;
};

}  // namespace gc
