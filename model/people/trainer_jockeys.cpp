// gc::trainer: the first and claiming jockey links, the choice of a runner's jockey and the
// trainer's verdict on a player jockey's ride.
#include <algorithm>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {
// Draw limits where an open-ended draw could otherwise run for ever.
constexpr int kAnyFreeDraws = 2000;
constexpr int kBandDraws = 1000;
constexpr int kLocalDraws = 2000;
constexpr int kForeignRegionDraws = 255;
constexpr int kForeignJockeyTries = 255;

// The jockeys of a region's flat (jumps false) or jumps list, in ranking order.
std::vector<jockey*> jockeysOfKind(int region, bool jumps) {
    const regionRecord* tables = gWorld.regionTables(region);
    if (tables == nullptr) return {};
    const auto& all = tables->jockeys;
    const std::size_t first = tables->firstJumpsJockey > 0 ? static_cast<std::size_t>(tables->firstJumpsJockey - 1) : all.size();
    // Keeps the split within the list; a larger value would make iterators past its end.
    const std::size_t split = std::min(first, all.size());
    if (jumps) return {all.begin() + static_cast<std::ptrdiff_t>(split), all.end()};
    return {all.begin(), all.begin() + static_cast<std::ptrdiff_t>(split)};
}

bool drawable(const jockey* j) { return j != nullptr && j->isPlayerJockey == 0; }

// A random jockey of the home region's list of the kind: band 0 anyone, 1 the upper half of
// the ranking, 2 the lower half; never a player's own.
jockey* bandJockey(bool jumps, int band) {
    const std::vector<jockey*> list = jockeysOfKind(gGame.homeRegion, jumps);
    const int size = static_cast<int>(list.size());
    if (size == 0) return nullptr;
    int from = 0;
    int count = size;
    // Halving rounds down for the upper band, and the lower band takes the odd one: five jockeys
    // split into two and three. The max keeps a list of one drawable in band 1.
    if (band == 1) count = std::max(1, size / 2);
    if (band == 2) {
        from = size / 2;
        count = size - from;
    }
    // A list made up of null entries and players' jockeys has nobody to find, so the draws are
    // limited. Callers must be ready for null even when the list is not empty.
    for (int i = 0; i < kBandDraws; ++i) {
        jockey* j = list[static_cast<std::size_t>(from + randInt(count))];
        if (drawable(j)) return j;
    }
    return nullptr;
}

// A random one of the first t jockeys of the home region's list of the kind.
jockey* topJockey(bool jumps, int t) {
    const std::vector<jockey*> list = jockeysOfKind(gGame.homeRegion, jumps);
    // A list shorter than t is drawn from as a whole.
    const int count = std::min<int>(t, static_cast<int>(list.size()));
    if (count <= 0) return nullptr;
    for (int i = 0; i < kBandDraws; ++i) {
        jockey* j = list[static_cast<std::size_t>(randInt(count))];
        if (drawable(j)) return j;
    }
    return nullptr;
}

// A random jockey of a region's list of the kind; null when it has none.
jockey* regionJockey(int region, bool jumps) {
    const std::vector<jockey*> list = jockeysOfKind(region, jumps);
    if (list.empty()) return nullptr;
    for (int i = 0; i < kBandDraws; ++i) {
        jockey* j = list[static_cast<std::size_t>(randInt(static_cast<int>(list.size())))];
        if (drawable(j)) return j;
    }
    return nullptr;
}

// A random jockey of a random region other than the home region.
jockey* foreignJockey(bool jumps) {
    const int regions = gWorld.regionCount();
    for (int i = 0; i < kForeignRegionDraws; ++i) {
        // Regions count from 1. Drawing the home region uses up a try, so a world with no other
        // region ends with null after the last one.
        const int r = randInt(regions) + 1;
        if (r == gGame.homeRegion) continue;
        if (jockey* j = regionJockey(r, jumps)) return j;
    }
    return nullptr;
}
}  // namespace

// Null or a player's jockey clears the link and returns false. A link already in place is not
// replaced: clear it first, then set the new one. Trainers who are not players take only a jockey
// of their own kind, flat or jumps.
bool trainer::setFirstJockey(gc::jockey* j) {
    if (j == nullptr || j->isPlayerJockey != 0) {
        firstJockey_ = nullptr;
        return false;
    }
    if (firstJockey_ != nullptr) return false;
    if (!isPlayer()) {
        const int wanted = flatTrainer != 0 ? 0 : 1;
        if (j->isJumpsJockey != wanted) return false;
    }
    firstJockey_ = j;
    return true;
}

bool trainer::setClaimingJockey(gc::jockey* j) {
    // The old link goes before anything else is tested, so passing null is a plain, successful
    // clear.
    claimingJockey_ = nullptr;
    if (j == nullptr) return true;
    claimingJockey_ = j;
    if (!isPlayer()) {
        const int wanted = flatTrainer != 0 ? 0 : 1;
        if (j->isJumpsJockey != wanted) return false;
    }
    j->setAttachedTrainer(this);
    return true;
}

// Returns the id of the chosen jockey, or 0 for none. Outside the anyFree case the ride is already
// booked when an id comes back. Candidates are tried in order: a top jockey for a feature
// favourite, then the owner's, first and claiming jockeys, then random draws whose reach depends
// on how many days remain. A refused booking simply passes on to the next candidate.
int trainer::chooseJockey(gc::horse* h, const gc::racecourse* course, int dayIndex, int meeting, int raceNo,
                          int raceType, int featureRef, bool anyFree, const gc::race* r, int runner,
                          gc::bookingDays& days) {
    if (course == nullptr) return 0;
    const int kind = course->obstacleKind != 0 ? 1 : 0;
    const bool jumps = kind == 1;
    const bool home = region == gGame.homeRegion;

    auto tryBooking = [&](gc::jockey* j, bool checkOnly) {
        // Null counts as a failed booking, so the results of the pickers can be passed in
        // untested.
        if (j == nullptr) return false;
        // A null result from bookRide means the ride was accepted.
        return j->bookRide(dayIndex, meeting, raceNo, raceType, h, *course, featureRef, false, this, checkOnly,
                           days) == nullptr;
    };
    auto attempt = [&](gc::jockey* j) { return tryBooking(j, false); };
    auto ridesKind = [&](const gc::jockey* j) { return j != nullptr && !j->wrongCode(kind); };
    // In a rated handicap this turns down half the tries; for other races it passes without a
    // draw.
    auto notRated = [&]() { return !gRules.isRatedHandicap(raceType) || randInt(2) != 0; };
    // Null for a home trainer as well as for a region with nobody to draw, so callers fall back on
    // the home lists.
    auto ownRegion = [&]() -> gc::jockey* { return home ? nullptr : regionJockey(region, jumps); };
    auto ownerJockey = [&]() -> gc::jockey* {
        return h != nullptr && h->owner() != nullptr ? h->owner()->preferredJockey : nullptr;
    };
    // In listed and group races the claiming jockey fits only when his allowance for this kind of
    // racing is zero.
    auto claimingFits = [&]() {
        return ridesKind(claimingJockey_) &&
               (!gRules.isListedOrGroup(raceType) || claimingJockey_->claimAllowance(kind) == 0);
    };
    const bool ownerMode = gGame.gameMode == kOwnerGameMode;

    // Any free jockey: the booking test only, and none already riding in this race.
    if (anyFree) {
        for (int i = 0; i < kAnyFreeDraws; ++i) {
            gc::jockey* j = bandJockey(jumps, 1);
            // Null means the band has nobody to offer, so drawing again would not help.
            if (j == nullptr) return 0;
            if (!tryBooking(j, true)) continue;
            bool riding = false;
            if (r != nullptr)
                for (int k = 1; k < r->runners && static_cast<std::size_t>(k) < r->jockeys.size(); ++k)
                    if (r->jockeys[static_cast<std::size_t>(k)] == j) riding = true;
            if (!riding) return j->id;
        }
        return 0;
    }

    // A favourite for a feature race gets a top jockey.
    if (r != nullptr && featureRef != 0 && runner >= 0) {
        const auto at = static_cast<std::size_t>(runner);
        const bool priced = at < r->currentPrice.size() && r->currentPrice[at] != 0;
        const bool favourite = at < r->favourite.size() && r->favourite[at] != 0;
        if (priced && favourite && randInt(5) != 0) {
            if (ownerMode && attempt(ownerJockey())) return ownerJockey()->id;
            // The limit is drawn from 5 to 24. A number up to 5 passes whatever the draw, 15
            // passes half the time, and 25 or more never does.
            if (firstJockey_ != nullptr && firstJockey_->number <= randInt(20) + 5 && attempt(firstJockey_))
                return firstJockey_->id;
            gc::jockey* pick = nullptr;
            if (home) {
                // The pool is the first 3 half the time, and the first 5 or the first 10 a quarter
                // of the time each.
                const int t = randInt(2) != 0 ? 3 : (randInt(2) != 0 ? 5 : 10);
                pick = topJockey(jumps, t);
            } else {
                pick = ownRegion();
                if (pick == nullptr) pick = topJockey(jumps, randInt(3) != 0 ? 3 : 8);
            }
            if (attempt(pick)) return pick->id;
        }
    }

    // The order of the tests matters here and in the similar conditions below: attempt makes the
    // booking, so it must come last, after the draws and the check on the kind of racing.
    if (ownerMode && featureRef != 0 && ownerJockey() != nullptr && randInt(3) != 0 && notRated() &&
        ridesKind(ownerJockey()) && attempt(ownerJockey()))
        return ownerJockey()->id;
    if (firstJockey_ != nullptr && featureRef != 0 && randInt(3) != 0 && notRated() && ridesKind(firstJockey_) &&
        attempt(firstJockey_))
        return firstJockey_->id;
    if (claimingJockey_ != nullptr && randInt(3) == 0 && claimingFits() && attempt(claimingJockey_))
        return claimingJockey_->id;

    const int homeBand = featureRef != 0 ? 1 : 2;
    auto distantPick = [&]() -> gc::jockey* {
        gc::jockey* pick = home ? bandJockey(jumps, homeBand) : ownRegion();
        // A trainer abroad whose own region yields nobody draws from the home region's list.
        if (pick == nullptr) pick = bandJockey(jumps, homeBand);
        return pick;
    };

    // More than two days ahead most calls return 0 and leave the runner without a jockey. Days 3
    // to 5 give a one in five chance of a pick first; after that, only one call in 16 goes on to
    // try one.
    if (dayIndex > 2) {
        if (dayIndex <= 5 && randInt(5) == 0) {
            gc::jockey* pick = distantPick();
            if (skillTest() && home && randInt(2) != 0) pick = bandJockey(jumps, 1);
            if (attempt(pick)) return pick->id;
        }
        if (randInt(16) != 0) return 0;
        gc::jockey* pick = distantPick();
        if (skillTest() && home && randInt(2) != 0 && featureRef == 0) pick = bandJockey(jumps, 0);
        return attempt(pick) ? pick->id : 0;
    }

    // Within two days the same three candidates get a second round at fresh odds. The first jockey
    // can now take ordinary races too, one time in three. The claiming jockey, if he fits, has
    // been considered in two calls out of three over both rounds: 1 - 2/3 x 1/2.
    if (ownerMode && featureRef != 0 && ownerJockey() != nullptr && randInt(3) != 0 && notRated() &&
        ridesKind(ownerJockey()) && attempt(ownerJockey()))
        return ownerJockey()->id;
    if (firstJockey_ != nullptr && ((featureRef == 0 && randInt(3) == 0) || (featureRef != 0 && randInt(3) != 0)) &&
        notRated() && ridesKind(firstJockey_) && attempt(firstJockey_))
        return firstJockey_->id;
    if (claimingJockey_ != nullptr && randInt(2) != 0 && claimingFits() && attempt(claimingJockey_))
        return claimingJockey_->id;

    // A skilled home trainer spends 100 draws on the upper half and 100 on the lower before taking
    // anyone. A pass where the skill test fails draws from the whole list at once. A trainer
    // abroad uses his own region for the first 101 passes, then the home list.
    for (int i = 0; i < kLocalDraws; ++i) {
        gc::jockey* pick = nullptr;
        if (home && skillTest())
            pick = bandJockey(jumps, i < 100 ? 1 : (i < 200 ? 2 : 0));
        else if (!home && i <= 100)
            pick = ownRegion();
        if (pick == nullptr) pick = bandJockey(jumps, 0);
        if (attempt(pick)) return pick->id;
    }
    // Nobody at home can ride: a jockey from another region, or none.
    for (int i = 0; i < kForeignJockeyTries; ++i) {
        gc::jockey* pick = foreignJockey(jumps);
        // foreignJockey has already made its own series of region draws, so null ends the search
        // instead of using another try.
        if (pick == nullptr) return 0;
        if (attempt(pick)) return pick->id;
    }
    return 0;
}

bool trainer::keepsJockeyAtWeight(int runner, const gc::race* r, int dayIndex, int mode) {
    if (r == nullptr || !gRules.isHandicap(r->raceType)) return true;
    // Mode 2 goes on to the weight check each time; in other modes only one call in 37 does.
    if (randInt(37) != 0 && mode != 2) return true;
    const auto at = static_cast<std::size_t>(runner);
    if (at >= r->weight.size() || at >= r->jockeys.size() || r->jockeys[at] == nullptr) return true;
    // The weight check judges the jockey, but the runner keeps him either way.
    const int carried = r->weight[at];
    const int rider = r->jockeys[at]->ridingWeight;
    if (carried < rider) {
        if (rider - carried > 3)
            randInt(60);
        else
            randInt(3);
    }
    return true;
}

// The draw comes first, so it is made for a player's trainer too, although the answer there is no.
bool trainer::lendsAttachedJockey() const { return randInt(10) == 0 && !isPlayer(); }

void trainer::rideFeedback(gc::jockey* j, gc::horse* h, int position, int expected, int runners, int raceType,
                           int featureRef, int extraA, int extraB) {
    if (j == nullptr) return;
    // The tolerance grows by one place for each five runners. With 15 runners and sixth expected,
    // places 1 and 2 are excellent, 6 is good, 11 and beyond are poor, and the places between
    // bring no comment.
    const int t = runners / 5;
    enum class verdict { none, excellent, good, poor };
    verdict v = verdict::none;
    // These two cases come before the small-field test, so they hold in a field of any size:
    // beating the expected place in a pattern race, and winning when a win was not expected. In a
    // field of three or fewer nothing else brings a comment.
    if ((position < expected && gRules.patternLevel(raceType) != 0) || (position == 1 && expected > 1))
        v = verdict::excellent;
    else if (runners <= 3)
        v = verdict::none;
    else if (position < expected - t)
        v = verdict::excellent;
    else if (position > expected + 1 + t)
        v = verdict::poor;
    else if (position == expected)
        v = verdict::good;
    switch (v) {
        case verdict::excellent: j->postFeedbackExcellent(this, h, raceType, featureRef, position, extraA); break;
        case verdict::good: j->postFeedbackGood(this, h, raceType, featureRef, position, extraA); break;
        case verdict::poor:
            j->postFeedbackPoor(this, h, raceType, featureRef, position, extraA, runners, extraB);
            break;
        case verdict::none: break;
    }
}

}  // namespace gc
