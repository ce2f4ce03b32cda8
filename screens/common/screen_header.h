// The drawing the screens share at their top: header images, the stable and owner information
// bars, titles, the Back, help, flag and racing-code buttons, and the stable screens' panel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "app/menu_bar.h"

constexpr std::int32_t kButtonNextPlayer = 200;
// The stable menu's own-trainer button, which the screens' headers show too.
using stablemenu::kButtonOwnTrainer;
constexpr std::int32_t kButtonFlatCode = 260;
constexpr std::int32_t kButtonJumpsCode = 261;
constexpr std::int32_t kFirstCountryButton = 270;
constexpr std::int32_t kLastCountryButton = 280;
constexpr std::int32_t kCountryButtonBase = 269;
constexpr std::int32_t kTopOffsetBar = 30;
constexpr std::int32_t kTopOffsetHeader = 60;

// The rectangle of the stable information bar's medal row, for the achievements tooltip.
struct MedalRow {
    std::int32_t x = 0, width = 0, y = 4, height = 16;
};
extern MedalRow g_medalRow;


// The GUI's top offset: 30 with the top bar only, 60 with the header image.
std::int32_t topOffset();

void drawScreenHeader(bool infoBar, bool showMode, bool showMedals, std::int32_t trainerId);
// The header with every player's name and money.
void drawHeaderWithPlayers();
// Answers the x where the trainer's name starts.
std::int32_t drawStableInfoBar(bool showStableLine, bool showMode, bool showMedals, std::int32_t trainerId);
// ownerId 0: the current player's own owner. Answers 370.
std::int32_t drawOwnerInfoBar(std::int32_t ownerId);
void drawScreenTitle(const char* text);
void drawTitleWithSubtitle(const char* second, const char* mainText);
void addBackButtons(std::int32_t y);
void addHelpButton();
void addFlagButton(std::int32_t country, std::int32_t secondCountry, std::int32_t x, std::int32_t y, bool skip,
                   bool smallFlag);
void addCodeToggle(std::int32_t x, std::int32_t y, bool always);
// True when one of the two code buttons was clicked this frame; the toggle follows it.
bool selectCodeToggle();
// The region number of a clicked country button (270..280), else 0.
std::int32_t clickedCountry(std::int32_t button);
void drawStableScreenPanel();
// Shows the achievements tooltip while the mouse is over the medal row; true when it did.
bool achievementsTooltip(std::int32_t trainerId, std::int32_t mouseX, std::int32_t mouseY);
