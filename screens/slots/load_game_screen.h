// Screen 46, "Load or start a new game": the save slots with their labels and backups, the new
// game's region, schedule and difficulty, and the clean-up of the data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_flow.h"

constexpr std::int32_t kLoadSlotBase = 100;      // + slot: load it
constexpr std::int32_t kCleanSlotBase = 200;     // + slot: delete its files
constexpr std::int32_t kRestoreSlotBase = 400;   // + slot: its backup becomes its save
constexpr std::int32_t kButtonDeleteGreats = 12;
constexpr std::int32_t kButtonCleanData = 80;
constexpr std::int32_t kButtonCloseScreen = 62;
constexpr std::int32_t kRefusedSound = 9;

// Where the screen's parts stand in the current GUI layout, measured with the screen's fonts.
struct LayoutBox {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
    std::int32_t right() const { return x + w; }
    std::int32_t bottom() const { return y + h; }
    bool overlaps(const LayoutBox& o) const { return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom(); }
};
struct LoadGameLayout {
    LayoutBox help, heading, subtitle;
    std::int32_t rowX = 0, rowWidth = 0, firstRowY = 0, rowHeight = 0, rowGap = 0;
    std::int32_t labelX = 0, labelWidth = 0, labelLineHeight = 0;
    std::int32_t newX = 0, cleanX = 0, restoreX = 0;
    std::int32_t optionsX = 0, optionsWidth = 0;
    // The three option panels, whole (tab and strip above the panel's top included); the y of
    // each panel's first bullet row.
    LayoutBox panels[3];
    std::int32_t bulletsY[3] = {};
    std::int32_t buttonsY = 0;
};
LoadGameLayout loadGameLayout();
// A slot label broken at blanks into lines of at most width pixels in the label font; at most
// maxLines lines, the last one shortened with "..." only when the text needs more.
std::vector<std::string> slotLabelLines(const char* text, std::int32_t width, std::size_t maxLines);
void loadGameScreenSetup();
ScreenId loadGameScreenHandle();
