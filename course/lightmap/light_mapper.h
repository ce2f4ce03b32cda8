// The light mapper's command layer: process-wide state, filled by the editor (collision objects,
// light-map objects, lights), then a build on the caller's thread or on one worker thread whose
// progress the caller polls.
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "course/lightmap/lightmap_geometry.h"
#include "course/lightmap/lightmap_pages.h"

// Shared by the worker and the polling thread: text and percent under the mutex, the two flags
// without it.
struct LightMapStatus {
    char text[256] = {};
    std::atomic<float> percent{0};
    std::atomic<bool> complete{false};
    std::atomic<bool> terminate{false};
    std::timed_mutex mutex;
    static constexpr std::chrono::milliseconds kWait{3000};
};

class Thread {
public:
    // Joins a thread still running, so that it never outlives the object it runs.
    virtual ~Thread();
    virtual int run() = 0;
    void start();
    std::thread::id id() const { return id_; }

private:
    std::thread thread_;
    std::thread::id id_;
};

class LightMapperThread : public Thread {
public:
    LightMapperThread(int textureSize, float quality, int filterRadius)
        : textureSize(textureSize), quality(quality), filterRadius(filterRadius) {}
    int run() override;
    int textureSize = 0;
    float quality = 1.0f;
    int filterRadius = 0;
};

extern LightMapStatus* gLightMapStatus;
extern LightMapperThread* gLightMapperThread;

void lmInstallCallbacks();
void lmClearLights();
void lmClearCollisionObjects();
void lmClearLightMapObjects();
void lmClearTextures();
void lmSetShadowExponent(float e);
void lmSetCurvedLumelRefinement(float threshold, float factor);
void lmAddCollisionObject(int n);
void lmAddTransparentCollisionObject(int n, int mode);
int lmBuildCollisionData();
void lmAddLightMapObject(int n);
void lmAddLightMapObjectStage(int n, int slot);
void lmAddLightMapObjectExplicit(int n, int slot);
void lmAddPointLight(float x, float y, float z, float range, float r, float g, float b);
void lmAddPointLightEx(float x, float y, float z, float range, float falloff, float attenuation, float r, float g,
                       float b);
void lmAddDirectionalLight(float dx, float dy, float dz, float r, float g, float b);
void lmAddSpotLight(float x, float y, float z, float dx, float dy, float dz, float inner, float outer, float range,
                    float r, float g, float b);
void lmSetAmbientLight(float r, float g, float b);
void lmSetAmbientOcclusion(int samples, int fixed, float distance);
void lmDisableAmbientOcclusion();
void lmSetOutputPrefix(const char* prefix);
int lmBuildLightMaps(int textureSize, float quality, int filterRadius);
// The worker thread's id; a default id when ignored.
std::thread::id lmBuildLightMapsThread(int textureSize, float quality, int filterRadius);
void lmTerminateThread();
void lmApplyLightMaps();
void lmReset();
bool lmIsBuilding();
// A new text the caller deletes with delete[].
char* lmGetStatus();
float lmGetPercent();
bool lmGetComplete();

namespace lightmap {

// What a build left behind, for the editor's and the tests' inspection.
const std::vector<std::unique_ptr<LightMapPage>>& lmPages();
const std::vector<std::unique_ptr<LightMapObject>>& lmObjects();  // newest first
const char* lmMessage();

}  // namespace lightmap
