// The retained jockeys screen's dark panels, which its light texts stand on: the panel under the
// stable's apprentice and retainer, and the note of the apprentices' claims.
#include "tools/artgen/jockey_hiring_pictures.h"

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

Canvas darkPanel(int width, int height) {
    Canvas c(width, height);
    const float w = static_cast<float>(width) - 0.5f, h = static_cast<float>(height) - 0.5f;
    roundRect(c, 0, 0, w, h, 8, kRim, kRimDark);
    roundRect(c, 2, 2, w - 2, h - 2, 6, rgb(44, 52, 60, 0.96f), rgb(22, 28, 34, 0.96f));
    return c;
}

}  // namespace

bool writeJockeyHiringPictures(const std::filesystem::path& out) {
    bool ok = writePicture(darkPanel(920, 226), out / "gfx/misc/hireapprentice.png", true);
    ok &= writePicture(darkPanel(300, 96), out / "gfx/misc/appclaims.png", true);
    return ok;
}

}  // namespace artgen
