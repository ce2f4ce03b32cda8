// Pictures of the shared screen drawing and the save-slot screen: the slot row panel, the backup
// tag strip, region badges, the history stack mark, the to-start, close and racing-code buttons,
// the portrait frame, medals and the star.
#include "tools/artgen/screen_pictures.h"

#include <cmath>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// A long row panel: a dark teal face with a gold rim.
Canvas slotPanel() {
    // The gold plate covers the whole canvas and the teal face is drawn over it 1.5 units in from
    // each edge, so the rim is simply what the face leaves uncovered. The order matters: drawn the
    // other way round, the gold would cover the face. The face's corner radius is 5 against 6 so
    // its corners roughly follow the outer ones.
    Canvas c(640, 34);
    roundRect(c, 0, 0, 640, 34, 6, rgb(196, 150, 64), rgb(150, 108, 40));
    roundRect(c, 1.5f, 1.5f, 638.5f, 32.5f, 5, rgb(40, 84, 102, 0.95f), rgb(18, 44, 58, 0.95f));
    return c;
}

Canvas tagStrip() {
    Canvas c(150, 14);
    roundRect(c, 0, 0, 150, 14, 4, rgb(250, 238, 200, 0.9f), rgb(222, 200, 150, 0.9f));
    return c;
}

// One base colour gives both ends of the shading, mixed with white for one and with black for the
// other, so a caller picks a single colour. The letters go on last, over the plate.
Canvas regionBadge(const std::string& bold, const std::string& letters, const Colour& colour) {
    Canvas c(20, 14);
    roundRect(c, 0, 0, 20, 14, 2, mix(colour, rgb(255, 255, 255), 0.2f), mix(colour, rgb(0, 0, 0), 0.3f));
    centredText(c, bold, letters, 8, rgb(255, 255, 255));
    return c;
}

// Two concentric discs centred on (13, 13): gold with radius 12.5, then the face with radius 11,
// which leaves a gold ring 1.5 wide. The glyph must come last or the face would hide it.
Canvas roundButton(const std::string& bold, const std::string& glyph, const Colour& face) {
    Canvas c(26, 26);
    fillShape(c, 0, 0, 26, 26, [](float x, float y) { return (x - 13) * (x - 13) + (y - 13) * (y - 13) <= 12.5f * 12.5f; },
              [](float, float) { return rgb(196, 150, 64); });
    // The shading runs over the full canvas height, not the disc's. The face spans y from 2 to 24,
    // so the blend goes from about 0.08 to 0.92 and never quite reaches either end colour.
    fillShape(c, 0, 0, 26, 26, [](float x, float y) { return (x - 13) * (x - 13) + (y - 13) * (y - 13) <= 11 * 11; },
              [&](float, float y) { return mix(mix(face, rgb(255, 255, 255), 0.25f), mix(face, rgb(0, 0, 0), 0.35f), y / 26); });
    centredText(c, bold, glyph, 13, rgb(255, 255, 255));
    return c;
}

Canvas stackMark() {
    Canvas c(24, 8);
    // The bar is 6 high with a corner radius of 3, so its ends are full half circles.
    roundRect(c, 2, 1, 22, 7, 3, rgb(230, 230, 230), rgb(150, 150, 150));
    return c;
}

Canvas portraitFrame() {
    Canvas c(100, 120);
    // The test is negated: it paints the 4-unit border and leaves the 92 by 112 opening untouched.
    // A change of canvas size must also change the limits 96 and 116 and the divisor 120.
    fillShape(c, 0, 0, 100, 120,
              [](float x, float y) { return !(x >= 4 && x < 96 && y >= 4 && y < 116); },
              [](float, float y) { return mix(rgb(214, 176, 96), rgb(140, 100, 40), y / 120); });
    return c;
}

// Both states share one shape and differ only in colour, red and gold when gained and greys when
// not, so one picture can replace the other without shifting.
Canvas medal(bool gained) {
    Canvas c(9, 14);
    const Colour ribbon = gained ? rgb(170, 30, 40) : rgb(110, 110, 110);
    const Colour disc = gained ? rgb(236, 190, 60) : rgb(160, 160, 160);
    fillShape(c, 0, 0, 9, 6, [](float x, float) { return x >= 2.5f && x < 6.5f; }, [&](float, float) { return ribbon; });
    // The disc reaches from y 5.3 to 13.7 and is drawn after the ribbon, which ends at 6, so it
    // covers the ribbon's lower end and no gap shows between them.
    fillShape(c, 0, 4, 9, 14, [](float x, float y) { return (x - 4.5f) * (x - 4.5f) + (y - 9.5f) * (y - 9.5f) <= 4.2f * 4.2f; },
              [&](float, float) { return disc; });
    return c;
}

Canvas star(const Colour& colour) {
    Canvas c(10, 10);
    std::vector<std::pair<float, float>> points;
    // Ten corners, 36 degrees apart, alternate between the outer radius 4.8 and the inner 2.0,
    // starting at -90 degrees. So i = 0 gives the tip (5, 0.5) and i = 5 the notch opposite it,
    // (5, 7.3).
    for (int i = 0; i < 10; ++i) {
        const float angle = static_cast<float>(i) * 3.14159265f / 5 - 3.14159265f / 2;
        const float r = i % 2 ? 2.0f : 4.8f;
        // The centre sits at 5.3 because the lowest tips reach only about 9.2, against 0.5 for the
        // top one; the shift evens out the margins.
        points.push_back({5 + r * std::cos(angle), 5.3f + r * std::sin(angle)});
    }
    fillShape(c, 0, 0, 10, 10, [&](float x, float y) { return insidePolygon(points, x, y); }, [&](float, float) { return colour; });
    return c;
}


// The "banned" mark: a red ring with a bar.
Canvas bannedMark() {
    Canvas c(20, 20);
    fillShape(c, 0, 0, 20, 20,
              [](float x, float y) {
                  const float d = (x - 10) * (x - 10) + (y - 10) * (y - 10);
                  const bool ring = d <= 9.5f * 9.5f && d >= 6.5f * 6.5f;
                  // The bar follows the diagonal where x and y grow together. Its limit of 1.8 on
                  // the difference makes it about 2.5 wide across, and the outer radius test stops
                  // it from sticking out past the ring.
                  const bool bar = std::abs((x - 10) - (y - 10)) < 1.8f && d <= 9.5f * 9.5f;
                  return ring || bar;
              },
              [](float, float) { return rgb(200, 30, 30); });
    return c;
}

// A dark frame around a horse's portrait.
Canvas darkFrame() {
    Canvas c(120, 90);
    // As in portraitFrame, only the border is painted, here 3 units wide in one flat colour.
    fillShape(c, 0, 0, 120, 90, [](float x, float y) { return !(x >= 3 && x < 117 && y >= 3 && y < 87); },
              [](float, float) { return rgb(30, 30, 34); });
    return c;
}

}  // namespace

// A small square table badge with a letter.
Canvas letterBadge(const std::string& bold, const std::string& letter, const Colour& colour) {
    Canvas c(14, 14);
    roundRect(c, 0, 0, 14, 14, 3, mix(colour, rgb(255, 255, 255), 0.25f), mix(colour, rgb(0, 0, 0), 0.3f));
    centredText(c, bold, letter, 9, rgb(255, 255, 255));
    return c;
}

bool writeScreenPictures(const std::filesystem::path& out, const std::string& bold) {
    // Results are gathered with &=, which does not short-circuit, so a failed write does not stop
    // the later ones. The return value tells that something failed, but not which picture.
    bool ok = true;
    ok &= writePicture(slotPanel(), out / "gfx/misc/panlong1.png", true);
    ok &= writePicture(tagStrip(), out / "gfx/misc/smalltextbak.png", true);
    // The shipped regions in the localities file's order: Great Britain, France, the United
    // States, Ireland.
    const char* letters[4] = {"GB", "FR", "US", "IE"};
    // Matched by index with the letters above: region r uses entry r - 1 in both arrays, so they
    // must be reordered together.
    const Colour colours[4] = {rgb(30, 60, 150), rgb(150, 30, 40), rgb(20, 120, 60), rgb(30, 140, 70)};
    for (int r = 1; r <= 4; ++r)
        ok &= writePicture(regionBadge(bold, letters[r - 1], colours[r - 1]), out / ("gfx/icons/n" + std::to_string(r) + ".png"), true);
    ok &= writePicture(stackMark(), out / "gfx/buttons/stackrepeat.png", true);
    ok &= writePicture(roundButton(bold, "<<", rgb(44, 92, 112)), out / "gfx/buttons/29.png", true);
    ok &= writePicture(roundButton(bold, "x", rgb(150, 40, 40)), out / "gfx/buttons/62.png", true);
    ok &= writePicture(roundButton(bold, "F", rgb(40, 120, 60)), out / "gfx/buttons/260.png", true);
    ok &= writePicture(roundButton(bold, "J", rgb(120, 70, 30)), out / "gfx/buttons/261.png", true);
    ok &= writePicture(portraitFrame(), out / "gfx/portraits/pframe.png", true);
    ok &= writePicture(medal(true), out / "gfx/icons/medal.png", true);
    ok &= writePicture(medal(false), out / "gfx/icons/medal0.png", true);
    ok &= writePicture(star(rgb(240, 200, 40)), out / "gfx/icons/star.png", true);
    ok &= writePicture(bannedMark(), out / "gfx/icons/banned.png", true);
    ok &= writePicture(darkFrame(), out / "gfx/portraits/horses/frame_dark.png", true);
    // The horse's status icons after its name, and the table icons of the shared cells.
    const Colour status[3] = {rgb(200, 160, 30), rgb(150, 150, 160), rgb(170, 100, 50)};
    for (int k = 1; k <= 3; ++k)
        ok &= writePicture(letterBadge(bold, std::to_string(k), status[k - 1]), out / ("gfx/icons/gs" + std::to_string(k) + ".png"), true);
    // Builds the path of a table icon from its number.
    const auto table = [&](int id) { return out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"); };
    const Colour owned[3] = {rgb(40, 110, 200), rgb(40, 150, 80), rgb(150, 80, 170)};
    // The two letters share a colour for each k: k = 0 writes 210 and 231, k = 2 writes 212 and
    // 233. The gold T at 230 is written separately below.
    for (int k = 0; k < 3; ++k) {
        ok &= writePicture(letterBadge(bold, "O", owned[k]), table(210 + k), true);
        ok &= writePicture(letterBadge(bold, "T", owned[k]), table(231 + k), true);
    }
    ok &= writePicture(letterBadge(bold, "T", rgb(200, 160, 30)), table(230), true);
    ok &= writePicture(star(rgb(240, 200, 40)), table(384), true);
    ok &= writePicture(letterBadge(bold, "P", rgb(120, 120, 130)), table(106), true);
    ok &= writePicture(letterBadge(bold, "N", rgb(60, 140, 160)), table(100), true);
    // The same four region badges again under two more number ranges: tables 280 to 283 and
    // buttons 270 to 273, so r = 1 gives 280 and 270.
    for (int r = 1; r <= 4; ++r) {
        ok &= writePicture(regionBadge(bold, letters[r - 1], colours[r - 1]), table(279 + r), true);
        ok &= writePicture(regionBadge(bold, letters[r - 1], colours[r - 1]), out / ("gfx/buttons/" + std::to_string(269 + r) + ".png"), true);
    }
    return ok;
}

}  // namespace artgen
