// The GuiManager's framed panels, tab strip, message box, slideshows and sliders: adding them,
// reading them by id and their per-frame passes.
#include "app/app_settings.h"
#include "app/screen_services.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"

namespace {

// Framed panels and slideshows are looked up by id and set up again in place, while sliders are
// simply appended. addFramedPanel leaves its panel current, and addPanelTab needs that current
// panel, so a panel comes before its tabs. The per-frame passes store what was clicked in members,
// which getters such as panelTabClick read until the next pass. A single message box lives from
// showMessage until its own draw reports that it is finished.
constexpr std::int32_t kListedPanelFont = 25, kDrawnPanelFont = 20;
constexpr std::int32_t kMessageSound = 9;

}  // namespace

// The marks are drawn over the blitted canvas every frame, through the primitives picture onto
// whatever target is open.
MarkPainter GuiManager::markPainter() const {
    MarkPainter p;
    // This is a borrowed pointer, so a painter that a panel or the strip keeps must not outlast
    // primitives_.
    p.graphic = primitives_.get();
    return p;
}

// An id already in the list sets up that same panel again instead of adding a second one. Either
// way the panel becomes current.
bool GuiManager::addFramedPanel(std::int32_t id, std::int32_t pictureSet, std::int32_t x, std::int32_t y,
                                std::int32_t width, std::int32_t height, const char* title, std::int32_t alpha,
                                bool plainTitle) {
    FramedPanel* panel = findPanel(id);
    if (!panel) {
        panels_.push_back(std::make_unique<FramedPanel>());
        panel = panels_.back().get();
    }
    currentPanel_ = panel;
    beginOffscreen();
    panel->setup(id, fonts_ ? &fonts_->entry(kListedPanelFont) : nullptr, panelBaseName(pictureSet), x, y, width, height,
                 title, alpha, plainTitle, markPainter());
    return true;
}

std::int32_t GuiManager::addPanelTab(std::int32_t value, const char* label, std::int32_t iconNumber, bool enabled) {
    if (!currentPanel_) return 0;
    beginOffscreen();
    return currentPanel_->addTab(value, label, iconNumber, enabled);
}

// Panel id 0 means the current panel. The result is the panel's id, or 1 for a panel whose own id
// is 0, so a result of 0 can only mean that no panel was found.
std::int32_t GuiManager::selectPanelTab(const std::int32_t& value, std::int32_t panelId) {
    FramedPanel* panel = panelId == 0 ? currentPanel_ : findPanel(panelId);
    if (!panel) return 0;
    panel->selectValue(value);
    return panel->id == 0 ? 1 : panel->id;
}

// The panel is a local that is gone on return: it is not listed, gets no tabs or clicks and does
// not become current. The offscreen target is not opened here, so the caller chooses the target.
bool GuiManager::drawFramedPanel(std::int32_t pictureSet, std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, const char* title, std::int32_t alpha, bool plainTitle) {
    FramedPanel panel;
    panel.setup(0, fonts_ ? &fonts_->entry(kDrawnPanelFont) : nullptr, panelBaseName(pictureSet), x, y, width, height, title,
                alpha, plainTitle, markPainter());
    return true;
}

// Reading does not clear the click, so repeated calls in a frame agree. Since 0 stands for no
// click, a panel needs a nonzero id for its clicks to be seen.
std::int32_t GuiManager::panelTabClick(std::int32_t& value) const {
    value = clickedPanel_ != 0 ? clickedPanelValue_ : 0;
    return clickedPanel_;
}

void GuiManager::deletePanels() {
    panels_.clear();
    // currentPanel_ points into the list just emptied, so it has to be dropped with it.
    currentPanel_ = nullptr;
    clickedPanel_ = clickedPanelValue_ = 0;
}

FramedPanel* GuiManager::findPanel(std::int32_t id) {
    for (const auto& p : panels_)
        if (p->id == id) return p.get();
    return nullptr;
}

void GuiManager::setupTabStrip(std::int32_t setNumber, std::int32_t x, std::int32_t y, std::int32_t) {
    // Screen class 0 takes fonts 23 and 22; the other classes take 19 and 10.
    GuiFont* normal = fonts_ ? &fonts_->entry(screenClass_ == 0 ? 23 : 19) : nullptr;
    GuiFont* selected = fonts_ ? &fonts_->entry(screenClass_ == 0 ? 22 : 10) : nullptr;
    tabStrip_.setup(setNumber, x, y, screenClass_, normal, selected, markPainter());
}

bool GuiManager::addStripTab(const char* label, std::int32_t value, std::int32_t hoverValue, bool selected,
                             std::int32_t extraGap) {
    beginOffscreen();
    return tabStrip_.addTab(label, value, hoverValue, selected, extraGap);
}

void GuiManager::blinkStripTab(std::int32_t index) { tabStrip_.blink(index); }

void GuiManager::stripPass(bool captured) {
    // Cleared before the early return, so a click lasts one frame even if the strip is captured or
    // emptied next.
    stripClick_ = 0;
    if (captured || tabStrip_.count() == 0) return;
    std::int32_t tip = 0;
    stripClick_ = tabStrip_.pass(pointerX_, pointerY_, leftClick_ != 0, KMiscTools::getMilliseconds(), tip);
    if (stripClick_ != 0) playSound(1);
    // A tip of 0 leaves standing what another widget has already asked for this frame.
    if (tip != 0) tipNumber_ = tip;
}

void GuiManager::showMessage(const char* text, std::int32_t seconds, std::int32_t x, std::int32_t y) {
    messageBox_.reset();
    // Every message is shown in writing, since a player may have the sound off; spoken messages
    // go to the race commentator's voice as well.
    if (g_appSettings.spokenMessages && text) screenServices().speakMessage(text);
    GuiFont* font = fonts_ ? &fonts_->entry(kMessageFont) : nullptr;
    GuiFont* wide = fonts_ ? &fonts_->entry(kMessageWideFont) : nullptr;
    messageBox_ = std::make_unique<GuiMessageBox>(text, seconds, x, y, KMiscTools::getMilliseconds(), font, wide, g_gameWidth,
                                                  g_gameHeight);
    playSound(kMessageSound);
}

void GuiManager::messagePass() {
    if (messageBox_ && !messageBox_->draw(KMiscTools::getMilliseconds())) messageBox_.reset();
}

// Draws the box again within a frame. The result is ignored, so only messagePass ends a message.
void GuiManager::redrawMessage() {
    if (messageBox_) messageBox_->draw(KMiscTools::getMilliseconds(), false);
}

void GuiManager::addSlideshow(const char* pattern, std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t,
                              std::int32_t width, std::int32_t height, std::uint32_t interval) {
    PictureSlideshow* show = findSlideshow(id);
    if (!show) {
        slideshows_.push_back(std::make_unique<PictureSlideshow>());
        show = slideshows_.back().get();
    }
    show->setup(pattern, id, x, y, width, height, interval);
}

PictureSlideshow* GuiManager::findSlideshow(std::int32_t id) {
    for (const auto& s : slideshows_)
        if (s->id == id) return s.get();
    return nullptr;
}

// The id is not looked up first: with a repeated id, findSlider keeps answering with the slider
// added first. A value font of 0 gives the slider no font.
void GuiManager::addSlider(std::int32_t pictureNumber, std::int32_t id, std::int32_t x, std::int32_t y,
                           std::int32_t length, bool vertical, std::int32_t tipNumber, std::int32_t valueFont,
                           std::int32_t steps, std::int32_t current, std::int32_t minimum, std::int32_t alpha,
                           std::int32_t count) {
    auto slider = std::make_unique<GuiSlider>();
    GuiFont* font = valueFont != 0 && fonts_ ? &fonts_->entry(valueFont) : nullptr;
    slider->setup(pictureNumber, id, x, y, length, vertical, tipNumber, font, steps, current, minimum, alpha, count);
    sliders_.push_back(std::move(slider));
}

GuiSlider* GuiManager::findSlider(std::int32_t id) {
    for (const auto& s : sliders_)
        if (s->id == id) return s.get();
    return nullptr;
}

// A missing slider also reads as 0; use findSlider where the difference matters.
std::int32_t GuiManager::sliderValue(std::int32_t id) {
    const GuiSlider* s = findSlider(id);
    return s ? s->value() : 0;
}
