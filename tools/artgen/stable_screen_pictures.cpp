// The region maps: sea, the land of the region's map window with a ragged coast, and a town
// at every racecourse's map position with its name, so that the map's bullets sit on them.
#include "tools/artgen/stable_screen_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

#include "facade/map_windows.h"
#include "tools/artgen/canvas.h"

namespace artgen {
namespace {

constexpr int kRegionWidth = 1000, kRegionHeight = 576;
constexpr float kCoastMargin = 14.0f;
constexpr float kTownSpread = 34.0f;

struct Town {
    std::string name;
    int x = 0, y = 0;
};

// The region folders in the order of the localities file: its "Name,(F),(short)" lines.
std::vector<std::string> regionFolders(const std::filesystem::path& db) {
    std::vector<std::string> folders;
    std::ifstream in(db / "localities.db");
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t open = line.find(",(");
        const std::size_t close = open == std::string::npos ? open : line.find(')', open);
        if (open != std::string::npos && close != std::string::npos) folders.push_back(line.substr(open + 2, close - open - 2));
    }
    return folders;
}

// Every course of the file once, at its <WORLDC> position.
std::vector<Town> towns(const std::filesystem::path& file) {
    std::vector<Town> out;
    std::ifstream in(file);
    std::string line, name;
    std::map<std::string, bool> seen;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("<NAME>", 0) == 0) name = line.substr(6);
        if (line.rfind("<WORLDC>", 0) != 0 || seen[name]) continue;
        Town t;
        t.name = name;
        if (std::sscanf(line.c_str() + 8, "%d,%d", &t.x, &t.y) == 2) {
            out.push_back(t);
            seen[name] = true;
        }
    }
    return out;
}

// A ragged edge: a few waves along the coast, the same in every build.
float coastWave(float x, float y, int seed) {
    return 5.0f * std::sin(x * 0.031f + seed) + 3.5f * std::sin(y * 0.047f + 2.0f * seed) +
           2.0f * std::sin((x + y) * 0.11f + seed);
}

// Land gathers round the towns (a field of soft discs, ragged by the waves) and ends a margin
// outside the window, so that every place the map offers for a stable lies on it.
struct Land {
    mapwindows::Window window;
    std::vector<Town> places;
    int seed;
    bool at(float mx, float my) const {
        const float dx = std::max({window.left - mx, 0.0f, mx - window.right});
        const float dy = std::max({window.top - my, 0.0f, my - window.bottom});
        if (std::sqrt(dx * dx + dy * dy) > kCoastMargin + coastWave(mx, my, seed)) return false;
        float field = 0;
        for (const Town& t : places) {
            const float ex = mx - t.x, ey = my - t.y;
            field += std::exp(-(ex * ex + ey * ey) / (2 * kTownSpread * kTownSpread));
            if (field > 1) return true;
        }
        return field > 0.3f + 0.02f * coastWave(mx, my, seed);
    }
};

// Pixels x0..x1 of the canvas show map units from (originX, originY) on, scale pixels a unit.
void drawLand(Canvas& c, const Land& land, float originX, float originY, float scale, int x0, int x1) {
    const Colour shallow = rgb(120, 170, 200), sand = rgb(214, 200, 150);
    const float reach = 3 / scale;
    for (int y = 0; y < c.height; ++y)
        for (int x = std::max(0, x0); x < std::min(c.width, x1); ++x) {
            const float mx = originX + x / scale, my = originY + y / scale;
            if (land.at(mx, my)) {
                const float shade = 0.5f + 0.5f * std::sin(mx * 0.02f + land.seed) * std::cos(my * 0.017f);
                c.blend(x, y, mix(rgb(112, 150, 84), rgb(150, 172, 100), shade), 1.0f);
            } else if (land.at(mx - reach, my - reach) || land.at(mx + reach, my + reach)) {
                c.blend(x, y, mix(shallow, sand, 0.5f), 1.0f);
            }
        }
}

Canvas sea(int w, int h) {
    Canvas c(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) c.at(x, y) = mix(rgb(58, 100, 150), rgb(34, 66, 112), static_cast<float>(y) / h);
    return c;
}

Canvas regionMap(const Land& land, const std::string& regular) {
    Canvas c = sea(kRegionWidth, kRegionHeight);
    const mapwindows::Window& w = land.window;
    drawLand(c, land, static_cast<float>(w.left), static_cast<float>(w.top), 1.0f, 0, c.width);
    // Names that would run into one already written are left out.
    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> written;
    for (const Town& t : land.places) {
        const float x = static_cast<float>(t.x - w.left), y = static_cast<float>(t.y - w.top);
        if (x < 0 || y < 0 || x >= kRegionWidth || y >= kRegionHeight) continue;
        fillEllipse(c, x, y, 6, 6, rgb(150, 120, 90, 0.7f));
        fillEllipse(c, x, y, 3, 3, rgb(90, 60, 40));
        const Box b{static_cast<int>(x) + 8, static_cast<int>(y) - 6, static_cast<int>(x) + 8 + 7 * static_cast<int>(t.name.size()),
                    static_cast<int>(y) + 8};
        const bool clash = std::any_of(written.begin(), written.end(), [&](const Box& o) {
            return b.x0 < o.x1 && o.x0 < b.x1 && b.y0 < o.y1 && o.y0 < b.y1;
        });
        if (clash) continue;
        written.push_back(b);
        drawText(c, regular, t.name, 11, b.x0, b.y0, rgb(40, 40, 30, 0.85f));
    }
    return c;
}

Canvas worldMap(const std::string& bold, const std::vector<Land>& lands, const std::vector<std::string>& folders) {
    using namespace mapwindows;
    Canvas c = sea(kWorldWidth, kWorldHeight);
    const int column = kWorldWidth / static_cast<int>(kRegionWindows.size());
    for (std::size_t r = 0; r < lands.size(); ++r) {
        const WorldOffset o = worldOffset(static_cast<int>(r) + 1);
        drawLand(c, lands[r], -o.x / kWorldScale, -o.y / kWorldScale, kWorldScale, column * static_cast<int>(r),
                 column * static_cast<int>(r + 1));
        if (r < folders.size()) {
            const Window& w = lands[r].window;
            drawText(c, bold, folders[r], 14, static_cast<int>(w.left * kWorldScale) + o.x + 26,
                     static_cast<int>(w.bottom * kWorldScale) + o.y + 8, rgb(250, 246, 230));
        }
    }
    return c;
}

Canvas dot(int size, const Colour& colour) {
    Canvas c(size, size);
    fillEllipse(c, size / 2.0f, size / 2.0f, size / 2.0f - 0.3f, size / 2.0f - 0.3f, colour);
    return c;
}

// A map bullet: a coloured disc with a light rim, 8 pixels wide so that its centre sits 3 to
// 4 pixels in from its corner.
Canvas mapBullet(const Colour& colour) {
    Canvas c(8, 8);
    fillEllipse(c, 4, 4, 3.8f, 3.8f, rgb(250, 250, 240));
    fillEllipse(c, 4, 4, 2.8f, 2.8f, colour);
    return c;
}

Canvas flagBullet(const Colour& colour) {
    Canvas c(20, 20);
    fillEllipse(c, 10, 10, 9, 9, rgb(70, 50, 20));
    fillEllipse(c, 10, 10, 7.5f, 7.5f, colour);
    fillEllipse(c, 10, 10, 3, 3, rgb(255, 226, 140));
    return c;
}

// A round bullet with a letter: the stable menu's switches (lock, bets, tips, speech).
Canvas letterBullet(const std::string& bold, const std::string& letter, const Colour& colour) {
    Canvas c(20, 20);
    fillEllipse(c, 10, 10, 9.5f, 9.5f, rgb(70, 50, 20));
    fillEllipse(c, 10, 10, 8, 8, colour);
    drawText(c, bold, letter, 11, 6, 3, rgb(255, 250, 235));
    return c;
}

Canvas checkBox(const Colour& tick) {
    Canvas c(16, 16);
    roundRect(c, 0.5f, 0.5f, 15.5f, 15.5f, 3, rgb(250, 244, 226), rgb(214, 204, 178));
    fillEllipse(c, 8, 8, 3.5f, 3.5f, tick);
    return c;
}

}  // namespace

bool writeStableScreenPictures(const std::filesystem::path& out, const std::filesystem::path& dbFolder,
                           const std::string& bold, const std::string& regular) {
    const std::vector<std::string> folders = regionFolders(dbFolder);
    bool ok = !folders.empty();
    std::vector<Land> lands;
    for (std::size_t r = 0; r < mapwindows::kRegionWindows.size() && r < folders.size(); ++r) {
        lands.push_back({mapwindows::kRegionWindows[r], towns(dbFolder / folders[r] / "racecourses.db"), static_cast<int>(r) + 1});
        ok &= writePicture(regionMap(lands.back(), regular), out / ("gfx/world/" + std::to_string(r + 1) + "_1000.png"), false);
    }
    ok &= writePicture(worldMap(bold, lands, folders), out / "gfx/world/world_1024.png", false);
    ok &= writePicture(dot(5, rgb(220, 40, 40)), out / "gfx/world/blob_2.png", true);
    ok &= writePicture(mapBullet(rgb(40, 150, 60)), out / "gfx/bullets/52.png", true);
    ok &= writePicture(mapBullet(rgb(150, 90, 40)), out / "gfx/bullets/53.png", true);
    ok &= writePicture(mapBullet(rgb(236, 90, 190)), out / "gfx/bullets/54.png", true);
    ok &= writePicture(flagBullet(rgb(200, 60, 60)), out / "gfx/bullets/20.png", true);
    ok &= writePicture(checkBox(rgb(28, 110, 52)), out / "gfx/bullets/14.png", true);
    const struct {
        int set;
        const char* letter;
        Colour colour;
    } switches[] = {{10, "$", rgb(40, 120, 60)}, {51, "L", rgb(150, 110, 40)}, {63, "?", rgb(60, 90, 160)},
                    {64, "S", rgb(130, 60, 140)}};
    for (const auto& b : switches)
        ok &= writePicture(letterBullet(bold, b.letter, b.colour), out / ("gfx/bullets/" + std::to_string(b.set) + ".png"), true);
    return ok;
}

}  // namespace artgen
