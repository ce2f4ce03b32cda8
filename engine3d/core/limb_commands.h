// Limb commands: visibility, appearance and transform of one frame of an object, limb queries,
// a limb copied into an object of its own, and locked access to one mesh's vertices.
#pragma once

#include <cstdint>

#include "engine3d/core/maths_matrix.h"

struct frameRecord;
struct objectRecord;
namespace K3D {
class cMesh;
}

void limbHide(int object, int limb);
void limbShow(int object, int limb);
int limbIsVisible(int object, int limb);
void limbExclude(int object, int limb);
void limbInclude(int object, int limb);

void limbTexture(int object, int limb, int image);
void limbTextureStage(int object, int limb, int stage, int image);
// An instance's limb is its master's.
void objectLimbTexture(int object, int limb, int image);
void limbColour(int object, int limb, uint32_t argb);
void limbSetSmoothing(int object, int limb, float percent);
void limbComputeNormals(int object, int limb);

void limbSetOffset(int object, int limb, float x, float y, float z, int updateBounds);
void limbSetOffsetOnly(int object, int limb, float x, float y, float z);
void limbRotate(int object, int limb, float x, float y, float z);
void limbSetScale(int object, int limb, float x, float y, float z);  // percent

float limbOffsetX(int object, int limb);
float limbOffsetY(int object, int limb);
float limbOffsetZ(int object, int limb);
float limbAngleX(int object, int limb);
float limbAngleY(int object, int limb);
float limbAngleZ(int object, int limb);
float limbScaleX(int object, int limb);
float limbScaleY(int object, int limb);
float limbScaleZ(int object, int limb);
// World position; also through an instance's master.
float limbPositionX(int object, int limb);
float limbPositionY(int object, int limb);
float limbPositionZ(int object, int limb);
float objectRootAngleX(int object);
float objectRootAngleY(int object);
float objectRootAngleZ(int object);
// False (out untouched) when the limb does not exist.
bool limbGetWorldMatrix(int object, int limb, Mat4& out);
int limbInRange(int object, int limb);
int limbExistsQuery(int object, int limb);
frameRecord* limbGetFrame(int object, int limb);
int objectLimbCount(int object);
int limbTextureImage(int object, int limb);

// Limb 0 stays. The frame goes with every frame below it and their tracks.
void limbRemove(int object, int limb);
// Refused for limb 0, for a child equal to the parent and for a parent below the child.
void limbReparent(int object, int parentLimb, int childLimb);
// A frame at the end of the root's sibling chain, with an empty mesh of the render mode's class
// when asked; answers that frame.
frameRecord* limbAddNamed(objectRecord* object, const char* name, bool withMesh);

bool objectMakeFromLimb(int number, int source, int limb);
// The mesh table is filled by nothing here: these do nothing.
bool objectMakeFromMesh(int number, int mesh, int image);
bool limbAddFromMesh(int object, int mesh);
int meshExists(int mesh);

bool objectReplaceMesh(int object, uint32_t fvf, int vertexCount, int indexCount);
bool objectRootMeshArrays(int object, uint8_t*& vertices, int& vertexCount, int32_t*& primitiveCount);
void objectRootMeshChanged(int object);

void limbLockVertexData(int object, int limb);
// Drops a lock on the object's meshes; run when the object goes.
void vertexLockForget(const struct objectRecord* object);
void meshLockVertexData(int mesh);
void limbUnlockVertexData();
K3D::cMesh* lockedMesh();
void vertexSetPosition(int vertex, float x, float y, float z);
void lockedVertexSetPosition(int vertex, float x, float y, float z);
void vertexSetNormal(int vertex, float nx, float ny, float nz);
void vertexSetDiffuse(int vertex, uint32_t argb);
void vertexSetUV(int vertex, float u, float v);
void vertexSetUVSet(int vertex, int set, float u, float v);
void vertexSetPointSize(int vertex, float size);
int lockedVertexCount();
int lockedIndexCount();
float vertexU(int vertex);
float vertexV(int vertex);
float vertexUSet(int vertex, int set);
float vertexVSet(int vertex, int set);
int indexValue(int position);
