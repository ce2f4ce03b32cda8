// Colour packing and the geometry and angle helpers of the engine's global commands.
#include <algorithm>
#include <cmath>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"

namespace {

// Packs colours, measures and walks distances, blends angles in degrees and tests points against
// flat shapes on the x and z plane. The polygon and triangle functions work on two lists in
// k3dCore that all callers share; each add appends, so a new shape has to begin with the matching
// clear. The object and mesh helpers at either end read or change engine records, and they answer
// missing input with 0, false or no change.
constexpr float kDegrees = 3.14159265358979f / 180.0f;

}  // namespace

// Alpha is always full. Each channel keeps only its low 8 bits, so 256 becomes 0 and -1 becomes
// 255 rather than being clamped; rgb(255, 128, 0) gives 0xFFFF8000.
uint32_t rgb(int red, int green, int blue) {
    return 0xFF000000u | (static_cast<uint32_t>(red) & 0xFF) << 16 | (static_cast<uint32_t>(green) & 0xFF) << 8 |
           (static_cast<uint32_t>(blue) & 0xFF);
}

int rgbRed(uint32_t colour) { return static_cast<int>((colour >> 16) & 0xFF); }
int rgbGreen(uint32_t colour) { return static_cast<int>((colour >> 8) & 0xFF); }
int rgbBlue(uint32_t colour) { return static_cast<int>(colour & 0xFF); }

float pointDistance(float x1, float y1, float z1, float x2, float y2, float z2) {
    const float dx = x2 - x1, dy = y2 - y1, dz = z2 - z1;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

float objectDistance(int a, int b) {
    const objectRecord* first = objectGet(a);
    const objectRecord* second = objectGet(b);
    // A missing object gives 0, the same answer as two objects at one spot.
    if (!first || !second) return 0.0f;
    return pointDistance(first->position.x, first->position.y, first->position.z, second->position.x,
                         second->position.y, second->position.z);
}

void pointAlongLine(float ax, float ay, float az, float bx, float by, float bz, float percent, float& x, float& y,
                    float& z) {
    const float length = pointDistance(ax, ay, az, bx, by, bz);
    x = ax;
    y = ay;
    z = az;
    // A line of no length has no direction: every percentage stays at its start.
    if (length <= 0.0f) return;
    // percent is not clamped: 50 is the midpoint, 150 lies half a length beyond b and a negative
    // value lies behind a.
    const float step = percent / 100.0f;
    x = ax + (bx - ax) * step;
    y = ay + (by - ay) * step;
    z = az + (bz - az) * step;
}

float rangeMap(float v, float fromLow, float fromHigh, float toLow, float toHigh) {
    return (v - fromLow) / (fromHigh - fromLow) * (toHigh - toLow) + toLow;
}

double lerp(double a, double b, double t) { return (1.0 - t) * a + t * b; }

double cosineInterpolate(double a, double b, double t) {
    // The cosine turns t into an eased weight, slow at both ends: t 0.25 gives k of about 0.146
    // and t 0.5 about 0.5.
    const double k = (1.0 - std::cos(t * 3.141)) * 0.5;
    return (1.0 - k) * a + k * b;
}

float angleLerp(float from, float to, float t) {
    if (std::fabs(to - from) > 180.0f) {
        // Lifting the smaller angle by one turn makes the blend take the short way round. From 350
        // to 10 at t 0.75, to becomes 370, r is 365 and the answer is 5.
        if (from < to)
            from += 360.0f;
        else
            to += 360.0f;
    }
    const float r = from + (to - from) * t;
    if (r >= 0.0f && r <= 360.0f) return r;
    return std::fmod(r, 360.0f);
}

float angleApproach(float target, float current, float speed) {
    // speed is a divisor, so a larger value turns more slowly. The floor of 1 rules out division
    // by zero and keeps a step from passing the target.
    if (speed < 1.0f) speed = 1.0f;
    target = angleWrap(target);
    current = angleWrap(current);
    float d = target - current;
    // Both corrections pick the shorter turn. With wrapped angles, target 10 and current 350
    // differ by -340, which becomes 20; at speed 4 the step is 5.
    if (d < -180.0f) d = target + 360.0f - current;
    if (d > 180.0f) d = target - (current + 360.0f);
    return angleWrap(current + d / speed);
}

float angleStepX(float x, float angle, float distance) { return x + std::sin(angle * kDegrees) * distance; }
float angleStepZ(float z, float angle, float distance) { return z + std::cos(angle * kDegrees) * distance; }

bool pointInRotatedRect(float angle, float cornerX, float cornerZ, float width, float depth, float x, float z) {
    const float c = std::cos(-angle * kDegrees), s = std::sin(-angle * kDegrees);
    const float dx = x - cornerX, dz = z - cornerZ;
    // Turned by the opposite of the heading that angleStepX and angleStepZ walk along.
    const float rx = cornerX + dx * c + dz * s;
    // The point is now in the rectangle's own axes, with depth along the heading. At 90 degrees a
    // point 5 along x and -1 along z from the corner becomes 1 across and 5 deep. Points on an
    // edge count as inside.
    const float rz = cornerZ - dx * s + dz * c;
    return rx >= cornerX && rx <= cornerX + width && rz >= cornerZ && rz <= cornerZ + depth;
}

bool circleOverlapsRect(float rectX, float rectZ, float width, float depth, float x, float z, float radius) {
    // Clamping the centre gives the rectangle's nearest point, or the centre itself when it lies
    // inside. Width and depth must not be negative, because std::clamp needs ordered bounds.
    const float nearX = std::clamp(x, rectX, rectX + width);
    const float nearZ = std::clamp(z, rectZ, rectZ + depth);
    const float dx = x - nearX, dz = z - nearZ;
    // Strictly greater: a circle that just touches an edge does not overlap.
    return radius * radius > dx * dx + dz * dz;
}

void polygonClear() { k3dCore.polygon.clear(); }
void polygonAddPoint(float x, float y, float z) { k3dCore.polygon.emplace_back(x, y, z); }

bool polygonContains(float x, float z) {
    const std::vector<Vec3>& p = k3dCore.polygon;
    bool inside = false;
    // j trails i, starting at the last point, so the shape closes itself. With no points the size
    // wraps round in j, but the loop never runs and the answer is false.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        const float zi = p[i].z, zj = p[j].z, xi = p[i].x, xj = p[j].x;
        // Counts the edges crossed to the right of the point; an odd number means inside. The
        // half-open z test counts a shared corner once and skips level edges, which would divide
        // by zero.
        if (((zi <= z && z < zj) || (zj <= z && z < zi)) && x < (z - zi) * (xj - xi) / (zj - zi) + xi) inside = !inside;
    }
    return inside;
}

void triangleListAdd(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3) {
    k3dCore.triangles.push_back({{Vec3(x1, y1, z1), Vec3(x2, y2, z2), Vec3(x3, y3, z3)}});
}

void triangleListClear() { k3dCore.triangles.clear(); }
int triangleListCount() { return static_cast<int>(k3dCore.triangles.size()); }

bool triangleListGet(int index, engineTriangle& out) {
    // A bad index leaves out untouched.
    if (index < 0 || index >= triangleListCount()) return false;
    out = k3dCore.triangles[static_cast<size_t>(index)];
    return true;
}

void meshTransformVertices(K3D::cMesh* mesh, const Mat4& m) {
    if (!mesh || mesh->vertices.empty()) return;
    vertexLayout layout;
    mesh->getVertexFormat(layout);
    const size_t stride = static_cast<size_t>(layout.bytes ? layout.bytes : mesh->vertexSize);
    if (stride < 12) return;
    // Takes the smaller of the stated count and what the buffer holds, so a wrong vertexCount
    // cannot run past the end.
    const size_t count = std::min(static_cast<size_t>(std::max(mesh->vertexCount, 0)), mesh->vertices.size() / stride);
    for (size_t i = 0; i < count; ++i) {
        float* word = reinterpret_cast<float*>(mesh->vertices.data() + i * stride);
        // The layout offsets count floats, not bytes. The position is copied first because the
        // results overwrite it.
        const float p[3] = {word[layout.x], word[layout.y], word[layout.z]};
        float out[4];
        // Row vector times matrix, so row 3 holds the translation. Only the position changes; the
        // vertex's other fields stay as they were.
        for (int c = 0; c < 4; ++c) out[c] = p[0] * m.m[0][c] + p[1] * m.m[1][c] + p[2] * m.m[2][c] + m.m[3][c];
        word[layout.x] = out[0] / out[3];
        word[layout.y] = out[1] / out[3];
        word[layout.z] = out[2] / out[3];
    }
    mesh->verticesChanged = 1;
}

bool makePointBox(float x, float y, float z) {
    const int number = objectFreeNumber();
    if (!objectMakeBox(number, 1.0f, 1.0f, 1.0f)) return false;
    objectPosition(number, x, y, z);
    return true;
}
