// The three light kinds and the lighting of one chart's lumels: ambient (optionally occluded),
// Lambert light with shadow rays, and a small separable filter over occlusion and shadow.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "course/lightmap/lightmap_geometry.h"
#include "course/lightmap/shadow_tree.h"

namespace lightmap {

class Light {
public:
    virtual ~Light() = default;
    virtual Vec3 lightPoint(const Vec3& p) const = 0;
    // The colour arriving at p and the distance to the light; false when none arrives.
    virtual bool colourAt(const Vec3& p, Rgb& colour, float& distance) const = 0;
    virtual bool touchesSphere(const Vec3& centre, float radius) const = 0;
    virtual bool reaches(const Vec3& p) const = 0;
    virtual std::unique_ptr<Light> clone() const = 0;
    Rgb colour;
};

class PointLight : public Light {
public:
    PointLight(const Vec3& position, float range, float falloff, float attenuation, const Rgb& colour);
    Vec3 lightPoint(const Vec3&) const override { return position; }
    bool colourAt(const Vec3& p, Rgb& colour, float& distance) const override;
    bool touchesSphere(const Vec3& centre, float radius) const override;
    bool reaches(const Vec3& p) const override;
    std::unique_ptr<Light> clone() const override;
    Vec3 position;
    float range, falloff, attenuation;
};

class DirLight : public Light {
public:
    DirLight(const Vec3& direction, const Rgb& colour);
    Vec3 lightPoint(const Vec3& p) const override { return p - direction * 100000.0f; }
    bool colourAt(const Vec3& p, Rgb& colour, float& distance) const override;
    bool touchesSphere(const Vec3&, float) const override { return true; }
    bool reaches(const Vec3&) const override { return true; }
    std::unique_ptr<Light> clone() const override;
    Vec3 direction;
};

class SpotLight : public Light {
public:
    // inner and outer are cone angles in degrees.
    SpotLight(const Vec3& position, const Vec3& direction, float inner, float outer, float range, const Rgb& colour);
    Vec3 lightPoint(const Vec3&) const override { return position; }
    bool colourAt(const Vec3& p, Rgb& colour, float& distance) const override;
    bool touchesSphere(const Vec3& centre, float radius) const override;
    bool reaches(const Vec3& p) const override;
    std::unique_ptr<Light> clone() const override;
    Vec3 position, direction;
    float range;
    float innerHalf = 0, outerHalf = 0;
};

// Unit direction, or straight down when too short to tell.
Vec3 lightDirection(const Vec3& d);

struct AmbientOcclusion {
    bool on = false;
    int samples = 256;
    float distance = 50.0f;
    bool fixedDirections = false;
    std::vector<Vec3> directions;
    std::vector<float> weights;
    // Draws every entry from the C library generator.
    void buildTable();
    void drawEntry(int j);
};

struct LightingSettings {
    Rgb ambient;
    AmbientOcclusion* occlusion = nullptr;
    float shadowExponent = 1.0f;
    int border = 2;
    int radius = 0;
    const std::atomic<bool>* terminate = nullptr;  // none when no status record exists
    ShadowScene* shadows = nullptr;
    // Called with a chart's triangles the first time one of its light rays is stopped.
    void (*shadowedTriangle)(const Vec3& a, const Vec3& b, const Vec3& c) = nullptr;
};

// The filter weights of radius 1 to 3; empty for 0.
std::vector<float> filterKernel(int radius);
// One separable filter pass pair over a column-major grid of width x height values.
void filterGrid(std::vector<float>& grid, std::vector<float>& work, int width, int height,
                const std::vector<float>& kernel);

// Lights a chart: fills its colour grid.
void lightChart(LightMapChart& chart, const std::vector<std::unique_ptr<Light>>& lights,
                const LightingSettings& settings);

}  // namespace lightmap
