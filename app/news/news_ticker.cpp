// The news ticker's text, override and scrolling.
#include "app/news/news_ticker.h"

#include "app/gui/screen_metrics.h"
#include "app/gui/sprite.h"
#include "framework/core/KMiscTools.h"

// Scrolls one accumulated line of text leftwards over a tiled strip along the bottom edge of the
// game area. start() has to come first, because draw() returns at once without the strip; append()
// then builds the text that each draw() moves and paints. An override takes the text's place for
// as long as draw() is given the key it was set with, and both share one scroll position.
NewsTicker g_newsTicker;

NewsTicker::NewsTicker() = default;
NewsTicker::~NewsTicker() = default;

void NewsTicker::start() {
    if (!strip_) strip_ = std::make_unique<Sprite>(kStripFile);
    text_.clear();
    load(kFontFile, kFontColour, kFontSize, 0);
    x_ = g_gameWidth;
    startTime_ = KMiscTools::getMilliseconds();
}

void NewsTicker::append(const char* text) {
    if (text != nullptr && *text != '\0') text_ += text;
}

void NewsTicker::clear() {
    text_.clear();
    overrideText_.clear();
    release();
}

void NewsTicker::setOverride(const char* text, std::int32_t key) {
    if (text == nullptr || *text == '\0') return;
    overrideText_ = text;
    overrideKey_ = key;
}

void NewsTicker::clearOverride() {
    overrideText_.clear();
    overrideKey_ = 0;
}

bool NewsTicker::hasText() const { return strip_ && text_.size() > kMinTextLength; }

std::int32_t NewsTicker::top() const { return g_gameHeight - (strip_ ? strip_->height() : 0); }

std::int32_t NewsTicker::nextSpeed(std::int32_t& speed) {
    speed = speed == 0 ? 1 : speed == 1 ? 2 : speed == 2 ? 4 : 0;
    return speed;
}

void NewsTicker::draw(std::int32_t speed, std::int32_t key) {
    if (!strip_ || text_.empty()) return;
    const std::string* shown = &text_;
    if (!overrideText_.empty()) {
        if (key != overrideKey_) {
            clearOverride();   // the screen it belonged to has gone
            return;
        }
        shown = &overrideText_;
    }
    const std::int32_t y = g_gameHeight - strip_->height();
    // A strip of zero width would never advance x and the loop would not end.
    if (strip_->isLoaded() && strip_->width() > 0)
        for (std::int32_t x = 0; x <= g_gameWidth; x += strip_->width()) strip_->blit(x, y);
    if (KMiscTools::getMilliseconds() - startTime_ > kStartDelay) x_ -= speed;
    drawText(shown->c_str(), static_cast<float>(x_), static_cast<float>(y + 5));
    std::int32_t width = 0, height = 0;
    measure(shown->c_str(), &width, &height);
    // The text restarts only when its right edge has passed the left border: at width 300, x_ -300
    // still stays and -301 wraps.
    if (x_ + width < 0) x_ = g_gameWidth;
}
