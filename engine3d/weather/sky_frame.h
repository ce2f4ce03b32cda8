// What both sky back ends draw from in one frame: the camera's eye and ray basis, the shader
// constants of the sky pass, and the precipitation as quads in the particle vertex layout.
#pragma once

#include <array>
#include <vector>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/particle_render.h"
#include "engine3d/weather/sky_environment.h"

class cCameraBase;

struct skyFrame {
    Vec3 eye;
    Mat4 view = mat4Identity();
    Mat4 projection = mat4Identity();
    // A pixel at (x, y) of the screen (-1..1, y up) looks along forward + x * right + y * up.
    Vec3 right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};
    // The height of a pixel one unit in front of the eye.
    float pixel = 1.0f / 360.0f;
};

// The frame of a view and projection with the eye at eye, on a view of screenHeight pixels.
skyFrame skyFrameOf(const Mat4& view, const Mat4& projection, const Vec3& eye, int screenHeight);
// The camera's view (or its override under Direct3D 11), projection and viewport; a missing
// camera looks from the origin along +z.
skyFrame skyFrameOfCamera(const cCameraBase* camera);

constexpr int kSkyConstants = 10;
// The sky pass's values as float4s, the same in both shader files: 0 horizon, 1 zenith, 2 sun
// direction, 3 sun colour, 4 ray right, 5 ray up, 6 ray forward, 7 eye (w: flash), 8 clouds (base
// in units, cover, layer interpolation, farthest distance in units), 9 cloud offsets.
std::array<float, 4 * kSkyConstants> skyConstants(const cSkyEnvironment& sky, const skyFrame& frame,
                                                  float maxDistanceKm);

// Camera-facing streaks for rain and small squares for snow, four vertices a drop in the particle
// quad order; drawn with particleQuadIndices. Far drops keep at least a pixel and a bit of width
// so that they do not flicker away between pixels.
void precipitationQuads(const cSkyEnvironment& sky, const skyFrame& frame, std::vector<particleVertex>& out);
