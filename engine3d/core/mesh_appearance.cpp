// Texture stages, materials, effects and render switches of meshes.
#include "engine3d/core/mesh_appearance.h"

#include <algorithm>
#include <cstring>

#include "engine3d/core/object_record.h"

void meshCopyStages(K3D::cMesh* target, const K3D::cMesh* source) {
    if (!target || !source || target == source) return;
    if (target->stages.size() < source->stages.size()) target->stages.resize(source->stages.size());
    std::copy(source->stages.begin(), source->stages.end(), target->stages.begin());
    target->stageCount = static_cast<int32_t>(target->stages.size());
}

void meshKeepBaseVertices(K3D::cMesh* mesh) {
    if (mesh && mesh->baseVertices.empty()) mesh->baseVertices = mesh->vertices;
}

void meshRestoreVertices(K3D::cMesh* mesh) {
    if (!mesh || mesh->baseVertices.empty()) return;
    // A base copy of another size belongs to an older format: leave the vertices alone.
    if (mesh->baseVertices.size() != mesh->vertices.size()) return;
    mesh->vertices = mesh->baseVertices;
    mesh->verticesChanged = 1;
}

void objectRestoreVertices(objectRecord* object) {
    if (!object) return;
    for (K3D::cMesh* m : object->meshes) meshRestoreVertices(m);
}

void objectRefreshBaseVertices(objectRecord* object) {
    if (!object) return;
    for (K3D::cMesh* m : object->meshes)
        if (m) m->baseVertices = m->vertices;
}

meshImageHooks meshImages;

namespace {

constexpr int32_t kOpSelectArg1 = 2;
constexpr int32_t kOpModulate = 4;
constexpr int32_t kArgDiffuse = 0;
constexpr int32_t kArgTexture = 2;
constexpr int kMaxNumberedImage = 50000;

}  // namespace

void meshEnsureStageCount(K3D::cMesh* mesh, int count) {
    if (!mesh || count <= static_cast<int>(mesh->stages.size())) return;
    mesh->stages.resize(static_cast<size_t>(count));
    mesh->stageCount = count;
}

void meshReleaseEffect(K3D::cMesh* mesh) {
    if (!mesh) return;
    if (mesh->effectOn && mesh->effect) {
        if (mesh->fvf == 0 && mesh->baseFvf) mesh->dropDeclaration();
        // An owned effect is deleted by the render mode's mesh class with its device objects.
        mesh->effect = nullptr;
        mesh->effectOn = 0;
    }
    mesh->effectShared = 0;
    mesh->effectFile[0] = 0;
}

void meshResetTextures(K3D::cMesh* mesh) {
    if (!mesh) return;
    meshEnsureStageCount(mesh, 1);
    mesh->alphaValue = 0;
    mesh->alphaOn = 0;
    textureStage& s = mesh->stages[0];
    s.stageIndex = 0;
    s.colourOp = kOpSelectArg1;
    s.colourArg1 = kArgDiffuse;
    s.colourArg2 = kArgDiffuse;
    s.texCoordIndex = 0;
    meshReleaseEffect(mesh);
}

void meshSetStageTexture(K3D::cMesh* mesh, int stage, int image) {
    if (!mesh) return;
    if (stage == -1) stage = 0;
    if (stage < 0) return;
    meshEnsureStageCount(mesh, stage + 1);
    textureStage& s = mesh->stages[stage];
    s.stageIndex = stage;
    s.image = image;
    s.texture = meshImages.data ? meshImages.data(image) : nullptr;
    if (s.texture) {
        s.colourOp = kOpModulate;
        s.colourArg1 = kArgTexture;
        s.colourArg2 = kArgDiffuse;
    } else {
        s.colourOp = kOpSelectArg1;
        s.colourArg1 = kArgDiffuse;
    }
    s.texCoordIndex = 0;
    if (image >= 1 && image <= kMaxNumberedImage && s.texture && meshImages.fileName) {
        const char* name = meshImages.fileName(image);
        if (name && std::strlen(name) < sizeof s.fileName) std::strcpy(s.fileName, name);
    }
    mesh->materialSet = 0;
}

void meshSetTexture(K3D::cMesh* mesh, int image) {
    meshResetTextures(mesh);
    meshSetStageTexture(mesh, 0, image);
}

void meshSetCull(K3D::cMesh* mesh, int value) {
    if (!mesh) return;
    if (value <= 0) {
        mesh->culling = 0;
    } else {
        mesh->culling = 1;
        mesh->cullMode = value;
    }
}
