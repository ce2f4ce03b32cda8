// The commentator's race hand-over, its speech queue and the mark-up it hands to the thread.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "commentary/commentary.h"
#include "commentary/speech_thread.h"
#include "model/core/random.h"
#include "tests/commentary/speech_support.h"

namespace {

using commentarytest::HandMadeRace;

// The tests play the part of the speech thread. They write g_speechState by hand, and since it and
// the backend are global, both are put back after each test so that none starts from the state
// another left.
class SpeechQueue : public ::testing::Test {
protected:
    void SetUp() override {
        commentarytest::useVoicelessSpeechThread();
        g_speechState.store(kSpeechIdle);
        seedRandom(7);
    }
    void TearDown() override {
        g_speechState.store(kSpeechIdle);
        setSpeechBackend({});
    }

    static std::vector<std::string> texts(const cCommentary& c) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < c.queueLength(); ++i) out.push_back(c.queueEntry(i)->text);
        return out;
    }

    // Hands the head sentence over and returns what the thread would read.
    static std::string speakHead(cCommentary& c) {
        g_speechState.store(kSpeechIdle);
        c.speakNext();
        return c.sharedSpeechText();
    }
};

TEST_F(SpeechQueue, RefusesARepeatOfTheLastAcceptedSentenceOnly) {
    struct Case {
        std::vector<std::string> queued;
        std::vector<std::string> kept;
    };
    // Only the last accepted sentence is compared, not the whole queue, so A, B, A is kept in full
    // while the second and third B of a run are refused.
    const Case cases[] = {
        {{"A", "A"}, {"A"}},
        {{"A", "B", "A"}, {"A", "B", "A"}},
        {{"A", "B", "B", "B"}, {"A", "B"}},
        // An empty sentence forgets the last one.
        {{"A", "", "A"}, {"A", "", "A"}},
    };
    for (const Case& test : cases) {
        cCommentary c;
        // Priority 1 keeps the rule for low-priority heads out of this test; with 0 each new
        // sentence would drop the one before it.
        for (const std::string& text : test.queued) c.queueText(text.c_str(), 2, 1);
        EXPECT_EQ(texts(c), test.kept) << test.queued.size();
    }
}

TEST_F(SpeechQueue, ALowPriorityHeadGoesWithTheQueueWhenTheNextSentenceArrives) {
    cCommentary c;
    EXPECT_TRUE(c.queueText("X", 2, 0));
    EXPECT_TRUE(c.queueText("Y", 2, 0));
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Y"}));
    // Y was the head with priority 0, so it goes although the newcomer has a higher priority. It
    // is the head's priority that decides, not that of the sentence arriving.
    c.queueText("Z", 2, 1);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Z"}));
    // Z stays at the head with priority 1, so nothing is dropped. W has priority 0 but waits
    // behind it, and becoming the head by the pop below does not remove it either; that takes
    // another arrival.
    c.queueText("W", 2, 0);
    c.queueText("V", 2, 1);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Z", "W", "V"}));
    EXPECT_TRUE(c.popSpeech());
    EXPECT_EQ(texts(c), (std::vector<std::string>{"W", "V"}));
    c.clearQueue();
    EXPECT_FALSE(c.popSpeech());
}

TEST_F(SpeechQueue, AfterTheFinishNothingIsQueuedUntilTheNextRace) {
    cCommentary c;
    HandMadeRace race(6, 8.0f);
    race.begin(c);
    c.finished = 1;
    // The two calls answer differently after the finish: sayText returns true although nothing is
    // queued, queueText returns false.
    EXPECT_TRUE(c.sayText("Market news.", false));
    EXPECT_FALSE(c.queueText("The winner.", 4, 0));
    EXPECT_EQ(c.queueLength(), 0u);
    // Beginning a race again clears the finished mark, and the same text is then accepted.
    race.begin(c);
    c.sayText("Market news.", false);
    EXPECT_EQ(texts(c), (std::vector<std::string>{"Market news."}));
}

TEST_F(SpeechQueue, FreeTextsAreWordedForTheSynthesiser) {
    // Every slash becomes a spoken "to", even twice in one figure. The short form evs is replaced
    // when it stands as a word before a full stop or a space; at the very end of the text, or
    // inside a longer word such as nevs, it stays.
    const std::pair<const char*, const char*> cases[] = {
        {"Sea Spray is 7/2.", "Sea Spray is 7 to 2."},
        {"Sea Spray evs. Moon 11/4", "Sea Spray evens. Moon 11 to 4"},
        {"Now evs and 2/1", "Now evens and 2 to 1"},
        {"Favourite at evs", "Favourite at evs"},
        {"Reversed 1/2/3", "Reversed 1 to 2 to 3"},
        {"nevs. stays", "nevs. stays"},
    };
    for (const auto& [given, spoken] : cases) {
        cCommentary c;
        c.sayText(given, true);
        ASSERT_EQ(c.queueLength(), 1u) << given;
        EXPECT_EQ(c.queueEntry(0)->text, spoken);
        // Free texts go in with kind 1 and priority 0, so as the head they give way to the next
        // sentence.
        EXPECT_EQ(c.queueEntry(0)->kind, 1);
        EXPECT_EQ(c.queueEntry(0)->priority, 0);
    }
}

TEST_F(SpeechQueue, VolumeIsHeldBetweenNothingAndFifty) {
    // Values outside 0 to 50 are moved to the nearer end, and those inside are stored unchanged.
    const std::pair<float, float> cases[] = {{-1.0f, 0.0f}, {60.0f, 50.0f}, {0.8f, 0.8f}, {25.0f, 25.0f}};
    for (const auto& [given, stored] : cases) {
        cCommentary c;
        c.setVolume(given);
        EXPECT_FLOAT_EQ(c.volume, stored) << given;
    }
}

TEST_F(SpeechQueue, PlainSentencesAreWrappedInTheAmplitudeOnly) {
    cCommentary c;
    c.queueText("Under orders.", 0, 1);
    c.queueText("Hello there.", 1, 1);
    // 0.80 is the volume of a new commentator, written with two decimals. The sentence leaves the
    // queue at the hand-over, and the state turns to speaking.
    EXPECT_EQ(speakHead(c), "<sig amplitude='0.80'>Under orders.</sig>");
    EXPECT_EQ(g_speechState.load(), kSpeechSpeak);
    EXPECT_EQ(c.queueLength(), 1u);
    // The second sentence was queued before this change but is wrapped in 2.50, so the volume is
    // read at the hand-over and not when the text is queued.
    c.setVolume(2.5f);
    EXPECT_EQ(speakHead(c), "<sig amplitude='2.50'>Hello there.</sig>");
    EXPECT_EQ(c.queueLength(), 0u);
}

TEST_F(SpeechQueue, NothingIsHandedOverWhileTheThreadIsBusy) {
    for (std::uint8_t state : {kSpeechSpeak, kSpeechStop, kSpeechQuit}) {
        cCommentary c;
        c.queueText("Wait for me.", 0, 1);
        // Stored in every round just before the attempt, because a commentator leaving scope also
        // changes this global. The sentence must stay queued and the shared text empty, or words
        // would be lost or overwritten while the thread is busy.
        g_speechState.store(state);
        c.speakNext();
        EXPECT_EQ(c.queueLength(), 1u) << int(state);
        EXPECT_STREQ(c.sharedSpeechText(), "");
    }
}

TEST_F(SpeechQueue, ASentenceTurnsExcitedNearTheFinish) {
    struct Case {
        float furlongs;
        int named;
        int lastStage;
        bool excited;
    };
    // There are four stages to a furlong. At 10 furlongs, 40 stages, stage 28 leaves 12 and is not
    // yet excited, while 29 leaves 11 and is. At 16 furlongs, 64 stages, a named race turns at 61,
    // with 3 left. Each pair stands on either side of its limit.
    const Case cases[] = {
        {10.0f, 0, 28, false}, {10.0f, 0, 29, true},   // under 12 stages left
        {16.0f, 0, 56, false}, {16.0f, 0, 57, true},   // under 8 in a long race
        {10.0f, 1, 32, false}, {10.0f, 1, 33, true},   // under 8 in a named race
        {16.0f, 1, 60, false}, {16.0f, 1, 61, true},   // under 4 when both hold
    };
    for (const Case& test : cases) {
        cCommentary c;
        HandMadeRace race(6, test.furlongs);
        race.race->featureRace = test.named;
        race.begin(c);
        // Set after begin, standing in for the race having reached that stage.
        c.lastStage = test.lastStage;
        c.queueText("Come on!", 2, 0);
        const std::string spoken = speakHead(c);
        EXPECT_EQ(spoken.find("<voice emotion='cross'>Come on!</voice>") != std::string::npos, test.excited)
            << test.furlongs << " " << test.named << " " << test.lastStage << ": " << spoken;
    }
}

TEST_F(SpeechQueue, TheRateRisesInACloseFinishAndOnlyAfterTheOff) {
    struct Case {
        int runners;
        float furlongs;
        int named;
        bool running;
        int lastStageFromEnd;   // stages before stageCount
        int secondBehind;       // gap units
        const char* rateTag;    // null: no rate mark-up
    };
    // The first two rows differ only in whether the race is running. The second and fourth differ
    // only in the gap: 85 units gives 1.15, three times that gives no rate at all. In the fifth a
    // field of 13 keeps a raised rate despite the same wide gap.
    const Case cases[] = {
        {8, 10.0f, 0, false, 2, 85, nullptr},
        {8, 10.0f, 0, true, 2, 85, "<sig rate ='1.15'>"},
        {8, 6.0f, 0, true, 6, 85, "<sig rate ='1.20'>"},
        {8, 10.0f, 0, true, 2, 3 * 85, nullptr},
        {13, 10.0f, 0, true, 2, 3 * 85, "<sig rate ='1.08'>"},
        {30, 5.0f, 1, true, 2, 85, "<sig rate ='1.40'>"},
    };
    for (const Case& test : cases) {
        cCommentary c;
        HandMadeRace race(test.runners, test.furlongs);
        race.race->featureRace = test.named;
        // Runner 2 is put behind by a negative gap.
        race.gaps[2] = -test.secondBehind;
        race.begin(c);
        c.raceRunning = test.running ? 1 : 0;
        c.lastStage = c.stageCount - test.lastStageFromEnd;
        // A condition of the test itself: each row has to lie in the late part of the race, or a
        // missing rate tag would prove nothing about the gap.
        ASSERT_GE(c.lastStage, c.lateStage);
        c.queueText("Neck and neck.", 4, 0);
        const std::string spoken = speakHead(c);
        if (test.rateTag == nullptr) {
            EXPECT_EQ(spoken.find("rate"), std::string::npos) << spoken;
        } else {
            // The rate tag encloses the voice tag and is itself enclosed by the amplitude, hence
            // the two closing tags. The match begins after the amplitude tag, and the space before
            // the equals sign is part of the expected text.
            EXPECT_NE(spoken.find(std::string(test.rateTag) + "<voice emotion='cross'>Neck and neck.</voice></sig></sig>"),
                      std::string::npos)
                << spoken;
        }
    }
}

TEST_F(SpeechQueue, ASentenceCannotCarryMarkUpOfItsOwn) {
    cCommentary c;
    c.queueText("Fish & <sig rate='4'>Chips", 0, 1);
    // The ampersand and both angle brackets are escaped, so a tag in the sentence is read as text
    // and cannot change the rate. Apostrophes pass unchanged. The ampersands that escaping
    // introduces must not be escaped again.
    EXPECT_EQ(speakHead(c), "<sig amplitude='0.80'>Fish &amp; &lt;sig rate='4'&gt;Chips</sig>");
}

// A stop drops what waits whether or not the thread is speaking, so the next screen never hears
// the last one's sentences; only a busy thread is told to stop.
TEST_F(SpeechQueue, StoppingEmptiesTheQueueAndStopsOnlyABusyThread) {
    cCommentary c;
    c.queueText("One.", 2, 1);
    c.queueText("Two.", 2, 1);
    c.raceRunning = 1;
    c.stopSpeaking();
    EXPECT_EQ(c.queueLength(), 0u);
    EXPECT_EQ(c.raceRunning, 0);
    // The thread was idle, so no stop request may be left behind; speakNext would hand nothing
    // over while one stood.
    EXPECT_EQ(g_speechState.load(), kSpeechIdle);

    c.queueText("Three.", 2, 1);
    g_speechState.store(kSpeechSpeak);
    c.stop();
    EXPECT_EQ(c.queueLength(), 0u);
    EXPECT_EQ(g_speechState.load(), kSpeechStop);
}

TEST_F(SpeechQueue, TheStartIsAnnouncedOnceAndOnlyOnTheFlat) {
    {
        cCommentary c;
        HandMadeRace race(6, 16.0f, "Kelso", 1);
        race.begin(c);
        // The flag is set although nothing is said, as a jumps race has no such announcement.
        c.announceStart();
        EXPECT_EQ(c.startAnnounced, 1);
        EXPECT_EQ(c.queueLength(), 0u);
        EXPECT_EQ(g_speechState.load(), kSpeechIdle);
    }
    g_speechState.store(kSpeechIdle);   // the commentator above asked its thread to quit
    {
        cCommentary c;
        HandMadeRace race(6, 8.0f);
        race.begin(c);
        c.announceStart();
        EXPECT_EQ(c.startAnnounced, 1);
        // The announcement goes straight to the thread in this call, without a separate speakNext.
        EXPECT_EQ(g_speechState.load(), kSpeechSpeak);
        const std::string first = c.sharedSpeechText();
        EXPECT_NE(first.find("<sig amplitude='0.80'>"), std::string::npos);
        // Made idle again so that the second call is turned down by its flag and not merely
        // because the thread is busy. The state and the text must both stay as they were.
        g_speechState.store(kSpeechIdle);
        c.announceStart();
        EXPECT_EQ(g_speechState.load(), kSpeechIdle);
        EXPECT_EQ(c.sharedSpeechText(), first);
    }
}

TEST_F(SpeechQueue, BigRacesAndTheirCoursesAreKnownByName) {
    // The whole name has to match, whatever the case of its letters: a longer name such as Epsom
    // Derby Trial gives 0, and so do an empty and a null name.
    const std::pair<const char*, int> kinds[] = {{"Grand national", 1}, {"GRAND NATIONAL", 1},
                                                 {"cheltenham gold cup", 2}, {"Epsom Derby", 3},
                                                 {"Epsom Derby Trial", 0}, {"", 0}, {nullptr, 0}};
    for (const auto& [name, kind] : kinds) EXPECT_EQ(cCommentary::bigRaceKind(name), kind) << (name ? name : "null");

    struct Case {
        const char* course;
        const char* raceName;
        int code;
    };
    // A course is known when its name begins with the known word in any case, so an addition in
    // brackets does no harm, but the shortened Aint gives 0. Ascot has a code only together with
    // the Epsom Derby as the race name.
    const Case cases[] = {{"Aintree", nullptr, 18},       {"AINTREE (Mildmay)", nullptr, 18},
                          {"Cheltenham", nullptr, 11},    {"Epsom Downs", nullptr, 13},
                          {"Ascot", "Epsom Derby", 10},   {"Ascot", "Royal Hunt Cup", 0},
                          {"Aint", nullptr, 0}};
    for (const Case& test : cases) {
        cCommentary c;
        HandMadeRace race(6, 12.0f, test.course);
        race.begin(c, test.raceName);
        EXPECT_EQ(c.courseCode(), test.code) << test.course;
    }
}

TEST_F(SpeechQueue, ARaceSetsItsRateSpacingAndLateStage) {
    struct Case {
        int runners;
        float furlongs;
        int named;
        float baseRate;
        int minGapMs;
        int lateStage;
    };
    // The spacing grows with the distance, from 700 ms at 5 and 6 furlongs to 3000 at 24. The late
    // stage lies some way before the end: at 8 furlongs there are 32 stages and it begins at 27.
    const Case cases[] = {
        {30, 5.0f, 0, 1.225f, 700, 14},
        {13, 8.0f, 0, 1.15f, 1200, 27},
        {4, 6.0f, 0, 1.0f, 700, 18},
        {8, 12.0f, 1, 1.075f, 1500, 40},
        {8, 24.0f, 0, 1.0f, 3000, 93},
    };
    for (const Case& test : cases) {
        cCommentary c;
        HandMadeRace race(test.runners, test.furlongs);
        race.race->featureRace = test.named;
        race.begin(c);
        EXPECT_FLOAT_EQ(c.baseRate, test.baseRate) << test.runners << " " << test.furlongs;
        EXPECT_EQ(c.minGapMs, test.minGapMs);
        EXPECT_EQ(c.stageCount, static_cast<int>(test.furlongs * 4));
        EXPECT_EQ(c.lateStage, test.lateStage);
        EXPECT_EQ(c.favourite, 1);
        EXPECT_EQ(c.runnersRunning, test.runners);
    }

    cCommentary c;
    HandMadeRace race(6, 8.0f);
    // Runner 1 is already the favourite, so a second mark makes them joint. The favourite then
    // reads 0, meaning no single runner, and jointFavourites is set.
    race.race->favourite[4] = 1;
    race.begin(c);
    EXPECT_EQ(c.favourite, 0);
    EXPECT_EQ(c.jointFavourites, 1);
}

}  // namespace
