/*
 * Gathers vertices, triangle indices and subset starts as shapes are added, then turns them into
 * an engine mesh. loft and grid both feed addVertex and addQuad, and a subset owns the triangles
 * added after its beginSubset call, up to the next one. toEngineMesh copies whatever normals are
 * stored and builds tangents against them, so computeNormals has to run after the last change to
 * positions or triangles. The order given by usedBones numbers the bones in the vertices and in
 * the mesh's bone list alike, which keeps the two in step.
 */
#include "tools/actorgen/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/vertex_format.h"

namespace actorgen {

Weights blend(int a, int b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Near either end the tiny second weight is dropped, and equal bones collapse into one entry,
    // so a bone is not listed twice. A t of 0.25 gives a 0.75 and b 0.25.
    if (t <= 0.001f || a == b) return {{a, 1.0f}};
    if (t >= 0.999f) return {{b, 1.0f}};
    return {{a, 1.0f - t}, {b, t}};
}

int MeshBuilder::addVertex(const Vertex& v) {
    vertices_.push_back(v);
    return static_cast<int>(vertices_.size()) - 1;
}

void MeshBuilder::addTriangle(int a, int b, int c) {
    // Triangles added before any beginSubset go into an untextured subset, so the first subset
    // starts at triangle 0 and none is left without an owner.
    if (subsets_.empty()) subsets_.push_back({"", 0});
    indices_.push_back(static_cast<uint32_t>(a));
    indices_.push_back(static_cast<uint32_t>(b));
    indices_.push_back(static_cast<uint32_t>(c));
}

void MeshBuilder::beginSubset(const std::string& texture) {
    // A last subset that has no triangles yet is renamed rather than followed by another. Two
    // calls in a row at triangle 12 leave one subset starting at 12, with the second texture.
    if (!subsets_.empty() && subsets_.back().firstTriangle == triangleCount())
        subsets_.back().texture = texture;
    else
        subsets_.push_back({texture, triangleCount()});
}

std::vector<Ring> keptRings(const std::vector<Ring>& rings, int step) {
    if (step <= 1 || rings.size() <= 2) return rings;
    std::vector<Ring> kept;
    // The bound leaves out the last ring, which is added once after the loop. Eight rings at step
    // 3 keep 0, 3, 6 and 7; seven keep 0, 3 and 6.
    for (size_t i = 0; i + 1 < rings.size(); i += static_cast<size_t>(step)) kept.push_back(rings[i]);
    kept.push_back(rings.back());
    return kept;
}

void MeshBuilder::loft(const std::vector<Ring>& rings, int sides, bool closeSeam,
                       const std::function<std::pair<float, float>(int, int, const Vec3&)>& uv, bool capStart,
                       bool capEnd) {
    // The extra seam vertex lies at a full turn, on top of vertex 0, but passes its own side
    // number to uv and so can end the texture where vertex 0 starts it.
    const int perRing = closeSeam ? sides + 1 : sides;
    std::vector<int> first;
    for (size_t r = 0; r < rings.size(); ++r) {
        const Ring& ring = rings[r];
        first.push_back(static_cast<int>(vertices_.size()));
        for (int s = 0; s < perRing; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(sides);
            Vertex v;
            v.position = ring.centre + ring.axisA * std::cos(a) + ring.axisB * std::sin(a);
            const auto [u, vv] = uv(static_cast<int>(r), s, v.position);
            v.u = u, v.v = vv;
            v.weights = ring.weights;
            addVertex(v);
        }
    }
    for (size_t r = 0; r + 1 < rings.size(); ++r)
        for (int s = 0; s < sides; ++s) {
            // With 8 sides, the last quad joins vertex 7 to the seam vertex 8 when there is one,
            // and otherwise wraps round to vertex 0.
            const int s1 = closeSeam ? s + 1 : (s + 1) % sides;
            const int a = first[r] + s, b = first[r] + s1, c = first[r + 1] + s1, d = first[r + 1] + s;
            addQuad(a, b, c, d);
        }
    // A cap is a fan from a new centre vertex to the ring's existing rim vertices, so the cap's
    // faces also count in the rim's smooth normals. It closes on vertex 0 even with a seam, as the
    // seam vertex has the same position. flip reverses the winding so that the start cap faces the
    // other way.
    const auto cap = [&](size_t r, bool flip) {
        Vertex centre;
        centre.position = rings[r].centre;
        const auto [u, v] = uv(static_cast<int>(r), 0, centre.position);
        centre.u = u, centre.v = v;
        centre.weights = rings[r].weights;
        const int c = addVertex(centre);
        for (int s = 0; s < sides; ++s) {
            const int a = first[r] + s, b = first[r] + (s + 1) % sides;
            flip ? addTriangle(c, b, a) : addTriangle(c, a, b);
        }
    };
    // The half-axes turn about the loft's direction, so the end cap faces along it.
    if (capStart && !rings.empty()) cap(0, true);
    // A single ring gets no end cap, since it would lie on the start cap.
    if (capEnd && rings.size() > 1) cap(rings.size() - 1, false);
}

void MeshBuilder::grid(const std::vector<Vertex>& points, int rows, int columns, bool doubleSided) {
    const int base = static_cast<int>(vertices_.size());
    for (const Vertex& v : points) addVertex(v);
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            // Row-major numbering from base: with base 10 and 3 columns, row 1, column 0 gives a
            // 13, b 14, d 16 and e 17.
            const int a = base + r * columns + c, b = a + 1, d = a + columns, e = d + 1;
            addQuad(a, b, e, d);
            // The back faces reuse the same four vertices in reverse winding, so in computeNormals
            // their sums oppose those of the front.
            if (doubleSided) addQuad(a, d, e, b);
        }
}

void MeshBuilder::computeNormals() {
    std::vector<Vec3> sum(vertices_.size(), Vec3(0, 0, 0));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vec3 &a = vertices_[indices_[i]].position, &b = vertices_[indices_[i + 1]].position,
                   &c = vertices_[indices_[i + 2]].position;
        Vec3 n;
        // The cross product is left at its full length, twice the triangle's area, so larger faces
        // pull the shared normal harder.
        vec3Cross(n, b - a, c - a);
        for (int k = 0; k < 3; ++k) sum[indices_[i + k]] = sum[indices_[i + k]] + n;
    }
    for (size_t v = 0; v < vertices_.size(); ++v) {
        Vec3 n = sum[v];
        // Vertices without triangles, or whose faces cancel out, have no direction to normalise
        // and get straight up.
        if (vec3Length(n) < 1e-6f) n = Vec3(0, 1, 0);
        vec3Normalize(vertices_[v].normal, n);
    }
}

// Triangles keep their shape because the indices are renumbered along with the records. This lets
// a vertex be put at a fixed index that other code reads.
void MeshBuilder::swapVertices(int a, int b) {
    if (a == b) return;
    if (a < 0 || b < 0 || static_cast<size_t>(std::max(a, b)) >= vertices_.size())
        throw std::out_of_range(name_ + ": no vertex " + std::to_string(std::max(a, b)));
    std::swap(vertices_[static_cast<size_t>(a)], vertices_[static_cast<size_t>(b)]);
    // One pass with an else: for 5 and 9, an index of 5 becomes 9 and is not then turned back to
    // 5.
    for (uint32_t& i : indices_) {
        if (i == static_cast<uint32_t>(a))
            i = static_cast<uint32_t>(b);
        else if (i == static_cast<uint32_t>(b))
            i = static_cast<uint32_t>(a);
    }
}

// Bones that appear with zero weight alone are left out and get no palette slot.
std::vector<int> MeshBuilder::usedBones() const {
    std::vector<int> bones;
    for (const Vertex& v : vertices_)
        for (const auto& [b, w] : v.weights)
            if (w > 0 && std::find(bones.begin(), bones.end(), b) == bones.end()) bones.push_back(b);
    std::sort(bones.begin(), bones.end());
    return bones;
}

namespace {

D3DVERTEXELEMENT9 element(WORD offset, BYTE type, BYTE usage, BYTE index) {
    D3DVERTEXELEMENT9 e{};
    e.Stream = 0;
    e.Offset = offset;
    e.Type = type;
    e.Method = D3DDECLMETHOD_DEFAULT;
    e.Usage = usage;
    e.UsageIndex = index;
    return e;
}

void put(std::vector<uint8_t>& out, float f) {
    uint8_t b[4];
    std::memcpy(b, &f, 4);
    out.insert(out.end(), b, b + 4);
}

}  // namespace

std::unique_ptr<K3D::cMesh> MeshBuilder::toEngineMesh(const Skeleton& skeleton, Layout layout) const {
    std::unique_ptr<K3D::cMesh> mesh = meshCreate();
    const std::vector<int> bones = usedBones();
    std::map<int, int> palette;
    // Vertices store positions in this list, not skeleton indices: with bones 2, 5 and 9 in use,
    // bone 5 is written as 1.
    for (size_t i = 0; i < bones.size(); ++i) palette[bones[i]] = static_cast<int>(i);

    // Tangents along u from each triangle, for the normal-mapped layout.
    std::vector<Vec3> tangent(vertices_.size(), Vec3(0, 0, 0));
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const Vertex &a = vertices_[indices_[i]], &b = vertices_[indices_[i + 1]], &c = vertices_[indices_[i + 2]];
        const Vec3 e1 = b.position - a.position, e2 = c.position - a.position;
        const float du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
        // Twice the triangle's signed area in texture space. Near zero there is no direction of
        // growing u to solve for, so the triangle is skipped.
        const float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-9f) continue;
        const Vec3 t = (e1 * dv2 - e2 * dv1) * (1.0f / det);
        for (int k = 0; k < 3; ++k) tangent[indices_[i + k]] = tangent[indices_[i + k]] + t;
    }

    const bool skinned = layout == Layout::Skinned88;
    // 22 floats make 88 bytes and 8 floats make 32. The vertex loop has to append exactly this
    // many, in the order of the declaration.
    mesh->vertexSize = skinned ? 88 : 32;
    mesh->fvf = skinned ? 0 : (D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    mesh->baseFvf = mesh->fvf;
    if (skinned) {
        const D3DVERTEXELEMENT9 decl[] = {element(0, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0),
                                          element(12, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0),
                                          element(24, D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
                                          element(32, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 1),
                                          element(44, D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TEXCOORD, 2),
                                          element(56, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_TEXCOORD, 3),
                                          element(72, D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_TEXCOORD, 4)};
        size_t n = 0;
        for (const auto& e : decl) mesh->declaration[n++] = e;
        mesh->declaration[n] = D3DDECL_END();
    }
    for (size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        for (float f : {v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.u, v.v})
            put(mesh->vertices, f);
        if (!skinned) continue;
        // The number cloth carries its place inside the cell where the others have tangents.
        Vec3 t = tangent[i], b;
        if (vec3Length(t) < 1e-6f) t = Vec3(1, 0, 0);
        // Taking out the part along the normal makes the averaged tangent perpendicular to it, so
        // the cross product below completes a right-angled frame.
        vec3Normalize(t, t - v.normal * vec3Dot(v.normal, t));
        vec3Cross(b, v.normal, t);
        if (v.u2 != 0 || v.v2 != 0) t = Vec3(v.u2, v.v2, 0);
        for (float f : {t.x, t.y, t.z, b.x, b.y, b.z}) put(mesh->vertices, f);
        float w[4] = {}, idx[4] = {};
        Weights sorted = v.weights;
        // Heaviest first, so the cut to four slots drops the lightest. Weights 0.4, 0.3, 0.15, 0.1
        // and 0.05 keep four totalling 0.95, and the first becomes 0.4 / 0.95, about 0.42.
        std::sort(sorted.begin(), sorted.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
        float total = 0;
        for (size_t k = 0; k < sorted.size() && k < 4; ++k) total += sorted[k].second;
        for (size_t k = 0; k < sorted.size() && k < 4; ++k) {
            w[k] = sorted[k].second / total;
            idx[k] = static_cast<float>(palette[sorted[k].first]);
        }
        for (float f : w) put(mesh->vertices, f);
        for (float f : idx) put(mesh->vertices, f);
    }
    mesh->baseVertices = mesh->vertices;
    mesh->vertexCount = mesh->drawVertexCount = static_cast<int32_t>(vertices_.size());
    for (uint32_t i : indices_) mesh->indices.push_back(static_cast<uint16_t>(i));
    mesh->indexCount = static_cast<int32_t>(indices_.size());
    mesh->primitiveCount = mesh->indexCount / 3;
    mesh->primitiveType = K3D::kTriangleList;

    // Follows the same order as the palette, so index n in a vertex means entry n here. A bone
    // listed twice on a vertex has its weights added into one influence.
    for (int b : bones) {
        boneInfluence in;
        std::strncpy(in.name, skeleton.bones[static_cast<size_t>(b)].name.c_str(), sizeof in.name - 1);
        for (size_t i = 0; i < vertices_.size(); ++i) {
            float total = 0, mine = 0;
            for (const auto& [bone, w] : vertices_[i].weights) {
                total += w;
                if (bone == b) mine += w;
            }
            if (mine <= 0) continue;
            in.vertexIndices.push_back(static_cast<int32_t>(i));
            in.weights.push_back(mine / total);
        }
        in.vertexCount = static_cast<int32_t>(in.vertexIndices.size());
        const Vec3 r = skeleton.bones[static_cast<size_t>(b)].rest;
        // Moves a point from model space to the bone's own space, with the bone's rest position as
        // origin.
        mat4Translation(in.offsetMatrix, -r.x, -r.y, -r.z);
        mesh->bones.push_back(std::move(in));
    }
    mesh->boneCount = static_cast<int32_t>(mesh->bones.size());

    mesh->diffuse = mesh->ambient = {1, 1, 1, 1};
    if (subsets_.size() > 1) {
        mesh->multiMaterial = 1;
        for (size_t s = 0; s < subsets_.size(); ++s) {
            meshMaterial m;
            std::strncpy(m.fileName, subsets_[s].texture.c_str(), sizeof m.fileName - 1);
            m.diffuse = m.ambient = {1, 1, 1, 1};
            // A subset ends where the next begins. Starts 0 and 12 in a mesh of 20 triangles give
            // first indices 0 and 36, and 12 and 8 primitives.
            const size_t end = s + 1 < subsets_.size() ? subsets_[s + 1].firstTriangle : triangleCount();
            m.subsetStart = static_cast<int32_t>(3 * subsets_[s].firstTriangle);
            m.subsetPrimitives = static_cast<int32_t>(end - subsets_[s].firstTriangle);
            m.runnerSlot = 0;
            mesh->subMaterials.push_back(m);
        }
        mesh->subMaterialCount = static_cast<int32_t>(mesh->subMaterials.size());
    }
    if (!subsets_.empty() && !subsets_.front().texture.empty()) {
        textureStage stage;
        std::strncpy(stage.fileName, subsets_.front().texture.c_str(), sizeof stage.fileName - 1);
        mesh->stages.push_back(stage);
        mesh->stageCount = 1;
    }
    return mesh;
}

}  // namespace actorgen
