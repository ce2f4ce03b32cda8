// Saving a course from the editor: the map file written whole or not at all, and the build
// outputs shadows.dat, cshadows.dat, _trees.dat, lightmaps.dat and last_map.dat byte by byte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "course/scene/placed_entity.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_pack.h"
#include "tests/editors/course_editor_fixture.h"
#include "tests/support/gui_window.h"

namespace {

using editortest::CourseEditorDeviceTest;
using editortest::CourseEditorTest;
using editortest::le32;
using editortest::readBytes;
using editortest::writeBytes;
namespace fs = std::filesystem;

// Builds the fixed name field of a pack entry: the name followed by zero bytes up to 256. The name
// must not be longer than that, or the copy would run past the string.
std::string paddedName(const std::string& name) {
    std::string s(256, '\0');
    std::memcpy(s.data(), name.data(), name.size());
    return s;
}

// Each test gets a course folder and a map path inside it. Tests then place entities or write
// files there, call one of the editor's build or save functions and compare the resulting files
// byte by byte.
class CourseSaveTest : public CourseEditorDeviceTest {
protected:
    void SetUp() override {
        CourseEditorDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        course_ = courseFolder();
        map_ = course_ / "Testbury.map";
        // This sets the course folder only. The editor's map path stays empty, so tests that save
        // without a chooser set it themselves.
        editor_->courseMap.setFolderFromPath(map_.string());
    }
    // A placed entity of the category on a 20-wide box at (x, 0, z).
    course::PlacedEntity& place(const char* category, float x, float z) {
        // The box is 20 wide, the width from which the shadow size is worked out later. The
        // returned reference survives further calls, because the list holds owning pointers and
        // growing it does not move the entities.
        const int object = objectFreeNumber();
        EXPECT_TRUE(objectMakeBox(object, 20, 40, 20));
        objectPosition(object, x, 0, z);
        editor_->entities.push_back(std::make_unique<course::PlacedEntity>(kEntityPlaced, object, 0));
        course::PlacedEntity& e = *editor_->entities.back();
        e.type = category;
        e.file = std::string("3D/entities/") + category + "/thing.k3d";
        return e;
    }
    fs::path course_, map_;
};

TEST_F(CourseSaveTest, ModelPacksHoldEveryModelOfTheFolderByNameAndDeleteThem) {
    struct Pack {
        const char* pack;
        // The build step is a member pointer, so the same checks run for the shadow pack and the
        // crowd shadow pack.
        void (CourseEditor::*build)();
        std::vector<std::pair<std::string, std::string>> models;
    };
    // The second model contains a zero byte and gives its length of 5 explicitly, since a plain
    // literal would be cut to "h". The last case has no models and must still write a pack,
    // holding a count of zero.
    const Pack packs[] = {
        {"shadows.dat", &CourseEditor::buildShadowsAndTrees, {{"0.k3d", "abc"}, {"1.k3d", std::string("h\0llo", 5)}}},
        {"cshadows.dat", &CourseEditor::buildCrowdShadows, {{"c0.k3d", "zone"}}},
        {"shadows.dat", &CourseEditor::buildShadowsAndTrees, {}},
    };
    for (const Pack& p : packs) {
        SCOPED_TRACE(p.pack);
        const fs::path shadows = course_ / "shadows";
        // The folder is emptied first so that a pack or model from the previous case cannot end up
        // in this one.
        fs::remove_all(shadows);
        for (const auto& [name, bytes] : p.models) writeBytes(shadows / name, bytes);
        // A file that is not a model must be neither packed nor deleted.
        writeBytes(shadows / "notes.txt", "kept");
        (editor_.get()->*p.build)();
        // A pack is a 4-byte count, then for each model a 256-byte name, a 4-byte size and the
        // bytes. The crowd pack with its one 4-byte model is thus 4 + 256 + 4 + 4 = 268 bytes.
        std::string expected = le32(static_cast<int32_t>(p.models.size()));
        for (const auto& [name, bytes] : p.models)
            expected += paddedName(name) + le32(static_cast<int32_t>(bytes.size())) + bytes;
        EXPECT_EQ(readBytes(shadows / p.pack), expected);
        for (const auto& [name, bytes] : p.models) EXPECT_FALSE(fs::exists(shadows / name)) << name;
        EXPECT_EQ(readBytes(shadows / "notes.txt"), "kept");
    }
    // Without billboards or trees the folders are still made, the trees pack lists nothing.
    EXPECT_TRUE(fs::is_directory(course_ / "trees"));
    EXPECT_EQ(readBytes(course_ / "trees" / "_trees.dat"), le32(0));
}

// Billboards go to the shadow pack and trees to the trees pack, each numbered from 0. The stand
// goes to neither, so it must not raise either count.
TEST_F(CourseSaveTest, BillboardAndTreeShadowsAreGroundPlanesPackedByKind) {
    place("billboards", 100, 50);
    place("trees", -40, 10);
    place("trees", 300, 300);
    place("stands", 0, 0);
    editor_->buildShadowsAndTrees();

    const std::string shadows = readBytes(course_ / "shadows" / "shadows.dat");
    ASSERT_GE(shadows.size(), 4u + 260u);
    EXPECT_EQ(shadows.substr(0, 4), le32(1)) << "one billboard";
    EXPECT_EQ(shadows.substr(4, 256), paddedName("0.k3d"));
    int32_t size = 0;
    // The size follows the count and the name, at 4 + 256 = 260, and the model starts at 264. With
    // one entry the file must end exactly where that model does.
    std::memcpy(&size, shadows.data() + 260, 4);
    ASSERT_EQ(shadows.size(), 264u + static_cast<size_t>(size));

    // The model loads back as a 5 x 5 plane of 1.3 times the billboard's width, laid 1.5 above
    // the (flat, absent) ground around the billboard.
    const auto* begin = reinterpret_cast<const uint8_t*>(shadows.data() + 264);
    const int model = objectFreeNumber();
    ASSERT_TRUE(objectLoadFromMemory(begin, begin + size, model));
    const K3D::cMesh* mesh = objectGetOwn(model)->meshes[0];
    // Five cells along each side need six rows of six corner points, which makes 36.
    ASSERT_EQ(mesh->vertexCount, 36);
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int v = 0; v < mesh->vertexCount; ++v) {
        float p[3];
        // Vertices are vertexSize bytes apart and begin with their x, y and z, so the first three
        // floats are the position.
        std::memcpy(p, mesh->vertices.data() + static_cast<size_t>(v) * mesh->vertexSize, sizeof p);
        EXPECT_FLOAT_EQ(p[1], 1.5f);
        minX = std::min(minX, p[0]), maxX = std::max(maxX, p[0]);
        minZ = std::min(minZ, p[2]), maxZ = std::max(maxZ, p[2]);
    }
    // The width of 20 times 1.3 is 26, so the plane reaches 13 to each side: 87 to 113 in x and 37
    // to 63 in z. The vertices hold course positions, not offsets from the billboard.
    EXPECT_NEAR(minX, 100 - 13, 1e-3f);
    EXPECT_NEAR(maxX, 100 + 13, 1e-3f);
    EXPECT_NEAR(minZ, 50 - 13, 1e-3f);
    EXPECT_NEAR(maxZ, 50 + 13, 1e-3f);

    K3D::cFilePack trees;
    ASSERT_TRUE(trees.open((course_ / "trees" / "_trees.dat").string().c_str()));
    std::vector<std::string> names;
    for (const auto& e : trees.entries()) names.emplace_back(e.name);
    // The names are sorted so that the test does not depend on the order of entries in the pack.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"0.k3d", "1.k3d"}));
}

// Saving must not change what the next save writes. The shadow models of the first save are
// deleted after packing, so the second one again packs two and not leftovers as well.
TEST_F(CourseSaveTest, TwoSavesInARowWriteTheSameShadowsAndTheSameMap) {
    place("billboards", 10, 10);
    place("billboards", 400, -20);
    place("trees", 55, 5);
    // With a map path set, the save has no need to ask for a file.
    editor_->mapPath = map_.string();
    ASSERT_TRUE(editor_->saveMap(false));
    const std::string shadows = readBytes(course_ / "shadows" / "shadows.dat");
    const std::string map = readBytes(map_);
    ASSERT_EQ(shadows.substr(0, 4), le32(2));
    ASSERT_FALSE(map.empty());
    ASSERT_TRUE(editor_->saveMap(false));
    EXPECT_EQ(readBytes(course_ / "shadows" / "shadows.dat"), shadows);
    EXPECT_EQ(readBytes(map_), map);
    EXPECT_EQ(readBytes(course_ / "Testbury.bak"), map) << "the previous map is the backup";
    EXPECT_FALSE(fs::exists(course_ / "Testbury.map.tmp"));
    EXPECT_FALSE(fs::exists(course_ / "shadows" / "0.k3d"));
}

// The new map is written to a side file that takes the map's place only once it is complete, so a
// failure at any earlier point leaves the old map readable.
TEST_F(CourseSaveTest, AFailedOrKilledSaveKeepsTheLastMapAndItsBackup) {
    writeBytes(map_, "<name>old</name>\n");
    editor_->mapPath = map_.string();
    ASSERT_TRUE(editor_->saveMap(false));
    const std::string saved = readBytes(map_);
    EXPECT_EQ(readBytes(course_ / "Testbury.bak"), "<name>old</name>\n");

    // The side file cannot be made: the save says so and changes neither file.
    fs::create_directory(course_ / "Testbury.map.tmp");
    // A folder now holds the side file's name, so the file cannot be created.
    EXPECT_FALSE(editor_->saveMap(false));
    EXPECT_NE(editor_->lastSaveError.find("Testbury.map"), std::string::npos);
    EXPECT_EQ(readBytes(map_), saved);
    // The backup still holds the oldest text, so it must not be renewed before the side file has
    // been written.
    EXPECT_EQ(readBytes(course_ / "Testbury.bak"), "<name>old</name>\n");
    // This removes the folder only if it is empty, and the name is then free for the next save.
    fs::remove(course_ / "Testbury.map.tmp");

    // A save killed while writing leaves only a partial side file; the next save replaces it.
    writeBytes(course_ / "Testbury.map.tmp", "<name>ha");
    EXPECT_EQ(readBytes(map_), saved);
    ASSERT_TRUE(editor_->saveMap(false));
    // A successful save also clears the message left by the failed one.
    EXPECT_TRUE(editor_->lastSaveError.empty());
    EXPECT_EQ(readBytes(map_), saved);
    EXPECT_FALSE(fs::exists(course_ / "Testbury.map.tmp"));
}

// With no map path the save has to ask, and the question is cancelled because nobody can answer.
// It must come before the build steps, or a shadows folder would already exist.
TEST_F(CourseSaveTest, WithoutAMapPathACancelledChooserSavesNothing) {
    EXPECT_FALSE(editor_->saveMap(false));
    EXPECT_TRUE(editor_->mapPath.empty());
    EXPECT_TRUE(editor_->mapFileName.empty());
    EXPECT_FALSE(fs::exists(course_ / "shadows"));
    EXPECT_FALSE(fs::exists(map_));
}

// A missing terrain folder gives no list, while an empty one gives a list with a count of zero.
TEST_F(CourseSaveTest, LightmapListNamesTheTerrainFoldersModels) {
    const fs::path terrain = course_ / "terrain";
    editor_->saveLightmapList();
    EXPECT_FALSE(fs::exists(terrain / "lightmaps.dat")) << "no terrain folder, no list";
    fs::create_directories(terrain);
    editor_->saveLightmapList();
    EXPECT_EQ(readBytes(terrain / "lightmaps.dat"), le32(0));

    writeBytes(terrain / "3.k3d", "m");
    writeBytes(terrain / "12_5_f.k3d", "m");
    writeBytes(terrain / "3.png", "p");
    writeBytes(terrain / "0_0.ter", "t");
    fs::create_directories(terrain / "old.k3d");  // a folder is not a model
    editor_->saveLightmapList();
    // Names are stored with their length and without padding, unlike in the packs: 4 + (4 + 10) +
    // (4 + 5) = 27 bytes. They are in character order, so "12_5_f.k3d" comes before "3.k3d".
    EXPECT_EQ(readBytes(terrain / "lightmaps.dat"), le32(2) + le32(10) + "12_5_f.k3d" + le32(5) + "3.k3d");
}

// The file ends with the last character of the path, with no terminator or line break. Afterwards
// the working directory must be the editor's folder.
TEST_F(CourseSaveTest, LastMapHoldsThePathsCharactersOnly) {
    const fs::path last = fs::path(editor_->tracksFolder) / "last_map.dat";
    editor_->writeLastMap("/tracks/GB_Testbury/Testbury.map");
    EXPECT_EQ(readBytes(last), "/tracks/GB_Testbury/Testbury.map");
    editor_->writeLastMap("");
    EXPECT_EQ(readBytes(last), "/tracks/GB_Testbury/Testbury.map") << "an empty path writes nothing";
    EXPECT_EQ(fs::current_path(), fs::path(editor_->editorFolder));
}

// Slashes and backslashes both count, and the last of either kind decides: "a/b\c/y.map" gives
// "y.map". A path without a separator gives an empty name, not the whole path.
TEST_F(CourseEditorDeviceTest, MapFileNameIsThePartAfterTheLastSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/a/b/Testbury.map", "Testbury.map"}, {"a\\b\\x.map", "x.map"}, {"a/b\\c/y.map", "y.map"},
        {"Testbury.map", ""},                  {"", ""},                  {"folder/", ""},
    };
    for (const auto& [path, name] : cases) {
        // Starting from "old" shows that the name is overwritten even when the result is empty.
        editor_->mapFileName = "old";
        editor_->setMapFileName(path);
        EXPECT_EQ(editor_->mapFileName, name) << path;
    }
}

TEST_F(CourseEditorDeviceTest, TheChooserListsTheFilesItsFilterLetThroughAndIsCancelledWithoutAWindow) {
    const fs::path folder = dir_.path() / "chooser";
    // "A.MAP" checks that case is ignored, and "map" that the dot is part of the pattern.
    for (const char* name : {"b.map", "A.MAP", "c.png", "d.jpg", "e.txt", "map"}) writeBytes(folder / name, "x");
    fs::create_directories(folder / "f.map");
    // A filter is a description and its patterns, each ended by a zero byte. The length is given
    // so that the inner zeros are kept, and the string's own terminator then closes the list.
    const std::string maps("Map Files (*.map)\0*.map\0", 24);
    const std::string images("Images\0*.png;*.jpg\0", 19);
    const std::string bare("*.txt\0", 6);  // a lone pattern without its description
    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    // The cases point into the three strings above, which must stay alive and unchanged while the
    // cases are used.
    const Case cases[] = {
        {maps.c_str(), {"A.MAP", "b.map"}},
        {images.c_str(), {"c.png", "d.jpg"}},
        {bare.c_str(), {"e.txt"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(fileChooserEntries(folder.string(), c.filter), c.names) << c.filter;

    const fs::path before = fs::current_path();
    const std::optional<std::string> chosen = editor_->fileDialog("Load map", maps.c_str(), folder.string().c_str(), false);
    // A cancelled dialog returns a value that is an empty string, so both this check and the next
    // are needed.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_TRUE(chosen->empty()) << "no one to answer: cancelled";
    EXPECT_EQ(fs::current_path(), before);
}

// The chooser in the game window, answered through the window's key events.
TEST_F(CourseEditorTest, TheChooserTakesTheChosenFileOnReturnAndNothingOnEscape) {
    const fs::path folder = temp_.path() / "tracks";
    for (const char* name : {"b.map", "a.map", "notes.txt"}) writeBytes(folder / name, "x");
    const std::string maps("Map Files (*.map)\0*.map\0", 24);
    // The suite's no-dialog switch stands for "no one to answer"; here the keys answer.
    const char* noDialogs = std::getenv("CORVANEL_NO_DIALOGS");
    // The value is copied because the pointer from getenv may no longer be valid once the variable
    // is removed; after that the pointer serves only to tell whether it was set.
    const std::string kept = noDialogs ? noDialogs : "";
    unsetenv("CORVANEL_NO_DIALOGS");
    const fs::path before = fs::current_path();

    // The key is queued before the call, because the dialog does not return until it has been
    // answered.
    testsupport::pushKeyEvent(SDL_SCANCODE_RETURN, true);
    const auto opened = editor_->fileDialog("Load map", maps.c_str(), folder.string().c_str(), false);
    testsupport::pushKeyEvent(SDL_SCANCODE_RETURN, false);
    editor_->showWaitScreen();  // a frame for the release
    testsupport::pushKeyEvent(SDL_SCANCODE_ESCAPE, true);
    const auto cancelled = editor_->fileDialog("Save map", maps.c_str(), folder.string().c_str(), true);
    testsupport::pushKeyEvent(SDL_SCANCODE_ESCAPE, false);
    editor_->showWaitScreen();

    // The switch is restored before the assertions, since a failed one would leave the test and
    // the later tests would run without it.
    if (noDialogs) setenv("CORVANEL_NO_DIALOGS", kept.c_str(), 1);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(fs::path(*opened), folder / "a.map") << "the first file in name order is chosen at start";
    ASSERT_TRUE(cancelled.has_value());
    EXPECT_TRUE(cancelled->empty());
    EXPECT_EQ(fs::current_path(), before);
}

}  // namespace
