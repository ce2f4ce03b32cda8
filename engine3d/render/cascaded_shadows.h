// Cascaded shadow maps: the near part of the viewer's frustum cut into up to four depth slices,
// each fitted with an orthographic light-space projection and drawn into a 1024 x 1024 depth map.
// This class holds what both render modes share: the settings, the slice and projection maths
// of a frame and the constants the shaders read. The render modes' classes make the maps.
#pragma once

#include <array>
#include <cstdint>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/manager/object_manager.h"

namespace K3D {

constexpr int kMaxCascades = 4;
constexpr int kCascadePartitionsMax = 100;

struct cascadeConfiguration {
    int32_t levels = 4;
    int32_t format = 0;
    int32_t size = 1024;
    bool operator==(const cascadeConfiguration&) const = default;
};

// The eye-space description of a projection: the side slopes (x / z and y / z) and the range.
struct frustumSlopes {
    float rightSlope = 0, leftSlope = 0, topSlope = 0, bottomSlope = 0;
    float near = 0, far = 0;
};
frustumSlopes frustumFromProjection(const Mat4& projection);
// The eight world-space corners of the slice [begin, end] of a frustum seen through view:
// 0 right-top, 1 left-top, 2 left-bottom, 3 right-bottom at begin, 4..7 the same at end, so that
// 0 and 6 lie on a diagonal.
std::array<Vec3, 8> sliceCorners(const frustumSlopes& f, const Mat4& view, float begin, float end);
// The left-handed orthographic projection over [left, right] x [bottom, top] x [near, far].
Mat4 orthoOffCenter(float left, float right, float bottom, float top, float near, float far);
// The smallest and largest depth of the box's twelve triangles (light space) once clipped to the
// x and y range; false when nothing of the box lies in the range.
bool clippedDepthRange(const std::array<Vec3, 8>& boxCorners, float minX, float maxX, float minY, float maxY,
                       float& near, float& far);

// What the shaders of both render modes read: the light's view, each cascade's texture scale and
// offset and the far end of each slice.
struct cascadeShaderConstants {
    float shadowFactor = 0.0f;
    float blendArea = 0.0f;
    float texelSize = 0.0f;
    int32_t levels = 0;
    Mat4 lightView;  // transposed for the Direct3D 11 shaders
    std::array<Vec4, kMaxCascades> scale{};
    std::array<Vec4, kMaxCascades> offset{};
    std::array<float, kMaxCascades> ends{};
};

class CascadedShadowsManager : public CascadedShadowsManagerBase {
public:
    CascadedShadowsManager();

    // The operations of a run.
    virtual bool init(const cascadeConfiguration* configuration);
    void setObjectManager(cObjectManager* manager) { objectManager = manager; }
    virtual bool computeFrame();
    virtual bool renderShadowMaps() { return true; }
    virtual bool setShaderConstants(int effect) { (void)effect; return true; }
    // Gives back the device resources; they are made again by the next computeFrame.
    virtual bool releaseResources() { return true; }
    // The effect under the number goes: what was kept of it is forgotten.
    virtual void forgetEffect(int effect) { (void)effect; }

    // The object manager's side: its settings record (levels, format, size) and one call per
    // shadow pass.
    void initialise(const int32_t* settings) override;
    void setManager(cObjectManager* manager) override { setObjectManager(manager); }
    void release() override { releaseResources(); }
    void renderMaps(int shadowEffect) override;

    // The scene's world-space bounds, for the near and far planes of the light.
    void setSceneBounds(const Vec3& minimum, const Vec3& maximum);
    bool sceneBoundsEmpty() const { return sceneBoxMin.x > sceneBoxMax.x; }

    // The viewer of the frame: view and projection, and the light's direction.
    virtual void viewerMatrices(Mat4& view, Mat4& projection) = 0;
    // The texture scale and offset of cascade j.
    void cascadeScaleOffset(int j, Vec4& scale, Vec4& offset) const;
    cascadeShaderConstants constants(float shadowFactor) const;

    cObjectManager* objectManager = nullptr;
    int32_t cascadesDrawn = 1;
    float shadowDistance = 2500.0f;
    int32_t partitionsMax = kCascadePartitionsMax;
    std::array<float, kMaxCascades> cascadeEnds{};
    std::array<int32_t, kMaxCascades> partitions{6, 10, 14, 20};
    // A 3 x 3 filter kernel, and a bias that keeps a lit surface from shadowing itself.
    int32_t pcfBlurSize = 3;
    float shadowBias = 0.002f;
    float cascadeBlendArea = 0.75f;
    int32_t snapToTexels = 1;
    int32_t fitToScene = 1;
    int32_t nearFarFit = 3;
    int32_t enabled = 15;
    Vec3 sceneBoxMin, sceneBoxMax;
    std::array<Mat4, kMaxCascades> cascadeProjection{};
    Mat4 lightView;
    cascadeConfiguration configCopy;
    const cascadeConfiguration* configuration = nullptr;
    cascadeConfiguration ownConfiguration;
    Mat4 viewerView, viewerProjection;

protected:
    // Makes the device resources for configCopy; false leaves the manager without them.
    virtual bool createResources() { return true; }
    bool resourcesMade = false;
    bool forceResources = false;
};

// How far from a caster's centre its shadow on level ground can fall, per unit of its radius,
// under a light along this direction: a radius down to the ground, then the shadow of its top
// carried along the light. A light lower than 1 in 4 is taken as 1 in 4.
float shadowReachPerRadius(const Vec3& light);

// Settings of the race view, read at init: cascades drawn, distance and partitions.
void cascadedShadowsInstall();

}  // namespace K3D
