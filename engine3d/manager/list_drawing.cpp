// The render lists drawn in their fixed order: the class-5/7 and crowd lists, the default list,
// the near list, the class-1 models grouped by texture and sorted by distance, the runners
// grouped by coat and silks, then shadows, billboards, flush batches and the last object.
#include <algorithm>
#include <cmath>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/object_manager.h"
#include "framework/core/KMiscTools.h"

namespace K3D {

namespace {

// Draws the prepared render lists in a fixed order, with the states each list needs. drawObjects
// resets the states once per preparation, then drawLists picks the lists that the current pass
// takes. Simpler lists go straight from object to frame to mesh, while the class-one and runner
// lists are first sorted into tables by mesh kind and texture, so that textures are set once per
// run. A limb's world matrix is brought up to date before it is set for drawing. The animation
// mode in hand and the meshes' subset counts are shared state that these steps change along the
// way.
template <typename Each>
void everyMeshFrame(objectRecord* o, Each each) {
    for (frameRecord* f : o->frames)
        if (f && f->mesh) each(f, f->mesh.get());
}

// Null for an empty list or a first object without meshes, so the list's opening call has to cope
// with having no sample mesh.
cMesh* firstMeshOf(const std::vector<objectRecord*>& list) {
    if (list.empty()) return nullptr;
    const objectRecord* o = list.front();
    return o->meshes.empty() ? nullptr : o->meshes[0];
}

// The texture of the first subset with primitives, among as many subsets as the mesh has stages.
cImageData* drawableSubsetTexture(const cMesh* m, bool& found) {
    // found tells a drawable subset that has no texture from a mesh with nothing to draw; both
    // return null.
    found = false;
    // With 3 stages and 5 subsets, the first 3 subsets are looked at.
    const size_t n = std::min(m->stages.size(), m->subMaterials.size());
    for (size_t i = 0; i < n; ++i)
        if (m->subMaterials[i].subsetPrimitives != 0) {
            found = true;
            return m->subMaterials[i].texture;
        }
    // A mesh with no subsets at all falls back to its first stage's texture.
    if (m->subMaterials.empty() && !m->stages.empty()) {
        found = true;
        return m->stages[0].texture;
    }
    return nullptr;
}

// Number 0 means no image and is not looked up.
cImageData* imageIfExists(int n) { return n && imageExists(n) ? imageData(n) : nullptr; }

// The frames with a mesh of a class-1 or runner model, counted from 0 (the mesh's bone set), after
// the model's matrix is brought up to date; the model's animation mode is noted as in hand.
template <typename Each>
void eachModelMesh(objectRecord* o, int32_t& modeInHand, Each each) {
    modeInHand = o->animationMode;
    objectUpdateMatrix(o);
    // The number advances for each mesh even when the callback skips it, so hiding one mesh does
    // not shift the bone sets of those after it.
    int k = 0;
    for (frameRecord* f : o->frames)
        if (f && f->mesh) each(f, f->mesh.get(), k++);
}

template <typename T>
bool appendBounded(std::vector<T>& to, const T& entry, size_t limit) {
    // A full table refuses the entry and reports it, so the caller can avoid taking a texture from
    // a mesh that will not be drawn.
    if (to.size() >= limit) return false;
    to.push_back(entry);
    return true;
}

}  // namespace

bool cObjectManager::drawObjects() {
    // prepareFrame clears this flag, so several draws of the same preparation share one reset.
    // When the lists are kept without a new preparation, the states are not reset either.
    if (!k3dStatesBegun) {
        resetFrameCaches();
        setDefaultStates();
        k3dStatesBegun = 1;
    }
    drawLists();
    end3D();
    return true;
}

bool cObjectManager::drawLists() {
    if (visibleObjects.empty()) return true;
    if (!begin3D()) return false;
    const bool scene = renderPass == kPassScene;
    // The shadow pass draws its maps and ends here; none of the lists below are walked directly.
    if (renderPass == kPassShadow) {
        renderShadowMaps();
        endDraw();
        return true;
    }
    if (scene) {
        drawClassFiveList();
        drawClassThreeList();
    }
    drawDefaultList();
    if (scene) {
        drawNearList();
        // The near list is drawn with the simple states, so the format is forced again and the
        // frame constants are set before the effect-drawn models.
        cache.forceFormat = 1;
        setFrameConstants();
        drawClassOneList();
        drawRunnerList();
    }
    if (sceneListsEnabled) sendChangedVertices(false);
    // With the scene lists off and no secondary render, drawing stops before the billboards, the
    // flush batches and the last object.
    if (!sceneListsEnabled && !secondaryRender) return true;
    if (scene && !blobShadowList.empty()) drawBlobShadows();
    setBillboardStates(true);
    // Direct3D 11 takes all the billboard groups in one instanced call; other modes draw each
    // group that has entries.
    if (renderMode == kRendererDirect3D11) {
        drawBillboardsInstanced();
    } else {
        for (int g = 0; g < kBillboardGroups; ++g)
            if (!billboardLists[static_cast<size_t>(g)].empty()) drawBillboardGroup(g, true);
    }
    setBillboardStates(false);
    ++frameCounter;
    if (scene && flushBatchesEnabled) {
        if (!flushList.empty()) drawFlushBatches();
        flushDrawn = 0;
    }
    if (lastObject) drawLastObject();
    return endDraw();
}

void cObjectManager::drawOneObject(objectRecord* o) {
    // The list can outlast an object's place in the table, so a number that no longer resolves is
    // skipped. Number 0 is not looked up.
    if (o->number != 0 && !objectGet(o->number)) return;
    if (o->firstDraw) {
        objectUpdateMatrix(o);
        // Kinds 0 and 4 keep the flag, so their matrix is updated on each draw; other kinds do it
        // on the first draw and then clear it. This runs before the visibility test, so a hidden
        // object uses up its first draw too.
        if (o->shaderKind != 0 && o->shaderKind != 4) o->firstDraw = 0;
    }
    if (!o->visible || o->noMeshes == 1) return;
    beginObject(o);
    // An instance borrows its source's frames and meshes, while the limb matrices are computed
    // with the instance itself as the owner.
    objectRecord* source = o->instanceOf ? o->instanceOf : o;
    if (o->instanceOf && o->instanceAlphaOn) {
        cMesh* first = source->meshes.empty() ? nullptr : source->meshes[0];
        if (first && !first->stages.empty()) setInstanceColour(o, first);
        instanceAlphaActive = 1;
    }
    for (frameRecord* f : source->frames) {
        if (!f || f->limbSwitch == 1) continue;
        // The world is updated even for a frame without a mesh, before that frame is skipped.
        limbUpdateWorld(o, f, f->mesh.get());
        cMesh* m = f->mesh.get();
        if (!m) continue;
        // A mesh that keeps its own world leaves the current matrix alone. Otherwise a flagged
        // frame uses its extra matrix, and the limb matrix is used unless the object's geometry is
        // already in world space.
        if (!m->keepsOwnWorld) {
            if (f->managerFlag)
                setWorldMatrix(f->extraMatrix, o);
            else if (!o->worldSpaceGeometry)
                setWorldMatrix(f->limbWorldMatrix, o);
        }
        drawObjectMesh(o, m, true);
    }
    endObject(o);
    // Cleared after each object, so one instance's alpha does not carry over to the next object.
    instanceAlphaActive = 0;
}

// Walks by index because a push during drawing may move the vector's storage, which would
// invalidate the iterators of a range loop.
void cObjectManager::drawDefaultList() {
    // Drawing may add to the list: its length is read again each time.
    for (size_t i = 0; i < defaultList.size(); ++i) drawOneObject(defaultList[i]);
}

void cObjectManager::drawLastObject() {
    if (lastObject) drawOneObject(lastObject);
}

void cObjectManager::drawNearList() {
    if (!nearList.empty()) beginSimpleList(true, firstMeshOf(nearList));
    for (objectRecord* o : nearList) {
        beginObject(o);
        everyMeshFrame(o, [&](frameRecord* f, cMesh* m) {
            if (!m->limbVisible) return;
            // No other list draws a near object (the course's rails), so nothing else brings its
            // frames' world up to date: left as loaded, every vertex landed on one point.
            limbUpdateWorld(o, f, m);
            setWorldMatrix(f->limbWorldMatrix, o);
            drawMeshSimple(m);
        });
        endObject(o);
    }
    // The closing call is made for an empty list too, although the opening one is not.
    beginSimpleList(false, nullptr);
}

void cObjectManager::drawClassFiveList() {
    if (classFiveList.empty()) return;
    beginStateList(true, firstMeshOf(classFiveList));
    for (objectRecord* o : classFiveList) {
        // Visibility is tested again because a kept list may be older than the object's current
        // setting.
        if (!o->visible) continue;
        objectUpdateMatrix(o);
        beginObject(o);
        everyMeshFrame(o, [&](frameRecord* f, cMesh* m) {
            if (!m->limbVisible) return;
            limbUpdateWorld(o, f, m);
            setWorldMatrix(f->limbWorldMatrix, o);
            drawObjectMesh(o, m, true);
        });
        endObject(o);
    }
    beginStateList(false, nullptr);
}

void cObjectManager::drawClassThreeList() {
    if (classThreeList.empty()) return;
    // The crowd is advanced once for the whole list, before any of its objects is drawn or queued.
    updateCrowdAnimation();
    beginStateList(true, firstMeshOf(classThreeList));
    const bool shadowOrDepth = renderPass == kPassShadow || renderPass == kPassDepthOfField;
    for (objectRecord* o : classThreeList) {
        if (!o->visible || (shadowOrDepth && o->bounds.lastHit == 2)) continue;
        // Direct3D 11 collects the meshes as instances and sets no matrices here. They are drawn
        // by flushInstances, which has to come before the list's states are closed.
        if (renderMode == kRendererDirect3D11) {
            everyMeshFrame(o, [&](frameRecord*, cMesh* m) {
                if (m->limbVisible) queueInstance(m, o);
            });
            continue;
        }
        objectUpdateMatrix(o);
        beginObject(o);
        everyMeshFrame(o, [&](frameRecord* f, cMesh* m) {
            if (!m->limbVisible) return;
            limbUpdateWorld(o, f, m);
            setWorldMatrix(f->limbWorldMatrix, o);
            drawMeshWithStates(m);
        });
        endObject(o);
    }
    if (renderMode == kRendererDirect3D11) flushInstances();
    beginStateList(false, nullptr);
}

float cObjectManager::sortDistance(const sortedEntry& e) {
    // The camera is looked up once and then held in cameraCache, so the cache has to be cleared
    // when camera 0 is replaced.
    if (!cameraCache) cameraCache = cameraGet(0);
    Vec3 eye = cameraCache ? cameraCache->position : Vec3{};
    // While the held camera has a target to restore, the eye is read from the table's camera 0
    // instead.
    if (cameraCache && cameraCache->restoreTarget) {
        cCameraBase* zero = cameraGet(0);
        eye = zero ? zero->position : Vec3{};
    }
    // A camera-locked object is measured from the origin, as its coordinates are relative to the
    // eye.
    if (e.object->cameraLocked) eye = Vec3{};
    if (e.object->glueObject && !objectGet(e.object->glueObject)) {
        e.object->glued = 0;
        e.object->glueObject = e.object->glueLimb = 0;
    }
    const Vec3 c = e.frame->mesh->meshWorldCentre;
    // Height is ignored: a mesh centre at (3, 50, 4) seen from the origin is at distance 5.
    return std::hypot(c.x - eye.x, c.z - eye.z);
}

namespace {

// Whether the list drawing takes a mesh in this pass: as it is shown, but in the shadow maps a
// runner's shadow mesh casts for the parts it stands for.
bool drawnInPass(const cMesh* m) {
    if (renderPass == kPassShadow && m->shadowStandIn != 0) return m->shadowStandIn == 2;
    return m->limbVisible != 0;
}

}  // namespace

void cObjectManager::drawClassOneList() {
    if (classOneList.empty()) return;
    cImageData* normalMap = sharedEffectOn ? imageIfExists(sharedEffectImages[2]) : nullptr;
    // The tables are members that keep their contents between calls, so they are emptied before
    // this pass fills them.
    for (auto& g : textureGroups) g.clear();
    std::array<cImageData*, kTextureGroups> groupTexture{};
    kindFourRun.clear(), kindFiveRun.clear(), kindSixRun.clear();
    sortedList.clear();
    cImageData* kindFourTexture = nullptr;
    cImageData* sortedTexture = nullptr;
    bool kindFourTextured = false, sortedTextured = false;
    // On Direct3D 9 these passes send the changed vertices before the models are drawn, as the
    // sending step in drawLists comes after them.
    if (renderMode == kRendererDirect3D9 &&
        (secondaryRender || renderPass == kPassShadow || renderPass == kPassDepthOfField))
        sendChangedVertices(true);
    for (objectRecord* o : classOneList) {
        eachModelMesh(o, animationModeInHand, [&](frameRecord* f, cMesh* m, int set) {
            if (!drawnInPass(m)) return;
            m->animationModeCopy = o->animationMode;
            m->boneSet = set;
            m->boneFrame = static_cast<int32_t>(o->frame);
            limbUpdateWorld(o, f, m);
            bool found = false;
            switch (m->meshKind) {
                case 1: {
                    // Groups outside 0..31 are refused rather than written past the tables.
                    if (m->textureGroup < 0 || m->textureGroup >= kTextureGroups) break;
                    auto& group = textureGroups[static_cast<size_t>(m->textureGroup)];
                    cImageData* t = drawableSubsetTexture(m, found);
                    // The first mesh to arrive sets the texture for its whole group, so meshes
                    // that share a group number must share a texture.
                    if (group.empty()) groupTexture[static_cast<size_t>(m->textureGroup)] = t;
                    appendBounded(group, frameEntry{o, f}, kTextureGroupEntries);
                    break;
                }
                case 4:
                    // The texture comes from the first accepted mesh with something to draw. A
                    // mesh refused for lack of room does not supply it.
                    if (appendBounded(kindFourRun, frameEntry{o, f}, kKindFourEntries) && !kindFourTextured) {
                        cImageData* t = drawableSubsetTexture(m, found);
                        if (found) kindFourTexture = t, kindFourTextured = true;
                    }
                    break;
                case 5: appendBounded(kindFiveRun, frameEntry{o, f}, kKindRunEntries); break;
                case 6: appendBounded(kindSixRun, frameEntry{o, f}, kKindRunEntries); break;
                case 2:
                case 3:
                    // The distance is a placeholder until the list is complete; the real values
                    // are computed just before the sort.
                    sortedList.push_back({o, f, 100000000.0f});
                    if (!sortedTextured) {
                        cImageData* t = drawableSubsetTexture(m, found);
                        if (found) sortedTexture = t, sortedTextured = true;
                    }
                    break;
                default: break;
            }
        });
    }
    // The solid groups and runs are drawn before the blended ones, so that blended meshes mix with
    // what lies behind them.
    setSolidStates();
    for (int g = 0; g < kTextureGroups; ++g) {
        const auto& group = textureGroups[static_cast<size_t>(g)];
        for (size_t i = 0; i < group.size(); ++i) {
            setWorldMatrix(group[i].frame->limbWorldMatrix, group[i].object);
            // Set with the first entry and kept for the rest of the group, which is the gain from
            // grouping.
            if (i == 0) setSharedEffectTextures(groupTexture[static_cast<size_t>(g)], normalMap, 0);
            drawMeshEffect(group[i].frame->mesh.get(), false);
        }
    }
    auto drawRun = [&](const std::vector<frameEntry>& run, bool flag) {
        for (const frameEntry& e : run) {
            setWorldMatrix(e.frame->limbWorldMatrix, e.object);
            drawMeshEffect(e.frame->mesh.get(), flag);
        }
    };
    drawRun(kindFiveRun, false);
    drawRun(kindSixRun, true);
    setBlendStates();
    setSharedEffectTextures(kindFourTexture, nullptr, 1);
    drawRun(kindFourRun, false);
    // The blend states are set again because drawing the kind-four run may have changed them.
    setBlendStates();
    setSharedEffectTextures(sortedTexture, nullptr, 1);
    for (sortedEntry& e : sortedList) e.distance = sortDistance(e);
    // Far meshes come first, and equal distances go by object number so the order does not flicker
    // between frames. Objects 7, 3 and 5 at distances 30, 12 and 30 are drawn as 5, 7, 3. The
    // stable sort keeps the meshes of one object in frame order.
    std::stable_sort(sortedList.begin(), sortedList.end(), [](const sortedEntry& a, const sortedEntry& b) {
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.object->number < b.object->number;
    });
    for (const sortedEntry& e : sortedList) {
        setWorldMatrix(e.frame->limbWorldMatrix, e.object);
        drawMeshEffect(e.frame->mesh.get(), false);
    }
    sortedList.clear();
}

void cObjectManager::drawRunnerList() {
    if (runnerList.empty()) return;
    cImageData* horseNormal = sharedEffectOn ? imageIfExists(sharedEffectImages[0]) : nullptr;
    cImageData* jockeyNormal = sharedEffectOn ? imageIfExists(sharedEffectImages[1]) : nullptr;
    // The slots are emptied but their number stays, since slotOf checks against the table's size.
    for (runnerTable& t : runnerTables) t = runnerTable();
    kindTenTable.clear(), kindElevenTable.clear();
    // Each body mesh's own subset counts, given back to it at the end: runners whose models
    // differ keep their own, and a mesh refused a slot is not left with its jockey switched off.
    std::vector<std::pair<cMesh*, std::array<int32_t, 3>>> remembered;
    auto countsOf = [&](const cMesh* m) -> const std::array<int32_t, 3>& {
        for (const auto& r : remembered)
            if (r.first == m) return r.second;
        // The fallback is static because the function returns a reference, which must outlive the
        // call.
        static const std::array<int32_t, 3> none{};
        return none;
    };
    auto slotOf = [&](int s) -> runnerTable* {
        // Slots beyond the set-up count are refused.
        return s >= 0 && s < static_cast<int>(runnerTables.size()) ? &runnerTables[static_cast<size_t>(s)] : nullptr;
    };
    for (objectRecord* o : runnerList) {
        eachModelMesh(o, animationModeInHand, [&](frameRecord* f, cMesh* m, int set) {
            // In the shadow maps a rider's shadow mesh (drawn with the reins) casts for its body.
            if (renderPass == kPassShadow && m->shadowStandIn == 1) return;
            m->animationModeCopy = o->animationMode;
            m->boneSet = set;
            m->boneFrame = static_cast<int32_t>(o->frame);
            // A body mesh holds the horse in subset 0 and the jockey in subsets 1 and 2, so it is
            // drawn in two passes by changing the counts. With counts 400, 120, 80 the horse pass
            // uses 400, 0, 0 and the jockey pass 0, 120, 80.
            if (m->meshKind == 7 && m->subMaterials.size() >= 3) {
                remembered.push_back({m, {m->subMaterials[0].subsetPrimitives, m->subMaterials[1].subsetPrimitives,
                                          m->subMaterials[2].subsetPrimitives}});
                m->subMaterials[1].subsetPrimitives = m->subMaterials[2].subsetPrimitives = 0;
                // Horse and jockey have separate slots, so the same mesh can stand in two tables:
                // coats are grouped apart from silks.
                runnerTable* h = slotOf(m->subMaterials[0].runnerSlot);
                runnerTable* j = slotOf(m->subMaterials[1].runnerSlot);
                // The first mesh with a texture in a slot decides the texture for all entries of
                // that slot.
                if (h && !h->horseTexture) h->horseTexture = m->subMaterials[0].texture;
                if (j && !j->jockeyTexture) j->jockeyTexture = m->subMaterials[1].texture;
                limbUpdateWorld(o, f, m);
                if (h) appendBounded(h->horse, frameEntry{o, f}, kRunnerHorseEntries);
                if (j) appendBounded(j->jockey, frameEntry{o, f}, kRunnerJockeyEntries);
            } else if (m->meshKind == 10) {
                if (!drawnInPass(m)) return;
                limbUpdateWorld(o, f, m);
                appendBounded(kindTenTable, frameEntry{o, f}, kKindRunEntries);
            } else if (m->meshKind == 11) {
                limbUpdateWorld(o, f, m);
                appendBounded(kindElevenTable, frameEntry{o, f}, kKindRunEntries);
            }
        });
    }
    setOpaqueStates();
    const bool anyHorseTexture =
        std::any_of(runnerTables.begin(), runnerTables.end(), [](const runnerTable& t) { return t.horseTexture; });
    if (anyHorseTexture) {
        setSharedEffectTextures(nullptr, nullptr, 0);
        for (const frameEntry& e : kindElevenTable) {
            setWorldMatrix(e.frame->limbWorldMatrix, runnerList.front());
            drawRunnerMesh(e.frame->mesh.get());
        }
    }
    for (const runnerTable& t : runnerTables) {
        // A slot that received no coat texture is skipped together with its entries.
        if (!t.horseTexture) continue;
        setSharedEffectTextures(t.horseTexture, horseNormal, 0);
        for (const frameEntry& e : t.horse) {
            setWorldMatrix(e.frame->limbWorldMatrix, e.object);
            drawRunnerMesh(e.frame->mesh.get());
        }
    }
    for (const runnerTable& t : runnerTables) {
        if (!t.jockeyTexture || t.jockey.empty()) continue;
        setSharedEffectTextures(t.jockeyTexture, jockeyNormal, 0);
        for (const frameEntry& e : t.jockey) {
            cMesh* m = e.frame->mesh.get();
            // The horse part is switched off and the remembered jockey counts come back. This must
            // wait until all the horses are drawn, as both passes read the same mesh records.
            m->subMaterials[0].subsetPrimitives = 0;
            m->subMaterials[1].subsetPrimitives = countsOf(m)[1];
            m->subMaterials[2].subsetPrimitives = countsOf(m)[2];
            // The counts are already changed when such a mesh is skipped; the loop at the end
            // restores them.
            if (m->blendMode == 1) continue;
            setWorldMatrix(e.frame->limbWorldMatrix, e.object);
            drawRunnerMesh(m);
        }
    }
    // The runners' textures and material are cleared first, so that the kind-ten meshes do not
    // inherit them.
    setBaseTexture(nullptr);
    setMaterial(nullptr, nullptr);
    setSharedEffectTextures(nullptr, nullptr, 2);
    setDepthState(true);
    for (size_t i = 0; i < kindTenTable.size(); ++i) {
        cMesh* m = kindTenTable[i].frame->mesh.get();
        // The first mesh supplies the material for the whole table.
        if (i == 0) setMaterial(m, nullptr);  // the mesh's own material
        setWorldMatrix(kindTenTable[i].frame->limbWorldMatrix, kindTenTable[i].object);
        drawRunnerMesh(m);
    }
    setDepthState(false);
    // Gives the meshes their full counts back, so that the next pass can remember and split them
    // again.
    for (const auto& [m, counts] : remembered)
        for (size_t i = 0; i < 3; ++i) m->subMaterials[i].subsetPrimitives = counts[i];
}

}  // namespace K3D
