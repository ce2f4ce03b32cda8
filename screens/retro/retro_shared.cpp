// The betting-shop state the other screens share, and the television set's art.
#include "screens/retro/retro_shared.h"

#include <array>
#include <memory>

#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "framework/core/KMiscTools.h"

// Plain globals carry state between screens, beside a slow blink and the television's art. The
// blink has no timer: its phase moves only when asked for, and its due time comes from the same
// stamp. g_tv lends raw pointers to sprites owned here, so loadFlatResources must run before its
// pictures and scales are used.
std::int32_t g_betRunner = 0;
std::int32_t g_cardPageStep = 1;
std::uint8_t g_retroRaceViewStart = 0;
std::int32_t g_retroStartState = 0;
TelevisionArt g_tv;

namespace {

std::array<std::array<std::int32_t, 4>, 2> g_startTables{{{1, 0, 27, 1}, {1, 3, 1, 1}}};

constexpr std::uint32_t kSlowBlinkMilliseconds = 700;
constexpr float kLayoutWidth = 1920.0f, kLayoutHeight = 1080.0f;
constexpr float kTvCornerX = 104.0f, kTvCornerY = 669.0f;

std::unique_ptr<Sprite> g_tvPicture, g_tvCanvas;

}  // namespace

void resetRetroTables() { g_startTables = {{{1, 0, 27, 1}, {1, 3, 1, 1}}}; }

// Any nonzero index picks the second table. The pointer is into live storage, so a later reset
// shows through it.
const std::int32_t* retroStartTable(int which) { return g_startTables[which == 0 ? 0 : 1].data(); }

namespace {

std::uint32_t& slowBlinkSteppedAt() {
    static std::uint32_t last = KMiscTools::getMilliseconds();
    return last;
}

}  // namespace

// The extra 1 matches the strict comparison in the phase step: stamped at 1000, the phase moves at
// 1701, not 1700.
std::uint32_t retroBlinkSlowDueAt() { return slowBlinkSteppedAt() + kSlowBlinkMilliseconds + 1; }

int retroBlinkPhaseSlow() {
    static int phase = 0;
    std::uint32_t& last = slowBlinkSteppedAt();
    const std::uint32_t now = KMiscTools::getMilliseconds();
    if (now - last > kSlowBlinkMilliseconds) {
        phase = (phase + 1) % 3;
        // Restarting from now means a late call moves one phase only, even after 2100 ms.
        last = now;
    }
    return phase;
}

std::int32_t TelevisionArt::width() const { return picture && picture->isLoaded() ? picture->width() : 0; }
std::int32_t TelevisionArt::height() const { return picture && picture->isLoaded() ? picture->height() : 0; }

void loadFlatResources() {
    // Tested on the pointer, so a failed load is not retried; width and height then answer 0.
    if (!g_tvPicture) {
        g_tvPicture = std::make_unique<Sprite>();
        g_tvPicture->load("gfx/oldschool/flat/tvback.png", 255);
        g_tvCanvas = std::make_unique<Sprite>();
        if (g_tvPicture->isLoaded())
            g_tvCanvas->makeRenderTarget(g_tvPicture->width(), g_tvPicture->height(), true, true);
        g_tv.picture = g_tvPicture.get();
        g_tv.canvas = g_tvCanvas.get();
    }
    // The set is placed in a 1920 x 1080 layout; the screens draw in the GUI's own size.
    g_tv.sx = static_cast<float>(g_gameWidth) / kLayoutWidth;
    g_tv.sy = static_cast<float>(g_gameHeight) / kLayoutHeight;
    g_tv.inverseSx = 1.0f / g_tv.sx;
    g_tv.inverseSy = 1.0f / g_tv.sy;
}

// Truncates to whole pixels: at a width of 1280, 104 becomes 69.
std::int32_t tvScreenX() { return static_cast<std::int32_t>(g_tv.sx * kTvCornerX); }
std::int32_t tvScreenY() { return static_cast<std::int32_t>(g_tv.sy * kTvCornerY); }
