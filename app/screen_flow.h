// The screen state machine: the current ScreenId, the frame's input copy, moving between screens
// with the history, and the per-frame screen step with its setup and handler passes.
#pragma once

#include <cstdint>

#include "app/registered_screen.h"
#include "app/screen_history.h"
#include "app/screen_ids.h"

constexpr std::int32_t kButtonBack = 10;
constexpr std::int32_t kButtonToStart = 29;
constexpr std::int32_t kButtonHelp = 70;
constexpr std::int32_t kKeyBack = 24;

struct FrameInput {
    std::int32_t key = 100;
    std::int32_t button = 0;
    std::int32_t bullet = 0, bulletFirst = 0, bulletAgain = 0;
    std::int32_t link = 0, linkValue = 0;
    std::int32_t listBox = 0, listItem = 0, listFlag = 0;
    std::int32_t table = 0, row = 0, column = 0, hoverTable = 0, hoverExtra = 0;
    std::int32_t inputDone = 0;
    std::int32_t panelTab = 0, panelTabValue = 0;
    std::int32_t tab = 0;
    std::int32_t middleClick = 0;
};

extern ScreenId g_screenId;
extern std::uint8_t g_redraw;
extern std::uint8_t g_helpRequested;
extern std::uint8_t g_inputHold;
extern std::uint8_t g_titleShown;
extern std::uint8_t g_newsTickerAllowed;
extern FrameInput g_frameInput;
extern ScreenState g_screenState;
// What a screen hands to the one it opens: the id the new screen shows (a horse, a trainer), a
// second value, a table row and the form card's race.
struct HandOver {
    std::int32_t id = 0;
    std::int32_t value = 0;
    std::int32_t row = 0;
    std::int32_t formCardRaceRef = 0;
};
extern HandOver g_handOver;

void setScreen(ScreenId id);
void pushScreen(ScreenId id);
bool popScreen();
void backToStart();
void rebuildIfActive();
// Whether the news ticker may show on the screen now current.
void updateNewsTickerAllowed();

// One frame of the screens; true when the program must quit.
bool screenFrame();
void setupScreen();
void handleScreen();
