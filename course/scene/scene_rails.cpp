// The course's running rails and their posts as one rail group, the posts baked into world space
// and batched, and the fence objects moved to the race's placements.
#include "course/map/course_map.h"
#include "course/scene/course_scene.h"
#include "course/scene/rail_group.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "platform/win32/files.h"

namespace course {

namespace {

// The static batch the posts are merged into.
constexpr int kPostBatchVertices = 10000;
// The two limits are handed to k3dBatchTaggedObjects together, one for vertices and one for
// indices.
constexpr int kPostBatchIndices = 10000;

// Drops the baseVertices of each mesh of an object. Clearing a vector keeps its capacity, so
// shrink_to_fit follows to ask for the memory back. A number without an object is ignored.
void releaseSystemCopies(int object) {
    if (objectRecord* o = objectGet(object))
        for (K3D::cMesh* m : o->meshes)
            if (m) {
                m->baseVertices.clear();
                m->baseVertices.shrink_to_fit();
            }
}

// The entry's length comes from lastSize, so it has to be taken before the pack reads anything
// else. A null read gives false without trying to load, and a load counts only if the object then
// exists.
bool loadFromPack(K3D::cFilePack& pack, const std::string& name, int object) {
    std::uint8_t* bytes = pack.read(name.c_str());
    return bytes && objectLoadFromMemory(bytes, bytes + pack.lastSize(), object) && objectExists(object);
}

}  // namespace

void cCourseScene::buildRails() {
    // Stays on for all the rails and posts loaded below, so both the early return and the normal
    // end have to switch it off again.
    k3dSetAutoCollision(true);
    auto group = std::make_unique<cRailGroup>(terrain_.get());
    K3D::cFilePack pack;
    const bool packed = map_ && pack.open(courseFile("rails/_rails.dat").c_str());
    for (const RailDef& rail : map_ ? map_->rails() : std::vector<RailDef>{}) {
        const int object = objectFreeNumber();
        bool loaded = false;
        if (packed) {
            loaded = loadFromPack(pack, rail.file, object);
            if (!loaded) {
                // Not in the pack: a plain file of that name, else the rails stop here.
                K3D::cFileData plain;
                if (plain.load(rail.file.c_str()))
                    loaded = objectLoadFromMemory(plain.data(), plain.data() + plain.size(), object) && objectExists(object);
                if (!loaded) {
                    pack.close();
                    k3dSetAutoCollision(false);
                    return;
                }
            }
        } else {
            // Without an open pack the rails folder is tried first, then the course folder itself.
            // A rail found in neither is skipped and the loop goes on, while with an open pack a
            // missing rail ends the whole build.
            loaded = objectLoadFlagged(courseFile("rails/" + rail.file).c_str(), object, true) && objectExists(object);
            if (!loaded) loaded = objectLoadFlagged(courseFile(rail.file).c_str(), object, true) && objectExists(object);
        }
        if (!loaded) continue;
        objectSetTag(object, kClassRails);
        objectSetDiffuse(object, rgb(255, 255, 255));
        releaseSystemCopies(object);
        // rails and railTerrain share an index, so both grow only after the load has succeeded.
        group->rails.push_back(object);
        group->railTerrain.push_back(rail.terrain);
    }
    pack.close();

    // One hidden model is the source that each post is cloned from. Zero marks a failed load; the
    // loop below then makes no posts but still adds its groups, empty.
    railSupportModel = objectFreeNumber();
    if (objectLoadFlagged(asset("3D/test250214.k3d").c_str(), railSupportModel, true) && objectExists(railSupportModel))
        objectHide(railSupportModel);
    else
        railSupportModel = 0;

    for (const RailSupportGroup& source : map_ ? map_->railSupportGroups() : std::vector<RailSupportGroup>{}) {
        SupportGroup supports;
        supports.centre = Vec3(source.centreX, source.centreY, source.centreZ);
        // Only whole supports of five values are read.
        for (std::size_t i = 0; railSupportModel && i + 5 <= source.values.size(); i += 5) {
            // The five values are x, y, z, the turn about the y axis and the terrain tile. Twelve
            // values therefore give two posts, and the last two values are left over.
            const int post = objectFreeNumber();
            if (!objectClone(post, railSupportModel)) continue;
            releaseSystemCopies(post);
            objectShow(post);
            objectPosition(post, source.values[i], source.values[i + 1], source.values[i + 2]);
            objectRotate(post, 0.0f, source.values[i + 3], 0.0f);
            // A failed clone has already been skipped, so supports and terrain stay in step;
            // batchRailGeometry looks up a post's tile by the post's index.
            supports.supports.push_back(post);
            supports.terrain.push_back(static_cast<std::int32_t>(source.values[i + 4]));
            objectSetDiffuse(post, rgb(150, 150, 150));
        }
        group->supportGroups.push_back(std::move(supports));
    }
    // The group joins the scene only here, so an early return above leaves railGroups as it was.
    railGroups.push_back(std::move(group));
    k3dSetAutoCollision(false);
}

void cCourseScene::batchRailGeometry() {
    for (const auto& group : railGroups)
        for (const SupportGroup& supports : group->supportGroups)
            for (std::size_t i = 0; i < supports.supports.size(); ++i) {
                const int post = supports.supports[i];
                objectRecord* o = objectGet(post);
                if (!o) continue;
                // The world matrix has to reflect the position and turn set in buildRails before
                // the vertices are put through it.
                objectUpdateMatrix(o);
                for (K3D::cMesh* m : o->meshes)
                    if (m) {
                        meshTransformVertices(m, o->worldMatrix);
                        m->verticesChanged = 1;
                    }
                // The placement now sits in the vertices, so the object goes back to the origin.
                // Otherwise it would count twice: a post at x = 100 would appear at x = 200.
                objectRotate(post, 0.0f, 0.0f, 0.0f);
                objectPosition(post, 0.0f, 0.0f, 0.0f);
                // The vertices have moved, so the bounds are worked out anew from them.
                objectComputeBounds(o);
                objectSetTag(post, kUserTagRail);
                if (i < supports.terrain.size()) attachToTiles(post, {supports.terrain[i]});
            }
    // Called once after the loops, so the posts of all groups carry the tag by then and are
    // batched together.
    k3dBatchTaggedObjects(kUserTagRail, kPostBatchVertices, kPostBatchIndices);

    // Placements beyond the fence objects, or fence objects beyond them, are left alone.
    for (std::size_t i = 0; i < placements.size() && i < fenceObjects.size(); ++i) {
        // Placements and fences are paired by index: the third placement moves the third fence
        // object.
        const FencePlacement& p = placements[i];
        const int fence = fenceObjects[i];
        objectPosition(fence, p.x, p.y, p.z);
        objectRotate(fence, p.angleX, p.angleY, p.angleZ);
        if (objectRecord* o = objectGet(fence)) {
            objectUpdateMatrix(o);
            resetObjectPose(fence);
        }
    }
    // The refreshes come last so that they work on the final places of posts and fences.
    k3dSetKeepAnimation(true);
    k3dRefreshAllChanged();
    k3dRefreshWorldCentres();
}

}  // namespace course
