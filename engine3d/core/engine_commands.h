// The engine's small global commands: engine-wide switches, the engine log, the frame clock and
// rate, the engine's own random generator, key polling, current-folder commands, the fatal error
// box, colour packing and the geometry and angle helpers. Main thread only; nothing is guarded.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"

namespace K3D {
class cMesh;
}

constexpr int kRenderPathCount = 12;
constexpr int kKeySlotCount = 99;
constexpr int kDirectoryBufferSize = 256;
constexpr int kFatalErrorBufferSize = 2048;

struct engineTriangle {
    Vec3 corner[3];
};

struct engineCoreState {
    bool renderPaths[kRenderPathCount] = {true};
    bool night = false;
    // How much of the sky cloud covers, 0 clear to 1 overcast: the sun's shadows fade under it.
    float cloudCover = 0.0f;
    bool lightMaps = false;
    bool animatedCrowd = false;
    float animatedCrowdDistance = 500.0f;
    Vec3 shadowLightDirection{0.0f, -0.75f, 1.0f};
    int32_t sceneEffect = 0;
    int32_t shadowEffect = 0;
    bool shadersSupported = true;
    bool waterOn = false;
    bool realTimeShadowsOn = false;
    bool horseNormalMappingOn = false;
    bool terrainNormalMappingOn = false;
    bool depthOfFieldOn = false;
    int32_t maxTextureWidth = 0;
    int32_t maxTextureHeight = 0;
    float dynamicBufferFactor = 1.0f;
    double startTime = 0.0;
    double lastTime = 0.0;
    double elapsed = 0.0;
    bool rateStarted = false;
    uint32_t rateSampleTime = 0;
    int32_t rateFrames = 0;
    int32_t rate = 60;
    uint32_t randomState = 1;
    int32_t keySlots[kKeySlotCount] = {};
    char savedDirectory[kDirectoryBufferSize] = {};
    char pushedDirectory[kDirectoryBufferSize] = {};
    FILE* logFile = nullptr;
    bool logClosed = false;          // closed on purpose: a later line appends instead of truncating
    int32_t runningId = 0;
    std::vector<Vec3> polygon;
    std::vector<engineTriangle> triangles;
    std::vector<int32_t> antiAliasSamples9;
    std::vector<int32_t> antiAliasSamples11;
    std::vector<std::string> gpuCaptionList;
    bool fatalErrorSet = false;
    char fatalErrorText[kFatalErrorBufferSize] = {};
};
extern engineCoreState k3dCore;

// The clock the engine reads; the framework's millisecond counter unless replaced.
extern uint32_t (*k3dMilliseconds)();

// Closes the log and puts every value back to its start.
void engineCommandsReset();
// Hands the windows the engine's log and fatal-error box and sends the engine's own log lines to
// the log file.
void engineCommandsInstall();

// Switches.
void k3dSetRenderPaths(bool p0, bool p1, bool p2, bool p3, bool p4, bool p5, bool p6, bool p7, bool p8, bool p9,
                       bool p10, bool p11);
void k3dSetNight(bool on);
bool k3dNight();
// The day's cloud cover (clamped to 0..1) and the share of the sun's shadow it leaves: whole
// under a clear sky, a fifth under full cloud, where the light comes from all of the sky.
void k3dSetCloudCover(float cover);
float k3dCloudCover();
float k3dSunShadowShare();
void k3dSetLightMaps(bool on);
void k3dSetAnimatedCrowd(bool on, float distance);
bool k3dAnimatedCrowd();
float k3dAnimatedCrowdDistance();
void k3dSetShadowLightDirection(float x, float y, float z);
void k3dSetSceneEffects(int mainEffect, int shadowEffect);
void k3dReadDeviceCaps();
void k3dSetShaderOptions(bool water, bool realTimeShadows, bool horseNormalMapping, bool terrainNormalMapping,
                         bool depthOfField);
void antiAliasModesReset();

// Log.
FILE* logOpen(const char* fileName);
void logWrite(const char* message, bool newline);
void logClose();

// Clock and rate.
void k3dUpdateTime();
void k3dResetTime();
float k3dTimeSeconds();
int k3dFrameRate();

// Random numbers.
int randomNext();
void randomSeed();
unsigned randomInt(unsigned low, unsigned high);
float randomFloat(float low, float high);
// The C library generator as 0..1 in steps of 1/32767: only its low 15 bits are taken, the range
// the generator has where the game was first made.
float randomUnit();

// Keys.
void keyPoll();
void keyClearAll();
int keyState(int slot);
int keyReleased(int slot);
int keySlotVirtualKey(int slot);

// Folders and files.
void k3dSaveCurrentDirectory();
const char* k3dSavedDirectory();
bool k3dPushDirectory(const char* folder);
void k3dPopDirectory();
bool fileExists(const char* name);
bool fileReadAll(const char* name, std::vector<char>& out);

// Fatal errors. The text the box shows for the render mode.
std::string k3dFatalErrorText(const char* text);
[[noreturn]] void k3dFatalErrorShow(const char* text);
void fatalErrorPrepare(const char* text);
bool fatalErrorPending();
[[noreturn]] void fatalErrorBox();

// Colours.
uint32_t rgb(int red, int green, int blue);
int rgbRed(uint32_t colour);
int rgbGreen(uint32_t colour);
int rgbBlue(uint32_t colour);

// Geometry and angles (degrees).
float pointDistance(float x1, float y1, float z1, float x2, float y2, float z2);
float objectDistance(int a, int b);
void pointAlongLine(float ax, float ay, float az, float bx, float by, float bz, float percent, float& x, float& y,
                    float& z);
float rangeMap(float v, float fromLow, float fromHigh, float toLow, float toHigh);
double lerp(double a, double b, double t);
double cosineInterpolate(double a, double b, double t);
float angleLerp(float from, float to, float t);
float angleApproach(float target, float current, float speed);
float angleStepX(float x, float angle, float distance);
float angleStepZ(float z, float angle, float distance);
bool pointInRotatedRect(float angle, float cornerX, float cornerZ, float width, float depth, float x, float z);
bool circleOverlapsRect(float rectX, float rectZ, float width, float depth, float x, float z, float radius);
void polygonClear();
void polygonAddPoint(float x, float y, float z);
bool polygonContains(float x, float z);
void triangleListAdd(float x1, float y1, float z1, float x2, float y2, float z2, float x3, float y3, float z3);
void triangleListClear();
int triangleListCount();
bool triangleListGet(int index, engineTriangle& out);
void meshTransformVertices(K3D::cMesh* mesh, const Mat4& m);

// Others.
int k3dNextId();
int effectFreeNumber();
bool makePointBox(float x, float y, float z);
// Leaves the object posed at its last frame, with animation mode 0 and dynamic vertices on.
bool objectBakeAnimationTexture(int number, const char* fileName);
const std::vector<std::string>& gpuCaptions();
