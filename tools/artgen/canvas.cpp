// The shared drawing helpers of the picture generators (see canvas.h).
#include "tools/artgen/canvas.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/image/KImage.h"

namespace artgen {

Colour mix(const Colour& a, const Colour& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}


Colour rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

bool insidePolygon(const std::vector<std::pair<float, float>>& p, float x, float y) {
    bool in = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        if ((p[i].second > y) != (p[j].second > y) &&
            x < (p[j].first - p[i].first) * (y - p[i].second) / (p[j].second - p[i].second) + p[i].first)
            in = !in;
    }
    return in;
}

void fillPolygon(Canvas& c, const Points& p, const Colour& colour) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto [x, y] : p) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    fillShape(c, static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2,
              [&](float x, float y) { return insidePolygon(p, x, y); }, [&](float, float) { return colour; });
}

void fillEllipse(Canvas& c, float cx, float cy, float rx, float ry, const Colour& colour) {
    fillShape(c, static_cast<int>(cx - rx) - 1, static_cast<int>(cy - ry) - 1, static_cast<int>(cx + rx) + 2,
              static_cast<int>(cy + ry) + 2,
              [&](float x, float y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) < 1; },
              [&](float, float) { return colour; });
}

Mask textMask(const std::string& font, const std::string& text, int pixels, int tracking, int padding) {
    Mask m;
    FT_Library library;
    if (FT_Init_FreeType(&library)) return m;
    FT_Face face;
    if (FT_New_Face(library, font.c_str(), 0, &face)) {
        FT_Done_FreeType(library);
        return m;
    }
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels));
    const int ascender = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descender = static_cast<int>(-face->size->metrics.descender >> 6);
    int width = 0;
    for (char ch : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_DEFAULT)) continue;
        width += static_cast<int>(face->glyph->advance.x >> 6) + tracking;
    }
    m.width = width + padding * 2;
    m.height = ascender + descender + padding * 2;
    m.value.assign(static_cast<std::size_t>(m.width * m.height), 0.0f);
    int pen = padding;
    for (char ch : text) {
        if (FT_Load_Char(face, static_cast<unsigned char>(ch), FT_LOAD_RENDER)) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        const int left = pen + face->glyph->bitmap_left, top = padding + ascender - face->glyph->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                const int x = left + static_cast<int>(col), y = top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= m.width || y >= m.height) continue;
                float& v = m.value[static_cast<std::size_t>(y * m.width + x)];
                v = std::max(v, bm.buffer[row * static_cast<unsigned>(bm.pitch) + col] / 255.0f);
            }
        pen += static_cast<int>(face->glyph->advance.x >> 6) + tracking;
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return m;
}

// The mask grown by a radius (a round brush), for outlines and shadows.
Mask grow(const Mask& m, int radius) {
    Mask out = m;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            float best = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > radius + 0.5f) continue;
                    best = std::max(best, m.at(x + dx, y + dy) * std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
                }
            out.value[static_cast<std::size_t>(y * m.width + x)] = best;
        }
    return out;
}

bool writePicture(const Canvas& c, const std::filesystem::path& path, bool alpha) {
    std::filesystem::create_directories(path.parent_path());
    auto* pixels = new std::uint32_t[static_cast<std::size_t>(c.width * c.height)];
    for (int i = 0; i < c.width * c.height; ++i) {
        const Colour& p = c.pixels[static_cast<std::size_t>(i)];
        auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
        pixels[i] = kImagePixel(byte(p.r), byte(p.g), byte(p.b), alpha ? byte(p.a) : 255);
    }
    KImage image;
    image.setImage(c.width, c.height, alpha, pixels);
    unsigned char* data = nullptr;
    std::size_t size = 0;
    const long format = path.extension() == ".jpg"   ? kImageFormatJpeg
                        : path.extension() == ".tga" ? kImageFormatTga
                        : path.extension() == ".bmp" ? kImageFormatBmp
                                                     : kImageFormatPng;
    if (!image.encodeImage(format, data, size)) return false;
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    const bool ok = file && std::fwrite(data, 1, size, file) == size;
    if (file) std::fclose(file);
    delete[] data;
    return ok;
}

const Colour kFaceTop = rgb(44, 92, 112), kFaceBottom = rgb(18, 46, 60), kRim = rgb(196, 150, 64),
             kRimDark = rgb(92, 64, 22);

bool insideRounded(float x, float y, float x0, float y0, float x1, float y1, float r) {
    if (x < x0 || y < y0 || x > x1 || y > y1) return false;
    const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

void raisedFace(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& top, const Colour& bottom) {
    fillShape(c, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1,
              [&](float x, float y) { return insideRounded(x, y, x0, y0, x1, y1, r); },
              [&](float, float y) { return mix(kRim, kRimDark, (y - y0) / (y1 - y0)); });
    fillShape(c, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1,
              [&](float x, float y) { return insideRounded(x, y, x0 + 2, y0 + 2, x1 - 2, y1 - 2, std::max(r - 2, 0.5f)); },
              [&](float, float y) {
                  const float t = (y - y0) / (y1 - y0);
                  Colour p = mix(top, bottom, t);
                  if (y < y0 + 4) p = mix(p, rgb(255, 255, 255), 0.25f);
                  return p;
              });
}

void roundRect(Canvas& c, float x0, float y0, float x1, float y1, float r, const Colour& top, const Colour& bottom) {
    fillShape(c, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1,
              [&](float x, float y) { return insideRounded(x, y, x0, y0, x1, y1, r); },
              [&](float, float y) { return mix(top, bottom, (y - y0) / std::max(1.0f, y1 - y0)); });
}

Canvas rimmedBox(int w, int h, float r, float inset, const Colour& rimTop, const Colour& rimBottom, const Colour& top,
                 const Colour& bottom) {
    Canvas c(w, h);
    roundRect(c, 0, 0, static_cast<float>(w), static_cast<float>(h), r, rimTop, rimBottom);
    roundRect(c, inset, inset, w - inset, h - inset, std::max(0.5f, r - inset / 2), top, bottom);
    return c;
}

void centredText(Canvas& c, const std::string& font, const std::string& text, int pixels, const Colour& colour) {
    const Mask m = textMask(font, text, pixels, 0, 0);
    drawMask(c, m, (c.width - m.width) / 2, (c.height - m.height) / 2, [&](float, float) { return colour; });
}

void drawGoldWord(Canvas& c, const Mask& word, int x, int y) {
    const Colour goldLight = rgb(255, 236, 170), goldDark = rgb(196, 134, 28), brown = rgb(48, 26, 8);
    // The title's 150-pixel word has a 5-pixel outline; smaller words scale it down.
    const int outline = std::max(2, word.height / 40);
    drawMask(c, grow(word, outline * 9 / 5), x + outline + 1, y + outline * 8 / 5, [&](float, float) { return Colour{0, 0, 0, 0.45f}; });
    drawMask(c, grow(word, outline), x, y, [&](float, float) { return brown; });
    drawMask(c, word, x, y, [&](float, float yy) {
        const float t = yy / static_cast<float>(word.height);
        // A bright band across the upper third gives the letters a polished look.
        return t < 0.45f ? mix(goldLight, rgb(255, 214, 110), t / 0.45f) : mix(rgb(236, 170, 50), goldDark, (t - 0.45f) / 0.55f);
    });
}


static float segmentDistance(float x, float y, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay, len = dx * dx + dy * dy;
    const float t = len > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len, 0.0f, 1.0f) : 0.0f;
    const float px = ax + t * dx - x, py = ay + t * dy - y;
    return std::sqrt(px * px + py * py);
}

void fillCapsule(Canvas& c, float ax, float ay, float bx, float by, float r, const Colour& colour) {
    fillShape(c, static_cast<int>(std::min(ax, bx) - r) - 1, static_cast<int>(std::min(ay, by) - r) - 1,
              static_cast<int>(std::max(ax, bx) + r) + 2, static_cast<int>(std::max(ay, by) + r) + 2,
              [&](float x, float y) { return segmentDistance(x, y, ax, ay, bx, by) <= r; },
              [&](float, float) { return colour; });
}

void fillBox(Canvas& c, float x0, float y0, float x1, float y1, const Colour& colour) {
    fillShape(c, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1,
              [&](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, [&](float, float) { return colour; });
}

void drawText(Canvas& c, const std::string& font, const std::string& text, int pixels, int x, int y, const Colour& colour) {
    drawMask(c, textMask(font, text, pixels, 0, 0), x, y, [&](float, float) { return colour; });
}

Colour darker(const Colour& c, float by) { return mix(c, rgb(0, 0, 0, c.a), by); }
Colour lighter(const Colour& c, float by) { return mix(c, rgb(255, 255, 255, c.a), by); }

// Rows of a picture darkened every other line, the colours bled a little sideways, the corners
// dimmed: the look of a picture on a tube.
void televisionLook(Canvas& c, float scanline) {
    for (int y = 0; y < c.height; ++y) {
        Colour previous = c.at(0, y);
        for (int x = 0; x < c.width; ++x) {
            Colour p = mix(c.at(x, y), previous, 0.35f);
            previous = c.at(x, y);
            const float dx = (x - c.width / 2.0f) / (c.width * 0.6f), dy = (y - c.height / 2.0f) / (c.height * 0.6f);
            const float shade = std::clamp(1.05f - (dx * dx + dy * dy) * 0.35f, 0.5f, 1.0f) * (y % 2 ? 1 - scanline : 1);
            p.r *= shade;
            p.g *= shade;
            p.b *= shade;
            p.a = 1;
            c.at(x, y) = p;
        }
    }
}

}  // namespace artgen
