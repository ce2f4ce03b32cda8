// Screen 17: the racecourse data page - the world's racecourses in a list, and for the chosen one
// its portrait, sub-course tabs, facts and a tab panel with its course records, the overall
// distance records and this month's meetings at the course.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// The racecourse on show (region-qualified id), 0 before the first setup.
extern std::int32_t g_courseDataCourseId;
// Tab of the record panel: 1 course records, 2 overall distance records, 3 this month's meetings.
extern std::int32_t g_courseDataTab;
// First visible row of the course list.
extern std::int32_t g_courseListScrollRow;
// Bullet "Only include foreign courses if raced".
extern std::uint8_t g_courseListRacedOnly;
// The flat/jumps choice of the list was taken from the first course shown.
extern std::uint8_t g_courseListInitDone;
// The list shows flat / jumps courses.
extern std::uint8_t g_courseListFlat, g_courseListJumps;
// The record set of a flat course: 1 while the second set is chosen.
extern std::int32_t g_courseRecordsMode;

// Every entry but the menu bar's own course: the course, its sub-course, records mode, list
// scroll and init flag cleared, the sub-course tab 1 and the foreign-courses bullet on.
void resetCourseDataView();
// The layout family the sub-course tabs offer: 2 in a combined season, else 0 with flat racing,
// else 1.
std::int32_t courseKindFilter();
// A framed panel with one tab per sub-course of g_courseView allowed by courseKindFilter; the
// tab of g_subCourseTab is selected.
void drawSubCourseTabs(std::int32_t panelId, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                       std::int32_t frameAlpha);
// The label of a sub-course (layout) id.
const char* subCourseLabel(std::int32_t layoutId);

void courseDataScreenSetup();
ScreenId courseDataScreenHandle();
