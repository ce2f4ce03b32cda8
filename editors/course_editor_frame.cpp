// The editor frame: the mode step, the mode panels, menus, help and status line.
#include "editors/course_editor.h"

void CourseEditor::update() {}
void CourseEditor::handleInput() {}
bool CourseEditor::drawMenus() { return false; }
void CourseEditor::drawHelp() {}
void CourseEditor::drawStatus() {}
bool CourseEditor::button(const char*, int&, int, float, float, float) { return false; }
void CourseEditor::pickWrapPoint() {}
void CourseEditor::moveFinishPoint() {}
void CourseEditor::setFinishIndex(int, int) {}
void CourseEditor::setWrapIndex(int, int) {}
void CourseEditor::startPreview() {}
void CourseEditor::coneMarkersMode() {}
void CourseEditor::toggleSupportSide() {}
void CourseEditor::highlightWaypoint(int) {}
course::PlacedEntity* CourseEditor::pickEntity(std::vector<course::PlacedEntity*>&) { return nullptr; }
course::PlacedEntity* CourseEditor::pickEntity(std::vector<std::unique_ptr<course::PlacedEntity>>&) {
    return nullptr;
}
course::PlacedEntity* CourseEditor::pickWaypoint() { return nullptr; }
void CourseEditor::clearSelectedEntity() {}
void CourseEditor::clearCourse(bool) {}
void CourseEditor::clearEntities() {}
void CourseEditor::viewStartPoints() {}
void CourseEditor::clearStartPoints() {}
