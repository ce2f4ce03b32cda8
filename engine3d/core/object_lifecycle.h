// Bringing objects into the table and taking them out: empty and named objects, model files and
// images, saves, copies, linked clones, instances, deletion with its callbacks, and the switches
// for new objects.
#pragma once

#include <cstdint>

#include "engine3d/core/object_record.h"

constexpr int kMaxDeleteCallbacks = 25;

bool objectCreateNamed(int number, const char* name);
// A chain of limbCount frames below and including the root, each with an empty mesh; not finished.
bool objectMakeEmpty(int number, const char* name, int limbCount);
bool objectFinishSetup(int number);

bool objectLoad(const char* path, int number);
bool objectLoadFlagged(const char* path, int number, bool skipTextures);
bool objectLoadMode(const char* path, int number, int textureMode);
bool objectLoadModeFlags(const char* path, int number, int textureMode, int textureFlags);
bool objectLoadFile(const char* path, int number, int textureMode, int textureFlags, bool skipTextures);
bool objectLoadFromMemory(const uint8_t* begin, const uint8_t* end, int number);
bool objectSave(const char* path, int number, bool restoreVertices);

bool objectCopy(int number, int source);
bool objectClone(int number, int source);
bool objectInstance(int number, int source);

void objectDelete(int number);
void objectDeleteAndRefresh(int number);
void objectDeleteRange(int first, int last);
void objectAddDeleteCallback(int number, void (*callback)(int objectNumber, void* user), void* user);
bool objectDestroy(int number);

void k3dSetAutoCollision(bool on);
void k3dSetKeepAnimation(bool on);
void k3dSetNewObjectBufferMode(int mode);

// Position through pivotMatrix: placement, rotation, scale, directions, matrices, glue and pivot.
void objectCopyTransformBlock(objectRecord* target, const objectRecord* source);
// The folder part of a path, up to and including its last separator; empty without one.
void pathFolder(const char* path, char (&folder)[260]);
