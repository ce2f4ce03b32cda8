/*
 * Draws ground tiles with Direct3D 11, from buffers each tile owns and one shader and state set
 * that all tiles use. createVertexBuffer builds the shared objects when they are missing and
 * counts the tile as a holder; createIndexBuffers and loadBlendMap add what each layer needs, and
 * the destructor of the last holder frees the shared part. drawLayer sends the matrices and frame
 * values first, because its choice of shader entry reads the frame values last sent. That choice
 * is index arithmetic over the entry tables below, so the order of the names and of the calls that
 * compile them must stay in step.
 */
#include "course/terrain/terrain_dx11.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "course/terrain/terrain_png.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/shader_dx11.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/d3dx11.h"

namespace {

constexpr int kTangentVertexKind = 5;
// Beyond this distance a layer above the base is dropped when it uses fewer than kFewLayerIndices
// indices: one with 450 indices is skipped at 4000 but not at 3000. The base layer is never
// dropped for distance.
constexpr float kFarLayerRange = 3500.0f;
constexpr int kFewLayerIndices = 600;
constexpr float kNormalMapRange = 2000.0f;
// The four shadow maps take pixel slots 8 to 11, clear of the layer's views in 0 to 4 and the
// cloud picture in 6.
constexpr int kShadowSlot = 8;

const char* const kVertexEntries[] = {"VertexScene", "VertexShadowDepth", "VertexShadow", "VS1", "VS2",
                                      "VertexSceneClouds"};
// Each scene entry for the base layer sits directly before its form for the upper layers, so
// drawLayer gets one from the other by subtracting one, as 3 to 2 or 8 to 7. The list's length,
// 20, is also the offset to the forms compiled without cascades.
const char* const kPixelEntries[] = {"PixelSceneBase",    "PixelSceneAll",  "PixelSceneBaseNormalMap",
                                     "PixelSceneAllNormalMap", "PixelShadowDepth", "PixelShadow",
                                     "PS1",               "PixelSceneBaseNightNormalMap",
                                     "PixelSceneAllNightNormalMap", "PS_CloudShadow",
                                     "PixelSceneBaseClouds", "PixelSceneAllClouds", "PixelSceneBaseNormalMapClouds",
                                     "PixelSceneAllNormalMapClouds", "PixelSceneBaseNightNormalMapClouds",
                                     "PixelSceneAllNightNormalMapClouds", "PixelSceneBasePlain", "PixelSceneAllPlain",
                                     "PixelSceneBasePlainClouds", "PixelSceneAllPlainClouds"};
constexpr int kCloudsVertexEntry = 5;
// The scene entries that read the cascades.
constexpr int kTwoCascadeEntries[] = {0, 1, 2, 3, 7, 8, 10, 11, 12, 13, 14, 15};
constexpr int kPlainAllEntry = 17;

// The entry of a scene pixel entry that also takes the cloud shadow.
int withClouds(int pixelIndex) {
    // Gives -1 for an entry with no cloud form, such as the shadow passes' 4 and 5. The argument
    // must be the index before any offset for cascades: 3 gives 13, but 23 gives -1.
    switch (pixelIndex) {
        case 0: return 10;
        case 1: return 11;
        case 2: return 12;
        case 3: return 13;
        case 7: return 14;
        case 8: return 15;
        case 16: return 18;
        case 17: return 19;
        default: return -1;
    }
}

// Whether the frame renderer's values give the ground no light direction, no fog and no shadows:
// the sun then lights every fragment whole and the plain entries draw the same ground.
bool plainLight(const terrainFrameConstants& frame) {
    return frame.lightDirection.x == 0.0f && frame.lightDirection.y == 0.0f && frame.lightDirection.z == 0.0f &&
           frame.fogOn <= 0.5f && frame.shadowsOn < 0.5f;
}

// The per-draw matrices and the layer's texture values (352 bytes).
struct sceneConstants {
    Mat4 worldViewProjection;
    Mat4 shadowViewProjection;
    Mat4 view;
    Mat4 layerTexture;
    Mat4 detailTexture;
    float layerScale, layerAngle, shadowTextureScale, shadowDepthScale;
    float eye[4];
};
// Five matrices of 64 bytes make 320, and the two rows of four floats add 32. The assert catches a
// changed member here, but the layout in the shader file has to be changed along with it.
static_assert(sizeof(sceneConstants) == 352);

// Ambient, the fixed half colour, the value 10 and the screen size (48 bytes).
struct lookConstants {
    float ambient[4];
    float colour[4];
    float ten, screenWidth, screenHeight, night;
};
static_assert(sizeof(lookConstants) == 48);

// The two cloud offsets and the cloud scale (64 bytes).
struct cloudConstants {
    float offsets[4];
    float scale[4];
    float spare[8];
};
static_assert(sizeof(cloudConstants) == 64);

// Owned by all live tiles together: the raw pointers are freed only in releaseShared, which runs
// when holders falls to zero or around a rebuild of the shader.
struct sharedState {
    std::unique_ptr<K3D::cShaderDX11> shader;
    ID3D11Buffer* scene = nullptr;
    ID3D11Buffer* look = nullptr;
    ID3D11Buffer* clouds = nullptr;
    ID3D11Buffer* frame = nullptr;
    std::array<ID3D11SamplerState*, 4> samplers{};  // point clamp, shadow comparison, two trilinear wraps
    std::array<ID3D11BlendState*, 3> blends{};      // none, alpha, cloud
    ID3D11DepthStencilState* depth = nullptr;
    ID3D11RasterizerState* raster = nullptr;
    int holders = 0;
    // Where each scene entry's two-cascade form went; -1 for the others.
    std::array<int, std::size(kPixelEntries)> twoCascades{};
    float cloudU = 0.0f;
    float cloudV = 0.0f;
    // What the frame buffer holds, so that a frame's draws send it once.
    terrainFrameConstants frameSent{};
    bool frameKnown = false;
};
sharedState shared;

// The clouds move on once a frame, by the first tile that draws them.
void moveClouds(float cloudA, float cloudB, int cloudC) {
    // Later tiles leave the offsets alone and read the buffer as it was last written, so they see
    // the clouds in the same position.
    if (!terrainCloudFirstTile || !g_d3d11Context || !shared.clouds) return;
    const float step = static_cast<float>(k3dCore.elapsed) * (terrainRenderer.slowMotion ? 0.5f : 1.0f);
    shared.cloudU += step * cloudA;
    shared.cloudV += step * cloudB;
    const cloudConstants clouds{{shared.cloudU, shared.cloudV, shared.cloudV, shared.cloudU},
                                {static_cast<float>(cloudC), 0.0f, 0.0f, 0.0f},
                                {}};
    g_d3d11Context->UpdateSubresource(shared.clouds, 0, nullptr, &clouds, 0, 0);
}

// Leaves holders and the cloud offsets as they are, so a rebuild keeps the count and the clouds
// carry on from where they were. frameKnown has to go false, because a new frame buffer would
// otherwise be taken to hold the old values.
void releaseShared() {
    shared.shader.reset();
    com::release(shared.scene);
    com::release(shared.look);
    com::release(shared.clouds);
    com::release(shared.frame);
    for (auto*& s : shared.samplers) com::release(s);
    for (auto*& b : shared.blends) com::release(b);
    com::release(shared.depth);
    com::release(shared.raster);
    shared.frameKnown = false;
}

// The frame's values as this pass reads them: a big-screen feed is seen from another camera than
// the one the cascades were cut for, so it takes no shadows.
void sendFrame(ID3D11DeviceContext* c) {
    terrainFrameConstants frame = terrainRenderer.frameConstants;
    if (terrainRenderer.offScreenScene) frame.shadowsOn = 0.0f;
    if (shared.frameKnown && std::memcmp(&frame, &shared.frameSent, sizeof frame) == 0) return;
    c->UpdateSubresource(shared.frame, 0, nullptr, &frame, 0, 0);
    shared.frameSent = frame;
    shared.frameKnown = true;
}

Mat4 transposed(const Mat4& m) {
    Mat4 t;
    return mat4Transpose(t, m);
}

// Null for a null image and for a record of another renderer, since the cast yields null for both.
// The pointer is borrowed: no reference is added, so the caller must not release it.
ID3D11ShaderResourceView* viewOf(cImageData* image) {
    auto* record = dynamic_cast<cImageDataDX11*>(image);
    return record ? record->view : nullptr;
}

// Compiles every entry, fills the look buffer, and hands the shader to shared only at the end, so
// a set shared.shader means all of it worked. A failure part way can leave buffers in shared,
// which the caller then releases.
bool makeShader() {
    auto shader = std::make_unique<K3D::cShaderDX11>();
    const char* program = KMiscTools::getExecutableFolder();
    const std::string path = std::string(program ? program : ".") + "/3D/shaders/dx11/terrain.fx";
    std::snprintf(shader->filePath, sizeof shader->filePath, "%s", path.c_str());
    if (!shader->load(shader->filePath, kVertexEntries[0], kPixelEntries[0], kTangentVertexKind)) return false;
    for (size_t i = 1; i < std::size(kVertexEntries); ++i)
        if (!shader->addVertexShader(kVertexEntries[i])) return false;
    for (size_t i = 1; i < std::size(kPixelEntries); ++i)
        if (!shader->addPixelShader(kPixelEntries[i])) return false;
    // The same entries again without the cascade reads, for frames without shadows, and the scene
    // entries reading only the first two maps, for frames that draw no more.
    static const D3D10_SHADER_MACRO kCascadesOff[] = {{"CASCADES_OFF", "1"}, {nullptr, nullptr}};
    // Entry n gets its form without cascades at n + 20: PixelSceneAll is 1, and its form without
    // them is 21.
    for (const char* entry : kPixelEntries)
        if (!shader->addPixelShader(entry, kCascadesOff)) return false;
    static const D3D10_SHADER_MACRO kTwoCascades[] = {{"TWO_CASCADES", "1"}, {nullptr, nullptr}};
    shared.twoCascades.fill(-1);
    // These follow the first 40, in list order and not at a fixed offset, so the place of each is
    // recorded: entry 7 is fifth in the list and lands at 44.
    for (int entry : kTwoCascadeEntries) {
        if (!shader->addPixelShader(kPixelEntries[entry], kTwoCascades)) return false;
        shared.twoCascades[static_cast<size_t>(entry)] = static_cast<int>(shader->pixelShaders.size()) - 1;
    }
    if (!shader->createConstantBuffers()) return false;
    shared.scene = shader->createConstantBuffer(sizeof(sceneConstants));
    shared.look = shader->createConstantBuffer(sizeof(lookConstants));
    shared.clouds = shader->createConstantBuffer(sizeof(cloudConstants));
    shared.frame = shader->createConstantBuffer(sizeof(terrainFrameConstants));
    if (!shared.scene || !shared.look || !shared.clouds || !shared.frame) return false;
    // The look buffer is written only here, so its night and screen size values hold for as long
    // as the shared shader lives.
    const float ambient = k3dNight() ? 0.15f : 0.4f;
    const lookConstants look{{ambient, ambient, ambient, 1.0f},
                             {0.5f, 0.5f, 0.5f, 1.0f},
                             10.0f,
                             static_cast<float>(terrainRenderer.screenWidth),
                             static_cast<float>(terrainRenderer.screenHeight),
                             k3dNight() ? 1.0f : 0.0f};
    g_d3d11Context->UpdateSubresource(shared.look, 0, nullptr, &look, 0, 0);
    for (bool pixel : {false, true})
        for (ID3D11Buffer* b : {shared.scene, shared.look, shared.clouds, shared.frame}) shader->addConstantBuffer(pixel, b);
    shared.shader = std::move(shader);
    return true;
}

bool makeStates() {
    ID3D11Device* d = g_d3d11Device;
    D3D11_SAMPLER_DESC point{D3D11_FILTER_MIN_MAG_MIP_POINT, D3D11_TEXTURE_ADDRESS_CLAMP, D3D11_TEXTURE_ADDRESS_CLAMP,
                             D3D11_TEXTURE_ADDRESS_CLAMP, 0.0f, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0.0f,
                             D3D11_FLOAT32_MAX};
    D3D11_SAMPLER_DESC comparison = point;
    comparison.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
    comparison.ComparisonFunc = D3D11_COMPARISON_LESS_EQUAL;
    // Trilinear, as the Direct3D 9 ground filters: on a software rasteriser each anisotropic read
    // costs several.
    D3D11_SAMPLER_DESC wrap{D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_WRAP,
                            D3D11_TEXTURE_ADDRESS_WRAP, -1.25f, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0.0f,
                            D3D11_FLOAT32_MAX};
    const D3D11_SAMPLER_DESC* descs[4] = {&point, &comparison, &wrap, &wrap};
    for (int i = 0; i < 4; ++i)
        if (d->CreateSamplerState(descs[i], &shared.samplers[static_cast<size_t>(i)]) != S_OK) return false;
    D3D11_BLEND_DESC blend{};
    blend.RenderTarget[0] = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE,
                             D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_COLOR_WRITE_ENABLE_ALL};
    if (d->CreateBlendState(&blend, &shared.blends[0]) != S_OK) return false;
    // A layer goes over what is there by its alpha: at 0.25, a layer value of 0.4 over ground of
    // 0.8 gives 0.1 + 0.6 = 0.7.
    blend.RenderTarget[0].BlendEnable = TRUE;
    blend.RenderTarget[0].SrcBlend = D3D11_BLEND_SRC_ALPHA;
    blend.RenderTarget[0].DestBlend = D3D11_BLEND_INV_SRC_ALPHA;
    if (d->CreateBlendState(&blend, &shared.blends[1]) != S_OK) return false;
    // The cloud shadow darkens what is drawn: the ground's colour times the shadow's.
    blend.RenderTarget[0].SrcBlend = D3D11_BLEND_ZERO;
    // Source times zero plus destination times source: ground of 0.8 under a shadow of 0.5 becomes
    // 0.4.
    blend.RenderTarget[0].DestBlend = D3D11_BLEND_SRC_COLOR;
    if (d->CreateBlendState(&blend, &shared.blends[2]) != S_OK) return false;
    D3D11_DEPTH_STENCIL_DESC depth{};
    depth.DepthEnable = TRUE;
    depth.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ALL;
    // Equal depth has to pass: the upper layers and the cloud pass draw from the same vertices as
    // the base layer, at the same depth, and a strict test would reject them.
    depth.DepthFunc = D3D11_COMPARISON_LESS_EQUAL;
    if (d->CreateDepthStencilState(&depth, &shared.depth) != S_OK) return false;
    D3D11_RASTERIZER_DESC raster{};
    raster.FillMode = D3D11_FILL_SOLID;
    raster.CullMode = D3D11_CULL_NONE;
    // Has to be set by hand, because the zeroed description would switch depth clipping off.
    raster.DepthClipEnable = TRUE;
    return d->CreateRasterizerState(&raster, &shared.raster) == S_OK;
}

}  // namespace

K3D::cShaderDX11* cTerrainDX11::sharedShader() { return shared.shader.get(); }

bool cTerrainDX11::cloudShadowInLayers() const { return true; }

cTerrainDX11::cTerrainDX11(cTerrainTextureCache* cache) : cTerrain(cache) { usesTangentVertices = true; }

cTerrainDX11::~cTerrainDX11() {
    releaseBuffers();
    // The shared objects go with the last tile that holds them.
    if (holdsShared_ && --shared.holders == 0) releaseShared();
    releaseTileData();
}

bool cTerrainDX11::createVertexBuffer(int detailImageNumber) {
    (void)detailImageNumber;
    if (!g_d3d11Device || !g_d3d11Context || vertices.empty()) return false;
    if (!shared.shader) {
        // Clears whatever an earlier attempt left, as makeShader overwrites the buffer pointers
        // without releasing them.
        releaseShared();
        if (!makeShader()) {
            releaseShared();
            return false;
        }
    }
    // Counted once a tile, and before the vertex buffer exists, so a tile whose buffer fails still
    // holds the shared objects and its destructor gives them back.
    if (!holdsShared_) holdsShared_ = true, ++shared.holders;
    com::release(vertexBuffer);
    const std::vector<TerrainTangentVertex> tangent = buildTangentVertices();
    // An immutable buffer needs its data at creation and cannot be written later: changed ground
    // means a new buffer, which is why the old one is released above.
    D3D11_BUFFER_DESC desc{static_cast<UINT>(tangent.size() * sizeof(TerrainTangentVertex)), D3D11_USAGE_IMMUTABLE,
                           D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA initial{tangent.data(), 0, 0};
    if (g_d3d11Device->CreateBuffer(&desc, &initial, &vertexBuffer) != S_OK) vertexBuffer = nullptr;
    if (!shared.samplers[0] && !makeStates()) return false;
    return vertexBuffer != nullptr;
}

// A layer with no used indices gets no buffer, and drawLayer passes over it. A failure returns at
// once, leaving the buffers of earlier layers in place until releaseBuffers.
bool cTerrainDX11::createIndexBuffers() {
    if (!g_d3d11Device) return false;
    for (TerrainLayer& layer : layers) {
        com::release(layer.indexBuffer11);
        if (layer.usedIndexCount <= 0) continue;
        // Capped by the indices really held, so the upload does not read past the vector. Indices
        // are 16-bit: 600 of them make a buffer of 1200 bytes.
        const UINT count = static_cast<UINT>(std::min<size_t>(layer.indices.size(), static_cast<size_t>(layer.usedIndexCount)));
        D3D11_BUFFER_DESC desc{count * 2, D3D11_USAGE_IMMUTABLE, D3D11_BIND_INDEX_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA initial{layer.indices.data(), 0, 0};
        if (g_d3d11Device->CreateBuffer(&desc, &initial, &layer.indexBuffer11) != S_OK) {
            layer.indexBuffer11 = nullptr;
            return false;
        }
    }
    return true;
}

void cTerrainDX11::releaseBuffers() {
    com::release(vertexBuffer);
    for (TerrainLayer& layer : layers) com::release(layer.indexBuffer11);
}

bool cTerrainDX11::loadBlendMap(const char* path, TerrainLayer& layer, int mipLevels, K3D::cFilePack* filePack) {
    (void)mipLevels;
    K3D::cFileData file;
    // Loose terrain folders carry their blend maps too.
    const bool found = path && (filePack ? file.loadFrom(filePack, path) : file.load(path)) && file.data() && file.size() > 0;
    if (!found || !g_d3d11Device) return false;
    std::vector<uint8_t> weights;
    int w = 0, h = 0;
    if (!decodeGreyPng(file.data(), static_cast<size_t>(file.size()), weights, w, h))
        k3dFatalErrorShow("Failed to load the blend map");
    // One byte a texel, so the row pitch equals the width; a 512 x 512 map is 262144 bytes. Only
    // the full-size level is made, and mipLevels has no effect.
    D3D11_TEXTURE2D_DESC desc{static_cast<UINT>(w), static_cast<UINT>(h), 1, 1, DXGI_FORMAT_A8_UNORM, {1, 0},
                              D3D11_USAGE_IMMUTABLE, D3D11_BIND_SHADER_RESOURCE, 0, 0};
    const D3D11_SUBRESOURCE_DATA initial{weights.data(), static_cast<UINT>(w), 0};
    ID3D11Texture2D* texture = nullptr;
    ID3D11ShaderResourceView* view = nullptr;
    if (g_d3d11Device->CreateTexture2D(&desc, &initial, &texture) != S_OK || !texture)
        k3dFatalErrorShow("Failed to load the blend map");
    const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{DXGI_FORMAT_A8_UNORM, D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
    const bool made = g_d3d11Device->CreateShaderResourceView(texture, &viewDesc, &view) == S_OK && view;
    // The view keeps its own reference, so the texture lives on until the view is released.
    texture->Release();
    if (!made) k3dFatalErrorShow("Failed to load the blend map");
    auto record = std::make_unique<cImageDataDX11>();
    record->view = view;
    record->width = w;
    record->height = h;
    record->bitsPerPixel = 8;
    layer.blendImage = std::move(record);
    blendFormat = 1;
    // False is the answer for success too: cTerrain::load takes true to mean a map that could not
    // be decoded. What tells a loaded map from a missing one is layer.blendImage.
    return false;
}

void cTerrainDX11::drawLayer(int j, float cx, float cy, float cz, bool skip, bool cloudPass, int cloudImage,
                             float cloudA, float cloudB, int cloudC) {
    cameraX = cx, cameraY = cy, cameraZ = cz;
    ID3D11DeviceContext* c = g_d3d11Context;
    K3D::cShaderDX11* shader = shared.shader.get();
    if (!c || !shader || !vertexBuffer || j < 0 || static_cast<size_t>(j) >= layers.size()) return;
    const TerrainLayer& layer = layers[static_cast<size_t>(j)];
    if (layer.usedIndexCount == 0 || !shared.samplers[0] || !layer.indexBuffer11) return;
    if (j > 0 && distance > kFarLayerRange && layer.usedIndexCount < kFewLayerIndices) return;

    Mat4 view = mat4Identity(), projection = mat4Identity(), viewProjection;
    passViewMatrix(view);
    passProjectionMatrix(projection);
    mat4Multiply(viewProjection, view, projection);
    const sceneConstants scene{transposed(viewProjection),
                               transposed(terrainRenderer.shadowViewProjection),
                               transposed(view),
                               transposed(layer.textureMatrix),
                               transposed(detailMatrix),
                               layer.scale,
                               layer.angle * 0.017453292f,
                               0.006666667f,
                               0.0010000101f,
                               {cx, cy, cz, 1.0f}};
    c->UpdateSubresource(shared.scene, 0, nullptr, &scene, 0, 0);
    sendFrame(c);
    if (skip) return;
    const int pass = renderPass;
    ID3D11ShaderResourceView* none[12] = {};

    // Draws the base layer's indices once more, multiplied by the cloud shadow, whichever layer
    // number was passed. Without a cloud picture, or outside pass 3, nothing is drawn.
    if (cloudPass) {
        ID3D11ShaderResourceView* cloud = pass == 3 && cloudImage > 0 && imageExists(cloudImage)
                                              ? viewOf(imageData(cloudImage))
                                              : nullptr;
        if (!cloud) return;
        c->OMSetBlendState(shared.blends[2], nullptr, 0xFFFFFFFFu);
        moveClouds(cloudA, cloudB, cloudC);
        const TerrainLayer& base = layers[0];
        if (!base.indexBuffer11) return;
        shader->apply(vertexBuffer, base.indexBuffer11, 4, 9);
        // Empties slots 0 to 7 before the cloud goes into 6; the other way round would take it out
        // again.
        c->PSSetShaderResources(0, 8, none);
        c->PSSetShaderResources(6, 1, &cloud);
        c->PSSetSamplers(0, 4, shared.samplers.data());
        // The cloud picture repeats over the ground as it drifts.
        c->PSSetSamplers(6, 1, &shared.samplers[2]);
        c->DrawIndexed(static_cast<UINT>(base.usedIndexCount), 0, 0);
        return;
    }

    c->OMSetDepthStencilState(shared.depth, 0);
    // The base layer overwrites and each layer above is blended by alpha, so the base has to be
    // drawn first.
    c->OMSetBlendState(shared.blends[j == 0 ? 0 : 1], nullptr, 0xFFFFFFFFu);
    c->RSSetState(shared.raster);

    int vertexIndex = 0, pixelIndex = 1;
    // A layer without its normal texture is drawn plain rather than with a normal of nothing.
    const bool normalMapping = k3dCore.terrainNormalMappingOn && viewOf(layer.normalTexture);
    const bool plain = plainLight(shared.frameSent);
    // Tested before the pass number: a big-screen feed uses a scene entry without normal maps
    // whatever the pass.
    if (terrainRenderer.offScreenScene) {
        pixelIndex = plain ? kPlainAllEntry : 1;
    } else if (pass == 1) {
        vertexIndex = 2, pixelIndex = 5;
    } else if (pass == 2) {
        vertexIndex = 1, pixelIndex = 4;
    } else if (pass == 3) {
        if (plain) pixelIndex = kPlainAllEntry;
        else if (!normalMapping) pixelIndex = 1;
        else if (!k3dNight() || !normalMapImage) pixelIndex = distance > kNormalMapRange ? 1 : 3;
        else pixelIndex = 8;
    } else {
        return;
    }
    // The shadow passes are left out, because 5 minus 1 would turn PixelShadow into
    // PixelShadowDepth.
    if (j == 0 && (terrainRenderer.offScreenScene || pass == 3)) --pixelIndex;
    // The cloud shadow asked of the layer's own draw.
    ID3D11ShaderResourceView* cloud = nullptr;
    // withClouds needs the index while it is still below 20, so this comes before the cascade
    // forms are chosen.
    if (pass == 3 && !terrainRenderer.offScreenScene && cloudImage > 0 && withClouds(pixelIndex) >= 0 &&
        imageExists(cloudImage))
        cloud = viewOf(imageData(cloudImage));
    if (cloud) {
        moveClouds(cloudA, cloudB, cloudC);
        vertexIndex = kCloudsVertexEntry;
        pixelIndex = withClouds(pixelIndex);
    }
    // An upper layer with normal mapping and clouds by day has 13 here. Without shadows it draws
    // with 33; with two levels or fewer it takes the recorded 49; with more it stays at 13.
    if (shared.frameSent.shadowsOn < 0.5f) pixelIndex += static_cast<int>(std::size(kPixelEntries));
    else if (shared.frameSent.levels <= 2.0f && shared.twoCascades[static_cast<size_t>(pixelIndex)] >= 0)
        pixelIndex = shared.twoCascades[static_cast<size_t>(pixelIndex)];

    shader->apply(vertexBuffer, layer.indexBuffer11, vertexIndex, pixelIndex);
    ID3D11ShaderResourceView* views[5] = {viewOf(layer.texture), j > 0 ? viewOf(layer.blendImage.get()) : nullptr,
                                          viewOf(detailImage), normalMapping ? viewOf(layer.normalTexture) : nullptr,
                                          k3dNight() ? viewOf(normalMapImage) : nullptr};
    c->PSSetShaderResources(0, 5, views);
    // The cloud cover is read at the vertices.
    if (cloud) {
        c->VSSetShaderResources(0, 1, &cloud);
        c->VSSetSamplers(0, 1, &shared.samplers[2]);
    }
    c->PSSetShaderResources(kShadowSlot, 4, terrainRenderer.shadowViews.data());
    if (!terrainRenderer.offScreenScene) {
        // The layer, detail and normal textures tile; the blend map is clamped; the shadows compare.
        ID3D11SamplerState* samplers[4] = {shared.samplers[2], shared.samplers[0], shared.samplers[3], shared.samplers[2]};
        c->PSSetSamplers(0, 4, samplers);
        ID3D11SamplerState* shadow[4] = {shared.samplers[1], shared.samplers[1], shared.samplers[1], shared.samplers[1]};
        c->PSSetSamplers(kShadowSlot, 4, shadow);
    }
    c->DrawIndexed(static_cast<UINT>(layer.usedIndexCount), 0, 0);
    // A texture cannot stay bound for reading while it is a depth or render target, so the maps
    // are let go before a shadow pass can draw into them again.
    c->PSSetShaderResources(kShadowSlot, 4, none);
    if (cloud) {
        ID3D11SamplerState* plainSampler = nullptr;
        c->VSSetShaderResources(0, 1, none);
        c->VSSetSamplers(0, 1, &plainSampler);
    }
}
