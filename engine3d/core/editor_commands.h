// Commands the course editor uses on top of the core set: its grid and plane meshes, collision
// by number, the object under a screen point with the limb it hit, the engine's shared polygon
// list that a light-map build fills, and one step of every playing animation.
#pragma once

#include <cstdint>

#include "engine3d/core/maths_vector.h"

// A flat grid mesh "plane" of 50 x 50 vertices over width x depth, from the origin along +x, +z.
bool objectMakeGrid(int number, float width, float depth);
// A flat mesh "plane" of xSegments x zSegments cells over width x depth, from the origin along
// +x, +z, with texture coordinates 0..1.
bool objectMakeSegmentedPlane(int number, float width, float depth, int xSegments, int zSegments);

// Collision against the object's polygons, or against its box.
void objectSetPolygonCollision(int number);
void objectSetBoxCollision(int number);

// The nearest visible, pickable object under the screen point; 0 for none.
int pickObjectUnder(int screenX, int screenY);
// The limb of the object that the last successful pick hit.
int pickedLimb();

// The engine's one polygon list: each entry three points. A light-map build fills it with the
// triangles that received a shadow.
struct polygonListEntry {
    Vec3 point[3];
};
void polygonListClear();
int polygonListCount();
// Copies polygon i; false (out untouched) when i is out of range.
bool polygonListGet(int i, polygonListEntry& out);
void polygonListAdd(const Vec3& a, const Vec3& b, const Vec3& c);

// Advances the animation of every playing object by its speed.
void k3dAnimateObjects();
