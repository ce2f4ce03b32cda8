// Pictures of the front end and the race-day hub: the television the main menu's teletext pages
// are drawn on, its static and the race stills it flashes, the wide title and the race logo, the
// promo picture, the building-form wallpaper, the newspaper card's bet marker, badges and page
// arrows, the first-run hint bubbles, the tick and cross icons and the 82 silks designs.
#include "tools/artgen/front_end_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/artgen/canvas.h"
#include "tools/artgen/silks_designs.h"

namespace artgen {
namespace {

// The television's canvas: the teletext pages use it whole (page number at (10, 2), the bottom
// bar ending 10 above the bottom), and placed at (104, 669) of a 1920 x 1080 layout it must end
// above the bottom of the screen.
constexpr int kTvWidth = 640, kTvHeight = 400;


// ---------------------------------------------------------------------------------------------
// The legs of the horses and riders (front_end_pictures.h).
struct Leg {
    float hipU, hipV, kneeU, kneeV, hoofU, hoofV;
};

// The four legs of each gallop pose: near fore, far fore, near hind, far hind.
const std::array<std::array<Leg, 4>, 3> kPoses = {{
    {{{16, -30, 30, -21, 43, -15}, {14, -30, 27, -17, 37, -9}, {-20, -30, -33, -21, -47, -13}, {-18, -30, -29, -17, -41, -7}}},
    {{{16, -30, 12, -16, 3, -7}, {14, -30, 18, -14, 15, 0}, {-20, -30, -10, -18, -2, -5}, {-18, -30, -13, -14, -17, 0}}},
    {{{16, -30, 28, -17, 34, 0}, {14, -30, 9, -18, 0, -10}, {-20, -30, -31, -18, -39, -4}, {-18, -30, -14, -16, -8, -6}}},
}};

void drawLeg(Canvas& c, const Placement& p, const Leg& leg, const Colour& colour, float lift) {
    const float s = p.scale;
    fillCapsule(c, p.px(leg.hipU), p.py(leg.hipV + lift), p.px(leg.kneeU), p.py(leg.kneeV + lift), 3.6f * s, colour);
    fillCapsule(c, p.px(leg.kneeU), p.py(leg.kneeV + lift), p.px(leg.hoofU), p.py(leg.hoofV + lift), 2.0f * s, colour);
    fillCapsule(c, p.px(leg.hoofU), p.py(leg.hoofV + lift), p.px(leg.hoofU + 2), p.py(leg.hoofV + lift + 0.5f), 2.4f * s,
                darker(colour, 0.6f));
}

}  // namespace

void drawHorse(Canvas& c, const Placement& p, const Runner& r) {
    const float s = p.scale, lift = r.pose == 0 ? -4.0f : 0.0f;
    const auto& legs = kPoses[static_cast<std::size_t>(r.pose)];
    const Colour far = darker(r.coat, 0.35f), mane = darker(r.coat, 0.55f);
    // Far-side legs first, then the body, then the near side.
    drawLeg(c, p, legs[1], far, lift);
    drawLeg(c, p, legs[3], far, lift);
    fillCapsule(c, p.px(-30), p.py(-42 + lift), p.px(-44), p.py(-30 + lift), 3.2f * s, mane);   // tail
    fillCapsule(c, p.px(-40), p.py(-34 + lift), p.px(-48), p.py(-26 + lift), 2.2f * s, mane);
    fillEllipse(c, p.px(-18), p.py(-39 + lift), 13 * s, 12 * s, r.coat);
    fillEllipse(c, p.px(0), p.py(-38 + lift), 24 * s, 11 * s, r.coat);
    fillEllipse(c, p.px(18), p.py(-38 + lift), 12 * s, 11 * s, r.coat);
    fillPolygon(c, {{p.px(16), p.py(-47 + lift)}, {p.px(28), p.py(-32 + lift)}, {p.px(50), p.py(-52 + lift)}, {p.px(42), p.py(-62 + lift)}},
                r.coat);
    fillCapsule(c, p.px(44), p.py(-60 + lift), p.px(57), p.py(-50 + lift), 5.2f * s, r.coat);   // head
    fillCapsule(c, p.px(55), p.py(-51 + lift), p.px(60), p.py(-48 + lift), 3.4f * s, darker(r.coat, 0.2f));
    fillPolygon(c, {{p.px(41), p.py(-63 + lift)}, {p.px(44), p.py(-71 + lift)}, {p.px(46), p.py(-62 + lift)}}, r.coat);   // ear
    fillCapsule(c, p.px(20), p.py(-47 + lift), p.px(41), p.py(-63 + lift), 2.0f * s, mane);                             // mane
    // The shine along the back.
    if (!r.silhouette) fillCapsule(c, p.px(-22), p.py(-47 + lift), p.px(10), p.py(-46 + lift), 2.0f * s, lighter(r.coat, 0.18f));
    drawLeg(c, p, legs[0], r.coat, lift);
    drawLeg(c, p, legs[2], r.coat, lift);
    const Colour cloth = r.silhouette ? r.coat : rgb(244, 244, 240), breeches = r.silhouette ? r.coat : rgb(236, 234, 226);
    // Saddle cloth, the rider's leg, body, arm and cap, crouched over the withers.
    fillBox(c, std::min(p.px(-8), p.px(8)), p.py(-50 + lift), std::max(p.px(-8), p.px(8)), p.py(-39 + lift), cloth);
    fillCapsule(c, p.px(0), p.py(-56 + lift), p.px(10), p.py(-47 + lift), 3.4f * s, breeches);
    fillCapsule(c, p.px(10), p.py(-47 + lift), p.px(7), p.py(-41 + lift), 2.6f * s, rgb(30, 26, 22));
    fillCapsule(c, p.px(-3), p.py(-57 + lift), p.px(14), p.py(-64 + lift), 6.2f * s, r.silk);
    fillCapsule(c, p.px(11), p.py(-62 + lift), p.px(24), p.py(-55 + lift), 2.6f * s, r.sleeves);
    fillEllipse(c, p.px(20), p.py(-70 + lift), 5.2f * s, 4.6f * s, r.sleeves);
    fillCapsule(c, p.px(21), p.py(-67 + lift), p.px(27), p.py(-67 + lift), 1.4f * s, r.sleeves);   // peak
}

namespace {

const std::array<Colour, 5> kCoats = {rgb(112, 60, 30), rgb(156, 84, 40), rgb(62, 38, 24), rgb(176, 172, 166), rgb(36, 30, 30)};

// ---------------------------------------------------------------------------------------------
// The television and what it shows.


// The set: a thin dark cabinet rim round a curved, nearly black glass, so the teletext colours
// read on it; a faint glare up on the left and the red standby light in the rim.
Canvas televisionSet() {
    const int w = kTvWidth, h = kTvHeight;
    Canvas c(w, h);
    roundRect(c, 0, 0, w, h, 20, rgb(58, 52, 48), rgb(20, 18, 17));
    roundRect(c, 2, 2, w - 2.0f, h - 2.0f, 18, rgb(32, 29, 27), rgb(14, 13, 12));
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 6, 4, w - 6.0f, h - 6.0f, 16); },
              [&](float x, float y) {
                  const float dx = (x - w / 2.0f) / (w / 2.0f), dy = (y - h / 2.0f) / (h / 2.0f);
                  const float centre = std::clamp(1 - (dx * dx + dy * dy) * 0.6f, 0.0f, 1.0f);
                  Colour p = mix(rgb(4, 7, 8), rgb(18, 27, 30), centre);
                  if (static_cast<int>(y) % 2) p = darker(p, 0.25f);
                  return p;
              });
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 6, 4, w - 6.0f, h - 6.0f, 16); },
              [&](float x, float y) {
                  const float gx = (x - w * 0.22f) / (w * 0.3f), gy = (y - h * 0.18f) / (h * 0.22f);
                  return Colour{1, 1, 1, 0.07f * std::exp(-(gx * gx + gy * gy))};
              });
    fillEllipse(c, w - 16.0f, h - 3.0f, 2.2f, 1.4f, rgb(230, 40, 30));
    return c;
}

// Snow on an untuned channel: grey noise in short streaks, a brighter rolling band and uneven
// lines; each frame has its own seed and band.
Canvas staticFrame(int frame) {
    Canvas c(kTvWidth, kTvHeight, rgb(0, 0, 0));
    Noise n(static_cast<std::uint32_t>(frame * 977 + 31));
    const float band = c.height * (0.15f + 0.17f * static_cast<float>(frame));
    for (int y = 0; y < c.height; ++y) {
        const float lineGain = 0.75f + 0.4f * n.next();
        const float b = (y - band) / 24.0f, bandGain = 1 + 0.45f * std::exp(-b * b);
        float v = n.next();
        for (int x = 0; x < c.width; ++x) {
            if (x % 2 == 0) v = v * 0.35f + n.next() * 0.65f;
            const float lum = std::clamp(v * lineGain * bandGain * 0.85f, 0.0f, 1.0f);
            c.at(x, y) = {lum * 0.94f, lum * 0.97f, lum, 1};
        }
    }
    televisionLook(c, 0.12f);
    return c;
}

struct StillScene {
    int time;         // 0 sunny, 1 overcast, 2 evening
    bool stands;      // a grandstand behind the far rail, else a line of trees
    int field;        // number of runners
    int facing;
    bool closeUp;     // one horse large in the frame
    bool hurdle;      // a flight of hurdles in the foreground of the leader
};

StillScene stillScene(int k) {
    StillScene s;
    s.time = k % 3;
    s.stands = k % 2 == 1;
    s.field = 2 + (k * 3) % 6;
    s.facing = k % 4 == 3 ? -1 : 1;
    s.closeUp = k == 6 || k == 12;
    s.hurdle = k == 4 || k == 10;
    return s;
}

// One still of a televised race: sky, the far side of the course, turf and rails, the runners
// racing, the channel's corner mark.
Canvas raceStill(int k, const std::string& bold) {
    const int w = kTvWidth, h = kTvHeight, horizon = 150;
    const StillScene scene = stillScene(k);
    Canvas c(w, h);
    const Colour skyTop[3] = {rgb(70, 130, 200), rgb(150, 158, 166), rgb(60, 60, 110)};
    const Colour skyLow[3] = {rgb(190, 220, 240), rgb(206, 208, 206), rgb(240, 160, 100)};
    const Colour turfFar[3] = {rgb(84, 150, 62), rgb(76, 124, 64), rgb(70, 110, 50)};
    const Colour turfNear[3] = {rgb(52, 118, 40), rgb(48, 96, 44), rgb(42, 84, 34)};
    const int t = scene.time;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (y < horizon) {
                c.at(x, y) = mix(skyTop[t], skyLow[t], static_cast<float>(y) / horizon);
            } else {
                const float d = static_cast<float>(y - horizon) / (h - horizon);
                Colour p = mix(turfFar[t], turfNear[t], d);
                // The mowing stripes run across the picture, wider near the camera.
                const float stripe = std::sin((x + y * 1.8f * static_cast<float>(scene.facing)) / (30 + d * 60) + k) > 0 ? 0.08f : 0;
                c.at(x, y) = lighter(p, stripe);
            }
        }
    Noise n(static_cast<std::uint32_t>(k));
    if (scene.stands) {
        const float x0 = 60 + n.next() * 200;
        fillBox(c, x0, horizon - 58, x0 + 330, horizon + 2, rgb(70, 66, 70));
        fillPolygon(c, {{x0 - 12, horizon - 58}, {x0 + 342, horizon - 58}, {x0 + 330, horizon - 70}, {x0, horizon - 70}}, rgb(40, 40, 46));
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i < 80; ++i) {
                const float cx = x0 + 6 + i * 4.0f + (row % 2) * 2, cy = horizon - 50 + row * 10.0f;
                fillEllipse(c, cx, cy, 1.6f, 2.2f, kSilkColours[static_cast<std::size_t>((i * 7 + row * 5) % 12)]);
            }
    } else {
        for (float x = -20; x < w + 20; x += 14 + n.next() * 10) {
            const float r = 16 + n.next() * 14;
            fillEllipse(c, x, horizon - r * 0.6f, r, r * 0.9f, mix(rgb(36, 70, 40), rgb(60, 96, 50), n.next()));
        }
    }
    // The far rail on the horizon.
    fillBox(c, 0, horizon + 6, w, horizon + 9, rgb(246, 246, 242));
    for (float x = 8; x < w; x += 40) fillBox(c, x, horizon + 6, x + 2, horizon + 18, rgb(220, 220, 216));
    // The field: spread along the course and across it, the far runners smaller and drawn first.
    std::vector<std::pair<Placement, Runner>> field;
    if (scene.closeUp) {
        field.push_back({{w * 0.5f - 20 * static_cast<float>(scene.facing), h + 60.0f, 4.4f, scene.facing}, {}});
    } else {
        for (int i = 0; i < scene.field; ++i) {
            const float lane = (static_cast<float>(i) + 0.5f) / static_cast<float>(scene.field);
            const float y = horizon + 90 + lane * 170 + n.next() * 14;
            // Spread along the course in an order of their own, so the near runners are not all in front.
            const float along = 60 + static_cast<float>((i * 3) % scene.field) * 380.0f / static_cast<float>(scene.field) + n.next() * 40;
            const float x = scene.facing > 0 ? along + 40 : w - along - 40;
            field.push_back({{x, y, 0.9f + lane * 1.1f, scene.facing}, {}});
        }
    }
    for (std::size_t i = 0; i < field.size(); ++i) {
        Runner& r = field[i].second;
        r.coat = kCoats[(i + static_cast<std::size_t>(k)) % kCoats.size()];
        r.silk = kSilkColours[(i * 5 + static_cast<std::size_t>(k)) % kSilkColours.size()];
        r.sleeves = kSilkColours[(i * 5 + static_cast<std::size_t>(k) + 3) % kSilkColours.size()];
        r.pose = static_cast<int>((i + static_cast<std::size_t>(k)) % 3);
    }
    std::sort(field.begin(), field.end(), [](const auto& a, const auto& b) { return a.first.y < b.first.y; });
    for (std::size_t i = 0; i < field.size(); ++i) {
        Placement place = field[i].first;
        Runner runner = field[i].second;
        // A soft shadow under each runner.
        fillEllipse(c, place.px(0), place.y + 2, 34 * place.scale, 4 * place.scale, Colour{0, 0, 0, 0.25f});
        if (scene.hurdle && i + 1 == field.size()) {
            // The nearest runner takes a flight of hurdles: birch under a white top bar, the
            // horse stretched out above it.
            const float s = place.scale, base = place.y + 4;
            const float x0 = std::min(place.px(-26), place.px(26)), x1 = std::max(place.px(-26), place.px(26));
            for (float x = x0; x < x1; x += 3 * s) fillCapsule(c, x, base, x + 2 * s, base - 24 * s, 0.8f * s, rgb(118, 90, 52));
            fillBox(c, x0 - 2 * s, base - 27 * s, x1 + 2 * s, base - 23 * s, rgb(240, 236, 226));
            place.y -= 24 * s;
            runner.pose = 0;
        }
        drawHorse(c, place, runner);
    }
    // The near rail runs along the bottom of the picture, in front of the runners.
    fillBox(c, 0, h - 22.0f, w, h - 15.0f, rgb(248, 248, 244));
    for (float x = 20; x < w; x += 90) fillBox(c, x, h - 22.0f, x + 5, h, rgb(226, 226, 222));
    // The channel's mark in the corner.
    roundRect(c, 14, 12, 76, 32, 4, Colour{0, 0, 0, 0.35f}, Colour{0, 0, 0, 0.35f});
    drawText(c, bold, "CVL", 14, 24, 13, Colour{1, 1, 1, 0.85f});
    televisionLook(c, 0.1f);
    return c;
}

// ---------------------------------------------------------------------------------------------
// Titles and backdrops.

// The title as a wide logo across the top of the main menu: the gold word with a rule each side.
Canvas titleText(const std::string& bold) {
    const Mask word = textMask(bold, "CORVANEL", 96, 14, 10);
    const int w = word.width + 220, h = word.height + 12;
    Canvas c(w, h);
    const int y = h / 2 + 4;
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? 8.0f : w - 102.0f, x1 = x0 + 94;
        fillShape(c, static_cast<int>(x0), y - 4, static_cast<int>(x1), y + 5, [&](float, float yy) { return yy > y - 2.5f && yy < y + 2.5f; },
                  [&](float x, float) {
                      const float f = side == 0 ? (x - x0) / 94 : 1 - (x - x0) / 94;
                      return Colour{0.77f, 0.53f, 0.11f, f};
                  });
        const float dx = side == 0 ? x1 + 4 : x0 - 4;
        fillPolygon(c, {{dx - 6, static_cast<float>(y)}, {dx, y - 6.0f}, {dx + 6, static_cast<float>(y)}, {dx, y + 6.0f}}, rgb(236, 176, 60));
    }
    drawGoldWord(c, word, 110, 2);
    return c;
}

// The race view's logo: the name on a small raised badge in the GUI's teal and gold.
Canvas raceLogo(const std::string& bold, const std::string& regular) {
    Canvas c(200, 64);
    raisedFace(c, 0.5f, 0.5f, 199.5f, 63.5f, 10, kFaceTop, kFaceBottom);
    const Mask word = textMask(bold, "CORVANEL", 26, 3, 2);
    drawGoldWord(c, word, (200 - word.width) / 2, 6);
    const Mask tag = textMask(regular, "R A C I N G", 12, 1, 0);
    drawMask(c, tag, (200 - tag.width) / 2, 42, [](float, float) { return rgb(250, 240, 214); });
    return c;
}

// The promo picture: a floodlit evening meeting, a runner in silhouette against the glow on the
// right, the dark sky on the left where the typed text goes.
Canvas promoPicture(const std::string& bold) {
    const int w = 1024, h = 768, horizon = 560;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Colour p;
            if (y < horizon) {
                const float t = static_cast<float>(y) / horizon;
                p = mix(rgb(4, 6, 18), rgb(40, 26, 60), t * t);
                const float gx = (x - 760.0f) / 420, gy = (y - horizon) / 170.0f;
                p = mix(p, rgb(255, 170, 90), 0.7f * std::exp(-(gx * gx + gy * gy)));
            } else {
                p = mix(rgb(18, 34, 20), rgb(4, 10, 6), static_cast<float>(y - horizon) / (h - horizon));
            }
            c.at(x, y) = p;
        }
    // Floodlight towers and the stand along the horizon.
    const Colour dark = rgb(6, 6, 10);
    fillBox(c, 420, horizon - 60, 1024, horizon + 4, dark);
    fillPolygon(c, {{400, horizon - 60.0f}, {1024, horizon - 60.0f}, {1024, horizon - 78.0f}, {430, horizon - 78.0f}}, dark);
    for (float tx : {470.0f, 700.0f, 930.0f}) {
        fillBox(c, tx - 3, horizon - 230, tx + 3, horizon - 60, dark);
        fillBox(c, tx - 26, horizon - 250, tx + 26, horizon - 226, dark);
        for (int i = 0; i < 4; ++i) {
            const float lx = tx - 19 + i * 12.7f;
            fillEllipse(c, lx, horizon - 238, 12, 12, Colour{1, 0.9f, 0.7f, 0.08f});
            fillEllipse(c, lx, horizon - 238, 4, 4, rgb(255, 246, 220));
        }
    }
    fillBox(c, 0, horizon + 20, w, horizon + 26, rgb(150, 150, 146));
    const Runner r{dark, dark, dark, 0, true};
    drawHorse(c, {760, 706, 3.4f, 1}, r);
    // A white running rail in front and the name low on the right.
    fillBox(c, 0, h - 46.0f, w, h - 38.0f, rgb(200, 200, 196));
    const Mask name = textMask(bold, "CORVANEL", 40, 10, 6);
    drawGoldWord(c, name, w - name.width - 30, h - name.height - 60);
    televisionLook(c, 0.06f);
    return c;
}

// The wallpaper behind the building picture while form is built: dark green regency stripes
// with fine gold lines.
Canvas wallpaper() {
    const int w = 1024, h = 768;
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = x % 64;
            Colour p = band < 28 ? rgb(22, 58, 44) : rgb(30, 72, 54);
            if (band == 29 || band == 62) p = rgb(150, 120, 60);
            const float dx = (x - w / 2.0f) / (w * 0.6f), dy = (y - h / 2.0f) / (h * 0.6f);
            c.at(x, y) = darker(p, std::clamp((dx * dx + dy * dy) * 0.45f, 0.0f, 0.6f));
        }
    return c;
}

// ---------------------------------------------------------------------------------------------
// The newspaper card and its hints.

// The bet marker beside each runner's price: a red stamp.
Canvas betMarker(const std::string& bold) {
    Canvas c = rimmedBox(40, 16, 3, 1, rgb(120, 10, 16), rgb(120, 10, 16), rgb(226, 40, 40), rgb(170, 20, 24));
    centredText(c, bold, "BET", 11, rgb(255, 255, 255));
    return c;
}

// The racing paper's course/distance/going badges: black letters boxed in white.
Canvas winnerBadge(const std::string& bold, const std::string& letters) {
    const Mask m = textMask(bold, letters, 10, 0, 0);
    const int w = std::max(14, m.width + 4);
    Canvas c(w, 14);
    fillBox(c, 0, 0, w, 14, rgb(20, 20, 20));
    fillBox(c, 1, 1, w - 1.0f, 13, rgb(252, 250, 244));
    drawMask(c, m, (w - m.width) / 2, (14 - m.height) / 2, [](float, float) { return rgb(10, 10, 10); });
    return c;
}

// The headgear a horse wears (blinkers, visor, hood, tongue strap, cheekpieces): the paper's
// white letter on black.
Canvas headgearBadge(const std::string& bold, const std::string& letter) {
    Canvas c(14, 14);
    fillBox(c, 0, 0, 14, 14, rgb(24, 24, 28));
    const Mask m = textMask(bold, letter, 10, 0, 0);
    drawMask(c, m, (14 - m.width) / 2, (14 - m.height) / 2 - 1, [](float, float) { return rgb(255, 255, 255); });
    return c;
}

// A page arrow: the GUI's raised teal face with a gold arrow pointing the way (right for next,
// left for previous; with upright, down for next and up for previous).
Canvas pageArrow(bool next, bool upright = false) {
    Canvas c(50, 40);
    raisedFace(c, 0.5f, 0.5f, 49.5f, 39.5f, 8, kFaceTop, kFaceBottom);
    const float f = next ? 1.0f : -1.0f;
    // Upright, the arrow runs along v and is drawn three quarters of its length to fit the face.
    auto at = [&](float u, float v) {
        return upright ? std::pair<float, float>{25 + v, 20 + u * f * 0.75f} : std::pair<float, float>{25 + u * f, 20 + v};
    };
    const Points arrow = {at(-13, -4), at(1, -4), at(1, -11), at(14, 0), at(1, 11), at(1, 4), at(-13, 4)};
    Points shadow;
    for (auto [x, y] : arrow) shadow.push_back({x + 1, y + 1.5f});
    fillPolygon(c, shadow, Colour{0, 0, 0, 0.55f});
    fillShape(c, 0, 0, 50, 40, [&](float x, float y) { return insidePolygon(arrow, x, y); },
              [](float, float y) { return mix(rgb(255, 236, 170), rgb(214, 150, 40), (y - 9) / 22); });
    return c;
}

enum class Tail { Left, UpLeft, DownRight };

// Where the pointer lies in the scroll hint's picture (the hub draws it 220 left and 130 above).
constexpr float kScrollHintTipX = 218, kScrollHintTipY = 128;

// A first-run hint: the lines of text in a cream bubble with a dark rim and a tail that points at
// what the hint is about; the picture is placed so the tail's tip lies near the pointer.
Canvas hintBubble(const std::string& bold, const std::string& regular, const std::vector<std::string>& lines, Tail tail) {
    std::vector<Mask> masks;
    int textWidth = 0, textHeight = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        masks.push_back(textMask(i == 0 ? bold : regular, lines[i], i == 0 ? 14 : 12, 0, 0));
        textWidth = std::max(textWidth, masks.back().width);
        textHeight += masks.back().height;
    }
    const int pad = 10, tailSize = 16;
    const int bw = textWidth + pad * 2, bh = textHeight + pad * 2 - 4;
    int w = bw, h = bh, ox = 0, oy = 0;
    Points tip;
    switch (tail) {
    case Tail::Left:   // the pointer sits at the picture's top left
        w += tailSize;
        ox = tailSize;
        tip = {{1, 1}, {ox + 14.0f, 6}, {ox + 4.0f, 20}};
        break;
    case Tail::UpLeft:   // the thing pointed at lies above and left of the picture
        h += tailSize;
        oy = tailSize;
        tip = {{2, 1}, {22, oy + 4.0f}, {8, oy + 12.0f}};
        break;
    case Tail::DownRight: {   // the pointer lies below the bubble, towards its right
        w = std::max(bw, static_cast<int>(kScrollHintTipX) + 4);
        h = std::max(bh + tailSize, static_cast<int>(kScrollHintTipY) + 4);
        const float base = std::min(static_cast<float>(bw) - 14, kScrollHintTipX);
        tip = {{kScrollHintTipX, kScrollHintTipY}, {base - 34, bh - 4.0f}, {base - 10, bh - 4.0f}};
        break;
    }
    }
    Canvas c(w, h);
    const Colour rim = kRimDark, paper = rgb(255, 252, 236), shade = rgb(236, 224, 190);
    fillPolygon(c, tip, rim);
    roundRect(c, ox + 0.5f, oy + 0.5f, ox + bw - 0.5f, oy + bh - 0.5f, 9, rim, rim);
    roundRect(c, ox + 2.0f, oy + 2.0f, ox + bw - 2.0f, oy + bh - 2.0f, 7.5f, paper, shade);
    // The tail's inside, in the paper's colour: the tip drawn in a little, the base pushed into
    // the bubble so that the two join without a rim between them.
    const auto [tx, ty] = tip[0];
    const float mx = (tip[1].first + tip[2].first) / 2, my = (tip[1].second + tip[2].second) / 2;
    const float len = std::max(1.0f, std::hypot(mx - tx, my - ty)), ux = (mx - tx) / len, uy = (my - ty) / len;
    const auto inward = [&](int a, int b) {
        return std::pair<float, float>{tip[a].first + (tip[b].first - tip[a].first) * 0.18f + ux * 5,
                                       tip[a].second + (tip[b].second - tip[a].second) * 0.18f + uy * 5};
    };
    const Points inner = {{tx + ux * 3.5f, ty + uy * 3.5f}, inward(1, 2), inward(2, 1)};
    fillPolygon(c, inner, paper);
    int y = oy + pad - 2;
    for (std::size_t i = 0; i < masks.size(); ++i) {
        const Colour ink = i == 0 ? rgb(110, 30, 20) : rgb(40, 34, 24);
        drawMask(c, masks[i], ox + pad, y, [&](float, float) { return ink; });
        y += masks[i].height;
    }
    return c;
}

// ---------------------------------------------------------------------------------------------
// Table icons of the game options screen and the schedules list.

// A small light box with a green tick or a red cross (a legend's options and its inclusion).
Canvas tickBox(bool tick) {
    Canvas c(16, 16);
    roundRect(c, 0.5f, 0.5f, 15.5f, 15.5f, 3, rgb(90, 80, 60), rgb(60, 52, 40));
    roundRect(c, 1.5f, 1.5f, 14.5f, 14.5f, 2.5f, rgb(252, 248, 236), rgb(222, 214, 194));
    if (tick) {
        fillPolygon(c, {{3, 8.5f}, {5.5f, 6.5f}, {7, 9.5f}, {12, 2.5f}, {14, 4.5f}, {7, 13.5f}}, rgb(30, 130, 56));
    } else {
        fillCapsule(c, 4.5f, 4.5f, 11.5f, 11.5f, 1.5f, rgb(190, 40, 36));
        fillCapsule(c, 11.5f, 4.5f, 4.5f, 11.5f, 1.5f, rgb(190, 40, 36));
    }
    return c;
}

// A round badge: the chosen schedule's tick, the delete cross, the add mark.
Canvas roundMark(const Colour& colour, int kind) {
    Canvas c(16, 16);
    fillEllipse(c, 8, 8, 7.6f, 7.6f, darker(colour, 0.45f));
    fillShape(c, 0, 0, 16, 16, [](float x, float y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 6.4f * 6.4f; },
              [&](float, float y) { return mix(lighter(colour, 0.3f), darker(colour, 0.2f), y / 16); });
    const Colour white = rgb(255, 255, 255);
    if (kind == 0) {
        fillPolygon(c, {{3.5f, 8.5f}, {5.5f, 6.5f}, {7, 8.5f}, {11, 4}, {13, 6}, {7, 12.5f}}, white);
    } else if (kind == 1) {
        fillCapsule(c, 5, 5, 11, 11, 1.3f, white);
        fillCapsule(c, 11, 5, 5, 11, 1.3f, white);
    } else {
        fillCapsule(c, 4.5f, 8, 11.5f, 8, 1.3f, white);
        fillCapsule(c, 8, 4.5f, 8, 11.5f, 1.3f, white);
    }
    return c;
}

Canvas codeBadge(const std::string& bold, const std::string& letter, const Colour& colour) {
    Canvas c(16, 16);
    roundRect(c, 0.5f, 0.5f, 15.5f, 15.5f, 3, lighter(colour, 0.25f), darker(colour, 0.3f));
    centredText(c, bold, letter, 10, rgb(255, 255, 255));
    return c;
}

// ---------------------------------------------------------------------------------------------
// Silks. The design's picture 400 + design is the jersey below an empty cap place; 1400 + design
// is its cap alone, at the same place, so the two drawn one over the other make the whole silks
// and the cap lists show the caps. The designs are shared with the jockeys' 3D textures.

constexpr int kSilksWidth = 36, kSilksHeight = 32;

bool insideJersey(float x, float y) {
    static const Points shape = {{11, 10}, {25, 10}, {34, 16}, {35, 23}, {29, 24}, {28, 31}, {8, 31}, {7, 24}, {1, 23}, {2, 16}};
    return insidePolygon(shape, x, y);
}

Canvas silksJersey(const SilksDesign& s) {
    Canvas c(kSilksWidth, kSilksHeight);
    fillShape(c, 0, 8, kSilksWidth, kSilksHeight, insideJersey, [](float, float) { return rgb(20, 18, 16); });
    fillShape(c, 0, 8, kSilksWidth, kSilksHeight,
              [](float x, float y) { return insideJersey(x, y) && insideJersey(x - 0.9f, y - 0.9f) && insideJersey(x + 0.9f, y - 0.9f) &&
                                            insideJersey(x, y + 1.1f); },
              [&](float x, float y) {
                  return jerseyShade(jerseyPattern(s.pattern, x, y) ? s.second : s.body, y);
              });
    // The collar.
    fillCapsule(c, 14, 11, 22, 11, 1.1f, darker(s.second, 0.1f));
    return c;
}

Canvas silksCap(const SilksDesign& s) {
    Canvas c(kSilksWidth, kSilksHeight);
    const auto insideCap = [](float x, float y) { return (x - 18) * (x - 18) / 49 + (y - 8) * (y - 8) / 36 <= 1 && y <= 9.5f; };
    fillShape(c, 9, 0, 28, 12, [&](float x, float y) { return insideCap(x, y) || (y > 9 && y < 11.5f && x > 10 && x < 29); },
              [](float, float) { return rgb(20, 18, 16); });
    fillShape(c, 9, 0, 28, 12, [&](float x, float y) { return (x - 18) * (x - 18) / 36 + (y - 8) * (y - 8) / 25 <= 1 && y <= 9; },
              [&](float x, float y) {
                  return capShade(capPattern(s.capPattern, x, y) ? s.capSecond : s.cap, y);
              });
    fillCapsule(c, 18, 10.2f, 27.5f, 10.2f, 0.9f, darker(s.cap, 0.3f));   // the peak
    return c;
}

}  // namespace

bool writeFrontEndPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular) {
    bool ok = writePicture(televisionSet(), out / "gfx/oldschool/flat/tvback.png", true);
    for (int i = 1; i <= 5; ++i) ok &= writePicture(staticFrame(i), out / ("gfx/oldschool/s" + std::to_string(i) + ".jpg"), false);
    for (int k = 1; k <= 12; ++k)
        ok &= writePicture(raceStill(k, bold), out / ("gfx/race/oldschool/8s/" + std::to_string(k) + ".jpg"), false);
    ok &= writePicture(titleText(bold), out / "gfx/misc/title_text_b.png", true);
    ok &= writePicture(raceLogo(bold, regular), out / "gfx/race/logo.png", true);
    ok &= writePicture(promoPicture(bold), out / "gfx/PROMO/1.png", true);
    ok &= writePicture(wallpaper(), out / "gfx/bd/wp2.jpg", false);
    ok &= writePicture(betMarker(bold), out / "gfx/oldschool/betnow.png", true);
    ok &= writePicture(pageArrow(true), out / "gfx/buttons/364.png", true);
    ok &= writePicture(pageArrow(false), out / "gfx/buttons/365.png", true);
    // The form card's buttons: previous and next card, the field's next and first rows.
    ok &= writePicture(pageArrow(false), out / "gfx/buttons/15.png", true);
    ok &= writePicture(pageArrow(true), out / "gfx/buttons/16.png", true);
    ok &= writePicture(pageArrow(true, true), out / "gfx/buttons/366.png", true);
    ok &= writePicture(pageArrow(false, true), out / "gfx/buttons/367.png", true);
    ok &= writePicture(hintBubble(bold, regular, {"Click to bet on this horse", "Fill in a betting slip for it"}, Tail::Left),
                       out / "gfx/tut/bet.png", true);
    ok &= writePicture(hintBubble(bold, regular, {"Click a BET mark to place a bet", "Every runner has one beside its odds"},
                                  Tail::UpLeft),
                       out / "gfx/tut/bethint.png", true);
    ok &= writePicture(hintBubble(bold, regular, {"Click a horse to see its past form", "Its past races open in the form book"},
                                  Tail::Left),
                       out / "gfx/tut/pastperformances.png", true);
    ok &= writePicture(hintBubble(bold, regular, {"Scroll the card for more", "More runners and their recent form", "Arrow keys or mouse wheel"},
                                  Tail::DownRight),
                       out / "gfx/tut/scrollr.png", true);
    const auto table = [&](int id) { return out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"); };
    const char* headgear[5] = {"b", "v", "h", "t", "p"};
    for (int m = 1; m <= 5; ++m) ok &= writePicture(headgearBadge(bold, headgear[m - 1]), table(324 + m), true);
    const char* wins[7] = {"C", "D", "G", "CD", "CG", "DG", "CDG"};
    for (int n = 1; n <= 7; ++n) ok &= writePicture(winnerBadge(bold, wins[n - 1]), table(329 + n), true);
    ok &= writePicture(roundMark(rgb(40, 150, 70), 2), table(364), true);
    ok &= writePicture(roundMark(rgb(200, 40, 40), 1), table(365), true);
    ok &= writePicture(roundMark(rgb(40, 150, 70), 0), table(367), true);
    ok &= writePicture(tickBox(false), table(264), true);
    ok &= writePicture(tickBox(true), table(265), true);
    ok &= writePicture(codeBadge(bold, "F", rgb(40, 120, 60)), table(381), true);
    ok &= writePicture(codeBadge(bold, "J", rgb(120, 70, 30)), table(382), true);
    for (int d = 1; d <= kSilksDesigns; ++d) {
        const SilksDesign s = silksDesign(d);
        ok &= writePicture(silksJersey(s), table(400 + d), true);
        ok &= writePicture(silksCap(s), table(1400 + d), true);
    }
    return ok;
}

}  // namespace artgen
