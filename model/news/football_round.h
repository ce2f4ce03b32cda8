// The football coupons and the numbers of a round: kick-off, live play, the goal model and the
// picks of a coupon. The round operations themselves are members of gc::footballLeague.
#pragma once

#include <cstdint>
#include <vector>

namespace gc {

// Picks of a coupon leg.
constexpr uint8_t kPickHomeWin = 0;
constexpr uint8_t kPickAwayWin = 1;
constexpr uint8_t kPickDraw = 2;

struct couponSelection {
    static constexpr int kRecordSize = 12;

    int32_t division = 0;   // 1-based
    int32_t fixture = 0;    // 1-based within the coupon's round of that division
    uint8_t pick = kPickHomeWin;
};

struct footballCoupon {
    static constexpr int kRecordSize = 16;

    int32_t stake = 0;      // whole money units as entered
    int32_t winnings = 0;   // internal money units paid at settlement; 0 until then and when lost
    int32_t round = 0;      // the round whose results settle it
    std::vector<couponSelection> selections;
};

namespace football {

// Play-clock time at which the catch-up rounds are kicked off.
constexpr int kCatchUpKickOffHour = 13;
// Live play: nothing happens for less than this many seconds of clock time, and a long gap is
// played in steps of at most kLongestStep seconds.
constexpr int kShortestStep = 5;
constexpr int kLongestStep = 30;
// Match minutes of the phases: half time from 45 to 60, second half 61 to 105, then full time.
constexpr int kHalfTimeMinute = 45;
constexpr int kSecondHalfMinute = 61;
constexpr int kSecondHalfLastMinute = 105;
constexpr int kSecondsPerMinute = 60;
// A round played at once: 540 steps of 10 seconds, the 90 minutes of scoring time.
constexpr int kAtOnceSteps = 540;
constexpr int kAtOnceStepSeconds = 10;
// The goal model: ((x + randInt(4)) x 28 + 2656) / T.
constexpr int kGoalNoise = 4;
constexpr int kGoalRankFactor = 28;
constexpr int kGoalBase = 2656;

}  // namespace football

}  // namespace gc
