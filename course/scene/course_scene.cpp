/*
 * Holds the objects and images of a course scene, builds its sky, terrain and rain, and decides
 * what is visible. Objects and images are plain engine numbers, with 0, or for some members -1,
 * standing for none. The loading methods take a free number and keep an image only when its load
 * succeeds; clear gives the numbers back and returns the members to their empty state, and the
 * destructor relies on it. cullByDistance sets crowd visibility from the camera, playAnimations
 * moves the stalls on, and the rail groups cull and update themselves when asked.
 */
#include "course/scene/course_scene.h"

#include <cmath>

#include "course/map/course_map.h"
#include "course/route/course_route.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/rail_group.h"
#include "engine3d/core/animation.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/render/render.h"
#include "framework/core/KMiscTools.h"

namespace course {

// Crowd zones beyond these distances are hidden: the usual view, a headset's, an OpenGL window's.
constexpr float kCrowdRange = 3500.0f;
constexpr float kCrowdRangeHeadset = 2000.0f;
constexpr float kCrowdRangeOpenGL = 1100.0f;
constexpr float kCrowdShadowRange = 700.0f;

// A record owns both its numbers, so two records must not share one. Pass 0 for what belongs
// elsewhere, as loadSky does for its picture.
SceneRecord::~SceneRecord() {
    if (image != 0 && image != -1) imageDelete(image);
    if (object != 0) objectDelete(object);
}

cCourseScene::cCourseScene(cCourseRoute* route, cCourseMap* map, bool metricDistances)
    : metricDistances_(metricDistances), route_(route), map_(map) {}

cCourseScene::~cCourseScene() { clear(); }

// With a folder set, the path is a plain join and does not go through makeFilePath.
std::string cCourseScene::asset(const char* name) const {
    if (assetFolder_.empty()) return KMiscTools::makeFilePath(name);
    return assetFolder_ + "/" + name;
}

// Folder and name are joined with nothing between, so the folder must bring its own separator.
// Without a map the name stands alone.
std::string cCourseScene::courseFile(const std::string& name) const {
    return KMiscTools::makeFilePath(((map_ ? map_->loadFolder() : std::string()) + name).c_str());
}

// Gives 0 for empty bytes, a failed load or a load that leaves no object; deleteObject takes 0 as
// nothing to delete.
int cCourseScene::objectFromImage(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return 0;
    const int n = objectFreeNumber();
    if (!objectLoadFromMemory(bytes.data(), bytes.data() + bytes.size(), n) || !objectExists(n)) return 0;
    return n;
}

// Tiles store the pointer to the object's record, not its number, so an entry is good only while
// that object exists. An index given twice lists the object twice on that tile.
void cCourseScene::attachToTiles(int object, const std::vector<std::int32_t>& tiles) {
    if (!terrain_) return;
    objectRecord* o = objectGet(object);
    if (!o) return;
    // A tile index outside the grid is skipped.
    for (std::int32_t t : tiles)
        if (cTerrain* tile = terrain_->tile(t)) tile->attachedObjects.push_back(o);
}

// Numbers go back to 0 or -1 and lists are emptied as they are released, so the destructor can run
// this again after an explicit clear without deleting a number twice.
void cCourseScene::clear() {
    for (std::vector<int>* list : {&crowdShadows, &billboards, &nightLights, &waterObjects}) deleteObjects(*list);
    opaqueRecords.clear();
    transparentRecords.clear();
    module04Records.clear();
    railPieceRecords.clear();
    deleteImage(stallShadowImage);
    deleteImage(cloudImage);
    deleteObject(furlongPostModel);
    deleteObject(finishingPostModel);
    for (PostEntry& p : posts) deleteObject(p.object);
    for (BoardEntry& b : boards) deleteObjects(b.digits);
    posts.clear();
    boards.clear();
    deleteObjects(crowdZones);
    for (int image : treeImages) imageDelete(image);
    for (int image : advertImages) imageDelete(image);
    treeImages.clear();
    advertImages.clear();
    railGroups.clear();
    railPieceList_.clear();
    deleteImage(digitsImage);
    deleteImage(lightImage);
    // The terrain's light-mapped objects go with it.
    terrain_.reset();
    deleteObject(railSupportModel);
    clearCrowd();
    for (std::vector<int>* list : {&tvScreens, &stalls, &stallShadows}) deleteObjects(*list);
    if (coneModel != -1) deleteObject(coneModel);
    coneModel = 0;
    deleteObjects(cones);
    deleteObjects(shadowObjects);
    deleteImage(shadowImage);
    // The rain picture is released only together with the emitter, whose buffer has to be freed
    // while the emitter still exists.
    if (rain_) {
        deleteImage(rainImage_);
        rain_->freeBuffer();
        rain_.reset();
    }
    if (toteFrontImage != -1) imageDelete(toteFrontImage);
    toteFrontImage = -1;
    deleteImage(skyImage);
    // The sky object itself went with opaqueRecords above; only its number is left.
    skyObject_ = 0;
    // From here on lists are just emptied and nothing is deleted through them. A new list that
    // owns objects belongs with the deleteObjects calls above.
    shadowList.clear();
    crowdShadowList.clear();
    hiddenLightMapped.clear();
    hiddenObjects.clear();
    standPositions.clear();
    placements.clear();
    fences.clear();
    fenceObjects.clear();
    fenceIds.clear();
    adverts.clear();
    billboardIsTree.clear();
    plateTemplate_.clear();
}

void cCourseScene::deleteObjects(std::vector<int>& objects) {
    for (int o : objects) objectDelete(o);
    objects.clear();
}

// Takes the number by reference to set it to 0, and deletes nothing for 0 or -1.
void cCourseScene::deleteObject(int& object) {
    if (object > 0) objectDelete(object);
    object = 0;
}

void cCourseScene::deleteImage(int& image) {
    if (image > 0) imageDelete(image);
    image = 0;
}

// Has to run before setCloudShadows and attachToTiles, which pass over a missing terrain and do
// not catch up later.
void cCourseScene::createTerrain() {
    if (!map_) return;
    terrain_ = std::make_unique<cTerrainManager>(map_->terrainFolder().c_str(), false, tileMaker_);
}

void cCourseScene::loadSky(const char* name) {
    const int object = objectFreeNumber();
    const int image = imageFreeNumber();
    char path[300];
    std::snprintf(path, sizeof path, "3D/sky/%s", name ? name : "");
    // The sphere is made even when the picture fails to load; it is then textured only if skyImage
    // already held a number.
    if (imageLoad(asset(path).c_str(), image)) skyImage = image;
    if (!objectMakeSphereEx(object, 2000.0f, 10, 10)) return;
    skyObject_ = object;
    objectRecord* o = objectGet(object);
    o->shaderKind = kTagSky;
    for (K3D::cMesh* m : o->meshes) meshStripFanToList(m);
    if (skyImage) objectTexture(object, skyImage);
    objectSetCull(object, 0);
    objectSetLight(object, 0);
    objectPosition(object, 0.0f, 0.0f, 0.0f);
    objectSetMipmapBias(object, -1.0f);
    objectDisableZWrite(object);
    // The renderer draws the sky itself.
    objectHide(object);
    // The record owns the object; the picture is skyImage's.
    opaqueRecords.push_back(std::make_unique<SceneRecord>(object, 0, 0));
    objectUpdateMatrix(o);
}

void cCourseScene::setCloudShadows(const char* path, float a, float b, int c) {
    const int image = imageFreeNumber();
    // After a failed load the terrain still gets a, b and c, with cloudImage as it was before.
    if (path && imageLoad(path, image)) cloudImage = image;
    if (terrain_) terrain_->setCloudShadow(cloudImage, a, b, c);
}

void cCourseScene::createRain(bool on) {
    // Passing false does not end rain that is already there; clear does.
    if (!on) return;
    rain_ = std::make_unique<cParticleEmitter>();
    rain_->initBox(4000, 400.0f, 100.0f, 400.0f, 300.0f, 100.0f, 300.0f);
    const int image = imageFreeNumber();
    if (imageLoad(asset("3D/particles/rain.png").c_str(), image)) rainImage_ = image;
    rain_->reset();
    rain_->interval = 0.002f;
    rain_->sizeMin = rain_->sizeMax = 0.5f;
    rain_->velocity = Vec3(0.0f, 1.0f, 0.0f);
}

void cCourseScene::addAdvertImage(const char* path) {
    const int image = imageFreeNumber();
    // Only loaded images get a slot: when the second of three fails, the third sits at index 1.
    if (path && imageLoad(asset(path).c_str(), image)) advertImages.push_back(image);
}

void cCourseScene::setCrowdVisible(bool on) {
    crowdVisible = on;
    for (int o : crowdZones) objectSetVisible(o, on ? 1 : 0);
}

// The result holds for one camera and the current renderPass, so this must run again when either
// changes.
void cCourseScene::cullByDistance(int camera) {
    for (const auto& group : railGroups) group->cullByDistance(camera);
    const Vec3 eye(cameraPositionX(camera), cameraPositionY(camera), cameraPositionZ(camera));
    // Without this return the loop below would show zones in range that setCrowdVisible has
    // hidden.
    if (!crowdVisible) return;
    float threshold = K3D::headsetActive ? kCrowdRangeHeadset : kCrowdRange;
    // Render mode 5 wins over a headset. A zone 1500 units away shows at the ranges 3500 and 2000
    // but not at 1100; one exactly at the threshold stays visible.
    if (renderMode == 5) threshold = kCrowdRangeOpenGL;
    auto distanceTo = [&](objectRecord* o) {
        return pointDistance(objectCentreX(o), objectCentreY(o), objectCentreZ(o), eye.x, eye.y, eye.z);
    };
    for (int n : crowdZones)
        if (objectRecord* o = objectGet(n)) o->visible = distanceTo(o) > threshold ? 0 : 1;
    for (int n : crowdShadows)
        if (objectRecord* o = objectGet(n)) o->visible = renderPass == 3 && distanceTo(o) <= kCrowdShadowRange ? 1 : 0;
}

void cCourseScene::updateRailGroups() {
    for (const auto& group : railGroups) group->update();
}

void cCourseScene::playAnimations() {
    if (!animating) return;
    // The step is in animation frames: 0.01 seconds make 60.
    const float step = k3dTimeSeconds() * 6000.0f;
    for (std::size_t i = 0; i < stalls.size(); ++i) {
        objectRecord* o = objectGet(stalls[i]);
        if (!o) continue;
        o->animationMode = 0;
        o->appliedFrame = -1.0f;
        o->frame += step;
        // Without an animation the last frame is 0, so such a stall is held at frame 0 and counts
        // as finished.
        const float last = o->animation ? static_cast<float>(o->animation->frameCount) : 0.0f;
        if (o->frame >= last) {
            o->frame = last;
            // The last stall in the list decides: once it is done, the others are not moved on
            // again either.
            if (i + 1 == stalls.size()) animating = false;
        }
        objectAnimateFrames(o, o->frame);
        objectUpdateFrameMatrices(o);
    }
}

void cCourseScene::hideStalls() {
    for (int o : stalls) objectHide(o);
    for (int o : stallShadows) objectHide(o);
}

// The empty list comes back only when the objects were given back and keepHidden is off; with
// keepHidden on they stay listed as hidden.
const std::vector<int>& cCourseScene::nearRouteHidden() {
    // The tile culling shows objects of the tiles again, so the cleared ones are hidden after it
    // until they are given back.
    return hiddenRestored_ && !keepHidden ? noObjects_ : hiddenObjects;
}

// Rebuilt on each call into one shared member, so the next call or clear changes the list behind a
// reference kept from an earlier one.
const std::vector<int>& cCourseScene::railPieces() {
    railPieceList_.clear();
    for (const auto& group : railGroups) railPieceList_.insert(railPieceList_.end(), group->rails.begin(), group->rails.end());
    return railPieceList_;
}

void cCourseScene::showRailGroups(bool on) {
    for (const auto& group : railGroups) group->setVisible(on);
}

}  // namespace course
