// A fresh engine for each test: empty tables, no manager, the render mode of the test, and
// helpers that build objects with position-only meshes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine3d/core/bounds.h"
#include "engine3d/services/k3d_file.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "test_mesh.h"

namespace enginetest {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { resetEngine(); }
    void TearDown() override { resetEngine(); }

    static void resetEngine() {
        k3dTables = engineTables();
        objectManager = nullptr;
        engineSettings = engineSettingsRecord();
        renderModeClassTable[0] = renderModeClassTable[1] = renderModeClasses();
        renderMode = 0;
        boundsPoseFrames = nullptr;
        boundsSkinMesh = nullptr;
    }

    // Render mode 3 with the test mesh class and the engine's model file readers.
    static void useTestMeshes() {
        renderMode = kRendererDirect3D9;
        renderModeClassTable[0].mesh = [] { return std::unique_ptr<K3D::cMesh>(std::make_unique<TestMesh>()); };
        modelReaders = k3dModelReaders();
    }

    // A mesh of position-only vertices with the given triangles' corners, unindexed.
    static std::unique_ptr<TestMesh> pointsMesh(const std::vector<Vec3>& points) {
        auto mesh = std::make_unique<TestMesh>();
        meshSetupVertexFormat(mesh.get(), 0x002, static_cast<int>(points.size()), 0);
        for (size_t i = 0; i < points.size(); ++i) meshSetVertexPosition(*mesh, static_cast<int>(i), points[i]);
        return mesh;
    }

    // An object with a root frame carrying the mesh, its lists built.
    static std::unique_ptr<objectRecord> meshObject(std::unique_ptr<TestMesh> mesh) {
        // A null mesh gives a root frame without one.
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        o->rootFrame->mesh = std::move(mesh);
        objectBuildLists(o.get());
        return o;
    }

    // Puts the object into the table under number, as a creation command would.
    static objectRecord* place(int number, std::unique_ptr<objectRecord> o) {
        if (!objectCreationGuard(number)) return nullptr;
        o->number = o->numberCopy = number;
        return objectTablePlace(number, std::move(o));
    }
};

}  // namespace enginetest
