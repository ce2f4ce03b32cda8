// The run-comment maker: the stage table of positions and gaps, the lead operations on it, the
// phrases of every phase of a runner's race, the closing phrases with the stewards' fines, the
// injury roll and the inquiry.
#include "model/rules/run_comments.h"

#include <algorithm>
#include <cmath>

#include "model/core/random.h"
#include "model/engine/engine_card.h"
#include "model/horse/horse.h"
#include "model/horse/legend_data.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/meeting.h"
#include "model/racing/race.h"
#include "model/racing/race_card.h"
#include "model/racing/race_run_state.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// Both stage helpers give ids in one block, 257 to 321: stagePhrase(k) is 256 + k for k from 1 to
// 65, and stagesFromHome is 257 + d for d from 0 to 64. So stagePhrase(d + 1) and a distance of d
// stages from home name the same phrase.
constexpr int kFirstStagePhrase = 256;
constexpr int kStagePhrases = 65;
constexpr int kFromHomeBase = 257;
constexpr int kFromHomeSpan = 64;
// Distances in the stage table use 85 units to the length, so 42 is about half a length. The bare
// limits further down are mostly multiples: 170 is two lengths, 255 three and 510 six.
constexpr int kHalfLength = 42;
constexpr int kLength = 85;
constexpr int kNonFinishMargin = 99999;
constexpr int kProminentPercent = 67;
constexpr int kRearPercent = 34;
constexpr int kInquiryMargin = -10;
constexpr int kSeedDraws = 32768;
constexpr int kTailedOffPhrase = 443;
constexpr int kNoImpressionPhrase = 442;
// "tailed off" is for a runner this far behind the winner, not merely the last of a close finish.
constexpr int kTailedOffLengths = 15;
// The last stage's measure of a finisher's distance behind the winner, per tenth of a length.
constexpr int kFinishUnitsPerTenth = 9;
// Tactics codes the phrases name.
constexpr int kHoldUpTactics = 3;
constexpr int kEarlyPaceTactics = 6;
constexpr int kRestrainedTactics = 7;
// Path codes by class: A 0, B 1, C 2..5, D 7, E 8.
constexpr int kPathD = 7;
constexpr int kPathE = 8;

std::size_t idx(int i) { return static_cast<std::size_t>(i); }

int roundHalfUp(float x) { return static_cast<int>(std::floor(x + 0.5f)); }

}  // namespace

// One stage is a quarter of a furlong: 12.5 furlongs gives 50 stages, while D_ drops the fraction
// and is 12. A null layout counts as flat, so code that has seen flat_ false may read layout_
// without a null test. The winner's margin is its lead over the next finisher, which is why a
// margin of 0 means a dead heat.
runCommentWriter::runCommentWriter(raceCard& card, raceRunState& state, const racecourse* layout, float distance)
    : card_(card), state_(state), layout_(layout), distance_(distance) {
    D_ = static_cast<int>(distance);
    S_ = std::clamp(static_cast<int>(distance * 4.0f), 0, kMaxStages);
    n_ = std::clamp(card.runnerCount(), 0, kRunners);
    flat_ = layout == nullptr || layout->obstacleKind == racecourse::kNoObstacles;
    const int winner = card.finishOrder(1);
    deadHeat_ = n_ >= 2 && winner >= 1 && card.margin(winner) == 0;
}

// ---- comment slots -------------------------------------------------------------------------

bool runCommentWriter::addComment(int runner, int phrase) {
    for (int s = 0; s < kSlots; ++s) {
        if (card_.commentCode(runner, s) != 0) continue;
        if (phrase != 0) card_.setCommentCode(runner, s, phrase);
        return true;
    }
    return false;
}

// A full comment is left alone, because shifting it would push its last phrase out. The copy runs
// from the last slot down so that each code is moved before it is overwritten.
void runCommentWriter::insertComment(int runner, int phrase, int slot) {
    if (slot < 0 || slot >= kSlots || card_.commentCode(runner, kSlots - 1) != 0) return;
    for (int s = kSlots - 1; s > slot; --s) card_.setCommentCode(runner, s, card_.commentCode(runner, s - 1));
    card_.setCommentCode(runner, slot, phrase);
}

void runCommentWriter::setOnlyComment(int runner, int phrase) {
    for (int s = 0; s < kSlots; ++s) card_.setCommentCode(runner, s, 0);
    card_.setCommentCode(runner, 0, phrase);
}

// ---- stage phrases and phases ----------------------------------------------------------------

int runCommentWriter::stagePhrase(int k, int /*flag*/) { return k >= 1 && k <= kStagePhrases ? kFirstStagePhrase + k : 0; }

// Counts stages between b and the finish a. With a = 40 and b = 37 the answer is 260, the same as
// stagePhrase(4). A b past a, or more than 64 stages away, gives 0, which addComment ignores.
int runCommentWriter::stagesFromHome(int a, int b) {
    const int d = a - b;
    return d >= 0 && d <= kFromHomeSpan ? d + kFromHomeBase : 0;
}

// Splits the stages into thirds that meet without overlap, since each phase starts one stage after
// the rounded end of the one before. For 20 stages the ends round to 7 and 13, giving 1 to 7, 8 to
// 13 and 14 to 20.
void runCommentWriter::phaseRange(int phase, int& from, int& to) const {
    const float t = static_cast<float>(S_) / 3.0f;
    const int one = roundHalfUp(t);
    const int two = roundHalfUp(2.0f * t);
    if (phase == 1) {
        from = 1;
        to = one;
    } else if (phase == 2) {
        from = one + 1;
        to = two;
    } else {
        from = two + 1;
        to = S_;
    }
}

// The flags are only ever raised here, so the caller must pass them in as false. The bands are
// measured against the full field n_, whereas analysePhase uses the runners left at each stage.
void runCommentWriter::bandsInRange(int r, int from, int to, bool& high, bool& mid, bool& low, bool& led,
                                    bool& last) const {
    for (int k = std::max(1, from); k <= std::min(to, S_); ++k) {
        const int rk = rank(r, k);
        const float p = gRules.percent(n_ - 1, n_ - rk);
        if (p >= kProminentPercent) {
            high = true;
            if (rk == 1) led = true;
        } else if (p < kRearPercent) {
            low = true;
            if (rk == n_) last = true;
        } else {
            mid = true;
        }
    }
}

// ---- the stage table -----------------------------------------------------------------------

bool runCommentWriter::ended(int r) const {
    const auto i = idx(r);
    return state_.endA[i] != 0 || state_.endB[i] != 0 || state_.endC[i] != 0 || state_.endD[i] != 0 ||
           state_.startA[i] != 0 || state_.startB[i] != 0;
}

// Fills each cell's position value p first, then derives ranks and gaps from it; a larger p is
// further forward. The last stage is overwritten from the official order and margins before any
// rank is worked out, so the ranks at the line agree with the result. It reads runner 1
// unconditionally and so needs at least one runner.
void runCommentWriter::buildStageTable() {
    for (auto& row : table_) row.fill(cell{});
    still_.fill(0);
    for (int r = 1; r <= n_; ++r)
        for (int k = 1; k <= S_; ++k) {
            at(r, k).path = engineCard::pathCode(card_, r, k);
            at(r, k).p = 1000 - engineCard::stageDistance(card_, r, k);
        }
    // The finishers' last stage: their distance behind the winner.
    int total = 0;
    int lowest = 0;
    for (int pos = 1; pos <= n_; ++pos) {
        const int r = card_.finishOrder(pos);
        if (r < 1 || r > n_ || ended(r)) continue;
        const int m = card_.margin(r);
        if (m > kNonFinishMargin) continue;
        at(r, S_).p = kFinishUnitsPerTenth * total;
        lowest = std::min(lowest, at(r, S_).p);
        total -= m;
    }
    // A runner whose race ended stands behind every finisher at the line (level with the winner,
    // it would take the winner's first place from it).
    for (int r = 1; r <= n_; ++r)
        if (ended(r)) at(r, S_).p = lowest - 1;

    std::array<bool, kRunners + 1> counted{};
    int countedRunners = 0;
    // A runner is counted once and stays counted, so still_ can only fall or stay level from one
    // stage to the next.
    for (int k = 1; k <= S_; ++k) {
        for (int r = 1; r <= n_; ++r) {
            const auto i = idx(r);
            if (counted[i]) continue;
            if (state_.endA[i] == k || state_.endC[i] == k || state_.endD[i] == k || state_.endE[i] == k) {
                counted[i] = true;
                ++countedRunners;
            }
        }
        int top = at(1, k).p, bottom = at(1, k).p;
        for (int r = 1; r <= n_; ++r) {
            top = std::max(top, at(r, k).p);
            bottom = std::min(bottom, at(r, k).p);
        }
        for (int r = 1; r <= n_; ++r) {
            cell& c = at(r, k);
            int ahead = 0;
            int gapAhead = kNoGap;
            int gapBehind = kNoGap;
            bool anyBehind = false;
            for (int o = 1; o <= n_; ++o) {
                if (o == r) continue;
                const int q = at(o, k).p;
                // An equal p counts as ahead, so runners level with each other both lose the
                // place. Values 0, 0 and -90 give ranks 2, 2 and 3, and a tie for the lead leaves
                // that stage with no rank 1 at all. The gap ahead is then 0, while a runner with
                // nobody ahead keeps kNoGap.
                if (q >= c.p) {
                    ++ahead;
                    gapAhead = std::min(gapAhead, q - c.p);
                } else {
                    anyBehind = true;
                    gapBehind = std::min(gapBehind, c.p - q);
                }
            }
            c.rank = 1 + ahead;
            c.behind = top - c.p;
            c.ahead = c.p - bottom;
            c.gapAhead = gapAhead;
            // The last runner has a gap of 0 behind it, not kNoGap, so a test for a large winning
            // gap cannot succeed by accident.
            c.gapBehind = anyBehind ? gapBehind : 0;
        }
        // Two level winners both come out of the tie rule with rank 2, so they are raised to 1
        // here. Without this a dead heat would have no runner of rank 1 at the line.
        if (k == S_ && deadHeat_)
            for (int r = 1; r <= n_; ++r)
                if (at(r, k).rank == 2) at(r, k).rank = 1;
        still_[idx(k)] = n_ - countedRunners;
    }
    // Must follow the ranking loop, which would otherwise overwrite it.
    if (S_ >= 1)
        for (int r = 1; r <= n_; ++r)
            if (counted[idx(r)]) at(r, S_).rank = n_;
}

// Stages and runners outside the table answer 0, which is no real rank. The lead operations rely
// on this: they may be asked about a stage before the first or past the last and simply find that
// the runner did not lead there.
int runCommentWriter::rank(int r, int k) const {
    return r >= 1 && r <= n_ && k >= 1 && k <= S_ ? at(r, k).rank : 0;
}
int runCommentWriter::behind(int r, int k) const {
    return r >= 1 && r <= n_ && k >= 1 && k <= S_ ? at(r, k).behind : 0;
}
int runCommentWriter::gapBehind(int r, int k) const {
    return r >= 1 && r <= n_ && k >= 1 && k <= S_ ? at(r, k).gapBehind : 0;
}
int runCommentWriter::gapAhead(int r, int k) const {
    return r >= 1 && r <= n_ && k >= 1 && k <= S_ ? at(r, k).gapAhead : kNoGap;
}
int runCommentWriter::still(int k) const { return k >= 1 && k <= S_ ? still_[idx(k)] : n_; }

// Tells whether two different runners held rank 1 inside the range. Stages with no single leader
// are passed over, and a change between the stage before the range and its first stage is not
// seen.
bool runCommentWriter::leadChanged(int from, int to) const {
    int first = 0;
    for (int k = std::max(1, from); k <= std::min(to, S_); ++k)
        for (int r = 1; r <= n_; ++r) {
            if (rank(r, k) != 1) continue;
            if (first == 0) first = r;
            else if (r != first) return true;
        }
    return false;
}

// ---- lead operations -----------------------------------------------------------------------

int runCommentWriter::stagesLed(int r, int a, int b) const {
    int n = 0;
    for (int k = a; k <= b; ++k)
        if (rank(r, k) == 1) ++n;
    return n;
}

bool runCommentWriter::ledThroughout(int r, int a, int b) const { return rankThroughout(r, a, b, 1); }

// An empty range answers true, so lostLeadIn over an empty range answers false: a lead taken on
// the last stage of a phase is not lost within it.
bool runCommentWriter::rankThroughout(int r, int a, int b, int wanted) const {
    for (int k = a; k <= b; ++k)
        if (rank(r, k) != wanted) return false;
    return true;
}

bool runCommentWriter::lostLeadIn(int r, int a, int b) const { return !ledThroughout(r, a, b); }

int runCommentWriter::firstStageLed(int r, int a, int b) const {
    for (int k = a; k <= b; ++k)
        if (rank(r, k) == 1) return k;
    return 0;
}

// Counts back from the finish until another runner leads. Leading stages 35 to 40 of 40 gives 6,
// so the final lead began at stage S_ - 6 + 1 = 35. A runner that does not lead at the line gets
// 0.
int runCommentWriter::leadRunAtFinish(int r) const {
    int n = 0;
    for (int k = S_; k >= 1 && rank(r, k) == 1; --k) ++n;
    return n;
}

// Finds the latest unbroken spell in front by walking back from b. With ranks 2, 1, 1, 3, 1, 2 at
// stages 10 to 15 both outputs are 14, and the earlier spell is ignored. The outputs are left
// untouched when the answer is false.
bool runCommentWriter::lastLeadRun(int r, int a, int b, int& lastStage, int& firstStage) const {
    int k = b;
    while (k >= a && rank(r, k) != 1) --k;
    if (k < a) return false;
    lastStage = k;
    while (k - 1 >= a && rank(r, k - 1) == 1) --k;
    firstStage = k;
    return true;
}

// Looks for one loss of the lead by a runner that led at stage a. Ranks 1, 1, 2, 2, 1, 1 from
// stage 30 answer 32. The answer is 0 when the runner did not lead at a, was not headed, or lost
// the lead a second time. The value of briefly means something only when the answer is not 0.
int runCommentWriter::headedStage(int r, int a, int b, int& briefly) const {
    briefly = 1;
    if (rank(r, a) != 1) return 0;
    int headed = 0;
    for (int k = a; k <= b; ++k)
        if (rank(r, k) != 1) {
            headed = k;
            break;
        }
    if (headed == 0) return 0;
    int k = headed;
    while (k <= b && rank(r, k) != 1) ++k;
    // Up to three stages without the lead, three quarters of a furlong, still count as brief.
    if (k - headed > 3) briefly = 0;
    // Losing the lead again after regaining it is not a single heading.
    for (int j = k; j <= b; ++j)
        if (rank(r, j) != 1) return 0;
    return headed;
}

// ---- end phrases ---------------------------------------------------------------------------

void runCommentWriter::endAComment(int r, int a, int x) {
    const int f = state_.fenceCount;
    if (x >= 1 && x <= 10) addComment(r, 1244 + x);
    if (a >= f - 2) addComment(r, 1166 + f - a);
    else if (a >= 30) addComment(r, 1164);
    else addComment(r, 1134 + a);
    if (state_.extraFlag[idx(r)] != 0) addComment(r, 1256);
}

// The start marker is tested first because it is not an obstacle number and must not reach the
// arithmetic below.
void runCommentWriter::endBComment(int r, int b) {
    const int f = state_.fenceCount;
    if (b == raceRunState::kAtTheStart) addComment(r, 1206 + pick(4));
    else if (b >= f - 2) addComment(r, 1241 + f - b);
    else if (b >= 30) addComment(r, 1239);
    else addComment(r, 1209 + b);
}

void runCommentWriter::endCComment(int r, int c) {
    const int f = state_.fenceCount;
    if (c >= f - 2) addComment(r, 1203 + f - c);
    else if (c >= 30) addComment(r, 1201);
    else addComment(r, 1171 + c);
}

void runCommentWriter::stageEndComment(int r) {
    addComment(r, 1169 + pick(2));
    addComment(r, stagesFromHome(S_, state_.endAStage[idx(r)]));
    if (state_.extraFlag[idx(r)] != 0) addComment(r, 1256);
}

// Like bandsInRange this only raises flags, so they must come in false. Codes outside the listed
// classes, 6 among them, raise none.
void runCommentWriter::pathClasses(int r, int from, int to, bool& a, bool& b, bool& c, bool& d, bool& e) const {
    for (int k = std::max(1, from); k <= std::min(to, S_); ++k) {
        const int code = at(r, k).path;
        if (code == 0) a = true;
        else if (code == 1) b = true;
        else if (code >= 2 && code <= 5) c = true;
        else if (code == kPathD) d = true;
        else if (code == kPathE) e = true;
    }
}

// ---- the procedure -------------------------------------------------------------------------

void runCommentWriter::writeRunComments(runCommentResults& out) {
    out.raceInquiryRunner = 0;
    if (n_ <= 1) {
        if (n_ == 1) {
            for (int s = 0; s < kSlots; ++s) card_.setCommentCode(1, s, 0);
            addComment(1, 489);
        }
        out.inquiryRunner[1] = out.fine[1] = out.suspensionDays[1] = out.suspensionResult[1] = 0;
        return;
    }
    // One shared draw seeds the phrase stream for the whole race. The fines, the inquiry and the
    // injuries use randInt directly.
    phrases_ = randomStream(static_cast<std::uint32_t>(randInt(kSeedDraws)));
    buildStageTable();
    inquiryRunner_ = 0;
    for (int r = 1; r <= n_; ++r) runnerComments(r, out);
    rollInjuries();
    out.raceInquiryRunner = inquiryRunner_;
    if (out.raceInquiryRunner != 0) {
        const int winner = card_.finishOrder(1);
        // The margin is changed only after the table has been built from it. Read earlier, -10
        // would place the second runner at +90 and so ahead of the winner.
        if (winner >= 1) card_.setMargin(winner, kInquiryMargin);
        for (int r = 1; r <= n_; ++r)
            if (rank(r, S_) == 2) addComment(r, 486);
    }
}

// Picks at most one phrase from the first chain, then may add 246 separately. A failed draw falls
// through to the next case rather than ending the search. The slow-start phrases are kept from a
// runner that finished first.
void runCommentWriter::openingComment(int r) {
    const auto i = idx(r);
    const int tactics = engineCard::tactics(card_, r);
    const horse* h = card_.raceRef != nullptr ? card_.raceRef->runnerHorse(r) : nullptr;
    const int going = card_.meetingRef != nullptr && card_.raceRef != nullptr
                          ? card_.meetingRef->goingFor(card_.raceRef->layoutType)
                          : 0;
    if (tactics == kEarlyPaceTactics && pick(2) != 0) {
        if (flat_) addComment(r, 236 + pick(3));
        else addComment(r, pick(2) != 0 ? 236 : 238);
    } else if (gRules.isAllWeatherGoing(going) && h != nullptr && h->attributes.prefGoingDirt == 1 &&
               rank(r, S_) > 1 + pick(n_) && pick(3) == 0) {
        addComment(r, 239);
    } else if (rank(r, S_) != 1) {
        // The limit grows with the trip and has a random part: over 5 furlongs, with 20 stages,
        // lossA must exceed a value between 30 and 39.
        if (state_.lossA[i] > pick(10) + S_ + 10 && pick(3) != 0) {
            if (flat_ || pick(3) == 0) addComment(r, 242 + pick(2));
            else addComment(r, layout_->obstacleKind == racecourse::kFences ? 245 : 244);
        } else if (state_.lossB[i] > pick(15) + D_ * 8 + 10 && pick(3) != 0) {
            addComment(r, state_.lossB[i] <= pick(10) + D_ * 12 + 10 || pick(4) == 0 ? 241 : 240);
        }
    }
    if (state_.flagF[i] != 0 && layout_ != nullptr && layout_->distanceLimit != 0 &&
        distance_ <= static_cast<float>(layout_->distanceLimit))
        addComment(r, 246);
}

void runCommentWriter::obstacleComment(int r) {
    const auto i = idx(r);
    const int countA = state_.countA[i];
    const int countB = state_.countB[i];
    const int codeC = state_.codeC[i];
    if (flat_ || countA != 0 || countB != 0 || state_.valueG == 0) {
        if (countA != 0) {
            // The integer division hides small counts, and more are forgiven over longer trips. At
            // 24 furlongs the divisor is 4, so a count of 3 says nothing and 4 brings the phrase.
            const int divisor = D_ >= 33 ? 5 : (D_ >= 24 ? 4 : 3);
            if (countA / divisor != 0) addComment(r, 1123 + pick(2));
        } else if (countB != 0) {
            const int divisor = D_ >= 30 ? 7 : (D_ >= 23 ? 5 : 4);
            if (countB / divisor != 0) addComment(r, codeC == 1 ? 1127 + pick(2) : 1125 + pick(2));
        } else if (codeC == 3) {
            addComment(r, 1130 + pick(2));
        } else if (codeC == 4) {
            addComment(r, 1129);
        }
    } else if (layout_->obstacleKind == racecourse::kFences) {
        // In a field of 12 the first three always qualify, and a draw can let the fourth in as
        // well.
        if (rank(r, S_) <= n_ / 4 || rank(r, S_) <= pick(3) + 2) addComment(r, 1129);
    } else if (rank(r, S_) <= pick(2) + 2 && pick(2) != 0) {
        addComment(r, 1129);
    }
    const int codeD = state_.codeD[i];
    if (codeD == 3) addComment(r, 178 + pick(3));
    else if (codeD == 2 && pick(3) != 0) addComment(r, 177);
}

// Bands are measured against the runners left at each stage, so a horse can become last of those
// remaining as others drop out. Several flags can be set together when a runner moves through the
// field during the phase, and the phase comments read such mixtures as movement.
runCommentWriter::phaseFlags runCommentWriter::analysePhase(int r, int from, int to) const {
    phaseFlags f;
    for (int k = std::max(1, from); k <= std::min(to, S_); ++k) {
        const int s = still(k);
        const int rk = rank(r, k);
        const float p = gRules.percent(s - 1, s - rk);
        if (p >= kProminentPercent) {
            f.prominent = true;
            if (rk == 1) f.led = true;
        } else if (p < kRearPercent) {
            f.rear = true;
            if (rk == s) f.last = true;
        } else {
            f.midfield = true;
        }
    }
    return f;
}

// Builds one runner's comment in the order of the race: opening, obstacles, three phases, closing.
// The slots are cleared first because addComment appends after whatever is there. A runner whose
// race ends part-way stops at that phase and gets no closing comment.
void runCommentWriter::runnerComments(int r, runCommentResults& out) {
    const auto i = idx(r);
    for (int s = 0; s < kSlots; ++s) card_.setCommentCode(r, s, 0);
    lateLead_[i] = false;
    // Number of stages from the second onwards that the runner did not lead; 0 means it made all.
    // The allowance for a near miss grows with the trip: 1 stage at 5 furlongs, 3 at 12. Either
    // case replaces the comments on the first two phases.
    const int W = (S_ - 1) - stagesLed(r, 2, S_);

    if (state_.startA[i] != 0 || state_.startB[i] != 0) {
        addComment(r, state_.startA[i] != 0 ? 491 + pick(2) : 493 + pick(3));
        out.inquiryRunner[i] = out.fine[i] = out.suspensionDays[i] = out.suspensionResult[i] = 0;
        return;
    }
    openingComment(r);
    obstacleComment(r);

    bool skipEarly = false;
    if (isWinner(r)) {
        if (W == 0) {
            addComment(r, pick(3) != 0 ? 247 : 247 + pick(2));
            skipEarly = true;
        } else if (W <= (D_ - 5) / 3 + 1) {
            addComment(r, 249 + pick(2));
            skipEarly = true;
        }
    }

    const int f = state_.fenceCount;
    bool raceEnded = false;
    int resultCode = 0;
    phaseFlags before;
    phaseFlags second;
    for (int phase = 1; phase <= 3 && !raceEnded; ++phase) {
        int from = 0, to = 0;
        phaseRange(phase, from, to);
        if (phase == 1) from = 3;
        // Limits that decide in which phase an end is told, in stages for b and in obstacles for
        // o. With 40 stages b is 14, 28 and 42; with 18 obstacles o is 7, 14 and 21. By the third
        // phase both are past the finish, so a late end is still caught.
        const int b = phase * (S_ / 3 + 1);
        const int o = phase * (f / 3 + 1);
        bool othersEnded = true;
        for (int q = 1; q <= n_; ++q)
            if (q != r && !ended(q)) othersEnded = false;

        // A winner left alone gets this single phrase instead of the final-phase text. The race is
        // not marked as ended, so the closing comment still follows.
        if (phase == 3 && isWinner(r) && othersEnded) {
            addComment(r, 1244);
            continue;
        }
        if (state_.endD[i] != 0 && state_.endD[i] <= b) {
            addComment(r, 1171);
            raceEnded = true;
        } else if (state_.endB[i] != 0) {
            endBComment(r, state_.endB[i]);
            raceEnded = true;
        } else if (state_.endA[i] == raceRunState::kEndAtStage && state_.endAStage[i] <= b) {
            stageEndComment(r);
            raceEnded = true;
        } else if (state_.endC[i] != 0 && state_.endC[i] <= o) {
            endCComment(r, state_.endC[i]);
            raceEnded = true;
        } else if (state_.endA[i] != 0 && state_.endA[i] != raceRunState::kEndAtStage && state_.endA[i] <= o) {
            endAComment(r, state_.endA[i], rank(r, std::max(1, state_.endAStage[i] - 1)));
            raceEnded = true;
        }
        if (raceEnded) {
            if (engineCard::flagWord(card_, r) != 0) addComment(r, 448);
            break;
        }
        const phaseFlags now = analysePhase(r, from, to);
        if (phase == 1 && !skipEarly) firstPhaseComment(r, now, from, to);
        if (phase == 2 && !skipEarly) secondPhaseComment(r, now, before, from, to);
        if (phase == 3) {
            if (isWinner(r)) winnerFinalComment(r, from);
            else resultCode = finalPhaseComment(r, now, second, from);
        }
        // The final phase compares itself with the second, so the second phase's flags are kept.
        // They are worked out even when skipEarly suppresses its comment.
        if (phase == 2) second = now;
        before = now;
    }
    if (!raceEnded) closingComment(r, resultCode, out);
}

// Draws 1 and 2 up to 14 furlongs have a phrase set of their own and return early. Other runners
// are sorted by the mixture of bands, then by path class, with classes A and B taking precedence
// over D and E when both occurred.
void runCommentWriter::firstPhaseComment(int r, const phaseFlags& f, int from, int to) {
    const int x = engineCard::drawByte(card_, r);
    const int tactics = engineCard::tactics(card_, r);
    bool a = false, b = false, c = false, d = false, e = false;
    if ((x == 1 || x == 2) && D_ <= 14) {
        pathClasses(r, 3, to, a, b, c, d, e);
        if (f.led) {
            addComment(r, x == 2 ? 131 : 130);
        } else if (f.prominent) {
            addComment(r, x == 2 ? 136 + pick(3) : 132 + pick(4));
        } else if (f.midfield && !f.rear) {
            const int up = x == 2 ? 3 : 0;
            if (d) addComment(r, 139 + pick(3) + up);
            else if (e) addComment(r, 145 + pick(3) + up);
            else if (x == 2) addComment(r, 158);
        } else if (f.rear) {
            if (d || e) addComment(r, x == 2 ? 155 + pick(3) : 151 + pick(4));
            else addComment(r, x == 2 ? 158 : 159 + pick(3));
        }
        return;
    }
    if (state_.tagH[idx(r)] != 0 && state_.valueG != 0) addComment(r, 471 + pick(3));
    pathClasses(r, from, to, a, b, c, d, e);
    const bool ab = a || b;
    const bool de = d || e;
    // The held-up and restrained choices of the midfield rules, with their own last choice.
    const auto settled = [&](int holdChance, int last) {
        if (tactics == kEarlyPaceTactics && pick(holdChance) != 0) return 173;
        if (tactics == kRestrainedTactics && pick(2) != 0) return 174;
        return last;
    };
    if (!f.prominent && !f.midfield) {
        if (!f.rear) return;
        addComment(r, ab ? 162 + pick(4) : de ? 166 + pick(4) : 170 + pick(3));
    } else if (f.midfield && !f.rear && !f.prominent) {
        if (ab) {
            // The -1 asks settled to report that no tactics phrase applied, so the ordinary phrase
            // is drawn only when it is needed.
            const int chosen = settled(3, -1);
            addComment(r, chosen == -1 ? 199 + pick(2) : chosen);
        }
        else addComment(r, de ? 201 + pick(2) : 203 + pick(2));
    } else if (f.midfield && f.rear && !f.prominent) {
        if (ab) addComment(r, settled(2, 205));
        else addComment(r, de ? 206 + pick(3) : 209 + pick(3));
    } else if (f.prominent && f.midfield && !f.rear) {
        if (f.led) {
            if (ab) {
                const int chosen = settled(2, -1);
                addComment(r, chosen == -1 ? 184 + pick(3) : chosen);
            } else if (de) {
                addComment(r, 187 + pick(3));
            } else {
                addComment(r, leadChanged(3, to) ? 191 : 190);
            }
        } else if (ab) {
            addComment(r, settled(2, 205));
        } else {
            addComment(r, de ? 206 + pick(3) : 209 + pick(3));
        }
    } else if (f.prominent && f.rear) {
        // A runner both prominent and in rear has crossed the field, and the first two stages,
        // left out of the phase itself, show from which end it started. If they show both ends or
        // neither, nothing is said.
        bool high = false, mid = false, low = false, led = false, last = false;
        bandsInRange(r, 1, 2, high, mid, low, led, last);
        const int base = ab ? 0 : de ? 2 : 4;
        if (low && !high) addComment(r, (led ? 212 : 218) + base + pick(2));
        else if (high && !low && flat_) addComment(r, (led ? 230 : 224) + base + pick(2));
    } else {   // prominent only
        if (!ab) {
            if (f.led) addComment(r, de ? 187 + pick(3) : (leadChanged(3, to) ? 191 : 190));
            else addComment(r, de ? 192 + pick(4) : 196 + pick(3));
        } else if (tactics == kEarlyPaceTactics && pick(3) != 0) {
            addComment(r, 175);
        } else if (tactics == kRestrainedTactics && pick(2) != 0) {
            addComment(r, 176);
        } else {
            addComment(r, 181 + pick(3));
        }
    }
}

// Tells first any change of position since the previous phase, then the lead, and a runner's plain
// position only if it did not lead. The lead is looked for at halfway, then earlier in the phase,
// then later.
void runCommentWriter::secondPhaseComment(int r, const phaseFlags& now, const phaseFlags& before, int from, int to) {
    const bool P = now.prominent, M = now.midfield, R = now.rear, L = now.last;
    const bool pP = before.prominent, pM = before.midfield, pR = before.rear;
    // 1. moves through the field
    if (P && R && pick(3) == 0) addComment(r, 341);
    if (P && !L && !R && !pP && (pM || pR)) {
        addComment(r, 355);
    } else if (M && !L && !pP && !pM) {
        addComment(r, 355);
    } else if (R && !P) {
        if (!M ? ((pM || pP) && !pR) : (!pM && !pR)) addComment(r, 356 + pick(2));
    } else if (M && !P && !R && !pM && !pR) {
        addComment(r, 356 + pick(2));
    }
    // 2. leading
    const int mid = S_ / 2;
    const bool busy = leadChanged(from, to);
    int firstLed = 0;
    if (rank(r, mid) == 1) {
        firstLed = mid;
        const int g = gapBehind(r, mid);
        int phrase = 350;
        // From 212 up the limits lie half a length short of the next whole one, so gaps are
        // rounded to lengths: 300 units is just over 3.5 lengths and takes 347. Whether the lead
        // changed hands matters only for gaps up to 212.
        if (g <= kHalfLength) phrase = busy ? 344 : 342;
        else if (g <= 212) phrase = busy ? 344 : 343;
        else if (g <= 297) phrase = 346;
        else if (g <= 382) phrase = 347;
        else if (g <= 467) phrase = 348;
        else if (g <= 552) phrase = 349;
        // When the first phase's phrase 191 already opens the comment, one phrase covers both
        // phases. Testing slot 0 ensures that no opening phrase is wiped out with it.
        if (phrase == 344 && card_.commentCode(r, 0) == 191) setOnlyComment(r, 345);
        else addComment(r, phrase);
    } else if ((firstLed = firstStageLed(r, from, mid - 1)) != 0) {
        addComment(r, 351 + pick(2));
    } else if ((firstLed = firstStageLed(r, mid + 1, to)) != 0) {
        addComment(r, 353 + pick(2));
    }
    if (firstLed != 0) {
        // Remembers that the runner led in this phase and lost the lead before its end. The later
        // comments use it to choose wording for a lead that is regained rather than taken for the
        // first time.
        if (lostLeadIn(r, firstLed + 1, to) && firstLed < to) lateLead_[idx(r)] = true;
        return;
    }
    // 3. not leading
    if (rank(r, mid) == still(mid)) {
        // The gap limits widen with the trip. At 8 furlongs l is 2, so they fall at 340, 510 and
        // 680 units, that is 4, 6 and 8 lengths.
        const int l = (D_ - 4) / 2;
        const int g = gapAhead(r, mid);
        addComment(r, g <= l * kLength + 170 ? 358 : g <= l * kLength + 340 ? 359 : g <= l * kLength + 510 ? 360 : 361);
    } else if (P) {
        addComment(r, 362 + pick(3));
    } else if (M) {
        addComment(r, 365 + pick(2));
    } else if (R) {
        addComment(r, 367 + pick(2));
    }
}

// Over obstacles no phrase is written and only the answer counts. On the flat it writes the event
// and the trouble with their stages. The final phase uses the answer to choose a closing phrase by
// how close the runner finished; the winner's comment ignores it.
bool runCommentWriter::troubleComment(int r) {
    const auto i = idx(r);
    int T = state_.troubleCount[i];
    const int Ts = state_.troubleStage[i];
    const int Ek = state_.eventKind[i];
    const int Es = state_.eventStage[i];
    bool flag = false;
    if (!flat_) return Ek == 2 && !(T != 0 && Ts > Es);
    bool eventTold = false;
    if ((T == 0 || S_ - Ts >= S_ - Es) && Ek != 0) {
        if (Ek == 2) {
            flag = true;
            addComment(r, 482);
        } else {
            flag = pick(2) == 0;
            addComment(r, 481);
        }
        addComment(r, Ts == Es ? 483 : stagePhrase(S_ - Es + 1));
        eventTold = true;
    }
    // From 9 furlongs one incident is forgiven unless it was the single one and came late. At 12
    // furlongs there are 48 stages and the limit is 8: trouble at stage 41 is kept, at stage 40 it
    // is dropped.
    if (D_ >= 9 && !(T == 1 && S_ - Ts < D_ / 3 + 4)) T = std::max(0, T - 1);
    if (T == 1) addComment(r, 475 + pick(2));
    else if (T > 1) addComment(r, 477 + pick(2));
    if (T >= 1) {
        addComment(r, stagePhrase(S_ - Ts + 1));
        flag = true;
    }
    if (T != 0 && Ts < Es && Ek != 0 && !eventTold) {
        addComment(r, Ek == 1 ? 481 : 482);
        addComment(r, stagePhrase(S_ - Es + 1));
    }
    return flag;
}

// Tells how the winner got to the front and then how it won. The final lead is described only if
// it began in this phase and was not already covered by the briefly-headed phrase.
void runCommentWriter::winnerFinalComment(int r, int from) {
    const auto i = idx(r);
    troubleComment(r);
    int briefly = 1;
    // Starts one stage before the phase so that a lead carried over from the second phase can be
    // seen to be lost.
    const int h = headedStage(r, from - 1, S_, briefly);
    if (h != 0) {
        addComment(r, briefly != 0 ? 455 : 456);
        addComment(r, stagesFromHome(S_, h));
    }
    const int late = state_.lateStage[i];
    int t = late != 0 ? S_ - late : 0;
    if (t > D_ / 10 + 5) t = 0;
    const int leadRun = leadRunAtFinish(r);
    if (S_ - leadRun + 1 >= from && (h == 0 || briefly == 0)) {
        if (t != 0 && pick(4) != 0) addComment(r, 388 + pick(3));
        addComment(r, h != 0 || lateLead_[i] ? 252 : 251);
        addComment(r, stagePhrase(leadRun));
    }
    const int w = gapBehind(r, S_);
    if (state_.valueG != 0 && state_.valueG == state_.tagJ[i] && w <= 510) addComment(r, 385 + pick(3));

    // Widens the winning-distance limits with the trip: 0 at 5 furlongs, where the first limit is
    // two lengths, and 3 at 14 furlongs, where it is 3 * 85 + 170 = 425, five lengths.
    const int G5 = (D_ - 5) / 3;
    const bool raceFlag = state_.raceFlag != 0;
    // Without the race flag this answers false and consumes no draw.
    const auto raceFlagDraw = [&] { return raceFlag && pick(3) != 0; };
    const horse* horseOf = card_.raceRef != nullptr ? card_.raceRef->runnerHorse(r) : nullptr;
    const int effort = horseOf != nullptr ? horseOf->attributes.finishStrength : 0;
    const bool extraRecord = horseOf != nullptr && horseOf->legendData != nullptr;
    const int tactics = engineCard::tactics(card_, r);
    if (t != 0 && t <= D_ / 10 + 3 && pick(4) != 0 && flat_ && !raceFlagDraw()) {
        // A lead run within this length counts as a late one. At 14 furlongs the limit is 10.5
        // stages, so leading for the last 10 is late and for the last 11 is not.
        addComment(r, w <= kLength ? 382 : w < 256 ? 383 : 384);
    } else if (static_cast<float>(leadRun) <= static_cast<float>(D_ - 5) * 0.5f + 6.0f) {
        if (effort != 0 && h != 0 && w <= G5 * kLength + 170 && !raceFlagDraw() && pick(raceFlag ? 4 : 3) == 0) {
            addComment(r, 375 + pick(4));
        } else if (w > 41 || tactics == kHoldUpTactics) {
            if (w <= G5 * kLength + 170) addComment(r, 371 + pick(4));
            else if (w <= G5 * kLength + 255) addComment(r, 379 + pick(3));
            else if (w <= G5 * kLength + 510) addComment(r, 394 + pick(3));
            else addComment(r, 397 + pick(2));
        } else {
            addComment(r, leadRun == 1 && !deadHeat_ ? 369 : 370);
        }
    } else if (w > 41 || tactics == kHoldUpTactics) {
        if (w > G5 * kLength + 170) {
            const int base = w <= G5 * kLength + 255 ? 379 : w <= G5 * kLength + 510 ? 457 : 460;
            addComment(r, base + pick(3));
        } else if (effort == 0 || pick((raceFlag ? 3 : 2) * (extraRecord ? 2 : 1)) != 0) {
            addComment(r, 371 + pick(4));
        } else {
            addComment(r, 474);
        }
    } else {
        addComment(r, 399 + (D_ > 6 ? pick(4) : pick(3)));
    }
    inquiryComment(r);
    if (deadHeat_) addComment(r, 496);
}

// Reached for winners only. Each runner whose event names this winner may bring an inquiry, judged
// on the whole lengths between the two at the line. Kind 2 succeeds about half the time within one
// length, a quarter at two and not at all from three; kind 1 needs less than a length and then one
// draw in eight. The first success ends the search.
void runCommentWriter::inquiryComment(int r) {
    if (r == state_.nominatedRunner) {
        addComment(r, 485);
        return;
    }
    for (int o = 1; o <= n_; ++o) {
        const auto j = idx(o);
        if (o == r || state_.eventOther[j] != r) continue;
        const int lengths = (behind(o, S_) - behind(r, S_)) / kLength;
        const int kind = state_.eventKind[j];
        bool found = false;
        if (kind == 2) found = randInt(2) + 1 >= lengths && randInt(2) == 0;
        else if (kind == 1) found = lengths <= 0 && randInt(8) == 0;
        if (found) {
            addComment(r, 484);
            inquiryRunner_ = r;   // the race's inquiry names this runner
            return;
        }
    }
}

// Handles runners that did not win and answers a code from 0 to 3 that closingComment turns into
// phrase 428 + code. Fields of two get no finishing phrase but still return the code.
int runCommentWriter::finalPhaseComment(int r, const phaseFlags& now, const phaseFlags& second, int from) {
    const auto i = idx(r);
    // 1. a late lead
    int last = 0, first = 0;
    if (lastLeadRun(r, from, S_, last, first)) {
        // Leading at the stage before as well means the lead was carried into this phase, so no
        // stage is given for taking it.
        if (first == from && rank(r, from - 1) == 1) {
            if (lateLead_[i]) addComment(r, 256);
            else if (card_.commentCode(r, 0) == 190 && card_.commentCode(r, 1) == 343) setOnlyComment(r, 255);
            else addComment(r, 255);
        } else if (first == last) {
            addComment(r, lateLead_[i] ? 463 : 253);
            addComment(r, stagesFromHome(S_, first) + 1);
        } else {
            addComment(r, 251 + (lateLead_[i] ? 1 : 0));
            // Where the lead began and where it was lost, both counted back from the finish.
            addComment(r, stagePhrase(S_ - first + 1));
            addComment(r, 254);
            // The lead was lost at the stage after last, hence no + 1. With 40 stages and a lead
            // from 33 to 36 the two stage phrases are 264 and 260, the second standing for stage
            // 37, three from home.
            addComment(r, stagePhrase(S_ - last));
        }
    }
    // 2. the tags
    const int atFinish = rank(r, S_);
    if (state_.valueG != 0) {
        if (state_.tagK[i] == state_.valueG && atFinish <= n_ / 5 + 3) addComment(r, 465 + pick(3));
        else if (state_.tagK[i] == state_.valueG - 1 && atFinish <= n_ / 6 + 2) addComment(r, 468 + pick(3));
    }
    // 3. the final bands, the draws and the trouble
    bool high = false, mid = false, low = false, led = false, lastFlag = false;
    bandsInRange(r, S_, S_, high, mid, low, led, lastFlag);
    const horse* h = card_.raceRef != nullptr ? card_.raceRef->runnerHorse(r) : nullptr;
    const int kind = flat_ ? kKindFlat : (layout_->obstacleKind == racecourse::kFences ? kKindFences : kKindHurdles);
    // Furthest distance the horse is taken to stay, for this kind of race. Without a horse it is 0
    // and both trip tests below also check for the horse.
    const float reach = h != nullptr ? static_cast<float>(h->bestTrip(kind) + h->tripTolerance(kind, distance_)) : 0.0f;
    const bool withinTrip = h != nullptr && distance_ < reach && D_ < 28 && pick(3) != 0;
    const bool secondDraw = pick(3) != 0;
    const bool both = withinTrip && secondDraw;
    const bool trouble = troubleComment(r);
    int code = 0;
    if (trouble) {
        const int b = behind(r, S_);
        // Only a runner troubled on the way gets a code, by its distance behind the winner: 3
        // within half a length, 2 within one and three quarters, 1 within a limit drawn between
        // two and three lengths. Further back the trouble made no difference worth a closing
        // phrase.
        code = b <= kHalfLength ? 3 : static_cast<float>(b) <= 148.75f ? 2 : b <= 170 + pick(85) ? 1 : 0;
    }
    // 4. the finishing phrase
    if (n_ < 3) return code;
    const int late = state_.lateStage[i];
    int t = late != 0 ? S_ - late : 0;
    if (t > D_ / 10 + 5) t = 0;
    const int b = behind(r, S_);
    const bool promS = high, midS = mid, rearS = low;
    if (now.led) {
        if (t != 0 && pick(4) != 0 && b > kHalfLength) addComment(r, 392 + pick(2));
        else if (midS) addComment(r, 403 + pick(2));
        else if (rearS) addComment(r, 403 + pick(3));
        else addComment(r, 406);
    } else if (second.prominent) {
        if (t != 0 && pick(4) != 0 && b > 68) addComment(r, 392 + pick(2));
        else if (promS) addComment(r, both ? 407 : 409 + pick(4));
        else if (midS) addComment(r, both ? 436 + pick(2) : 403 + pick(2));
        else if (rearS) addComment(r, both ? 436 + pick(2) : 403 + pick(3));
    } else if (second.midfield) {
        if (promS) addComment(r, both ? 419 + pick(2) : 409 + pick(4));
        else if (midS) addComment(r, both ? 436 : 438 + pick(3));
        else if (rearS) addComment(r, both ? 436 + pick(2) : 403 + pick(3));
    } else if (second.rear) {
        if (promS) {
            addComment(r, both ? 419 + pick(2) : 409 + pick(4));
        } else if (midS) {
            addComment(r, 425 + pick(4));
        } else if (rearS) {
            if (both) {
                addComment(r, pick(2) != 0 ? 436 : 423);
            } else if (h != nullptr && distance_ > reach + 2.0f) {
                addComment(r, 403 + pick(2));
            } else {
                int phrase = pick(6) != 0 ? 444 + pick(2) : 443;
                if (pick(4) == 0) phrase = 441 + pick(3);
                // The limit is 15 * 10 * 9 = 1350 units, in the scale that buildStageTable gives
                // the finishers.
                if (phrase == kTailedOffPhrase && b < kTailedOffLengths * 10 * kFinishUnitsPerTenth) phrase = kNoImpressionPhrase;
                addComment(r, phrase);
            }
        }
    }
    // 5. a clear second
    if (atFinish == 2 && static_cast<float>(gapAhead(r, S_)) >= (distance_ * 0.5f + 1.0f) * kLength) addComment(r, 464);
    return code;
}

// The cases are ranked: the flag word comes before the code from the final phase, and both come
// before the tactics. For a runner that started, out is written only when a fine is imposed here;
// otherwise its entries keep what the caller passed in.
void runCommentWriter::closingComment(int r, int c, runCommentResults& out) {
    const auto i = idx(r);
    const int tactics = engineCard::tactics(card_, r);
    const bool winner = isWinner(r);
    const bool backHalf = rank(r, S_) > n_ / 2;
    if (engineCard::flagWord(card_, r) != 0) {
        addComment(r, 446 + pick(4));
    } else if (c != 0) {
        addComment(r, 428 + c);
    } else if (tactics == kHoldUpTactics) {
        if (winner) {
            insertComment(r, 857, 0);
            return;
        }
        addComment(r, backHalf ? 853 + pick(3) : 847 + pick(6));
        // Four draws in five let only the first quarter of the field go on to an inquiry; the
        // fifth lets any runner on two times in three. So a runner in the first quarter is fined
        // about 14 times in 15, another about twice in 15.
        if (randInt(5) != 0) {
            if (rank(r, S_) > n_ / 4) return;
        } else if (randInt(3) == 0) {
            return;
        }
        // A fine must have its phrase, so a full comment means no penalty. The fine runs from 500
        // to 1500 in steps of 200.
        if (!addComment(r, 856)) return;
        const int fine = 500 + 200 * randInt(6);
        gc::horse* h = card_.raceRef != nullptr ? card_.raceRef->runnerHorse(r) : nullptr;
        gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
        int days = 0;
        const int result = t != nullptr ? t->fineAfterInquiry(fine, days) : 0;
        gc::jockey* j = card_.raceRef != nullptr && i < card_.raceRef->jockeys.size() ? card_.raceRef->jockeys[i] : nullptr;
        if (j != nullptr) j->addPenalty();
        out.inquiryRunner[i] = r;
        out.fine[i] = fine;
        out.suspensionDays[i] = days;
        out.suspensionResult[i] = result;
    } else if (tactics == 4 && !winner) {
        addComment(r, backHalf ? 853 + pick(3) : 845 + pick(2));
    } else if (tactics == 1 || tactics == 2) {
        addComment(r, 432 + (winner ? pick(2) : pick(4)));
    } else if (tactics == 5) {
        // How the horse was ridden early opens its comment: after the finish it read backwards.
        insertComment(r, 450 + pick(5), 0);
    } else if (winner) {
        const int effort = state_.effort[i];
        const int g = gapBehind(r, S_);
        if (effort <= 1 && pick(3) == 0) {
            if (g > kLength) addComment(r, 1314 + pick(2));
        } else if (effort <= 3 && g <= kLength && pick(4) != 0) {
            addComment(r, g <= 28 ? 1316 : 1316 + pick(3));
        }
    }
}

void runCommentWriter::rollInjuries() {
    for (int r = 1; r <= n_; ++r) {
        const auto i = idx(r);
        if (state_.injury[i] == 0) continue;
        // The longer the race the less the injury value counts: the factor is about 1.0 at 5
        // furlongs and 0.7 at 20. A value of 40 over 20 furlongs becomes about 28 and is open to
        // all three grades below. Missing one grade's draw falls through to the next milder one,
        // so even a high value can end with no layoff.
        const int v = static_cast<int>((1.1f - distance_ * 0.02f) * static_cast<float>(state_.injury[i]));
        if (randInt(20) != 0 && v > 20) {
            state_.injuryLayoff[i] = 60 + 10 * randInt(10);
            state_.injuryCost[i] = 10000 + 1000 * randInt(11);
        } else if (randInt(5) != 0 && v > 8) {
            state_.injuryLayoff[i] = 20 + 5 * randInt(5);
            state_.injuryCost[i] = 2000 + 250 * randInt(8);
        } else if (randInt(6) == 0 && v > 3) {
            state_.injuryLayoff[i] = 5 + 5 * randInt(3);
            state_.injuryCost[i] = 500 + 100 * randInt(11);
        }
    }
}

// Works on the global run state, which must still hold the race that this card describes. Without
// a race the distance comes from the card itself.
void writeRunComments(raceCard& card, runCommentResults& out) {
    const racecourse* layout = runEntry::layoutOfCard(card);
    const float distance = card.raceRef != nullptr ? card.raceRef->distance : static_cast<float>(card.distance());
    runCommentWriter writer(card, gRaceRunState, layout, distance);
    writer.writeRunComments(out);
}

}  // namespace gc
