// Merged geometry the Direct3D 9 manager fills on the processor every frame: blob shadows,
// billboards turned to the camera's heading, and flush batches of world-space meshes; also the
// cascaded shadow manager it owns.
#include <algorithm>
#include <cstring>

#include "engine3d/core/camera.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/device_texture.h"
#include "engine3d/manager/object_manager_dx.h"
#include "engine3d/services/special_effect_dx.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/com/com.h"

namespace K3D {

namespace {

// These are first requests only: the makers below may halve them, so later code must go by
// shadowVertexCapacity and shadowIndexCapacity.
constexpr int kShadowVertices = 14400;
constexpr int kShadowIndices = 60000;
// Caps the number of entries in a 16-bit billboard index buffer. It divides by three, so a full
// buffer holds 21845 whole triangles.
constexpr int kMax16BitIndexCount = 65535;
constexpr float kRadiansPerDegree = 0.017453292f;

// Makes a dynamic vertex buffer of count vertices, halving count after each failure.
IDirect3DVertexBuffer9* makeVertexBuffer(int& count, int stride, DWORD fvf) {
    // The caller's count is changed to the size really made: if 14400 vertices fail and 7200
    // succeed, count comes back as 7200. When even one vertex fails, count reaches 0 and the
    // result is null. Default-pool buffers must be released before the device can be reset.
    IDirect3DVertexBuffer9* b = nullptr;
    while (count > 0 && FAILED(g_d3d9Device->CreateVertexBuffer(static_cast<UINT>(count * stride),
                                                                D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, fvf,
                                                                D3DPOOL_DEFAULT, &b, nullptr)))
        count /= 2;
    return b;
}

// Halves count on failure like makeVertexBuffer. The width fixes the byte size: 60000 entries take
// 240000 bytes wide and 120000 narrow, so whoever fills the buffer must use the same width.
IDirect3DIndexBuffer9* makeIndexBuffer(int& count, bool wide) {
    IDirect3DIndexBuffer9* b = nullptr;
    while (count > 0 && FAILED(g_d3d9Device->CreateIndexBuffer(static_cast<UINT>(count * (wide ? 4 : 2)),
                                                               D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                                               wide ? D3DFMT_INDEX32 : D3DFMT_INDEX16,
                                                               D3DPOOL_DEFAULT, &b, nullptr)))
        count /= 2;
    return b;
}

// Null for a null object or one without meshes. The first slot may itself hold null, so callers
// test the result in either case.
cMesh* firstMesh(objectRecord* o) { return o && !o->meshes.empty() ? o->meshes[0] : nullptr; }

// The mesh's indices, each plus base, written as 32- or 16-bit entries from position at.
void copyIndices(const cMesh* m, int base, bool wide, uint16_t* to16, uint32_t* to32, int at) {
    // A negative indexCount becomes 0 here; cast directly to size_t, it would turn into a huge
    // loop bound.
    const size_t n = static_cast<size_t>(std::max(m->indexCount, 0));
    for (size_t i = 0; i < n; ++i) {
        // The 32-bit array wins whenever it has entries. An index missing from the chosen array
        // counts as 0, so the mesh still writes indexCount entries and the positions of later
        // meshes hold. With base 100, index 3 is written as 103.
        const uint32_t v = (!m->indices32.empty() ? (i < m->indices32.size() ? m->indices32[i] : 0)
                                                  : (i < m->indices.size() ? m->indices[i] : 0)) +
                           static_cast<uint32_t>(base);
        // Only the pointer that matches the width is written, so callers may pass the same locked
        // memory as both. Narrow entries keep just the low 16 bits, so base plus index must not
        // pass 65535.
        if (wide)
            to32[static_cast<size_t>(at) + i] = v;
        else
            to16[static_cast<size_t>(at) + i] = static_cast<uint16_t>(v);
    }
}

}  // namespace

// Does its work once: an existing manager, a missing maker or a maker that returns null leaves
// everything as it was.
void cObjectManagerDX::createShadowManager() {
    if (shadowManager || !cascadedShadowsMaker) return;
    shadowManager = cascadedShadowsMaker();
    if (!shadowManager) return;
    shadowSettings = {4, 0, 1024};
    const shadowSettingsRecord& s = rendererHooks.shadows;
    // The values are copied by position, so the order a, size, n, b, c, d matters and differs from
    // the order of the letters.
    const float parameters[6] = {static_cast<float>(s.a), s.size, static_cast<float>(s.n),
                                 static_cast<float>(s.b), static_cast<float>(s.c), static_cast<float>(s.d)};
    std::copy(std::begin(parameters), std::end(parameters), shadowManager->parameters);
    // The parameters and distance are set before initialise, so it can already use them; this
    // manager is handed over last.
    shadowManager->distance = 100.0f;
    shadowManager->initialise(shadowSettings.data());
    shadowManager->setManager(this);
}

// Only raises a flag; no map is drawn here.
void cObjectManagerDX::setShadowsDirty() {
    if (shadowManager) shadowManager->refresh = 1;
}

// The pointer is kept after the call, so a later createShadowManager returns at once instead of
// making a second manager.
void cObjectManagerDX::releaseShadowManager() {
    if (shadowManager) shadowManager->release();
}

// Runs only in the shadow pass of the main render; a secondary render leaves the maps alone.
void cObjectManagerDX::renderShadowMaps() {
    if (renderPass != kPassShadow || secondaryRender || !shadowManager) return;
    shadowManager->renderMaps(k3dCore.shadowEffect);
}

// Makes the single vertex and index pair that drawBlobShadows refills. It does nothing if either
// half exists, so both must be gone before the pair can be made again.
void cObjectManagerDX::createShadowBuffers() {
    if (!g_d3d9Device || shadowVertexBuffers[0] || shadowIndexBuffers[0]) return;
    int vertices = kShadowVertices;
    shadowVertexBuffers[0] = makeVertexBuffer(vertices, kBillboardStride, kBillboardFvf);
    if (vertices < 2 || !shadowVertexBuffers[0]) {
        com::release(shadowVertexBuffers[0]);
        fatalErrorPrepare("Failed to create shadow vertex buffers");
        return;
    }
    // The width is stored because drawBlobShadows must later write indices in the format the
    // buffer was made with.
    shadow32Bit = supports32BitIndices() ? 1 : 0;
    int indices = kShadowIndices;
    shadowIndexBuffers[0] = makeIndexBuffer(indices, shadow32Bit);
    if (indices < 2 || !shadowIndexBuffers[0]) {
        com::release(shadowIndexBuffers[0]);
        fatalErrorPrepare("Failed to create shadow index buffers");
        return;
    }
    // These are the sizes after any halving, which makes them the true limits for the fill loop.
    shadowVertexCapacity = vertices;
    shadowIndexCapacity = indices;
}

void cObjectManagerDX::releaseShadowPair() {
    com::release(shadowVertexBuffers[0]);
    com::release(shadowIndexBuffers[0]);
}

// Makes the buffers of one group and records their sizes, so that remakeBatchBuffers can repeat
// the call later. The dynamic flag does not choose the buffer usage, which is D3DUSAGE_DYNAMIC
// either way; it tells drawBillboardGroup not to turn the group's meshes.
void cObjectManagerDX::createBillboardBuffers(int group, int vertexCount, int indexCount, bool dynamic, const void*) {
    billboardTexturesPending = 0;
    if (!g_d3d9Device || group < 0 || group >= kBillboardGroups) return;
    const size_t g = static_cast<size_t>(group);
    if (billboardVertexBuffers[g] || billboardIndexBuffers[g]) return;
    billboardBufferData& data = billboardBuffers[g];
    data.indices32 = supports32BitIndices() ? 1 : 0;
    data.dynamic = dynamic ? 1 : 0;
    // Recorded before any buffer is made, so the sizes survive a failed creation. Without 32-bit
    // support a request for 70000 indices is stored as 65535, giving a buffer of 131070 bytes.
    data.vertexCapacity = vertexCount;
    data.indexCapacity = data.indices32 ? indexCount : std::min(indexCount, kMax16BitIndexCount);
    if (vertexCount <= 0 || data.indexCapacity <= 0) return;
    if (FAILED(g_d3d9Device->CreateVertexBuffer(static_cast<UINT>(vertexCount * kBillboardStride),
                                                D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, kBillboardFvf,
                                                D3DPOOL_DEFAULT, &billboardVertexBuffers[g], nullptr))) {
        fatalErrorPrepare("Failed to create billboard vertex buffers");
        return;
    }
    if (FAILED(g_d3d9Device->CreateIndexBuffer(static_cast<UINT>(data.indexCapacity * (data.indices32 ? 4 : 2)),
                                               D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY,
                                               data.indices32 ? D3DFMT_INDEX32 : D3DFMT_INDEX16, D3DPOOL_DEFAULT,
                                               &billboardIndexBuffers[g], nullptr)))
        fatalErrorPrepare(data.indices32 ? "Failed to create billboard index buffers 32 bit"
                                         : "Failed to create billboard index buffers 16 bit");
}

// The recorded capacities are not reset by these loops, unlike in releaseAllBuffers(true).
void cObjectManagerDX::releaseBillboardBuffers() {
    for (auto& b : billboardVertexBuffers) com::release(b);
    for (auto& b : billboardIndexBuffers) com::release(b);
    emptyBillboardLists();
    releaseShadowPair();
}

// Frees the shadow, billboard and flush buffers. With clearCounts false the sizes and the flush
// request stay, which is what remakeBatchBuffers needs to build them again; with true they are
// forgotten too.
void cObjectManagerDX::releaseAllBuffers(bool clearCounts) {
    releaseShadowPair();
    for (auto& b : billboardVertexBuffers) com::release(b);
    for (auto& b : billboardIndexBuffers) com::release(b);
    for (auto& b : billboardBuffers) b.instancing = nullptr;
    for (auto& b : flushVertexBuffers) com::release(b);
    for (auto& b : flushIndexBuffers) com::release(b);
    if (!clearCounts) return;
    flushRequested = 0;
    flushVertexCapacity = {};
    flushIndexCapacity = {};
    for (auto& b : billboardBuffers) b = billboardBufferData();
}

// Turns the shared device states for billboards on before the groups are drawn, and unbinds the
// buffers afterwards. Turning off does not put the render states back.
void cObjectManagerDX::setBillboardStates(bool on) {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d) return;
    if (!on) {
        d->SetFVF(0);
        d->SetStreamSource(0, nullptr, 0, 0);
        d->SetIndices(nullptr);
        // These members mirror what is bound on the device, so they are cleared together with it;
        // a stale pointer would claim a buffer that is no longer bound.
        lastVertexBuffer = nullptr;
        lastIndexBuffer = nullptr;
        cache.lastVertexFormat = 0;
        return;
    }
    // Makes the next drawBillboardGroup call that gets as far as its textures run setMeshTextures
    // once for its first mesh.
    billboardTexturesPending = 1;
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Pixels with alpha below 207 of 255, about 81 percent, are dropped and write no depth. That
    // lets depth writing stay on without the clear parts of a billboard hiding what lies behind
    // it.
    d->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    d->SetRenderState(D3DRS_ALPHAREF, 207);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    d->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    d->SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, 0);
    d->SetFVF(kBillboardFvf);
    // At night the billboards are lit. COLORVERTEX has to go back on, because the material source
    // states count only while it is enabled: diffuse then comes from the vertex colour, the rest
    // from defaultMaterial.
    if (k3dNight()) {
        d->SetRenderState(D3DRS_LIGHTING, TRUE);
        d->SetMaterial(&defaultMaterial);
        d->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_ARGB(255, 80, 80, 80));
        d->SetRenderState(D3DRS_COLORVERTEX, TRUE);
        d->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1);
        d->SetRenderState(D3DRS_SPECULARMATERIALSOURCE, D3DMCS_MATERIAL);
        d->SetRenderState(D3DRS_AMBIENTMATERIALSOURCE, D3DMCS_MATERIAL);
        d->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, D3DMCS_MATERIAL);
    }
}

// Copies the first mesh of each listed object into one buffer pair and draws them in a single
// call. The world matrix is identity because the vertices are already in world space.
void cObjectManagerDX::drawBlobShadows() {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || renderPass != kPassScene || !shadowVertexBuffers[0] || !shadowIndexBuffers[0]) return;
    clearDrawCounters();
    D3DMATRIX identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    void* vertices = nullptr;
    void* indices = nullptr;
    // D3DLOCK_DISCARD throws away the old contents, so the whole list has to be written again on
    // each call.
    if (FAILED(shadowVertexBuffers[0]->Lock(0, 0, &vertices, D3DLOCK_DISCARD))) {
        fatalErrorPrepare("Failed to lock shadow vertex buffers");
        return;
    }
    if (FAILED(shadowIndexBuffers[0]->Lock(0, 0, &indices, D3DLOCK_DISCARD))) {
        // The vertex buffer is already locked at this point and must be unlocked before leaving.
        shadowVertexBuffers[0]->Unlock();
        fatalErrorPrepare(shadow32Bit ? "Failed to lock shadow index buffers 32 bit"
                                      : "Failed to lock shadow index buffers 16 bit");
        return;
    }
    // The first mesh that does not fit ends the fill, so later ones are left out even if they are
    // smaller. With a capacity of 14400, a quad of 4 vertices is taken at 14392 but not at 14396.
    for (objectRecord* o : blobShadowList) {
        cMesh* m = firstMesh(o);
        if (!m) continue;
        // The totals stay strictly below the capacities.
        if (usedVertices + m->vertexCount >= shadowVertexCapacity || usedIndices + m->indexCount >= shadowIndexCapacity)
            break;
        // Vertices are taken to be kBillboardStride bytes each. The copy is cut to what the mesh
        // holds, so a short array is not read past its end.
        const size_t bytes = std::min(static_cast<size_t>(m->vertexCount) * kBillboardStride, m->vertices.size());
        std::memcpy(static_cast<uint8_t*>(vertices) + static_cast<size_t>(usedVertices) * kBillboardStride,
                    m->vertices.data(), bytes);
        // Must run before usedVertices grows, since that total is the mesh's base: after a first
        // quad of 4 vertices, the second quad's indices 0, 1, 2 become 4, 5, 6.
        copyIndices(m, usedVertices, shadow32Bit, static_cast<uint16_t*>(indices), static_cast<uint32_t*>(indices),
                    usedIndices);
        usedVertices += m->vertexCount;
        usedIndices += m->indexCount;
        usedPrimitives += m->primitiveCount;
        if (usedVertices >= shadowVertexCapacity || usedIndices >= shadowIndexCapacity) break;
    }
    shadowVertexBuffers[0]->Unlock();
    shadowIndexBuffers[0]->Unlock();
    d->SetFVF(kBillboardFvf);
    if (FAILED(d->SetStreamSource(0, shadowVertexBuffers[0], 0, kBillboardStride))) {
        fatalErrorPrepare("Failed to set stream source for shadows");
        return;
    }
    if (FAILED(d->SetIndices(shadowIndexBuffers[0]))) {
        fatalErrorPrepare("Failed to set indices for shadows");
        return;
    }
    lastVertexBuffer = shadowVertexBuffers[0];
    lastIndexBuffer = shadowIndexBuffers[0];
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    d->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    d->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Soft shadow edges need each alpha value blended, so the alpha test is off. Depth is not
    // written either, so that shadows do not hide one another or what is drawn later.
    d->SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATER);
    d->SetRenderState(D3DRS_ALPHAREF, 0);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    d->SetRenderState(D3DRS_COLORVERTEX, FALSE);
    d->SetSamplerState(0, D3DSAMP_MIPMAPLODBIAS, 0);
    cMesh* first = firstMesh(blobShadowList.front());
    // The flag is up only while setMeshTextures runs and is lowered again even when there is no
    // first mesh.
    cloudFaded = true;
    if (first) setMeshTextures(first);
    cloudFaded = false;
    d->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    d->SetRenderState(D3DRS_LIGHTING, FALSE);
    d->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    d->SetRenderState(D3DRS_FOGENABLE, FALSE);
    d->SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
    // One draw call means one texture: the first mesh's stage 0 serves all the shadows.
    if (first && !first->stages.empty()) d->SetTexture(0, deviceTexture(first->stages[0].texture));
    // Skipped when nothing was copied, as Direct3D 9 rejects a draw of zero primitives. The base
    // vertex is 0 because copyIndices has already added each mesh's offset.
    if (usedVertices > 0 &&
        FAILED(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(usedVertices), 0,
                                       static_cast<UINT>(usedPrimitives))))
        fatalErrorPrepare("Failed to draw primitives for shadows");
    d->SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    engineSettings.trianglesDrawn += usedPrimitives;
    d->SetFVF(0);
    d->SetStreamSource(0, nullptr, 0, 0);
    d->SetIndices(nullptr);
    lastVertexBuffer = nullptr;
    lastIndexBuffer = nullptr;
    cache.lastVertexFormat = 0;
}

// In the scene pass the group is refilled and drawn. In the depth of field pass it is only counted
// again, and the draw reuses what the scene pass left in the buffers. In other passes the buffers
// are bound but nothing is added to the counters.
void cObjectManagerDX::drawBillboardGroup(int group, bool) {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || group < 0 || group >= kBillboardGroups) return;
    const size_t g = static_cast<size_t>(group);
    const auto& list = billboardLists[g];
    const billboardBufferData& data = billboardBuffers[g];
    IDirect3DVertexBuffer9* vb = billboardVertexBuffers[g];
    IDirect3DIndexBuffer9* ib = billboardIndexBuffers[g];
    clearDrawCounters();
    cCameraBase* eye = cameraGet(0);
    D3DMATRIX identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    if (list.empty()) return;
    if (renderPass == kPassScene && vb && ib) {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (FAILED(vb->Lock(0, 0, &vertices, D3DLOCK_DISCARD))) {
            fatalErrorPrepare("Failed to lock vertex buffer for billboards");
            return;
        }
        if (FAILED(ib->Lock(0, 0, &indices, D3DLOCK_DISCARD))) {
            vb->Unlock();
            fatalErrorPrepare(data.indices32 ? "Failed to lock index buffer for billboards 32 bit"
                                             : "Failed to lock index buffer for billboards 16 bit");
            return;
        }
        Mat4 turn;
        // The camera's heading is in degrees, so 90 becomes about 1.5708 radians. Without a camera
        // the heading is 0.
        mat4RotationY(turn, (eye ? eye->angleY : 0.0f) * kRadiansPerDegree);
        const float t = k3dTimeSeconds();
        const float threshold = t * 500.0f;
        for (objectRecord* o : list) {
            cMesh* m = firstMesh(o);
            if (!m) continue;
            const bool turnNow = !data.dynamic && static_cast<float>(frameCounter) >= threshold * t;
            // The base array must be at least as long as the live one, because both are accessed
            // at the same offsets and only the live one is range-checked below.
            if (turnNow && m->baseVertices.size() >= m->vertices.size()) {
                // Moves the object's position to the origin, turns about the vertical axis, then
                // adds the position back. For an object at x = 10, a vertex at x = 11 is turned as
                // x = 1, so it circles its own object and keeps its height.
                Mat4 toOrigin, about;
                mat4Translation(toOrigin, -o->position.x, -o->position.y, -o->position.z);
                mat4Multiply(about, toOrigin, turn);
                for (int v = 0; v < m->vertexCount; ++v) {
                    const size_t at = static_cast<size_t>(v) * static_cast<size_t>(m->vertexSize);
                    // The position is the first 12 bytes of a vertex, three floats; the bytes
                    // after it are left as they are.
                    if (at + 12 > m->vertices.size()) break;
                    Vec3 base, turned;
                    std::memcpy(&base, &m->baseVertices[at], 12);
                    vec3TransformCoord(turned, base, about);
                    turned += o->position;
                    // The result goes into the mesh itself, so a frame that skips the turn draws
                    // the last pose again. Each turn starts from baseVertices, so angles do not
                    // add up from frame to frame.
                    std::memcpy(&m->vertices[at], &turned, 12);
                }
            }
            // The totals may reach the capacities.
            if (usedVertices + m->vertexCount > data.vertexCapacity || usedIndices + m->indexCount > data.indexCapacity)
                break;
            const size_t bytes = std::min(static_cast<size_t>(m->vertexCount) * kBillboardStride, m->vertices.size());
            std::memcpy(static_cast<uint8_t*>(vertices) + static_cast<size_t>(usedVertices) * kBillboardStride,
                        m->vertices.data(), bytes);
            // As with the shadows, the indices are written before the totals move on, because
            // usedVertices is this mesh's base.
            copyIndices(m, usedVertices, data.indices32, static_cast<uint16_t*>(indices),
                        static_cast<uint32_t*>(indices), usedIndices);
            usedVertices += m->vertexCount;
            usedIndices += m->indexCount;
            usedPrimitives += m->primitiveCount;
        }
        vb->Unlock();
        ib->Unlock();
    } else if (renderPass == kPassDepthOfField) {
        for (objectRecord* o : list)
            if (cMesh* m = firstMesh(o)) {
                usedVertices += m->vertexCount;
                usedIndices += m->indexCount;
                usedPrimitives += m->primitiveCount;
            }
    }
    // A group without buffers still leaves its depth of field totals in the counters, but draws
    // nothing.
    if (!vb || !ib) return;
    if (FAILED(d->SetStreamSource(0, vb, 0, kBillboardStride))) {
        fatalErrorPrepare("Failed to set stream source for billboards");
        return;
    }
    if (FAILED(d->SetIndices(ib))) {
        fatalErrorPrepare("Failed to set indices for billboards");
        return;
    }
    lastVertexBuffer = vb;
    lastIndexBuffer = ib;
    cMesh* first = firstMesh(list.front());
    // Only the first group after setBillboardStates(true) gets the full texture setup; later
    // groups in the scene pass just change the stage 0 texture below.
    if (billboardTexturesPending && first) {
        setMeshTextures(first);
        billboardTexturesPending = 0;
    }
    if (renderPass == kPassScene && first && !first->stages.empty())
        d->SetTexture(0, deviceTexture(first->stages[0].texture));
    // Having nothing to draw counts as success, so an empty fill does not raise the fatal error
    // below.
    auto draw = [&] {
        return usedVertices <= 0 || SUCCEEDED(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0,
                                                                      static_cast<UINT>(usedVertices), 0,
                                                                      static_cast<UINT>(usedPrimitives)));
    };
    // Null when the hook is unset or of another type; the plain draw is used then.
    auto* fx = dynamic_cast<cSpecialEffectDX*>(rendererHooks.billboardEffect);
    if (renderPass == kPassDepthOfField && fx && fx->effect) {
        const unsigned passes = fx->beginMesh(nullptr);
        for (unsigned p = 0; p < passes; ++p) {
            fx->effect->BeginPass(p);
            // The batch is drawn once per effect pass, and the triangles are counted each time.
            if (draw()) engineSettings.trianglesDrawn += usedPrimitives;
            fx->effect->EndPass();
        }
        fx->end();
    } else if (draw()) {
        engineSettings.trianglesDrawn += usedPrimitives;
    } else {
        fatalErrorPrepare("Failed to draw primitives for billboards");
    }
}

// Sizes up to kFlushPairs buffer pairs for all objects with the given tag. The request is stored
// before the device is checked, so remakeBatchBuffers can carry it out later. An existing first
// pair ends the call at once.
void cObjectManagerDX::createFlushBuffers(int tag, int minimumVertices, int minimumIndices) {
    if (flushVertexBuffers[0]) return;
    flushRequested = 1;
    flushTag = tag;
    flushMinimumVertices = minimumVertices;
    flushMinimumIndices = minimumIndices;
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d) return;
    // Summed in 64 bits, over hidden meshes as well, so the totals cover the case where all of
    // them are visible.
    int64_t v = 0, i = 0;
    for (auto& slot : k3dTables.objectTable)
        if (slot && slot->tag == tag)
            for (cMesh* m : slot->meshes)
                if (m) v += m->vertexCount, i += m->indexCount;
    // Both totals are halved together, which keeps their ratio: 100000 vertices and 150000 indices
    // with a limit of 65535 become 50000 and 75000.
    const int64_t maxIndex = caps().MaxVertexIndex;
    while (v > maxIndex) v /= 2, i /= 2;
    flushVertexLimit = static_cast<int32_t>(v);
    flushIndexLimit = static_cast<int32_t>(i);
    flush32Bit = supports32BitIndices() ? 1 : 0;
    int64_t madeVertices = 0, madeIndices = 0;
    // Further pairs are made only while the totals are not yet covered. If 50000 vertices are
    // wanted and each buffer comes out at 25000, two pairs cover them.
    for (int pair = 0; pair < kFlushPairs && (madeVertices < v || madeIndices < i); ++pair) {
        int vertices = static_cast<int>(v);
        IDirect3DVertexBuffer9* vb = vertices > 0 ? makeVertexBuffer(vertices, kFlushStride, kFlushFvf) : nullptr;
        if (!vb) break;
        if (vertices < minimumVertices) {
            vb->Release();
            break;
        }
        int indices = static_cast<int>(i);
        IDirect3DIndexBuffer9* ib = indices > 0 ? makeIndexBuffer(indices, flush32Bit) : nullptr;
        // A pair smaller than the caller's minimum is given back and the search ends; pairs
        // already stored stay in use.
        if (!ib || indices < minimumIndices) {
            if (ib) ib->Release();
            vb->Release();
            break;
        }
        // Both halves are stored together and slots fill from 0 without gaps, so drawFlushBatches
        // can stop at the first empty one.
        flushVertexBuffers[static_cast<size_t>(pair)] = vb;
        flushIndexBuffers[static_cast<size_t>(pair)] = ib;
        flushVertexCapacity[static_cast<size_t>(pair)] = vertices;
        flushIndexCapacity[static_cast<size_t>(pair)] = indices;
        madeVertices += vertices;
        madeIndices += indices;
    }
}

// Rebuilds the flush and billboard buffers from the sizes kept by releaseAllBuffers(false). The
// blob shadow pair is not included and needs createShadowBuffers.
void cObjectManagerDX::remakeBatchBuffers() {
    if (flushRequested) createFlushBuffers(flushTag, flushMinimumVertices, flushMinimumIndices);
    for (int g = 0; g < kBillboardGroups; ++g) {
        const billboardBufferData& data = billboardBuffers[static_cast<size_t>(g)];
        if (data.vertexCapacity > 0 && data.indexCapacity > 0)
            createBillboardBuffers(g, data.vertexCapacity, data.indexCapacity, data.dynamic != 0, nullptr);
    }
}

// Works only while drawFlushBatches holds a pair locked, and relies on it to have checked the
// room. The write offset uses the mesh's own vertexSize while the draw uses kFlushStride, so the
// two must be equal for flushed meshes.
void cObjectManagerDX::appendToFlush(cMesh* m) {
    if (!m || !lockedVertices) return;
    const size_t bytes =
        std::min(static_cast<size_t>(m->vertexSize) * static_cast<size_t>(std::max(m->vertexCount, 0)), m->vertices.size());
    std::memcpy(lockedVertices + static_cast<size_t>(usedVertices) * static_cast<size_t>(m->vertexSize), m->vertices.data(),
                bytes);
    copyIndices(m, usedVertices, flush32Bit, lockedIndices16, lockedIndices32, usedIndices);
    usedVertices += m->vertexCount;
    usedIndices += m->indexCount;
    usedPrimitives += m->primitiveCount;
    // Marks data waiting to be drawn; drawFlushed clears it.
    flushDrawn = 1;
}

// Draws what appendToFlush has gathered in the current pair, which must be unlocked by then. A
// negative flushPairInUse turns into a huge size_t and is caught by the same range test.
void cObjectManagerDX::drawFlushed() {
    IDirect3DDevice9* d = g_d3d9Device;
    const size_t pair = static_cast<size_t>(flushPairInUse);
    if (!d || pair >= flushVertexBuffers.size()) return;
    if (FAILED(d->SetStreamSource(0, flushVertexBuffers[pair], 0, kFlushStride))) {
        fatalErrorPrepare("Failed to set stream source for flushed buffers");
        return;
    }
    if (FAILED(d->SetIndices(flushIndexBuffers[pair]))) {
        fatalErrorPrepare("Failed to set stream indices for flushed buffers");
        return;
    }
    lastVertexBuffer = flushVertexBuffers[pair];
    lastIndexBuffer = flushIndexBuffers[pair];
    flushDrawn = 0;
    if (usedVertices > 0 && FAILED(d->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, static_cast<UINT>(usedVertices),
                                                           0, static_cast<UINT>(usedPrimitives)))) {
        fatalErrorPrepare("Failed to draw primitives for flushed buffers");
        return;
    }
    engineSettings.trianglesDrawn += usedPrimitives;
}

// Packs the visible meshes of the listed objects into the flush pairs, one draw per pair. An
// object is never split between pairs, and objects still waiting when the pairs run out are not
// drawn.
void cObjectManagerDX::drawFlushBatches() {
    IDirect3DDevice9* d = g_d3d9Device;
    if (!d || flushList.empty()) return;
    d->SetRenderState(D3DRS_LIGHTING, TRUE);
    d->LightEnable(2, FALSE);
    d->SetRenderState(D3DRS_AMBIENT, k3dNight() ? D3DCOLOR_ARGB(40, 40, 40, 40) : D3DCOLOR_ARGB(255, 155, 155, 155));
    d->SetRenderState(D3DRS_SPECULARENABLE, TRUE);
    D3DMATRIX identity = mat4Identity();
    d->SetTransform(D3DTS_WORLD, &identity);
    // States and material come from the first object's first mesh and hold for the whole list.
    if (cMesh* head = firstMesh(flushList.front())) {
        setMeshStates(head);
        setMaterial(head, nullptr);
    }
    d->SetTexture(0, nullptr);
    d->SetFVF(kFlushFvf);
    // With both shaders cleared the fixed pipeline draws the batches, unless an effect pass is
    // opened below.
    d->SetVertexShader(nullptr);
    d->SetPixelShader(nullptr);
    cache.lastVertexFormat = 0;
    // The shadow pass draws the batches through the first mesh's effect.
    cMesh* first = firstMesh(flushList.front());
    auto* fx = renderPass == kPassShadow && first ? dynamic_cast<cSpecialEffectDX*>(first->effect) : nullptr;
    if (fx && !fx->effect) fx = nullptr;
    // From here on fx is non-null exactly when pass 0 is open, so the closing code after the loop
    // can go by it alone.
    if (fx && fx->beginMesh(nullptr) > 0)
        fx->effect->BeginPass(0);
    else
        fx = nullptr;
    clearDrawCounters();
    // Kept across the pairs, so each pair carries on where the one before it stopped.
    size_t next = 0;
    // Must count the same meshes that the append loop takes, or the room check would not match
    // what is written.
    auto visibleSums = [](objectRecord* o, int64_t& v, int64_t& i) {
        v = i = 0;
        for (cMesh* m : o->meshes)
            if (m && m->limbVisible) v += m->vertexCount, i += m->indexCount;
    };
    for (int pair = 0; pair < kFlushPairs && next < flushList.size(); ++pair) {
        IDirect3DVertexBuffer9* vb = flushVertexBuffers[static_cast<size_t>(pair)];
        IDirect3DIndexBuffer9* ib = flushIndexBuffers[static_cast<size_t>(pair)];
        if (!vb || !ib) break;
        flushPairInUse = pair;
        void* vertices = nullptr;
        void* indices = nullptr;
        if (FAILED(vb->Lock(0, 0, &vertices, D3DLOCK_DISCARD))) break;
        // If the discarding lock is refused, a plain lock is tried before giving up.
        if (FAILED(ib->Lock(0, 0, &indices, D3DLOCK_DISCARD)) && FAILED(ib->Lock(0, 0, &indices, 0))) {
            vb->Unlock();
            break;
        }
        lockedVertices = static_cast<uint8_t*>(vertices);
        lockedIndices16 = static_cast<uint16_t*>(indices);
        lockedIndices32 = static_cast<uint32_t*>(indices);
        // A pair may be smaller than the common limit when its creation had to halve, so the lower
        // of the two counts.
        const int64_t vLimit = std::min(flushVertexLimit, flushVertexCapacity[static_cast<size_t>(pair)]);
        const int64_t iLimit = std::min(flushIndexLimit, flushIndexCapacity[static_cast<size_t>(pair)]);
        const size_t startedAt = next;
        for (; next < flushList.size(); ++next) {
            int64_t v = 0, i = 0;
            visibleSums(flushList[next], v, i);
            // A pair holds up to its capacity: sized to the tagged objects' total, it must take
            // them all, the last one included.
            if (usedVertices + v > vLimit || usedIndices + i > iLimit) break;
            for (cMesh* m : flushList[next]->meshes)
                if (m && m->limbVisible) appendToFlush(m);
        }
        // Direct3D 9 cannot draw from a locked buffer, so both are unlocked first. Clearing the
        // pointers makes a stray appendToFlush do nothing.
        vb->Unlock();
        ib->Unlock();
        lockedVertices = nullptr;
        lockedIndices16 = nullptr;
        lockedIndices32 = nullptr;
        drawFlushed();
        // The totals are write positions as well, so the next pair has to start again from 0.
        clearDrawCounters();
        // An object larger than a whole pair is left out rather than tried for ever.
        if (next == startedAt) ++next;
    }
    if (fx) {
        fx->effect->EndPass();
        fx->end();
    }
    cache.forceFormat = 1;
    // Light 2 and the ambient colour get fixed values here, not the ones they had on entry.
    d->LightEnable(2, TRUE);
    d->SetRenderState(D3DRS_AMBIENT, D3DCOLOR_ARGB(255, 255, 255, 255));
    d->SetFVF(0);
    d->SetStreamSource(0, nullptr, 0, 0);
    d->SetIndices(nullptr);
    lastVertexBuffer = nullptr;
    lastIndexBuffer = nullptr;
}

}  // namespace K3D
