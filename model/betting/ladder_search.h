// The ladder step nearest a chance: the step whose implied chance 1/(value + 1) lies nearest the
// chance on the log scale, the shorter step on a tie, and the top step for a chance not above 0.
//
// A book's balancing asks this some thousand times a race. The plain answer takes a logarithm of
// the chance and of every step; the table answers the same steps by a search of the boundaries
// between steps, found once per ladder by bisecting the plain answer over the doubles themselves,
// so that no chance on either side of a boundary is answered differently.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace gc {

// The ladder: steps 1..60, entry 0 the empty step.
constexpr int kLadderSteps = 60;
constexpr int kLadderEntries = kLadderSteps + 1;

class ladderSearch {
public:
    // The step of 1..topStep nearest the chance, on a ladder of values (entry s the value of step
    // s as fractional odds).
    int nearest(const std::array<float, kLadderEntries>& values, int topStep, double chance);

    // The same by a logarithm of every step, as the table is made from (and the tests hold it to).
    static int nearestByLogs(const std::array<float, kLadderEntries>& values, int topStep, double chance);

private:
    void setLadder(const std::array<float, kLadderEntries>& values);
    // The least chances of each step of a top step, built when it is first asked for.
    const std::vector<double>& boundaries(int topStep);
    int scan(int topStep, double chance) const;

    std::array<float, kLadderEntries> values_{};
    bool haveLadder_ = false;
    // The log of each step's implied chance, computed as the plain answer computes it.
    std::array<double, kLadderEntries> logChance_{};
    // Whether the boundaries hold: every step's implied chance a positive number, none longer
    // than the next step's, so that the answer falls as the chance rises.
    bool ordered_ = false;
    // By top step: entry s the least chance whose answer is step s or shorter (entry 0 unused);
    // empty until asked for.
    std::array<std::vector<double>, kLadderEntries> least_{};
};

}  // namespace gc
