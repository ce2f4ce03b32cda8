// The scene's three particle groups: each gathers emitters (not owned) that share one texture and
// one particle renderer, and every scene pass turns their live particles into camera-facing quads.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/particle_emitter.h"
#include "engine3d/core/particle_render.h"

struct particleGroup {
    int32_t texture = 0;
    std::unique_ptr<cParticleRender> renderer;
    std::vector<cParticleEmitter*> emitters;
};

constexpr int kParticleGroupCount = 3;
extern std::array<particleGroup, kParticleGroupCount> particleGroups;

void particleGroupsInit();
void particleGroupsSetTextures(int first, int second, int third);
void particleGroupsAdd(int group, cParticleEmitter* emitter);
void particleGroupsBuild();
void particleGroupsClear();
void particleGroupsDraw();
void particleGroupsDestroy();
