// The horse and jockey actor (see horse_actor.h): loading and cloning, the dress of a runner, the
// animation ranges, and the placement on the route. The frame steps and the walk through the bends
// are in horse_actor_motion.cpp.
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/maths_objects.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/actor_limbs.h"
#include "race3d/actors/coats_silks.h"
#include "race3d/camera/camera_smoother.h"

using namespace actorLimbs;

namespace runnerAnim {

const char* stateName(std::int32_t id) {
    static const char* const names[kStateCount] = {
        "Fall", "Holding", "Jump", "jumphigh", "jumplow", "Stumble", "Pushing", "Relaxed", "Stretch", "Whipping",
        "HarderWhipping", "StretchWhip", "Whipping1", "Whipping2", "Cantering", "StoodStill", "StoodStillHead",
        "StoodStillLegs", "Walk", "SlowCantering", "RelaxedLeft", "RelaxedRight", "WinningSalute", "highheadpulling",
        "fastjumplow", "earlytakeoffhigh", "earlytakeofflow", "latetakeoffjumphigh", "latetakeoffjumplow",
        "latetakeoffjumphighfall", "latetakeoffjumplowfall", "earlytakeofflowfall", "ealrytakeoffhighfall",
        "pushingpullright", "pushingpullleft", "relaxedpullleft", "relaxedpullright", "holdingpullright",
        "holdingpullleft", "pushingpunchleft", "pushinghitwhipright", "pushingreactleft", "pushingreactright",
        "pushingkickleft", "pushingkickright"};
    // Ids start at 1: id 1 is "Fall", while 0 or an id past kStateCount gives null.
    return id >= 1 && id <= kStateCount ? names[id - 1] : nullptr;
}

}  // namespace runnerAnim

// Built once and never destroyed: no engine command may run after the engine's tables are gone.
std::array<cHorseActor, kRaceActors>& gRaceActors = *new std::array<cHorseActor, kRaceActors>;
std::array<cHorseActor*, kRaceActors> gRunnerActor{};
cHorseActor& g_BaseHorse = *new cHorseActor;

namespace {

constexpr const char* kShadowPicture = "3D/shadows.png";
constexpr int kHoofEmitters = 32;
constexpr int kEmitterParticles = 24;
// The horse's body mesh, whose vertices place the leg probes and the hoof dust.
constexpr std::size_t kBodyMesh = kHorseBodyMeshIndex;
// Horse mesh kinds of a runner's clone, by mesh; -1 leaves a mesh as loaded.
constexpr std::int32_t kHorseMeshKinds[] = {-1, 1, 2, 1, -1, -1, 3, 1, 1, 1, 1, -1, 4, 1, 1, 1};

// Mesh k of a model, or null.
K3D::cMesh* meshOf(const objectRecord* o, int k) {
    return o && k >= 0 && static_cast<std::size_t>(k) < o->meshes.size() ? o->meshes[static_cast<std::size_t>(k)] : nullptr;
}

// A point emitter with the engine's default settings, idle.
std::unique_ptr<cParticleEmitter> newEmitter() {
    auto e = std::make_unique<cParticleEmitter>();
    e->initPoint(kEmitterParticles, 0, 0, 0);
    e->active = 0;
    return e;
}

// A hidden helper cube at the lowest free number.
int helperCube(float size, std::uint32_t colour) {
    const int n = objectFreeNumber();
    // A failed cube returns 0, which deleteObject and refreshRecords both take to mean no object.
    if (!objectMakeCube(n, size)) return 0;
    if (colour) objectColour(n, colour);
    objectSetTag(n, actorModel::kHelperTag);
    objectHide(n);
    return n;
}

// The number is zeroed through the reference, so a second call on the same field does nothing.
void deleteObject(std::int32_t& n) {
    if (n > 0) objectDelete(n);
    n = 0;
}

}  // namespace

cHorseActor::cHorseActor() { resetFields(); }

// The engine objects and the shadow image are not freed here; release does that.
cHorseActor::~cHorseActor() { delete posSmoother; }

// Forgets the engine objects without deleting them, so release must delete them first. The
// constructor comes through here too, which means posSmoother has to be null or valid on entry.
void cHorseActor::resetFields() {
    delete posSmoother;
    posSmoother = nullptr;
    dustEmitter.reset();
    hoofEmitters.clear();
    animFile.reset();
    animList.clear();
    bends.clear();
    legProbes.clear();
    isRunnerActor = 1;
    racing = 0;
    animIndex = -1;
    phase = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    loadedFlag = 0;
    nextBend = 0;
    insideBend = bendAhead = pastBendMiddle = 0;
    bendAngle_ = 0;
    bendKind_ = 0;
    transitionPending = transitionTarget = 0;
    animState_ = 0;
    keepCollision = 0;
    shadowImage = 0;
    ownsShadowImage = 0;
    shadowObj = shadowPivot = 0;
    shadowFrames = shadowCellU = shadowCellV = 0;
    bodyAhead = bodyRight = 0;
    placeRate = speedFactor = 0;
    terrain = nullptr;
    number = 0;
    routeProgress = 0;
    numberUVs = {};
    routeDistance = 0;
    route = nullptr;
    scene = nullptr;
    horseFrameStart = horseFrameEnd = jockeyFrameStart = jockeyFrameEnd = 0;
    animEnded = transitionTaken = 0;
    lastDistance = distanceStep = distanceStepBeforeFinish = 0;
    placeObj = horsePivot = jockeyPivot = horseObj = jockeyObj = 0;
    ragdollActive = 0;
    textures = nullptr;
    prevProgress = 0;
    frameStep = 0;
    horse = jockey = nullptr;
    particleRate = 0.25f;
    routeCursor = 0;
    horsePivotRecord = jockeyPivotRecord = shadowPivotRecord = placeRecord = shadowRecord = nullptr;
    tailLimb = maneLimb = -1;
    jockeyBodyLimb = -1;
    horseVertexLayout = {};
    jockeyVertexLayout = {};
    pitch = roll = shadowPitch = shadowRoll = 0;
    farDetail = 0;
}

// The record pointers are a cache of the object numbers. Run this again after creating or deleting
// one of these objects, or the cached pointers no longer match the numbers.
void cHorseActor::refreshRecords() {
    horse = horseObj ? objectGet(horseObj) : nullptr;
    jockey = jockeyObj ? objectGet(jockeyObj) : nullptr;
    horsePivotRecord = horsePivot ? objectGet(horsePivot) : nullptr;
    jockeyPivotRecord = jockeyPivot ? objectGet(jockeyPivot) : nullptr;
    shadowPivotRecord = shadowPivot ? objectGet(shadowPivot) : nullptr;
    placeRecord = placeObj ? objectGet(placeObj) : nullptr;
    shadowRecord = shadowObj ? objectGet(shadowObj) : nullptr;
}

void cHorseActor::loadShadowImage() {
    // A clone borrows its master's image, so the old one is deleted only when this actor loaded
    // it.
    if (shadowImage > 0 && ownsShadowImage) imageDelete(shadowImage);
    shadowImage = imageFreeNumber();
    if (!imageLoad(KMiscTools::makeFilePath(kShadowPicture), shadowImage)) shadowImage = 0;
    ownsShadowImage = shadowImage > 0;
}

// Finds the middle of the body's ground extent relative to the pivot, along the horse's own ahead
// and right directions. Both offsets stay 0 when the body, its pivot or its vertex format is not
// there.
void cHorseActor::measureBody() {
    bodyAhead = bodyRight = 0;
    if (!horse || !horsePivotRecord || horse->meshes.size() <= kBodyMesh || !horse->meshes[kBodyMesh]) return;
    K3D::cMesh* m = horse->meshes[kBodyMesh];
    vertexLayout layout;
    if (!m->getVertexFormat(layout) || m->vertexCount <= 0) return;
    // The world matrix must be current before the vertices are carried through it below.
    objectUpdateMatrix(horse);
    const float heading = horsePivotRecord->angles.y * 3.14159265f / 180.0f;
    // Heading 0 looks along +z and heading 90 along +x.
    const float fx = std::sin(heading), fz = std::cos(heading);
    const Vec3 at = horsePivotRecord->position;
    float ahead0 = 1e9f, ahead1 = -1e9f, right0 = 1e9f, right1 = -1e9f;
    // Played on the graphics card, the mesh keeps its bind pose: the frame's matrices place it,
    // at a cost that a sample of the vertices keeps small.
    const bool onCard = horse->animationMode == actorModel::kBakedGpu;
    for (int k = 0; k < m->vertexCount; k += onCard ? 16 : 1) {
        Vec3 w;
        vec3TransformCoord(w, onCard ? skinnedVertex(horse, m, k, true) : vertexPosition(m, layout, k), horse->worldMatrix);
        const float dx = w.x - at.x, dz = w.z - at.z;
        // Projects the offset from the pivot on the two ground axes. At heading 0, ahead is simply
        // dz and right is dx.
        const float ahead = dx * fx + dz * fz, right = dx * fz - dz * fx;
        ahead0 = std::min(ahead0, ahead), ahead1 = std::max(ahead1, ahead);
        right0 = std::min(right0, right), right1 = std::max(right1, right);
    }
    // The centre lies halfway between the extremes: a body reaching from -3 to 5 ahead gives
    // bodyAhead = 1.
    bodyAhead = (ahead0 + ahead1) / 2;
    bodyRight = (right0 + right1) / 2;
}

// The model loader without the engine's full collision data: the actors need only bounds.
static bool loadModel(const std::string& path, int number, bool keepCollision) {
    k3dSetAutoCollision(keepCollision);
    const bool loaded = objectLoadFlagged(KMiscTools::makeFilePath(path.c_str()), number, true);
    // Collision building is switched back on before the result is looked at, so a failed load does
    // not leave it off.
    k3dSetAutoCollision(true);
    return loaded && objectGet(number);
}

// Builds the master that cloneFrom copies. It gets no pivots, which is why setPosition has a
// separate path for moving the models directly.
bool cHorseActor::load(const std::string& horseModel, const std::string& horseList, const std::string& jockeyModel,
                       const std::string&) {
    horseObj = objectFreeNumber();
    loadShadowImage();
    animFile = std::make_shared<cAnimationFile>();
    // The result is not tested: without the list file the models still load, and animList is
    // empty.
    animFile->load(KMiscTools::makeFilePath(horseList.c_str()));
    animList = animFile->entries();
    if (!loadModel(horseModel, horseObj, keepCollision)) {
        horseObj = 0;
        return false;
    }
    // resetForRace puts back this same turn, position and scale, so a change here must be made
    // there as well.
    objectRotate(horseObj, 0, -90, 0);
    objectPosition(horseObj, 0, 0, 0);
    objectSetTransparency(horseObj, 1);
    forEachLimb(horseObj, [&](int limb, const char* name) {
        if (strcasecmp(name, "Horse_body_cloth") == 0 || strcasecmp(name, "Horse_body_cloth_LOD001__") == 0)
            limbHide(horseObj, limb);
    });
    objectScale(horseObj, actorModel::kModelScale, actorModel::kModelScale, actorModel::kModelScale);
    objectHide(horseObj);
    // The shadow meshes are never shown, not even by a preview of the master.
    if (K3D::cMesh* m = meshOf(objectGet(horseObj), actorModel::kShadowHorseMesh)) m->limbVisible = 0;
    // The master's own body vertices are read by the same layout as a clone's.
    if (objectRecord* h = objectGet(horseObj); h && h->meshes.size() > kBodyMesh)
        h->meshes[kBodyMesh]->getVertexFormat(horseVertexLayout);
    jockeyObj = objectFreeNumber();
    if (!loadModel(jockeyModel, jockeyObj, keepCollision)) {
        jockeyObj = 0;
        // The horse stays loaded when the jockey fails. The records are refreshed to match, and
        // release can still delete the horse by its number.
        refreshRecords();
        return false;
    }
    objectRotate(jockeyObj, 0, -90, 0);
    objectPosition(jockeyObj, 0, 0, 0);
    objectSetTransparency(jockeyObj, 1);
    objectScale(jockeyObj, actorModel::kModelScale, actorModel::kModelScale, actorModel::kModelScale);
    if (K3D::cMesh* m = meshOf(objectGet(jockeyObj), actorModel::kShadowJockeyMesh)) m->limbVisible = 0;
    resetReins();
    placeObj = helperCube(10.0f, 0);
    refreshRecords();
    return true;
}

// Turns an empty actor into a runner by cloning both models of a loaded master and hanging them on
// pivots. It does nothing when this actor already has a horse or the source lacks either model.
void cHorseActor::cloneFrom(const cHorseActor& source) {
    if (horseObj || !source.horseObj || !source.jockeyObj) return;
    k3dSetAutoCollision(false);
    horseObj = objectFreeNumber();
    if (!objectClone(horseObj, source.horseObj)) horseObj = 0;
    // The number is asked for after the horse's clone exists; asked for earlier, the same free
    // number could come back twice.
    jockeyObj = objectFreeNumber();
    if (!objectClone(jockeyObj, source.jockeyObj)) jockeyObj = 0;
    k3dSetAutoCollision(true);
    refreshRecords();
    // Half a runner is of no use: release deletes whichever clone was made and resets the fields.
    if (!horse || !jockey) {
        release();
        return;
    }
    placeObj = helperCube(5.0f, rgb(255, 0, 0));
    horse->shaderKind = actorModel::kHorseTag;
    horse->animationMode = actorModel::kBakedCpu;
    horse->blending = 0;
    for (std::size_t k = 0; k < horse->meshes.size() && k < std::size(kHorseMeshKinds); ++k)
        if (kHorseMeshKinds[k] >= 0 && horse->meshes[k]) horse->meshes[k]->meshKind = kHorseMeshKinds[k];
    // showFarDetail returns early when the state is unchanged, so the flag is set to far first to
    // force the near meshes on.
    farDetail = 1;
    showFarDetail(false);
    castCoarseShadow(true);
    jockey->shaderKind = actorModel::kJockeyTag;
    jockey->animationMode = actorModel::kBakedCpu;
    jockey->blending = 0;
    // The animation file and its entries are shared with the master, not copied, so a change to an
    // entry shows in both.
    animFile = source.animFile;
    animList = source.animList;
    objectSetMipmapBias(horseObj, -1.0f);
    objectSetMipmapBias(jockeyObj, -1.0f);
    // The position is read before the models move to the origin. They are then glued at zero
    // offset, and moving the pivots brings them back to this place.
    const Vec3 at = horse->position;
    horsePivot = helperCube(10.0f, rgb(0, 0, 255));
    jockeyPivot = helperCube(10.0f, rgb(0, 0, 255));
    objectPosition(horseObj, 0, 0, 0);
    objectPosition(jockeyObj, 0, 0, 0);
    objectGlueToLimb(horseObj, horsePivot, 0);
    objectGlueToLimb(jockeyObj, jockeyPivot, 0);
    objectPosition(horsePivot, at.x, at.y, at.z);
    objectPosition(jockeyPivot, at.x, at.y, at.z);
    shadowImage = source.shadowImage;
    // The picture still belongs to the source. With this flag at 0 release leaves it alone, so the
    // source must keep it loaded while the clone uses it.
    ownsShadowImage = 0;
    shadowPivot = helperCube(1.0f, 0);
    shadowObj = objectFreeNumber();
    if (objectMakeQuadXZ(shadowObj, 16.0f, 8.0f, false)) {
        objectPosition(shadowObj, 0, 0.25f, 0);
        objectTexture(shadowObj, shadowImage);
        objectSetTransparency(shadowObj, 1);
        objectSetAlpha(shadowObj, 30);
        objectDisableZWrite(shadowObj);
        objectGlueToLimb(shadowObj, shadowPivot, 0);
        // Kept on its pivot just above the ground: a limb offset ten units down would bury it.
        if (objectRecord* s = objectGet(shadowObj)) s->shaderKind = actorModel::kShadowTag;
    } else {
        // With 0 here the later refresh and release treat the shadow as absent.
        shadowObj = 0;
    }
    // The first refresh ran before the pivots and the shadow existed, so their records are fetched
    // now.
    refreshRecords();
    posSmoother = new cCameraSmoother(placeObj, false);
    dustEmitter = newEmitter();
    hoofEmitters.clear();
    for (int i = 0; i < kHoofEmitters; ++i) hoofEmitters.push_back(newEmitter());
    if (horse->meshes.size() > kBodyMesh) horse->meshes[kBodyMesh]->getVertexFormat(horseVertexLayout);
}

void cHorseActor::makeLegProbes() {
    // Old boxes are deleted first, so a repeated call replaces the probes instead of adding to
    // them.
    for (legProbe& p : legProbes) deleteObject(p.object);
    legProbes.clear();
    for (const auto& [a, b] : {std::pair{514, 559}, std::pair{1080, 1132}}) {
        const int n = objectFreeNumber();
        // A box that cannot be made is left out, so legProbes may hold fewer than two entries.
        if (!objectMakeBox(n, 1.2f, 3.0f, 0.5f)) continue;
        objectHide(n);
        objectSetTag(n, actorModel::kHelperTag);
        legProbes.push_back({n, a, b});
    }
}

void cHorseActor::release() {
    // The image and its ownership flag must be read before resetFields clears them.
    if (shadowImage > 0 && ownsShadowImage) imageDelete(shadowImage);
    for (std::int32_t* n : {&placeObj, &horsePivot, &jockeyPivot, &shadowObj, &shadowPivot, &horseObj, &jockeyObj})
        deleteObject(*n);
    for (legProbe& p : legProbes) deleteObject(p.object);
    resetFields();
}

// Puts a runner back to its starting state while keeping its models, pivots, images and animation
// list. The route pointer stays too, but the bends are emptied, so setRoute has to run again to
// fill them.
void cHorseActor::resetForRace() {
    const auto restore = [](std::int32_t model, std::int32_t pivot) {
        objectRecord* o = objectGet(model);
        if (!o) return;
        o->blending = 0;
        o->animationMode = actorModel::kBakedCpu;
        o->freeRotation = 0;
        for (K3D::cMesh* m : o->meshes) {
            if (!m) continue;
            // The loaded pose comes back only where the base copy has the same size; otherwise the
            // mesh keeps its present vertices.
            if (m->baseVertices.size() == m->vertices.size()) m->vertices = m->baseVertices;
            m->verticesChanged = 1;
            // Every mesh is made visible here, and the calls after the two restores hide the far
            // and shadow meshes again. Headgear stays visible until it is set anew, so setHeadgear
            // belongs after this.
            m->limbVisible = 1;
        }
        objectScale(model, actorModel::kModelScale, actorModel::kModelScale, actorModel::kModelScale);
        objectPosition(model, 0, 0, 0);
        objectRotate(model, 0, -90, 0);
        // The model is glued again after it is placed at the origin. An actor without a pivot,
        // such as the master, skips this.
        if (objectGet(pivot)) objectGlueToLimb(model, pivot, 0);
    };
    restore(horseObj, horsePivot);
    restore(jockeyObj, jockeyPivot);
    farDetail = 1;
    showFarDetail(false);
    castCoarseShadow(true);
    nextBend = 0;
    insideBend = bendAhead = pastBendMiddle = 0;
    bendAngle_ = 0;
    bendKind_ = 0;
    routeProgress = prevProgress = 0;
    ragdollActive = keepCollision = 0;
    speedFactor = 0;
    racing = 0;
    shadowCellU = shadowCellV = 0;
    lastDistance = distanceStep = distanceStepBeforeFinish = routeDistance = 0;
    animState_ = 0;
    transitionPending = transitionTarget = 0;
    animEnded = transitionTaken = 0;
    shadowFrames = 0;
    phase = static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
    animIndex = -1;
    setVisible(false);
    bends.clear();
    for (legProbe& p : legProbes) deleteObject(p.object);
    legProbes.clear();
    // An actor that had no dust emitter, such as the master, does not gain one here.
    if (dustEmitter) dustEmitter = newEmitter();
}

// ---- the dress of a runner ------------------------------------------------------------------------

void cHorseActor::setCoat(std::int32_t coat) {
    if (!horse) return;
    // Without a texture set the images are 0, yet the limbs are still walked and their texture
    // groups set.
    const int coatImage = textures ? textures->imageOfKind(coat) : 0;
    const int hair = textures ? textures->imageOfKind(cRaceTextureSet::kHair) : 0;
    int meshed = 0;
    forEachLimb(horseObj, [&](int limb, const char* name) {
        K3D::cMesh* m = limbMesh(horseObj, limb);
        if (!m) return;
        // Counts only limbs that have a mesh, starting at 1. The numbers 3, 7 and 13 tested below
        // therefore depend on the model's limb order.
        ++meshed;
        objectLimbTexture(horseObj, limb, coatImage);
        // The mane, the tail and the saddle cloth keep coat group 0.
        m->textureGroup = meshed == 3 || meshed == 7 || meshed == 13 ? 0 : coat;
        const bool mane = leadingPartOf(name, "Horse_mane_LOD001");
        if (mane || leadingPartOf(name, "Horse_tail_LOD001")) {
            limbSetSecondTexture(horseObj, limb, hair);
            (mane ? maneLimb : tailLimb) = limb;
        }
        // Headgear is hidden as part of setting the coat, so setHeadgear must be called after
        // setCoat for its choice to last.
        if (leadingPartOf(name, "Horse_Blinkers_LOD001") || leadingPartOf(name, "Horse_nosepad_lod001") ||
            leadingPartOf(name, "Horse_head_mask_LOD001"))
            limbHide(horseObj, limb);
    });
}

void cHorseActor::setSilks(std::int32_t body, std::int32_t head) {
    if (!jockey) return;
    // Both numbers must be -1 to strip the silks. With body 3 and head -1 the normal path runs,
    // and the head image is simply 0.
    if (body == -1 && head == -1) {
        forEachLimb(jockeyObj, [&](int limb, const char*) {
            if (K3D::cMesh* m = limbMesh(jockeyObj, limb)) {
                objectLimbTexture(jockeyObj, limb, 0);
                for (meshMaterial& sub : m->subMaterials) sub.texture = nullptr;
            }
        });
        return;
    }
    const int bodyImage = textures ? textures->bodyImage(body) : 0;
    const int headImage = textures ? textures->headImage(head) : 0;
    // This pass goes by mesh index and sets the kinds and silks slots; the limb pass after it goes
    // by name and sets the textures.
    for (std::size_t k = 0; k < jockey->meshes.size(); ++k) {
        K3D::cMesh* m = jockey->meshes[k];
        if (!m) continue;
        if (k == 0) {
            // setSilksShaderFlag looks for this kind, so it has an effect only once the silks are
            // set.
            m->meshKind = 7;
            if (m->subMaterials.size() >= 1) m->subMaterials[0].runnerSlot = body;
            if (m->subMaterials.size() >= 2) m->subMaterials[1].runnerSlot = head;
        } else if (k == 1 || k == 4) {
            m->meshKind = 11;
            if (!m->subMaterials.empty()) m->subMaterials[0].runnerSlot = body;
        } else {
            m->meshKind = 10;
        }
    }
    forEachLimb(jockeyObj, [&](int limb, const char* name) {
        K3D::cMesh* m = limbMesh(jockeyObj, limb);
        if (!m) return;
        objectLimbTexture(jockeyObj, limb, bodyImage);
        if (!beginsWith(name, "Jockey_body") && !beginsWith(name, "Jockey_LOD2")) return;
        if (m->subMaterials.size() >= 1) m->subMaterials[0].texture = bodyImage ? imageData(bodyImage) : nullptr;
        if (m->subMaterials.size() >= 2) m->subMaterials[1].texture = headImage ? imageData(headImage) : nullptr;
        // The limb and its layout are stored together because riderViewPoint reads one with the
        // other. If several limbs match, the last one stays.
        jockeyBodyLimb = limb;
        m->getVertexFormat(jockeyVertexLayout);
    });
}

// The mesh of the saddle-cloth number, or null.
static K3D::cMesh* numberMesh(int horseObj, int* limbOut = nullptr) {
    K3D::cMesh* found = nullptr;
    forEachLimb(horseObj, [&](int limb, const char* name) {
        // The first matching limb that has a mesh wins. With no match the result is null and
        // limbOut is left unchanged.
        if (found || !leadingPartOf(name, "Horse_numbers_lod001")) return;
        found = limbMesh(horseObj, limb);
        if (found && limbOut) *limbOut = limb;
    });
    return found;
}

// Keeps the texture coordinates of the first atlas cell as the base for setNumber. It must run
// before setNumber shifts them, or the shifted cell would become the base.
void cHorseActor::storeNumberUVs() {
    K3D::cMesh* m = numberMesh(horseObj);
    if (!m) return;
    vertexLayout layout;
    if (!m->getVertexFormat(layout) || !layout.tex[0][0]) return;
    // The atlas cell is written over these: a number mesh holds at most the 32 the table keeps.
    const int n = std::min<int>(m->vertexCount, static_cast<int>(numberUVs.size()));
    for (int v = 0; v < n; ++v)
        std::memcpy(numberUVs[static_cast<std::size_t>(v)].data(),
                    m->vertices.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(m->vertexSize) +
                        static_cast<std::size_t>(layout.tex[0][0]) * 4,
                    8);
}

void cHorseActor::setNumber(std::int32_t n) {
    number = n;
    int limb = -1;
    K3D::cMesh* m = numberMesh(horseObj, &limb);
    if (!m) return;
    objectLimbTexture(horseObj, limb, textures ? textures->imageOfKind(cRaceTextureSet::kNumbers) : 0);
    int cell = n;
    if (renderMode == kRendererDirect3D11 && isRunnerActor) {
        // The shader picks the cell; the mesh keeps the first.
        m->slopeBias = static_cast<float>(n);
        // Cell 1 has a zero offset, so the stored coordinates are written back as they are.
        cell = 1;
    }
    // The atlas has 64 cells. Outside 1 to 64 the number is stored but the mesh keeps its previous
    // coordinates.
    if (cell < 1 || cell > 64) return;
    vertexLayout layout;
    if (!m->getVertexFormat(layout) || !layout.tex[0][0]) return;
    // Eight cells to a row, each an eighth of the picture wide and high. Number 10 is index 9:
    // column 1 and row 1, so du and dv are both 0.125.
    const float du = static_cast<float>((cell - 1) % 8) * 0.125f, dv = static_cast<float>((cell - 1) / 8) * 0.125f;
    const int count = std::min<int>(m->vertexCount, static_cast<int>(numberUVs.size()));
    for (int v = 0; v < count; ++v) {
        // The shift starts from the stored base, not from the mesh, so repeated calls do not add
        // up.
        const auto& base = numberUVs[static_cast<std::size_t>(v)];
        const float uv[2] = {base[0] + du, base[1] + dv};
        std::memcpy(m->vertices.data() + static_cast<std::size_t>(v) * static_cast<std::size_t>(m->vertexSize) +
                        static_cast<std::size_t>(layout.tex[0][0]) * 4,
                    uv, 8);
    }
    m->verticesChanged = 1;
}

// The kind is set even on a hidden piece, so showing it later needs no more than limbVisible.
void cHorseActor::setHeadgear(std::uint8_t blinkers, std::uint8_t nosePad, std::uint8_t mask) {
    forEachLimb(horseObj, [&](int limb, const char* name) {
        K3D::cMesh* m = limbMesh(horseObj, limb);
        if (!m) return;
        if (leadingPartOf(name, "Horse_Blinkers_LOD001")) {
            m->limbVisible = blinkers ? 1 : 0;
            m->meshKind = 5;
        } else if (leadingPartOf(name, "Horse_nosepad_lod001")) {
            m->limbVisible = nosePad ? 1 : 0;
            m->meshKind = 6;
        } else if (leadingPartOf(name, "Horse_head_mask_LOD001")) {
            m->limbVisible = mask ? 1 : 0;
            m->meshKind = 5;
        }
    });
}

void cHorseActor::setSilksShaderFlag(bool on) {
    // The flag keeps a rider's silks out of the runner drawing (the ridden runner's own rider).
    if (!jockey) return;
    for (K3D::cMesh* m : jockey->meshes)
        if (m && m->meshKind == 7) m->blendMode = on ? 0 : 1;
}

void cHorseActor::showReinLod(bool full) {
    int fullRein = -1, reducedRein = -1;
    forEachLimb(jockeyObj, [&](int limb, const char* name) {
        if (!limbMesh(jockeyObj, limb)) return;
        if (leadingPartOf(name, "Hourse_rein")) fullRein = limb;
        if (beginsWith(name, "Hourse_rein_LOD")) reducedRein = limb;
    });
    // The limbs are switched after the walk has found both; -1 marks a rein the model lacks, which
    // is skipped.
    const auto show = [&](int limb, bool on) {
        if (limb < 0) return;
        if (on) limbShow(jockeyObj, limb);
        else limbHide(jockeyObj, limb);
    };
    show(fullRein, full);
    show(reducedRein, !full);
}

K3D::cMesh* cHorseActor::horseMesh(int k) const { return meshOf(horse, k); }

K3D::cMesh* cHorseActor::jockeyMesh(int k) const { return meshOf(jockey, k); }

void cHorseActor::showFarDetail(bool far) {
    // Repeated calls with the same state cost nothing. To force the meshes into step, set
    // farDetail to the opposite value first, as cloneFrom and resetForRace do.
    if (!horse || (farDetail != 0) == far) return;
    farDetail = far ? 1 : 0;
    const auto shown = [&](int k, bool on) {
        if (K3D::cMesh* m = horseMesh(k)) m->limbVisible = on ? 1 : 0;
    };
    // A model without the coarse mesh keeps its full one.
    const bool coarse = horse->meshes.size() > static_cast<std::size_t>(actorModel::kFarHorseMesh);
    for (int k : actorModel::kNearOnlyHorseMeshes) shown(k, !far || !coarse);
    shown(actorModel::kFarHorseMesh, far);
    // The reins change with distance even on a horse that has no coarse mesh.
    showReinLod(!far);
}

// Sets the shadow role of the meshes: 1 for a mesh whose shadow is cast by the shadow mesh, 2 for
// the shadow mesh itself, 0 for neither. Horse and rider are decided separately, by whether each
// has its shadow mesh.
void cHorseActor::castCoarseShadow(bool on) {
    // A model without the shadow mesh casts with the meshes it shows.
    K3D::cMesh* horseCaster = horseMesh(actorModel::kShadowHorseMesh);
    for (int k : actorModel::kNearOnlyHorseMeshes)
        if (K3D::cMesh* m = horseMesh(k)) m->shadowStandIn = on && horseCaster ? 1 : 0;
    if (K3D::cMesh* m = horseMesh(actorModel::kFarHorseMesh)) m->shadowStandIn = on && horseCaster ? 1 : 0;
    K3D::cMesh* riderCaster = jockeyMesh(actorModel::kShadowJockeyMesh);
    for (int k : actorModel::kJockeyMeshesCastByShadowMesh)
        if (K3D::cMesh* m = jockeyMesh(k)) m->shadowStandIn = on && riderCaster ? 1 : 0;
    for (K3D::cMesh* caster : {horseCaster, riderCaster})
        if (caster) {
            // The value 2 also makes applyBakedFrame pose this mesh although it is hidden, so the
            // shadow follows the runner's movement.
            caster->shadowStandIn = on ? 2 : 0;
            caster->limbVisible = 0;
        }
}

void cHorseActor::chooseDetail(const Vec3& eye) {
    if (!horse || !horsePivotRecord) return;
    // A fall moves the full body alone.
    const bool falling = ragdollActive || horse->animationMode == actorModel::kRagdoll;
    const float lines = engineSettings.screenHeight > 720 ? static_cast<float>(engineSettings.screenHeight) : 720.0f;
    // The switching distance grows with the screen height, as a taller screen shows more detail:
    // 1440 lines double it. At 720 lines or fewer it stays at kFarRunnerDistance.
    const float far = actorModel::kFarRunnerDistance * lines / 720.0f;
    showFarDetail(!falling && vec3Length(horsePivotRecord->position - eye) > far);
    castCoarseShadow(!falling);
}

void cHorseActor::resetReins() {
    // The reins' cloth state is reset here where the engine simulates cloth; this one keeps none,
    // so the reins have nothing to reset.
}

void cHorseActor::setRoute(course::cCourseRoute* r) {
    route = r;
    bends.clear();
    // nextBend counts into the list just emptied, so it starts again from 0.
    nextBend = 0;
    if (!r) return;
    // The bend values are copied, with the length cut to whole feet. A null route leaves the list
    // empty.
    for (const course::BendRecord& b : r->bends())
        bends.push_back({b.approachPercent, b.entryPercent, b.exitApproachPercent, b.exitPercent, b.entryHeading,
                         b.exitHeading, static_cast<std::int32_t>(b.lengthFeet)});
}

void cHorseActor::setScene(course::cCourseScene* s) { scene = s; }

void cHorseActor::setPosition(float x, float y, float z) {
    // A clone's models are glued to the pivots and follow them. Moving the models themselves would
    // shift them away from their pivots.
    if (objectGet(horsePivot) && objectGet(jockeyPivot)) {
        objectPosition(horsePivot, x, y, z);
        objectPosition(jockeyPivot, x, y, z);
        return;
    }
    objectPosition(horseObj, x, y, z);
    objectPosition(jockeyObj, x, y, z);
}

void cHorseActor::setVisible(bool show) {
    // The placement helper is hidden here and left out of the show loop, so it stays hidden for a
    // visible runner as well.
    for (std::int32_t n : {horseObj, jockeyObj, placeObj, shadowObj}) objectHide(n);
    if (!show) return;
    for (std::int32_t n : {horseObj, jockeyObj, shadowObj}) objectShow(n);
}

void cHorseActor::showHorse(bool shown) {
    if (shown) objectShow(horseObj);
    else objectHide(horseObj);
}

void cHorseActor::showJockey(bool shown) {
    if (shown) objectShow(jockeyObj);
    else objectHide(jockeyObj);
}

// ---- queries ----------------------------------------------------------------------------------------

float cHorseActor::positionX() const { return horsePivotRecord ? horsePivotRecord->position.x : 0; }
float cHorseActor::positionY() const { return horsePivotRecord ? horsePivotRecord->position.y : 0; }
float cHorseActor::positionZ() const { return horsePivotRecord ? horsePivotRecord->position.z : 0; }

// Reads the vertices stored in the mesh, which applyBakedFrame keeps posed even when the body is
// hidden. Without a body mesh the result is the zero point.
Vec3 cHorseActor::horseVertexWorld(std::int32_t k) const {
    if (!horse || horse->meshes.size() <= kBodyMesh) return {};
    const K3D::cMesh* m = horse->meshes[kBodyMesh];
    const Vec3 local = vertexPosition(m, horseVertexLayout, k);
    objectUpdateMatrix(horse);
    Vec3 world;
    vec3TransformCoord(world, local, horse->worldMatrix);
    return world;
}

void cHorseActor::riderViewPoint(float& x, float& y, float& z, float& lookX, float& lookY, float& lookZ) const {
    // The limb is found by setSilks, so that must have run before. On this return or the next the
    // caller's six values stay as they were.
    if (jockeyBodyLimb < 0 || !jockey) return;
    frameRecord* f = limbGetFrame(jockeyObj, jockeyBodyLimb);
    if (!f || !f->mesh) return;
    constexpr int kEyeVertex = 466;
    objectUpdateMatrix(jockey);
    // In the graphics card's baked state the stored vertices are not posed, so the frame's
    // matrices are applied to this one vertex first.
    const Vec3 local = jockey->animationMode == actorModel::kBakedGpu
                           ? skinnedVertex(jockey, f->mesh.get(), kEyeVertex, false)
                           : vertexPosition(f->mesh.get(), jockeyVertexLayout, kEyeVertex);
    Vec3 world;
    vec3TransformCoord(world, local, jockey->worldMatrix);
    x = world.x, y = world.y, z = world.z;
    // The view follows the horse's pivot, not the rider's body; without a pivot it looks along +z.
    const Vec3 look = horsePivotRecord ? horsePivotRecord->look : Vec3(0, 0, 1);
    lookX = look.x, lookY = look.y, lookZ = look.z;
}
