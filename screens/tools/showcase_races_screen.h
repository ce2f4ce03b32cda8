// Screen 67, the showcase season editor: the feature races of a region offered beside the
// season's schedule, which the player fills, empties, gives prep races and meeting times, dates
// and saves as a custom schedule file.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_flow.h"

constexpr std::int32_t kShowcasesTable = 1, kShowcaseDetailsTable = 2, kSeasonTable = 3, kPrepTable = 5;
constexpr std::int32_t kShowcaseLocationList = 1;
constexpr std::int32_t kSeasonFlatStartField = 1, kSeasonFlatEndField = 2, kSeasonJumpsStartField = 3,
                       kSeasonJumpsEndField = 4, kFileIdField = 5, kForeignPoolField = 6, kPoolSizeField = 10;
constexpr std::int32_t kButtonClearSchedule = 13, kButtonSaveSchedule = 148;
// Columns of the season table: the name, the prep-race target, the surface, insert, remove,
// the meeting's time of day, the prep races; then the row's hidden day, meeting, race and slot.
constexpr std::int32_t kSeasonNameColumn = 1, kSeasonPrepTargetColumn = 2, kSeasonInsertColumn = 4,
                       kSeasonRemoveColumn = 5, kSeasonTimeColumn = 6, kSeasonPrepColumn = 7;
constexpr std::int32_t kSeasonDayColumn = 10, kSeasonMeetingColumn = 11, kSeasonRaceColumn = 12,
                       kSeasonSlotColumn = 13;
constexpr std::int32_t kShowcaseIncludedColumn = 8, kShowcaseIndexColumn = 9, kShowcaseRegionColumn = 10,
                       kShowcaseRowColumn = 11;
constexpr std::int32_t kFileIdChars = 20;

struct ShowcaseEditor {
    std::int32_t region = 1;            // the location list's region
    std::int32_t pool = 0;              // 0 until the world's pool is read
    bool datesKnown = false;
    std::int32_t flatStart = 0, flatEnd = 0, jumpsStart = 0, jumpsEnd = 0, windowStart = 0, windowEnd = 0;
    std::string fileId;
    std::int32_t chosenRace = 0;        // the available showcase's index in its region's list, 0 none
    std::int32_t chosenRegion = 0;
    std::int32_t prepSlot = 0;          // the schedule's race whose prep races are shown, 0 none
    std::int32_t showcasesScroll = 0, seasonScroll = 0;
};
extern ShowcaseEditor g_showcaseEditor;

// The editor back to the settings region with nothing chosen and no File ID.
void showcaseEditorReset();
// The pool a new editor world starts with: a pool of 499 or less is replaced by 5000 when both
// codes are played, 3500 otherwise.
std::int32_t showcasePoolFor(std::int32_t worldPool, bool bothCodes);
// Writes the schedule under the File ID; "Saved." or "FAILED!".
bool saveShowcaseSchedule(const std::string& fileId);

void showcaseRacesScreenSetup();
ScreenId showcaseRacesScreenHandle();
bool showcaseRacesBackPressed();
