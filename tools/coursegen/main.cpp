// coursegen: builds the racecourse folders 3D/courses/<T>_<course>/ of every course that the
// regions' racecourses.db list, and each region's home gallops, on all cores.
//   coursegen <db source folder> <data folder> [threads]
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "tools/coursegen/course_catalogue.h"
#include "tools/coursegen/course_folder.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: coursegen <db source folder> <data folder> [threads]\n");
        return 2;
    }
    const auto began = std::chrono::steady_clock::now();
    std::vector<coursegen::CourseSpec> courses = coursegen::readAllRacecourses(argv[1]);
    if (courses.empty()) {
        std::fprintf(stderr, "coursegen: no racecourses under %s\n", argv[1]);
        return 1;
    }
    for (const std::string& region : coursegen::regionsOf(courses)) courses.push_back(coursegen::gallopsCourse(region));
    const std::filesystem::path out = std::filesystem::path(argv[2]) / "3D" / "courses";
    std::filesystem::create_directories(out);

    unsigned threads = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : std::thread::hardware_concurrency();
    threads = std::clamp(threads, 1u, 8u);
    std::atomic<std::size_t> next{0};
    std::atomic<int> failed{0};
    std::atomic<std::uintmax_t> bytes{0};
    std::mutex printing;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < courses.size(); i = next++) {
                const coursegen::CourseReport r = coursegen::buildCourseFolder(courses[i], out.string());
                bytes += r.bytes;
                if (!r.ok) {
                    ++failed;
                    const std::lock_guard<std::mutex> hold(printing);
                    std::fprintf(stderr, "coursegen: %s: %s\n", r.folder.c_str(), r.error.c_str());
                }
            }
        });
    for (std::thread& t : pool) t.join();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("coursegen: %zu course folders, %.1f MB, %.1f s on %u threads\n", courses.size(),
                static_cast<double>(bytes.load()) / (1024.0 * 1024.0), seconds, threads);
    return failed > 0 ? 1 : 0;
}
