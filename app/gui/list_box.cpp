// The drop-down list box: set-up, items and icons, selection, the pointer update and drawing.
#include "app/gui/list_box.h"

#include <algorithm>

#include "app/gui/gui_font.h"

namespace {

// Keeps an array of items whose slot 0 holds what the closed box shows, while real items start at
// 1. setItem marks the widths stale, and the next draw of a visible box runs layout; until the
// first one the width is 0, so update has almost nothing to hit. select copies the choice into
// slot 0, and update calls it for clicks and wheel steps. Hit tests and drawing share rowStep, so
// the row under the pointer is the row painted. draw also changes state: it can move scroll and
// lower visibleRows.
GuiFont* fontOf(FontSet* fonts, std::int32_t number) {
    if (!fonts || number <= 0 || number >= kFontSetSize) return nullptr;
    GuiFont& f = fonts->entry(number);
    return f.face() ? &f : nullptr;
}

constexpr std::int32_t kIconTextGap = 8;
constexpr std::int32_t kIconFirstGap = 3;
constexpr std::int32_t kBounds = 4;

}  // namespace

GuiListBox::GuiListBox(std::int32_t pictureNumber, std::int32_t id_, std::int32_t alpha_, std::int32_t x_, std::int32_t y_,
                       std::int32_t state_, const char* defaultText_, std::int32_t tipNumber_, std::int32_t extraWidth_,
                       bool iconsFirst_, FontSet* fonts)
    : id(id_), x(x_), y(y_), iconsFirst(iconsFirst_), alpha(alpha_), state(state_),
      defaultText(defaultText_ ? defaultText_ : ""), tipNumber(tipNumber_), extraWidth(extraWidth_) {
    if (defaultText.size() > 99) defaultText.resize(99);
    // Picture number 3 loads 3.png for the box, 3b.png for the rows, and 3_au.png and 3_ad.png for
    // the arrows.
    const std::string base = "gfx//lb//" + std::to_string(pictureNumber);
    boxPicture.load((base + ".png").c_str(), alpha);
    rowPicture.load((base + "b.png").c_str(), alpha);
    arrowUp.load((base + "_au.png").c_str(), alpha);
    arrowDown.load((base + "_ad.png").c_str(), alpha);
    std::int32_t hello = 0;
    // The font member still has its default of 10 here; assigning another number later does not
    // redo this measurement or the row scale.
    if (GuiFont* f = fontOf(fonts, font)) {
        std::int32_t w = 0;
        f->measure("Hello", &w, &hello);
    }
    // Without row pictures the rows are as high as the text needs.
    fallbackRowHeight_ = std::max<std::int32_t>(hello + 4, 12);
    const std::int32_t rowH = rowPicture.isLoaded() ? rowPicture.height() : fallbackRowHeight_;
    // Rows only ever grow: a 20-pixel text on an 18-pixel row picture gives 20 / 16 = 1.25 and
    // lifts the text one pixel. The rowH > 2 test keeps the divisor positive. Fallback rows
    // already have 4 pixels to spare and stay at scale 1.
    if (hello > rowH - 2 && rowH > 2) {
        rowScale = static_cast<float>(hello) / static_cast<float>(rowH - 2);
        textLift = rowScale >= 1.1f ? -1 : 0;
    }
    items_[0].text = defaultText;
}

// One pixel less than the drawn height, so neighbouring rows share an edge: an 18-pixel picture at
// scale 1.25 is drawn 22 high and stepped by 21. The minimum of 1 matters because update divides
// by this value.
std::int32_t GuiListBox::rowStep() const {
    const std::int32_t rowH = rowPicture.isLoaded() ? rowPicture.height() : fallbackRowHeight_;
    return std::max<std::int32_t>(1, static_cast<std::int32_t>(static_cast<float>(rowH) * rowScale) - 1);
}

std::int32_t GuiListBox::boxHeight() const {
    const std::int32_t h = boxPicture.isLoaded() ? boxPicture.height() : fallbackRowHeight_;
    return static_cast<std::int32_t>(static_cast<float>(h) * rowScale);
}

// Also brings a hidden box back as closed. The row limit and the icon scale are kept.
void GuiListBox::empty() {
    for (Item& item : items_) {
        item.text.clear();
        item.icon.reset();
    }
    // This pointer refers to an icon the loop has just freed, so it must not outlive it.
    selectedIcon_ = nullptr;
    items_[0].text = defaultText;
    itemCount = 0;
    state = 0;
    hovered = 0;
    placeholderIndex = 0;
    selected = 0;
    laidOut = false;
}

Sprite* GuiListBox::iconOf(std::int32_t index) const {
    if (index == 0) return selectedIcon_;
    return items_[static_cast<std::size_t>(index)].icon.get();
}

// Slot 0 is refused because select owns it. The count follows the highest index, so setting item 5
// in an empty list gives five rows, the first four blank. An iconNumber of 0 leaves an earlier
// icon in place.
bool GuiListBox::setItem(std::int32_t index, const char* text, std::int32_t iconNumber) {
    if (index < 1 || index > kListBoxMaxItems) return false;
    Item& item = items_[static_cast<std::size_t>(index)];
    item.text = text ? text : "";
    itemCount = std::max(itemCount, index);
    laidOut = false;
    if (iconNumber != 0) {
        // The assignment below destroys the old sprite, which the closed box may still be pointing
        // at.
        if (selectedIcon_ == item.icon.get()) selectedIcon_ = nullptr;
        item.icon = std::make_unique<Sprite>();
        item.icon->load(("gfx//tables//bmp//" + std::to_string(iconNumber) + ".png").c_str(), 255);
        const std::int32_t h = item.icon->height();
        const std::int32_t rowH = rowPicture.isLoaded() ? rowPicture.height() : fallbackRowHeight_;
        // One scale serves all icons and follows the tallest: with 18-pixel rows, a 34-pixel icon
        // sets 17 / 34 = 0.5, and a 10-pixel icon is then drawn at half size too.
        if (h > tallestIcon) {
            tallestIcon = h;
            iconScale = 1;
            if (h > rowH - 1 && h > largestIcon) iconScale = static_cast<float>(rowH - 1) / static_cast<float>(tallestIcon);
        }
        largestIcon = std::max(largestIcon, h);
    }
    return true;
}

// Out-of-range indexes are clamped, so 9 in a list of five selects item 5. An open list closes,
// but a hidden one stays hidden.
void GuiListBox::select(std::int32_t index) {
    const std::int32_t n = std::clamp<std::int32_t>(index, 0, itemCount);
    hovered = selected = n;
    const std::string& t = items_[static_cast<std::size_t>(n)].text;
    // The placeholder and items without text show the default text, although selected keeps their
    // index; selection() turns the placeholder into 0.
    items_[0].text = (n != 0 && n != placeholderIndex && !t.empty()) ? t : defaultText;
    selectedIcon_ = n == 0 ? nullptr : items_[static_cast<std::size_t>(n)].icon.get();
    hovered = 0;
    if (state != 2) state = 0;
}

// Zero or fewer rows means no limit. atEnd takes effect when update opens the list, not here.
void GuiListBox::setRows(std::int32_t rows, bool atEnd) {
    visibleRows = std::max<std::int32_t>(0, rows);
    openAtEnd = atEnd;
    scroll = 0;
}

bool GuiListBox::openOver(std::int32_t px, std::int32_t py) const {
    if (state != 1) return false;
    // The extra step counts the box's own line: five items at a step of 21 reach 6 * 21 + 4 = 130
    // pixels below y. There is no margin above the box.
    return px >= x - kBounds && px <= x + width + kBounds && py >= y && py <= y + rowStep() * (itemCount + 1) + kBounds;
}

ListBoxUpdate GuiListBox::update(const ListBoxInput& in, std::int32_t) {
    ListBoxUpdate out;
    if (state == 2) return out;
    const std::int32_t px = in.pointerX, py = in.pointerY;
    if (state == 0) {
        if (px < x || px > x + width || py < y || py > y + boxHeight()) return out;
        if (tipNumber != 0) out.tipNumber = tipNumber;
        if (in.click) {
            state = 1;
            // With 20 items, 8 rows and openAtEnd set, scroll starts at 12 and the rows show items
            // 13 to 20.
            scroll = (openAtEnd && visibleRows > 0) ? std::max<std::int32_t>(0, itemCount - visibleRows) : 0;
            out.used = true;
        } else if (in.scrollUp != 0 && itemCount > 0) {
            // With nothing selected, either wheel direction lands on item 1. At the ends of the
            // list the same item is reported again.
            select(std::max<std::int32_t>(1, selected - 1));
            out.chosen = selected;
        } else if (in.scrollDown != 0 && itemCount > 0) {
            select(std::min<std::int32_t>(itemCount, selected + 1));
            out.chosen = selected;
        }
        if (out.chosen == placeholderIndex && placeholderIndex != 0) {
            out.chosen = 0;
            out.placeholder = true;
        }
        return out;
    }
    const std::int32_t step = rowStep();
    const std::int32_t shown = visibleRows > 0 ? std::min(visibleRows, itemCount) : itemCount;
    // Leaving the open list closes it without a choice, and used stays false even if the button
    // was clicked.
    if (!openOver(px, py)) {
        state = 0;
        hovered = 0;
        return out;
    }
    out.used = true;
    if (visibleRows > 0 && itemCount > visibleRows) {
        if (in.scrollUp != 0 && scroll > 0) --scroll;
        else if (in.scrollDown != 0 && scroll + visibleRows < itemCount) ++scroll;
    }
    // Row 0 is the box itself. At a step of 21, a pointer 50 pixels below y is on row 2, which is
    // item 14 when scroll is 12.
    const std::int32_t rowIndex = (py - y) / step;
    hovered = (rowIndex >= 1 && rowIndex <= shown) ? std::min(itemCount, rowIndex + scroll) : 0;
    if (in.click) {
        if (hovered >= 1) {
            // Copied first because select resets hovered to 0.
            const std::int32_t item = hovered;
            select(item);
            out.chosen = item;
            if (item == placeholderIndex) {
                out.chosen = 0;
                out.placeholder = true;
            }
        }
        state = 0;
        hovered = 0;
    }
    return out;
}

void GuiListBox::layout(FontSet* fonts) {
    GuiFont* f = fontOf(fonts, font);
    auto widthOf = [&](const std::string& s) { return f ? f->measure(s.c_str(), nullptr, nullptr) : 0; };
    std::int32_t widest = widthOf(defaultText);
    for (std::int32_t i = 1; i <= itemCount; ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        const std::int32_t iconW = item.icon ? static_cast<std::int32_t>(static_cast<float>(item.icon->width()) * iconScale) : 0;
        widest = std::max(widest, widthOf(item.text) + iconW + 3);
    }
    // With the default inset of 8, a widest item of 100 and no extra width, this gives 8 + 4 + 100
    // = 112, and 125 for the whole box.
    textWidth = textInset + textInset / 2 + extraWidth + widest;
    width = buttonWidth + gap + textWidth;
    laidOut = true;
}

// Paints the picture in two pieces so that the button strip at its right edge keeps its
// proportions. At scale 1, a 200-pixel picture in a 125-pixel box is cropped to its first 115
// pixels plus the last 10; in a 300-pixel box its first 190 are stretched to 290.
void GuiListBox::drawCut(Sprite& picture, std::int32_t top) {
    if (!picture.isLoaded()) return;
    const std::int32_t pw = picture.width(), ph = picture.height();
    const auto scaled = [&](std::int32_t v) { return static_cast<std::int32_t>(static_cast<float>(v) * rowScale); };
    const std::int32_t leftW = std::max<std::int32_t>(0, width - buttonWidth);
    picture.stretch(0, 0, std::min(leftW, pw - buttonWidth), ph, x, top, x + scaled(leftW), top + scaled(ph));
    picture.stretch(pw - buttonWidth, 0, pw, ph, x + scaled(leftW), top, x + scaled(leftW + buttonWidth), top + scaled(ph));
}

void GuiListBox::draw(FontSet* fonts, std::int32_t screenHeight) {
    if (state == 2) return;
    if (!laidOut) layout(fonts);
    GuiFont* f = fontOf(fonts, font);
    GuiFont* hf = fontOf(fonts, hoverFont);
    drawCut(boxPicture, y);
    if (f) {
        f->drawText(items_[0].text.c_str(), static_cast<float>(x + textInset), static_cast<float>(y + textTop + textLift));
        if (iconsFirst && selected != 0 && selectedIcon_ && selectedIcon_->isLoaded()) {
            const std::int32_t tx = x + textInset + f->measure(items_[0].text.c_str(), nullptr, nullptr) + kIconTextGap;
            selectedIcon_->setScale(iconScale);
            const std::int32_t ih = selectedIcon_->scaledHeight();
            const std::int32_t iy = ih < boxHeight() ? y + (boxHeight() - ih) / 2 : y;
            selectedIcon_->blitScaled(tx, iy);
        }
    }
    if (state != 1) return;
    const std::int32_t step = rowStep();
    const std::int32_t rowH = rowPicture.isLoaded() ? rowPicture.height() : fallbackRowHeight_;
    const std::int32_t count = visibleRows > 0 ? std::min(visibleRows, itemCount - scroll) : itemCount;
    for (std::int32_t r = 1; r <= count; ++r) {
        const std::int32_t item = scroll + r;
        const std::int32_t top = y + step * r;
        const bool isHovered = item == hovered;
        // All rows share one picture, so the dimming has to be undone before the next row is
        // drawn.
        if (isHovered) rowPicture.setDimmed();
        drawCut(rowPicture, top);
        if (isHovered) rowPicture.resetColour();
        // The first row to touch the screen's bottom gets no text and shortens the list for later
        // frames: if that is row 10 of an unscrolled list, visibleRows becomes 8.
        if (top + static_cast<std::int32_t>(static_cast<float>(rowH) * rowScale) >= screenHeight) {
            visibleRows = std::max<std::int32_t>(0, item - 2);
            break;
        }
        GuiFont* rf = isHovered && hf ? hf : f;
        const Item& it = items_[static_cast<std::size_t>(item)];
        std::int32_t tx = x + textInset;
        Sprite* icon = it.icon.get();
        if (icon && icon->isLoaded()) icon->setScale(iconScale);
        if (iconsFirst && icon && icon->isLoaded()) {
            icon->blitScaled(tx, top);
            tx += icon->scaledWidth() + kIconFirstGap;
        }
        if (rf) rf->drawText(it.text.c_str(), static_cast<float>(tx), static_cast<float>(top + textTop + textLift));
        if (!iconsFirst && icon && icon->isLoaded())
            icon->blitScaled(tx + (rf ? rf->measure(it.text.c_str(), nullptr, nullptr) : 0) + kIconTextGap, top);
        // Hovering the edge rows moves the list along.
        if (isHovered && visibleRows > 0 && itemCount > visibleRows) {
            if (r == count && scroll + visibleRows < itemCount) ++scroll;
            else if (r == 1 && scroll > 0) --scroll;
        }
    }
    // Each arrow appears only while items are hidden on its side: 20 items in 8 rows at scroll 12
    // show just the upper one.
    if (visibleRows > 0 && visibleRows < itemCount) {
        if (scroll > 0) arrowUp.blit(x + textWidth + 2, y + step + 3);
        if (scroll + visibleRows < itemCount) arrowDown.blit(x + textWidth + 2, y + step * visibleRows + rowH / 2);
    }
}
