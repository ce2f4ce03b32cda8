// The ranked people of one region for a racing code, which the trainer, jockey and owner rankings
// screens (and the world map) show, and each list's previous champions.
#pragma once

#include <cstdint>
#include <vector>

// The region all three rankings screens show (1-based).
extern std::int32_t g_rankRegion;
// Remembered first visible row of the trainer and owner tables (one shared value), and of the
// jockey table.
extern std::int32_t g_rankScroll, g_jockeyRankScroll;
// [0] the code the ranking table was last built for, [1] the code the screen was last built for.
extern std::int32_t g_rankCodes[2];
// Horses in training, breeding horses and yearlings of the listed trainers.
extern std::int32_t g_regionHorseTotals[3];

// Region-qualified ids in ranking order.
extern std::vector<std::int32_t> g_rankList;
extern std::vector<std::int32_t> g_jockeyRankList;

// The world map lists the trainers of g_rankRegion through the same builder.
void buildTrainerRankingList(std::int32_t code);
void buildJockeyRankingList(std::int32_t code);
void buildOwnerRankingList(std::int32_t code);

// The region's first person in list order who was placed first for the code k seasons ago
// (1 = last season); 0 when none. Trainers and jockeys must work in the code.
std::int32_t championTrainer(std::int32_t code, std::int32_t k);
std::int32_t championJockey(std::int32_t code, std::int32_t k);
std::int32_t championOwner(std::int32_t code, std::int32_t k);

// Previous seasons the champions tables list: up to 25, never before the game's first year.
std::int32_t championSeasons();
