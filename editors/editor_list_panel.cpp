/*
 * Stores waypoint object numbers and sizes a scroll bar to their count, while drawing nothing
 * itself.
 */
#include "editors/editor_list_panel.h"

#include <algorithm>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTrueText.h"

EditorListPanel::EditorListPanel()
    : font(std::make_unique<KTrueText>("3D//zovivi.ttf")), scrollBar(std::make_unique<EditorScrollBar>()) {
    scrollBar->setArea(168, 135, 200, 524);
    font->setHeight(12);
}

EditorListPanel::~EditorListPanel() { delete panel; }

void EditorListPanel::place(int px, int py, int pw, int ph) {
    x = px;
    y = py;
    width = pw;
    height = ph;
    // The panel is owned through a raw pointer, so placing again frees the old picture first.
    delete panel;
    panel = createKGraphic();
}

void EditorListPanel::addItem(int value) {
    items.push_back(value);
    // Rows count 25 each plus 25 spare: 15 items give 400, below the visible 408, and 16 give 425.
    scrollBar->setRange(2, 129, 510, 129, static_cast<int>(items.size()) * 25 + 25, 408);
}

void EditorListPanel::removeItem(int value) {
    const auto it = std::find(items.begin(), items.end(), value);
    if (it != items.end()) items.erase(it);
}

bool EditorListPanel::update() {
    scrollBar->update();
    return false;
}

void EditorListPanel::draw() {}
