// Low-polygon skinned meshes built from lofted rings: vertices with up to four bone weights,
// triangles in subsets, smooth normals, and the engine mesh in either vertex layout the race
// models ship with.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine3d/core/mesh.h"
#include "tools/actorgen/rig.h"

namespace actorgen {

using Weights = std::vector<std::pair<int, float>>;  // (bone, weight)

struct Vertex {
    Vec3 position, normal;
    float u = 0, v = 0;
    float u2 = 0, v2 = 0;  // second set: the number cloth's place inside its atlas cell
    Weights weights;
};

// A ring of a loft: centre, the two half-axes of its ellipse and the bones that carry it.
struct Ring {
    Vec3 centre, axisA, axisB;
    Weights weights;
};

// The rings a coarser detail keeps: every one for a step of 1, else the first, every step-th
// and the last.
std::vector<Ring> keptRings(const std::vector<Ring>& rings, int step);

// Vertex layouts: the Direct3D 11 models' 88-byte skinned layout (position, normal, uv, tangent,
// binormal, four weights, four bone indices) and the plain position, normal and uv.
enum class Layout { Skinned88, Plain32 };

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    std::vector<Vertex>& vertices() { return vertices_; }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t triangleCount() const { return indices_.size() / 3; }

    int addVertex(const Vertex& v);
    void addTriangle(int a, int b, int c);
    void addQuad(int a, int b, int c, int d) { addTriangle(a, b, c), addTriangle(a, c, d); }
    // Starts a new subset (material) at the next triangle.
    void beginSubset(const std::string& texture);

    // Rings joined side by side, `sides` vertices a ring (one more when closeSeam so that u can
    // wrap); uv(ring, side, position) gives each vertex's coordinates. Caps close the ends.
    void loft(const std::vector<Ring>& rings, int sides, bool closeSeam,
              const std::function<std::pair<float, float>(int, int, const Vec3&)>& uv, bool capStart, bool capEnd);
    // A flat strip of rows x columns vertices at the given points (row major), double-sided
    // when asked.
    void grid(const std::vector<Vertex>& points, int rows, int columns, bool doubleSided);

    void computeNormals();
    // Moves vertex `from` to index `to` (the two swap places).
    void swapVertices(int a, int b);

    // The engine mesh: vertices in the layout, its bones as influences with offsets from the
    // rest positions, its subsets as materials.
    std::unique_ptr<K3D::cMesh> toEngineMesh(const Skeleton& skeleton, Layout layout) const;
    // Bones the mesh uses, in skeleton order (the mesh's bone list and its palette).
    std::vector<int> usedBones() const;

private:
    std::string name_;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    struct Subset {
        std::string texture;
        size_t firstTriangle = 0;
    };
    std::vector<Subset> subsets_;
};

// Weights for a point between two bones: t 0 all on a, 1 all on b.
Weights blend(int a, int b, float t);

}  // namespace actorgen
