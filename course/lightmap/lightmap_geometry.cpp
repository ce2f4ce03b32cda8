/*
 * Turns a limb's mesh into world-space triangles, groups them into charts and sizes each chart's
 * lumel grid. buildPolygons fills the polygon list, and buildCharts then moves those polygons into
 * charts, so it must run second. Every polygon is flattened along one axis by project, and the 2D
 * tests, lift and the adjacency check all rely on the axes and winding it stores. Sorting,
 * resizing and the page test work on finished charts and leave their polygons where they are.
 */
#include "course/lightmap/lightmap_geometry.h"

#include <algorithm>
#include <cmath>

#include "course/lightmap/engine_access.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/vertex_format.h"

namespace lightmap {

namespace {

// Position, normal and two texture sets: the format light-mapped meshes are kept in.
constexpr uint32_t kLightMapFvf = 0x212;

}  // namespace

// Drops the axis in which the normal is largest, so the triangle keeps as much 2D area as
// possible. The comparisons are strict, so on a tie x wins over y and y over z. The normal must be
// set beforehand.
void LMPoly::project() {
    float a = std::fabs(normal.x);
    axisU = 2, axisV = 1;
    if (std::fabs(normal.y) > a) axisU = 0, axisV = 2, a = std::fabs(normal.y);
    if (std::fabs(normal.z) > a) axisU = 0, axisV = 1;
    axisW = axisU != 0 ? 0 : (axisV == 2 ? 1 : 2);
    float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
    for (const Vec3& p : vertex) {
        lo[0] = std::min(lo[0], p[axisU]), hi[0] = std::max(hi[0], p[axisU]);
        lo[1] = std::min(lo[1], p[axisV]), hi[1] = std::max(hi[1], p[axisV]);
    }
    minU = lo[0], extentU = hi[0] - lo[0];
    minV = lo[1], extentV = hi[1] - lo[1];
    // This is edgeSide's expression for edge 0-1 taken at vertex 2. Multiplying by its sign makes
    // the inner side positive for either vertex order: (0,0), (1,0), (0,1) gives -1, hence winding
    // -1.
    const float w = (vertex[2][axisU] - vertex[0][axisU]) * (vertex[1][axisV] - vertex[0][axisV]) -
                    (vertex[1][axisU] - vertex[0][axisU]) * (vertex[2][axisV] - vertex[0][axisV]);
    winding = w > 0 ? 1 : -1;
}

// Half of base times height in the projected plane, where the height is what remains of edge 0-2
// after its part along edge 0-1 is removed. A negative area means not yet computed; later calls
// return the stored value, so vertices must not change after the first.
float LMPoly::area2D() {
    if (area >= 0) return area;
    const float au = vertex[1][axisU] - vertex[0][axisU], av = vertex[1][axisV] - vertex[0][axisV];
    const float bu = vertex[2][axisU] - vertex[0][axisU], bv = vertex[2][axisV] - vertex[0][axisV];
    const float aa = au * au + av * av;
    const float t = aa > 0 ? (au * bu + av * bv) / aa : 0.0f;
    const float hu = bu - t * au, hv = bv - t * av;
    area = 0.5f * std::sqrt(aa) * std::sqrt(hu * hu + hv * hv);
    return area;
}

namespace {

float edgeSide(const LMPoly& p, int s, int e, float u, float v) {
    const Vec3& a = p.vertex[s];
    const Vec3& b = p.vertex[e];
    return ((u - a[p.axisU]) * (b[p.axisV] - a[p.axisV]) - (v - a[p.axisV]) * (b[p.axisU] - a[p.axisU])) * p.winding;
}

constexpr int kEdges[3][2] = {{0, 1}, {1, 2}, {2, 0}};

}  // namespace

// The small negative tolerance lets points on an edge count as inside despite rounding.
bool LMPoly::inside(float u, float v) const {
    for (const auto& e : kEdges)
        if (edgeSide(*this, e[0], e[1], u, v) < -0.0000001f) return false;
    return true;
}

// Edges are tried in order, and the first with the point on its outer side decides the answer; t
// is clamped so the result stays on that edge. For (0,0), (1,0), (0,1) and the point (0.5,-1),
// edge 0-1 gives t 0.5, the point (0.5,0) and a squared distance of 1.
float LMPoly::nearestBoundary(float u, float v, float& nu, float& nv) const {
    for (const auto& e : kEdges) {
        if (edgeSide(*this, e[0], e[1], u, v) >= 0) continue;
        const float su = vertex[e[0]][axisU], sv = vertex[e[0]][axisV];
        const float du = vertex[e[1]][axisU] - su, dv = vertex[e[1]][axisV] - sv;
        const float dd = du * du + dv * dv;
        float t = dd > 0 ? ((u - su) * du + (v - sv) * dv) / dd : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        nu = su + du * t, nv = sv + dv * t;
        return (u - nu) * (u - nu) + (v - nv) * (v - nv);
    }
    nu = u, nv = v;
    return 0.0f;
}

Vec3 LMPoly::lift(float u, float v) const {
    Vec3 p;
    p[axisU] = u;
    p[axisV] = v;
    // Solves the plane equation for the dropped axis. project chose the largest normal component
    // for axisW, so the divisor cannot be near zero for a unit normal.
    p[axisW] = (-planeDistance - normal[axisU] * u - normal[axisV] * v) / normal[axisW];
    return p;
}

namespace {

// Interpolates linearly from a at 0 to b at 1. Beyond either end it heads for the mirror image of
// the far normal about the near one, reached at s = 2 or s = -1, so the normal keeps turning. The
// result is not unit length; normalAt normalises it.
Vec3 blend(const Vec3& a, const Vec3& b, float s) {
    if (s > 1) {
        const float bb = dot(b, b);
        const Vec3 r = bb > 0 ? b * (2 * dot(a, b) / bb) - a : -a;
        return r * (s - 1) + b * (2 - s);
    }
    if (s < 0) {
        const float aa = dot(a, a);
        const Vec3 r = aa > 0 ? a * (2 * dot(a, b) / aa) - b : -b;
        return r * -s + a * (1 + s);
    }
    return a * (1 - s) + b * s;
}

float distance2(const Vec3& a, const Vec3& b) { return dot(a - b, a - b); }

}  // namespace

// Draws a line from the vertex G farthest from p through p to the opposite edge JH, meeting it at
// X. It blends the normals of J and H at X, then blends G's normal with that one at p. At a corner
// J, X is J, s is 0 and z is 1, which gives J's own normal. The clamps limit extrapolation to one
// edge length beyond either end.
Vec3 LMCurvedPoly::normalAt(const Vec3& p) const {
    const float d0 = distance2(p, vertex[0]), d1 = distance2(p, vertex[1]), d2 = distance2(p, vertex[2]);
    const int g = (d2 >= d0 && d2 >= d1) ? 2 : (d1 >= d0 && d1 >= d2) ? 1 : 0;
    const int j = (g + 1) % 3, h = (g + 2) % 3;
    const Vec3 &G = vertex[g], &J = vertex[j], &H = vertex[h];
    const Vec3 m = cross(normal, H - J);
    const float den = dot(G - p, m);
    // P on G itself, or on a line parallel to JH through G: G's own normal is the answer.
    if (std::fabs(den) < 1e-12f) return vertexNormal[g];
    const Vec3 X = G + (p - G) * (dot(G - J, m) / den);
    const float hj = distance2(H, J);
    const float s = std::clamp(hj > 0 ? dot(X - J, H - J) / hj : 0.0f, -1.0f, 2.0f);
    const Vec3 edge = normalised(blend(vertexNormal[j], vertexNormal[h], s));
    const float xg = distance2(X, G);
    const float z = std::clamp(xg > 0 ? dot(p - G, X - G) / xg : 0.0f, -1.0f, 2.0f);
    return normalised(blend(vertexNormal[g], edge, z));
}

std::unique_ptr<LMPoly> makeCurvedPoly(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                                       const Vec3& nc) {
    const Vec3 n = cross(b - a, c - a);
    // The cross product is twice the triangle's area, so triangles under 0.00005 square units are
    // dropped before their normal is needed.
    if (length(n) < 0.0001f) return nullptr;
    auto poly = std::make_unique<LMCurvedPoly>();
    poly->vertex = {a, b, c};
    poly->vertexNormal = {na, nb, nc};
    poly->normal = normalised(n);
    poly->planeDistance = -dot(poly->normal, b);
    poly->project();
    return poly;
}

void LightMapObject::buildPolygons(const EngineOps& ops) {
    if (!mesh) return;
    if (ops.limbUpdateWorldMatrix) ops.limbUpdateWorldMatrix(object, limb, mesh);
    if (mesh->fvf != kLightMapFvf) mesh->convertFvf(kLightMapFvf);
    // The loop below takes vertices in consecutive triples and consults no index, so each triangle
    // needs its own three vertices by then.
    if (ops.meshUnindex) ops.meshUnindex(mesh);
    if (!mesh->fvf && ops.meshDropDeclaration) ops.meshDropDeclaration(mesh, kLightMapFvf);
    vertexLayout layout;
    if (!mesh->getVertexFormat(layout) || layout.bytes <= 0) return;
    texCoordSet = isExplicit ? stage : 1;
    // The converted format has sets 0 and 1 only; a higher explicit slot writes into set 1.
    if (texCoordSet < 0 || texCoordSet > 1) texCoordSet = 1;

    const Mat4& world = limb->limbWorldMatrix;
    Mat4 inverse = world, normalMatrix;
    float det = 0;
    // Without an inverse the normals are transformed by the world matrix itself.
    if (!mat4Inverse(inverse, &det, world)) inverse = world;
    // The inverse transpose keeps normals perpendicular under uneven scale: with x scaled by 2,
    // (1,1,0) becomes (0.5,1,0) before normalising.
    mat4Transpose(normalMatrix, inverse);

    // Bounded by the buffer as well as by the stated count, so read stays within the vertex data.
    const int count = std::min<int>(mesh->vertexCount, static_cast<int>(mesh->vertices.size() / layout.bytes));
    const bool hasNormals = (mesh->fvf & kFvfNormal) != 0;
    auto read = [&](int i, Vec3& pos, Vec3& nrm) {
        const float* w = reinterpret_cast<const float*>(mesh->vertices.data() + static_cast<size_t>(i) * layout.bytes);
        Vec3 p(w[layout.x], w[layout.y], w[layout.z]);
        vec3TransformCoord(pos, p, world);
        nrm = Vec3();
        if (hasNormals) {
            Vec3 n(w[layout.nx], w[layout.ny], w[layout.nz]), t;
            vec3TransformNormal(t, n, normalMatrix);
            nrm = length(t) > 0 ? normalised(t) : t;
        }
    };
    // The last, incomplete triple of a list whose count is no multiple of three is left out.
    for (int i = 0; i + 2 < count; i += 3) {
        Vec3 p[3], n[3];
        for (int k = 0; k < 3; ++k) read(i + k, p[k], n[k]);
        auto poly = makeCurvedPoly(p[0], p[1], p[2], n[0], n[1], n[2]);
        if (!poly) continue;
        // Taken from the loop index, so the numbers still match the mesh when degenerate triangles
        // were skipped; writeLightMapCoordinates uses them to find the vertices again.
        poly->meshVertex = {i, i + 1, i + 2};
        polygons.insert(polygons.begin(), std::move(poly));
        ++polygonCount;
    }
}

namespace {

bool adjacent(const LMPoly& candidate, const LightMapChart& chart) {
    for (const auto& cp : chart.polygons) {
        if (cp->axisU != candidate.axisU || cp->axisV != candidate.axisV || cp->winding != candidate.winding) continue;
        if (dot(cp->normal, candidate.normal) < 0.99995f) continue;
        int shared = 0;
        for (const Vec3& a : candidate.vertex)
            for (const Vec3& b : cp->vertex)
                if (distance2(a, b) < 0.001f) {
                    ++shared;
                    break;
                }
        if (shared == 2) return true;
    }
    return false;
}

struct Rect {
    float minU, minV, maxU, maxV;
    float area() const { return (maxU - minU) * (maxV - minV); }
};

float coverageOf(float areaSum, const Rect& r) {
    const float a = r.area();
    return a < 0.00001f ? 0.0f : areaSum / a;
}

}  // namespace

// Grows each chart greedily from the first remaining polygon, adding the neighbour that fills the
// bounding rectangle best. A right triangle covers 0.5 of its rectangle; the one completing the
// square brings it to 1 and ends the growth. A pass adds at most one polygon, so a chart holds at
// most 21.
void LightMapObject::buildCharts(float q, int border, const RefinementSettings& refine) {
    while (!polygons.empty()) {
        auto chart = std::make_unique<LightMapChart>();
        LMPoly* first = polygons.front().get();
        Rect rect{first->minU, first->minV, first->minU + first->extentU, first->minV + first->extentV};
        float areaSum = first->area2D();
        chart->polygons.push_back(std::move(polygons.front()));
        polygons.erase(polygons.begin());
        float coverage = coverageOf(areaSum, rect);
        bool found = true;
        for (int pass = 0; pass < 20 && coverage < 0.999f && found; ++pass) {
            found = false;
            int best = -1;
            // Starting from the present coverage means a neighbour is taken only if it improves
            // the fill.
            float bestCoverage = coverage;
            Rect bestRect = rect;
            for (size_t i = 0; i < polygons.size(); ++i) {
                LMPoly& c = *polygons[i];
                if (!adjacent(c, *chart)) continue;
                found = true;
                const Rect r{std::min(rect.minU, c.minU), std::min(rect.minV, c.minV),
                             std::max(rect.maxU, c.minU + c.extentU), std::max(rect.maxV, c.minV + c.extentV)};
                const float cov = coverageOf(areaSum + c.area2D(), r);
                if (cov > bestCoverage) best = static_cast<int>(i), bestCoverage = cov, bestRect = r;
            }
            if (best < 0) continue;
            areaSum += polygons[best]->area2D();
            rect = bestRect;
            coverage = bestCoverage;
            chart->polygons.push_back(std::move(polygons[best]));
            polygons.erase(polygons.begin() + best);
        }
        chart->unsnappedMinU = rect.minU, chart->unsnappedMinV = rect.minV;
        chart->unsnappedExtentU = rect.maxU - rect.minU, chart->unsnappedExtentV = rect.maxV - rect.minV;
        chart->extentU = chart->unsnappedExtentU, chart->extentV = chart->unsnappedExtentV;
        sizeChart(*chart, q, border, refine);
        charts.insert(charts.begin(), std::move(chart));
    }
    lumelSize = q;
}

// Refinement applies when the threshold is negative or the chart has fewer lumels than it: at q
// 0.5 a 4 by 4 chart has 64, so a threshold of 100 divides q by the factor.
void sizeChart(LightMapChart& chart, float q, int border, const RefinementSettings& refine) {
    float s = q;
    if (!chart.polygons.empty() && chart.polygons.front()->isCurved()) {
        if (refine.threshold < 0)
            s = q / refine.factor;
        else if (refine.threshold > (chart.extentV / q) * (chart.extentU / q))
            s = q / refine.factor;
    }
    chart.lumelSize = s;
    for (auto& p : chart.polygons) p->lumelSize = s;
    // Moves the minimum down to a multiple of s and widens the extent equally, leaving the far
    // edge in place. A minimum of 1.3 with extent 1 and s 0.5 becomes 1.0 and 1.3, which is 3
    // lumels plus both borders. Starting from the unsnapped values keeps repeated resizing from
    // adding up.
    const float dU = chart.unsnappedMinU - std::floor(chart.unsnappedMinU / s) * s;
    const float dV = chart.unsnappedMinV - std::floor(chart.unsnappedMinV / s) * s;
    chart.minU = chart.unsnappedMinU - dU;
    chart.extentU = chart.unsnappedExtentU + dU;
    chart.minV = chart.unsnappedMinV - dV;
    chart.extentV = chart.unsnappedExtentV + dV;
    chart.gridWidth = 2 * border + static_cast<int>(std::ceil(chart.extentU / s));
    chart.gridHeight = 2 * border + static_cast<int>(std::ceil(chart.extentV / s));
}

// Puts the largest grids first, the order in which packObject places them. Sizes must be settled
// beforehand, since resizeCharts does not sort again.
void LightMapObject::sortCharts() {
    auto size = [](const std::unique_ptr<LightMapChart>& c) { return c->gridWidth * c->gridHeight; };
    for (size_t i = 0; i < charts.size(); ++i) {
        size_t best = i;
        for (size_t j = i + 1; j < charts.size(); ++j)
            if (size(charts[j]) > size(charts[best])) best = j;
        std::swap(charts[i], charts[best]);
    }
}

void LightMapObject::resizeCharts(float q, int border, const RefinementSettings& refine) {
    for (auto& c : charts) sizeChart(*c, q, border, refine);
    lumelSize = q;
}

// A quick area test with a one percent margin; passing it does not guarantee that the charts pack.
// A 256 by 256 page admits up to 64887 lumels. The sum is a double so that large grids cannot
// overflow it.
bool LightMapObject::fitsPage(int pageWidth, int pageHeight) const {
    double total = 0;
    for (const auto& c : charts) {
        if (c->gridWidth >= pageWidth || c->gridHeight >= pageHeight) return false;
        total += static_cast<double>(c->gridWidth) * c->gridHeight;
    }
    return total * 1.01 < static_cast<double>(pageWidth) * pageHeight;
}

}  // namespace lightmap
