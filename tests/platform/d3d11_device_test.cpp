// The Direct3D 11 layer drawn for real under a display: buffers mapped and drawn, textures
// uploaded and read back, a render target drawn back the right way up, blending and the default
// states, the shader compiler's errors, and the DXGI mode list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/com/com.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d11/d3dx11.h"
#include "platform/gl_draw_pacer.h"
#include "platform/win32/window.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the platform's Direct3D 11 layer, which draws through OpenGL, against a real window of this
// side length and checks the pixels that come back. The fixture makes the window, device, context
// and back buffer view, and its helpers compile the GLSL test shader, build buffers, draw quads
// and copy textures to memory. A typical test makes the vertex stage, binds its state, clears,
// draws, and compares texels found at row times width plus column. Objects a test creates are
// released by that test, because the teardown expects the device's last reference to go. Two tests
// stand outside the fixture: the flush pacer's, which needs no display, and the DXGI mode list's.
constexpr UINT kSize = 64;

// Positions already in clip space; the colour as floats; texture coordinates.
constexpr const char* kTestShader = R"(
#ifdef VERTEX_SHADER
layout(std140) uniform vs_b0 { vec4 offset; } cb0;
in vec3 POSITION;
in vec4 COLOR;
in vec2 TEXCOORD;
out vec4 vColour;
out vec2 vTex;
#ifdef ENTRY_VSMain
void main() {
    gl_Position = vec4(POSITION + cb0.offset.xyz, 1.0);
    vColour = COLOR;
    vTex = TEXCOORD;
}
#endif
#ifdef ENTRY_VSInstanced
in vec3 INSTANCEPOS;
void main() {
    gl_Position = vec4(POSITION + INSTANCEPOS, 1.0);
    vColour = COLOR;
    vTex = TEXCOORD;
}
#endif
#endif
#ifdef PIXEL_SHADER
in vec4 vColour;
in vec2 vTex;
out vec4 fragColour;
uniform sampler2D t0;
#ifdef ENTRY_PSColour
void main() { fragColour = vColour; }
#endif
#ifdef ENTRY_PSTexture
void main() { fragColour = texture(t0, vTex) * vColour; }
#endif
#ifdef ENTRY_PSBroken
void main() { fragColour = undefinedThing; }
#endif
#endif
)";

// Nine floats, 36 bytes, with no padding: position at byte 0, colour at 12, texture coordinates at
// 28. The input layouts in this file spell out these offsets, so a change of order or size here
// must be made there too.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

// Widens one char to one UTF-16 unit without decoding, so the text has to be ASCII.
std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The members hold one reference each and are let go in TearDown; whatever a test or a helper
// creates beyond them belongs to the test. Tests that draw with the draw helper call
// makeVertexStage first, because draw binds vertexShader_ and layout_, which are null until then.
class D3D11Device : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip leaves SetUp at once, but googletest still runs TearDown, which is why the
        // pointers start as null and TearDown checks the context, the device and the window before
        // using them.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"d3d11 test";
        // SetUp runs once per test, so the same class is registered repeatedly within one process.
        // The result is ignored; the check on the window below is the one that counts.
        RegisterClassExW(&wc);
        window_ = CreateWindowExW(0, u"d3d11 test", u"d3d11", WS_OVERLAPPED, 0, 0, kSize, kSize, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        DXGI_SWAP_CHAIN_DESC desc{};
        desc.BufferDesc = {kSize, kSize, {60, 1}, DXGI_FORMAT_R8G8B8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                           DXGI_MODE_SCALING_UNSPECIFIED};
        desc.SampleDesc = {1, 0};
        desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
        desc.BufferCount = 1;
        desc.OutputWindow = window_;
        desc.Windowed = TRUE;
        const D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL_11_0;
        ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_HARDWARE, nullptr, 0, &level, 1,
                                                D3D11_SDK_VERSION, &desc, &swapChain_, &device_, nullptr, &context_),
                  S_OK);
        // GetBuffer hands out a reference of its own. The view made from the texture keeps what it
        // needs, so the local reference is dropped right after; keeping it would leave an object
        // alive at the teardown's count.
        ID3D11Texture2D* back = nullptr;
        ASSERT_EQ(swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back)), S_OK);
        ASSERT_EQ(device_->CreateRenderTargetView(back, nullptr, &backView_), S_OK);
        back->Release();
        // No depth target is bound by default. The tests that need one bind the back buffer again
        // together with their own depth view.
        context_->OMSetRenderTargets(1, &backView_, nullptr);
        D3D11_VIEWPORT viewport{0, 0, kSize, kSize, 0, 1};
        context_->RSSetViewports(1, &viewport);
        shaderPath_ = folder_.file("test.fx").string();
        // The compiler call takes a path and not a string of source, so the shader text has to be
        // on disk before the first compile.
        testsupport::writeFile(shaderPath_, kTestShader);
    }

    void TearDown() override {
        // Unbinds what the last test left on the context, such as shaders, buffers and views, so
        // that the releases below really drop the last references.
        if (context_) context_->ClearState();
        com::release(vertexShader_);
        com::release(layout_);
        com::release(backView_);
        com::release(context_);
        com::release(swapChain_);
        // Device children hold a reference to their device, so its Release returns 0 only when
        // they are gone as well. A buffer, view or state that a test forgot to release makes this
        // check fail, and the device therefore has to come last.
        if (device_) { EXPECT_EQ(device_->Release(), 0u) << "every object was released"; }
        device_ = nullptr;
        if (window_) DestroyWindow(window_);
    }

    // Compiles one entry point, from the test shader unless a path is given. On success the caller
    // owns the blob in code. The error text is copied out before its blob is released, and
    // errorText stays untouched when the compiler returns no error blob, so callers can test it
    // for being empty.
    HRESULT compile(const char* entry, const char* profile, ID3D10Blob** code, std::string* errorText = nullptr,
                    const std::string& path = {}) {
        ID3D10Blob* errors = nullptr;
        std::u16string file = wide(path.empty() ? shaderPath_ : path);
        HRESULT hr = D3DX11CompileFromFileW(file.c_str(), nullptr, nullptr, entry, profile,
                                            D3D10_SHADER_ENABLE_STRICTNESS, 0, nullptr, code, &errors, nullptr);
        if (errors) {
            if (errorText) *errorText = static_cast<const char*>(errors->GetBufferPointer());
            errors->Release();
        }
        return hr;
    }

    // The vertex shader and the input layout of the test vertex.
    void makeVertexStage() {
        // The compiled code is needed twice: for the shader itself and for the input layout, which
        // is matched against the shader's inputs. The blob is therefore released only after both
        // calls. A failing ASSERT here ends this helper but not the calling test.
        ID3D10Blob* vs = nullptr;
        ASSERT_EQ(compile("VSMain", "vs_4_0", &vs), S_OK);
        ASSERT_EQ(device_->CreateVertexShader(vs->GetBufferPointer(), vs->GetBufferSize(), nullptr, &vertexShader_), S_OK);
        // Slot 0 carries the whole Vertex. The appended colour starts right after the three
        // position floats, at byte 12, and its four floats end at 28, the offset written out for
        // the texture coordinates.
        const D3D11_INPUT_ELEMENT_DESC elements[] = {
            {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, D3D11_APPEND_ALIGNED_ELEMENT, D3D11_INPUT_PER_VERTEX_DATA, 0},
            {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
        };
        ASSERT_EQ(device_->CreateInputLayout(elements, 3, vs->GetBufferPointer(), vs->GetBufferSize(), &layout_), S_OK);
        vs->Release();
    }

    // Uses EXPECT because ASSERT needs a function that returns void. A failed compile gives null;
    // otherwise the caller releases the shader.
    ID3D11PixelShader* pixelShader(const char* entry) {
        ID3D10Blob* ps = nullptr;
        EXPECT_EQ(compile(entry, "ps_4_0", &ps), S_OK);
        if (!ps) return nullptr;
        ID3D11PixelShader* shader = nullptr;
        EXPECT_EQ(device_->CreatePixelShader(ps->GetBufferPointer(), ps->GetBufferSize(), nullptr, &shader), S_OK);
        ps->Release();
        return shader;
    }

    // Makes the constant buffer behind the shader's offset, which is added to each position in
    // clip space. Sixteen bytes match the one vec4 of the uniform block and the multiple of 16
    // that Direct3D asks of constant buffers. The caller releases it.
    ID3D11Buffer* offsetBuffer(float x, float y) {
        const float data[4] = {x, y, 0, 0};
        D3D11_BUFFER_DESC desc{16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        EXPECT_EQ(device_->CreateBuffer(&desc, &initial, &buffer), S_OK);
        return buffer;
    }

    // A depth and stencil target of the window's size.
    ID3D11DepthStencilView* depthStencil(ID3D11Texture2D** texture) {
        // Two objects come out, the texture through the parameter and the view as the result, and
        // the caller releases both. The texture pointer must be null on entry, since it is tested
        // after the creation to decide whether a view can be made.
        D3D11_TEXTURE2D_DESC desc{kSize, kSize, 1, 1, DXGI_FORMAT_D24_UNORM_S8_UINT, {1, 0}, D3D11_USAGE_DEFAULT,
                                  D3D11_BIND_DEPTH_STENCIL, 0, 0};
        ID3D11DepthStencilView* view = nullptr;
        EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, texture), S_OK);
        if (*texture) { EXPECT_EQ(device_->CreateDepthStencilView(*texture, nullptr, &view), S_OK); }
        return view;
    }

    // The size is given in bytes, not in vertices. Immutable buffers take their contents at
    // creation and cannot be written later, so the array must be complete before this call.
    ID3D11Buffer* fixedVertices(const Vertex* v, UINT bytes) {
        D3D11_BUFFER_DESC desc{bytes, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA initial{v, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        EXPECT_EQ(device_->CreateBuffer(&desc, &initial, &buffer), S_OK);
        return buffer;
    }

    // A strip over the clip-space rectangle, in one colour, texture corners (0, 0) to (1, 1).
    static void quad(Vertex* v, float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
        // With x1 left of x2 and y1 above y2 the corners run top left, top right, bottom left,
        // bottom right. The first triangle is then clockwise, a front face under the default
        // state; swapping the two sides would get the quad culled. Depth is 0 until a test changes
        // z.
        v[0] = {x1, y1, 0, r, g, b, a, 0, 0};
        v[1] = {x2, y1, 0, r, g, b, a, 1, 0};
        v[2] = {x1, y2, 0, r, g, b, a, 0, 1};
        v[3] = {x2, y2, 0, r, g, b, a, 1, 1};
    }

    // Binds the vertex stream, both shaders and the constants on each call, so a test can switch
    // between them freely. Render target, viewport, textures, blend and depth state are not
    // touched and stay as the test set them. Count and start are in vertices: 4 and 4 draw the
    // second quad of a buffer.
    void draw(ID3D11Buffer* vertices, ID3D11PixelShader* ps, ID3D11Buffer* constants, UINT count = 4, UINT start = 0) {
        const UINT stride = sizeof(Vertex), offset = 0;
        context_->IASetInputLayout(layout_);
        context_->IASetVertexBuffers(0, 1, &vertices, &stride, &offset);
        context_->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        context_->VSSetShader(vertexShader_, nullptr, 0);
        context_->VSSetConstantBuffers(0, 1, &constants);
        context_->PSSetShader(ps, nullptr, 0);
        context_->Draw(count, start);
    }

    // The first bytes of a level of a 2D texture, read through a staging copy, rows from the top.
    std::vector<BYTE> texelBytes(ID3D11Texture2D* texture, UINT level, std::size_t bytes) {
        // A default texture cannot be mapped, so its description is reused with staging usage and
        // read access; size, format and levels stay equal, as CopyResource requires. The length is
        // capped at the level's mapped size, and a failed map gives an empty result. The bytes are
        // taken in one run, so callers count on rows without padding between them.
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        desc.Usage = D3D11_USAGE_STAGING;
        desc.BindFlags = 0;
        desc.CPUAccessFlags = D3D11_CPU_ACCESS_READ;
        ID3D11Texture2D* copy = nullptr;
        EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, &copy), S_OK);
        context_->CopyResource(copy, texture);
        D3D11_MAPPED_SUBRESOURCE mapped{};
        std::vector<BYTE> out;
        if (context_->Map(copy, level, D3D11_MAP_READ, 0, &mapped) == S_OK) {
            const auto* p = static_cast<const BYTE*>(mapped.pData);
            out.assign(p, p + std::min<std::size_t>(bytes, mapped.DepthPitch));
            context_->Unmap(copy, level);
        }
        copy->Release();
        return out;
    }

    // The texels of a 2D texture of four bytes a texel, rows from the top.
    std::vector<std::uint32_t> readBack(ID3D11Texture2D* texture) {
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        std::vector<std::uint32_t> out(static_cast<std::size_t>(desc.Width) * desc.Height);
        const std::vector<BYTE> bytes = texelBytes(texture, 0, out.size() * 4);
        // If the map failed, the size check reports it and the smaller length keeps the copy
        // within bounds: nothing is copied and the texels stay 0.
        EXPECT_EQ(bytes.size(), out.size() * 4);
        std::memcpy(out.data(), bytes.data(), std::min(bytes.size(), out.size() * 4));
        return out;
    }

    // Reads the frame before any Present, while the drawn picture is still in buffer 0. Element y
    // * kSize + x is the pixel in column x of row y, counted from the top left.
    std::vector<std::uint32_t> backBuffer() {
        ID3D11Texture2D* back = nullptr;
        swapChain_->GetBuffer(0, IID_ID3D11Texture2D, reinterpret_cast<void**>(&back));
        auto out = readBack(back);
        back->Release();
        return out;
    }

    // Red goes in the lowest byte, so on a little-endian machine the value lies in memory as red,
    // green, blue, alpha, like an R8G8B8A8 texel. For example rgba(255, 0, 0, 255) is 0xFF0000FF.
    static std::uint32_t rgba(int r, int g, int b, int a) {
        return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8) | (static_cast<std::uint32_t>(b) << 16) |
               (static_cast<std::uint32_t>(a) << 24);
    }

    // Compares the four channels one by one, so a difference in one cannot be hidden by another.
    // The tolerance absorbs rounding: half intensity is 127.5 and may come back as 127 or 128, and
    // both pass against 128.
    static ::testing::AssertionResult near(std::uint32_t actual, std::uint32_t expected, int tolerance = 2) {
        for (int shift = 0; shift < 32; shift += 8) {
            int a = static_cast<int>((actual >> shift) & 0xFF), e = static_cast<int>((expected >> shift) & 0xFF);
            if (std::abs(a - e) > tolerance)
                return ::testing::AssertionFailure() << std::hex << "got 0x" << actual << ", expected 0x" << expected;
        }
        return ::testing::AssertionSuccess();
    }

    testsupport::TempDir folder_;
    std::string shaderPath_;
    HWND window_ = nullptr;
    IDXGISwapChain* swapChain_ = nullptr;
    ID3D11Device* device_ = nullptr;
    ID3D11DeviceContext* context_ = nullptr;
    ID3D11RenderTargetView* backView_ = nullptr;
    // These two are filled by makeVertexStage, or by the instancing test, which needs a different
    // layout.
    ID3D11VertexShader* vertexShader_ = nullptr;
    ID3D11InputLayout* layout_ = nullptr;
};

TEST_F(D3D11Device, DynamicBuffersMapWithDiscardOrNoOverwriteAndDrawWhatWasWritten) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    // Room for eight vertices, that is two quads: one part can be written and drawn while the
    // other is left alone.
    D3D11_BUFFER_DESC desc{8 * sizeof(Vertex), D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
    ID3D11Buffer* vertices = nullptr;
    ASSERT_EQ(device_->CreateBuffer(&desc, nullptr, &vertices), S_OK);

    // Never mapped with discard before: no-overwrite is allowed all the same.
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context_->Map(vertices, 0, D3D11_MAP_WRITE_NO_OVERWRITE, 0, &mapped), S_OK);
    D3D11_MAPPED_SUBRESOURCE again{};
    // The refused second map must not disturb the first: the pointer in mapped is still written
    // through below.
    EXPECT_EQ(context_->Map(vertices, 0, D3D11_MAP_WRITE_DISCARD, 0, &again), E_INVALIDARG) << "already mapped";
    quad(static_cast<Vertex*>(mapped.pData) + 4, -1, 1, 0, 0, 1, 0, 0, 1);   // top-left quarter red, at vertex 4
    context_->Unmap(vertices, 0);
    const float black[4] = {0, 0, 0, 1};
    context_->ClearRenderTargetView(backView_, black);
    draw(vertices, ps, constants, 4, 4);
    std::vector<std::uint32_t> pixels = backBuffer();
    // Clip space -1 to 0 covers columns 0 to 31 and 1 to 0 covers rows 0 to 31, so pixel (8, 8)
    // lies inside the quad and (40, 40) in the opposite quarter.
    EXPECT_TRUE(near(pixels[8 * kSize + 8], rgba(255, 0, 0, 255))) << "top left, drawn";
    EXPECT_TRUE(near(pixels[40 * kSize + 40], rgba(0, 0, 0, 255))) << "bottom right, untouched";

    // Discard: what is written now is what is drawn.
    ASSERT_EQ(context_->Map(vertices, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    quad(static_cast<Vertex*>(mapped.pData), 0, 0, 1, -1, 0, 0, 1, 1);   // bottom-right quarter blue
    context_->Unmap(vertices, 0);
    draw(vertices, ps, constants);
    pixels = backBuffer();
    EXPECT_TRUE(near(pixels[40 * kSize + 40], rgba(0, 0, 255, 255)));

    // A constant buffer moves the draw: the same quad one quarter to the left.
    ID3D11Buffer* moved = offsetBuffer(-1, 0);
    // The previous draw left blue at (40, 40). Without a clear that pixel could not show that the
    // quad has moved away.
    context_->ClearRenderTargetView(backView_, black);
    // An offset of -1 is half the view, 32 pixels: the quad that covered columns 32 to 63 now
    // covers 0 to 31, so blue is expected at column 8 and black at column 40.
    draw(vertices, ps, moved);
    pixels = backBuffer();
    EXPECT_TRUE(near(pixels[40 * kSize + 8], rgba(0, 0, 255, 255)));
    EXPECT_TRUE(near(pixels[40 * kSize + 40], rgba(0, 0, 0, 255)));

    // Default buffers are not mapped; they are written with UpdateSubresource.
    EXPECT_EQ(context_->Map(constants, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), E_INVALIDARG);
    D3D11_BUFFER_DESC immutable{16, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    ID3D11Buffer* none = nullptr;
    EXPECT_EQ(device_->CreateBuffer(&immutable, nullptr, &none), E_INVALIDARG) << "immutable needs its data";
    moved->Release();
    vertices->Release();
    constants->Release();
    ps->Release();
}

// Unmapping sends only the bytes that changed: whatever path last wrote the buffer, the bytes a
// map left alone still draw as they were, and the ones it wrote draw as written.
TEST_F(D3D11Device, BuffersWrittenInPartKeepTheRest) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    D3D11_BUFFER_DESC desc{8 * sizeof(Vertex), D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER, D3D11_CPU_ACCESS_WRITE, 0, 0};
    ID3D11Buffer* vertices = nullptr;
    ASSERT_EQ(device_->CreateBuffer(&desc, nullptr, &vertices), S_OK);
    const float black[4] = {0, 0, 0, 1};
    const std::uint32_t red = rgba(255, 0, 0, 255), green = rgba(0, 255, 0, 255), blue = rgba(0, 0, 255, 255);
    // Both quads drawn: the top-left quarter from vertices 0 to 3, the bottom-right from 4 to 7.
    auto corners = [&] {
        // Clears first, so a quad that is not drawn shows as black and not as the colour of an
        // earlier step. The pair holds pixel (8, 8) and pixel (40, 40), one inside each quad.
        context_->ClearRenderTargetView(backView_, black);
        draw(vertices, ps, constants, 4, 0);
        draw(vertices, ps, constants, 4, 4);
        const std::vector<std::uint32_t> pixels = backBuffer();
        return std::pair{pixels[8 * kSize + 8], pixels[40 * kSize + 40]};
    };
    // Writes one quad and leaves the other four vertices of the mapping alone. The first vertex, 0
    // or 4, also selects the quarter of the view. A negative red stands for removal: zeroed
    // vertices all lie on one point, so the strip covers no pixels.
    auto write = [&](D3D11_MAP how, int first, float r, float g, float b) {
        D3D11_MAPPED_SUBRESOURCE mapped{};
        ASSERT_EQ(context_->Map(vertices, 0, how, 0, &mapped), S_OK);
        auto* v = static_cast<Vertex*>(mapped.pData) + first;
        if (r < 0) std::memset(v, 0, 4 * sizeof(Vertex));   // taken away: a quad of one point
        else if (first == 0) quad(v, -1, 1, 0, 0, r, g, b, 1);
        else quad(v, 0, 0, 1, -1, r, g, b, 1);
        context_->Unmap(vertices, 0);
    };
    struct Step {
        const char* what;
        D3D11_MAP how;
        int first;
        float r, g, b;
        std::uint32_t topLeft, bottomRight;
    };
    // The rows run in order on one buffer, and the two colours expected in a row include what
    // earlier rows left behind. The second row, for instance, writes vertices 4 to 7, and the red
    // at the top left has to survive from the first. Moving or removing a row changes what the
    // later ones should expect.
    const Step steps[] = {
        {"discard, the first quad", D3D11_MAP_WRITE_DISCARD, 0, 1, 0, 0, red, rgba(0, 0, 0, 255)},
        {"no-overwrite, the second quad", D3D11_MAP_WRITE_NO_OVERWRITE, 4, 0, 0, 1, red, blue},
        {"the second quad taken away", D3D11_MAP_WRITE_NO_OVERWRITE, 4, -1, 0, 0, red, rgba(0, 0, 0, 255)},
        {"the second quad back", D3D11_MAP_WRITE_NO_OVERWRITE, 4, 0, 0, 1, red, blue},
        {"the first quad again", D3D11_MAP_WRITE_NO_OVERWRITE, 0, 0, 1, 0, green, blue},
        {"the same bytes again", D3D11_MAP_WRITE_NO_OVERWRITE, 0, 0, 1, 0, green, blue},
        {"the second quad's colour alone", D3D11_MAP_WRITE_NO_OVERWRITE, 4, 1, 0, 0, green, red},
    };
    for (const Step& step : steps) {
        write(step.how, step.first, step.r, step.g, step.b);
        const auto [topLeft, bottomRight] = corners();
        EXPECT_TRUE(near(topLeft, step.topLeft)) << step.what;
        EXPECT_TRUE(near(bottomRight, step.bottomRight)) << step.what;
    }

    // A copy writes the whole buffer behind the maps: a later map of one quad keeps the copied other.
    ID3D11Buffer* source = nullptr;
    // Made from the same description because CopyResource needs buffers of equal size.
    ASSERT_EQ(device_->CreateBuffer(&desc, nullptr, &source), S_OK);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    ASSERT_EQ(context_->Map(source, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped), S_OK);
    quad(static_cast<Vertex*>(mapped.pData), -1, 1, 0, 0, 0, 0, 1, 1);
    quad(static_cast<Vertex*>(mapped.pData) + 4, 0, 0, 1, -1, 0, 0, 1, 1);
    context_->Unmap(source, 0);
    context_->CopyResource(vertices, source);
    write(D3D11_MAP_WRITE_NO_OVERWRITE, 0, 0, 1, 0);   // back to what was sent before the copy
    const auto [topLeft, bottomRight] = corners();
    // Vertices 0 to 3 were green before the copy made them blue, and the map wrote the same green
    // again. If the change were judged against the bytes last sent by a map, nothing would be
    // uploaded and this pixel would stay blue.
    EXPECT_TRUE(near(topLeft, green));
    EXPECT_TRUE(near(bottomRight, blue)) << "the copied quad";
    source->Release();

    // A default buffer written through a box, then with the bytes it already holds, then anew.
    ID3D11Buffer* moved = offsetBuffer(0, 0);
    const float left[4] = {-1, 0, 0, 0}, still[4] = {0, 0, 0, 0};
    // Runs three times: a real change, the same bytes once more, and a change back. The pointers
    // themselves are compared with still further down, which tells the passes apart without
    // looking at the values.
    for (const float* offset : {left, left, still}) {
        // For a buffer the box counts bytes from left to right, here 0 to 16, and its other two
        // dimensions have to be one deep.
        const D3D11_BOX box{0, 0, 0, 16, 1, 1};
        context_->UpdateSubresource(moved, 0, &box, offset, 0, 0);
        context_->ClearRenderTargetView(backView_, black);
        draw(vertices, ps, moved, 4, 4);
        const std::vector<std::uint32_t> pixels = backBuffer();
        // The blue quad lies at the bottom right. Moved by -1 it shows at column 8 and leaves
        // column 40 black; with the zero offset it is the other way round.
        EXPECT_TRUE(near(pixels[40 * kSize + (offset == still ? 40 : 8)], blue));
        EXPECT_TRUE(near(pixels[40 * kSize + (offset == still ? 8 : 40)], rgba(0, 0, 0, 255)));
    }
    moved->Release();
    vertices->Release();
    constants->Release();
    ps->Release();
}

// The context sends a draw only the bindings that differ from the last; textures made, written
// and let go between draws must not leave a draw reading another texture or buffer.
TEST_F(D3D11Device, DrawsReadTheirOwnBindingsAfterTexturesAndBuffersCameAndWent) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSTexture");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    // One texel gives the same colour at any texture coordinate, so the sampling position plays no
    // part in the results. The view is returned and the texture comes out through the parameter;
    // both must be released.
    auto texel = [&](std::uint32_t value, ID3D11Texture2D** texture) {
        D3D11_TEXTURE2D_DESC desc{1, 1, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                                  D3D11_BIND_SHADER_RESOURCE, 0, 0};
        D3D11_SUBRESOURCE_DATA initial{&value, 4, 4};
        EXPECT_EQ(device_->CreateTexture2D(&desc, &initial, texture), S_OK);
        ID3D11ShaderResourceView* view = nullptr;
        EXPECT_EQ(device_->CreateShaderResourceView(*texture, nullptr, &view), S_OK);
        return view;
    };
    // A quad over the whole view whose colour is multiplied with the texture by the pixel shader.
    // White therefore shows the texture unchanged.
    auto vertices = [&](float r, float g, float b) {
        Vertex v[4];
        quad(v, -1, 1, 1, -1, r, g, b, 1);
        D3D11_BUFFER_DESC desc{sizeof v, D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA initial{v, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        EXPECT_EQ(device_->CreateBuffer(&desc, &initial, &buffer), S_OK);
        return buffer;
    };
    const float black[4] = {0, 0, 0, 1};
    // Draws with whatever texture view is bound to slot 0 at the time and returns the centre
    // pixel, so a wrong binding shows directly as a wrong colour.
    auto drawn = [&](ID3D11Buffer* stream) {
        context_->ClearRenderTargetView(backView_, black);
        draw(stream, ps, constants);
        return backBuffer()[32 * kSize + 32];
    };

    ID3D11Texture2D* redTexture = nullptr;
    ID3D11ShaderResourceView* red = texel(rgba(255, 0, 0, 255), &redTexture);
    ID3D11Buffer* white = vertices(1, 1, 1);
    context_->PSSetShaderResources(0, 1, &red);
    EXPECT_TRUE(near(drawn(white), rgba(255, 0, 0, 255)));

    // Another texture made, then written, while the red one stays bound.
    ID3D11Texture2D* greenTexture = nullptr;
    ID3D11ShaderResourceView* green = texel(rgba(0, 255, 0, 255), &greenTexture);
    EXPECT_TRUE(near(drawn(white), rgba(255, 0, 0, 255))) << "after a texture was made";
    const std::uint32_t blue = rgba(0, 0, 255, 255);
    // From here on the texture behind the green view holds blue. The next draw still expects red,
    // since slot 0 has not been changed, and the one after it expects blue.
    context_->UpdateSubresource(greenTexture, 0, nullptr, &blue, 4, 4);
    EXPECT_TRUE(near(drawn(white), rgba(255, 0, 0, 255))) << "after a texture was written";
    context_->PSSetShaderResources(0, 1, &green);
    EXPECT_TRUE(near(drawn(white), rgba(0, 0, 255, 255))) << "the written texture bound";

    // A vertex buffer let go and another made: the draw reads the new one.
    white->Release();
    ID3D11Buffer* halfGreen = vertices(1, 0.5f, 1);
    EXPECT_TRUE(near(drawn(halfGreen), rgba(0, 0, 255, 255)));
    context_->PSSetShaderResources(0, 1, &red);
    EXPECT_TRUE(near(drawn(halfGreen), rgba(255, 0, 0, 255)));

    // The bound texture let go by everything but the context, and a new texture made.
    ID3D11ShaderResourceView* none = nullptr;
    // A null view empties slot 0, so the red view is no longer the context's current binding when
    // it and its texture are released.
    context_->PSSetShaderResources(0, 1, &none);
    red->Release();
    redTexture->Release();
    ID3D11Texture2D* greyTexture = nullptr;
    ID3D11ShaderResourceView* grey = texel(rgba(128, 128, 128, 255), &greyTexture);
    context_->PSSetShaderResources(0, 1, &grey);
    // The grey makes the vertex colour visible: 128 times 0.5 gives 64 in green, while red and
    // blue stay 128. The pure red and blue textures above have no green, so they could not show
    // whether the new vertices were read.
    EXPECT_TRUE(near(drawn(halfGreen), rgba(128, 64, 128, 255)));

    context_->PSSetShaderResources(0, 1, &none);
    grey->Release();
    greyTexture->Release();
    green->Release();
    greenTexture->Release();
    halfGreen->Release();
    constants->Release();
    ps->Release();
}

TEST_F(D3D11Device, TexturesUploadAndReadBackByteForByte) {
    // 3 x 2 texels, rows from the top, bytes red, green, blue, alpha.
    const std::uint32_t texels[6] = {rgba(1, 2, 3, 4),       rgba(10, 20, 30, 40),   rgba(255, 0, 0, 255),
                                     rgba(0, 255, 0, 128), rgba(0, 0, 255, 0),      rgba(200, 100, 50, 25)};
    D3D11_TEXTURE2D_DESC desc{3, 2, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE, 0, 0};
    // One row is three texels of four bytes, a pitch of 12.
    D3D11_SUBRESOURCE_DATA initial{texels, 12, 0};
    ID3D11Texture2D* texture = nullptr;
    ASSERT_EQ(device_->CreateTexture2D(&desc, &initial, &texture), S_OK);
    // Compared exactly and without tolerance, because uploading and copying involve no shader or
    // blending that could round a value.
    std::vector<std::uint32_t> read = readBack(texture);
    EXPECT_EQ(read, std::vector<std::uint32_t>(texels, texels + 6));

    // A box of one texel at (1, 1) from a source with a wider pitch.
    const std::uint32_t patch[2] = {rgba(9, 8, 7, 6), 0xDEADBEEF};
    // The right and bottom ends are exclusive, so 1 to 2 in both directions is a single texel,
    // index 1 * 3 + 1 = 4. The pitch of 8 describes the source row; its second word lies outside
    // the box and must not reach texel 5.
    D3D11_BOX box{1, 1, 0, 2, 2, 1};
    context_->UpdateSubresource(texture, 0, &box, patch, 8, 0);
    read = readBack(texture);
    EXPECT_EQ(read[4], rgba(9, 8, 7, 6));
    EXPECT_EQ(read[3], texels[3]);
    EXPECT_EQ(read[5], texels[5]);

    // Refused: several samples (callers retry with fewer), no size, an unknown format.
    ID3D11Texture2D* refused = nullptr;
    // Each refused description differs from the accepted one in a single field, so the refusal can
    // be traced to that field. The output pointer is shared by the three calls and must still be
    // null at the end.
    D3D11_TEXTURE2D_DESC multi = desc;
    multi.SampleDesc.Count = 4;
    EXPECT_EQ(device_->CreateTexture2D(&multi, nullptr, &refused), E_INVALIDARG);
    D3D11_TEXTURE2D_DESC empty = desc;
    empty.Width = 0;
    EXPECT_EQ(device_->CreateTexture2D(&empty, nullptr, &refused), E_INVALIDARG);
    D3D11_TEXTURE2D_DESC odd = desc;
    odd.Format = DXGI_FORMAT_UNKNOWN;
    EXPECT_EQ(device_->CreateTexture2D(&odd, nullptr, &refused), E_INVALIDARG);
    EXPECT_EQ(refused, nullptr);
    texture->Release();
}

// Resolving and copying keep every texel: float targets of one format are copied by the GL, a
// pair of formats with the same texel size (plain and sRGB bytes) byte for byte.
TEST_F(D3D11Device, ResolveAndCopyKeepEveryTexel) {
    // Makes a 4 by 2 texture and fills level 0 if data is given; further levels are left for the
    // caller to write. The pitch is in bytes per row.
    const auto make = [&](DXGI_FORMAT format, UINT levels, const void* data, UINT pitch) {
        D3D11_TEXTURE2D_DESC desc{4, 2, levels, 1, format, {1, 0}, D3D11_USAGE_DEFAULT,
                                  D3D11_BIND_RENDER_TARGET | D3D11_BIND_SHADER_RESOURCE, 0, 0};
        ID3D11Texture2D* texture = nullptr;
        EXPECT_EQ(device_->CreateTexture2D(&desc, nullptr, &texture), S_OK);
        if (texture && data) context_->UpdateSubresource(texture, 0, nullptr, data, pitch, 0);
        return texture;
    };
    // Depths close to 1 and colours above 1: what a float target is for.
    std::vector<float> texels(4 * 2 * 4);
    // The colour values start at 0.99995 and rise by a millionth per element, and each alpha is
    // raised by 2.5 to about 3.5. A detour through eight bits would round the former to 1 and
    // clamp the latter to 1, so the byte comparison would catch it.
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = 0.99995f + static_cast<float>(i) * 1.0e-6f + (i % 4 == 3 ? 2.5f : 0.0f);
    const UINT floatBytes = static_cast<UINT>(texels.size() * sizeof(float));
    std::vector<BYTE> expected(floatBytes);
    std::memcpy(expected.data(), texels.data(), floatBytes);

    ID3D11Texture2D* source = make(DXGI_FORMAT_R32G32B32A32_FLOAT, 1, texels.data(), 4 * 16);
    ID3D11Texture2D* resolved = make(DXGI_FORMAT_R32G32B32A32_FLOAT, 1, nullptr, 0);
    ASSERT_TRUE(source && resolved);
    // Both textures have one sample per texel, so there is nothing to average and the resolve has
    // to be an exact copy.
    context_->ResolveSubresource(resolved, 0, source, 0, DXGI_FORMAT_R32G32B32A32_FLOAT);
    EXPECT_EQ(texelBytes(resolved, 0, floatBytes), expected);
    ID3D11Texture2D* copied = make(DXGI_FORMAT_R32G32B32A32_FLOAT, 1, nullptr, 0);
    context_->CopyResource(copied, source);
    EXPECT_EQ(texelBytes(copied, 0, floatBytes), expected);

    // Two levels, each its own texels.
    const std::uint32_t level0[8] = {rgba(1, 2, 3, 4), rgba(5, 6, 7, 8), rgba(9, 10, 11, 12), rgba(13, 14, 15, 16),
                                     rgba(17, 18, 19, 20), rgba(21, 22, 23, 24), rgba(25, 26, 27, 28), rgba(29, 30, 31, 32)};
    const std::uint32_t level1[2] = {rgba(200, 100, 50, 25), rgba(0, 255, 0, 255)};
    ID3D11Texture2D* plain = make(DXGI_FORMAT_R8G8B8A8_UNORM, 2, level0, 16);
    ASSERT_NE(plain, nullptr);
    // Level 1 of a 4 by 2 texture is 2 by 1: two texels, eight bytes in its one row. Its colours
    // differ from those of level 0, so a copy that mixed up the levels would be noticed.
    context_->UpdateSubresource(plain, 1, nullptr, level1, 8, 0);
    ID3D11Texture2D* sameFormat = make(DXGI_FORMAT_R8G8B8A8_UNORM, 2, nullptr, 0);
    ID3D11Texture2D* srgb = make(DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 2, nullptr, 0);
    ASSERT_TRUE(sameFormat && srgb);
    const auto bytesOf = [](const std::uint32_t* texels, std::size_t n) {
        std::vector<BYTE> out(n * 4);
        std::memcpy(out.data(), texels, out.size());
        return out;
    };
    // The sRGB target must receive the bytes as they are. A copy that converted colours would
    // change middle values such as 100 and 50, while 0 and 255 would look the same either way.
    for (ID3D11Texture2D* to : {sameFormat, srgb}) {
        SCOPED_TRACE(to == srgb ? "sRGB bytes" : "the same format");
        context_->CopyResource(to, plain);
        EXPECT_EQ(texelBytes(to, 0, 32), bytesOf(level0, 8));
        EXPECT_EQ(texelBytes(to, 1, 8), bytesOf(level1, 2));
    }
    for (ID3D11Texture2D* t : {source, resolved, copied, plain, sameFormat, srgb}) t->Release();
}

TEST_F(D3D11Device, ARenderTargetDrawnBackKeepsItsTopAtTheTop) {
    makeVertexStage();
    ID3D11PixelShader* colour = pixelShader("PSColour");
    ID3D11PixelShader* textured = pixelShader("PSTexture");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    D3D11_TEXTURE2D_DESC desc{32, 32, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0, 0};
    ID3D11Texture2D* target = nullptr;
    ASSERT_EQ(device_->CreateTexture2D(&desc, nullptr, &target), S_OK);
    ID3D11RenderTargetView* targetView = nullptr;
    ID3D11ShaderResourceView* targetTexture = nullptr;
    ASSERT_EQ(device_->CreateRenderTargetView(target, nullptr, &targetView), S_OK);
    ASSERT_EQ(device_->CreateShaderResourceView(target, nullptr, &targetTexture), S_OK);

    Vertex v[8];
    // Clip space y from 1 to 0 covers rows 0 to 15 of the 32-row target; the lower half keeps the
    // red of the clear. The two halves must differ for an upside-down picture to be noticed.
    quad(v, -1, 1, 1, 0, 0, 1, 0, 1);       // the target's top half green
    quad(v + 4, -1, 1, 1, -1, 1, 1, 1, 1);  // the whole window, white times the texture
    D3D11_BUFFER_DESC bufferDesc{sizeof v, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA initial{v, 0, 0};
    ID3D11Buffer* vertices = nullptr;
    ASSERT_EQ(device_->CreateBuffer(&bufferDesc, &initial, &vertices), S_OK);

    const float red[4] = {1, 0, 0, 1};
    context_->ClearRenderTargetView(targetView, red);
    context_->OMSetRenderTargets(1, &targetView, nullptr);
    // The viewport does not follow the render target. It has to be set to the target's 32 pixels
    // here and back to the window's size before the second draw.
    D3D11_VIEWPORT small{0, 0, 32, 32, 0, 1};
    context_->RSSetViewports(1, &small);
    draw(vertices, colour, constants);
    std::vector<std::uint32_t> texels = readBack(target);
    // OpenGL counts rows from the bottom and Direct3D from the top, so the layer has to reconcile
    // the two both when a target is read back and when it is sampled.
    EXPECT_TRUE(near(texels[2 * 32 + 16], rgba(0, 255, 0, 255))) << "row 2 of the target is its top";
    EXPECT_TRUE(near(texels[29 * 32 + 16], rgba(255, 0, 0, 255)));

    // The back buffer is bound before the target's texture view is set, because Direct3D does not
    // let one texture be render target and shader input at the same time.
    context_->OMSetRenderTargets(1, &backView_, nullptr);
    D3D11_VIEWPORT full{0, 0, kSize, kSize, 0, 1};
    context_->RSSetViewports(1, &full);
    context_->PSSetShaderResources(0, 1, &targetTexture);
    draw(vertices, textured, constants, 4, 4);
    std::vector<std::uint32_t> pixels = backBuffer();
    // The 32 rows are stretched over 64, so window row 4 shows target row 2, in the green half,
    // and window row 60 shows target row 30, in the red half.
    EXPECT_TRUE(near(pixels[4 * kSize + 32], rgba(0, 255, 0, 255))) << "the target's top is drawn at the top";
    EXPECT_TRUE(near(pixels[60 * kSize + 32], rgba(255, 0, 0, 255)));
    ASSERT_EQ(swapChain_->Present(0, 0), S_OK);

    ID3D11ShaderResourceView* noView = nullptr;
    context_->PSSetShaderResources(0, 1, &noView);
    vertices->Release();
    targetTexture->Release();
    targetView->Release();
    target->Release();
    constants->Release();
    textured->Release();
    colour->Release();
}

TEST_F(D3D11Device, BlendStatesBlendAndTheNullStateIsOpaque) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    Vertex v[4];
    quad(v, -1, 1, 1, -1, 1, 1, 1, 0.5f);   // white at half alpha
    D3D11_BUFFER_DESC bufferDesc{sizeof v, D3D11_USAGE_IMMUTABLE, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
    D3D11_SUBRESOURCE_DATA initial{v, 0, 0};
    ID3D11Buffer* vertices = nullptr;
    ASSERT_EQ(device_->CreateBuffer(&bufferDesc, &initial, &vertices), S_OK);
    D3D11_BLEND_DESC blendDesc{};
    // Colour is source times alpha plus target times one minus alpha; alpha is source plus target
    // times one minus source alpha. White at 0.5 over opaque black gives 0.5, or 128, in the
    // colours and 0.5 + 1 * 0.5 = 1, or 255, in alpha.
    blendDesc.RenderTarget[0] = {TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                                 D3D11_BLEND_ONE, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                                 D3D11_COLOR_WRITE_ENABLE_ALL};
    ID3D11BlendState* blend = nullptr;
    ASSERT_EQ(device_->CreateBlendState(&blendDesc, &blend), S_OK);
    const float black[4] = {0, 0, 0, 1};

    context_->ClearRenderTargetView(backView_, black);
    context_->OMSetBlendState(blend, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    draw(vertices, ps, constants);
    EXPECT_TRUE(near(backBuffer()[32 * kSize + 32], rgba(128, 128, 128, 255)));

    // Saved and restored as the batches do it: the getter hands out a reference.
    ID3D11BlendState* saved = nullptr;
    float factor[4];
    UINT mask = 0;
    context_->OMGetBlendState(&saved, factor, &mask);
    EXPECT_EQ(saved, blend);
    EXPECT_EQ(mask, D3D11_DEFAULT_SAMPLE_MASK);
    saved->Release();

    context_->ClearRenderTargetView(backView_, black);
    context_->OMSetBlendState(nullptr, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    // Without blending the source replaces the target, alpha included: white stays 255 and the
    // half alpha is stored as 128.
    draw(vertices, ps, constants);
    EXPECT_TRUE(near(backBuffer()[32 * kSize + 32], rgba(255, 255, 255, 128))) << "blending off by default";

    // Back faces are culled by default: the same quad wound the other way draws nothing.
    Vertex flipped[4] = {v[1], v[0], v[3], v[2]};
    // Exchanging left and right in each row covers the same pixels but makes the triangles
    // counter-clockwise. Position and colour are unchanged, so a black centre can come only from
    // the culling.
    D3D11_SUBRESOURCE_DATA other{flipped, 0, 0};
    ID3D11Buffer* backwards = nullptr;
    ASSERT_EQ(device_->CreateBuffer(&bufferDesc, &other, &backwards), S_OK);
    context_->ClearRenderTargetView(backView_, black);
    draw(backwards, ps, constants);
    EXPECT_TRUE(near(backBuffer()[32 * kSize + 32], rgba(0, 0, 0, 255)));

    backwards->Release();
    blend->Release();
    vertices->Release();
    constants->Release();
    ps->Release();
}

TEST_F(D3D11Device, TheCompilerReportsMissingFilesEntriesAndErrorsAsText) {
    struct Case {
        const char* what;
        std::string file;
        const char* entry;
        const char* profile;
        HRESULT result;
        const char* inText;
    };
    // The rows fail at different stages: opening the file, finding the entry, compiling the GLSL,
    // and recognising the profile. The last column is a fragment that the message must contain.
    // PSBroken's bad line sits behind its own entry macro, so the other entries of the same file
    // still compile.
    const Case cases[] = {
        {"missing file", folder_.file("absent.fx").string(), "VSMain", "vs_4_0", D3D11_ERROR_FILE_NOT_FOUND,
         "cannot open"},
        {"missing entry", shaderPath_, "NoSuchEntry", "ps_4_0", E_FAIL, "NoSuchEntry"},
        {"GLSL error", shaderPath_, "PSBroken", "ps_4_0", E_FAIL, "undefinedThing"},
        {"unknown profile", shaderPath_, "PSColour", "gs_4_0", E_INVALIDARG, "profile"},
    };
    for (const Case& c : cases) {
        ID3D10Blob* code = nullptr;
        std::string text;
        EXPECT_EQ(compile(c.entry, c.profile, &code, &text, c.file), c.result) << c.what;
        // A failed compile must leave the blob null, since a caller would otherwise have one to
        // release.
        EXPECT_EQ(code, nullptr) << c.what;
        EXPECT_NE(text.find(c.inText), std::string::npos) << c.what << ": " << text;
    }
    ID3D10Blob* code = nullptr;
    std::string text;
    // The counterpart to the failures above: a good entry gives code and no text. Its pixel stage
    // code is then reused to try making a vertex shader.
    EXPECT_EQ(compile("PSColour", "ps_4_0", &code, &text), S_OK);
    EXPECT_TRUE(text.empty());
    ASSERT_NE(code, nullptr);
    // Code of one stage does not make a shader of the other.
    ID3D11VertexShader* wrong = nullptr;
    EXPECT_EQ(device_->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &wrong), E_INVALIDARG);
    code->Release();
}

TEST_F(D3D11Device, IndexedAndInstancedDrawsReadTheirStreams) {
    ID3D10Blob* vs = nullptr;
    // Builds its own vertex stage in place of makeVertexStage, because this entry has a fourth
    // input. The fixture's members receive the results, so TearDown releases them. No constant
    // buffer is bound below, as this entry does not read the offset.
    ASSERT_EQ(compile("VSInstanced", "vs_4_0", &vs), S_OK);
    ASSERT_EQ(device_->CreateVertexShader(vs->GetBufferPointer(), vs->GetBufferSize(), nullptr, &vertexShader_), S_OK);
    // The last element comes from slot 1 and moves on once per instance; the other three come from
    // slot 0 and move on once per vertex.
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"INSTANCEPOS", 0, DXGI_FORMAT_R32G32B32_FLOAT, 1, 0, D3D11_INPUT_PER_INSTANCE_DATA, 1},
    };
    ASSERT_EQ(device_->CreateInputLayout(elements, 4, vs->GetBufferPointer(), vs->GetBufferSize(), &layout_), S_OK);
    vs->Release();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    Vertex v[4];
    quad(v, -1, 1, -0.5f, 0.5f, 1, 1, 0, 1);   // a yellow square at the top left, an eighth of the side
    // The two triangles of the quad as a list: 0, 1, 2 and 1, 3, 2. Both are clockwise; a list
    // does not reverse every second triangle as a strip does, so the second one has to be written
    // in this order.
    const std::uint16_t indices[6] = {0, 1, 2, 1, 3, 2};
    const float offsets[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, -1, 0}};   // where each instance goes
    auto immutable = [&](UINT bind, const void* data, UINT size) {
        D3D11_BUFFER_DESC desc{size, D3D11_USAGE_IMMUTABLE, bind, 0, 0, 0};
        D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
        ID3D11Buffer* buffer = nullptr;
        EXPECT_EQ(device_->CreateBuffer(&desc, &initial, &buffer), S_OK);
        return buffer;
    };
    ID3D11Buffer* vertices = immutable(D3D11_BIND_VERTEX_BUFFER, v, sizeof v);
    ID3D11Buffer* instances = immutable(D3D11_BIND_VERTEX_BUFFER, offsets, sizeof offsets);
    ID3D11Buffer* index = immutable(D3D11_BIND_INDEX_BUFFER, indices, sizeof indices);
    ID3D11Buffer* streams[2] = {vertices, instances};
    // An instance record is three floats, 12 bytes, against the 36 of a vertex.
    const UINT strides[2] = {sizeof(Vertex), 12}, starts[2] = {0, 0};
    const float black[4] = {0, 0, 0, 1};
    context_->ClearRenderTargetView(backView_, black);
    context_->IASetInputLayout(layout_);
    context_->IASetVertexBuffers(0, 2, streams, strides, starts);
    context_->IASetIndexBuffer(index, DXGI_FORMAT_R16_UINT, 0);
    context_->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    context_->VSSetShader(vertexShader_, nullptr, 0);
    context_->PSSetShader(ps, nullptr, 0);
    // Instances 1 and 2 only: the square moved right and moved down, not where it was made.
    context_->DrawIndexedInstanced(6, 2, 0, 0, 1);
    // The square covers clip space -1 to -0.5, which is pixels 0 to 15 across and down. A step of
    // 1 is 32 pixels, so instance 1 covers columns 32 to 47 and instance 2 rows 32 to 47; the
    // points checked lie four pixels inside each square.
    std::vector<std::uint32_t> pixels = backBuffer();
    const std::uint32_t yellow = rgba(255, 255, 0, 255), black32 = rgba(0, 0, 0, 255);
    EXPECT_TRUE(near(pixels[4 * kSize + 4], black32)) << "instance 0 is skipped";
    EXPECT_TRUE(near(pixels[4 * kSize + 36], yellow)) << "instance 1, moved right";
    EXPECT_TRUE(near(pixels[36 * kSize + 4], yellow)) << "instance 2, moved down";
    context_->ClearRenderTargetView(backView_, black);
    context_->DrawIndexed(6, 0, 0);   // instance data of instance 0: where it was made
    EXPECT_TRUE(near(backBuffer()[4 * kSize + 4], yellow));
    index->Release();
    instances->Release();
    vertices->Release();
    ps->Release();
}

TEST_F(D3D11Device, DepthTestsKeepTheNearerOfTwoQuads) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    ID3D11Texture2D* depth = nullptr;
    ID3D11DepthStencilView* depthView = depthStencil(&depth);
    ASSERT_NE(depthView, nullptr);
    Vertex v[8];
    quad(v, -1, 1, 1, -1, 1, 0, 0, 1);        // red, near (z 0)
    quad(v + 4, -1, 1, 1, -1, 0, 1, 0, 1);    // green, far (z 0.5), drawn second
    // The quad helper writes z as 0, so the far quad gets its depth afterwards, and before the
    // immutable buffer is made from the array.
    for (int i = 4; i < 8; ++i) v[i].z = 0.5f;
    ID3D11Buffer* vertices = fixedVertices(v, sizeof v);
    ASSERT_NE(vertices, nullptr);
    const float black[4] = {0, 0, 0, 1};
    context_->ClearRenderTargetView(backView_, black);
    // Depth is cleared to 1, the farthest value. The red quad passes with 0 < 1 and stores 0; the
    // green one then fails because 0.5 is not less than 0, although it is drawn later.
    context_->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    context_->OMSetRenderTargets(1, &backView_, depthView);
    draw(vertices, ps, constants, 4, 0);
    draw(vertices, ps, constants, 4, 4);
    EXPECT_TRUE(near(backBuffer()[32 * kSize + 32], rgba(255, 0, 0, 255))) << "the default test is LESS";

    // Depth off: the later quad wins.
    D3D11_DEPTH_STENCIL_DESC off{};
    off.DepthEnable = FALSE;
    off.DepthFunc = D3D11_COMPARISON_LESS;
    ID3D11DepthStencilState* offState = nullptr;
    ASSERT_EQ(device_->CreateDepthStencilState(&off, &offState), S_OK);
    // The second argument is the stencil reference, which has no effect here as the stencil stays
    // disabled. The colour target is not cleared, so the green below has to replace the red of the
    // earlier draws.
    context_->OMSetDepthStencilState(offState, 1);
    draw(vertices, ps, constants, 4, 4);
    EXPECT_TRUE(near(backBuffer()[32 * kSize + 32], rgba(0, 255, 0, 255)));
    context_->OMSetDepthStencilState(nullptr, 0);
    offState->Release();
    vertices->Release();
    // The depth view is still bound to the context at this point; TearDown's ClearState unbinds it
    // before the device's references are counted.
    depthView->Release();
    depth->Release();
    constants->Release();
    ps->Release();
}

// A pass long enough to be flushed part way (the layer paces flushes for the software
// rasteriser) keeps what was drawn before the flush: colour and depth alike.
TEST_F(D3D11Device, ALongPassFlushedPartWayKeepsItsColourAndDepth) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    ID3D11Texture2D* depth = nullptr;
    ID3D11DepthStencilView* depthView = depthStencil(&depth);
    ASSERT_NE(depthView, nullptr);
    // A red quad over the view at depth 0.5, a green one behind it, a blue one before it in the
    // top left quarter; then a strip of one repeated point, long enough to be flushed.
    std::vector<Vertex> v(12 + 3 * platform::GlDrawPacer::kVerticesPerFlush / 2);
    quad(v.data(), -1, 1, 1, -1, 1, 0, 0, 1);
    quad(v.data() + 4, -1, 1, 1, -1, 0, 1, 0, 1);
    quad(v.data() + 8, -1, 1, 0, 0, 0, 0, 1, 1);
    for (int i = 0; i < 12; ++i) v[static_cast<size_t>(i)].z = i < 4 ? 0.5f : i < 8 ? 0.7f : 0.2f;
    // Repeated copies of one point form triangles without area. They add to the vertex count that
    // paces the flushes but touch neither colour nor depth.
    for (size_t i = 12; i < v.size(); ++i) v[i] = v[0];
    ID3D11Buffer* vertices = fixedVertices(v.data(), static_cast<UINT>(v.size() * sizeof(Vertex)));
    ASSERT_NE(vertices, nullptr);
    const float black[4] = {0, 0, 0, 1};
    context_->ClearRenderTargetView(backView_, black);
    context_->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH | D3D11_CLEAR_STENCIL, 1.0f, 0);
    context_->OMSetRenderTargets(1, &backView_, depthView);
    // One and a half times the flush count, so a single strip is enough to reach it whatever was
    // counted before.
    const UINT strip = static_cast<UINT>(v.size() - 12);
    draw(vertices, ps, constants, 4, 0);
    draw(vertices, ps, constants, strip, 12);   // crosses the pace: the red quad is flushed
    draw(vertices, ps, constants, strip, 12);
    // Green at 0.7 is behind the red at 0.5 and must fail. If the flush had lost the depth and
    // left 1 there, 0.7 would pass and green would cover the view. Blue at 0.2 has to pass in its
    // quarter.
    draw(vertices, ps, constants, 4, 4);
    draw(vertices, ps, constants, 4, 8);
    const std::vector<std::uint32_t> picture = backBuffer();
    // Pixel (48, 48) lies outside the blue quarter, so it shows whether red or green won.
    EXPECT_TRUE(near(picture[48 * kSize + 48], rgba(255, 0, 0, 255))) << "the depth kept across the flush hid green";
    EXPECT_TRUE(near(picture[16 * kSize + 16], rgba(0, 0, 255, 255))) << "the nearer quad drawn after it";
    vertices->Release();
    depthView->Release();
    depth->Release();
    constants->Release();
    ps->Release();
}

// The pace itself: a flush once the draws since the last one reach the count, instances
// counted whole.
TEST(GlDrawPacer, AsksForAFlushOnceTheDrawsSinceTheLastReachTheCount) {
    constexpr std::uint64_t n = platform::GlDrawPacer::kVerticesPerFlush;
    struct Case {
        std::vector<std::uint64_t> draws;
        std::vector<bool> flushes;
    };
    // In the first row n - 1 stays below the count, one more vertex reaches it, and the counting
    // starts again from 0. In the third row a draw of 3n asks once and its excess is dropped; were
    // the remaining 2n carried over, the next single vertex would ask again.
    const Case cases[] = {
        {{n - 1, 1, n - 1, 1}, {false, true, false, true}},
        {{n / 2, n / 2 - 1, 2, n}, {false, false, true, true}},
        {{3 * n, 1}, {true, false}},   // one flush however far a single draw goes over
        {{0, 0}, {false, false}},
    };
    for (const Case& c : cases) {
        // The count is kept between calls, so each row starts with a fresh pacer.
        platform::GlDrawPacer pacer;
        for (size_t i = 0; i < c.draws.size(); ++i)
            EXPECT_EQ(pacer.drawn(c.draws[i]), c.flushes[i]) << "draw " << i << " of " << c.draws[i];
    }
}

// The context sends only the states that changed since the last draw; clears change the write
// masks behind it, and a stencil that tests nothing may be left out, but one that does must not.
TEST_F(D3D11Device, StatesHoldAcrossClearsAndTheStencilTestsWhatItWrote) {
    makeVertexStage();
    ID3D11PixelShader* ps = pixelShader("PSColour");
    ID3D11Buffer* constants = offsetBuffer(0, 0);
    ID3D11Texture2D* depth = nullptr;
    ID3D11DepthStencilView* depthView = depthStencil(&depth);
    ASSERT_NE(depthView, nullptr);
    Vertex v[12];
    quad(v, -1, 1, 0, -1, 1, 0, 0, 1);       // red, the left half
    quad(v + 4, -1, 1, 1, -1, 0, 1, 0, 1);   // green, everything
    quad(v + 8, -1, 1, 1, -1, 0, 0, 1, 1);   // blue, everything
    ID3D11Buffer* vertices = fixedVertices(v, sizeof v);
    ASSERT_NE(vertices, nullptr);
    const float black[4] = {0, 0, 0, 1};
    const std::uint32_t none = rgba(0, 0, 0, 255), green = rgba(0, 255, 0, 255),
                        blue = rgba(0, 0, 255, 255);
    // Samples the middle row at columns 8 and 56, one pixel in each half. The tests below compare
    // without tolerance, which works because the channels used are exactly 0 or 1.
    auto halves = [&] {
        const std::vector<std::uint32_t> pixels = backBuffer();
        return std::pair{pixels[32 * kSize + 8], pixels[32 * kSize + 56]};
    };

    // No colour writes: a clear in between turns the GL's colour mask on, the next draw must not.
    D3D11_BLEND_DESC masked{};
    // The last field, the write mask, is 0: the draw runs but stores no channel.
    masked.RenderTarget[0] = {FALSE, D3D11_BLEND_ONE, D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, D3D11_BLEND_ONE,
                              D3D11_BLEND_ZERO, D3D11_BLEND_OP_ADD, 0};
    ID3D11BlendState* noColour = nullptr;
    ASSERT_EQ(device_->CreateBlendState(&masked, &noColour), S_OK);
    context_->OMSetRenderTargets(1, &backView_, nullptr);
    context_->ClearRenderTargetView(backView_, black);
    context_->OMSetBlendState(noColour, nullptr, 0xFFFFFFFF);
    draw(vertices, ps, constants, 4, 4);
    // A Direct3D clear ignores the blend state's write mask, whereas an OpenGL clear obeys the
    // colour mask. The mask therefore has to be opened for the clear and closed again for the next
    // draw, though the blend state was not set anew in between.
    context_->ClearRenderTargetView(backView_, black);
    draw(vertices, ps, constants, 4, 4);
    EXPECT_EQ(halves(), std::pair(none, none)) << "the mask held after the clear";
    context_->OMSetBlendState(nullptr, nullptr, 0xFFFFFFFF);

    // Depth read but not written: a depth clear in between turns the GL's depth writes on.
    D3D11_DEPTH_STENCIL_DESC readOnly{};
    readOnly.DepthEnable = TRUE;
    readOnly.DepthWriteMask = D3D11_DEPTH_WRITE_MASK_ZERO;
    readOnly.DepthFunc = D3D11_COMPARISON_LESS;
    ID3D11DepthStencilState* readOnlyState = nullptr;
    ASSERT_EQ(device_->CreateDepthStencilState(&readOnly, &readOnlyState), S_OK);
    context_->OMSetRenderTargets(1, &backView_, depthView);
    context_->OMSetDepthStencilState(readOnlyState, 0);
    context_->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH, 1.0f, 0);
    draw(vertices, ps, constants, 4, 0);
    // The same trap with depth: an OpenGL depth clear needs depth writes switched on, while the
    // bound state forbids them for draws.
    context_->ClearDepthStencilView(depthView, D3D11_CLEAR_DEPTH, 1.0f, 0);
    draw(vertices, ps, constants, 4, 0);   // z 0 against 1: passes, and must leave 1
    // Both quads lie at z 0. Had the red draw stored its depth, green would be tested as 0 < 0,
    // fail, and leave the left half red.
    draw(vertices, ps, constants, 4, 4);
    EXPECT_EQ(halves(), std::pair(green, green)) << "no depth was written";

    // A stencil written on the left half, then tested: only the left half passes.
    D3D11_DEPTH_STENCIL_DESC mark{};
    // The depth test stays off in this description because DepthEnable is zero from the
    // initialiser, so the stencil alone decides in the draws that follow. The face operations are
    // listed as stencil fail, depth fail, pass: a pass replaces the stored value with the
    // reference.
    mark.StencilEnable = TRUE;
    mark.StencilReadMask = mark.StencilWriteMask = 0xFF;
    mark.FrontFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_REPLACE, D3D11_COMPARISON_ALWAYS};
    mark.BackFace = mark.FrontFace;
    D3D11_DEPTH_STENCIL_DESC test = mark;
    // Keeps the stored value in every outcome, so testing does not wear the marks away and the
    // same marks can be tested several times.
    test.FrontFace = test.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                      D3D11_COMPARISON_EQUAL};
    D3D11_DEPTH_STENCIL_DESC untested = mark;
    untested.FrontFace = untested.BackFace = {D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP, D3D11_STENCIL_OP_KEEP,
                                              D3D11_COMPARISON_ALWAYS};
    ID3D11DepthStencilState *markState = nullptr, *testState = nullptr, *untestedState = nullptr;
    ASSERT_EQ(device_->CreateDepthStencilState(&mark, &markState), S_OK);
    ASSERT_EQ(device_->CreateDepthStencilState(&test, &testState), S_OK);
    ASSERT_EQ(device_->CreateDepthStencilState(&untested, &untestedState), S_OK);
    context_->ClearRenderTargetView(backView_, black);
    context_->ClearDepthStencilView(depthView, D3D11_CLEAR_STENCIL, 1.0f, 0);
    context_->OMSetDepthStencilState(markState, 1);
    // Reference 1 is written where the red quad covers, over a stencil cleared to 0: the left half
    // now holds 1 and the right half 0.
    draw(vertices, ps, constants, 4, 0);
    context_->OMSetDepthStencilState(testState, 1);
    draw(vertices, ps, constants, 4, 8);
    EXPECT_EQ(halves(), std::pair(blue, none)) << "only the marked half passed";
    // The stencil holds 1 and 0, so a reference of 2 matches neither half and the picture stays as
    // it was. Only the reference differs from the state set before; a context that compared the
    // state object alone would miss the change and let green pass on the left.
    context_->OMSetDepthStencilState(testState, 2);
    draw(vertices, ps, constants, 4, 4);
    EXPECT_EQ(halves(), std::pair(blue, none)) << "a reference nothing holds passes nowhere";
    // Reference 2 again, now with a test that passes everywhere. Keep must leave the 1 and 0 in
    // the stencil, which the next two draws rely on.
    context_->OMSetDepthStencilState(untestedState, 2);
    draw(vertices, ps, constants, 4, 4);
    EXPECT_EQ(halves(), std::pair(green, green)) << "always and keep: everything passes";
    context_->OMSetDepthStencilState(testState, 1);
    // With reference 1 the red and then the blue pass on the left, while the right keeps the green
    // of the draw before. Had that draw stored its reference 2, nothing would pass here and the
    // left would still be green.
    draw(vertices, ps, constants, 4, 0);
    draw(vertices, ps, constants, 4, 8);
    EXPECT_EQ(halves(), std::pair(blue, green)) << "the untested draw kept the marks";

    // The states and the depth view are taken off the context before the references to them are
    // released.
    context_->OMSetDepthStencilState(nullptr, 0);
    context_->OMSetRenderTargets(1, &backView_, nullptr);
    for (ID3D11DepthStencilState* state : {readOnlyState, markState, testState, untestedState}) state->Release();
    noColour->Release();
    vertices->Release();
    depthView->Release();
    depth->Release();
    constants->Release();
    ps->Release();
}

TEST(D3D11Dxgi, TheOutputListsItsModesCountFirst) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    // Stands apart from the fixture because listing the modes needs neither a window nor a device,
    // only the display.
    IDXGIFactory* factory = nullptr;
    ASSERT_EQ(CreateDXGIFactory(IID_IDXGIFactory, reinterpret_cast<void**>(&factory)), S_OK);
    IDXGIAdapter* adapter = nullptr;
    ASSERT_EQ(factory->EnumAdapters(0, &adapter), S_OK);
    // The layer presents a single adapter, so the enumeration has to end at index 1.
    IDXGIAdapter* second = nullptr;
    EXPECT_EQ(factory->EnumAdapters(1, &second), DXGI_ERROR_NOT_FOUND);
    IDXGIOutput* output = nullptr;
    ASSERT_EQ(adapter->EnumOutputs(0, &output), S_OK);
    // The list is fetched in two calls: with a null array the call reports the number of modes,
    // and the second call fills an array of that size, with count now giving its capacity.
    UINT count = 0;
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, nullptr), S_OK);
    ASSERT_GE(count, 1u);
    std::vector<DXGI_MODE_DESC> modes(count);
    ASSERT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R8G8B8A8_UNORM, 0, &count, modes.data()), S_OK);
    for (const DXGI_MODE_DESC& m : modes) {
        EXPECT_GT(m.Width, 0u);
        EXPECT_GT(m.RefreshRate.Numerator, 0u);
        EXPECT_EQ(m.Format, DXGI_FORMAT_R8G8B8A8_UNORM);
    }
    // Starts at a value that cannot pass for the answer, which proves that the call writes the 0
    // itself. A format without display modes is a success with an empty list, not an error.
    UINT none = 5;
    EXPECT_EQ(output->GetDisplayModeList(DXGI_FORMAT_R32_FLOAT, 0, &none, nullptr), S_OK);
    EXPECT_EQ(none, 0u);
    DXGI_ADAPTER_DESC desc{};
    EXPECT_EQ(adapter->GetDesc(&desc), S_OK);
    output->Release();
    adapter->Release();
    factory->Release();
}

}  // namespace
