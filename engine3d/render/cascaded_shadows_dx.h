// The cascaded shadow maps on the Direct3D 9 device: one colour target and, per cascade, a depth
// texture the shaders sample (a shared depth surface when the device cannot draw into them), and
// the shadow effect's parameters set from the frame's cascades.
#pragma once

#include <array>
#include <map>

#include "engine3d/render/cascaded_shadows.h"
#include "platform/d3d9/d3d9.h"

namespace K3D {

// Effect numbers past this have no place in the parameter cache and are refused.
constexpr int kShadowEffectCacheSize = 1300;

// The depth texture of one cascade, in a format the shaders can read.
class cDepthTextureDX {
public:
    ~cDepthTextureDX() { release(); }
    // Checks the formats for the adapter; true when a readable depth texture can be made.
    bool check(IDirect3DDevice9* device);
    bool create(IDirect3DDevice9* device, int size);
    // After a cascade drawn into another depth surface: its depth into the texture.
    void copyFrom(IDirect3DDevice9* device, IDirect3DSurface9* depth);
    void release();
    bool usable() const { return hasIntz || hasRawz; }

    bool hasResz = false, hasIntz = false, hasRawz = false;
    // The driver interface that copies depth surfaces is not present on this platform.
    bool driverCopyAvailable = false;
    IDirect3DTexture9* texture = nullptr;
};

class CascadedShadowsManagerDX : public CascadedShadowsManager {
public:
    ~CascadedShadowsManagerDX() override { releaseResources(); }
    bool renderShadowMaps() override;
    bool setShaderConstants(int effect) override;
    bool releaseResources() override;
    void forgetEffect(int effect) override;
    void viewerMatrices(Mat4& view, Mat4& projection) override;

    // The seventeen parameters of one effect, looked up once.
    struct effectHandles {
        // The effect they were looked up in: a number that holds a new effect looks them up again.
        ID3DXEffect* effect = nullptr;
        D3DXHANDLE loopStart = nullptr, loopEnd = nullptr, blendArea = nullptr, texelSize = nullptr, bias = nullptr,
                   shadow = nullptr, scale = nullptr, offset = nullptr, depths = nullptr, maxPadding = nullptr,
                   minPadding = nullptr, levels = nullptr, strength = nullptr;
        std::array<D3DXHANDLE, kMaxCascades> depthMaps{};
    };
    std::map<int, effectHandles> handleCache;
    IDirect3DSurface9* colourTarget = nullptr;
    IDirect3DSurface9* sharedDepth = nullptr;
    bool depthTexturesTakeD16 = false;
    std::array<cDepthTextureDX, kMaxCascades> depthTextures;
    // A cascade past the ones drawn keeps the clear of its map: cleared again only after it was drawn.
    std::array<bool, kMaxCascades> mapCleared{};

protected:
    bool createResources() override;
};

}  // namespace K3D
