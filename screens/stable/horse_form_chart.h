// The horse page's racing record: the form-book search behind it with its three filters, the
// form chart of the horse's rating race by race, and the filter lists of the past performances.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

struct HorseView;

constexpr std::int32_t kHorseResultList = 1, kHorseDistanceList = 2, kHorseClassList = 3;
constexpr std::int32_t kHorseClearFiltersButton = 33;
constexpr std::int32_t kHorseFormResultItems = 3, kHorseFormClassItems = 10;

// The filters: [0] the run's result (1 won, 2 placed, 3 unplaced), [1] the distance in whole
// furlongs, [2] the race class (1..10); 0 is all.
extern std::array<std::int32_t, 3> g_horseFormFilters;

// One plotted point of the form chart: its place, the rating plotted, whether that race was won
// and the chart's line (0 flat, 1 and 2 the two jumps lines).
struct FormChartPoint {
    std::int32_t x = 0, y = 0;
    std::int32_t rating = 0;
    bool won = false;
    std::int32_t line = 0;
};
extern std::vector<FormChartPoint> g_formChartPoints;

// The shortest and longest distances the distance list offers.
void horseFormDistanceRange(std::int32_t& min, std::int32_t& max);
// Searches the form book for the horse's runs in the shown code, with the filters or without.
std::int32_t reloadHorseForm(const HorseView& h, bool withFilters);
// Draws nothing with fewer than two cards found.
void drawFormChart(const HorseView& h, std::int32_t x, std::int32_t y, bool framed);
void drawFormFilterLists();
// Takes the lists' choices as the filters; true when they changed.
bool takeFormFilterLists();
void clearFormFilters();
