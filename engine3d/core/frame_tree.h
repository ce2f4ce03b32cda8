// The frame tree of an object: its flat frame and mesh lists, look-ups by name, rest matrices,
// and the object's rotation, directions and world matrix with glue.
#pragma once

#include <memory>

#include "engine3d/core/object_record.h"

// A new mesh of the render mode's class (renderModeClassTable); none under other modes or before
// the class is installed.
std::unique_ptr<K3D::cMesh> meshCreate();

// A new record with a root frame carrying one empty mesh; true when the mesh could be made (the
// record is handed out either way).
bool objectCreateWithMesh(const char* name, std::unique_ptr<objectRecord>& out);
void objectBuildLists(objectRecord* object);
bool objectRebuildFrames(objectRecord* object);
// Depth first from start (itself, its children, its siblings), case-sensitive; a null name
// answers start.
frameRecord* frameFind(const char* name, frameRecord* start);
// Ignores case.
animationSet* animationSetFind(objectRecord* object, const char* name);

// Combined matrices down the tree: the frame, its children under it and its siblings under the
// same parent. False without a frame or a matrix.
bool frameUpdateMatrices(frameRecord* frame, const Mat4* parent);
bool frameReferencePass(frameRecord* frame, const Mat4* parent);
void frameResetLocals(frameRecord* frame);
void frameRebuildLimbTransform(frameRecord* frame);

void objectBuildRotation(objectRecord* object);
void objectTakeRotation(objectRecord* object);
void objectUpdateDirections(objectRecord* object);
bool objectUpdateMatrix(objectRecord* object);
void objectComposeMatrix(objectRecord* object, frameRecord* limb);
void limbUpdateWorld(objectRecord* owner, frameRecord* frame, K3D::cMesh* mesh);
bool objectFileExists(const char* path);
