// The slice and projection maths of the cascaded shadow maps, shared by both render modes.
#include "engine3d/render/cascaded_shadows.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/render/cascaded_shadows_dx.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "framework/core/KMiscTools.h"

namespace K3D {

namespace {

// Works out the shadow cascades of a frame for the render mode's class to draw. A run begins with
// initialise or init, which choose the configuration and empty the scene bounds; renderMaps then
// drives each frame. computeFrame makes the resources when the configuration has changed, cuts the
// viewer's frustum into slices, fits a light-space box round each and leaves the results in
// cascadeProjection and cascadeEnds. The drawing and shader steps read those members, so they have
// to follow it. Matrices act on row vectors: the left factor of a product is applied first.
Vec3 transformPoint(const Vec3& p, const Mat4& m) {
    Vec3 out;
    vec3TransformCoord(out, p, m);
    return out;
}

Mat4 inverse(const Mat4& m) {
    Mat4 out;
    // A matrix without an inverse gives the identity, so callers never read an unset result.
    if (!mat4Inverse(out, nullptr, m)) mat4Identity(out);
    return out;
}

// The eight corners of a box: bit 0 picks x, bit 1 y, bit 2 z of the maximum.
std::array<Vec3, 8> boxCorners(const Vec3& lo, const Vec3& hi) {
    std::array<Vec3, 8> c;
    // For example i = 5 has bits 0 and 2 set and gives (hi.x, lo.y, hi.z). The face table in
    // clippedDepthRange relies on this numbering.
    for (int i = 0; i < 8; ++i) c[static_cast<size_t>(i)] = {(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    return c;
}

// Keeps the part of the polygon where sign * (p[axis] - limit) >= 0.
std::vector<Vec3> clipPolygon(const std::vector<Vec3>& in, int axis, float limit, float sign) {
    std::vector<Vec3> out;
    auto value = [&](const Vec3& p) { return sign * ((axis == 0 ? p.x : p.y) - limit); };
    // Walks the edges a to b, the last one closing back to the first point. An empty polygon skips
    // the loop, so the modulo never sees a size of zero.
    for (size_t i = 0; i < in.size(); ++i) {
        const Vec3& a = in[i];
        const Vec3& b = in[(i + 1) % in.size()];
        const float va = value(a), vb = value(b);
        if (va >= 0) out.push_back(a);
        if ((va >= 0) != (vb >= 0)) {
            // The two values lie on different sides of zero here, so the divisor cannot be zero.
            // With limit 2, sign 1 and x running from 0 to 8, va = -2 and vb = 6 give t = 0.25 and
            // a new point at x = 2.
            const float t = va / (va - vb);
            out.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t});
        }
    }
    return out;
}

}  // namespace

frustumSlopes frustumFromProjection(const Mat4& projection) {
    frustumSlopes f;
    const Mat4 inv = inverse(projection);
    // Points on the far side of clip space, back in eye space: their x / z and y / z are the slopes.
    auto slopeOf = [&](float x, float y) {
        Vec4 p;
        vec4Transform(p, Vec4(x, y, 1.0f, 1.0f), inv);
        // The homogeneous w would divide both parts of each ratio, so it cancels and is left out.
        return std::pair<float, float>{p.x / p.z, p.y / p.z};
    };
    f.rightSlope = slopeOf(1, 0).first;
    f.leftSlope = slopeOf(-1, 0).first;
    f.topSlope = slopeOf(0, 1).second;
    f.bottomSlope = slopeOf(0, -1).second;
    // Direct3D clip space runs from depth 0 at the near plane to 1 at the far plane; taking both
    // points back gives the eye-space range. Here w does matter and has to be divided out.
    Vec4 n, r;
    vec4Transform(n, Vec4(0, 0, 0, 1), inv);
    vec4Transform(r, Vec4(0, 0, 1, 1), inv);
    f.near = n.z / n.w;
    f.far = r.z / r.w;
    return f;
}

std::array<Vec3, 8> sliceCorners(const frustumSlopes& f, const Mat4& view, float begin, float end) {
    const Mat4 toWorld = inverse(view);
    std::array<Vec3, 8> c;
    const float depth[2] = {begin, end};
    for (int k = 0; k < 2; ++k) {
        const float d = depth[k];
        // A slope times the depth is the sideways distance: slope 0.5 at depth 100 gives x = 50.
        // At depth 0 the four corners fall together on the eye.
        c[static_cast<size_t>(4 * k + 0)] = {f.rightSlope * d, f.topSlope * d, d};
        c[static_cast<size_t>(4 * k + 1)] = {f.leftSlope * d, f.topSlope * d, d};
        c[static_cast<size_t>(4 * k + 2)] = {f.leftSlope * d, f.bottomSlope * d, d};
        c[static_cast<size_t>(4 * k + 3)] = {f.rightSlope * d, f.bottomSlope * d, d};
    }
    for (Vec3& p : c) p = transformPoint(p, toWorld);
    return c;
}

Mat4 orthoOffCenter(float l, float r, float b, float t, float zn, float zf) {
    // The bottom row moves the centre of the box to zero. With l = -10 and r = 30, x = 30 gives
    // 1.5 - 0.5 = 1 and x = -10 gives -0.5 - 0.5 = -1. Each pair of limits must differ, or the
    // divisions fail.
    return Mat4(2.0f / (r - l), 0, 0, 0,
                0, 2.0f / (t - b), 0, 0,
                0, 0, 1.0f / (zf - zn), 0,
                (l + r) / (l - r), (t + b) / (b - t), zn / (zn - zf), 1);
}

bool clippedDepthRange(const std::array<Vec3, 8>& c, float minX, float maxX, float minY, float maxY, float& near,
                       float& far) {
    // Each row goes round one face of the box, neighbours differing in one bit of the corner
    // number. The two halves split it into the triangles 0, 1, 2 and 0, 2, 3 of the row.
    static constexpr int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
    // The range starts inverted, and stays so when clipping leaves no point. That makes the final
    // comparison false, and near and far are then not usable depths.
    near = FLT_MAX;
    far = -FLT_MAX;
    for (const auto& face : faces)
        for (int half = 0; half < 2; ++half) {
            std::vector<Vec3> polygon = {c[static_cast<size_t>(face[0])], c[static_cast<size_t>(face[1 + half])],
                                         c[static_cast<size_t>(face[2 + half])]};
            polygon = clipPolygon(polygon, 0, minX, 1.0f);
            polygon = clipPolygon(polygon, 0, maxX, -1.0f);
            polygon = clipPolygon(polygon, 1, minY, 1.0f);
            polygon = clipPolygon(polygon, 1, maxY, -1.0f);
            for (const Vec3& p : polygon) {
                near = std::min(near, p.z);
                far = std::max(far, p.z);
            }
        }
    return near <= far;
}

CascadedShadowsManager::CascadedShadowsManager() {
    // A minimum above the maximum marks the box as empty, which is what sceneBoundsEmpty tests.
    sceneBoxMin = {FLT_MAX, FLT_MAX, FLT_MAX};
    sceneBoxMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    mat4Identity(lightView);
    mat4Identity(viewerView);
    mat4Identity(viewerProjection);
    for (Mat4& m : cascadeProjection) mat4Identity(m);
}

bool CascadedShadowsManager::init(const cascadeConfiguration* config) {
    // Only the pointer is kept: the caller's configuration must outlive its use here, and later
    // changes to it are noticed by computeFrame.
    configuration = config ? config : &ownConfiguration;
    configCopy.levels = configuration->levels;
    configCopy.format = configuration->format;
    // A copy with size 0 differs from any configuration with a real size, so the next computeFrame
    // makes the resources afresh.
    configCopy.size = 0;
    // The bounds are emptied here, so setSceneBounds has to come after init to have an effect.
    sceneBoxMin = {FLT_MAX, FLT_MAX, FLT_MAX};
    sceneBoxMax = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    cascadeBlendArea = 0.75f;
    snapToTexels = 1;
    fitToScene = 1;
    nearFarFit = 3;
    enabled = 15;
    const shadowSettingsRecord& s = rendererHooks.shadows;
    // Without a positive count in the record, the cascades drawn, distance and partitions keep
    // their present values.
    if (s.a > 0) {
        cascadesDrawn = s.a;
        shadowDistance = s.size;
        partitions = {s.n, s.b, s.c, s.d};
    }
    return true;
}

void CascadedShadowsManager::initialise(const int32_t* settings) {
    // The settings are read as three integers in the order levels, format, size; null keeps the
    // configuration held so far.
    if (settings) ownConfiguration = {settings[0], settings[1], settings[2]};
    init(&ownConfiguration);
}

void CascadedShadowsManager::renderMaps(int shadowEffect) {
    if (!computeFrame()) return;
    renderShadowMaps();
    setShaderConstants(shadowEffect);
}

void CascadedShadowsManager::setSceneBounds(const Vec3& minimum, const Vec3& maximum) {
    sceneBoxMin = minimum;
    sceneBoxMax = maximum;
}

bool CascadedShadowsManager::computeFrame() {
    if (!configuration) return false;
    if (!(*configuration == configCopy) || forceResources) {
        configCopy = *configuration;
        // Cleared before the call because createResources may raise it again, which asks the next
        // frame for another attempt.
        forceResources = false;
        resourcesMade = createResources();
    }
    if (!resourcesMade) return false;

    viewerMatrices(viewerView, viewerProjection);
    frustumSlopes viewer = frustumFromProjection(viewerProjection);
    // Only the side slopes of the projection are kept. The slices are measured from the eye out to
    // shadowDistance, whatever the camera's own planes are.
    viewer.near = 0.0f;
    viewer.far = shadowDistance;

    cCameraBase* main = cameraTableFind(0);
    const Vec3 eye = main ? main->position : Vec3();
    const Vec3 light = k3dCore.shadowLightDirection;
    const Vec3 at{eye.x + light.x, eye.y + light.y, eye.z + light.z};
    // Light space has its origin at camera 0, or at the world origin without one, and looks along
    // the light.
    mat4LookAtLH(lightView, eye, at, Vec3(0, 1, 0));

    std::array<Vec3, 8> sceneLight{};
    const bool sceneKnown = !sceneBoundsEmpty();
    if (sceneKnown) {
        sceneLight = boxCorners(sceneBoxMin, sceneBoxMax);
        for (Vec3& p : sceneLight) p = transformPoint(p, lightView);
    }

    // The arrays hold kMaxCascades entries, so a larger configured count must not reach the loop.
    const int levels = std::clamp(configCopy.levels, 0, kMaxCascades);
    const float range = viewer.far - viewer.near;
    const float size = configCopy.size > 0 ? static_cast<float>(configCopy.size) : 1024.0f;
    for (int j = 0; j < levels; ++j) {
        const size_t k = static_cast<size_t>(j);
        const float begin = (fitToScene || j == 0) ? 0.0f
                                                   : static_cast<float>(partitions[k - 1]) / partitionsMax * range;
        // With the default partitions, a maximum of 100 and a range of 2500, the ends are 150,
        // 250, 350 and 500. When fitToScene is set each slice starts at the eye; otherwise the
        // second covers 150 to 250.
        const float end = static_cast<float>(partitions[k]) / partitionsMax * range;
        const std::array<Vec3, 8> world = sliceCorners(viewer, viewerView, begin, end);
        Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
        for (const Vec3& w : world) {
            const Vec3 p = transformPoint(w, lightView);
            vec3Minimize(lo, lo, p);
            vec3Maximize(hi, hi, p);
        }
        float unitsPerTexel = (hi.x - lo.x) / size;
        if (fitToScene) {
            // Corners 0 and 6 span the slice, and their distance does not change when the camera
            // turns. Widening the box to that length keeps the map's coverage and texel size
            // steady: a diagonal of 100 round a width of 60 adds 20 on each side.
            const Vec3 d{world[0].x - world[6].x, world[0].y - world[6].y, world[0].z - world[6].z};
            const float diagonal = vec3Length(d);
            const float padX = (diagonal - (hi.x - lo.x)) * 0.5f, padY = (diagonal - (hi.y - lo.y)) * 0.5f;
            lo.x -= padX, hi.x += padX;
            lo.y -= padY, hi.y += padY;
            unitsPerTexel = diagonal / size;
        }
        // Moves the edges down to multiples of a texel's width: at 0.5 units per texel, 3.7
        // becomes 3.5. A width of zero skips the step, as it would divide by zero.
        if (snapToTexels && unitsPerTexel > 0.0f) {
            lo.x = std::floor(lo.x / unitsPerTexel) * unitsPerTexel;
            lo.y = std::floor(lo.y / unitsPerTexel) * unitsPerTexel;
            hi.x = std::floor(hi.x / unitsPerTexel) * unitsPerTexel;
            hi.y = std::floor(hi.y / unitsPerTexel) * unitsPerTexel;
        }
        // Without scene bounds the light's range reaches shadowDistance back from the slice, so that
        // casters between the slice and the light are kept.
        float zn = lo.z - shadowDistance, zf = hi.z;
        if (sceneKnown) {
            if (nearFarFit == 0 || nearFarFit == 3) {
                float n = 0, f = 0;
                // When the scene box misses the cascade's x and y range, the fallback planes set
                // above stay. Mode 0 also keeps the near plane from lying before the slice, while
                // mode 3 lets it reach back to casters nearer the light.
                if (clippedDepthRange(sceneLight, lo.x, hi.x, lo.y, hi.y, n, f)) {
                    zn = nearFarFit == 0 ? std::max(n, lo.z) : n;
                    zf = f;
                }
            } else if (nearFarFit == 2) {
                zn = FLT_MAX, zf = -FLT_MAX;
                for (const Vec3& p : sceneLight) zn = std::min(zn, p.z), zf = std::max(zf, p.z);
            } else {
                zn = 0.0f, zf = viewer.far;
            }
        }
        // orthoOffCenter divides by zf - zn, so a flat or inverted range is opened to a depth of
        // 1.
        if (zf <= zn) zf = zn + 1.0f;
        cascadeProjection[k] = orthoOffCenter(lo.x, hi.x, lo.y, hi.y, zn, zf);
        cascadeEnds[k] = end;
    }
    return true;
}

void CascadedShadowsManager::cascadeScaleOffset(int j, Vec4& scale, Vec4& offset) const {
    Mat4 s, t;
    mat4Scaling(s, 0.5f, -0.5f, 1.0f);
    mat4Translation(t, 0.5f, 0.5f, 0.0f);
    // Takes clip space to texture space, flipping y: clip y = 1 becomes 0 and -1 becomes 1. The
    // projection has no rotation, so the diagonal and the bottom row hold all of the result.
    const Mat4 m = cascadeProjection[static_cast<size_t>(j)] * s * t;
    scale = Vec4(m.m[0][0], m.m[1][1], m.m[2][2], 1.0f);
    offset = Vec4(m.m[3][0], m.m[3][1], m.m[3][2], 1.0f);
}

cascadeShaderConstants CascadedShadowsManager::constants(float shadowFactor) const {
    cascadeShaderConstants c;
    c.shadowFactor = shadowFactor;
    c.blendArea = cascadeBlendArea;
    const int size = configuration ? configuration->size : configCopy.size;
    c.texelSize = size > 0 ? 1.0f / static_cast<float>(size) : 0.0f;
    c.levels = configCopy.levels;
    c.lightView = lightView;
    for (int j = 0; j < kMaxCascades; ++j) {
        // Only cascades in use have a projection of this configuration; the ends are copied for
        // all four.
        if (j < configCopy.levels) cascadeScaleOffset(j, c.scale[static_cast<size_t>(j)], c.offset[static_cast<size_t>(j)]);
        c.ends[static_cast<size_t>(j)] = cascadeEnds[static_cast<size_t>(j)];
    }
    return c;
}

float shadowReachPerRadius(const Vec3& light) {
    constexpr float kLowestSlope = 4.0f;
    const float across = std::sqrt(light.x * light.x + light.z * light.z);
    const float down = std::fabs(light.y);
    // Comparing by multiplication avoids dividing by a zero height. Light (3, -4, 0) has slope
    // 0.75 and gives 3.5; a horizontal light takes slope 4 and gives 10.
    const float slope = down * kLowestSlope > across ? across / down : kLowestSlope;
    return 2.0f + 2.0f * slope;
}

void cascadedShadowsInstall() {
    // The render mode is read when the maker is called, not when it is installed; another mode
    // yields no manager.
    cascadedShadowsMaker = []() -> std::unique_ptr<CascadedShadowsManagerBase> {
        if (renderMode == kRendererDirect3D9) return std::make_unique<CascadedShadowsManagerDX>();
        if (renderMode == kRendererDirect3D11) return std::make_unique<CascadedShadowsManagerDX11>();
        return nullptr;
    };
}

}  // namespace K3D
