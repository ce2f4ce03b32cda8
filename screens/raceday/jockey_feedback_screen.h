// Screen 23: after a race, the jockeys who rode the player's horses say how it went, one block
// per runner with the jockey's portrait, a heading and the comment wrapped over several rows.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

constexpr std::int32_t kFeedbackTable = 1;
constexpr std::int32_t kButtonFeedbackContinue = 62;
constexpr std::int32_t kFeedbackBlockRows = 8;
constexpr std::int32_t kFeedbackLineChars = 125;

// The player's runners of the current race with feedback.
extern std::int32_t g_feedbackCount;

// Counts the player's runners of the current race with feedback; true with any.
bool hasJockeyFeedback();
void jockeyFeedbackScreenSetup();
ScreenId jockeyFeedbackScreenHandle();

// The line of text from start, at most maxChars long and broken at the last space in reach:
// [lineStart, lineEnd). False (lineEnd 0) when nothing is left after start.
bool nextWrappedLine(std::int32_t start, const char* text, std::int32_t maxChars, std::int32_t& lineStart,
                     std::int32_t& lineEnd);
