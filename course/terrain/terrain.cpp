/*
 * Holds one ground tile as a grid of vertices under a stack of texture layers, and answers
 * heights, ray hits and normals from it. createFlat lays out the grid, addLayer gives a new layer
 * a full-grid index list, and rebuildLayerIndices cuts the layers above the first down to the
 * cells their blend maps touch. Picking, face normals and tangents walk the index list of layer 0,
 * so they need a layer to work on, while getHeight reads the vertices alone. Textures and buffers
 * are reached through virtual methods that a derived tile fills in.
 */
#include "course/terrain/terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "course/terrain/terrain_texture_cache.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh_stream_builder.h"
#include "engine3d/services/folder_change.h"
#include "framework/core/KMiscTools.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

Vec3 vec3(float x, float y, float z) {
    Vec3 v;
    v.x = x, v.y = y, v.z = z;
    return v;
}

}  // namespace

// A turn in the texture plane with the first row scaled by scaleU and the second by scaleV. At 90
// degrees with both scales 2 the rows start (0, 2) and (-2, 0); at 0 degrees with scales of 1 it
// is the identity.
Mat4 layerTextureMatrix(float angleDegrees, float scaleU, float scaleV) {
    const float a = angleDegrees * kDegreesToRadians, c = std::cos(a), s = std::sin(a);
    return Mat4(c * scaleU, s * scaleU, 0, 0, -s * scaleV, c * scaleV, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

// Each target texel blends the four source texels around its place. The buffers must not overlap,
// because source texels are still read after target texels have been written.
void resampleBilinear(const uint8_t* source, uint8_t* target, int sourceWidth, int sourceHeight, int targetWidth,
                      int targetHeight) {
    if (!source || !target || sourceWidth <= 0 || sourceHeight <= 0 || targetWidth <= 0 || targetHeight <= 0) return;
    // Dividing by the target size keeps the last sample short of the last source texel. From 4
    // texels to 8 the step is 0.375, so target 7 reads at 2.625: texel 2 weighs 0.375 and texel 3
    // weighs 0.625.
    const float stepX = static_cast<float>(sourceWidth - 1) / static_cast<float>(targetWidth);
    const float stepY = static_cast<float>(sourceHeight - 1) / static_cast<float>(targetHeight);
    // Only the upper side is clamped, since the coordinates start at zero and grow. It matters for
    // the x0 + 1 and y0 + 1 neighbours, as with a source one texel wide.
    auto at = [&](int x, int y) {
        x = std::min(x, sourceWidth - 1), y = std::min(y, sourceHeight - 1);
        return static_cast<float>(source[static_cast<size_t>(y) * sourceWidth + x]);
    };
    for (int i = 0; i < targetHeight; ++i)
        for (int j = 0; j < targetWidth; ++j) {
            const float x = stepX * static_cast<float>(j), y = stepY * static_cast<float>(i);
            const int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
            const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
            const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
            const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
            target[static_cast<size_t>(i) * targetWidth + j] = static_cast<uint8_t>(top * (1 - fy) + bottom * fy);
        }
}

// Returns a pointer into the given name, so it lives no longer than that name. The search starts
// at the second character, so a backslash in first place does not count as a separator. Only
// backslashes split: "a\b.png" gives "b.png", while "a/b.png" comes back whole.
const char* terrainBaseName(const char* name) {
    if (!name || !name[0]) return name;
    const char* slash = std::strrchr(name + 1, '\\');
    return slash ? slash + 1 : name;
}

// Puts "_n" before the first dot: "grass.png" becomes "grass_n.png" and "a.b.png" becomes
// "a_n.b.png". A null name or one without a dot gives an empty string, and a result too long for
// outSize is cut but still terminated.
void terrainNormalName(const char* name, char* out, int outSize) {
    if (outSize <= 0) return;
    out[0] = '\0';
    const char* dot = name ? std::strchr(name, '.') : nullptr;
    if (!dot) return;
    std::snprintf(out, static_cast<size_t>(outSize), "%.*s_n%s", static_cast<int>(dot - name), name, dot);
}

cTerrain::cTerrain(cTerrainTextureCache* cache) : textureCache(cache) {
    // The same form as layerTextureMatrix with 60 degrees and a scale of 8, so c is 4 and s about
    // 6.93.
    const float c = 8.0f * std::cos(60.0f * kDegreesToRadians), s = 8.0f * std::sin(60.0f * kDegreesToRadians);
    detailMatrix = Mat4(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
    const char* program = KMiscTools::getExecutableFolder();
    std::snprintf(folder, sizeof folder, "%s/3D/terrain", program ? program : ".");
}

cTerrain::~cTerrain() { releaseTileData(); }

// Can run more than once: cHeightTile's destructor calls it and the base destructor calls it
// again. Zeroing the image number keeps the second pass from erasing an image that has since been
// given the same number.
void cTerrain::releaseTileData() {
    vertices.clear();
    layers.clear();
    if (normalMapNumber && imageExists(normalMapNumber)) imageErase(normalMapNumber);
    normalMapNumber = 0;
    normalMapImage = nullptr;
}

// Vertices are stored row by row, cellsX + 1 to a row, and the other methods rely on that order.
// Width and depth must not be zero, as the texture coordinates are divided by them. Normals are
// left at their defaults here.
void cTerrain::createFlat(float x0, float z0, float w, float d) {
    originX = x0, originZ = z0, width = w, depth = d;
    vertices.assign(vertexCount, TerrainVertex{});
    // The base layer counts as fully drawn again; its index list itself is not refilled here.
    if (!layers.empty()) layers[0].usedIndexCount = static_cast<int32_t>(indexCount);
    for (int r = 0; r <= cellsZ; ++r)
        for (int c = 0; c <= cellsX; ++c) {
            const size_t i = static_cast<size_t>(c) + static_cast<size_t>(r) * (cellsX + 1);
            if (i >= vertices.size()) continue;
            TerrainVertex& v = vertices[i];
            v.x = originX + static_cast<float>(c) * width / static_cast<float>(cellsX);
            v.z = originZ + static_cast<float>(r) * depth / static_cast<float>(cellsZ);
            v.y = 0.0f;
            // Detail coordinates follow the world position and repeat twice over a tile's width:
            // with a width of 400, x = 200 gives 1 and x = 600 gives 3. The layer coordinates
            // below start from the tile's own corner and run from 0 to 1.
            v.detailU = v.x / width * 2.0f;
            v.detailV = v.z / depth * 2.0f;
            v.layerU = (v.x - originX) / width;
            v.layerV = (v.z - originZ) / depth;
            // Pulled in at the borders so that the blend maps do not bleed across the seam.
            if (c == 0) v.layerU += 0.004f;
            if (c == cellsX) v.layerU -= 0.004f;
            if (r == 0) v.layerV += 0.004f;
            if (r == cellsZ) v.layerV -= 0.004f;
        }
}

// Returns 0 for a point off the tile or a tile without vertices, which looks the same as ground at
// height 0; containsPoint tells whether a point is on the tile.
float cTerrain::getHeight(float x, float z) const {
    if (vertices.empty() || width <= 0.0f || depth <= 0.0f) return 0.0f;
    // World position in cells: on a tile 100 wide with 20 cells, a point 12.5 from the origin is
    // at 2.5, halfway through the third cell.
    const float gx = (x - originX) / width * static_cast<float>(cellsX);
    const float gz = (z - originZ) / depth * static_cast<float>(cellsZ);
    // Written so that a NaN falls outside too.
    if (!(gx >= 0.0f && gz >= 0.0f && gx <= static_cast<float>(cellsX) && gz <= static_cast<float>(cellsZ))) return 0.0f;
    int ix = static_cast<int>(gx), iz = static_cast<int>(gz);
    float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    // On the far edges the cell before the edge answers with its edge vertices at full weight.
    if (ix >= cellsX) ix = cellsX - 1, fx = 1.0f;
    if (iz >= cellsZ) iz = cellsZ - 1, fz = 1.0f;
    const int stride = cellsX + 1;
    auto h = [&](int c, int r) { return vertices[static_cast<size_t>(c + r * stride)].y; };
    const float h00 = h(ix, iz), h10 = h(ix + 1, iz), h01 = h(ix, iz + 1), h11 = h(ix + 1, iz + 1);
    // The cell is split along the diagonal from h00 to h11, as fillFullGridIndices splits it, so
    // the answer lies on the drawn triangle. With h00 = 0, h10 = 2 and h11 = 4, the point fx =
    // 0.75, fz = 0.25 gives 1.5 + 0.5 = 2.
    if (fz > fx) return h00 + (h11 - h01) * fx + (h01 - h00) * fz;
    return h00 + (h10 - h00) * fx + (h11 - h10) * fz;
}

// All four borders count as inside, so a point on a seam belongs to both tiles that share it.
bool cTerrain::containsPoint(float x, float z) const {
    return originX <= x && x <= originX + width && originZ <= z && z <= originZ + depth;
}

// Without layers the reference goes to a static empty list, so it is valid either way. Otherwise
// it points into layer 0 and ends with that layer; the list may be longer than usedIndexCount.
const std::vector<uint16_t>& cTerrain::baseIndices() const {
    static const std::vector<uint16_t> none;
    return layers.empty() ? none : layers[0].indices;
}

bool cTerrain::intersectSegment(float x0, float y0, float z0, float x1, float y1, float z1) {
    const Vec3 start = vec3(x0, y0, z0);
    Vec3 direction = vec3(x1 - x0, y1 - y0, z1 - z0);
    const float length = vec3Length(direction);
    // With a direction of length one, t is a distance in world units and can be compared with the
    // segment's length. A segment of no length keeps a zero direction and can hit nothing, since
    // best starts at 0.
    if (length > 0.0f) direction = direction * (1.0f / length);
    // Coarse test: the ray must cross the tile's rectangle at height 0, grown by 200 units.
    const float ax = originX - 200, az = originZ - 200, bx = originX + width + 200, bz = originZ + depth + 200;
    const Vec3 c0 = vec3(ax, 0, az), c1 = vec3(bx, 0, az), c2 = vec3(bx, 0, bz), c3 = vec3(ax, 0, bz);
    float u = 0, v = 0, t = 0;
    const bool crosses = (intersectTriangle(c0, c1, c2, start, direction, u, v, t) && t >= 0.0f) ||
                         (intersectTriangle(c0, c2, c3, start, direction, u, v, t) && t >= 0.0f);
    if (!crosses || layers.empty()) return false;
    const TerrainLayer& base = layers[0];
    // The count is held between zero and the list's real size, so neither a negative nor an
    // oversized usedIndexCount leads outside the list.
    const size_t used = std::min(base.indices.size(), static_cast<size_t>(std::max(base.usedIndexCount, 0)));
    float best = length;
    bool hit = false;
    for (size_t i = 0; i + 2 < used; i += 3) {
        const uint16_t a = base.indices[i], b = base.indices[i + 1], c = base.indices[i + 2];
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        const TerrainVertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
        if (!intersectTriangle(vec3(va.x, va.y, va.z), vec3(vb.x, vb.y, vb.z), vec3(vc.x, vc.y, vc.z), start, direction,
                               u, v, t))
            continue;
        // best starts at the segment's length and shrinks with each nearer hit, so the closest
        // triangle wins whatever the order of the list.
        if (t > 0.0f && t < best) best = t, hit = true;
    }
    // pickPoint changes only on a hit; after a miss it still holds the earlier point.
    if (hit) pickPoint = start + direction * best;
    return hit;
}

// Turns a screen position into a segment from the camera through that pixel and leaves the result
// in pickPoint. It fails without a current camera, an invertible view and projection, or a
// viewport with a size.
bool cTerrain::pickScreen(float screenX, float screenY) {
    cCameraBase* camera = cameraGet(currentCameraNumber());
    if (!camera) return false;
    Mat4 inverseView, inverseProjection;
    if (!mat4Inverse(inverseView, nullptr, camera->view) || !mat4Inverse(inverseProjection, nullptr, camera->projection))
        return false;
    const float halfW = static_cast<float>(camera->viewportWidth()) / 2.0f;
    const float halfH = static_cast<float>(camera->viewportHeight()) / 2.0f;
    if (halfW <= 0.0f || halfH <= 0.0f) return false;
    // Maps the viewport to -1 to 1, with y turned to point up. In an 800 by 600 viewport at the
    // screen's corner, the pixel (600, 150) gives 0.5 and 0.5.
    const float nx = (screenX - static_cast<float>(camera->viewportX()) - halfW) / halfW;
    const float ny = (halfH + static_cast<float>(camera->viewportY()) - screenY) / halfH;
    Vec3 eye, world;
    vec3TransformCoord(eye, vec3(nx, ny, 1.0f), inverseProjection);
    vec3TransformCoord(world, eye, inverseView);
    const Vec3 from = camera->position;
    const Vec3 d = world - from;
    // The offset to the unprojected point is stretched so that the segment reaches far past it.
    return intersectSegment(from.x, from.y, from.z, from.x + d.x * 3000, from.y + d.y * 3000, from.z + d.z * 3000);
}

// Writes two triangles for each cell. With 20 cells a side the first cell has a = 0 and b = 21,
// giving 0, 21, 22 and 0, 22, 1. getHeight depends on this diagonal and computeFaceNormals on this
// winding.
void cTerrain::fillFullGridIndices(TerrainLayer& layer) {
    layer.indices.assign(indexCount, 0);
    size_t k = 0;
    for (int r = 0; r < cellsZ; ++r)
        for (int c = 0; c < cellsX; ++c) {
            const int a = c + r * (cellsX + 1), b = c + (r + 1) * (cellsX + 1);
            for (int i : {a, b, b + 1, a, b + 1, a + 1})
                if (k < layer.indices.size()) layer.indices[k++] = static_cast<uint16_t>(i);
        }
    layer.usedIndexCount = static_cast<int32_t>(k);
}

// Undoes the trimming of rebuildLayerIndices in the lists in memory; updateLayerIndices is not
// called here.
void cTerrain::resetLayerIndices() {
    for (TerrainLayer& layer : layers) fillFullGridIndices(layer);
}

// A layer's name is its key, so a second layer of the same name is refused. The layer is built in
// a local and joins the list last, so a failure leaves the tile unchanged.
bool cTerrain::addLayer(const char* name, const char* fileName) {
    if (!name) return false;
    for (const TerrainLayer& l : layers)
        if (std::strcmp(l.name, name) == 0) return false;
    TerrainLayer layer;
    std::snprintf(layer.name, sizeof layer.name, "%s", name);
    std::snprintf(layer.fileName, sizeof layer.fileName, "%s", fileName ? fileName : "");
    {
        // The texture name is looked up relative to the terrain folder, and the braces end the
        // folder change as soon as the lookup is done.
        const K3D::folderChange entered(folder);
        layer.texture = textureCache ? textureCache->get(name) : nullptr;
    }
    if (!isLayerTextureReady(layer)) return false;
    fillFullGridIndices(layer);
    layer.blendBytes.assign(static_cast<size_t>(std::max(blendW, 0)) * static_cast<size_t>(std::max(blendH, 0)), 0);
    createBlendTexture(layer);
    // The layers above the base take over its index list, which drops any trimming done earlier;
    // rebuildLayerIndices trims them again.
    for (size_t i = 1; i < layers.size(); ++i) {
        layers[i].indices = layers[0].indices;
        layers[i].usedIndexCount = layers[0].usedIndexCount;
    }
    createLayerIndexBuffer(layer);
    layer.textureMatrix = layerTextureMatrix(layer.angle, layer.scale, layer.scale);
    layers.push_back(std::move(layer));
    return true;
}

// Layer 0 is skipped and keeps its list, as it has to cover the whole tile. A failure returns at
// once, leaving the layers after it with their old lists.
bool cTerrain::rebuildLayerIndices() {
    for (size_t n = 1; n < layers.size(); ++n) {
        TerrainLayer& layer = layers[n];
        // Set before the buffer check, so a layer without an index buffer ends up with no
        // triangles.
        layer.usedIndexCount = 0;
        if (!hasIndexBuffer(layer)) continue;
        cImageData* image = layer.blendImage.get();
        if (!image || !image->lock()) return false;
        const auto* bits = static_cast<const uint8_t*>(image->bits());
        const int pitch = image->pitch();
        // In format 2 a texel has four bytes, and a nonzero value in any of them marks the cell as
        // covered.
        const int pixelBytes = blendFormat == 2 ? 4 : 1;
        // A blend cell per grid cell, over the tile's own grid (20 cells a side by default).
        const float stepX = static_cast<float>(blendW) / static_cast<float>(cellsX + 1);
        const float stepZ = static_cast<float>(blendH) / static_cast<float>(cellsZ + 1);
        // The small and the full-size maps look a little past each cell so that a stroke on the
        // cell's border still draws the layer there.
        const int grow = blendW == 128 ? 9 : blendW == 512 ? 36 : 0;
        // The list grows but does not shrink; usedIndexCount says how much of it is valid.
        layer.indices.resize(std::max<size_t>(layer.indices.size(), indexCount));
        auto covered = [&](int c, int r) {
            if (!bits) return false;
            int x0 = static_cast<int>(static_cast<float>(c) * stepX), z0 = static_cast<int>(static_cast<float>(r) * stepZ);
            int x1 = x0 + static_cast<int>(stepX), z1 = z0 + static_cast<int>(stepZ);
            if (grow) {
                // For a 128 wide map and 20 cells the step is about 6.1. Cell 0 starts at -9 and
                // ends at 15, and the clamping below makes that 0 to 15.
                x0 = static_cast<int>(std::lround(static_cast<float>(c) * stepX)) - grow;
                z0 = static_cast<int>(std::lround(static_cast<float>(r) * stepZ)) - grow;
                x1 = x0 + grow + static_cast<int>(stepX) + grow;
                z1 = z0 + grow + static_cast<int>(stepZ) + grow;
            }
            // The window steps a little short of the cells (by the grid plus one); on grids coarser
            // than twenty cells that leaves the far texels of the last cells unseen, so the cell's
            // own texels are always looked at too.
            x0 = std::min(x0, c * blendW / cellsX), z0 = std::min(z0, r * blendH / cellsZ);
            // The end is rounded up so that a partly covered texel is included: with 128 texels
            // and 20 cells, cell 0 ends at 7 rather than 6.
            x1 = std::max(x1, ((c + 1) * blendW + cellsX - 1) / cellsX);
            z1 = std::max(z1, ((r + 1) * blendH + cellsZ - 1) / cellsZ);
            x0 = std::max(x0, 0), z0 = std::max(z0, 0);
            x1 = std::min(x1, blendW), z1 = std::min(z1, blendH);
            for (int z = z0; z < z1; ++z) {
                // Rows are stepped by the image's pitch, which need not equal the width in bytes.
                const uint8_t* line = bits + static_cast<ptrdiff_t>(z) * pitch;
                for (int x = x0; x < x1; ++x)
                    for (int b = 0; b < pixelBytes; ++b)
                        if (line[x * pixelBytes + b]) return true;
            }
            return false;
        };
        for (int c = 0; c < cellsX; ++c)
            for (int r = 0; r < cellsZ; ++r) {
                if (!covered(c, r)) continue;
                const int a = c + r * (cellsX + 1), b = c + (r + 1) * (cellsX + 1);
                for (int i : {a, b, b + 1, a, b + 1, a + 1})
                    if (static_cast<size_t>(layer.usedIndexCount) < layer.indices.size())
                        layer.indices[static_cast<size_t>(layer.usedIndexCount++)] = static_cast<uint16_t>(i);
            }
        if (!image->unlock() || !updateLayerIndices(layer)) return false;
    }
    return true;
}

// Copies the vertices first, so an early return still gives a complete list, only without computed
// tangents.
std::vector<TerrainTangentVertex> cTerrain::buildTangentVertices() const {
    std::vector<TerrainTangentVertex> out(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const TerrainVertex& v = vertices[i];
        TerrainTangentVertex& t = out[i];
        t.x = v.x, t.y = v.y, t.z = v.z;
        t.nx = v.nx, t.ny = v.ny, t.nz = v.nz;
        t.diffuse = v.diffuse;
        t.detailU = v.detailU, t.detailV = v.detailV, t.layerU = v.layerU, t.layerV = v.layerV;
    }
    if (layers.empty() || vertices.empty()) return out;
    // The order matters: the code below fills these streams by position, 0 to 3, while the outputs
    // are found by name.
    std::vector<VertexStream> inputs = {{"position", {}, {}}, {"normal", {}, {}}, {"indices", {}, {}}, {"tex0", {}, {}}};
    for (const TerrainVertex& v : vertices) {
        inputs[0].floats.insert(inputs[0].floats.end(), {v.x, v.y, v.z});
        inputs[1].floats.insert(inputs[1].floats.end(), {v.nx, v.ny, v.nz});
        // Tangents follow the detail coordinates, not the layer ones. The third value only fills
        // tex0 up to three floats a vertex.
        inputs[3].floats.insert(inputs[3].floats.end(), {v.detailU, v.detailV, 0.0f});
    }
    const TerrainLayer& base = layers[0];
    const size_t used = std::min(base.indices.size(), static_cast<size_t>(std::max(base.usedIndexCount, 0)));
    for (size_t i = 0; i < used; ++i) inputs[2].ints.push_back(base.indices[i]);
    std::vector<VertexStream> outputs = {{"position", {}, {}}, {"normal", {}, {}}, {"indices", {}, {}},
                                         {"tex0", {}, {}},     {"tangent", {}, {}}, {"binormal", {}, {}}};
    cMeshStreamBuilder builder;
    if (!builder.build(inputs, outputs, kCreaseAngle, kSplitAtCreases, kFixSeams, kWeightedNormals)) return out;
    auto stream = [&](const char* name) -> const std::vector<float>* {
        for (const VertexStream& s : outputs)
            if (s.name == name) return &s.floats;
        return nullptr;
    };
    const std::vector<float>*normal = stream("normal"), *tangent = stream("tangent"), *binormal = stream("binormal");
    // Only as many entries as the tile has vertices are taken, each matched by index; the
    // builder's own index list is not used.
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t k = 3 * i;
        if (normal && k + 2 < normal->size()) out[i].nx = (*normal)[k], out[i].ny = (*normal)[k + 1], out[i].nz = (*normal)[k + 2];
        if (tangent && k + 2 < tangent->size())
            out[i].tx = (*tangent)[k], out[i].ty = (*tangent)[k + 1], out[i].tz = (*tangent)[k + 2];
        if (binormal && k + 2 < binormal->size())
            out[i].bx = (*binormal)[k], out[i].by = (*binormal)[k + 1], out[i].bz = (*binormal)[k + 2];
    }
    return out;
}

// Each triangle overwrites the normals of its corners without averaging, so a shared vertex keeps
// the normal of the last triangle that uses it. On flat ground the grid's winding gives (0, 1, 0),
// and a triangle without area gives a zero normal.
void cTerrain::computeFaceNormals() {
    if (layers.empty()) return;
    const TerrainLayer& base = layers[0];
    const size_t used = std::min(base.indices.size(), static_cast<size_t>(std::max(base.usedIndexCount, 0)));
    for (size_t i = 0; i + 2 < used; i += 3) {
        const uint16_t ia = base.indices[i], ib = base.indices[i + 1], ic = base.indices[i + 2];
        if (ia >= vertices.size() || ib >= vertices.size() || ic >= vertices.size()) continue;
        TerrainVertex &a = vertices[ia], &b = vertices[ib], &c = vertices[ic];
        Vec3 n;
        vec3Cross(n, vec3(b.x - a.x, b.y - a.y, b.z - a.z), vec3(c.x - a.x, c.y - a.y, c.z - a.z));
        const float length = vec3Length(n);
        n = length > 0.0f ? n * (1.0f / length) : vec3(0, 0, 0);
        for (TerrainVertex* v : {&a, &b, &c}) v->nx = n.x, v->ny = n.y, v->nz = n.z;
    }
}

// Takes a normal across the seam: column 0 reads the west tile's last column and column cellsX + 1
// the east tile's first. West and east are asked before north and south, which decides the
// corners. Places outside the grid answer straight up.
Vec3 cTerrain::edgeNormal(int c, int r) const {
    auto normalOf = [](const cTerrain* t, int col, int rw) {
        if (!t || col < 0 || rw < 0 || col > t->cellsX || rw > t->cellsZ) return vec3(0, 1, 0);
        const size_t i = static_cast<size_t>(col) + static_cast<size_t>(rw) * (t->cellsX + 1);
        if (i >= t->vertices.size()) return vec3(0, 1, 0);
        const TerrainVertex& v = t->vertices[i];
        return vec3(v.nx, v.ny, v.nz);
    };
    if (c == 0 && west) return normalOf(west, west->cellsX, r);
    if (c == cellsX + 1 && east) return normalOf(east, 0, r);
    if (r == cellsZ + 1 && north) return normalOf(north, c, 0);
    if (r == 0 && south) return normalOf(south, c, south->cellsZ);
    return normalOf(this, c, r);
}

void cTerrain::freeBlendBytes() {
    // Assigning a new vector releases the memory, which clear would keep. Layer 0 is left as it
    // is.
    for (size_t i = 1; i < layers.size(); ++i) layers[i].blendBytes = std::vector<uint8_t>();
}
