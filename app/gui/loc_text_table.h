// LocTextTable: the GUI's localised texts by number, and the line routines of the shifted text
// files (gui_trans.db, tips.gui) that the tips and tutorial pop-ups share.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "facade/stored_texts.h"

constexpr int kLocTextItems = 800;
constexpr int kGuiTextLines = 799;
constexpr std::size_t kGuiTextLineBuffer = 999;
constexpr const char* kMissingLocText = "ERROR: Missing loc_text item!";

// Lowers all but the last two characters of the line by the counter's low byte, then steps the
// counter (back to the start value past the maximum).
void unscrambleLine(char* line, std::int32_t& shift);
// Removes the CR LF line end in place, as the stored files end their lines.
void trimLineEnd(char* line);

class LocTextTable {
public:
    LocTextTable() = default;
    // De-scrambles the buffer in place, trims it when asked and stores a copy as the next item;
    // false when the table is full.
    bool addLine(char* line, bool trim);
    // Text number 1..800; the missing-item text for any other number or an item never added.
    const char* item(int number) const;
    void clear();
    int count() const { return count_; }

private:
    std::array<std::unique_ptr<std::string>, kLocTextItems> items_{};
    std::int32_t shift_ = kTextShiftStart;
    int count_ = 0;
};

extern LocTextTable g_guiLocText;

// Fills g_guiLocText from db/gui_trans.db beside the program: 799 lines; false when the file
// cannot be opened.
bool loadGuiTexts();
// A text file of the data folder opened for reading; when it cannot be, a missing file is named
// once in the log and on standard error, and the answer is null.
std::FILE* openGuiDataFile(const char* name);
