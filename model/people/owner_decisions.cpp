// The owner's decisions: placing and moving its horses between trainers, the review of its
// horses and trainers, race-day questions, reactions to runs, answers to a player's requests
// and training enquiries.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/mailbox.h"
#include "model/news/newspaper.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kSlotMoveDraws = 16;
constexpr int kPlayerReviewDays = 50;
constexpr int kEnquiryPickLimit = 5;     // up to this many horses are named one by one
constexpr int kEnquiryShortDays = 14;
constexpr int kEnquiryLongDays = 21;
constexpr int kNoBestRelation = 999;
constexpr int kPrizeLevelB = 80000;
constexpr int kPrizeLevelC = 500000;
constexpr int kLoyaltyPrizeA = 250000;
constexpr int kLoyaltyPrizeB = 500000;
constexpr int kLoyaltyPrizeC = 1000000;

bool isPlayer(const gc::trainer* t) { return gWorld.isPlayerTrainer(t); }

// Horse ids count from 1, so id 5 is index 4. The slot must still hold this very horse, or the
// answer is null and transferHorse moves nothing.
horseSlot* slotOf(const gc::horse* h) {
    if (h == nullptr || h->id < 1 || static_cast<std::size_t>(h->id) > gWorld.horseSlots.size()) return nullptr;
    horseSlot* slot = gWorld.horseSlots[static_cast<std::size_t>(h->id) - 1];
    return slot != nullptr && slot->horse() == h ? slot : nullptr;
}

// The old trainer lets the horse go and the new one takes it; on a refusal the old trainer
// takes it back. True when the horse moved.
bool transferHorse(gc::horse* h, gc::trainer* from, gc::trainer* to) {
    // The slot is looked up before anything changes, so a horse without one keeps its trainer.
    // from may be null for a horse not yet placed.
    horseSlot* slot = slotOf(h);
    if (slot == nullptr || to == nullptr) return false;
    if (from != nullptr) from->removeHorse(h, 0, true);
    if (to->addHorse(slot, 0, false, nullptr)) return true;
    if (from != nullptr) from->addHorse(slot, 0, false, nullptr);
    return false;
}

int prizeTotal(const gc::horse* h) { return h != nullptr ? h->totalPrizeMoney() : 0; }

// The owner's test before taking a horse away for its form: it ran and was not placed last time.
bool inPoorForm(const gc::horse& h) {
    // -1 stands for no last run, and such a horse is not in poor form. A last figure of 2 is not
    // poor either; 0 or 5 is.
    if (h.daysSinceLastRun() == -1) return false;
    const int figure = h.lastFigureOfRecentCode();
    return figure < 1 || figure > 3;
}

// The paper tells of a horse an owner has moved from its trainer to a new one (a horse placed
// without one is not a move).
void tellMove(gc::owner* o, gc::horse* h, const gc::trainer* from, gc::trainer* to) {
    if (from == nullptr) return;
    const storyDraws draws(kNewsTrainerChange);
    gNews.writeTrainerChangeStory(h, o, to);
}

// A horse that won last time stays where it is when the owner moves horses in a block.
bool staysInBlockMove(const gc::horse& h) { return h.wonLastTime(); }

}  // namespace

// ---- placing horses -------------------------------------------------------------------------

gc::trainer* owner::placeHorse(gc::horse* h, gc::trainer* oldTrainer) {
    if (h == nullptr) return nullptr;
    const int prize = prizeTotal(h);
    gc::trainer* chosen = nullptr;
    // Tries the owner's slots in order, passing over player trainers and full yards. When no slot
    // is chosen the horse goes to a drawn trainer instead.
    for (int i = 1; i <= kOwnerTrainerSlots && chosen == nullptr; ++i) {
        gc::trainer* t = trainers[i - 1];
        if (t == nullptr || isPlayer(t) || !t->hasYardRoom(1)) continue;
        // Where one of the two prize tests holds, the slot is chosen 7 times in 8: 3/4, plus half
        // of the remaining quarter from the last draw. Otherwise the chance is one half.
        if (i == 1 && prize > horsesPrizeSum && randInt(4) != 0) chosen = t;
        else if (i == 3 && prize < horsesPrizeSum && randInt(4) != 0) chosen = t;
        else if (randInt(2) != 0) chosen = t;
    }
    if (chosen != nullptr) {
        if (!transferHorse(h, oldTrainer, chosen)) return nullptr;
        tellMove(this, h, oldTrainer, chosen);
        // The chosen trainer already has a slot, so just the old one's can fall free, and its
        // horses can be counted only after the move.
        clearTrainerIfEmpty(oldTrainer);
        return chosen;
    }
    return placeWithRandomTrainer(h, oldTrainer);
}

gc::trainer* owner::placeWithRandomTrainer(gc::horse* h, gc::trainer* oldTrainer) {
    gc::trainer* found = nullptr;
    for (int draw = 0; draw < kOwnerPlaceDraws && found == nullptr; ++draw) {
        gc::trainer* t = gRules.pickTrainerForHorse(h);
        if (t != nullptr && t->hasYardRoom(1)) found = t;
    }
    if (found == nullptr || !transferHorse(h, oldTrainer, found)) return nullptr;
    tellMove(this, h, oldTrainer, found);
    // With all slots taken, updateTrainerSlots weighs the two trainers' horse counts. With one
    // free the new trainer takes it, and the old one keeps its own while it has horses left.
    if (trainerCount() >= kOwnerTrainerSlots) updateTrainerSlots(oldTrainer, found);
    else addTrainerSlot(found);
    clearTrainerIfEmpty(oldTrainer);
    return found;
}

gc::trainer* owner::randomTrainerWithRoom() const {
    for (int draw = 0; draw < kOwnerPlaceDraws; ++draw) {
        gc::trainer* t = gRules.pickTrainerForHorse(nullptr);
        // Asks for room for a quarter of the owner's horses: 42 horses need 10 places, fewer than
        // 4 need none.
        if (t != nullptr && t->hasYardRoom(horseCount() / 4)) return t;
    }
    return nullptr;
}

gc::trainer* owner::otherTrainerWithRoom(const gc::trainer* t, int n, bool skipSome) const {
    for (gc::trainer* s : trainers) {
        if (s == nullptr || s == t || !s->hasYardRoom(n)) continue;
        // A suitable trainer is passed over one time in three, so null can come back although one
        // had room.
        if (skipSome && randInt(3) == 0) continue;
        return s;
    }
    return nullptr;
}

bool owner::moveToSlotTrainer(gc::horse* h) {
    gc::trainer* old = h->trainer();
    // The draws are limited because every slot may be empty, full or a player's. A refused
    // transfer ends the search at once.
    for (int draw = 0; draw < kSlotMoveDraws; ++draw) {
        gc::trainer* t = trainers[static_cast<std::size_t>(randInt(kOwnerTrainerSlots))];
        if (t == nullptr || t == old || isPlayer(t) || !t->hasYardRoom(1)) continue;
        if (!transferHorse(h, old, t)) return false;
        updateTrainerSlots(old, t);
        return true;
    }
    return false;
}

// ---- answers to the owner's letters ---------------------------------------------------------

bool owner::rehomeHorse(gc::horse* h) { return h != nullptr && placeHorse(h, h->trainer()) != nullptr; }

bool owner::moveHorseTo(gc::horse* h, gc::trainer* t) {
    if (h == nullptr) return true;
    gc::trainer* old = h->trainer();
    if (transferHorse(h, old, t)) updateTrainerSlots(old, t);
    return true;
}

int owner::moveAllFromTrainer(gc::trainer* from, gc::trainer* to) {
    int moved = 0;
    // Walks a copy, so the loop stays valid if a transfer changes the owner's list. The slots are
    // not touched here; removeAllFromTrainer updates them afterwards.
    const std::vector<gc::horse*> list = horses;
    for (gc::horse* h : list)
        if (h != nullptr && h->trainer() == from && transferHorse(h, from, to)) ++moved;
    if (moved > 0) {
        const storyDraws draws(kNewsOwnerMoves);
        gNews.writeOwnerMovesStory(this, from, to, moved);
    }
    return moved;
}

int owner::removeAllFromTrainer(gc::trainer* t) {
    const int n = horsesWith(t);
    if (n == 0) return 0;
    gc::trainer* target = otherTrainerWithRoom(t, 1, false);
    if (target == nullptr) target = randomTrainerWithRoom();
    if (target == nullptr) return 0;
    moveAllFromTrainer(t, target);
    updateTrainerSlots(t, target);
    return n;
}

// ---- the review of horses and trainers ------------------------------------------------------

int owner::moveHorses(int n, gc::trainer* from, gc::trainer* to) {
    std::vector<gc::horse*> list = horses;
    const int count = static_cast<int>(list.size());
    // Shuffles a copy by random swaps, so that the horses moved are a random pick and the owner's
    // list keeps its order. With no horses the loop does not run and nothing is drawn from an
    // empty range.
    for (int k = 0; k < 2 * count; ++k) {
        const int i = randInt(count);
        const int j = randInt(count);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
    int moved = 0;
    for (gc::horse* h : list) {
        if (moved >= n) break;
        if (h == nullptr || h->trainer() != from || staysInBlockMove(*h)) continue;
        if (transferHorse(h, from, to)) ++moved;
    }
    updateTrainerSlots(from, to);
    return moved;
}

// Works in three passes: the prize figures, then each horse with its trainer, then the owner's
// trainers against one another. The figures must come first, because placeHorse compares a horse's
// prize money with horsesPrizeSum.
void owner::reviewHorses() {
    horsesPrizeSum = 0;
    bestHorsePrize = 0;
    worstHorsePrize = kNoWorstPrize;
    for (const gc::horse* h : horses) {
        const int p = prizeTotal(h);
        horsesPrizeSum += p;
        bestHorsePrize = std::max(bestHorsePrize, p);
        worstHorsePrize = std::min(worstHorsePrize, p);
    }

    const std::vector<gc::horse*> list = horses;
    for (gc::horse* h : list) {
        if (h == nullptr) continue;
        gc::trainer* t = h->trainer();
        if (t == nullptr) {
            placeHorse(h, nullptr);
            continue;
        }
        const int slot = trainerIndex(t);
        if (slot == 0) {
            if (isPlayer(t)) {
                // A player's trainer without a slot is judged just on days divisible by 50, and
                // keeps the horse when its weighted reputation beats a drawn 40 to 50. At
                // satisfaction 3 a reputation of 50 counts as 60 and always passes.
                if (gGame.today % kPlayerReviewDays != 0) continue;
                if (weighBySatisfaction(t->reputation(), t) > 40 + randInt(11)) continue;
            }
            t->removeHorse(h, 0, true);
            gc::trainer* found = placeHorse(h, t);
            if (found == nullptr) {
                if (horseSlot* s = slotOf(h)) t->addHorse(s, 0, false, nullptr);
                if (trainerCount() < kOwnerTrainerSlots) addTrainerSlot(t);
            } else {
                updateTrainerSlots(t, found);
            }
            continue;
        }
        // What follows is for a player's trainer in a slot with no loyalty days left, and then
        // only half the time.
        if (trainerLoyaltyDays[slot - 1] != 0 || !isPlayer(t) || randInt(2) == 0) continue;
        const int r = trainerRelation[slot - 1];
        // The relation must be at or below a drawn bound of 31 to 40 and the horse in poor form.
        // The last draw makes a low relation riskier: 30 gives one chance in 6, 10 gives one in 2.
        if (r > 40 - randInt(10) || !inPoorForm(*h) || randInt(r / 5) != 0) continue;
        gc::trainer* other = otherTrainerWithRoom(t, 1, true);
        if (other == nullptr) continue;
        if (transferHorse(h, t, other)) {
            t->letterOwnerReview(kLetterHorseRemoval, this, h, 0);
            clearTrainerIfEmpty(t);
        }
    }

    if (trainerCount() < 2) return;
    int sum = 0;
    int best = 0;
    int bestRelation = 0;
    for (int i = 1; i <= kOwnerTrainerSlots; ++i) {
        if (trainers[i - 1] == nullptr) continue;
        const int r = trainerRelation[i - 1];
        sum += r;
        // Strictly greater, so a tie goes to the lower slot, and best stays 0 when every relation
        // is 0.
        if (r > bestRelation) {
            bestRelation = r;
            best = i;
        }
    }
    const int mean = sum / trainerCount();
    if (best == 0) return;
    for (int i = 1; i <= kOwnerTrainerSlots; ++i) {
        gc::trainer* t = trainers[i - 1];
        if (i == best || !isPlayer(t)) continue;
        const int s = satisfaction(t);
        // Relations of 80, 60 and 40 have a mean of 60, so the bound is 41 to 50 and the third
        // trainer is below it. With no loyalty days and satisfaction 1 it is left one time in 8.
        // At satisfaction 0 loyalty and relation do not count, and the chance is one half.
        const bool leaves = (trainerLoyaltyDays[i - 1] == 0 && trainerRelation[i - 1] < mean - randInt(10) - 10 &&
                             s == 1 && randInt(8) == 0) ||
                            (s == 0 && randInt(2) != 0);
        if (!leaves) continue;
        gc::trainer* to = trainers[best - 1];
        const int n = horsesWith(t);
        if (to == nullptr || n == 0 || !to->hasYardRoom(n)) continue;
        t->letterOwnerMove(kLetterHorseRemoval, this, to, n);
        moveHorses(n, t, to);
    }
}

// ---- race-day questions and reactions to runs -----------------------------------------------

void owner::askAboutRaces(const ownerRaceDays& days) {
    constexpr int kTomorrowRow = 2;
    for (gc::trainer* t : trainers) {
        if (!isPlayer(t)) continue;
        const std::vector<gc::horse*> list = horses;
        for (gc::horse* h : list) {
            if (h == nullptr || h->trainer() != t) continue;
            const int n = h->findEntry(kTomorrowRow);
            int day = 0;
            int race = 0;
            int meeting = 0;
            if (n == 0 || !h->entryAt(n, day, race, meeting)) continue;
            int raceType = 0;
            int featureRef = 0;
            if (!days.entryRace(kTomorrowRow, meeting, race, raceType, featureRef)) continue;
            const int g = gRules.groupLevel(raceType);
            // The chance is three in five for a group race, one in two for another feature race
            // and one in three for the rest.
            const bool asks = g != 0 ? randInt(5) <= 2 : featureRef != 0 ? randInt(2) == 0 : randInt(3) == 0;
            if (asks) t->letterRaceQuestion(kLetterRaceQuestion, this, h);
        }
    }
}

bool owner::reactToRun(int result, int raceType, int featureRace, int prize, gc::horse* h, int runners) {
    if (h == nullptr) return false;
    gc::trainer* t = h->trainer();
    const int i = trainerIndex(t);
    const bool player = isPlayer(t);
    const int raceClass = gRules.raceClass(raceType, 0, featureRace);
    // The weight of the race: class 1 gives 12, class 2 gives 6, class 7 gives 1.
    const int e = raceClass == 1 ? 12 : 8 - raceClass;
    // A runner that did not finish counts as last.
    const int place = result >= 1 ? result : runners;
    const bool last = place >= runners;

    if (featureRace != 0 && i != 0) {
        const int f = prize >= kPrizeLevelC ? 3 : prize >= kPrizeLevelB ? 2 : 1;
        if (place > 3) {
            // The division comes first: with 11 runners the bound is 3 * 2 = 6. Places 4 to 6
            // still raise the relation, 7 to 10 leave it alone, and 11 is last.
            if (place <= (runners / 3) * 2) {
                raiseRelation(i, f * ((e - 1) / 2));
            } else if (last) {
                lowerRelation(i, 1);
                if (randInt(2) != 0 && t != nullptr) t->letterRunReaction(kLetterRunCriticism, this, h);
            }
            return false;
        }
        if (place == 1 && randInt(2) != 0 && t != nullptr) t->letterRunReaction(kLetterRunPraise, this, h);
        // Winning a class 1 feature race worth 100000 has e = 12 and f = 2, so the relation rises
        // by 40 to 44, up to the cap of 100.
        raiseRelation(i, (e + randInt(3) + 12 - 4 * place) * f);
        // That same win gives 3 * 12 * 3 = 108, then 135 loyalty days, of which dailyUpdate takes
        // off one a day. The cap of 255 is the most the byte holds.
        int g = (4 - place) * e * 3;
        if (place == 1) g = static_cast<int>(g * 1.25);
        if (prize >= kLoyaltyPrizeA) g += 15;
        if (prize >= kLoyaltyPrizeB) g += 15;
        if (prize >= kLoyaltyPrizeC) g += 60;
        uint8_t& loyalty = trainerLoyaltyDays[i - 1];
        loyalty = static_cast<uint8_t>(std::min(kLoyaltyDaysMax, loyalty + std::max(0, g)));
        if (player && raceType == 12) return randInt(2 * place - 1 - (f == 2 ? 1 : 0)) == 0;
        return false;
    }
    if (i == 0) {
        // After a run without prize money, a horse whose trainer has no slot and is not a player's
        // tries for a slot trainer one time in three.
        if (prize == 0 && !player && randInt(3) == 0) moveToSlotTrainer(h);
        return false;
    }

    // From here the trainer has a slot, so t is not null. Such runs shift the relation just while
    // it is below a bound, which is lower for better races: 30 for class 1, 63 for class 7.
    if (trainerRelation[i - 1] < (22 - e) * 3) {
        // A class 2 winner adds 3 - 1 + 4 = 6, or 7. A class 2 runner that comes last costs 5 and
        // then 1 more.
        if (place <= 3) raiseRelation(i, e / 2 - place + 4 + randInt(2));
        else if (place < (runners / 3) * 2) lowerRelation(i, 1);
        else {
            lowerRelation(i, e / 2 + 2);
            if (last) lowerRelation(i, 1);
        }
    }
    if (place == 1 && randInt(20) == 0) {
        t->letterRunReaction(kLetterRunPraise, this, h);
        return false;
    }
    // The draw sets the field size needed: 10 or more runners always pass, 8 pass one time in
    // three, 7 or fewer never.
    if (last && randInt(3) + 7 < runners &&
        (randInt(20) == 0 || (gRules.isSellingOrClaiming(raceType) && randInt(2) == 0)))
        t->letterRunReaction2(kLetterRunPraise, this, h, place);
    return false;
}

// ---- a player's requests --------------------------------------------------------------------

bool owner::removeHorseOnRequest(gc::horse* h) {
    if (h == nullptr || h->trainer() == nullptr) return false;
    gc::trainer* t = h->trainer();
    bool all = false;
    const bool pending = t->mailbox() != nullptr && t->mailbox()->hasPendingRemoval(t, this, all, h);
    if (all) return false;
    const bool angry = randInt(16) == 0;
    // A removal already pending for this horse stops the request, unless the owner is angry,
    // because then it wants more than the one horse.
    if (!angry && pending) return false;
    const int slot = trainerIndex(t);
    if (slot != 0) {
        int r = trainerRelation[slot - 1];
        // A relation of 80 falls to 63 to 72 half the time, otherwise to 40, or one time in 8 to
        // 20. Anger sets it to 0.
        if (randInt(2) != 0) r = r - 8 - randInt(10);
        else r = randInt(8) == 0 ? r / 4 : r / 2;
        trainerRelation[slot - 1] = static_cast<int8_t>(angry ? 0 : std::max(0, r));
    }
    // An angry owner takes every horse away, not just the one asked about.
    if (angry) t->letterOwnerRemoval(kLetterRemovalConfirmation, this, nullptr, horsesWith(t), 0);
    else t->letterOwnerRemoval(kLetterRemovalConfirmation, this, nullptr, 1, h->id);
    return true;
}

int owner::removeAllOnRequest(gc::trainer* t) {
    if (t == nullptr) return 0;
    bool all = false;
    if (t->mailbox() != nullptr) t->mailbox()->hasPendingRemoval(t, this, all, nullptr);
    if (all) return 0;
    const int slot = trainerIndex(t);
    // A relation above 15 drops to 0 to 14. This comes before the horse count, so it happens even
    // when the trainer holds none of the owner's horses.
    if (slot != 0 && trainerRelation[slot - 1] > 15) trainerRelation[slot - 1] = static_cast<int8_t>(randInt(15));
    const int n = horsesWith(t);
    if (n == 0) return 0;
    t->letterOwnerRemoval(kLetterRemovalConfirmation, this, nullptr, n, 0);
    return n;
}

// ---- training enquiries ---------------------------------------------------------------------

int owner::chooseEnquirySlot(int age) const {
    int best = kNoBestRelation;
    int chosen = 0;
    for (int i = 1; i <= kOwnerTrainerSlots; ++i) {
        gc::trainer* t = trainers[i - 1];
        if (t == nullptr || randInt(25) == 0) continue;
        if (isPlayer(t) && trainerLoyaltyDays[i - 1] != 0) continue;
        // Age 0 means that any horse will do; otherwise the trainer needs an unraced one of that
        // age from this owner.
        if (age != 0 && t->unracedCountOf(this, age) == 0) continue;
        const int v = weighBySatisfaction(trainerRelation[i - 1], t);
        if (trainerRelation[i - 1] < best) {
            best = v;
            chosen = i;
        }
    }
    return chosen;
}

bool owner::enquireFromStable(gc::trainer* T) {
    // One enquiry at a time, because the owner has a single set of enquiry fields.
    if (T == nullptr || hasPendingEnquiry() || horses.empty()) return false;
    const int slot = chooseEnquirySlot(0);
    if (slot == 0) return false;
    gc::trainer* S = trainers[slot - 1];
    const int rT = weighBySatisfaction(T->reputation(), T);
    const int rS = weighBySatisfaction(S->reputation(), S);
    const int d = horsesWith(S);
    auto rand5 = [d] { return std::min(randInt(5) + 1, d); };
    int e = 0;
    // Rated at least as high as S, T is asked about one horse 3 times in 9, 1 to 5 of them 2 in 9,
    // and all d 4 in 9. More than 15 below, it is mostly one horse; in between, one horse half the
    // time.
    if (rT >= rS) {
        e = randInt(3) == 0 ? 1 : randInt(3) == 0 ? rand5() : d;
    } else if (rS - rT > 15) {
        e = randInt(5) == 0 ? rand5() : std::min(1, d);
    } else {
        e = randInt(2) == 0 ? std::min(1, d) : randInt(3) != 0 ? rand5() : d;
    }
    if (e == 0) return false;
    std::vector<int> ids;
    // Up to five horses are named in ids; for more the letter gets just the count, with ids empty.
    if (e <= kEnquiryPickLimit) {
        e = S->pickHorsesOf(e, this, ids, false, false);
        if (e == 0) return false;
    }
    enquiryFromTrainerId = S->id;
    enquiryToTrainerId = T->id;
    enquiryHorseCount = e;
    // 14 or 21 days, counted down by dailyUpdate. Set before the letter, which is given the same
    // number.
    enquiryDaysLeft = static_cast<uint8_t>(randInt(2) == 0 ? kEnquiryShortDays : kEnquiryLongDays);
    T->letterTrainingEnquiry(this, S, enquiryDaysLeft, ids, e);
    return true;
}

bool owner::enquireForUnraced(gc::trainer* T, int age) {
    if (T == nullptr || hasPendingEnquiry() || horses.empty()) return false;
    const int slot = chooseEnquirySlot(age);
    if (slot == 0) return false;
    gc::trainer* S = trainers[slot - 1];
    const int rT = weighBySatisfaction(T->reputation(), T);
    const int rS = weighBySatisfaction(S->reputation(), S);
    std::vector<gc::horse*> pool;
    for (gc::horse* h : horses)
        if (h != nullptr && h->trainer() == S && h->age() == age && h->isUnraced()) pool.push_back(h);
    const int d = static_cast<int>(pool.size());
    // One horse is the base. A lower rated T may be asked about two; one rated at least as high is
    // offered the whole pool in 5 cases of 9.
    int e = std::min(1, d);
    if (rT < rS) {
        if (randInt(5) == 0) e = std::min(d, randInt(2) + 1);
    } else if (randInt(3) != 0) {
        e = d;
        if (randInt(6) == 0) e = std::min(d, randInt(5) + 1);
    }
    if (e == 0) return false;
    std::vector<int> ids;
    if (e <= kEnquiryPickLimit) {
        // e distinct unraced horses of that age, drawn at random.
        for (int k = 0; k < e; ++k) {
            // e is never more than the pool held, so each draw still finds a horse, and erasing
            // the pick keeps it from being named twice.
            const std::size_t pick = static_cast<std::size_t>(randInt(static_cast<int>(pool.size())));
            ids.push_back(pool[pick]->id);
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    enquiryFromTrainerId = S->id;
    enquiryToTrainerId = T->id;
    enquiryHorseCount = e;
    enquiryDaysLeft = static_cast<uint8_t>(randInt(2) == 0 ? kEnquiryShortDays : kEnquiryLongDays);
    T->letterTrainingEnquiry(this, S, enquiryDaysLeft, ids, e);
    return true;
}

}  // namespace gc
