// Legends (their settings, the legends list and its editor), pedigrees of horse slots and the
// entries of the horse database.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/programme/legends_list.h"
#include "model/racing/run_history.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/horse_database.h"
#include "model/world/world.h"

namespace {

constexpr int kTextNameRefused = 880;
constexpr int kMinLegendName = 2;
// A pedigree walk stops here: slots are reused, so a pedigree may loop back on itself, and
// every generation doubles the list.
constexpr int kMaxPedigreeGenerations = 20;

// Gives nullptr both for a number without a legend and for a legend without settings. The readers
// below turn that into 0 and the writers into no action, so an unknown number does no harm.
gc::legendData* dataOf(int n) {
    gc::horse* h = gLegends.legend(n);
    return h ? h->legendData.get() : nullptr;
}

// The field is passed as a pointer to member, so one null check serves all the whole-number
// settings; flagOf and storeFlag do the same for the byte ones.
int valueOf(int n, int gc::legendData::*field) {
    const gc::legendData* d = dataOf(n);
    return d ? d->*field : 0;
}
void storeValue(int n, int gc::legendData::*field, int value) {
    if (gc::legendData* d = dataOf(n)) d->*field = value;
}
int flagOf(int n, std::uint8_t gc::legendData::*field) {
    const gc::legendData* d = dataOf(n);
    return d ? d->*field : 0;
}
void storeFlag(int n, std::uint8_t gc::legendData::*field, int value) {
    // Only the low eight bits are kept: 256 would be stored as 0.
    if (gc::legendData* d = dataOf(n)) d->*field = static_cast<std::uint8_t>(value);
}

// A new legend: a whole copy of the horse that keeps no link into the running world, since the
// legends list outlives every game.
int appendLegendCopy(const gc::horse& h) {
    auto copy = std::make_unique<gc::horse>(h);
    // A horse from the running world may have no legend settings yet, and without them dataOf
    // would find nothing to read or set for the new legend.
    copy->ensureLegendData();
    // Trainer and owner are objects of the running world, so the copy must let go of them before
    // the list takes it over.
    copy->setTrainer(nullptr);
    copy->setOwner(nullptr);
    return gLegends.add(std::move(copy));
}

gc::horseSlot* slotAt(int n) {
    if (n < 1 || static_cast<std::size_t>(n) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(n) - 1];
}

// A legend's name: the whole text lower-cased, its first letter upper-cased, trailing blanks cut.
void legendNameCase(char* text) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented letters give where char is signed. "NORTHERN Star " becomes "Northern star".
    for (char* p = text; *p != '\0'; ++p) *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    std::size_t end = std::strlen(text);
    while (end > 0 && text[end - 1] == ' ') --end;
    text[end] = '\0';
}

// Half a pedigree counts as none: with the dam missing, sireId answers 0 even though the sire is
// known.
bool hasParents(const gc::horseSlot& s) { return s.sire() != nullptr && s.dam() != nullptr; }

}  // namespace

// ---- legend settings -------------------------------------------------------------------------

int GameFacade::legendIncluded(int n) { return flagOf(n, &gc::legendData::included); }

void GameFacade::setLegendIncluded(int n, int value) {
    gc::legendData* d = dataOf(n);
    if (d == nullptr) return;
    d->included = static_cast<std::uint8_t>(value);
    // Switching a legend on or off overwrites its entry year with 1 or 0, so a chosen year has to
    // be set after this call.
    d->entryYear = value != 0 ? 1 : 0;
}

int GameFacade::legendStartAge(int n) { return valueOf(n, &gc::legendData::startAge); }
void GameFacade::setLegendStartAge(int n, int value) { storeValue(n, &gc::legendData::startAge, value); }
int GameFacade::legendEntryYear(int n) { return valueOf(n, &gc::legendData::entryYear); }
void GameFacade::setLegendEntryYear(int n, int value) { storeValue(n, &gc::legendData::entryYear, value); }
int GameFacade::legendRetireFlag(int n) { return flagOf(n, &gc::legendData::retireFlag); }
void GameFacade::setLegendRetireFlag(int n, int value) { storeFlag(n, &gc::legendData::retireFlag, value); }
int GameFacade::legendCareerFlag(int n) { return flagOf(n, &gc::legendData::careerFlag); }
void GameFacade::setLegendCareerFlag(int n, int value) { storeFlag(n, &gc::legendData::careerFlag, value); }
int GameFacade::legendScheduleFlag(int n) { return flagOf(n, &gc::legendData::fixedSchedule); }
void GameFacade::setLegendScheduleFlag(int n, int value) { storeFlag(n, &gc::legendData::fixedSchedule, value); }

// The silks flag has no field of its own name: it is kept in spareByte.
int GameFacade::legendSilksFlag(int n) { return flagOf(n, &gc::legendData::spareByte); }
void GameFacade::setLegendSilksFlag(int n, int value) { storeFlag(n, &gc::legendData::spareByte, value); }

int GameFacade::legendMainRegion(int n) {
    const gc::horse* h = gLegends.legend(n);
    if (h == nullptr || !h->runHistory) return 0;
    std::array<int, 256> runs{};
    // Runs without an entry or with region 0 are not counted, so the counter of region 0 stays at
    // zero and serves as the mark to beat.
    for (const auto& record : h->runHistory->records)
        if (record && record->entry && record->entry->region != 0) ++runs[record->entry->region];
    int best = 0;
    // Only a higher count replaces the best, so a tie goes to the lower region number: four runs
    // each in regions 2 and 5 give 2. Without counted runs the result is 0.
    for (std::size_t region = 1; region < runs.size(); ++region)
        if (runs[region] > runs[static_cast<std::size_t>(best)]) best = static_cast<int>(region);
    return best;
}

const char* GameFacade::legendTrainerName(int n) {
    const gc::legendData* d = dataOf(n);
    return d != nullptr && d->trainerName ? d->trainerName->c_str() : nullptr;
}

const char* GameFacade::legendJockeyName(int n) {
    const gc::legendData* d = dataOf(n);
    return d != nullptr && d->jockeyName ? d->jockeyName->c_str() : nullptr;
}

bool GameFacade::isLegend(int horseId) {
    // The id is looked up among the world's horses and not in the legends list; having legend
    // settings is what makes such a horse a legend.
    const gc::horse* h = gWorld.horse(horseId);
    return h != nullptr && h->legendData != nullptr;
}

// ---- the legends list and its editor ------------------------------------------------------------

int GameFacade::enterLegends() { return gRules.enterLegends(false); }

// Answers nullptr on success, and one and the same text for every refusal. The new name is not
// saved here.
const char* GameFacade::renameLegend(int n, char* text) {
    gc::horse* h = gLegends.legend(n);
    if (text == nullptr) return loc_text(kTextNameRefused);
    // The trimming works in the caller's buffer and comes before the length is measured, so blanks
    // do not help a name reach the minimum of 2.
    trimName(text);
    const std::size_t length = std::strlen(text);
    if (h == nullptr || length < static_cast<std::size_t>(kMinLegendName) || length > gc::kHorseNameMax)
        return loc_text(kTextNameRefused);
    // This also rewrites the caller's buffer, which therefore holds the new spelling even if
    // setName then refuses it.
    legendNameCase(text);
    if (!h->setName(text, false)) return loc_text(kTextNameRefused);
    return nullptr;
}

// Unlike renameLegend, this takes the name exactly as given, without trimming or changing its
// case, and saves the list at once.
bool GameFacade::renameAndSaveLegends(int n, const char* text) {
    gc::horse* h = gLegends.legend(n);
    if (h == nullptr || text == nullptr) return false;
    const std::size_t length = std::strlen(text);
    if (length < static_cast<std::size_t>(kMinLegendName) || length > gc::kHorseNameMax) return false;
    if (!h->setName(text, false)) return false;
    return saveLegends();
}

bool GameFacade::addLegendTarget(int n, const LegendRaceRecord& race) {
    gc::legendData* d = dataOf(n);
    if (d == nullptr) return false;
    // The target keeps a region taken from the course's id, not the course itself.
    d->addTarget(idRegion(race.courseId), race.raceName, race.raceText, race.month, race.raceRef);
    return true;
}

void GameFacade::removeLegendTarget(int n, int k) {
    if (gc::legendData* d = dataOf(n)) d->removeTarget(k);
}

int GameFacade::stepLegendTarget(int n, int k) {
    gc::legendData* d = dataOf(n);
    return d != nullptr && d->target(k) != nullptr ? d->advanceTargetAge(k) : 0;
}

bool GameFacade::legendTarget(int n, int k, LegendTargetRecord* out) {
    const gc::legendData* d = dataOf(n);
    const gc::legendTarget* t = d ? d->target(k) : nullptr;
    if (t == nullptr || out == nullptr) return false;
    out->age = t->age;
    out->region = t->region;
    out->raceRef = t->raceRef;
    // The two texts point into the target itself, so they must not be used once it has been
    // changed or removed.
    out->raceName = t->raceName ? t->raceName->c_str() : nullptr;
    out->raceText = t->raceText ? t->raceText->c_str() : nullptr;
    out->bytes[0] = t->month;
    out->bytes[1] = t->matchA;
    out->bytes[2] = t->matchB;
    out->bytes[3] = t->matchC;
    return true;
}

int GameFacade::legendTargetCount(int n) {
    const gc::legendData* d = dataOf(n);
    return d ? d->targetCount() : 0;
}

int GameFacade::addHorseToLegends(int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    return h ? appendLegendCopy(*h) : 0;
}

int GameFacade::copyLegend(int n) {
    const gc::horse* h = gLegends.legend(n);
    return h ? appendLegendCopy(*h) : 0;
}

bool GameFacade::removeLegend(int n) { return gLegends.remove(n); }

bool GameFacade::saveLegends() { return gLegends.save(); }

int GameFacade::jockeyIdByName(const char* name) {
    if (name == nullptr) return 0;
    const gc::jockey* j = gWorld.jockeyByName(name, true);
    return j ? gWorld.jockeyListId(j) : 0;
}

int GameFacade::trainerIdByName(const char* name) {
    if (name == nullptr) return 0;
    const gc::trainer* t = gWorld.trainerByName(name, true);
    return t ? gWorld.trainerListId(t) : 0;
}

// ---- pedigrees -----------------------------------------------------------------------------------

int GameFacade::sireId(int slot) {
    const gc::horseSlot* s = slotAt(slot);
    return s != nullptr && hasParents(*s) ? s->sireId() : 0;
}

int GameFacade::damId(int slot) {
    const gc::horseSlot* s = slotAt(slot);
    return s != nullptr && hasParents(*s) ? s->damId() : 0;
}

int GameFacade::pedigreeDepth(int slot, int* widest) {
    if (widest != nullptr) *widest = 0;
    const gc::horseSlot* s = slotAt(slot);
    if (s == nullptr || !hasParents(*s)) return 0;
    // The walk goes one generation at a time, starting from the parents. An ancestor that appears
    // twice is counted twice.
    std::vector<const gc::horseSlot*> current{s->sire(), s->dam()};
    int generations = 0;
    int most = 0;
    while (!current.empty() && generations < kMaxPedigreeGenerations) {
        std::vector<const gc::horseSlot*> next;
        for (const gc::horseSlot* p : current) {
            // Parents are added in pairs and only when both exist, so the lists never hold a null
            // slot and p can be read without a check.
            if (!hasParents(*p)) continue;
            next.push_back(p->sire());
            next.push_back(p->dam());
        }
        ++generations;
        // The width is measured on the next generation, so the two parents are not part of it. If
        // only they are known, the depth is 1 and the widest 0; if the sire's parents are known
        // too, both are 2.
        most = std::max(most, static_cast<int>(next.size()));
        current = std::move(next);
    }
    if (widest != nullptr) *widest = most;
    return generations;
}

// ---- the horse database --------------------------------------------------------------------------

const gc::horseDatabaseEntry* GameFacade::dbEntrySettings(int n, int* leagueDay, std::uint8_t* meeting,
                                                          std::uint8_t* race) {
    // The values start at 0, so an entry for which the lookup writes nothing reports day, meeting
    // and race 0.
    int day = 0, meetingValue = 0, raceValue = 0;
    gHorseDatabase.leagueEntryRace(n, day, meetingValue, raceValue);
    if (leagueDay != nullptr) *leagueDay = day;
    if (meeting != nullptr) *meeting = static_cast<std::uint8_t>(meetingValue);
    if (race != nullptr) *race = static_cast<std::uint8_t>(raceValue);
    return gHorseDatabase.entry(n);
}

const char* GameFacade::dbEntryTag(int n, std::int32_t* checksum, std::string* idText) {
    std::int32_t sum = 0;
    std::string id;
    const char* player = gHorseDatabase.creatorInfo(n, sum, id);
    // The number and the id text are handed on only together with a player; otherwise the caller
    // gets 0 and an empty text, whatever creatorInfo wrote.
    if (checksum != nullptr) *checksum = player ? sum : 0;
    if (idText != nullptr) *idText = player ? id : std::string();
    return player;
}

bool GameFacade::dbHorseSuitsTrip(int n, int quarterFurlongs, int code) {
    const gc::horseDatabaseEntry* e = gHorseDatabase.entry(n);
    const gc::horse* h = e ? e->horse.get() : nullptr;
    // Where there is no horse to judge, the trip counts as suitable.
    if (h == nullptr) return true;
    // A code outside the range from flat to hurdles is judged as flat.
    if (code < gc::kKindFlat || code > gc::kKindHurdles) code = gc::kKindFlat;
    // The mismatch is in quarter furlongs and the division drops the remainder, so anything under
    // a full furlong still suits: 3 / 4 is 0, but 4 / 4 is 1.
    return h->tripMismatchQ(quarterFurlongs, code, false, false) / 4 == 0;
}
