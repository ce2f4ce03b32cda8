// GuiListBox: a drop-down list, a closed box showing the choice that opens into a column of rows
// of text with optional icons, scrolls when it holds more items than rows, and reports the choice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/gui/sprite.h"

class FontSet;

constexpr std::int32_t kListBoxMaxItems = 512;

// The frame's input as a list box sees it.
struct ListBoxInput {
    std::int32_t pointerX = 0, pointerY = 0;
    bool click = false;
    std::int32_t scrollUp = 0, scrollDown = 0;
};

// What a list box's update hands back: whether it used the pointer and the item chosen (-1 none).
struct ListBoxUpdate {
    bool used = false;
    std::int32_t chosen = -1;
    bool placeholder = false;
    std::int32_t tipNumber = 0;
};

class GuiListBox {
public:
    GuiListBox(std::int32_t pictureNumber, std::int32_t id, std::int32_t alpha, std::int32_t x, std::int32_t y,
               std::int32_t state, const char* defaultText, std::int32_t tipNumber, std::int32_t extraWidth,
               bool iconsFirst, FontSet* fonts);
    GuiListBox(const GuiListBox&) = delete;
    GuiListBox& operator=(const GuiListBox&) = delete;

    // Frees the items; the default text becomes item 0.
    void empty();
    bool setItem(std::int32_t index, const char* text, std::int32_t iconNumber);
    void select(std::int32_t index);
    void setRows(std::int32_t rows, bool atEnd);
    std::int32_t selection() const { return selected == placeholderIndex && placeholderIndex != 0 ? 0 : selected; }
    ListBoxUpdate update(const ListBoxInput& in, std::int32_t screenHeight);
    // True while the list is open and the point is on it: its rows take that point's click.
    bool openOver(std::int32_t px, std::int32_t py) const;
    void draw(FontSet* fonts, std::int32_t screenHeight);
    // Widths from the widest item (first draw after set-up or emptying).
    void layout(FontSet* fonts);
    // Pixels from one row to the next.
    std::int32_t rowStep() const;
    std::int32_t boxHeight() const;
    const std::string& itemText(std::int32_t index) const { return items_[static_cast<std::size_t>(index)].text; }

    std::int32_t id;
    std::int32_t x, y;
    float rowScale = 1;
    std::int32_t textLift = 0;
    Sprite boxPicture, rowPicture, arrowUp, arrowDown;
    std::int32_t font = 10, hoverFont = 14;
    std::int32_t textTop = 1;
    bool iconsFirst;
    std::int32_t selected = 0;
    std::int32_t alpha;
    std::int32_t itemCount = 0;
    std::int32_t state;   // 0 closed, 1 open, 2 hidden
    std::int32_t hovered = 0;
    std::int32_t placeholderIndex = 0;
    std::int32_t visibleRows = 0;
    std::int32_t scroll = 0;
    std::string defaultText;
    std::int32_t tipNumber;
    bool openAtEnd = false;
    bool laidOut = false;
    std::int32_t textWidth = 0, width = 0;
    std::int32_t gap = 3, buttonWidth = 10, textInset = 8;
    std::int32_t extraWidth;
    std::int32_t tallestIcon = 0, largestIcon = 0;
    float iconScale = 1;

private:
    struct Item {
        std::string text;
        std::unique_ptr<Sprite> icon;
    };
    void drawCut(Sprite& picture, std::int32_t top);
    Sprite* iconOf(std::int32_t index) const;

    std::array<Item, kListBoxMaxItems + 1> items_;
    Sprite* selectedIcon_ = nullptr;   // item 0's icon: the selected item's, not owned
    std::int32_t fallbackRowHeight_ = 20;
};
