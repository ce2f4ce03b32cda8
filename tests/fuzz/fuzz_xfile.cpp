// Fuzz target: the ".x" reader and the model import over it. Whatever the import accepts must
// hold together: indices within the vertices, vertex bytes of the vertex size, sub-sets within
// the indices, frames that point at frames and meshes that exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine3d/services/x_import.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

// The device the import asks for; the fuzzer reads from memory without one.
int renderMode = 0;
IDirect3DDevice9* g_d3d9Device = nullptr;

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!K3D::importXMemory(data, size)) {
        check(K3D::xImportModel().meshes.empty());
        return 0;
    }
    const K3D::xModel& m = K3D::xImportModel();
    check(!m.meshes.empty() && !m.frames.empty());
    const auto frameOk = [&](int f) { return f == -1 || (f >= 0 && static_cast<std::size_t>(f) < m.frames.size()); };
    for (const K3D::xFrame& f : m.frames) {
        check(frameOk(f.parent) && frameOk(f.firstChild) && frameOk(f.nextSibling));
        check(f.mesh == -1 || (f.mesh >= 0 && static_cast<std::size_t>(f.mesh) < m.meshes.size()));
    }
    for (const K3D::xMesh& mesh : m.meshes) {
        check(mesh.vertices.size() == static_cast<std::size_t>(mesh.vertexCount) * static_cast<std::size_t>(mesh.vertexSize));
        const std::size_t indices = mesh.indices32.empty() ? mesh.indices16.size() : mesh.indices32.size();
        check(indices == static_cast<std::size_t>(mesh.indexCount));
        for (std::uint16_t i : mesh.indices16) check(i < mesh.vertexCount);
        for (std::uint32_t i : mesh.indices32) check(i < static_cast<std::uint32_t>(mesh.vertexCount));
        for (const K3D::xSubset& s : mesh.subsets)
            check(s.firstIndex >= 0 && static_cast<std::size_t>(s.firstIndex) + static_cast<std::size_t>(s.indexCount) <= indices);
    }
    K3D::clearXImport();
    return 0;
}
