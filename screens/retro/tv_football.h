// The football channels of the betting shop's small televisions: the scores, fixtures or results
// of one division, and its league table, each drawn into its TV's render target and paged on real
// time through the divisions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Sprite;

// One channel's paging; every field starts at 1.
struct FootballPaging {
    int division = 1, page = 1, pageCount = 1;
    std::uint32_t pageStart = 1;
};
extern FootballPaging g_footballScoresPaging, g_footballTablePaging;

// What a channel drew last: its title and one text a line (a line's parts joined by single spaces).
struct FootballChannelText {
    std::string title;
    std::vector<std::string> lines;
};
extern FootballChannelText g_footballScoresText, g_footballTableText;

constexpr std::uint32_t kFootballPageMilliseconds = 6000;

// Score lines on a page and table rows on a page for the picture's height and margin (at least 1).
int footballLinesPerPage(int pictureHeight, int marginY);
int footballTableRowsPerPage(int pictureHeight, int marginY);
int footballPageCount(int items, int perPage);
// Past the page's time: the next page, past the last the next division from page 1, past the
// last division the first. A division on one page still gives way to the next one.
void stepFootballPaging(FootballPaging& paging, std::uint32_t now, int divisions);
// Moves on to the next division's first page at once.
void nextFootballDivision(FootballPaging& paging, std::uint32_t now, int divisions);
// Whether the scores channel shows the latest round's results for the division: it has results
// and today is that round's day or the day after.
bool footballResultsMode(int division);
// The scores channel's round state: 0 not in play, 1 first half, 2 half-time, 3 second half.
int footballChannelRoundState();

void drawFootballScoresChannel(Sprite& target, int phase, int tv);
void drawFootballTableChannel(Sprite& target, int phase, int tv);
