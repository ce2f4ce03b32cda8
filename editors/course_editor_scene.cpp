// The editor's scene: per-frame housekeeping, the camera, drawing, the labels, the marker, stand,
// window and terrain mode steps, and the blank terrain, sky and furlong-post preview.
#include "editors/course_editor.h"

void reverseBytes(uint8_t*, int) {}

void CourseEditor::render() {}
void CourseEditor::frame() {}
void CourseEditor::sceneHousekeeping() {}
void CourseEditor::updateCamera() {}
void CourseEditor::ensureTerrain() {}
void CourseEditor::loadSky(const char*) {}
void CourseEditor::showFurlongPosts() {}
void CourseEditor::railSetStep() {}
void CourseEditor::crowdZoneStep() {}
void CourseEditor::linkCrowdToStand() {}
void CourseEditor::selectWindows() {}
void CourseEditor::insertRailMarker() {}
void CourseEditor::insertCourseMarker() {}
void CourseEditor::splitMarkers() {}
void CourseEditor::terrainStep() {}
