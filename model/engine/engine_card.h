// Where the race engine keeps its own record of a race in the race card's block, beside the
// regions the card names: per runner and stage the distance behind the leader and the path
// (lane), per runner a flag word, the tactics ridden and the draw.
#pragma once

#include <cstdint>

#include "model/racing/race_card.h"

namespace gc::engineCard {

constexpr int kStages = 155;                                  // stages 1..155 per runner
constexpr int kStageDistanceOffset = 3456;                    // i32 per runner and stage
constexpr int kPathOffset = kStageDistanceOffset + 4 * raceCard::kMaxCardRunners * kStages;
constexpr int kFlagWordOffset = kPathOffset + raceCard::kMaxCardRunners * kStages;
constexpr int kTacticsOffset = kFlagWordOffset + 4 * raceCard::kMaxCardRunners;
constexpr int kDrawOffset = kTacticsOffset + raceCard::kMaxCardRunners;
constexpr int kRegionEnd = kDrawOffset + raceCard::kMaxCardRunners;
static_assert(kRegionEnd <= raceCard::kMarginOffset, "the engine's region overlaps the margins");

// Flag-word bits of a runner.
constexpr int32_t kFlagFell = 1;
constexpr int32_t kFlagUnseated = 2;
constexpr int32_t kFlagPulledUp = 4;
constexpr int32_t kFlagDeadHeat = 8;
constexpr int32_t kFlagSlowStart = 16;
constexpr int32_t kFlagRidden = 32;       // ridden by the player

// Finishing states: dead-heated, and did not finish.
constexpr int kStateDeadHeat = raceCard::kFinishStateA;
constexpr int kStateNotFinished = raceCard::kFinishStateB;

inline bool validAt(int runner, int stage) {
    return runner >= 1 && runner <= raceCard::kMaxCardRunners && stage >= 1 && stage <= kStages;
}
// Distance value d of runner at stage: engine units behind the leader (smaller is further
// ahead); 0 outside the region.
inline int32_t stageDistance(const raceCard& c, int runner, int stage) {
    return validAt(runner, stage) ? c.word(kStageDistanceOffset + 4 * ((runner - 1) * kStages + stage - 1)) : 0;
}
inline void setStageDistance(raceCard& c, int runner, int stage, int32_t d) {
    if (validAt(runner, stage)) c.setWord(kStageDistanceOffset + 4 * ((runner - 1) * kStages + stage - 1), d);
}
inline uint8_t pathCode(const raceCard& c, int runner, int stage) {
    return validAt(runner, stage) ? c.byteAt(kPathOffset + (runner - 1) * kStages + stage - 1) : 0;
}
inline void setPathCode(raceCard& c, int runner, int stage, uint8_t v) {
    if (validAt(runner, stage)) c.setByte(kPathOffset + (runner - 1) * kStages + stage - 1, v);
}
inline int32_t flagWord(const raceCard& c, int runner) {
    return validAt(runner, 1) ? c.word(kFlagWordOffset + 4 * (runner - 1)) : 0;
}
inline void setFlagWord(raceCard& c, int runner, int32_t v) {
    if (validAt(runner, 1)) c.setWord(kFlagWordOffset + 4 * (runner - 1), v);
}
inline uint8_t tactics(const raceCard& c, int runner) {
    return validAt(runner, 1) ? c.byteAt(kTacticsOffset + runner - 1) : 0;
}
inline void setTactics(raceCard& c, int runner, uint8_t v) {
    if (validAt(runner, 1)) c.setByte(kTacticsOffset + runner - 1, v);
}
// The byte the first-phase comments read: the runner's draw.
inline uint8_t drawByte(const raceCard& c, int runner) {
    return validAt(runner, 1) ? c.byteAt(kDrawOffset + runner - 1) : 0;
}
inline void setDrawByte(raceCard& c, int runner, uint8_t v) {
    if (validAt(runner, 1)) c.setByte(kDrawOffset + runner - 1, v);
}

}  // namespace gc::engineCard
