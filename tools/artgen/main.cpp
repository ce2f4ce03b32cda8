// artgen: draws the start-up and GUI pictures (mouse cursors, the title, the default backdrop, the
// loading bar, the five shared table icons, and the widgets' buttons, bullets, frames, tabs,
// sliders, bars and boxes, the pop-ups' pictures and the stable yard's layers, the front end's and
// the betting shop's and flat's pictures) and writes them as PNG and JPEG.
// Usage: artgen <data folder> <bold font> <regular font>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "framework/image/KImage.h"
#include "tools/artgen/actor_textures.h"
#include "tools/artgen/canvas.h"
#include "tools/artgen/editor_pictures.h"
#include "tools/artgen/extras.h"
#include "tools/artgen/form_run_icons.h"
#include "tools/artgen/jockey_hiring_pictures.h"
#include "tools/artgen/front_end_pictures.h"
#include "tools/artgen/info_pictures.h"
#include "tools/artgen/race_hud_pictures.h"
#include "tools/artgen/retro_pictures.h"
#include "tools/artgen/info_backdrops.h"
#include "tools/artgen/tool_pictures.h"
#include "tools/artgen/business_pictures.h"
#include "tools/artgen/screen_pictures.h"
#include "tools/artgen/stable_screen_pictures.h"
#include "tools/artgen/upgrade_vehicles.h"
#include "tools/artgen/shell_pictures.h"
#include "tools/artgen/sky_pictures.h"
#include "tools/artgen/stables.h"
#include "tools/artgen/horse_page_pictures.h"
#include "tools/artgen/stable_table_icons.h"
#include "tools/artgen/page_pictures.h"
#include "tools/artgen/portrait_pictures.h"
#include "tools/artgen/water_textures.h"
#include "tools/artgen/numbered_pictures.h"
#include "tools/artgen/track_plans.h"
#include "tools/artgen/terrain_textures.h"

namespace {

using namespace artgen;

// The pointer: a slim arrow with a dark outline; the alternative one in gold for input fields.
Canvas cursorPicture(const Colour& fill, const Colour& edge) {
    // The points are pixel positions in a 24 by 32 picture with the tip near the top left corner.
    // Both cursors come from this one shape, so switching between them leaves the tip in the same
    // place.
    Canvas c(24, 32);
    const std::vector<std::pair<float, float>> arrow = {{1, 1}, {1, 23}, {6.5f, 18}, {10.5f, 27}, {14, 25.5f},
                                                        {10, 17}, {17, 17}};
    std::vector<std::pair<float, float>> outer;
    // The outline is the arrow stretched away from the point (6, 14), by 14 percent across and 10
    // percent down. The lowest corner (10.5, 27) moves to about (11.1, 28.3) and the tip (1, 1) to
    // (0.3, -0.3), so the edge is a little thicker where a corner is further from that point.
    for (auto [x, y] : arrow) outer.push_back({x + (x - 6) * 0.14f, y + (y - 14) * 0.1f});
    // The edge colour goes down first as a full shape, and the smaller arrow then covers its
    // middle. In the other order the fill would vanish under the edge.
    fillShape(c, 0, 0, 24, 32, [&](float x, float y) { return insidePolygon(outer, x, y); }, [&](float, float) { return edge; });
    fillShape(c, 0, 0, 24, 32, [&](float x, float y) { return insidePolygon(arrow, x, y); },
              [&](float, float y) { return mix(fill, mix(fill, edge, 0.25f), y / 32); });
    return c;
}

// The texts are turned into masks first, because the picture takes its size from them. From the
// top down it holds the horseshoe, the gold name and the tag line with a fading rule on each side.
Canvas titlePicture(const std::string& bold, const std::string& regular) {
    const Colour goldLight = rgb(255, 236, 170), goldDark = rgb(196, 134, 28), brown = rgb(48, 26, 8);
    Mask word = textMask(bold, "CORVANEL", 150, 6, 14);
    // \xB7 is one byte, the middle dot in Latin-1, not a UTF-8 sequence. The space after it
    // matters: a hex escape takes in as many hex digits as follow, so a B placed directly behind
    // it would become part of the number.
    Mask tag = textMask(regular, "RACING  \xB7  BETTING  \xB7  LIFE ON THE TURF", 28, 3, 4);
    // The wider of the two texts sets the width, with 20 pixels to spare on each side.
    const int width = std::max(word.width, tag.width) + 40, shoe = 70;
    // The 24 extra rows are the 4 between name and tag line plus 20 below the tag line.
    Canvas c(width, shoe + word.height + tag.height + 24);
    // A lucky horseshoe above the name, open at the top.
    const float cx = width / 2.0f, cy = 40, r2 = 34, r1 = 22;
    // The brown shape is the same ring made 3 pixels larger outside and 3 smaller inside, with a
    // gap of 14 instead of 17 to each side. It therefore shows round the gold on both curves and
    // at the ends of the arms. The box reaches 10 rows into the name's area because the ring's
    // lowest point is 40 + 37 = 77.
    fillShape(c, 0, 0, width, shoe + 10,
              [&](float x, float y) {
                  const float dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
                  if (d > r2 + 3 || d < r1 - 3) return false;
                  // y grows downwards, so dy < 0 is the upper half; the opening is cut there only
                  // and the bottom of the shoe stays closed.
                  return !(dy < 0 && std::fabs(dx) < 14);
              },
              [&](float, float) { return brown; });
    fillShape(c, 0, 0, width, shoe + 10,
              [&](float x, float y) {
                  const float dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
                  if (d > r2 || d < r1) return false;
                  return !(dy < 0 && std::fabs(dx) < 17);
              },
              [&](float, float y) { return mix(goldLight, goldDark, (y - 6) / 70); });
    // Nail holes along both arms.
    for (float degrees : {200.0f, 160.0f, 125.0f, 55.0f, 20.0f, -20.0f}) {
        // The holes sit midway between the two radii, 28 pixels from the centre. As y grows
        // downwards, 55 and 125 degrees lie at the bottom of the shoe, while 200 and -20 lie
        // slightly above its centre, at about 26 pixels to either side and so clear of the
        // opening.
        const float a = degrees * 3.14159f / 180, hx = cx + std::cos(a) * (r1 + r2) / 2, hy = cy + std::sin(a) * (r1 + r2) / 2;
        // The box only has to enclose the hole, whose radius is about 2.3 (the root of 5.5).
        fillShape(c, static_cast<int>(hx) - 4, static_cast<int>(hy) - 4, static_cast<int>(hx) + 5, static_cast<int>(hy) + 5,
                  [&](float x, float y) { return (x - hx) * (x - hx) + (y - hy) * (y - hy) < 5.5f; },
                  [&](float, float) { return brown; });
    }
    // The name starts at row 70 and is drawn after the shoe, so it covers the shoe's lowest rows
    // where the two overlap.
    const int wx = (width - word.width) / 2, wy = shoe;
    drawGoldWord(c, word, wx, wy);
    const int ty = wy + word.height + 4, tx = (width - tag.width) / 2;
    // The thickened dark copy has to be drawn before the light text at the same place, since it
    // serves as its shadow.
    drawMask(c, grow(tag, 3), tx, ty, [&](float, float) { return Colour{0.08f, 0.05f, 0.02f, 0.85f}; });
    drawMask(c, tag, tx, ty, [&](float, float) { return rgb(250, 240, 214); });
    for (int side = 0; side < 2; ++side) {
        // The rules run from 12 pixels inside the border to 6 pixels short of the tag line. When
        // the tag line is the wider text, tx is 20 and each rule is just 2 pixels long (12 to 14
        // on the left), so x1 - x0 cannot reach zero in the division below. Keep this in mind when
        // changing the margin of 40.
        const int x0 = side == 0 ? 12 : tx + tag.width + 6, x1 = side == 0 ? tx - 6 : width - 12;
        const int y = ty + tag.height / 2;
        fillShape(c, x0, y - 2, x1, y + 3, [&](float, float yy) { return yy > y - 1.5f && yy < y + 1.5f; },
                  [&](float x, float) {
                      // t is the opacity: 0 at the picture's outer side and 1 next to the text,
                      // which is why the right-hand rule counts backwards.
                      const float t = side == 0 ? (x - x0) / static_cast<float>(x1 - x0) : 1 - (x - x0) / static_cast<float>(x1 - x0);
                      return Colour{goldDark.r, goldDark.g, goldDark.b, t};
                  });
    }
    return c;
}

// Returns a height offset for column x, the sum of three sine waves about 1570, 570 and 230 pixels
// long. It stays within 26 + 12 + 5 = 43 either way. The seed shifts the waves by different
// amounts, so two seeds give different skylines. Callers add the result to a y, so a positive
// value lowers the hill.
float hills(float x, float seed) {
    return std::sin(x * 0.004f + seed) * 26 + std::sin(x * 0.011f + seed * 2.3f) * 12 + std::sin(x * 0.027f + seed * 0.7f) * 5;
}

// An evening at the racecourse: sky, low sun, distant hills, a grandstand, turf with mowing
// stripes and white rails sweeping round the bend.
Canvas backdropPicture() {
    // The scene is painted from back to front, each layer covering what lies behind it: sky and
    // turf, sun, hills, grandstand, rails. The darkening towards the borders comes last.
    const int w = 1920, h = 1080, horizon = 560;
    Canvas c(w, h);
    const Colour skyTop = rgb(16, 26, 58), skyMid = rgb(72, 70, 120), skyLow = rgb(236, 146, 80);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour p;
            if (y < horizon) {
                // t runs from 0 at the top to just under 1 at the horizon. The sky changes from
                // its first blend to its second at 0.55, which is row 308, and both give skyMid
                // there, so no seam shows.
                const float t = static_cast<float>(y) / horizon;
                p = t < 0.55f ? mix(skyTop, skyMid, t / 0.55f) : mix(skyMid, skyLow, (t - 0.55f) / 0.45f);
                // The glow is a bell curve round (1380, 470), the centre of the sun drawn later;
                // move both together. It mixes in 55 percent of the warm colour at the centre and
                // about 20 percent at 420 pixels to the side.
                const float dx = (x - 1380.0f) / 420, dy = (y - 470.0f) / 260, glow = std::exp(-(dx * dx + dy * dy));
                p = mix(p, rgb(255, 214, 150), glow * 0.55f);
            } else {
                // Here t runs from 0 at the horizon to almost 1 at the bottom row, and serves as
                // the nearness to the viewer.
                const float t = static_cast<float>(y - horizon) / (h - horizon);
                // Mowing stripes narrow towards the horizon.
                const float stripe = std::sin((x - w / 2.0f) / (40 + t * 220) * 3.14159f * 0.5f + t * 30) > 0 ? 1.0f : 0.0f;
                // A stripe lasts while the sine keeps its sign, which is 2 * (40 + t * 220)
                // pixels: 80 at the horizon and about 520 at the bottom. The t * 30 term shifts
                // the stripes sideways from row to row, so they do not run straight down.
                p = mix(rgb(38, 96, 40), rgb(22, 70, 30), t);
                // The stripes' contrast grows with nearness, from 0.14 at the horizon to about
                // 0.49 in front.
                p = mix(p, rgb(58, 122, 52), stripe * 0.35f * (0.4f + t));
            }
            c.at(x, y) = p;
        }
    // The sun itself, low over the hills.
    fillShape(c, 1310, 400, 1450, 540, [](float x, float y) { return (x - 1380) * (x - 1380) + (y - 470) * (y - 470) < 50 * 50; },
              [](float, float y) { return mix(rgb(255, 246, 214), rgb(255, 190, 110), (y - 420) / 100); });
    // Two layers of hills.
    fillShape(c, 0, 420, w, horizon + 2, [&](float x, float y) { return y > horizon - 70 + hills(x, 1.3f); },
              [](float, float) { return rgb(70, 64, 100); });
    // The nearer, darker layer has its own seed and is 40 percent flatter. With the limit of 43
    // from hills(), its top stays between rows 500 and 552, inside the box that starts at 450 and
    // above the horizon at 560, so no sky shows beneath it.
    fillShape(c, 0, 450, w, horizon + 2, [&](float x, float y) { return y > horizon - 34 + hills(x, 4.1f) * 0.6f; },
              [](float, float) { return rgb(38, 58, 58); });
    // The grandstand on the left: stepped stands under a cantilevered roof.
    const Colour stand = rgb(26, 30, 42), roof = rgb(14, 16, 24);
    // The stand's top edge climbs to the right, from row 470 at x = 120 to row 434 at x = 720. Its
    // foot at 600 is 40 rows below the horizon, which places it on the turf.
    fillShape(c, 80, 380, 760, horizon + 40,
              [](float x, float y) { return x > 120 && x < 720 && y > 470 - (x - 120) * 0.06f && y < 600; },
              [&](float, float) { return stand; });
    // The roof is a slanted band 16 pixels thick that reaches 30 pixels past the stand at both
    // ends. Its top goes from row 440 down to 407 in number, a little less steep than the stand
    // below it.
    fillShape(c, 60, 380, 780, 480, [](float x, float y) { return x > 90 && x < 750 && y > 440 - (x - 90) * 0.05f && y < 456 - (x - 90) * 0.05f; },
              [&](float, float) { return roof; });
    for (int i = 0; i < 9; ++i) {
        // The nine pillars stand at x = 140 to 700, between the stand's ends at 120 and 720.
        const float px = 140 + i * 70.0f;
        fillShape(c, static_cast<int>(px) - 3, 430, static_cast<int>(px) + 4, 600,
                  [&](float x, float y) { return std::fabs(x - px) < 2.5f && y > 452 - (px - 90) * 0.05f; },
                  [&](float, float) { return roof; });
    }
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i < 60; ++i) {
            // The lights form five rows 15 pixels apart, from x = 135 to about 701. Their slope is
            // a fifth of the stand's, so a row rises only about 7 pixels over its whole length.
            const float lx = 135 + i * 9.6f, ly = 520 + row * 15.0f - (lx - 120) * 0.06f * 0.2f;
            // Leaves one light in five dark without random numbers, so each run gives the same
            // picture. Row 0 skips i = 0, 5, 10 and so on, row 1 skips 1, 6, 11, and the dark
            // places move one further right with each row.
            if ((i * 7 + row * 3) % 5 == 0) continue;
            fillShape(c, static_cast<int>(lx) - 2, static_cast<int>(ly) - 2, static_cast<int>(lx) + 3, static_cast<int>(ly) + 3,
                      [&](float x, float y) { return (x - lx) * (x - lx) + (y - ly) * (y - ly) < 4; },
                      [&](float, float) { return rgb(250, 214, 140, 0.8f); });
        }
    // The rails: white bands that sweep from the front right round to the stands.
    for (int rail = 0; rail < 2; ++rail) {
        // Rail 0 is the far one and rail 1 the near one. thick is half the band's height, as the
        // test below measures the distance from its middle: the bands are 8 and 18 pixels high.
        const float base = rail == 0 ? 640.0f : 820.0f, thick = rail == 0 ? 4.0f : 9.0f;
        // Gives the middle of the rail at column x. The power keeps the left part nearly level and
        // bends the right: the near rail is about 39 pixels lower at mid-picture and 180 at the
        // right border. x must not be negative, since pow with a fractional exponent would then
        // give no number.
        auto railY = [&](float x) { return base + std::pow(x / w, 2.2f) * (rail == 0 ? 60 : 180); };
        fillShape(c, 0, static_cast<int>(base) - 20, w, static_cast<int>(base) + 200,
                  [&](float x, float y) { return std::fabs(y - railY(x)) < thick; },
                  [](float, float) { return rgb(240, 240, 236); });
        const float gap = rail == 0 ? 60.0f : 120.0f;
        for (float px = 20; px < w; px += gap) {
            // A post starts at the middle of the rail and overlaps its lower half, so no gap opens
            // between them. It is 5.5 times thick long, 22 pixels for the far rail and 49.5 for
            // the near one; the box of 6 times thick leaves room for that.
            const float top = railY(px);
            fillShape(c, static_cast<int>(px) - 6, static_cast<int>(top), static_cast<int>(px) + 7,
                      static_cast<int>(top + thick * 6),
                      [&](float x, float y) { return std::fabs(x - px) < thick * 0.45f && y > top && y < top + thick * 5.5f; },
                      [](float, float) { return rgb(214, 214, 210); });
        }
    }
    // A soft vignette keeps the eye on the middle, where the menus sit.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by the width and the height separately makes the darkening an ellipse of
            // the picture's proportions.
            const float dx = (x - w / 2.0f) / (w * 0.62f), dy = (y - h / 2.0f) / (h * 0.62f);
            // The middle of a side keeps about 64 percent of its brightness. A corner would fall
            // to about 28 percent, so the lower limit holds it at 45.
            const float v = std::clamp(1 - (dx * dx + dy * dy) * 0.55f, 0.45f, 1.0f);
            // A reference, so the pixel changes in place; only the colour is scaled and the
            // opacity stays as it was.
            Colour& p = c.at(x, y);
            p.r *= v;
            p.g *= v;
            p.b *= v;
        }
    return c;
}

// The colour depends on the row alone, so copies set side by side, or a stretched one, show no
// seam.
Canvas loadingBar() {
    Canvas c(32, 16);
    fillShape(c, 0, 0, 32, 16, [](float, float y) { return y > 1 && y < 15; },
              [](float, float y) { return mix(rgb(255, 224, 130), rgb(186, 120, 20), (y - 1) / 14); });
    return c;
}

// The shared table icons: one small badge for each sex code (colt, gelding, horse, filly, mare).
Canvas sexIcon(const std::string& bold, char letter, const Colour& colour) {
    Canvas c(16, 16);
    // The dark disc of radius 7.6 goes under the coloured one of 6.4 and leaves a rim 1.2 pixels
    // wide.
    fillShape(c, 0, 0, 16, 16, [](float x, float y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 7.6f * 7.6f; },
              [&](float, float) { return rgb(20, 20, 20); });
    fillShape(c, 0, 0, 16, 16, [](float x, float y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 6.4f * 6.4f; },
              [&](float, float y) { return mix(colour, mix(colour, rgb(0, 0, 0), 0.35f), y / 16); });
    // The letters differ in width, so the place is worked out from the mask's own size; the added
    // 1 moves the letter right and down.
    const Mask m = textMask(bold, std::string(1, letter), 10, 0, 0);
    drawMask(c, m, (16 - m.width) / 2 + 1, (16 - m.height) / 2 + 1, [](float, float) { return rgb(255, 255, 255); });
    return c;
}

// The GUI widgets' pictures share one look (canvas.h): dark teal-blue faces with a brass rim and a
// light top edge, cream text areas, gold highlights.

Canvas buttonFace(int width, int height, const Colour& top, const Colour& bottom) {
    Canvas c(width, height);
    // The half-pixel inset puts the face's border in the middle of the outermost pixels instead of
    // on the canvas edge.
    raisedFace(c, 0.5f, 0.5f, width - 0.5f, height - 0.5f, 6, top, bottom);
    return c;
}

// A round picture button with a white glyph drawn from text (an arrow, a question mark, a cross).
Canvas glyphButton(const std::string& bold, const std::string& glyph) {
    Canvas c(40, 40);
    // The corner radius of 19.5 is half the face's side of 39, which turns the rounded square into
    // a disc.
    raisedFace(c, 0.5f, 0.5f, 39.5f, 39.5f, 19.5f, kFaceTop, kFaceBottom);
    const Mask m = textMask(bold, glyph, 24, 0, 0);
    // The shadow is the glyph thickened by 1 and set one row lower, so it must come before the
    // glyph itself.
    drawMask(c, grow(m, 1), (40 - m.width) / 2, (40 - m.height) / 2 + 1, [](float, float) { return Colour{0, 0, 0, 0.6f}; });
    drawMask(c, m, (40 - m.width) / 2, (40 - m.height) / 2, [](float, float) { return rgb(255, 244, 214); });
    return c;
}

// Bullets: a radio dot (style 0) or a check box with its tick (check style draws it dimmed until selected).
Canvas radioBullet() {
    Canvas c(20, 20);
    // The limits are squared radii, which saves a root: 81 is a rim of radius 9, 56 a face of
    // about 7.5 and 14 a dot of about 3.7, laid over each other in that order.
    fillShape(c, 0, 0, 20, 20, [](float x, float y) { return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 81; },
              [](float, float y) { return mix(kRim, kRimDark, y / 20); });
    fillShape(c, 0, 0, 20, 20, [](float x, float y) { return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 56; },
              [](float, float y) { return mix(kFaceTop, kFaceBottom, y / 20); });
    fillShape(c, 0, 0, 20, 20, [](float x, float y) { return (x - 10) * (x - 10) + (y - 10) * (y - 10) < 14; },
              [](float, float) { return rgb(255, 226, 140); });
    return c;
}

Canvas checkBullet() {
    Canvas c(20, 20);
    raisedFace(c, 0.5f, 0.5f, 19.5f, 19.5f, 3, rgb(250, 244, 226), rgb(214, 204, 178));
    const std::vector<std::pair<float, float>> tick = {{4, 10}, {7, 7.5f}, {9, 11}, {15, 3.5f}, {17.5f, 6}, {9, 16}};
    fillShape(c, 0, 0, 20, 20, [&](float x, float y) { return insidePolygon(tick, x, y); },
              [](float, float) { return rgb(28, 110, 52); });
    return c;
}

// Frame pictures of panels and tables: a header strip, side strips, a bottom strip and the back.
Canvas frameHeader(const Colour& tint) {
    // The strip is 26 high but its face runs to row 30, so the lower rim falls outside the picture
    // and the header stays open towards the table beneath it.
    Canvas c(512, 26);
    // Captions and column headings are drawn in dark fonts: the strip is a light brass.
    raisedFace(c, 0.5f, 0.5f, 511.5f, 30, 6, mix(rgb(226, 204, 146), tint, 0.2f), mix(rgb(176, 144, 80), tint, 0.15f));
    return c;
}

// Both sides have a three-pixel rim on the outer edge: columns 0 to 2 of the 6 on the left,
// columns 5 to 7 of the 8 on the right. The odd and even columns of the rim alternate between the
// light and dark brass, and the rows are alike.
Canvas frameSide(bool right) {
    Canvas c(right ? 8 : 6, 1024);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const bool edge = right ? x >= c.width - 3 : x < 3;
            c.at(x, y) = edge ? (x % 2 ? kRim : kRimDark) : Colour{kFaceBottom.r, kFaceBottom.g, kFaceBottom.b, 0.9f};
        }
    return c;
}

// The counterpart of the header: the face starts above the canvas at -8, so only its lower edge
// and lower corners appear.
Canvas frameBottom() {
    Canvas c(512, 10);
    raisedFace(c, 0.5f, -8, 511.5f, 9.5f, 5, kFaceBottom, mix(kFaceBottom, rgb(0, 0, 0), 0.3f));
    return c;
}

Canvas frameBack(const Colour& tint) {
    Canvas c(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            Colour p = mix(rgb(246, 238, 216), tint, 0.08f);
            // A faint paper grain.
            p = mix(p, rgb(226, 214, 186), ((x * 7 + y * 13) % 11) / 40.0f);
            // The grain term above is a remainder from 0 to 10 divided by 40, so between 0 and 25
            // percent of the darker paper is mixed in. Pixel (1, 0) gets 7 / 40, or 17.5 percent.
            c.at(x, y) = p;
        }
    return c;
}

Canvas frameThumb() {
    Canvas c(14, 40);
    raisedFace(c, 0.5f, 0.5f, 13.5f, 39.5f, 5, kRim, kRimDark);
    return c;
}

// Sliders: the track with the knob in its last columns (horizontal) or rows (vertical).
Canvas horizontalSlider(int track = 160) {
    // The knob's 7 columns are added to the track's length, so the default picture is 167 wide and
    // a track of 120 gives 127. The knob starts exactly at column track; code that cuts the
    // picture apart depends on both numbers.
    const int knob = 7, h = 20;
    Canvas c(track + knob, h);
    fillShape(c, 0, 0, track, h, [&](float x, float y) { return insideRounded(x, y, 1, 7, track - 1, 13, 3); },
              [](float, float y) { return mix(rgb(12, 30, 40), kFaceTop, (y - 7) / 6); });
    fillShape(c, track, 0, track + knob, h, [&](float x, float y) { return insideRounded(x, y, track + 0.5f, 1, track + knob - 0.5f, h - 1, 2); },
              [&](float, float y) { return mix(rgb(255, 226, 140), kRimDark, y / h); });
    return c;
}

// The same layout turned upright, but with a knob of 4 rows: 160 rows of track, then the knob, 164
// in total.
Canvas verticalSlider() {
    const int w = 20, track = 160, knob = 4;
    Canvas c(w, track + knob);
    fillShape(c, 0, 0, w, track, [&](float x, float y) { return insideRounded(x, y, 7, 1, 13, track - 1, 3); },
              [](float x, float) { return mix(rgb(12, 30, 40), kFaceTop, (x - 7) / 6); });
    // The knob fills its rows from top to bottom and is inset at the sides only.
    fillShape(c, 0, track, w, track + knob, [&](float x, float y) { return y >= track && x > 1 && x < w - 1; },
              [&](float, float) { return rgb(255, 226, 140); });
    return c;
}

// The menu bar's tab strip face and its icons.
Canvas stripPicture() {
    // The face runs to row 40 on a canvas 34 high, which cuts off the lower rim and nearly all of
    // the lower corners' curve, so a tab is open at the bottom.
    Canvas c(48, 34);
    // A mid-toned brass face that carries both the dark labels and the light ones of chosen tabs.
    raisedFace(c, 0.5f, 0.5f, 47.5f, 40, 7, rgb(204, 176, 112), rgb(146, 114, 54));
    return c;
}

// Colour and letter both follow from the number: 160 gives colour 0 and, as 160 % 26 is 4, the
// letter E; 161 gives colour 1 and F. The number must not be negative, or the remainder would
// index before the table.
Canvas tabIcon(const std::string& bold, int number) {
    Canvas c(18, 18);
    const Colour colours[4] = {rgb(230, 180, 70), rgb(120, 190, 120), rgb(120, 170, 230), rgb(230, 130, 110)};
    const Colour& col = colours[number % 4];
    fillShape(c, 0, 0, 18, 18, [](float x, float y) { return insideRounded(x, y, 1, 1, 17, 17, 4); },
              [&](float, float y) { return mix(col, mix(col, rgb(0, 0, 0), 0.4f), y / 18); });
    const Mask m = textMask(bold, std::string(1, static_cast<char>('A' + number % 26)), 12, 0, 0);
    drawMask(c, m, (18 - m.width) / 2, (18 - m.height) / 2, [](float, float) { return rgb(255, 255, 255); });
    return c;
}

// Progress bars: backs and fills, horizontal and vertical.
Canvas barBack(int w, int h) {
    // Two nested boxes one pixel apart: the dark outer one shows as a border round the greyer
    // inner one.
    Canvas c(w, h);
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 3); },
              [&](float, float) { return rgb(20, 26, 30, 0.85f); });
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 1.5f, 1.5f, w - 1.5f, h - 1.5f, 2); },
              [&](float, float) { return rgb(52, 60, 66, 0.9f); });
    return c;
}

Canvas barFill(int w, int h, const Colour& colour, bool vertical) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The shading runs across the bar, over x for a vertical one and over y for a
            // horizontal one. Along its length the colour stays the same, so a fill can be cut or
            // stretched to a value. The casts prevent an integer division, which would give 0 for
            // each pixel.
            const float t = vertical ? static_cast<float>(x) / w : static_cast<float>(y) / h;
            c.at(x, y) = mix(mix(colour, rgb(255, 255, 255), 0.35f), mix(colour, rgb(0, 0, 0), 0.3f), t);
        }
    return c;
}

// The message strip: a long cream strip with a dark rim, drawn in three pieces behind the text.
Canvas messageStrip() {
    Canvas c(1936, 28);
    raisedFace(c, 0.5f, 0.5f, 1935.5f, 27.5f, 4, rgb(255, 248, 226), rgb(232, 216, 176));
    return c;
}

Canvas largeFrame(int w, int h) {
    Canvas c(w, h);
    raisedFace(c, 0.5f, 0.5f, w - 0.5f, h - 0.5f, 10, kFaceTop, kFaceBottom);
    // The cream area begins 8 pixels inside the frame and has to be drawn over the raised face,
    // leaving that face visible as a border.
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 8, 8, w - 8, h - 8, 6); },
              [&](float, float) { return rgb(246, 238, 216, 0.96f); });
    return c;
}

Canvas menuBar(int w, int h) {
    Canvas c(w, h);
    // The last two rows are a solid brass line; above them the colour depends on the row alone, so
    // the bar can be repeated sideways.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.at(x, y) = y >= h - 2 ? kRim : mix(kFaceTop, kFaceBottom, static_cast<float>(y) / h);
    return c;
}

// The title bar under the menu bar: a light band for the screens' dark title fonts.
Canvas titleBar(int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            c.at(x, y) = y >= h - 2 ? kRimDark : mix(rgb(238, 226, 192), rgb(204, 182, 134), static_cast<float>(y) / h);
    return c;
}

bool writeWidgetPictures(const std::filesystem::path& out, const std::string& bold) {
    // &= on a bool still evaluates its right side, so one failed write is remembered while the
    // remaining pictures are still made. Writing ok = ok && ... would stop at the first failure.
    bool ok = true;
    const int faceWidths[4] = {90, 106, 156, 220};
    for (int style = 0; style < 8; ++style) {
        // Styles 4 to 7 repeat the four widths of 0 to 3 in green: style 5 is 106 wide like style
        // 1.
        const bool second = style >= 4;
        // Light faces: the button labels are drawn in the dark label font.
        ok &= writePicture(buttonFace(faceWidths[style % 4], 30, second ? rgb(214, 240, 200) : rgb(255, 240, 196),
                                      second ? rgb(128, 186, 120) : rgb(222, 178, 92)),
                           out / ("gfx/buttons/f_" + std::to_string(style) + ".png"), true);
    }
    // The widths go round in four steps, 120, 150, 180 and 210, so kind 7 is 210 wide and kind 11
    // as well. Kinds 8, 9 and 10 get no picture here.
    for (int kind = 0; kind <= 17; ++kind)
        if (kind != 8 && kind != 9 && kind != 10)
            ok &= writePicture(buttonFace(120 + (kind % 4) * 30, 30, rgb(255, 240, 196), rgb(222, 178, 92)),
                               out / ("gfx/buttons/v_" + std::to_string(kind) + ".png"), true);
    ok &= writePicture(glyphButton(bold, "<"), out / "gfx/buttons/10.png", true);
    ok &= writePicture(glyphButton(bold, "?"), out / "gfx/buttons/70.png", true);
    ok &= writePicture(glyphButton(bold, "x"), out / "gfx/buttons/237.png", true);
    for (int n : {5, 16, 17, 18, 19}) ok &= writePicture(radioBullet(), out / ("gfx/bullets/" + std::to_string(n) + ".png"), true);
    ok &= writePicture(checkBullet(), out / "gfx/bullets/58.png", true);
    for (int set = 1; set <= 10; ++set) {
        // Odd sets have a brown tint and even ones a blue tint. Only the header and the back use
        // it; the sides, bottom and thumb are the same in the ten sets.
        const Colour tint = set % 2 ? rgb(120, 60, 20) : rgb(20, 60, 120);
        const std::string base = "gfx/tables/bgscale/" + std::to_string(set);
        ok &= writePicture(frameHeader(tint), out / (base + "_h.png"), true);
        ok &= writePicture(frameSide(false), out / (base + "_left.png"), true);
        ok &= writePicture(frameSide(true), out / (base + "_right.png"), true);
        ok &= writePicture(frameBottom(), out / (base + "_bottom.png"), true);
        ok &= writePicture(frameBack(tint), out / (base + "_back.png"), true);
        ok &= writePicture(frameThumb(), out / (base + "_s.png"), true);
    }
    ok &= writePicture(horizontalSlider(), out / "gfx/sliders/1.png", true);
    ok &= writePicture(verticalSlider(), out / "gfx/sliders/2.png", true);
    // The short slider and the narrow field of the legend form's two columns.
    ok &= writePicture(horizontalSlider(120), out / "gfx/sliders/3.png", true);
    ok &= writePicture(stripPicture(), out / "gfx/tabs/1.png", true);
    for (int n : {160, 161, 162, 163, 164, 165, 176, 183, 184, 224, 240, 241, 242, 243})
        ok &= writePicture(tabIcon(bold, n), out / ("gfx/tabs/icons/" + std::to_string(n) + ".png"), true);
    ok &= writePicture(barBack(64, 14), out / "gfx/misc/h_pbarback.png", true);
    // The horizontal bars use the four colours, the vertical ones only the first three. File
    // numbers start at 1, so fills[0] becomes h_pbar1 and pbar1; h_pbar5 and h_pbar6 are written
    // by writeHorsePagePictures.
    const Colour fills[4] = {rgb(80, 180, 90), rgb(230, 180, 60), rgb(220, 90, 70), rgb(90, 150, 230)};
    for (int i = 0; i < 4; ++i)
        ok &= writePicture(barFill(32, 6, fills[i], false), out / ("gfx/misc/h_pbar" + std::to_string(i + 1) + ".png"), true);
    ok &= writePicture(barBack(14, 64), out / "gfx/misc/pbarback.png", true);
    for (int i = 0; i < 3; ++i)
        ok &= writePicture(barFill(10, 32, fills[i], true), out / ("gfx/misc/pbar" + std::to_string(i + 1) + ".png"), true);
    ok &= writePicture(messageStrip(), out / "gfx/ttips/mb1.png", true);
    ok &= writePicture(largeFrame(420, 150), out / "gfx/misc/blankframe.png", true);
    ok &= writePicture(largeFrame(640, 520), out / "gfx/misc/helpback.png", true);
    ok &= writePicture(menuBar(256, 30), out / "gfx/misc/topmenubar.png", true);
    ok &= writePicture(titleBar(1024, 30), out / "gfx/misc/header.png", true);
    // Input field and list box: a dark field, the closed box (its right end is the drop button)
    // and one row of the open list.
    ok &= writePicture(barBack(260, 26), out / "gfx/input/1.png", true);
    ok &= writePicture(barBack(176, 22), out / "gfx/input/3.png", true);
    ok &= writePicture(buttonFace(180, 22, kFaceTop, kFaceBottom), out / "gfx/lb/1.png", true);
    // Same size as the picture before it and only lighter in colour, so one can replace the other
    // without a shift; keep the sizes of such a pair equal.
    ok &= writePicture(buttonFace(180, 22, rgb(60, 110, 130), rgb(30, 60, 76)), out / "gfx/lb/1b.png", true);
    // The compact set of filters and narrow panels, and the short money field.
    ok &= writePicture(buttonFace(150, 20, kFaceTop, kFaceBottom), out / "gfx/lb/4.png", true);
    ok &= writePicture(buttonFace(150, 20, rgb(60, 110, 130), rgb(30, 60, 76)), out / "gfx/lb/4b.png", true);
    ok &= writePicture(barBack(120, 22), out / "gfx/input/4.png", true);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Four counts the program's own name and the three arguments. The exit code is 2 for a wrong
    // call, 1 when a picture failed and 0 otherwise.
    if (argc != 4) {
        std::fprintf(stderr, "usage: artgen <data folder> <bold font> <regular font>\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string bold = argv[2], regular = argv[3];
    bool ok = true;
    ok &= writePicture(cursorPicture(rgb(255, 255, 255), rgb(16, 16, 16)), out / "gfx/mouse1.png", true);
    ok &= writePicture(cursorPicture(rgb(255, 214, 96), rgb(40, 24, 4)), out / "gfx/mouse1s.png", true);
    ok &= writePicture(titlePicture(bold, regular), out / "gfx/misc/title.png", true);
    // The one JPEG written in this file: the last argument is false here and true for the PNG
    // files.
    ok &= writePicture(backdropPicture(), out / "gfx/oldschool/bd/flat_menu.jpg", false);
    ok &= writePicture(loadingBar(), out / "gfx/misc/repeatbar.png", true);
    // Letters and colours are matched by position, and the position also gives the file number: C
    // is 340.png and M is 344.png. A change of order in one list must be made in the other.
    const char letters[5] = {'C', 'G', 'H', 'F', 'M'};
    const Colour colours[5] = {rgb(60, 110, 200), rgb(110, 110, 120), rgb(30, 70, 150), rgb(210, 80, 140), rgb(170, 50, 110)};
    for (int i = 0; i < 5; ++i)
        ok &= writePicture(sexIcon(bold, letters[i], colours[i]), out / ("gfx/tables/bmp/" + std::to_string(340 + i) + ".png"), true);
    // Each group reports a single bool, gathered as above, so a failure in one group does not keep
    // the later ones from running.
    ok &= writeWidgetPictures(out, bold);
    ok &= writeStablePictures(out);
    ok &= writeScreenPictures(out, bold);
    ok &= writeStableTableIcons(out, bold);
    ok &= writeHorsePagePictures(out, bold);
    ok &= writeInfoPictures(out, bold);
    ok &= writeExtraPictures(out);
    ok &= writeShellPictures(out, bold);
    ok &= writeFrontEndPictures(out, bold, regular);
    ok &= writeRetroPictures(out, bold, regular);
    ok &= writeJockeyHiringPictures(out);
    ok &= writeInfoBackdrops(out);
    ok &= writeStableScreenPictures(out, CORVANEL_DB_SOURCE, bold, regular);
    ok &= writeUpgradeVehiclePictures(out);
    ok &= writeToolPictures(out, bold);
    ok &= writeTerrainTextures(out);
    ok &= writeSkyPictures(out);
    ok &= writeFormRunIcons(out, bold);
    ok &= writeBusinessPictures(out, bold);
    ok &= writeActorTextures(out, bold);
    ok &= writeRaceHudPictures(out, bold, regular);
    ok &= writeEditorPictures(out, bold);
    ok &= writePortraitPictures(out, CORVANEL_DB_SOURCE);
    ok &= writePagePictures(out, bold);
    ok &= writeWaterTextures(out);
    ok &= writeNumberedPictures(out, bold);
    ok &= writeTrackPlans(out, CORVANEL_DB_SOURCE);
    // Checked only after the last group, so the folder may hold most of the pictures even when the
    // program ends with 1. The message names the folder, not the picture that failed.
    if (!ok) {
        std::fprintf(stderr, "artgen: a picture could not be written under %s\n", argv[1]);
        return 1;
    }
    return 0;
}
