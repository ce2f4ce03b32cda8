// A hash of race results, for comparing seeded runs of the game.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "model/engine/race_engine.h"
#include "model/horse/horse.h"

namespace testsupport {

// FNV-1a over the values of a result.
class ResultHash {
public:
    void add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h_ ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xFFu;
            h_ *= 0x100000001B3ull;
        }
    }
    std::uint64_t value() const { return h_; }
    std::string hex() const {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h_));
        return text;
    }

private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

// The race just finished: where it ran and, runner by runner, the horse, its place, its time to
// the millisecond and its margin.
inline void hashRaceResult(ResultHash& hash, int meeting, int race) {
    hash.add(meeting);
    hash.add(race);
    hash.add(gRaceEngine.runnerCount());
    for (int i = 1; i <= gRaceEngine.runnerCount(); ++i) {
        const gc::horse* h = gRaceEngine.field.runner(i).horse;
        hash.add(h != nullptr ? h->id : 0);
        hash.add(gRaceEngine.place(i));
        hash.add(std::llround(gRaceEngine.finishTime(i)));
        hash.add(gRaceEngine.marginTenths(i));
    }
}

}  // namespace testsupport
