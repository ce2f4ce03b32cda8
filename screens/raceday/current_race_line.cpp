/*
 * Looks up today's current race in the race-day block by the numbers kept in the general settings,
 * and a race's prize in today's programme.
 */
#include "screens/raceday/current_race_line.h"

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/race_day_block.h"
#include "screens/raceday/race_day_screen.h"

CurrentRaceLine currentRaceLine() {
    CurrentRaceLine ref;
    const std::int32_t m = g_generalSettings.getInt(racedaysettings::kCurrentMeeting);
    const std::int32_t r = g_generalSettings.getInt(racedaysettings::kCurrentRace);
    const RaceDayData& day = dayView();
    // Numbers count from 1. Both are checked against the array sizes before indexing; on a
    // mismatch the result keeps its null pointers, which callers must test.
    if (m < 1 || m >= kBlockMeetingEntries || m > day.meetingCount || r < 1 || r >= kBlockRaceEntries) return ref;
    ref.meeting = &day.meetings[m];
    ref.race = &ref.meeting->races[r];
    ref.meetingNumber = m;
    ref.raceNumber = r;
    return ref;
}

std::int32_t todaysRacePrize(std::int32_t meeting, std::int32_t race) {
    DayPreview preview{};
    if (!GameFacade::gameRunning() || !GameFacade::getDayRaceCardsFromToday(0, &preview)) return 0;
    // Prizes lie in one flat array, with kBlockRaceEntries places for each meeting.
    const std::int32_t at = kBlockRaceEntries * meeting + race;
    return at >= 0 && at < kPreviewRaceEntries ? preview.prize[at] : 0;
}
