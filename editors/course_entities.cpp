// Placed entities, catalogue properties, corner cubes, the footprint box, the overlay picture and
// the preview horse and jockey.
#include "editors/course_editor.h"

course::PlacedEntity* CourseEditor::addEntity(const char*, const char*, const char*) { return nullptr; }
void CourseEditor::applyCatalogueProperties(int, int, int) {}
int CourseEditor::cornerCube(int, int) { return 0; }
void CourseEditor::makeFootprintBox(course::PlacedEntity*) {}
void CourseEditor::removeEntityObject(int) {}
void CourseEditor::loadOverlay(const char*, bool, float) {}
void CourseEditor::loadPreviewActor() {}
void CourseEditor::resampleHeights(const float*, float*, int, int, int, int) {}
void CourseEditor::resampleBytes(const uint8_t*, uint8_t*, int, int, int, int) {}
