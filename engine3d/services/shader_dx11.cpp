// The Direct3D 11 shader: entry points compiled from one effect file, the vertex kinds' input
// layouts, and the projection and view/world buffers every draw reads.
#include "engine3d/services/shader_dx11.h"

#include <cmath>
#include <cstring>

#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_record.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/d3d11/d3dx11.h"
#include "platform/win32/message_box.h"

namespace K3D {

// Both message functions are replaceable pointers, so a program can put its own hook in place of
// the dialogs.
void (*shaderFatalError)(const char* text) = [](const char* text) { k3dFatalErrorShow(text); };
void (*shaderErrorBox)(const char* text, const char* caption) = [](const char* text, const char* caption) {
    MessageBoxA(nullptr, text, caption, MB_OK | MB_ICONERROR);
};

namespace {

// Passed to every compile in this file, so first and added entry points are built with the same
// flags.
constexpr UINT kStrict = 0x800;

// Slot 0 advances once per vertex, so its instance step rate must be 0.
D3D11_INPUT_ELEMENT_DESC vertexElement(const char* semantic, UINT index, DXGI_FORMAT format, UINT offset) {
    return {semantic, index, format, 0, offset, D3D11_INPUT_PER_VERTEX_DATA, 0};
}
// Slot 1 advances once per instance. apply binds slot 0 alone, so the drawing code has to bind the
// instance buffer for kinds 8, 9 and 11.
D3D11_INPUT_ELEMENT_DESC instanceElement(const char* semantic, DXGI_FORMAT format, UINT offset) {
    return {semantic, 0, format, 1, offset, D3D11_INPUT_PER_INSTANCE_DATA, 1};
}

// These take 8, 12, 16 and 4 bytes in turn; the hand-written offsets below are running sums of
// them.
constexpr DXGI_FORMAT F2 = DXGI_FORMAT_R32G32_FLOAT;
constexpr DXGI_FORMAT F3 = DXGI_FORMAT_R32G32B32_FLOAT;
constexpr DXGI_FORMAT F4 = DXGI_FORMAT_R32G32B32A32_FLOAT;
constexpr DXGI_FORMAT UNORM = DXGI_FORMAT_R8G8B8A8_UNORM;

// The shared start of kinds 10 and 11.
std::vector<D3D11_INPUT_ELEMENT_DESC> kindTen() {
    // The last element starts at 52 and takes 16 bytes, which gives the stride of 68 listed for
    // kind 10.
    return {vertexElement("POSITION", 0, F3, 0), vertexElement("NORMAL", 0, F3, 12), vertexElement("COLOR", 0, UNORM, 24),
            vertexElement("TEXCOORD", 0, F2, 28), vertexElement("TEXCOORD", 1, F4, 36),
            vertexElement("TEXCOORD", 2, F4, 52)};
}

ID3D11Device* device() { return g_d3d11Device; }
ID3D11DeviceContext* context() { return g_d3d11Context; }

// HLSL reads constant buffer matrices by columns unless told otherwise, so each matrix is
// transposed on its way to the GPU.
Mat4 transposed(const Mat4& m) {
    Mat4 t;
    return mat4Transpose(t, m);
}

// The compiler's text of a failed compile, or empty.
std::string errorText(ID3D10Blob* errors) {
    if (!errors) return {};
    const char* text = static_cast<const char*>(errors->GetBufferPointer());
    // The text is copied before the blob that holds it is released. strnlen stops at the buffer's
    // end if there is no closing zero.
    std::string out(text, strnlen(text, errors->GetBufferSize()));
    errors->Release();
    return out;
}

}  // namespace

// The offsets here and the table in vertexKindStride describe the same vertices and must be
// changed together.
std::vector<D3D11_INPUT_ELEMENT_DESC> vertexKindElements(int kind) {
    switch (kind) {
        case 0:
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("NORMAL", 0, F3, 12),
                    vertexElement("TEXCOORD", 0, F2, 24)};
        case 1:
            // UINT hands the shader whole numbers, so a colour byte of 255 arrives as 255; the
            // UNORM colours of other kinds arrive as 1.0.
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("NORMAL", 0, F3, 12),
                    vertexElement("COLOR", 0, DXGI_FORMAT_R8G8B8A8_UINT, 24), vertexElement("TEXCOORD", 0, F2, 28)};
        case 2:
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("NORMAL", 0, F3, 12),
                    vertexElement("COLOR", 0, UNORM, 24), vertexElement("TEXCOORD", 0, F2, 28),
                    vertexElement("TEXCOORD", 1, F2, 36)};
        case 3: return {vertexElement("POSITION", 0, F3, 0), vertexElement("TEXCOORD", 0, F2, 12)};
        case 4:
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("COLOR", 0, UNORM, 12),
                    vertexElement("TEXCOORD", 0, F2, 16)};
        case 5: {
            // Kind 2 ends at byte 44, so the two added elements start at 44 and 56 and bring the
            // stride to 68.
            std::vector<D3D11_INPUT_ELEMENT_DESC> e = vertexKindElements(2);
            e.push_back(vertexElement("TEXCOORD", 2, F3, 44));
            e.push_back(vertexElement("TEXCOORD", 3, F3, 56));
            return e;
        }
        case 6:
            return {vertexElement("POSITION", 0, F3, 0),  vertexElement("NORMAL", 0, F3, 12),
                    vertexElement("TEXCOORD", 0, F2, 24), vertexElement("TEXCOORD", 1, F3, 32),
                    vertexElement("TEXCOORD", 2, F3, 44), vertexElement("TEXCOORD", 3, F4, 56),
                    vertexElement("TEXCOORD", 4, F4, 72)};
        case 7:
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("NORMAL", 0, F3, 12),
                    vertexElement("TEXCOORD", 0, F2, 24), vertexElement("TEXCOORD", 1, F2, 32)};
        case 8:
            // Instance offsets start again at 0 because they count within slot 1. One instance of
            // this kind takes 12 + 12 + 4 = 28 bytes.
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("TEXCOORD", 0, F2, 12),
                    instanceElement("INSTANCEPOS", F3, 0), instanceElement("INSTANCESCALE", F3, 12),
                    instanceElement("TEXTUREID", DXGI_FORMAT_R32_UINT, 24)};
        case 9:
            return {vertexElement("POSITION", 0, F3, 0), vertexElement("TEXCOORD", 0, F2, 12),
                    instanceElement("INSTANCEPOS", F3, 0), instanceElement("INSTANCEDATA", F4, 12)};
        case 10: return kindTen();
        case 11: {
            std::vector<D3D11_INPUT_ELEMENT_DESC> e = kindTen();
            e.push_back(instanceElement("INSTANCEPOS", F3, 0));
            e.push_back(instanceElement("INSTANCEDATA", F4, 12));
            return e;
        }
        // An unknown kind has no elements, and its stride is 0 as well.
        default: return {};
    }
}

int32_t vertexKindStride(int kind) {
    // The instanced kinds 8, 9 and 11 have 0 here, which makes load leave vertexStride as it was.
    static const int32_t strides[kVertexKindCount] = {32, 36, 44, 20, 24, 68, 88, 40, 0, 0, 68, 0};
    return kind >= 0 && kind < kVertexKindCount ? strides[kind] : 0;
}

Mat4 shaderDefaultProjection() {
    // This is the tangent of half the vertical view angle, about 31 degrees, or 62 in full.
    const float t = std::tan(0.5407216548919678f);
    // The x scale is divided by a 16:9 aspect, giving about 0.94 against 1.67 for y. Depth is
    // 1.00005 * z - 0.500025 over z, so z = 0.5 maps to 0 and z near 10000 maps to 1.
    return Mat4(1.0f / (t * 1.7777778f), 0, 0, 0, 0, 1.0f / t, 0, 0, 0, 0, 1.00005f, 1, 0, 0, -0.500025f, 0);
}

Mat4 shaderScreenProjection() {
    Mat4 m = mat4Identity();
    // The scales are 1/640 and 1/360, so x = 640 and y = 360 land on the clip edge: a 1280 by 720
    // area with its origin in the centre. Depths 0 to 1000 map to 0 to 1, and w stays 1, so there
    // is no perspective.
    m.m[0][0] = 0.0015625f;
    m.m[1][1] = 0.0027777778f;
    m.m[2][2] = 0.001f;
    return m;
}

cShaderDX11::~cShaderDX11() {
    if (vertexShader) vertexShader->Release();
    if (pixelShader) pixelShader->Release();
    if (inputLayout) inputLayout->Release();
    // The lists hold the first entry points too (released above) and the added ones.
    for (size_t i = 1; i < vertexShaders.size(); ++i)
        if (vertexShaders[i].shader) vertexShaders[i].shader->Release();
    for (size_t i = 1; i < pixelShaders.size(); ++i)
        if (pixelShaders[i].shader) pixelShaders[i].shader->Release();
    // Only the shader's own three buffers are released. Those passed to addConstantBuffer stay
    // with their owner.
    for (ID3D11Buffer* b : {matrixBuffer, objectBuffer, extraBuffer})
        if (b) b->Release();
}

bool cShaderDX11::create(const char* path, const char* vertexEntry, const char* pixelEntry, int kind) {
    if (!path) return false;
    // The path is kept because added entry points are compiled from the same file later. strncpy
    // fills the rest with zeros for a short path and does not touch the last byte.
    std::strncpy(filePath, path, sizeof filePath - 1);
    return load(path, vertexEntry, pixelEntry, kind) && createConstantBuffers();
}

// The new shaders and layout are all built before the old ones are released, so a failed second
// load leaves the earlier shader objects in place.
bool cShaderDX11::load(const char* path, const char* vertexEntry, const char* pixelEntry, int kind) {
    ID3D10Blob* vertexCode = nullptr;
    ID3D10Blob* pixelCode = nullptr;
    std::string errors;
    // Releases whichever blobs exist by then, so each later exit can use it. Only a failed compile
    // fills errors; a failed create call just returns false.
    auto fail = [&]() {
        if (vertexCode) vertexCode->Release();
        if (pixelCode) pixelCode->Release();
        // With the compiler's text the program ends; a hook that returns leaves a missing shader.
        if (!errors.empty()) shaderFatalError(errors.c_str());
        return false;
    };
    if (!device() || !path || !vertexEntry || !pixelEntry) return false;
    ID3D10Blob* text = nullptr;
    if (FAILED(D3DX11CompileFromFileA(path, nullptr, nullptr, vertexEntry, "vs_4_0", kStrict, 0, nullptr, &vertexCode,
                                      &text, nullptr))) {
        errors = errorText(text);
        return fail();
    }
    text = nullptr;
    if (FAILED(D3DX11CompileFromFileA(path, nullptr, nullptr, pixelEntry, "ps_4_0", kStrict, 0, nullptr, &pixelCode,
                                      &text, nullptr))) {
        errors = errorText(text);
        return fail();
    }
    ID3D11VertexShader* vs = nullptr;
    ID3D11PixelShader* ps = nullptr;
    if (FAILED(device()->CreateVertexShader(vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), nullptr, &vs)))
        return fail();
    if (FAILED(device()->CreatePixelShader(pixelCode->GetBufferPointer(), pixelCode->GetBufferSize(), nullptr, &ps))) {
        // fail knows only the blobs, so the shader objects made so far must be released by hand.
        vs->Release();
        return fail();
    }
    const std::vector<D3D11_INPUT_ELEMENT_DESC> elements = vertexKindElements(kind);
    if (vertexKindStride(kind)) vertexStride = vertexKindStride(kind);
    ID3D11InputLayout* layout = nullptr;
    // Direct3D checks the elements against the input signature in the vertex shader's bytecode, so
    // vertexCode has to live until this call is done.
    if (FAILED(device()->CreateInputLayout(elements.data(), static_cast<UINT>(elements.size()),
                                           vertexCode->GetBufferPointer(), vertexCode->GetBufferSize(), &layout))) {
        vs->Release();
        ps->Release();
        return fail();
    }
    vertexCode->Release();
    pixelCode->Release();
    vertexCode = pixelCode = nullptr;
    // A second load replaces the first entry points.
    if (vertexShader) vertexShader->Release();
    if (pixelShader) pixelShader->Release();
    if (inputLayout) inputLayout->Release();
    // The members hold the only reference. The list entries below copy the same pointers without
    // AddRef, which is why the destructor starts its loops at 1.
    vertexShader = vs;
    pixelShader = ps;
    inputLayout = layout;
    PixelEntry pe;
    std::strncpy(pe.name, pixelEntry, sizeof pe.name - 1);
    pe.shader = ps;
    VertexEntry ve;
    std::strncpy(ve.name, vertexEntry, sizeof ve.name - 1);
    ve.shader = vs;
    // Index 0 always stands for the entry point given to load; entries added later keep their
    // indices and their compiled code.
    if (pixelShaders.empty()) pixelShaders.push_back(pe);
    else pixelShaders[0] = pe;
    if (vertexShaders.empty()) vertexShaders.push_back(ve);
    else vertexShaders[0] = ve;
    return true;
}

namespace {

// Compiles an added entry point of the shader's file; null with the compiler's text in error.
ID3D10Blob* compileEntry(const char* file, const char* entry, const char* profile, std::string& error,
                         const D3D10_SHADER_MACRO* defines = nullptr) {
    ID3D10Blob* code = nullptr;
    ID3D10Blob* text = nullptr;
    if (FAILED(D3DX11CompileFromFileA(file, defines, nullptr, entry, profile, kStrict, 0, nullptr, &code, &text,
                                      nullptr))) {
        // error is filled only on failure. On success the caller owns the returned blob and must
        // release it.
        error = errorText(text);
        return nullptr;
    }
    return code;
}

// The list takes over the caller's reference. The new entry's position is the index to pass to
// apply.
template <class Entry, class Shader>
bool appendEntry(std::vector<Entry>& list, const char* entry, Shader* shader) {
    if (!shader) return false;
    Entry e;
    std::strncpy(e.name, entry, sizeof e.name - 1);
    e.shader = shader;
    list.push_back(e);
    return true;
}

}  // namespace

bool cShaderDX11::addVertexShader(const char* entry) {
    if (!device() || !entry) return false;
    std::string error;
    ID3D10Blob* code = compileEntry(filePath, entry, "vs_4_0", error);
    if (!code) return false;   // silently: callers treat it as a missing shader
    ID3D11VertexShader* vs = nullptr;
    // The result code is not looked at: on failure vs stays null, and appendEntry turns that into
    // false. apply uses the one layout built in load, so an added shader must accept the same
    // vertex inputs.
    device()->CreateVertexShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &vs);
    code->Release();
    return appendEntry(vertexShaders, entry, vs);
}

// With different defines one entry point can be added several times; the variants then share a
// name and differ only by index.
bool cShaderDX11::addPixelShader(const char* entry, const D3D10_SHADER_MACRO* defines) {
    if (!device() || !entry) return false;
    std::string error;
    ID3D10Blob* code = compileEntry(filePath, entry, "ps_4_0", error, defines);
    if (!code) {
        // A failed compile is reported but goes through shaderErrorBox, not the fatal hook, and
        // the lists stay unchanged.
        if (!error.empty()) shaderErrorBox(error.c_str(), "Error");
        return false;
    }
    ID3D11PixelShader* ps = nullptr;
    device()->CreatePixelShader(code->GetBufferPointer(), code->GetBufferSize(), nullptr, &ps);
    code->Release();
    return appendEntry(pixelShaders, entry, ps);
}

// Direct3D 11 wants a multiple of 16 for bytes. The buffer starts without data, so its contents
// are undefined until one of the set methods fills it.
ID3D11Buffer* cShaderDX11::createConstantBuffer(UINT bytes) {
    if (!device()) return nullptr;
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = bytes;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_CONSTANT_BUFFER;
    ID3D11Buffer* buffer = nullptr;
    return SUCCEEDED(device()->CreateBuffer(&desc, nullptr, &buffer)) ? buffer : nullptr;
}

bool cShaderDX11::createConstantBuffers() {
    // 64 bytes hold one matrix and 128 hold two.
    if (!matrixBuffer) matrixBuffer = createConstantBuffer(64);
    if (!objectBuffer) objectBuffer = createConstantBuffer(128);
    if (!matrixBuffer || !objectBuffer) return false;
    // The order of these pushes fixes the shader registers: apply binds the lists from slot 0, so
    // the projection is b0 and the view and world pair b1 in both stages.
    vertexConstantBuffers.push_back(matrixBuffer);
    vertexConstantBuffers.push_back(objectBuffer);
    pixelConstantBuffers.push_back(matrixBuffer);
    pixelConstantBuffers.push_back(objectBuffer);
    return true;
}

bool cShaderDX11::createExtraConstantBuffer() {
    // This buffer stays out of the lists; apply binds it by itself at pixel slot 2. Its 32 bytes
    // are the eight floats of setExtraConstants.
    if (!extraBuffer) extraBuffer = createConstantBuffer(32);
    return extraBuffer != nullptr;
}

// The buffer takes the next slot of its stage, 2 for the first one added after
// createConstantBuffers. In the pixel stage extraBuffer, if created, is bound to that slot
// afterwards.
void cShaderDX11::addConstantBuffer(bool pixelStage, ID3D11Buffer* buffer) {
    (pixelStage ? pixelConstantBuffers : vertexConstantBuffers).push_back(buffer);
}

void cShaderDX11::setProjection(const Mat4& projection) {
    if (!matrixBuffer || !context()) return;
    const Mat4 t = transposed(projection);
    context()->UpdateSubresource(matrixBuffer, 0, nullptr, &t, 0, 0);
}

void cShaderDX11::setDefaultProjection() {
    if (matrixBuffer) setProjection(shaderDefaultProjection());
}

void cShaderDX11::setScreenProjection() { setProjection(shaderScreenProjection()); }

void cShaderDX11::setMatrices(const Mat4& first, const Mat4& second) {
    if (!objectBuffer || !context()) return;
    // The first matrix fills bytes 0 to 63 and the second 64 to 127. setWorld passes the view
    // first and the world second, and shaders must declare them in that order.
    const Mat4 both[2] = {transposed(first), transposed(second)};
    context()->UpdateSubresource(objectBuffer, 0, nullptr, both, 0, 0);
}

void cShaderDX11::setWorld(const Mat4& world) {
    if (!objectBuffer) return;
    const cCameraBase* camera = cameraGet(currentCameraNumber());
    // dynamic_cast gives null for a null camera as well, so without a camera the view stays
    // identity.
    const auto* own = dynamic_cast<const cCameraDX11*>(camera);
    Mat4 view = mat4Identity();
    if (own && own->matrixOverride) {
        view = own->overrideView;
        setProjection(own->overrideProjection);
    } else {
        if (camera) view = camera->view;
        // The projection is written on every call, so one set earlier, by setScreenProjection for
        // instance, does not survive setWorld.
        setDefaultProjection();
    }
    setMatrices(view, world);
}

void cShaderDX11::setObject(objectRecord* object) {
    if (object) setWorld(object->worldMatrix);
}

void cShaderDX11::setViewProjection(const Mat4& view, const Mat4& projection) {
    setProjection(projection);
    // The world matrix is identity here, so the vertices must already be in world space.
    setMatrices(view, mat4Identity());
}

void cShaderDX11::setExtraConstants(float a, float b, float c, const float d[4]) {
    if (!extraBuffer || !context() || !d) return;
    // d fills the first four-float register and a, b and c the second; the closing 0 pads it to 16
    // bytes.
    const float values[8] = {d[0], d[1], d[2], d[3], a, b, c, 0.0f};
    context()->UpdateSubresource(extraBuffer, 0, nullptr, values, 0, 0);
}

// Binds the state for a draw but issues none. All checks come before the first binding, so a
// refused call leaves the context as it was.
void cShaderDX11::apply(ID3D11Buffer* vertexBuffer, ID3D11Buffer* indexBuffer, int vertexIndex, int pixelIndex) {
    ID3D11DeviceContext* c = context();
    if (!c || !vertexBuffer || !matrixBuffer || !objectBuffer) return;
    if (vertexIndex < 0 || pixelIndex < 0 || static_cast<size_t>(vertexIndex) >= vertexShaders.size() ||
        static_cast<size_t>(pixelIndex) >= pixelShaders.size())
        return;
    ID3D11VertexShader* vs = vertexShaders[static_cast<size_t>(vertexIndex)].shader;
    ID3D11PixelShader* ps = pixelShaders[static_cast<size_t>(pixelIndex)].shader;
    if (!vs || !ps) return;
    c->IASetInputLayout(inputLayout);
    const UINT stride = static_cast<UINT>(vertexStride), offset = 0;
    c->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    // Indices count as 16-bit unless indices32 is set. A null index buffer is allowed and unbinds
    // the current one, for draws without indices.
    c->IASetIndexBuffer(indexBuffer, indexBuffer && indices32 ? DXGI_FORMAT_R32_UINT : DXGI_FORMAT_R16_UINT, 0);
    c->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLELIST);
    c->VSSetShader(vs, nullptr, 0);
    if (!vertexConstantBuffers.empty())
        c->VSSetConstantBuffers(0, static_cast<UINT>(vertexConstantBuffers.size()), vertexConstantBuffers.data());
    c->PSSetShader(ps, nullptr, 0);
    if (!pixelConstantBuffers.empty())
        c->PSSetConstantBuffers(0, static_cast<UINT>(pixelConstantBuffers.size()), pixelConstantBuffers.data());
    // This must follow the list binding above, which could otherwise overwrite slot 2.
    if (extraBuffer) c->PSSetConstantBuffers(2, 1, &extraBuffer);
}

// The caller owns the returned buffer. Null means no device, zero bytes or a failed creation.
ID3D11Buffer* cShaderDX11::createBuffer(UINT bytes, bool indexBuffer, bool dynamic, const void* initialData) {
    if (!device() || bytes == 0) return nullptr;
    D3D11_BUFFER_DESC desc{};
    desc.ByteWidth = bytes;
    desc.Usage = dynamic ? D3D11_USAGE_DYNAMIC : D3D11_USAGE_DEFAULT;
    desc.BindFlags = indexBuffer ? D3D11_BIND_INDEX_BUFFER : D3D11_BIND_VERTEX_BUFFER;
    // A dynamic buffer needs CPU write access so that it can be mapped; a default one is updated
    // through the context instead.
    desc.CPUAccessFlags = dynamic ? D3D11_CPU_ACCESS_WRITE : 0;
    D3D11_SUBRESOURCE_DATA data{};
    data.pSysMem = initialData;
    ID3D11Buffer* buffer = nullptr;
    // The description is passed only when there is data, because Direct3D rejects one whose
    // pSysMem is null. initialData must hold at least the given number of bytes.
    return SUCCEEDED(device()->CreateBuffer(&desc, initialData ? &data : nullptr, &buffer)) ? buffer : nullptr;
}

ID3D11Buffer* cShaderDX11::createVertexBuffer(UINT bytes, bool dynamic, const void* initialData) {
    return createBuffer(bytes, false, dynamic, initialData);
}

// Here dynamic comes before bytes, the reverse of createVertexBuffer. A bool and a UINT convert
// into each other silently, so swapped arguments would still compile.
ID3D11Buffer* cShaderDX11::createIndexBuffer(bool dynamic, UINT bytes, const void* initialData) {
    return createBuffer(bytes, true, dynamic, initialData);
}

}  // namespace K3D
