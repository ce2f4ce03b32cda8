// Track furniture: posts, the stall block, rails and their pieces, fences and hurdles, cones,
// the tote board, the television, water, floodlights and the ambulance.
#include <cmath>
#include <string>

#include "tools/modelgen/models.h"
#include "tools/modelgen/palette.h"
#include "tools/modelgen/pictures.h"

namespace modelgen {

namespace {

// Metres to world units, then to the units of a model its user scales by the given factors.
void toUnits(Model& m, P3 userScale = {1, 1, 1}) {
    m.scale({kMetre / userScale.x, kMetre / userScale.y, kMetre / userScale.z});
}

// An obstacle: its height and depth in the runners' metres; across the track in the world's, as
// the course generator stretches it from rail to rail.
void toObstacleUnits(Model& m) { m.scale({kMetre, kRunnerMetre, kRunnerMetre}); }

Part& painted(Model& m, const std::string& name) { return m.add(name, kPalette); }

// A running-rail section along x: posts every two metres under a round-topped rail.
void railSection(MeshBuilder& b, float length, Paint paint) {
    const int posts = static_cast<int>(length / 2.0f) + 1;
    for (int i = 0; i < posts; ++i) {
        const float x = -length / 2 + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.box({0.09f, 1.0f, 0.09f}, cell(paint), Place{{x, 0, 0}});
    }
    b.tube({-length / 2, 1.02f, 0}, {length / 2, 1.02f, 0}, 0.07f, 8, cell(paint));
    b.block({-length / 2, 0.9f, -0.05f}, {length / 2, 0.98f, 0.05f}, cell(paint));
}

// The birch fence's section across the track: a brush body on a board, its apron leaning up on
// the take-off side (-z) and a painted take-off rail at its foot. Jumped along +z.
void birchFence(MeshBuilder& b, float width, float height) {
    const float half = width / 2;
    // Body: the brush, thinner at the top, drawn out along x (an outline's x becomes -z).
    b.extrusion({{-0.45f, 0}, {0.45f, 0}, {0.3f, height}, {-0.3f, height}}, width, cell(Paint::Birch),
                Place{{-half, 0, 0}, 90});
    b.extrusion({{1.6f, 0}, {0.45f, 0}, {0.35f, height * 0.8f}, {1.55f, 0.2f}}, width, cell(Paint::Birch),
                Place{{-half, 0, 0}, 90});
    b.block({-half, 0, -1.85f}, {half, 0.3f, -1.65f}, cell(Paint::Orange));
    b.block({-half, height - 0.05f, -0.32f}, {half, height + 0.05f, 0.32f}, cell(Paint::Timber));
}

// A post's round top at height y, facing both ways along the track: a white ring round a red
// disc, and a white ball above.
void roundTop(MeshBuilder& b, float y, float ring, float disc, float ball, int sides) {
    b.cylinder(ring, ring, 0.06f, sides, cell(Paint::White), Place{{0, y, -0.03f}, 0, 90});
    b.cylinder(disc, disc, 0.08f, sides, cell(Paint::Red), Place{{0, y, -0.04f}, 0, 90});
    b.sphere({ball, ball, ball}, 5, 8, cell(Paint::White), Place{{0, y + ring + ball * 0.6f, 0}});
}

// A white wing post with a rounded top.
void wingPost(MeshBuilder& b, P3 at, float height) {
    b.box({0.2f, height, 0.2f}, cell(Paint::White), Place{at});
    b.sphere({0.14f, 0.14f, 0.14f}, 5, 8, cell(Paint::White), Place{at + P3{0, height, 0}});
}

}  // namespace

Model furlongPost() {
    Model m{"Furlong post 01", {}};
    Part& p = painted(m, "post");
    p.mesh.box({0.12f, 1.7f, 0.12f}, cell(Paint::White));
    p.mesh.block({-0.07f, 1.2f, -0.07f}, {0.07f, 1.3f, 0.07f}, cell(Paint::Red));
    roundTop(p.mesh, 1.9f, 0.22f, 0.14f, 0.07f, 14);
    toUnits(m, {0.14f, 0.14f, 0.14f});
    return m;
}

Model finishingPost() {
    Model m{"Finishing post 01", {}};
    Part& p = painted(m, "post");
    p.mesh.box({0.6f, 0.15f, 0.6f}, cell(Paint::Concrete));
    p.mesh.cylinder(0.08f, 0.07f, 3.4f, 10, cell(Paint::White));
    // The winning post's big disc.
    roundTop(p.mesh, 3.3f, 0.55f, 0.4f, 0.1f, 20);
    toUnits(m, {0.14f, 0.14f, 0.14f});
    return m;
}

Model stallBlock() {
    // In world units: ten bays of 3.18 across (z), 14 deep (x), 11 high; stored at 60 x 40 x
    // 30.7 %. Bay k is plate mesh k - 1, but bays 9 and 10 use meshes 9 and 8. At the start +x
    // points the way the runners go and +z to their left. Bay 1 is at +z: a left-handed course
    // sets the next block out to the right and numbers 1..10 from the left, a right-handed one
    // sets it to the left and numbers 10..1, so either way the numbers run on across blocks.
    constexpr int kBays = 10;
    constexpr float kBay = 3.18f, kDepth = 14, kHeight = 11;
    const float zLow = -kBay * kBays / 2;
    auto bayZ = [&](int k) { return -zLow - kBay * (static_cast<float>(k) - 0.5f); };
    Model m{"stall", {}};
    const int plateBay[kBays] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 9};
    for (int i = 0; i < kBays; ++i) {
        Part& plate = m.add("plate_" + std::to_string(i), kStallNumbers);
        plate.lit = false;
        const float z = bayZ(plateBay[i]), x = kDepth / 2 + 0.35f;
        // Read from +x, where the horses come out: plate 1's cell of the number picture.
        // Seen from +x, +z is on the right: the corners run bottom left, top left, top right.
        plate.mesh.raw({{{x, 8.4f, z - 1.2f}, {1, 0, 0}, kPlateCell.u0, kPlateCell.v1},
                        {{x, 10.4f, z - 1.2f}, {1, 0, 0}, kPlateCell.u0, kPlateCell.v0},
                        {{x, 10.4f, z + 1.2f}, {1, 0, 0}, kPlateCell.u1, kPlateCell.v0},
                        {{x, 8.4f, z + 1.2f}, {1, 0, 0}, kPlateCell.u1, kPlateCell.v1}},
                       {0, 1, 2, 0, 2, 3});
    }
    Part& frame = painted(m, "frame");
    MeshBuilder& f = frame.mesh;
    for (int k = 0; k <= kBays; ++k) {
        const float z = zLow + kBay * static_cast<float>(k);
        // Padded partitions between the bays, on posts at both ends.
        f.block({-kDepth / 2, 1.2f, z - 0.15f}, {kDepth / 2, 7.6f, z + 0.15f}, cell(Paint::RacingGreen));
        for (float x : {-kDepth / 2, kDepth / 2}) f.block({x - 0.3f, 0, z - 0.3f}, {x + 0.3f, kHeight, z + 0.3f}, cell(Paint::White));
    }
    // Beams along the front and back, the roof over the bays and the running boards' wheels.
    for (float x : {-kDepth / 2, kDepth / 2}) f.block({x - 0.35f, 8.2f, zLow}, {x + 0.35f, 8.4f, -zLow}, cell(Paint::White));
    f.block({-kDepth / 2 - 0.4f, kHeight, zLow - 0.4f}, {kDepth / 2 + 0.4f, kHeight + 0.5f, -zLow + 0.4f}, cell(Paint::RacingGreen));
    f.block({-kDepth / 2, 10.4f, zLow}, {kDepth / 2, kHeight, -zLow}, cell(Paint::White));
    for (float z : {zLow - 1.0f, -zLow + 1.0f})
        for (float x : {-kDepth / 3, kDepth / 3})
            f.cylinder(1.2f, 1.2f, 0.6f, 12, cell(Paint::Black), Place{{x, 1.2f, z - 0.3f}, 0, 90});
    // Closed rear gates, and two front gate halves a bay hinged at its posts.
    for (int k = 1; k <= kBays; ++k)
        f.block({-kDepth / 2 - 0.1f, 1.0f, bayZ(k) - kBay / 2 + 0.3f}, {-kDepth / 2 + 0.1f, 7.4f, bayZ(k) + kBay / 2 - 0.3f},
                cell(Paint::LightGrey));
    for (int k = 1; k <= kBays; ++k)
        for (int side = 0; side < 2; ++side) {
            const float hinge = bayZ(k) + (side ? kBay / 2 - 0.3f : -kBay / 2 + 0.3f);
            const float toward = side ? -1.0f : 1.0f, leaf = kBay / 2 - 0.32f;
            Part& gate = painted(m, "gate_" + std::to_string(k) + (side ? "_right" : "_left"));
            gate.pivot = {kDepth / 2, 0, hinge};
            const float z0 = hinge, z1 = hinge + toward * leaf;
            gate.mesh.block({kDepth / 2 - 0.1f, 1.0f, std::fmin(z0, z1)}, {kDepth / 2 + 0.1f, 7.4f, std::fmax(z0, z1)},
                            cell(Paint::LightGrey));
            gate.mesh.block({kDepth / 2 - 0.12f, 3.8f, std::fmin(z0, z1)}, {kDepth / 2 + 0.12f, 4.4f, std::fmax(z0, z1)},
                            cell(Paint::Red));
            // Both halves swing out to +x as the bays open.
            gate.keys = {{0, 0}, {4800, toward * 105.0f}};
        }
    m.scale({1 / 0.6f, 1 / 0.4f, 1 / 0.307f});
    return m;
}

Model railSupport() {
    // A running rail's post. The rail builder stands it 2 units below the ground and 2 units to
    // the right of the rail, facing along it, and rings the rail 5 units above the ground: the
    // upright rises to just under the rail and a cranked arm reaches left under the rail's tube.
    // The scene draws the first mesh near and the second, coarser one further off; the course
    // editor shows the third.
    constexpr float kUnit = 1.0f / kMetre;
    const float top = 7.0f * kUnit - 0.1f, reach = 2.0f * kUnit;
    Model m{"rail support", {}};
    Part& fine = painted(m, "post");
    fine.mesh.cylinder(0.045f, 0.04f, top, 8, cell(Paint::White));
    fine.mesh.block({-reach, top - 0.06f, -0.03f}, {0.04f, top, 0.03f}, cell(Paint::White));
    fine.mesh.block({-reach - 0.06f, top - 0.02f, -0.05f}, {-reach + 0.06f, top + 0.02f, 0.05f}, cell(Paint::White));
    for (const char* name : {"post_far", "post_editor"}) {
        Part& coarse = painted(m, name);
        coarse.mesh.box({0.09f, top, 0.09f}, cell(Paint::White));
        coarse.mesh.block({-reach, top - 0.06f, -0.03f}, {0.04f, top, 0.03f}, cell(Paint::White));
    }
    toUnits(m);
    return m;
}

Model fenceModule04() {
    Model m{"Fence module 04", {}};
    Part& p = painted(m, "fence");
    birchFence(p.mesh, 12, 1.4f);
    Part& wings = painted(m, "wings");
    for (float x : {-6.3f, 6.3f}) {
        wingPost(wings.mesh, {x, 0, 0}, 1.9f);
        wingPost(wings.mesh, {x * 1.2f, 0, -2.2f}, 1.6f);
        wings.mesh.tube({x, 1.7f, 0}, {x * 1.2f, 1.45f, -2.2f}, 0.06f, 6, cell(Paint::White));
    }
    toObstacleUnits(m);
    return m;
}

Model fenceModuleCap() {
    Model m{"Fence module cap 01", {}};
    Part& p = painted(m, "cap");
    // The rounded end of a run of fence tiles: a short birch body closed by a wing.
    birchFence(p.mesh, 1.0f, 1.4f);
    p.mesh.cylinder(0.5f, 0.35f, 1.45f, 10, cell(Paint::Birch), Place{{0.5f, 0, 0}});
    wingPost(p.mesh, {0.9f, 0, 0}, 1.9f);
    toUnits(m);
    return m;
}

Model fenceModuleTile() {
    Model m{"Fence module tile 01", {}};
    birchFence(painted(m, "tile").mesh, 2.0f, 1.4f);
    toUnits(m);
    return m;
}

Model hurdle() {
    Model m{"Hurdle 01", {}};
    Part& p = painted(m, "hurdle");
    // Panels of birch brush in timber frames, leaning away from the take-off side, padded along
    // the top bar.
    for (int i = 0; i < 5; ++i) {
        const float x0 = -5.0f + 2.0f * static_cast<float>(i);
        p.mesh.extrusion({{0.1f, 0}, {-0.1f, 0}, {-0.35f, 1.05f}, {-0.15f, 1.05f}}, 1.9f, cell(Paint::Birch),
                         Place{{x0, 0, 0}, 90});
        for (float x : {x0, x0 + 1.9f}) p.mesh.tube({x, 0, 0}, {x, 1.1f, 0.3f}, 0.05f, 6, cell(Paint::Timber));
        p.mesh.tube({x0, 0.55f, 0.14f}, {x0 + 1.9f, 0.55f, 0.14f}, 0.04f, 6, cell(Paint::Timber));
    }
    p.mesh.tube({-5.1f, 1.1f, 0.3f}, {5.1f, 1.1f, 0.3f}, 0.09f, 8, cell(Paint::RacingGreen));
    for (float x : {-5.6f, 5.6f}) wingPost(p.mesh, {x, 0, 0}, 1.5f);
    toObstacleUnits(m);
    return m;
}

Model whiteRailPiece() {
    Model m{"Fence_14", {}};
    railSection(painted(m, "rail").mesh, 4, Paint::White);
    toUnits(m);
    return m;
}

Model greyRailPiece() {
    Model m{"Rail_grey", {}};
    railSection(painted(m, "rail").mesh, 4, Paint::Grey);
    toUnits(m);
    return m;
}

Model trafficCone() {
    Model m{"traffic_cone", {}};
    Part& p = painted(m, "cone");
    p.mesh.box({0.4f, 0.04f, 0.4f}, cell(Paint::Black));
    p.mesh.cylinder(0.16f, 0.12f, 0.3f, 12, cell(Paint::Orange), Place{{0, 0.04f, 0}}, false);
    p.mesh.cylinder(0.12f, 0.085f, 0.18f, 12, cell(Paint::White), Place{{0, 0.34f, 0}}, false);
    p.mesh.cylinder(0.085f, 0.02f, 0.24f, 12, cell(Paint::Orange), Place{{0, 0.52f, 0}});
    toUnits(m, {0.11f, 0.11f, 0.11f});
    return m;
}

Model toteBoard() {
    // Stored in the units the scene's screen quad is given in (460 x 110 at height 125).
    Model m{"Tote board 01", {}};
    Part& p = painted(m, "board");
    p.mesh.block({7.5f, 62, -245}, {22, 188, 245}, cell(Paint::RacingGreen));
    p.mesh.block({7.2f, 65, -235}, {7.6f, 185, 235}, cell(Paint::Black));
    p.mesh.block({7.5f, 188, -252}, {25, 200, 252}, cell(Paint::White));
    // Two brick pylons and the tote kiosk between them, under the board.
    for (float z : {-170.0f, 170.0f}) p.mesh.block({9, 0, z - 12}, {20, 62, z + 12}, cell(Paint::Brick));
    p.mesh.block({8, 0, -60}, {22, 62, 60}, cell(Paint::Brick));
    p.mesh.block({7.8f, 20, -40}, {8.2f, 45, 40}, cell(Paint::Glass));
    return m;
}

Model standView() {
    // A marker of where the stand's camera looks from; the scene takes its place and drops it.
    Model m{"stand_view", {}};
    painted(m, "marker").mesh.box({0.5f, 0.5f, 0.5f}, cell(Paint::Yellow));
    toUnits(m);
    return m;
}

Model tvScreen() {
    Model m{"TV screen 01", {}};
    Part& screen = painted(m, "screen");
    screen.lit = false;
    const float w = 0.8f * kMetre, h = 0.45f * kMetre, y = 2.8f * kMetre;
    const Cell c = cell(Paint::Black);
    const P3 n{0, 0, -1};
    // Index positions 0 to 5 are bottom right, top left, top right, top left, bottom right,
    // bottom left: the scene gives them the whole picture's corners in that order.
    screen.mesh.raw({{{w, y - h, 0}, n, c.u1, c.v1},
                     {{-w, y + h, 0}, n, c.u0, c.v0},
                     {{w, y + h, 0}, n, c.u1, c.v0},
                     {{-w, y + h, 0}, n, c.u0, c.v0},
                     {{w, y - h, 0}, n, c.u1, c.v1},
                     {{-w, y - h, 0}, n, c.u0, c.v1}},
                    {0, 1, 2, 3, 4, 5});
    Part& housing = painted(m, "housing");
    housing.mesh.block({-0.88f, 2.28f, 0.01f}, {0.88f, 3.32f, 0.25f}, cell(Paint::DarkGrey));
    housing.mesh.cylinder(0.08f, 0.08f, 2.3f, 8, cell(Paint::Grey), Place{{0, 0, 0.18f}});
    housing.mesh.box({0.7f, 0.08f, 0.7f}, cell(Paint::Grey), Place{{0, 0, 0.18f}});
    housing.mesh.scale({kMetre, kMetre, kMetre});
    return m;
}

Model water() {
    Model m{"water", {}};
    Part& p = painted(m, "water");
    // A pond surface in a grid of squares, so that fog and light vary across it.
    constexpr int kSteps = 8;
    constexpr float kWidth = 24, kDepth = 14;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            const float x0 = -kWidth / 2 + kWidth * static_cast<float>(i) / kSteps, x1 = x0 + kWidth / kSteps;
            const float z0 = -kDepth / 2 + kDepth * static_cast<float>(j) / kSteps, z1 = z0 + kDepth / kSteps;
            p.mesh.quad({x0, 0.05f, z0}, {x0, 0.05f, z1}, {x1, 0.05f, z1}, {x1, 0.05f, z0}, cell(Paint::Water));
        }
    toUnits(m);
    return m;
}

Model floodlight() {
    Model m{"Floodlight 01", {}};
    Part& mast = painted(m, "mast");
    mast.mesh.box({1.2f, 0.4f, 1.2f}, cell(Paint::Concrete));
    mast.mesh.cylinder(0.35f, 0.2f, 22, 10, cell(Paint::Grey));
    mast.mesh.block({-2.2f, 21.6f, -0.2f}, {2.2f, 24.6f, 0.2f}, cell(Paint::DarkGrey));
    Part& lamps = painted(m, "lamps");
    lamps.lit = false;
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 4; ++i)
            lamps.mesh.block({-2.0f + 1.05f * static_cast<float>(i), 21.8f + 1.4f * static_cast<float>(row), -0.5f},
                             {-1.1f + 1.05f * static_cast<float>(i), 22.9f + 1.4f * static_cast<float>(row), -0.2f},
                             cell(Paint::Lamp));
    toUnits(m);
    return m;
}

Model ambulance() {
    Model m{"ambulance", {}};
    Part& body = painted(m, "body");
    // Facing +z: the cab in front of a box body with the chequered band and a light bar.
    body.mesh.block({-1.0f, 0.5f, -3.0f}, {1.0f, 2.9f, 1.2f}, cell(Paint::Yellow));
    body.mesh.block({-1.02f, 1.2f, -3.0f}, {1.02f, 1.7f, 1.2f}, cell(Paint::Chequer));
    body.mesh.block({-0.95f, 0.5f, 1.2f}, {0.95f, 2.1f, 2.6f}, cell(Paint::Yellow));
    body.mesh.block({-0.9f, 1.45f, 2.0f}, {0.9f, 2.05f, 2.62f}, cell(Paint::Glass));
    body.mesh.block({-0.5f, 2.9f, 0.6f}, {0.5f, 3.1f, 1.0f}, cell(Paint::Blue));
    body.mesh.block({-0.4f, 1.0f, -3.02f}, {0.4f, 1.6f, -3.0f}, cell(Paint::Red));
    Part& wheels = painted(m, "wheels");
    for (float z : {-2.0f, 1.8f})
        for (float x : {-1.0f, 0.78f})
            wheels.mesh.cylinder(0.42f, 0.42f, 0.22f, 12, cell(Paint::Black), Place{{x, 0.42f, z}, 0, 0, -90});
    toUnits(m);
    return m;
}

}  // namespace modelgen
