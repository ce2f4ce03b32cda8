// The stable-yard picture's layer plan: stalls by capacity, horses by the yard's numbers,
// facility layers, the trailer row with the vehicles that are away, and the corral's horses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/gui/stable_yard_picture.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"

namespace {

// Builds stable yards from a few numbers and checks the list of picture layers planned for them,
// without drawing anything. Each test sets up a yard through its counts, facility flags, vehicle
// counts and vehicles away, then asks for a plan, which passes all of them to planYardLayers. The
// tests pick layers out of the plan by file name and compare names, positions, alpha or mirroring.
// A plan is worked out from the yard as it stands at the call, so every setting must be made
// before it. Tests share no yard, so their order does not matter.
struct Yard {
    StableView stable;
    TrainerView trainer;
    int away[3] = {0, 0, 0};
    Yard(int capacity, int inTraining, int outOfTraining) {
        // Zeroing the bytes gives a yard with no facilities and no vehicles, so a test sets only
        // what it is about. It needs both views to stay plain data: a member such as std::string
        // would be corrupted by it.
        std::memset(&stable, 0, sizeof stable);
        std::memset(&trainer, 0, sizeof trainer);
        trainer.capacity = capacity;
        trainer.inTrainingCount = inTraining;
        trainer.outToGrassCount = outOfTraining;
    }
    // Returns the yard itself so that calls can be chained.
    Yard& with(YardFacility f) {
        stable.facilityBytes[static_cast<int>(f)] = 1;
        return *this;
    }
    std::vector<YardLayer> plan() const { return planYardLayers(stable, trainer, away, StableYardPicture::kLayerScale); }
};

// Compares whole names, so counting carpark.png leaves out treescarpark.png and
// carpark_upgrade.png.
int count(const std::vector<YardLayer>& layers, const std::string& file) {
    return static_cast<int>(std::count_if(layers.begin(), layers.end(), [&](const YardLayer& l) { return l.file == file; }));
}

// Searching backwards from position 0 can match only at the start, which makes this a prefix test.
// The names keep the plan's order, so comparing the result with a list checks the drawing order
// too. The prefix "horses" does not take in the horse_standing_ pictures.
std::vector<std::string> files(const std::vector<YardLayer>& layers, const std::string& prefix) {
    std::vector<std::string> out;
    for (const YardLayer& l : layers)
        if (l.file.rfind(prefix, 0) == 0) out.push_back(l.file);
    return out;
}

TEST(StableYardPlan, StallsAndStalledHorsesFollowCapacityAndHorsesInTraining) {
    struct Case {
        int capacity, inTraining;
        std::vector<std::string> stalls, horses;
    } cases[] = {
        {12, 3, {"stable_stall3.png", "stable_stall2.png", "stable_stall1.png"}, {"horses2.png"}},
        {5, 0, {"stable_stall2.png"}, {}},
        {16, 16,
         {"stable_stall4.png", "stable_stall3.png", "stable_stall2.png", "stable_stall1.png"},
         {"horses4.png", "horses3.png", "horses2.png", "horses1.png"}},
        {20, 11, {"stable_stall4.png", "stable_stall3.png", "stable_stall2.png", "stable_stall1.png"},
         {"horses3.png", "horses2.png", "horses1.png"}},
    };
    for (const Case& c : cases) {
        const auto plan = Yard(c.capacity, c.inTraining, 0).plan();
        EXPECT_EQ(files(plan, "stable_stall"), c.stalls) << "capacity " << c.capacity;
        EXPECT_EQ(files(plan, "horses"), c.horses) << "capacity " << c.capacity;
    }
}

TEST(StableYardPlan, StallGroupsAppearAbove20AndAt340) {
    // Each group is eight layers; the single layers add four more above capacity 15.
    EXPECT_EQ(files(Yard(21, 0, 0).plan(), "stable_stall").size(), 8u + 4u);
    EXPECT_EQ(files(Yard(339, 0, 0).plan(), "stable_stall").size(), 8u + 4u);
    // 339 and 340 are the two sides of the limit: 8 + 4 = 12 stall layers become 16 + 4 = 20.
    const auto full = Yard(340, 0, 0).plan();
    EXPECT_EQ(files(full, "stable_stall").size(), 16u + 4u);
    // The first group's first layer sits at (-76, -44) at half scale.
    auto first = std::find_if(full.begin(), full.end(), [](const YardLayer& l) { return l.file == "stable_stall4.png"; });
    // The search takes the earliest stable_stall4.png, and the single layers have a picture of
    // that name as well, so the position checks depend on the group coming first in the plan.
    ASSERT_NE(first, full.end());
    EXPECT_EQ(first->x, -38);
    EXPECT_EQ(first->y, -22);
}

TEST(StableYardPlan, FacilitiesDrawTheirLayersAndTheCarParkChoosesItsTrees) {
    auto bare = Yard(10, 2, 0).plan();
    EXPECT_EQ(count(bare, "treescarpark.png"), 1);
    EXPECT_EQ(count(bare, "carpark.png"), 0);
    EXPECT_EQ(count(bare, "staff3.png"), 1);
    EXPECT_EQ(count(bare, "trees.png"), 1);
    for (const char* f : {"pool.png", "corral.png", "office1.png", "jumps.png", "rails.png", "track_dirt.png"})
        EXPECT_EQ(count(bare, f), 0) << f;

    Yard full(10, 2, 0);
    // Casting a running number to the enum relies on its values being contiguous from 0. A
    // facility placed after staff2 would not be switched on here.
    for (int f = 0; f <= static_cast<int>(YardFacility::staff2); ++f) full.with(static_cast<YardFacility>(f));
    const auto all = full.plan();
    for (const char* f : {"feedbarn_2.png", "corral.png", "feedbarn_grass.png", "pool.png", "office1.png", "office2.png",
                          "breedingstables.png", "staff1.png", "staff2.png", "bushes.png", "carpark.png",
                          "carpark_upgrade.png", "track_dirt.png", "rails_dirt.png", "startinggate.png", "rails.png",
                          "jumps.png"})
        EXPECT_EQ(count(all, f), 1) << f;
    EXPECT_EQ(count(all, "treescarpark.png"), 0);
    auto gate = std::find_if(all.begin(), all.end(), [](const YardLayer& l) { return l.file == "startinggate.png"; });
    // Half of 27 is 13.5, and the position drops the fraction.
    EXPECT_EQ(gate->x, 13);   // (27, 27) beside the dirt track, at half scale
    EXPECT_EQ(gate->y, 13);
    EXPECT_EQ(all.back().file.rfind("trees.png", 0), 0u);   // nobody out of training: the trees are last
}

TEST(StableYardPlan, TheCorralShowsAtMostTenStandingHorses) {
    Yard corral(10, 0, 12);
    corral.with(YardFacility::corral);
    const auto standing = files(corral.plan(), "horse_standing_");
    ASSERT_EQ(standing.size(), 10u);
    EXPECT_EQ(standing[0], "horse_standing_1.png");
    // The sixth horse has picture 5, so a picture's number cannot be worked out from its place in
    // the list.
    EXPECT_EQ(standing[5], "horse_standing_5.png");
    auto second = corral.plan();
    auto it = std::find_if(second.begin(), second.end(), [](const YardLayer& l) { return l.file == "horse_standing_3.png"; });
    EXPECT_TRUE(it->mirrored);
    EXPECT_EQ(it->x, 425);
    EXPECT_EQ(it->y, 315);
    EXPECT_TRUE(files(Yard(10, 0, 12).plan(), "horse_standing_").empty());   // no corral, none shown
}

TEST(StableYardPlan, TrailersAwayAreDrawnFirstAndFaded) {
    Yard yard(10, 0, 0);
    yard.with(YardFacility::carPark);
    // Index 2 stands for trailer3.png in both arrays. The count includes the vehicle that is away:
    // two owned with one away still gives two layers, one of them faded.
    yard.stable.vehicleCounts[2] = 2;
    yard.away[2] = 1;
    const auto plan = yard.plan();
    std::vector<YardLayer> trailers;
    for (const YardLayer& l : plan)
        if (l.file == "trailer3.png") trailers.push_back(l);
    ASSERT_EQ(trailers.size(), 2u);
    EXPECT_EQ(trailers[0].alpha, 70);
    EXPECT_EQ(trailers[1].alpha, 255);
    EXPECT_EQ(trailers[0].x, 50);    // (100, 570) with a car park, at half scale
    EXPECT_EQ(trailers[0].y, 285);
    EXPECT_EQ(trailers[1].x, 23);    // one step of (-54, +32)
    EXPECT_EQ(trailers[1].y, 301);
}

TEST(StableYardPlan, WithoutCarParkOrTransporterTheRowStartsFurtherOn) {
    Yard yard(10, 0, 0);
    yard.stable.vehicleCounts[0] = 2;
    // The row is not in index order: the single trailer2.png of index 1 comes before the two
    // trailer1.png of index 0.
    yard.stable.vehicleCounts[1] = 1;
    const auto plan = yard.plan();
    std::vector<YardLayer> row;
    for (const YardLayer& l : plan)
        if (l.file.rfind("trailer", 0) == 0) row.push_back(l);
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[0].file, "trailer2.png");
    EXPECT_EQ(row[0].x, 19);    // (50 - 12, 620 + 24) at half scale
    EXPECT_EQ(row[0].y, 322);
    EXPECT_EQ(row[1].file, "trailer1.png");
    EXPECT_EQ(row[1].x, 1);     // after the van's last copy: (-36, +39)
    EXPECT_EQ(row[1].y, 341);
    // Steps add up at full size before halving: x goes 38, 2, -33 and y goes 644, 683, 703. Half
    // of -33 is -16.5, which becomes -16, so fractions are cut towards zero; rounding down would
    // give -17.
    EXPECT_EQ(row[2].x, -16);   // (-35, +20) between trailers
    EXPECT_EQ(row[2].y, 351);
}

}  // namespace
