#include "tools/artgen/info_pictures.h"

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// The masthead over the news item: a light paper strip with a gold rule under it; the date is
// drawn on its left in dark type, the paper's name stands on its right.
Canvas newsMasthead(const std::string& bold) {
    Canvas c(579, 44);
    fillBox(c, 0, 0, 579, 40, rgb(246, 238, 216, 0.9f));
    fillBox(c, 0, 40, 579, 44, rgb(196, 150, 64));
    drawText(c, bold, "THE RACING NEWS", 14, 420, 14, rgb(120, 86, 30));
    return c;
}

// The link bullet: a small gold arrow pointing at the link line.
Canvas linkBullet() {
    Canvas c(16, 16);
    fillPolygon(c, {{3, 2}, {14, 8}, {3, 14}}, rgb(196, 150, 64));
    fillPolygon(c, {{5, 5}, {10.5f, 8}, {5, 11}}, rgb(250, 230, 170));
    return c;
}

Canvas lightFrame() {
    Canvas c(132, 100);
    fillShape(c, 0, 0, 132, 100, [](float x, float y) { return !(x >= 3 && x < 129 && y >= 3 && y < 97); },
              [](float, float y) { return mix(rgb(250, 240, 210), rgb(200, 180, 130), y / 100); });
    return c;
}

// The small name field of the data pages' summary panels: a light inset box.
Canvas summaryField() {
    Canvas c(220, 18);
    roundRect(c, 0, 0, 220, 18, 3, rgb(150, 130, 90), rgb(190, 170, 120));
    roundRect(c, 1.5f, 1.5f, 218.5f, 16.5f, 2, rgb(250, 246, 232), rgb(240, 234, 214));
    return c;
}

}  // namespace

bool writeInfoPictures(const std::filesystem::path& out, const std::string& bold) {
    bool ok = true;
    ok &= writePicture(newsMasthead(bold), out / "gfx/misc/news_back.png", true);
    ok &= writePicture(linkBullet(), out / "gfx/bullets/11.png", true);
    ok &= writePicture(lightFrame(), out / "gfx/portraits/horses/frame_light.png", true);
    ok &= writePicture(summaryField(), out / "gfx/input/9.png", true);
    return ok;
}

}  // namespace artgen
