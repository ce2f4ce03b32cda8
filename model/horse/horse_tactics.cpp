// gc::horse race tactics: the tactics code a runner gets at the start when none was given.
#include <algorithm>
#include <cstring>

#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Draws a tactics code from 0 to 4 in stages. Low freshness or a strong behaviour can end the
// choice early with 0; otherwise the disposition gives a first code, which youth and few runs may
// then replace. The later stages only lower or bound the code, and the stable facility comes last
// so that nothing after it can lift its cap. The stages draw at random, so equal horses can get
// different codes.
constexpr int kNoTactics = 0;
constexpr int kLastTactics = 4;
// A stable with this facility holds most of its runners to tactics 1.
constexpr int kTacticsCapFacility = 16;

// The tactics drawn from the horse's disposition.
int dispositionTactics(int disposition, bool keen) {
    switch (disposition) {
        case 0: {
            // Disposition 0 builds up from nothing: keenness, one draw in six and one in fifty can
            // each add 1, so the highest result is 3.
            int d = (keen && randInt(3) != 0) ? 1 : 0;
            if (randInt(6) == 0) ++d;
            if (randInt(50) == 0) ++d;
            return d;
        }
        case 1:
            if (randInt(65) == 0) return 0;
            if (randInt(keen ? 6 : 30) == 0) return randInt(keen ? 8 : 40) == 0 ? 4 : 3;
            return 1;
        case 2:
            if (randInt(2) != 0 || (keen && randInt(3) != 0)) return randInt(9) == 0 ? 4 : 2;
            return randInt(80) == 0 ? 0 : 1;
        case 3:
            if (randInt(3) != 0 || (keen && randInt(6) != 0)) return randInt(3) != 0 ? 4 : 3;
            return randInt(100) == 0 ? 0 : 2;
        default:
            return 1;
    }
}

}  // namespace

uint8_t horse::chooseTactics(bool keen, const gc::race& raceRecord, const racecourse& layout) const {
    const horseAttributes& a = attributes;
    const bool fillies = raceRecord.sexAllowed[0] == 0 && raceRecord.sexAllowed[1] == 0;
    const bool player = hasPlayerTrainer();

    // A tired horse, or a player's horse with a strong behaviour 6, is left to run its race.
    if (a.freshness < 400) {
        // A player's tired horse leaves here on two draws in three, another trainer's on one in
        // three.
        if (player ? randInt(3) != 0 : randInt(3) == 0) return kNoTactics;
    } else if (player && behaviour6Strong() && randInt(5) != 0) {
        return kNoTactics;
    }

    const int disposition = a.stateDisposition;
    int d = dispositionTactics(disposition, keen);

    // Young and lightly raced horses are ridden to their trip.
    const char* s = formFigures(layout.obstacleKind != racecourse::kNoObstacles);
    const int figures = static_cast<int>(std::strlen(s));
    const int years = age();
    const bool foreign = isForeign();
    bool young = foreign ? (figures <= 1 && years <= 2 && randInt(3) == 0) : (figures <= 3 && years <= 3);
    // Horses outside the player's stable often lose the young treatment here, and foreign ones
    // keep it only if a further draw gives 0.
    if (young && !player) {
        if (keen ? randInt(5) <= 2 : randInt(2) != 0) young = false;
        else if (foreign) young = randInt(5) == 0;
    }
    if (young && (disposition != 0 || randInt(40) == 0)) {
        const bool sprinter = isSprinter();
        const bool longTripper = isLongTripper();
        const bool middle = !sprinter && !longTripper;
        if ((randInt(4) == 0 && sprinter) || (randInt(7) == 0 && middle) || (randInt(20) == 0 && longTripper)) d = 3;
        if (disposition == 3 && randInt(4) != 0) d = longTripper && randInt(2) != 0 ? 3 : 4;
        if (keen && ((randInt(3) == 0 && sprinter) || (randInt(8) == 0 && middle) || (randInt(40) == 0 && longTripper)))
            d = 3 + randInt(2);
        // An unraced horse can go from 4 to 5 here; the clamp below brings it back to 4.
        if (figures == 0 && randInt(3) != 0) {
            ++d;
            if ((longTripper && randInt(4) != 0) || (middle && randInt(3) != 0)) --d;
        }
    }

    if (fillies && randInt(2) != 0 && (d == 3 || d == 4)) --d;
    d = std::clamp(d, kNoTactics, kLastTactics);

    const gc::trainer* t = career.trainer;
    // Codes 0 and 1 already satisfy the facility, so only 2 to 4 are drawn down.
    if (t != nullptr && t->stable() != nullptr && t->stable()->facility(kTacticsCapFacility) != 0 && d > 1 &&
        randInt(3) != 0)
        d = 1;
    return static_cast<uint8_t>(d);
}

}  // namespace gc
