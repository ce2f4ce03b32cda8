// Emission, movement and retirement of an emitter's particles.
#include "engine3d/core/particle_emitter.h"

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"

namespace {

constexpr float kFadedLife = 0.1f;
// A box emitter's drop falls no faster than this (units a second), and is let go again once it
// has fallen this far below camera 0's eye: under the ground there it would only use up the
// emitter's drops, and the rain would thin out to a few streaks.
constexpr float kDropTerminalSpeed = 250.0f;
constexpr float kDropFloorBelowEye = 20.0f;
// No drop is let go nearer the eye than this: a streak right before the lens fills the picture.
constexpr float kDropNearest = 50.0f;

}  // namespace

void cParticleEmitter::init(int32_t emitterKind, int newCapacity, const Vec3& newGravity) {
    *this = cParticleEmitter();
    kind = emitterKind;
    gravity = newGravity;
    capacity = newCapacity < 0 ? 0 : newCapacity;
    particles.assign(static_cast<size_t>(capacity), particleRecord());
}

void cParticleEmitter::initPoint(int newCapacity, float x, float y, float z) {
    init(kPointEmitter, newCapacity, Vec3(0.0f, -0.3f, 0.0f));
    position = Vec3(x, y, z);
}

void cParticleEmitter::initBox(int newCapacity, float minX, float minY, float minZ, float maxX, float maxY, float maxZ) {
    init(kBoxEmitter, newCapacity, Vec3(0.0f, -1.0f, 0.0f));
    boxMin = Vec3(minX, minY, minZ);
    boxMax = Vec3(maxX, maxY, maxZ);
}

void cParticleEmitter::spawn(int index) {
    if (index < 0 || index >= static_cast<int>(particles.size())) return;
    particleRecord& p = particles[static_cast<size_t>(index)];
    p.alpha = 255;
    p.life = lifeAtEmission;
    p.velocity = velocity;
    if (kind != kBoxEmitter) {
        p.position = position;
        p.size = sizeMin + (sizeMax - sizeMin) * randomUnit();
        return;
    }
    p.alive = 1;
    Vec3 eye, look(0, 0, 1), up(0, 1, 0), right(1, 0, 0);
    if (const cCameraBase* camera = cameraGet(0)) {
        eye = camera->position;
        look = camera->look;
        up = camera->up;
        right = camera->right;
    }
    const float above = 100.0f + 100.0f * randomUnit();
    const float across = 200.0f * randomUnit() - 100.0f;
    const float ahead = kDropNearest + (200.0f - kDropNearest) * randomUnit();
    p.position = eye + up * above + right * across + look * ahead;
    p.size = 10.0f;
    p.gravity = gravity;
    p.gravity.y -= 5.0f + 5.0f * randomUnit();
}

void cParticleEmitter::reset() {
    active = 1;
    count = 0;
    for (int i = 0; i < static_cast<int>(particles.size()); ++i) {
        spawn(i);
        if (kind == kBoxEmitter) particles[static_cast<size_t>(i)].alive = 0;
    }
}

void cParticleEmitter::update(float dt) {
    sinceEmission += k3dTimeSeconds();
    const int held = static_cast<int>(particles.size());
    if (kind == kBoxEmitter) {
        // One drop for each interval that has passed, so the rain is as thick at any frame rate
        // (one a call let the scene's rain go at a few dozen drops a second).
        if (sinceEmission >= interval) {
            int due = interval > 0.0f ? static_cast<int>(sinceEmission / interval) : 1;
            for (int i = 0; i < held && due > 0; ++i)
                if (!particles[static_cast<size_t>(i)].alive) {
                    spawn(i);
                    --due;
                }
            sinceEmission = 0.0f;
        }
        const cCameraBase* camera = cameraGet(0);
        for (particleRecord& p : particles) {
            if (!p.alive) continue;
            p.velocity += p.gravity;
            if (p.velocity.y < -kDropTerminalSpeed) p.velocity.y = -kDropTerminalSpeed;
            p.position += p.velocity * dt;
            if (p.life < kFadedLife || (camera && p.position.y < camera->position.y - kDropFloorBelowEye)) p.alive = 0;
        }
        return;
    }
    if (sinceEmission >= interval) {
        if (count < capacity && count < held) spawn(count++);
        sinceEmission = 0.0f;
    }
    for (int i = 0; i < count && i < held; ++i) {
        particleRecord& p = particles[static_cast<size_t>(i)];
        p.velocity += gravity;
        p.position += p.velocity * dt;
    }
    bool faded = true;
    for (const particleRecord& p : particles) faded = faded && p.life < kFadedLife;
    if (faded) active = 0;
}

void cParticleEmitter::freeBuffer() {
    // Nothing may walk the freed array afterwards.
    particles.clear();
    particles.shrink_to_fit();
    capacity = 0;
    count = 0;
}
