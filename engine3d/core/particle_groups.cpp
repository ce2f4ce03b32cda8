// Building the groups' renderers and filling them from the emitters each scene pass.
#include "engine3d/core/particle_groups.h"

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"

// Turns the particles of the registered emitters into camera-facing quads, one batch for each
// group. Emitters are added first, the build then gives a group one renderer sized from their
// summed capacity, and the draw empties, refills and renders those batches on each call. The
// functions all work on this one array, which holds emitters as plain pointers, so an emitter must
// outlive its stay in a group. The draw also ages the particles, so the number of draw calls, not
// elapsed time, sets how fast they fade.
std::array<particleGroup, kParticleGroupCount> particleGroups;

namespace {

// The build fixes a renderer's room from this sum; an emitter added later shares the room already
// made, and addQuad drops what does not fit.
int totalCapacity(const particleGroup& group) {
    int total = 0;
    for (const cParticleEmitter* e : group.emitters) total += e->capacity;
    return total;
}

// Depth mode is switched through one renderer for the whole pass, so the first group that has one
// will do.
cParticleRender* firstRenderer() {
    for (particleGroup& group : particleGroups)
        if (group.renderer) return group.renderer.get();
    return nullptr;
}

// Life fades by the decay while it lasts; alpha follows it for ordinary particles.
void drawParticle(cParticleRender& renderer, const cParticleEmitter& emitter, particleRecord& p, const Vec3& right,
                  const Vec3& up) {
    // Life stops falling once less than one step is left, so it does not turn negative: with a
    // decay of 0.01 it ends below 0.01, under the 0.1 at which the emitter's update counts it as
    // faded.
    if (emitter.lifeDecay <= p.life) p.life -= emitter.lifeDecay;
    const bool ordinary = emitter.kind == kPointEmitter;
    // Dividing by twice the emission life starts a particle half opaque: life 4 of 4 gives 4 / 8 *
    // 255, cut to 127.
    p.alpha = ordinary ? static_cast<int32_t>(p.life / (emitter.lifeAtEmission * 2.0f) * 255.0f) : 255;
    // These are half extents: an ordinary particle is a square with sides of its size, while a box
    // drop of size 10 is 2 wide and 16 high.
    const Vec3 a = right * (p.size * (ordinary ? 0.5f : 0.1f));
    const Vec3 b = up * (p.size * (ordinary ? 0.5f : 0.8f));
    const uint32_t colour = static_cast<uint32_t>(p.alpha) << 24 | 0xFFFFFFu;
    renderer.addQuad(colour, p.position - a - b, p.position - a + b, p.position + a - b, p.position + a + b);
}

}  // namespace

// Assigning a fresh group frees its renderer and forgets its texture and emitters; the emitters
// themselves are not deleted.
void particleGroupsInit() {
    for (particleGroup& group : particleGroups) group = particleGroup();
}

void particleGroupsSetTextures(int first, int second, int third) {
    particleGroups[0].texture = first;
    particleGroups[1].texture = second;
    particleGroups[2].texture = third;
}

void particleGroupsAdd(int group, cParticleEmitter* emitter) {
    if (group < 0 || group >= kParticleGroupCount || !emitter) return;
    particleGroups[static_cast<size_t>(group)].emitters.push_back(emitter);
}

// Call this after the emitters are added: a group with no capacity gets no new renderer, and the
// draw skips groups without one.
void particleGroupsBuild() {
    for (particleGroup& group : particleGroups) {
        const int total = totalCapacity(group);
        if (total <= 0) continue;
        group.renderer = particleRenderCreate();
        if (group.renderer) group.renderer->init(total, group.texture);
    }
}

void particleGroupsClear() { particleGroupsInit(); }

void particleGroupsDraw() {
    cParticleRender* first = firstRenderer();
    if (!first) return;
    Vec3 right(1, 0, 0), up(0, 1, 0);
    if (const cCameraBase* camera = cameraGet(0)) {
        right = camera->right;
        up = camera->up;
    }
    first->setDepthMode(true);
    for (particleGroup& group : particleGroups) {
        if (!group.renderer) continue;
        // Emptied every pass, so a group whose emitters show nothing draws nothing.
        group.renderer->clear();
        for (cParticleEmitter* e : group.emitters) {
            if (e->kind == kPointEmitter && e->count <= 0) continue;
            const int held = static_cast<int>(e->particles.size());
            // A point emitter's released particles are its first count entries; a box emitter's
            // live drops can lie anywhere, so its whole array is walked and the alive flag
            // decides.
            int taken = e->kind == kPointEmitter ? e->count : e->capacity;
            if (taken > held) taken = held;
            for (int i = 0; i < taken; ++i) {
                particleRecord& p = e->particles[static_cast<size_t>(i)];
                if (e->kind != kPointEmitter && !p.alive) continue;
                drawParticle(*group.renderer, *e, p, right, up);
            }
        }
        group.renderer->render();
    }
    first->setDepthMode(false);
}

void particleGroupsDestroy() { particleGroupsInit(); }
