// The Direct3D 11 frame renderer.
#include "engine3d/render/render_dx11.h"
#include "framework/core/KMiscTools.h"

#include <cmath>
#include <fstream>
#include <string>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/render/cascaded_shadows.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/window/KWindowD3D11.h"

namespace K3D {

namespace {

// Renders a frame as a series of passes into target images, then puts the result on screen with
// one full-screen quad. Setup stores the world interfaces, compiles the shaders and builds the
// target cameras and planes; until it has run, a frame does nothing. Each frame copies camera 0's
// view into the target cameras, then runs the passes through the inherited drawScene, which calls
// back into the culling and drawing overrides here. The shared renderPass and dx11Pass tell that
// code which pass is running, so both have to be right before a draw starts.
constexpr float kFieldOfView = 61.962135f;

// The culling callback set in init is a lambda without captures, so it can reach the terrain only
// through this file-level pointer.
cRenderTerrain* shadowTerrain = nullptr;

// Returns null after reporting when the file is absent or does not compile. On success the caller
// owns the shader, which already has the default projection set.
std::unique_ptr<cShaderDX11> compileShader(const char* file, const char* failure) {
    auto shader = std::make_unique<cShaderDX11>();
    const std::string path = renderAssetPath(file);
    // A missing file ends with the shader's own text; a broken one with the compiler's report.
    const bool present = std::ifstream(path).good();
    if (!present || !shader->create(path.c_str(), "VS1234", "PS1234", 0)) {
        shaderFatalError(failure);
        return nullptr;
    }
    shader->setDefaultProjection();
    return shader;
}

// The object record keeps a plain pointer while the renderer's unique_ptr owns the shader, so the
// record must be cleared when the shader goes, as cleanup does. Numbers without a record are
// ignored.
void setShader(int object, cShaderDX11* shader) {
    if (objectRecord* o = objectGet(object)) o->shader = shader;
}

}  // namespace

// t is the sine of the pitch. A quarter turn about y (y = w = 0.7071) gives t = 0 and a yaw of
// pi/2, with pitch and roll 0.
void quaternionToEuler(float x, float y, float z, float w, float* yaw, float* pitch, float* roll) {
    const float t = -2.0f * (y * z - w * x);
    constexpr float kHalfPi = 1.5707963f;
    // Near straight up or down, yaw and roll turn about the same axis and the general atan2
    // arguments shrink towards zero. Yaw is then fixed at 0 and roll takes the whole turn. The
    // branch also keeps values that rounding pushed past 1 away from asin. Example: x = w = 0.7071
    // gives t = 1, so pitch pi/2 and roll atan2(0, 1) = 0.
    if (t < -0.99999988f || t > 0.99999988f) {
        if (yaw) *yaw = 0.0f;
        if (pitch) *pitch = t < 0 ? -kHalfPi : kHalfPi;
        if (roll) *roll = std::atan2(2.0f * (z * w - x * y), w * w + x * x - y * y - z * z);
        return;
    }
    if (yaw) *yaw = -std::atan2(-2.0f * (w * y + x * z), w * w + z * z - x * x - y * y);
    if (pitch) *pitch = std::asin(t);
    if (roll) *roll = std::atan2(2.0f * (z * w + x * y), w * w + y * y - x * x - z * z);
}

cRenderDX11::cRenderDX11() = default;

cRenderDX11::~cRenderDX11() {
    // The callback is removed only if it still serves this renderer's terrain; one installed by a
    // later init with another terrain stays.
    if (shadowTerrainCull && shadowTerrain == terrain) shadowTerrainCull = nullptr;
}

bool cRenderDX11::setupHeadset() { return false; }

void cRenderDX11::headsetFrame() { postProcessedFrame(); }

void cRenderDX11::init(cRenderTerrain* t, void* animations, cRenderScene* s, cRenderRaceCamera* camera, int code,
                       const uint8_t* headsetFlag, bool weatherOn) {
    headset = headsetFlag && *headsetFlag != 0;
    // Without a headset session the flat frame is drawn.
    if (headset && !setupHeadset()) headset = false;
    headsetActive = headset;
    terrain = t;
    animationManager = animations;
    scene = s;
    raceCamera = camera;
    initialised = true;
    k3dSetTerrain(terrain);
    shadowTerrain = terrain;
    shadowTerrainCull = nullptr;
    if (terrain)
        shadowTerrainCull = [] {
            if (shadowTerrain) shadowTerrain->cullShadowObjects();
        };
    applyViewDistance(code);
    actorNormalMaps = k3dCore.shadersSupported && k3dCore.horseNormalMappingOn;
    if (k3dCore.shadersSupported) loadShaders();
    setupParticles();
    makeShadowManager();
    normalMapImages = {};
    int n = 0;
    for (const char* file : {"3D/shaders/Jockey_body_N.tga", "3D/shaders/Jockey_head_N.tga", "3D/shaders/Horse_N.tga"}) {
        const int image = imageFreeNumber();
        // The slot index advances even when a load fails, so each picture keeps its place: if only
        // the second file fails, slot 1 stays 0 and the horse map is still in slot 2.
        if (imageLoad(renderAssetPath(file), image)) normalMapImages[static_cast<size_t>(n)] = image;
        ++n;
    }
    if (objectManager) {
        objectManager->sharedEffectOn = 1;
        objectManager->sharedEffectImages = normalMapImages;
        objectManager->createDeviceResources();
    }
    eachActorObject([](int o) { objectSetShadowPass(o, 1); });
    if (weatherOn && weatherMaker)
        weather = weatherMaker(renderMode, engineSettings.screenWidth, engineSettings.screenHeight);
}

// Writes the three new numbers back through the references. The range set here is only a starting
// value: prepareDofCameras narrows the near plane to 0.5 for the scene and quarter cameras on each
// frame.
void cRenderDX11::makeTargetCamera(int32_t& camera, int32_t& image, int32_t& object, int width, int height,
                                   int samples, int format) {
    camera = cameraFreeNumber();
    cameraCreate(camera);
    cameraBackdropOff(camera);
    cameraSetFov(camera, kFieldOfView);
    cameraSetRange(camera, 0.01f, 500000.0f);
    image = imageFreeNumber();
    cameraCreateTarget(camera, image, width, height, renderMode == kRendererDirect3D9 ? 0 : samples, format);
    object = objectFreeNumber();
    objectMakePlane(object, 100.0f, 100.0f);
    objectTexture(object, image);
    objectSetCull(object, 0);
    // Planes start hidden so that they do not appear as objects inside the scene; the final pass
    // shows the one it needs.
    objectHide(object);
}

void cRenderDX11::loadShaders() {
    sceneShader = compileShader("3D/shaders/dx11/scene.fx", "Failed to load scene shader");
    dofShader = compileShader("3D/shaders/dx11/dof.fx", "Failed to load depth of field shader");
    finalShader = compileShader("3D/shaders/dx11/final.fx", "Failed to load final shader");
    if (k3dCore.waterOn) {
        loadWaterImages();
        giveWaterStages();
    }
    const int w = engineSettings.screenWidth, h = engineSettings.screenHeight;
    // A sample count of 0 or less becomes 1, so the scene target is always asked for with at least
    // one sample.
    makeTargetCamera(sceneCamera, sceneImage, plainQuad, w, h, g_d3d11SampleCount > 0 ? g_d3d11SampleCount : 1);
    setShader(plainQuad, sceneShader.get());
    shadowSceneCamera = sceneCamera;
    // The depth of field's target holds each pixel's depth, which the final shader compares to
    // within a few parts in a hundred thousand: it keeps floating point.
    makeTargetCamera(quarterCamera, quarterImage, quarterQuad, w, h, 1, kCameraTargetFloat);
    // Despite the name, this target has the full screen size, so its pixels match the scene image
    // one to one.
    setShader(quarterQuad, dofShader.get());
    shadowCamera = cameraFreeNumber();
    shadowMapWidth = w;
    shadowMapHeight = h;
    shadowMapImage = imageFreeNumber();
    cameraCreate(shadowCamera);
    cameraCreateTarget(shadowCamera, shadowMapImage, w, h, 1);
    combineQuad = objectFreeNumber();
    objectMakePlane(combineQuad, 100.0f, 100.0f);
    objectTexture(combineQuad, sceneImage);
    // Scene picture in stage 0, depth picture in stage 1. The stages are set once;
    // postProcessedFrame changes only the shader on this quad, not its textures.
    objectTextureStage(combineQuad, 0, sceneImage);
    objectTextureStage(combineQuad, 1, quarterImage);
    objectSetCull(combineQuad, 0);
    objectHide(combineQuad);
    setShader(combineQuad, finalShader.get());
}

// Replaces the base frame entirely: there is no plain path here, so even with shadows and depth of
// field off the scene goes through its target and the combine quad.
void cRenderDX11::frame() {
    if (!initialised) return;
    placeListener();
    screenRenderActive = false;
    // The object manager's start of a frame: no screen picture copied yet, no batch filled.
    if (auto* manager = dynamic_cast<cObjectManagerDX11*>(objectManager)) {
        manager->copiedImage = nullptr;
        manager->clearDrawCounters();
    }
    clearActorsInView();
    if (headset)
        headsetFrame();
    else
        postProcessedFrame();
}

void cRenderDX11::postProcessedFrame() {
    // Has to come first: it copies camera 0's matrices into the target cameras and, with shadows
    // on, places the shadow camera. Later, the passes would draw with the previous frame's view.
    prepareDofCameras();
    if (weather) weather->update(k3dTimeSeconds() * 5.0f / 86400.0f);
    for (int quad : {plainQuad, quarterQuad, combineQuad})
        if (quad) objectHide(quad);
    // The big screens' feed is drawn with dx11Pass false, so the base culling and drawing run and
    // read renderPass; it must already say scene.
    renderPass = kPassScene;
    updateScreens();
    if (k3dCore.realTimeShadowsOn) {
        renderPass = kPassShadow;
        drawScene(shadowCamera);
    }
    renderPass = kPassScene;
    drawSceneDX11(sceneCamera);
    if (k3dCore.depthOfFieldOn) {
        renderPass = kPassDepthOfField;
        drawScene(quarterCamera);
    }
    renderPass = kPassFinal;
    // Without depth of field the combine quad shows the scene as it is, through the scene shader:
    // the final shader's blur, nine reads a pixel, would be mixed in by a zero amount everywhere.
    if (combineQuad) {
        setShader(combineQuad, k3dCore.depthOfFieldOn ? finalShader.get() : sceneShader.get());
        objectShow(combineQuad);
        coverView(combineQuad);
        if (objectManager) objectManager->soloSingle = objectGet(combineQuad);
    }
    k3dSetMultiPass(false);
    // With this off, the draw skips sky and terrain and clears to black, leaving the solo quad as
    // the picture. It is restored below, or the next frame would lose them too.
    drawFullScene = false;
    cameraSetCurrent(0);
    drawScene(0);
    drawFullScene = true;
    k3dSetMultiPass(true);
    if (objectManager) objectManager->soloSingle = nullptr;
}

void cRenderDX11::updateShadowCamera() {
    cRender::updateShadowCamera();
    shadowLightCamera = shadowCamera;
}

// dx11Pass is up only for this one draw; the shadow, depth, final and big-screen draws use the
// base versions of cullScene and drawCameraScene.
void cRenderDX11::drawSceneDX11(int camera) {
    dx11Pass = true;
    drawScene(camera);
    dx11Pass = false;
}

void cRenderDX11::cullScene(int camera) {
    if (dx11Pass && scene && !headset) {
        // The main scene is culled around camera 0, though it is drawn through the scene camera,
        // which carries camera 0's matrices.
        scene->cullByDistance(screenSceneActive ? camera : 0);
        return;
    }
    cRender::cullScene(camera);
}

// Differs from the base order: rain and particle groups are drawn after the objects instead of
// before them, and weather is rendered once, ahead of the terrain.
void cRenderDX11::drawCameraScene(int camera) {
    if (!dx11Pass) {
        cRender::drawCameraScene(camera);
        return;
    }
    engineSettings.drawCounter = 0;
    if (!drawFullScene || (!k3dCore.realTimeShadowsOn && weather)) cameraSetBackdropColour(camera, 0xFF000000);
    cameraPassBegin();
    if (scene && drawFullScene && (!weather || screenSceneActive))
        if (objectRecord* sky = objectGet(scene->skyObject()); sky && objectManager)
            objectManager->drawSkyObject(sky, k3dNight());
    if (!screenSceneActive && weather) weather->render(0);
    if (terrain && drawFullScene) {
        terrain->update();
        terrain->cullTiles();
    }
    k3dPrepareFrame();
    if (scene)
        for (int o : scene->nearRouteHidden()) objectHide(o);
    k3dDrawObjects();
    cParticleEmitter* rain = scene ? scene->rainEmitter() : nullptr;
    if (rain && rain->active) rain->update(k3dTimeSeconds() * 2.0f);
    particleGroupsDraw();
}

void cRenderDX11::cleanup() {
    if (headset && headsetPlane) {
        objectDelete(headsetPlane);
        headsetPlane = 0;
    }
    sceneShader.reset();
    dofShader.reset();
    finalShader.reset();
    // The records still point at the shaders just destroyed, so each surviving quad's pointer is
    // cleared.
    for (int32_t* quad : {&plainQuad, &quarterQuad, &combineQuad})
        if (*quad && objectExists(*quad)) objectGet(*quad)->shader = nullptr;
    // This comparison must come before shadowTerrain is set to null, or it would fail for a live
    // terrain and leave the callback installed.
    if (shadowTerrainCull && shadowTerrain == terrain) shadowTerrainCull = nullptr;
    shadowTerrain = nullptr;
    shadowSceneCamera = shadowLightCamera = 0;
    k3dSetTerrain(nullptr);
    cRender::cleanup();
}

}  // namespace K3D
