// The Direct3D 9 manager's shared mesh buffers and its mesh draws. Meshes own no device buffers:
// their vertices and indices are copied into pool blocks, and a draw record says where.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/special_effect.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/device_texture.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/window/KWindowD3D9.h"

namespace K3D {

namespace {

// A pass whose "RenderColorTarget" annotation names a render-target texture of its effect draws
// into that texture; an empty name, and the end of the effect, put back the target the mesh
// began with.
class passTargets {
public:
    // Both pointers are borrowed: no reference is taken, so the device and effect must outlive
    // this object.
    passTargets(IDirect3DDevice9* device, ID3DXEffect* effect) : device_(device), effect_(effect) {}
    // Runs on every way out of the scope, so a draw that stops midway still gives the device its
    // first target back.
    ~passTargets() { restore(); }
    passTargets(const passTargets&) = delete;
    passTargets& operator=(const passTargets&) = delete;

    // Call it once per pass, before the pass draws. A pass without the annotation returns early
    // and goes on drawing into whatever target the pass before it left.
    void begin(unsigned pass) {
        if (!device_ || !effect_) return;
        const D3DXHANDLE annotation =
            effect_->GetAnnotationByName(effect_->GetPass(effect_->GetCurrentTechnique(), pass), "RenderColorTarget");
        LPCSTR name = nullptr;
        if (!annotation || FAILED(effect_->GetString(annotation, &name)) || !name) return;
        if (!*name) {
            restore();
            return;
        }
        IDirect3DBaseTexture9* base = nullptr;
        if (FAILED(effect_->GetTexture(effect_->GetParameterByName(nullptr, name), &base)) || !base) return;
        IDirect3DSurface9* surface = nullptr;
        static_cast<IDirect3DTexture9*>(base)->GetSurfaceLevel(0, &surface);
        // GetTexture and GetSurfaceLevel each add a reference. The texture's can go now, because a
        // level's surface keeps its texture alive; the surface's goes once the device holds the
        // target.
        base->Release();
        if (!surface) return;
        // Saved only at the first redirect. If two passes in a row name textures, saving again
        // would record the first texture as the target to go back to.
        if (!saved_) {
            device_->GetRenderTarget(0, &saved_);
            device_->GetViewport(&savedViewport_);
        }
        D3DSURFACE_DESC desc{};
        surface->GetDesc(&desc);
        device_->SetRenderTarget(0, surface);
        const D3DVIEWPORT9 whole{0, 0, desc.Width, desc.Height, 0.0f, 1.0f};
        device_->SetViewport(&whole);
        surface->Release();
    }

private:
    // Does nothing until a pass has redirected, and nothing the second time, so an empty name
    // followed by the destructor is harmless.
    void restore() {
        if (!saved_) return;
        device_->SetRenderTarget(0, saved_);
        // Set after the target, because SetRenderTarget resets the viewport to the whole surface
        // and would undo it.
        device_->SetViewport(&savedViewport_);
        saved_->Release();
        saved_ = nullptr;
    }

    IDirect3DDevice9* device_;
    ID3DXEffect* effect_;
    // Non-null exactly while a redirect is open; it owns the reference that GetRenderTarget added.
    IDirect3DSurface9* saved_ = nullptr;
    D3DVIEWPORT9 savedViewport_{};
};

// Serves both as the vertex capacity of shared blocks for indexed meshes and as the index capacity
// of 16-bit index blocks.
constexpr int kMax16BitVertices = 65535;
constexpr int kNonIndexedBlockVertices = 20000;
// As a triangle list, 21845 primitives are 65535 vertices.
constexpr int kPrimitiveChunk = 21845;
constexpr int kDeclarationSize = static_cast<int>(MAX_FVF_DECL_SIZE);

// Counts up to, and not including, the D3DDECL_END marker, whose stream is 0xFF. A null
// declaration counts as 0, and the size limit stops a list that has no marker.
int elementCount(const D3DVERTEXELEMENT9* d) {
    int n = 0;
    while (d && n < kDeclarationSize && d[n].Stream != 0xFF) ++n;
    return n;
}

bool sameDeclaration(const D3DVERTEXELEMENT9* a, const D3DVERTEXELEMENT9* b) {
    const int n = elementCount(a);
    if (n != elementCount(b)) return false;
    for (int i = 0; i < n; ++i)
        if (a[i].Stream != b[i].Stream || a[i].Offset != b[i].Offset || a[i].Type != b[i].Type ||
            a[i].Method != b[i].Method || a[i].Usage != b[i].Usage || a[i].UsageIndex != b[i].UsageIndex)
            return false;
    return true;
}

// Gives up only the record. The block's used counters stay as they are, so the space the mesh had
// is not handed out again until the pools are released.
void freeDrawRecord(cMesh* mesh) {
    delete mesh->drawRecord;
    mesh->drawRecord = nullptr;
}

// The palette the effect draws send to "boneMatrix".
std::array<Mat4, kPaletteMatrices> bonePalette;

// An unindexed mesh in one call, or in chunks when the device refuses one that large.
bool drawUnindexed(IDirect3DDevice9* d, const meshDrawRecord& r) {
    const auto type = static_cast<D3DPRIMITIVETYPE>(r.primitiveType);
    bool ok = true;
    // For an unindexed record minVertex is the mesh's first vertex in the shared buffer.
    if (FAILED(d->DrawPrimitive(type, static_cast<UINT>(r.minVertex), static_cast<UINT>(r.primitiveCount)))) {
        // How many vertices the start moves per primitive. A list of 50000 triangles goes out as
        // 21845, 21845 and 6310, starting 0, 65535 and 131070 vertices after minVertex.
        const int perPrimitive = type == D3DPT_TRIANGLELIST ? 3 : type == D3DPT_LINELIST ? 2 : 1;
        for (int done = 0; ok && done < r.primitiveCount; done += kPrimitiveChunk) {
            const int n = std::min(kPrimitiveChunk, r.primitiveCount - done);
            ok = SUCCEEDED(d->DrawPrimitive(type, static_cast<UINT>(r.minVertex + done * perPrimitive),
                                            static_cast<UINT>(n)));
        }
    }
    // Counted once for the whole mesh, however many chunks it took, and not at all if a chunk
    // failed.
    if (ok) {
        engineSettings.trianglesDrawn += r.primitiveCount;
        ++engineSettings.drawCounter;
    }
    return ok;
}

}  // namespace

bool cObjectManagerDX::supports32BitIndices() const {
    if (!g_d3d9Device) return false;
    D3DCAPS9 c{};
    g_d3d9Device->GetDeviceCaps(&c);
    // A device whose highest vertex index fits in 16 bits gains nothing from 32-bit indices, so
    // this limit is the test.
    return c.MaxVertexIndex > 0xFFFF;
}

// Finds the first block with the same vertex format and usage and enough room, or appends a new
// one. It reserves nothing: the space is taken when uploadMesh advances the block's counters, so
// two calls without that in between can return the same place. Returns null on bad input or when
// no buffer can be had.
vertexPoolBlock* cObjectManagerDX::allocVertexSpace(uint32_t fvf, const void* declaration, int stride,
                                                    int vertexCount, int indexCount, bool dedicated,
                                                    int primitiveType, bool dynamic) {
    IDirect3DDevice9* d = device();
    const auto* decl = static_cast<const D3DVERTEXELEMENT9*>(declaration);
    // The format comes from a non-zero FVF or, failing that, from a declaration with at least one
    // element.
    if (!d || (!fvf && (!decl || elementCount(decl) == 0)) || stride <= 0 || vertexCount <= 0) return nullptr;
    const D3DCAPS9& c = caps();
    const int triangles = (indexCount > 0 ? indexCount : vertexCount) / 3;
    if (static_cast<DWORD>(triangles) > c.MaxPrimitiveCount) return nullptr;
    // Follows the link to write a new block into, so blocks are added at the end and older ones
    // are tried first.
    vertexPoolBlock** tail = &vertexPools;
    for (vertexPoolBlock* b = vertexPools; b; b = b->next) {
        tail = &b->next;
        // A dedicated request walks the list just to reach its end.
        if (dedicated) continue;
        if (b->fvf != fvf || b->dynamic != (dynamic ? 1 : 0)) continue;
        // Blocks without an FVF all carry 0 there, so their declarations have to be compared as
        // well.
        if (!b->fvf && !sameDeclaration(b->declaration, decl)) continue;
        // An exact fit is refused too: with 15000 of 20000 vertices used, a mesh of 4999 goes in
        // and one of 5000 does not.
        if (vertexCount + b->usedVertices >= b->capacity) continue;
        return b->buffer ? b : nullptr;
    }
    // The device limit is unsigned and can exceed an int, so it is clamped before the cast.
    int capacity = static_cast<int>(std::min<DWORD>(c.MaxVertexIndex, 0x7FFFFFFF));
    capacity = std::min(capacity, indexCount > 0 ? kMax16BitVertices : kNonIndexedBlockVertices);
    // A mesh more than a shared block holds (a stand's crowd merged into one mesh of 32-bit
    // indices) gets a block of its own size; a shared block's cap left it undrawn.
    if (dedicated || vertexCount >= capacity) capacity = vertexCount;
    const bool points = primitiveType == D3DPT_POINTLIST;
    DWORD usage = D3DUSAGE_WRITEONLY;
    if (points)
        usage |= D3DUSAGE_POINTS;
    else if (dynamic)
        usage |= D3DUSAGE_DYNAMIC;
    // Direct3D refuses dynamic usage in the managed pool, so dynamic blocks go to the default
    // pool. Point lists never get the dynamic flag and stay managed.
    const D3DPOOL pool = points || !dynamic ? D3DPOOL_MANAGED : D3DPOOL_DEFAULT;
    vertexPoolBlock* b = addPoolBlock(tail, capacity, vertexCount, &vertexPoolBlock::buffer, [&](int entries) {
        IDirect3DVertexBuffer9* buffer = nullptr;
        return SUCCEEDED(d->CreateVertexBuffer(static_cast<UINT>(stride * entries), usage, fvf, pool, &buffer, nullptr))
                   ? buffer
                   : nullptr;
    });
    if (!b) return nullptr;
    // The format, usage and declaration stored from here on are the keys that later searches
    // compare, so a block must not change them while meshes lie in it.
    b->fvf = fvf;
    b->dynamic = dynamic ? 1 : 0;
    std::fill(std::begin(b->declaration), std::end(b->declaration), D3DVERTEXELEMENT9(D3DDECL_END()));
    // The extra element copied is the end marker. An FVF block keeps a declaration made of end
    // markers only.
    if (!fvf) std::copy(decl, decl + elementCount(decl) + 1, b->declaration);
    return b;
}

// Works like allocVertexSpace: first fit, append when none fits, and the caller advances the used
// counter.
indexPoolBlock* cObjectManagerDX::allocIndexSpace(int count, bool dedicated, bool wide) {
    IDirect3DDevice9* d = device();
    if (!d || count <= 0) return nullptr;
    indexPoolBlock** tail = &indexPools;
    for (indexPoolBlock* b = indexPools; b; b = b->next) {
        tail = &b->next;
        // One buffer has one index format, so 16-bit and 32-bit indices never share a block.
        if (!dedicated && b->indices32 == (wide ? 1 : 0) && count + b->used < b->capacity) return b;
    }
    int capacity = kMax16BitVertices;
    if (wide) capacity = dedicated ? count : static_cast<int>(std::min<DWORD>(caps().MaxVertexIndex, 0x7FFFFFFF));
    const D3DFORMAT format = wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16;
    indexPoolBlock* b = addPoolBlock(tail, capacity, count, &indexPoolBlock::buffer, [&](int entries) {
        IDirect3DIndexBuffer9* buffer = nullptr;
        // Index buffers lie in the default pool, which Direct3D requires to be released before the
        // device is reset; releaseMeshPools does that.
        return SUCCEEDED(d->CreateIndexBuffer(static_cast<UINT>(entries * (wide ? 4 : 2)), D3DUSAGE_WRITEONLY, format,
                                              D3DPOOL_DEFAULT, &buffer, nullptr))
                   ? buffer
                   : nullptr;
    });
    if (b) b->indices32 = wide ? 1 : 0;
    return b;
}

// Copies a mesh into pool space and gives it a new draw record. Each upload takes fresh space,
// even for a mesh uploaded before. On failure after the cast the mesh is left without a record,
// and the draws here then skip it.
bool cObjectManagerDX::uploadMesh(objectRecord* o, cMesh* m, bool dedicated) {
    auto* mesh = dynamic_cast<cMeshDX*>(m);
    if (!mesh) return false;
    // Installed before a record is created below, so the hook is in place as soon as there is one
    // to release.
    meshDrawRecordRelease = freeDrawRecord;
    // Without an object the vertices count as static.
    vertexPoolBlock* vb = allocVertexSpace(m->fvf, m->declaration, m->vertexSize, m->vertexCount, m->indexCount,
                                           dedicated, m->primitiveType, o && o->dynamicVertices);
    if (!vb) {
        freeDrawRecord(m);
        return false;
    }
    const bool indexed = m->hasIndices() && m->indexCount > 0;
    indexPoolBlock* ib = nullptr;
    if (indexed) {
        // A mesh with 32-bit indices filled in gets a wide block. If this fails, the vertex block
        // is still untouched, since its counters move only at the end.
        ib = allocIndexSpace(m->indexCount, dedicated, !m->indices32.empty());
        if (!ib) {
            freeDrawRecord(m);
            return false;
        }
    }
    freeDrawRecord(m);
    auto* r = new meshDrawRecord();
    r->primitiveType = m->primitiveType;
    r->vertexBuffer = vb->buffer;
    // usedWords counts 4-byte words, so this is the write position in vertices. After 100 vertices
    // of 32 bytes it is 800 words, and 800 * 4 / 32 gives 100.
    r->minVertex = vb->usedWords * 4 / m->vertexSize;
    r->vertexCount = m->drawVertexCount;
    r->primitiveCount = m->primitiveCount;
    r->stride = m->vertexSize;
    r->vertexBlock = vb;
    if (ib) {
        r->indexBuffer = ib->buffer;
        r->indexBlock = ib;
        r->startIndex = ib->used;
        // The cast keeps the value whole: shared blocks for indexed meshes stop at 65535 vertices,
        // and a larger block is filled by the mesh it was made for.
        r->baseVertex = static_cast<int32_t>(static_cast<uint16_t>(vb->usedVertices));
        // Direct3D adds the base vertex to each index and takes minVertex relative to it. With 100
        // vertices in the block, base is 100 and minVertex goes from 100 to 0.
        r->minVertex -= r->baseVertex;
    }
    m->drawRecord = r;
    if (ib) {
        // Indices are kept relative to the mesh; the base vertex places them.
        if (ib->indices32)
            mesh->writeIndices32(ib->buffer, ib->used);
        else
            mesh->writeIndices(ib->buffer, ib->used);
        ib->used += m->indexCount;
    }
    // Must come before the counters below advance, as they still hold this mesh's own start.
    mesh->writeVertices(o, vb->buffer, vb->usedWords * 4 / m->vertexSize);
    vb->usedWords += m->vertexSize / 4 * m->vertexCount;
    vb->usedVertices += m->vertexCount;
    return true;
}

// Rewrites all vertices in place and takes over the mesh's current draw counts. The block is left
// locked; see updateMeshVertexRange.
bool cObjectManagerDX::updateMeshVertices(objectRecord* o, cMesh* m) {
    if (!m || !updateMeshVertexRange(o, m, 0, m->vertexCount)) return false;
    m->drawRecord->vertexCount = m->drawVertexCount;
    m->drawRecord->primitiveCount = m->primitiveCount;
    return true;
}

// Copies vertices first up to, but not including, end into the mesh's existing space. The block
// stays locked afterwards so that further meshes in it can be written under one lock; unlockPools
// must run before anything is drawn from it.
bool cObjectManagerDX::updateMeshVertexRange(objectRecord* o, cMesh* m, int first, int end) {
    if (!m || !m->drawRecord || !m->drawRecord->vertexBlock) return false;
    meshDrawRecord& r = *m->drawRecord;
    vertexPoolBlock* b = r.vertexBlock;
    if (!b->locked) {
        void* data = nullptr;
        // The flags come from whichever object's update locks the block first; later updates reuse
        // the pointer.
        const DWORD flags = o && o->dynamicVertices ? D3DLOCK_NOOVERWRITE : 0;
        if (FAILED(b->buffer->Lock(0, 0, &data, flags)) || !data) return false;
        b->lockedData = static_cast<uint8_t*>(data);
        b->locked = 1;
    }
    first = std::max(first, 0);
    end = std::min(end, m->vertexCount);
    if (end <= first) return true;
    const size_t stride = static_cast<size_t>(r.stride);
    // Base plus minVertex is the mesh's start in the buffer, indexed or not. With base 100,
    // minVertex 0, first 10 and a stride of 32, the copy lands at byte 3520.
    const size_t at = (static_cast<size_t>(first) + r.baseVertex + r.minVertex) * stride;
    const size_t from = static_cast<size_t>(first) * static_cast<size_t>(m->vertexSize);
    // Limited to the bytes the mesh really holds: a start beyond its data leaves 0 to copy instead
    // of wrapping round.
    const size_t bytes = std::min(static_cast<size_t>(end - first) * m->vertexSize, m->vertices.size() - std::min(from, m->vertices.size()));
    const size_t room = static_cast<size_t>(b->capacity) * stride;
    // The second limit is the end of the block, so a mesh that has grown since its upload cannot
    // write past the buffer.
    if (at < room) std::memcpy(b->lockedData + at, m->vertices.data() + from, std::min(bytes, room - at));
    return true;
}

// Ends the batch of vertex updates. Clearing the flag makes the next update lock again and fetch a
// new pointer, as the old one is invalid after Unlock.
void cObjectManagerDX::unlockPools() {
    for (vertexPoolBlock* b = vertexPools; b; b = b->next) {
        if (!b->locked) continue;
        b->buffer->Unlock();
        b->locked = 0;
        b->lockedData = nullptr;
    }
}

// Empties both pools and leaves the meshes without records, so they must be uploaded again before
// they show.
void cObjectManagerDX::releaseMeshPools() {
    // Draw records point into the blocks: the meshes lose them first.
    for (auto& slot : k3dTables.objectTable)
        if (slot)
            for (cMesh* m : slot->meshes)
                if (m && m->drawRecord) freeDrawRecord(m);
    while (vertexPools) {
        vertexPoolBlock* next = vertexPools->next;
        if (vertexPools->locked) vertexPools->buffer->Unlock();
        if (vertexPools->buffer) vertexPools->buffer->Release();
        delete vertexPools;
        vertexPools = next;
    }
    while (indexPools) {
        indexPoolBlock* next = indexPools->next;
        if (indexPools->buffer) indexPools->buffer->Release();
        delete indexPools;
        indexPools = next;
    }
    // These would otherwise still name released buffers, and a new buffer at the same address
    // could pass for one already bound.
    currentVertexBuffer = lastVertexBuffer = nullptr;
    currentIndexBuffer = lastIndexBuffer = nullptr;
    if (g_d3d9Device) {
        // The device holds a reference to what is bound, so the buffers go away only once they are
        // unbound.
        g_d3d9Device->SetStreamSource(0, nullptr, 0, 0);
        g_d3d9Device->SetIndices(nullptr);
    }
}

// Frees nothing: it marks the meshes lying in either block for a new upload, and their records
// stay until then. A null block matches no mesh.
void cObjectManagerDX::releaseMeshesOfBuffers(vertexPoolBlock* vb, indexPoolBlock* ib) {
    for (int32_t n : k3dTables.objectNumbers)
        if (objectRecord* o = objectGet(n))
            for (cMesh* m : o->meshes) {
                if (!m || !m->drawRecord || m->uploadPending) continue;
                if ((vb && m->drawRecord->vertexBlock == vb) || (ib && m->drawRecord->indexBlock == ib))
                    m->uploadPending = 1;
            }
}

bool cObjectManagerDX::drawMeshSimple(cMesh* m) {
    // Shadow drawing takes the object path, which accepts a null object.
    if (renderPass == kPassShadow) return drawObjectMesh(nullptr, m, true);
    // A mesh without a record counts as drawn, so callers see false only for a real failure.
    if (!m || !m->drawRecord) return true;
    IDirect3DDevice9* d = device();
    if (!d) return false;
    d->SetRenderState(D3DRS_LIGHTING, m->lighting ? TRUE : FALSE);
    if (!setStreams(m)) return false;
    const meshDrawRecord& r = *m->drawRecord;
    // The course's rails are unindexed triangle lists: an indexed draw of them is refused.
    if (!r.indexBuffer) return drawUnindexed(d, r);
    if (FAILED(d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(r.primitiveType), r.baseVertex,
                                       static_cast<UINT>(r.minVertex), static_cast<UINT>(r.vertexCount),
                                       static_cast<UINT>(r.startIndex), static_cast<UINT>(r.primitiveCount))))
        return false;
    engineSettings.trianglesDrawn += r.primitiveCount;
    return true;
}

// Expects a record with an index buffer: there is no unindexed path here as in drawMeshSimple.
bool cObjectManagerDX::drawMeshWithStates(cMesh* m) {
    if (!m || !m->drawRecord) return true;
    IDirect3DDevice9* d = device();
    if (!d) return false;
    const meshDrawRecord& r = *m->drawRecord;
    // The instanced effect path belongs to the effect layer; until it binds its instance stream
    // every mesh takes the plain draw.
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    if (!setStreams(m)) return false;
    if (FAILED(d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(r.primitiveType), r.baseVertex,
                                       static_cast<UINT>(r.minVertex), static_cast<UINT>(r.vertexCount),
                                       static_cast<UINT>(r.startIndex), static_cast<UINT>(r.primitiveCount))))
        return false;
    engineSettings.trianglesDrawn += r.primitiveCount;
    return true;
}

// The last number selects the behaviour in drawMeshShared: 0 heeds the flag, 1 takes the jockey
// matrices, 2 applies camera visibility and draws unindexed meshes too. The flag has no effect in
// 1 and 2.
bool cObjectManagerDX::drawMeshEffect(cMesh* m, bool flag) { return drawMeshShared(nullptr, m, flag, 0); }
bool cObjectManagerDX::drawRunnerMesh(cMesh* m) { return drawMeshShared(nullptr, m, false, 1); }
bool cObjectManagerDX::drawObjectMesh(objectRecord* o, cMesh* m, bool flag) { return drawMeshShared(o, m, flag, 2); }

void cObjectManagerDX::bindStageTextures(cMesh* m) {
    IDirect3DDevice9* d = device();
    // Stages outside 0 to 7 are skipped; the effect path in drawMeshShared accepts up to 15.
    for (const textureStage& s : m->stages)
        if (s.stageIndex >= 0 && s.stageIndex < 8) d->SetTexture(static_cast<DWORD>(s.stageIndex), deviceTexture(s.texture));
}

// Draws the whole record at once or, for a multi-material mesh, one call per subset. The streams
// must already be set. The first failed call ends the mesh.
bool cObjectManagerDX::drawRecordIndexed(const meshDrawRecord& r, cMesh* m, bool perSubsetTextures) {
    IDirect3DDevice9* d = device();
    auto draw = [&](int startIndex, int primitives) {
        if (FAILED(d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(r.primitiveType), r.baseVertex,
                                           static_cast<UINT>(r.minVertex), static_cast<UINT>(r.vertexCount),
                                           static_cast<UINT>(startIndex), static_cast<UINT>(primitives))))
            return false;
        engineSettings.trianglesDrawn += primitives;
        ++engineSettings.drawCounter;
        return true;
    };
    if (!m->multiMaterial || m->subMaterials.empty()) return draw(r.startIndex, r.primitiveCount);
    for (const meshMaterial& sub : m->subMaterials) {
        // Direct3D rejects a draw of zero primitives, and that failure would drop the subsets
        // after it.
        if (sub.subsetPrimitives == 0) continue;
        if (perSubsetTextures) {
            d->SetTexture(0, deviceTexture(sub.texture));
            setMaterial(m, &sub);
        }
        // subsetStart counts indices from the mesh's own first one: a record starting at 600 and a
        // subset at 300 draw from index 900.
        if (!draw(r.startIndex + sub.subsetStart, sub.subsetPrimitives)) return false;
    }
    // The loop may have bound stage 0 directly, so the cached texture no longer tells what the
    // device holds.
    cache.textureCache = kInvalidTextureCache;
    return true;
}

// The common mesh draw: visibility, streams, then one pass without an effect or as many as
// beginMesh reports. Hidden meshes and those without a record return true.
bool cObjectManagerDX::drawMeshShared(objectRecord* o, cMesh* m, bool flag, int variant) {
    (void)o;
    if (!m || !m->drawRecord) return true;
    IDirect3DDevice9* d = device();
    if (!d) return false;
    const bool scene = renderPass == kPassScene;
    if (variant == 2) {
        const cCameraBase* drawn = cameraGet(engineSettings.passCamera);
        // A pass camera that cannot be found is treated like camera 0.
        const bool cameraZero = engineSettings.passCamera == 0 || !drawn;
        // Visibility 0 hides the mesh everywhere and 1 hides it from camera 0 only; limbVisible
        // overrides both.
        if (m->cameraVisibility == 0 && !m->limbVisible) return true;
        if (m->cameraVisibility == 1 && !m->limbVisible && cameraZero) return true;
        if (scene || renderPass == kPassDepthOfField) setMeshStates(m);
    }
    if (variant == 0 && flag && sharedEffectOn && sharedEffect && scene) sharedEffect->setTechnique("DiffuseLighting1");
    if (!setStreams(m) || !setVertexFormat(m)) return false;
    // An effect of another type gives null here, and the mesh is then drawn without an effect.
    auto* fx = m->effectOn ? dynamic_cast<cSpecialEffectDX*>(m->effect) : nullptr;
    ID3DXEffect* deviceEffect = fx ? fx->effect : nullptr;
    unsigned passes = 1;
    if (deviceEffect) {
        passes = fx->beginMesh(m);
        // The baked horse and jockey sets pose the mesh in place of its own bones: set after the
        // effect has handed over the mesh's palette, so that theirs is the one drawn with.
        const boneMatrixSet* set = (variant == 1 ? jockeyMatrices : horseMatrices).get();
        if (m->animationModeCopy == 3 && set) {
            for (int b = 0; b < std::min(m->boneCount, kPaletteMatrices); ++b) {
                // A bone the set lacks keeps the entry an earlier mesh left in the shared palette.
                const Mat4* matrix = set->matrix(m->boneSet, m->boneFrame, b);
                if (matrix) mat4Transpose(bonePalette[static_cast<size_t>(b)], *matrix);
            }
            deviceEffect->SetMatrixArray(deviceEffect->GetParameterByName(nullptr, "boneMatrix"),
                                         bonePalette.data(), kPaletteMatrices);
        }
        // Only a mesh given blend data is skinned: others leave those inputs to the defaults. A
        // mesh baked on the processor holds its pose in its vertices: the bones are not applied
        // again (the effect builds each pass without the skinning for it).
        if (D3DXHANDLE skinned = deviceEffect->GetParameterByName(nullptr, "SkinnedMesh"))
            deviceEffect->SetFloat(skinned, m->shaderSkinned && m->animationModeCopy != 2 ? 1.0f : 0.0f);
        for (const textureStage& t : m->stages)
            if (t.stageIndex >= 0 && t.stageIndex < 16) applyStageSampler(d, t);
        // The flag mirrors the device state and saves repeated calls; code that enables clip
        // planes has to clear it.
        if (!states.clipPlaneOff) {
            d->SetRenderState(D3DRS_CLIPPLANEENABLE, 0);
            states.clipPlaneOff = 1;
        }
    }
    const meshDrawRecord& r = *m->drawRecord;
    bool ok = true;
    // Destroyed when the function returns, so the first target comes back after fx->end(). Without
    // an effect it does nothing.
    passTargets targets(d, deviceEffect);
    for (unsigned p = 0; ok && p < passes; ++p) {
        if (deviceEffect) {
            // The effect binds the mesh's textures itself.
            d->SetRenderState(D3DRS_FOGENABLE, FALSE);
            // Set before BeginPass, so states the pass applies itself come after the target change
            // and its viewport.
            targets.begin(p);
            // A pass that did not begin must not be ended; leaving the loop skips EndPass and
            // still reaches fx->end().
            if (FAILED(deviceEffect->BeginPass(p))) break;
            // The textures the effect does not bring itself (none loaded from its file, or one that
            // could not be) are the mesh's stages of those numbers.
            const uint32_t ownTextures = fx->loadTextures ? ~fx->missingTextureBits : 0u;
            // Done after BeginPass, which applies the effect's own textures and could replace
            // these.
            for (const textureStage& t : m->stages)
                if (t.stageIndex >= 0 && t.stageIndex < 16 && !(ownTextures >> t.stageIndex & 1u))
                    if (IDirect3DBaseTexture9* texture = deviceTexture(t.texture))
                        d->SetTexture(static_cast<DWORD>(t.stageIndex), texture);
        } else if (renderPass == kPassShadow || m->stages.empty()) {
            d->SetTexture(0, nullptr);
        } else if (variant == 2) {
            if (scene) {
                // Bound for every mesh: the 2D drawing, the terrain and the other draws change
                // stage 0 between objects, and the device itself skips a texture already bound.
                bindStageTextures(m);
                setMeshTextures(m);
            } else {
                d->SetTexture(0, nullptr);
            }
        } else {
            setMeshTextures(m);
            if (variant == 0 && flag) d->SetTexture(0, nullptr);
        }
        if (r.indexBuffer) {
            // Per-subset textures are used only by the object draw in the scene pass without an
            // effect; elsewhere the subsets share what is bound.
            ok = drawRecordIndexed(r, m, variant == 2 && scene && !deviceEffect);
        } else if (variant == 2) {
            // Unindexed meshes are drawn by the object draw and the near list only.
            ok = drawUnindexed(d, r);
        }
        // Runs after a failed draw too, since each BeginPass that succeeded needs its EndPass.
        if (deviceEffect) deviceEffect->EndPass();
    }
    if (deviceEffect) fx->end();
    // Effect passes switch fog off; it returns here only if the tracked state says it was on.
    if (states.fog) d->SetRenderState(D3DRS_FOGENABLE, TRUE);
    return ok;
}

int cObjectManagerDX::drawSkyObject(objectRecord* o, bool lit) {
    IDirect3DDevice9* d = device();
    if (!d || !o) return 0;
    cCameraBase* eye = cameraGet(screenViewDrawing ? engineSettings.passCamera : 0);
    // The sky follows the eye, so the camera never comes nearer to it: an eye at height 50 puts it
    // at 980. This must precede objectUpdateMatrix, which builds the matrix drawn with.
    if (eye) o->position = eye->position + Vec3{0.0f, 930.0f, 0.0f};
    objectUpdateMatrix(o);
    setWorldMatrix(o->worldMatrix, o);
    if (o->meshes.empty() || !o->meshes[0]) return 0;
    cMesh* m = o->meshes[0];
    setMeshStates(m);
    if (!m->drawRecord) return 0;
    const meshDrawRecord& r = *m->drawRecord;
    d->SetStreamSource(0, r.vertexBuffer, 0, static_cast<UINT>(r.stride));
    d->SetIndices(r.indexBuffer);
    d->SetFVF(m->fvf);
    // The buffers were bound directly, so the tracked ones are brought into line for later draws.
    lastVertexBuffer = r.vertexBuffer;
    lastIndexBuffer = r.indexBuffer;
    // SetFVF bypassed the cached format as well; 0 makes it forget the previous one.
    cache.lastVertexFormat = 0;
    if (!m->stages.empty()) d->SetTexture(0, deviceTexture(m->stages[0].texture));
    setMeshTextures(m);
    if (lit) {
        // Lighting and this material stay on the device after the draw.
        d->SetRenderState(D3DRS_LIGHTING, TRUE);
        D3DMATERIAL9 material{};
        material.Diffuse = {0, 0, 0, 1};
        material.Ambient = {0.2f, 0.2f, 0.2f, 1};
        material.Power = 10.0f;
        d->SetMaterial(&material);
    }
    const HRESULT hr =
        d->DrawIndexedPrimitive(static_cast<D3DPRIMITIVETYPE>(r.primitiveType), r.baseVertex,
                                static_cast<UINT>(r.minVertex), static_cast<UINT>(r.vertexCount),
                                static_cast<UINT>(r.startIndex), static_cast<UINT>(r.primitiveCount));
    // Here 0 is success, or nothing to draw, and a negative value is failure, unlike the bool
    // draws above.
    return static_cast<int>(hr);
}

}  // namespace K3D
