// The players and the owners of a new world: adding a human player (trainer or, in the jockey
// career, jockey), the owners database step of world loading, the owners' choice of trainers,
// and the monthly refresh of the jockeys that can be hired.
#include <algorithm>
#include <string>

#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

// Brings human players into a new world and links the owners to trainers. addPlayer creates a
// jockey in the jockey career and otherwise a trainer, who joins a stable before any horses are
// moved to him. placeOwnersWithTrainers shares each owner's horses among up to three trainers, so
// owners, trainers and horses have to exist by then. gWorld.currentRegion is shared state: adding
// a player switches it to the player's region and then back to the home region. The hireable
// jockeys are refreshed once per block of 30 days, remembered in a file variable.
constexpr int kMaxPlayers = 6;
constexpr int kManagerGameMode = 2;
constexpr int kNoticeNewPlayer = 14;
constexpr int kHorseDraws = 100000;
constexpr int kSlotAttempts = 200;
constexpr int kOwnerTrainerSlots = 3;
constexpr int kHireBlockDays = 30;
constexpr int kWideDrawAfter = 10;

gc::horseSlot* slotOf(const gc::horse& h) {
    if (h.id < 1 || static_cast<std::size_t>(h.id) > gWorld.horseSlots.size()) return nullptr;
    return gWorld.horseSlots[static_cast<std::size_t>(h.id) - 1];
}

// A name that is too long or that setName refuses ends in a fatal error; nothing is shortened
// here.
void setPlayerName(gc::lifeForm& person, const char* name) {
    if (name != nullptr && std::string(name).size() > static_cast<std::size_t>(kDatabaseNameMax))
        LIB::fatalError("addPlayer::trainer name too long");
    if (!person.setName(name, false)) LIB::fatalError("addPlayer::trainer name too long");
}

// Whether a horse's tier suits the starting quality: 1 refuses tier 1, 2 refuses tier 3, 3
// takes tier 1 only.
bool tierSuits(int tier, int quality) {
    switch (quality) {
        case 1: return tier != 1;
        case 2: return tier != 3;
        case 3: return tier == 1;
        default: return true;
    }
}

// Game mode 2: the player's first horses, taken from AI trainers' yards, young ones first.
void giveStartingHorses(gc::trainer& player, int count, int quality) {
    // The age window starts at exactly 2, or at 3 to 6 when only jumps are raced.
    int low = 2;
    int high = 2;
    if (gGame.racingCode == gc::kJumpsOnly) {
        low = 3;
        high = 6;
    }
    for (int k = 1; k <= count; ++k) {
        bool taken = false;
        for (int draw = 0; draw < kHorseDraws && !taken; ++draw) {
            gc::trainer* from = gRules.pickTrainerForHorse(nullptr);
            if (from == nullptr || from == &player) continue;
            int n = 0;
            gc::horse* h = from->randomYardHorse(n);
            if (h == nullptr || h->age() < low || h->age() > high || !tierSuits(h->attributes.tier, quality)) continue;
            // The number n from randomYardHorse says which horse to take, so nothing may change
            // that yard between the two calls.
            from->takeYardHorse(n);
            gc::horseSlot* slot = slotOf(*h);
            if (slot != nullptr && player.addHorse(slot, 0, false, nullptr)) {
                h->unrateAll();
                taken = true;
            } else if (slot != nullptr) {
                // The player's yard refused, so the horse is offered back to the trainer it came
                // from and the draws go on.
                from->addHorse(slot, 0, false, nullptr);
            }
        }
        // From the middle of the count on, the window moves up a year per horse. With six horses
        // on the flat, the first three are aged 2 and the others 3, 4 and 5.
        if (k >= count / 2) {
            ++low;
            ++high;
        }
    }
}

// Joins the player trainer to the stable of its number, or, when that one is taken, to the
// next free one of the region; a region without a free stable cannot take the player.
void joinPlayerStable(gc::trainer& t, int region, int number) {
    const gc::regionRecord* tables = gWorld.regionTables(region);
    const int stables = tables != nullptr ? static_cast<int>(tables->stables.size()) : 0;
    for (int n = number; n <= stables; ++n)
        if (gc::trainer::attachStable(gWorld.regionStable(region, n), &t)) return;
    databaseFatal("Fatal: no free stable for a new player trainer:", regionDbPath(region, "_stables.db"));
}

// The position drawn for an owner's trainer, around the owner's own position j of o owners.
int drawTrainerPosition(int j, int owners, int trainers, int& drawn) {
    int h;
    // For owner 30 of 60 the draws cover positions 20 to 39, 15 to 44 or 10 to 49, or give 30
    // itself, so owners tend to get trainers at a similar place in the list.
    if (randInt(2) != 0) h = randInt(owners / 3) + j - owners / 6;
    else if (randInt(3) == 0) h = randInt(owners / 2) + j - owners / 4;
    else if (randInt(3) == 0) h = randInt(2 * (owners / 3)) + j - owners / 3;
    else h = j;
    // A position before the list is drawn again from the first third, counted in owners. That can
    // still lie beyond the last trainer, so the upper check comes second and picks from the last
    // third of the trainers.
    if (h < 1) h = randInt(owners / 3) + 1;
    if (h > trainers) h = trainers - randInt(trainers / 3);
    // The caller keeps this counter across all three slots of one owner. After ten draws nearness
    // is dropped and any trainer of the region can come up.
    if (++drawn > kWideDrawAfter) h = randInt(trainers) + 1;
    return h;
}

void fillOwnerSlots(gc::owner& o, int region, int j, int owners, int trainers) {
    int drawn = 0;
    for (int k = 1; k <= kOwnerTrainerSlots; ++k) {
        for (int attempt = 0; attempt < kSlotAttempts; ++attempt) {
            const int f = o.horsesWithoutTrainer();
            const int g = o.horseCount();
            int n = f;
            const bool many = f > 80 - randInt(20);
            // An even share gives slot 1 half of the string and slot 2 a third: with 90 horses
            // that is 45 and 30, leaving 15 for slot 3. Otherwise n stays at all the horses still
            // without a trainer.
            if ((many || randInt(2) == 0) && k <= 2) n = g / 3 - (k - 2) * (g / 6);
            // When the first trainer would get everything, he sometimes leaves a part for the
            // others: 12 horses become 6, 8 or 9.
            if (k == 1 && n >= 6 && n == f && randInt(3) == 0) n -= n / (randInt(3) + 2);
            if (k == 3 && f == 0) break;
            if (n > f) {
                n = f;
                if (k <= 2 && f > 10 && randInt(3) == 0) n = (f / 3) * 2;
            }
            gc::trainer* t = gWorld.regionTrainer(region, drawTrainerPosition(j, owners, trainers, drawn));
            // A trainer already in one of the owner's slots, or without room for n horses, costs
            // one attempt, and the next attempt works out n afresh. After 200 attempts the slot is
            // left as it was.
            if (t == nullptr || o.trainerIndex(t) != 0 || !t->hasYardRoom(n)) continue;
            o.setTrainerSlot(k, t);
            int offers = 0;
            // A copy of the owner's list is walked, so it stays fixed while horses are handed
            // over.
            for (gc::horse* h : std::vector<gc::horse*>(o.horses)) {
                if (offers >= n) break;
                if (h == nullptr) break;
                if (h->trainer() != nullptr) continue;
                // Refused offers count as well, so the trainer may end up with fewer than n
                // horses.
                ++offers;
                gc::horseSlot* slot = slotOf(*h);
                if (slot != nullptr && t->addHorse(slot, 0, false, nullptr)) h->setTrainer(t);
            }
            break;
        }
    }
}

}  // namespace

bool startsNameLine(const char* text) {
    if (text == nullptr) return false;
    const char c = text[0];
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '\'';
}

bool addPlayer(const char* name, int age, bool isMale, int cash, int horseCount, int quality, int region) {
    if (gGame.playerCount >= kMaxPlayers) return false;
    const int home = gGame.homeRegion;

    if (gGame.gameMode == gc::kJockeyCareerMode) {
        if (region == 0) {
            region = home;
            ++gGame.playerCount;
        } else if (region == home) {
            // Only players in the home region count towards playerCount, and so towards the limit
            // of six.
            ++gGame.playerCount;
        }
        gWorld.currentRegion = region;
        gc::jockey* j = gWorld.newJockey(0, 0, gGame.racingCode == gc::kJumpsOnly, 0);
        if (j == nullptr) return false;
        setPlayerName(*j, name);
        j->number = static_cast<int>(gWorld.regionTables(region)->jockeys.size());
        // The world's ids were given out before the players joined: the player jockey takes its own.
        j->id = gc::world::globalRef(region, j->number);
        j->createMilestones();
        j->setAge(age);
        j->setPlayerBuild(isMale);
        j->isPlayerJockey = 1;
        gWorld.currentRegion = home;
        return true;
    }

    int number;
    const bool regionGiven = region != 0;
    if (regionGiven) {
        if (region == home) ++gGame.playerCount;
        const gc::regionRecord* tables = gWorld.regionTables(region);
        // In a region given by the caller the player comes right after the last trainer.
        number = (tables != nullptr ? static_cast<int>(tables->trainers.size()) : 0) + 1;
    } else {
        ++gGame.playerCount;
        region = home;
        // Home players are numbered from firstPlayerTrainer in order of joining: if that is 81,
        // the second player becomes 82.
        number = gWorld.firstPlayerTrainer + gGame.playerCount - 1;
    }
    gWorld.currentRegion = region;
    // A player in another region can join while playerCount is still 0, hence the minimum of 1.
    gc::trainer* t = gWorld.newTrainer(number, std::max(gGame.playerCount, 1), cash, 0);
    if (t == nullptr) return false;
    t->setRegion(region);
    setPlayerName(*t, name);
    t->setAge(age);
    joinPlayerStable(*t, region, number);
    if (gRules.isGameMode3or4() && !regionGiven) gRules.stockPlayerYard(*t);
    gWorld.currentRegion = home;
    if (gGame.gameMode == kManagerGameMode) giveStartingHorses(*t, horseCount, quality);
    if (gGame.gameMode == kManagerGameMode || gGame.gameMode == gc::kOwnerGameMode)
        t->letterNotice(kNoticeNewPlayer, gGame.today, nullptr);
    return true;
}

void placeOwnersWithTrainers() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        gc::regionRecord* tables = gWorld.regionTables(region);
        const int owners = static_cast<int>(tables->owners.size());
        const int trainers = static_cast<int>(tables->trainers.size());
        // Without trainers there is no position to draw.
        if (trainers == 0) continue;
        for (int j = 1; j <= owners; ++j) {
            gc::owner* o = tables->owners[static_cast<std::size_t>(j) - 1];
            // Owners without horses get no trainers here.
            if (o->horseCount() > 0) fillOwnerSlots(*o, region, j, owners, trainers);
        }
    }
}

void loadAllOwners() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) Ownerinit(region);
    gWorld.currentRegion = gGame.homeRegion;
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    // Must be read before any player owner is added, since it marks the first position after the
    // loaded owners.
    gWorld.firstPlayerOwner = home != nullptr ? static_cast<int>(home->owners.size()) + 1 : 1;
}

namespace {
// The block of days the hireable jockeys were last refreshed for; a new world has none.
int gLastHireBlock = -1;
}  // namespace

void refreshHireableJockeys(int day) {
    // Days 60 to 89 are all block 2, so repeated calls within them do nothing. Going back to an
    // earlier block refreshes too, because the test is for a different block, not a later one.
    const int block = day / kHireBlockDays;
    if (block == gLastHireBlock) return;
    gLastHireBlock = block;
    if (const gc::regionRecord* tables = gWorld.regionTables(gWorld.currentRegion))
        for (gc::jockey* j : tables->jockeys) j->refreshHireable();
}

// No day from 0 on falls in block -1, so the next call refreshes even if a new world starts in the
// same block as the last one.
void forgetHireableRefresh() { gLastHireBlock = -1; }
