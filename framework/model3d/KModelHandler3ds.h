// KModelHandler3ds: the reader of 3D Studio ".3ds" chunk files. It takes the triangle meshes with
// their local frames, the materials with texture and opacity maps, and the keyframer's node tree
// with position, rotation and scale tracks, and bakes the hierarchy at every whole frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMathTools.h"
#include "framework/model3d/KModelHandler.h"
#include "framework/model3d/KModelReadCursor.h"
#include "framework/model3d/KQuaternion.h"

// Chunk ids of the format.
enum : std::uint16_t {
    k3dsMain = 0x4D4D,
    k3dsEdit = 0x3D3D,
    k3dsKeyframer = 0xB000,
    k3dsEditObject = 0x4000,
    k3dsTriMesh = 0x4100,
    k3dsVertexList = 0x4110,
    k3dsFaceList = 0x4120,
    k3dsMaterialGroup = 0x4130,
    k3dsTexCoords = 0x4140,
    k3dsSmoothGroup = 0x4150,
    k3dsLocalFrame = 0x4160,
    k3dsEditMaterial = 0xAFFF,
    k3dsMatName = 0xA000,
    k3dsMatAmbient = 0xA010,
    k3dsMatDiffuse = 0xA020,
    k3dsMatSpecular = 0xA030,
    k3dsColorFloat = 0x0010,
    k3dsMatTwoSided = 0xA081,
    k3dsMatTexMap = 0xA200,
    k3dsMatOpacMap = 0xA210,
    k3dsPercentInt = 0x0030,
    k3dsMapName = 0xA300,
    k3dsMapUScale = 0xA354,
    k3dsMapVScale = 0xA356,
    k3dsMapUOffset = 0xA358,
    k3dsMapVOffset = 0xA35A,
    k3dsMapAngle = 0xA35C,
    k3dsNodeTag = 0xB002,
    k3dsNodeId = 0xB030,
    k3dsNodeHeader = 0xB010,
    k3dsPivot = 0xB013,
    k3dsPositionTrack = 0xB020,
    k3dsRotationTrack = 0xB021,
    k3dsScaleTrack = 0xB022,
};

constexpr std::size_t k3dsChunkHeaderSize = 6;
constexpr std::size_t k3dsTrackHeaderSize = 14;
constexpr std::size_t k3dsTrackCountOffset = 10;
constexpr std::size_t k3dsTextSize = 256;
// Chunks nest no deeper than this; a deeper file is taken to be malformed.
constexpr int k3dsMaxChunkDepth = 1024;
constexpr int k3dsTracePrefixLimit = 255;
constexpr int k3dsSmoothingSlots = 4;

struct KModelHandler3dsTri {
    std::int32_t a = 0, b = 0, c = 0;   // vertex indices within the mesh
    std::int32_t material = 0;
    std::uint32_t smoothingGroup = 0;
};

struct KModelHandler3dsMesh {
    std::vector<KVector3> vertices;
    std::vector<KVector2> texCoords;   // one (u, v) per vertex, or none
    std::vector<KModelHandler3dsTri> faces;
    KMatrix localMatrix = KMatrix::identity();
    KMatrix currentMatrix = KMatrix::identity();
    KVector3 pivot;
    std::string name;
};

struct KModelHandler3dsMap {
    std::string fileName;
    float percentage = 0;
    float uOffset = 0, vOffset = 0, uScale = 0, vScale = 0;
    float angle = 0;   // degrees
    KMatrix matrix;    // texture-coordinate matrix; all zero until the map is read

    // The values a map chunk starts from.
    void setDefaults();
};

struct KModelHandler3dsMaterial {
    std::string name;
    float ambient[3] = {1, 1, 1};
    float diffuse[3] = {1, 1, 1};
    float specular[3] = {1, 1, 1};
    bool twoSided = false;
    KModelHandler3dsMap textureMap;
    KModelHandler3dsMap opacityMap;
};

// One key of a track: vectors for position and scale, a quaternion for rotation.
struct KModelHandler3dsKey {
    std::int32_t frame = 0;
    KVector3 vector;
    KQuaternion rotation;
};

struct KModelHandler3dsNode {
    std::int32_t nodeId = 0;
    std::int32_t parentId = -1;
    std::string name;
    KVector3 pivot;
    std::vector<KModelHandler3dsKey> positionKeys;
    std::vector<KModelHandler3dsKey> rotationKeys;
    std::vector<KModelHandler3dsKey> scaleKeys;
    KMatrix currentMatrix = KMatrix::identity();
    KModelHandler3dsNode* parent = nullptr;
    std::vector<KModelHandler3dsNode*> children;   // in attachment order
    std::size_t index = 0;                          // its place in the reader's list

    // The node's own transform at a whole frame: scale, then rotation, then translation.
    KMatrix localMatrixAt(float frame) const;
};

class KModelHandler3ds : public KModelHandler {
public:
    KModelHandler3ds();
    ~KModelHandler3ds() override;

    // Always fills the model from what the file holds and returns true; false, with the model
    // left empty, only for a file whose chunks or counts run past their data, or whose animation
    // is too large to bake.
    bool load(const char* path, const unsigned char* data, std::size_t size, KModel* model) override;
    // At 1 or more the frame count and the node tree go to the framework log; at 2 or more also
    // every chunk header, mesh name and track size as they are read.
    void setTraceLevel(std::int32_t level) { traceLevel_ = level; }

    // The name of a chunk id in the trace ("*unknown*" for ids it does not know).
    static const char* chunkName(std::uint16_t id);

private:
    bool readChunk(std::size_t start, std::size_t limit, int depth);
    bool readChildren(std::size_t start, std::size_t end, int depth);
    bool readText(KModelReadCursor& cursor, std::size_t end, std::string& out);
    bool readTrack(KModelReadCursor& cursor, std::size_t end, std::uint16_t id);
    bool fillModel(KModel* model);
    void traceNodes() const;

    const unsigned char* data_ = nullptr;
    std::size_t size_ = 0;
    std::int32_t traceLevel_ = 0;
    std::vector<std::unique_ptr<KModelHandler3dsMesh>> meshes_;
    std::vector<std::unique_ptr<KModelHandler3dsMaterial>> materials_;
    std::vector<std::unique_ptr<KModelHandler3dsNode>> nodes_;   // the root first
    std::string objectName_;

    // What the chunk being read belongs to.
    KModelHandler3dsMesh* mesh_ = nullptr;
    KModelHandler3dsMaterial* material_ = nullptr;
    KModelHandler3dsMap* map_ = nullptr;
    float* colour_ = nullptr;
    KModelHandler3dsNode* node_ = nullptr;
};
