// The Direct3D 9 effect: loading in the effect's folder, binding engine values to parameters by
// semantic, annotation and name, and filling them before each draw.
#include "engine3d/services/special_effect_dx.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/services/folder_change.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/win32/message_box.h"

namespace K3D {

// While this is true, updateParameters replaces the y translation of the view matrix it read from
// the device with 1500. The flag is shared by all effects, so whoever raises it must lower it
// again before ordinary drawing.
bool effectLightView = false;

namespace {

// Written by load when D3DX hands back compiler text. A load that fails without such text, for
// instance because there is no device, leaves the earlier text in place, and so does a successful
// load.
std::string lastError;

using V = EffectValue;

// Several names may lead to one value: "UIDirectional" and "directionalight" both fill the
// lightDirection slot. A slot holds one handle, so when two parameters use such names the one
// bound later replaces the earlier.
struct NameBinding {
    const char* name;
    EffectValue value;
};

// The order names are compared in when a parameter is bound.
const NameBinding kBindOrder[] = {
    {"world", V::world},
    {"view", V::view},
    {"projection", V::projection},
    {"worldview", V::worldView},
    {"viewprojection", V::viewProjection},
    {"worldviewprojection", V::worldViewProjection},
    {"worldviewit", V::worldViewInverse},
    {"worldit", V::worldInverse},
    {"viewit", V::viewInverse},
    {"WorldInverse", V::worldInverse},
    {"WorldTranspose", V::worldTranspose},
    {"WorldInverseTranspose", V::worldInverseTranspose},
    {"ViewInverse", V::viewInverse},
    {"ViewTranspose", V::viewTranspose},
    {"ViewInverseTranspose", V::viewInverseTranspose},
    {"ProjectionTranspose", V::projectionTranspose},
    {"ViewProjectionTranspose", V::viewProjectionTranspose},
    {"WorldViewProjectionTranspose", V::worldViewProjectionTranspose},
    {"WorldViewInverse", V::worldViewInverse},
    {"cameraposition", V::cameraPosition},
    {"eyeposition", V::eyePosition},
    {"clipplane", V::clipPlane},
    {"UIDirectional", V::lightDirection},
    {"UIDirectionalInv", V::lightDirectionInverse},
    {"UIPosition", V::lightPosition},
    {"directionalight", V::lightDirection},
    {"pointlight", V::lightPosition},
    {"spotlight", V::lightPosition},
    {"time", V::time},
    {"sintime", V::sinTime},
    {"alphaoverride", V::alphaOverride},
    {"bonematrixpalette", V::bonePalette},
};

// The order slots are searched in when a handle is let go.
const EffectValue kReleaseOrder[] = {
    V::world, V::view, V::projection, V::worldView, V::viewProjection, V::worldViewProjection, V::worldViewInverse,
    V::worldInverse, V::viewInverse, V::worldTranspose, V::worldInverseTranspose, V::viewTranspose,
    V::viewInverseTranspose, V::projectionTranspose, V::viewProjectionTranspose, V::worldViewProjectionTranspose,
    V::cameraPosition, V::eyePosition, V::clipPlane, V::lightDirection, V::lightDirectionInverse, V::lightPosition,
    V::time, V::sinTime, V::alphaOverride, V::bonePalette,
};

// Compares without regard to case, and a null on either side gives false, even when both are null.
// Callers can therefore pass a parameter's semantic straight in, although it is null when the
// effect file gives none.
bool same(const char* a, const char* b) { return a && b && strcasecmp(a, b) == 0; }

Mat4 transposed(const Mat4& m) {
    Mat4 t;
    return mat4Transpose(t, m);
}

// The inverse, or the identity for a matrix that has none.
Mat4 inverted(const Mat4& m) {
    Mat4 out = mat4Identity();
    mat4Inverse(out, nullptr, m);
    return out;
}

// Normalises over all four components, so w shares in the length. For (2, 2, 0, 1) the length is 3
// and the result about (0.667, 0.667, 0, 0.333). A zero vector comes back unchanged instead of
// being divided by zero.
Vec4 unitFour(float x, float y, float z, float w) {
    const float length = std::sqrt(x * x + y * y + z * z + w * w);
    return length > 0 ? Vec4(x / length, y / length, z / length, w / length) : Vec4(x, y, z, w);
}

IDirect3DDevice9* device() { return g_d3d9Device; }

}  // namespace

const std::string& lastEffectError() { return lastError; }

cSpecialEffectDX::cSpecialEffectDX() { textureParameterIndex.fill(0); }

// The textures go first because releaseTextures still needs the effect to clear the parameters
// that refer to them.
cSpecialEffectDX::~cSpecialEffectDX() {
    releaseTextures();
    if (effect) effect->Release();
}

// Lets go of the render-target textures this object owns. The recorded widths, heights and
// parameter indices stay, since recreateRenderTargets builds the textures again from them. A
// second call finds null slots and does nothing.
void cSpecialEffectDX::releaseTextures() {
    for (int k = 0; k < kEffectTextureSlots; ++k) {
        IDirect3DTexture9*& t = renderTargetTexture[k];
        if (!t) continue;
        // The effect holds its own reference to a texture set on it. Without clearing the
        // parameter, our Release would not free the texture, and a default-pool texture that is
        // still alive makes the device reset fail.
        if (effect) effect->SetTexture(effect->GetParameter(nullptr, static_cast<UINT>(textureParameterIndex[k])), nullptr);
        t->Release();
        t = nullptr;
    }
}

// Splits the path, compiles the effect, binds its parameters and picks a technique, in that order,
// because the later steps work on the compiled effect. False means one of them failed. The path is
// recorded before the device is checked, so filePath is filled even when there is no device.
bool cSpecialEffectDX::load(const char* path, int, bool withTextures) {
    if (!path) return false;
    std::strncpy(filePath, path, sizeof filePath - 1);
    fileName = filePath;
    std::string whole = filePath, folder, name = whole;
    const size_t cut = whole.find_last_of("\\/");
    // "fx/water.fx" gives folder "fx" and name "water.fx". A path with no separator, or with its
    // last one at the very start, keeps its whole text as the name and changes no folder.
    if (cut != std::string::npos && cut > 0) {
        folder = whole.substr(0, cut);
        name = whole.substr(cut + 1);
    }
    if (!device()) return false;
    // Includes and textures named in the file resolve against its folder.
    std::optional<folderChange> inFolder;
    // Kept in an optional declared at function level so that it lives until load returns:
    // bindParameters below also opens texture files by names relative to this folder.
    if (!folder.empty()) inFolder.emplace(folder.c_str());

    ID3DXBuffer* errors = nullptr;
    HRESULT hr = D3DXCreateEffectFromFileA(device(), name.c_str(), nullptr, nullptr, 0, nullptr, &effect, &errors);
    if (FAILED(hr)) {
        if (errors) {
            const char* text = static_cast<const char*>(errors->GetBufferPointer());
            // The length is capped by the buffer's size, so the text is read correctly whether or
            // not it ends with a null.
            lastError.assign(text, strnlen(text, errors->GetBufferSize()));
            errors->Release();
        }
        effect = nullptr;
        return false;
    }
    if (errors) errors->Release();
    if (!bindParameters(withTextures)) return false;
    loadTextures = withTextures ? 1 : 0;
    D3DXHANDLE technique = nullptr;
    if (FAILED(effect->FindNextValidTechnique(nullptr, &technique))) {
        MessageBoxA(nullptr, "FindNextValidTechnique", "info", MB_OK);
        return false;
    }
    // The search can succeed without yielding a handle. The effect then keeps its current
    // technique and the load still counts as successful.
    if (technique) effect->SetTechnique(technique);
    return true;
}

// Walks the effect's top-level parameters once. Each may be bound to an engine value, and one that
// names a resource also becomes a render target, a texture loaded from file or a numbered texture
// slot. Afterwards it gathers which vertex inputs the shaders read. It returns false when a render
// target cannot be created, which makes load fail.
bool cSpecialEffectDX::bindParameters(bool withTextures) {
    textureParameterCount = 0;
    missingTextureBits = 0;
    renderTargetBits = 0;
    hasRenderTargets = 0;
    uint32_t fileTextures = 0;
    effect->GetDesc(&description);
    for (UINT i = 0; i < description.Parameters; ++i) {
        D3DXHANDLE parameter = effect->GetParameter(nullptr, i);
        D3DXPARAMETER_DESC desc{};
        if (!parameter || FAILED(effect->GetParameterDesc(parameter, &desc))) continue;

        // For these three annotations presence is enough; their value is not read. The
        // annotation's own name is looked up in the name table, and the parameter carrying it
        // takes the slot.
        for (const char* light : {"UIDirectional", "UIDirectionalInv", "UIPosition"})
            if (effect->GetAnnotationByName(parameter, light)) mapSemantic(light, parameter, 0, false);
        D3DXHANDLE object = effect->GetAnnotationByName(parameter, "Object");
        if (!object) object = effect->GetAnnotationByName(parameter, "UIObject");
        if (object) {
            LPCSTR value = nullptr;
            if (SUCCEEDED(effect->GetString(object, &value)) && value) mapSemantic(value, parameter, 0, false);
            effect->GetAnnotationByName(parameter, "Space");   // read, not used
        }
        // The class test keeps textures, strings and other object parameters out of the value
        // slots, which updateParameters fills with matrix, vector and float calls. This step
        // follows the annotations, so if both name the same value the slot simply receives the
        // same handle twice.
        if (desc.Semantic && (desc.Class == D3DXPC_SCALAR || desc.Class == D3DXPC_VECTOR ||
                              desc.Class == D3DXPC_MATRIX_ROWS || desc.Class == D3DXPC_MATRIX_COLUMNS))
            mapSemantic(desc.Semantic, parameter, 0, false);

        std::string resource, kind;
        // The value -1 marks a missing annotation. It is also what D3DX_DEFAULT becomes as an
        // unsigned number, so the volume and cube loaders below take a missing size as "use the
        // default".
        int width = -1, height = -1, depth = -1;
        for (UINT a = 0; a < desc.Annotations; ++a) {
            D3DXHANDLE annotation = effect->GetAnnotation(parameter, a);
            D3DXPARAMETER_DESC ad{};
            if (!annotation || FAILED(effect->GetParameterDesc(annotation, &ad)) || !ad.Name) continue;
            LPCSTR text = nullptr;
            auto str = [&] { return SUCCEEDED(effect->GetString(annotation, &text)) && text ? std::string(text) : std::string(); };
            auto num = [&] {
                INT v = -1;
                return SUCCEEDED(effect->GetInt(annotation, &v)) ? v : -1;
            };
            if (same(ad.Name, "resourcename") || same(ad.Name, "name") || same(ad.Name, "file")) resource = str();
            else if (same(ad.Name, "resourcetype") || same(ad.Name, "type") || same(ad.Name, "texturetype")) kind = str();
            else if (same(ad.Name, "width")) width = num();
            else if (same(ad.Name, "height")) height = num();
            else if (same(ad.Name, "depth")) depth = num();
            // "function" and "target" are read and not used.
        }
        // Without a resource name the parameter takes no texture slot, whatever its semantic; any
        // value binding made above still stands.
        if (resource.empty()) continue;

        // Once the eight slots are full, further parameters are still counted but no longer
        // recorded. textureParameterCount can therefore exceed the arrays, and code that indexes
        // them must cap it at kEffectTextureSlots, as beginTextures and beginMesh do.
        const bool roomLeft = textureParameterCount < kEffectTextureSlots;
        if (same(desc.Semantic, "RENDERCOLORTARGET")) {
            if (roomLeft) {
                const uint32_t k = textureParameterCount;
                // If either dimension is missing, both are replaced by those of the current render
                // target. A width of 512 with no height on a 1280 x 720 target gives 1280 x 720,
                // not 512 x 720. The 256 x 256 size remains only when no target can be obtained.
                if (width == -1 || height == -1) {
                    width = height = 256;
                    IDirect3DSurface9* target = nullptr;
                    if (SUCCEEDED(device()->GetRenderTarget(0, &target)) && target) {
                        D3DSURFACE_DESC sd{};
                        target->GetDesc(&sd);
                        width = static_cast<int>(sd.Width);
                        height = static_cast<int>(sd.Height);
                        target->Release();
                    }
                }
                IDirect3DTexture9* texture = nullptr;
                if (width <= 0 || height <= 0 ||
                    FAILED(device()->CreateTexture(static_cast<UINT>(width), static_cast<UINT>(height), 1,
                                                   D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &texture,
                                                   nullptr)))
                    return false;
                renderTargetTexture[k] = texture;
                effect->SetTexture(parameter, texture);
                renderTargetBits |= 1u << k;
                hasRenderTargets = 1;
                // The slot remembers the parameter's index, not its handle; later code turns it
                // back into a handle with GetParameter. The size stored next to it also marks the
                // slot as a render target for recreateRenderTargets, which skips zero sizes.
                textureParameterIndex[k] = static_cast<int32_t>(i);
                renderTargetWidth[k] = width;
                renderTargetHeight[k] = height;
            }
            ++textureParameterCount;
        } else if (withTextures) {
            IDirect3DBaseTexture9* bound = nullptr;
            if (kind.empty() || same(kind.c_str(), "2d")) {
                const int n = imageLoadNamed(resource.c_str(), 1);
                // The texture belongs to the image table's entry, so it is not released here,
                // unlike the volume and cube textures below, which this function creates itself.
                if (auto* image = dynamic_cast<cImageDataDX*>(n ? imageData(n) : nullptr)) bound = image->texture;
                if (bound) effect->SetTexture(parameter, bound);
            } else if (same(kind.c_str(), "volume")) {
                IDirect3DVolumeTexture9* volume = nullptr;
                if (SUCCEEDED(D3DXCreateVolumeTextureFromFileExA(
                        device(), resource.c_str(), static_cast<UINT>(width), static_cast<UINT>(height),
                        static_cast<UINT>(depth), 1, 0, D3DFMT_FROM_FILE, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                        0, nullptr, nullptr, &volume))) {
                    effect->SetTexture(parameter, volume);
                    bound = volume;
                    volume->Release();   // the effect holds it
                }
            } else if (same(kind.c_str(), "cube")) {
                IDirect3DCubeTexture9* cube = nullptr;
                if (SUCCEEDED(D3DXCreateCubeTextureFromFileExA(device(), resource.c_str(), static_cast<UINT>(width),
                                                               D3DX_DEFAULT, 0, D3DFMT_FROM_FILE, D3DPOOL_MANAGED,
                                                               D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &cube))) {
                    effect->SetTexture(parameter, cube);
                    bound = cube;
                    cube->Release();
                }
            }
            // Bits count the file textures in the order met, not parameter numbers: if only the
            // third one fails, the mask is 4. An unrecognised texture type counts as missing too.
            // The limit of 32 keeps the shift within the mask's width.
            if (!bound && fileTextures < 32) missingTextureBits |= 1u << fileTextures;
            ++fileTextures;
        } else {
            // With file loading off, the parameter is only recorded. beginTextures and beginMesh
            // later supply its texture, matching the k-th texture or mesh stage to slot k.
            if (roomLeft) textureParameterIndex[textureParameterCount] = static_cast<int32_t>(i);
            ++textureParameterCount;
        }
    }
    textureCount = static_cast<int32_t>(textureParameterCount);
    hasBones = handleOf(V::bonePalette) ? 1 : 0;

    // The flags are the union over every pass of all techniques, not just the one load selects, so
    // a mesh adapted with them also suits a later setTechnique.
    needsNormals = needsColours = needsTangents = needsBinormals = 0;
    for (UINT t = 0; t < description.Techniques; ++t) {
        D3DXHANDLE technique = effect->GetTechnique(t);
        D3DXTECHNIQUE_DESC td{};
        if (!technique || FAILED(effect->GetTechniqueDesc(technique, &td))) continue;
        for (UINT p = 0; p < td.Passes; ++p) {
            D3DXPASS_DESC pd{};
            if (FAILED(effect->GetPassDesc(effect->GetPass(technique, p), &pd)) || !pd.pVertexShaderFunction) continue;
            D3DXSEMANTIC semantics[MAXD3DDECLUSAGEINDEX * 16]{};
            UINT count = 0;
            // The first call asks only for the number of inputs. A shader reporting more than the
            // array holds is skipped, so that the second call cannot write past its end.
            if (FAILED(D3DXGetShaderInputSemantics(pd.pVertexShaderFunction, nullptr, &count)) ||
                count > std::size(semantics))
                continue;
            D3DXGetShaderInputSemantics(pd.pVertexShaderFunction, semantics, &count);
            for (UINT s = 0; s < count; ++s) {
                switch (semantics[s].Usage) {
                    case D3DDECLUSAGE_NORMAL: needsNormals = 1; break;
                    case D3DDECLUSAGE_COLOR: needsColours = 1; break;
                    case D3DDECLUSAGE_TANGENT: needsTangents = 1; break;
                    case D3DDECLUSAGE_BINORMAL: needsBinormals = 1; break;
                    default: break;
                }
            }
        }
    }
    return true;
}

// Binding looks the name up and stores the handle, replacing an earlier one. With a null handle it
// only reports whether the named slot is already filled. Releasing ignores the name when a slot
// matches: it clears the first slot holding that handle, so a parameter bound to two values needs
// two calls. The name "xfile" is accepted without binding anything.
bool cSpecialEffectDX::mapSemantic(const char* name, D3DXHANDLE handle, int, bool release) {
    if (!release) {
        for (const NameBinding& b : kBindOrder) {
            if (!same(name, b.name)) continue;
            D3DXHANDLE& slot = semanticHandles[static_cast<int>(b.value)];
            if (handle) {
                slot = handle;
                return true;
            }
            if (slot) return true;
        }
        return same(name, "xfile");
    }
    // A null handle matches no slot (empty slots hold null too).
    if (handle)
        for (EffectValue v : kReleaseOrder) {
            D3DXHANDLE& slot = semanticHandles[static_cast<int>(v)];
            if (slot == handle) {
                slot = nullptr;
                return true;
            }
        }
    return same(name, "xfile");
}

void cSpecialEffectDX::recreateRenderTargets() {
    if (!device()) return;
    for (int k = 0; k < kEffectTextureSlots; ++k) {
        // Sizes are written only for render targets, so a zero here means the slot is unused or
        // belongs to an ordinary texture parameter.
        if (renderTargetWidth[k] == 0 || renderTargetHeight[k] == 0) continue;
        if (renderTargetTexture[k]) renderTargetTexture[k]->Release();
        renderTargetTexture[k] = nullptr;
        device()->CreateTexture(static_cast<UINT>(renderTargetWidth[k]), static_cast<UINT>(renderTargetHeight[k]), 1,
                                D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &renderTargetTexture[k],
                                nullptr);
        // The parameter draws into the new texture, not the one lost with the device.
        if (effect) effect->SetTexture(effect->GetParameter(nullptr, static_cast<UINT>(textureParameterIndex[k])),
                                       renderTargetTexture[k]);
    }
}

bool cSpecialEffectDX::prepareMesh(cMesh*) { return true; }

// Acts only in declaration modes 0 and 2; in others the mesh is left untouched. The normals follow
// addNormals, which setupMesh raises in mode 0, while the other additions follow what
// bindParameters found in the shaders.
void cSpecialEffectDX::adaptMesh(objectRecord* context, cMesh* mesh) {
    if (!mesh || (declarationMode != 0 && declarationMode != 2)) return;
    mesh->extendDeclaration(context, addNormals != 0, needsTangents != 0, needsBinormals != 0, needsColours != 0,
                            hasBones != 0, declarationMode);
    // Sizes are read after extendDeclaration so that the copy fits the layout it leaves. For 100
    // vertices of 32 bytes that is 3200 elements, or fewer if the vertex data is shorter. Negative
    // counts are taken as zero.
    const size_t bytes = static_cast<size_t>(std::max(mesh->vertexCount, 0)) * std::max(mesh->vertexSize, 0);
    mesh->baseVertices.assign(mesh->vertices.begin(),
                              mesh->vertices.begin() + static_cast<std::ptrdiff_t>(std::min(bytes, mesh->vertices.size())));
}

// Begin with flags 0 makes D3DX save the device state and restore it at End, so a successful begin
// must be paired with end().
unsigned cSpecialEffectDX::beginEffect() {
    UINT passes = 0;
    if (FAILED(effect->Begin(&passes, 0))) return 0;
    return passes;
}

unsigned cSpecialEffectDX::beginTextures(int count, IDirect3DBaseTexture9* const* textures) {
    if (!effect) return 0;
    // A negative count becomes 0 before the unsigned conversion; otherwise it would turn into a
    // huge number and no longer limit the loop.
    const uint32_t n = std::min<uint32_t>({textureParameterCount, static_cast<uint32_t>(std::max(count, 0)),
                                           static_cast<uint32_t>(kEffectTextureSlots)});
    for (uint32_t k = 0; textures && k < n; ++k)
        effect->SetTexture(effect->GetParameter(nullptr, static_cast<UINT>(textureParameterIndex[k])), textures[k]);
    const unsigned passes = beginEffect();
    // The values are set after Begin but before the caller starts a pass, so BeginPass sends them
    // to the device. Values changed inside a running pass would need CommitChanges.
    updateParameters(nullptr);
    return passes;
}

unsigned cSpecialEffectDX::beginMesh(cMesh* mesh) {
    if (!effect) return 0;
    if (mesh) {
        const size_t stages = std::min(mesh->stages.size(), static_cast<size_t>(std::max(mesh->stageCount, 0)));
        const size_t n = std::min<size_t>({textureParameterCount, static_cast<size_t>(kEffectTextureSlots), stages});
        for (size_t k = 0; k < n; ++k) {
            auto* image = dynamic_cast<cImageDataDX*>(mesh->stages[k].texture);
            // A stage without a Direct3D 9 image leaves the parameter as it was, so the texture of
            // an earlier mesh may stay bound.
            if (image && image->texture)
                effect->SetTexture(effect->GetParameter(nullptr, static_cast<UINT>(textureParameterIndex[k])),
                                   image->texture);
        }
    }
    const unsigned passes = beginEffect();
    updateParameters(mesh);
    return passes;
}

void cSpecialEffectDX::end() {
    if (effect) effect->End();
}

// Reads the three transforms from the device, so they must be set before an effect is begun.
// Derived values are worked out once and then sent only to slots that have a handle. The alpha
// override and bone palette also need a mesh, and beginTextures passes none.
void cSpecialEffectDX::updateParameters(cMesh* mesh) {
    if (!effect || !device()) return;
    Mat4 w, v, p;
    device()->GetTransform(D3DTS_WORLD, &w);
    device()->GetTransform(D3DTS_VIEW, &v);
    device()->GetTransform(D3DTS_PROJECTION, &p);
    // Done before the products and inverses, so that view-projection, the inverse view and the eye
    // position all see the changed view.
    if (effectLightView) v.m[3][1] = 1500.0f;
    Mat4 wv = w * v, vp = v * p, wvp = wv * p;
    Mat4 wInv = inverted(w), vInv = inverted(v), wvInv = inverted(wv);

    // The light sits at the origin; its direction is towards the object.
    const float dx = w.m[3][0], dy = w.m[3][1], dz = w.m[3][2];
    const Vec4 light = unitFour(dx, dy, dz, 1.0f);
    const float ix = dx * wInv.m[0][0] + dy * wInv.m[1][0] + dz * wInv.m[2][0] + wInv.m[3][0];
    const float iy = dx * wInv.m[0][1] + dy * wInv.m[1][1] + dz * wInv.m[2][1] + wInv.m[3][1];
    const float iz = dx * wInv.m[0][2] + dy * wInv.m[1][2] + dz * wInv.m[2][2] + wInv.m[3][2];
    const float iw = dx * wInv.m[0][3] + dy * wInv.m[1][3] + dz * wInv.m[2][3] + wInv.m[3][3];
    const Vec4 lightInverse = unitFour(ix, iy, iz, iw);
    // The eye is the translation row of the inverse view. It has to be read before the
    // transposition below, which would move that row into the last column.
    const Vec4 eye(vInv.m[3][0], vInv.m[3][1], vInv.m[3][2], 1.0f);

    // Transposes in place, so the table below follows: with the flag set, the plain slots receive
    // transposed matrices and the transpose slots receive the untransposed ones.
    if (transposeMatrices)
        for (Mat4* m : {&w, &v, &p, &wv, &vp, &wvp, &wInv, &vInv, &wvInv}) *m = transposed(*m);

    const std::pair<EffectValue, Mat4> matrices[] = {
        {V::world, w},
        {V::view, v},
        {V::projection, p},
        {V::worldView, wv},
        {V::viewProjection, vp},
        {V::worldViewProjection, wvp},
        {V::worldInverse, wInv},
        {V::viewInverse, vInv},
        {V::worldViewInverse, wvInv},
        {V::worldTranspose, transposed(w)},
        {V::viewTranspose, transposed(v)},
        {V::projectionTranspose, transposed(p)},
        {V::worldViewTranspose, transposed(wv)},
        {V::viewProjectionTranspose, transposed(vp)},
        {V::worldViewProjectionTranspose, transposed(wvp)},
        {V::worldInverseTranspose, transposed(wInv)},
        {V::viewInverseTranspose, transposed(vInv)},
        {V::worldViewInverseTranspose, transposed(wvInv)},
    };
    for (const auto& [value, m] : matrices)
        if (D3DXHANDLE h = handleOf(value)) effect->SetMatrix(h, &m);
    const Vec4 origin(0, 0, 0, 1);
    const std::pair<EffectValue, Vec4> vectors[] = {
        {V::lightDirection, light}, {V::lightDirectionInverse, lightInverse}, {V::lightPosition, origin},
        {V::cameraPosition, eye},   {V::eyePosition, eye},
    };
    for (const auto& [value, vec] : vectors)
        if (D3DXHANDLE h = handleOf(value)) effect->SetVector(h, &vec);
    // The alpha is the top byte of the colour: 0x80FFFFFF gives 128 / 255, about 0.502. When the
    // mesh has no override the parameter is not reset and keeps its last value.
    if (D3DXHANDLE h = handleOf(V::alphaOverride); h && mesh && mesh->alphaOn == 1)
        effect->SetFloat(h, static_cast<float>((static_cast<uint32_t>(mesh->alphaValue) >> 24) & 0xFF) / 255.0f);
    // Milliseconds become seconds, so 2500 gives 2.5. With no clock installed the time stays at 0.
    const float seconds = static_cast<float>(k3dMilliseconds ? k3dMilliseconds() : 0) / 1000.0f;
    if (D3DXHANDLE h = handleOf(V::time)) effect->SetFloat(h, seconds);
    if (D3DXHANDLE h = handleOf(V::sinTime)) effect->SetFloat(h, std::sin(seconds));

    if (D3DXHANDLE h = handleOf(V::bonePalette); h && mesh) {
        const size_t count = std::min(static_cast<size_t>(std::max(mesh->boneCount, 0)), mesh->bones.size());
        std::vector<Mat4> palette(count, mat4Identity());
        // In skin mode 1 the palette stays all identity, so the bones move nothing. Otherwise the
        // offset matrix comes first, taking a vertex into the bone's space, and the frame's
        // combined matrix then places it. A bone without a frame uses its offset alone.
        if (mesh->skinMode != 1)
            for (size_t i = 0; i < count; ++i) {
                const frameRecord* frame = i < mesh->boneFrames.size() ? mesh->boneFrames[i] : nullptr;
                palette[i] = frame ? mesh->bones[i].offsetMatrix * frame->combinedMatrix : mesh->bones[i].offsetMatrix;
            }
        // The palette is transposed whatever transposeMatrices says, as that flag covers only the
        // matrices above.
        for (Mat4& m : palette) m = transposed(m);
        if (count) effect->SetMatrixArray(h, palette.data(), static_cast<UINT>(count));
    }
}

bool cSpecialEffectDX::setupMesh(cMesh* mesh) {
    if (declarationMode == 0) addNormals = 1;
    // A skinning effect on a mesh with bones needs the blend weights and bone numbers its
    // palette is read with.
    if (hasBones && mesh && mesh->boneCount > 0 && !mesh->bones.empty() && !mesh->shaderSkinned) adaptMesh(nullptr, mesh);
    return prepareMesh(mesh);
}

// An unknown name, a null name or a missing effect gives false, and the current technique stays
// selected.
bool cSpecialEffectDX::setTechnique(const char* name) {
    D3DXHANDLE t = effect && name ? effect->GetTechniqueByName(name) : nullptr;
    return t && SUCCEEDED(effect->SetTechnique(t));
}

// The name here is the parameter's own name in the effect file, not a name from the table; the
// handle found for it decides which slot is cleared. An unknown parameter gives a null handle and
// clears nothing.
void cSpecialEffectDX::releaseParameter(const char* name) {
    if (effect && name) mapSemantic(name, effect->GetParameterByName(nullptr, name), 0, true);
}

// D3DX accepts a parameter name in place of a handle, so this setter and those below pass the
// string directly. The result is ignored: a name the effect lacks changes nothing and is not
// reported.
void cSpecialEffectDX::setBool(const char* name, bool value) {
    if (effect) effect->SetBool(name, value ? TRUE : FALSE);
}
void cSpecialEffectDX::setInt(const char* name, int value) {
    if (effect) effect->SetInt(name, value);
}
void cSpecialEffectDX::setFloat(const char* name, float value) {
    if (effect) effect->SetFloat(name, value);
}
void cSpecialEffectDX::setVector(const char* name, const Vec4& value) {
    if (effect) effect->SetVector(name, &value);
}
void cSpecialEffectDX::setMatrix(const char* name, const Mat4& value) {
    if (effect) effect->SetMatrix(name, &value);
}

void cSpecialEffectDX::onLostDevice() {
    if (effect) effect->OnLostDevice();
    // Default-pool textures must be gone before the device can be reset.
    releaseTextures();
}

// The effect is restored first, because recreateRenderTargets then sets the new textures on its
// parameters.
void cSpecialEffectDX::onResetDevice() {
    if (effect) effect->OnResetDevice();
    recreateRenderTargets();
}

bool convertShaderAssembly(const char* source, const char* destination) {
    if (!source || !destination) return false;
    std::ifstream in(source, std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    read << in.rdbuf();
    const std::string text = read.str();
    std::string out;
    // One "dcl_" anywhere in the text turns the insertion off for the whole file, so existing
    // declarations are not doubled.
    const bool declare = text.find("dcl_") == std::string::npos;
    const bool targets = text.find("target[") != std::string::npos;
    for (size_t i = 0; i < text.size();) {
        // Copies the six characters of the version and adds the declarations on the same line:
        // "vs.1.1" becomes "vs.1.1 dcl_position v0 ...". The length test ensures that all six are
        // there; a shorter tail is copied as plain text.
        if (declare && text.compare(i, 3, "vs.") == 0 && i + 6 <= text.size()) {
            out.append(text, i, 6);
            out += " dcl_position v0 dcl_normal v3 dcl_color v6 dcl_texcoord v7";
            i += 6;
        } else if (targets && text.compare(i, 7, "target[") == 0) {
            out += "//target[";
            i += 7;
        } else {
            out += text[i++];
        }
    }
    if (std::ifstream(destination).good()) return false;   // an existing file is left alone
    std::ofstream file(destination, std::ios::binary);
    if (!file) return false;
    file << out;
    return static_cast<bool>(file);
}

}  // namespace K3D
