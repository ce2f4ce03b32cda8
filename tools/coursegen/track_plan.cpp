#include "tools/coursegen/track_plan.h"

#include <algorithm>
#include <cmath>

#include "model/world/course_keywords.h"

namespace coursegen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Waypoints along straights and bends: close enough for the curve to follow the plan.
constexpr double kWaypointStep = 100.0;
// ... and round bends no more turn than this (radians) from one to the next, so that a rail
// beside the line, half the track's width out, keeps its distance from it on the inside of a
// tight bend too.
constexpr double kTurnStep = 0.1;
// Lane 0's bends are no tighter than this ...
constexpr double kMinRadius = 260.0;
// ... nor the tightest lane's than this: the site's bends leave room for every lane inside lane 0,
// so that each inner lap keeps a lane gap inside the one outside it all the way round rather
// than run across its far side.
constexpr double kLeastRadius = 140.0;
constexpr double kMinChute = 100.0;

int shapeIndex(const char* word) {
    for (int i = 0; i < static_cast<int>(gc::courseWords::kShapeWords.size()); ++i)
        if (std::string(gc::courseWords::kShapeWords[static_cast<std::size_t>(i)]) == word) return i;
    return 0;
}
int profileIndex(const char* word) {
    for (int i = 0; i < static_cast<int>(gc::courseWords::kProfileWords.size()); ++i)
        if (std::string(gc::courseWords::kProfileWords[static_cast<std::size_t>(i)]) == word) return i;
    return 0;
}

// The layout whose data shape the site: the first flat one, else the first.
const LayoutSpec& leadLayout(const CourseSpec& spec) {
    for (const LayoutSpec& l : spec.layouts)
        if (isFlatLayout(l.course)) return l;
    return spec.layouts.front();
}

// A walker that lays straights and bends and drops a waypoint every step or so.
class Turtle {
public:
    Turtle(double x, double z, double heading) : x_(x), z_(z), heading_(heading) {}
    void mark() { points_.push_back({x_, 0.0, z_}); }
    void straight(double length) {
        const int n = std::max(1, static_cast<int>(std::ceil(length / kWaypointStep)));
        const double sx = std::sin(heading_), sz = std::cos(heading_);
        const double x0 = x_, z0 = z_;
        for (int i = 1; i <= n; ++i) {
            x_ = x0 + sx * length * i / n;
            z_ = z0 + sz * length * i / n;
            mark();
        }
    }
    // Turns by angle (radians; positive to the right) on radius r.
    Bend arc(double r, double angle) {
        Bend b;
        b.entry = {x_, 0.0, z_};
        const double side = angle >= 0.0 ? 1.0 : -1.0;
        // The centre lies to the side the turn goes.
        const double cx = x_ + side * r * std::cos(heading_), cz = z_ - side * r * std::sin(heading_);
        const double h0 = heading_;
        const int n = std::max({2, static_cast<int>(std::ceil(std::fabs(angle) * r / kWaypointStep)),
                                static_cast<int>(std::ceil(std::fabs(angle) / kTurnStep))});
        for (int i = 1; i <= n; ++i) {
            const double h = h0 + angle * i / n;
            x_ = cx - side * r * std::cos(h);
            z_ = cz + side * r * std::sin(h);
            mark();
        }
        heading_ = h0 + angle;
        b.exit = {x_, 0.0, z_};
        return b;
    }
    std::vector<PlanPoint>& points() { return points_; }

private:
    double x_, z_, heading_;
    std::vector<PlanPoint> points_;
};

}  // namespace

double Site::height(double x, double z) const {
    double h = undulation * std::sin(x / 900.0 + phaseX) * std::cos(z / 1150.0 + phaseZ);
    // The finishing straight climbs (or drops) towards the line, fading away from the track.
    const double along = std::clamp(z / std::max(homeStraight, 1.0), 0.0, 1.0);
    const double smooth = along * along * (3.0 - 2.0 * along);
    h += finishRise * smooth * std::exp(-(x * x) / (1200.0 * 1200.0));
    return h;
}

std::uint32_t courseSeed(const CourseSpec& spec) {
    std::uint32_t h = 2166136261u;
    for (char c : spec.region + "/" + spec.name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

Site planSite(const CourseSpec& spec) {
    const LayoutSpec& lead = leadLayout(spec);
    Site s;
    s.seed = courseSeed(spec);
    // A lap of about a mile and a half, longer on galloping tracks, shorter on sharp ones.
    double lapFurlongs = 11.0;
    if (lead.shape == shapeIndex("GALLOPING")) lapFurlongs = 14.0;
    else if (lead.shape == shapeIndex("STIFF_GALL")) lapFurlongs = 13.0;
    else if (lead.shape == shapeIndex("MINUNDUL_GALL") || lead.shape == shapeIndex("FLAT")) lapFurlongs = 12.0;
    else if (lead.shape == shapeIndex("STIFF")) lapFurlongs = 10.0;
    if (lead.profile == profileIndex("SHARP") || lead.profile == profileIndex("DOWNHSHARP")) lapFurlongs -= 2.0;
    if (lead.profile == profileIndex("VERYSHARP") || lead.profile == profileIndex("DOWNHILLVSHARP")) lapFurlongs -= 3.0;
    if (lead.profile == profileIndex("VERYTESTING")) lapFurlongs += 1.0;
    // Small courses whose races are all short get a tighter lap.
    if (lead.maxDistance > 0 && lead.maxDistance < 12) lapFurlongs -= 1.0;
    lapFurlongs = std::clamp(lapFurlongs, 7.0, 15.0);
    s.lapLength = lapFurlongs * kUnitsPerFurlong;

    const double finishFurlongs = lead.finishLength > 0 ? lead.finishLength : 2.5;
    s.homeStraight = finishFurlongs * kUnitsPerFurlong + kPastFinish;
    s.figureOfEight = lead.direction == kFigureOfEight;
    s.leftHanded = lead.direction == kLeftHanded;
    // The lane whose bends are tightest: the innermost; on a figure of eight, where the second
    // loop turns the other way, the outermost too.
    double tightest = 0.0;
    for (const auto& lane : assignLanes(spec))
        tightest = std::max(tightest, s.figureOfEight ? std::fabs(lane.second) : lane.second);
    const double minRadius = std::max(kMinRadius, kLeastRadius + tightest);
    if (s.figureOfEight) {
        // Two loops of three quarters round joined by straights of two radii: (4 + 3 pi) r.
        s.radius = std::max(minRadius, s.lapLength / (4.0 + 3.0 * kPi));
        s.homeStraight = 2.0 * s.radius;
    } else {
        s.radius = (s.lapLength - 2.0 * s.homeStraight) / (2.0 * kPi);
        if (s.radius < minRadius) {
            s.radius = minRadius;
            s.homeStraight = (s.lapLength - 2.0 * kPi * minRadius) / 2.0;
        }
    }

    s.undulation = 1.5;
    if (lead.shape == shapeIndex("UNDULATING")) s.undulation = 10.0;
    else if (lead.shape == shapeIndex("MINUNDUL_GALL")) s.undulation = 5.0;
    else if (lead.shape == shapeIndex("STIFF") || lead.shape == shapeIndex("STIFF_GALL")) s.undulation = 6.0;
    else if (lead.shape == shapeIndex("FLAT")) s.undulation = 0.5;
    if (lead.profile == profileIndex("TESTING")) s.finishRise = 6.0;
    else if (lead.profile == profileIndex("VERYTESTING")) s.finishRise = 10.0;
    else if (lead.profile == profileIndex("DOWNHSHARP")) s.finishRise = -6.0;
    else if (lead.profile == profileIndex("DOWNHILLVSHARP")) s.finishRise = -10.0;
    s.phaseX = static_cast<double>(s.seed % 628u) / 100.0;
    s.phaseZ = static_cast<double>((s.seed / 628u) % 628u) / 100.0;
    return s;
}

std::vector<std::pair<int, double>> assignLanes(const CourseSpec& spec) {
    std::vector<std::pair<int, double>> lanes;
    int inward = 0, outward = 0;
    bool anyFlat = false;
    for (const LayoutSpec& l : spec.layouts) anyFlat = anyFlat || isFlatLayout(l.course);
    std::vector<int> order;
    for (const LayoutSpec& l : spec.layouts) order.push_back(l.course);
    std::sort(order.begin(), order.end());
    for (int c : order) {
        if (isFlatLayout(c)) lanes.push_back({c, kLaneGap * inward++});
        else lanes.push_back({c, -kLaneGap * (anyFlat ? ++outward : outward++)});
    }
    return lanes;
}

double lapRadius(const Site& site, double lane) { return std::max(kLeastRadius, site.radius - lane); }

LayoutPlan planLayout(const Site& site, const LayoutSpec& layout, double lane) {
    LayoutPlan p;
    p.course = layout.course;
    p.lane = lane;
    p.leftHanded = layout.direction == kLeftHanded || (layout.direction == kFigureOfEight && site.leftHanded);
    p.trackWidth = kTrackWidth;
    const double finishAlong = site.homeStraight - kPastFinish;
    const double straightRun = layout.straightMax * kUnitsPerFurlong;
    p.chuteLength = std::max(kMinChute, straightRun - finishAlong + 60.0);

    // Drawn right-handed with the home straight running along +z from (lane, 0); a left-handed
    // course is the mirror image.
    Turtle t(lane, -p.chuteLength, 0.0);
    t.mark();
    t.straight(p.chuteLength);
    p.wrapIndex = static_cast<int>(t.points().size()) - 1;
    const double r = lapRadius(site, lane);
    if (site.figureOfEight) {
        // Every lane runs a lane's width beside lane 0 all the way round: the loop turning the
        // other way is as much wider as the first is tighter, the straights and the lap as long.
        const double straight = 2.0 * site.radius;
        t.straight(straight);
        p.bends.push_back(t.arc(r, 1.5 * kPi));
        t.straight(straight);
        p.bends.push_back(t.arc(std::max(kLeastRadius, site.radius + lane), -1.5 * kPi));
    } else {
        t.straight(site.homeStraight);
        p.bends.push_back(t.arc(r, kPi));
        t.straight(site.homeStraight);
        p.bends.push_back(t.arc(r, kPi));
    }
    std::vector<PlanPoint>& pts = t.points();
    // The lap closes exactly on its first waypoint.
    pts.back() = pts[static_cast<std::size_t>(p.wrapIndex)];
    p.finish = {lane, 0.0, finishAlong};

    const double mirror = p.leftHanded ? -1.0 : 1.0;
    const auto place = [&](PlanPoint q) {
        q.x *= mirror;
        q.y = site.height(q.x, q.z);
        return q;
    };
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const PlanPoint q = place(pts[i]);
        course::Waypoint w;
        w.x = static_cast<float>(q.x);
        w.y = static_cast<float>(q.y);
        w.z = static_cast<float>(q.z);
        w.wrap = static_cast<int>(i) == p.wrapIndex ? p.wrapIndex : -1;
        p.waypoints.push_back(w);
    }
    p.finish = place(p.finish);
    for (Bend& b : p.bends) {
        b.entry = place(b.entry);
        b.exit = place(b.exit);
    }
    return p;
}

LayoutPlan planParade(const Site& site, double lane) {
    LayoutPlan p;
    p.course = kParade;
    p.lane = lane;
    p.leftHanded = site.leftHanded;
    p.trackWidth = 30.0;
    const double mirror = p.leftHanded ? -1.0 : 1.0;
    Turtle t(lane, site.homeStraight - kPastFinish, kPi);
    t.mark();
    t.straight(site.homeStraight - kPastFinish);
    for (const PlanPoint& q : t.points()) {
        course::Waypoint w;
        w.x = static_cast<float>(q.x * mirror);
        w.z = static_cast<float>(q.z);
        w.y = static_cast<float>(site.height(w.x, w.z));
        p.waypoints.push_back(w);
    }
    return p;
}

}  // namespace coursegen
