// The GUI texts table, the shifted-line routines and the start-up read of gui_trans.db.
#include "app/gui/loc_text_table.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "platform/win32/files.h"

// Turns shifted lines into texts that callers fetch by a number starting at 1. The shift steps
// with each stored line, so lines must be added in file order from the first; skipping one would
// garble those after it.
LocTextTable g_guiLocText;

void unscrambleLine(char* line, std::int32_t& shift) {
    const std::size_t length = std::strlen(line);
    const auto amount = static_cast<std::uint8_t>(shift & 0xFF);
    // Adding 2 to the index, rather than subtracting it from the unsigned length, leaves lines
    // shorter than two bytes alone. The byte arithmetic wraps, so 3 lowered by 5 becomes 254.
    for (std::size_t i = 0; i + 2 < length; ++i)
        line[i] = static_cast<char>(static_cast<std::uint8_t>(line[i]) - amount);
    if (++shift > kTextShiftMax) shift = kTextShiftStart;
}

void trimLineEnd(char* line) {
    const std::size_t length = std::strlen(line);
    // An empty stored line is just CR LF, which the loop below would leave uncut because it needs
    // p >= 2.
    if (length == 2 && line[0] == '\r') {
        line[0] = '\0';
        return;
    }
    for (std::size_t p = length; p-- > 1;) {
        if (line[p] == '\n') {
            if (p >= 2) line[p - 1] = '\0';
            return;
        }
    }
}

bool LocTextTable::addLine(char* line, bool trim) {
    if (count_ >= kLocTextItems) return false;
    // Must run before the trim: it spares the last two bytes as the line end, which would
    // otherwise be text.
    unscrambleLine(line, shift_);
    if (trim) trimLineEnd(line);
    items_[static_cast<std::size_t>(count_)] = std::make_unique<std::string>(line);
    ++count_;
    return true;
}

const char* LocTextTable::item(int number) const {
    if (number < 1 || number > kLocTextItems) return kMissingLocText;
    const auto& text = items_[static_cast<std::size_t>(number - 1)];
    return text ? text->c_str() : kMissingLocText;
}

void LocTextTable::clear() {
    for (auto& text : items_) text.reset();
    count_ = 0;
}

std::FILE* openGuiDataFile(const char* name) {
    const std::string path = KMiscTools::makeFilePath(name);
    std::FILE* file = platform::openFile(path.c_str(), "rb");
    if (!file) KResource::reportIfMissing(path.c_str());
    return file;
}

bool loadGuiTexts() {
    std::FILE* file = openGuiDataFile("db/gui_trans.db");
    if (!file) return false;
    char buffer[kGuiTextLineBuffer];
    for (int n = 0; n < kGuiTextLines; ++n) {
        // A file shorter than the table leaves the remaining items missing.
        if (!std::fgets(buffer, sizeof buffer, file)) break;
        g_guiLocText.addLine(buffer, true);
    }
    std::fclose(file);
    return true;
}
