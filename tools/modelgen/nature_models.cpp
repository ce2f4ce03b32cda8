// Trees and hedges: a trunk with limbs and a crown of leafy lumps.
#include <cmath>
#include <vector>

#include "tools/modelgen/models.h"
#include "tools/modelgen/palette.h"
#include "tools/modelgen/pictures.h"

namespace modelgen {

namespace {

struct Lump {
    P3 centre, radii;
};

// A trunk from the ground to the crown's foot with a limb to each lump, and the lumps.
void tree(MeshBuilder& trunk, MeshBuilder& crown, float height, float radius, const std::vector<Lump>& lumps,
          const Cell& bark, const Cell& leaves) {
    trunk.cylinder(radius, radius * 0.6f, height, 9, bark);
    for (const Lump& l : lumps) {
        trunk.tube({0, height * 0.8f, 0}, l.centre, radius * 0.35f, 5, bark);
        crown.sphere(l.radii, 6, 10, leaves, Place{l.centre});
    }
}

void toUnits(Model& m) { m.scale({kMetre, kMetre, kMetre}); }

// A tree of the catalogue: bark of the shared picture and leaves of the given paint.
Model paletteTree(const char* name, float height, float radius, const std::vector<Lump>& lumps, Paint leaves) {
    Model m{name, {}};
    Part& trunk = m.add("trunk", kPalette);
    Part& crown = m.add("crown", kPalette);
    tree(trunk.mesh, crown.mesh, height, radius, lumps, cell(Paint::Bark), cell(leaves));
    toUnits(m);
    return m;
}

}  // namespace

Model oak() {
    return paletteTree("oak", 5.5f, 0.55f,
         {{{0, 10, 0}, {4.5f, 3.5f, 4.5f}},
          {{3.2f, 8.5f, 1}, {3.2f, 2.8f, 3.2f}},
          {{-3, 8.8f, -1.2f}, {3.4f, 2.8f, 3}},
          {{0.8f, 8, -3.2f}, {3, 2.6f, 3}},
          {{-1, 12.6f, 0.6f}, {2.8f, 2.2f, 2.8f}}},
        Paint::Leaves);
}

Model poplar() {
    return paletteTree("poplar", 4, 0.35f,
                       {{{0, 12.5f, 0}, {2.2f, 8.5f, 2.2f}}, {{0.4f, 8.5f, 0.3f}, {2.4f, 4, 2.3f}},
                        {{-0.2f, 18.5f, 0}, {1.4f, 3.5f, 1.4f}}},
                       Paint::PoplarLeaves);
}

Model hedge() {
    Model m{"hedge", {}};
    Part& p = m.add("hedge", kPalette);
    // Ten metres along x: a clipped body with a rounded top and a few lumps along it.
    p.mesh.extrusion({{-0.6f, 0}, {0.6f, 0}, {0.65f, 1.1f}, {0.45f, 1.5f}, {0, 1.65f}, {-0.45f, 1.5f}, {-0.65f, 1.1f}}, 10,
                     cell(Paint::Hedge), Place{{5, 0, 0}, -90});
    for (int i = 0; i < 5; ++i)
        p.mesh.sphere({1.1f, 0.45f, 0.6f}, 4, 8, cell(Paint::Hedge), Place{{-4 + 2.0f * static_cast<float>(i), 1.45f, 0}});
    toUnits(m);
    return m;
}

Model autumnTree() {
    // About 14 m tall, stored at a hundredth (the scene scales it by about 10000 %), centred.
    Model m{"tree1", {}};
    Part& trunk = m.add("trunk", autumnPicture(0));
    Part& crown = m.add("crown", autumnPicture(0));
    trunk.lit = crown.lit = false;
    tree(trunk.mesh, crown.mesh, 6, 0.5f,
         {{{0, 10, 0}, {4, 3.5f, 4}}, {{2.6f, 8.6f, 0.8f}, {2.8f, 2.4f, 2.8f}}, {{-2.4f, 9, -1}, {3, 2.6f, 2.8f}},
          {{-0.5f, 12.4f, 0.4f}, {2.6f, 2, 2.6f}}},
         Cell{0.02f, 0.02f, 0.23f, 0.98f}, Cell{0.3f, 0.02f, 0.98f, 0.98f});
    for (Part* p : {&trunk, &crown}) p->mesh.translate({0, -7.2f, 0});
    m.scale({kMetre / 100, kMetre / 100, kMetre / 100});
    return m;
}

}  // namespace modelgen
