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

    // Lookups of a race reference. An empty programme knows no race: 0 and no name.
    // The programme's key and value of a race reference (0 for 0).
    int raceKey(int reference) const { return 0; }
    int raceValue(int reference) const { return 0; }
    // The course id of a race reference, 0 when missing.
    int raceCourseRef(int raceRef) const { return 0; }
    // The name of a programme race, null when there is none.
    const char* raceName(int race, int region) const { return nullptr; }
};

}  // namespace gc
