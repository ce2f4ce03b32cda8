// The portraits the screens frame: a horse's head and neck in its coat's colours for each coat
// kind (30 variants each, told apart by background, markings, tack and pose), a head-and-shoulders
// picture for every jockey, trainer and owner of the database (jockeys in silks and helmet, the
// others in jackets), the five tipsters, and the fall-backs for people without a picture of their
// own. Every choice comes from a seed (the kind and variant, or the person's name), so the same
// person looks the same in every build.
#include "tools/artgen/portrait_pictures.h"

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>

#include "tools/artgen/canvas.h"
#include "tools/artgen/silks_designs.h"

namespace artgen {
namespace {

namespace fs = std::filesystem;

constexpr int kHorseWidth = 120, kHorseHeight = 90;     // the dark frame's size
constexpr int kPersonWidth = 100, kPersonHeight = 120;  // the portrait frame's size
constexpr int kHorseVariants = 30;
// The screens pass the horse's character code (0..7) as the portrait kind; 8 is drawn as well,
// for a kind counted from 1.
constexpr int kHorseKinds = 9;

// The coats in the order of the runners' 3D coat textures, so a horse looks the same on the card
// and on the course: base colour and the colour of its points (mane, muzzle, lower legs).
struct CoatColours {
    Colour base, points;
    bool grey;
};
const std::array<CoatColours, 8> kCoats = {{
    {rgb(40, 34, 34), rgb(18, 16, 16), false},      // black
    {rgb(128, 68, 34), rgb(28, 22, 20), false},     // bay
    {rgb(80, 48, 30), rgb(24, 18, 16), false},      // dark bay
    {rgb(156, 84, 40), rgb(120, 62, 30), false},    // chestnut
    {rgb(170, 106, 56), rgb(32, 24, 20), false},    // light bay
    {rgb(104, 54, 32), rgb(70, 36, 22), false},     // liver chestnut
    {rgb(124, 124, 122), rgb(60, 60, 62), true},    // iron grey
    {rgb(186, 184, 180), rgb(110, 108, 106), true}, // light grey
}};

void trimLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
}

// A name from the database becomes a file name here: nothing that leaves its folder.
bool safeFileName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::uint32_t nameSeed(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return h;
}

int pick(Noise& n, int count) { return std::min(count - 1, static_cast<int>(n.next() * static_cast<float>(count))); }

// Points given in a unit box, placed in the picture: mirrored for a horse facing right, turned
// about the box's middle by the pose's angle, then scaled to the picture.
struct Pose {
    float width, height, angle, scale, dx, dy;
    bool mirror;
    std::pair<float, float> at(float x, float y) const {
        if (mirror) x = 1 - x;
        const float cx = x - 0.5f, cy = y - 0.5f, c = std::cos(angle), s = std::sin(angle);
        const float rx = (cx * c - cy * s) * scale + 0.5f + dx, ry = (cx * s + cy * c) * scale + 0.5f + dy;
        return {rx * width, ry * height};
    }
    Points points(std::initializer_list<std::pair<float, float>> unit) const {
        Points p;
        for (const auto& [x, y] : unit) p.push_back(at(x, y));
        return p;
    }
    float size(float unit) const { return unit * scale * width; }
};

void ellipseAt(Canvas& c, const Pose& pose, float x, float y, float rx, float ry, const Colour& colour) {
    const auto [px, py] = pose.at(x, y);
    fillEllipse(c, px, py, pose.size(rx), pose.size(ry), colour);
}

void strokeAt(Canvas& c, const Pose& pose, float ax, float ay, float bx, float by, float r, const Colour& colour) {
    const auto [x0, y0] = pose.at(ax, ay);
    const auto [x1, y1] = pose.at(bx, by);
    fillCapsule(c, x0, y0, x1, y1, pose.size(r), colour);
}

// Colour of a stable wall's boards at height t (0 top, 1 bottom).
Colour scaledWood(float plank, float t) { return darker(mix(rgb(132, 92, 58), rgb(92, 62, 38), t), 1 - plank); }

// Behind the horse: a sky over the paddock's grass and rail, or the dark of a stable door.
void horseBackground(Canvas& c, Noise& n) {
    const int kind = pick(n, 4);
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
    if (kind == 3) {
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                const float plank = std::fmod(static_cast<float>(x), 14.0f) < 1.0f ? 0.7f : 1.0f;
                c.at(x, y) = scaledWood(plank, static_cast<float>(y) / h);
            }
        fillBox(c, w * 0.18f, h * 0.12f, w * 0.86f, h, rgb(22, 16, 12));
        return;
    }
    const std::array<Colour, 3> skyTop = {rgb(84, 138, 206), rgb(150, 160, 176), rgb(226, 150, 96)};
    const std::array<Colour, 3> skyLow = {rgb(178, 208, 236), rgb(206, 210, 214), rgb(246, 214, 160)};
    const float horizon = 0.55f + 0.15f * n.next();
    for (int y = 0; y < c.height; ++y) {
        const float t = static_cast<float>(y) / h;
        const Colour sky = mix(skyTop[static_cast<std::size_t>(kind)], skyLow[static_cast<std::size_t>(kind)], t / horizon);
        const Colour grass = mix(rgb(96, 150, 66), rgb(58, 104, 40), (t - horizon) / (1 - horizon));
        for (int x = 0; x < c.width; ++x) c.at(x, y) = t < horizon ? sky : grass;
    }
    // Distant trees along the horizon and the paddock's white rail.
    for (int i = 0; i < 7; ++i)
        fillEllipse(c, w * (n.next()), h * horizon, w * (0.08f + 0.08f * n.next()), h * (0.05f + 0.06f * n.next()),
                    rgb(52, 86, 46));
    fillBox(c, 0, h * (horizon + 0.08f), w, h * (horizon + 0.11f), rgb(236, 236, 230));
}

Colour coatShade(const Colour& base, float light) { return light >= 1 ? lighter(base, light - 1) : darker(base, 1 - light); }

Canvas horsePortrait(int kind, int variant) {
    Noise n(static_cast<std::uint32_t>(7919 * (kind + 1) + 104729 * variant));
    Canvas c(kHorseWidth, kHorseHeight);
    horseBackground(c, n);
    const CoatColours& coat = kCoats[static_cast<std::size_t>(kind % 8)];
    Colour base = coatShade(coat.base, 0.9f + 0.2f * n.next());
    if (coat.grey) base = mix(base, rgb(230, 230, 228), 0.25f * n.next());
    const Colour points = coat.points, shadow = darker(base, 0.35f);
    const Pose pose{static_cast<float>(kHorseWidth), static_cast<float>(kHorseHeight), -0.12f + 0.24f * n.next(),
                    0.92f + 0.14f * n.next(), -0.04f + 0.08f * n.next(), 0.02f + 0.04f * n.next(), n.next() < 0.5f};

    // The neck from the bottom of the picture up to the poll, then the long head down to the muzzle.
    fillPolygon(c, pose.points({{0.98f, 1.1f}, {0.5f, 1.1f}, {0.46f, 0.6f}, {0.52f, 0.16f}, {0.66f, 0.22f}, {0.86f, 0.5f}}), base);
    fillPolygon(c, pose.points({{0.9f, 1.1f}, {0.64f, 1.1f}, {0.62f, 0.74f}, {0.8f, 0.64f}}), shadow);
    const Points head = pose.points({{0.56f, 0.14f}, {0.42f, 0.19f}, {0.14f, 0.62f}, {0.1f, 0.7f}, {0.13f, 0.78f},
                                     {0.24f, 0.79f}, {0.34f, 0.72f}, {0.44f, 0.66f}, {0.54f, 0.54f}});
    fillPolygon(c, head, base);
    ellipseAt(c, pose, 0.46f, 0.52f, 0.1f, 0.12f, shadow);   // the jowl's round cheek
    ellipseAt(c, pose, 0.45f, 0.5f, 0.085f, 0.1f, base);
    ellipseAt(c, pose, 0.15f, 0.72f, 0.06f, 0.065f, mix(base, points, 0.7f));   // the muzzle
    // Ears, eye and nostril.
    fillPolygon(c, pose.points({{0.51f, 0.18f}, {0.55f, 0.0f}, {0.6f, 0.18f}}), shadow);
    fillPolygon(c, pose.points({{0.45f, 0.19f}, {0.47f, 0.02f}, {0.53f, 0.17f}}), base);
    ellipseAt(c, pose, 0.4f, 0.3f, 0.026f, 0.02f, rgb(14, 10, 10));
    ellipseAt(c, pose, 0.393f, 0.293f, 0.008f, 0.008f, rgb(230, 230, 230));
    ellipseAt(c, pose, 0.13f, 0.68f, 0.02f, 0.014f, rgb(20, 14, 12));
    // The mane along the crest, in the points' colour, and the forelock.
    for (int i = 0; i < 9; ++i) {
        const float t = static_cast<float>(i) / 8.0f;
        strokeAt(c, pose, 0.56f + 0.3f * t, 0.2f + 0.3f * t, 0.6f + 0.3f * t + 0.04f * n.next(), 0.28f + 0.32f * t, 0.022f, points);
    }
    strokeAt(c, pose, 0.48f, 0.16f, 0.42f, 0.24f, 0.018f, points);
    // Markings on the face's front edge: none, a star, a blaze or a star with a snip; drawn only
    // where they lie on the head.
    const int marking = pick(n, 4);
    const Colour white = rgb(240, 238, 232);
    auto onHead = [&](float ax, float ay, float bx, float by, float r) {
        const auto [x0, y0] = pose.at(ax, ay);
        const auto [x1, y1] = pose.at(bx, by);
        const float radius = pose.size(r);
        fillShape(c, 0, 0, c.width, c.height,
                  [&](float x, float y) {
                      const float dx = x1 - x0, dy = y1 - y0, len = dx * dx + dy * dy;
                      const float t = len > 0 ? std::clamp(((x - x0) * dx + (y - y0) * dy) / len, 0.0f, 1.0f) : 0.0f;
                      const float ex = x - (x0 + t * dx), ey = y - (y0 + t * dy);
                      return ex * ex + ey * ey <= radius * radius && insidePolygon(head, x, y);
                  },
                  [&](float, float) { return white; });
    };
    if (marking == 1 || marking == 3) onHead(0.38f, 0.25f, 0.37f, 0.27f, 0.03f);
    if (marking == 2) onHead(0.4f, 0.24f, 0.15f, 0.64f, 0.03f);
    if (marking == 3) onHead(0.13f, 0.7f, 0.12f, 0.71f, 0.02f);
    // The bridle: headpiece behind the ears, cheek piece, noseband, and a browband that is
    // sometimes coloured.
    const std::array<Colour, 4> browbands = {rgb(58, 34, 20), rgb(180, 30, 34), rgb(30, 70, 170), rgb(220, 190, 60)};
    const Colour leather = n.next() < 0.5f ? rgb(58, 34, 20) : rgb(22, 18, 16);
    strokeAt(c, pose, 0.54f, 0.2f, 0.34f, 0.6f, 0.013f, leather);
    strokeAt(c, pose, 0.2f, 0.54f, 0.4f, 0.64f, 0.016f, leather);
    strokeAt(c, pose, 0.52f, 0.19f, 0.43f, 0.23f, 0.014f, browbands[static_cast<std::size_t>(pick(n, 4))]);
    return c;
}

enum class Person { jockey, trainer, owner, tipster };

const std::array<Colour, 6> kSkins = {rgb(248, 214, 190), rgb(236, 192, 160), rgb(214, 164, 124),
                                      rgb(176, 122, 86),  rgb(128, 86, 58),   rgb(92, 62, 44)};
const std::array<Colour, 7> kHair = {rgb(24, 20, 18),   rgb(70, 46, 28),  rgb(120, 84, 48), rgb(200, 160, 96),
                                     rgb(150, 70, 36), rgb(150, 150, 150), rgb(226, 226, 222)};

// A head and shoulders: a backdrop, the clothes, the face with its features, then the hair or a
// jockey's helmet.
Canvas personPortrait(Person who, std::uint32_t seed, bool plain) {
    Noise n(seed);
    Canvas c(kPersonWidth, kPersonHeight);
    const float w = static_cast<float>(kPersonWidth), h = static_cast<float>(kPersonHeight);
    const std::array<Colour, 5> backdrops = {rgb(70, 96, 124), rgb(96, 110, 84), rgb(120, 100, 80), rgb(84, 84, 98),
                                             rgb(130, 140, 150)};
    const Colour back = plain ? rgb(104, 108, 116) : backdrops[static_cast<std::size_t>(pick(n, 5))];
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.at(x, y) = mix(lighter(back, 0.25f), darker(back, 0.3f), static_cast<float>(y) / h);

    const Colour skin = plain ? rgb(214, 176, 146) : kSkins[static_cast<std::size_t>(pick(n, 6))];
    const Colour skinShade = darker(skin, 0.16f);
    const Colour hair = kHair[static_cast<std::size_t>(who == Person::jockey ? pick(n, 5) : pick(n, 7))];
    const float faceW = 0.2f + 0.04f * n.next(), faceH = 0.25f + 0.04f * n.next();
    const float cx = 0.5f * w + (n.next() - 0.5f) * 6, cy = 0.42f * h;

    // Clothes: silks for a jockey, a jacket with shirt and tie for the others.
    const SilksDesign silks = silksDesign(plain ? 1 : 1 + pick(n, kSilksDesigns));
    const std::array<Colour, 6> jackets = {rgb(96, 76, 52), rgb(62, 78, 54), rgb(58, 58, 64), rgb(30, 34, 48),
                                           rgb(110, 104, 92), rgb(40, 40, 40)};
    const Colour jacket = who == Person::jockey ? silks.body : jackets[static_cast<std::size_t>(pick(n, 6))];
    fillBox(c, cx - w * 0.07f, cy + h * 0.16f, cx + w * 0.07f, cy + h * 0.34f, skinShade);   // the neck
    fillPolygon(c, {{w * 0.02f, h}, {w * 0.08f, h * 0.8f}, {cx - w * 0.12f, h * 0.7f}, {cx + w * 0.12f, h * 0.7f},
                    {w * 0.92f, h * 0.8f}, {w * 0.98f, h}},
                jacket);
    if (who == Person::jockey) {
        // The second colour as a sash, hoops or a panel, and a white stock at the throat.
        const Colour second = silks.second;
        const int pattern = pick(n, 3);
        if (pattern == 0) fillPolygon(c, {{cx - w * 0.3f, h * 0.76f}, {cx - w * 0.18f, h * 0.72f}, {cx + w * 0.3f, h}, {cx + w * 0.12f, h}}, second);
        if (pattern == 1)
            for (float y = 0.8f; y < 1.0f; y += 0.09f) fillBox(c, w * 0.04f, h * y, w * 0.96f, h * (y + 0.04f), second);
        if (pattern == 2) fillBox(c, cx - w * 0.1f, h * 0.74f, cx + w * 0.1f, h, second);
        fillPolygon(c, {{cx - w * 0.08f, h * 0.7f}, {cx + w * 0.08f, h * 0.7f}, {cx, h * 0.8f}}, rgb(240, 240, 236));
    } else {
        const std::array<Colour, 5> ties = {rgb(140, 24, 30), rgb(30, 50, 120), rgb(40, 90, 50), rgb(150, 120, 40), rgb(80, 40, 90)};
        fillPolygon(c, {{cx - w * 0.11f, h * 0.7f}, {cx + w * 0.11f, h * 0.7f}, {cx + w * 0.05f, h}, {cx - w * 0.05f, h}},
                    rgb(236, 236, 232));
        fillPolygon(c, {{cx - w * 0.03f, h * 0.72f}, {cx + w * 0.03f, h * 0.72f}, {cx + w * 0.04f, h}, {cx - w * 0.04f, h}},
                    ties[static_cast<std::size_t>(pick(n, 5))]);
        // The jacket's lapels over the shirt.
        fillPolygon(c, {{cx - w * 0.12f, h * 0.7f}, {cx - w * 0.04f, h}, {cx - w * 0.2f, h}}, darker(jacket, 0.2f));
        fillPolygon(c, {{cx + w * 0.12f, h * 0.7f}, {cx + w * 0.04f, h}, {cx + w * 0.2f, h}}, darker(jacket, 0.2f));
    }

    // The face: ears, the oval, eyes and brows, nose and mouth.
    fillEllipse(c, cx - w * faceW, cy + h * 0.02f, w * 0.035f, h * 0.045f, skinShade);
    fillEllipse(c, cx + w * faceW, cy + h * 0.02f, w * 0.035f, h * 0.045f, skinShade);
    fillEllipse(c, cx, cy, w * faceW, h * faceH, skin);
    fillEllipse(c, cx, cy + h * faceH * 0.7f, w * faceW * 0.7f, h * faceH * 0.3f, mix(skin, skinShade, 0.4f));
    const float eyeY = cy - h * 0.01f, eyeX = w * (0.075f + 0.015f * n.next());
    const std::array<Colour, 4> irises = {rgb(60, 40, 24), rgb(50, 90, 140), rgb(70, 110, 70), rgb(40, 30, 20)};
    const Colour iris = irises[static_cast<std::size_t>(pick(n, 4))];
    for (float side : {-1.0f, 1.0f}) {
        fillEllipse(c, cx + side * eyeX, eyeY, w * 0.04f, h * 0.018f, rgb(246, 246, 242));
        fillEllipse(c, cx + side * eyeX, eyeY, w * 0.018f, h * 0.016f, iris);
        fillCapsule(c, cx + side * (eyeX - w * 0.04f), eyeY - h * (0.035f + 0.01f * n.next()), cx + side * (eyeX + w * 0.04f),
                    eyeY - h * 0.04f, 1.3f, darker(hair, 0.2f));
    }
    fillCapsule(c, cx, eyeY + h * 0.02f, cx - w * 0.012f, eyeY + h * 0.08f, 2.2f, skinShade);
    const float smile = 0.01f * n.next();
    fillCapsule(c, cx - w * 0.06f, cy + h * (0.13f - smile), cx, cy + h * (0.14f + smile), 1.2f, rgb(150, 70, 64));
    fillCapsule(c, cx, cy + h * (0.14f + smile), cx + w * 0.06f, cy + h * (0.13f - smile), 1.2f, rgb(150, 70, 64));

    if (who == Person::jockey) {
        // The helmet in the cap's colours, its peak, and the chin strap.
        const float top = cy - h * faceH * 0.55f;
        const float band = top + h * 0.03f, rx = w * (faceW + 0.03f), ry = h * 0.16f;
        fillShape(c, 0, 0, c.width, c.height,
                  [&](float x, float y) { return y <= band && (x - cx) * (x - cx) / (rx * rx) + (y - top) * (y - top) / (ry * ry) <= 1; },
                  [&](float, float) { return silks.cap; });
        if (silks.capSecond.r != silks.cap.r || silks.capSecond.g != silks.cap.g || silks.capSecond.b != silks.cap.b)
            fillShape(c, 0, 0, c.width, c.height,
                      [&](float x, float y) {
                          return y <= band && std::abs(x - cx) <= w * 0.04f &&
                                 (x - cx) * (x - cx) / (rx * rx) + (y - top) * (y - top) / (ry * ry) <= 1;
                      },
                      [&](float, float) { return silks.capSecond; });
        fillEllipse(c, cx, band, w * (faceW + 0.06f), h * 0.018f, darker(silks.cap, 0.3f));
        fillCapsule(c, cx - w * faceW * 0.95f, cy, cx - w * faceW * 0.5f, cy + h * faceH * 0.9f, 1.0f, rgb(30, 30, 30));
        fillCapsule(c, cx + w * faceW * 0.95f, cy, cx + w * faceW * 0.5f, cy + h * faceH * 0.9f, 1.0f, rgb(30, 30, 30));
        if (n.next() < 0.4f) {   // goggles pushed up on the helmet
            for (float side : {-1.0f, 1.0f}) fillEllipse(c, cx + side * w * 0.07f, top + h * 0.005f, w * 0.05f, h * 0.025f, rgb(40, 50, 60));
        }
        return c;
    }
    // Hair: short, swept or long; some older faces are bald on top; some wear a hat.
    const int style = pick(n, 4);
    const float crown = cy - h * faceH * 0.62f;
    if (style == 3 && hair.r > 0.5f) {
        fillEllipse(c, cx - w * faceW * 0.9f, cy - h * 0.06f, w * 0.04f, h * 0.08f, hair);
        fillEllipse(c, cx + w * faceW * 0.9f, cy - h * 0.06f, w * 0.04f, h * 0.08f, hair);
    } else {
        fillEllipse(c, cx, crown, w * (faceW + 0.02f), h * (0.1f + 0.03f * n.next()), hair);
        if (style >= 2) {   // long hair falling past the ears
            fillBox(c, cx - w * (faceW + 0.04f), crown, cx - w * (faceW - 0.02f), cy + h * 0.16f, hair);
            fillBox(c, cx + w * (faceW - 0.02f), crown, cx + w * (faceW + 0.04f), cy + h * 0.16f, hair);
        }
    }
    if (who == Person::tipster || n.next() < 0.2f) {
        // A trilby or a flat cap.
        const Colour hat = darker(jackets[static_cast<std::size_t>(pick(n, 6))], 0.1f);
        fillEllipse(c, cx, crown + h * 0.02f, w * (faceW + 0.1f), h * 0.035f, darker(hat, 0.2f));
        fillEllipse(c, cx, crown - h * 0.03f, w * (faceW + 0.02f), h * 0.08f, hat);
    }
    return c;
}

// The empty frame's stand-in: the outline of a jockey in grey, no face.
Canvas blankJockey() {
    Canvas c(kPersonWidth, kPersonHeight);
    const float w = static_cast<float>(kPersonWidth), h = static_cast<float>(kPersonHeight);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.at(x, y) = mix(rgb(150, 154, 160), rgb(96, 100, 108), static_cast<float>(y) / h);
    const Colour shape = rgb(70, 74, 82);
    fillPolygon(c, {{w * 0.02f, h}, {w * 0.1f, h * 0.8f}, {w * 0.38f, h * 0.7f}, {w * 0.62f, h * 0.7f}, {w * 0.9f, h * 0.8f}, {w * 0.98f, h}}, shape);
    fillEllipse(c, w * 0.5f, h * 0.42f, w * 0.21f, h * 0.26f, shape);
    fillEllipse(c, w * 0.5f, h * 0.28f, w * 0.24f, h * 0.16f, shape);
    return c;
}

bool writePeople(const fs::path& out, const fs::path& dbSource) {
    bool ok = true;
    const std::array<std::pair<const char*, Person>, 3> files = {
        {{"_jockeys.db", Person::jockey}, {"_trainers.db", Person::trainer}, {"_owners.db", Person::owner}}};
    for (const char* region : {"GB", "IRE", "FR", "USA"}) {
        for (const auto& [file, who] : files) {
            const char* folder = who == Person::jockey ? "jockeys" : who == Person::trainer ? "trainers" : "owners";
            const fs::path dir = out / "gfx/portraits" / region / folder;
            for (const std::string& name : databaseNames(dbSource / region / file))
                ok &= writePicture(personPortrait(who, nameSeed(name), false), dir / (name + ".jpg"), false);
        }
    }
    // The home region's owners may also come from the shared owners file.
    for (const std::string& name : databaseNames(dbSource / "_owners.db"))
        ok &= writePicture(personPortrait(Person::owner, nameSeed(name), false), out / "gfx/portraits/GB/owners" / (name + ".jpg"), false);
    return ok;
}


// A still of a racecourse: the sky of the day, the grandstand with its roof across the far side,
// the white rails of the home straight over turf or dirt, and trees beyond.
Canvas courseStill(const std::string& name, bool dirt) {
    constexpr int kWidth = 320, kHeight = 200;
    Noise n(nameSeed(name));
    Canvas c(kWidth, kHeight);
    const float w = kWidth, h = kHeight, horizon = h * (0.42f + 0.08f * n.next());
    const std::array<Colour, 3> skyTop = {rgb(70, 128, 200), rgb(132, 144, 160), rgb(96, 150, 210)};
    const Colour top = skyTop[static_cast<std::size_t>(pick(n, 3))];
    const Colour track = dirt ? rgb(150, 112, 74) : rgb(92, 150, 60), infield = rgb(78, 132, 52);
    for (int y = 0; y < kHeight; ++y) {
        const float fy = static_cast<float>(y);
        const Colour row = fy < horizon ? mix(top, rgb(214, 226, 236), fy / horizon)
                                        : mix(infield, darker(infield, 0.2f), (fy - horizon) / (h - horizon));
        for (int x = 0; x < kWidth; ++x) c.at(x, y) = row;
    }
    for (int i = 0; i < 10; ++i)
        fillEllipse(c, w * n.next(), horizon - 4, 14 + 18 * n.next(), 8 + 10 * n.next(), rgb(48, 84, 44));
    // The grandstand: tiers of seats under a roof on columns, somewhere along the far side.
    const float standLeft = w * (0.08f + 0.3f * n.next()), standWidth = w * (0.34f + 0.2f * n.next());
    const float standTop = horizon - h * (0.16f + 0.06f * n.next());
    fillBox(c, standLeft, standTop + 8, standLeft + standWidth, horizon + 6, rgb(196, 190, 178));
    for (float y = standTop + 14; y < horizon + 4; y += 6)
        fillBox(c, standLeft + 3, y, standLeft + standWidth - 3, y + 2, rgb(120, 110, 104));
    fillPolygon(c, {{standLeft - 6, standTop + 10}, {standLeft + standWidth + 6, standTop + 10}, {standLeft + standWidth, standTop},
                    {standLeft, standTop}},
                n.next() < 0.5f ? rgb(60, 90, 70) : rgb(120, 60, 52));
    // The running rail's two white lines with the track between them.
    const float far = horizon + h * 0.12f, near = horizon + h * 0.34f;
    fillBox(c, 0, far, w, near, track);
    fillBox(c, 0, far - 3, w, far, rgb(244, 244, 240));
    fillBox(c, 0, near, w, near + 3, rgb(244, 244, 240));
    for (float x = 6; x < w; x += 24) fillBox(c, x, near + 3, x + 2, near + 12, rgb(230, 230, 226));
    return c;
}

bool writeCourseStills(const fs::path& out, const fs::path& dbSource) {
    bool ok = true;
    for (const char* region : {"GB", "IRE", "FR", "USA"}) {
        std::ifstream in(dbSource / region / "racecourses.db");
        std::string line, name;
        std::vector<std::pair<std::string, bool>> courses;   // name, whether it races on dirt
        while (std::getline(in, line)) {
            trimLineEnd(line);
            if (line.rfind("<NAME>", 0) == 0) {
                name = line.substr(6);
                if (courses.empty() || courses.back().first != name) courses.push_back({name, false});
            } else if (line.rfind("<SUBCOURSE>", 0) == 0 && !courses.empty() && line.find("dirt") != std::string::npos) {
                courses.back().second = true;
            }
        }
        for (const auto& [course, dirt] : courses) {
            if (!safeFileName(course)) continue;
            ok &= writePicture(courseStill(course, dirt), out / "gfx/portraits" / region / "courses" / (course + "_0.jpg"), false);
        }
    }
    return ok;
}

}  // namespace

std::vector<std::string> databaseNames(const fs::path& file) {
    std::vector<std::string> names;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        trimLineEnd(line);
        std::size_t start = 0;
        while (start < line.size() && std::isdigit(static_cast<unsigned char>(line[start]))) ++start;
        if (start > 0 && start < line.size() && line[start] == ',') ++start;
        const std::string name = line.substr(start);
        if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '\'')) continue;
        if (safeFileName(name)) names.push_back(name);
    }
    return names;
}

bool writePortraitPictures(const fs::path& out, const fs::path& dbSource) {
    bool ok = true;
    const fs::path horses = out / "gfx/portraits/horses";
    for (int kind = 0; kind < kHorseKinds; ++kind) {
        for (int variant = 1; variant <= kHorseVariants; ++variant)
            ok &= writePicture(horsePortrait(kind, variant), horses / (std::to_string(kind) + "_" + std::to_string(variant) + ".jpg"), false);
        ok &= writePicture(horsePortrait(kind, 0), horses / (std::to_string(kind) + ".jpg"), false);
    }
    const fs::path portraits = out / "gfx/portraits";
    ok &= writePicture(personPortrait(Person::jockey, 1, true), portraits / "genericjockey.bmp", false);
    ok &= writePicture(personPortrait(Person::trainer, 2, true), portraits / "generictrainer.bmp", false);
    ok &= writePicture(personPortrait(Person::owner, 3, true), portraits / "genericowner.bmp", false);
    ok &= writePicture(blankJockey(), portraits / "blankjockey.bmp", false);
    for (int t = 1; t <= 5; ++t)
        ok &= writePicture(personPortrait(Person::tipster, nameSeed("tipster " + std::to_string(t)), false),
                           portraits / "tipsters" / (std::to_string(t) + ".bmp"), false);
    ok &= writePeople(out, dbSource);
    ok &= writeCourseStills(out, dbSource);
    return ok;
}

}  // namespace artgen
