// Crowd, rail and light builds, the light aids and the folder cleaners.
#include "editors/course_editor.h"

void CourseEditor::buildCrowds(bool) {}
void CourseEditor::rebuildSelectedRails() {}
void CourseEditor::changeDensity() {}
void CourseEditor::startLightBuild() {}
int CourseEditor::makeLightObject() { return 0; }
void CourseEditor::addLightAid(float, float, float) {}
void CourseEditor::handFloodlightsToTerrainEditor() {}
void CourseEditor::clearCrowdFolder(const char*) {}
void CourseEditor::clearDataFolder(const char*) {}
void CourseEditor::clearRailModels(const char*) {}
void CourseEditor::clearTerrainFolder(const char*) {}
void CourseEditor::clearTreeFolder(const char*) {}
void CourseEditor::clearTerrainLightFiles() {}
