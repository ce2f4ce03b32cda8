// Panels and icons of the stable, auction and betting pages: the ante-post and multiple bet slip,
// the auction's lot information strip and bidding panels, the auction-day gavel, the out-to-grass
// field, the air-transport plane beside the stable's trailer, the news ticker's strip, and the
// empty picture of an input field that is written straight onto its page.
#include "tools/artgen/page_pictures.h"

#include <cmath>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// A slip of cream paper with a red heading band and faint ruled lines where the slip's texts go.
Canvas betSlip(const std::string& bold) {
    Canvas c(320, 300);
    roundRect(c, 0.5f, 0.5f, 319.5f, 299.5f, 6, rgb(250, 246, 232), rgb(236, 228, 206));
    roundRect(c, 4, 4, 316, 40, 4, rgb(196, 40, 40), rgb(150, 24, 28));
    const Mask title = textMask(bold, "BET SLIP", 18, 2, 0);
    drawMask(c, title, (320 - title.width) / 2, 22 - title.height / 2, [](float, float) { return rgb(255, 244, 226); });
    for (int y : {92, 126, 160, 194, 228}) fillBox(c, 12, static_cast<float>(y), 308, static_cast<float>(y) + 1, rgb(200, 186, 160));
    return c;
}

// A dark translucent strip or panel under light texts.
Canvas darkStrip(int w, int h) {
    Canvas c(w, h);
    roundRect(c, 0.5f, 0.5f, static_cast<float>(w) - 0.5f, static_cast<float>(h) - 0.5f, 5, rgb(34, 42, 52, 0.92f),
              rgb(18, 22, 30, 0.92f));
    return c;
}

// The auctioneer's gavel, for the stable menu's corner on auction days.
Canvas gavel() {
    Canvas c(24, 24);
    fillCapsule(c, 5, 19, 14, 10, 1.8f, rgb(120, 78, 40));
    fillCapsule(c, 11, 5, 20, 14, 4.2f, rgb(92, 56, 28));
    fillCapsule(c, 11, 5, 20, 14, 2.6f, rgb(150, 100, 54));
    fillBox(c, 2, 20, 14, 23, rgb(70, 44, 24));
    return c;
}

// A small aeroplane seen from the side: the horse flies abroad.
Canvas aeroplane() {
    Canvas c(48, 28);
    const Colour body = rgb(226, 230, 236), line = rgb(40, 80, 150);
    fillPolygon(c, {{6, 10}, {10, 4}, {14, 4}, {16, 12}}, body);          // the tail fin
    fillCapsule(c, 6, 14, 42, 14, 4.5f, body);                             // the fuselage
    fillPolygon(c, {{20, 15}, {30, 15}, {24, 26}, {18, 26}}, rgb(200, 206, 214));   // the wing
    fillBox(c, 10, 13, 40, 14.5f, line);                                   // the window line
    fillEllipse(c, 42, 13, 2.5f, 2, rgb(60, 70, 90));                      // the cockpit
    return c;
}

// A paddock: sky, a hedge-lined field and a post-and-rail fence.
Canvas outToGrass() {
    Canvas c(300, 297);
    for (int y = 0; y < c.height; ++y) {
        const float t = static_cast<float>(y) / 297.0f;
        const Colour fill = t < 0.4f ? mix(rgb(110, 160, 214), rgb(196, 220, 238), t / 0.4f)
                                     : mix(rgb(110, 168, 72), rgb(62, 116, 44), (t - 0.4f) / 0.6f);
        for (int x = 0; x < c.width; ++x) c.at(x, y) = fill;
    }
    Noise n(4242);
    for (int i = 0; i < 14; ++i) fillEllipse(c, 300 * n.next(), 119, 18 + 16 * n.next(), 10 + 10 * n.next(), rgb(52, 92, 46));
    fillBox(c, 0, 200, 300, 205, rgb(236, 232, 222));
    fillBox(c, 0, 225, 300, 230, rgb(236, 232, 222));
    for (int x = 10; x < 300; x += 56) fillBox(c, static_cast<float>(x), 190, static_cast<float>(x) + 7, 250, rgb(220, 214, 200));
    return c;
}

// The ticker's strip: a dark band with a light rule along its top.
Canvas tickerStrip() {
    Canvas c(256, 24);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.at(x, y) = mix(rgb(28, 36, 46), rgb(12, 16, 22), static_cast<float>(y) / 24.0f);
    fillBox(c, 0, 0, 256, 1, rgb(196, 150, 64));
    return c;
}

}  // namespace

bool writePagePictures(const std::filesystem::path& out, const std::string& bold) {
    bool ok = writePicture(betSlip(bold), out / "gfx/misc/bslip3.png", true);
    ok &= writePicture(darkStrip(392, 40), out / "gfx/misc/auctioninfo1.png", true);
    ok &= writePicture(darkStrip(122, 92), out / "gfx/misc/aucmultipan.png", true);
    ok &= writePicture(outToGrass(), out / "gfx/misc/outtograss.png", false);
    ok &= writePicture(tickerStrip(), out / "gfx/misc/newsreel.png", false);
    ok &= writePicture(gavel(), out / "gfx/icons/auctiontoday.png", true);
    ok &= writePicture(aeroplane(), out / "gfx/stables/air.png", true);
    // An input field written on its page has no picture of its own: one clear pixel.
    ok &= writePicture(Canvas(1, 1), out / "gfx/input/0.png", true);
    return ok;
}

}  // namespace artgen
