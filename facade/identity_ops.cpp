// GameFacade's player identity checks, the jockey career's ride offers and reputation, and the
// player trainers' achievement tables.
#include <string>

#include "facade/game_facade.h"
#include "facade/views/people_views.h"
#include "facade/views/small_views.h"
#include "model/engine/race_engine.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace {

// Today is row 1 of the entries window, which the booking grid and the offers use.
constexpr int kToday = 1;
constexpr const char* kJockeyRefText = "#jokRef param error";
constexpr int kTextNoReport = 3;

// Reputation bands: 1 from 8000 points, 2 from 7000, 3 from 6000, 0 below.
constexpr int kBandOneFrom = 8000;
constexpr int kBandTwoFrom = 7000;
constexpr int kBandThreeFrom = 6000;

// Player jockey N is the N-th jockey counted from the end of the home region's list. Without
// anyMode only the jockey career has player jockeys.
gc::jockey* playerJockey(int player, bool anyMode) {
    if (!anyMode && gGame.gameMode != gc::kJockeyCareerMode) return nullptr;
    if (!GameFacade::isPlayerRef(player)) return nullptr;
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr) return nullptr;
    const int size = static_cast<int>(home->jockeys.size());
    if (player > size) return nullptr;
    return home->jockeys[static_cast<std::size_t>(size - player)];
}

// A jockey by id; none for id 0 or one that names nobody (the world answers its null jockey).
gc::jockey* jockeyOf(int jockeyId) {
    if (jockeyId < 1 || !gWorld.isJockeyRef(jockeyId)) return nullptr;
    gc::jockey* j = gWorld.jockey(jockeyId);
    return j != gWorld.nullJockey() ? j : nullptr;
}

gc::trainer* trainerOf(int trainerId) {
    return trainerId >= 1 && gWorld.isTrainerRef(trainerId) ? gWorld.trainer(trainerId) : nullptr;
}

const gc::milestonesRecord* achievementsOf(int trainerId) {
    const gc::trainer* t = trainerOf(trainerId);
    return t != nullptr ? t->milestonesRecordOf() : nullptr;
}

}  // namespace

// ---- identity checks ------------------------------------------------------------------------

int GameFacade::playerTrainerId(int player) {
    if (gWorld.playerTrainerCount() == 0 || gWorld.firstPlayerTrainer < 1) return 0;
    const gc::trainer* t = playerTrainer(player);
    return t != nullptr ? t->id : 0;
}

bool GameFacade::isPlayerTrainer(int trainerId, int player) {
    const int id = playerTrainerId(player);
    return id != 0 && id == trainerId;
}

int GameFacade::playerOfTrainer(int trainerId) {
    if (trainerId == 0) return 0;
    for (int n = 1; n <= gGame.playerCount; ++n)
        if (isPlayerTrainer(trainerId, n)) return n;
    return 0;
}

int GameFacade::playerOfHorse(int horseId) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    if (h == nullptr || h->trainer() == nullptr) return 0;
    return playerOfTrainer(h->trainer()->id);
}

bool GameFacade::isPlayersHorse(int horseId) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    return h != nullptr && h->isPlayerHorse();
}

const char* GameFacade::todaysRideNote(int horseId, int* jockeyId) {
    if (jockeyId != nullptr) *jockeyId = 0;
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
    if (t == nullptr || !gWorld.isPlayerTrainer(t)) return nullptr;
    // The newest note wins: a horse runs once a day.
    for (int n = t->rideNoteCount(); n >= 1; --n) {
        const gc::RideNote* note = t->rideNote(n);
        if (note == nullptr || note->horseId != horseId || note->day != gGame.today || note->year != gGame.yearNumber)
            continue;
        if (jockeyId != nullptr) *jockeyId = note->jockeyId;
        return note->text.c_str();
    }
    return nullptr;
}

int GameFacade::isPlayerOwner(int ownerId) {
    if (ownerId < 1 || !gWorld.isOwnerRef(ownerId)) return 0;
    const gc::owner* o = gWorld.owner(ownerId);
    return o != nullptr ? o->isPlayerOwner : 0;
}

bool GameFacade::isPlayerOwnerOf(int /*ownerId*/, int /*player*/) { return false; }

int GameFacade::playerOfHorseOwner(int /*horseId*/) { return 0; }

int GameFacade::playerOwnerId(int player) {
    if (!isPlayerRef(player) || gWorld.firstPlayerOwner < 1) return 0;
    const gc::owner* o = gWorld.regionOwner(gGame.homeRegion, gWorld.firstPlayerOwner + player - 1);
    return o != nullptr ? o->id : 0;
}

int GameFacade::playerJockeyId(int player) {
    const gc::jockey* j = playerJockey(player, false);
    return j != nullptr ? j->id : 0;
}

int GameFacade::playerOfJockey(int jockeyId) {
    if (jockeyId == 0 || gGame.gameMode != gc::kJockeyCareerMode) return 0;
    for (int n = 1; n <= gGame.playerCount; ++n)
        if (const gc::jockey* j = playerJockey(n, false); j != nullptr && j->id == jockeyId) return n;
    return 0;
}

bool GameFacade::isForeignRegion(int region) { return region != gGame.homeRegion; }

int GameFacade::yardPosition(int horseId) {
    const gc::horse* h = horseId > 0 ? gWorld.horse(horseId) : nullptr;
    if (h == nullptr || h->trainer() == nullptr) return 0;
    return h->trainer()->yardIndexOf(h);
}

int GameFacade::ownerRelationLevel(int ownerId, int trainerId) {
    if (ownerId < 1 || !gWorld.isOwnerRef(ownerId)) return 0;
    const gc::owner* o = gWorld.owner(ownerId);
    const gc::trainer* t = trainerOf(trainerId);
    if (o == nullptr || t == nullptr) return 0;
    return relationLevelOf(o->relationWith(t));
}

// ---- the jockey career ----------------------------------------------------------------------

int GameFacade::rideOffer(int player, int raceNumber, int runner, int* value) {
    int expected = 0;
    const gc::jockey* j = playerJockey(player, false);
    const int state = j != nullptr ? j->offerState(raceNumber, runner, expected) : 0;
    if (value != nullptr) *value = expected;
    return state;
}

int GameFacade::bookedRideCount(int player, int* racesWithOffers) {
    int races = 0;
    int booked = 0;
    if (const gc::jockey* j = playerJockey(player, false)) j->countOffers(kToday, races, booked);
    if (racesWithOffers != nullptr) *racesWithOffers = races;
    return booked;
}

int GameFacade::offersSummary(int player, int* racesWithOffers, int* bookedRides) {
    int races = 0;
    int booked = 0;
    int offers = 0;
    if (const gc::jockey* j = playerJockey(player, false)) offers = j->countOffers(kToday, races, booked);
    if (racesWithOffers != nullptr) *racesWithOffers = races;
    if (bookedRides != nullptr) *bookedRides = booked;
    return offers;
}

bool GameFacade::bookedRide(int player, int k, int* meeting, int* raceNumber, int* runner) {
    const gc::jockey* j = playerJockey(player, false);
    int m = 0, r = 0, n = 0, expected = 0;
    if (j == nullptr || !j->findAcceptedRide(k, kToday, m, r, n, expected)) return false;
    if (meeting != nullptr) *meeting = m;
    if (raceNumber != nullptr) *raceNumber = r;
    if (runner != nullptr) *runner = n;
    return true;
}

bool GameFacade::findBookedRunner(int player, int meeting, int raceNumber, int* runner) {
    const gc::jockey* j = playerJockey(player, true);
    int n = 0;
    if (j == nullptr || j->rideInRace(kToday, meeting, raceNumber, n) == 0) return false;
    if (runner != nullptr) *runner = n;
    return true;
}

int GameFacade::acceptRideOffer(int player, int meeting, int raceNumber, int runner) {
    gc::jockey* j = playerJockey(player, true);
    return j != nullptr ? j->acceptOffer(kToday, meeting, raceNumber, runner) : 0;
}

bool GameFacade::bookPlayerJockey(RaceDayData* block, int player, int meeting, int raceNumber, int runner) {
    gc::jockey* j = playerJockey(player, true);
    gc::day* today = gEntries.firstDay();
    gc::meetingRace* mr = today != nullptr ? today->raceAt(meeting, raceNumber) : nullptr;
    if (j == nullptr || mr == nullptr || !mr->valid(runner)) return false;
    const auto at = static_cast<std::size_t>(runner);
    if (at >= mr->race.jockeys.size()) return false;
    gc::jockey* previous = mr->race.jockeys[at];
    if (previous != nullptr && previous != gWorld.nullJockey() && previous != j)
        previous->cancelBooking(kToday, meeting, raceNumber);
    mr->race.jockeys[at] = j;
    const gc::horse* h = mr->runnerHorse(runner);
    j->setBooking(kToday, meeting, raceNumber, h != nullptr ? h->id : 0);
    if (block != nullptr && meeting >= 1 && meeting < kBlockMeetingEntries && raceNumber >= 1 &&
        raceNumber < kBlockRaceEntries && runner < kBlockRunnerEntries)
        block->meetings[meeting].races[raceNumber].jockeyId[runner] = j->id;
    return true;
}

int GameFacade::reputationLevel(int jockeyId) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr ? j->reputationLevel() : 0;
}

int GameFacade::reputationBand(int jockeyId) {
    const gc::jockey* j = jockeyOf(jockeyId);
    if (j == nullptr) return 0;
    const int points = j->player.reputation;
    if (points >= kBandOneFrom) return 1;
    if (points >= kBandTwoFrom) return 2;
    if (points >= kBandThreeFrom) return 3;
    return 0;
}

int GameFacade::reputationThreshold(int /*jockeyId*/, int level, bool upper) {
    return gc::jockey::reputationForLevel(level, upper);
}

int GameFacade::bandThreshold(int /*jockeyId*/, int band) { return gc::jockey::reputationForTier(band); }

bool GameFacade::canClaim(int jockeyId, int code) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr && (code == 0 || code == 1) && j->isApprenticeOfCode(code);
}

int GameFacade::retainerOf(int jockeyId) {
    const gc::jockey* j = jockeyOf(jockeyId);
    return j != nullptr ? j->retainerIdOrZero() : 0;
}

bool GameFacade::rideReport(int jockeyId, RideReport* out) {
    static std::string line1;
    static std::string line2;
    if (out == nullptr) return false;
    *out = RideReport{};
    line1.clear();
    line2.clear();
    if (jockeyId < 1) {
        out->error = kJockeyRefText;
        return false;
    }
    const gc::jockey* j = jockeyOf(jockeyId);
    if (j == nullptr || j->lastRide.horse == nullptr) {
        out->error = loc_text(kTextNoReport);
        return false;
    }
    j->rideReport(line1, line2, gc::rulesRideTexts());
    out->line1 = line1.c_str();
    out->line2 = line2.c_str();
    return true;
}

// ---- achievements ---------------------------------------------------------------------------

int GameFacade::achievementSlots(int trainerId) {
    return achievementsOf(trainerId) != nullptr ? gc::kMilestoneCount : 0;
}

int GameFacade::achievementsReached(int trainerId) {
    const gc::milestonesRecord* m = achievementsOf(trainerId);
    return m != nullptr ? m->reachedCount() : 0;
}

int GameFacade::achievementTotal(int trainerId) { return achievementSlots(trainerId); }

int GameFacade::achievementsLeft(int trainerId) {
    return achievementTotal(trainerId) - achievementsReached(trainerId);
}

bool GameFacade::achievementPending(int trainerId, int n) {
    const gc::milestonesRecord* m = achievementsOf(trainerId);
    const gc::milestoneSlot* s = m != nullptr ? m->milestone(n - 1) : nullptr;
    return s != nullptr && s->reached != 0 && s->isNew != 0;
}

void GameFacade::clearAchievementPending(int trainerId, int n) {
    gc::trainer* t = trainerOf(trainerId);
    gc::milestonesRecord* m = t != nullptr ? t->milestonesRecordOf() : nullptr;
    if (gc::milestoneSlot* s = m != nullptr ? m->milestone(n - 1) : nullptr) s->isNew = 0;
}

namespace {

const gc::milestonesRecord* jockeyAchievementsOf(int jockeyId) {
    const gc::jockey* j = jockeyId != 0 && gWorld.isJockeyRef(jockeyId) ? gWorld.jockey(jockeyId) : nullptr;
    return j != nullptr ? j->milestones.get() : nullptr;
}

bool fillAchievement(const gc::milestonesRecord* m, int n, MilestoneView& out) {
    const gc::milestoneSlot* s = m != nullptr ? m->milestone(n - 1) : nullptr;
    if (s == nullptr) return false;
    out.achieved = s->reached;
    out.title = gc::milestonesRecord::title(n - 1);
    out.day = s->day;
    out.year = s->year;
    out.value = s->value;
    return true;
}

}  // namespace

int GameFacade::jockeyAchievementsPossible(int jockeyId) {
    return jockeyAchievementsOf(jockeyId) != nullptr ? gc::kMilestoneCount : 0;
}

bool GameFacade::getTrainerAchievement(int trainerId, int n, MilestoneView& out) {
    return fillAchievement(achievementsOf(trainerId), n, out);
}

bool GameFacade::getJockeyAchievement(int jockeyId, int n, MilestoneView& out) {
    return fillAchievement(jockeyAchievementsOf(jockeyId), n, out);
}
