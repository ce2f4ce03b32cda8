// The tips and tutorial pop-ups: their texts, the tip box beside the pointer, the tutorial page
// and the hint bubbles, and the loaders of their files.
#include "app/gui/tips.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/app_settings.h"
#include "app/gui/gui_font.h"
#include "app/gui/loc_text_table.h"
#include "platform/win32/files.h"

// Turns two text files into numbered entries and draws them on request. The loaders feed one line
// at a time to addLine, so an entry's number is its line's position counted from 1, and the draw
// methods look it up at number - 1. Drawing places a picture, keeps it within the screen where it
// can, records where it went and writes the text over it. Fonts are borrowed pointers that must be
// set before text can appear; without one, only pictures are drawn. In TutorialPopup, flags for
// seen pages and seen hints stop an entry from being drawn again.
float g_popupScale = 1.0f;

namespace {

constexpr std::int32_t kTipOffsetX = 38, kTipOffsetY = 39;
constexpr std::int32_t kCloseButtonPicture = 237;
constexpr std::int32_t kShortHint = 70;
constexpr std::int32_t kNearBubble = 8;
constexpr float kSeeThroughAlpha = 60;
constexpr std::int32_t kBubbleFoot = 25;
constexpr std::int32_t kNoTutorialMode = 7;

}  // namespace

// The height comes before the width here, the reverse of setScreenSize and loadTips; both are
// plain integers, so the compiler does not catch a swap.
TipPopup::TipPopup(std::int32_t screenHeight, std::int32_t screenWidth)
    : shift_(kTextShiftStart), screenHeight_(screenHeight), screenWidth_(screenWidth) {
    box_.load("gfx//ttips//1.png", 255);
    frame_.load("gfx//misc//blankframe.png", 255);
}

bool TipPopup::addLine(char* line, bool trim) {
    if (count_ >= kTipCapacity) return false;
    // Unscrambling comes first so that the trim looks at the readable end of the line. The
    // caller's buffer is changed by both steps.
    unscrambleLine(line, shift_);
    if (trim) trimLineEnd(line);
    tips_[static_cast<std::size_t>(count_++)] = std::make_unique<std::string>(line);
    return true;
}

void TipPopup::clear() {
    for (auto& t : tips_) t.reset();
    count_ = 0;
}

// A number out of range or an empty slot gives the placeholder text, never null, whereas draw
// treats the same case as nothing to show.
const char* TipPopup::item(std::int32_t number) const {
    if (number < 1 || number > kTipCapacity || !tips_[static_cast<std::size_t>(number - 1)]) return kMissingLocText;
    return tips_[static_cast<std::size_t>(number - 1)]->c_str();
}

std::int32_t TipPopup::draw(std::int32_t number, std::int32_t x, std::int32_t y, const char* text) {
    const char* shown = nullptr;
    // Number 0 means the caller's own text at exactly (x, y). Any other number moves the box by
    // the tip offset, even when a given text replaces the stored tip.
    if (number != 0) {
        if (number >= 1 && number <= kTipCapacity && tips_[static_cast<std::size_t>(number - 1)])
            shown = tips_[static_cast<std::size_t>(number - 1)]->c_str();
        x += kTipOffsetX;
        y += kTipOffsetY;
    }
    if (text) shown = text;
    // Leaving here keeps lastX_, lastY_ and lastFrame_ as the previous draw set them.
    if (!shown || !*shown) return 0;
    std::int32_t tw = 0, th = 0;
    if (font_ && font_->face()) font_->measure(shown, &tw, &th);
    const std::int32_t boxWidth = tw + 4;
    lastFrame_ = false;
    // A long text of the caller's own goes into the large frame, wrapped.
    if (text && number == 0 && tw > box_.width() - 4 && frame_.isLoaded()) {
        const std::int32_t fw = frame_.width(), fh = frame_.height();
        // The frame is centred on x and then held within the screen. The inner max keeps the upper
        // limit from falling below 0 on a screen narrower than the frame, since clamp is undefined
        // with reversed limits.
        std::int32_t fx = std::clamp<std::int32_t>(x - fw / 2, 0, std::max(0, screenWidth_ - fw));
        auto fy = static_cast<std::int32_t>(static_cast<float>(y) - 0.85f * static_cast<float>(fh));
        // A frame that would start above the screen goes below the point instead: with fh 200 and
        // y 100 the first try is 100 - 170 = -70, so it lands at 100 + 250 = 350.
        if (fy < 0) fy = static_cast<std::int32_t>(static_cast<float>(y) + 1.25f * static_cast<float>(fh));
        frame_.blit(fx, fy);
        lastX_ = fx;
        lastY_ = fy;
        lastFrame_ = true;
        if (!font_ || !font_->face()) return 0;
        // drawWrapped takes a writable buffer, so it gets a copy and neither the caller's text nor
        // a stored one is handed over.
        std::string copy = shown;
        return font_->drawWrapped(copy.data(), fx + 4, fy + 4, fx + fw - 4, fy + fh - 4, nullptr);
    }
    tw = std::min(tw, std::max(0, box_.width() - 4));
    const std::int32_t ph = box_.height();
    x = std::clamp<std::int32_t>(x, 0, std::max(0, screenWidth_ - boxWidth));
    y = std::clamp<std::int32_t>(y, 0, std::max(0, screenHeight_ - ph));
    lastX_ = x;
    lastY_ = y;
    const std::int32_t boxHeight = std::max(ph, th + 5);
    if (box_.isLoaded()) {
        // The box is built from three slices so that its 2-pixel side borders keep their width. A
        // text 100 wide gives a left edge at x to x + 2, a middle up to x + 102 and a right edge
        // up to x + 104.
        box_.stretch(0, 0, 2, ph, x, y, x + 2, y + boxHeight);
        box_.stretch(2, 0, tw + 2, ph, x + 2, y, x + 2 + tw, y + boxHeight);
        box_.stretch(box_.width() - 2, 0, box_.width(), ph, x + boxWidth - 2, y, x + boxWidth, y + boxHeight);
    }
    if (!font_ || !font_->face()) return tw;
    // The text sits one pixel lower while the box is near its picture's height. With ph 20, a text
    // 14 high keeps the box at 20, under 22, and is lowered; one 20 high makes it 25 and starts at
    // y.
    const bool roomy = static_cast<float>(boxHeight) < 1.1f * static_cast<float>(ph);
    font_->drawText(shown, static_cast<float>(x + 2), static_cast<float>(roomy ? y + 1 : y));
    return tw;
}

TutorialPopup::TutorialPopup() {
    background_.load("gfx//tut//back.png", 255);
    // The pictures take their scale only here, while the draw methods read g_popupScale each time
    // for margins and layout. Set the scale before creating the object so that the two agree.
    background_.setScale(0.75f * g_popupScale);
    closeButton_.load(("gfx//buttons//" + std::to_string(kCloseButtonPicture) + ".png").c_str(), 255);
    arrow_.load("gfx//tut//arrowup.png", 255);
    arrow_.setScale(g_popupScale);
    bubble_.load("gfx//tut//tipback.png", 255);
    bubble_.setScale(g_popupScale);
}

bool TutorialPopup::tipsOn() const { return g_appSettings.tutorialTips != 0; }

// Unlike the tips, hint lines are stored without unscrambling.
bool TutorialPopup::addLine(char* line, bool trim) {
    if (count_ >= kHintCapacity) return false;
    if (trim) trimLineEnd(line);
    hints_[static_cast<std::size_t>(count_++)] = std::make_unique<std::string>(line);
    return true;
}

void TutorialPopup::clear() {
    for (auto& h : hints_) h.reset();
    count_ = 0;
}

const char* TutorialPopup::hint(std::int32_t number) const {
    if (number < 1 || number > kHintCapacity || !hints_[static_cast<std::size_t>(number - 1)]) return nullptr;
    return hints_[static_cast<std::size_t>(number - 1)]->c_str();
}

void TutorialPopup::loadPage(const char* path) {
    // The old page goes first, so a null path or a file that does not open leaves an empty body,
    // which drawPage and isOverPage take as no page.
    pageBody_.clear();
    pageTitle_.clear();
    std::FILE* f = path ? platform::openFile(path, "rb") : nullptr;
    if (!f) return;
    char title[99] = {};
    if (std::fgets(title, sizeof title, f)) {
        trimLineEnd(title);
        pageTitle_ = std::string("Tutorial (") + title + ")";
    }
    // At most kTutorialBodyBytes of the text after the title are kept; the rest of a longer file
    // is ignored.
    std::string body(kTutorialBodyBytes, '\0');
    const std::size_t got = std::fread(body.data(), 1, kTutorialBodyBytes, f);
    body.resize(got);
    // The body ends at its first NUL, as a text.
    body.resize(std::strlen(body.c_str()));
    pageBody_ = body;
    std::fclose(f);
}

// A screen out of range counts as unseen, which is why drawPage checks the range itself before it
// writes to pageSeen_.
bool TutorialPopup::pageSeen(std::int32_t screen) const {
    return screen >= 0 && screen < kTutorialScreens && pageSeen_[static_cast<std::size_t>(screen)];
}

// Shared by drawing and hit testing, so the clickable area matches the picture. On a screen 1024
// wide, a page 400 wide starts at 512 - 200 = 312.
void TutorialPopup::pageOrigin(std::int32_t& x0, std::int32_t& y0, std::int32_t& w, std::int32_t& h) const {
    w = background_.scaledWidth();
    h = background_.scaledHeight();
    x0 = screenWidth_ / 2 - w / 2;
    y0 = screenHeight_ / 2 - h / 2;
}

bool TutorialPopup::isOverPage(std::int32_t screen, std::int32_t x, std::int32_t y) const {
    if (pageBody_.empty() || pageSeen(screen)) return false;
    std::int32_t x0, y0, w, h;
    pageOrigin(x0, y0, w, h);
    return x >= x0 && x <= x0 + w && y >= y0 && y <= y0 + h;
}

bool TutorialPopup::drawPage(std::int32_t screen, std::int32_t mouseX, std::int32_t mouseY, bool clicked) {
    if (!tipsOn() || pageBody_.empty() || pageSeen(screen) || screen < 0 || screen >= kTutorialScreens) return false;
    bubbleAlpha_ = 255;
    const auto m = static_cast<std::int32_t>(3 * g_popupScale);
    std::int32_t x0, y0, w, h;
    pageOrigin(x0, y0, w, h);
    background_.blitScaled(x0, y0);
    if (pageFont_ && pageFont_->face()) {
        pageFont_->setAlpha(textAlpha_);
        const std::int32_t tw = pageFont_->measure(pageTitle_.c_str(), nullptr, nullptr);
        pageFont_->drawText(pageTitle_.c_str(), static_cast<float>(x0 + w / 2 - tw / 2), static_cast<float>(y0 + m));
        std::string body = pageBody_;
        pageFont_->drawWrapped(body.data(), x0 + m, y0 + m + 12, x0 + w - 2 * m, y0 + h - 2 * m + 12, nullptr);
        pageFont_->drawText("Click to dismiss.", static_cast<float>(x0 + m),
                            static_cast<float>(y0 + h) - 23 * g_popupScale);
        pageFont_->setAlpha(255);
    }
    closeButton_.blit(x0 + w - 24, y0 + 6);
    // The whole page reacts to the pointer, not just the close button. True is returned only for
    // the click that dismisses the page, which is then marked seen for this screen alone.
    if (mouseX >= x0 && mouseX <= x0 + w && mouseY >= y0 && mouseY <= y0 + h) {
        closeButton_.setIntensity(1.15f);
        if (clicked) {
            pageSeen_[static_cast<std::size_t>(screen)] = true;
            return true;
        }
        return false;
    }
    closeButton_.resetColour();
    return false;
}

void TutorialPopup::drawHint(std::int32_t hintNumber, std::int32_t side, std::int32_t x, std::int32_t y,
                             std::int32_t mouseX, std::int32_t mouseY, std::int32_t w, std::int32_t h) {
    if (!tipsOn() || hintSeen(hintNumber)) return;
    const char* text = hint(hintNumber);
    const std::size_t length = text ? std::strlen(text) : 0;
    // The mode is also the divisor of the bubble's height: 2 halves it for a text under 70
    // characters at scale 1.0, 1 keeps it whole. A missing text has length 0 and so counts as
    // short.
    const std::int32_t mode = (length < static_cast<std::size_t>(kShortHint) && g_popupScale == 1.0f) ? 2 : 1;
    lastMode_ = mode;
    const std::int32_t aw = arrow_.scaledWidth(), ah = arrow_.scaledHeight();
    const std::int32_t bw = bubble_.scaledWidth(), fullBh = bubble_.scaledHeight(), bh = fullBh / mode;
    std::int32_t bx = 0, by = 0, ax = 0, ay = 0;
    float angle = 180;
    // Here x, y, w and h are the rectangle of the widget pointed at. Side 2, for example, puts the
    // bubble to its right: with x 100, w 50 and an arrow height of 20, the bubble starts at 178
    // and the arrow at 154.
    switch (side) {
    case 0: bx = x + (w - bw) / 2; by = y + h - 1; ax = x + (w - aw) / 2; ay = by - ah; angle = 0; break;
    case 1: bx = x - bw - aw; by = y; ax = x - aw - 9; ay = y + bh / 2 - aw / 2; angle = 270; break;
    case 2: bx = x + w + ah + 8; by = y; ax = x + w + 4; ay = y + bh / 2 - aw / 2; angle = 90; break;
    case 3: bx = x + (w - bw) / 2; by = y; ax = x + (w - aw) / 2; ay = y + bh - 2; break;
    case 4: case 5: case 6: bx = x + (w - bw) / 2; by = y - bh - 1; ax = x + (w - aw) / 2; ay = by + bh - 3; break;
    case 7: bx = x + w + 2; by = y + h / 2 - bh / 2; ax = x + w - ah - 3; ay = by + (bh - 2) / 2; angle = 90; break;
    case 8: bx = x - bw - ah; by = y - h / 2 - bh / 8; ax = x - ah - 8; ay = by + bh / 2 - aw / 2; angle = 270; break;
    default: bx = x + (w - bw) / 2; by = y - bh - ah; ax = x + (w - aw) / 2; ay = by + bh - 2; break;
    }
    if (x == 0 && y == 0) {
        bx = 1;
        by = 1;
    }
    if (bx + bw >= screenWidth_) {
        bx = screenWidth_ - bw - 1;
    } else if (bx < 1) {
        // The arrow moves with the bubble by the same distance: a bubble at -9 shifts both by 10.
        ax += 1 - bx;
        bx = 1;
    }
    // The full height is tested even for a half-height bubble, because the text may wrap down to
    // by + fullBh.
    if (by + fullBh >= screenHeight_) {
        by = screenHeight_ - fullBh - 1;
    } else if (by < 1) {
        ay += 1 - by;
        by = 1;
    }
    lastBubbleX_ = bx;
    lastBubbleY_ = by;
    const bool near = mouseX >= bx - kNearBubble && mouseX <= bx + bw + kNearBubble && mouseY >= by - kNearBubble &&
                      mouseY <= by + bh + kNearBubble;
    // With the pointer on or close to the bubble, it turns faint and its text is left out below,
    // so that what lies beneath stays visible.
    const float alpha = near ? kSeeThroughAlpha : bubbleAlpha_;
    arrow_.setAlpha(static_cast<int>(alpha));
    bubble_.setAlpha(static_cast<int>(alpha));
    if (arrow_.isLoaded()) arrow_.blitZoomed(static_cast<float>(ax), static_cast<float>(ay), g_popupScale, angle);
    if (bubble_.isLoaded()) {
        if (mode == 1) {
            bubble_.blitScaled(bx, by);
        } else {
            const std::int32_t pw = bubble_.width(), ph = bubble_.height();
            // The half-height bubble joins the picture's top rows to its bottom 25 and drops the
            // middle, keeping the lower border. A picture 160 high gives 55 + 25 = 80 rows, which
            // equals bh.
            const std::int32_t top = std::max(0, ph / 2 - kBubbleFoot);
            bubble_.stretch(0, 0, pw, top, bx, by, bx + bw, by + top);
            bubble_.stretch(0, ph - kBubbleFoot, pw, ph, bx, by + top, bx + bw, by + top + kBubbleFoot);
        }
    }
    if (near || !text || !hintFont_ || !hintFont_->face()) return;
    const auto g = static_cast<std::int32_t>(g_popupScale);
    hintFont_->setAlpha(static_cast<std::int32_t>(alpha));
    std::string copy = text;
    hintFont_->drawWrapped(copy.data(), bx + 2 * g, by + 4, bx + bw - 2 * 2 * g, by + fullBh, nullptr);
    // The font belongs to the caller, so its alpha is put back for whatever draws with it next.
    hintFont_->setAlpha(255);
}

void TutorialPopup::setHintSeen(std::int32_t hintNumber, std::int32_t& counter) {
    // A hint already seen returns early, so repeated calls step the counter once only. Seen flags
    // are indexed by the hint's number itself, not by number - 1 as the texts are.
    if (hintNumber < 1 || hintNumber > kHintLines || hintSeen_[static_cast<std::size_t>(hintNumber)]) return;
    hintSeen_[static_cast<std::size_t>(hintNumber)] = true;
    // Only hints from kTutorialFirstStepHint on move the counter, which goes from 32 back to 0.
    if (hintNumber >= kTutorialFirstStepHint) counter = counter == 32 ? 0 : counter + 1;
}

bool TutorialPopup::hintSeen(std::int32_t hintNumber) const {
    return hintNumber >= 0 && hintNumber <= kHintCapacity && hintSeen_[static_cast<std::size_t>(hintNumber)];
}

std::unique_ptr<TipPopup> loadTips(std::int32_t screenWidth, std::int32_t screenHeight) {
    auto tips = std::make_unique<TipPopup>(screenHeight, screenWidth);
    std::FILE* f = openGuiDataFile("db//tips.gui");
    // A missing file still yields a usable pop-up with no tips, not null.
    if (!f) return tips;
    char line[kGuiTextLineBuffer];
    for (std::int32_t i = 0; i < kTipLines; ++i) {
        if (!std::fgets(line, static_cast<int>(sizeof line), f)) break;
        // Blank lines are stored too; skipping them would shift the number of every later tip.
        tips->addLine(line, true);
    }
    std::fclose(f);
    return tips;
}

std::unique_ptr<TutorialPopup> loadTutorial(std::int32_t gameMode) {
    // Callers must expect null for this mode; in other modes a missing file gives a tutorial
    // without hints.
    if (gameMode == kNoTutorialMode) return nullptr;
    auto tutorial = std::make_unique<TutorialPopup>();
    std::FILE* f = openGuiDataFile("db//tut.gui");
    if (!f) return tutorial;
    char line[kGuiTextLineBuffer];
    for (std::int32_t i = 0; i < kHintLines; ++i) {
        if (!std::fgets(line, static_cast<int>(sizeof line), f)) break;
        tutorial->addLine(line, true);
    }
    std::fclose(f);
    return tutorial;
}
