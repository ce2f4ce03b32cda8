// The bookmaker's football prices: three ladder steps for a match from the two sides' strengths.
#include <algorithm>

#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/stable/map_location.h"

namespace gc {

namespace {

// The price model: home and away strengths from a base, three noise draws of 0..2, the table
// positions and a third of the doubled ranks; the draw price scales the weaker share.
constexpr int kHomeBase = 36;
constexpr int kAwayBase = 35;
constexpr int kNoise = 3;
constexpr int kRankDivisor = -3;
constexpr int kHardest = 3;
constexpr float kDifficultyStep = 0.1f;
constexpr float kShareBase = 0.4f;
constexpr float kDrawNoiseStep = 0.1f;
constexpr float kDrawBase = 1.1f;
constexpr float kDrawSpan = 2.0f;

// The first step whose value exceeds v; the longest step when none does.
uint8_t firstStepAbove(float v) {
    for (int step = 1; step <= kLadderSteps; ++step)
        if (bookmaker::oddsValue(step) > v) return static_cast<uint8_t>(step);
    return static_cast<uint8_t>(kLadderSteps);
}

}  // namespace

void bookmaker::footballPrices(int homePosition, int awayPosition, int homeValue, int awayValue,
                               std::uint8_t& homeStep, std::uint8_t& awayStep, std::uint8_t& drawStep) {
    const int r1 = randInt(kNoise);
    const int r2 = randInt(kNoise);
    const int r3 = randInt(kNoise);
    int home = r1 + r3 + kHomeBase;
    int away = r2 + kAwayBase;
    if (homePosition != 0 && awayPosition != 0) {
        home += awayPosition - homePosition;
        away += homePosition - awayPosition;
    }
    home = std::max(0, home + homeValue / kRankDivisor);
    away = std::max(0, away + awayValue / kRankDivisor);

    const float base = static_cast<float>(kHardest - gSiteSettings.difficulty) * kDifficultyStep + kShareBase;
    // Two sides of no strength at all share the chances evenly, rather than dividing by zero.
    const float total = static_cast<float>(home + away);
    const float homeShare = total > 0.0f ? 100.0f / total * static_cast<float>(home) / 100.0f : 0.5f;
    const float awayShare = total > 0.0f ? 100.0f / total * static_cast<float>(away) / 100.0f : 0.5f;
    const float t = base + homeShare;
    const float u = base + awayShare;
    const float v = (static_cast<float>(randInt(kNoise)) * kDrawNoiseStep + kDrawBase) * (kDrawSpan - std::min(t, u));

    homeStep = firstStepAbove(u);
    awayStep = firstStepAbove(t);
    drawStep = firstStepAbove(v);
}

}  // namespace gc
