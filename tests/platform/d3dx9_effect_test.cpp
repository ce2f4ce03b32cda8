// The effect interface: our effect files read and compiled on a real device, parameters and
// annotations by name and index, techniques and passes, a pass drawing with its own program and
// states, and broken files failing with their reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/d3d9/d3dx9.h"
#include "platform/d3d9/d3dx9_effect_file.h"
#include "platform/win32/window.h"
#include "tests/platform/d3d9_test_device.h"
#include "support/temp_dir.h"

namespace {

// Draws its vertices through WorldViewProj in Tint, or in the texture with the second technique.
const char* const kEffect = R"FX(// a test effect
parameter float4x4 WorldViewProj : WORLDVIEWPROJECTION
  annotation string UIName "wvp"
parameter float4 Tint = 0 1 0 1
parameter float Scale = 1
parameter float4x4 Bones[4]
parameter texture2D BaseTX
  annotation string ResourceName "base.tga"
  annotation int width 64
parameter string Note = "kept"
technique Flat
  annotation string Kind "solid"
  pass P0 vertex=VS pixel=PS_Tint
    state CullMode NONE
    state ZEnable FALSE
    annotation string RenderColorTarget "SceneTarget"
technique Textured
  pass P0 vertex=VS_Normal pixel=PS_Texture
    state AlphaBlendEnable TRUE
    sampler 0 MinFilter POINT
  pass P1 vertex=VS pixel=PS_Tint
technique Empty
glsl
uniform mat4 WorldViewProj;
uniform vec4 Tint;
uniform float Scale;
uniform sampler2D BaseTX;
#ifdef VERTEX_SHADER
in vec3 POSITION;
#ifdef ENTRY_VS_Normal
in vec3 NORMAL;
in vec2 TEXCOORD0;
out vec2 uv;
#endif
void main() {
    vec4 p = vec4(POSITION * Scale, 1.0) * WorldViewProj;
#ifdef ENTRY_VS_Normal
    uv = TEXCOORD0 + NORMAL.xy;
#endif
    gl_Position = d3dPosition(p);
}
#endif
#ifdef PIXEL_SHADER
out vec4 colour;
#ifdef ENTRY_PS_Texture
in vec2 uv;
void main() { colour = texture(BaseTX, uv); }
#else
void main() { colour = Tint; }
#endif
#endif
)FX";

// Compiles effect text on a real 32 x 32 device and checks what the effect reports and what it
// draws. A test calls create(), which leaves the effect in effect_, then asks it for descriptions
// or draws through Begin, BeginPass, EndPass and End, and reads the result back with pixels().
// TearDown releases the effect before the device and expects a last device reference count of 0,
// so a test that keeps a texture, surface or other device object fails there even when its own
// checks pass.
class D3DXEffects : public ::testing::Test {
protected:
    // Without a display the test is skipped, yet TearDown still runs. It copes because effect_ and
    // device_ are still null then.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(dev_.open(u"effect test", 32, false));
    }
    void TearDown() override {
        // The effect goes first because it holds a reference to the device. Released later, it
        // would leave the count below above 0.
        if (effect_) effect_->Release();
        // Has to be read before close(), which sets the device pointer to null; device_ is a
        // reference to that same pointer.
        const bool opened = device_ != nullptr;
        const ULONG left = dev_.close();
        if (opened) { EXPECT_EQ(left, 0u); }   // the effect let the device go
    }

    // Writes the text to test.fx and compiles it from there, since the interface under test reads
    // files. The name matters: the broken-file cases expect messages such as "test.fx(1)". A
    // successful call overwrites effect_ without releasing an earlier effect, so a test may
    // succeed with it once.
    HRESULT create(const std::string& text, std::string* error = nullptr) {
        const std::string path = dir_.prefix() + "test.fx";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the compiler opens it.
        std::ofstream(path, std::ios::binary) << text;
        ID3DXBuffer* errors = nullptr;
        HRESULT hr = D3DXCreateEffectFromFileA(device_, path.c_str(), nullptr, nullptr, 0, nullptr, &effect_, &errors);
        // The message is copied into the caller's string before its buffer is released. With no
        // buffer, *error stays as the caller left it.
        if (errors) {
            if (error) *error = static_cast<const char*>(errors->GetBufferPointer());
            errors->Release();
        }
        return hr;
    }

    // Reads the back buffer as 32 rows of 32 pixels from the top, so the pixel at column x, row y
    // is at y * 32 + x. The top byte of an X8R8G8B8 pixel carries no meaning, which is why callers
    // mask with 0xFFFFFF.
    std::vector<DWORD> pixels() {
        IDirect3DSurface9* back = nullptr;
        device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        IDirect3DTexture9* copy = nullptr;
        // GetRenderTargetData needs a system memory target of the same size and format as its
        // source, so 32, 32 and X8R8G8B8 must follow what SetUp and open() ask for.
        EXPECT_EQ(device_->CreateTexture(32, 32, 1, 0, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
        IDirect3DSurface9* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        EXPECT_EQ(device_->GetRenderTargetData(back, level), D3D_OK);
        D3DLOCKED_RECT locked{};
        copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY);
        std::vector<DWORD> out(32 * 32);
        // Copies row by row because Pitch may be larger than the 128 bytes a row of pixels takes.
        for (int y = 0; y < 32; ++y)
            std::memcpy(&out[y * 32], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, 32 * 4);
        copy->UnlockRect(0);
        // All three interfaces came with a reference of their own; one left over would keep the
        // device alive past close().
        level->Release();
        copy->Release();
        back->Release();
        return out;
    }

    // A triangle over the left half of the target (x from -1 to 0 in clip space).
    void drawLeftTriangle() {
        // The slanted edge runs from (-1, 3) to (0, -1), so the triangle narrows upwards: at mid
        // height (y = 0) it ends at x = -0.25, which is column 12 of 32. Test pixels must be
        // chosen left of that edge, not just in the left half.
        struct V {
            float x, y, z;
        } v[3] = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {0, -1, 0.5f}};
        device_->SetFVF(D3DFVF_XYZ);
        EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(V)), D3D_OK);
    }

    testsupport::TempDir dir_;
    platformtest::D3D9TestDevice dev_;
    // An alias of dev_.device, not a copy: it is null until open() creates the device and null
    // again after close().
    IDirect3DDevice9*& device_ = dev_.device;
    ID3DXEffect* effect_ = nullptr;
};

TEST_F(D3DXEffects, DescribesParametersAnnotationsAndTechniques) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    D3DXEFFECT_DESC desc{};
    ASSERT_EQ(effect_->GetDesc(&desc), D3D_OK);
    // An array counts as one parameter, so Bones with its four matrices adds 1 to the six.
    EXPECT_EQ(desc.Parameters, 6u);
    EXPECT_EQ(desc.Techniques, 3u);

    struct Case {
        UINT index;
        const char* name;
        const char* semantic;
        D3DXPARAMETER_CLASS kind;
        D3DXPARAMETER_TYPE type;
        // elements is 0 for a parameter that is not an array, and 4 for Bones[4].
        UINT rows, columns, elements, annotations;
    } cases[] = {
        {0, "WorldViewProj", "WORLDVIEWPROJECTION", D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4, 0, 1},
        {1, "Tint", nullptr, D3DXPC_VECTOR, D3DXPT_FLOAT, 1, 4, 0, 0},
        {2, "Scale", nullptr, D3DXPC_SCALAR, D3DXPT_FLOAT, 1, 1, 0, 0},
        {3, "Bones", nullptr, D3DXPC_MATRIX_ROWS, D3DXPT_FLOAT, 4, 4, 4, 0},
        {4, "BaseTX", nullptr, D3DXPC_OBJECT, D3DXPT_TEXTURE2D, 1, 1, 0, 2},
        {5, "Note", nullptr, D3DXPC_OBJECT, D3DXPT_STRING, 1, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXHANDLE h = effect_->GetParameter(nullptr, c.index);
        ASSERT_NE(h, nullptr);
        // Looking up by index and by name must give the same handle, as handles are compared
        // directly.
        EXPECT_EQ(effect_->GetParameterByName(nullptr, c.name), h);
        D3DXPARAMETER_DESC p{};
        ASSERT_EQ(effect_->GetParameterDesc(h, &p), D3D_OK);
        EXPECT_STREQ(p.Name, c.name);
        // A parameter without a semantic reports a null pointer, not an empty string.
        if (c.semantic) EXPECT_STREQ(p.Semantic, c.semantic);
        else EXPECT_EQ(p.Semantic, nullptr);
        EXPECT_EQ(p.Class, c.kind);
        EXPECT_EQ(p.Type, c.type);
        EXPECT_EQ(p.Rows, c.rows);
        EXPECT_EQ(p.Columns, c.columns);
        EXPECT_EQ(p.Elements, c.elements);
        EXPECT_EQ(p.Annotations, c.annotations);
    }
    // Indices run from 0 to 5, so 6 is the first one past the end.
    EXPECT_EQ(effect_->GetParameter(nullptr, 6), nullptr);
    EXPECT_EQ(effect_->GetParameterByName(nullptr, "Missing"), nullptr);

    LPCSTR text = nullptr;
    // The parameter is given by its name here, where a handle would also do; the technique
    // annotations below are reached through a handle.
    ASSERT_EQ(effect_->GetString(effect_->GetAnnotationByName("BaseTX", "ResourceName"), &text), D3D_OK);
    EXPECT_STREQ(text, "base.tga");
    INT width = 0;
    // Annotations count from 0 in file order: ResourceName is 0 and width is 1.
    ASSERT_EQ(effect_->GetInt(effect_->GetAnnotation("BaseTX", 1), &width), D3D_OK);
    EXPECT_EQ(width, 64);
    ASSERT_EQ(effect_->GetString("Note", &text), D3D_OK);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(effect_->GetAnnotationByName("BaseTX", "resourcename"), nullptr);   // names keep their case

    D3DXHANDLE flat = effect_->GetTechnique(0);
    EXPECT_EQ(effect_->GetTechniqueByName("Flat"), flat);
    ASSERT_EQ(effect_->GetString(effect_->GetAnnotationByName(flat, "Kind"), &text), D3D_OK);
    EXPECT_STREQ(text, "solid");
    D3DXTECHNIQUE_DESC t{};
    ASSERT_EQ(effect_->GetTechniqueDesc("Textured", &t), D3D_OK);
    EXPECT_EQ(t.Passes, 2u);
    D3DXHANDLE pass = effect_->GetPass(flat, 0);
    ASSERT_EQ(effect_->GetString(effect_->GetAnnotationByName(pass, "RenderColorTarget"), &text), D3D_OK);
    EXPECT_STREQ(text, "SceneTarget");
    EXPECT_EQ(effect_->GetPass(flat, 1), nullptr);
}

TEST_F(D3DXEffects, PassesReportTheVertexInputsTheyRead) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    // Returns the usage and index pairs read by the vertex program of a technique's first pass.
    auto inputs = [&](const char* technique) {
        D3DXPASS_DESC desc{};
        EXPECT_EQ(effect_->GetPassDesc(effect_->GetPass(technique, 0), &desc), D3D_OK);
        D3DXSEMANTIC semantics[MAXD3DDECLUSAGEINDEX + 1]{};
        UINT count = 0;
        // With a null array the call just gives the count; the second call fills the array.
        EXPECT_EQ(D3DXGetShaderInputSemantics(desc.pVertexShaderFunction, nullptr, &count), D3D_OK);
        EXPECT_EQ(D3DXGetShaderInputSemantics(desc.pVertexShaderFunction, semantics, &count), D3D_OK);
        std::vector<std::pair<UINT, UINT>> out;
        for (UINT i = 0; i < count; ++i) out.emplace_back(semantics[i].Usage, semantics[i].UsageIndex);
        // Sorting makes the comparison independent of the order in which inputs are reported.
        // Expected lists must therefore ascend by usage value: position, normal, texture
        // coordinate.
        std::sort(out.begin(), out.end());
        return out;
    };
    using P = std::vector<std::pair<UINT, UINT>>;
    // VS is built without ENTRY_VS_Normal, so the normal and texture coordinate declarations drop
    // out of its source. The parentheses around the braces keep their commas from splitting the
    // macro's arguments.
    EXPECT_EQ(inputs("Flat"), (P{{D3DDECLUSAGE_POSITION, 0}}));
    EXPECT_EQ(inputs("Textured"), (P{{D3DDECLUSAGE_POSITION, 0}, {D3DDECLUSAGE_NORMAL, 0}, {D3DDECLUSAGE_TEXCOORD, 0}}));
}

TEST_F(D3DXEffects, FindNextValidTechniqueSkipsTechniquesWithoutPasses) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    D3DXHANDLE next = nullptr;
    // A null handle starts the search at the first technique; passing the last result continues
    // after it.
    ASSERT_EQ(effect_->FindNextValidTechnique(nullptr, &next), D3D_OK);
    EXPECT_EQ(next, effect_->GetTechniqueByName("Flat"));
    ASSERT_EQ(effect_->FindNextValidTechnique(next, &next), D3D_OK);
    EXPECT_EQ(next, effect_->GetTechniqueByName("Textured"));
    EXPECT_TRUE(FAILED(effect_->FindNextValidTechnique(next, &next)));   // "Empty" has no pass
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(effect_->SetTechnique("Textured"), D3D_OK);
    EXPECT_EQ(effect_->GetCurrentTechnique(), effect_->GetTechniqueByName("Textured"));
}

TEST_F(D3DXEffects, ValuesAreStoredByTheirTypeAndUnknownNamesAreRefused) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    INT scale = 0;
    EXPECT_EQ(effect_->SetFloat("Scale", 3.0f), D3D_OK);
    // Scale is declared as a float, so the stored 3.0 is converted to an integer on reading.
    EXPECT_EQ(effect_->GetInt("Scale", &scale), D3D_OK);
    EXPECT_EQ(scale, 3);
    EXPECT_EQ(effect_->SetFloat("Nothing", 1.0f), D3DERR_INVALIDCALL);
    EXPECT_EQ(effect_->SetFloat("BaseTX", 1.0f), D3DERR_INVALIDCALL);
    D3DXMATRIX bones[6];
    EXPECT_EQ(effect_->SetMatrixArray("Bones", bones, 6), D3D_OK);   // the extra two are dropped

    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(2, 2, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(effect_->SetTexture("BaseTX", texture), D3D_OK);
    IDirect3DBaseTexture9* got = nullptr;
    EXPECT_EQ(effect_->GetTexture("BaseTX", &got), D3D_OK);
    EXPECT_EQ(got, texture);
    // GetTexture hands out a reference of its own, which has to be given back.
    got->Release();
    EXPECT_EQ(effect_->SetTexture("Tint", texture), D3DERR_INVALIDCALL);
    texture->Release();   // the effect holds its own reference
}

TEST_F(D3DXEffects, APassDrawsWithItsProgramAndStatesAndEndPutsStatesBack) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    ASSERT_EQ(effect_->SetMatrix("WorldViewProj", &identity), D3D_OK);
    D3DXVECTOR4 red(1, 0, 0, 1);
    ASSERT_EQ(effect_->SetVector("Tint", &red), D3D_OK);
    // A value different from the pass's NONE, so the checks can tell the pass's state from the one
    // that End must restore.
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    UINT passes = 0;
    // No technique has been chosen, so the first one, Flat, is used; its single pass gives the
    // count of 1.
    ASSERT_EQ(effect_->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(passes, 1u);
    ASSERT_EQ(effect_->BeginPass(0), D3D_OK);
    DWORD cull = 0;
    device_->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_NONE));
    drawLeftTriangle();
    // A change committed inside the pass reaches the next draw.
    D3DXVECTOR4 blue(0, 0, 1, 1);
    effect_->SetVector("Tint", &blue);
    D3DXMATRIX shift;
    // Moves x by 1, so the same vertices now cover x from 0 to 1 and the first triangle's pixels
    // stay visible.
    D3DXMatrixTranslation(&shift, 1, 0, 0);
    effect_->SetMatrix("WorldViewProj", &shift);
    // Values set between BeginPass and EndPass need this call to reach the next draw.
    ASSERT_EQ(effect_->CommitChanges(), D3D_OK);
    drawLeftTriangle();
    EXPECT_EQ(effect_->EndPass(), D3D_OK);
    EXPECT_EQ(effect_->End(), D3D_OK);
    device_->EndScene();
    device_->GetRenderState(D3DRS_CULLMODE, &cull);
    EXPECT_EQ(cull, static_cast<DWORD>(D3DCULL_CCW));

    std::vector<DWORD> p = pixels();
    // Row 16, column 2 has its centre at x = 2.5 / 16 - 1, about -0.84, well inside the first
    // triangle and left of the shifted one.
    EXPECT_EQ(p[16 * 32 + 2] & 0xFFFFFF, 0xFF0000u);    // left half, first draw
    EXPECT_EQ(p[16 * 32 + 18] & 0xFFFFFF, 0x0000FFu);   // right half, shifted and blue
    // Row 2 is at y of about 0.84, where the first triangle ends at x = -0.46. Column 14 is at
    // about -0.09: right of that edge, yet still left of the shifted triangle, which starts at 0.
    EXPECT_EQ(p[2 * 32 + 14] & 0xFFFFFF, 0x000000u);    // above the first triangle's hypotenuse

    // After the effect the fixed-function pipeline draws as before: white vertices, no texture.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // The vertices have neither normal nor colour. With lighting off, a missing diffuse colour
    // counts as white, which gives the expected 0xFFFFFF.
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device_->SetTransform(D3DTS_WORLD, &identity);
    device_->SetTransform(D3DTS_VIEW, &identity);
    device_->SetTransform(D3DTS_PROJECTION, &identity);
    device_->BeginScene();
    drawLeftTriangle();
    device_->EndScene();
    EXPECT_EQ(pixels()[16 * 32 + 2] & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(D3DXEffects, ATexturePassSamplesTheParameterTexture) {
    ASSERT_EQ(create(kEffect), D3D_OK);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(1, 1, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked{};
    texture->LockRect(0, &locked, nullptr, 0);
    *static_cast<DWORD*>(locked.pBits) = 0xFF00FFFF;
    texture->UnlockRect(0);
    effect_->SetTexture("BaseTX", texture);
    // The effect's own reference keeps the texture alive for the draw.
    texture->Release();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    effect_->SetMatrix("WorldViewProj", &identity);
    effect_->SetTechnique("Textured");
    // Position, normal and texture coordinate in the order the FVF below describes. The triangle
    // reaches to 3 on both axes, so it covers the whole target. This pass sets no CullMode, so the
    // default culling of counterclockwise triangles applies and the clockwise vertex order
    // matters. The normal's x and y are 0 because the vertex program adds them to the texture
    // coordinate.
    struct V {
        float x, y, z, nx, ny, nz, u, v;
    } v[3] = {{-1, -1, 0.5f, 0, 0, 1, 0, 0}, {-1, 3, 0.5f, 0, 0, 1, 0, 0}, {3, -1, 0.5f, 0, 0, 1, 0, 0}};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device_->BeginScene();
    UINT passes = 0;
    effect_->Begin(&passes, 0);
    effect_->BeginPass(0);
    device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(V)), D3D_OK);
    effect_->EndPass();
    effect_->End();
    device_->EndScene();
    EXPECT_EQ(pixels()[10 * 32 + 10] & 0xFFFFFF, 0x00FFFFu);
    IDirect3DBaseTexture9* bound = nullptr;
    device_->GetTexture(0, &bound);
    EXPECT_EQ(bound, nullptr);   // End put the unit back as it was
}

// A static switch is built into the programs: the pass draws with the variant of its value when
// the pass begins or a change is committed, and reports the inputs of the variant that reads most.
TEST_F(D3DXEffects, AStaticSwitchPicksTheProgramBuiltForItsValue) {
    // The glsl uses Lit and Bright without declaring them; their values come from the static
    // parameters. NORMAL is read just where Lit is true.
    const char* const text = R"FX(parameter float4x4 WorldViewProj : WORLDVIEWPROJECTION
parameter static bool Lit = false
parameter static float Bright = 0
technique T
  pass P0 vertex=VS pixel=PS
    state CullMode NONE
    state ZEnable FALSE
glsl
uniform mat4 WorldViewProj;
#ifdef VERTEX_SHADER
in vec3 POSITION;
in vec3 NORMAL;
out float shade;
void main() {
    shade = Lit ? NORMAL.x : 0.0;
    gl_Position = d3dPosition(vec4(POSITION, 1.0) * WorldViewProj);
}
#endif
#ifdef PIXEL_SHADER
in float shade;
out vec4 colour;
void main() { colour = vec4(shade, Bright, 0.0, 1.0); }
#endif
)FX";
    ASSERT_EQ(create(text), D3D_OK);
    D3DXPASS_DESC desc{};
    ASSERT_EQ(effect_->GetPassDesc(effect_->GetPass("T", 0), &desc), D3D_OK);
    UINT inputs = 0;
    // Lit is still false here, yet both POSITION and NORMAL are counted, so a caller can supply
    // vertices that fit either value.
    D3DXGetShaderInputSemantics(desc.pVertexShaderFunction, nullptr, &inputs);
    EXPECT_EQ(inputs, 2u) << "the lit variant reads the normal";
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    effect_->SetMatrix("WorldViewProj", &identity);
    // The normal's x is 1, so a lit draw gives full red and an unlit one gives none.
    struct V {
        float x, y, z, nx, ny, nz;
    } v[3] = {{-1, -1, 0.5f, 1, 0, 0}, {-1, 3, 0.5f, 1, 0, 0}, {3, -1, 0.5f, 1, 0, 0}};
    // Draws once with the given values and returns one pixel. The values are set either before
    // BeginPass or inside the pass followed by CommitChanges, to cover both moments at which a
    // variant is picked. They stay in the effect between calls, so each call sets both.
    auto drawn = [&](bool lit, float bright, bool commitInPass) {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        UINT passes = 0;
        effect_->Begin(&passes, 0);
        // The comma joins the two calls into one statement, so the if governs both.
        if (!commitInPass) effect_->SetBool("Lit", lit), effect_->SetFloat("Bright", bright);
        effect_->BeginPass(0);
        if (commitInPass) {
            effect_->SetBool("Lit", lit), effect_->SetFloat("Bright", bright);
            effect_->CommitChanges();
        }
        device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
        EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(V)), D3D_OK);
        effect_->EndPass();
        effect_->End();
        device_->EndScene();
        return pixels()[10 * 32 + 10] & 0xFFFFFF;
    };
    EXPECT_EQ(drawn(false, 0, false), 0x000000u);
    EXPECT_EQ(drawn(true, 0, false), 0xFF0000u);
    // As an ordinary number 0.25 would give a green of about 0x40, not 0xFF.
    EXPECT_EQ(drawn(true, 0.25f, false), 0xFFFF00u) << "any value but zero switches on: the program sees 1";
    // The pass begins with both switches still on from the draw before, so green without red shows
    // that the commit changed the program within the pass.
    EXPECT_EQ(drawn(false, 1, true), 0x00FF00u);
    EXPECT_EQ(drawn(true, 0, true), 0xFF0000u);
}

TEST_F(D3DXEffects, BrokenFilesFailWithTheirReason) {
    // The reason has to appear somewhere in the message, not match it whole. In the first case the
    // bad line lands after the last #endif, so it belongs to both stages, and the vertex program
    // is the one reported. Numbers such as test.fx(2) count lines from 1.
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"glsl error", std::string(kEffect) + "this is not glsl\n", "vertex entry VS"},
        {"unknown keyword", "techniqe Flat\nglsl\n", "test.fx(1): unknown keyword 'techniqe'"},
        {"pass without entries", "technique T\npass P0 vertex=VS\nglsl\n", "test.fx(2): pass P0 needs"},
        {"unknown state", "technique T\npass P0 vertex=VS pixel=PS\nstate Culling NONE\nglsl\n", "unknown render state 'Culling'"},
        {"no glsl section", "parameter float A\n", "no glsl section"},
        {"too many values", "parameter float2 A = 1 2 3\nglsl\n", "too many values for A"},
        {"entry missing from the source", "technique T\npass P0 vertex=VS pixel=PS\nglsl\nvoid f() {}\n", "pass P0"},
        {"static array", "parameter static float A[2]\nglsl\n", "a static parameter is a single bool, int or float"},
        {"static vector", "parameter static float4 A\nglsl\n", "a static parameter is a single"},
        {"too many statics", "parameter static bool A\nparameter static bool B\nparameter static bool C\n"
                             "parameter static bool D\nglsl\n", "too many static parameters at D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_TRUE(FAILED(create(c.text, &error)));
        // A failed create must leave null here, or the next case would overwrite an effect that
        // nobody releases.
        EXPECT_EQ(effect_, nullptr);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // create() always writes its file first, so a missing file needs a direct call with a name
    // that was never written.
    ID3DXBuffer* errors = nullptr;
    EXPECT_EQ(D3DXCreateEffectFromFileA(device_, (dir_.prefix() + "none.fx").c_str(), nullptr, nullptr, 0, nullptr,
                                        &effect_, &errors),
              D3DERR_NOTFOUND);
    // An assertion that stops the test, since the next line reads through the pointer.
    ASSERT_NE(errors, nullptr);
    EXPECT_NE(std::string(static_cast<const char*>(errors->GetBufferPointer())).find("cannot open"), std::string::npos);
    errors->Release();
}

}  // namespace
