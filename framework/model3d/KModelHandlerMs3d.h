// KModelHandlerMs3d: the reader of MilkShape ".ms3d" files (versions 3 and 4): vertices with up to
// four weighted bones, triangles, groups, materials and a joint hierarchy with rotation and
// translation keys; it poses the skeleton at every frame and skins the vertices into the model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/KMathTools.h"
#include "framework/model3d/KModelHandler.h"
#include "framework/model3d/KModelReadCursor.h"

constexpr char kMs3dIdentifier[] = "MS3D000000";
constexpr std::size_t kMs3dIdentifierSize = 10;
constexpr std::size_t kMs3dNameSize = 32;
constexpr std::size_t kMs3dFileNameSize = 128;
constexpr std::size_t kMs3dCommentSize = 256;
constexpr int kMs3dBones = 4;

struct KModelHandlerMs3dVertex {
    std::uint8_t flags = 0;
    KVector3 position;
    std::int8_t boneIds[kMs3dBones] = {-1, -1, -1, -1};
    std::uint8_t referenceCount = 0;
    float weights[kMs3dBones] = {1, 0, 0, 0};
};

struct KModelHandlerMs3dTriangle {
    std::uint16_t flags = 0;
    std::uint16_t vertices[3] = {0, 0, 0};
    float s[3] = {0, 0, 0};
    float t[3] = {0, 0, 0};
    std::uint8_t smoothingGroup = 0;
    std::uint8_t groupIndex = 0;
};

struct KModelHandlerMs3dGroup {
    std::uint8_t flags = 0;
    std::string name;
    std::vector<std::uint16_t> triangles;
    std::int8_t material = -1;
    std::string comment;
};

struct KModelHandlerMs3dMaterial {
    std::string name;
    float diffuse[4] = {0, 0, 0, 0};
    std::string textureFile;
    std::string alphaMapFile;
    std::string comment;
};

struct KModelHandlerMs3dKey {
    float time = 0;   // seconds
    float x = 0, y = 0, z = 0;
};

struct KModelHandlerMs3dJoint {
    std::uint8_t flags = 0;
    std::string name;
    std::string parentName;
    float rotation[3] = {0, 0, 0};   // radians
    float position[3] = {0, 0, 0};
    std::vector<KModelHandlerMs3dKey> rotationKeys;
    std::vector<KModelHandlerMs3dKey> translationKeys;
    float colour[3] = {1, 1, 1};
    std::string comment;
};

// One posed joint, or the root; all matrices are absolute.
struct KModelHandlerMs3dNode {
    std::int32_t joint = -1;   // -1 for the root
    KMatrix bindMatrix = KMatrix::identity();
    KMatrix currentMatrix = KMatrix::identity();
    KModelHandlerMs3dNode* parent = nullptr;
    std::vector<KModelHandlerMs3dNode*> children;   // in attachment order
};

class KModelHandlerMs3d : public KModelHandler {
public:
    KModelHandlerMs3d();
    ~KModelHandlerMs3d() override;

    // False, with the model left empty, for a wrong header, and for a file whose data ends inside
    // a record or counts (or whose animation is too large to bake); else fills the model, true.
    bool load(const char* path, const unsigned char* data, std::size_t size, KModel* model) override;

private:
    bool readFile(KModelReadCursor& in);
    bool readExtras(KModelReadCursor& in);
    bool readComments(KModelReadCursor& in, int table);
    void buildHierarchy();
    void pose(float time);
    bool fillModel(KModel* model);

    std::vector<KModelHandlerMs3dVertex> vertices_;
    std::vector<KModelHandlerMs3dTriangle> triangles_;
    std::vector<KModelHandlerMs3dGroup> groups_;
    std::vector<KModelHandlerMs3dMaterial> materials_;
    float framesPerSecond_ = 0;
    float currentTime_ = 0;
    std::int32_t totalFrames_ = 0;
    std::vector<KModelHandlerMs3dJoint> joints_;
    std::vector<KModelHandlerMs3dNode> nodes_;   // joint i at index i, the root last
};
