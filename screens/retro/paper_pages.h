// The newspaper's racing pages: the day's race cards with each runner's recent form, and the
// latest racing results, laid out like a broadsheet in 620-pixel columns paged sideways (the
// shared column state of retro_pages.h), and the close-season notice.
#pragma once

#include <cstdint>
#include <vector>

struct RaceDayData;

constexpr std::int32_t kPaperColumnPitch = 620;
constexpr std::int32_t kPaperColumnWidth = 600;
constexpr std::int32_t kPaperColumnTop = 10;
constexpr std::int32_t kPaperRowHeight = 36;
constexpr std::int32_t kPaperResultBlockHeight = 50;
constexpr std::int32_t kButtonPaperNextPage = 364;
constexpr std::int32_t kButtonPaperPreviousPage = 365;

// One runner row of a card (id: the horse) or one race block of the results (id: the form
// card's number), where it was drawn; rebuilt with each page.
struct PaperClick {
    std::int32_t x = 0, y = 0;
    std::int32_t id = 0;
};
extern std::vector<PaperClick> g_paperClicks;

// Where the writer of a page is: a column's left edge and the next line's top.
struct PaperCursor {
    std::int32_t x = 0, y = 0;
    // Set for a writer that stops at the first column beyond the right edge.
    bool stopAtEdge = false;
    bool stopped = false;
    // Column 1's position for the first column shown: column c starts at 10 + 620 (c - first).
    static PaperCursor atFirstColumn();
    // Only columns that lie wholly on the screen are drawn.
    bool shown() const;
};

// The last first column a page turn may reach: on a page laid out to its end, the one that
// shows its final columns; while the page goes on beyond the screen, its columns counted so far.
std::int32_t lastFirstColumn();

// Today's race-day view as the day flow keeps it.
const RaceDayData& paperTodayView();

// Moves the writer to the top of the next column and counts it in the page's columns.
void nextPaperColumn(PaperCursor& c);
// Every race of every meeting of the day from (x, y); stops once a column starts beyond the right edge.
// windowDay is the day's place in the programme (1 today, 2 tomorrow): its races' morning prices.
void drawRaceCards(const RaceDayData& day, std::int32_t windowDay, std::int32_t x, std::int32_t y);
// The newest day's form cards and the day before it, newest first.
void drawPaperResults();
void drawChristmasBreak();
// The entry under the pointer, highlighted; none when the pointer is over no entry.
const PaperClick* hoverCardRunner();
const PaperClick* hoverResultRace();
