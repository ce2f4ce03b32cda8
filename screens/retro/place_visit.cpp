// The hub's place visits: a small state machine run inside the hub's frame. The figure walks off
// the right edge while the veil darkens the room, the place's panel is drawn over the veil, and
// on leaving the veil lifts while the figure walks back in from the right.
#include "screens/retro/place_visit.h"

#include <algorithm>
#include <array>

#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "screens/retro/retro_pages.h"

// Runs a visit from the shared record g_flat, which holds the place, the state, the figure's
// position and the start of the current phase. startPlaceVisit resets the record and starts the
// tune, then drawPlaceTransition, meant to run once a frame, decides on a change of state, draws
// the veil, moves the figure and draws it on top. The veil follows the time since transitionStart
// while the figure follows its own step clock, so ending a phase can depend on both. A visit stays
// at its place until setPlaceState moves it on, and endPlaceVisit clears up after the walk back.
FlatHubState g_flat;

namespace {

constexpr std::uint32_t kWalkStepMs = 16;
constexpr std::uint32_t kWalkFrameMs = 200;
constexpr std::uint32_t kMostStepsAFrame = 4;
constexpr float kReturnStepFactor = 1.5f;
constexpr int kWalkerStartX = -32;
constexpr int kWalkerLift = 70;   // the figure's feet stand this far above the window's bottom
constexpr int kVisitVolume = 50;
constexpr int kTuneChannel = 2, kPlaceSoundChannel = 5;
constexpr int kTvTestCardSound = 13, kTvPictureSound = 12;
constexpr int kCardPanelStart = -550;
constexpr int kWalkerFallbackWidth = 64;

// The order matters twice: it indexes kWalkerFiles, and drawWalker adds 0 or 1 to kRight1 or
// kLeft1 to pick the stride, so each pair must stay adjacent.
enum WalkerImage { kRight1, kRight2, kLeft1, kLeft2, kStanding, kStanding2 };
constexpr std::array<const char*, 6> kWalkerFiles = {
    "gfx/oldschool/trans/m1r.png", "gfx/oldschool/trans/m2r.png", "gfx/oldschool/trans/m1l.png",
    "gfx/oldschool/trans/m2l.png", "gfx/oldschool/trans/m1s.png", "gfx/oldschool/trans/m2s.png",
};

std::uint32_t now() { return KMiscTools::getMilliseconds(); }

SoundBank* bank() { return g_gui ? g_gui->soundBank() : nullptr; }

void setChannelVolume(int channel, int volume) {
    // Effect id 0 names no effect, so the channel (0: all of them) takes the volume.
    if (SoundBank* b = bank()) b->setVolume(0, volume, channel);
}

bool standsAtMidWindow(int place) { return place == kPlaceBed || place == kPlaceYearSurvived; }

// The fallback width lets the walk back end even when the image failed to load.
std::int32_t walkerWidth() {
    const Sprite& s = g_flat.walker[kLeft1];
    return s.isLoaded() ? s.width() : kWalkerFallbackWidth;
}

void loadWalker() {
    for (std::size_t n = 0; n < kWalkerFiles.size(); ++n)
        if (!g_flat.walker[n].isLoaded()) g_flat.walker[n].load(kWalkerFiles[n], 255);
}

void drawVeil(float alpha) {
    if (!g_gui || alpha <= 0) return;
    const float h = static_cast<float>(g_gameHeight);
    const VeilColours c = veilColours(g_flat.place, g_gui->dayPhase());
    // Adding 0.5 before the cast rounds the strip's height to the nearest pixel. The ground goes
    // first because the sky and the band are painted over it.
    const auto fill = [&](float top, float bottom, const float* rgb) {
        g_gui->drawRect(0, top, g_gameWidth, static_cast<std::int32_t>(bottom - top + 0.5f), rgb[0], rgb[1], rgb[2],
                        alpha, true, false);
    };
    fill(0, h, c.ground);
    if (c.skyBottom > 0) fill(0, h * c.skyBottom, c.sky);
    if (c.bandTop >= 0) fill(h * c.bandTop, h, c.band);
}

// One step every 16 ms: the stride changes every 200 ms, the figure moves right while leaving
// and half as fast again to the left while returning, never past the right edge. Slow frames
// take the steps they missed (a few at most), so that the walk keeps time with the veil.
void stepWalker(float walkScale) {
    FlatHubState& f = g_flat;
    const std::uint32_t t = now();
    // Leaving stepTime alone here lets short frames add up: at 8 ms a frame, every second frame
    // takes a step.
    if (t - f.stepTime < kWalkStepMs) return;
    const std::uint32_t steps = std::min<std::uint32_t>((t - f.stepTime) / kWalkStepMs, kMostStepsAFrame);
    f.stepTime = t;
    if (t - f.frameSwitchTime >= kWalkFrameMs) {
        f.walkerFrame = f.walkerFrame == 1 ? 2 : 1;
        f.frameSwitchTime = t;
    }
    // With a stride of 10, a scale of 1 and a 40 ms frame, two steps are due: 20 pixels to the
    // right, or 30 to the left when returning.
    const float step = static_cast<float>(f.walkerStep) * walkScale * static_cast<float>(steps);
    if (f.placeState == kVisitLeaving) f.walkerX += static_cast<std::int32_t>(step);
    else if (f.placeState == kVisitReturning) f.walkerX -= static_cast<std::int32_t>(step * kReturnStepFactor);
    // Stopping exactly at the width is what lets the tests for walkerX >= width succeed.
    f.walkerX = std::min(f.walkerX, g_gameWidth);
}

void drawWalker() {
    FlatHubState& f = g_flat;
    const int frame = f.walkerFrame == 2 ? 1 : 0;
    Sprite* image = nullptr;
    std::int32_t x = f.walkerX;
    // Only the drawn position is held at mid window. walkerX itself runs on to the edge, so the
    // leaving phase can still finish, and on the way back the figure starts walking once walkerX
    // is down to the middle.
    f.walkerStanding = standsAtMidWindow(f.place) && f.walkerX > g_gameWidth / 2;
    if (f.walkerStanding) {
        image = &f.walker[kStanding];
        x = g_gameWidth / 2;
    } else if (f.placeState == kVisitLeaving) {
        image = &f.walker[kRight1 + frame];
    } else if (f.placeState == kVisitReturning) {
        image = &f.walker[kLeft1 + frame];
    } else if (f.place == kPlaceGameOver) {
        image = &f.walker[kStanding];
    }
    if (!image || !image->isLoaded()) return;
    image->blit(x, g_gameHeight - kWalkerLift - image->height());
}

}  // namespace

// A skyBottom of 0 and a negative bandTop tell drawVeil to leave out those strips; otherwise both
// are fractions of the window's height.
VeilColours veilColours(int place, int lightingPeriod) {
    if (place == kPlaceBeach) {
        if (lightingPeriod == 1) return {{0.18f, 0.43f, 0.75f}, {0.47f, 0.6f, 0.93f}, {0.8f, 0.7f, 0.6f}, 0.7f, 0.85f};
        return {{0.06f, 0.16f, 0.25f}, {0.16f, 0.2f, 0.31f}, {0.25f, 0.22f, 0.2f}, 0.7f, 0.85f};
    }
    if (place == kPlaceBed) return {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0, -1};
    // The street: night with a grey pavement along the bottom.
    return {{0, 0, 0}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, 0, 0.95f};
}

// The divisors are milliseconds per 1/255 of opacity: leaving takes 7 * 255 = 1785 ms, or 1275 ms
// for the bed, and every return takes 1275 ms.
float veilAlpha(int place, int placeState, std::uint32_t elapsed) {
    const float t = static_cast<float>(elapsed);
    switch (placeState) {
    case kVisitLeaving: return std::min(1.0f, t / (place == kPlaceBed ? 5.0f : 7.0f) / 255.0f);
    case kVisitAtPlace: return 1.0f;
    case kVisitReturning: return std::max(0.0f, 1.0f - t / 5.0f / 255.0f);
    default: return 0.0f;
    }
}

// Works out as 10 pixels for each 1024 of width, cut to a whole number: 1024 gives 10 and 1920
// gives 18. Crossing the window therefore takes about as long at any usual width.
std::int32_t walkerStepFor(std::int32_t width) {
    return static_cast<std::int32_t>(static_cast<double>(width) * 0.09765625 / 100.0 * 10.0);
}

// Full volume up to two thirds of the window (the value held in third), then a linear fall. For a
// width of 1200 that point is 800, so x = 1000 gives 37 and the right edge gives 25, not silence.
int shopWalkVolume(std::int32_t walkerX, std::int32_t width) {
    const float third = static_cast<float>(width) * 2.0f / 3.0f;
    const float x = static_cast<float>(walkerX);
    if (width <= 0 || x <= third) return kVisitVolume;
    const float v = static_cast<float>(kVisitVolume) * (1.0f - (x - third) / third);
    return std::clamp(static_cast<int>(v), 0, kVisitVolume);
}

const char* visitTune(int place, bool& loop) {
    loop = place != kPlaceGameOver;
    switch (place) {
    case kPlaceBettingShop: return "audio//music//walking1.ogg";
    case kPlaceKebabHouse: case kPlaceYearSurvived: return "audio//music//takeaway1.ogg";
    case kPlacePub: return "audio//music//pub1.ogg";
    case kPlaceGameOver: return "audio//music//dead.ogg";
    default: return "audio//music//walking_beach.ogg";
    }
}

void stopFlatSounds() {
    if (SoundBank* b = bank()) {
        b->stopEffect(kTvTestCardSound);
        b->stopEffect(kTvPictureSound);
        b->stopChannel(0);
    }
}

// Restarting transitionStart with the state matters because veilAlpha measures the new phase from
// it.
void setPlaceState(int state) {
    g_flat.placeState = static_cast<std::uint8_t>(state);
    g_flat.transitionStart = now();
}

void startPlaceVisit(int place) {
    FlatHubState& f = g_flat;
    stopFlatSounds();
    f.cardPanelX = kCardPanelStart;
    f.place = static_cast<std::uint8_t>(place);
    f.placeState = kVisitLeaving;
    f.transitionStart = f.frameSwitchTime = now();
    f.walkerStanding = false;
    // Coming back from the shop skips the leaving phase: the figure starts at the right edge under
    // a full veil.
    if (place == kPlaceBackFromShop) {
        f.walkerX = g_gameWidth;
        f.placeState = kVisitReturning;
    } else {
        f.walkerX = kWalkerStartX;
    }
    f.walkerFrame = 1;
    f.walkerStep = walkerStepFor(g_gameWidth);
    f.stepTime = now();
    // The computer's game has no way to know it lost the room's attention: it crashes.
    if (g_tvChannel == kTvSpeccy) crashSpeccyGame();
    bool loop = true;
    const char* tune = visitTune(place, loop);
    if (g_gui) g_gui->playSoundFile(tune, loop, kTuneChannel, kVisitVolume);
    loadWalker();
}

void endPlaceVisit() {
    FlatHubState& f = g_flat;
    f.placeState = kVisitIdle;
    if (g_gui) {
        g_gui->stopChannel(kTuneChannel);
        g_gui->stopChannel(kPlaceSoundChannel);
    }
    g_activity.beach.counter = 0;
    g_activity.pub.counter = 0;
    f.place = kPlaceNone;
    f.walkerStanding = false;
    resumeTvSound();
}

// Looks at the position alone, not at the place, so it should be asked only during a walk to the
// shop. The tune is left playing.
bool walkerReachedShop() {
    FlatHubState& f = g_flat;
    if (f.walkerX < g_gameWidth) return false;
    f.placeState = kVisitIdle;
    f.place = kPlaceNone;
    return true;
}

bool drawPlaceTransition(float walkScale) {
    FlatHubState& f = g_flat;
    if (f.placeState == kVisitIdle) return false;
    const std::int32_t w = g_gameWidth;
    const std::uint32_t t = now();
    const float alpha = veilAlpha(f.place, f.placeState, t - f.transitionStart);
    switch (f.placeState) {
    case kVisitLeaving:
        if (alpha >= 1.0f && f.walkerX >= w) {
            f.transitionStart = t;
            // The range test relies on the numbering of the places from kPlaceKebabHouse to
            // kPlaceBed.
            if (f.place >= kPlaceKebabHouse && f.place <= kPlaceBed) f.placeState = kVisitAtPlace;
            else if (f.place == kPlaceBettingShop) return false;
        }
        if (f.place == kPlaceBettingShop) setChannelVolume(kTuneChannel, shopWalkVolume(f.walkerX, w));
        // Game over does not wait for the right edge: the figure halts just past two thirds of the
        // window and stays in view there, since stepWalker moves it only while leaving or
        // returning.
        if (f.place == kPlaceGameOver && f.walkerX > w * 2 / 3) setPlaceState(kVisitAtPlace);
        break;
    case kVisitAtPlace:
        // Renewed every frame, so that the return begins with almost no time elapsed and the veil
        // lifts from full.
        f.transitionStart = t;
        break;
    case kVisitReturning:
        // Both must be finished: the veil gone and the figure wholly past the left edge.
        if (alpha <= 0.0f && f.walkerX < -walkerWidth()) {
            endPlaceVisit();
            return false;
        }
        // Channel 0 fades everything with the walk: half way across gives 25. The bounds keep the
        // volume from going negative once the figure is past the left edge, and w > 0 guards the
        // division.
        if (f.walkerX >= 0 && f.walkerX <= w && w > 0) setChannelVolume(0, kVisitVolume * f.walkerX / w);
        break;
    default: break;
    }
    drawVeil(alpha);
    stepWalker(walkScale);
    drawWalker();
    return true;
}
