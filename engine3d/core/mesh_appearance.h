// Per-mesh appearance: texture stages, material colours, the alpha override, the attached effect,
// base-vertex copies and the render switches.
#pragma once

#include <cstdint>

#include "engine3d/core/mesh.h"

void meshCopyStages(K3D::cMesh* target, const K3D::cMesh* source);
void meshKeepBaseVertices(K3D::cMesh* mesh);
void meshRestoreVertices(K3D::cMesh* mesh);
void objectRestoreVertices(objectRecord* object);
void objectRefreshBaseVertices(objectRecord* object);

// The image table as far as the meshes use it; none until the image table plugs in.
struct meshImageHooks {
    cImageData* (*data)(int image) = nullptr;          // none when the image does not exist
    const char* (*fileName)(int image) = nullptr;
    // Finds an image by path ignoring case or loads it under the next automatic number; 0 fails.
    int (*findOrLoad)(const char* path, int flags) = nullptr;
    void (*remove)(int image) = nullptr;
};
extern meshImageHooks meshImages;

// One stage exists; no alpha override; stage 0 selects the diffuse colour; the effect released.
void meshResetTextures(K3D::cMesh* mesh);
void meshEnsureStageCount(K3D::cMesh* mesh, int count);
void meshSetTexture(K3D::cMesh* mesh, int image);
// Stage -1 means 0.
void meshSetStageTexture(K3D::cMesh* mesh, int stage, int image);
// An owned effect is deleted, a shared one forgotten.
void meshReleaseEffect(K3D::cMesh* mesh);
void meshEnsureStages(K3D::cMesh* mesh, int count);
// False without an effect.
bool meshSetEffect(K3D::cMesh* mesh, int stageCount, K3D::cSpecialEffect* effect);
// No effect detaches and succeeds; an effect the mesh cannot use is detached again. The caller's
// effectShared holds for the new effect.
bool meshAttachEffect(K3D::cMesh* mesh, K3D::cSpecialEffect* effect);
// 0 or below turns culling off and keeps the mode.
void meshSetCull(K3D::cMesh* mesh, int value);

Colour4 argbToColour(uint32_t argb);
constexpr Colour4 kWhiteColour{1, 1, 1, 1};
// White diffuse and ambient, no specular or emissive, power 10.
void meshMaterialDefaults(K3D::cMesh* mesh);
void meshSetStage(K3D::cMesh* mesh, int stage, int operation, int texCoordSet, int image);
void meshSetFilter(K3D::cMesh* mesh, int value);
void meshColour(K3D::cMesh* mesh, uint32_t argb);
void meshSetVertexColours(K3D::cMesh* mesh, uint32_t argb);
void meshSetBrightness(K3D::cMesh* mesh, float level);
// On a multi-material mesh these set every sub-material instead.
void meshSetDiffuse(K3D::cMesh* mesh, uint32_t argb);
void meshSetAmbient(K3D::cMesh* mesh, uint32_t argb);
void meshSetSpecular(K3D::cMesh* mesh, uint32_t argb);
void meshSetEmissive(K3D::cMesh* mesh, uint32_t argb);
void meshSetPower(K3D::cMesh* mesh, float power);
// Percent; 100 or more turns the override off.
void meshSetAlpha(K3D::cMesh* mesh, float alpha);
void meshMaterialToSubsets(K3D::cMesh* mesh);
void meshCopyAppearance(K3D::cMesh* target, const K3D::cMesh* source);
void meshSetDepthBias(K3D::cMesh* mesh, bool on, float slopeBias, float depthBias);

// The image of a texture named in a model, looked for beside the model first; 0 when none.
int meshLoadTextureFile(const char* folder, const char* name, int flags);
// Every texture the mesh names, by texture mode (0..5).
void meshLoadTextures(K3D::cMesh* mesh, const char* folder, int mode, int flags);

// Frees the base vertices, then the mesh class converts the vertices.
void meshConvertFormat(K3D::cMesh* mesh, uint32_t fvf);
// Deletes the images loaded for the mesh: stage 0's of a multi-material mesh, else every stage
// image of an automatic (negative) number.
void meshReleaseImages(K3D::cMesh* mesh);
// One image on every stage (or, multi-material, on the first sub-material); image 0 clears.
void meshLimbTexture(K3D::cMesh* mesh, int image);
