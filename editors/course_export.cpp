// The course export: tile lists and the race data of every course.
#include "editors/course_editor.h"

void CourseEditor::exportCourse(bool, bool) {}
std::vector<int32_t> CourseEditor::objectTiles(int, bool) { return {}; }
void CourseEditor::boxCorners(int, std::vector<float>&) {}
bool CourseEditor::joinsEndChute(int) { return false; }
bool CourseEditor::joinsCourse(int, int) { return false; }
std::string CourseEditor::dataFolder() { return std::string(); }
void CourseEditor::packRails() {}
