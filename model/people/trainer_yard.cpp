// gc::trainer: the yard, foals and stud list: adding, moving and removing horses, lookups,
// capacity, and the valuation of the trainer's horses.
#include <algorithm>
#include <cstdlib>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"

namespace gc {

namespace {
// Holds a trainer's horses in three lists (yard, stud, foals) and puts a price on them. addHorse
// routes a horse by the state of its world slot, and the moves between lists end by going back
// through addHorse or addStudHorse. Positions handed out and taken in count from 1, with 0 for
// "not found", and they shift down when an earlier horse leaves. The stud list and its companion
// entries are parallel arrays that must grow and shrink together. Valuation runs through one offer
// cache shared by all trainers, so asking for a value can draw random numbers and change what the
// next caller sees.
constexpr int kTextCannotTurnOut = 1292;
constexpr int kTextNotTurnedOut = 885;
constexpr int kOfferRoundTo = 500;
constexpr int kOfferWanderStep = 6250;
constexpr int kOfferWanderUnit = 250;
constexpr float kOfferFactor = 0.85f;
constexpr float kLowOfferFactor = 0.75f;

// The offer price every trainer shares for one horse on one day.
struct offerCache {
    // Day -1 with horse 0 is the empty cache; ids that have a world slot start at 1.
    int day = -1;
    int horseId = 0;
    int32_t price = 0;
};
offerCache gOfferCache;
// While null, horseSaleValue falls back on the horse's own saleValue(). One setting serves every
// trainer.
trainer::saleValueFn gSaleValueSource = nullptr;

// Ids count from 1 and the slot table from 0, so horse 1 sits at index 0. A null horse or an id
// outside the table gives null, which callers must test.
horseSlot* slotOf(const horse* h) {
    if (h == nullptr || h->id < 1 || static_cast<std::size_t>(h->id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(h->id - 1)];
}

// Whether one of the world's per-region horse lists holds the slot's horse.
bool listedByWorld(const horseSlot& slot, int id) {
    // Retired and ended horses count as unlisted without a search, even if a list still holds
    // their id.
    if (slot.state == kSlotRetired || slot.state == kSlotEnded) return false;
    for (const regionRecord& r : gWorld.regions)
        for (const std::vector<int>& list : r.horseLists)
            if (std::find(list.begin(), list.end(), id) != list.end()) return true;
    return false;
}

// Moves a horse's world slot to a racing (2) or breeding (3) state and refiles its id in the
// matching list of its region.
void setSlotState(horse* h, int state) {
    horseSlot* slot = slotOf(h);
    // A horse already in the wanted state is left alone, so its lists are not refiled either.
    if (slot == nullptr || slot->state == state) return;
    slot->state = static_cast<uint8_t>(state);
    regionRecord* tables = gWorld.regionTables(h->region);
    // With no tables for the region the new state stands, but there is no list to refile the id
    // in.
    if (tables == nullptr) return;
    auto& racing = tables->horseLists[kRacingHorseList];
    auto& breeding = tables->horseLists[kBreedingHorseList];
    // The id is erased from both lists before it is appended to one, so it can't end up in both or
    // twice in the same list.
    std::erase(racing, h->id);
    std::erase(breeding, h->id);
    (state == kSlotBreeding ? breeding : racing).push_back(h->id);
}
}  // namespace

// Refreshes the slot before reading it, so the call can change the slot's state.
bool horseSlot::isInTrainingState() {
    refreshState();
    return state == kSlotRacing || state == kSlotRacingApart;
}

// Reads the state as last refreshed; unlike isInTrainingState it does not refresh it first.
bool horseSlot::isFoal() { return state == kSlotYoung; }

// Compares field by field, so padding between the fields plays no part. A field added to yardEntry
// has to be added here too.
bool yardEntry::sameBytes(const yardEntry& o) const {
    return horse == o.horse && qualityView == o.qualityView && tripKnown == o.tripKnown &&
           goingKnown == o.goingKnown && pacifier == o.pacifier && turnedOut == o.turnedOut &&
           geldingPlanned == o.geldingPlanned && thirdKnowledge == o.thirdKnowledge && spare == o.spare;
}

// A roll above the skill still gets a coin flip, so even a trainer with very low skill passes
// about half the time.
bool trainer::skillTest() const {
    const int r = randInt(kSkillTestRange);
    if (r <= skill) return true;
    return randInt(2) == 0;
}

yardEntry trainer::defaultEntry(gc::horse* h) const {
    yardEntry e;
    e.horse = h;
    return e;
}

void trainer::withdrawEverywhere(gc::horse* h) {
    if (h != nullptr) gEntries.withdrawEverywhere(*h);
}

void trainer::clearHorseTrainer(gc::horse* h) {
    if (h != nullptr) h->setTrainer(nullptr);
}

// ---- adding and moving ------------------------------------------------------------------

bool trainer::addHorse(gc::horseSlot* slot, int32_t price, bool useKnownPacifier, const yardEntry* tmpl) {
    if (slot == nullptr) return false;
    // The state decides which list takes the horse, so it is refreshed before it is read.
    slot->refreshState();
    gc::horse* h = slot->horse();
    if (h == nullptr || !horseSlot::holdsHorseState(slot->state)) return false;

    // Breeding stock and foals return before the room check and the payment: they take no yard
    // place, and price is ignored for them.
    if (slot->state == kSlotBreeding) {
        addStudHorse(h, tmpl);
        h->setTrainer(this);
        return true;
    }
    if (slot->state == kSlotYoung) {
        foals.push_back(h->id);
        h->setTrainer(this);
        return true;
    }
    // The yard never grows past its limit, whatever the stable's capacity says.
    if (isStableFull() || !hasYardRoom(1)) return false;

    // A template, such as the companion kept while the horse was at stud, is taken over whole, and
    // the pacifier choice below is then skipped.
    yardEntry entry = tmpl != nullptr ? *tmpl : defaultEntry(h);
    if (tmpl == nullptr) {
        const int needs = h->attributes.requiresPacifier;
        // The tests run left to right and stop at the first failure, and several of them draw
        // random numbers. Reordering them, even moving isPlayer() to the front, changes the random
        // sequence that follows. When all pass, the trainer picks a kind from 1 to 3 at random,
        // which may not be the one the horse needs.
        if (needs != 0 && randInt(3) == 0 && skillTest() && randInt(h->age()) != 0 && !isPlayer())
            entry.pacifier = static_cast<uint8_t>(randInt(3) + 1);
        else if (useKnownPacifier && needs != 0)
            entry.pacifier = static_cast<uint8_t>(needs);
    }
    yard.push_back(entry);
    h->setTrainer(this);
    // Must follow the push_back, since the new entry's position equals the new yard size. It also
    // overwrites any qualityView the template brought.
    setYardPosition(h, yardSize());
    // Paid last, so a horse that was refused costs nothing.
    if (price != 0) spendCash(price, kLedgerHorseTakenIn);
    return true;
}

// The returned pointer points into studList and goes stale as soon as that list grows or loses an
// entry.
studListEntry* trainer::addStudHorse(gc::horse* h, const yardEntry* companion) {
    if (studListSize() >= studBoxCount) {
        // A further box is bought whatever the cash.
        spendCash(stable_ != nullptr ? stable_->boxPrice : 0, kLedgerStudBox);
        ++studBoxCount;
    }
    // Only a male gets the trainer's stud farm; a mare's entry has a null one, which is why the
    // stud lookups test for it.
    studList.push_back({h, h != nullptr && h->isMale() ? stud_ : nullptr});
    studCompanions.push_back(companion != nullptr ? *companion : defaultEntry(h));
    return &studList.back();
}

bool trainer::retireToStud(gc::horse* h, bool setState) {
    const int index = yardIndexOf(h);
    if (index == 0) return false;
    return moveYardHorseToStud(index, setState);
}

bool trainer::moveYardHorseToStud(int index, bool setState) {
    if (!isValidYardIndex(index)) return false;
    // Copied by value because the erase below destroys the entry, and its contents live on as the
    // stud companion.
    const yardEntry copy = yard[static_cast<std::size_t>(index - 1)];
    yard.erase(yard.begin() + (index - 1));
    gc::horse* h = copy.horse;
    withdrawEverywhere(h);
    if (h != nullptr) dropHorseRequests(h->id);
    addStudHorse(h, &copy);
    if (setState) setSlotState(h, kSlotBreeding);
    return true;
}

bool trainer::returnFromStud(gc::horse* h, bool setState) {
    // Tested before anything is touched, so a full stable leaves the horse in the stud list.
    if (isStableFull()) return false;
    auto it = std::find_if(studList.begin(), studList.end(),
                           [h](const studListEntry& e) { return e.horse == h; });
    if (it == studList.end() || h == nullptr) return false;
    // The index is worked out before the erase invalidates the iterator; the same index then
    // removes the matching companion.
    const auto index = static_cast<std::size_t>(it - studList.begin());
    const yardEntry companion = studCompanions[index];
    studList.erase(it);
    studCompanions.erase(studCompanions.begin() + static_cast<std::ptrdiff_t>(index));
    // Has to come before addHorse, which would send a horse whose slot is still in the breeding
    // state straight back to the stud list.
    if (setState) setSlotState(h, kSlotRacing);
    return addHorse(slotOf(h), 0, false, &companion);
}

void trainer::promoteFoals() {
    // Walks a copy, because the loop erases from foals and addHorse may append to it.
    const std::vector<int32_t> ids = foals;
    for (int32_t id : ids) {
        gc::horse* h = gWorld.horse(id);
        if (h == nullptr || h->age() <= 1) continue;
        auto it = std::find(foals.begin(), foals.end(), id);
        if (it == foals.end()) continue;
        const auto pos = it - foals.begin();
        // Taken out before addHorse runs: a slot still in the young state makes addHorse append
        // the id again, which would otherwise list the foal twice.
        foals.erase(it);
        // A foal the yard cannot take stays where it was.
        if (!addHorse(slotOf(h), 0, false, nullptr)) foals.insert(foals.begin() + pos, id);
    }
}

// Returns null on success and the localised reason on refusal. Without a stable that has the
// grazing facility nothing is tried.
const char* trainer::turnOut(gc::horse* h) {
    if (stable_ == nullptr || stable_->facility(stable::kGrazingFacility) == 0) return loc_text(kTextCannotTurnOut);
    if (h == nullptr) return loc_text(kTextNotTurnedOut);
    if (const int n = yardIndexOf(h); n != 0) {
        yard[static_cast<std::size_t>(n - 1)].turnedOut = 1;
        // Entries on later days are withdrawn; today's runners still run.
        const std::vector<raceEntry> entries = h->entries;
        // Loops over the copy, since removeEntry changes the horse's own list.
        for (const raceEntry& e : entries) {
            if (!gRules.isBeforeInSeason(e.day, gGame.today)) continue;
            // The entries window takes the day as an offset from today, while the horse's list is
            // keyed by the stored day, hence the two forms of e.day.
            gEntries.withdraw(gRules.daysFromToday(e.day), e.meeting, e.race, h);
            h->removeEntry(e.day, e.meeting, e.race);
        }
        dropHorseRequests(h->id);
        return nullptr;
    }
    int group = kGroupNone;
    if (findHorse(h, group) != 0 && group == kGroupStud) {
        // Both a running mating count and a mate are needed to count as paired. A paired horse or
        // a mare in foal stays at stud and the refusal text is returned.
        const bool paired = h->connections.matingDays != 0 && h->connections.mateId != 0;
        if (!paired && h->connections.inFoal == 0) {
            dropHorseRequests(h->id);
            // A yard with no room keeps the horse at stud, and says so.
            if (returnFromStud(h, true)) return nullptr;
        }
    }
    return loc_text(kTextNotTurnedOut);
}

// Sets how good the trainer thinks the horse is. The view starts at the horse's tier, and a passed
// skill test moves it one step towards the ability band, but only when the two differ by exactly
// 2: tier 5 with band 3 becomes 4, while tier 5 with band 2 stays 5.
void trainer::setYardPosition(gc::horse* h, int n) {
    if (h == nullptr || !isValidYardIndex(n)) return;
    yardEntry& e = yard[static_cast<std::size_t>(n - 1)];
    e.qualityView = h->attributes.tier;
    if (skillTest()) {
        const int band = h->abilityBand(false);
        if (std::abs(e.qualityView - band) == 2) e.qualityView = static_cast<uint8_t>(e.qualityView < band ? e.qualityView + 1 : e.qualityView - 1);
    }
}

// Every call rolls the skill tests again, so views can change even when no horse has moved.
void trainer::renumberHorses() {
    for (int n = 1; n <= yardSize(); ++n) setYardPosition(yard[static_cast<std::size_t>(n - 1)].horse, n);
}

// ---- removing ---------------------------------------------------------------------------------

bool trainer::removeHorse(gc::horse* h, int32_t salePrice, bool withdraw) {
    int group = kGroupNone;
    const int n = findHorse(h, group);
    if (n == 0) return false;
    // Entries and requests are cleared while the horse is still in its list; the removal below may
    // also clear its trainer.
    if (withdraw) withdrawEverywhere(h);
    dropHorseRequests(h->id);
    if (group == kGroupYard)
        removeYardEntry(n, true);
    else if (group == kGroupFoals)
        removeFoal(n, true);
    else
        removeStudEntry(n);
    // A price of 0 writes nothing to the ledger, which suits a horse that leaves without a sale.
    if (salePrice != 0) addCash(salePrice, kLedgerHorseSold);
    return true;
}

// Moves no money and always withdraws the horse. clearTrainer reaches yard horses only; foals and
// stud horses keep their trainer pointer.
bool trainer::releaseHorse(gc::horse* h, bool clearTrainer) {
    int group = kGroupNone;
    const int n = findHorse(h, group);
    if (n == 0) return false;
    withdrawEverywhere(h);
    dropHorseRequests(h->id);
    if (group == kGroupYard)
        removeYardEntry(n, clearTrainer);
    else if (group == kGroupFoals)
        removeFoal(n, false);
    else
        removeStudEntry(n);
    return true;
}

// Hands the horse back to the caller with its trainer cleared, and books no cash.
gc::horse* trainer::takeYardHorse(int n) {
    if (!isValidYardIndex(n)) return nullptr;
    gc::horse* h = yard[static_cast<std::size_t>(n - 1)].horse;
    withdrawEverywhere(h);
    if (h != nullptr) dropHorseRequests(h->id);
    removeYardEntry(n, true);
    return h;
}

void trainer::removeYardEntry(int n, bool clearTrainer) {
    if (!isValidYardIndex(n)) return;
    // The pointer is read before the erase, because afterwards position n belongs to the next
    // horse.
    gc::horse* h = yard[static_cast<std::size_t>(n - 1)].horse;
    yard.erase(yard.begin() + (n - 1));
    if (clearTrainer) clearHorseTrainer(h);
}

void trainer::removeStudEntry(int n) {
    if (n < 1 || n > studListSize()) return;
    studList.erase(studList.begin() + (n - 1));
    // Removes the companion at the same position; otherwise each later stud horse would be matched
    // with its neighbour's entry.
    if (n <= static_cast<int>(studCompanions.size())) studCompanions.erase(studCompanions.begin() + (n - 1));
}

void trainer::removeFoal(int n, bool clearTrainer) {
    if (n < 1 || n > foalCount()) return;
    const int32_t id = foals[static_cast<std::size_t>(n - 1)];
    foals.erase(foals.begin() + (n - 1));
    if (clearTrainer) clearHorseTrainer(gWorld.horse(id));
}

// ---- lookups ---------------------------------------------------------------------------------

yardEntry* trainer::yardEntryAt(int n) {
    return isValidYardIndex(n) ? &yard[static_cast<std::size_t>(n - 1)] : nullptr;
}

const yardEntry* trainer::yardEntryAt(int n) const {
    return isValidYardIndex(n) ? &yard[static_cast<std::size_t>(n - 1)] : nullptr;
}

gc::horse* trainer::yardHorse(int n) const {
    const yardEntry* e = yardEntryAt(n);
    return e != nullptr ? e->horse : nullptr;
}

const yardEntry* trainer::studCompanion(int n) const {
    if (n < 1 || n > static_cast<int>(studCompanions.size())) return nullptr;
    return &studCompanions[static_cast<std::size_t>(n - 1)];
}

// Searches yard, stud list and foals in that order. The comma expression in each return sets group
// first and then yields the position, so group and position always belong together.
int trainer::findHorseById(int id, int& group) const {
    group = kGroupNone;
    if (id == 0) return 0;
    for (std::size_t i = 0; i < yard.size(); ++i)
        if (yard[i].horse != nullptr && yard[i].horse->id == id) return group = kGroupYard, static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < studList.size(); ++i)
        if (studList[i].horse != nullptr && studList[i].horse->id == id) return group = kGroupStud, static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < foals.size(); ++i)
        if (foals[i] == id) return group = kGroupFoals, static_cast<int>(i) + 1;
    return 0;
}

// Matches yard and stud horses by pointer, but foals by id because that list stores ids alone.
int trainer::findHorse(const gc::horse* h, int& group) const {
    group = kGroupNone;
    if (h == nullptr) return 0;
    for (std::size_t i = 0; i < yard.size(); ++i)
        if (yard[i].horse == h) return group = kGroupYard, static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < studList.size(); ++i)
        if (studList[i].horse == h) return group = kGroupStud, static_cast<int>(i) + 1;
    for (std::size_t i = 0; i < foals.size(); ++i)
        if (foals[i] == h->id) return group = kGroupFoals, static_cast<int>(i) + 1;
    return 0;
}

gc::horse* trainer::horseById(int id, int& group) const {
    const int n = findHorseById(id, group);
    if (n == 0) return nullptr;
    if (group == kGroupYard) return yard[static_cast<std::size_t>(n - 1)].horse;
    if (group == kGroupStud) return studList[static_cast<std::size_t>(n - 1)].horse;
    // Reached for foals only: their list has no pointer to return, so the world looks the horse
    // up.
    return gWorld.horse(id);
}

int trainer::yardIndexOf(const gc::horse* h) const {
    if (h == nullptr) return 0;
    for (std::size_t i = 0; i < yard.size(); ++i)
        if (yard[i].horse == h) return static_cast<int>(i) + 1;
    return 0;
}

gc::horse* trainer::randomYardHorse(int& n) const {
    n = 0;
    // A yard of fewer than three horses gives none, with n left at 0.
    if (yardSize() < 3) return nullptr;
    const int i = randInt(yardSize());
    n = i + 1;
    return yard[static_cast<std::size_t>(i)].horse;
}

// 0 means either no pacifier or no such horse in the yard.
int trainer::yardPacifier(int id) const {
    for (const yardEntry& e : yard)
        if (e.horse != nullptr && e.horse->id == id) return e.pacifier;
    return 0;
}

void trainer::setYardPacifier(int id, int kind) {
    for (yardEntry& e : yard)
        if (e.horse != nullptr && e.horse->id == id) {
            e.pacifier = static_cast<uint8_t>(kind);
            return;
        }
}

bool trainer::isTurnedOut(const gc::horse* h) const {
    const int n = yardIndexOf(h);
    return n != 0 && yard[static_cast<std::size_t>(n - 1)].turnedOut == 1;
}

bool trainer::clearTurnedOut(const gc::horse* h) {
    const int n = yardIndexOf(h);
    if (n == 0 || yard[static_cast<std::size_t>(n - 1)].turnedOut != 1) return false;
    yard[static_cast<std::size_t>(n - 1)].turnedOut = 0;
    return true;
}

// Only a player's yard is split by turnedOut; a computer trainer's whole yard counts as in
// training, so this and horsesTurnedOut always add up to the yard size.
int trainer::horsesInTraining() const {
    if (!isPlayer()) return yardSize();
    return static_cast<int>(std::count_if(yard.begin(), yard.end(), [](const yardEntry& e) { return e.turnedOut == 0; }));
}

int trainer::horsesTurnedOut() const {
    if (!isPlayer()) return 0;
    return static_cast<int>(std::count_if(yard.begin(), yard.end(), [](const yardEntry& e) { return e.turnedOut != 0; }));
}

gc::horse* trainer::studHorse(int n) const {
    const studListEntry* e = studEntry(n);
    return e != nullptr ? e->horse : nullptr;
}

const studListEntry* trainer::studEntry(int n) const {
    if (n < 1 || n > studListSize()) return nullptr;
    return &studList[static_cast<std::size_t>(n - 1)];
}

int trainer::studHorseId(int n) const {
    const gc::horse* h = studHorse(n);
    return h != nullptr ? h->id : 0;
}

gc::studFarm* trainer::studRecordOf(int n) const {
    const studListEntry* e = studEntry(n);
    return e != nullptr ? e->stud : nullptr;
}

// The two results are independent: a mare comes back with firstValue 0, and a position outside the
// list gives null and 0.
gc::horse* trainer::studEntryWithRecord(int n, int& firstValue) const {
    const studListEntry* e = studEntry(n);
    firstValue = e != nullptr && e->stud != nullptr ? e->stud->id : 0;
    return e != nullptr ? e->horse : nullptr;
}

// Null covers both a horse without a stud farm and one that is not in the list.
gc::studFarm* trainer::studRecordOfHorse(const gc::horse* h) const {
    for (const studListEntry& e : studList)
        if (e.horse == h) return e.stud;
    return nullptr;
}

int trainer::mareCount() const {
    return static_cast<int>(std::count_if(studList.begin(), studList.end(), [](const studListEntry& e) {
        return e.horse != nullptr && !e.horse->isMale();
    }));
}

int trainer::stallionCount() const {
    return static_cast<int>(std::count_if(studList.begin(), studList.end(), [](const studListEntry& e) {
        return e.horse != nullptr && e.horse->isMale();
    }));
}

// n counts mares alone, from 1, because --n is reached only for a mare. In a list of stallion,
// mare, mare, n = 2 gives the third entry; 0 or a negative n never reaches zero and gives null.
gc::horse* trainer::nthMare(int n) const {
    for (const studListEntry& e : studList)
        if (e.horse != nullptr && !e.horse->isMale() && --n == 0) return e.horse;
    return nullptr;
}

gc::horse* trainer::nthStallion(int n) const {
    for (const studListEntry& e : studList)
        if (e.horse != nullptr && e.horse->isMale() && --n == 0) return e.horse;
    return nullptr;
}

bool trainer::isStableFull() const {
    // A trainer without a stable is held to the yard limit alone.
    return stable_ != nullptr ? stable_->isFull() : !hasYardRoom(1);
}

// These four answer 0 for a trainer without a stable, so 0 need not mean an empty one.
int trainer::yardCapacity() const { return stable_ != nullptr ? stable_->capacity : 0; }
int trainer::stableId() const { return stable_ != nullptr ? stable_->id : 0; }
int trainer::stableGrade() const { return stable_ != nullptr ? stable_->staffGrade : 0; }
int trainer::stableSecondSize() const { return stable_ != nullptr ? stable_->horseCount() : 0; }

bool trainer::newOwnerCountdownEndsToday() const {
    return stable_ != nullptr && stable_->newOwnerCountdownEndsToday();
}

void trainer::setStableCareLevel(int level) {
    if (stable_ != nullptr) stable_->setCareLevel(level);
}

int trainer::countNonRunners() const {
    int count = 0;
    // Counts a horse unless it is in a racing state, is of the right age for its list (at most 1
    // for foals, 2 or more elsewhere) and is absent from the world's region lists. A horse without
    // a slot is not counted.
    auto counts = [](const gc::horse* h, bool foal) {
        horseSlot* slot = slotOf(h);
        if (slot == nullptr) return false;
        slot->refreshState();
        const int s = slot->state;
        if (s == kSlotRetired || s == kSlotEnded) return true;
        const bool racingStock = (s == kSlotRacing || s == kSlotRacingApart) &&
                                 (foal ? h->age() <= 1 : h->age() >= 2) && !listedByWorld(*slot, h->id);
        return !racingStock;
    };
    for (const yardEntry& e : yard)
        if (e.horse != nullptr && counts(e.horse, false)) ++count;
    for (const studListEntry& e : studList)
        if (e.horse != nullptr && counts(e.horse, false)) ++count;
    for (int32_t id : foals) {
        const gc::horse* h = gWorld.horse(id);
        if (h != nullptr && counts(h, true)) ++count;
    }
    return count;
}

bool trainer::attachStable(gc::stable* s, trainer* t) {
    if (s == nullptr || t == nullptr) return false;
    // A stable that refuses the trainer is not linked to it.
    if (!s->attachTrainer(t)) return false;
    // Linked only after the stable has accepted, so a refusal leaves the trainer's current stable
    // as it was.
    t->stable_ = s;
    if (t->isPlayer()) s->capacity = 6;
    s->refreshCosts();
    s->setCareLevel(2);
    return true;
}

// ---- valuation --------------------------------------------------------------------------------

void trainer::setSaleValueSource(saleValueFn fn) { gSaleValueSource = fn; }

// Forces the next offerPrice to work out a fresh price instead of wandering from the last one.
void trainer::clearOfferCache() { gOfferCache = offerCache{}; }

int32_t trainer::horseSaleValue(const gc::horse* h) {
    if (h == nullptr) return 0;
    return gSaleValueSource != nullptr ? gSaleValueSource(*h) : h->saleValue();
}

// Const for the trainer, but it writes the shared cache, which holds a single horse: pricing
// another horse replaces it. A cached price is returned before refuseForPlayer is looked at.
int32_t trainer::offerPrice(const gc::horse* h, bool refuseForPlayer) const {
    if (h == nullptr) return 0;
    if (gOfferCache.day == gGame.today && gOfferCache.horseId == h->id) {
        // Each repeat question nudges the price, with a swing that grows in steps. At 13000, d is
        // 13000 / 6250 = 2, times 250 = 500, so the change is -250 to 249. Below 6250 d is 0 and
        // the price stays put.
        const int d = (gOfferCache.price / kOfferWanderStep) * kOfferWanderUnit;
        if (d != 0) gOfferCache.price += randInt(d) - d / 2;
        return gOfferCache.price;
    }
    if (isPlayer() && refuseForPlayer) return 0;
    const float factor = randInt(3) == 0 ? kLowOfferFactor : kOfferFactor;
    // Rounds down to a multiple of 500. A sale value of 12300 at 0.85 gives 10455 and so 10000; at
    // 0.75 it gives 9225 and so 9000. Results under 500 become 0.
    const int32_t price = (static_cast<int32_t>(horseSaleValue(h) * factor) / kOfferRoundTo) * kOfferRoundTo;
    gOfferCache = {gGame.today, h->id, price};
    return price;
}

int32_t trainer::horseValue(const gc::horse* h) const {
    if (h == nullptr) return 0;
    // Passes false so that a player's horse is valued too. The offer underneath is partly random,
    // so two calls can give different values.
    const int a = offerPrice(h, false) / 4;
    const int s = h->recordScore();
    const int years = h->age();
    // Geldings are divided down further with age: 2 at two years old, 4 at six.
    const int c = h->isGelding() ? std::max(1, (years - 2) / 2 + 2) : 1;
    // Integer arithmetic throughout, so the order of the divisions matters. With an offer of
    // 10000, a is 2500; a record score of 3 gives 4 * 2500 / 2 = 5000. A six-year-old that is no
    // gelding is then divided by 3 to 1666; a gelding goes 5000 / 4 = 1250, then 416.
    int value = ((s + 1) * a / 2) / c;
    if (years >= 4) value /= (years - 3);
    return value;
}

int64_t trainer::yardValue() const {
    int64_t total = stable_ != nullptr ? stable_->value() : 0;
    for (const yardEntry& e : yard) total += horseValue(e.horse);
    // Stud horses count at half value. An entry or id without a horse adds 0, as horseValue
    // accepts null.
    for (const studListEntry& e : studList) total += horseValue(e.horse) / 2;
    for (int32_t id : foals) total += horseValue(gWorld.horse(id));
    return total;
}

}  // namespace gc
