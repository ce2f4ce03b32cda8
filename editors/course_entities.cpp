// Placed entities, catalogue properties, corner cubes, the footprint box, the overlay picture and
// the preview horse and jockey.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "course/scene/entity_properties.h"
#include "editors/course_editor.h"
#include "editors/resources.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"

namespace {

// Adds, measures and removes the editor's placed entities, and swaps in the overlay picture and
// the preview actor. An entity is a record in a list plus an engine object known by number, so
// adding and removing deal with both sides. Instances draw through another object's meshes, and
// that decides whether a removed object is destroyed or only hidden. Loading an overlay can also
// replace the ground, after which the holders of the old ground handled there are pointed at the
// new one. The two resampling methods share one template.
constexpr int kEntityKind = 11;
constexpr int kOverlayKind = 13;
// An overlay name this short is a file of the course folder.
constexpr size_t kShortOverlayName = 11;

// Entities of these categories share one loaded model per model file.
bool sharesModels(const std::string& category) {
    // The match is exact and case-sensitive; a category outside this list, such as "photos", never
    // offers its model for sharing.
    static const char* const kSharing[] = {"track", "trees", "foliage", "misc", "vehicles", "buildings", "billboards"};
    return std::any_of(std::begin(kSharing), std::end(kSharing), [&](const char* c) { return category == c; });
}

// Cuts after the last slash of either kind, so "a/b\c.png" gives "c.png". A path without a slash
// comes back whole, and one that ends in a slash gives an empty string.
std::string fileNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A random whole number between the two, either way round.
unsigned randomBetween(int a, int b) {
    // The ends are sorted and negatives raised to 0 before the casts, since a negative int would
    // turn into a huge unsigned value. So (8, 2) draws from 2 to 8 and (-5, 3) from 0 to 3.
    const int low = std::max(0, std::min(a, b)), high = std::max(0, std::max(a, b));
    return randomInt(static_cast<unsigned>(low), static_cast<unsigned>(high));
}

// Bilinear resampling of a row-by-row grid of a by b samples into one of w by h. The caller
// supplies room for w * h results, in a buffer apart from the source, because source samples are
// still read after the first results are written.
template <typename T>
void resample(const T* s, T* d, int a, int b, int w, int h, bool truncate) {
    // A null pointer or an empty size leaves the destination untouched.
    if (!s || !d || a <= 0 || b <= 0 || w <= 0 || h <= 0) return;
    // The step divides by w, not w - 1: with a = 3 and w = 4 it is 0.5, and the columns read at 0,
    // 0.5, 1 and 1.5, short of the last sample at 2.
    const float stepX = static_cast<float>(a - 1) / static_cast<float>(w);
    const float stepY = static_cast<float>(b - 1) / static_cast<float>(h);
    for (int i = 0; i < h; ++i)
        for (int j = 0; j < w; ++j) {
            const float fx = stepX * static_cast<float>(j), fy = stepY * static_cast<float>(i);
            // A source one sample wide or tall has no neighbour: its last sample stands in.
            const int ix = std::min(static_cast<int>(fx), a - 1), iy = std::min(static_cast<int>(fy), b - 1);
            const int ix1 = std::min(ix + 1, a - 1), iy1 = std::min(iy + 1, b - 1);
            const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
            const auto at = [&](int y, int x) { return static_cast<float>(s[static_cast<size_t>(y) * a + x]); };
            // The four weights add up to 1, so a result stays within the range of its neighbours.
            // With tx = 0.25 and ty = 0 it is three quarters of the left sample and one quarter of
            // the right.
            const float v = at(iy, ix) * (1 - tx) * (1 - ty) + at(iy, ix1) * tx * (1 - ty) + at(iy1, ix) * (1 - tx) * ty +
                            at(iy1, ix1) * tx * ty;
            d[static_cast<size_t>(i) * w + j] = truncate ? static_cast<T>(static_cast<int>(v)) : static_cast<T>(v);
        }
}

}  // namespace

// Builds the record, gets its object by instancing or loading, then applies the data file's
// properties. The record is added even when no object came into being, so callers get a non-null
// pointer either way. The list owns the entity; the pointer holds until the entity is removed.
course::PlacedEntity* CourseEditor::addEntity(const char* modelFile, const char*, const char* category) {
    const std::string model = modelFile ? modelFile : "";
    const int number = objectFreeNumber();
    auto entity = std::make_unique<course::PlacedEntity>(kEntityKind, number, 0);
    entity->file = model;
    // Swaps the last three characters, so "oak.k3d" gives "oak.dat". The model name therefore
    // needs a three-letter extension.
    entity->dataFile = model.substr(0, model.size() >= 3 ? model.size() - 3 : 0) + "dat";
    entity->type = category ? category : "";

    bool instanced = false;
    for (const auto& other : entities)
        if (sharesModels(other->type) && other->file == model) {
            // The category tested is that of the entity already placed, not of the new one. If
            // instancing fails, the search stops and the model is loaded from its file instead.
            instanced = objectInstance(number, other->object());
            break;
        }
    k3dSetKeepAnimation(false);
    if (!instanced) objectLoad(model.c_str(), number);

    if (objectRecord* o = objectExists(number) ? objectGet(number) : nullptr) {
        o->userData.clear();
        o->userDataSize = 0;
        if (o->rootFrame) {
            const Mat4 identity = mat4Identity();
            // Matrices are refreshed from an identity root before the bounds are computed below;
            // keep that order.
            frameUpdateMatrices(o->rootFrame.get(), &identity);
        }
        objectComputeBounds(o);

        course::EntityProperties properties;
        properties.load(entity->dataFile);
        properties.apply(number, skyImage);
        entity->uniqueId = properties.uniqueId();
        // This can only switch terrain following off; otherwise the record keeps the value it was
        // constructed with.
        if (!properties.followsTerrain()) entity->onTerrain = false;
        entity->receivesShadows = properties.receivesShadows();

        if (entity->type == "trees") {
            for (int limb = 1; limb <= 9; ++limb) limbSetMipmapBias(number, limb, -2.0f);
            objectSetSmoothing(number, 100);
        } else if (entity->type == "billboards" || entity->type == "photos") {
            objectSetLight(number, 0);
        }
    }
    entities.push_back(std::move(entity));
    return entities.back().get();
}

// Properties take effect in catalogue order, so a repeated key ends with its last value. The size
// limits are only collected in the loop and used after it.
void CourseEditor::applyCatalogueProperties(int resourceType, int entryIndex, int object) {
    if (!resources) return;
    int minWidth = 0, maxWidth = 0, minHeight = 0, maxHeight = 0;
    const int count = resources->propertyCount(resourceType, entryIndex);
    for (int k = 0; k < count; ++k) {
        const std::string key = resources->propertyKey(resourceType, entryIndex, k);
        const char* value = resources->propertyValue(resourceType, entryIndex, k);
        const int g = std::atoi(value);
        const float x = static_cast<float>(std::atof(value));
        // Catalogue scales are factors and the engine takes percentages: "1.5" becomes 150 on each
        // axis.
        if (key == "scale") objectScale(object, x * 100.0f, x * 100.0f, x * 100.0f);
        else if (key == "transparency") objectSetTransparency(object, g);
        else if (key == "lodbias") objectSetMipmapBias(object, static_cast<float>(g));
        else if (key == "normals" && g == 1) objectComputeNormals(object);
        else if (key == "lights" && g == 0) objectSetLight(object, 0);
        else if (key == "offsetY") objectPosition(object, 0, x, 0);
        else if (key == "minWidth") minWidth = g;
        else if (key == "maxWidth") maxWidth = g;
        else if (key == "minHeight") minHeight = g;
        else if (key == "maxHeight") maxHeight = g;
        else if (key == "randomYRotate" && g == 1) objectRotate(object, 0, static_cast<float>(randomInt(0, 360)), 0);
        else if (key == "cull" && g == 0) objectSetCull(object, 0);
    }
    // A random size replaces any "scale" set in the loop. Without a non-zero minWidth the height
    // limits are ignored too. Width serves for both x and z, which keeps the footprint's
    // proportions.
    if (minWidth != 0) {
        const float w = static_cast<float>(randomBetween(minWidth, maxWidth));
        const float h = static_cast<float>(randomBetween(minHeight, maxHeight));
        objectScale(object, w, h, w);
    }
}

// Returns a new cube's number, which the caller must keep to delete it later. A corner outside
// 0..7 leaves the cube unmoved but still glued; with no such object it is neither moved nor glued.
int CourseEditor::cornerCube(int object, int corner) {
    const int cube = objectFreeNumber();
    objectMakeCube(cube, 1.0f);
    const objectRecord* o = objectGet(object);
    if (o && corner >= 0 && corner <= 7) {
        const Vec3& low = o->bounds.boxMin;
        const Vec3& high = o->bounds.boxMax;
        // Corners 0..3 on the bottom, 4..7 on the top; z alternates, x changes every two.
        const float x = (corner & 2) ? high.x : low.x;
        // The corner number is read as bits: 4 picks y, 2 picks x, 1 picks z. Corner 5 (4 + 1) is
        // thus high y, low x, high z.
        const float y = (corner & 4) ? high.y : low.y;
        const float z = (corner & 1) ? high.z : low.z;
        // To the corner itself: x to the right, so that a box that is not centred is measured
        // where it stands.
        objectMoveRight(cube, x);
        objectMoveUp(cube, y);
        objectMove(cube, z);
    }
    if (o) objectGlueToLimb(cube, object, 0);
    return cube;
}

// Keeps at most one box, deleting the former one first; a null entity just clears it. The box is a
// flat slab one unit high, placed once and not attached, so it must be made again after the entity
// moves or changes size.
void CourseEditor::makeFootprintBox(course::PlacedEntity* entity) {
    if (footprintBox && objectExists(footprintBox)) objectDelete(footprintBox);
    footprintBox = 0;
    if (!entity) return;
    const int object = entity->object();
    footprintBox = objectFreeNumber();
    objectMakeBox(footprintBox, objectSizeX(object, 1), 1.0f, objectSizeZ(object, 1));
    objectPosition(footprintBox, objectPositionX(object), 1.0f, objectPositionZ(object));
}

void CourseEditor::removeEntityObject(int object) {
    if (const objectRecord* o = objectGet(object); o && o->copyCount != 0) {
        // Other entities draw through its meshes.
        objectHide(object);
        // The object goes on existing under its number, and this list is the remaining note of it
        // once the entity's record is erased.
        hiddenRemovedObjects.push_back(object);
    } else {
        objectDestroy(object);
    }
    const auto it = std::find_if(entities.begin(), entities.end(), [&](const auto& e) { return e->object() == object; });
    // Erasing frees the record, so pointers to it kept elsewhere are dead from here on. The
    // selection is cleared whichever entity was removed.
    if (it != entities.end()) entities.erase(it);
    selectedEntity = nullptr;
}

void CourseEditor::loadOverlay(const char* path, bool makeGround, float scale) {
    if (!path || !*path) return;
    const auto old = std::find_if(overlayEntities.begin(), overlayEntities.end(),
                                  [](const auto& e) { return e->typeNumber() == kOverlayKind; });
    // At most one overlay record is kept. Records made below carry object number 0, which means
    // there is no object to destroy.
    if (old != overlayEntities.end()) {
        if ((*old)->object()) objectDestroy((*old)->object());
        overlayEntities.erase(old);
    }
    overlayPath = path;
    // The length alone decides: "overlay.png" has 11 characters and is looked up in the course
    // folder, while a 12-character name is used as given.
    if (overlayPath.size() <= kShortOverlayName) overlayPath = courseMap.folder() + overlayPath;

    auto overlay = std::make_unique<course::PlacedEntity>(kOverlayKind, 0, 0);
    const int image = imageFreeNumber();
    imageLoad(overlayPath.c_str(), image);

    if (makeGround) {
        // The present ground's size; a fresh editor's ground is one tile of 1000.
        float w = 1000.0f, d = 1000.0f;
        if (terrain && terrain->tile(0)) {
            w = static_cast<float>(terrain->gridAcross()) * terrain->tile(0)->getWidth();
            d = static_cast<float>(terrain->gridDown()) * terrain->tile(0)->depth;
        }
        // A ground of exactly 1000 by 1000 counts as fresh and takes its size from the picture. At
        // scale 1, a picture 512 wide gives 512 * 6 = 3072.
        if (w == 1000.0f && d == 1000.0f) {
            w = std::trunc(static_cast<float>(imageWidth(image)) * scale * 6.0f);
            d = std::trunc(static_cast<float>(imageHeight(image)) * scale * 6.0f);
        }
        const float width = w * scale, depth = d * scale;
        // At least one tile each way: a ground smaller than a tile still needs one.
        const int across = std::max(1, static_cast<int>(std::floor(width / 1000.0f)));
        // Only the tile count is rounded down; the full size is still passed on. A depth of 3072
        // makes 3 tiles that together cover 3072.
        const int down = std::max(1, static_cast<int>(std::floor(depth / 1000.0f)));
        // Kept for its address alone, to tell below whether the preview actor used this ground; it
        // must not be dereferenced after the reset.
        cTerrainManager* previous = terrain.get();
        terrain.reset();
        terrain = makeEditedFlatGround(across, down, width, depth);
        for (course::cRailMarkers* rails : railSets)
            if (rails) rails->setTerrain(terrain.get());
        for (auto& zone : crowdZones)
            if (zone) zone->setTerrain(terrain.get());
        // The cone sets and the preview actor held the old ground as well.
        for (CourseSlot& slot : courses)
            for (auto& cones : slot.coneSets)
                if (cones) cones->setTerrain(terrain.get());
        if (previewActor.terrain == previous) previewActor.setTerrain(terrain.get());
    }
    // Comes after any rebuild so that the picture goes to the ground now in use.
    if (TerrainEditor* editor = terrainEditorOf(terrain.get())) editor->setOverlayImage(image);
    // The full path was needed only for loading; from here on the member holds the bare file name.
    overlayPath = fileNameOf(path);
    overlayEntities.push_back(std::move(overlay));
}

// Loads the texture set before handing it to the actor, then leaves the actor dressed, at the
// origin and hidden, so whoever previews it has to place and show it.
void CourseEditor::loadPreviewActor() {
    previewTextures.loadPreviewSet();
    previewActor.load("3D/race/horses/111013_horse.k3d", "3D/race/horses/horse_information.txt",
                      "3D/race/jockeys/111013_jockey.k3d", "3D/race/jockeys/jockey_information.txt");
    previewActor.setTextures(&previewTextures);
    previewActor.storeNumberUVs();
    previewActor.setCoat(2);
    previewActor.setNumber(3);
    previewActor.setSilks(0, 0);
    previewActor.setPosition(0, 0, 0);
    previewActor.setVisible(false);
    // Either model may be absent after loading; the flags are cleared only when both are there.
    if (previewActor.horse && previewActor.jockey) {
        previewActor.horse->raceViewFlag = 0;
        previewActor.jockey->raceViewFlag = 0;
    }
}

// Heights keep their fractions.
void CourseEditor::resampleHeights(const float* source, float* destination, int sourceWidth, int sourceHeight,
                                   int destinationWidth, int destinationHeight) {
    resample(source, destination, sourceWidth, sourceHeight, destinationWidth, destinationHeight, false);
}

// Bytes drop the fraction, so 12.9 is stored as 12.
void CourseEditor::resampleBytes(const uint8_t* source, uint8_t* destination, int sourceWidth, int sourceHeight,
                                 int destinationWidth, int destinationHeight) {
    resample(source, destination, sourceWidth, sourceHeight, destinationWidth, destinationHeight, true);
}
