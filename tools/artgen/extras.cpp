// The pop-ups' and small widgets' pictures: the tip box, the tutorial page, its pointer arrow and
// hint bubble, the tables' sort mark, the list boxes' scroll arrows, the achievements list's marks
// and the paper backdrop.
#include "tools/artgen/extras.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

Colour shadeOf(const Colour& c, float towardsWhite) { return mix(c, rgb(255, 255, 255), towardsWhite); }

const Colour kPaper = rgb(250, 244, 222), kPaperShade = rgb(232, 220, 186), kInk = rgb(40, 34, 24);

// The tip box: drawn stretched in three parts (2-pixel ends), so its ends carry the border.
Canvas tipBox() {
    Canvas c(320, 20);
    roundRect(c, 0, 0, 319.5f, 19.5f, 2, kRimDark, kRimDark);
    roundRect(c, 1, 1, 318.5f, 18.5f, 1.5f, rgb(255, 250, 232), kPaperShade);
    return c;
}

// The tutorial page: paper inside a raised frame, a title band at the top.
Canvas tutorialPage() {
    Canvas c(640, 420);
    raisedFace(c, 0.5f, 0.5f, 639.5f, 419.5f, 14, kFaceTop, kFaceBottom);
    roundRect(c, 12, 44, 627.5f, 407.5f, 8, kPaper, kPaperShade);
    fillShape(c, 24, 38, 616, 41, [](float, float) { return true; }, [](float, float) { return kRim; });
    return c;
}

// The pointer from a hint to its widget: a gold arrow pointing up.
Canvas tutorialArrow() {
    Canvas c(28, 36);
    const std::vector<std::pair<float, float>> arrow = {{14, 1}, {27, 16}, {19, 16}, {19, 35}, {9, 35}, {9, 16}, {1, 16}};
    fillShape(c, 0, 0, 28, 36, [&](float x, float y) { return insidePolygon(arrow, x, y); },
              [](float, float) { return kRimDark; });
    std::vector<std::pair<float, float>> inner;
    for (auto [x, y] : arrow) inner.push_back({14 + (x - 14) * 0.78f, 18 + (y - 18) * 0.86f});
    fillShape(c, 0, 0, 28, 36, [&](float x, float y) { return insidePolygon(inner, x, y); },
              [](float, float y) { return mix(rgb(255, 226, 140), kRim, y / 36); });
    return c;
}

// The hint bubble: its short form joins the top half to the last 25 rows, so the bottom corners
// lie within those rows.
Canvas hintBubble() {
    Canvas c(240, 120);
    roundRect(c, 0.5f, 0.5f, 239.5f, 119.5f, 10, kRimDark, kRimDark);
    roundRect(c, 2, 2, 238, 118, 8.5f, rgb(255, 252, 236), kPaperShade);
    return c;
}

// The sort mark beside a sortable heading: a small triangle pointing down.
Canvas sortMark() {
    Canvas c(10, 10);
    const std::vector<std::pair<float, float>> tri = {{1, 3}, {9, 3}, {5, 8.5f}};
    fillShape(c, 0, 0, 10, 10, [&](float x, float y) { return insidePolygon(tri, x, y); },
              [](float, float) { return rgb(255, 226, 140); });
    return c;
}

Canvas scrollArrow(bool up) {
    Canvas c(10, 7);
    const std::vector<std::pair<float, float>> tri =
        up ? std::vector<std::pair<float, float>>{{5, 0.5f}, {9.5f, 6.5f}, {0.5f, 6.5f}}
           : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {9.5f, 0.5f}, {5, 6.5f}};
    fillShape(c, 0, 0, 10, 7, [&](float x, float y) { return insidePolygon(tri, x, y); },
              [](float, float) { return kInk; });
    return c;
}

// The management screens' backdrop: warm paper with a faint grain, darker towards the edges.
Canvas paperBackdrop() {
    const int w = 1024, h = 768;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
            const float edge = std::clamp((dx * dx + dy * dy - 0.35f) * 0.5f, 0.0f, 0.35f);
            const float grain = std::sin(x * 1.7f + y * 0.3f) * std::sin(y * 2.3f - x * 0.2f) * 0.5f +
                                std::sin((x + y) * 0.05f) * 0.5f;
            Colour p = mix(rgb(238, 226, 196), rgb(222, 206, 170), 0.5f + grain * 0.25f);
            c.at(x, y) = mix(p, rgb(150, 124, 84), edge);
        }
    return c;
}

// The achievements list's marks: a gold rosette for a gained one, a grey one still to gain.
Canvas achievementMark(bool gained) {
    Canvas c(28, 28);
    const Colour ribbon = gained ? rgb(170, 40, 40) : rgb(110, 110, 110);
    const Colour face = gained ? rgb(240, 196, 70) : rgb(170, 170, 170);
    const Colour edge = gained ? kRimDark : rgb(80, 80, 80);
    const std::vector<std::pair<float, float>> tails = {{8, 14}, {12, 27}, {14, 23}, {16, 27}, {20, 14}};
    fillShape(c, 0, 0, 28, 28, [&](float x, float y) { return insidePolygon(tails, x, y); }, [&](float, float) { return ribbon; });
    fillShape(c, 0, 0, 28, 28, [](float x, float y) { return (x - 14) * (x - 14) + (y - 11) * (y - 11) < 100; },
              [&](float, float) { return edge; });
    fillShape(c, 0, 0, 28, 28, [](float x, float y) { return (x - 14) * (x - 14) + (y - 11) * (y - 11) < 72; },
              [&](float, float y) { return mix(shadeOf(face, 0.25f), face, y / 22); });
    return c;
}

}  // namespace

bool writeExtraPictures(const std::filesystem::path& out) {
    bool ok = writePicture(tipBox(), out / "gfx/ttips/1.png", true);
    ok &= writePicture(tutorialPage(), out / "gfx/tut/back.png", true);
    ok &= writePicture(tutorialArrow(), out / "gfx/tut/arrowup.png", true);
    ok &= writePicture(hintBubble(), out / "gfx/tut/tipback.png", true);
    ok &= writePicture(sortMark(), out / "gfx/icons/sorticon.png", true);
    // The list box sets' scroll arrows: the full-width set 1 and the compact set 4.
    for (const char* set : {"1", "4"}) {
        ok &= writePicture(scrollArrow(true), out / "gfx/lb" / (std::string(set) + "_au.png"), true);
        ok &= writePicture(scrollArrow(false), out / "gfx/lb" / (std::string(set) + "_ad.png"), true);
    }
    ok &= writePicture(paperBackdrop(), out / "gfx/oldschool/bd/paper1.jpg", false);
    ok &= writePicture(achievementMark(true), out / "gfx/tables/bmp/1093.png", true);
    ok &= writePicture(achievementMark(false), out / "gfx/tables/bmp/1095.png", true);
    return ok;
}

}  // namespace artgen
