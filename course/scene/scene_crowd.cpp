// The spectators: one mesh object per crowd zone file, its people instanced under Direct3D 11
// and merged into one pre-transformed mesh otherwise, and the crowd's shadow meshes.
#include <algorithm>
#include <cstring>
#include <optional>

#include "course/map/course_map.h"
#include "course/scene/course_scene.h"
#include "course/scene/crowd_files.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"

namespace course {

using scenemesh::meshOf;
using scenemesh::vertexUV;

namespace {

// Position and one texture pair: the merged people's vertex.
constexpr std::uint32_t kMergedFvf = 0x002 | 0x100;
// People stand at 12% of their model's size. The instanced path multiplies still vertices by this
// factor, while objectScale works in percent and gets 0.12 * 100 = 12.
constexpr float kPersonScale = 0.12f;
constexpr float kDegrees = 0.017453292f;
// "%s_3D_%i.dat": the zone id is the name without its last nine characters.
constexpr std::size_t kZoneSuffix = 9;

}  // namespace

void cCourseScene::clearCrowd() { crowd.reset(); }

// Builds one object per zone named in the crowd list, in list order, then the shadows. Each zone
// takes two passes: the first settles the models and totals their vertices and indices, the second
// fills a mesh set up for exactly those totals. An instanced zone holds one copy of the first
// model and a list of places; a merged zone holds the transformed vertices of each kept person.
void cCourseScene::buildCrowd() {
    if (!k3dSupports32BitIndices()) return;
    crowd = std::make_unique<cCrowdModelSet>();
    crowd->load(assetFolder_.empty() ? nullptr : assetFolder_.c_str());
    if (!map_) return;

    K3D::cFilePack pack;
    // One choice for the whole crowd: once the pack opens, the list and the zones are both read
    // from it, with no fallback to loose files.
    const bool packed = pack.open(courseFile("crowd/_crowd.dat").c_str());
    K3D::cFileData list;
    if (!(packed ? list.loadFrom(&pack, kCrowdListName) : list.load(courseFile("crowd/crowd.dat").c_str()))) return;
    const std::optional<std::vector<std::string>> names = decodeCrowdList(list.data(), static_cast<std::size_t>(list.size()));
    if (!names) return;

    const bool instanced = renderMode == 4;
    const bool animated = k3dAnimatedCrowd();
    const int placer = objectFreeNumber();
    objectMakeCube(placer, 1.0f);
    objectHide(placer);
    for (const std::string& name : *names) {
        K3D::cFileData zoneFile;
        const bool read = packed ? zoneFile.loadFrom(&pack, name.c_str()) : zoneFile.load(courseFile("crowd/" + name).c_str());
        const std::optional<CrowdZoneGroup> zone =
            read ? decodeCrowdZone(zoneFile.data(), static_cast<std::size_t>(zoneFile.size())) : std::nullopt;
        // A missing zone ends the crowd after the zones before it.
        if (!zone) break;
        const std::size_t n = zone->people.size();

        K3D::cMesh* firstModel = crowd->people.empty() ? nullptr : meshOf(crowd->people[0], 0);
        int vertexCount = 0, indexCount = 0;
        std::vector<std::pair<std::size_t, int>> kept;  // person, model
        if (instanced) {
            if (firstModel) vertexCount = firstModel->vertexCount, indexCount = static_cast<int>(meshIndexList(*firstModel).size());
        } else if (!crowd->people.empty()) {
            // The random draw happens here, before the mesh is set up, because the totals depend
            // on it. People whose model has no mesh are left out, so kept stores the person's
            // index beside the model; its own positions no longer match those in the zone.
            for (std::size_t i = 0; i < n; ++i) {
                const unsigned drawn = randomInt(0, static_cast<unsigned>(crowd->people.size() - 1));
                K3D::cMesh* model = meshOf(crowd->people[drawn], 0);
                if (!model) continue;
                kept.emplace_back(i, crowd->people[drawn]);
                vertexCount += model->vertexCount;
                indexCount += static_cast<int>(meshIndexList(*model).size());
            }
        }

        const int object = objectFreeNumber();
        if (!objectMakeEmpty(object, "remade", 1)) continue;
        objectRecord* o = objectGet(object);
        K3D::cMesh* mesh = o && !o->meshes.empty() ? o->meshes[0] : nullptr;
        if (!mesh && o && o->rootFrame && o->rootFrame->mesh) mesh = o->rootFrame->mesh.get();
        // Animated people take over the first model's whole vertex layout; still ones need just a
        // position and one texture pair.
        const std::uint32_t fvf = animated && firstModel && firstModel->fvf ? firstModel->fvf : kMergedFvf;
        // A zone whose people all lack their model stays, without vertices.
        if (!mesh || (vertexCount > 0 && !meshSetupVertexFormat32(mesh, fvf, vertexCount, indexCount))) {
            objectDelete(object);
            continue;
        }
        // Writes to whichever index list the mesh setup has filled, trying the 32-bit one first.
        auto indexAt = [&](int i, std::uint32_t value) {
            if (!mesh->indices32.empty()) mesh->indices32[static_cast<std::size_t>(i)] = value;
            else if (!mesh->indices.empty()) mesh->indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(value);
        };

        // Without a first model an instanced zone falls to the other branch, where kept is empty
        // and nothing is written.
        if (instanced && firstModel) {
            const std::vector<std::uint32_t> modelIndices = meshIndexList(*firstModel);
            for (int v = 0; v < vertexCount; ++v) {
                // The raw bytes go over, up to the smaller vertex size, which keeps fields beyond
                // position and texture. No scale is applied to them, unlike the still people
                // below.
                if (animated) {
                    std::memcpy(mesh->vertices.data() + static_cast<std::size_t>(v) * mesh->vertexSize,
                                firstModel->vertices.data() + static_cast<std::size_t>(v) * firstModel->vertexSize,
                                static_cast<std::size_t>(std::min(mesh->vertexSize, firstModel->vertexSize)));
                    continue;
                }
                const Vec3 p = meshVertexPosition(*firstModel, v) * kPersonScale;
                float u = 0.0f, t = 0.0f;
                vertexUV(*firstModel, v, u, t);
                vertexWritePositionUv(fvf, mesh->vertices.data(), v, p.x, p.y, p.z, u, t);
            }
            for (int i = 0; i < indexCount; ++i) indexAt(i, modelIndices[static_cast<std::size_t>(i)]);
            meshCreateInstancing(mesh, static_cast<int>(n));
            // The n places are written between lock and unlock, after the instance buffer for n
            // people has been created.
            meshInstancingLock(mesh);
            for (std::size_t i = 0; i < n; ++i) {
                const CrowdPerson& p = zone->people[i];
                const int at = static_cast<int>(i);
                if (animated) {
                    const unsigned images = static_cast<unsigned>(crowd->crowdImages.size());
                    const float image = images ? static_cast<float>(randomInt(0, images - 1)) : 0.0f;
                    // Animated people are turned half round: a file angle of 90 becomes 270
                    // degrees, about 4.71 radians. The last number picks one of the crowd images,
                    // or is 0 when there are none.
                    meshInstancingSet(mesh, at, p.x, p.y, p.z, (p.angle + 180.0f) * kDegrees, 0.0f, image);
                } else {
                    const float a = static_cast<float>(randomInt(0, 3)), b = static_cast<float>(randomInt(0, 3));
                    meshInstancingSet(mesh, at, p.x, p.y, p.z, p.angle * kDegrees, a, b);
                }
            }
            meshInstancingUnlock(mesh);
        } else {
            int written = 0, indicesWritten = 0;
            for (const auto& [person, model] : kept) {
                // Each kept person stands at its own place in the zone file.
                const CrowdPerson& p = zone->people[person];
                objectPosition(placer, p.x, p.y, p.z);
                objectScale(placer, kPersonScale * 100.0f, kPersonScale * 100.0f, kPersonScale * 100.0f);
                objectRotate(placer, 0.0f, p.angle, 0.0f);
                objectRecord* placing = objectGet(placer);
                // The matrix has to be refreshed after the three placing calls, since the vertex
                // loop reads worldMatrix directly.
                objectUpdateMatrix(placing);
                K3D::cMesh* source = meshOf(model, 0);
                const int rx = static_cast<int>(randomInt(0, 3)), ry = static_cast<int>(randomInt(0, 3));
                // rx and ry shift the texture by quarters, which gives 16 looks. With rx 2 and ry
                // 3 the nudge applies, and a vertex at u 0.2, t 0.4 lands at 0.652, 0.852.
                const float nudge = (rx == 3 || (rx == 2 && ry == 3)) ? 0.002f : 0.0f;
                for (int v = 0; v < source->vertexCount; ++v) {
                    Vec3 world;
                    vec3TransformCoord(world, meshVertexPosition(*source, v), placing->worldMatrix);
                    float u = 0.0f, t = 0.0f;
                    vertexUV(*source, v, u, t);
                    vertexWritePositionUv(fvf, mesh->vertices.data(), written + v, world.x, world.y, world.z,
                                          u * 0.75f + static_cast<float>(rx) * 0.25f + nudge,
                                          t * 0.25f + static_cast<float>(ry) * 0.25f + nudge);
                }
                // Indices are moved past the people already written: after a first person of 40
                // vertices, index 5 becomes 45. For this reason written may grow only after the
                // loop.
                for (std::uint32_t index : meshIndexList(*source))
                    indexAt(indicesWritten++, index + static_cast<std::uint32_t>(written));
                written += source->vertexCount;
            }
        }
        mesh->primitiveType = K3D::kTriangleList;
        mesh->drawVertexCount = vertexCount;
        mesh->primitiveCount = indexCount / 3;
        mesh->verticesChanged = 1;
        objectFinishSetup(object);
        o = objectGet(object);
        if (!o) continue;
        // The bounds come from the zone file, because an instanced mesh holds a single person and
        // its own extent would not cover the zone.
        auto headerBounds = [&] {
            o->bounds.centre = zone->centre;
            o->bounds.boxMin = zone->minimum;
            o->bounds.boxMax = zone->maximum;
            o->bounds.radius = o->bounds.scaledRadius = o->bounds.sphereRadius = o->bounds.scaledSphereRadius =
                zone->radius;
        };
        headerBounds();
        if (instanced) headerBounds();
        o->shaderKind = kTagCrowdZone;
        if (crowd->plainTexture) objectTexture(object, crowd->plainTexture);
        // Merged vertices and instance places are already world coordinates, so the object itself
        // must stay at the origin.
        objectPosition(object, 0.0f, 0.0f, 0.0f);
        if (K3D::cMesh* m = meshOf(object, 0)) {
            m->baseVertices.clear();
            m->baseVertices.shrink_to_fit();
        }
        crowdZones.push_back(object);
    }
    objectDelete(placer);

    // Prepared shadow meshes are used only while real-time shadows are off, and only if at least
    // one zone was built to cast them.
    if (k3dCore.shadersSupported && !k3dCore.realTimeShadowsOn && !crowdZones.empty()) {
        readShadowList("shadows/cshadows.dat", crowdShadowList);
        for (ShadowEntry& entry : crowdShadowList) {
            const int shadow = objectFromImage(entry.bytes);
            // The object has been made from these bytes, so their memory is given back; the entry
            // stays in the list with its name.
            entry.bytes.clear();
            entry.bytes.shrink_to_fit();
            if (!shadow) continue;
            if (shadowImage) objectTexture(shadow, shadowImage);
            objectGet(shadow)->shaderKind = kTagCrowdShadow;
            objectSetTransparency(shadow, 1);
            objectSetAlpha(shadow, 50.0f);
            crowdShadows.push_back(shadow);
        }
    }
}

}  // namespace course
