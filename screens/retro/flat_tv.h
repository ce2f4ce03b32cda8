// The hub flat's TV set, radio and home computer: the set's five channels drawn inside its picture,
// the loading and crashing of the computer's tape game, and the radio's own music with its static.
// The channel, page and radio flags the hub reads are declared in retro_pages.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The set's state for the whole run.
struct FlatTvState {
    // The white dot of a set just switched off; falls by 0.5 a frame.
    float offDotAlpha = 0;
    // A race still of the pictures channel held for a second frame (0 none).
    std::int32_t pictureHold = 0;
    // 0 not running, 1 to 3 loading, 4 running, 5 tape loading error.
    std::int32_t speccyState = 0;
    std::int32_t speccyFrame = 1, speccyLastFrame = 0;
};
extern FlatTvState g_flatTv;

enum SpeccyState : std::int32_t {
    kSpeccyOff = 0,
    kSpeccyLoading1 = 1,
    kSpeccyLoading2 = 2,
    kSpeccyLoading3 = 3,
    kSpeccyRunning = 4,
    kSpeccyError = 5,
};

// The radio's own tracks from the last scan, in their shuffled order.
struct OwnMusicList {
    std::vector<std::string> files;
    std::int32_t count = 0;
    // 0-based index of the track played next.
    std::int32_t next = 0;
    bool collecting = false;
};
extern OwnMusicList g_ownMusic;

// The hint the radio speaks while the player has no music of their own.
inline constexpr const char* kOwnMusicHint =
    "Add your own 80s  music by copying ogg files to the audio, my music folder.";

// The set's screen in GUI pixels: the corner and the canvas size scaled to the GUI.
struct TvScreenRect {
    std::int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
TvScreenRect tvScreenRect();
// Whether the pointer is on the set's screen while it shows the tellytext: a click there is the
// page's, not that of an object drawn under the set.
bool tellytextUnderPointer();
// Whether the pointer is over the set's screen, whatever it shows.
bool tvScreenUnderPointer();
// A click on the set's screen (not on its buttons) puts the tellytext on, at the page last read.
void flatTvScreenClicked();

// Renders the tellytext into the set's canvas and blits it stretched onto the set.
void drawTvSet(bool blink);
