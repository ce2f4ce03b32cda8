// The goals of the shop's live football round, spoken by the race commentator's voice as they
// fall: one sentence a goal, naming the scorers, their opponents, the division and the score.
#pragma once

#include <cstdint>
#include <string>

#include "facade/door/side_activities.h"

// The score clause after a goal, from the scorer's side; goals are said as numbers, 0 as "nill".
std::string goalScorePhrase(const GameFacade::FixtureView& fixture, bool fromHome);
// The name the announcer gives a team: now and then the division's leaders or trailers.
std::string footballTeamCallName(const char* name, int teamNumber, int division);
// The sentence of a goal by the home or the away side.
std::string footballGoalSentence(const GameFacade::FixtureView& fixture, bool homeScored);
// Speaks the goal unless spoken commentary is off or a race is being run in view.
bool sayFootballGoal(const GameFacade::FixtureView& fixture, bool homeScored);

// One goal at most a call, a few seconds after the last, while the round is in play; a goal
// waits while the commentator is still speaking.
void announceFootballGoals(std::uint32_t nowMs);
// Forgets which goals were spoken (a new game).
void resetFootballGoalAnnouncer();
// The sentence last handed to the commentator.
const std::string& lastFootballGoalSaid();
