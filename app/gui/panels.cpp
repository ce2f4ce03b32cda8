// Framed panels with their tabs and the menu bar's tab strip: set-up, drawing and per-frame marks.
#include "app/gui/panels.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "app/gui/gui_font.h"
#include "app/gui/gui_manager.h"
#include "framework/graphics/KGraphic.h"

namespace {

// Draws panels and tab strips once while they are set up, then lays hover, blink and underline
// marks over them in the per-frame pass. setup fixes the origin in entry 0 of the tab arrays, and
// an added tab starts from where the entry before it ends, so setup comes first and tabs go in
// from left to right. pass tests the pointer against the positions stored by that drawing and
// updates the selection. Frame and icon pictures go through withFramePicture, which borrows them
// from the GUI's cache when there is a GUI.
constexpr float kDisabledTabFactor = 0.65f;
constexpr float kTabHoverAlpha = 0.4f, kStripHoverAlpha = 0.3f;
constexpr float kUnderlineGrey = 0.2f, kTabUnderlineAlpha = 0.4f, kStripUnderlineAlpha = 0.35f;

}  // namespace

// Without a graphic nothing is drawn, yet pass can still hit-test and report clicks with such a
// painter.
void MarkPainter::box(float x1, float y1, float x2, float y2, float r, float g, float b, float a) const {
    if (graphic) graphic->drawRect(x1, y1, x2, y2, r, g, b, a);
}

void MarkPainter::line(float x1, float y1, float x2, float y2, float r, float g, float b, float a) const {
    if (graphic) graphic->drawLine(x1, y1, x2, y2, r, g, b, a);
}

void drawThreeSlice(Sprite& strip, std::int32_t x, std::int32_t y, std::int32_t length, bool bottom) {
    if (!strip.isLoaded()) return;
    const std::int32_t w = strip.width(), h = strip.height();
    strip.blitRectAt(x, y, 0, 0, kSliceEdge, h);
    // For a picture 200 wide and length 100, 116 < 200 holds: source columns 8 to 92 land at x +
    // 8, and the right edge follows at x + 92. A span too long for this stretches the picture's
    // middle instead.
    if (length + 16 < w) strip.blitRectAt(x + kSliceEdge, y, kSliceEdge, 0, length - kSliceEdge, h);
    else strip.stretch(kSliceEdge, 0, w - kSliceEdge, h, x + kSliceEdge, y, x + length - kSliceEdge, y + h);
    // A bottom strip takes 9 source columns but places them at the same x, so it reaches one pixel
    // past x + length.
    const std::int32_t right = bottom ? kSliceEdge + 1 : kSliceEdge;
    strip.blitRectAt(x + length - kSliceEdge, y, w - right, 0, w, h);
}

// Draws with a frame or tab picture at the alpha: the GUI's picture cache keeps them, as loading
// them for every panel and tab cost more than the rest of a screen's setup; without a GUI it is
// loaded.
// The cached picture is used at once (a later find may free it) and handed back as loaded.
static void withFramePicture(const std::string& file, std::int32_t alpha, const std::function<void(Sprite&)>& draw) {
    Sprite* cached = g_gui ? g_gui->pictures().find(file.c_str()) : nullptr;
    if (cached == nullptr) {
        // The cache remembers a missing file: only without a GUI is it looked for here.
        Sprite own;
        if (!g_gui) own.load(file.c_str(), alpha);
        // With a GUI, own is still unloaded here, which is why the callbacks test isLoaded,
        // directly or in drawThreeSlice, before they blit.
        draw(own);
        return;
    }
    cached->restoreLoadState(alpha);
    // The callback must not look up another picture itself: a find inside it could evict the
    // sprite it is drawing.
    draw(*cached);
    // The cached sprite is shared, so without this reset the alpha of a disabled tab would stay on
    // it for the next user; 255 is the alpha the cache loads with.
    cached->restoreLoadState(255);
}


std::string panelBaseName(std::int32_t pictureSet) {
    if (pictureSet <= 0) return {};
    return "gfx//tables//bgscale//" + std::to_string(pictureSet >= 11 ? 2 : pictureSet);
}

void FramedPanel::setup(std::int32_t panelId, GuiFont* panelFont, const std::string& base, std::int32_t px,
                        std::int32_t py, std::int32_t w, std::int32_t h, const char* title, std::int32_t alphaValue,
                        bool plainTitle, const MarkPainter& painter) {
    for (std::string& l : tabLabels) l.clear();
    id = panelId;
    font = panelFont;
    x = px;
    y = py;
    width = w;
    height = h;
    alpha = alphaValue;
    selectedTab = 1;
    // Entry 0 is the anchor of tab 1. With width 0, tab 1 starts at x; a title drawn as a tab
    // fills in the width below and pushes tab 1 to its right.
    tabX[0] = x;
    tabWidths[0] = 0;
    baseName = base;
    // Stays in force when there is no base name: y 100 gives 80. With a header picture 24 high the
    // callback below sets 76 instead.
    stripBottom = y - kNoStripHeight;
    if (!baseName.empty()) {
        withFramePicture(baseName + "_h.png", alpha, [&](Sprite& header) {
            stripBottom = y - header.height();
            drawThreeSlice(header, x - margin, stripBottom, width, false);
        });
        withFramePicture(baseName + "_left.png", alpha, [&](Sprite& left) {
            // The side pictures are cut to the panel's height, not stretched to it.
            if (left.isLoaded()) left.blitRectAt(x - margin - 1, y, 0, 0, left.width(), std::min(left.height(), height));
        });
        withFramePicture(baseName + "_right.png", alpha, [&](Sprite& right) {
            if (right.isLoaded())
                right.blitRectAt(x - margin + width - 6, y, 0, 0, right.width(), std::min(right.height(), height));
        });
        withFramePicture(baseName + "_bottom.png", alpha,
                         [&](Sprite& bottom) { drawThreeSlice(bottom, x - margin, y + height, width, true); });
        withFramePicture(baseName + "_back.png", alpha, [&](Sprite& back) {
            if (back.isLoaded()) back.stretchTo(x + margin, y, x + width - 8, y + height);
        });
    }
    canvas = painter;
    if (title && *title) {
        if (plainTitle) {
            if (font) font->drawTextEx(title, static_cast<float>(x + 8), static_cast<float>(stripBottom + 4), false, nullptr, 0, -1);
        } else {
            tabWidths[0] = drawTab(0, title, 0, true);
        }
    }
}

std::int32_t FramedPanel::drawTab(std::int32_t n, const char* tabLabel, std::int32_t iconNumber, bool enabled) {
    const auto i = static_cast<std::size_t>(n);
    std::string iconFile;
    std::int32_t iconW = 0, iconH = 0;
    if (iconNumber != 0) {
        char name[260];
        // iconPattern is the format string itself, so it has to hold exactly one integer
        // conversion; with the default pattern, number 7 gives gfx//tabs//icons//7.png.
        std::snprintf(name, sizeof name, iconPattern.c_str(), iconNumber);
        iconFile = name;
        withFramePicture(iconFile, 255, [&](Sprite& icon) {
            iconW = icon.width();
            iconH = icon.height();
        });
    }
    const std::int32_t left = n == 0 ? x : tabX[i - 1] + tabWidths[i - 1];
    std::int32_t labelW = 0, labelH = 0;
    if (font && tabLabel) font->measure(tabLabel, &labelW, &labelH);
    // A label of 60 and an icon of 16 give 94: 8 before the icon, 2 between icon and label, and 8
    // after the label.
    const std::int32_t w = labelW + iconW + 18;
    tabX[i] = left;
    tabWidths[i] = w;
    // The conversion drops the fraction: a panel alpha of 255 shows a disabled tab at 165.
    const std::int32_t shownAlpha = enabled ? alpha : static_cast<std::int32_t>(static_cast<float>(alpha) * kDisabledTabFactor);
    tabTop = stripBottom + 2;
    if (!baseName.empty())
        withFramePicture(baseName + "_h.png", shownAlpha, [&](Sprite& header) {
            // Tabs stand on the panel's header strip and overlap it by 2: with stripBottom 80 and
            // a picture 24 high, tabTop becomes 58 and the tab ends at 82. pass uses tabTop as the
            // upper edge of its hit test.
            tabTop -= header.height();
            drawThreeSlice(header, left, tabTop, w, false);
        });
    if (!iconFile.empty())
        withFramePicture(iconFile, shownAlpha, [&](Sprite& icon) {
            // Drawn in a second look-up, after the strip, so that the icon lies over it. The first
            // look-up served for the size, which the tab's width needs before the strip can be
            // drawn.
            if (icon.isLoaded()) icon.blit(left + 8, tabTop + 2 + (labelH - iconH) / 2);
        });
    if (font && tabLabel)
        font->drawTextEx(tabLabel, static_cast<float>(left + iconW + 10), static_cast<float>(tabTop + 2), false, nullptr,
                         0, shownAlpha);
    return w;
}

std::int32_t FramedPanel::addTab(std::int32_t value, const char* tabLabel, std::int32_t iconNumber, bool enabled) {
    if (tabCount >= kMaxPanelTabs) return 0;
    // Counting up first makes the tabs start at entry 1, as entry 0 belongs to the title; hence
    // the arrays' kMaxPanelTabs + 1 entries.
    ++tabCount;
    const auto i = static_cast<std::size_t>(tabCount);
    tabLabels[i] = tabLabel ? tabLabel : "";
    tabValues[i] = value;
    tabEnabled[i] = enabled ? 1 : 0;
    return drawTab(tabCount, tabLabels[i].c_str(), iconNumber, enabled);
}

bool FramedPanel::selectValue(std::int32_t value) {
    std::int32_t found = 0;
    for (std::int32_t n = 1; n <= tabCount; ++n)
        if (tabValues[static_cast<std::size_t>(n)] == value) found = n;
    // Without a match the current selection stays as it was.
    if (found == 0) return false;
    selectedTab = found;
    return true;
}

PanelClick FramedPanel::pass(std::int32_t px, std::int32_t py, bool click) {
    PanelClick out;
    for (std::int32_t n = 1; n <= tabCount; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::int32_t left = tabX[i], w = tabWidths[i];
        // The left and right edges are excluded, so neighbours can't both match: a tab at 100 with
        // width 50 reacts from 101 to 149, the next one from 151.
        const bool over = px > left && px < left + w && py >= tabTop && py <= stripBottom;
        const auto fl = static_cast<float>(left);
        // A disabled tab under the pointer falls through to the underline branch, so it gets no
        // hover box and can't be clicked. A selectedTab of 0 suppresses the underlines altogether.
        if (over && tabEnabled[i]) {
            canvas.box(fl + 3, static_cast<float>(tabTop + 3), fl + static_cast<float>(w - 5),
                       static_cast<float>(stripBottom + 1), 1, 1, 1, kTabHoverAlpha);
            if (click) {
                selectedTab = n;
                out.clicked = true;
                out.tabIndex = n;
                out.value = tabValues[i];
            }
        } else if (selectedTab != 0 && selectedTab != n) {
            const auto ly = static_cast<float>(stripBottom + 2);
            canvas.line(fl + 3, ly, fl + static_cast<float>(w - 5), ly, kUnderlineGrey, kUnderlineGrey, kUnderlineGrey,
                        kTabUnderlineAlpha);
        }
    }
    return out;
}

// Positions, values and the blink clock stay behind; with tabCount_ at 0, pass no longer reaches
// the old entries.
void TabStrip::clear() {
    for (std::string& l : labels_) l.clear();
    blink_.fill(0);
    selected_ = 0;
    tabCount_ = 0;
    picture_.release();
}

void TabStrip::setup(std::int32_t setNumber, std::int32_t px, std::int32_t py, std::int32_t screenClass, GuiFont* normal,
                     GuiFont* selectedFont, const MarkPainter& painter) {
    clear();
    set_ = setNumber;
    normalFont_ = normal;
    selectedFont_ = selectedFont;
    scaleX_ = 1;
    // Screen class 2 makes the tabs taller but not wider: a picture 24 high gives 31, while cap_
    // stays 9 because it follows the smaller scale.
    scaleY_ = screenClass == 2 ? 1.3f : 1.0f;
    cap_ = static_cast<std::int32_t>(9 * std::min(scaleX_, scaleY_));
    const std::string base = "gfx//tabs//" + std::to_string(setNumber);
    picture_.load((base + ".png").c_str(), 255);
    iconFolder_ = base.substr(0, base.size() - 1) + "icons//";
    tabX_[0] = px;
    tabWidth_[0] = 0;
    y_ = py;
    canvas_ = painter;
}

std::int32_t TabStrip::tabHeight() const { return static_cast<std::int32_t>(static_cast<float>(picture_.height()) * scaleY_); }

bool TabStrip::addTab(const char* tabLabel, std::int32_t value, std::int32_t hoverValue, bool selected, std::int32_t gap) {
    if (tabCount_ >= kMaxPanelTabs) return false;
    ++tabCount_;
    const auto i = static_cast<std::size_t>(tabCount_);
    labels_[i] = tabLabel ? tabLabel : "";
    value_[i] = value;
    hoverValue_[i] = hoverValue;
    // When several tabs are added as selected, the last one counts. The font is chosen and drawn
    // here, so a later click in pass moves selected_ but leaves the labels as drawn.
    if (selected) selected_ = tabCount_;
    const std::int32_t left = tabX_[i - 1] + tabWidth_[i - 1] + gap;
    GuiFont* font = selected ? selectedFont_ : normalFont_;
    const std::string iconFile = iconFolder_ + std::to_string(value) + ".png";
    std::int32_t iconPictureW = 0;
    withFramePicture(iconFile, 255, [&](Sprite& icon) { iconPictureW = icon.width(); });
    const auto iconW = static_cast<std::int32_t>(static_cast<float>(iconPictureW) * scaleX_);
    std::int32_t labelW = 0, labelH = 0;
    if (font) font->measure(labels_[i].c_str(), &labelW, &labelH);
    const std::int32_t h = std::max(labelH + 4, tabHeight());
    const std::int32_t middle = iconW + labelW;
    if (picture_.isLoaded()) {
        const std::int32_t pw = picture_.width(), ph = picture_.height();
        // The picture's 8 pixel edges are stretched to cap_ and its middle to icon plus label: at
        // left 100 with cap_ 9, icon 20 and label 40, the pieces meet at 109 and 169 and the tab
        // ends at 178.
        picture_.stretch(0, 0, kSliceEdge, ph, left, y_, left + cap_, y_ + h);
        picture_.stretch(kSliceEdge, 0, pw - kSliceEdge, ph, left + cap_, y_, left + cap_ + middle, y_ + h);
        picture_.stretch(pw - kSliceEdge, 0, pw, ph, left + cap_ + middle, y_, left + cap_ * 2 + middle, y_ + h);
    }
    withFramePicture(iconFile, 255, [&](Sprite& icon) {
        if (icon.isLoaded()) icon.blitZoomed(static_cast<float>(left + cap_ - 2), static_cast<float>(y_ + 2), scaleX_, 0);
    });
    if (font) font->drawTextEx(labels_[i].c_str(), static_cast<float>(left + cap_ + iconW), static_cast<float>(y_ + 1), false,
                               nullptr, 0, -1);
    tabX_[i] = left;
    tabWidth_[i] = cap_ * 2 + middle;
    return true;
}

// A mark lasts until clear, which setup calls, so blink has to come after setup. The index may run
// ahead of the tabs added so far.
void TabStrip::blink(std::int32_t index) {
    if (index >= 1 && index <= kMaxPanelTabs) blink_[static_cast<std::size_t>(index)] = 1;
}

std::int32_t TabStrip::pass(std::int32_t px, std::int32_t py, bool click, std::uint32_t now, std::int32_t& tip) {
    // Unsigned subtraction keeps the interval right when the millisecond counter wraps. The phase
    // flips at most once per pass.
    if (now - lastBlink_ > kStripBlinkMilliseconds) {
        blinkPhase_ = !blinkPhase_;
        lastBlink_ = now;
    }
    const std::int32_t h = tabHeight();
    for (std::int32_t n = 1; n <= tabCount_; ++n) {
        const auto i = static_cast<std::size_t>(n);
        const std::int32_t left = tabX_[i], w = tabWidth_[i];
        const auto fl = static_cast<float>(left);
        const bool over = px > left && px < left + w && py >= y_ && py <= y_ + h;
        if (over) {
            canvas_.box(fl + 5, static_cast<float>(y_ + 1), fl + static_cast<float>(w - 2), static_cast<float>(y_ + h), 1, 1, 1,
                        kStripHoverAlpha);
            // A click returns without writing tip.
            if (click) {
                selected_ = n;
                return value_[i];
            }
            // The first tab under the pointer ends the pass. tip is untouched when no tab is
            // hovered, so the caller has to preset it.
            tip = hoverValue_[i];
            return 0;
        }
        // In the lit phase the blink box replaces the underline; in the other phase a blinking tab
        // is marked like the rest.
        if (blink_[i] && blinkPhase_) {
            canvas_.box(fl + 5, static_cast<float>(y_ + 1), fl + static_cast<float>(w - 2), static_cast<float>(y_ + h), 1, 1, 1,
                        kStripHoverAlpha);
        } else if (selected_ != 0 && selected_ != n) {
            const auto ly = static_cast<float>(y_ + h);
            canvas_.line(fl + 5, ly, fl + static_cast<float>(w - 2), ly, kUnderlineGrey, kUnderlineGrey, kUnderlineGrey,
                         kStripUnderlineAlpha);
        }
    }
    return 0;
}
