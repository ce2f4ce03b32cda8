// The table icons of the declarations and training screens: the training regime's intensity,
// emphasis and special work, the gallop's choice and lead, the choice marks of the declarations
// lists, and the marks of the race list's rows.
#include "tools/artgen/stable_table_icons.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/screen_pictures.h"

namespace artgen {

bool writeStableTableIcons(const std::filesystem::path& out, const std::string& bold) {
    const auto table = [&](int id) { return out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"); };
    struct Badge {
        int id;
        const char* letter;
        Colour colour;
    };
    const Colour off = rgb(150, 150, 155), on = rgb(40, 140, 60), work = rgb(50, 90, 170), special = rgb(150, 80, 170),
                 mark = rgb(190, 120, 30);
    const Badge badges[] = {
        // Intensity 0 (a special regime runs) to 3, emphasis 1 to 3, special work 0 to 3.
        {49, "-", off}, {50, "1", work}, {51, "2", work}, {52, "3", work},
        {59, "-", off}, {60, "N", work}, {61, "S", work}, {62, "Q", work},
        {65, "-", off}, {66, "A", special}, {67, "S", special}, {68, "J", special},
        // The gallop: chosen, the lead, the horse shown, the all cell and the declarations link.
        {262, "", off}, {263, "G", on}, {270, "", off}, {271, "L", on}, {80, "", off}, {81, "i", work},
        {53, "*", mark}, {1091, "D", mark},
        // The declarations lists' choice marks and the race list's row marks.
        {3003, "", off}, {3004, "V", on}, {130, "", off}, {131, "V", on},
        {260, "A", rgb(120, 90, 60)}, {261, "T", rgb(60, 130, 60)}, {221, "P", rgb(40, 80, 200)},
        {360, "C", mark}, {135, "F", rgb(200, 160, 30)}, {314, "J", rgb(120, 70, 30)}, {315, "H", rgb(120, 70, 30)},
        {316, "F", rgb(120, 70, 30)}, {235, "B", on}, {321, "R", work}, {352, "$", mark}, {1000, "n", off},
        {1080, "!", mark}, {1070, "T", work}, {1069, "-", off},
    };
    bool ok = true;
    for (const Badge& b : badges) ok &= writePicture(letterBadge(bold, b.letter, b.colour), table(b.id), true);
    // Condition levels 0 to 3.
    const Colour levels[4] = {rgb(40, 150, 60), rgb(140, 170, 40), rgb(210, 150, 30), rgb(190, 50, 40)};
    for (int k = 0; k < 4; ++k) ok &= writePicture(letterBadge(bold, std::to_string(k + 1), levels[k]), table(102 + k), true);
    // The going class of a later meeting in the race list: firm, good, soft, heavy.
    const char* goings[4] = {"F", "G", "S", "H"};
    const Colour ground[4] = {rgb(170, 130, 60), rgb(60, 150, 60), rgb(60, 120, 170), rgb(90, 70, 140)};
    for (int k = 0; k < 4; ++k) ok &= writePicture(letterBadge(bold, goings[k], ground[k]), table(120 + k), true);
    return ok;
}

}  // namespace artgen
