// Flexible vertex format codes: the size rule, the offset table and the vertex writers.
#pragma once

#include <cstdint>

namespace K3D {
class cMesh;
}

// Format bits, as Direct3D 9 numbers them.
constexpr uint32_t kFvfPosition = 0x002;
constexpr uint32_t kFvfExtraFloat = 0x004;
constexpr uint32_t kFvfNormal = 0x010;
constexpr uint32_t kFvfPointSize = 0x020;
constexpr uint32_t kFvfDiffuse = 0x040;
constexpr uint32_t kFvfSpecular = 0x080;
constexpr uint32_t kFvfTexCountShift = 8;
constexpr uint32_t kFvfPositionMask = 0x400E;

// The formats the engine builds.
constexpr uint32_t kFvfPositionUv = 258;              // 20 bytes
constexpr uint32_t kFvfPositionNormalUv = 274;        // 32 bytes
constexpr uint32_t kFvfPositionNormalDiffuseUv = 338; // 36 bytes

constexpr int kMaxTextureSets = 8;

// Word offsets (4-byte words from the start of a vertex); 0 where the format has no such part.
struct vertexLayout {
    int32_t words = 0;
    int32_t bytes = 0;
    int32_t x = 0, y = 0, z = 0;
    int32_t extra = 0;
    int32_t nx = 0, ny = 0, nz = 0;
    int32_t pointSize = 0;
    int32_t diffuse = 0;
    int32_t specular = 0;
    int32_t tex[kMaxTextureSets][4] = {};  // u, v, w and the fourth coordinate of each set
};

int fvfVertexSize(uint32_t fvf);
int fvfTextureSets(uint32_t fvf);
// Words of texture set s: 2, 3, 4 or 1 by its size code.
int fvfTextureWords(uint32_t fvf, int set);
// True when the counted size equals fvfVertexSize; false without a table.
bool fvfDecode(uint32_t fvf, vertexLayout* out);

// Writes what the format has of position, normal, diffuse and set-0 u, v; a point size becomes
// 1. False without an array.
bool vertexWrite(uint32_t fvf, void* vertices, int index, float x, float y, float z, float nx, float ny, float nz,
                 uint32_t diffuse, float u, float v);
bool vertexWritePositionUv(uint32_t fvf, void* vertices, int index, float x, float y, float z, float u, float v);
// As vertexWrite with the layout that the mesh's class answers.
bool vertexWriteByLayout(void* vertices, K3D::cMesh* layoutSource, int index, float x, float y, float z, float nx,
                         float ny, float nz, uint32_t diffuse, float u, float v);

// Per-mesh instancing: the render mode's instancing object of capacity copies in the mesh's
// instancing slot (one made before is deleted), and the forwarders to its lock, set and unlock,
// which do nothing on a mesh without one.
bool meshCreateInstancing(K3D::cMesh* mesh, int capacity);
bool meshInstancingLock(K3D::cMesh* mesh);
bool meshInstancingSet(K3D::cMesh* mesh, int index, float a, float b, float c, float d, float e, float f);
bool meshInstancingUnlock(K3D::cMesh* mesh);
