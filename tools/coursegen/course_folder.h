// One generated course folder 3D/courses/<T>_<course>/: the map with its layouts' waypoints,
// bends, markers, fences and scenery, the route files of every covered race distance packed into
// db/_data.dat, and the ground tiles packed into terrain/_terrain.dat.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/coursegen/course_catalogue.h"

namespace coursegen {

struct RaceDistance {
    int miles = 0, furlongs = 0, yards = 0;
    double inFurlongs() const { return miles * 8.0 + furlongs + yards / 220.0; }
    // The distance in route units.
    double units() const;
};

// The distance the race view asks for a race of that many furlongs.
RaceDistance raceDistanceOf(double furlongs);
// The variants a layout gets: flat and dirt layouts 5f to 36f in quarter furlongs, the others
// in half furlongs; the parade one.
std::vector<RaceDistance> coveredDistances(int course);
// The distances the programme's races and feature races may run on the layout.
std::vector<RaceDistance> programmeDistances(const LayoutSpec& layout);
// Flights of hurdles or fences a race of that distance jumps at least.
int obstaclesNeeded(int course, double furlongs);
// An obstacle this close after the start is left out of the race: the start stays clear.
constexpr double kStartClearance = 370.0;

std::string courseFolderName(const CourseSpec& spec);
// The map file's name in the folder ("<course>.map").
std::string mapFileName(const CourseSpec& spec);

struct CourseReport {
    std::string folder;
    bool ok = false;
    std::string error;
    int variants = 0;
    std::uintmax_t bytes = 0;
};

// Builds the course's folder under coursesFolder (which ends in a separator or not), replacing
// what an earlier run left there. With a data folder (which holds the rail post and crowd
// models) the rails and the crowd are built too; that step works on the engine's tables, so only
// one thread of a process may run it at a time.
CourseReport buildCourseFolder(const CourseSpec& spec, const std::string& coursesFolder,
                               const std::string& dataFolder = {});

}  // namespace coursegen
