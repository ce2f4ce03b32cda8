// A uniform Catmull-Rom curve through a list of control points, parameterised by t from 0 (the
// first point) to 1 (the last) with equal steps between points. The route and the marker
// builders use its points; the terrain editor also resamples it into evenly spaced samples.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/core/maths_vector.h"

namespace course {

struct SplineSample {
    float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
};

class cSpline {
public:
    cSpline() = default;
    cSpline(const std::vector<Vec3>& points, float step) : points_(points), step_(step) {}

    // Appends the point; the step becomes 1 / (count - 1).
    void addPoint(const Vec3& point);
    // Empties the points; the step stays as it was.
    void clear() { points_.clear(); }
    const Vec3& point(int i) const { return points_[static_cast<std::size_t>(i)]; }
    int count() const { return static_cast<int>(points_.size()); }
    float step() const { return step_; }

    // The curve at t; needs at least two points. Outside 0..1 the end segments continue.
    Vec3 pointAt(float t) const;
    // The polyline length sampled every dt from t = 0 until t passes 1; 0 without points.
    float length(float dt) const;
    // Samples about every 12 units with their headings in degrees, and the end point last.
    void resample();

    const std::vector<SplineSample>& samples() const { return samples_; }
    int sampleCount() const { return static_cast<int>(samples_.size()); }

    // The heading of a raw atan2 angle as the samples keep it: 360 added while below 0, then
    // 360 taken while above 359 (so 359.5 is kept as -0.5).
    static float normaliseHeading(float degrees);

private:
    std::vector<Vec3> points_;
    float step_ = 0.0f;
    std::vector<SplineSample> samples_;
};

}  // namespace course
