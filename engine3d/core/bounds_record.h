// The bounds of an object or a mesh: box, centre, radii, world centre and collision settings.
#pragma once

#include <cstdint>

#include "engine3d/core/maths_vector.h"

// An object starts with the collision defaults; a mesh's bounds start all 0 (meshBounds()).
struct boundsRecord {
    Vec3 boxMin;
    Vec3 boxMax;
    Vec3 centre;
    float radius = 0.0f;              // unscaled
    float scaledRadius = 0.0f;        // radius times the largest scale factor
    float sphereRadius = 0.0f;        // over all animation frames; 0 or below when unused
    float scaledSphereRadius = 0.0f;  // kept only while positive
    uint8_t collisionOn = 1;
    uint8_t moved = 0;
    uint8_t worldCentreValid = 0;
    Vec3 worldCentre;                 // centre through scaleRotation: offset from position
    int32_t collisionType = 2;        // 1 sphere, 2 box, 3 polygons
    uint8_t axisAligned = 0;
    uint8_t customBox = 0;
    int32_t lastHit = 0;
    uint8_t simpleBoxTest = 1;

    static boundsRecord meshBounds() {
        boundsRecord b;
        b.collisionOn = 0;
        b.collisionType = 0;
        b.simpleBoxTest = 0;
        return b;
    }
};

// Collision types.
constexpr int32_t kCollisionSphere = 1;
constexpr int32_t kCollisionBox = 2;
constexpr int32_t kCollisionPolygons = 3;
