// Screen 66, the racecourse data viewer: every racecourse of the world, the chosen one's data
// shown in edit widgets (nothing is written back), and the trainers' and jockeys' data pages
// (screens 68 and 69), which so far hold only their titles.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

constexpr std::int32_t kCoursesTable = 1;
constexpr std::int32_t kCourseNameField = 1;
constexpr std::int32_t kCourseRegionList = 1;
constexpr std::int32_t kCourseSurfaceList = 2;
constexpr std::int32_t kCourseDirectionList = 3;
constexpr std::int32_t kCourseDrawList = 4;
constexpr std::int32_t kCourseDrawEffectList = 5;
constexpr std::int32_t kCourseLimitList = 6;
constexpr std::int32_t kCourseStraightList = 7;

// The world id of the course shown (0 before one is chosen).
std::int32_t shownCourseId();

void racecourseEditScreenSetup();
ScreenId racecourseEditScreenHandle();
void trainersEditScreenSetup();
void jockeysEditScreenSetup();
ScreenId peopleEditScreenHandle();
