// The command engine with an 800 x 600 screen and fresh camera, image and light state: camera 0
// made again by the set-up for that screen, under Direct3D 9 without a device.
#pragma once

#include <gtest/gtest.h>

#include "commands_fixture.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/object_queries.h"

namespace enginetest {

class CameraTest : public CommandTest {
protected:
    void SetUp() override {
        clearTables();
        CommandTest::SetUp();
        clearTables();
        engineSettings.screenWidth = 800;
        engineSettings.screenHeight = 600;
        currentCameraView = cameraCurrentView;
        imageSetup();
        cameraSetup();
    }
    void TearDown() override {
        clearTables();
        CommandTest::TearDown();
    }
    static void clearTables() {
        cameraTableDestroy();
        imageTableDestroy();
        lightReset();
    }
};

inline void expectMatrixNear(const Mat4& actual, const Mat4& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance) << "element " << r << ", " << c;
}

}  // namespace enginetest
