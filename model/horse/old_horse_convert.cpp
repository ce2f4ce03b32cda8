// The conversion of a previous-edition horse record into a current horse: gc::horse::fromOld
// and the common part's gc::lifeForm::copyFromOld.
#include "model/game/game_state.h"
#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"

namespace gc {

void lifeForm::copyFromOld(const lifeForm6& old) {
    region = static_cast<uint8_t>(old.region);
    name = old.name;
    raceRecord.fill(0);
    // The old record holds an age; the birth year is the year number that gives that age now.
    birthYear = gGame.yearNumber - old.age;
    bigWins.clear();
    for (const bigWinEntry6& w : old.bigWins)
        bigWins.push_back(bigWinEntry{w.raceKey, w.raceRef, w.raceValue, w.year, w.raceFigure, w.fieldSize,
                                      w.horseFigure, w.horseName, w.horseId});
}

void horse::fromOld(const horse6& old) {
    connections = horseConnections{};
    connections.foaledYear = gGame.yearNumber;
    career.trainer = old.trainer();
    career.owner = old.owner();
    career.jumpsPath = old.career.jumpsPath;
    career.characterCode = old.career.characterCode;
    career.noviceHurdles = old.career.noviceHurdles;
    career.jumpsStage = old.career.jumpsStage;
    if (old.career.jumpsStage != 0) career.noviceFences = old.career.noviceFences;
    attributes = old.attributes;
    breeding = old.breeding;
    tail.sex = old.tail.sex;
    tail.trainerEffect = old.tail.trainerEffect;
    tail.distanceDrift = old.tail.distanceDrift;
    tail.pendingAbility = old.tail.pendingAbility;
    tail.regionRef = old.tail.regionRef;
    tail.birthRegion = old.tail.birthRegion;
    tail.flags298 = old.tail.flags298;
    legendData.reset();
    if (old.legendData) legendData = std::make_unique<gc::legendData>(*old.legendData);
    copyFromOld(old);
}

}  // namespace gc
