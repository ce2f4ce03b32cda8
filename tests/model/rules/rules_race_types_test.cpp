// Race types of the racing rules: vocabulary, predicates, levels, classes and rating limits.
#include "model/rules/racing_rules.h"

#include "model/life_form/life_form.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using gc::racingRules;

// Walks types 1 to kRaceTypeCount and collects both words of each type into sets. A set drops
// repeats, so two types sharing a word would leave fewer than 39 entries and fail.
TEST(RaceTypes, VocabularyCoversEveryTypeOnceWithTheTopHandicapsAt160And180) {
    std::set<std::string> categories;
    std::set<std::string> keywords;
    for (int type = 1; type <= racingRules::kRaceTypeCount; ++type) {
        // A single empty word would still count as one distinct entry in the sets below, so
        // emptiness needs its own check.
        EXPECT_GT(std::strlen(racingRules::kCategoryWords[type]), 0u) << type;
        EXPECT_GT(std::strlen(racingRules::kShortKeywords[type]), 0u) << type;
        categories.insert(racingRules::kCategoryWords[type]);
        keywords.insert(racingRules::kShortKeywords[type]);
    }
    EXPECT_EQ(categories.size(), 39u);
    EXPECT_EQ(keywords.size(), 39u);
    EXPECT_STREQ(racingRules::kCategoryWords[21], "H160");
    EXPECT_STREQ(racingRules::kShortKeywords[21], "160");
    EXPECT_STREQ(racingRules::kCategoryWords[22], "H180");
    EXPECT_STREQ(racingRules::kShortKeywords[22], "180");
    EXPECT_EQ(categories.count("H155"), 0u);
    EXPECT_STREQ(racingRules::kCategoryWords[39], "HUNTERCHASE");
    EXPECT_STREQ(racingRules::kShortKeywords[39], "HUNT");
}

TEST(RaceTypes, RatingLimitsFollowTheCategoryWords) {
    // Every rated handicap's limit is the number in its word; every other type has none.
    for (int type = 0; type <= racingRules::kRaceTypeCount; ++type) {
        const bool rated = gRules.isRatedHandicap(type);
        // For a rated type, adding 1 to the word steps over its leading letter, so type 21
        // compares "160" from H160 with the limit 160. The words of unrated types are not parsed;
        // their limit just has to be 0.
        const int limit = gRules.handicapRatingLimit(type);
        if (rated)
            EXPECT_EQ(std::to_string(limit), std::string(racingRules::kCategoryWords[type] + 1))
                << type;
        else
            EXPECT_EQ(limit, 0) << type;
    }
    EXPECT_EQ(gRules.handicapRatingLimit(21), 160);
    EXPECT_EQ(gRules.handicapRatingLimit(22), 180);
    EXPECT_EQ(gRules.handicapRatingLimit(23), 0);
    // 40 is the first number past the last type. Numbers outside the table have to give 0, so they
    // may not be used as an index.
    for (int outside : {-1, 40, 1000}) EXPECT_EQ(gRules.handicapRatingLimit(outside), 0);
}

TEST(RaceTypes, PredicatesAcceptExactlyTheirTypes) {
    struct Case {
        const char* name;
        bool (racingRules::*predicate)(int) const;
        std::set<int> types;
    };
    std::set<int> rated;
    for (int t = 2; t <= 22; ++t) rated.insert(t);
    std::set<int> handicaps = rated;
    handicaps.insert({30, 31, 32, 33, 35, 37});
    // Each set is the complete answer for its predicate, not a sample. isListedOrGroup, for
    // example, takes in 24 and leaves out the handicaps 30 to 32.
    const Case cases[] = {
        {"isMaiden", &racingRules::isMaiden, {1}},
        {"isRatedHandicap", &racingRules::isRatedHandicap, rated},
        {"isLowRatedHandicap", &racingRules::isLowRatedHandicap, {2, 3, 4, 5, 6}},
        {"isListed", &racingRules::isListed, {23}},
        {"isConditions", &racingRules::isConditions, {24}},
        {"isClaimer", &racingRules::isClaimer, {28}},
        {"isSeller", &racingRules::isSeller, {29}},
        {"isSellingOrClaiming", &racingRules::isSellingOrClaiming, {28, 29}},
        {"isListedHandicap", &racingRules::isListedHandicap, {33}},
        {"isNovice", &racingRules::isNovice, {34}},
        {"isNoviceHandicap", &racingRules::isNoviceHandicap, {35}},
        {"isJuvenile", &racingRules::isJuvenile, {36}},
        {"isJuvenileHandicap", &racingRules::isJuvenileHandicap, {37}},
        {"isBumper", &racingRules::isBumper, {38}},
        {"isHunterChase", &racingRules::isHunterChase, {39}},
        {"isHandicap", &racingRules::isHandicap, handicaps},
        {"isListedOrGroup", &racingRules::isListedOrGroup, {23, 24, 25, 26, 27, 33}},
    };
    // Running from -2 to 42 tests numbers below and above the real types too. None of the sets
    // holds such a number, so each predicate has to answer false there.
    for (const Case& c : cases)
        for (int type = -2; type <= 42; ++type)
            EXPECT_EQ((gRules.*c.predicate)(type), c.types.count(type) == 1)
                << c.name << " of " << type;
}

TEST(RaceTypes, GroupAndPatternLevels) {
    struct Case {
        // In the first three levels 1 is the highest and 0 means none. patternOrListed gives 4 to
        // listed races and 6 to the rest, while gradeGroup runs the other way, with 4 for the top
        // races.
        int type, group, groupHandicap, pattern, patternOrListed, gradeGroup;
    };
    // Group races count down from 27, so type 26 is level 28 - 26 = 2. Group handicaps count down
    // from 32, so type 31 is level 33 - 31 = 2. patternLevel takes whichever of the two applies.
    const Case cases[] = {
        {27, 1, 0, 1, 1, 4}, {26, 2, 0, 2, 2, 4}, {25, 3, 0, 3, 3, 4},
        {32, 0, 1, 1, 1, 4}, {31, 0, 2, 2, 2, 4}, {30, 0, 3, 3, 3, 4},
        {23, 0, 0, 0, 4, 3}, {33, 0, 0, 0, 4, 3}, {24, 0, 0, 0, 6, 2},
        {1, 0, 0, 0, 6, 1},  {2, 0, 0, 0, 6, 1},  {22, 0, 0, 0, 6, 1},
        {28, 0, 0, 0, 6, 0}, {29, 0, 0, 0, 6, 0}, {34, 0, 0, 0, 6, 0},
        {38, 0, 0, 0, 6, 0}, {0, 0, 0, 0, 6, 0},  {40, 0, 0, 0, 6, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gRules.groupLevel(c.type), c.group) << c.type;
        EXPECT_EQ(gRules.groupHandicapLevel(c.type), c.groupHandicap) << c.type;
        EXPECT_EQ(gRules.patternLevel(c.type), c.pattern) << c.type;
        EXPECT_EQ(gRules.patternOrListedLevel(c.type), c.patternOrListed) << c.type;
        EXPECT_EQ(gRules.raceGradeGroup(c.type), c.gradeGroup) << c.type;
    }
}

TEST(RaceTypes, AtOrBelowGroupLevel) {
    // Level 1 admits every type up to G1 and the G1 handicap; lower levels cut the higher groups.
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(27, 1));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(32, 1));
    // A group handicap has to match the level exactly: at level 1 type 32 passes and 31 does not,
    // at level 2 it is the other way round.
    EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(31, 1));
    EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(27, 2));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(26, 2));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(31, 2));
    EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(32, 2));
    EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(26, 3));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(25, 3));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(30, 3));
    EXPECT_TRUE(gRules.isAtOrBelowGroupLevel(1, 3));
    // Type 34 lies above the group types in number and is no group handicap, so it is refused
    // although its pattern level is 0.
    EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(34, 3));
    for (int level : {0, 4, -1}) EXPECT_FALSE(gRules.isAtOrBelowGroupLevel(1, level));
}

TEST(RaceTypes, ClassOnTheFlatAndOverJumps) {
    struct Case {
        int type, jumps, featureRef, expected;
    };
    // Racing code and feature flag matter for some types only: type 9 is class 2 on the flat but 6
    // over jumps, while a claimer stays 7 with featureRef 5. The flag counts as set when it is not
    // zero, so 9 and 3 both lift their type to class 2.
    const Case cases[] = {
        // Pattern and listed races are class 1, sellers and claimers 7.
        {27, 0, 0, 1}, {30, 1, 0, 1}, {23, 0, 0, 1}, {33, 1, 5, 1},
        {28, 0, 5, 7}, {29, 1, 0, 7},
        // Maidens and the novice and juvenile types: 2 as feature races, else 4.
        {1, 0, 0, 4}, {1, 0, 9, 2}, {34, 1, 0, 4}, {37, 1, 3, 2},
        {24, 0, 0, 3}, {24, 0, 1, 2}, {39, 1, 0, 4}, {39, 1, 1, 3},
        // Rated handicaps on the flat: 60..70 are 7, then one class per step up to 2.
        {2, 0, 0, 7}, {4, 0, 0, 7}, {5, 0, 0, 6}, {6, 0, 0, 5}, {7, 0, 0, 4},
        {8, 0, 0, 3}, {9, 0, 0, 2}, {10, 0, 0, 2}, {16, 0, 0, 2}, {22, 0, 0, 2},
        // Over jumps the bands are two types wide.
        {2, 1, 0, 7}, {7, 1, 0, 7}, {8, 1, 0, 6}, {9, 1, 0, 6}, {10, 1, 0, 5},
        {12, 1, 0, 4}, {14, 1, 0, 3}, {16, 1, 0, 3}, {17, 1, 0, 2}, {18, 1, 0, 2},
        // Bumpers and unknown types.
        {38, 0, 0, 7}, {38, 1, 1, 7}, {0, 0, 0, 7}, {40, 0, 0, 7}, {-3, 1, 0, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gRules.raceClass(c.type, c.jumps, c.featureRef), c.expected)
            << "type " << c.type << " jumps " << c.jumps << " feature " << c.featureRef;
}

TEST(RaceTypes, SimpleClassUsesTheFlatBandsAndTheFlag) {
    // Type 16 tells the bands apart: it is class 2 on the flat and 3 over jumps, and this form
    // without a racing code has to answer 2.
    EXPECT_EQ(gRules.raceClassSimple(16, 0), 2);
    EXPECT_EQ(gRules.raceClassSimple(8, 0), 3);
    EXPECT_EQ(gRules.raceClassSimple(1, 1), 2);
    EXPECT_EQ(gRules.raceClassSimple(1, 0), 4);
    EXPECT_EQ(gRules.raceClassSimple(24, 1), 2);
    EXPECT_EQ(gRules.raceClassSimple(39, 0), 4);
}

}  // namespace

namespace {

TEST(RaceTypes, RecordLevelIsTheBestGroupLevelRunThenAListedWin) {
    struct Case {
        int code;
        // Written as 3 x category + offset, since the record keeps three bytes a category: offset
        // 0 is for runs and offset 1 for wins. Category 8 with offset 1 is therefore byte 25.
        std::vector<int> setBytes;  // race-record bytes set to 1
        int expected;
    };
    // A lower level is better and 6 means nothing counted. A group run counts without a win, a
    // listed race only with one. Code 0 reads the flat categories and code 1 the jumps ones.
    const Case cases[] = {
        {0, {}, 6},
        {0, {3 * 8}, 6},              // listed runs without a win
        {0, {3 * 8 + 1}, 4},          // a listed win (byte 25)
        {0, {3 * 3, 3 * 8 + 1}, 3},   // group 3 runs beat the listed win
        {0, {3 * 2, 3 * 3}, 2},
        {0, {3 * 1, 3 * 2}, 1},
        {0, {3 * 5, 3 * 9 + 1}, 6},   // jumps runs do not count on the flat
        {1, {3 * 6}, 2},
        {1, {3 * 9 + 1}, 4},          // the jumps listed win (byte 28)
        {1, {3 * 2, 3 * 8 + 1}, 6},
    };
    for (const Case& c : cases) {
        gc::lifeForm record;
        record.clearRaceRecord();
        for (int b : c.setBytes) record.raceRecord[static_cast<std::size_t>(b)] = 1;
        EXPECT_EQ(gRules.recordLevel(c.code, record), c.expected) << "code " << c.code;
    }
    // Categories beyond the record never read past its 84 bytes.
    gc::lifeForm record;
    record.raceRecord.fill(0);
    EXPECT_EQ(gRules.recordLevel(40, record), 6);
    EXPECT_EQ(gRules.recordLevel(-9, record), 6);
}

}  // namespace
