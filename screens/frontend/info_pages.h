// The main menu's information and high-score pages, and the controls along the bottom of the
// text pages (BACK, PREV, NEXT) that the options page shares.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A control of the bottom row: drawn at (textX, canvas height - 25), hovered while the page
// pointer is inside [xFrom, xTo] and the bottom 28 pixels; a hovered one is drawn over a white
// bar at barX. True when hovered.
bool drawMenuBottomControl(const char* text, std::int32_t textX, std::int32_t xFrom, std::int32_t xTo, std::int32_t barX,
                           std::int32_t mx, std::int32_t my);
// "< BACK >" of the text pages: the left button down over it goes to the attract page.
void drawMenuBackControl(std::int32_t mx, std::int32_t my);

// The information page's text pages.
constexpr std::int32_t kInfoPageCount = 3;

// The rows the high-score page lists: at most seven of the leaderboard entries.
struct HighScoreRow {
    std::int32_t rank = 0, score = 0;
    std::string name;
    bool player = false;   // the player's own entry
};
constexpr std::int32_t kHighScoreRowsShown = 7;
std::vector<HighScoreRow> highScoreRows();
