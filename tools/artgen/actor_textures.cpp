// The runners' textures (see actor_textures.h). The coats are shaded as a horse is lit from above:
// a brighter back, a darker belly, muscle tones and hair lying from nose to tail; bays and browns
// have dark points (lower legs, muzzle, mane line), the greys are dappled. The silks textures map
// every texel onto the 2D silks picture of the same design and take its pattern and shading there.
#include "tools/artgen/actor_textures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/silks_designs.h"
#include "tools/artgen/terrain_textures.h"

namespace artgen {
namespace {

float smoothStep(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Colour scaled(const Colour& c, float by) { return {c.r * by, c.g * by, c.b * by, c.a}; }

// A picture whose every pixel is the mean of n x n samples of paint (u, v), u and v 0..1 across it.
template <typename Paint>
Canvas sampled(int width, int height, int n, Paint paint) {
    Canvas c(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Colour sum{0, 0, 0, 0};
            for (int sy = 0; sy < n; ++sy)
                for (int sx = 0; sx < n; ++sx) {
                    const Colour p = paint((x + (sx + 0.5f) / n) / width, (y + (sy + 0.5f) / n) / height);
                    sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b, sum.a + p.a};
                }
            c.at(x, y) = scaled(sum, 1.0f / static_cast<float>(n * n));
            c.at(x, y).a = sum.a / static_cast<float>(n * n);
        }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Coats.

// Distance from (x, y) to the nearest of one point jittered in each unit cell, in cell units.
float nearestPoint(float x, float y, std::uint32_t seed) {
    const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
    float best = 2;
    for (int j = cy - 1; j <= cy + 1; ++j)
        for (int i = cx - 1; i <= cx + 1; ++i) {
            Noise n(seed ^ static_cast<std::uint32_t>(i * 73856093) ^ static_cast<std::uint32_t>(j * 19349663));
            const float px = static_cast<float>(i) + 0.15f + 0.7f * n.next(), py = static_cast<float>(j) + 0.15f + 0.7f * n.next();
            best = std::min(best, std::hypot(x - px, y - py));
        }
    return best;
}

struct CoatLook {
    const char* file;
    Colour base, points;
    float pointStrength;   // how far the legs, muzzle and mane line turn to the points' colour
    bool dappled;
    Colour dapple;
    std::uint32_t seed;
};

const std::array<CoatLook, 8> kCoatLooks = {{
    {"Horse_black_01_D.jpg", rgb(34, 30, 30), rgb(16, 14, 14), 0.6f, false, {}, 101},
    {"Horse_brown_01_D.jpg", rgb(122, 64, 32), rgb(26, 20, 18), 0.9f, false, {}, 211},        // bay
    {"Horse_brown_02_D.jpg", rgb(74, 44, 28), rgb(22, 16, 14), 0.85f, false, {}, 307},        // dark bay
    {"Horse_brown_03_D.jpg", rgb(150, 80, 38), rgb(96, 50, 26), 0.6f, false, {}, 401},        // chestnut
    {"Horse_brown_04_D.jpg", rgb(164, 100, 52), rgb(30, 22, 18), 0.9f, false, {}, 503},       // light bay
    {"Horse_brown_05_D.jpg", rgb(98, 50, 30), rgb(52, 28, 18), 0.7f, false, {}, 601},         // liver chestnut
    {"Horse_grey_01_D.jpg", rgb(118, 118, 116), rgb(56, 56, 58), 0.6f, true, rgb(178, 178, 174), 701},   // iron grey
    {"Horse_grey_02_D.jpg", rgb(176, 174, 170), rgb(96, 94, 92), 0.45f, true, rgb(226, 224, 220), 809},  // light grey
}};

Canvas coat(const CoatLook& look) {
    const auto tone = octaves(look.seed), hair = octaves(look.seed + 17);
    return sampled(kCoatWidth, kCoatHeight, 2, [&](float u, float v) {
        // Light from above: the back brightest, the belly and the inside of the legs darkest.
        float shade = 1.12f - 0.28f * smoothStep(0.0f, 0.55f, v) + 0.1f * smoothStep(0.6f, 0.9f, v);
        shade *= 0.9f + 0.2f * layered(tone, u * 2, v);                 // muscle tones
        shade *= 0.96f + 0.08f * hair[4].at(u * 0.5f, v * 4);          // hair lying along the body
        Colour p = scaled(look.base, shade);
        if (look.dappled) {
            // Round dapples of the base colour in a paler net across the body, fading on the head
            // and legs.
            const float d = nearestPoint(u * 36, v * 18, look.seed);
            const float body = smoothStep(0.1f, 0.25f, u) * (1 - smoothStep(0.45f, 0.65f, v));
            p = mix(p, scaled(look.dapple, shade), smoothStep(0.3f, 0.6f, d) * 0.75f * body);
        }
        // The points: the lower legs, the muzzle and the line of the mane.
        const float legs = smoothStep(0.66f, 0.8f, v), muzzle = 1 - smoothStep(0.02f, 0.07f, u);
        const float mane = (1 - smoothStep(0.02f, 0.05f, v)) * smoothStep(0.1f, 0.14f, u) * (1 - smoothStep(0.32f, 0.38f, u));
        p = mix(p, scaled(look.points, 0.9f + 0.2f * shade), std::max({legs, muzzle, mane}) * look.pointStrength);
        // The hooves.
        p = mix(p, rgb(44, 40, 38), smoothStep(0.94f, 0.96f, v));
        p.a = 1;
        return p;
    });
}

// Strands of mane and tail hair running down the texture, in a neutral dark that the coat tints.
Canvas hair() {
    const auto strands = octaves(907);
    return sampled(kHairSize, kHairSize, 2, [&](float u, float v) {
        const float s = strands[4].at(u * 2, v * 0.125f) * 0.6f + strands[3].at(u, v * 0.25f) * 0.4f;
        const float g = 0.12f + 0.22f * s + 0.06f * (1 - v);
        return Colour{g * 1.05f, g, g * 0.95f, 1};
    });
}

// ---------------------------------------------------------------------------------------------
// The saddle-cloth numbers.

Canvas numbers(const std::string& bold) {
    Canvas atlas(kNumbersSize, kNumbersSize);
    for (int k = 1; k <= 64; ++k) {
        Canvas cell(kNumberCell, kNumberCell, rgb(244, 244, 240));
        centredText(cell, bold, std::to_string(k), 34, rgb(18, 18, 24));
        const int x0 = (k - 1) % 8 * kNumberCell, y0 = (k - 1) / 8 * kNumberCell;
        for (int y = 0; y < kNumberCell; ++y)
            for (int x = 0; x < kNumberCell; ++x) atlas.at(x0 + x, y0 + y) = cell.at(x, y);
    }
    return atlas;
}

// ---------------------------------------------------------------------------------------------
// Silks.

Colour jerseyAt(const SilksDesign& s, const PicturePoint& p) {
    return jerseyShade(jerseyPattern(s.pattern, p.first, p.second) ? s.second : s.body, p.second);
}

Canvas silksBody(const SilksDesign& s) {
    return sampled(kJockeyBodySize, kJockeyBodySize, 3, [&](float u, float v) {
        if (v >= kTorsoShare) return jerseyAt(s, sleevePoint(u, (v - kTorsoShare) / (1 - kTorsoShare)));
        const float down = v / kTorsoShare;
        // The collar in the second colour, as on the picture.
        if (down < 0.04f) return darker(s.second, 0.1f);
        return jerseyAt(s, torsoPoint(u, down));
    });
}

Canvas silksHead(const SilksDesign& s) {
    const Colour skin = rgb(222, 178, 146);
    return sampled(kJockeyHeadSize, kJockeyHeadSize, 3, [&](float u, float v) {
        if (v < kCrownShare) {
            const PicturePoint p = crownPoint(u, v / kCrownShare);
            return capShade(capPattern(s.capPattern, p.first, p.second) ? s.capSecond : s.cap, p.second);
        }
        if (v < kPeakEnd) return darker(s.cap, 0.3f);
        // The face: a little shadow under the peak and towards the back of the head.
        const float under = 1 - smoothStep(kPeakEnd, kPeakEnd + 0.08f, v);
        const float round = std::fabs(u - 0.5f) * 2;
        return scaled(skin, 1 - 0.25f * under - 0.15f * round * round);
    });
}

}  // namespace

bool writeActorTextures(const std::filesystem::path& out, const std::string& bold) {
    const std::filesystem::path horses = out / "3D/race/horses", jockeys = out / "3D/race/jockeys";
    bool ok = true;
    for (const CoatLook& look : kCoatLooks) ok &= writePicture(coat(look), horses / look.file, false);
    ok &= writePicture(hair(), horses / "Hair_D.png", true);
    ok &= writePicture(numbers(bold), horses / "Numbers.png", true);
    for (int d = 1; d <= kSilksDesigns; ++d) {
        const SilksDesign s = silksDesign(d);
        ok &= writePicture(silksBody(s), jockeys / ("Jockey_body_D_" + std::to_string(d) + ".jpg"), false);
        ok &= writePicture(silksHead(s), jockeys / ("Jockey_head_D_" + std::to_string(d) + ".jpg"), false);
    }
    // Gently bumped: the folds of the silks and the lie of the coat's hair.
    ok &= writePicture(normals(1201, 3.0f), out / "3D/shaders/Jockey_body_N.tga", false);
    ok &= writePicture(normals(1301, 2.0f), out / "3D/shaders/Jockey_head_N.tga", false);
    ok &= writePicture(normals(1401, 2.5f), out / "3D/shaders/Horse_N.tga", false);
    return ok;
}

}  // namespace artgen
