// The pictures the screens ask for by number: the picture buttons of the stable, map, form card,
// result and race pages, the table icons of bets, market moves, goings, sub-course surfaces,
// players and runner marks, the tab icons of records, bets, races and figures, and the region
// badges of the people's pages.
#include "tools/artgen/numbered_pictures.h"

#include <cmath>
#include <string>

#include "tools/artgen/canvas.h"
#include "tools/artgen/screen_pictures.h"

namespace artgen {
namespace {

const Colour kCream = rgb(255, 244, 214);

// A round picture button in the widgets' teal and brass, of the size of the other round buttons.
Canvas roundFace(int size) {
    Canvas c(size, size);
    const float r = size / 2.0f - 0.5f;
    raisedFace(c, 0.5f, 0.5f, size - 0.5f, size - 0.5f, r, kFaceTop, kFaceBottom);
    return c;
}

// The mail button: a cream envelope with its flap.
Canvas envelopeButton() {
    Canvas c = roundFace(40);
    fillBox(c, 9, 13, 31, 28, kCream);
    fillPolygon(c, {{9, 13}, {31, 13}, {20, 22}}, rgb(214, 196, 150));
    fillCapsule(c, 9.5f, 13.5f, 20, 22, 0.7f, rgb(120, 100, 70));
    fillCapsule(c, 30.5f, 13.5f, 20, 22, 0.7f, rgb(120, 100, 70));
    return c;
}

// The forums button: two overlapping speech bubbles.
Canvas forumsButton() {
    Canvas c = roundFace(40);
    fillEllipse(c, 16, 17, 8, 6, kCream);
    fillPolygon(c, {{12, 21}, {16, 22}, {10, 27}}, kCream);
    fillEllipse(c, 25, 23, 7, 5, rgb(255, 214, 120));
    fillPolygon(c, {{27, 26}, {31, 26}, {32, 31}}, rgb(255, 214, 120));
    return c;
}

// The player's own trainer: a small head and shoulders.
Canvas ownTrainerButton() {
    Canvas c = roundFace(22);
    fillEllipse(c, 11, 8, 3.6f, 3.8f, kCream);
    fillEllipse(c, 11, 18, 6.5f, 4.5f, kCream);
    return c;
}

// Zoom out: a magnifying glass with a minus in its lens.
Canvas zoomOutButton() {
    Canvas c = roundFace(40);
    fillCapsule(c, 23, 23, 30, 30, 2.6f, rgb(214, 176, 96));
    fillEllipse(c, 18, 18, 9, 9, kCream);
    fillEllipse(c, 18, 18, 6.8f, 6.8f, rgb(60, 110, 130));
    fillBox(c, 13.5f, 17, 22.5f, 19.5f, kCream);
    return c;
}

// The eviction notice: a sheet with a red mark.
Canvas evictionButton(const std::string& bold) {
    Canvas c = roundFace(40);
    fillBox(c, 12, 8, 28, 32, kCream);
    for (float y = 13; y < 28; y += 4) fillBox(c, 15, y, 25, y + 1.2f, rgb(150, 140, 120));
    fillEllipse(c, 26, 26, 6.5f, 6.5f, rgb(190, 40, 36));
    Mask m = textMask(bold, "!", 10, 0, 0);
    drawMask(c, m, 26 - m.width / 2, 26 - m.height / 2, [](float, float) { return rgb(255, 255, 255); });
    return c;
}

// The low-frame-rate warning: an amber triangle with an exclamation mark.
Canvas warningButton(const std::string& bold) {
    Canvas c = roundFace(40);
    fillPolygon(c, {{20, 7}, {33, 31}, {7, 31}}, rgb(250, 196, 40));
    fillPolygon(c, {{20, 11}, {30, 29}, {10, 29}}, rgb(255, 220, 90));
    Mask m = textMask(bold, "!", 15, 0, 0);
    drawMask(c, m, 20 - m.width / 2, 20 - m.height / 2 + 2, [](float, float) { return rgb(50, 30, 10); });
    return c;
}

// The news line's spoken alerts: a loudspeaker with two waves.
Canvas speakerButton() {
    Canvas c = roundFace(40);
    fillBox(c, 9, 16, 14, 24, kCream);
    fillPolygon(c, {{13, 16}, {21, 10}, {21, 30}, {13, 24}}, kCream);
    for (float r : {5.0f, 9.0f})
        fillShape(c, 0, 0, 40, 40,
                  [&](float x, float y) {
                      const float d = std::sqrt((x - 22) * (x - 22) + (y - 20) * (y - 20));
                      return x > 24 && d > r && d < r + 1.8f && std::fabs(y - 20) < r * 0.8f;
                  },
                  [](float, float) { return kCream; });
    return c;
}

// The race table of a horse: a small table of rows.
Canvas tableButton() {
    Canvas c = roundFace(26);
    fillBox(c, 7, 7, 19, 19, kCream);
    for (float y = 10; y < 19; y += 3) fillBox(c, 7, y, 19, y + 0.8f, rgb(60, 110, 130));
    fillBox(c, 11, 7, 11.8f, 19, rgb(60, 110, 130));
    return c;
}

// The stewards' notes of a result: a gavel-free "S" on a plum face.
Canvas stewardsButton(const std::string& bold) {
    Canvas c(40, 40);
    raisedFace(c, 0.5f, 0.5f, 39.5f, 39.5f, 19.5f, rgb(150, 90, 140), rgb(84, 40, 80));
    centredText(c, bold, "S", 20, kCream);
    return c;
}

// Tab icons (18 x 18): drawn marks on a coloured tile.
Canvas tabTile(const Colour& colour) {
    Canvas c(18, 18);
    roundRect(c, 1, 1, 17, 17, 4, colour, darker(colour, 0.4f));
    return c;
}

Canvas bookTab() {   // records and the diary: an open book
    Canvas c = tabTile(rgb(150, 100, 60));
    fillPolygon(c, {{3, 5}, {8.6f, 6}, {8.6f, 14}, {3, 13}}, kCream);
    fillPolygon(c, {{15, 5}, {9.4f, 6}, {9.4f, 14}, {15, 13}}, kCream);
    for (float y = 8; y < 13; y += 2) {
        fillBox(c, 4, y, 7.5f, y + 0.7f, rgb(150, 120, 90));
        fillBox(c, 10.5f, y, 14, y + 0.7f, rgb(150, 120, 90));
    }
    return c;
}

Canvas slipTab() {   // bets: a slip with a tick
    Canvas c = tabTile(rgb(60, 120, 170));
    fillBox(c, 5, 3, 13, 15, kCream);
    fillCapsule(c, 7, 9.5f, 8.8f, 11.5f, 0.9f, rgb(30, 120, 50));
    fillCapsule(c, 8.8f, 11.5f, 11.5f, 6.5f, 0.9f, rgb(30, 120, 50));
    return c;
}

Canvas flagTab() {   // races and meetings: a chequered flag on its pole
    Canvas c = tabTile(rgb(60, 140, 80));
    fillBox(c, 4, 3, 5.3f, 15, kCream);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            fillBox(c, 5.3f + col * 2.4f, 3.5f + row * 2.4f, 7.7f + col * 2.4f, 5.9f + row * 2.4f,
                    (row + col) % 2 ? rgb(30, 30, 30) : rgb(255, 255, 255));
    return c;
}

Canvas chartTab() {   // finance and figures: a bar chart
    Canvas c = tabTile(rgb(200, 150, 40));
    const float heights[3] = {5, 8, 11};
    for (int i = 0; i < 3; ++i) fillBox(c, 4.5f + i * 3.3f, 14 - heights[i], 6.9f + i * 3.3f, 14, kCream);
    fillBox(c, 3.5f, 14, 14.5f, 15, rgb(60, 40, 10));
    return c;
}

// An arrow table icon: the price shortened (down, green), drifted (up, red).
Canvas arrowIcon(bool up, const Colour& colour) {
    Canvas c(14, 14);
    roundRect(c, 0, 0, 14, 14, 3, rgb(250, 246, 232), rgb(226, 216, 190));
    const Points down = {{3, 5}, {11, 5}, {7, 11}}, rise = {{3, 9}, {11, 9}, {7, 3}};
    fillPolygon(c, up ? rise : down, colour);
    return c;
}

Canvas steadyIcon() {
    Canvas c(14, 14);
    roundRect(c, 0, 0, 14, 14, 3, rgb(250, 246, 232), rgb(226, 216, 190));
    fillBox(c, 3, 5, 11, 6.5f, rgb(110, 110, 120));
    fillBox(c, 3, 8, 11, 9.5f, rgb(110, 110, 120));
    return c;
}

// Bring a horse back from grass: a curved arrow on green.
Canvas bringBackIcon() {
    Canvas c(14, 14);
    roundRect(c, 0, 0, 14, 14, 3, rgb(90, 170, 90), rgb(40, 110, 50));
    fillShape(c, 0, 0, 14, 14,
              [](float x, float y) {
                  const float d = std::sqrt((x - 7) * (x - 7) + (y - 8) * (y - 8));
                  return d > 2.6f && d < 4.4f && !(x < 7 && y < 8);
              },
              [](float, float) { return rgb(255, 255, 255); });
    fillPolygon(c, {{1.5f, 8}, {6.5f, 8}, {4, 11}}, rgb(255, 255, 255));
    return c;
}

// The region badges on the people's pages: the region's letters on a shield-like tab.
Canvas regionTab(const std::string& bold, const std::string& letters, const Colour& colour) {
    Canvas c(20, 14);
    roundRect(c, 0, 0, 20, 14, 4, rgb(214, 176, 96), rgb(140, 100, 40));
    roundRect(c, 1, 1, 19, 13, 3, mix(colour, rgb(255, 255, 255), 0.2f), mix(colour, rgb(0, 0, 0), 0.3f));
    centredText(c, bold, letters, 8, rgb(255, 255, 255));
    return c;
}

}  // namespace

bool writeNumberedPictures(const std::filesystem::path& out, const std::string& bold) {
    bool ok = true;
    const auto button = [&](int id, const Canvas& c) {
        ok &= writePicture(c, out / ("gfx/buttons/" + std::to_string(id) + ".png"), true);
    };
    button(100, tableButton());
    button(127, stewardsButton(bold));
    button(182, speakerButton());
    button(223, forumsButton());
    button(225, envelopeButton());
    button(250, ownTrainerButton());
    button(300, zoomOutButton());
    button(323, evictionButton(bold));
    button(351, warningButton(bold));

    const auto tab = [&](int id, const Canvas& c) {
        ok &= writePicture(c, out / ("gfx/tabs/icons/" + std::to_string(id) + ".png"), true);
    };
    tab(166, bookTab());
    tab(175, slipTab());
    tab(177, flagTab());
    tab(178, chartTab());

    const auto table = [&](int id, const Canvas& c) {
        ok &= writePicture(c, out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"), true);
    };
    // The bet kinds (1 win, 2 each way, 3 forecast, 4 reverse forecast, 5 win and 6 place
    // accumulators), from 149 for bets of the day and from 159 for ante-post bets.
    const char* kinds[6] = {"W", "E", "F", "R", "A", "P"};
    for (int k = 1; k <= 6; ++k) {
        table(149 + k, letterBadge(bold, kinds[k - 1], rgb(40, 110, 170)));
        table(159 + k, letterBadge(bold, kinds[k - 1], rgb(130, 70, 150)));
    }
    table(145, arrowIcon(false, rgb(30, 140, 60)));
    table(146, arrowIcon(true, rgb(190, 40, 36)));
    table(147, steadyIcon());
    // The goings 1..11 from 1110: the turf scale from heavy to hard, the all-weather slow, standard
    // and fast, and frozen; wet in blues, dry in ambers.
    const char* goings[11] = {"H", "S", "GS", "G", "GF", "F", "Hd", "Sl", "St", "Fs", "Fr"};
    const Colour ground[11] = {rgb(40, 60, 150),  rgb(50, 100, 170), rgb(60, 130, 150), rgb(50, 140, 70),
                               rgb(120, 150, 50), rgb(190, 140, 40), rgb(180, 90, 30),  rgb(120, 90, 70),
                               rgb(140, 110, 80), rgb(170, 130, 90), rgb(120, 170, 210)};
    for (int g = 1; g <= 11; ++g) table(1109 + g, letterBadge(bold, goings[g - 1], ground[g - 1]));
    // A meeting of the second kind (an evening fixture), the runner's price flag, the turf and
    // dirt sub-courses, a runner that did not finish, and the players' marks.
    table(85, letterBadge(bold, "E", rgb(80, 60, 140)));
    table(272, letterBadge(bold, "$", rgb(200, 150, 40)));
    table(317, letterBadge(bold, "T", rgb(50, 140, 60)));
    table(318, letterBadge(bold, "D", rgb(150, 110, 70)));
    table(242, letterBadge(bold, "X", rgb(170, 40, 40)));
    // A settled bet in the results: won, lost.
    table(170, letterBadge(bold, "W", rgb(40, 140, 60)));
    table(172, letterBadge(bold, "L", rgb(170, 40, 40)));
    const Colour players[4] = {rgb(200, 50, 50), rgb(40, 90, 200), rgb(40, 150, 60), rgb(210, 160, 30)};
    for (int p = 1; p <= 4; ++p) table(979 + p, letterBadge(bold, std::to_string(p), players[p - 1]));
    table(1100, bringBackIcon());

    // In the localities file's order: Great Britain, France, the United States, Ireland.
    const char* letters[4] = {"GB", "FR", "US", "IE"};
    const Colour colours[4] = {rgb(30, 60, 150), rgb(150, 30, 40), rgb(20, 120, 60), rgb(30, 140, 70)};
    for (int r = 1; r <= 4; ++r)
        ok &= writePicture(regionTab(bold, letters[r - 1], colours[r - 1]), out / ("gfx/icons/b" + std::to_string(r) + ".png"), true);
    return ok;
}

}  // namespace artgen
