// Boxes, centres and radii of meshes and objects, per animation frame, and the world centre.
#pragma once

#include "engine3d/core/object_record.h"

constexpr float kBoundsReset = 1000000.0f;

// Fold modes: widen the box and sum the point into the centre; widen the box and raise the
// radius-squared about the centre; only raise the radius-squared.
constexpr int kFoldBoxAndSum = 0;
constexpr int kFoldBoxAndRadius = 1;
constexpr int kFoldRadius = 2;

bool meshComputeBounds(K3D::cMesh* mesh);
void boundsFold(int mode, const K3D::cMesh* mesh, const Mat4& matrix, Vec3& boxMin, Vec3& boxMax, Vec3& centre,
                float& radiusSq);
void boundsFoldPoint(int mode, float x, float y, float z, Vec3& boxMin, Vec3& boxMax, Vec3& centre,
                     float& radiusSq);

// Posing an animated object for its per-frame bounds comes from the animation code: the local
// matrices at a frame, then the software skin of a mesh. Without them the rest pose is measured.
extern void (*boundsPoseFrames)(objectRecord* object, float frame);
extern void (*boundsSkinMesh)(objectRecord* object, K3D::cMesh* mesh);

bool objectComputeBounds(objectRecord* object);
bool objectWorldCentre(objectRecord* object);
float objectCentreOffsetX(objectRecord* object);
float objectCentreOffsetY(objectRecord* object);
float objectCentreOffsetZ(objectRecord* object);
float objectCentreX(objectRecord* object);
float objectCentreY(objectRecord* object);
float objectCentreZ(objectRecord* object);
float objectScaledRadius(objectRecord* object);
void objectPlaceByCentre(objectRecord* object, float x, float y, float z);
