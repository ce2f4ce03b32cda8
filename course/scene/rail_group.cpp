/*
 * Owns the engine objects of one running rail and shows or hides them and their meshes by camera
 * distance. Two switches work together: setVisible turns whole objects on or off, while
 * cullByDistance and showFinestLevel pick meshes inside them, mesh 0 being the finest. The
 * destructor deletes whatever objects the public rails and supportGroups lists name, so an object
 * in those lists must not be deleted elsewhere as well.
 */
#include "course/scene/rail_group.h"

#include <cmath>
#include <cstdio>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/render/render.h"

namespace course {

namespace {

// Not counted down when a group goes, so a group's number, and the file names made from it, follow
// the order of construction: the first group's third rail is "0_2_rail.k3d".
int g_railGroupCount = 0;

void eachMesh(int object, auto&& step) {
    if (objectRecord* o = objectGet(object))
        for (K3D::cMesh* m : o->meshes)
            if (m) step(*m);
}

K3D::cMesh* meshOf(int object, std::size_t index) {
    objectRecord* o = objectGet(object);
    return o && index < o->meshes.size() ? o->meshes[index] : nullptr;
}

// The object's bounding-sphere centre in the world.
Vec3 sphereCentre(const objectRecord& o) {
    return o.position + (o.bounds.worldCentreValid ? o.bounds.worldCentre : o.bounds.centre);
}

float distance(const Vec3& a, const Vec3& b) {
    const Vec3 d = b - a;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

cRailGroup::cRailGroup(cTerrainManager* terrainManager) : terrain(terrainManager), number_(g_railGroupCount++) {
    probe_ = objectFreeNumber();
    // A failed cube leaves 0, which the destructor takes as nothing to delete.
    if (objectMakeCube(probe_, 1.0f)) objectHide(probe_);
    else probe_ = 0;
}

cRailGroup::~cRailGroup() {
    if (probe_ != 0) objectDelete(probe_);
    for (int rail : rails) objectDelete(rail);
    for (const SupportGroup& g : supportGroups)
        for (int post : g.supports) objectDelete(post);
}

void cRailGroup::setVisible(bool visible) {
    visible_ = visible;
    auto set = [&](int object) {
        if (objectRecord* o = objectGet(object)) o->visible = visible ? 1 : 0;
    };
    for (int rail : rails) set(rail);
    for (const SupportGroup& g : supportGroups)
        for (int post : g.supports) set(post);
}

void cRailGroup::cullByDistance(int camera) {
    if (!visible_) {
        // Reapplied on each call, so rails or posts added after the group was hidden are hidden
        // too.
        setVisible(false);
        return;
    }
    Vec3 eye;
    cameraPositionVector(eye, camera);
    for (int rail : rails) {
        const objectRecord* o = objectGet(rail);
        if (!o) continue;
        const float d = distance(eye, sphereCentre(*o));
        eachMesh(rail, [](K3D::cMesh& m) {
            m.limbVisible = 0;
            m.lighting = 1;
        });
        // At exactly 1000 the middle mesh is chosen, at 1600 the coarse one, and past 2500 the
        // rail shows no mesh, since all were switched off above.
        const std::size_t level = d < kRailFineLevel ? 0 : d <= kRailMiddleLevel ? 1 : 2;
        if (K3D::cMesh* m = meshOf(rail, level)) m->limbVisible = d <= kRailFarthest ? 1 : 0;
    }
    for (const SupportGroup& g : supportGroups) {
        const float d = distance(eye, g.centre);
        for (std::size_t j = 0; j < g.supports.size(); ++j) {
            const int post = g.supports[j];
            eachMesh(post, [](K3D::cMesh& m) { m.limbVisible = 0; });
            // From 500 to 800 units the even posts drop out: of posts 0 to 3, only 1 and 3 stay.
            // While a screen render is active all are drawn at any distance.
            const bool drawn = d < kPostAll || (j % 2 == 1 && d <= kPostOdd) || K3D::screenRenderActive;
            if (K3D::cMesh* m = meshOf(post, d > kPostFarMesh ? 1 : 0)) m->limbVisible = drawn ? 1 : 0;
        }
    }
}

void cRailGroup::showFinestLevel() {
    for (int rail : rails) {
        const objectRecord* o = objectGet(rail);
        if (!o || o->excluded) continue;
        eachMesh(rail, [](K3D::cMesh& m) { m.limbVisible = m.lighting = 0; });
        if (K3D::cMesh* m = meshOf(rail, 0)) m->limbVisible = m->lighting = 1;
    }
    for (const SupportGroup& g : supportGroups)
        for (int post : g.supports) {
            const objectRecord* o = objectGet(post);
            if (!o || o->excluded) continue;
            eachMesh(post, [](K3D::cMesh& m) { m.limbVisible = 0; });
            if (K3D::cMesh* m = meshOf(post, 0)) m->limbVisible = 1;
        }
}

std::string cRailGroup::railFileName(int index) const {
    char name[64];
    std::snprintf(name, sizeof name, "%i_%i_rail.k3d", number_, index);
    return name;
}

}  // namespace course
