// The course map's placed entities as scene objects: one load per model file with instances or
// copies for the rest, each category's look and lists, tile attachment, tree and billboard
// shadows, the tote board's screen, autumn 3D trees, stand windows, cones and night lights.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "course/scene/entity_properties.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/animation.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"

namespace course {

using scenemesh::eachMesh;
using scenemesh::meshOf;
using scenemesh::setVertexUV;

namespace {

// The object manager holds this many billboard groups.
constexpr int kBillboardGroups = 50;
// Direct3D 9 texture addressing: clamp.
constexpr int kAddressClamp = 3;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// clear alone would keep the vector's capacity; the shrink request is what lets the memory go.
void releaseSystemCopy(K3D::cMesh& mesh) {
    mesh.baseVertices.clear();
    mesh.baseVertices.shrink_to_fit();
}

void releaseFirstSystemCopy(int object) {
    if (K3D::cMesh* m = meshOf(object, 0)) releaseSystemCopy(*m);
}

// Frees a record without deleting what it names: its object lives on in another list.
void release(std::unique_ptr<SceneRecord>& record) {
    record->object = 0;
    record->image = 0;
    record.reset();
}

void setKindTag(int object, int tag) {
    if (objectRecord* o = objectGet(object)) o->shaderKind = tag;
}

// The texture name of an object's first mesh (of the object an instance shows).
std::string firstTextureName(int object) {
    // An instance is followed one step to its source, so instances and their source report the
    // same texture and land in the same billboard group.
    objectRecord* o = objectGet(object);
    if (o && o->instanceOf) o = o->instanceOf;
    if (!o || o->meshes.empty() || !o->meshes[0] || o->meshes[0]->stages.empty()) return {};
    return o->meshes[0]->stages[0].fileName;
}

// Types whose repeated files become instances of the first load. Stands and billboards are not
// among them: a stand is loaded anew each time, and a billboard is copied so that batching can
// rewrite its own vertices.
bool isInstancedType(const std::string& type) {
    for (const char* t : {"track", "trees", "foliage", "misc", "vehicles", "buildings", "fences", "photos"})
        if (type == t) return true;
    return false;
}

// Record kind and kind tag of a category; tag 0 for none.
void categoryOf(const std::string& type, int& kind, int& tag) {
    struct Category {
        const char* type;
        int kind, tag;
    };
    // Buildings and fences have no record kind, so code that singles out fences must test the type
    // text instead. A type outside the table gives 0 for both values.
    static constexpr Category kCategories[] = {
        {"track", kRecordTrack, kTagTrack},       {"stands", kRecordStands, kTagStand},
        {"trees", kRecordTrees, kTagTree},        {"foliage", kRecordFoliage, kTagFoliage},
        {"misc", kRecordMisc, kTagMisc},          {"vehicles", kRecordVehicles, kTagVehicle},
        {"buildings", 0, kTagBuilding},           {"fences", 0, kTagFence},
        {"billboards", kRecordBillboards, 0},     {"photos", kRecordPhotos, kTagPhoto},
    };
    kind = 0, tag = 0;
    for (const Category& c : kCategories)
        if (type == c.type) kind = c.kind, tag = c.tag;
}

// Billboards that share a first texture and so one set of buffers. isTree is taken from the first
// member found.
struct BillboardGroup {
    bool isTree = false;
    std::string texture;
    std::vector<int> members;
};

}  // namespace

// Puts an object back to its first animation frame. The applied frame is set to -1 so that it
// differs from frame 0, then the frames are posed, their matrices updated and the bounds computed,
// in that order, since each step builds on the one before.
void cCourseScene::resetObjectPose(int object) {
    objectRecord* o = objectGet(object);
    if (!o) return;
    o->frame = 0.0f;
    o->appliedFrame = -1.0f;
    objectAnimateFrames(o, 0.0f);
    objectUpdateFrameMatrices(o);
    objectComputeBounds(o);
}

// Lowers the colour both on the object and on each mesh. Lighting is switched on at the end, which
// matters for photos: their branch turns it off before calling this, so at night they are lit
// after all.
void cCourseScene::darkenForNight(int object) {
    objectSetDiffuse(object, rgb(70, 70, 70));
    eachMesh(object, [](K3D::cMesh& m) {
        m.diffuse[0] = m.diffuse[1] = m.diffuse[2] = 0.2f;
        m.ambient[0] = m.ambient[1] = m.ambient[2] = 0.2f;
    });
    objectSetLight(object, 1);
}

// Appends to the list from a file that holds a 32-bit count and then, per entry, a 256-byte name,
// a 32-bit size and that many bytes. The fixed part of an entry is therefore 256 + 4 = 260 bytes.
// Entries read before a short one stay in the list.
void cCourseScene::readShadowList(const char* name, std::vector<ShadowEntry>& list) {
    K3D::cFileData file;
    if (!map_ || !file.load(courseFile(name).c_str())) return;
    std::int32_t count = 0;
    if (file.size() < 4) return;
    file.read(&count, 4);
    for (std::int32_t i = 0; i < count; ++i) {
        // An entry that runs past the end of the file ends the list.
        if (file.size() - file.cursor() < 260) return;
        char entryName[256];
        file.read(entryName, 256);
        // Ends the text even when the name fills all 256 bytes; its last character is then lost.
        entryName[255] = '\0';
        std::int32_t size = 0;
        file.read(&size, 4);
        // A negative size, or one larger than what is left, must stop the read before assign
        // copies that range.
        if (size < 0 || size > file.size() - file.cursor()) return;
        ShadowEntry entry;
        entry.name = entryName;
        entry.bytes.assign(file.data() + file.cursor(), file.data() + file.cursor() + size);
        file.skip(size);
        list.push_back(std::move(entry));
    }
}

// Finds the shadow by the billboard's place in the billboards list, so the caller must push the
// billboard first. The third one pushed looks for "2.k3d". An entry is used once and then removed,
// and a billboard without an entry gets no shadow.
void cCourseScene::attachBillboardShadow(const EntityDef& e, int) {
    const std::string name = std::to_string(static_cast<int>(billboards.size()) - 1) + ".k3d";
    const auto found =
        std::find_if(shadowList.begin(), shadowList.end(), [&](const ShadowEntry& s) { return s.name == name; });
    if (found == shadowList.end()) return;
    const int shadow = objectFromImage(found->bytes);
    // Erased only after the object is made, because erasing ends the life of the bytes that found
    // refers to.
    shadowList.erase(found);
    if (!shadow) return;
    if (shadowImage) objectTexture(shadow, shadowImage);
    objectSetTransparency(shadow, 1);
    objectSetAlpha(shadow, 50.0f);
    shadowObjects.push_back(shadow);
    objectSetTag(shadow, kUserTagShadow);
    releaseFirstSystemCopy(shadow);
    attachToTiles(shadow, e.terrain);
}

// Loads the shared pictures and shadow lists, places the cones, then walks the map's entities
// once: each is instanced, copied or loaded, posed, given its category's look and handed to the
// list that keeps it. Work that depends on the whole map, such as hiding rail pieces, batching
// billboards and texturing adverts, waits until the walk is over. With fencesOnly the walk skips
// other entities, but the steps before and after it still run.
void cCourseScene::buildEntities(bool fencesOnly) {
    lightNormalizeNormals();
    k3dSetKeepAnimation(false);
    k3dSetAutoCollision(true);
    coneModel = -1;

    // The number is stored only if the picture loads, so the tests of shadowImage and lightImage
    // further on can skip the texture.
    if (int image = imageFreeNumber(); imageLoad(asset("3D/race/horses/shadow.png").c_str(), image)) shadowImage = image;
    if (int image = imageFreeNumber(); imageLoad(asset("3D/particles/light.png").c_str(), image)) lightImage = image;
    readShadowList("shadows/shadows.dat", shadowList);
    K3D::cFilePack treesPack;
    const bool packed = map_ && treesPack.open(courseFile("trees/_trees.dat").c_str());
    const int courseIndex = route_ ? route_->courseIndex() : -1;

    // Cones of the race's course.
    if (map_)
        for (const ConeMarkerSet& set : map_->coneMarkerSets()) {
            if (set.course != courseIndex) continue;
            // Four numbers make a cone: x, y, z and heading. An incomplete group at the end is
            // ignored, so 10 numbers give two cones.
            for (std::size_t i = 0; i + 3 < set.cones.size(); i += 4) {
                // The model is loaded at the first cone needed. If that fails, -1 is restored and
                // the rest of this set is skipped, so a later set tries again.
                if (coneModel == -1) {
                    coneModel = objectFreeNumber();
                    if (!objectLoad(asset("3D/entities/track/traffic_cone.k3d").c_str(), coneModel) ||
                        !objectExists(coneModel)) {
                        coneModel = -1;
                        break;
                    }
                    objectScale(coneModel, 11.0f, 11.0f, 11.0f);
                    objectHide(coneModel);
                    // The hidden model goes into the list ahead of its instances, so the first
                    // entry of cones is not a placed cone.
                    cones.push_back(coneModel);
                }
                const int cone = objectFreeNumber();
                if (!objectInstance(cone, coneModel)) continue;
                objectShow(cone);
                objectPosition(cone, set.cones[i], set.cones[i + 1], set.cones[i + 2]);
                objectRotate(cone, 0.0f, set.cones[i + 3], 0.0f);
                setKindTag(cone, kTagCone);
                cones.push_back(cone);
            }
        }

    // Pictures and the template of the autumn 3D trees.
    int treeTemplate = 0;
    if (!no3DTrees) {
        std::vector<std::string> pictures;
        std::error_code error;
        // The error code form keeps a folder that cannot be opened from throwing; the loop then
        // finds no pictures and the tree swap below stays off.
        for (const auto& entry : std::filesystem::directory_iterator(asset("3D/entities/3dtrees"), error))
            if (entry.path().extension() == ".png") pictures.push_back(entry.path().string());
        // Directory order is unspecified, so sorting gives the pictures a fixed order in
        // treeImages.
        std::sort(pictures.begin(), pictures.end());
        for (const std::string& path : pictures) {
            const int image = imageFreeNumber();
            if (imageLoad(path.c_str(), image)) treeImages.push_back(image);
        }
        treeTemplate = objectFreeNumber();
        // A template of 0 turns the tree swap off, and the autumn billboards are then built like
        // the others.
        if (!objectLoad(asset(kTreeTemplateFile).c_str(), treeTemplate) || !objectExists(treeTemplate)) treeTemplate = 0;
        else objectHide(treeTemplate);
    }

    struct Cached {
        std::string file;
        int object;
    };
    std::vector<Cached> cache;
    // Returns the first object kept for a file, or 0 if there is none. Later copies of the same
    // file are added too, but the search stops at the first match.
    auto cached = [&](const std::string& file) {
        for (const Cached& c : cache)
            if (c.file == file) return c.object;
        return 0;
    };
    bool hideRailPieces = false;
    int treeCount = 0;
    const bool night = k3dNight();

    for (int index = 0; map_ && index < map_->entityCount(); ++index) {
        // Taken as a copy because the tree swap below changes its file name.
        EntityDef e = map_->entity(index);
        if (fencesOnly && e.type != "fences") continue;
        // Destroying a record deletes its object, so each way out of the loop has to choose:
        // release when another list now holds the object, reset when it should go, or a move into
        // one of the record lists.
        auto record = std::make_unique<SceneRecord>(objectFreeNumber(), -1, 0);
        const int object = record->object;
        bool transparent = false;
        // The tote board and the stand view are loaded separately each time. The stand view object
        // is deleted as soon as its place is read, so an instance must not depend on it, though
        // its number stays in the cache.
        const bool instanceable =
            !(e.type == "track" && (e.file == kToteBoardFile || e.file == kStandViewFile));

        // Autumn billboards become 3D trees here, and the rest of the loop is skipped for them.
        // This needs at least one loaded picture as well as the template.
        if (!no3DTrees && e.type == "billboards" && !treeImages.empty() && treeTemplate &&
            contains(e.file, "autumn")) {
            e.file = kTreeTemplateFile;
            if (!objectCopy(object, treeTemplate)) {
                release(record);
                continue;
            }
            objectShow(object);
            objectPosition(object, e.x, e.y, e.z);
            const int picture = treeImages[randomInt(0, static_cast<unsigned>(treeImages.size() - 1))];
            objectTexture(object, picture);
            objectSetTransparency(object, 4);
            objectSetMipmapBias(object, -0.5f);
            // Gives a random size from 9000 to 11000 percent: a draw of 500 with scaleX 1 makes
            // the scale 9500.
            const float s = static_cast<float>(randomInt(0, 2000) + 9000);
            float ground = 0.0f;
            if (terrain_) ground = terrain_->getHeight(e.x, e.z) + 0.5f * objectSizeY(object, 1);
            objectScale(object, e.scaleX * s, e.scaleY * s, e.scaleZ * s);
            objectPosition(object, e.x, ground - 8.0f, e.z);
            releaseFirstSystemCopy(object);
            objectRotate(object, 0.0f, static_cast<float>(randomInt(0, 360)), 0.0f);
            objectSetLight(object, 0);
            attachToTiles(object, e.terrain);
            // billboardIsTree and billboards are read by the same index in batchBillboards, so
            // both must grow together. The shadow call comes after them because it counts the
            // billboards.
            billboardIsTree.push_back(true);
            billboards.push_back(object);
            attachBillboardShadow(e, object);
            release(record);
            continue;
        }

        const int source = cached(e.file);
        // Three ways to get the object: an instance if the type allows it and the file is already
        // loaded, a copy for a repeated billboard, otherwise a load from disk. Only the last two
        // go through the set-up below and into the cache.
        if (instanceable && isInstancedType(e.type) && source) {
            objectInstance(object, source);
            objectShow(object);
        } else {
            if (e.type == "billboards" && source) {
                // Automatic collision is off just for the copy and must come back on for the loads
                // that follow.
                k3dSetAutoCollision(false);
                objectCopy(object, source);
                k3dSetAutoCollision(true);
            } else {
                objectLoad(asset(e.file.c_str()).c_str(), object);
            }
            objectRecord* o = objectGet(object);
            if (!o) {
                record.reset();
                continue;
            }
            // Marking the animation finished keeps a freshly loaded model from playing by itself.
            if (o->animation) {
                o->animationMode = kAnimationFinished;
                o->frameChanged = 0;
            }
            if (e.type == "vehicles" || e.type == "fences") resetObjectPose(object);
            cache.push_back({e.file, object});
        }

        objectPosition(object, e.x, e.y, e.z);
        // Map scales are factors and objectScale takes percent, so 1.5 becomes 150.
        objectScale(object, e.scaleX * 100.0f, e.scaleY * 100.0f, e.scaleZ * 100.0f);
        objectRotate(object, e.angleX, e.angleY, e.angleZ);
        int kind = 0, tag = 0;
        categoryOf(e.type, kind, tag);
        // Trees are counted because their shadow files are named by this order, not by the entity
        // index.
        if (kind == kRecordTrees) ++treeCount;
        record->kind = kind;
        if (tag) setKindTag(object, tag);
        if (kind == kRecordMisc && contains(e.file, "advert")) adverts.push_back(object);
        if (kind == kRecordFoliage) objectSetTransparency(object, 4);

        if (kind == kRecordTrack) {
            // This entity only marks a viewpoint. Its position goes to the route, and the reset
            // then deletes the object.
            if (e.file == kStandViewFile) {
                if (route_) route_->setStandViewPoint(e.x, e.y, e.z);
                record.reset();
                continue;
            }
            if (e.file == kToteBoardFile) {
                auto screen = std::make_unique<SceneRecord>(objectFreeNumber(), -1, 0);
                if (toteFrontImage == -1) {
                    const int image = imageFreeNumber();
                    if (imageLoad(asset("3D/entities/track/new tote front.png").c_str(), image)) toteFrontImage = image;
                }
                // The board is brought to the origin, unturned and at full size, so that the
                // screen's turn and offsets can be given in the board's own space. Only after the
                // screen is glued to limb 0 is the board put back in its place on the map, and the
                // screen goes with it.
                objectRotate(object, 0.0f, 0.0f, 0.0f);
                objectPosition(object, 0.0f, 0.0f, 0.0f);
                objectScale(object, 100.0f, 100.0f, 100.0f);
                if (objectMakeQuad(screen->object, 460.0f, 110.0f)) {
                    objectRotate(screen->object, 0.0f, 90.0f, 0.0f);
                    objectMoveUp(screen->object, 125.0f);
                    objectMove(screen->object, 7.0f);
                    if (toteFrontImage != -1) objectTexture(screen->object, toteFrontImage);
                    objectSetTransparency(screen->object, 1);
                    objectSetLight(screen->object, 0);
                    objectGlueToLimb(screen->object, object, 0);
                    setKindTag(screen->object, kTagToteScreen);
                    // The screen has a record of its own. If the quad cannot be made, the record
                    // is dropped at the end of this block and the board stands without a screen.
                    opaqueRecords.push_back(std::move(screen));
                }
                objectScale(object, e.scaleX * 100.0f, e.scaleY * 100.0f, e.scaleZ * 100.0f);
                objectRotate(object, e.angleX, e.angleY, e.angleZ);
                objectPosition(object, e.x, e.y, e.z);
            } else if (e.file == "3D/entities/track/Fence module cap 01.k3d" ||
                       e.file == "3D/entities/track/Fence module tile 01.k3d") {
                objectSetTransparency(object, 4);
            }
        }

        // Loads the tree's shadow from the pack if it opened, otherwise from a loose file. The
        // name counts trees from zero, so the third tree uses "2.k3d". A failed load leaves 0, and
        // the tree simply has no shadow.
        if (kind == kRecordTrees) {
            const int n = treeCount - 1;
            int shadow = 0;
            if (packed) {
                const std::string name = std::to_string(n) + ".k3d";
                if (std::uint8_t* bytes = treesPack.read(name.c_str())) {
                    shadow = objectFreeNumber();
                    if (!objectLoadFromMemory(bytes, bytes + treesPack.lastSize(), shadow) || !objectExists(shadow))
                        shadow = 0;
                }
            } else {
                shadow = objectFreeNumber();
                if (!objectLoad(courseFile("trees/" + std::to_string(n) + ".k3d").c_str(), shadow) || !objectExists(shadow))
                    shadow = 0;
            }
            if (shadow) {
                if (shadowImage) objectTexture(shadow, shadowImage);
                objectSetTransparency(shadow, 1);
                objectSetAlpha(shadow, 50.0f);
                shadowObjects.push_back(shadow);
                objectSetTag(shadow, kUserTagShadow);
                            attachToTiles(shadow, e.terrain);
            }
        }

        if (kind == kRecordBillboards) {
            billboardIsTree.push_back(false);
            billboards.push_back(object);
            attachBillboardShadow(e, object);
        }

        if (kind == kRecordTrees) {
            // Parts of a tree with fewer than 10 vertices are not drawn: one with 9 is hidden, one
            // with 10 stays.
            eachMesh(object, [](K3D::cMesh& m) {
                if (m.vertexCount < 10) m.limbVisible = 0;
            });
            objectSetMipmapBias(object, -3.0f);
            transparent = true;
            objectSetTransparency(object, 4);
            objectSetSmoothing(object, 100.0f);
            objectScale(object, e.scaleX * 100.0f, e.scaleY * 100.0f, e.scaleZ * 100.0f);
            objectRotate(object, e.angleX, e.angleY, e.angleZ);
            if (night) darkenForNight(object);
        }

        if (kind == kRecordStands) {
            EntityProperties properties;
            // A stand without a data file still goes through applyWindows, with properties that
            // are empty.
            if (!e.dataFile.empty()) properties.load(asset(e.dataFile.c_str()));
            properties.applyWindows(object, skyImage);
            properties.clear();
            standPositions.emplace_back(objectPositionX(object), objectPositionY(object), objectPositionZ(object));
            objectSetLight(object, 1);
            if (night) objectSetDiffuse(object, rgb(40, 40, 40));
            resetObjectPose(object);
        }

        if (kind == kRecordVehicles) {
            // Vehicles other than the ambulance stand one unit above their map height.
            if (e.file != "3D/entities/vehicles/ambulance.k3d") objectPosition(object, e.x, e.y + 1.0f, e.z);
            if (night) {
                objectSetLight(object, 1);
                objectSetDiffuse(object, rgb(40, 40, 40));
            }
        }

        if (kind == kRecordPhotos) {
            transparent = true;
            objectSetTransparency(object, 4);
            objectSetLight(object, 0);
            // Clamping stops texture filtering at a photo's border from pulling in colour from the
            // opposite edge.
            eachMesh(object, [](K3D::cMesh& m) {
                for (textureStage& s : m.stages) s.addressU = s.addressV = kAddressClamp;
            });
            // The culling radius: the drawn sphere of a photo reaches four times as far.
            if (objectRecord* o = objectGet(object)) o->bounds.scaledRadius *= 4.0f;
            if (night) darkenForNight(object);
        }

        if (kind == kRecordBillboards) {
            transparent = true;
            objectSetTransparency(object, 4);
            objectSetLight(object, 0);
        }

        if (e.type == "fences") {
            objectSetTransparency(object, 4);
            fenceObjects.push_back(object);
            // Kept in step with fenceObjects: the same index in both lists means the same fence.
            fenceIds.push_back(e.uniqueId);
            FenceRecord fence;
            fence.object = object;
            fence.isModule04 = e.file == kModule04File;
            fence.courses = e.courses;
            // A fence that lists the current course is hidden on it, for course indices below 5.
            // It also sets a flag, because the matching rail pieces may come later in the map and
            // can be hidden only after the loop.
            for (std::int32_t c : e.courses)
                if (c == courseIndex && courseIndex < 5) {
                    objectHide(object);
                    if (fence.isModule04) hideModule04 = true;
                    else hideRailPieces = true;
                }
            // The raw pointer outlives this pass of the loop because moving the unique_ptr into
            // opaqueRecords leaves the record itself at the same address. It is good only while
            // that list keeps the record.
            if (fence.isModule04) module04Records.push_back(record.get());
            fences.push_back(std::move(fence));
        }

        if (kind == kRecordTrack) {
            if (e.file == "3D/entities/track/Fence_14.k3d" || e.file == "3D/entities/track/Rail_grey.k3d")
                railPieceRecords.push_back(record.get());
            if (e.file == kTvScreenFile) {
                // Replaces the general track tag set earlier. The continue also skips
                // attachToTiles, so a TV screen belongs to no terrain tile.
                setKindTag(object, kTagTvScreen);
                tvScreens.push_back(object);
                release(record);
                continue;
            }
            if (night) {
                objectSetLight(object, 1);
                objectSetDiffuse(object, rgb(80, 80, 80));
            }
        }

        if (e.file != "3D/entities/track/water.k3d" && kind != kRecordPhotos) attachToTiles(object, e.terrain);

        // Decided by the file name, whatever the category. The changed kind makes the record be
        // released below, since waterObjects now holds the object.
        if (contains(e.file, "water")) {
            objectSetAlpha(object, 20.0f);
            objectSetLight(object, 0);
            record->kind = kRecordWater;
            setKindTag(object, kTagWater);
            waterObjects.push_back(object);
        }

        // Each object ends with one keeper: billboards and water stay in their own lists with the
        // record let go, and the others move to the transparent or the opaque records.
        if (record->kind == kRecordBillboards || record->kind == kRecordWater) release(record);
        else if (transparent) transparentRecords.push_back(std::move(record));
        else opaqueRecords.push_back(std::move(record));
    }

    // Runs after the loop so that pieces placed before and after the fence that set the flag are
    // hidden alike.
    if (hideRailPieces) {
        for (SceneRecord* r : railPieceRecords) objectHide(r->object);
        railPieceRecords.clear();
    }
    if (hideModule04) {
        for (SceneRecord* r : module04Records) objectHide(r->object);
        hideModule04Fences();
    }
    cache.clear();

    // The TV screen shows the whole picture.
    if (!tvScreens.empty())
        if (K3D::cMesh* m = meshOf(tvScreens[0], 0)) {
            // One texture corner for each of the first six indices, which make two triangles.
            // Indices 0 and 4 get the same corner, as do 1 and 3, so vertices shared between the
            // triangles get the same value twice. Only the first screen is changed: later ones are
            // instances that show its mesh.
            static constexpr float kUV[6][2] = {{1, 1}, {0, 0}, {1, 0}, {0, 0}, {1, 1}, {0, 1}};
            const std::vector<std::uint32_t> order = meshIndexList(*m);
            for (std::size_t i = 0; i < 6 && i < order.size(); ++i)
                setVertexUV(*m, static_cast<int>(order[i]), kUV[i][0], kUV[i][1]);
        }

    if (!billboards.empty()) batchBillboards();

    if (night && map_)
        for (const LightDef& l : map_->lights()) {
            const int quad = objectFreeNumber();
            if (!objectMakeQuad(quad, l.width, l.height)) continue;
            // The quad is seen from both sides, and without depth writes it does not block things
            // behind it that are drawn later.
            objectSetCull(quad, 0);
            objectPosition(quad, l.x, l.y, l.z);
            objectRotate(quad, 0.0f, l.angle, 0.0f);
            if (lightImage) objectTexture(quad, lightImage);
            objectDisableZWrite(quad);
            objectSetTransparency(quad, 1);
            objectSetLight(quad, 0);
            objectSetMipmapBias(quad, -4.0f);
            setKindTag(quad, kTagNightLight);
            nightLights.push_back(quad);
        }

    // The copies in the scene do not need the template any more, and no record owns it, so it is
    // deleted by hand.
    if (treeTemplate) objectDelete(treeTemplate);
    // The pictures are dealt out in turn: with three of them, the fourth advert gets the first
    // again. The test for an empty list also prevents a remainder by zero.
    if (!advertImages.empty())
        for (std::size_t i = 0; i < adverts.size(); ++i) objectTexture(adverts[i], advertImages[i % advertImages.size()]);
    treesPack.close();
}

// Groups the billboards by first texture, in order of first appearance, prepares each member for
// the current renderer and creates one set of buffers per group. It relies on billboards being
// complete, so it runs after the entity loop.
void cCourseScene::batchBillboards() {
    k3dCreateShadowBuffers();
    std::vector<BillboardGroup> groups;
    for (std::size_t i = 0; i < billboards.size(); ++i) {
        const std::string name = firstTextureName(billboards[i]);
        if (std::none_of(groups.begin(), groups.end(), [&](const BillboardGroup& g) { return g.texture == name; }))
            groups.push_back({billboardIsTree[i], name, {}});
    }
    for (BillboardGroup& g : groups)
        for (int b : billboards)
            if (firstTextureName(b) == g.texture) g.members.push_back(b);
    // Groups beyond the manager's are left unbatched.
    const std::size_t batched = std::min<std::size_t>(groups.size(), kBillboardGroups);
    for (std::size_t k = 0; k < batched; ++k) {
        const BillboardGroup& g = groups[k];
        for (int member : g.members) {
            objectRecord* o = objectGet(member);
            if (!o) continue;
            // Plain billboards lose their heading, while 3D trees keep the random one they were
            // given.
            if (!g.isTree) objectRotate(member, 0.0f, 0.0f, 0.0f);
            // Must come after the rotation and before worldMatrix is used to transform the
            // vertices.
            objectUpdateMatrix(o);
            objectSetTag(member, kUserTagBillboard);
            if (renderMode == 4) {
                objectPosition(member, o->position.x, o->position.y, o->position.z);
            } else if (K3D::cMesh* m = meshOf(member, 0); m && !o->instanceOf) {
                // Outside render mode 4 the world position is written into the vertices
                // themselves, and the object is marked so that its matrix is not applied again.
                // Instances are left out because the mesh they show belongs to another object.
                meshTransformVertices(m, o->worldMatrix);
                m->verticesChanged = 1;
                objectSetWorldSpaceGeometry(member, 1);
                // The kept copy is taken after the transform, so it holds world positions. Trees
                // do not get one.
                if (!g.isTree) m->baseVertices = m->vertices;
                o->bounds.collisionOn = 0;
            }
        }
        // The buffers are sized from the first member: 40 billboards of 6 vertices each reserve
        // 240. The group's index k is also its number in the engine, which is why it stays below
        // the limit.
        if (K3D::cMesh* first = g.members.empty() ? nullptr : meshOf(g.members[0], 0)) {
            const int n = static_cast<int>(g.members.size());
            k3dCreateBillboardBuffers(static_cast<int>(k), first->vertexCount * n, first->indexCount * n, g.isTree,
                                      nullptr);
        }
    }
}

}  // namespace course
