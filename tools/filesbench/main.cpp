// The race files browser lists its folder in the setup pass of one frame; this measures that
// listing for a folder of 1,000 race files beside 200 files of other kinds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "screens/tools/tool_files.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path;
    explicit Folder(int files) {
        path = fs::temp_directory_path() / ("filesbench_" + std::to_string(::getpid()));
        fs::create_directories(path);
        for (int i = 0; i < files; ++i) {
            // A scrambled order of creation, so the listing has to sort.
            const int n = (i * 7919) % files;
            char name[64];
            std::snprintf(name, sizeof name, "League Race %04d.rac", n);
            std::ofstream(path / name) << "race";
        }
        for (int i = 0; i < files / 5; ++i) std::ofstream(path / ("note " + std::to_string(i) + ".notes")) << "n";
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_ListRaceFolder(benchmark::State& state) {
    Folder folder(static_cast<int>(state.range(0)));
    const std::string dir = folder.path.string() + "/";
    std::size_t listed = 0;
    for (auto _ : state) {
        const auto names = toolfiles::listFiles(dir, ".rac");
        listed = names.size();
        benchmark::DoNotOptimize(names.data());
    }
    state.counters["files"] = static_cast<double>(listed);
}
BENCHMARK(BM_ListRaceFolder)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
