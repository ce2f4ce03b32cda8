// gc::day: one racing day of the entries window: its meetings in running order.
#pragma once

#include <vector>

#include "model/programme/meeting.h"

namespace gc {

class day {
public:
    // Meeting n (1-based); none outside the day.
    gc::meeting* meetingAt(int n) {
        return n >= 1 && static_cast<std::size_t>(n) <= meetings.size() ? &meetings[static_cast<std::size_t>(n) - 1]
                                                                       : nullptr;
    }
    int meetingCount() const { return static_cast<int>(meetings.size()); }

    std::vector<gc::meeting> meetings;
};

}  // namespace gc
