/*
 * Draws the lettered buttons, the small table icons and the title line, and saves each under the
 * output folder. Two local helpers pair a numeric id with its label or letters, draw the picture
 * and fold the write's result into one shared flag. The ids become the file names.
 */
#include "tools/artgen/tool_pictures.h"

#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// A wide labelled button of the tool screens.
Canvas wordButton(const std::string& bold, const std::string& label, int width) {
    Canvas c(width, 56);
    // The outer rectangle remains visible as a gold rim, 2 pixels wide, round the blue face drawn
    // over it.
    roundRect(c, 0, 0, static_cast<float>(width), 56, 8, rgb(214, 176, 96), rgb(140, 100, 40));
    roundRect(c, 2, 2, static_cast<float>(width - 2), 54, 7, rgb(52, 96, 120), rgb(20, 46, 62));
    centredText(c, bold, label, 18, rgb(255, 244, 214));
    return c;
}

// A small square table icon with one or two letters.
Canvas letterIcon(const std::string& bold, const std::string& letters, const Colour& face) {
    Canvas c(16, 16);
    // The fill runs from a lighter to a darker tone of the one face colour passed in.
    roundRect(c, 0, 0, 16, 16, 3, lighter(face, 0.2f), darker(face, 0.3f));
    centredText(c, bold, letters, 10, rgb(255, 255, 255));
    return c;
}

Canvas titleLine(const std::string& bold) {
    Canvas c(520, 48);
    centredText(c, bold, "RACE KIT", 38, rgb(255, 226, 150));
    return c;
}

}  // namespace

bool writeToolPictures(const std::filesystem::path& out, const std::string& bold) {
    bool ok = true;
    // Captures ok by reference, so one failed write makes the final result false while the
    // remaining pictures are still attempted.
    const auto button = [&](int id, const std::string& label, int width) {
        ok &= writePicture(wordButton(bold, label, width), out / ("gfx/buttons/" + std::to_string(id) + ".png"), true);
    };
    button(64, "Race builder", 200);
    button(90, "Exported horses", 200);
    button(33, "Clear", 70);
    button(148, "Save", 90);
    button(136, "Create", 140);
    button(13, "Clear", 70);
    const auto iconPicture = [&](int id, const std::string& letters, const Colour& face) {
        ok &= writePicture(letterIcon(bold, letters, face), out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"), true);
    };
    iconPicture(250, "*", rgb(200, 150, 40));
    iconPicture(252, "*", rgb(200, 150, 40));
    iconPicture(251, "N", rgb(60, 120, 190));
    iconPicture(253, "W", rgb(120, 80, 170));
    // The ids 235, 262 and 263 are also used by writeStableTableIcons, with the same paths below
    // the output folder.
    iconPicture(235, "B", rgb(40, 150, 80));
    iconPicture(262, "-", rgb(130, 130, 130));
    iconPicture(263, "+", rgb(40, 150, 80));
    iconPicture(353, "X", rgb(190, 50, 40));
    iconPicture(366, "E", rgb(40, 120, 170));
    iconPicture(372, ">", rgb(220, 170, 40));
    iconPicture(383, "C", rgb(120, 90, 60));
    iconPicture(279, "-", rgb(90, 90, 90));
    ok &= writePicture(titleLine(bold), out / "gfx/misc/title_text.png", true);
    return ok;
}

}  // namespace artgen
