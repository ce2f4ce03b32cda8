// Map saving and its build outputs, the editor's folders, the file chooser, the wait screen and
// the engine set-up.
#include "editors/course_editor.h"

bool CourseEditor::saveMap(bool) { return false; }
void CourseEditor::buildShadowsAndTrees() {}
void CourseEditor::buildCrowdShadows() {}
void CourseEditor::saveLightmapList() {}
void CourseEditor::writeLastMap(const char*) {}
void CourseEditor::setupFolders() {}
std::optional<std::string> CourseEditor::fileDialog(const char*, const char*, const char*, bool) {
    return std::string();
}
void CourseEditor::setMapFileName(const char*) {}
void CourseEditor::showWaitScreen() {}
void CourseEditor::setupEngine() {}
