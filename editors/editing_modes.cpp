// The per-frame steps of the course layout, entity, preview and marker-move modes, and the small
// operations every mode uses.
#include "editors/course_editor.h"

void CourseEditor::trackMouseButtons() {}
bool CourseEditor::pickGround(float&, float&, float&) { return false; }
void CourseEditor::courseLayoutStep() {}
void CourseEditor::entityStep() {}
void CourseEditor::previewStep() {}
void CourseEditor::moveMarkersStep() {}
course::PlacedEntity* CourseEditor::findSceneEntity(int) { return nullptr; }
int CourseEditor::framesPerSecond() { return 0; }
void CourseEditor::drawLabel(int, const char*) {}
