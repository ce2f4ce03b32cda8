/*
 * Draws one ground tile through Direct3D 9 and owns its vertex buffer and the index buffer of each
 * layer. The arrays filled by the base class are copied into managed buffers, and layer weights
 * become alpha textures. Drawing then takes one of two paths: texture stages set by hand, or an
 * effect whose technique is picked by render pass, night and normal mapping. Global options choose
 * both the path and the vertex layout; the layout is fixed when the vertex buffer is built, so
 * draws go by usesTangentVertices and not by the options of the moment. Buffers must exist before
 * a draw, as a layer without them is passed over. The cloud offsets are shared by all tiles.
 */
#include "course/terrain/terrain_dx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "course/terrain/terrain_png.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"
#include "platform/d3d9/d3dx9.h"

namespace {

// Position, normal, diffuse colour and two 2-float texture coordinate sets: 12 + 12 + 4 + 8 + 8 =
// 44 bytes, the plain stride. The tangent format adds two 3-float sets, 24 bytes more, which gives
// 68. A change to either format needs its stride and the vertex struct changed with it.
constexpr DWORD kPlainFvf = 0x252;
constexpr DWORD kTangentFvf = 0x500452;
constexpr int kPlainStride = 44;
constexpr int kTangentStride = 68;
// Beyond this distance a blended layer with fewer than kFewLayerIndices indices, that is under 200
// triangles, is left out of the effect path.
constexpr float kFarLayerRange = 3500.0f;
constexpr int kFewLayerIndices = 600;

IDirect3DDevice9* device() { return g_d3d9Device; }

// Gives null for a missing image and for a cube or volume texture, since LockRect and GetLevelDesc
// as used here belong to the 2D texture interface.
IDirect3DTexture9* plain(cImageData* image) {
    IDirect3DBaseTexture9* t = terrainTextureDX(image);
    return t && t->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(t) : nullptr;
}

// The cloud-shadow offsets, advanced once a frame by the first tile of the pass.
float cloudOffsetU = 0.0f;
float cloudOffsetV = 0.0f;

// Moves the clouds on (by the frame's first tile) and gives the effect their scale and offset.
void setCloudOffsets(ID3DXEffect* effect, float cloudA, float cloudB, int cloudC) {
    // The offsets belong to no single tile, so without this test they would move further the more
    // tiles are drawn. Slow motion halves the step: an elapsed time of 2 moves the clouds as far
    // as 1 does normally.
    if (terrainCloudFirstTile) {
        const float step = static_cast<float>(k3dCore.elapsed) * (terrainRenderer.slowMotion ? 0.5f : 1.0f);
        cloudOffsetU += step * cloudA;
        cloudOffsetV += step * cloudB;
    }
    // The scale arrives as an integer in ten-thousandths: 5000 becomes 0.5 on both axes.
    const Vec4 scales{static_cast<float>(cloudC) * 0.0001f, static_cast<float>(cloudC) * 0.0001f, 0.0f, 0.0f};
    const Vec4 offset{cloudOffsetU, cloudOffsetV, 0.0f, 0.0f};
    effect->SetVector("cloudScales", &scales);
    effect->SetVector("cloudOffset", &offset);
}

// The bytes of a named file: the pack's entry when the pack has one, else the file.
bool readNamed(K3D::cFilePack* pack, const char* path, K3D::cFileData& out) {
    return pack ? out.loadFrom(pack, path) : out.load(path);
}

}  // namespace

// The pass's view and its product with the projection (the world is the identity).
static void setViewParameters(ID3DXEffect* effect) {
    Mat4 view = mat4Identity(), projection = mat4Identity(), viewProjection;
    passViewMatrix(view);
    passProjectionMatrix(projection);
    // View comes before projection, the order for row vectors; swapped, the product would be a
    // different transform.
    mat4Multiply(viewProjection, view, projection);
    effect->SetMatrix("WorldViewProj", &viewProjection);
    effect->SetMatrix("View", &view);
}

// The cast yields null both for a null image and for a record of another renderer, so callers can
// pass the result straight on: a null texture just unbinds the stage or the effect parameter.
IDirect3DBaseTexture9* terrainTextureDX(cImageData* image) {
    auto* record = dynamic_cast<cImageDataDX*>(image);
    return record ? record->texture : nullptr;
}

cTerrainDX::cTerrainDX(cTerrainTextureCache* cache) : cTerrain(cache) {}

// The index buffers are reached through the layers, so they have to be released while the layer
// list is still whole.
cTerrainDX::~cTerrainDX() {
    releaseBuffers();
    releaseTileData();
}

bool cTerrainDX::tangentVerticesWanted() {
    // The vertex layout follows every option that can send the tile down the shader path, so
    // that the stride the effect draws with is the buffer's.
    return k3dCore.realTimeShadowsOn || k3dCore.horseNormalMappingOn || k3dCore.terrainNormalMappingOn ||
           k3dCore.depthOfFieldOn;
}

// Narrower than tangentVerticesWanted: horse normal mapping alone gives the tile tangent vertices
// but leaves it on the fixed path, and an off-screen scene also falls back to that path. The fixed
// path must therefore cope with both strides.
bool cTerrainDX::shaderPathOn() {
    return (k3dCore.realTimeShadowsOn || k3dCore.terrainNormalMappingOn || k3dCore.depthOfFieldOn) &&
           !terrainRenderer.offScreenScene;
}

// Builds the texture, fills all its levels and only then replaces the layer's blend image, so a
// failed creation leaves the layer and blendFormat untouched. A null bytes pointer means weights
// of zero; otherwise it must point to w x h bytes.
bool cTerrainDX::makeBlendTexture(TerrainLayer& layer, int w, int h, int levels, const uint8_t* bytes) {
    if (!device() || w <= 0 || h <= 0) return false;
    IDirect3DTexture9* texture = nullptr;
    int format = 1;
    // A device may refuse alpha-only textures, so a 32-bit format is tried next. There the weight
    // sits in the fourth byte of each pixel, which is alpha in A8R8G8B8 memory order, and the
    // colour bytes stay 0.
    if (device()->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), static_cast<UINT>(levels), 0, D3DFMT_A8,
                                D3DPOOL_MANAGED, &texture, nullptr) != D3D_OK) {
        texture = nullptr;
        format = 2;
        if (device()->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), static_cast<UINT>(levels), 0,
                                    D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr) != D3D_OK)
            return false;
    }
    // Level 0 from the bytes, each further level the box average of the one above.
    std::vector<uint8_t> level(bytes ? std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(w) * h)
                                     : std::vector<uint8_t>(static_cast<size_t>(w) * h, 0));
    int lw = w, lh = h;
    for (UINT l = 0; l < texture->GetLevelCount(); ++l) {
        D3DLOCKED_RECT locked{};
        if (texture->LockRect(l, &locked, nullptr, 0) == D3D_OK) {
            for (int y = 0; y < lh; ++y) {
                // Rows are Pitch bytes apart, which can be more than the width, so each line's
                // start is worked out from the pitch.
                auto* line = static_cast<uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch;
                for (int x = 0; x < lw; ++x) {
                    const uint8_t v = level[static_cast<size_t>(y) * lw + x];
                    if (format == 1) line[x] = v;
                    else line[4 * x] = line[4 * x + 1] = line[4 * x + 2] = 0, line[4 * x + 3] = v;
                }
            }
            texture->UnlockRect(l);
        }
        // Sizes halve rounding down but stop at 1, as Direct3D's own levels do: 8 x 2 goes to 4 x
        // 1, then 2 x 1, then 1 x 1.
        const int nw = std::max(lw / 2, 1), nh = std::max(lh / 2, 1);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh);
        for (int y = 0; y < nh; ++y)
            for (int x = 0; x < nw; ++x) {
                int sum = 0;
                // k runs over the 2 x 2 block, k / 2 giving the row and k % 2 the column. The
                // clamp repeats the last row or column once a side is down to 1. Weights 10, 20,
                // 30 and 41 sum to 101 and give 25, the fraction being dropped.
                for (int k = 0; k < 4; ++k)
                    sum += level[static_cast<size_t>(std::min(2 * y + k / 2, lh - 1)) * lw + std::min(2 * x + k % 2, lw - 1)];
                next[static_cast<size_t>(y) * nw + x] = static_cast<uint8_t>(sum / 4);
            }
        level = std::move(next);
        lw = nw, lh = nh;
    }
    auto record = std::make_unique<cImageDataDX>();
    record->texture = texture;
    record->width = w;
    record->height = h;
    record->bitsPerPixel = format == 1 ? 8 : 32;
    // Assigning the record destroys the layer's former blend image, so plain pointers to that one
    // must not be kept across this call.
    layer.blendImage = std::move(record);
    blendFormat = format;
    return true;
}

bool cTerrainDX::createBlendTexture(TerrainLayer& layer) {
    // makeBlendTexture reads blendW x blendH bytes without knowing the vector's length, so bytes
    // of any other size are not passed on and the texture starts out as zeros.
    const bool sized = layer.blendBytes.size() == static_cast<size_t>(blendW) * static_cast<size_t>(blendH);
    return makeBlendTexture(layer, blendW, blendH, 1, sized && !layer.blendBytes.empty() ? layer.blendBytes.data() : nullptr);
}

bool cTerrainDX::createEmptyBlendMap(TerrainLayer& layer, int w, int h) { return makeBlendTexture(layer, w, h, 1, nullptr); }

bool cTerrainDX::loadBlendMap(const char* path, TerrainLayer& layer, int mipLevels, K3D::cFilePack* filePack) {
    K3D::cFileData file;
    // A missing or empty file is not an error here: the layer keeps the blend image it had.
    if (!path || !readNamed(filePack, path, file) || !file.data() || file.size() <= 0) return false;
    std::vector<uint8_t> weights;
    int w = 0, h = 0;
    if (!decodeGreyPng(file.data(), static_cast<size_t>(file.size()), weights, w, h)) return true;
    // The negation turns success into the false that this slot promises. The level count is raised
    // to at least 1 because CreateTexture takes 0 as a request for the full mip chain.
    return !makeBlendTexture(layer, w, h, std::max(mipLevels, 1), weights.data());
}

// The result has the tile's blend size whatever the texture's size is. The texture is locked
// read-only, and the weights are copied out before the lock is given back and the PNG is written.
std::vector<uint8_t> cTerrainDX::readBlendMap(TerrainLayer& layer, const char* pngPath) {
    IDirect3DTexture9* texture = plain(layer.blendImage.get());
    if (!texture || blendW <= 0 || blendH <= 0) return {};
    D3DSURFACE_DESC desc{};
    texture->GetLevelDesc(0, &desc);
    D3DLOCKED_RECT locked{};
    if (texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY) != D3D_OK) return {};
    std::vector<uint8_t> bytes(static_cast<size_t>(blendW) * blendH, 0);
    if (blendFormat == 1) {
        // Only the area common to both sizes is copied. With a 256-wide blend map and a 128-wide
        // texture, columns 128 to 255 keep the zeros they were created with; copying the full
        // width would run past the texture's rows.
        const int w = std::min<int>(blendW, static_cast<int>(desc.Width)), h = std::min<int>(blendH, static_cast<int>(desc.Height));
        for (int y = 0; y < h; ++y)
            std::memcpy(&bytes[static_cast<size_t>(y) * blendW],
                        static_cast<const uint8_t*>(locked.pBits) + static_cast<ptrdiff_t>(y) * locked.Pitch,
                        static_cast<size_t>(w));
    }
    texture->UnlockRect(0);
    writeGreyPng(pngPath, blendW, blendH, bytes.data());
    return bytes;
}

bool cTerrainDX::saveGreyPng(int w, int h, const uint8_t* bytes, const char* path) {
    return writeGreyPng(path, w, h, bytes);
}

void cTerrainDX::reloadBlendMaps(const char* tilePath) {
    if (!tilePath) return;
    const std::string path = tilePath;
    // The last four characters are taken to be a dot and a three-letter extension. A path ending
    // in "tile.abc" leads to "tile_0.png", "tile_1.png" and so on, numbered by layer. These are
    // read from disk, not from a pack.
    const std::string base = path.size() >= 4 ? path.substr(0, path.size() - 4) : std::string();
    for (size_t i = 0; i < layers.size(); ++i) {
        char name[600];
        std::snprintf(name, sizeof name, "%s_%i.png", base.c_str(), static_cast<int>(i));
        K3D::cFileData file;
        std::vector<uint8_t> weights;
        int w = 0, h = 0;
        // A layer whose file is missing or cannot be decoded keeps its current blend image, and
        // the loop goes on with the next layer.
        if (!file.load(name) || !decodeGreyPng(file.data(), static_cast<size_t>(file.size()), weights, w, h)) continue;
        makeBlendTexture(layers[i], w, h, 1, weights.data());
    }
}

bool cTerrainDX::saveNormalMap(const char* path) {
    IDirect3DBaseTexture9* texture = terrainTextureDX(normalMapImage);
    return texture && D3DXSaveTextureToFileA(path, D3DXIFF_JPG, texture, nullptr) == D3D_OK;
}

bool cTerrainDX::isLayerTextureReady(const TerrainLayer& layer) {
    // A layer with no texture at all counts as ready, as there is nothing to wait for; only a
    // texture record without a device texture does not.
    return !layer.texture || terrainTextureDX(layer.texture) != nullptr;
}

// Copies the valid part of a layer's list into a device buffer, which must have room for it, as
// its size is not checked here. The count is held to what the vector really contains, and a
// negative usedIndexCount counts as 0.
bool cTerrainDX::fillIndexBuffer(IDirect3DIndexBuffer9* buffer, const TerrainLayer& source) {
    const size_t count = std::min(source.indices.size(), static_cast<size_t>(std::max(source.usedIndexCount, 0)));
    if (!buffer) return false;
    // An empty list succeeds without a lock, because Lock takes a size of 0 to mean the whole
    // buffer.
    if (count == 0) return true;
    void* data = nullptr;
    if (buffer->Lock(0, static_cast<UINT>(count * 2), &data, 0) != D3D_OK) return false;
    std::memcpy(data, source.indices.data(), count * 2);
    buffer->Unlock();
    return true;
}

// Replaces the layer's buffer and fills it with the current list. The old buffer goes first, so
// after a failure the layer has none and drawIndexed skips it.
bool cTerrainDX::createLayerIndexBuffer(TerrainLayer& layer) {
    if (!device()) return false;
    com::release(layer.indexBuffer9);
    // Room for the whole grid: the editor and the save grow a layer's list up to it.
    const UINT bytes = std::max<UINT>(indexCount, 6) * 2;
    // With the default 2400 indices this asks for 4800 bytes, two for each 16-bit index. The
    // minimum of 6 indices, one cell's two triangles, avoids a buffer of size 0, which cannot be
    // created.
    if (device()->CreateIndexBuffer(bytes, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &layer.indexBuffer9,
                                    nullptr) != D3D_OK) {
        layer.indexBuffer9 = nullptr;
        return false;
    }
    return fillIndexBuffer(layer.indexBuffer9, layer);
}

bool cTerrainDX::updateLayerIndices(TerrainLayer& layer) { return fillIndexBuffer(layer.indexBuffer9, layer); }

// Only the target's device buffer changes. Its own indices and usedIndexCount stay as they are,
// and drawIndexed takes its triangle count from the latter, so the caller has to bring them into
// line.
bool cTerrainDX::copyLayerIndices(const TerrainLayer& source, TerrainLayer& target) {
    return fillIndexBuffer(target.indexBuffer9, source);
}

// Layers with nothing to draw get no buffer, which hasIndexBuffer then reports. The first failure
// ends the loop, and the buffers made before it stay with their layers.
bool cTerrainDX::createIndexBuffers() {
    for (TerrainLayer& layer : layers)
        if (layer.usedIndexCount > 0 && !createLayerIndexBuffer(layer)) return false;
    return true;
}

bool cTerrainDX::createVertexBuffer(int detailImageNumber) {
    (void)detailImageNumber;
    if (!device() || vertices.empty()) return false;
    com::release(vertexBuffer);
    // The layout is recorded here, together with the buffer it describes. Draws read this field,
    // so an option switched later cannot pair the old buffer with the wrong stride.
    usesTangentVertices = tangentVerticesWanted();
    const UINT stride = usesTangentVertices ? kTangentStride : kPlainStride;
    // The copies below use this same length, so the vertex structs must be exactly as large as
    // their strides. The default 441 vertices take 19404 bytes plain and 29988 with tangents.
    const UINT bytes = static_cast<UINT>(vertices.size()) * stride;
    if (device()->CreateVertexBuffer(bytes, D3DUSAGE_WRITEONLY, usesTangentVertices ? kTangentFvf : kPlainFvf,
                                     D3DPOOL_MANAGED, &vertexBuffer, nullptr) != D3D_OK) {
        vertexBuffer = nullptr;
        return false;
    }
    void* data = nullptr;
    if (vertexBuffer->Lock(0, bytes, &data, 0) != D3D_OK) return false;
    if (usesTangentVertices) {
        const std::vector<TerrainTangentVertex> tangent = buildTangentVertices();
        std::memcpy(data, tangent.data(), bytes);
    } else {
        std::memcpy(data, vertices.data(), bytes);
    }
    vertexBuffer->Unlock();
    return true;
}

// Sends changed heights to the device. Plain vertices are copied over the existing buffer, while
// the tangent case goes through createVertexBuffer, which also reads the options anew and may come
// back with the plain layout.
bool cTerrainDX::updateVertexBuffer() {
    if (!vertexBuffer || vertices.empty()) return false;
    // The tangent frame follows the heights: the buffer is built again.
    if (usesTangentVertices) return createVertexBuffer(0);
    void* data = nullptr;
    const UINT bytes = static_cast<UINT>(vertices.size() * sizeof(TerrainVertex));
    if (vertexBuffer->Lock(0, bytes, &data, 0) != D3D_OK) return false;
    std::memcpy(data, vertices.data(), bytes);
    vertexBuffer->Unlock();
    return true;
}

// Blend images are not touched, so buffers can be built again without loading the weights a second
// time.
void cTerrainDX::releaseBuffers() {
    com::release(vertexBuffer);
    for (TerrainLayer& layer : layers) com::release(layer.indexBuffer9);
}

void cTerrainDX::bindLayerTexture(int layer) {
    if (!device() || layer < 0 || static_cast<size_t>(layer) >= layers.size()) return;
    device()->SetTexture(0, terrainTextureDX(layers[static_cast<size_t>(layer)].texture));
}

// Sets up blending of a layer over the ground drawn before it. Stage 0 multiplies the layer
// texture by the vertex colour; stage 1 leaves that colour alone and supplies the blend map's
// alpha. A weight of 64 out of 255 thus shows about a quarter of the layer and three quarters of
// what lies beneath.
void cTerrainDX::setFixedFunctionStages() {
    IDirect3DDevice9* d = device();
    if (!d) return;
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    // The blend map's colour channels hold nothing useful, so colour is passed through from stage
    // 0 and only alpha is taken from the texture.
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_CURRENT);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    d->SetTextureStageState(1, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
}

// Called in pairs around the tile's drawing: true prepares the ground's states, false sets those
// the objects rely on. The second call writes fixed values and does not bring back what was set
// before the first.
void cTerrainDX::setRenderStates(bool begin) {
    IDirect3DDevice9* d = device();
    if (!d) return;
    if (begin) {
        d->SetRenderState(D3DRS_ZENABLE, TRUE);
        d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        d->SetRenderState(D3DRS_LIGHTING, FALSE);
        d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
        for (DWORD s = 0; s < 2; ++s) {
            // Wrapping lets a layer texture repeat across the tile when its matrix takes the
            // coordinates beyond 0 to 1.
            d->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
            d->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
            d->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
            d->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
            d->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
        }
        return;
    }
    // Back to what the object drawing expects.
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    // Unbinding keeps the last layer's texture and blend map from showing on whatever is drawn
    // next.
    d->SetTexture(0, nullptr);
    d->SetTexture(1, nullptr);
}

// The one place where a tile issues a draw call; both paths end here. The stride must be that of
// the vertex buffer, since it also selects the vertex format. A layer with no buffer or less than
// one triangle is skipped quietly.
void cTerrainDX::drawIndexed(const TerrainLayer& layer, int stride) {
    IDirect3DDevice9* d = device();
    if (!d || !vertexBuffer || !layer.indexBuffer9 || layer.usedIndexCount < 3) return;
    d->SetStreamSource(0, vertexBuffer, 0, static_cast<UINT>(stride));
    d->SetFVF(stride == kTangentStride ? kTangentFvf : kPlainFvf);
    d->SetIndices(layer.indexBuffer9);
    d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(vertices.size()), 0,
                            static_cast<UINT>(layer.usedIndexCount / 3));
}

void cTerrainDX::drawLayer(int j, float cx, float cy, float cz, bool skip, bool cloudPass, int cloudImage, float cloudA,
                           float cloudB, int cloudC) {
    // Kept for cloudDraw, which hands the position to the effect as the eye.
    cameraX = cx, cameraY = cy, cameraZ = cz;
    IDirect3DDevice9* d = device();
    if (!d || j < 0 || static_cast<size_t>(j) >= layers.size()) return;
    const Mat4 identity = mat4Identity();
    // Vertices are already in world coordinates, so a matrix left over from an object would move
    // the ground.
    d->SetTransform(D3DTS_WORLD, &identity);
    if (shaderPathOn()) {
        // skip and the cloud arguments take effect on the shader path alone.
        if (skip) return;
        if (cloudPass) cloudDraw(cloudImage, cloudA, cloudB, cloudC);
        else effectDraw(j, cloudImage, cloudA, cloudB, cloudC);
        return;
    }
    const TerrainLayer& layer = layers[static_cast<size_t>(j)];
    setFixedFunctionStages();
    d->SetTexture(0, terrainTextureDX(layer.texture));
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    d->SetTransform(D3DTS_TEXTURE0, &layer.textureMatrix);
    // Overrides the stages just set, so it has to come after setFixedFunctionStages. Layer 0 is
    // opaque, as there is no ground below it to blend with. A higher layer without a blend map
    // still blends, but by the vertex colour's alpha. Stage 1 is switched off in both cases.
    if (j == 0 || !layer.blendImage) {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, j == 0 ? FALSE : TRUE);
        d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
        d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
        d->SetTexture(1, nullptr);
    } else {
        d->SetTexture(1, terrainTextureDX(layer.blendImage.get()));
        // The blend map uses the second coordinate set, so the layer's texture matrix, which
        // scales and turns the first, does not affect it.
        d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    }
    // The tangent layout can occur here too, so the stride follows the buffer. Its extra
    // coordinate sets are simply not used by these stages.
    drawIndexed(layer, usesTangentVertices ? kTangentStride : kPlainStride);
}

// Runs the layer through each pass of a technique. Parameters have to be set before the call,
// because BeginPass is what sends them to the device. A technique that the effect does not have
// means that nothing is drawn.
void cTerrainDX::drawWithEffect(ID3DXEffect* effect, const char* technique, const TerrainLayer& layer) {
    if (effect->SetTechnique(technique) != D3D_OK) return;
    UINT passes = 0;
    if (effect->Begin(&passes, 0) != D3D_OK) return;
    for (UINT p = 0; p < passes; ++p) {
        effect->BeginPass(p);
        drawIndexed(layer, usesTangentVertices ? kTangentStride : kPlainStride);
        effect->EndPass();
    }
    effect->End();
}

// Matches the test in effectDraw that adds "Clouds" to the technique: a single cloud image can be
// applied in the layers' own draws, whereas the layered clouds need cloudDraw.
bool cTerrainDX::cloudShadowInLayers() const { return shaderPathOn() && !terrainRenderer.cloudLayers; }

// Draws one layer with the shaders. The index must be valid already, as drawLayer and render see
// to. The order is: early exits, choice of technique, parameters, then the draw.
void cTerrainDX::effectDraw(int j, int cloudImage, float cloudA, float cloudB, int cloudC) {
    if (!normalMappingAllowed) k3dCore.terrainNormalMappingOn = false;
    K3D::cSpecialEffectDX* holder = terrainRenderer.effect;
    if (!terrainRenderer.hasShadowManager) {
        // The effect path stands on the shadow maps: without them the options go for the run.
        k3dCore.realTimeShadowsOn = k3dCore.horseNormalMappingOn = k3dCore.depthOfFieldOn = false;
        return;
    }
    ID3DXEffect* effect = holder ? holder->effect : nullptr;
    IDirect3DDevice9* d = device();
    if (!effect || !d) return;
    const TerrainLayer& layer = layers[static_cast<size_t>(j)];
    if (layer.usedIndexCount == 0) return;
    // A small patch far away is hardly visible, so its draw is saved. At distance 4000 a layer of
    // 450 indices is dropped and one of 900 is drawn. Layer 0 is exempt, since leaving it out
    // would open a hole in the ground.
    if (j > 0 && distance > kFarLayerRange && layer.usedIndexCount < kFewLayerIndices) return;
    const int pass = renderPass;
    const bool night = k3dNight();
    // A layer without its normal texture is drawn plain rather than with a normal of nothing.
    const bool normalMapped = normalMappingAllowed && k3dCore.terrainNormalMappingOn && usesTangentVertices &&
                              terrainTextureDX(layer.normalTexture);
    const char* technique = nullptr;
    // Passes 1 and 2 need depth alone, so all layers share one technique there. Otherwise the name
    // is built from the layer, night and normal mapping: layer 2 at night with normals uses
    // "RenderSceneAllNightNormalMap".
    if (pass == 1 || pass == 2) {
        technique = "RenderSceneDepth";
    } else if (j == 0) {
        technique = normalMapped ? (night ? "RenderSceneBaseNightNormalMap" : "RenderSceneBaseNormalMap")
                                 : (night ? "RenderSceneBaseNight" : "RenderSceneBase");
    } else {
        technique = normalMapped ? (night ? "RenderSceneAllNightNormalMap" : "RenderSceneAllNormalMap")
                                 : (night ? "RenderSceneAllNight" : "RenderSceneAll");
    }
    // The basic cloud shadow asked of the scene pass.
    const bool clouds = pass == 3 && cloudImage > 0 && !terrainRenderer.cloudLayers && imageExists(cloudImage);
    std::string named = technique;
    if (clouds) {
        // The suffix goes last, as in "RenderSceneBaseNightClouds", so the effect must offer each
        // scene technique under both names.
        named += "Clouds";
        effect->SetTexture("cloudTexture3", terrainTextureDX(imageData(cloudImage)));
        setCloudOffsets(effect, cloudA, cloudB, cloudC);
    }
    setViewParameters(effect);
    effect->SetVector("LightPosition", &terrainRenderer.lightPosition);
    if (night) {
        const Vec4 ambient{0.15f, 0.15f, 0.2f, 1.0f};
        effect->SetVector("Ambient", &ambient);
    }
    effect->SetFloat("fScale", layer.scale);
    // The layer's angle is in degrees and the effect is given radians: 90 becomes about 1.5708.
    effect->SetFloat("fAngle", layer.angle * 0.017453292f);
    effect->SetTexture("LayerTX", terrainTextureDX(layer.texture));
    // Effect parameters keep their values from draw to draw, so unused textures are set to null
    // explicitly; otherwise the previous layer's map would remain bound.
    effect->SetTexture("BlendTX", j > 0 ? terrainTextureDX(layer.blendImage.get()) : nullptr);
    effect->SetTexture("DetailTX", terrainTextureDX(detailImage));
    effect->SetTexture("LayerNormalTX", normalMapped ? terrainTextureDX(layer.normalTexture) : nullptr);
    effect->SetTexture("TileNormalTX", normalMapped ? terrainTextureDX(normalMapImage) : nullptr);
    // The fixed path and render point stages at set 0 or 1, so each stage is returned to the
    // coordinate set of its own number.
    for (DWORD s = 0; s < 4; ++s) d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s);
    drawWithEffect(effect, named.c_str(), layer);
}

// Draws the cloud shadow over the tile as one extra draw with layer 0's triangles, scale and
// angle. It works in the scene pass only, which keeps the clouds out of the depth passes.
void cTerrainDX::cloudDraw(int cloudImage, float cloudA, float cloudB, int cloudC) {
    if (renderPass != 3 || layers.empty()) return;
    K3D::cSpecialEffectDX* holder = terrainRenderer.effect;
    ID3DXEffect* effect = holder ? holder->effect : nullptr;
    if (!effect) return;
    const TerrainLayer& base = layers[0];
    setViewParameters(effect);
    effect->SetFloat("fScale", base.scale);
    effect->SetFloat("fAngle", base.angle * 0.017453292f);
    const char* technique = nullptr;
    // Layered clouds take two textures plus the light and the eye position; the basic kind needs
    // just one existing image. With neither, the function leaves before the offsets are moved.
    if (terrainRenderer.cloudLayers) {
        technique = "RenderClouds";
        effect->SetTexture("cloudTexture1", terrainRenderer.cloudTexture1);
        effect->SetTexture("cloudTexture2", terrainRenderer.cloudTexture2);
        effect->SetVector("lightDir", &terrainRenderer.lightDirection);
        effect->SetVector("lightColour", &terrainRenderer.lightColour);
        effect->SetVector("ambientColour", &terrainRenderer.ambientColour);
        const Vec4 eye{cameraX, cameraY, cameraZ, 1.0f};
        effect->SetVector("eyePosition", &eye);
    } else if (cloudImage > 0 && imageExists(cloudImage)) {
        technique = "RenderCloudsBasic";
        effect->SetTexture("cloudTexture3", terrainTextureDX(imageData(cloudImage)));
    } else {
        return;
    }
    setCloudOffsets(effect, cloudA, cloudB, cloudC);
    effect->SetFloat("cloudInterp", terrainRenderer.cloudInterp);
    drawWithEffect(effect, technique, base);
}

// Draws the whole tile by itself, with no cloud shadow. Layers go in ascending order because each
// blends over the result of those before it.
void cTerrainDX::render(float cx, float cy, float cz) {
    IDirect3DDevice9* d = device();
    if (!d) return;
    setRenderStates(true);
    // Clears texture transforms and coordinate choices left by earlier drawing, which would
    // otherwise distort the ground's textures.
    for (DWORD s = 0; s < 3; ++s) {
        d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, 0);
    }
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    const Mat4 identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetFVF(kPlainFvf);
    // Goes straight to the effect when shadows are on. In the other branch drawLayer decides
    // again, so normal mapping or depth of field can still lead to the effect.
    if (k3dCore.realTimeShadowsOn && !terrainRenderer.offScreenScene) {
        for (size_t j = 0; j < layers.size(); ++j) effectDraw(static_cast<int>(j), 0, 0, 0, 0);
    } else {
        const float bias = -1.25f;
        DWORD biasBits = 0;
        // SetSamplerState takes a DWORD but reads this state as a float, so the bits are copied
        // unchanged; an ordinary conversion would lose the value. A bias of -1.25 selects mip
        // levels that much more detailed, which keeps the ground sharper.
        std::memcpy(&biasBits, &bias, 4);
        d->SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, biasBits);
        for (size_t j = 0; j < layers.size(); ++j) drawLayer(static_cast<int>(j), cx, cy, cz, false, false, 0, 0, 0, 0);
    }
    setRenderStates(false);
}
