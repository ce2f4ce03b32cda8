// The Direct3D 9 layer drawn for real under a display: clears, presents, textured and blended
// quads, render targets, lights and fog, device loss and Reset, reference counts and the bytes of
// every texture format.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/d3d9_internal.h"
#include "tests/platform/d3d9_test_device.h"
#include "platform/win32/window.h"

namespace {

// Draws through the Direct3D 9 layer and judges it by the pixels that come back. Most tests share
// a fixture that opens a small device and sets plain 2D states; a test then clears, draws, calls
// pixels() to copy a surface into system memory, and compares single pixels with near(). Others
// check return codes, reference counts, locked bytes and storage totals. Bound resources are held
// by the device, so tests unbind and release them before TearDown(), which expects the device's
// last reference to be gone.
constexpr UINT kSize = 64;

// Signed channels, so that the difference of two of them can go below zero without wrapping.
struct Rgb {
    int r, g, b;
};

Rgb rgbOf(DWORD argb) { return {static_cast<int>((argb >> 16) & 0xFF), static_cast<int>((argb >> 8) & 0xFF), static_cast<int>(argb & 0xFF)}; }

::testing::AssertionResult near(DWORD actual, Rgb expected, int tolerance = 3) {
    // Each channel may be off by the tolerance on its own, which absorbs rounding such as 127.5
    // drawn as 127 or 128. Alpha is not compared.
    Rgb a = rgbOf(actual);
    if (std::abs(a.r - expected.r) <= tolerance && std::abs(a.g - expected.g) <= tolerance &&
        std::abs(a.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << a.r << ", " << a.g << ", " << a.b << "), expected (" << expected.r
                                         << ", " << expected.g << ", " << expected.b << ")";
}

// Pre-transformed vertex: pixels of the render target.
struct TLVertex {
    // The fields follow the order Direct3D fixes for kTLFormat: position with rhw (16 bytes),
    // colour (4), one texture coordinate pair (8), 28 bytes in all. Changing one without the other
    // makes draws read the wrong bytes.
    float x, y, z, rhw;
    D3DCOLOR colour;
    float u, v;
};
constexpr DWORD kTLFormat = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Vertex through the transforms, as the 2D pictures draw.
struct LVertex {
    float x, y, z;
    D3DCOLOR colour;
    float u, v;
};
// The same as the pre-transformed format but without rhw, so a vertex takes 24 bytes and passes
// through world, view and projection.
constexpr DWORD kLFormat = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// Matches D3DFVF_XYZ | D3DFVF_NORMAL: position first, then the normal, 24 bytes.
struct NVertex {
    float x, y, z, nx, ny, nz;
};

D3DMATRIX identity() {
    D3DMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1.0f;
    return m;
}

// Left-handed, for row vectors, with w taking camera z. Depth is (z * _33 + _43) / z, which gives
// 0 at zn and 1 at zf. With 1 and 100: at z = 100 the numerator is (10000 - 100) / 99 = 100, and
// 100 / 100 = 1. zn and zf must differ, and zn must be above 0.
D3DMATRIX perspective(float fovY, float aspect, float zn, float zf) {
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    D3DMATRIX m{};
    m._11 = yScale / aspect;
    m._22 = yScale;
    m._33 = zf / (zf - zn);
    m._34 = 1.0f;
    m._43 = -zn * zf / (zf - zn);
    return m;
}

// Render states take a DWORD, and float states such as the fog range want the float's bit pattern.
// A plain cast of 20.0f would pass 20 instead of 0x41A00000.
DWORD bits(float f) {
    DWORD d;
    std::memcpy(&d, &f, sizeof d);
    return d;
}

class D3D9Device : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here prevents the test body from running, but TearDown() still runs with no
        // device open.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        ASSERT_TRUE(dev_.open(u"d3d9 test", kSize, true));
        // The 2D state the framework's pictures draw with.
        device_->SetRenderState(D3DRS_LIGHTING, FALSE);
        // Without culling, quads and triangles appear whichever way they wind; the culling test
        // sets its own mode.
        device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        // With the depth test off, later draws cover earlier ones.
        device_->SetRenderState(D3DRS_ZENABLE, FALSE);
        // Makes the drawn alpha the product of texture and vertex alpha, so blending follows both.
        device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    }

    void TearDown() override {
        // Read before close(), because device_ refers to the pointer inside dev_. It is null after
        // a skip and in the test that releases the device itself, and then there is no count to
        // check.
        const bool opened = device_ != nullptr;
        const ULONG left = dev_.close();
        // A count above 0 means that a test left a reference to the device unreleased.
        if (opened) { EXPECT_EQ(left, 0u); }
    }

    // The current render target's pixels as A8R8G8B8 values, rows from the top.
    std::vector<DWORD> pixels(IDirect3DSurface9* surface = nullptr) {
        // A render target cannot be locked, so its pixels go through a system-memory texture of
        // the same size and format. The surface must have four bytes per pixel, since each row is
        // copied as DWORDs.
        IDirect3DSurface9* source = surface;
        // With no surface given, back buffer 0 is read whichever target is set. GetBackBuffer()
        // adds a reference, so source is released at the end in this case alone; a surface passed
        // in stays the caller's.
        if (!source) device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &source);
        D3DSURFACE_DESC desc{};
        source->GetDesc(&desc);
        IDirect3DTexture9* copy = nullptr;
        EXPECT_EQ(device_->CreateTexture(desc.Width, desc.Height, 1, 0, desc.Format, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
        IDirect3DSurface9* level = nullptr;
        copy->GetSurfaceLevel(0, &level);
        EXPECT_EQ(device_->GetRenderTargetData(source, level), D3D_OK);
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // The width is widened to size_t before the multiplication. The result is packed, without
        // the padding a locked row may have, which is what at() relies on.
        std::vector<DWORD> out(static_cast<size_t>(desc.Width) * desc.Height);
        for (UINT y = 0; y < desc.Height; ++y)
            std::memcpy(&out[y * desc.Width], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, desc.Width * 4);
        copy->UnlockRect(0);
        level->Release();
        copy->Release();
        if (!surface) source->Release();
        return out;
    }

    // bytes holds h rows of w * bpp bytes with no padding between them. Returns null when creation
    // fails, otherwise a texture the caller must release.
    IDirect3DTexture9* managedTexture(UINT w, UINT h, D3DFORMAT format, const std::vector<BYTE>& bytes, UINT bpp) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(device_->CreateTexture(w, h, 1, 0, format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        if (!texture) return nullptr;
        D3DLOCKED_RECT locked{};
        EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        UINT row = w * bpp;
        // Copied row by row because the locked rows are Pitch bytes apart, while the source rows
        // are packed.
        for (UINT y = 0; y < h; ++y) std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &bytes[y * row], row);
        EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
        return texture;
    }

    // A quad over pixels [x1, x2) x [y1, y2), corners half a pixel early as the framework places them.
    void drawQuad(float x1, float y1, float x2, float y2, D3DCOLOR colour = 0xFFFFFFFF) {
        // Direct3D 9 puts pixel centres on whole coordinates. A quad from 0 to 16 spans -0.5 to
        // 15.5, so it covers the centres 0 to 15 and each texel falls squarely on its pixels. The
        // corners run top-left, top-right, bottom-left, bottom-right, as a strip needs.
        TLVertex quad[4] = {{x1 - 0.5f, y1 - 0.5f, 0, 1, colour, 0, 0},
                            {x2 - 0.5f, y1 - 0.5f, 0, 1, colour, 1, 0},
                            {x1 - 0.5f, y2 - 0.5f, 0, 1, colour, 0, 1},
                            {x2 - 0.5f, y2 - 0.5f, 0, 1, colour, 1, 1}};
        device_->SetFVF(kTLFormat);
        EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TLVertex)), D3D_OK);
    }

    // width must be that of the surface the image was read from: 32 for a 32 x 32 target, since
    // the default suits the back buffer alone.
    DWORD at(const std::vector<DWORD>& image, UINT x, UINT y, UINT width = kSize) { return image[y * width + x]; }

    platformtest::D3D9TestDevice dev_;
    // References into dev_, so a device stored or cleared there is seen here, and a test that sets
    // device_ to null clears it for dev_ too.
    IDirect3DDevice9*& device_ = dev_.device;
    D3DPRESENT_PARAMETERS& pp_ = dev_.pp;
};

TEST_F(D3D9Device, ClearsTheViewportAndTheGivenRectanglesThenPresents) {
    ASSERT_EQ(device_->BeginScene(), D3D_OK);
    EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);   // no scene inside a scene
    EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF336699, 1.0f, 0), D3D_OK);
    // The right and bottom edges are exclusive: columns 10 to 29 and rows 20 to 39 turn red, so
    // (29, 39) is red and (30, 39) keeps the first colour.
    D3DRECT rect{10, 20, 30, 40};
    EXPECT_EQ(device_->Clear(1, &rect, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    // A clear without rectangles stops at the viewport. This one covers columns 40 to 63 and rows
    // 0 to 7, so (63, 7) is green and (63, 8) is not.
    D3DVIEWPORT9 viewport{40, 0, 24, 8, 0.0f, 1.0f};
    ASSERT_EQ(device_->SetViewport(&viewport), D3D_OK);
    EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device_->EndScene(), D3D_OK);
    // Read before Present(), after which a back buffer need not keep its picture.
    auto image = pixels();
    EXPECT_TRUE(near(at(image, 0, 0), {0x33, 0x66, 0x99}));
    EXPECT_TRUE(near(at(image, 10, 20), {255, 0, 0}));
    EXPECT_TRUE(near(at(image, 29, 39), {255, 0, 0}));
    EXPECT_TRUE(near(at(image, 30, 39), {0x33, 0x66, 0x99}));
    EXPECT_TRUE(near(at(image, 40, 0), {0, 255, 0}));
    EXPECT_TRUE(near(at(image, 63, 7), {0, 255, 0}));
    EXPECT_TRUE(near(at(image, 63, 8), {0x33, 0x66, 0x99}));
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
}

// A 2x2 texture: red, half-transparent green, transparent blue, white.
std::vector<BYTE> quadrantTexels() {
    return {0x00, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0x00, 0x80,    // B, G, R, A
            0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
}

TEST_F(D3D9Device, BlendedTexturedQuadIsTexelExactOnBothVertexPaths) {
    IDirect3DTexture9* texture = managedTexture(2, 2, D3DFMT_A8R8G8B8, quadrantTexels(), 4);
    ASSERT_NE(texture, nullptr);
    // Both vertex paths must give the same pixels, so the checks after the branch are shared.
    for (bool transformed : {false, true}) {
        SCOPED_TRACE(transformed ? "through the transforms" : "pre-transformed");
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF404040, 1.0f, 0);
        device_->SetTexture(0, texture);
        device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        device_->BeginScene();
        if (transformed) {
            // Game pixel (x, y) is world (x, -y); the view puts (0, 0) at the top-left corner.
            D3DMATRIX projection{};
            // World units are pixels here: 64 of them span the clip width of 2.
            projection._11 = 2.0f / kSize;
            projection._22 = 2.0f / kSize;
            projection._33 = 1.0f;
            projection._44 = 1.0f;
            D3DMATRIX view = identity();
            // Moves the world origin to (-32, 32), which the projection turns into (-1, 1), the
            // top-left corner.
            view._41 = -(kSize / 2.0f);
            view._42 = kSize / 2.0f;
            device_->SetTransform(D3DTS_PROJECTION, &projection);
            device_->SetTransform(D3DTS_VIEW, &view);
            // The half-pixel shift again, with y reversed: pixel row -0.5 is world +0.5, and the
            // bottom edge is 0.5 - 64.
            LVertex quad[4] = {{-0.5f, 0.5f, 0, 0xFFFFFFFF, 0, 0},
                               {kSize - 0.5f, 0.5f, 0, 0xFFFFFFFF, 1, 0},
                               {-0.5f, 0.5f - kSize, 0, 0xFFFFFFFF, 0, 1},
                               {kSize - 0.5f, 0.5f - kSize, 0, 0xFFFFFFFF, 1, 1}};
            device_->SetFVF(kLFormat);
            EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LVertex)), D3D_OK);
        } else {
            drawQuad(0, 0, kSize, kSize);
        }
        device_->EndScene();
        auto image = pixels();
        // Half-transparent green over grey 64: green is 255 * 128 / 255 + 64 * 127 / 255 = 128 +
        // 32 = 160, while red and blue keep 64 * 127 / 255 = 32. The transparent blue leaves the
        // background as it was.
        const Rgb red{255, 0, 0}, blendedGreen{32, 160, 32}, background{64, 64, 64}, white{255, 255, 255};
        EXPECT_TRUE(near(at(image, 0, 0), red));
        // Each texel covers 32 x 32 pixels. Checking 31 and 32 on both axes catches a picture
        // shifted by a single pixel or blurred where two texels meet.
        EXPECT_TRUE(near(at(image, 31, 31), red));
        EXPECT_TRUE(near(at(image, 32, 0), blendedGreen));
        EXPECT_TRUE(near(at(image, 63, 31), blendedGreen));
        EXPECT_TRUE(near(at(image, 0, 32), background));
        EXPECT_TRUE(near(at(image, 31, 63), background));
        EXPECT_TRUE(near(at(image, 32, 32), white));
        EXPECT_TRUE(near(at(image, 63, 63), white));
    }
    // The stage holds a reference, so the texture is unbound first and the release below is its
    // last.
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D9Device, RenderTargetKeepsItsOrientationWhenReadAndWhenDrawnBack) {
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device_->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    D3DLOCKED_RECT locked{};
    EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);   // render targets are not lockable
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    // GetRenderTarget() adds a reference. It is kept so that the back buffer can be set again, and
    // released at the end.
    ASSERT_EQ(device_->GetRenderTarget(0, &backBuffer), D3D_OK);

    ASSERT_EQ(device_->SetRenderTarget(0, surface), D3D_OK);
    D3DVIEWPORT9 viewport{};
    device_->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 32u);   // a new target takes a viewport over all of it
    device_->BeginScene();
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    device_->SetTexture(0, nullptr);
    // Blue in the top-left quarter only, over red. An upside-down target would show it in rows 16
    // to 31.
    drawQuad(0, 0, 16, 16, 0xFF0000FF);
    device_->EndScene();
    auto own = pixels(surface);
    EXPECT_TRUE(near(at(own, 4, 4, 32), {0, 0, 255}));
    EXPECT_TRUE(near(at(own, 20, 20, 32), {255, 0, 0}));
    // Row 16 is the first below the quad, so it still has the clear colour.
    EXPECT_TRUE(near(at(own, 15, 16, 32), {255, 0, 0}));

    // The back buffer is set again before the texture is bound, so the target is not drawn to and
    // sampled at once.
    ASSERT_EQ(device_->SetRenderTarget(0, backBuffer), D3D_OK);
    device_->BeginScene();
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    device_->SetTexture(0, target);
    // Drawn texel for pixel, so each expected pixel sits where it was in the target.
    drawQuad(0, 0, 32, 32);
    device_->EndScene();
    auto image = pixels();
    EXPECT_TRUE(near(at(image, 4, 4), {0, 0, 255}));
    EXPECT_TRUE(near(at(image, 20, 20), {255, 0, 0}));
    EXPECT_TRUE(near(at(image, 40, 40), {0, 255, 0}));

    // StretchRect copies the target's top half onto the back buffer's bottom rows.
    RECT from{0, 0, 32, 16}, to{0, 48, 32, 64};
    // Source rows 0 to 15 go to rows 48 to 63 at equal size. Row 52 therefore shows row 4: blue up
    // to column 15, red after it.
    EXPECT_EQ(device_->StretchRect(surface, &from, backBuffer, &to, D3DTEXF_NONE), D3D_OK);
    image = pixels();
    EXPECT_TRUE(near(at(image, 4, 52), {0, 0, 255}));
    EXPECT_TRUE(near(at(image, 20, 52), {255, 0, 0}));

    device_->SetTexture(0, nullptr);
    surface->Release();
    backBuffer->Release();
    target->Release();
}

// Clears that wait for their surface's next use still land in order: a target cleared twice with
// another target drawn between, a target cleared and then only sampled, a partial clear over a
// whole one, and a depth clear that a draw with the depth test then meets.
TEST_F(D3D9Device, ClearsLandInOrderAcrossTargetsSamplesAndDepth) {
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device_->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    ASSERT_EQ(device_->GetRenderTarget(0, &backBuffer), D3D_OK);
    device_->SetTexture(0, nullptr);
    device_->BeginScene();

    // The back buffer cleared red, then the target drawn, then the back buffer cleared blue over
    // its top-left quarter and drawn on: red outside the quarter, blue inside, the quad on top.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0);
    // Leaves the back buffer with its red clear and nothing drawn on it yet; switching targets
    // must not lose that clear.
    ASSERT_EQ(device_->SetRenderTarget(0, surface), D3D_OK);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1.0f, 0);
    drawQuad(0, 0, 8, 8, 0xFFFFFFFF);
    ASSERT_EQ(device_->SetRenderTarget(0, backBuffer), D3D_OK);
    const D3DRECT quarter{0, 0, 32, 32};
    // Covers just a quarter, so it cannot stand in for the earlier whole clear: (50, 10) must
    // still be red.
    device_->Clear(1, &quarter, D3DCLEAR_TARGET, 0xFF0000FF, 1.0f, 0);
    drawQuad(40, 40, 48, 48, 0xFF00FF00);
    auto image = pixels();
    EXPECT_TRUE(near(at(image, 10, 10), {0, 0, 255}));
    EXPECT_TRUE(near(at(image, 50, 10), {255, 0, 0}));
    EXPECT_TRUE(near(at(image, 44, 44), {0, 255, 0}));
    auto own = pixels(surface);
    // The small quad keeps its white and the rest keeps green, so the back buffer's clears have
    // not reached this target.
    EXPECT_TRUE(near(at(own, 4, 4, 32), {255, 255, 255}));
    EXPECT_TRUE(near(at(own, 20, 20, 32), {0, 255, 0}));

    // The target cleared again (grey) and only sampled: the back buffer shows the grey.
    ASSERT_EQ(device_->SetRenderTarget(0, surface), D3D_OK);
    // Nothing is drawn on the target after this clear. Sampling it is its next use, and the grey
    // must be there by then.
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF808080, 1.0f, 0);
    ASSERT_EQ(device_->SetRenderTarget(0, backBuffer), D3D_OK);
    device_->SetTexture(0, target);
    drawQuad(0, 0, 32, 32);
    device_->SetTexture(0, nullptr);
    image = pixels();
    EXPECT_TRUE(near(at(image, 4, 4), {128, 128, 128}));

    // Depth cleared to the near plane twice (the later value stands), with a colour clear between:
    // a quad at depth 0.5 fails the test, the colour clear shows.
    device_->SetRenderState(D3DRS_ZENABLE, TRUE);
    // With LESS, a depth of 0.5 passes against 1.0 and fails against 0.0, so the result tells
    // which of the two depth clears was in force.
    device_->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device_->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 0.0f, 0);
    // Written out by hand because drawQuad() puts its corners at depth 0, and this check needs a
    // depth between the two cleared values.
    TLVertex quad[4] = {{-0.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 0, 0},
                        {63.5f, -0.5f, 0.5f, 1, 0xFFFFFFFF, 1, 0},
                        {-0.5f, 63.5f, 0.5f, 1, 0xFFFFFFFF, 0, 1},
                        {63.5f, 63.5f, 0.5f, 1, 0xFFFFFFFF, 1, 1}};
    device_->SetFVF(kTLFormat);
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TLVertex)), D3D_OK);
    image = pixels();
    // White here would mean that the first depth clear, to 1.0, had won.
    EXPECT_TRUE(near(at(image, 20, 20), {0, 0, 0}));
    device_->SetRenderState(D3DRS_ZENABLE, FALSE);
    device_->EndScene();

    surface->Release();
    backBuffer->Release();
    target->Release();
}

// The game's anti-aliasing asks for a multisampled back buffer and depth buffer; the pictures'
// render targets are single textures drawn with that depth buffer still set.
TEST(D3D9MultisampledDevice, TextureTargetsDrawBesideTheMultisampledDepthBufferAndTheBackBufferResolves) {
    // This test opens its own device, since the fixture's has no multisampling, so it repeats the
    // display check, the 2D states and the close.
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    platformtest::D3D9TestDevice dev;
    // A driver may offer no four-sample device. That skips the test, and close() still runs for
    // whatever open() got done.
    if (!dev.open(u"d3d9 multisample test", kSize, true, D3DMULTISAMPLE_4_SAMPLES)) {
        dev.close();
        GTEST_SKIP() << "no multisampled device here";
    }
    IDirect3DDevice9* device = dev.device;
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &surface), D3D_OK);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // Only the colour target is replaced. The multisampled depth buffer stays set beside a
    // single-sampled texture, which is the mix under test.
    ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
    device->BeginScene();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1.0f, 0), D3D_OK);
    device->SetTexture(0, nullptr);
    const TLVertex quad[4] = {{-0.5f, -0.5f, 0, 1, 0xFF0000FF, 0, 0},
                              {15.5f, -0.5f, 0, 1, 0xFF0000FF, 1, 0},
                              {-0.5f, 15.5f, 0, 1, 0xFF0000FF, 0, 1},
                              {15.5f, 15.5f, 0, 1, 0xFF0000FF, 1, 1}};
    device->SetFVF(kTLFormat);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(TLVertex)), D3D_OK);
    device->EndScene();

    IDirect3DTexture9* copy = nullptr;
    // Same size and format as the target, as GetRenderTargetData() requires. The one copy serves
    // each read below.
    ASSERT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    copy->GetSurfaceLevel(0, &level);
    EXPECT_EQ(device->GetRenderTargetData(surface, level), D3D_OK);
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // Reads through locked by reference, so it follows each new lock but may be called only
    // between LockRect() and UnlockRect(). No bounds are checked; x and y must be below 32.
    const auto pixel = [&](int x, int y) {
        return *reinterpret_cast<const DWORD*>(static_cast<const BYTE*>(locked.pBits) + y * locked.Pitch + x * 4);
    };
    EXPECT_TRUE(near(pixel(4, 4), {0, 0, 255})) << "the quad drawn on the texture target";
    EXPECT_TRUE(near(pixel(20, 20), {255, 0, 0})) << "the texture target's clear";
    copy->UnlockRect(0);

    // The multisampled back buffer is read (as Present shows it) through a resolved copy.
    IDirect3DSurface9* backBuffer = nullptr;
    ASSERT_EQ(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer), D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    device->BeginScene();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00, 1.0f, 0), D3D_OK);
    device->EndScene();
    RECT from{0, 0, 32, 32};
    // With no destination rectangle the source fills the whole surface. Both are 32 x 32, so
    // nothing is scaled.
    EXPECT_EQ(device->StretchRect(backBuffer, &from, surface, nullptr, D3DTEXF_NONE), D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(surface, level), D3D_OK);
    ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_TRUE(near(pixel(4, 4), {0, 255, 0})) << "the back buffer's clear";
    copy->UnlockRect(0);

    // The resolved copy is kept from read to read: a later read shows the later picture, and a
    // multisampled surface of another size is read through a copy of its own size.
    device->BeginScene();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF0000FF, 1.0f, 0), D3D_OK);
    device->EndScene();
    // The same surfaces as before with a new picture. A resolved copy that was not refreshed would
    // still give green.
    EXPECT_EQ(device->StretchRect(backBuffer, &from, surface, nullptr, D3DTEXF_NONE), D3D_OK);
    IDirect3DSurface9* small = nullptr;
    ASSERT_EQ(device->CreateRenderTarget(16, 16, D3DFMT_A8R8G8B8, D3DMULTISAMPLE_4_SAMPLES, 0, FALSE, &small, nullptr),
              D3D_OK);
    ASSERT_EQ(device->SetRenderTarget(0, small), D3D_OK);
    device->BeginScene();
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFF00, 1.0f, 0), D3D_OK);
    device->EndScene();
    RECT smallArea{0, 0, 16, 16};
    // Writes just the top-left 16 x 16 of the surface. The rest keeps the blue from the previous
    // copy, so (4, 4) and (20, 20) check two different sources in one read.
    EXPECT_EQ(device->StretchRect(small, &smallArea, surface, &smallArea, D3DTEXF_NONE), D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(surface, level), D3D_OK);
    ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_TRUE(near(pixel(4, 4), {255, 255, 0})) << "the small multisampled surface's clear";
    EXPECT_TRUE(near(pixel(20, 20), {0, 0, 255})) << "the back buffer's second clear";
    copy->UnlockRect(0);
    // Also makes the device let go of the small surface before it is released below.
    ASSERT_EQ(device->SetRenderTarget(0, backBuffer), D3D_OK);
    EXPECT_EQ(device->StretchRect(backBuffer, &from, surface, nullptr, D3DTEXF_NONE), D3D_OK);
    EXPECT_EQ(device->GetRenderTargetData(surface, level), D3D_OK);
    ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    // The last resolve was of a 16 x 16 surface. Blue here shows that the back buffer is read at
    // its own size and contents again.
    EXPECT_TRUE(near(pixel(4, 4), {0, 0, 255})) << "the back buffer read again after the small surface";
    copy->UnlockRect(0);
    // Everything made from the device is released before it is closed.
    small->Release();
    backBuffer->Release();
    level->Release();
    copy->Release();
    surface->Release();
    target->Release();
    dev.close();
}

// direction is the way the light travels, not the way to the light, so +z shines onto a surface
// that faces the camera.
struct LightCase {
    const char* name;
    D3DVECTOR direction;
    Rgb expected;
};

TEST_F(D3D9Device, DirectionalLightShadesByTheAngleAndAddsAmbient) {
    // A square facing the camera at depth 10; light colour (1, 0.5, 0.25); ambient 0.25 x material 0.5.
    const LightCase cases[] = {
        {"head on", {0.0f, 0.0f, 1.0f}, {255, 160, 96}},
        {"at sixty degrees", {0.0f, -0.8660254f, 0.5f}, {160, 96, 64}},
        {"from behind", {0.0f, 0.0f, -1.0f}, {32, 32, 32}},
    };
    D3DMATRIX projection = perspective(1.0f, 1.0f, 1.0f, 100.0f);
    D3DMATRIX view = identity();
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    device_->SetTransform(D3DTS_VIEW, &view);
    // The fixture turned lighting off, so this test has to turn it on again.
    device_->SetRenderState(D3DRS_LIGHTING, TRUE);
    device_->SetRenderState(D3DRS_AMBIENT, 0xFF404040);
    D3DMATERIAL9 material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {0.5f, 0.5f, 0.5f, 1};
    device_->SetMaterial(&material);
    // At depth 10 the camera sees about 5.5 units each way (10 * tan 0.5), so a half-size of 20
    // fills the screen. The normals point to -z, back at the camera.
    NVertex quad[4] = {{-20, 20, 10, 0, 0, -1}, {20, 20, 10, 0, 0, -1}, {-20, -20, 10, 0, 0, -1}, {20, -20, 10, 0, 0, -1}};
    for (const LightCase& c : cases) {
        SCOPED_TRACE(c.name);
        D3DLIGHT9 light{};
        light.Type = D3DLIGHT_DIRECTIONAL;
        light.Diffuse = {1.0f, 0.5f, 0.25f, 1.0f};
        light.Direction = c.direction;
        // Replaces light 0 on each pass, so the cases do not add up.
        device_->SetLight(0, &light);
        device_->LightEnable(0, TRUE);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        device_->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL);
        EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(NVertex)), D3D_OK);
        device_->EndScene();
        EXPECT_TRUE(near(at(pixels(), 32, 32), c.expected));
    }
}

TEST_F(D3D9Device, TextureStageCombinesFollowEachDrawsOwnStates) {
    // A mid-grey texture (128) on a quad of diffuse colour (255, 128, 64); the texture factor is
    // (64, 64, 64). Each state is drawn twice, in turn with the others, so that a program kept
    // for one state is never used for another.
    const std::vector<BYTE> grey(4 * 4 * 4, 128);
    IDirect3DTexture9* texture = managedTexture(4, 4, D3DFMT_A8R8G8B8, grey, 4);
    ASSERT_NE(texture, nullptr);
    device_->SetTexture(0, texture);
    // The alpha byte aside, the factor is 64 in each channel, about a quarter when multiplied and
    // 64 steps when added.
    device_->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF404040);
    // Each row gives the operations of both stages. Modulate multiplies as fractions: 128 * (255,
    // 128, 64) / 255 = (128, 64, 32), and adding the factor gives (192, 128, 96). Diffuse times
    // the factor is (64, 32, 16). arg1Stage1 has no effect where stage 1 is disabled.
    struct Case {
        const char* name;
        DWORD op0, op1;
        DWORD arg1Stage1;
        Rgb expected;
    } cases[] = {
        {"texture times diffuse", D3DTOP_MODULATE, D3DTOP_DISABLE, D3DTA_TFACTOR, {128, 64, 32}},
        {"then plus the factor", D3DTOP_MODULATE, D3DTOP_ADD, D3DTA_TFACTOR, {192, 128, 96}},
        {"texture alone", D3DTOP_SELECTARG1, D3DTOP_DISABLE, D3DTA_TFACTOR, {128, 128, 128}},
        {"diffuse alone, then times the factor", D3DTOP_SELECTARG2, D3DTOP_MODULATE, D3DTA_TFACTOR, {64, 32, 16}},
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", round " << round + 1);
            device_->SetTextureStageState(0, D3DTSS_COLOROP, c.op0);
            device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
            // Both arguments are set for each row, as the select operations read just one of them:
            // the first takes the texture, the second the diffuse colour.
            device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
            // A disabled stage ends the chain, so the result of stage 0 is drawn.
            device_->SetTextureStageState(1, D3DTSS_COLOROP, c.op1);
            device_->SetTextureStageState(1, D3DTSS_COLORARG1, c.arg1Stage1);
            // Current is what stage 0 produced, which is how the two stages are chained.
            device_->SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
            // Passes the alpha of stage 0 through unchanged, so stage 1 alters colour only.
            device_->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            device_->SetTextureStageState(1, D3DTSS_ALPHAARG2, D3DTA_CURRENT);
            device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
            device_->BeginScene();
            drawQuad(0, 0, kSize, kSize, 0xFFFF8040);
            device_->EndScene();
            EXPECT_TRUE(near(at(pixels(), 32, 32), c.expected));
        }
    device_->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    device_->SetTexture(0, nullptr);
    texture->Release();
}

TEST_F(D3D9Device, LinearVertexFogMixesByCameraDepth) {
    // Fog runs from 0 to 20, so at depth 5 the factor is 15 / 20 = 0.75 and green is 255 * 0.75 =
    // 191. At depth 30 it would be -0.5; it is held at 0, which leaves pure fog. Red stays 255
    // because both colours have it in full.
    struct Case {
        float depth;
        Rgb expected;   // white mixed with red fog, fog factor (end - depth) / (end - start)
    } cases[] = {{5.0f, {255, 191, 191}}, {10.0f, {255, 128, 128}}, {15.0f, {255, 64, 64}}, {30.0f, {255, 0, 0}}};
    D3DMATRIX projection = perspective(1.0f, 1.0f, 1.0f, 100.0f);
    device_->SetTransform(D3DTS_PROJECTION, &projection);
    device_->SetRenderState(D3DRS_FOGENABLE, TRUE);
    device_->SetRenderState(D3DRS_FOGCOLOR, 0xFFFF0000);
    device_->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_LINEAR);
    // The range is given in camera units as float bits, not as whole numbers.
    device_->SetRenderState(D3DRS_FOGSTART, bits(0.0f));
    device_->SetRenderState(D3DRS_FOGEND, bits(20.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.depth);
        // The quad grows with depth: the camera sees about 0.55 * depth each way, so twice the
        // depth covers the centre pixel at each distance.
        float s = c.depth * 2.0f;
        LVertex quad[4] = {{-s, s, c.depth, 0xFFFFFFFF, 0, 0},
                           {s, s, c.depth, 0xFFFFFFFF, 0, 0},
                           {-s, -s, c.depth, 0xFFFFFFFF, 0, 0},
                           {s, -s, c.depth, 0xFFFFFFFF, 0, 0}};
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device_->BeginScene();
        device_->SetFVF(kLFormat);
        device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(LVertex));
        device_->EndScene();
        EXPECT_TRUE(near(at(pixels(), 32, 32), c.expected));
    }
}

TEST_F(D3D9Device, CullingDepthAndIndexedBuffers) {
    // Two triangles over the same pixels: clockwise on screen and counter-clockwise. The default
    // cull mode drops counter-clockwise ones.
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // Screen y points down, so (0, 0), (64, 0), (0, 64) runs clockwise; the other triangle swaps
    // the last two corners. Pixel (8, 8) lies inside both.
    TLVertex clockwise[3] = {{0, 0, 0.5f, 1, 0xFF00FF00, 0, 0}, {64, 0, 0.5f, 1, 0xFF00FF00, 0, 0}, {0, 64, 0.5f, 1, 0xFF00FF00, 0, 0}};
    TLVertex counter[3] = {{0, 0, 0.5f, 1, 0xFFFF0000, 0, 0}, {0, 64, 0.5f, 1, 0xFFFF0000, 0, 0}, {64, 0, 0.5f, 1, 0xFFFF0000, 0, 0}};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device_->SetFVF(kTLFormat);
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(TLVertex));
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(TLVertex));
    EXPECT_TRUE(near(at(pixels(), 8, 8), {0, 255, 0}));
    // There is no clear after the first pass, so the red has to be drawn over the green already
    // there.
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_CW);
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(TLVertex));
    device_->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(TLVertex));
    EXPECT_TRUE(near(at(pixels(), 8, 8), {255, 0, 0}));
    device_->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);

    // Depth 0..1 with LESSEQUAL: the nearer quad wins in either order.
    device_->SetRenderState(D3DRS_ZENABLE, TRUE);
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    // Room for two squares of four vertices. The buffer is in the default pool and dynamic, so it
    // can be locked with the discard and no-overwrite flags used below.
    ASSERT_EQ(device_->CreateVertexBuffer(8 * sizeof(TLVertex), D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, kTLFormat,
                                          D3DPOOL_DEFAULT, &vb, nullptr),
              D3D_OK);
    ASSERT_EQ(device_->CreateIndexBuffer(6 * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr),
              D3D_OK);
    // Corners run top-left, top-right, bottom-left, bottom-right; the index list and the strip
    // draw below depend on that order.
    auto square = [](TLVertex* v, float z, D3DCOLOR c) {
        v[0] = {-0.5f, -0.5f, z, 1, c, 0, 0};
        v[1] = {63.5f, -0.5f, z, 1, c, 0, 0};
        v[2] = {-0.5f, 63.5f, z, 1, c, 0, 0};
        v[3] = {63.5f, 63.5f, z, 1, c, 0, 0};
    };
    void* data = nullptr;
    // Offset and size 0 lock the whole buffer, and discard gives up its old contents.
    ASSERT_EQ(vb->Lock(0, 0, &data, D3DLOCK_DISCARD), D3D_OK);
    square(static_cast<TLVertex*>(data), 0.2f, 0xFF0000FF);       // near, blue
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    // Locks the second half, from byte 4 * 28 = 112. No-overwrite promises to leave the vertices
    // already written alone, so the blue square must survive.
    ASSERT_EQ(vb->Lock(4 * sizeof(TLVertex), 4 * sizeof(TLVertex), &data, D3DLOCK_NOOVERWRITE), D3D_OK);
    square(static_cast<TLVertex*>(data), 0.8f, 0xFFFFFF00);       // far, yellow
    EXPECT_EQ(vb->Unlock(), D3D_OK);
    ASSERT_EQ(ib->Lock(0, 0, &data, 0), D3D_OK);
    // Two triangles that share the diagonal from corner 1 to corner 2, both clockwise.
    const WORD indices[6] = {0, 1, 2, 1, 3, 2};
    std::memcpy(data, indices, sizeof indices);
    ib->Unlock();
    device_->SetStreamSource(0, vb, 0, sizeof(TLVertex));
    device_->SetIndices(ib);
    // Near first: 0.8 fails against the stored 0.2. Far first: 0.2 replaces 0.8. Blue must win
    // both times, which needs the depth cleared back to 1.0 on each pass.
    for (bool nearFirst : {true, false}) {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 1.0f, 0);
        // The second argument is added to each index: 0 draws vertices 0 to 3, 4 draws vertices 4
        // to 7 with the same six indices.
        device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, nearFirst ? 0 : 4, 0, 4, 0, 2);
        device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, nearFirst ? 4 : 0, 0, 4, 0, 2);
        EXPECT_TRUE(near(at(pixels(), 32, 32), {0, 0, 255})) << (nearFirst ? "near first" : "far first");
    }
    // Draws that would read past the vertex buffer's eight vertices are refused.
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
    // One triangle from vertex 6 needs 6, 7 and 8, but the last vertex is 7. The strip drawn just
    // before uses 4 to 7 and ends exactly at the limit.
    EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLELIST, 6, 1), D3DERR_INVALIDCALL);
    // The largest index is 3, and 5 + 3 = 8 is one past the last vertex.
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 5, 0, 4, 0, 2), D3DERR_INVALIDCALL);
    // A triangle starting at index 4 needs indices 4, 5 and 6; the buffer holds six, numbered 0 to
    // 5.
    EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 4, 1), D3DERR_INVALIDCALL);   // past the indices
    // Unbound first, so that the releases below drop the last references.
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
    vb->Release();
    ib->Release();
}

// The device remembers the indices' bounds and what it last bound; each of these draws must
// still read what the application gave it after the buffers and textures behind it changed.
TEST_F(D3D9Device, RewrittenIndicesAreCheckedAndDrawnAgain) {
    IDirect3DVertexBuffer9* vb = nullptr;
    IDirect3DIndexBuffer9* ib = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(8 * sizeof(TLVertex), D3DUSAGE_WRITEONLY, kTLFormat, D3DPOOL_MANAGED, &vb, nullptr),
              D3D_OK);
    ASSERT_EQ(device_->CreateIndexBuffer(6 * sizeof(WORD), D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr),
              D3D_OK);
    void* data = nullptr;
    ASSERT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
    auto* v = static_cast<TLVertex*>(data);
    const D3DCOLOR colours[2] = {0xFF0000FF, 0xFFFFFF00};   // vertices 0-3 blue, 4-7 yellow
    // The low bit of corner chooses right over left and the next bit bottom over top, giving the
    // usual strip order. Each square covers the whole target, so the colour tells which vertices
    // were read.
    for (int square = 0; square < 2; ++square)
        for (int corner = 0; corner < 4; ++corner)
            v[square * 4 + corner] = {corner & 1 ? 63.5f : -0.5f, corner & 2 ? 63.5f : -0.5f, 0.5f, 1, colours[square], 0, 0};
    vb->Unlock();
    // Locks only the indices it writes, with first counted in indices, so a step can change one
    // entry and leave the others. A failed lock ends the lambda, not the test.
    auto writeIndices = [&](std::initializer_list<WORD> values, UINT first = 0) {
        void* at = nullptr;
        ASSERT_EQ(ib->Lock(first * sizeof(WORD), static_cast<UINT>(values.size() * sizeof(WORD)), &at, 0), D3D_OK);
        std::memcpy(at, values.begin(), values.size() * sizeof(WORD));
        ib->Unlock();
    };
    device_->SetStreamSource(0, vb, 0, sizeof(TLVertex));
    device_->SetIndices(ib);
    device_->SetFVF(kTLFormat);
    // One step is an optional rewrite, then a draw with its expected result. Where the draw is
    // refused the colour is the black of the clear before it.
    struct Step {
        const char* what;
        std::initializer_list<WORD> indices;
        UINT first;
        HRESULT result;
        Rgb colour;
    };
    // The steps build on each other, so their order matters. After the third the indices are 4, 5,
    // 6, 5, 7, 6. Writing 8 at place 4 makes the largest index 8, past vertex 7, and the draw must
    // be refused although only one entry changed. Putting 7 back must make the same draw work
    // again, so the bounds have to follow the contents both up and down.
    const Step steps[] = {
        {"the blue square", {0, 1, 2, 1, 3, 2}, 0, D3D_OK, {0, 0, 255}},
        {"the same range again", {}, 0, D3D_OK, {0, 0, 255}},
        {"the yellow square's vertices", {4, 5, 6, 5, 7, 6}, 0, D3D_OK, {255, 255, 0}},
        {"one index past the buffer, written alone", {8}, 4, D3DERR_INVALIDCALL, {0, 0, 0}},
        {"that index put back", {7}, 4, D3D_OK, {255, 255, 0}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The second step writes nothing and draws again. An empty list must not reach Lock(),
        // where a size of 0 means the whole buffer.
        if (step.indices.size() > 0) writeIndices(step.indices, step.first);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 8, 0, 2), step.result);
        const auto image = pixels();
        // The two points lie on opposite sides of the square's diagonal, so both triangles are
        // checked.
        EXPECT_TRUE(near(at(image, 8, 8), step.colour));
        EXPECT_TRUE(near(at(image, 56, 56), step.colour));
    }
    device_->SetStreamSource(0, nullptr, 0, 0);
    device_->SetIndices(nullptr);
    vb->Release();
    ib->Release();
}

TEST_F(D3D9Device, DrawsReadTheBuffersAndTexturesBoundNowAfterOthersCameAndWent) {
    // A full-size strip in one colour, with texture coordinates 0 to 1 from the same corner bits.
    // The caller releases the buffer.
    auto squareBuffer = [&](D3DCOLOR colour) {
        IDirect3DVertexBuffer9* vb = nullptr;
        EXPECT_EQ(device_->CreateVertexBuffer(4 * sizeof(TLVertex), D3DUSAGE_WRITEONLY, kTLFormat, D3DPOOL_MANAGED, &vb, nullptr),
                  D3D_OK);
        void* data = nullptr;
        EXPECT_EQ(vb->Lock(0, 0, &data, 0), D3D_OK);
        auto* v = static_cast<TLVertex*>(data);
        for (int corner = 0; corner < 4; ++corner)
            v[corner] = {corner & 1 ? 63.5f : -0.5f, corner & 2 ? 63.5f : -0.5f, 0.5f, 1, colour, static_cast<float>(corner & 1),
                         static_cast<float>(corner >> 1)};
        vb->Unlock();
        return vb;
    };
    // With a single texel the texture coordinates do not matter, and the drawn colour is texel
    // times vertex colour.
    auto oneTexel = [&](DWORD argb) {
        std::vector<BYTE> texel(4);
        std::memcpy(texel.data(), &argb, 4);
        return managedTexture(1, 1, D3DFMT_A8R8G8B8, texel, 4);
    };
    // Clears, draws the buffer with whatever is at stage 0 and returns the centre pixel. The
    // stream is unset again, so a release by the caller afterwards drops the buffer's last
    // reference.
    auto drawStream = [&](IDirect3DVertexBuffer9* vb) {
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
        device_->SetStreamSource(0, vb, 0, sizeof(TLVertex));
        device_->SetFVF(kTLFormat);
        EXPECT_EQ(device_->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
        device_->SetStreamSource(0, nullptr, 0, 0);
        return at(pixels(), 32, 32);
    };

    // A buffer let go and a new one made in its place (GL may give it the same name).
    IDirect3DVertexBuffer9* red = squareBuffer(0xFFFF0000);
    EXPECT_TRUE(near(drawStream(red), {255, 0, 0}));
    // Frees the buffer before the next is made; otherwise the new one could not take its place or
    // its name.
    red->Release();
    IDirect3DVertexBuffer9* green = squareBuffer(0xFF00FF00);
    EXPECT_TRUE(near(drawStream(green), {0, 255, 0}));

    // A texture made and filled between two draws leaves stage 0 with the texture it has.
    IDirect3DTexture9* blue = oneTexel(0xFF0000FF);
    device_->SetTexture(0, blue);
    EXPECT_TRUE(near(drawStream(green), {0, 0, 0}));   // green vertices times a blue texel
    device_->SetTexture(0, nullptr);
    EXPECT_TRUE(near(drawStream(green), {0, 255, 0}));
    device_->SetTexture(0, blue);
    // Creating and filling this texture must not disturb stage 0. Blue is still bound, so green
    // vertices stay black in the next draw; a result of green would mean the white texel was read.
    IDirect3DTexture9* white = oneTexel(0xFFFFFFFF);
    EXPECT_TRUE(near(drawStream(green), {0, 0, 0}));
    device_->SetTexture(0, white);
    EXPECT_TRUE(near(drawStream(green), {0, 255, 0}));

    // A texture let go while no stage holds it, and a new one made: the stage reads the new one.
    device_->SetTexture(0, nullptr);
    white->Release();
    IDirect3DTexture9* yellow = oneTexel(0xFFFFFF00);
    // Yellow times green is green, so the new texel must have been read: the blue used before
    // would give black.
    device_->SetTexture(0, yellow);
    EXPECT_TRUE(near(drawStream(green), {0, 255, 0}));
    // Blue was set aside but not released, and has to work when bound again.
    device_->SetTexture(0, blue);
    EXPECT_TRUE(near(drawStream(green), {0, 0, 0}));

    green->Release();
    yellow->Release();
    blue->Release();
}

// A declaration set and then "no FVF" (a zero code) stays the vertex format draws read; an FVF
// set after it replaces it.
TEST_F(D3D9Device, AZeroFVFKeepsTheDeclarationSetBefore) {
    // Pre-transformed position at 0, colour at 16 and a tangent at 20. No FVF code describes a
    // tangent, so the declaration is the one way to give this layout.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_POSITIONT, 0},
                                          {0, 16, D3DDECLTYPE_D3DCOLOR, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_COLOR, 0},
                                          {0, 20, D3DDECLTYPE_FLOAT3, D3DDECLMETHOD_DEFAULT, D3DDECLUSAGE_TANGENT, 0},
                                          D3DDECL_END()};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device_->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    // 16 + 4 + 12 = 32 bytes, in step with the offsets above. Taking the vertices for another
    // format would read the wrong fields.
    struct Vertex {
        float x, y, z, w;
        D3DCOLOR colour;
        float tangent[3];
    };
    const Vertex quad[4] = {{-0.5f, -0.5f, 0, 1, 0xFF00FF00, {1, 0, 0}},
                            {63.5f, -0.5f, 0, 1, 0xFF00FF00, {1, 0, 0}},
                            {-0.5f, 63.5f, 0, 1, 0xFF00FF00, {1, 0, 0}},
                            {63.5f, 63.5f, 0, 1, 0xFF00FF00, {1, 0, 0}}};
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    ASSERT_EQ(device_->SetVertexDeclaration(declaration), D3D_OK);
    // Zero is accepted and changes nothing. The query and the draw below both have to find the
    // declaration still in place.
    EXPECT_EQ(device_->SetFVF(0), D3D_OK);
    IDirect3DVertexDeclaration9* held = nullptr;
    EXPECT_EQ(device_->GetVertexDeclaration(&held), D3D_OK);
    EXPECT_EQ(held, declaration);
    // GetVertexDeclaration() adds a reference, which is given back here.
    if (held) held->Release();
    EXPECT_EQ(device_->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    EXPECT_TRUE(near(at(pixels(), 32, 32), {0, 255, 0}));
    device_->SetFVF(kTLFormat);
    // Starts from a non-null value, so the null expected below shows that the call wrote it.
    // Setting an FVF has replaced the declaration.
    held = declaration;
    EXPECT_EQ(device_->GetVertexDeclaration(&held), D3D_OK);
    EXPECT_EQ(held, nullptr);
    declaration->Release();
}

TEST_F(D3D9Device, PixelShaderReadsItsConstantsUntilUnset) {
    // This layer takes shader source text through the pointer meant for shader tokens, hence the
    // casts below. Constant register 2 appears as c[2], the vertex colour as vColor0 and the
    // output as oC0.
    const char* text = "void main() { oC0 = c[2] * vColor0; }";
    IDirect3DPixelShader9* shader = nullptr;
    ASSERT_EQ(device_->CreatePixelShader(reinterpret_cast<const DWORD*>(text), &shader), D3D_OK);
    IDirect3DPixelShader9* broken = nullptr;
    // The text uses an undeclared name, so it cannot compile. The call reports that and leaves the
    // pointer null.
    EXPECT_EQ(device_->CreatePixelShader(reinterpret_cast<const DWORD*>("void main() { oC0 = nothing; }"), &broken),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(broken, nullptr);
    const float constant[4] = {0.0f, 0.5f, 1.0f, 1.0f};
    // Fills one four-float register, number 2. It is set before the shader is, so constants belong
    // to the device and not to the shader bound at the time.
    device_->SetPixelShaderConstantF(2, constant, 1);
    device_->SetPixelShader(shader);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // White vertices times (0, 0.5, 1) give (0, 128, 255) on the left half.
    drawQuad(0, 0, 32, 64);
    // Unsetting the shader returns to the texture stages: the right half shows its red vertex
    // colour, which the constant would have turned black.
    device_->SetPixelShader(nullptr);
    drawQuad(32, 0, 64, 64, 0xFFFF0000);
    auto image = pixels();
    EXPECT_TRUE(near(at(image, 10, 10), {0, 128, 255}));
    EXPECT_TRUE(near(at(image, 50, 10), {255, 0, 0}));
    shader->Release();
}

TEST_F(D3D9Device, LossAsksForDefaultPoolResourcesWhileManagedOnesSurvive) {
    IDirect3DTexture9* managed = managedTexture(2, 2, D3DFMT_A8R8G8B8, quadrantTexels(), 4);
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device_->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr),
              D3D_OK);
    // A Reset on a device that was not lost (a new swap interval) keeps default-pool resources.
    pp_.PresentationInterval = D3DPRESENT_INTERVAL_ONE;
    // The render target is still alive here and the call succeeds. The same call is refused after
    // a loss, so the two cases must stay distinct.
    EXPECT_EQ(device_->Reset(&pp_), D3D_OK);

    platform::d3d9::simulateDeviceLoss(device_);
    // The first call after a loss reports the device as lost and the next says that it can be
    // reset. The order of these two lines matters.
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    // A refused Reset() changes nothing: the device goes on asking for a reset, and it works once
    // the target has been released.
    EXPECT_EQ(device_->Reset(&pp_), D3DERR_INVALIDCALL);   // the render target must go first
    EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    target->Release();
    pp_.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    // The managed texture is still alive and does not stand in the way.
    ASSERT_EQ(device_->Reset(&pp_), D3D_OK);
    EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);

    // Reset put every state back to its default; the managed texture draws as before.
    DWORD lighting = 0;
    device_->GetRenderState(D3DRS_LIGHTING, &lighting);
    // SetUp() had turned lighting off, so finding it on shows that the states were really put
    // back.
    EXPECT_EQ(lighting, static_cast<DWORD>(TRUE));
    device_->SetRenderState(D3DRS_LIGHTING, FALSE);
    device_->SetTexture(0, managed);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    // Culling is back to its default too; the quad's strip starts clockwise, so it is still drawn.
    // The texture was not filled again after the loss.
    drawQuad(0, 0, kSize, kSize);
    auto image = pixels();
    EXPECT_TRUE(near(at(image, 10, 10), {255, 0, 0}));
    EXPECT_TRUE(near(at(image, 50, 50), {255, 255, 255}));
    EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    device_->SetTexture(0, nullptr);
    managed->Release();
}

TEST_F(D3D9Device, ReferenceCountsOfResourcesBindingsAndSurfaces) {
    IDirect3DTexture9* texture = nullptr;
    // Zero levels asks for the full chain down to 1 x 1.
    ASSERT_EQ(device_->CreateTexture(8, 8, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(texture->GetLevelCount(), 4u);   // 8, 4, 2, 1
    EXPECT_EQ(texture->AddRef(), 2u);
    EXPECT_EQ(texture->Release(), 1u);
    IDirect3DSurface9* level = nullptr;
    ASSERT_EQ(texture->GetSurfaceLevel(1, &level), D3D_OK);   // a level shares its texture's count
    // One reference is the caller's, one belongs to the level surface and this is the third.
    // Releasing it and then the level brings the count back to 1.
    EXPECT_EQ(texture->AddRef(), 3u);
    texture->Release();
    D3DSURFACE_DESC desc{};
    level->GetDesc(&desc);
    EXPECT_EQ(desc.Width, 4u);
    EXPECT_EQ(level->Release(), 1u);

    // A bound texture stays alive after the caller's last release.
    device_->SetTexture(3, texture);
    // The count left is the one the stage holds, so the pointer can still be compared below.
    EXPECT_EQ(texture->Release(), 1u);
    IDirect3DBaseTexture9* bound = nullptr;
    device_->GetTexture(3, &bound);
    EXPECT_EQ(bound, texture);
    // GetTexture() added a reference; giving it back leaves the stage's own.
    EXPECT_EQ(bound->Release(), 1u);
    device_->SetTexture(3, nullptr);   // frees it

    // The back buffer counts on the device.
    IDirect3DSurface9* backBuffer = nullptr;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
    // The device's own reference, the one for the back buffer handed out, and this one make three.
    EXPECT_EQ(device_->AddRef(), 3u);
    device_->Release();
    backBuffer->Release();

    // Resources may outlive their device; releasing them later is safe.
    IDirect3DVertexBuffer9* buffer = nullptr;
    ASSERT_EQ(device_->CreateVertexBuffer(64, 0, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
    IDirect3DTexture9* orphan = nullptr;
    ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &orphan, nullptr), D3D_OK);
    // The count reaches 0 although a buffer and a texture are still alive, so resources do not
    // keep their device alive.
    EXPECT_EQ(device_->Release(), 0u);
    // This clears the pointer in dev_ as well. TearDown() then sees no device and skips the count
    // check, and the freed device is not released again.
    device_ = nullptr;
    IDirect3DDevice9* gone = nullptr;
    // A resource whose device is gone must report failure instead of handing out a stale pointer.
    EXPECT_NE(orphan->GetDevice(&gone), D3D_OK);
    buffer->Release();
    orphan->Release();
}

// One texel in raw bytes and the colour it should draw. bytes is the size of a texel, or of a
// whole 4 x 4 block for DXT1.
struct FormatCase {
    D3DFORMAT format;
    const char* name;
    std::vector<BYTE> texel;   // one texel (or one 4x4 block) in the format's own bytes
    UINT bytes;
    Rgb drawn;                 // blended over white with source alpha
};

TEST_F(D3D9Device, EveryTextureFormatUploadsItsOwnByteLayout) {
    // Channels are widened by fraction: the R5G6B5 word 0xFC00 has green 32 of 63, which is 130,
    // and 0x7E00 with five bits has 16 of 31, which is 132. A8 draws as black, so alpha 128 over
    // white leaves 127. G16R16 has no blue and reads it as full. The transparent A1R5G5B5 texel
    // leaves the white background.
    const FormatCase cases[] = {
        {D3DFMT_A8R8G8B8, "A8R8G8B8", {0x00, 0x80, 0xFF, 0xFF}, 4, {255, 128, 0}},
        {D3DFMT_X8R8G8B8, "X8R8G8B8 ignores its alpha byte", {0x00, 0x80, 0xFF, 0x00}, 4, {255, 128, 0}},
        {D3DFMT_R5G6B5, "R5G6B5", {0x00, 0xFC}, 2, {255, 130, 0}},
        {D3DFMT_X1R5G5B5, "X1R5G5B5", {0x00, 0x7E}, 2, {255, 132, 0}},
        {D3DFMT_A1R5G5B5, "A1R5G5B5 opaque", {0x00, 0xFE}, 2, {255, 132, 0}},
        {D3DFMT_A1R5G5B5, "A1R5G5B5 transparent", {0x00, 0x7E}, 2, {255, 255, 255}},
        {D3DFMT_A4R4G4B4, "A4R4G4B4", {0x80, 0xFF}, 2, {255, 136, 0}},
        {D3DFMT_A8, "A8", {0x80}, 1, {127, 127, 127}},
        {D3DFMT_L8, "L8", {0x80}, 1, {128, 128, 128}},
        {D3DFMT_A8L8, "A8L8", {0x40, 0xFF}, 2, {64, 64, 64}},
        {D3DFMT_A2B10G10R10, "A2B10G10R10", {0xFF, 0x03, 0x08, 0xC0}, 4, {255, 128, 0}},
        {D3DFMT_G16R16, "G16R16", {0xFF, 0xFF, 0x00, 0x80}, 4, {255, 128, 255}},
        {D3DFMT_DXT1, "DXT1", {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0}, 8, {255, 0, 0}},
    };
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool block = c.format == D3DFMT_DXT1;
        // DXT1 needs at least one whole 4 x 4 block. The other formats use 2 x 2 texels, so that
        // row placement is tested as well.
        UINT side = block ? 4 : 2;
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device_->CreateTexture(side, side, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        // For DXT1 a locked row is a row of blocks, so one write of 8 bytes fills the texture.
        UINT rows = block ? 1 : side, columns = block ? 1 : side;
        for (UINT y = 0; y < rows; ++y)
            for (UINT x = 0; x < columns; ++x)
                std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * c.bytes, c.texel.data(), c.bytes);
        ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
        // The bytes read back as they were written.
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        // Compares the first texel of the last row, whose place depends on Pitch.
        EXPECT_EQ(std::memcmp(static_cast<BYTE*>(locked.pBits) + (rows - 1) * locked.Pitch, c.texel.data(), c.bytes), 0);
        texture->UnlockRect(0);

        // Over white, a wrongly read alpha changes the colour: if the 0 in the spare byte of
        // X8R8G8B8 counted, the quad would vanish.
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
        device_->SetTexture(0, texture);
        drawQuad(0, 0, kSize, kSize);
        device_->SetTexture(0, nullptr);
        EXPECT_TRUE(near(at(pixels(), 20, 20), c.drawn));
        texture->Release();
    }
}

TEST_F(D3D9Device, PartialLocksLandAtTheirRowsAndColumns) {
    IDirect3DTexture9* texture = nullptr;
    // Five texels of two bytes make a 10-byte row, so rows need not start where a width of four or
    // eight would put them.
    ASSERT_EQ(device_->CreateTexture(5, 3, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    // Covers texels (1, 1) to (2, 2), as right and bottom are exclusive.
    RECT rect{1, 1, 3, 3};
    D3DLOCKED_RECT locked{};
    ASSERT_EQ(texture->LockRect(0, &locked, &rect, 0), D3D_OK);
    D3DLOCKED_RECT again{};
    EXPECT_EQ(texture->LockRect(0, &again, nullptr, 0), D3DERR_INVALIDCALL);   // one lock at a time
    // The locked pointer starts at the rectangle's corner, so row[0] is texel (1, 1), not (0, 0).
    WORD* row = static_cast<WORD*>(locked.pBits);
    row[0] = 0x1111;
    row[1] = 0x2222;
    // One Pitch further down is the next texture row, even for a partial lock, so this is texel
    // (2, 2).
    reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + locked.Pitch)[1] = 0x3333;
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    // The right edge 6 passes the width of 5; the lock is refused rather than cut to fit.
    RECT outside{3, 0, 6, 1};
    EXPECT_EQ(texture->LockRect(0, &again, &outside, 0), D3DERR_INVALIDCALL);
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    auto word = [&](int x, int y) { return reinterpret_cast<WORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch)[x]; };
    EXPECT_EQ(word(1, 1), 0x1111);
    EXPECT_EQ(word(2, 1), 0x2222);
    EXPECT_EQ(word(2, 2), 0x3333);
    // Texels outside the rectangle were not written and must still read as zero.
    EXPECT_EQ(word(0, 0), 0);
    EXPECT_EQ(word(3, 1), 0);
    texture->UnlockRect(0);
    texture->Release();
}

// A managed picture is held once, by its GL texture: the CPU copy lives only while a level is
// locked, a lock reads the texture's bytes back, and what is drawn stays the same.
TEST_F(D3D9Device, ManagedTexturesKeepTheirBytesOnlyInTheTextureBetweenLocks) {
    const UINT w = 64, h = 32;
    std::vector<BYTE> pattern(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<BYTE>(i * 7 + 3);
    for (size_t i = 3; i < pattern.size(); i += 4) pattern[i] = 0xFF;   // opaque
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture(w, h, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    // Goes past the Direct3D interface to the layer's own storage, which can tell how many bytes
    // of CPU copy it holds.
    auto& storage = static_cast<platform::d3d9::TextureImpl*>(texture)->storage();
    EXPECT_TRUE(storage.cpuOnDemand());
    // Nothing is held before the first lock; the two levels exist in the GL texture alone.
    EXPECT_EQ(storage.cpuBytes(), 0u);
    D3DLOCKED_RECT locked{};
    // A fresh level reads as zeros without a copy kept.
    ASSERT_EQ(texture->LockRect(1, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    EXPECT_EQ(static_cast<BYTE*>(locked.pBits)[5], 0);
    // The copy exists while the level is locked and must be gone after the unlock.
    EXPECT_GT(storage.cpuBytes(), 0u);
    texture->UnlockRect(1);
    EXPECT_EQ(storage.cpuBytes(), 0u);

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    for (UINT y = 0; y < h; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &pattern[y * w * 4], w * 4);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(storage.cpuBytes(), 0u);

    // A part written later lands over the bytes read back, the rest stays.
    RECT part{10, 5, 12, 6};
    // Only two texels are locked for writing. The other bytes have to be read back from the
    // texture first, or the unlock could upload garbage around them.
    ASSERT_EQ(texture->LockRect(0, &locked, &part, 0), D3D_OK);
    std::memset(locked.pBits, 0xFF, 8);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    // Repeats the write in the expected bytes, at texel (10, 5): (5 * 64 + 10) * 4 = 1320. Eight
    // bytes are the two texels at columns 10 and 11.
    std::memset(&pattern[(5 * w + 10) * 4], 0xFF, 8);

    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    for (UINT y = 0; y < h; ++y)
        EXPECT_EQ(std::memcmp(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, &pattern[y * w * 4], w * 4), 0)
            << "row " << y;
    texture->UnlockRect(0);
    EXPECT_EQ(storage.cpuBytes(), 0u);

    // Drawn 1:1, the texels come out as written.
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 1.0f, 0);
    device_->SetTexture(0, texture);
    drawQuad(0, 0, static_cast<float>(w), static_cast<float>(h));
    device_->SetTexture(0, nullptr);
    const std::vector<DWORD> drawn = pixels();
    // Includes columns 10 and 11 of row 5, the texels rewritten by the partial lock, along with
    // edges and untouched places.
    for (UINT y : {0u, 5u, 17u, 31u})
        for (UINT x : {0u, 10u, 11u, 40u, 63u}) {
            DWORD texel;
            std::memcpy(&texel, &pattern[(y * w + x) * 4], 4);
            // Compared without tolerance: drawn texel for pixel with blending off, the colour
            // bytes must come through unchanged. Alpha is masked off.
            EXPECT_EQ(at(drawn, x, y) & 0xFFFFFFu, texel & 0xFFFFFFu) << x << "," << y;
        }
    texture->Release();

    // System-memory textures have no other copy, compressed ones keep their blocks.
    IDirect3DTexture9* system = nullptr;
    ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr), D3D_OK);
    EXPECT_FALSE(static_cast<platform::d3d9::TextureImpl*>(system)->storage().cpuOnDemand());
    // The CPU bytes are the texture itself here, so all 256 are held even when nothing is locked.
    EXPECT_EQ(static_cast<platform::d3d9::TextureImpl*>(system)->storage().cpuBytes(), 8u * 8u * 4u);
    system->Release();
    IDirect3DTexture9* blocks = nullptr;
    ASSERT_EQ(device_->CreateTexture(8, 8, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &blocks, nullptr), D3D_OK);
    EXPECT_FALSE(static_cast<platform::d3d9::TextureImpl*>(blocks)->storage().cpuOnDemand());
    // 8 x 8 pixels are four blocks of 8 bytes. The compressed bytes are kept so that a lock can
    // return them.
    EXPECT_EQ(static_cast<platform::d3d9::TextureImpl*>(blocks)->storage().cpuBytes(), 4u * 8u);
    blocks->Release();
}

// bytes lists only what is defined. The X8R8G8B8 case gives three bytes and leaves the fourth
// unchecked, because the comparison runs over the length of this list.
struct TargetCase {
    D3DFORMAT format;
    const char* name;
    D3DCOLOR clear;
    std::vector<BYTE> bytes;   // what the first pixel reads back as
};

TEST_F(D3D9Device, RenderTargetsReadBackInTheirOwnFormats) {
    // Words lie low byte first: red in R5G6B5 is 0xF800, read as 00 F8; opaque blue in A1R5G5B5 is
    // 0x801F; opaque green in A4R4G4B4 is 0xF0F0. The colours use full or zero channels there, so
    // no rounding enters.
    const TargetCase cases[] = {
        {D3DFMT_A8R8G8B8, "A8R8G8B8", 0x80FF4000, {0x00, 0x40, 0xFF, 0x80}},
        {D3DFMT_X8R8G8B8, "X8R8G8B8", 0xFF102030, {0x30, 0x20, 0x10}},
        {D3DFMT_R5G6B5, "R5G6B5", 0xFFFF0000, {0x00, 0xF8}},
        {D3DFMT_A1R5G5B5, "A1R5G5B5", 0xFF0000FF, {0x1F, 0x80}},
        {D3DFMT_A4R4G4B4, "A4R4G4B4", 0xFF00FF00, {0xF0, 0xF0}},
    };
    IDirect3DSurface9* backBuffer = nullptr;
    // Keeps the back buffer so that each pass can set it again; the reference is released after
    // the loop.
    device_->GetRenderTarget(0, &backBuffer);
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.name);
        IDirect3DTexture9* target = nullptr;
        IDirect3DTexture9* copy = nullptr;
        ASSERT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, c.format, D3DPOOL_DEFAULT, &target, nullptr), D3D_OK);
        // The copy has the target's own format, so the bytes come back unconverted by the test.
        ASSERT_EQ(device_->CreateTexture(4, 4, 1, 0, c.format, D3DPOOL_SYSTEMMEM, &copy, nullptr), D3D_OK);
        IDirect3DSurface9 *from = nullptr, *to = nullptr;
        target->GetSurfaceLevel(0, &from);
        copy->GetSurfaceLevel(0, &to);
        device_->SetRenderTarget(0, from);
        device_->Clear(0, nullptr, D3DCLEAR_TARGET, c.clear, 1.0f, 0);
        ASSERT_EQ(device_->GetRenderTargetData(from, to), D3D_OK);
        D3DLOCKED_RECT locked{};
        ASSERT_EQ(copy->LockRect(0, &locked, nullptr, D3DLOCK_READONLY), D3D_OK);
        EXPECT_EQ(std::memcmp(locked.pBits, c.bytes.data(), c.bytes.size()), 0);
        copy->UnlockRect(0);
        // Takes the target off the device before it is released, so that the releases really free
        // it before the next pass.
        device_->SetRenderTarget(0, backBuffer);
        from->Release();
        to->Release();
        target->Release();
        copy->Release();
    }
    backBuffer->Release();
}

TEST(D3D9Object, AnswersFormatAndMultisampleChecksFromTheDriver) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // This test needs no device, just the Direct3D object. The display check is there because the
    // answers come from the driver.
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    // An SDK version other than the expected one is refused with null.
    EXPECT_EQ(Direct3DCreate9(31), nullptr);
    // Fixes the adapter, device type and display format, so that each check below varies just
    // usage, resource type and format.
    auto texture = [&](DWORD usage, D3DRESOURCETYPE type, D3DFORMAT format) {
        return d3d->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage, type, format);
    };
    EXPECT_EQ(texture(0, D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8), D3D_OK);
    // Three-byte texels are not offered, so a caller has to choose a four-byte format.
    EXPECT_EQ(texture(0, D3DRTYPE_TEXTURE, D3DFMT_R8G8B8), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(texture(D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3DFMT_R5G6B5), D3D_OK);
    EXPECT_EQ(texture(D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_INTZ), D3D_OK);
    EXPECT_EQ(texture(D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_TEXTURE, D3DFMT_D16), D3D_OK);
    EXPECT_EQ(texture(D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3DFMT_RESZ), D3DERR_NOTAVAILABLE);
    EXPECT_EQ(texture(D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DFMT_D24S8), D3D_OK);
    DWORD quality = 0;
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                              D3DMULTISAMPLE_NONE, &quality),
              D3D_OK);
    // An odd sample count must be reported as unavailable, while no multisampling, above, must
    // work.
    EXPECT_EQ(d3d->CheckDeviceMultiSampleType(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, TRUE,
                                              D3DMULTISAMPLE_3_SAMPLES, &quality),
              D3DERR_NOTAVAILABLE);
    D3DCAPS9 caps{};
    ASSERT_EQ(d3d->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    // Neither power-of-two nor square sizes may be demanded; the tests here create 5 x 3 and 37 x
    // 23 textures.
    EXPECT_EQ(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY), 0u);
    EXPECT_GE(caps.MaxTextureWidth, 2048u);
    EXPECT_GE(caps.PixelShaderVersion, D3DPS_VERSION(3, 0));
    EXPECT_GE(caps.VertexShaderVersion, D3DVS_VERSION(3, 0));
    // More than 65535 means that 16-bit indices are not the limit.
    EXPECT_GT(caps.MaxVertexIndex, 65535u);
    D3DADAPTER_IDENTIFIER9 id{};
    ASSERT_EQ(d3d->GetAdapterIdentifier(D3DADAPTER_DEFAULT, 0, &id), D3D_OK);
    EXPECT_GT(std::strlen(id.Description), 0u);
    // Nothing else holds the object, so the first release must be the last.
    EXPECT_EQ(d3d->Release(), 0u);
}

}  // namespace

namespace {

// The device's storage counts every texture level and surface at its GL size while it lives.
TEST_F(D3D9Device, StorageBytesCountTexturesAndSurfacesWhileTheyLive) {
    // bytes is the growth expected in the device's total when a texture of this description is
    // made.
    struct Case {
        const char* what;
        UINT width, height, levels;
        D3DFORMAT format;
        DWORD usage;
        D3DPOOL pool;
        std::size_t bytes;
    };
    // The 64 x 32 chain has 2048 + 512 + 128 + 32 + 8 + 2 + 1 = 2731 texels, 10924 bytes. DXT1
    // counts as 16 * 16 * 4 = 1024 bytes, because it is decoded for GL, and not as its 128 bytes
    // of blocks. A system-memory texture has no GL storage, so it adds 0.
    const Case cases[] = {
        {"37 x 23 colour", 37, 23, 1, D3DFMT_A8R8G8B8, 0, D3DPOOL_MANAGED, 37 * 23 * 4},
        {"37 x 23 luminance and alpha", 37, 23, 1, D3DFMT_A8L8, 0, D3DPOOL_MANAGED, 37 * 23 * 2},
        {"64 x 32 with its mip chain", 64, 32, 0, D3DFMT_A8R8G8B8, 0, D3DPOOL_MANAGED,
         (64 * 32 + 32 * 16 + 16 * 8 + 8 * 4 + 4 * 2 + 2 * 1 + 1 * 1) * 4},
        {"16 x 16 compressed, decoded in GL", 16, 16, 1, D3DFMT_DXT1, 0, D3DPOOL_MANAGED, 16 * 16 * 4},
        {"100 x 60 render target", 100, 60, 1, D3DFMT_X8R8G8B8, D3DUSAGE_RENDERTARGET, D3DPOOL_DEFAULT, 100 * 60 * 4},
        {"100 x 60 in system memory", 100, 60, 1, D3DFMT_A8R8G8B8, 0, D3DPOOL_SYSTEMMEM, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Measured anew for each case, so the device's own buffers do not enter the difference.
        const std::size_t before = platform::d3d9::deviceStorageBytes();
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device_->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool, &texture, nullptr), D3D_OK);
        EXPECT_EQ(platform::d3d9::deviceStorageBytes() - before, c.bytes);
        texture->Release();
        // A release must take off exactly what was added; a rest left here would pile up from case
        // to case.
        EXPECT_EQ(platform::d3d9::deviceStorageBytes(), before);
    }
    const std::size_t before = platform::d3d9::deviceStorageBytes();
    IDirect3DSurface9* depth = nullptr;
    ASSERT_EQ(device_->CreateDepthStencilSurface(300, 200, D3DFMT_D24S8, D3DMULTISAMPLE_NONE, 0, TRUE, &depth, nullptr), D3D_OK);
    // Depth and stencil share four bytes per pixel: 300 * 200 * 4 = 240000.
    EXPECT_EQ(platform::d3d9::deviceStorageBytes() - before, 300u * 200u * 4u);
    depth->Release();
    EXPECT_EQ(platform::d3d9::deviceStorageBytes(), before);
}

}  // namespace
