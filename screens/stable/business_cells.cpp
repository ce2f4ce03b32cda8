#include "screens/stable/business_cells.h"

#include "app/game_flow.h"
#include "app/screen_flow.h"
#include "facade/door/game.h"
#include "facade/door/views.h"

HorseView businessHorseView(std::int32_t id) {
    HorseView h{};
    if (GameFacade::gameRunning() && id != 0) GameFacade::getHorseView(h, id);
    return h;
}

HorseMarks horseMarksOf(const HorseView& h) {
    HorseMarks m;
    m.id = h.id;
    m.starred = h.isLegend != 0;
    m.country = h.birthRegion;
    return m;
}

std::int32_t listValue(const std::vector<std::int32_t>& list, std::int32_t row) {
    return row >= 1 && static_cast<std::size_t>(row) < list.size() ? list[static_cast<std::size_t>(row)] : 0;
}

ScreenId openHorsePage(std::int32_t id) {
    if (id == 0) return kResultStay;
    g_handOver.id = id;
    return kScreenHorseData;
}
