// The Direct3D 11 manager's drawing: object meshes by render class and pass, the horse and jockey
// models, the instanced crowd and billboards, the merged rails and the sky.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/instancing.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/object_manager_dx11.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "framework/window/KWindowD3D11.h"

namespace K3D {

namespace {

// The counts and strides agree with the buffer sizes in queueInstance: 2586 indices of 4 bytes are
// its 10344 bytes and 726 are its 2904, while 35632 / 68 gives 524 vertices and 5900 / 20 gives
// 295. Change one and the other must follow.
constexpr int kAnimatedCrowdIndices = 2586;
constexpr int kCrowdIndices = 726;
constexpr int kAnimatedPersonStride = 68;
constexpr int kPersonStride = 20;
// Four vertices of 20 bytes, the part of the larger quad buffer that a billboard group rewrites.
constexpr int kQuadVertexUsed = 80;

ID3D11DeviceContext* ctx() { return g_d3d11Context; }

// A null image, or one of another renderer's class, fails the cast and gives a null view. Binding
// that empties the slot instead of keeping the previous picture.
ID3D11ShaderResourceView* viewOf(cImageData* image) {
    auto* dx = dynamic_cast<cImageDataDX11*>(image);
    return dx ? dx->view : nullptr;
}

void bindTexture(UINT slot, cImageData* image) {
    ID3D11ShaderResourceView* v = viewOf(image);
    if (ctx()) ctx()->PSSetShaderResources(slot, 1, &v);
}

// The count is capped at the eight entries of the local array; higher slots are not touched.
void clearTextures(UINT count) {
    ID3D11ShaderResourceView* none[8] = {};
    if (ctx()) ctx()->PSSetShaderResources(0, std::min<UINT>(count, 8), none);
}

// With no box given the whole buffer is replaced, so data must hold at least as many bytes as the
// buffer is wide. A missing buffer or context makes it a no-op.
void update(ID3D11Buffer* buffer, const void* data) {
    if (buffer && ctx()) ctx()->UpdateSubresource(buffer, 0, nullptr, data, 0, 0);
}

// Despite the name the caller can choose the mode; the rails pass no-overwrite to append. A null
// result means nothing was mapped, and a non-null one must be matched by an Unmap before the
// buffer is drawn from.
uint8_t* mapDiscard(ID3D11Buffer* buffer, D3D11_MAP mode = D3D11_MAP_WRITE_DISCARD) {
    D3D11_MAPPED_SUBRESOURCE mapped{};
    if (!buffer || !ctx() || FAILED(ctx()->Map(buffer, 0, mode, 0, &mapped))) return nullptr;
    return static_cast<uint8_t*>(mapped.pData);
}

cCameraBase* cameraZero() { return cameraGet(0); }

// A missing camera or a view that cannot be inverted gives the identity, so the constant buffers
// filled from this still receive a usable matrix.
Mat4 inverseTransposedView() {
    Mat4 inverse = mat4Identity(), out = mat4Identity();
    if (cCameraBase* c = cameraZero()) {
        if (!mat4Inverse(inverse, nullptr, c->view)) inverse = mat4Identity();
    }
    mat4Transpose(out, inverse);
    return out;
}

// The light colour with the light direction of camera 0's look, flattened to -0.25 on y.
struct lightConstants {
    // Two groups of four floats, 32 bytes in this order, since the struct is copied as it stands
    // into the constant buffers.
    float colour[4];
    float direction[4];
};
// Grey fills red, green and blue with alpha 1. The direction is not normalised here, and without
// camera 0 it points straight down.
lightConstants lightOf(float grey) {
    lightConstants l{{grey, grey, grey, 1}, {0, -0.25f, 0, 0}};
    if (cCameraBase* c = cameraZero()) l.direction[0] = c->look.x, l.direction[2] = c->look.z;
    return l;
}

// The record's own start index and base vertex are added, so a mesh can sit anywhere in a shared
// buffer and startIndex counts from the mesh's first index. Without an index buffer the whole
// vertex range is drawn and both index arguments are ignored.
void drawRecord(const meshDrawRecord& r, int indexCount, int startIndex) {
    if (!ctx()) return;
    if (r.indexBuffer11)
        ctx()->DrawIndexed(static_cast<UINT>(indexCount), static_cast<UINT>(r.startIndex + startIndex), r.baseVertex);
    else
        ctx()->Draw(static_cast<UINT>(r.vertexCount), static_cast<UINT>(r.baseVertex));
}

// An unindexed mesh reports its vertex count, which keeps the argument meaningful although
// drawRecord then takes the count from the record.
int primitiveIndices(const cMesh* m) { return m->indexCount > 0 ? m->indexCount : m->vertexCount; }

}  // namespace

// The atlas is read as 8 by 8 cells, filled row by row from number 1: 1 gives (0, 0), 10 gives (1,
// 1) and 64 gives (7, 7). Numbers outside 1 to 64 give (-1, 8), which lies off that grid.
std::array<float, 2> cObjectManagerDX11::numberCell(int number) {
    if (number < 1 || number > 64) return {-1.0f, 8.0f};
    return {static_cast<float>((number - 1) % 8), static_cast<float>((number - 1) / 8)};
}

// Dereferences the mesh and its draw record without a check, so callers must have tested both.
void cObjectManagerDX11::drawMeshIndexed(cMesh* m, int indexCount, int startIndex) {
    drawRecord(*m->drawRecord, indexCount, startIndex);
    engineSettings.trianglesDrawn += m->primitiveCount;
}

// Sets no pipeline state: it refills the shared view constants and gives the generic shader a
// light of 0.7 grey. begin3D fills a separate buffer with 0.5.
void cObjectManagerDX11::setDefaultStates() {
    const Mat4 v = inverseTransposedView();
    update(sharedViewConstants, &v);
    const lightConstants l = lightOf(0.7f);
    if (genericShader) update(genericShader->extraBuffer, &l);
}

// The cascades as the scene shaders' pixel buffer 6 holds them.
struct cascadeBuffer {
    // The field order and sizes are the layout the shaders read: 16 + 64 + 64 + 64 + 16 + 16 = 240
    // bytes. The level count is stored as a float to complete the first group of four.
    float shadowFactor, blendArea, texelSize, levels;
    Mat4 lightView;
    std::array<Vec4, kMaxCascades> scale, offset;
    std::array<float, kMaxCascades> ends;
    Vec4 sky;
};
// Stops the build when the struct and the size constant drift apart, as update copies by the
// buffer's size and not the struct's.
static_assert(sizeof(cascadeBuffer) == kCascadeConstantBytes);

// Decides cascadesOn as well as filling the buffer, so it has to run before bindCascades, which
// reads that flag. With shadows off the factor is sent as 0 and the other values go through
// unchanged.
void cObjectManagerDX11::updateCascadeConstants() {
    const cascadeShaderConstants& p = shadowCascades.constants;
    // Without the shadow option the maps of an earlier pass are left unread.
    cascadesOn = k3dCore.realTimeShadowsOn && shadowManager;
    const cascadeBuffer b{cascadesOn ? p.shadowFactor : 0.0f, p.blendArea, p.texelSize, static_cast<float>(p.levels),
                          p.lightView, p.scale, p.offset, p.ends, {k3dSunShadowShare(), 0.0f, 0.0f, 0.0f}};
    update(cascadeConstants, &b);
}

// Called at the start of each pass by begin3D, and again by drawBillboardsInstanced after it has
// borrowed the same slots. The constants and samplers are bound in every pass; only the maps
// depend on the pass.
void cObjectManagerDX11::bindCascades() {
    if (!ctx() || !cascadeConstants) return;
    // No other shader of the manager uses pixel buffer 6 or slots 8 to 11, so they are bound once
    // a pass; outside the scene pass the maps are let go (the shadow pass draws into them).
    const bool scene = renderPass == kPassScene && cascadesOn;
    ctx()->PSSetConstantBuffers(6, 1, &cascadeConstants);
    // Null views are bound explicitly because Direct3D 11 keeps old bindings, and a texture cannot
    // be read by a shader while it is also a depth target.
    const std::array<ID3D11ShaderResourceView*, kMaxCascades> none{};
    ctx()->PSSetShaderResources(8, kMaxCascades, scene ? shadowCascades.maps.data() : none.data());
    const std::array<ID3D11SamplerState*, kMaxCascades> compare{shadowCompare, shadowCompare, shadowCompare,
                                                                shadowCompare};
    ctx()->PSSetSamplers(8, kMaxCascades, compare.data());
}

// The cascade constants are refreshed only in the scene pass, and before the binding that depends
// on them. Returns false only when there is no device context.
bool cObjectManagerDX11::begin3D() {
    if (!ctx()) return false;
    if (renderPass == kPassScene) updateCascadeConstants();
    bindCascades();
    const float factor[4] = {0, 0, 0, 0};
    ctx()->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
    const lightConstants a = lightOf(0.5f);
    update(colourAConstants, &a);
    const float night[4] = {0.2f, 0.2f, 0.2f, 1}, day[4] = {1, 1, 1, 1};
    // At night the tint drops to 0.2 while the colour stays white; by day both are 1. Draws of
    // kinds 13 and 15 overwrite this buffer later with their material colours.
    setColourB(k3dNight() ? night : day, day);
    return true;
}

// The buffer holds eight floats, tint first and colour second, and both are always rewritten. Each
// pointer must give four floats.
void cObjectManagerDX11::setColourB(const float* tint, const float* colour) {
    float b[8];
    std::memcpy(b, tint, 16);
    std::memcpy(b + 4, colour, 16);
    update(colourBConstants, b);
}

// An object without a Direct3D 11 shader, or no object at all, sends the matrix to the generic
// shader.
void cObjectManagerDX11::setWorldMatrix(const Mat4& matrix, objectRecord* o) {
    auto* s = o ? dynamic_cast<cShaderDX11*>(o->shader) : nullptr;
    if (!s) s = genericShader.get();
    if (s) s->setWorld(matrix);
}

// The texel and its view are made once and kept, so calling this for every draw is cheap. If no
// view can be made, the slot keeps what it had.
void cObjectManagerDX11::bindWhitePaint(UINT slot) {
    if (!railsPaintView && g_d3d11Device) {
        const uint32_t white = 0xFFFFFFFFu;
        const D3D11_TEXTURE2D_DESC paint{1, 1, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                         D3D11_BIND_SHADER_RESOURCE, 0, 0};
        // The row pitch is 4 bytes, one texel of four 8-bit channels.
        const D3D11_SUBRESOURCE_DATA texel{&white, 4, 4};
        if (SUCCEEDED(g_d3d11Device->CreateTexture2D(&paint, &texel, &railsPaint)))
            g_d3d11Device->CreateShaderResourceView(railsPaint, nullptr, &railsPaintView);
    }
    if (railsPaintView && ctx()) ctx()->PSSetShaderResources(slot, 1, &railsPaintView);
}

void cObjectManagerDX11::beginObject(objectRecord* o) {
    if (o && o->shader) o->shader->setObjectWorld(o);
}

// The result separates two cases: an object without a Direct3D 11 shader returns true, as there is
// nothing for it to draw here, while a missing mesh, context or draw record returns false. Every
// state the draw depends on is chosen again on each call from the render class and the pass.
bool cObjectManagerDX11::drawObjectMesh(objectRecord* o, cMesh* m, bool) {
    auto* s = o ? dynamic_cast<cShaderDX11*>(o->shader) : nullptr;
    ID3D11DeviceContext* c = ctx();
    if (!s || !m || !c) return !s;
    const int k = o->shaderKind;
    // These kinds belong to the scene pass alone; in other passes they report success without
    // drawing.
    const bool sceneOnly = k == 5 || k == 6 || k == 7 || k == 40 || k == 9;
    if (sceneOnly && renderPass != kPassScene) return true;
    if (!m->drawRecord) return false;
    c->RSSetState(m->culling ? cullBack : cullNone);
    c->OMSetDepthStencilState(depthDefault, 0);
    const float factor[4] = {0, 0, 0, 0};
    // The defaults set above are overridden by kind, and the order matters. The shadow pass skips
    // this block, so it keeps the depth state and the mesh's own culling.
    if (renderPass != kPassShadow) {
        if (k >= 5 && k <= 7) {
            c->OMSetBlendState(alphaBlend, factor, 0xFFFFFFFF);
            c->OMSetDepthStencilState(depthReadOnly, 0);
        } else if (k == 12) {
            c->OMSetBlendState(alphaBlend, factor, 0xFFFFFFFF);
            c->RSSetState(cullNone);
            c->OMSetDepthStencilState(depthReadOnly, 0);
        } else if (k == 4) {
            c->OMSetDepthStencilState(depthOff, 0);
        }
        if (k == 9 || (m->fvf == 258 && m->alphaOn) || k == 4 || k == 14)
            c->OMSetBlendState(alphaBlend, factor, 0xFFFFFFFF);
        // Comes last so that kind 10 ends up opaque even when its mesh has fvf 258 with alpha on
        // and the test above has just chosen blending.
        if (k == 10) c->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
    }
    const bool twoMaterials = m->subMaterialCount == 2 || m->subMaterials.size() == 2;
    // v and p are positions in the shader's lists of vertex and pixel entries, and 0 stays for
    // what no case below names. Kind 11 with two materials, for example, takes 2 and 3 in the
    // scene pass but 3 and 6 in the shadow pass.
    int v = 0, p = 0;
    if (renderPass == kPassShadow) {
        if (k == 11 || k == 13 || k == 17 || k == 19 || k == 21 || k == 22 || k == 23) v = 3, p = 6;
    } else if (renderPass == kPassDepthOfField) {
        v = p = 1;
    } else if (renderPass == kPassScene) {
        if (k == 4) p = 7;
        // With the water option off, kind 9 falls back to the second pair of entries.
        if (k == 9 && !k3dCore.waterOn) v = p = 1;
        if (k == 11 && twoMaterials) v = 2, p = 3;
        if (k == 13 || k == 15) p = 5;
        // A mesh with its lighting off shows its picture unshaded by the light, as under
        // Direct3D 9 (lit, a face turned from the light, such as the winning post's disc, drew
        // dark); the cascades' shadow still falls on it.
        if (p == 0 && !m->lighting && s == genericShader.get()) p = 8;
    }
    const meshDrawRecord& r = *m->drawRecord;
    // scenePixel has the last word on the pixel entry, so the choice above need not consider
    // whether the cascades are on.
    s->apply(r.vertexBuffer11, r.indexBuffer11, v, scenePixel(s, p));
    ID3D11SamplerState* previous = nullptr;
    // PSGetSamplers adds a reference to what it returns. The sampler is put back after the draw
    // and then released; without that release each draw would leak one reference.
    c->PSGetSamplers(0, 1, &previous);
    ID3D11SamplerState* sampler = k == 14 ? pointClamp : linearWrap;
    c->PSSetSamplers(0, 1, &sampler);
    const bool textured = renderPass != kPassShadow && renderPass != kPassDepthOfField;
    // The depth pass draws untextured: no texture an earlier draw left may cut into its depths.
    if (renderPass == kPassDepthOfField) clearTextures(1);
    if (!m->subMaterials.empty()) {
        for (const meshMaterial& mat : m->subMaterials) {
            // Empty subsets are skipped. The others are triangle lists, so 10 primitives become 30
            // indices counted from subsetStart.
            if (mat.subsetPrimitives <= 0) continue;
            if (textured) bindTexture(0, mat.texture);
            // The second material's picture goes into slot 1 for both subsets, because the
            // two-material entry is used for the whole mesh.
            if (k == 11 && twoMaterials) bindTexture(1, m->subMaterials[1].texture);
            if (k == 13 || k == 15) {
                const float night[4] = {0.2f, 0.2f, 0.2f, 1}, day[4] = {1, 1, 1, 1};
                const float colour[4] = {mat.diffuse[0], mat.diffuse[1], mat.diffuse[2], 1};
                // The colour buffer is shared by all draws, so it must be filled for each subset
                // just before that subset is drawn.
                setColourB(k3dNight() ? night : day, colour);
            }
            drawMeshIndexed(m, mat.subsetPrimitives * 3, mat.subsetStart);
        }
    } else {
        for (const textureStage& t : m->stages) {
            // The depth pass binds no stage pictures at all, and of the shadow draws only kind 18
            // still gets its own.
            if (renderPass == kPassDepthOfField || (renderPass == kPassShadow && k != 18)) break;
            cImageData* image = t.texture;
            // Screens show the last copied picture while the screen view is drawn.
            if (screenViewDrawing && k == 10) image = copiedImage;
            // A stage without a picture is plain paint, as under Direct3D 9 (sampling no texture
            // would draw it black).
            if (image == nullptr && renderPass == kPassScene) bindWhitePaint(static_cast<UINT>(std::max(t.stageIndex, 0)));
            else bindTexture(static_cast<UINT>(std::max(t.stageIndex, 0)), image);
        }
        // Kind 40 is drawn from both sides and without depth, overriding what was set earlier; the
        // depth state is restored straight after its draw.
        if (k == 40) {
            c->RSSetState(cullNone);
            c->OMSetDepthStencilState(depthOff, 0);
        }
        drawMeshIndexed(m, primitiveIndices(m), 0);
        if (k == 40) c->OMSetDepthStencilState(depthDefault, 0);
    }
    // Blending goes back to opaque so that an alpha draw does not affect later draws that leave
    // the blend state alone.
    c->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
    c->PSSetSamplers(0, 1, &previous);
    if (previous) previous->Release();
    return true;
}

// Draws both horses and jockeys; runner selects the jockey bone set. The entries are settled in
// steps where later ones win: bound textures, then the pass, then skinning, then the saddle cloth.
// setSharedEffectTextures must run first, since its two flags drive the first step.
bool cObjectManagerDX11::drawHorse(cMesh* m, bool white, bool runner) {
    if (!m || !m->drawRecord || !horseShader || !ctx()) return false;
    const bool normalMapping = k3dCore.horseNormalMappingOn;
    // Without a base picture entry 1 is used, with a base but no normal map entry 2, with both
    // entry 0. If normal mapping is switched off, the next test forces pixel entry 2 and vertex
    // entry 3.
    int p = !baseTextureBound ? 1 : !normalTextureBound ? 2 : 0;
    int v = 0;
    if (baseTextureBound && !normalMapping) p = 2, v = 3;
    // The shadow pass ignores the textures, and the white variant applies only to horses outside
    // that pass.
    if (renderPass == kPassShadow) {
        p = 1;
        v = normalMapping ? 1 : 0;
    } else if (white && !runner) {
        p = 4;
    }
    if (m->animationModeCopy == 3) {
        v = 2;
        const boneMatrixSet* set = runner ? jockeyMatrices.get() : horseMatrices.get();
        std::array<Mat4, kMaxBoneMatrices> bones{};
        // The mesh's bone count is clamped to the 60 matrices of the array, so a larger count
        // cannot write past it. The whole array is uploaded whatever the count, because update
        // copies the full buffer.
        const int count = std::clamp(m->boneCount, 0, kMaxBoneMatrices);
        for (int i = 0; i < count && set; ++i)
            if (const Mat4* b = set->matrix(m->boneSet, m->boneFrame, i)) bones[static_cast<size_t>(i)] = *b;
        update(boneConstants, bones.data());
    }
    // A saddle cloth is skinned like the rest of the horse and shows its runner's cell.
    if (!runner && m->meshKind == 4 && m->animationModeCopy != 4) {
        v = 4;
        // The runner's number travels in the slopeBias field. Number 12 gives column 11 % 8 = 3
        // and row 11 / 8 = 1.
        const auto cell = numberCell(static_cast<int>(m->slopeBias));
        const float number[4] = {cell[0], cell[1], 0, 0};
        update(horseNumberConstants, number);
    }
    const meshDrawRecord& r = *m->drawRecord;
    horseShader->apply(r.vertexBuffer11, r.indexBuffer11, v, scenePixel(horseShader.get(), p));
    bool subsets = false;
    for (const meshMaterial& mat : m->subMaterials)
        if (mat.subsetPrimitives > 0) drawMeshIndexed(m, mat.subsetPrimitives * 3, mat.subsetStart), subsets = true;
    // A mesh with no filled subset is drawn whole in one call.
    if (!subsets) drawMeshIndexed(m, primitiveIndices(m), 0);
    return true;
}

bool cObjectManagerDX11::drawMeshEffect(cMesh* m, bool white) { return drawHorse(m, white, false); }

bool cObjectManagerDX11::drawRunnerMesh(cMesh* m) { return drawHorse(m, false, true); }

// Clears both flags first, so a picture from an earlier call is not counted as bound. In the
// shadow pass they stay at 0 and nothing is bound.
void cObjectManagerDX11::setSharedEffectTextures(cImageData* base, cImageData* normal, int) {
    baseTextureBound = normalTextureBound = 0;
    if (renderPass == kPassShadow) return;
    bindTexture(0, base);
    baseTextureBound = 1;
    if (k3dCore.horseNormalMappingOn) {
        bindTexture(1, normal);
        normalTextureBound = 1;
    }
}

// Relies on beginSimpleList for the states, the light and the white texel, and sets only shader
// and buffers itself. It always returns true and leaves the triangle counter alone.
bool cObjectManagerDX11::drawMeshSimple(cMesh* m) {
    if (m && m->drawRecord && railsShader && ctx()) {
        railsShader->apply(m->drawRecord->vertexBuffer11, m->drawRecord->indexBuffer11, 0, 0);
        drawRecord(*m->drawRecord, primitiveIndices(m), 0);
    }
    return true;
}

bool cObjectManagerDX11::drawMeshWithStates(cMesh* m) {
    ID3D11DeviceContext* c = ctx();
    if (!c) return false;
    const float factor[4] = {0, 0, 0, 0};
    // The states are set before the mesh is tested, so they hold even when the call returns false.
    c->RSSetState(cullBack);
    c->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
    c->OMSetDepthStencilState(depthDefault, 0);
    if (!m || !m->drawRecord) return false;
    const meshDrawRecord& r = *m->drawRecord;
    if (crowdInstanceShader && renderPass != kPassDepthOfField) {
        const int entry = renderPass == kPassShadow ? 2 : 0;
        crowdInstanceShader->apply(r.vertexBuffer11, r.indexBuffer11, entry, entry);
    }
    UINT slot = 0;
    // Slots are numbered by position in the stage list and not by stageIndex. Outside the scene
    // pass the same slots are emptied.
    for (const textureStage& t : m->stages) bindTexture(slot++, renderPass == kPassScene ? t.texture : nullptr);
    drawMeshIndexed(m, primitiveIndices(m), 0);
    return true;
}

// Only the start of the list does any work; the closing call with on false returns at once.
void cObjectManagerDX11::beginSimpleList(bool on, cMesh*) {
    if (!on || !ctx()) return;
    ctx()->RSSetState(cullBack);
    ctx()->OMSetDepthStencilState(depthDefault, 0);
    // The near objects (the course's rails) are opaque lit white paint, as under Direct3D 9: their
    // shader would otherwise sample whatever texture an earlier draw left bound, and its light is
    // otherwise only written by the rail batches drawn later in the frame.
    const float factor[4] = {0, 0, 0, 0};
    ctx()->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
    if (railsShader) {
        const lightConstants l = lightOf(0.7f);
        update(railsShader->extraBuffer, &l);
    }
    bindWhitePaint(0);
}

void cObjectManagerDX11::beginStateList(bool on, cMesh*) {
    if (!on || !ctx()) return;
    // A zero count is the sign for queueInstance to begin a new batch at the start of the instance
    // buffer.
    crowdInstanceCount = 0;
    const float factor[4] = {0, 0, 0, 0};
    ctx()->RSSetState(cullBack);
    ctx()->OMSetDepthStencilState(depthDefault, 0);
    ctx()->OMSetBlendState(opaqueBlend, factor, 0xFFFFFFFF);
}

// Collects the records of many objects into one mapped buffer, which stays mapped from the first
// call until flushInstances draws it. All instances share the geometry of the mesh passed when the
// buffers were created, which is kept in crowdMesh.
void cObjectManagerDX11::queueInstance(cMesh* m, objectRecord* o) {
    if (!m || !o || !g_d3d11Device || !ctx()) return;
    const bool animated = k3dAnimatedCrowd();
    if (!crowdInstances) {
        D3D11_BUFFER_DESC desc{};
        desc.ByteWidth = kCrowdInstanceBytes;
        desc.Usage = D3D11_USAGE_DYNAMIC;
        desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        g_d3d11Device->CreateBuffer(&desc, nullptr, &crowdInstances);
        // The buffers have fixed sizes, so a smaller mesh leaves zeros at the end and a larger one
        // is cut off by the std::min limits.
        const size_t vertexBytes = animated ? 35632 : 5900, indexBytes = animated ? 10344 : 2904;
        std::vector<uint8_t> vertices(vertexBytes), indices(indexBytes);
        std::memcpy(vertices.data(), m->vertices.data(), std::min(vertexBytes, m->vertices.size()));
        if (!m->indices32.empty())
            std::memcpy(indices.data(), m->indices32.data(), std::min(indexBytes, m->indices32.size() * 4));
        else
            for (size_t i = 0; i < m->indices.size() && i * 4 < indexBytes; ++i) {
                // 16-bit indices are widened because flushInstances binds this buffer as 32-bit.
                const uint32_t wide = m->indices[i];
                std::memcpy(indices.data() + i * 4, &wide, 4);
            }
        D3D11_SUBRESOURCE_DATA data{vertices.data(), 0, 0};
        desc = {};
        desc.ByteWidth = static_cast<UINT>(vertexBytes);
        desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        g_d3d11Device->CreateBuffer(&desc, &data, &crowdPersonVertices);
        data.pSysMem = indices.data();
        desc.ByteWidth = static_cast<UINT>(indexBytes);
        desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
        g_d3d11Device->CreateBuffer(&desc, &data, &crowdPersonIndices);
        crowdMesh = m;
    }
    // Also reached again when earlier calls added no records. The buffer is then still mapped and
    // must be unmapped before it can be mapped anew.
    if (crowdInstanceCount == 0) {
        if (crowdWrite) ctx()->Unmap(crowdInstances, 0);
        crowdWrite = mapDiscard(crowdInstances);
    }
    auto* inst = dynamic_cast<cInstanceDX11*>(m->instancing);
    if (!inst || !crowdWrite) return;
    const int n = static_cast<int>(inst->records.size());
    // The buffer's room is the limit: further instances are left out.
    const int room = kCrowdInstanceBytes / kInstanceStride - crowdInstanceCount;
    // There is room for 480000 / 28 = 17142 records. With 17000 queued, a mesh with 300 records
    // adds only 142.
    const int taken = std::clamp(n, 0, room);
    // The flag is worked out once per object from the centre of its bounds, so all its instances
    // switch together. It is 1 inside the animated crowd distance, and stays 0 without a camera.
    float near = 0.0f;
    if (cCameraBase* c = cameraZero()) {
        const Vec3 centre = o->position + o->bounds.worldCentre;
        const Vec3 d = centre - c->position;
        near = k3dAnimatedCrowdDistance() > std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) ? 1.0f : 0.0f;
    }
    for (int i = 0; i < taken; ++i) {
        auto& record = inst->records[static_cast<size_t>(i)];
        if (animated) {
            // startValues is indexed in step with records and must be at least as long. Because
            // frame is a reference, the wrap to 0 is stored; updateCrowdAnimation only ever adds.
            float& frame = inst->startValues[static_cast<size_t>(i)];
            if (frame >= kCrowdAnimationFrames) frame = 0;
            // Turns the frame into an offset of 29 * 4 = 116 per frame, so frame 2 gives 232.
            record[4] = frame * kCrowdBones * 4;
            record[6] = near;
        }
        std::memcpy(crowdWrite + static_cast<size_t>(crowdInstanceCount + i) * kInstanceStride, record.data(),
                    kInstanceStride);
    }
    crowdInstanceCount += taken;
}

// Ends the batch begun by queueInstance with a single instanced draw. An empty batch returns
// before anything is changed.
void cObjectManagerDX11::flushInstances() {
    ID3D11DeviceContext* c = ctx();
    if (!c || crowdInstanceCount == 0 || !crowdInstances || !crowdInstanceShader) return;
    // Direct3D 11 cannot draw from a mapped buffer. The pointer is cleared as well, so the next
    // batch does not unmap a second time.
    if (crowdWrite) c->Unmap(crowdInstances, 0);
    crowdWrite = nullptr;
    const bool animated = k3dAnimatedCrowd();
    crowdInstanceShader->setWorld(mat4Identity());
    const int entry = renderPass == kPassShadow ? 2 : renderPass == kPassDepthOfField ? 1 : 0;
    crowdInstanceShader->apply(crowdPersonVertices, crowdPersonIndices, entry, entry);
    ID3D11Buffer* streams[2] = {crowdPersonVertices, crowdInstances};
    const UINT strides[2] = {static_cast<UINT>(animated ? kAnimatedPersonStride : kPersonStride), kInstanceStride};
    const UINT offsets[2] = {0, 0};
    // The streams and the index format are set after apply, so that both the person's vertices and
    // the per-instance records are in place for the draw whatever apply bound.
    c->IASetVertexBuffers(0, 2, streams, strides, offsets);
    c->IASetIndexBuffer(crowdPersonIndices, DXGI_FORMAT_R32_UINT, 0);
    if (renderPass == kPassScene && animated) {
        // Slots whose image does not exist stay null and are therefore emptied, not left with an
        // older picture.
        ID3D11ShaderResourceView* views[kInstanceIdSlots] = {};
        for (size_t i = 0; i < instanceIds.size() && i < kInstanceIdSlots; ++i)
            if (imageExists(instanceIds[i])) views[i] = viewOf(imageData(instanceIds[i]));
        c->PSSetShaderResources(0, kInstanceIdSlots, views);
    } else if (renderPass == kPassScene && crowdMesh) {
        for (const textureStage& t : crowdMesh->stages) bindTexture(static_cast<UINT>(std::max(t.stageIndex, 0)), t.texture);
    } else {
        clearTextures(crowdMesh ? static_cast<UINT>(std::max<size_t>(crowdMesh->stages.size(), 1)) : 1);
    }
    if (animated) c->VSSetShaderResources(1, 1, &crowdAnimationView);
    c->DrawIndexedInstanced(animated ? kAnimatedCrowdIndices : kCrowdIndices, static_cast<UINT>(crowdInstanceCount), 0,
                            0, 0);
    // Back to zero so the next queueInstance maps the buffer afresh.
    crowdInstanceCount = 0;
}

void cObjectManagerDX11::updateCrowdAnimation() {
    const double frameTime = k3dTimeSeconds();
    crowdClock += frameTime;
    // Lets the crowd advance at most once per 0.05 seconds. With 0.016-second frames from a fresh
    // clock, the fourth call gets through at 0.064.
    if (crowdClock - crowdClockStep < 0.05) return;
    crowdClockStep = crowdClock;
    // The step comes from the latest frame time and is rounded up to whole frames: 0.016 seconds
    // gives ceil(0.08) = 1 and 0.25 seconds gives ceil(1.25) = 2.
    const float advance = std::ceil(static_cast<float>(frameTime) * 5.0f);
    for (objectRecord* o : classThreeList)
        if (o)
            for (cMesh* m : o->meshes)
                if (auto* inst = m ? dynamic_cast<cInstanceDX11*>(m->instancing) : nullptr)
                    for (float& frame : inst->startValues) frame += advance;
}

// Works in two parts: groups marked in groupModel are merged into one draw of a shared small
// model, and the remaining groups each get a draw of camera-facing quads.
void cObjectManagerDX11::drawBillboardsInstanced() {
    ID3D11DeviceContext* c = ctx();
    if (!c || !modelInstances || !billboardsInstanceShader) return;
    cCameraBase* camera = cameraZero();
    const auto distanceTo = [camera](const objectRecord* o) {
        // Without a camera every distance is 0, so the shadow pass leaves nothing out.
        if (!camera) return 0.0f;
        const Vec3 d = o->position - camera->position;
        return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    };
    billboardsInstanceShader->setWorld(mat4Identity());
    const UINT offsets[2] = {0, 0};
    // Instanced small models.
    if (uint8_t* write = mapDiscard(modelInstances)) {
        // The ordinal is both the picture's slot and the number stored in each record. It advances
        // only for groups that are used: if groups 2 and 5 are the only models, they get 0 and 1.
        // At 20 the loop stops.
        int written = 0, ordinal = 0;
        ID3D11ShaderResourceView* views[kModelBillboardSlots] = {};
        for (int g = 0; g < kBillboardGroups && ordinal < kModelBillboardSlots; ++g) {
            const auto& list = billboardLists[static_cast<size_t>(g)];
            if (!groupModel[static_cast<size_t>(g)] || list.empty()) continue;
            const objectRecord* first = list.front();
            if (first && !first->meshes.empty() && first->meshes.front() && !first->meshes.front()->stages.empty())
                views[ordinal] = viewOf(first->meshes.front()->stages.front().texture);
            for (const objectRecord* o : list) {
                // The buffer takes 280000 / 28 = 10000 records. A null entry also ends the group's
                // list here.
                if (!o || written >= kBillboardInstanceBytes / kInstanceStride) break;
                if (renderPass == kPassShadow && distanceTo(o) > 1000.0f) continue;
                // Position and scale take 24 bytes and the ordinal the last 4, filling the 28-byte
                // stride.
                const float record[6] = {o->position.x, o->position.y, o->position.z, o->scale.x, o->scale.y, o->scale.z};
                uint8_t* at = write + static_cast<size_t>(written) * kInstanceStride;
                std::memcpy(at, record, 24);
                const int32_t ord = ordinal;
                std::memcpy(at + 24, &ord, 4);
                ++written;
            }
            ++ordinal;
        }
        c->Unmap(modelInstances, 0);
        if (written > 0) {
            // The models' pictures take slots 8 to 11 too, where the cascades keep their maps and
            // comparison samplers (a colour picture read through those draws black): the slots
            // take the default sampler, as the other picture slots, for this draw and get the
            // cascades back after it.
            c->PSSetShaderResources(0, kModelBillboardSlots, views);
            const std::array<ID3D11SamplerState*, kMaxCascades> plain{};
            c->PSSetSamplers(8, kMaxCascades, plain.data());
            billboardsInstanceShader->apply(billboardModelVertices, billboardModelIndices, 0, 0);
            ID3D11Buffer* streams[2] = {billboardModelVertices, modelInstances};
            const UINT strides[2] = {20, kInstanceStride};
            c->IASetVertexBuffers(0, 2, streams, strides, offsets);
            c->IASetIndexBuffer(billboardModelIndices, DXGI_FORMAT_R16_UINT, 0);
            c->DrawIndexedInstanced(kBillboardModelIndices, static_cast<UINT>(written), 0, 0, 0);
            // Puts the cascade maps and comparison samplers back into slots 8 to 11, which this
            // draw had taken over.
            bindCascades();
        }
    }
    // Camera-facing quads, one draw per group.
    c->RSSetState(cullNone);
    // Degrees to radians. All quads share the one angle of camera 0, so they turn about y only and
    // not individually.
    const float angle = camera ? camera->angleY * 3.14159265f / 180.0f : 0.0f;
    for (int g = 0; g < kBillboardGroups; ++g) {
        const auto& list = billboardLists[static_cast<size_t>(g)];
        if (groupModel[static_cast<size_t>(g)] || list.empty() || !quadInstances) continue;
        const objectRecord* first = list.front();
        if (first && !first->meshes.empty() && first->meshes.front() &&
            first->meshes.front()->vertices.size() >= kQuadVertexUsed) {
            // The quad buffer is shared by all groups, so each writes its own corners before its
            // draw. The box limits the copy to the 80 bytes checked above; the buffer itself is
            // larger.
            const D3D11_BOX box{0, 0, 0, kQuadVertexUsed, 1, 1};
            c->UpdateSubresource(quadVertices, 0, &box, first->meshes.front()->vertices.data(), 0, 0);
        }
        // Discarding gives each group fresh memory, so the draw already issued for the group
        // before keeps its own records.
        uint8_t* write = mapDiscard(quadInstances);
        if (!write) continue;
        int written = 0;
        cImageData* texture = nullptr;
        for (const objectRecord* o : list) {
            if (!o || written >= kBillboardInstanceBytes / kInstanceStride) break;
            // Small objects, with a scaled radius below 10, cast shadows only within 100 units;
            // larger ones reach 1000.
            const float reach = o->bounds.scaledRadius < 10.0f ? 100.0f : 1000.0f;
            if (renderPass == kPassShadow && distanceTo(o) > reach) continue;
            const float record[7] = {o->position.x, o->position.y, o->position.z, angle, o->scale.x, o->scale.y, 0};
            std::memcpy(write + static_cast<size_t>(written) * kInstanceStride, record, kInstanceStride);
            ++written;
            // The last record written decides the picture, which is then used for the whole group.
            texture = !o->meshes.empty() && o->meshes.front() && !o->meshes.front()->stages.empty()
                          ? o->meshes.front()->stages.front().texture
                          : nullptr;
        }
        c->Unmap(quadInstances, 0);
        // A group with nothing written, or without a usable picture, is not drawn.
        if (written == 0 || !viewOf(texture)) continue;
        billboardsInstanceShader->apply(quadVertices, quadIndices, 1, 1);
        ID3D11Buffer* streams[2] = {quadVertices, quadInstances};
        const UINT strides[2] = {20, kInstanceStride};
        c->IASetVertexBuffers(0, 2, streams, strides, offsets);
        c->IASetIndexBuffer(quadIndices, DXGI_FORMAT_R16_UINT, 0);
        bindTexture(0, texture);
        c->DrawIndexedInstanced(6, static_cast<UINT>(written), 0, 0, 0);
    }
}

// Merges the visible meshes of the flush list into one dynamic vertex and index pair and draws
// them in a single call. The pair is made on first use, and only after createFlushBuffers has
// supplied its buffers and counts.
void cObjectManagerDX11::drawFlushBatches() {
    ID3D11DeviceContext* c = ctx();
    if (!c || !railsShader || !flushVertexBuffers[0] || !flushIndexBuffers[0] || railsVertexCount <= 0 ||
        railsIndexCount <= 0)
        return;
    if (!railsVertices) {
        // The factor is held at 1 or more, so the pair never comes out smaller than the counted
        // rails. A count of 1000 with factor 3 gives room for 3000.
        const float factor = std::max(k3dCore.dynamicBufferFactor, 1.0f);
        railsVertexLimit = static_cast<int32_t>(railsVertexCount * factor);
        railsIndexLimit = static_cast<int32_t>(railsIndexCount * factor);
        D3D11_BUFFER_DESC desc{};
        desc.Usage = D3D11_USAGE_DYNAMIC;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_WRITE;
        desc.ByteWidth = static_cast<UINT>(railsVertexLimit) * kRailsStride;
        desc.BindFlags = D3D11_BIND_VERTEX_BUFFER;
        g_d3d11Device->CreateBuffer(&desc, nullptr, &railsVertices);
        desc.ByteWidth = static_cast<UINT>(railsIndexLimit) * 4;
        desc.BindFlags = D3D11_BIND_INDEX_BUFFER;
        g_d3d11Device->CreateBuffer(&desc, nullptr, &railsIndices);
        railsVertexAt = railsIndexAt = 0;
    }
    if (!railsVertices || !railsIndices) return;
    // The totals are needed before mapping, as they decide between appending and starting over.
    // Hidden meshes are left out here and again when copying, and the two tests must agree.
    int64_t vertices = 0, indices = 0;
    for (const objectRecord* o : flushList)
        if (o)
            for (const cMesh* m : o->meshes)
                if (m && m->limbVisible) vertices += m->vertexCount, indices += m->indexCount;
    // No-overwrite promises not to touch data the GPU may still be reading, which holds because
    // writing goes on from the current position. When the totals would reach a limit, say 600 +
    // 500 against 1000, both positions return to 0 and the old contents are discarded.
    D3D11_MAP mode = D3D11_MAP_WRITE_NO_OVERWRITE;
    if (railsVertexAt + vertices >= railsVertexLimit || railsIndexAt + indices >= railsIndexLimit) {
        railsVertexAt = railsIndexAt = 0;
        mode = D3D11_MAP_WRITE_DISCARD;
    }
    uint8_t* vertexWrite = mapDiscard(railsVertices, mode);
    uint8_t* indexWrite = mapDiscard(railsIndices, mode);
    // Taken after a possible restart, so the draw covers just the indices added by this call.
    const int32_t firstIndex = railsIndexAt;
    if (vertexWrite && indexWrite) {
        for (const objectRecord* o : flushList) {
            if (!o) continue;
            int64_t v = 0, i = 0;
            for (const cMesh* m : o->meshes)
                if (m && m->limbVisible) v += m->vertexCount, i += m->indexCount;
            // Filling up to exactly the counted rails still fits.
            if (railsVertexAt + v > railsVertexCount || railsIndexAt + i > railsIndexCount) break;
            for (const cMesh* m : o->meshes) {
                if (!m || !m->limbVisible) continue;
                const size_t bytes = std::min(static_cast<size_t>(m->vertexCount) * kRailsStride, m->vertices.size());
                std::memcpy(vertexWrite + static_cast<size_t>(railsVertexAt) * kRailsStride, m->vertices.data(), bytes);
                auto* out = reinterpret_cast<uint32_t*>(indexWrite) + railsIndexAt;
                for (int k = 0; k < m->indexCount; ++k) {
                    const uint32_t index = !m->indices32.empty() ? m->indices32[static_cast<size_t>(k)]
                                           : static_cast<size_t>(k) < m->indices.size() ? m->indices[static_cast<size_t>(k)]
                                                                                        : 0;
                    // Indices are shifted to the mesh's place in the merged buffer, which lets one
                    // draw with base vertex 0 cover them all: index 5 of a mesh placed at vertex
                    // 200 becomes 205.
                    out[k] = index + static_cast<uint32_t>(railsVertexAt);
                }
                // The positions move on only after the indices are written, since the shift above
                // needs the mesh's first vertex.
                railsVertexAt += m->vertexCount;
                railsIndexAt += m->indexCount;
                usedPrimitives += m->indexCount / 3;
            }
        }
    }
    // Tested one by one, because one buffer may have been mapped while the other failed.
    if (vertexWrite) c->Unmap(railsVertices, 0);
    if (indexWrite) c->Unmap(railsIndices, 0);
    const int32_t count = railsIndexAt - firstIndex;
    if (count <= 0) return;
    railsShader->setWorld(mat4Identity());
    const lightConstants l = lightOf(0.7f);
    update(railsShader->extraBuffer, &l);
    // The rails are lit white paint (untextured, as under Direct3D 9), whatever an earlier draw
    // left bound.
    bindWhitePaint(0);
    const int entry = renderPass == kPassShadow ? 1 : 0;
    railsShader->apply(railsVertices, railsIndices, entry, entry);
    // Set after apply to make sure the merged 32-bit indices are read at their full width.
    c->IASetIndexBuffer(railsIndices, DXGI_FORMAT_R32_UINT, 0);
    c->DrawIndexed(static_cast<UINT>(count), static_cast<UINT>(firstIndex), 0);
}

// Draws the sky around the camera with depth off, so it neither hides nor is hidden by depth.
// Returns 0 only without a context, object or generic shader, and 1 otherwise.
int cObjectManagerDX11::drawSkyObject(objectRecord* o, bool lit) {
    ID3D11DeviceContext* c = ctx();
    if (!c || !o || !genericShader) return 0;
    c->RSSetState(cullNone);
    c->OMSetDepthStencilState(depthOff, 0);
    cCameraBase* camera = screenViewDrawing ? cameraGet(engineSettings.passCamera) : cameraZero();
    if (camera) {
        // The object itself is moved to the camera, 930 units higher, and its world matrix is
        // rebuilt before setObject hands it to the shader. While a screen view is drawn the pass
        // camera is followed instead of camera 0.
        o->position = camera->position;
        o->position.y += 930.0f;
        mat4Translation(o->worldMatrix, o->position.x, o->position.y, o->position.z);
    }
    genericShader->setObject(o);
    for (cMesh* m : o->meshes) {
        if (!m || !m->drawRecord) continue;
        // By day the picture is the sky's own light, drawn as it is as under Direct3D 9; lit (at
        // night) it takes the ambient shade.
        genericShader->apply(m->drawRecord->vertexBuffer11, m->drawRecord->indexBuffer11, 0, lit ? 4 : 3);
        c->PSSetSamplers(0, 1, &linearWrap);
        bindTexture(0, m->stages.empty() ? nullptr : m->stages.front().texture);
        drawMeshIndexed(m, primitiveIndices(m), 0);
    }
    // Later draws expect culling and depth testing, so both are turned back on.
    c->RSSetState(cullBack);
    c->OMSetDepthStencilState(depthDefault, 0);
    return 1;
}

void cObjectManagerDX11::setFrameConstants() {
    const Mat4 v = inverseTransposedView();
    // The order is the buffer's layout: two matrices, then two groups of four floats. The position
    // comes from the camera of the current pass but the look from camera 0, so the two can differ
    // while another view is drawn.
    struct {
        Mat4 light;
        Mat4 view;
        float camera[4];
        float look[4];
    } frame{};
    frame.light = mat4Identity();
    frame.view = v;
    if (cCameraBase* current = cameraGet(engineSettings.passCamera))
        frame.camera[0] = current->position.x, frame.camera[1] = current->position.y,
        frame.camera[2] = current->position.z;
    if (cCameraBase* c0 = cameraZero()) frame.look[0] = c0->look.x, frame.look[1] = c0->look.y, frame.look[2] = c0->look.z;
    update(horseFrameConstants, &frame);
    if (ctx()) ctx()->RSSetState(cullBack);
    struct {
        Mat4 view;
        float time[4];
    } water{v, {waterTime, 0, 0, 0}};
    update(waterConstants, &water);
    // The water moves by a fixed step per call, not by elapsed time.
    waterTime += 0.001f;
    const float factor[4] = {0, 0, 0, 0};
    // Leaves alpha blending on, along with the back-face culling set above; a draw that needs
    // other states has to set them itself.
    if (ctx()) ctx()->OMSetBlendState(alphaBlend, factor, 0xFFFFFFFF);
}

}  // namespace K3D
