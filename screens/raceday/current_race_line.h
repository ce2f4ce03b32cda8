// Today's current race as the race-day screens read it: the meeting and race that the hub left
// in the general settings, their sections of today's block, and the race's prize fund.
#pragma once

#include <cstdint>

struct RaceDayRace;
struct RaceDayMeeting;

struct CurrentRaceLine {
    const RaceDayMeeting* meeting = nullptr;   // none when the settings name no race of today
    const RaceDayRace* race = nullptr;
    std::int32_t meetingNumber = 0, raceNumber = 0;
};

CurrentRaceLine currentRaceLine();
// The prize fund of race `race` of meeting `meeting` from today's programme; 0 when unknown.
std::int32_t todaysRacePrize(std::int32_t meeting, std::int32_t race);
