// A race card's colour value as the silks design a runner wears, in the view and in the tools.
#include <gtest/gtest.h>

#include "race3d/actors/runner_dress.h"

namespace {

TEST(RunnerDress, ACardColourFoldsIntoTheDesignsThereAre) {
    const struct {
        int value, limit, design;
    } rows[] = {
        {1, 82, 1}, {81, 82, 81}, {82, 82, 82},   // 82 leaves nothing: the last design
        {83, 82, 1}, {164, 82, 82}, {0, 82, 82}, {-5, 82, 82},
        {50, 40, 40}, {40, 40, 40}, {39, 40, 39},  // beyond the GUI's designs: its last
    };
    for (const auto& r : rows) EXPECT_EQ(silksDesign(r.value, r.limit), r.design) << r.value << " of " << r.limit;
}

}  // namespace
