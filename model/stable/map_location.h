// gc::mapLocation: a racecourse's, stable's or stud farm's place on the world map, and the
// settings that the map, stable and course records read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gc {

class binaryReader;
class binaryWriter;

// Game settings that the map, stable and course records read. The facade owns the settings and
// copies these in whenever it sets them, since the model cannot reach the facade.
struct siteSettings {
    bool kilometres = false;     // travel distances in kilometres
    bool metricDisplay = false;  // draw-bias distances in metres
    int country = 1;             // 1 builds a course's description from the model texts
    int difficulty = 1;          // 1..3; raises facility prices and a stable's value
};

class mapLocation {
public:
    // Travel distances are capped at this many map units before they become miles.
    static constexpr int kMaxMapDistance = 9999;
    static constexpr int kMilesPerMapUnit = 4;
    static constexpr float kKilometresPerMile = 1.6093f;
    // Longest place text a saved record may hold.
    static constexpr int kMaxStoredPlaceName = 255;

    mapLocation() = default;

    void setPlaceName(const char* text);
    // Miles between the two places (a cheap approximation of the straight line), or kilometres
    // with the kilometre setting.
    int32_t travelDistance(const mapLocation& other) const;
    static float milesToKilometres(float miles) { return miles * kKilometresPerMile; }

    void write(binaryWriter& out) const;
    // False on a short or bad record; the location is then unchanged.
    bool read(binaryReader& in);

    bool operator==(const mapLocation&) const = default;

    int32_t region = 0;                     // 1-based
    int32_t mapX = 0;
    int32_t mapY = 0;
    std::optional<std::string> placeName;   // none for racecourses; may be empty but present
    float scale = 1.0f;                     // kept and saved only
    int32_t extra = 0;                      // kept and saved only
};

}  // namespace gc

extern gc::siteSettings gSiteSettings;
