// The Direct3D 11 manager's construction: its shaders, constant buffers and device states, the
// mesh pools, the billboard, crowd and rails buffers, and the shader each object draws with.
#include "engine3d/manager/object_manager_dx11.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/mesh_dx11.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/render_state.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3dx11.h"

namespace K3D {

namespace {

// Vertex formats that shaderFor compares a mesh's fvf with: an object of shader kind 0 draws with
// the photo or crowd shader purely because its first mesh has one of these values.
constexpr uint32_t kPhotoFvf = 338;
constexpr uint32_t kCrowdFvf = 258;
// The largest value a 16-bit index can hold. It sizes the shared vertex blocks of indexed meshes
// and, counted in indices, the 16-bit index blocks too.
constexpr int kMax16BitVertices = 65535;
constexpr int kNonIndexedBlockVertices = 20000;
constexpr int k32BitBlockIndices = 393210;
constexpr int32_t kTagRails = 99;

// Makes a buffer in default or dynamic usage and returns null for no device, zero bytes or a
// refused creation, so callers test the pointer and not a result code. Direct3D 11 wants the CPU
// write flag on a dynamic buffer, so the two are set together. With no data the contents are
// undefined until something is uploaded.
ID3D11Buffer* makeBuffer(UINT bytes, UINT bind, bool dynamic, const void* data = nullptr) {
    if (!g_d3d11Device || bytes == 0) return nullptr;
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = bytes;
    desc.Usage = dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    desc.BindFlags = bind;
    desc.CPUAccessFlags = dynamic ? D3D11_CPU_ACCESS_WRITE : 0;
    D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    ID3D11Buffer* buffer = nullptr;
    if (FAILED(g_d3d11Device->CreateBuffer(&desc, data ? &initial : nullptr, &buffer))) return nullptr;
    return buffer;
}

// Deletes the record only. The buffers and blocks it points to belong to the pools, and the space
// the mesh took stays counted as used in its block. A mesh without a record passes through
// unharmed, because deleting null does nothing.
void freeDrawRecord11(cMesh* mesh) {
    delete mesh->drawRecord;
    mesh->drawRecord = nullptr;
}

// An instance is judged by the meshes of the object it was made from, not by its own list. Returns
// null when that list is empty, and the front entry may itself be null, so callers check the
// result.
const cMesh* firstMesh(const objectRecord* o) {
    const objectRecord* from = o->instanceOf ? o->instanceOf : o;
    return from->meshes.empty() ? nullptr : from->meshes.front();
}

// Appends the shader's first pixel entries again, compiled with the cascade sampling left out, and
// gives where each went (an entry that does not compile so keeps its shadowed self).
std::vector<int> addUnshadowedEntries(cShaderDX11* shader, size_t count) {
    // The compiler reads macros until the pair of nulls, so that pair has to stay last.
    static const D3D10_SHADER_MACRO kCascadesOff[] = {{"CASCADES_OFF", "1"}, {nullptr, nullptr}};
    std::vector<int> to;
    if (!shader) return to;
    // Position i of the result holds the index of the variant of entry i. With nine pixel entries
    // and a count of 1, the copy of entry 0 lands at index 9 and the result is {9}; if it fails to
    // compile the result is {0}. scenePixel relies on this layout.
    for (size_t i = 0; i < count && i < shader->pixelShaders.size(); ++i) {
        const std::string entry = shader->pixelShaders[i].name;  // the list grows below
        to.push_back(shader->addPixelShader(entry.c_str(), kCascadesOff)
                         ? static_cast<int>(shader->pixelShaders.size()) - 1
                         : static_cast<int>(i));
    }
    return to;
}

}  // namespace

// Builds one shader from its file. The first vertex and first pixel entry go through load and must
// succeed; the others are added in list order, so an entry's place in the list is the index it is
// later chosen by. checkedVertex and checkedPixel tell how many leading entries are required.
// Failure reports the given text and returns null.
std::unique_ptr<cShaderDX11> cObjectManagerDX11::compile(const char* file, std::initializer_list<const char*> vertexEntries,
                                                         std::initializer_list<const char*> pixelEntries, int kind,
                                                         const char* failure, size_t checkedVertex,
                                                         size_t checkedPixel) {
    auto shader = std::make_unique<cShaderDX11>();
    std::strncpy(shader->filePath, file, sizeof shader->filePath - 1);
    const auto fail = [&]() -> std::unique_ptr<cShaderDX11> {
        shaderFatalError(failure);
        return nullptr;
    };
    // A missing file ends with the shader's own text; a broken one with the compiler's report.
    if (FILE* f = std::fopen(file, "rb"))
        std::fclose(f);
    else
        return fail();
    if (!shader->load(file, *vertexEntries.begin(), *pixelEntries.begin(), kind) || !shader->createConstantBuffers())
        return fail();
    shader->setDefaultProjection();
    size_t i = 0;
    // The counter has already moved on when the limit is tested, so i - 1 is the entry's own
    // place. With checkedVertex 1, a failing second entry gives 1 < 1, which is false, and is
    // tolerated; with 2 it would be fatal. The pixel loop counts the same way.
    for (const char* entry : vertexEntries)
        if (i++ > 0 && !shader->addVertexShader(entry) && i - 1 < checkedVertex) return fail();
    i = 0;
    for (const char* entry : pixelEntries)
        if (i++ > 0 && !shader->addPixelShader(entry) && i - 1 < checkedPixel) return fail();
    return shader;
}

// Compiles the shaders first, then makes the constant buffers and hands them to the shaders, and
// makes the device states last. The generic shader acts as the maker of most constant buffers,
// even those that only other shaders use, so without it neither they nor the states exist.
cObjectManagerDX11::cObjectManagerDX11() {
    const bool animated = k3dAnimatedCrowd();
    sceneQuadShader = compile("3D/shaders/dx11/rift_quad.fx", {"VS1234"}, {"PS1234"}, 0, "Failed to load scene shader");
    genericShader = compile("3D/shaders/dx11/generic.fx", {"VS1234", "VertexShadowDepth", "VS_Sky", "RealtimeShadowsVS"},
                            {"PS1234", "PixelShadowDepth", "PS_VertexShading", "PS_Sky", "PS_Ambient", "PS_Material",
                             "RealtimeShadowsPS", "PS_Alpha", "PS_Unlit"},
                            0, "Failed to load generic shader");
    crowdShader = compile("3D/shaders/dx11/crowd.fx", {"VS1234", "VertexShadowDepth", "RealtimeShadowsVS"},
                          {"PS1234", "PixelShadowDepth", "RealtimeShadowsPS"}, 3, "Failed to load crowd shader");
    // Both variants fill the same member and keep the same order of entries, so code that picks an
    // entry by index need not know which was compiled. Only the animated one gets the extra
    // constant buffer made further down.
    if (animated)
        crowdInstanceShader = compile("3D/shaders/dx11/crowd_instance_animation.fx",
                                      {"VS_Animating", "VertexShadowDepth", "RealtimeShadowsVS"},
                                      {"PS_Basic", "PixelShadowDepth", "RealtimeShadowsPS"}, 11,
                                      "Failed to load crowd shader");
    else
        crowdInstanceShader = compile("3D/shaders/dx11/crowd_instance.fx",
                                      {"VS_Basic", "VertexShadowDepth", "RealtimeShadowsVS"},
                                      {"PS_Basic", "PixelShadowDepth", "RealtimeShadowsPS"}, 9,
                                      "Failed to load crowd shader");
    crowdShadowsShader = compile("3D/shaders/dx11/crowd_shadows.fx", {"VS1234"}, {"PS1234"}, 3,
                                 "Failed to load crowd shadows shader");
    stallShadowsShader = compile("3D/shaders/dx11/stall_shadows.fx", {"VS1234"}, {"PS1234"}, 0,
                                 "Failed to load stall shadows shader");
    shadowMeshesShader = compile("3D/shaders/dx11/shadow_meshes.fx", {"VS1234"}, {"PS1234"}, 7,
                                 "Failed to load general shadows shader");
    // The water shader's second entry points are optional.
    waterShader = compile("3D/shaders/dx11/water.fx", {"VS", "VS1"}, {"ReflRefr", "PS1"}, 0,
                          "Failed to load water shader", 1, 1);
    photosShader = compile("3D/shaders/dx11/photos.fx", {"VS1234", "VertexShadowDepth"}, {"PS1234", "PixelShadowDepth"},
                           1, "Failed to load photo shader");
    tvShader = compile("3D/shaders/dx11/tv.fx", {"VS1234", "VertexShadowDepth"}, {"PS1234", "PixelShadowDepth"}, 0,
                       "Failed to load photo shader");
    horseShader = compile("3D/shaders/dx11/horse.fx", {"VS", "VertexShadow", "VS_Animated", "VS_Simple", "VS_AnimatedNumber"},
                          {"PS", "PS_NoTexture", "PS_Texture", "PixelShadow", "PS_White"}, 6,
                          "Failed to load horse shader");
    // PS1234 of the generic shader and PS, PS_NoTexture and PS_Texture of the horse's.
    genericUnshadowed = addUnshadowedEntries(genericShader.get(), 1);
    horseUnshadowed = addUnshadowedEntries(horseShader.get(), 3);
    billboardsInstanceShader = compile("3D/shaders/dx11/billboards_instance.fx", {"VS_Basic", "VS_Basic2D"},
                                       {"PS_Basic", "PS_Basic2D"}, 8, "Failed to load billboard shader");
    billboardsShader = compile("3D/shaders/dx11/billboards.fx", {"VS1234", "VertexShadowDepth"},
                               {"PS1234", "PixelShadowDepth"}, 3, "Failed to load billboard shader");

    // The extra constant buffers, in the order of the shaders' lists.
    const auto addBoth = [](cShaderDX11* shader, ID3D11Buffer* buffer) {
        if (!shader || !buffer) return;
        shader->addConstantBuffer(false, buffer);
        shader->addConstantBuffer(true, buffer);
    };
    if (animated && crowdInstanceShader) {
        crowdAnimationConstants = crowdInstanceShader->createConstantBuffer(16);
        addBoth(crowdInstanceShader.get(), crowdAnimationConstants);
    }
    if (!genericShader) return;  // only when a test's fatal error returns
    // Direct3D 11 takes constant buffers only in multiples of 16 bytes, which each of these
    // literal sizes is. A bone matrix takes 64 bytes, four rows of four floats. The manager keeps
    // these pointers and releases each once in its destructor, however many shaders share it.
    waterConstants = genericShader->createConstantBuffer(80);
    horseFrameConstants = genericShader->createConstantBuffer(160);
    horseSpareConstants = genericShader->createConstantBuffer(64);
    boneConstants = genericShader->createConstantBuffer(kMaxBoneMatrices * 64);
    horseNumberConstants = genericShader->createConstantBuffer(16);
    sharedViewConstants = genericShader->createConstantBuffer(64);
    colourAConstants = genericShader->createConstantBuffer(32);
    colourBConstants = genericShader->createConstantBuffer(32);
    cascadeConstants = genericShader->createConstantBuffer(kCascadeConstantBytes);
    addBoth(waterShader.get(), waterConstants);
    // The order of this list fixes the places of the four buffers in the horse shader: frame,
    // spare, bones, number. Reordering it would feed the shader the wrong data without any error.
    for (ID3D11Buffer* b : {horseFrameConstants, horseSpareConstants, boneConstants, horseNumberConstants})
        addBoth(horseShader.get(), b);
    for (cShaderDX11* s : {billboardsShader.get(), genericShader.get(), billboardsInstanceShader.get(), photosShader.get()})
        addBoth(s, sharedViewConstants);
    // A shared buffer need not have the same place in each shader. colourBConstants is the third
    // one added to the generic shader, after the view and colour A, but the second one added to
    // the photo shader, which gets no colour A.
    addBoth(genericShader.get(), colourAConstants);
    addBoth(genericShader.get(), colourBConstants);
    addBoth(photosShader.get(), colourBConstants);
    genericShader->createExtraConstantBuffer();
    createStates();
}

// Virtual calls from a destructor run this class's versions, and once it ends the base class can
// no longer reach them, so the buffers and pools have to be freed here. The mesh pools and crowd
// buffers are unmapped on the way. The shadow manager goes through its own release and is not
// deleted directly.
cObjectManagerDX11::~cObjectManagerDX11() {
    releaseAllBuffers(true);
    releaseMeshPools();
    releaseBillboardModel();
    releaseCrowdBuffers();
    com::release(crowdAnimationView);
    com::release(crowdAnimationTexture);
    for (ID3D11Buffer** b : {&crowdAnimationConstants, &waterConstants, &horseFrameConstants, &horseSpareConstants,
                             &boneConstants, &horseNumberConstants, &sharedViewConstants, &colourAConstants,
                             &colourBConstants, &cascadeConstants})
        com::release(*b);
    releaseStates();
    if (shadowManager) shadowManager->release();
}

// Makes the fixed set of device states once, so that drawing only binds them. Each descriptor is
// reused and altered between calls, so a state inherits whatever the one before it set; moving a
// call changes the states that follow. Without a device nothing is made.
void cObjectManagerDX11::createStates() {
    ID3D11Device* d = g_d3d11Device;
    if (!d) return;
    D3D11_BLEND_DESC blend{};
    // Colour is mixed by source alpha while the alpha channel adds up. A source alpha of 0.25 over
    // a stored 0.5 gives a quarter of the new colour plus three quarters of the old, and a stored
    // alpha of 0.75.
    blend.RenderTarget[0] = {TRUE,
                             D3D11_BLEND_SRC_ALPHA,
                             D3D11_BLEND_INV_SRC_ALPHA,
                             D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_ONE,
                             D3D11_BLEND_ONE,
                             D3D11_BLEND_OP_ADD,
                             D3D11_COLOR_WRITE_ENABLE_ALL};
    d->CreateBlendState(&blend, &alphaBlend);
    blend.RenderTarget[0].BlendEnable = FALSE;
    d->CreateBlendState(&blend, &opaqueBlend);

    // Stencil operations that keep the value and a test that passes: even in the states with
    // stencil switched on, no pixel is rejected or marked by it.
    const D3D11_DEPTH_STENCILOP_DESC always{D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                            D3D11_COMPARISON_ALWAYS};
    // Tests depth without writing it, so surfaces drawn this way are hidden by nearer ones but do
    // not hide what is drawn after them.
    D3D11_DEPTH_STENCIL_DESC depth{TRUE, D3D11_DEPTH_WRITE_MASK_ZERO, D3D11_COMPARISON_LESS_EQUAL, FALSE, 0xFF, 0xFF,
                                   always, always};
    d->CreateDepthStencilState(&depth, &depthReadOnly);
    // With the depth test off Direct3D writes no depth either, whatever the write mask says. The
    // mask matters for the next state, which only turns the test back on and so both tests and
    // writes. Less-or-equal lets geometry drawn again at the same depth pass.
    depth = {FALSE, D3D11_DEPTH_WRITE_MASK_ALL, D3D11_COMPARISON_LESS_EQUAL, TRUE, 0xFF, 0xFF, always, always};
    d->CreateDepthStencilState(&depth, &depthOff);
    depth.DepthEnable = TRUE;
    d->CreateDepthStencilState(&depth, &depthDefault);

    D3D11_RASTERIZER_DESC raster{D3D11_FILL_SOLID, D3D11_CULL_BACK, FALSE, 0, 0.0f, 0.0f, TRUE, FALSE, FALSE, FALSE};
    d->CreateRasterizerState(&raster, &cullBack);
    raster.CullMode = D3D11_CULL_NONE;
    d->CreateRasterizerState(&raster, &cullNone);

    D3D11_SAMPLER_DESC sampler{D3D11_FILTER_MIN_MAG_MIP_LINEAR, D3D11_TEXTURE_ADDRESS_WRAP, D3D11_TEXTURE_ADDRESS_WRAP,
                               D3D11_TEXTURE_ADDRESS_WRAP, 0.0f, 1, D3D11_COMPARISON_NEVER, {0, 0, 0, 0}, 0.0f,
                               D3D11_FLOAT32_MAX};
    d->CreateSamplerState(&sampler, &linearWrap);
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_CLAMP;
    sampler.MaxAnisotropy = 4;
    d->CreateSamplerState(&sampler, &pointClamp);
    // Keeps the clamped addressing set for the point sampler, so lookups beyond the map's edge
    // read its border texels and do not wrap round. The sampler compares first and filters the
    // results: the reference passes where it is less than or equal to the stored depth, and if two
    // of four equally weighted texels pass, the lookup gives 0.5.
    sampler.Filter = D3D11_FILTER_COMPARISON_MIN_MAG_LINEAR_MIP_POINT;
    sampler.ComparisonFunc = D3D11_COMPARISON_LESS_EQUAL;
    sampler.MaxAnisotropy = 1;
    d->CreateSamplerState(&sampler, &shadowCompare);
}

void cObjectManagerDX11::releaseStates() {
    com::release(alphaBlend);
    com::release(opaqueBlend);
    com::release(depthReadOnly);
    com::release(depthOff);
    com::release(depthDefault);
    com::release(cullBack);
    com::release(cullNone);
    com::release(linearWrap);
    com::release(pointClamp);
    com::release(shadowCompare);
}

// Loads a square texture of four floats per texel from a file that starts with three 32-bit
// integers, of which the first is the side and the third the number of data bytes. The old texture
// and view are released before the file is opened, so a missing or damaged file leaves the crowd
// without animation data, not with the previous set.
void cObjectManagerDX11::loadCrowdAnimation(const char* path) {
    com::release(crowdAnimationView);
    com::release(crowdAnimationTexture);
    FILE* f = path ? std::fopen(path, "rb") : nullptr;
    if (!f) return;
    int32_t head[3] = {};
    const bool read = std::fread(head, 4, 3, f) == 3;
    const int32_t side = head[0], bytes = head[2];
    // The texel data must fill the square exactly; anything else is a damaged file.
    const bool sane = read && side > 0 && side <= 8192 && static_cast<int64_t>(bytes) == int64_t{side} * side * 16;
    std::vector<uint8_t> texels(sane ? static_cast<size_t>(bytes) : 0);
    const bool complete = sane && std::fread(texels.data(), 1, texels.size(), f) == texels.size();
    std::fclose(f);
    if (!complete || !g_d3d11Device) return;
    D3D11_TEXTURE2D_DESC desc{};
    desc.Width = desc.Height = static_cast<UINT>(side);
    desc.MipLevels = desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_R32G32B32A32_FLOAT;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    const D3D11_SUBRESOURCE_DATA data{texels.data(), static_cast<UINT>(side) * 16, 0};
    if (FAILED(g_d3d11Device->CreateTexture2D(&desc, &data, &crowdAnimationTexture))) {
        shaderFatalError("Failed to create crowd animation texture");
        return;
    }
    D3D11_SHADER_RESOURCE_VIEW_DESC view{};
    view.Format = desc.Format;
    view.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    view.Texture2D.MostDetailedMip = 0;
    view.Texture2D.MipLevels = 1;
    if (FAILED(g_d3d11Device->CreateShaderResourceView(crowdAnimationTexture, &view, &crowdAnimationView))) {
        shaderFatalError("Failed to create crowd animation resource view");
        return;
    }
    // The shader gets the side length in the first float, and the other three pad the buffer to
    // its 16 bytes. The upload comes only after texture and view exist, so the constant is not
    // changed by a failed load.
    const float constants[4] = {static_cast<float>(side), 0, 0, 0};
    if (crowdAnimationConstants && g_d3d11Context)
        g_d3d11Context->UpdateSubresource(crowdAnimationConstants, 0, nullptr, constants, 0, 0);
}

void cObjectManagerDX11::releaseBillboardModel() {
    for (ID3D11Buffer** b : {&billboardModelVertices, &billboardModelIndices, &modelInstances, &quadVertices,
                             &quadIndices, &quadInstances})
        com::release(*b);
}

void cObjectManagerDX11::releaseCrowdBuffers() {
    // crowdWrite is non-null while the instance buffer is mapped. It has to be unmapped before the
    // release, and the pointer cleared, since the memory it points to is gone afterwards.
    if (crowdWrite && crowdInstances && g_d3d11Context) g_d3d11Context->Unmap(crowdInstances, 0);
    crowdWrite = nullptr;
    crowdInstanceCount = 0;
    crowdMesh = nullptr;
    com::release(crowdInstances);
    com::release(crowdPersonVertices);
    com::release(crowdPersonIndices);
}

// The limits and write positions go back to zero with the buffers, so no position refers to a pair
// that has been released. railsVertexCount and railsIndexCount are left alone here;
// releaseAllBuffers clears those.
void cObjectManagerDX11::releaseRailsPair() {
    com::release(railsVertices);
    com::release(railsIndices);
    com::release(railsPaintView);
    com::release(railsPaint);
    railsVertexLimit = railsIndexLimit = 0;
    railsVertexAt = railsIndexAt = 0;
}

// Swaps a pixel entry for its variant without cascade sampling when the scene pass is drawn with
// cascades off. Other passes, negative indices, other shaders and entries without a variant keep
// their index. With cascades off, the horse's entry 1 becomes 6 if its variants compiled, while
// entry 3 stays 3.
int cObjectManagerDX11::scenePixel(const cShaderDX11* shader, int pixelIndex) const {
    if (cascadesOn || renderPass != kPassScene || pixelIndex < 0) return pixelIndex;
    const std::vector<int>* to = shader == genericShader.get() ? &genericUnshadowed
                                 : shader == horseShader.get() ? &horseUnshadowed
                                                               : nullptr;
    return to && static_cast<size_t>(pixelIndex) < to->size() ? (*to)[static_cast<size_t>(pixelIndex)] : pixelIndex;
}

// Chooses the shader by tag first and then by shader kind. It can rewrite the object's kind as it
// goes, so it is not a pure query. The result is a borrowed pointer owned by the manager. It is
// null for nonzero tags other than the rails, and for the rails until createFlushBuffers has
// compiled their shader.
cShaderDX11* cObjectManagerDX11::shaderFor(objectRecord* o) {
    if (o->tag == kTagRails) return railsShader.get();
    if (o->tag != 0) return nullptr;
    switch (o->shaderKind) {
        case 0: {
            const cMesh* m = firstMesh(o);
            // Recording kind 14 makes the finding permanent: a later call goes straight to the
            // photo shader without looking at the mesh. The crowd format below leaves the kind at
            // 0 and is looked up again each time.
            if (m && m->fvf == kPhotoFvf) {
                o->shaderKind = 14;
                return photosShader.get();
            }
            if (m && m->fvf == kCrowdFvf) return crowdInstanceShader.get();
            return genericShader.get();
        }
        case 1:
        case 2: return horseShader.get();
        case 3: return crowdInstanceShader.get();
        case 5: return crowdShadowsShader.get();
        case 6: return stallShadowsShader.get();
        case 7: return shadowMeshesShader.get();
        case 9: return waterShader.get();
        case 10: return tvShader.get();
        case 11: {
            // Untextured material meshes draw with the material colour.
            bool untextured = true;
            for (const cMesh* m : o->meshes) {
                if (!m) continue;
                if (m->subMaterials.empty()) {
                    untextured = false;
                    break;
                }
                for (const meshMaterial& s : m->subMaterials)
                    if (s.subsetPrimitives > 0 && s.texture) untextured = false;
            }
            // Kind 13 has no case of its own and falls to the default, so the shader stays the
            // generic one both now and on later calls; only the recorded kind changes.
            if (o->meshes.empty() || untextured) o->shaderKind = 13;
            return genericShader.get();
        }
        case 12:
        case 30: return crowdShader.get();
        case 14: return photosShader.get();
        case 40: return sceneQuadShader.get();
        default: return genericShader.get();
    }
}

// Makes the billboard buffers anew, fills them from the meshes of listed billboards and gives a
// shader to each object that lacks one. It needs the billboard lists and groupModel filled
// beforehand, because those decide which mesh goes into which buffer. Without a context the
// buffers are made but stay unfilled.
void cObjectManagerDX11::createDeviceResources() {
    copiedImage = nullptr;
    releaseCrowdBuffers();
    releaseBillboardModel();
    billboardModelVertices = makeBuffer(kBillboardModelVertexBytes, D3D11_BIND_VERTEX_BUFFER, false);
    billboardModelIndices = makeBuffer(kBillboardModelIndexBytes, D3D11_BIND_INDEX_BUFFER, false);
    modelInstances = makeBuffer(kBillboardInstanceBytes, D3D11_BIND_VERTEX_BUFFER, true);
    quadVertices = makeBuffer(kQuadVertexBytes, D3D11_BIND_VERTEX_BUFFER, false);
    quadIndices = makeBuffer(kQuadIndexBytes, D3D11_BIND_INDEX_BUFFER, false);
    quadInstances = makeBuffer(kBillboardInstanceBytes, D3D11_BIND_VERTEX_BUFFER, true);

    ID3D11DeviceContext* c = g_d3d11Context;
    bool modelDone = false, quadDone = false;
    for (int32_t number : k3dTables.objectNumbers) {
        objectRecord* o = objectGetPtr(number);
        if (!o || o->tag != kTagBillboard || o->meshes.empty() || !o->meshes.front() || !c) continue;
        const cMesh* m = o->meshes.front();
        bool model = false, listed = false;
        // An object is taken to belong to the first group that lists it, and that group's flag
        // tells whether its mesh is the model or the plain quad. Objects in no list are skipped.
        for (int g = 0; g < kBillboardGroups; ++g) {
            const auto& list = billboardLists[static_cast<size_t>(g)];
            if (std::find(list.begin(), list.end(), o) == list.end()) continue;
            listed = true;
            model = groupModel[static_cast<size_t>(g)] != 0;
            break;
        }
        if (!listed) continue;
        const auto upload = [&](ID3D11Buffer* vb, size_t vertexBytes, ID3D11Buffer* ib, size_t indexBytes) {
            // A mesh too short for the fixed size is not uploaded, since the copy would read past
            // the end of its array. For a buffer the box counts bytes from left to right, and its
            // other two dimensions must span exactly 0 to 1.
            if (vb && m->vertices.size() >= vertexBytes) {
                const D3D11_BOX box{0, 0, 0, static_cast<UINT>(vertexBytes), 1, 1};
                c->UpdateSubresource(vb, 0, &box, m->vertices.data(), 0, 0);
            }
            if (ib && m->indices.size() * 2 >= indexBytes) {
                const D3D11_BOX box{0, 0, 0, static_cast<UINT>(indexBytes), 1, 1};
                c->UpdateSubresource(ib, 0, &box, m->indices.data(), 0, 0);
            }
        };
        // All billboards of a sort share one geometry buffer, so only the first matching mesh
        // supplies it and later ones are passed over. Twelve index bytes are the six 16-bit
        // indices of two triangles.
        if (model && !modelDone) {
            upload(billboardModelVertices, kBillboardModelVertexBytes, billboardModelIndices, kBillboardModelIndices * 2);
            modelDone = true;
        } else if (!model && !quadDone) {
            upload(quadVertices, 80, quadIndices, 12);
            quadDone = true;
        }
    }
    releaseRailsPair();
    // Objects that already have a shader keep it. Those for which shaderFor gives null stay
    // without one and are asked about again on the next call.
    for (int32_t number : k3dTables.objectNumbers)
        if (objectRecord* o = objectGetPtr(number); o && !o->shader) o->shader = shaderFor(o);
}

// Binds the state that tests and writes depth, whichever value is passed.
void cObjectManagerDX11::setDepthState(bool) {
    if (g_d3d11Context) g_d3d11Context->OMSetDepthStencilState(depthDefault, 0);
}

// Does nothing when a shadow manager exists already or no maker is installed, so repeated calls
// are harmless. The distance and settings are given before the manager is linked back to this one.
void cObjectManagerDX11::createShadowManager() {
    if (shadowManager || !cascadedShadowsMaker) return;
    shadowManager = cascadedShadowsMaker();
    if (!shadowManager) return;
    shadowSettings = {4, 0, 1024};
    shadowManager->distance = 100.0f;
    shadowManager->initialise(shadowSettings.data());
    shadowManager->setManager(this);
}

// Draws the maps only during the shadow pass, outside screen views and with a shadow manager
// present; otherwise the call costs nothing and changes nothing.
void cObjectManagerDX11::renderShadowMaps() {
    if (renderPass != kPassShadow || screenViewDrawing || !shadowManager) return;
    shadowManager->renderMaps(k3dCore.shadowEffect);
}

void cObjectManagerDX11::resetLists() {
    blobShadowList.clear();
    emptyBillboardLists();
    defaultList.clear();
    updateList.clear();
    groupModel.fill(0);
    // Only the dynamic flag and the instancing slot are reset; the recorded capacities survive,
    // unlike in releaseAllBuffers with its counts cleared.
    for (auto& b : billboardBuffers) b.dynamic = 0, b.instancing = nullptr;
    cache.vertexFormat = cache.lastVertexFormat = 0;
    for (int i = 0; i < candidateCount(); ++i) candidateAt(i) = nullptr;
    cameraCache = nullptr;
    clearDrawCounters();
}

// Finds a shared block of the same format and usage with room, or appends a new one. It reserves
// nothing: the used counts move only when uploadMesh has placed the mesh, so a second request
// before that could be given the same space. Declaration and primitive type play no part here.
vertexPoolBlock* cObjectManagerDX11::allocVertexSpace(uint32_t fvf, const void*, int stride, int vertexCount,
                                                      int indexCount, bool dedicated, int, bool dynamic) {
    if (!g_d3d11Device || stride <= 0 || vertexCount <= 0) return nullptr;
    vertexPoolBlock** tail = &vertexPools;
    for (vertexPoolBlock* b = vertexPools; b; b = b->next) {
        tail = &b->next;
        // A dedicated request rejects every block but still walks the list, because the walk
        // leaves tail at the last link, where the new block is attached.
        if (dedicated || b->fvf != fvf || b->dynamic != (dynamic ? 1 : 0)) continue;
        // Used space is kept in 4-byte words and turned into vertices of this stride. With stride
        // 32, 8000 used words are 1000 vertices; in a block of 65535, 64534 more fit and 64535 do
        // not, as a block is never filled to its last entry by sharing.
        if (b->usedWords * 4 / stride + vertexCount >= b->capacity) continue;
        return b->buffer11 ? b : nullptr;
    }
    // A dedicated block is asked for at exactly the mesh's size. Shared blocks are larger, so that
    // many meshes can follow each other in one buffer and be drawn without changing it.
    int capacity = dedicated ? vertexCount : indexCount > 0 ? kMax16BitVertices : kNonIndexedBlockVertices;
    vertexPoolBlock* b = addPoolBlock(tail, capacity, vertexCount, &vertexPoolBlock::buffer11, [&](int entries) {
        return makeBuffer(static_cast<UINT>(entries) * static_cast<UINT>(stride), D3D11_BIND_VERTEX_BUFFER, dynamic);
    });
    if (!b) return nullptr;
    b->fvf = fvf;
    b->dynamic = dynamic ? 1 : 0;
    return b;
}

indexPoolBlock* cObjectManagerDX11::allocIndexSpace(int count, bool dedicated, bool wide) {
    if (!g_d3d11Device || count <= 0) return nullptr;
    indexPoolBlock** tail = &indexPools;
    for (indexPoolBlock* b = indexPools; b; b = b->next) {
        tail = &b->next;
        // Blocks hold either 16-bit or 32-bit indices, and mixing them would make the device read
        // the wrong width. The same strict test applies as for vertices: with 65000 of 65535 used,
        // 534 indices fit and 535 go to another block.
        if (!dedicated && b->indices32 == (wide ? 1 : 0) && count + b->used < b->capacity) return b;
    }
    int capacity = wide ? k32BitBlockIndices : kMax16BitVertices;
    indexPoolBlock* b = addPoolBlock(tail, capacity, count, &indexPoolBlock::buffer11, [&](int entries) {
        return makeBuffer(static_cast<UINT>(entries) * (wide ? 4u : 2u), D3D11_BIND_INDEX_BUFFER, false);
    });
    if (b) b->indices32 = wide ? 1 : 0;
    return b;
}

// Places a mesh in the pools and gives it a new draw record. It returns false for a mesh of
// another renderer, one without a vertex size, or when no space can be had. The old record is
// freed early, so a failure in allocation leaves the mesh with none, and the used counts are
// untouched because they move only after each upload.
bool cObjectManagerDX11::uploadMesh(objectRecord* o, cMesh* m, bool dedicated) {
    auto* mesh = dynamic_cast<cMeshDX11*>(m);
    if (!mesh || m->vertexSize <= 0) return false;
    // The shaders draw triangle lists only: a strip or fan (the primitive spheres, cylinders and
    // cones) becomes a list first, or it would be drawn as scattered triangles.
    meshStripFanToList(m);
    // Sets the shared release hook to this manager's version, so that a record made here is freed
    // by matching code.
    meshDrawRecordRelease = freeDrawRecord11;
    freeDrawRecord11(m);
    dedicated = dedicated || (o && o->shaderKind == 8);
    vertexPoolBlock* vb = allocVertexSpace(m->fvf, m->declaration, m->vertexSize, m->vertexCount, m->indexCount,
                                           dedicated, m->primitiveType, o && o->dynamicVertices);
    if (!vb) return false;
    const bool indexed = m->hasIndices() && m->indexCount > 0;
    indexPoolBlock* ib = indexed ? allocIndexSpace(m->indexCount, dedicated, !m->indices32.empty()) : nullptr;
    if (indexed && !ib) return false;
    auto* r = new meshDrawRecord();
    r->primitiveType = m->primitiveType;
    r->stride = m->vertexSize;
    r->vertexBuffer11 = vb->buffer11;
    r->vertexBlock = vb;
    // The mesh's indices stay relative to its own first vertex and this base is added when
    // drawing. With 800 used words and a vertex size of 32 the base is 100 and the upload starts
    // at byte 3200; 50 vertices then raise the used words by 400 to 1200.
    r->baseVertex = vb->usedWords * 4 / m->vertexSize;
    // The record holds the number of vertices to draw, while the pool below is charged with the
    // full vertexCount, because the whole array is uploaded.
    r->vertexCount = m->drawVertexCount;
    r->primitiveCount = m->primitiveCount;
    if (ib) {
        r->indexBuffer11 = ib->buffer11;
        r->indexBlock = ib;
        r->startIndex = ib->used;
        mesh->uploadIndices(ib->buffer11, static_cast<unsigned>(ib->used));
        ib->used += m->indexCount;
    }
    m->drawRecord = r;
    mesh->uploadVertices(o, vb->buffer11, static_cast<unsigned>(vb->usedWords * 4));
    vb->usedWords += m->vertexSize / 4 * m->vertexCount;
    vb->usedVertices += m->vertexCount;
    return true;
}

// Rewrites a dynamic object's vertices in the place uploadMesh gave them. Objects without dynamic
// vertices succeed with nothing done, and a mesh that was never uploaded fails. The counts are
// refreshed as well, so the mesh may draw fewer or more of its vertices than before.
bool cObjectManagerDX11::updateMeshVertices(objectRecord* o, cMesh* m) {
    if (!m || !m->drawRecord) return false;
    if (!o || !o->dynamicVertices) return true;
    meshDrawRecord& r = *m->drawRecord;
    vertexPoolBlock* b = r.vertexBlock;
    if (!b || !b->buffer11 || !g_d3d11Context) return false;
    // The first mesh to be updated maps the whole block and the others write through the same
    // pointer, so many updates cost one map. The block stays mapped on return: unlockPools has to
    // run before the device draws from it.
    if (!b->locked) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        if (FAILED(g_d3d11Context->Map(b->buffer11, 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped)) || !mapped.pData)
            return false;
        b->lockedData = static_cast<uint8_t*>(mapped.pData);
        b->locked = 1;
    }
    const size_t at = static_cast<size_t>(r.baseVertex) * static_cast<size_t>(r.stride);
    const size_t room = static_cast<size_t>(b->capacity) * static_cast<size_t>(r.stride);
    // The copy is held to the smallest of the vertex count, the array's real length and the room
    // left in the block. With stride 32, capacity 1000 and base 990, writing starts at byte 31680
    // of 32000, so a mesh of 640 bytes is cut to 320.
    const size_t bytes = std::min(static_cast<size_t>(std::max(m->vertexCount, 0)) * m->vertexSize, m->vertices.size());
    if (at < room) std::memcpy(b->lockedData + at, m->vertices.data(), std::min(bytes, room - at));
    r.vertexCount = m->drawVertexCount;
    r.primitiveCount = m->primitiveCount;
    return true;
}

// Ends the mappings that updateMeshVertices left open. Clearing lockedData with the flag makes the
// next update map the block again and not write through a dead pointer.
void cObjectManagerDX11::unlockPools() {
    for (vertexPoolBlock* b = vertexPools; b; b = b->next) {
        if (!b->locked) continue;
        if (g_d3d11Context) g_d3d11Context->Unmap(b->buffer11, 0);
        b->locked = 0;
        b->lockedData = nullptr;
    }
}

// Blocks still mapped are unlocked first, then the records go, then the blocks. Afterwards each
// mesh of the object table has to pass through uploadMesh again before it can be drawn.
void cObjectManagerDX11::releaseMeshPools() {
    unlockPools();
    // Draw records point into the blocks: the meshes lose them first.
    for (auto& slot : k3dTables.objectTable)
        if (slot)
            for (cMesh* m : slot->meshes)
                if (m && m->drawRecord) freeDrawRecord11(m);
    while (vertexPools) {
        vertexPoolBlock* next = vertexPools->next;
        com::release(vertexPools->buffer11);
        delete vertexPools;
        vertexPools = next;
    }
    while (indexPools) {
        indexPoolBlock* next = indexPools->next;
        com::release(indexPools->buffer11);
        delete indexPools;
        indexPools = next;
    }
}

// Releases the flush and rails buffers and zeroes the running totals in either case. Without
// clearCounts the billboard capacities, flush capacities and model flags are kept, so the buffers
// can be made again from them.
void cObjectManagerDX11::releaseAllBuffers(bool clearCounts) {
    // The groups hold no buffers of their own here: only their instancing slots are forgotten.
    for (auto& b : billboardBuffers) b.instancing = nullptr;
    for (auto& v : flushVertexBuffers) com::release(v);
    for (auto& i : flushIndexBuffers) com::release(i);
    releaseRailsPair();
    railsVertexCount = railsIndexCount = 0;
    billboardVertexTotal = billboardIndexTotal = 0;
    if (!clearCounts) return;
    for (auto& b : billboardBuffers) b = billboardBufferData();
    flushVertexCapacity.fill(0);
    flushIndexCapacity.fill(0);
    groupModel.fill(0);
}

// Makes no device buffer: it records the group's capacities and adds them to the totals, which
// releaseAllBuffers sets back to zero. The dynamic flag is stored as the model flag that
// createDeviceResources later reads to choose between model and quad. A group out of range is
// ignored.
void cObjectManagerDX11::createBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic,
                                                const void*) {
    if (group < 0 || group >= kBillboardGroups) return;
    auto& b = billboardBuffers[static_cast<size_t>(group)];
    b.vertexCapacity = vertexCount;
    b.indexCapacity = indexCount;
    b.instancing = nullptr;
    groupModel[static_cast<size_t>(group)] = dynamic ? 1 : 0;
    billboardVertexTotal += vertexCount;
    billboardIndexTotal += indexCount;
}

// Prepares the rails: compiles their shader and makes one dynamic pair, in slot 0, large enough
// for all meshes of the objects with the given tag. The requested minimums are not used. The old
// buffers go first, so when nothing carries the tag no pair is left.
void cObjectManagerDX11::createFlushBuffers(int tag, int, int) {
    for (auto& v : flushVertexBuffers) com::release(v);
    for (auto& i : flushIndexBuffers) com::release(i);
    railsShader = compile("3D/shaders/dx11/rails.fx", {"VS1234", "RealtimeShadowsVS"}, {"PS1234", "RealtimeShadowsPS"},
                          0, "Failed to load rails shader");
    if (railsShader) railsShader->createExtraConstantBuffer();
    // Summed in 64 bits, so that many large meshes cannot overflow the total. The limits applied
    // next keep the count times its stride within 32 bits when the buffer size is worked out.
    int64_t v = 0, i = 0;
    for (auto& slot : k3dTables.objectTable)
        if (slot && slot->tag == tag)
            for (cMesh* m : slot->meshes)
                if (m) v += m->vertexCount, i += m->indexCount;
    railsVertexCount = static_cast<int32_t>(std::min<int64_t>(v, INT32_MAX / kRailsStride));
    railsIndexCount = static_cast<int32_t>(std::min<int64_t>(i, INT32_MAX / 4));
    if (railsVertexCount > 0 && railsIndexCount > 0) {
        flushVertexBuffers[0] =
            makeBuffer(static_cast<UINT>(railsVertexCount) * kRailsStride, D3D11_BIND_VERTEX_BUFFER, true);
        flushIndexBuffers[0] = makeBuffer(static_cast<UINT>(railsIndexCount) * 2, D3D11_BIND_INDEX_BUFFER, true);
    }
}

// Makes a manager with empty bone sets and reads no files. The global render mode is changed only
// while the constructor runs and put back straight after, and the two empty sets give code that
// uses the matrices an object to work with.
std::unique_ptr<cObjectManager> objectManagerDX11WithoutBones() {
    // The constructor reads the bone files only under render mode 4.
    const int mode = renderMode;
    renderMode = kRendererDirect3D9;
    auto m = std::make_unique<cObjectManagerDX11>();
    renderMode = mode;
    m->horseMatrices = std::make_unique<boneMatrixSet>();
    m->jockeyMatrices = std::make_unique<boneMatrixSet>();
    return m;
}

// Only registers how to make the manager and its state resetter. Nothing is constructed and no
// device is needed until the table's entries are called.
void objectManagerDX11Install() {
    renderModeClassTable[1].manager = []() -> std::unique_ptr<cObjectManager> {
        return std::make_unique<cObjectManagerDX11>();
    };
    renderModeClassTable[1].renderStateReset = []() -> std::unique_ptr<cRenderStateBase> {
        return std::make_unique<cRenderStateDX11>();
    };
}

}  // namespace K3D
