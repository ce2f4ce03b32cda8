/*
 * Builds shapes as triangles in a MeshBuilder's two lists, one of vertices and one of 16-bit
 * indices. A shape works out its corners round its own origin, passes them through a Place, and
 * hands them to triangle or quad, which append through add. Triangles from separate calls share no
 * vertices, so neighbouring faces can carry different normals and texture coordinates. The lists
 * grow at the end, and translate, transform and scale rework what is there at the time of the
 * call, so shapes added later are not affected by them.
 */
#include "tools/modelgen/geometry.h"

#include <cmath>
#include <stdexcept>

namespace modelgen {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDegrees = kPi / 180.0f;

// Roll about z comes first, then pitch about x, and yaw about y last; tube relies on this order.
// With pitch 90 and yaw 90 the point (0, 1, 0) goes to (0, 0, 1) and then to (1, 0, 0). Turning in
// another order would land elsewhere.
P3 rotate(P3 p, float yaw, float pitch, float roll) {
    if (roll != 0) {
        const float c = std::cos(roll * kDegrees), s = std::sin(roll * kDegrees);
        p = {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
    }
    if (pitch != 0) {
        const float c = std::cos(pitch * kDegrees), s = std::sin(pitch * kDegrees);
        p = {p.x, p.y * c - p.z * s, p.y * s + p.z * c};
    }
    if (yaw != 0) {
        // As the engine turns about y: +z goes towards +x.
        const float c = std::cos(yaw * kDegrees), s = std::sin(yaw * kDegrees);
        p = {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
    }
    return p;
}

Vertex vertex(P3 p, P3 n, float u, float v) { return Vertex{p, n, u, v}; }

}  // namespace

float dot(P3 a, P3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
P3 cross(P3 a, P3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
P3 normalised(P3 a) {
    const float l = std::sqrt(dot(a, a));
    // A zero vector has no direction, so it becomes straight up instead of dividing by zero; a
    // face without area still gets a usable normal.
    return l > 0 ? a * (1.0f / l) : P3{0, 1, 0};
}

P3 Place::apply(P3 p) const { return rotate(p, yaw, pitch, roll) + at; }
// Normals are directions, so they take the rotation but not the move that apply adds.
P3 Place::turn(P3 n) const { return rotate(n, yaw, pitch, roll); }

uint16_t MeshBuilder::add(const Vertex& v) {
    // The format's indices are 16-bit: a model part stays below 65536 vertices.
    if (vertices_.size() >= 0xFFFF) throw std::length_error("a mesh part outgrew 16-bit indices");
    // The check above lets the list grow to 65535 vertices, so the highest index handed out is
    // 65534.
    vertices_.push_back(v);
    return static_cast<uint16_t>(vertices_.size() - 1);
}

void MeshBuilder::triangle(const Vertex& a, const Vertex& b, const Vertex& c, P3 outward) {
    // Only the sign of the product with outward counts, so outward need not have unit length. For
    // a = (0, 0, 0), b = (0, 1, 0), c = (1, 0, 0) the cross product is (0, 0, -1): an outward of
    // -z keeps the order, +z swaps the last two. The vertices' own normals are stored as given.
    const uint16_t ia = add(a), ib = add(b), ic = add(c);
    // Seen from the outward side the corners run clockwise: (b - a) x (c - a) points outward.
    if (dot(cross(b.p - a.p, c.p - a.p), outward) >= 0)
        indices_.insert(indices_.end(), {ia, ib, ic});
    else
        indices_.insert(indices_.end(), {ia, ic, ib});
}

void MeshBuilder::quad(P3 a, P3 b, P3 c, P3 d, const Cell& cell, const Place& at) {
    // The corners run clockwise seen from the side the face looks to, from the bottom left:
    // bottom left, top left, top right, bottom right of the cell.
    const P3 pa = at.apply(a), pb = at.apply(b), pc = at.apply(c), pd = at.apply(d);
    // The normal comes from the first three placed corners, so the fourth has to lie in their
    // plane. Unlike triangle, nothing is reordered here: corners given the wrong way round make a
    // face that looks the other way.
    const P3 n = normalised(cross(pb - pa, pc - pa));
    const uint16_t ia = add(vertex(pa, n, cell.u(0), cell.v(1))), ib = add(vertex(pb, n, cell.u(0), cell.v(0)));
    const uint16_t ic = add(vertex(pc, n, cell.u(1), cell.v(0))), id = add(vertex(pd, n, cell.u(1), cell.v(1)));
    // Both triangles use the diagonal from a to c, so the face costs four vertices and six
    // indices.
    indices_.insert(indices_.end(), {ia, ib, ic, ia, ic, id});
}

void MeshBuilder::block(P3 low, P3 high, const Cell& cell, const Place& at) {
    const P3 c[8] = {{low.x, low.y, low.z},   {high.x, low.y, low.z},   {high.x, high.y, low.z},
                     {low.x, high.y, low.z},  {low.x, low.y, high.z},   {high.x, low.y, high.z},
                     {high.x, high.y, high.z}, {low.x, high.y, high.z}};
    // The four upright faces start with their two bottom corners. With low below high, the swap
    // further down then makes the second corner the top left one that quad expects, so the picture
    // stands upright on the sides.
    const int faces[6][4] = {{0, 1, 2, 3}, {5, 4, 7, 6}, {4, 0, 3, 7}, {1, 5, 6, 2}, {3, 2, 6, 7}, {4, 5, 1, 0}};
    const P3 centre = (low + high) * 0.5f;
    for (const auto& f : faces) {
        // Corners are ordered so that the face looks away from the box's centre.
        P3 a = c[f[0]], b = c[f[1]], cc = c[f[2]], d = c[f[3]];
        const P3 out = ((a + cc) * 0.5f) - centre;
        // Exchanging b and d walks the same face the other way round while a and c stay. For the
        // face at low z, corners 0, 1, 2, 3 give a cross product along +z while out is along -z,
        // so it becomes 0, 3, 2, 1.
        if (dot(cross(b - a, cc - a), out) < 0) std::swap(b, d);
        quad(a, b, cc, d, cell, at);
    }
}

void MeshBuilder::box(P3 size, const Cell& cell, const Place& at) {
    // The origin is the middle of the base, not of the box: a size of (2, 3, 4) spans x -1 to 1, y
    // 0 to 3 and z -2 to 2.
    block({-size.x / 2, 0, -size.z / 2}, {size.x / 2, size.y, size.z / 2}, cell, at);
}

void MeshBuilder::cylinder(float bottom, float top, float height, int sides, const Cell& cell, const Place& at,
                           bool caps) {
    // The upward part of the side normals, which keeps them square to a tapering wall. A cone of
    // bottom 1, top 0 and height 2 gives 0.5: the wall runs 1 inwards for 2 up, and -1 * 1 + 2 *
    // 0.5 = 0. The height must not be zero.
    const float slope = (bottom - top) / height;
    for (int i = 0; i < sides; ++i) {
        const float a0 = 2 * kPi * i / sides, a1 = 2 * kPi * (i + 1) / sides;
        const P3 d0{std::sin(a0), 0, std::cos(a0)}, d1{std::sin(a1), 0, std::cos(a1)};
        const P3 n0 = at.turn(normalised({d0.x, slope, d0.z})), n1 = at.turn(normalised({d1.x, slope, d1.z}));
        // The last side ends at s1 = 1 with its own vertices instead of reusing those of the
        // first, so the picture runs once round without jumping back at the seam.
        const float s0 = static_cast<float>(i) / sides, s1 = static_cast<float>(i + 1) / sides;
        const Vertex b0 = vertex(at.apply(d0 * bottom), n0, cell.u(s0), cell.v(1));
        const Vertex b1 = vertex(at.apply(d1 * bottom), n1, cell.u(s1), cell.v(1));
        const Vertex t0 = vertex(at.apply(d0 * top + P3{0, height, 0}), n0, cell.u(s0), cell.v(0));
        const Vertex t1 = vertex(at.apply(d1 * top + P3{0, height, 0}), n1, cell.u(s1), cell.v(0));
        const P3 out = n0 + n1;
        triangle(b0, b1, t1, out);
        // With a top radius of 0, t0 and t1 are the same point, so this triangle would have no
        // area; the top cap is left out for the same reason.
        if (top > 0) triangle(b0, t1, t0, out);
        if (caps) {
            const P3 down = at.turn({0, -1, 0}), up = at.turn({0, 1, 0});
            const Vertex c0 = vertex(at.apply({0, 0, 0}), down, cell.u(0.5f), cell.v(0.5f));
            // The rim points are stored again with the cap's normal, so the edge between wall and
            // cap is shaded as a sharp one. The rim keeps the wall's texture coordinates.
            triangle(c0, vertex(b0.p, down, b0.u, b0.v), vertex(b1.p, down, b1.u, b1.v), down);
            if (top > 0) {
                const Vertex c1 = vertex(at.apply({0, height, 0}), up, cell.u(0.5f), cell.v(0.5f));
                triangle(c1, vertex(t0.p, up, t0.u, t0.v), vertex(t1.p, up, t1.u, t1.v), up);
            }
        }
    }
}

void MeshBuilder::tube(P3 a, P3 b, float radius, int sides, const Cell& cell) {
    const P3 axis = b - a;
    const float length = std::sqrt(dot(axis, axis));
    // Two equal ends leave no direction to follow, so nothing is added and the division below is
    // never by zero.
    if (length <= 0) return;
    const P3 d = axis * (1.0f / length);
    // Turn the column's y axis onto the line: pitch from the vertical, then the heading.
    const float pitch = std::acos(std::fmax(-1.0f, std::fmin(1.0f, d.y))) / kDegrees;
    // An axis along +x gives pitch 90 and yaw 90, which carries the column's top from +y over +z
    // to +x. For an upright axis atan2 gets two zeros and gives a yaw of 0.
    const float yaw = std::atan2(d.x, d.z) / kDegrees;
    cylinder(radius, radius, length, sides, cell, Place{a, yaw, pitch, 0});
}

void MeshBuilder::sphere(P3 r, int rows, int columns, const Cell& cell, const Place& at) {
    auto point = [&](int i, int j) {
        // Row 0 is the top pole and the last row the bottom one; column 0 faces +z.
        const float p = kPi * i / rows, q = 2 * kPi * j / columns;
        const P3 d{std::sin(q) * std::sin(p), std::cos(p), std::cos(q) * std::sin(p)};
        // On an ellipsoid the normal is the unit direction divided by the radii, not the direction
        // itself, so no radius may be zero.
        const P3 n = at.turn(normalised({d.x / r.x, d.y / r.y, d.z / r.z}));
        return vertex(at.apply({d.x * r.x, d.y * r.y, d.z * r.z}), n, cell.u(static_cast<float>(j) / columns),
                      cell.v(static_cast<float>(i) / rows));
    };
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < columns; ++j) {
            const Vertex a = point(i, j), b = point(i, j + 1), c = point(i + 1, j + 1), d = point(i + 1, j);
            const P3 out = a.n + b.n + c.n + d.n;
            // At the top pole a and b coincide, at the bottom one c and d do, so the end rows get
            // one triangle per column instead of two. Four rows of six columns make 6 + 12 + 12 +
            // 6 = 36 triangles.
            if (i > 0) triangle(a, b, c, out);
            if (i < rows - 1) triangle(a, c, d, out);
        }
}

void MeshBuilder::extrusion(const std::vector<std::pair<float, float>>& outline, float depth, const Cell& cell,
                            const Place& at) {
    const size_t n = outline.size();
    if (n < 3) return;
    float cx = 0, cy = 0;
    // The mean of the corners serves as the middle that the side faces turn away from.
    for (auto [x, y] : outline) cx += x, cy += y;
    cx /= static_cast<float>(n), cy /= static_cast<float>(n);
    float minX = outline[0].first, maxX = minX, minY = outline[0].second, maxY = minY;
    for (auto [x, y] : outline) minX = std::fmin(minX, x), maxX = std::fmax(maxX, x), minY = std::fmin(minY, y), maxY = std::fmax(maxY, y);
    // Spreads the outline's bounding box over the cell, with the highest y at the cell's v0. The
    // small lower bound keeps an outline without width or height from dividing by zero.
    auto uv = [&](float x, float y) {
        return std::pair<float, float>{cell.u((x - minX) / std::fmax(maxX - minX, 1e-6f)),
                                       cell.v(1 - (y - minY) / std::fmax(maxY - minY, 1e-6f))};
    };
    // Sides: each edge's face looks away from the outline's middle.
    for (size_t i = 0; i < n; ++i) {
        const auto [x0, y0] = outline[i];
        // The remainder joins the last corner back to the first, so the outline must not repeat
        // its first corner at the end.
        const auto [x1, y1] = outline[(i + 1) % n];
        const P3 a{x0, y0, 0}, b{x1, y1, 0}, c{x1, y1, depth}, d{x0, y0, depth};
        const P3 out = at.turn(normalised({(y1 - y0), -(x1 - x0), 0}));
        const P3 edgeMiddle{(x0 + x1) / 2 - cx, (y0 + y1) / 2 - cy, 0};
        // The edge's perpendicular is flipped when it points towards the middle, so the corners
        // may run in either direction. In a unit square the edge from (0, 0) to (1, 0) gives (0,
        // -1), the middle of the edge lies at (0, -0.5) from the centre, and the product 0.5 keeps
        // it.
        const P3 facing = dot(out, at.turn(edgeMiddle)) >= 0 ? out : out * -1.0f;
        const Vertex va = vertex(at.apply(a), facing, cell.u(0), cell.v(0)), vb = vertex(at.apply(b), facing, cell.u(1), cell.v(0));
        const Vertex vc = vertex(at.apply(c), facing, cell.u(1), cell.v(1)), vd = vertex(at.apply(d), facing, cell.u(0), cell.v(1));
        triangle(va, vb, vc, facing);
        triangle(va, vc, vd, facing);
    }
    // Front (z = 0, facing -z) and back (z = depth, facing +z) as fans from the first corner; the
    // outlines used here are convex or star-shaped round that corner.
    for (int side = 0; side < 2; ++side) {
        const float z = side ? depth : 0;
        const P3 facing = at.turn({0, 0, side ? 1.0f : -1.0f});
        // An outline of n corners gives n - 2 triangles on each face: five corners give (0, 1, 2),
        // (0, 2, 3) and (0, 3, 4).
        for (size_t i = 1; i + 1 < n; ++i) {
            const size_t k[3] = {0, i, i + 1};
            Vertex v[3];
            for (int j = 0; j < 3; ++j) {
                const auto [x, y] = outline[k[j]];
                const auto [u, vv] = uv(x, y);
                v[j] = vertex(at.apply({x, y, z}), facing, u, vv);
            }
            triangle(v[0], v[1], v[2], facing);
        }
    }
}

void MeshBuilder::append(const MeshBuilder& other) {
    const size_t base = vertices_.size();
    // The sum is checked before anything is inserted, so a throw leaves this mesh as it was.
    if (base + other.vertices_.size() > 0xFFFF) throw std::length_error("a mesh part outgrew 16-bit indices");
    vertices_.insert(vertices_.end(), other.vertices_.begin(), other.vertices_.end());
    // The other mesh counts its vertices from 0, so its indices move up by the number already
    // here: with 100 vertices present, index 3 becomes 103.
    for (uint16_t i : other.indices_) indices_.push_back(static_cast<uint16_t>(base + i));
}

void MeshBuilder::raw(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices) {
    MeshBuilder part;
    part.vertices_ = vertices;
    part.indices_ = indices;
    // Going through append gives the same size check and index shift, while triangle's reordering
    // is bypassed. The indices must count from 0 within the given vertices.
    append(part);
}

void MeshBuilder::translate(P3 by) {
    for (Vertex& v : vertices_) v.p = v.p + by;
}

void MeshBuilder::transform(const Place& at) {
    for (Vertex& v : vertices_) v.p = at.apply(v.p), v.n = at.turn(v.n);
}

void MeshBuilder::scale(P3 s) {
    for (Vertex& v : vertices_) {
        v.p = {v.p.x * s.x, v.p.y * s.y, v.p.z * s.z};
        // Dividing by the factors keeps a normal square to its stretched surface: doubling x turns
        // a slope along (1, -1) into (2, -1) and its normal (1, 1) into (0.5, 1), whose product is
        // still 0. Factors must not be zero, and should be positive because the index order, and
        // with it the facing, is left alone.
        v.n = normalised({v.n.x / s.x, v.n.y / s.y, v.n.z / s.z});
    }
}

}  // namespace modelgen
