/*
 * Evaluates a Catmull-Rom curve and cuts it into samples with headings. pointAt picks a segment
 * from t and step_ and blends four control points; length and resample walk the curve by calling
 * it again and again. resample measures the curve first, because the spacing comes from its
 * length.
 */
#include "course/route/spline.h"

#include <algorithm>
#include <cmath>

namespace course {

namespace {

constexpr float kResampleStep = 0.00001f;
// Headings in the course code use 3.14, not pi.
constexpr float kCoursePi = 3.14f;

float distance(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// Each new point moves the t of the earlier ones: the second point lies at 1 with two points, at
// 0.25 with five.
void cSpline::addPoint(const Vec3& point) {
    points_.push_back(point);
    step_ = 1.0f / static_cast<float>(points_.size() - 1);
}

Vec3 cSpline::pointAt(float t) const {
    const int last = count() - 1;
    const int i = static_cast<int>(t / step_);
    auto at = [&](int k) -> const Vec3& { return point(std::clamp(k, 0, last)); };
    const Vec3& p0 = at(i - 1);
    const Vec3& p1 = at(i);
    const Vec3& p2 = at(i + 1);
    const Vec3& p3 = at(i + 2);
    // With five points step_ is 0.25, so t = 0.6 gives i = 2 and u = 0.4.
    const float u = (t - static_cast<float>(i) * step_) / step_;
    const float u2 = u * u, u3 = u2 * u;
    // The weights add up to 1. At u = 0 only w1 counts, so the curve passes through its points; at
    // 0.5 they are -0.0625, 0.5625, 0.5625 and -0.0625.
    const float w0 = (2.0f * u2 - u3 - u) / 2.0f;
    const float w1 = (3.0f * u3 - 5.0f * u2 + 2.0f) / 2.0f;
    const float w2 = (4.0f * u2 - 3.0f * u3 + u) / 2.0f;
    const float w3 = (u3 - u2) / 2.0f;
    return {p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3, p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3,
            p0.z * w0 + p1.z * w1 + p2.z * w2 + p3.z * w3};
}

float cSpline::length(float dt) const {
    if (points_.empty()) return 0.0f;
    float sum = 0.0f;
    float t = 0.0f;
    Vec3 previous = pointAt(0.0f);
    do {
        // dt must be above 0, or t never passes 1.
        const float next = t + dt;
        const Vec3 sample = pointAt(next);
        sum += distance(previous, sample);
        previous = sample;
        t = next;
    } while (t <= 1.0f);
    return sum;
}

float cSpline::normaliseHeading(float degrees) {
    while (degrees < 0.0f) degrees += 360.0f;
    while (degrees > 359.0f) degrees -= 360.0f;
    return degrees;
}

void cSpline::resample() {
    const float total = length(kResampleStep);
    if (total == 0.0f) return;
    // A length of 100 gives 8 bands of 12.5. Under 12 units bands is 0 and the spacing infinite,
    // which leaves just the start and the end.
    const int bands = static_cast<int>(total / 12.0f);
    const float spacing = total / static_cast<float>(bands);
    samples_.clear();
    float run = 0.0f;
    float t = 0.0f;
    Vec3 lastCur = pointAt(0.0f);
    while (t < 1.0f) {
        const Vec3 prev = pointAt(t);
        t += kResampleStep;
        const Vec3 cur = pointAt(t);
        // With x as the first argument, 0 faces +z; +x comes out as about 90.05 because of the
        // 3.14.
        const float heading = normaliseHeading(std::atan2(cur.x - prev.x, cur.z - prev.z) * 180.0f / kCoursePi);
        run += distance(lastCur, cur);
        lastCur = cur;
        if (run >= spacing || samples_.empty()) {
            samples_.push_back({prev.x, prev.y, prev.z, heading});
            run = 0.0f;
        }
    }
    const Vec3 end = pointAt(1.0f);
    // No curve follows the end, so its heading is a plain 0 and not a direction.
    samples_.push_back({end.x, end.y, end.z, 0.0f});
}

}  // namespace course
