// The program as the build ships it, started from its folder on this machine's software renderer
// and played as a new player plays it: a new game, the flat, across the road into the betting
// shop, its clock skipped to the off, the race watched in 3D (from the side, then from above the
// field, where each runner is counted) and skipped ahead to its result. The screen is read at each
// step; once on the renderer a first start takes (Direct3D 9), once on Direct3D 11 as a player's
// settings may ask for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/app_settings.h"
#include "support/private_display.h"
#include "support/required_data.h"
#include "support/temp_dir.h"
#include "tests/program/x_driver.h"

namespace {

namespace fs = std::filesystem;
using programtest::pause;
using programtest::ProgramUnderTest;
using programtest::ScreenPicture;

// Places on the 1024 x 768 game window.
constexpr int kNewGameX = 107, kNewGameY = 535;    // the main menu's "1. NEW GAME."
constexpr int kFlatTipX = 586, kFlatTipY = 190;    // the flat's first-visit tip
constexpr int kBookiesX = 441, kBookiesY = 447;    // the turf accountant across the road
constexpr int kShopTipX = 824, kShopTipY = 333;    // the close button of the shop's welcome
constexpr int kSkipX = 54, kSkipY = 191;           // the shop's "SKIP" to the off
// Where the first-visit tips stand: the flat's over the window, the shop's over the counter.
struct Box {
    int x0, y0, x1, y1;
};
constexpr Box kFlatTip{350, 135, 820, 250}, kShopTip{200, 330, 800, 440};
// How long Up is held to bring the race camera in to the field's side, and Home to raise it over
// the field (Down and End take it back).
constexpr double kNearSeconds = 3.0, kRaiseSeconds = 6.0;

int brightness(const std::uint8_t* p) { return (p[0] + p[1] + p[2]) / 3; }
bool grass(const std::uint8_t* p) { return p[1] > 50 && p[1] > p[0] + 12 && p[1] > p[2] + 12; }

// The share of a box's pixels that pass a test.
double share(const ScreenPicture& s, int x0, int y0, int x1, int y1, const std::function<bool(const std::uint8_t*)>& test) {
    long n = 0, in = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n)
            if (test(s.at(x, y))) ++in;
    return n ? static_cast<double>(in) / static_cast<double>(n) : 0.0;
}

// A first-visit tip's yellow sheet over most of its box.
bool tipYellow(const std::uint8_t* p) { return p[0] > 230 && p[1] > 190 && p[2] < 140; }
bool tipShown(const ScreenPicture& s, const Box& b) { return share(s, b.x0, b.y0, b.x1, b.y1, tipYellow) > 0.4; }

double meanBrightness(const ScreenPicture& s) {
    double sum = 0;
    for (std::size_t i = 0; i < s.rgb.size(); ++i) sum += s.rgb[i];
    return s.rgb.empty() ? 0.0 : sum / static_cast<double>(s.rgb.size());
}

// The ground of a course: grass, or a track's bare earth (dry going, an all-weather course).
bool earth(const std::uint8_t* p) { return p[0] > 70 && p[0] < 230 && p[0] >= p[1] && p[1] >= p[2] && p[0] > p[2] + 25; }
// Bare earth under a grey sky is darker: enough to tell the course is there, too dark to tell a
// shadow on it from the earth itself.
bool dimEarth(const std::uint8_t* p) { return p[0] > 40 && p[0] < 230 && p[0] >= p[1] && p[1] >= p[2] && p[0] > p[2] + 20; }
bool shadedGrass(const std::uint8_t* p) { return p[1] > 25 && p[1] >= p[0] + 4 && p[1] >= p[2] + 4; }
bool ground(const std::uint8_t* p) { return grass(p) || shadedGrass(p) || earth(p); }
bool course(const std::uint8_t* p) { return ground(p) || dimEarth(p); }

// The share of the lower screen, between the field and the HUD's buttons, that is the course.
constexpr double kLowerGround = 0.4;
// The frames after the off over which the runners' shadows are judged, one every half second.
constexpr std::size_t kRunningFrames = 6;
double lowerGround(const ScreenPicture& s) { return share(s, 0, s.height * 2 / 3, s.width, s.height * 9 / 10, course); }

// The runner list's rows of names (14 pixels apart from y 8, the names from x 60): the share of
// dark ink in each row, up to the first row without a name.
std::vector<double> runnerListInk(const ScreenPicture& s) {
    std::vector<double> rows;
    for (int y = 8; y + 14 < 220; y += 14) {
        const double ink = share(s, 60, y, 200, y + 14, [](const std::uint8_t* p) { return brightness(p) < 102; });
        if (ink < 0.02) break;
        rows.push_back(ink);
    }
    return rows;
}

// The HUD's runner list: a pale sheet in the top left corner.
bool runnerListShown(const ScreenPicture& s) {
    return share(s, 10, 10, 200, 50, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 190 && p[0] >= p[2]; }) > 0.5;
}

// The race in 3D: the runner list over the course over most of the lower half (the shop's floor
// and counter have no such list). An all-weather track under a grey sky is the course too: until
// the camera showed grass beside it, the race went unnoticed for minutes.
bool raceIn3D(const ScreenPicture& s) {
    return runnerListShown(s) && share(s, 0, s.height / 2, s.width, s.height * 9 / 10, course) > 0.35;
}

// The sky: the band above the horizon, right of the HUD's runner list and under its lead panel.
double skyBrightness(const ScreenPicture& s) {
    double sum = 0;
    long n = 0;
    for (int y = s.height / 8; y < s.height / 4; ++y)
        for (int x = s.width * 2 / 5; x < s.width; ++x, ++n) sum += brightness(s.at(x, y));
    return n ? sum / static_cast<double>(n) : 0.0;
}

// Figures on the ground: connected pixels of the ground area that stand out from their row's
// ground colour (the median of the row), as boxes: by more than 45 levels in a channel, or, on
// dark turf (a day under cloud), by a smaller step that changes the colour's hue, as a dark bay
// horse on dark green does. A blob shadow (the ground darkened evenly in every channel) is ground
// here; rows that are mostly figure (a rail, the horizon) are left out.
struct Figure {
    int x0, y0, x1, y1;
    long area;
};

std::vector<std::uint8_t> figureMask(const ScreenPicture& s, int top, int bottom) {
    const int w = s.width;
    std::vector<std::uint8_t> mask(static_cast<std::size_t>(w) * s.height, 0);
    std::vector<std::uint8_t> channel(static_cast<std::size_t>(w));
    for (int y = top; y < bottom; ++y) {
        int median[3];
        for (int c = 0; c < 3; ++c) {
            for (int x = 0; x < w; ++x) channel[static_cast<std::size_t>(x)] = s.at(x, y)[c];
            std::nth_element(channel.begin(), channel.begin() + w / 2, channel.end());
            median[c] = std::max(1, static_cast<int>(channel[static_cast<std::size_t>(w / 2)]));
        }
        int marked = 0;
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = s.at(x, y);
            int most = 0;
            double low = 9, high = 0;
            for (int c = 0; c < 3; ++c) {
                most = std::max(most, std::abs(p[c] - median[c]));
                const double k = static_cast<double>(p[c]) / median[c];
                low = std::min(low, k), high = std::max(high, k);
            }
            const bool shade = low > 0.4 && high < 1.0 && high - low < 0.15;
            const bool standsOut = most > 45 || (most > 20 && high - low > 0.5);
            if (standsOut && !shade) mask[static_cast<std::size_t>(y) * w + x] = 1, ++marked;
        }
        if (marked * 10 > w * 6) std::fill_n(mask.begin() + static_cast<std::ptrdiff_t>(y) * w, w, 0);
    }
    return mask;
}

std::vector<Figure> figures(const ScreenPicture& s, int top, int bottom, long smallest) {
    const int w = s.width;
    std::vector<std::uint8_t> mask = figureMask(s, top, bottom);
    std::vector<Figure> out;
    std::vector<int> stack;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < w; ++x) {
            if (!mask[static_cast<std::size_t>(y) * w + x]) continue;
            Figure f{x, y, x, y, 0};
            stack.assign(1, y * w + x);
            mask[static_cast<std::size_t>(y) * w + x] = 0;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                const int px = at % w, py = at / w;
                ++f.area;
                f.x0 = std::min(f.x0, px), f.x1 = std::max(f.x1, px), f.y0 = std::min(f.y0, py), f.y1 = std::max(f.y1, py);
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || nx >= w || ny < top || ny >= bottom) continue;
                    auto& m = mask[static_cast<std::size_t>(ny) * w + nx];
                    if (m) m = 0, stack.push_back(ny * w + nx);
                }
            }
            if (f.area >= smallest) out.push_back(f);
        }
    return out;
}

// The runners seen from above: figures under the lead readout and over the camera bar, beside
// the runner list (a figure that starts on the list is the list).
std::vector<Figure> runnerFigures(const ScreenPicture& s) {
    std::vector<Figure> out = figures(s, s.height / 12, s.height * 9 / 10, 300);
    std::erase_if(out, [](const Figure& f) {
        // A tail, a post or a rider's arm seen apart is no runner: a horse from above is long and broad.
        return (f.x0 < 225 && f.y0 < 232) || f.x1 - f.x0 < 40 || f.y1 - f.y0 < 12;
    });
    return out;
}

// Of a field of listed runners seen from above, how many may touch another or be out of the view.
std::size_t mayTouch(std::size_t listed) { return std::max<std::size_t>(2, listed / 2); }

bool turf(const std::uint8_t* p) { return grass(p) || shadedGrass(p); }

// The hooves of a figure: the columns of its lowest rows that are not the course. A figure's box
// may also hold a rail it touches or the heads of the runners beyond; its hooves are what stand
// on its shadow. Empty (x1 < x0) when the lowest rows hold none.
Figure hooves(const ScreenPicture& s, const Figure& f) {
    Figure out{s.width, f.y0, -1, f.y1, f.area};
    for (int y = std::max(f.y0, f.y1 - 12); y <= f.y1; ++y)
        for (int x = std::max(0, f.x0); x <= std::min(s.width - 1, f.x1); ++x)
            if (!course(s.at(x, y))) out.x0 = std::min(out.x0, x), out.x1 = std::max(out.x1, x);
    return out;
}

// A blob shadow under a figure's feet: turf darker than the turf beside the figure in the same
// row, within a few pixels below its lowest row. The turf beside it is the same row's turf left
// and right of the figure, so a mown band or a wet patch running across the screen is no shadow;
// a nearer runner under the feet hides the turf, and no gap is measured there. Bare earth is
// left out: a chestnut horse on it reads as earth, and its shadow as a darker horse. Answers the
// gap in pixels from the feet to the shadow's first row (0 when it touches), or -1 when no shadow
// is found below.
int shadowGap(const ScreenPicture& s, const Figure& f) {
    const int x0 = std::max(0, f.x0), x1 = std::min(s.width - 1, f.x1);
    const int span = x1 - x0 + 1;
    // A rail running across the screen under the feet is no gap: its rows are passed over.
    int gap = 0;
    for (int y = f.y1 + 1; gap < 40 && y < s.height; ++y) {
        if (share(s, 0, y, s.width, y + 1, ground) < 0.5) continue;
        double around = 0;
        int n = 0;
        for (int x = std::max(0, x0 - span); x < std::min(s.width, x1 + 1 + span); ++x) {
            if (x == x0) x = x1 + 1;
            if (x >= s.width) break;
            if (turf(s.at(x, y))) around += brightness(s.at(x, y)), ++n;
        }
        if (n * 4 < span) return -1;
        around /= n;
        int dark = 0, seen = 0;
        for (int x = x0; x <= x1; ++x) {
            const std::uint8_t* p = s.at(x, y);
            if (!turf(p)) continue;
            ++seen;
            if (brightness(p) < around * 0.8) ++dark;
        }
        if (dark * 5 > span) return gap;
        // Something else stands under the feet (a runner nearer the camera, the earth of the track).
        if (seen * 2 < span) return -1;
        ++gap;
    }
    return -1;
}

// The share of pixels below the title (the lower four fifths) that differ between two pictures.
double lowerPageChange(const ScreenPicture& a, const ScreenPicture& b) {
    if (a.rgb.size() != b.rgb.size() || a.rgb.empty()) return 1.0;
    long off = 0;
    const std::size_t from = a.rgb.size() / 5 / 3 * 3;
    for (std::size_t i = from; i < a.rgb.size(); i += 3) {
        int most = 0;
        for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.rgb[i + c] - b.rgb[i + c]));
        if (most > 24) ++off;
    }
    return static_cast<double>(off) / static_cast<double>((a.rgb.size() - from) / 3);
}

struct RaceSeen {
    ScreenPicture menu, race, field, result;
    // Every frame grabbed in the seconds after the off.
    std::vector<ScreenPicture> running;
    bool menuShown = false, reachedRace = false, fieldShown = false, resultShown = false;
};

class ShippedRace : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::path(CORVANEL_BIN_DIR) / "game";
        if (!fs::exists(program_) || !fs::exists(fs::path(CORVANEL_BIN_DIR) / "3D" / "courses"))
            CORVANEL_SKIP_WITHOUT_DATA() << "the game and its course folders are made by the build";
        if (!testsupport::usePrivateDisplay()) GTEST_SKIP() << "no display";
        ASSERT_FALSE(fs::exists(fs::path(CORVANEL_BIN_DIR) / "forcerenderer.txt"))
            << "the build leaves no renderer override beside the program";
    }

    // A player's settings that let the program try Direct3D 11 first.
    static void allowDirect3D11(const fs::path& home) {
        const fs::path folder = home / "Documents" / "corvanel";
        fs::create_directories(folder / "saves");
        setDataFolder(folder.string() + "/");
        readSettings();
        g_appSettings.noDirect3D11 = 0;
        writeSettings();
    }

    // Grabs the screen every half second until it shows what is waited for; false after seconds.
    static bool waitFor(ProgramUnderTest& game, const std::function<bool(const ScreenPicture&)>& shows, double seconds) {
        for (double waited = 0; waited < seconds; waited += 0.5) {
            pause(0.5);
            ScreenPicture now;
            if (game.grab(now) && shows(now)) return true;
        }
        return false;
    }

    void shot(const ScreenPicture& s, const std::string& name) {
        s.savePng((fs::path(CORVANEL_BIN_DIR).parent_path() / "tests" / name).string());
    }

    // The whole way from the program's start to the race's result, on the X server named (the
    // process's own when empty).
    RaceSeen play(const fs::path& home, const std::string& layer, const std::string& displayName) {
        RaceSeen seen;
        ProgramUnderTest game(displayName);
        EXPECT_TRUE(game.start(program_.string(), home.string()));
        if (!game.waitForWindow("Corvanel", 90)) {
            ADD_FAILURE() << layer << ": no game window";
            return seen;
        }
        // The main menu, once its pictures are up.
        for (int i = 0; i < 120 && !seen.menuShown; ++i) {
            pause(0.5);
            seen.menuShown = game.grab(seen.menu) && meanBrightness(seen.menu) > 40;
        }
        if (!seen.menuShown) return seen;
        // The television's menu switches on through a moment of static, longer on a busy machine:
        // the picture is taken once the page below the glowing title holds still.
        ScreenPicture last = seen.menu;
        for (int i = 0; i < 60; ++i) {
            pause(0.5);
            if (!game.grab(seen.menu)) break;
            if (lowerPageChange(last, seen.menu) < 0.002) break;
            last = seen.menu;
        }
        shot(seen.menu, "shipped_" + layer + "_menu.png");

        // Each step clicks and waits for the screen it leads to, clicking again when the program
        // missed the click (a screen that reads the button's state between frames may).
        const auto step = [&](int x, int y, const std::function<bool(const ScreenPicture&)>& reached, double seconds) {
            for (int tries = 0; tries < 3; ++tries) {
                game.click(x, y);
                if (waitFor(game, reached, seconds)) return true;
            }
            return false;
        };
        // A new game opens on the flat with its tip up; the tip goes with a click, then the shops
        // across the road take the player to the betting shop and its welcome.
        if (!step(kNewGameX, kNewGameY, [](const ScreenPicture& now) { return tipShown(now, kFlatTip); }, 30)) {
            ADD_FAILURE() << layer << ": the new game's flat never showed";
            return seen;
        }
        step(kFlatTipX, kFlatTipY, [](const ScreenPicture& now) { return !tipShown(now, kFlatTip); }, 5);
        if (!step(kBookiesX, kBookiesY, [](const ScreenPicture& now) { return tipShown(now, kShopTip); }, 30)) {
            ADD_FAILURE() << layer << ": the betting shop never showed";
            return seen;
        }
        step(kShopTipX, kShopTipY, [](const ScreenPicture& now) { return !tipShown(now, kShopTip); }, 5);
        // Skip to the off until the race is on the screen in 3D. Once the race's runner list is up
        // no more clicks are made: the shop's button stands under the list's lower rows, and a
        // click there sends the camera riding with that runner (its neck then hides the ground).
        // A slow machine may take seconds more to bring the course under the list.
        for (int i = 0; i < 30 && !seen.reachedRace; ++i) {
            ScreenPicture now;
            const bool listUp = game.grab(now) && runnerListShown(now);
            if (!listUp) game.click(kSkipX, kSkipY);
            if (waitFor(game, [](const ScreenPicture& p) { return raceIn3D(p) || runnerListShown(p); }, 3))
                seen.reachedRace = waitFor(game, raceIn3D, 20);
        }
        if (!seen.reachedRace) {
            ScreenPicture now;
            if (game.grab(now)) shot(now, "shipped_" + layer + "_no_race.png");
            return seen;
        }
        // Out of the stalls and into the camera's view. The field can fill the lower screen for a
        // moment (a bunch passing close to the camera, the stalls at a tight start), so the frame
        // kept is the first of the next seconds that shows the course under the field.
        pause(4);
        double best = -1;
        for (int i = 0; i < 16; ++i) {
            ScreenPicture now;
            if (!game.grab(now)) break;
            const double course = lowerGround(now);
            seen.running.push_back(now);
            if (course > best) {
                best = course;
                seen.race = now;
            }
            // A few frames more than the first good one: the shadows are judged over them all.
            if (course > kLowerGround && seen.running.size() >= kRunningFrames) break;
            pause(0.5);
        }
        shot(seen.race, "shipped_" + layer + "_race.png");

        // From the side a field running abreast is one shape. Up held brings the camera in to the
        // field's side (it stops at its nearest) and Home held raises it until it looks down on
        // the field, where each runner stands apart on the ground; the frame kept is the one of
        // the next seconds with the most runners apart, the first that shows as many as the check
        // asks for (a field still nose to tail strings out as it runs on). Down and End held as
        // long take it back out for the finish.
        game.holdKey("Up", kNearSeconds);
        game.holdKey("Home", kRaiseSeconds);
        const std::size_t listed = runnerListInk(seen.race).size();
        std::size_t most = 0;
        for (int i = 0; i < 40 && !(seen.fieldShown && most + mayTouch(listed) >= listed && i >= 8); ++i) {
            pause(0.5);
            ScreenPicture now;
            if (!game.grab(now)) break;
            const std::size_t n = runnerFigures(now).size();
            if (!seen.fieldShown || n > most) {
                most = n;
                seen.field = now;
                seen.fieldShown = true;
            }
        }
        game.holdKey("End", kRaiseSeconds);
        game.holdKey("Down", kNearSeconds);
        if (seen.fieldShown) shot(seen.field, "shipped_" + layer + "_field.png");

        // Space skips ahead, Tab runs the rest fast; the result panel comes up over the scene.
        game.key("space");
        pause(1);
        game.key("Tab");
        ScreenPicture before = seen.race;
        // The panel's lines of text over the smooth sky at the top middle of the screen.
        const auto panelShown = [](const ScreenPicture& s) {
            const int cx = s.width / 2;
            long edges = 0, n = 0;
            for (int y = 40; y < 200; ++y)
                for (int x = cx - 200; x < cx + 200; ++x, ++n)
                    if (std::abs(brightness(s.at(x, y)) - brightness(s.at(x + 2, y))) > 25) ++edges;
            return edges * 1000 > n * 8;
        };
        for (int i = 0; i < 240 && !seen.resultShown; ++i) {
            pause(0.5);
            ScreenPicture now;
            if (!game.grab(now)) break;
            // Back in the shop: the race view has closed.
            if (share(now, 0, 0, now.width, now.height, ground) < 0.05) break;
            // The HUD's runner list (a pale sheet in the top left corner) goes with the race.
            if (runnerListShown(now)) continue;
            if (panelShown(now)) {
                // The panel fades in over a third of a second: the picture kept is the one after it.
                pause(1);
                ScreenPicture settled;
                seen.result = game.grab(settled) && panelShown(settled) ? settled : now;
                seen.resultShown = true;
            }
            before = now;
        }
        if (seen.resultShown) shot(seen.result, "shipped_" + layer + "_result.png");
        else shot(before, "shipped_" + layer + "_after_race.png");
        game.stop();
        return seen;
    }

    // What every layer must show of the race.
    void checkRace(const RaceSeen& seen, const std::string& layer) {
        ASSERT_TRUE(seen.menuShown) << layer << ": the main menu stays black";
        ASSERT_TRUE(seen.reachedRace) << layer << ": the shop's race never showed in 3D";
        const ScreenPicture& r = seen.race;
        // A wet day's sky is grey, never black.
        EXPECT_GT(skyBrightness(r), 40) << layer << ": the sky is black";
        EXPECT_GT(lowerGround(r), kLowerGround) << layer << ": no ground";

        // The runner list names every runner in a row of its own: one name's ink a row, never two
        // names printed over each other (a long name has up to about 0.16 of its row in ink, two
        // names over each other nearly twice that).
        const std::vector<double> names = runnerListInk(r);
        EXPECT_GE(names.size(), 2u) << layer << ": the runner list shows no field";
        for (std::size_t k = 0; k < names.size(); ++k)
            EXPECT_LT(names[k], 0.2) << layer << ": row " << k + 1 << " of the runner list is overprinted";
        // Horses and riders: figures the size of a runner on the ground, each on its shadow.
        const std::vector<Figure> runners = figures(r, r.height * 2 / 5, r.height * 9 / 10, 600);
        EXPECT_GE(runners.size(), 1u) << layer << ": no horse and jockey on the course";
        // The shadow lies under the body, so from the side it shows at the hooves or not at all; a
        // dark patch found lower down may be a neighbour's. A field that floats shows every shadow
        // below its hooves in every frame, so the middle gap over all the frames after the off is
        // what must touch. Under a grey sky the blob shadows fade into the turf and most frames show
        // none; the gaps are judged only where a few were seen (the hooves' height over the ground
        // and the shadows' place under the bodies are measured in the race view's own tests).
        std::vector<int> gaps;
        for (const ScreenPicture& frame : seen.running)
            for (const Figure& f : figures(frame, frame.height * 2 / 5, frame.height * 9 / 10, 600)) {
                // A whole runner (not a tail or a head seen apart), not cut by the screen's edges or the HUD.
                if (f.y1 >= frame.height * 9 / 10 - 1 || f.y1 - f.y0 < 80 || f.area < 4000) continue;
                if (f.x0 == 0 || f.x1 == frame.width - 1) continue;
                const Figure feet = hooves(frame, f);
                if (feet.x1 < feet.x0) continue;
                const int gap = shadowGap(frame, feet);
                if (gap >= 0) gaps.push_back(gap);
            }
        constexpr std::size_t kFewestGaps = 3;
        if (gaps.size() >= kFewestGaps) {
            std::string all;
            for (int g : gaps) all += " " + std::to_string(g);
            const std::size_t middle = (gaps.size() - 1) / 2;
            std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(middle), gaps.end());
            EXPECT_LE(gaps[middle], 8) << layer << ": the runners float above their shadows (gaps:" << all << ")";
        }
        // Seen from above, the field stands apart: a shape of its own for each runner, but for a
        // couple touching or cut by a rail's row. A big field is wider than the view that frames
        // its leaders, and runs nose to tail early on: half of it may be hidden under the runner
        // list, past the screen's edge or behind another. A field drawn in one place shows one.
        ASSERT_TRUE(seen.fieldShown) << layer << ": the field is never seen from above";
        const std::size_t apart = runnerFigures(seen.field).size();
        EXPECT_GE(apart + mayTouch(names.size()), names.size()) << layer << ": " << apart << " runners apart from above, "
                                           << names.size() << " in the runner list";
        ASSERT_TRUE(seen.resultShown) << layer << ": no result panel at the end";
        // At the finish the camera looks across the course: its rails run over the screen below
        // the horizon, grey lines through the green.
        const ScreenPicture& f = seen.result;
        int railRows = 0;
        for (int y = f.height / 2; y < f.height * 9 / 10; ++y)
            if (share(f, 0, y, f.width, y + 1, [](const std::uint8_t* p) {
                    return brightness(p) > 60 && std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 25;
                }) > 0.4)
                ++railRows;
        EXPECT_GE(railRows, 1) << layer << ": no rails along the course at the finish";
    }

    fs::path program_;
};

TEST_F(ShippedRace, TheShopsRaceShowsInThreeDimensionsOnBothDirect3DLayers) {
    testsupport::TempDir firstStart, direct3D11;
    allowDirect3D11(direct3D11.path());
    // The two programs play side by side, each on a screen of its own.
    testsupport::VirtualDisplay secondScreen;
    ASSERT_FALSE(secondScreen.name().empty()) << "a second virtual X server";
    RaceSeen d3d9, d3d11;
    std::thread direct3D11Player([&] { d3d11 = play(direct3D11.path(), "dx11", secondScreen.name()); });
    d3d9 = play(firstStart.path(), "dx9", {});
    direct3D11Player.join();
    checkRace(d3d9, "Direct3D 9");
    checkRace(d3d11, "Direct3D 11");
    if (HasFatalFailure() || !d3d9.menuShown || !d3d11.menuShown) return;

    // The same menu picture on both layers, pixel by pixel.
    ASSERT_EQ(d3d9.menu.width, d3d11.menu.width);
    ASSERT_EQ(d3d9.menu.height, d3d11.menu.height);
    // The title above fades in and glows, and the attract page's static changes every 80 ms, so
    // only a black or a wrongly placed page stands out here.
    EXPECT_LT(lowerPageChange(d3d9.menu, d3d11.menu), 0.25)
        << "the two layers draw the main menu differently";
    // The two games' races are other races on other courses under their own skies: their frames
    // agree only in what every race shows.
    if (!d3d9.reachedRace || !d3d11.reachedRace) return;
    const auto groundShare = [](const ScreenPicture& s) { return share(s, 0, s.height / 2, s.width, s.height * 9 / 10, course); };
    EXPECT_NEAR(groundShare(d3d9.race), groundShare(d3d11.race), 0.2);
}

}  // namespace
