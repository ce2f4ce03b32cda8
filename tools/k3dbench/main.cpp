// k3dbench: a grid of 50,000 triangles (25,351 vertices with normals and texture coordinates,
// 16-bit indices) written as a .k3d file, then parsed from memory and loaded as object 1.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/k3d_file.h"
#include "framework/core/KMiscTools.h"
#include "tests/engine3d/test_mesh.h"

namespace {

// The engine tests' mesh class: the layout of its format code and nothing on a device.
std::unique_ptr<K3D::cMesh> makeBenchMesh() { return std::make_unique<enginetest::TestMesh>(); }

// Each benchmark calls this first, since the library may run any one of them alone through its
// filter option.
void setUpEngine() {
    k3dTables = engineTables();
    renderMode = kRendererDirect3D9;
    // Meshes come from makeBenchMesh, so no Direct3D device has to be opened although renderMode
    // names Direct3D 9.
    renderModeClassTable[0].mesh = makeBenchMesh;
    K3D::Setup(0);
}

// 250 by 100 squares of two triangles each.
std::vector<uint8_t> gridImage() {
    // The indices are 16-bit, so (kAcross + 1) * (kDown + 1) must not pass 65536; here the highest
    // index is 25350.
    constexpr int kAcross = 250, kDown = 100;
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    std::strcpy(o->rootFrame->name, "grid");
    std::unique_ptr<K3D::cMesh> m = meshCreate();
    m->fvf = kFvfPositionNormalUv;
    m->vertexSize = fvfVertexSize(m->fvf);
    m->vertexCount = (kAcross + 1) * (kDown + 1);
    // The zero fill supplies the height and the two normal components that the loop leaves
    // unwritten.
    m->vertices.assign(static_cast<size_t>(m->vertexCount) * m->vertexSize, 0);
    for (int z = 0; z <= kDown; ++z)
        for (int x = 0; x <= kAcross; ++x) {
            // A vertex is eight floats, 32 bytes: position at 0, normal at 3, texture coordinates
            // at 6. The literal 32 must equal vertexSize. Vertex x = 2, z = 1 is number 253, at
            // byte 8096.
            float* v = reinterpret_cast<float*>(m->vertices.data() + static_cast<size_t>(z * (kAcross + 1) + x) * 32);
            v[0] = static_cast<float>(x);
            v[2] = static_cast<float>(z);
            v[4] = 1.0f;
            v[6] = static_cast<float>(x) / kAcross;
            v[7] = static_cast<float>(z) / kDown;
        }
    for (int z = 0; z < kDown; ++z)
        for (int x = 0; x < kAcross; ++x) {
            // The first square has a = 0, b = 1, c = 251, d = 252 and gives triangles 0, 251, 1
            // and 1, 251, 252, both wound the same way.
            const uint16_t a = static_cast<uint16_t>(z * (kAcross + 1) + x), b = static_cast<uint16_t>(a + 1);
            const uint16_t c = static_cast<uint16_t>(a + kAcross + 1), d = static_cast<uint16_t>(c + 1);
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    m->indexCount = static_cast<int32_t>(m->indices.size());
    m->primitiveCount = m->indexCount / 3;
    m->drawVertexCount = m->vertexCount;
    // The move leaves m null, so all counts have to be set before it.
    o->rootFrame->mesh = std::move(m);
    std::vector<uint8_t> image;
    if (!k3dBuildImage(o.get(), image)) std::abort();
    return image;
}

// The grid is built once, outside the timed loop. The parsed object dies at the end of each pass,
// so its destruction is part of the measured time.
void ParseImage50000Triangles(benchmark::State& state) {
    setUpEngine();
    const std::vector<uint8_t> image = gridImage();
    for (auto _ : state) {
        std::unique_ptr<objectRecord> o = k3dParseImage(image.data(), image.size());
        benchmark::DoNotOptimize(o.get());
    }
    state.counters["bytes"] = static_cast<double>(image.size());
}
BENCHMARK(ParseImage50000Triangles)->Unit(benchmark::kMillisecond);

// Writing the file is not timed. Each pass loads into number 1 again, so from the second pass on
// that number has already been used.
void LoadFile50000Triangles(benchmark::State& state) {
    setUpEngine();
    const std::string path = (std::filesystem::temp_directory_path() / "k3dbench_grid.k3d").string();
    if (!k3dWriteFile(gridImage(), path.c_str())) std::abort();
    for (auto _ : state)
        if (!objectLoadFlagged(path.c_str(), 1, true)) std::abort();
    std::remove(path.c_str());
}
BENCHMARK(LoadFile50000Triangles)->Unit(benchmark::kMillisecond);

void BuildImage50000Triangles(benchmark::State& state) {
    setUpEngine();
    const std::vector<uint8_t> image = gridImage();
    std::unique_ptr<objectRecord> o = k3dParseImage(image.data(), image.size());
    // Lives outside the loop so that its storage can be kept from one pass to the next.
    std::vector<uint8_t> out;
    for (auto _ : state) {
        k3dBuildImage(o.get(), out);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BuildImage50000Triangles)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
