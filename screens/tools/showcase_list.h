// What the showcase season editor and the legend editor share of a region's showcase races:
// the races themselves, their row texts and the "Location:" list that picks the region.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "facade/door/world.h"

// Every showcase race of a region, in the programme's order.
std::vector<GameFacade::RaceInfo> showcaseRacesOf(std::int32_t region);
// The identifier a showcase race has in the season schedule and in a legend's targets.
inline std::int32_t showcaseReference(std::int32_t region, std::int32_t index) { return region * 100000 + index; }
// The course's short name with "(turf)" or "(dirt)" after it.
std::string showcaseCourseText(std::int32_t courseId, std::int32_t layout);
const char* showcaseAgeText(std::int32_t ageCode);
// A showcase table's caption with its count, and a row's name, distance, race type, age group
// and course (columns 1 to 4 and 6) in the table being built.
void setShowcasesCaption(std::int32_t count);
void fillShowcaseRow(std::int32_t row, const GameFacade::RaceInfo& r);
// "Location:" with list box `listId` holding every region, `region` chosen, and its flag.
void drawShowcaseLocationList(std::int32_t listId, std::int32_t region, std::int32_t x, std::int32_t y);
