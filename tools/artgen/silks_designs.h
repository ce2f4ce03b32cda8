// The 82 silks designs, shared by the 2D silks pictures of the tables and the 3D jockey textures
// so that a runner wears the same colours in both: the design table, its patterns in the 2D
// picture's coordinates, and where a point of a 3D texture lies on that picture.
#pragma once

#include <array>
#include <utility>

#include "tools/artgen/canvas.h"

namespace artgen {

constexpr int kSilksDesigns = 82;

// The racing colours every design, and the crowds and stills, are drawn from.
extern const std::array<Colour, 12> kSilkColours;

struct SilksDesign {
    Colour body, second, cap, capSecond;
    int pattern, capPattern;
};

// Design d (1..82).
SilksDesign silksDesign(int d);

// The 2D silks picture is 36 x 32: the jersey seen from the front, collar at y 10 and waist at
// y 31, the torso between x 8 and 28 with the sleeves outside it; the cap above, its crown from
// y 3 to its band at y 9 and 12 wide about x 18. The tests say where the second colour shows.
bool jerseyPattern(int pattern, float x, float y);
bool capPattern(int capPattern, float x, float y);
// The cloth's light at a height y of the picture: brighter at the collar and the cap's top.
Colour jerseyShade(const Colour& base, float y);
Colour capShade(const Colour& base, float y);

// Points of the 3D textures on the 2D picture. The torso runs once around (u 0 and 1 at the back
// centre, 0.5 at the front centre; v 0 collar to 1 waist): the front half is the picture's torso
// and the back its mirror image, so the two halves meet at the sides. A sleeve runs from the
// shoulder (along 0) to the wrist (1), round the arm with around 0..1, over the picture's right
// sleeve. The cap's crown runs around like the torso, from its top (down 0) to the band (1).
using PicturePoint = std::pair<float, float>;
PicturePoint torsoPoint(float u, float v);
PicturePoint sleevePoint(float along, float around);
PicturePoint crownPoint(float u, float down);

}  // namespace artgen
