// Drawing the rankings screens share: their tables, region list, record texts and region tags.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

constexpr std::int32_t kRankTable = 1, kChampionTable = 2;
constexpr std::int32_t kRegionList = 1;
constexpr std::uint32_t kOtherPlayerColour = 0xFF328C17;
constexpr std::uint32_t kOwnPlayerColour = 0xFF0000FF;

struct RankColumn {
    std::int32_t width;
    std::int32_t guiText;   // 1: a blank header; 0: the fallback as it stands
    const char* fallback;
};

// A sortable table of the screen with its caption; the columns' headers are GUI texts.
void addRankTable(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                  std::int32_t rows, std::initializer_list<RankColumn> columns, const std::string& caption,
                  std::initializer_list<std::int32_t> clickable);
// The region list box at (x, y) with every region, g_rankRegion chosen, and its flag.
void drawRankRegionList(std::int32_t x, std::int32_t y, std::int32_t flagX, std::int32_t flagY, std::int32_t flagAlpha);
// The region list's choice of another region this frame: g_rankRegion follows; true when it did.
bool takeRankRegionChange();
// The page header every rankings screen starts with, for the viewed code (which it answers).
std::int32_t drawRankPageHeader(const char* title, bool help);
// A handler's first steps: the code toggle and the region list (true: build the page again), and
// the ranking table's first visible row and sort kept for the next build.
bool rankPageChanged(std::int32_t& scroll, std::int32_t& sortKey);
// The kept first visible row back on the ranking table.
void restoreRankScroll(std::int32_t scroll);

// "%i/%i (%s)": wins, runs and their percentage.
std::string winsRunsText(std::int32_t wins, std::int32_t runs);
// "%s%i  %i/%i (%s)": prize money, then the wins and runs.
std::string prizeRecordText(std::int32_t prize, std::int32_t wins, std::int32_t runs);
// "%i/%i/%i": the graded wins of grades 1, 2 and 3 of a view's season rows.
std::string gradedWinsText(const std::int32_t (&rows)[3][8], std::int32_t code);
// The name, with the region's tag after it for a person from outside the home region.
std::string nameWithRegionTag(const char* name, std::int32_t region);
// True in the two larger GUI layouts.
bool wideLayout();
std::int32_t extraHeight();
