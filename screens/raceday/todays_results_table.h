// Today's results so far as table 3: a line per race run today (off time, course, title, field)
// with its first three home under it. Race lines remember their form card for the click.
#pragma once

#include <cstdint>

constexpr std::int32_t kTodaysResultsTable = 3;
constexpr std::int32_t kTodaysResultsLineColumn = 2;

// Arguments of 0 take the defaults: x 10, y 160, 20 visible rows, the default width.
void drawTodaysResultsTable(std::int32_t x, std::int32_t y, std::int32_t rows, std::int32_t rowsLess, std::int32_t width);
// The form card a row of the table stands for; 0 for a placed-horse line or no such row.
std::int32_t todaysResultsCardOfRow(std::int32_t row);
// How many of the form book's newest cards are of races run today.
std::int32_t todaysFormCardCount();
