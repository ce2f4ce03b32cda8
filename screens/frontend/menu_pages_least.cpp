// Empty pages until the information, high-score, options and screen-mode pages are built.
#include "screens/frontend/menu_pages.h"

void drawInformationPage(std::int32_t, std::int32_t, int) {}
void drawHighScoresPage(std::int32_t, std::int32_t, int) {}
void drawOptionsPage(std::int32_t, std::int32_t, int) {}
void drawScreenModesPage(std::int32_t, std::int32_t, int) {}
void joystickConfigStep() {}
