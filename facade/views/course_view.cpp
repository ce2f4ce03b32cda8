// Filling a RacecourseView from a course, its layout and its course records.
#include "facade/views/course_view.h"

#include <cstdio>

#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Both are bases to which a kind is added: obstacle kind 1 reads text 23, surface 2 reads text 20.
constexpr int kTextObstacleSurface = 22;
constexpr int kTextSurface = 18;
constexpr int kFirstFlatDistance = 5;
constexpr int kLastFlatDistance = 20;
constexpr int kFirstJumpsDistance = 16;
constexpr int kLastJumpsDistance = 36;
constexpr int kRecordFallbackCourses = 3;   // courses 1..3 of a region share their layouts' records
constexpr int kFallbackLayoutA = 2;
constexpr int kFallbackLayoutB = 3;

const gc::racecourse* resolveCourse(int courseId, int region) {
    // A small id with a region is a number within that region. An id of 100000 or more, or region
    // 0, is looked up as a world id, and the region is then ignored.
    if (region != 0 && courseId < 100000) return gWorld.regionCourse(region, courseId);
    return gRules.subCourse(courseId, 0);
}

// One record table of the course for distances 5..36; answers whether any record was found.
bool fillRecords(CourseRecordArrays& out, const gc::racecourse& course, int table,
                 const gc::racecourse* fallbackA, const gc::racecourse* fallbackB) {
    bool found = false;
    for (int d = gc::racecourse::kFirstRecordDistance; d <= gc::racecourse::kLastRecordDistance; ++d) {
        const gc::courseRecordInfo r = course.courseRecord(d, table, fallbackA, fallbackB);
        if (r.time == 0) continue;   // no record: the entry stays clear
        found = true;
        // The arrays are indexed by the distance itself, so the places below the first record
        // distance stay unused.
        out.holder[d] = r.holderId;
        out.detail[d] = r.average;
        out.bestTime[d] = r.time;
        out.year[d] = GameFacade::calendarYear(r.year);
    }
    return found;
}

}  // namespace

bool fillCourseView(RacecourseView& out, int courseId, int layoutType, int region) {
    if (courseId == 0) return false;
    const gc::racecourse* course = resolveCourse(courseId, region);
    if (course == nullptr) return false;
    const gc::racecourse* layout = layoutType != 0 ? course->findLayout(layoutType) : nullptr;
    // Layout type 0 and a type the course does not have both show the main course, so layout is
    // never null from here on.
    if (layout == nullptr) layout = course;

    // The view is built in a local copy and handed over at the end; on a failed return out keeps
    // its old content.
    RacecourseView v{};
    v.id = layout->worldId;
    // The world id holds the region above the last five digits: 300012 gives 12.
    v.indexInRegion = layout->worldId % 100000;
    v.obstacleKind = layout->obstacleKind;
    v.hasObstacles = layout->obstacleKind != 0 ? 1 : 0;
    v.maxDistance = v.hasObstacles ? kLastJumpsDistance : kLastFlatDistance;
    v.minDistance = v.hasObstacles ? kFirstJumpsDistance : kFirstFlatDistance;
    v.region = course->region();
    v.regionName = gRules.regionName(v.region);
    v.layoutCount = course->layoutCount();
    v.courseKind = course->kind;
    v.courseValue = course->layoutType;
    // The precision stops the copy one character short of the view's size, which leaves room for
    // the terminator when a name is too long.
    std::snprintf(v.name, sizeof v.name, "%.*s", kCourseViewNameSize - 1, layout->name);
    v.surface = layout->surface;
    v.surfaceText = v.hasObstacles ? loc_text(kTextObstacleSurface + v.obstacleKind)
                                   : loc_text(kTextSurface + v.surface);
    v.textRecord = layout->drawText;
    v.description = layout->getFullCourseDescription();
    v.isTurf = layout->isDirt() ? 0 : 1;
    v.layoutValue = layout->displayValue;
    v.letter = static_cast<uint8_t>(layout->drawText[0]);
    // One lit layout is enough for the whole course, so the layouts are searched until the first
    // with lights.
    bool lights = course->hasFloodlights();
    for (int n = 1; n <= course->layoutCount() && !lights; ++n) lights = course->layout(n)->hasFloodlights();
    v.hasFloodlights = lights ? 1 : 0;

    // Courses 1..3 of their region keep their records on the main course, with two layouts
    // as fallbacks; the others on the layout alone.
    const gc::racecourse* recordCourse = layout;
    const gc::racecourse* fallbackA = nullptr;
    const gc::racecourse* fallbackB = nullptr;
    // The index comes from the main course and not from the layout, whose own id may differ.
    const int index = course->worldId % 100000;
    if (index >= 1 && index <= kRecordFallbackCourses) {
        recordCourse = course;
        fallbackA = course->findLayout(kFallbackLayoutA);
        fallbackB = course->findLayout(kFallbackLayoutB);
    }
    // A course with obstacles fills one set of records, from table 0. One without fills two: table
    // 1 into courseRecord and table 0 into courseRecord2.
    bool found = fillRecords(v.courseRecord, *recordCourse, v.hasObstacles ? 0 : 1, fallbackA, fallbackB);
    // fillRecords must stand before found: the other way round, || would skip the call once the
    // first table had a record, and the second set would stay empty.
    if (!v.hasObstacles) found = fillRecords(v.courseRecord2, *recordCourse, 0, fallbackA, fallbackB) || found;
    // The condition groups as (home region or found), so a home course shows its records even when
    // there are none yet.
    v.showRecords = v.region == gGame.homeRegion || found ? 1 : 0;

    v.direction = layout->direction;
    v.directionB = layout->straightMaxDistance;
    v.layoutValueC = layout->drawBiasSide;
    v.layoutValueD = layout->drawBiasStrength;
    v.fieldLimit = layout->fieldLimit;
    v.layoutPercent = layout->favouriteWinPercent();
    out = v;
    return true;
}
