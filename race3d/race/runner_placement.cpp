// The runner placement of every frame and the crowd sounds of the last stages.
#include "race3d/race/runner_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_table.h"
#include "facade/door/race_run.h"
#include "model/engine/race_state.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/race_camera.h"
#include "race3d/physics/ragdoll_world.h"
#include "race3d/scene/race_scene.h"

RacePlacementView gPlacementView;

namespace {

// Sounds of the last stages.
constexpr int kImpactFirst = 18, kImpactKinds = 5, kImpactVolume = 30;
constexpr int kLastStageExtra = 47, kLastStageQuiet = 71, kLastStageMiddle = 70, kLastStageLoud = 69;
constexpr int kTwoToGo = 12, kBuildUp = 72;
constexpr int kRoarStart = 73, kRoar = 74;
constexpr float kRoarStep = 0.03f, kRoarHold = 35.0f, kRoarTop = 50.0f;
// Snap frames after a skip ahead or a replay's start.
constexpr int kSnapFrames = 3;
// Side slots run 0..164 across the route's 95 units. A horse and rider are drawn about 6.3
// units wide: runners in neighbouring slots stand at least this far apart, so a big field is
// spread wider than the route's 95 units rather than run into each other.
constexpr double kSlotRange = 164.0, kSlotSpread = 95.0;
constexpr double kLeastSpacing = 6.5;
// An outside runner's middle stays this far inside the track's edge: half a horse and rider's
// width and a little more, clear of the rail 4 outside the edge.
constexpr double kInsideEdge = 6.0;
// The side slots' spread lies this far off the route's line (see sideSlotOffset).
constexpr double kSpreadOffCentre = 2.5;
// One rank of a crowded field stands this far ahead of the next: a horse and rider's length
// (about 25) and some room.
constexpr double kRankDepth = 30.0;
// The ranks close up to nothing this close to an obstacle (its take-off and landing) and to the
// finish, over the ramp's distance before that.
constexpr double kObstacleClear = 60.0, kFinishClear = 100.0, kRankRamp = 300.0;
// A runner drawn behind a neighbour on its side stands this far behind it: a horse and rider's
// length and a little room.
constexpr double kBodyClear = 30.0;
// Passes of easing level runners apart sideways: each settles a pair, and a few settle a crowd.
constexpr int kAsidePasses = 8;
// Runners drawn this close along the route are eased apart sideways: a body's length and room to
// start before they meet.
constexpr double kLevelWithin = 28.0;
// Level runners are eased this far apart: more than the least spacing, since two bodies a little
// askew of each other (one turning into a bend, or moving across) reach wider than one straight.
constexpr double kLevelClear = 7.2;

int snapCounter = 0;

// A runner past the post eases to a walk over this long, and walks on at this pace (stages a
// second: the cues walk a runner below 0.15 and canter it below 0.22).
constexpr double kEaseSeconds = 10.0, kWalkPace = 0.035;
// It stands this far short of the run-out's end (a body's length, in route units).
constexpr double kRunOutMargin = 30.0;
// The follow camera frames the followed runner with up to this many leaders, those within this
// far of it along the route (six lengths).
constexpr int kFramedLeaders = 3;
constexpr double kLeadersWithin = 150.0;

// The pull-up of a runner that has passed the post (none for one that has not).
PullUp pullUpOf(const RaceState& s, int i) {
    const auto at = static_cast<std::size_t>(i);
    if (s.finishClock[at] == 0 || s.stageCount <= 0 || !gRaceRoute || gRaceRoute->distanceTable().empty()) return {};
    const double length = gRaceRoute->raceDistance();
    if (length <= 0.0) return {};
    const double stage = length / s.stageCount;
    const double room = std::max(0.0, (gRaceRoute->distanceTable().back() - length - kRunOutMargin) / stage);
    const double seconds = s.raceClock > s.finishClock[at] ? (s.raceClock - s.finishClock[at]) / 1000.0 : 0.0;
    const double pace = s.sectional[at].ms > 0 ? 1000.0 / s.sectional[at].ms : 0.0;
    return pullUpAfter(seconds, pace, room);
}

// Where the runner's actor is drawn along the race: where the race has it, run on past the post.
double drawnProgress(const RaceState& s, int i) {
    const PullUp p = pullUpOf(s, i);
    return s.progress[static_cast<std::size_t>(i)] + (s.stageCount > 0 ? p.stagesPast * 100.0 / s.stageCount : 0.0);
}

bool soundPlaying(int effect) { return gPlacementView.soundPlaying && gPlacementView.soundPlaying(effect); }

void playSound(int effect, int volume) {
    if (gPlacementView.playSound) gPlacementView.playSound(effect, volume);
}

void playIfSilent(int effect, int volume) {
    if (!soundPlaying(effect)) playSound(effect, volume);
}

void playSoundAt(int effect, int volume, int runner) {
    if (gPlacementView.playSoundAt) gPlacementView.playSoundAt(effect, volume, runner);
}

void setSoundVolume(int effect, int volume) {
    if (gPlacementView.setSoundVolume) gPlacementView.setSoundVolume(effect, volume);
}

int randBelow(int n) {
    if (n <= 0) return 0;
    if (gPlacementView.randBelow) return gPlacementView.randBelow(n);
    return std::rand() % n;
}

bool snapping() { return gPlacementView.snapPlacement && *gPlacementView.snapPlacement; }

// The cosine blend by m a frame of 16 ms, over this frame's time.
double blendOverFrame(double from, double to, double m) {
    if (m >= 1.0) return cosineBlend(from, to, m);
    const auto w = static_cast<float>(cosineBlend(0.0, 1.0, m));
    return from + (to - from) * shareOfFrame(w, k3dTimeSeconds());
}

// Where the spacing step draws each runner (by runner number), kept from frame to frame.
std::vector<SpacedPlace> spacedPlaces(static_cast<std::size_t>(kRaceActors));

// rankAhead: how far ahead of its place in the race the runner's rank draws it (0 abreast).
void placeRunner(RaceState& s, int i, bool racing, double widening, double rankAhead) {
    cHorseActor* a = gRunnerActor[static_cast<std::size_t>(i)];
    if (!a) return;
    s.runnerBendAngle[i] = 0.0f;
    s.runnerBendKind[i] = 0.0f;
    if (a->inBend()) {
        s.runnerBendAngle[i] = a->bendAngle();
        s.runnerBendKind[i] = static_cast<float>(a->bendKind());
    }
    a->setProgress(static_cast<float>(drawnProgress(s, i)));
    const double length = gRaceRoute->raceDistance();
    const double run = a->progress() / 100.0 * length;
    const double lead = rankAhead - spacedPlaces[static_cast<std::size_t>(i)].back;
    const double d = gRaceRoute->positionAtPercent(&a->routeCursor, a->placeObj, -1,
                                                   lead != 0.0 ? (run + lead) / length * 100.0 : a->progress(), true, true) -
                     lead;

    const double target =
        sideSlotOffset(s.sideSlot[i], gRaceRoute->isLeftHanded(), widening) + spacedPlaces[static_cast<std::size_t>(i)].aside;
    double m = 1.0;
    if (gRaceRunning) m = (s.replayMode && s.currentStage < s.stageCount) ? 0.05 : 0.15;
    gLateralOffset[i] = blendOverFrame(gLateralOffset[i], target, m);

    float t = 1.0f, u = 1.0f;
    if (racing) {
        t = 0.125f;
        u = s.clockRate > 1.0 ? static_cast<float>(s.clockRate * 0.15) : 0.15f;
    }
    if (snapping()) t = u = 1.0f;
    a->moveSideways(static_cast<float>(gLateralOffset[i]));
    const bool hit = a->updatePosition(t, u);
    if (hit && !s.fellFlag[i]) {
        if (randBelow(gPlacementView.runnerCount) <= 10 && !s.fenceHit[i])
            playSoundAt(kImpactFirst + randBelow(kImpactKinds), kImpactVolume, i);
        s.fenceHit[i] = 1;
    }
    a->noteRouteDistance(static_cast<float>(d));
    a->routeDistance = static_cast<float>(d);

    if (gRaceCamera && i == s.leader) gRaceCamera->trackRunner(a->progress());
}

Vec3 drawnAt(const cHorseActor& a) { return Vec3(a.positionX(), a.positionY(), a.positionZ()); }

// Where the follow camera looks once the followed runner is past the post: on the line while
// others come to it, then along the run-out at the middle of those drawn past it, as they ease and
// pull up (never nearer its end than a runner stands). 0 keeps it on the line.
double finishShotDistance(const RaceState& s, int runners) {
    const double line = gRaceRoute->raceDistance();
    std::vector<double> past;
    for (int r = 1; r <= runners; ++r) {
        const cHorseActor* a = gRunnerActor[static_cast<std::size_t>(r)];
        if (!a || s.runnerStatus[r] != RaceState::kRacing) continue;
        if (a->routeDistance <= line && a->routeDistance >= line - kLeadersWithin) return 0.0;
        if (a->routeDistance > line) past.push_back(a->routeDistance);
    }
    if (past.empty()) return 0.0;
    std::nth_element(past.begin(), past.begin() + static_cast<std::ptrdiff_t>(past.size() / 2), past.end());
    const double middle = past[past.size() / 2];
    const double end = gRaceRoute->distanceTable().empty() ? middle : gRaceRoute->distanceTable().back() - kRunOutMargin;
    return std::max(line, std::min(middle, end));
}

// The follow camera on the followed runner (the focus, else the leader) once every runner stands
// where it is drawn this frame: it keeps that runner whole in its picture with the leaders near
// it. Once the runner is past the post the camera holds on the line while the rest come to it and
// run on past it, then goes along the run-out with the field.
void followTheField(const RaceState& s, int runners) {
    const int followed = s.focusRunner != 0 ? s.focusRunner : s.leader;
    if (!gRaceCamera || followed < 1 || followed > runners) return;
    cHorseActor* f = gRunnerActor[static_cast<std::size_t>(followed)];
    if (!f) return;
    gRaceCamera->setWatchedObject(f->placeObj);
    gCameraRouteDistance = f->routeDistance;
    // Those near a place along the route, in running order (but the followed runner).
    const auto near = [&](double at) {
        std::vector<Vec3> points;
        for (int p = 1; p <= runners && static_cast<int>(points.size()) < kFramedLeaders; ++p) {
            const int r = s.order[static_cast<std::size_t>(p)];
            if (r < 1 || r > runners || r == followed || s.runnerStatus[r] != RaceState::kRacing) continue;
            const cHorseActor* a = gRunnerActor[static_cast<std::size_t>(r)];
            if (!a || std::fabs(a->routeDistance - at) > kLeadersWithin) continue;
            points.push_back(drawnAt(*a));
        }
        return points;
    };
    std::vector<Vec3> points;
    float percent = f->progress();
    const double line = gRaceRoute->raceDistance();
    const double onRunOut = percent > 100.0f && line > 0.0 ? finishShotDistance(s, runners) : 0.0;
    if (onRunOut > 0.0) {
        points = near(onRunOut);
        if (std::fabs(f->routeDistance - onRunOut) <= kLeadersWithin) points.push_back(drawnAt(*f));
        percent = static_cast<float>(onRunOut / line * 100.0);
    } else if (percent > 100.0f) {
        // Past the post the camera holds on the line, with the post and those near it, coming to
        // it or easing past it, and the followed runner until it has gone on clear of it.
        points = near(gRaceRoute->raceDistance());
        int cursor = 0;
        gRaceRoute->positionAtPercent(&cursor, -1, -1, 100.0, true, false);
        if (const objectRecord* post = objectGet(gRaceRoute->markerObject())) points.insert(points.begin(), post->position);
        if (f->routeDistance - gRaceRoute->raceDistance() <= kLeadersWithin) points.push_back(drawnAt(*f));
        percent = 100.0f;
    } else {
        points = near(f->routeDistance);
        points.insert(points.begin(), drawnAt(*f));
    }
    // The rest of the field about the place followed, kept clear of the camera's eye.
    std::vector<Vec3> others;
    const double at = onRunOut > 0.0                                     ? onRunOut
                      : percent >= 100.0f && f->progress() > 100.0f ? line
                                                                      : f->routeDistance;
    for (int r = 1; r <= runners; ++r) {
        const cHorseActor* a = gRunnerActor[static_cast<std::size_t>(r)];
        if (a && r != followed && s.runnerStatus[r] == RaceState::kRacing && std::fabs(a->routeDistance - at) <= kLeadersWithin)
            others.push_back(drawnAt(*a));
    }
    gRaceCamera->frameRunners(std::move(points), std::move(others));
    gRaceCamera->followAtPercent(percent, snapping(), 0);
}

void crowdSounds(const RaceState& s) {
    RacePlacementView& v = gPlacementView;
    const int d = v.extraRecord ? 2 : 0;
    const int volume = v.extraRecord ? 30 : 22;
    if (s.currentStage == s.stageCount) {
        if (v.extraRecord) {
            playIfSilent(kLastStageExtra, 35);
        } else {
            const int x = raceExcitementLevel(v.raceType, false);
            if (x <= 3 && v.raceType != 0) playIfSilent(kLastStageQuiet, 60);
            else if (x == 4 || x == 5) playIfSilent(kLastStageMiddle, 50);
            else if (x >= 6) playIfSilent(kLastStageLoud, 50);
        }
    } else if (s.currentStage == s.stageCount - 2) {
        playIfSilent(kTwoToGo, 35);
    } else if (s.currentStage == s.stageCount - d - 4) {
        playIfSilent(kBuildUp, volume);
    }

    const int r = v.roarStages;
    if (r <= 0) return;
    if (s.currentStage == s.stageCount - r && !soundPlaying(kRoar)) {
        v.roarVolume = 0.0f;
        playSound(kRoarStart, static_cast<int>(volume * 0.4));
        playSound(kRoar, 0);
    }
    if (v.roarVolume < kRoarTop && s.currentStage >= s.stageCount - r &&
        (s.currentStage >= s.stageCount - 7 || v.roarVolume < kRoarHold)) {
        v.roarVolume += kRoarStep;
        setSoundVolume(kRoar, static_cast<int>(v.roarVolume));
    }
}

}  // namespace

PullUp pullUpAfter(double seconds, double pace, double room) {
    PullUp p;
    if (pace <= 0.0 || room <= 0.0) return p;
    p.stagesPerSecond = pace;
    if (seconds <= 0.0) return p;
    const double walk = std::min(kWalkPace, pace);
    const double easing = (pace + walk) / 2.0 * kEaseSeconds;
    if (easing > room) {
        // Too little run-out to ease to a walk: pulled up evenly to a stand at its end.
        const double stopAfter = 2.0 * room / pace;
        const double t = std::min(seconds, stopAfter);
        p.stagesPast = pace * t - pace * pace * t * t / (4.0 * room);
        p.stagesPerSecond = pace * (1.0 - t / stopAfter);
        return p;
    }
    if (seconds < kEaseSeconds) {
        p.stagesPast = pace * seconds + (walk - pace) * seconds * seconds / (2.0 * kEaseSeconds);
        p.stagesPerSecond = pace + (walk - pace) * seconds / kEaseSeconds;
        return p;
    }
    p.stagesPast = std::min(room, easing + walk * (seconds - kEaseSeconds));
    p.stagesPerSecond = p.stagesPast < room ? walk : 0.0;
    return p;
}

double fieldWidening(const RaceState& s, int runners, double trackWidth) { return fieldRanks(s, runners, trackWidth).widening; }

FieldRanks fieldRanks(const RaceState& s, int runners, double trackWidth) {
    FieldRanks f;
    runners = std::clamp(runners, 0, kRaceActors - 1);
    f.rank.assign(static_cast<std::size_t>(runners) + 1, 0);
    // The runners in their slots' order across the track.
    int order[kRaceActors];
    for (int i = 1; i <= runners; ++i) order[i - 1] = i;
    const auto slot = [&s](int i) { return s.sideSlot[static_cast<std::size_t>(i)]; };
    std::stable_sort(order, order + runners, [&](int a, int b) { return slot(a) < slot(b); });
    int closest = 0;
    for (int k = 1; k < runners; ++k) {
        const int gap = slot(order[k]) - slot(order[k - 1]);
        if (gap > 0 && (closest == 0 || gap < closest)) closest = gap;
    }
    if (closest == 0) return f;
    const double spacing = closest * kSlotSpread / kSlotRange;
    f.widening = std::max(1.0, kLeastSpacing / spacing);
    if (trackWidth <= 0.0) return f;
    const double widest = (trackWidth / 2.0 - kInsideEdge - kSpreadOffCentre) / (kSlotSpread / 2.0);
    if (f.widening <= widest) return f;
    // Too many to stand abreast: as wide as the rails allow, neighbours in turn a rank apart.
    f.widening = std::max(1.0, widest);
    f.ranks = static_cast<int>(std::ceil(kLeastSpacing / (spacing * f.widening) - 1e-9));
    for (int k = 0; k < runners; ++k) f.rank[static_cast<std::size_t>(order[k])] = k % f.ranks;
    return f;
}

double rankOpenness(double distanceRun, double raceLength, const std::vector<double>& obstacles) {
    if (raceLength <= 0.0) return 0.0;
    double room = raceLength - kFinishClear - distanceRun;
    for (double at : obstacles) room = std::min(room, std::fabs(distanceRun - at) - kObstacleClear);
    return std::clamp(room / kRankRamp, 0.0, 1.0);
}

double rankLead(int rank, double distanceRun, double raceLength, const std::vector<double>& obstacles) {
    if (rank <= 0) return 0.0;
    return rank * kRankDepth * rankOpenness(distanceRun, raceLength, obstacles);
}

namespace {

// Moves value towards wanted by at most step, within 0..most (or -most..most with both ways).
double stepTowards(double value, double wanted, double step, double most, bool bothWays, bool snap) {
    const double v = snap ? wanted : std::clamp(wanted, value - step, value + step);
    return std::clamp(v, bothWays ? -most : 0.0, most);
}

}  // namespace

void spaceRunners(const std::vector<SpacedRunner>& runners, std::vector<SpacedPlace>& places, double room, double pace,
                  bool snap) {
    const std::size_t n = runners.size();
    places.resize(n);
    pace = std::max(1.0, pace);
    const auto open = [&](std::size_t i) { return std::clamp(runners[i].openness, 0.0, 1.0); };
    // Front to back as drawn last frame, so that a runner drawn behind a neighbour stays behind it
    // rather than jumping past it.
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    const auto drawn = [&](std::size_t i) { return runners[i].along - places[i].back; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return drawn(a) > drawn(b); });
    std::vector<std::size_t> ahead;
    for (std::size_t i : order) {
        const SpacedRunner& r = runners[i];
        double clear = r.along;
        if (r.racing)
            for (std::size_t j : ahead)
                // Neighbouring slots a field's widening puts the least spacing apart are not on one
                // line (rounding leaves them a hair short of it): those are eased aside, not held back.
                if (std::fabs(runners[j].side - r.side) < kLeastSpacing - 1e-6) clear = std::min(clear, drawn(j) - kBodyClear);
        // One that cannot be held far enough back to stay behind goes on past, not stuck in it.
        const double most = kMostHeldBack * open(i), wanted = r.along - clear;
        places[i].back = stepTowards(places[i].back, wanted > most ? 0.0 : wanted, kHeldBackStep * pace, most, false, snap);
        if (r.racing) ahead.push_back(i);
    }
    // Those still level are eased apart sideways, in their order across the track.
    std::vector<std::size_t> across;
    for (std::size_t i = 0; i < n; ++i)
        if (runners[i].racing) across.push_back(i);
    std::stable_sort(across.begin(), across.end(), [&](std::size_t a, std::size_t b) { return runners[a].side < runners[b].side; });
    std::vector<double> x(n);
    for (std::size_t i = 0; i < n; ++i) x[i] = runners[i].side;
    for (int pass = 0; pass < kAsidePasses; ++pass) {
        for (std::size_t p = 0; p < across.size(); ++p)
            for (std::size_t q = p + 1; q < across.size(); ++q) {
                const std::size_t a = across[p], b = across[q];
                // Sides further apart than this never meet, however far each is eased.
                if (runners[b].side - runners[a].side >= kLevelClear + 2 * kMostAside) break;
                const double shortBy = kLevelClear - (x[b] - x[a]);
                if (shortBy <= 0.0 || std::fabs(drawn(a) - drawn(b)) >= kLevelWithin) continue;
                x[a] -= shortBy / 2;
                x[b] += shortBy / 2;
            }
        for (std::size_t i : across) {
            // Aside changes no runner's place in the race: it eases them apart at the obstacles
            // and the post too, where none is held back.
            const double most = kMostAside;
            x[i] = std::clamp(x[i], std::max(-room, runners[i].side - most), std::min(room, runners[i].side + most));
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        places[i].aside = stepTowards(places[i].aside, runners[i].racing ? x[i] - runners[i].side : 0.0, kAsideStep * pace,
                                      kMostAside, true, snap);
}

SpacedPlace runnerSpacing(int runner) {
    return runner >= 0 && runner < static_cast<int>(spacedPlaces.size()) ? spacedPlaces[static_cast<std::size_t>(runner)] : SpacedPlace{};
}

double sideSlotOffset(int slot, bool leftHanded, double widening) {
    // Slot 0 lies on the far side of a left-handed route's line.
    const double lo = leftHanded ? 50.0 : -50.0, hi = leftHanded ? -45.0 : 45.0;
    const double centre = (lo + hi) / 2.0;
    return centre + widening * (lerpRange(slot, kSlotRange, 0.0, lo, hi) - centre);
}

int raceExcitementLevel(int t, bool extra) {
    if ((t >= 25 && t <= 27) || (t >= 30 && t <= 32)) return 1;
    if (t == 1 || (t >= 34 && t <= 37)) return extra ? 2 : 4;
    if (t >= 10 && t <= 22) return 2;
    if (t >= 2 && t <= 9) return std::min(7, 11 - t);
    if (t == 23 || t == 33) return 1;
    if (t == 24) return extra ? 2 : 3;
    if (t == 39) return extra ? 3 : 4;
    return 7;
}

void race3dUpdate(std::uint8_t racing) {
    RaceState* state = gPlacementView.state;
    if (gRagdollWorld) gRagdollWorld->step();
    if (gRaceRunning && gCourseScene) gCourseScene->playAnimations();
    if (snapping()) {
        if (snapCounter == kSnapFrames) {
            snapCounter = 0;
            *gPlacementView.snapPlacement = 0;
        } else {
            ++snapCounter;
        }
    }
    if (!state || !gRaceRoute) return;
    RaceState& s = *state;
    const int runners = std::clamp(gPlacementView.runnerCount, 0, kRaceActors - 1);
    const FieldRanks field = fieldRanks(s, runners, gRaceRoute->trackWidth());
    // A field in ranks: each rank drawn ahead of the next, closing up at the obstacles (where they
    // stand along the race) and the post. Any field still meets where the race has neighbours
    // close (one running up behind another on its line, two crossing): those behind are drawn a
    // little further back, and those level eased aside.
    std::vector<double> rankAhead(static_cast<std::size_t>(kRaceActors), 0.0);
    if (runners > 1) {
        const double length = gRaceRoute->raceDistance();
        std::vector<double> obstacles;
        for (const course::ObstacleMark& m : gRaceRoute->obstacleMarks()) obstacles.push_back(m.percent / 100.0 * length);
        std::vector<SpacedRunner> spaced(static_cast<std::size_t>(kRaceActors));
        for (int i = 0; i < kRaceActors; ++i) {
            SpacedRunner& r = spaced[static_cast<std::size_t>(i)];
            // Before the off the field stands in its stalls: nobody is eased off its slot.
            r.racing = racing != 0 && i >= 1 && i <= runners && s.runnerStatus[i] == RaceState::kRacing;
            if (i < 1 || i > runners) continue;
            // The distance run as the runner's actor holds it.
            const double run = static_cast<float>(s.progress[i]) / 100.0 * length;
            rankAhead[static_cast<std::size_t>(i)] = rankLead(field.rank[static_cast<std::size_t>(i)], run, length, obstacles);
            r.along = run + rankAhead[static_cast<std::size_t>(i)];
            r.side = sideSlotOffset(s.sideSlot[i], gRaceRoute->isLeftHanded(), field.widening);
            r.openness = rankOpenness(run, length, obstacles);
        }
        // The steps are a 16 ms frame's: a longer frame takes as many as fit in it.
        const double pace = s.clockRate * k3dTimeSeconds() / kTunedFrameSeconds;
        spaceRunners(spaced, spacedPlaces, gRaceRoute->trackWidth() / 2.0 - kInsideEdge, pace, snapping() || !racing);
    } else {
        spacedPlaces.assign(static_cast<std::size_t>(kRaceActors), SpacedPlace{});
    }
    for (int i = 1; i <= runners; ++i)
        placeRunner(s, i, racing != 0, field.widening, rankAhead[static_cast<std::size_t>(i)]);
    followTheField(s, runners);

    if (racing) {
        s.routeLength = static_cast<float>(gRaceRoute->raceDistance());
        bool stepStage = s.stageChanged != 0;
        if (!stepStage) {
            GameFacade::raceTick();
            stepStage = s.stageChanged != 0;
        }
        if (stepStage) {
            s.stageChanged = 0;
            if (gPlacementView.clearBendFlags) gPlacementView.clearBendFlags();
            if (s.currentStage <= s.stageCount + 2 && gPlacementView.stageStep) gPlacementView.stageStep();
        }
        // The engine stops a finisher dead; its cues canter and walk it by the pace it is drawn at.
        for (int i = 1; i <= runners; ++i)
            if (s.finishClock[static_cast<std::size_t>(i)] != 0) s.speed[static_cast<std::size_t>(i)] = pullUpOf(s, i).stagesPerSecond;
    }
    if (gPlacementView.gallopsMode) return;
    crowdSounds(s);
}
