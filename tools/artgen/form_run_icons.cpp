// The table icons of a horse's runs in the form book (a win, a placing, the replay link and the
// form card link) and of the showcase season editor's meetings (evening, daytime) and prep races.
#include "tools/artgen/form_run_icons.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/screen_pictures.h"

namespace artgen {

bool writeFormRunIcons(const std::filesystem::path& out, const std::string& bold) {
    const auto table = [&](int id) { return out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"); };
    struct Badge {
        int id;
        const char* letter;
        Colour colour;
    };
    const Badge badges[] = {
        {200, "1", rgb(200, 160, 30)}, {201, "P", rgb(60, 130, 60)},  {266, "C", rgb(50, 90, 170)},
        {267, ">", rgb(170, 60, 50)},  {87, "E", rgb(70, 60, 140)},   {88, "D", rgb(210, 150, 30)},
        {370, "-", rgb(150, 150, 155)}, {371, "P", rgb(40, 140, 60)},
    };
    bool ok = true;
    for (const Badge& b : badges) ok &= writePicture(letterBadge(bold, b.letter, b.colour), table(b.id), true);
    return ok;
}

}  // namespace artgen
