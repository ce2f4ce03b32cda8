// The batch run of the course editor.
#include "editors/course_editor_batch.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "editors/course_editor.h"
#include "editors/terrain_editor_host.h"
#include "framework/core/KMiscTools.h"

// Covers both ends of a batch run: one function fills the block, the other opens the window and
// constructs a CourseEditor, whose constructor does the whole job.
bool writeBatchJob(uint8_t* block, std::size_t size, const std::string& mapPath) {
    if (!block || size < static_cast<std::size_t>(kBatchPathOffset + kBatchPathSize) || mapPath.empty() ||
        mapPath.size() >= static_cast<std::size_t>(kBatchPathSize))
        return false;
    const int32_t flag = 1;
    // Clearing all 256 bytes supplies the closing NUL, as at most 255 are copied, and wipes any
    // longer earlier path.
    std::memset(block + kBatchPathOffset, 0, kBatchPathSize);
    std::memcpy(block + kBatchPathOffset, mapPath.data(), mapPath.size());
    // Written after the path, since the flag marks the job as ready.
    std::memcpy(block, &flag, sizeof flag);
    return true;
}

int runCourseEditorBatch(int argc, char** argv) {
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--lights") == 0) gBuildLightMaps = 1;
    if (!openEditorWindow("course editor")) return 1;
    // The editor's folder holds the data it loads: the program's own unless started in one.
    std::error_code ec;
    if (!std::filesystem::is_directory("3D", ec))
        std::filesystem::current_path(KMiscTools::getExecutableFolder(), ec);
    int result = 2;
    {
        // The inner scope destroys the editor before the window closes.
        CourseEditor editor;
        if (editor.batchJobServed) result = 0;
        else std::fprintf(stderr, "course editor: no batch job was waiting\n");
    }
    closeEditorWindow();
    return result;
}
