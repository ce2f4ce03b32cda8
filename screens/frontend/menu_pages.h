// The main menu's pages that the page frame calls but that live apart from it: the information,
// high-score, options and screen-mode pages, and the joystick configuration step.
#pragma once

#include <cstdint>

void drawInformationPage(std::int32_t x0, std::int32_t y0, int blink);
void drawHighScoresPage(std::int32_t x0, std::int32_t y0, int blink);
void drawOptionsPage(std::int32_t x0, std::int32_t y0, int blink);
void drawScreenModesPage(std::int32_t x0, std::int32_t y0, int blink);
void joystickConfigStep();
