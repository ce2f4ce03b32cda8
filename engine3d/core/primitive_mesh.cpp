// Primitive mesh generators, transformed copies, normal smoothing and vertex edits.
#include "engine3d/core/primitive_mesh.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <numbers>
#include <vector>

#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/vertex_format.h"

namespace {

// Builds quads, planes, boxes and spheres, and edits finished meshes: transformed copies, smoothed
// normals, single vertex changes and the merging of an object's parts. A generator first has the
// buffers sized for its vertex format, then writes vertices and any indices, and sets the
// primitive count last. The editors find each component through the layout the mesh reports, so
// they are not tied to one format. Merging uses the same vertex transform as the copies, applied
// to converted duplicates rather than to the parts themselves.
constexpr uint32_t kWhite = 0xFFFFFFFFu;

struct corner {
    float x, y, z, u, v;
};

// Must succeed before any vertex or index is written, because the writers go straight into the
// sized buffers. The primitive count is left to the caller, as it depends on how the vertices are
// joined.
bool prepare(K3D::cMesh* mesh, uint32_t fvf, int vertexCount, int indexCount, int primitiveType) {
    if (!meshSetupVertexFormat(mesh, fvf, vertexCount, indexCount)) return false;
    mesh->primitiveType = primitiveType;
    mesh->drawVertexCount = vertexCount;
    return true;
}

void writeCorners(K3D::cMesh* mesh, const corner* corners, int count, const Vec3& normal, uint32_t colour) {
    for (int i = 0; i < count; ++i) {
        const corner& c = corners[i];
        vertexWriteByLayout(mesh->vertices.data(), mesh, i, c.x, c.y, c.z, normal.x, normal.y, normal.z, colour, c.u,
                            c.v);
    }
}

// The six corners are two separate triangles without indices, so the corners on the diagonal
// appear twice.
bool makePlane(K3D::cMesh* mesh, const corner (&corners)[6], float nz) {
    if (!prepare(mesh, kFvfPositionNormalUv, 6, 0, K3D::kTriangleList)) return false;
    writeCorners(mesh, corners, 6, Vec3(0, 0, nz), kWhite);
    mesh->primitiveCount = 2;
    return true;
}

// The 24 corners of a box face by face; plainUv selects the plain box's texture coordinates.
bool makeBox(K3D::cMesh* mesh, float x1, float y1, float z1, float x2, float y2, float z2, uint32_t fvf,
             uint32_t colour, bool plainUv) {
    if (!prepare(mesh, fvf, 24, 36, K3D::kTriangleList)) return false;
    const float t = y2, b = y1;
    // Faces share no vertices, because a point where three faces meet needs three normals; hence 6
    // * 4 = 24 vertices for 8 points.
    struct face {
        Vec3 normal;
        corner c[4];      // colour box coordinates
        // In the plain box the top and both x faces have (0, 0) at all four corners, so each of
        // them takes its colour from a single point of the image.
        float plain[4][2];
    };
    const face faces[6] = {
        {{0, 0, -1}, {{x1, t, z1, 0, 0}, {x2, t, z1, 1, 0}, {x2, b, z1, 1, 1}, {x1, b, z1, 0, 1}},
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{0, 0, 1}, {{x1, t, z2, 1, 0}, {x1, b, z2, 1, 1}, {x2, b, z2, 0, 1}, {x2, t, z2, 0, 0}},
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {{0, 1, 0}, {{x1, t, z2, 0, 0}, {x2, t, z2, 1, 0}, {x2, t, z1, 1, 1}, {x1, t, z1, 0, 1}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {{0, -1, 0}, {{x1, b, z2, 0, 1}, {x1, b, z1, 0, 0}, {x2, b, z1, 1, 0}, {x2, b, z2, 1, 1}},
         {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{1, 0, 0}, {{x2, t, z1, 0, 0}, {x2, t, z2, 1, 0}, {x2, b, z2, 1, 1}, {x2, b, z1, 0, 1}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
        {{-1, 0, 0}, {{x1, t, z1, 1, 0}, {x1, b, z1, 1, 1}, {x1, b, z2, 0, 1}, {x1, t, z2, 0, 0}},
         {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
    };
    for (int f = 0; f < 6; ++f) {
        for (int k = 0; k < 4; ++k) {
            corner c = faces[f].c[k];
            if (plainUv) c.u = faces[f].plain[k][0], c.v = faces[f].plain[k][1];
            const Vec3& n = faces[f].normal;
            vertexWriteByLayout(mesh->vertices.data(), mesh, f * 4 + k, c.x, c.y, c.z, n.x, n.y, n.z, colour, c.u,
                                c.v);
        }
        const uint16_t a = static_cast<uint16_t>(f * 4);
        // The corners run round the face, so the triangles are 0, 1, 2 and 2, 3, 0; face 1 gives
        // 4, 5, 6, 6, 7, 4.
        const uint16_t list[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + 2),
                                  static_cast<uint16_t>(a + 2), static_cast<uint16_t>(a + 3), a};
        std::memcpy(&mesh->indices[f * 6], list, sizeof list);
    }
    mesh->primitiveCount = 12;
    return true;
}

vertexLayout layoutOf(K3D::cMesh* mesh) {
    vertexLayout layout;
    mesh->getVertexFormat(layout);
    if (!layout.bytes) layout.bytes = mesh->vertexSize;
    return layout;
}

// Offset 0 belongs to the start of the vertex, so a component found there counts as absent; the
// diffuse check further down uses the same rule.
bool hasNormal(const vertexLayout& l) { return l.nx || l.ny || l.nz; }

// The stride is in bytes but the layout's offsets count floats, so index the result with them
// directly. The index is not checked here.
float* vertexAt(K3D::cMesh* mesh, int i) {
    return reinterpret_cast<float*>(mesh->vertices.data() + static_cast<size_t>(i) * mesh->vertexSize);
}

// The count and the byte array are separate fields, so both are checked. The whole vertex must
// fit: with 320 bytes of 32-byte vertices, index 9 passes and 10 does not.
bool vertexInRange(const K3D::cMesh* mesh, int i) {
    return i >= 0 && i < mesh->vertexCount && mesh->vertexSize > 0 &&
           static_cast<size_t>(i + 1) * mesh->vertexSize <= mesh->vertices.size();
}

}  // namespace

// The sizes are half extents: w = 50 makes a quad 100 wide, centred on the origin.
bool meshMakeQuad(K3D::cMesh* mesh, float w, float h) {
    if (!prepare(mesh, kFvfPositionUv, 4, 6, K3D::kTriangleList)) return false;
    const corner c[4] = {{-w, h, 0, 0, 0}, {w, h, 0, 1, 0}, {-w, -h, 0, 0, 1}, {w, -h, 0, 1, 1}};
    writeCorners(mesh, c, 4, Vec3(), kWhite);
    const uint16_t list[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(mesh->indices.data(), list, sizeof list);
    mesh->primitiveCount = 2;
    return true;
}

bool meshMakePlane(K3D::cMesh* mesh, float w, float h) {
    const corner c[6] = {{-w, h, 0, 0, 0}, {w, h, 0, 1, 0},  {-w, -h, 0, 0, 1},
                         {-w, -h, 0, 0, 1}, {w, h, 0, 1, 0}, {w, -h, 0, 1, 1}};
    return makePlane(mesh, c, 1.0f);
}

// The same plane with y mirrored: this reverses the winding to match the opposite normal, and puts
// the image's top row at the lower edge.
bool meshMakePlaneBack(K3D::cMesh* mesh, float w, float h) {
    const corner c[6] = {{-w, -h, 0, 0, 0}, {w, -h, 0, 1, 0}, {-w, h, 0, 0, 1},
                         {-w, h, 0, 0, 1},  {w, -h, 0, 1, 0}, {w, h, 0, 1, 1}};
    return makePlane(mesh, c, -1.0f);
}

bool meshMakeBox(K3D::cMesh* mesh, float x1, float y1, float z1, float x2, float y2, float z2) {
    return makeBox(mesh, x1, y1, z1, x2, y2, z2, kFvfPositionNormalUv, kWhite, true);
}

bool meshMakeColourBox(K3D::cMesh* mesh, float x1, float y1, float z1, float x2, float y2, float z2, uint32_t fvf) {
    return makeBox(mesh, x1, y1, z1, x2, y2, z2, fvf, kColourBoxColour, false);
}

bool meshMakeSphere(K3D::cMesh* mesh, float radius, float cx, float cy, float cz, int rows, int columns) {
    if (rows < 1 || columns < 1) return false;
    // Each ring repeats its first point at the end, so the texture can run from 1 to 0 without a
    // jump back. 8 rows and 12 columns give 9 * 13 = 117 vertices and 2 * 8 * 13 = 208 indices.
    const int vertexCount = (rows + 1) * (columns + 1);
    const int indexCount = 2 * rows * (columns + 1);
    if (!prepare(mesh, kFvfPositionNormalUv, vertexCount, indexCount, K3D::kTriangleStrip)) return false;
    const float pi = std::numbers::pi_v<float>;
    int k = 0;
    for (int i = 0; i <= rows; ++i) {
        // The rows cover half a turn, from the pole at +y to the one at -y, while the columns
        // cover a full turn.
        float p = i * pi / rows;
        for (int j = 0; j <= columns; ++j, ++k) {
            float q = j * 2.0f * pi / columns;
            // The direction from the centre serves as the normal and, scaled by the radius, as the
            // position.
            Vec3 d(std::sin(q) * std::sin(p), std::cos(p), std::cos(q) * std::sin(p));
            Vec3 n;
            vec3Normalize(n, d);
            vertexWriteByLayout(mesh->vertices.data(), mesh, k, cx + radius * d.x, cy + radius * d.y,
                                cz + radius * d.z, n.x, n.y, n.z, kWhite, 1.0f - static_cast<float>(j) / columns,
                                static_cast<float>(i) / rows);
        }
    }
    int at = 0;
    // One strip covers all rows. Where a row ends, the joining triangles use the last and first
    // vertices of the same ring, which lie on the same point, so they have practically no area and
    // need no restart. An even number of indices per row keeps the winding the same.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= columns; ++j) {
            int v = i * (columns + 1) + j;
            mesh->indices[at++] = static_cast<uint16_t>(v);
            mesh->indices[at++] = static_cast<uint16_t>(v + columns + 1);
        }
    // After the first two indices each further one makes a triangle: 208 indices give 206.
    mesh->primitiveCount = indexCount - 2;
    return true;
}

namespace {

// Positions through the matrix with the divide (the translation row only when asked), normals
// through its upper 3 x 3 part, normalised.
void transformVertices(K3D::cMesh* mesh, const Mat4& m, bool translate) {
    vertexLayout layout = layoutOf(mesh);
    const bool normals = hasNormal(layout);
    const float t = translate ? 1.0f : 0.0f;
    for (int i = 0; i < mesh->vertexCount; ++i) {
        if (!vertexInRange(mesh, i)) break;
        float* v = vertexAt(mesh, i);
        // All three coordinates are read before any is written, since each result needs the old
        // values of the others.
        const float x = v[layout.x], y = v[layout.y], z = v[layout.z];
        // The divisor includes m(3, 3) even when translation is off; for a matrix whose last
        // column is 0, 0, 0, 1 it is 1 and the divide changes nothing.
        const float w = x * m(0, 3) + y * m(1, 3) + z * m(2, 3) + m(3, 3);
        v[layout.x] = (x * m(0, 0) + y * m(1, 0) + z * m(2, 0) + t * m(3, 0)) / w;
        v[layout.y] = (x * m(0, 1) + y * m(1, 1) + z * m(2, 1) + t * m(3, 1)) / w;
        v[layout.z] = (x * m(0, 2) + y * m(1, 2) + z * m(2, 2) + t * m(3, 2)) / w;
        if (!normals) continue;
        Vec3 n(v[layout.nx], v[layout.ny], v[layout.nz]);
        Vec3 r(n.x * m(0, 0) + n.y * m(1, 0) + n.z * m(2, 0), n.x * m(0, 1) + n.y * m(1, 1) + n.z * m(2, 1),
               n.x * m(0, 2) + n.y * m(1, 2) + n.z * m(2, 2));
        // A scale in the matrix would otherwise change the normal's length.
        vec3Normalize(r, r);
        v[layout.nx] = r.x, v[layout.ny] = r.y, v[layout.nz] = r.z;
    }
}

}  // namespace

bool meshCopyTransformed(K3D::cMesh* target, K3D::cMesh* source, const Mat4* matrix, int vertexCount,
                         int indexCount) {
    if (!target || !source) return false;
    // copyFrom takes the index count before the vertex count, the reverse of this function's own
    // parameters.
    if (!target->copyFrom(*source, indexCount, vertexCount)) return false;
    // The translation row is ignored, so the copy stays about its own origin. A null matrix leaves
    // the positions as they were.
    transformVertices(target, matrix ? *matrix : mat4Identity(), false);
    meshComputeBounds(target);
    return true;
}

// Averages each normal with those of other vertices at exactly the same position, which is how
// corners split between faces come to shade as one surface. The threshold decides which of them
// are close enough to join in.
void meshSmoothNormals(K3D::cMesh* mesh, float threshold) {
    if (!mesh) return;
    vertexLayout layout = layoutOf(mesh);
    if (!hasNormal(layout)) return;
    constexpr int kMaxMatches = 32;
    const int count = mesh->vertexCount;
    if (count <= 0 || static_cast<size_t>(count) * mesh->vertexSize > mesh->vertices.size()) return;
    // Working from snapshots lets every vertex average the original normals; reading the mesh
    // instead would mix in results already written for earlier vertices.
    std::vector<Vec3> positions(count), normals(count);
    for (int i = 0; i < count; ++i) {
        const float* v = vertexAt(mesh, i);
        positions[i] = Vec3(v[layout.x], v[layout.y], v[layout.z]);
        normals[i] = Vec3(v[layout.nx], v[layout.ny], v[layout.nz]);
    }
    for (int i = 0; i < count; ++i) {
        Vec3 sum = normals[i];
        int used = 1, matches = 0;
        // The limit counts vertices at the same position, including those whose normals the
        // threshold then turns down.
        for (int j = 0; j < count && matches < kMaxMatches; ++j) {
            if (j == i || !(positions[j] == positions[i])) continue;
            ++matches;
            Vec3 d = normals[j] - normals[i];
            // The measure is the mean absolute difference per component. For normals (0, 1, 0) and
            // (1, 0, 0) it is (1 + 1 + 0) / 3, about 0.67, so a threshold of 0.5 keeps that box
            // edge hard and 0.7 blends it.
            if ((std::fabs(d.x) + std::fabs(d.y) + std::fabs(d.z)) / 3.0f <= threshold) {
                sum += normals[j];
                ++used;
            }
        }
        if (!matches) continue;
        Vec3 n = sum / static_cast<float>(used);
        float* v = vertexAt(mesh, i);
        v[layout.nx] = n.x, v[layout.ny] = n.y, v[layout.nz] = n.z;
    }
    mesh->verticesChanged = 1;
}

void meshComputeNormalsIfPossible(K3D::cMesh* mesh) {
    if (mesh && (mesh->fvf & kFvfPosition) && (mesh->fvf & kFvfNormal)) mesh->computeNormals();
}

void meshVertexSetNormal(K3D::cMesh* mesh, int vertex, float nx, float ny, float nz) {
    if (!mesh || !vertexInRange(mesh, vertex)) return;
    vertexLayout layout = layoutOf(mesh);
    if (!hasNormal(layout)) return;
    float* v = vertexAt(mesh, vertex);
    v[layout.nx] = nx, v[layout.ny] = ny, v[layout.nz] = nz;
    mesh->verticesChanged = 1;
}

void meshVertexSetDiffuse(K3D::cMesh* mesh, int vertex, uint32_t argb) {
    if (!mesh || !vertexInRange(mesh, vertex)) return;
    vertexLayout layout = layoutOf(mesh);
    if (!layout.diffuse) return;
    // The colour is copied as raw bits; assigning it through the float pointer would convert the
    // number and change the bytes.
    std::memcpy(vertexAt(mesh, vertex) + layout.diffuse, &argb, 4);
    mesh->verticesChanged = 1;
}

// Unlike the vertex transform above, this includes the translation row and does not divide, so it
// suits matrices whose last column is 0, 0, 0, 1.
Vec3 pointTransform(const Vec3& p, const Mat4& m) {
    return Vec3(p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
                p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
                p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2));
}

namespace {

// A copy of the mesh in the merged format, placed by its frame: unlike a copied limb, each part
// keeps its place in the object.
std::unique_ptr<K3D::cMesh> mergeCopy(K3D::cMesh* mesh, uint32_t fvf, const Mat4& m, bool unshare) {
    std::unique_ptr<K3D::cMesh> copy = meshCreate();
    if (!copy || !copy->copyFrom(*mesh, mesh->indexCount, mesh->vertexCount)) return nullptr;
    // Conversion comes before the transform, which then finds positions and normals in the merged
    // layout.
    copy->convertFvf(fvf);
    if (unshare) meshUnshareVertices(copy.get());
    transformVertices(copy.get(), m, true);
    return copy;
}

}  // namespace

// Copies every chosen part into one format, places each by its frame, and joins them into a single
// triangle list. The old mesh in out is replaced early, so after a false result it may be gone.
// With onlyCulled set, parts whose mesh has culling 0 are left out.
bool objectMergeMeshes(objectRecord* object, std::unique_ptr<K3D::cMesh>& out, bool onlyCulled) {
    if (!object) return false;
    // This comes before any frame's combined matrix is read for the copies below.
    objectComposeMatrix(object, nullptr);
    out = meshCreate();
    if (!out) return false;
    std::vector<frameRecord*> parts;
    for (frameRecord* f : object->frames)
        if (f && f->mesh && !(onlyCulled && f->mesh->culling == 0)) parts.push_back(f);
    // One vertex buffer has one format, so the first part's format is imposed on all the others.
    uint32_t fvf = kFvfPositionNormalUv;
    if (!parts.empty() && parts.front()->mesh->fvf) fvf = parts.front()->mesh->fvf;
    bool unshare = false;
    // A single part that is not an indexed triangle list switches the whole merge to unshared
    // vertices, because the result is either indexed throughout or not at all.
    for (frameRecord* f : parts)
        unshare |= f->mesh->primitiveType != K3D::kTriangleList || !f->mesh->hasIndices();
    std::vector<std::unique_ptr<K3D::cMesh>> copies;
    size_t vertexTotal = 0, indexTotal = 0;
    // Unsharing changes the vertex counts, so both the copies and the totals are made afresh on
    // each call.
    auto count = [&] {
        copies.clear();
        vertexTotal = indexTotal = 0;
        for (frameRecord* f : parts) {
            copies.push_back(mergeCopy(f->mesh.get(), fvf, f->combinedMatrix * object->scaleRotation, unshare));
            // A failed copy stays in the list as null; it adds nothing to the totals and the
            // filling loop passes over it.
            if (!copies.back()) continue;
            vertexTotal += static_cast<size_t>(std::max(copies.back()->vertexCount, 0));
            indexTotal += static_cast<size_t>(std::max(copies.back()->indexCount, 0));
        }
    };
    count();
    // The merged indices are 16 bits wide. Parts with 66000 indices in all are therefore copied
    // again with their vertices unshared, and the result is drawn without indices.
    if (indexTotal > 65535 && !unshare) {
        unshare = true;
        count();
    }
    // Zero here asks for buffers without indices and makes the primitive count below come from the
    // vertices.
    if (unshare) indexTotal = 0;
    if (!meshSetupVertexFormat(out.get(), fvf, static_cast<int>(vertexTotal), static_cast<int>(indexTotal)))
        return false;
    size_t vertexBase = 0, indexBase = 0;
    for (const std::unique_ptr<K3D::cMesh>& c : copies) {
        if (!c) continue;
        const size_t bytes = std::min(static_cast<size_t>(std::max(c->vertexCount, 0)) * out->vertexSize,
                                      c->vertices.size());
        std::memcpy(out->vertices.data() + vertexBase * out->vertexSize, c->vertices.data(), bytes);
        if (!unshare) {
            const std::vector<uint32_t> list = meshIndexList(*c);
            // Each part's indices count from its own first vertex, so they are moved up by the
            // vertices already placed: after a box of 24, index 0 becomes 24.
            for (size_t k = 0; k < list.size() && indexBase + k < out->indices.size(); ++k)
                out->indices[indexBase + k] = static_cast<uint16_t>(list[k] + vertexBase);
            // Advances by the same count that went into the total, so each part starts where its
            // share of the buffer begins.
            indexBase += static_cast<size_t>(std::max(c->indexCount, 0));
        }
        vertexBase += static_cast<size_t>(std::max(c->vertexCount, 0));
    }
    out->primitiveType = K3D::kTriangleList;
    out->drawVertexCount = static_cast<int32_t>(vertexTotal);
    // A list uses three entries for each triangle either way: 36 indices, or 36 unshared vertices,
    // make 12.
    out->primitiveCount = static_cast<int32_t>(indexTotal ? indexTotal / 3 : vertexTotal / 3);
    return true;
}
