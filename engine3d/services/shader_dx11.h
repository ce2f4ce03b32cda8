// The Direct3D 11 shader of the engine: the vertex and pixel entry points of one effect file, the
// input layout of one of the twelve vertex kinds, and the projection (b0) and view/world (b1)
// constant buffers every entry point reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine3d/core/shader.h"
#include "platform/d3d11/d3d11.h"

struct objectRecord;
struct D3D10_SHADER_MACRO;

namespace K3D {

constexpr int kVertexKindCount = 12;

// The input elements of a vertex kind and its stride (0 for the instanced kinds, whose drawing
// binds its own buffers). A kind outside 0..11 gives no elements.
std::vector<D3D11_INPUT_ELEMENT_DESC> vertexKindElements(int kind);
int32_t vertexKindStride(int kind);

// The left-handed 16:9 perspective (near 0.5, far 10000) the shaders draw with unless the camera
// overrides it, and the 1280 x 720 screen projection.
Mat4 shaderDefaultProjection();
Mat4 shaderScreenProjection();

class cShaderDX11 : public cShader {
public:
    struct VertexEntry {
        char name[256] = {};
        ID3D11VertexShader* shader = nullptr;
    };
    struct PixelEntry {
        char name[256] = {};
        ID3D11PixelShader* shader = nullptr;
    };

    cShaderDX11() = default;
    ~cShaderDX11() override;
    cShaderDX11(const cShaderDX11&) = delete;
    cShaderDX11& operator=(const cShaderDX11&) = delete;

    bool create(const char* filePath, const char* vertexEntry, const char* pixelEntry, int kind);
    bool load(const char* filePath, const char* vertexEntry, const char* pixelEntry, int kind);
    bool addVertexShader(const char* entry);
    // Defines, if given, end with a null name; they are set before the file's text.
    bool addPixelShader(const char* entry, const D3D10_SHADER_MACRO* defines = nullptr);
    ID3D11Buffer* createConstantBuffer(UINT bytes);
    bool createConstantBuffers();
    bool createExtraConstantBuffer();
    void addConstantBuffer(bool pixelStage, ID3D11Buffer* buffer);

    void setProjection(const Mat4& projection);
    void setDefaultProjection();
    void setScreenProjection();
    virtual void setMatrices(const Mat4& first, const Mat4& second);
    void setWorld(const Mat4& world) override;
    virtual void setObject(objectRecord* object);
    void setExtraConstants(float a, float b, float c, const float d[4]);

    // Binds the entry points, layout, buffers and constant buffers for a triangle-list draw.
    void apply(ID3D11Buffer* vertexBuffer, ID3D11Buffer* indexBuffer, int vertexIndex, int pixelIndex);

    ID3D11Buffer* createVertexBuffer(UINT bytes, bool dynamic, const void* initialData);
    ID3D11Buffer* createIndexBuffer(bool dynamic, UINT bytes, const void* initialData);
    ID3D11Buffer* createBuffer(UINT bytes, bool indexBuffer, bool dynamic, const void* initialData);

    // The engine's common shader interface.
    void setViewProjection(const Mat4& view, const Mat4& projection) override;
    void setObjectWorld(objectRecord* object) override { setObject(object); }

    char filePath[256] = {};
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* pixelShader = nullptr;
    ID3D11InputLayout* inputLayout = nullptr;
    std::vector<VertexEntry> vertexShaders;
    std::vector<PixelEntry> pixelShaders;
    std::vector<ID3D11Buffer*> pixelConstantBuffers;
    std::vector<ID3D11Buffer*> vertexConstantBuffers;
    ID3D11Buffer* matrixBuffer = nullptr;
    ID3D11Buffer* objectBuffer = nullptr;
    ID3D11Buffer* extraBuffer = nullptr;
    int32_t vertexStride = 0;
    uint8_t indices32 = 0;
};

// The engine's fatal error for a shader that does not compile; a test may replace it (it must not
// return to the shader).
extern void (*shaderFatalError)(const char* text);
// The box a failed added pixel entry point shows; the window's message box unless replaced.
extern void (*shaderErrorBox)(const char* text, const char* caption);

}  // namespace K3D
