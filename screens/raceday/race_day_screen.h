// The race-day hub (screen 20): the next race of today's racing day as a newspaper card, a bet
// image on every runner, form lookups, paging, and Back to the race itself.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// General settings offsets of the current meeting and race of the day.
namespace racedaysettings {
constexpr std::size_t kCurrentMeeting = 52;
constexpr std::size_t kCurrentRace = 56;
}  // namespace racedaysettings

// What the hit test found under the mouse.
struct CardRowHit {
    std::int32_t runner = 0;   // 1-based runner of the current race, 0 none
    bool betPart = false;
};

void raceDayScreenSetup();
void buildRaceDayScreen();
ScreenId raceDayScreenHandle();
// Where a first run's hint to the first bet image stands: beside the image where that leaves every
// runner row of the page clear and lies on the screen, else right of the card's first column
// (under the next column's runners) or under the first column's runners.
struct TipPlace {
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    bool overlaps(std::int32_t ox, std::int32_t oy, std::int32_t ow, std::int32_t oh) const {
        return x < ox + ow && ox < x + width && y < oy + oh && oy < y + height;
    }
};
TipPlace betHintPlace();
// Whether the first run shows that hint: only while the first runner's bet image is on the page.
bool betHintShown();
// The runner row under the pointer (GUI pixels); draws the row's hover band when asked.
CardRowHit hitTestCardRow(float mouseX, float mouseY, bool drawBand);
