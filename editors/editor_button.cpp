/*
 * Draws a labelled box and tests the mouse against the same measured size, so the clickable area
 * follows the font. A hit sets a flag that picks the fill colour on the next draw.
 */
#include "editors/editor_button.h"

#include "app/gui/gui_manager.h"

namespace {

// Clamps each channel and truncates, so 0.5 gives 127; alpha is always opaque.
uint32_t argbOf(const float rgb[3]) {
    auto byte = [](float v) { return static_cast<uint32_t>(v <= 0.0f ? 0 : v >= 1.0f ? 255 : v * 255.0f); };
    return 0xFF000000u | byte(rgb[0]) << 16 | byte(rgb[1]) << 8 | byte(rgb[2]);
}

}  // namespace

EditorButton::EditorButton(int group, const char* label, int x, int y, float red, float green, float blue, float sr,
                           float sg, float sb)
    : group_(group), label_(label ? label : ""), x_(x), y_(y), normal_{red, green, blue}, chosen_{sr, sg, sb} {}

int EditorButton::boxWidth(GuiManager& gui) const { return gui.textWidth(label_.c_str()) + 2; }

// Measured on a fixed sample, so buttons share one height whatever their labels.
int EditorButton::boxHeight(GuiManager& gui) const { return gui.textHeight("Ag") + 2; }

void EditorButton::draw(GuiManager& gui) const {
    gui.fillRect(static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(x_ + boxWidth(gui)),
                 static_cast<float>(y_ + boxHeight(gui)), argbOf(selected_ ? chosen_ : normal_));
    gui.drawPlainText(label_.c_str(), x_ + 1, y_ + 1);
}

// A miss leaves the flag as it was; deselecting goes through setSelected.
bool EditorButton::hitTest(GuiManager& gui, int primaryState, int mouseX, int mouseY) {
    if (primaryState == 2 && mouseX >= x_ && mouseX <= x_ + boxWidth(gui) && mouseY >= y_ &&
        mouseY <= y_ + boxHeight(gui))
        selected_ = true;
    return selected_;
}
