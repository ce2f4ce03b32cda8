// The pictures of the front end and the race-day hub (see front_end_pictures.cpp).
#pragma once

#include <filesystem>
#include <string>

#include "tools/artgen/canvas.h"

namespace artgen {

// Horses and riders, side on. A horse is laid out in its own units (body about 60 long, the
// ground at 0, up is negative) and placed at a point of the picture with a scale and a heading.
struct Runner {
    Colour coat, silk, sleeves;
    int pose = 0;         // 0 stretched out, 1 gathered, 2 leading leg down
    bool silhouette = false;   // the rider's white breeches and the saddle cloth in the coat's colour
};

struct Placement {
    float x, y, scale;
    int facing;   // 1 to the right, -1 to the left
    float px(float u) const { return x + u * scale * static_cast<float>(facing); }
    float py(float v) const { return y + v * scale; }
};

void drawHorse(Canvas& c, const Placement& p, const Runner& r);

bool writeFrontEndPictures(const std::filesystem::path& out, const std::string& bold, const std::string& regular);

}  // namespace artgen
