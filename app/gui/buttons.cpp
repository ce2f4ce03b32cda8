// Buttons, bullets, hover texts and image widgets: making, hit tests, per-frame updates, drawing.
#include "app/gui/buttons.h"

#include <algorithm>
#include <cstdio>

#include "app/gui/gui_font.h"

namespace {

// Widgets keep their own position, state and picture, and are drawn and hit-tested in the same
// per-frame call, which hands the hover result and values back to the caller. A scaleX of 0 means
// plain game coordinates; otherwise positions are multiplied by the scale for both drawing and hit
// tests. Labels are measured when they are set, not when drawn, so fonts have to be assigned
// before the text. A bullet builds on the button's picture and state handling but adds its label
// to the clickable area.
constexpr std::int32_t kStyleLimits[3] = {65, 80, 130};
constexpr int kCheckDimmedAlpha = 120, kCheckDisabledAlpha = 70;
constexpr float kDisabledLabelFactor = 0.3f;

}  // namespace

// The limits are inclusive and the first that fits wins: width 72 passes 65, fits 80 and gives
// style 1, or 5 for kind 9. Anything over 130 gets the last style.
std::int32_t textButtonStyle(std::int32_t labelWidth, std::int32_t kind) {
    std::int32_t style = 3;
    for (std::int32_t i = 0; i < 3; ++i)
        if (labelWidth <= kStyleLimits[i]) {
            style = i;
            break;
        }
    return kind == 9 ? style + 4 : style;
}

// The id matters only for kind 10 and the label width only for kinds 8 and 9: kind 9 with width 72
// gives "gfx//buttons//f_5.png".
std::string buttonPictureFile(std::int32_t kind, std::int32_t id, std::int32_t labelWidth, bool jockeyMode) {
    char name[260];
    if (kind == 10) {
        std::snprintf(name, sizeof name, jockeyMode ? "gfx//jockey//buttons//%i.png" : "gfx//buttons//%i.png", id);
    } else if (kind == 8 || kind == 9) {
        std::snprintf(name, sizeof name, "gfx//buttons//%s_%i.png", "f", textButtonStyle(labelWidth, kind));
    } else {
        std::snprintf(name, sizeof name, "gfx//buttons//%s_%i.png", "v", kind);
    }
    return name;
}

void GuiButton::make(const char* pictureFile, int alphaValue, std::int32_t gameWidth, std::int32_t gameHeight) {
    picture.release();
    picture.load(pictureFile, alphaValue);
    alpha = alphaValue;
    // Only the right and bottom edges are checked: at x 790 a picture 50 wide in an 800 wide area
    // moves to 750. A scaled button keeps its position.
    if (scaleX == 0) {
        if (x + picture.scaledWidth() > gameWidth) x = gameWidth - picture.scaledWidth();
        if (y + picture.scaledHeight() > gameHeight) y = gameHeight - picture.scaledHeight();
    }
    height = picture.scaledHeight();
    // Has to come last, since states 2, 4 and 5 replace the alpha passed in.
    applyState(state);
}

// States 0, 1 and 3 set no alpha of their own and keep the last one.
void GuiButton::applyState(std::int32_t newState) {
    state = newState;
    if (state == 2) alpha = kDisabledButtonAlpha;
    else if (state == 4 || state == 5) alpha = 255;
    picture.setAlpha(alpha);
}

// The font is kept as a plain pointer for draw(), so it must outlive the label's use. Without a
// font the sizes stay 0 and no label is drawn.
void GuiButton::setLabel(const char* text, GuiFont* font) {
    label = text ? text : "";
    if (label.size() > 255) label.resize(255);
    labelFont = font;
    labelWidth = labelHeight = 0;
    if (font && !label.empty()) font->measure(label.c_str(), &labelWidth, &labelHeight);
}

bool GuiButton::hitTest(std::int32_t px, std::int32_t py, std::int32_t w, std::int32_t m) const {
    const std::int32_t pw = faceWidth > 0 && !picture.isLoaded() ? faceWidth : picture.scaledWidth();
    // The extra width w extends only the right side, while m widens every side. With x 100, a
    // picture 50 wide, w 0 and m 5, px hits from 95 to 155.
    if (scaleX == 0) return x - m <= px && px <= x + pw + w + m && y - m <= py && py <= y + height + m;
    const float fx = static_cast<float>(px), fy = static_cast<float>(py);
    return static_cast<float>(x - m) * scaleX <= fx && fx <= static_cast<float>(picture.width() + x + w + m) * scaleX &&
           static_cast<float>(y - m) * scaleY <= fy && fy <= static_cast<float>(picture.height() + y + m) * scaleY;
}

WidgetUpdate GuiButton::update(std::int32_t px, std::int32_t py, std::uint32_t now, std::int32_t w, std::int32_t m) {
    WidgetUpdate out;
    const bool hit = state > 1 && hitTest(px, py, w, m);
    highlighted = hit && (state == 4 || state == 5);
    out.valueA = state >= 4 ? valueA : 0;
    out.valueB = valueB;
    if (state == 5 && !highlighted) {
        // Unsigned subtraction keeps the interval right when the millisecond counter wraps.
        // Exactly 400 ms is not enough; the flip comes on the first update after that.
        if (now - blinkTime > kButtonBlinkMilliseconds) {
            blinkTime = now;
            blinkOn = !blinkOn;
        }
        if (blinkOn) highlighted = true;
    }
    // Drawn only after highlighted is settled, because draw() takes the intensity from it.
    draw();
    if (hit && state >= 4) {
        out.tipNumber = tipNumber;
        out.hovered = true;
    }
    return out;
}

void GuiButton::draw() {
    // Takes off the intensity of an earlier highlighted frame, which would otherwise stay on the
    // picture.
    picture.resetColour();
    if (highlighted) picture.setIntensity(highlightLevel);
    if (state <= 1) return;
    if (scaleX == 0) {
        picture.blitScaled(x, y);
    } else if (highlighted) {
        picture.stretchTo(static_cast<std::int32_t>(static_cast<float>(x) * scaleX), static_cast<std::int32_t>(static_cast<float>(y) * scaleY),
                          static_cast<std::int32_t>(static_cast<float>(x + picture.width()) * scaleX),
                          static_cast<std::int32_t>(static_cast<float>(y + picture.height()) * scaleY));
    }
    if (!label.empty() && labelFont) {
        labelFont->setAlpha(static_cast<std::int32_t>(picture.alpha()));
        // Centred with the width measured in setLabel: a 72 wide label on a 120 wide picture
        // starts 24 to the right of x.
        labelFont->drawTextEx(label.c_str(), static_cast<float>(x + (picture.scaledWidth() - labelWidth) / 2),
                              static_cast<float>(y + 1), false, nullptr, 0, static_cast<std::int32_t>(picture.alpha()));
    }
}

void GuiBullet::makeBullet(const char* pictureFile, int alphaValue, const char* text, std::int32_t gameWidth,
                           std::int32_t gameHeight, std::int32_t newState) {
    // make() applies the current state, so a leftover 2 would replace alphaValue with the disabled
    // alpha. State 3 leaves it alone until newState is applied at the end.
    state = 3;
    make(pictureFile, alphaValue, gameWidth, gameHeight);
    labelText = text ? text : "";
    hasLabel = !labelText.empty();
    // Four pixels separate picture and label: a 16 wide picture with an 80 wide text gives 100.
    // normalFont must be set before this, or the text adds nothing.
    totalWidth = picture.width() + 4;
    if (hasLabel && normalFont) {
        std::int32_t w = 0, h = 0;
        normalFont->measure(labelText.c_str(), &w, &h);
        totalWidth += w;
        height = std::max(height, h - 2);
    }
    applyState(newState);
}

bool GuiBullet::bulletHit(std::int32_t px, std::int32_t py) const {
    return x - hitMargin <= px && px <= x + totalWidth + hitMargin && y - hitMargin <= py && py <= y + height + hitMargin;
}

WidgetUpdate GuiBullet::updateBullet(std::int32_t px, std::int32_t py, std::uint32_t now) {
    WidgetUpdate out;
    if (state <= 1) return out;
    out.valueA = valueA;
    out.valueB = valueB;
    std::int32_t shownAlpha = labelAlpha;
    // A full label alpha of 255 becomes 76 when disabled.
    if (state == 2) shownAlpha = static_cast<std::int32_t>(static_cast<float>(labelAlpha) * kDisabledLabelFactor);
    const bool over = state != 2 && bulletHit(px, py);
    if (over && tipNumber != 0) out.tipNumber = tipNumber;
    if (hasLabel) {
        const float lx = static_cast<float>(x + picture.scaledWidth() + 4), ly = static_cast<float>(y + labelOffsetY - 2);
        if (over && hoverFont) hoverFont->drawTextEx(labelText.c_str(), lx, ly, false, nullptr, 0, -1);
        else if (normalFont) normalFont->drawTextEx(labelText.c_str(), lx, ly, false, nullptr, 0, shownAlpha);
    }
    // Check bullets skip update(), so they neither blink nor lose valueA in the states below 4.
    if (checkStyle != 0) {
        highlighted = selected;
        drawCheckPicture();
        out.hovered = over;
        return out;
    }
    // The extra width is the gap plus the label, 84 for a total of 100 and a picture of 16, so the
    // whole label reacts like the button.
    const WidgetUpdate button = update(px, py, now, hasLabel ? totalWidth - picture.width() : 0, hitMargin);
    out.valueA = button.valueA;
    out.hovered = button.hovered;
    return out;
}

void GuiBullet::drawCheckPicture() {
    if (state == 1) return;
    picture.setDimmed();
    picture.setAlpha(kCheckDimmedAlpha);
    if (selected) {
        picture.resetColour();
        picture.setAlpha(255);
    }
    // Comes after the selected case so that a disabled bullet is faint whether or not it is
    // selected.
    if (state == 2) picture.setAlpha(kCheckDisabledAlpha);
    if (state != 0) picture.blitZoomed(static_cast<float>(x), static_cast<float>(y), 1.0f, 0);
}

std::int32_t GuiBullet::click() {
    if (selected) {
        selected = false;
        return checkStyle == 0 ? 1 : 0;
    }
    selected = true;
    return 1;
}

void GuiHoverText::setText(const char* newText) {
    text = newText ? newText : "";
    width = height = 0;
    // Measured in the hover font only, so the hit area stays the same size when update() switches
    // fonts under the pointer.
    if (hoverFont && !text.empty()) hoverFont->measure(text.c_str(), &width, &height);
}

bool GuiHoverText::hitTest(std::int32_t px, std::int32_t py) const {
    return x <= px && px <= x + width + 10 && y - 2 <= py && py <= y + height + 2;
}

bool GuiHoverText::update(std::int32_t px, std::int32_t py) {
    const bool over = hitTest(px, py);
    GuiFont* font = over ? hoverFont : normalFont;
    if (font && !text.empty()) font->drawText(text.c_str(), static_cast<float>(x), static_cast<float>(y));
    return over;
}

void GuiImage::set(const char* file, int alpha, std::int32_t newX, std::int32_t newY, std::int32_t newMode,
                   std::int32_t number, float newZoom, const std::int32_t* sourceRect, float sx, float sy) {
    x = newX;
    y = newY;
    mode = newMode;
    zoom = newZoom;
    scaleX = sx;
    scaleY = sy;
    drawnOnce = false;
    // A nonzero number that matches the loaded picture saves the reload, and then file and alpha
    // are not used. Number 0 never matches, so such a picture is loaded on every call.
    if (number == 0 || number != pictureNumber || !picture.isLoaded()) {
        picture.release();
        picture.load(file, alpha);
        picture.setScale(zoom);
    }
    pictureNumber = number;
    if (sourceRect && sourceRect[2] != 0) {
        std::copy(sourceRect, sourceRect + 4, source);
        picture.setSourceRect(source);
    } else {
        // A zero in source[2] is what draw() takes as no source rectangle.
        std::fill(source, source + 4, 0);
    }
    applyMode();
}

void GuiImage::applyMode() {
    if (mode == 2) picture.setAlpha(128);
    else if (mode == 3) picture.setAlpha(255);
}

void GuiImage::draw() {
    if (mode <= 1) return;
    const bool hasSource = source[2] != 0;
    if (scaleX == 0) {
        if (hasSource) picture.blit(x, y);
        else picture.blitScaled(x, y);
        return;
    }
    const std::int32_t w = hasSource ? source[2] - source[0] : picture.width();
    const std::int32_t h = hasSource ? source[3] - source[1] : picture.height();
    // Both corners are scaled and cut to whole pixels separately, so images that share an edge
    // still meet: at scale 1.5, one from 10 to 25 ends at 37, where one starting at 25 begins.
    picture.stretchTo(static_cast<std::int32_t>(static_cast<float>(x) * scaleX), static_cast<std::int32_t>(static_cast<float>(y) * scaleY),
                      static_cast<std::int32_t>(static_cast<float>(x + w) * scaleX),
                      static_cast<std::int32_t>(static_cast<float>(y + h) * scaleY));
}
