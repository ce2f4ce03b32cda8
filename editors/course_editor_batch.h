// The course editor's batch run (`game --course-editor-batch [--lights]`): the editor is made in
// the game window and serves the job that an outside batch tool left in the shared-memory block,
// then the program ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a job into a batch block's bytes: flag 1 and the NUL-terminated map path. False (the
// block untouched) for a block smaller than the job's layout, an empty path or one longer than
// 255 characters.
bool writeBatchJob(uint8_t* block, std::size_t size, const std::string& mapPath);

// Exit code 0 when the editor served a job, 2 when no job was waiting, 1 when the editor could
// not start. `--lights` turns the light switch on, as CORVANEL_BUILD_LIGHTS=1 does.
int runCourseEditorBatch(int argc, char** argv);
