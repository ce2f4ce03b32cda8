/*
 * Connects the weather interface to the Direct3D 9 sky renderer. The setters write into the
 * renderer's environment, update advances that environment and publishes its sun, ambient and
 * cloud values in the public fields, and render draws one of two passes from the current pass
 * camera. The constructor only prepares the folders and the renderer, so init has to follow before
 * anything is drawn. Without a renderer the operations do nothing.
 */
#include "engine3d/weather/weather_dx.h"

#include <algorithm>
#include <string>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_table.h"
#include "engine3d/weather/sky_environment.h"
#include "engine3d/weather/sky_renderer_dx.h"
#include "framework/core/KMiscTools.h"

namespace {

// One pair for the process: constructing another cWeatherDX overwrites folders set through the
// accessors below.
std::string shaderPath;
std::string texturePath;

// A folder under the program's, with '/' between the parts whatever the host writes.
std::string programFolder(const char* name) {
    // The closing slash matters because connect appends the file names directly.
    std::string path = KMiscTools::makeFilePath(name);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path + "/";
}

}  // namespace

// Returns a reference, so a caller can replace the folder between construction and init; connect
// receives whatever it holds then.
std::string& weatherShaderPath() { return shaderPath; }
std::string& weatherTexturePath() { return texturePath; }

cWeatherDX::cWeatherDX(int w, int h) : width(w), height(h) {
    viewLevel = 3;
    shaderPath = programFolder("3D/shaders/sky/HLSL");
    texturePath = programFolder("3D/shaders/sky/Textures");
    renderer = std::make_unique<cSkyRendererDX>(w, h);
}

// Defined here, where cSkyRendererDX is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
cWeatherDX::~cWeatherDX() = default;

void cWeatherDX::init() {
    if (!renderer) return;
    // connect runs first so that restoreDeviceObjects also reaches a newly loaded effect. enabled
    // is set last and does not depend on the loads succeeding, since the render methods check
    // their own objects.
    renderer->connect(shaderPath, texturePath);
    // Integer divisions: at 1280 x 720 with a downscale of 2 the buffer size is 320 x 180.
    renderer->bufferWidth = (width / 2) / renderer->downscale;
    renderer->bufferHeight = (height / 2) / renderer->downscale;
    renderer->restoreDeviceObjects();
    renderer->enabled = true;
    // The terrain may read the layers' values before the first update: they point at the sky's
    // own from the start, with no drift yet.
    cloudLayers = renderer->cloudLayers;
    // Like cloudLayers, these are pointers and not copies, so a reader must not use them after the
    // renderer is gone.
    cloudScales = renderer->environment.cloudScaleValues();
    cloudOffset = renderer->environment.cloudOffsets();
    cloudInterp = 0.0f;
    std::fill(std::begin(lightDirection), std::end(lightDirection), 0.0f);
    std::fill(std::begin(lightColour), std::end(lightColour), 0.0f);
    std::fill(std::begin(ambientColour), std::end(ambientColour), 0.0f);
    // These defaults replace values given earlier, so setLightScale has an effect only when called
    // after init.
    lightColourScale = 0.08f;
    altitudeScale = 0.001f;
}

void cWeatherDX::invalidateDeviceObjects() {
    if (renderer) renderer->invalidateDeviceObjects();
}

void cWeatherDX::restoreDeviceObjects() {
    if (renderer) renderer->restoreDeviceObjects();
}

void cWeatherDX::setHaze(float haze, float eccentricity) {
    if (renderer) renderer->environment.setHaze(haze, eccentricity);
}

// The arguments do not map one to one: the fourth switch is forced to false, and e goes to
// cloudSwitch.
void cWeatherDX::setOptions(bool a, bool b, bool c, int d, bool e) {
    if (!renderer) return;
    renderer->switches[0] = a;
    renderer->switches[1] = b;
    renderer->switches[2] = c;
    renderer->detailLevel = d;
    renderer->switches[3] = false;
    renderer->cloudSwitch = e;
}

void cWeatherDX::setTimeOfDay(float dayFraction) {
    if (renderer) renderer->environment.setTimeOfDay(dayFraction);
}

void cWeatherDX::setWind(float speed, float directionDegrees) {
    if (renderer) renderer->environment.setWind(speed, directionDegrees);
}

// Only stored here; the published light changes at the next update.
void cWeatherDX::setLightScale(float colourScale, float altitude) {
    if (!renderer) return;
    lightColourScale = colourScale;
    altitudeScale = altitude;
}

void cWeatherDX::update(float timeScale) {
    if (!renderer) return;
    cSkyEnvironment& sky = renderer->environment;
    // Seconds of frame time, scaled and turned into a fraction of a day: 0.016 s at a scale of
    // 5400 is 86.4 s, or 0.001 of a day.
    const float step = k3dTimeSeconds() * timeScale / 86400.0f;
    // Camera 0 is used here, while render takes the camera of the current pass. Without one, the
    // sky advances around the origin.
    cCameraBase* camera = cameraGet(0);
    const Vec3 eye = camera ? camera->position : Vec3{0, 0, 0};
    // Must come before the reads below, so that the terrain gets the light and clouds of this step
    // and not of the previous one.
    sky.advance(step, eye);
    cloudScales = sky.cloudScaleValues();
    cloudOffset = sky.cloudOffsets();
    cloudInterp = sky.cloudInterp;
    // Our sky works in the engine's axes already.
    const Vec3 sun = sky.sunDirection();
    lightDirection[0] = sun.x;
    lightDirection[1] = sun.y;
    lightDirection[2] = sun.z;
    lightDirection[3] = 0.0f;
    // With the default scale of 0.001 a camera at y = 250 is at an altitude of 0.25 km; a missing
    // camera counts as 0.
    const float altitude = camera ? camera->position.y * altitudeScale : 0.0f;
    const skyColour light = sky.sunLight(altitude), ambient = sky.ambientLight(altitude);
    // The fourth component is scaled along with the colour, so lightColour[3] is 0.08 by default.
    // The ambient colour is not scaled and keeps 1 there.
    const float lit[4] = {light.r, light.g, light.b, 1.0f};
    for (int i = 0; i < 4; ++i) lightColour[i] = lit[i] * lightColourScale;
    ambientColour[0] = ambient.r;
    ambientColour[1] = ambient.g;
    ambientColour[2] = ambient.b;
    ambientColour[3] = 1.0f;
}

// Passes other than 0 and 1 are ignored. The frame is taken anew for each pass, so a change of
// passCamera between them is followed. Precipitation also needs weatherEffects to be on.
void cWeatherDX::render(int pass) {
    if (!renderer || (pass != 0 && pass != 1)) return;
    const skyFrame frame = skyFrameOfCamera(cameraGet(engineSettings.passCamera));
    if (pass == 0) renderer->renderSky(frame);
    else if (renderer->environment.weatherEffects) renderer->renderPrecipitation(frame);
}

int cWeatherDX::keyframeCount() { return renderer ? cSkyEnvironment::kKeyframes : 0; }

void cWeatherDX::strikeLightning(float x, float y, float z) {
    if (renderer) renderer->environment.strike(Vec3{x, y, z});
}

// Points into the environment itself, so a write through it changes the keyframe in place. Null
// means that there is no renderer.
cloudKeyframe* cWeatherDX::keyframe(int index) { return renderer ? &renderer->environment.keyframe(index) : nullptr; }

// Makes one setter for each keyframe field, storing the value unchanged. Without a renderer the
// value is dropped.
#define WEATHER_DX_SETTER(name, field, type) \
    void cWeatherDX::name(int index, type value) { \
        if (cloudKeyframe* k = keyframe(index)) k->field = value; \
    }
WEATHER_DX_SETTER(setCloudiness, cloudiness, float)
WEATHER_DX_SETTER(setWindSpeed, windSpeed, float)
WEATHER_DX_SETTER(setWindDirection, windDirection, float)
WEATHER_DX_SETTER(setPrecipitation, precipitation, float)
WEATHER_DX_SETTER(setCloudBase, cloudBase, float)
WEATHER_DX_SETTER(setCloudHeight, cloudHeight, float)
WEATHER_DX_SETTER(setDirectLight, directLight, float)
WEATHER_DX_SETTER(setIndirectLight, indirectLight, float)
WEATHER_DX_SETTER(setAmbientLight, ambientLight, float)
WEATHER_DX_SETTER(setLightAsymmetry, lightAsymmetry, float)
WEATHER_DX_SETTER(setOctaves, octaves, int)
WEATHER_DX_SETTER(setPersistence, persistence, float)
WEATHER_DX_SETTER(setFractalAmplitude, fractalAmplitude, float)
WEATHER_DX_SETTER(setFractalWavelength, fractalWavelength, float)
WEATHER_DX_SETTER(setChurn, churn, float)
WEATHER_DX_SETTER(setExtinction, extinction, float)
WEATHER_DX_SETTER(setRainToSnow, rainToSnow, float)
WEATHER_DX_SETTER(setDiffusivity, diffusivity, float)
WEATHER_DX_SETTER(setLightning, lightning, float)
#undef WEATHER_DX_SETTER

void cWeatherDX::setCloudDetail(float detail) {
    if (renderer) renderer->setCloudDetail(detail);
}
