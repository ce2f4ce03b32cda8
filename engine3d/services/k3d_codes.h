// Record codes of the model file, shared by its writer and reader.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "engine3d/core/mesh.h"

// Vertex and index bytes are copied as they lie in memory.
static_assert(std::endian::native == std::endian::little, "the model file is little-endian");

namespace k3dcode {

enum : int32_t {
    frames = 1,
    animations = 2,
    frameName = 101,
    frameMatrix = 102,
    frameMesh = 103,
    frameChild = 104,
    frameSibling = 105,
    frameOffset = 106,
    frameRotation = 107,
    frameScale = 108,
    meshFvf = 111,
    meshVertexSize = 112,
    meshVertexCount = 113,
    meshIndexCount = 114,
    meshVertices = 115,
    meshIndices = 116,
    meshPrimitiveType = 117,
    meshDrawVertices = 118,
    meshPrimitives = 119,
    meshDeclaration = 120,
    meshBoneCount = 121,
    meshBones = 122,
    meshBySubsets = 123,
    meshSubsetCount = 124,
    meshOwnMaterial = 125,
    meshColours = 126,
    meshTextureCount = 127,
    meshTextures = 128,
    meshWireframe = 129,
    meshLighting = 130,
    meshCulling = 131,
    meshFog = 132,
    meshAmbient = 133,
    meshTransparency = 134,
    meshBlending = 135,
    meshBlendMode = 136,
    meshOwnWorld = 137,
    meshFrameArray = 138,
    meshSubsets = 139,
    meshStaticBatch = 140,
    textureName = 141,
    textureFirstSetting = 142,  // to 153
    meshEffect = 154,
    meshDepthBiasOn = 156,
    meshSlopeBias = 157,
    meshDepthBias = 158,
    meshDepthTest = 159,
    meshDepthWrite = 160,
    subsetName = 161,
    subsetMaterial = 162,
    subsetStart = 163,
    subsetKept = 164,
    subsetPrimitives = 165,
    meshAlphaReference = 166,
    setName = 201,
    setLength = 202,
    setTracks = 203,
    trackName = 211,
    trackPositionCount = 212,
    trackPositionKeys = 213,
    trackRotationCount = 214,
    trackRotationKeys = 215,
    trackScaleCount = 216,
    trackScaleKeys = 217,
    trackMatrixCount = 218,
    trackMatrixKeys = 219,
    trackNext = 220,
    boneName = 301,
    boneInfluences = 302,
    boneVertices = 303,
    boneWeights = 304,
    boneOffset = 305,
    trackUnsampled = 400,
    trackValues = 401,
    trackValueCount = 402,
    trackRows = 403,
    trackColumns = 404,
    trackTable = 405,
    userData = 406,
};

constexpr int kTextureSettings = 12;
constexpr int kDeclarationBytes = 520;  // 65 elements of 8 bytes
constexpr int kMaterialBytes = 68;
constexpr int kPositionKeyBytes = 28;
constexpr int kRotationKeyBytes = 20;
constexpr int kMatrixKeyBytes = 132;
constexpr int kMatrixBytes = 64;
constexpr int kNameLimit = 255;

// The twelve stored settings of a texture stage: the record's int32 fields after its image, in
// their order.
inline std::array<int32_t*, kTextureSettings> textureSettings(textureStage& s) {
    return {&s.stageIndex, &s.colourOp, &s.colourArg1, &s.colourArg2, &s.addressU,     &s.addressV,
            &s.magFilter,  &s.minFilter, &s.mipFilter,  &s.texCoordIndex, &s.reserved[0], &s.reserved[1]};
}

}  // namespace k3dcode
