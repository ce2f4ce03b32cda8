// The actor in motion: animation ranges and transitions, the frame step, the walk through the
// route's bends, the placement at the ground's height with pitch and roll, the leg probes, the
// blob shadow and the dust.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "course/scene/course_scene.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/collision.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/maths_objects.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/actor_limbs.h"
#include "race3d/actors/animation_manager.h"
#include "race3d/actors/horse_actor.h"
#include "race3d/camera/camera_smoother.h"

using namespace actorLimbs;

namespace {

constexpr std::size_t kBodyMesh = kHorseBodyMeshIndex;
constexpr float kDegrees = 3.14159265f / 180.0f;

bool sameName(const std::string& a, const char* b) {
    return a.size() == std::strlen(b) && strcasecmp(a.c_str(), b) == 0;
}

// The model turned to lead along its pivot's look, then pitched about its side and rolled about
// its length.
void poseModel(objectRecord* o, float pitch, float roll) {
    if (!o) return;
    Mat4 yaw, x, z;
    // The quarter turn is the fixed offset between the model's own facing and its pivot's look.
    // Heading is not part of this matrix, because the pivot carries it.
    mat4RotationY(yaw, -90.0f * kDegrees);
    mat4RotationX(x, pitch * kDegrees);
    mat4RotationZ(z, roll * kDegrees);
    o->freeRotationMatrix = yaw * x * z;
    o->freeRotation = 1;
    // The angles are stored beside the matrix with the same three values, so code that reads
    // angles sees the pose the matrix gives.
    o->angles = Vec3(pitch, -90.0f, roll);
    objectUpdateDirections(o);
    objectUpdateMatrix(o);
}

}  // namespace

// Works out where vertex k stands in the played frame by blending its bind position through the
// baked bone matrices. With no model, matrix set or weight for the vertex it returns the bind
// position, and with an unreadable layout or k out of range the bind position is zero.
Vec3 actorLimbs::skinnedVertex(const objectRecord* model, const K3D::cMesh* mesh, int k, bool isHorse) {
    const Vec3 bind = [&] {
        vertexLayout layout;
        auto* m = const_cast<K3D::cMesh*>(mesh);
        if (!m || !m->getVertexFormat(layout) || k < 0 || k >= m->vertexCount) return Vec3();
        float p[3];
        // vertexSize counts bytes while the layout's offsets count four-byte words, hence the
        // factor of 4 below. A layout.x of 3 would start 12 bytes into the vertex.
        const std::size_t at = static_cast<std::size_t>(k) * static_cast<std::size_t>(m->vertexSize);
        // The base copy comes first because baked playback on the CPU writes posed vertices into
        // the mesh. Skinning those again would apply the pose twice.
        const std::vector<std::uint8_t>& data = m->baseVertices.empty() ? m->vertices : m->baseVertices;
        if (at + static_cast<std::size_t>(m->vertexSize) > data.size()) return Vec3();
        const int words[3] = {layout.x, layout.y, layout.z};
        for (int c = 0; c < 3; ++c) std::memcpy(&p[c], data.data() + at + static_cast<std::size_t>(words[c]) * 4, 4);
        return Vec3(p[0], p[1], p[2]);
    }();
    const K3D::boneMatrixSet* set =
        objectManager ? (isHorse ? objectManager->horseMatrices : objectManager->jockeyMatrices).get() : nullptr;
    if (!model || !mesh || !set) return bind;
    // The matrix set is indexed by the mesh's place among the model's frames that carry a mesh, so
    // frames without one must not be counted.
    int meshSet = 0;
    for (const frameRecord* f : model->frames) {
        if (!f || !f->mesh) continue;
        if (f->mesh.get() == mesh) break;
        ++meshSet;
    }
    Vec3 sum;
    float weights = 0;
    for (std::size_t b = 0; b < mesh->bones.size(); ++b) {
        const boneInfluence& bone = mesh->bones[b];
        for (std::size_t i = 0; i < bone.vertexIndices.size() && i < bone.weights.size(); ++i) {
            if (bone.vertexIndices[i] != k) continue;
            // The frame is cut to a whole number, so 12.9 reads the matrices of frame 12 with no
            // blend towards 13.
            const Mat4* m = set->matrix(meshSet, static_cast<int>(model->frame), static_cast<int>(b));
            if (!m) continue;
            Vec3 p;
            vec3TransformCoord(p, bind, *m);
            sum += p * bone.weights[i];
            weights += bone.weights[i];
        }
    }
    // Dividing by the weight actually gathered keeps the point in place when a bone's matrix is
    // absent. If a bone of weight 0.25 is skipped, the remaining sum is scaled by 1 / 0.75.
    return weights > 0 ? sum * (1.0f / weights) : bind;
}

// Decides which of an entry's two frame ranges applies: cstart to cend when baked, start to end
// otherwise. Without a horse, or in the ragdoll mode, the answer is false.
bool cHorseActor::baked() const {
    return horse && (horse->animationMode == actorModel::kBakedCpu || horse->animationMode == actorModel::kBakedGpu);
}

// ---- animation ranges ------------------------------------------------------------------------------

void cHorseActor::setAnimation(std::int32_t id, float start, std::uint8_t force) {
    // The state is recorded even when the id has no name. In that case the frames and the range
    // carry on as they were.
    animState_ = id;
    if (const char* name = runnerAnim::stateName(id)) playAnimation(name, start, force);
}

void cHorseActor::startRange(std::int32_t start, std::int32_t end) {
    horseFrameStart = jockeyFrameStart = start;
    horseFrameEnd = jockeyFrameEnd = end;
}

// Starts the named entry, or first a transition clip when the current entry has one leading to it.
// x is the share of the range to start at and counts only for a direct start; a clip runs from its
// first frame.
void cHorseActor::playAnimation(const char* name, float x, std::uint8_t force) {
    // Each change of animation drops the speed factor, so a caller that wants one has to set it
    // after setAnimation.
    speedFactor = 0;
    const auto indexOf = [&](const char* n) {
        for (std::size_t i = 0; i < animList.size(); ++i)
            if (animList[i] && sameName(animList[i]->name, n)) return static_cast<std::int32_t>(i);
        return -1;
    };
    const std::int32_t found = indexOf(name);
    const AnimTransition* clip = nullptr;
    if (animIndex >= 0 && static_cast<std::size_t>(animIndex) < animList.size()) {
        const AnimEntry& current = *animList[static_cast<std::size_t>(animIndex)];
        if (found >= 0) transitionPending = 0;
        // A clip is used only for an unforced change to a different, known entry. Force skips
        // straight to the target.
        if (!force && found != animIndex && !current.transitions.empty() && found >= 0 && std::strlen(name) >= 2) {
            for (const auto& t : current.transitions)
                if (t && sameName(t->name, name)) {
                    clip = t.get();
                    break;
                }
            // animIndex stays on the old entry while the clip plays, and animate moves it to
            // transitionTarget at the clip's end. Until then a new request is matched against the
            // old entry's transitions.
            if (clip) {
                transitionPending = 1;
                transitionTarget = found;
            }
        }
    }
    if (clip) {
        if (baked()) startRange(clip->cstart, clip->cend);
        else startRange(clip->start, clip->end);
    } else {
        // An unknown name leaves the entry, range and frames alone and clears only the two end
        // flags.
        if (found < 0) {
            animEnded = transitionTaken = 0;
            return;
        }
        animIndex = found;
        const AnimEntry& e = *animList[static_cast<std::size_t>(found)];
        if (baked()) {
            // With cstart 100, cend 140 and x 0.25 the range becomes 110 to 140. An x of 1 starts
            // on the end frame, so the next animate call finishes it at once.
            startRange(static_cast<std::int32_t>(static_cast<float>(e.cend - e.cstart) * x + static_cast<float>(e.cstart)),
                       e.cend);
        } else {
            startRange(static_cast<std::int32_t>(static_cast<float>(e.end - e.start) * x + static_cast<float>(e.start)),
                       e.end);
            // Outside baked playback this entry's whole range moves back one frame, its length
            // unchanged.
            if (sameName(e.name, "StoodStill")) {
                --horseFrameStart, --jockeyFrameStart;
                --horseFrameEnd, --jockeyFrameEnd;
            }
        }
    }
    if (horse) horse->frame = static_cast<float>(horseFrameStart);
    if (jockey) jockey->frame = static_cast<float>(jockeyFrameStart);
    animEnded = transitionTaken = 0;
}

// Share of the current animation that has played. It measures against the entry's full range, not
// horseFrameStart, so one started at frame 110 of 100 to 140 reads 0.25 from the outset. During a
// transition it measures the clip instead.
float cHorseActor::animationProgress() const {
    if (!horse) return 0;
    float from = static_cast<float>(horseFrameStart), to = static_cast<float>(horseFrameEnd);
    if (!transitionPending) {
        if (animIndex < 0 || static_cast<std::size_t>(animIndex) >= animList.size()) return 0;
        const AnimEntry& e = *animList[static_cast<std::size_t>(animIndex)];
        const bool skeletal = horse->animationMode == actorModel::kSkeletal;
        from = static_cast<float>(skeletal ? e.start : e.cstart);
        to = static_cast<float>(skeletal ? e.end : e.cend);
    }
    return to != from ? (horse->frame - from) / (to - from) : 0;
}

// Advances both models by one frame step and handles the end of the range. Emitters are updated
// before the check for models, so dust runs on even when the models are absent.
void cHorseActor::animate(bool isRacing) {
    const float dt = k3dTimeSeconds();
    if (dustEmitter && dustEmitter->active) dustEmitter->update(particleRate * dt);
    for (const auto& e : hoofEmitters)
        if (e->active) e->update(particleRate * dt);
    racing = isRacing ? 1 : 0;
    if (!horse || !jockey) return;
    horse->blending = jockey->blending = 0;
    double v;
    // In a race the step follows the distance covered between the last two noteRouteDistance
    // calls, so that call has to come first for the legs to match the ground. Outside a race it
    // follows the clock.
    if (racing) v = course::scaleDistance(distanceStep, 103.0, 500.0, 6.0);
    else v = baked() ? dt * 0.1 : dt * 15.0;
    // phase is added on every call, not once. Outside a race with phase 0 and dt 0.02, a baked
    // model advances 0.02 * 0.1 * 110 = 0.22 frames.
    double s = phase + v * 110.0;
    // A factor of 0 means none was set; it does not stop the animation.
    if (speedFactor != 0) s *= speedFactor;
    if (racing && baked()) s /= 60.0;
    // A negative step would play the range backwards, where the end test below could not catch it.
    if (s < 0) s = 0;
    frameStep = s;
    horse->frame += static_cast<float>(s);
    jockey->frame += static_cast<float>(s);
    if (horse->animationMode == actorModel::kSkeletal) horse->frameChanged = jockey->frameChanged = 1;
    const bool atEnd = horse->frame >= static_cast<float>(horseFrameEnd) && jockey->frame >= static_cast<float>(jockeyFrameEnd);
    if (!atEnd) return;
    // Ranges do not loop here. A range of 100 to 140 is set back to 139 and animEnded stays set
    // until playAnimation clears it, so repeating is up to the caller.
    if (!transitionPending) {
        horse->frame = static_cast<float>(horseFrameEnd - 1);
        jockey->frame = static_cast<float>(jockeyFrameEnd - 1);
        animEnded = 1;
        return;
    }
    // The clip has ended, so the target entry takes over from its first frame and any overshoot is
    // dropped. transitionTaken stays set until the next playAnimation.
    transitionTaken = 1;
    animIndex = transitionTarget;
    transitionPending = 0;
    if (animIndex >= 0 && static_cast<std::size_t>(animIndex) < animList.size()) {
        const AnimEntry& e = *animList[static_cast<std::size_t>(animIndex)];
        if (baked()) startRange(e.cstart, e.cend);
        else startRange(e.start, e.end);
    }
    horse->frame = static_cast<float>(horseFrameStart);
    jockey->frame = static_cast<float>(jockeyFrameStart);
}

// ---- the walk along the route -------------------------------------------------------------------------

void cHorseActor::setProgress(float p) {
    if (p < prevProgress) routeCursor = 0;
    prevProgress = routeProgress;
    routeProgress = p;
    if (nextBend >= bends.size()) return;
    const actorBend& b = bends[nextBend];
    if (p >= b.start) {
        // Only the size of the turn is kept: 10 to -80 gives 90. Angle and kind keep their values
        // after the bend until the next one starts.
        bendAngle_ = std::fabs(b.angle1 - b.angle0);
        bendKind_ = b.kind;
        bendAhead = 1;
    }
    if (p >= b.entry) {
        insideBend = 1;
        bendAhead = pastBendMiddle = 0;
    }
    if (p >= b.middle) pastBendMiddle = 1;
    if (p >= b.end) {
        insideBend = pastBendMiddle = 0;
        // At most one bend is passed per call, and the index rests on the last bend, whose end
        // test goes on clearing the flags.
        if (nextBend + 1 < bends.size()) ++nextBend;
    }
}

void cHorseActor::noteRouteDistance(float d) {
    distanceStep = d - lastDistance;
    // From 98 per cent on this value is frozen at the last step before it. It relies on
    // setProgress having stored the current percentage.
    if (routeProgress < 98) distanceStepBeforeFinish = distanceStep;
    lastDistance = d;
}

void cHorseActor::moveSideways(float offset) { objectMoveRight(placeObj, offset); }

// Brings the pivots from where they stand towards the placement object, sets them on the ground,
// then poses the models and runs the probes and shadow. t is the share of the way to go, and a u
// of 1 takes the heading at once instead of turning to it over time.
bool cHorseActor::updatePosition(float t, float u) {
    placeRate = u;
    if (!placeRecord || !horsePivotRecord || !jockeyPivotRecord) return false;
    const float dt = k3dTimeSeconds();
    const Vec3 target = placeRecord->position;
    const Vec3 from = horsePivotRecord->position;
    Vec3 at(static_cast<float>(cosineInterpolate(from.x, target.x, t)),
            static_cast<float>(cosineInterpolate(from.y, target.y, t)),
            static_cast<float>(cosineInterpolate(from.z, target.z, t)));
    // The route stands its objects facing back along the way it runs; the runners face forward.
    const float ahead = angleWrap360(placeRecord->angles.y + 180.0f);
    const float heading = u != 1.0f ? angleWrap360(angleLerp(horsePivotRecord->angles.y, ahead, shareAtRate(2.5f, dt))) : ahead;
    // At t of 1 the runner stands exactly on the target and the smoother's output is not read.
    // Otherwise that output replaces the cosine blend.
    if (posSmoother) {
        if (t == 1.0f) {
            posSmoother->update(1.0f, 0.0f);
        } else {
            posSmoother->update(shareOfFrame(t, dt), 0.0f);
            at = Vec3(posSmoother->getX(), posSmoother->getY(), posSmoother->getZ());
        }
    }
    // Where no terrain tile lies under the point, the blended height is kept.
    const auto ground = [&](float x, float z, float otherwise) {
        return terrain && terrain->tileIndexAt(x, z) >= 0 ? terrain->getHeight(x, z) : otherwise;
    };
    at.y = ground(at.x, at.z, at.y);
    for (std::int32_t pivot : {horsePivot, jockeyPivot}) {
        objectPosition(pivot, at.x, at.y, at.z);
        objectRotate(pivot, 0, heading, 0);
    }
    // The shadow lies under the horse's body, which the models stand off the runner's point.
    const float h = heading * kDegrees;
    // At heading 90 the sine is 1 and the cosine 0, so a bodyAhead of 10 and bodyRight of 2 shift
    // the shadow by +10 in x and -2 in z. The pivot is raised 0.5 above the ground height.
    objectPosition(shadowPivot, at.x + bodyAhead * std::sin(h) + bodyRight * std::cos(h), at.y + 0.5f,
                   at.z + bodyAhead * std::cos(h) - bodyRight * std::sin(h));
    objectRotate(shadowPivot, 0, heading + 90.0f, 0);
    const auto height = [&](float angle) {
        return terrain ? terrain->getHeight(at.x + std::sin(angle * kDegrees), at.z + std::cos(angle * kDegrees)) : 0.0f;
    };
    // Heights are sampled one unit behind and one in front, so the difference spans two units. For
    // gentle slopes 30 roughly turns that into degrees: ground 0.1 higher in front gives -3.
    // Without terrain both targets are 0 and the models level out.
    const float pitchTarget = (height(heading + 180.0f) - height(heading)) * 30.0f;
    const float rollTarget = (height(heading + 90.0f) - height(heading - 90.0f)) * 30.0f;
    pitch = angleApproach(pitchTarget, pitch, 5.0f);
    roll = angleApproach(rollTarget, roll, 5.0f);
    // During a ragdoll the models' poses are left alone, while the pivots and shadow are still
    // moved.
    if (!ragdollActive) {
        poseModel(horse, pitch, roll);
        poseModel(jockey, pitch, roll);
    }
    // The probes follow the posing because they are placed from the horse's vertices in world
    // space.
    const bool hit = updateLegProbes();
    updateShadow();
    return hit;
}

// Lays each probe box midway between its two leg vertices and tests it against the fences. With no
// fences it returns before moving the boxes.
bool cHorseActor::updateLegProbes() {
    if (!scene || scene->fenceObjects.empty() || !horsePivotRecord) return false;
    bool hit = false;
    for (const legProbe& probe : legProbes) {
        const Vec3 a = horseVertexWorld(probe.vertexA), b = horseVertexWorld(probe.vertexB);
        const Vec3 mid = (a + b) * 0.5f;
        const float dx = a.x - b.x, dy = a.y - b.y;
        objectPosition(probe.object, mid.x, mid.y, mid.z);
        objectRotate(probe.object, 0, horsePivotRecord->angles.y - 90.0f, -std::atan2(dx, dy) * 180.0f / 3.14f);
        for (int obstacle : scene->fenceObjects) {
            const objectRecord* o = objectGet(obstacle);
            if (!o) continue;
            const Vec3 d = o->position - mid;
            // The distance check comes first and spares the engine's collision test for obstacles
            // whose position is 50 units or more away.
            if (vec3Length(d) >= 50.0f || !objectCollision(probe.object, obstacle)) continue;
            hit = true;
            if (dustEmitter) {
                // All probes share this one emitter, so when several legs hit in one call the dust
                // ends up at the last of them.
                cParticleEmitter& e = *dustEmitter;
                e.position = mid;
                e.velocity = horsePivotRecord->look * -80.0f;
                e.interval = 0.02f;
                e.lifeAtEmission = 4, e.sizeMin = 8, e.sizeMax = 11;
                e.factor = 0.99f, e.lifeDecay = 0.01f;
                e.reset();
            }
            // This ends the search for this leg only; the other probes must still be placed and
            // tested.
            break;
        }
    }
    return hit;
}

// Restarts the idle emitters at the hooves, at most four in a call. Hooves are handed out in order
// to idle emitters, so if the first is busy the second takes vertex 1080.
void cHorseActor::emitHoofDust() {
    if (!horsePivotRecord) return;
    static constexpr std::int32_t kHooves[] = {1080, 514, 350, 920};
    std::size_t next = 0;
    for (const auto& e : hoofEmitters) {
        if (next >= std::size(kHooves)) break;
        if (e->active) continue;
        e->position = horseVertexWorld(kHooves[next++]);
        e->velocity = horsePivotRecord->look * 20.0f + Vec3(0, 10.0f, 0);
        e->interval = 0.01f;
        e->lifeAtEmission = 1.0f, e->sizeMin = 3.0f, e->sizeMax = 7.0f;
        e->factor = 0.99f, e->lifeDecay = 0.016f;
        e->gravity = Vec3(0, -0.2f, 0);
        e->reset();
    }
}

void cHorseActor::updateShadow() {
    if (!shadowRecord || !shadowPivotRecord) return;
    // The blob gives way to real-time shadows and is hidden while the horse is a ragdoll.
    if ((horse && horse->animationMode == actorModel::kRagdoll) || k3dCore.realTimeShadowsOn) {
        objectHide(shadowObj);
        return;
    }
    if (!terrain) return;
    objectShow(shadowObj);
    const Vec3 at = shadowPivotRecord->position;
    // updatePosition turned this pivot to the heading plus 90, so angle 0 here is the runner's
    // right and -90 its front. The shadow's pitch therefore follows the slope across the runner,
    // and its roll the slope along it.
    const float base = shadowPivotRecord->angles.y;
    const auto height = [&](float angle) {
        const float a = (base + angle) * kDegrees;
        return terrain->getHeight(at.x + std::sin(a), at.z + std::cos(a));
    };
    shadowPitch = angleApproach((height(180) - height(0)) * 15.0f, shadowPitch, 1.0f);
    shadowRoll = angleApproach((height(90) - height(-90)) * 15.0f, shadowRoll, 1.0f);
    objectRotate(shadowObj, shadowPitch, 0, shadowRoll);
    // The picture changes on every third call only, and outside a race it rests on the first cell.
    if (++shadowFrames % 3 == 0 && horse) {
        if (!racing) {
            shadowCellU = shadowCellV = 0;
        } else if (horseFrameEnd != horseFrameStart) {
            // The range is spread over cells 0 to 11, eight in the first row and four in the
            // second. Halfway gives 5.5, so cell 5 of row 0; at 0.8 it is 8.8, so cell 0 of row 1.
            // A frame outside the range keeps the last cell.
            const int cell = static_cast<int>((horse->frame - static_cast<float>(horseFrameStart)) /
                                              static_cast<float>(horseFrameEnd - horseFrameStart) * 11.0f);
            if (cell >= 0 && cell <= 7) shadowCellU = cell, shadowCellV = 0;
            else if (cell >= 8 && cell <= 11) shadowCellU = cell - 8, shadowCellV = 1;
        }
    }
    if (renderMode == kRendererOpenGLAlt || shadowRecord->meshes.empty()) return;
    // The cell's window of the shadow atlas, written over the quad's corners.
    K3D::cMesh* m = shadowRecord->meshes[0];
    vertexLayout layout;
    if (!m || !m->getVertexFormat(layout) || !layout.tex[0][0]) return;
    const std::vector<std::uint8_t>& base0 = m->baseVertices.size() == m->vertices.size() ? m->baseVertices : m->vertices;
    const auto uvAt = [&](int v) {
        return static_cast<std::size_t>(v) * static_cast<std::size_t>(m->vertexSize) +
               static_cast<std::size_t>(layout.tex[0][0]) * 4;
    };
    // The quad's own extent is measured so that each corner can be told left from right and top
    // from bottom. That still works on coordinates an earlier call rewrote, as the corners keep
    // their sides.
    float lowU = 1e9f, highU = -1e9f, lowV = 1e9f, highV = -1e9f;
    for (int v = 0; v < m->vertexCount; ++v) {
        float uv[2];
        std::memcpy(uv, base0.data() + uvAt(v), 8);
        lowU = std::min(lowU, uv[0]), highU = std::max(highU, uv[0]);
        lowV = std::min(lowV, uv[1]), highV = std::max(highV, uv[1]);
    }
    constexpr float kCellU = 245.0f / 2048.0f, kCellV = 0.45f;
    for (int v = 0; v < m->vertexCount; ++v) {
        float uv[2];
        std::memcpy(uv, base0.data() + uvAt(v), 8);
        // Cell 3 of row 1 spans about 0.359 to 0.479 in u and 0.45 to 0.90 in v.
        const float out[2] = {kCellU * static_cast<float>(shadowCellU) + (uv[0] > (lowU + highU) / 2 ? kCellU : 0.0f),
                              kCellV * static_cast<float>(shadowCellV) + (uv[1] > (lowV + highV) / 2 ? kCellV : 0.0f)};
        std::memcpy(m->vertices.data() + uvAt(v), out, 8);
    }
    m->verticesChanged = 1;
}
