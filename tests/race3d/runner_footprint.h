// A runner's footprint on the ground, measured from the vertices of its drawn horse and rider,
// and the centre of its shadow.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/maths_objects.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "race3d/actors/actor_limbs.h"
#include "race3d/actors/horse_actor.h"

namespace racefoot {

// A runner's footprint on the ground: a rectangle along its heading around its drawn models.
struct Footprint {
    float cx = 0, cz = 0;      // centre
    float fx = 0, fz = 1;      // unit vector along the heading
    float halfLength = 0, halfWidth = 0;
};

inline Footprint footprintOf(const cHorseActor& a) {
    const float heading = a.horsePivotRecord->angles.y * 3.14159265f / 180.0f;
    Footprint f;
    f.fx = std::sin(heading), f.fz = std::cos(heading);
    const Vec3 at = a.horsePivotRecord->position;
    float along0 = 1e9f, along1 = -1e9f, side0 = 1e9f, side1 = -1e9f;
    for (objectRecord* o : {a.horseRecord(), a.jockeyRecord()}) {
        if (!o) continue;
        objectUpdateMatrix(o);
        for (K3D::cMesh* m : o->meshes) {
            vertexLayout layout;
            // The horse's body (full or coarse, whichever is shown) and the rider; its small
            // parts lie inside them.
            if (!m || !m->limbVisible || m->vertexCount < 500 || !m->getVertexFormat(layout)) continue;
            for (int k = 0; k < m->vertexCount; ++k) {
                Vec3 w;
                vec3TransformCoord(w, actorLimbs::vertexPosition(m, layout, k), o->worldMatrix);
                const float dx = w.x - at.x, dz = w.z - at.z;
                const float along = dx * f.fx + dz * f.fz, side = dx * f.fz - dz * f.fx;
                along0 = std::min(along0, along), along1 = std::max(along1, along);
                side0 = std::min(side0, side), side1 = std::max(side1, side);
            }
        }
    }
    const float along = (along0 + along1) / 2, side = (side0 + side1) / 2;
    f.cx = at.x + along * f.fx + side * f.fz;
    f.cz = at.z + along * f.fz - side * f.fx;
    f.halfLength = (along1 - along0) / 2;
    f.halfWidth = (side1 - side0) / 2;
    return f;
}

// The centre of the runner's shadow quad on the ground, from its drawn corners.
inline bool shadowCentre(const cHorseActor& a, float& x, float& z) {
    objectRecord* s = a.shadowRecord;
    if (!s || s->meshes.empty() || !s->meshes[0]) return false;
    objectUpdateMatrix(s);
    K3D::cMesh* m = s->meshes[0];
    vertexLayout layout;
    if (!m->getVertexFormat(layout) || m->vertexCount <= 0) return false;
    float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
    for (int k = 0; k < m->vertexCount; ++k) {
        Vec3 w;
        vec3TransformCoord(w, actorLimbs::vertexPosition(m, layout, k), s->worldMatrix);
        lowX = std::min(lowX, w.x), highX = std::max(highX, w.x);
        lowZ = std::min(lowZ, w.z), highZ = std::max(highZ, w.z);
    }
    x = (lowX + highX) / 2, z = (lowZ + highZ) / 2;
    return true;
}

// Two footprints meet: no separating axis among the rectangles' own two axes each.
inline bool overlap(const Footprint& a, const Footprint& b) {
    const float dx = b.cx - a.cx, dz = b.cz - a.cz;
    const auto reach = [](const Footprint& r, float ax, float az) {
        const float along = std::fabs(r.fx * ax + r.fz * az), side = std::fabs(r.fz * ax - r.fx * az);
        return r.halfLength * along + r.halfWidth * side;
    };
    for (const Footprint* r : {&a, &b}) {
        const float axes[2][2] = {{r->fx, r->fz}, {r->fz, -r->fx}};
        for (const auto& axis : axes)
            if (std::fabs(dx * axis[0] + dz * axis[1]) >= reach(a, axis[0], axis[1]) + reach(b, axis[0], axis[1])) return false;
    }
    return true;
}

// The point (x, z) lies inside the footprint.
inline bool covers(const Footprint& f, float x, float z) {
    const float dx = x - f.cx, dz = z - f.cz;
    return std::fabs(dx * f.fx + dz * f.fz) <= f.halfLength && std::fabs(dx * f.fz - dz * f.fx) <= f.halfWidth;
}

}  // namespace racefoot
