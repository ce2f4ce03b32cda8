// Pictures of the information screens: the dark backdrops behind the season's leaders and the
// award rows, on which their light texts stand.
#include "tools/artgen/info_backdrops.h"

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

Canvas leaderBackdrop(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    roundRect(c, 0, 0, w, h, 8, rgb(196, 150, 64), rgb(150, 108, 40));
    roundRect(c, 2, 2, w - 2, h - 2, 7, rgb(36, 60, 74), rgb(14, 28, 38));
    return c;
}

}  // namespace

bool writeInfoBackdrops(const std::filesystem::path& out) {
    bool ok = writePicture(leaderBackdrop(1000, 110), out / "gfx/misc/topback.png", true);
    ok &= writePicture(leaderBackdrop(750, 60), out / "gfx/misc/topback_small.png", true);
    return ok;
}

}  // namespace artgen
