// The data table widget: set-up, rows and cells, sorting, scrolling, the pointer update and drawing.
#include "app/gui/data_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/gui/gui_font.h"
#include "framework/graphics/KGraphic.h"

namespace {

// Width in pixels of the unstretched end pieces that drawStrip copies from each side of a strip
// picture.
constexpr std::int32_t kCapWidth = 8;
// Pixels to the right of an icon that still count as a hit in hitTest.
constexpr std::int32_t kIconsHoverGap = 2;

// Usable numbers run from 1 to kFontSetSize - 1, so 0 works as "no font". An entry without a face
// also gives null, and the drawing code takes null as a reason to leave that text out.
GuiFont* fontOf(FontSet* fonts, std::int32_t number) {
    if (!fonts || number <= 0 || number >= kFontSetSize) return nullptr;
    GuiFont& f = fonts->entry(number);
    return f.face() ? &f : nullptr;
}

// Without a usable font the width is 0. truncated depends on this: it hands a text it cannot
// measure back uncut.
std::int32_t widthIn(FontSet* fonts, std::int32_t number, const char* text) {
    GuiFont* f = fontOf(fonts, number);
    return f ? f->measure(text, nullptr, nullptr) : 0;
}

}  // namespace

// Fixes the geometry first, then loads the pictures, then fills the rows. Zero or negative row
// heights become 1, because the height is divided by the row height, and the column count is held
// to 0..kTableMaxColumns so that it can index the fixed cell arrays.
DataTable::DataTable(std::int32_t id_, std::int32_t frameStyle_, std::int32_t pictureSet, std::int32_t x_, std::int32_t y_,
                     std::int32_t width_, std::int32_t height_, std::int32_t rowCount_, std::int32_t columnCount_,
                     std::int32_t rowHeight_, bool twoLineRows, std::int32_t thumbNumber, std::int32_t frameAlpha_,
                     bool headerBar_, const std::array<std::int32_t, 11>& fonts_)
    : id(id_), rowHeight(std::max<std::int32_t>(1, rowHeight_)), fonts(fonts_), headerBar(headerBar_), x(x_), y(y_),
      width(width_ + 6), height(0), frameStyle(frameStyle_), frameAlpha(frameAlpha_),
      columnCount(std::clamp<std::int32_t>(columnCount_, 0, kTableMaxColumns)), visibleRows(0) {
    // The height is cut to whole rows, and rows taller than 20 get extra room above the first one.
    // For example, height 200 with rows of 30 gives 6 rows, extraTop 14 and a final height of 194.
    visibleRows = std::max<std::int32_t>(0, height_) / rowHeight;
    extraTop = rowHeight > 20 ? rowHeight - 16 : 0;
    height = visibleRows * rowHeight + extraTop;
    linesPerRow = twoLineRows ? 2 : 1;
    std::string base;
    // Sets below 2 load no strip or background pictures, and numbers above 10 fall back to set 2.
    if (pictureSet >= 2) base = "gfx//tables//bgscale//" + std::to_string(pictureSet <= 10 ? pictureSet : 2);
    if (!base.empty()) {
        // If the picture fails to load, headerHeight keeps its default of 20, so the heading row
        // still has room.
        if (headerStrip.load((base + "_h.png").c_str(), frameAlpha)) {
            headerHeight = headerStrip.height();
        }
        leftStrip.load((base + "_left.png").c_str(), frameAlpha);
        rightStrip.load((base + "_right.png").c_str(), frameAlpha);
        bottomStrip.load((base + "_bottom.png").c_str(), frameAlpha);
        if (frameStyle != 2) backPicture.load((base + "_back.png").c_str(), frameAlpha);
    }
    // Needs the final headerHeight. The methods here read headerTop but do not recompute it, so
    // code that moves the table by writing y has to update headerTop as well.
    headerTop = y - headerHeight;
    std::string thumbName;
    // An explicit thumb number wins over the thumb that belongs to the picture set.
    if (thumbNumber != 0) {
        char name[64];
        std::snprintf(name, sizeof name, "gfx//tables//bgscale//%i_s.png", thumbNumber);
        thumbName = name;
    } else if (!base.empty()) {
        thumbName = base + "_s.png";
    }
    // Without a thumb picture thumbWidth keeps its default and draw paints a plain rectangle
    // instead. The sort icon is loaded only together with a thumb.
    if (!thumbName.empty() && thumbPicture.load(thumbName.c_str(), 255)) {
        thumbWidth = thumbPicture.width();
        thumbPictureHeight = thumbPicture.height();
        sortIcon.load("gfx//icons//sorticon.png", 255);
    }
    // Comes last because the content height worked out in there reads linesPerRow and rowHeight.
    resetRows(rowCount_);
}

// An empty table counts as 1 pixel high instead of 0. With 20 one-line rows of 24 the result is
// 480.
void DataTable::computeContentHeight() {
    contentHeight = linesPerRow * rowCount * rowHeight + (rowCount == 0 ? 1 : 0);
}

// Builds count + 1 rows, as index 0 is the heading row and data rows run from 1 to rowCount. The
// heading texts are therefore emptied too, while column settings stay. Cell pointers obtained
// earlier dangle afterwards. A negative count is taken as 0.
void DataTable::resetRows(std::int32_t count) {
    count = std::max<std::int32_t>(0, count);
    if (count != rowCount) scrollOffset = 0;
    rows.clear();
    rowCount = count;
    rows.reserve(static_cast<std::size_t>(count) + 1);
    for (std::int32_t i = 0; i <= count; ++i) {
        rows.push_back(std::make_unique<TableRow>());
        // The tag starts out equal to the index, but it travels with the row when sorting moves
        // it, so it identifies a row where the index cannot.
        rows.back()->tag = i;
    }
    hoverRow = hoverColumn = 0;
    hoverReset = false;
    markedRow = 0;
    computeContentHeight();
}

// The new row is added at the end whatever the current sort order, and the scroll position stays.
// Rows are held by pointer, so growing the vector leaves existing cell pointers valid.
std::int32_t DataTable::appendRow() {
    ++rowCount;
    rows.push_back(std::make_unique<TableRow>());
    rows.back()->tag = rowCount;
    computeContentHeight();
    return rowCount;
}

// Row 0, the heading, is a valid row here, but column 0 is not: columns count from 1. The setters
// rely on the null result to reject bad positions.
TableCell* DataTable::cell(std::int32_t row, std::int32_t column) {
    if (row < 0 || row > rowCount || column < 1 || column > columnCount) return nullptr;
    return &rows[static_cast<std::size_t>(row)]->cells[static_cast<std::size_t>(column)];
}

const TableCell* DataTable::cell(std::int32_t row, std::int32_t column) const {
    return const_cast<DataTable*>(this)->cell(row, column);
}

// Guesses the cut from the average character width, then shortens one character at a time until
// the measured result fits. A text 100 wide with 20 characters averages 5, so a column of 60
// starts at 60 / 5 - 3 = 9 characters plus the dots. A text exactly as wide as the column is cut
// as well.
std::string DataTable::truncated(const std::string& text, std::int32_t columnWidth, FontSet* fontSet) const {
    const std::int32_t full = widthIn(fontSet, fonts[kTableFontMeasure], text.c_str());
    if (text.empty() || full < columnWidth || full <= 0) return text;
    const double perChar = static_cast<double>(full) / static_cast<double>(text.size());
    auto keep = static_cast<std::int32_t>(columnWidth / perChar) - 3;
    keep = std::min<std::int32_t>(keep, static_cast<std::int32_t>(text.size()));
    for (; keep > 0; --keep) {
        const std::string candidate = text.substr(0, static_cast<std::size_t>(keep)) + "...";
        if (widthIn(fontSet, fonts[kTableFontMeasure], candidate.c_str()) < columnWidth) return candidate;
    }
    // Not even one character fits beside the dots, so the dots stand alone, even if they are wider
    // than the column.
    return "...";
}

// A null text empties the cell. Returns false only when the position is out of range.
bool DataTable::setText(std::int32_t row, std::int32_t column, const char* text, FontSet* fontSet) {
    TableCell* c = cell(row, column);
    if (!c) return false;
    c->text = text ? text : "";
    const TableColumn& col = columns[static_cast<std::size_t>(column)];
    // The shortened text is what gets stored, so the column's width and truncate flag must be set
    // before the text. Widening the column later does not bring the lost part back, and sorting
    // compares the shortened form.
    if (col.truncate && col.width > 0) c->text = truncated(c->text, col.width, fontSet);
    // Heading texts are left out, otherwise naming a column of numbers would make it sort as text.
    // Among data cells the latest write decides for the whole column.
    if (row != 0) columnIsText[static_cast<std::size_t>(column)] = true;
    return true;
}

// Stores the number as text and marks the column as numeric, so that sort places 9 before 10,
// which a text comparison would reverse.
bool DataTable::setNumber(std::int32_t row, std::int32_t column, std::int32_t number) {
    TableCell* c = cell(row, column);
    if (!c) return false;
    c->text = std::to_string(number);
    columnIsText[static_cast<std::size_t>(column)] = false;
    return true;
}

// With borrowed false the table takes the sprite over, even on failure: it is deleted when the
// cell does not exist or is full, so the caller must not use it after a false result. Pass an
// owned sprite only once, or two holders would delete it. A borrowed sprite has to outlive its use
// in the cell.
bool DataTable::addIcon(std::int32_t row, std::int32_t column, Sprite* picture, bool borrowed, std::int32_t value,
                        std::int32_t offset, bool overlap) {
    TableCell* c = cell(row, column);
    if (!c) {
        if (!borrowed) delete picture;
        return false;
    }
    // A null picture is the request to empty the cell of icons. It also returns false, so false
    // does not always mean that nothing changed.
    if (!picture) {
        clearIcons(row, column);
        return false;
    }
    if (c->iconCount >= kTableMaxIcons) {
        if (!borrowed) delete picture;
        return false;
    }
    // The cell has a single offset, taken from its first icon; the offsets passed with later icons
    // are ignored.
    if (c->iconCount == 0) c->iconOffset = offset;
    CellIcon& icon = c->icons[static_cast<std::size_t>(c->iconCount++)];
    // Only an owned sprite goes into the smart pointer. The raw pointer below is set in both cases
    // and is the one used for drawing and hit testing.
    icon.owned.reset(borrowed ? nullptr : picture);
    icon.picture = picture;
    icon.overlap = overlap;
    icon.value = value;
    if (row != 0) columnIsText[static_cast<std::size_t>(column)] = true;
    return true;
}

// Deletes owned sprites and merely forgets borrowed ones. The cell's text and colour are
// untouched.
void DataTable::clearIcons(std::int32_t row, std::int32_t column) {
    TableCell* c = cell(row, column);
    if (!c) return;
    for (CellIcon& icon : c->icons) {
        icon.owned.reset();
        icon.picture = nullptr;
    }
    c->iconCount = 0;
}

// A linear search from the heading row on. Since 0 is also the "not found" result, a hit on row 0
// cannot be told from a miss.
std::int32_t DataTable::findRow(std::int32_t tag) const {
    for (std::int32_t i = 0; i <= rowCount; ++i)
        if (rows[static_cast<std::size_t>(i)]->tag == tag) return i;
    return 0;
}

// The mode goes from 0 to 1 (ascending) and then alternates between 1 and 2 (descending). It is
// shared by all columns, so a click on a different heading flips the direction too.
void DataTable::cycleSort(std::int32_t column) {
    sortMode = sortMode == 1 ? 2 : 1;
    sort(column);
}

// Tells whether two neighbouring rows stand in the wrong order for the mode. Equal values give
// false, which is what keeps the sorts stable and lets them finish early.
bool DataTable::compareSwap(const TableRow& upper, const TableRow& lower, std::int32_t compared, bool asText,
                            std::int32_t mode) const {
    const std::string& a = upper.cells[static_cast<std::size_t>(compared)].text;
    const std::string& b = lower.cells[static_cast<std::size_t>(compared)].text;
    // A pair with an empty cell is left as it stands. As rows move only by swaps with a neighbour,
    // none passes a row whose compared cell is empty.
    if (a.empty() || b.empty()) return false;
    int order = 0;
    if (asText) {
        order = std::strcmp(a.c_str(), b.c_str());
    } else {
        // A text that does not begin with a number counts as 0.
        const int va = std::atoi(a.c_str()), vb = std::atoi(b.c_str());
        order = va < vb ? -1 : (va > vb ? 1 : 0);
    }
    return mode == 1 ? order > 0 : order < 0;
}

// Does nothing while sortMode is 0, so a table keeps its filling order until a mode is chosen.
void DataTable::sort(std::int32_t column) {
    if (sortMode == 0 || rowCount < 2 || column < 1 || column > columnCount) return;
    sortColumn = column;
    // A column can be ordered by the contents of another one through sortBy; a value outside
    // 1..columnCount means the column itself. Whether to compare as text or number follows the
    // compared column, not the clicked one.
    std::int32_t compared = columns[static_cast<std::size_t>(column)].sortBy;
    if (compared < 1 || compared > columnCount) compared = column;
    const bool asText = columnIsText[static_cast<std::size_t>(compared)];
    // A stable bubble sort of row references: ties keep their order.
    for (std::int32_t pass = 0; pass < rowCount; ++pass) {
        bool swapped = false;
        // Starts at 1 to keep the heading row in place.
        for (std::int32_t i = 1; i < rowCount; ++i) {
            auto& upper = rows[static_cast<std::size_t>(i)];
            auto& lower = rows[static_cast<std::size_t>(i + 1)];
            if (compareSwap(*upper, *lower, compared, asText, sortMode)) {
                // Swaps the pointers only, so cells, icons and tags stay together with their row.
                std::swap(upper, lower);
                swapped = true;
            }
        }
        if (!swapped) break;   // further passes would change nothing
    }
}

// Compares as numbers in descending order whatever columnIsText and sortMode say, and leaves
// sortMode and sortColumn unchanged. The sortBy redirection applies as in sort.
void DataTable::sortNumericDescending(std::int32_t column) {
    if (column < 1 || column > columnCount) return;
    std::int32_t compared = columns[static_cast<std::size_t>(column)].sortBy;
    if (compared < 1 || compared > columnCount) compared = column;
    for (std::int32_t pass = 0; pass <= rowCount; ++pass) {
        bool swapped = false;
        for (std::int32_t i = 0; i < rowCount; ++i) {
            auto& upper = rows[static_cast<std::size_t>(i)];
            auto& lower = rows[static_cast<std::size_t>(i + 1)];
            if (compareSwap(*upper, *lower, compared, false, 2)) {
                std::swap(upper, lower);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
}

// The offset at which the last row is the bottom one in view, in whole rows. With height 200,
// extraTop 8, a step of 24 and 20 rows, 8 rows fit, so the result is 12 * 24 = 288. It is 0 when
// all rows fit.
std::int32_t DataTable::endScrollOffset() const {
    const std::int32_t fit = std::max<std::int32_t>(1, (height - extraTop) / rowStep());
    return std::max<std::int32_t>(0, rowCount - fit) * rowStep();
}

// Ignored while all rows fit. Otherwise the value is held between 0 and the part of the content
// that exceeds the height.
void DataTable::setScrollOffset(std::int32_t pixels) {
    if (!hasScrollBar()) return;
    const std::int32_t limit = std::max<std::int32_t>(0, contentHeight - height);
    scrollOffset = std::clamp<std::int32_t>(pixels, 0, limit);
}

void DataTable::scrollToEnd() {
    if (hasScrollBar()) scrollOffset = endScrollOffset();
}

// Derives column positions and scroll bar from the current widths, row count and offset. update
// and draw both call it first, since any of these may have changed in between.
void DataTable::layout() {
    std::int32_t sum = 0;
    for (std::int32_t c = 1; c <= columnCount; ++c) {
        TableColumn& col = columns[static_cast<std::size_t>(c)];
        // With two-line rows the last column has the second line to itself: it starts at the
        // table's left edge and takes no room from the others.
        const bool secondLine = linesPerRow == 2 && c == columnCount;
        const std::int32_t start = secondLine ? 0 : sum;
        // Narrows the stored width for good when a column would pass the right edge. In a table
        // 306 wide, columns of 100, 150 and 100 end up as 100, 150 and 56. Hidden columns take up
        // their width as well.
        if (start + col.width > width) col.width = std::max<std::int32_t>(0, width - start);
        col.left = x + start;
        if (!secondLine) sum += col.width;
    }
    const std::int32_t content = rowHeight * rowCount * linesPerRow;
    if (height < content) {
        barX = x + width - thumbWidth - captionMargin - 5;
        // The thumb covers the same share of the height as the view does of the content, in whole
        // percent and at least 10 pixels. Height 200 of content 480 gives 41 percent and a thumb
        // of 82.
        const auto share = static_cast<std::int32_t>(100.0 / content * height);
        thumbHeight = std::max<std::int32_t>(10, static_cast<std::int32_t>(share / 100.0 * height));
        // Above 0 in this branch, which keeps the division below valid. With range 280, offset 144
        // and a thumb of 82, the thumb sits 60 pixels below y.
        const std::int32_t range = content - height;
        thumbY = y + static_cast<std::int32_t>(100.0 / range * scrollOffset / 100.0 * (height - thumbHeight));
    } else {
        // A barX of 0 is the sign for "no scroll bar" that update and draw test.
        barX = 0;
        thumbHeight = 0;
        thumbY = y;
    }
}

// Uses the positions set by layout, so that must have run. On a false result column may already be
// filled in; use the outputs only when it returns true.
bool DataTable::hitTest(std::int32_t px, std::int32_t py, std::int32_t& row, std::int32_t& column) const {
    row = column = 0;
    if (rowCount == 0) return false;
    if (py > linesPerRow * rowHeight * rowCount + y + 2 * extraTop) return false;
    for (std::int32_t c = 1; c <= columnCount; ++c) {
        const TableColumn& col = columns[static_cast<std::size_t>(c)];
        if (px >= col.left && px < col.left + col.width) {
            column = c;
            break;
        }
    }
    if (column == 0 || py < y + extraTop) return false;
    // Turns the pointer position into a row index. With y 100, extraTop 8, a step of 24 and offset
    // 48, a pointer at 140 gives 80 / 24 + 1 = row 4.
    const std::int32_t index = (scrollOffset + py - y - extraTop) / rowStep() + 1;
    if (index < 1 || index > rowCount) return false;
    // In two-line rows only the first line reacts to the pointer.
    if (linesPerRow == 2 && (scrollOffset + py - y - extraTop) % rowStep() >= rowHeight) return false;
    const TableCell& c = rows[static_cast<std::size_t>(index)]->cells[static_cast<std::size_t>(column)];
    // A cell with icons but no text reacts only near its icon, not over the full column width.
    // With one icon 16 wide in a column at 50, the hit ends at 68.
    if (c.text.empty() && c.iconCount > 0) {
        const Sprite* last = c.icons[static_cast<std::size_t>(c.iconCount - 1)].picture;
        const std::int32_t reach = columns[static_cast<std::size_t>(column)].left + (last ? last->scaledWidth() : 0) + kIconsHoverGap;
        if (px > reach) return false;
    }
    row = index;
    return true;
}

// Handles one frame of input in a fixed order: heading, scrolling, scroll bar, then cells, each
// able to end the update early. Results are reported by tag, while hoverRow and hoverColumn are
// kept as indices for draw.
TableUpdateResult DataTable::update(std::int32_t px, std::int32_t py, bool click, bool held, std::int32_t scrollUp,
                                    std::int32_t scrollDown) {
    TableUpdateResult out;
    // Must be read before buttonHeld is overwritten below; it tells a press that goes on from a
    // new one.
    const bool heldBefore = buttonHeld;
    // Coordinates of 0 or less mean "no new position" and reuse the last one.
    if (px <= 0) px = pointerX;
    if (py <= 0) py = pointerY;
    pointerX = px;
    pointerY = py;
    buttonHeld = held;
    highlightColumn = 0;
    hoverRow = hoverColumn = 0;
    // Column and thumb positions have to be current before the pointer is compared with them.
    layout();
    const bool inX = px >= x && px <= x + width + thumbWidth;
    const bool inHeader = inX && py >= headerTop && py < y;
    const bool inRows = inX && py >= y && py <= y + height - 2;
    if (rowCount == 0 || (!inHeader && !inRows)) {
        dragging = false;
        // Outside the table the bar keeps its hold only while the button stays down and the
        // pointer is no more than 80 pixels right of the bar's left edge.
        overBar = overBar && held && px <= barX + 80;
        out.overBar = overBar;
        return out;
    }
    if (inHeader) {
        for (std::int32_t c = 1; c <= columnCount; ++c) {
            const TableColumn& col = columns[static_cast<std::size_t>(c)];
            if (!col.shown || px < col.left || px >= col.left + col.width) continue;
            if (col.sortable) {
                // Frame style 0 shows no heading highlight, but the tip and the sort click work
                // there too.
                if (frameStyle != 0) highlightColumn = c;
                out.tipNumber = kTableSortTip;
                if (click) {
                    cycleSort(c);
                    out.sorted = true;
                }
            }
            break;
        }
        out.overBar = overBar;
        return out;
    }
    if (hasScrollBar()) {
        const std::int32_t step = rowStep();
        const std::int32_t rowsOff = scrollOffset / step;
        const std::int32_t fit = std::max<std::int32_t>(1, (height - extraTop) / step);
        // Requested scroll steps, counted in rows, take precedence over dragging. The value 9999
        // jumps to the very start or end.
        if (scrollUp != 0 || scrollDown != 0) {
            if (scrollUp == 9999) {
                scrollOffset = 0;
            } else if (scrollUp > 0 && scrollUp != rowsOff + 1) {
                scrollOffset = std::max<std::int32_t>(0, scrollOffset - scrollUp * step);
            }
            // A step down that would pass the last row is dropped whole, not shortened. With 20
            // rows, 8 fitting and 10 scrolled off, a step of 2 moves and a step of 3 does not.
            if (scrollDown == 9999) {
                scrollOffset = endScrollOffset();
            } else if (scrollDown > 0 && rowsOff + fit + scrollDown <= rowCount) {
                scrollOffset += scrollDown * step;
            }
            // Brings the thumb to the new offset within the same update.
            layout();
        } else {
            // overBar still holds the previous update's value here, so a drag starts only if the
            // pointer was already on the bar.
            if (held && overBar && !dragging) {
                dragging = true;
                // Remembers where the thumb was gripped, so that it does not jump to the pointer
                // when the drag begins.
                dragOffset = py - thumbY;
            }
            if (dragging) {
                if (!held) {
                    dragging = false;
                } else {
                    std::int32_t pos = py - dragOffset - y;
                    const std::int32_t bottom = height - thumbHeight;
                    // Past either end the grip point is moved along with the pointer. The thumb
                    // then follows at once when the pointer turns back, instead of waiting until
                    // the overshoot is undone.
                    if (pos < 0) {
                        dragOffset = py - y;
                        pos = 0;
                    } else if (pos > bottom) {
                        dragOffset = py - y - bottom;
                        pos = bottom;
                    }
                    const std::int32_t content = rowHeight * rowCount * linesPerRow;
                    // Maps the thumb position back to content pixels and rounds down to a whole
                    // row. With height 200, content 480 and a step of 24, position 59 gives 141,
                    // which becomes 120, so row 6 is on top.
                    const auto raw = static_cast<std::int32_t>(100.0 / height * pos / 100.0 * content);
                    scrollOffset = raw / step * step;
                    // The thumb at the bottom shows the last whole rows, also when its least height
                    // makes the proportion fall short of them.
                    if (pos >= bottom) scrollOffset = endScrollOffset();
                    scrollOffset = std::clamp<std::int32_t>(scrollOffset, 0, endScrollOffset());
                    layout();
                }
            }
        }
        // The sensitive band is wider than the bar: with barX 400 and thumb width 11 it runs from
        // 389 to 422.
        const bool inBand = px >= barX - thumbWidth && px <= barX + 2 * thumbWidth;
        // While the button stays down the pointer may leave the band sideways without letting go
        // of the bar.
        if (held && heldBefore && overBar) {
            // stays on the bar while the button stays held
        } else if (inBand) {
            overBar = true;
        } else if (overBar) {
            overBar = false;
            // A click in the very update that leaves the bar is swallowed, so it does not land on
            // a cell.
            if (click) return out;
        }
    } else {
        overBar = false;
        dragging = false;
    }
    // Cells react only left of the bar. barX must be skipped when it is 0, or the limit would rule
    // out the whole table.
    std::int32_t limit = x + width - thumbWidth;
    if (barX > 0) limit = std::min(limit, barX);
    if (!dragging && px < limit) {
        std::int32_t row = 0, column = 0;
        if (hitTest(px, py, row, column)) {
            const TableColumn& col = columns[static_cast<std::size_t>(column)];
            out.hoverColumn = column;
            out.hoverTag = rows[static_cast<std::size_t>(row)]->tag;
            // The tag, column and tip are reported for every cell hit, but only hoverable columns
            // get the hover drawing and pass clicks on.
            if (col.tipNumber != 0) out.tipNumber = col.tipNumber;
            if (col.hoverable) {
                hoverRow = row;
                hoverColumn = column;
                if (click) {
                    out.clickedColumn = column;
                    out.clickedTag = out.hoverTag;
                }
            }
        }
    }
    out.overBar = overBar;
    return out;
}

// Draws a strip of any length from one picture: the two ends keep their width and only the middle
// adapts.
void DataTable::drawStrip(Sprite& strip, std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t capFrom) {
    if (!strip.isLoaded()) return;
    const std::int32_t w = strip.width(), h = strip.height();
    const std::int32_t span = right - left;
    strip.stretch(0, 0, kCapWidth, h, left, top, left + kCapWidth, top + h);
    // A short span crops the middle instead of squeezing it. From a strip 200 wide, a span of 100
    // takes source columns 8 to 92, exactly the 84 pixels to be filled; a span of 300 stretches
    // 184 pixels over 284.
    if (span < w - 2 * kCapWidth) {
        strip.stretch(kCapWidth, 0, span - kCapWidth, h, left + kCapWidth, top, right - kCapWidth, top + h);
    } else {
        strip.stretch(kCapWidth, 0, w - kCapWidth, h, left + kCapWidth, top, right - kCapWidth, top + h);
    }
    strip.stretch(w - capFrom, 0, w, h, right - kCapWidth, top, right, top + h);
}

// Uses only the stored geometry and does not call layout. Strips need both headerBar and a loaded
// heading picture.
void DataTable::drawFrame(FontSet* fontSet, KGraphic* primitives) {
    const std::int32_t left = x - headerInset - captionMargin;
    if (headerBar && headerStrip.isLoaded()) {
        drawStrip(headerStrip, left, x + width, headerTop, kCapWidth);
        if (leftStrip.isLoaded()) leftStrip.stretch(0, 0, leftStrip.width(), height, left - 1, y, left - 1 + leftStrip.width(), y + height);
        if (rightStrip.isLoaded())
            rightStrip.stretch(0, 0, rightStrip.width(), height, x + width - 6, y, x + width - 6 + rightStrip.width(), y + height);
    }
    if (GuiFont* f = fontOf(fontSet, fonts[kTableFontCaption]); f && !captionText.empty())
        f->drawText(captionText.c_str(), static_cast<float>(x - captionMargin + 8), static_cast<float>(headerTop + 2));
    // Styles 0 and 2 have no background. For the others the picture comes first, and only style 1
    // falls back to a translucent rectangle.
    if (frameStyle == 0 || frameStyle == 2) return;
    if (backPicture.isLoaded()) {
        backPicture.stretchTo(x, y, x + width - 10, y + height);
    } else if (frameStyle == 1 && primitives) {
        primitives->drawRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + width - 10),
                             static_cast<float>(y + height), 1, 1, 1, 0.5f);
    }
}

// Draws a cell's icons from left to right and, in the same pass, records which of them is under
// the pointer, because their positions are known only here.
void DataTable::drawIcons(TableCell& c, const TableColumn& col, std::int32_t row, std::int32_t column, std::int32_t rowY,
                          bool hovered, FontSet* fontSet) {
    if (c.iconCount == 0) return;
    std::int32_t ix = col.left;
    if (!c.text.empty()) ix += widthIn(fontSet, fonts[kTableFontMeasure], c.text.c_str()) + 1;
    ix += c.iconOffset;
    // In a truncating column, icons that would stick out are shifted left over the end of the
    // text. With text 50 wide, an icon of 16 and a column of 60, the total is 68, so the icon
    // starts at 43 instead of 51.
    if (col.truncate && !c.text.empty()) {
        std::int32_t total = ix - col.left;
        for (std::int32_t i = 0; i < c.iconCount; ++i)
            if (const Sprite* p = c.icons[static_cast<std::size_t>(i)].picture) total += p->scaledWidth() + 1;
        if (total > col.width) ix -= total - col.width;
    }
    // The cell's hot icon of the last frame goes; the icon under the pointer now takes its place.
    if (hotIconValue != 0 && hotIconRow == row && hotIconColumn == column) hotIconRow = hotIconColumn = hotIconValue = 0;
    std::int32_t previousWidth = 0;
    for (std::int32_t i = 0; i < c.iconCount; ++i) {
        CellIcon& icon = c.icons[static_cast<std::size_t>(i)];
        Sprite* p = icon.picture;
        if (!p) continue;
        // An overlapping icon steps back over the previous one and is painted on top of it, at the
        // same left edge.
        if (i > 0 && icon.overlap) ix -= previousWidth + 1;
        // The cell's offset also lowers its first icon; later icons sit at the row's top.
        const std::int32_t iy = rowY + (i == 0 ? c.iconOffset : 0);
        // A scaled icon takes its scaled room from the cell's left, and the next one follows it.
        const std::int32_t w = p->scaledWidth(), h = p->scaledHeight();
        std::int32_t drawnH = h;
        // Icons in hoverable cells without text hold two images one above the other: the upper
        // half is the normal state, the lower half the hovered one. A picture 40 high shows its
        // rows 0 to 20 or 20 to 40, and only the drawn half counts for the pointer test below.
        if (col.hoverable && c.text.empty()) {
            const std::int32_t half = p->height() / 2;
            drawnH = h / 2;
            p->stretch(0, hovered ? half : 0, p->width(), hovered ? 2 * half : half, ix, iy, ix + w, iy + drawnH);
        } else if (p->scale() != 1.0f) {
            p->stretchTo(ix, iy, ix + w, iy + h);
        } else if (col.hoverable) {
            p->blit(ix, iy);
        } else {
            p->blitScaled(ix, iy);
        }
        // Overlapping icons can both contain the pointer; the later one, which lies on top, then
        // overwrites the record.
        if (pointerX >= ix && pointerX < ix + w && pointerY >= iy && pointerY < iy + drawnH) {
            hotIconRow = row;
            hotIconColumn = column;
            hotIconValue = icon.value;
        }
        previousWidth = w;
        ix += w + 1;
    }
}

// Paints back to front: caption, headings, rows, the hovered cell once more, and the thumb last. A
// missing font set or primitives object only drops the parts that need it.
void DataTable::draw(FontSet* fontSet, KGraphic* primitives) {
    // resetRows clears this flag, so the first draw after a refill shows no hover, even if an
    // update has set one in the meantime.
    if (!hoverReset) {
        hoverRow = hoverColumn = 0;
        hoverReset = true;
    }
    layout();
    GuiFont* header = fontOf(fontSet, fonts[kTableFontHeader]);
    // Caption and heading row.
    if (GuiFont* f = fontOf(fontSet, fonts[kTableFontCaption]); f && !captionText.empty()) {
        // A caption that is not plain gets its own piece of the heading strip, sized to its text
        // plus 16 for the two ends, just above the heading row.
        if (!captionPlain && headerStrip.isLoaded()) {
            const std::int32_t w = f->measure(captionText.c_str(), nullptr, nullptr) + 16;
            drawStrip(headerStrip, x - captionMargin, x - captionMargin + w, headerTop - headerStrip.height(), kCapWidth);
            f->drawText(captionText.c_str(), static_cast<float>(x - captionMargin + 8),
                        static_cast<float>(headerTop - headerStrip.height() + 2));
        } else {
            f->drawText(captionText.c_str(), static_cast<float>(x - captionMargin + 8), static_cast<float>(headerTop - 20));
        }
    }
    if (highlightColumn != 0 && primitives) {
        const TableColumn& col = columns[static_cast<std::size_t>(highlightColumn)];
        // The heading at the right edge gets a shorter and fainter highlight than the others.
        const bool atEnd = col.left + col.width >= x + width - 8;
        primitives->drawRect(static_cast<float>(col.left), static_cast<float>(headerTop + 2),
                             static_cast<float>(atEnd ? x + width - 12 : col.left + col.width - 4), static_cast<float>(y - 4),
                             1, 1, 0.2f, atEnd ? 0.25f : 0.4f);
    }
    // Measures a fixed sample so that all headings share one baseline, whatever letters they
    // contain. A sample height of 14 in a heading row of 20 puts the text 3 pixels down.
    const std::int32_t xxHeight = header ? [&] {
        std::int32_t w = 0, h = 0;
        header->measure("XX", &w, &h);
        return h;
    }() : 0;
    // The constructor and resetRows create row 0 even for an empty table, so this access needs no
    // check.
    const TableRow& heading = *rows[0];
    for (std::int32_t c = 1; c <= columnCount; ++c) {
        const TableColumn& col = columns[static_cast<std::size_t>(c)];
        if (!col.shown) continue;
        if (c > 1 && primitives)
            primitives->drawLine(static_cast<float>(col.left - 2), static_cast<float>(headerTop + 2),
                                 static_cast<float>(col.left - 2), static_cast<float>(y - 2), 0.2f, 0.2f, 0.2f, 0.55f);
        const std::string& text = heading.cells[static_cast<std::size_t>(c)].text;
        if (header && !text.empty()) {
            const float ty = static_cast<float>(headerTop + (headerHeight - xxHeight) / 2);
            header->drawText(text.c_str(), static_cast<float>(col.left), ty);
            if (col.sortable && sortIcon.isLoaded())
                sortIcon.blit(col.left + header->measure(text.c_str(), nullptr, nullptr) + 2, static_cast<std::int32_t>(ty));
        }
    }
    // Rows.
    const std::int32_t step = rowStep();
    // An offset of 120 with a step of 24 makes row 6 the first one drawn.
    const std::int32_t first = scrollOffset / step + 1;
    // Only an upper bound; the check on lineY inside the loop decides where drawing really stops.
    const std::int32_t last = std::min(rowCount, first + visibleRows);
    GuiFont* cellFont = fontOf(fontSet, fonts[kTableFontCell]);
    std::int32_t lineY = y + extraTop;
    for (std::int32_t r = first; r <= last; ++r) {
        if (lineY + rowHeight > y + height + extraTop) break;
        // The shading goes by row index, not by screen line, so the stripes move along with the
        // rows when scrolling.
        if (r % 2 == 1 && primitives && (!captionPlain || frameStyle != 0))
            primitives->drawRect(static_cast<float>(x), static_cast<float>(lineY), static_cast<float>(x + width - 12),
                                 static_cast<float>(lineY + step), 0.2f, 0.2f, 0.2f, 0.035f);
        // The mark is a line at the top edge of the following row, which puts it directly under
        // the marked one.
        if (markedRow != 0 && r == markedRow + 1 && primitives)
            primitives->drawLine(static_cast<float>(x + innerMargin), static_cast<float>(lineY + 1),
                                 static_cast<float>(x + width - innerMargin - 8), static_cast<float>(lineY + 1), 0.28f, 0.44f,
                                 0.02f, 0.5f);
        TableRow& row = *rows[static_cast<std::size_t>(r)];
        for (std::int32_t c = 1; c <= columnCount; ++c) {
            const TableColumn& col = columns[static_cast<std::size_t>(c)];
            if (!col.shown || col.left >= x + width) continue;
            const std::int32_t cy = (linesPerRow == 2 && c == columnCount) ? lineY + rowHeight : lineY;
            TableCell& cellRef = row.cells[static_cast<std::size_t>(c)];
            if (!cellRef.text.empty() && fontSet) {
                // The cell's colour goes before the column's. The default colour means "not set",
                // so it cannot be used to override a column colour.
                const std::uint32_t colour = cellRef.colour != kTableDefaultColour ? cellRef.colour : col.colour;
                GuiFont* f = cellFont;
                bool tinted = false;
                if (colour != kTableDefaultColour) {
                    GuiFont* match = nullptr;
                    // Prefers one of the table's own fonts that already has the wanted colour; the
                    // lowest slot wins. Tinting the cell font is the fallback.
                    for (std::int32_t s = 1; s <= 10 && !match; ++s)
                        if (GuiFont* cand = fontOf(fontSet, fonts[static_cast<std::size_t>(s)]); cand && cand->defaultColour() == colour)
                            match = cand;
                    if (match) {
                        f = match;
                    } else {
                        tinted = true;   // the default cell font, tinted for this draw
                    }
                }
                // A text that would pass the table's right edge is left out entirely, not clipped.
                // Its width is taken in the measuring font, as for truncation and icon placement.
                if (f && col.left + widthIn(fontSet, fonts[kTableFontMeasure], cellRef.text.c_str()) <= x + width) {
                    if (tinted)
                        f->drawTextColoured(cellRef.text.c_str(), static_cast<float>(col.left), static_cast<float>(cy),
                                            static_cast<std::int32_t>(colour), false, nullptr);
                    else
                        f->drawText(cellRef.text.c_str(), static_cast<float>(col.left), static_cast<float>(cy));
                }
            }
            drawIcons(cellRef, col, r, c, cy, false, fontSet);
        }
        lineY += step;
    }
    // The hovered cell last, in the hover font.
    if (hoverRow >= first && hoverRow <= last && hoverColumn != 0 && pointerX >= x && pointerX <= x + width + thumbWidth &&
        pointerY >= y && pointerY <= y + height - 2) {
        const TableColumn& col = columns[static_cast<std::size_t>(hoverColumn)];
        TableCell& c = rows[static_cast<std::size_t>(hoverRow)]->cells[static_cast<std::size_t>(hoverColumn)];
        // Must give the same height as lineY in the loop above, so that the hover version covers
        // the normal one. For hovered row 8 with row 6 on top, that is two steps down.
        const std::int32_t cy = y + extraTop + (hoverRow - first) * step;
        if (GuiFont* f = fontOf(fontSet, fonts[kTableFontHover]); f && !c.text.empty())
            f->drawText(c.text.c_str(), static_cast<float>(col.left), static_cast<float>(cy));
        // The second pass over this cell also redoes its hot icon record, now with the hovered
        // state.
        drawIcons(c, col, hoverRow, hoverColumn, cy, true, fontSet);
    }
    // The scroll thumb.
    if (barX != 0) {
        if (thumbPicture.isLoaded()) {
            thumbPicture.stretchTo(barX, thumbY, barX + thumbPicture.width(), thumbY + thumbHeight);
        } else if (primitives) {
            primitives->drawRect(static_cast<float>(barX), static_cast<float>(thumbY), static_cast<float>(barX + thumbWidth),
                                 static_cast<float>(thumbY + thumbHeight), 0.3f, 0.3f, 0.3f, 0.8f);
        }
    }
}
