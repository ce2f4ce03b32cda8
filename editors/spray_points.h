// The entity tool's spray: the candidate points of one frame of a held button, spread round the
// brush, each given a small chance to receive an entity.
#pragma once

#include <vector>

struct SprayPoint {
    float x = 0.0f, z = 0.0f;
    bool place = false;
};

// Draws n (24..360) from the engine generator and n + 1 points at angles k x 2 pi / n and random
// distances up to radius from (centreX, centreZ); a point is placed with a chance of 1 in 501.
std::vector<SprayPoint> sprayPoints(float centreX, float centreZ, float radius);
