// Shared by the marker and builder tests: the headless engine with a camera, model files written
// into a scratch program folder, and a text face that records what it draws.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/text/KTextFace.h"
#include "tests/engine3d/camera_fixture.h"
#include "tests/support/temp_dir.h"

namespace markertest {

class RecordingFace : public KTextFace {
public:
    struct Line {
        std::string text;
        float x, y;
    };
    long getEncoding() override { return 0; }
    long getHeightPix() override { return 10; }
    float getStringWidth(const char*, float, float, long) override { return 0; }
    float getNCharWidth(const char*, long, float, float) override { return 0; }
    float getCharWidth(std::uint32_t, float) override { return 0; }
    float getCharLeftOffset(std::uint32_t) override { return 0; }
    bool hasCharacter(std::uint32_t) override { return true; }
    bool faceGlyph(std::uint32_t, FaceGlyph&) override { return false; }
    bool prepareMultiline() override { return false; }
    void drawLeft(const char*, float, float, float, float, long, bool) override {}
    void drawRight(const char*, float, float, float) override {}
    void drawStringFromLeftF(const char* text, float x, float y, float, float, long) override {
        lines.push_back({text, x, y});
    }
    std::vector<Line> lines;
};

class MarkerTest : public enginetest::CameraTest {
protected:
    // A model of three limbs (a post's near and far meshes, a rail's levels) saved under the
    // scratch program folder.
    void writeModel(const std::string& relative) {
        const std::filesystem::path path = program_.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        const int scratch = objectFreeNumber();
        ASSERT_TRUE(objectMakeCube(scratch, 2.0f));
        objectRecord* o = objectGet(scratch);
        limbAddNamed(o, "level1", true);
        limbAddNamed(o, "level2", true);
        objectBuildLists(o);
        ASSERT_TRUE(objectSave(path.string().c_str(), scratch, false));
        objectDelete(scratch);
    }
    std::string programFolder() const { return program_.path().string(); }

    testsupport::TempDir program_;
};

}  // namespace markertest
