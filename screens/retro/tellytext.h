// The tellytext pages of the hub flat's TV set: the index, the month's big races, the day's
// racing results and the football league tables, fixtures and latest results, drawn into the
// set's canvas and paged with the MENU, NEXT and PREV controls of their footers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One page's place: its division (the football pages) and subpage, and the subpage count last
// worked out; every field starts at 1.
struct TellytextPaging {
    std::int32_t division = 1, subpage = 1, subpages = 1;
};
struct TellytextPagings {
    TellytextPaging bigRaces, racingResults, leagueTable, fixtures, latestResults;
};
extern TellytextPagings g_tellytext;

// What the page drew last: its title, one text a line (a line's parts joined by single spaces)
// and the footer controls shown.
struct TellytextText {
    std::string title;
    std::vector<std::string> lines;
    std::vector<std::string> footer;
};
extern TellytextText g_tellytextText;

inline constexpr std::int32_t kTellytextRowStep = 18;
// Rows on a subpage of the fixtures and results pages, and of the league table.
std::int32_t tellytextRowsPerSubpage(std::int32_t canvasHeight);
std::int32_t leagueTableRowsPerSubpage(std::int32_t canvasHeight);
std::int32_t tellytextSubpageCount(std::int32_t items, std::int32_t perPage);

// Subpage counts of a division, for paging across the divisions.
using DivisionSubpages = std::int32_t (*)(std::int32_t division);
// NEXT: the next subpage, past the last the next division's first, past the last division the
// first. PREV: the previous subpage, before the first the previous division's last, before the
// first division the last one's last.
void nextDivisionSubpage(TellytextPaging& paging, std::int32_t divisions, DivisionSubpages subpagesOf);
void previousDivisionSubpage(TellytextPaging& paging, std::int32_t divisions, DivisionSubpages subpagesOf);

// Draws the set's picture and the current page into the canvas; a page that asks for another
// switches the page shown.
void renderTellytext(std::int32_t cornerX, std::int32_t cornerY, bool blink);
// Each page takes the set's screen corner (for the pointer) and answers the next page, 0 to stay.
std::int32_t drawTellytextIndex(std::int32_t cornerX, std::int32_t cornerY);
std::int32_t drawBigRacesPage(std::int32_t cornerX, std::int32_t cornerY);
std::int32_t drawRacingResultsPage(std::int32_t cornerX, std::int32_t cornerY);
std::int32_t drawLeagueTablePage(std::int32_t cornerX, std::int32_t cornerY);
std::int32_t drawFixturesPage(std::int32_t cornerX, std::int32_t cornerY);
std::int32_t drawLatestResultsPage(std::int32_t cornerX, std::int32_t cornerY);
