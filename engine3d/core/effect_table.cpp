// Effect table and effect commands.
#include "engine3d/core/effect_table.h"

#include <cstring>

#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

std::array<std::unique_ptr<K3D::cSpecialEffect>, kMaxEffects> effectTable;
const Vec4* (*effectVectorLookup)(int number) = nullptr;
const Mat4* (*effectMatrixLookup)(int number) = nullptr;
std::unique_ptr<K3D::cSpecialEffect> (*specialEffectMaker)() = nullptr;

namespace K3D {

// The base effect only remembers the file name, a null one as empty text, and reports failure;
// drawing effects come from a derived class.
bool cSpecialEffect::load(const char* file, int, bool) {
    fileName = file ? file : "";
    return false;
}

bool cSpecialEffect::setupMesh(cMesh*) { return hasDeviceEffect(); }

}  // namespace K3D

std::unique_ptr<K3D::cSpecialEffect> specialEffectCreate() {
    // An installed maker takes precedence over the renderer check, so it decides the effect type
    // in every render mode.
    if (specialEffectMaker) return specialEffectMaker();
    // Direct3D 9 with its device draws D3DX effects; other modes have none.
    if (renderMode == kRendererDirect3D9 && g_d3d9Device) return std::make_unique<K3D::cSpecialEffectDX>();
    // The plain base object answers the same calls, but its load always fails.
    return std::make_unique<K3D::cSpecialEffect>();
}

namespace {

// The effect of a number whose parameters may be written.
K3D::cSpecialEffect* liveEffect(int number) {
    // An empty slot and an effect without a device effect both give null, so the parameter
    // commands below silently drop their writes.
    K3D::cSpecialEffect* e = effectGet(number);
    return e && e->hasDeviceEffect() ? e : nullptr;
}

// Run after an effect change: meshes flagged as changed are uploaded again and the manager's lists
// are marked as out of date.
void managerSteps() {
    if (!objectManager) return;
    objectManager->reuploadFlaggedMeshes();
    objectManager->listsDirty = 1;
    // Uploading the object's meshes comes with the object manager.
}

}  // namespace

K3D::cSpecialEffect* effectGet(int number) {
    // Numbers start at 1 and slots at 0, so number 1 is slot 0 and number 100 is slot 99; 0 and
    // 101 give null.
    if (number < 1 || number > kMaxEffects) return nullptr;
    return effectTable[number - 1].get();
}

bool effectLoad(const char* file, int number, int flag) {
    // A taken number is refused rather than replaced; effectDelete has to free it first.
    if (number < 1 || number > kMaxEffects || effectTable[number - 1]) return false;
    // The effect enters its slot before the file is loaded, which is why a failed load still
    // occupies the number.
    effectTable[number - 1] = specialEffectCreate();
    K3D::cSpecialEffect* e = effectTable[number - 1].get();
    e->counter = 0;
    return e->load(file, 0, flag == 1);
}

// Returns the number it was given whether or not an effect was there, so the result says nothing
// about success.
int effectDelete(int number) {
    K3D::cSpecialEffect* e = effectGet(number);
    if (!e) return number;
    // No mesh may keep pointing at the effect once it is freed.
    for (auto& slot : k3dTables.objectTable) {
        if (!slot) continue;
        // Meshes are matched by effect pointer, so those using another effect, or one made by
        // objectSetEffectFile, are left alone.
        for (K3D::cMesh* m : slot->meshes) {
            if (!m || m->effect != e) continue;
            m->effectFile[0] = 0;
            m->effect = nullptr;
            m->effectOn = 0;
        }
    }
    // Frees the effect, so this has to come after the scan above has cleared the pointers.
    effectTable[number - 1].reset();
    return number;
}

int effectExists(int number) { return effectGet(number) ? 1 : 0; }
// A number out of range is neither existing nor free: 101 gives 0 here and 0 from effectExists.
int effectNumberFree(int number) { return number >= 1 && number <= kMaxEffects && !effectGet(number) ? 1 : 0; }

void objectSetEffect(int object, int effect) {
    objectRecord* o = objectGetOwn(object);
    K3D::cSpecialEffect* e = effectGet(effect);
    // Effect 0 means removal, while any other number without an effect is rejected before a mesh
    // has been touched.
    if (!o || (effect != 0 && !e)) return;
    for (K3D::cMesh* m : o->meshes) meshReleaseEffect(m);
    objectRestoreVertices(o);
    for (K3D::cMesh* m : o->meshes) {
        if (!m) continue;
        if (e) {
            // The table owns this effect, so every mesh is marked as sharing it and must not free
            // it on release. The mark is set before the attach and again after it, so it holds
            // whatever the attach does to the flag.
            m->effectShared = 1;
            if (meshAttachEffect(m, e)) m->effectShared = 1;
        } else {
            meshReleaseEffect(m);
        }
        m->skinMode = 0;
    }
    managerSteps();
}

void limbSetEffect(int object, int limb, int effect) {
    if (!limbExists(object, limb)) return;
    K3D::cSpecialEffect* e = effectGet(effect);
    if (effect != 0 && !e) return;
    K3D::cMesh* m = objectGetOwn(object)->frames[limb]->mesh.get();
    if (!m) return;
    // The limb's vertices go back to their stored state, and the changed flag lets the manager
    // steps at the end upload them again.
    meshRestoreVertices(m);
    m->verticesChanged = 1;
    if (!e) {
        meshReleaseEffect(m);
    } else {
        m->effectShared = 1;
        if (meshAttachEffect(m, e)) m->effectShared = 1;
    }
    managerSteps();
}

// Loads an effect outside the numbered table and hands it to the object's first mesh. It either
// attaches to all the object's meshes or is taken off again, and a missing object is made for it
// as a unit box.
bool objectSetEffectFile(int object, const char* file, int flag) {
    bool madeHere = false;
    if (!objectGet(object)) {
        if (!objectMakeBox(object, 1, 1, 1)) return false;
        madeHere = true;
    }
    objectRecord* o = objectGetOwn(object);
    if (!o) return false;
    std::unique_ptr<K3D::cSpecialEffect> e = specialEffectCreate();
    const bool loaded = e->load(file, madeHere ? 1 : 0, flag == 1);
    objectRestoreVertices(o);
    // Starts with the load result, so a failed load skips the loop and goes straight to the
    // clean-up below; the loop also ends at the first mesh that refuses the effect.
    bool attached = loaded;
    for (size_t i = 0; attached && i < o->meshes.size(); ++i) {
        K3D::cMesh* m = o->meshes[i];
        if (!m) continue;
        // 0 marks the owner and 1 a sharer, so that only one mesh frees the effect: three meshes
        // get 0, 1, 1.
        m->effectShared = i == 0 ? 0 : 1;
        attached = meshAttachEffect(m, e.get());
        if (attached) m->effectShared = i == 0 ? 0 : 1;
    }
    if (!attached) {
        // Meshes that took the effect let it go before it is freed.
        for (K3D::cMesh* m : o->meshes)
            if (m && m->effect == e.get()) {
                // Marked as shared first, because mesh 0 would otherwise free the effect on
                // release while the local pointer still owns it and frees it on return.
                m->effectShared = 1;
                meshReleaseEffect(m);
            }
        // Only a box made by this call is removed; an object that existed before stays.
        if (madeHere) objectDestroy(object);
        return false;
    }
    e.release();  // the first mesh owns it now
    // A new box still needs its setup finished, and that result becomes the answer; an existing
    // object only needs the manager steps.
    if (madeHere) return objectFinishSetup(object);
    managerSteps();
    return true;
}

void effectSetTechnique(int number, const char* name) {
    if (K3D::cSpecialEffect* e = liveEffect(number); e && name) e->setTechnique(name);
}

void effectReleaseParameter(int number, const char* name) {
    if (K3D::cSpecialEffect* e = liveEffect(number); e && name) e->releaseParameter(name);
}

namespace {

// A named parameter leaves the automatic list and takes the value.
template <typename T, typename V>
void setParameter(int number, const char* name, void (K3D::cSpecialEffect::*set)(const char*, T), const V* value) {
    // Nothing happens for a missing effect, name or value. The checks come before the release, so
    // a rejected call leaves the parameter on the automatic list.
    K3D::cSpecialEffect* e = liveEffect(number);
    if (!e || !name || !value) return;
    e->releaseParameter(name);
    (e->*set)(name, *value);
}

}  // namespace

void effectSetBool(int number, const char* name, bool value) {
    setParameter(number, name, &K3D::cSpecialEffect::setBool, &value);
}
void effectSetInt(int number, const char* name, int value) {
    setParameter(number, name, &K3D::cSpecialEffect::setInt, &value);
}
void effectSetFloat(int number, const char* name, float value) {
    setParameter(number, name, &K3D::cSpecialEffect::setFloat, &value);
}
void effectSetVector(int number, const char* name, int vector) {
    // With no lookup installed the value is null, so the call changes nothing.
    setParameter(number, name, &K3D::cSpecialEffect::setVector, effectVectorLookup ? effectVectorLookup(vector) : nullptr);
}
void effectSetMatrix(int number, const char* name, int matrix) {
    setParameter(number, name, &K3D::cSpecialEffect::setMatrix, effectMatrixLookup ? effectMatrixLookup(matrix) : nullptr);
}

void effectSetTranspose(int number, int on) {
    // Uses effectGet instead of liveEffect, so the setting is stored even without a device effect.
    // Only 1 switches it on; 2 switches it off.
    if (K3D::cSpecialEffect* e = effectGet(number)) e->transpose = on == 1;
}

void objectEffectOn(int object) {
    objectRecord* o = objectGet(object);
    if (!o) return;
    // An object without its own root frame is an instance, so the meshes of its source are
    // switched, which also affects whatever else draws from them.
    objectRecord* owner = o->rootFrame ? o : o->instanceOf;
    if (!owner) return;
    for (K3D::cMesh* m : owner->meshes)
        if (m) m->effectOn = m->effectPassOn = 1;
}

void objectEffectOff(int object) {
    objectRecord* o = objectGetOwn(object);
    if (!o) return;
    for (K3D::cMesh* m : o->meshes)
        if (m) m->effectOn = m->effectPassOn = 0;
}
