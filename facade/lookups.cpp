// Small lookups of the screens: race titles and conditions of the race-day block, the current
// race slot, meeting categories and course notes, owners' counters and records, region values,
// world statistics, sub-courses and trainers by name.
#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/horse/legend_data.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/legends_list.h"
#include "model/racing/racecourse.h"
#include "model/rules/entry_checks.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

constexpr int kConditionsTextSize = 256;
constexpr double kMillion = 1000000.0;

// Meeting categories by the meeting's race count, and the two categories its type byte gives.
constexpr int kBigMeetingRaces = 6;
constexpr int kTypeCategoryA = 3;
constexpr int kTypeCategoryB = 4;

// Course notes: kinds 1..4, two texts each from this one on.
constexpr int kFirstNoteText = 1105;
constexpr int kNoteKinds = 4;
constexpr int kTextsPerNoteKind = 2;

gc::owner* ownerOf(int ownerId) { return ownerId > 0 ? gWorld.owner(ownerId) : nullptr; }

int ownerCodeValue(int ownerId, int code, const std::array<std::int32_t, gc::kOwnerCodes> gc::owner::*field) {
    const gc::owner* o = ownerOf(ownerId);
    if (o == nullptr || code < 0 || code >= gc::kOwnerCodes) return 0;
    return (o->*field)[static_cast<std::size_t>(code)];
}

bool homeTrainerIndex(int trainerId) {
    if (trainerId <= 0) return false;
    const int region = trainerId >= GameFacade::kRegionFactor ? GameFacade::idRegion(trainerId) : gGame.homeRegion;
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    const int index = GameFacade::idIndex(trainerId);
    return r != nullptr && region == gGame.homeRegion && index >= 1 && index <= static_cast<int>(r->trainers.size());
}

}  // namespace

const char* GameFacade::raceBlockTitleText(const RaceDayRace* race, int courseId, const char* name,
                                           bool alternativeClass) {
    if (race == nullptr) return nullptr;
    return gRules.getRaceType(race->raceType, gc::racecourse::obstacleKindOfLayoutType(race->layout), race->featureRace, race->distance, race->ageCode, 0, 0,
                              race->layout, courseId, name, alternativeClass);
}

const char* GameFacade::cardOffTimeText(const gc::RaceCardView& card) {
    return formats::storedOffTimeText(card.meetingIndex, card.raceNumber, card.meetingSlot);
}

const char* GameFacade::formCardTitleText(const gc::RaceCardView& card, bool alternativeClass) {
    return gRules.getRaceType(card.raceType, gc::racecourse::obstacleKindOfLayoutType(card.layoutType), card.featureRef, card.distance, card.ageCode, 0, 0,
                              card.layoutType, card.courseNumber, nullptr, alternativeClass);
}

int GameFacade::horseYardIcon(int horse) {
    const gc::horse* h = horse > 0 ? gWorld.horse(horse) : nullptr;
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    const int n = t != nullptr ? t->yardIndexOf(h) : 0;
    const gc::yardEntry* e = n > 0 ? t->yardEntryAt(n) : nullptr;
    return e != nullptr ? e->pacifier : 0;
}

// The model keeps no weight-allowance or penalty rule for a race, so there is nothing to
// state: the text is empty for every race.
const char* GameFacade::raceConditionsText(int /*dayOfYear*/, const gc::race* /*race*/, char* out,
                                           bool /*obstacleLayout*/) {
    static char own[kConditionsTextSize];
    char* text = out != nullptr ? out : own;
    text[0] = '\0';
    return text;
}

void GameFacade::currentRaceSlotFromState(int* meeting, int* race) {
    int m = 0, r = 1;
    gRules.previousRaceSlot(m, r);
    if (meeting != nullptr) *meeting = m;
    if (race != nullptr) *race = r;
}

// The block's type byte is its start-time kind.
int GameFacade::meetingCategory(const RaceDayMeeting* meeting) {
    if (meeting == nullptr) return 0;
    const int v = meeting->meetingWord;
    int category = 0;
    if (v >= kBigMeetingRaces) category = 3;
    else if (v == 2) category = 1;
    else if (v >= 3) category = 2;
    if (meeting->timeSlotKind == kTypeCategoryA) category = 4;
    else if (meeting->timeSlotKind == kTypeCategoryB) category = 5;
    return category;
}

// The world keeps no list of followed horses: every entry is none.
int GameFacade::followedHorse(int /*n*/) { return 0; }

int GameFacade::legendTargetRegion(int n) {
    const gc::horse* h = gLegends.legend(n);
    return h != nullptr && h->legendData ? h->legendData->mostTargetsRegion() : 0;
}

// The world keeps no offspring counters: all twelve are 0 and the flag says none were copied.
bool GameFacade::offspringSummary(int /*region*/, int out[kOffspringCounters]) {
    if (out != nullptr)
        for (int i = 0; i < kOffspringCounters; ++i) out[i] = 0;
    return false;
}

int GameFacade::ownerCounterA(int ownerId, int code) { return ownerCodeValue(ownerId, code, &gc::owner::dayCounterA); }
int GameFacade::ownerCounterB(int ownerId, int code) { return ownerCodeValue(ownerId, code, &gc::owner::dayCounterB); }
// The owner record holds two per-code day counters; the third array is not kept and reads 0.
int GameFacade::ownerCounterC(int /*ownerId*/, int /*code*/) { return 0; }

gc::owner* GameFacade::ownerById(int ownerId) { return ownerOf(ownerId); }

bool GameFacade::ownerRecord(int ownerId, int k, int* runs, int* wins, int* places) {
    const gc::owner* o = ownerOf(ownerId);
    if (o == nullptr || k < 0 || 3 * k + 2 >= gc::kRaceRecordBytes) return false;
    if (runs != nullptr) *runs = o->tripleRuns(k);
    if (wins != nullptr) *wins = o->tripleWins(k);
    if (places != nullptr) *places = o->triplePlaces(k);
    return true;
}

// The region tables keep no values after their lists, and the world no table value: all 0.
int GameFacade::regionListValueA(int /*region*/) { return 0; }
int GameFacade::regionListValueB(int /*region*/) { return 0; }
int GameFacade::regionTableValue() { return 0; }

// The region descriptors carry no map text or map values.
const char* GameFacade::regionMapName(int /*region*/) { return nullptr; }
bool GameFacade::regionMapValues(int /*region*/, int out[kRegionMapValues]) {
    if (out != nullptr)
        for (int i = 0; i < kRegionMapValues; ++i) out[i] = 0;
    return false;
}

// The yard record keeps no setting byte: 0 with or without a yard.
int GameFacade::stableSettingByte(int /*trainerId*/) { return 0; }

// The horses' record values are their prize money.
int GameFacade::worldRecordCount(int* a, int* b) {
    double live = 0.0;
    double archived = 0.0;
    for (const gc::horseSlot* slot : gWorld.horseSlots) {
        if (slot == nullptr) continue;
        if (slot->object() != nullptr) live += slot->prizeTotal();
        else if (slot->summary() != nullptr) archived += slot->prizeTotal();
    }
    if (a != nullptr) *a = static_cast<int>(live / kMillion);
    if (b != nullptr) *b = static_cast<int>(archived / kMillion);
    return static_cast<int>((live + archived) / kMillion) + 1;
}

// The value the world keeps before its days-per-year setting is the meeting cycle state.
int GameFacade::worldYearValue() { return gWorld.meetingCycleState; }

// Horses that have left racing are filed in the region's retired list.
int GameFacade::expiredHorseCount(int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    return r != nullptr ? static_cast<int>(r->horseLists[gc::kRetiredHorseList].size()) : 0;
}

int GameFacade::findSubCourseId(int courseId, int family, int n) {
    const gc::racecourse* layout = gRules.findSubCourse(courseId, family, n);
    return layout != nullptr ? layout->worldId : 0;
}

int GameFacade::findTrainerForName(const char* name, int count, int trainerId, std::int16_t colourA,
                                   std::int16_t colourB) {
    if (name != nullptr) {
        const bool checkColours = homeTrainerIndex(trainerId);
        const int last = std::min(count - 1, static_cast<int>(gWorld.horseSlots.size()));
        for (int slot = 1; slot <= last; ++slot) {
            const gc::horse* h = gWorld.horse(slot);
            const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
            if (t == nullptr || t->nameOrNull() == nullptr || strcasecmp(t->nameOrNull(), name) != 0) continue;
            if (checkColours && (t->silks[0][0] != colourA || t->silks[1][0] != colourB)) continue;
            return gWorld.trainerListId(t);
        }
    }
    return gWorld.trainer(trainerId) != nullptr ? trainerId : 0;
}

bool GameFacade::renameHorseTrainer(const char* text, int horseId) {
    gc::horse* h = gWorld.horse(horseId);
    gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    return t != nullptr && text != nullptr && t->setName(text, false);
}

const char* GameFacade::currentMeetingNote(bool* noteRace) {
    if (noteRace != nullptr) *noteRace = false;
    const gc::meeting* m = gGame.currentDay != nullptr ? gGame.currentDay->meetingAt(gGame.currentMeeting) : nullptr;
    const gc::racecourse* course = m != nullptr ? gRules.subCourse(m->courseId, 0) : nullptr;
    if (course == nullptr || course->trackBiasKind < 1 || course->trackBiasKind > kNoteKinds) return nullptr;
    int meeting = 0, race = 0;
    gRules.currentRaceSlot(meeting, race);
    if (race < course->trackBiasFirstRace) return nullptr;
    if (noteRace != nullptr) *noteRace = race == course->trackBiasFirstRace;
    return loc_text(kFirstNoteText + kTextsPerNoteKind * (course->trackBiasKind - 1) + randInt(kTextsPerNoteKind));
}
