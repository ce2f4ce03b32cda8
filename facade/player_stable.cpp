// The player's stable operations of the facade: facilities and vehicles, the vet, grass and the
// stud, retiring and transferring horses, imports from the transfer list, and the small
// queries the stable screens draw from.
#include <cstdio>
#include <string>

#include "facade/game_facade.h"
#include "facade/game_facade_internal.h"
#include "facade/game_settings.h"
#include "facade/player_stable.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/trainer.h"
#include "model/programme/race_notes.h"
#include "model/programme/transfer_list.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/core/text_stream.h"
#include "model/world/horse_database.h"
#include "model/world/left_racing_list.h"
#include "model/world/world.h"

namespace {

constexpr int kMaxPurchasePlayer = 6;
constexpr int kVetFee = 300;
// Ledger codes are passed to spendCash and addCash along with the amount, so a purchase and its
// trade-in are booked under separate codes.
constexpr int kVetLedger = 1074;
constexpr int kVehicleLedger = 1076;
constexpr int kTradeInLedger = 1080;
constexpr int kImportLedger = 1063;
constexpr int kImportsPerSeason = 6;
constexpr int kRetireKind = 2;
constexpr int kTransferKind = 3;
// Ids below this count as local: 99999 is, 100000 is not.
constexpr int kLocalIdLimit = 100000;
// Refusal texts of the model's table.
constexpr int kTextNoGrass = 1292;
constexpr int kTextNoTransferHorse = 1257;
constexpr int kTextNameTaken = 1259;
constexpr int kTextYardFull = 1260;

// One purchasable facility: its price slot (0: free, nothing booked), ledger code and prestige.
struct facilityRow {
    int facility;
    int priceSlot;
    int ledger;
    int prestige;
};
// Price slots do not follow the facility numbers: facility 6 is priced from slot 8, and facilities
// 8 and 9 share slot 10. Number 16 has no row, so it cannot be bought.
constexpr facilityRow kFacilityRows[] = {
    {1, 1, 1041, 8},   {2, 2, 1042, 10},  {3, 3, 1043, 8},   {4, 4, 1044, 5},  {5, 5, 1045, 6},   {6, 8, 1064, 4},
    {7, 9, 1065, 6},   {8, 10, 1066, 2},  {9, 10, 1067, 2},  {10, 12, 1068, 2}, {11, 13, 1069, 2}, {12, 0, 0, 0},
    {13, 15, 1071, 2}, {14, 17, 1073, 1}, {15, 19, 1075, 0}, {17, 16, 1072, 5},
};

// Null for a number without a row, which buyStableFacility turns into a refusal.
const facilityRow* rowOf(int facility) {
    for (const facilityRow& r : kFacilityRows)
        if (r.facility == facility) return &r;
    return nullptr;
}

// The difficulty factor: 1, 1.25 or 1.5, in single precision as the prices were set.
float difficultyFactor() { return static_cast<float>(gameSettings.difficulty - 1) * 0.25f + 1.0f; }

// True for a horse in foal, or one that has a mate and still has mating days to run. A mate
// without days left does not count.
bool hasPairing(const gc::horse& h) {
    return h.connections.inFoal != 0 || (h.connections.mateId != 0 && h.connections.matingDays != 0);
}

}  // namespace

// Every refusal comes before the first change, so a false answer leaves cash, prestige and stable
// as they were.
bool GameFacade::buyStableFacility(int player, int facility) {
    if (player < 1 || player > kMaxPurchasePlayer) return false;
    gc::trainer* t = playerTrainer(player);
    const facilityRow* row = rowOf(facility);
    gc::stable* s = t ? gWorld.stable(t->stableId()) : nullptr;
    if (s == nullptr || row == nullptr) return false;
    // The scaled price is cut, not rounded: a slot price of 1001 at difficulty 2 is 1001 * 1.25 =
    // 1251.25, so 1251 is charged.
    const int price =
        row->priceSlot == 0 ? 0 : static_cast<int>(static_cast<float>(s->price(row->priceSlot)) * difficultyFactor());
    // A facility the stable already has is refused, so it cannot be paid for twice.
    if (s->facility(facility) != 0 || !t->canAfford(price)) return false;
    if (row->priceSlot != 0) t->spendCash(price, row->ledger);
    if (row->prestige != 0) t->addPrestige(row->prestige);
    // This facility is not set here like the others; buying it starts the new-owner countdown
    // instead.
    if (facility == gc::stable::kNewOwnerFacility) s->startNewOwnerCountdown(true);
    else s->setFacility(facility, 1);
    return true;
}

// needsCarPark is cleared first and set only when the missing car park is the reason for the
// refusal, so the caller can tell that case from the other false answers.
bool GameFacade::buyVehicle(int player, int type, bool& needsCarPark) {
    needsCarPark = false;
    if (player < 1 || player > kMaxPurchasePlayer) return false;
    gc::trainer* t = playerTrainer(player);
    gc::stable* s = t ? gWorld.stable(t->stableId()) : nullptr;
    if (s == nullptr || type < 1 || type > 3) return false;
    const int price = gc::stable::newVehiclePrice(static_cast<uint32_t>(type));
    // Type 1 needs no car park. The test comes before the one for cash, so a player short of both
    // is told about the car park.
    if (type > 1 && s->facility(gc::stable::kCarParkFacility) == 0) {
        needsCarPark = true;
        return false;
    }
    // The full price must be in hand: the trade-in is credited only after the new vehicle is
    // taken, so it cannot help to pay for it.
    if (!t->canAfford(price)) return false;
    t->spendCash(price, kVehicleLedger);
    t->addPrestige(1);
    int32_t tradeIn = 0;
    s->takeVehicle(static_cast<uint32_t>(type), tradeIn);
    if (tradeIn != 0) t->addCash(tradeIn, kTradeInLedger);
    return true;
}

int GameFacade::vehiclePrice(int type) {
    return type >= 1 && type <= 3 ? gc::stable::newVehiclePrice(static_cast<uint32_t>(type)) : 0;
}

// False has two meanings: no trainer or too little cash, with nothing charged, or a false answer
// from the trainer's own callVet after the fee was paid.
bool GameFacade::callVet(int player, int horseId) {
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr || !t->canAfford(kVetFee)) return false;
    t->spendCash(kVetFee, kVetLedger);   // the fee is due whatever the vet finds
    return t->callVet(horseId);
}

// Passes on turnOut's answer; null also comes back when the trainer or the horse does not exist.
const char* GameFacade::sendToGrass(int trainerId, int horseId) {
    gc::trainer* t = gWorld.trainer(trainerId);
    gc::horse* h = gWorld.horse(horseId);
    if (t == nullptr || h == nullptr) return nullptr;
    return t->turnOut(h);
}

bool GameFacade::bringFromGrass(int trainerId, int horseId) {
    gc::trainer* t = gWorld.trainer(trainerId);
    gc::horse* h = gWorld.horse(horseId);
    return t != nullptr && h != nullptr && t->clearTurnedOut(h);
}

// k counts the turned-out horses only, from 1. With yard entries 2 and 5 at grass, k = 2 answers
// the horse of entry 5; past the last one the answer is 0.
int GameFacade::horseAtGrass(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    if (t == nullptr) return 0;
    int seen = 0;
    for (const gc::yardEntry& e : t->yard)
        if (e.turnedOut == 1 && e.horse != nullptr && ++seen == k) return e.horse->id;
    return 0;
}

// Here k is the plain 1-based yard position, whether or not the horse is at grass. An entry
// without a horse answers 0, as does a position outside the yard.
int GameFacade::yardHorseRef(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    if (t == nullptr || k < 1 || static_cast<std::size_t>(k) > t->yard.size()) return 0;
    const gc::horse* h = t->yard[static_cast<std::size_t>(k) - 1].horse;
    return h ? h->id : 0;
}

void GameFacade::setPacifier(int trainerId, int horseId, int kind) {
    if (gc::trainer* t = gWorld.trainer(trainerId)) t->setYardPacifier(horseId, kind);
}

// Shared path of retiring and transferring. The horse must be one that the player's trainer finds
// by id; group is filled by that search but not tested, so horses outside the yard group are
// accepted too.
bool GameFacade::leaveRacing(int player, int horseId, int kind) {
    gc::trainer* t = playerTrainer(player);
    int group = 0;
    gc::horse* h = t ? t->horseById(horseId, group) : nullptr;
    if (h == nullptr) return false;
    // Read before retireFromRacing runs, so the removal below uses the region the horse had while
    // racing.
    const int region = h->region;
    // The lists are changed only once the world has accepted the retirement; a refusal here leaves
    // them alone.
    if (!gWorld.retireFromRacing(kind, horseId, gc::kSlotRetired)) return false;
    gLeftRacingList.append(horseId);
    gWorld.removeFromRegionHorses(horseId, region);
    // Horse ids start at 1 and serve as slot numbers, so horse 1 is found at index 0.
    if (gc::horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(horseId) - 1])
        gWorld.addToRegionList(*slot, gc::kRetiredHorseList);
    return true;
}

// Retiring and transferring differ only in the kind handed to retireFromRacing; both use the
// retired slot state and end on the same region list.
bool GameFacade::retireHorse(int player, int horseId) { return leaveRacing(player, horseId, kRetireKind); }
bool GameFacade::offerForTransfer(int player, int horseId) { return leaveRacing(player, horseId, kTransferKind); }

// Only a horse in the yard group can go to stud. It joins the left-racing list after retireToStud
// succeeds, so a refused move leaves no entry.
bool GameFacade::moveToStud(int player, int horseId) {
    gc::trainer* t = playerTrainer(player);
    int group = 0;
    gc::horse* h = t ? t->horseById(horseId, group) : nullptr;
    if (h == nullptr || group != gc::kGroupYard) return false;
    if (!t->retireToStud(h, true)) return false;
    gLeftRacingList.append(horseId);
    return true;
}

// The way back from stud: a horse already in the yard is refused, and so is one in foal or with a
// pairing still running.
bool GameFacade::takeFromStud(int player, int horseId) {
    gc::trainer* t = playerTrainer(player);
    int group = 0;
    gc::horse* h = t ? t->horseById(horseId, group) : nullptr;
    if (h == nullptr || group == gc::kGroupYard || hasPairing(*h)) return false;
    return t->returnFromStud(h, true);
}

int GameFacade::studHorseId(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    return t ? t->studHorseId(k) : 0;
}

// The value is the id of the stud farm record behind entry k, 0 when the trainer or the record is
// missing.
int GameFacade::studRecordValue(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::studFarm* s = t ? t->studRecordOf(k) : nullptr;
    return s ? s->id : 0;
}

int GameFacade::mareCount(int trainerId) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    return t ? t->mareCount() : 0;
}

int GameFacade::stallionCount(int trainerId) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    return t ? t->stallionCount() : 0;
}

int GameFacade::mareId(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::horse* h = t ? t->nthMare(k) : nullptr;
    return h ? h->id : 0;
}

int GameFacade::stallionId(int trainerId, int k) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::horse* h = t ? t->nthStallion(k) : nullptr;
    return h ? h->id : 0;
}

// Wins over runs, such as 12/85, or an empty text without the trainer. The pointer leads into a
// static string that the next call rewrites, so a caller showing two trainers must copy the first
// text. Every code but 0 reads index 1.
const char* GameFacade::careerRecordText(int trainerId, int code) {
    static std::string text;
    const gc::trainer* t = gWorld.trainer(trainerId);
    const std::size_t c = code != 0 ? 1 : 0;
    text = t ? std::to_string(t->careerWins[c]) + "/" + std::to_string(t->careerRuns[c]) : std::string();
    return text.c_str();
}

// Works like careerRecordText on the season's figures, with a static string of its own, so one
// career text and one season text can be held together.
const char* GameFacade::seasonRecordText(int trainerId, int code) {
    static std::string text;
    const gc::trainer* t = gWorld.trainer(trainerId);
    const std::size_t c = code != 0 ? 1 : 0;
    text = t ? std::to_string(t->seasonWins[c]) + "/" + std::to_string(t->seasonRuns[c]) : std::string();
    return text.c_str();
}

// Null means the import went through; otherwise the answer is the refusal text to show. The claim
// limit, yard space and name are tested before anything is changed.
const char* GameFacade::importHorse(int player, int k) {
    gc::trainer* t = playerTrainer(player);
    const gc::horse* offered = gTransferList.horse(k);
    // The limit is on claims already made: with 5 the sixth import still passes, with 6 it is
    // refused.
    if (t == nullptr || offered == nullptr || gGame.transferClaims >= kImportsPerSeason) return loc_text(kTextNoTransferHorse);
    if (static_cast<int>(t->yard.size()) >= t->yardCapacity()) return loc_text(kTextYardFull);
    // The name must be free both among the names in use and in the name files, as the new horse
    // keeps the name it was offered under.
    if (gWorld.nameInUse(offered->name.c_str()) != 0 || gWorld.nameInNameFiles(offered->name.c_str()))
        return loc_text(kTextNameTaken);

    ++gGame.transferClaims;
    gc::horseSlot* slot = gWorld.newHorseSlot(0, 0, 0, gc::kSlotRacing, 0, 0, false);
    gc::horse* h = slot ? slot->horse() : nullptr;
    if (h == nullptr) return loc_text(kTextNoTransferHorse);
    // The new slot's id is set aside because the copy below overwrites the whole record, id
    // included. Without restoring it the horse would no longer match its slot.
    const int id = h->id;
    *h = *offered;   // own name, win texts and legend data
    h->id = id;
    // The parent ids that came with the copy are dropped, so the import is not tied to a dam or
    // sire.
    h->connections.damId = 0;
    h->connections.sireId = 0;
    h->connections.marked = 1;
    t->addHorse(slot, 0, false, nullptr);
    h->setRegion(gWorld.currentRegion);
    t->spendCash(gRules.scaleMoney(gc::transferList::kTransferFee), kImportLedger);
    // offered points to the list's own horse, so the entry is removed only after the copy is
    // complete. Saving then stores the list without it.
    gTransferList.removeAt(k);
    gTransferList.save();
    return nullptr;
}

// Trainer 0 stands for trainer 1 here, unlike in the lookups around it.
bool GameFacade::newOwnerCountdownEndsToday(int trainerId) {
    const gc::trainer* t = gWorld.trainer(trainerId == 0 ? 1 : trainerId);
    return t != nullptr && t->newOwnerCountdownEndsToday();
}

bool GameFacade::yardEventRunning(int trainerId) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    const gc::stable* s = t ? gWorld.stable(t->stableId()) : nullptr;
    return s != nullptr && s->yardEventDays != 0;
}

// Both outputs are zeroed first, so a missing trainer leaves zeros and not the caller's old
// values.
int GameFacade::cashSnapshot(int trainerId, int k, int64_t& cash, int64_t& value) {
    cash = value = 0;
    const gc::trainer* t = gWorld.trainer(trainerId);
    return t ? t->cashSnapshot(k, cash, value) : 0;
}

int GameFacade::cashSnapshotCount(int trainerId) {
    const gc::trainer* t = gWorld.trainer(trainerId);
    return t ? t->cashSnapshotCount() : 0;
}

// Adds up the trainers of every region, not just the current one, and steps over empty places in
// the lists.
int GameFacade::nonRunnerTotal() {
    int total = 0;
    for (const gc::regionRecord& r : gWorld.regions)
        for (const gc::trainer* t : r.trainers)
            if (t != nullptr) total += t->countNonRunners();
    return total;
}

gc::trainer* GameFacade::trainerById(int trainerId) { return gWorld.trainer(trainerId); }

bool GameFacade::isLocalId(int id) { return id < kLocalIdLimit; }
bool GameFacade::isExportable(int n) { return gHorseDatabase.isWithinLimits(n, nullptr); }
// Summer is judged for the current region, so the answer for the same day may change with it.
bool GameFacade::isTodaySummerDay() { return gRules.isSummerDay(gGame.today, gWorld.currentRegion); }
bool GameFacade::isFirstDayOfWeek() { return gRules.weekday() == 0; }

// The callers pass valid positions; anything else answers none rather than reading past a list.
gc::studFarm* GameFacade::regionStud(int region, int k) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || k < 1 || static_cast<std::size_t>(k) > r->studs.size()) return nullptr;
    return r->studs[static_cast<std::size_t>(k) - 1];
}

// Same 1-based rule as regionStud, with the region fixed to the world's current one; k = 1 is the
// first trainer in its list, and an empty place there answers null.
gc::trainer* GameFacade::currentRegionTrainer(int k) {
    const gc::regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
    if (r == nullptr || k < 1 || static_cast<std::size_t>(k) > r->trainers.size()) return nullptr;
    return r->trainers[static_cast<std::size_t>(k) - 1];
}

int raceNoteCount() { return gRaceNotes.size(); }

// low gets the milliseconds and high the whole seconds: 83456 gives 456 and 83. A negative value
// makes both parts negative or zero, as C++ division cuts toward zero.
void splitMilliseconds(int value, int& low, int& high) {
    low = value % 1000;
    high = value / 1000;
}

// Either text may be null, which answers null before the global search is called.
const char* GameFacade::findTextNoCase(const char* haystack, const char* needle) {
    return haystack && needle ? ::findNoCase(haystack, needle) : nullptr;
}
