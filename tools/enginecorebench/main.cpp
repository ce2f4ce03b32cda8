// enginecorebench: 10,000 primitives placed, turned and culled against a view frustum per frame,
// and the pose and software skin of 40 actors of 24 bones and 1,200 vertices per frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/frustum.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/skinning.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"

namespace {

// A mesh class with the layout of its format code and nothing on a device.
class BenchMesh : public K3D::cMesh {
public:
    bool getVertexFormat(vertexLayout& out) override {
        out = vertexLayout();
        // A format code of zero counts as success and leaves the default layout; any other code
        // succeeds only if it can be decoded.
        return fvf == 0 || fvfDecode(fvf, &out);
    }
    void convertFvf(uint32_t) override {}
    void dropDeclaration() override {}
    bool copyFrom(cMesh&, int, int) override { return false; }
    void computeNormals() override {}
    void addNormals() override {}
    void extendDeclaration(objectRecord*, bool, bool, bool, bool, bool, int) override {}
};

std::unique_ptr<K3D::cMesh> makeBenchMesh() { return std::make_unique<BenchMesh>(); }

// Both benchmarks call this ahead of their timed loop. The mesh factory has to be in the class
// table before the first object is made, so that meshes come out as BenchMesh.
void setUpEngine() {
    k3dTables = engineTables();
    renderMode = kRendererDirect3D9;
    renderModeClassTable[0].mesh = makeBenchMesh;
    K3D::Setup(0);
}

void PlaceAndCull10000(benchmark::State& state) {
    setUpEngine();
    constexpr int kObjects = 10000;
    for (int n = 1; n <= kObjects; ++n) objectMakeCube(n, 2);
    Mat4 view, projection;
    mat4LookAtLH(view, Vec3(0, 50, -200), Vec3(0, 0, 0), Vec3(0, 1, 0));
    mat4PerspectiveFovLH(projection, 0.7853982f, 4.0f / 3.0f, 1.0f, 3000.0f);
    // The camera stays still, so the frustum is built once and only the objects' own work is
    // timed.
    frustumFromMatrices(3000.0f, projection, view);
    float t = 0;
    for (auto _ : state) {
        int visible = 0;
        t += 0.01f;
        for (int n = 1; n <= kObjects; ++n) {
            // Lays the objects out in rows of 100, 8 units apart: n = 250 gives x = 50 * 8 - 400 =
            // 0 and, by integer division, z = 2 * 8 = 16.
            float x = static_cast<float>((n % 100) * 8 - 400), z = static_cast<float>((n / 100) * 8);
            // The sine moves each object by at most one unit about its grid place, with n as
            // phase, so positions change from frame to frame without drifting away.
            objectPosition(n, x + std::sin(t + n), 0, z);
            objectRotateY(n, t * 10 + n);
            objectRecord* o = objectGet(n);
            if (frustumContainsSphere(o->position.x, o->position.y, o->position.z, o->bounds.scaledRadius)) ++visible;
        }
        // Keeps the count in use, so the compiler cannot drop the culling test as dead work.
        benchmark::DoNotOptimize(visible);
    }
    state.counters["objects"] = kObjects;
}

// A chain of bones up the y axis, each vertex weighted between the two bones nearest to it.
int makeActor(int number, int bones, int vertices) {
    objectMakeEmpty(number, "actor", bones);
    objectRecord* o = objectGetOwn(number);
    int b = 0;
    // Follows the first children down from the root. The root stays at the origin and each later
    // bone sits one unit above its parent, which puts bone b at height b.
    for (frameRecord* f = o->rootFrame.get(); f; f = f->firstChild.get(), ++b) {
        std::snprintf(f->name, sizeof f->name, "bone%d", b);
        mat4Translation(f->fileMatrix, 0, b ? 1.0f : 0.0f, 0);
    }
    K3D::cMesh* mesh = o->rootFrame->mesh.get();
    meshSetupVertexFormat(mesh, kFvfPositionNormalUv, vertices, 0);
    mesh->bones.resize(bones);
    for (int i = 0; i < bones; ++i) {
        std::snprintf(mesh->bones[i].name, sizeof mesh->bones[i].name, "bone%d", i);
        // Bone i rests at height i, so its offset of -i takes a vertex from the mesh's space into
        // the bone's own.
        mat4Translation(mesh->bones[i].offsetMatrix, 0, -static_cast<float>(i), 0);
    }
    for (int v = 0; v < vertices; ++v) {
        // The product is a float, so nothing is cut off by the division. With 24 bones and 1,200
        // vertices, v = 600 gives y = 11.5: bones 11 and 12 each get weight 0.5.
        float y = static_cast<float>(v) * (bones - 1) / vertices;
        meshSetVertexPosition(*mesh, v, Vec3(std::cos(v * 0.1f), y, std::sin(v * 0.1f)));
        int lower = static_cast<int>(y);
        float w = y - lower;
        mesh->bones[lower].vertexIndices.push_back(v);
        mesh->bones[lower].weights.push_back(1 - w);
        // With a single bone there is no upper neighbour; y is then 0 and the one bone carries the
        // full weight.
        if (lower + 1 < bones) {
            mesh->bones[lower + 1].vertexIndices.push_back(v);
            mesh->bones[lower + 1].weights.push_back(w);
        }
    }
    // Taken once the index lists are complete, as vertices add themselves to two bones in turn.
    for (boneInfluence& bone : mesh->bones) bone.vertexCount = static_cast<int32_t>(bone.vertexIndices.size());
    mesh->boneCount = bones;
    o->animation = animationSetNew();
    o->animation->frameCount = 100;
    o->animation->tracks = animationTrackNew();
    std::strcpy(o->animation->tracks->name, "bone0");
    objectFinishSetup(number);
    return number;
}

void SkinnedActors40(benchmark::State& state) {
    setUpEngine();
    constexpr int kActors = 40, kBones = 24, kVertices = 1200;
    for (int n = 1; n <= kActors; ++n) makeActor(n, kBones, kVertices);
    float frame = 0;
    for (auto _ : state) {
        frame += 1;
        for (int n = 1; n <= kActors; ++n) {
            objectRecord* o = objectGet(n);
            o->frame = frame;
            for (frameRecord* f : o->frames) {
                Mat4 r;
                mat4RotationZ(r, std::sin(frame * 0.05f + f->index) * 0.2f);
                // Starts from the base matrix each time, so the swing of at most 0.2 radians does
                // not build up over the frames.
                f->localMatrix = r * f->baseMatrix;
            }
            Mat4 id = mat4Identity();
            // The frame matrices are brought up to date from the new local ones before the pose is
            // refreshed; the other way round the skin would lag behind.
            frameUpdateMatrices(o->rootFrame.get(), &id);
            objectRefreshPose(o);
        }
        benchmark::DoNotOptimize(objectGet(1)->meshes[0]->vertices.data());
    }
    state.counters["actors"] = kActors;
}

}  // namespace

BENCHMARK(PlaceAndCull10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SkinnedActors40)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
