// coursegen: builds the racecourse folders 3D/courses/<T>_<course>/ of every course that the
// regions' racecourses.db list, and each region's home gallops, on all cores.
//   coursegen <db source folder> <data folder> [workers]
// The rails and crowds are built with the engine's objects, whose tables belong to the process,
// so the courses are shared out among worker processes rather than threads.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <thread>
#include <vector>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/render_state.h"
#include "framework/core/KMiscTools.h"
#include "tools/coursegen/course_catalogue.h"
#include "tools/coursegen/course_folder.h"

namespace {

// What the workers share: the next course to take and the bytes written.
struct Shared {
    std::atomic<std::size_t> next{0};
    std::atomic<std::uintmax_t> bytes{0};
};

// Meshes of the Direct3D 11 class keep the layout they are built with; no device is needed.
void setUpEngine() {
    renderMode = kRendererDirect3D11;
    renderModeClassTable[1].renderStateReset = [] { return std::unique_ptr<cRenderStateBase>(); };
    K3D::Setup(0);
}

int work(const std::vector<coursegen::CourseSpec>& courses, const std::string& out, const std::string& data, Shared& shared) {
    setUpEngine();
    int failed = 0;
    for (std::size_t i = shared.next++; i < courses.size(); i = shared.next++) {
        const coursegen::CourseReport r = coursegen::buildCourseFolder(courses[i], out, data);
        shared.bytes += r.bytes;
        if (!r.ok) {
            ++failed;
            std::fprintf(stderr, "coursegen: %s: %s\n", r.folder.c_str(), r.error.c_str());
        }
    }
    return failed > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coursegen <db source folder> <data folder> [workers]\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::vector<coursegen::CourseSpec> courses = coursegen::readAllRacecourses(argv[1]);
    if (courses.empty()) {
        std::fprintf(stderr, "coursegen: no racecourses under %s\n", argv[1]);
        return 1;
    }
    for (const std::string& region : coursegen::regionsOf(courses)) courses.push_back(coursegen::gallopsCourse(region));
    const std::string data = argv[2];
    const std::filesystem::path out = std::filesystem::path(data) / "3D" / "courses";
    std::filesystem::create_directories(out);

    unsigned workers = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::thread::hardware_concurrency();
    workers = std::clamp(workers, 1u, 8u);
    void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        std::perror("coursegen: mmap");
        return 1;
    }
    Shared* shared = new (memory) Shared;
    std::fflush(nullptr);
    std::vector<pid_t> children;
    for (unsigned w = 0; w < workers; ++w) {
        const pid_t pid = fork();
        if (pid == 0) _exit(work(courses, out.string(), data, *shared));
        if (pid < 0) {
            std::perror("coursegen: fork");
            break;
        }
        children.push_back(pid);
    }
    // With no worker started the courses are built here.
    int failed = children.empty() ? work(courses, out.string(), data, *shared) : 0;
    for (pid_t pid : children) {
        int status = 0;
        if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("coursegen: %zu course folders, %.1f MB, %.1f s in %zu workers\n", courses.size(),
                static_cast<double>(shared->bytes.load()) / (1024.0 * 1024.0), seconds, std::max<std::size_t>(1, children.size()));
    munmap(memory, sizeof(Shared));
    return failed > 0 ? 1 : 0;
}
