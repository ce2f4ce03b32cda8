// TipPopup and TutorialPopup: numbered tool tips in a small box beside the pointer, and the
// tutorial's per-screen pages and hint bubbles that point at widgets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/gui/sprite.h"

class GuiFont;

constexpr std::int32_t kTipCapacity = 548;
constexpr std::int32_t kTipLines = 547;
constexpr std::int32_t kHintCapacity = 33;
constexpr std::int32_t kHintLines = 32;
constexpr std::int32_t kTutorialScreens = 91;
constexpr std::size_t kTutorialBodyBytes = 1280;
constexpr std::int32_t kTutorialFirstStepHint = 23;   // hints above 22 step the tutorial on

// The pop-ups' scale: 1.0, or 1.4 when an options screen enlarges them.
extern float g_popupScale;

class TipPopup {
public:
    TipPopup(std::int32_t screenHeight, std::int32_t screenWidth);
    void setFont(GuiFont* font) { font_ = font; }
    void setScreenSize(std::int32_t width, std::int32_t height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    // De-scrambles the line in place, trims it when asked and stores it as the next tip.
    bool addLine(char* line, bool trim);
    void clear();
    const char* item(std::int32_t number) const;
    std::int32_t count() const { return count_; }
    // Draws tip number (or the given text) near (x, y); the text's width, or its height in the
    // large frame; 0 when there is no text.
    std::int32_t draw(std::int32_t number, std::int32_t x, std::int32_t y, const char* text);
    // Where the last draw put its box or frame.
    std::int32_t lastX() const { return lastX_; }
    std::int32_t lastY() const { return lastY_; }
    bool lastUsedFrame() const { return lastFrame_; }

private:
    GuiFont* font_ = nullptr;
    std::array<std::unique_ptr<std::string>, kTipCapacity> tips_{};
    std::int32_t count_ = 0;
    std::int32_t shift_;
    std::int32_t screenHeight_, screenWidth_;
    Sprite box_, frame_;
    std::int32_t lastX_ = 0, lastY_ = 0;
    bool lastFrame_ = false;
};

class TutorialPopup {
public:
    TutorialPopup();
    void setFonts(GuiFont* pageFont, GuiFont* hintFont) {
        pageFont_ = pageFont;
        hintFont_ = hintFont;
    }
    void setScreenSize(std::int32_t width, std::int32_t height) {
        screenWidth_ = width;
        screenHeight_ = height;
    }
    bool addLine(char* line, bool trim);
    void clear();
    const char* hint(std::int32_t number) const;
    void loadPage(const char* path);
    bool drawPage(std::int32_t screen, std::int32_t mouseX, std::int32_t mouseY, bool clicked);
    bool isOverPage(std::int32_t screen, std::int32_t x, std::int32_t y) const;
    void drawHint(std::int32_t hint, std::int32_t side, std::int32_t x, std::int32_t y, std::int32_t mouseX,
                  std::int32_t mouseY, std::int32_t w, std::int32_t h);
    void setHintSeen(std::int32_t hint, std::int32_t& counter);
    bool hintSeen(std::int32_t hint) const;
    const std::string& pageTitle() const { return pageTitle_; }
    const std::string& pageBody() const { return pageBody_; }
    bool pageSeen(std::int32_t screen) const;
    // Where the last hint bubble went, and whether it was the half-height one.
    std::int32_t lastBubbleX() const { return lastBubbleX_; }
    std::int32_t lastBubbleY() const { return lastBubbleY_; }
    std::int32_t lastMode() const { return lastMode_; }

private:
    bool tipsOn() const;
    void pageOrigin(std::int32_t& x0, std::int32_t& y0, std::int32_t& w, std::int32_t& h) const;

    GuiFont* pageFont_ = nullptr;
    GuiFont* hintFont_ = nullptr;
    Sprite background_, closeButton_, arrow_, bubble_;
    std::string pageBody_;
    std::string pageTitle_;
    std::array<bool, kTutorialScreens> pageSeen_{};
    std::array<std::unique_ptr<std::string>, kHintCapacity> hints_{};
    std::array<bool, kHintCapacity + 1> hintSeen_{};
    std::int32_t count_ = 0;
    std::int32_t textAlpha_ = 255;
    float bubbleAlpha_ = 255;
    std::int32_t screenWidth_ = 1024, screenHeight_ = 768;
    std::int32_t lastBubbleX_ = 0, lastBubbleY_ = 0, lastMode_ = 0;
};

// The tips file db/tips.gui beside the program into a new pop-up (none when it cannot be made).
std::unique_ptr<TipPopup> loadTips(std::int32_t screenWidth, std::int32_t screenHeight);
// The hints file db/tut.gui into a new tutorial; none in game mode 7, which has no tutorial.
std::unique_ptr<TutorialPopup> loadTutorial(std::int32_t gameMode);
