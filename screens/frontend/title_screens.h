// The program's first screens: the title (which boots the screen layer and moves on to the main
// menu), the splash and the disclaimer, and the first-run marker.
#pragma once

#include "app/screen_ids.h"

void titleScreenSetup();
void splashScreenSetup();
ScreenId splashScreenHandle();
void disclaimerScreenSetup();
ScreenId disclaimerScreenHandle();
// Sets g_firstRun from run.txt of the data folder; a first run turns the tutorial tips and the
// spoken messages on.
void readRunMarker();
// Leaves the marker that ends the first run: called as the first new game starts.
void markFirstGameStarted();
// The title's work on the settings block once it is read: defaults for fields a file may hold
// out of range, the forced values, and the grown table row heights (once per run).
void settleTitleSettings();

// How long the splash waits for Space, from its first frame.
constexpr std::uint32_t kSplashMilliseconds = 30000;
