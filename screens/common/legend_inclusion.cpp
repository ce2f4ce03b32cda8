// Including legends by racing code, through the legend views' jumps flag.
#include "screens/common/legend_inclusion.h"

#include "facade/game_facade.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"

int includeLegends(LegendChoice choice) {
    if (!g_engine) return 0;
    int included = 0;
    const int count = GameFacade::legendCount();
    for (int n = 1; n <= count; ++n) {
        HorseView view{};
        if (!g_engine->getLegendView(view, n)) continue;
        // A legend view carries its jumps flag in the display code.
        const bool jumps = view.displayCode == 1;
        const bool include = choice == LegendChoice::all || (choice == LegendChoice::flatOnly ? !jumps : view.displayCode != 0);
        GameFacade::setLegendIncluded(n, include ? 1 : 0);
        if (include) ++included;
    }
    return included;
}
