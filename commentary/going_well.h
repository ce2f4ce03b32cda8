// The runner going best late in a race, as both commentators judge it: among the runners near
// enough the leader for the trip, the most lengths in hand, a point for the favourite, and a
// point for each of the last nine stages it was not hard ridden (none at all when it was).
#pragma once

namespace commentary {

// runnerAt(place), lengthsBehind(place), isFavourite(runner), effort(runner, stage); answers the
// place of the best, 0 when none qualifies.
template <typename RunnerAt, typename LengthsBehind, typename IsFavourite, typename Effort>
int goingWellPlace(int runnersRunning, int lastStage, float furlongs, int hardRiddenEffort, RunnerAt runnerAt,
                   LengthsBehind lengthsBehind, IsFavourite isFavourite, Effort effort) {
    int best = 0, bestScore = 0;
    for (int i = 1; i <= runnersRunning; ++i) {
        const int r = runnerAt(i);
        if (r == 0) continue;
        const int behind = i == 1 ? 0 : lengthsBehind(i);
        if (!(furlongs / 9.0f + 4.0f > static_cast<float>(behind))) continue;
        int score = 10 - behind + (isFavourite(r) ? 1 : 0);
        for (int s = lastStage; s > lastStage - 9 && s >= 1; --s) {
            if (effort(r, s) >= hardRiddenEffort) {
                score = 0;
                break;
            }
            ++score;
        }
        if (score > bestScore) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace commentary
