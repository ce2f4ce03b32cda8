// Course layout: waypoints, bends, align pairs, the course build and the alignment to the rails.
#include "editors/course_editor.h"

void CourseEditor::addWaypoint(float, float, float, int) {}
void CourseEditor::nearestRoutePoint(float, float, float, int&) {}
void CourseEditor::addBend(int, float, float, float, int, float, float, float) {}
void CourseEditor::addAlignPair(int, int, float, float, float, int, float, float, float) {}
void CourseEditor::pickBend() {}
void CourseEditor::pickAlignPair() {}
void CourseEditor::deleteBendAt() {}
void CourseEditor::deleteAlignPairAt() {}
void CourseEditor::rebuildCourse() {}
void CourseEditor::buildCourse() {}
void CourseEditor::refreshHeadings() {}
void CourseEditor::alignCourseToRails() {}
void CourseEditor::showCourseAids(bool) {}
void CourseEditor::rebuildConeSets() {}
