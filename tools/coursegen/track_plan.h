// The ground plan of a generated course: one site (lap length, straights, bends, the lie of the
// land) from the course's data, and per track layout the waypoints of its lap, its finish, its
// bends and the place of its lane beside the others.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/map/course_map.h"
#include "tools/coursegen/course_catalogue.h"

namespace coursegen {

// Route units in a furlong: 660 feet at 500 / (6 x 103) feet a unit.
constexpr double kUnitsPerFurlong = 660.0 * 6.0 * 103.0 / 500.0;
// The running width of a race layout, flat or over obstacles: a field of twenty stands about 140
// across (its runners at least 6.5 apart), and the outside runners keep off the rails.
constexpr double kTrackWidth = 160.0;
// Between the centre lines of neighbouring layouts: a track's width and its rails, and room
// between them.
constexpr double kLaneGap = 200.0;
// Run past the finish before the home turn.
constexpr double kPastFinish = 150.0;

struct PlanPoint {
    double x = 0.0, y = 0.0, z = 0.0;
};

struct Bend {
    PlanPoint entry, exit;
};

// What the course's data make of its site; shared by every layout.
struct Site {
    double lapLength = 0.0;       // units, of the innermost flat lane
    double homeStraight = 0.0;    // units, from the home turn's exit to the home turn's entry
    double radius = 0.0;          // of the bends, lane 0
    double undulation = 0.0;      // height of the rolling ground
    double finishRise = 0.0;      // climb (or, negative, drop) over the finishing straight
    double phaseX = 0.0, phaseZ = 0.0;
    bool figureOfEight = false;
    bool leftHanded = false;
    std::uint32_t seed = 0;

    // Ground height at (x, z).
    double height(double x, double z) const;
};

struct LayoutPlan {
    int course = 0;
    double lane = 0.0;  // sideways offset of the lap from lane 0 (into the infield when positive)
    std::vector<course::Waypoint> waypoints;
    int wrapIndex = 0;  // the waypoint where the lap begins; the last waypoint comes back there
    PlanPoint finish;
    std::vector<Bend> bends;
    double chuteLength = 0.0;
    double trackWidth = 0.0;
    bool leftHanded = false;
};

std::uint32_t courseSeed(const CourseSpec& spec);
Site planSite(const CourseSpec& spec);
// The radius of the bends (a figure of eight's first loop) of the layout in that lane (inward of
// lane 0 when positive).
double lapRadius(const Site& site, double lane);
// The lap of one layout: a chute leading into the home straight, the lap round to the start of
// the home straight again.
LayoutPlan planLayout(const Site& site, const LayoutSpec& layout, double lane);
// The parade: a walk along the outside of the home straight to the start of the lap.
LayoutPlan planParade(const Site& site, double lane);
// The lanes of the course's layouts, flat inward from 0, jumps outward beside them.
std::vector<std::pair<int, double>> assignLanes(const CourseSpec& spec);

}  // namespace coursegen
