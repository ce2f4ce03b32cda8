// Including legends by racing code for every region, through the front end's legend selection.
#include "screens/common/legend_inclusion.h"

#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "screens/frontend/legend_selection.h"

int includeLegends(LegendChoice choice) {
    if (!GameFacade::gameRunning()) return 0;
    switch (choice) {
    case LegendChoice::all: includeLegendsAll(0); break;
    case LegendChoice::flatOnly: includeLegendsFlat(0); break;
    case LegendChoice::jumpsOnly: includeLegendsJumps(0); break;
    }
    int included = 0;
    for (int n = 1; n <= GameFacade::legendCount(); ++n)
        if (GameFacade::legendIncluded(n) != 0) ++included;
    return included;
}
