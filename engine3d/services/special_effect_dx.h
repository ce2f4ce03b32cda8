// The Direct3D 9 effect of the engine: one effect file, its first valid technique and the
// engine values (matrices, eye, light, time, bone palette) bound to its parameters by name.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine3d/core/special_effect.h"
#include "platform/d3d9/d3dx9.h"

struct objectRecord;

namespace K3D {

class cMesh;

// The engine values an effect parameter can be bound to, in the order of the handle table.
enum class EffectValue : int {
    world,
    view,
    projection,
    worldView,
    viewProjection,
    worldViewProjection,
    worldInverse,
    viewInverse,
    worldViewInverse,
    worldTranspose,
    viewTranspose,
    projectionTranspose,
    worldViewTranspose,
    viewProjectionTranspose,
    worldViewProjectionTranspose,
    worldInverseTranspose,
    viewInverseTranspose,
    worldViewInverseTranspose,
    lightDirection,
    lightDirectionInverse,
    lightPosition,
    cameraPosition,
    eyePosition,
    alphaOverride,
    time,
    sinTime,
    clipPlane,
    bonePalette,
    count
};
constexpr int kEffectValueCount = static_cast<int>(EffectValue::count);
constexpr int kEffectTextureSlots = 8;

class cSpecialEffectDX : public cSpecialEffect {
public:
    cSpecialEffectDX();
    ~cSpecialEffectDX() override;
    cSpecialEffectDX(const cSpecialEffectDX&) = delete;
    cSpecialEffectDX& operator=(const cSpecialEffectDX&) = delete;

    // The engine's effect operations.
    bool load(const char* filePath, int reserved, bool loadTextures) override;
    virtual bool prepareMesh(cMesh* mesh);
    virtual void adaptMesh(objectRecord* context, cMesh* mesh);
    // Passes of the technique; 0 without an effect.
    virtual unsigned beginTextures(int count, IDirect3DBaseTexture9* const* textures);
    virtual unsigned beginMesh(cMesh* mesh);
    virtual void end();
    virtual void updateParameters(cMesh* mesh);

    // Binds (release false) or lets go of (release true) an engine value; see the name table.
    bool mapSemantic(const char* name, D3DXHANDLE handle, int reserved, bool release);
    // After a device reset: the render-target textures of the recorded entries are made again
    // and bound to their parameters.
    void recreateRenderTargets();

    // The command layer's side of the base class.
    bool setupMesh(cMesh* mesh) override;
    bool hasDeviceEffect() const override { return effect != nullptr; }
    bool setTechnique(const char* name) override;
    void releaseParameter(const char* name) override;
    void setBool(const char* name, bool value) override;
    void setInt(const char* name, int value) override;
    void setFloat(const char* name, float value) override;
    void setVector(const char* name, const Vec4& value) override;
    void setMatrix(const char* name, const Mat4& value) override;
    // Lost: the render-target textures go (a reset needs every default-pool resource released);
    // reset: they are made again.
    void onLostDevice() override;
    void onResetDevice() override;

    D3DXHANDLE handleOf(EffectValue value) const { return semanticHandles[static_cast<int>(value)]; }

    ID3DXEffect* effect = nullptr;
    char filePath[256] = {};
    D3DXEFFECT_DESC description{};
    uint8_t transposeMatrices = 0;
    std::array<D3DXHANDLE, kEffectValueCount> semanticHandles{};
    uint8_t addNormals = 0;
    uint8_t needsNormals = 0;
    uint8_t needsColours = 0;
    uint8_t needsTangents = 0;
    uint8_t needsBinormals = 0;
    uint8_t hasBones = 0;
    uint8_t loadTextures = 0;
    uint32_t textureParameterCount = 0;
    std::array<int32_t, kEffectTextureSlots> textureParameterIndex{};
    std::array<IDirect3DTexture9*, kEffectTextureSlots> renderTargetTexture{};
    std::array<int32_t, kEffectTextureSlots> renderTargetWidth{};
    std::array<int32_t, kEffectTextureSlots> renderTargetHeight{};
    int32_t declarationMode = 0;
    uint32_t missingTextureBits = 0;
    uint8_t hasRenderTargets = 0;
    uint32_t renderTargetBits = 0;

private:
    bool bindParameters(bool loadTextures);
    void releaseTextures();
    unsigned beginEffect();
};

// Reads a vertex-shader assembly text, adds the input declarations when it has none and comments
// out its "target[" lines; the result goes to a new file. True when written.
bool convertShaderAssembly(const char* source, const char* destination);

// The compiler's text of the last effect that failed to load; empty when none did.
const std::string& lastEffectError();

// While raised (by the terrain around its shadow-effect update) effects see the light's view.
extern bool effectLightView;

}  // namespace K3D
