// The racing rules that read a race or a race card: entry and field limits, the race filter,
// field ratings and handicap weights, recorded race times, the run-comment phrases, and the
// current and previous race slots of the day.
#include <cstdint>
#include <vector>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kEmptyCommentText = 630;

// The horse a runner races as: its world horse or its runner copy.
const gc::horse* raceHorse(const race& r, int i) {
    if (const gc::horse* h = r.runnerHorse(i)) return h;
    const runnerCopy* copy = r.copyOf(i);
    return copy != nullptr ? copy->horseCopy.get() : nullptr;
}

}  // namespace

int racingRules::maxEntries(const race& r) const {
    return maxEntriesFor(r.featureRef, r.distance, r.raceType);
}

int racingRules::declaredFieldLimit(int courseId, const race& r) const {
    const racecourse* layout = layoutByWorldId(courseId, r.layoutType);
    const int layoutLimit = layout != nullptr ? layout->fieldLimit : 0;
    return declaredFieldLimitFor(layoutLimit, r.featureRef, r.distance, r.gradeByte);
}

bool racingRules::isMixedAgeRace(const race& r) const { return isMixedAgeCode(r.ageCode); }

bool racingRules::raceMatchesFilter(int category, const race& r) const {
    return typeMatchesFilter(category, r.raceType, r.featureRef);
}

int racingRules::averageFieldRating(const race& r) const {
    int sum = 0;
    int counted = 0;
    for (int i = 1; i <= r.runners; ++i) {
        const gc::horse* h = raceHorse(r, i);
        if (h == nullptr) continue;
        sum += h->rating(0);
        ++counted;
    }
    // A field without horses has no average; 0 stands for it.
    return counted > 0 ? sum / counted : 0;
}

int racingRules::ratingSpread(const race& r, int& lowest, int& highest, int code) const {
    std::vector<int> ratings;
    for (int i = 1; i <= r.runners; ++i)
        if (const gc::horse* h = raceHorse(r, i)) ratings.push_back(h->rating(code));
    return ratingSpreadOf(ratings, lowest, highest);
}

void racingRules::assignHandicapWeights(race& r, int code) const {
    if (r.runners <= 0 || r.weight.size() <= static_cast<std::size_t>(r.runners)) return;
    std::vector<int> ratings;
    for (int i = 1; i <= r.runners; ++i) {
        const gc::horse* h = raceHorse(r, i);
        ratings.push_back(h != nullptr ? h->rating(code) : 0);
    }
    const std::size_t n = static_cast<std::size_t>(r.runners);
    handicapWeightsFor(ratings, isHandicap(r.raceType), gWorld.weightRange(code), gWorld.minimumWeight(code),
                       std::span<std::uint8_t>(r.weight.data() + 1, n),
                       std::span<std::uint8_t>(r.allowance.data() + 1, n));
}

std::uint32_t racingRules::adjustedRaceTime(float distance, std::uint32_t time, int going,
                                            const race* r) const {
    return adjustedRaceTimeForAge(distance, time, going, r != nullptr ? r->ageCode : kAnyAge);
}

std::uint32_t racingRules::raceTimeVersusStandard(const raceCard& card, int& difference,
                                                  float& ratio) const {
    const std::uint32_t raw = card.winningTime();
    const race* r = card.raceRef;
    const int going = (card.meetingRef != nullptr && r != nullptr) ? card.meetingRef->goingFor(r->layoutType) : 0;
    const float distance = r != nullptr ? r->distance : static_cast<float>(card.distance());
    const std::uint32_t adjusted = adjustedRaceTime(distance, raw, going, r);
    if (raw == adjusted) {
        difference = 0;
        ratio = 1.0f;
        return adjusted;
    }
    difference = static_cast<int>((static_cast<std::int64_t>(raw) - static_cast<std::int64_t>(adjusted)) / 100);
    // A card without a winning time has no ratio to scale by; the call times stay as they are.
    ratio = raw != 0 ? percent(static_cast<int>(raw), static_cast<int>(adjusted)) / 100.0f : 1.0f;
    return adjusted;
}

const char* racingRules::runCommentText(int id) const { return loc_text(id == 0 ? kEmptyCommentText : id); }

void racingRules::currentRaceSlot(int& meeting, int& raceNumber) const {
    if (gRaceRunState.singleRace) {
        meeting = 1;
        raceNumber = 1;
        return;
    }
    meeting = gGame.currentMeeting;
    raceNumber = 0;
    const gc::meeting* m = (meeting != 0 && gGame.currentDay != nullptr) ? gGame.currentDay->meetingAt(meeting) : nullptr;
    if (m != nullptr && m->nextRace <= m->raceCount) {
        raceNumber = m->nextRace;
        return;
    }
    meeting = 0;
}

void racingRules::previousRaceSlot(int& meeting, int& raceNumber) const {
    meeting = gGame.currentMeeting;
    raceNumber = 1;
    const gc::day* today = gGame.currentDay;
    if (today == nullptr) return;
    // Before the day's first race: the meeting before the current one.
    meeting = today->meetingCount() == 1 ? 1 : meeting > 1 ? meeting - 1 : today->meetingCount();
    // The day's races run in the order of their off times: the race that ran last is the one
    // run (a race without runners is passed over, not run) that went off latest.
    int latest = -1;
    for (int m = 1; m <= today->meetingCount(); ++m) {
        const gc::meeting* mt = today->meetingAt(m);
        int r = mt != nullptr ? mt->nextRace - 1 : 0;
        while (r >= 1 && today->raceAt(m, r)->runnerCount() < 1) --r;
        if (r < 1) continue;
        const int off = today->offMinute(m, r);
        if (off > latest) {
            latest = off;
            meeting = m;
            raceNumber = r;
        }
    }
}

}  // namespace gc
