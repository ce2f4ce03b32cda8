// The course editor's waypoint list panel.
#include "editors/editor_list_panel.h"

#include "framework/text/KTrueText.h"

EditorListPanel::EditorListPanel() {}
EditorListPanel::~EditorListPanel() {}
void EditorListPanel::place(int, int, int, int) {}
void EditorListPanel::addItem(int) {}
void EditorListPanel::removeItem(int) {}
bool EditorListPanel::update() { return false; }
void EditorListPanel::draw() {}
