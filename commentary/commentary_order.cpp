// The two sentences that depend on more of the race than one runner: a change of leader, worded
// by the stage of the race, the new leader's riding and whether it has led before; and the
// running order, which names the leading runners one after another with the gaps between them.
#include "commentary/commentary.h"
#include "commentary/commentary_text.h"

using namespace commentarytext;

namespace {

// Dividing a stage by this truncates to whole furlongs run, so stages 28 to 31 all count as 7.
constexpr int kStagesPerFurlong = 4;

// Furlongs from which the race is in its last fifth.
float lastFifthFrom(float furlongs) { return furlongs - (furlongs / 5.0f + 1.0f); }

// Lengths, to the nearest, between the runners in positions j and j + 1.
int gapAfter(const cCommentary& c, int j) {
    // Adding half a length before the integer division rounds to the nearest length, halves going
    // up: with 4 units to a length, a gap of 6 gives (6 + 2) / 4 = 2, and a gap of 5 gives 1.
    const int upl = lengthUnits(c);
    return (gapBetween(c, runnerAt(c, j), runnerAt(c, j + 1)) + upl / 2) / upl;
}

}  // namespace

// Picks one of three wordings by whole furlongs run, early, last fifth or in between, and queues a
// single droppable phrase. A null name is replaced by an empty string before any text is built.
void cCommentary::newLeaderText(const char* newLeaderName, const char* oldLeaderName) {
    const int p = draw(3);
    const int b = lastStage / kStagesPerFurlong;
    const float F = furlongs(*this);
    const int leader = leaderOf(*this);
    const bool easy = goingEasily(*this, leader);
    const char* const fresh = newLeaderName != nullptr ? newLeaderName : "";
    const char* const old = oldLeaderName != nullptr ? oldLeaderName : "";
    clearPhrase(*this);

    // In a 10 furlong race F / 5 + 1 is 3, so furlongs 0 to 2 count as early and the last fifth
    // starts at 10 - 3 = 7. The b < 2 test keeps the first two furlongs early however short the
    // race.
    if (b < 2 || F / 5.0f + 1.0f > b) {
        if (easy && draw(5) != 0) {
            static const char* const k[3] = {" takes it up from ", " takes over from ", " takes up the running from "};
            appendAll(*this, fresh, k[p], old, ".");
        } else if (easy) {
            appendAll(*this, fresh, " takes over.");
        } else if (p == 2) {
            appendAll(*this, fresh, " is pushed into an early lead from ", old, ".");
        } else {
            appendAll(*this, fresh, p == 0 ? " is pushed into the early lead." : " is driven to lead early on.");
        }
        queuePhrase(*this, kPlain, kDroppable);
        return;
    }

    if (b >= lastFifthFrom(F)) {
        // Measured in whole half lengths, rounded down, from the new leader to the runner now
        // second. A g of 0 or 1 therefore means less than a full length.
        const int g = gapBetween(*this, leader, runnerAt(*this, 2)) / halfLengthUnits(*this);
        append(*this, fresh);
        // The finish wording takes priority over the size of the gap. With 40 stages, 36 to 39 use
        // the first list and 40 the second.
        if (lastStage >= stageCount - 4) {
            static const char* const before[3] = {" takes it up!", " goes into the lead!", " hits the front!"};
            static const char* const atLast[3] = {" takes it up close home!", " leads near the finish!", " hits the fron close home!"};
            append(*this, lastStage < stageCount ? before[p] : atLast[p]);
        } else if (g <= 1) {
            static const char* const k[3] = {" takes a fractional advantage!", " now leads!", " now just leads!"};
            append(*this, k[p]);
        } else {
            static const char* const k[3] = {" now goes on!", " sweeps into the lead!", " storms into the lead!"};
            append(*this, k[p]);
        }
        queuePhrase(*this, kExcited, kDroppable);
        return;
    }

    // Read before the flag is set at the end of the method; otherwise a first lead would be worded
    // as a repeat.
    const bool ledBefore = validRunner(leader) && hasLed[static_cast<std::size_t>(leader)] != 0;
    append(*this, fresh);
    // Under 7 furlongs, a leader not going easily still gets the unforced wording on two of the
    // three draw values.
    if (easy || (F < 7.0f && draw(3) != 0)) {
        if (p == 1) {
            append(*this, ledBefore ? " goes into the lead once more." : " goes into the lead.");
        } else if (p == 0) {
            appendAll(*this, ledBefore ? " takes it up again from." : " takes it up from.", old, ".");
        } else {
            appendAll(*this, ledBefore ? " takes up the running once more from " : " takes up the running from ", old, ".");
        }
    } else if (p == 2) {
        appendAll(*this, ledBefore ? " is pushed into the lead again from " : " is pushed into the lead from ", old, ".");
    } else if (p == 0) {
        append(*this, ledBefore ? " is pushed into the lead again." : " is pushed into the lead.");
    } else {
        append(*this, ledBefore ? " is driven to lead again." : " is driven to lead.");
    }
    queuePhrase(*this, kPlain, kDroppable);
    // The leader's index may not be valid, so it is checked before it is used on the array.
    if (validRunner(leader)) hasLed[static_cast<std::size_t>(leader)] = 1;
}

void cCommentary::runningOrderText() {
    clearPhrase(*this);
    const float F = furlongs(*this);
    const bool longer = longRace(*this);
    const int b = lastStage / kStagesPerFurlong;

    // Starts from 3 to 6 names. The next line may widen that to all the runners: five or fewer
    // always pass its first test, nine or more never do, and drawOdd then decides.
    int n = draw(4) + 3;
    if (draw(4) + 5 >= runnersRunning && drawOdd()) n = runnersRunning;
    // A fuller rundown needs a minimum interval since the last one: over 12 furlongs, 12 / 6 + 9 =
    // 11 stages plus 0 to 3 drawn. None starts later than 16 stages from the end.
    if (lastStage < stageCount - 12 && lastStage - lastFullRundownStage >= F / 6.0f + 9.0f + draw(4) &&
        lastStage <= stageCount - 16) {
        lastFullRundownStage = lastStage;
        const int field = raceRunnerCount(*this);
        n = field >= 10 ? draw(3) + 7 : field;
    } else {
        n += draw(runnersRunning / 3);
        // In the last fifth the list loses a third, but keeps at least two names: 8 becomes 6.
        if (b >= lastFifthFrom(F)) n = std::max(n - n / 3, 2);
    }
    if (lastStage >= stageCount - 3) return;
    // The draws can exceed the number still running, so n is capped, then stepped back until its
    // last position holds a runner still in the race.
    n = std::min(n, runnersRunning);
    while (n > 0 && !isRunning(runnerAt(*this, n))) --n;
    if (n == 0) return;   // nobody left to name

    // Longer races need bigger gaps for the same words: wide starts at 4 lengths instead of 3, and
    // a modest gap at 2 instead of 1.
    const int wideAbove = longer ? 3 : 2;
    const int someAbove = longer ? 1 : 0;
    for (int j = 1; j <= n; ++j) {
        append(*this, horseName(*this, runnerAt(*this, j)));
        const int d = gapAfter(*this, j);
        const int p = draw(3);
        const int q = draw(5);
        const bool wide = d > wideAbove;
        if (j == 1) {
            if (wide && drawOdd()) {
                static const char* const k[3] = {" has a clear lead from ", " is clear from ", " is clearly ahead of "};
                append(*this, k[p]);
            } else if (d >= 1 && draw(3) != 0) {
                static const char* const k[3] = {" in front of ", " ahead of ", " clear of "};
                appendAll(*this, " is ");
                appendNumber(*this, d);
                appendAll(*this, d == 1 ? " length" : " lengths", k[p]);
            } else {
                static const char* const k[3] = {" is in front from ", " leeds from ", " is the leader from "};
                append(*this, k[p]);
            }
        } else if (j == n) {
            // Only a list that reaches the final runner may call it last; a shorter list just ends
            // the sentence.
            append(*this, n == runnersRunning ? " in last position." : " .");
        } else if (wide) {
            append(*this, p == 1 ? " a few lengths to " : " clear of ");
        } else if (d >= 2 && draw(3) == 0) {
            static const char* const k[3] = {" back to ", " clear of ", " to "};
            appendNumber(*this, d);
            appendAll(*this, " lengths", k[p]);
        } else if (d > someAbove) {
            static const char* const k[3] = {" a gap to", " a gap back to ", " just clear of "};
            append(*this, k[p]);
        } else {
            static const char* const k[5] = {" ahead of ", " from ", " back to ", " and then ", " next is "};
            append(*this, k[q]);
        }
    }
    // Recorded only when a phrase is queued, so the early returns above leave the previous
    // rundown's stage in place.
    lastRundownStage = lastStage;
    queuePhrase(*this, kPlain, kDroppable);
}
