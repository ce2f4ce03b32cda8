// Animation commands, key evaluation and posing.
#include "engine3d/core/animation.h"

#include <cmath>

#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_tree.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/skinning.h"

namespace {

// Turns animation keys into frame matrices and holds the play state that picks the frame. The
// commands look an object up by number and write fields of its record; none of them poses it. The
// pose is made when objectUpdateFrameMatrices runs: it fills the local matrices through poseAt,
// composes them down the tree and then refreshes the skin. Each track value starts with a key
// search that stores its place in the track, so even reading a value writes to the track. The
// bounds code enters through two installed hooks.
constexpr float kPercentBack = 100.00001f;

// The index of the key in force at t, remembered in the track's search position.
template <typename Key>
int findKey(const std::vector<Key>& keys, int count, int32_t& search, float t) {
    // The smaller of the stated count and the real array size, so a count beyond the array cannot
    // index past its end.
    const int n = std::min(count, static_cast<int>(keys.size()));
    if (n <= 0) return -1;
    int s = search;
    // Time that moves forward resumes from the last key. With keys at 0, 10 and 20 and the search
    // at 0, t = 12 steps once to key 1; a later t = 3 lies before key 1, so the scan below starts
    // over and finds key 0.
    if (s >= 0 && s < n && t >= static_cast<float>(keys[s].time)) {
        while (s + 1 < n && t >= static_cast<float>(keys[s + 1].time)) ++s;
    } else {
        int found = -1;
        for (int i = 0; i < n && t >= static_cast<float>(keys[i].time); ++i) found = i;
        if (found >= 0) s = found;
        if (s < 0 || s >= n) s = 0;
    }
    search = s;
    return s;
}

// Steps from the key in force along its own slope, without reading the next key's value. A key at
// time 10 with value 2 and slope 0.5 gives 4 at t = 14. The last key has nothing to run towards
// and holds its value.
Vec3 slopedValue(const std::vector<positionKey>& keys, int count, int32_t& search, float t) {
    int k = findKey(keys, count, search, t);
    if (k < 0) return Vec3();
    const positionKey& key = keys[k];
    if (k + 1 >= std::min(count, static_cast<int>(keys.size()))) return key.value;
    const float dt = t - static_cast<float>(key.time);
    return key.value + Vec3(key.extra[0], key.extra[1], key.extra[2]) * dt;
}

// The keys of a clone are its master's.
animationTrack* keySource(animationTrack* t) { return t->masterTrack ? t->masterTrack : t; }

void poseAt(objectRecord* o, float t) {
    for (frameRecord* f : o->frames)
        if (f) f->localMatrix = f->baseMatrix;
    if (!o->animation) return;
    // One baked matrix per track, in chain order. The row also advances past tracks with no bound
    // frame, so the later ones keep their places.
    int row = o->bakedIndex;
    for (animationTrack* track = o->animation->tracks.get(); track; track = track->next.get()) {
        // A negative time leaves the frames in the base pose set above.
        if (t < 0.0f) continue;
        frameRecord* f = track->frame;
        if (f) {
            // Keyed frames start from limbTransform instead of baseMatrix; a baked matrix then
            // replaces it whole, while keys multiply onto it in the order scale, rotation,
            // translation.
            f->localMatrix = f->limbTransform;
            if (o->animationMode == kAnimationBaked) {
                if (o->bakedMatrices) f->localMatrix = o->bakedMatrices[row];
            } else if (o->animationMode != kAnimationNone) {
                // A clone reads its master's keys and also moves the master's search positions,
                // but the matrix goes to the clone's own frame.
                animationTrack* keys = keySource(track);
                Mat4 m;
                if (keys->scaleKeyCount > 0) {
                    Vec3 s = trackScale(keys, t);
                    f->localMatrix = f->localMatrix * mat4Scaling(m, s.x, s.y, s.z);
                }
                if (keys->rotationKeyCount > 0)
                    f->localMatrix = f->localMatrix * mat4RotationQuaternion(m, trackRotation(keys, t));
                if (keys->positionKeyCount > 0) {
                    Vec3 p = trackPosition(keys, t);
                    f->localMatrix = f->localMatrix * mat4Translation(m, p.x, p.y, p.z);
                }
                // Matrix keys go on the left of the product, unlike the three kinds above, so
                // swapping the operands changes the pose.
                if (keys->matrixKeyCount > 0) f->localMatrix = trackMatrix(keys, t) * f->localMatrix;
            }
        }
        ++row;
    }
}

// Calls poseAt directly, so the bounds code gets the pose at t even when appliedFrame equals the
// current frame.
void poseForBounds(objectRecord* o, float t) {
    if (o) poseAt(o, t);
}

void skinForBounds(objectRecord*, K3D::cMesh* mesh) { meshSoftwareSkin(mesh); }

// Starts the object playing, once or in a loop; the frame and range are the caller's.
template <typename Change>
void startPlaying(int number, uint8_t looping, Change range) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return;
    o->playing = 1;
    o->looping = looping;
    range(o);
}

template <typename Change>
void withObject(int number, Change change) {
    if (objectRecord* o = objectGetOwn(number)) change(o);
}

}  // namespace

Vec3 trackPosition(animationTrack* t, float time) {
    return t ? slopedValue(t->positionKeys, t->positionKeyCount, t->positionSearch, time) : Vec3();
}

// Without a track the scale is one, which leaves a matrix unchanged, where a position falls back
// to a default vector.
Vec3 trackScale(animationTrack* t, float time) {
    return t ? slopedValue(t->scaleKeys, t->scaleKeyCount, t->scaleSearch, time) : Vec3(1, 1, 1);
}

Quat trackRotation(animationTrack* t, float time) {
    if (!t) return Quat(0, 0, 0, 1);
    int k = findKey(t->rotationKeys, t->rotationKeyCount, t->rotationSearch, time);
    if (k < 0) return Quat(0, 0, 0, 1);
    const int n = std::min(t->rotationKeyCount, static_cast<int>(t->rotationKeys.size()));
    const rotationKey& a = t->rotationKeys[k];
    if (k + 1 >= n) return a.value;
    const rotationKey& b = t->rotationKeys[k + 1];
    const float span = static_cast<float>(b.time - a.time);
    // Two keys at the same time would divide by zero; the weight 0 then keeps the first key.
    float g = span != 0.0f ? (time - static_cast<float>(a.time)) / span : 0.0f;
    float h = 1.0f - g;
    float c = a.value.x * b.value.x + a.value.y * b.value.y + a.value.z * b.value.z + a.value.w * b.value.w;
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // other sign is nearer. Flipping g takes the shorter way round; h is already computed from the
    // unflipped g and must stay so.
    if (c < 0.0f) {
        c = -c;
        g = -g;
    }
    // Spherical weights, used only when the keys are far enough apart, since the sine nears zero
    // for almost equal ones and the plain linear weights serve there. Keys a 90 degree turn apart
    // have c = 0.707, so halfway both weights are 0.383 / 0.707 = 0.541.
    if (1.0f - c > 0.001f) {
        const float theta = std::acos(c), s = std::sin(theta);
        h = std::sin(h * theta) / s;
        g = std::sin(g * theta) / s;
    }
    return Quat(a.value.x * h + b.value.x * g, a.value.y * h + b.value.y * g, a.value.z * h + b.value.z * g,
                a.value.w * h + b.value.w * g);
}

Mat4 trackMatrix(animationTrack* t, float time) {
    if (!t) return mat4Identity();
    int k = findKey(t->matrixKeys, t->matrixKeyCount, t->matrixSearch, time);
    if (k < 0) return mat4Identity();
    const matrixKey& key = t->matrixKeys[k];
    if (k + 1 >= std::min(t->matrixKeyCount, static_cast<int>(t->matrixKeys.size()))) return key.value;
    // Every matrix element moves linearly by its change per time unit; the last key returned above
    // has no such step.
    return key.value + key.change * (time - static_cast<float>(key.time));
}

void objectAnimateFrames(objectRecord* o, float t) {
    if (!o) return;
    // The test compares the object's own two frames and ignores t, so a match gives the base pose
    // whatever time was asked for.
    if (o->appliedFrame == o->frame) {
        for (frameRecord* f : o->frames)
            if (f) f->localMatrix = f->baseMatrix;
        return;
    }
    poseAt(o, t);
}

void objectUpdateFrameMatrices(objectRecord* o) {
    if (!o || !o->rootFrame) return;
    // The local matrices must be final before the tree is composed from them, and the pose refresh
    // comes after both.
    objectAnimateFrames(o, o->frame);
    Mat4 id = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &id);
    objectRefreshPose(o);
}

void animationInstallBoundsHooks() {
    boundsPoseFrames = poseForBounds;
    boundsSkinMesh = skinForBounds;
}

void objectPlay(int number) {
    startPlaying(number, 0, [](objectRecord* o) { o->frame = 0; });
}

void objectPlayFrom(int number, float start) {
    startPlaying(number, 0, [&](objectRecord* o) {
        o->frame = start;
        // An end before the new start is moved to the last frame: with endFrame 20, start 30 and
        // frameTotal 100 it becomes 100, while an endFrame of 50 stays.
        if (o->endFrame < start) o->endFrame = o->frameTotal;
    });
}

void objectPlayRange(int number, float start, float end) {
    startPlaying(number, 0, [&](objectRecord* o) {
        o->frame = start;
        o->endFrame = end;
    });
}

void objectLoop(int number) {
    startPlaying(number, 1, [](objectRecord* o) { o->frame = 0; });
}

void objectLoopFrom(int number, float start) {
    startPlaying(number, 1, [&](objectRecord* o) {
        o->startFrame = start;
        if (o->frame < start) o->frame = start;
    });
}

void objectLoopRange(int number, float start, float end) {
    startPlaying(number, 1, [&](objectRecord* o) {
        o->startFrame = start;
        o->endFrame = end;
        // A frame already inside the range plays on, unlike objectPlayRange, which jumps to the
        // start. For 10 to 20, frame 15 stays, while 5 and 25 both go to 10.
        if (o->frame < start) o->frame = start;
        if (end < o->frame) o->frame = start;
    });
}

void objectStop(int number) {
    withObject(number, [](objectRecord* o) { o->playing = o->looping = 0; });
}

void objectSetSpeed(int number, int percent) {
    withObject(number, [&](objectRecord* o) { o->speed = percent / 100.0f; });
}

void objectSetFrame(int number, float frame) {
    withObject(number, [&](objectRecord* o) {
        // The exact comparison works because objectSetBlendSpeed stores 100 / 100.0f, which is
        // exactly 1.
        if (o->blendSpeed == 1.0f || o->playing) {
            o->frame = frame;
        } else {
            // The current frame is only recorded as the blend's origin here; o->frame itself does
            // not move yet.
            o->blending = 1;
            o->blendFrom = o->frame;
            o->blendTo = frame;
            o->blendProgress = 0.0f;
        }
        o->frameChanged = 1;
        if (!o->frames.empty() && o->rootFrame) o->rootFrame->limbFlags &= 1;
    });
}

void objectSetFrameInt(int number, int frame) { objectSetFrame(number, static_cast<float>(frame)); }

void objectSetBlendSpeed(int number, int percent) {
    withObject(number, [&](objectRecord* o) {
        o->blendSpeed = percent / 100.0f;
        // Full speed means no blending, so a blend under way is dropped; other speeds leave it
        // running.
        if (percent == 100) o->blending = 0;
    });
}

void objectAppendAnimationFile(int number, const char* path, float start) {
    withObject(number, [&](objectRecord* o) {
        if (!o->animation) return;
        const float k = static_cast<float>(o->animation->frameCount);
        // Written as a negated range so that a NaN start is refused too. With k = 40, starts from
        // 40 to 41 pass, and the cast below makes 40.9 into 40.
        if (!(start >= k && start <= k + 1.0f)) return;
        const int32_t before = o->animation->frameCount;
        objectAppendAnimation(o, path, static_cast<int>(start));
        // The end frame moves only if the append really changed the count.
        if (o->animation->frameCount != before) o->endFrame = static_cast<float>(o->animation->frameCount);
    });
}

void limbSetAnimationValue(int number, int limb, float value, int kind) {
    if (!limbExists(number, limb)) return;
    objectRecord* o = objectGetOwn(number);
    // The values are made on first use, one per frame, with -1 standing for no value.
    if (o->perLimbData.size() < o->frames.size()) o->perLimbData.resize(o->frames.size(), -1.0f);
    // An unknown kind keeps the old value. Since -1 and -2 are markers, setting -1 through kind 1
    // is the same as clearing.
    o->perLimbData[limb] = kind == 0 ? -1.0f : kind == 1 ? value : kind == 2 ? -2.0f : o->perLimbData[limb];
    o->frameChanged = 1;
}

int objectFrameTotal(int number) {
    objectRecord* o = objectGetOwn(number);
    return o ? static_cast<int>(o->frameTotal) : 0;
}
int objectPlaying(int number) {
    objectRecord* o = objectGetOwn(number);
    return o && o->playing ? 1 : 0;
}
int objectLooping(int number) {
    objectRecord* o = objectGetOwn(number);
    return o && o->looping ? 1 : 0;
}
float objectFrame(int number) {
    objectRecord* o = objectGetOwn(number);
    return o ? o->frame : 0.0f;
}
float objectSpeed(int number) {
    objectRecord* o = objectGetOwn(number);
    // The factor is a hair over 100 so that rounding in the stored fraction cannot bring a
    // positive whole percent back just below itself: a speed set as 50 reads slightly over 50 and
    // still truncates to 50.
    return o ? o->speed * kPercentBack : 0.0f;
}
float objectBlendSpeed(int number) {
    objectRecord* o = objectGetOwn(number);
    return o ? o->blendSpeed * kPercentBack : 0.0f;
}
