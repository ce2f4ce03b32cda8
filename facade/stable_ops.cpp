// The player's own stable: each horse's training, breeding pairs, the vet's diagnosis, retained
// and claiming jockeys, the autobook flag and racing colours.
#include <cstdint>

#include "facade/facade_state.h"
#include "facade/game_facade.h"
#include "facade/stable_ops_shared.h"
#include "facade/views/people_views.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"
#include "model/core/random.h"

namespace {

// Bounds both the training types cycled through and the special regimes accepted.
constexpr int kTrainingKinds = 3;
constexpr int kRegimeNeedingFacility = 3;   // jumps schooling needs the schooling ground
constexpr int kLedgerCoveringFee = 1062;
constexpr int kMaxIntensity = 100;
constexpr int kMaxCountdown = 255;           // the countdown is a byte

// Refusals of a pairing, numbers of the model's text table.
constexpr int kTextWrongSexes = 882;
constexpr int kTextAlreadyPaired = 883;
constexpr int kTextInFoal = 890;
constexpr int kTextGelding = 891;
constexpr int kTextTooLate = 892;
constexpr int kTextNoBreedingFacility = 893;
constexpr int kTextCannotAffordFee = 894;

// Both fields must be set for a pairing to count as running: a horse that keeps a mate but has 0
// mating days left is free to be paired again.
bool pairingRuns(const gc::horse& h) { return h.connections.mateId != 0 && h.connections.matingDays != 0; }

}  // namespace

// ---- training -------------------------------------------------------------------------------

int GameFacade::trainingType(int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    return h ? h->attributes.workload : 0;
}

int GameFacade::trainingEmphasis(int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    return h ? h->attributes.workDistance : 0;
}

int GameFacade::specialRegime(int horseId) {
    const gc::horse* h = gWorld.horse(horseId);
    return h ? h->attributes.schoolingKind : 0;
}

int GameFacade::setTrainingType(int horseId, int type) {
    gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr) return 0;
    h->setWorkload(type);   // 1..3 only; any type but 1 ends the special regime
    return type - 1;
}

int GameFacade::cycleTrainingType(int horseId) {
    gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr) return 0;
    gc::horseAttributes& a = h->attributes;
    // Steps 1, 2, 3 and back to 1. From 0, the value setSpecialRegime leaves when it sets a
    // regime, the step goes to 1.
    const int next = a.workload + 1 > kTrainingKinds ? 1 : a.workload + 1;
    a.workload = static_cast<std::uint8_t>(next);
    // Keeps the rule that setTrainingType follows: a special regime survives a move to type 1 and
    // ends with types 2 and 3.
    if (next != 1) a.schoolingKind = 0;
    return next;
}

void GameFacade::setTrainingEmphasis(int horseId, int value) {
    if (gc::horse* h = gWorld.horse(horseId)) h->setWorkDistance(value);
}

void GameFacade::setSpecialRegime(int horseId, int value) {
    gc::horse* h = gWorld.horse(horseId);
    // A negative value leaves the horse as it is, whereas a value above 3 is turned into 0 below
    // and ends the regime.
    if (h == nullptr || value < 0) return;
    const gc::trainer* t = h->trainer();
    const gc::stable* s = t ? t->stable() : nullptr;
    // A horse without a trainer, or a trainer without a stable, counts as having no schooling
    // ground.
    const bool schoolingGround = s != nullptr && s->facility(stableops::kSchoolingFacility) != 0;
    gc::horseAttributes& a = h->attributes;
    int regime = value > kTrainingKinds ? 0 : value;
    // The training type is cleared before a regime the yard cannot keep is refused.
    if (regime != 0) a.workload = 0;
    // Regime 3 alone depends on the facility; 1 and 2 are kept in a yard without it.
    if (!schoolingGround && regime == kRegimeNeedingFacility) regime = 0;
    a.schoolingKind = static_cast<std::uint8_t>(regime);
}

// Returns null when the parameters pass and an error text otherwise. The view is both input and
// output: its id names the trainer, and on success it has been filled again from the model.
const char* GameFacade::checkTrainingParams(int horseNo, TrainerView* view, int intensity, int schedule) {
    if (intensity > kMaxIntensity) return "#intensity param error";
    if (schedule < 1 || schedule > 3) return "#schedule param error";
    if (view == nullptr || horseNo == 0 || view->id == 0) return stableops::kParamError;
    // Measured against the count the caller's view holds on arrival, since the view is refilled
    // only at the end.
    if (horseNo > view->yardCount) return "#horseNo param error";
    const gc::trainer* t = stableops::trainerRef(view->id);
    if (t == nullptr || !t->isPlayer()) return "#sTrainer param error";
    // Copied out first, because the view that holds the id is the one about to be filled.
    const int id = view->id;
    if (!fillTrainerView(*view, id)) return stableops::kParamError;
    return nullptr;
}

// ---- breeding -------------------------------------------------------------------------------

const char* GameFacade::pairForBreeding(int player, int mareId, int stallionId, int countdown) {
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr) return stableops::kPlayerRefError;
    gc::horse* mare = gWorld.horse(mareId);
    gc::horse* stallion = gWorld.horse(stallionId);
    // The upper limit keeps the countdown within a byte; 256 would wrap to 0 there, which
    // pairingRuns reads as no pairing.
    if (mare == nullptr || stallion == nullptr || countdown < 1 || countdown > kMaxCountdown)
        return stableops::kParamError;
    // The player pairs his own mare or his own stallion, never two horses of other trainers.
    const bool ownMare = mare->trainer() == t;
    const bool ownStallion = stallion->trainer() == t;
    if (!ownMare && !ownStallion) return stableops::kNotPlayersHorse;

    const gc::stable* s = t->stable();
    if (s == nullptr || s->facility(stableops::kBreedingFacility) == 0) return loc_text(kTextNoBreedingFacility);
    int fee = 0;
    // A fee arises just when the player's mare goes to a stallion that is not his. With his own
    // stallion the fee stays 0, whoever has the mare, and no cash test is made.
    if (ownMare && !ownStallion) {
        fee = studFee(stallionId);
        if (fee != 0 && !t->canAfford(fee)) return loc_text(kTextCannotAffordFee);
    }
    // Asked before the test of the sexes, so that a gelding gets its own text.
    if (stallion->isGelding()) return loc_text(kTextGelding);
    if (!mare->isFemale() || !stallion->isMale()) return loc_text(kTextWrongSexes);
    // Either horse being engaged is enough to refuse, as pairWith below would replace the mate it
    // already has.
    if (pairingRuns(*mare) || pairingRuns(*stallion)) return loc_text(kTextAlreadyPaired);
    if (mare->connections.inFoal != 0) return loc_text(kTextInFoal);
    // Horses with legend data are turned down with the same text as a pair of the wrong sexes.
    if (mare->legendData || stallion->legendData) return loc_text(kTextWrongSexes);
    if (!mare->earlyEnoughInSeason()) return loc_text(kTextTooLate);

    // Every refusal lies above, so a failed call changes neither horse. Both sides are written
    // with the same countdown and each other's id, and must stay in step.
    mare->pairWith(stallion->id, countdown);
    stallion->pairWith(mare->id, countdown);
    // A fee other than 0 implies that the mare is the player's, so this charges the player, who
    // was found able to pay above.
    if (fee != 0 && mare->trainer() != nullptr) mare->trainer()->spendCash(fee, kLedgerCoveringFee);
    return nullptr;
}

int GameFacade::retryPairings(int player) {
    const gc::trainer* t = playerTrainer(player);
    return t ? stableops::retryPairingsFlag(*t) : 0;
}

void GameFacade::setRetryPairings(int player, int value) {
    if (gc::trainer* t = playerTrainer(player)) stableops::setRetryPairingsFlag(*t, value);
}

// ---- the vet --------------------------------------------------------------------------------

int GameFacade::diagnoseHorse(int horseId) {
    gc::horse* h = gWorld.horse(horseId);
    if (h == nullptr) return 0;
    // Filled in by the operation; the caller gets the cost back as the result, and 0 also means an
    // unknown horse.
    int cost = 0;
    h->breathingOperation(cost);   // charges the horse's trainer, whatever its cash
    return cost;
}

// ---- jockeys --------------------------------------------------------------------------------

bool GameFacade::retainFirstJockey(int player, int jockeyId) {
    gc::trainer* t = playerTrainer(player);
    gc::jockey* j = stableops::jockeyRef(jockeyId);
    // Jockeys that are players themselves cannot be retained; attachClaimingJockey applies the
    // same rule.
    if (t == nullptr || j == nullptr || j->isPlayerJockey != 0) return false;
    // A jockey retained by another trainer cannot take the retainer: refuse before charging.
    if (j->retainer != nullptr && j->retainer != t) return false;
    // The link is held on both sides, in the trainer and in the jockey, so the former first jockey
    // is freed from both before the new one is written. Leaving out either side would keep a
    // jockey bound to a trainer who no longer lists him.
    if (gc::jockey* old = t->firstJockey()) old->setRetainer(nullptr);
    t->setFirstJockey(nullptr);
    j->setRetainer(nullptr);
    t->spendCash(j->retainerFee, gc::kLedgerFirstJockeyRetainer);
    j->setRetainer(t);
    t->setFirstJockey(j);
    return true;
}

bool GameFacade::releaseFirstJockey(int player) {
    gc::trainer* t = playerTrainer(player);
    // The jockey is fetched before the trainer's side is cleared, as he could not be reached
    // through the trainer afterwards.
    gc::jockey* j = t ? t->firstJockey() : nullptr;
    if (j == nullptr) return false;
    t->setFirstJockey(nullptr);
    j->setRetainer(nullptr);
    return true;
}

bool GameFacade::attachClaimingJockey(int player, int jockeyId) {
    gc::trainer* t = playerTrainer(player);
    gc::jockey* j = stableops::jockeyRef(jockeyId);
    if (t == nullptr || j == nullptr || j->isPlayerJockey != 0) return false;
    if (j->attachedTrainer != nullptr && j->attachedTrainer != t) return false;
    // Attaching the jockey who already holds the place skips the hand-over; otherwise he would be
    // detached and perhaps sent to another yard just before being set again.
    if (gc::jockey* old = t->claimingJockey(); old != nullptr && old != j) {
        t->setClaimingJockey(nullptr);
        old->setAttachedTrainer(nullptr);
        if (randInt(2) == 0) {
            // Handed on: he starts again as an apprentice with a yard of his own code.
            old->makeApprentice();
            // The new yard is drawn by the old jockey's own code, flat or jumps. If none is found
            // he stays an apprentice without a yard.
            if (gc::trainer* other = randomClaimTrainer(old->isJumpsJockey != 0)) other->setClaimingJockey(old);
        }
    }
    t->setClaimingJockey(j);
    return true;
}

bool GameFacade::releaseClaimingJockey(int player) {
    gc::trainer* t = playerTrainer(player);
    gc::jockey* j = t ? t->claimingJockey() : nullptr;
    if (j == nullptr) return false;
    t->setClaimingJockey(nullptr);
    j->setAttachedTrainer(nullptr);
    return true;
}

int GameFacade::autobookRetainer(int player) {
    // The flags are indexed by the player number itself, so the slot test is what keeps the index
    // inside the range; other numbers read as 0.
    return stableops::isPlayerSlot(player) ? gFacadeState.playerFlags[static_cast<std::size_t>(player)] : 0;
}

// Numbers outside the player slots are ignored, and the value is cut to a byte, so 256 would be
// stored as 0.
void GameFacade::setAutobookRetainer(int player, int value) {
    if (stableops::isPlayerSlot(player))
        gFacadeState.playerFlags[static_cast<std::size_t>(player)] = static_cast<std::uint8_t>(value);
}

// ---- racing colours -------------------------------------------------------------------------

void GameFacade::setPlayerColours(int player, int slot, std::int16_t colourA, std::int16_t colourB) {
    gc::trainer* t = playerTrainer(player);
    if (t == nullptr || slot < 0 || slot > 1) return;
    // The first index of silks picks colour A or B and the second picks the slot, so one slot's
    // pair is spread over both rows. stableops::colours reads it back in the same order.
    t->silks[0][static_cast<std::size_t>(slot)] = colourA;
    t->silks[1][static_cast<std::size_t>(slot)] = colourB;
}

std::int16_t GameFacade::playerColours(int player, int slot, std::int16_t* colourB) {
    // A player without a trainer passes null on, which the shared helper answers with 0 for both
    // colours.
    return stableops::colours(playerTrainer(player), slot, colourB);
}

std::int16_t GameFacade::trainerColours(int trainer, int slot, std::int16_t* colourB) {
    return stableops::colours(stableops::trainerRef(trainer), slot, colourB);
}
