// Entries, declarations and jockey bookings.
#pragma once

#include "facade/door/records.h"

namespace GameFacade {

// Entries, declarations and jockey bookings (facade/ops/entries_ops.h).
inline const char* enterHorse(int day, int meeting, int race, int horse, int allowance, bool* transportOk)
    { return facadeops::enterHorse(day, meeting, race, horse, allowance, transportOk); }
// The four keys are plain ints in the same order as in enterHorse, so a swapped pair still
// compiles; the answer here is a bool, not a text pointer.
inline bool withdrawHorse(int day, int meeting, int race, int horse)
    { return facadeops::withdrawHorse(day, meeting, race, horse); }
// The jockey comes before the runner, and the player last. The result is a text pointer, so a bare
// truth test asks whether there is a text, unlike the bool of clearRunnerJockey.
inline const char* bookJockeyForRunner(int day, int meeting, int race, int jockey, int runner, int player)
    { return facadeops::bookJockeyForRunner(day, meeting, race, jockey, runner, player); }
inline bool clearRunnerJockey(int day, int meeting, int race, int jockey, int runner)
    { return facadeops::clearRunnerJockey(day, meeting, race, jockey, runner); }
// Here the jockey leads and the day follows, the reverse of bookJockeyForRunner, and the key is a
// horse instead of a runner.
inline const char* askJockey(int jockey, int day, int meeting, int race, int horse, int player,
                             int retainerId)
    { return facadeops::askJockey(jockey, day, meeting, race, horse, player, retainerId); }
// No day is passed, unlike the booking calls above: meeting, race and runner are the whole key.
inline bool setRunnerState(int meeting, int race, int runner, int value)
    { return facadeops::setRunnerState(meeting, race, runner, value); }
inline bool setRunnerInstructions(int meeting, int race, int runner,
                                  const facadeops::RunnerInstructionRecord& in)
    { return facadeops::setRunnerInstructions(meeting, race, runner, in); }
// Only the runner number is passed, so the race it belongs to must already be settled before the
// call.
inline void fitRunnerJockey(int runner) { facadeops::fitRunnerJockey(runner); }
inline void flagRunner(int runner) { facadeops::flagRunner(runner); }
inline bool canEnterHorse(int day, int meeting, int race, int horse)
    { return facadeops::canEnterHorse(day, meeting, race, horse); }
inline bool isJockeyBookable(int jockey, int day, int meeting, int race, int retainerId)
    { return facadeops::isJockeyBookable(jockey, day, meeting, race, retainerId); }
// Takes the same three keys and record type as setRunnerInstructions, with the record filled
// through a pointer.
inline bool getRunnerInstructions(int meeting, int race, int runner,
                                  facadeops::RunnerInstructionRecord* out)
    { return facadeops::getRunnerInstructions(meeting, race, runner, out); }
inline int runnerState(int meeting, int race, int runner)
    { return facadeops::runnerState(meeting, race, runner); }
// The int is passed on unconverted; storing it in a bool would keep only zero or non-zero.
inline int hasTransportFor(int day, int horse) { return facadeops::hasTransportFor(day, horse); }
// Both arrays arrive as bare pointers, so the compiler does not check the caller's sizes against
// kVehicleKinds and 3.
inline int transportInUse(int trainer, int counters[facadeops::kVehicleKinds], int meetings[3])
    { return facadeops::transportInUse(trainer, counters, meetings); }
inline int raceTargetInfo(int race, int n, int* reference, int* courseId, int* dayOfYear,
                          const char** name)
    { return facadeops::raceTargetInfo(race, n, reference, courseId, dayOfYear, name); }
inline int raceTargetCount(int race) { return facadeops::raceTargetCount(race); }

}  // namespace GameFacade
