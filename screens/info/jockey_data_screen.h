// Screen 37: one jockey's data - the title with the jockey's record, the summary panel with the
// ranking, previous seasons, today's rides with the race card of a chosen ride, and the
// jockey's notable runs.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_ids.h"

struct JockeyView;

// Current tab: 1 summary.
extern std::int32_t g_jockeyDataTab;
// Meeting and race of the chosen ride of today; 0 none.
extern std::int32_t g_jockeyRideMeeting, g_jockeyRideRace;
// The jockey on show.
extern std::int32_t g_jockeyDataJockey;
// The ranking line per code (0 flat, 1 jumps).
extern std::string g_jockeyRankingText[2];

// The summary panel; also drawn by the retained jockeys page.
void drawJockeySummaryPanel(const JockeyView& jockey, std::int32_t x, std::int32_t y);
// Fills the ranking line of the code for the jockey (0: the jockey on show).
void buildJockeyRankingText(std::int32_t jockeyId, std::int32_t code);

void jockeyDataScreenSetup();
ScreenId jockeyDataScreenHandle();
