// The editors draw these over the 3D view in a fixed 1024 x 768 layout: the scroll bar blits its
// groove's 7 x 408 and its thumb's 18 x 66 pixels whole, the layer list stretches its icons into
// 24-pixel boxes and the add icon into a 64-pixel tile, the wait screen stretches its backdrop
// over the screen and centres its card. Plain, flat shapes: they are working tools.
#include "tools/artgen/editor_pictures.h"

#include <cmath>

#include "tools/artgen/canvas.h"

namespace artgen {

namespace {

const Colour kInk = rgb(240, 240, 232), kSteel = rgb(70, 78, 92), kSteelDark = rgb(34, 38, 48);

// A 32 x 32 icon on a dark rounded face, its mark drawn by the caller in light ink.
template <typename Mark>
bool icon(const std::filesystem::path& path, const Colour& face, Mark mark) {
    Canvas c(32, 32);
    roundRect(c, 1, 1, 31, 31, 5, lighter(face, 0.15f), darker(face, 0.2f));
    mark(c);
    return writePicture(c, path, true);
}

Canvas scrollGroove() {
    Canvas c(8, 408);
    roundRect(c, 0, 0, 7, 408, 3, kSteelDark, darker(kSteelDark, 0.3f));
    fillBox(c, 3, 4, 4, 404, Colour{0, 0, 0, 0.5f});
    return c;
}

Canvas scrollThumb() {
    Canvas c(18, 66);
    roundRect(c, 0, 0, 18, 66, 5, lighter(kSteel, 0.35f), kSteel);
    for (int i = -1; i <= 1; ++i) fillBox(c, 4, 32.0f + i * 5, 14, 33.0f + i * 5, kSteelDark);
    return c;
}

// A line post's face: a white board with a bold letter over a coloured band.
Canvas linePost(const std::string& bold, const std::string& letter, const Colour& band) {
    Canvas c(64, 64, rgb(245, 245, 240));
    fillBox(c, 0, 44, 64, 64, band);
    fillBox(c, 0, 0, 64, 4, band);
    drawText(c, bold, letter, 34, 20, 6, rgb(20, 20, 24));
    return c;
}

// The finish post in the racing style: a chequer of red and white.
Canvas finishPost() {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) c.at(x, y) = ((x / 16 + y / 16) % 2) ? rgb(200, 24, 28) : rgb(245, 245, 240);
    return c;
}

// The wait screen's backdrop, stretched over the screen: a dusk sky over a green course.
Canvas waitBackdrop() {
    Canvas c(512, 384);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            c.at(x, y) = y < 230 ? mix(rgb(22, 34, 70), rgb(120, 110, 150), y / 230.0f)
                                 : mix(rgb(40, 96, 44), rgb(20, 60, 28), (y - 230) / 154.0f);
    // The rail sweeping round the bend.
    for (int x = 0; x < c.width; ++x) {
        const float y = 300 - 40 * std::sin(x / 512.0f * 3.14159f);
        fillBox(c, static_cast<float>(x), y, x + 1.0f, y + 3, rgb(240, 240, 236));
    }
    return c;
}

Canvas waitCard(const std::string& bold, const char* text = "Course editor - please wait", int width = 480) {
    Canvas c(width, 110);
    raisedFace(c, 2, 2, static_cast<float>(width - 2), 108, 12, kFaceTop, kFaceBottom);
    centredText(c, bold, text, 24, kInk);
    return c;
}

}  // namespace

bool writeEditorPictures(const std::filesystem::path& out, const std::string& bold) {
    const std::filesystem::path editor = out / "3D" / "editor";
    bool ok = writePicture(scrollGroove(), editor / "scrollBackground.png", true);
    ok &= writePicture(scrollThumb(), editor / "scrollbutton.png", true);
    ok &= writePicture(linePost(bold, "S", rgb(30, 140, 60)), editor / "start.jpg", false);
    ok &= writePicture(finishPost(), editor / "end.jpg", false);
    // The wait screen asks for its two pictures under "3d/editor", in lower case.
    const std::filesystem::path wait = out / "3d" / "editor";
    ok &= writePicture(waitBackdrop(), wait / "wp2.bmp", false);
    ok &= writePicture(waitCard(bold), wait / "wp2.png", true);
    // The race view's loading picture, over the screen a race is entered from.
    ok &= writePicture(waitCard(bold, "Going down to the start - please wait", 600), out / "3D" / "wp2.png", true);
    const Colour red = rgb(150, 30, 30), blue = rgb(40, 70, 130), green = rgb(40, 110, 50);
    ok &= icon(editor / "close_button.png", red, [](Canvas& c) {
        fillCapsule(c, 10, 10, 22, 22, 2.2f, kInk);
        fillCapsule(c, 22, 10, 10, 22, 2.2f, kInk);
    });
    ok &= icon(editor / "up.png", blue, [](Canvas& c) { fillPolygon(c, {{16, 7}, {26, 21}, {6, 21}}, kInk); });
    ok &= icon(editor / "down.png", blue, [](Canvas& c) { fillPolygon(c, {{6, 11}, {26, 11}, {16, 25}}, kInk); });
    ok &= icon(editor / "plusIcon.png", green, [](Canvas& c) {
        fillBox(c, 14, 7, 18, 25, kInk);
        fillBox(c, 7, 14, 25, 18, kInk);
    });
    // A ring with an arrow head: turn the layer.
    ok &= icon(editor / "rotate.png", blue, [](Canvas& c) {
        fillShape(c, 0, 0, 32, 32,
                  [](float x, float y) {
                      const float d = std::hypot(x - 16, y - 16);
                      return d > 6.5f && d < 10 && !(x > 16 && y < 16);
                  },
                  [](float, float) { return kInk; });
        fillPolygon(c, {{16, 2}, {23, 8}, {16, 14}}, kInk);
    });
    // Two squares, small inside large, with a diagonal: scale the layer.
    ok &= icon(editor / "scale.png", blue, [](Canvas& c) {
        fillShape(c, 0, 0, 32, 32, [](float x, float y) { return x > 6 && x < 26 && y > 6 && y < 26 && !(x > 8 && x < 24 && y > 8 && y < 24); },
                  [](float, float) { return kInk; });
        fillBox(c, 8, 16, 16, 24, kInk);
        fillCapsule(c, 14, 18, 22, 10, 1.5f, kInk);
    });
    return ok;
}

}  // namespace artgen
