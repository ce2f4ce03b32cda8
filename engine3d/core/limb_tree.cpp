// Frame tree editing, limb world data and appended animation.
#include "engine3d/core/limb_tree.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <vector>

#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/skinning.h"

namespace {

// Keeps an object's frame tree and its animation tracks in step. Tracks point at frames without
// owning them, while frames are owned by unique_ptr through their parent or previous sibling, so
// adding a frame also adds a track and deleting one removes the tracks of its whole subtree first.
// World data of a limb is worked out on request and cached behind a flag in the frame. Appending
// an animation pairs tracks by name, copies the keys over and then has the object's animation and
// bounds worked out again. Names are cut to 255 characters, and a null name leaves the target as
// it was.
void copyName(char (&to)[256], const char* from) {
    if (!from) return;
    const std::size_t n = strnlen(from, sizeof to - 1);
    std::memcpy(to, from, n);
    to[n] = '\0';
}

// The file's keys, moved by offset, after the object's keys of the same kind.
template <typename Key>
void appendKeys(std::vector<Key>& keys, int32_t& count, const std::vector<Key>& more, int32_t moreCount,
                int offset) {
    // The stored count and the vector's size may disagree, so the smaller of the two decides how
    // many keys are real.
    const size_t own = static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(keys.size())));
    const size_t extra = static_cast<size_t>(std::clamp<int32_t>(moreCount, 0, static_cast<int32_t>(more.size())));
    if (extra == 0) return;
    // Cuts off entries beyond the count, or the new keys would land behind them. With count 3,
    // size 5 and two keys to add, the vector is cut to 3 and ends with 5.
    keys.resize(own);
    keys.reserve(own + extra);
    for (size_t i = 0; i < extra; ++i) {
        keys.push_back(more[i]);
        keys.back().time += offset;
    }
    count = static_cast<int32_t>(keys.size());
}

}  // namespace

void limbUpdateWorldData(objectRecord* object, frameRecord* frame) {
    // While the flag is 1 the cached values stand, so a later change of either matrix shows up
    // only once the flag has been cleared.
    if (!object || !frame || frame->limbWorldValid == 1) return;
    Mat4 w;
    mat4Multiply(w, frame->combinedMatrix, object->worldMatrix);
    frame->limbWorldMatrix = w;
    frame->limbWorldPosition = Vec3(w(3, 0), w(3, 1), w(3, 2));
    // The scale of the first row, so that the angles come from a pure rotation.
    const float h = w(0, 3) + w(3, 3);
    // For an affine matrix h is 0 + 1 = 1, and s is the length of row 0: a first row of (0, 2, 0)
    // gives 2.
    float s = 0.0f;
    if (h != 0.0f) {
        const float x = w(0, 0) / h, y = w(0, 1) / h, z = w(0, 2) / h;
        s = std::sqrt(x * x + y * y + z * z);
    }
    // Only the upper 3x3 is filled in below, so translation stays out of the angles. A zero s
    // leaves the elements undivided.
    Mat4 r = mat4Identity();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r(i, j) = s != 0.0f ? w(i, j) / s : w(i, j);
    frame->limbWorldAngles = matrixToEuler(r);
    frame->limbWorldValid = 1;
}

void trackAdd(frameRecord* frame, objectRecord* object) {
    if (!frame || !object || !object->animation || !object->animation->tracks) return;
    animationTrack* last = object->animation->tracks.get();
    while (last->next) last = last->next.get();
    last->next = animationTrackNew();
    // The name is what objectAppendAnimation matches on; the frame pointer is what
    // trackRemoveForFrame looks for.
    copyName(last->next->name, frame->name);
    last->next->frame = frame;
}

bool trackRemoveForFrame(std::unique_ptr<animationTrack>& head, frameRecord* frame) {
    // Walking the owning pointers rather than the tracks lets the head be removed in the same way
    // as any later track.
    for (std::unique_ptr<animationTrack>* slot = &head; *slot; slot = &(*slot)->next) {
        if ((*slot)->frame != frame) continue;
        // Holds the track alive while its successor moves into the slot; it is destroyed on
        // return.
        std::unique_ptr<animationTrack> gone = std::move(*slot);
        *slot = std::move(gone->next);
        return false;
    }
    return true;
}

frameRecord* limbAdd(objectRecord* object, std::unique_ptr<K3D::cMesh> mesh, const char* name) {
    // The mesh was passed by value, so it is destroyed here when there is no root frame to take
    // the new limb.
    if (!object || !object->rootFrame) return nullptr;
    auto frame = std::make_unique<frameRecord>();
    copyName(frame->name, name);
    frame->mesh = std::move(mesh);
    frameRebuildLimbTransform(frame.get());
    // Has to follow the rebuild, so that localMatrix starts from the baseMatrix it leaves behind.
    frame->localMatrix = frame->baseMatrix;
    frameRecord* last = object->rootFrame.get();
    while (last->nextSibling) last = last->nextSibling.get();
    last->nextSibling = std::move(frame);
    trackAdd(last->nextSibling.get(), object);
    return last->nextSibling.get();
}

// Takes ownership: with a null parent the frame is destroyed together with its subtree. The
// returned pointer does not own.
frameRecord* limbLink(std::unique_ptr<frameRecord> frame, frameRecord* parent) {
    if (!frame || !parent) return nullptr;
    frameRecord* raw = parent->addChild(std::move(frame));
    raw->parent = parent;
    return raw;
}

bool limbUnlink(std::unique_ptr<frameRecord>& head, frameRecord* frame, std::unique_ptr<frameRecord>& taken) {
    if (!frame) return true;
    // Each chain with the frame whose first child it is (none for the head chain).
    struct Chain {
        std::unique_ptr<frameRecord>* first;
        frameRecord* parent;
    };
    // An explicit stack replaces recursion. The slot addresses kept in it stay valid because the
    // tree is changed only just before returning.
    std::vector<Chain> pending{{&head, nullptr}};
    while (!pending.empty()) {
        Chain chain = pending.back();
        pending.pop_back();
        for (std::unique_ptr<frameRecord>* slot = chain.first; *slot; slot = &(*slot)->nextSibling) {
            if (slot->get() != frame) {
                if ((*slot)->firstChild) pending.push_back({&(*slot)->firstChild, slot->get()});
                continue;
            }
            // The frame keeps its firstChild, so the whole subtree travels with it into taken.
            taken = std::move(*slot);
            *slot = std::move(taken->nextSibling);
            // A first child's place, and its parent link, go to its next sibling.
            if (slot == chain.first && chain.parent && *slot) (*slot)->parent = chain.parent;
            taken->parent = nullptr;
            return false;
        }
    }
    return true;
}

bool limbDelete(objectRecord* object, frameRecord* frame) {
    if (!object || !frame) return false;
    if (object->animation) {
        std::vector<frameRecord*> below{frame};
        // Starts at the first child, which is why the frame itself is put in the list by hand. The
        // list must be complete before the subtree is destroyed.
        walkFrames(frame->firstChild.get(), [&](frameRecord* f) { below.push_back(f); });
        // One frame may have several tracks and each call removes one: two tracks answer false,
        // false, then true.
        for (frameRecord* f : below)
            while (!trackRemoveForFrame(object->animation->tracks, f)) {
            }
    }
    std::unique_ptr<frameRecord> taken;
    // True from limbUnlink means not found.
    if (limbUnlink(object->rootFrame, frame, taken)) return false;
    taken.reset();
    return true;
}

bool objectAppendAnimation(objectRecord* object, const char* path, int offset) {
    if (!object || !object->animation || !path) return false;
    // The loaded object lives only for this call; its keys are copied, not moved.
    std::unique_ptr<objectRecord> file;
    if (!objectLoadModelFile(path, file) || !file || !file->animation) return false;
    bool matched = false;
    for (animationTrack* own = object->animation->tracks.get(); own; own = own->next.get()) {
        // The inner loop does not stop at a match, so file tracks sharing a name are all appended,
        // in file order.
        for (animationTrack* more = file->animation->tracks.get(); more; more = more->next.get()) {
            if (strcasecmp(own->name, more->name) != 0) continue;
            matched = true;
            // With offset 100, a file key at time 20 lands at 120.
            appendKeys(own->positionKeys, own->positionKeyCount, more->positionKeys, more->positionKeyCount, offset);
            appendKeys(own->rotationKeys, own->rotationKeyCount, more->rotationKeys, more->rotationKeyCount, offset);
            appendKeys(own->scaleKeys, own->scaleKeyCount, more->scaleKeys, more->scaleKeyCount, offset);
            appendKeys(own->matrixKeys, own->matrixKeyCount, more->matrixKeys, more->matrixKeyCount, offset);
        }
    }
    if (!matched) return false;
    // Grows by the file's full length whatever the offset: 100 and 50 give 150.
    object->animation->frameCount += file->animation->frameCount;
    objectPrepareAnimation(object);
    const bool bounded = objectComputeBounds(object);
    object->frameTotal = static_cast<float>(object->animation->frameCount);
    return bounded;
}
