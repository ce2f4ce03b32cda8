// The GUI's simple retained widgets: picture and text buttons, radio and check bullets, hover
// texts and image widgets, with their hit tests, per-frame updates and drawing.
#pragma once

#include <cstdint>
#include <string>

#include "app/gui/sprite.h"

class GuiFont;
class FontSet;

constexpr float kButtonHighlightLevel = 1.15f;
constexpr float kBulletHighlightLevel = 1.3f;
constexpr std::uint32_t kButtonBlinkMilliseconds = 400;
constexpr int kDisabledButtonAlpha = 140;
constexpr std::int32_t kButtonLabelFont = 23;

// What one update of a button or bullet hands back to the GUI.
struct WidgetUpdate {
    bool hovered = false;
    std::int32_t tipNumber = 0;   // 0 leaves the frame's tip number
    std::int32_t valueA = 0, valueB = 0;
};

class GuiButton {
public:
    GuiButton() = default;
    virtual ~GuiButton() = default;
    GuiButton(const GuiButton&) = delete;
    GuiButton& operator=(const GuiButton&) = delete;

    // Loads the picture, pulls an unscaled button inside the game area and applies the state.
    void make(const char* picture, int alphaValue, std::int32_t gameWidth, std::int32_t gameHeight);
    void applyState(std::int32_t newState);
    // Inclusive hit test with extra width w and margin m.
    bool hitTest(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t m) const;
    WidgetUpdate update(std::int32_t px, std::int32_t py, std::uint32_t now, std::int32_t w = 0, std::int32_t m = 0);
    void draw();
    void setLabel(const char* text, GuiFont* font);

    std::int32_t id = 0;
    std::int32_t x = 0, y = 0;
    std::int32_t height = 0;
    std::int32_t extra = 0;
    std::int32_t state = 3;   // 0 and 1 hidden, 2 disabled, 3 shown, 4 active, 5 active and blinking
    bool highlighted = false;
    Sprite picture;
    bool blinkOn = false;
    float highlightLevel = kButtonHighlightLevel;
    std::int32_t userValue1 = 0;
    float userValue2 = 0;
    GuiFont* labelFont = nullptr;
    std::uint32_t blinkTime = 0;
    std::string label;
    std::int32_t labelWidth = 0, labelHeight = 0;
    std::int32_t alpha = 255;
    float scaleX = 0, scaleY = 0;
    std::int32_t tipNumber = 0;
    std::int32_t valueA = 0, valueB = 0;
    // A shell text button drawn as a plain face of this width when it has no picture (0 none).
    std::int32_t faceWidth = 0;
    bool hovered = false;
};

class GuiBullet : public GuiButton {
public:
    // The button part, the label and its measures, then the state.
    void makeBullet(const char* pictureFile, int alphaValue, const char* text, std::int32_t gameWidth, std::int32_t gameHeight,
                    std::int32_t newState);
    bool bulletHit(std::int32_t px, std::int32_t py) const;
    WidgetUpdate updateBullet(std::int32_t px, std::int32_t py, std::uint32_t now);
    // Toggles the selected flag on a click; the flag to report.
    std::int32_t click();

    GuiFont* normalFont = nullptr;
    GuiFont* hoverFont = nullptr;
    std::string labelText;
    std::int32_t checkStyle = 0;
    bool selected = false;
    std::int32_t totalWidth = 0;
    std::int32_t hitMargin = 0;
    std::int32_t labelAlpha = 255;
    std::int32_t labelOffsetY = 0;
    bool hasLabel = false;

private:
    void drawCheckPicture();
};

class GuiHoverText {
public:
    void setText(const char* newText);
    bool hitTest(std::int32_t px, std::int32_t py) const;
    // Draws the text; true when the pointer is over it.
    bool update(std::int32_t px, std::int32_t py);

    std::int32_t id = 0;
    std::int32_t tipNumber = 0;
    GuiFont* normalFont = nullptr;
    GuiFont* hoverFont = nullptr;
    std::int32_t width = 0, height = 0;
    std::int32_t x = 0, y = 0;
    std::string text;
    std::int32_t value = 0;
};

class GuiImage {
public:
    // Stores the placement, loads the picture unless its number is unchanged, applies the mode.
    void set(const char* file, int alpha, std::int32_t newX, std::int32_t newY, std::int32_t newMode,
             std::int32_t number, float newZoom, const std::int32_t* sourceRect, float sx, float sy);
    void applyMode();
    void draw();
    std::int32_t scaledWidth() const { return picture.scaledWidth(); }

    Sprite picture;
    std::int32_t x = 0, y = 0;
    std::int32_t id = 0;
    std::int32_t mode = 3;   // 0 and 1 not drawn, 2 alpha 128, 3 alpha 255, 4 as loaded
    bool drawnOnce = false;
    std::int32_t pictureNumber = 0;
    float zoom = 1.0f;
    std::int32_t source[4] = {0, 0, 0, 0};   // none when source[2] is 0
    float scaleX = 0, scaleY = 0;
};

// The label width limits of the text button picture styles (kind 8: styles 0..3, kind 9: 4..7).
std::int32_t textButtonStyle(std::int32_t labelWidth, std::int32_t kind);
// The picture file of a button kind ("gfx//buttons//...").
std::string buttonPictureFile(std::int32_t kind, std::int32_t id, std::int32_t labelWidth, bool jockeyMode);
