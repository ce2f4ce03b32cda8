// A mesh class for the engine tests: the layout from the format code, the other operations idle,
// and a count of destroyed meshes.
#pragma once

#include "engine3d/core/mesh.h"
#include "engine3d/core/vertex_format.h"

namespace enginetest {

class TestMesh : public K3D::cMesh {
public:
    ~TestMesh() override { ++destroyed; }
    bool getVertexFormat(vertexLayout& out) override {
        out = vertexLayout();
        return fvf == 0 || fvfDecode(fvf, &out);
    }
    void convertFvf(uint32_t) override {}
    void dropDeclaration() override {}
    bool copyFrom(cMesh&, int, int) override { return true; }
    void computeNormals() override {}
    void addNormals() override {}
    void extendDeclaration(objectRecord*, bool, bool, bool, bool, bool, int) override {}

    static inline int destroyed = 0;
};

}  // namespace enginetest
