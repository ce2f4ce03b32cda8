// The small horse portrait with its icons, the name icons and the meeting weather sound.
#include "screens/common/horse_pictures.h"

#include <cstdio>
#include <string>

#include "app/gui/gui_manager.h"
#include "facade/door/racing_facts.h"
#include "facade/views/horse_view.h"
#include "screens/common/portraits.h"
#include "screens/common/table_cells.h"

std::int32_t g_commentaryChannelState = 0;

namespace {

constexpr std::int32_t kIconStep = 12;

// Uses g_gui unchecked, so callers test it first.
void icon(const char* file, std::int32_t x, std::int32_t y) {
    g_gui->drawImage(file, 255, x, y, 0, 255, 255, 255, nullptr, false);
}

}  // namespace

void drawHorsePortraitSmall(const HorseView& horse, std::int32_t x, std::int32_t y, int alpha, float scale,
                            const HorsePortraitMarks& marks) {
    if (!g_gui) return;
    g_gui->beginOffscreen();
    g_shownHorseNumber = horse.id;
    g_gui->drawImageScaled(horsePortraitPath(horse.colour).c_str(), 0, alpha, x, y, scale, 0, 255, 255, 255);
    if (scale == 1.0f) icon("gfx//portraits//horses//frame_dark.png", x - 1, y);
    // Starts left of the portrait so that the step below brings the first mark to x + 2. With the
    // top-horse icon drawn at x + 2, the row starts there instead and the first mark moves to x +
    // 14.
    std::int32_t rowX = x - 10;
    // Horse number 0 is ruled out first, so an empty view can't match a top horse of 0.
    if (horse.id != 0 && GameFacade::topHorseId(false) == horse.id) {
        char top[64];
        std::snprintf(top, sizeof top, "gfx//tables//bmp//%i.png", kSelectedIcon);
        icon(top, x + 2, y + 2);
        rowX = x + 2;
    }
    rowX += kIconStep;
    if (marks.followed) icon("gfx//icons//star.png", rowX, y + 2);
    // Steps on even when the star is not drawn, so the rating mark keeps its place: x + 14, or x +
    // 26 beside the top-horse icon.
    rowX += kIconStep;
    if (marks.ratingProtect) icon(marks.nextFlag ? "gfx//tables//bmp//100.png" : "gfx//tables//bmp//106.png", rowX, y + 2);
}

std::int32_t drawHorseNameIcons(const bool status[3], std::int32_t country, std::int32_t homeCountry, std::int32_t x,
                                std::int32_t y) {
    if (!g_gui) return 0;
    g_gui->beginOffscreen();
    std::int32_t width = 0;
    for (int k = 0; k < 3; ++k)
        if (status[k]) {
            char file[64];
            std::snprintf(file, sizeof file, "gfx/icons/gs%i.png", k + 1);
            // Loaded just to learn the icon's width, which the drawing call doesn't give back.
            Sprite measure;
            measure.load(file, 255);
            icon(file, x, y);
            width += measure.width();
            break;
        }
    // Country 0 gets no flag. The flag follows the status icon directly: after one 16 wide it is
    // drawn at x + 16, and without one at x.
    if (country != homeCountry && country != 0) {
        char file[64];
        std::snprintf(file, sizeof file, "gfx/icons/n%i.png", country);
        Sprite measure;
        measure.load(file, 255);
        icon(file, x + width, y);
        width += measure.width();
    }
    return width;
}

const char* meetingWeatherSound(std::int32_t weatherCode) {
    switch (weatherCode) {
    case 1: return "audio//c//meeting//_weather_patchyrain.wav";
    case 2: return "audio//c//meeting//_weather_rain.wav";
    case 3: return "audio//c//meeting//_weather_heavyrain.wav";
    case 4: return "audio//c//meeting//_weather_foggy.wav";
    case 6: return "audio//c//meeting//_weather_sunny.wav";
    // Codes 0 and 5 share the overcast sound. The null for other codes has to be checked by the
    // caller.
    case 0:
    case 5: return "audio//c//meeting//_weather_overcast.wav";
    default: return nullptr;
    }
}

void playMeetingWeatherSound(std::int32_t weatherCode) {
    if (const char* sound = meetingWeatherSound(weatherCode); sound && g_gui)
        g_gui->playSoundFile(sound, false, kCommentaryChannel, kWeatherVolume);
    // Set on each call, also when the code has no sound or there is no shell to play it.
    g_commentaryChannelState = 3;
}
