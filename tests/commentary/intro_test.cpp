// The spoken race introduction.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "commentary/commentary.h"
#include "commentary/speech_thread.h"
#include "model/core/random.h"
#include "model/rules/loc_text.h"
#include "tests/commentary/speech_support.h"

namespace {

using commentarytest::HandMadeRace;

// The text the model gives an unnamed race of type kRaceType.
constexpr int kPlaceNameTexts = 539;
// The name is found by position: 539 + 3 = 542 blank texts go in first, so "Maiden Stakes" lands
// at index 542, counting from zero. Changing the type moves the name with it, because SetUp uses
// the same sum.
constexpr int kRaceType = 3;

// Each test builds a race by hand, fixes the random seed and reads back the sentence the
// commentator makes. The speech state, the speech backend and the model texts are shared by the
// whole process, so they are set before each test and put back after it.
class RaceIntroduction : public ::testing::Test {
protected:
    // The old texts are cleared before the blanks go in, since a leftover entry would push the
    // race name away from its index.
    void SetUp() override {
        commentarytest::useVoicelessSpeechThread();
        g_speechState.store(kSpeechIdle);
        clearModelTexts();
        for (int i = 0; i < kPlaceNameTexts + kRaceType; ++i) addModelText("");
        addModelText("Maiden Stakes");
    }
    // An empty backend and the idle state are restored here so that a later test in the same
    // process does not inherit them.
    void TearDown() override {
        clearModelTexts();
        setSpeechBackend({});
        g_speechState.store(kSpeechIdle);
    }

    // The introduction of the race as queued, after drawing from the seed.
    static std::string introduce(HandMadeRace& race, unsigned seed, int withWeather, bool metric = false,
                                 const char* raceName = nullptr) {
        // A new commentator for each call keeps the queue to this introduction, so the length
        // checked below counts nothing older.
        cCommentary c;
        race.race->raceType = kRaceType;
        race.begin(c, raceName, metric);
        // Seeding comes last before the introduction, so the wording follows from the seed and not
        // from draws made earlier.
        seedRandom(seed);
        c.introduceRace(withWeather);
        // Entry 0 is read only when exactly one sentence waits. Otherwise the count comes back as
        // text, for example "<0 sentences>", which equals none of the expected wordings and shows
        // up in the failure message.
        if (c.queueLength() != 1) return "<" + std::to_string(c.queueLength()) + " sentences>";
        EXPECT_EQ(c.queueEntry(0)->kind, raceName != nullptr ? 4 : 2);
        EXPECT_EQ(c.queueEntry(0)->priority, 0);
        return c.queueEntry(0)->text;
    }

    static bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
};

TEST_F(RaceIntroduction, NamesTheDistanceFieldRaceCourseAndGoing) {
    // The trailing underscores are needed because short and long are keywords.
    struct Case {
        int runners;
        float furlongs;
        bool metric;
        const char* short_;
        const char* long_;
    };
    // Five furlongs are told as 1000 meters, 200 to the furlong, and 10.5 furlongs as 10, the half
    // being dropped. The short wording has "furlong" in the singular, the long one in the plural.
    const Case cases[] = {
        {8, 7.0f, false, "Here we have a 7 furlong race. 8 line up for the Maiden Stakes. The going is good to firm.",
         "This is the 7 furlongs Maiden Stakes at Ascot. 8 run and the going is good to firm."},
        {12, 5.0f, true, "Here we have a 1000 meters race. 12 line up for the Maiden Stakes. The going is good to firm.",
         "This is the 1000 meters Maiden Stakes at Ascot. 12 run and the going is good to firm."},
        {3, 10.5f, false, "Here we have a 10 furlong race. 3 line up for the Maiden Stakes. The going is good to firm.",
         "This is the 10 furlongs Maiden Stakes at Ascot. 3 run and the going is good to firm."},
    };
    for (const Case& test : cases) {
        std::set<std::string> openings;
        for (unsigned seed = 1; seed <= 16; ++seed) {
            HandMadeRace race(test.runners, test.furlongs);
            // Runner 1 is a favourite unless this is cleared, and its sentence would then follow
            // the going and spoil the comparison of whole texts.
            race.race->favourite[1] = 0;
            const std::string text = introduce(race, seed, 0, test.metric);
            EXPECT_TRUE(text == test.short_ || text == test.long_) << text;
            openings.insert(text);
        }
        EXPECT_EQ(openings.size(), 2u) << "both wordings over the seeds";
        // Told with the weather, a race always gets the longer wording.
        HandMadeRace race(test.runners, test.furlongs);
        race.race->favourite[1] = 0;
        // Code 77 has no words for the sky, so asking for the weather adds just one more full stop
        // to the longer wording.
        race.meeting->weatherCode = 77;
        EXPECT_EQ(introduce(race, 3, 1, test.metric), std::string(test.long_) + ".");
    }
}

TEST_F(RaceIntroduction, TellsOfTheSingleFavouriteHotWhenShortlyPriced) {
    struct Case {
        int runners;
        float price;
        const char* sentence;
    };
    // The line lies at a price of 2.0: 1.9 is still hot, 2.0 is not. Fields of 10 and 20 are
    // worded alike.
    const Case cases[] = {
        {10, 1.2f, " The hot favorite is the Trainer 1 trained Horse 1 ridden by Jockey 1."},
        {10, 1.0f, " The hot favorite is the Trainer 1 trained Horse 1 ridden by Jockey 1."},
        {10, 2.0f, " The favorite is the Trainer 1 trained Horse 1 ridden by Jockey 1."},
        {20, 1.9f, " The hot favorite is the Trainer 1 trained Horse 1 ridden by Jockey 1."},
        {20, 2.0f, " The favorite is the Trainer 1 trained Horse 1 ridden by Jockey 1."},
    };
    for (const Case& test : cases) {
        HandMadeRace race(test.runners, 8.0f);
        race.race->priceValue[1] = test.price;
        const std::string text = introduce(race, 5, 0);
        const std::string tail = test.sentence;
        // Without this check a text shorter than the tail would make the unsigned subtraction
        // below wrap round, and substr would throw.
        ASSERT_GE(text.size(), tail.size());
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << test.runners << " at " << test.price;
    }

    HandMadeRace joint(10, 8.0f);
    // With a second runner marked there is no single favourite, and the sentence is left out
    // altogether.
    joint.race->favourite[2] = 1;
    EXPECT_FALSE(has(introduce(joint, 5, 0), "favorite"));
}

TEST_F(RaceIntroduction, TellsTheWeatherAndWindOnlyWhenAsked) {
    struct Case {
        int code;
        int wind;
        const char* ending;
    };
    // Winds of 0 and 3 go unmentioned, 4 and 5 are light, 7 is blustery, 9 and 12 are strong. Code
    // 9 has no words for the sky, so the wind follows straight on the going.
    const Case cases[] = {
        {1, 0, " The forecast is for patchy light rain."},
        {2, 4, " It is raining heavily with light winds."},
        {3, 9, " We currently have heavy rain and possible storms with strong winds."},
        {4, 7, " The forecast today is for foggy conditions with blustery conditions."},
        {6, 3, " The forecast today is for clear skies."},
        {0, 0, " The sky is currently overcast."},
        {5, 12, " The sky is currently overcast with strong winds."},
        {9, 5, " run and the going is good to firm. with light winds."},
    };
    for (const Case& test : cases) {
        HandMadeRace race(8, 8.0f);
        // This also matters to the quiet check below: the favourite's sentence says "Trainer",
        // which contains "rain".
        race.race->favourite[1] = 0;
        race.meeting->weatherCode = test.code;
        race.meeting->weatherBytes[0] = static_cast<std::uint8_t>(test.wind);
        const std::string text = introduce(race, 2, 1);
        const std::string tail = test.ending;
        ASSERT_GE(text.size(), tail.size()) << text;
        EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
        for (unsigned seed = 1; seed <= 4; ++seed) {
            const std::string quiet = introduce(race, seed, 0);
            EXPECT_FALSE(has(quiet, "wind") || has(quiet, "sky") || has(quiet, "rain")) << quiet;
        }
    }
}

TEST_F(RaceIntroduction, BigRacesHaveOnlyTheirOwnOpening) {
    const std::pair<const char*, const char*> cases[] = {
        {"Grand National", "Grand National"}, {"Cheltenham Gold Cup", "Gold Cup"}, {"Epsom Derby", "Derby"}};
    // Round the three in turn: the same opening twice running is a repeat, and refused.
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // The first text is the race name handed to begin, the second the part the opening must
        // contain: "Cheltenham Gold Cup" need only be told as "Gold Cup".
        for (const auto& [name, named] : cases) {
            HandMadeRace race(20, 12.0f);
            // In an ordinary race code 2 brings a sentence about heavy rain. Setting it and asking
            // for the weather shows that a big race leaves it out even then.
            race.meeting->weatherCode = 2;
            const std::string text = introduce(race, seed, 1, false, name);
            EXPECT_TRUE(has(text, named)) << text;
            EXPECT_FALSE(has(text, "going") || has(text, "line up") || has(text, "favorite") || has(text, "rain"))
                << text;
        }
    }
}

TEST_F(RaceIntroduction, IsNotGivenOnceTheRaceIsRunning) {
    HandMadeRace race(8, 8.0f);
    race.race->raceType = kRaceType;
    cCommentary c;
    race.begin(c);
    // The queue is empty after both calls, so its length cannot tell a refusal from an
    // introduction already handed over. The speech state and the shared text checked at the end
    // make that difference.
    c.raceRunning = 1;
    c.introduce(1);
    EXPECT_EQ(c.queueLength(), 0u);
    c.raceRunning = 0;
    c.introduce(1);
    // Handed straight to the speech thread.
    EXPECT_EQ(c.queueLength(), 0u);
    EXPECT_EQ(g_speechState.load(), kSpeechSpeak);
    EXPECT_TRUE(has(c.sharedSpeechText(), "Maiden Stakes"));
}

}  // namespace
