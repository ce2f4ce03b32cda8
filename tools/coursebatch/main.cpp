// coursebatch [--lights] [--game PATH] MAP
//
// Creates the course editor's batch block (named by CORVANEL_BATCH_BLOCK when set), writes the job (the map path) into it, starts
// `game --course-editor-batch` in the game's folder and waits for it. Exit code 0 when the editor
// exited with 0 and the course folder's db/_data.dat exists afterwards, 1 otherwise.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "editors/course_editor.h"
#include "editors/course_editor_batch.h"
#include "platform/win32/handles.h"
#include "platform/win32/shared_memory.h"
#include "platform/win32/spawn.h"

namespace fs = std::filesystem;

namespace {

int usage() {
    std::fprintf(stderr, "usage: coursebatch [--lights] [--game PATH] MAP\n");
    return 1;
}

// The game beside this program's build: <build>/bin/game, or one in the same folder.
fs::path defaultGame() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "game";
    for (const fs::path& candidate : {self.parent_path() / "game", self.parent_path() / "../../bin/game"})
        if (fs::is_regular_file(candidate, ec)) return fs::weakly_canonical(candidate, ec);
    return "game";
}

}  // namespace

int main(int argc, char** argv) {
    bool lights = false;
    fs::path game;
    std::string map;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lights") == 0) lights = true;
        else if (std::strcmp(argv[i], "--game") == 0 && i + 1 < argc) game = argv[++i];
        else if (map.empty() && argv[i][0] != '-') map = argv[i];
        else return usage();
    }
    if (map.empty()) return usage();
    std::error_code ec;
    const fs::path mapPath = fs::absolute(map, ec);
    if (ec || !fs::is_regular_file(mapPath, ec)) {
        std::fprintf(stderr, "coursebatch: no map at %s\n", map.c_str());
        return 1;
    }
    if (game.empty()) game = defaultGame();

    HANDLE block = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBatchBlockSize, batchBlockName());
    if (!block) {
        std::fprintf(stderr, "coursebatch: the batch block could not be made\n");
        return 1;
    }
    void* view = MapViewOfFile(block, FILE_MAP_ALL_ACCESS, 0, 0, kBatchBlockSize);
    if (!view || !writeBatchJob(static_cast<uint8_t*>(view), kBatchBlockSize, mapPath.string())) {
        std::fprintf(stderr, "coursebatch: the job could not be written (a path of at most %d characters)\n",
                     kBatchPathSize - 1);
        if (view) UnmapViewOfFile(view);
        CloseHandle(block);
        return 1;
    }

    std::vector<std::string> args{game.string(), "--course-editor-batch"};
    if (lights) args.push_back("--lights");
    const fs::path folder = game.has_parent_path() ? game.parent_path() : fs::path();
    const std::optional<int> code = platform::runAndWait(args, folder.string());
    UnmapViewOfFile(view);
    CloseHandle(block);

    const fs::path data = mapPath.parent_path() / "db" / "_data.dat";
    if (!code) {
        std::fprintf(stderr, "coursebatch: %s could not be run\n", game.string().c_str());
        return 1;
    }
    if (*code != 0) {
        std::fprintf(stderr, "coursebatch: the editor ended with %d\n", *code);
        return 1;
    }
    if (!fs::is_regular_file(data, ec)) {
        std::fprintf(stderr, "coursebatch: the export wrote no %s\n", data.string().c_str());
        return 1;
    }
    std::printf("coursebatch: exported %s\n", data.string().c_str());
    return 0;
}
