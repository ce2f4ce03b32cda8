// Today's race-day view for the paper, kept apart from the shared screen declarations, whose
// names clash with the day flow's.
#include "screens/retro/paper_pages.h"

#include "screens/stable/day_flow.h"

const RaceDayData& paperTodayView() { return todayRaceDay(); }
