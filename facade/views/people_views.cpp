// Filling the trainer, jockey and owner views from the world's people.
#include "facade/views/people_views.h"

#include <algorithm>
#include <vector>

#include "facade/game_settings.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace {

// Copies trainers, jockeys and owners out of the global world into plain view structs for the
// screens. The player fillers only work out which person a player number means, then hand over to
// the trainer or jockey filler, so the copying itself lives in one place per kind of person. Ids
// are checked before the view is written, so a filler that returns false leaves the view as it
// was. The results depend on gWorld, gGame, gRules and, for one trainer figure, gameSettings. Some
// fields, such as the stable, are pointers into the model and not copies.
constexpr const char* kNoTrainerName = "0ERROR";
constexpr int kTextLocationLevel = 621;
constexpr int kStandingMax = 10000;
constexpr int kServiceLevelScale = 200;
constexpr int kRelationStep = 20;
constexpr int kRelationTopLevel = 4;

const char* regionNameOf(int region) { return gRules.regionName(region); }

// Share of v in the full scale m, with the fraction dropped. A zero scale gives 0, so percent is
// never asked to work with a maximum of 0.
int pct(int m, int v) { return m == 0 ? 0 : static_cast<int>(gRules.percent(m, v)); }

// Rows of the season record (runs, places, wins) of group levels 1..3 per code.
void fillSeasonRows(int32_t (&rows)[3][8], const gc::lifeForm& record) {
    // The eight columns hold two blocks of four, one per code: code 0 writes columns 0 to 2 and
    // code 1 writes 4 to 6. Level 2 of code 1, for example, goes to column 4 * 1 + 2 - 1 = 5.
    // Columns 3 and 7 are not written here, so the caller must have cleared them; the owner view
    // puts a count of its own in column 7 of the last row.
    for (int c = 0; c < 2; ++c) {
        for (int slot = 1; slot <= 3; ++slot) {
            int runs = 0, places = 0, wins = 0;
            record.groupRecord(runs, places, wins, slot, c, false);
            const int col = 4 * c + slot - 1;
            rows[0][col] = runs;
            rows[1][col] = places;
            rows[2][col] = wins;
        }
    }
}

// Lays a table of M rows out end to end: with 25 seasons per row, season 3 of row 1 lands at index
// 25 + 3 = 28. The destination is a bare pointer with no length check, so it must have room for N
// * M values.
template <std::size_t N, std::size_t M>
void copyHistory(int32_t* dst, const std::array<std::array<int32_t, N>, M>& src) {
    for (std::size_t c = 0; c < M; ++c)
        for (std::size_t k = 0; k < N; ++k) dst[c * N + k] = src[c][k];
}

// Overload for a history with a single row; the type of the source array picks between the two.
// The destination needs room for N values.
template <std::size_t N>
void copyHistory(int32_t* dst, const std::array<int32_t, N>& src) {
    std::copy(src.begin(), src.end(), dst);
}

template <class Person>
void milestoneCounts(const Person& p, int32_t& count, int32_t& achieved) {
    // Person is a pointer type here, and this conversion turns it into a plain record pointer. A
    // null record reports 0 of 0 milestones, so a count of 0 tells the reader that there is no
    // record.
    const gc::milestonesRecord* m = p;
    count = m != nullptr ? gc::kMilestoneCount : 0;
    achieved = m != nullptr ? m->reachedCount() : 0;
}

}  // namespace

int viewYearsOfHistory() { return std::clamp(gGame.yearNumber, 0, gc::kSeasonHistory); }

// Steps of 20 give one level each: 0 to 19 is level 1, 45 is 45 / 20 + 1 = 3, and the cap keeps
// 100 at 5 where the division alone would give 6. A relation of -20 or less would fall below level
// 1, so callers raise negative values to 0 first.
int relationLevelOf(int relation) { return std::min(relation / kRelationStep, kRelationTopLevel) + 1; }

bool fillTrainerView(TrainerView& out, int trainerId) {
    const bool noTrainer = trainerId == 0;
    // For id 0 only the id and the name are replaced below; the cash, yard, records and the rest
    // are those of trainer 1.
    gc::trainer* t = gWorld.trainer(noTrainer ? 1 : trainerId);
    if (t == nullptr) return false;
    // Clearing first matters when a view is reused: the yard and breeding counts below are
    // incremented from 0, and the stable fields are skipped for a trainer without a stable.
    out = TrainerView{};
    out.id = noTrainer ? 0 : t->id;
    out.name = noTrainer ? kNoTrainerName : t->nameOrNull();
    out.stableId = t->stableId();
    out.stable = t->stable();
    out.region = t->region;
    out.regionName = regionNameOf(t->region);
    out.kindFlag = t->flatTrainer;
    // The conditional operator binds last, so the whole "or" expression is its test. The result is
    // 1 for a trainer whose flat flag is 0, and also for a player's trainer unless the game is
    // flat only.
    out.mixedCode = t->flatTrainer == 0 || (t->isPlayer() && gGame.racingCode != gc::kFlatOnly) ? 1 : 0;
    out.cash = t->cash();
    const int level = t->stableGrade();
    // Grades 1 to 3 select texts 622 to 624. Other grades leave a null pointer, which the reader
    // of the view must expect.
    out.locationText = level >= 1 && level <= 3 ? loc_text(kTextLocationLevel + level) : nullptr;
    out.age = t->age();
    out.recordBlockB[0] = t->spareA;
    out.recordBlockB[1] = t->stewardsPenalties;
    out.recordBlockB[2] = t->suspensionDays;
    out.recordBlockB[3] = t->banDays;
    // Each figure takes two neighbouring slots, one per code, so season wins of code 1 are at 4 +
    // 1 = 5. The owner view uses the same order, but the jockey view does not: its slots 4 and 5
    // hold career rides. Code that reads these slots must know which view it has.
    for (int c = 0; c < 2; ++c) {
        out.perCodeCounters[0 + c] = t->careerPrizeMoney[c];
        out.perCodeCounters[2 + c] = t->seasonPrizeMoney[c];
        out.perCodeCounters[4 + c] = t->seasonWins[c];
        out.perCodeCounters[6 + c] = t->seasonRuns[c];
        out.perCodeCounters[8 + c] = t->careerWins[c];
        out.perCodeCounters[10 + c] = t->careerRuns[c];
    }
    out.yearsOfHistory = viewYearsOfHistory();
    copyHistory(out.historyA, t->winsBySeason);
    copyHistory(out.historyB, t->runsBySeason);
    copyHistory(out.historyC, t->yardSizeBySeason);
    copyHistory(out.historyD, t->rankBySeason);
    out.firstJockeyId = t->firstJockey() != nullptr ? t->firstJockey()->id : 0;
    out.claimingJockeyId = t->claimingJockey() != nullptr ? t->claimingJockey()->id : 0;
    out.yardCount = t->yardSize();
    // Only the value 1 counts as out to grass; other values fall into the training count, so the
    // two counts add up to the number of yard entries.
    for (const gc::yardEntry& e : t->yard) {
        if (e.turnedOut == 1) ++out.outToGrassCount;
        else ++out.inTrainingCount;
    }
    out.capacity = t->yardCapacity();
    out.trainerValue = t->spareC;
    out.stableValue = t->stable() != nullptr ? t->stable()->value() : 0;
    for (int k = 0; k < 2; ++k) {
        out.silksPattern[k] = t->silks[0][k];
        out.silksColours[k] = t->silks[1][k];
    }
    out.seasonFines = t->stewardsPenalties;
    out.fineByte = t->suspensionDays;
    out.banDays = t->banDays;
    if (const gc::stable* s = t->stable()) {
        for (int n = 1; n <= 3; ++n) out.facility[n - 1] = s->facility(n);
        out.serviceA = s->staffingLevel;
        out.serviceB = s->staffGrade;
        // The care level is multiplied by 200 while the decimal odds setting is on, so level 3
        // shows as 600, and as 3 otherwise.
        out.serviceLevel = s->careLevel * (gameSettings.decimalOdds != 0 ? kServiceLevelScale : 1);
    }
    out.foalCount = t->foalCount();
    out.breedingCount = t->studListSize();
    for (const gc::studListEntry& e : t->studList) {
        if (e.horse == nullptr) continue;
        // The marked test comes first, so a marked mare adds to the flagged count and never to the
        // covered one. Entries without a horse add to neither, though breedingCount is taken from
        // the list size.
        if (e.horse->connections.marked != 0) {
            ++out.breedingFlagged;
        } else if (e.horse->isFemale()) {
            int days = 0, inFoal = 0, text = 0;
            e.horse->breedingStatus(days, inFoal, text);
            // A nonzero day count is what makes a mare count as covered; the other two results are
            // not used.
            if (days != 0) ++out.maresCovered;
        }
    }
    fillSeasonRows(out.seasonCounters, *t);
    out.notableWinCount = t->bigWinCount();
    out.prestigePercent = static_cast<uint8_t>(pct(gc::kMaxPrestige, t->prestige));
    out.letterCount = t->letterCount();
    out.unreadLetters = t->unreadLetterCount();
    out.mailFlag = t->hasUnreadLetterToday() ? 1 : 0;
    milestoneCounts(t->milestonesRecordOf(), out.milestoneCount, out.milestonesAchieved);
    out.statusListSize = t->watchCount();
    return true;
}

// Unlike the trainer and owner fillers, this one does not clear the view first, so it has to
// assign every field itself. A field added to JockeyView needs a line here, or a reused view will
// show the previous jockey's value.
bool fillJockeyView(JockeyView& out, int jockeyId) {
    if (jockeyId < 0 || !gWorld.isJockeyRef(jockeyId)) return false;
    const gc::jockey* j = gWorld.jockey(jockeyId);
    if (j == nullptr) return false;
    out.id = j->id;
    out.name = j->nameOrNull();
    out.region = j->region;
    out.regionName = regionNameOf(j->region);
    out.age = j->age();
    for (int c = 0; c < 2; ++c) {
        out.perCodeCounters[0 + c] = j->careerPrize[c];
        out.perCodeCounters[2 + c] = j->seasonPrize[c];
        out.perCodeCounters[4 + c] = j->careerRides[c];
        out.perCodeCounters[6 + c] = j->seasonRides[c];
        out.perCodeCounters[8 + c] = j->careerWins[c];
        out.perCodeCounters[10 + c] = j->seasonWins[c];
    }
    out.yearsOfHistory = viewYearsOfHistory();
    copyHistory(out.historyA, j->winsBySeason);
    copyHistory(out.historyB, j->ridesBySeason);
    copyHistory(out.historyC, j->rankBySeason);
    out.recordBlockB[0] = j->isApprentice;
    out.recordBlockB[1] = j->seasonPenalties;
    out.recordBlockB[2] = j->daysSinceRide[0];
    out.recordBlockB[3] = j->daysSinceRide[1];
    out.weightValue = j->ridingWeight;
    out.retainingTrainerId = j->retainer != nullptr ? j->retainer->id : 0;
    out.attachedTrainerId = j->attachedTrainer != nullptr ? j->attachedTrainer->id : 0;
    out.claimAllowance[0] = j->claimAllowance(0);
    out.claimAllowance[1] = j->claimAllowance(1);
    out.jockeyValueB = j->retainerFee;
    out.jockeyValueA = j->weeklyRetainer;
    out.jockeyValueC = j->rideFee;
    // The offset is part of the scale: a raw obedience of 10 becomes 13 out of 13, and a raw 0
    // still gives 3 out of 13. Skill and honesty work the same way with offsets 2 and 5 on scales
    // of 12 and 15.
    out.skillB = static_cast<uint8_t>(pct(13, j->obedience + 3));
    out.skillA = static_cast<uint8_t>(pct(12, j->skill + 2));
    out.skillC = static_cast<uint8_t>(pct(15, j->honesty + 5));
    out.firstRecordValue = j->baseWeight;
    // Zeroes the whole table because fillSeasonRows leaves columns 3 and 7 alone.
    for (auto& row : out.seasonCounters) std::fill(std::begin(row), std::end(row), 0);
    fillSeasonRows(out.seasonCounters, *j);
    out.notableWinCount = j->bigWinCount();
    out.isFlatJockey = j->isJumpsJockey == 0 ? 1 : 0;
    out.letterCount = j->letterCount();
    out.unreadLetters = j->unreadLetterCount();
    out.mailFlag = 0;
    milestoneCounts(j->milestones.get(), out.milestoneCount, out.milestonesAchieved);
    out.standing = j->player.reputation;
    // A previous reputation of 0 or less stands for no earlier figure, and the current standing is
    // used in its place.
    out.bestStanding = j->player.previousReputation > 0 ? j->player.previousReputation : out.standing;
    out.standingMax = kStandingMax;
    out.standingPercent = gRules.percent(kStandingMax, out.standing);
    return true;
}

bool fillPlayerJockeyView(JockeyView& out, int player) {
    if (player < 1 || player > gGame.playerCount) return false;
    const gc::regionRecord* r = gWorld.regionTables(gGame.homeRegion);
    if (r == nullptr) return false;
    // Positions in the region's list start at 1 and players count back from its end: with 40
    // jockeys, player 1 is number 40 and player 2 is number 39. A list shorter than the player
    // number gives n below 1 and is refused.
    const int n = static_cast<int>(r->jockeys.size()) - player + 1;
    if (n < 1) return false;
    return fillJockeyView(out, gc::world::globalRef(gGame.homeRegion, n));
}

bool fillPlayerView(TrainerView* trainerOut, JockeyView* jockeyOut, int player) {
    if (player < 1 || player > gGame.playerCount) return false;
    if (gGame.gameMode == gc::kJockeyCareerMode) {
        // Only the view that the game mode calls for has to be supplied; the other pointer may be
        // null. In the jockey career a valid player number is otherwise ignored and jockey 1 is
        // taken.
        if (jockeyOut == nullptr) return false;
        return fillPlayerJockeyView(*jockeyOut, 1);
    }
    if (trainerOut == nullptr) return false;
    // Player trainers sit next to each other from firstPlayerTrainer on, so if that is 30, player
    // 2 is trainer 31 of the home region.
    const int n = gWorld.firstPlayerTrainer + player - 1;
    return fillTrainerView(*trainerOut, gc::world::globalRef(gGame.homeRegion, n));
}

bool fillOwnerView(OwnerView& out, int ownerId) {
    if (ownerId == 0 || !gWorld.isOwnerRef(ownerId)) return false;
    const gc::owner* o = gWorld.owner(ownerId);
    if (o == nullptr) return false;
    out = OwnerView{};
    out.id = o->id;
    out.name = o->nameOrNull();
    out.region = o->region;
    out.regionName = regionNameOf(o->region);
    out.isFlatOwner = o->racesFlat;
    out.mixedCode = o->racesFlat == 0 || (o->isPlayerOwner != 0 && gGame.racingCode != gc::kFlatOnly) ? 1 : 0;
    for (int k = 0; k < 3; ++k) {
        const gc::trainer* t = o->trainers[static_cast<std::size_t>(k)];
        out.trainerIds[k] = t != nullptr ? t->id : 0;
        // An empty slot counts as a relation of 80.
        const int relation = t != nullptr ? o->trainerRelation[static_cast<std::size_t>(k)] : 80;
        // Raising a negative relation to 0 keeps the level within 1 to 5. The 80 of an empty slot
        // gives 80 / 20 + 1, the top level 5.
        out.relationLevel[k] = static_cast<uint8_t>(relationLevelOf(std::max(relation, 0)));
    }
    out.mainTrainerId = o->preferredJockey != nullptr ? o->preferredJockey->id : 0;
    out.cash = o->cash;
    out.age = o->age();
    out.recordBlockB[0] = o->reservedStat;
    out.recordBlockB[1] = o->dayCounterA[0];
    out.recordBlockB[2] = o->dayCounterA[1];
    out.recordBlockB[3] = o->dayCounterB[0];
    for (int c = 0; c < 2; ++c) {
        out.perCodeCounters[0 + c] = o->careerPrize[c];
        out.perCodeCounters[2 + c] = o->seasonPrize[c];
        out.perCodeCounters[4 + c] = o->seasonWins[c];
        out.perCodeCounters[6 + c] = o->seasonRuns[c];
        out.perCodeCounters[8 + c] = o->careerWins[c];
        out.perCodeCounters[10 + c] = o->careerRuns[c];
    }
    out.yearsOfHistory = viewYearsOfHistory();
    copyHistory(out.historyA, o->winsBySeason);
    copyHistory(out.historyB, o->runsBySeason);
    copyHistory(out.historyC, o->horsesBySeason);
    copyHistory(out.historyD, o->rankBySeason);
    out.horseCount = o->horseCount();
    for (int k = 0; k < 2; ++k) {
        out.ownerValues[k] = o->silksColours[0][static_cast<std::size_t>(k)];
        out.ownerValues[k + 2] = o->silksColours[1][static_cast<std::size_t>(k)];
    }
    // View slots count from 1 while the model's list counts from 0, so horse 1 is read from index
    // 0 and slot 0 stays 0. The second limit protects the array of 514 entries; horseCount itself
    // is not cut, so a reader looping over the ids must apply the same limit.
    for (int n = 1; n <= out.horseCount && n <= kOwnerViewMaxHorses; ++n) {
        const gc::horse* h = o->horses[static_cast<std::size_t>(n) - 1];
        out.horseIds[n] = h != nullptr ? h->id : 0;
    }
    fillSeasonRows(out.seasonCounters, *o);
    // Must come after fillSeasonRows only in the sense that both share the table: column 7 is free
    // because the level columns of code 1 end at 6.
    out.seasonCounters[2][7] = o->bigWinCount();
    return true;
}
