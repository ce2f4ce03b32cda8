// Named vertex streams turned into what a shader reads: vertex normals, generated texture
// coordinates, tangents and binormals, with vertices split at creases and texture seams.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ID3DXMesh;

// Three floats per vertex, except "indices": three vertex numbers per triangle in ints.
struct VertexStream {
    std::string name;
    std::vector<int32_t> ints;
    std::vector<float> floats;
};

// Option codes of build.
constexpr int kSplitAtCreases = 0;
constexpr int kKeepCreases = 1;
constexpr int kFixSeams = 2;
constexpr int kKeepSeams = 3;
constexpr int kWeightedNormals = 4;
constexpr int kUnitFaceNormals = 5;

// The crease angle both callers pass: 60 degrees.
constexpr float kCreaseAngle = 1.0471976f;

class cMeshStreamBuilder {
public:
    // Fills the outputs the caller names (streams may be appended); false, with one message in
    // errors, when indices or positions are missing on either side.
    bool build(const std::vector<VertexStream>& inputs, std::vector<VertexStream>& outputs, float creaseAngle,
               int tangentSplit, int seam, int normalWeight);

    std::vector<std::string> errors;  // appended to, never cleared
};

// The tangent pass of a Direct3D 9 mesh: a mesh with the tangent frame written into its own
// declaration (and released input), or the input mesh unchanged when a step fails.
ID3DXMesh* computeTangentFrame(ID3DXMesh* mesh, bool splitAtCreases, bool fixSeams, bool weightNormals);
