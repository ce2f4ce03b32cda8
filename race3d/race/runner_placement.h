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
// How open a crowded field stands at the distance run of a race of the length, with obstacles at
// the distances given: 1 between the obstacles, easing to 0 around every obstacle and before the
// finish, where each runner stands at its place in the race.
double rankOpenness(double distanceRun, double raceLength, const std::vector<double>& obstacles);

// The spacing step of a crowded field, which draws a runner that would run into a neighbour a
// little behind its place in the race or aside; the race itself is not changed. One runner of
// the step: where along the route it is drawn (before the step), its sideways place, its
// openness, and whether it is still racing (one that is not is neither held back nor holds
// others back).
struct SpacedRunner {
    double along = 0.0;
    double side = 0.0;
    double openness = 0.0;
    bool racing = true;
};
// Where the step draws a runner: how far behind its place and how far to the right of its side.
struct SpacedPlace {
    double back = 0.0;
    double aside = 0.0;
};
// The most a runner is drawn behind its place or aside, and the most either changes from one
// frame to the next (at the race's own pace; a faster clock takes bigger steps).
constexpr double kMostHeldBack = 45.0, kHeldBackStep = 0.6;
constexpr double kMostAside = 3.5, kAsideStep = 0.2;
// One frame of the step, places (by runner, kept from frame to frame) moving towards where each
// runner stands clear of the others: behind those drawn ahead of it on its side, and eased apart
// sideways from those it is still level with (as when passing), within room of the route's line
// on either side; one that cannot be held back far enough goes on past instead. Each moves by at
// most its step times the pace and never beyond its most (held back: times the runner's
// openness). With snap they go there at once.
void spaceRunners(const std::vector<SpacedRunner>& runners, std::vector<SpacedPlace>& places, double room, double pace,
                  bool snap);
// Where the step draws the runner this frame (nothing in a field abreast).
SpacedPlace runnerSpacing(int runner);

// A runner's sideways place (to the right of the route line) from its side slot, on a route run
// left-handed or not, with the field's widening.
double sideSlotOffset(int slot, bool leftHanded, double widening);

// Past the post the engine holds a finisher at the finish; the view runs it on along the run-out,
// easing from its finishing pace to a walk as runners pull up, and standing where the run-out
// ends. Where a runner is drawn (stages past the post) and how fast (stages a second) seconds
// after it finished at its finishing pace (stages a second), with room stages of run-out.
struct PullUp {
    double stagesPast = 0.0;
    double stagesPerSecond = 0.0;
};
PullUp pullUpAfter(double seconds, double finishingPace, double room);

// The crowd's excitement level 1..7 of a race type, with or without its extra record.
int raceExcitementLevel(int raceType, bool extraRecord);
