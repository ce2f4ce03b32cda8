// The input field: set-up, hit test, drawing with the blinking edit mark and keyboard editing.
#include "app/gui/input_field.h"

#include <algorithm>
#include <cstdlib>

#include "app/gui/gui_font.h"
#include "framework/input/KInput.h"

namespace {

// Windows virtual-key codes of the keys a field understands.
constexpr int kVkBack = 0x08, kVkReturn = 0x0D, kVkSpace = 0x20, kVkDelete = 0x2E;
constexpr int kVkOem1 = 0xBA, kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE, kVkOem2 = 0xBF;
constexpr int kVkOem3 = 0xC0, kVkOem5 = 0xDC;
// Longest text, in characters, that a click into the field clears.
constexpr std::int32_t kShortTextCleared = 20;
// Below this drawn width the hit area is extended by kNarrowTextReach, so a nearly empty field is
// still easy to click.
constexpr std::int32_t kNarrowTextWidth = 20;
constexpr std::int32_t kNarrowTextReach = 70;

// The kNoKey test comes first so that a frame without a key can't match a virtual key that has no
// mapping.
bool isKey(std::int32_t key, int virtualKey) { return key != kNoKey && key == virtualKeyToKey(virtualKey); }

}  // namespace

GuiInputField::GuiInputField(std::int32_t pictureNumber, std::int32_t id_, std::int32_t x_, std::int32_t y_,
                             std::int32_t state_, const char* prompt_, std::int32_t maxLength_, bool digits, bool letters,
                             bool punctuation, std::int32_t textOffset_, std::int32_t tipNumber_, GuiFont* font_,
                             bool wheelStep_)
    : id(id_), state(state_), font(font_), wheelStep(wheelStep_), prompt(prompt_ ? prompt_ : ""), x(x_), y(y_),
      maxLength(std::clamp<std::int32_t>(maxLength_, 0, kInputFieldMaxText)), allowDigits(digits),
      allowLetters(letters), allowPunctuation(punctuation), textOffset(textOffset_), tipNumber(tipNumber_) {
    // The picture must be loaded before measureArea, which takes its size as the minimum area. A
    // maxLength of 0 survives the clamp and makes hasRoom limit the text by width instead.
    picture.load(("gfx//input//" + std::to_string(pictureNumber) + ".png").c_str(), 255);
    measureArea();
}

std::int32_t GuiInputField::widthOf(const std::string& s) const {
    return font && font->face() ? font->measure(s.c_str(), nullptr, nullptr) : 0;
}

// The area only grows: a shorter text or a smaller measurement leaves the earlier size in place.
// Typing does not come through here; isOver covers typed text through drawnWidth.
void GuiInputField::measureArea() {
    std::int32_t w = 0, h = 0;
    if (font && font->face()) font->measure((prompt + text_).c_str(), &w, &h);
    areaWidth = std::max({areaWidth, picture.width(), w});
    areaHeight = std::max({areaHeight, picture.height(), h});
}

bool GuiInputField::isOver(std::int32_t px, std::int32_t py) const {
    // drawnWidth comes from the last draw, so the hit area follows what was last shown. A width of
    // 15 adds 70, a width of 100 adds 110.
    const std::int32_t extra = drawnWidth < kNarrowTextWidth ? kNarrowTextReach : drawnWidth + 10;
    return px >= x && px <= x + areaWidth + extra && py >= y && py <= y + areaHeight;
}

void GuiInputField::draw(bool markOn) {
    // State 0 is hidden, 1 is shown but idle, and 2 is being edited, the one state that shows the
    // mark.
    if (state == 0) return;
    std::string shown = prompt + text_;
    if (state == 2 && markOn) shown += "_";
    drawnWidth = widthOf(shown);
    picture.blit(x, y);
    if (font && font->face()) font->drawText(shown.c_str(), static_cast<float>(x + 6), static_cast<float>(y + textOffset + 2));
}

void GuiInputField::setState(std::int32_t newState) {
    state = newState;
    // Hiding a field discards its text, so showing it again starts empty.
    if (state == 0) text_.clear();
}

void GuiInputField::setText(const char* newText) {
    text_ = newText ? newText : "";
    // Text set by code is cut at kInputFieldMaxText only; maxLength and the allowed character
    // kinds apply to typing.
    if (text_.size() > static_cast<std::size_t>(kInputFieldMaxText)) text_.resize(kInputFieldMaxText);
    measureArea();
}

bool GuiInputField::hasRoom() const {
    if (text_.size() >= static_cast<std::size_t>(kInputFieldMaxText)) return false;
    // Without a maxLength, the text must fit the picture with one more wide letter and 12 pixels
    // to spare. Widths of 14 for the W, 40 for the prompt and 130 for the text need 196, so a
    // picture 200 wide still has room.
    if (maxLength == 0) return widthOf("W") + widthOf(prompt) + widthOf(text_) + 12 <= picture.width();
    return static_cast<std::int32_t>(text_.size()) < maxLength;
}

// Returns true so that update can assign the result to out.changed.
bool GuiInputField::append(char c) {
    text_.push_back(c);
    return true;
}

// Handles one frame of input in a fixed order: wheel, leaving the field, entering it, then keys.
// Each stage that acts on a click returns, so one click can't both end and restart editing.
FieldUpdate GuiInputField::update(const FieldInput& in) {
    FieldUpdate out;
    if (state == 0) return out;
    const bool over = isOver(in.pointerX, in.pointerY);
    if (wheelStep && over) {
        out.altCursor = true;
        // Text that is not a number counts as 0, and the downward step stops at 0.
        std::int32_t value = std::atoi(text_.c_str());
        if (in.scrollUp != 0) {
            text_ = std::to_string(value + 1);
        } else if (in.scrollDown != 0 && value > 0) {
            text_ = std::to_string(value - 1);
        }
    }
    // Return, or a click outside, ends editing and reports the field's id; the text is kept.
    if (state == 2 && ((in.click && !over) || isKey(in.key, kVkReturn))) {
        state = 1;
        out.enteredId = id;
        out.changed = true;
        return out;
    }
    if (state == 1 && over) {
        if (tipNumber != 0) out.tipNumber = tipNumber;
        if (in.click) {
            state = 2;
            // A short text (a default or an old value) makes way for typing; a long one stays to edit.
            if (!text_.empty() && text_.size() <= static_cast<std::size_t>(kShortTextCleared)) text_.clear();
            out.changed = true;
        }
        return out;
    }
    if (state != 2 || in.key == kNoKey) return out;
    // Backspace removes the last character and Delete empties the field. Both come before the room
    // check, since a full field must still be able to shrink.
    if (isKey(in.key, kVkBack) || isKey(in.key, kVkDelete)) {
        if (!text_.empty()) {
            if (isKey(in.key, kVkBack)) text_.pop_back();
            else text_.clear();
            out.changed = true;
        }
        return out;
    }
    if (!hasRoom()) return out;
    // The virtual-key codes of digits and letters equal their ASCII capitals, so '0' + d and 'A' +
    // l serve as key codes. A digit or letter of a kind that is not allowed ends the call without
    // changing the text.
    for (int d = 0; d <= 9; ++d)
        if (isKey(in.key, '0' + d)) {
            if (allowDigits) out.changed = append(static_cast<char>('0' + d));
            return out;
        }
    for (int l = 0; l < 26; ++l)
        if (isKey(in.key, 'A' + l)) {
            // Shift picks the case: l = 2 gives 'C' with it and 'c' without.
            if (allowLetters) out.changed = append(static_cast<char>((in.shift ? 'A' : 'a') + l));
            return out;
        }
    // Space is accepted whichever character kinds are allowed.
    if (isKey(in.key, kVkSpace)) {
        out.changed = append(' ');
    } else if (isKey(in.key, kVkOem3)) {
        append('\'');
    } else if (allowPunctuation) {
        // Each key yields one fixed character; shift is not looked at here.
        const struct {
            int vk;
            char c;
        } marks[] = {{kVkOem1, ':'}, {kVkOemComma, ','}, {kVkOemMinus, '-'}, {kVkOemPeriod, '.'}, {kVkOem2, '/'}, {kVkOem5, '\\'}};
        for (const auto& m : marks)
            if (isKey(in.key, m.vk)) out.changed = append(m.c);
    }
    return out;
}
