// The season's race programme gSchedule: feature races and the races of every racing day.
#pragma once

namespace gc {

class schedule {
public:
    schedule() = default;
    schedule(const schedule&) = delete;
    schedule& operator=(const schedule&) = delete;

    // Empties the programme.
    void reset() {}
};

}  // namespace gc
