#include "model/betting/ladder_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace gc {

namespace {

double impliedChance(float value) { return 1.0 / (static_cast<double>(value) + 1.0); }

// What the plain answer's logarithms are compared with: a step outside the ladder has the value 0.
double logChanceOf(const std::array<float, kLadderEntries>& values, int step) {
    const float v = step >= 1 && step <= kLadderSteps ? values[static_cast<std::size_t>(step)] : 0.0f;
    return std::log(impliedChance(v));
}

// The nearest of steps 1..topStep on the log scale, the first of equal gaps.
template <typename LogChance>
int scanSteps(int topStep, double chance, const LogChance& logChance) {
    if (!(chance > 0.0)) return topStep;
    const double want = std::log(chance);
    int best = 1;
    double bestGap = 1e300;
    for (int step = 1; step <= topStep; ++step) {
        const double gap = std::abs(logChance(step) - want);
        if (gap < bestGap) {
            bestGap = gap;
            best = step;
        }
    }
    return best;
}

}  // namespace

int ladderSearch::nearestByLogs(const std::array<float, kLadderEntries>& values, int topStep, double chance) {
    return scanSteps(topStep, chance, [&values](int step) { return logChanceOf(values, step); });
}

void ladderSearch::setLadder(const std::array<float, kLadderEntries>& values) {
    values_ = values;
    haveLadder_ = true;
    for (auto& least : least_) least.clear();
    for (int step = 0; step <= kLadderSteps; ++step) logChance_[static_cast<std::size_t>(step)] = logChanceOf(values, step);
    ordered_ = true;
    for (int step = 1; step <= kLadderSteps; ++step) {
        const double here = logChance_[static_cast<std::size_t>(step)];
        if (!std::isfinite(here) || (step > 1 && here > logChance_[static_cast<std::size_t>(step - 1)])) ordered_ = false;
    }
}

int ladderSearch::scan(int topStep, double chance) const {
    return scanSteps(topStep, chance, [this](int step) { return logChance_[static_cast<std::size_t>(step)]; });
}

const std::vector<double>& ladderSearch::boundaries(int topStep) {
    std::vector<double>& least = least_[static_cast<std::size_t>(topStep)];
    if (!least.empty()) return least;
    // Positive doubles order as their bit patterns do, so the bisection runs over the patterns:
    // it ends on the very double where the answer turns, whatever the rounding of the logarithms.
    const auto bits = [](double d) { return std::bit_cast<std::uint64_t>(d); };
    const auto fromBits = [](std::uint64_t b) { return std::bit_cast<double>(b); };
    least.assign(static_cast<std::size_t>(topStep) + 1, 0.0);
    least[static_cast<std::size_t>(topStep)] = std::numeric_limits<double>::denorm_min();
    for (int step = topStep - 1; step >= 1; --step) {
        // The least chance answered by this step or a shorter one; the longer steps' boundary
        // bounds it from beneath, and an infinite chance is answered by step 1.
        std::uint64_t low = bits(least[static_cast<std::size_t>(step + 1)]);
        std::uint64_t high = bits(std::numeric_limits<double>::infinity());
        while (low < high) {
            const std::uint64_t mid = low + (high - low) / 2;
            if (scan(topStep, fromBits(mid)) <= step) high = mid;
            else low = mid + 1;
        }
        least[static_cast<std::size_t>(step)] = fromBits(low);
    }
    return least;
}

int ladderSearch::nearest(const std::array<float, kLadderEntries>& values, int topStep, double chance) {
    if (topStep < 1 || topStep > kLadderSteps) return nearestByLogs(values, topStep, chance);
    if (!haveLadder_ || std::memcmp(values.data(), values_.data(), sizeof values_) != 0) setLadder(values);
    if (!ordered_) return scan(topStep, chance);
    if (!(chance > 0.0)) return topStep;
    // The least chances fall as the steps lengthen: the answer is the first step whose least
    // chance the chance reaches.
    const std::vector<double>& least = boundaries(topStep);
    const auto first = std::partition_point(least.begin() + 1, least.end(), [chance](double l) { return chance < l; });
    return static_cast<int>(first - least.begin());
}

}  // namespace gc
