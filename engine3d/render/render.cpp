// The frame renderer: set-up of a course, the effects and post-processing objects, clean-up and
// the device notifications. The passes of a frame are in render_passes.cpp.
#include "engine3d/render/render.h"

#include <string>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/effect_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/particle_groups.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/services/special_effect_dx.h"
#include "engine3d/weather/weather_dx.h"
#include "engine3d/weather/weather_dx11.h"
#include "engine3d/render/cascaded_shadows.h"
#include "engine3d/render/render_dx11.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

namespace K3D {

// Builds and tears down what the passes of a frame draw with: effects, off-screen cameras and
// their images, full-screen quads, particle groups, the shadow manager and the weather. Objects
// are registered first, init then makes the resources that depend on them, and cleanup releases
// everything and forgets the registrations. Resources are engine numbers, with 0 for none, or -1
// in the screen records. A feature whose effect does not load is switched off in k3dCore, and
// later steps read those flags again. Between a lost and a reset device the cameras and quads stay
// while their images are remade under new numbers.
bool headsetActive = false;
bool screenRenderActive = false;
bool screenSceneActive = false;
float headsetYaw = 0.0f;
// A mode other than the two named gives null, which the renderer treats as no weather.
cWeather* (*weatherMaker)(int, int, int) = [](int mode, int width, int height) -> cWeather* {
    if (mode == kRendererDirect3D9) return new cWeatherDX(width, height);
    if (mode == kRendererDirect3D11) return new cWeatherDX11(width, height);
    return nullptr;
};
// The concrete type is found by casting, and null matches neither branch. A maker that returns
// another type needs a deleter of its own here.
void (*weatherDeleter)(cWeather*) = [](cWeather* w) {
    if (auto* dx = dynamic_cast<cWeatherDX*>(w))
        delete dx;
    else if (auto* dx11 = dynamic_cast<cWeatherDX11*>(w))
        delete dx11;
};
void (*renderListenerHook)(const Vec3&, const Vec3&) = nullptr;

const char* (*renderAssetPath)(const char* name) = [](const char* name) { return KMiscTools::makeFilePath(name); };

namespace {

constexpr float kFieldOfView = 61.962135f;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// The path is copied at once, so the caller does not depend on how long the returned pointer stays
// valid.
std::string asset(const char* name) { return renderAssetPath(name); }

// An effect loaded under a new number; 0 when it does not load (its number is given back).
int loadEffect(const char* file) {
    const int number = effectFreeNumber();
    if (effectLoad(asset(file).c_str(), number, 0)) return number;
    effectDelete(number);
    return 0;
}

// An image loaded under a new number; 0 when it does not load.
int loadImage(const char* file) {
    const int number = imageFreeNumber();
    return imageLoad(asset(file).c_str(), number) ? number : 0;
}

// The four delete helpers take the number by reference and zero it, so a second call does nothing.
// Those for images and cameras also pass over negative numbers.
void deleteEffect(int32_t& number) {
    if (number) effectDelete(number);
    number = 0;
}
void deleteImage(int32_t& number) {
    if (number > 0) imageDelete(number);
    number = 0;
}
void deleteObject(int32_t& number) {
    if (number) objectDelete(number);
    number = 0;
}
void deleteCamera(int32_t& number) {
    if (number > 0) cameraDelete(number);
    number = 0;
}

void setTechnique(int effect, const char* name) {
    if (effect) effectSetTechnique(effect, name);
}

// A lost Direct3D 9 device can be reset only once nothing holds its render targets: the textures
// an effect was handed by the meshes it drew are let go (the next draw hands them again).
void releaseEffectTextures(int number) {
    auto* dx = dynamic_cast<cSpecialEffectDX*>(effectGet(number));
    ID3DXEffect* e = dx ? dx->effect : nullptr;
    D3DXEFFECT_DESC desc{};
    // An effect of another type, or one that cannot describe itself, has nothing to let go here.
    if (!e || FAILED(e->GetDesc(&desc))) return;
    for (UINT i = 0; i < desc.Parameters; ++i) {
        const D3DXHANDLE parameter = e->GetParameter(nullptr, i);
        D3DXPARAMETER_DESC p{};
        // The D3DX texture types are consecutive, from the plain texture through 1D, 2D and 3D to
        // the cube, so a range test finds them all. Setting null drops the effect's reference.
        if (SUCCEEDED(e->GetParameterDesc(parameter, &p)) && p.Type >= D3DXPT_TEXTURE && p.Type <= D3DXPT_TEXTURECUBE)
            e->SetTexture(parameter, nullptr);
    }
}

// The horse and jockey normal-map effect and pictures handed to the object manager.
void setActorNormalMaps(int effect, const std::array<int32_t, 3>& images) {
    if (!objectManager) return;
    objectManager->sharedEffectOn = 1;
    objectManager->sharedEffectImages = images;
    // The flag and the images go to either kind of manager, the effect pointer just to a
    // cObjectManagerDX.
    if (auto* dx = dynamic_cast<cObjectManagerDX*>(objectManager)) dx->sharedEffect = effectGet(effect);
}

}  // namespace

// The render mode has to be set before this is called; the caller must be ready for null.
std::unique_ptr<cRender> renderCreate() {
    if (renderMode == kRendererDirect3D9) return std::make_unique<cRender>();
    if (renderMode == kRendererDirect3D11) return std::make_unique<cRenderDX11>();
    return nullptr;
}

cRender::cRender() {
    resetState();
    particleGroupsInit();
}

// Only the weather is deleted here. The engine numbers are given back by cleanup, which has to run
// before the renderer goes.
cRender::~cRender() {
    deleteWeather();
}

// This forgets numbers and pointers without releasing them, so whatever they name must be deleted
// first. The registration lists and the screens are left as they are.
void cRender::resetState() {
    initialised = false;
    fenceHitImage = smokeImage = 0;
    screenOption = nullptr;
    terrain = nullptr;
    animationManager = nullptr;
    scene = nullptr;
    raceCamera = nullptr;
    billboardDepthObject = 0;
    actorEffect = sceneImage = sceneCamera = quadEffect = plainQuad = 0;
    quarterImage = quarterCamera = quarterQuadEffect = quarterQuad = combineQuad = writeDepthEffect = 0;
    billboardDepthEffect = dofEffect = 0;
    waterEffect = 0;
    viewDistance = 100000.0f;
    drawFullScene = true;
    headset = false;
    normalMapImages = {};
    headsetYaw = 0.0f;
    weather = nullptr;
    forgetShadowGroup();
}

// Nothing is deleted here: a caller that has already created part of the group must delete it
// before the numbers are zeroed.
void cRender::forgetShadowGroup() {
    shadowCamera = shadowMapWidth = shadowMapHeight = shadowMapImage = shadowEffect = shadowEffectObject = 0;
}

void cRender::addSceneryObject(int object, bool alphaTested) {
    (alphaTested ? alphaObjects : opaqueObjects).push_back(object);
}

// The pointers are kept but not owned, and must stay valid until cleanup. They are stored before
// the loading steps, which read the scene's rail pieces, its rain and the terrain's bounds.
void cRender::init(cRenderTerrain* t, void* animations, cRenderScene* s, cRenderRaceCamera* camera, int code,
                   const uint8_t* headsetFlag, bool weatherOn) {
    initialised = true;
    // The flag is read once, here; a null pointer means no headset.
    headset = headsetFlag && *headsetFlag != 0;
    headsetActive = headset;
    terrain = t;
    animationManager = animations;
    scene = s;
    raceCamera = camera;
    applyViewDistance(code);
    // This is settled before loadShaders, because the actor effect is chosen by it.
    actorNormalMaps = k3dCore.shadersSupported && k3dCore.horseNormalMappingOn;
    // With a headset no effects are loaded here, so this step makes no scene target.
    if (k3dCore.shadersSupported && !headset) loadShaders();
    setupParticles();
    makeShadowManager();
    if (weatherOn && renderMode == kRendererDirect3D9 && weatherMaker)
        weather = weatherMaker(renderMode, engineSettings.screenWidth, engineSettings.screenHeight);
    // This waits for loadShaders: a scene camera number other than 0 means the scene goes to its
    // own target and the back buffer needs no samples.
    sampleBackBuffer(sceneCamera == 0);
}

// Drawn into the scene target, the scene brings the back buffer one full-screen copy of itself
// and the 2D over it: samples there would only cost their resolve at every flip. The back buffer
// is remade at the next flip (as after a device loss).
void cRender::sampleBackBuffer(bool multisampled) {
    if (renderMode != kRendererDirect3D9) return;
    if (KWindowD3D9* window = KWindowD3D9::getCurrentD3D9Window()) window->setBackBufferMultisampled(multisampled);
}

void cRender::applyViewDistance(int code) {
    if (code == 0) viewDistance = 1000.0f;
    if (code == 1) viewDistance = 3000.0f;
    if (code == 2) viewDistance = 100000.0f;
}

void cRender::makeShadowManager() {
    // A maker that is already set is kept; the default is installed before the object manager is
    // asked for its shadow manager.
    if (!cascadedShadowsMaker) cascadedShadowsInstall();
    if (!objectManager) return;
    objectManager->createShadowManager();
    // The light's depth range is fitted to the ground when its extent is known.
    Vec3 low, high;
    // Without a cascaded manager, a terrain or known bounds the depth range is left as it was.
    if (auto* shadows = dynamic_cast<CascadedShadowsManager*>(objectManager->shadowManager.get());
        shadows && terrain && terrain->bounds(low, high))
        shadows->setSceneBounds(low, high);
}

// Dust goes into group 0, the actors' other emitters into group 1 and rain into group 2, the same
// order as the three textures. The build comes after every emitter has been added.
void cRender::setupParticles() {
    fenceHitImage = loadImage("3D/particles/fencehit.png");
    smokeImage = loadImage("3D/particles/smokebk6.png");
    particleGroupsInit();
    cParticleEmitter* rain = scene ? scene->rainEmitter() : nullptr;
    // A rain emitter implies a scene, so the scene can be used here without another test.
    particleGroupsSetTextures(fenceHitImage, smokeImage, rain ? scene->rainImage() : 0);
    for (const cRenderActor& a : actors) {
        if (a.dust) particleGroupsAdd(0, a.dust);
        for (cParticleEmitter* e : a.emitters) particleGroupsAdd(1, e);
    }
    if (rain) particleGroupsAdd(2, rain);
    particleGroupsBuild();
}

// The order matters: the actor and terrain steps may switch off shadows or depth of field, and the
// later blocks test the flags afresh to decide which targets and quads are still needed.
void cRender::loadShaders() {
    const bool actorFailed = !loadActorShaders();
    bool failed = actorFailed;
    // Rail pieces get the same effect and shadow pass as the actors; without a scene the list is
    // empty.
    for (int o : scene ? scene->railPieces() : std::vector<int>{}) {
        objectSetEffect(o, actorEffect);
        objectSetShadowPass(o, 1);
    }
    if (k3dCore.realTimeShadowsOn || k3dCore.terrainNormalMappingOn || k3dCore.depthOfFieldOn) {
        if (!loadShadowShader()) failed = true;
        // Depth of field is tested again because a failed terrain effect has just switched it off.
        if (k3dCore.depthOfFieldOn) {
            dofEffect = loadEffect("3d/shaders/DepthOfField1.fx");
            // Without its effect the combine would show nothing: depth of field goes off alone.
            if (!dofEffect) k3dCore.depthOfFieldOn = false;
        }
    }
    // Either failure takes the effect off the horses and jockeys, even when their own effect had
    // loaded.
    if (failed) eachActorObject([](int o) { objectEffectOff(o); });
    if (k3dCore.waterOn) {
        waterEffect = loadEffect("3d/shaders/water.fx");
        if (waterEffect) setTechnique(waterEffect, "ReflectRefract");
        // The images come before the stages, which pick them by index. The stages are given even
        // when the effect fails and the water option then goes off.
        loadWaterImages();
        giveWaterStages();
        if (waterEffect) {
            for (int o : waterObjects) objectSetEffect(o, waterEffect);
        } else {
            k3dCore.waterOn = false;
        }
    }
    if (k3dCore.depthOfFieldOn || k3dCore.realTimeShadowsOn) {
        const int w = engineSettings.screenWidth, h = engineSettings.screenHeight;
        sceneCamera = cameraFreeNumber();
        cameraCreate(sceneCamera);
        cameraSetRange(sceneCamera, 5.0f, 500000.0f);
        cameraBackdropOff(sceneCamera);
        cameraSetFov(sceneCamera, kFieldOfView);
        cameraSetRange(sceneCamera, 0.01f, 500000.0f);
        sceneImage = imageFreeNumber();
        cameraCreateTarget(sceneCamera, sceneImage, w, h, 0);
        quadEffect = loadEffect("3d/shaders/quad.fx");
        plainQuad = makeQuad(sceneImage, quadEffect);

        quarterCamera = cameraFreeNumber();
        cameraCreate(quarterCamera);
        cameraBackdropOff(quarterCamera);
        cameraSetFov(quarterCamera, kFieldOfView);
        cameraSetRange(quarterCamera, 0.01f, 100.0f);
        quarterImage = imageFreeNumber();
        // The small target has a quarter of each side, so 1920 by 1080 becomes 480 by 270, a
        // sixteenth of the pixels.
        cameraCreateTarget(quarterCamera, quarterImage, w / 4, h / 4, 0);
        quarterQuadEffect = loadEffect("3d/shaders/quad1.fx");
        quarterQuad = makeQuad(quarterImage, quarterQuadEffect);

        writeDepthEffect = loadEffect("3d/shaders/write_depth.fx");
        if (k3dCore.depthOfFieldOn) {
            // This hidden cube exists to carry the effect, because the engine is handed an object
            // rather than an effect number. It must live until cleanup withdraws it.
            billboardDepthObject = objectFreeNumber();
            objectMakeCube(billboardDepthObject, 1.0f);
            billboardDepthEffect = loadEffect("3d/shaders/write_depth_billboards.fx");
            objectSetEffect(billboardDepthObject, billboardDepthEffect);
            objectHide(billboardDepthObject);
            k3dSetBillboardEffect(objectGet(billboardDepthObject));
            for (int o : opaqueObjects) objectSetEffect(o, writeDepthEffect);
            for (int o : alphaObjects) objectSetEffect(o, writeDepthEffect);
            for (const screenRecord& s : screens) {
                // The screens join the alpha list after the loop over it has run, so each is given
                // the depth effect here.
                alphaObjects.push_back(s.object);
                objectSetEffect(s.object, writeDepthEffect);
            }
        }
        // The combining quad reads the full picture at stage 0 and the quarter one at stage 1.
        // With shadows alone there is no depth of field effect, and it is made without one.
        combineQuad = makeQuad(sceneImage, dofEffect);
        objectTextureStage(combineQuad, 1, quarterImage);
    }
    // The numbers are handed over last, once both are final; 0 tells the engine that the effect is
    // not there.
    k3dSetSceneEffects(actorEffect, shadowEffect);
}

// True also covers the case where neither shadows nor normal maps ask for an actor effect.
bool cRender::loadActorShaders() {
    if (!k3dCore.realTimeShadowsOn && !actorNormalMaps) return true;
    if (actorNormalMaps) {
        actorEffect = loadEffect("3d/shaders/NormalMapping3.fx");
        if (actorEffect) {
            // The normal maps are loaded only once the effect is there, so a failed effect leaves
            // no pictures behind.
            normalMapImages = {loadImage("3D/shaders/Jockey_body_N.tga"), loadImage("3D/shaders/Jockey_head_N.tga"),
                               loadImage("3D/shaders/Horse_N.tga")};
            setActorNormalMaps(actorEffect, normalMapImages);
        }
    } else {
        actorEffect = loadEffect("3d/shaders/horse2_new.fx");
    }
    if (!actorEffect) {
        // Shadows go off here, before loadShaders decides whether to make a shadow camera.
        k3dCore.realTimeShadowsOn = false;
        return false;
    }
    eachActorObject([this](int o) {
        objectSetEffect(o, actorEffect);
        objectSetShadowPass(o, 1);
    });
    return true;
}

// The terrain effect also serves normal mapping and depth of field, so it is loaded even without
// shadows. Camera and image numbers are taken first and used further down, so an early failure has
// little to undo.
bool cRender::loadShadowShader() {
    const bool shadows = k3dCore.realTimeShadowsOn;
    if (shadows) {
        shadowCamera = cameraFreeNumber();
        shadowMapWidth = shadowMapHeight = 2048;
        shadowMapImage = imageFreeNumber();
        // The comparison is strict: a device limited to 2048 is refused and one with 4096 passes.
        // Nothing has been created yet, so forgetting the numbers is enough.
        if (!(shadowMapWidth < k3dCore.maxTextureWidth && shadowMapHeight < k3dCore.maxTextureHeight)) {
            forgetShadowGroup();
            k3dCore.realTimeShadowsOn = false;
            return false;
        }
    }
    shadowEffectObject = objectFreeNumber();
    shadowEffect = loadEffect("3d/shaders/terrain_new1.fx");
    if (!shadowEffect) {
        forgetShadowGroup();
        // All three options that lead to this step go off together when the effect is missing.
        k3dCore.realTimeShadowsOn = k3dCore.terrainNormalMappingOn = k3dCore.depthOfFieldOn = false;
        return false;
    }
    if (shadows) {
        cameraCreate(shadowCamera);
        cameraSetRange(shadowCamera, 1.0f, 1000.0f);
        cameraBackdropOff(shadowCamera);
        if (!cameraCreateTarget(shadowCamera, shadowMapImage, shadowMapWidth, shadowMapHeight, 0)) {
            // Both are deleted before the group is forgotten, since their numbers are lost after
            // that.
            effectDelete(shadowEffect);
            cameraDelete(shadowCamera);
            forgetShadowGroup();
            k3dCore.realTimeShadowsOn = false;
            return false;
        }
    }
    // The hidden cube carries the effect to the terrain. It is made last, after the steps that can
    // fail.
    objectMakeCube(shadowEffectObject, 1.0f);
    objectSetEffect(shadowEffectObject, shadowEffect);
    objectHide(shadowEffectObject);
    k3dSetTerrainEffect(objectGet(shadowEffectObject));
    return true;
}

// The order is waves, Fresnel, sky; giveWaterStages relies on these indices.
void cRender::loadWaterImages() {
    waterImages = {loadImage("3d/shaders/Waves.dds"), loadImage("3d/shaders/Fresnel.bmp"),
                   loadImage("3D/sky/day_clear2.jpg")};
}

// Stages 0 and 1 both take the sky picture, 2 the waves and 3 the Fresnel picture. The three
// images must have been set first.
void cRender::giveWaterStages() {
    for (int o : waterObjects) {
        objectTextureStage(o, 0, waterImages[2]);
        objectTextureStage(o, 1, waterImages[2]);
        objectTextureStage(o, 2, waterImages[0]);
        objectTextureStage(o, 3, waterImages[1]);
        objectSetTransparency(o, 1);
    }
}

// The quad is unlit, so the picture keeps its own brightness, and it starts hidden to stay out of
// ordinary scene draws. An effect number of 0 leaves it with the plain texture.
int cRender::makeQuad(int image, int effect) {
    const int quad = objectFreeNumber();
    objectMakePlane(quad, 100.0f, 100.0f);
    objectColour(quad, kWhite);
    objectSetCull(quad, 0);
    objectSetLight(quad, 0);
    objectTexture(quad, image);
    if (effect) objectSetEffect(quad, effect);
    objectHide(quad);
    return quad;
}

void cRender::addScreen(int object, const char* picture) {
    screenRecord s;
    s.object = object;
    // Later screens share the first one's image and keep -1 in their own record, so the shared
    // image has one owner when the screens are deleted.
    if (!screens.empty()) {
        limbTexture(object, 0, screens.front().image);
        objectSetLight(object, 0);
        screens.push_back(s);
        return;
    }
    s.framesSinceUpdate = s.updateInterval = 1;
    // The number is taken even when the option below leaves the camera uncreated. That is why
    // reset and deletion ask cameraExists instead of trusting the number.
    s.camera = cameraFreeNumber();
    if (picture && *picture) {
        s.pictureImage = imageFreeNumber();
        if (imageLoad(asset(picture).c_str(), s.pictureImage))
            limbTexture(object, 0, s.pictureImage);
        else
            s.pictureImage = -1;
    }
    // No option pointer counts as on; only a pointed-to zero leaves the feed out, and the image
    // then stays -1.
    if (!(screenOption && *screenOption == 0)) {
        cameraCreate(s.camera);
        cameraSetPosition(s.camera, 100000.0f, 100000.0f, 100000.0f);
        cameraBackdropOff(s.camera);
        cameraSetFov(s.camera, kFieldOfView);
        cameraSetRange(s.camera, 0.5f, viewDistance);
        s.image = imageFreeNumber();
        // Direct3D 11 gets two cameras with screen-sized targets, Direct3D 9 a single one of 256
        // by 256.
        if (renderMode == kRendererDirect3D11) {
            cameraCreateTarget(s.camera, s.image, engineSettings.screenWidth, engineSettings.screenHeight, 1);
            s.camera2 = cameraFreeNumber();
            cameraCreate(s.camera2);
            cameraBackdropOff(s.camera2);
            s.image2 = imageFreeNumber();
            cameraCreateTarget(s.camera2, s.image2, engineSettings.screenWidth, engineSettings.screenHeight, 1);
        } else {
            // onDeviceReset remakes this target with the same size, so a change belongs in both
            // places.
            cameraCreateTarget(s.camera, s.image, 256, 256, 0);
        }
    }
    objectSetLight(object, 0);
    screens.push_back(s);
}

// Direct3D 9 refuses a reset while render targets are held. The effects let go of their textures
// first, because those references would keep the images alive after the deletes below.
void cRender::onDeviceLost() {
    for (int effect : {quadEffect, quarterQuadEffect, dofEffect, writeDepthEffect, billboardDepthEffect, waterEffect,
                       actorEffect, shadowEffect})
        releaseEffectTextures(effect);
    for (screenRecord& s : screens) {
        if (s.pictureImage != -1) imageDelete(s.pictureImage);
        if (s.image != -1) imageDelete(s.image);
        // With -1 in place the numbers cannot be deleted twice, and the object's texture is taken
        // away because its image is gone.
        s.pictureImage = s.image = -1;
        limbTexture(s.object, 0, 0);
    }
    mainCameraReleaseDepth();
    if (weather) weather->invalidateDeviceObjects();
}

void cRender::onDeviceReset() {
    // Before init and after cleanup there is nothing to remake.
    if (!initialised) return;
    if (weather) weather->restoreDeviceObjects();
    if (!screens.empty() && screens.front().camera > 0 && cameraExists(screens.front().camera)) {
        screenRecord& s = screens.front();
        s.image = imageFreeNumber();
        cameraCreateTarget(s.camera, s.image, 256, 256, 0);
        limbTexture(s.object, 0, s.image);
    }
    const int w = engineSettings.screenWidth, h = engineSettings.screenHeight;
    // An image of 0 was not in use and stays so. The others come back under a new number, so
    // whatever shows them must be handed that number again, as the quads are below.
    auto remake = [](int camera, int32_t& image, int width, int height) {
        if (!image) return;
        if (imageExists(image)) imageDelete(image);
        image = imageFreeNumber();
        cameraCreateTarget(camera, image, width, height, 0);
    };
    // The sizes repeat those used at creation: the stored shadow size, the full screen and a
    // quarter of each side.
    if (shadowMapWidth) remake(shadowCamera, shadowMapImage, shadowMapWidth, shadowMapHeight);
    remake(sceneCamera, sceneImage, w, h);
    remake(quarterCamera, quarterImage, w / 4, h / 4);
    if (plainQuad) {
        objectSetCull(plainQuad, 0);
        objectTexture(plainQuad, sceneImage);
        if (quadEffect) objectSetEffect(plainQuad, quadEffect);
    }
    if (quarterQuad) {
        objectTexture(quarterQuad, quarterImage);
        if (quarterQuadEffect) objectSetEffect(quarterQuad, quarterQuadEffect);
    }
    if (combineQuad) {
        objectTextureStage(combineQuad, 0, sceneImage);
        objectTextureStage(combineQuad, 1, quarterImage);
        if (dofEffect) objectSetEffect(combineQuad, dofEffect);
    }
}

// Clearing the pointer lets both cleanup and the destructor call this without a double delete.
void cRender::deleteWeather() {
    if (weather && weatherDeleter) weatherDeleter(weather);
    weather = nullptr;
}

// The tests skip both the -1 of unused fields and a camera number that was taken but never
// created.
void cRender::deleteScreens() {
    for (screenRecord& s : screens) {
        if (s.camera > 0 && cameraExists(s.camera)) cameraDelete(s.camera);
        if (s.image > 0) imageDelete(s.image);
        if (s.pictureImage > 0) imageDelete(s.pictureImage);
        if (s.camera2 > 0 && cameraExists(s.camera2)) cameraDelete(s.camera2);
        if (s.image2 > 0) imageDelete(s.image2);
    }
    screens.clear();
}

void cRender::cleanup() {
    // The groups go first, while the images they draw with and the actors' emitters are still
    // there.
    particleGroupsDestroy();
    for (int32_t& n : normalMapImages) deleteImage(n);
    if (k3dCore.shadersSupported) {
        k3dOnLostDevice();
        deleteCamera(sceneCamera);
        deleteImage(sceneImage);
        deleteEffect(quadEffect);
        deleteObject(plainQuad);
        deleteCamera(quarterCamera);
        deleteImage(quarterImage);
        deleteEffect(quarterQuadEffect);
        deleteObject(quarterQuad);
        deleteObject(combineQuad);
        if (shadowCamera) {
            deleteCamera(shadowCamera);
            deleteImage(shadowMapImage);
        }
        // The engine lets go of the effects its carriers lent it before they go.
        if (shadowEffectObject) k3dSetTerrainEffect(nullptr);
        if (billboardDepthObject) k3dSetBillboardEffect(nullptr);
        deleteObject(shadowEffectObject);
        // The shadow manager is told while the effect number is still valid, before the delete
        // below zeroes it.
        if (auto* shadows = objectManager ? dynamic_cast<CascadedShadowsManager*>(objectManager->shadowManager.get())
                                          : nullptr)
            shadows->forgetEffect(shadowEffect);
        deleteEffect(shadowEffect);
        deleteEffect(writeDepthEffect);
        deleteObject(billboardDepthObject);
        deleteEffect(billboardDepthEffect);
        deleteEffect(dofEffect);
        deleteEffect(waterEffect);
        deleteEffect(actorEffect);
        for (int& n : waterImages) deleteImage(n);
    }
    // Screens and particle images are made without shader support too, so they are released
    // outside that condition.
    deleteScreens();
    deleteImage(fenceHitImage);
    deleteImage(smokeImage);
    deleteWeather();
    // The lists are emptied by hand because resetState leaves them; the next course has to
    // register its objects again.
    actors.clear();
    opaqueObjects.clear();
    alphaObjects.clear();
    lightMappedObjects.clear();
    crowdObjects.clear();
    billboardObjects.clear();
    waterObjects.clear();
    waterImages.clear();
    if (objectManager) objectManager->soloSingle = nullptr;
    // The engine's copies of the effect numbers are cleared too, since those effects no longer
    // exist.
    k3dSetSceneEffects(0, 0);
    // This comes last, because it wipes the numbers that the deletes above depend on.
    resetState();
}

}  // namespace K3D
