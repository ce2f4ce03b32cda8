// What the race kit's screens share between frames and between one another: the kit world's
// region changes, the exported-horses screen's remembered horse and the race-name override.
#pragma once

#include <cstdint>
#include <string>

// The exported horses screen's remembered state (kept between visits).
struct KitHorseState {
    std::int32_t groupFilter = 0;     // 0: every group
    std::int32_t chosenHorse = 0;     // database index, 0 none
    std::int32_t editedHorse = 0;
    std::int32_t editedCode = 0;      // 0 flat, 1 hurdles, 2 chases
    std::int32_t sortKey = 0;
    std::int32_t scrollRows[2] = {0, 0};
};
extern KitHorseState g_kitHorses;
// The notes text of the last race file read (the league race's own title); empty for none.
extern std::string g_raceNameOverride;
// The race builder rebuilds its runners on its first pass after a kit world was made.
extern bool g_kitBuilderFirstPass;
// The race file version word: non-zero after a load means the file named no region.
extern std::int32_t g_raceFileVersion;

void resetKitHorseState();
// Makes the kit world over for another region; false (nothing rebuilt) for the current one.
bool changeKitRegion(std::int32_t region);
