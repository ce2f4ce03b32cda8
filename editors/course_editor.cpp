// The course editor object: construction in its fixed order, the destructor and the batch job.
#include "editors/course_editor.h"

#include "editors/editor_list_panel.h"
#include "editors/entity_browser.h"
#include "editors/resources.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTrueText.h"

uint8_t gBuildLightMaps = 0;

CourseEditor::CourseEditor() {}

CourseEditor::~CourseEditor() {
    for (course::cRailMarkers* set : railSets) delete set;
    railSets.clear();
}

bool CourseEditor::serveBatchJob(const char*) { return false; }
