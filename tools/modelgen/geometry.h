// The shape builders every scenery model is made of: boxes, cylinders and cones, spheres, quads
// and extruded outlines, written into one growing list of position, normal and texture-coordinate
// vertices with 16-bit triangle indices. Units are the world's (about 0.247 m each, the route's
// feet conversion); the world is left-handed with y up, so a triangle faces the side from which
// its corners run clockwise.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace modelgen {

struct P3 {
    float x = 0, y = 0, z = 0;
};
inline P3 operator+(P3 a, P3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline P3 operator-(P3 a, P3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline P3 operator*(P3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(P3 a, P3 b);
P3 cross(P3 a, P3 b);
P3 normalised(P3 a);

// A window of a picture: shapes spread their own 0..1 coordinates over it.
struct Cell {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    float u(float s) const { return u0 + (u1 - u0) * s; }
    float v(float t) const { return v0 + (v1 - v0) * t; }
};

struct Vertex {
    P3 p, n;
    float u = 0, v = 0;
};

// Where a shape goes: turned about y (degrees, then about x and z), then moved.
struct Place {
    P3 at;
    float yaw = 0, pitch = 0, roll = 0;
    P3 apply(P3 p) const;
    P3 turn(P3 n) const;
};

class MeshBuilder {
public:
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint16_t>& indices() const { return indices_; }
    int triangles() const { return static_cast<int>(indices_.size() / 3); }
    bool empty() const { return indices_.empty(); }

    // A triangle facing outward: its corners are put in the order that faces it that way.
    void triangle(const Vertex& a, const Vertex& b, const Vertex& c, P3 outward);
    // A flat four-cornered face over the whole cell; the corners run clockwise seen from the
    // side it looks to: bottom left, top left, top right, bottom right.
    void quad(P3 a, P3 b, P3 c, P3 d, const Cell& cell, const Place& at = {});
    // A box of the given size standing on its base centre.
    void box(P3 size, const Cell& cell, const Place& at = {});
    // A box between two corners.
    void block(P3 low, P3 high, const Cell& cell, const Place& at = {});
    // A round column on its base centre, radius bottom to top (a cone when top is 0), with caps.
    void cylinder(float bottom, float top, float height, int sides, const Cell& cell, const Place& at = {},
                  bool caps = true);
    // A column along the line from a to b (a rail, a pipe, a limb).
    void tube(P3 a, P3 b, float radius, int sides, const Cell& cell);
    // A sphere (or an ellipsoid of radii r) round its centre.
    void sphere(P3 r, int rows, int columns, const Cell& cell, const Place& at = {});
    // An outline in the x-y plane (counter-clockwise seen from -z) drawn out along z from 0 to
    // depth, with flat front and back faces made as a fan round the outline's first corner.
    void extrusion(const std::vector<std::pair<float, float>>& outline, float depth, const Cell& cell,
                   const Place& at = {});
    void append(const MeshBuilder& other);
    // Vertices and indices as given, for faces whose vertex order matters to their user.
    void raw(const std::vector<Vertex>& vertices, const std::vector<uint16_t>& indices);

    void translate(P3 by);
    void transform(const Place& at);
    // Every vertex scaled about the origin, per axis; normals follow.
    void scale(P3 s);

private:
    uint16_t add(const Vertex& v);
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

}  // namespace modelgen
