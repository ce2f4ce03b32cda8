// The frame renderer of the race view: the order of the passes of a frame (shadow camera, scene,
// depth of field, final full-screen quad), the effects, off-screen cameras, targets and quads
// those passes need, the big screens' feed, the particle groups and the weather. This class is
// the Direct3D 9 renderer; cRenderDX11 derives it for Direct3D 11.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/render/render_world.h"
#include "engine3d/weather/weather.h"

namespace K3D {

// One big screen; only the first owns a camera and targets, the others show its image.
struct screenRecord {
    int32_t object = 0;
    int32_t camera = -1;
    int32_t image = -1;
    int32_t camera2 = -1;
    int32_t image2 = -1;
    int32_t framesSinceUpdate = -1;
    int32_t updateInterval = -1;
    int32_t pictureImage = -1;
    int32_t spare = -1;
    int32_t feedShown = 0;
};

class cRender {
public:
    cRender();
    virtual ~cRender();
    cRender(const cRender&) = delete;
    cRender& operator=(const cRender&) = delete;

    virtual void init(cRenderTerrain* terrain, void* animationManager, cRenderScene* scene,
                      cRenderRaceCamera* raceCamera, int viewDistanceCode, const uint8_t* headsetFlag, bool weatherOn);
    virtual void cleanup();
    virtual void frame();
    virtual bool setupHeadset() { return true; }
    virtual void loadShaders();
    virtual void postProcessedFrame();
    virtual void updateShadowCamera();
    virtual void prepareDofCameras();
    virtual void onScreenCameraPlaced(int camera) { (void)camera; }
    virtual void headsetFrame() {}

    // Registration, before init.
    void addActor(const cRenderActor& actor) { actors.push_back(actor); }
    void addSceneryObject(int object, bool alphaTested);
    void addLightMappedObject(int object) { lightMappedObjects.push_back(object); }
    void addCrowdObject(int object) { crowdObjects.push_back(object); }
    void addBillboardObject(int object) { billboardObjects.push_back(object); }
    void addWaterObject(int object) { waterObjects.push_back(object); }
    void addScreen(int object, const char* picture);
    void setScreenOption(const uint8_t* option) { screenOption = option; }

    // Direct3D 9 device notifications.
    void onDeviceLost();
    void onDeviceReset();

    int shadowCameraNumber() const { return shadowCamera; }
    int shadowEffectNumber() const { return shadowEffect; }
    int sceneCameraNumber() const { return sceneCamera; }
    bool isInitialised() const { return initialised; }

    // The Direct3D 9 steps, also run by the Direct3D 11 frame.
    void plainFrame();
    void setLightPosition();
    void shadowPass();
    void effectScenePass();
    void depthPass();
    void finalPass();
    void setSceneryIncluded(bool on);
    void drawScene(int camera);
    void updateScreens();

    int32_t fenceHitImage = 0, smokeImage = 0;
    const uint8_t* screenOption = nullptr;
    cRenderTerrain* terrain = nullptr;
    void* animationManager = nullptr;
    cRenderScene* scene = nullptr;
    cRenderRaceCamera* raceCamera = nullptr;
    std::vector<cRenderActor> actors;
    int32_t billboardDepthObject = 0;
    int32_t shadowCamera = 0;
    int32_t shadowMapWidth = 0, shadowMapHeight = 0;
    int32_t shadowMapImage = 0;
    int32_t shadowEffect = 0;
    int32_t shadowEffectObject = 0;
    int32_t actorEffect = 0;
    int32_t sceneImage = 0, sceneCamera = 0;
    int32_t quadEffect = 0, plainQuad = 0;
    int32_t quarterImage = 0, quarterCamera = 0;
    int32_t quarterQuadEffect = 0, quarterQuad = 0;
    int32_t combineQuad = 0;
    int32_t writeDepthEffect = 0;
    int32_t billboardDepthEffect = 0;
    int32_t dofEffect = 0;
    int32_t waterEffect = 0;
    float viewDistance = 100000.0f;
    std::vector<int> opaqueObjects, alphaObjects, lightMappedObjects, crowdObjects, billboardObjects, waterObjects;
    std::vector<screenRecord> screens;
    std::vector<int> waterImages;
    bool drawFullScene = true;
    bool actorNormalMaps = false;
    std::array<int32_t, 3> normalMapImages{};
    bool headset = false;
    bool initialised = false;
    // Owned; deleted through weatherDeleter.
    cWeather* weather = nullptr;

protected:
    void resetState();
    bool loadActorShaders();
    bool loadShadowShader();
    void forgetShadowGroup();
    void loadWaterImages();
    void giveWaterStages();
    void setupParticles();
    // The object manager's shadow maps for the registered casters, bounded by the ground.
    void makeShadowManager();
    // Every actor's horse and jockey objects.
    template <typename Each>
    void eachActorObject(Each each) {
        for (const cRenderActor& a : actors) {
            each(a.horseObject);
            each(a.jockeyObject);
        }
    }
    // The far plane of the view-distance option (0, 1, 2); any other code keeps it.
    void applyViewDistance(int code);
    // The window's back buffer with its samples, or single-sampled (Direct3D 9 only).
    static void sampleBackBuffer(bool multisampled);
    // The actors' in-view flags, set again by the object drawing of this frame.
    void clearActorsInView();
    // The sound listener at the current camera.
    void placeListener();
    // Camera 0's far plane, when there is a race camera to follow.
    void setMainRange();
    // A full-screen quad: a white 100 x 100 plane with the texture and effect given.
    int makeQuad(int image, int effect);
    // Places the quad so that it covers camera 0's view.
    void coverView(int quad);
    // The scene pass's culling and sky, terrain and particle steps; the Direct3D 11 pass changes
    // some of them.
    virtual void cullScene(int camera);
    virtual void drawCameraScene(int camera);
    void deleteScreens();
    void deleteWeather();
};

// Globals the object drawing, the terrain, the scene and the weather read.
extern bool headsetActive;
extern bool screenRenderActive;
extern bool screenSceneActive;
extern float headsetYaw;

// Makes the renderer of the render mode: cRender under 3, cRenderDX11 under 4, none otherwise.
std::unique_ptr<cRender> renderCreate();

// Where the renderer's images and effect files are looked up: the program folder unless set.
extern const char* (*renderAssetPath)(const char* name);

}  // namespace K3D
