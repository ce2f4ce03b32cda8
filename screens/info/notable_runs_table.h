// What the trainer and jockey data pages share: the notable runs table (the listed feature race
// wins) with what a click on one of its rows opens, a previous season's row, and the summary
// panel's label and value lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/screen_ids.h"
#include "facade/views/run_view.h"

// Fills and draws the table from runs (index 0 unused).
void drawNotableRunsTable(std::int32_t tableId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                          const std::vector<RunView>& runs);
// Column 2 the horse, 3 the race's form card, 5 the course; kResultStay for anything else.
ScreenId notableRunClicked(const RunView& run, std::int32_t column);
// Row k of a previous-seasons table: the season k years back (champion icon at rank 1), the
// final place among the ranked, and wins of runs with the strike rate.
void putPreviousSeasonRow(std::int32_t k, std::int32_t rank, std::int32_t ranked, std::int32_t wins, std::int32_t runs);

struct RaceDayRace;
// The runners of a race as a card (caption, form, name, trainer, age, weight, ratings, jockey) in
// the code's figures: names blue on the current player's runners and green on other players',
// the jockey blue where it is the one given. Answers the runners' horse ids by row (0 unused).
std::vector<std::int32_t> drawRunnersCard(std::int32_t tableId, std::int32_t x, std::int32_t y, std::int32_t width,
                                          std::int32_t height, std::initializer_list<std::int32_t> widths,
                                          const RaceDayRace& race, std::int32_t code, std::int32_t markedJockey);

// A summary line: the label in the label font at x + 95, the value in the value font at x + 245.
void drawSummaryLine(const char* label, const std::string& value, std::int32_t x, std::int32_t y);
