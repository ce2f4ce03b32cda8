// The course editor's entities, overlay and grid resampling in the game window (Direct3D 9, as the
// editor runs): models shared or loaded per category, a missing model, catalogue properties,
// corner cubes, the footprint box, removal, the overlay picture with and without a new ground.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/gui/display_setup.h"
#include "app/gui/gui_manager.h"
#include "editors/course_editor.h"
#include "editors/resources.h"
#include "editors/terrain_editor_host.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/folder_change.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The copies in SetUp come from here; the tests write only beside the copies, never in this
// folder.
const fs::path kShippedTrees = fs::path(CORVANEL_BIN_DIR) / "3D/entities/trees";

// Writes a PNG of one plain colour, making its folder if needed. The assertion inside returns only
// from this function, so after a failed encoding the calling test goes on without its picture.
void writePicture(const fs::path& path, int width, int height) {
    fs::create_directories(path.parent_path());
    auto* pixels = new uint32_t[static_cast<size_t>(width * height)];  // the image owns them
    for (int i = 0; i < width * height; ++i) pixels[i] = kImagePixel(30, 160, 60, 255);
    KImage image;
    image.setImage(width, height, false, pixels);
    // The encoder allocates this buffer and the caller frees it, as an array.
    unsigned char* data = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(image.encodeImage(kImageFormatPng, data, size));
    // PNG data holds zero bytes, so the string is built from the pointer and the size.
    testsupport::writeFile(path, std::string(reinterpret_cast<char*>(data), size));
    delete[] data;
}

// Runs the editor in a real game window on a temporary copy of one tree model. The order matters
// in both directions: window, engine, then editor on the way up, and the editor first on the way
// down.
class CourseEditorEntities : public ::testing::Test {
protected:
    void SetUp() override {
        testsupport::GuiWindowSetup setup;
        setup.probe = "3D/entities/trees/oak.k3d";
        setup.noDirect3D11 = true;
        // Must come before the window is opened, as it decides which kind of window is made;
        // TearDown puts the usual factory back for the tests that follow.
        useTerrainEditorWindows();
        if (!testsupport::openGuiWindow(setup)) {
            // Both causes skip the test. The missing model is looked for first, so that it is not
            // reported as a missing window.
            if (!fs::exists(kShippedTrees / "oak.k3d")) CORVANEL_SKIP_WITHOUT_DATA() << "the scenery models";
            GTEST_SKIP() << "no window";
        }
        K3D::Setup(0);
        // A model with its picture and a property file of its own.
        trees_ = temp_.path() / "trees";
        fs::create_directories(trees_);
        // Model and picture are copied together, so that the model finds its picture beside it and
        // the property file written next stays out of the shipped folder.
        fs::copy_file(kShippedTrees / "oak.k3d", trees_ / "oak.k3d");
        fs::copy_file(kShippedTrees / "scenery.png", trees_ / "scenery.png");
        testsupport::writeFile(trees_ / "oak.dat", "terrain_height 0\nreceive_shadows 1\nuniqueid 42\n");
        editor_ = std::make_unique<CourseEditor>();
        if (!editor_->resources) editor_->resources = std::make_unique<cResources>();
    }
    void TearDown() override {
        // The editor is destroyed while the engine's tables and the window still exist, since its
        // entities stand for engine objects.
        editor_.reset();
        cameraTableDestroy();
        imageTableDestroy();
        testsupport::closeGuiWindow();
        g_windowFactory = createKWindow;
    }
    // Returns a new string, so a pointer taken from it with c_str() lasts only to the end of the
    // statement. Passing it straight into a call is fine; keeping it is not.
    std::string oak() const { return (trees_ / "oak.k3d").string(); }

    testsupport::TempDir temp_;
    fs::path trees_;
    std::unique_ptr<CourseEditor> editor_;
};

// Whether a model was loaded or shared is read from instanceOf: null for an object with a model of
// its own, otherwise the record it draws through.
TEST_F(CourseEditorEntities, SharingCategoriesShareOneModelOthersLoadTheirOwn) {
    CourseEditor& e = *editor_;
    // Photos first: an existing photo is never shared, so each loads its own model.
    course::PlacedEntity* photoA = e.addEntity(oak().c_str(), "", "photos");
    course::PlacedEntity* photoB = e.addEntity(oak().c_str(), "", "photos");
    for (const course::PlacedEntity* p : {photoA, photoB}) {
        const objectRecord* o = objectGet(p->object());
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->instanceOf, nullptr) << "a photo is never shared";
        // Asserted, because front() on an empty list is undefined.
        ASSERT_FALSE(o->meshes.empty());
        EXPECT_EQ(o->meshes.front()->lighting, 0) << "photos are drawn unlit";
    }
    EXPECT_NE(photoA->object(), photoB->object());

    // Trees share: the first loads (no tree before it), the second is an instance of it.
    course::PlacedEntity* first = e.addEntity(oak().c_str(), "", "trees");
    course::PlacedEntity* second = e.addEntity(oak().c_str(), "", "trees");
    ASSERT_TRUE(objectExists(first->object()));
    ASSERT_TRUE(objectExists(second->object()));
    EXPECT_EQ(objectGet(first->object())->instanceOf, nullptr);
    EXPECT_EQ(objectGet(second->object())->instanceOf, objectGet(first->object()));
    // Counts the instances and not the model itself, so two trees make one.
    EXPECT_EQ(objectGet(first->object())->copyCount, 1);
    // A later photo of the same model takes the tree's: sharing depends on the existing entity.
    course::PlacedEntity* photoC = e.addEntity(oak().c_str(), "", "photos");
    EXPECT_EQ(objectGet(photoC->object())->instanceOf, objectGet(first->object()));

    // The property file beside the model: its id, and the ground and shadow switches.
    EXPECT_EQ(first->dataFile, (trees_ / "oak.dat").string());
    EXPECT_EQ(first->uniqueId, 42);
    EXPECT_FALSE(first->onTerrain);
    EXPECT_TRUE(first->receivesShadows);
    EXPECT_EQ(first->type, "trees");
    EXPECT_EQ(first->typeNumber(), 11);
    // Three photos and two trees: an instance gets a list entry just like a loaded model.
    ASSERT_EQ(e.entities.size(), 5u);
    EXPECT_EQ(k3dTables.keepAnimation, 1) << "the engine's setting is as it was";
}

// The name of the property file is the model's with its last three characters replaced by "dat":
// "none.k3d" becomes "none." and then "none.dat". A name of three characters or fewer, such as
// "ab", leaves only "dat" and must not be cut below zero length.
TEST_F(CourseEditorEntities, DataFileNamesAndAMissingModel) {
    const struct {
        const char* model;
        const char* data;
    } cases[] = {{"3D/entities/misc/none.k3d", "3D/entities/misc/none.dat"}, {"ab", "dat"}, {"k3d", "dat"}, {"", "dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        course::PlacedEntity* p = editor_->addEntity(c.model, "", "misc");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->dataFile, c.data);
        EXPECT_FALSE(objectExists(p->object())) << "no model: an empty object";
        EXPECT_EQ(editor_->entities.back().get(), p) << "still listed";
    }
    // A later entity of the same missing model in a sharing category loads (and fails) on its own.
    course::PlacedEntity* again = editor_->addEntity("3D/entities/misc/none.k3d", "", "misc");
    EXPECT_FALSE(objectExists(again->object()));
    // Four from the table and one more: a failed load does not take the entity off the list.
    EXPECT_EQ(editor_->entities.size(), 5u);
}

TEST_F(CourseEditorEntities, RemovingAModelOthersShareOnlyHidesIt) {
    CourseEditor& e = *editor_;
    course::PlacedEntity* master = e.addEntity(oak().c_str(), "", "trees");
    course::PlacedEntity* copy = e.addEntity(oak().c_str(), "", "trees");
    // The numbers are noted first, since the removals below take the entities out of the list that
    // owns them, after which these pointers must not be used.
    const int masterObject = master->object(), copyObject = copy->object();
    e.selectedEntity = master;
    // The copy draws with the meshes of this object, so deleting it would take the copy's model
    // away. It is hidden instead, its number is kept in hiddenRemovedObjects, and only the entity
    // goes.
    e.removeEntityObject(masterObject);
    EXPECT_TRUE(objectExists(masterObject));
    EXPECT_FALSE(objectVisible(masterObject));
    ASSERT_EQ(e.hiddenRemovedObjects.size(), 1u);
    EXPECT_EQ(e.hiddenRemovedObjects[0], masterObject);
    EXPECT_EQ(e.selectedEntity, nullptr);
    ASSERT_EQ(e.entities.size(), 1u);
    EXPECT_EQ(e.entities[0]->object(), copyObject);
    EXPECT_TRUE(objectExists(copyObject)) << "the copy still draws through the hidden model";

    // Nothing draws through the copy, so it is really deleted. The hidden model stays on its list
    // even though its last copy is gone.
    e.removeEntityObject(copyObject);
    EXPECT_FALSE(objectExists(copyObject));
    EXPECT_TRUE(e.entities.empty());
    EXPECT_EQ(e.hiddenRemovedObjects.size(), 1u);
}

// The corner number works as three bits, each choosing the far side of an axis: 1 for z, 2 for x
// and 4 for y. Corner 5 is 4 + 1, so y and z are at their maximum and x at its minimum: (-1, 2,
// 4). Numbers outside 0 to 7 give a cube at the origin.
TEST_F(CourseEditorEntities, CornerCubesStandAtTheBoxCorners) {
    const int box = objectFreeNumber();
    ASSERT_TRUE(objectMakeBox(box, 10, 10, 10));
    // A box that is not centred on its origin: each corner must be told apart.
    objectRecord* o = objectGet(box);
    // The six limits all differ, so a mixed-up axis or side gives a wrong coordinate. Only the
    // stored bounds are changed, not the mesh, so the cubes must be placed by the bounds.
    o->bounds.boxMin = {-1, 0, -3};
    o->bounds.boxMax = {5, 2, 4};
    const struct {
        int corner;
        float x, y, z;
    } cases[] = {{0, -1, 0, -3}, {1, -1, 0, 4}, {2, 5, 0, -3}, {3, 5, 0, 4}, {4, -1, 2, -3},
                 {5, -1, 2, 4},  {6, 5, 2, -3}, {7, 5, 2, 4},  {8, 0, 0, 0},  {-1, 0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.corner);
        const int cube = editor_->cornerCube(box, c.corner);
        ASSERT_TRUE(objectExists(cube));
        EXPECT_NE(cube, box);
        EXPECT_NEAR(objectPositionX(cube), c.x, 1e-4f);
        EXPECT_NEAR(objectPositionY(cube), c.y, 1e-4f);
        EXPECT_NEAR(objectPositionZ(cube), c.z, 1e-4f);
        const objectRecord* r = objectGet(cube);
        // The cube is glued to limb 0 of the box, so the positions checked above are offsets from
        // the box, which still stands at the origin.
        EXPECT_TRUE(r->glued);
        EXPECT_EQ(r->glueObject, box);
        EXPECT_EQ(r->glueLimb, 0);
        EXPECT_NEAR(objectSizeX(cube, 1), 1.0f, 1e-4f);
    }
}

TEST_F(CourseEditorEntities, TheFootprintBoxLiesFlatUnderTheEntity) {
    course::PlacedEntity* tree = editor_->addEntity(oak().c_str(), "", "trees");
    ASSERT_TRUE(objectExists(tree->object()));
    // Width and depth are scaled differently, so a box with the two swapped, or one made from the
    // unscaled model, would fail.
    objectScale(tree->object(), 200, 100, 50);
    objectPosition(tree->object(), 300, 40, -200);
    editor_->makeFootprintBox(tree);
    const int first = editor_->footprintBox;
    ASSERT_TRUE(objectExists(first));
    EXPECT_NEAR(objectSizeX(first, 1), objectSizeX(tree->object(), 1), 1e-3f);
    EXPECT_NEAR(objectSizeZ(first, 1), objectSizeZ(tree->object(), 1), 1e-3f);
    EXPECT_NEAR(objectSizeY(first, 1), 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(objectPositionX(first), 300);
    // The height does not follow the entity, which stands at 40: the box stays near ground level
    // and takes only x and z from it.
    EXPECT_FLOAT_EQ(objectPositionY(first), 1);
    EXPECT_FLOAT_EQ(objectPositionZ(first), -200);
    editor_->makeFootprintBox(tree);
    const int second = editor_->footprintBox;
    EXPECT_TRUE(objectExists(second));
    // The engine may give the new box the number just freed. The old number then names the new
    // box, and there is nothing to check.
    if (second != first) { EXPECT_FALSE(objectExists(first)) << "the previous box goes"; }
}

TEST_F(CourseEditorEntities, CatalogueProperties) {
    CourseEditor& e = *editor_;
    // The scan needs only the names, so the model files hold no real model; they are never loaded
    // here.
    testsupport::writeFile(trees_ / "big.x", "x");
    // Holds a key the editor does not know, which must not disturb the others.
    testsupport::writeFile(trees_ / "big.dat", "scale=2 offsetY=5.5 lights=0 unknown=3");
    testsupport::writeFile(trees_ / "sized.x", "x");
    testsupport::writeFile(trees_ / "sized.dat", "minWidth=150 maxWidth=120 minHeight=80 maxHeight=90 cull=0");
    {
        // The folder is changed only inside these braces, for the scan. The entries found are
        // named relative to it, which is why they are looked up with "./" in front.
        K3D::folderChange here(trees_.string().c_str());
        e.resources->scanFolder(".", "*.x", kResourceTree, e.resources->lists[kResourceTree]);
    }
    const int big = e.resources->findEntry("./big.x", kResourceTree), sized = e.resources->findEntry("./sized.x", kResourceTree);
    // A negative index means not found, and passing one on would make the checks below
    // meaningless.
    ASSERT_GE(big, 0);
    ASSERT_GE(sized, 0);

    course::PlacedEntity* tree = e.addEntity(oak().c_str(), "", "trees");
    const int n = tree->object();
    // A scale of 2 is a factor, giving 2.0, while the widths and heights of the second file are
    // percentages.
    e.applyCatalogueProperties(kResourceTree, big, n);
    EXPECT_FLOAT_EQ(objectScaleX(n), 2.0f);
    EXPECT_FLOAT_EQ(objectScaleZ(n), 2.0f);
    EXPECT_FLOAT_EQ(objectPositionY(n), 5.5f);
    for (const K3D::cMesh* mesh : objectGet(n)->meshes) EXPECT_EQ(mesh->lighting, 0);

    // A random size per object between the bounds given, either way round, in percent.
    for (int k = 0; k < 20; ++k) {
        e.applyCatalogueProperties(kResourceTree, sized, n);
        EXPECT_GE(objectScaleX(n), 1.2f - 1e-5f);
        EXPECT_LE(objectScaleX(n), 1.5f + 1e-5f);
        // Width and depth share one draw, so the plan of the tree keeps its proportions; the
        // height is drawn separately between 0.8 and 0.9.
        EXPECT_FLOAT_EQ(objectScaleZ(n), objectScaleX(n));
        EXPECT_GE(objectScaleY(n), 0.8f - 1e-5f);
        EXPECT_LE(objectScaleY(n), 0.9f + 1e-5f);
    }
    for (const K3D::cMesh* mesh : objectGet(n)->meshes) EXPECT_EQ(mesh->culling, 0);
    // An entry the catalogue does not hold changes nothing.
    e.applyCatalogueProperties(kResourceTree, 99, n);
    e.applyCatalogueProperties(kResourceShadow, 0, n);
}

TEST_F(CourseEditorEntities, AShortOverlayNameIsACourseFolderFile) {
    CourseEditor& e = *editor_;
    const fs::path course = temp_.path() / "XX_Course";
    writePicture(course / "a.png", 64, 32);
    // Only the folder part is used, so the map itself need not exist.
    e.courseMap.setFolderFromPath((course / "course.map").string());
    e.loadOverlay("a.png", false, 1.0f);
    EXPECT_EQ(e.overlayPath, "a.png");
    ASSERT_EQ(e.overlayEntities.size(), 1u);
    EXPECT_EQ(e.overlayEntities[0]->typeNumber(), 13);
    const std::string full = (course / "a.png").string();
    int image = 0;
    // The image's number is not known here, so the first 99 are searched by file name until one
    // matches; zero means none was found.
    for (int n = 1; n < 100 && !image; ++n)
        if (imageExists(n) && std::string(imageFileName(n)).find("a.png") != std::string::npos) image = n;
    ASSERT_NE(image, 0) << "the picture was found in the course folder";
    EXPECT_EQ(imageWidth(image), 64);

    // A second overlay replaces the first record; an empty path changes nothing.
    e.loadOverlay(full.c_str(), false, 1.0f);
    EXPECT_EQ(e.overlayPath, "a.png");
    EXPECT_EQ(e.overlayEntities.size(), 1u);
    e.loadOverlay("", false, 1.0f);
    EXPECT_EQ(e.overlayEntities.size(), 1u);
}

TEST_F(CourseEditorEntities, MakeGroundSizesTheGroundFromThePicture) {
    CourseEditor& e = *editor_;
    const fs::path picture = temp_.path() / "overlays" / "big_overlay_picture.png";
    writePicture(picture, 512, 256);
    // A single tile of 1000 by 1000 is the one ground whose size is replaced by that of the
    // picture.
    e.terrain = makeEditedFlatGround(1, 1, 1000, 1000);
    // This set points at the ground that the next call replaces, so the call must also point it at
    // the new one.
    e.railSets.push_back(new course::cRailMarkers(e.terrain.get()));
    e.loadOverlay(picture.string().c_str(), true, 1.0f);
    ASSERT_NE(e.terrain, nullptr);
    // At scale 1 a pixel becomes six units: 512 x 6 = 3072 and 256 x 6 = 1536. The tile counts are
    // the whole thousands in these sizes, 3 and 1.
    EXPECT_FLOAT_EQ(e.terrain->editorTotalWidth(), 3072.0f);
    EXPECT_FLOAT_EQ(e.terrain->editorTotalDepth(), 1536.0f);
    EXPECT_EQ(e.terrain->gridAcross(), 3);
    EXPECT_EQ(e.terrain->gridDown(), 1);
    EXPECT_EQ(e.overlayPath, "big_overlay_picture.png");
    TerrainEditor* terrainEditor = terrainEditorOf(e.terrain.get());
    ASSERT_NE(terrainEditor, nullptr);
    EXPECT_EQ(imageWidth(terrainEditor->overlayImage()), 512);
    // The rail set works on the new ground: adding a marker drops it onto it without a fault.
    e.railSets[0]->addMarker(100, 0, 100);
    EXPECT_EQ(e.railSets[0]->markerCount(), 1);

    // A ground that is not one tile of 1000 keeps its size, times the scale.
    e.loadOverlay(picture.string().c_str(), true, 0.5f);
    // Half of the present ground, not a fresh size from the picture: 3072 x 0.5 = 1536 and 1536 x
    // 0.5 = 768. The depth holds no whole thousand, so its tile count is raised from 0 to 1.
    EXPECT_FLOAT_EQ(e.terrain->editorTotalWidth(), 1536.0f);
    EXPECT_FLOAT_EQ(e.terrain->editorTotalDepth(), 768.0f);
    EXPECT_EQ(e.terrain->gridAcross(), 1);
    EXPECT_EQ(e.terrain->gridDown(), 1) << "a ground under a tile deep still has one";
}

TEST_F(CourseEditorEntities, ThePreviewActorLoadsHidden) {
    CourseEditor& e = *editor_;
    e.loadPreviewActor();
    // Horse and rider are both asserted first, as the checks below read through them.
    ASSERT_NE(e.previewActor.horse, nullptr);
    ASSERT_NE(e.previewActor.jockey, nullptr);
    EXPECT_FALSE(objectVisible(e.previewActor.horseObj));
    EXPECT_FALSE(objectVisible(e.previewActor.jockeyObj));
    EXPECT_EQ(e.previewActor.number, 3);
    // The actor only points at the editor's own texture set, so that set must live as long as the
    // actor does.
    EXPECT_EQ(e.previewActor.textures, &e.previewTextures);
    EXPECT_EQ(e.previewActor.horse->raceViewFlag, 0);
    EXPECT_EQ(e.previewActor.jockey->raceViewFlag, 0);
    EXPECT_FLOAT_EQ(e.previewActor.positionX(), 0.0f);
}

TEST(CourseEditorResample, BilinearAgainstHandValues) {
    // 3 x 2 onto 4 x 2: columns at 0, 0.5, 1, 1.5 of the source, rows at 0 and 0.5.
    const float heights[] = {0, 10, 20, 30, 40, 50};
    float out[8] = {};
    CourseEditor::resampleHeights(heights, out, 3, 2, 4, 2);
    // The step is the source size less one, divided by the target size: 2 / 4 = 0.5 across and 1 /
    // 2 = 0.5 down. The second row therefore lies halfway between the source rows, starting with
    // (0 + 30) / 2 = 15, and the last source column and row are approached but never reached.
    const float expected[] = {0, 5, 10, 15, 15, 20, 25, 30};
    for (int k = 0; k < 8; ++k) EXPECT_FLOAT_EQ(out[k], expected[k]) << k;

    // Bytes are truncated: 2 x 2 onto 3 x 2, columns at 0, 1/3, 2/3.
    const uint8_t bytes[] = {0, 100, 200, 50};
    uint8_t small[6] = {};
    CourseEditor::resampleBytes(bytes, small, 2, 2, 3, 2);
    // The second row starts from the averages of the source rows, 100 and 75. A third of the way
    // along is 91.67, cut to 91, and two thirds is 83.33, cut to 83; rounding would have given 92.
    const uint8_t expectedBytes[] = {0, 33, 66, 100, 91, 83};
    for (int k = 0; k < 6; ++k) EXPECT_EQ(small[k], expectedBytes[k]) << k;

    // A single sample has no neighbour to blend with: it fills the grid, nothing is read past it.
    const uint8_t one[] = {7};
    uint8_t grid[4] = {};
    CourseEditor::resampleBytes(one, grid, 1, 1, 2, 2);
    for (uint8_t v : grid) EXPECT_EQ(v, 7);
}

}  // namespace
