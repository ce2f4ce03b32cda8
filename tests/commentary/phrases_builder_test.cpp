// The commentator's phrase builder: numbers and ordinals, the repeat guard, the random
// variants of a wording, and the rules of single codes.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "commentary/commentary_random.h"
#include "facade/game_facade.h"
#include "tests/commentary/director_race.h"

namespace {

using namespace commentarytest;

// The tests send single event codes to the commentator and look at the phrase it builds, the
// sentence it queues, or both. They begin at stage 12 of the default race, away from the start and
// the finish, and change only the fields their rule depends on.
class PhraseBuilder : public HandRace {
protected:
    // This override replaces the base class's SetUp, which therefore has to be called by name. The
    // stage is set after begin, on the commentator that begin has made ready.
    void SetUp() override {
        HandRace::SetUp();
        begin(RaceSetup{});
        c_->lastStage = 12;
    }

    // How often each sentence comes from the event over a run of seeds.
    std::map<std::string, int> tally(int code, int runner, int value, int seeds) {
        // The seeds run from 1 upwards and are the same in every run, so the counts are repeatable
        // and can be held to fairly narrow bounds.
        std::map<std::string, int> counts;
        for (int s = 1; s <= seeds; ++s) ++counts[phraseOf(code, runner, value, static_cast<unsigned>(s))];
        return counts;
    }
};

TEST_F(PhraseBuilder, NumbersAreDigitsAndOrdinalsAreTheCommentatorsWords) {
    // Sixteen characters are ample: the longest int, -2147483648, takes eleven and the terminator
    // one.
    char buffer[16];
    EXPECT_STREQ(c_->numberText(buffer, 0), "0");
    EXPECT_STREQ(c_->numberText(buffer, -12), "-12");
    EXPECT_STREQ(c_->numberText(buffer, 2147483647), "2147483647");
    const char* const words[] = {"first", "second", "third", "fouth", "fifth", "sixth", "seventh", "eighth", "nineth", "tenth"};
    for (int n = 1; n <= 10; ++n) EXPECT_STREQ(c_->ordinalText(n), words[n - 1]) << n;
    // Outside 1 to 10 the answer is an empty text and not null, so it can be joined to a sentence
    // without a check.
    EXPECT_STREQ(c_->ordinalText(0), "");
    EXPECT_STREQ(c_->ordinalText(11), "");
}

// An event is the same when code, runner and value all agree. Allowing it by force lifts the rule
// about the runner, but not the one about the same event.
TEST_F(PhraseBuilder, TheRepeatGuardRefusesTheSameEventAndTheSameRunnerUnlessAllowed) {
    struct Call {
        int code;
        bool force;
        int runner;
        int value;
    };
    struct Case {
        const char* what;
        Call first, second;
        bool secondAccepted;
    };
    // In the third and fourth cases runner 3 is named by code 4 and then by code 33: refused
    // plainly, accepted when forced. Without a runner, a change of value from 2 to 3 is enough to
    // make a new event.
    const Case cases[] = {
        {"the same event twice", {4, false, 3, 0}, {4, false, 3, 0}, false},
        {"the same event twice, even allowed", {3, true, 0, 2}, {3, true, 0, 2}, false},
        {"the same runner by another code", {4, false, 3, 0}, {33, false, 3, 0}, false},
        {"the same runner by another code, allowed", {4, false, 3, 0}, {33, true, 3, 0}, true},
        {"another value without a runner", {3, false, 0, 2}, {3, false, 0, 3}, true},
        {"another runner by the same code", {4, false, 3, 0}, {4, false, 5, 0}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts with nothing remembered, or its first call might be refused because of
        // the case before.
        forgetLastEvent();
        EXPECT_TRUE(c_->sayEvent(k.first.code, k.first.force, k.first.runner, k.first.value));
        EXPECT_EQ(c_->sayEvent(k.second.code, k.second.force, k.second.runner, k.second.value), k.secondAccepted);
    }
    // A, B, A: the first event may come again once another stood between.
    forgetLastEvent();
    drain();
    // The guard looks back one event, so runner 5's fall in between is enough to let runner 3's
    // come again.
    EXPECT_TRUE(c_->sayEvent(4, false, 3, 0));
    EXPECT_TRUE(c_->sayEvent(4, false, 5, 0));
    EXPECT_TRUE(c_->sayEvent(4, false, 3, 0));
}

TEST_F(PhraseBuilder, CodesWithoutTheirSubjectOrWordingSayNothingButAreNotRefused) {
    struct Case {
        int code, runner, value;
    };
    // Most of these lack a runner, such as 4 and 54. Others lack a wording for their value: code
    // 12 is silent for 4 here, yet it is queued for 1 in the next test.
    const Case cases[] = {{46, 0, 0}, {45, 0, 0}, {58, 0, 0}, {4, 0, 0}, {54, 0, 3}, {0, 2, 0},
                          {79, 2, 0}, {11, 2, 0}, {12, 0, 4}, {50, 0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        forgetLastEvent();
        drain();
        // True means the event was taken, even though nothing came of it. False is kept for events
        // that are turned away, by the repeat guard or after the finish.
        EXPECT_TRUE(c_->sayEvent(k.code, false, k.runner, k.value));
        EXPECT_STREQ(c_->phrase.data(), "");
        EXPECT_TRUE(drain().empty());
    }
}

TEST_F(PhraseBuilder, EachCodeIsQueuedWithItsKindAndPriority) {
    struct Case {
        int code, runner, value;
        int kind, priority;
    };
    // Kind 4 is spoken excited, 2 by the distance left; priority 0 gives way to the next sentence.
    const Case cases[] = {{1, 0, 0, 2, 0},  {2, 0, 0, 4, 0},  {3, 0, 2, 4, 1},  {4, 3, 0, 4, 1},  {6, 3, 2, 4, 1},
                          {7, 3, 2, 4, 0},  {12, 0, 1, 2, 1}, {15, 0, 2, 2, 1}, {16, 0, 0, 2, 0}, {19, 0, 0, 2, 0},
                          {24, 0, 0, 2, 0}, {25, 0, 5, 4, 0}, {29, 0, 0, 2, 0}, {29, 3, 0, 4, 0}, {33, 3, 0, 4, 0},
                          {37, 3, 2, 4, 0}, {38, 3, 2, 2, 0}, {49, 1, 0, 4, 0}, {52, 1, 0, 2, 0}, {54, 1, 2, 2, 0},
                          {60, 2, 1, 4, 1}, {67, 0, 0, 2, 0}, {68, 1, 3, 4, 0}, {69, 0, 0, 2, 0}, {70, 0, 0, 4, 0},
                          {75, 0, 0, 4, 0}, {76, 0, 0, 4, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        // Once queued and drained, the filler is the last sentence the queue has seen, so none of
        // the codes can be taken for a repeat of the previous one.
        c_->queueText("-", 0, 1);
        drain();
        forgetLastEvent();
        ASSERT_TRUE(c_->sayEvent(k.code, false, k.runner, k.value));
        // Entry 0 is read next, so the test stops here if nothing was queued.
        ASSERT_EQ(c_->queueLength(), 1u) << c_->phrase.data();
        EXPECT_EQ(c_->queueEntry(0)->kind, k.kind);
        EXPECT_EQ(c_->queueEntry(0)->priority, k.priority);
        drain();
    }
}

TEST_F(PhraseBuilder, NothingIsSaidOnceTheFinishHasBeenCalled) {
    c_->finished = 1;
    // Force is set in both calls to show that it does not get past the finish.
    EXPECT_FALSE(c_->sayEvent(4, true, 2, 0));
    EXPECT_FALSE(c_->sayEvent(2, true, 0, 0));
    EXPECT_TRUE(drain().empty());
}

TEST_F(PhraseBuilder, VariantsAreDrawnWithTheirShareOverSeeds) {
    // With 900 seeds each wording of a fall is expected 300 times, give or take 75.
    const int seeds = 900;
    // Three wordings of a fall, each a third.
    const std::map<std::string, int> fall = tally(4, 3, 0, seeds);
    ASSERT_EQ(fall.size(), 3u);
    for (const auto& [text, n] : fall) {
        EXPECT_TRUE(startsWith(text, horse(3) + " has ")) << text;
        EXPECT_NEAR(n, seeds / 3, seeds / 12) << text;
    }
    // The off: "And they're racing." for three draws of five.
    const std::map<std::string, int> off = tally(2, 0, 0, seeds);
    // All three wordings must be there before the lookups below, since at() throws for a missing
    // text. The bounds come to 540 give or take 75 for the first, and 180 give or take 60 for the
    // other two.
    ASSERT_EQ(off.size(), 3u);
    EXPECT_NEAR(off.at("And they're racing."), seeds * 3 / 5, seeds / 12);
    EXPECT_NEAR(off.at("They're off."), seeds / 5, seeds / 15);
    EXPECT_NEAR(off.at("And they're off."), seeds / 5, seeds / 15);
}

TEST_F(PhraseBuilder, AGeneratorHandedInTakesEveryDrawAndLeavesTheGamesAlone) {
    // The race view hands in the race's own generator: the wordings then follow it, and the
    // game's generator (which the race engine draws from) moves on by nothing.
    static std::vector<int> asked;
    // Both variables are static so that the lambda can use them without a capture.
    static int next = 0;
    // A static outlives the test, so answers from an earlier run in the same process are removed
    // first.
    asked.clear();
    setCommentaryRandom([](int n) {
        asked.push_back(n);
        // The remainder keeps the answer between 0 and n - 1, the range a draw from n choices may
        // have.
        return next % n;
    });
    std::set<std::string> wordings;
    // For a draw from five, 0 to 4 gives every answer once, and so reaches all three wordings of
    // the off without relying on luck.
    for (next = 0; next < 5; ++next) {
        seedRandom(77);
        forgetLastEvent();
        c_->sayEvent(2, false, 0, 0);
        wordings.insert(c_->phrase.data());
        const int drawn = GameFacade::randInt(1000);
        // Seeding again with 77 gives the first number of that sequence. It equals the number
        // drawn after the sentence only if the commentary took nothing from the game's generator.
        seedRandom(77);
        EXPECT_EQ(drawn, GameFacade::randInt(1000)) << "the game's generator was not drawn from";
    }
    // The setting would otherwise last beyond this test, and the lambda would go on answering the
    // draws of others.
    setCommentaryRandom(nullptr);
    EXPECT_FALSE(asked.empty());
    EXPECT_EQ(wordings, (std::set<std::string>{"And they're racing.", "They're off.", "And they're off."}));
}

TEST_F(PhraseBuilder, TheFavouritesFallIsToldWithoutItsName) {
    // Runner 4 is handed in with the event, but the sentence must speak of the favorite and leave
    // the name out.
    const std::map<std::string, int> said = tally(5, 4, 0, 300);
    EXPECT_EQ(said.size(), 3u);
    for (const auto& [text, n] : said) {
        EXPECT_TRUE(startsWith(text, "The favorite ")) << text;
        EXPECT_FALSE(contains(text, horse(4))) << text;
    }
}

TEST_F(PhraseBuilder, TheDistanceToGoIsNotCalledTwiceNorAtNothing) {
    drain();
    EXPECT_TRUE(c_->sayEvent(50, false, 0, 3));
    const std::vector<std::string> first = drain();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_TRUE(endsWith(first[0], "3 furlongs to go.")) << first[0];
    // The distance is remembered when it is called, which is what silences the second call for 3
    // furlongs below.
    EXPECT_EQ(c_->lastDistanceCall, 3);
    EXPECT_EQ(phraseOf(50, 0, 3, 7), "") << "the same distance as the last call";
    EXPECT_EQ(phraseOf(50, 0, 0, 7), "");

    struct Case {
        bool metric;
        int value;
        std::set<std::string> wordings;
    };
    // The value counts meters in a metric race and furlongs otherwise. Eight furlongs are told as
    // one mile, and a single one has wordings of its own.
    const Case cases[] = {
        {true, 600, {"They have 600 meters to go.", "600 meters to go."}},
        {false, 8, {"They have one mile to go.", "One mile to go.", "Entering the final mile."}},
        {false, 1, {"Into the final furlong!", "One furlong to go!", "One furlong left to run!"}},
        {false, 4, {"They have 4 furlongs to go.", "4 furlongs to go."}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.value);
        c_->metric = k.metric ? 1 : 0;
        std::set<std::string> seen;
        for (unsigned s = 1; s <= 60; ++s) {
            // Without this reset the first seed would get its sentence and all the later ones,
            // asking for the same distance, would get none.
            c_->lastDistanceCall = 0;
            c_->queueText("-", 0, 0);   // so that the same wording twice is no repeat
            drain();
            const std::string text = phraseOf(50, 0, k.value, s);
            seen.insert(text);
            const std::vector<std::string> queued = drain();
            ASSERT_EQ(queued.size(), 1u) << "metres and furlongs are queued alike";
            EXPECT_EQ(c_->queueLength(), 0u);
        }
        // Equality works both ways: each listed wording must turn up within the 60 seeds, and
        // nothing else may.
        EXPECT_EQ(seen, k.wordings);
    }
}

TEST_F(PhraseBuilder, ALeaderCalledNewIsNotCalledNewAgain) {
    const std::set<std::string> newWords = {" is the new leader", " goes into the lead", " now leads"};
    const std::set<std::string> leaderWords = {" is the leader", " leads", " leads the way", " is in front", " heads the pack"};
    placeRunners({1, 2, 3}, {0, 0, 1});   // no lead: the wordings end at the name's phrase
    for (unsigned s = 1; s <= 40; ++s) {
        SCOPED_TRACE(s);
        setEffort(1, c_->lastStage, 2);   // relaxed: neither held nor pushed
        // A previous place of 3 makes runner 1 new in front. The call itself moves the place to 1,
        // so the second sentence has to use the words for a leader already known.
        c_->previousPosition[1] = 3;
        const std::string first = phraseOf(52, 1, 0, s);
        EXPECT_EQ(c_->previousPosition[1], 1);
        const std::string second = phraseOf(52, 1, 0, s + 1000);
        // The names are cut off by length below, which makes sense only if both sentences start
        // with them.
        ASSERT_TRUE(startsWith(first, horse(1)) && startsWith(second, horse(1)));
        const std::string a = first.substr(horse(1).size()), b = second.substr(horse(1).size());
        // The last character is the full stop, which the listed wordings do not have, so it is
        // dropped before the lookup.
        EXPECT_TRUE(newWords.count(a.substr(0, a.size() - 1)) == 1) << first;
        EXPECT_TRUE(leaderWords.count(b.substr(0, b.size() - 1)) == 1) << second;
    }
}

TEST_F(PhraseBuilder, TheLastRunnersDistanceIsSpacedFromLengthsAndNoneLeavesABlankBeforeTheStop) {
    std::vector<int> runners;
    for (int r = 1; r <= 10; ++r) runners.push_back(r);
    // The distances are lengths behind the leader, so the tenth runner is 7 lengths off, the
    // number the pattern above asks for.
    placeRunners(runners, {0, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 7});
    // The wordings " and is about " and "lengths off the lead." are joined with a space between.
    const std::regex withDistance(".* and is (about|around|some|over) 7 lengths off the (lead|pace)\\.$");
    // Some wordings give the distance and some stop after the phrase. Counting both kinds shows
    // that neither check was passed merely because its kind never came up.
    int far = 0, near = 0;
    for (unsigned s = 1; s <= 200; ++s) {
        // The phrase is tidied before the blanks are checked, so the rule tested is that of the
        // finished sentence.
        const std::string text = tidySentence(phraseOf(51, 10, 10, s).c_str());
        ASSERT_TRUE(startsWith(text, horse(10))) << text;
        EXPECT_FALSE(contains(text, " .") || contains(text, "  ")) << text;
        if (contains(text, " and is ")) {
            EXPECT_TRUE(std::regex_match(text, withDistance)) << text;
            ++far;
        } else {
            EXPECT_TRUE(endsWith(text, ".")) << text;
            ++near;
        }
    }
    EXPECT_GT(far, 0);
    EXPECT_GT(near, 0);
}

TEST_F(PhraseBuilder, PositionsAreNamedOnlyWithinTheirRange) {
    struct Case {
        int code, position, fieldSize;
        bool named;
    };
    // 61 (racing keenly) names places 1 to 6 in a small field; 39 (headway on the outside) up
    // to the tenth outside the rear third.
    const Case cases[] = {{61, 1, 8, true}, {61, 6, 8, true}, {61, 7, 8, false},
                          {39, 10, 30, true}, {39, 11, 30, false}, {39, 3, 30, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.code << " at " << k.position);
        race_.runners = k.fieldSize;
        c_->runnersRunning = std::min(k.fieldSize, 8);
        // For place 11 there is no ordinal word, so the text searched for is just " in ", and the
        // sentence must not contain even that.
        const std::string ordinal = std::string(" in ") + c_->ordinalText(k.position);
        for (unsigned s = 1; s <= 30; ++s) {
            const std::string text = phraseOf(k.code, 2, k.position, s);
            ASSERT_TRUE(startsWith(text, horse(2))) << text;
            EXPECT_EQ(contains(text, ordinal), k.named) << text;
        }
    }
}

TEST_F(PhraseBuilder, TheTailOffThePaceIsAStopOrADistanceByHalfLengths) {
    struct Case {
        int halfLengths;
        const char* tail;   // besides the plain stop
    };
    // Halves are rounded up: 8 half lengths are 4 lengths, and 17, or 8.5 lengths, are told as 9.
    // At 19 the number gives way to "a long way", and at 0 there is nothing to tell but the stop.
    const Case cases[] = {{0, nullptr},
                          {1, " about a length off the pace."},
                          {4, " a couple of lengths off the pace."},
                          {8, " about 4 lengths off the pace."},
                          {17, " about 9 lengths off the pace."},
                          {19, " a long way off the pace."}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.halfLengths);
        int stops = 0;
        const int seeds = 300;
        for (unsigned s = 1; s <= seeds; ++s) {
            seedRandom(s);
            // The tail is asked for directly and not through an event, so the phrase is emptied by
            // hand to leave nothing from the previous seed.
            c_->phrase[0] = '\0';
            c_->offThePaceTail(k.halfLengths);
            const std::string text = c_->phrase.data();
            if (text == ".") {
                ++stops;
            } else {
                // The comparison below must not be given a null text, so a tail where none is
                // expected ends the test here.
                ASSERT_NE(k.tail, nullptr) << text;
                EXPECT_EQ(text, k.tail);
            }
        }
        // A third of 300 seeds is 100, and from 70 to 130 plain stops are accepted. At no distance
        // all 300 must be stops.
        if (k.tail == nullptr) EXPECT_EQ(stops, seeds);
        else EXPECT_NEAR(stops, seeds / 3, seeds / 10) << "a plain stop one time in three";
    }
}

}  // namespace
