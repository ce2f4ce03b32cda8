/*
 * Draws a model into a square picture with a small software rasteriser. A first pass projects the
 * triangles along a fixed view, gives each one flat colour and gathers the bounds; only then can a
 * second pass scale them to the canvas and fill them against a depth buffer. The projection is
 * parallel, so depth serves only to decide what hides what. A part's keys and its lit and culling
 * switches have no effect here.
 */
#include "tools/modelgen/previews.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/modelgen/palette.h"

namespace modelgen {

namespace {

using artgen::Colour;

struct ScreenPoint {
    float x, y, depth;
};

}  // namespace

bool writePreview(const Model& model, const std::filesystem::path& path) {
    // Seen from the front right and a little above, as a visitor first sees it.
    const float yaw = 0.6f, pitch = 0.45f;
    const P3 right{std::cos(yaw), 0, -std::sin(yaw)};
    const P3 forward{std::sin(yaw) * std::cos(pitch), -std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    // Forward crossed with right, in this order, points up; swapped, the model would stand on its
    // head.
    const P3 up = cross(forward, right);
    const P3 light = normalised(P3{-0.4f, 0.8f, -0.5f});

    struct Triangle {
        ScreenPoint p[3];
        Colour colour;
    };
    std::vector<Triangle> triangles;
    float minX = std::numeric_limits<float>::max(), maxX = -minX, minY = minX, maxY = -minX;
    for (const Part& part : model.parts) {
        const auto& v = part.mesh.vertices();
        const auto& index = part.mesh.indices();
        const bool painted = part.texture == kPalette;
        for (size_t i = 0; i + 2 < index.size(); i += 3) {
            Triangle t;
            P3 normal{}, centreUv{};
            for (int k = 0; k < 3; ++k) {
                const Vertex& corner = v[index[i + static_cast<size_t>(k)]];
                // The second coordinate is negated because canvas rows count downwards.
                t.p[k] = {dot(corner.p, right), -dot(corner.p, up), dot(corner.p, forward)};
                normal = normal + corner.n;
                centreUv = centreUv + P3{corner.u, corner.v, 0};
                minX = std::min(minX, t.p[k].x), maxX = std::max(maxX, t.p[k].x);
                minY = std::min(minY, t.p[k].y), maxY = std::max(maxY, t.p[k].y);
            }
            // The mean of the corners' coordinates stays inside the paint's cell even when the
            // corners lie on its border. Parts with another picture come out in one plain grey, as
            // that picture is not read.
            const Colour base = painted ? paintColourAt(centreUv.x / 3, centreUv.y / 3) : artgen::rgb(170, 170, 165);
            // Brightness runs from 0.45 for faces turned away to 1 for those facing the light; a
            // face pointing straight up gets about 0.88.
            const float lit = 0.45f + 0.55f * std::max(0.0f, dot(normalised(normal), light));
            t.colour = {base.r * lit, base.g * lit, base.b * lit, 1};
            triangles.push_back(t);
        }
    }
    artgen::Canvas c(kPreviewSize, kPreviewSize);
    for (int y = 0; y < kPreviewSize; ++y)
        for (int x = 0; x < kPreviewSize; ++x)
            c.at(x, y) = artgen::mix(artgen::rgb(176, 204, 232), artgen::rgb(236, 240, 244), y / float(kPreviewSize));
    if (!triangles.empty()) {
        const float margin = 8, span = std::max({maxX - minX, maxY - minY, 1e-3f});
        // One scale for both axes keeps the proportions, and the shorter extent is centred. Were
        // the canvas 256 wide, bounds of -2 to 6 across and 0 to 4 down would give scale 30 and
        // offsets of 68 each, placing the model at 8 to 248 across and 68 to 188 down.
        const float scale = (kPreviewSize - 2 * margin) / span;
        const float ox = margin + ((kPreviewSize - 2 * margin) - (maxX - minX) * scale) / 2 - minX * scale;
        const float oy = margin + ((kPreviewSize - 2 * margin) - (maxY - minY) * scale) / 2 - minY * scale;
        std::vector<float> depth(static_cast<size_t>(kPreviewSize * kPreviewSize), std::numeric_limits<float>::max());
        for (Triangle& t : triangles) {
            for (ScreenPoint& p : t.p) p.x = p.x * scale + ox, p.y = p.y * scale + oy;
            const auto edge = [](const ScreenPoint& a, const ScreenPoint& b, float x, float y) {
                return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
            };
            const float area = edge(t.p[0], t.p[1], t.p[2].x, t.p[2].y);
            // A triangle seen edge on covers no pixels, and its area is a divisor below.
            if (std::fabs(area) < 1e-6f) continue;
            const int x0 = std::max(0, static_cast<int>(std::floor(std::min({t.p[0].x, t.p[1].x, t.p[2].x}))));
            const int x1 = std::min(kPreviewSize - 1, static_cast<int>(std::ceil(std::max({t.p[0].x, t.p[1].x, t.p[2].x}))));
            const int y0 = std::max(0, static_cast<int>(std::floor(std::min({t.p[0].y, t.p[1].y, t.p[2].y}))));
            const int y1 = std::min(kPreviewSize - 1, static_cast<int>(std::ceil(std::max({t.p[0].y, t.p[1].y, t.p[2].y}))));
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) {
                    const float px = x + 0.5f, py = y + 0.5f;
                    // Dividing by the signed area makes the weights sum to 1 and come out positive
                    // inside for either winding, so back faces are filled too. Each weight is
                    // measured from the edge opposite its corner.
                    const float w0 = edge(t.p[1], t.p[2], px, py) / area, w1 = edge(t.p[2], t.p[0], px, py) / area,
                                w2 = edge(t.p[0], t.p[1], px, py) / area;
                    if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                    const float z = w0 * t.p[0].depth + w1 * t.p[1].depth + w2 * t.p[2].depth;
                    float& d = depth[static_cast<size_t>(y * kPreviewSize + x)];
                    // At equal depth the triangle drawn first stays.
                    if (z >= d) continue;
                    d = z;
                    c.at(x, y) = t.colour;
                }
        }
    }
    return artgen::writePicture(c, path, false);
}

}  // namespace modelgen
