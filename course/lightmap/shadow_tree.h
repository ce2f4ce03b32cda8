// Shadow-casting faces of the collision objects and the bounding-box tree that shadow rays are
// tested against.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "course/lightmap/lightmap_geometry.h"

struct IDirect3DTexture9;

namespace lightmap {

// The current segment: origin to origin + direction.
struct ShadowRay {
    Vec3 origin;
    Vec3 direction;
    Vec3 reciprocal;
    void set(const Vec3& o, const Vec3& d);
};
extern ShadowRay gShadowRay;

// Texels of a transparent face's texture, copied once per source texture (32-bit ARGB, rows from
// the top).
struct TextureTexels {
    int width = 0, height = 0;
    std::vector<uint32_t> argb;
};

struct TreeFace {
    virtual ~TreeFace() = default;
    // True when the face stops the search; colour and shadow are given for light rays only.
    virtual bool rayHit(Rgb* colour, float* shadow) const;
    virtual bool isTransparent() const { return false; }
    // Where the current segment meets the face, when it does.
    bool crossing(Vec3& at) const;

    std::array<Vec3, 3> vertex;
    Vec3 normal;
    float planeOffset = 0;
};

struct TransparentFace : TreeFace {
    bool rayHit(Rgb* colour, float* shadow) const override;
    bool isTransparent() const override { return true; }

    float u[3] = {}, v[3] = {};
    int mode = 0;  // 0 colour key, 1 alpha filter, 2 colour filter
    std::shared_ptr<const TextureTexels> texture;
};

struct FaceTreeNode {
    Vec3 boxMax{-1e9f, -1e9f, -1e9f};
    Vec3 boxMin{1e9f, 1e9f, 1e9f};
    std::unique_ptr<FaceTreeNode> left, right;
    std::vector<std::unique_ptr<TreeFace>> faces;  // a leaf's
    bool isLeaf() const { return !right; }
};

// The collision faces: pending ones, the tree and the texture copies.
class ShadowScene {
public:
    // Faces of an object's visible triangles; t 0 opaque, else transparent mode t - 1 for meshes
    // with a texture.
    void addObject(objectRecord* object, int t, const EngineOps& ops);
    void addFace(std::unique_ptr<TreeFace> face);
    // Faces from consecutive vertex triples; degenerate ones dropped.
    void addTriangles(const std::vector<Vec3>& vertices);
    // Builds the tree from the pending faces (discarding an old tree); the number of faces in it.
    int build(int leafSize);
    void clear();
    int pendingCount() const { return pendingCount_; }
    bool hasTree() const { return root_ != nullptr; }
    // Tests the current segment against the tree; a hit leaf's faces become the last-hit list.
    bool test(Rgb* colour, float* shadow, const std::vector<std::unique_ptr<TreeFace>>** lastLeaf);

private:
    std::vector<std::unique_ptr<TreeFace>> pending_;  // oldest first
    int pendingCount_ = 0;
    std::unique_ptr<FaceTreeNode> root_;
    struct TextureCopy {
        const void* source;
        std::shared_ptr<const TextureTexels> copy;
    };
    std::vector<TextureCopy> cache_;
    std::shared_ptr<const TextureTexels> copyTexture(IDirect3DTexture9* source);
};

// True when the current segment meets the box within 0..1 of its length.
bool segmentMeetsBox(const Vec3& boxMin, const Vec3& boxMax);

}  // namespace lightmap
