// The facade's entries, declarations and jockey-booking operations over the entries window.
//
// Each function backs one GameFacade member of the same name:
//   GameFacade::enterHorse, GameFacade::withdrawHorse, GameFacade::bookJockeyForRunner,
//   GameFacade::clearRunnerJockey, GameFacade::askJockey, GameFacade::setRunnerState,
//   GameFacade::setRunnerInstructions, GameFacade::fitRunnerJockey, GameFacade::flagRunner,
//   GameFacade::canEnterHorse, GameFacade::isJockeyBookable, GameFacade::getRunnerInstructions,
//   GameFacade::runnerState, GameFacade::hasTransportFor, GameFacade::transportInUse,
//   GameFacade::raceTargetInfo, GameFacade::raceTargetCount.
// Days are window rows (1 = today); meetings, races and runners are 1-based.
#pragma once

#include <array>
#include <cstdint>

namespace facadeops {

// The screens' copy of a runner's riding instructions: the stored record's shape (the model's
// record is this very type; entries_ops.cpp checks it).
constexpr int kRunnerInstructionBytes = 13;
using RunnerInstructionRecord = std::array<std::uint8_t, kRunnerInstructionBytes>;

// Refusal texts of the facade (the parameter one is the model's text; entries_ops.cpp checks it).
inline constexpr const char* kParamError = "#GENERAL PARAM ERROR";
constexpr const char* kPlayerRefError = "#playerRef param out of range";

// The runner-state value flagRunner gives.
constexpr int kFlaggedRunnerState = 9;
// Draws of a jockey of the course's kind that fitRunnerJockey makes before it keeps the
// booked jockey.
constexpr int kFitJockeyMaxDraws = 1000;
// Instruction bytes 0..7 are the ones that make a record count as set.
constexpr int kLastCountedInstruction = 7;

// ---- commands: none on success, else the refusal text ----
const char* enterHorse(int day, int meeting, int race, int horse, int allowance, bool* transportOk);
bool withdrawHorse(int day, int meeting, int race, int horse);
const char* bookJockeyForRunner(int day, int meeting, int race, int jockey, int runner, int player);
bool clearRunnerJockey(int day, int meeting, int race, int jockey, int runner);
const char* askJockey(int jockey, int day, int meeting, int race, int horse, int player, int retainerId);
// Today's races.
bool setRunnerState(int meeting, int race, int runner, int value);
bool setRunnerInstructions(int meeting, int race, int runner, const RunnerInstructionRecord& in);
void fitRunnerJockey(int runner);
void flagRunner(int runner);

// ---- checks and queries ----
bool canEnterHorse(int day, int meeting, int race, int horse);
bool isJockeyBookable(int jockey, int day, int meeting, int race, int retainerId);
bool getRunnerInstructions(int meeting, int race, int runner, RunnerInstructionRecord* out);
int runnerState(int meeting, int race, int runner);
int hasTransportFor(int day, int horse);
// counters[type] is raised for each vehicle slot in use (vehicle types 1..3, index 0 for a
// vehicle of no known type); meetings[s] receives the meeting vehicle slot s serves.
constexpr int kVehicleKinds = 4;
int transportInUse(int trainer, int counters[kVehicleKinds], int meetings[3]);

// The race targets of programme race (slot) r: the n-th race its link chain leads to, with its
// reference, course id, day of the year and name; answers its prize in home money, 0 (outputs
// untouched) when the chain ends before it.
int raceTargetInfo(int race, int n, int* reference, int* courseId, int* dayOfYear, const char** name);
int raceTargetCount(int race);

}  // namespace facadeops
