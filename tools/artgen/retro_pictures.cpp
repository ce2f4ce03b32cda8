// Pictures of the betting-shop mode, in the look of a late-1980s high-street bookmaker and a
// bedsit above the shops: the shop's backdrop with its wall of televisions, the screens' glass,
// the button column, labels, panels, smoke and customers; the slips, the coupon and the counter;
// the pub's fruit machine; the flat by day, by evening and after closing with the objects that
// light up under the pointer, the walking figure, the life panels and their icons; the TV's test
// card and the home computer's tape; the newspaper's front page and the first-run hints.
#include "tools/artgen/retro_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/front_end_pictures.h"

namespace artgen {
namespace {

constexpr int kLayoutWidth = 1920, kLayoutHeight = 1080;

// The screens of the shop's televisions, in backdrop pixels: the text of the race show is laid
// out in these sizes (nine board rows on the main set, the small sets' channels in 13-pixel text).
constexpr int kMainTvX = 609, kMainTvY = 85, kMainTvWidth = 768, kMainTvHeight = 352;
constexpr int kMiniTvWidth = 420, kMiniTvHeight = 260;
constexpr std::array<std::pair<int, int>, 4> kMiniTvAt = {{{115, 44}, {107, 346}, {1415, 44}, {1413, 347}}};

// The hub's television screen in the layout (its picture is the set's 640 x 400 canvas).
constexpr int kFlatTvX = 104, kFlatTvY = 669, kFlatTvWidth = 640, kFlatTvHeight = 400;

// The period palette's colours of the shop's and the flat's fittings.
const Colour kInk = rgb(20, 24, 60), kSlipPaper = rgb(250, 246, 228), kSlipRed = rgb(178, 24, 30);

std::string sibling(const std::string& font, const char* name) {
    const std::filesystem::path p = std::filesystem::path(font).parent_path() / name;
    return std::filesystem::exists(p) ? p.string() : font;
}

// Fills the whole picture through a colour function of the pixel (fast, one sample a pixel).
template <typename Paint>
void paintAll(Canvas& c, Paint paint) {
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.at(x, y) = paint(x, y);
}

// A plain rectangle in whole pixels, blended over.
void rect(Canvas& c, int x0, int y0, int x1, int y1, const Colour& colour) {
    for (int y = std::max(0, y0); y < std::min(c.height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(c.width, x1); ++x) c.blend(x, y, colour, 1);
}

void frameRect(Canvas& c, int x0, int y0, int x1, int y1, int t, const Colour& colour) {
    rect(c, x0, y0, x1, y0 + t, colour);
    rect(c, x0, y1 - t, x1, y1, colour);
    rect(c, x0, y0, x0 + t, y1, colour);
    rect(c, x1 - t, y0, x1, y1, colour);
}

void textCentred(Canvas& c, const std::string& font, const std::string& text, int pixels, int cx, int y, const Colour& colour) {
    const Mask m = textMask(font, text, pixels, 0, 0);
    drawMask(c, m, cx - m.width / 2, y, [&](float, float) { return colour; });
}

// A picture cut out of another, from (x, y) with the given size.
Canvas crop(const Canvas& from, int x, int y, int w, int h) {
    Canvas c(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (x + i >= 0 && y + j >= 0 && x + i < from.width && y + j < from.height)
                c.at(i, j) = from.pixels[static_cast<std::size_t>((y + j) * from.width + x + i)];
    return c;
}

// Draws a picture over another at (x, y).
void paste(Canvas& onto, const Canvas& what, int x, int y) {
    for (int j = 0; j < what.height; ++j)
        for (int i = 0; i < what.width; ++i) {
            const Colour& p = what.pixels[static_cast<std::size_t>(j * what.width + i)];
            onto.blend(x + i, y + j, {p.r, p.g, p.b, 1}, p.a);
        }
}

// Multiplies a picture's colours (lighting); alpha stays.
void shade(Canvas& c, const Colour& by) {
    for (Colour& p : c.pixels) {
        p.r *= by.r;
        p.g *= by.g;
        p.b *= by.b;
    }
}

// The highlight of an object under the pointer: its own pixels a little brighter, edged with a
// warm glow of its outline.
Canvas hoverHighlight(const Canvas& layer) {
    Mask m;
    m.width = layer.width;
    m.height = layer.height;
    for (const Colour& p : layer.pixels) m.value.push_back(p.a);
    const Mask halo = grow(m, 4);
    Canvas c(layer.width, layer.height);
    for (std::size_t i = 0; i < c.pixels.size(); ++i) {
        const float edge = std::max(0.0f, halo.value[i] - m.value[i] * 0.6f);
        c.pixels[i] = {1, 0.92f, 0.55f, edge * 0.9f};
    }
    Canvas lit = layer;
    for (Colour& p : lit.pixels) p = lighter(p, 0.12f);
    paste(c, lit, 0, 0);
    return c;
}

// ---------------------------------------------------------------------------------------------
// The betting shop.

// A television's glass: a dark, faintly blue tube with scan lines, brighter in the middle, in
// rounded corners; the show draws its own frames and text over it.
Canvas tvGlass(int w, int h, const Colour& tint) {
    Canvas c(w, h);
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 0, 0, static_cast<float>(w), static_cast<float>(h), 18); },
              [&](float x, float y) {
                  const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
                  const float centre = std::clamp(1 - (dx * dx + dy * dy) * 0.5f, 0.0f, 1.0f);
                  Colour p = mix(rgb(4, 6, 14), tint, centre);
                  if (static_cast<int>(y) % 3 == 0) p = darker(p, 0.3f);
                  return p;
              });
    return c;
}

// A television cabinet on the shop's wall: a brown plastic box with its dark bezel round the
// screen, a maker's badge and two knobs under it, hung from a black bracket.
void wallTelevision(Canvas& c, int sx, int sy, int sw, int sh, const std::string& bold, bool bracket) {
    const int pad = std::max(14, sw / 28), bottom = std::max(22, sh / 11);
    if (bracket) fillCapsule(c, sx + sw / 2.0f, static_cast<float>(sy - pad - 30), sx + sw / 2.0f, static_cast<float>(sy - pad), 7, rgb(24, 24, 26));
    roundRect(c, sx - pad - 2.0f, sy - pad - 2.0f, sx + sw + pad + 2.0f, sy + sh + bottom + 2.0f, 14, rgb(16, 14, 12), rgb(8, 7, 6));
    roundRect(c, static_cast<float>(sx - pad), static_cast<float>(sy - pad), static_cast<float>(sx + sw + pad),
              static_cast<float>(sy + sh + bottom), 12, rgb(96, 70, 48), rgb(58, 40, 28));
    roundRect(c, sx - 6.0f, sy - 6.0f, sx + sw + 6.0f, sy + sh + 6.0f, 20, rgb(30, 28, 28), rgb(18, 16, 16));
    paste(c, tvGlass(sw, sh, rgb(24, 34, 52)), sx, sy);
    // A faint glare up on the left of the glass.
    fillShape(c, sx, sy, sx + sw, sy + sh, [&](float x, float y) { return insideRounded(x, y, sx + 0.0f, sy + 0.0f, sx + sw + 0.0f, sy + sh + 0.0f, 18); },
              [&](float x, float y) {
                  const float gx = (x - sx - sw * 0.25f) / (sw * 0.3f), gy = (y - sy - sh * 0.2f) / (sh * 0.25f);
                  return Colour{1, 1, 1, 0.06f * std::exp(-(gx * gx + gy * gy))};
              });
    const int by = sy + sh + 6 + (bottom - 6) / 2;
    drawText(c, bold, "BELLTONE", std::max(10, bottom / 3), sx + 8, by - bottom / 5, rgb(206, 186, 150));
    for (int k = 0; k < 2; ++k) {
        const float kx = sx + sw - 20.0f - k * 26.0f;
        fillEllipse(c, kx, static_cast<float>(by), 8, 8, rgb(20, 18, 16));
        fillEllipse(c, kx - 1, by - 1.0f, 6, 6, rgb(170, 160, 150));
    }
}

// A punter seen from behind, watching the sets: the back of the head with its ears and hair, the
// neck, round shoulders and a coat with its collar and hanging arms, cut off by the window's foot.
void punter(Canvas& c, float x, float ground, float scale, const Colour& coat, const Colour& hair, bool cap) {
    const float s = scale, shoulder = ground - 170 * s, neck = ground - 196 * s;
    const Colour shadowed = darker(coat, 0.3f), skin = rgb(206, 160, 128);
    // The arms hang behind the body's outline, a little darker.
    for (int side = -1; side <= 1; side += 2)
        fillCapsule(c, x + side * 50 * s, shoulder + 14 * s, x + side * 56 * s, ground + 20 * s, 15 * s, shadowed);
    // The back: round shoulders narrowing a little to the waist.
    fillShape(c, static_cast<int>(x - 66 * s), static_cast<int>(shoulder - 12 * s), static_cast<int>(x + 66 * s) + 1, static_cast<int>(ground) + 1,
              [&](float px, float py) {
                  const float v = (py - shoulder) / s, u = std::fabs(px - x) / s;
                  if (v < -12) return false;
                  if (v < 20) return u < 48 + std::sqrt(std::max(0.0f, 400 - (20 - v) * (20 - v))) * 0.3f && (v > 0 || u < 46 + v * 0.6f + 12);
                  return u < 54 - (v - 20) * 0.04f;
              },
              [&](float px, float) { return mix(coat, shadowed, std::fabs(px - x) / (60 * s)); });
    // The seam down the back and the collar.
    fillBox(c, x - 1.2f * s, shoulder + 10 * s, x + 1.2f * s, ground, darker(coat, 0.2f));
    fillShape(c, static_cast<int>(x - 34 * s), static_cast<int>(shoulder - 16 * s), static_cast<int>(x + 34 * s) + 1,
              static_cast<int>(shoulder + 8 * s),
              [&](float px, float py) { return std::fabs(px - x) < 30 * s - (py - (shoulder - 14 * s)) * 0.4f && py > shoulder - 14 * s; },
              [&](float, float) { return lighter(coat, 0.12f); });
    // Neck, ears and the back of the head.
    fillBox(c, x - 13 * s, neck, x + 13 * s, shoulder - 8 * s, darker(skin, 0.15f));
    fillEllipse(c, x - 25 * s, neck - 22 * s, 5 * s, 8 * s, skin);
    fillEllipse(c, x + 25 * s, neck - 22 * s, 5 * s, 8 * s, skin);
    fillEllipse(c, x, neck - 26 * s, 25 * s, 29 * s, skin);
    fillShape(c, static_cast<int>(x - 27 * s), static_cast<int>(neck - 57 * s), static_cast<int>(x + 27 * s) + 1, static_cast<int>(neck),
              [&](float px, float py) {
                  const float dx = (px - x) / (26 * s), dy = (py - (neck - 27 * s)) / (30 * s);
                  return dx * dx + dy * dy < 1 && py < neck - 6 * s - std::fabs(px - x) * 0.15f;
              },
              [&](float, float py) { return mix(lighter(hair, 0.15f), hair, (py - (neck - 57 * s)) / (50 * s)); });
    if (cap) {
        // A flat cap pulled down at the back.
        fillEllipse(c, x, neck - 44 * s, 30 * s, 17 * s, rgb(96, 86, 70));
        fillBox(c, x - 29 * s, neck - 44 * s, x + 29 * s, neck - 36 * s, rgb(76, 68, 56));
    }
}

// The shop's backdrop: nicotine-yellow walls with wood panelling, a counter with its grille on
// the right, pinned-up racing pages, the wall of televisions (their screens placed where the
// show draws), a lino floor and a ledge with pens along the bottom.
Canvas shopBackdrop(const std::string& bold, const std::string& regular) {
    const int w = kLayoutWidth, h = kLayoutHeight;
    Canvas c(w, h);
    Noise n(1101);
    paintAll(c, [&](int x, int y) {
        if (y < 640) {
            const float stain = 0.06f * std::sin(x * 0.013f) * std::sin(y * 0.021f + 1.3f);
            Colour wall = mix(rgb(206, 184, 128), rgb(176, 150, 96), y / 640.0f + stain);
            if (y < 30) wall = darker(wall, 0.25f);
            return wall;
        }
        if (y < 820) {   // wood-effect panelling
            const float grain = 0.08f * std::sin(x * 0.7f + std::sin(y * 0.05f) * 6) + ((x % 160) < 3 ? -0.3f : 0.0f);
            return mix(rgb(112, 72, 40), rgb(84, 52, 28), 0.5f + grain);
        }
        // Brown and cream lino tiles running back to the wall.
        const float d = (y - 820) / 260.0f, cx = (x - w / 2.0f) / (0.6f + d);
        const bool tile = (static_cast<int>(std::floor(cx / 90)) + static_cast<int>(std::floor((y - 820) / (22 + d * 40)))) % 2 == 0;
        return darker(tile ? rgb(150, 120, 84) : rgb(112, 84, 56), 0.25f * (1 - d));
    });
    rect(c, 0, 636, w, 644, rgb(64, 40, 22));
    rect(c, 0, 816, w, 824, rgb(54, 32, 18));
    // Racing pages pinned along the wall, under and between the sets.
    for (int k = 0; k < 7; ++k) {
        const int px = 560 + k * 120 + static_cast<int>(n.next() * 10), py = 470 + static_cast<int>(n.next() * 20);
        rect(c, px + 4, py + 4, px + 104, py + 144, Colour{0, 0, 0, 0.25f});
        rect(c, px, py, px + 100, py + 140, rgb(236, 230, 210));
        rect(c, px + 6, py + 8, px + 94, py + 18, rgb(60, 60, 60));
        for (int line = 0; line < 10; ++line) rect(c, px + 6, py + 26 + line * 11, px + 40 + static_cast<int>(n.next() * 50), py + 29 + line * 11,
                                                     rgb(120, 116, 110));
        fillEllipse(c, px + 50.0f, py + 4.0f, 4, 4, rgb(190, 30, 30));
    }
    // The counter and its grille on the right, the price board on the left.
    rect(c, 1520, 610, 1920, 900, rgb(96, 60, 34));
    rect(c, 1520, 610, 1920, 626, rgb(140, 96, 58));
    for (int x = 1530; x < 1920; x += 26) rect(c, x, 380, x + 4, 610, rgb(120, 120, 126));
    rect(c, 1520, 376, 1920, 386, rgb(110, 110, 118));
    roundRect(c, 1600, 660, 1840, 720, 6, rgb(210, 40, 36), rgb(160, 24, 24));
    textCentred(c, bold, "BETS PAID HERE", 26, 1720, 674, rgb(255, 240, 200));
    roundRect(c, 20, 650, 500, 806, 4, rgb(34, 34, 40), rgb(24, 24, 28));
    drawText(c, bold, "TODAY'S SHOWS", 22, 40, 660, rgb(240, 220, 120));
    for (int row = 0; row < 4; ++row) {
        rect(c, 40, 698 + row * 24, 330, 716 + row * 24, rgb(220, 220, 220));
        rect(c, 370, 698 + row * 24, 480, 716 + row * 24, rgb(255, 210, 60));
    }
    drawText(c, regular, "NO PERSON UNDER 18", 16, 1560, 746, rgb(240, 230, 200));
    // The wall of televisions.
    wallTelevision(c, kMainTvX, kMainTvY, kMainTvWidth, kMainTvHeight, bold, true);
    for (const auto& [x, y] : kMiniTvAt) wallTelevision(c, x, y, kMiniTvWidth, kMiniTvHeight, bold, y < 100);
    // The ledge along the bottom, with the slips' pens on chains.
    rect(c, 0, 980, w, 1000, rgb(60, 38, 22));
    rect(c, 0, 1000, w, 1080, rgb(84, 54, 30));
    for (int k = 0; k < 6; ++k) {
        const float px = 220 + k * 300.0f;
        fillCapsule(c, px, 986, px + 46, 978, 3, rgb(30, 40, 130));
        for (int link = 0; link < 8; ++link) fillEllipse(c, px - link * 6.0f, 990 + std::sin(link * 0.8f) * 3, 2, 1.5f, rgb(170, 170, 170));
    }
    // A haze of smoke near the ceiling.
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < w; ++x) c.blend(x, y, rgb(230, 220, 190), 0.12f * (1 - y / 320.0f) * (0.7f + 0.3f * std::sin(x * 0.004f + y * 0.01f)));
    return c;
}

// A puff of cigarette smoke: a soft grey cloud (drawn four times larger and half see-through).
Canvas smokePuff(int kind) {
    const int w = 72, h = 48;
    Canvas c(w, h);
    Noise n(static_cast<std::uint32_t>(1200 + kind));
    for (int k = 0; k < 6 + kind * 2; ++k) {
        const float cx = 14 + n.next() * 44, cy = 14 + n.next() * 20, r = 8 + n.next() * 8;
        fillShape(c, static_cast<int>(cx - r) - 1, static_cast<int>(cy - r) - 1, static_cast<int>(cx + r) + 2, static_cast<int>(cy + r) + 2,
                  [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; },
                  [&](float x, float y) {
                      const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
                      return Colour{0.86f, 0.85f, 0.8f, 0.22f * (1 - d * d)};
                  });
    }
    return c;
}

// The customers in front: half-size layers of punters seen from behind (stretched over the
// window by the shop). They stand between the board of today's shows and the counter and no
// taller than the panelling, so the sets, the board and the pay sign stay in view.
Canvas customers(int layer) {
    const int w = kLayoutWidth / 2, h = kLayoutHeight / 2;
    Canvas c(w, h);
    Noise n(static_cast<std::uint32_t>(1300 + layer));
    const Colour coats[6] = {rgb(70, 60, 50), rgb(40, 46, 70), rgb(96, 80, 54), rgb(54, 64, 50), rgb(100, 40, 36), rgb(60, 60, 64)};
    const Colour hair[4] = {rgb(40, 30, 22), rgb(90, 70, 50), rgb(150, 150, 150), rgb(20, 18, 16)};
    const int count = 2 + layer;
    for (int k = 0; k < count; ++k) {
        const float x = w * (0.335f + 0.39f * (k + 0.3f + 0.4f * n.next()) / count);
        const float scale = 0.6f + 0.07f * layer + 0.08f * n.next();
        punter(c, x, static_cast<float>(h + 10), scale, coats[static_cast<std::size_t>(k + layer * 2) % 6],
               hair[static_cast<std::size_t>(k + layer) % 4], (k + layer) % 3 == 0);
    }
    return c;
}

// The button column's back: a dark wood panel with a brass edge.
Canvas buttonBack() { return rimmedBox(108, 376, 8, 3, rgb(150, 110, 50), rgb(96, 66, 28), rgb(52, 34, 20), rgb(30, 20, 12)); }

// A shop button: a bakelite key with an icon drawn by the caller above its word.
Canvas shopButton(const std::string& bold, const std::string& word, const Colour& face,
                  const std::function<void(Canvas&)>& icon) {
    Canvas c(96, 52);
    roundRect(c, 0.5f, 0.5f, 95.5f, 51.5f, 8, rgb(16, 12, 10), rgb(16, 12, 10));
    roundRect(c, 2, 2, 94, 50, 7, lighter(face, 0.25f), darker(face, 0.35f));
    roundRect(c, 4, 4, 92, 12, 4, Colour{1, 1, 1, 0.18f}, Colour{1, 1, 1, 0.0f});
    icon(c);
    textCentred(c, bold, word, 11, 48, 35, rgb(255, 248, 226));
    return c;
}

void iconArrows(Canvas& c, int count, bool bar) {
    const float x0 = 48 - count * 9.0f - (bar ? 3 : 0);
    for (int k = 0; k < count; ++k) {
        const float x = x0 + k * 18;
        fillPolygon(c, {{x, 8}, {x + 16, 19}, {x, 30}}, rgb(255, 240, 200));
    }
    if (bar) fillBox(c, x0 + count * 18 + 1, 8, x0 + count * 18 + 6, 30, rgb(255, 240, 200));
}

Canvas pausedSign(const std::string& bold) {
    Canvas c = rimmedBox(132, 36, 6, 2, rgb(120, 10, 10), rgb(120, 10, 10), rgb(230, 40, 34), rgb(170, 20, 20));
    fillBox(c, 12, 9, 18, 27, rgb(255, 255, 255));
    fillBox(c, 22, 9, 28, 27, rgb(255, 255, 255));
    drawText(c, bold, "PAUSED", 18, 38, 7, rgb(255, 255, 255));
    return c;
}

// A hover label: a short caption on a cream card with a dark edge.
Canvas hoverLabel(const std::string& bold, const std::string& text) {
    const Mask m = textMask(bold, text, 15, 0, 0);
    Canvas c(m.width + 20, m.height + 10);
    roundRect(c, 0, 0, m.width + 20.0f, m.height + 10.0f, 5, rgb(40, 30, 20), rgb(40, 30, 20));
    roundRect(c, 1.5f, 1.5f, m.width + 18.5f, m.height + 8.5f, 4, rgb(255, 248, 220), rgb(236, 220, 180));
    drawMask(c, m, 10, 5, [](float, float) { return rgb(50, 30, 20); });
    return c;
}

// A panel strip at the top of the window: black glass with a chrome edge.
Canvas topPanel(int w, int h) { return rimmedBox(w, h, 5, 2, rgb(180, 180, 186), rgb(100, 100, 108), rgb(30, 32, 40), rgb(10, 10, 14)); }

// The clock's back: a digital clock's green display window.
Canvas clockBack() { return rimmedBox(112, 44, 6, 4, rgb(60, 60, 64), rgb(30, 30, 34), rgb(14, 30, 16), rgb(6, 16, 8)); }

// The football channels' badge: a white ball on a blue shield.
Canvas footballLogo(const std::string& bold) {
    Canvas c(44, 18);
    roundRect(c, 0, 0, 44, 18, 3, rgb(240, 240, 255), rgb(200, 200, 230));
    fillEllipse(c, 9, 9, 6.5f, 6.5f, rgb(20, 20, 20));
    fillEllipse(c, 9, 9, 5.5f, 5.5f, rgb(255, 255, 255));
    fillPolygon(c, {{9, 6}, {11.5f, 8}, {10.5f, 11}, {7.5f, 11}, {6.5f, 8}}, rgb(20, 20, 20));
    drawText(c, bold, "FC", 11, 20, 2, rgb(20, 30, 140));
    return c;
}

// ---------------------------------------------------------------------------------------------
// Slips, the coupon and the counter.

// Fine pale-blue lines and a printed head, the look of a bookmaker's pad.
void slipPaper(Canvas& c, const std::string& bold, int headHeight, bool carbon) {
    roundRect(c, 0, 0, static_cast<float>(c.width), static_cast<float>(c.height), 3, rgb(120, 110, 90), rgb(120, 110, 90));
    fillBox(c, 1, 1, c.width - 1.0f, c.height - 1.0f, carbon ? rgb(252, 236, 214) : kSlipPaper);
    fillBox(c, 1, 1, c.width - 1.0f, static_cast<float>(headHeight), kSlipRed);
    int pixels = headHeight / 3;
    while (pixels > 7 && textMask(bold, "CORVANEL TURF ACCOUNTANTS", pixels, 0, 0).width > c.width - 12) --pixels;
    textCentred(c, bold, "CORVANEL TURF ACCOUNTANTS", pixels, c.width / 2, headHeight / 5, rgb(255, 246, 230));
    textCentred(c, bold, "BETTING SLIP", std::max(8, headHeight / 4), c.width / 2, headHeight * 3 / 5, rgb(255, 220, 200));
    for (int y = headHeight + 18; y < c.height - 10; y += 18) fillBox(c, 6, static_cast<float>(y), c.width - 6.0f, y + 1.0f, rgb(170, 196, 226));
    // The perforation along the top.
    for (int x = 4; x < c.width; x += 8) fillEllipse(c, static_cast<float>(x), 1, 1.6f, 1.6f, rgb(200, 190, 170));
}

Canvas bettingSlip(const std::string& bold, const std::string& regular) {
    Canvas c(250, 370);
    slipPaper(c, bold, 64, false);
    drawText(c, regular, "SELECTION", 11, 14, 78, kSlipRed);
    drawText(c, regular, "PRICE", 11, 14, 124, kSlipRed);
    drawText(c, regular, "STAKE", 11, 14, 146, kSlipRed);
    drawText(c, regular, "WIN  /  EACH WAY", 11, 14, 240, kSlipRed);
    drawText(c, regular, "TOTAL OUTLAY", 11, 130, 292, kSlipRed);
    fillBox(c, 10, 350, 240, 351, kSlipRed);
    // No betting tax is taken: the whole stake goes on and returns are paid in full at the price.
    drawText(c, regular, "No tax: returns paid in full", 9, 14, 354, rgb(120, 100, 90));
    return c;
}

// The football coupon's slip: the same pad, with room from under its head for the matches (the
// bet slip's printed boxes would stand under them).
Canvas couponSlip(const std::string& bold, const std::string& regular) {
    Canvas c(250, 370);
    slipPaper(c, bold, 64, false);
    drawText(c, regular, "SELECTIONS", 11, 14, 66, kSlipRed);
    fillBox(c, 10, 350, 240, 351, kSlipRed);
    drawText(c, regular, "No tax: returns paid in full", 9, 14, 354, rgb(120, 100, 90));
    return c;
}

Canvas smallSlip(const std::string& bold) {
    Canvas c(150, 236);
    slipPaper(c, bold, 44, true);
    fillBox(c, 8, 236 - 40.0f, 142, 236 - 39.0f, kSlipRed);
    return c;
}

// The cross over a losing slip: two strokes of a thick red marker.
Canvas loserCross() {
    Canvas c(112, 112);
    fillCapsule(c, 14, 16, 98, 96, 8, Colour{0.75f, 0.05f, 0.05f, 0.85f});
    fillCapsule(c, 96, 14, 18, 98, 8, Colour{0.75f, 0.05f, 0.05f, 0.85f});
    return c;
}

Canvas footballBall(int size) {
    Canvas c(size, size);
    const float r = size / 2.0f - 1, m = size / 2.0f;
    fillEllipse(c, m, m, r, r, rgb(20, 20, 20));
    fillShape(c, 0, 0, size, size, [&](float x, float y) { return (x - m) * (x - m) + (y - m) * (y - m) < (r - 1.5f) * (r - 1.5f); },
              [&](float x, float y) { return mix(rgb(255, 255, 255), rgb(190, 190, 190), (x + y) / (2.0f * size)); });
    const float p = r * 0.38f;
    Points pent;
    for (int i = 0; i < 5; ++i) {
        const float a = -1.5708f + i * 1.2566f;
        pent.push_back({m + p * std::cos(a), m + p * std::sin(a)});
    }
    fillPolygon(c, pent, rgb(20, 20, 20));
    for (int i = 0; i < 5; ++i) {
        const float a = -1.5708f + i * 1.2566f;
        fillCapsule(c, m + p * std::cos(a), m + p * std::sin(a), m + (r - 1) * std::cos(a), m + (r - 1) * std::sin(a), size / 40.0f + 0.6f,
                    rgb(20, 20, 20));
    }
    return c;
}

// A tick box on the slip with its word: WIN, E/W.
Canvas slipChoice(const std::string& bold, const std::string& word) {
    Canvas c(70, 30);
    roundRect(c, 0, 0, 70, 30, 4, kSlipRed, darker(kSlipRed, 0.3f));
    fillBox(c, 6, 6, 24, 24, rgb(255, 255, 255));
    frameRect(c, 6, 6, 24, 24, 2, darker(kSlipRed, 0.4f));
    drawText(c, bold, word, 13, 30, 7, rgb(255, 248, 230));
    return c;
}

Canvas submitButton(const std::string& bold) {
    Canvas c = rimmedBox(132, 36, 6, 2, rgb(20, 60, 24), rgb(20, 60, 24), rgb(70, 170, 80), rgb(30, 110, 40));
    centredText(c, bold, "SUBMIT BET", 14, rgb(255, 255, 255));
    return c;
}

// The coupon's outcome bullets: a home win, an away win, a draw.
Canvas outcomeBullet(const std::string& bold, const std::string& letter, const Colour& colour) {
    Canvas c(18, 18);
    fillEllipse(c, 9, 9, 8.5f, 8.5f, darker(colour, 0.5f));
    fillShape(c, 0, 0, 18, 18, [](float x, float y) { return (x - 9) * (x - 9) + (y - 9) * (y - 9) < 7.2f * 7.2f; },
              [&](float, float y) { return mix(lighter(colour, 0.3f), darker(colour, 0.2f), y / 18); });
    centredText(c, bold, letter, 10, rgb(255, 255, 255));
    return c;
}

// The counter seen close up for the slip screen: the wooden ledge, a pad of slips, a chained pen,
// an ashtray and the racing pages pinned on the panelling behind.
Canvas counterBackdrop(const std::string& bold) {
    const int w = kLayoutWidth, h = kLayoutHeight;
    Canvas c(w, h);
    paintAll(c, [&](int x, int y) {
        if (y < 300) return mix(rgb(190, 166, 112), rgb(160, 132, 84), y / 300.0f);
        const float grain = 0.1f * std::sin(x * 0.02f + std::sin(y * 0.013f) * 4) + 0.04f * std::sin(x * 0.31f + y * 0.05f);
        return mix(rgb(132, 88, 50), rgb(96, 62, 34), 0.5f + grain + (y - 300) / 1600.0f);
    });
    rect(c, 0, 296, w, 306, rgb(60, 38, 22));
    Noise n(1401);
    for (int k = 0; k < 9; ++k) {
        const int px = 40 + k * 210, py = 40 + static_cast<int>(n.next() * 20);
        rect(c, px, py, px + 170, py + 230, rgb(236, 230, 210));
        rect(c, px + 10, py + 12, px + 160, py + 30, rgb(40, 40, 40));
        for (int line = 0; line < 14; ++line) rect(c, px + 10, py + 40 + line * 13, px + 60 + static_cast<int>(n.next() * 90), py + 44 + line * 13,
                                                     rgb(110, 106, 100));
    }
    // A pad of slips on the left and one on the right, the pen and the ashtray.
    for (int k = 0; k < 4; ++k) rect(c, 180 - k * 3, 520 + k * 3, 480 - k * 3, 900 + k * 3, k == 3 ? kSlipPaper : rgb(230, 222, 200));
    rect(c, 171, 529, 471, 580, kSlipRed);
    textCentred(c, bold, "BETTING SLIP", 22, 321, 542, rgb(255, 240, 220));
    fillCapsule(c, 1480, 760, 1700, 640, 8, rgb(30, 40, 130));
    fillCapsule(c, 1480, 760, 1500, 750, 4, rgb(200, 200, 200));
    for (int link = 0; link < 20; ++link) fillEllipse(c, 1700 + link * 9.0f, 640 - std::sin(link * 0.3f) * 30, 4, 3, rgb(170, 170, 170));
    fillEllipse(c, 1600, 930, 120, 50, rgb(60, 60, 66));
    fillEllipse(c, 1600, 924, 100, 38, rgb(30, 30, 34));
    fillCapsule(c, 1560, 918, 1640, 906, 6, rgb(240, 236, 220));
    fillCapsule(c, 1630, 908, 1644, 905, 6, rgb(200, 120, 60));
    return c;
}

// ---------------------------------------------------------------------------------------------
// The fruit machine.

// The reels' symbols: cherries, a lemon, an orange, a plum, a bell, a bar, a seven and a melon.
Canvas fruitSymbol(int k, const std::string& bold) {
    Canvas c(67, 64, rgb(255, 255, 255));
    switch (k) {
    case 1:   // cherries
        fillCapsule(c, 24, 44, 34, 14, 1.6f, rgb(40, 110, 30));
        fillCapsule(c, 44, 44, 34, 14, 1.6f, rgb(40, 110, 30));
        fillEllipse(c, 37, 14, 8, 4, rgb(60, 150, 40));
        fillEllipse(c, 22, 46, 10, 10, rgb(200, 10, 20));
        fillEllipse(c, 44, 46, 10, 10, rgb(180, 0, 16));
        fillEllipse(c, 19, 42, 3, 2.5f, rgb(255, 140, 140));
        break;
    case 2:   // lemon
        fillEllipse(c, 33, 33, 23, 16, rgb(200, 170, 0));
        fillEllipse(c, 33, 32, 21, 14, rgb(250, 226, 40));
        fillEllipse(c, 10, 33, 4, 3, rgb(230, 200, 20));
        fillEllipse(c, 56, 33, 4, 3, rgb(230, 200, 20));
        break;
    case 3:   // orange
        fillEllipse(c, 33, 35, 20, 20, rgb(220, 110, 0));
        fillEllipse(c, 31, 33, 18, 18, rgb(250, 150, 20));
        fillEllipse(c, 36, 14, 7, 3.5f, rgb(40, 130, 40));
        break;
    case 4:   // plum
        fillEllipse(c, 33, 36, 17, 20, rgb(90, 20, 110));
        fillEllipse(c, 30, 34, 14, 17, rgb(130, 40, 150));
        fillCapsule(c, 33, 16, 37, 8, 1.6f, rgb(70, 60, 30));
        break;
    case 5:   // bell
        fillPolygon(c, {{33, 10}, {44, 18}, {47, 40}, {54, 48}, {12, 48}, {19, 40}, {22, 18}}, rgb(200, 150, 10));
        fillPolygon(c, {{33, 12}, {42, 19}, {44, 40}, {50, 46}, {16, 46}, {22, 40}, {24, 19}}, rgb(250, 206, 40));
        fillEllipse(c, 33, 52, 5, 4, rgb(200, 150, 10));
        break;
    case 6:   // bar
        roundRect(c, 6, 20, 61, 44, 4, rgb(20, 20, 20), rgb(20, 20, 20));
        centredText(c, bold, "BAR", 18, rgb(255, 255, 255));
        break;
    case 7: {   // seven
        const Mask m = textMask(bold, "7", 52, 0, 0);
        drawMask(c, grow(m, 2), (67 - m.width) / 2, (64 - m.height) / 2, [](float, float) { return rgb(90, 0, 0); });
        drawMask(c, m, (67 - m.width) / 2, (64 - m.height) / 2, [](float, float) { return rgb(230, 20, 30); });
        break;
    }
    default:   // melon
        fillEllipse(c, 33, 34, 26, 19, rgb(20, 100, 30));
        for (int s = -2; s <= 2; ++s) fillCapsule(c, 33 + s * 9.0f, 17, 33 + s * 9.0f, 51, 2, rgb(140, 200, 80));
        break;
    }
    return c;
}

// The cabinet: chrome and red, windows for the three reels where the reels are drawn behind it,
// the lamps' ladder on the left, the pay table above the reels and the button deck below them.
Canvas fruitCabinet(const std::string& bold, const std::string& regular) {
    const int w = 430, h = 530;
    Canvas c(w, h);
    roundRect(c, 0, 0, w, h, 22, rgb(200, 200, 206), rgb(110, 110, 118));
    roundRect(c, 6, 6, w - 6.0f, h - 6.0f, 18, rgb(180, 20, 30), rgb(110, 8, 14));
    roundRect(c, 18, 14, w - 18.0f, 80, 12, rgb(255, 220, 60), rgb(220, 150, 10));
    textCentred(c, bold, "LUCKY NAGS", 38, w / 2, 22, rgb(140, 10, 10));
    // The pay table.
    roundRect(c, 110, 92, 412, 216, 6, rgb(20, 20, 40), rgb(10, 10, 24));
    const char* pays[6] = {"7  7  7   200p", "BAR BAR BAR   100p", "3 LEMONS OR MELONS   GAMBLE 40p", "ANY OTHER THREE   GAMBLE 20p",
                           "FIRST TWO ALIKE   GAMBLE 10p", "GAMBLE DOUBLES UP TO 80p"};
    for (int i = 0; i < 6; ++i) drawText(c, regular, pays[i], 13, 122, 98 + i * 19, i < 2 ? rgb(255, 220, 60) : rgb(220, 220, 240));
    // The ladder's back and its rungs' values.
    roundRect(c, 22, 84, 102, 330, 8, rgb(20, 20, 30), rgb(10, 10, 16));
    // The reel windows (the reels are drawn behind the cabinet).
    roundRect(c, 120, 222, 373, 430, 8, rgb(230, 230, 236), rgb(150, 150, 160));
    for (int r = 0; r < 3; ++r) {
        const int x = 130 + 80 * r;
        for (int y = 230; y < 422; ++y)
            for (int xx = x; xx < x + 67; ++xx) c.at(xx, y) = {0, 0, 0, 0};
    }
    // The win line across the windows.
    for (int r = 0; r < 3; ++r) {
        const int x = 130 + 80 * r;
        rect(c, x - 6, 324, x, 328, rgb(230, 20, 20));
        rect(c, x + 67, 324, x + 73, 328, rgb(230, 20, 20));
    }
    roundRect(c, 22, 338, 102, 388, 6, rgb(20, 20, 30), rgb(10, 10, 16));
    // The button deck.
    roundRect(c, 14, 424, w - 14.0f, 522, 10, rgb(60, 60, 66), rgb(24, 24, 28));
    textCentred(c, regular, "5p A PLAY", 12, w / 2, 500, rgb(220, 220, 220));
    return c;
}

// A machine button: a square of coloured plastic, dim or lit from inside.
Canvas machineButton(const std::string& bold, const std::string& word, const Colour& colour, bool lit, int width) {
    Canvas c(width, 44);
    roundRect(c, 0, 0, static_cast<float>(width), 44, 6, rgb(20, 20, 20), rgb(20, 20, 20));
    const Colour face = lit ? lighter(colour, 0.45f) : darker(colour, 0.45f);
    roundRect(c, 2, 2, width - 2.0f, 42, 5, lighter(face, 0.2f), face);
    if (lit) {
        for (int y = 2; y < 42; ++y)
            for (int x = 2; x < width - 2; ++x) {
                const float dx = (x - width / 2.0f) / (width / 2.0f), dy = (y - 22) / 20.0f;
                c.blend(x, y, rgb(255, 255, 230), 0.35f * std::exp(-(dx * dx + dy * dy) * 2));
            }
    }
    const Mask m = textMask(bold, word, width > 60 ? 12 : 11, 0, 0);
    drawMask(c, m, (width - m.width) / 2, (44 - m.height) / 2, [&](float, float) { return lit ? rgb(60, 20, 0) : rgb(220, 210, 190); });
    return c;
}

// A lamp of the machine: a lit panel with its word (drawn dim when out).
Canvas machineLamp(const std::string& bold, const std::string& word, const Colour& colour, int w, int h) {
    Canvas c(w, h);
    roundRect(c, 0, 0, static_cast<float>(w), static_cast<float>(h), 4, darker(colour, 0.5f), darker(colour, 0.5f));
    roundRect(c, 2, 2, w - 2.0f, h - 2.0f, 3, lighter(colour, 0.4f), colour);
    // The word in the largest size up to 14 px that stands inside the lamp's rim.
    Mask m = textMask(bold, word, std::min(14, h - 6), 0, 0);
    for (int size = std::min(14, h - 6) - 1; m.width > w - 6 && size >= 6; --size) m = textMask(bold, word, size, 0, 0);
    drawMask(c, m, (w - m.width) / 2, (h - m.height) / 2, [](float, float) { return rgb(40, 10, 0); });
    return c;
}

// ---------------------------------------------------------------------------------------------
// The flat above the shops.

enum class Period { Day, Evening, Closed };

struct Light {
    Colour room;      // multiplies the room's colours
    Colour skyTop, skyLow;
    bool lamps;       // the shops' windows and the street lamps lit
};

Light lightOf(Period p) {
    switch (p) {
    case Period::Day: return {rgb(255, 255, 255), rgb(110, 170, 230), rgb(200, 226, 246), false};
    case Period::Evening: return {rgb(206, 176, 146), rgb(60, 50, 110), rgb(240, 140, 80), true};
    default: return {rgb(110, 110, 150), rgb(8, 10, 30), rgb(30, 30, 60), false};
    }
}

// The rectangles of the hub's objects in the layout, and which of them each period shows.
struct HubObject {
    int id, x, y, w, h;
    Period period;   // the backdrop the object is cut from
    bool shut;       // the shut-up look (shutters down, lights off)
};

// The window's view: the street seen from the first floor, the betting shop, the kebab house and
// the pub across the road, the way down to the sea between the roofs.
constexpr int kWindowX0 = 560, kWindowY0 = 150, kWindowX1 = 1460, kWindowY1 = 690;
constexpr int kSashRailY = 358, kSashUprightX = 1111;

void drawSky(Canvas& c, const Light& l, Period p) {
    for (int y = kWindowY0; y < kWindowY1; ++y)
        for (int x = kWindowX0; x < kWindowX1; ++x) c.at(x, y) = mix(l.skyTop, l.skyLow, static_cast<float>(y - kWindowY0) / 400);
    if (p == Period::Closed) {
        Noise n(1501);
        for (int k = 0; k < 60; ++k) {
            const float sx = kWindowX0 + (n.next() + 1) * 450, sy = kWindowY0 + (n.next() + 1) * 100;
            fillEllipse(c, sx, sy, 1.2f, 1.2f, rgb(230, 230, 255));
        }
        fillEllipse(c, 1330, 210, 24, 24, rgb(240, 240, 220));
    } else if (p == Period::Evening) {
        fillEllipse(c, 760, 400, 46, 46, rgb(255, 200, 120));
    } else {
        fillEllipse(c, 700, 220, 40, 40, rgb(255, 250, 220));
        for (int k = 0; k < 3; ++k) fillEllipse(c, 900 + k * 180.0f, 230 + k * 20.0f, 70, 18, Colour{1, 1, 1, 0.8f});
    }
}

// A shop front: a fascia with its name over windows and a door; shut, the shutters are down.
void shopFront(Canvas& c, int x, int y, int w, int h, const Colour& fascia, const std::string& name, const std::string& bold,
               bool lit, bool shut, const Colour& light) {
    const int fasciaH = std::max(24, h / 4);
    fillBox(c, x, y, x + w, y + h, darker(fascia, 0.55f));
    fillBox(c, x + 4, y + 4, x + w - 4.0f, y + fasciaH, fascia);
    const Mask m = textMask(bold, name, std::min(fasciaH - 8, w / std::max<int>(4, static_cast<int>(name.size()) + 1) * 2 - 2), 0, 0);
    drawMask(c, m, x + (w - m.width) / 2, y + 4 + (fasciaH - 4 - m.height) / 2, [](float, float) { return rgb(255, 246, 220); });
    const int top = y + fasciaH + 4, bottom = y + h - 4;
    if (shut) {
        for (int yy = top; yy < bottom; ++yy) {
            const Colour slat = (yy - top) % 6 < 4 ? rgb(150, 150, 156) : rgb(96, 96, 104);
            for (int xx = x + 6; xx < x + w - 6; ++xx) c.blend(xx, yy, slat, 1);
        }
        return;
    }
    const Colour glass = lit ? mix(light, rgb(255, 226, 150), 0.7f) : rgb(70, 90, 100);
    const int door = w / 4;
    fillBox(c, x + 8, top, x + w - door - 14.0f, bottom, glass);
    fillBox(c, x + w - door - 8.0f, top, x + w - 8.0f, bottom, darker(fascia, 0.3f));
    fillBox(c, x + w - door - 2.0f, top + 6.0f, x + w - 14.0f, (top + bottom) / 2.0f, glass);
    // Posters in the window.
    for (int k = 0; k < 2; ++k) fillBox(c, x + 16 + k * 40.0f, top + 8.0f, x + 46 + k * 40.0f, top + 30.0f, rgb(240, 230, 200));
}

// The room: woodchip walls in orange-brown paper, a brown carpet, the sash window with net and
// curtains, a big wood-effect television at the front on the left (its screen where the set's
// picture goes), the radio beside it, the home computer in front of it, the newspaper on a
// pouffe, the bed's foot at the front on the right, a lamp, a poster and a calendar.
struct Room {
    Canvas picture;
    std::vector<std::pair<HubObject, Canvas>> objects;   // each object's own pixels, unlit
};

Room flatRoom(Period period, const std::string& bold, const std::string& regular) {
    const int w = kLayoutWidth, h = kLayoutHeight;
    const Light light = lightOf(period);
    Room room{Canvas(w, h), {}};
    // The room is drawn on its own layer with the window left open, and laid over the street
    // outside, so that the period's light falls on the room but not on the view.
    Canvas c(w, h);
    paintAll(c, [&](int x, int y) {
        if (x >= kWindowX0 && x < kWindowX1 && y >= kWindowY0 && y < kWindowY1) return Colour{0, 0, 0, 0};
        if (y < 800) {
            const float chip = 0.05f * std::sin(x * 1.3f + y * 0.7f) * std::sin(y * 1.7f - x * 0.4f);
            const bool stripe = (x / 48) % 2 == 0;
            return mix(stripe ? rgb(196, 130, 70) : rgb(184, 118, 62), rgb(150, 90, 46), y / 1600.0f + chip);
        }
        const float pile = 0.06f * std::sin(x * 2.1f) * std::sin(y * 1.9f);
        return mix(rgb(110, 70, 40), rgb(80, 50, 28), (y - 800) / 280.0f + pile);
    });
    rect(c, 0, 790, w, 806, rgb(236, 226, 206));   // skirting board
    rect(c, 0, 0, w, 24, rgb(226, 214, 190));       // picture rail and ceiling edge
    Canvas& view = room.picture;
    drawSky(view, light, period);
    // Roofs and chimneys across the road, the sea glimpsed between them.
    const Colour sea = period == Period::Day ? rgb(60, 120, 190) : period == Period::Evening ? rgb(70, 60, 110) : rgb(10, 16, 40);
    fillBox(view, kWindowX0, 360, kWindowX1, 520, sea);
    for (int yy = 360; yy < 520; yy += 9) fillBox(view, kWindowX0, static_cast<float>(yy), kWindowX1, yy + 1.0f, lighter(sea, 0.15f));
    fillBox(view, kWindowX0, 470, kWindowX1, 520, period == Period::Closed ? rgb(40, 36, 40) : rgb(210, 190, 140));
    const Colour roof = period == Period::Closed ? rgb(30, 26, 34) : rgb(110, 66, 56);
    const Colour brick = period == Period::Closed ? rgb(50, 34, 34) : rgb(150, 80, 60);
    fillBox(view, kWindowX0, 430, 1120, 690, brick);
    fillPolygon(view, {{kWindowX0, 430}, {1120, 430}, {1090, 390}, {kWindowX0, 390}}, roof);
    fillBox(view, 1410, 420, kWindowX1, 690, brick);
    for (int k = 0; k < 4; ++k) fillBox(view, 600 + k * 130.0f, 360, 630 + k * 130.0f, 400, brick);
    fillBox(view, kWindowX0, 680, kWindowX1, 690, rgb(120, 120, 120));   // the far pavement
    const bool lamps = light.lamps;
    // An object is drawn on a layer of its own, laid into the view or the room and kept apart
    // (shut-up looks are only kept); the view's objects lose what the window frame hides later.
    const auto addObject = [&](HubObject o, Canvas& into, bool laid, const std::function<void(Canvas&)>& draw) {
        Canvas layer(w, h);
        draw(layer);
        if (laid) paste(into, layer, 0, 0);
        room.objects.push_back({o, crop(layer, o.x, o.y, o.w, o.h)});
    };
    if (period != Period::Closed) {
        const int dy = period == Period::Evening ? 1 : 0;
        for (bool shut : {false, true}) {
            const int shopId = shut ? 939 : (period == Period::Day ? 930 : 942);
            const int sy = shut ? 585 : 585 + dy;
            addObject({shopId, 678, sy, 296, 100, period, shut}, view, !shut, [&](Canvas& l) {
                shopFront(l, 680, sy + 2, 292, 96, rgb(20, 90, 50), "TURF ACCOUNTANT", bold, lamps, shut, light.skyLow);
            });
            const int pubId = shut ? 940 : (period == Period::Day ? 932 : 944);
            const int px = period == Period::Day || shut ? 1113 : 1111, py = period == Period::Day || shut ? 518 : 517;
            addObject({pubId, px, py, 300, 167, period, shut}, view, !shut, [&](Canvas& l) {
                fillBox(l, px + 2.0f, py + 2.0f, px + 298.0f, py + 60.0f, brick);
                for (int k = 0; k < 3; ++k)
                    fillBox(l, px + 20 + k * 95.0f, py + 14.0f, px + 70 + k * 95.0f, py + 50.0f, lamps && !shut ? rgb(255, 220, 140) : rgb(90, 110, 130));
                shopFront(l, px + 2, py + 62, 296, 103, rgb(30, 30, 30), "THE RED LION", bold, lamps, shut, light.skyLow);
                // The pub's hanging sign.
                fillBox(l, px + 250.0f, py + 6.0f, px + 254.0f, py + 20.0f, rgb(30, 30, 30));
                fillBox(l, px + 236.0f, py + 20.0f, px + 270.0f, py + 54.0f, rgb(160, 20, 20));
                fillPolygon(l, {{px + 243.0f, py + 46.0f}, {px + 253.0f, py + 26.0f}, {px + 263.0f, py + 46.0f}}, rgb(240, 200, 60));
            });
        }
        const int kx = 979, ky = period == Period::Day ? 540 : 539;
        addObject({period == Period::Day ? 931 : 943, kx, ky, 130, 145, period, false}, view, true, [&](Canvas& l) {
            fillBox(l, kx + 2.0f, ky + 2.0f, kx + 128.0f, ky + 50.0f, rgb(200, 190, 170));
            fillBox(l, kx + 20.0f, ky + 12.0f, kx + 110.0f, ky + 42.0f, lamps ? rgb(255, 230, 160) : rgb(90, 110, 130));
            shopFront(l, kx + 2, ky + 52, 126, 92, rgb(200, 40, 20), "KEBAB", bold, true, false, light.skyLow);
            // The spit turning in the window.
            fillPolygon(l, {{kx + 34.0f, ky + 88.0f}, {kx + 52.0f, ky + 88.0f}, {kx + 48.0f, ky + 130.0f}, {kx + 38.0f, ky + 130.0f}},
                        rgb(150, 80, 30));
        });
        const int bx = period == Period::Day ? 1124 : 1123, by = period == Period::Day ? 369 : 372;
        addObject({period == Period::Day ? 938 : 937, bx, by, 260, 140, period, false}, view, true, [&](Canvas& l) {
            // The path down to the sea between the roofs, its sign post and a gull.
            fillPolygon(l, {{bx + 90.0f, by + 140.0f}, {bx + 170.0f, by + 140.0f}, {bx + 140.0f, by + 70.0f}, {bx + 120.0f, by + 70.0f}},
                        rgb(196, 170, 120));
            fillBox(l, bx + 40.0f, by + 30.0f, bx + 46.0f, by + 138.0f, rgb(60, 60, 60));
            roundRect(l, bx + 4.0f, by + 8.0f, bx + 120.0f, by + 40.0f, 4, rgb(20, 60, 140), rgb(20, 50, 120));
            drawText(l, bold, "TO THE BEACH", 13, bx + 12, by + 16, rgb(255, 255, 255));
            fillPolygon(l, {{bx + 120.0f, by + 8.0f}, {bx + 134.0f, by + 24.0f}, {bx + 120.0f, by + 40.0f}}, rgb(20, 60, 140));
            fillCapsule(l, bx + 190.0f, by + 30.0f, bx + 202.0f, by + 24.0f, 1.5f, rgb(250, 250, 250));
            fillCapsule(l, bx + 202.0f, by + 24.0f, bx + 214.0f, by + 30.0f, 1.5f, rgb(250, 250, 250));
        });
    } else {
        // After closing the parade is dark: shutters down, no lights but the street lamp.
        Canvas parade(w, h);
        shopFront(parade, 680, 587, 292, 96, rgb(20, 60, 40), "TURF ACCOUNTANT", bold, false, true, light.skyLow);
        shopFront(parade, 981, 592, 126, 92, rgb(100, 30, 20), "KEBAB", bold, false, true, light.skyLow);
        fillBox(parade, 1115, 520, 1411, 580, brick);
        shopFront(parade, 1115, 580, 296, 103, rgb(24, 24, 24), "THE RED LION", bold, false, true, light.skyLow);
        shade(parade, rgb(120, 120, 150));
        paste(view, parade, 0, 0);
        for (int y = 380; y < 690; ++y)
            for (int x = 860; x < 1100; ++x) {
                const float d = std::hypot(x - 976.0f, y - 468.0f) / 110;
                view.blend(x, y, rgb(255, 200, 110), 0.3f * std::exp(-d * d * 3));
            }
    }
    fillBox(view, 974, 470, 978, 690, rgb(40, 40, 44));   // the street lamp
    fillEllipse(view, 976, 468, 7, 5, period == Period::Day ? rgb(200, 200, 190) : rgb(255, 220, 140));
    // The window frame, net curtain and curtains.
    frameRect(c, kWindowX0 - 16, kWindowY0 - 16, kWindowX1 + 16, kWindowY1 + 16, 16, rgb(236, 232, 220));
    // The sash's meeting rail and the upright, placed in the gaps between the view's objects.
    rect(c, kWindowX0, kSashRailY - 5, kWindowX1, kSashRailY + 5, rgb(236, 232, 220));
    rect(c, kSashUprightX - 4, kWindowY0, kSashUprightX + 4, kWindowY1, rgb(236, 232, 220));
    for (int y = kWindowY0; y < kWindowY0 + 150; ++y)
        for (int x = kWindowX0; x < kWindowX1; ++x)
            if ((x + y) % 6 < 2 || (x - y + 6000) % 6 < 2) c.blend(x, y, rgb(250, 250, 250), 0.35f);
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? kWindowX0 - 120.0f : kWindowX1 - 40.0f;
        fillShape(c, static_cast<int>(x0), kWindowY0 - 40, static_cast<int>(x0 + 160), kWindowY1 + 60,
                  [&](float x, float y) {
                      return x < x0 + 160 - (side == 0 ? (y - kWindowY0) * 0.05f : 0) && x > x0 + (side == 1 ? (y - kWindowY0) * 0.05f : 0);
                  },
                  [&](float x, float) { return mix(rgb(170, 90, 30), rgb(120, 56, 18), 0.5f + 0.5f * std::sin((x - x0) * 0.2f)); });
    }
    rect(c, kWindowX0 - 140, kWindowY0 - 50, kWindowX1 + 140, kWindowY0 - 36, rgb(90, 60, 30));   // curtain rail
    // The poster and the calendar.
    rect(c, 140, 120, 420, 500, rgb(30, 30, 40));
    rect(c, 150, 130, 410, 490, rgb(230, 196, 60));
    textCentred(c, bold, "ROYAL", 44, 280, 170, rgb(140, 20, 20));
    textCentred(c, bold, "ASCOT", 44, 280, 220, rgb(140, 20, 20));
    drawHorse(c, {270, 440, 2.0f, 1}, Runner{rgb(120, 66, 30), rgb(30, 70, 170), rgb(240, 200, 30), 0, false});
    textCentred(c, regular, "JUNE MEETING", 20, 280, 450, rgb(40, 30, 20));
    // The calendar hangs right of the lamp, below where the life panel and its buttons stand in
    // every layout (higher up they covered it), and shows the year the game is played in.
    constexpr int kCalendarX = 1664, kCalendarY = 430;
    rect(c, kCalendarX, kCalendarY, kCalendarX + 180, kCalendarY + 240, rgb(250, 248, 240));
    rect(c, kCalendarX, kCalendarY, kCalendarX + 180, kCalendarY + 80, rgb(40, 100, 160));
    textCentred(c, bold, "1986", 36, kCalendarX + 90, kCalendarY + 20, rgb(255, 255, 255));
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 7; ++col)
            rect(c, kCalendarX + 10 + col * 24, kCalendarY + 92 + row * 28, kCalendarX + 28 + col * 24, kCalendarY + 112 + row * 28,
                 rgb(200, 200, 196));
    // The standard lamp between the window and the bed.
    fillBox(c, 1572, 420, 1578, 800, rgb(60, 50, 40));
    fillPolygon(c, {{1530, 420}, {1620, 420}, {1600, 340}, {1550, 340}}, period == Period::Day ? rgb(230, 210, 160) : rgb(255, 230, 160));
    fillEllipse(c, 1575, 810, 40, 8, rgb(60, 50, 40));
    // The television's cabinet round the screen, on its stand.
    roundRect(c, kFlatTvX - 40.0f, kFlatTvY - 30.0f, kFlatTvX + kFlatTvWidth + 40.0f, static_cast<float>(h + 20), 16, rgb(126, 84, 48),
              rgb(86, 54, 30));
    roundRect(c, kFlatTvX - 8.0f, kFlatTvY - 8.0f, kFlatTvX + kFlatTvWidth + 8.0f, kFlatTvY + kFlatTvHeight + 8.0f, 24, rgb(30, 28, 26),
              rgb(20, 18, 16));
    paste(c, tvGlass(kFlatTvWidth, kFlatTvHeight, rgb(30, 40, 44)), kFlatTvX, kFlatTvY);
    addObject({935, 547, 625, 130, 44, period, false}, c, true, [&](Canvas& l) {
        // The set's top: the channel buttons and the indoor aerial.
        fillBox(l, 547, 640, 677, 669, rgb(120, 80, 46));
        for (int k = 0; k < 4; ++k) roundRect(l, 556 + k * 28.0f, 646, 578 + k * 28.0f, 662, 3, rgb(230, 226, 214), rgb(170, 166, 150));
        fillEllipse(l, 612, 640, 16, 6, rgb(30, 30, 30));
        fillCapsule(l, 604, 638, 560, 626, 1.5f, rgb(200, 200, 210));
        fillCapsule(l, 620, 638, 670, 626, 1.5f, rgb(200, 200, 210));
    });
    addObject({934, 688, 894, 230, 120, period, false}, c, true, [&](Canvas& l) {
        // A transistor radio on the floor beside the set, clear of its screen.
        roundRect(l, 756, 930, 914, 1012, 8, rgb(160, 30, 26), rgb(110, 18, 16));
        roundRect(l, 766, 942, 850, 1002, 4, rgb(210, 200, 180), rgb(170, 160, 140));
        for (int k = 0; k < 6; ++k) fillBox(l, 770, 948 + k * 9.0f, 846, 950 + k * 9.0f, rgb(120, 110, 96));
        fillEllipse(l, 882, 962, 16, 16, rgb(230, 220, 200));
        fillEllipse(l, 882, 962, 12, 12, rgb(200, 180, 120));
        fillBox(l, 862, 988, 904, 998, rgb(40, 40, 40));
        fillCapsule(l, 900, 930, 912, 898, 2, rgb(200, 200, 210));
    });
    addObject({936, 218, 1037, 320, 43, period, false}, c, true, [&](Canvas& l) {
        // The home computer in front of the set: a black wedge with its rubber keys and a rainbow flash.
        fillPolygon(l, {{222, 1078}, {534, 1078}, {526, 1040}, {230, 1040}}, rgb(24, 24, 26));
        for (int row = 0; row < 3; ++row)
            for (int k = 0; k < 10; ++k)
                roundRect(l, 248 + k * 27.0f + row * 5, 1045 + row * 11.0f, 268 + k * 27.0f + row * 5, 1053 + row * 11.0f, 2,
                          rgb(120, 120, 126), rgb(80, 80, 86));
        const Colour flash[4] = {rgb(220, 40, 40), rgb(240, 200, 40), rgb(60, 180, 60), rgb(40, 160, 220)};
        for (int k = 0; k < 4; ++k) fillPolygon(l, {{500 + k * 6.0f, 1076}, {506 + k * 6.0f, 1076}, {516 + k * 6.0f, 1060}, {510 + k * 6.0f, 1060}}, flash[k]);
    });
    addObject({941, 1338, 977, 200, 103, period, false}, c, true, [&](Canvas& l) {
        // The paper on a pouffe.
        fillEllipse(l, 1438, 1060, 96, 30, rgb(150, 40, 30));
        fillBox(l, 1342, 1030, 1534, 1080, rgb(150, 40, 30));
        fillPolygon(l, {{1356, 1040}, {1514, 1028}, {1528, 984}, {1372, 996}}, rgb(240, 236, 224));
        fillPolygon(l, {{1372, 996}, {1528, 984}, {1526, 998}, {1370, 1010}}, rgb(30, 30, 30));
        for (int line = 0; line < 4; ++line)
            fillBox(l, 1380 + line * 4.0f, 1014 + line * 6.0f, 1500 + line * 2.0f, 1016 + line * 6.0f, rgb(120, 120, 120));
    });
    // The bed along the right wall: headboard, pillow and the spread running to its foot.
    fillPolygon(c, {{1500, 860}, {1920, 860}, {1920, 990}, {1566, 990}}, rgb(200, 190, 224));
    fillBox(c, 1880, 700, 1920, 880, rgb(110, 70, 40));
    fillEllipse(c, 1860, 858, 70, 22, rgb(246, 244, 236));
    addObject({933, 1566, 976, 354, 104, period, false}, c, true, [&](Canvas& l) {
        // The foot of the bed: a candlewick spread over the end board.
        fillBox(l, 1566, 990, 1920, 1080, rgb(220, 210, 240));
        for (int y = 994; y < 1080; y += 8)
            for (int x = 1570; x < 1920; x += 8) fillEllipse(l, static_cast<float>(x), static_cast<float>(y), 1.6f, 1.6f, rgb(180, 170, 220));
        fillBox(l, 1566, 976, 1920, 994, rgb(110, 70, 40));
    });
    // The room takes the period's light, the lamp its warm pool in the evening; the view keeps
    // its own.
    shade(c, light.room);
    if (period != Period::Day) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float dx = (x - 1575) / 500.0f, dy = (y - 500) / 500.0f;
                if (c.at(x, y).a > 0) c.blend(x, y, rgb(255, 200, 120), (period == Period::Evening ? 0.25f : 0.12f) * std::exp(-(dx * dx + dy * dy) * 2));
            }
    }
    for (auto& [o, picture] : room.objects) {
        const bool outside = o.x >= kWindowX0 && o.x < kWindowX1 && o.y < kWindowY1 - 5;
        if (!outside) {
            shade(picture, light.room);
            continue;
        }
        // Through the window: what the frame and the net cover is not part of the object.
        for (int j = 0; j < picture.height; ++j)
            for (int i = 0; i < picture.width; ++i) picture.at(i, j).a *= 1 - c.at(o.x + i, o.y + j).a;
    }
    paste(view, c, 0, 0);
    return room;
}

// The walking figure, 64 x 144: a lad in a denim jacket and jeans, two strides each way and
// standing; the walk to the right is the walk to the left mirrored.
Canvas walker(int frame, int facing) {
    const int w = 64, h = 144;
    Canvas c(w, h);
    const float cx = 32, f = static_cast<float>(facing);
    const Colour skin = rgb(230, 180, 140), denim = rgb(60, 90, 150), jeans = rgb(40, 60, 110), hair = rgb(70, 44, 24);
    const float stride = frame == 0 ? 0.0f : frame == 1 ? 14.0f : -14.0f;
    // Legs from the hip at y 80 to the feet at y 140.
    fillCapsule(c, cx - 4, 82, cx - 4 - stride * f, 136, 6, darker(jeans, 0.25f));
    fillCapsule(c, cx + 4, 82, cx + 4 + stride * f, 136, 6, jeans);
    fillCapsule(c, cx - 4 - stride * f, 138, cx - 4 - stride * f + 10 * f, 139, 4, rgb(30, 24, 20));
    fillCapsule(c, cx + 4 + stride * f, 138, cx + 4 + stride * f + 10 * f, 139, 4, rgb(30, 24, 20));
    // The jacket, the arms swinging against the legs.
    fillCapsule(c, cx, 44, cx, 82, 13, denim);
    fillCapsule(c, cx, 48, cx + stride * 0.8f * f, 84, 4.5f, darker(denim, 0.2f));
    fillCapsule(c, cx + stride * 0.8f * f, 84, cx + stride * 0.8f * f, 86, 4, skin);
    // The head with its hair.
    fillEllipse(c, cx + 2 * f, 26, 11, 13, skin);
    fillShape(c, 0, 8, w, 30, [&](float x, float y) { return (x - cx) * (x - cx) / 144 + (y - 24) * (y - 24) / 169 < 1 && y < 24 - (x - cx) * f * 0.3f; },
              [&](float, float) { return hair; });
    fillEllipse(c, cx + 8 * f, 26, 1.5f, 1.5f, rgb(30, 20, 10));
    return c;
}

// The card panels of the beach and the pub: a fanned pack of four backs, and the face of the
// drawn card with room for its title, its typed text and the way home. At the pub the face
// stops at its own width + 55, so the two stay inside the narrowest (1024) window.
Canvas cardPack() {
    Canvas c(280, 350);
    for (int k = 3; k >= 0; --k) {
        const float ox = k * 16.0f, oy = k * 8.0f;
        roundRect(c, ox + 6, oy + 6, ox + 218, oy + 318, 14, rgb(20, 20, 30), rgb(20, 20, 30));
        roundRect(c, ox + 8, oy + 8, ox + 216, oy + 316, 12, rgb(250, 250, 246), rgb(230, 230, 222));
        roundRect(c, ox + 20, oy + 20, ox + 204, oy + 304, 8, rgb(170, 30, 40), rgb(120, 16, 24));
        for (int y = static_cast<int>(oy) + 26; y < oy + 298; y += 12)
            for (int x = static_cast<int>(ox) + 26; x < ox + 198; x += 12)
                fillPolygon(c, {{x + 6.0f, y + 1.0f}, {x + 11.0f, y + 6.0f}, {x + 6.0f, y + 11.0f}, {x + 1.0f, y + 6.0f}}, rgb(210, 70, 70));
    }
    return c;
}

Canvas cardFace() {
    const int w = 460, h = 440;
    Canvas c(w, h);
    roundRect(c, 0, 0, w, h, 18, rgb(20, 20, 30), rgb(20, 20, 30));
    roundRect(c, 3, 3, w - 3.0f, h - 3.0f, 16, rgb(252, 248, 232), rgb(236, 226, 196));
    // The title stands 20 below the top and the card's text starts 50 below it, 10 in.
    roundRect(c, 14, 10, w - 14.0f, 44, 10, rgb(30, 70, 130), rgb(20, 44, 90));
    frameRect(c, 6, 46, w - 6, h - 8, 2, rgb(200, 180, 130));
    return c;
}

// A small icon on a dark round badge.
Canvas badge(int size, const Colour& ring, const std::function<void(Canvas&)>& glyph) {
    Canvas c(size, size);
    const float m = size / 2.0f;
    fillEllipse(c, m, m, m - 0.5f, m - 0.5f, darker(ring, 0.5f));
    fillEllipse(c, m, m, m - 2, m - 2, ring);
    glyph(c);
    return c;
}

// The life stats' icons, 22 pixels: hearts for health, a plate for food, a glass for drink, three
// faces for mood, the pound sign and the plus and minus of the card's effects.
Canvas statIcon(const std::string& bold, const std::string& kind) {
    const Colour white = rgb(255, 255, 255);
    if (kind == "health1" || kind == "health2") {
        const Colour red = kind == "health1" ? rgb(220, 30, 40) : rgb(120, 120, 120);
        return badge(22, kind == "health1" ? rgb(250, 220, 220) : rgb(255, 80, 60), [&](Canvas& c) {
            fillEllipse(c, 8, 9, 4, 4, red);
            fillEllipse(c, 14, 9, 4, 4, red);
            fillPolygon(c, {{4.2f, 10}, {17.8f, 10}, {11, 18}}, red);
        });
    }
    if (kind == "hunger1")
        return badge(22, rgb(250, 240, 210), [&](Canvas& c) {
            fillEllipse(c, 11, 11, 7, 7, rgb(200, 200, 200));
            fillEllipse(c, 11, 11, 5, 5, rgb(250, 250, 250));
            fillCapsule(c, 4, 4, 4, 18, 0.8f, rgb(90, 90, 90));
            fillCapsule(c, 18, 4, 18, 18, 0.8f, rgb(90, 90, 90));
        });
    if (kind == "thirst1")
        return badge(22, rgb(210, 230, 250), [&](Canvas& c) {
            fillPolygon(c, {{6, 4}, {16, 4}, {14.5f, 18}, {7.5f, 18}}, rgb(120, 140, 160));
            fillPolygon(c, {{7, 8}, {15, 8}, {14, 17}, {8, 17}}, rgb(230, 170, 40));
            fillBox(c, 7, 6, 15, 8.5f, rgb(255, 255, 240));
        });
    if (kind.rfind("mood", 0) == 0) {
        const int k = kind.back() - '0';   // 1 fair, 2 happy, 3 down
        return badge(22, k == 3 ? rgb(120, 160, 230) : rgb(250, 210, 60), [&](Canvas& c) {
            fillEllipse(c, 8, 9, 1.5f, 1.8f, rgb(30, 20, 10));
            fillEllipse(c, 14, 9, 1.5f, 1.8f, rgb(30, 20, 10));
            if (k == 2) fillShape(c, 5, 12, 18, 18, [](float x, float y) { return (x - 11) * (x - 11) / 30 + (y - 12.5f) * (y - 12.5f) / 16 < 1 && y > 12.5f; },
                                  [](float, float) { return rgb(30, 20, 10); });
            else fillCapsule(c, 7, k == 3 ? 16 : 15, 15, k == 3 ? 14 : 15, 1, rgb(30, 20, 10));
        });
    }
    if (kind == "pound")
        return badge(22, rgb(60, 160, 70), [&](Canvas& c) { centredText(c, bold, "\xA3", 14, white); });
    const bool plus = kind == "plus";
    return badge(24, plus ? rgb(50, 170, 60) : rgb(210, 40, 40), [&](Canvas& c) {
        fillBox(c, 6, 10.5f, 18, 13.5f, white);
        if (plus) fillBox(c, 10.5f, 6, 13.5f, 18, white);
    });
}

// The stats panel behind the four bars: a dark smoked card.
Canvas statsPanel() {
    return rimmedBox(110, 180, 8, 2, rgb(200, 170, 100), rgb(120, 90, 40), Colour{0.05f, 0.04f, 0.03f, 0.82f}, Colour{0.05f, 0.04f, 0.03f, 0.82f});
}

// The giro: a benefit cheque in its pale green, and the post office it is cashed at.
Canvas giroPicture(const std::string& bold, const std::string& regular) {
    Canvas c(196, 56);
    roundRect(c, 0, 0, 196, 56, 3, rgb(60, 90, 60), rgb(60, 90, 60));
    fillBox(c, 1, 1, 195, 55, rgb(210, 236, 206));
    for (int y = 4; y < 52; y += 4) fillBox(c, 2, static_cast<float>(y), 194, y + 1.0f, rgb(190, 220, 186));
    drawText(c, bold, "GIRO", 16, 8, 4, rgb(30, 80, 40));
    drawText(c, regular, "Pay the sum of", 9, 64, 8, rgb(40, 60, 40));
    fillBox(c, 64, 26, 186, 27, rgb(60, 90, 60));
    return c;
}

Canvas postOffice(const std::string& bold) {
    Canvas c(220, 130);
    fillBox(c, 10, 30, 210, 128, rgb(170, 90, 70));
    for (int y = 34; y < 128; y += 8) fillBox(c, 10, static_cast<float>(y), 210, y + 1.0f, rgb(140, 70, 54));
    fillBox(c, 4, 22, 216, 48, rgb(200, 20, 24));
    textCentred(c, bold, "POST OFFICE", 16, 110, 26, rgb(255, 230, 60));
    fillBox(c, 24, 60, 110, 118, rgb(200, 220, 230));
    fillBox(c, 140, 60, 190, 128, rgb(60, 40, 30));
    fillBox(c, 186, 80, 200, 128, rgb(200, 20, 24));   // the post box
    fillEllipse(c, 193, 80, 7, 5, rgb(200, 20, 24));
    return c;
}

// The bedside clock radio whose display shows the play clock.
Canvas clockRadio(const std::string& bold) {
    Canvas c(200, 84);
    roundRect(c, 0, 0, 200, 84, 12, rgb(70, 60, 56), rgb(30, 26, 24));
    roundRect(c, 10, 14, 128, 62, 5, rgb(10, 20, 12), rgb(4, 10, 6));
    for (int k = 0; k < 8; ++k) fillBox(c, 140 + (k % 4) * 13.0f, 18 + (k / 4) * 14.0f, 148 + (k % 4) * 13.0f, 26 + (k / 4) * 14.0f, rgb(20, 18, 16));
    drawText(c, bold, "AM  FM", 9, 142, 52, rgb(200, 190, 170));
    fillBox(c, 10, 68, 190, 72, rgb(90, 80, 74));
    return c;
}

Canvas offDot() {
    Canvas c(10, 10);
    fillShape(c, 0, 0, 10, 10, [](float x, float y) { return (x - 5) * (x - 5) + (y - 5) * (y - 5) < 20; },
              [](float x, float y) { return Colour{1, 1, 1, std::clamp(1 - ((x - 5) * (x - 5) + (y - 5) * (y - 5)) / 20, 0.0f, 1.0f)}; });
    return c;
}

Canvas saveButtonBack() { return rimmedBox(60, 56, 10, 2, rgb(120, 120, 120), rgb(90, 90, 90), rgb(255, 255, 255), rgb(222, 222, 218)); }

// The TV's test card: the grey grid, the colour bars, the circle and its ladder of greys, the
// little noughts and crosses board and the channel's caption.
Canvas testCard(const std::string& bold) {
    const int w = kFlatTvWidth, h = kFlatTvHeight;
    Canvas c(w, h);
    paintAll(c, [&](int x, int y) { return (x % 40 < 2 || y % 40 < 2) ? rgb(230, 230, 230) : rgb(110, 110, 116); });
    const float cx = w / 2.0f, cy = h / 2.0f, r = 170;
    const Colour bars[8] = {rgb(235, 235, 235), rgb(235, 235, 20), rgb(20, 235, 235), rgb(20, 235, 20),
                            rgb(235, 20, 235), rgb(235, 20, 20), rgb(20, 20, 235), rgb(20, 20, 20)};
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) < r * r; },
              [&](float x, float y) {
                  if (y < cy - 60) return bars[std::clamp(static_cast<int>((x - (cx - r)) / (2 * r) * 8), 0, 7)];
                  if (y < cy + 60) return mix(rgb(250, 250, 250), rgb(10, 10, 10), std::floor((x - (cx - r)) / (2 * r) * 6) / 5);
                  return (static_cast<int>(x / 6) % 2) ? rgb(240, 240, 240) : rgb(20, 20, 20);
              });
    fillBox(c, cx - 60, cy - 40, cx + 60, cy + 40, rgb(250, 250, 250));
    for (int k = 1; k < 3; ++k) {
        fillBox(c, cx - 60 + k * 40 - 2.0f, cy - 40, cx - 60 + k * 40 + 2.0f, cy + 40, rgb(40, 40, 40));
        fillBox(c, cx - 60, cy - 40 + k * 26.7f - 2, cx + 60, cy - 40 + k * 26.7f + 2, rgb(40, 40, 40));
    }
    fillEllipse(c, cx - 40, cy - 27, 9, 9, rgb(200, 30, 30));
    fillEllipse(c, cx - 40, cy - 27, 5, 5, rgb(250, 250, 250));
    fillCapsule(c, cx - 8, cy - 8, cx + 8, cy + 8, 2.5f, rgb(30, 30, 200));
    fillCapsule(c, cx + 8, cy - 8, cx - 8, cy + 8, 2.5f, rgb(30, 30, 200));
    roundRect(c, cx - 140, h - 56.0f, cx + 140, h - 22.0f, 4, rgb(20, 20, 20), rgb(20, 20, 20));
    textCentred(c, bold, "CVL TV  -  CLOSEDOWN", 18, static_cast<int>(cx), h - 50, rgb(250, 250, 250));
    televisionLook(c, 0.08f);
    return c;
}

// The home computer's screens, 256 x 192 like the machine's: the loading screen of the racing
// game, the tape loading error, and the border's stripes while a block loads (pilot: wide red and
// cyan, data: thin blue and yellow).
Canvas loadingScreen(const std::string& bold) {
    Canvas c(256, 192, rgb(0, 0, 0));
    paintAll(c, [](int x, int y) { return y < 120 ? mix(rgb(0, 0, 205), rgb(0, 205, 205), (y / 8) % 2 ? 1.0f : 0.0f) : rgb(0, 205, 0); });
    fillBox(c, 0, 112, 256, 120, rgb(205, 205, 205));
    textCentred(c, bold, "TURF TYCOON", 24, 128, 20, rgb(255, 255, 0));
    textCentred(c, bold, "48K", 16, 128, 52, rgb(255, 0, 0));
    const Runner horse{rgb(120, 60, 20), rgb(255, 0, 0), rgb(255, 255, 0), 0, false};
    drawHorse(c, {128, 172, 1.1f, 1}, horse);
    return c;
}

Canvas tapeError(const std::string& bold) {
    Canvas c(256, 192, rgb(205, 205, 205));
    drawText(c, bold, "R Tape loading error, 0:1", 11, 4, 176, rgb(0, 0, 0));
    return c;
}

Canvas borderStripes(int frame, bool pilot) {
    Canvas c(320, 240);
    Noise n(static_cast<std::uint32_t>(1600 + frame + (pilot ? 10 : 0)));
    int y = static_cast<int>((n.next() + 1) * 8);
    bool odd = frame % 2 == 1;
    while (y < c.height) {
        const int band = pilot ? 14 + static_cast<int>((n.next() + 1) * 3) : 2 + static_cast<int>((n.next() + 1) * 3);
        const Colour colour = pilot ? (odd ? rgb(0, 205, 205) : rgb(205, 0, 0)) : (odd ? rgb(205, 205, 0) : rgb(0, 0, 205));
        rect(c, 0, y - band, c.width, y, colour);
        odd = !odd;
        y += band;
    }
    rect(c, 0, 0, c.width, 4, pilot ? rgb(205, 0, 0) : rgb(0, 0, 205));
    return c;
}

// The newspaper's front page backdrop: the masthead across the top over a rule, then plain
// newsprint for the sections list and the news.
Canvas paperFront(const std::string& serif, const std::string& regular) {
    const int w = kLayoutWidth, h = kLayoutHeight;
    Canvas c(w, h);
    paintAll(c, [&](int x, int y) {
        const float grain = 0.04f * std::sin(x * 1.9f + y * 0.7f) * std::sin(y * 2.3f - x * 0.3f);
        return mix(rgb(238, 234, 220), rgb(214, 208, 190), 0.3f + grain + std::fabs(x - w / 2.0f) / (w * 3.0f));
    });
    textCentred(c, serif, "The Sporting Bugle", 120, w / 2, 40, rgb(24, 24, 24));
    rect(c, 60, 196, w - 60, 202, rgb(24, 24, 24));
    rect(c, 60, 206, w - 60, 208, rgb(24, 24, 24));
    drawText(c, regular, "No. 31,416", 20, 70, 214, rgb(40, 40, 40));
    const Mask price = textMask(regular, "20p", 20, 0, 0);
    drawMask(c, price, w - 70 - price.width, 214, [](float, float) { return rgb(40, 40, 40); });
    textCentred(c, regular, "RACING  \xB7  FOOTBALL  \xB7  RESULTS  \xB7  TIPS", 20, w / 2, 214, rgb(40, 40, 40));
    rect(c, 60, 246, w - 60, 248, rgb(24, 24, 24));
    // The section list's heading.
    drawText(c, serif, "INSIDE TODAY", 34, 120, 290, rgb(150, 20, 20));
    return c;
}

// A first-run hint: a yellow sticky note with its text, a pointer triangle on the given side.
Canvas stickyHint(const std::string& bold, const std::string& regular, const std::vector<std::string>& lines, int width,
                  bool pointLeft) {
    int height = 24;
    std::vector<Mask> masks;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        masks.push_back(textMask(i == 0 ? bold : regular, lines[i], i == 0 ? 18 : 15, 0, 0));
        height += masks.back().height + 2;
    }
    const int tail = pointLeft ? 18 : 0;
    Canvas c(width + tail, height);
    if (pointLeft) fillPolygon(c, {{0, 20}, {tail + 2.0f, 8}, {tail + 2.0f, 32}}, rgb(236, 200, 40));
    roundRect(c, tail + 0.0f, 0, tail + width + 0.0f, static_cast<float>(height), 6, rgb(150, 110, 10), rgb(150, 110, 10));
    roundRect(c, tail + 2.0f, 2, tail + width - 2.0f, height - 2.0f, 5, rgb(255, 240, 120), rgb(246, 214, 70));
    int y = 12;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        drawMask(c, masks[i], tail + 14, y, [&](float, float) { return i == 0 ? rgb(120, 30, 10) : rgb(50, 40, 20); });
        y += masks[i].height + 2;
    }
    return c;
}

Canvas dismissButton(const std::string& bold) {
    Canvas c(45, 45);
    fillEllipse(c, 22.5f, 22.5f, 21.5f, 21.5f, rgb(110, 10, 10));
    fillEllipse(c, 22.5f, 22.5f, 19.5f, 19.5f, rgb(220, 40, 36));
    fillCapsule(c, 14, 14, 31, 31, 3, rgb(255, 255, 255));
    fillCapsule(c, 31, 14, 14, 31, 3, rgb(255, 255, 255));
    (void)bold;
    return c;
}

}  // namespace

bool writeRetroPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular) {
    const std::string serif = sibling(bold, "DejaVuSerif-Bold.ttf");
    const auto png = [&](const Canvas& c, const std::string& name) { return writePicture(c, out / name, true); };
    const auto jpg = [&](const Canvas& c, const std::string& name) { return writePicture(c, out / name, false); };
    bool ok = true;
    // The shop.
    ok &= jpg(shopBackdrop(bold, regular), "gfx/bd/oldschool.jpg");
    ok &= png(tvGlass(kMainTvWidth, kMainTvHeight, rgb(20, 30, 60)), "gfx/race/oldschool/maintv.png");
    const Colour miniTints[4] = {rgb(20, 26, 60), rgb(16, 40, 30), rgb(40, 20, 24), rgb(20, 30, 56)};
    for (int k = 0; k < 4; ++k)
        ok &= png(tvGlass(kMiniTvWidth, kMiniTvHeight, miniTints[k]), "gfx/race/oldschool/minitv" + std::to_string(k) + ".png");
    for (int k = 1; k <= 3; ++k) {
        ok &= png(smokePuff(k), "gfx/race/oldschool/Smoke_" + std::to_string(k) + ".png");
        ok &= png(customers(k), "gfx/race/oldschool/People" + std::to_string(k) + ".png");
    }
    ok &= png(topPanel(300, 28), "gfx/oldschool/stats.png");
    ok &= png(topPanel(180, 28), "gfx/oldschool/score.png");
    ok &= png(clockBack(), "gfx/oldschool/clockbackbs.png");
    ok &= png(footballLogo(bold), "gfx/oldschool/cf_fb.png");
    ok &= png(buttonBack(), "gfx/race/oldschool/lbuttonback.png");
    const std::string buttons = "gfx/race/oldschool/buttons/";
    ok &= png(shopButton(bold, "RACECARD", rgb(30, 80, 150),
                         [](Canvas& c) {
                             fillBox(c, 36, 6, 60, 30, rgb(250, 246, 228));
                             for (int k = 0; k < 4; ++k) fillBox(c, 39, 10 + k * 5.0f, 57, 11.5f + k * 5.0f, rgb(60, 60, 60));
                         }),
              buttons + "racecard.png");
    ok &= png(shopButton(bold, "FOOTBALL", rgb(30, 120, 50), [](Canvas& c) { paste(c, footballBall(24), 36, 6); }), buttons + "football.png");
    ok &= png(shopButton(bold, "SKIP", rgb(150, 100, 20), [](Canvas& c) { iconArrows(c, 2, false); }), buttons + "skip.png");
    ok &= png(shopButton(bold, "TO 2F OUT", rgb(150, 60, 20), [](Canvas& c) { iconArrows(c, 2, true); }), buttons + "skip2.png");
    ok &= png(shopButton(bold, "FORM BOOK", rgb(100, 40, 110),
                         [](Canvas& c) {
                             fillBox(c, 34, 7, 62, 30, rgb(120, 30, 30));
                             fillBox(c, 36, 9, 60, 28, rgb(250, 246, 228));
                             fillBox(c, 47.5f, 7, 48.5f, 30, rgb(120, 30, 30));
                         }),
              buttons + "formbook.png");
    ok &= png(shopButton(bold, "EXIT", rgb(150, 30, 30),
                         [](Canvas& c) {
                             fillBox(c, 38, 6, 58, 30, rgb(90, 50, 24));
                             fillEllipse(c, 54, 18, 1.6f, 1.6f, rgb(240, 200, 60));
                         }),
              buttons + "exit.png");
    ok &= png(pausedSign(bold), buttons + "paused.png");
    const char* labels[8] = {"Race card",      "Football coupon", "Skip time forward", "Skip to 2 furlongs out",
                             "Form book",      "Leave the shop",  "Skip to the off",   "Skip to 2 furlongs out"};
    for (int k = 0; k < 8; ++k) ok &= png(hoverLabel(bold, labels[k]), "gfx/oldschool/labels/" + std::to_string(k + 1) + ".png");
    // Slips, coupon and counter.
    ok &= png(bettingSlip(bold, regular), "gfx/oldschool/bettingslip.png");
    ok &= png(couponSlip(bold, regular), "gfx/oldschool/couponslip.png");
    ok &= png(smallSlip(bold), "gfx/oldschool/bettingslip_small.png");
    ok &= png(loserCross(), "gfx/oldschool/cross.png");
    ok &= png(footballBall(30), "gfx/oldschool/football.png");
    ok &= png(footballBall(40), "gfx/oldschool/football2.png");
    ok &= png(slipChoice(bold, "WIN"), "gfx/buttons/368.png");
    ok &= png(slipChoice(bold, "E/W"), "gfx/buttons/369.png");
    ok &= png(submitButton(bold), "gfx/buttons/372.png");
    ok &= png(outcomeBullet(bold, "H", rgb(40, 110, 200)), "gfx/bullets/2.png");
    ok &= png(outcomeBullet(bold, "A", rgb(200, 60, 40)), "gfx/bullets/3.png");
    ok &= png(outcomeBullet(bold, "D", rgb(90, 150, 60)), "gfx/bullets/4.png");
    ok &= jpg(counterBackdrop(bold), "gfx/oldschool/bd/oldschool_bet1.jpg");
    // The fruit machine.
    const std::string slots = "gfx/oldschool/slots/";
    for (int k = 1; k <= 8; ++k) ok &= png(fruitSymbol(k, bold), slots + "f" + std::to_string(k) + ".png");
    ok &= png(fruitCabinet(bold, regular), slots + "pan.png");
    const struct {
        const char* name;
        const char* word;
        Colour colour;
        int width;
    } keys[5] = {{"spin", "SPIN", rgb(40, 170, 60), 60},
                 {"collect", "TAKE", rgb(220, 170, 20), 60},
                 {"hold", "HOLD", rgb(220, 220, 220), 64},
                 {"canc", "CANCEL", rgb(200, 40, 40), 66},
                 {"gamble", "GAMBLE", rgb(40, 100, 220), 66}};
    for (const auto& k : keys) {
        ok &= png(machineButton(bold, k.word, k.colour, false, k.width), slots + k.name + ".png");
        ok &= png(machineButton(bold, k.word, k.colour, true, k.width), slots + k.name + "bright.png");
    }
    ok &= png(machineLamp(bold, "DOUBLE", rgb(255, 200, 40), 70, 20), slots + "double.png");
    ok &= png(machineLamp(bold, "NOTHING", rgb(230, 60, 50), 70, 20), slots + "nothing.png");
    for (int k = 1; k <= 4; ++k) ok &= png(machineLamp(bold, std::to_string(10 << (k - 1)) + "p", rgb(255, 150, 40), 64, 40),
                                          slots + "pl" + std::to_string(k) + ".png");
    // The flat: its three backdrops and the objects that light up under the pointer.
    for (Period period : {Period::Day, Period::Evening, Period::Closed}) {
        Room room = flatRoom(period, bold, regular);
        const char* names[3] = {"flat_day", "flat_eve", "flat_closed"};
        ok &= jpg(room.picture, std::string("gfx/oldschool/bd/") + names[static_cast<int>(period)] + ".jpg");
        for (const auto& [object, picture] : room.objects)
            // The room's own objects are the same by day and by evening; the day's are kept.
            if (period == Period::Day || (object.x >= kWindowX0 && object.y < kWindowY1 && !object.shut && object.id != 935))
                ok &= png(hoverHighlight(picture), "gfx/buttons/" + std::to_string(object.id) + ".png");
    }
    ok &= png(saveButtonBack(), "gfx/oldschool/bbutwhite.png");
    const char* walkerNames[6] = {"m1r", "m2r", "m1l", "m2l", "m1s", "m2s"};
    for (int k = 0; k < 6; ++k) ok &= png(walker(k < 4 ? 1 + k % 2 : 0, k < 2 || k >= 4 ? 1 : -1), std::string("gfx/oldschool/trans/") + walkerNames[k] + ".png");
    ok &= png(cardPack(), "gfx/oldschool/cardsx4.png");
    ok &= png(cardFace(), "gfx/oldschool/cardsx4b.png");
    ok &= png(statsPanel(), "gfx/oldschool/statspan.png");
    for (const char* icon : {"health1", "health2", "hunger1", "thirst1", "mood1", "mood2", "mood3", "plus", "minus", "pound"})
        ok &= png(statIcon(bold, icon), std::string("gfx/oldschool/stats/") + icon + ".png");
    ok &= png(giroPicture(bold, regular), "gfx/oldschool/giro.png");
    ok &= png(postOffice(bold), "gfx/oldschool/postoffice.png");
    ok &= png(clockRadio(bold), "gfx/oldschool/clockradio200.png");
    ok &= png(offDot(), "gfx/oldschool/dot.png");
    // The set's test card and the home computer.
    ok &= jpg(testCard(bold), "gfx/oldschool/testcard.jpg");
    ok &= jpg(loadingScreen(bold), "gfx/oldschool/sb.jpg");
    ok &= jpg(tapeError(bold), "gfx/oldschool/tle.jpg");
    for (int k = 1; k <= 3; ++k) {
        ok &= png(borderStripes(k, false), "gfx/oldschool/spec1_" + std::to_string(k) + ".png");
        ok &= png(borderStripes(k, true), "gfx/oldschool/spec2_" + std::to_string(k) + ".png");
    }
    ok &= jpg(paperFront(serif, regular), "gfx/oldschool/bd/paperfront.jpg");
    // The first-run hints of the shop, the flat and the slip.
    ok &= png(stickyHint(bold, regular, {"The race card", "Click here to see the runners", "and write out a slip"}, 250, true),
              "gfx/tut/racecard.png");
    ok &= png(stickyHint(bold, regular,
                         {"Welcome to the betting shop", "The big set shows the next race's prices, then the race.",
                          "The small sets carry the next race, the day's card, results and football.",
                          "Write a slip from the race card, or skip time on to the off.",
                          "Your slips lie along the bottom; winners are paid at the counter."},
                         640, false),
              "gfx/tut/main_race.png");
    ok &= png(dismissButton(bold), "gfx/tut/dismiss.png");
    ok &= png(stickyHint(bold, regular,
                         {"Your flat", "Click the shops across the road to go out:", "the bookies opens at 11:30, the pub at noon.",
                          "Keep fed and watered, and get some sleep.", "The paper, the telly and the radio are yours too."},
                         490, false),
              "gfx/tut/main_flat.png");
    ok &= png(stickyHint(bold, regular, {"Your slip", "Enter a stake, tick WIN or E/W,", "then hand it in with SUBMIT BET."}, 300, true),
              "gfx/tut/betinfo.png");
    return ok;
}

}  // namespace artgen
