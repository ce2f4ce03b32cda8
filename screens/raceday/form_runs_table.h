// A horse's runs in the form book as a table, newest first: the form book's and the auction's
// past runs. Each row keeps its card number and search position in hidden columns.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

struct HorseView;

namespace formruns {

constexpr std::int32_t kCourseColumn = 2, kTitleColumn = 4, kReplayColumn = 9, kCardColumn = 10;
constexpr std::int32_t kCardNumberColumn = 11, kPositionColumn = 12;

struct Place {
    std::int32_t tableId, x, y, width, height;
    std::int32_t titleWidth;   // the race title column takes the table's spare width
};

// The player's option that shows the replay link of cards that keep their race file.
bool replayColumnOn();
// Searches the form book for the horse and fills the table, result K (the newest) in row 1;
// answers the number of runs. The caption is the table's own.
std::int32_t buildTable(const Place& place, const HorseView& horse, const char* caption);
// Fills rows 1..count of the current table from the form book's search result, result K (the
// newest) in row 1: date, course and going, race title, the horse's rating and placing with their
// icons, prize, the card link and the hidden card number and position. The form book's own table
// also marks feature races and, with replays on, the cards that keep their race file.
struct Rows {
    bool featureIcons = true;
    bool replays = false;
};
void fillRows(const HorseView& horse, std::int32_t count, Rows rows);
// The search position and card number a row of the table stands for (0 for none).
std::int32_t rowPosition(std::int32_t tableId, std::int32_t row);
std::int32_t rowCard(std::int32_t tableId, std::int32_t row);

}  // namespace formruns
