// The plan of every racecourse of the database, drawn over the course facts panel: the loop of the
// track seen from above (a figure of eight where the course is one), an arrow in the running
// direction, the straight course where there is one, the winning post, and on the jumps plan the
// fences. One plan for the flat (turf or dirt) and one for the jumps where the course has them.
#include "tools/artgen/track_plans.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 190, kHeight = 90;
constexpr float kPi = 3.14159265f;

struct CoursePlan {
    bool flat = false, jumps = false, dirtOnly = true;
    char direction = 'R';   // R right-handed, L left-handed, F figure of eight
    int straight = 0;        // furlongs of straight course
};

std::uint32_t seedOf(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return h;
}

// A point on the loop at parameter t (0..1, the winning post at 0, a little before the end of the
// home straight along the bottom), running in the course's direction: clockwise on the plan for a
// right-handed course. A figure of eight crosses itself in the middle.
std::pair<float, float> loopPoint(const CoursePlan& plan, float t, float cx, float cy, float rx, float ry) {
    if (plan.direction == 'F') {
        const float a = 2 * kPi * (t + 0.08f);
        return {cx + rx * std::sin(a), cy + ry * std::sin(2 * a) * 0.9f};
    }
    const float s = plan.direction == 'L' ? -1.0f : 1.0f;
    const float a = kPi / 2 + s * 0.45f + s * 2 * kPi * t;
    const auto shape = [](float v) { return std::copysign(std::pow(std::fabs(v), 0.6f), v); };
    return {cx + rx * shape(std::cos(a)), cy + ry * shape(std::sin(a))};
}

Canvas trackPlan(const std::string& name, const CoursePlan& plan, bool jumps) {
    Canvas c(kWidth, kHeight);
    Noise n(seedOf(name));
    const Colour rail = rgb(255, 255, 255), surface = plan.dirtOnly && !jumps ? rgb(214, 170, 120) : rgb(170, 230, 150);
    // The straight course carries the home straight on past the far bend: to the right of a
    // right-handed loop, to the left of a left-handed one.
    const bool straight = plan.straight > 5 && plan.direction != 'F';
    const float side = plan.direction == 'L' ? -1.0f : 1.0f;
    const float rx = (straight ? 52 : 60) + 20 * n.next(), ry = 24 + 10 * n.next();
    const float cx = kWidth / 2.0f - (straight ? side * 14 : 0), cy = kHeight / 2.0f - 2;
    constexpr int kSteps = 240;
    const auto at = [&](int i) { return loopPoint(plan, static_cast<float>(i) / kSteps, cx, cy, rx, ry); };
    // The track: a broad band of its surface with white rails either side.
    for (int i = 0; i < kSteps; ++i) {
        const auto [ax, ay] = at(i);
        const auto [bx, by] = at(i + 1);
        fillCapsule(c, ax, ay, bx, by, 4.2f, rail);
    }
    for (int i = 0; i < kSteps; ++i) {
        const auto [ax, ay] = at(i);
        const auto [bx, by] = at(i + 1);
        fillCapsule(c, ax, ay, bx, by, 2.8f, surface);
    }
    if (straight) {
        const float y = cy + ry, from = cx + side * rx * 0.5f, to = side > 0 ? kWidth - 5.0f : 5.0f;
        fillCapsule(c, from, y, to, y, 4.2f, rail);
        fillCapsule(c, from, y, to, y, 2.8f, surface);
    }
    // Fences: short dark bars across the track spaced round the loop.
    if (jumps)
        for (int k = 1; k < 9; ++k) {
            const int i = k * kSteps / 9;
            const auto [ax, ay] = at(i - 1);
            const auto [bx, by] = at(i + 1);
            const float dx = bx - ax, dy = by - ay, len = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
            const auto [x, y] = at(i);
            const float nx = -dy / len * 4.5f, ny = dx / len * 4.5f;
            fillCapsule(c, x - nx, y - ny, x + nx, y + ny, 1.1f, rgb(60, 40, 20));
        }
    // The running direction: an arrow head a little after the post.
    {
        const auto [ax, ay] = at(kSteps / 8 - 3);
        const auto [bx, by] = at(kSteps / 8 + 3);
        const float dx = bx - ax, dy = by - ay, len = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
        const float ux = dx / len, uy = dy / len;
        const auto [x, y] = at(kSteps / 8);
        fillPolygon(c, {{x + ux * 6, y + uy * 6}, {x - ux * 4 - uy * 5, y - uy * 4 + ux * 5}, {x - ux * 4 + uy * 5, y - uy * 4 - ux * 5}},
                    rgb(255, 220, 80));
    }
    // The winning post.
    const auto [px, py] = at(0);
    fillBox(c, px - 1.2f, py - 8, px + 1.2f, py + 8, rgb(220, 40, 40));
    fillEllipse(c, px, py - 8, 2.6f, 2.6f, rgb(220, 40, 40));
    return c;
}

std::map<std::string, CoursePlan> readCourses(const fs::path& file) {
    std::map<std::string, CoursePlan> courses;
    std::ifstream in(file);
    std::string line, name;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        if (line.rfind("<NAME>", 0) == 0) {
            name = line.substr(6);
            continue;
        }
        if (name.empty()) continue;
        CoursePlan& plan = courses[name];
        if (line.rfind("<SUBCOURSE>", 0) == 0) {
            const bool obstacles = line.find("hurdles") != std::string::npos || line.find("jumps") != std::string::npos;
            (obstacles ? plan.jumps : plan.flat) = true;
            if (!obstacles && line.find("dirt") == std::string::npos) plan.dirtOnly = false;
        } else if (line.rfind("<CDIR>", 0) == 0 && line.size() > 6) {
            plan.direction = line[6] == 'L' ? 'L' : line[6] == 'F' ? 'F' : 'R';
        } else if (line.rfind("<STRMAXDIST>", 0) == 0) {
            plan.straight = std::max(plan.straight, std::atoi(line.c_str() + 12));
        }
    }
    return courses;
}

bool plainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:*?\"<>|") == std::string::npos && name.find("..") == std::string::npos;
}

}  // namespace

bool writeTrackPlans(const fs::path& out, const fs::path& dbSource) {
    bool ok = true;
    for (const char* region : {"GB", "IRE", "FR", "USA"}) {
        const fs::path folder = out / "gfx/race" / (std::string("tracks_") + region);
        for (const auto& [name, plan] : readCourses(dbSource / region / "racecourses.db")) {
            if (!plainName(name)) continue;
            if (plan.flat) ok &= writePicture(trackPlan(name, plan, false), folder / (name + ".png"), true);
            if (plan.jumps) ok &= writePicture(trackPlan(name, plan, true), folder / (name + " jumps.png"), true);
        }
    }
    return ok;
}

}  // namespace artgen
