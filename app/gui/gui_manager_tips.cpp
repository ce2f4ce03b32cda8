// The GUI manager's tips and tutorial pop-ups: loading them with their fonts and showing the
// frame's tip beside the pointer.
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"

namespace {

constexpr std::int32_t kTipFont = 49, kPageFont = 2, kHintFont = 50;
constexpr std::int32_t kTooltipOffsetX = 20;

}  // namespace

void GuiManager::loadPopups() {
    tipPopup_ = loadTips(g_gameWidth, g_gameHeight);
    tutorial_ = loadTutorial(g_generalSettings.gameMode());
    if (tutorial_) tutorial_->setScreenSize(g_gameWidth, g_gameHeight);
    if (!fonts_) return;
    tipPopup_->setFont(&fonts_->entry(kTipFont));
    if (tutorial_) tutorial_->setFonts(&fonts_->entry(kPageFont), &fonts_->entry(kHintFont));
}

// A screen's own tooltip text shows whether or not tips are off; the frame's tip number only
// while they are on.
void GuiManager::drawTipPopup() {
    if (!tipPopup_) return;
    const bool tip = !tipsOff_ && tipNumber_ != 0;
    if (tip) tipPopup_->draw(tipNumber_, pointerX_, pointerY_, tooltipText_);
    else if (tooltipText_) tipPopup_->draw(0, pointerX_ + kTooltipOffsetX, pointerY_, tooltipText_);
}

void GuiManager::offerTutorialStep(std::int32_t value) {
    if (!tutorial_ || value == 0 || value >= tutorialStep_ || value < kTutorialFirstStepHint) return;
    if (!tutorial_->hintSeen(value)) tutorialStep_ = value;
}
