// The fruit machine's return to the player: measured over seeded spins of the real machine and
// worked out exactly from the strips and the pay table, for a player who takes every gamble
// stake at once and for one who gambles every stake up to the top of the ladder. Holds are never
// used (the machine offers them now and then; a player who ignores them plays independent
// uniform stops, which is what the exact figure counts).
//
//   fruitbench [spins] [seed]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "screens/retro/fruit_machine_logic.h"

namespace {

enum class Policy { Collect, GambleToTop };

// The stake a gamble from this value returns on average.
double gambleWorth(int from, Policy policy) {
    if (policy == Policy::Collect) return from;
    const double win = static_cast<double>(fruit::kGambleChances - fruit::kGambleLoseChances) / fruit::kGambleChances;
    double worth = fruit::kGambleTop;
    for (int v = from; v < fruit::kGambleTop; v *= 2) worth *= win;
    return worth;
}

// Every one of the 20^3 stop combinations is equally likely: each reel's stop after a spin is
// uniform and independent of the others, since every reel moves a uniform 1..20 more than the
// one before.
double exactReturn(Policy policy) {
    double pence = 0;
    for (int a = 1; a <= fruit::kStripLength; ++a)
        for (int b = 1; b <= fruit::kStripLength; ++b)
            for (int c = 1; c <= fruit::kStripLength; ++c) {
                const fruit::LineResult line =
                    fruit::evaluateLine(fruit::stripSymbol(0, a), fruit::stripSymbol(1, b), fruit::stripSymbol(2, c));
                pence += line.pays + (line.gambleFrom > 0 ? gambleWorth(line.gambleFrom, policy) : 0.0);
            }
    const double combos = static_cast<double>(fruit::kStripLength) * fruit::kStripLength * fruit::kStripLength;
    return pence / combos / fruit::kSpinCost;
}

class CountingHooks final : public FruitMachineHooks {
public:
    explicit CountingHooks(std::uint32_t seed) : random_(seed) {}
    int randInt(int n) override { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(random_); }
    bool charge(int pence) override {
        paidIn += pence;
        return true;
    }
    void credit(int pence) override { paidOut += pence; }
    void changeMood(int) override {}
    std::int64_t paidIn = 0, paidOut = 0;

private:
    std::mt19937 random_;
};

struct Measured {
    double ratio = 0, standardError = 0;
};

Measured measuredReturn(Policy policy, long spins, std::uint32_t seed) {
    CountingHooks hooks(seed);
    FruitMachine machine(hooks);
    machine.load(true);
    double squares = 0;
    for (long n = 0; n < spins; ++n) {
        const std::int64_t before = hooks.paidOut;
        machine.pressRight();
        machine.finishSpin();
        while (machine.state == FruitState::Gamble) {
            if (policy == Policy::Collect) machine.pressRight();
            else machine.pressLeft();
        }
        const double won = static_cast<double>(hooks.paidOut - before) / fruit::kSpinCost;
        squares += won * won;
    }
    Measured m;
    m.ratio = static_cast<double>(hooks.paidOut) / static_cast<double>(hooks.paidIn);
    const double n = static_cast<double>(spins);
    m.standardError = std::sqrt(std::max(0.0, squares / n - m.ratio * m.ratio) / n);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    const long spins = argc > 1 ? std::atol(argv[1]) : 1000000;
    const std::uint32_t seed = argc > 2 ? static_cast<std::uint32_t>(std::atol(argv[2])) : 20261228u;
    if (spins <= 0) {
        std::fprintf(stderr, "usage: fruitbench [spins > 0] [seed]\n");
        return 2;
    }
    std::printf("fruit machine return to player, %ld spins, seed %u\n", spins, seed);
    const struct {
        Policy policy;
        const char* name;
    } policies[] = {{Policy::Collect, "take every gamble stake"}, {Policy::GambleToTop, "gamble every stake to 80p"}};
    for (const auto& p : policies) {
        const double exact = exactReturn(p.policy);
        const Measured measured = measuredReturn(p.policy, spins, seed);
        std::printf("%-28s exact %.5f  measured %.5f +- %.5f  difference %+.5f\n", p.name, exact, measured.ratio,
                    measured.standardError, measured.ratio - exact);
    }
    return 0;
}
