// Win chances by integrating over the winner's figure: runner i wins when every other runner's
// figure falls below its own. The day's part of a figure is drawn as the engine draws its luck
// (a sum of four uniform numbers, drawn wider on an off day), with the unseen parts, a normal
// spread, added to it; its density and distribution are tabled once for each pair of spreads.
#include "model/engine/win_chances.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numeric>
#include <utility>

#include "model/engine/race_engine.h"

namespace gc {

namespace {

constexpr double kStepPounds = 0.5;
constexpr double kTableStep = 0.25;
constexpr double kUnseenReach = 5.0;
// The engine's luck: (sum of four uniforms - 2) x sqrt 3, so within +-2 sqrt 3 spreads.
constexpr double kLuckReach = 3.4641016151377544;
// Below this a product of chances is treated as nothing (its log).
constexpr double kLogFloor = -700.0;

// Density of the sum of four uniform numbers on 0..1, at s.
double fourUniformsDensity(double s) {
    if (s <= 0.0 || s >= 4.0) return 0.0;
    if (s > 2.0) s = 4.0 - s;
    if (s <= 1.0) return s * s * s / 6.0;
    return (-3.0 * s * s * s + 12.0 * s * s - 12.0 * s + 4.0) / 6.0;
}

double normalPdf(double x, double s) {
    const double z = x / s;
    return std::exp(-0.5 * z * z) / (s * 2.5066282746310002);
}

// The density and distribution of the day's part of a figure on a grid about 0.
struct daySpread {
    double reach = 0.0;
    std::vector<double> pdf, cdf;

    daySpread(double luck, double unseen) {
        const double offLuck = luck * raceEngine::kOffDaySpread;
        reach = kLuckReach * offLuck + kUnseenReach * unseen;
        const int points = static_cast<int>(2.0 * reach / kTableStep) + 1;
        pdf.assign(static_cast<std::size_t>(points), 0.0);
        for (const auto& [spread, share] : {std::pair{luck, 1.0 - raceEngine::kOffDayChance},
                                            std::pair{offLuck, raceEngine::kOffDayChance}}) {
            // Luck l = (s - 2) x sqrt 3 x spread for a sum s of four uniforms.
            const double scale = kLuckReach / 2.0 * spread;
            const int lucks = static_cast<int>(2.0 * kLuckReach * spread / kTableStep) + 1;
            for (int p = 0; p < points; ++p) {
                const double z = -reach + p * kTableStep;
                double sum = 0.0;
                for (int k = 0; k < lucks; ++k) {
                    const double l = -kLuckReach * spread + (k + 0.5) * kTableStep;
                    const double density = fourUniformsDensity(l / scale + 2.0) / scale;
                    sum += density * (unseen > 0.0 ? normalPdf(z - l, unseen) : 0.0) * kTableStep;
                }
                pdf[static_cast<std::size_t>(p)] += share * sum;
            }
        }
        cdf.assign(pdf.size(), 0.0);
        for (std::size_t p = 1; p < pdf.size(); ++p) cdf[p] = cdf[p - 1] + 0.5 * (pdf[p] + pdf[p - 1]) * kTableStep;
        const double total = cdf.back() > 0.0 ? cdf.back() : 1.0;
        for (double& c : cdf) c /= total;
        for (double& d : pdf) d /= total;
    }

    double at(const std::vector<double>& table, double x, double below, double above) const {
        const double pos = (x + reach) / kTableStep;
        if (pos <= 0.0) return below;
        const auto last = static_cast<double>(table.size() - 1);
        if (pos >= last) return above;
        const auto k = static_cast<std::size_t>(pos);
        const double t = pos - static_cast<double>(k);
        return table[k] * (1.0 - t) + table[k + 1] * t;
    }
    double density(double x) const { return at(pdf, x, 0.0, 0.0); }
    double distribution(double x) const { return at(cdf, x, 0.0, 1.0); }
};

const daySpread& spreadFor(double luck, double unseen) {
    static std::mutex guard;
    static std::map<std::pair<double, double>, daySpread> tables;
    const std::lock_guard<std::mutex> lock(guard);
    const auto key = std::pair{luck, unseen};
    auto it = tables.find(key);
    if (it == tables.end()) it = tables.emplace(key, daySpread(luck, unseen)).first;
    return it->second;
}

}  // namespace

std::vector<double> winChances(const std::vector<double>& known, bool jumps, double unseenSpread) {
    const std::size_t n = known.size();
    std::vector<double> chance(n, 0.0);
    if (n == 0) return chance;
    if (n == 1) {
        chance[0] = 1.0;
        return chance;
    }
    const daySpread& spread = spreadFor(raceEngine::luckSpread(jumps), std::max(unseenSpread, kTableStep));
    // A winning figure lies within the day's reach of the best known one.
    const double best = *std::max_element(known.begin(), known.end());
    std::vector<double> logCdf(n);
    for (double x = best - spread.reach; x <= best + spread.reach; x += kStepPounds) {
        double logAll = 0.0;
        for (std::size_t j = 0; j < n; ++j) {
            logCdf[j] = std::log(std::max(spread.distribution(x - known[j]), 1e-300));
            logAll += logCdf[j];
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double others = logAll - logCdf[i];
            if (others < kLogFloor) continue;
            chance[i] += spread.density(x - known[i]) * std::exp(others) * kStepPounds;
        }
    }
    const double total = std::accumulate(chance.begin(), chance.end(), 0.0);
    if (total <= 0.0) {
        std::fill(chance.begin(), chance.end(), 1.0 / static_cast<double>(n));
        return chance;
    }
    for (double& c : chance) c /= total;
    return chance;
}

}  // namespace gc
