// Stands and buildings: fronts face -z, standing on their base centre.
#include <string>

#include "tools/modelgen/models.h"
#include "tools/modelgen/palette.h"

namespace modelgen {

namespace {

struct StandShape {
    float width;       // along x
    int tiers;         // seating tiers, one above and behind the other
    int rows;          // rows of seats a tier
    float rowDepth, rowRise;
    Paint seats;
};

// Tiers of stepped seating rising from the front, each row a riser with a line of seats, under a
// roof on columns; brick back and side walls, a glazed bar under the first tier (its own mesh,
// for the stand's window entries). Returns the depth it reached.
float seating(Model& m, const StandShape& s) {
    Part& terraces = m.add("terraces", kPalette);
    Part& seats = m.add("seats", kPalette);
    Part& glass = m.add("windows", kPalette);
    const float half = s.width / 2;
    float z = 0, floor = 3.5f;
    // The ground floor: a concourse wall with windows under the first tier.
    terraces.mesh.block({-half, 0, 0}, {half, floor, 1.0f}, cell(Paint::Cream));
    glass.mesh.block({-half + 1, 0.8f, -0.05f}, {half - 1, floor - 0.6f, 0.2f}, cell(Paint::Glass));
    for (int t = 0; t < s.tiers; ++t) {
        for (int r = 0; r < s.rows; ++r) {
            const float top = floor + s.rowRise * static_cast<float>(r + 1);
            terraces.mesh.block({-half, floor, z}, {half, top, z + s.rowDepth}, cell(Paint::Concrete));
            seats.mesh.block({-half + 0.6f, top, z + s.rowDepth * 0.45f}, {half - 0.6f, top + 0.45f, z + s.rowDepth * 0.8f},
                             cell(s.seats));
            z += s.rowDepth;
        }
        floor += s.rowRise * static_cast<float>(s.rows);
        if (t + 1 < s.tiers) {
            // A balcony front: the next tier starts higher, over a cream fascia.
            terraces.mesh.block({-half, floor, z}, {half, floor + 1.2f, z + 0.4f}, cell(Paint::Cream));
            floor += 2.5f;
        }
    }
    const float depth = z + 1.0f, height = floor + 4.5f;
    Part& walls = m.add("walls", kPalette);
    walls.mesh.block({-half, 0, depth - 1.0f}, {half, height, depth}, cell(Paint::Brick));
    for (float x : {-half, half + 0.5f}) {
        walls.mesh.extrusion({{0, 0}, {depth, 0}, {depth, height}, {depth * 0.35f, height}, {0, floor * 0.45f}}, 0.5f,
                             cell(Paint::Brick), Place{{x, 0, 0}, -90});
    }
    Part& roof = m.add("roof", kPalette);
    // The roof runs out over the front row, sloping a little towards it, on a row of columns.
    roof.mesh.block({-half - 0.5f, height, -1.5f}, {half + 0.5f, height + 0.6f, depth + 0.3f}, cell(Paint::Slate),
                    Place{{0, 0, 0}, 0, -2.0f});
    roof.mesh.block({-half - 0.6f, height - 0.6f, -1.6f}, {half + 0.6f, height + 0.1f, -1.2f}, cell(Paint::White));
    const int columns = static_cast<int>(s.width / 12) + 1;
    for (int i = 0; i <= columns; ++i) {
        const float x = -half + s.width * static_cast<float>(i) / static_cast<float>(columns);
        roof.mesh.cylinder(0.25f, 0.25f, height - floor, 8, cell(Paint::White), Place{{x, floor, depth * 0.55f}});
    }
    return depth;
}

// A gabled roof along x over a footprint from z0 to z1, eaves at the given height (an outline's x
// becomes z when it is turned by -90 degrees).
void gableRoof(MeshBuilder& b, float width, float z0, float z1, float eaves, float pitchHeight, Paint paint) {
    b.extrusion({{z0 - 0.4f, eaves}, {z1 + 0.4f, eaves}, {(z0 + z1) / 2, eaves + pitchHeight}}, width + 0.8f, cell(paint),
                Place{{width / 2 + 0.4f, 0, 0}, -90});
}

// Windows in a row along a front at z, each a white frame round a pane.
void windowRow(MeshBuilder& frames, MeshBuilder& panes, float x0, float x1, int count, float y, float w, float h, float z) {
    for (int i = 0; i < count; ++i) {
        const float x = x0 + (x1 - x0) * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        frames.block({x - w / 2 - 0.12f, y - 0.12f, z - 0.08f}, {x + w / 2 + 0.12f, y + h + 0.12f, z}, cell(Paint::White));
        panes.block({x - w / 2, y, z - 0.12f}, {x + w / 2, y + h, z - 0.08f}, cell(Paint::Glass));
    }
}

void finish(Model& m) { m.scale({kMetre, kMetre, kMetre}); }

// Brick walls on a footprint of width (x) by depth (z) under a slate gable whose eaves overhang
// the front by the given amount, with a white cupola on the middle of the ridge.
void brickHouse(Model& m, float width, float depth, float eaves, float pitch, float overhang) {
    Part& walls = m.add("walls", kPalette);
    walls.mesh.block({-width / 2, 0, 0}, {width / 2, eaves, depth}, cell(Paint::Brick));
    Part& roof = m.add("roof", kPalette);
    gableRoof(roof.mesh, width, -overhang, depth, eaves, pitch, Paint::Slate);
    const float ridge = eaves + pitch, middle = (depth - overhang) / 2, side = pitch * 0.45f;
    roof.mesh.box({side, side * 1.3f, side}, cell(Paint::White), Place{{0, ridge - side * 0.4f, middle}});
    roof.mesh.cylinder(side * 0.75f, 0, side, 8, cell(Paint::RacingGreen), Place{{0, ridge + side * 0.9f, middle}});
}

}  // namespace

Model grandstandLarge() {
    Model m{"grandstand_large", {}};
    seating(m, {70, 3, 6, 0.9f, 0.5f, Paint::SeatGreen});
    finish(m);
    return m;
}

Model grandstandSmall() {
    Model m{"grandstand_small", {}};
    seating(m, {30, 2, 5, 0.9f, 0.45f, Paint::SeatRed});
    finish(m);
    return m;
}

Model weighingRoom() {
    Model m{"weighing_room", {}};
    brickHouse(m, 20, 12, 7, 3.5f, 0);
    // A cream band between the floors, and the cupola's clock.
    m.parts[0].mesh.block({-10.2f, 3.4f, -0.1f}, {10.2f, 3.7f, 12.1f}, cell(Paint::Cream));
    m.parts[1].mesh.cylinder(0.5f, 0.5f, 0.1f, 12, cell(Paint::Cream), Place{{0, 10.3f, 5.1f}, 0, 90});
    Part& fronts = m.add("windows", kPalette);
    MeshBuilder panes;
    windowRow(fronts.mesh, panes, -9, 9, 6, 0.9f, 1.4f, 1.8f, 0);
    windowRow(fronts.mesh, panes, -9, 9, 6, 4.4f, 1.4f, 1.8f, 0);
    fronts.mesh.append(panes);
    fronts.mesh.block({-1.0f, 0, -0.15f}, {1.0f, 2.6f, 0}, cell(Paint::RacingGreen));
    fronts.mesh.block({-1.6f, 2.6f, -1.4f}, {1.6f, 2.8f, 0}, cell(Paint::White));
    finish(m);
    return m;
}

Model stableBlock() {
    Model m{"stable_block", {}};
    brickHouse(m, 40, 8, 3.4f, 2.6f, 1.2f);
    // Twelve boxes along the front: half doors in timber under white lintels, the overhang on
    // posts.
    Part& doors = m.add("doors", kPalette);
    for (int i = 0; i < 12; ++i) {
        const float x = -18.3f + 3.33f * static_cast<float>(i);
        doors.mesh.block({x - 0.75f, 0, -0.1f}, {x + 0.75f, 1.3f, 0}, cell(Paint::Timber));
        doors.mesh.block({x - 0.75f, 1.3f, -0.02f}, {x + 0.75f, 2.3f, 0}, cell(Paint::Black));
        doors.mesh.block({x - 0.9f, 2.3f, -0.15f}, {x + 0.9f, 2.5f, 0}, cell(Paint::White));
    }
    for (int i = 0; i <= 6; ++i) doors.mesh.box({0.2f, 3.2f, 0.2f}, cell(Paint::White), Place{{-19.8f + 6.6f * static_cast<float>(i), 0, -1.1f}});
    finish(m);
    return m;
}

}  // namespace modelgen
