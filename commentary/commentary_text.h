// What the director and the sentence builders read of the race through the commentator's
// references, each guarded against a runner, position or stage outside its table, and the
// bounded appends into the phrase buffer. Internal to the commentator's own files.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "commentary/commentary.h"
#include "commentary/commentary_random.h"
#include "facade/game_facade.h"
#include "facade/race_day_block.h"

namespace commentarytext {

// Speech kinds and priorities of the queue: kind 2 is spoken by the distance still to run, 4
// excited; a sentence of priority 0 gives way to the next one.
constexpr int kPlain = 2;
constexpr int kExcited = 4;
constexpr int kDroppable = 0;
constexpr int kKept = 1;

inline bool validRunner(int r) { return r >= 1 && r < kCommentaryRunners; }

// The run-time generator as the commentator's chances are stated: rand() % n (0 for n 0), and
// whether rand() is odd.
inline int draw(int n) { return commentaryRandom(n); }
inline bool drawOdd() { return commentaryRandom(2) == 1; }

inline const char* nameIn(const char* const* table, int r) {
    if (table == nullptr || !validRunner(r) || table[r] == nullptr) return "";
    return table[r];
}
inline const char* horseName(const cCommentary& c, int r) { return nameIn(c.horseNames, r); }
inline const char* jockeyName(const cCommentary& c, int r) { return nameIn(c.jockeyNames, r); }

// The runner in running position p, 0 outside the table.
inline int runnerAt(const cCommentary& c, int p) {
    if (c.order == nullptr || !validRunner(p)) return 0;
    const int r = c.order[p];
    return validRunner(r) ? r : 0;
}
inline int leaderOf(const cCommentary& c) { return runnerAt(c, 1); }
// The engine's present place of the runner, 0 when unknown.
inline int placeOf(const cCommentary& c, int r) { return c.positions != nullptr && validRunner(r) ? c.positions[r] : 0; }
inline int gapOf(const cCommentary& c, int r) { return c.gaps != nullptr && validRunner(r) ? c.gaps[r] : 0; }
// The gap between two runners, always positive.
inline int gapBetween(const cCommentary& c, int a, int b) { return std::abs(gapOf(c, a) - gapOf(c, b)); }
inline int lengthUnits(const cCommentary& c) { return c.unitsPerLength > 0 ? c.unitsPerLength : 1; }
inline int halfLengthUnits(const cCommentary& c) { return c.unitsPerLength >= 2 ? c.unitsPerLength / 2 : 1; }

// The runner's plan byte of riding effort at the stage (the last handled one by default).
inline int effortAt(const cCommentary& c, int r, int stage) {
    if (c.plan == nullptr || !validRunner(r)) return 0;
    if (stage < 0) stage = 0;
    if (stage >= kCommentaryPlanStages) stage = kCommentaryPlanStages - 1;
    return (*c.plan)[static_cast<std::size_t>(r)][static_cast<std::size_t>(stage)];
}
inline int effort(const cCommentary& c, int r) { return effortAt(c, r, c.lastStage); }
constexpr int kRiddenEffort = 3;
constexpr int kHardRiddenEffort = 5;
inline bool goingEasily(const cCommentary& c, int r) { return effort(c, r) < kRiddenEffort; }

inline float furlongs(const cCommentary& c) { return c.race != nullptr ? c.race->distance : 0.0f; }
inline int raceRunnerCount(const cCommentary& c) {
    if (c.race == nullptr) return 0;
    const int n = c.race->runners;
    return n < 0 ? 0 : (n >= kCommentaryRunners ? kCommentaryRunners - 1 : n);
}
inline int subCourse(const cCommentary& c) { return c.race != nullptr ? c.race->layout : 0; }
inline float priceOf(const cCommentary& c, int r) { return c.race != nullptr && validRunner(r) ? c.race->priceValue[r] : 0.0f; }
// Races over this many furlongs count as long for the lead and gap wordings.
constexpr float kLongRaceFurlongs = 16.0f;
inline bool longRace(const cCommentary& c) { return furlongs(c) > kLongRaceFurlongs; }

// The phrase buffer: emptied, and appended to up to its size (a longer sentence is cut short).
inline void clearPhrase(cCommentary& c) { c.phrase[0] = '\0'; }
// A word that follows a word or a sentence's end straight on gets a space between.
inline bool needsSpaceBetween(char before, char first) {
    const auto word = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) != 0; };
    return word(first) && (word(before) || before == '.' || before == '!' || before == '?' || before == ',' || before == ')');
}
inline void append(cCommentary& c, const char* text) {
    if (text == nullptr || text[0] == '\0') return;
    if (const std::size_t was = std::strlen(c.phrase.data()); was > 0 && needsSpaceBetween(c.phrase[was - 1], text[0]))
        append(c, " ");
    const std::size_t used = std::strlen(c.phrase.data());
    const std::size_t room = c.phrase.size() - 1 - used;
    const std::size_t n = std::min(room, std::strlen(text));
    std::memcpy(c.phrase.data() + used, text, n);
    c.phrase[used + n] = '\0';
}
template <typename... Texts>
void appendAll(cCommentary& c, const Texts&... texts) {
    (append(c, texts), ...);
}
inline void appendNumber(cCommentary& c, int n) {
    char digits[16];
    append(c, c.numberText(digits, n));
}
// Queues the phrase buffer.
inline void queuePhrase(cCommentary& c, int kind, int priority) { c.queueText(c.phrase.data(), kind, priority); }

}  // namespace commentarytext
