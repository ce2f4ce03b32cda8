// The horse page's offspring tab: the summary of the foals' racing and a table of them.
#pragma once

#include <cstdint>
#include <string>

#include "app/screen_ids.h"

struct HorseView;
struct FrameInput;

constexpr std::int32_t kHorseOffspringTable = 10;
constexpr std::int32_t kOffspringSummaryPanel = 7;

// Draws nothing for a horse without offspring.
void drawOffspringTab(const HorseView& h);
// A click in the offspring table: its form (column 1) or its page (column 2).
ScreenId handleOffspringInput(const FrameInput& in);
// "1.2 million" style money of the summary: whole units below a million.
std::string offspringMoneyText(std::int64_t money);
