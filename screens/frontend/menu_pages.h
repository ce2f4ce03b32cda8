// The main menu's page drawers: each draws its page into the television canvas and acts on the
// pointer; the page frame calls the one of the current page every frame.
#pragma once

#include <cstdint>

void drawInformationPage(std::int32_t x0, std::int32_t y0, int blink);
void drawHighScoresPage(std::int32_t x0, std::int32_t y0, int blink);
void drawOptionsPage(std::int32_t x0, std::int32_t y0, int blink);
void drawScreenModesPage(std::int32_t x0, std::int32_t y0, int blink);
// One frame of the joystick button configuration (while g_joyConfigStep is 1..9).
void joystickConfigStep();
