/*
 * Paints the race view's pictures in memory and writes them as files under gfx/race/. The small
 * builders in the unnamed namespace each return a finished Canvas and keep no state, so they can
 * be called in any order. Many start from glassPanel and lay shapes or lettering over it, so
 * within a builder the drawing order decides what ends up on top. writeRaceHudPictures calls the
 * builders, draws the one-off pictures itself, and hands each canvas to its put helper, which
 * gathers the write results into a single flag.
 */
#include "tools/artgen/race_hud_pictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

// The HUD's look: dark glass panels with a thin gold edge, white and gold lettering.
const Colour kGlassTop = rgb(18, 30, 40, 0.86f), kGlassBottom = rgb(6, 12, 18, 0.86f);
const Colour kEdge = rgb(214, 176, 84), kWhite = rgb(255, 255, 255), kGold = rgb(255, 214, 110);
const Colour kGreen = rgb(70, 190, 60), kRed = rgb(210, 40, 30), kBlue = rgb(50, 110, 230);

// The alpha argument replaces the alpha of the kGlass colours, so those constants supply only the
// tint. The edge is 0.1 more solid than the face, capped at 1: a panel asked for at 0.6 gets an
// edge of 0.7.
Canvas glassPanel(int w, int h, float radius, float alpha = 0.86f) {
    Canvas c(w, h);
    Colour edge = kEdge;
    edge.a = std::min(1.0f, alpha + 0.1f);
    roundRect(c, 0, 0, static_cast<float>(w), static_cast<float>(h), radius, edge, darker(edge, 0.3f));
    Colour top = kGlassTop, bottom = kGlassBottom;
    top.a = bottom.a = alpha;
    // The face gets a canvas of its own because it is see-through: blended straight onto the
    // filled gold shape, it would let the gold shine through the whole panel. Its 1.5 pixel inset
    // leaves the rim showing.
    Canvas face(w, h);
    roundRect(face, 1.5f, 1.5f, w - 1.5f, h - 1.5f, std::max(1.0f, radius - 1), top, bottom);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Colour& f = face.at(x, y);
            // Fully covered face pixels replace the gold outright and so keep the glass's own
            // alpha. Only the softened pixels along the face's border are mixed with the edge. The
            // 0.99 factor leaves room for float rounding in the comparison.
            if (f.a > 0) c.at(x, y) = f.a >= 0.99f * alpha ? f : mix(c.at(x, y), f, f.a);
        }
    return c;
}

// Centres the text across the whole canvas. cy is the middle of the lettering, not its top, and
// half the mask's height is taken off to find where drawing starts.
void centred(Canvas& c, const std::string& font, const std::string& text, int pixels, float cy, const Colour& colour) {
    const Mask m = textMask(font, text, pixels, 0, 0);
    drawMask(c, m, (c.width - m.width) / 2, static_cast<int>(cy) - m.height / 2, [&](float, float) { return colour; });
}

// A light frosted panel for black and red lettering (the runner list, the camera head).
Canvas lightPanel(int w, int h, float radius) {
    Canvas c(w, h);
    roundRect(c, 0, 0, static_cast<float>(w), static_cast<float>(h), radius, rgb(214, 176, 84, 0.95f), rgb(150, 118, 50, 0.95f));
    roundRect(c, 1.5f, 1.5f, w - 1.5f, h - 1.5f, std::max(1.0f, radius - 1), rgb(236, 240, 244, 0.86f), rgb(196, 206, 216, 0.86f));
    return c;
}

// The width follows the lettering, while lit changes only colours, so the plain and lit pictures
// of a prompt come out the same size and can be swapped in place.
Canvas keyPrompt(const std::string& font, const std::string& key, const std::string& caption, bool lit) {
    const Mask k = textMask(font, key, 15, 1, 0), t = textMask(font, caption, 15, 0, 0);
    // The cap is at least 44 wide so that short key names still look like keys. With a key mask 20
    // wide and a caption 70 wide, capW is max(44, 38) = 44 and w is 132; the caption runs from 52
    // to 122, leaving 10 pixels at the right.
    const int capW = std::max(44, k.width + 18), w = capW + t.width + 18, h = 30;
    Canvas c = glassPanel(w, h, 6, 0.7f);
    const Colour capTop = lit ? rgb(255, 236, 160) : rgb(236, 236, 236), capBottom = lit ? rgb(214, 168, 60) : rgb(160, 160, 160);
    roundRect(c, 4, 4, static_cast<float>(capW), h - 4.0f, 4, capTop, capBottom);
    // The cap is painted from x = 4 to capW, so the key is centred in capW - 4 pixels: a mask 20
    // wide on a 44 cap starts at 4 + (40 - 20) / 2 = 14.
    drawMask(c, k, 4 + (capW - 4 - k.width) / 2, (h - k.height) / 2, [](float, float) { return rgb(20, 20, 20); });
    drawMask(c, t, capW + 8, (h - t.height) / 2, [&](float, float) { return lit ? kGold : kWhite; });
    return c;
}

// Camera bar icons, 52 x 52 on a 56 pixel pitch: a camera, with arcs for distance, a pole for
// height, and the four actions' marks.
Canvas cameraIcon(int n, const std::string& font) {
    Canvas c = glassPanel(52, 52, 8, 0.8f);
    // Draws the camera round (x, y) at scale s: body, lens hood pointing right, and two reels on
    // top. It is shared by the distance, height and some of the action icons.
    auto camera = [&](float x, float y, float s) {
        fillBox(c, x - 9 * s, y - 6 * s, x + 7 * s, y + 6 * s, kWhite);
        fillPolygon(c, {{x + 7 * s, y - 2 * s}, {x + 13 * s, y - 6 * s}, {x + 13 * s, y + 6 * s}, {x + 7 * s, y + 2 * s}}, kWhite);
        fillEllipse(c, x - 4 * s, y - 9 * s, 3 * s, 3 * s, kWhite);
        fillEllipse(c, x + 2 * s, y - 9 * s, 3 * s, 3 * s, kWhite);
    };
    if (n >= 1 && n <= 3) {
        camera(18, 28, 0.9f);
        for (int a = 0; a < n; ++a) {
            const float r = 8.0f + a * 6;
            // The arc is a chain of dots fanning out from (32, 28), about 52 degrees up and down.
            // At the largest radius, 20, a step of 0.05 moves one pixel, less than a dot's width,
            // so the dots join into a line.
            for (float t = -0.9f; t <= 0.9f; t += 0.05f)
                fillEllipse(c, 36 + r * std::cos(t) - 4, 28 + r * std::sin(t), 1.3f, 1.3f, kGold);
        }
        centred(c, font, std::to_string(n), 11, 46, kGold);
    } else if (n >= 4 && n <= 6) {
        // Canvas y grows downwards, so a higher n lifts the camera: 40, 28 and 16 for icons 4, 5
        // and 6. The pole always reaches down to the ground at 46.
        const float y = 40.0f - (n - 4) * 12;
        fillBox(c, 11, y, 13, 46, kGold);
        camera(22, y, 0.7f);
        fillBox(c, 6, 46, 46, 48, kGreen);
    } else if (n == 7) {
        fillPolygon(c, {{8, 20}, {20, 10}, {20, 16}, {44, 16}, {44, 24}, {20, 24}, {20, 30}}, kWhite);
        fillPolygon(c, {{44, 34}, {32, 24}, {32, 30}, {8, 30}, {8, 38}, {32, 38}, {32, 44}}, kGold);
    } else if (n == 8) {
        fillEllipse(c, 26, 34, 16, 8, kGreen);
        camera(26, 14, 0.7f);
        fillBox(c, 25, 20, 27, 28, kGold);
    } else if (n == 9) {
        // The rings must go from largest to smallest, as each disc covers the middle of the one
        // before. The dark disc of radius 10 is what turns the outer gold disc into a ring.
        for (float r : {16.0f, 10.0f, 4.0f}) {
            fillEllipse(c, 26, 26, r, r, r == 10.0f ? rgb(0, 0, 0, 0.7f) : kGold);
        }
        fillEllipse(c, 26, 26, 2, 2, kWhite);
    } else {
        // Icon 10 lands here, and so would a number outside 1 to 10.
        fillBox(c, 22, 16, 30, 46, kWhite);
        fillPolygon(c, {{18, 16}, {26, 6}, {34, 16}}, kGold);
        camera(26, 22, 0.45f);
    }
    return c;
}

// n must be 1 to 4, since it indexes kMarks as n - 1. Card 4 alone has the red face.
Canvas orderCard(int n, const std::string& font) {
    static const char* kMarks[4] = {"EASE", "PUSH", "AS IS", "GO!"};
    Canvas c(40, 56);
    roundRect(c, 0, 0, 40, 56, 5, rgb(255, 250, 236), rgb(222, 206, 164));
    roundRect(c, 3, 3, 37, 53, 4, n == 4 ? rgb(180, 30, 26) : rgb(20, 70, 60), n == 4 ? rgb(120, 16, 12) : rgb(10, 40, 34));
    centred(c, font, std::to_string(n), 22, 20, kGold);
    centred(c, font, kMarks[n - 1], 9, 42, kWhite);
    return c;
}

// A fence of the jump icons: hurdles, plain fences, open ditches and water, each in two sizes.
Canvas jumpIcon(int n) {
    Canvas c(40, 40);
    fillEllipse(c, 20, 20, 19, 19, rgb(255, 255, 255, 0.9f));
    fillEllipse(c, 20, 20, 16, 16, rgb(20, 90, 40));
    // Numbers run in pairs, small then big, through the four kinds. For n = 6, kind is 5 / 2 = 2
    // (the open ditch) and big is 5 % 2 = 1.
    const int kind = (n - 1) / 2, big = (n - 1) % 2;
    // A smaller top is a taller fence: with the foot at 30, the big size stands 19 pixels high and
    // the small one 14.
    const float top = big ? 11.0f : 16.0f;
    if (kind == 0) {
        for (float x : {10.0f, 18.0f, 26.0f}) fillBox(c, x, top, x + 4, 30, rgb(230, 200, 140));
        fillBox(c, 8, top + 3, 32, top + 6, rgb(240, 220, 170));
    } else {
        fillBox(c, 9, top, 31, 30, rgb(40, 150, 60));
        for (float x = 10; x < 31; x += 3) fillBox(c, x, top - 2, x + 1.5f, top + 2, rgb(80, 190, 90));
        fillBox(c, 8, 28, 32, 31, rgb(250, 250, 250));
        if (kind == 2) fillBox(c, 6, 31, 34, 34, rgb(60, 40, 20));
        if (kind == 3) fillEllipse(c, 20, 33, 14, 2.5f, rgb(90, 170, 240));
    }
    return c;
}

// The canvas is only 10 pixels square, so the letter must be a single narrow one.
Canvas statusIcon(const std::string& font, const std::string& letter, const Colour& colour) {
    Canvas c(10, 10);
    fillEllipse(c, 5, 5, 5, 5, colour);
    const Mask m = textMask(font, letter, 9, 0, 0);
    drawMask(c, m, (10 - m.width) / 2, (10 - m.height) / 2, [](float, float) { return rgb(255, 255, 255); });
    return c;
}

// A ring between radii 9 and 16 round (20, 22), open at the bottom. The point (20, 35) lies 13
// from the centre and so within the ring, but dy = 13 and dx = 0 put it in the gap.
Canvas horseshoe() {
    Canvas c(40, 40);
    fillShape(c, 0, 0, 40, 40,
              [](float x, float y) {
                  const float dx = x - 20, dy = y - 22, d = std::sqrt(dx * dx + dy * dy);
                  return d < 16 && d > 9 && !(dy > 4 && std::fabs(dx) < 9);
              },
              [](float, float y) { return mix(rgb(240, 240, 250), rgb(150, 150, 170), y / 40); });
    return c;
}

}  // namespace

bool writeRaceHudPictures(const fs::path& out, const std::string& bold, const std::string& regular) {
    bool ok = true;
    // The &= does not short-circuit, so a failed write leaves the flag false but the remaining
    // pictures are still attempted.
    const auto put = [&](const Canvas& c, const std::string& name) { ok &= writePicture(c, out / ("gfx/race/" + name), true); };

    // The lead read-out: a panel for the label row and the speed bar below it.
    put(glassPanel(300, 46, 8), "speedo.png");
    // Dividing by 124, the last column's index, makes the first column pure green and the last
    // pure red.
    Canvas fill(125, 8);
    for (int x = 0; x < 125; ++x)
        for (int y = 0; y < 8; ++y) fill.at(x, y) = mix(kGreen, kRed, static_cast<float>(x) / 124);
    put(fill, "speedofill.png");
    put(glassPanel(150, 28, 6), "fenceno.png");
    put(glassPanel(220, 64, 8, 0.6f), "minimalhudback.png");
    put(lightPanel(380, 48, 10), "camhead.png");
    Canvas fence(160, 60);
    fillBox(fence, 20, 22, 140, 52, rgb(40, 150, 60, 0.9f));
    for (float x = 22; x < 140; x += 5) fillBox(fence, x, 16, x + 2, 26, rgb(80, 190, 90, 0.9f));
    fillBox(fence, 16, 50, 144, 54, rgb(255, 255, 255, 0.9f));
    put(fence, "fenceview1.png");

    // Runner list backs, by field size: 10 x 1, 18 x 1, 15 x 2 and 20 x 2 rows of 14 pixels.
    const int rows[4] = {10, 18, 15, 20}, columns[4] = {1, 1, 2, 2};
    // The array position becomes the number in the file name, so reordering the sizes would change
    // which picture is which. For k = 2, 15 rows in 2 columns give 426 x 220 pixels.
    for (int k = 0; k < 4; ++k) put(lightPanel(columns[k] * 210 + 6, rows[k] * 14 + 10, 6), "nameback" + std::to_string(k) + ".png");
    put(glassPanel(960, 26, 5, 0.8f), "racefieldback.png");
    Canvas replay = glassPanel(150, 40, 8);
    centred(replay, bold, "REPLAY", 22, 20, kRed);
    put(replay, "replay.png");

    Canvas coin(12, 12);
    fillEllipse(coin, 6, 6, 6, 6, rgb(150, 110, 20));
    fillEllipse(coin, 6, 6, 4.6f, 4.6f, kGold);
    put(coin, "coin.png");
    Canvas cancel(16, 16);
    fillEllipse(cancel, 8, 8, 8, 8, kRed);
    fillCapsule(cancel, 4.5f, 4.5f, 11.5f, 11.5f, 1.3f, kWhite);
    fillCapsule(cancel, 11.5f, 4.5f, 4.5f, 11.5f, 1.3f, kWhite);
    put(cancel, "cancel.png");
    for (int shown = 0; shown < 2; ++shown) {
        Canvas b = glassPanel(18, 18, 4);
        if (shown) fillPolygon(b, {{6, 4}, {13, 9}, {6, 14}}, kGold);
        else fillPolygon(b, {{12, 4}, {5, 9}, {12, 14}}, kGold);
        put(b, shown ? "show.png" : "hide.png");
    }
    for (int lit = 0; lit < 2; ++lit) {
        const std::string suffix = lit ? "1.png" : ".png";
        put(keyPrompt(bold, "SPACE", "skip ahead", lit != 0), "spacekey" + suffix);
        put(keyPrompt(bold, "TAB", "fast", lit != 0), "tabkey" + suffix);
        put(keyPrompt(bold, "ESC", "finish", lit != 0), "quitkey" + suffix);
    }
    for (int n = 1; n <= 10; ++n) put(cameraIcon(n, bold), "view" + std::to_string(n) + ".png");
    for (int lit = 0; lit < 2; ++lit) {
        Canvas cur(32, 32);
        fillPolygon(cur, {{2, 16}, {12, 8}, {12, 24}}, lit ? kGold : kWhite);
        fillPolygon(cur, {{30, 16}, {20, 8}, {20, 24}}, lit ? kGold : kWhite);
        put(cur, lit ? "cursors1.png" : "cursors.png");
    }
    for (int n = 1; n <= 4; ++n) put(orderCard(n, bold), "card" + std::to_string(n) + ".png");
    for (int n = 1; n <= 8; ++n) put(jumpIcon(n), "jump_" + std::to_string(n) + ".png");
    put(statusIcon(bold, "F", kRed), "ifell.png");
    put(statusIcon(bold, "P", rgb(220, 140, 20)), "ipu.png");
    put(statusIcon(bold, "U", kBlue), "iur.png");
    // The name sheet's ground: clear, so that the names keep their own edges.
    put(Canvas(512, 512), "textback.png");

    // Riding: the start cue, the shoe of the jump timing, the rein slider, position and tactics.
    Canvas go(256, 120);
    // The outline and the word are both placed by goWord's size, which keeps them in register. The
    // grown mask goes down first, so only its dark rim shows round the letters.
    const Mask goWord = textMask(bold, "GO!", 96, 4, 6);
    drawMask(go, grow(goWord, 4), (256 - goWord.width) / 2, (120 - goWord.height) / 2, [](float, float) { return rgb(10, 40, 10); });
    drawMask(go, goWord, (256 - goWord.width) / 2, (120 - goWord.height) / 2,
             [](float, float y) { return mix(rgb(170, 255, 120), rgb(40, 170, 40), y / 100); });
    put(go, "go1.png");
    put(horseshoe(), "shoe.png");
    // Nine rows of 14 pixels, driving at the top and easing at the bottom.
    Canvas slider(14, 126);
    // Columns 0 and 13 stay clear here, so the dividing lines below, drawn the full 14 wide, stick
    // out a pixel on either side.
    for (int y = 0; y < 126; ++y)
        for (int x = 1; x < 13; ++x) slider.at(x, y) = mix(kRed, kBlue, static_cast<float>(y) / 125);
    for (int level = 1; level < 9; ++level) fillBox(slider, 0, level * 14.0f - 0.5f, 14, level * 14.0f + 0.5f, rgb(0, 0, 0, 0.8f));
    put(slider, "reinslider.png");
    // The position warning: a small bar above the slider, and its red glow.
    Canvas pos1 = glassPanel(48, 12, 4);
    fillPolygon(pos1, {{24, 2}, {29, 9}, {19, 9}}, kGold);
    put(pos1, "opos1.png");
    // Same size and same triangle as opos1.png, so switching between the two does not shift the
    // mark.
    Canvas pos2(48, 12);
    roundRect(pos2, 0, 0, 48, 12, 4, rgb(240, 40, 30, 0.85f), rgb(170, 20, 10, 0.85f));
    fillPolygon(pos2, {{24, 2}, {29, 9}, {19, 9}}, kWhite);
    put(pos2, "opos2.png");
    // Tactics: the field as dots with the ridden horse in gold where it means to be, and an
    // arrow for the long and the late run.
    const float places[5] = {30, 19, 8, 8, 8};
    // The field faces right, so a larger x is nearer the front: tactic 1 puts the gold dot at 30,
    // tactic 2 at 19 and tactics 3 to 5 at 8.
    for (int n = 1; n <= 5; ++n) {
        Canvas t = glassPanel(38, 38, 6);
        for (float x : {8.0f, 14.0f, 20.0f, 26.0f, 32.0f}) fillEllipse(t, x, 26, 2.2f, 2.2f, rgb(220, 220, 220));
        fillEllipse(t, places[n - 1], 14, 4, 4, kGold);
        if (n >= 4) {
            // Both arrows end at the same tip, x = 34. Starting at 14 gives tactic 4 the long run,
            // and starting at 22 gives tactic 5 the short, late one.
            const float from = n == 4 ? 14.0f : 22.0f;
            fillCapsule(t, from, 14, 30, 14, 1.2f, kGold);
            fillPolygon(t, {{34, 14}, {29, 10}, {29, 18}}, kGold);
        }
        put(t, "tact" + std::to_string(n) + ".png");
    }
    const struct {
        const char* name;
        const char* text;
        Colour colour;
    } hints[3] = {{"ap_blue.png", "URGE HIM ON", kBlue}, {"ap_red.png", "EASE HIM", kRed}, {"ap_slow.png", "TOO SLOW", rgb(220, 140, 20)}};
    for (const auto& h : hints) {
        Canvas p = glassPanel(220, 44, 10);
        centred(p, bold, h.text, 20, 22, h.colour);
        put(p, h.name);
    }
    return ok;
}

}  // namespace artgen
