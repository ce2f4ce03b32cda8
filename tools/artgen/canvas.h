// The drawing helpers the picture generators share: float canvases with straight alpha, shape
// coverage, FreeType text masks and the PNG/JPEG writer.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace artgen {

struct Colour {
    float r = 0, g = 0, b = 0, a = 1;
};

Colour mix(const Colour& a, const Colour& b, float t);
Colour rgb(int r, int g, int b, float a = 1);

// A picture of float pixels with straight alpha; drawing blends "over".
struct Canvas {
    int width, height;
    std::vector<Colour> pixels;
    Canvas(int w, int h, Colour fill = {0, 0, 0, 0}) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}
    Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void blend(int x, int y, const Colour& c, float coverage) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        const float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (a <= 0) return;
        Colour& d = at(x, y);
        const float out = a + d.a * (1 - a);
        if (out <= 0) return;
        d.r = (c.r * a + d.r * d.a * (1 - a)) / out;
        d.g = (c.g * a + d.g * d.a * (1 - a)) / out;
        d.b = (c.b * a + d.b * d.a * (1 - a)) / out;
        d.a = out;
    }
};

// Coverage of a shape given as an inside test, 4 x 4 samples a pixel.
template <typename Inside, typename Paint>
void fillShape(Canvas& c, int x0, int y0, int x1, int y1, Inside inside, Paint paint) {
    for (int y = std::max(0, y0); y < std::min(c.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(c.width, x1); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4)) ++hits;
            if (hits) c.blend(x, y, paint(static_cast<float>(x), static_cast<float>(y)), hits / 16.0f);
        }
}

bool insidePolygon(const std::vector<std::pair<float, float>>& p, float x, float y);

using Points = std::vector<std::pair<float, float>>;
void fillPolygon(Canvas& c, const Points& p, const Colour& colour);
void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Colour& colour);

// A coverage mask of text drawn with FreeType.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> value;
    float at(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0.0f : value[static_cast<std::size_t>(y * width + x)];
    }
};

Mask textMask(const std::string& font, const std::string& text, int pixels, int tracking, int padding);

// The mask grown by a radius (a round brush), for outlines and shadows.
Mask grow(const Mask& m, int radius);

template <typename Paint>
void drawMask(Canvas& c, const Mask& m, int x0, int y0, Paint paint) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const float v = m.at(x, y);
            if (v > 0) c.blend(x0 + x, y0 + y, paint(static_cast<float>(x), static_cast<float>(y)), v);
        }
}

bool writePicture(const Canvas& c, const std::filesystem::path& path, bool alpha);

// The GUI's look: a deep teal face inside a gold rim.
extern const Colour kFaceTop, kFaceBottom, kRim, kRimDark;
bool insideRounded(float x, float y, float x0, float y0, float x1, float y1, float r);
// A rounded face with its rim, shaded from top to bottom, with a light edge along the top.
void raisedFace(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& top, const Colour& bottom);
// A rounded rectangle shaded from top to bottom, without a rim.
void roundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& top, const Colour& bottom);
// A picture of a rounded box: the rim, and the face inset within it, each shaded top to bottom.
Canvas rimmedBox(int w, int h, float r, float inset, const Colour& rimTop, const Colour& rimBottom, const Colour& top,
                 const Colour& bottom);
// One line of text centred on the canvas.
void centredText(Canvas& c, const std::string& font, const std::string& text, int pixels, const Colour& colour);
// A word in the title's polished gold: a soft shadow, a brown outline and a bright upper band.
void drawGoldWord(Canvas& c, const Mask& word, int x, int y);

// A fixed noise source, so that every build draws the same pictures.
struct Noise {
    std::uint32_t state;
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 12345u) {}
    float next() {   // 0 .. 1
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / 16777216.0f;
    }
};

// A round-ended stroke from (ax, ay) to (bx, by), r wide on each side.
void fillCapsule(Canvas& c, float ax, float ay, float bx, float by, float r, const Colour& colour);
void fillBox(Canvas& c, float x0, float y0, float x1, float y1, const Colour& colour);
void drawText(Canvas& c, const std::string& font, const std::string& text, int pixels, int x, int y, const Colour& colour);
Colour darker(const Colour& c, float by);
Colour lighter(const Colour& c, float by);
// Rows of a picture darkened every other line, the colours bled a little sideways, the corners
// dimmed: the look of a picture on a tube.
void televisionLook(Canvas& c, float scanline);

}  // namespace artgen
