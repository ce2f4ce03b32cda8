// Limb and vertex helpers of the actor: limbs by name (letter case ignored), a mesh's vertex
// position by its layout, and a vertex skinned with the baked matrices the object manager plays.
#pragma once

#include <cstddef>
#include <cstring>
#include <strings.h>

#include "engine3d/core/maths_vector.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"

namespace actorLimbs {

// Visits every limb of the object with its name, in limb order.
template <typename Visit>
void forEachLimb(int object, Visit visit) {
    objectRecord* o = objectGetOwn(object);
    if (!o) return;
    for (std::size_t i = 0; i < o->frames.size(); ++i)
        if (frameRecord* f = o->frames[i]) visit(static_cast<int>(i), f->name);
}

inline K3D::cMesh* limbMesh(int object, int limb) {
    objectRecord* o = objectGetOwn(object);
    if (!o || limb < 0 || static_cast<std::size_t>(limb) >= o->frames.size() || !o->frames[limb]) return nullptr;
    return o->frames[static_cast<std::size_t>(limb)]->mesh.get();
}

// The limb's name begins with the text.
inline bool beginsWith(const char* limbName, const char* text) {
    return strncasecmp(limbName, text, std::strlen(text)) == 0;
}

// The limb's name is the given name or a leading part of it (compared over the limb name's own
// length), or the same of the name's "__" form.
inline bool leadingPartOf(const char* limbName, const char* name) {
    const std::size_t n = std::strlen(limbName);
    if (n == 0) return false;
    if (n <= std::strlen(name) && strncasecmp(limbName, name, n) == 0) return true;
    char doubled[260];
    std::snprintf(doubled, sizeof doubled, "%s__", name);
    return n <= std::strlen(doubled) && strncasecmp(limbName, doubled, n) == 0;
}

// Vertex k's position in the mesh's own space; the origin past the mesh's vertices.
inline Vec3 vertexPosition(const K3D::cMesh* m, const vertexLayout& layout, int k) {
    if (!m || k < 0 || k >= m->vertexCount || m->vertexSize <= 0) return {};
    const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(m->vertexSize);
    if (at + static_cast<std::size_t>(m->vertexSize) > m->vertices.size()) return {};
    float p[3];
    const int words[3] = {layout.x, layout.y, layout.z};
    for (int c = 0; c < 3; ++c) std::memcpy(&p[c], m->vertices.data() + at + static_cast<std::size_t>(words[c]) * 4, 4);
    return {p[0], p[1], p[2]};
}

// Vertex k of the model's mesh as the object manager draws it from the baked matrices of the
// model's current frame (the bind pose where the manager holds no matrices).
Vec3 skinnedVertex(const objectRecord* model, const K3D::cMesh* mesh, int k, bool isHorse);

}  // namespace actorLimbs
