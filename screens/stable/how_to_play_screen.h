// Screen 55: the introduction to the game, with a link to the game's forums.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_ids.h"

namespace howtoplay {
constexpr std::int32_t kForumsButton = 223;
constexpr const char* kDefaultForumsUrl = "https://forums.corvanel.net/";
}  // namespace howtoplay

// The forums page: CORVANEL_FORUMS_URL when set, else the default.
std::string forumsUrl();
// Opens a web page; the platform's shell by default.
extern void (*g_openWebPage)(const char* url);

void howToPlayScreenSetup();
ScreenId howToPlayScreenHandle();
