// Layout operations of the Direct3D 9 mesh and its buffer copies.
#include "engine3d/core/mesh_dx9.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/mesh_stream_builder.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/core/vertex_format.h"
#include "framework/window/KWindowD3D9.h"

// Changes a mesh record's vertex layout by turning it into a temporary D3DX mesh, letting D3DX or
// the tangent pass rework that, and copying the result back. makeD3DXMesh and readBackD3DXMesh are
// the two ends of this path; the layout operations differ in what they do in between. The way back
// sets up the record's arrays anew, so pointers into them must not be kept across such a call. A
// second group of methods copies vertices and indices between the record and locked device
// buffers, cut to the shorter side.
void (*meshDrawRecordRelease)(K3D::cMesh* mesh) = nullptr;

namespace K3D {

namespace {

// Compared with the number of corners, not with the largest index: 21845 triangles have 65535
// corners and stay in 16 bits, 21846 have 65538 and do not.
constexpr int kMax16BitIndices = 65535;
constexpr int kDeclSize = static_cast<int>(MAX_FVF_DECL_SIZE);

// D3DLOCK_NOOVERWRITE promises Direct3D that vertices still being drawn are left alone, so the
// lock need not wait. A null object gets an ordinary lock.
DWORD lockFlags(const objectRecord* object) {
    return object && object->dynamicVertices == 1 ? D3DLOCK_NOOVERWRITE : 0;
}

int elementCount(const D3DVERTEXELEMENT9* d) {
    // The bound is tested before the element, so a table without an end marker (stream 0xFF) stops
    // at kDeclSize instead of being read past its end.
    int n = 0;
    while (n < kDeclSize && d[n].Stream != 0xFF) ++n;
    return n;
}

D3DVERTEXELEMENT9 element(WORD offset, BYTE type, BYTE usage, BYTE index) {
    return {0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index};
}

// The record's index list, entry by entry, in any width.
uint32_t recordIndex(const cMesh& m, size_t i) {
    // A non-empty 32-bit list wins over the 16-bit one. A position past the end reads as vertex 0.
    if (!m.indices32.empty()) return i < m.indices32.size() ? m.indices32[i] : 0;
    return i < m.indices.size() ? m.indices[i] : 0;
}

size_t recordIndexCount(const cMesh& m) {
    // The list may hold fewer entries than indexCount claims: 30 entries with a count of 36 give
    // 30, and a negative count gives 0.
    const size_t held = !m.indices32.empty() ? m.indices32.size() : m.indices.size();
    return std::min(held, static_cast<size_t>(std::max(m.indexCount, 0)));
}

// The width sets the step as well as the value, so it must match the memory behind the pointer. A
// narrow write keeps the low 16 bits: 65537 is stored as 1.
void putIndex(void* to, size_t i, uint32_t value, bool wide) {
    if (wide)
        static_cast<uint32_t*>(to)[i] = value;
    else
        static_cast<uint16_t*>(to)[i] = static_cast<uint16_t>(value);
}

uint32_t getIndex(const void* from, size_t i, bool wide) {
    return wide ? static_cast<const uint32_t*>(from)[i] : static_cast<const uint16_t*>(from)[i];
}

// Runs fn on the locked bytes of a buffer and its size; a failed lock copies nothing.
template <typename Buffer, typename Desc, typename Fn>
bool withLocked(Buffer* buffer, DWORD flags, Fn fn) {
    if (!buffer) return false;
    // Starts zeroed, so a failed GetDesc leaves a size of 0 and the bounded copies move nothing.
    Desc desc{};
    buffer->GetDesc(&desc);
    void* data = nullptr;
    if (FAILED(buffer->Lock(0, 0, &data, flags)) || !data) return false;
    fn(static_cast<uint8_t*>(data), static_cast<size_t>(desc.Size), desc);
    buffer->Unlock();
    // True means that the lock held and fn ran. Callers cut their copies to the buffer without
    // reporting it.
    return true;
}

// A D3DX operation on the record: made into a mesh, changed, read back; nothing when the
// record cannot be made into one.
template <typename Change>
void throughD3DX(cMeshDX* self, objectRecord* object, uint32_t fvf, Change change) {
    ID3DXMesh* mesh = self->makeD3DXMesh(object, fvf);
    if (!mesh) return;
    // The change takes over the reference and hands one back: the same mesh, or a new one after
    // releasing the old. Whatever it returns is released below.
    mesh = change(mesh);
    self->readBackD3DXMesh(object, mesh);
    mesh->Release();
}

}  // namespace

cMeshDX::~cMeshDX() {
    if (!effectShared) delete effect;
    effect = nullptr;
    // The callback is null until something sets it, and meshes must still be destroyable then. It
    // runs before the vertex declaration is released and before the base class goes.
    if (drawRecord && meshDrawRecordRelease) meshDrawRecordRelease(this);
    if (vertexDeclaration) vertexDeclaration->Release();
}

// Gives each element's place in 4-byte words from the start of a vertex: a normal at byte 12
// becomes nx 3, ny 4, nz 5. The declaration counts only while fvf is 0.
bool cMeshDX::getVertexFormat(vertexLayout& out) {
    out = vertexLayout();
    if (fvf) return fvfDecode(fvf, &out);
    for (int i = 0; i < kDeclSize && declaration[i].Stream != 0xFF; ++i) {
        const D3DVERTEXELEMENT9& e = declaration[i];
        const int a = e.Offset / 4;
        switch (e.Usage) {
            case D3DDECLUSAGE_POSITION: out.x = a, out.y = a + 1, out.z = a + 2; break;
            case D3DDECLUSAGE_POSITIONT: out.x = a, out.y = a + 1, out.z = a + 2, out.extra = a + 3; break;
            case D3DDECLUSAGE_PSIZE: out.pointSize = a; break;
            case D3DDECLUSAGE_NORMAL: out.nx = a, out.ny = a + 1, out.nz = a + 2; break;
            case D3DDECLUSAGE_COLOR:
                if (e.UsageIndex == 0) out.diffuse = a;
                if (e.UsageIndex == 1) out.specular = a;
                break;
            case D3DDECLUSAGE_TEXCOORD: {
                if (e.UsageIndex >= kMaxTextureSets) break;
                int32_t* t = out.tex[e.UsageIndex];
                // A coordinate type other than two to four floats reports just this first word.
                t[0] = a;
                if (e.Type == D3DDECLTYPE_FLOAT2) t[1] = a + 1;
                if (e.Type == D3DDECLTYPE_FLOAT3) t[1] = a + 1, t[2] = a + 2;
                if (e.Type == D3DDECLTYPE_FLOAT4) t[1] = a + 1, t[2] = a + 2, t[3] = a + 3;
                break;
            }
            // The tangent frame reaches the shaders as texture sets 1 and 2.
            case D3DDECLUSAGE_TANGENT:
            case D3DDECLUSAGE_BINORMAL: {
                // Ordinary coordinate sets 1 and 2 use the same slots, so when a declaration has
                // both kinds, the later element writes over the earlier one's words.
                int32_t* t = out.tex[e.Usage == D3DDECLUSAGE_TANGENT ? 1 : 2];
                for (int k = 0; k < 4; ++k) t[k] = a + k;
                break;
            }
            default: break;
        }
    }
    out.words = vertexSize / 4;
    out.bytes = vertexSize;
    return true;
}

// Changes the record on the way: a strip or fan is turned into a list, and a record without
// indices gets a running sequence. These changes stay even if the final clone fails and null is
// returned. The caller owns the returned reference.
ID3DXMesh* cMeshDX::makeD3DXMesh(objectRecord* object, uint32_t code) {
    if (vertexCount > kMaxConvertedVertices || vertexCount <= 0 || vertexSize <= 0) return nullptr;
    // Without a primitive count, whole triangles are counted from the drawn vertices: 36 give 12,
    // while 2 give 0 and end the call.
    const int faces = primitiveCount ? primitiveCount : drawVertexCount / 3;
    if (faces <= 0) return nullptr;
    const size_t corners = 3 * static_cast<size_t>(faces);
    // Follows the corners rather than the vertices, because the sequence made below numbers every
    // corner. For 21846 triangles it runs up to 65537, too much for 16 bits.
    const bool wide = corners > kMax16BitIndices;
    const DWORD options = D3DXMESH_MANAGED | (wide ? D3DXMESH_32BIT : 0);
    ID3DXMesh* mesh = nullptr;
    const HRESULT made =
        fvf ? D3DXCreateMeshFVF(static_cast<DWORD>(faces), static_cast<DWORD>(vertexCount), options, fvf, g_d3d9Device,
                                &mesh)
            : D3DXCreateMesh(static_cast<DWORD>(faces), static_cast<DWORD>(vertexCount), options, declaration,
                             g_d3d9Device, &mesh);
    if (FAILED(made) || !mesh) return nullptr;
    // Must come before the indices are read, since the index buffer is filled with three corners
    // per triangle.
    meshStripFanToList(this);
    if (!hasIndices()) {
        std::vector<uint32_t> sequence(corners);
        for (size_t i = 0; i < corners; ++i) sequence[i] = static_cast<uint32_t>(i);
        if (wide)
            indices32 = std::move(sequence);
        else
            indices.assign(sequence.begin(), sequence.end());
        indexCount = static_cast<int32_t>(corners);
    }
    void* data = nullptr;
    if (SUCCEEDED(mesh->LockIndexBuffer(0, &data)) && data) {
        const size_t given = recordIndexCount(*this);
        // Every corner is written even if the record is short of indices, so no entry stays
        // undefined: 300 corners with 280 indices end in twenty zeros.
        for (size_t i = 0; i < corners; ++i) putIndex(data, i, i < given ? recordIndex(*this, i) : 0, wide);
        mesh->UnlockIndexBuffer();
    }
    if (SUCCEEDED(mesh->LockVertexBuffer(lockFlags(object), &data)) && data) {
        const size_t room = static_cast<size_t>(vertexCount) * mesh->GetNumBytesPerVertex();
        // Bounded by what the record claims, what it really holds and what the mesh has room for,
        // as the mesh's stride comes from its layout and not from vertexSize.
        std::memcpy(data, vertices.data(),
                    std::min({static_cast<size_t>(vertexCount) * vertexSize, vertices.size(), room}));
        mesh->UnlockVertexBuffer();
    }
    // Code 0 keeps the layout. Otherwise the source is released before the clone is checked, so it
    // goes in either case.
    if (code) {
        ID3DXMesh* clone = nullptr;
        const HRESULT cloned = mesh->CloneMeshFVF(wide ? D3DXMESH_32BIT : 0, code, g_d3d9Device, &clone);
        mesh->Release();
        return SUCCEEDED(cloned) ? clone : nullptr;
    }
    return mesh;
}

// The mesh is only read here and stays the caller's to release. If the new layout cannot be set
// up, no data is copied, yet indicesChanged is still raised.
void cMeshDX::readBackD3DXMesh(objectRecord*, ID3DXMesh* mesh) {
    if (!mesh) return;
    size_t v = mesh->GetNumVertices();
    const size_t faces = mesh->GetNumFaces();
    size_t i = 3 * faces;
    // A 16-bit list cannot hold this many corners: one vertex per corner instead.
    const bool unindexed = i != 0 && i > kMax16BitIndices && indices32.empty();
    // 21846 triangles become 65538 vertices without indices. That is above kMaxConvertedVertices,
    // so makeD3DXMesh turns down a record of this size.
    if (unindexed) {
        v = i;
        i = 0;
    }
    const bool had32 = !indices32.empty();
    const DWORD code = mesh->GetFVF();
    D3DVERTEXELEMENT9 elements[MAX_FVF_DECL_SIZE];
    bool laidOut = false;
    // GetFVF answers 0 for a layout that no code can express; the declaration is copied then.
    if (code) {
        laidOut = had32 ? meshSetupVertexFormat32(this, code, static_cast<int>(v), static_cast<int>(i))
                        : meshSetupVertexFormat(this, code, static_cast<int>(v), static_cast<int>(i));
    } else if (SUCCEEDED(mesh->GetDeclaration(elements))) {
        laidOut = setDeclaration(elements, static_cast<int>(mesh->GetNumBytesPerVertex()), static_cast<int>(v),
                                 static_cast<int>(i));
    }
    if (laidOut) {
        const size_t stride = mesh->GetNumBytesPerVertex();
        const bool wide = (mesh->GetOptions() & D3DXMESH_32BIT) != 0;
        void* from = nullptr;
        void* corners = nullptr;
        if (SUCCEEDED(mesh->LockVertexBuffer(D3DLOCK_READONLY, &from)) && from) {
            // The source advances by the mesh's stride and the target by vertexSize, so only the
            // bytes common to both are copied.
            const size_t size = std::min(stride, static_cast<size_t>(vertexSize));
            if (unindexed) {
                if (SUCCEEDED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &corners)) && corners) {
                    const size_t stored = mesh->GetNumVertices();
                    // Corner c receives the vertex its index names: with indices 0 1 2 0 2 3,
                    // vertices 3 and 4 of the record are copies of mesh vertices 0 and 2.
                    for (size_t c = 0; c < v && (c + 1) * vertexSize <= vertices.size(); ++c) {
                        const uint32_t at = getIndex(corners, c, wide);
                        if (at < stored)
                            std::memcpy(vertices.data() + c * vertexSize, static_cast<uint8_t*>(from) + at * stride,
                                        size);
                    }
                    mesh->UnlockIndexBuffer();
                }
            } else {
                for (size_t c = 0; c < v && (c + 1) * vertexSize <= vertices.size(); ++c)
                    std::memcpy(vertices.data() + c * vertexSize, static_cast<uint8_t*>(from) + c * stride, size);
                if (i && SUCCEEDED(mesh->LockIndexBuffer(D3DLOCK_READONLY, &corners)) && corners) {
                    for (size_t c = 0; c < i; ++c) {
                        const uint32_t at = getIndex(corners, c, wide);
                        if (c < indices32.size()) indices32[c] = at;
                        else if (c < indices.size()) indices[c] = static_cast<uint16_t>(at);
                    }
                    mesh->UnlockIndexBuffer();
                }
            }
            mesh->UnlockVertexBuffer();
        }
        // A D3DX mesh holds only triangle lists, so the type and count must follow it, whatever
        // the record drew before.
        primitiveType = kTriangleList;
        primitiveCount = static_cast<int32_t>(faces);
        drawVertexCount = vertexCount;
    }
    indicesChanged = 1;
}

// Switches the record to a declaration; fvf has to become 0, since a non-zero code would take
// precedence elsewhere. The size is taken as given, not worked out from the elements. A false
// answer does not bring the old layout back.
bool cMeshDX::setDeclaration(const D3DVERTEXELEMENT9* elements, int size, int count, int corners) {
    if (!elements) return false;
    fvf = 0;
    vertexSize = size;
    const int n = elementCount(elements);
    // End markers fill the rest of the table, so nothing of a longer earlier layout remains.
    for (int k = 0; k < kDeclSize; ++k) declaration[k] = k < n ? elements[k] : D3DDECL_END();
    if (vertexDeclaration) vertexDeclaration->Release();
    // Cleared at once, because without a device no new object replaces it and the destructor would
    // release the old one twice.
    vertexDeclaration = nullptr;
    // Without a device (tools, tests) the record keeps its layout and gets no device object.
    if (g_d3d9Device && FAILED(g_d3d9Device->CreateVertexDeclaration(declaration, &vertexDeclaration))) return false;
    return meshAllocate(this, count, corners);
}

void cMeshDX::convertFvf(uint32_t code) {
    // A record with a declaration has fvf 0, so asking for code 0 does nothing.
    if (code == fvf) return;
    // The clone inside makeD3DXMesh is the whole conversion, which leaves nothing for the change
    // to do.
    throughD3DX(this, nullptr, code, [](ID3DXMesh* m) { return m; });
}

void cMeshDX::dropDeclaration() {
    ID3DXMesh* mesh = makeD3DXMesh(nullptr, baseFvf);
    // When no mesh can be made, baseVertices is kept.
    if (!mesh) return;
    readBackD3DXMesh(nullptr, mesh);
    baseVertices.clear();
    baseVertices.shrink_to_fit();
    mesh->Release();
}

// The counts come as indices, then vertices, the reverse of setDeclaration and meshAllocate. They
// size this mesh's arrays, and the copies below are cut to fit.
bool cMeshDX::copyFrom(cMesh& source, int corners, int count) {
    // Copying onto itself would free the arrays it copies from.
    if (&source == this) return true;
    if (source.fvf) {
        fvf = source.fvf;
        vertexLayout layout;
        getVertexFormat(layout);
        vertexSize = layout.bytes;
        if (!meshAllocate(this, count, corners)) return false;
    } else if (!setDeclaration(source.declaration, source.vertexSize, count, corners)) {
        return false;
    }
    const size_t bytes = std::min({static_cast<size_t>(std::max(source.vertexCount, 0)) * source.vertexSize,
                                   source.vertices.size(), vertices.size()});
    std::memcpy(vertices.data(), source.vertices.data(), bytes);
    if (!indices.empty()) {
        const size_t n = std::min(recordIndexCount(source), indices.size());
        // recordIndex reads whichever list the source uses, so 32-bit entries are narrowed to 16
        // bits here.
        for (size_t k = 0; k < n; ++k) indices[k] = static_cast<uint16_t>(recordIndex(source, k));
    }
    primitiveType = source.primitiveType;
    drawVertexCount = source.drawVertexCount;
    primitiveCount = source.primitiveCount ? source.primitiveCount : source.drawVertexCount / 3;
    return true;
}

// Code 0 keeps the layout. D3DXComputeNormals needs a normal element to write to; its result is
// not checked, so on failure the vertices come back as they were.
void cMeshDX::computeNormals() {
    throughD3DX(this, nullptr, 0, [](ID3DXMesh* m) {
        D3DXComputeNormals(m, nullptr);
        return m;
    });
}

// Normals that already exist are kept and not computed again.
void cMeshDX::addNormals() {
    throughD3DX(this, nullptr, 0, [](ID3DXMesh* m) {
        D3DVERTEXELEMENT9 d[MAX_FVF_DECL_SIZE];
        if (FAILED(m->GetDeclaration(d))) return m;
        const int n = elementCount(d);
        for (int k = 0; k < n; ++k)
            if (d[k].Usage == D3DDECLUSAGE_NORMAL) return m;
        // Both the new element and the end marker behind it need a place in the table.
        if (n + 1 >= kDeclSize) return m;
        // Appending at the old stride leaves existing offsets alone: a 20-byte vertex gets its
        // normal at 20 and grows to 32 bytes.
        d[n] = element(static_cast<WORD>(m->GetNumBytesPerVertex()), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
        d[n + 1] = D3DDECL_END();
        ID3DXMesh* clone = nullptr;
        if (FAILED(m->CloneMesh(D3DXMESH_SYSTEMMEM | (m->GetOptions() & D3DXMESH_32BIT), d, g_d3d9Device, &clone)))
            return m;
        m->Release();
        D3DXComputeNormals(clone, nullptr);
        return clone;
    });
}

// Appends the requested elements that are missing, then fills the frame and blend data. One mesh
// reference is passed along, replaced by the clone and perhaps by the tangent pass. If cloning
// fails, the mesh is read back with its old elements.
void cMeshDX::extendDeclaration(objectRecord* object, bool normal, bool tangent, bool binormal, bool colour,
                                bool blendData, int mode) {
    const bool blend = blendData && boneCount > 0 && !bones.empty();
    ID3DXMesh* mesh = makeD3DXMesh(object, 0);
    if (!mesh) return;
    D3DVERTEXELEMENT9 d[MAX_FVF_DECL_SIZE];
    if (SUCCEEDED(mesh->GetDeclaration(d))) {
        int n = elementCount(d);
        int offset = static_cast<int>(mesh->GetNumBytesPerVertex());
        auto has = [&](BYTE usage) {
            for (int k = 0; k < n; ++k)
                if (d[k].Usage == usage) return true;
            return false;
        };
        // Asked now because append changes both d and n, which has reads by reference.
        const bool hadNormal = has(D3DDECLUSAGE_NORMAL), hadColour = has(D3DDECLUSAGE_COLOR),
                   hadTangent = has(D3DDECLUSAGE_TANGENT), hadBinormal = has(D3DDECLUSAGE_BINORMAL);
        bool laterSets = false;
        for (int k = 0; k < n; ++k) laterSets |= d[k].Usage == D3DDECLUSAGE_TEXCOORD && d[k].UsageIndex > 0;
        // Mode 2 makes room for the blend data in the places of trailing extra coordinate sets.
        if (mode == 2 && laterSets)
            while (n > 0 && d[n - 1].Usage == D3DDECLUSAGE_TEXCOORD && d[n - 1].UsageIndex > 0) {
                --n;
                // Each dropped set counts as two floats. Position, normal and two sets take 40
                // bytes; without set 1 the next element starts at 32.
                offset -= 8;
            }
        bool frameAdded = false, blendAdded = false;
        int weightOffset = 0, boneOffset = 0;
        auto append = [&](BYTE type, BYTE usage, BYTE index, int bytes) {
            if (n + 1 >= kDeclSize) return false;
            d[n++] = element(static_cast<WORD>(offset), type, usage, index);
            offset += bytes;
            return true;
        };
        // The order of these calls fixes the layout. Position and one coordinate pair take 20
        // bytes; with all but colour added, the normal lies at 20, tangent at 32, binormal at 44,
        // weights at 56, bone numbers at 72, and the stride is 88.
        const bool normalAdded = normal && !hadNormal && append(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0, 12);
        frameAdded |= normalAdded;
        if (colour && !hadColour) append(D3DDECLTYPE_FLOAT1, D3DDECLUSAGE_COLOR, 0, 4);
        if (tangent && !hadTangent) frameAdded |= append(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_TANGENT, 0, 12);
        if (binormal && !hadBinormal) frameAdded |= append(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_BINORMAL, 0, 12);
        if (blend) {
            // Noted before append moves the offset on. The bone numbers must follow directly, as
            // fillBlendData clears 32 bytes from here.
            weightOffset = offset;
            if (append(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_TEXCOORD, 1, 16)) {
                boneOffset = offset;
                blendAdded = append(D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_TEXCOORD, 2, 16);
            }
        }
        d[n] = D3DDECL_END();
        ID3DXMesh* clone = nullptr;
        if (SUCCEEDED(mesh->CloneMesh(D3DXMESH_SYSTEMMEM | (mesh->GetOptions() & D3DXMESH_32BIT), d, g_d3d9Device,
                                      &clone))) {
            mesh->Release();
            mesh = clone;
            // A new normal element is empty; the tangent pass passes the normals it gets through.
            if (normalAdded) D3DXComputeNormals(mesh, nullptr);
            // No splitting is asked for, so vertices keep their numbers, which the bone influences
            // written next rely on. The old pointer may be released by the call.
            if (frameAdded) mesh = computeTangentFrame(mesh, false, false, true);
            if (blendAdded) {
                fillBlendData(mesh, weightOffset, boneOffset, static_cast<int>(mesh->GetNumBytesPerVertex()));
                shaderSkinned = 1;
            }
        }
    }
    readBackD3DXMesh(object, mesh);
    mesh->Release();
}

// Bones list their vertices, but the buffer needs it the other way round, so the influences are
// first gathered per vertex.
void cMeshDX::fillBlendData(ID3DXMesh* mesh, int weightOffset, int boneOffset, int stride) {
    if (!mesh || stride <= 0 || weightOffset < 0 || boneOffset < 0) return;
    const size_t v = mesh->GetNumVertices();
    // Each vertex's influences as (bone, weight), in bone order.
    std::vector<std::vector<std::pair<int, float>>> rows(v);
    const int b = std::min(boneCount, static_cast<int>(bones.size()));
    for (int bone = 0; bone < b; ++bone) {
        const boneInfluence& in = bones[bone];
        const size_t n = std::min({static_cast<size_t>(std::max(in.vertexCount, 0)), in.vertexIndices.size(),
                                   in.weights.size()});
        for (size_t k = 0; k < n; ++k) {
            const int32_t at = in.vertexIndices[k];
            if (at < 0 || static_cast<size_t>(at) >= v) continue;
            auto& row = rows[at];
            auto same = std::find_if(row.begin(), row.end(), [&](const auto& p) { return p.first == bone; });
            // If a bone names a vertex twice, the later weight replaces the earlier; they are not
            // added.
            if (same != row.end())
                same->second = in.weights[k];
            else
                row.push_back({bone, in.weights[k]});
        }
    }
    // The last test covers the 32 bytes cleared from the weight offset. Offsets 32 and 48 just fit
    // a stride of 64; with 60 nothing is written.
    const bool fits = weightOffset + 16 <= stride && boneOffset + 16 <= stride && weightOffset + 32 <= stride;
    void* data = nullptr;
    if (!fits || FAILED(mesh->LockVertexBuffer(0, &data)) || !data) return;
    for (size_t vertex = 0; vertex < v; ++vertex) {
        float weight[4] = {}, bone[4] = {};
        auto& row = rows[vertex];
        // Weights 0.1, 0.4, 0.2, 0.05 and 0.25 of bones 0, 3, 5, 7 and 9 give bones 3, 9, 5, 0.
        // Bone 7 is dropped and the others are not scaled up. On equal weights the lower bone
        // number wins.
        for (int pick = 0; pick < 4; ++pick) {
            auto best = row.end();
            for (auto it = row.begin(); it != row.end(); ++it)
                if (it->second > 0.0f && (best == row.end() || it->second > best->second)) best = it;
            // Slots left over keep weight 0 and bone 0.
            if (best == row.end()) break;
            weight[pick] = best->second;
            bone[pick] = static_cast<float>(best->first);
            best->second = 0.0f;
        }
        uint8_t* at = static_cast<uint8_t*>(data) + vertex * stride;
        std::memset(at + weightOffset, 0, 32);
        std::memcpy(at + weightOffset, weight, sizeof weight);
        std::memcpy(at + boneOffset, bone, sizeof bone);
    }
    mesh->UnlockVertexBuffer();
}

// Index values are copied as they are; no base vertex is added for vertices placed further on in a
// shared buffer.
bool cMeshDX::writeIndices(IDirect3DIndexBuffer9* buffer, int first) {
    if (first < 0) return false;
    return withLocked<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>(
        buffer, 0, [&](uint8_t* data, size_t size, const D3DINDEXBUFFER_DESC& desc) {
            const bool wide = desc.Format == D3DFMT_INDEX32;
            const size_t width = wide ? 4 : 2, room = size / width;
            const size_t n = recordIndexCount(*this);
            // Stops at the end of the buffer: with room for 50, six indices from position 48 on
            // leave two written, and the answer is still true.
            for (size_t k = 0; k < n && first + k < room; ++k) putIndex(data, first + k, recordIndex(*this, k), wide);
        });
}

// Does not look at the buffer's format, so the caller must pass one with 32-bit indices.
bool cMeshDX::writeIndices32(IDirect3DIndexBuffer9* buffer, int first) {
    if (first < 0) return false;
    return withLocked<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>(
        buffer, 0, [&](uint8_t* data, size_t size, const D3DINDEXBUFFER_DESC&) {
            const size_t n = recordIndexCount(*this), room = size / 4;
            for (size_t k = 0; k < n && first + k < room; ++k) putIndex(data, first + k, recordIndex(*this, k), true);
        });
}

bool cMeshDX::writeVertices(objectRecord* object, IDirect3DVertexBuffer9* buffer, int first) {
    if (first < 0 || vertexSize <= 0) return false;
    return withLocked<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>(
        buffer, lockFlags(object), [&](uint8_t* data, size_t size, const D3DVERTEXBUFFER_DESC&) {
            // Counts in this record's own vertex size: vertex 10 of 32 bytes starts at 320. The
            // check after it keeps size - at from wrapping round.
            const size_t at = static_cast<size_t>(first) * vertexSize;
            if (at >= size) return;
            const size_t bytes = std::min({static_cast<size_t>(std::max(vertexCount, 0)) * vertexSize,
                                           vertices.size(), size - at});
            std::memcpy(data + at, vertices.data(), bytes);
        });
}

// Fills the array at its present size and changes no count or layout, so the record must already
// be set up to match the buffer.
bool cMeshDX::readVertices(objectRecord* object, IDirect3DVertexBuffer9* buffer) {
    return withLocked<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC>(
        buffer, lockFlags(object), [&](uint8_t* data, size_t size, const D3DVERTEXBUFFER_DESC&) {
            std::memcpy(vertices.data(), data, std::min(size, vertices.size()));
        });
}

bool cMeshDX::readIndices(IDirect3DIndexBuffer9* buffer) {
    return withLocked<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC>(
        buffer, 0, [&](uint8_t* data, size_t size, const D3DINDEXBUFFER_DESC& desc) {
            const bool wide = desc.Format == D3DFMT_INDEX32;
            const size_t n = size / (wide ? 4 : 2);
            // Whichever list is already allocated gets filled, so the record and the buffer may
            // differ in width. indexCount is not updated.
            for (size_t k = 0; k < n && k < indices32.size(); ++k) indices32[k] = getIndex(data, k, wide);
            for (size_t k = 0; k < n && k < indices.size(); ++k) indices[k] = static_cast<uint16_t>(getIndex(data, k, wide));
        });
}

}  // namespace K3D
