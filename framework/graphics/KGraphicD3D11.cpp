// KGraphicD3D11: the pictures' list, loading into one texture per picture, render targets, the
// process-wide sprite shader set with its buffers, samplers and blend states, and the blits.
#include "framework/graphics/KGraphicD3D11.h"

#include <algorithm>
#include <cstring>

#include "framework/core/KMiscTools.h"
#include "framework/image/TextureSplice.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/com/com.h"
#include "platform/d3d11/d3dx11.h"

namespace {

// Turns the blits' angles from degrees into the radians that D3DXMatrixRotationZ takes: 90 * kPi /
// 180 is about 1.571.
constexpr float kPi = 3.1415927f;
// Capacity of the shared vertex buffer: 24 * 36 = 864 bytes. drawQuad4 copies its vertices without
// comparing the count to this, so a caller must pass at most 24; the calls here pass 2 or 4.
constexpr UINT kSpriteVertices = 24;
// Two 4x4 float matrices and one vector of four floats: 64 + 64 + 16 = 144. UpdateSubresource
// reads this many bytes from the 36-float array in writeDrawBuffer, so both must change together,
// and in steps of 16 bytes as constant buffers require.
constexpr UINT kDrawBufferBytes = 144;
constexpr float kShade[4] = {0.7f, 0.7f, 0.7f, 1.0f};

// The process-wide objects of the pictures, made for the device of the window they are bound to.
struct Module {
    // These three are filled and cleared together by bindWindow. releaseObjects leaves them alone,
    // since they belong to the window's side and not to the sprite objects.
    KWindowD3D11* window = nullptr;
    ID3D11Device* device = nullptr;
    ID3D11DeviceContext* context = nullptr;
    ID3D11Device* madeFor = nullptr;   // the device the objects below belong to
    ID3D11VertexShader* vertexShader = nullptr;
    ID3D11PixelShader* texturedShader = nullptr;
    ID3D11PixelShader* colouredShader = nullptr;
    ID3D11InputLayout* layout = nullptr;
    ID3D11Buffer* vertexBuffer = nullptr;
    ID3D11Buffer* projectionBuffer = nullptr;
    ID3D11Buffer* drawBuffer = nullptr;
    ID3D11SamplerState* pointSampler = nullptr;
    ID3D11SamplerState* linearSampler = nullptr;
    ID3D11BlendState* blend = nullptr;
    ID3D11BlendState* primitiveBlend = nullptr;
    // The pair that endRenderToTarget binds again once an off-screen target is finished.
    ID3D11RenderTargetView* backBufferView = nullptr;
    ID3D11DepthStencilView* backBufferDepth = nullptr;
    ID3D11ShaderResourceView* published = nullptr;
    // A transform for one draw only: the rotating and stretching blits set it, and drawQuad4 uses
    // it and drops the flag, so the next plain blit gets the identity.
    D3DXMATRIX blitTransform{};
    bool blitTransformSet = false;
    // Texture size in pixels by which source coordinates become 0..1 texture coordinates. It is
    // shared by the pictures, so a blit sets it from its own slot 0 right before it builds its
    // quad.
    float divisorX = 1, divisorY = 1;
    KGraphicD3D11::AspectMapping aspect;
    // Open render targets, oldest first, with the current one at targetCount - 1. The entries are
    // plain pointers that keep no picture alive.
    std::array<KGraphicD3D11*, kD3D11TargetStackDepth> targets{};
    int targetCount = 0;
};

// The static is built on the first call, so a picture constructed during static initialisation
// finds it ready, whatever the order of the translation units.
Module& module() {
    static Module m;
    return m;
}

void releaseObjects(Module& m) {
    com::release(m.vertexShader);
    com::release(m.texturedShader);
    com::release(m.colouredShader);
    com::release(m.layout);
    com::release(m.vertexBuffer);
    com::release(m.projectionBuffer);
    com::release(m.drawBuffer);
    com::release(m.pointSampler);
    com::release(m.linearSampler);
    com::release(m.blend);
    com::release(m.primitiveBlend);
    com::release(m.backBufferView);
    com::release(m.backBufferDepth);
    com::release(m.published);
    // Forgetting the device lets makeObjects build again even for the same one. The target stack
    // is emptied as well, because the back buffer views its entries would return to are gone.
    m.madeFor = nullptr;
    m.targetCount = 0;
}

D3DXMATRIX identity() {
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    return m;
}

// Scales a centred pixel space to clip space. With width 800, _11 is 0.0025, so x = 400 lands on 1
// and x = -400 on -1. It does nothing before the buffer exists or for an empty size, which would
// divide by zero.
void writeProjection(float width, float height) {
    Module& m = module();
    if (!m.projectionBuffer || width <= 0 || height <= 0) return;
    D3DXMATRIX p = identity();
    p._11 = 2.0f / width;
    p._22 = 2.0f / height;
    p._33 = 0.001f;
    p._43 = -0.0f;
    D3DXMATRIX t;
    // D3DX matrices are laid out for row vectors, while HLSL reads constant buffer matrices by
    // column unless told otherwise, hence the transpose before the upload.
    D3DXMatrixTranspose(&t, &p);
    m.context->UpdateSubresource(m.projectionBuffer, 0, nullptr, &t, 0, 0);
}

// Compiles one entry point of the sprite file; null on failure.
ID3D10Blob* compileSprite(const char* entry, const char* profile) {
    std::u16string file;
    // Widens the path one char at a time, which holds only while kSpriteShaderFile is plain ASCII.
    for (const char* c = kSpriteShaderFile; *c; ++c) file += static_cast<char16_t>(*c);
    ID3D10Blob* code = nullptr;
    ID3D10Blob* errors = nullptr;
    HRESULT hr = D3DX11CompileFromFileW(file.c_str(), nullptr, nullptr, entry, profile, D3D10_SHADER_ENABLE_STRICTNESS,
                                        0, nullptr, &code, &errors, nullptr);
    // The compiler can hand back messages with a successful compile too, as warnings, so they are
    // logged and released whatever the result. The code blob returned below belongs to the caller.
    if (errors) {
        KMiscTools::log("D3D9: sprite shader %s: %s", entry, static_cast<const char*>(errors->GetBufferPointer()));
        errors->Release();
    }
    return SUCCEEDED(hr) ? code : nullptr;
}

// The set-up of the first picture on a device; every failure ends the program.
void makeObjects() {
    Module& m = module();
    // Makes repeated calls cheap: the constructor, bindWindow and ready() all come through here,
    // and only a device other than madeFor causes a rebuild, which first releases the objects of
    // the old one.
    if (!m.device || m.madeFor == m.device) return;
    releaseObjects(m);
    m.madeFor = m.device;
    ID3D10Blob* vs = compileSprite("VS", "vs_4_0");
    ID3D10Blob* ps = vs ? compileSprite("PS", "ps_4_0") : nullptr;
    bool ok = vs && ps &&
              SUCCEEDED(m.device->CreateVertexShader(vs->GetBufferPointer(), vs->GetBufferSize(), nullptr, &m.vertexShader)) &&
              SUCCEEDED(m.device->CreatePixelShader(ps->GetBufferPointer(), ps->GetBufferSize(), nullptr, &m.texturedShader));
    // The pixel shader no longer needs its bytecode once created. The vertex blob must live
    // longer, because CreateInputLayout checks the elements below against its input signature.
    if (ps) ps->Release();
    ID3D10Blob* ps1 = ok ? compileSprite("PS1", "ps_4_0") : nullptr;
    ok = ok && ps1 &&
         SUCCEEDED(m.device->CreatePixelShader(ps1->GetBufferPointer(), ps1->GetBufferSize(), nullptr, &m.colouredShader));
    if (ps1) ps1->Release();
    if (!ok) {
        if (vs) vs->Release();
        k3dFatalError("Failed to load sprite shader");
    }
    // The byte offsets follow KSpriteVertex: three position floats end at 12, four colour floats
    // end at 28, and two texture floats end at 36. A change to the struct must be repeated here
    // and in the shader's input.
    const D3D11_INPUT_ELEMENT_DESC elements[] = {
        {"POSITION", 0, DXGI_FORMAT_R32G32B32_FLOAT, 0, 0, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"COLOR", 0, DXGI_FORMAT_R32G32B32A32_FLOAT, 0, 12, D3D11_INPUT_PER_VERTEX_DATA, 0},
        {"TEXCOORD", 0, DXGI_FORMAT_R32G32_FLOAT, 0, 28, D3D11_INPUT_PER_VERTEX_DATA, 0},
    };
    HRESULT hr = m.device->CreateInputLayout(elements, 3, vs->GetBufferPointer(), vs->GetBufferSize(), &m.layout);
    vs->Release();
    if (FAILED(hr)) k3dFatalError("Failed to load sprite shader");

    // Dynamic with CPU write access, because drawQuad4 maps it with WRITE_DISCARD for each draw.
    // The two constant buffers use default usage, as they are filled through UpdateSubresource.
    D3D11_BUFFER_DESC vertexDesc{kSpriteVertices * sizeof(KSpriteVertex), D3D11_USAGE_DYNAMIC, D3D11_BIND_VERTEX_BUFFER,
                                 D3D11_CPU_ACCESS_WRITE, 0, 0};
    D3D11_BUFFER_DESC projectionDesc{64, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    D3D11_BUFFER_DESC drawDesc{kDrawBufferBytes, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    if (FAILED(m.device->CreateBuffer(&vertexDesc, nullptr, &m.vertexBuffer)) ||
        FAILED(m.device->CreateBuffer(&projectionDesc, nullptr, &m.projectionBuffer)) ||
        FAILED(m.device->CreateBuffer(&drawDesc, nullptr, &m.drawBuffer)))
        k3dFatalError("Failed to create buffer");
    // Has to follow the buffer creation, since writeProjection returns at once while
    // projectionBuffer is null.
    writeProjection(static_cast<float>(m.window->getGameWidth()), static_cast<float>(m.window->getGameHeight()));

    D3D11_SAMPLER_DESC sampler{};
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_POINT;
    sampler.AddressU = sampler.AddressV = sampler.AddressW = D3D11_TEXTURE_ADDRESS_WRAP;
    sampler.ComparisonFunc = D3D11_COMPARISON_NEVER;
    sampler.MinLOD = 0;
    sampler.MaxLOD = 1;
    m.device->CreateSamplerState(&sampler, &m.pointSampler);
    // The description is copied at creation, so the same struct serves again with just the filter
    // changed. smooth_ picks between the two samplers at draw time.
    sampler.Filter = D3D11_FILTER_MIN_MAG_MIP_LINEAR;
    m.device->CreateSamplerState(&sampler, &m.linearSampler);

    D3D11_BLEND_DESC blend{};
    // Ordinary alpha blending, with the same factors for the alpha channel. A source alpha of 0.5
    // over a target alpha of 0 therefore leaves 0.5 * 0.5 = 0.25 in the target.
    blend.RenderTarget[0] = {TRUE, D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_BLEND_SRC_ALPHA, D3D11_BLEND_INV_SRC_ALPHA, D3D11_BLEND_OP_ADD,
                             D3D11_COLOR_WRITE_ENABLE_ALL};
    if (FAILED(m.device->CreateBlendState(&blend, &m.blend))) k3dFatalError("Failed to create blend state");
    m.context->OMSetBlendState(m.blend, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    // Direct3D 11 returns the existing object for an identical description and adds a reference,
    // so both pointers may be equal, and each still needs its own release.
    m.device->CreateBlendState(&blend, &m.primitiveBlend);

    // Remembers what is bound at this moment as the back buffer, so the window's own target must
    // be bound when the objects are made. The call adds a reference to each view, which
    // releaseObjects gives back.
    m.context->OMGetRenderTargets(1, &m.backBufferView, &m.backBufferDepth);
}

// World: game pixels with y negated, moved into the projection's range.
void writeDrawBuffer(const D3DXMATRIX& blit) {
    Module& m = module();
    const float w = static_cast<float>(m.window->getViewWidth()), h = static_cast<float>(m.window->getViewHeight());
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, -w / 2.0f, h / 2.0f, 0.0f);
    float data[36];
    D3DXMATRIX t;
    D3DXMatrixTranspose(&t, &world);
    std::memcpy(data, &t, 64);
    D3DXMatrixTranspose(&t, &blit);
    std::memcpy(data + 16, &t, 64);
    std::memcpy(data + 32, kShade, 16);
    m.context->UpdateSubresource(m.drawBuffer, 0, nullptr, data, 0, 0);
}

// The gate in front of drawing and target switching. It also builds the sprite objects if they are
// not there yet, so past it the context, window and shaders can be used without further checks.
bool ready() {
    Module& m = module();
    if (!m.device || !m.window) return false;
    makeObjects();
    return m.vertexShader != nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life and settings

KGraphicD3D11::KGraphicD3D11() {
    // Registering comes first, so that a picture made before there is a device is found by
    // bindWindow, which makes the shared objects later if the list is not empty.
    pictures().append(this);
    if (module().device) makeObjects();
}

KGraphicD3D11::~KGraphicD3D11() {
    freePicture();
    pictures().remove(this);
}

KList<KGraphicD3D11>& KGraphicD3D11::pictures() {
    static auto* list = new KList<KGraphicD3D11>;   // outlives every static picture
    return *list;
}

const KGraphicD3D11::AspectMapping& KGraphicD3D11::aspectMapping() { return module().aspect; }
ID3D11ShaderResourceView* KGraphicD3D11::publishedView() { return module().published; }

void KGraphicD3D11::bindWindow(KWindowD3D11* window) {
    Module& m = module();
    if (!window) {
        // The objects go while the device pointer is still held; only then are the window, device
        // and context forgotten.
        releaseObjects(m);
        m.window = nullptr;
        m.device = nullptr;
        m.context = nullptr;
        return;
    }
    m.window = window;
    m.device = window->getDevice();
    m.context = window->getContext();
    // A snapshot of the window's values, not a live link: it changes only here and when a render
    // target is begun or ended.
    m.aspect = AspectMapping{window->isAspectActive(), window->getScale(), static_cast<float>(window->getOffsetX()),
                             static_cast<float>(window->getOffsetY())};
    m.divisorX = m.divisorY = 1;
    m.blitTransformSet = false;
    // Without a picture nothing is built yet; the first constructor does it then.
    if (pictures().first()) makeObjects();
}

void KGraphicD3D11::setBlitColor(float r, float g, float b, float a) {
    blitColour_ = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                   std::clamp(a, 0.0f, 1.0f)};
}

void KGraphicD3D11::getPixel(long x, long y, unsigned char& r, unsigned char& g, unsigned char& b) {
    // Outside the picture the caller's r, g and b stay as they were; inside they become 0.
    if (x < 0 || y < 0 || x >= static_cast<long>(width_) || y >= static_cast<long>(height_)) return;
    r = g = b = 0;   // the picture is not read back on this renderer
}

// ---------------------------------------------------------------- loading

bool KGraphicD3D11::uploadDecoded(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles) {
    if (!image_.getPixels() || image_.getWidth() <= 0 || image_.getHeight() <= 0) {
        image_.freePixels();
        return false;
    }
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha && image_.hasAlpha();
    width_ = static_cast<float>(image_.getWidth());
    height_ = static_cast<float>(image_.getHeight());
    buildTextures(image_.getPixels(), nullptr, image_.getWidth(), image_.getHeight(), tiled, tiles);
    image_.freePixels();
    return true;
}

// Expects width * height packed 32-bit pixels. Bad arguments are refused before freePicture, so
// the old picture survives such a call. The array is copied into ownPixels_, and the caller may
// drop its own afterwards.
bool KGraphicD3D11::makePictureFromArray(std::uint32_t* pixels, long width, long height, bool trueColour,
                                         bool hasAlpha, bool tiled, KGraphicTile* tiles) {
    if (!pixels || width <= 0 || height <= 0) return false;
    freePicture();
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    ownPixels_.assign(pixels, pixels + width * height);
    buildTextures(ownPixels_.data(), nullptr, width, height, tiled, tiles);
    return true;
}

// Goes over the full array, not just textureCount_ entries, and zeroes the sizes too, so no slot
// keeps a measure from an earlier picture.
void KGraphicD3D11::releaseSlots() {
    for (TextureSlot& slot : textures_) {
        com::release(slot.view);
        com::release(slot.texture);
        slot.width = slot.height = 0;
    }
}

// Releases the graphics objects and decoded pixels but keeps width_, height_, the flags and
// ownPixels_; the methods that build a new picture set those they need.
void KGraphicD3D11::freePicture() {
    com::release(targetShaderView_);
    com::release(targetView_);
    com::release(targetTexture_);
    releaseSlots();
    tileCount_ = 0;
    textureCount_ = 0;
    image_.freePixels();
}

// Fills slot 0 whatever the tile plan says. It overwrites the slot's pointers without releasing
// them, so releaseSlots must have run first. If creation fails the view stays null, and textured
// draws of this picture then show nothing.
void KGraphicD3D11::createTexture(const std::uint32_t* pixels, long width, long height) {
    Module& m = module();
    if (!m.device || !pixels) return;
    D3D11_TEXTURE2D_DESC desc{static_cast<UINT>(width), static_cast<UINT>(height), 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM,
                              {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE, 0, 0};
    // Rows are tightly packed at four bytes a pixel, so a picture 100 wide has a pitch of 400
    // bytes.
    D3D11_SUBRESOURCE_DATA initial{pixels, static_cast<UINT>(width * 4), 0};
    TextureSlot& slot = textures_[0];
    if (FAILED(m.device->CreateTexture2D(&desc, &initial, &slot.texture))) return;
    D3D11_SHADER_RESOURCE_VIEW_DESC view{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
    m.device->CreateShaderResourceView(slot.texture, &view, &slot.view);
}

bool KGraphicD3D11::buildTextures(const std::uint32_t* pixels, const std::uint32_t* mask, long width, long height,
                                  bool tiled, const KGraphicTile* table) {
    isRenderTarget_ = false;
    releaseSlots();
    // A separate mask on a picture with alpha means no texture is made, though the sizes below are
    // still set. Both calls here pass a null mask.
    const bool makeOne = !(mask && hasAlpha_);
    if (tiled) {
        // The table and the per-texture sizes as the other back ends plan them; the one texture
        // made holds the whole picture (the tiled blits draw nothing on this renderer).
        std::array<long, kGraphicTextureSlots> extentX{}, extentY{};
        const int textures = planTiles(width, height, table, extentX, extentY);
        // Rounds up to a power of two, and the callers below then raise it to at least 64: an
        // extent of 100 gives 128, one of 20 gives 32 and then 64, and 128 stays 128.
        auto powerOfTwo = [](long n) {
            long p = 1;
            while (p < n) p <<= 1;
            return p;
        };
        for (int i = 0; i < textures; ++i) {
            auto idx = static_cast<std::size_t>(i);
            textures_[idx].width = static_cast<float>(std::max(powerOfTwo(extentX[idx]), kD3D11MinTileTexture));
            textures_[idx].height = static_cast<float>(std::max(powerOfTwo(extentY[idx]), kD3D11MinTileTexture));
        }
        textureCount_ = textures;
        if (makeOne && pixels) createTexture(pixels, width, height);
        return true;
    }
    tileCount_ = 0;
    textureCount_ = 1;
    textures_[0].width = static_cast<float>(width);
    textures_[0].height = static_cast<float>(height);
    if (makeOne && pixels) {
        createTexture(pixels, width, height);
        textures_[0].width = static_cast<float>(width);
        textures_[0].height = static_cast<float>(height);
    }
    return true;
}

bool KGraphicD3D11::grabBackBuffer(KGrabPixelCallback, bool, KGraphicTile*) {
    freePicture();
    KWindowD3D11* w = module().window;
    width_ = w ? static_cast<float>(w->getGameWidth()) : 0;
    height_ = w ? static_cast<float>(w->getGameHeight()) : 0;
    trueColour_ = true;
    hasAlpha_ = false;
    ownPixels_.clear();
    return true;
}

// ---------------------------------------------------------------- render targets

bool KGraphicD3D11::makeRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
    if (width <= 0 || height <= 0) return false;
    ownPixels_.clear();
    sourcePath_.clear();
    return createRenderTarget(width, height, trueColour, hasAlpha, withDepth);
}

bool KGraphicD3D11::createRenderTarget(long width, long height, bool trueColour, bool hasAlpha, bool withDepth) {
    freePicture();
    trueColour_ = trueColour;
    hasAlpha_ = hasAlpha;
    withDepth_ = withDepth;
    Module& m = module();
    // By now the old picture is already freed and the new flags are stored, so a false here leaves
    // the object without a texture.
    if (!m.device) return false;
    // Both bind flags are needed: the texture is drawn into through targetView_ and later sampled
    // through targetShaderView_.
    D3D11_TEXTURE2D_DESC desc{static_cast<UINT>(width), static_cast<UINT>(height), 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM,
                              {1, 0}, D3D11_USAGE_DEFAULT, D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0, 0};
    if (FAILED(m.device->CreateTexture2D(&desc, nullptr, &targetTexture_))) k3dFatalError("Failed to create texture");
    D3D11_RENDER_TARGET_VIEW_DESC rtv{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_RTV_DIMENSION_TEXTURE2D, {0}};
    if (FAILED(m.device->CreateRenderTargetView(targetTexture_, &rtv, &targetView_)))
        k3dFatalError("Failed to create render target view");
    D3D11_SHADER_RESOURCE_VIEW_DESC srv{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_SRV_DIMENSION_TEXTURE2D, {0, 1}};
    if (FAILED(m.device->CreateShaderResourceView(targetTexture_, &srv, &targetShaderView_)))
        k3dFatalError("Failed to create shader resource view");
    textureCount_ = 1;
    width_ = static_cast<float>(width);
    height_ = static_cast<float>(height);
    textures_[0].width = width_;
    textures_[0].height = height_;
    tileCount_ = 0;
    isRenderTarget_ = true;
    // The first beginRenderToTarget hands this to the window's setWorldView and resets it;
    // requestClear raises it again.
    clearPending_ = true;
    return true;
}

// Makes this picture the current output and puts viewport, projection, render size and aspect in
// its own pixels. Calls nest, and the matching endRenderToTarget returns to the enclosing target
// or the back buffer. ready() runs before the binding below, so a first makeObjects still sees the
// earlier targets.
void KGraphicD3D11::beginRenderToTarget(bool clear) {
    Module& m = module();
    if (!isRenderTarget_ || !targetView_ || !ready()) return;
    // A full stack loses its oldest entry: with A, B, C, D open, beginning E leaves B, C, D, E.
    if (m.targetCount == kD3D11TargetStackDepth) {
        std::copy(m.targets.begin() + 1, m.targets.end(), m.targets.begin());
        --m.targetCount;
    }
    m.targets[static_cast<std::size_t>(m.targetCount++)] = this;
    // A texture cannot be shader input and render target at once, and slot 0 may still hold this
    // picture's view from an earlier draw.
    ID3D11ShaderResourceView* none = nullptr;
    m.context->PSSetShaderResources(0, 1, &none);
    m.context->OMSetRenderTargets(1, &targetView_, nullptr);
    if (clear) {
        const float transparent[4] = {0, 0, 0, 0};
        m.context->ClearRenderTargetView(targetView_, transparent);
    }
    D3D11_VIEWPORT viewport{0, 0, width_, height_, 0.0f, 1.0f};
    m.context->RSSetViewports(1, &viewport);
    // The default mapping is inactive with scale 1 and offset 0: the window's aspect correction
    // has no place inside a target.
    m.aspect = AspectMapping{};
    m.window->setRenderSize(static_cast<std::int32_t>(width_), static_cast<std::int32_t>(height_));
    m.divisorX = textures_[0].width;
    m.divisorY = textures_[0].height;
    writeProjection(width_, height_);
    m.window->setWorldView(0, 0, 0, 1, clearPending_);
    clearPending_ = false;
}

// Pops the newest entry without comparing it with this picture, so ends must come in the reverse
// order of begins.
void KGraphicD3D11::endRenderToTarget(bool publish) {
    Module& m = module();
    if (!isRenderTarget_ || !ready() || m.targetCount == 0) return;
    if (publish && targetShaderView_) {
        // The published pointer owns a reference of its own, so the view stays usable after this
        // picture is freed. Adding it before releasing the old one also covers publishing the same
        // view twice.
        targetShaderView_->AddRef();
        com::release(m.published);
        m.published = targetShaderView_;
    }
    m.context->OMSetRenderTargets(1, &m.backBufferView, m.backBufferDepth);
    m.window->setGameAreaViewport();
    m.window->setRenderSize(0, 0);
    m.aspect = AspectMapping{m.window->isAspectActive(), m.window->getScale(), static_cast<float>(m.window->getOffsetX()),
                             static_cast<float>(m.window->getOffsetY())};
    m.window->setWorldView(0, 0, 0, 1, false);
    writeProjection(static_cast<float>(m.window->getGameWidth()), static_cast<float>(m.window->getGameHeight()));
    --m.targetCount;
    if (m.targetCount > 0) {
        // The second decrement takes the outer target off because its begin pushes it again. With
        // A, B open, ending B goes from 2 to 1 to 0, and A's begin makes it 1. The default clear =
        // false keeps what A has drawn so far.
        KGraphicD3D11* outer = m.targets[static_cast<std::size_t>(--m.targetCount)];
        outer->beginRenderToTarget();
    }
}

// ---------------------------------------------------------------- drawing

ID3D11ShaderResourceView* KGraphicD3D11::getShaderView() const {
    return isRenderTarget_ ? targetShaderView_ : textures_[0].view;
}

// The single path to Draw. It binds input layout, shaders, constants, sampler and blend state for
// each call, but leaves viewport and render target as they are. Callers must have passed ready()
// and give y negated.
void KGraphicD3D11::drawQuad4(const KSpriteVertex* vertices, int count, bool coloured,
                              D3D11_PRIMITIVE_TOPOLOGY topology) {
    Module& m = module();
    ID3D11ShaderResourceView* view = getShaderView();
    // Without a texture a textured quad shows nothing.
    if (!coloured && !view) return;
    D3DXMATRIX blit = identity();
    if (!coloured && m.blitTransformSet) blit = m.blitTransform;
    // Dropped for coloured draws too, which ignore the transform and use the identity.
    m.blitTransformSet = false;
    writeDrawBuffer(blit);
    D3D11_MAPPED_SUBRESOURCE mapped{};
    // WRITE_DISCARD hands out fresh memory, so vertices of earlier draws that the GPU has not
    // finished stay intact.
    if (FAILED(m.context->Map(m.vertexBuffer, 0, D3D11_MAP_WRITE_DISCARD, 0, &mapped)))
        k3dFatalError("Failed to map buffer");
    std::memcpy(mapped.pData, vertices, sizeof(KSpriteVertex) * static_cast<std::size_t>(count));
    m.context->Unmap(m.vertexBuffer, 0);
    m.context->OMSetBlendState(coloured ? m.primitiveBlend : m.blend, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
    m.context->IASetInputLayout(m.layout);
    const UINT stride = sizeof(KSpriteVertex), offset = 0;
    m.context->IASetVertexBuffers(0, 1, &m.vertexBuffer, &stride, &offset);
    m.context->IASetPrimitiveTopology(topology);
    ID3D11Buffer* buffers[2] = {m.projectionBuffer, m.drawBuffer};
    m.context->VSSetShader(m.vertexShader, nullptr, 0);
    m.context->VSSetConstantBuffers(0, 2, buffers);
    m.context->PSSetShader(coloured ? m.colouredShader : m.texturedShader, nullptr, 0);
    m.context->PSSetConstantBuffers(0, 2, buffers);
    m.context->PSSetShaderResources(0, 1, &view);
    ID3D11SamplerState* sampler = smooth_ ? m.linearSampler : m.pointSampler;
    m.context->PSSetSamplers(0, 1, &sampler);
    m.context->Draw(static_cast<UINT>(count), 0);
    if (coloured) m.context->OMSetBlendState(m.blend, nullptr, D3D11_DEFAULT_SAMPLE_MASK);
}

void KGraphicD3D11::drawTexturedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, bool flipX,
                                     bool flipY, float alpha) {
    if (!ready()) return;
    Module& m = module();
    // y grows upwards here, so the bottom is the smaller value. A source of 32 x 16 drawn at (10,
    // 20) has left 10, top -20, right 42 and bottom -36.
    const float right = left + (sx2 - sx1), bottom = top - (sy2 - sy1);
    float r = blitColour_[0], g = blitColour_[1], b = blitColour_[2];
    // A nonzero intensity replaces the blit colour's red, green and blue, with 0.5 giving full
    // 1.0; the alpha still comes from the blit colour.
    if (intensity != 0) r = g = b = 2.0f * intensity;
    const float a = blitColour_[3] * alpha;
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    // Flipping swaps texture coordinates only, so the corners stay where they are. With divisor
    // 128, a source from 0 to 32 gives 0 and 0.25, flipped 0.25 and 0.
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const KSpriteVertex vertices[4] = {{left, top, 0, r, g, b, a, u1, v1},
                                       {right, top, 0, r, g, b, a, u2, v1},
                                       {left, bottom, 0, r, g, b, a, u1, v2},
                                       {right, bottom, 0, r, g, b, a, u2, v2}};
    drawQuad4(vertices, 4, false, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
}

// Takes the destination edges as given instead of deriving them from the source size, and uses the
// blit colour without looking at intensity.
void KGraphicD3D11::drawStretchedQuad(float sx1, float sy1, float sx2, float sy2, float left, float top, float right,
                                      float bottom, bool flipX, bool flipY, float alpha) {
    if (!ready()) return;
    Module& m = module();
    const float r = blitColour_[0], g = blitColour_[1], b = blitColour_[2], a = blitColour_[3] * alpha;
    float u1 = sx1 / m.divisorX, u2 = sx2 / m.divisorX, v1 = sy1 / m.divisorY, v2 = sy2 / m.divisorY;
    if (flipX) std::swap(u1, u2);
    if (flipY) std::swap(v1, v2);
    const KSpriteVertex vertices[4] = {{left, top, 0, r, g, b, a, u1, v1},
                                       {right, top, 0, r, g, b, a, u2, v1},
                                       {left, bottom, 0, r, g, b, a, u1, v2},
                                       {right, bottom, 0, r, g, b, a, u2, v2}};
    drawQuad4(vertices, 4, false, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
}

void KGraphicD3D11::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                  bool flipX, bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY);
        return;
    }
    Module& m = module();
    m.divisorX = textures_[0].width;
    m.divisorY = textures_[0].height;
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx, -static_cast<float>(dy), flipX, flipY, 1);
}

void KGraphicD3D11::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                   bool flipY) {
    if (isTiled()) {
        blitTiledAlphaRectFxF(sx1, sy1, sx2, sy2, dx, dy, 0, 1, 1, flipX, flipY);
        return;
    }
    Module& m = module();
    m.divisorX = textures_[0].width;
    m.divisorY = textures_[0].height;
    // A rotated blit of a picture without a view returns before its transform is used up; clearing
    // it here keeps such a leftover from moving this blit.
    m.blitTransformSet = false;
    drawTexturedQuad(sx1, sy1, sx2, sy2, dx, -dy, flipX, flipY, 1);
}

void KGraphicD3D11::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                    float angle, float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {
    if (zoom <= 0 || alpha <= 0) return;
    if (isTiled()) {
        blitTiledAlphaRectFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy);
        return;
    }
    Module& m = module();
    m.divisorX = textures_[0].width;
    m.divisorY = textures_[0].height;
    // The pivot is the middle of the source rectangle shifted by cx, cy. The quad is built around
    // it as the origin, then scaled, rotated and moved back. For 40 x 20 at (100, 50) the pivot is
    // (20, 10), the quad runs from (-20, 10) to (20, -10), and the move is (120, -60). With no
    // turn or zoom its corner is again (100, -50).
    const float px = (sx2 - sx1) / 2 + cx, py = (sy2 - sy1) / 2 + cy;
    D3DXMATRIX scale, rotation, move, t;
    D3DXMatrixScaling(&scale, zoom, zoom, 1);
    D3DXMatrixRotationZ(&rotation, angle * kPi / 180.0f);
    D3DXMatrixTranslation(&move, dx + px, -(dy + py), 0);
    // The order matters: scaling and turning must happen about the origin, before the move, or the
    // position would be scaled and turned too.
    D3DXMatrixMultiply(&t, &scale, &rotation);
    D3DXMatrixMultiply(&m.blitTransform, &t, &move);
    m.blitTransformSet = true;
    drawTexturedQuad(sx1, sy1, sx2, sy2, -px, py, flipX, flipY, alpha);
}

void KGraphicD3D11::stretchAlphaRect(float sx1, float sy1, float sx2, float sy2, float dx1, float dy1, float dx2,
                                     float dy2, float alpha, float angle, bool flipX, bool flipY, float cx, float cy) {
    Module& m = module();
    m.divisorX = textures_[0].width;
    m.divisorY = textures_[0].height;
    // The pivot comes from the destination size, which the quad already has, so no scaling matrix
    // is needed. From x 10 to 110, px is 50, the quad runs from -50 to 50, and the move adds 60.
    const float px = (dx2 - dx1) / 2 + cx, py = (dy2 - dy1) / 2 + cy;
    D3DXMATRIX rotation, move;
    D3DXMatrixRotationZ(&rotation, angle * kPi / 180.0f);
    D3DXMatrixTranslation(&move, dx1 + px, -(dy1 + py), 0);
    D3DXMatrixMultiply(&m.blitTransform, &rotation, &move);
    m.blitTransformSet = true;
    drawStretchedQuad(sx1, sy1, sx2, sy2, -px, py, (dx2 - dx1) - px, py - (dy2 - dy1), flipX, flipY, alpha);
}

void KGraphicD3D11::drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!ready()) return;
    // Callers give y downwards, and the sign change fits it to the world matrix. The colour goes
    // in as given, without the clamping of setBlitColor.
    const KSpriteVertex vertices[2] = {{x1, -y1, 0, r, g, b, a, 0, 0}, {x2, -y2, 0, r, g, b, a, 0, 0}};
    drawQuad4(vertices, 2, true, D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
}

void KGraphicD3D11::drawRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) {
    if (!ready()) return;
    // Corner order for a strip: top-left, top-right, bottom-left, bottom-right, giving two
    // triangles that share the diagonal.
    const KSpriteVertex vertices[4] = {{x1, -y1, 0, r, g, b, a, 0, 0},
                                       {x2, -y1, 0, r, g, b, a, 0, 0},
                                       {x1, -y2, 0, r, g, b, a, 0, 0},
                                       {x2, -y2, 0, r, g, b, a, 0, 0}};
    drawQuad4(vertices, 4, true, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
}
