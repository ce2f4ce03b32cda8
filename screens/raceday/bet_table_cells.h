// Table and message helpers of the two betting screens.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace betcells {

// Columns 1.. of the current table with the widths; zero-width columns hold values unseen.
void defineColumns(std::initializer_list<std::int32_t> widths, std::initializer_list<std::int32_t> hoverable,
                   bool sortable);
// Row 0 of a table holds its column headers; GUI text 1 is a blank header.
void setHeaders(std::int32_t tableId, std::initializer_list<std::int32_t> guiTexts,
                std::initializer_list<const char*> fallbacks);
void icon(std::int32_t number, std::int32_t row, std::int32_t column);
// The currency sign before whole money units.
std::string money(std::int64_t amount);
// A facade's refusal or a screen's own notice, in the betting screens' message style.
void message(const char* text, std::int32_t style = 3);
std::int32_t rowHeight();
// Scrolls the table back to the first shown row a handler saved (1-based, as
// GuiManager::tableFirstVisibleRow answers it); rebuilding then keeps the table where it was.
void restoreFirstRow(std::int32_t tableId, std::int32_t firstRow);
// The stake typed into the field goes on the slip when positive; true when it did.
bool takeStake(std::int32_t fieldId);

}  // namespace betcells
