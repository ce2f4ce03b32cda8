// The second half of a course folder's build, which needs the engine's objects: the running
// rails and their posts (rails/ and its pack, and the map's rail and post sections) and the
// crowd of every stand (crowd/, its list and pack). The engine keeps its objects in tables of
// the process, so this runs in one thread of a process at a time.
#pragma once

#include <string>

#include "course/map/course_map.h"

namespace coursegen {

// The end of the id of a crowd zone over a stand's rows: its people stand on the stand.
constexpr const char* kSeatsZone = "_seats";

// Builds the rails of the map's rail marker sets and the people of its crowd marker sets on the
// ground of the folder's terrain (or on the stand under a zone of a stand's rows); the post and people models are read from dataFolder. False,
// with the reason, when a rail or a crowd could not be built or written.
bool dressCourse(const std::string& courseFolder, const std::string& dataFolder, course::cCourseMap& map, std::string& error);

}  // namespace coursegen
