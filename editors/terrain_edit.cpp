/*
 * Edits one terrain tile: brushes change vertex heights, blend weights and light texels, and
 * renderEdit shows the result. Height brushes write the tile's vertices and the highlight copy
 * together and set heightsChanged, which makes the next renderEdit shade the tile again. Blend
 * brushes turn world positions into texels and pass through withSelectedBlend, which holds the
 * map's lock while updateTexel changes single weights. The highlight copy must be synchronised
 * after the grid is rebuilt, since brushes read their heights from it and the wireframe is drawn
 * from it.
 */
#include "editors/terrain_edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "course/route/spline.h"
#include "course/terrain/terrain_manager.h"
#include "course/terrain/terrain_texture_cache.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/camera_table.h"
#include "platform/d3d9/d3dx9.h"

extern IDirect3DDevice9* g_d3d9Device;

namespace {

constexpr uint32_t kSelectedRed = 0xFFFF0000u;
constexpr int kShadeInterval = 50;

// Height is left out, so a circular brush acts as an upright cylinder and reaches hills and
// hollows alike.
float distanceXZ(const TerrainVertex& v, float x, float z) {
    const float dx = v.x - x, dz = v.z - z;
    return std::sqrt(dx * dx + dz * dz);
}

// Accepts both separators and returns a pointer into the given path, so it lives no longer than
// that path. A path ending in a separator gives an empty name.
const char* fileNameOf(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/' || *p == '\\') name = p + 1;
    return name;
}

}  // namespace

bool pointInPolygon(const std::vector<EditPoint>& polygon, float x, float z) {
    bool inside = false;
    const size_t n = polygon.size();
    // For an empty polygon n - 1 wraps round, but the loop body never runs, so j is not used.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const EditPoint& a = polygon[i];
        const EditPoint& b = polygon[j];
        // Each edge takes in its lower z end and leaves out its upper one, so a corner shared by
        // two edges is not counted twice. A level edge fails both z tests, which also keeps the
        // division from a zero divisor. In a square from 0 to 4, the point (2, 1) lies left of the
        // edge at x = 4 only: one crossing, inside.
        if (((z >= a.z && z < b.z) || (z >= b.z && z < a.z)) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

cTerrainEdit::cTerrainEdit(cTerrainTextureCache* cache, TerrainEditor* owner) : cTerrainDX(cache), editor(owner) {
    editorParameter = 0.45f;
    // Gives the light texture its size as well as its colour; paintLightSpot indexes it without
    // checking the size.
    clearLightTexture();
    if (editor) editor->registerTile(this);
}

cTerrainEdit::~cTerrainEdit() {
    if (editor) editor->forgetTile(this);
}

// The base call has to come first, since it builds the vertices that the copy is taken from.
void cTerrainEdit::createFlat(float x, float z, float w, float d) {
    cTerrainDX::createFlat(x, z, w, d);
    syncHighlightCopy();
}

// Replaces heights and colours alike, so a highlight drawn earlier is lost. The editor is told
// after the copy is complete.
void cTerrainEdit::syncHighlightCopy() {
    highlightVertices = vertices;
    if (editor) editor->tileGridChanged(this);
}

// The editor hears of the layer before the base class tries to add it, whatever the base then
// returns.
bool cTerrainEdit::addLayer(const char* name, const char* fileName) {
    if (editor && name) editor->addLayer(name, fileName ? fileName : "");
    return cTerrainDX::addLayer(name, fileName);
}

// Works in two passes so that the level is settled before any height is overwritten. Both passes
// pick the same vertices, because only y changes.
template <typename Inside> void cTerrainEdit::flattenWhere(const Inside& inside, bool average) {
    float sum = 0.0f, highest = 0.0f;
    int count = 0;
    for (size_t i = 0; i < vertices.size() && i < highlightVertices.size(); ++i) {
        if (!inside(vertices[i])) continue;
        const float y = highlightVertices[i].y;
        // Vertices at exactly 0 are left out of the average: heights 0, 2 and 4 give 3, not 2.
        if (y != 0.0f) sum += y, ++count;
        highest = std::max(highest, y);
    }
    // The search for the highest starts at 0, so without averaging the level is never below 0.
    float level = highest;
    if (average) level = sum > 0.0f && count > 0 ? sum / static_cast<float>(count) : sum;
    for (size_t i = 0; i < vertices.size() && i < highlightVertices.size(); ++i)
        if (inside(vertices[i])) vertices[i].y = highlightVertices[i].y = level, heightsChanged = true;
}

template <typename Inside> void cTerrainEdit::raiseWhere(const Inside& inside, float amount) {
    // Bounded by both sizes, so a copy that does not match the grid is never indexed past its end.
    for (size_t i = 0; i < vertices.size() && i < highlightVertices.size(); ++i) {
        if (!inside(vertices[i])) continue;
        if (amount == 0.0f) vertices[i].y = highlightVertices[i].y = 0.0f;
        else vertices[i].y += amount, highlightVertices[i].y += amount;
        heightsChanged = true;
    }
}

void cTerrainEdit::flattenCircle(float x, float z, float radius, bool average) {
    flattenWhere([&](const TerrainVertex& v) { return radius > distanceXZ(v, x, z); }, average);
}

void cTerrainEdit::raiseCircle(float x, float z, float radius, float amount) {
    raiseWhere([&](const TerrainVertex& v) { return radius > distanceXZ(v, x, z); }, amount);
}

// Recolours the whole copy on each call, which clears the previous brush position. The tile's own
// vertices keep their shading.
void cTerrainEdit::highlightCircle(float x, float z, float radius, uint32_t colour) {
    for (TerrainVertex& v : highlightVertices) v.diffuse = radius > distanceXZ(v, x, z) ? kSelectedRed : colour;
}

// The corners must follow the outline of the quadrilateral; in crossed order they describe a bow
// tie, and its two triangles are what gets selected.
bool cTerrainEdit::vertexInQuad(const TerrainVertex& v, const EditPoint corners[4]) const {
    return pointInPolygon({corners[0], corners[1], corners[2], corners[3]}, v.x, v.z);
}

void cTerrainEdit::flattenQuad(const EditPoint corners[4], bool average) {
    flattenWhere([&](const TerrainVertex& v) { return vertexInQuad(v, corners); }, average);
}

void cTerrainEdit::raiseQuad(const EditPoint corners[4], float amount) {
    raiseWhere([&](const TerrainVertex& v) { return vertexInQuad(v, corners); }, amount);
}

void cTerrainEdit::highlightQuad(const EditPoint corners[4]) {
    // Vertices outside keep red but have zero alpha, so lines leaving the selection fade out
    // without changing hue.
    for (TerrainVertex& v : highlightVertices) v.diffuse = vertexInQuad(v, corners) ? kSelectedRed : 0x00FF0000u;
}

template <typename Visit> bool cTerrainEdit::withSelectedBlend(const Visit& visit) {
    if (!editor) return false;
    const int selected = editor->selectedLayer();
    // The base layer has no blend map; a layer number left by a deletion names none.
    if (selected <= 0 || static_cast<size_t>(selected) >= layers.size()) return false;
    cImageData* image = layers[static_cast<size_t>(selected)].blendImage.get();
    // The lock is tried last, so none of these early returns leaves the image locked.
    if (!image || blendW <= 0 || blendH <= 0 || !image->lock()) return false;
    auto* bits = static_cast<uint8_t*>(image->bits());
    if (bits) visit(bits, image->pitch());
    image->unlock();
    // True means that visit ran, not that it changed a texel.
    return bits != nullptr;
}

void cTerrainEdit::updateTexel(uint8_t* bits, int pitch, int column, int row, float s, bool painting) {
    // This is the clipping for the brushes, which freely pass positions beyond the map's edge.
    if (column < 0 || row < 0 || column >= blendW || row >= blendH) return;
    // The pitch is in bytes and can exceed the width of a row, so rows are stepped in bytes before
    // any cast to texels.
    uint8_t* line = bits + static_cast<ptrdiff_t>(row) * pitch;
    if (blendFormat == 1) {
        uint8_t& texel = line[column];
        int value = texel;
        // A strength of -1 is a marker, not an amount: it sets the one-byte weight fully on or off
        // in a single call.
        if (s == -1.0f) {
            value = painting ? 255 : 0;
        } else {
            s *= 0.1f;
            // The limit is tested with the fraction, but only whole steps are applied. Strength
            // 255 becomes 25.5: a weight of 229 goes to 254, and 240 goes to 255. Strengths below
            // 10 change nothing unless the limit is reached.
            if (painting) value = static_cast<float>(value) + s < 255.0f ? value + static_cast<int>(s) : 255;
            else value = static_cast<float>(value) - s > 0.0f ? value - static_cast<int>(s) : 0;
        }
        texel = static_cast<uint8_t>(std::clamp(value, 0, 255));
        return;
    }
    auto* texel = reinterpret_cast<uint32_t*>(line) + column;
    int alpha = static_cast<int>(*texel >> 24);
    // In this format the marker has no instant effect; it counts as 100, a step of 10 per call.
    // The weight is kept in the top byte, and the write below zeroes the other three.
    const float step = (s == -1.0f ? 100.0f : s) * 0.1f;
    if (painting) alpha = std::min(alpha + static_cast<int>(step), 255);
    else alpha = static_cast<float>(alpha) - step > 0.0f ? alpha - static_cast<int>(step) : 0;
    *texel = static_cast<uint32_t>(alpha) << 24;
}

void cTerrainEdit::paintBlendCircle(float x, float z, int paintValue, bool hard) {
    if (!editor || editor->selectedLayer() == -1 || width <= 0.0f || depth <= 0.0f) return;
    const float r = editor->brushRadius();
    // Finds the point of the tile nearest to the brush centre; if even that is out of reach, the
    // map need not be locked.
    const float cx = std::clamp(x, originX, originX + width), cz = std::clamp(z, originZ, originZ + depth);
    if (std::hypot(cx - x, cz - z) >= r) return;
    // Uses the unclamped centre, so a brush centred off the tile paints just the part that
    // overlaps it.
    const int column = static_cast<int>((x - originX) / width * static_cast<float>(blendW));
    const int row = static_cast<int>((z - originZ) / depth * static_cast<float>(blendH));
    const int R = static_cast<int>(r / width * static_cast<float>(blendW));
    const bool painting = paintValue == 255;
    withSelectedBlend([&](uint8_t* bits, int pitch) {
        for (int dz = -R; dz <= R; ++dz)
            for (int dx = -R; dx <= R; ++dx) {
                if (dx * dx + dz * dz > R * R) continue;
                // Falls from 255 at the centre to 0 at the rim. With R = 4, a texel 2 away gets
                // 127.5, which updateTexel turns into a step of 12. The lower bound of 1 avoids
                // dividing by zero when the brush is smaller than one texel.
                const float strength =
                    hard && blendFormat == 1
                        ? -1.0f
                        : (1.0f - std::sqrt(static_cast<float>(dx * dx + dz * dz)) / static_cast<float>(std::max(R, 1))) * 255.0f;
                updateTexel(bits, pitch, column + dx, row + dz, strength, painting);
            }
    });
}

void cTerrainEdit::paintBlendPolygon(const std::vector<EditPoint>& points, int paintValue, bool straight) {
    if (width <= 0.0f || depth <= 0.0f || points.size() < 3) return;
    auto toTexels = [&](float wx, float wz) {
        return EditPoint{(wx - originX) / width * static_cast<float>(blendW), (wz - originZ) / depth * static_cast<float>(blendH)};
    };
    std::vector<EditPoint> polygon;
    if (straight) {
        for (const EditPoint& p : points) polygon.push_back(toTexels(p.x, p.z));
    } else {
        course::cSpline spline;
        for (const EditPoint& p : points) spline.addPoint(Vec3{p.x, 0.0f, p.z});
        // Samples the curve at 101 parameters from 0 to 1. Nothing repeats the first point,
        // because pointInPolygon joins the last point to the first by itself.
        for (int k = 0; k <= 100; ++k) {
            const Vec3 s = spline.pointAt(static_cast<float>(k) * 0.01f);
            polygon.push_back(toTexels(s.x, s.z));
        }
    }
    // One-byte maps are filled or cleared at once; in the other format each call moves the weight
    // by 10.
    const float strength = blendFormat == 1 ? -1.0f : 100.0f;
    const bool painting = paintValue == 255;
    withSelectedBlend([&](uint8_t* bits, int pitch) {
        // Tests every texel of the map against every edge, so the cost grows with the map's size
        // and not with the polygon's. A curved outline has 101 edges.
        for (int row = 0; row < blendH; ++row)
            for (int column = 0; column < blendW; ++column)
                if (pointInPolygon(polygon, static_cast<float>(column), static_cast<float>(row)))
                    updateTexel(bits, pitch, column, row, strength, painting);
    });
}

void cTerrainEdit::paintBlendQuad(const EditPoint corners[4], int paintValue) {
    paintBlendPolygon({corners[0], corners[1], corners[2], corners[3]}, paintValue, true);
}

void cTerrainEdit::paintBlendRect(float left, float top, float right, float bottom, int paintValue, bool hard) {
    if (width <= 0.0f || depth <= 0.0f) return;
    // With the origin at 0, a width of 100 and 256 texels, left 25 and right 50 give columns 64 to
    // 127: the right and bottom limits are excluded. Limits given in reverse order paint nothing.
    const int c0 = static_cast<int>((left - originX) / width * static_cast<float>(blendW));
    const int r0 = static_cast<int>((top - originZ) / depth * static_cast<float>(blendH));
    const int c1 = static_cast<int>((right - originX) / width * static_cast<float>(blendW));
    const int r1 = static_cast<int>((bottom - originZ) / depth * static_cast<float>(blendH));
    const float strength = blendFormat == 1 && hard ? -1.0f : 100.0f;
    withSelectedBlend([&](uint8_t* bits, int pitch) {
        for (int row = r0; row < r1; ++row)
            for (int column = c0; column < c1; ++column) updateTexel(bits, pitch, column, row, strength, paintValue == 255);
    });
}

void cTerrainEdit::setLayerTexture(int layer, const char* path) {
    if (!path || layer < 0 || static_cast<size_t>(layer) >= layers.size()) return;
    TerrainLayer& l = layers[static_cast<size_t>(layer)];
    // The name is cut to fit its field, and the cache is asked for this stored name, not for the
    // full path.
    std::snprintf(l.name, sizeof l.name, "%s", fileNameOf(path));
    l.texture = textureCache ? textureCache->get(l.name) : nullptr;
}

void cTerrainEdit::clearLightTexture() {
    lightTexels_.assign(static_cast<size_t>(kLightTextureSize) * kLightTextureSize, kLightTexelDark);
}

// The radius is in light texels, while the centre is in world units.
void cTerrainEdit::paintLightSpot(float x, float z, int radius) {
    if (width <= 0.0f || depth <= 0.0f || radius <= 0) return;
    const int cx = static_cast<int>((x - originX) / width * kLightTextureSize);
    const int cz = static_cast<int>((z - originZ) / depth * kLightTextureSize);
    for (int dz = -radius; dz <= radius; ++dz)
        for (int dx = -radius; dx <= radius; ++dx) {
            if (dx * dx + dz * dz > radius * radius) continue;
            const int u = cx + dx, v = cz + dz;
            if (u < 0 || v < 0 || u >= kLightTextureSize || v >= kLightTextureSize) continue;
            uint32_t& texel = lightTexels_[static_cast<size_t>(v) * kLightTextureSize + u];
            const float falloff = 1.0f - std::sqrt(static_cast<float>(dx * dx + dz * dz)) / static_cast<float>(radius);
            // Spots add up. The centre gains 71 each time, so from the dark value 25 it goes to
            // 96, 167, 238 and then stops at 255.
            const int value = std::min(static_cast<int>(texel >> 24) + static_cast<int>(falloff * 255.0f / 2.5f * 0.7f), 255);
            const auto b = static_cast<uint32_t>(value);
            // All four bytes hold the same value, so the top byte read by the next spot is the
            // current brightness.
            texel = b << 24 | b << 16 | b << 8 | b;
        }
}

// Lights each vertex from the mean of four normals and writes the result as an opaque grey. Only
// the tile's vertices are changed, not the highlight copy.
void cTerrainEdit::shadeVertices() {
    computeFaceNormals();
    const float lx = -0.650945f, ly = 0.790567f, lz = -1.650945f;
    const int stride = cellsX + 1;
    for (int r = 0; r <= cellsZ; ++r)
        for (int c = 0; c <= cellsX; ++c) {
            const size_t i = static_cast<size_t>(c + r * stride);
            if (i >= vertices.size()) continue;
            float sum = 0.0f;
            // On the last column and row this asks for positions one past the grid's vertices, so
            // edgeNormal has to accept them.
            for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}}) {
                const Vec3 n = edgeNormal(c + dc, r + dr);
                sum += n.x * lx + n.y * ly + n.z * lz;
            }
            // The factor 0.25 makes the mean of the four products. Four unit normals pointing
            // straight up give 0.79 + 0.05 = 0.84, a grey of 214; the lower limit keeps slopes
            // turned away from the light from going black.
            const float shade = std::clamp(0.25f * sum + 0.05f, 0.4f, 1.0f);
            const auto g = static_cast<uint32_t>(shade * 255.0f);
            vertices[i].diffuse = 0xFF000000u | g << 16 | g << 8 | g;
        }
}

void cTerrainEdit::drawWireframe() {
    IDirect3DDevice9* device = g_d3d9Device;
    const std::vector<uint16_t>& indices = baseIndices();
    if (!device || indices.empty() || highlightVertices.empty()) return;
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_WIREFRAME);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    // Colour and alpha both come straight from the vertices, so the highlight colours reach the
    // screen without texture or lighting.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
    device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // The highlight's alpha draws the brush: its vertices are opaque, those outside it clear, so
    // that a tile under the brush shows the brush's shape rather than its whole grid in red.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    // Must describe the exact layout of TerrainVertex, whose size is passed as the stride below.
    device->SetFVF(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2);
    const UINT triangles = static_cast<UINT>(std::min<size_t>(indices.size(), indexCount) / 3);
    // Draws from system memory, so the highlight copy needs no buffer of its own. Direct3D 9
    // unbinds stream 0 and the index buffer afterwards, so a later indexed draw has to bind them
    // again.
    device->DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, 0, static_cast<UINT>(highlightVertices.size()), triangles,
                                   indices.data(), D3DFMT_INDEX16, highlightVertices.data(), sizeof(TerrainVertex));
    // Only blending and fill mode are put back. Lighting, textures, stage states and the vertex
    // format stay as set here, so whatever draws next must set its own.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
}

void cTerrainEdit::renderEdit() {
    // Heights a brush changed are shaded at once: from above, the shading is all that shows them.
    if (framesSinceShade++ > kShadeInterval || heightsChanged) {
        heightsChanged = false;
        shadeVertices();
        framesSinceShade = 0;
    }
    // Follows the shading and precedes the draw, so that new heights and colours show in this same
    // frame.
    updateVertexBuffer();
    cCameraBase* camera = cameraGet(0);
    const Vec3 eye = camera ? camera->position : Vec3{};
    render(eye.x, eye.y, eye.z);
    if (editor && editor->gridLinesOn() && gridVisible && editor->isActive()) {
        const int mode = editor->mode();
        // In modes 1, 4 and 5 the tile is drawn without the wireframe, even with grid lines on.
        if (mode != 1 && mode != 4 && mode != 5) drawWireframe();
    }
}

int cTerrainEdit::blendWeightAt(int layer, float x, float z) {
    if (layer <= 0 || static_cast<size_t>(layer) >= layers.size() || width <= 0.0f || depth <= 0.0f) return 0;
    cImageData* image = layers[static_cast<size_t>(layer)].blendImage.get();
    const int column = static_cast<int>((x - originX) / width * static_cast<float>(blendW));
    const int row = static_cast<int>((z - originZ) / depth * static_cast<float>(blendH));
    // The lock comes last in the chain, so a return of 0 from here never leaves the image locked.
    if (!image || column < 0 || row < 0 || column >= blendW || row >= blendH || !image->lock()) return 0;
    int value = 0;
    if (const auto* bits = static_cast<const uint8_t*>(image->bits())) {
        const uint8_t* line = bits + static_cast<ptrdiff_t>(row) * image->pitch();
        // Reads the same byte that updateTexel writes in each format, so weights run from 0 to 255
        // in both.
        value = blendFormat == 1 ? line[column] : static_cast<int>(reinterpret_cast<const uint32_t*>(line)[column] >> 24);
    }
    image->unlock();
    return value;
}
