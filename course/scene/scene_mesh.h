// Small mesh helpers the scene's build steps share: a mesh of an object by index, every mesh of
// an object, and a vertex's first texture coordinates.
#pragma once

#include <cstddef>
#include <cstring>

#include "engine3d/core/mesh.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"

namespace course::scenemesh {

inline K3D::cMesh* meshOf(int object, std::size_t index) {
    objectRecord* o = objectGet(object);
    return o && index < o->meshes.size() ? o->meshes[index] : nullptr;
}

// The object's meshes, or for an instance the meshes of the object it shows.
template <typename Step>
void eachMesh(int object, Step&& step) {
    objectRecord* o = objectGet(object);
    if (o && o->instanceOf) o = o->instanceOf;
    if (!o) return;
    for (K3D::cMesh* m : o->meshes)
        if (m) step(*m);
}

// The float index of set-0 u within a vertex; -1 when the mesh has no texture coordinates.
inline int uOffset(const K3D::cMesh& mesh) {
    vertexLayout layout;
    if (!mesh.fvf || !fvfDecode(mesh.fvf, &layout) || fvfTextureSets(mesh.fvf) < 1) return -1;
    return layout.tex[0][0];
}

inline bool vertexUV(const K3D::cMesh& mesh, int i, float& u, float& v) {
    const int at = uOffset(mesh);
    if (at < 0 || i < 0 || i >= mesh.vertexCount) return false;
    const std::size_t base = static_cast<std::size_t>(i) * static_cast<std::size_t>(mesh.vertexSize);
    std::memcpy(&u, mesh.vertices.data() + base + static_cast<std::size_t>(at) * 4, 4);
    std::memcpy(&v, mesh.vertices.data() + base + static_cast<std::size_t>(at + 1) * 4, 4);
    return true;
}

inline bool setVertexUV(K3D::cMesh& mesh, int i, float u, float v) {
    const int at = uOffset(mesh);
    if (at < 0 || i < 0 || i >= mesh.vertexCount) return false;
    const std::size_t base = static_cast<std::size_t>(i) * static_cast<std::size_t>(mesh.vertexSize);
    std::memcpy(mesh.vertices.data() + base + static_cast<std::size_t>(at) * 4, &u, 4);
    std::memcpy(mesh.vertices.data() + base + static_cast<std::size_t>(at + 1) * 4, &v, 4);
    mesh.verticesChanged = 1;
    return true;
}

}  // namespace course::scenemesh
