/*
 * Holds the ground as a grid of tiles, read from a folder or pack or built flat, and each frame
 * culls the tiles against the camera and draws them one texture layer at a time. Tiles sit row by
 * row in tiles_, while the layer lists and the neighbour links are raw pointers into it, so both
 * are rebuilt whenever the grid changes. The render link first copies the frame's shadow and
 * screen state into terrainRenderer, then updates the manager; culling and drawing come in a
 * separate call. With an editor present, it draws the visible tiles itself and may ask for a new
 * grid.
 */
#include "course/terrain/terrain_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "course/terrain/terrain_dx.h"
#include "course/terrain/terrain_dx11.h"
#include "course/terrain/terrain_settings.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/manager/object_manager.h"
#include "engine3d/render/cascaded_shadows.h"
#include "engine3d/render/cascaded_shadows_dx11.h"
#include "engine3d/render/render.h"
#include "engine3d/services/special_effect_dx.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

cTerrainManager* gTerrainManager = nullptr;
// Copies of the manager's grid size, rewritten both when a course is loaded and when a flat grid
// is built.
int terrainTilesAcross = 0;
int terrainTilesDown = 0;

namespace {

// These ranges are compared with the distance to the centre of a tile, not to the object itself,
// so all the scenery of a tile changes together.
constexpr float kShadowTileRange = 1500.0f;
constexpr float kFarSceneryRange = 3500.0f;
constexpr float kLightMappedRange = 2000.0f;
constexpr int kKindNearOnly = 66;    // scenery that vanishes from 1500 units
constexpr int kKindThinned = 33;     // scenery thinned to two in three beyond 3500 units
constexpr int kKindLightMapped = 7;

// Leaves a path alone if it starts with a slash or has a colon as its second character, and puts
// the executable's folder in front of others: "3D/detail.jpg" becomes "<program
// folder>/3D/detail.jpg". Null gives an empty string.
std::string absoluteFolder(const char* folder) {
    if (!folder) return {};
    if (folder[0] == '/' || (folder[0] && folder[1] == ':')) return folder;
    const char* program = KMiscTools::getExecutableFolder();
    return std::string(program ? program : ".") + "/" + folder;
}

// Without a camera 0 the eye falls back to the world origin, so distances are still defined.
Vec3 cameraZeroPosition() {
    cCameraBase* camera = cameraGet(0);
    return camera ? camera->position : Vec3{};
}

// The Direct3D 11 ground's light, fog and cascades of the frame. The ground is lit from where the
// shadows are cast, by the Direct3D 9 ground's sun colour. Neither layer's scene has a distance
// fog (no range is set anywhere), so the fog stays off. The cascades are the ones the shadow pass
// published, while the shadow option is on and its maps exist.
terrainFrameConstants groundFrame(bool shadows, int cascadesDrawn) {
    terrainFrameConstants f;
    Vec3 light{0.0f, -1.0f, 0.0f};
    // A zero direction cannot be normalised, so the light then keeps pointing straight down.
    if (vec3LengthSq(k3dCore.shadowLightDirection) > 0.0f) vec3Normalize(light, k3dCore.shadowLightDirection);
    f.lightDirection = {light.x, light.y, light.z, 0.0f};
    f.lightColour = k3dNight() ? Vec4{0.35f, 0.35f, 0.45f, 1.0f} : Vec4{0.6f, 0.6f, 0.6f, 1.0f};
    const K3D::cascadeShaderConstants& c = K3D::shadowCascades.constants;
    f.shadowFactor = c.shadowFactor;
    f.blendArea = c.blendArea;
    f.texelSize = c.texelSize;
    // The cascades past those drawn keep their cleared maps: nothing to read there.
    f.levels = static_cast<float>(std::clamp(std::min(c.levels, cascadesDrawn), 0, K3D::kMaxCascades));
    // With three cascades published but one drawn, levels is 1 and shadows may be on; with none
    // drawn, levels is 0 and they are off whatever the caller asked.
    f.shadowsOn = shadows && f.levels > 0.0f ? 1.0f : 0.0f;
    f.lightView = c.lightView;
    f.scale = c.scale;
    f.offset = c.offset;
    f.ends = c.ends;
    return f;
}

}  // namespace

// Any other render mode gives null. The grid builders accept that and leave the slot empty, which
// is why code walking the tiles tests each pointer.
std::unique_ptr<cTerrain> makeRenderModeTile(cTerrainTextureCache* cache) {
    if (renderMode == kRendererDirect3D9) return std::make_unique<cTerrainDX>(cache);
    if (renderMode == kRendererDirect3D11) return std::make_unique<cTerrainDX11>(cache);
    return nullptr;
}

// Must run before the first tile is made, because the tile maker is handed a raw pointer to the
// texture cache created here. If the image does not load, detailImageNumber_ is left as it was and
// prepareTile gives the tiles a null detail image.
void cTerrainManager::loadDetailImage() {
    const int number = imageFreeNumber();
    const std::string path = absoluteFolder("3D/detail.jpg");
    if (imageLoad(path.c_str(), number)) detailImageNumber_ = number;
    textureCache_ = std::make_unique<cTerrainTextureCache>();
}

// Last step for a loaded or flat tile: its vertices and layers must be in place before the buffers
// are created from them.
void cTerrainManager::prepareTile(cTerrain& tile) {
    tile.detailImage = detailImageNumber_ && imageExists(detailImageNumber_) ? imageData(detailImageNumber_) : nullptr;
    tile.createVertexBuffer(detailImageNumber_);
    tile.createIndexBuffers();
}

// Loads a course in a fixed order: grid size, then tiles, then the links and layer lists that need
// the whole grid. In edit mode the pack is unpacked to loose files first and everything is read
// from those; otherwise an open pack is the source for every tile, with loose files used when
// there is no pack.
cTerrainManager::cTerrainManager(const char* folder, bool editMode, TerrainTileMaker maker,
                                 std::unique_ptr<cTerrainEditorTool> editor)
    : maker_(std::move(maker)), editor_(std::move(editor)), editMode_(editMode), folder_(folder ? folder : "") {
    loadDetailImage();
    const std::string root = absoluteFolder(folder_.c_str());
    const std::string packPath = root + "/_terrain.dat";
    K3D::cFilePack pack;
    bool packOpen = false;
    if (editMode_) {
        // The editor works on loose files.
        if (pack.open(packPath.c_str())) {
            pack.extractAll(root.c_str());
            pack.close();
        }
    } else {
        packOpen = pack.open(packPath.c_str());
    }
    K3D::cFilePack* source = packOpen ? &pack : nullptr;
    // Inside the pack a file goes by its bare name; on disk it needs the folder in front.
    auto named = [&](const std::string& name) { return packOpen ? name : root + "/" + name; };

    K3D::cFileData info;
    // The grid size is two 32-bit counts, columns then rows, so a file under 8 bytes is ignored.
    if ((source ? info.loadFrom(source, "info.dat") : info.load(named("info.dat").c_str())) && info.size() >= 8) {
        int32_t across = 0, down = 0;
        info.read(&across, 4);
        info.read(&down, 4);
        // A damaged count gives an empty grid rather than an allocation the size of the number.
        if (across > 0 && down > 0 && static_cast<int64_t>(across) * down <= 65536) tilesAcross = across, tilesDown = down;
    }
    terrainTilesAcross = tilesAcross;
    terrainTilesDown = tilesDown;

    if (editMode_) {
        K3D::cFileData markers;
        if (markers.load((root + "/markers.dat").c_str())) {
            int32_t sets = 0;
            markers.read(&sets, 4);
            // The cursor tests here and in the inner loop end the reading at the end of the file,
            // whatever the stored counts say. A point takes 12 bytes, three floats.
            for (int32_t s = 0; s < sets && markers.cursor() < markers.size(); ++s) {
                int32_t n = 0;
                markers.read(&n, 4);
                std::vector<Vec3> set;
                for (int32_t i = 0; i < n && markers.cursor() + 12 <= markers.size(); ++i) {
                    Vec3 p;
                    markers.read(&p.x, 4);
                    markers.read(&p.y, 4);
                    markers.read(&p.z, 4);
                    set.push_back(p);
                }
                markerSets_.push_back(std::move(set));
            }
        }
    }

    // Every slot exists from the start, and one whose tile could not be made stays null. The tile
    // in column c and row r is at c + r * tilesAcross.
    tiles_.resize(static_cast<size_t>(tileCount()));
    for (int r = 0; r < tilesDown; ++r)
        for (int c = 0; c < tilesAcross; ++c) {
            // The column comes first in the file name: column 3 of row 1 is "3_1.ter".
            char name[64];
            std::snprintf(name, sizeof name, "%i_%i.ter", c, r);
            std::unique_ptr<cTerrain> tile = maker_ ? maker_(textureCache_.get()) : nullptr;
            if (!tile) continue;
            if (source) tile->pack = source;
            tile->load(named(name).c_str(), editMode_);
            // The pack is a local of this constructor, so the tile must not keep a pointer to it
            // once loaded.
            tile->pack = nullptr;
            tile->column = c;
            tile->row = r;
            if (editMode_) {
                tile->snapshotVertices();
                if (editor_)
                    for (const TerrainLayer& l : tile->layers) editor_->addPaletteTexture(l.name);
                tile->resetLayerIndices();
            } else {
                tile->freeBlendBytes();
            }
            prepareTile(*tile);
            tiles_[static_cast<size_t>(c + r * tilesAcross)] = std::move(tile);
        }
    // The total size is summed along the first row and the first column, which stand for the whole
    // grid.
    if (editMode_) {
        for (int c = 0; c < tilesAcross; ++c)
            if (cTerrain* t = tileAt(c, 0)) totalWidth_ += t->width;
        for (int r = 0; r < tilesDown; ++r)
            if (cTerrain* t = tileAt(0, r)) totalDepth_ += t->depth;
    }
    // Both calls need all the tiles in place: a link joins two tiles, and the layer lists look
    // through every tile's layers.
    linkNeighbours();
    buildLayerTileLists();
    pack.close();
}

// Makes a new flat course for editing, its corner at the origin. The total size is shared evenly,
// so 4 tiles across 2000 units are 500 wide each; a count of zero or less gives an empty grid and
// skips the division.
cTerrainManager::cTerrainManager(int across, int down, float totalWidth, float totalDepth, TerrainTileMaker maker,
                                 std::unique_ptr<cTerrainEditorTool> editor)
    : maker_(std::move(maker)), editor_(std::move(editor)), editMode_(true) {
    loadDetailImage();
    totalWidth_ = totalWidth;
    totalDepth_ = totalDepth;
    const int a = std::max(across, 0), d = std::max(down, 0);
    buildFlatTiles(a, d, 0.0f, 0.0f, a ? totalWidth / static_cast<float>(a) : 0.0f,
                   d ? totalDepth / static_cast<float>(d) : 0.0f, 512);
}

// Replaces the whole grid, for both the flat constructor and regrid. Clearing tiles_ destroys the
// old tiles and leaves the pointers in layerTileLists_ stale until the rebuild at the end, so
// nothing in between may use those lists.
void cTerrainManager::buildFlatTiles(int across, int down, float x0, float z0, float tileWidth, float tileDepth,
                                     int blendSize) {
    tilesAcross = across;
    tilesDown = down;
    terrainTilesAcross = across;
    terrainTilesDown = down;
    tiles_.clear();
    tiles_.resize(static_cast<size_t>(tileCount()));
    for (int r = 0; r < down; ++r)
        for (int c = 0; c < across; ++c) {
            std::unique_ptr<cTerrain> tile = maker_ ? maker_(textureCache_.get()) : nullptr;
            if (!tile) continue;
            tile->setBlendSize(blendSize, blendSize);
            tile->column = c;
            tile->row = r;
            tile->addLayer("1.jpg", "1.jpg");
            tile->addLayer(kTerrainDirtTexture, kTerrainDirtTexture);
            tile->createFlat(x0 + static_cast<float>(c) * tileWidth, z0 + static_cast<float>(r) * tileDepth, tileWidth,
                             tileDepth);
            prepareTile(*tile);
            tiles_[static_cast<size_t>(c + r * across)] = std::move(tile);
        }
    linkNeighbours();
    buildLayerTileLists();
}

// Old tiles go before the old texture cache because they were made with a pointer to it. The new
// grid starts at a fixed corner with tiles of 1000 units, so 8 by 5 tiles span -4000 to 4000 in x
// and -2500 to 2500 in z, centred on the origin.
void cTerrainManager::regrid(int across, int down) {
    tiles_.clear();
    textureCache_ = std::make_unique<cTerrainTextureCache>();
    markerSets_.clear();
    buildFlatTiles(std::max(across, 0), std::max(down, 0), -4000.0f, -2500.0f, 1000.0f, 1000.0f, 128);
}

// Tiles are destroyed before the cache they were given, and the images are released after both.
// The global pointer is cleared only if it refers to this manager, so destroying an older one
// leaves its successor registered.
cTerrainManager::~cTerrainManager() {
    if (gTerrainManager == this) gTerrainManager = nullptr;
    tiles_.clear();
    layerTileLists_.clear();
    textureCache_.reset();
    if (spareImageNumber_ && imageExists(spareImageNumber_)) imageErase(spareImageNumber_);
    if (detailImageNumber_ && imageExists(detailImageNumber_)) imageErase(detailImageNumber_);
    deleteLightMappedObjects();
}

// Null means either an index outside the grid or an empty slot. The -1 from tileIndexAt can
// therefore be passed straight in.
cTerrain* cTerrainManager::tile(int index) const {
    return index >= 0 && static_cast<size_t>(index) < tiles_.size() ? tiles_[static_cast<size_t>(index)].get() : nullptr;
}

// Column and row are checked separately because the flat index alone would wrap: in a grid 4
// across, column 4 of row 0 would give index 4, the first tile of row 1.
cTerrain* cTerrainManager::tileAt(int c, int r) const {
    if (c < 0 || r < 0 || c >= tilesAcross || r >= tilesDown) return nullptr;
    return tile(c + r * tilesAcross);
}

// List j collects the tiles that have triangles in their layer j, so the draw loop can bind one
// texture and go through the tiles that need it. The lists hold raw pointers owned by tiles_ and
// must be rebuilt after tiles or their layers' index counts change.
void cTerrainManager::buildLayerTileLists() {
    layerTileLists_.assign(static_cast<size_t>(textureCache_ ? textureCache_->count() : 0), {});
    for (size_t j = 0; j < layerTileLists_.size(); ++j)
        for (const auto& t : tiles_)
            if (t && j < t->layers.size() && t->layers[j].usedIndexCount != 0) layerTileLists_[j].push_back(t.get());
}

// Old links are cleared first. Each tile then joins itself both ways to the tile one column before
// (west) and one row before (south), so one pass links every pair once; north is the next higher
// row.
void cTerrainManager::linkNeighbours() {
    for (const auto& t : tiles_)
        if (t) t->north = t->south = t->west = t->east = nullptr;
    for (int r = 0; r < tilesDown; ++r)
        for (int c = 0; c < tilesAcross; ++c) {
            cTerrain* here = tileAt(c, r);
            if (!here) continue;
            if (cTerrain* w = c > 0 ? tileAt(c - 1, r) : nullptr) w->east = here, here->west = w;
            if (cTerrain* s = r > 0 ? tileAt(c, r - 1) : nullptr) s->north = here, here->south = s;
        }
}

// On an edge shared by two tiles the first in storage order is returned; -1 means no tile covers
// the point.
int cTerrainManager::tileIndexAt(float x, float z) const {
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (tiles_[i] && tiles_[i]->containsPoint(x, z)) return static_cast<int>(i);
    return -1;
}

// Off the ground the result is 0, which a caller cannot tell from ground that lies at height 0.
float cTerrainManager::getHeight(float x, float z) const {
    const cTerrain* t = tile(tileIndexAt(x, z));
    return t ? t->getHeight(x, z) : 0.0f;
}

// An object off the ground keeps its own height. The loop does not stop at the first match, so on
// a shared edge the last tile in storage order decides.
objectRecord* cTerrainManager::dropObjectToGround(int objectNumber) {
    if (!objectExists(objectNumber)) return nullptr;
    objectRecord* object = objectGet(objectNumber);
    if (!object) return nullptr;
    const float x = object->position.x, z = object->position.z;
    float y = object->position.y;
    for (const auto& t : tiles_)
        if (t && t->containsPoint(x, z)) y = t->getHeight(x, z);
    objectPosition(objectNumber, x, y, z);
    return object;
}

// Tilts the object to the slope by comparing ground heights one unit ahead, behind and to both
// sides. A sample off the ground counts as height 0. Yaw stays unchanged, and each call closes a
// fifth of the remaining angle, so repeated calls settle the object smoothly.
void cTerrainManager::alignObjectToGround(int objectNumber) {
    if (!objectExists(objectNumber)) return;
    objectRecord* object = objectGet(objectNumber);
    if (!object) return;
    const float x = object->position.x, z = object->position.z, yaw = object->angles.y;
    auto sample = [&](float degrees) {
        const float a = degrees * 0.017453292f;
        const float sx = x + std::sin(a), sz = z + std::cos(a);
        const cTerrain* t = tile(tileIndexAt(sx, sz));
        return t ? t->getHeight(sx, sz) : 0.0f;
    };
    const float ahead = sample(yaw), behind = sample(yaw + 180), side1 = sample(yaw + 90), side2 = sample(yaw - 90);
    // The difference is wrapped to take the short way round: from 350 towards 10 it is -340,
    // becomes 20, and the result is 354.
    auto approach = [](float current, float target) {
        float difference = target - current;
        if (difference < -180) difference += 360;
        if (difference > 180) difference -= 360;
        return current + difference / 5;
    };
    // The two samples lie 2 units apart, so for gentle slopes the height difference times 30 is
    // close to the angle in degrees. A drop of 0.2 gives a target of 6, against a true 5.7, and an
    // object at 0 turns to 1.2 in this call.
    const float ax = approach(object->angles.x, (behind - ahead) * 30);
    const float az = approach(object->angles.z, (side1 - side2) * 30);
    objectRotate(objectNumber, ax, yaw, az);
}

// The first tile in storage order that reports a hit supplies the point. On a miss x, y and z are
// left untouched.
bool cTerrainManager::pickMouse(float screenX, float screenY, float& x, float& y, float& z) {
    for (const auto& t : tiles_)
        if (t && t->pickScreen(screenX, screenY)) {
            const Vec3 p = t->getPickPoint();
            x = p.x, y = p.y, z = p.z;
            return true;
        }
    return false;
}

void cTerrainManager::update() {
    // The flag is rewritten for every object on each call, so objects reappear when the camera
    // returns within 2000 units. The distance runs to the centre of the bounds, since the models
    // all share one position.
    if (hideFarLightMapped) {
        const Vec3 eye = cameraZeroPosition();
        for (objectRecord* o : lightMappedObjects) {
            if (!o) continue;
            const Vec3 centre = o->position + o->bounds.worldCentre;
            o->visible = vec3Length(centre - eye) > kLightMappedRange ? 0 : 1;
        }
    }
    if (editor_) {
        editor_->update();
        // Seams are closed after the editor has had its turn at the heights. The regrid comes last
        // because it destroys the tiles the earlier steps work on.
        stitchSeams();
        int across = 0, down = 0;
        if (editor_->takeNewGridSize(across, down)) regrid(across, down);
    }
}

// Copies the heights on a tile's east and north edges onto the matching edge of its neighbour, so
// the western or southern tile wins. Vertices run row by row with cellsX + 1 in a row: with 4
// cells across both tiles, row 2 copies vertex 14 (4 + 2 * 5) to the neighbour's vertex 10 (2 *
// 5). If the cell counts differ, only the rows or columns both have are matched.
void cTerrainManager::stitchSeams() {
    for (const auto& t : tiles_) {
        if (!t) continue;
        const int stride = t->cellsX + 1;
        if (cTerrain* e = t->east)
            for (int k = 0; k <= std::min(t->cellsZ, e->cellsZ); ++k) {
                const size_t from = static_cast<size_t>(t->cellsX + k * stride), to = static_cast<size_t>(k * (e->cellsX + 1));
                if (from < t->vertices.size() && to < e->vertices.size()) e->vertices[to].y = t->vertices[from].y;
            }
        if (cTerrain* n = t->north)
            for (int k = 0; k <= std::min(t->cellsX, n->cellsX); ++k) {
                const size_t from = static_cast<size_t>(k + t->cellsZ * stride), to = static_cast<size_t>(k);
                if (from < t->vertices.size() && to < n->vertices.size()) n->vertices[to].y = t->vertices[from].y;
            }
    }
}

void cTerrainManager::setEditorParameterAll(float value) {
    for (const auto& t : tiles_)
        if (t) t->setEditorParameter(value);
}

// Only stores the values; cullTiles hands them unchanged to the tiles' drawLayer. An image number
// of zero or less keeps the clouds out of the ordinary layer draws.
void cTerrainManager::setCloudShadow(int imageNumber, float a, float b, int c) {
    cloudImageNumber_ = imageNumber;
    cloudA_ = a;
    cloudB_ = b;
    cloudC_ = c;
}

// Gets the six clip planes from the columns of view times projection, for points multiplied as row
// vectors. They are negated so that a positive result means outside: with identity matrices the
// first plane is (-1, 0, 0, -1), and x = -2 gives 1, outside. Must run before boxInView whenever
// the camera or the pass changes.
void cTerrainManager::computeFrustum() {
    Mat4 view = mat4Identity(), projection = mat4Identity(), m;
    passViewMatrix(view);
    passProjectionMatrix(projection);
    mat4Multiply(m, view, projection);
    auto column = [&](int k) { return std::array<float, 4>{m.m[0][k], m.m[1][k], m.m[2][k], m.m[3][k]}; };
    const auto c0 = column(0), c1 = column(1), c2 = column(2), c3 = column(3);
    auto plane = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float sa, float sb) {
        Plane p;
        p.a = -(sa * a[0] + sb * b[0]);
        p.b = -(sa * a[1] + sb * b[1]);
        p.c = -(sa * a[2] + sb * b[2]);
        p.d = -(sa * a[3] + sb * b[3]);
        const float length = std::sqrt(p.a * p.a + p.b * p.b + p.c * p.c);
        // A degenerate matrix can give a plane without a normal; a default plane is returned
        // instead of dividing by zero.
        if (length == 0.0f) return Plane{};
        p.a /= length, p.b /= length, p.c /= length, p.d /= length;
        return p;
    };
    // Order: left, right, top, bottom, near, far. The near plane uses the third column alone
    // because depth starts at 0 in clip space, not at -w.
    frustum_ = {plane(c0, c3, 1, 1),  plane(c3, c0, 1, -1), plane(c3, c1, 1, -1),
                plane(c1, c3, 1, 1),  plane(c2, c2, 1, 0),  plane(c3, c2, 1, -1)};
}

// For each plane only the box corner furthest inside is tested; if even that one is outside, the
// whole box is. For the plane (-1, 0, 0, -1), a tile from x = -5 to -3 is tested at -3, giving 2,
// and is rejected. A box near a frustum corner may pass though it is not visible, which costs a
// draw but loses no ground.
bool cTerrainManager::boxInView(const cTerrain& t) const {
    for (const Plane& p : frustum_) {
        const float x = p.a > 0 ? t.originX : t.originX + t.width;
        const float y = p.b > 0 ? t.minY : t.maxY;
        const float z = p.c > 0 ? t.originZ : t.originZ + t.depth;
        if (p.a * x + p.b * y + p.c * z + p.d > 0) return false;
    }
    return true;
}

// Only turns objects on, so the caller must have cleared their flags and set t.distance for this
// view first. Thinning drops list positions 0, 3, 6 and so on, so the same objects vanish each
// frame as long as the list keeps its order.
void cTerrainManager::showAttachedObjects(cTerrain& t) const {
    for (size_t i = 0; i < t.attachedObjects.size(); ++i) {
        objectRecord* o = t.attachedObjects[i];
        if (!o) continue;
        if (o->tag == kKindNearOnly && t.distance >= kShadowTileRange) continue;
        if (o->tag == kKindThinned && i % 3 == 0 && t.distance > kFarSceneryRange) continue;
        o->visible = 1;
    }
}

// What happens depends on renderPass: pass 1 only marks tiles within 1500 units, pass 2 draws the
// first layer without binding its texture, and the others show the attached objects and draw all
// layers. Pass 3 can add the cloud shadow.
void cTerrainManager::cullTiles() {
    if (tiles_.empty()) return;
    computeFrustum();
    const int pass = renderPass;
    // Pass 2 does not turn objects on below, so it must leave their flags as they are.
    if (pass != 2)
        for (const auto& t : tiles_)
            if (t)
                for (objectRecord* o : t->attachedObjects)
                    if (o) o->visible = 0;
    const Vec3 eye = cameraZeroPosition();
    for (const auto& list : layerTileLists_)
        for (cTerrain* t : list) t->visible = false;
    for (const auto& holder : tiles_) {
        cTerrain* t = holder.get();
        if (!t) continue;
        if (editor_) {
            if (boxInView(*t)) editor_->drawTile(*t);
            continue;
        }
        t->visible = false;
        if (!boxInView(*t)) continue;
        // The distance is horizontal, from the eye to the middle of the tile; height plays no
        // part.
        const float dx = t->originX + t->width / 2 - eye.x, dz = t->originZ + t->depth / 2 - eye.z;
        t->distance = std::sqrt(dx * dx + dz * dz);
        if (pass == 1) {
            t->visible = t->distance <= kShadowTileRange;
        } else if (pass == 2) {
            t->visible = true;
        } else {
            showAttachedObjects(*t);
            t->visible = true;
        }
    }
    if (editor_ || pass == 1) return;
    cTerrain* first = tiles_.front().get();
    if (!first) return;
    // The first tile switches the render states for the whole grid, and the matching call at the
    // end restores them, so no return may come between the two. If the first slot is empty nothing
    // is drawn.
    first->setRenderStates(true);
    const size_t lists = pass == 2 ? std::min<size_t>(1, layerTileLists_.size()) : layerTileLists_.size();
    // The layers' draws can turn the real-time shadows off: the cloud pass asks again after them.
    auto cloudShadow = [pass] { return pass == 3 && k3dCore.realTimeShadowsOn && !terrainRenderer.offScreenScene; };
    // Darkened in the layers' own draws, the ground under the clouds is shaded once, not twice.
    const bool cloudsInLayers = cloudShadow() && cloudImageNumber_ > 0 && first->cloudShadowInLayers();
    terrainCloudFirstTile = cloudsInLayers;
    const int layerClouds = cloudsInLayers ? cloudImageNumber_ : 0;
    // Drawing goes layer by layer rather than tile by tile, so each texture is bound once, by the
    // first visible tile in its list. terrainCloudFirstTile is true for the first draw only.
    for (size_t j = 0; j < lists; ++j) {
        bool bound = false;
        for (cTerrain* t : layerTileLists_[j]) {
            if (!t->visible) continue;
            if (!bound && pass != 2) t->bindLayerTexture(static_cast<int>(j));
            bound = true;
            t->drawLayer(static_cast<int>(j), eye.x, eye.y, eye.z, false, false, layerClouds, cloudA_, cloudB_, cloudC_);
            terrainCloudFirstTile = false;
        }
    }
    terrainCloudFirstTile = false;
    // When the layers did not take the clouds themselves, the visible tiles of layer 0 are drawn a
    // second time with the cloud image.
    if (cloudShadow() && !cloudsInLayers && !layerTileLists_.empty()) {
        terrainCloudFirstTile = true;
        for (cTerrain* t : layerTileLists_[0]) {
            if (!t->visible) continue;
            t->drawLayer(0, eye.x, eye.y, eye.z, false, true, cloudImageNumber_, cloudA_, cloudB_, cloudC_);
            terrainCloudFirstTile = false;
        }
        terrainCloudFirstTile = false;
    }
    first->setRenderStates(false);
}

// Refreshes the visibility of attached objects without drawing or marking tiles. It overwrites the
// same frustum and tile distances as cullTiles, so neither may rely on values left by the other.
void cTerrainManager::cullShadowObjects() {
    if (tiles_.empty()) return;
    computeFrustum();
    for (const auto& t : tiles_)
        if (t)
            for (objectRecord* o : t->attachedObjects)
                if (o) o->visible = 0;
    const Vec3 eye = cameraZeroPosition();
    for (const auto& holder : tiles_) {
        cTerrain* t = holder.get();
        if (!t || !boxInView(*t)) continue;
        const float dx = t->originX + t->width / 2 - eye.x, dz = t->originZ + t->depth / 2 - eye.z;
        t->distance = std::sqrt(dx * dx + dz * dz);
        if (renderPass == 1 && t->distance > kShadowTileRange) continue;
        showAttachedObjects(*t);
    }
}

// Entry for callers that do not know whether a course is loaded; without a manager it does
// nothing.
void cullShadowObjects() {
    if (gTerrainManager) gTerrainManager->cullShadowObjects();
}

// Loads the models named in lightmaps.dat, each with an image of the same name, and lays them over
// the ground. The list is a count followed by entries of a length and that many characters. It
// does nothing under Direct3D 11 with real-time shadows on.
void cTerrainManager::loadLightMappedObjects() {
    if (k3dCore.realTimeShadowsOn && renderMode == kRendererDirect3D11) return;
    const std::string root = absoluteFolder(folder_.c_str());
    K3D::cFilePack pack;
    const bool packOpen = pack.open((root + "/_terrain.dat").c_str());
    K3D::cFileData list;
    if (!(packOpen ? list.loadFrom(&pack, "lightmaps.dat") : list.load((root + "/lightmaps.dat").c_str()))) return;
    k3dTables.autoCollision = 1;
    int32_t count = 0;
    list.read(&count, 4);
    for (int32_t i = 0; i < count && list.cursor() < list.size(); ++i) {
        int32_t length = 0;
        list.read(&length, 4);
        // A bad length leaves no way to find the next entry, so reading stops here and keeps what
        // was already loaded.
        if (length <= 0 || length > 255 || length > list.size() - list.cursor()) break;
        std::string name(static_cast<size_t>(length), '\0');
        list.read(name.data(), length);
        // The last three characters are replaced, so "hut.abc" looks for "hut.png".
        const std::string lightMap = name.size() >= 3 ? name.substr(0, name.size() - 3) + "png" : name;
        const int image = imageFreeNumber();
        K3D::cFileData bytes;
        bool imageMade = false;
        if (packOpen && bytes.loadFrom(&pack, lightMap.c_str()) && bytes.borrowed())
            imageMade = imageLoadFromMemory(image, lightMap.c_str(), bytes.data(), bytes.size(), 1);
        else
            imageMade = imageLoad((root + "/" + lightMap).c_str(), image);
        const int number = objectFreeNumber();
        K3D::cFileData model;
        if (packOpen && model.loadFrom(&pack, name.c_str()) && model.borrowed())
            objectLoadFromMemory(model.data(), model.data() + model.size(), number);
        else
            objectLoad((root + "/" + name).c_str(), number);
        // The manager keeps every light map it loaded, so that it is freed with the others even
        // when its model did not load.
        if (imageMade) lightMapImageNumbers.push_back(image);
        if (!objectExists(number)) continue;
        objectRecord* object = objectGet(number);
        object->tag = kKindLightMapped;
        if (imageMade) objectTextureStage(number, 0, image);
        for (K3D::cMesh* mesh : object->meshes) {
            if (!mesh) continue;
            mesh->transparency = 1;
            mesh->alphaReference = 0;
            mesh->blendSwitch = 0;
        }
        objectDisableZWrite(number);
        // Every model gets the same position, so its vertices must already carry its place on the
        // course. The lift of 0.25 keeps it just above the ground.
        objectPosition(number, 0.0f, 0.25f, 0.0f);
        objectSetLight(number, 0);
        // The light map is drawn with the second coordinate set, moved into the first.
        if (!object->meshes.empty() && object->meshes[0]) {
            K3D::cMesh* mesh = object->meshes[0];
            vertexLayout layout;
            if (mesh->fvf && fvfDecode(mesh->fvf, &layout) && fvfTextureSets(mesh->fvf) >= 2 && layout.bytes > 0) {
                for (int v = 0; v < mesh->vertexCount; ++v) {
                    // The stride is in bytes while the layout's texture offsets count floats,
                    // hence the cast before indexing. The size check ends the loop if the buffer
                    // is shorter than vertexCount says.
                    const size_t at = static_cast<size_t>(v) * static_cast<size_t>(layout.bytes);
                    if (at + static_cast<size_t>(layout.bytes) > mesh->vertices.size()) break;
                    auto* f = reinterpret_cast<float*>(mesh->vertices.data() + at);
                    f[layout.tex[0][0]] = f[layout.tex[1][0]];
                    f[layout.tex[0][1]] = f[layout.tex[1][1]];
                }
                mesh->verticesChanged = 1;
                mesh->baseVertices = std::vector<uint8_t>();
            }
        }
        // These two lists grow together, one entry per model, whereas the image list can be longer
        // because it also holds images whose model failed to load.
        lightMappedObjects.push_back(object);
        lightMappedObjectNumbers.push_back(number);
    }
    pack.close();
}

// Objects go before the images they use. The existence checks allow for ones already removed
// elsewhere, and clearing the lists makes a second call harmless and keeps update from following
// dead pointers.
void cTerrainManager::deleteLightMappedObjects() {
    for (int number : lightMappedObjectNumbers)
        if (objectExists(number)) objectDelete(number);
    for (int image : lightMapImageNumbers)
        if (imageExists(image)) imageDelete(image);
    lightMappedObjectNumbers.clear();
    lightMapImageNumbers.clear();
    lightMappedObjects.clear();
}

// Copies a tile's vertices and the triangles of its first layer into a new engine object and
// returns its number. Returns 0 when the tile is missing or empty or a step fails; an object
// already created is deleted first.
int cTerrainManager::buildTileObject(int tileIndex) {
    const cTerrain* t = tile(tileIndex);
    if (!t || t->vertices.empty() || t->layers.empty()) return 0;
    const int number = objectFreeNumber();
    if (!objectCreationGuard(number) || !objectCreateNamed(number, "terrain")) return 0;
    objectRecord* object = objectGetOwn(number);
    K3D::cMesh* mesh = object && object->rootFrame ? object->rootFrame->mesh.get() : nullptr;
    const std::vector<uint16_t>& indices = t->layers[0].indices;
    // The count is held between 0 and the size of the index list, so the copy below cannot read
    // past its end.
    const size_t used = std::min(indices.size(), static_cast<size_t>(std::max(t->layers[0].usedIndexCount, 0)));
    if (!mesh || !meshSetupVertexFormat(mesh, kFvfPositionNormalUv, static_cast<int>(t->vertices.size()),
                                        static_cast<int>(used))) {
        objectDelete(number);
        return 0;
    }
    for (size_t i = 0; i < t->vertices.size(); ++i) {
        const TerrainVertex& v = t->vertices[i];
        vertexWriteByLayout(mesh->vertices.data(), mesh, static_cast<int>(i), v.x, v.y, v.z, v.nx, v.ny, v.nz,
                            0xFF000000u, v.detailU, v.detailV);
    }
    std::copy(indices.begin(), indices.begin() + static_cast<ptrdiff_t>(used), mesh->indices.begin());
    mesh->primitiveType = K3D::kTriangleList;
    mesh->drawVertexCount = static_cast<int32_t>(t->vertices.size());
    // Three indices make a triangle, so 6 used indices give 2 primitives.
    mesh->primitiveCount = static_cast<int32_t>(used / 3);
    if (!objectFinishSetup(number)) {
        objectDelete(number);
        return 0;
    }
    objectTexture(number, 0);
    objectComputeNormals(number);
    return number;
}

// Gathers what the tiles need for drawing into terrainRenderer. The casts give null when the
// effect or shadow manager is of another type; the cascades then count as off and the shadow
// matrix is the identity. The manager is updated last, so an editor runs with this frame's values.
void cTerrainRenderLink::update() {
    terrainRenderer.effect = dynamic_cast<K3D::cSpecialEffectDX*>(rendererHooks.terrainEffect);
    terrainRenderer.hasShadowManager = objectManager && objectManager->shadowManager;
    terrainRenderer.offScreenScene = K3D::screenSceneActive;
    terrainRenderer.shadowViews = K3D::shadowCascades.maps;
    auto* shadows = objectManager ? dynamic_cast<K3D::CascadedShadowsManager*>(objectManager->shadowManager.get()) : nullptr;
    const bool cascades = renderMode == kRendererDirect3D11 && k3dCore.realTimeShadowsOn && shadows &&
                          terrainRenderer.shadowViews[0];
    terrainRenderer.frameConstants = groundFrame(cascades, shadows ? shadows->cascadesDrawn : 0);
    terrainRenderer.shadowViewProjection =
        shadows ? shadows->lightView * shadows->cascadeProjection[0] : mat4Identity();
    terrainRenderer.screenWidth = engineSettings.screenWidth;
    terrainRenderer.screenHeight = engineSettings.screenHeight;
    manager_.update();
}

// Switching the tiles off also skips the refresh of attached objects, whose flags stay as last
// set.
void cTerrainRenderLink::cullTiles() {
    if (drawTiles_) manager_.cullTiles();
}

// Merges the boxes of all tiles: x ranges 0 to 1000 and 1000 to 2000 give 0 to 2000. The first
// tile overwrites the caller's values, so they need no preparation; with no tiles they stay
// untouched and the result is false.
bool cTerrainRenderLink::bounds(Vec3& minimum, Vec3& maximum) {
    bool any = false;
    for (int i = 0; i < manager_.tileCount(); ++i) {
        const cTerrain* t = manager_.tile(i);
        if (!t) continue;
        const Vec3 low{t->originX, t->minY, t->originZ}, high{t->originX + t->width, t->maxY, t->originZ + t->depth};
        if (!any) {
            minimum = low, maximum = high;
        } else {
            minimum = {std::min(minimum.x, low.x), std::min(minimum.y, low.y), std::min(minimum.z, low.z)};
            maximum = {std::max(maximum.x, high.x), std::max(maximum.y, high.y), std::max(maximum.z, high.z)};
        }
        any = true;
    }
    return any;
}
