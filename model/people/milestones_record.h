// gc::milestonesRecord: a player's fourteen milestones: which are reached, when, and with what value.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;

constexpr int kMilestoneCount = 14;
constexpr int kMilestoneTitleText = 1296;   // localised title of slot n is text 1296 + n
// Cash milestones: the cash in pounds (cash / 100) that reaches slots 4, 5 and 6.
constexpr int kCashMilestoneFirstSlot = 4;
constexpr std::array<int64_t, 3> kCashMilestones{1000, 10000, 1000000};
// Milestones the game facade grants directly.
constexpr int kGrantedMilestoneA = 12;
constexpr int kGrantedMilestoneB = 13;

struct milestoneSlot {
    uint8_t reached = 0;
    uint8_t isNew = 0;          // reached and not yet shown
    int32_t day = 0;            // day of year it was reached
    int32_t year = 0;           // year number it was reached
    int32_t value = 0;
    static constexpr int kBytes = 16;   // two bytes, two bytes of padding, three i32
    bool operator==(const milestoneSlot&) const = default;
};

class milestonesRecord {
public:
    milestonesRecord() = default;

    // Slot n, 0-based 0..13; null outside.
    const milestoneSlot* milestone(int n) const;
    milestoneSlot* milestone(int n);
    // The localised title of slot n.
    static const char* title(int n);
    // The reached slots in slot order; answers their count.
    int reachedList(std::vector<const milestoneSlot*>& out) const;
    int reachedCount() const;

    // Marks slot n reached today with a value; false when it was reached already or n is out
    // of range.
    bool reach(int n, int value);
    // The daily step. The day-based milestones read the season's first day and the year number.
    void dailyStep(int today, int seasonStart, int yearNumber);
    // The cash check: cash in internal units, whose hundredth is held against the three sums.
    void cashCheck(int64_t cash);
    // Milestones 12 and 13 (others are ignored).
    bool reachGranted(int type);
    bool noteBet(int data);
    bool noteHorse(int horseId, int value);
    // Always false: rides give no milestone.
    bool noteRide(int result, int horseId, int raceType, int prize, int featureRace, int raceNo,
                  int valueA, int valueB) { return false; }
    // Always true.
    bool noteChampion(int prize) { return true; }

    // Fourteen slots of 16 bytes.
    void write(binaryWriter& out) const;
    // A short record answers false and leaves the record as it was.
    bool read(binaryReader& in);

private:
    std::array<milestoneSlot, kMilestoneCount> slots_{};
};

}  // namespace gc
