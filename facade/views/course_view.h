// RacecourseView: a course or one of its layouts with its course records, and its filler.
//
// GameFacade members these back (the facade adds the one-line members):
//   GameFacade::getCourseView -> fillCourseView
#pragma once

#include <cstdint>

constexpr int kCourseViewDistances = 37;   // indexed by furlongs; 0..4 stay 0
constexpr int kCourseViewNameSize = 31;

// One record table of a course, per distance.
struct CourseRecordArrays {
    int32_t holder[kCourseViewDistances];    // holder horse id
    int32_t detail[kCourseViewDistances];    // the running average time of the distance
    int32_t bestTime[kCourseViewDistances];  // 0: no record
    int32_t detailB[kCourseViewDistances];
    int32_t gap[kCourseViewDistances];       // not written
    int32_t year[kCourseViewDistances];      // calendar year of the record
};

// One region record table, per distance.
struct RegionRecordArrays {
    int32_t averageTime[kCourseViewDistances];
    int32_t bestTime[kCourseViewDistances];
    const char* holderName[kCourseViewDistances];
    int32_t holderId[kCourseViewDistances];
    int32_t recordCourse[kCourseViewDistances];
    int32_t recordYear[kCourseViewDistances];
};

struct RacecourseView {
    int32_t id;
    int32_t indexInRegion;
    int32_t maxDistance;
    int32_t minDistance;
    const char* regionName;
    int32_t region;
    int32_t layoutCount;
    int32_t courseKind;
    int32_t courseValue;
    int32_t obstacleKind;
    int32_t hasObstacles;
    uint8_t showRecords;
    char name[kCourseViewNameSize];
    const char* surfaceText;
    int32_t surface;
    const void* textRecord;
    const char* description;
    uint8_t isTurf;
    int32_t layoutValue;
    uint8_t letter;
    uint8_t hasFloodlights;
    CourseRecordArrays courseRecord;
    CourseRecordArrays courseRecord2;     // flat layouts only
    int32_t direction;
    int32_t directionB;
    int32_t layoutValueC;
    int32_t layoutValueD;
    uint8_t fieldLimit;
    int32_t layoutPercent;
    RegionRecordArrays regionRecord;
    RegionRecordArrays region0Record;     // flat layouts only
};

// False for course 0 or a course that does not exist (in region R when R is given and the id
// is not region-qualified). Layout 0, or one the course does not have, shows the course itself.
bool fillCourseView(RacecourseView& out, int courseId, int layoutType, int region);
