// Loading a map file into the editor, and the New command.
#include "editors/course_editor.h"

void CourseEditor::loadMap(const char*) {}
void CourseEditor::newMap() {}
void CourseEditor::loadMapDialog() {}
