// Particle emitters: a fixed array of particles, released at a fixed interval and moved every
// frame. A point emitter releases its particles one after another from its own position; a box
// emitter keeps them alive and recycles them around the main camera. Drawing, and with it the
// fading of each particle's life and alpha, belongs to the scene particle groups.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/core/maths_vector.h"

constexpr int32_t kPointEmitter = 0;
constexpr int32_t kBoxEmitter = 1;

struct particleRecord {
    uint8_t alive = 0;       // box emitters only
    Vec3 position;
    int32_t alpha = 0;
    float life = 0.0f;
    float size = 0.0f;
    Vec3 velocity;
    Vec3 gravity;            // box emitters only
};

class cParticleEmitter {
public:
    void initPoint(int capacity, float x, float y, float z);
    void initBox(int capacity, float minX, float minY, float minZ, float maxX, float maxY, float maxZ);
    void spawn(int index);
    void reset();
    void update(float dt);
    void freeBuffer();

    int32_t kind = kPointEmitter;
    float lifeAtEmission = 4.0f;
    float lifeDecay = 0.01f;
    float factor = 0.99f;
    float sizeMin = 8.0f;
    float sizeMax = 11.0f;
    Vec3 velocity;
    Vec3 gravity{0.0f, -0.3f, 0.0f};
    std::vector<particleRecord> particles;
    int32_t capacity = 0;
    int32_t count = 0;
    Vec3 position;
    Vec3 boxMin;
    Vec3 boxMax;
    float interval = 0.02f;
    float sinceEmission = 0.0f;
    uint8_t active = 0;

private:
    void init(int32_t kind, int capacity, const Vec3& gravity);
};
