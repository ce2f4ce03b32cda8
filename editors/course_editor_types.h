// The course editor's small records: a course layout slot, bends, align pairs, queued light
// builds, shown start points, and the editor's mode numbers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "course/markers/markers.h"
#include "course/route/course_route.h"
#include "course/route/spline.h"
#include "course/scene/placed_entity.h"

// The editor's modes (the `mode` field). 8 and 23 name no mode; a mode outside the list does
// nothing in the mode step.
enum EditorMode : int32_t {
    kModeStart = 0,
    kModeCreateRails = 1,
    kModeCourseLayout = 2,
    kModePlaceEntities = 3,
    kModeLights = 4,
    kModeCrowdZones = 5,
    kModeCameraOnly = 6,
    kModeLinkCrowdToStand = 7,
    kModePreview = 9,
    kModeWrapPoint = 10,
    kModeEndPoint = 11,
    kModeAddBend = 12,
    kModeDeleteBend = 13,
    kModeTerrain = 14,
    kModeSelectWindows = 15,
    kModeInsertRailMarker = 16,
    kModeInsertCourseMarker = 17,
    kModeSplitMarkers = 18,
    kModeAddAlignMarker = 19,
    kModeDeleteAlignMarker = 20,
    kModeMoveMarkers = 21,
    kModeConeMarkers = 22,
    kModeScalePrompt = 24,
};

// Placed-entity kinds the editor makes.
constexpr int kEntitySky = 0;
constexpr int kEntityWaypoint = 6;
constexpr int kEntityLightAid = 9;
constexpr int kEntityGroundGrid = 10;
constexpr int kEntityPlaced = 11;
constexpr int kEntityOverlay = 13;

// Course slots in the order of the course buttons.
constexpr int kCourseSlotCount = 13;
constexpr int kSlotParade = 10;
constexpr int kSlotEndChute = 11;
constexpr int kSlotEndChute2 = 12;

// A pair of route points bounding a bend; the export writes them.
struct Bend {
    int32_t firstIndex = 0;
    int32_t secondIndex = 0;
    int32_t firstObject = 0;   // sphere at the entrance
    int32_t secondObject = 0;  // sphere at the exit
};

// A span of route points pushed sideways to keep the race line off the rails.
struct AlignPair {
    enum Kind : int32_t { kFollowRail = 0, kBlend = 1, kStraight = 2 };
    int32_t kind = kFollowRail;
    int32_t firstIndex = 0;
    int32_t secondIndex = 0;
    int32_t firstObject = 0;   // box at the first point
    int32_t secondObject = 0;  // box at the second point
};

// One queued light build: what may cast shadows, and the fences baked one at a time.
struct LightJob {
    std::vector<int32_t> objects;
    std::vector<int32_t> fenceObjects;
    std::vector<course::PlacedEntity*> fenceEntities;  // index for index with fenceObjects
    std::vector<int32_t> allFenceObjects;               // restored into the two fence lists
    std::vector<course::PlacedEntity*> allFenceEntities;  // at every new section
    std::vector<int32_t> spare;
    int32_t spareCount = 0;
    uint8_t spareFlag = 0;
};

// A start shown by "View Start Points".
struct StartPoint {
    int32_t miles = 0;
    int32_t furlongs = 0;
    int32_t yards = 0;
    int32_t object = 0;  // sphere marking the start
};

// One course layout: its waypoints, the route built from them and its markers.
struct CourseSlot {
    CourseSlot() = default;
    CourseSlot(const CourseSlot&) = delete;
    CourseSlot& operator=(const CourseSlot&) = delete;

    std::vector<course::PlacedEntity*> waypointEntities;  // route order; owned by editorEntities
    std::unique_ptr<course::cCourseRoute> route;          // none until built
    course::cSpline courseSpline;
    std::vector<std::unique_ptr<course::cConeMarkers>> coneSets;
    int32_t wrapIndex = -1;  // 1-based waypoint where the course wraps; -1 none
    int32_t finishIndex = 0;
    int32_t startLineObject = 0;
    int32_t finishLineObject = 0;
    std::vector<Bend> bends;
    std::vector<AlignPair> alignPairs;
    uint8_t leftHanded = 1;
};
