// GuiInputField: a one-line text field on a picture with a prompt, edited from the keyboard and
// optionally stepped as a number with the wheel or the arrow keys.
#pragma once

#include <cstdint>
#include <string>

#include "app/gui/sprite.h"

class GuiFont;

constexpr std::int32_t kInputFieldMaxText = 199;

// The frame's input as a field sees it.
struct FieldInput {
    std::int32_t pointerX = 0, pointerY = 0;
    bool click = false;
    std::int32_t scrollUp = 0, scrollDown = 0;
    std::int32_t key = 100;   // framework key index, 100 none
    bool shift = false;
};

// What a field's update hands back to the GUI.
struct FieldUpdate {
    bool changed = false;
    bool altCursor = false;
    std::int32_t tipNumber = 0;
    std::int32_t enteredId = 0;   // the field's id when its editing ended
};

class GuiInputField {
public:
    GuiInputField(std::int32_t pictureNumber, std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t state,
                  const char* prompt, std::int32_t maxLength, bool allowDigits, bool allowLetters, bool allowPunctuation,
                  std::int32_t textOffset, std::int32_t tipNumber, GuiFont* font, bool wheelStep);
    GuiInputField(const GuiInputField&) = delete;
    GuiInputField& operator=(const GuiInputField&) = delete;

    bool isOver(std::int32_t px, std::int32_t py) const;
    void draw(bool markOn);
    FieldUpdate update(const FieldInput& in);
    void setState(std::int32_t newState);
    void setText(const char* newText);
    const std::string& text() const { return text_; }

    std::int32_t id;
    std::int32_t state;   // 0 inactive, 1 idle, 2 editing
    Sprite picture;
    GuiFont* font;
    std::int32_t areaWidth = 0, areaHeight = 0;
    std::int32_t drawnWidth = 0;
    bool wheelStep;
    std::string prompt;
    std::int32_t x, y;
    std::int32_t maxLength;
    bool allowDigits, allowLetters, allowPunctuation;
    std::int32_t textOffset;
    std::int32_t tipNumber;

private:
    std::int32_t widthOf(const std::string& s) const;
    void measureArea();
    bool hasRoom() const;
    bool append(char c);

    std::string text_;
};
