// A mesh's vertex and index arrays: allocation by format, range copies, strip and fan conversion,
// unsharing, welding and collapsing of facing triangles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine3d/core/mesh.h"

// Refuses (false, nothing changed) 65536 or more indices or a negative count; with a vertex size
// of 0 it answers false after freeing the old arrays.
bool meshAllocate(K3D::cMesh* mesh, int vertexCount, int indexCount);
bool meshSetupVertexFormat(K3D::cMesh* mesh, uint32_t fvf, int vertexCount, int indexCount);
// 32-bit indices for any index count; above 65535 only when the object manager supports them.
bool meshSetupVertexFormat32(K3D::cMesh* mesh, uint32_t fvf, int vertexCount, int indexCount);
bool meshSetFromArray(K3D::cMesh* mesh, uint32_t fvf, int vertexSize, const void* source, int vertexCount,
                      int primitiveType);
// The range copies refuse (false) a range that does not fit either mesh.
bool meshCopyIndices(const K3D::cMesh* source, K3D::cMesh* target, int firstTarget, int count);
bool meshOffsetIndices(K3D::cMesh* mesh, int first, int count, int offset);
bool meshCopyVertices(const K3D::cMesh* source, K3D::cMesh* target, int firstTarget, int count);
// The target uses the source's effect without owning it; alsoSource marks the source's shared too.
void meshShareEffect(K3D::cMesh* target, K3D::cMesh* source, bool alsoSource = false);
bool meshStripFanToList(K3D::cMesh* mesh);
// One vertex per index; unshareVertexMap then gives, per old vertex, its last new slot.
bool meshUnshareVertices(K3D::cMesh* mesh);
extern std::vector<int32_t> unshareVertexMap;
// Corners closer than distance to an earlier indexed vertex take its index.
void meshWeldVertices(K3D::cMesh* mesh, float distance);
// Triangles whose summed normal has a positive x collapse onto their first corner; every axis
// selector picks +x.
void meshCollapseFacing(K3D::cMesh* mesh, int axis);
bool meshCopyFromMesh(K3D::cMesh* mesh, K3D::cMesh* source);
void meshExtendDeclaration(K3D::cMesh* mesh, objectRecord* object, bool normal, bool tangent, bool binormal,
                           bool colour, bool blendData, int mode);

// Position and normal of vertex i through the mesh's layout (position in the first three words
// when the mesh has no format code).
Vec3 meshVertexPosition(const K3D::cMesh& mesh, int i);
void meshSetVertexPosition(K3D::cMesh& mesh, int i, const Vec3& p);
// The mesh's index list as read, whichever width it has; 0 .. vertexCount - 1 without one.
std::vector<uint32_t> meshIndexList(const K3D::cMesh& mesh);
