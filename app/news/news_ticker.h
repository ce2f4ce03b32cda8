// NewsTicker: the scrolling news line at the bottom of the stable screens, a strip of tiles
// with one long text moving from right to left. It is its own font.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/gui/gui_font.h"

class Sprite;

class NewsTicker : public GuiFont {
public:
    static constexpr const char* kStripFile = "gfx//misc//newsreel.png";
    static constexpr const char* kFontFile = "fonts//verdana.ttf";
    static constexpr std::int32_t kFontSize = 16;
    static constexpr std::uint32_t kFontColour = 0xFFFFFFFFu;
    static constexpr std::uint32_t kStartDelay = 33;   // ms before the text starts to move
    static constexpr std::size_t kMinTextLength = 10;

    NewsTicker();
    ~NewsTicker();

    void start();
    void append(const char* text);
    void clear();
    void setOverride(const char* text, std::int32_t key);
    void clearOverride();
    bool hasText() const;
    std::int32_t top() const;
    // 0 → 1 → 2 → 4 → 0; any other speed becomes 0.
    static std::int32_t nextSpeed(std::int32_t& speed);
    void draw(std::int32_t speed, std::int32_t key);

    const std::string& text() const { return text_; }
    std::int32_t x() const { return x_; }

private:
    std::unique_ptr<Sprite> strip_;
    std::string text_;
    std::string overrideText_;
    std::int32_t overrideKey_ = 0;
    std::int32_t x_ = 0;
    std::uint32_t startTime_ = 0;
};

extern NewsTicker g_newsTicker;
