// The newspaper screen (86): the front page with the day's news and the index of sections, and
// the racing sections it opens; its shared state and entry points are declared in retro_pages.h.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// The index of sections on the front page, as hover texts of these ids.
enum PaperSection : std::int32_t {
    kSectionTodaysCards = 1,
    kSectionTomorrowsCards = 2,
    kSectionResults = 3,
    kSectionFootballTables = 4,
    kSectionFootballFixtures = 5,
    kSectionFootballResults = 6,
};
constexpr std::int32_t kButtonPaperClose = 62;

// The course whose picture goes with the main paper's item n: its subject where the item is a
// meeting preview (other items are about a horse, a trainer or an owner); 0 for none.
std::int32_t paperNewsCourse(std::int32_t n);

// The main paper's item that leads the front page: today's meeting preview, else item 1; 0 when
// the paper is empty.
std::int32_t paperLeadItem();

// The news column of the front page from x to 300 pixels short of the right edge.
void drawPaperNews(std::int32_t x);

// The screen's entry points, also in retro_pages.h's shared block: this header serves the files
// that include the day flow, whose names clash with the rest of that block.
void paperScreenSetup();
ScreenId paperScreenHandle();
bool paperBackPressed();
