// The GUI manager's data-table operations: creating, filling, sorting, scrolling and reading
// tables, the per-frame table pass and the frame's table event.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"

namespace {

// Tables are kept by id, and addTable makes one current, new or not. Column definitions, captions,
// colours and text lines then act on the current table, while other calls look a table up by id,
// some of them taking 0 for the current one. Each frame tablePass updates and draws the visible
// tables and records at most one click and one hover, which takeTableEvent hands out and clears.
// Fonts chosen with setTableFonts serve the next addTable, which then puts these defaults back.
constexpr std::array<std::int32_t, 11> kDefaultTableFonts{0, 38, 37, 39, 25, 25, 42, 43, 44, 45, 46};
constexpr std::int32_t kMaxWrappedRows = 100;
// A sort key is the mode times 10000 plus the column, so this is mode 1 with the column still to
// be added: 10003 is mode 1 on column 3.
constexpr std::int32_t kSortAscendingKey = 10000;

// Both ends are included. This only bounds the request; the table's cell() still decides whether
// the cell exists.
bool readableRow(std::int32_t row) { return row >= 0 && row <= kTableReadableRows; }

}  // namespace

// Icons are cached by id, scale and tint together, so cells asking for the same combination share
// one sprite. Changing a returned sprite would change it in all of those cells. The cache owns the
// sprites, and deleteTables leaves them in place.
Sprite* GuiManager::tableIcon(std::int32_t iconId, float scale, int red, int green, int blue) {
    std::unique_ptr<Sprite>& s = tableIcons_[{iconId, scale, red, green, blue}];
    if (!s) {
        // A missing file stays an empty picture, so it is not looked for again.
        s = std::make_unique<Sprite>();
        const std::string name = "gfx//tables//bmp//" + std::to_string(iconId) + ".png";
        s->load(name.c_str(), 255);
        s->setScale(scale);
        if (red != 255 || green != 255 || blue != 255) s->setTint(red, green, blue);
    }
    return s.get();
}

DataTable* GuiManager::findTable(std::int32_t tableId) {
    for (auto& t : tables_)
        if (t->id == tableId) return t.get();
    return nullptr;
}

// Returns true only for a new table. For an id that exists, the rows are reset and the table
// becomes current, but the position, size, style and fonts passed in are not applied to it.
bool GuiManager::addTable(std::int32_t id, std::int32_t frameStyle, std::int32_t pictureSet, std::int32_t x, std::int32_t y,
                          std::int32_t width, std::int32_t height, std::int32_t rowCount, std::int32_t columnCount,
                          std::int32_t rowHeight, std::int32_t, bool twoLineRows, std::int32_t thumbPicture, std::int32_t,
                          std::int32_t frameAlpha, std::int32_t, std::int32_t, bool headerBar, std::int32_t) {
    if (DataTable* existing = findTable(id)) {
        existing->resetRows(rowCount);
        currentTable_ = existing;
        if (existing->backPicture.isLoaded() && canvas_) {
            beginOffscreen();
            // Repaints the stored background over the rows left on the canvas. The right edge
            // stops ten pixels short of the table's width: x 100 and width 400 cover 100 to 490.
            existing->backPicture.stretchTo(existing->x, existing->y, existing->x + existing->width - 10,
                                            existing->y + existing->height);
        }
        // The pending fonts are dropped here as well, otherwise a choice meant for this table
        // would reach the next new one.
        tableFonts_ = kDefaultTableFonts;
        return false;
    }
    tables_.push_back(std::make_unique<DataTable>(id, frameStyle, pictureSet, x, y, width, height, rowCount, columnCount,
                                                  rowHeight, twoLineRows, thumbPicture, frameAlpha, headerBar, tableFonts_));
    currentTable_ = tables_.back().get();
    // Taken from the table rather than the argument, so it matches the height the table really
    // uses.
    lastTableRowHeight_ = currentTable_->rowHeight;
    tableFonts_ = kDefaultTableFonts;
    // The frame and background are drawn once, into the GUI canvas.
    if (canvas_) {
        beginOffscreen();
        currentTable_->drawFrame(fonts_.get(), primitives_.get());
    }
    return true;
}

bool GuiManager::defineTableColumn(std::int32_t column, std::int32_t width, std::uint32_t colour, bool hoverable,
                                   bool sortable, std::int32_t tipNumber, std::int32_t sortBy, bool truncate, bool shown,
                                   std::int32_t tutorialNumber, std::int32_t tutorialSide, std::int32_t tutorialOffset) {
    DataTable* t = currentTable_;
    // Columns count from 1, so a number of 0 or one past columnCount changes nothing.
    if (t && column >= 1 && column <= t->columnCount) {
        TableColumn& c = t->columns[static_cast<std::size_t>(column)];
        c.width = width;
        c.colour = colour;
        c.hoverable = hoverable;
        c.sortable = sortable;
        c.tipNumber = tipNumber;
        c.sortBy = sortBy;
        c.truncate = truncate;
        c.shown = shown;
        c.tutorialNumber = tutorialNumber;
        c.tutorialSide = tutorialSide;
        c.tutorialOffset = tutorialOffset;
    }
    // Offered even if the column was refused. Of the hints offered, the lowest one not yet seen
    // becomes the tutorial step, as offerTutorialStep takes only values below the current step.
    offerTutorialStep(tutorialNumber);
    return false;
}

// Table id 0 means the current table here and in the other calls that test for it. Calls that go
// straight to findTable look 0 up like any other id.
bool GuiManager::setTableCellText(std::int32_t row, std::int32_t column, const char* text, std::int32_t tableId) {
    DataTable* t = tableId == 0 ? currentTable_ : findTable(tableId);
    return t && t->setText(row, column, text, fonts_.get());
}

bool GuiManager::setTableCellNumber(std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t tableId) {
    DataTable* t = tableId == 0 ? currentTable_ : findTable(tableId);
    return t && t->setNumber(row, column, number);
}

bool GuiManager::putTableCellNumber(std::int32_t row, std::int32_t column, std::int32_t number, std::int32_t tableId) {
    return setTableCellNumber(row, column, number, tableId);
}

bool GuiManager::setTableCellNumberById(std::int32_t tableId, std::int32_t row, std::int32_t column, std::int32_t number) {
    return setTableCellNumber(row, column, number, tableId);
}

bool GuiManager::addTableCellIcon(std::int32_t iconId, std::int32_t row, std::int32_t column, std::int32_t, std::int32_t,
                                  Sprite* picture, std::int32_t offset, float scale, int red, int green, int blue,
                                  bool overlap) {
    DataTable* t = currentTable_;
    // On this return a picture passed in has not been touched or handed over, so it is still the
    // caller's.
    if (!t || !t->cell(row, column)) return false;
    if (picture == nullptr) {
        // A scale of 0 means unscaled. It is turned into 1 before the lookup, so 0 and 1 share one
        // cached sprite.
        Sprite* s = tableIcon(iconId, scale == 0 ? 1.0f : scale, red, green, blue);
        return t->addIcon(row, column, s, true, iconId, offset, overlap);
    }
    // A passed picture is scaled and tinted in place, unlike a cached icon, which has a sprite for
    // each combination.
    picture->setScale(scale == 0 ? 1.0f : scale);
    if (red != 255 || green != 255 || blue != 255) picture->setTint(red, green, blue);
    return t->addIcon(row, column, picture, false, iconId, offset, overlap);
}

// Puts an icon in place of the cell's last one, or adds it if the cell has none.
bool GuiManager::addTableCellIconById(std::int32_t tableId, std::int32_t iconId, std::int32_t row, std::int32_t column,
                                      std::int32_t, std::int32_t, Sprite* picture) {
    DataTable* t = findTable(tableId);
    TableCell* c = t ? t->cell(row, column) : nullptr;
    if (!c) return false;
    if (iconId == 0 && !picture) {
        t->clearIcons(row, column);
        // False is returned although the icons were cleared, so it does not mean the cell was
        // missing.
        return false;
    }
    Sprite* s = picture ? picture : tableIcon(iconId, 1.0f, 255, 255, 255);
    if (c->iconCount > 0) {
        // Only the last icon is exchanged; earlier ones stay, and so do its offset and overlap.
        CellIcon& last = c->icons[static_cast<std::size_t>(c->iconCount - 1)];
        // The icon takes ownership of a passed picture. With a null picture this frees the one it
        // owned before, and the new sprite stays with the icon cache.
        last.owned.reset(picture);
        last.picture = s;
        last.value = iconId;
        return true;
    }
    return t->addIcon(row, column, s, picture == nullptr, iconId, 0, false);
}

// With replace set the cell's last icon is exchanged; without it the icon is added after those
// already there.
bool GuiManager::addTableCellIconFlag(std::int32_t tableId, std::int32_t iconId, std::int32_t row, std::int32_t column,
                                      std::int32_t a, std::int32_t b, Sprite* picture, bool replace) {
    if (replace) return addTableCellIconById(tableId, iconId, row, column, a, b, picture);
    DataTable* t = findTable(tableId);
    if (!t || !t->cell(row, column)) return false;
    if (picture != nullptr) return t->addIcon(row, column, picture, false, iconId, 0, false);
    return t->addIcon(row, column, tableIcon(iconId, 1.0f, 255, 255, 255), true, iconId, 0, false);
}

bool GuiManager::setTableCellSprite(Sprite* sprite, std::int32_t row, std::int32_t column, std::int32_t tableId,
                                    std::int32_t offset) {
    DataTable* t = tableId == 0 ? currentTable_ : findTable(tableId);
    if (!t || !sprite) return false;
    // The sprite goes in with the same flag as the cached icons, which the table does not own, and
    // with an icon value of 0.
    return t->addIcon(row, column, sprite, true, 0, offset, false);
}

void GuiManager::setTableCellColour(std::int32_t row, std::int32_t column, std::uint32_t colour) {
    if (!currentTable_) return;
    if (TableCell* c = currentTable_->cell(row, column)) c->colour = colour;
}

void GuiManager::setTableCaption(const char* text, std::int32_t, bool plain) {
    if (!currentTable_) return;
    currentTable_->captionText = text ? text : "";
    currentTable_->captionPlain = plain;
}

// Wraps the text to the table's width and gives each line a row of its own, added below the
// existing rows, in column 1.
void GuiManager::addTableTextLines(const char* text) {
    DataTable* t = currentTable_;
    if (!t || !text) return;
    std::vector<std::string> lines;
    // Three inner margins are left free: a table 400 wide with a margin of 10 wraps at 370.
    const std::int32_t inner = t->width - 3 * t->innerMargin;
    GuiFont* font = fonts_ ? &fonts_->entry(t->fonts[kTableFontMeasure]) : nullptr;
    if (font && font->face()) {
        font->wrapLines(text, 0, inner, &lines, false, kMaxWrappedRows);
    } else {
        // Without a loaded font nothing can be measured, so the text goes in as one unwrapped row.
        lines.emplace_back(text);
    }
    std::int32_t added = 0;
    for (const std::string& line : lines) {
        if (added++ >= kMaxWrappedRows) break;
        const std::int32_t row = t->appendRow();
        t->setText(row, 1, line.c_str(), fonts_.get());
    }
}

// Sets fonts for the next new table, so it must come before addTable; tables that exist keep
// theirs. A 0 leaves that font as it is.
void GuiManager::setTableFonts(std::uint32_t, std::int32_t caption, std::int32_t measuring, std::int32_t cell,
                               std::int32_t hover) {
    if (caption) tableFonts_[kTableFontCaption] = caption;
    if (measuring) tableFonts_[kTableFontMeasure] = measuring;
    if (cell) tableFonts_[kTableFontCell] = cell;
    if (hover) tableFonts_[kTableFontHover] = hover;
}

void GuiManager::setTableFontSet(std::int32_t caption, std::int32_t measuring, std::int32_t cell, std::int32_t hover,
                                 std::int32_t header, std::int32_t colour6, std::int32_t colour7, std::int32_t colour8) {
    if (!currentTable_) return;
    auto& f = currentTable_->fonts;
    // Listed in slot order, not parameter order: caption is the first argument but goes to slot 4.
    // Slot 0 is not written, and a 0 elsewhere keeps the table's present font.
    const std::int32_t given[] = {0, measuring, cell, hover, caption, header, colour6, colour7, colour8};
    for (std::size_t i = 1; i < std::size(given); ++i)
        if (given[i]) f[i] = given[i];
}

// Runs the layout only; the per-frame drawing is done by tablePass.
void GuiManager::drawTable(std::int32_t tableId) {
    DataTable* t = tableId == 0 ? currentTable_ : findTable(tableId);
    if (!t) return;
    if (canvas_ && g_renderTarget.state() != 1) beginOffscreen();
    t->layout();
}

// Splits the key into mode and column: 20003 is mode 2 on column 3, while 30001 is refused because
// its mode is above 2. A key such as 10000, with column 0, stores the mode but sorts nothing.
void GuiManager::setTableSortKey(std::int32_t key) {
    if (key <= 0 || key / 10000 > 2 || !currentTable_) return;
    currentTable_->sortMode = key / 10000;
    const std::int32_t column = key % 10000;
    if (column >= 1 && column <= currentTable_->columnCount) currentTable_->sort(column);
}

// Packs mode and column in the form setTableSortKey accepts, so a sort can be read and applied
// again later. Mode 0 gives 0.
std::int32_t GuiManager::tableSortKey(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    if (!t || t->sortMode == 0) return 0;
    return t->sortMode * 10000 + t->sortColumn;
}

void GuiManager::sortTableAscending(std::int32_t column) {
    if (!currentTable_) return;
    setTableSortKey(kSortAscendingKey + column);
    // All columns lose their sortable flag, so define them before this call; defining one
    // afterwards sets its flag anew.
    for (TableColumn& c : currentTable_->columns) c.sortable = false;
}

void GuiManager::sortTableNumeric(std::int32_t tableId, std::int32_t column) {
    if (DataTable* t = findTable(tableId)) t->sortNumericDescending(column);
}

// Also makes the table current, so later calls on the current table act on this one.
void GuiManager::scrollTableToEnd(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    if (!t) return;
    currentTable_ = t;
    t->scrollToEnd();
}

// Despite the name, the offset is in pixels, as is the one tableScrollRow returns. scrollTableRows
// is the call that counts in rows.
void GuiManager::setTableScrollRow(std::int32_t tableId, std::int32_t pixels) {
    if (DataTable* t = findTable(tableId)) t->setScrollOffset(pixels);
}

void GuiManager::scrollTableRows(std::int32_t tableId, std::int32_t rows) {
    // The offset is absolute, not added to the present one: 3 rows with a step of 20 put the table
    // at 60.
    if (DataTable* t = findTable(tableId)) t->setScrollOffset(rows * t->rowStep());
}

std::int32_t GuiManager::tableScrollRow(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    return t ? t->scrollOffset : 0;
}

std::int32_t GuiManager::tableFirstVisibleRow(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    // Rows count from 1, and a partly hidden row is still the first: with a step of 20, offset 60
    // gives row 4 and offset 50 gives row 3.
    return t ? t->scrollOffset / t->rowStep() + 1 : 0;
}

std::int32_t GuiManager::tableRowCount(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    return t ? t->rowCount : 0;
}

// Makes the table current as well, which the number and icon readers do not. Missing and empty
// cells both give null. The pointer leads into the cell's own string, so copy the text before
// changing the cell or deleting the table.
const char* GuiManager::tableCellText(std::int32_t tableId, std::int32_t row, std::int32_t column) {
    DataTable* t = findTable(tableId);
    if (!t || !readableRow(row)) return nullptr;
    currentTable_ = t;
    const TableCell* c = t->cell(row, column);
    return c && !c->text.empty() ? c->text.c_str() : nullptr;
}

std::uint32_t GuiManager::tableCellNumber(std::int32_t tableId, std::int32_t row, std::int32_t column) {
    DataTable* t = findTable(tableId);
    if (!t || !readableRow(row)) return 0;
    const TableCell* c = t->cell(row, column);
    // Only the leading digits count: "12 kg" gives 12, "1,200" gives 1, and text that starts with
    // a letter gives 0.
    return c && !c->text.empty() ? static_cast<std::uint32_t>(std::strtoul(c->text.c_str(), nullptr, 10)) : 0;
}

Sprite* GuiManager::tableCellIcon(std::int32_t tableId, std::int32_t row, std::int32_t column) {
    DataTable* t = findTable(tableId);
    if (!t || !readableRow(row)) return nullptr;
    const TableCell* c = t->cell(row, column);
    // Only the first icon is reported, however many the cell has.
    return c && c->iconCount > 0 ? c->icons[0].picture : nullptr;
}

bool GuiManager::tableCellHasIcon(std::int32_t tableId, std::int32_t row, std::int32_t column) {
    return tableCellIcon(tableId, row, column) != nullptr;
}

std::int32_t GuiManager::findTableRow(std::int32_t tableId, std::int32_t tag) {
    DataTable* t = findTable(tableId);
    return t ? t->findRow(tag) : 0;
}

std::int32_t GuiManager::tableBottom(std::int32_t tableId) {
    DataTable* t = findTable(tableId);
    return t ? t->y + t->height : 0;
}

void GuiManager::setTableMarkedRow(std::int32_t row) {
    if (currentTable_) currentTable_->markedRow = row;
}

void GuiManager::setTableColumnTip(std::int32_t tableId, std::int32_t column, std::int32_t tipNumber) {
    DataTable* t = findTable(tableId);
    if (t && column >= 1 && column <= t->columnCount) t->columns[static_cast<std::size_t>(column)].tipNumber = tipNumber;
}

void GuiManager::setTableColumnHoverable(std::int32_t tableId, std::int32_t column, bool hoverable) {
    DataTable* t = findTable(tableId);
    if (t && column >= 1 && column <= t->columnCount) t->columns[static_cast<std::size_t>(column)].hoverable = hoverable;
}

void GuiManager::setTableVisible(std::int32_t tableId, bool visible) {
    if (DataTable* t = findTable(tableId)) t->visible = visible;
}

// Turns the current table into an empty one with a single column across its full width. Tips,
// hints, colours and sort flags of the old columns go too, so columns must be defined again.
void GuiManager::resetTableColumns() {
    DataTable* t = currentTable_;
    if (!t) return;
    t->resetRows(0);
    t->columnCount = 1;
    t->columns = {};
    t->columns[1].width = t->width;
}

bool GuiManager::hasTable(std::int32_t tableId) { return findTable(tableId) != nullptr; }

// A click takes precedence: the row and column are then the clicked ones and the icon value is 0.
// Otherwise they describe what is under the pointer. The result is the clicked table's id, or 0.
std::int32_t GuiManager::takeTableEvent(std::int32_t& rowTag, std::int32_t& column, std::int32_t& hoveredTable,
                                        std::int32_t& iconValue) {
    std::int32_t result = 0;
    if (clickedTable_ != 0) {
        result = clickedTable_;
        rowTag = clickedTableTag_;
        column = clickedTableColumn_;
        iconValue = 0;
    } else {
        rowTag = hoveredTableTag_;
        column = hoveredTableColumn_;
        iconValue = hoveredTableIcon_;
    }
    hoveredTable = hoveredTable_;
    // Both events are cleared once read, so a second call in the same frame finds nothing.
    clickedTable_ = clickedTableTag_ = clickedTableColumn_ = 0;
    hoveredTable_ = hoveredTableTag_ = hoveredTableColumn_ = hoveredTableIcon_ = 0;
    return result;
}

void GuiManager::deleteTables() {
    tables_.clear();
    // currentTable_ would point at a freed table, and the stored events would name tables that are
    // gone.
    currentTable_ = nullptr;
    clickedTable_ = clickedTableTag_ = clickedTableColumn_ = 0;
    hoveredTable_ = hoveredTableTag_ = hoveredTableColumn_ = hoveredTableIcon_ = 0;
}

void GuiManager::tablePass(bool pointerBlocked) {
    // Events last one pass: those that takeTableEvent has not fetched by now are lost.
    hoveredTable_ = hoveredTableTag_ = hoveredTableColumn_ = hoveredTableIcon_ = 0;
    clickedTable_ = clickedTableTag_ = clickedTableColumn_ = 0;
    bool clickTaken = false;
    DataTable* iconTable = nullptr;
    const bool held = leftHeld_ != 0 || isLeftButtonDown();
    for (auto& owned : tables_) {
        DataTable& t = *owned;
        if (!t.visible) continue;
        // Once a table has taken the click, those after it are not updated this frame, though they
        // are still drawn. A blocked pointer holds back the updates of all of them in the same
        // way.
        if (!clickTaken && !pointerBlocked) {
            const TableUpdateResult r = t.update(pointerX_, pointerY_, leftClick_ != 0, held, scrollUp_, scrollDown_);
            // A click on the bar is used up here without being recorded as a table event.
            if (r.overBar && leftClick_) clickTaken = true;
            if (r.sorted) playSound(1);
            if (r.tipNumber != 0) tipNumber_ = r.tipNumber;
            if (r.clickedColumn != 0) {
                const std::int32_t hint = t.columns[static_cast<std::size_t>(r.clickedColumn)].tutorialNumber;
                // Clicking a column marks its hint as seen, so offerTutorialStep can move on to
                // another.
                if (tutorial_ && hint != 0) tutorial_->setHintSeen(hint, tutorialStep_);
                clickedTable_ = t.id;
                clickedTableTag_ = r.clickedTag;
                clickedTableColumn_ = r.clickedColumn;
                clickTaken = true;
            } else if (hoveredTable_ == 0 && r.hoverColumn != 0) {
                hoveredTable_ = t.id;
                hoveredTableTag_ = r.hoverTag;
                hoveredTableColumn_ = r.hoverColumn;
            }
        }
        t.draw(fonts_.get(), primitives_.get());
        if (tutorial_) {
            for (std::int32_t c = 1; c <= t.columnCount; ++c) {
                const TableColumn& col = t.columns[static_cast<std::size_t>(c)];
                if (col.tutorialNumber == 0) continue;
                // A hint shows while it is the current step. Those below kTutorialFirstStepHint,
                // which offerTutorialStep turns away, also show while the step is 999. The hint
                // gets three quarters of the column's width: 60 for a column of 80.
                if (col.tutorialNumber == tutorialStep_ || (col.tutorialNumber < kTutorialFirstStepHint && tutorialStep_ == 999))
                    tutorial_->drawHint(col.tutorialNumber, col.tutorialSide, col.left, t.y + col.tutorialOffset, pointerX_,
                                        pointerY_, col.width * 3 / 4, 0);
            }
        }
        // Read after the table is drawn. Here the last table with a value wins, unlike the hover
        // above, where the first one does.
        if (t.hotIconValue != 0) iconTable = &t;
    }
    if (iconTable) hoveredTableIcon_ = iconTable->hotIconValue;
}
