/*
 * Computes the colour of the lumels in one chart from ambient light and a list of lights.
 * lightChart first finds a surface position and normal for each lumel, then stores the ambient
 * term, and afterwards adds one light at a time. A light supplies the arriving colour and
 * distance, while Sampler decides whether the segment held in the global gShadowRay is blocked.
 * That ray has to be set just before each query, because Sampler and the shadow tree read it
 * instead of taking it as an argument. Grids are column-major: column times height plus row.
 */
#include "course/lightmap/lumel_lighting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace lightmap {

namespace {

constexpr float kPi = 3.14159265358979f;

Rgb scaled(const Rgb& c, float m) { return {c.r * m, c.g * m, c.b * m}; }

}  // namespace

Vec3 lightDirection(const Vec3& d) { return length(d) < 0.000001f ? Vec3(0, -1, 0) : normalised(d); }

PointLight::PointLight(const Vec3& p, float r, float f, float a, const Rgb& c)
    : position(p), range(std::max(r, 0.001f)), falloff(f), attenuation(a) {
    colour = c;
}

// Attenuation and falloff multiply. With attenuation 0.01, falloff 20 and a point 10 units away, 1
// / (0.01 * 100 + 1) gives 0.5, the falloff halves it, and the colour arrives at 0.25. Past the
// falloff distance the factor turns negative and is clamped to black, yet the result is still
// true. Out of range, distance is left unwritten.
bool PointLight::colourAt(const Vec3& p, Rgb& out, float& distance) const {
    const float d2 = dot(p - position, p - position);
    if (d2 > range * range) {
        out = Rgb{};
        return false;
    }
    distance = std::sqrt(d2);
    float m = 1.0f / (attenuation * d2 + 1.0f);
    // A falloff of zero or less switches the linear fade off, which also keeps the division away
    // from zero.
    if (falloff > 0) m *= 1.0f - distance / falloff;
    out = scaled(colour, std::clamp(m, 0.0f, 1.0f));
    return true;
}

bool PointLight::touchesSphere(const Vec3& c, float radius) const {
    return (range + radius) * (range + radius) > dot(c - position, c - position);
}

bool PointLight::reaches(const Vec3& p) const { return range * range > dot(p - position, p - position); }

std::unique_ptr<Light> PointLight::clone() const {
    return std::make_unique<PointLight>(position, range, falloff, attenuation, colour);
}

DirLight::DirLight(const Vec3& d, const Rgb& c) : direction(lightDirection(d)) { colour = c; }

// The distance is a constant because the source has no real position; lightChart divides by it as
// it does for the other lights.
bool DirLight::colourAt(const Vec3&, Rgb& out, float& distance) const {
    out = colour;
    distance = 173205.08f;
    return true;
}

std::unique_ptr<Light> DirLight::clone() const { return std::make_unique<DirLight>(direction, colour); }

SpotLight::SpotLight(const Vec3& p, const Vec3& d, float inner, float outer, float r, const Rgb& c)
    : position(p), direction(lightDirection(d)), range(std::max(r, 0.0001f)) {
    colour = c;
    outer = std::min(outer, 360.0f);
    // Limiting inner to outer keeps innerHalf at or below outerHalf, which the blend in colourAt
    // relies on.
    inner = std::min(std::max(inner, 0.0f), outer);
    innerHalf = inner / 2, outerHalf = outer / 2;
}

// Beyond the range nothing is written to distance; outside the cone it is written but the colour
// stays black.
bool SpotLight::colourAt(const Vec3& p, Rgb& out, float& distance) const {
    out = Rgb{};
    const Vec3 v = p - position;
    const float e = dot(v, v);
    if (e > range * range) return false;
    distance = std::sqrt(e);
    // A point exactly at the light has no direction, so it counts as on the axis. The clamp keeps
    // rounding from handing acos a value outside its domain.
    const float cosine = distance > 0 ? std::clamp(dot(direction, v) / distance, -1.0f, 1.0f) : 1.0f;
    const float angle = std::acos(cosine) * 57.29578f;
    if (angle > outerHalf) return false;
    // Brightness falls linearly between the two half angles: with halves of 20 and 30 degrees, an
    // angle of 25 gives 0.5. The divisor cannot be zero, since this branch needs innerHalf < angle
    // <= outerHalf.
    float o = angle > innerHalf ? (outerHalf - angle) / (outerHalf - innerHalf) : 1.0f;
    // Distance fading is relative to the range: at half the range 16 * 0.25 + 1 is 5, so a fifth
    // remains, and at the full range one seventeenth.
    if (e >= 0.000001f) o *= std::clamp(1.0f / (16 * e / (range * range) + 1), 0.0f, 1.0f);
    out = scaled(colour, o);
    return true;
}

bool SpotLight::touchesSphere(const Vec3& c, float radius) const {
    return (range + radius) * (range + radius) > dot(c - position, c - position);
}

// A coarse test: a cone narrower than a half space rejects points behind the light, but a point in
// front and outside the cone still passes. colourAt makes the exact decision.
bool SpotLight::reaches(const Vec3& p) const {
    const Vec3 v = p - position;
    if (dot(v, v) > range * range) return false;
    return !(outerHalf < 90 && dot(direction, v) < 0);
}

std::unique_ptr<Light> SpotLight::clone() const {
    // Copying the object carries the half angles over unchanged, whereas the constructor expects
    // full angles.
    auto s = std::make_unique<SpotLight>(*this);
    s->range = std::max(range, 0.0001f);
    return s;
}

// The polar form gives a unit vector, and the weight runs from 0.5 to 1 for generator values up to
// 32767. Each entry consumes three values in the order phi, theta, weight, so reordering these
// lines changes the table a given seed produces. The arrays must already hold entry j.
void AmbientOcclusion::drawEntry(int j) {
    const float phi = static_cast<float>(std::rand()) * 2 * kPi / 32767.0f;
    const float theta = static_cast<float>(std::rand()) * kPi / 32767.0f;
    weights[j] = static_cast<float>(std::rand()) * 0.5f / 32767.0f + 0.5f;
    directions[j] = {std::sin(phi) * std::sin(theta), std::cos(theta), std::cos(phi) * std::sin(theta)};
}

// Sizes both arrays before drawing. lightChart indexes them up to samples, so the table has to be
// rebuilt after samples grows.
void AmbientOcclusion::buildTable() {
    directions.assign(samples, Vec3());
    weights.assign(samples, 0.0f);
    for (int j = 0; j < samples; ++j) drawEntry(j);
}

// The weights of each kernel sum to 1, so filtering leaves an even area unchanged. A radius
// outside 1 to 3 yields an empty kernel, which the filter treats as nothing to do.
std::vector<float> filterKernel(int radius) {
    switch (radius) {
        case 1: return {0.3f, 0.4f, 0.3f};
        case 2: return {0.15f, 0.15f, 0.4f, 0.15f, 0.15f};
        case 3: return {0.075f, 0.075f, 0.15f, 0.4f, 0.15f, 0.075f, 0.075f};
        default: return {};
    }
}

namespace {

template <typename T>
T weighted(const T& v, float w);
template <>
float weighted(const float& v, float w) { return v * w; }
template <>
Rgb weighted(const Rgb& v, float w) { return scaled(v, w); }
inline void accumulate(float& a, const float& b) { a += b; }
inline void accumulate(Rgb& a, const Rgb& b) { a.r += b.r, a.g += b.g, a.b += b.b; }

// One pass along columns (down the grid) or across them; a neighbour off the grid counts with the
// centre's value.
template <typename T>
void filterPass(const std::vector<T>& from, std::vector<T>& to, int width, int height, bool down,
                const std::vector<float>& kernel) {
    const int r = static_cast<int>(kernel.size()) / 2;
    // In a column-major grid the next row is 1 away and the next column is height away. With
    // height 3, column 2 row 1 is index 7; its row neighbours are 6 and 8, its column neighbours 4
    // and 10.
    const int limit = down ? height : width, step = down ? 1 : height;
    // The target is cleared here, so it must not be the same vector as the source.
    to.assign(from.size(), T{});
    for (int i = 0; i < width; ++i)
        for (int k = 0; k < height; ++k) {
            const int at = i * height + k, along = down ? k : i;
            T sum{};
            for (int o = -r; o <= r; ++o) {
                const int n = along + o;
                // Using the centre's value at the rim keeps the weights summing to 1. With kernel
                // 0.3, 0.4, 0.3, an edge value of 1 beside a 0 becomes 0.3 + 0.4 = 0.7.
                accumulate(sum, weighted(n >= 0 && n < limit ? from[at + o * step] : from[at], kernel[o + r]));
            }
            to[at] = sum;
        }
}

// Down each column into work, then across the columns back into grid.
template <typename T>
void filterTwoPasses(std::vector<T>& grid, std::vector<T>& work, int width, int height,
                     const std::vector<float>& kernel) {
    if (kernel.empty()) return;
    filterPass(grid, work, width, height, true, kernel);
    filterPass(work, grid, width, height, false, kernel);
}

// Remembers the leaf that blocked the previous ray, because neighbouring lumels are often shadowed
// by the same faces. The pointer refers into the shadow tree, so the tree must outlive the sampler
// and not be rebuilt meanwhile.
struct Sampler {
    const LightingSettings& settings;
    const std::vector<std::unique_ptr<TreeFace>>* lastHit = nullptr;

    bool terminated() const { return settings.terminate && settings.terminate->load(std::memory_order_relaxed); }

    // Whether the current segment is blocked: the last-hit faces first, then the tree.
    bool blocked(Rgb* colour, float* shadow) {
        if (lastHit)
            for (const auto& f : *lastHit)
                if (f->rayHit(colour, shadow)) return true;
        return settings.shadows && settings.shadows->test(colour, shadow, &lastHit);
    }
};

}  // namespace

void filterGrid(std::vector<float>& grid, std::vector<float>& work, int width, int height,
                const std::vector<float>& kernel) {
    filterTwoPasses(grid, work, width, height, kernel);
}

// The occlusion table must be built beforehand when occlusion is on. An empty grid or a chart
// without polygons returns early with black lumels, and a raised terminate flag leaves the chart
// partly lit.
void lightChart(LightMapChart& chart, const std::vector<std::unique_ptr<Light>>& lights,
                const LightingSettings& settings) {
    const int W = chart.gridWidth, H = chart.gridHeight, b = settings.border;
    const float s = chart.lumelSize;
    const int r = settings.radius;
    const std::vector<float> kernel = r > 0 ? filterKernel(r) : std::vector<float>{};
    const size_t n = static_cast<size_t>(std::max(W, 0)) * std::max(H, 0);
    chart.colours.assign(n, Rgb{});
    if (n == 0 || chart.polygons.empty()) return;
    std::vector<Vec3> position(n), normal(n);
    std::vector<Rgb> lightColour(n), colourWork;
    std::vector<float> shadow(n), filtered;
    Sampler sampler{settings};
    AmbientOcclusion* ao = settings.occlusion && settings.occlusion->on ? settings.occlusion : nullptr;

    // The bounding sphere is centred on the mean of the triangle centroids; corners counts
    // triangles. Its radius reaches the farthest vertex, so a light that misses the sphere can be
    // skipped for the whole chart.
    Vec3 centre;
    int corners = 0;
    for (const auto& p : chart.polygons) {
        centre += (p->vertex[0] + p->vertex[1] + p->vertex[2]) / 3.0f;
        ++corners;
    }
    centre /= static_cast<float>(corners);
    float radius2 = 0;
    for (const auto& p : chart.polygons)
        for (const Vec3& v : p->vertex) radius2 = std::max(radius2, dot(v - centre, v - centre));
    const float radius = std::sqrt(radius2);

    for (int i = 0; i < W && !sampler.terminated(); ++i)
        for (int k = 0; k < H && !sampler.terminated(); ++k) {
            const size_t at = static_cast<size_t>(i) * H + k;
            // Samples at lumel centres, with the border shifted outside the chart. For border 2,
            // lumel size 0.5 and minU 10, column 2 samples u = 10.25 and column 0 samples 9.25.
            const float u = (i - b + 0.5f) * s + chart.minU, v = (k - b + 0.5f) * s + chart.minV;
            const LMPoly* containing = nullptr;
            for (const auto& p : chart.polygons)
                if (p->inside(u, v)) {
                    containing = p.get();
                    break;
                }
            Vec3 pos, nrm;
            if (containing) {
                pos = containing->lift(u, v);
                nrm = containing->normalAt(pos);
            } else {
                const LMPoly* nearest = nullptr;
                float best = 0, nu = u, nv = v;
                for (const auto& p : chart.polygons) {
                    float pu, pv;
                    const float d = p->nearestBoundary(u, v, pu, pv);
                    if (!nearest || d < best) nearest = p.get(), best = d, nu = pu, nv = pv;
                }
                // A lumel outside the triangles first gets the point where the nearest triangle's
                // plane continues beneath it.
                pos = nearest->lift(u, v);
                nrm = nearest->normalNear(pos);
                // Outside lumels move onto the surface unless that would hide them behind it.
                Vec3 q = nearest->lift(nu, nv);
                const Vec3 d = q - pos;
                // Steps 0.01 past the boundary point, away from the lumel, so that the containment
                // test below can find a triangle instead of landing on its edge.
                if (length(d) > 0.00001f) q += d / length(d) * 0.01f;
                Vec3 nq = nrm;
                for (const auto& p : chart.polygons)
                    if (p->inside(p->coordU(q), p->coordV(q))) {
                        nq = p->normalAt(q);
                        break;
                    }
                const Vec3 away = pos - q;
                const float dist = length(away);
                // The cosine tells on which side of the surface at q the extended point lies.
                // Clearly behind it, the lumel moves to q; clearly in front, it stays; within 0.03
                // of level, a probe decides.
                const float c = dist > 0 ? dot(away, nq) / dist : 0.0f;
                if (dist == 0 || c < -0.03f) {
                    pos = q, nrm = nq;
                } else if (c <= 0.03f) {
                    // The probe runs 0.1 to either side of pos along the normal. A hit means a
                    // shadow-casting face passes there, so the lumel keeps its own place.
                    gShadowRay.set(pos - nq * 0.1f, nq * 0.2f);
                    if (!sampler.blocked(nullptr, nullptr)) pos = q, nrm = nq;
                }
            }
            position[at] = pos;
            normal[at] = nrm;
            if (ao) {
                // Starting 0.1 above the surface keeps the rays from hitting the face the lumel
                // lies on.
                const Vec3 origin = pos + nrm * 0.1f;
                float a = 0;
                for (int j = 0; j < ao->samples && !sampler.terminated(); ++j) {
                    if (!ao->fixedDirections) ao->drawEntry(j);
                    // Adding the normal to a unit direction tilts the sample into the half space
                    // above the surface. Length varies too: for a direction equal to a unit
                    // normal, distance 50 and weight 0.5 give a ray 50 long.
                    gShadowRay.set(origin, (nrm + ao->directions[j]) * (ao->distance * ao->weights[j]));
                    if (!sampler.blocked(nullptr, nullptr)) a += 1.0f / static_cast<float>(ao->samples);
                }
                chart.colours[at] = scaled(settings.ambient, a);
            } else {
                chart.colours[at] = settings.ambient;
            }
        }
    // Must run before the lights are added: the grid holds only ambient here, so direct light is
    // not blurred.
    if (r > 0 && ao) filterTwoPasses(chart.colours, colourWork, W, H, kernel);

    bool reported = false;
    for (const auto& light : lights) {
        if (sampler.terminated()) break;
        if (!light->touchesSphere(centre, radius)) continue;
        for (size_t at = 0; at < n && !sampler.terminated(); ++at) {
            const Vec3 L = position[at] - light->lightPoint(position[at]);
            const float d = dot(L, normal[at]);
            Rgb arriving;
            float distance = 0;
            // L runs from the light to the lumel, so a non-negative dot product means the surface
            // faces away. A lumel at the light's own position gives zero and is skipped too, which
            // keeps the division by distance below from meeting zero.
            if (d >= 0 || !light->colourAt(position[at], arriving, distance)) {
                // Unlit lumels count as fully shadowed, and the filter below spreads that into
                // their lit neighbours.
                shadow[at] = 1.0f;
                lightColour[at] = Rgb{};
                continue;
            }
            const float f = std::max(0.0f, -d / distance);
            lightColour[at] = scaled(arriving, f);
            shadow[at] = 0.0f;
            // The segment ends 0.1 above the lumel, short of the face that carries it.
            gShadowRay.set(light->lightPoint(position[at]), L + normal[at] * 0.1f);
            // The query must come first in this condition: it writes the tint and shadow of every
            // lumel, while reported only limits the callback to once per chart.
            if (sampler.blocked(&lightColour[at], &shadow[at]) && !reported) {
                reported = true;
                if (settings.shadowedTriangle)
                    for (const auto& p : chart.polygons)
                        settings.shadowedTriangle(p->vertex[0], p->vertex[1], p->vertex[2]);
            }
        }
        // Only the shadow amount is softened; the arriving colour keeps its detail.
        if (r > 0) filterTwoPasses(shadow, filtered, W, H, kernel);
        for (size_t at = 0; at < n; ++at) {
            // The exponent shapes the penumbra: a shadow of 0.5 with exponent 2 leaves 0.75 of the
            // light.
            const float lit = 1.0f - std::pow(shadow[at], settings.shadowExponent);
            accumulate(chart.colours[at], scaled(lightColour[at], lit));
        }
    }
}

}  // namespace lightmap
