// The runner placement of every frame: the fall world's step, every runner's actor at its place
// along the route in its own smoothed sideways slot, leg-probe hits on obstacles, the side and
// follow cameras, one engine tick and the stage step, and the crowd sounds of the last stages.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct RaceState;

// What the placement reads of the race view, set by the view at race set-up.
struct RacePlacementView {
    RaceState* state = nullptr;
    // The view's snap byte (set after a skip ahead and when a replay starts); cleared here.
    std::uint8_t* snapPlacement = nullptr;
    bool gallopsMode = false;
    // The finish-roar stage count from the commentator (0 = no roar) and the roar's volume.
    int roarStages = 0;
    float roarVolume = 0.0f;
    // The current race record's runner count, race type code and whether it has its extra record.
    int runnerCount = 0;
    int raceType = 0;
    bool extraRecord = false;
    // The view's stage step (with its race clock refresh) and its bend-flag reset.
    std::function<void()> stageStep;
    std::function<void()> clearBendFlags;
    // The GUI's sounds (the view hands them over; unset, nothing plays).
    std::function<bool(int effect)> soundPlaying;
    std::function<void(int effect, int volume)> playSound;
    std::function<void(int effect, int volume, int runner)> playSoundAt;
    std::function<void(int effect, int volume)> setSoundVolume;
    // Random integers 0..n-1 (0 for n of 0); the C library's generator unless replaced.
    std::function<int(int)> randBelow;
};
extern RacePlacementView gPlacementView;

// Once a frame after the runner cues; racing = the race is under way.
void race3dUpdate(std::uint8_t racing);

// How much wider than the route's spread the field of runners 1..runners stands: 1 unless two
// runners' side slots lie closer than the least spacing allows. On a track of the width (0 for
// one of no known width) it stops where the outside runners would meet the rails.
double fieldWidening(const RaceState& s, int runners, double trackWidth = 0.0);
// How a field of runners 1..runners stands across a track of the width (0 for one of no known
// width): its widening, and the ranks that a field too crowded to stand abreast at the least
// spacing runs in, runners of neighbouring slots in different ranks.
struct FieldRanks {
    double widening = 1.0;
    int ranks = 1;
    std::vector<int> rank;   // by runner number (0 unused), 0 the back rank
};
FieldRanks fieldRanks(const RaceState& s, int runners, double trackWidth);
// How far (in route units) ahead of its place in the race a runner of the rank stands when it has
// run the distance of a race of the length, with obstacles at the distances given: a rank's depth,
// closing up to nothing around every obstacle and before the finish, so that each runner takes
// off and passes the post where the race has it.
double rankLead(int rank, double distanceRun, double raceLength, const std::vector<double>& obstacles);
// A runner's sideways place (to the right of the route line) from its side slot, on a route run
// left-handed or not, with the field's widening.
double sideSlotOffset(int slot, bool leftHanded, double widening);

// The crowd's excitement level 1..7 of a race type, with or without its extra record.
int raceExcitementLevel(int raceType, bool extraRecord);
