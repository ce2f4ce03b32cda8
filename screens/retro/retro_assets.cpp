// Loading of the betting shop's asset set and its ambience.
#include "screens/retro/retro_assets.h"

#include <cstdio>
#include <string>

#include "app/gui/screen_metrics.h"
#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"

// Loads the shop's pictures, render targets, fonts and sounds into one shared object and works out
// where things stand on the screen. startBettingShopAmbience drives the work in dependent stages:
// the backdrop's size gives the scale factors, these place the TVs, and the widths of the TV
// pictures then set the small font heights. The button rows likewise can be laid out only after
// their pictures have been tried. The sounds stay loaded between stopRetroSounds and
// ensureBarMusic, which stop and start playback without loading anything.
RetroModeAssets& g_retroAssets = *new RetroModeAssets;
std::uint32_t g_tvRaceStartTime = 0;
std::uint8_t g_retroTutorialDismissed = 0;

namespace {

constexpr int kBarMusicVolume = 40;
constexpr int kNoiseClipVolume = 60;
constexpr int kNoiseClipCount = 15;
constexpr int kBackPanelY = 30;
constexpr int kButtonRowStep = 58;
constexpr int kBackPanelAlpha = 210;
// TV corners are in pixels of the backdrop picture and are multiplied by scaleX and scaleY before
// use.
constexpr float kMainTvCornerX = 609.0f, kMainTvCornerY = 85.0f;
constexpr std::array<std::array<int, 2>, kMiniTvCount> kMiniTvCorners{{{115, 44}, {107, 346}, {1415, 44}, {1413, 347}}};

// The format must hold exactly one int conversion; a path longer than 255 characters is cut short.
std::string numbered(const char* format, int n) {
    char path[256];
    std::snprintf(path, sizeof path, format, n);
    return path;
}

// The sign of heightFactor picks the rule and its size is not used: above zero takes fontSize,
// zero takes fontSize times k, below zero takes fixedHeight.
struct FontSpec {
    const char* file;
    float heightFactor;   // 1 for the main height, 0 for the k of the small TV fonts, else a fixed height
    int fixedHeight;
    float r, g, b, a;
};

constexpr const char* kTvFontFile = "fonts//Arlrdbd.ttf";
// The rows must stay in the order of RetroFont, because loadFonts stores row n as font[n] and
// callers pick fonts by those enumerators.
constexpr std::array<FontSpec, kRetroFontCount> kFonts{{
    {kTvFontFile, 1, 0, 1, 1, 1, 1},
    {kTvFontFile, 1, 0, 1, 1, 0.3f, 1},
    {kTvFontFile, 1, 0, 0.1f, 0.8f, 0.1f, 1},
    {kTvFontFile, 0, 0, 1, 1, 1, 1},
    {kTvFontFile, 0, 0, 1, 1, 0.3f, 1},
    {kTvFontFile, 0, 0, 0.1f, 0.8f, 0.1f, 1},
    {kTvFontFile, 0, 0, 0.1f, 0.1f, 0.8f, 1},
    {"fonts//abr.ttf", -1, 14, 0, 0, 0.35f, 1},
    {"fonts//Comic_Book_Normal.ttf", -1, 11, 0, 0, 0.35f, 1},
    {"fonts//abr.ttf", -1, 16, 0.7f, 0, 0, 1},
}};

// Needs mainTvW and miniTvW[0] to be set already; with a main width of 0 the small fonts get the
// full height. For example, a mini width of 200 against 600 gives k = 0.375, so a fontSize of 22
// becomes 8.25 and is cut to 8.
void loadFonts(RetroModeAssets& a) {
    // The small TV fonts scale with the mini picture against the main one.
    const float k = a.mainTvW > 0 ? static_cast<float>(a.miniTvW[0]) / static_cast<float>(a.mainTvW) * 1.25f * 0.9f : 1.0f;
    for (int n = 0; n < kRetroFontCount; ++n) {
        const FontSpec& spec = kFonts[n];
        // Made only when absent, so entering the shop again reuses the object instead of leaking
        // the old one.
        if (!a.font[n]) a.font[n] = new KTrueText(KMiscTools::makeFilePath(spec.file));
        long height = spec.fixedHeight;
        if (spec.heightFactor > 0) height = a.fontSize;
        else if (spec.heightFactor == 0) height = static_cast<long>(static_cast<float>(a.fontSize) * k);
        a.font[n]->setHeight(height);
        a.font[n]->setColor(spec.r, spec.g, spec.b, spec.a);
    }
    if (!a.smallFont) a.smallFont = new KTrueText(KMiscTools::makeFilePath("fonts/ms.ttf"));
    a.smallFont->setHeight(15);
    a.smallFont->setColor(1, 1, 1, 1);
}

}  // namespace

RetroModeAssets::~RetroModeAssets() {
    barMusic.freeSound();
    noiseClip.freeSound();
    bookieCall.freeSound();
    // The fonts live for the whole run.
}

// Frees the channel's previous sample first, so a clip still playing there would be lost. A draw
// of 0 picks c1.wav and 14 picks c15.wav. Playing the clip is left to the caller.
void loadNoiseClip(KSound& channel, long volume) {
    channel.freeSound();
    const std::string path = numbered("gfx//race//oldschool//audio//c%i.wav", GameFacade::randInt(kNoiseClipCount) + 1);
    channel.loadSample(KMiscTools::makeFilePath(path.c_str()), volume, false, 1);
}

// Call it after the six pictures have been loaded, since isLoaded decides the spacing. The start
// at -10 puts the first loaded row at 48 and the next at 106. A row without a picture gets the y
// of the row above: with the football picture missing, rows 1, 2 and 3 stand at 48, 48 and 106.
void layOutButtonRows(RetroModeAssets& a) {
    a.buttonRowY[0] = kBackPanelY;
    int y = kBackPanelY - 40;
    const std::array<const Sprite*, kButtonRows - 1> rows{&a.racecardButton[0], &a.footballButton, &a.skipButton,
                                                          &a.skip2Button, &a.formBookButton, &a.exitButton};
    for (std::size_t n = 0; n < rows.size(); ++n) {
        if (rows[n]->isLoaded()) y += kButtonRowStep;
        a.buttonRowY[n + 1] = y;
    }
}

void startBettingShopAmbience() {
    RetroModeAssets& a = g_retroAssets;
    a.barMusic.freeSound();
    a.barMusic.loadSample(KMiscTools::makeFilePath("gfx/race/oldschool/audio/bar1.ogg"), kBarMusicVolume, true, 1);
    loadNoiseClip(a.noiseClip, kNoiseClipVolume);
    a.bookieCall.freeSound();

    a.backdrop.load("gfx//bd//oldschool.jpg", 255);
    // Guards the divisions below; without a usable backdrop the scale factors keep their earlier
    // values, 1 at the start.
    if (a.backdrop.isLoaded() && a.backdrop.width() > 0 && a.backdrop.height() > 0) {
        // The two hundreds cancel out, leaving window size over picture size: a 1600 pixel
        // backdrop in a 1280 pixel window gives 0.8, which puts the main TV's left edge at 609 *
        // 0.8, cut to 487.
        a.scaleX = 100.0f / static_cast<float>(a.backdrop.width()) * static_cast<float>(g_gameWidth) / 100.0f;
        a.scaleY = 100.0f / static_cast<float>(a.backdrop.height()) * static_cast<float>(g_gameHeight) / 100.0f;
    }

    a.mainTvFrame.load("gfx//race//oldschool//maintv.png", 255);
    // A missing picture leaves its target unmade rather than a target of no size.
    if (a.mainTvFrame.isLoaded()) a.mainTvTarget.loadIntoRenderTarget("gfx//race//oldschool//maintv.png", false);
    a.clockBack.load("gfx/oldschool/clockbackbs.png", 255);
    a.statsPanel.load("gfx/oldschool/stats.png", 255);
    a.scorePanel.load("gfx/oldschool/score.png", 255);
    // The main TV's size stays in unscaled picture pixels, while its position below is scaled.
    a.mainTvW = a.mainTvFrame.width();
    a.mainTvH = a.mainTvFrame.height();
    a.mainTvX = static_cast<int>(a.scaleX * kMainTvCornerX);
    a.mainTvY = static_cast<int>(a.scaleY * kMainTvCornerY);
    a.buttonRowY[0] = kBackPanelY;
    a.buttonBack.load("gfx/race/oldschool/lbuttonback.png", kBackPanelAlpha);

    a.racecardButton[0].load("gfx/race/oldschool/buttons/racecard.png", 255);
    a.racecardButton[1].load("gfx/tut/racecard.png", 255);
    // Once the tutorial has been dismissed, its two pictures are no longer loaded on entering the
    // shop.
    if (!g_retroTutorialDismissed) {
        a.tutorialMainRace.load("gfx/tut/main_race.png", 255);
        a.tutorialDismiss.load("gfx/tut/dismiss.png", 255);
    }

    a.footballButton.load("gfx/race/oldschool/buttons/football.png", 255);
    a.skipButton.load("gfx/race/oldschool/buttons/skip.png", 255);
    a.skip2Button.load("gfx/race/oldschool/buttons/skip2.png", 255);
    a.formBookButton.load("gfx/race/oldschool/buttons/formbook.png", 255);
    a.exitButton.load("gfx/race/oldschool/buttons/exit.png", 255);
    a.footballLogo.load("gfx/oldschool/cf_fb.png", 255);
    a.pausedSign.load("gfx/race/oldschool/buttons/paused.png", 255);
    layOutButtonRows(a);

    for (int tv = 0; tv < kMiniTvCount; ++tv) {
        const std::string path = numbered("gfx//race//oldschool//minitv%i.png", tv);
        a.miniTvFrame[tv].load(path.c_str(), 255);
        if (a.miniTvFrame[tv].isLoaded()) a.miniTvTarget[tv].loadIntoRenderTarget(path.c_str(), false);
        a.miniTvW[tv] = a.miniTvFrame[tv].width();
        a.miniTvH[tv] = a.miniTvFrame[tv].height();
        const int x = static_cast<int>(static_cast<float>(kMiniTvCorners[tv][0]) * a.scaleX);
        const int y = static_cast<int>(static_cast<float>(kMiniTvCorners[tv][1]) * a.scaleY);
        // Holds left, top, right and bottom in window pixels. At a scale of 0.8, TV 0 starts at
        // 92, 35, and a picture 200 wide puts its right edge at 92 + 160 = 252.
        a.miniTvRect[tv] = {x, y, x + static_cast<int>(static_cast<float>(a.miniTvW[tv]) * a.scaleX),
                            y + static_cast<int>(static_cast<float>(a.miniTvH[tv]) * a.scaleY)};
    }

    // Has to follow both the main TV and the mini TV loading, whose widths it compares.
    loadFonts(a);
    g_tvRaceStartTime = 0;
}

void stopRetroSounds() {
    g_retroAssets.barMusic.stopSample();
    g_retroAssets.noiseClip.stopSample();
    g_retroAssets.bookieCall.stopSample();
}

// May be called repeatedly, as music already playing is left alone; the sample must have been
// loaded by startBettingShopAmbience.
void ensureBarMusic() {
    if (!g_retroAssets.barMusic.isPlaying()) g_retroAssets.barMusic.playSample();
}
