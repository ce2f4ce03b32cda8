// The Direct3D 9 manager's construction and every operation that only sets device states.
#include "engine3d/manager/object_manager_dx.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/manager/device_texture.h"
#include "engine3d/manager/render_state.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/window/KWindowD3D9.h"

namespace K3D {

namespace {

// Drives the fixed-function side of a Direct3D 9 device: camera and world transforms, materials,
// texture stages, blending, vertex formats and buffers. begin3D saves the ambient and fog colours,
// puts the device in a known state and resets the records in states and cache; the mesh methods
// then compare against those records to skip some repeated device calls, and endDraw puts the
// saved colours back. A record must therefore change together with the device state it describes,
// or a needed call is skipped. For an object, beginObject comes before the mesh methods, because
// setMeshTextures reads the cloudFaded flag it sets.
constexpr float kMaterialPower = 10.0f;

// The empty initialiser leaves Specular and Emissive black, so this material gives no highlight
// even though begin3D switches specular on.
D3DMATERIAL9 makeDefaultMaterial() {
    D3DMATERIAL9 m{};
    m.Diffuse = {1, 1, 1, 1};
    m.Ambient = {1, 1, 1, 1};
    m.Power = kMaterialPower;
    return m;
}

// Render and sampler states take a DWORD even where Direct3D reads a float, so the bits are copied
// and not converted: 1.0f becomes 0x3F800000, while a cast would give 1 and would turn a small
// bias such as 0.001f into 0.
DWORD floatBits(float f) {
    DWORD d = 0;
    std::memcpy(&d, &f, 4);
    return d;
}

// The mirror image through a plane (a, b, c, d), normalised first.
Mat4 reflectionMatrix(const float* plane) {
    float a = plane[0], b = plane[1], c = plane[2], d = plane[3];
    const float length = std::sqrt(a * a + b * b + c * c);
    // d is divided as well, so the plane stays the same: (0, 2, 0, -10) becomes (0, 1, 0, -5). A
    // zero normal skips the division, which would otherwise fill the matrix with invalid numbers.
    if (length > 0.0f) a /= length, b /= length, c /= length, d /= length;
    // Laid out for row vectors, with the translation in the last row. For the plane (0, 1, 0, -5)
    // the y scale is -1 and the y translation is 10, so a point at y = 7 lands at y = 3, equally
    // far below the plane.
    return Mat4(1 - 2 * a * a, -2 * b * a, -2 * c * a, 0, -2 * a * b, 1 - 2 * b * b, -2 * c * b, 0, -2 * a * c,
                -2 * b * c, 1 - 2 * c * c, 0, -2 * a * d, -2 * b * d, -2 * c * d, 1);
}

void setLinearFilters(IDirect3DDevice9* d, DWORD s) {
    d->SetSamplerState(s, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(s, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    d->SetSamplerState(s, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
}

// Stage 0 modulates the texture with the diffuse colour; the other stages are off.
void setDefaultStageOp(IDirect3DDevice9* d, DWORD s) {
    if (s == 0) {
        d->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        d->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        d->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    } else {
        // Direct3D stops the texture cascade at the first stage whose colour operation is
        // disabled, so switching off stage 1 already keeps later stages out of the result.
        d->SetTextureStageState(s, D3DTSS_COLOROP, D3DTOP_DISABLE);
    }
}

D3DCOLORVALUE colourOf(const Colour4& c) { return {c[0], c[1], c[2], c[3]}; }

}  // namespace

cObjectManagerDX::cObjectManagerDX() : defaultMaterial(makeDefaultMaterial()) {}

cObjectManagerDX::~cObjectManagerDX() {
    releaseAllBuffers(true);
    releaseMeshPools();
}

// Null while no device exists, so callers test it before use. Without a device most operations do
// nothing or return false, but endDraw and setMeshTextures return true.
IDirect3DDevice9* cObjectManagerDX::device() const { return g_d3d9Device; }

// Asks the device once and keeps the answer. A call made before the device exists returns the
// stored structure unread and leaves capsRead_ false, so a later call tries again.
const D3DCAPS9& cObjectManagerDX::caps() {
    if (!capsRead_ && device()) {
        device()->GetDeviceCaps(&caps_);
        capsRead_ = true;
    }
    return caps_;
}

void cObjectManagerDX::setState(D3DRENDERSTATETYPE state, DWORD value) {
    if (device()) device()->SetRenderState(state, value);
}

// Forgets what was bound, locked or queued. With the last buffers null and the last vertex format
// 0, the next setStreams and setVertexFormat calls for a real buffer and format reach the device
// and are not skipped as repeats.
void cObjectManagerDX::resetLists() {
    currentVertexBuffer = lastVertexBuffer = nullptr;
    currentIndexBuffer = lastIndexBuffer = nullptr;
    blobShadowList.clear();
    emptyBillboardLists();
    defaultList.clear();
    updateList.clear();
    // The billboard buffer entries stay in the container; only these two fields go back to their
    // starting values.
    for (auto& b : billboardBuffers) b.dynamic = 0, b.instancing = nullptr;
    cache.vertexFormat = cache.lastVertexFormat = 0;
    for (int i = 0; i < candidateCount(); ++i) candidateAt(i) = nullptr;
    shadowVertexCapacity = shadowIndexCapacity = 0;
    cameraCache = nullptr;
    lockedVertices = nullptr;
    lockedIndices16 = nullptr;
    lockedIndices32 = nullptr;
}

void cObjectManagerDX::setDefaultStates() {
    IDirect3DDevice9* d = device();
    if (!d) return;
    d->SetRenderState(D3DRS_CULLMODE, kDefaultCullMode);
    // These two fields record the cull mode just sent. begin3D carries them over its own reset, so
    // they have to be set wherever the default mode is restored.
    states.culling = 1;
    states.cullValue = 0;
    // Zero means not worked out yet. The lower bound of 1 keeps the value valid for the sampler
    // state and also nonzero, so the work is done only once.
    if (!maxAnisotropy_) maxAnisotropy_ = std::max<DWORD>(1, caps().MaxAnisotropy);
    for (DWORD s = 0; s < 8; ++s) d->SetSamplerState(s, D3DSAMP_MAXANISOTROPY, maxAnisotropy_);
}

// Unlike setDefaultStates, this updates the two records even when there is no device, since
// setState simply skips the device call.
void cObjectManagerDX::resetCullState() {
    setState(D3DRS_CULLMODE, kDefaultCullMode);
    states.culling = 1;
    states.cullValue = 0;
}

// Prepares the device for a 3D pass and returns false if there is no device or the default
// material is refused. In the second case the render states have already been changed, but the
// records further down have not been reset.
bool cObjectManagerDX::begin3D() {
    IDirect3DDevice9* d = device();
    if (!d) return false;
    DWORD ambient = 0, fogColour = 0;
    // Read before anything is changed: setMeshStates overwrites both colours for some meshes, and
    // both it and endDraw need these values to put them back.
    d->GetRenderState(D3DRS_AMBIENT, &ambient);
    d->GetRenderState(D3DRS_FOGCOLOR, &fogColour);
    states.savedAmbient = ambient;
    states.savedFogColour = fogColour;
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_AMBIENT, ambient);
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_DEPTHBIAS, 0);
    d->SetRenderState(D3DRS_ZENABLE, TRUE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, 0);
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    d->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    d->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    defaultMaterial = makeDefaultMaterial();
    if (FAILED(d->SetMaterial(&defaultMaterial))) return false;
    for (DWORD s = 0; s < 8; ++s) {
        d->SetSamplerState(s, D3DSAMP_ADDRESSU, D3DTADDRESS_WRAP);
        d->SetSamplerState(s, D3DSAMP_ADDRESSV, D3DTADDRESS_WRAP);
        setLinearFilters(d, s);
        setDefaultStageOp(d, s);
        // Each stage reads the texture coordinate set with its own number, untransformed, which
        // undoes any generated or shared coordinates a mesh chose in setMeshTextures.
        d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s);
        d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
    }
    // The records are cleared because the calls above changed the device under them. Four values
    // must survive: the colours just saved, and the cull fields, as this method does not touch the
    // cull mode.
    const uint32_t keepFog = states.savedFogColour, keepAmbient = states.savedAmbient;
    const uint8_t culling = states.culling;
    const int32_t cullValue = states.cullValue;
    states = deviceStateCache();
    states.savedFogColour = keepFog;
    states.savedAmbient = keepAmbient;
    states.culling = culling;
    states.cullValue = cullValue;
    // Stages 1 to 7 were switched off in the loop above, so the next setMeshTextures has no
    // leftover stages to disable.
    cache.enabledStages = 0;
    cache.vertexShader = cache.lastVertexShader = 0;
    cache.vertexFormat = cache.lastVertexFormat = 0;
    return true;
}

// Leaves the device ready for flat drawing: no depth test, lighting, culling or blending, and one
// texture stage. Ambient, fog and the sampler filters are left to endDraw.
void cObjectManagerDX::end3D() {
    IDirect3DDevice9* d = device();
    if (!d) return;
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_DEPTHBIAS, 0);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    d->SetRenderState(D3DRS_DITHERENABLE, FALSE);
    d->SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    d->SetRenderState(D3DRS_ZENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    // At stage 0 the current colour is the diffuse colour, so the resulting alpha is texture alpha
    // times vertex alpha.
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
    d->SetTextureStageState(0, D3DTSS_TEXCOORDINDEX, 0);
    d->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
    d->SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 1);
    d->SetPixelShader(nullptr);
}

// Closes what begin3D opened and relies on the ambient and fog colours saved there. Having no
// device counts as success, because there is nothing to restore.
bool cObjectManagerDX::endDraw() {
    IDirect3DDevice9* d = device();
    if (!d) return true;
    d->SetPixelShader(nullptr);
    for (DWORD s = 0; s < 7; ++s) {
        setLinearFilters(d, s);
        d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s);
        setDefaultStageOp(d, s);
    }
    d->SetRenderState(D3DRS_AMBIENT, states.savedAmbient);
    // begin3D turned fog off and setMeshStates may have switched it per mesh or made its colour
    // black, so both the switch and the colour are sent again.
    if (engineSettings.fog) {
        d->SetRenderState(D3DRS_FOGENABLE, TRUE);
        d->SetRenderState(D3DRS_FOGCOLOR, states.savedFogColour);
    }
    return true;
}

// Chooses where the diffuse colour comes from. Only a mesh whose materialSet is 1 uses a material,
// with the one passed in taking priority over the mesh's own values; otherwise vertex colours are
// used with the default material, and the material argument is ignored.
bool cObjectManagerDX::setMaterial(cMesh* mesh, const meshMaterial* material) {
    IDirect3DDevice9* d = device();
    if (!d) return false;
    if (mesh && mesh->materialSet == 1) {
        d->SetRenderState(D3DRS_COLORVERTEX, FALSE);
        d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_MATERIAL);
        D3DMATERIAL9 m{};
        if (material) {
            // The values are filled by position, so their order must match D3DMATERIAL9: diffuse,
            // ambient, specular, emissive, power.
            m = {colourOf(material->diffuse), colourOf(material->ambient), colourOf(material->specular),
                 colourOf(material->emissive), material->power};
        } else {
            m = {colourOf(mesh->diffuse), colourOf(mesh->ambient), colourOf(mesh->specular), colourOf(mesh->emissive),
                 mesh->power};
        }
        return SUCCEEDED(d->SetMaterial(&m));
    }
    d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
    d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
    return SUCCEEDED(d->SetMaterial(&defaultMaterial));
}

// Sends the pass camera's projection and view to the device. It must run before setMeshTextures
// handles a reflection stage, because that code reads the view back from the device.
void cObjectManagerDX::applyCameraTransforms() {
    cCameraBase* c = cameraGet(engineSettings.passCamera);
    // Stored before the check, so a pass without a camera clears the cached one and does not leave
    // the previous camera in place.
    cameraCache = c;
    if (!c || !device()) return;
    D3DMATRIX projection = c->projection;
    device()->SetTransform(D3DTS_PROJECTION, &projection);
    Mat4 view = c->customViewOn ? c->customView : c->view;
    // Clip modes 2 and 4 view the scene mirrored in the camera's clip plane. A mirror also
    // reverses the winding of triangles, and the cull mode is not adjusted here.
    if (c->clipMode == 2 || c->clipMode == 4) {
        Mat4 reflected;
        mat4Multiply(reflected, reflectionMatrix(c->clipPlane), view);
        view = reflected;
    }
    D3DMATRIX v = view;
    device()->SetTransform(D3DTS_VIEW, &v);
}

void cObjectManagerDX::setWorldMatrix(const Mat4& matrix, objectRecord*) {
    if (!device()) return;
    D3DMATRIX m = matrix;
    device()->SetTransform(D3DTS_WORLD, &m);
}

void cObjectManagerDX::beginObject(objectRecord* o) {
    // Set before the null check, so a null object also replaces the flag left by the previous
    // object.
    cloudFaded = fadesWithCloud(o);
    if (!o) return;
    // Geometry already stored in world space gets the identity; applying the object's matrix as
    // well would move it twice.
    setWorldMatrix(o->worldSpaceGeometry ? mat4Identity() : o->worldMatrix, o);
}

// Fades one object through the texture factor, whose alpha is combined with the first stage's
// source by that stage's own operation. With modulate, a factor of 0x80FFFFFF and a texel alpha of
// 0.5 give about 0.25. setMeshTextures leaves the alpha stages alone while instanceAlphaActive is
// set, so that it does not overwrite this.
void cObjectManagerDX::setInstanceColour(objectRecord* o, cMesh* m) {
    IDirect3DDevice9* d = device();
    if (!d || !o || !m || m->stages.empty()) return;
    d->SetTextureStageState(0, D3DTSS_ALPHAOP, static_cast<DWORD>(m->stages[0].colourOp));
    d->SetTextureStageState(0, D3DTSS_ALPHAARG2, static_cast<DWORD>(m->stages[0].colourArg1));
    d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
    d->SetRenderState(D3DRS_TEXTUREFACTOR,
                      static_cast<DWORD>(fadesWithCloud(o) ? alphaUnderCloud(o->instanceAlpha) : o->instanceAlpha));
}

void cObjectManagerDX::setBaseTexture(cImageData* texture) {
    if (renderPass == kPassShadow || !device()) return;
    device()->SetTexture(0, deviceTexture(texture));
}

// In the scene pass with the shared effect on, the textures go to the effect and a technique is
// chosen; otherwise only the base texture is used, on stage 0. The shadow pass changes nothing.
void cObjectManagerDX::setSharedEffectTextures(cImageData* base, cImageData* normal, int mode) {
    if (renderPass == kPassShadow || !device()) return;
    if (sharedEffectOn && sharedEffect && renderPass == kPassScene) {
        ++sharedEffect->counter;  // changed: its values are sent again at its next draw
        if (auto* fx = dynamic_cast<cSpecialEffectDX*>(sharedEffect); fx && fx->effect) {
            // A null base keeps the effect's previous base texture, while the normal map is always
            // replaced, even by null.
            if (base) fx->effect->SetTexture(fx->effect->GetParameterByName(nullptr, "BaseTX"), deviceTexture(base));
            fx->effect->SetTexture(fx->effect->GetParameterByName(nullptr, "NormalTX"), deviceTexture(normal));
        }
        sharedTechnique = normal ? "NormalMapping" : "VertexLighting";
        // The mode outranks the normal map: with a normal map and mode 1 the result is still the
        // transparency technique.
        if (mode == 1) sharedTechnique = "VertexLightingTransparency";
        if (mode == 2) sharedTechnique = "DiffuseLighting";
        sharedEffect->setTechnique(sharedTechnique);
        return;
    }
    device()->SetTexture(0, deviceTexture(base));
}

void cObjectManagerDX::setOpaqueStates() {
    setState(D3DRS_LIGHTING, TRUE);
    setState(D3DRS_ZWRITEENABLE, TRUE);
    setState(D3DRS_CULLMODE, D3DCULL_CCW);
    setState(D3DRS_ALPHATESTENABLE, FALSE);
    setState(D3DRS_ALPHABLENDENABLE, FALSE);
}

// Differs from setOpaqueStates in leaving depth writing as it was, so the caller's choice stands.
void cObjectManagerDX::setSolidStates() {
    setState(D3DRS_CULLMODE, D3DCULL_CCW);
    setState(D3DRS_ALPHATESTENABLE, FALSE);
    setState(D3DRS_ALPHABLENDENABLE, FALSE);
    setState(D3DRS_LIGHTING, TRUE);
}

// Mixes by source alpha: at 0.25 the result is a quarter new colour and three quarters of what is
// there. Depth writing and lighting are untouched.
void cObjectManagerDX::setBlendStates() {
    setState(D3DRS_ALPHABLENDENABLE, TRUE);
    setState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    setState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    setState(D3DRS_ALPHATESTENABLE, FALSE);
}

// Sets up state once from one mesh for a whole list, so the meshes drawn after it should share
// that mesh's format, stages and material.
void cObjectManagerDX::beginStateList(bool on, cMesh* m) {
    if (!on || !m || !device()) return;
    setState(D3DRS_LIGHTING, TRUE);
    cache.vertexFormat = m->fvf;
    // A format of 0 marks a mesh described by something other than format flags, so the device
    // keeps its current one.
    if (m->fvf) device()->SetFVF(m->fvf);
    setState(D3DRS_CULLMODE, D3DCULL_CCW);
    setState(D3DRS_ALPHABLENDENABLE, FALSE);
    setState(D3DRS_ALPHATESTENABLE, FALSE);
    setState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    setState(D3DRS_ZWRITEENABLE, TRUE);
    setMeshTextures(m);
    setMaterial(m, nullptr);
    if (!m->stages.empty()) device()->SetTexture(0, deviceTexture(m->stages[0].texture));
}

// The untextured counterpart of beginStateList: it clears the texture on stage 0 and leaves
// lighting and the stage operations as they are.
void cObjectManagerDX::beginSimpleList(bool on, cMesh* m) {
    if (!on || !m || !device()) return;
    cache.vertexFormat = m->fvf;
    if (m->fvf) device()->SetFVF(m->fvf);
    setState(D3DRS_CULLMODE, D3DCULL_CCW);
    setState(D3DRS_ALPHABLENDENABLE, FALSE);
    setState(D3DRS_ALPHATESTENABLE, FALSE);
    setState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    setState(D3DRS_ZWRITEENABLE, TRUE);
    setMaterial(m, nullptr);
    device()->SetTexture(0, nullptr);
}

// Blend factors of the mesh blend modes 0..5.
namespace {
// Each row holds the source factor, then the destination factor. With source and destination both
// 0.5, mode 0 gives 0.5 + 0.5 * 0.5 = 0.75 and lightens, mode 1 gives 0.25 and darkens, and mode 5
// gives 0.25 + 0.25 = 0.5.
constexpr DWORD kBlendFactors[6][2] = {
    {D3DBLEND_ONE, D3DBLEND_INVSRCCOLOR},      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR},
    {D3DBLEND_SRCCOLOR, D3DBLEND_ONE},         {D3DBLEND_SRCALPHA, D3DBLEND_SRCALPHA},
    {D3DBLEND_SRCCOLOR, D3DBLEND_DESTCOLOR},   {D3DBLEND_DESTCOLOR, D3DBLEND_SRCCOLOR},
};
constexpr DWORD kAlphaReferenceLimit = 207;
}  // namespace

// Applies a mesh's render states. The order matters for blending: transparency is handled first,
// then blendSwitch may replace its blend factors while the alpha test stays.
bool cObjectManagerDX::setMeshStates(cMesh* m) {
    IDirect3DDevice9* d = device();
    if (!d || !m) return false;
    if (m->wireframe != states.wireframe) {
        d->SetRenderState(D3DRS_FILLMODE, m->wireframe ? D3DFILL_WIREFRAME : D3DFILL_SOLID);
        states.wireframe = m->wireframe;
    }
    d->SetRenderState(D3DRS_LIGHTING, m->lighting ? TRUE : FALSE);
    states.lighting = m->lighting;
    DWORD cull = m->culling ? kDefaultCullMode : D3DCULL_NONE;
    // Modes 2 and 3 name a winding outright and win even when the mesh's culling flag is off.
    if (m->cullMode == 2) cull = D3DCULL_CCW;
    if (m->cullMode == 3) cull = D3DCULL_CW;
    d->SetRenderState(D3DRS_CULLMODE, cull);
    if (engineSettings.fog) {
        if (m->fog != states.fog) {
            d->SetRenderState(D3DRS_FOGENABLE, m->fog ? TRUE : FALSE);
            states.fog = m->fog;
        }
        // Blended meshes fog towards black, not the scene's fog colour. In blend mode 0 a black
        // source leaves the background unchanged, so a distant mesh fades out instead of adding a
        // patch of fog colour.
        if (m->fog && m->blendSwitch) {
            if (!states.blackFog) d->SetRenderState(D3DRS_FOGCOLOR, 0);
            states.blackFog = 1;
        } else {
            d->SetRenderState(D3DRS_FOGCOLOR, states.savedFogColour);
            states.blackFog = 0;
        }
    }
    // The call is skipped only when the mesh wants scene ambient and it is already set. The
    // recorded state is 1 for the saved ambient, 2 for full white on a mesh with an image in its
    // first stage, and 0 for black.
    if (!(m->ambientOn && states.ambientState == 1)) {
        if (m->ambientOn) {
            d->SetRenderState(D3DRS_AMBIENT, states.savedAmbient);
            states.ambientState = 1;
        } else if (!m->stages.empty() && m->stages[0].image) {
            d->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFF);
            states.ambientState = 2;
        } else {
            d->SetRenderState(D3DRS_AMBIENT, 0);
            states.ambientState = 0;
        }
    }
    if (m->transparency) {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
        // A reference of 0 rejects only fully transparent pixels. Any other value does not serve
        // as the threshold itself; it selects the stricter test below.
        if (m->alphaReference == 0) {
            d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
            d->SetRenderState(D3DRS_ALPHAREF, 0);
        } else {
            DWORD ref = kAlphaReferenceLimit;
            // The threshold follows the mesh's own alpha down. An alpha byte of 0x33 gives 51,
            // whereas the fixed 207 would reject every pixel of a mesh faded that far; 0xFF gives
            // 255, which is capped to 207.
            if (m->alphaOn == 1) {
                const float alpha = static_cast<float>((static_cast<uint32_t>(m->alphaValue) >> 24) & 0xFF);
                ref = std::min(static_cast<DWORD>(alpha / 255.0f * 255.0f), kAlphaReferenceLimit);
            }
            d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
            d->SetRenderState(D3DRS_ALPHAREF, ref);
        }
    } else {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_ALWAYS);
    }
    if (m->blendSwitch) {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        // A mode outside 0 to 5 still blends, with whatever factors were set before.
        if (m->blendMode >= 0 && m->blendMode < 6) {
            d->SetRenderState(D3DRS_SRCBLEND, kBlendFactors[m->blendMode][0]);
            d->SetRenderState(D3DRS_DESTBLEND, kBlendFactors[m->blendMode][1]);
        }
    } else if (!m->transparency) {
        d->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    }
    d->SetRenderState(D3DRS_ZWRITEENABLE, m->zWrite ? TRUE : FALSE);
    if (m->depthBiasOn) {
        d->SetRenderState(D3DRS_DEPTHBIAS, floatBits(m->depthBias));
        d->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, floatBits(m->slopeBias));
        // Remembers that a bias is active, so the next mesh without one clears it once and later
        // ones skip the calls.
        states.depthBiasApplied = 1;
    } else if (states.depthBiasApplied) {
        d->SetRenderState(D3DRS_DEPTHBIAS, 0);
        d->SetRenderState(D3DRS_SLOPESCALEDEPTHBIAS, 0);
        states.depthBiasApplied = 0;
    }
    d->SetRenderState(D3DRS_ZENABLE, m->zTest ? TRUE : FALSE);
    setMaterial(m, nullptr);
    d->SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, floatBits(m->mipBias));
    return true;
}

bool cObjectManagerDX::setMeshTextures(cMesh* m) {
    IDirect3DDevice9* d = device();
    if (!d || !m) return true;
    // Switches off stages the previous mesh used and this one does not: going from three stages to
    // one disables stages 1 and 2.
    for (int s = m->stageCount; s < cache.enabledStages; ++s)
        d->SetTextureStageState(static_cast<DWORD>(s), D3DTSS_COLOROP, D3DTOP_DISABLE);
    auto* own = dynamic_cast<cMeshDX*>(m);
    const size_t last = m->stages.empty() ? 0 : m->stages.size() - 1;
    for (size_t i = 0; i < m->stages.size(); ++i) {
        const textureStage& t = m->stages[i];
        const DWORD s = static_cast<DWORD>(t.stageIndex);
        applyStageSampler(d, t);
        // A pixel shader replaces the fixed stage operations, so only the sampler settings and the
        // shader itself are needed for this stage.
        if (own && own->pixelShader) {
            d->SetPixelShader(own->pixelShader);
            continue;
        }
        d->SetPixelShader(nullptr);
        d->SetTextureStageState(s, D3DTSS_COLOROP, static_cast<DWORD>(t.colourOp));
        d->SetTextureStageState(s, D3DTSS_COLORARG1, static_cast<DWORD>(t.colourArg1));
        d->SetTextureStageState(s, D3DTSS_COLORARG2, static_cast<DWORD>(t.colourArg2));
        d->SetTextureStageState(s, D3DTSS_COLORARG0, static_cast<DWORD>(t.colourArg0));
        // The third argument matters only to operations with three inputs, such as multiply-add
        // and lerp.
        d->SetTextureStageState(s, D3DTSS_ALPHAARG0, static_cast<DWORD>(t.colourArg0));
        d->SetTextureStageState(s, D3DTSS_RESULTARG, static_cast<DWORD>(t.stageFlag));
        if (!instanceAlphaActive) {
            // Without a mesh alpha, the alpha channel uses the same operation and arguments as the
            // colour channel.
            if (m->alphaOn != 1) {
                d->SetTextureStageState(s, D3DTSS_ALPHAOP, static_cast<DWORD>(t.colourOp));
                d->SetTextureStageState(s, D3DTSS_ALPHAARG1, static_cast<DWORD>(t.colourArg1));
                d->SetTextureStageState(s, D3DTSS_ALPHAARG2, static_cast<DWORD>(t.colourArg2));
            } else if (i == last) {
                d->SetTextureStageState(s, D3DTSS_ALPHAOP, static_cast<DWORD>(t.colourOp));
                d->SetTextureStageState(s, D3DTSS_ALPHAARG2, static_cast<DWORD>(t.colourArg1));
                d->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
                // The texture factor is a single value for the whole device, so the cloud fade has
                // to be folded into the alpha before it is sent.
                d->SetRenderState(D3DRS_TEXTUREFACTOR,
                                  static_cast<DWORD>(cloudFaded ? alphaUnderCloud(m->alphaValue) : m->alphaValue));
            }
        }
        const int tci = t.texCoordIndex;
        if (tci == 0) {
            d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, s);
            d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        } else if (tci == 1) {
            D3DMATRIX identity = mat4Identity();
            for (int st = 0; st < 3; ++st)
                d->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + st), &identity);
            // Scales and shifts coordinates from -1..1 to 0..1 and flips y, as texture v runs
            // downwards: x = -1 gives 0, x = 1 gives 1, and y = 1 gives 0.
            D3DMATRIX sphere = Mat4(0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, 0, 1, 0, 0.5f, 0.5f, 0, 1);
            d->SetTransform(s == 2 ? D3DTS_TEXTURE2 : D3DTS_TEXTURE1, &sphere);
            d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_SPHEREMAP);
            d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        } else if (tci == 2) {
            D3DMATRIX view{};
            d->GetTransform(D3DTS_VIEW, &view);
            Mat4 inverse;
            const Mat4 v(view);
            mat4Inverse(inverse, nullptr, v);
            // The reflection vector is generated in camera space, and the inverse view turns it
            // back to world space. It is a direction, so the camera's position must be removed or
            // the lookup would shift as the camera moves.
            inverse._41 = inverse._42 = inverse._43 = 0.0f;
            inverse._44 = 1.0f;
            D3DMATRIX t2 = inverse;
            const DWORD stage = (s == 1 || s == 2) ? s : 0;
            d->SetTransform(static_cast<D3DTRANSFORMSTATETYPE>(D3DTS_TEXTURE0 + stage), &t2);
            d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, D3DTSS_TCI_CAMERASPACEREFLECTIONVECTOR);
            d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3);
        } else if (tci == 3) {
            d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, 0);
            d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        } else if (tci >= 10 && tci <= 17) {
            d->SetTextureStageState(s, D3DTSS_TEXCOORDINDEX, static_cast<DWORD>(tci - 10));
            d->SetTextureStageState(s, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_DISABLE);
        }
    }
    cache.enabledStages = m->stageCount;
    return true;
}

// Binds the vertex shader and vertex layout, skipping what the cache says is already set.
// forceFormat makes one call ignore the cache and is cleared as soon as it is seen.
bool cObjectManagerDX::setVertexFormat(cMesh* m) {
    IDirect3DDevice9* d = device();
    if (!d || !m) return false;
    bool force = false;
    if (cache.forceFormat) {
        cache.forceFormat = 0;
        force = true;
    }
    auto* own = dynamic_cast<cMeshDX*>(m);
    IDirect3DVertexShader9* shader = own && m->effectOn ? own->vertexShader : nullptr;
    // The cache keeps a token of the shader: its address folded to 32 bits is enough to tell
    // one shader from the next.
    const int32_t token = static_cast<int32_t>(reinterpret_cast<uintptr_t>(shader));
    cache.vertexShader = token;
    cache.vertexFormat = m->fvf;
    if (token != cache.lastVertexShader || force) {
        if (FAILED(d->SetVertexShader(shader))) return false;
        cache.lastVertexShader = token;
    }
    // Format 0 is never treated as a repeat, because two meshes that both report 0 can have
    // different vertex declarations.
    if (cache.vertexFormat == cache.lastVertexFormat && cache.vertexFormat != 0 && !force) return true;
    HRESULT hr = D3D_OK;
    if (!shader) {
        if (m->fvf == 0) {
            if (own && own->vertexDeclaration) hr = d->SetVertexDeclaration(own->vertexDeclaration);
            if (SUCCEEDED(hr)) hr = d->SetFVF(0);
        } else {
            hr = d->SetFVF(m->fvf);
        }
    } else if (own && own->vertexDeclaration) {
        hr = d->SetVertexDeclaration(own->vertexDeclaration);
    }
    if (FAILED(hr)) return false;
    // Recorded only after success, so a failed change is tried again for the next mesh.
    cache.lastVertexFormat = cache.vertexFormat;
    return true;
}

// Binds the mesh's buffers when they differ from the last ones. Only the buffer pointers are
// compared, so a new stride on the same vertex buffer needs forceStreams to take effect.
bool cObjectManagerDX::setStreams(cMesh* m) {
    IDirect3DDevice9* d = device();
    if (!d || !m || !m->drawRecord) return false;
    const meshDrawRecord& r = *m->drawRecord;
    const bool force = cache.forceStreams;
    if (force || r.vertexBuffer != lastVertexBuffer) {
        if (FAILED(d->SetStreamSource(0, r.vertexBuffer, 0, static_cast<UINT>(r.stride)))) return false;
        lastVertexBuffer = currentVertexBuffer = r.vertexBuffer;
    }
    // A mesh without an index buffer leaves the previous one bound and recorded, so an indexed
    // mesh that uses it next needs no new call.
    if ((force || r.indexBuffer != lastIndexBuffer) && r.indexBuffer) {
        if (FAILED(d->SetIndices(r.indexBuffer))) return false;
        lastIndexBuffer = currentIndexBuffer = r.indexBuffer;
    }
    // Cleared only after both bindings succeed; an early failure keeps the force request for the
    // next call.
    cache.forceStreams = 0;
    return true;
}

// Registers this manager and its render state class as factories in entry 0 of the render mode
// table. Nothing is created here; each factory call builds a new object that the caller owns.
void objectManagerDXInstall() {
    renderModeClassTable[0].manager = []() -> std::unique_ptr<cObjectManager> {
        return std::make_unique<cObjectManagerDX>();
    };
    renderModeClassTable[0].renderStateReset = []() -> std::unique_ptr<cRenderStateBase> {
        return std::make_unique<cRenderStateDX>();
    };
}

}  // namespace K3D
