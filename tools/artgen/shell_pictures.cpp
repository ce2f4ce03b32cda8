// The shell's own pictures: the menu bar's messages, next-player and save buttons, the two busy
// pictures of the catch-up and the building shown during a day skip (on the paper backdrop that
// extras.cpp draws).
#include "tools/artgen/shell_pictures.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {

namespace {

constexpr float kPi = 3.14159265f;

// A round picture button with a glyph, as the other picture buttons.
Canvas shellButton(const std::string& bold, const std::string& glyph, const Colour& tint) {
    Canvas c(40, 40);
    raisedFace(c, 0.5f, 0.5f, 39.5f, 39.5f, 19.5f, mix(kFaceTop, tint, 0.45f), mix(kFaceBottom, tint, 0.6f));
    const Mask m = textMask(bold, glyph, 22, 0, 0);
    drawMask(c, grow(m, 1), (40 - m.width) / 2, (40 - m.height) / 2 + 1, [](float, float) { return Colour{0, 0, 0, 0.6f}; });
    drawMask(c, m, (40 - m.width) / 2, (40 - m.height) / 2, [](float, float) { return rgb(255, 244, 214); });
    return c;
}

// The messages button: an envelope on the face.
Canvas messagesButton() {
    Canvas c(40, 40);
    raisedFace(c, 0.5f, 0.5f, 39.5f, 39.5f, 19.5f, kFaceTop, kFaceBottom);
    fillShape(c, 9, 12, 31, 28, [](float x, float y) { return x >= 9.5f && x <= 30.5f && y >= 12.5f && y <= 27.5f; },
              [](float, float) { return rgb(250, 246, 232); });
    const std::vector<std::pair<float, float>> flap = {{9.5f, 12.5f}, {30.5f, 12.5f}, {20, 21}};
    fillShape(c, 9, 12, 31, 22, [&](float x, float y) { return insidePolygon(flap, x, y); },
              [](float, float) { return rgb(214, 200, 170); });
    return c;
}

// One of the two busy pictures: a ring of dots, the bright dot a step further on the second.
Canvas busyPicture(int phase) {
    Canvas c(48, 48);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) / 8 * 2 * kPi;
        const float cx = 24 + 16 * std::cos(a), cy = 24 + 16 * std::sin(a);
        const bool lit = (i % 2) == phase;
        fillShape(c, 0, 0, 48, 48, [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < 20; },
                  [&](float, float) { return lit ? rgb(255, 214, 96) : rgb(120, 110, 90, 0.8f); });
    }
    return c;
}

// A stable block with its clock tower, shown while days pass.
Canvas buildingPicture() {
    const int w = 360, h = 240;
    Canvas c(w, h);
    const Colour brick = rgb(150, 72, 52), brickDark = rgb(112, 52, 40), roof = rgb(56, 62, 70), wood = rgb(92, 62, 36);
    fillShape(c, 20, 110, 340, 230, [](float x, float y) { return x >= 20 && x <= 340 && y >= 110 && y <= 230; },
              [&](float, float y) { return mix(brick, brickDark, (y - 110) / 120); });
    const std::vector<std::pair<float, float>> roofShape = {{10, 112}, {350, 112}, {320, 80}, {40, 80}};
    fillShape(c, 10, 80, 350, 113, [&](float x, float y) { return insidePolygon(roofShape, x, y); },
              [&](float, float y) { return mix(roof, rgb(30, 34, 40), (y - 80) / 32); });
    // The tower and its clock.
    fillShape(c, 150, 30, 210, 82, [](float x, float y) { return x >= 150 && x <= 210 && y >= 30 && y <= 82; },
              [&](float, float) { return brick; });
    const std::vector<std::pair<float, float>> spire = {{144, 32}, {216, 32}, {180, 4}};
    fillShape(c, 144, 4, 216, 33, [&](float x, float y) { return insidePolygon(spire, x, y); },
              [&](float, float) { return roof; });
    fillShape(c, 164, 40, 196, 72, [](float x, float y) { return (x - 180) * (x - 180) + (y - 56) * (y - 56) < 196; },
              [](float, float) { return rgb(246, 240, 220); });
    fillShape(c, 178, 44, 182, 57, [](float x, float y) { return x >= 179 && x <= 181 && y >= 45 && y <= 56; },
              [](float, float) { return rgb(20, 20, 20); });
    fillShape(c, 180, 54, 191, 58, [](float x, float y) { return x >= 180 && x <= 190 && y >= 55 && y <= 57; },
              [](float, float) { return rgb(20, 20, 20); });
    // Five stable doors with their open top halves.
    for (int i = 0; i < 5; ++i) {
        const float x0 = 40 + i * 60.0f;
        fillShape(c, static_cast<int>(x0), 150, static_cast<int>(x0) + 40, 230,
                  [&](float x, float y) { return x >= x0 && x <= x0 + 40 && y >= 150 && y <= 230; },
                  [&](float, float y) { return y < 185 ? rgb(24, 18, 14) : wood; });
        fillShape(c, static_cast<int>(x0), 184, static_cast<int>(x0) + 40, 188,
                  [&](float x, float y) { return x >= x0 && x <= x0 + 40 && y >= 184 && y <= 187; },
                  [](float, float) { return rgb(60, 40, 22); });
    }
    return c;
}

}  // namespace

bool writeShellPictures(const std::filesystem::path& out, const std::string& bold) {
    bool ok = writePicture(messagesButton(), out / "gfx/buttons/213.png", true);
    ok &= writePicture(shellButton(bold, ">", rgb(40, 110, 60)), out / "gfx/buttons/200.png", true);
    ok &= writePicture(shellButton(bold, "S", rgb(60, 80, 140)), out / "gfx/buttons/240.png", true);
    ok &= writePicture(busyPicture(0), out / "gfx/misc/b1.png", true);
    ok &= writePicture(busyPicture(1), out / "gfx/misc/b2.png", true);
    ok &= writePicture(buildingPicture(), out / "gfx/misc/building.png", true);
    return ok;
}

}  // namespace artgen
