// fallbench: rounds of four seeded falls (two horses and their two riders, thrown as the runner
// cues throw them) on a sloped ground of 1,600 x 1,600 units; every frame's step of the fall
// world is timed while the falls move and after they have frozen, and so is the start of each
// fall. Usage: fallbench [rounds]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine3d/core/mesh.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/k3d_file.h"
#include "framework/core/KMiscTools.h"
#include "race3d/physics/ragdoll_world.h"

namespace {

// A mesh class with the layout of its format code and nothing on a device.
class BenchMesh : public K3D::cMesh {
public:
    bool getVertexFormat(vertexLayout& out) override {
        out = vertexLayout();
        // Code zero is accepted with the default layout; makeGround checks for that case itself
        // before it relies on the offsets.
        return fvf == 0 || fvfDecode(fvf, &out);
    }
    void convertFvf(uint32_t) override {}
    void dropDeclaration() override {}
    bool copyFrom(cMesh&, int, int) override { return false; }
    void computeNormals() override {}
    void addNormals() override {}
    void extendDeclaration(objectRecord*, bool, bool, bool, bool, bool, int) override {}
};

constexpr float kSize = 1600.0f;
// Flat up to 800 on both axes, then rising by 0.3 along x and 0.15 along z: at (1000, 1000) the
// height is 60 + 30 = 90.
float groundHeight(float x, float z) { return std::max(0.0f, x - 800.0f) * 0.3f + std::max(0.0f, z - 800.0f) * 0.15f; }

// A grid of 40 x 40 cells with the ground's heights, made static in the world.
int makeGround(cRagdollWorld& world) {
    // Returns the ground's object number, or 0 when the grid cannot be made, in which case the
    // world is given no ground.
    const int number = objectFreeNumber();
    if (!objectMakePlaneGrid(number, kSize, kSize, 40, 40)) return 0;
    K3D::cMesh* m = objectGet(number)->meshes[0];
    vertexLayout layout;
    // Without a usable format code the position is taken to be the first three floats of the
    // vertex.
    if (!m->fvf || !fvfDecode(m->fvf, &layout)) layout.x = 0, layout.y = 1, layout.z = 2;
    for (int v = 0; v < m->vertexCount; ++v) {
        // The vertex is found by its stride, vertexSize; the layout's offsets then count in floats
        // from there.
        auto* p = reinterpret_cast<float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
        p[layout.y] = groundHeight(p[layout.x], p[layout.z]);
    }
    // Comes after the heights are written, so that the world is handed the sloped mesh and not the
    // flat grid.
    world.addObjectMesh(number);
    return number;
}

// Times in microseconds, gathered over all rounds: one entry for each frame stepped and one for
// each fall started.
struct Figures {
    std::vector<double> falling, frozen, starts;
};

// Takes its own copy because it sorts. The index is p times the count, cut down to a whole number
// and held to the last entry: of 3,600 samples 0.95 picks index 3,420, and 1.0 gives the maximum.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}
// An empty list gives 0 instead of a division by zero.
double mean(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return v.empty() ? 0 : s / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number reads as 0 and is raised to one round, which also keeps the
    // division by rounds below valid.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string race = std::string(KMiscTools::getExecutableFolder()) + "/3D/race/";
    const std::string horseFile = race + "horses/111013_horse.k3d", jockeyFile = race + "jockeys/111013_jockey.k3d";

    k3dTables = engineTables();
    renderMode = kRendererDirect3D9;
    renderModeClassTable[0].mesh = [] { return std::unique_ptr<K3D::cMesh>(std::make_unique<BenchMesh>()); };
    // The readers must be in place before the first model is loaded from its file.
    modelReaders = k3dModelReaders();
    K3D::Setup(0);

    using clock = std::chrono::steady_clock;
    auto micros = [](clock::time_point a, clock::time_point b) {
        return std::chrono::duration<double, std::micro>(b - a).count();
    };
    // The fixed seed gives the same sequence of draws on every run; living outside the loop, the
    // generator still makes the rounds differ from one another.
    std::mt19937 random(1);
    Figures f;
    int bodies = 0;
    for (int r = 0; r < rounds; ++r) {
        cRagdollWorld world;
        std::int64_t ticks = 0;
        // The world runs on a counted clock of 60 ticks a second instead of real time, so a slow
        // machine steps through the same simulated time as a fast one. At 90 ticks the
        // milliseconds read 1,500.
        world.readCounter = [&] { return ticks; };
        world.counterFrequency = 60;
        world.milliseconds = [&] { return static_cast<std::uint32_t>(ticks * 1000 / 60); };
        world.createWorld();
        const int ground = makeGround(world);
        std::vector<int> objects{ground};
        for (int runner = 0; runner < 2; ++runner) {
            // The first runner falls at x = 500, where x adds no height, the second at x = 1100,
            // which adds 90. With z between 600 and 999, either may also be on the z slope.
            const float x = 500.0f + 600.0f * static_cast<float>(runner), z = 600.0f + static_cast<float>(random() % 400);
            const float y = groundHeight(x, z) + 2.0f, heading = static_cast<float>(random() % 360);
            const int pivot = objectFreeNumber();
            objectMakeCube(pivot, 10);
            objectPosition(pivot, x, y, z);
            objectRotate(pivot, 0, heading, 0);
            objects.push_back(pivot);
            // Part 0 is the horse and part 1 its rider; both falls are started with the same
            // pivot.
            for (int part : {0, 1}) {
                const int model = objectFreeNumber();
                if (!objectLoadFlagged((part == 0 ? horseFile : jockeyFile).c_str(), model, true)) {
                    std::fprintf(stderr, "fallbench: cannot load the models under %s (build corvanel_data)\n", race.c_str());
                    return 1;
                }
                objectScale(model, 10.8f, 10.8f, 10.8f);
                objectRotate(model, 0, -90, 0);
                objectPosition(model, x, y, z);
                objects.push_back(model);
                // The clock starts after loading and placing, so only the start of the fall is
                // measured, four times a round.
                const auto a = clock::now();
                world.startModelFall(part, model, pivot, static_cast<float>(20 + random() % 75), -20,
                                     static_cast<float>(random() % 100), static_cast<float>(random() % 100), 0);
                f.starts.push_back(micros(a, clock::now()));
            }
        }
        // Counted once a round, before stepping. A horse's groups can hold null entries, which are
        // left out.
        for (const auto& h : world.horseFallList())
            for (const BoneGroup& g : h->groups) bodies += static_cast<int>(std::count_if(g.bodies.begin(), g.bodies.end(), [](auto* b) { return b != nullptr; }));
        for (const auto& rf : world.riderFallList()) bodies += static_cast<int>(rf->bodies.size());
        // Six seconds of falling, then two frozen.
        for (int frame = 0; frame < 480; ++frame) {
            // Time moves on by one tick before each step, outside the timed part. Samples are
            // sorted by frame number alone: 0 to 359 count as falling and 360 to 479 as frozen.
            ++ticks;
            const auto a = clock::now();
            world.step();
            (frame < 360 ? f.falling : f.frozen).push_back(micros(a, clock::now()));
        }
        // The world lets go of its falls before the objects it was given are deleted. The list
        // holds seven a round: the ground, two pivots and four models.
        world.clear();
        for (int o : objects) objectDelete(o);
    }
    // The body count is a total over all rounds, so it is divided down to one round in whole
    // numbers.
    std::printf("fallbench: %d rounds of four fallers (%d bodies a round)\n", rounds, bodies / rounds);
    std::printf("  step while falling: mean %.0f us, median %.0f, 95th %.0f, max %.0f\n", mean(f.falling),
                percentile(f.falling, 0.5), percentile(f.falling, 0.95), percentile(f.falling, 1.0));
    std::printf("  step once frozen:   mean %.0f us, median %.0f, 95th %.0f, max %.0f\n", mean(f.frozen),
                percentile(f.frozen, 0.5), percentile(f.frozen, 0.95), percentile(f.frozen, 1.0));
    std::printf("  start of a fall:    mean %.0f us, max %.0f\n", mean(f.starts), percentile(f.starts, 1.0));
    return 0;
}
