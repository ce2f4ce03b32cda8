// Fuzz target: the course .map reader (and the tag text reader under it). The input is written
// to a file of this process and loaded as a map; every list it fills is walked.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "course/map/course_map.h"
#include "engine3d/core/engine_commands.h"
#include "framework/core/KMiscTools.h"

// The map reads from the given path only; the folder helpers are not exercised here.
bool k3dPushDirectory(const char*) { return false; }
void k3dPopDirectory() {}
const char* KMiscTools::makeFilePath(const char* name) { return name; }

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "fuzz_course_map_" + std::to_string(getpid()) + ".map";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    course::cCourseMap map;
    check(map.load("", path));
    check(map.name().size() <= course::cParseFile::kMaxText);
    for (int c = 0; c < course::kCourseCount; ++c) {
        for (int i = 0; i < map.waypointCount(c); ++i) check(map.waypoint(c, i).y != course::kNoHeight);
        for (int i = 0; i < map.bendMarkerCount(c); ++i) check(map.bendMarker(c, i).y != course::kNoHeight);
        for (int i = 0; i < map.alignMarkerCount(c); ++i) check(map.alignMarker(c, i).y != course::kNoHeight);
    }
    for (int i = 0; i < map.entityCount(); ++i) check(map.entity(i).type.size() <= course::cParseFile::kMaxText);
    std::remove(path.c_str());
    return 0;
}
