// Commands the course editor uses on top of the core set: its grid and plane meshes, collision
// by number, the object under a screen point with the limb it hit, and one step of every playing
// animation. (The shared polygon list is the engine's triangle list, engine_commands.h.)
#pragma once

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

// Advances the animation of every playing object by its speed.
void k3dAnimateObjects();
