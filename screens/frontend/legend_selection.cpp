// Legend selection by racing code: the legend view's jumps flag and region, or for flat legends
// the region where they ran most (their own region while they have run nowhere).
#include "screens/frontend/legend_selection.h"

#include "facade/door/game.h"
#include "facade/door/stable.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/new_game.h"
#include "facade/views/horse_view.h"

namespace {

enum class Code { any, flat, jumps };

void includeBy(Code code, std::int32_t region) {
    if (!GameFacade::gameRunning()) return;
    const int count = GameFacade::legendCount();
    for (int n = 1; n <= count; ++n) {
        HorseView view{};
        if (!GameFacade::getLegendView(view, n)) continue;
        const bool jumps = view.canJump != 0;
        bool on = false;
        switch (code) {
        case Code::any: on = region == 0 || view.region == region; break;
        case Code::jumps: on = jumps && (region == 0 || view.region == region); break;
        // A flat legend belongs where it made its name, whatever its record says; one that ran
        // nowhere yet belongs to its own region.
        case Code::flat: {
            const int ranMost = GameFacade::legendMainRegion(n);
            on = !jumps && (region == 0 || (ranMost != 0 ? ranMost : view.region) == region);
            break;
        }
        }
        GameFacade::setLegendIncluded(n, on ? 1 : 0);
    }
}

}  // namespace

void includeLegendsAll(std::int32_t region) { includeBy(Code::any, region); }
void includeLegendsFlat(std::int32_t region) { includeBy(Code::flat, region); }
void includeLegendsJumps(std::int32_t region) { includeBy(Code::jumps, region); }
