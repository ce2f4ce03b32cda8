// Editing of an object's frame tree together with its animation tracks, the world data of one
// limb on demand, and a second model file's animation appended to an object's keys.
#pragma once

#include <memory>

#include "engine3d/core/object_record.h"

// Brings limbWorldMatrix, limbWorldPosition and limbWorldAngles up to date from the frame's
// combined matrix and the object's world matrix; nothing while limbWorldValid is set.
void limbUpdateWorldData(objectRecord* object, frameRecord* frame);

// Appends a track named after the frame and bound to it to the object's first set, only when
// that set already has a track.
void trackAdd(frameRecord* frame, objectRecord* object);
// Unlinks and deletes the first track bound to the frame: false when one went, true when none.
bool trackRemoveForFrame(std::unique_ptr<animationTrack>& head, frameRecord* frame);

// A new frame carrying the mesh at the end of the root frame's sibling chain, with its track;
// null without a root frame.
frameRecord* limbAdd(objectRecord* object, std::unique_ptr<K3D::cMesh> mesh, const char* name);
// Hangs the frame under the parent as its last child.
frameRecord* limbLink(std::unique_ptr<frameRecord> frame, frameRecord* parent);
// Searches the chain from head and every child chain below it and takes the frame out, its
// parent and next sibling cleared, into taken: false when it was found, true when not.
bool limbUnlink(std::unique_ptr<frameRecord>& head, frameRecord* frame, std::unique_ptr<frameRecord>& taken);
// Removes the tracks of the frame and every frame below it, then the frame with its subtree.
// False when the frame is not in the object's tree. The caller rebuilds the frame lists.
bool limbDelete(objectRecord* object, frameRecord* frame);

// Appends the keys of the model file's first animation set to the object's tracks of the same
// names (ignoring case), their times moved by offset; false when nothing was appended.
bool objectAppendAnimation(objectRecord* object, const char* path, int offset);
