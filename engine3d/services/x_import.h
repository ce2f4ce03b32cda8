// The import of DirectX ".x" models through the DirectX file interface: two passes over the file's
// data objects build a temporary model - frames with their local matrices, one mesh a frame with
// its vertices, indices, materials, texture names, sub-sets and skin bones, and the animation sets
// with their keys - for the object loader to turn into an engine object.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/mesh.h"

struct objectRecord;

namespace K3D {

struct xFrame {
    std::string name;
    int parent = -1, firstChild = -1, nextSibling = -1;   // indices into xModel::frames
    Mat4 localMatrix = mat4Identity();
    int mesh = -1;                                         // index into xModel::meshes
};

struct xMaterial {
    Colour4 diffuse{}, ambient{}, specular{}, emissive{};
    float power = 0.0f;
    std::string texture;
};

struct xSubset {
    xMaterial material;
    int32_t firstIndex = 0, indexCount = 0, triangleCount = 0;
};

struct xBone {
    std::string name;
    std::vector<int32_t> vertexIndices;
    std::vector<float> weights;
    Mat4 offsetMatrix = mat4Identity();
};

struct xMesh {
    uint32_t fvf = 0;
    int32_t vertexSize = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices16;
    std::vector<uint32_t> indices32;   // used when the mesh has more than 65535 vertices
    int32_t vertexCount = 0, indexCount = 0, primitiveType = 4, drawVertexCount = 0, primitiveCount = 0;
    xMaterial material;                 // the mesh's own material: the first one
    uint8_t ownMaterial = 0;
    std::vector<xMaterial> materials;   // dropped when sub-sets are not needed
    std::vector<std::string> textureNames;
    std::vector<int32_t> triangleMaterials;
    std::vector<xSubset> subsets;       // drawn by sub-sets when not empty
    std::vector<xBone> bones;
    int32_t maxWeightsPerVertex = 0, maxWeightsPerFace = 0, boneCount = 0;
};

// Per key: rotation (time, x, y, z, w), scale and position (time, x, y, z), matrix (time, the 16
// values, the change of each per time unit towards the next key).
struct xAnimation {
    std::string frame;
    std::vector<std::array<float, 5>> rotationKeys;
    std::vector<std::array<float, 4>> scaleKeys, positionKeys;
    std::vector<std::array<float, 33>> matrixKeys;
    uint8_t linearPosition = 0;
};

struct xAnimationSet {
    std::string name;
    uint32_t length = 0;
    std::vector<xAnimation> animations;
};

struct xModel {
    std::vector<xFrame> frames;   // frame 0 is the root
    std::vector<xMesh> meshes;
    std::vector<xAnimationSet> sets;
};

// The temporary model of the last import; empty after clearXImport.
xModel& xImportModel();
// Imports the file while the Direct3D 9 device exists; true with at least one mesh and a frame.
bool importXFile(const char* path);
// The same reading from bytes in memory, without the device check.
bool importXMemory(const void* bytes, size_t size);
void clearXImport();

// The object loader's side: the last import as a temporary engine object (frames, meshes of the
// render mode's class, animation sets), made by importXFile's path; null when it fails. The
// object lives until xImportRelease or the next load.
const objectRecord* xImportLoad(const char* path);
void xImportRelease();

}  // namespace K3D
