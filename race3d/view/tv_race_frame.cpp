// Screen 900 with races not shown in 3D: the betting shop's television race takes the frame.
// The shop runs the race on the same engine and stores its result; outside the shop's mode
// there is no television, and the race is computed at once and the day goes on, as the shell
// does it.
#include "app/screen_flow.h"
#include "app/screen_ids.h"
#include "race3d/view/race_view.h"

void retroRaceViewFrame() {
    RaceViewResources& v = raceView();
    const bool entered = v.startPending != 0 || v.newTvRace != 0;
    v.startPending = v.newTvRace = 0;
    if (v.tvRaceShowFrame && v.tvRaceShowFrame(entered)) return;
    runRaceUnseen();
    setScreen(kScreenGoRacing);
}
