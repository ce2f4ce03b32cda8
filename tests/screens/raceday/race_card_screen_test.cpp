// The race card in a real window: a field of 40 runners, sorting by every heading and scrolling
// with row clicks that must still open the runner they show, the trainer, jockey and form
// columns, and the card laid out in the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/race_card_screen.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/race_day_fixture.h"

namespace {

using screentest::RaceDayWindow;

class RaceCard : public RaceDayWindow {
protected:
    static DataTable& table() {
        DataTable* t = g_gui->findTable(kRaceCardTable);
        if (t == nullptr) throw std::runtime_error("the race card has no runner table");
        return *t;
    }
    static void openCard() {
        open(kScreenRaceCard);
        ASSERT_EQ(g_screenId, kScreenRaceCard);
        ASSERT_NE(g_gui->findTable(kRaceCardTable), nullptr);
    }
    static void clickHeading(std::int32_t column) {
        DataTable& t = table();
        const TableColumn& c = t.columns[static_cast<std::size_t>(column)];
        clickAt(c.left + 3, t.headerTop + t.headerHeight / 2);
        frame();
    }
    // Clicks shown row `shown` (1 = the top of the table, whatever is scrolled) in the column.
    static void clickShownRow(std::int32_t shown, std::int32_t column) {
        DataTable& t = table();
        const TableColumn& c = t.columns[static_cast<std::size_t>(column)];
        const std::int32_t first = t.scrollOffset / t.rowStep();
        clickAt(c.left + 2, t.y + t.extraTop + (first + shown - 1) * t.rowStep() + t.rowStep() / 2 - t.scrollOffset);
    }
    static std::int32_t tagOfShownRow(std::int32_t shown) {
        DataTable& t = table();
        return t.rows[static_cast<std::size_t>(t.scrollOffset / t.rowStep() + shown)]->tag;
    }
    static std::string cellOfShownRow(std::int32_t shown, std::int32_t column) {
        DataTable& t = table();
        return t.rows[static_cast<std::size_t>(t.scrollOffset / t.rowStep() + shown)]->cells[static_cast<std::size_t>(column)].text;
    }
};

TEST_F(RaceCard, AFieldOfFortyHasARowPerRunnerAndTheClosingLine) {
    growField(40);
    openCard();
    const DataTable& t = table();
    ASSERT_EQ(t.rowCount, 41);
    const RaceDayRace& r = race();
    for (std::int32_t i = 1; i <= 40; ++i) {
        const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(r.horseId[i]));
        EXPECT_EQ(t.rows[static_cast<std::size_t>(i)]->cells[4].text.rfind(name + " (", 0), 0u) << i;
        EXPECT_EQ(t.rows[static_cast<std::size_t>(i)]->cells[15].text, r.priceText[i] ? r.priceText[i] : "") << i;
    }
    EXPECT_EQ(t.rows[41]->cells[15].text, std::to_string(r.bookPercent) + "%");
    // 20 runners or more take the shorter rows; beyond 30 only 31 rows are in view (layout 0).
    EXPECT_EQ(t.rowHeight, g_tableRowHeights[7]);
    EXPECT_EQ(t.height, 31 * g_tableRowHeights[7]);
    EXPECT_TRUE(t.hasScrollBar());
    frame("race_card_40.png");
}

TEST_F(RaceCard, GeometryFollowsTheFieldAndTheLayout) {
    struct Case {
        int layoutClass, runners, visible, entry, extra, x, width, horseWidth;
    } cases[] = {
        {0, 12, 13, 8, 0, 6, 1010, 210},  {0, 20, 21, 7, 0, 6, 1010, 210},  {0, 40, 31, 7, 0, 6, 1010, 210},
        {1, 22, 23 - 4, 7, 0, 20, 1250, 209}, {1, 40, 27, 7, 0, 20, 1250, 209}, {2, 40, 41, 7, 2, 20, 1612, 271},
    };
    for (const Case& c : cases) {
        const RaceCardGeometry g = raceCardGeometry(c.layoutClass, c.runners);
        EXPECT_EQ(g.visibleRows, c.visible) << c.layoutClass << "/" << c.runners;
        EXPECT_EQ(g.rowHeight, g_tableRowHeights[static_cast<std::size_t>(c.entry)] + c.extra) << c.layoutClass;
        EXPECT_EQ(g.x, c.x);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.columnWidths[4], c.horseWidth) << c.layoutClass;
        // Column 6 is hidden in the smallest layout; every column fits in the table.
        if (c.layoutClass == 0) { EXPECT_EQ(g.columnWidths[6], 0); }
        std::int32_t sum = 0;
        for (int col = 1; col <= 16; ++col) sum += g.columnWidths[col];
        EXPECT_LE(sum, g.width) << c.layoutClass;
    }
}

TEST_F(RaceCard, AfterSortingByEachHeadingAndScrollingARowClickOpensTheHorseItShows) {
    growField(40);
    for (std::int32_t column = 1; column <= 16; ++column) {
        openCard();
        if (table().columns[static_cast<std::size_t>(column)].width == 0) continue;
        clickHeading(column);
        ASSERT_EQ(g_screenId, kScreenRaceCard) << column;
        // The top row, then the top row after scrolling well down.
        for (int scrolled = 0; scrolled < 2; ++scrolled) {
            if (scrolled == 1) {
                openCard();
                clickHeading(column);
                g_gui->scrollTableRows(kRaceCardTable, 7);
                frame();
                ASSERT_GT(table().scrollOffset, 0);
            }
            std::int32_t shown = 1;
            while (tagOfShownRow(shown) > 40) ++shown;   // the closing line
            const std::int32_t tag = tagOfShownRow(shown);
            const std::string cell = cellOfShownRow(shown, kRaceCardHorseColumn);
            clickShownRow(shown, kRaceCardHorseColumn);
            ASSERT_EQ(g_screenId, kScreenHorseData) << "column " << column;
            EXPECT_EQ(g_handOver.id, race().horseId[tag]) << "column " << column;
            const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(g_handOver.id));
            EXPECT_EQ(cell.rfind(name + " (", 0), 0u) << "column " << column << ": " << cell;
        }
    }
}

TEST_F(RaceCard, SortingByTheHorseReordersTheRowsButKeepsTheirRunners) {
    growField(40);
    openCard();
    clickHeading(kRaceCardHorseColumn);
    const DataTable& t = table();
    bool moved = false;
    for (std::int32_t i = 1; i <= t.rowCount; ++i) {
        const std::int32_t tag = t.rows[static_cast<std::size_t>(i)]->tag;
        if (tag != i) moved = true;
        if (tag <= 40) {
            EXPECT_EQ(t.rows[static_cast<std::size_t>(i)]->cells[4].text.rfind(
                          std::string(GameFacade::horseName(static_cast<std::uint32_t>(race().horseId[tag]))) + " (", 0),
                      0u);
        }
    }
    EXPECT_TRUE(moved);
}

TEST_F(RaceCard, TrainerJockeyAndFormColumnsOpenTheirScreens) {
    openCard();
    const RaceDayRace& r = race();
    HorseView horse{};
    ASSERT_TRUE(GameFacade::getHorseView(horse, r.horseId[1]));
    ASSERT_TRUE(clickCell(kRaceCardTable, 1, kRaceCardTrainerColumn));
    EXPECT_EQ(g_screenId, kScreenTrainerData);
    EXPECT_EQ(g_generalSettings.getInt(formcardsettings::kSelectedPersonId), horse.trainerId);
    openCard();
    ASSERT_TRUE(clickCell(kRaceCardTable, 1, kRaceCardJockeyColumn));
    EXPECT_EQ(g_screenId, kScreenJockeyData);
    EXPECT_EQ(g_generalSettings.getInt(formcardsettings::kSelectedPersonId), r.jockeyId[1]);
    // The form column opens the form cards of a runner that has form, and does nothing otherwise.
    for (std::int32_t i = 1; i <= r.runners; ++i) {
        HorseView v{};
        ASSERT_TRUE(GameFacade::getHorseView(v, r.horseId[i]));
        const bool hasForm = table().rows[static_cast<std::size_t>(i)]->cells[2].text[0] != '\0';
        openCard();
        g_formSearchName = "x";
        ASSERT_TRUE(clickCell(kRaceCardTable, i, kRaceCardFormColumn));
        if (hasForm) {
            EXPECT_EQ(g_screenId, kScreenFormCard) << i;
            EXPECT_EQ(g_formSearchName, v.name) << i;
        } else {
            EXPECT_EQ(g_screenId, kScreenRaceCard) << i;
        }
    }
}

// The card of the day's race has a row per runner, each with its horse and price, and the book's
// percentage below.
TEST_F(RaceCard, Screenshot) {
    openCard();
    const DataTable& t = table();
    const RaceDayRace& r = race();
    ASSERT_GT(r.runners, 0);
    ASSERT_EQ(t.rowCount, r.runners + 1);
    for (std::int32_t i = 1; i <= r.runners; ++i) {
        const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(r.horseId[i]));
        EXPECT_EQ(t.rows[static_cast<std::size_t>(i)]->cells[kRaceCardHorseColumn].text.rfind(name + " (", 0), 0u) << i;
        EXPECT_EQ(t.rows[static_cast<std::size_t>(i)]->cells[15].text, r.priceText[i] ? r.priceText[i] : "") << i;
    }
    EXPECT_EQ(t.rows[static_cast<std::size_t>(r.runners + 1)]->cells[15].text, std::to_string(r.bookPercent) + "%");
    frame("race_card.png");
}

std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("race_card_layout_" + std::to_string(layout) + ".png");
}

TEST(RaceCardLayouts, EachLayoutShowsTheCardWhole) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const auto& c : screentest::kLayoutDisplays) {
        std::filesystem::remove(layoutShot(c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RaceCardLayoutChild.DISABLED_ReadsInItsLayout"), 0)
            << "layout " << c.layout;
        EXPECT_TRUE(std::filesystem::exists(layoutShot(c.layout))) << layoutShot(c.layout);
        std::cout << "layout " << c.layout << " screenshot: " << layoutShot(c.layout).string() << "\n";
    }
}

class RaceCardLayoutChild : public RaceCard {};

TEST_F(RaceCardLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RaceCardLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    growField(24);
    openCard();
    settle();
    DataTable& t = table();
    const RaceCardGeometry g = raceCardGeometry(g_gui->screenClass(), 24);
    EXPECT_LE(g.x + g.width, g_gameWidth);
    EXPECT_LE(t.y + t.height, g_gameHeight);
    // The table as drawn, its frame included, lies inside the screen.
    EXPECT_LE(t.x + t.width, g_gameWidth);
    // Nothing runs into the next column: each cell's text and icons fit their column (the names
    // are cut to it), the headings in the heading font; the form column holds a full form.
    const auto widthOf = [&](int fontSlot, const std::string& text) {
        g_gui->setFont(t.fonts[static_cast<std::size_t>(fontSlot)]);
        return g_gui->textWidth(text.c_str());
    };
    EXPECT_LE(widthOf(kTableFontMeasure, "88888888"), t.columns[kRaceCardFormColumn].width) << "an eight-figure form";
    for (int row = 0; row <= t.rowCount; ++row)
        for (int c = 1; c < 16; ++c) {
            const TableColumn& col = t.columns[static_cast<std::size_t>(c)];
            if (!col.shown || col.width == 0) continue;
            const TableCell& cell = t.rows[static_cast<std::size_t>(row)]->cells[static_cast<std::size_t>(c)];
            int used = cell.text.empty() ? 0 : widthOf(row == 0 ? kTableFontHeader : kTableFontMeasure, cell.text) + 1;
            if (!col.truncate)
                for (int i = 0; i < cell.iconCount; ++i)
                    if (const Sprite* icon = cell.icons[static_cast<std::size_t>(i)].picture) used += icon->scaledWidth() + 1;
            EXPECT_LE(used, col.width) << "row " << row << " column " << c << " \"" << cell.text << "\"";
        }
    // A trainer's and a jockey's surname reads whole: short of room, a name gives up its first
    // name to an initial, then altogether, before it is cut.
    const auto surname = [](const char* name) {
        const std::string full = name != nullptr ? name : "";
        const std::size_t gap = full.find(' ');
        return gap == std::string::npos ? full : full.substr(gap + 1);
    };
    // A surname wider than its whole column (with a rider's claim or overweight after it) is the
    // one cut, and it is cut from its own start.
    const auto expectSurnameShown = [&](const std::string& name, const std::string& suffix, const std::string& cell,
                                        int columnWidth, int row) {
        if (cell.find(name) != std::string::npos) return;
        EXPECT_GT(widthOf(kTableFontMeasure, name + suffix) + 1, columnWidth)
            << "row " << row << " \"" << cell << "\" cuts " << name << ", which fits";
        const std::size_t dots = cell.find("...");
        ASSERT_NE(dots, std::string::npos) << "row " << row << " \"" << cell << "\" shows no " << name;
        EXPECT_EQ(name.compare(0, dots, cell, 0, dots), 0) << "row " << row << " \"" << cell << "\" is not " << name << " cut";
    };
    const RaceDayRace& r = race();
    for (int row = 1; row <= r.runners; ++row) {
        const TableRow& shown = *t.rows[static_cast<std::size_t>(row)];
        const std::int32_t runner = shown.tag;
        HorseView h{};
        ASSERT_TRUE(GameFacade::getHorseView(h, r.horseId[runner]));
        const std::string trainer = surname(GameFacade::trainerName(h.trainerId));
        const std::string& trainerCell = shown.cells[kRaceCardTrainerColumn].text;
        expectSurnameShown(trainer, "", trainerCell, t.columns[kRaceCardTrainerColumn].width, row);
        if (r.jockeyId[runner] == 0) continue;
        const std::string jockey = surname(GameFacade::jockeyName(r.jockeyId[runner]));
        const std::string& jockeyCell = shown.cells[kRaceCardJockeyColumn].text;
        expectSurnameShown(jockey, " +10lb", jockeyCell, t.columns[kRaceCardJockeyColumn].width, row);
    }
    // The allowances' caption stands below the runners, not over the last of them.
    if (const DataTable* allowances = g_gui->findTable(kRaceCardAllowanceTable)) {
        EXPECT_GE(allowances->headerTop - allowances->headerHeight, t.y + t.height);
    }
    frame(layoutShot(std::atoi(expected)).filename().string());
}

}  // namespace
