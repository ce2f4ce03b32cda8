// The vertex size rule, the offset table and the writers over it.
#include "engine3d/core/vertex_format.h"

#include <cstring>

#include "engine3d/core/mesh.h"

namespace {

// Turns a flexible vertex format code into a byte size and a table of word offsets, and writes
// single vertices through such a table. fvfVertexSize counts bytes from the format bits while
// fvfDecode lays the parts out one after another, so each checks the other. The public writers
// fetch a layout, from a code or from a mesh, and share writeByLayout, which touches just the
// parts named by the bits it is given. Offsets are in 4-byte words, sizes in bytes.
int positionBytes(uint32_t fvf) {
    switch (fvf & kFvfPositionMask) {
    case 0x002: return 12;
    case 0x004:
    case 0x006: return 16;
    case 0x008: return 20;
    case 0x00A: return 24;
    case 0x00C: return 28;
    case 0x00E: return 32;
    case 0x4002: return 16;
    default: return 0;
    }
}

void putFloat(uint8_t* vertex, int word, float value) { std::memcpy(vertex + 4 * word, &value, 4); }

bool writeByLayout(const vertexLayout& layout, uint32_t fvf, void* vertices, int index, float x, float y, float z,
                   const float* normal, uint32_t diffuse, bool withDiffuse, float u, float v) {
    if (!vertices || index < 0) return false;
    // The index is widened before the multiplication, so a large buffer does not overflow int. The
    // caller keeps index below the vertex count, since the array's length is not known here.
    uint8_t* vertex = static_cast<uint8_t*>(vertices) + static_cast<size_t>(index) * layout.bytes;
    if (fvf & kFvfPosition) {
        putFloat(vertex, layout.x, x);
        putFloat(vertex, layout.y, y);
        putFloat(vertex, layout.z, z);
    }
    if (normal && (fvf & kFvfNormal)) {
        putFloat(vertex, layout.nx, normal[0]);
        putFloat(vertex, layout.ny, normal[1]);
        putFloat(vertex, layout.nz, normal[2]);
    }
    // A position-and-UV write passes false, which leaves the colour and point size already in the
    // vertex as they were.
    if (withDiffuse) {
        if (fvf & kFvfPointSize) putFloat(vertex, layout.pointSize, 1.0f);
        if (fvf & kFvfDiffuse) std::memcpy(vertex + 4 * layout.diffuse, &diffuse, 4);
    }
    if (fvfTextureSets(fvf) > 0) {
        putFloat(vertex, layout.tex[0][0], u);
        // A one-word set has no v; writing it would run into whatever follows that word.
        if (fvfTextureWords(fvf, 0) >= 2) putFloat(vertex, layout.tex[0][1], v);
    }
    return true;
}

}  // namespace

int fvfTextureSets(uint32_t fvf) {
    // The four-bit count can reach 15 but the offset table holds eight sets, so a count of 12 is
    // read as 8.
    int sets = static_cast<int>((fvf >> kFvfTexCountShift) & 0xF);
    return sets > kMaxTextureSets ? kMaxTextureSets : sets;
}

int fvfTextureWords(uint32_t fvf, int set) {
    static constexpr int kWords[4] = {2, 3, 4, 1};
    // Each set has a two-bit size code from bit 16 up, so set must stay in 0..7 to keep the shift
    // inside 32 bits. Code 0 is the plain two-word u, v.
    return kWords[(fvf >> (16 + 2 * set)) & 3];
}

int fvfVertexSize(uint32_t fvf) {
    int size = positionBytes(fvf);
    if (fvf & kFvfNormal) size += 12;
    if (fvf & kFvfPointSize) size += 4;
    if (fvf & kFvfDiffuse) size += 4;
    if (fvf & kFvfSpecular) size += 4;
    for (int s = 0; s < fvfTextureSets(fvf); ++s) size += 4 * fvfTextureWords(fvf, s);
    return size;
}

bool fvfDecode(uint32_t fvf, vertexLayout* out) {
    if (!out) return false;
    *out = vertexLayout();
    // Words are handed out in storage order, so the order of these steps is the layout itself. For
    // 338 (0x152) position takes words 0-2, the normal 3-5, diffuse 6 and u, v 7-8: 9 words, 36
    // bytes.
    int word = 0;
    if (fvf & kFvfPosition) {
        out->x = word++;
        out->y = word++;
        out->z = word++;
    }
    if (fvf & kFvfExtraFloat) out->extra = word++;
    if (fvf & kFvfNormal) {
        out->nx = word++;
        out->ny = word++;
        out->nz = word++;
    }
    if (fvf & kFvfPointSize) out->pointSize = word++;
    if (fvf & kFvfDiffuse) out->diffuse = word++;
    if (fvf & kFvfSpecular) out->specular = word++;
    for (int s = 0; s < fvfTextureSets(fvf); ++s)
        for (int c = 0; c < fvfTextureWords(fvf, s); ++c) out->tex[s][c] = word++;
    out->words = word;
    out->bytes = 4 * word;
    return out->bytes == fvfVertexSize(fvf);
}

bool vertexWrite(uint32_t fvf, void* vertices, int index, float x, float y, float z, float nx, float ny, float nz,
                 uint32_t diffuse, float u, float v) {
    vertexLayout layout;
    fvfDecode(fvf, &layout);
    const float normal[3] = {nx, ny, nz};
    return writeByLayout(layout, fvf, vertices, index, x, y, z, normal, diffuse, true, u, v);
}

bool vertexWritePositionUv(uint32_t fvf, void* vertices, int index, float x, float y, float z, float u, float v) {
    vertexLayout layout;
    fvfDecode(fvf, &layout);
    return writeByLayout(layout, fvf, vertices, index, x, y, z, nullptr, 0, false, u, v);
}

bool vertexWriteByLayout(void* vertices, K3D::cMesh* layoutSource, int index, float x, float y, float z, float nx,
                         float ny, float nz, uint32_t diffuse, float u, float v) {
    if (!layoutSource) return false;
    vertexLayout layout;
    layoutSource->getVertexFormat(layout);
    // The class's table may come from a declaration: write every part it places.
    uint32_t parts = kFvfPosition | (layout.nx || layout.ny ? kFvfNormal : 0) | (layout.diffuse ? kFvfDiffuse : 0) |
                     (layout.tex[0][0] ? (1u << kFvfTexCountShift) : 0);
    // A non-zero format code replaces the parts inferred from the table. The inference reads
    // offset 0 as absent, and its single texture set has size code 0, so both u and v are written.
    if (layoutSource->fvf) parts = layoutSource->fvf;
    if (!layout.bytes) layout.bytes = layoutSource->vertexSize;
    const float normal[3] = {nx, ny, nz};
    return writeByLayout(layout, parts, vertices, index, x, y, z, normal, diffuse, true, u, v);
}
