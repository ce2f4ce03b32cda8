// The mesh class of render mode 4: meshes keep the layout they were built with; only the
// layout query works, and the uploads into the object manager's buffers.
#pragma once

#include "engine3d/core/mesh.h"

class ID3D11Buffer;
struct objectRecord;

namespace K3D {

class cMeshDX11 : public cMesh {
public:
    ~cMeshDX11() override;

    bool getVertexFormat(vertexLayout& out) override;
    void convertFvf(uint32_t) override {}
    void dropDeclaration() override {}
    bool copyFrom(cMesh&, int, int) override { return true; }
    void computeNormals() override {}
    void addNormals() override {}
    void extendDeclaration(objectRecord*, bool, bool, bool, bool, bool, int) override {}

    // vertexCount x vertexSize bytes at the byte offset; mapped without overwrite for objects
    // with dynamic vertices. False when the map fails or the bytes do not fit the buffer.
    bool uploadVertices(objectRecord* object, ID3D11Buffer* buffer, unsigned byteOffset);
    // The 16- or 32-bit index list from the first index; true with neither, false when the list
    // does not fit the buffer.
    bool uploadIndices(ID3D11Buffer* buffer, unsigned firstIndex);
};

// Points the render modes' mesh makers at these classes.
void meshClassesInstall();

}  // namespace K3D
