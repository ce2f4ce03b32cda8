// Object creation, loading, copying, instancing and deletion.
#include "engine3d/core/object_lifecycle.h"

#include <algorithm>
#include <cstring>

#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/skinning.h"

namespace {

// Fills, links and empties the numbered slots of the object table. Loads, copies and clones get
// their record by parsing a model image; loads and clones then go into their slot and are finished
// there by objectFinishSetup, while a copy is prepared first and placed last. Clones and instances
// point to a master through source and are counted in its copyCount, which tells objectDestroy to
// take them down before the master. Plain copies have no such link and outlive their original.
bool inRange(int number) { return number >= 1 && number <= kMaxObjectNumber; }

// Grows the table to reach number; false when it cannot.
bool reach(int number) {
    if (!inRange(number)) return false;
    // Numbers index the table directly, so the capacity must exceed the number: with capacity 100,
    // number 99 fits and 100 makes the table grow.
    return number < objectTableCapacity() || objectTableGrow(number);
}

objectRecord* slotRecord(int number) {
    if (!inRange(number) || number >= objectTableCapacity()) return nullptr;
    return k3dTables.objectTable[number].get();
}

void setManagerFlag(uint8_t K3D::cObjectManager::*flag) {
    if (objectManager) objectManager->*flag = 1;
}

void clearLimbWorld(objectRecord* o) {
    for (frameRecord* f : o->frames)
        if (f) f->limbWorldValid = 0;
}

// The master of an instance, the object itself otherwise.
objectRecord* masterOf(objectRecord* o) { return o && o->instanceOf ? o->instanceOf : o; }

// Sub-materials, mesh bounds and stages of the copied object's meshes, position by position.
void copyMeshAppearance(objectRecord* target, const objectRecord* source) {
    // A copy may have fewer or more meshes than its source, so only the pairs both sides have are
    // handled; a null on either side skips its pair.
    const size_t n = std::min(target->meshes.size(), source->meshes.size());
    for (size_t i = 0; i < n; ++i) {
        K3D::cMesh* t = target->meshes[i];
        const K3D::cMesh* s = source->meshes[i];
        if (!t || !s) continue;
        t->bounds = s->bounds;
        t->multiMaterial = s->multiMaterial;
        // For a source without sub-materials the flag is still copied, but the target's old count
        // and list stay as they were.
        if (s->multiMaterial) {
            t->subMaterialCount = s->subMaterialCount;
            t->subMaterials = s->subMaterials;
        }
        meshCopyStages(t, s);
    }
}

void runDeleteCallbacks(int number) {
    objectRecord* o = slotRecord(number);
    if (!o) return;
    // A callback may delete objects; work from a copy of the list.
    std::vector<objectDeleteCallback> callbacks(o->deleteCallbacks.begin(),
                                                o->deleteCallbacks.begin() + o->deleteCallbackCount);
    // Since the list is a copy, the remaining callbacks still run after one of them has deleted
    // the object.
    for (const objectDeleteCallback& c : callbacks)
        if (c.callback) c.callback(number, c.user);
}

}  // namespace

void objectCopyTransformBlock(objectRecord* t, const objectRecord* s) {
    // Takes hasInstances along with the placement, so a caller that needs its own value must set
    // it after this call.
    if (!t || !s || t == s) return;
    t->position = s->position;
    t->angles = s->angles;
    t->scale = s->scale;
    t->look = s->look;
    t->up = s->up;
    t->right = s->right;
    t->previousPosition = s->previousPosition;
    t->freeRotation = s->freeRotation;
    t->usePivot = s->usePivot;
    t->glued = s->glued;
    t->lockedMatrix = s->lockedMatrix;
    t->glueObject = s->glueObject;
    t->glueLimb = s->glueLimb;
    t->hasInstances = s->hasInstances;
    t->translationMatrix = s->translationMatrix;
    t->rotationMatrix = s->rotationMatrix;
    t->rotationX = s->rotationX;
    t->rotationY = s->rotationY;
    t->rotationZ = s->rotationZ;
    t->tiltMatrix = s->tiltMatrix;
    t->tiltX = s->tiltX;
    t->tiltIdentity = s->tiltIdentity;
    t->tiltZ = s->tiltZ;
    t->scaleMatrix = s->scaleMatrix;
    t->scaleRotation = s->scaleRotation;
    t->worldMatrix = s->worldMatrix;
    t->freeRotationMatrix = s->freeRotationMatrix;
    t->pivotMatrix = s->pivotMatrix;
}

void pathFolder(const char* path, char (&folder)[260]) {
    folder[0] = 0;
    if (!path) return;
    const size_t length = std::strlen(path);
    for (size_t i = length; i-- > 1;) {
        if (path[i] != '\\' && path[i] != '/') continue;
        // A folder that does not fit the buffer is not used: textures then come from the
        // current directory rather than from a cut path.
        if (i + 1 < sizeof folder) {
            // Keeps the separator: "a/b.x" has it at index 1, so two characters are copied and the
            // terminator goes to index 2. The longest folder is 259 characters plus the
            // terminator.
            std::memcpy(folder, path, i + 1);
            folder[i + 1] = 0;
        }
        return;
    }
}

bool objectCreateNamed(int number, const char* name) {
    if (!objectCreationGuard(number)) return false;
    std::unique_ptr<objectRecord> o;
    bool meshMade = objectCreateWithMesh(name, o);
    objectTablePlace(number, std::move(o));
    return meshMade;
}

bool objectMakeEmpty(int number, const char* name, int limbCount) {
    if (!objectCreateNamed(number, name)) return false;
    objectRecord* o = slotRecord(number);
    frameRecord* at = o->rootFrame.get();
    // The root already counts as the first limb, so a limbCount of 3 adds two frames, each the
    // child of the one before; 1 or less leaves just the root.
    for (int i = 1; i < limbCount; ++i) {
        auto f = std::make_unique<frameRecord>();
        f->mesh = meshCreate();
        at = at->addChild(std::move(f));
    }
    return true;
}

// Works on the record already in the slot and rebuilds what parsing does not settle: frame lists,
// bone links, base vertices, bounds and buffer mode. After a false result the record may have been
// destroyed, so callers must look the slot up again before touching it.
bool objectFinishSetup(int number) {
    objectRecord* o = slotRecord(number);
    if (!o) return false;
    o->number = o->numberCopy = number;
    o->dynamicVertices = 0;
    o->batchSlot = 0;
    o->bakedIndex = 0;
    o->animationMode = kAnimationFinished;
    if (!objectRebuildFrames(o) || o->frames.empty()) {
        objectTableRemove(number);
        return false;
    }
    if (o->animation) {
        animationTrack* first = o->animation->tracks.get();
        if (first && first->bindBones && !o->meshes.empty()) {
            // The links are allocated before the bones are bound to frames, and both steps need a
            // first track with bindBones set and at least one mesh.
            meshAllocateBoneLinks(o->meshes);
            objectBindBones(o->meshes, o->rootFrame.get());
        }
        // An animation without tracks is dropped before objectPrepareAnimation sees the object.
        if (!first) o->animation.reset();
    }
    objectPrepareAnimation(o);
    for (K3D::cMesh* m : o->meshes) meshKeepBaseVertices(m);
    clearLimbWorld(o);
    o->frameChanged = 1;
    o->bounds.scaledSphereRadius = 0.001f;
    if (k3dTables.autoCollision) {
        if (!objectComputeBounds(o)) {
            objectUnregisterNumber(number);
            return false;
        }
        o->bounds.collisionType = kCollisionSphere;
        o->bounds.axisAligned = 1;
    }
    o->geometryDirty = 1;
    setManagerFlag(&K3D::cObjectManager::meshesChanged);
    o->bufferMode = k3dTables.newObjectBufferMode;
    return true;
}

bool objectLoad(const char* path, int number) { return objectLoadFile(path, number, 0, 0, false); }
bool objectLoadFlagged(const char* path, int number, bool skipTextures) {
    return objectLoadFile(path, number, 0, 0, skipTextures);
}
bool objectLoadMode(const char* path, int number, int textureMode) {
    return objectLoadFile(path, number, textureMode, 0, false);
}
bool objectLoadModeFlags(const char* path, int number, int textureMode, int textureFlags) {
    return objectLoadFile(path, number, textureMode, textureFlags, false);
}

namespace {

// Steps after a parse: the animation kept or dropped, finished, the number registered.
bool finishLoaded(int number, std::unique_ptr<objectRecord> loaded) {
    if (!loaded) return false;
    // Dropping the animation before objectFinishSetup means that no bones are bound for it either.
    if (!k3dTables.keepAnimation) loaded->animation.reset();
    // Indexes the table without a check: the callers have already made room with reach.
    k3dTables.objectTable[number] = std::move(loaded);
    if (!objectFinishSetup(number)) return false;
    objectRecord* o = slotRecord(number);
    if (!o || o->meshes.empty()) return false;
    o->numberCopy = number;
    objectRegisterNumber(number);
    return true;
}

}  // namespace

bool objectLoadFile(const char* path, int number, int textureMode, int textureFlags, bool skipTextures) {
    // Checked before the slot is cleared, so a bad number or a null path leaves the present object
    // alone.
    if (!reach(number) || !path) return false;
    // The slot is cleared before reading so that a failed load leaves it empty; what it held is
    // destroyed with its instances and clones rather than left behind.
    if (objectGet(number)) objectDestroy(number);
    objectTableRemove(number);
    std::unique_ptr<objectRecord> loaded;
    if (!objectLoadModelFile(path, loaded)) return false;
    if (!finishLoaded(number, std::move(loaded))) return false;
    char folder[260];
    pathFolder(path, folder);
    if (!skipTextures)
        for (K3D::cMesh* m : objectGetOwn(number)->meshes) meshLoadTextures(m, folder, textureMode, textureFlags);
    return true;
}

// Clears the slot before parsing, as objectLoadFile does, so an image that fails to parse still
// costs the old object. No textures are loaded on this path.
bool objectLoadFromMemory(const uint8_t* begin, const uint8_t* end, int number) {
    if (!reach(number)) return false;
    if (objectGet(number)) objectDestroy(number);
    objectTableRemove(number);
    std::unique_ptr<objectRecord> loaded;
    if (!objectReadImage(loaded, begin, end)) return false;
    return finishLoaded(number, std::move(loaded));
}

bool objectSave(const char* path, int number, bool restoreVertices) {
    objectRecord* o = objectGetOwn(number);
    return o && objectSaveModelFile(path, o, restoreVertices);
}

namespace {

// The shared start of a copy and a clone: guards, the object copied and its image parsed.
objectRecord* copyTarget(int number, int source, std::unique_ptr<objectRecord>& copy, bool restoreFirst) {
    // The target slot must be free. Growing the table comes last, so a refused request does not
    // enlarge it.
    if (!inRange(number) || objectGetOwn(number) || !objectGet(source) || !reach(number)) return nullptr;
    // Copying an instance copies its master, because an instance record is built without meshes or
    // frames of its own.
    objectRecord* copied = masterOf(objectGet(source));
    if (restoreFirst) objectRestoreVertices(copied);
    if (!objectCopyByImage(copy, copied) || !copy) return nullptr;
    return copied;
}

}  // namespace

bool objectCopy(int number, int source) {
    std::unique_ptr<objectRecord> copy;
    objectRecord* copied = copyTarget(number, source, copy, false);
    if (!copied) return false;
    const objectRecord* given = objectGet(source);
    copy->bufferMode = 0;
    copied->appliedFrame = -1.0f;
    copy->number = copy->numberCopy = number;
    if (!objectRebuildFrames(copy.get()) || copy->frames.empty()) return false;
    for (K3D::cMesh* m : copy->meshes) meshKeepBaseVertices(m);
    clearLimbWorld(copy.get());
    copy->frameChanged = 0;
    copy->geometryDirty = 0;
    // Bounds come from the object named by the caller, while meshes and transform come from its
    // master; the two differ when source is an instance.
    copy->bounds = given->bounds;
    copy->dynamicVertices = 0;
    copyMeshAppearance(copy.get(), copied);
    objectCopyTransformBlock(copy.get(), copied);
    objectTablePlace(number, std::move(copy));
    return true;
}

bool objectClone(int number, int source) {
    std::unique_ptr<objectRecord> copy;
    objectRecord* cloned = copyTarget(number, source, copy, true);
    if (!cloned) return false;
    const boundsRecord givenBounds = objectGet(source)->bounds;
    copy->source = cloned;
    ++cloned->copyCount;
    if (copy->animation && cloned->animation) {
        animationTrack* master = cloned->animation->tracks.get();
        // Both track lists are walked in step. The clone gives up its own keys and refers to the
        // master's track at the same position; if the master's list ends first, the remaining
        // tracks get a null masterTrack. The clone therefore relies on the master staying alive,
        // which objectDestroy respects by destroying clones first.
        for (animationTrack* t = copy->animation->tracks.get(); t; t = t->next.get()) {
            t->positionKeys.clear();
            t->rotationKeys.clear();
            t->scaleKeys.clear();
            t->matrixKeys.clear();
            t->masterTrack = master;
            if (master) master = master->next.get();
        }
    }
    copy->bufferMode = 0;
    cloned->appliedFrame = -1.0f;
    objectRefreshPose(cloned);
    copy->numberCopy = number;
    // Not yet in the table: a failure below must undo the link to the source.
    objectRecord* raw = copy.get();
    k3dTables.objectTable[number] = std::move(copy);
    if (!objectFinishSetup(number)) {
        --cloned->copyCount;
        // objectFinishSetup may already have removed the record, so raw is only compared here,
        // never followed.
        if (objectRecord* left = slotRecord(number); left == raw) objectTableRemove(number);
        return false;
    }
    // These values are set after objectFinishSetup because it writes its own collision settings
    // and buffer mode over them.
    raw->bounds = givenBounds;
    raw->bufferMode = 0;
    raw->dynamicVertices = 0;
    const size_t n = std::min(raw->meshes.size(), cloned->meshes.size());
    for (size_t i = 0; i < n; ++i)
        if (raw->meshes[i] && cloned->meshes[i]) meshShareEffect(raw->meshes[i], cloned->meshes[i], true);
    objectRestoreVertices(raw);
    objectRegisterNumber(number);
    copyMeshAppearance(raw, cloned);
    objectCopyTransformBlock(raw, cloned);
    return true;
}

bool objectInstance(int number, int source) {
    if (!objectCreationGuard(number)) return false;
    objectRecord* given = objectGet(source);
    if (!given) return false;
    objectRecord* master = masterOf(given);
    auto o = std::make_unique<objectRecord>();
    // Links go to the master, never to another instance. If 2 is an instance of 1 and 3 is made
    // from 2, then 3 points to 1 and the copyCount of 1 becomes 2, while bounds and transform come
    // from 2.
    o->instanceOf = o->source = master;
    ++master->copyCount;
    given->hasInstances = 1;
    o->number = o->numberCopy = number;
    o->dynamicVertices = 0;
    o->batchSlot = 0;
    o->bounds = given->bounds;
    o->limbVisibility.assign(master->frames.size(), 1);
    objectCopyTransformBlock(o.get(), given);
    o->usePivot = given->usePivot;
    o->pivotMatrix = given->pivotMatrix;
    // The transform block has just brought over the 1 set on the given object, so the new instance
    // must clear it.
    o->hasInstances = 0;
    objectTablePlace(number, std::move(o));
    return true;
}

// Calls no delete callbacks itself, so clones and instances that go down with their master do so
// without theirs being run from here.
bool objectDestroy(int number) {
    objectRecord* o = objectGet(number);
    if (!o) return false;
    if (o->source) {
        // The master must be uncounted while this record still exists and can name it.
        --o->source->copyCount;
        o->source = nullptr;
    }
    if (o->instanceOf) {
        // Nothing uses an instance as its source, since clones and instances link to the master,
        // so no search for dependents is needed.
        o->limbVisibility.clear();
    } else if (o->copyCount != 0) {
        auto& numbers = k3dTables.objectNumbers;
        for (int i = 0; i < static_cast<int>(numbers.size()); ++i) {
            objectRecord* other = slotRecord(numbers[i]);
            if (!other || other->source != o) continue;
            // The nested call lowers this object's copyCount and handles the dependent's own
            // clones in the same way.
            objectDestroy(numbers[i]);
            --i;  // the entry at i is gone: look at its successor next
        }
    }
    // A vertex lock on the object would outlive its meshes.
    vertexLockForget(o);
    objectTableRemove(number);
    return true;
}

void objectDelete(int number) {
    if (!objectGet(number)) return;
    // Callbacks run while the object is still in its slot, so they can look it up by number. If
    // one of them deletes it, objectDestroy finds nothing and returns false.
    runDeleteCallbacks(number);
    objectDestroy(number);
    setManagerFlag(&K3D::cObjectManager::listsDirty);
}

void objectDeleteAndRefresh(int number) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    // Read before the callbacks, because the record is gone by the time the value is tested.
    const uint8_t bufferMode = o->bufferMode;
    runDeleteCallbacks(number);
    objectDestroy(number);
    if (bufferMode == 0 && objectManager) objectManager->reuploadFlaggedMeshes();
    setManagerFlag(&K3D::cObjectManager::listsDirty);
}

void objectDeleteRange(int first, int last) {
    // A zero at either end cancels the call, but a negative first is clamped: -5 to 3 deletes
    // objects 1 to 3.
    if (first == 0 || last == 0 || last < first) return;
    first = std::max(first, 1);
    last = std::min(last, kMaxObjectNumber);
    for (int n = first; n <= last; ++n) {
        // Looked up afresh for each number, since destroying an earlier master may have removed
        // its clones and instances further along the range.
        if (!objectGet(n)) continue;
        runDeleteCallbacks(n);
        objectDestroy(n);
    }
    if (objectManager) objectManager->reuploadFlaggedMeshes();
    setManagerFlag(&K3D::cObjectManager::listsDirty);
}

void objectAddDeleteCallback(int number, void (*callback)(int objectNumber, void* user), void* user) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return;
    if (o->deleteCallbacks.empty()) {
        objectDeleteCallback unused;
        unused.user = reinterpret_cast<void*>(static_cast<intptr_t>(-1));
        // The list gets its full size on first use, so deleteCallbackCount, not the vector's size,
        // tells how many entries are in use. Once 25 are taken, further callbacks are dropped
        // without notice.
        o->deleteCallbacks.assign(kMaxDeleteCallbacks, unused);
        o->deleteCallbackCapacity = kMaxDeleteCallbacks;
    }
    if (o->deleteCallbackCount >= kMaxDeleteCallbacks) return;
    o->deleteCallbacks[o->deleteCallbackCount++] = {callback, user};
}

void k3dSetAutoCollision(bool on) { k3dTables.autoCollision = on ? 1 : 0; }
void k3dSetKeepAnimation(bool on) { k3dTables.keepAnimation = on ? 1 : 0; }

void k3dSetNewObjectBufferMode(int mode) {
    // Even modes store 1 and odd modes 0: modes 0 and 2 give 1, mode 1 gives 0. Objects pick the
    // value up in objectFinishSetup, so existing ones keep theirs.
    k3dTables.newObjectBufferMode = (mode % 2 == 0) ? 1 : 0;
    setManagerFlag(&K3D::cObjectManager::listsDirty);
}
