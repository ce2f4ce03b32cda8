/*
 * Folds a runner's raw dress values into bounded ones before handing them to the actor, so an
 * unknown coat code or odd colour still gives a look.
 */
#include "race3d/actors/runner_dress.h"

#include <algorithm>

#include "race3d/actors/horse_actor.h"

namespace {
constexpr int kSilksDesigns = 82;
constexpr int kCoats = 8;
}  // namespace

int silksDesign(int value, int limit) {
    const int m = value % kSilksDesigns;
    // With limit 80, a value of 85 gives 3, while 81, 82 and -5 all give 80.
    return m <= 0 || m > limit ? limit : m;
}

void dressRunner(cHorseActor& actor, const RunnerDress& dress, int limit) {
    actor.setCoat(dress.coatCode >= 0 ? dress.coatCode % kCoats + 1 : 1);
    actor.setSilks(silksDesign(dress.bodyColour, limit) - 1, silksDesign(dress.capColour, limit) - 1);
    actor.setNumber(std::clamp(dress.number, 1, 64));
    actor.setHeadgear(0, 0, 0);
}
