// The light-map build, one step of its state machine per call.
#include "editors/course_editor.h"

LightBuildProgress gLightBuild;

bool CourseEditor::stepLightBuild() { return false; }
