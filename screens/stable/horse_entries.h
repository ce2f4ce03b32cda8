// The horse page's planned entries: the races the horse is entered in and the entries its trainer
// has asked for (table 3), and once an entry is picked, that race's field (table 4).
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

struct HorseView;
struct FrameInput;

constexpr std::int32_t kHorseEntriesTable = 3, kHorseFieldTable = 4;
constexpr std::int32_t kHorseEntriesBackButton = 11;
// Cell 5 of the entries table: 0 an entry, this value the planned entries' heading, else the
// request's number.
constexpr std::int32_t kPlannedHeadingRow = 999;
constexpr std::int32_t kCancelRequestColumn = 3;

// The picked entry: its row of the entries table, 0 none.
extern std::int32_t g_horseDataPickedEntry;

// Both draw on every summary pass; each draws only in its own state.
void drawEntriesTable(const HorseView& h);
void drawEntryFieldTable(const HorseView& h);
// The entries and field tables' clicks and the back-to-list button; kResultStay when none of them.
ScreenId handleEntriesInput(const FrameInput& in, const HorseView& h);
