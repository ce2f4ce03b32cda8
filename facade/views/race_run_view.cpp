// Filling the header of the RaceRunView of the race in progress.
#include "facade/views/race_run_view.h"

#include "facade/race_day_block.h"
#include "model/rules/racing_rules.h"

namespace {

// Turns the current race slot into a small header that points at the race's block and carries
// figures derived from its distance. The header is built in a local copy and written out on
// success and on failure alike, so the caller gets usable defaults even with false.
constexpr float kTripBase = 90.0f;
constexpr float kTripSlope = 0.6f;
constexpr float kLongTripBase = 40.0f;
constexpr float kMiddleTripSlope = 15.0f;
constexpr float kShortTripSlope = 8.0f;

}  // namespace

int raceRunTripValue(float x) {
    const int c = static_cast<int>(kTripBase - (x - 5.0f) * kTripSlope);
    int value = c;
    // The longest band must be tested first, since 16 furlongs also passes the test for 14. Six
    // furlongs gives 89.4, cut to 89, then 89 - 2 * 8 = 73; 20 furlongs gives 40 - 5 = 35.
    if (x >= 16.0f) value = static_cast<int>(kLongTripBase - (x - 15.0f));
    else if (x >= 14.0f) value = static_cast<int>(static_cast<float>(c) - (x - 13.0f) * kMiddleTripSlope);
    else if (x <= 7.0f) value = static_cast<int>(static_cast<float>(c) - (x - 4.0f) * kShortTripSlope);
    return value < 0 ? 0 : value;
}

bool fillCurrentRaceRunView(RaceRunView& out, const RaceDayData& data) {
    RaceRunView v{};
    v.constantA = kRaceRunViewConstantA;
    v.constantB = kRaceRunViewConstantB;
    v.tripValue = kRaceRunViewNoRaceTrip;
    int meeting = 0, race = 0;
    gRules.currentRaceSlot(meeting, race);
    if (meeting < 1 || meeting >= kBlockMeetingEntries || race < 1 || race >= kBlockRaceEntries) {
        out = v;
        return false;
    }
    const RaceDayRace& r = data.meetings[meeting].races[race];
    v.raceNumber = race;
    // Points into data, which must outlive the view.
    v.race = &r;
    v.tripValue = raceRunTripValue(r.distance);
    v.tripFigureA = gRules.raceLengthScaleA(static_cast<int>(r.distance), r.layoutObstacleKind);
    v.tripFigureB = gRules.raceLengthScaleB(static_cast<int>(r.distance), r.layoutObstacleKind);
    out = v;
    return true;
}
