// The entries window gEntries: the racing days, meetings and races open for entries.
#pragma once

#include "model/core/binary_stream.h"

namespace gc {

class horse;

class raceEntries {
public:
    raceEntries() = default;
    raceEntries(const raceEntries&) = delete;
    raceEntries& operator=(const raceEntries&) = delete;

    // Empties the window.
    void reset() {}

    // The window's saved-game section. An empty window writes and reads nothing.
    void save(binaryWriter& out) const {}
    bool load(binaryReader& in) { return true; }

    // What the trainers ask of the window. An empty window finds nothing to withdraw.
    // Withdraws the horse from every race of every day of the window.
    void withdrawEverywhere(gc::horse& h) {}
    // Withdraws every runner of the trainer from window days 2..days + 1 (their jockeys'
    // bookings cancelled); answers the number withdrawn.
    int withdrawTrainerRunners(int days, int trainerId) { return 0; }
    // The withdrawal request: takes the horse out of one race of a window day (1 = today);
    // false without a horse or when it is not entered there.
    bool withdraw(int dayIndex, int meeting, int race, gc::horse* h) { return false; }
    // The course id of a meeting of a window day; 0 when the window has no such meeting.
    int meetingCourseId(int dayIndex, int meeting) const { return 0; }
};

}  // namespace gc
