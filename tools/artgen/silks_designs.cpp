// The silks designs and their patterns (see silks_designs.h).
#include "tools/artgen/silks_designs.h"

#include <cmath>
#include <cstddef>

namespace artgen {

const std::array<Colour, 12> kSilkColours = {rgb(200, 30, 40),  rgb(30, 70, 170),   rgb(240, 200, 30), rgb(20, 130, 60),
                                             rgb(250, 250, 246), rgb(30, 30, 34),   rgb(230, 110, 30), rgb(120, 40, 140),
                                             rgb(90, 170, 220),  rgb(120, 30, 40),  rgb(236, 120, 170), rgb(110, 120, 40)};

SilksDesign silksDesign(int d) {
    const auto colour = [](int i) { return kSilkColours[static_cast<std::size_t>(i % 12)]; };
    SilksDesign s;
    const int first = (d * 5) % 12;
    const int step = 1 + (d / 12) % 11;   // never 0, so the two colours differ
    s.body = colour(first);
    s.second = colour(first + step);
    // The pattern turns on with every dozen designs as well, so that designs of one body colour
    // (every twelfth) differ in their pattern too, not only in the second colour.
    s.pattern = (d + 7 * (d / 12)) % 12;
    s.capPattern = (d / 3) % 4;
    s.cap = d % 2 ? s.second : s.body;
    s.capSecond = d % 2 ? s.body : s.second;
    return s;
}

bool jerseyPattern(int pattern, float x, float y) {
    switch (pattern) {
    case 1: return static_cast<int>((y - 10) / 4) % 2 == 1;                     // hoops
    case 2: return static_cast<int>(x / 4) % 2 == 1;                            // stripes
    case 3: return (x < 18) != (y < 20);                                        // quartered
    case 4: return std::fabs((x - 8) - (y - 10) * 0.9f) < 3.2f;                // sash
    case 5: return std::fmod(std::fabs(x - 18) + 40 - (y - 10) * 1.1f, 9) < 3.5f;   // chevrons
    case 6: {                                                                   // spots
        const float gx = std::fmod(x + (static_cast<int>(y / 6) % 2) * 3, 6) - 3, gy = std::fmod(y, 6) - 3;
        return gx * gx + gy * gy < 3.2f;
    }
    case 7: return x < 18;                                                      // halved
    case 8: return std::fabs(x - 18) < 4;                                       // a broad stripe
    case 9: return std::fabs(std::fmod(x + 40, 8) - 4) + std::fabs(std::fmod(y, 8) - 4) < 2.6f;   // diamonds
    case 10: return x < 8 || x > 28;                                            // sleeves
    case 11: return (std::fabs(x - 13) < 1.6f || std::fabs(x - 23) < 1.6f) && y < 26;   // braces
    default: return false;                                                      // plain
    }
}

bool capPattern(int capPattern, float x, float y) {
    switch (capPattern) {
    case 1: return static_cast<int>(y / 2.5f) % 2 == 1;                        // hooped
    case 2: return (x < 18) != (y < 5.5f);                                      // quartered
    case 3: return (x - 18) * (x - 18) + (y - 6) * (y - 6) < 5;                 // a spot
    default: return false;                                                      // plain
    }
}

Colour jerseyShade(const Colour& base, float y) { return mix(lighter(base, 0.15f), darker(base, 0.2f), (y - 10) / 22); }
Colour capShade(const Colour& base, float y) { return mix(lighter(base, 0.2f), darker(base, 0.15f), y / 10); }

namespace {

// The front half (0.25..0.75) across the picture from left to right, the back half mirrored.
float frontAcross(float u) {
    u -= std::floor(u);
    if (u < 0.25f) u = 0.5f - u;
    else if (u > 0.75f) u = 1.5f - u;
    return (u - 0.25f) * 2;
}

}  // namespace

PicturePoint torsoPoint(float u, float v) { return {8 + 20 * frontAcross(u), 10 + 21 * v}; }

// Along the arm from (29.5, 14) to (34.5, 20), round it a little way across; the height follows
// the arm alone, so that hoops ring the sleeve.
PicturePoint sleevePoint(float along, float around) { return {29.5f + 5 * along - 2.4f * (around - 0.5f), 14 + 6 * along}; }

PicturePoint crownPoint(float u, float down) { return {12 + 12 * frontAcross(u), 3 + 6 * down}; }

}  // namespace artgen
