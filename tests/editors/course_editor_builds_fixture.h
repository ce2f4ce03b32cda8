// The course editor's build tests: the editor of the course editor tests with a scratch course
// folder, and a flat editable ground of tiles 1000 units square along x.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

// First: the window harness brings the C library's maths, whose lerp the engine's would hide.
#include "tests/editors/course_editor_fixture.h"

#include "course/builders/rail_builder.h"
#include "course/lightmap/light_mapper.h"
#include "course/terrain/terrain_manager.h"
#include "editors/course_editor.h"
#include "editors/terrain_edit.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/k3d_file.h"
#include "tests/support/temp_dir.h"

namespace buildstest {

namespace fs = std::filesystem;

// Both the engine's generator and the C library's, from one value.
void seedRandom(unsigned value);
// Empties the engine's triangle list, which light builds fill.
void clearTriangleList();

class CourseBuildsTest : public editortest::CourseEditorDeviceTest {
protected:
    void SetUp() override {
        CourseEditorDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modelReaders = k3dModelReaders();  // overlays are saved and loaded back as .k3d files
        course_ = dir_.path() / "course";
        editor_->courseMap.setFolderFromPath((course_ / "course.map").string());
        fs::create_directories(course_ / "terrain");
        lmReset();
        // Pages of 128 and 64 lumels keep the builds quick under the software renderer.
        editor_->lightMapSizes = {128, 128, 64};
    }
    void TearDown() override {
        if (editor_) {
            editor_->crowdZones.clear();
            editor_.reset();
            lmReset();
            lmClearTextures();
            clearTriangleList();
        }
        CourseEditorDeviceTest::TearDown();
    }

    // A flat ground of tiles along x, each 1000 x 1000 from x = 1000 c.
    void makeGround(int tilesAcross) {
        auto owned = std::make_unique<TerrainEditor>(0.0f, 0.0f);
        TerrainEditor* editor = owned.get();
        auto maker = [editor](cTerrainTextureCache* cache) -> std::unique_ptr<cTerrain> {
            return std::make_unique<cTerrainEdit>(cache, editor);
        };
        editor_->terrain = std::make_unique<cTerrainManager>(tilesAcross, 1, 1000.0f * tilesAcross, 1000.0f, maker,
                                                              std::move(owned));
        editor->attach(editor_->terrain.get());
    }

    // A placed box of the given category standing on the ground with its base at (x, z).
    course::PlacedEntity& placeBox(const char* category, const char* file, float x, float z, float size = 20.0f) {
        const int object = objectFreeNumber();
        objectMakeBox(object, size, size, size);
        // Sunk a little into the ground, so that it touches the tile it stands on.
        objectPosition(object, x, size / 2 - 1, z);
        auto entity = std::make_unique<course::PlacedEntity>(kEntityPlaced, object, -1);
        entity->type = category;
        entity->file = file;
        editor_->entities.push_back(std::move(entity));
        return *editor_->entities.back();
    }

    // The rail post model of three limbs, saved where the rail builds read it: the editor's folder.
    void writePostModel(float size = 2.0f) {
        const fs::path model = program_.path() / course::kRailPostModel;
        fs::create_directories(model.parent_path());
        const int scratch = objectFreeNumber();
        ASSERT_TRUE(objectMakeCube(scratch, size));
        objectRecord* o = objectGet(scratch);
        limbAddNamed(o, "level1", true);
        limbAddNamed(o, "level2", true);
        objectBuildLists(o);
        ASSERT_TRUE(objectSave(model.string().c_str(), scratch, false));
        objectDelete(scratch);
    }

    // Steps the build to its end; false when it has not ended after many steps.
    bool runLightBuild() {
        for (int step = 0; step < 1000; ++step) {
            if (editor_->lightBuildState == -1) return true;
            editor_->stepLightBuild();
        }
        return false;
    }

    static std::set<std::string> fileNames(const fs::path& folder) {
        std::set<std::string> out;
        std::error_code error;
        for (const auto& e : fs::directory_iterator(folder, error))
            if (e.is_regular_file()) out.insert(e.path().filename().string());
        return out;
    }

    fs::path terrainFolder() const { return course_ / "terrain"; }
    std::string coursePrefix() const { return course_.string() + "/"; }

    fs::path course_;
    // A program folder of the test's own, for the models the rail builds read.
    testsupport::TempDir program_;
};

}  // namespace buildstest
