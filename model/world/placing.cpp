// Placing horses with trainers and owners: the world-loading passes, the racing rules' owner and
// trainer picks, a new player's first string, owners' enquiries, legends entering the world, and
// the age census and intake quotas of a new world.
#include <algorithm>
#include <array>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/legend_data.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/world/new_horse_list.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

// Spreads horses over trainers and owners by drawing random positions in a section of a region's
// list and offering the horse until someone accepts. The racing code, the horse's tier and its
// jumping side choose the section. The loading passes fall back on a scan for the first one with
// room when the draws fail; the rule methods stop after a bounded number of draws. List positions
// and horse ids count from 1, and player entries sit at the end of the home lists. The census and
// intake tables are static, filled on demand, and keep their numbers until a forced recount or a
// reset.
constexpr int kExtraDraws = 50;          // random offers after the first
constexpr int kFallbackRounds = 100;     // rounds of the first-with-room fallback
constexpr int kForeignOffers = 1000;     // offers of a foreign horse to its region's trainers
constexpr int kOwnerRoomLimit = 128;     // an owner with this many horses takes no more here
constexpr int kOwnerPickDraws = 1000;
// Only the first 26 draws of pickOwnerForHorse may shrink its range; the later draws keep whatever
// range was reached.
constexpr int kNarrowingPasses = 26;
constexpr int kTrainerPickDraws = 1000;
// One more than the most horses stockPlayerYard moves, which is ten at difficulty 1.
constexpr int kStockOwnerMinimum = 11;
constexpr int kStockDraws = 10000;
constexpr int kEnquiryDraws = 256;
constexpr int kCensusSlots = 14;
constexpr int kOwnerSlots = 3;

// In the jockey career the human players are jockeys, so there are no player entries to leave out
// of the trainer and owner lists.
int playersOf() { return gGame.gameMode == gc::kJockeyCareerMode ? 0 : gGame.playerCount; }

// Ids start at 1 and the vector at 0, so horse 1 sits at index 0. An id out of range gives null,
// which callers have to test.
gc::horseSlot* slotOf(const gc::horse& h) {
    if (h.id < 1 || static_cast<std::size_t>(h.id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(h.id) - 1];
}

// A failed trainer or slot lookup counts as a refusal, so the draw loops can pass lookups straight
// in and simply go on.
bool offerToTrainer(gc::trainer* t, gc::horseSlot* slot, int price) {
    return t != nullptr && slot != nullptr && t->addHorse(slot, price, false, nullptr);
}

bool offerToOwner(gc::owner* o, gc::horseSlot* slot) { return o != nullptr && slot != nullptr && o->addHorse(*slot, 0); }

// firstJumpsOwner is a position counted from 1, or 0 when the region has no jumps section. A first
// jumps owner at 41 means 40 flat owners; without a section the whole list counts, less the
// players at home.
int flatOwners(int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    if (r->firstJumpsOwner != 0) return r->firstJumpsOwner - 1;
    return static_cast<int>(r->owners.size()) - (region == gGame.homeRegion ? playersOf() : 0);
}

// The jumps section runs from firstJumpsOwner to the end of the list, less the players at home.
// With 60 owners, the section from 41 and 2 players, 60 - 41 - 2 + 1 gives 18 owners, positions 41
// to 58.
int jumpsOwners(int region) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || r->firstJumpsOwner == 0) return 0;
    return static_cast<int>(r->owners.size()) - r->firstJumpsOwner - (region == gGame.homeRegion ? playersOf() : 0) + 1;
}

// The process-wide age census: per region, slot 0 the total, 1..12 by age, 13 older.
std::vector<std::array<int, kCensusSlots>>& censusTable() {
    static std::vector<std::array<int, kCensusSlots>> table;
    // Rows are indexed by the region number itself, hence one row more than there are regions.
    if (static_cast<int>(table.size()) < gWorld.regionCount() + 1) table.resize(static_cast<std::size_t>(gWorld.regionCount()) + 1);
    return table;
}

void recount(int region) {
    std::array<int, kCensusSlots>& c = censusTable()[static_cast<std::size_t>(region)];
    c.fill(0);
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return;
    for (int id : r->horseLists[gc::kRacingHorseList]) {
        const gc::horse* h = gWorld.horse(id);
        if (h == nullptr) continue;
        const int age = h->age();
        c[static_cast<std::size_t>(std::clamp(age, 0, kCensusSlots - 1))] += 1;
    }
    int total = 0;
    for (int a = 1; a < kCensusSlots; ++a) total += c[static_cast<std::size_t>(a)];
    // Slot 0 may already hold horses whose age was clamped to 0, so the sum is added to it: 2 such
    // horses and 30 older ones give a total of 32.
    c[0] += total;
}

// The intake table: index 2 the remainder R, 3..12 the quotas Q0..Q9, 15 the running sum.
struct intakeTable {
    std::array<int, 16> entries{};
    bool filled = false;
};

intakeTable& intake() {
    static intakeTable table;
    return table;
}

// Splits the home horse total into ten quotas and a remainder, then shifts numbers between them
// for the racing code. The worked numbers below follow 3600 home horses.
void fillIntake() {
    intakeTable& t = intake();
    const int n = gWorld.homeHorseTotal();
    std::array<int, 10> q{};
    int sum = 0;
    for (int i = 0; i < 10; ++i) {
        // Each quota is a fixed part that falls by 4 per step plus a shrinking share of the total:
        // Q0 is 24 + 600 = 624, Q1 is 20 + 400 = 420 and Q9 is -12 + 109 = 97.
        q[static_cast<std::size_t>(i)] = (24 - 4 * i) + n / (6 + 3 * i);
        sum += q[static_cast<std::size_t>(i)];
    }
    // The ten quotas add up to 2483, and 15 more are held back, so the remainder is 3600 - 2498 =
    // 1102.
    int r = n - (sum + 15);
    // About 15 percent of the remainder moves to the first three quotas: g is 165 and r drops to
    // 937. Q0 gets 82; of the other 83, Q2 gets 24 and Q1 gets 58. Truncation drops one horse
    // here, so the parts need not add up exactly to g.
    const int g = static_cast<int>(static_cast<float>(r) - static_cast<float>(r) * 0.85f);
    r -= g;
    q[0] += g / 2;
    const int m = g - g / 2;
    q[2] += static_cast<int>(static_cast<float>(m) - static_cast<float>(m) * 0.7f);
    q[1] += static_cast<int>(static_cast<float>(m) * 0.7f);
    if (gGame.racingCode == gc::kFlatOnly) {
        // The cuts grow from 20 for Q3 to 38 for Q9, 203 in all, while only 40 are given back
        // through r and Q0 to Q2. The flat-only total is therefore 163 lower.
        for (int i = 3; i <= 9; ++i) q[static_cast<std::size_t>(i)] -= 20 + 3 * (i - 3);
        r += 10;
        for (int i = 0; i <= 2; ++i) q[static_cast<std::size_t>(i)] += 10;
    } else if (gGame.racingCode == gc::kJumpsOnly) {
        // Jumps only deals the whole remainder out as a half, a quarter and two eighths. From 937
        // that is 468, 234, 117 and 117, and the odd horse lost to integer division is dropped
        // when r becomes 0.
        q[0] += r / 2;
        q[1] += r / 4;
        q[2] += r / 8;
        q[3] += r / 8;
        r = 0;
    }
    t.entries[2] = r;
    for (int i = 0; i < 10; ++i) t.entries[static_cast<std::size_t>(3 + i)] = q[static_cast<std::size_t>(i)];
    t.entries[13] = 0;
    int running = r;
    for (int v : q) running += v;
    t.entries[15] += running;
    t.filled = true;
}

}  // namespace

// ---- world-loading passes ----------------------------------------------------------------------

gc::trainer* firstTrainerWithRoom(int start, int n) {
    // Scans positions start to start + n - 1 of the home region. An n of 0 or less finds nobody
    // and gives null.
    for (int k = start; k < start + n; ++k) {
        gc::trainer* t = gWorld.regionTrainer(gGame.homeRegion, k);
        if (t != nullptr && !t->isStableFull()) return t;
    }
    return nullptr;
}

gc::owner* firstOwnerWithRoom(int region, int start, int n) {
    for (int k = start; k < start + n; ++k) {
        gc::owner* o = gWorld.regionOwner(region, k);
        // The limit of 128 holds for this scan only; random offers rely on the answer of the
        // owner's addHorse.
        if (o != nullptr && o->horseCount() < kOwnerRoomLimit) return o;
    }
    return nullptr;
}

// Makes 51 random offers inside the section that suits the horse, then up to 100 fallback rounds
// that each try the first trainer with room and one more random one. False means the horse was
// left without a trainer by this call.
bool placeHorseWithTrainer(gc::horse& h) {
    const int home = gGame.homeRegion;
    const gc::regionRecord* r = gWorld.regionTables(home);
    gc::horseSlot* slot = slotOf(h);
    if (r == nullptr || slot == nullptr) return false;
    const int size = static_cast<int>(r->trainers.size());
    const int firstJumps = r->firstJumpsTrainer;
    // The flat section ends before the first jumps trainer, so players need subtracting only when
    // there is no jumps section and the range runs to the end of the list.
    int n = firstJumps != 0 ? firstJumps - 1 : size - playersOf();
    int start = 1;
    if (gRules.countsAsJumper(h)) {
        start = firstJumps;
        n = firstJumps != 0 ? size - firstJumps - playersOf() + 1 : 0;
    }
    // Thirds of the section go by tier. With 30 trainers from position 1, f is 10: tier 1 draws
    // from 21 to 30, tier 2 from 11 to 20 and tier 3 from 1 to 10. When randInt(10) gives 0, or
    // for another tier, the draw covers the whole section.
    const int f = n / 3;
    switch (h.attributes.tier) {
        case 1:
            if (randInt(10) != 0) {
                start += 2 * f;
                n -= 2 * f;
            }
            break;
        case 2:
            if (randInt(10) != 0) {
                start += f;
                n -= 2 * f;
            }
            break;
        case 3:
            if (randInt(10) != 0) n -= 2 * f;
            break;
        default: break;
    }
    for (int draw = 0; draw <= kExtraDraws; ++draw)
        if (offerToTrainer(gWorld.regionTrainer(home, start + randInt(n)), slot, 0)) return true;
    // Every draw refused: the first trainer with room, of the section or of the whole list.
    for (int round = 0; round < kFallbackRounds; ++round) {
        gc::trainer* candidate = firstTrainerWithRoom(start, n);
        if (candidate == nullptr) {
            // With the section full, the range widens to every home trainer before the first
            // player, dropping the tier and the flat or jumps split. Later rounds keep this wider
            // range.
            start = 1;
            n = gWorld.firstPlayerTrainer - 1;
            candidate = firstTrainerWithRoom(start, n);
        }
        if (candidate == nullptr) return false;   // no trainer has room: the horse stays without
        if (offerToTrainer(candidate, slot, 0)) return true;
        // The scan would return the same trainer again if he has room but refuses the horse, so
        // each round also tries somebody else.
        if (offerToTrainer(gWorld.regionTrainer(home, start + randInt(n)), slot, 0)) return true;
    }
    return false;
}

bool placeHorseWithOwner(gc::horse& h) {
    gc::horseSlot* slot = slotOf(h);
    if (slot == nullptr) return false;
    int region = h.region;
    int c = flatOwners(region);
    // A region without flat owners sends its horses to the home region's owners.
    if (c <= 0) {
        region = gGame.homeRegion;
        c = flatOwners(region);
    }
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || r->owners.empty()) return false;
    int start = 1;
    bool jumps = gGame.racingCode == gc::kJumpsOnly;
    // With both codes raced, a horse that can jump goes to the jumps owners from age 6 on, and at
    // age 5 only when the draw adds 0. The region must also have jumps owners.
    if (gGame.racingCode == gc::kFlatAndJumps && h.jumpingAbility(false) != 0 && h.age() >= randInt(2) + 5 &&
        jumpsOwners(region) > 0)
        jumps = true;
    if (jumps && r->firstJumpsOwner != 0) {
        start = r->firstJumpsOwner;
        c = jumpsOwners(region);
    }
    // With 30 owners f is 10. Tier 1 mostly draws from 11 to 30; tier 2 from 11 to 20, 1 to 15 or
    // 1 to 10; tier 3 from the first 10, 5 or 2. The whole section stays open when the first draw
    // gives 0.
    const int f = c / 3;
    int n = c;
    switch (h.attributes.tier) {
        case 1:
            if (randInt(7) != 0) {
                start += f;
                n = c - f;
            }
            break;
        case 2:
            if (randInt(12) != 0) {
                if (randInt(3) == 0) {
                    start += f;
                    n = c - 2 * f;
                } else if (randInt(2) != 0) {
                    n = static_cast<int>(c - 1.5 * f);
                } else {
                    n = c - 2 * f;
                }
            }
            break;
        case 3:
            if (randInt(7) != 0) {
                n = c - 2 * f;
                if (randInt(2) != 0) {
                    n /= 2;
                    if (randInt(2) != 0) n /= 2;
                }
            }
            break;
        default: break;
    }
    // Small sections can halve down to nothing: four owners and a tier 3 horse go 2, 1, 0. The
    // range must hold at least one position to draw from.
    if (n < 1) n = 1;
    // A region with few owners of its own mostly spreads its horses over all of them.
    const int own = flatOwners(h.region);
    if ((own <= 5 && randInt(4) != 0) || (own >= 6 && own <= 10 && randInt(3) != 0)) {
        start = 1;
        n = std::max(own, 1);
    }
    for (int draw = 0; draw <= kExtraDraws; ++draw)
        if (offerToOwner(gWorld.regionOwner(region, start + randInt(n)), slot)) return true;
    while (n >= 5 && n <= 30) n *= 2;
    // The doubling before this takes a range of 10 to 20 and then 40, so the fallback looks wider
    // than the draws did. The clamp cuts it back to the section's size.
    n = std::clamp(n, 1, std::max(c, 1));
    for (int round = 0; round < kFallbackRounds; ++round) {
        gc::owner* candidate = firstOwnerWithRoom(region, start, n);
        if (candidate == nullptr) {
            // Nobody in the range has room, so the search opens to all the region's owners, flat
            // and jumps alike.
            start = 1;
            n = static_cast<int>(r->owners.size());
            candidate = firstOwnerWithRoom(region, start, n);
        }
        if (candidate == nullptr) return false;
        if (offerToOwner(candidate, slot)) return true;
        if (offerToOwner(gWorld.regionOwner(region, start + randInt(n)), slot)) return true;
    }
    return false;
}

void placeHomeHorses() {
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr) return;
    // A copy is walked, so the loop does not depend on the region's list staying unchanged while
    // horses are placed.
    const std::vector<int> list = r->horseLists[gc::kRacingHorseList];
    for (int id : list)
        if (gc::horse* h = gWorld.horse(id)) placeHorseWithTrainer(*h);
}

void placeOwnersHorses() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        const std::vector<int> list = gWorld.regionTables(region)->horseLists[gc::kRacingHorseList];
        for (int id : list)
            if (gc::horse* h = gWorld.horse(id)) placeHorseWithOwner(*h);
    }
}

// Offers the horse at price 1 to random trainers of its own region. There is no fallback scan:
// after 1000 refusals it stays without a trainer.
bool placeForeignHorse(gc::horse& h) {
    const gc::regionRecord* r = gWorld.regionTables(h.region);
    gc::horseSlot* slot = slotOf(h);
    if (r == nullptr || r->trainers.empty() || slot == nullptr) return false;
    for (int offer = 0; offer < kForeignOffers; ++offer)
        if (offerToTrainer(gRules.randomTrainer(h.region), slot, 1)) return true;
    return false;
}

void placeForeignHorses() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        if (region == gGame.homeRegion) continue;
        const std::vector<int> list = gWorld.regionTables(region)->horseLists[gc::kRacingHorseList];
        for (int id : list)
            if (gc::horse* h = gWorld.horse(id)) placeForeignHorse(*h);
    }
}

void retainForeignJockeys() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        if (region == gGame.homeRegion) continue;
        for (gc::trainer* t : gWorld.regionTables(region)->trainers) {
            gc::jockey* j = gRules.randomJockey(region, false);
            // Each trainer gets one try, and a jockey who already has a retainer is left alone.
            // setFirstJockey has to accept before the retainer is set, so that both sides of the
            // link agree.
            if (randInt(8) != 0 && j != nullptr && j->retainer == nullptr && t->setFirstJockey(j)) j->setRetainer(t);
        }
    }
}

// ---- the racing rules' placing operations ---------------------------------------------------------

namespace gc {

bool racingRules::isGameMode3or4() const {
    return gGame.gameMode == kOwnerGameMode || gGame.gameMode == kOwnerGameModeB;
}

trainer* racingRules::ownerTrainerInSlot(const owner& o, int slot) const {
    uint8_t value = 0;
    return o.trainerOfSlot(slot, value);
}

owner* racingRules::pickOwnerForHorse(horse& h) const {
    horseSlot* slot = slotOf(h);
    if (slot == nullptr) return nullptr;
    int region = h.region;
    if (flatOwners(region) <= 0) region = gGame.homeRegion;
    const regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr || r->owners.empty()) return nullptr;
    int start = 1;
    int count = flatOwners(region);
    if (countsAsJumper(h) && r->firstJumpsOwner != 0) {
        start = r->firstJumpsOwner;
        count = jumpsOwners(region);
    }
    for (int pass = 0; pass < kOwnerPickDraws; ++pass) {
        if (pass < kNarrowingPasses) {
            // Narrowing adds up over the passes. With 90 owners, tier 1 goes from 1 to 90, to 61
            // to 90, then 81 to 90; tier 2 closes in on the middle and tier 3 on the start. It
            // stops once fewer than three owners are left, and the range never widens again, so
            // null is possible although owners elsewhere have room.
            const int third = count / 3;
            const int tier = h.attributes.tier;
            if (third > 0 && randInt(2) != 0) {
                if (tier == 2) start += third;
                else if (tier == 1) start += 2 * third;
                if (tier >= 1 && tier <= 3) count = third;
            }
        }
        owner* o = gWorld.regionOwner(region, start + randInt(std::max(count, 1)));
        if (o != nullptr && o->addHorse(*slot, 0)) return o;
    }
    return nullptr;
}

// Tries the owner's three trainer slots in two passes. The horse must have an owner already.
bool racingRules::giveToOwnersTrainer(horse& h) const {
    owner* o = h.owner();
    horseSlot* slot = slotOf(h);
    if (o == nullptr || slot == nullptr) return false;
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= kOwnerSlots; ++i) {
            // The first pass may skip slots 1 and 2 at random, which varies the trainer chosen;
            // slot 3 is never skipped, and the second pass tries all three.
            if (pass == 0 && randInt(i + 2) == 0 && i != kOwnerSlots) continue;
            trainer* t = ownerTrainerInSlot(*o, i);
            if (t != nullptr && gWorld.isPlayerTrainer(t)) continue;
            // An empty slot stands for the owner's first trainer.
            if (t == nullptr) t = o->firstTrainer();
            if (t != nullptr && t->addHorse(slot, 0, false, nullptr)) {
                h.setTrainer(t);
                return true;
            }
        }
    }
    // Also true when every offer failed but the horse had a trainer before the call.
    return h.trainer() != nullptr;
}

// The owner has to come first, because giveToOwnersTrainer reads him from the horse and gives up
// without one.
void racingRules::placeWithOwnerAndTrainer(horse& h) const {
    pickOwnerForHorse(h);
    giveToOwnersTrainer(h);
}

void racingRules::ensureTrainerAndOwner(horse& h) const {
    horseSlot* slot = slotOf(h);
    if (slot == nullptr) return;
    // Setting the trainer ends the loop, and a horse that already has one makes no draw. Owners
    // are added afterwards only in the two owner game modes.
    for (int draw = 0; h.trainer() == nullptr && draw < kTrainerPickDraws; ++draw) {
        trainer* t = pickTrainerForHorse(&h);
        if (t != nullptr && t->addHorse(slot, 0, false, nullptr)) h.setTrainer(t);
    }
    if (h.owner() == nullptr && isGameMode3or4()) pickOwnerForHorse(h);
}

void racingRules::stockPlayerYard(trainer& player) const {
    const int home = gGame.homeRegion;
    const regionRecord* r = gWorld.regionTables(home);
    if (r == nullptr) return;
    int first = 1;
    int count = flatOwners(home);
    bool jumps = gGame.racingCode == kJumpsOnly;
    if (gGame.racingCode == kFlatAndJumps && randInt(2) != 0) jumps = true;
    if (jumps && r->firstJumpsOwner != 0) {
        first = r->firstJumpsOwner;
        count = jumpsOwners(home);
    }
    const int third = count / 3;
    if (third < 1) return;
    // The search starts in the last third of the section: with 60 owners from position 1, third is
    // 20 and the draws cover 41 to 60.
    int start = first + count - third;
    owner* chosen = nullptr;
    for (int draw = 0, failures = 0; draw < kStockDraws && chosen == nullptr; ++draw) {
        owner* o = gWorld.regionOwner(home, start + randInt(third));
        if (o != nullptr && !o->hasPlayerTrainer() && o->horseCount() >= kStockOwnerMinimum) {
            chosen = o;
        } else if (++failures > 2 * third) {
            start = std::max(first, start - 10);
            failures = 0;
        }
    }
    if (chosen == nullptr) return;   // no owner of the section has a string to share
    // The player takes the owner's first empty trainer slot. If all three are taken, he replaces
    // the trainer in slot 3.
    int slotNumber = kOwnerSlots;
    for (int i = 1; i <= kOwnerSlots; ++i)
        if (ownerTrainerInSlot(*chosen, i) == nullptr) {
            slotNumber = i;
            break;
        }
    chosen->setTrainerSlot(slotNumber, &player);

    const int difficulty = std::clamp(gSiteSettings.difficulty, 1, 3);
    // Difficulty 1 moves 10 horses, 2 moves 8 and 3 moves 6.
    const int wanted = 12 - 2 * difficulty;
    for (int k = 0; k < wanted; ++k) {
        horse* h = nullptr;
        for (int draw = 0; draw < kStockDraws && h == nullptr; ++draw) {
            int n = 0;
            horse* candidate = chosen->randomHorse(n);
            if (candidate != nullptr && candidate->trainer() != &player) h = candidate;
        }
        // No horse of this owner outside the player's yard turned up, so the yard is left with
        // fewer than wanted.
        if (h == nullptr) return;
        horseSlot* slot = slotOf(*h);
        trainer* old = h->trainer();
        // The old trainer lets the horse go before the player is offered it; if the player's yard
        // refuses, it is offered back below.
        if (old != nullptr) old->removeHorse(h, 0, false);
        if (slot != nullptr && player.addHorse(slot, 0, false, nullptr)) {
            // Race entries made before the move are withdrawn, and the player's requests for a
            // horse he now trains are dropped.
            gEntries.withdrawEverywhere(*h);
            player.dropHorseRequests(h->id);
            h->setTrainer(&player);
        } else if (old != nullptr && slot != nullptr) {
            old->addHorse(slot, 0, false, nullptr);
        }
    }
}

void racingRules::sendEnquiriesToPlayer(trainer& player) const {
    const int p = player.prestige / 20 + 1;
    const int b = flatOwners(gGame.homeRegion);
    if (b < 1) return;
    int start = 1;
    if (p < 5) {
        if (randInt(3) != 0) start = b - b / 2 + 1;
        else if (randInt(2) != 0) start = b - b / 3 + 1;
    }
    int k = randInt(p);
    // The number of enquiries grows with prestige. At prestige 50 p is 3, which usually gives 3 to
    // 5 enquiries and otherwise 1 to 3.
    if (randInt(5) != 0) k = randInt(p) + 3;
    else k += 1;
    const int age = gGame.racingCode == kJumpsOnly ? 3 : 2;
    for (int e = 0; e < k; ++e) {
        owner* found = nullptr;
        for (int draw = 0; draw < kEnquiryDraws && found == nullptr; ++draw) {
            owner* o = gWorld.regionOwner(gGame.homeRegion, start + randInt(b));
            if (o != nullptr && o->unracedOfAge(age) > 0) found = o;
        }
        // If 256 draws find no owner with an unraced horse of this age, the remaining enquiries
        // are given up too.
        if (found == nullptr) return;
        found->enquireForUnraced(&player, age);
    }
}

void racingRules::sendEnquiriesToPlayers() const {
    if (!isGameMode3or4()) return;
    for (int n = 0; n < playersOf(); ++n)
        if (trainer* t = gWorld.regionTrainer(gGame.homeRegion, gWorld.firstPlayerTrainer + n)) sendEnquiriesToPlayer(*t);
}

int racingRules::enterLegends(bool skip) const {
    if (skip) return 0;
    const int home = gGame.homeRegion;
    int entered = 0;
    horse* last = nullptr;
    for (int n = 1; n <= gSchedule.legendCount(); ++n) {
        const horse* legend = gSchedule.legendHorse(n);
        if (legend == nullptr || !legend->legendData) continue;
        const legendData& data = *legend->legendData;
        if (data.included == 0 || data.entryYear != gGame.yearNumber) continue;
        gWorld.freeHorseName(*legend);
        // The legend's copy enters in the home region's list, where it races.
        horseSlot* slot = gWorld.newHorseSlot(1, 0, home, kSlotRacing, 0, 0, false);
        horse& h = *slot->horse();
        // Copying the legend overwrites the whole horse, its id included, so the new slot's id is
        // kept and put back. Without it slotOf would find the wrong slot.
        const int id = h.id;
        h = *legend;
        h.id = id;
        h.legendData->included = 0;
        int kind = 0;
        h.initialiseAsAge(h.legendData->entryAge(gGame.racingCode, kind), false);
        h.tail.birthRegion = static_cast<uint8_t>(home);
        // The copied links are cleared because nobody has accepted this slot yet, and
        // ensureTrainerAndOwner fills only links that are null.
        h.setTrainer(nullptr);
        h.setOwner(nullptr);
        if (h.legendData->trainerName) {
            trainer* t = gWorld.trainerByName(h.legendData->trainerName->c_str(), false);
            // An unknown trainer name falls back on a random trainer. If that one refuses, the
            // trainer stays null and ensureTrainerAndOwner draws again.
            if (t == nullptr) t = randomTrainerFor(&h, h.region, false);
            if (t != nullptr && t->addHorse(slot, 0, false, nullptr)) h.setTrainer(t);
        }
        h.legendData->jockey = nullptr;
        if (h.legendData->jockeyName) h.legendData->jockey = gWorld.jockeyByName(h.legendData->jockeyName->c_str(), false);
        h.setRegion(home);
        gSchedule.resolveLegendTargets(h);
        // The texts may go only after the trainer and jockey names have been looked up.
        h.legendData->releaseTexts();
        gSchedule.addEnteredLegend(id);
        ensureTrainerAndOwner(h);
        gNewHorseList.append(id);
        ++entered;
        last = &h;
    }
    // Each player gets one letter, about the last legend entered, however many came in.
    if (entered > 0 && gGame.gameMode <= kOwnerGameModeB && playersOf() > 0)
        for (int n = 0; n < playersOf(); ++n)
            if (trainer* t = gWorld.regionTrainer(home, gWorld.firstPlayerTrainer + n)) t->letterLegendEnters(last, 0);
    return entered;
}

int racingRules::ageCensus(int age, int region, bool force) const {
    auto& table = censusTable();
    // The counts are cached, and region 1 showing no horses of age 2 or 3 is taken as not yet
    // counted. Otherwise changes show up only after a forced call.
    const bool empty = table.size() > 1 && table[1][2] == 0 && table[1][3] == 0;
    if (force || empty) {
        if (region == 0) {
            for (int r = 1; r <= gWorld.regionCount(); ++r) recount(r);
        } else if (region >= 1 && region <= gWorld.regionCount()) {
            recount(region);
        }
    }
    // Region 0 serves to recount all regions and returns 0. For a real region, age 0 reads the
    // total and ages above 13 read slot 13.
    if (region < 1 || region > gWorld.regionCount()) return 0;
    return table[static_cast<std::size_t>(region)][static_cast<std::size_t>(std::clamp(age, 0, kCensusSlots - 1))];
}

// A reset only marks the table stale; the next request works it out again from the current home
// horse total. Quota Q0 is read with index 3.
int racingRules::intakeQuota(int index, bool reset) const {
    intakeTable& t = intake();
    if (reset) {
        t.filled = false;
        return 0;
    }
    if (!t.filled) fillIntake();
    if (index < 0 || index >= static_cast<int>(t.entries.size())) return 0;
    return t.entries[static_cast<std::size_t>(index)];
}

}  // namespace gc
