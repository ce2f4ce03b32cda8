// DataTable: the GUI's sortable, scrollable grid of text, numbers and icons, with its rows,
// columns, pointer update, hit test, sorting and drawing.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/sprite.h"

class FontSet;
class KGraphic;

constexpr std::int32_t kTableMaxColumns = 30;
constexpr std::int32_t kTableMaxIcons = 5;
constexpr std::int32_t kTableReadableRows = 2000;
constexpr std::int32_t kTableSortTip = 138;
constexpr std::uint32_t kTableDefaultColour = 0xFFFFFFFF;

struct CellIcon {
    Sprite* picture = nullptr;
    std::unique_ptr<Sprite> owned;   // empty when the sprite is borrowed from the caller
    bool overlap = false;
    std::int32_t value = 0;
};

struct TableCell {
    std::string text;   // empty: no text
    std::array<CellIcon, kTableMaxIcons> icons;
    std::int32_t iconCount = 0;
    std::int32_t iconOffset = 0;
    std::uint32_t colour = kTableDefaultColour;
};

struct TableRow {
    std::array<TableCell, kTableMaxColumns + 1> cells;   // index 1..30
    std::int32_t tag = 0;
};

struct TableColumn {
    std::int32_t width = 0;
    std::int32_t left = 0;
    std::uint32_t colour = kTableDefaultColour;
    bool hoverable = false;
    bool sortable = false;
    std::int32_t tipNumber = 0;
    std::int32_t sortBy = 0;
    bool truncate = false;
    bool shown = true;
    std::int32_t tutorialNumber = 0;
    std::int32_t tutorialSide = 0;
    std::int32_t tutorialOffset = 0;
};

// What one update of a table reports to the GUI.
struct TableUpdateResult {
    bool overBar = false;
    bool sorted = false;
    std::int32_t hoverColumn = 0, hoverTag = 0;
    std::int32_t clickedColumn = 0, clickedTag = 0;
    std::int32_t tipNumber = 0;   // 0 leaves the frame's tip number
};

// The fonts of a table, as numbers of the GUI's font set.
enum TableFontSlot { kTableFontMeasure = 1, kTableFontCell, kTableFontHover, kTableFontCaption, kTableFontHeader };

class DataTable {
public:
    DataTable(std::int32_t id, std::int32_t frameStyle, std::int32_t pictureSet, std::int32_t x, std::int32_t y,
              std::int32_t width, std::int32_t height, std::int32_t rowCount, std::int32_t columnCount,
              std::int32_t rowHeight, bool twoLineRows, std::int32_t thumbPicture, std::int32_t frameAlpha, bool headerBar,
              const std::array<std::int32_t, 11>& fonts);
    DataTable(const DataTable&) = delete;
    DataTable& operator=(const DataTable&) = delete;

    // Empties the table to rowCount empty rows; keeps the scroll position for the same count.
    void resetRows(std::int32_t rowCount);
    // Appends one empty row and returns its index.
    std::int32_t appendRow();

    TableCell* cell(std::int32_t row, std::int32_t column);
    const TableCell* cell(std::int32_t row, std::int32_t column) const;
    bool setText(std::int32_t row, std::int32_t column, const char* text, FontSet* fonts);
    bool setNumber(std::int32_t row, std::int32_t column, std::int32_t number);
    bool addIcon(std::int32_t row, std::int32_t column, Sprite* picture, bool borrowed, std::int32_t value,
                 std::int32_t offset, bool overlap);
    void clearIcons(std::int32_t row, std::int32_t column);
    // The index of the row with the tag, 0 when none.
    std::int32_t findRow(std::int32_t tag) const;

    // Cycles the sort on a heading click; sorts by sortMode on the column.
    void cycleSort(std::int32_t column);
    void sort(std::int32_t column);
    void sortNumericDescending(std::int32_t column);

    bool hasScrollBar() const { return height < linesPerRow * rowHeight * rowCount; }
    std::int32_t rowStep() const { return linesPerRow * rowHeight; }
    std::int32_t endScrollOffset() const;
    void setScrollOffset(std::int32_t pixels);
    void scrollToEnd();
    // Column positions and the scroll bar.
    void layout();
    // The hovered row index and column at the pointer, false when none.
    bool hitTest(std::int32_t px, std::int32_t py, std::int32_t& row, std::int32_t& column) const;
    TableUpdateResult update(std::int32_t px, std::int32_t py, bool click, bool held, std::int32_t scrollUp,
                             std::int32_t scrollDown);
    // The frame drawn once at set-up (header bar, caption, background).
    void drawFrame(FontSet* fonts, KGraphic* primitives);
    void draw(FontSet* fonts, KGraphic* primitives);
    // The text cut with "..." to fit the column in the measuring font.
    std::string truncated(const std::string& text, std::int32_t columnWidth, FontSet* fonts) const;

    std::int32_t id;
    std::int32_t pointerX = 0, pointerY = 0;
    std::int32_t hotIconRow = 0, hotIconColumn = 0, hotIconValue = 0;
    std::int32_t rowHeight;
    std::array<std::int32_t, 11> fonts{};   // slots 1..10
    Sprite thumbPicture, sortIcon, backPicture, headerStrip, rightStrip, leftStrip, bottomStrip;
    bool visible = true;
    bool hoverReset = false;
    bool headerBar;
    std::int32_t x, y, width, height;
    std::int32_t frameStyle;
    std::int32_t captionMargin = 2;
    std::int32_t scrollOffset = 0;
    std::int32_t frameAlpha;
    std::int32_t contentHeight = 0;
    bool captionPlain = true;
    std::string captionText;
    std::int32_t rowCount = 0, columnCount;
    std::int32_t visibleRows;
    std::int32_t innerMargin = 4;
    std::int32_t headerInset = 2;
    std::vector<std::unique_ptr<TableRow>> rows;
    std::array<TableColumn, kTableMaxColumns + 1> columns{};
    std::int32_t sortMode = 0;
    std::int32_t sortColumn = 0;
    std::int32_t linesPerRow = 1;
    std::array<bool, kTableMaxColumns + 1> columnIsText{};
    std::int32_t hoverRow = 0, hoverColumn = 0;
    std::int32_t markedRow = 0;
    std::int32_t barX = 0, thumbY = 0, thumbHeight = 0;
    std::int32_t thumbWidth = 11, headerTop = 0, headerHeight = 20, thumbPictureHeight = 0;
    std::int32_t extraTop = 0;
    bool dragging = false;
    std::int32_t dragOffset = 0;
    bool overBar = false;
    bool buttonHeld = false;
    std::int32_t highlightColumn = 0;   // sortable heading under the pointer this frame

private:
    void computeContentHeight();
    bool compareSwap(const TableRow& upper, const TableRow& lower, std::int32_t compared, bool asText,
                     std::int32_t mode) const;
    void drawStrip(Sprite& strip, std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t capFrom);
    void drawIcons(TableCell& c, const TableColumn& col, std::int32_t row, std::int32_t column, std::int32_t rowY,
                   bool hovered, FontSet* fonts);
};
