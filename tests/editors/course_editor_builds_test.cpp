// The course editor's crowd and rail builds, the folder cleaners, the light aids and the hand-over
// of the floodlights to the terrain editor's night lighting.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "course/markers/crowd_markers.h"
#include "course/markers/rail_markers.h"
#include "course/scene/crowd_files.h"
#include "course/scene/crowd_model_set.h"
#include "course_editor_builds_fixture.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/services/file_pack.h"

namespace {

using buildstest::CourseBuildsTest;
namespace fs = std::filesystem;
using testsupport::readFile;
using testsupport::writeFile;

// crowd.dat as the race view reads it, byte by byte.
std::string crowdListBytes(const std::vector<std::string>& names) {
    // The layout is a four-byte count, then for each name a four-byte length and the characters
    // without a NUL. One name "ab" gives 4 + 4 + 2 = 10 bytes, and no names give just the four
    // zero bytes of the count.
    std::string out = editortest::le32(static_cast<int32_t>(names.size()));
    for (const std::string& name : names) out += editortest::le32(static_cast<int32_t>(name.size())) + name;
    return out;
}

// Adds a crowd of two box people to the scratch course. The zones are handed the address of
// people_, a member of the fixture, so they must be gone before it is; TearDown sees to that
// order.
class CourseBuilds : public CourseBuildsTest {
protected:
    void SetUp() override {
        CourseBuildsTest::SetUp();
        // A skip or a fatal failure in the base only returns from the base's SetUp, so it is asked
        // for again here before the engine is used.
        if (IsSkipped() || HasFatalFailure()) return;
        for (int i = 0; i < 2; ++i) {
            const int n = objectFreeNumber();
            ASSERT_TRUE(objectMakeBox(n, 2.0f + static_cast<float>(i), 10.0f, 2.0f));
            objectHide(n);
            people_.people.push_back(n);
        }
    }
    void TearDown() override {
        // The zones go before the people they were pointed at. After a skipped set-up there may be
        // no editor, hence the test.
        if (editor_) editor_->crowdZones.clear();
        people_.people.clear();
        CourseBuildsTest::TearDown();
    }
    // A zone with its first `markers` corners of a 150 x 200 rectangle at (x, z).
    course::cCrowdMarkers& addZone(float x, float z, int markers, bool selected = true) {
        // The list holds pointers, so its growth moves the pointers and not the zones: a reference
        // returned here stays good when a later call adds another zone.
        editor_->crowdZones.push_back(std::make_unique<course::cCrowdMarkers>(nullptr, &people_, &editor_->railSets));
        course::cCrowdMarkers& zone = *editor_->crowdZones.back();
        const float corners[4][2] = {{x, z}, {x + 150, z}, {x + 150, z + 200}, {x, z + 200}};
        // At most four markers, as the table has four corners. They go round the rectangle in
        // order, so three leave out only the corner (x, z + 200).
        for (int i = 0; i < markers; ++i) zone.addMarker(corners[i][0], 0, corners[i][1]);
        zone.setSelected(selected);
        return zone;
    }
    fs::path crowdFolder() const { return course_ / "crowd"; }
    // The pack's entries by name, with their bytes.
    std::map<std::string, std::string> packed() const {
        // A pack that cannot be opened gives an empty map, which the callers' count checks then
        // report.
        std::map<std::string, std::string> out;
        K3D::cFilePack pack;
        if (!pack.open((crowdFolder() / "_crowd.dat").string().c_str())) return out;
        for (const auto& e : pack.entries()) {
            const uint8_t* data = pack.read(e.name);
            // The length is passed along because zone data may hold zero bytes, at which a plain C
            // string would end.
            out[e.name] = std::string(reinterpret_cast<const char*>(data), static_cast<size_t>(e.size));
        }
        return out;
    }

    course::cCrowdModelSet people_;
};

// Compares the raw bytes of the packs of two equally seeded builds. The second build starts with
// the first one's pack in the folder, so equal bytes also show that nothing of the old pack is
// carried over.
TEST_F(CourseBuilds, TwoCrowdBuildsInARowGiveTheSamePackAndLeaveOnlyThePack) {
    const course::cCrowdMarkers& zone = addZone(100, 100, 4);
    addZone(600, 100, 3);  // three markers make no zone
    fs::create_directories(crowdFolder());
    // Named like a zone file but belonging to no zone here. It must be neither left in the folder
    // nor packed, which the check of the zone prefix below would catch.
    writeFile(crowdFolder() / "gone_3D_0.dat", "stale zone");

    buildstest::seedRandom(11);
    editor_->buildCrowds(false);
    EXPECT_EQ(fileNames(crowdFolder()), (std::set<std::string>{"_crowd.dat"}));
    const std::string first = readFile(crowdFolder() / "_crowd.dat");
    const auto entries = packed();
    std::vector<std::string> zoneFiles;
    // The map hands out its names sorted, so the list expected from crowd.dat further down is in
    // sorted order too.
    for (const auto& [name, bytes] : entries)
        if (name != course::kCrowdListName) zoneFiles.push_back(name);
    ASSERT_FALSE(zoneFiles.empty());
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the zone's id.
    for (const std::string& name : zoneFiles) EXPECT_EQ(name.rfind(zone.zoneId() + "_3D_", 0), 0u) << name << " of " << zone.zoneId();
    ASSERT_EQ(entries.count(course::kCrowdListName), 1u);
    EXPECT_EQ(entries.at(course::kCrowdListName), crowdListBytes(zoneFiles));

    // The first build has moved the generators on; without the same seed again the second crowd
    // would differ.
    buildstest::seedRandom(11);
    editor_->buildCrowds(false);
    EXPECT_EQ(fileNames(crowdFolder()), (std::set<std::string>{"_crowd.dat"}));
    EXPECT_EQ(readFile(crowdFolder() / "_crowd.dat"), first);
}

TEST_F(CourseBuilds, ACrowdFolderWithoutZoneFilesListsNone) {
    addZone(100, 100, 4, false);  // built only when all zones are
    addZone(600, 100, 2);
    fs::create_directories(crowdFolder());
    writeFile(crowdFolder() / "notes.txt", "x");
    // True builds the selected zones only, which passes over the first zone. The second has too
    // few markers, so no zone is left to write a file.
    editor_->buildCrowds(true);
    EXPECT_EQ(fileNames(crowdFolder()), (std::set<std::string>{"_crowd.dat"}));
    const auto entries = packed();
    ASSERT_EQ(entries.size(), 1u);
    // The pack is still written with its list, whose count of zero is four zero bytes.
    EXPECT_EQ(entries.at(course::kCrowdListName), std::string(4, '\0'));
}

TEST_F(CourseBuilds, CleanersDeleteTheirFilesButKeepThePrefixAndEveryFolder) {
    struct Case {
        const char* folder;
        const char* keep;
        // Holds a pointer to a member function, called with the editor as its first argument, so
        // one loop can drive all five cleaners.
        std::function<void(CourseEditor&, const char*)> clean;
        std::set<std::string> before, after;
    };
    const std::set<std::string> mixed = {"_pack.dat", "_PACK.dat.old", "a.dat", "b.k3d", "c.png"};
    // The prefix is compared without regard to case: "_pack" also keeps "_PACK.dat.old". The rail
    // cleaner takes only .k3d files, whatever the prefix, and the data cleaner only those ending
    // in .dat, so "_PACK.dat.old" outlives it even with no prefix. With none, the crowd cleaner
    // empties the folder of files.
    const Case cases[] = {
        {"crowd", "_pack", &CourseEditor::clearCrowdFolder, mixed, {"_pack.dat", "_PACK.dat.old"}},
        {"crowd", nullptr, &CourseEditor::clearCrowdFolder, mixed, {}},
        {"rails", "_pack", &CourseEditor::clearRailModels, mixed, {"_pack.dat", "_PACK.dat.old", "a.dat", "c.png"}},
        {"rails", nullptr, &CourseEditor::clearRailModels, mixed, {"_pack.dat", "_PACK.dat.old", "a.dat", "c.png"}},
        {"terrain", "_pack.dat", &CourseEditor::clearTerrainFolder, mixed, {"_pack.dat", "_PACK.dat.old"}},
        {"trees", "_pack.dat", &CourseEditor::clearTreeFolder, mixed, {"_pack.dat", "_PACK.dat.old"}},
        {"trees", "", &CourseEditor::clearTreeFolder, mixed, {"_pack.dat", "_PACK.dat.old", "a.dat", "b.k3d", "c.png"}},
        {"db", "_pack", &CourseEditor::clearDataFolder, mixed, {"_pack.dat", "_PACK.dat.old", "b.k3d", "c.png"}},
        {"db", nullptr, &CourseEditor::clearDataFolder, mixed, {"_PACK.dat.old", "b.k3d", "c.png"}},
    };
    for (const Case& c : cases) {
        const fs::path folder = course_ / c.folder;
        fs::remove_all(folder);
        fs::create_directories(folder / "sub");
        // The inner file has an ending that the cleaners delete one level up, so its survival
        // shows that they do not go down into subfolders.
        writeFile(folder / "sub" / "inner.k3d", "x");
        for (const std::string& name : c.before) writeFile(folder / name, "x");
        c.clean(*editor_, c.keep);
        EXPECT_EQ(fileNames(folder), c.after) << c.folder << " keeping " << (c.keep ? c.keep : "nothing");
        EXPECT_TRUE(fs::exists(folder / "sub" / "inner.k3d")) << c.folder;
    }
    // A folder that is not there is no failure.
    fs::remove_all(course_ / "trees");
    editor_->clearTreeFolder(nullptr);
    EXPECT_FALSE(fs::exists(course_ / "trees"));
}

TEST_F(CourseBuilds, CleanersWithoutACourseFolderTouchNothingBesideTheEditor) {
    // An editor with neither a loaded nor a saved map, in its working folder.
    editor_.reset();
    // The old editor is destroyed on the line before, since a plain assignment would build the new
    // one while the old still lived.
    editor_ = std::make_unique<CourseEditor>();
    ASSERT_TRUE(editor_->courseMap.folder().empty());
    // With no course folder, relative names such as "crowd" would land in the working folder, so
    // files the cleaners would take are laid out there.
    const fs::path here = fs::current_path();
    for (const char* folder : {"crowd", "terrain", "trees", "rails", "db"}) {
        fs::create_directories(here / folder);
        writeFile(here / folder / "a.k3d", "x");
        writeFile(here / folder / "a.dat", "x");
    }
    editor_->clearCrowdFolder(nullptr);
    editor_->clearTerrainFolder(nullptr);
    editor_->clearTreeFolder(nullptr);
    editor_->clearRailModels(nullptr);
    editor_->clearDataFolder(nullptr);
    editor_->clearTerrainLightFiles();
    editor_->buildCrowds(false);
    // Exactly the two files again: nothing was deleted, and the crowd build wrote no pack here
    // either.
    for (const char* folder : {"crowd", "terrain", "trees", "rails", "db"})
        EXPECT_EQ(fileNames(here / folder), (std::set<std::string>{"a.dat", "a.k3d"})) << folder;
}

TEST_F(CourseBuilds, TerrainLightFilesGoForEveryTileAndEveryNameHoldingK3d) {
    makeGround(2);
    // With two tiles, 0.png and 1.png go and 2.png stays; numbers up to 49 go and 1_50_f.png
    // stays. A name holding "k3d" anywhere goes even for tile 3, which the ground does not have.
    const std::set<std::string> doomed = {"0.png",    "1.png",      "0_0_f.png",   "1_49_f.png",
                                          "3.k3d",    "0.k3d.bak",  "k3d_old.txt", "1_7_f.k3d"};
    const std::set<std::string> kept = {"2.png", "1_50_f.png", "0_0.ter", "info.dat", "_terrain.dat", "0_0_f.jpg"};
    for (const std::string& name : doomed) writeFile(terrainFolder() / name, "x");
    for (const std::string& name : kept) writeFile(terrainFolder() / name, "x");
    editor_->clearTerrainLightFiles();
    EXPECT_EQ(fileNames(terrainFolder()), kept);
}

TEST_F(CourseBuilds, RailsAreRebuiltOnlyWhenSelectedAndOnlyOnceTheMapWasLoadedOrSaved) {
    writePostModel();
    // The post model was saved below this folder, and the rail build looks for it from here.
    editor_->editorFolder = program_.path().string();

    auto* chosen = new course::cRailMarkers(nullptr);
    auto* other = new course::cRailMarkers(nullptr);
    editor_->railSets = {chosen, other};
    for (course::cRailMarkers* set : editor_->railSets)
        for (int i = 0; i < 3; ++i) set->addMarker(100.0f * i, 0, 50.0f * i);
    // The other set is left as constructed, which is selected.
    other->setSelected(false);
    const fs::path rails = course_ / "rails";
    fs::create_directories(rails);
    writeFile(rails / "_rails.dat", "pack");
    writeFile(rails / "9_0_rail.k3d", "stale");

    // Before a load or save the call does nothing at all: no rails are built, and the old model
    // file is not cleaned away.
    editor_->rebuildSelectedRails();
    EXPECT_EQ(chosen->group(), nullptr) << "a map never loaded or saved";
    EXPECT_TRUE(fs::exists(rails / "9_0_rail.k3d"));

    // The test writes no course.map, yet the map counts as loaded afterwards, and that is what the
    // rebuild asks for.
    editor_->courseMap.load(coursePrefix(), "course.map");
    ASSERT_TRUE(editor_->courseMap.isLoaded());
    editor_->rebuildSelectedRails();
    ASSERT_NE(chosen->group(), nullptr);
    EXPECT_FALSE(chosen->group()->rails.empty());
    EXPECT_EQ(other->group(), nullptr);
    const std::set<std::string> files = fileNames(rails);
    EXPECT_EQ(files.count("_rails.dat"), 1u);
    EXPECT_EQ(files.count("9_0_rail.k3d"), 0u);
    EXPECT_EQ(files.count(chosen->group()->railFileName(0)), 1u);
    // The rebuild must leave the working folder at the editor's folder, on which relative model
    // paths depend.
    EXPECT_EQ(fs::current_path(), fs::path(editor_->editorFolder));
}

TEST_F(CourseBuilds, ALightAidIsASelectedGreenSphereAmongTheEditingAids) {
    // The editor made its ground grid, the first editing aid, at construction.
    const size_t aids = editor_->editorEntities.size();
    editor_->addLightAid(10, 20, 30);
    ASSERT_EQ(editor_->lightEntities.size(), 1u);
    ASSERT_EQ(editor_->editorEntities.size(), aids + 1);
    course::PlacedEntity* aid = editor_->lightEntities[0];
    // The list of editing aids owns the entity; the light list and the selection only point at the
    // same one.
    EXPECT_EQ(aid, editor_->editorEntities.back().get());
    EXPECT_EQ(aid, editor_->selectedEntity);
    EXPECT_EQ(aid->typeNumber(), kEntityLightAid);
    EXPECT_TRUE(aid->editing());
    ASSERT_TRUE(objectExists(aid->object()));
    EXPECT_FLOAT_EQ(objectPositionX(aid->object()), 10.0f);
    EXPECT_FLOAT_EQ(objectPositionY(aid->object()), 20.0f);
    EXPECT_FLOAT_EQ(objectPositionZ(aid->object()), 30.0f);
    EXPECT_NEAR(objectSizeX(aid->object(), 1), 10.0f, 0.01f);
}

TEST_F(CourseBuilds, OnlyTheTrackFloodlightsLightTheNightGround) {
    makeGround(1);
    auto* editor = dynamic_cast<TerrainEditor*>(editor_->terrain->editorTool());
    ASSERT_NE(editor, nullptr);
    // The new lights must replace these three; if they were added, the count below would be four.
    editor->lights.resize(3);  // a previous hand-over
    course::PlacedEntity& lamp = placeBox("track", "3D/entities/track/Floodlight 01.k3d", 400, 300);
    objectRotate(lamp.object(), 0, 30, 0);
    // Three near misses, each wrong in one respect: the category, the case of the first letter,
    // and the number in the file name.
    placeBox("misc", "3D/entities/track/Floodlight 01.k3d", 500, 500);
    placeBox("track", "3D/entities/track/floodlight 01.k3d", 600, 500);
    placeBox("track", "3D/entities/track/Floodlight 02.k3d", 700, 500);
    editor_->handFloodlightsToTerrainEditor();
    ASSERT_EQ(editor->lights.size(), 1u);
    EXPECT_FLOAT_EQ(editor->lights[0].position.x, 400.0f);
    EXPECT_FLOAT_EQ(editor->lights[0].position.z, 300.0f);
    EXPECT_FLOAT_EQ(editor->lights[0].angle, 30.0f);
    EXPECT_EQ(editor->nightQuads().size(), 1u);
}

}  // namespace
