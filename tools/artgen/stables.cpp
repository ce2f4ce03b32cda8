// The stable-yard layers under gfx/stables/: a grass background, and one transparent layer of the
// background's size per building, facility and stall row (drawn in a shallow isometric view with
// light from the upper left), plus the trailer and standing-horse sprites.
#include "tools/artgen/stables.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// The background and the layers share this size and the ground origin, so they can be stacked
// without offsets. Vehicles and standing horses have smaller canvases of their own.
constexpr int kWidth = 512, kHeight = 384;

// Ground coordinates (u to the lower right, v to the lower left) to picture pixels.
struct Iso {
    // Picture pixel on which the ground point (0, 0) falls.
    float x0, y0;
    // Height is subtracted because picture rows grow downwards. With the origin at (256, 40), the
    // ground point (20, 10) lands at x = 256 + 10 * 0.866 = 264.7 and y = 40 + 30 * 0.5 = 55. A
    // larger u + v lies lower in the picture and so nearer the viewer.
    std::pair<float, float> at(float u, float v, float h = 0) const {
        return {x0 + (u - v) * 0.866f, y0 + (u + v) * 0.5f - h};
    }
};

// A line of the given width between two points.
void line(Canvas& c, float ax, float ay, float bx, float by, float width, const Colour& colour) {
    const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
    // Two equal points have no direction, and the divisions by len below would give NaN corners.
    if (len <= 0) return;
    // Half the width along the normal, added on one side and taken off on the other. A line from
    // (0, 0) to (10, 0) of width 2 gets the normal (0, 1) and covers y from -1 to 1. The ends are
    // cut square at the two points.
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    fillPolygon(c, {{ax + nx, ay + ny}, {bx + nx, by + ny}, {bx - nx, by - ny}, {ax - nx, ay - ny}}, colour);
}

// The sign of f picks the direction and its size the share: -0.25 mixes a quarter of black into c,
// 0.15 mixes in 15 percent of white, and 0 leaves the colour as it is.
Colour shade(const Colour& c, float f) { return mix(c, f < 0 ? rgb(0, 0, 0) : rgb(255, 255, 255), std::fabs(f)); }

// A ground patch: the rhombus of (u, v)..(u + a, v + b).
void patch(Canvas& c, const Iso& iso, float u, float v, float a, float b, const Colour& colour) {
    // The corners go round the rhombus (top, right, bottom, left for positive a and b). Swapping
    // two of them would make the outline cross itself.
    fillPolygon(c, {iso.at(u, v), iso.at(u + a, v), iso.at(u + a, v + b), iso.at(u, v + b)}, colour);
}

// A building: a box of a x b x h with a gable roof along u, doors along its front (+v) side.
void building(Canvas& c, const Iso& iso, float u, float v, float a, float b, float h, const Colour& wall,
              const Colour& roof, int doors) {
    // Shadow to the lower right.
    fillPolygon(c, {iso.at(u + 2, v + b), iso.at(u + a + 6, v + b), iso.at(u + a + 6, v + 4), iso.at(u + a, v)},
            Colour{0, 0, 0, 0.25f});
    // Only the +v and +u walls face the viewer, so the other two are left out. The parts are
    // painted one over another: walls, doors, roof, gable, ridge.
    fillPolygon(c, {iso.at(u, v + b), iso.at(u + a, v + b), iso.at(u + a, v + b, h), iso.at(u, v + b, h)}, wall);
    // The +u wall faces away from the light at the upper left, hence the darker tone.
    fillPolygon(c, {iso.at(u + a, v), iso.at(u + a, v + b), iso.at(u + a, v + b, h), iso.at(u + a, v, h)}, shade(wall, -0.25f));
    for (int d = 0; d < doors; ++d) {
        // Each door takes the middle half of its slot of a / doors. On the main stable, a = 70
        // with 5 doors gives slots of 14, so the first door starts at 3.5 and is 7 wide. With no
        // doors the loop is skipped and nothing is divided by zero.
        const float du = a * (d + 0.25f) / doors, dw = a * 0.5f / doors;
        fillPolygon(c, {iso.at(u + du, v + b), iso.at(u + du + dw, v + b), iso.at(u + du + dw, v + b, h * 0.7f),
                    iso.at(u + du, v + b, h * 0.7f)},
                shade(wall, -0.45f));
    }
    // The roof rises by 0.45 of the depth b, so the main stable (h = 26, b = 40) has its ridge at
    // 44.
    const float ridge = h + b * 0.45f;
    // Roof: front slope, back slope shows only as the gable on the +u end.
    fillPolygon(c, {iso.at(u - 1, v + b + 1, h - 1), iso.at(u + a + 1, v + b + 1, h - 1), iso.at(u + a + 1, v + b / 2, ridge),
                iso.at(u - 1, v + b / 2, ridge)},
            roof);
    // The back slope shows as a narrow strip beyond the ridge, because the rise is below half the
    // depth. In this projection a rise of half the depth or more would hide it, and this polygon
    // would then be painted over the front slope.
    fillPolygon(c, {iso.at(u - 1, v - 1, h - 1), iso.at(u + a + 1, v - 1, h - 1), iso.at(u + a + 1, v + b / 2, ridge),
                iso.at(u - 1, v + b / 2, ridge)},
            shade(roof, 0.15f));
    // The gable triangle closes the +u wall between the eaves and the ridge. It comes after the
    // slopes, which overhang that wall by one unit.
    fillPolygon(c, {iso.at(u + a, v, h), iso.at(u + a, v + b, h), iso.at(u + a, v + b / 2, ridge)}, shade(wall, -0.15f));
    auto [rx0, ry0] = iso.at(u - 1, v + b / 2, ridge);
    auto [rx1, ry1] = iso.at(u + a + 1, v + b / 2, ridge);
    // Drawn last, so the dark ridge line covers the seam between the two slopes.
    line(c, rx0, ry0, rx1, ry1, 1.2f, shade(roof, -0.35f));
}

// (x, y) is the foot of the trunk in picture pixels, and all other sizes follow from r. With r =
// 10 the trunk is 9 high and the crown spans 5 to 23 above the foot, so the crown has to be
// painted after the trunk to hide its top. The lighter ellipses shift to the left, towards the
// light.
void tree(Canvas& c, float x, float y, float r, const Colour& leaf) {
    fillEllipse(c, x + r * 0.5f, y + r * 0.2f, r * 1.1f, r * 0.45f, Colour{0, 0, 0, 0.25f});
    line(c, x, y, x, y - r * 0.9f, r * 0.28f, rgb(92, 64, 36));
    fillEllipse(c, x, y - r * 1.4f, r, r * 0.9f, shade(leaf, -0.2f));
    fillEllipse(c, x - r * 0.25f, y - r * 1.55f, r * 0.7f, r * 0.6f, leaf);
    fillEllipse(c, x - r * 0.4f, y - r * 1.75f, r * 0.3f, r * 0.25f, shade(leaf, 0.2f));
}

void bush(Canvas& c, float x, float y, float r) {
    fillEllipse(c, x + 2, y + 1, r * 1.1f, r * 0.5f, Colour{0, 0, 0, 0.2f});
    fillEllipse(c, x, y - r * 0.4f, r, r * 0.7f, rgb(58, 112, 48));
    fillEllipse(c, x - r * 0.3f, y - r * 0.6f, r * 0.5f, r * 0.4f, rgb(86, 142, 62));
}

// A fence of posts and two rails along ground points.
void fence(Canvas& c, const Iso& iso, const std::vector<std::pair<float, float>>& ground, const Colour& colour) {
    // Writing the test as i + 1 < size keeps an empty list from wrapping the unsigned size. A
    // closed fence has to repeat its first point at the end, since no segment is added back to the
    // start.
    for (std::size_t i = 0; i + 1 < ground.size(); ++i) {
        const auto [u0, v0] = ground[i];
        const auto [u1, v1] = ground[i + 1];
        for (float h : {3.0f, 6.0f}) {
            auto [ax, ay] = iso.at(u0, v0, h);
            auto [bx, by] = iso.at(u1, v1, h);
            line(c, ax, ay, bx, by, 0.9f, colour);
        }
        // One bay per 10 ground units, rounded down: a side of 130 gets 13 bays and 14 posts. The
        // minimum of 1 keeps the division for t valid on segments shorter than 10.
        const int posts = std::max(1, static_cast<int>(std::hypot(u1 - u0, v1 - v0) / 10));
        for (int p = 0; p <= posts; ++p) {
            const float t = static_cast<float>(p) / posts;
            auto [px, py] = iso.at(u0 + (u1 - u0) * t, v0 + (v1 - v0) * t);
            // Posts are 7 high so that they stand just above the upper rail at 6. They are drawn
            // after the rails and cover them.
            line(c, px, py, px, py - 7, 1.2f, shade(colour, -0.2f));
        }
    }
}

// A standing horse seen from the side, facing right, about 30 x 22 pixels.
Canvas standingHorse(const Colour& coat, bool grazing) {
    Canvas c(32, 24);
    const Colour dark = shade(coat, -0.35f);
    fillEllipse(c, 16, 21.5f, 11, 2, Colour{0, 0, 0, 0.3f});
    // Hind legs (x below 15) splay half a pixel to the left and forelegs to the right. The darker
    // leg of each pair reads as the far one. The legs come before the body, which covers their
    // tops.
    for (float x : {8.0f, 11.0f, 20.0f, 23.0f}) line(c, x, 13, x + (x > 15 ? 0.5f : -0.5f), 21, 1.8f, x == 11.0f || x == 23.0f ? dark : coat);
    fillEllipse(c, 15.5f, 11, 9.5f, 4.5f, coat);
    line(c, 6.5f, 10, 3, 16, 1.6f, dark);   // tail
    if (grazing) {
        line(c, 23, 10, 27, 17, 3.2f, coat);
        fillEllipse(c, 28, 18, 2.6f, 1.8f, coat);
    } else {
        line(c, 23, 10, 26, 4, 3.4f, coat);
        fillPolygon(c, {{25, 2}, {30.5f, 4.5f}, {30, 7}, {25.5f, 6.5f}}, coat);
        line(c, 22.5f, 9, 25, 3.5f, 1.2f, dark);   // mane
    }
    fillEllipse(c, 13, 9, 5, 1.5f, shade(coat, 0.15f));
    return c;
}

// Trailer (kind 1), van (kind 2) and transporter (kind 3), facing the lower left.
Canvas vehicle(int kind) {
    const int w = 30 + kind * 10, h = 22 + kind * 5;
    Canvas c(w, h);
    const Iso iso{static_cast<float>(w) * 0.45f, 4};
    // Kind 1 comes out 21 long, 10 wide and 11 high, and kind 3 comes out 35 by 12 by 15.
    const float length = 14.0f + kind * 7, width = 9.0f + kind, height = 9.0f + kind * 2;
    const Colour body = kind == 1 ? rgb(196, 198, 204) : kind == 2 ? rgb(46, 86, 150) : rgb(150, 40, 36);
    fillPolygon(c, {iso.at(1, width + 2), iso.at(length + 2, width + 2), iso.at(length + 2, 1), iso.at(1, 1)},
            Colour{0, 0, 0, 0.3f});
    // The body is a building without doors, its gable roof a lighter tone of the body colour.
    building(c, iso, 0, 0, length, width, height, body, shade(body, 0.25f), 0);
    if (kind > 1) {
        // The cab at the front (+u) end.
        const Colour cab = shade(body, 0.1f);
        fillPolygon(c, {iso.at(length, width), iso.at(length + 6, width), iso.at(length + 6, width, height * 0.7f),
                    iso.at(length, width, height * 0.7f)},
                cab);
        fillPolygon(c, {iso.at(length + 6, 0), iso.at(length + 6, width), iso.at(length + 6, width, height * 0.7f),
                    iso.at(length + 6, 0, height * 0.7f)},
                rgb(150, 200, 230));
    } else {
        // A trailer has no cab but a tow bar, running from 2 above the ground at the +u end down
        // to the ground 6 units further on.
        auto [hx, hy] = iso.at(length + 6, width / 2);
        auto [fx, fy] = iso.at(length, width / 2, 2);
        line(c, fx, fy, hx, hy, 1.4f, rgb(60, 60, 60));
    }
    // The wheels sit at a quarter and three quarters of the length on the visible +v side, and
    // come last so that they overlap the body.
    for (float t : {0.25f, 0.75f}) {
        auto [wx, wy] = iso.at(length * t, width);
        fillEllipse(c, wx, wy, 2.6f, 2.6f, rgb(24, 24, 24));
    }
    return c;
}

Canvas background() {
    Canvas c(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The product of two sines stays within -1 to 1, so the light green below is mixed in
            // at a share of 0.02 to 0.22. No random numbers are used, and each run gives the same
            // picture.
            const float grain = std::sin(x * 0.37f + y * 0.11f) * std::sin(y * 0.53f - x * 0.07f);
            Colour p = mix(rgb(108, 158, 72), rgb(76, 128, 54), static_cast<float>(y) / kHeight);
            c.at(x, y) = mix(p, rgb(140, 184, 88), 0.12f + grain * 0.1f);
        }
    // Has the same origin as kIso, which is declared further down. Change both together, or the
    // gravel moves out from under the buildings.
    const Iso iso{256, 40};
    // The gravel yard and the lane out to the road at the bottom.
    patch(c, iso, 20, 10, 250, 190, rgb(196, 178, 140));
    // The lane starts at v = 190 while the yard reaches v = 200, so the overlap leaves no grass
    // between them.
    patch(c, iso, 120, 190, 26, 200, rgb(180, 162, 126));
    return c;
}

// Layer layout on the ground: the stall rows stand behind the main stable along the v axis.
const Iso kIso{256, 40};

Canvas stallRow(int n) {
    Canvas c(kWidth, kHeight);
    // Rows are 26 wide and repeat every 34, leaving gaps of 8: row 1 starts at u = 36 and row 4 at
    // 138.
    const float u = 36 + 34.0f * (n - 1);
    building(c, kIso, u, 44, 26, 70, 16, rgb(150, 92, 58), rgb(92, 60, 52), 4);
    return c;
}

// Heads at the doors of stall row n.
Canvas stallHorses(int n) {
    Canvas c(kWidth, kHeight);
    // Repeats the position formula of stallRow. The 26, 44 and 70 below are that row's box too, so
    // a change to one method has to be made in the other.
    const float u = 36 + 34.0f * (n - 1);
    const Colour coats[4] = {rgb(120, 72, 40), rgb(60, 40, 30), rgb(170, 120, 70), rgb(90, 60, 40)};
    for (int d = 0; d < 4; ++d) {
        // One head in the middle of each quarter of the row's 70 units, at v = 52.75, 70.25, 87.75
        // and 105.25, and 10 above the ground.
        auto [x, y] = kIso.at(u + 26, 44 + 70 * (d + 0.5f) / 4, 10);
        // Adding n shifts the coat order from row to row: row 1 begins with coat 1, row 4 with
        // coat 0.
        fillEllipse(c, x + 1.5f, y + 1, 2.4f, 3.2f, coats[(d + n) % 4]);
        fillEllipse(c, x + 2.5f, y + 3.5f, 1.4f, 1.6f, shade(coats[(d + n) % 4], -0.3f));
    }
    return c;
}

// The name selects what is drawn. An unknown name reports no error and returns the untouched
// canvas, so the spellings here must match the list in writeStablePictures.
Canvas layer(const std::string& name) {
    Canvas c(kWidth, kHeight);
    const Iso& iso = kIso;
    if (name == "feedbarn_1") building(c, iso, 20, 12, 30, 24, 22, rgb(168, 56, 44), rgb(80, 84, 90), 1);
    else if (name == "feedbarn_2") building(c, iso, 56, 10, 26, 22, 20, rgb(176, 64, 50), rgb(84, 88, 94), 1);
    else if (name == "mainstable") building(c, iso, 150, 20, 70, 40, 26, rgb(222, 206, 172), rgb(58, 90, 64), 5);
    else if (name == "corral") {
        // The corral fills the lower right, where the turned-out horses stand.
        patch(c, iso, 330, 150, 130, 110, rgb(128, 172, 76));
        // The first corner is given again at the end to close the fence.
        fence(c, iso, {{330, 150}, {460, 150}, {460, 260}, {330, 260}, {330, 150}}, rgb(240, 236, 224));
    } else if (name == "feedbarn_grass") {
        // The heaps at u = 342, 354 and 366 lie inside the corral, whose patch spans u from 330 to
        // 460 and v from 150 to 260.
        for (int i = 0; i < 3; ++i) {
            auto [x, y] = iso.at(342.0f + i * 12, 160);
            fillEllipse(c, x, y - 3, 5, 4, rgb(214, 186, 96));
            fillEllipse(c, x - 1, y - 4, 3, 2, rgb(236, 212, 126));
        }
    } else if (name == "pool") {
        patch(c, iso, 196, 84, 52, 30, rgb(226, 222, 210));
        // The water lies 4 units inside the paved surround on all sides, so these patches must be
        // painted from the outside in.
        patch(c, iso, 200, 88, 44, 22, rgb(64, 150, 206));
        patch(c, iso, 204, 92, 36, 6, rgb(120, 196, 236));
    } else if (name == "office1") building(c, iso, 150, 140, 24, 22, 18, rgb(236, 230, 214), rgb(130, 60, 50), 1);
    else if (name == "office2") building(c, iso, 180, 140, 24, 22, 22, rgb(228, 222, 204), rgb(130, 60, 50), 1);
    else if (name == "breedingstables") building(c, iso, 230, 10, 50, 30, 20, rgb(198, 170, 130), rgb(70, 70, 90), 3);
    else if (name == "staff1") building(c, iso, 300, 20, 22, 20, 18, rgb(240, 232, 210), rgb(150, 70, 50), 1);
    else if (name == "staff2") building(c, iso, 300, 50, 22, 20, 18, rgb(236, 226, 204), rgb(120, 64, 52), 1);
    else if (name == "staff3") building(c, iso, 300, 80, 22, 20, 18, rgb(232, 224, 200), rgb(110, 78, 60), 1);
    else if (name == "bushes") {
        for (int i = 0; i < 7; ++i) {
            auto [x, y] = iso.at(24.0f + i * 34, 206);
            bush(c, x, y, 5 + (i % 3));
        }
    } else if (name == "carpark") {
        patch(c, iso, 20, 220, 90, 60, rgb(120, 122, 126));
    } else if (name == "carpark_upgrade") {
        patch(c, iso, 20, 280, 90, 40, rgb(112, 114, 118));
        // Five marks split the 90 units into six bays of 15. They fall at v = 226 to 236, on the
        // ground of the "carpark" layer, so this layer belongs above that one.
        for (int i = 1; i < 6; ++i) {
            auto [ax, ay] = iso.at(20.0f + i * 15, 226);
            auto [bx, by] = iso.at(20.0f + i * 15, 236);
            line(c, ax, ay, bx, by, 0.8f, rgb(240, 240, 230));
        }
    } else if (name == "treescarpark") {
        for (int i = 0; i < 4; ++i) {
            auto [x, y] = iso.at(30.0f + i * 22, 240.0f + (i % 2) * 18);
            tree(c, x, y, 9, rgb(70, 128, 56));
        }
    } else if (name == "track_dirt" || name == "rails_dirt" || name == "rails") {
        // An oval gallop around the right of the yard; the rails stand on its inner edge.
        const bool dirt = name != "rails";
        // The two dirt layers use the same ellipse and have to keep doing so for the fence to
        // follow the track. The plain rails have an ellipse of their own.
        const float cu = 330, cv = 60, ru = dirt ? 120 : 132, rv = dirt ? 40 : 48;
        std::vector<std::pair<float, float>> ring;
        // 49 points for 48 segments: the last one returns to the start and closes the ring for
        // both the track and the fence.
        for (int i = 0; i <= 48; ++i) {
            const float a = i * 6.2832f / 48;
            ring.push_back({cu + ru * std::cos(a), cv + rv * std::sin(a)});
        }
        if (name == "track_dirt") {
            for (std::size_t i = 0; i + 1 < ring.size(); ++i) {
                auto [ax, ay] = iso.at(ring[i].first, ring[i].second);
                auto [bx, by] = iso.at(ring[i + 1].first, ring[i + 1].second);
                line(c, ax, ay, bx, by, 7, rgb(150, 112, 70));
            }
        } else {
            fence(c, iso, ring, rgb(248, 248, 244));
        }
    } else if (name == "startinggate") {
        auto [x, y] = iso.at(330, -2);
        for (int bay = 0; bay < 5; ++bay) {
            const float bx = x - 20 + bay * 8;
            fillPolygon(c, {{bx, y - 14}, {bx + 7, y - 14}, {bx + 7, y}, {bx, y}}, rgb(40, 120, 70));
            fillPolygon(c, {{bx + 1.2f, y - 12}, {bx + 5.8f, y - 12}, {bx + 5.8f, y}, {bx + 1.2f, y}}, rgb(190, 220, 200));
        }
        line(c, x - 21, y - 15, x + 20, y - 15, 2.5f, rgb(30, 90, 54));
    } else if (name == "jumps") {
        for (int j = 0; j < 3; ++j) {
            // Only the foot of each jump goes through the projection. The jump itself is drawn in
            // picture pixels, facing the viewer.
            auto [x, y] = iso.at(300.0f + j * 30, 110);
            fillPolygon(c, {{x - 9, y}, {x + 9, y}, {x + 7, y - 7}, {x - 7, y - 7}}, rgb(64, 98, 50));
            line(c, x - 10, y - 7, x + 10, y - 7, 1.5f, rgb(246, 246, 240));
        }
    } else if (name == "trees") {
        // x, y and crown radius in picture pixels, not ground coordinates, which places the trees
        // near the left and right edges.
        const float places[][3] = {{18, 60, 12}, {36, 30, 10}, {470, 70, 13}, {494, 120, 11}, {10, 170, 12},
                                   {486, 330, 14}, {460, 360, 11}, {30, 350, 13}};
        for (const auto& p : places) tree(c, p[0], p[1], p[2], rgb(60, 118, 50));
    }
    return c;
}

}  // namespace

// A failed picture does not stop the rest: &= still evaluates its right side, and the result is
// true only if all writes succeeded.
bool writeStablePictures(const std::filesystem::path& out) {
    const std::filesystem::path folder = out / "gfx/stables";
    bool ok = writePicture(background(), folder / "bg.png", true);
    for (int n = 1; n <= 4; ++n) {
        ok &= writePicture(stallRow(n), folder / ("stable_stall" + std::to_string(n) + ".png"), true);
        ok &= writePicture(stallHorses(n), folder / ("horses" + std::to_string(n) + ".png"), true);
    }
    // Each name serves both as the key for layer and as the file name.
    for (const char* name : {"feedbarn_1", "feedbarn_2", "mainstable", "corral", "feedbarn_grass", "pool", "office1",
                             "office2", "breedingstables", "staff1", "staff2", "staff3", "bushes", "carpark",
                             "carpark_upgrade", "treescarpark", "track_dirt", "rails_dirt", "startinggate", "rails",
                             "jumps", "trees"})
        ok &= writePicture(layer(name), folder / (std::string(name) + ".png"), true);
    for (int kind = 1; kind <= 3; ++kind)
        ok &= writePicture(vehicle(kind), folder / ("trailer" + std::to_string(kind) + ".png"), true);
    const Colour coats[5] = {rgb(124, 70, 36), rgb(70, 46, 32), rgb(176, 126, 74), rgb(150, 150, 150), rgb(40, 30, 26)};
    // Horses 2 and 4 graze, while 1, 3 and 5 hold their heads up.
    for (int n = 1; n <= 5; ++n)
        ok &= writePicture(standingHorse(coats[n - 1], n % 2 == 0), folder / ("horse_standing_" + std::to_string(n) + ".png"),
                           true);
    return ok;
}

}  // namespace artgen
