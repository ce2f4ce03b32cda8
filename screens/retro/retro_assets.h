// The betting shop's one asset set: its pictures, render targets, fonts, sounds and layout, and
// the loading that starts the shop's ambience.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "app/gui/sprite.h"
#include "framework/sound/KSound.h"

class KTrueText;

// The ten TV and slip fonts, by their place in RetroModeAssets::font.
enum RetroFont : int {
    kFontWhite = 0,
    kFontYellow,
    kFontGreen,
    kFontWhiteSmall,
    kFontYellowSmall,
    kFontGreenSmall,
    kFontBlueSmall,
    kFontSlipDark,
    kFontSlipHand,
    kFontSlipRed,
    kRetroFontCount
};

constexpr int kMiniTvCount = 4;
constexpr int kButtonRows = 7;   // the back panel and six button rows
constexpr int kMaxBoardRunners = 41;

struct RetroModeAssets {
    int mainMarginX = 0, mainMarginY = 0;
    int miniMarginX = 0, miniMarginY = 0;
    std::uint8_t racingOver = 0;
    Sprite statsPanel, scorePanel;
    KTrueText* smallFont = nullptr;
    Sprite buttonBack;
    std::array<int, kButtonRows> buttonRowY{};
    Sprite exitButton, skipButton, footballButton, skip2Button;
    std::array<Sprite, 2> racecardButton;
    Sprite formBookButton;
    Sprite tutorialMainRace, tutorialDismiss;
    Sprite pausedSign;
    std::uint8_t latestResultShown = 0;
    Sprite mainTvTarget;
    std::array<Sprite, kMiniTvCount> miniTvTarget;
    Sprite backdrop;
    std::array<Sprite, 3> smoke;
    std::array<Sprite, 3> people;
    Sprite clockBack;
    std::array<std::array<int, 4>, kMiniTvCount> miniTvRect{};
    int smokeRate = 0;
    std::vector<int> smokeType, smokeX, smokeY;
    std::uint32_t lastSmokeStep = 0;
    std::array<std::uint8_t, 3> peopleShown{};
    float scaleX = 1, scaleY = 1;
    Sprite mainTvFrame;
    std::array<Sprite, kMiniTvCount> miniTvFrame;
    Sprite footballLogo;
    int mainTvX = 0, mainTvY = 0;
    int fontSize = 22;
    int mainTvW = 0, mainTvH = 0;
    std::array<int, kMiniTvCount> miniTvW{}, miniTvH{};
    char boardHeader[128] = {};
    std::array<KTrueText*, kRetroFontCount> font{};
    std::array<int, kMaxBoardRunners> runnerOrder{};
    int boardPage = 0, boardPageCount = 0;
    KSound barMusic, noiseClip, bookieCall;
    std::uint8_t bookieCallsLeft = 0;
    Sprite hoverLabel;

    RetroModeAssets() = default;
    RetroModeAssets(const RetroModeAssets&) = delete;
    RetroModeAssets& operator=(const RetroModeAssets&) = delete;
    ~RetroModeAssets();
};

// Lives for the whole run and is never destroyed: its render targets must not be freed after the
// window's graphics context has gone at exit.
extern RetroModeAssets& g_retroAssets;

// Set once the player has dismissed the shop's first-run tutorial.
extern std::uint8_t g_retroTutorialDismissed;

// The start time of the TV race show (0 until a race is shown).
extern std::uint32_t g_tvRaceStartTime;

// Loads the asset set and starts the ambience; fonts are made once and later only re-sized and
// re-coloured, every picture and sound is loaded again.
void startBettingShopAmbience();
void stopRetroSounds();
void ensureBarMusic();
// Lays the button rows out downwards from the back panel; a row whose picture is missing takes
// no space.
void layOutButtonRows(RetroModeAssets& assets);
// Loads one of the shop's noise clips (1..15) at the volume, not looping.
void loadNoiseClip(KSound& channel, long volume);
