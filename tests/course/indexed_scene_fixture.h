// Course scene tests build their objects over the camera fixture's engine through an object
// manager that answers only that it draws with 32-bit indices.
#pragma once

#include "engine3d/manager/object_manager.h"
#include "tests/engine3d/camera_fixture.h"

namespace coursetest {

class IndexedManager : public K3D::cObjectManager {
public:
    bool supports32BitIndices() const override { return true; }
};

// The manager is installed for the test; a suite releases its scene before this TearDown.
class IndexedSceneTest : public enginetest::CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        objectManager = &manager_;
    }
    void TearDown() override {
        objectManager = nullptr;
        CameraTest::TearDown();
    }

    IndexedManager manager_;
};

}  // namespace coursetest
