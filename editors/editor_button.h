// A text button of the editor panels: a filled box the width of its label, drawn every frame in
// game coordinates, selected by a release of the primary button over it.
#pragma once

#include <cstdint>
#include <string>

class GuiManager;

class EditorButton {
public:
    EditorButton(int group, const char* label, int x, int y, float red, float green, float blue, float selectedRed,
                 float selectedGreen, float selectedBlue);

    void draw(GuiManager& gui) const;
    // With the primary state 2 (released this frame) and the mouse in the box, bounds included,
    // the button becomes selected; answers the selected flag.
    bool hitTest(GuiManager& gui, int primaryState, int mouseX, int mouseY);
    void setSelected(bool on) { selected_ = on; }
    bool selected() const { return selected_; }
    int group() const { return group_; }
    const std::string& label() const { return label_; }
    int x() const { return x_; }
    int y() const { return y_; }
    // The box's size with this GUI's editor font.
    int boxWidth(GuiManager& gui) const;
    int boxHeight(GuiManager& gui) const;

private:
    int group_;
    std::string label_;
    int x_, y_;
    float normal_[3];
    float chosen_[3];
    bool selected_ = false;
};
