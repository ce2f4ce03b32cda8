// The engine operations the light mapper works through, installed once by lmInstallCallbacks.
#pragma once

#include <cstdint>

struct IDirect3DTexture9;

namespace K3D {
class cMesh;
}
struct frameRecord;
struct objectRecord;

namespace lightmap {

struct EngineOps {
    int (*objectExists)(int number) = nullptr;
    objectRecord* (*objectGet)(int number) = nullptr;
    bool (*objectUpdateMatrix)(objectRecord* object) = nullptr;
    void (*limbUpdateWorldMatrix)(objectRecord* object, frameRecord* limb, K3D::cMesh* mesh) = nullptr;
    void (*meshUnindex)(K3D::cMesh* mesh) = nullptr;
    void (*objectSetStageTexture)(int number, int stage, int image, int coordinates, int operation) = nullptr;
    void (*meshDropDeclaration)(K3D::cMesh* mesh, uint32_t fvf) = nullptr;
};

// The table lmInstallCallbacks fills.
const EngineOps& engineOps();

// The engine's own operations.
EngineOps engineDefaultOps();

// A triangle strip (below 65536 vertices) becomes a list; an indexed list becomes one vertex per
// index.
void unindexMesh(K3D::cMesh* mesh);

// Copies level 0 of one texture into level 0 of another (default filter).
void copyTextureLevel0(IDirect3DTexture9* from, IDirect3DTexture9* to);

}  // namespace lightmap
