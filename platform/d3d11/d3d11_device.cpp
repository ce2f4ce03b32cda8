// The Direct3D 11 device over OpenGL: the format table, buffers with their CPU copies, 2D
// textures (rows from the top, as DXGI lays them out), views, state objects with their GL
// sampler objects, input layouts, shaders and the programs linked from shader pairs.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/d3d11/d3d11_internal.h"

namespace platform::d3d11 {

namespace {

// Swizzles a sampled texel is read through, written as shader r, g, b, a. They let a one-channel
// GL texture answer as its DXGI format would.
constexpr std::array<GLint, 4> kRGBA{GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
// One-channel and depth formats read as (r, 0, 0, 1).
constexpr std::array<GLint, 4> kR001{GL_RED, GL_ZERO, GL_ZERO, GL_ONE};
// A8 is stored in the red channel of a GL_R8 texture, so red is routed to alpha and the colour
// channels read as zero.
constexpr std::array<GLint, 4> k000R{GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};

// Each row ties a DXGI format to its bytes per texel, its permitted use, the GL storage and upload
// formats, the swizzle and the vertex attribute layout. The kind decides what the create calls
// accept: Index rows cannot become textures and a render target view needs a Colour row. A
// component count of 0, as on the D24 row, keeps a format out of input layouts. R32_TYPELESS and
// D32_FLOAT share one GL format, so copyLevel can copy between them.
const FormatInfo kFormats[] = {
    {DXGI_FORMAT_R32G32B32A32_FLOAT, 16, FormatKind::Colour, GL_RGBA32F, GL_RGBA, GL_FLOAT, kRGBA, 4, GL_FLOAT, false, false},
    {DXGI_FORMAT_R32G32B32_FLOAT, 12, FormatKind::Vertex, GL_RGB32F, GL_RGB, GL_FLOAT, kRGBA, 3, GL_FLOAT, false, false},
    {DXGI_FORMAT_R32G32_FLOAT, 8, FormatKind::Vertex, GL_RG32F, GL_RG, GL_FLOAT, kRGBA, 2, GL_FLOAT, false, false},
    {DXGI_FORMAT_R8G8B8A8_UNORM, 4, FormatKind::Colour, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, 4, GL_UNSIGNED_BYTE, true, false},
    {DXGI_FORMAT_R8G8B8A8_UNORM_SRGB, 4, FormatKind::Colour, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, kRGBA, 4, GL_UNSIGNED_BYTE, true, false},
    {DXGI_FORMAT_R8G8B8A8_UINT, 4, FormatKind::Colour, GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE, kRGBA, 4, GL_UNSIGNED_BYTE, false, true},
    {DXGI_FORMAT_R32_TYPELESS, 4, FormatKind::Depth, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, kR001, 1, GL_FLOAT, false, false},
    {DXGI_FORMAT_D32_FLOAT, 4, FormatKind::Depth, GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT, kR001, 1, GL_FLOAT, false, false},
    {DXGI_FORMAT_R32_FLOAT, 4, FormatKind::Colour, GL_R32F, GL_RED, GL_FLOAT, kR001, 1, GL_FLOAT, false, false},
    {DXGI_FORMAT_R32_UINT, 4, FormatKind::Index, GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT, kR001, 1, GL_UNSIGNED_INT, false, true},
    {DXGI_FORMAT_D24_UNORM_S8_UINT, 4, FormatKind::DepthStencil, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, kR001, 0, 0, false, false},
    {DXGI_FORMAT_R16_UINT, 2, FormatKind::Index, GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT, kR001, 1, GL_UNSIGNED_SHORT, false, true},
    {DXGI_FORMAT_A8_UNORM, 1, FormatKind::Colour, GL_R8, GL_RED, GL_UNSIGNED_BYTE, k000R, 1, GL_UNSIGNED_BYTE, true, false},
};

// A register name such as "vs_b2" or "t0".
std::string slotName(const char* prefix, UINT slot) {
    // Sixteen bytes hold the longest result: a four-letter prefix, ten digits of a 32-bit slot and
    // the terminator make 15.
    char text[16];
    std::snprintf(text, sizeof text, "%s%u", prefix, slot);
    return text;
}

// Counts the levels down to 1x1. The OR of both sides has the same top bit as the larger one, so
// its bit length is the answer: 256x64 gives 320, which needs nine shifts to reach zero, hence 9
// levels. A 1x1 texture gives 1.
UINT fullChain(UINT width, UINT height) {
    UINT levels = 1;
    while ((width | height) >> levels) ++levels;
    return levels;
}

// Yields null for a null resource and for one of another kind, such as a buffer passed where a
// texture is needed. The view creators turn that null into E_INVALIDARG.
template <class T>
T* implOf(ID3D11Resource* resource) {
    return dynamic_cast<T*>(resource);
}

}  // namespace

// Linear search of the table. The pointer refers to static data, so textures and input elements
// can keep it for as long as they live; null means the format is not supported.
const FormatInfo* findFormat(DXGI_FORMAT format) {
    for (const FormatInfo& info : kFormats)
        if (info.format == format) return &info;
    return nullptr;
}

// Compiles one stage and returns the GL shader, which the caller then owns, or 0 on failure. The
// GL context must already be current. The log is optional and is written only when compilation
// fails.
GLuint compileStage(GLenum stage, const std::string& source, std::string* log) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // Without a length array GL reads the text up to its first zero byte.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (log) {
            GLint length = 0;
            glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
            // The length GL reports counts the terminator and may be 0 when there is no log, so at
            // least one byte is kept. Assigning through c_str() below drops the terminator again.
            std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
            glGetShaderInfoLog(shader, length, nullptr, text.data());
            *log = text.c_str();
        }
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// ---------------------------------------------------------------- children

template <class Interface>
Child<Interface>::Child(DeviceImpl* device) : device_(device) {
    // Every child holds a reference on the device, so the device and its GL context outlive each
    // buffer, texture, view and state made from it.
    device_->AddRef();
}

// Runs after the derived destructor, which can therefore still use device_ to delete its GL
// objects. This may be the last reference and destroy the device.
template <class Interface>
Child<Interface>::~Child() {
    device_->Release();
}

// The reference added here belongs to the caller, who must release it.
template <class Interface>
void Child<Interface>::GetDevice(ID3D11Device** device) {
    device_->AddRef();
    *device = device_;
}

// The member bodies live in this source file, so each interface needs an explicit instantiation
// here for other sources to link against. A new kind of child needs its own line.
template class Child<ID3D11Buffer>;
template class Child<ID3D11Texture2D>;
template class Child<ID3D11ShaderResourceView>;
template class Child<ID3D11RenderTargetView>;
template class Child<ID3D11DepthStencilView>;
template class Child<ID3D11BlendState>;
template class Child<ID3D11DepthStencilState>;
template class Child<ID3D11RasterizerState>;
template class Child<ID3D11SamplerState>;
template class Child<ID3D11InputLayout>;
template class Child<ID3D11VertexShader>;
template class Child<ID3D11PixelShader>;

// A single counter for the whole process, returned by reference so callers can raise it. It goes
// up when a texture is bound here and when a buffer, texture or sampler is deleted, so code that
// remembers GL bindings can compare values and learn that its memory may be stale.
std::uint64_t& glBindingsTouched() {
    static std::uint64_t touched = 0;
    return touched;
}

// ---------------------------------------------------------------- buffers

BufferImpl::BufferImpl(DeviceImpl* device, const D3D11_BUFFER_DESC& desc, const void* initial)
    : Child<ID3D11Buffer>(device), desc_(desc), bytes_(desc.ByteWidth, 0) {
    // Bytes without initial data stay zero, so the GL store starts with defined contents. When
    // given, the initial data must cover the full ByteWidth.
    if (initial) std::memcpy(bytes_.data(), initial, desc.ByteWidth);
    device_->makeCurrent();
    glGenBuffers(1, &gl_);
    // The copy-write target is used for uploads because no draw reads from it: the vertex, index
    // and uniform buffer bindings stay as they were, and the binding counter need not move.
    glBindBuffer(GL_COPY_WRITE_BUFFER, gl_);
    glBufferData(GL_COPY_WRITE_BUFFER, desc.ByteWidth, bytes_.data(),
                 desc.Usage == D3D11_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

// Deleting a buffer unbinds it, and GL may hand the same number to a later buffer. The counter is
// raised so that a remembered binding of this number is not trusted.
BufferImpl::~BufferImpl() {
    device_->makeCurrent();
    glDeleteBuffers(1, &gl_);
    ++glBindingsTouched();
}

// Sends the half-open byte range [begin, end) of the CPU copy to GL. The end is cut to the buffer
// size and an empty range does nothing.
void BufferImpl::upload(UINT begin, UINT end) {
    end = std::min<UINT>(end, desc_.ByteWidth);
    if (begin >= end) return;
    // Keeps the record of what GL holds in step with each upload, since uploadWritten compares
    // against it to find changes. Until uploadWritten has first filled it, sent_ differs in size
    // and is left alone.
    if (sent_.size() == bytes_.size()) std::memcpy(sent_.data() + begin, bytes_.data() + begin, end - begin);
    device_->makeCurrent();
    glBindBuffer(GL_COPY_WRITE_BUFFER, gl_);
    if (begin == 0 && end == desc_.ByteWidth)   // a fresh store: no wait on draws still reading the old one
        glBufferData(GL_COPY_WRITE_BUFFER, desc_.ByteWidth, bytes_.data(),
                     desc_.Usage == D3D11_USAGE_DYNAMIC ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
    else
        glBufferSubData(GL_COPY_WRITE_BUFFER, begin, end - begin, bytes_.data() + begin);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
}

// Sends what changed in bytes_ since the last upload. Buffers other than constant buffers are
// compared with sent_, a second CPU copy of what GL holds, and one range spanning the first to the
// last difference goes out.
void BufferImpl::uploadWritten() {
    const std::size_t size = bytes_.size();
    // Constant buffers are small, and the software driver may stall a partial write to one that a
    // queued draw reads: they go whole into a fresh store.
    if ((desc_.BindFlags & D3D11_BIND_CONSTANT_BUFFER) || sent_.size() != size) {
        // The first call has nothing to compare with, so it records the contents and sends
        // everything. Constant buffers go whole each time and do without the second copy.
        if (!(desc_.BindFlags & D3D11_BIND_CONSTANT_BUFFER)) sent_ = bytes_;
        upload(0, desc_.ByteWidth);
        return;
    }
    // Equal blocks are skipped from the front, then from the back, and single bytes settle the
    // exact ends. With 10000 bytes of which 5000 to 5003 differ, the front scan stops at 4096 and
    // the back scan at 5904; the byte loops narrow that to [5000, 5004), so 4 bytes are sent.
    constexpr std::size_t kBlock = 4096;
    std::size_t first = 0;
    while (first < size) {
        const std::size_t n = std::min(kBlock, size - first);
        if (std::memcmp(bytes_.data() + first, sent_.data() + first, n) != 0) break;
        first += n;
    }
    if (first >= size) return;   // nothing changed
    // A difference is known to exist at or after first, so this scan and the two byte loops below
    // stop on it without running off the buffer. Unchanged bytes between two separate changes are
    // sent along with them.
    std::size_t end = size;
    while (end > first) {
        const std::size_t n = std::min(kBlock, end - first);
        if (std::memcmp(bytes_.data() + end - n, sent_.data() + end - n, n) != 0) break;
        end -= n;
    }
    while (bytes_[first] == sent_[first]) ++first;
    while (bytes_[end - 1] == sent_[end - 1]) --end;
    upload(static_cast<UINT>(first), static_cast<UINT>(end));
}

// ---------------------------------------------------------------- textures

TextureImpl::TextureImpl(DeviceImpl* device, const D3D11_TEXTURE2D_DESC& desc, const FormatInfo& info)
    : Child<ID3D11Texture2D>(device), desc_(desc), info_(&info) {
    // Zero asks for the full chain. The real count is stored back, so levels(), the views and the
    // checks in write see it.
    if (desc_.MipLevels == 0) desc_.MipLevels = fullChain(desc_.Width, desc_.Height);
    // Staging textures live in CPU memory alone, one tightly packed zeroed vector per level, and
    // have no GL texture.
    if (staging()) {
        for (UINT level = 0; level < desc_.MipLevels; ++level)
            cpu_.emplace_back(static_cast<std::size_t>(levelWidth(level)) * levelHeight(level) * info.bytes, 0);
        valid_ = true;
        return;
    }
    device_->makeCurrent();
    glGenTextures(1, &gl_);
    glBindTexture(GL_TEXTURE_2D, gl_);
    ++glBindingsTouched();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    // GL's default maximum level is 1000. Left at that, a texture with a shorter chain would count
    // as incomplete and could not be sampled with a mipmap filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(desc_.MipLevels - 1));
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, info.swizzle.data());
    // Errors left over from earlier calls are drained, so that the check after the allocation loop
    // reports on these allocations alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    // The null data pointer reserves storage for each level without filling it.
    for (UINT level = 0; level < desc_.MipLevels; ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(info.internalFormat),
                     static_cast<GLsizei>(levelWidth(level)), static_cast<GLsizei>(levelHeight(level)), 0,
                     info.uploadFormat, info.uploadType, nullptr);
    // A failed allocation shows up here; CreateTexture2D then releases the object and returns
    // E_OUTOFMEMORY.
    valid_ = glGetError() == GL_NO_ERROR;
    glBindTexture(GL_TEXTURE_2D, 0);
}

TextureImpl::~TextureImpl() {
    // Staging textures have nothing to delete in GL.
    if (gl_) {
        device_->makeCurrent();
        glDeleteTextures(1, &gl_);
        ++glBindingsTouched();
    }
}

// Copies a rectangle into one level, either in CPU memory or through GL. A level out of range,
// null data or an empty rectangle is ignored. The pitch is the distance in bytes between source
// rows, and 0 means tightly packed.
void TextureImpl::write(UINT level, UINT x, UINT y, UINT width, UINT height, const void* data, UINT pitch) {
    if (level >= desc_.MipLevels || !data || width == 0 || height == 0) return;
    const UINT rowBytes = width * info_->bytes;
    if (pitch == 0) pitch = rowBytes;
    if (staging()) {
        std::vector<BYTE>& bytes = cpu_[level];
        const UINT levelPitch = levelWidth(level) * info_->bytes;
        // Rows below the bottom edge are dropped and each row is cut at the right edge, so a
        // rectangle that starts inside the level cannot spill into the next row or past the
        // vector.
        for (UINT row = 0; row < height && y + row < levelHeight(level); ++row)
            std::memcpy(bytes.data() + (y + row) * levelPitch + x * info_->bytes,
                        static_cast<const BYTE*>(data) + row * pitch, std::min(rowBytes, levelPitch - x * info_->bytes));
        return;
    }
    device_->makeCurrent();
    glBindTexture(GL_TEXTURE_2D, gl_);
    ++glBindingsTouched();
    // Source rows need not start on GL's default 4-byte boundary: an A8 row 5 texels wide is 5
    // bytes long, and with the default alignment GL would look for the next row at byte 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL counts the row length in texels: a pitch of 1024 bytes with 4-byte texels becomes 256.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pitch / info_->bytes));
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), static_cast<GLint>(x), static_cast<GLint>(y),
                    static_cast<GLsizei>(width), static_cast<GLsizei>(height), info_->uploadFormat, info_->uploadType,
                    data);
    // The unpack settings are global to the context, so the defaults go back for other uploads.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Returns the CPU bytes of one level, sized on first use. For a texture held in GL nothing is
// fetched: new bytes are zero, and later calls return whatever was left there. Changes reach GL
// only when passed to write. The level must be below MipLevels.
std::vector<BYTE>& TextureImpl::cpuLevel(UINT level) {
    if (cpu_.size() < desc_.MipLevels) cpu_.resize(desc_.MipLevels);
    std::vector<BYTE>& bytes = cpu_[level];
    bytes.resize(static_cast<std::size_t>(levelWidth(level)) * levelHeight(level) * info_->bytes);
    return bytes;
}

// Fills out with the whole level, rows tightly packed. For a texture held in GL this is a
// synchronous read, so it waits until the draws that write to the texture are done.
void TextureImpl::read(UINT level, std::vector<BYTE>& out) {
    out.assign(static_cast<std::size_t>(levelWidth(level)) * levelHeight(level) * info_->bytes, 0);
    if (staging()) {
        out = cpu_[level];
        return;
    }
    device_->makeCurrent();
    glBindTexture(GL_TEXTURE_2D, gl_);
    ++glBindingsTouched();
    // The vector has no room for row padding. With the default alignment of 4 an A8 level 5 texels
    // wide would be written at 8 bytes per row, past the end of the storage.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), info_->uploadFormat, info_->uploadType, out.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Copies one level on the GPU. It returns false, with nothing copied, if either side is staging,
// the GL formats or level sizes differ, a level is out of range or the driver lacks
// ARB_copy_image; the caller then needs another way. No texture is bound, so the binding counter
// stays put.
bool TextureImpl::copyLevel(UINT level, TextureImpl& source, UINT sourceLevel) {
    if (staging() || source.staging() || !gl_ || !source.gl_ || level >= levels() || sourceLevel >= source.levels() ||
        info_->internalFormat != source.info_->internalFormat || levelWidth(level) != source.levelWidth(sourceLevel) ||
        levelHeight(level) != source.levelHeight(sourceLevel) || !GLEW_ARB_copy_image)
        return false;
    device_->makeCurrent();
    glCopyImageSubData(source.gl_, GL_TEXTURE_2D, static_cast<GLint>(sourceLevel), 0, 0, 0, gl_, GL_TEXTURE_2D,
                       static_cast<GLint>(level), 0, 0, 0, static_cast<GLsizei>(levelWidth(level)),
                       static_cast<GLsizei>(levelHeight(level)), 1);
    return true;
}

// ---------------------------------------------------------------- samplers and shaders

namespace {

GLint addressMode(D3D11_TEXTURE_ADDRESS_MODE mode) {
    switch (mode) {
    case D3D11_TEXTURE_ADDRESS_WRAP: return GL_REPEAT;
    case D3D11_TEXTURE_ADDRESS_MIRROR: return GL_MIRRORED_REPEAT;
    case D3D11_TEXTURE_ADDRESS_BORDER: return GL_CLAMP_TO_BORDER;
    // CLAMP and the modes not listed above become clamp to edge.
    default: return GL_CLAMP_TO_EDGE;
    }
}

GLenum compareFunction(D3D11_COMPARISON_FUNC function) {
    switch (function) {
    case D3D11_COMPARISON_NEVER: return GL_NEVER;
    case D3D11_COMPARISON_LESS: return GL_LESS;
    case D3D11_COMPARISON_EQUAL: return GL_EQUAL;
    case D3D11_COMPARISON_LESS_EQUAL: return GL_LEQUAL;
    case D3D11_COMPARISON_GREATER: return GL_GREATER;
    case D3D11_COMPARISON_NOT_EQUAL: return GL_NOTEQUAL;
    case D3D11_COMPARISON_GREATER_EQUAL: return GL_GEQUAL;
    // Covers ALWAYS as well as values outside the enumeration, such as 0 from a zeroed
    // description.
    default: return GL_ALWAYS;
    }
}

}  // namespace

// Gives code outside the anonymous namespace the same mapping that the samplers use.
GLenum glCompare(D3D11_COMPARISON_FUNC function) { return compareFunction(function); }

SamplerStateImpl::SamplerStateImpl(DeviceImpl* device, const D3D11_SAMPLER_DESC& desc)
    : StateImpl<ID3D11SamplerState, D3D11_SAMPLER_DESC>(device, desc) {
    device_->makeCurrent();
    glGenSamplers(1, &gl_);
    // D3D11 filters are bit sets: 0x1 is linear between mips, 0x4 linear magnification, 0x10
    // linear minification, 0x40 anisotropic and 0x80 comparison. For example 0x94 is 0x80 + 0x10 +
    // 0x4: linear min and mag, nearest mip, with comparison, so the min filter is
    // GL_LINEAR_MIPMAP_NEAREST.
    const UINT filter = desc.Filter;
    const bool anisotropic = (filter & 0x40) != 0;
    // An anisotropic filter implies linear in all three places, so it falls back to trilinear
    // where anisotropy is not available.
    const bool minLinear = anisotropic || (filter & 0x10), magLinear = anisotropic || (filter & 0x4),
               mipLinear = anisotropic || (filter & 0x1);
    glSamplerParameteri(gl_, GL_TEXTURE_MIN_FILTER,
                        minLinear ? (mipLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST)
                                  : (mipLinear ? GL_NEAREST_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST));
    glSamplerParameteri(gl_, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
    glSamplerParameteri(gl_, GL_TEXTURE_WRAP_S, addressMode(desc.AddressU));
    glSamplerParameteri(gl_, GL_TEXTURE_WRAP_T, addressMode(desc.AddressV));
    glSamplerParameteri(gl_, GL_TEXTURE_WRAP_R, addressMode(desc.AddressW));
    glSamplerParameterf(gl_, GL_TEXTURE_MIN_LOD, desc.MinLOD);
    // Descriptions often pass the largest float to mean no limit; 1000 is GL's own default and
    // lies beyond any real mip chain.
    glSamplerParameterf(gl_, GL_TEXTURE_MAX_LOD, std::min(desc.MaxLOD, 1000.0f));
    glSamplerParameterf(gl_, GL_TEXTURE_LOD_BIAS, desc.MipLODBias);
    glSamplerParameterfv(gl_, GL_TEXTURE_BORDER_COLOR, desc.BorderColor);
    // Without the comparison bit the sampler keeps GL's default of no comparison and returns the
    // stored value.
    if (filter & 0x80) {
        glSamplerParameteri(gl_, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glSamplerParameteri(gl_, GL_TEXTURE_COMPARE_FUNC, static_cast<GLint>(compareFunction(desc.ComparisonFunc)));
    }
    // The check skips the extension parameter where the device offers no anisotropy, and keeps the
    // clamp's lower bound below its upper one. A request of 0 becomes 1, and 16 on a driver
    // limited to 8 becomes 8.
    if (anisotropic && device->maxAnisotropy() > 1)
        glSamplerParameterf(gl_, GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::clamp(static_cast<float>(desc.MaxAnisotropy), 1.0f, device->maxAnisotropy()));
}

// As with buffers, the number may be reused after deletion, so remembered bindings must be
// dropped.
SamplerStateImpl::~SamplerStateImpl() {
    device_->makeCurrent();
    glDeleteSamplers(1, &gl_);
    ++glBindingsTouched();
}

template <class Interface>
ShaderImpl<Interface>::ShaderImpl(DeviceImpl* device, GLuint shader) : Child<Interface>(device), gl_(shader) {}

template <class Interface>
ShaderImpl<Interface>::~ShaderImpl() {
    // Programs are cached by shader number. They must be forgotten before the shader is deleted,
    // or a new shader given the same number would be matched with a program linked from the old
    // one.
    this->device_->forgetShader(gl_);
    this->device_->makeCurrent();
    glDeleteShader(gl_);
}

template class ShaderImpl<ID3D11VertexShader>;
template class ShaderImpl<ID3D11PixelShader>;

// ---------------------------------------------------------------- the device

DeviceImpl::DeviceImpl(HWND window, HGLRC context) : window_(window), gl_(context) {
    // The extension and renderer queries below need a current context.
    makeCurrent();
    // A software rasteriser takes many times a trilinear read for an anisotropic one (the ground's
    // layers alone cost more than the rest of the frame): there the samplers stay trilinear.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // GL_RENDERER names the rasteriser; if the string is null, the driver is treated as hardware.
    const bool software = renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                                       std::strstr(renderer, "swrast"));
    if (GLEW_EXT_texture_filter_anisotropic && !software)
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy_);
    context_ = new ContextImpl(this);
}

DeviceImpl::~DeviceImpl() {
    // GL objects are deleted while their context still exists, so wglDeleteContext comes last.
    // Pairs that failed to link are stored as program 0, which glDeleteProgram ignores.
    makeCurrent();
    context_->clearState();
    delete context_;
    for (auto& [pair, program] : programs_) glDeleteProgram(program);
    if (scratch_) glDeleteFramebuffers(1, &scratch_);
    // The context is detached from this thread before deletion; if another context is current, it
    // is left alone.
    if (wglGetCurrentContext() == gl_) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(gl_);
}

// Called before GL work because the current context belongs to the thread and other code may have
// switched it. When it is already current this costs one query.
void DeviceImpl::makeCurrent() {
    if (wglGetCurrentContext() == gl_) return;
    if (HDC dc = GetDC(window_)) wglMakeCurrent(dc, gl_);
}

// The reference is counted on the device, which owns the context object and deletes it in its
// destructor.
void DeviceImpl::GetImmediateContext(ID3D11DeviceContext** context) {
    if (!context) return;
    AddRef();
    *context = context_;
}

// Created on first use and kept until the device is destroyed. The caller must have made the
// context current and does the binding itself.
GLuint DeviceImpl::scratchFramebuffer() {
    if (!scratch_) glGenFramebuffers(1, &scratch_);
    return scratch_;
}

// Attribute locations are cached by layout address, which a later layout could reuse. Dropping the
// entries here keeps it from inheriting the wrong locations.
InputLayoutImpl::~InputLayoutImpl() { device_->forgetLayout(this); }

void DeviceImpl::forgetLayout(const InputLayoutImpl* layout) {
    for (auto it = locations_.begin(); it != locations_.end();)
        it = it->first.second == layout ? locations_.erase(it) : std::next(it);
}

// Returns one location per element, in layout order, with -1 for an element the program does not
// use. The result is cached per program and layout, so the name lookups happen once per pair.
const std::vector<GLint>& DeviceImpl::attributeLocations(GLuint program, const InputLayoutImpl* layout) {
    auto key = std::make_pair(program, layout);
    if (auto it = locations_.find(key); it != locations_.end()) return it->second;
    std::vector<GLint> found;
    for (const InputElement& e : layout->elements()) {
        GLint location = glGetAttribLocation(program, e.semantic.c_str());
        // Elements with semantic index 0 answer to two names: POSITION0 is tried first, then
        // POSITION.
        if (location < 0 && !e.plain.empty()) location = glGetAttribLocation(program, e.plain.c_str());
        found.push_back(location);
    }
    return locations_[key] = std::move(found);
}

// Drops each program linked with this shader, whether as vertex or as pixel stage, along with the
// attribute locations cached for it. Those go too because GL may give the program's number to a
// new program.
void DeviceImpl::forgetShader(GLuint shader) {
    makeCurrent();
    for (auto it = programs_.begin(); it != programs_.end();) {
        if (it->first.first == shader || it->first.second == shader) {
            const GLuint gone = it->second;
            for (auto l = locations_.begin(); l != locations_.end();)
                l = l->first.first == gone ? locations_.erase(l) : std::next(l);
            glDeleteProgram(it->second);
            it = programs_.erase(it);
        } else {
            ++it;
        }
    }
}

// Returns the program for a shader pair, linking it on first use. A pixel shader of 0 links the
// vertex stage alone. Block bindings and sampler units are part of the program's state, so they
// are set once here and need no work at draw time.
GLuint DeviceImpl::program(GLuint vertex, GLuint pixel) {
    auto key = std::make_pair(vertex, pixel);
    if (auto it = programs_.find(key); it != programs_.end()) return it->second;
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    if (pixel) glAttachShader(program, pixel);
    glLinkProgram(program);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The failure is cached as 0, so a pair that does not link is not tried again on every
        // request.
        glDeleteProgram(program);
        program = 0;
    } else {
        // Constant buffers and texture units by their register names.
        for (UINT slot = 0; slot < kBufferSlots; ++slot) {
            // D3D numbers constant buffers per stage, while GL has one set of binding points for
            // the whole program. Vertex slot n therefore goes to n and pixel slot n to
            // kPixelBufferBase + n. Blocks the program does not use are skipped.
            std::string vs = slotName("vs_b", slot), ps = slotName("ps_b", slot);
            GLuint index = glGetUniformBlockIndex(program, vs.c_str());
            if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, slot);
            index = glGetUniformBlockIndex(program, ps.c_str());
            if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, kPixelBufferBase + slot);
        }
        // glUniform1i acts on the current program, so the new one is made current for a moment and
        // the previous one is put back; a caller's idea of the bound program stays right.
        GLint previous = 0;
        glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
        glUseProgram(program);
        // Pixel textures use the unit of their own number, so t3 samples from unit 3. Vertex
        // textures are shifted by kVertexUnitBase to keep the two stages apart.
        for (UINT slot = 0; slot < kPixelResourceSlots; ++slot) {
            GLint location = glGetUniformLocation(program, slotName("t", slot).c_str());
            if (location >= 0) glUniform1i(location, static_cast<GLint>(slot));
        }
        for (UINT slot = 0; slot < kVertexResourceSlots; ++slot) {
            GLint location = glGetUniformLocation(program, slotName("vs_t", slot).c_str());
            if (location >= 0) glUniform1i(location, static_cast<GLint>(kVertexUnitBase + slot));
        }
        glUseProgram(static_cast<GLuint>(previous));
    }
    programs_[key] = program;
    return program;
}

HRESULT DeviceImpl::CreateBuffer(const D3D11_BUFFER_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                 ID3D11Buffer** buffer) {
    if (!desc || desc->ByteWidth == 0) return E_INVALIDARG;
    // Immutable contents cannot be supplied later, so they must be present now.
    if (desc->Usage == D3D11_USAGE_IMMUTABLE && (!initial || !initial->pSysMem)) return E_INVALIDARG;
    if (desc->Usage == D3D11_USAGE_DYNAMIC && !(desc->CPUAccessFlags & D3D11_CPU_ACCESS_WRITE)) return E_INVALIDARG;
    // D3D11 sizes constant buffers in 16-byte registers: 32 is accepted, 20 is refused.
    if ((desc->BindFlags & D3D11_BIND_CONSTANT_BUFFER) && desc->ByteWidth % 16 != 0) return E_INVALIDARG;
    // As in D3D11, a null output pointer asks for validation only: S_FALSE means the arguments
    // passed and nothing was created. The other create calls do the same.
    if (!buffer) return S_FALSE;
    *buffer = new BufferImpl(this, *desc, initial ? initial->pSysMem : nullptr);
    return S_OK;
}

HRESULT DeviceImpl::CreateTexture2D(const D3D11_TEXTURE2D_DESC* desc, const D3D11_SUBRESOURCE_DATA* initial,
                                    ID3D11Texture2D** texture) {
    if (!desc || desc->Width == 0 || desc->Height == 0 || desc->Width > 16384 || desc->Height > 16384)
        return E_INVALIDARG;
    const FormatInfo* info = findFormat(desc->Format);
    if (!info || info->internalFormat == 0 || info->kind == FormatKind::Index) return E_INVALIDARG;
    // One sample only: multisampled targets are refused, and the callers retry with fewer.
    if (desc->SampleDesc.Count != 1 || desc->ArraySize > 1) return E_INVALIDARG;
    if (desc->Usage == D3D11_USAGE_IMMUTABLE && (!initial || !initial->pSysMem)) return E_INVALIDARG;
    const bool depthBind = (desc->BindFlags & D3D11_BIND_DEPTH_STENCIL) != 0;
    // Depth formats and the depth-stencil bind flag must come together; either one without the
    // other is refused.
    if (depthBind != (info->kind == FormatKind::Depth || info->kind == FormatKind::DepthStencil)) return E_INVALIDARG;
    if (!texture) return S_FALSE;
    // The constructor cannot return an error, so the result is checked through valid() and the
    // object is released if its storage was not allocated.
    auto* made = new TextureImpl(this, *desc, *info);
    if (!made->valid()) {
        made->Release();
        return E_OUTOFMEMORY;
    }
    // The array must hold a record for every level the texture ends up with; when MipLevels is 0
    // that means the full chain. A record with null memory leaves its level unfilled.
    if (initial && initial->pSysMem) {
        // One initial record per level.
        for (UINT level = 0; level < made->levels(); ++level)
            if (initial[level].pSysMem)
                made->write(level, 0, 0, made->levelWidth(level), made->levelHeight(level), initial[level].pSysMem,
                            initial[level].SysMemPitch);
    }
    *texture = made;
    return S_OK;
}

HRESULT DeviceImpl::CreateShaderResourceView(ID3D11Resource* resource, const D3D11_SHADER_RESOURCE_VIEW_DESC* desc,
                                             ID3D11ShaderResourceView** view) {
    auto* texture = implOf<TextureImpl>(resource);
    if (!texture || !(texture->desc().BindFlags & D3D11_BIND_SHADER_RESOURCE)) return E_INVALIDARG;
    // Without a description the view covers all levels in the texture's own format. A given
    // description replaces this as a whole, and an UNKNOWN format in it again means the texture's.
    D3D11_SHADER_RESOURCE_VIEW_DESC d{texture->desc().Format, D3D11_SRV_DIMENSION_TEXTURE2D, {0, texture->levels()}};
    if (desc) d = *desc;
    if (d.Format == DXGI_FORMAT_UNKNOWN) d.Format = texture->desc().Format;
    if (d.ViewDimension != D3D11_SRV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
    const FormatInfo* info = findFormat(d.Format);
    if (!info) return E_INVALIDARG;
    if (!view) return S_FALSE;
    *view = new ShaderResourceViewImpl(this, texture, d, *info);
    return S_OK;
}

HRESULT DeviceImpl::CreateRenderTargetView(ID3D11Resource* resource, const D3D11_RENDER_TARGET_VIEW_DESC* desc,
                                           ID3D11RenderTargetView** view) {
    auto* texture = implOf<TextureImpl>(resource);
    if (!texture || !(texture->desc().BindFlags & D3D11_BIND_RENDER_TARGET)) return E_INVALIDARG;
    D3D11_RENDER_TARGET_VIEW_DESC d{texture->desc().Format, D3D11_RTV_DIMENSION_TEXTURE2D, {0}};
    if (desc) d = *desc;
    if (d.Format == DXGI_FORMAT_UNKNOWN) d.Format = texture->desc().Format;
    // A render target view addresses one level, which must exist in the texture.
    if (d.ViewDimension != D3D11_RTV_DIMENSION_TEXTURE2D || d.Texture2D.MipSlice >= texture->levels())
        return E_INVALIDARG;
    const FormatInfo* info = findFormat(d.Format);
    if (!info || info->kind != FormatKind::Colour) return E_INVALIDARG;
    if (!view) return S_FALSE;
    *view = new RenderTargetViewImpl(this, texture, d, *info);
    return S_OK;
}

HRESULT DeviceImpl::CreateDepthStencilView(ID3D11Resource* resource, const D3D11_DEPTH_STENCIL_VIEW_DESC* desc,
                                           ID3D11DepthStencilView** view) {
    auto* texture = implOf<TextureImpl>(resource);
    if (!texture || !(texture->desc().BindFlags & D3D11_BIND_DEPTH_STENCIL)) return E_INVALIDARG;
    D3D11_DEPTH_STENCIL_VIEW_DESC d{texture->desc().Format, D3D11_DSV_DIMENSION_TEXTURE2D, 0, {0}};
    if (desc) d = *desc;
    if (d.Format == DXGI_FORMAT_UNKNOWN) d.Format = texture->desc().Format;
    if (d.ViewDimension != D3D11_DSV_DIMENSION_TEXTURE2D) return E_INVALIDARG;
    const FormatInfo* info = findFormat(d.Format);
    // The check is on the view's format, so a texture created as R32_TYPELESS can be viewed as
    // D32_FLOAT: both are of the Depth kind.
    if (!info || (info->kind != FormatKind::Depth && info->kind != FormatKind::DepthStencil)) return E_INVALIDARG;
    if (!view) return S_FALSE;
    *view = new DepthStencilViewImpl(this, texture, d, *info);
    return S_OK;
}

HRESULT DeviceImpl::CreateBlendState(const D3D11_BLEND_DESC* desc, ID3D11BlendState** state) {
    if (!desc) return E_INVALIDARG;
    if (!state) return S_FALSE;
    *state = new BlendStateImpl(this, *desc);
    return S_OK;
}

HRESULT DeviceImpl::CreateDepthStencilState(const D3D11_DEPTH_STENCIL_DESC* desc, ID3D11DepthStencilState** state) {
    if (!desc) return E_INVALIDARG;
    if (!state) return S_FALSE;
    *state = new DepthStencilStateImpl(this, *desc);
    return S_OK;
}

HRESULT DeviceImpl::CreateRasterizerState(const D3D11_RASTERIZER_DESC* desc, ID3D11RasterizerState** state) {
    if (!desc) return E_INVALIDARG;
    if (!state) return S_FALSE;
    *state = new RasterizerStateImpl(this, *desc);
    return S_OK;
}

// The GL sampler object is made at once by the constructor, so binding the state later needs no
// translation of the description.
HRESULT DeviceImpl::CreateSamplerState(const D3D11_SAMPLER_DESC* desc, ID3D11SamplerState** state) {
    if (!desc) return E_INVALIDARG;
    if (!state) return S_FALSE;
    *state = new SamplerStateImpl(this, *desc);
    return S_OK;
}

// Checks the elements and resolves their offsets. The bytecode is tested only for the vertex
// marker at its start; element names are matched to shader inputs later, in attributeLocations.
HRESULT DeviceImpl::CreateInputLayout(const D3D11_INPUT_ELEMENT_DESC* elements, UINT count, const void* bytecode,
                                      std::size_t length, ID3D11InputLayout** layout) {
    if (!elements || count == 0 || !bytecode || length < std::strlen(kVertexMarker) ||
        std::memcmp(bytecode, kVertexMarker, std::strlen(kVertexMarker)) != 0)
        return E_INVALIDARG;
    std::vector<InputElement> list;
    // Holds, for each input slot, the offset just past its latest element. Three appended elements
    // in slot 0 of 12, 8 and 4 bytes land at 0, 12 and 20. An explicit offset moves the mark too,
    // so a following append continues after it.
    std::array<UINT, kVertexStreams> next{};
    for (UINT i = 0; i < count; ++i) {
        const D3D11_INPUT_ELEMENT_DESC& e = elements[i];
        const FormatInfo* format = findFormat(e.Format);
        if (!e.SemanticName || !format || format->components == 0 || e.InputSlot >= kVertexStreams)
            return E_INVALIDARG;
        UINT offset = e.AlignedByteOffset == D3D11_APPEND_ALIGNED_ELEMENT ? next[e.InputSlot] : e.AlignedByteOffset;
        next[e.InputSlot] = offset + format->bytes;
        // Both names are prepared for the lookup: TEXCOORD with index 0 gives TEXCOORD0 and
        // TEXCOORD, while index 1 gives TEXCOORD1 and an empty plain name.
        list.push_back({std::string(e.SemanticName) + std::to_string(e.SemanticIndex),
                        e.SemanticIndex == 0 ? std::string(e.SemanticName) : std::string(), format, e.InputSlot,
                        offset, e.InputSlotClass == D3D11_INPUT_PER_INSTANCE_DATA, e.InstanceDataStepRate});
    }
    if (!layout) return S_FALSE;
    *layout = new InputLayoutImpl(this, std::move(list));
    return S_OK;
}

namespace {

// The bytecode here is a stage marker followed by GLSL source. A blob that is too short or does
// not begin with the marker of the requested stage is refused before any GL call.
template <class Impl, class Interface>
HRESULT createShader(DeviceImpl* device, GLenum stage, const char* marker, const void* bytecode, std::size_t length,
                     Interface** shader) {
    const std::size_t markerLength = std::strlen(marker);
    if (!bytecode || length < markerLength || std::memcmp(bytecode, marker, markerLength) != 0) return E_INVALIDARG;
    std::string source(static_cast<const char*>(bytecode) + markerLength, length - markerLength);
    // Returns before compiling, so S_FALSE says that the marker matched, not that the source
    // compiles.
    if (!shader) return S_FALSE;
    device->makeCurrent();
    // No log is requested, so a compile error reaches the caller only as E_INVALIDARG. On success
    // the new object takes ownership of the GL shader and deletes it in its destructor.
    GLuint made = compileStage(stage, source, nullptr);
    if (!made) return E_INVALIDARG;
    *shader = new Impl(device, made);
    return S_OK;
}

}  // namespace

// The class linkage argument is ignored here and in CreatePixelShader.
HRESULT DeviceImpl::CreateVertexShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage*,
                                       ID3D11VertexShader** shader) {
    return createShader<VertexShaderImpl>(this, GL_VERTEX_SHADER, kVertexMarker, bytecode, length, shader);
}

HRESULT DeviceImpl::CreatePixelShader(const void* bytecode, std::size_t length, ID3D11ClassLinkage*,
                                      ID3D11PixelShader** shader) {
    return createShader<PixelShaderImpl>(this, GL_FRAGMENT_SHADER, kPixelMarker, bytecode, length, shader);
}

}  // namespace platform::d3d11
