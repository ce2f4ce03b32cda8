// The racecourses that the world database lists, read from each region's racecourses.db: per
// course its track layouts with their direction, distances, shape, straight and finish.
#pragma once

#include <string>
#include <vector>

namespace coursegen {

// Course numbers of the layouts (files and menus), 1..13.
enum LayoutNumber {
    kFlatTurf1 = 1, kFlatTurf2, kFlatTurf3, kDirt1, kDirt2, kHurdles1, kHurdles2, kJumps1, kJumps2, kJumpsCc,
    kParade, kEndChute, kEndChute2
};

enum Direction { kLeftHanded = 0, kRightHanded = 1, kFigureOfEight = 2 };

struct LayoutSpec {
    int course = kFlatTurf1;
    int maxDistance = 0;       // furlongs; 0 none given
    int direction = kRightHanded;
    int shape = 0;             // index into the shape words ("GALLOPING", ...)
    int straightMax = 0;       // furlongs of straight course; 0 none
    int fenceSeverity = 1;     // 0 easy, 1 normal, 2 stiff
    int profile = 0;           // index into the finish profile words
    int finishLength = 0;      // furlongs of finishing straight; 0 not given
    bool floodlights = false;
};

struct CourseSpec {
    std::string region;  // the region tag of the folder name ("GB")
    std::string name;
    std::vector<LayoutSpec> layouts;  // in file order, one per course number

    bool has(int course) const;
    const LayoutSpec* layout(int course) const;
    bool hasJumps() const;
    bool floodlit() const;
};

bool isJumpsLayout(int course);
bool isFlatLayout(int course);

// The courses of one region file, grouped by name in the order of their first appearance.
std::vector<CourseSpec> readRacecourses(const std::string& path, const std::string& region);
// Every region folder under dbFolder that holds a racecourses.db, sorted by region tag.
std::vector<CourseSpec> readAllRacecourses(const std::string& dbFolder);
// The home gallops of a region: one galloping right-handed flat layout.
CourseSpec gallopsCourse(const std::string& region);
// The regions that the courses name, each once.
std::vector<std::string> regionsOf(const std::vector<CourseSpec>& courses);

}  // namespace coursegen
