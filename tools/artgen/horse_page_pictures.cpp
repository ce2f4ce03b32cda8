#include "tools/artgen/horse_page_pictures.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/screen_pictures.h"

namespace artgen {
namespace {

// The condition panel: room for eight bars 190 high and the icon row below them.
Canvas conditionPanel() {
    Canvas c(132, 222);
    roundRect(c, 0, 0, 132, 222, 6, rgb(196, 150, 64), rgb(150, 108, 40));
    roundRect(c, 2, 2, 130, 220, 5, rgb(252, 246, 228, 0.95f), rgb(232, 220, 190, 0.95f));
    return c;
}

// The chart's plotting area: paper with faint rating lines.
Canvas chartBack() {
    Canvas c(476, 170);
    roundRect(c, 0, 0, 476, 170, 4, rgb(250, 248, 236, 0.9f), rgb(236, 232, 212, 0.9f));
    for (int k = 0; k < 10; ++k) fillBox(c, 45, 130.0f - 13.0f * k, 470, 131.0f - 13.0f * k, rgb(200, 196, 176, 0.6f));
    fillBox(c, 44, 6, 45, 146, rgb(90, 90, 90));
    fillBox(c, 44, 145, 470, 146, rgb(90, 90, 90));
    return c;
}

Canvas dot(const Colour& colour) {
    Canvas c(5, 5);
    fillEllipse(c, 2.5f, 2.5f, 2.5f, 2.5f, darker(colour, 0.4f));
    fillEllipse(c, 2.5f, 2.5f, 1.6f, 1.6f, colour);
    return c;
}

// A horizontal bar fill of the stats panel, shaded from the top.
Canvas statsBar(const Colour& colour) {
    Canvas c(32, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 32; ++x) c.at(x, y) = mix(lighter(colour, 0.35f), darker(colour, 0.3f), y / 6.0f);
    return c;
}

}  // namespace

bool writeHorsePagePictures(const std::filesystem::path& out, const std::string& bold) {
    const auto icon = [&](const char* name) { return out / ("gfx/icons/" + std::string(name) + ".png"); };
    bool ok = true;
    ok &= writePicture(conditionPanel(), out / "gfx/misc/statspan.png", true);
    ok &= writePicture(chartBack(), out / "gfx/misc/hd_graphback.png", true);
    // The potential row's two bars: absolute potential dark green, realised potential light green.
    ok &= writePicture(statsBar(rgb(30, 110, 50)), out / "gfx/misc/h_pbar5.png", true);
    ok &= writePicture(statsBar(rgb(150, 220, 130)), out / "gfx/misc/h_pbar6.png", true);
    ok &= writePicture(dot(rgb(230, 180, 20)), icon("won"), true);
    ok &= writePicture(dot(rgb(60, 60, 200)), icon("raced"), true);
    struct Badge {
        const char* name;
        const char* letter;
        Colour colour;
    };
    const Badge badges[] = {
        {"flat", "F", rgb(40, 150, 60)},       {"jumps", "C", rgb(120, 70, 30)},    {"hurd", "H", rgb(200, 120, 30)},
        {"fitness", "F", rgb(40, 140, 60)},    {"condition", "C", rgb(50, 90, 170)}, {"speed", "S", rgb(190, 50, 40)},
        {"stamina", "St", rgb(150, 80, 170)},  {"accel", "A", rgb(210, 150, 30)},   {"jump", "J", rgb(120, 70, 30)},
        {"trap", "T", rgb(60, 130, 130)},
    };
    for (const Badge& b : badges) ok &= writePicture(letterBadge(bold, b.letter, b.colour), icon(b.name), true);
    return ok;
}

}  // namespace artgen
