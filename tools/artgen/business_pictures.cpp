// The pictures of the mailbox, owner and breeding screens: the letter's paper and its thumbs,
// the letters' status marks, the owner's relation levels, the barn's choice marks and the tabs'
// icons of these pages.
#include "tools/artgen/business_pictures.h"

#include "tools/artgen/canvas.h"
#include "tools/artgen/screen_pictures.h"

namespace artgen {

namespace {

// Writing paper with faint rules and a shadowed edge.
Canvas letterPaper(int w, int h) {
    Canvas c(w, h);
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 3, 3, w - 0.5f, h - 0.5f, 6); },
              [](float, float) { return rgb(0, 0, 0, 0.35f); });
    fillShape(c, 0, 0, w, h, [&](float x, float y) { return insideRounded(x, y, 0.5f, 0.5f, w - 3, h - 3, 6); },
              [&](float, float y) { return mix(rgb(250, 246, 232), rgb(232, 222, 196), y / h); });
    for (int y = 56; y < h - 12; y += 22) fillBox(c, 12, static_cast<float>(y), w - 16, y + 1.0f, rgb(150, 170, 200, 0.35f));
    fillBox(c, 12, 50, w - 16, 51.5f, rgb(180, 60, 60, 0.45f));
    return c;
}

// A round badge with a thumb: a fist and a raised (or lowered) thumb.
Canvas thumb(bool up) {
    Canvas c(40, 40);
    const Colour face = up ? rgb(50, 150, 70) : rgb(180, 55, 45);
    fillEllipse(c, 20, 20, 19, 19, darker(face, 0.3f));
    fillEllipse(c, 20, 20, 17, 17, face);
    const Colour skin = rgb(245, 214, 170);
    const float dir = up ? -1.0f : 1.0f;
    fillBox(c, 12, 17, 27, 29, skin);
    fillCapsule(c, 17, 23 + dir * -1, 17, 23 + dir * 13, 3.2f, skin);
    for (int k = 0; k < 3; ++k) fillBox(c, 25, 18.0f + k * 4, 29, 20.5f + k * 4, skin);
    return c;
}

// A tab's icon: a small rounded badge with a letter.
Canvas tabBadge(const std::string& bold, const char* letter, const Colour& colour) {
    Canvas c(18, 18);
    roundRect(c, 1, 1, 17, 17, 4, colour, darker(colour, 0.4f));
    centredText(c, bold, letter, 11, rgb(255, 255, 255));
    return c;
}

}  // namespace

bool writeBusinessPictures(const std::filesystem::path& out, const std::string& bold) {
    const auto table = [&](int id) { return out / ("gfx/tables/bmp/" + std::to_string(id) + ".png"); };
    bool ok = true;
    ok &= writePicture(letterPaper(548, 330), out / "gfx/misc/letterback.png", true);
    ok &= writePicture(thumb(true), out / "gfx/icons/thumbsup.png", true);
    ok &= writePicture(thumb(false), out / "gfx/icons/thumbsdown.png", true);
    struct Badge {
        int id;
        const char* letter;
        Colour colour;
    };
    const Colour mail = rgb(60, 110, 180), done = rgb(90, 150, 90), grey = rgb(150, 150, 155), red = rgb(190, 50, 40);
    const Badge badges[] = {
        // The letters: unread, read, answered; delete; a followed horse's notice.
        {1050, "N", mail}, {1051, "R", grey}, {1052, "A", done}, {1101, "X", red}, {1102, "F", rgb(200, 150, 40)},
        // The breeding barn: not chosen, chosen (and each player's mark), not standing at stud.
        {3009, "", grey}, {3010, "V", done}, {3011, "1", mail}, {3012, "2", mail}, {3013, "3", mail},
        {3014, "4", mail}, {3015, "5", mail}, {3016, "6", mail}, {3017, "!", red},
    };
    for (const Badge& b : badges) ok &= writePicture(letterBadge(bold, b.letter, b.colour), table(b.id), true);
    // An owner's relation with a trainer, levels 1 (poor) to 5 (excellent).
    const Colour levels[5] = {rgb(190, 50, 40), rgb(210, 120, 40), rgb(200, 170, 40), rgb(130, 170, 50), rgb(40, 150, 60)};
    for (int k = 1; k <= 5; ++k) ok &= writePicture(letterBadge(bold, std::to_string(k), levels[k - 1]), table(374 + k), true);
    // The tabs of the owner and breeding pages: feature wins, sires and studs, the barn, mares.
    struct Tab {
        int id;
        const char* letter;
        Colour colour;
    };
    const Tab tabs[] = {{154, "W", rgb(200, 150, 40)}, {171, "S", rgb(110, 90, 160)}, {172, "B", rgb(60, 130, 90)},
                        {179, "M", rgb(170, 80, 110)}};
    for (const Tab& t : tabs)
        ok &= writePicture(tabBadge(bold, t.letter, t.colour), out / ("gfx/tabs/icons/" + std::to_string(t.id) + ".png"), true);
    return ok;
}

}  // namespace artgen
