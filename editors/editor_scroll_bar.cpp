// The editors' vertical scroll bar.
#include "editors/editor_scroll_bar.h"

EditorScrollBar::EditorScrollBar() {}
EditorScrollBar::~EditorScrollBar() {}
void EditorScrollBar::setArea(int, int, int, int) {}
void EditorScrollBar::setRange(int, int, int, int, int, int) {}
int EditorScrollBar::update() { return 0; }
void EditorScrollBar::draw() {}
