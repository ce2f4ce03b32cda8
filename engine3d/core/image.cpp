// Image records and loaders.
#include "engine3d/core/image.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/image/KImage.h"
#include "framework/window/KWindowD3D11.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d11/d3d11.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win32/files.h"

namespace {

// Turns picture files, blocks of memory and bare sizes into image records that own a Direct3D
// texture or view. On Direct3D 9, load lends loadTexture a description to fill and then moves the
// finished texture out of the loader into a record, while the other makers hand theirs straight to
// a record. On Direct3D 11, the bytes are decoded to pixels first and uploaded behind a view, and
// createTexture makes a record without one. A record releases what it holds when it is destroyed,
// so a texture must not stay in the loader once a record has it.
IDirect3DDevice9* device() { return g_d3d9Device; }

// The last four characters of a name, lower-cased.
std::string extensionOf(const char* name) {
    std::string s = name ? name : "";
    // The dot counts among the four, so "road.PNG" gives ".png" but "road.jpeg" gives "jpeg". A
    // shorter name is kept whole and a null one counts as empty.
    s = s.size() >= 4 ? s.substr(s.size() - 4) : s;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can give for letters beyond ASCII.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The base interface has no level description, so the resource type decides which interface to
// ask. A failed query or another type gives 0, which imageFormatBits also turns into 0.
int levelZeroFormat(IDirect3DBaseTexture9* texture) {
    switch (texture->GetType()) {
        case D3DRTYPE_TEXTURE: {
            D3DSURFACE_DESC d{};
            return static_cast<IDirect3DTexture9*>(texture)->GetLevelDesc(0, &d) == D3D_OK ? static_cast<int>(d.Format) : 0;
        }
        case D3DRTYPE_CUBETEXTURE: {
            D3DSURFACE_DESC d{};
            return static_cast<IDirect3DCubeTexture9*>(texture)->GetLevelDesc(0, &d) == D3D_OK ? static_cast<int>(d.Format) : 0;
        }
        case D3DRTYPE_VOLUMETEXTURE: {
            D3DVOLUME_DESC d{};
            return static_cast<IDirect3DVolumeTexture9*>(texture)->GetLevelDesc(0, &d) == D3D_OK ? static_cast<int>(d.Format) : 0;
        }
        default:
            return 0;
    }
}

// Locking and saving work on flat textures only; a null, cube or volume texture comes back as null
// and makes those calls fail.
IDirect3DTexture9* plainTexture(IDirect3DBaseTexture9* texture) {
    return texture && texture->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(texture) : nullptr;
}

void toInformation(const D3DXIMAGE_INFO& from, imageInformation& to) {
    // The values are positional and must stay in the order in which imageInformation declares its
    // fields.
    to = {from.Width, from.Height, from.Depth, from.MipLevels, static_cast<int32_t>(from.Format),
          static_cast<int32_t>(from.ResourceType), static_cast<int32_t>(from.ImageFileFormat)};
}

// Takes over the caller's reference without adding one; the record's destructor gives it back.
std::unique_ptr<cImageDataDX> recordOf(IDirect3DBaseTexture9* texture) {
    auto record = std::make_unique<cImageDataDX>();
    record->texture = texture;
    return record;
}

// A texture of the decoded picture with its mip maps made on the device, held by its view.
ID3D11ShaderResourceView* viewFromBytes(const unsigned char* bytes, size_t size, long format) {
    KImage picture;
    // The devices and the format are checked before the picture is decoded, so a negative format,
    // meaning an unknown kind of picture, costs no work.
    if (!g_d3d11Device || !g_d3d11Context || format < 0 || !picture.decodeImage(bytes, size, format)) return nullptr;
    const auto width = static_cast<UINT>(picture.getWidth()), height = static_cast<UINT>(picture.getHeight());
    D3D11_TEXTURE2D_DESC desc{width, height, 1, 1, DXGI_FORMAT_R8G8B8A8_UNORM, {1, 0}, D3D11_USAGE_DEFAULT,
                              D3D11_BIND_SHADER_RESOURCE | D3D11_BIND_RENDER_TARGET, 0,
                              D3D11_RESOURCE_MISC_GENERATE_MIPS};
    // The row pitch is four bytes for each pixel: a picture 256 wide has rows of 1024 bytes. The
    // pixels are copied during CreateTexture2D, so the picture may go out of scope afterwards.
    const D3D11_SUBRESOURCE_DATA initial{picture.getPixels(), width * 4, 0};
    ID3D11Texture2D* texture = nullptr;
    if (g_d3d11Device->CreateTexture2D(&desc, &initial, &texture) != S_OK || !texture) return nullptr;
    // A level count of -1 lets the view cover the levels from 0 down to the last one the texture
    // has.
    D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc{DXGI_FORMAT_R8G8B8A8_UNORM, D3D11_SRV_DIMENSION_TEXTURE2D, {0, UINT(-1)}};
    ID3D11ShaderResourceView* view = nullptr;
    if (g_d3d11Device->CreateShaderResourceView(texture, &viewDesc, &view) == S_OK && view)
        g_d3d11Context->GenerateMips(view);
    // The view keeps its own reference to the texture, so this release leaves the texture alive as
    // long as the view. If no view was made, it frees the texture.
    texture->Release();
    return view;
}

// The name may be spelt with backslashes, as the game's paths are made: it opens as this machine
// spells it.
ID3D11ShaderResourceView* viewFromFile(const char* name) {
    std::ifstream in(platform::nativePath(name), std::ios::binary);
    // The extra parentheses round the first iterator keep this from being read as a function
    // declaration. A file that can't be opened and an empty one both end as no bytes.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return nullptr;
    return viewFromBytes(bytes.data(), bytes.size(), KImage::getFormatFromName(name));
}

}  // namespace

// Block-compressed formats such as DXT1 have four-character codes outside this table, so their
// textures get a depth of 0.
int imageFormatBits(int format) {
    switch (format) {
        case 20: return 24;
        case 21: case 22: case 31: case 34: return 32;
        case 23: case 24: case 25: case 26: case 29: case 30: case 51: return 16;
        case 27: case 28: case 40: case 41: case 50: case 52: return 8;
        default: return 0;
    }
}

// ---- records ----

cImageDataDX::~cImageDataDX() {
    if (texture) texture->Release();
}

// Locks the whole of level 0 for reading and writing. The pointer and pitch are stored only on
// success and hold good until unlock is called.
bool cImageDataDX::lock() {
    IDirect3DTexture9* t = plainTexture(texture);
    D3DLOCKED_RECT locked{};
    if (!t || t->LockRect(0, &locked, nullptr, 0) != D3D_OK) return false;
    lockedPitch = locked.Pitch;
    lockedBits = locked.pBits;
    return true;
}

bool cImageDataDX::unlock() {
    IDirect3DTexture9* t = plainTexture(texture);
    return t && t->UnlockRect(0) == D3D_OK;
}

cImageDataDX11::~cImageDataDX11() {
    if (view) view->Release();
}

// ---- Direct3D 9 loader ----

cImageDX::cImageDX() {
    // Without a device the default textureFormat from the class stays in place.
    if (!device()) return;
    IDirect3DSurface9* backBuffer = nullptr;
    D3DSURFACE_DESC desc{};
    const bool haveBackBuffer = device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer) == D3D_OK &&
                                backBuffer && backBuffer->GetDesc(&desc) == D3D_OK;
    const int bits = haveBackBuffer ? imageFormatBits(desc.Format) : 32;
    // A 16-bit back buffer asks for format 25 and a 32-bit one, or none that can be read, for 21.
    // Another depth gives 0, which sends the choice to the candidate list.
    int preferred = bits == 16 ? 25 : bits == 32 ? 21 : 0;
    IDirect3D9* d3d = nullptr;
    if (device()->GetDirect3D(&d3d) == D3D_OK && d3d) {
        auto usable = [&](int format) {
            return d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, haveBackBuffer ? desc.Format : D3DFMT_X8R8G8B8, 0,
                                          D3DRTYPE_TEXTURE, static_cast<D3DFORMAT>(format)) == D3D_OK;
        };
        if (preferred == 0 || !usable(preferred)) {
            static const int candidates[] = {21, 22, 25, 31, 26, 29, 20, 23, 24, 27, 30, 34};
            // The first candidate the adapter accepts wins, so the order of the list is the order
            // of preference; 34 is what remains when it accepts none.
            preferred = 34;
            for (int c : candidates)
                if (usable(c)) {
                    preferred = c;
                    break;
                }
        }
        // GetDirect3D and GetBackBuffer each add a reference, which has to be given back here and
        // below or the device could not be fully released.
        d3d->Release();
    }
    if (backBuffer) backBuffer->Release();
    textureFormat = preferred;
}

cImageDX::~cImageDX() {
    if (texture) texture->Release();
}

// Leaves its result in texture, its size in width and height, and the details in information when
// a caller has set that. A true answer does not by itself prove that a texture exists, which is
// why load looks at the texture member instead.
bool cImageDX::loadTexture(const char* name, int lockable, int type, int divisor, bool useMipCount, int mipCount) {
    if (!device() || !name) return false;
    if (texture) texture->Release();
    // Cleared at once, because the early returns below would otherwise leave a released pointer
    // for the destructor to release again.
    texture = nullptr;
    imageInformation scratch;
    // Lets the rest of the method fill in one description whether or not a caller asked for it.
    imageInformation& info = information ? *information : scratch;
    info = imageInformation();
    D3DXIMAGE_INFO file{};
    if (D3DXGetImageInfoFromFileA(name, &file) != D3D_OK) return false;
    toInformation(file, info);
    constexpr int kPlaceholder = 16384;
    if (divisor == kPlaceholder) {
        info.width = info.height = 1;
    } else if (divisor > 0) {
        // A 512 x 256 file with divisor 2 is asked for at 256 x 128; a divisor of 0 or less keeps
        // the file's size.
        info.width /= static_cast<uint32_t>(divisor);
        info.height /= static_cast<uint32_t>(divisor);
    }
    if ((type == 2 || type == 3) && divisor != kPlaceholder) {
        HRESULT hr;
        // Type 2 makes a cube whose edge is the divided width, with a full mip chain; type 3 makes
        // a volume with a single level. Both keep the file's own pixel format.
        if (type == 2) {
            IDirect3DCubeTexture9* cube = nullptr;
            hr = D3DXCreateCubeTextureFromFileExA(device(), name, info.width, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                                  D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr,
                                                  &cube);
            texture = cube;
        } else {
            IDirect3DVolumeTexture9* volume = nullptr;
            hr = D3DXCreateVolumeTextureFromFileExA(device(), name, info.width, info.height, info.depth, 1, 0,
                                                    D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                    nullptr, nullptr, &volume);
            texture = volume;
        }
        if (hr != D3D_OK || !texture) return false;
        width = static_cast<int32_t>(info.width);
        height = static_cast<int32_t>(info.height);
        return true;
    }
    // A 1 x 1 placeholder is asked for but not made.
    if (divisor == kPlaceholder) return true;
    // The lockable colour-keyed copy is not made either.
    if (lockable == 1) return false;
    const std::string ext = extensionOf(name);
    // These three kinds keep the pixel format found in the file, and with it any alpha. Others are
    // converted to textureFormat, the format the constructor chose for this device.
    const bool ownFormat = ext == ".dds" || ext == ".png" || ext == ".tga";
    IDirect3DTexture9* plain = nullptr;
    if (!ownFormat) {
        width = static_cast<int32_t>(info.width);
        height = static_cast<int32_t>(info.height);
        D3DXCreateTextureFromFileExA(device(), name, info.width, info.height, D3DX_DEFAULT, 0,
                                     static_cast<D3DFORMAT>(textureFormat), D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                     0, &file, nullptr, &plain);
        texture = plain;
        if (plain) toInformation(file, info);
        return true;
    }
    const UINT levels = useMipCount ? static_cast<UINT>(mipCount) : D3DX_DEFAULT;
    // The size asked for is put aside because toInformation below overwrites info with the size
    // found in the file.
    const uint32_t wanted[2] = {info.width, info.height};
    if (D3DXCreateTextureFromFileExA(device(), name, info.width, info.height, levels, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                     D3DX_DEFAULT, D3DX_DEFAULT, 0, &file, nullptr, &plain) != D3D_OK ||
        !plain)
        return false;
    texture = plain;
    toInformation(file, info);
    info.width = wanted[0];
    info.height = wanted[1];
    D3DSURFACE_DESC level{};
    if (plain->GetLevelDesc(0, &level) == D3D_OK) {
        // The size reported never exceeds the texture made: asking for 300 and getting a level of
        // 256 gives 256, while a level of 512 leaves 300.
        if (level.Width < info.width) info.width = level.Width;
        if (level.Height < info.height) info.height = level.Height;
    }
    width = static_cast<int32_t>(info.width);
    height = static_cast<int32_t>(info.height);
    return true;
}

std::unique_ptr<cImageData> cImageDX::load(const char* name, int number, int mode, int reserved, int divisor) {
    (void)number, (void)reserved;
    if (mode == 1) return nullptr;  // the lockable road, never made
    imageInformation info;
    // Points at a local variable, so it must be cleared again before this method returns.
    information = &info;
    loadTexture(name, 0, mode, divisor, false, 0);
    information = nullptr;
    IDirect3DBaseTexture9* taken = texture;
    // The reference now belongs to the record made below; left here, it would be released a second
    // time by the next loadTexture or the destructor.
    texture = nullptr;
    if (!taken) return nullptr;
    auto record = recordOf(taken);
    record->width = static_cast<int32_t>(info.width);
    record->height = static_cast<int32_t>(info.height);
    record->uScale = record->vScale = 1.0f;
    // The depth comes from the texture as made, not from the file, since the pixels may have been
    // converted on loading.
    record->bitsPerPixel = imageFormatBits(levelZeroFormat(taken));
    return record;
}

std::unique_ptr<cImageData> cImageDX::createTexture(int w, int h, int levels, int format, int usage) {
    (void)levels;
    IDirect3DTexture9* t = nullptr;
    // Sizes are checked while still signed, as a negative one would become huge in the cast to
    // UINT. Any usage flag moves the texture to the default pool, because Direct3D 9 refuses
    // render targets in the managed one.
    if (!device() || w <= 0 || h <= 0 ||
        device()->CreateTexture(static_cast<UINT>(w), static_cast<UINT>(h), 1, static_cast<DWORD>(usage),
                                static_cast<D3DFORMAT>(format), usage ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED, &t,
                                nullptr) != D3D_OK ||
        !t)
        return nullptr;
    auto record = recordOf(t);
    record->width = w;
    record->height = h;
    record->bitsPerPixel = imageFormatBits(format);
    D3DSURFACE_DESC level{};
    t->GetLevelDesc(0, &level);
    // The scale is the used share of the level: 100 pixels asked for in a level 128 wide give
    // 0.78125. The test for zero covers a level description that could not be read.
    record->uScale = level.Width ? std::min(1.0f, static_cast<float>(w) / static_cast<float>(level.Width)) : 1.0f;
    record->vScale = level.Height ? std::min(1.0f, static_cast<float>(h) / static_cast<float>(level.Height)) : 1.0f;
    return record;
}

std::unique_ptr<cImageData> cImageDX::loadFromMemory(const char* name, int number, const void* bytes, int size,
                                                     int mipLevels) {
    (void)name, (void)number;
    // Only the texture is set in the record: sizes, depth and scales keep their zero defaults. The
    // mip count goes to D3DX as given, where 0 means a full chain.
    IDirect3DTexture9* t = nullptr;
    if (!device() || !bytes || size <= 0 ||
        D3DXCreateTextureFromFileInMemoryEx(device(), bytes, static_cast<UINT>(size), D3DX_DEFAULT, D3DX_DEFAULT,
                                            static_cast<UINT>(mipLevels), 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED,
                                            D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &t) != D3D_OK ||
        !t)
        return nullptr;
    return recordOf(t);
}

std::unique_ptr<cImageData> cImageDX::loadSimple(const char* name) {
    // Unlike load, this leaves size, mip chain and format to D3DX, bypasses the loader's texture
    // member and fills in nothing but the record's texture.
    IDirect3DTexture9* t = nullptr;
    if (!device() || !name ||
        D3DXCreateTextureFromFileExA(device(), name, D3DX_DEFAULT, D3DX_DEFAULT, D3DX_DEFAULT, 0, D3DFMT_UNKNOWN,
                                     D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, &t) != D3D_OK ||
        !t)
        return nullptr;
    return recordOf(t);
}

bool cImageDX::save(const char* fileName, cImageData* record, int compression) {
    // A null record or one of the other renderer gives null here, and the save fails without
    // touching the file.
    auto* dx = dynamic_cast<cImageDataDX*>(record);
    IDirect3DTexture9* t = dx ? plainTexture(dx->texture) : nullptr;
    if (!device() || !fileName || !t) return false;
    const std::string ext = extensionOf(fileName);
    // A name with another ending is written as a bitmap.
    const D3DXIMAGE_FILEFORMAT format = ext == ".dds"   ? D3DXIFF_DDS
                                        : ext == ".dib" ? D3DXIFF_DIB
                                        : ext == ".jpg" ? D3DXIFF_JPG
                                        : ext == ".png" ? D3DXIFF_PNG
                                                        : D3DXIFF_BMP;
    IDirect3DSurface9* surface = nullptr;
    if (t->GetSurfaceLevel(0, &surface) != D3D_OK || !surface) return false;
    D3DSURFACE_DESC desc{};
    surface->GetDesc(&desc);
    // Only the used part of the level is written: a width of 128 with a scale of 0.78125 saves 100
    // columns.
    const RECT rect{0, 0, static_cast<LONG>(static_cast<float>(desc.Width) * record->uScale),
                    static_cast<LONG>(static_cast<float>(desc.Height) * record->vScale)};
    IDirect3DTexture9* converted = nullptr;
    IDirect3DSurface9* written = surface;
    if (format == D3DXIFF_DDS) {
        static const D3DFORMAT compressed[] = {D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3, D3DFMT_DXT4, D3DFMT_DXT5};
        // Compression 1 to 5 picks DXT1 to DXT5 and any other value plain ARGB. The picture is
        // copied into a texture of that format first, and the copy is what gets saved.
        const D3DFORMAT to = compression >= 1 && compression <= 5 ? compressed[compression - 1] : D3DFMT_A8R8G8B8;
        IDirect3DSurface9* level = nullptr;
        if (device()->CreateTexture(desc.Width, desc.Height, 1, 0, to, D3DPOOL_MANAGED, &converted, nullptr) != D3D_OK ||
            !converted || converted->GetSurfaceLevel(0, &level) != D3D_OK ||
            D3DXLoadSurfaceFromSurface(level, nullptr, nullptr, surface, nullptr, nullptr, D3DX_DEFAULT, 0) != D3D_OK) {
            // The chain above stops at its first failure, so either pointer may still be null
            // here.
            if (level) level->Release();
            if (converted) converted->Release();
            surface->Release();
            return false;
        }
        written = level;
    }
    const bool ok = D3DXSaveSurfaceToFileA(fileName, format, written, nullptr, &rect) == D3D_OK;
    // For other file types written is the surface itself, which is released once, below.
    if (written != surface) written->Release();
    if (converted) converted->Release();
    surface->Release();
    return ok;
}

// ---- Direct3D 11 loader ----

std::unique_ptr<cImageData> cImageDX11::createTexture(int w, int h, int levels, int format, int usage) {
    (void)levels, (void)usage;
    // No device texture is made here: the record carries only the numbers, and its view stays
    // null.
    auto record = std::make_unique<cImageDataDX11>();
    // A size of -1 x -1 leaves width, height and depth at zero.
    if (w != -1 || h != -1) {
        record->width = w;
        record->height = h;
        record->bitsPerPixel = imageFormatBits(format);
    }
    record->uScale = record->vScale = 1.0f;
    return record;
}

std::unique_ptr<cImageData> cImageDX11::load(const char* name, int number, int mode, int reserved, int divisor) {
    (void)number, (void)mode, (void)reserved, (void)divisor;
    if (!name) return nullptr;
    auto record = std::make_unique<cImageDataDX11>();
    // Only the view is filled in, so width, height and scales stay at zero.
    record->view = viewFromFile(name);
    // A Targa file that does not load fails; any other keeps its record and draws as no texture.
    if (!record->view && std::strstr(name, ".tga")) return nullptr;
    return record;
}

std::unique_ptr<cImageData> cImageDX11::loadFromMemory(const char* name, int number, const void* bytes, int size,
                                                       int mipLevels) {
    (void)number, (void)mipLevels;
    if (!name || !bytes || size <= 0) return nullptr;
    // With no file to look at, the name alone tells the kind, in lower case and anywhere in it.
    // Here an unknown kind or a failed decode gives no record at all, where load may still return
    // one.
    const long format = std::strstr(name, ".png") ? kImageFormatPng : std::strstr(name, ".jpg") ? kImageFormatJpeg : -1;
    if (format < 0) return nullptr;
    ID3D11ShaderResourceView* view = viewFromBytes(static_cast<const unsigned char*>(bytes), static_cast<size_t>(size),
                                                   format);
    if (!view) return nullptr;
    auto record = std::make_unique<cImageDataDX11>();
    record->view = view;
    return record;
}

std::unique_ptr<cImageData> cImageDX11::loadSimple(const char* name) {
    if (!name) return nullptr;
    auto record = std::make_unique<cImageDataDX11>();
    // The record is returned even when the view is null; only a null name gives none.
    record->view = viewFromFile(name);
    return record;
}
