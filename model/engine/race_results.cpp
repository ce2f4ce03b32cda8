// The race engine's results: the finishing order with margins and dead heats, the race card,
// the run state and the running record, the race-result step and the ratings step.
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>

#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/core/random.h"
#include "model/engine/engine_card.h"
#include "model/engine/race_engine.h"
#include "model/engine/running_frames.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/form_book.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/racing/running_record.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Turns finish times into the result of a race: places, margins, dead heats, the card and the run
// state. finishRace is the centre: it sorts the runners, fills place_ and margin_, then calls the
// writers, which read those arrays and so must come after. resultFromTimes feeds it times supplied
// by a caller. The results land in the globals gRaceCard, gRaceRunState and gRunningRecord.
// preRaceSetUp stands apart: it runs on a field before the race, to settle the stalls and then the
// prices and picks. The engine's per-runner arrays hold runner i at entry i, counted from 1.
constexpr int kMaxMarginTenths = 300;
// Least margin between runners that are not in a dead heat. A gap that rounds to 0 tenths is
// raised to this, since 0 stands for a dead heat.
constexpr int kShortHeadTenths = 1;
// A slow start of this many milliseconds counts as missing the break.
constexpr double kMissedBreakMs = 450.0;

}  // namespace

int raceEngine::place(int i) const { return valid(i) ? place_[static_cast<std::size_t>(i)] : 0; }

// Expects end_, endStage_ and finishMs_ to be filled for the runners of the field. It rebuilds
// order_, nonFinishers_, place_ and margin_ from nothing, so a second call replaces the first
// result.
void raceEngine::finishRace() {
    const int n = field.runnerCount();
    order_.clear();
    nonFinishers_.clear();
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (end_[at] == runnerEnd::finished && finishMs_[at] > 0.0) order_.push_back(i);
        else nonFinishers_.push_back(i);
    }
    // Stable, so runners with equal times stay in runner-number order.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        return finishMs_[static_cast<std::size_t>(a)] < finishMs_[static_cast<std::size_t>(b)];
    });
    // Runners out of the race rank by how far they got.
    std::stable_sort(nonFinishers_.begin(), nonFinishers_.end(), [&](int a, int b) {
        return endStage_[static_cast<std::size_t>(a)] > endStage_[static_cast<std::size_t>(b)];
    });
    const double len = lengthMs();
    // Entries not set below stay 0, so the last finisher and the non-finishers have no margin.
    margin_ = {};
    place_ = {};
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const std::size_t at = static_cast<std::size_t>(order_[k]);
        if (k > 0) {
            const std::size_t before = static_cast<std::size_t>(order_[k - 1]);
            const double lengths = (finishMs_[at] - finishMs_[before]) / len;
            // Each finisher is compared only with the one just ahead, so a dead heat can run
            // through several runners. The place after a tie skips on: two runners sharing 1 are
            // followed by k = 2, place 3.
            place_[at] = lengths < kDeadHeatLengths ? place_[before] : static_cast<int>(k) + 1;
        } else {
            place_[at] = 1;
        }
        if (k + 1 < order_.size()) {
            const std::size_t after = static_cast<std::size_t>(order_[k + 1]);
            const double lengths = (finishMs_[after] - finishMs_[at]) / len;
            // The margin is the gap to the next finisher behind, in tenths of a length, held
            // within 1 and 300. With a length of 200 ms, a gap of 300 ms is 1.5 lengths and gives
            // 15. The dead-heat test matches the one for place_, so a shared place and a zero
            // margin agree.
            margin_[at] = lengths < kDeadHeatLengths
                              ? 0
                              : std::clamp(static_cast<int>(std::lround(lengths * 10.0)), kShortHeadTenths, kMaxMarginTenths);
        }
    }
    deadHeatFirst_ = order_.size() >= 2 && place_[static_cast<std::size_t>(order_[1])] == 1;
    int next = static_cast<int>(order_.size());
    // Non-finishers are numbered on from the finishers: after six finishers the first of them gets
    // 7. Their places are therefore unique and cannot look like a tie.
    for (int i : nonFinishers_) place_[static_cast<std::size_t>(i)] = ++next;
    for (int i = 1; i <= n; ++i) runnerPlaces[static_cast<std::size_t>(i)] = place_[static_cast<std::size_t>(i)];
    resultDone_ = true;
    writeCard();
    writeRunState();
    // Frames must be rebuilt before the copy below, or the card would keep a record without them.
    // In a live race the record is copied as it stands.
    if (!live_) writeRunningFrames();
    // The card owns its own copy of the race's running record.
    gRaceCard.running = std::make_unique<runningRecord>(gRunningRecord);
}

// Takes times with runner 1 at ms[0]. A positive time makes the runner a finisher, whatever end
// was planned. A zero, negative or absent time turns a planned finisher into one pulled up at the
// last stage, while a planned fall or other end is kept.
void raceEngine::resultFromTimes(const std::vector<double>& ms) {
    // The loop reads end_ before changing it, so a plan has to exist first.
    if (!planned_) calcPerformance();
    for (int i = 1; i <= field.runnerCount(); ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const double t = static_cast<std::size_t>(i) <= ms.size() ? ms[at - 1] : 0.0;
        finishMs_[at] = t;
        if (t <= 0.0 && end_[at] == runnerEnd::finished) {
            end_[at] = runnerEnd::pulledUp;
            endStage_[at] = stages_;
        } else if (t > 0.0) {
            end_[at] = runnerEnd::finished;
        }
    }
    finishRace();
}

void raceEngine::writeCard() {
    raceCard& c = gRaceCard;
    const int n = field.runnerCount();
    int p = 0;
    for (int i : order_) c.setFinishOrder(++p, i);
    // p runs on from the finishers, so the card's order has one entry per runner, those out of the
    // race last.
    for (int i : nonFinishers_) c.setFinishOrder(++p, i);
    for (int i = 1; i <= n; ++i) c.setMargin(i, margin_[static_cast<std::size_t>(i)]);
    // Whole milliseconds, fraction dropped; 0 when nobody finished.
    c.setWinningTime(order_.empty() ? 0u : static_cast<uint32_t>(finishMs_[static_cast<std::size_t>(order_.front())]));

    const double len = lengthMs();
    for (int k = 0; k < kCalls; ++k) {
        const int s = callStages_[static_cast<std::size_t>(k)];
        // Runners still racing at the call, by their time there.
        std::vector<std::pair<double, int>> at;
        for (int i = 1; i <= n; ++i) {
            const std::size_t r = static_cast<std::size_t>(i);
            // A runner that went out at stage 12 still counts at a call on stage 12, and is left
            // out from 13 on.
            if (end_[r] != runnerEnd::finished && s > endStage_[r]) continue;
            at.emplace_back(cumMs_[r][static_cast<std::size_t>(s)], i);
        }
        // Pairs compare by time and then by runner number, which settles equal times.
        std::sort(at.begin(), at.end());
        for (std::size_t q = 0; q < at.size(); ++q) {
            const int i = at[q].second;
            const bool last = k == kCalls - 1;
            // The last call takes the official place, so dead heats show there; earlier calls
            // number the runners straight through.
            c.setCallPosition(i, k, last ? place_[static_cast<std::size_t>(i)] : static_cast<int>(q) + 1);
            // Measured to the leader at the call, unlike margin_, which is measured to the next
            // runner. With a length of 200 ms, 300 ms behind the leader gives 15 tenths.
            c.setCallMargin(i, k, static_cast<int32_t>(std::lround((at[q].first - at.front().first) / len * 10.0)));
            c.setCallTime(i, k, static_cast<int32_t>(at[q].first));
        }
    }

    // The set-up cleared the card: on the first writing its zeros need not be written again.
    const bool cleared = !cardWritten_;
    // Later writings must store zeros too, or values from the earlier result would remain on the
    // card.
    cardWritten_ = true;
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        // The race may have more stages than the card has room for; the surplus is not written.
        const int lastStage = std::min(stages_, engineCard::kStages);
        const uint8_t lane = static_cast<uint8_t>(lane_[r]);
        for (int s = 1; s <= lastStage; ++s) {
            const int32_t behind = stageBehind_[r][static_cast<std::size_t>(s)];
            if (!cleared || behind != 0) engineCard::setStageDistance(c, i, s, behind);
            if (!cleared || lane != 0) engineCard::setPathCode(c, i, s, lane);
        }
        int32_t flags = 0;
        // A refusal has no flag bit among these; it shows on the card through the finish state
        // below.
        if (end_[r] == runnerEnd::fell) flags |= engineCard::kFlagFell;
        if (end_[r] == runnerEnd::unseated) flags |= engineCard::kFlagUnseated;
        if (end_[r] == runnerEnd::pulledUp) flags |= engineCard::kFlagPulledUp;
        if (startDelayMs_[r] >= kMissedBreakMs) flags |= engineCard::kFlagSlowStart;
        if (field.runner(i).tactics == kTacticPlayerRidden) flags |= engineCard::kFlagRidden;
        // The runner itself is excluded from the count, since it always shares its own place.
        const bool tied = end_[r] == runnerEnd::finished && std::count_if(order_.begin(), order_.end(), [&](int j) {
                              return j != i && place_[static_cast<std::size_t>(j)] == place_[r];
                          }) > 0;
        if (tied) flags |= engineCard::kFlagDeadHeat;
        engineCard::setFlagWord(c, i, flags);
        engineCard::setTactics(c, i, static_cast<uint8_t>(std::clamp(tactic_[r], 1, 7)));
        engineCard::setDrawByte(c, i, static_cast<uint8_t>(field.runner(i).draw));
        c.setFinishState(i, end_[r] != runnerEnd::finished ? engineCard::kStateNotFinished
                            : tied                         ? engineCard::kStateDeadHeat
                                                           : 0);
    }
}

// Fills the run state from the settled ends, delays, lanes and tactics. Falls, unseatings and
// refusals record the obstacle where they happened, a pulled-up runner its stage.
void raceEngine::writeRunState() {
    raceRunState& rs = gRaceRunState;
    const int n = field.runnerCount();
    const double len = lengthMs();
    rs.fenceCount = static_cast<uint8_t>(obstacleStages_.size());
    if (field.layout != nullptr) {
        const trackBiasInfo b = field.layout->trackBias(field.raceNumber);
        // Without an active bias the three fields are left as they were.
        if (b.active) {
            rs.trackBiasKind = b.kind;
            rs.trackBiasDrawLimit = b.drawLimit;
            rs.trackBiasStrength = b.strength;
        }
    }
    for (int i = 1; i <= n; ++i) {
        const std::size_t r = static_cast<std::size_t>(i);
        switch (end_[r]) {
            case runnerEnd::fell:
                rs.nonFinish[raceRunState::kFellFlag][r] = raceRunState::kFellCode;
                rs.endA[r] = static_cast<uint8_t>(endObstacle_[r]);
                break;
            case runnerEnd::unseated:
                rs.nonFinish[raceRunState::kUnseatedFlag][r] = raceRunState::kUnseatedCode;
                rs.endB[r] = static_cast<uint8_t>(endObstacle_[r]);
                break;
            case runnerEnd::pulledUp:
                rs.nonFinish[raceRunState::kPulledUpFlag][r] = raceRunState::kPulledUpCode;
                rs.endD[r] = static_cast<uint8_t>(endStage_[r]);
                break;
            case runnerEnd::refused:
                rs.nonFinish[raceRunState::kRefusedFlag][r] = 1;
                rs.endC[r] = static_cast<uint8_t>(endObstacle_[r]);
                break;
            case runnerEnd::finished:
                break;
        }
        if (end_[r] != runnerEnd::finished) rs.nonFinish[raceRunState::kAnyNonFinishFlag][r] = 1;
        rs.countA[r] = mistakes_[r];
        // Only mistakes past the second count here: 5 mistakes give 3.
        rs.countB[r] = mistakes_[r] > 2 ? mistakes_[r] - 2 : 0;
        // Every runner here leaves the stalls and races: none took no part. A slow start is the
        // ground lost at the start, which the opening phrases tell ("slowly away").
        rs.startA[r] = 0;
        // Milliseconds become lengths and then units, fraction dropped: 300 ms at 200 ms a length
        // is 1.5 * kUnitsPerLength.
        rs.lossA[r] = static_cast<int32_t>(startDelayMs_[r] / len * kUnitsPerLength);
        // Each lane beyond the third costs a quarter of a length, so lane 5 gives half a length.
        // Multiplying before dividing keeps the quarters in integer arithmetic.
        rs.lossB[r] = lane_[r] > 3 ? (lane_[r] - 3) * kUnitsPerLength / 4 : 0;
        // Effort is read at the last stage the runner took part in; the clamp keeps the index
        // inside its plan row.
        const int last = end_[r] == runnerEnd::finished ? stages_ : endStage_[r];
        rs.effort[r] = racePlan[r][static_cast<std::size_t>(std::clamp(last, 0, kMaxStages))];
        // Eight stages before the end, but at least 1, so 0 can mean that the runner did not
        // finish.
        rs.lateStage[r] = end_[r] == runnerEnd::finished ? std::max(1, stages_ - 8) : 0;
        rs.tagH[r] = static_cast<uint8_t>(std::clamp(tactic_[r], 0, 9));
    }
    rs.raceFlag = static_cast<uint8_t>(randInt(2));
}

void raceEngine::writeRunningFrames() {
    gRunningRecord.frames.clear();
    // Room for 4 frames a stage plus 5 per runner: 12 runners over 10 stages reserve 640. This
    // only saves reallocations and does not limit the count.
    gRunningRecord.frames.reserve(static_cast<std::size_t>(stages_) * (4 + 5 * static_cast<std::size_t>(field.runnerCount())));
    for (int s = 1; s <= stages_; ++s) appendStageFrame(gRunningRecord, s, *this);
}

}  // namespace gc

// ---- pre-race set-up -----------------------------------------------------------------------

void preRaceSetUp(gc::raceField& field) {
    const int n = field.runnerCount();
    // Runners without a stall get one: the field's draw is a fresh random order.
    bool drawn = n > 0;
    // One runner without a stall is enough to redraw the whole field, including those that had
    // one.
    for (const gc::raceRunner& r : field.runners) drawn = drawn && r.draw > 0;
    if (!drawn) {
        std::vector<int> stalls(static_cast<std::size_t>(n));
        std::iota(stalls.begin(), stalls.end(), 1);
        // Swapping only reorders the list, so each stall from 1 to n is still given out once.
        for (int i = 0; i < n; ++i) std::swap(stalls[static_cast<std::size_t>(i)], stalls[static_cast<std::size_t>(randInt(n))]);
        for (int i = 0; i < n; ++i) {
            field.runners[static_cast<std::size_t>(i)].draw = stalls[static_cast<std::size_t>(i)];
            if (field.source != nullptr) {
                const std::size_t at = static_cast<std::size_t>(field.runners[static_cast<std::size_t>(i)].sourceIndex);
                // Index 0 is skipped, as is one beyond the source's array.
                if (at > 0 && at < field.source->draw.size()) field.source->draw[at] = static_cast<uint8_t>(stalls[static_cast<std::size_t>(i)]);
            }
        }
    }
    if (field.source == nullptr) return;
    // The draw is already in the source here, so the bookmaker and tipsters are handed the final
    // stalls. Prices are redone before the picks are made.
    if (gGame.bookmaker)
        gGame.bookmaker->reprice(*field.source, 0, field.meetingNumber, field.raceNumber, nullptr, field.layout, false);
    for (auto& t : gGame.tipsters)
        if (t) t->makePick(*field.source);
}
