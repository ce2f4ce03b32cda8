// The main menu's television pages: the page state the pages share, the pointer and click inside
// the set's canvas, and the frame of text every page draws (page number, date, blue bar, title).
#pragma once

#include <cstdint>
#include <string>

// Pages of the main menu.
enum MenuPage : std::int32_t {
    kMenuAttract = 1,
    kMenuList = 2,
    kMenuInformation = 3,
    kMenuOptions = 4,
    kMenuScreenModes = 5,
    kMenuHighScores = 6,
    kMenuNewGameConfirm = 8,
};

extern std::int32_t g_menuPage;
extern std::uint32_t g_menuStartTime;
// The current slot's saved game file exists (taken at the setup pass).
extern std::uint8_t g_menuSaveExists;
// "%i/%i/1986" of today's day and month.
extern std::string g_menuDateText;
// A left click was taken by a page this press; cleared once the button is up.
extern std::uint8_t g_mouseClickLatch;
// Text page of the information page, 1..3.
extern std::int32_t g_infoPageNumber;
// A click on NEXT or PREV of the information page was taken this press.
extern std::uint8_t g_infoNavLatch;
// Race picture the attract page flashes next frame, 0 none.
extern std::int32_t g_attractFlash;
// The command a page leaves for the handler this frame: 3 continue, 5 quit, 501 new game.
extern std::int32_t g_menuCommand;

constexpr std::int32_t kMenuCommandContinue = 3;
constexpr std::int32_t kMenuCommandQuit = 5;
constexpr std::int32_t kMenuCommandNewGame = 501;

// The set's canvas size (0 before the art is loaded).
std::int32_t menuCanvasWidth();
std::int32_t menuCanvasHeight();
// The pointer in canvas pixels for a set drawn at (x0, y0).
void menuPointer(std::int32_t x0, std::int32_t y0, std::int32_t& mx, std::int32_t& my);
// Takes a click: the left button is down and no click was taken this press; sets the latch and
// plays sound 1.
bool takeMenuClick();
// Makes the canvas the render target and draws the set's picture into it; endMenuCanvas gives the
// target back.
bool beginMenuCanvas();
void endMenuCanvas();
// The frame of text every page draws: the page number, the date, the blue bar, the title.
void drawMenuPageFrame(const char* pageNumberText, const char* title);
// A filled white bar under a hovered item.
void drawMenuHoverBar(float x, float y, float width, float height);
// Draws a text in a font and answers its width.
std::int32_t drawMenuText(std::int32_t font, const char* text, std::int32_t x, std::int32_t y);
std::int32_t menuTextWidth(std::int32_t font, const char* text);
