// Animation commands by object number, the pose of an object's frames from its keys at a frame
// time, and the per-object pose and skin.
#pragma once

#include "engine3d/core/object_record.h"

void objectPlay(int number);
void objectPlayFrom(int number, float start);
void objectPlayRange(int number, float start, float end);
void objectLoop(int number);
void objectLoopFrom(int number, float start);
void objectLoopRange(int number, float start, float end);
void objectStop(int number);
void objectSetSpeed(int number, int percent);
// Playing or at blend speed 1 the frame is taken at once; otherwise a blend towards it starts.
void objectSetFrame(int number, float frame);
void objectSetFrameInt(int number, int frame);
void objectSetBlendSpeed(int number, int percent);
// Only for an object with animation whose first set's frame count k has k <= start <= k + 1:
// the file's keys from start on, and the end frame at the new count.
void objectAppendAnimationFile(int number, const char* path, float start);
// Kind 0 clears the limb's value, 1 sets it, 2 marks it.
void limbSetAnimationValue(int number, int limb, float value, int kind);

int objectFrameTotal(int number);
int objectPlaying(int number);
int objectLooping(int number);
float objectFrame(int number);
float objectSpeed(int number);
float objectBlendSpeed(int number);

// Key search and values of one track at frame time t.
Vec3 trackPosition(animationTrack* track, float t);
Vec3 trackScale(animationTrack* track, float t);
Quat trackRotation(animationTrack* track, float t);
Mat4 trackMatrix(animationTrack* track, float t);

// Local matrices of the frames from the first animation set at t; nothing beyond the rest pose
// while the applied frame equals the current one.
void objectAnimateFrames(objectRecord* object, float t);
// The frames at the current frame, composed down the tree, and the skin refreshed.
void objectUpdateFrameMatrices(objectRecord* object);
// Points the bounds code's posing at these routines.
void animationInstallBoundsHooks();
