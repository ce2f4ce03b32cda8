// gc::horse's owned sub-records as the other records reach them (creator tag, run history,
// legend data), the export copy, and the small queries about connections, parents, the season
// and the career.
#include <cstdio>
#include <fstream>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/creator_tag.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/run_history.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kRegionFactor = 100000;
// The racing ages of a region: two to six on the flat, to nine where jumps are run, from three
// where only jumps are run.
constexpr int kYoungestRacingAge = 2;
constexpr int kYoungestJumpsOnlyAge = 3;
constexpr int kOldestFlatAge = 6;
constexpr int kOldestJumpsAge = 9;

horseSlot* worldSlot(int id) {
    if (id < 1 || static_cast<std::size_t>(id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(id) - 1];
}

// The racing age range of a region for the game's racing code.
void regionAgeRange(int region, int& low, int& high) {
    low = kYoungestRacingAge;
    high = kOldestFlatAge;
    if (gGame.racingCode == kFlatOnly) return;
    const regionDescriptor* d = gWorld.descriptor(region);
    const regionRecord* r = gWorld.regionTables(region);
    if (d != nullptr && d->jumpsFeatures) high = kOldestJumpsAge;
    if ((r != nullptr && r->featureKind == kJumpsFeatures) || gGame.racingCode == kJumpsOnly)
        low = kYoungestJumpsOnlyAge;
}

// Length in days of the home region's season for the game's racing code.
int seasonLengthOfGame() {
    const int start = gWorld.seasonStart();
    const int end = gWorld.seasonEnd();
    return end >= start ? end - start + 1 : end + gWorld.daysInYear() - start + 1;
}

}  // namespace

// ---- the export copy and the creator tag ------------------------------------------------------

bool horse::prepareExportCopy(bool clearForm) {
    creatorTag.reset();
    if (clearForm) {
        career.flatForm[0] = '\0';
        career.jumpsForm[0] = '\0';
    }
    if (!runHistory) runHistory = std::make_shared<gc::runHistory>();
    return false;
}

void horse::setCreatorTag(const char* playerName, const char* idText) {
    creatorTag.reset();
    if (playerName != nullptr && idText != nullptr) creatorTag = std::make_unique<gc::creatorTag>(playerName, idText);
}

void horse::deleteCreatorTag() { creatorTag.reset(); }
const char* horse::creatorIdText() const { return creatorTag ? creatorTag->idText() : nullptr; }
int horse::creatorChecksum() const { return creatorTag ? creatorTag->checksum() : 0; }
const char* horse::creatorName() const { return creatorTag ? creatorTag->playerName() : nullptr; }

// ---- run history and legend data ------------------------------------------------------------

int horse::runHistoryCount(int family) const { return runHistory ? runHistory->countOf(family) : 0; }

void horse::newLegendData() { legendData = std::make_unique<gc::legendData>(); }

void horse::ensureLegendData() {
    if (!legendData) legendData = std::make_unique<gc::legendData>();
}

void horse::deleteLegendData() { legendData.reset(); }

gc::legendTarget* horse::legendTarget(int n) const { return legendData ? legendData->target(n) : nullptr; }

bool horse::legendTargetsText(std::string& out) const {
    if (!legendData) return false;
    // One line per target race: the age it is run at and the race's name.
    out.clear();
    for (int n = 1; n <= legendData->targetCount(); ++n) {
        const gc::legendTarget* t = legendData->target(n);
        char head[16];
        std::snprintf(head, sizeof head, "%d: ", t->age);
        out += head;
        out += t->raceName.value_or("");
        out += '\n';
    }
    return true;
}

// ---- connections ------------------------------------------------------------------------------

bool horse::hasPlayerTrainer() const { return gWorld.isPlayerTrainer(career.trainer); }
bool horse::isPlayerTrained() const { return hasPlayerTrainer(); }

bool horse::isPlayerHorse() const {
    return hasPlayerTrainer() || (career.owner != nullptr && career.owner->isPlayerOwner != 0);
}

int horse::yardPacifier() const { return career.trainer != nullptr ? career.trainer->yardPacifier(id) : 0; }

// ---- trips, form and the record ---------------------------------------------------------------

bool horse::hasTripWindow(int k) const {
    return k >= 0 && k <= 2 && (attributes.pdRange[k] + 2) / 4 != 0;
}

bool horse::hasFormCredit(int k) const { return formScore(k != kCodeFlat) >= 0; }

int horse::catalogueTrip(int k) const {
    switch (k) {
        case 0: return connections.catalogueFlatTrip;
        case 1: return connections.catalogueJumpsTrip;
        case 2: return connections.catalogueGoing;
        default: return 0;
    }
}

int horse::raceTypeFlag(int n) const {
    binaryWriter bytes;
    results.write(bytes);
    if (n < 0 || static_cast<std::size_t>(n) >= bytes.size()) return 0;
    return static_cast<uint8_t>(bytes.buffer()[static_cast<std::size_t>(n)]);
}

int horse::courseSpecialistNumber() const { return attributes.courseSpecialist % kRegionFactor; }

// ---- parents ----------------------------------------------------------------------------------

horse* horse::damHorse() const { return connections.damId != 0 ? gWorld.horse(connections.damId) : nullptr; }
horse* horse::sireHorse() const { return connections.sireId != 0 ? gWorld.horse(connections.sireId) : nullptr; }
horseSlot* horse::damSlot() const { return connections.damId != 0 ? worldSlot(connections.damId) : nullptr; }
horseSlot* horse::sireSlot() const { return connections.sireId != 0 ? worldSlot(connections.sireId) : nullptr; }
const char* horse::damName() const { return connections.damId != 0 ? gWorld.horseName(connections.damId) : nullptr; }
const char* horse::sireName() const { return connections.sireId != 0 ? gWorld.horseName(connections.sireId) : nullptr; }

// ---- season, region and career ----------------------------------------------------------------

bool horse::earlyEnoughInSeason() const {
    const int today = gGame.today;
    return gRules.seasonDayIndex(today) + 1 < seasonLengthOfGame() - 15 && today < gWorld.daysInYear() - 14;
}

bool horse::outsideRegionAgeRange() const {
    int low = 0, high = 0;
    regionAgeRange(region, low, high);
    const int years = age();
    return years < low || years > high;
}

bool horse::isFlatCareer() const {
    if (!hasPlayerTrainer()) return career.jumpsStage == 0;
    return age() == 2 || career.daysSinceRun[kCodeJumps] == -1;
}

bool horse::isJumpsCareer() const { return !isFlatCareer(); }

void horse::trialGallop(int distance) {
    workout(0, distance);
    postRaceFatigue(distance, true);
}

uint32_t horse::readFileTag(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[4] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return 0;
    return static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
           static_cast<uint32_t>(b[3]) << 24;
}

}  // namespace gc
