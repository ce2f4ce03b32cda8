// The GUI manager's tips and tutorial pop-ups: loading them with their fonts and showing the
// frame's tip beside the pointer.
#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"

namespace {

constexpr std::int32_t kTipFont = 49, kPageFont = 2, kHintFont = 50;

}  // namespace

void GuiManager::loadPopups() {
    tipPopup_ = loadTips(g_gameWidth, g_gameHeight);
    tutorial_ = loadTutorial(g_generalSettings.gameMode());
    if (tutorial_) tutorial_->setScreenSize(g_gameWidth, g_gameHeight);
    if (!fonts_) return;
    tipPopup_->setFont(&fonts_->entry(kTipFont));
    if (tutorial_) tutorial_->setFonts(&fonts_->entry(kPageFont), &fonts_->entry(kHintFont));
}

void GuiManager::drawTipPopup() {
    if (!tipPopup_ || tipsOff_ || tipNumber_ == 0) return;
    tipPopup_->draw(tipNumber_, pointerX_, pointerY_, nullptr);
}

void GuiManager::offerTutorialStep(std::int32_t value) {
    if (!tutorial_ || value == 0 || value >= tutorialStep_ || value < kTutorialFirstStepHint) return;
    if (!tutorial_->hintSeen(value)) tutorialStep_ = value;
}
