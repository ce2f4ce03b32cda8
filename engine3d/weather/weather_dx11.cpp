/*
 * Drives the Direct3D 11 sky through one environment and one renderer that are shared by the whole
 * process. The constructor creates the pair, init fills the search folders and builds the device
 * objects, update advances the environment, and render derives a frame from the pass camera and
 * draws it. render also records the eye position that the next update uses. Distance and slice
 * settings travel through globals that init reads.
 */
#include "engine3d/weather/weather_dx11.h"

#include <cmath>
#include <memory>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/weather/sky_environment.h"
#include "engine3d/weather/sky_renderer_dx11.h"

// Raised by the constructor and cleared by the first render that gets as far as drawing. Storing a
// level in viewLevel does not raise it.
bool viewLevelPending = false;

namespace {

// The one Direct3D 11 sky of the process.
std::unique_ptr<cSkyEnvironment> skyEnvironment;
// Holds a reference to skyEnvironment, so it is declared after it and is destroyed before it at
// program end.
std::unique_ptr<cSkyRendererDX11> skyRenderer;
// Where the last render's camera stood: the precipitation falls around it.
Vec3 lastEye;

// The Direct3D 11 default projection's half angle.
constexpr float kHalfFieldOfView = 0.5407216548919678f;

}  // namespace

// Null before the first cWeatherDX11 is constructed and after its destruction, so callers have to
// check.
cSkyEnvironment* cWeatherDX11::environment() { return skyEnvironment.get(); }
cSkyRendererDX11* cWeatherDX11::renderer() { return skyRenderer.get(); }

cWeatherDX11::cWeatherDX11(int w, int h) : width(w), height(h) {
    viewLevel = 3;
    viewLevelPending = true;
    // The old renderer has to go before its environment is replaced, or its reference would
    // dangle.
    skyRenderer.reset();
    skyEnvironment = std::make_unique<cSkyEnvironment>();
    skyRenderer = std::make_unique<cSkyRendererDX11>(*skyEnvironment);
    lastEye = Vec3{0, 0, 0};
}

// Same order as in the constructor: device objects, then the renderer, then the environment it
// refers to.
cWeatherDX11::~cWeatherDX11() {
    if (skyRenderer) skyRenderer->invalidateDeviceObjects();
    skyRenderer.reset();
    skyEnvironment.reset();
}

void cWeatherDX11::init() {
    if (!skyRenderer) return;
    skyEnvironment->keyframe(0).cloudWidth = 25.0f;
    skyRenderer->setViewLevel(viewLevel);
    skyRenderer->renderSwitch = true;
    // Both lists must be complete before restoreDeviceObjects, which searches them in this order
    // and takes the first match.
    for (const char* folder : {"3D/shaders/sky2/media/textures", "3D/shaders/sky2/HLSL", "3D/shaders/sky2/SFX"})
        skyRenderer->texturePaths.push_back(std::string(folder) + "/");
    for (const char* folder : {"3D/shaders/sky2/media/textures", "3D/shaders/sky2/HLSL", "3D/shaders/sky2/SFX"})
        skyRenderer->shaderPaths.push_back(std::string(folder) + "/");
    skyRenderer->compiledShaderFolder = "3D/shaders/sky2/shaderbin";
    skyRenderer->restoreDeviceObjects();
    // The two globals are read at this point, so values meant for this renderer have to be set
    // before init. The distance is clamped on the way in: a maxCloudDistance still at 0 arrives as
    // 1 km.
    skyRenderer->defaultSlices = cloudSlices;
    skyRenderer->setMaxCloudDistance(maxCloudDistance);
    skyRenderer->cloudSwitch = true;
}

void cWeatherDX11::setTimeOfDay(float dayFraction) {
    if (skyEnvironment) skyEnvironment->setTimeOfDay(dayFraction);
}

void cWeatherDX11::update(float step) {
    if (!skyEnvironment) return;
    // Written as a negated range so that NaN fails it too. A step of -0.1, 1 or NaN becomes 0, and
    // the environment is still advanced, by nothing.
    if (!(step >= 0.0f && step < 1.0f)) step = 0.0f;
    // The eye is that of the last render, so it lags by a frame when update comes before render.
    skyEnvironment->advance(step, lastEye);
}

// The pass number is ignored, so each call draws the full sky.
void cWeatherDX11::render(int) {
    if (!skyRenderer) return;
    const int number = engineSettings.passCamera;
    // A number above kMaxCameraNumber is not looked up and is handled like a missing camera.
    cCameraBase* camera = number <= kMaxCameraNumber ? cameraGet(number) : nullptr;
    const float aspect = engineSettings.screenWidth > 0 && engineSettings.screenHeight > 0
                             ? static_cast<float>(engineSettings.screenWidth) / engineSettings.screenHeight
                             : 16.0f / 9.0f;
    skyFrame frame = skyFrameOfCamera(camera);
    // Null for a missing camera as well as for one of another class; both then take the default
    // projection.
    const auto* own = dynamic_cast<const cCameraDX11*>(camera);
    if (!own || !own->matrixOverride) {
        Mat4 projection;
        // The constant is half the angle, so the full vertical field is about 1.081 radians, or 62
        // degrees.
        mat4PerspectiveFovLH(projection, 2.0f * kHalfFieldOfView, aspect, 0.1f, 4000.0f);
        // The frame is built again because its rays and pixel size must match the new projection;
        // view and eye are kept.
        frame = skyFrameOf(frame.view, projection, frame.eye, engineSettings.screenHeight);
    }
    if (!camera) frame.eye = Vec3{0, 0, 0};
    lastEye = frame.eye;
    skyRenderer->render(frame);
    // Handed over after the drawing, so a pending level is not yet set on the renderer while this
    // frame is drawn.
    if (viewLevelPending) {
        skyRenderer->setViewLevel(viewLevel);
        viewLevelPending = false;
    }
}

cloudKeyframe* cWeatherDX11::keyframe(int index) {
    return skyEnvironment ? &skyEnvironment->keyframe(index) : nullptr;
}

// The stored value is given by stored, an expression of value.
#define WEATHER_DX11_SETTER(name, field, type, stored) \
    void cWeatherDX11::name(int index, type value) { \
        if (cloudKeyframe* k = keyframe(index)) k->field = stored; \
    }
// Two fields are not stored as given: a cloudiness of 0.6 is kept as 0.81, and an extinction of
// 0.5 as 0.002. Code reading a keyframe back sees the converted numbers, unlike in the Direct3D 9
// back end.
WEATHER_DX11_SETTER(setCloudiness, cloudiness, float, value * 1.35f)
WEATHER_DX11_SETTER(setWindSpeed, windSpeed, float, value)
WEATHER_DX11_SETTER(setWindDirection, windDirection, float, value)
WEATHER_DX11_SETTER(setPrecipitation, precipitation, float, value)
WEATHER_DX11_SETTER(setCloudBase, cloudBase, float, value)
WEATHER_DX11_SETTER(setCloudHeight, cloudHeight, float, value)
WEATHER_DX11_SETTER(setDirectLight, directLight, float, value)
WEATHER_DX11_SETTER(setIndirectLight, indirectLight, float, value)
WEATHER_DX11_SETTER(setAmbientLight, ambientLight, float, value)
WEATHER_DX11_SETTER(setLightAsymmetry, lightAsymmetry, float, value)
WEATHER_DX11_SETTER(setOctaves, octaves, int, value)
WEATHER_DX11_SETTER(setPersistence, persistence, float, value)
WEATHER_DX11_SETTER(setFractalAmplitude, fractalAmplitude, float, value)
WEATHER_DX11_SETTER(setFractalWavelength, fractalWavelength, float, value)
WEATHER_DX11_SETTER(setChurn, churn, float, value)
WEATHER_DX11_SETTER(setExtinction, extinction, float, value / 250.0f)
WEATHER_DX11_SETTER(setRainToSnow, rainToSnow, float, value)
WEATHER_DX11_SETTER(setDiffusivity, diffusivity, float, value)
WEATHER_DX11_SETTER(setLightning, lightning, float, value)
#undef WEATHER_DX11_SETTER

void cWeatherDX11::setMaxCloudDistance(float km) { maxCloudDistance = km; }
// Changes only the global; a renderer that is already initialised keeps its defaultSlices.
void cWeatherDX11::setCloudSlices(int count) { cloudSlices = count; }
