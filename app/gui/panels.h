// FramedPanel and TabStrip: screens framed by three-sliced frame pictures with a row of tabs,
// and the menu bar's single strip of picture tabs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "app/gui/sprite.h"

class GuiFont;
class KGraphic;

constexpr std::int32_t kMaxPanelTabs = 30;
constexpr std::int32_t kPanelMargin = 2;
constexpr std::int32_t kSliceEdge = 8;
constexpr std::int32_t kNoStripHeight = 20;
constexpr std::uint32_t kStripBlinkMilliseconds = 1000;

// Draws a horizontal strip picture over span length from x, three-sliced (left and right 8
// pixels kept, the middle cut or stretched); bottom strips keep their right 9 pixels.
void drawThreeSlice(Sprite& strip, std::int32_t x, std::int32_t y, std::int32_t length, bool bottom);

// The frame pictures' base name of a picture set ("" for set 0; 11 and above give set 2).
std::string panelBaseName(std::int32_t pictureSet);

// The rectangle and lines the panels and strip draw their marks with.
struct MarkPainter {
    KGraphic* graphic = nullptr;
    void box(float x1, float y1, float x2, float y2, float r, float g, float b, float a) const;
    void line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) const;
};

// What a panel's per-frame pass reports.
struct PanelClick {
    bool clicked = false;
    std::int32_t tabIndex = 0, value = 0;
};

class FramedPanel {
public:
    // Stores the rectangle and draws the frame, the back picture and the title (onto whatever
    // target is open).
    void setup(std::int32_t panelId, GuiFont* panelFont, const std::string& base, std::int32_t px, std::int32_t py,
               std::int32_t w, std::int32_t h, const char* title, std::int32_t alphaValue, bool plainTitle,
               const MarkPainter& painter);
    // Adds and draws one tab; its width, 0 when the panel has 30 tabs.
    std::int32_t addTab(std::int32_t value, const char* tabLabel, std::int32_t iconNumber, bool enabled);
    // Selects the (last) tab with the value; false when none has it.
    bool selectValue(std::int32_t value);
    PanelClick pass(std::int32_t px, std::int32_t py, bool click);

    std::int32_t id = 0;
    GuiFont* font = nullptr;
    std::int32_t selectedTab = 1;
    std::int32_t tabCount = 0;
    std::array<std::string, kMaxPanelTabs + 1> tabLabels;
    std::array<std::int32_t, kMaxPanelTabs + 1> tabX{};
    std::array<std::int32_t, kMaxPanelTabs + 1> tabValues{};
    std::array<std::int32_t, kMaxPanelTabs + 1> tabWidths{};
    std::array<std::uint8_t, kMaxPanelTabs + 1> tabEnabled{};
    std::string iconPattern = "gfx//tabs//icons//%i.png";
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::int32_t alpha = 255;
    std::int32_t tabTop = 0;
    std::int32_t margin = kPanelMargin;
    std::string baseName;
    std::int32_t stripBottom = 0;
    MarkPainter canvas;

private:
    // Draws tab n (1-based, or the title tab at entry 0 when n is 0).
    std::int32_t drawTab(std::int32_t n, const char* tabLabel, std::int32_t iconNumber, bool enabled);
};

class TabStrip {
public:
    void clear();
    void setup(std::int32_t setNumber, std::int32_t px, std::int32_t py, std::int32_t screenClass, GuiFont* normal,
               GuiFont* selectedFont, const MarkPainter& painter);
    bool addTab(const char* tabLabel, std::int32_t value, std::int32_t hoverValue, bool selected, std::int32_t gap);
    void blink(std::int32_t index);
    // The per-frame marks; the clicked value (0 none) and the hover tip through tip.
    std::int32_t pass(std::int32_t px, std::int32_t py, bool click, std::uint32_t now, std::int32_t& tip);
    std::int32_t count() const { return tabCount_; }
    std::int32_t selected() const { return selected_; }
    std::int32_t tabLeft(std::int32_t index) const { return tabX_[static_cast<std::size_t>(index)]; }
    std::int32_t tabWidth(std::int32_t index) const { return tabWidth_[static_cast<std::size_t>(index)]; }
    std::int32_t tabValue(std::int32_t index) const { return value_[static_cast<std::size_t>(index)]; }
    std::int32_t tabHeight() const;

private:
    std::int32_t set_ = 0;
    std::int32_t selected_ = 0;
    std::int32_t tabCount_ = 0;
    std::array<std::string, kMaxPanelTabs + 1> labels_;
    std::array<std::int32_t, kMaxPanelTabs + 1> tabX_{}, tabWidth_{}, value_{}, hoverValue_{};
    std::array<std::uint8_t, kMaxPanelTabs + 1> blink_{};
    bool blinkPhase_ = false;
    std::uint32_t lastBlink_ = 0;
    GuiFont* normalFont_ = nullptr;
    GuiFont* selectedFont_ = nullptr;
    std::int32_t y_ = 0;
    std::int32_t cap_ = 9;
    Sprite picture_;
    MarkPainter canvas_;
    float scaleX_ = 1, scaleY_ = 1;
    std::string iconFolder_;
};
