// Mesh array allocation, range copies, strip and fan conversion and the in-place utilities.
#include "engine3d/core/mesh_buffers.h"

#include <algorithm>
#include <cstring>

#include "engine3d/core/vertex_format.h"
#include "engine3d/manager/object_manager.h"

// Builds, copies and rewrites a mesh's vertex bytes and its 16- or 32-bit index list. The setup
// functions store format and vertex size first, then size the arrays from them. The topology edits
// read indices of either width through meshIndexList, work on that copy and write back with
// installIndices, which keeps one of the two index arrays filled. Unsharing builds on the strip
// and fan conversion and leaves its old-to-new vertex map in a global that the next successful run
// overwrites.
std::vector<int32_t> unshareVertexMap;

namespace {

constexpr int kMax16BitIndices = 65536;

vertexLayout layoutOf(const K3D::cMesh& mesh) {
    vertexLayout layout;
    if (mesh.fvf) fvfDecode(mesh.fvf, &layout);
    // The stored vertex size overrides the decoded one, so a mesh whose vertices are wider than
    // its format code says is still described with its real stride.
    layout.bytes = mesh.vertexSize;
    return layout;
}

// Tests against the bytes held, not vertexCount: with 32-byte vertices in a 96-byte array, vertex
// 2 ends at 96 and passes, vertex 3 would end at 128 and fails.
bool vertexInRange(const K3D::cMesh& mesh, int i) {
    return i >= 0 && mesh.vertexSize > 0 &&
           static_cast<size_t>(i + 1) * static_cast<size_t>(mesh.vertexSize) <= mesh.vertices.size();
}

// Does no range check, so callers go through vertexInRange first. The layout's offsets count
// 4-byte words and index the result directly.
float* vertexWords(K3D::cMesh& mesh, int i) {
    return reinterpret_cast<float*>(mesh.vertices.data() + static_cast<size_t>(i) * mesh.vertexSize);
}

void freeArrays(K3D::cMesh* mesh) {
    mesh->vertices.clear();
    mesh->vertices.shrink_to_fit();
    mesh->indices.clear();
    mesh->indices.shrink_to_fit();
    mesh->indices32.clear();
    mesh->indices32.shrink_to_fit();
    mesh->vertexCount = 0;
    mesh->indexCount = 0;
}

// Narrow storage cuts each value to 16 bits, so the caller must pass wide when one reaches 65536.
// The list must not be the mesh's own indices32, which is emptied before the copy.
void installIndices(K3D::cMesh* mesh, const std::vector<uint32_t>& list, bool wide) {
    mesh->indices.clear();
    mesh->indices32.clear();
    if (wide)
        mesh->indices32 = list;
    else
        mesh->indices.assign(list.begin(), list.end());
    mesh->indexCount = static_cast<int32_t>(list.size());
}

// Subtracts instead of adding so a huge first plus count cannot wrap round. For first 4, count 3,
// size 6 it compares 3 with 2 and refuses.
bool rangeFits(size_t first, size_t count, size_t size) { return first <= size && count <= size - first; }

}  // namespace

Vec3 meshVertexPosition(const K3D::cMesh& mesh, int i) {
    // An index outside the array gives a default Vec3, which a caller cannot tell from a real
    // vertex at that position.
    if (!vertexInRange(mesh, i)) return {};
    vertexLayout layout = layoutOf(mesh);
    const uint8_t* v = mesh.vertices.data() + static_cast<size_t>(i) * mesh.vertexSize;
    float p[3];
    std::memcpy(&p[0], v + 4 * layout.x, 4);
    std::memcpy(&p[1], v + 4 * layout.y, 4);
    std::memcpy(&p[2], v + 4 * layout.z, 4);
    return Vec3(p);
}

void meshSetVertexPosition(K3D::cMesh& mesh, int i, const Vec3& p) {
    if (!vertexInRange(mesh, i)) return;
    vertexLayout layout = layoutOf(mesh);
    float* v = vertexWords(mesh, i);
    v[layout.x] = p.x;
    v[layout.y] = p.y;
    v[layout.z] = p.z;
}

std::vector<uint32_t> meshIndexList(const K3D::cMesh& mesh) {
    if (!mesh.indices32.empty()) return mesh.indices32;
    if (!mesh.indices.empty()) return std::vector<uint32_t>(mesh.indices.begin(), mesh.indices.end());
    // A mesh without indices reads as drawn in vertex order, so the editing functions need no
    // separate path for it; a negative count gives an empty list.
    std::vector<uint32_t> list(static_cast<size_t>(std::max(mesh.vertexCount, 0)));
    for (size_t i = 0; i < list.size(); ++i) list[i] = static_cast<uint32_t>(i);
    return list;
}

bool meshAllocate(K3D::cMesh* mesh, int vertexCount, int indexCount) {
    if (!mesh || indexCount >= kMax16BitIndices || indexCount < 0 || vertexCount < 0) return false;
    freeArrays(mesh);
    if (mesh->vertexSize == 0) return false;
    mesh->vertices.assign(static_cast<size_t>(vertexCount) * mesh->vertexSize, 0);
    if (indexCount > 0) mesh->indices.assign(static_cast<size_t>(indexCount), 0);
    mesh->vertexCount = vertexCount;
    mesh->indexCount = indexCount;
    return true;
}

bool meshSetupVertexFormat(K3D::cMesh* mesh, uint32_t fvf, int vertexCount, int indexCount) {
    if (!mesh) return false;
    mesh->fvf = fvf;
    vertexLayout layout;
    // Must come after fvf is stored, since the mesh class derives the layout from it, and before
    // meshAllocate, which multiplies by vertexSize.
    mesh->getVertexFormat(layout);
    mesh->vertexSize = layout.bytes;
    return meshAllocate(mesh, vertexCount, indexCount);
}

bool meshSetupVertexFormat32(K3D::cMesh* mesh, uint32_t fvf, int vertexCount, int indexCount) {
    if (!mesh || vertexCount < 0 || indexCount < 0) return false;
    // Tested before the format is stored, so a refusal leaves the mesh as it was.
    if (indexCount >= kMax16BitIndices && !(objectManager && objectManager->supports32BitIndices())) return false;
    mesh->fvf = fvf;
    vertexLayout layout;
    mesh->getVertexFormat(layout);
    mesh->vertexSize = layout.bytes;
    freeArrays(mesh);
    if (mesh->vertexSize == 0) return false;
    mesh->vertices.assign(static_cast<size_t>(vertexCount) * mesh->vertexSize, 0);
    if (indexCount > 0) mesh->indices32.assign(static_cast<size_t>(indexCount), 0);
    mesh->vertexCount = vertexCount;
    mesh->indexCount = indexCount;
    return true;
}

bool meshSetFromArray(K3D::cMesh* mesh, uint32_t fvf, int vertexSize, const void* source, int vertexCount,
                      int primitiveType) {
    if (!mesh || !source || vertexCount < 0 || vertexSize <= 0) return false;
    mesh->fvf = fvf;
    mesh->vertexSize = vertexSize;
    // The old vertices are freed here, before the copy, so source must not point into this mesh's
    // own array. It must hold vertexCount times vertexSize bytes.
    if (!meshAllocate(mesh, vertexCount, 0)) return false;
    std::memcpy(mesh->vertices.data(), source, mesh->vertices.size());
    mesh->primitiveType = primitiveType;
    mesh->drawVertexCount = vertexCount;
    mesh->primitiveCount = vertexCount / 3;
    return true;
}

// Works on the 16-bit arrays only and copies values unchanged from the start of the source. When
// the vertices land behind others, meshOffsetIndices has to follow: behind 100 vertices, index 5
// must become 105.
bool meshCopyIndices(const K3D::cMesh* source, K3D::cMesh* target, int firstTarget, int count) {
    if (!source || !target || firstTarget < 0 || count < 0) return false;
    if (!rangeFits(0, count, source->indices.size()) || !rangeFits(firstTarget, count, target->indices.size()))
        return false;
    std::copy_n(source->indices.begin(), count, target->indices.begin() + firstTarget);
    return true;
}

bool meshOffsetIndices(K3D::cMesh* mesh, int first, int count, int offset) {
    if (!mesh || first < 0 || count < 0 || !rangeFits(first, count, mesh->indices.size())) return false;
    for (int i = first; i < first + count; ++i) mesh->indices[i] = static_cast<uint16_t>(mesh->indices[i] + offset);
    return true;
}

bool meshCopyVertices(const K3D::cMesh* source, K3D::cMesh* target, int firstTarget, int count) {
    if (!source || !target || firstTarget < 0 || count < 0) return false;
    // Both offsets use the source's stride, so the two meshes need the same vertex size. With
    // 32-byte vertices, 4 of them going to slot 10 are 128 bytes at offset 320.
    size_t stride = static_cast<size_t>(source->vertexSize);
    size_t bytes = stride * count, start = stride * firstTarget;
    if (bytes > source->vertices.size() || !rangeFits(start, bytes, target->vertices.size())) return false;
    std::memcpy(target->vertices.data() + start, source->vertices.data(), bytes);
    return true;
}

void meshShareEffect(K3D::cMesh* target, K3D::cMesh* source, bool alsoSource) {
    if (!target || !source) return;
    target->effect = source->effect;
    target->shaderSkinned = source->shaderSkinned;
    std::memcpy(target->effectFile, source->effectFile, sizeof target->effectFile);
    // Marks the target as a borrower, so releasing its effect forgets the pointer instead of
    // deleting it. With alsoSource neither mesh deletes the effect, and its owner has to be
    // elsewhere.
    target->effectShared = 1;
    if (alsoSource) source->effectShared = 1;
}

bool meshStripFanToList(K3D::cMesh* mesh) {
    if (!mesh || (mesh->primitiveType != K3D::kTriangleStrip && mesh->primitiveType != K3D::kTriangleFan))
        return false;
    std::vector<uint32_t> in = meshIndexList(*mesh);
    if (in.size() < 3) return false;
    std::vector<uint32_t> out;
    out.reserve(3 * (in.size() - 2));
    for (size_t k = 2; k < in.size(); ++k) {
        if (mesh->primitiveType == K3D::kTriangleFan) {
            out.insert(out.end(), {in[0], in[k - 1], in[k]});
        } else if ((k - 2) % 2 == 0) {
            out.insert(out.end(), {in[k - 2], in[k - 1], in[k]});
        } else {
            // Every second strip triangle has its first two corners swapped to keep the winding:
            // strip 0 1 2 3 gives 0 1 2, then 2 1 3. A fan of the same four gives 0 1 2, then 0 2
            // 3.
            out.insert(out.end(), {in[k - 1], in[k - 2], in[k]});
        }
    }
    // Vertex numbers past 16 bits, or a list already wide, stay wide.
    bool wide = !mesh->indices32.empty() || out.size() >= kMax16BitIndices ||
                *std::max_element(out.begin(), out.end()) >= kMax16BitIndices;
    installIndices(mesh, out, wide);
    mesh->primitiveType = K3D::kTriangleList;
    mesh->indicesChanged = 1;
    return true;
}

bool meshUnshareVertices(K3D::cMesh* mesh) {
    if (!mesh) return false;
    // The result is ignored on purpose: a mesh that is already a triangle list answers false here
    // and is sorted out by the next test.
    meshStripFanToList(mesh);
    if (mesh->primitiveType != K3D::kTriangleList || !mesh->hasIndices()) return false;
    // Wide meshes keep their list in indices32; a short list is read as whole triangles only.
    std::vector<uint32_t> list = meshIndexList(*mesh);
    list.resize(list.size() - list.size() % 3);
    // Every index is checked before the arrays are replaced, because the copy below reads the old
    // vertices without a test.
    for (uint32_t i : list)
        if (static_cast<int64_t>(i) >= mesh->vertexCount) return false;
    size_t stride = static_cast<size_t>(mesh->vertexSize);
    std::vector<uint8_t> fresh(list.size() * stride);
    unshareVertexMap.assign(static_cast<size_t>(mesh->vertexCount), 0);
    for (size_t slot = 0; slot < list.size(); ++slot) {
        std::memcpy(fresh.data() + slot * stride, mesh->vertices.data() + list[slot] * stride, stride);
        // Later slots overwrite earlier ones: the list 0 1 2 2 1 3 maps old vertex 1 to 4 and 2 to
        // 3. An old vertex that no index uses keeps 0, the same value as one placed in slot 0.
        unshareVertexMap[list[slot]] = static_cast<int32_t>(slot);
    }
    // Also drops the indices, since the new vertices already stand in drawing order.
    freeArrays(mesh);
    mesh->vertices = std::move(fresh);
    mesh->vertexCount = mesh->drawVertexCount = static_cast<int32_t>(list.size());
    mesh->primitiveCount = static_cast<int32_t>(list.size() / 3);
    return true;
}

void meshWeldVertices(K3D::cMesh* mesh, float distance) {
    if (!mesh || !mesh->hasIndices()) return;
    std::vector<uint32_t> list = meshIndexList(*mesh);
    // Compared with squared lengths, which saves the root. The test is strict, so a distance of 0
    // welds nothing.
    float limit = distance * distance;
    for (size_t i = 0; i + 2 < list.size(); i += 3)
        for (size_t j = 0; j < i; ++j)
            for (size_t c = 0; c < 3; ++c)
                for (size_t t = j; t < j + 3 && t < list.size(); ++t) {
                    Vec3 d = meshVertexPosition(*mesh, list[i + c]) - meshVertexPosition(*mesh, list[t]);
                    // Only the index changes; the vertex array keeps its size and unused vertices
                    // stay. Later comparisons start from the new index, so a corner can move on to
                    // another match.
                    if (vec3LengthSq(d) < limit) list[i + c] = list[t];
                }
    installIndices(mesh, list, !mesh->indices32.empty());
}

void meshCollapseFacing(K3D::cMesh* mesh, int /*axis: every selector picks +x*/) {
    if (!mesh || !(mesh->fvf & kFvfNormal)) return;
    vertexLayout layout = layoutOf(*mesh);
    std::vector<uint32_t> list = meshIndexList(*mesh);
    for (size_t t = 0; t + 2 < list.size(); t += 3) {
        Vec3 sum;
        for (size_t c = 0; c < 3; ++c) {
            // Ends the whole pass, and triangles collapsed before this one stay collapsed.
            if (!vertexInRange(*mesh, list[t + c])) return;
            const float* v = vertexWords(*mesh, list[t + c]);
            sum += Vec3(v[layout.nx], v[layout.ny], v[layout.nz]);
        }
        Vec3 n;
        vec3Normalize(n, sum);
        if (n.x <= 0.0f) continue;
        Vec3 first = meshVertexPosition(*mesh, list[t]);
        // Moves the vertices themselves, so a neighbour sharing one is pulled along unless the
        // vertices were unshared first. The triangle stays in the list with zero area.
        meshSetVertexPosition(*mesh, list[t + 1], first);
        meshSetVertexPosition(*mesh, list[t + 2], first);
    }
}

bool meshCopyFromMesh(K3D::cMesh* mesh, K3D::cMesh* source) {
    if (!mesh || !source) return false;
    return mesh->copyFrom(*source, source->indexCount, source->vertexCount);
}

void meshExtendDeclaration(K3D::cMesh* mesh, objectRecord* object, bool normal, bool tangent, bool binormal,
                           bool colour, bool blendData, int mode) {
    if (mesh) mesh->extendDeclaration(object, normal, tangent, binormal, colour, blendData, mode);
}
