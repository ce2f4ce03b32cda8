/*
 * Turns the sky's state and a camera into the data needed to draw them. skyFrameOfCamera picks
 * matrices and screen height and hands them to skyFrameOf; the resulting frame goes into
 * skyConstants, which packs it with the sky's colours into groups of four floats, and into
 * precipitationQuads, which builds the rain and snow. Nothing here touches a device or keeps state
 * between calls.
 */
#include "engine3d/weather/sky_frame.h"

#include <algorithm>
#include <cmath>

#include "engine3d/core/camera.h"
#include "engine3d/core/object_table.h"

namespace {

uint32_t argb(float a, float r, float g, float b) {
    // Clamped first because a value above 1 would spill into the neighbouring channel. Adding 0.5
    // rounds to nearest: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return byte(a) << 24 | byte(r) << 16 | byte(g) << 8 | byte(b);
}

void put(float* at, const Vec3& v, float w) {
    at[0] = v.x;
    at[1] = v.y;
    at[2] = v.z;
    at[3] = w;
}

void put(float* at, const skyColour& c) {
    at[0] = c.r;
    at[1] = c.g;
    at[2] = c.b;
    at[3] = 1.0f;
}

}  // namespace

skyFrame skyFrameOf(const Mat4& view, const Mat4& projection, const Vec3& eye, int screenHeight) {
    skyFrame f;
    f.eye = eye;
    f.view = view;
    f.projection = projection;
    // The view's columns are the camera's axes (row vectors, left-handed).
    const float sx = projection._11 != 0.0f ? 1.0f / projection._11 : 1.0f;
    const float sy = projection._22 != 0.0f ? 1.0f / projection._22 : 1.0f;
    // Dividing the side axes by the projection's scale makes forward + x * right + y * up the view
    // ray for screen positions x and y from -1 to 1, given a centred projection.
    f.right = Vec3{view._11, view._21, view._31} * sx;
    f.up = Vec3{view._12, view._22, view._32} * sy;
    f.forward = Vec3{view._13, view._23, view._33};
    // The height of one pixel at distance 1: with sy = 0.5 and 1000 rows it is 0.001. A height of
    // zero or less counts as 720.
    f.pixel = 2.0f * sy / static_cast<float>(screenHeight > 0 ? screenHeight : 720);
    return f;
}

skyFrame skyFrameOfCamera(const cCameraBase* camera) {
    if (!camera) return skyFrameOf(mat4Identity(), mat4Identity(), Vec3{0, 0, 0}, 0);
    const int height = camera->viewport.height > 0 ? camera->viewport.height : engineSettings.screenHeight;
    const auto* own = dynamic_cast<const cCameraDX11*>(camera);
    if (own && own->matrixOverride)
        return skyFrameOf(own->overrideView, own->overrideProjection, camera->position, height);
    return skyFrameOf(camera->view, camera->projection, camera->position, height);
}

std::array<float, 4 * kSkyConstants> skyConstants(const cSkyEnvironment& sky, const skyFrame& frame,
                                                  float maxDistanceKm) {
    // Floats 0 to 39 are filled by fixed position, so kSkyConstants must be at least 10 and
    // whatever reads the array has to use the same order.
    std::array<float, 4 * kSkyConstants> c{};
    const cloudKeyframe k = sky.current();
    put(&c[0], sky.horizonColour());
    put(&c[4], sky.zenithColour());
    put(&c[8], sky.sunDirection(), 0.0f);
    put(&c[12], sky.sunLight(frame.eye.y * 0.001f));
    put(&c[16], frame.right, 0.0f);
    put(&c[20], frame.up, 0.0f);
    put(&c[24], frame.forward, 0.0f);
    // The flash travels in the eye's spare fourth component.
    put(&c[28], frame.eye, sky.weatherEffects ? sky.flash() : 0.0f);
    c[32] = std::max(0.05f, k.cloudBase) * 1000.0f;
    c[33] = std::clamp(k.cloudiness, 0.0f, 1.0f);
    c[34] = sky.cloudInterp;
    c[35] = std::max(1.0f, maxDistanceKm) * 1000.0f;
    for (int i = 0; i < 4; ++i) c[static_cast<size_t>(36 + i)] = sky.cloudOffset[static_cast<size_t>(i)];
    return c;
}

void precipitationQuads(const cSkyEnvironment& sky, const skyFrame& frame, std::vector<particleVertex>& out) {
    // Cleared before the early return, so no quads of an earlier call remain when effects are off.
    out.clear();
    if (!sky.weatherEffects) return;
    // Unit camera axes for the quads' sides.
    auto unit = [](Vec3 v) {
        const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return l > 0.0f ? v / l : v;
    };
    // The frame's axes carry the projection's scale, which would distort widths given in world
    // units.
    const Vec3 right = unit(frame.right), up = unit(frame.up);
    // The zenith's blue serves as the measure of daylight: a clear night's 0.04 gives 0.39, a
    // clear day's 0.82 is capped at 1.
    const float light = std::clamp(0.35f + sky.zenithColour().b, 0.3f, 1.0f);
    const uint32_t rain = argb(0.5f, 0.55f * light, 0.6f * light, 0.68f * light);
    const uint32_t snow = argb(0.9f, light, light, light);
    out.reserve(sky.drops.size() * 4);
    for (const precipitationDrop& d : sky.drops) {
        // Streaks hang down from the drop along the fall; flakes are squares facing the camera.
        const Vec3 off = d.position - frame.eye;
        const float distance = std::sqrt(off.x * off.x + off.y * off.y + off.z * off.z);
        // This is half the width, so a quad spans at least about 1.2 pixels. With pixel = 0.0015
        // at distance 15 it is 0.0135, which replaces a raindrop's 0.012 but not a flake's 0.05.
        const float least = 0.6f * frame.pixel * distance;
        const Vec3 across = right * std::max(d.snow ? 0.05f : 0.012f, least);
        const Vec3 down = d.snow ? up * 0.1f : Vec3{0, 0.6f, 0};
        const Vec3 top = d.position, bottom = d.position - down;
        const uint32_t colour = d.snow ? snow : rain;
        // Texture corners (0, 1), (0, 0), (1, 1), (1, 0): bottom left, top left, bottom right, top right.
        const Vec3 corners[4] = {bottom - across, top - across, bottom + across, top + across};
        const float uv[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i)
            out.push_back({corners[i].x, corners[i].y, corners[i].z, colour, uv[i][0], uv[i][1]});
    }
}
