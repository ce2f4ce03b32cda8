// The mesh class of render mode 3: layout changes run through a temporary D3DX mesh and are
// read back into the record; also the copies between the record and device buffers.
#pragma once

#include <cstdint>

#include "engine3d/core/mesh.h"
#include "platform/d3d9/d3dx9.h"

struct objectRecord;

// Frees a mesh's placement in the object manager's buffers; set by the manager.
extern void (*meshDrawRecordRelease)(K3D::cMesh* mesh);

namespace K3D {

// Records of more vertices than this are never converted.
constexpr int kMaxConvertedVertices = 65535;

class cMeshDX : public cMesh {
public:
    ~cMeshDX() override;

    bool getVertexFormat(vertexLayout& out) override;
    void convertFvf(uint32_t fvf) override;
    void dropDeclaration() override;
    bool copyFrom(cMesh& source, int indexCount, int vertexCount) override;
    void computeNormals() override;
    void addNormals() override;
    void extendDeclaration(objectRecord* object, bool normal, bool tangent, bool binormal, bool colour,
                           bool blendData, int mode) override;

    // The record as a D3DX mesh, cloned to the code when it is not 0; null when it cannot be.
    ID3DXMesh* makeD3DXMesh(objectRecord* object, uint32_t fvf);
    void readBackD3DXMesh(objectRecord* object, ID3DXMesh* mesh);
    bool setDeclaration(const D3DVERTEXELEMENT9* elements, int vertexSize, int vertexCount, int indexCount);
    // The four strongest bone influences of each vertex: weights at the weight offset, bone
    // numbers as floats at the bone offset.
    void fillBlendData(ID3DXMesh* mesh, int weightOffset, int boneOffset, int stride);

    bool writeIndices(IDirect3DIndexBuffer9* buffer, int firstIndex);
    bool writeIndices32(IDirect3DIndexBuffer9* buffer, int firstIndex);
    bool writeVertices(objectRecord* object, IDirect3DVertexBuffer9* buffer, int firstVertex);
    bool readVertices(objectRecord* object, IDirect3DVertexBuffer9* buffer);
    bool readIndices(IDirect3DIndexBuffer9* buffer);

    IDirect3DVertexDeclaration9* vertexDeclaration = nullptr;
    // Come with the effect; not owned here.
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
};

}  // namespace K3D
