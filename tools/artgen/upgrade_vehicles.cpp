#include "tools/artgen/upgrade_vehicles.h"

#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

constexpr int kHeight = 18;   // a list line is 19 pixels apart
constexpr float kGround = 15.0f;

void wheel(Canvas& c, float x) {
    fillEllipse(c, x, kGround, 2.8f, 2.8f, rgb(22, 22, 24));
    fillEllipse(c, x, kGround, 1.2f, 1.2f, rgb(150, 150, 156));
}

// A box body from x0 to x1 with a light top edge and a darker skirt.
void body(Canvas& c, float x0, float top, float x1, const Colour& colour) {
    roundRect(c, x0, top, x1, kGround - 1, 1.5f, lighter(colour, 0.25f), darker(colour, 0.2f));
    fillBox(c, x0 + 1, kGround - 3, x1 - 1, kGround - 1, darker(colour, 0.35f));
}

// A horse's head looking out of a window at x.
void headInWindow(Canvas& c, float x, float top) {
    fillBox(c, x, top + 2, x + 6, top + 6, rgb(40, 44, 52));
    fillEllipse(c, x + 3.5f, top + 4.5f, 2.2f, 1.6f, rgb(120, 76, 40));
}

// A single horse trailer on a drawbar, pulled to the right.
Canvas trailer() {
    Canvas c(36, kHeight);
    fillEllipse(c, 16, kGround + 2, 14, 1.2f, Colour{0, 0, 0, 0.3f});
    body(c, 3, 3, 27, rgb(196, 198, 204));
    fillPolygon(c, {{3, 3}, {27, 3}, {25, 1}, {5, 1}}, rgb(226, 228, 232));
    headInWindow(c, 18, 4);
    fillCapsule(c, 27, 12, 34, 13, 0.8f, rgb(60, 60, 64));
    wheel(c, 15);
    return c;
}

// A two-horse van with its cab on the right.
Canvas van() {
    Canvas c(46, kHeight);
    fillEllipse(c, 23, kGround + 2, 21, 1.2f, Colour{0, 0, 0, 0.3f});
    const Colour blue = rgb(46, 86, 150);
    body(c, 2, 2, 33, blue);
    headInWindow(c, 8, 3);
    headInWindow(c, 20, 3);
    fillPolygon(c, {{33, 5}, {40, 5}, {44, 10}, {44, 14}, {33, 14}}, lighter(blue, 0.1f));
    fillPolygon(c, {{35, 6}, {39.5f, 6}, {42.5f, 10}, {35, 10}}, rgb(150, 200, 230));
    wheel(c, 9);
    wheel(c, 38);
    return c;
}

// A large transporter: a long box with a cab over the front wheels.
Canvas transporter() {
    Canvas c(60, kHeight);
    fillEllipse(c, 30, kGround + 2, 28, 1.2f, Colour{0, 0, 0, 0.3f});
    const Colour red = rgb(150, 40, 36);
    body(c, 1, 0.5f, 46, red);
    fillBox(c, 3, 8, 44, 9, rgb(230, 200, 90));   // the livery stripe
    for (float x : {6.0f, 18.0f, 30.0f}) headInWindow(c, x, 1);
    fillPolygon(c, {{46, 3}, {53, 3}, {58, 9}, {58, 14}, {46, 14}}, lighter(red, 0.1f));
    fillPolygon(c, {{48, 4}, {52.5f, 4}, {56.5f, 9}, {48, 9}}, rgb(150, 200, 230));
    wheel(c, 8);
    wheel(c, 15);
    wheel(c, 52);
    return c;
}

}  // namespace

bool writeUpgradeVehiclePictures(const std::filesystem::path& out) {
    const std::filesystem::path folder = out / "gfx/misc";
    bool ok = writePicture(trailer(), folder / "v_1.png", true);
    ok &= writePicture(van(), folder / "v_2.png", true);
    ok &= writePicture(transporter(), folder / "v_3.png", true);
    return ok;
}

}  // namespace artgen
