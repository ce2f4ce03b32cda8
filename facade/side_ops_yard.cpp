// The facade's forwarders to the player's yard: boxes, gelding, pending entry requests, the
// follow list and its notes, and a few small world lookups the yard screens use.
#include "facade/game_facade.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

// Player numbers above this get no stable from purchaseYard, so buyBox, buyFiveBoxes and
// buyFullExpansion all refuse them.
constexpr int kMaxPurchasePlayer = 6;
// Boxes are booked under this ledger code.
constexpr int kBoxLedger = 1039;
// Prestige a purchase may bring, each with a chance of one in two.
constexpr int kPrestigeOneBox = 1;
constexpr int kPrestigeFiveBoxes = 2;
constexpr int kPrestigeFullYard = 5;

// The stable of a purchasing player (1..6); none otherwise.
gc::stable* purchaseYard(int player, gc::trainer*& t) {
    // Callers need to test the returned stable alone: it is reached through t, so a non-null
    // result proves that t is set too. The reverse does not hold, since t may be set for a trainer
    // without a stable.
    t = player >= 1 && player <= kMaxPurchasePlayer ? GameFacade::playerTrainer(player) : nullptr;
    return t != nullptr ? t->stable() : nullptr;
}

void maybeAddPrestige(gc::trainer& t, int points) {
    // Each call draws a random number, so the purchases call this last and a refused purchase uses
    // up no draw.
    if (randInt(2) == 0) t.addPrestige(points);
}

// Zero and negative ids are answered here without asking the world, so callers have just a null to
// test.
gc::horse* horseOf(int id) { return id > 0 ? gWorld.horse(id) : nullptr; }

}  // namespace

// ---- boxes --------------------------------------------------------------------------------------

bool GameFacade::buyBox(int player) {
    gc::trainer* t = nullptr;
    gc::stable* s = purchaseYard(player, t);
    if (s == nullptr) return false;
    // The box is added and priced in one call, so the yard has already grown when the cash is
    // spent below.
    const int price = s->addBox();
    if (price == 0) return false;   // the yard was full: nothing bought
    t->spendCash(price, kBoxLedger);
    maybeAddPrestige(*t, kPrestigeOneBox);
    return true;
}

bool GameFacade::buyFullExpansion(int player) {
    gc::trainer* t = nullptr;
    gc::stable* s = purchaseYard(player, t);
    // The full yard must be refused up front, because fillBoxes both changes the yard and gives
    // the sum to charge.
    if (s == nullptr || s->capacity >= gc::stable::kMaxBoxes) return false;
    t->spendCash(s->fillBoxes(), kBoxLedger);
    maybeAddPrestige(*t, kPrestigeFullYard);
    return true;
}

bool GameFacade::buyFiveBoxes(int player) {
    gc::trainer* t = nullptr;
    gc::stable* s = purchaseYard(player, t);
    // A full yard would pay for five boxes and get none.
    if (s == nullptr || s->capacity >= gc::stable::kMaxBoxes || !t->canAfford(s->fiveBoxPrice())) return false;
    // The price was quoted by fiveBoxPrice for the cash test above; the boxes are added here, once
    // no refusal is left, and the sum this call returns is what gets charged.
    t->spendCash(s->addFiveBoxes(), kBoxLedger);
    maybeAddPrestige(*t, kPrestigeFiveBoxes);
    return true;
}

int GameFacade::geldHorse(int horseId) {
    // Unlike the purchases, this takes no player: whoever owns the horse, its own geld() decides
    // the result, and 0 also stands for an unknown id.
    gc::horse* h = horseOf(horseId);
    return h != nullptr ? h->geld() : 0;
}

// ---- pending entry requests ---------------------------------------------------------------------

int GameFacade::yardPendingCount(int trainerId, int yardIndex) {
    // The id is checked as a trainer reference before the lookup. A bad id counts as no requests,
    // so a screen can loop up to the result without a test of its own.
    const gc::trainer* t = trainerId != 0 && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr ? t->entryRequestCountOf(yardIndex) : 0;
}

bool GameFacade::yardPendingRequest(const YardRequestRecord& record) {
    const gc::trainer* t =
        record.trainerId != 0 && gWorld.isTrainerRef(record.trainerId) ? gWorld.trainer(record.trainerId) : nullptr;
    // The request is read into a local first, so the caller's record.out stays untouched on
    // failure. A null out turns the call into a plain test of whether the nth request exists.
    gc::pendingRequest found;
    if (t == nullptr || !t->nthEntryRequestOf(record.n, record.yardIndex, found)) return false;
    if (record.out != nullptr) *record.out = found;
    return true;
}

bool GameFacade::isYardHorseEligible(int player, int raceRef, int yardIndex) {
    gc::trainer* t = playerTrainer(player);
    return t != nullptr && t->yardHorseMayEnter(raceRef, yardIndex);
}

// The remove flag is passed on to the trainer's search, which is why the trainer is not const
// here; treat a call with remove set as a change to the request list and not as a query.
bool GameFacade::findPendingEntry(int player, int key, int yardIndex, bool remove) {
    gc::trainer* t = playerTrainer(player);
    return t != nullptr && t->hasEntryRequest(key, yardIndex, remove);
}

bool GameFacade::addPendingEntry(int player, int key, int yardIndex) {
    gc::trainer* t = playerTrainer(player);
    // A yard index without a horse is refused here, before anything is filed, so no request is
    // made for an empty place.
    if (t == nullptr || t->yardHorse(yardIndex) == nullptr) return false;
    t->addEntryRequest(gc::kEntryRequestKind, key, yardIndex);
    // Must follow addEntryRequest: the entries are handed the trainer alone, so the new request
    // has to be on the trainer by then.
    gEntries.makeEntry(t);
    return true;
}

// ---- the follow list ----------------------------------------------------------------------------

int GameFacade::followStatus(int player, int horseId, std::uint8_t* status) {
    // Cleared before the lookups, so each early return leaves 0 and not the caller's old value.
    if (status != nullptr) *status = 0;
    const gc::trainer* t = playerTrainer(player);
    const gc::horse* h = horseOf(horseId);
    if (t == nullptr || h == nullptr) return 0;
    int s = 0;
    const int position = t->watchStatusOf(h, s);
    // The status is written just for a horse that is on the list; position 0 means it is not
    // followed. The value is narrowed to a byte.
    if (status != nullptr && position != 0) *status = static_cast<std::uint8_t>(s);
    return position;
}

int GameFacade::followedHorseId(int player, int n) {
    const gc::trainer* t = playerTrainer(player);
    // Hands back an id in place of the model's pointer, with 0 for a missing player or an n that
    // yields no horse.
    const gc::horse* h = t != nullptr ? t->watchedHorse(n) : nullptr;
    return h != nullptr ? h->id : 0;
}

int GameFacade::playerHorseStatusCount(int player) {
    const gc::trainer* t = playerTrainer(player);
    return t != nullptr ? t->watchCount() : 0;
}

bool GameFacade::followHorse(int player, int horseId, int status) {
    gc::trainer* t = playerTrainer(player);
    gc::horse* h = horseOf(horseId);
    // Both lookups must succeed before the list is touched; false covers an unknown player, an
    // unknown horse and a refusal by the trainer alike.
    return t != nullptr && h != nullptr && t->watchHorse(h, status);
}

bool GameFacade::removeFromHorseStatusList(int player, int horseId) {
    gc::trainer* t = playerTrainer(player);
    gc::horse* h = horseOf(horseId);
    return t != nullptr && h != nullptr && t->unwatchHorse(h);
}

void GameFacade::notifyPlayersTodaysRunners() {
    // Players count from 1 up to and including playerCount; a number that gives no trainer is
    // skipped and the rest are still notified.
    for (int p = 1; p <= gGame.playerCount; ++p)
        if (gc::trainer* t = playerTrainer(p)) t->notifyWatchedRunners();
}

int GameFacade::mailCountOfKind5(int trainerId) {
    gc::trainer* t = trainerId != 0 && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
    return t != nullptr ? t->lettersOfKind5() : 0;
}

// ---- small lookups ------------------------------------------------------------------------------

bool GameFacade::unpackConditions(int code, int* maxWins, int* maxRuns, std::uint8_t* mustHaveRun, int* notWonClass,
                                  int* notWonGroup) {
    // Code 0 carries no conditions: the call returns false and leaves the out values as they were,
    // so callers must test the result before reading them.
    if (code == 0) return false;
    // The rules fill these locals by reference, which lets a caller pass null for each figure it
    // does not want.
    int wins = 0, runs = 0, notClass = 0, notGroup = 0;
    std::uint8_t mustRun = 0;
    gRules.unpackConditionCode(code, wins, runs, mustRun, notClass, notGroup);
    if (maxWins != nullptr) *maxWins = wins;
    if (maxRuns != nullptr) *maxRuns = runs;
    if (mustHaveRun != nullptr) *mustHaveRun = mustRun;
    if (notWonClass != nullptr) *notWonClass = notClass;
    if (notWonGroup != nullptr) *notWonGroup = notGroup;
    return true;
}

int GameFacade::apprenticeCount(int code) {
    // The jockeys' records count winners for the two codes only.
    if (code != gc::kFlatCode && code != gc::kJumpsCode) return 0;
    // The home region's jockeys alone are counted, not the whole world's.
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr) return 0;
    int count = 0;
    for (const gc::jockey* j : r->jockeys)
        if (j != nullptr && j->isApprenticeOfCode(code)) ++count;
    return count;
}

const char* GameFacade::worldListHorseName(int region, int n, int* id) {
    if (id != nullptr) *id = 0;
    if (n < 1) return nullptr;
    // Region 0 stands for the whole world and walks regions 1 to regionCount; another number makes
    // first and last equal, so one region is searched.
    const int first = region == 0 ? 1 : region;
    const int last = region == 0 ? gWorld.regionCount() : region;
    int left = n;
    for (int rg = first; rg <= last; ++rg) {
        const gc::regionRecord* r = gWorld.regionTables(rg);
        if (r == nullptr) continue;
        for (const std::vector<int>& list : r->horseLists) {
            // n counts from 1 across the lists laid end to end. With lists of 3, 2 and 4 horses
            // and n = 6, left falls to 3, then to 1, and the first horse of the third list is
            // taken. Empty lists are passed over, since left is at least 1.
            if (left > static_cast<int>(list.size())) {
                left -= static_cast<int>(list.size());
                continue;
            }
            const int slot = list[static_cast<std::size_t>(left) - 1];
            if (id != nullptr) *id = slot;
            return gWorld.horseName(slot);
        }
    }
    // Reached when n is larger than all the searched lists together; *id is still 0 from the top.
    return nullptr;
}
