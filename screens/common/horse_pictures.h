// The horse's small portrait with its icon row, the status and country icons after a horse's
// name, and the sound of a meeting's weather.
#pragma once

#include <cstdint>

struct HorseView;

// The marks of the shown horse that the portrait's icon row shows.
struct HorsePortraitMarks {
    bool followed = false;
    bool ratingProtect = false;
    bool nextFlag = false;
};

// The shown horse's portrait scaled at (x, y), the frame at full size only, then the icon row.
void drawHorsePortraitSmall(const HorseView& horse, std::int32_t x, std::int32_t y, int alpha, float scale,
                            const HorsePortraitMarks& marks);
// The status icon (first of the three flags set) and the country flag unless it is the home
// country; answers the width used.
std::int32_t drawHorseNameIcons(const bool status[3], std::int32_t country, std::int32_t homeCountry, std::int32_t x,
                                std::int32_t y);

constexpr int kCommentaryChannel = 1;
constexpr int kWeatherVolume = 80;
// The commentary channel's state after a weather sound (3: the meeting's sound is playing).
extern std::int32_t g_commentaryChannelState;
// The weather sound of a weather code, or none for a code without one.
const char* meetingWeatherSound(std::int32_t weatherCode);
// Plays the current meeting's weather on the commentary channel.
void playMeetingWeatherSound(std::int32_t weatherCode);
