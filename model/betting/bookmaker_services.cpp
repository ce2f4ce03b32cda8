// The built-in answers of the bookmaker's services, read from the model, and the switch to the
// game's own.
#include "model/betting/bookmaker_services.h"

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/newspaper.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/programme/race_entries.h"
#include "model/racing/race.h"
#include "model/racing/race_world.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The class record's score when nothing in the record speaks for the horse.
constexpr int kNeutralClassScore = 10;
// The fitness value: freshness and condition, the freshness counted up to this.
constexpr int kFreshLimit = 400;
constexpr int kConditionWeight = 5;
// Takes over once freshness passes the limit: freshness then drops out of the sum and condition
// alone counts, at double weight.
constexpr int kFullConditionWeight = 10;
constexpr float kOverRacedFactor = 0.75f;

const bookmakerServices builtIn{};
// Null means the built-in answers are in force.
const bookmakerServices* installed = nullptr;

}  // namespace

int bookmakerServices::classRecordScore(const horse&, int, int, int) const { return kNeutralClassScore; }

// Either link is enough, and a horse with neither a trainer nor an owner gives false.
bool bookmakerServices::isPlayerHorse(const horse& h) const {
    if (const trainer* t = h.trainer(); t != nullptr && t->isPlayer()) return true;
    const owner* o = h.owner();
    return o != nullptr && o->isPlayerOwner != 0;
}

int bookmakerServices::fitnessValue(const horse& h) const {
    const horseAttributes& a = h.attributes;
    // With condition 60, freshness 300 gives 300 + 5 * 60 = 600, while freshness 450 gives 10 * 60
    // = 600 whatever the excess.
    int v = a.freshness <= kFreshLimit ? a.freshness + kConditionWeight * a.condition : kFullConditionWeight * a.condition;
    // The cut comes after the sum and drops the fraction: 601 becomes 450.
    if (h.isOverRaced(0)) v = static_cast<int>(static_cast<float>(v) * kOverRacedFactor);
    return v;
}

int bookmakerServices::currentAbility(const horse& h) const { return h.effectiveAbility(0); }

trainer* bookmakerServices::playerTrainer(int player) const {
    // Both numbers count from 1, hence the - 1 below: with the first player trainer at 21, player
    // 2 is at 22. The upper end of player is not checked here.
    if (player < 1 || gWorld.firstPlayerTrainer < 1) return nullptr;
    // Player trainers stand at the home region's first player position and after it.
    return gWorld.trainer(world::globalRef(gGame.homeRegion, player + gWorld.firstPlayerTrainer - 1));
}

racecourse* bookmakerServices::raceLayout(const race& r, int daysAhead, int meeting) const {
    return layoutByWorldId(gEntries.meetingCourseId(daysAhead, meeting), r.layoutType);
}

bool bookmakerServices::isRaceRun(int day, int meeting, int raceNumber) const {
    if (day != gGame.today || gGame.currentDay == nullptr) return false;
    const gc::meeting* m = gGame.currentDay->meetingAt(meeting);
    // With nextRace at 3, races 1 and 2 count as run and race 3 does not.
    return m != nullptr && raceNumber < m->nextRace;
}

// The day, meeting and race number passed in are ignored; the position found in the entries window
// is what the news gets.
void bookmakerServices::marketNews(const race& r, int, int, int) const {
    for (int row = 1; row <= gEntries.dayCount(); ++row) {
        const day* d = gEntries.dayAt(row);
        for (int m = 1; m <= d->meetingCount(); ++m)
            for (int n = 1; n <= d->raceCount(m); ++n) {
                const meetingRace* mr = d->raceAt(m, n);
                // Compares addresses, not contents, so a copy of the race matches nothing and no
                // news is written.
                if (&mr->race != &r) continue;
                // The race is found but has no programme entry, so the search ends without news.
                if (mr->programmeRef == 0) return;
                const storyDraws draws(kNewsNewFavourite);
                gNews.writeFavouriteNews(r, d->dayOfYear, m, n, courseByWorldId(mr->courseId), mr->programmeRef);
                return;
            }
    }
}

// Chosen anew on each call, so a reference kept from before a switch still names the old services.
const bookmakerServices& bookmakerWorld() { return installed != nullptr ? *installed : builtIn; }

// Only the pointer is stored: the object must outlive its use, or be replaced before it is
// destroyed.
void setBookmakerServices(const bookmakerServices* services) { installed = services; }

}  // namespace gc
