// Finishing, joining and splitting the marker sets, and the queries the map writer asks.
#include "editors/course_editor.h"

#include "editors/resources.h"

void CourseEditor::finishRailSet() {}
void CourseEditor::finishConeSet() {}
void CourseEditor::finishCrowdZone() {}
void CourseEditor::setRailJoin(uint8_t) {}
int CourseEditor::finishIndexOf(int) { return 0; }
bool CourseEditor::isLeftHanded(int) { return false; }
int CourseEditor::waypointCount(int) { return 0; }
course::PlacedEntity* CourseEditor::waypointEntity(int, int) { return nullptr; }
int CourseEditor::wrapIndexOf(int) { return -1; }
void CourseEditor::collectMapEntities(std::vector<course::PlacedEntity*>&) {}
const char* CourseEditor::overlayName() { return nullptr; }
course::cRailMarkers* CourseEditor::railSet(int) { return nullptr; }
int CourseEditor::railSetCount() { return 0; }
void CourseEditor::setMapPath(const char*) {}
int CourseEditor::loadCatalogueImages(int, std::vector<course::PlacedEntity*>&) { return 0; }
cResources& CourseEditor::resourceCatalogue() { return *resources; }
float CourseEditor::distanceBetween(float, float, float, float, float, float) { return 0.0f; }
