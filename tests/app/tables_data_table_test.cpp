// The data table's own rules without a window: sorting (numeric, text, by another column, empty
// cells, ties), scroll requests, dragging the thumb, the hit test and text truncation.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/gui_font.h"
#include "framework/core/KMiscTools.h"
#include "tests/support/required_data.h"

namespace {

// The truncation test registers only font 38, so the number here and the one there have to change
// together.
constexpr std::array<std::int32_t, 11> kFonts{0, 38, 37, 39, 25, 25, 42, 43, 44, 45, 46};

// A table of 1 column width 200 at (100, 100), rows 20 high, 10 rows visible.
std::unique_ptr<DataTable> makeTable(std::int32_t rows, std::int32_t columns = 2, std::int32_t visibleHeight = 200) {
    // Position and size are fixed at x 100, y 100 and width 300. The tests hard-code pointer
    // positions against these: with two columns each is 150 wide, so x 110 falls in column 1 and x
    // 260 in column 2.
    auto t = std::make_unique<DataTable>(7, 1, 0, 100, 100, 300, visibleHeight, rows, columns, 20, false, 0, 255, false, kFonts);
    for (std::int32_t c = 1; c <= columns; ++c) {
        t->columns[static_cast<std::size_t>(c)].width = 300 / columns;
        t->columns[static_cast<std::size_t>(c)].sortable = true;
        t->columns[static_cast<std::size_t>(c)].hoverable = true;
    }
    // Runs after the widths are set, so the layout the pointer tests rely on is worked out from
    // them.
    t->layout();
    return t;
}

// Reads rows in their present order from 1, since row 0 is the heading and takes no part in
// sorting.
std::vector<std::string> column(const DataTable& t, std::int32_t c) {
    std::vector<std::string> out;
    for (std::int32_t r = 1; r <= t.rowCount; ++r) out.push_back(t.cell(r, c)->text);
    return out;
}

TEST(DataTableSort, NumericAndTextColumnsOrderDifferently) {
    auto t = makeTable(3);
    const char* values[] = {"12", "9", "100"};
    // The same values go in as numbers and as text. Ascending text order compares character by
    // character, so "100" comes before "12" and "12" before "9".
    for (int r = 1; r <= 3; ++r) {
        t->setNumber(r, 1, std::atoi(values[r - 1]));
        t->setText(r, 2, values[r - 1], nullptr);
    }
    // Mode 1 is ascending and 2 descending. sort() works in the mode already set, while
    // cycleSort() changes it first.
    t->sortMode = 1;
    t->sort(1);
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"9", "12", "100"}));
    t->sort(2);
    EXPECT_EQ(column(*t, 2), (std::vector<std::string>{"100", "12", "9"}));
}

TEST(DataTableSort, HeadingClicksCycleAscendingDescendingAscending) {
    auto t = makeTable(4);
    const int values[] = {3, 1, 4, 2};
    for (int r = 1; r <= 4; ++r) t->setNumber(r, 1, values[r - 1]);
    t->cycleSort(1);
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
    t->cycleSort(1);
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"4", "3", "2", "1"}));
    // The third click goes back to ascending; the cycle has no unsorted step.
    t->cycleSort(1);
    EXPECT_EQ(t->sortMode, 1);
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"1", "2", "3", "4"}));
}

TEST(DataTableSort, SortByAnotherColumnEmptyCellsTiesAndTags) {
    auto t = makeTable(5);
    // Column 1 shows names, column 2 holds the ranks it sorts by.
    t->columns[1].sortBy = 2;
    const char* names[] = {"e", "b", "x", "a", "d"};
    const char* ranks[] = {"5", "2", "", "1", "2"};
    for (int r = 1; r <= 5; ++r) {
        t->setText(r, 1, names[r - 1], nullptr);
        // A missing rank leaves the cell empty instead of storing 0, which would sort as a number.
        if (*ranks[r - 1]) t->setNumber(r, 2, std::atoi(ranks[r - 1]));
    }
    t->sortMode = 1;
    t->sort(1);
    // The row without a rank blocks every swap across it; the tie "b", "d" keeps its order.
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"b", "e", "x", "a", "d"}));
    // The heading's own column is recorded, not column 2 that supplied the keys.
    EXPECT_EQ(t->sortColumn, 1);
    // Tags travel with their rows.
    EXPECT_EQ(t->findRow(4), 4);
    // "e" was created as row 1 and now stands second, yet its tag still finds it. An unknown tag
    // gives 0, which is also the heading's row.
    EXPECT_EQ(t->cell(t->findRow(1), 1)->text, "e");
    EXPECT_EQ(t->findRow(99), 0);
}

TEST(DataTableSort, NumericDescendingKeepsAHeadingWithoutText) {
    auto t = makeTable(3);
    t->setText(0, 2, "Prize", nullptr);   // heading in another column: column 1 of row 0 is empty
    const int values[] = {5, 50, 7};
    for (int r = 1; r <= 3; ++r) t->setNumber(r, 1, values[r - 1]);
    t->sortNumericDescending(1);
    // Tag 0 still in row 0 shows the heading was not sorted in among the prizes, though its cell
    // in the sorted column is empty.
    EXPECT_EQ(t->rows[0]->tag, 0);
    EXPECT_EQ(column(*t, 1), (std::vector<std::string>{"50", "7", "5"}));
}

TEST(DataTableScroll, FittingTableHasNoBarAndIgnoresScrolls) {
    auto t = makeTable(5);
    EXPECT_FALSE(t->hasScrollBar());
    // The last two arguments are rows to scroll up and rows to scroll down; the two flags before
    // them are the click and the held button.
    t->update(150, 150, false, false, 0, 3);
    t->update(150, 150, false, false, 0, 9999);
    EXPECT_EQ(t->scrollOffset, 0);
    EXPECT_EQ(t->barX, 0);
}

TEST(DataTableScroll, RequestsMoveByWholeRows) {
    auto t = makeTable(30);   // 10 of 30 rows fit
    ASSERT_TRUE(t->hasScrollBar());
    t->update(150, 150, false, false, 1, 0);   // one row up at the top: nothing
    EXPECT_EQ(t->scrollOffset, 0);
    t->update(150, 150, false, false, 0, 3);
    EXPECT_EQ(t->scrollOffset, 60);
    t->update(150, 150, false, false, 0, 9999);
    // The content is 30 * 20 = 600 high and 200 of it shows, so the offset stops at 400, which is
    // 20 rows, however large the request.
    EXPECT_EQ(t->scrollOffset, 20 * 20);
    t->update(150, 150, false, false, 0, 1);   // no row left below
    EXPECT_EQ(t->scrollOffset, 400);
    t->update(150, 150, false, false, 5, 0);
    EXPECT_EQ(t->scrollOffset, 300);
    t->update(150, 150, false, false, 9999, 0);
    EXPECT_EQ(t->scrollOffset, 0);
    t->update(50, 150, false, false, 0, 3);   // outside the table
    EXPECT_EQ(t->scrollOffset, 0);
}

// Holds the button on the thumb and drags it to the table's bottom.
void dragToBottom(DataTable& t) {
    // barX and thumbY are read before the first update, so the layout has to be current.
    t.layout();
    const std::int32_t bx = t.barX + 2;
    // The pointer rests on the bar for one pass before the button goes down; the drag starts from
    // that state.
    t.update(bx, t.thumbY + 2, false, false, 0, 0);   // over the bar
    EXPECT_TRUE(t.overBar);
    t.update(bx, t.thumbY + 2, false, true, 0, 0);   // press: the drag begins
    EXPECT_TRUE(t.dragging);
    for (std::int32_t py = t.thumbY + 2; py < t.y + t.height - 3; py += 7) t.update(bx, py, false, true, 0, 0);
    // Steps of 7 can stop short of the end, so one last move lands on the exact position before
    // the release.
    t.update(bx, t.y + t.height - 3, false, true, 0, 0);
    t.update(bx, t.y + t.height - 3, true, false, 0, 0);   // release
    EXPECT_FALSE(t.dragging);
}

TEST(DataTableScroll, DraggingTheThumbToTheBottomShowsTheLastWholeRows) {
    // With 2000 rows, 40000 pixels of content share a bar for 200 visible ones, so one pixel of
    // drag spans many rows. The end must still be exact: 39800 / 20 + 10 = 2000.
    for (std::int32_t rows : {30, 2000}) {
        auto t = makeTable(rows);
        dragToBottom(*t);
        EXPECT_EQ(t->scrollOffset, t->endScrollOffset()) << rows << " rows";
        EXPECT_EQ(t->scrollOffset % 20, 0);
        EXPECT_EQ(t->scrollOffset / 20 + 10, rows);   // the last row is the last visible one
    }
}

TEST(DataTable, TwoThousandRowsSortAndScroll) {
    auto t = makeTable(2000);
    // 2003 is prime and larger than the row count, so the products give 2000 different values in
    // scrambled order.
    for (int r = 1; r <= 2000; ++r) t->setNumber(r, 1, (r * 7919) % 2003);
    t->sortMode = 2;
    t->sort(1);
    for (int r = 1; r < 2000; ++r)
        ASSERT_GE(std::atoi(t->cell(r, 1)->text.c_str()), std::atoi(t->cell(r + 1, 1)->text.c_str())) << r;
    t->update(150, 150, false, false, 0, 9999);
    EXPECT_EQ(t->scrollOffset, 1990 * 20);
    std::int32_t row = 0, col = 0;
    // 195 pixels down is the tenth visible row, and 1990 rows are scrolled away above it.
    ASSERT_TRUE(t->hitTest(150, t->y + 10 * 20 - 5, row, col));
    EXPECT_EQ(row, 2000);
    EXPECT_EQ(col, 1);
}

TEST(DataTable, HoverAndClickReportTheRowTagOfHoverableColumns) {
    auto t = makeTable(10);
    t->columns[2].hoverable = false;
    t->columns[2].tipNumber = 55;
    // Row 1 gets 10 and row 10 gets 1, so ascending order reverses the table: tag 10 is on top and
    // tag 9 below it.
    for (int r = 1; r <= 10; ++r) t->setNumber(r, 1, 11 - r);
    t->sortMode = 1;
    t->sort(1);   // row 1 is now the one created tenth
    TableUpdateResult r = t->update(110, 105, true, false, 0, 0);
    EXPECT_EQ(r.clickedColumn, 1);
    EXPECT_EQ(r.clickedTag, 10);
    r = t->update(260, 125, true, false, 0, 0);   // column 2: reported as hovered, takes no click
    EXPECT_EQ(r.hoverColumn, 2);
    EXPECT_EQ(r.hoverTag, 9);
    EXPECT_EQ(r.tipNumber, 55);
    EXPECT_EQ(r.clickedColumn, 0);
    // The rows start at y 100, so y 90 is in the heading above them. The click turns the ascending
    // sort into a descending one.
    r = t->update(110, 90, true, false, 0, 0);   // the heading of a sortable column
    EXPECT_TRUE(r.sorted);
    EXPECT_EQ(r.tipNumber, kTableSortTip);
    EXPECT_EQ(t->sortMode, 2);
}

TEST(DataTable, RowsAndColumnsOutsideTheTableAreRefused) {
    // Row 0 is a valid target because it holds the headings, so the low row case is -1, while
    // columns start at 1.
    auto t = makeTable(3);
    EXPECT_FALSE(t->setText(4, 1, "x", nullptr));
    EXPECT_FALSE(t->setText(1, 0, "x", nullptr));
    EXPECT_FALSE(t->setNumber(-1, 1, 3));
    EXPECT_FALSE(t->setNumber(1, 3, 3));
    EXPECT_EQ(t->cell(1, 31), nullptr);
    // Five icons at most; no picture empties the cell's icons.
    for (int i = 0; i < 6; ++i) t->addIcon(1, 1, new Sprite(), false, i + 1, 0, false);
    EXPECT_EQ(t->cell(1, 1)->iconCount, kTableMaxIcons);
    t->addIcon(1, 1, nullptr, false, 0, 0, false);
    EXPECT_EQ(t->cell(1, 1)->iconCount, 0);
}

TEST(DataTable, ReAddingKeepsTheScrollOnlyForTheSameRowCount) {
    auto t = makeTable(30);
    t->update(150, 150, false, false, 0, 5);
    EXPECT_EQ(t->scrollOffset, 100);
    // The same row count keeps the offset but still empties the cells.
    t->resetRows(30);
    EXPECT_EQ(t->scrollOffset, 100);
    EXPECT_TRUE(t->cell(1, 1)->text.empty());
    t->resetRows(31);
    EXPECT_EQ(t->scrollOffset, 0);
}

TEST(DataTable, TruncatedTextEndsInDotsAndFitsTheColumn) {
    constexpr const char* kFace = "../bin/fonts/brawler.ttf";
    if (!KMiscTools::fileExists(KMiscTools::makeFilePath(kFace))) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    FontSet fonts;
    fonts.add(38, kFace, 13, 0xFFFFFFFF);
    auto t = makeTable(2);
    // Set before the text, because the shortened form is what setText stores in the cell.
    t->columns[1].truncate = true;
    t->columns[1].width = 80;
    const std::string longName = "Thundering Applecross Ballyhoo Express";
    t->setText(1, 1, longName.c_str(), &fonts);
    const std::string& shown = t->cell(1, 1)->text;
    // Guards the substr calls below: with fewer than three characters, size() - 3 would wrap
    // round.
    ASSERT_GT(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    // rfind from position 0 can match only at the start, so this checks that the kept part is a
    // prefix of the full name.
    EXPECT_EQ(longName.rfind(shown.substr(0, shown.size() - 3), 0), 0u);
    EXPECT_LT(fonts.entry(38).measure(shown.c_str(), nullptr, nullptr), 80);
    t->setText(2, 1, "Ace", &fonts);
    EXPECT_EQ(t->cell(2, 1)->text, "Ace");
}

}  // namespace
