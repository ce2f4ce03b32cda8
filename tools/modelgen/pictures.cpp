#include "tools/modelgen/pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/canvas.h"

namespace modelgen {

namespace {

using artgen::Canvas;
using artgen::Colour;
using artgen::rgb;

// Text centred in a box of the canvas.
void textIn(Canvas& c, const std::string& font, const std::string& text, int pixels, float x0, float y0, float x1,
            float y1, const Colour& colour) {
    const artgen::Mask m = artgen::textMask(font, text, pixels, 0, 0);
    const int x = static_cast<int>((x0 + x1 - static_cast<float>(m.width)) / 2);
    const int y = static_cast<int>((y0 + y1 - static_cast<float>(m.height)) / 2);
    artgen::drawMask(c, m, x, y, [&](float, float) { return colour; });
}

// A white board with a dark edge and a black number: a distance board's face, a stall's plate.
void numberPlate(Canvas& c, const std::string& font, const std::string& text, float x0, float y0, float x1,
                 float y1, int pixels) {
    artgen::fillBox(c, x0, y0, x1, y1, rgb(30, 30, 30));
    artgen::fillBox(c, x0 + 3, y0 + 3, x1 - 3, y1 - 3, rgb(248, 248, 244));
    textIn(c, font, text, pixels, x0, y0, x1, y1, rgb(12, 12, 12));
}

// A soft dark ellipse: alpha falls from the middle to nothing at the rim.
void softEllipse(Canvas& c, float cx, float cy, float rx, float ry, float strength) {
    const int x0 = static_cast<int>(cx - rx) - 1, x1 = static_cast<int>(cx + rx) + 2;
    const int y0 = static_cast<int>(cy - ry) - 1, y1 = static_cast<int>(cy + ry) + 2;
    for (int y = std::max(0, y0); y < std::min(c.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(c.width, x1); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d < 1) c.blend(x, y, Colour{0, 0, 0, strength * (1 - d * d)}, 1);
        }
}

struct Outfit {
    Colour hair, skin, top, legs, shoes;
};

Outfit outfit(int i) {
    const Colour hairs[] = {rgb(40, 28, 20), rgb(90, 60, 30), rgb(200, 170, 110), rgb(120, 120, 120), rgb(20, 20, 20)};
    const Colour skins[] = {rgb(232, 190, 160), rgb(210, 160, 120), rgb(150, 100, 70), rgb(96, 64, 44)};
    const Colour tops[] = {rgb(190, 30, 40),  rgb(30, 60, 150),  rgb(40, 120, 60), rgb(220, 200, 60),
                           rgb(230, 230, 230), rgb(60, 60, 70),   rgb(130, 70, 150), rgb(200, 110, 40),
                           rgb(90, 150, 200), rgb(120, 80, 50),  rgb(200, 90, 140), rgb(30, 30, 30),
                           rgb(160, 40, 40),  rgb(70, 110, 90),  rgb(220, 180, 150), rgb(40, 50, 110)};
    const Colour legs[] = {rgb(40, 50, 80), rgb(60, 60, 60), rgb(140, 120, 90), rgb(20, 20, 30), rgb(90, 70, 50)};
    return {hairs[i % 5], skins[(i * 3) % 4], tops[i % 16], legs[(i * 7) % 5], rgb(25, 20, 18)};
}

// A figure's colours down a box of the picture, band by band.
void paintOutfit(Canvas& c, float x0, float y0, float w, float h, const Outfit& o, artgen::Noise& noise) {
    const std::pair<ClothesBand, Colour> bands[] = {{kHair, o.hair}, {kSkin, o.skin}, {kTop, o.top}, {kLegs, o.legs},
                                                    {kShoes, o.shoes}};
    // Fill the whole box first, so that filtering between bands meets a neighbour's colour.
    for (int y = static_cast<int>(y0); y < static_cast<int>(y0 + h); ++y) {
        const float t = (static_cast<float>(y) + 0.5f - y0) / h;
        Colour col = o.shoes;
        for (const auto& [band, colour] : bands)
            if (t < (band.v1 + 0.01f)) {
                col = colour;
                break;
            }
        for (int x = static_cast<int>(x0); x < static_cast<int>(x0 + w); ++x) {
            const float f = 0.94f + 0.12f * noise.next();
            c.at(x, y) = Colour{std::fmin(1.0f, col.r * f), std::fmin(1.0f, col.g * f), std::fmin(1.0f, col.b * f), 1};
        }
    }
}

}  // namespace

std::string autumnPicture(int i) { return "autumn" + std::to_string(i + 1) + ".png"; }

bool writeBoardDigits(const std::filesystem::path& data, const PictureFonts& fonts) {
    // 8 cells a row of 1/8 x 1/8. A board's number n counts furlongs to go less one: n shows as
    // glyph n in furlongs, and "n x 200 + 200" in metres with each digit d as glyph d - 1. So
    // glyph g is the digit g + 1 in both: row 1 holds 1 to 8, row 2 the narrow zero of the metres
    // at u 0.175 to 0.245. Glyphs 8 and 9 fall past the right edge.
    constexpr int kSide = 512, kCell = kSide / 8;
    Canvas c(kSide, kSide);
    for (int g = 0; g < 8; ++g)
        numberPlate(c, fonts.bold, std::to_string(g + 1), static_cast<float>(g * kCell), 0,
                    static_cast<float>((g + 1) * kCell), kCell, 50);
    numberPlate(c, fonts.bold, "0", 0.175f * kSide, kCell, 0.245f * kSide, 2 * kCell, 40);
    return artgen::writePicture(c, data / "3D/Numbers.png", true);
}

bool writeStallNumbers(const std::filesystem::path& path, const PictureFonts& fonts) {
    constexpr int kSide = 512, kCell = kSide / 8;
    Canvas c(kSide, kSide, rgb(248, 248, 244));
    for (int m = 1; m <= 64; ++m) {
        const float x = static_cast<float>((m - 1) % 8 * kCell), y = static_cast<float>((m - 1) / 8 * kCell);
        numberPlate(c, fonts.bold, std::to_string(m), x, y, x + kCell, y + kCell, m < 10 ? 48 : 40);
    }
    return artgen::writePicture(c, path, false);
}

bool writeShadowBlob(const std::filesystem::path& path) {
    Canvas c(128, 128);
    softEllipse(c, 64, 64, 62, 62, 0.9f);
    return artgen::writePicture(c, path, true);
}

bool writeHorseShadows(const std::filesystem::path& path) {
    // The runners' blob shadows: cells 245/2048 of the width by 0.45 of the height, a gallop of
    // eight cells in the first row and four in the second; the quad's length runs along u.
    constexpr int kWidth = 1024, kHeight = 512;
    const float cellW = kWidth * 245.0f / 2048.0f, cellH = kHeight * 0.45f;
    // The runner's quad is laid centred under the horse's body, so the blob is centred in its cell.
    Canvas c(kWidth, kHeight);
    for (int phase = 0; phase < 12; ++phase) {
        const int column = phase < 8 ? phase : phase - 8, row = phase < 8 ? 0 : 1;
        const float x0 = static_cast<float>(column) * cellW, y0 = static_cast<float>(row) * cellH;
        const float cx = x0 + cellW * 0.5f, cy = y0 + cellH * 0.5f;
        const float a = static_cast<float>(phase) / 12 * 6.2832f;
        softEllipse(c, cx, cy, cellW * 0.3f, cellH * 0.12f, 0.85f);              // body
        softEllipse(c, cx + cellW * 0.33f, cy, cellW * 0.11f, cellH * 0.07f, 0.8f);  // head and neck
        // Legs reaching and gathering with the stride.
        for (int leg = 0; leg < 4; ++leg) {
            const float swing = std::sin(a + static_cast<float>(leg) * 1.57f) * cellW * 0.12f;
            const float lx = cx + (leg < 2 ? 0.2f : -0.2f) * cellW + swing, ly = cy + (leg % 2 ? 0.1f : -0.1f) * cellH;
            softEllipse(c, lx, ly, cellW * 0.05f, cellH * 0.05f, 0.7f);
        }
    }
    return artgen::writePicture(c, path, true);
}

bool writeToteFront(const std::filesystem::path& path, const PictureFonts& fonts) {
    // The tote's display: a title line over rows of unlit lamps. The one picture serves every
    // course and race, so it shows no runners' numbers or prices of its own.
    Canvas c(512, 128, rgb(8, 8, 10));
    artgen::fillBox(c, 0, 0, 512, 4, rgb(200, 160, 60));
    artgen::fillBox(c, 0, 124, 512, 128, rgb(200, 160, 60));
    textIn(c, fonts.bold, "TOTE  WIN  PLACE", 22, 0, 6, 512, 34, rgb(255, 200, 40));
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 62; ++column) {
            const int x = 8 + column * 8, y = 42 + row * 8;
            artgen::fillBox(c, x, y, x + 5, y + 5, rgb(28, 44, 28));
        }
    return artgen::writePicture(c, path, false);
}

bool writeCrowdClothes(const std::filesystem::path& path) {
    constexpr int kSide = 256, kCell = kSide / 4;
    Canvas c(kSide, kSide);
    artgen::Noise noise(5);
    for (int i = 0; i < 16; ++i)
        paintOutfit(c, static_cast<float>(i % 4 * kCell), static_cast<float>(i / 4 * kCell), kCell, kCell, outfit(i), noise);
    return artgen::writePicture(c, path, false);
}

bool writeCrowdFigure(const std::filesystem::path& path, int variant) {
    Canvas c(64, 64);
    artgen::Noise noise(static_cast<uint32_t>(11 + variant));
    paintOutfit(c, 0, 0, 64, 64, outfit(variant * 5 + 3), noise);
    return artgen::writePicture(c, path, false);
}

bool writeAutumnPictures(const std::filesystem::path& folder) {
    // Bark in the left quarter; the rest leaves in one season's colours, with gaps the alpha test
    // cuts out.
    const Colour leaves[kAutumnPictures][2] = {{rgb(200, 110, 30), rgb(150, 60, 20)},
                                               {rgb(210, 170, 50), rgb(160, 110, 30)},
                                               {rgb(170, 50, 30), rgb(110, 30, 20)},
                                               {rgb(120, 130, 40), rgb(80, 90, 30)}};
    for (int i = 0; i < kAutumnPictures; ++i) {
        Canvas c(128, 128);
        artgen::Noise noise(static_cast<uint32_t>(31 + i));
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const float n = noise.next();
                if (x < 32) {
                    const float f = 0.8f + 0.25f * n - ((x * 5 + y / 7) % 6 == 0 ? 0.2f : 0.0f);
                    c.at(x, y) = Colour{0.36f * f, 0.26f * f, 0.18f * f, 1};
                } else {
                    // Shaded darker towards the bottom, as the crown shades itself (drawn unlit).
                    const float t = static_cast<float>(y) / 127, lit = 1.1f - 0.45f * t;
                    const Colour base = artgen::mix(leaves[i][0], leaves[i][1], n);
                    c.at(x, y) = Colour{std::fmin(1.0f, base.r * lit), std::fmin(1.0f, base.g * lit),
                                        std::fmin(1.0f, base.b * lit), n < 0.12f ? 0.0f : 1.0f};
                }
            }
        if (!artgen::writePicture(c, folder / autumnPicture(i), true)) return false;
    }
    return true;
}

}  // namespace modelgen
