// Per camera and frame: changed meshes uploaded again, the candidate array refreshed, the frustum
// taken from the camera, every candidate sorted into its render list, and animation advanced.
#include <algorithm>
#include <cmath>

#include "engine3d/core/animation.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/frustum.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/skinning.h"
#include "engine3d/manager/object_manager.h"

namespace K3D {

namespace {

// Decides which objects a camera and pass will draw and puts them into the render lists that the
// drawing code walks. prepareFrame refreshes the candidate array, takes the frustum from camera 0
// and classifies the candidates; buildShadowLists sorts the same candidates as shadow casters,
// with its own distance limits. Both place an object through placeOf and test its sphere against
// the shared frustumPlanes, so the frustum has to be set first. Objects in view with tag 0 are
// also gathered in visibleObjects, which poseVisibleObjects walks. Animation is stepped separately
// by advanceAnimations, over the default list.
constexpr float kFrustumMargin = 1.25f;
constexpr float kDepthOfFieldRunnerDistance = 1500.0f;
constexpr float kShadowNearCatch = 400.0f;

struct placedObject {
    Vec3 position;
    Vec3 sphereCentre;
    Vec3 boxCentre;
};

// The glue rule: tags 0 and 4 are culled where the object they are glued to stands; a link to
// an object that is gone is cut.
placedObject placeOf(objectRecord* o) {
    placedObject p;
    p.position = o->position;
    if (o->glued || o->glueObject) {
        objectRecord* target = o->glueObject ? objectGet(o->glueObject) : nullptr;
        // This also catches an object marked as glued with no target number. Clearing the link
        // stops the lookup from being repeated, and keeps a later object that gets the same number
        // from being taken for the target.
        if (!target) {
            o->glued = 0;
            o->glueObject = o->glueLimb = 0;
        } else if (o->tag == 0 || o->tag == 4) {
            p.position = target->position;
        }
    }
    // The sphere centre is an offset from the position in use, so it follows a glue target. The
    // box centre is taken as stored, with no position added.
    p.sphereCentre = p.position + o->bounds.worldCentre;
    p.boxCentre = o->bounds.centre;
    return p;
}

bool sphereInView(const Vec3& c, float radius) {
    for (const Plane& pl : frustumPlanes[0].planes)
        if (pl.a * c.x + pl.b * c.y + pl.c * c.z + pl.d < -kFrustumMargin * radius) return false;
    return true;
}

bool anyMeshVisible(const objectRecord* o) {
    return std::any_of(o->meshes.begin(), o->meshes.end(), [](const cMesh* m) { return m && m->limbVisible; });
}

bool isOneOf(int32_t v, std::initializer_list<int32_t> values) {
    return std::find(values.begin(), values.end(), v) != values.end();
}

// The distance limit of a secondary render, and the point it is measured to; none is 0.
float secondaryLimit(const objectRecord* o, const placedObject& p, Vec3& to) {
    // The comma expression stores the measuring point first and then yields the limit as the
    // return value.
    if (o->tag == kTagBillboard) return to = p.position, 1500.0f;
    if (o->tag == kTagNear) return to = p.boxCentre, 1000.0f;
    if (o->tag != 0) return to = p.boxCentre, 500.0f;
    const int32_t c = o->shaderKind;
    if (c == 1 || c == 2) return to = p.sphereCentre, 600.0f;
    if (c == 3) return to = p.boxCentre, 500.0f;
    to = p.position;
    if (isOneOf(c, {10, 21, 22, 24})) return 600.0f;
    if (c == 11 || c == 13) return 1500.0f;
    if (c == 18) return 1000.0f;
    // The remaining kinds get 0, which classifyOne takes as no distance test.
    return 0.0f;
}

Vec3 cameraPosition(int number) {
    cCameraBase* c = cameraGet(number);
    // A missing camera counts as standing at the origin, so the distance tests still have a point
    // to measure from.
    return c ? c->position : Vec3{};
}

// Distances are measured from camera 0, or during a secondary render from the camera drawn.
Vec3 eyePosition() { return cameraPosition(secondaryRender ? engineSettings.passCamera : 0); }

float distanceTo(const Vec3& a, const Vec3& b) { return vec3Length(a - b); }

}  // namespace

bool cObjectManager::prepareFrame() {
    // The lists of the last preparation are drawn again as they are.
    if (keepLists) return true;
    engineSettings.drawCounter = 0;
    refreshAllChanged();
    if (!rebuildCandidates()) return false;
    applyCameraTransforms();
    // sphereInView reads these planes during classification, so they are taken after the camera
    // transforms and before the sort.
    frustumFromCamera(0);
    // A solo pair needs both members and wins over soloSingle. If just one of the pair is set and
    // soloSingle is not, the normal sort runs.
    if ((soloFirst && soloSecond) || soloSingle) {
        // With the count at 0, poseVisibleObjects below has nothing to walk.
        visibleTotal = 0;
        defaultList.clear();
        flushList.clear();
        nearList.clear();
        classOneList.clear(), runnerList.clear(), classFourList.clear(), classThreeList.clear(), classFiveList.clear();
        if (soloFirst && soloSecond)
            defaultList = {soloFirst, soloSecond};
        else
            defaultList = {soloSingle};
    } else if (!classifyObjects()) {
        return false;
    }
    if (sceneListsEnabled) poseVisibleObjects();
    // Makes the next drawObjects reset the state cache and the default states once for this
    // preparation.
    k3dStatesBegun = 0;
    return true;
}

bool cObjectManager::rebuildCandidates() {
    const int32_t count = static_cast<int32_t>(k3dTables.objectNumbers.size());
    // The count cannot show that one object was swapped for another, since 200 objects remain 200;
    // such a change has to raise listsDirty to get a rebuild.
    if (count == previousObjectCount && !listsDirty) return true;
    previousObjectCount = count;
    listsDirty = 0;
    if (candidates.empty() || visibleObjects.empty()) return false;
    candidateTotal = 0;
    for (int32_t n : k3dTables.objectNumbers) {
        objectRecord* o = objectGet(n);
        if (!o) continue;
        // An instance is judged by its source's tag and meshes, but the instance itself becomes
        // the candidate, because its own position and visibility are classified later.
        objectRecord* source = o->instanceOf ? o->instanceOf : o;
        if (source->tag == kTagNeverCandidate) continue;
        if (source->meshes.empty() || !source->meshes[0] || source->meshes[0]->stages.empty()) continue;
        // Once the array is full, the remaining objects in table order are left out.
        if (candidateTotal >= candidateCapacity) break;
        candidates[static_cast<size_t>(candidateTotal++)] = o;
    }
    return true;
}

bool cObjectManager::classifyOne(objectRecord* o) {
    if (!o->visible) return false;
    // The mark is dropped before the tests below, so a kind 10 object that fails one of them in
    // the scene pass does not keep last frame's value.
    if (renderPass == kPassScene && o->shaderKind == 10) o->inViewList = 0;
    if (o->tag == kTagNeverDrawn || o->excluded) return false;
    const int32_t kind = o->shaderKind;
    if (renderPass == kPassDepthOfField && isOneOf(kind, {9, 10, 15, 17, 18, 21, 22, 23, 24})) return false;
    const placedObject p = placeOf(o);
    if (secondaryRender) {
        Vec3 to;
        const float limit = secondaryLimit(o, p, to);
        if (limit > 0.0f && distanceTo(eyePosition(), to) > limit) return false;
    }
    const bool inView = sphereInView(p.sphereCentre, o->bounds.scaledSphereRadius);
    // Kind 40 skips the view test and the lists. A single object is held for drawing after the
    // lists; when several qualify, the last candidate wins.
    if (kind == 40) {
        lastObject = o;
        return true;
    }
    // forceVisible overrides the frustum test alone; the visibility, exclusion and distance tests
    // above still apply.
    if (!inView && !forceVisible) return false;
    o->inViewList = 1;
    if (o->tag == 0) visibleObjects[static_cast<size_t>(visibleTotal++)] = o;
    if (o->tag != 0) {
        if (!sceneListsEnabled) return true;
        if (o->tag == kTagBillboard) {
            // A batch slot outside the billboard groups puts the object in no list, as the slot is
            // used directly as an array index.
            if (o->batchSlot >= 0 && o->batchSlot < kBillboardGroups) billboardLists[static_cast<size_t>(o->batchSlot)].push_back(o);
        } else if (o->tag == kTagBlobShadow) {
            blobShadowList.push_back(o);
        } else if (!sceneryPass) {
            // A pass without the scenery leaves out the rails and the merged scenery.
        } else if (o->tag == kTagNear) {
            nearList.push_back(o);
        } else if (anyMeshVisible(o)) {
            flushList.push_back(o);
        }
        return true;
    }
    // Distant models of these two kinds stay out of the depth-of-field lists, but they are already
    // in visibleObjects and so are still posed.
    if (renderPass == kPassDepthOfField && (kind == 1 || kind == 2) &&
        distanceTo(eyePosition(), p.sphereCentre) > kDepthOfFieldRunnerDistance)
        return true;
    switch (kind) {
        case 1: classOneList.push_back(o); break;
        case 2: runnerList.push_back(o); break;
        case 3: classThreeList.push_back(o); break;
        case 4:
            // Kind 4 goes into two lists, so it also gets the default list's drawing and animation
            // step.
            classFourList.push_back(o);
            defaultList.push_back(o);
            break;
        case 5:
        case 7: classFiveList.push_back(o); break;
        default: defaultList.push_back(o); break;
    }
    return true;
}

bool cObjectManager::classifyObjects() {
    emptyFrameLists();
    // This loop comes first because placeOf, called for each candidate below, builds the sphere
    // centre from the object's world bounds.
    for (objectRecord* o : updateList)
        if (o->visible) objectWorldCentre(o);
    for (int i = 0; i < candidateTotal; ++i) classifyOne(candidates[static_cast<size_t>(i)]);
    // The override lasts for one classification and has to be raised again for the next.
    forceVisible = 0;
    return true;
}

bool cObjectManager::shadowClassifyOne(objectRecord* o, const std::vector<int32_t>& tags,
                                       const std::vector<int32_t>& classes) {
    if (!o->visible || o->tag == kTagBlobShadow || o->excluded) return false;
    auto accepted = [](const std::vector<int32_t>& l, int32_t v) { return std::find(l.begin(), l.end(), v) != l.end(); };
    // Tagged objects are filtered by tag and untagged ones by shader kind, so each object is
    // checked against one of the two lists.
    if (o->tag != 0 && !accepted(tags, o->tag)) return false;
    if (o->tag == 0 && !accepted(classes, o->shaderKind)) return false;
    const placedObject p = placeOf(o);
    const Vec3 eye = cameraPosition(0);
    bool nearCatch = false;
    if (!sphereInView(p.sphereCentre, o->bounds.scaledSphereRadius)) {
        // A caster just outside the view can still throw a shadow into it, so one within 400 units
        // of the camera gets a second test with a cube. The cube's size argument is the full box
        // height times the y scale: a box from 0 to 2 scaled by 1.5 gives 3.
        const float half = (o->bounds.boxMax.y - o->bounds.boxMin.y) * o->scale.y;
        nearCatch = distanceTo(eye, p.sphereCentre) < kShadowNearCatch &&
                    frustumContainsCube(p.sphereCentre.x, p.sphereCentre.y, p.sphereCentre.z, half);
        if (!nearCatch) return false;
    }
    o->inViewList = 1;
    if (o->tag == 0) visibleObjects[static_cast<size_t>(visibleTotal++)] = o;
    if (o->tag != 0) {
        if (!sceneListsEnabled) return true;
        if (o->tag == kTagBillboard) {
            if (o->batchSlot >= 0 && o->batchSlot < kBillboardGroups) billboardLists[static_cast<size_t>(o->batchSlot)].push_back(o);
        } else if (o->tag == kTagNear) {
            if (distanceTo(eye, p.boxCentre) < 1000.0f) nearList.push_back(o);
        } else if (anyMeshVisible(o) && distanceTo(eye, p.boxCentre) < 500.0f) {
            flushList.push_back(o);
        }
        return true;
    }
    const int32_t c = o->shaderKind;
    if (c == 1 || c == 2) {
        // A near catch replaces the distance limit but not the slice test, so a model still has to
        // reach the current depth slice.
        if ((distanceTo(eye, p.sphereCentre) < 600.0f || nearCatch) &&
            shadowSliceReaches(p.sphereCentre, o->bounds.scaledSphereRadius))
            (c == 1 ? classOneList : runnerList).push_back(o);
        return true;
    }
    if (c == 3) {
        if (distanceTo(eye, p.boxCentre) < 1500.0f) classThreeList.push_back(o);
        return true;
    }
    // Here 0 shuts a kind out, since no distance is below it. This is the opposite of
    // secondaryLimit, where 0 means unlimited.
    float limit = 0.0f;
    if (isOneOf(c, {10, 11, 13})) limit = 1500.0f;
    if (c == 18 || c == 23) limit = 1000.0f;
    if (isOneOf(c, {21, 22, 24})) limit = 600.0f;
    if (c == 17 || c == 19) limit = 500.0f;
    if (distanceTo(eye, p.position) < limit) defaultList.push_back(o);
    return true;
}

bool cObjectManager::shadowSliceReaches(const Vec3& centre, float radius) const {
    if (!shadowSlice.on) return true;
    Vec3 inView;
    vec3TransformCoord(inView, centre, shadowSlice.view);
    // The radius is stretched into a depth reach, and touching either end counts. With radius 2
    // and a factor of 1.5 the reach is 3, so a centre at depth 48 still meets a slice that starts
    // at 50.
    const float reach = radius * shadowSlice.reachPerRadius;
    return inView.z + reach >= shadowSlice.nearDepth && inView.z - reach <= shadowSlice.farDepth;
}

bool cObjectManager::buildShadowLists() {
    emptyFrameLists();
    for (objectRecord* o : updateList)
        if (o->visible) objectWorldCentre(o);
    // Each switch admits the tags or shader kinds of one group of casters. With the switches used
    // here all off, both lists stay empty and no candidate is accepted.
    const bool* sw = k3dCore.renderPaths;
    std::vector<int32_t> tags, classes;
    if (sw[1]) tags.insert(tags.end(), {1, kTagNear});
    if (sw[9] || sw[11]) tags.push_back(kTagBillboard);
    // The horses (class 1) cast with their riders (class 2): with the riders alone the shadow
    // on the ground is a rider's, away from the hooves.
    if (sw[0]) classes.insert(classes.end(), {1, 2});
    if (sw[2]) classes.push_back(3);
    if (sw[3]) classes.push_back(18);
    if (sw[4]) classes.push_back(19);
    if (sw[5]) classes.insert(classes.end(), {11, 13});
    if (sw[6]) classes.insert(classes.end(), {22, 10, 21});
    if (sw[7]) classes.push_back(17);
    if (sw[8]) classes.push_back(23);
    if (sw[10]) classes.push_back(24);
    for (int i = 0; i < candidateTotal; ++i) shadowClassifyOne(candidates[static_cast<size_t>(i)], tags, classes);
    return true;
}

bool cObjectManager::resetFrameCaches() {
    cache = stateCache();
    // The force flags are raised after the cache is replaced, since the assignment would otherwise
    // wipe them.
    cache.forceFormat = cache.forceStreams = 1;
    resetCullState();
    cCameraBase* c = cameraGet(engineSettings.passCamera);
    if (c) cameraHasTarget = c->targetImage != 0;
    return true;
}

namespace {

// Range handling after a step; then the bounds of the animation frame in hand.
void settleAnimation(objectRecord* o) {
    // A looping animation restarts exactly at startFrame and drops the overshoot: with a range of
    // 0 to 20, a step from 19.5 to 20.5 gives 0, not 0.5. Without looping it holds the end frame
    // and stops.
    if (o->frame >= o->endFrame) {
        if (o->looping) {
            o->frame = o->startFrame;
        } else {
            o->frame = o->endFrame;
            o->playing = 0;
        }
    }
    // Backward play wraps the other way, and just when the frame has fallen below startFrame;
    // landing on startFrame itself is still in range.
    if (o->speed < 0.0f && o->startFrame > o->frame) {
        if (o->looping)
            o->frame = o->endFrame;
        else
            o->playing = 0;
    }
    animationSet* set = o->animation.get();
    // Objects with an axis-aligned or custom box keep their own bounds instead of the per-frame
    // ones.
    if (!set || o->bounds.axisAligned || o->bounds.customBox) return;
    // The fraction is cut off, so frame 7.9 uses the bounds of frame 7, and a negative frame uses
    // frame 0. If one of the four tables is too short for the index, the old bounds stay.
    const size_t f = static_cast<size_t>(std::max(0, static_cast<int>(o->frame)));
    if (f >= set->frameMin.size() || f >= set->frameMax.size() || f >= set->frameCentre.size() ||
        f >= set->frameRadius.size())
        return;
    auto copyInto = [&](boundsRecord& b) {
        b.boxMin = set->frameMin[f];
        b.boxMax = set->frameMax[f];
        b.centre = set->frameCentre[f];
        b.radius = set->frameRadius[f];
    };
    copyInto(o->bounds);
    // The first mesh receives the same bounds, so object and mesh agree on the frame in hand.
    if (!o->meshes.empty() && o->meshes[0]) copyInto(o->meshes[0]->bounds);
}

}  // namespace

bool cObjectManager::advanceAnimations() {
    for (objectRecord* o : defaultList) {
        if (o->excluded || !o->playing) continue;
        // The step is added once per call with no elapsed time, so speed is in animation frames
        // per call.
        o->frame += o->speed;
        settleAnimation(o);
    }
    return true;
}

bool cObjectManager::clampAnimation(objectRecord* o) {
    if (!o || !o->playing) return false;
    // Settles a frame number that was changed elsewhere: range and bounds are handled without
    // taking a step.
    settleAnimation(o);
    return true;
}

bool cObjectManager::poseObjectIfPlaying(objectRecord* o) {
    if (!o || o->tag != 0) return false;
    if (!o->playing && !o->frameChanged) return false;
    if (o->animationMode == kAnimationExternal) {
        // In external mode the local matrices go back to their base values and no keyframes are
        // applied. The false return says that no pose was computed here.
        for (frameRecord* f : o->frames)
            if (f) f->localMatrix = f->baseMatrix;
        return false;
    }
    // The order matters: the frames are animated first, then matrices are carried down from the
    // root with identity as its parent, and the pose refresh comes last so that it can use the
    // results.
    objectAnimateFrames(o, o->frame);
    const Mat4 identity = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &identity);
    objectRefreshPose(o);
    return true;
}

bool cObjectManager::poseObject(objectRecord* o) {
    if (!o) return false;
    objectAnimateFrames(o, o->frame);
    const Mat4 identity = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &identity);
    // Instances and hidden objects get their frame matrices but skip the pose refresh.
    if (!o->instanceOf && o->visible) objectRefreshPose(o);
    return true;
}

bool cObjectManager::poseVisibleObjects() {
    for (int i = 0; i < visibleTotal; ++i) poseObjectIfPlaying(visibleObjects[static_cast<size_t>(i)]);
    return true;
}

}  // namespace K3D
