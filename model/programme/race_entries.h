// The entries window gEntries: the racing days, meetings and races open for entries.
#pragma once

namespace gc {

class raceEntries {
public:
    raceEntries() = default;
    raceEntries(const raceEntries&) = delete;
    raceEntries& operator=(const raceEntries&) = delete;

    // Empties the window.
    void reset() {}
};

}  // namespace gc
