// KModelHandlerObj: the reader of Wavefront ".obj" text models and the material libraries they
// name: vertex positions, texture coordinates and faces with their material names, and from the
// libraries each material's diffuse colour, texture and alpha map. The model has one frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/KMathTools.h"
#include "framework/model3d/KModelHandler.h"

constexpr std::size_t kObjKeywordLength = 49;
constexpr std::size_t kObjArgumentLength = 255;
constexpr std::size_t kObjNameLength = 255;
constexpr std::size_t kObjFileNameLength = 259;

struct KModelHandlerObjMaterial {
    std::string name;
    float ambient[3] = {0, 0, 0};
    float diffuse[3] = {1, 1, 1};
    float specular[3] = {1, 1, 1};
    float dissolve = 1;
    std::string textureFile;
    std::string alphaMapFile;
};

// A face as read: vertex, texture-coordinate and normal numbers of its first three corners, -1
// where the file gives none.
struct KModelHandlerObjFace {
    std::int32_t vertex[3] = {-1, -1, -1};
    std::int32_t texCoord[3] = {-1, -1, -1};
    std::int32_t normal[3] = {-1, -1, -1};
    std::string material;
};

class KModelHandlerObj : public KModelHandler {
public:
    KModelHandlerObj();
    ~KModelHandlerObj() override;

    // Reads the model text; path locates the material libraries. False, with the model left as it
    // was, when a library cannot be read or a face names a vertex or texture coordinate that the
    // file does not have.
    bool load(const char* path, const unsigned char* data, std::size_t size, KModel* model) override;
    // Reads a library text and appends its materials to the list.
    void parseMaterialLibrary(const char* text, std::size_t length);

    const std::vector<KModelHandlerObjMaterial>& getMaterials() const { return materials_; }
    // The path a library name is read from, beside the model file.
    static std::string libraryPath(const char* modelPath, std::string_view libraryName);

private:
    bool readLibrary(const char* modelPath, std::string_view name);

    std::vector<KModelHandlerObjMaterial> materials_;
    std::vector<KVector3> positions_;
    std::vector<KVector3> normals_;
    std::vector<KVector2> texCoords_;
    std::vector<KModelHandlerObjFace> faces_;
};
