// What the stable business pages share: a horse's view by id, its marks for the icon cells, the
// value of a row in a page's own list, and the horse page opened for a horse.
#pragma once

#include <cstdint>
#include <vector>

#include "app/screen_ids.h"
#include "facade/views/horse_view.h"
#include "screens/common/table_cells.h"

// An empty view for id 0 or a horse the facade does not know.
HorseView businessHorseView(std::int32_t id);
HorseMarks horseMarksOf(const HorseView& h);
// Entry row of a list kept by row (index 0 unused); 0 outside it.
std::int32_t listValue(const std::vector<std::int32_t>& list, std::int32_t row);
// The horse data page for the horse; stays for 0.
ScreenId openHorsePage(std::int32_t id);
