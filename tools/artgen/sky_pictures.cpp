// The sky pictures wrap round a sphere: x goes once round the horizon, y from the zenith (top) to
// a little below the horizon (bottom). Clouds come from tiling value noise, so every picture is
// seamless left to right and the cloud layers tile both ways.
#include "tools/artgen/sky_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

// Value noise on a lattice of period cells, smooth between its points, 0..1.
float latticeValue(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}

float tiledNoise(float u, float v, int period, uint32_t seed) {
    const float x = u * period, y = v * period;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    auto at = [&](int i, int j) { return latticeValue(((i % period) + period) % period, ((j % period) + period) % period, seed); };
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * s(fx);
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * s(fx);
    return a + (b - a) * s(fy);
}

// Octaves of tiling noise in u and v (each 0..1 over one tile), 0..1.
float clouds(float u, float v, int basePeriod, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    int period = basePeriod;
    for (int o = 0; o < octaves; ++o) {
        sum += tiledNoise(u, v, period, seed + static_cast<uint32_t>(o)) * amplitude;
        weight += amplitude;
        amplitude *= 0.5f;
        period *= 2;
    }
    return sum / weight;
}

float smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

struct SkyLook {
    Colour zenith, horizon, cloudLight, cloudDark;
    float cover;  // 0 clear .. 1 overcast
};

Canvas skySphere(const SkyLook& look, uint32_t seed) {
    const int w = 512, h = 256;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows down to 85 % reach the horizon; the rest is the haze below it.
        const float rise = std::max(0.0f, 1.0f - y / (0.85f * h));
        const Colour sky = mix(look.horizon, look.zenith, std::sqrt(rise));
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
            const float n = clouds(u, v, 4, 5, seed);
            const float cover = smooth(1.0f - look.cover, 1.2f - look.cover, n) * smooth(0.0f, 0.15f, rise + 0.05f);
            const Colour cloud = mix(look.cloudLight, look.cloudDark, std::clamp((n - 0.4f) * 1.6f, 0.0f, 1.0f));
            c.at(x, y) = mix(sky, cloud, cover * 0.92f);
        }
    }
    return c;
}

// A tiling cloud density in the red, green and blue alike.
Canvas cloudLayer(uint32_t seed, int period) {
    const int size = 256;
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float n = clouds(static_cast<float>(x) / size, static_cast<float>(y) / size, period, 5, seed);
            const float d = std::clamp((n - 0.2f) / 0.65f, 0.0f, 1.0f);
            c.at(x, y) = {d, d, d, 1};
        }
    return c;
}

// A falling drop's streak down the middle of its quad: a thread a fifth of the quad's width and
// half its height, faint and grey against the sky, fading out at both ends. The quad of a drop
// is some half a metre wide and four high; a wider, longer or brighter streak read as white bars
// rather than rain.
Canvas rainStreak() {
    Canvas c(16, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 16; ++x) {
            const float across = std::clamp(1.0f - std::fabs(x + 0.5f - 8.0f) / 1.6f, 0.0f, 1.0f);
            const float t = std::clamp(((y + 0.5f) / 64.0f - 0.25f) * 2.0f, 0.0f, 1.0f);
            const float along = std::pow(std::sin(3.14159f * t), 1.5f);
            c.at(x, y) = {0.72f, 0.76f, 0.82f, across * along * 0.4f};
        }
    return c;
}

Canvas softSpot(int size, const Colour& colour, float fall, uint32_t seed, float roughness) {
    Canvas c(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float n = roughness > 0 ? clouds(static_cast<float>(x) / size, static_cast<float>(y) / size, 4, 4, seed) : 1;
            const float a = std::pow(std::clamp(1.0f - r, 0.0f, 1.0f), fall) * (1 - roughness + roughness * n);
            c.at(x, y) = {colour.r, colour.g, colour.b, std::clamp(a * colour.a, 0.0f, 1.0f)};
        }
    return c;
}

}  // namespace

bool writeSkyPictures(const std::filesystem::path& out) {
    bool ok = true;
    const Colour dayZenith = rgb(56, 107, 209), dayHorizon = rgb(199, 219, 242);
    const Colour eveZenith = rgb(51, 66, 128), eveHorizon = rgb(250, 158, 92);
    struct Set {
        const char* name;
        int count;
        SkyLook look;
    } sets[] = {
        {"day_clear", 4, {dayZenith, dayHorizon, rgb(255, 255, 255), rgb(220, 226, 235), 0.0f}},
        {"day_lightcloud", 6, {dayZenith, dayHorizon, rgb(255, 255, 255), rgb(200, 206, 218), 0.3f}},
        {"day_cloudy", 6, {rgb(92, 122, 176), rgb(196, 206, 220), rgb(236, 238, 242), rgb(150, 156, 168), 0.55f}},
        {"day_heavycloud", 3, {rgb(110, 118, 132), rgb(170, 174, 182), rgb(190, 192, 198), rgb(96, 100, 110), 0.85f}},
        {"eve_lightcloud", 4, {eveZenith, eveHorizon, rgb(255, 214, 170), rgb(170, 120, 120), 0.3f}},
        {"eve_cloudy", 4, {rgb(60, 62, 96), rgb(214, 140, 100), rgb(228, 170, 140), rgb(110, 84, 96), 0.6f}},
    };
    uint32_t seed = 11;
    for (const Set& s : sets)
        for (int i = 1; i <= s.count; ++i) {
            SkyLook look = s.look;
            // Each variant of a set differs a little in its cover as well as in its clouds.
            look.cover = std::clamp(look.cover + 0.04f * (i - 1), 0.0f, 1.0f);
            if (s.look.cover == 0.0f) look.cover = 0.0f;
            ok &= writePicture(skySphere(look, seed++), out / "3D/sky" / (std::string(s.name) + std::to_string(i) + ".jpg"),
                               false);
        }
    // The course editor's sky over a new course, and the picture it gives the stands' windows.
    const Canvas spring = skySphere({dayZenith, dayHorizon, rgb(255, 255, 255), rgb(205, 212, 224), 0.35f}, 77);
    ok &= writePicture(spring, out / "3D/sky/sky_englishspring.jpg", false);
    ok &= writePicture(spring, out / "3D/sky_englishspring.jpg", false);
    // The cloud layers: the scene's copy and those of the two sky renderers' texture folders.
    const Canvas first = cloudLayer(101, 4), second = cloudLayer(202, 3);
    for (const char* folder : {"3D/sky", "3D/shaders/sky/Textures", "3D/shaders/sky2/media/textures"}) {
        ok &= writePicture(first, out / folder / "clouds1.png", false);
        ok &= writePicture(second, out / folder / "clouds2.png", false);
    }
    ok &= writePicture(rainStreak(), out / "3D/particles/rain.png", true);
    ok &= writePicture(softSpot(64, {1.0f, 0.95f, 0.8f, 1.0f}, 2.0f, 0, 0), out / "3D/particles/light.png", true);
    ok &= writePicture(softSpot(64, {0.55f, 0.42f, 0.28f, 0.9f}, 1.2f, 303, 0.6f), out / "3D/particles/fencehit.png", true);
    ok &= writePicture(softSpot(128, {0.62f, 0.62f, 0.64f, 0.7f}, 1.5f, 404, 0.5f), out / "3D/particles/smokebk6.png", true);
    return ok;
}

}  // namespace artgen
