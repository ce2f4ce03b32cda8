// gc::meeting: one meeting of a racing day, as the entries window and the race-day code keep it.
#pragma once

#include <array>
#include <cstdint>

namespace gc {

// The fields of the meeting record that race cards, form cards and run records read.
struct meeting {
    static constexpr int kLayoutTypes = 12;   // going bytes by layout type 0..11

    int32_t courseId = 0;
    int32_t raceCount = 0;
    int32_t nextRace = 1;                      // number of the next race to run
    std::array<int8_t, kLayoutTypes> going{};  // going code per layout type
    uint8_t timeSlot = 0;
    uint8_t displayCode = 0;                   // one byte copied for display
    std::array<uint8_t, 4> displayData{};      // four bytes copied for display

    int goingFor(int layoutType) const {
        return layoutType >= 0 && layoutType < kLayoutTypes ? going[static_cast<std::size_t>(layoutType)] : 0;
    }
};

}  // namespace gc
