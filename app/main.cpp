// Program entry of the game.
#include <cstring>

#include "app/my_game.h"
#include "editors/course_editor_batch.h"
#include "editors/course_editor_host.h"
#include "editors/terrain_editor_host.h"
#include "screens/screen_registry.h"

int main(int argc, char** argv) {
    // The terrain editor on one course folder instead of the game.
    if (argc >= 3 && std::strcmp(argv[1], "--terrain-editor") == 0) return runTerrainEditor(argv[2]);
    // The course editor, on a map file or a new course.
    if (argc >= 2 && std::strcmp(argv[1], "--course-editor") == 0) return runCourseEditor(argc >= 3 ? argv[2] : nullptr);
    // The course editor serving the job of an outside batch tool.
    if (argc >= 2 && std::strcmp(argv[1], "--course-editor-batch") == 0) return runCourseEditorBatch(argc, argv);
    registerScreens();
    return runGame();
}
