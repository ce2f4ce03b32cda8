/*
 * Searches the form book for one horse, plots its official ratings over the years as a line chart
 * and keeps the three filters for that search. reloadHorseForm runs the search and sets
 * g_horseFormCount; drawFormChart then reads cards 1 to that count, so it needs a reload for the
 * same horse and racing code first. While drawing, it collects the plotted points in
 * g_formChartPoints. drawFormFilterLists shows the stored filters in list boxes and
 * takeFormFilterLists reads the choices back, both relying on horseFormDistanceRange to match rows
 * to distances.
 */
#include "screens/stable/horse_form_chart.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/game_flow.h"
#include "app/gui/gui_manager.h"
#include "facade/door/racing_facts.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/views/horse_view.h"
#include "model/rules/entry_checks.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/form_book_screen.h"

// Index 0 is the result, 1 the distance itself rather than its list row, and 2 the race class. 0
// means not applied.
std::array<std::int32_t, 3> g_horseFormFilters{};
// Screen positions from the latest drawFormChart call, holding only points with a rating above 0.
// Empty when there were too few cards to draw.
std::vector<FormChartPoint> g_formChartPoints;

namespace {

constexpr std::int32_t kChartTable = 6, kChartWidth = 476, kChartHeight = 170, kAxisWidth = 400;
constexpr std::int32_t kListPicture = 1, kLegendFont = 65, kChartBackAlpha = 190;
constexpr std::int32_t kFlatLayouts = 1, kJumpsLayouts = 2;
constexpr std::uint32_t kFlatLine = 0xFF00F000, kFencesLine = 0xFF00FFFF, kHurdlesLine = 0xFFFFDE31;

const char* const kResultTexts[kHorseFormResultItems] = {"Won", "Placed", "Unplaced"};
// The race classes the form book's search knows, in its order.
const char* const kClassTexts[kHorseFormClassItems] = {"Sellers",     "Claimers", "Maidens", "Handicaps", "Listed",
                                                       "Conditions",  "Group races", "Novices", "Bumpers",
                                                       "Feature races"};

// 0 is flat and 1 jumps; any toggle value other than 1 counts as flat.
std::int32_t viewCode() { return g_codeToggle == 1 ? 1 : 0; }

// The horse's runner on the card: by id, else by name; 0 when it did not run in it.
std::int32_t runnerOf(const gc::RaceCardView& card, const HorseView& h) {
    // runnerId counts from 0 while the card's names, positions and ratings count from 1, hence the
    // i - 1 here and not below.
    for (std::int32_t i = 1; i <= card.runners && i < gc::RaceCardView::kEntries; ++i)
        if (card.runnerId[static_cast<std::size_t>(i - 1)] == h.id) return i;
    // Names are compared only after no id on the whole card has matched.
    for (std::int32_t i = 1; i <= card.runners && i < gc::RaceCardView::kEntries; ++i)
        if (h.name && card.horseName[static_cast<std::size_t>(i)] == h.name) return i;
    return 0;
}

void drawLegend(std::int32_t x, std::int32_t y) {
    g_gui->setFont(kLegendFont);
    struct Key {
        const char* icon;
        std::int32_t iconX;
        const char* label;
    };
    const Key keys[] = {{"won", 55, guiTextOr(305, "= won")}, {"raced", 155, guiTextOr(306, "= raced")},
                        {"flat", 225, "= flat"},              {"jumps", 280, "= fences"},
                        {"hurd", 365, "= hurdles"}};
    for (const Key& k : keys) {
        g_gui->drawImage(("gfx//icons//" + std::string(k.icon) + ".png").c_str(), 255, x + k.iconX, y + 5, 0, 255, 255, 255,
                         nullptr, false);
        g_gui->drawTextAt(k.label, x + k.iconX + 10, y - 2);
    }
    const char* date = GameFacade::formBookDateText();
    if (date && date[0]) {
        const std::string since = std::string("(") + guiTextOr(266, "since") + " " + date + ")";
        g_gui->drawTextAt(since.c_str(), x + 353, y + 12);
    }
}

// Each tick marks the start of the following year. With firstYear 3, span 2 and step 133 the ticks
// fall at x + 178, x + 311 and x + 444, labelled for years 4, 5 and 6.
void drawAxes(std::int32_t x, std::int32_t y, std::int32_t firstYear, std::int32_t span, std::int32_t step) {
    g_gui->setFont(kLegendFont);
    g_gui->drawTextAt(std::to_string(GameFacade::calendarYear(firstYear)).c_str(), x + 32, y + 156);
    std::int32_t tick = x + 45;
    for (std::int32_t i = 0; i <= span; ++i) {
        tick += step;
        g_gui->drawLine(static_cast<float>(tick), static_cast<float>(y + 145), static_cast<float>(tick),
                        static_cast<float>(y + 151), 0, 0, 0, 1.0f);
        g_gui->drawTextAt(std::to_string(GameFacade::calendarYear(firstYear + 1 + i)).c_str(), tick - 18, y + 153);
    }
    const bool flat = viewCode() == 0;
    for (std::int32_t k = 0; k < 10; ++k) {
        // Labels stand 13 pixels apart, for 10 rating points on the flat and 15 over jumps.
        // plotLine's scale is the same ratio (13 / 10 and 13 / 15), so the two must change
        // together.
        const std::int32_t labelY = y + 124 - 13 * k;
        g_gui->drawTextAt(std::to_string(flat ? 50 + 10 * k : 55 + 15 * k).c_str(), x + 16, labelY);
        g_gui->drawLine(static_cast<float>(x + 39), static_cast<float>(labelY + 6), static_cast<float>(x + 45),
                        static_cast<float>(labelY + 6), 0, 0, 0, 1.0f);
    }
}

void drawPointIcon(const FormChartPoint& p) {
    g_gui->drawImage(p.won ? "gfx//icons//won.png" : "gfx//icons//raced.png", 255, p.x - 1, p.y - 1, 0, 255, 255, 255,
                     nullptr, false);
}

// One line of the chart: each card's point is the rating the horse carried into its next race
// (for the last card its rating now), placed by the card's date.
void plotLine(const HorseView& h, std::int32_t line, std::uint32_t colour, std::int32_t x, std::int32_t y,
              std::int32_t firstYear, std::int32_t step) {
    const float scale = viewCode() == 0 ? 1.3f : 0.8666667f;
    // At least 1, as the day's offset is divided by it.
    const std::int32_t days = std::max(1, GameFacade::daysInYear());
    bool havePrevious = false;
    FormChartPoint previous;
    std::int32_t place = 1;
    for (std::int32_t k = 1; k <= g_horseFormCount; ++k) {
        gc::RaceCardView card;
        if (GameFacade::getFormCardFiltered(k, &card) == nullptr) continue;
        if (const std::int32_t r = runnerOf(card, h); r != 0) place = card.position[static_cast<std::size_t>(r)];
        const std::int32_t year = card.year, day = card.dayOfYear;
        std::int32_t rating = 0;
        if (k < g_horseFormCount) {
            gc::RaceCardView next;
            // The next race's obstacle kind, not this card's own, puts a point on a line. With
            // cards over fences, hurdles and hurdles, the first two go on the hurdles line.
            if (GameFacade::getFormCardFiltered(k + 1, &next) == nullptr || next.obstacleKind != line) continue;
            const std::int32_t r = runnerOf(next, h);
            rating = r != 0 ? next.rating[static_cast<std::size_t>(r)] : 0;
        } else {
            // The last card has no next race to test, so over jumps it is taken up by both lines,
            // each with its own current rating.
            rating = h.officialRating[line];
        }
        FormChartPoint p;
        // Multiplies before dividing, since the division drops fractions. Day 183 of the second
        // year, with step 133 and 365 days, lands at x + 45 + 133 + 66 = x + 244.
        p.x = (year - firstYear) * step + x + 45 + (day - 1) * step / days;
        // A flat rating of 90 gives y + 143 - 50 * 1.3 = y + 78, level with the axis mark for 90.
        p.y = static_cast<std::int32_t>(static_cast<float>(y + 137) - static_cast<float>(rating - 40) * scale + 6.0f);
        p.rating = rating;
        p.won = place == 1;
        p.line = line;
        if (havePrevious) {
            const auto fx = [](std::int32_t v) { return static_cast<float>(v); };
            // Two black lines, one and two pixels lower, go down first so that the coloured line
            // lies on top of them.
            g_gui->drawLine(fx(previous.x), fx(previous.y + 1), fx(p.x), fx(p.y + 1), 0, 0, 0, 0.4f);
            g_gui->drawLine(fx(previous.x), fx(previous.y + 2), fx(p.x), fx(p.y + 2), 0, 0, 0, 0.25f);
            g_gui->drawLinePacked(fx(previous.x), fx(previous.y), fx(p.x), fx(p.y), colour);
            // The earlier icon is drawn again because the new line has just run over it.
            drawPointIcon(previous);
            drawPointIcon(p);
        }
        if (rating > 0) {
            previous = p;
            havePrevious = true;
            g_formChartPoints.push_back(p);
        }
    }
}

}  // namespace

// Both codes give 5 to 36, flat alone 5 to 20, jumps alone 16 to 36. List rows are counted from
// min, so drawing and reading the list must use the same range.
void horseFormDistanceRange(std::int32_t& min, std::int32_t& max) {
    min = 5;
    max = 36;
    if (!GameFacade::hasJumpsRacing()) max = 20;
    else if (!GameFacade::hasFlatRacing()) min = 16;
}

// Without withFilters the search runs as if nothing were chosen, but the stored filters stay as
// they are.
std::int32_t reloadHorseForm(const HorseView& h, bool withFilters) {
    const auto filter = [&](std::size_t k) { return withFilters ? g_horseFormFilters[k] : 0; };
    const std::int32_t family = viewCode() == 1 ? kJumpsLayouts : kFlatLayouts;
    // The search takes class, result and distance in that order, unlike the array. A negative
    // result is stored as no cards.
    g_horseFormCount = std::max(0, GameFacade::searchFormBookForHorse(&h, nullptr, filter(2), filter(0), filter(1), family));
    return g_horseFormCount;
}

void drawFormChart(const HorseView& h, std::int32_t x, std::int32_t y, bool framed) {
    // Cleared before the early returns, so that no points of an earlier chart remain when nothing
    // is drawn.
    g_formChartPoints.clear();
    if (g_horseFormCount < 2) return;
    gc::RaceCardView first, last;
    if (GameFacade::getFormCardFiltered(1, &first) == nullptr ||
        GameFacade::getFormCardFiltered(g_horseFormCount, &last) == nullptr)
        return;
    if (framed) {
        g_gui->addTable(kChartTable, 2, 1, x, y, kChartWidth, kChartHeight, 0, 1, 16, 0, false, 0, 0, 255, 0, 0, false, 0);
        const std::string caption = std::string(guiTextOr(303, "Form chart")) + " " + guiTextOr(304, "(official ratings)");
        g_gui->setTableCaption(caption.c_str(), 0, false);
        g_gui->drawTable(kChartTable);
    }
    g_gui->beginOffscreen();
    g_gui->drawImage("gfx//misc//hd_graphback.png", kChartBackAlpha, x, y, 0, 255, 255, 255, nullptr, false);
    drawLegend(x, y);
    // Takes the first card as the earliest. The floor of 0 keeps the divisor below at 1 or more,
    // and one single year gets the whole axis width.
    const std::int32_t span = std::max(0, last.year - first.year);
    const std::int32_t step = kAxisWidth / (span + 1);
    drawAxes(x, y, first.year, span, step);
    if (viewCode() == 0) {
        plotLine(h, 0, kFlatLine, x, y, first.year, step);
    } else {
        plotLine(h, 1, kFencesLine, x, y, first.year, step);
        plotLine(h, 2, kHurdlesLine, x, y, first.year, step);
    }
}

void drawFormFilterLists() {
    g_gui->addListBox(kListPicture, kHorseResultList, 0, 255, 241, 137, 0, guiTextOr(164, "Result"), 0, 0, 0, 0, false);
    for (std::int32_t k = 1; k <= kHorseFormResultItems; ++k) g_gui->addListBoxItem(k, guiTextOr(289 + k, kResultTexts[k - 1]), 0);
    // The placeholder sits one past the last real item, a number that takeFormFilterLists reads as
    // 0.
    g_gui->addListBoxPlaceholder(kHorseFormResultItems + 1, guiTextOr(39, "Not applied."));

    std::int32_t min = 0, max = 0;
    horseFormDistanceRange(min, max);
    g_gui->addListBox(kListPicture, kHorseDistanceList, 0, 255, 400, 137, 0, guiTextOr(161, "Distance"), 0, 0, 0, 0, false);
    g_gui->setListBoxRows(14, false);
    for (std::int32_t f = min; f <= max; ++f) {
        const char* d = GameFacade::distanceText(static_cast<float>(f));
        g_gui->addListBoxItem(f - min + 1, d ? d : std::to_string(f).c_str(), 0);
    }
    g_gui->addListBoxPlaceholder(max - min + 2, guiTextOr(39, "Not applied."));

    g_gui->addListBox(kListPicture, kHorseClassList, 0, 255, 560, 137, 0, guiTextOr(163, "Race type"), 0, 0, 0, 0, false);
    for (std::int32_t k = 1; k <= kHorseFormClassItems; ++k) g_gui->addListBoxItem(k, kClassTexts[k - 1], 0);
    g_gui->addListBoxPlaceholder(kHorseFormClassItems + 1, guiTextOr(39, "Not applied."));

    g_gui->addTextButton(kHorseClearFiltersButton, 730, 134, 130, "Clear filters");

    g_gui->selectListBoxItem(kHorseResultList, g_horseFormFilters[0]);
    // No distance must skip this step: with min 5, a filter of 0 would ask for item -4. A distance
    // of 12 selects item 8.
    if (g_horseFormFilters[1] != 0) g_gui->selectListBoxItem(kHorseDistanceList, g_horseFormFilters[1] - min + 1);
    g_gui->selectListBoxItem(kHorseClassList, g_horseFormFilters[2]);
}

// Returns true only when a choice differs from the stored filters, which it then replaces. The
// search is not rerun here, so the cards stay as they were until reloadHorseForm.
bool takeFormFilterLists() {
    std::int32_t min = 0, max = 0;
    horseFormDistanceRange(min, max);
    const auto item = [](std::int32_t list, std::int32_t items) {
        const std::int32_t k = g_gui->listBoxSelection(list);
        return k >= 1 && k <= items ? k : 0;
    };
    // Undoes the row numbering: item 8 with min 5 becomes distance 12, while 0 stays 0 instead of
    // turning into 4.
    const std::int32_t distance = item(kHorseDistanceList, max - min + 1);
    const std::array<std::int32_t, 3> chosen = {item(kHorseResultList, kHorseFormResultItems),
                                                distance != 0 ? distance + min - 1 : 0,
                                                item(kHorseClassList, kHorseFormClassItems)};
    if (chosen == g_horseFormFilters) return false;
    g_horseFormFilters = chosen;
    return true;
}

// Resets the stored values only; the list boxes and the loaded cards change when they are next
// drawn and reloaded.
void clearFormFilters() { g_horseFormFilters = {}; }
