// The horse page's notable wins (its feature race wins, newest first), two rows each: the race,
// then where and on what going it was run. A click on a race opens its form card.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

struct HorseView;
struct FrameInput;

constexpr std::int32_t kHorseNotableWinsTable = 5;
// The table's width; the form chart goes beside it.
constexpr std::int32_t kNotableWinsWidth = 520;

// Table 5 at the foot of the page; its top y, 0 for a horse without notable wins.
std::int32_t drawNotableWinsTable(const HorseView& h);
ScreenId handleNotableWinsInput(const FrameInput& in);
