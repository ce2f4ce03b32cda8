// Animation key preparation, binding of tracks and bones to frames, and software skinning.
#pragma once

#include <memory>

#include "engine3d/core/object_record.h"

std::unique_ptr<animationTrack> animationTrackNew();
// A copy with private key arrays, hung at the end of the chain that follows source.
animationTrack* animationTrackCopy(animationTrack* source, const char* name);
std::unique_ptr<animationSet> animationSetNew();

// Sort by time; position and scale keys also get their slopes. False for an empty list.
bool keysPreparePosition(animationTrack* track);
bool keysPrepareRotation(animationTrack* track);
bool keysPrepareScale(animationTrack* track);

bool objectPrepareAnimation(objectRecord* object);
void meshAllocateBoneLinks(const std::vector<K3D::cMesh*>& meshes);
// Binds every bone named like a frame of the subtree (the frame, its children, its siblings).
void objectBindBones(const std::vector<K3D::cMesh*>& meshes, frameRecord* frame);
// Positions only, from the bind pose in baseVertices.
void meshSoftwareSkin(K3D::cMesh* mesh);
bool meshSkinnedOnProcessor(const objectRecord* owner, const K3D::cMesh* mesh);
// Re-skins after the frame changed.
void objectRefreshPose(objectRecord* object);
