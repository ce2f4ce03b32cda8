// Screen 10, the stable menu: the home screen of a racing day with the stable tabs, a panel tab
// per meeting of today, the stable yard, the selected meeting's racecourse details and field,
// the owned horses summary in the wide layout and the trainer panel.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"
#include "app/screen_widget_ids.h"

struct TrainerView;

extern std::uint8_t g_debugStats;
extern std::int32_t g_panelShift, g_meetingPanelTop, g_punterShift, g_meetingTabsWidth;
// The skip state when the last setup pass began.
extern std::int32_t g_stableMenuWasSkipping;

void stableMenuScreenSetup();
ScreenId stableMenuScreenHandle();
void buildStableMenu();
// The meeting panel with its tabs (the stable yard and summary first, outside the punter mode).
void drawMeetingTabs();
void drawRacecourseDetails();
// Today's runners of the trainer in meeting, race and runner order; the n-th one's horse id
// (left in g_horseView), 0 when there is none.
std::int32_t countTrainerRunnersToday(const TrainerView& trainer);
std::int32_t trainerRunnerToday(const TrainerView& trainer, std::int32_t n);
// The meetings of today in which the trainer has a runner, as the title names them.
bool trainerRunsAtMeeting(const TrainerView& trainer, std::int32_t meeting);
