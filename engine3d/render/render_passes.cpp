// The passes of a frame: shadow camera (1), scene (3), depth of field (2) and the final
// full-screen quad (4), the scene pass they share and the big screens' feed.
#include <cfloat>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/render/render.h"
#include "framework/core/KMiscTools.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/window/KWindowD3D9.h"

namespace K3D {

namespace {

// Runs a frame either as one plain draw to camera 0 or as a chain of shadow, scene, big-screen,
// depth and final passes. Each pass sets renderPass, effect techniques and per-object flags, then
// calls drawScene, which culls, walks the cameras and draws through the matching one. Those flags
// live in the objects and persist between passes, so the scene pass begins by undoing what the
// shadow pass and the previous frame's depth pass left behind. Changing the order of the passes,
// or a flag in one of them, therefore affects the others.
constexpr float kFieldOfView = 61.962135f;

// Effect number 0 means the effect was not made, and the call is skipped.
void setTechnique(int effect, const char* name) {
    if (effect) effectSetTechnique(effect, name);
}

// The effect's parameter, when the effect has its device effect.
template <typename Set>
void withEffect(int number, Set set) {
    if (cSpecialEffect* e = effectGet(number); e && e->hasDeviceEffect()) set(*e);
}

void include(const std::vector<int>& objects, bool on) {
    for (int o : objects) on ? objectInclude(o) : objectExclude(o);
}
void meshEffects(const std::vector<int>& objects, bool on) {
    for (int o : objects) on ? objectEffectOn(o) : objectEffectOff(o);
}

Vec3 cameraPositionOf(int n) {
    const cCameraBase* c = cameraTableFind(n);
    return c ? c->position : Vec3();
}

// Clears the Direct3D 9 render target bound now.
void clearTarget() {
    // Acts in Direct3D 9 mode only. Depth is cleared to 1, the far end of the range, so anything
    // nearer passes the first depth test.
    if (renderMode == kRendererDirect3D9 && g_d3d9Device)
        g_d3d9Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
}

// The projection the object drawing uses for camera n.
void passProjectionOf(int n, Mat4& out) {
    cCameraBase* c = cameraTableFind(n);
    // Without the camera, out is left as the caller filled it; coverView passes an identity
    // matrix, so its scale factors are then 1.
    if (!c) return;
    if (renderMode != kRendererDirect3D11) {
        out = c->projection;
        return;
    }
    auto* dx11 = dynamic_cast<cCameraDX11*>(c);
    // In Direct3D 11 the camera's own projection is not used: either its override or the shaders'
    // default applies, and the quad must be fitted to the one that draws it.
    out = dx11 && dx11->matrixOverride ? dx11->overrideProjection : shaderDefaultProjection();
}

void setSoleObject(int object) {
    // While soloSingle is set, the final pass has a single object to draw; 0 clears it again.
    if (objectManager) objectManager->soloSingle = object ? objectGet(object) : nullptr;
}

}  // namespace

void cRender::setMainRange() {
    if (raceCamera) cameraSetRange(0, 0.5f, viewDistance);
}

void cRender::clearActorsInView() {
    for (const cRenderActor& a : actors) {
        objectRecord* horse = objectGet(a.horseObject);
        objectRecord* jockey = objectGet(a.jockeyObject);
        // Flags are cleared in pairs: an actor lacking either record is left untouched.
        if (horse && jockey) horse->inViewList = jockey->inViewList = 0;
    }
}

void cRender::placeListener() {
    if (renderListenerHook)
        if (const cCameraBase* c = currentCamera()) renderListenerHook(c->position, {c->angleX, c->angleY, c->angleZ});
}

void cRender::frame() {
    if (!k3dDeviceReady() || !initialised) return;
    clearActorsInView();
    screenRenderActive = false;
    placeListener();
    if (weather) weather->update(5.0f);
    // With a headset this method only prepares the range and the pass; it draws nothing itself.
    if (headset) {
        setMainRange();
        if (!k3dCore.realTimeShadowsOn) renderPass = kPassScene;
        return;
    }
    if (k3dCore.realTimeShadowsOn || k3dCore.terrainNormalMappingOn || k3dCore.depthOfFieldOn)
        postProcessedFrame();
    else
        plainFrame();
}

void cRender::plainFrame() {
    renderPass = kPassScene;
    setMainRange();
    if (actorNormalMaps) setLightPosition();
    updateScreens();
    drawScene(0);
}

void cRender::postProcessedFrame() {
    prepareDofCameras();
    setLightPosition();
    // With terrain normal mapping as the only feature on, the scene pass is the whole frame: no
    // big screens, depth pass or quad.
    if (k3dCore.terrainNormalMappingOn && !k3dCore.realTimeShadowsOn && !k3dCore.depthOfFieldOn) {
        effectScenePass();
        return;
    }
    // The final pass leaves its quad shown, so it is hidden again before anything is drawn into
    // the targets.
    for (int quad : {plainQuad, quarterQuad, combineQuad})
        if (quad) objectHide(quad);
    shadowPass();
    effectScenePass();
    updateScreens();
    depthPass();
    finalPass();
}

void cRender::prepareDofCameras() {
    // Camera 0's range is set before its projection is read below, so the copies carry the same
    // near and far planes.
    cameraSetRange(0, 0.5f, 500000.0f);
    if (sceneCamera && quarterCamera && cameraExists(sceneCamera) && cameraExists(quarterCamera)) {
        Mat4 view, projection;
        cameraViewMatrix(view, 0);
        cameraProjectionMatrix(projection, 0);
        for (int c : {sceneCamera, quarterCamera}) {
            cameraSetFov(c, kFieldOfView);
            cameraSetRange(c, 0.5f, 500000.0f);
            cameraSetMatrices(c, projection.data(), view.data());
        }
    }
    if (k3dCore.realTimeShadowsOn) updateShadowCamera();
}

// Aims at a point 70 units ahead of the main camera. With the camera at (0, 5, 0) looking along +z
// over ground at height 0, the target is (0, 5, 70) and the shadow camera starts at (0, 40, 130),
// pointed at (0, 0, 70). The move of -400 then backs it away along that line, to about (0, 262,
// 463). Without a terrain the starting height is 0, so it looks level.
void cRender::updateShadowCamera() {
    if (!k3dCore.realTimeShadowsOn || !shadowCamera) return;
    const cCameraBase* main = cameraTableFind(0);
    if (!main) return;
    const Vec3 target = main->position + main->look * 70.0f;
    const float z = target.z + 60.0f;
    const float h = terrain ? terrain->getHeight(target.x, z) + 40.0f : 0.0f;
    cameraSetPosition(shadowCamera, target.x, h, z);
    cameraPointAt(shadowCamera, target.x, 0.0f, target.z);
    cameraMove(shadowCamera, -400.0f);
}

void cRender::setLightPosition() {
    const cCameraBase* current = currentCamera();
    const Vec3 p = current ? current->position : Vec3();
    // For the shadow effect the light stands at height 1500 directly above the current camera, so
    // it travels with the view.
    withEffect(shadowEffect, [&](cSpecialEffect& e) { e.setVector("LightPosition", Vec4(p.x, 1500.0f, p.z, 0.0f)); });
    if (!actorNormalMaps) return;
    const cCameraBase* main = cameraTableFind(0);
    const Vec3 look = main ? main->look : Vec3(0, 0, 1);
    withEffect(actorEffect, [&](cSpecialEffect& e) {
        e.setVector("LightPosition", Vec4(p.x, p.y, p.z, 0.0f));
        // Only the horizontal part of camera 0's look is used; the downward part is fixed. A look
        // of (0, -0.6, 0.8) gives (0, -0.25, 0.8), which is not normalised here.
        e.setVector("DiffuseLightDirection", Vec4(look.x, -0.25f, look.z, 0.0f));
    });
}

void cRender::shadowPass() {
    if (!k3dCore.realTimeShadowsOn) return;
    renderPass = kPassShadow;
    eachActorObject([](int o) {
        objectEffectOn(o);
        // Transparency goes off for this pass; effectScenePass switches it back on for the actors.
        objectSetTransparency(o, 0);
        objectSetShadowPass(o, 1);
    });
    if (scene)
        for (int o : scene->railPieces()) {
            objectEffectOn(o);
            objectSetShadowPass(o, 1);
        }
    setTechnique(shadowEffect, "RenderShadow");
    setTechnique(actorEffect, "DepthMap");
    k3dSetMultiPass(true);
    drawScene(0);
    // effectScenePass chooses no technique for the actor effect, so the one it draws with is set
    // here, after the depth map has been drawn.
    setTechnique(actorEffect, "RenderShadow");
}

void cRender::effectScenePass() {
    renderPass = kPassScene;
    setTechnique(billboardDepthEffect, "Instancing");
    // The depth pass excludes the light-mapped and crowd objects. The crowd comes back only here,
    // so dropping that line would lose it after the first frame with depth of field.
    include(lightMappedObjects, true);
    include(crowdObjects, true);
    if (k3dCore.waterOn) meshEffects(waterObjects, true);
    include(billboardObjects, true);
    // The shadow and depth passes switch the actors' effects on; without normal maps the scene
    // draws them without an effect.
    if (!actorNormalMaps) eachActorObject([](int o) { objectEffectOff(o); });
    eachActorObject([](int o) { objectSetTransparency(o, 1); });
    cameraSetCurrent(0);
    setTechnique(shadowEffect, "RenderScene");
    withEffect(shadowEffect, [](cSpecialEffect& e) {
        Mat4 projection = mat4Identity();
        cameraProjectionMatrix(projection, 0);
        // The shadow effect gets camera 0's projection even when the draw below goes through the
        // scene camera.
        e.setMatrix("g_mProj", projection);
    });
    meshEffects(opaqueObjects, false);
    meshEffects(alphaObjects, false);
    k3dSetMultiPass(true);
    // Without a scene target the pass draws straight through camera 0.
    const int camera = sceneCamera && cameraExists(sceneCamera) ? sceneCamera : 0;
    cameraSetCurrent(camera);
    drawScene(camera);
}

void cRender::depthPass() {
    if (!k3dCore.depthOfFieldOn) return;
    setTechnique(billboardDepthEffect, "WriteDepth");
    setTechnique(shadowEffect, "RenderShadowDepth");
    renderPass = kPassDepthOfField;
    setTechnique(actorEffect, "RenderDepth");
    eachActorObject([](int o) {
        objectSetTransparency(o, 0);
        objectEffectOn(o);
    });
    include(lightMappedObjects, false);
    // These meshes are drawn without an effect in the scene pass, but need one here to write
    // depth.
    meshEffects(opaqueObjects, true);
    meshEffects(alphaObjects, true);
    include(crowdObjects, false);
    if (scene) include(scene->shadowDecals(), false);
    include(billboardObjects, true);
    k3dSetKeepLists(false);
    k3dSetMultiPass(true);
    cameraSetCurrent(quarterCamera);
    currentCameraApply();
    // Takes out terrain tiles, water, rails and light-mapped objects for this one draw. It has to
    // be paired with the call after it, which also brings back the light-mapped objects excluded
    // above.
    setSceneryIncluded(false);
    drawScene(quarterCamera);
    setSceneryIncluded(true);
    k3dSetKeepLists(false);
    if (scene) include(scene->shadowDecals(), true);
}

void cRender::finalPass() {
    // The combine quad is used only with depth of field; otherwise the plain quad shows the scene
    // image. A number of 0 skips the pass.
    const int quad = k3dCore.depthOfFieldOn ? combineQuad : plainQuad;
    if (!quad) return;
    objectShow(quad);
    coverView(quad);
    setSoleObject(quad);
    renderPass = kPassFinal;
    k3dSetMultiPass(false);
    drawFullScene = false;
    cameraSetCurrent(0);
    drawScene(0);
    drawFullScene = true;
    setSoleObject(0);
}

void cRender::coverView(int quad) {
    // The quad's 100 x 100 plane stands 10 units ahead of camera 0, as wide and high as the view
    // there; built from the camera's rigid inverse view, it stays exact whatever the far plane.
    Mat4 view = mat4Identity(), projection = mat4Identity(), toWorld, place;
    cameraViewMatrix(view, 0);
    passProjectionOf(0, projection);
    // Leaves the quad where it was when the view cannot be inverted or a scale would divide by
    // zero.
    if (!mat4Inverse(toWorld, nullptr, view) || projection.m[0][0] == 0.0f || projection.m[1][1] == 0.0f) return;
    constexpr float kAhead = 10.0f;
    // The plane reaches 50 units each way, and at 10 units ahead the view reaches 10 / m[0][0]
    // sideways. With m[0][0] = 1.25 and m[1][1] = 2, the scales are 0.16 and 0.1, giving a plane
    // 16 wide and 10 high.
    mat4Scaling(place, kAhead / (50.0f * projection.m[0][0]), kAhead / (50.0f * projection.m[1][1]), 1.0f);
    place.m[3][2] = kAhead;
    // Row-vector order: the plane is scaled and pushed ahead in camera space first, then carried
    // into the world.
    objectSetWorldMatrix(quad, place * toWorld);
}

void cRender::setSceneryIncluded(bool on) {
    if (terrain) terrain->setDrawTiles(on);
    k3dSetSceneryPass(on);
    include(lightMappedObjects, on);
    include(waterObjects, on);
    if (scene) scene->showRailGroups(on);
}

// The final pass culls nothing, and the shadow pass only with a headset. When several passes make
// up the frame, all are culled around camera 0 so that they agree on what is visible; otherwise
// the camera being drawn decides.
void cRender::cullScene(int camera) {
    if (!scene || renderPass == kPassFinal) return;
    if (renderPass == kPassShadow) {
        if (headset) scene->cullByDistance(0);
        return;
    }
    if (headset || k3dCore.realTimeShadowsOn || k3dCore.depthOfFieldOn)
        scene->cullByDistance(0);
    else
        scene->cullByDistance(camera);
}

void cRender::drawScene(int camera) {
    if (!k3dDeviceReady()) return;
    clearTarget();
    cullScene(camera);
    for (int c = cameraPassFirst(); c != -1;) {
        // The walk visits the cameras in turn but draws for the requested one only. If it is not
        // in the walk nothing is drawn, yet the rail groups, pass end and state reset still run.
        if (c == camera) drawCameraScene(camera);
        if (cameraPassNext()) break;
        c = cameraPassNumber();
    }
    if (scene) scene->updateRailGroups();
    cameraPassEnd(0);
    if (k3dTables.renderStateReset) k3dTables.renderStateReset->resetStates();
}

void cRender::drawCameraScene(int camera) {
    engineSettings.drawCounter = 0;
    if (!drawFullScene || (!k3dCore.realTimeShadowsOn && weather)) cameraSetBackdropColour(camera, 0xFF000000);
    cameraPassBegin();
    const bool skyPass = renderPass != kPassShadow && renderPass != kPassDepthOfField;
    // With weather on, the sky object is left to the big-screen feed, which in turn skips both
    // weather calls.
    if (scene && skyPass && drawFullScene && (!weather || screenSceneActive))
        if (objectRecord* sky = objectGet(scene->skyObject()); sky && objectManager)
            objectManager->drawSkyObject(sky, k3dNight());
    if (renderPass == kPassScene && !screenSceneActive && weather) weather->render(0);
    if (renderPass != kPassShadow && terrain && drawFullScene) {
        terrain->update();
        terrain->cullTiles();
    }
    k3dPrepareFrame();
    if (renderPass == kPassScene) {
        cParticleEmitter* rain = scene ? scene->rainEmitter() : nullptr;
        // In Direct3D 9 the weather replaces the rain emitter, so the emitter is switched off
        // before the check below.
        if (rain && weather && renderMode == kRendererDirect3D9) rain->active = 0;
        if (rain && rain->active) rain->update(k3dTimeSeconds() * 2.0f);
        particleGroupsDraw();
        if (scene)
            for (int o : scene->nearRouteHidden()) objectHide(o);
    }
    k3dDrawObjects();
    if (renderPass == kPassScene && !screenSceneActive && weather) weather->render(1);
}

// Finds the nearest visible screen facing camera 0 and redraws the feed at a rate set by that
// distance. The feed itself uses the first screen's camera and image, whichever screen is nearest.
void cRender::updateScreens() {
    if (!raceCamera || !raceCamera->raceRunning() || !screenOption || *screenOption == 0 || screens.empty()) return;
    screenRecord& first = screens.front();
    if (first.camera < 1 || !cameraExists(first.camera)) return;
    const Vec3 p = cameraPositionOf(0);
    float nearest = 9999999.0f;
    bool found = false;
    for (const screenRecord& s : screens) {
        const objectRecord* o = objectGet(s.object);
        if (!o || !o->inViewList) continue;
        const Vec3 at = o->position;
        const float d = pointDistance(p.x, p.y, p.z, at.x, at.y, at.z);
        const Vec3 a = at + o->right * 150.0f, b = at - o->right * 150.0f;
        // The sign of a cross product in the x-z plane tells which side of the screen the camera
        // is on. A screen at the origin with right (1, 0, 0) has edges at x = 150 and -150; a
        // camera at z = 100 gives 100 * -300 = -30000, which counts as in front. Exactly edge-on
        // gives 0 and does not.
        const bool front = (p.z - a.z) * (b.x - a.x) - (b.z - a.z) * (p.x - a.x) < 0.0f;
        if (front && d < nearest) {
            nearest = d;
            found = true;
        }
    }
    if (!found) return;
    cameraSetAngles(first.camera, 0.0f, 0.0f, 0.0f);
    const Vec3 eye = raceCamera->eye(), target = raceCamera->target();
    cameraSetPosition(first.camera, eye.x, eye.y, eye.z);
    cameraPointAt(first.camera, target.x, target.y, target.z);
    onScreenCameraPlaced(first.camera);
    const float factor = nearest <= 1000.0f ? 100.0f : nearest <= 2000.0f ? 500.0f : 5000.0f;
    // With k3dTimeSeconds() at 0.025, a screen within 1000 units gives 2, one within 2000 gives
    // 12, and farther ones 125.
    first.updateInterval = static_cast<int32_t>(k3dTimeSeconds() * factor);
    const int32_t previous = first.framesSinceUpdate++;
    // The count from before the increment is compared, so an interval of 2 skips counts 0, 1 and 2
    // and draws on the fourth call.
    if (previous <= first.updateInterval) return;
    if (!first.feedShown) {
        limbTexture(first.object, 0, first.image);
        first.feedShown = 1;
    }
    first.framesSinceUpdate = 0;
    // These flags mark the nested draw as the big-screen feed. They must be lowered straight after
    // it, or the main scene would be drawn without its weather.
    screenRenderActive = screenSceneActive = true;
    secondaryRender = screenViewDrawing = 1;
    drawScene(first.camera);
    screenRenderActive = screenSceneActive = false;
    secondaryRender = screenViewDrawing = 0;
    if (renderMode == kRendererDirect3D11 && first.image2 > 0) imageCopy(first.image, first.image2);
}

}  // namespace K3D
