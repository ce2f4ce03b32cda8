// The course editor's batch run (`game --course-editor-batch [--lights]`): the editor is made in
// a hidden window and serves the job an outside batch tool left in the shared-memory block.
#pragma once

// Exit code 0 when the editor was made (with or without a job), 1 when it could not start.
int runCourseEditorBatch(int argc, char** argv);
