// The mesh record's construction: an empty declaration closed by its end element.
#include "engine3d/core/mesh.h"

namespace K3D {

cMesh::cMesh() {
    for (D3DVERTEXELEMENT9& e : declaration) e = D3DDECL_END();
}

cMesh::~cMesh() = default;

}  // namespace K3D
