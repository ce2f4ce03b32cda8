// D3DX meshes as plain in-memory containers: vertices in a declaration's layout, 16- or 32-bit
// indices, clones into another layout and vertex normals from the faces.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/d3d9/d3d9_internal.h"
#include "platform/d3d9/d3dx9.h"

namespace {

using platform::d3d9::elementsOfFVF;
using platform::d3d9::sizeOfDeclType;

// Compares the elements pairwise in order, so the same elements listed in another order count as
// different. Method is not part of the comparison. fvfOf uses this to accept or reject the code it
// has put together.
bool sameElements(const std::vector<D3DVERTEXELEMENT9>& a, const std::vector<D3DVERTEXELEMENT9>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Stream != b[i].Stream || a[i].Offset != b[i].Offset || a[i].Type != b[i].Type || a[i].Usage != b[i].Usage ||
            a[i].UsageIndex != b[i].UsageIndex)
            return false;
    return true;
}

// The flexible-format code of a declaration, or 0 when it has none.
DWORD fvfOf(const std::vector<D3DVERTEXELEMENT9>& elements) {
    // The code is put together from the usages alone, then expanded again with elementsOfFVF and
    // compared with the input. Offsets, types or an order that the flexible format cannot express
    // fail that comparison and give 0, so the cases below need no checks of their own.
    DWORD fvf = 0;
    DWORD sets = 0;
    for (const D3DVERTEXELEMENT9& e : elements) {
        switch (e.Usage) {
            case D3DDECLUSAGE_POSITION: fvf |= e.Type == D3DDECLTYPE_FLOAT4 ? D3DFVF_XYZW : D3DFVF_XYZ; break;
            case D3DDECLUSAGE_POSITIONT: fvf |= D3DFVF_XYZRHW; break;
            case D3DDECLUSAGE_NORMAL: fvf |= D3DFVF_NORMAL; break;
            case D3DDECLUSAGE_PSIZE: fvf |= D3DFVF_PSIZE; break;
            case D3DDECLUSAGE_COLOR: fvf |= e.UsageIndex == 0 ? D3DFVF_DIFFUSE : D3DFVF_SPECULAR; break;
            case D3DDECLUSAGE_TEXCOORD: {
                // The count comes from the highest index, since the format code stores a number of
                // sets and cannot name single ones. A declaration with just TEXCOORD1 gives 2
                // here, and the final comparison has to settle whether that fits.
                sets = std::max<DWORD>(sets, e.UsageIndex + 1u);
                DWORD size = e.Type == D3DDECLTYPE_FLOAT1   ? D3DFVF_TEXTUREFORMAT1
                             : e.Type == D3DDECLTYPE_FLOAT3 ? D3DFVF_TEXTUREFORMAT3
                             : e.Type == D3DDECLTYPE_FLOAT4 ? D3DFVF_TEXTUREFORMAT4
                                                            : D3DFVF_TEXTUREFORMAT2;
                // Each set has two bits, starting at bit 16. A FLOAT3 set with index 1 adds 1 <<
                // 18 = 0x40000. D3DFVF_TEXTUREFORMAT2 is 0, so a two-component set adds no bits.
                fvf |= size << (16 + 2 * e.UsageIndex);
                break;
            }
            default: return 0;
        }
    }
    fvf |= std::min<DWORD>(sets, 8) << D3DFVF_TEXCOUNT_SHIFT;
    return sameElements(elementsOfFVF(fvf), elements) ? fvf : 0;
}

// The stride is the furthest end of an element, not the sum of the sizes, so gaps count and order
// does not matter. A FLOAT3 at offset 0 and a FLOAT2 at offset 16 give max(12, 24) = 24.
UINT strideOf(const std::vector<D3DVERTEXELEMENT9>& elements) {
    UINT stride = 0;
    for (const D3DVERTEXELEMENT9& e : elements) stride = std::max<UINT>(stride, e.Offset + sizeOfDeclType(e.Type));
    return stride;
}

// Relies on FLOAT1 to FLOAT4 being the lowest type values, 0 to 3.
bool isFloatType(BYTE type) { return type <= D3DDECLTYPE_FLOAT4; }

// Copies elements up to the end marker, whose Stream is 0xFF, without copying the marker. It fails
// on an empty declaration, a stream other than 0, or no marker within MAX_FVF_DECL_SIZE entries.
// An accepted list therefore has at most MAX_FVF_DECL_SIZE - 1 elements.
bool readDeclaration(const D3DVERTEXELEMENT9* declaration, std::vector<D3DVERTEXELEMENT9>& out) {
    out.clear();
    for (UINT i = 0; i < MAX_FVF_DECL_SIZE; ++i) {
        if (declaration[i].Stream == 0xFF) return !out.empty();
        if (declaration[i].Stream != 0 || declaration[i].Type >= D3DDECLTYPE_UNUSED) return false;
        out.push_back(declaration[i]);
    }
    return false;
}

// Sizes and layout are fixed at construction, and neither byte vector is resized afterwards.
// Pointers from the lock methods and from vertex() therefore hold for the life of the mesh.
class Mesh : public com::Counted<ID3DXMesh> {
public:
    Mesh(DWORD faces, DWORD vertices, DWORD options, std::vector<D3DVERTEXELEMENT9> elements, IDirect3DDevice9* device)
        : faces_(faces), vertices_(vertices), options_(options), elements_(std::move(elements)), device_(device) {
        // The stride must be known before the vertex bytes are sized from it. With 4 vertices of
        // 24 bytes and 2 faces of 16-bit indices, the buffers take 96 and 2 * 3 * 2 = 12 bytes,
        // all zero at first.
        stride_ = strideOf(elements_);
        fvf_ = fvfOf(elements_);
        vertexBytes_.assign(static_cast<size_t>(vertices_) * stride_, 0);
        indexBytes_.assign(static_cast<size_t>(faces_) * 3 * indexSize(), 0);
        // The mesh keeps its own reference to the device, which the destructor gives back; a null
        // device is allowed.
        if (device_) device_->AddRef();
    }
    ~Mesh() override {
        if (device_) device_->Release();
    }

    DWORD GetNumFaces() override { return faces_; }
    DWORD GetNumVertices() override { return vertices_; }
    DWORD GetFVF() override { return fvf_; }
    HRESULT GetDeclaration(D3DVERTEXELEMENT9 declaration[MAX_FVF_DECL_SIZE]) override {
        if (!declaration) return D3DERR_INVALIDCALL;
        // The caller's array must have room for MAX_FVF_DECL_SIZE entries. The limit in
        // readDeclaration leaves one of them free for the end marker.
        std::copy(elements_.begin(), elements_.end(), declaration);
        declaration[elements_.size()] = D3DDECL_END();
        return D3D_OK;
    }
    DWORD GetNumBytesPerVertex() override { return stride_; }
    DWORD GetOptions() override { return options_; }
    HRESULT GetDevice(IDirect3DDevice9** device) override {
        if (!device) return D3DERR_INVALIDCALL;
        *device = device_;
        // The caller receives a reference of its own and has to release it. Without a device the
        // result is null together with an error.
        if (device_) device_->AddRef();
        return device_ ? D3D_OK : D3DERR_INVALIDCALL;
    }
    HRESULT CloneMeshFVF(DWORD options, DWORD fvf, IDirect3DDevice9* device, ID3DXMesh** clone) override {
        std::vector<D3DVERTEXELEMENT9> elements = elementsOfFVF(fvf);
        if (elements.empty()) return D3DERR_INVALIDCALL;
        return cloneInto(options, std::move(elements), device, clone);
    }
    HRESULT CloneMesh(DWORD options, const D3DVERTEXELEMENT9* declaration, IDirect3DDevice9* device,
                      ID3DXMesh** clone) override {
        std::vector<D3DVERTEXELEMENT9> elements;
        if (!declaration || !readDeclaration(declaration, elements)) return D3DERR_INVALIDCALL;
        return cloneInto(options, std::move(elements), device, clone);
    }
    // Hands out the storage itself, so writes take effect at once and unlocking has nothing to do.
    // The flags are ignored, and locks are neither counted nor exclusive.
    HRESULT LockVertexBuffer(DWORD, void** data) override {
        if (!data) return D3DERR_INVALIDCALL;
        *data = vertexBytes_.empty() ? nullptr : vertexBytes_.data();
        return D3D_OK;
    }
    HRESULT UnlockVertexBuffer() override { return D3D_OK; }
    HRESULT LockIndexBuffer(DWORD, void** data) override {
        if (!data) return D3DERR_INVALIDCALL;
        *data = indexBytes_.empty() ? nullptr : indexBytes_.data();
        return D3D_OK;
    }
    HRESULT UnlockIndexBuffer() override { return D3D_OK; }

    const std::vector<D3DVERTEXELEMENT9>& elements() const { return elements_; }
    BYTE* vertex(DWORD i) { return vertexBytes_.data() + static_cast<size_t>(i) * stride_; }
    // i counts indices, not faces: corner c of face f is f * 3 + c. The value is copied out
    // bytewise because the storage is a plain byte array, and 16-bit values are widened to DWORD.
    DWORD index(size_t i) const {
        if (options_ & D3DXMESH_32BIT) {
            DWORD v;
            std::memcpy(&v, indexBytes_.data() + i * 4, 4);
            return v;
        }
        WORD v;
        std::memcpy(&v, indexBytes_.data() + i * 2, 2);
        return v;
    }
    void setIndex(size_t i, DWORD value) {
        if (options_ & D3DXMESH_32BIT) {
            std::memcpy(indexBytes_.data() + i * 4, &value, 4);
        } else {
            // A 16-bit mesh keeps just the low half of the value. The limit of 65536 vertices at
            // creation and cloning means that a valid index, at most 65535, fits.
            WORD v = static_cast<WORD>(value);
            std::memcpy(indexBytes_.data() + i * 2, &v, 2);
        }
    }

private:
    UINT indexSize() const { return (options_ & D3DXMESH_32BIT) ? 4 : 2; }

    // Both clone methods end here. Elements are matched by usage and usage index, so offsets,
    // order and types may differ between the layouts. Without a device argument the clone takes
    // this mesh's device.
    HRESULT cloneInto(DWORD options, std::vector<D3DVERTEXELEMENT9> elements, IDirect3DDevice9* device, ID3DXMesh** clone) {
        if (!clone) return D3DERR_INVALIDCALL;
        if (!(options & D3DXMESH_32BIT) && vertices_ > 65536) return D3DERR_INVALIDCALL;
        auto* made = new Mesh(faces_, vertices_, options, std::move(elements), device ? device : device_);
        for (const D3DVERTEXELEMENT9& to : made->elements_) {
            auto from = std::find_if(elements_.begin(), elements_.end(), [&](const D3DVERTEXELEMENT9& e) {
                return e.Usage == to.Usage && e.UsageIndex == to.UsageIndex;
            });
            if (from == elements_.end()) continue;   // a new element starts as zeros
            for (DWORD v = 0; v < vertices_; ++v) {
                const BYTE* src = vertex(v) + from->Offset;
                BYTE* dst = made->vertex(v) + to.Offset;
                if (from->Type == to.Type) {
                    std::memcpy(dst, src, sizeOfDeclType(to.Type));
                } else if (isFloatType(from->Type) && isFloatType(to.Type)) {
                    // Between float types the shared leading components are copied: FLOAT2 to
                    // FLOAT3 moves 8 bytes and leaves the third component zero. Other type changes
                    // copy nothing, and the element keeps its zeros.
                    std::memcpy(dst, src, std::min(sizeOfDeclType(from->Type), sizeOfDeclType(to.Type)));
                }
            }
        }
        // Going through index and setIndex converts between 16- and 32-bit indices when the
        // options of the two meshes differ.
        for (size_t i = 0; i < static_cast<size_t>(faces_) * 3; ++i) made->setIndex(i, index(i));
        *clone = made;
        return D3D_OK;
    }

    DWORD faces_, vertices_, options_;
    std::vector<D3DVERTEXELEMENT9> elements_;
    IDirect3DDevice9* device_;
    UINT stride_ = 0;
    DWORD fvf_ = 0;
    std::vector<BYTE> vertexBytes_;
    std::vector<BYTE> indexBytes_;
};

}  // namespace

HRESULT D3DXCreateMesh(DWORD faces, DWORD vertices, DWORD options, const D3DVERTEXELEMENT9* declaration,
                       IDirect3DDevice9* device, ID3DXMesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    std::vector<D3DVERTEXELEMENT9> elements;
    // Meshes without faces or vertices are refused, so the buffers are normally not empty. The
    // output was set to null before this point, so a failed call leaves no stale pointer.
    if (!declaration || !readDeclaration(declaration, elements) || faces == 0 || vertices == 0) return D3DERR_INVALIDCALL;
    if (!(options & D3DXMESH_32BIT) && vertices > 65536) return D3DERR_INVALIDCALL;
    *mesh = new Mesh(faces, vertices, options, std::move(elements), device);
    return D3D_OK;
}

HRESULT D3DXCreateMeshFVF(DWORD faces, DWORD vertices, DWORD options, DWORD fvf, IDirect3DDevice9* device,
                          ID3DXMesh** mesh) {
    if (!mesh) return D3DERR_INVALIDCALL;
    *mesh = nullptr;
    std::vector<D3DVERTEXELEMENT9> elements = elementsOfFVF(fvf);
    if (elements.empty()) return D3DERR_INVALIDCALL;
    // D3DXCreateMesh reads up to an end marker, which the expanded list has to be given here.
    elements.push_back(D3DDECL_END());
    return D3DXCreateMesh(faces, vertices, options, elements.data(), device, mesh);
}

HRESULT D3DXComputeNormals(ID3DXBaseMesh* base, const DWORD*) {
    // The cast is unchecked, so the argument must be a mesh made by this file's create or clone
    // functions. The adjacency argument is ignored.
    auto* mesh = static_cast<Mesh*>(base);
    if (!mesh) return D3DERR_INVALIDCALL;
    const auto& elements = mesh->elements();
    auto find = [&](BYTE usage) {
        return std::find_if(elements.begin(), elements.end(),
                            [&](const D3DVERTEXELEMENT9& e) { return e.Usage == usage && e.UsageIndex == 0; });
    };
    auto position = find(D3DDECLUSAGE_POSITION);
    auto normal = find(D3DDECLUSAGE_NORMAL);
    // The position may have a fourth component, which is not read. The normal must be FLOAT3,
    // because exactly 12 bytes are written per vertex at the end.
    if (position == elements.end() || normal == elements.end() || normal->Type != D3DDECLTYPE_FLOAT3 ||
        position->Type < D3DDECLTYPE_FLOAT3 || position->Type > D3DDECLTYPE_FLOAT4)
        return D3DERR_INVALIDCALL;
    DWORD vertices = mesh->GetNumVertices();
    std::vector<D3DXVECTOR3> sums(vertices);
    auto at = [&](DWORD v) {
        D3DXVECTOR3 p;
        std::memcpy(&p, mesh->vertex(v) + position->Offset, sizeof(float) * 3);
        return p;
    };
    for (DWORD f = 0; f < mesh->GetNumFaces(); ++f) {
        DWORD i0 = mesh->index(f * 3), i1 = mesh->index(f * 3 + 1), i2 = mesh->index(f * 3 + 2);
        // A face with an index past the vertices adds nothing; using it would read and write
        // outside the buffers.
        if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
        // For corners (0,0,0), (0,1,0) and (1,0,0), the edges are (0,1,0) and (1,0,0) and the
        // cross product is (0,0,-1), towards a viewer on the negative z side.
        D3DXVECTOR3 e1 = at(i1) - at(i0), e2 = at(i2) - at(i0), n;
        // Clockwise faces, as Direct3D draws them, face the side this cross product points to.
        D3DXVec3Cross(&n, &e1, &e2);
        // The cross product is added at full length, which is twice the face's area, so large
        // faces weigh more in a shared vertex than small ones.
        for (DWORD i : {i0, i1, i2}) sums[i] = sums[i] + n;
    }
    // Writing waits until all faces are summed, since a vertex may belong to any number of them.
    // Vertices at the same place with different indices are not merged and keep separate normals.
    for (DWORD v = 0; v < vertices; ++v) {
        D3DXVECTOR3 n;
        D3DXVec3Normalize(&n, &sums[v]);
        std::memcpy(mesh->vertex(v) + normal->Offset, &n, sizeof(float) * 3);
    }
    return D3D_OK;
}
