// Geometry generators for primitive objects, the copy of a mesh through a matrix, normal
// smoothing and single-vertex edits. Each generator fills an existing, empty mesh record and
// answers false when its arrays cannot be allocated.
#pragma once

#include <memory>

struct objectRecord;

#include <cstdint>

#include "engine3d/core/mesh.h"

bool meshMakeQuad(K3D::cMesh* mesh, float w, float h);
bool meshMakePlane(K3D::cMesh* mesh, float w, float h);
bool meshMakePlaneBack(K3D::cMesh* mesh, float w, float h);
// Texture coordinates on the front, back and bottom faces only.
bool meshMakeBox(K3D::cMesh* mesh, float x1, float y1, float z1, float x2, float y2, float z2);
// Texture coordinates on all six faces; the box colour where the format stores one.
bool meshMakeColourBox(K3D::cMesh* mesh, float x1, float y1, float z1, float x2, float y2, float z2, uint32_t fvf);
bool meshMakeSphere(K3D::cMesh* mesh, float radius, float cx, float cy, float cz, int rows, int columns);

constexpr uint32_t kColourBoxColour = 0xC8FFFF00u;

// Copies through the mesh class, then puts positions (with the divide, without the translation
// row) and normals through the matrix; null means identity.
bool meshCopyTransformed(K3D::cMesh* target, K3D::cMesh* source, const Mat4* matrix, int vertexCount,
                         int indexCount);
// One new mesh of the render mode's class holding every mesh of the object, each placed by its
// frame and the object's scale and rotation; with onlyCulled, meshes whose culling is off stay
// out. False when no mesh can be made.
bool objectMergeMeshes(objectRecord* object, std::unique_ptr<K3D::cMesh>& out, bool onlyCulled);
void meshSmoothNormals(K3D::cMesh* mesh, float threshold);
void meshComputeNormalsIfPossible(K3D::cMesh* mesh);
void meshVertexSetNormal(K3D::cMesh* mesh, int vertex, float nx, float ny, float nz);
void meshVertexSetDiffuse(K3D::cMesh* mesh, int vertex, uint32_t argb);
// The point times the matrix, translation row included, no divide.
Vec3 pointTransform(const Vec3& p, const Mat4& m);
