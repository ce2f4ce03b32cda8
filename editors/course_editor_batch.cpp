// The batch run of the course editor.
#include "editors/course_editor_batch.h"

int runCourseEditorBatch(int, char**) { return 1; }
