// Textures, surfaces, vertex and index buffers, declarations, pixel shaders and queries of the
// Direct3D 9 layer. Managed textures keep a GL texture, and a CPU copy while locked (compressed
// ones always); system-memory ones only the copy; default-pool render targets and depth textures
// only the GL texture.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

#include "platform/d3d9/d3d9_device.h"

namespace platform::d3d9 {

// Every object built on this link registers with its device. detachDevice in the derived classes
// clears device_, after which an object may outlive its device: the destructor below then skips
// the removal. Surfaces of a texture, declarations and shaders pass false for counts; textures and
// buffers pass true in the default pool.
ResourceLink::ResourceLink(DeviceImpl* device, D3DPOOL pool, bool counts) : device_(device), pool_(pool), counts_(counts) {
    if (device_) device_->addResource(this);
}

ResourceLink::~ResourceLink() {
    if (device_) device_->removeResource(this);
}

// ---------------------------------------------------------------- texture storage

namespace {

// Estimated bytes held by the GL textures and renderbuffers of all devices in the process. Each
// owner keeps its own share in glBytes_ and subtracts exactly that share on release, so a share
// must be zeroed wherever the owner lives on.
std::atomic<std::size_t> g_storageBytes{0};

// GL keeps a compressed texture's texels decoded, four bytes each.
std::size_t glTexelBytes(const FormatInfo& info) { return info.compressed ? 4 : info.bytes; }

// Counts the halvings of the largest side down to 1, rounding down as mip levels do. 256 by 64
// gives 9 levels and 100 by 20 gives 7 (100, 50, 25, 12, 6, 3, 1).
UINT fullChain(UINT width, UINT height, UINT depth) {
    UINT size = std::max({width, height, depth, 1u});
    UINT levels = 1;
    while (size > 1) {
        size /= 2;
        ++levels;
    }
    return levels;
}

}  // namespace

// Builds the level table, then the CPU copies, then the GL texture. Each early return leaves
// valid_ unset, which is how a failure shows, since a constructor returns no HRESULT.
TextureStorage::TextureStorage(DeviceImpl* device, const FormatInfo& info, D3DPOOL pool, DWORD usage, GLenum target,
                               UINT width, UINT height, UINT depth, UINT levels)
    : device_(device), info_(&info), pool_(pool), usage_(usage), target_(target) {
    if (width == 0 || height == 0 || depth == 0) return;
    // Depth counts towards the chain only for volume textures; for the others it would wrongly
    // lengthen it.
    UINT chain = fullChain(width, height, target == GL_TEXTURE_3D ? depth : 1);
    // Zero asks for the full chain and larger requests are cut to it: 20 levels for a 256 by 64
    // texture become 9.
    levelCount_ = levels == 0 ? chain : std::min(levels, chain);
    const bool deviceOnly = (usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)) != 0;
    if (deviceOnly && pool != D3DPOOL_DEFAULT) return;   // render targets live in the default pool only
    hasCpu_ = !deviceOnly;
    // The system-memory and scratch pools get no GL texture, so their CPU copy is the only
    // storage.
    const bool onDevice = pool != D3DPOOL_SYSTEMMEM && pool != D3DPOOL_SCRATCH;
    levels_.resize(static_cast<size_t>(faceCount()) * levelCount_);
    for (UINT face = 0; face < faceCount(); ++face) {
        for (UINT l = 0; l < levelCount_; ++l) {
            TextureLevel& lv = level(face, l);
            // Each side stops at 1 on its own: level 7 of a 256 by 64 texture is 2 by 1, as 64 >>
            // 7 is 0.
            lv.width = std::max(1u, width >> l);
            lv.height = std::max(1u, height >> l);
            lv.depth = target == GL_TEXTURE_3D ? std::max(1u, depth >> l) : 1;
            if (hasCpu_) lv.bytes.assign(static_cast<size_t>(rowPitch(info, lv.width)) * rowCount(info, lv.height) * lv.depth, 0);
        }
    }
    if (onDevice) {
        device_->makeCurrent();
        // Drains errors left by earlier GL calls, so that the check after the allocation reports
        // this texture's calls alone.
        while (glGetError() != GL_NO_ERROR) {
        }
        glGenTextures(1, &gl_);
        device_->bindForUpload(target_, gl_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (UINT face = 0; face < faceCount(); ++face) {
            for (UINT l = 0; l < levelCount_; ++l) {
                TextureLevel& lv = level(face, l);
                if (target_ == GL_TEXTURE_3D)
                    glTexImage3D(target_, static_cast<GLint>(l), static_cast<GLint>(info.internalFormat), lv.width, lv.height,
                                 lv.depth, 0, info.uploadFormat, info.uploadType, nullptr);
                else
                    glTexImage2D(faceTarget(face), static_cast<GLint>(l), static_cast<GLint>(info.internalFormat), lv.width,
                                 lv.height, 0, info.uploadFormat, info.uploadType, nullptr);
            }
        }
        glTexParameteri(target_, GL_TEXTURE_BASE_LEVEL, 0);
        // GL's default maximum level lies far beyond the chain. Without this limit a texture with
        // fewer levels than a full chain would count as incomplete when sampled with a mipmapping
        // filter.
        glTexParameteri(target_, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levelCount_ - 1));
        glTexParameteriv(target_, GL_TEXTURE_SWIZZLE_RGBA, info.swizzle.data());
        if (glGetError() != GL_NO_ERROR) {
            // Nothing has been added to g_storageBytes yet, so only the texture name has to go.
            releaseGL();
            return;
        }
        for (const TextureLevel& lv : levels_)
            glBytes_ += static_cast<std::size_t>(lv.width) * lv.height * lv.depth * glTexelBytes(info);
        g_storageBytes += glBytes_;
        // A fresh texture reads as zero bytes, as its CPU copy does.
        if (hasCpu_)
            for (UINT face = 0; face < faceCount(); ++face)
                for (UINT l = 0; l < levelCount_; ++l) upload(face, l);
        // An uncompressed colour level can be read back from GL in its upload format, so its CPU
        // copy need exist only during a lock. Compressed textures must keep theirs: GL holds
        // decoded texels, from which the original blocks cannot be recovered.
        cpuOnDemand_ = hasCpu_ && !info.compressed && info.kind == FormatKind::Colour;
        if (cpuOnDemand_)
            for (TextureLevel& lv : levels_) {
                // This must follow the uploads above, which read the zeroed bytes that are dropped
                // here.
                drop(lv);
                // Lets fetch rebuild the level as zeros without a readback, which would make the
                // CPU wait for the GL.
                lv.zero = true;
            }
    }
    valid_ = true;
}

size_t TextureStorage::cpuBytes() const {
    size_t total = 0;
    // Capacity rather than size, because it is the memory the vector really holds.
    for (const TextureLevel& lv : levels_) total += lv.bytes.capacity();
    return total;
}

// Swapping with an empty temporary gives the memory back; clear() would keep the capacity, and
// cpuBytes would go on counting it.
void TextureStorage::drop(TextureLevel& lv) { std::vector<BYTE>().swap(lv.bytes); }

// Brings back the CPU copy of a level before a lock hands out a pointer into it. It does nothing
// for textures that keep their copy permanently, or when the bytes are already there.
void TextureStorage::fetch(UINT face, UINT l) {
    TextureLevel& lv = level(face, l);
    if (!cpuOnDemand_ || !lv.bytes.empty()) return;
    lv.bytes.assign(static_cast<size_t>(rowPitch(*info_, lv.width)) * rowCount(*info_, lv.height) * lv.depth, 0);
    // The zero fill above is already the right content for a level known to be empty.
    if (lv.zero || !gl_ || !device_) return;
    device_->makeCurrent();
    device_->bindForUpload(target_, gl_);
    // GL is to write rows without padding. With its default alignment of 4, a row of three 2-byte
    // texels would take 8 bytes instead of 6.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glGetTexImage(faceTarget(face), static_cast<GLint>(l), info_->uploadFormat, info_->uploadType, lv.bytes.data());
}

TextureStorage::~TextureStorage() { releaseGL(); }

// Can run more than once: the name and the byte share are zeroed, so a second call deletes and
// subtracts nothing. Without a device the name is merely forgotten, as there is no context left to
// delete it in.
void TextureStorage::releaseGL() {
    if (gl_ && device_) {
        device_->makeCurrent();
        glDeleteTextures(1, &gl_);
        // GL may hand a deleted name out again for a new object, so a remembered name identifies
        // the same object only while this count stands still.
        ++glDeletions();
    }
    gl_ = 0;
    g_storageBytes -= glBytes_;
    glBytes_ = 0;
}

// Sends the whole level to GL, whichever part of it was locked. Compressed levels are decoded
// first and travel as plain texels.
void TextureStorage::upload(UINT face, UINT l) {
    if (!gl_ || !hasCpu_ || !device_) return;
    TextureLevel& lv = level(face, l);
    device_->makeCurrent();
    device_->bindForUpload(target_, gl_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // Declared outside the branch because data may point into it until the GL call below has read
    // it.
    std::vector<BYTE> decoded;
    const BYTE* data = lv.bytes.data();
    if (info_->compressed) {
        // Each slice decodes on its own.
        size_t slice = static_cast<size_t>(rowPitch(*info_, lv.width)) * rowCount(*info_, lv.height);
        std::vector<BYTE> one;
        for (UINT z = 0; z < lv.depth; ++z) {
            decodeCompressed(*info_, lv.bytes.data() + slice * z, lv.width, lv.height, one);
            decoded.insert(decoded.end(), one.begin(), one.end());
        }
        data = decoded.data();
    }
    if (target_ == GL_TEXTURE_3D)
        glTexSubImage3D(target_, static_cast<GLint>(l), 0, 0, 0, lv.width, lv.height, lv.depth, info_->uploadFormat,
                        info_->uploadType, data);
    else
        glTexSubImage2D(faceTarget(face), static_cast<GLint>(l), 0, 0, lv.width, lv.height, info_->uploadFormat,
                        info_->uploadType, data);
}

// Hands out a pointer into the CPU copy; GL sees the writes when unlock uploads them. A level
// takes one lock at a time, and the device is touched only if fetch has to read the level back.
HRESULT TextureStorage::lock(UINT face, UINT l, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (!locked || face >= faceCount() || l >= levelCount_) return D3DERR_INVALIDCALL;
    // Cleared before the remaining checks, so that a lock refused from here on leaves a null
    // pointer and a zero pitch.
    locked->pBits = nullptr;
    locked->Pitch = 0;
    if (!hasCpu_) return D3DERR_INVALIDCALL;   // render targets and depth textures are not lockable
    TextureLevel& lv = level(face, l);
    if (lv.locked) return D3DERR_INVALIDCALL;
    UINT left = 0, top = 0;
    if (rect) {
        // RECT members are signed, so negative values must be turned away before the casts below
        // would make huge numbers of them. Right and bottom are exclusive and may equal the
        // level's size; empty rectangles are refused.
        if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
            static_cast<UINT>(rect->right) > lv.width || static_cast<UINT>(rect->bottom) > lv.height)
            return D3DERR_INVALIDCALL;
        left = static_cast<UINT>(rect->left);
        top = static_cast<UINT>(rect->top);
    }
    // Comes after all the checks, so that a refused lock neither reads back nor allocates, and
    // before the pointer is taken, as it may fill an empty vector.
    fetch(face, l);
    UINT pitch = rowPitch(*info_, lv.width);
    // Compressed data is addressed in blocks of 4 by 4 texels, with bytes being the size of one
    // block. With 8-byte blocks and a pitch of 128, left 4 and top 8 give 2 * 128 + 1 * 8 = 264.
    // Corners inside a block round down to its start.
    size_t offset = info_->compressed ? static_cast<size_t>(top / 4) * pitch + static_cast<size_t>(left / 4) * info_->bytes
                                      : static_cast<size_t>(top) * pitch + static_cast<size_t>(left) * info_->bytes;
    lv.locked = true;
    // Remembered for unlock, which is given no flags but has to know whether anything is to be
    // uploaded.
    lv.readOnlyLock = (flags & D3DLOCK_READONLY) != 0;
    locked->Pitch = static_cast<INT>(pitch);
    locked->pBits = lv.bytes.data() + offset;
    return D3D_OK;
}

// The counterpart of lock for volume textures, which have a single face. The box's members are
// unsigned, so no test for negative values is needed.
HRESULT TextureStorage::lockBox(UINT l, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags) {
    if (!locked || l >= levelCount_) return D3DERR_INVALIDCALL;
    locked->pBits = nullptr;
    if (!hasCpu_) return D3DERR_INVALIDCALL;
    TextureLevel& lv = level(0, l);
    if (lv.locked) return D3DERR_INVALIDCALL;
    UINT left = 0, top = 0, front = 0;
    if (box) {
        if (box->Right <= box->Left || box->Bottom <= box->Top || box->Back <= box->Front || box->Right > lv.width ||
            box->Bottom > lv.height || box->Back > lv.depth)
            return D3DERR_INVALIDCALL;
        left = box->Left;
        top = box->Top;
        front = box->Front;
    }
    fetch(0, l);
    UINT pitch = rowPitch(*info_, lv.width);
    // Slices follow each other without a gap, the layout that upload relies on when it steps
    // through them.
    UINT slice = pitch * rowCount(*info_, lv.height);
    lv.locked = true;
    lv.readOnlyLock = (flags & D3DLOCK_READONLY) != 0;
    locked->RowPitch = static_cast<INT>(pitch);
    locked->SlicePitch = static_cast<INT>(slice);
    size_t rows = info_->compressed ? top / 4 : top;
    size_t columns = info_->compressed ? left / 4 : left;
    // With 4-byte texels, a pitch of 64 and 16 rows, a slice takes 1024 bytes, so front 2, top 3,
    // left 5 starts at 2048 + 192 + 20 = 2260.
    locked->pBits = lv.bytes.data() + static_cast<size_t>(front) * slice + rows * pitch + columns * info_->bytes;
    return D3D_OK;
}

// Ends either kind of lock. The order matters: the upload and the test for zeros both read the CPU
// copy, so it can be dropped only after them.
HRESULT TextureStorage::unlock(UINT face, UINT l) {
    if (face >= faceCount() || l >= levelCount_) return D3DERR_INVALIDCALL;
    TextureLevel& lv = level(face, l);
    if (!lv.locked) return D3DERR_INVALIDCALL;
    lv.locked = false;
    if (!lv.readOnlyLock) upload(face, l);
    if (cpuOnDemand_) {
        // A level written as all zeros (as a picture's texture is cleared before it is filled)
        // stays known to be empty, so that the next lock reads nothing back.
        if (!lv.readOnlyLock)
            lv.zero = std::all_of(lv.bytes.begin(), lv.bytes.end(), [](BYTE b) { return b == 0; });
        // The pointer given out by the lock is dead from here on; the next lock allocates the
        // bytes again.
        drop(lv);
    }
    return D3D_OK;
}

// The level is not checked here. GetLevelDesc tests it first, and a surface passes the level that
// was tested when the surface was made. Type says surface, as the description is of one level and
// not of the texture.
void TextureStorage::describe(UINT l, D3DSURFACE_DESC* desc) const {
    const TextureLevel& lv = levels_[l];
    desc->Format = info_->format;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = usage_;
    desc->Pool = pool_;
    desc->MultiSampleType = D3DMULTISAMPLE_NONE;
    desc->MultiSampleQuality = 0;
    desc->Width = lv.width;
    desc->Height = lv.height;
}

// Finds the storage behind any of the three texture kinds, null for null or another type. The
// casts trust GetType, so the texture must have been created by this layer.
TextureStorage* storageOf(IDirect3DBaseTexture9* texture) {
    if (!texture) return nullptr;
    switch (texture->GetType()) {
        case D3DRTYPE_TEXTURE: return &static_cast<TextureImpl*>(texture)->storage();
        case D3DRTYPE_CUBETEXTURE: return &static_cast<CubeTextureImpl*>(texture)->storage();
        case D3DRTYPE_VOLUMETEXTURE: return &static_cast<VolumeTextureImpl*>(texture)->storage();
        default: return nullptr;
    }
}

// ---------------------------------------------------------------- textures

namespace {

// Drops the finest levels from sampling by raising GL's base level; the texels stay in place. The
// value is held to the last level, so a LOD of 20 on 9 levels sets 8. The texture must be bound
// first, as the parameter applies to the bound one.
void applyLod(TextureStorage& storage, DWORD lod, DeviceImpl* device) {
    if (!storage.hasGpu() || !device || storage.pool() != D3DPOOL_MANAGED) return;
    device->makeCurrent();
    device->bindForUpload(storage.target(), storage.gl());
    glTexParameteri(storage.target(), GL_TEXTURE_BASE_LEVEL, static_cast<GLint>(std::min(lod, storage.levelCount() - 1)));
}

}  // namespace

template <class Interface>
TextureResource<Interface>::TextureResource(DeviceImpl* device, const FormatInfo& info, D3DPOOL pool, DWORD usage,
                                            GLenum target, UINT width, UINT height, UINT depth, UINT levels)
    : ResourceBase<Interface>(device, pool, pool == D3DPOOL_DEFAULT),
      storage_(device, info, pool, usage, target, width, height, depth, levels) {}

template <class Interface>
void TextureResource<Interface>::detachDevice() {
    storage_.detach();
    this->device_ = nullptr;
}

// Returns the previous value, as Direct3D does. Outside the managed pool the call changes nothing
// and returns the stored value. lod_ keeps the number as given; only the GL parameter is clamped.
template <class Interface>
DWORD TextureResource<Interface>::SetLOD(DWORD lod) {
    DWORD old = lod_;
    if (this->pool_ == D3DPOOL_MANAGED) {
        lod_ = lod;
        applyLod(storage_, lod, this->device_);
    }
    return old;
}

// The template's members are defined in this source file, so each interface in use has to be
// instantiated here; a new one without its line fails at link time.
template class TextureResource<IDirect3DTexture9>;
template class TextureResource<IDirect3DCubeTexture9>;
template class TextureResource<IDirect3DVolumeTexture9>;

TextureImpl::TextureImpl(DeviceImpl* device, const FormatInfo& info, UINT width, UINT height, UINT levels, DWORD usage,
                         D3DPOOL pool)
    : TextureResource(device, info, pool, usage, GL_TEXTURE_2D, width, height, 1, levels) {
    // One empty slot per level; GetSurfaceLevel fills a slot on first request.
    surfaces_.resize(storage_.levelCount());
}

// The surfaces point into storage_, so they go while it still exists.
TextureImpl::~TextureImpl() { surfaces_.clear(); }

HRESULT TextureImpl::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= storage_.levelCount()) return D3DERR_INVALIDCALL;
    storage_.describe(level, desc);
    return D3D_OK;
}

// Each level has one surface object, made on first use and kept for the texture's life, so
// repeated calls return the same pointer. Its AddRef counts on the texture, and a caller holding
// the surface thereby keeps the texture alive.
HRESULT TextureImpl::GetSurfaceLevel(UINT level, IDirect3DSurface9** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (level >= storage_.levelCount()) return D3DERR_INVALIDCALL;
    if (!surfaces_[level]) surfaces_[level] = std::make_unique<SurfaceImpl>(device_, this, &storage_, 0, level);
    surfaces_[level]->AddRef();
    *surface = surfaces_[level].get();
    return D3D_OK;
}

HRESULT TextureImpl::LockRect(UINT level, D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    return storage_.lock(0, level, locked, rect, flags);
}

HRESULT TextureImpl::UnlockRect(UINT level) { return storage_.unlock(0, level); }

CubeTextureImpl::CubeTextureImpl(DeviceImpl* device, const FormatInfo& info, UINT edge, UINT levels, DWORD usage,
                                 D3DPOOL pool)
    : TextureResource(device, info, pool, usage, GL_TEXTURE_CUBE_MAP, edge, edge, 1, levels) {
    surfaces_.resize(static_cast<size_t>(6) * storage_.levelCount());
}

CubeTextureImpl::~CubeTextureImpl() { surfaces_.clear(); }

HRESULT CubeTextureImpl::GetLevelDesc(UINT level, D3DSURFACE_DESC* desc) {
    if (!desc || level >= storage_.levelCount()) return D3DERR_INVALIDCALL;
    storage_.describe(level, desc);
    return D3D_OK;
}

HRESULT CubeTextureImpl::GetCubeMapSurface(D3DCUBEMAP_FACES face, UINT level, IDirect3DSurface9** surface) {
    if (!surface) return D3DERR_INVALIDCALL;
    *surface = nullptr;
    if (face > D3DCUBEMAP_FACE_NEGATIVE_Z || level >= storage_.levelCount()) return D3DERR_INVALIDCALL;
    // Slots are grouped by face: with 10 levels, level 3 of face 2 is slot 23.
    auto& slot = surfaces_[face * storage_.levelCount() + level];
    if (!slot) slot = std::make_unique<SurfaceImpl>(device_, this, &storage_, face, level);
    slot->AddRef();
    *surface = slot.get();
    return D3D_OK;
}

HRESULT CubeTextureImpl::LockRect(D3DCUBEMAP_FACES face, UINT level, D3DLOCKED_RECT* locked, const RECT* rect,
                                  DWORD flags) {
    return storage_.lock(face, level, locked, rect, flags);
}

HRESULT CubeTextureImpl::UnlockRect(D3DCUBEMAP_FACES face, UINT level) { return storage_.unlock(face, level); }

VolumeTextureImpl::VolumeTextureImpl(DeviceImpl* device, const FormatInfo& info, UINT width, UINT height, UINT depth,
                                     UINT levels, DWORD usage, D3DPOOL pool)
    : TextureResource(device, info, pool, usage, GL_TEXTURE_3D, width, height, depth, levels) {}

HRESULT VolumeTextureImpl::GetLevelDesc(UINT level, D3DVOLUME_DESC* desc) {
    if (!desc || level >= storage_.levelCount()) return D3DERR_INVALIDCALL;
    const TextureLevel& lv = storage_.level(0, level);
    *desc = {storage_.info().format, D3DRTYPE_VOLUME, storage_.usage(), storage_.pool(), lv.width, lv.height, lv.depth};
    return D3D_OK;
}

HRESULT VolumeTextureImpl::LockBox(UINT level, D3DLOCKED_BOX* locked, const D3DBOX* box, DWORD flags) {
    return storage_.lockBox(level, locked, box, flags);
}

HRESULT VolumeTextureImpl::UnlockBox(UINT level) { return storage_.unlock(0, level); }

// ---------------------------------------------------------------- surfaces

SurfaceImpl::SurfaceImpl(DeviceImpl* device, IUnknown* owner, TextureStorage* storage, UINT face, UINT level)
    : ResourceLink(device, storage->pool(), false), owner_(owner), storage_(storage), face_(face), level_(level) {
    // Format and size are copied from the level, while the storage itself stays the texture's; the
    // surface never frees it.
    format_ = storage->info().format;
    info_ = &storage->info();
    const TextureLevel& lv = storage->level(face, level);
    width_ = lv.width;
    height_ = lv.height;
    usage_ = storage->usage();
}

SurfaceImpl::SurfaceImpl(DeviceImpl* device, IUnknown* owner, D3DFORMAT format, const FormatInfo& info, UINT width,
                         UINT height, D3DMULTISAMPLE_TYPE samples, DWORD usage, bool counts)
    : ResourceLink(device, D3DPOOL_DEFAULT, counts), owner_(owner), usage_(usage) {
    // Set before allocate, which returns without setting it when the device is null, the format is
    // unknown or a side is zero.
    info_ = &info;
    allocate(format, width, height, samples);
}

// The device is told first, so that it can let go of the surface while its renderbuffer still
// exists. After detachDevice both the renderbuffer and glBytes_ are zero, and nothing is left to
// do.
SurfaceImpl::~SurfaceImpl() {
    if (device_) {
        device_->forgetSurface(this);
        if (renderbuffer_) {
            device_->makeCurrent();
            glDeleteRenderbuffers(1, &renderbuffer_);
        }
    }
    g_storageBytes -= glBytes_;
}

// A surface with an owner has no count of its own in use: references go to the owner, and the two
// live and die together.
ULONG SurfaceImpl::AddRef() { return owner_ ? owner_->AddRef() : ++refs_; }

ULONG SurfaceImpl::Release() {
    // This may destroy the owner and this surface with it, so no member may be touched after the
    // call.
    if (owner_) return owner_->Release();
    ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT SurfaceImpl::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}

// Also replaces the storage of an existing surface. The old renderbuffer is released and uncounted
// before the new request is checked, so a false result leaves the surface without storage.
bool SurfaceImpl::allocate(D3DFORMAT format, UINT width, UINT height, D3DMULTISAMPLE_TYPE samples) {
    if (!device_) return false;
    device_->makeCurrent();
    device_->forgetSurface(this);
    if (renderbuffer_) glDeleteRenderbuffers(1, &renderbuffer_);
    renderbuffer_ = 0;
    g_storageBytes -= glBytes_;
    glBytes_ = 0;
    const FormatInfo* info = findFormat(format);
    if (!info || width == 0 || height == 0) return false;
    format_ = format;
    info_ = info;
    width_ = width;
    height_ = height;
    samples_ = samples;
    // Zero asks GL for ordinary single-sample storage. From two samples up the enum's value is the
    // count itself, D3DMULTISAMPLE_4_SAMPLES being 4; the nonmaskable type takes the first count
    // in the adapter's list.
    GLsizei count = 0;
    if (samples == D3DMULTISAMPLE_NONMASKABLE) {
        count = device_->adapter().sampleCounts.empty() ? 0 : device_->adapter().sampleCounts.front();
    } else if (samples >= D3DMULTISAMPLE_2_SAMPLES) {
        count = static_cast<GLsizei>(samples);
    }
    while (glGetError() != GL_NO_ERROR) {
    }
    glGenRenderbuffers(1, &renderbuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, count, info->internalFormat, static_cast<GLsizei>(width),
                                     static_cast<GLsizei>(height));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteRenderbuffers(1, &renderbuffer_);
        renderbuffer_ = 0;
        return false;
    }
    // Every sample is counted, and zero samples count as one: 1920 by 1080 at 4 bytes with 4
    // samples makes 33,177,600.
    glBytes_ = static_cast<std::size_t>(width) * height * glTexelBytes(*info) * static_cast<std::size_t>(std::max<GLsizei>(count, 1));
    g_storageBytes += glBytes_;
    return true;
}

// Covers textures and renderbuffers; vertex and index buffers are not added to this total.
std::size_t deviceStorageBytes() { return g_storageBytes; }

// Acts on the framebuffer currently bound to GL_FRAMEBUFFER, so the caller has to bind its own
// first. A texture's surface attaches its one face and level, a separate surface its renderbuffer.
void SurfaceImpl::attach(GLenum attachment) const {
    if (storage_)
        glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, storage_->faceTarget(face_), storage_->gl(),
                               static_cast<GLint>(level_));
    else
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, renderbuffer_);
}

HRESULT SurfaceImpl::GetDesc(D3DSURFACE_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    // A texture's level reports the pool and usage of the texture; a separate surface is always in
    // the default pool.
    if (storage_) {
        storage_->describe(level_, desc);
        return D3D_OK;
    }
    *desc = {format_, D3DRTYPE_SURFACE, usage_, D3DPOOL_DEFAULT, samples_, 0, width_, height_};
    return D3D_OK;
}

HRESULT SurfaceImpl::LockRect(D3DLOCKED_RECT* locked, const RECT* rect, DWORD flags) {
    if (!storage_) {
        if (locked) *locked = {0, nullptr};
        return D3DERR_INVALIDCALL;   // render-target and depth surfaces are not lockable
    }
    return storage_->lock(face_, level_, locked, rect, flags);
}

HRESULT SurfaceImpl::UnlockRect() {
    if (!storage_) return D3DERR_INVALIDCALL;
    return storage_->unlock(face_, level_);
}

// Lets the surface outlive the device: GL storage goes while the context can still be reached, and
// the zeroed fields keep the destructor from releasing or subtracting again.
void SurfaceImpl::detachDevice() {
    if (renderbuffer_ && device_) {
        device_->makeCurrent();
        glDeleteRenderbuffers(1, &renderbuffer_);
    }
    renderbuffer_ = 0;
    g_storageBytes -= glBytes_;
    glBytes_ = 0;
    device_ = nullptr;
}

// ---------------------------------------------------------------- buffers

std::uint64_t& glDeletions() {
    static std::uint64_t deletions = 0;
    return deletions;
}

BufferStorage::BufferStorage(UINT size, D3DPOOL pool) : bytes_(size, 0), pool_(pool) {
    // The whole content starts out as not yet sent; the GL buffer itself is made on the first call
    // of gl().
    dirtyEnd_ = size;
}

BufferStorage::~BufferStorage() { releaseGL(); }

// The bytes stay, so the buffer is only set back to its unsent state and the next gl() builds it
// anew from them.
void BufferStorage::releaseGL() {
    if (gl_) {
        glDeleteBuffers(1, &gl_);
        ++glDeletions();
    }
    gl_ = 0;
    dirty_ = true;
    dirtyBegin_ = 0;
    dirtyEnd_ = size();
}

// Hands out a pointer into the CPU bytes and records the range as changed; GL receives it at the
// next gl() call. Size 0 means from offset to the end: offset 100 in a buffer of 400 locks 300
// bytes.
HRESULT BufferStorage::lock(UINT offset, UINT size, void** data, DWORD flags) {
    if (!data) return D3DERR_INVALIDCALL;
    *data = nullptr;
    if (locked_ || offset > bytes_.size()) return D3DERR_INVALIDCALL;
    UINT length = size == 0 ? static_cast<UINT>(bytes_.size()) - offset : size;
    if (static_cast<size_t>(offset) + length > bytes_.size()) return D3DERR_INVALIDCALL;
    locked_ = true;
    readOnly_ = (flags & D3DLOCK_READONLY) != 0;
    if (!readOnly_) {
        // Cached index ranges may no longer match once the caller writes. unlock clears them
        // again, because indexBounds could have cached a half-written state in between.
        bounds_.clear();
        if (!dirty_) {
            dirtyBegin_ = offset;
            dirtyEnd_ = offset + length;
        } else {
            // Ranges locked between two uploads merge into one span: bytes 0 to 100 and then 300
            // to 350 become 0 to 350. The gap is sent too, which does no harm as it holds the same
            // data as before.
            dirtyBegin_ = std::min(dirtyBegin_, offset);
            dirtyEnd_ = std::max(dirtyEnd_, offset + length);
        }
        dirty_ = true;
    }
    *data = bytes_.data() + offset;
    return D3D_OK;
}

HRESULT BufferStorage::unlock() {
    if (!locked_) return D3DERR_INVALIDCALL;
    locked_ = false;
    if (!readOnly_) bounds_.clear();   // written through the pointer while it was held
    return D3D_OK;
}

// Makes the GL buffer on first use and afterwards sends only the changed span, so several locks
// between two uses cost one upload. An empty buffer gets no GL object and returns 0.
GLuint BufferStorage::gl() {
    if (bytes_.empty()) return 0;
    if (!gl_) {
        glGenBuffers(1, &gl_);
        // Index buffers are bound to this target as well: the element array binding belongs to the
        // bound vertex array object and would be altered by an upload through it.
        glBindBuffer(GL_ARRAY_BUFFER, gl_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes_.size()), bytes_.data(),
                     pool_ == D3DPOOL_DEFAULT ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        dirty_ = false;
    } else if (dirty_ && dirtyEnd_ > dirtyBegin_) {
        glBindBuffer(GL_ARRAY_BUFFER, gl_);
        glBufferSubData(GL_ARRAY_BUFFER, dirtyBegin_, dirtyEnd_ - dirtyBegin_, bytes_.data() + dirtyBegin_);
        dirty_ = false;
    }
    dirty_ = false;
    return gl_;
}

// Finds the lowest and highest index in a range, with start and count in indices rather than
// bytes. Results are cached per range until the next writing lock, so repeated draws need no new
// scan. An empty range yields a highest of -1 below the lowest, which no real range can.
std::pair<std::int64_t, std::int64_t> BufferStorage::indexBounds(UINT start, UINT count, bool wide) {
    // Both numbers are 32 bits wide, so start in the upper half and count in the lower half make a
    // unique key for each pair.
    const std::uint64_t key = static_cast<std::uint64_t>(start) << 32 | count;
    if (auto it = bounds_.find(key); it != bounds_.end()) return it->second;
    const BYTE* at = bytes_.data() + static_cast<size_t>(start) * (wide ? 4 : 2);
    std::int64_t highest = -1, lowest = std::numeric_limits<std::int64_t>::max();
    for (UINT i = 0; i < count; ++i) {
        std::int64_t value;
        if (wide) {
            DWORD v;
            // Copied rather than read through a cast pointer, which would break the aliasing rules
            // and could be misaligned.
            std::memcpy(&v, at + static_cast<size_t>(i) * 4, 4);
            value = v;
        } else {
            WORD v;
            std::memcpy(&v, at + static_cast<size_t>(i) * 2, 2);
            value = v;
        }
        highest = std::max(highest, value);
        lowest = std::min(lowest, value);
    }
    constexpr size_t kMostRanges = 4096;   // a buffer drawn in ever new ranges starts afresh
    if (bounds_.size() >= kMostRanges) bounds_.clear();
    return bounds_[key] = {lowest, highest};
}

template <class Interface>
BufferResource<Interface>::BufferResource(DeviceImpl* device, UINT size, DWORD usage, D3DPOOL pool)
    : ResourceBase<Interface>(device, pool, pool == D3DPOOL_DEFAULT), storage_(size, pool), usage_(usage) {}

template <class Interface>
void BufferResource<Interface>::detachDevice() {
    // releaseGL makes no context current itself, so the device's context has to be current before
    // it runs.
    if (this->device_) this->device_->makeCurrent();
    storage_.releaseGL();
    this->device_ = nullptr;
}

template <class Interface>
HRESULT BufferResource<Interface>::Lock(UINT offset, UINT size, void** data, DWORD flags) {
    return storage_.lock(offset, size, data, flags);
}

template <class Interface>
HRESULT BufferResource<Interface>::Unlock() {
    return storage_.unlock();
}

// As with the textures, the template is defined here and must be instantiated for both interfaces.
template class BufferResource<IDirect3DVertexBuffer9>;
template class BufferResource<IDirect3DIndexBuffer9>;

VertexBufferImpl::VertexBufferImpl(DeviceImpl* device, UINT size, DWORD usage, DWORD fvf, D3DPOOL pool)
    : BufferResource(device, size, usage, pool), fvf_(fvf) {}

HRESULT VertexBufferImpl::GetDesc(D3DVERTEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {D3DFMT_VERTEXDATA, D3DRTYPE_VERTEXBUFFER, usage_, pool_, storage_.size(), fvf_};
    return D3D_OK;
}

IndexBufferImpl::IndexBufferImpl(DeviceImpl* device, UINT size, DWORD usage, D3DFORMAT format, D3DPOOL pool)
    : BufferResource(device, size, usage, pool), format_(format) {}

HRESULT IndexBufferImpl::GetDesc(D3DINDEXBUFFER_DESC* desc) {
    if (!desc) return D3DERR_INVALIDCALL;
    *desc = {format_, D3DRTYPE_INDEXBUFFER, usage_, pool_, storage_.size()};
    return D3D_OK;
}

// ---------------------------------------------------------------- declarations, shaders, queries

VertexDeclarationImpl::VertexDeclarationImpl(DeviceImpl* device, std::vector<D3DVERTEXELEMENT9> elements)
    : ResourceLink(device, D3DPOOL_DEFAULT, false), elements_(std::move(elements)) {}

HRESULT VertexDeclarationImpl::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}

// elements_ is stored without the end marker, which is appended on the way out and included in the
// count: three elements report 4. The caller's array needs room for all of them; passing null
// first yields the number.
HRESULT VertexDeclarationImpl::GetDeclaration(D3DVERTEXELEMENT9* elements, UINT* count) {
    if (!count) return D3DERR_INVALIDCALL;
    if (elements) {
        std::copy(elements_.begin(), elements_.end(), elements);
        elements[elements_.size()] = D3DDECL_END();
    }
    *count = static_cast<UINT>(elements_.size() + 1);
    return D3D_OK;
}

// Takes over the GL shader: the destructor or detachDevice deletes it, whichever comes first.
PixelShaderImpl::PixelShaderImpl(DeviceImpl* device, std::string source, GLuint fragment)
    : ResourceLink(device, D3DPOOL_DEFAULT, false), source_(std::move(source)), fragment_(fragment) {}

PixelShaderImpl::~PixelShaderImpl() {
    if (device_) {
        // Called before the shader is deleted, while the object is still intact for the device to
        // look up.
        device_->forgetPixelShader(this);
        device_->makeCurrent();
        glDeleteShader(fragment_);
    }
}

HRESULT PixelShaderImpl::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}

// Returns the stored source text with its terminating zero. Size is the buffer's capacity on entry
// and the full length on return, so it must be read before it is overwritten. For 100 characters
// and a capacity of 40, 40 bytes are copied and 101 is reported.
HRESULT PixelShaderImpl::GetFunction(void* data, UINT* size) {
    if (!size) return D3DERR_INVALIDCALL;
    if (data) std::memcpy(data, source_.c_str(), std::min<size_t>(*size, source_.size() + 1));
    *size = static_cast<UINT>(source_.size() + 1);
    return D3D_OK;
}

void PixelShaderImpl::detachDevice() {
    if (device_) {
        device_->makeCurrent();
        glDeleteShader(fragment_);
    }
    // With the device cleared as well, the destructor skips its whole cleanup and does not delete
    // the shader twice.
    fragment_ = 0;
    device_ = nullptr;
}

HRESULT QueryImpl::GetDevice(IDirect3DDevice9** device) {
    if (!device) return D3DERR_INVALIDCALL;
    *device = device_;
    // A detached object still writes null to the caller's pointer before it fails; on success the
    // caller owns one reference to the device.
    if (!device_) return D3DERR_INVALIDCALL;
    device_->AddRef();
    return D3D_OK;
}

// Only the end of a query has an effect; other flags succeed without doing anything. The flush
// makes GL start on the queued commands, so that less is left to wait for in GetData.
HRESULT QueryImpl::Issue(DWORD flags) {
    if (!device_) return D3DERR_DEVICELOST;
    if (flags & D3DISSUE_END) {
        device_->makeCurrent();
        glFlush();
        issued_ = true;
    }
    return D3D_OK;
}

// Answers S_FALSE until the query has been ended once. After that it waits for the GL instead of
// polling, so the caller's first call already succeeds. A null or too small buffer still gets
// S_OK, with nothing written.
HRESULT QueryImpl::GetData(void* data, DWORD size, DWORD flags) {
    if (!device_) return D3DERR_DEVICELOST;
    if (!issued_) return S_FALSE;
    device_->makeCurrent();
    glFinish();   // the end of the frame is reached once the GL work is done
    if (data && size >= sizeof(BOOL)) *static_cast<BOOL*>(data) = TRUE;
    return S_OK;
}

}  // namespace platform::d3d9
