// The mesh record K3D::cMesh with its texture stages, sub-set materials and bone influences.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine3d/core/bounds_record.h"
#include "engine3d/core/maths_matrix.h"

class cImageData;
struct frameRecord;
struct objectRecord;
struct vertexLayout;

namespace K3D {
class cSpecialEffect;
class cInstance;
}  // namespace K3D

// The object manager's placement of a mesh in its device buffers (its own type).
struct meshDrawRecord;

struct textureStage {
    char fileName[256] = {};
    int32_t image = 0;              // image number, 0 none
    cImageData* texture = nullptr;  // not owned
    int32_t stageIndex = 0;
    int32_t colourOp = 2;           // Direct3D 9 texture-operation codes
    int32_t colourArg1 = 0;
    int32_t colourArg2 = 0;
    int32_t addressU = 1;
    int32_t addressV = 1;
    int32_t magFilter = 2;
    int32_t minFilter = 2;
    int32_t mipFilter = 2;
    int32_t texCoordIndex = 0;
    int32_t reserved[2] = {};
    int32_t colourArg0 = 0;         // third colour argument, also the third alpha argument
    int32_t stageFlag = 1;          // result argument: 1 current
};

using Colour4 = std::array<float, 4>;  // r, g, b, a

struct meshMaterial {
    char fileName[256] = {};
    cImageData* texture = nullptr;
    Colour4 diffuse{}, ambient{}, specular{}, emissive{};
    float power = 0.0f;
    int32_t subsetStart = 0;        // first index, from the mesh's first index in its draw record
    int32_t kept = 0;               // from the model file, copied with the record
    int32_t subsetPrimitives = 0;   // 0 leaves the subset out of drawing
    int32_t runnerSlot = 0;
};

struct boneInfluence {
    char name[256] = {};            // frame name of the bone
    int32_t vertexCount = 0;
    std::vector<int32_t> vertexIndices;
    std::vector<float> weights;
    Mat4 offsetMatrix;
};

namespace K3D {

// Primitive types of a mesh.
constexpr int32_t kTriangleList = 4;
constexpr int32_t kTriangleStrip = 5;
constexpr int32_t kTriangleFan = 6;

// The base of the render mode's mesh classes; the seven layout operations are theirs.
class cMesh {
public:
    cMesh();
    virtual ~cMesh();
    cMesh(const cMesh&) = delete;
    cMesh& operator=(const cMesh&) = delete;

    virtual bool getVertexFormat(vertexLayout& out) = 0;
    virtual void convertFvf(uint32_t fvf) = 0;
    virtual void dropDeclaration() = 0;
    virtual bool copyFrom(cMesh& source, int indexCount, int vertexCount) = 0;
    virtual void computeNormals() = 0;
    virtual void addNormals() = 0;
    virtual void extendDeclaration(objectRecord* object, bool normal, bool tangent, bool binormal, bool colour,
                                   bool blendData, int mode) = 0;

    bool hasIndices() const { return !indices.empty() || !indices32.empty(); }

    int32_t meshKind = 0;
    uint32_t baseFvf = 0;
    uint32_t fvf = 0;               // 0 when declaration describes the vertex
    int32_t vertexSize = 0;
    int32_t cameraVisibility = 0;
    std::vector<uint8_t> baseVertices;  // as loaded: source of skinning and resets
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> indices32;
    int32_t vertexCount = 0;
    int32_t indexCount = 0;
    int32_t primitiveType = kTriangleList;
    int32_t drawVertexCount = 0;
    int32_t primitiveCount = 0;
    meshDrawRecord* drawRecord = nullptr;  // freed by the render mode's class
    cInstance* instancing = nullptr;
    uint8_t effectOn = 0;
    uint8_t effectPassOn = 0;
    uint8_t effectShared = 0;
    cSpecialEffect* effect = nullptr;      // deleted by the render mode's class unless shared
    char effectFile[256] = {};
    int32_t skinMode = 0;
    std::vector<boneInfluence> bones;
    int32_t boneCount = 0;
    std::vector<frameRecord*> boneFrames;
    std::vector<Mat4*> boneMatrices;
    uint8_t materialSet = 0;
    uint8_t alphaOn = 0;
    uint8_t multiMaterial = 0;
    int32_t stageCount = 0;
    int32_t subMaterialCount = 0;
    int32_t alphaValue = 0;         // alpha in the top eight bits
    std::vector<textureStage> stages;
    std::vector<meshMaterial> subMaterials;
    Colour4 diffuse{1, 1, 1, 1};
    Colour4 ambient{1, 1, 1, 1};
    Colour4 specular{};
    Colour4 emissive{};
    float power = 0.0f;
    int32_t textureGroup = 0;
    uint8_t uploadPending = 0;
    uint8_t verticesChanged = 0;
    uint8_t indicesChanged = 0;
    int32_t animationModeCopy = 0;
    uint8_t shaderSkinned = 0;
    int32_t boneSet = 0;
    int32_t boneFrame = 0;
    uint8_t wireframe = 0;
    uint8_t lighting = 1;
    uint8_t culling = 1;
    uint8_t fog = 1;
    uint8_t ambientOn = 1;
    uint8_t transparency = 0;
    int32_t alphaReference = 0;
    uint8_t blendSwitch = 0;
    uint8_t limbVisible = 1;
    // How a part of a runner casts in the shadow maps: 0 as it is shown; 1 a part that its
    // coarse stand-in casts for; 2 that stand-in, which casts whether shown or not.
    uint8_t shadowStandIn = 0;
    uint8_t zTest = 1;
    uint8_t zWrite = 1;
    int32_t blendMode = 2;
    uint8_t depthBiasOn = 0;
    float slopeBias = 0.0f;
    float depthBias = 0.0f;
    int32_t cullMode = 0;
    float mipBias = 0.0f;
    uint8_t keepsOwnWorld = 0;
    uint8_t lightBuildCaster = 0;  // the mesh that casts its object's shadows in a light build
    boundsRecord bounds = boundsRecord::meshBounds();
    D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE];
    Vec3 meshWorldCentre;
};

}  // namespace K3D
