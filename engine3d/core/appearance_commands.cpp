// Appearance and render-state commands.
#include "engine3d/core/appearance_commands.h"

#include <algorithm>
#include <cstring>

#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine3d/core/vertex_format.h"

namespace {

// Applies look and render state to objects by number, mostly by running one small change over each
// mesh the object has. Plain state such as fog or depth writes is just stored in the mesh. Colour
// and texture commands also pass through changedAndDirty, which raises flags on the object and the
// shared objectManager so that buffers and draw lists are renewed later. Flags that affect draw
// order live on the object, and updateSortedPass must follow a change to them.
constexpr int32_t kOpModulate = 4;
constexpr int32_t kOpModulate4x = 6;
constexpr int32_t kOpAdd = 7;
constexpr int32_t kAlphaTestReference = 207;

// Clears the first pending index change and asks for the object's buffers again.
void flagMeshesChanged(objectRecord* o) {
    for (K3D::cMesh* m : o->meshes) {
        if (!m || !m->indicesChanged) continue;
        m->indicesChanged = 0;
        o->geometryDirty = 1;
        if (objectManager) objectManager->meshesChanged = 1;
        // One pending mesh is enough to raise both flags, so the loop ends here; later meshes keep
        // their own indicesChanged mark.
        return;
    }
}

void listsDirty() {
    if (objectManager) objectManager->listsDirty = 1;
}

// Runs the change on each mesh present and skips empty slots. It returns the record even when
// there were no meshes, and null only when the lookup gave none, so callers can pass the result on
// for follow-up work.
template <typename Each>
objectRecord* eachMesh(int number, Each each) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return nullptr;
    for (K3D::cMesh* m : o->meshes)
        if (m) each(m);
    return o;
}

// Takes null so that it can wrap eachMesh directly. The draw lists are marked even if no mesh had
// an index change pending.
void changedAndDirty(objectRecord* o) {
    if (!o) return;
    flagMeshesChanged(o);
    listsDirty();
}

void setSecondStage(int number, int image, int operation, int coordinateMode) {
    // The image moves to the last place in meshSetStage, after the operation and coordinate mode.
    changedAndDirty(eachMesh(number, [&](K3D::cMesh* m) { meshSetStage(m, 1, operation, coordinateMode, image); }));
}

void setSortedFlag(int number, uint8_t objectRecord::*flag, uint8_t value) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    o->*flag = value;
    // The sorted pass is derived from the flags, so it is worked out again after the write.
    o->updateSortedPass();
}

// A null pointer means the caller did not give that setting, and the mesh keeps its own. Solid is
// the reverse of wireframe, and a cull value other than 1 turns culling off without touching
// cullMode.
void renderFlags(int number, int solid, int transparency, int cull, const int* filter, const int* light,
                 const int* fog, const int* ambient) {
    objectRecord* o = eachMesh(number, [&](K3D::cMesh* m) {
        m->wireframe = solid == 0;
        // Mode 7 counts as mesh transparency only when no ambient value is given: it yields 1 for
        // the shorter commands and 0 for objectSetRenderFlagsAll.
        m->transparency = ambient ? (transparency != 0 && transparency != 7) : transparency != 0;
        m->culling = cull == 1;
        if (filter) meshSetFilter(m, *filter);
        if (light) m->lighting = *light == 1;
        if (fog) m->fog = *fog == 1;
        if (ambient) m->ambientOn = *ambient == 1;
    });
    if (o) objectApplyTransparencySort(o, transparency);
}

}  // namespace

void objectSetWireframe(int number, int on) {
    // Only the value 1 switches it on; any other number, 2 included, switches it off. The light,
    // fog and ambient commands follow the same rule.
    eachMesh(number, [&](K3D::cMesh* m) { m->wireframe = on == 1; });
}

void objectApplyTransparencySort(objectRecord* o, int mode) {
    if (!o) return;
    // Both flags are rewritten on each call, so nothing of the former mode lingers. Mode 3 sets
    // the first, 7 the second, and 0, 1 and 4 clear both.
    o->transparencySorted = mode == 2 || mode == 3 || mode == 5 || mode == 6;
    o->transparencyMode7 = mode == 7;
    o->updateSortedPass();
}

void objectSetTransparency(int number, int mode) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    for (K3D::cMesh* m : o->meshes) {
        if (!m) continue;
        // Mode 7 is carried by the object's flag alone, so its meshes stay opaque.
        m->transparency = mode != 0 && mode != 7;
        // Modes without the alpha test put the reference back to 0. Mode 6 has both the reference
        // and the sorted flag, mode 4 only the reference.
        m->alphaReference = mode == 4 || mode == 6 ? kAlphaTestReference : 0;
    }
    objectApplyTransparencySort(o, mode);
}

void objectSetCull(int number, int mode) {
    eachMesh(number, [&](K3D::cMesh* m) {
        if (mode == 0) {
            m->culling = 0;
        } else {
            m->culling = 1;
            // Only the low byte is kept, so 258 is stored as 2. Switching culling off leaves the
            // last cullMode in place.
            m->cullMode = mode & 0xFF;
        }
    });
}

void objectSetFilter(int number, int filter) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetFilter(m, filter); });
}
void objectSetLight(int number, int on) {
    eachMesh(number, [&](K3D::cMesh* m) { m->lighting = on == 1; });
}
void objectSetFog(int number, int on) {
    eachMesh(number, [&](K3D::cMesh* m) { m->fog = on == 1; });
}
void objectSetAmbient(int number, int on) {
    eachMesh(number, [&](K3D::cMesh* m) { m->ambientOn = on == 1; });
}
void objectDisableZRead(int number) {
    eachMesh(number, [](K3D::cMesh* m) { m->zTest = 0; });
}
void objectEnableZRead(int number) {
    eachMesh(number, [](K3D::cMesh* m) { m->zTest = 1; });
}
void objectDisableZWrite(int number) {
    eachMesh(number, [](K3D::cMesh* m) { m->zWrite = 0; });
}
void objectEnableZWrite(int number) {
    eachMesh(number, [](K3D::cMesh* m) { m->zWrite = 1; });
}
void objectSetDepthBias(int number, float slopeScale, float bias) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetDepthBias(m, true, slopeScale, bias); });
}
void objectClearDepthBias(int number) {
    eachMesh(number, [](K3D::cMesh* m) { meshSetDepthBias(m, false, 0, 0); });
}

void limbSetMipmapBias(int number, int limb, float bias) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return;
    // Limb -1 stands for all meshes. Other values index the mesh list, and one outside it is
    // ignored.
    if (limb == -1) {
        for (K3D::cMesh* m : o->meshes)
            if (m) m->mipBias = bias;
    } else if (limb >= 0 && limb < static_cast<int>(o->meshes.size()) && o->meshes[limb]) {
        o->meshes[limb]->mipBias = bias;
    }
}

void objectSetMipmapBias(int number, float bias) { limbSetMipmapBias(number, -1, bias); }

// The five commands differ only in how many settings they pass on; whatever a shorter one lacks
// stays as it was on the meshes.
void objectSetRenderFlags(int number, int solid, int transparency, int cull) {
    renderFlags(number, solid, transparency, cull, nullptr, nullptr, nullptr, nullptr);
}
void objectSetRenderFlagsFilter(int number, int solid, int transparency, int cull, int filter) {
    renderFlags(number, solid, transparency, cull, &filter, nullptr, nullptr, nullptr);
}
void objectSetRenderFlagsLight(int number, int solid, int transparency, int cull, int filter, int light) {
    renderFlags(number, solid, transparency, cull, &filter, &light, nullptr, nullptr);
}
void objectSetRenderFlagsFog(int number, int solid, int transparency, int cull, int filter, int light, int fog) {
    renderFlags(number, solid, transparency, cull, &filter, &light, &fog, nullptr);
}
void objectSetRenderFlagsAll(int number, int solid, int transparency, int cull, int filter, int light, int fog,
                             int ambient) {
    renderFlags(number, solid, transparency, cull, &filter, &light, &fog, &ambient);
}

void objectLockToCamera(int number) { setSortedFlag(number, &objectRecord::cameraLocked, 1); }
void objectUnlockFromCamera(int number) { setSortedFlag(number, &objectRecord::cameraLocked, 0); }
void objectSetDrawLast(int number) { setSortedFlag(number, &objectRecord::drawLast, 1); }
void objectClearDrawLast(int number) { setSortedFlag(number, &objectRecord::drawLast, 0); }

// Works the pass out again from the flags as they stand, for use after they were changed directly.
void objectUpdateSortFlag(int number) {
    if (objectRecord* o = objectGet(number)) o->updateSortedPass();
}

void objectColour(int number, uint32_t argb) { objectColourMeshes(number, argb); }

void objectColourMeshes(int number, uint32_t argb) {
    changedAndDirty(eachMesh(number, [&](K3D::cMesh* m) {
        // The vertices go to opaque white first, so no earlier vertex colour is left to mix with
        // the new one.
        meshSetVertexColours(m, 0xFFFFFFFFu);
        meshColour(m, argb);
    }));
}

void objectTint(int number, uint32_t argb) {
    changedAndDirty(eachMesh(number, [&](K3D::cMesh* m) {
        meshSetVertexColours(m, 0xFFFFFFFFu);
        // The defaults go in before the diffuse colour, so that the tint is the last thing written
        // to the material.
        meshMaterialDefaults(m);
        m->materialSet = 1;
        m->diffuse = argbToColour(argb);
    }));
}

void objectSetDiffuse(int number, uint32_t argb) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    // An object with a frame tree holds its own meshes and takes the colour there; the rest of the
    // method handles one without a tree.
    if (o->rootFrame) {
        for (K3D::cMesh* m : o->meshes) meshSetDiffuse(m, argb);
        return;
    }
    // An instance keeps the colour in its user data; nothing draws it.
    if (!o->instanceOf || o->instanceOf->meshes.empty()) return;
    // A buffer too short for the colour is replaced by four zero bytes and loses its contents. In
    // a longer one only the first four bytes change, so 16 bytes keep their last 12.
    if (o->userData.size() < 4) {
        o->userData.assign(4, 0);
        o->userDataSize = 4;
    }
    std::memcpy(o->userData.data(), &argb, 4);
}

void objectSetAmbience(int number, uint32_t argb) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetAmbient(m, argb); });
}
void objectSetSpecular(int number, uint32_t argb) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetSpecular(m, argb); });
}
void objectSetEmissive(int number, uint32_t argb) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetEmissive(m, argb); });
}
void objectSetSpecularPower(int number, float power) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetPower(m, power); });
}
void objectSetSpecularAndPower(int number, uint32_t argb, float power) {
    objectSetSpecular(number, argb);
    objectSetSpecularPower(number, power);
}
void objectSetBrightness(int number, float percent) {
    eachMesh(number, [&](K3D::cMesh* m) { meshSetBrightness(m, percent / 100.0f); });
}

void objectSetAlpha(int number, float percent) {
    objectRecord* o = objectGet(number);
    if (!o) return;
    if (!o->rootFrame) {
        // The alpha goes into the top byte: 50 percent is 127.5, cut to 127, giving 0x7F000000.
        // Negative input counts as 0, and the shift is done unsigned because the value reaches the
        // top bit.
        o->instanceAlpha = static_cast<int32_t>(static_cast<uint32_t>(std::max(percent, 0.0f) / 100.0f * 255.0f) << 24);
        o->transparencySorted = 0;
        o->instanceAlphaOn = 0;
        o->updateSortedPass();
        return;
    }
    for (K3D::cMesh* m : o->meshes) {
        if (!m) continue;
        meshSetAlpha(m, percent);
        // Transparency goes on even at 100 percent, and the object's sorting flags stay as they
        // were.
        m->transparency = 1;
    }
}

void objectTexture(int number, int image) {
    changedAndDirty(eachMesh(number, [&](K3D::cMesh* m) { meshSetTexture(m, image); }));
}

void objectTextureStage(int number, int stage, int image) {
    changedAndDirty(eachMesh(number, [&](K3D::cMesh* m) { meshSetStageTexture(m, stage, image); }));
}

void limbSetSecondTexture(int number, int limb, int image) {
    objectRecord* o = objectGetOwn(number);
    if (!o || limb < 0 || limb >= static_cast<int>(o->meshes.size())) return;
    // The mesh is taken from the frame, so the limb must be within both lists. Unlike the
    // object-wide texture commands, this one marks neither buffers nor draw lists.
    if (limb >= static_cast<int>(o->frames.size()) || !o->frames[limb]->mesh) return;
    meshSetStage(o->frames[limb]->mesh.get(), 1, kOpModulate, 1, image);
}

// These three commands all aim at stage 1 and so compete for the same place; they differ in
// operation and coordinate mode.
void objectSetLightMap(int number, int image) { setSecondStage(number, image, kOpModulate, 3); }
void objectSetDetailMap(int number, int image) { setSecondStage(number, image, kOpModulate4x, 1); }
void objectSetAddMap(int number, int image) { setSecondStage(number, image, kOpAdd, 3); }

void objectSetTextureStageEx(int number, int stage, int image, int coordinateMode, int colourOperation) {
    objectRecord* o = eachMesh(number, [&](K3D::cMesh* m) { meshSetStage(m, stage, colourOperation, coordinateMode, image); });
    // Only the mesh change is flagged here; the draw lists are not marked as objectTextureStage
    // marks them.
    if (o) flagMeshesChanged(o);
}

void objectSetTextureAddress(int number, int addressMode, int mipFilter) {
    eachMesh(number, [&](K3D::cMesh* m) {
        // A mesh with no stages has nothing to address and is passed over. Only stage 0 changes,
        // with one mode for both directions.
        if (m->stages.empty()) return;
        m->stages[0].addressU = m->stages[0].addressV = addressMode;
        m->stages[0].mipFilter = mipFilter;
    });
}

void objectScaleTexCoords(int number, int set, float uScale, float vScale) {
    if (set < 0 || set > 2) return;
    objectRecord* o = eachMesh(number, [&](K3D::cMesh* m) {
        vertexLayout layout;
        m->getVertexFormat(layout);
        // A mesh without a format code, or with too few coordinate sets, keeps its vertices: set 1
        // needs at least two sets.
        if (m->fvf && set < fvfTextureSets(m->fvf) && m->vertexSize > 0) {
            const size_t stride = static_cast<size_t>(m->vertexSize);
            // Walks whole vertices only, so leftover bytes at the end are not touched. The
            // layout's offsets count floats from the start of the vertex, and the scaling is done
            // in place, so doubling twice gives four times the original.
            for (size_t at = 0; at + stride <= m->vertices.size(); at += stride) {
                float* v = reinterpret_cast<float*>(m->vertices.data() + at);
                v[layout.tex[set][0]] *= uScale;
                v[layout.tex[set][1]] *= vScale;
            }
        }
        m->verticesChanged = 1;
    });
    objectRefreshBaseVertices(o);
}

void objectSetSmoothing(int number, float percent) {
    // The percent is held to 0 to 100 before it becomes a fraction, so 150 smooths like 100 and
    // gives 1.0.
    percent = std::clamp(percent, 0.0f, 100.0f);
    objectRefreshBaseVertices(eachMesh(number, [&](K3D::cMesh* m) { meshSmoothNormals(m, percent / 100.0f); }));
}

void objectComputeNormals(int number) {
    objectRefreshBaseVertices(eachMesh(number, [](K3D::cMesh* m) { meshComputeNormalsIfPossible(m); }));
}

void objectConvertVertexFormat(int number, uint32_t fvf) {
    objectRecord* o = eachMesh(number, [&](K3D::cMesh* m) {
        // The base vertices are dropped before the conversion, so none are left behind in the
        // former layout.
        m->baseVertices.clear();
        m->convertFvf(fvf);
    });
    if (!o) return;
    // Meshes already flagged are handled first, then the lists are marked, and last this object's
    // converted meshes are uploaded. Without a manager only the conversion itself takes place.
    if (objectManager) objectManager->reuploadFlaggedMeshes();
    listsDirty();
    if (objectManager) objectManager->uploadObjectMeshes(o);
}

void objectSetTag(int number, int tag) {
    if (objectRecord* o = objectGetOwn(number)) o->tag = tag;
}

int k3dBatchTaggedObjects(int tag, int minimumVertices, int minimumIndices) {
    // The tag is the one given by objectSetTag. The result is 0 whether or not there is a manager,
    // so it tells the caller nothing.
    if (objectManager) objectManager->createFlushBuffers(tag, minimumVertices, minimumIndices);
    return 0;
}

void objectSetShadowPass(int number, int value) {
    // Stored as one byte, so only the low eight bits survive and 256 becomes 0; the world space
    // setting below is narrowed the same way.
    if (objectRecord* o = objectGetOwn(number)) o->shadowPass = static_cast<uint8_t>(value);
}

void objectSetWorldSpaceGeometry(int number, int on) {
    if (objectRecord* o = objectGetOwn(number)) o->worldSpaceGeometry = static_cast<uint8_t>(on);
}
