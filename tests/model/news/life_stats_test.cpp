// Tests of the player's life statistics: the bounds under any mix of hours, meals, drinks,
// cards and winnings, the time model, rest, death, the giro, the score, the high-score table
// and the saved section.
#include "model/news/lifestyle_cards.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/world/world.h"
#include "tests/support/temp_dir.h"

namespace {

// Drives one lifestyleCards object through time, meals, moods, payments and saves, and checks the
// numbers it is left with. The clock comes from the globals gGame and gWorld, which SetUp pins to
// known values and TearDown puts back. Hours are measured from the day and hour stored in the life
// block, so a test about elapsed time first sets that baseline, then the stats, then calls
// passTime. Several amounts are drawn at random, which is why many checks accept a range rather
// than one number. The save tests compare whole byte strings built by hand with what the object
// reads and writes.
class LifeStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The values go in by position, so their order must match the fields of saved_: mode,
        // today, year, days. They have to be copied before the next lines overwrite the globals.
        saved_ = {gGame.gameMode, gGame.today, gGame.yearNumber, gWorld.daysPerYear};
        gGame.gameMode = gc::kBettingLifeMode;
        gGame.today = 40;
        gGame.yearNumber = 2;
        gWorld.daysPerYear = 365;
        life_.clearLifeBlock();
        life_.freshStats();
        // A fixed seed gives each test the same random draws on every run, whichever tests ran
        // before it.
        seedRandom(424242u);
    }
    // The globals outlive the fixture, so without this step later tests in the same program would
    // start in this mode, on day 40 of year 2.
    void TearDown() override {
        gGame.gameMode = saved_.mode;
        gGame.today = saved_.today;
        gGame.yearNumber = saved_.year;
        gWorld.daysPerYear = saved_.days;
    }

    // Sets the clock's baseline at that time of today.
    void baselineAt(int hour) {
        // With day and hour at zero, passTime has no earlier time to count from: it stores the
        // given time, charges nothing and returns false. Skipping the reset would charge the hours
        // since the previous baseline to the stats. A failed ASSERT here leaves only this helper,
        // not the calling test.
        life_.block.clockDay = 0;
        life_.block.clockHour = 0;
        EXPECT_FALSE(life_.passTime(gGame.today, hour, false));
        ASSERT_EQ(life_.block.clockDay, gGame.today);
        ASSERT_EQ(life_.block.clockHour, hour);
    }

    // Writes the fields directly, with no clamping, so a test can start from any state. Mood comes
    // before health here, while some case tables below list health first.
    void setStats(int food, int drink, int happy, int health) {
        life_.food = food;
        life_.drink = drink;
        life_.happy = happy;
        life_.health = health;
    }

    gc::lifestyleCards life_;

private:
    struct {
        int mode, today, year, days;
    } saved_{};
};

// Runs 4000 random operations for each of three seeds and checks the limits after each one. Stats
// carry over from step to step, so odd combinations build up that a single call would not reach.
TEST_F(LifeStatsTest, StatsStayInBoundsUnderAnySequence) {
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        seedRandom(seed);
        // Two generators are at work: this one picks the operations and their arguments, and
        // seedRandom feeds the draws made inside the code under test. Both start from the same
        // seed, so the seed and step in a failure message are enough to replay it.
        std::mt19937 pick(seed);
        auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); };
        life_.clearLifeBlock();
        life_.freshStats();
        int day = 10, hour = 9;
        gGame.today = day;
        life_.passTime(day, hour, false);
        bool wasDead = false;
        for (int step = 0; step < 4000; ++step) {
            // Whether the operation promises the upper bound of mood and of health too.
            bool moodCapped = false;
            bool healthCapped = false;
            switch (between(0, 5)) {
                case 0: {
                    const int hours = between(-3, 30);
                    // The test keeps its own clock. From hour 9, 30 hours make 39, which is the
                    // next day at hour 15. From hour 1, -3 hours make -2: the day stays and the
                    // hour becomes 22. The extra + 24 is needed because % keeps the sign of a
                    // negative number. The clamp holds the day within 1 to 364, while the hour
                    // goes on turning.
                    const int total = hour + hours;
                    day = std::clamp(day + (total < 0 ? 0 : total / 24), 1, 364);
                    hour = ((total % 24) + 24) % 24;
                    gGame.today = day;
                    const bool resting = between(0, 3) == 0;
                    life_.passTime(day, hour, resting);
                    // Only waking hours are held to the upper limit of mood and health. After a
                    // rest just the lower limit is checked.
                    moodCapped = healthCapped = !resting;
                    break;
                }
                // One call in three is a pub drink, given as a negative number. The rest range
                // from 0 to 1500, which takes in both small values that count as drinks and large
                // ones that count as food.
                case 1: life_.consume(between(0, 2) == 0 ? -between(10, 14) : between(0, 1500)); break;
                case 2: {
                    gc::lifestyleCard card;
                    // A change of 300 is wider than the whole scale, so one card can overshoot
                    // from anywhere: 0 + 300 passes 255, and 255 - 300 falls below 0.
                    card.foodAdd = between(-300, 300);
                    card.drinkAdd = between(-300, 300);
                    card.happyAdd = between(-300, 300);
                    card.healthAdd = between(-300, 300);
                    life_.applyCard(card, nullptr);
                    moodCapped = healthCapped = true;
                    break;
                }
                case 3:
                    life_.addMood(between(-40, 40));
                    moodCapped = true;
                    break;
                case 4: life_.addWinnings(between(0, 300)); break;
                default: life_.giroDue(); break;
            }
            // The limits of food and drink hold after every operation, and so does the zero floor
            // of mood and health. ASSERT ends the test at the first break, since later steps would
            // only build on a bad state.
            ASSERT_TRUE(life_.food >= 0 && life_.food <= 255) << "step " << step << " food " << life_.food;
            ASSERT_TRUE(life_.drink >= 0 && life_.drink <= 255) << "step " << step << " drink " << life_.drink;
            ASSERT_GE(life_.happy, 0) << "step " << step;
            ASSERT_GE(life_.health, 0) << "step " << step;
            if (moodCapped) {
                ASSERT_LE(life_.happy, 255) << "step " << step;
            }
            if (healthCapped) {
                ASSERT_LE(life_.health, 255) << "step " << step;
            }
            // wasDead still holds the answer from the step before. A meal or a card may have
            // raised health since then, and the life must stay over all the same.
            if (wasDead) {
                ASSERT_TRUE(life_.isDead()) << "a life once over stays over";
            }
            wasDead = life_.isDead();
        }
    }
}

TEST_F(LifeStatsTest, HoursAreCountedFromTheBaseline) {
    baselineAt(9);
    setStats(255, 255, 100, 120);
    // The same time again counts nothing and changes nothing.
    life_.food = 300;
    EXPECT_FALSE(life_.passTime(gGame.today, 9, false));
    EXPECT_EQ(life_.food, 255) << "the clamp comes before the count";
    EXPECT_EQ(life_.drink, 255);

    EXPECT_TRUE(life_.passTime(gGame.today, 14, false));
    // From 9 to 14 is five hours. Each costs 7 to 9 food and 10 to 12 drink, so 35 to 45 food and
    // 50 to 60 drink must be gone.
    EXPECT_GE(255 - life_.food, 5 * 7);
    EXPECT_LE(255 - life_.food, 5 * 9);
    EXPECT_GE(255 - life_.drink, 5 * 10);
    EXPECT_LE(255 - life_.drink, 5 * 12);
    EXPECT_EQ(life_.happy, 100) << "well fed, nothing else changes";
    EXPECT_EQ(life_.health, 120);

    // A clock three hours back on the same day is taken as 21 hours round midnight.
    life_.food = 255;
    EXPECT_TRUE(life_.passTime(gGame.today, 11, false));
    EXPECT_GE(255 - life_.food, 21 * 7);
    EXPECT_LE(255 - life_.food, 21 * 9);
    EXPECT_EQ(life_.block.clockHour, 11);

    // A new game year only sets the baseline.
    ++gGame.yearNumber;
    const int foodBefore = life_.food;
    EXPECT_FALSE(life_.passTime(gGame.today + 1, 11, false));
    EXPECT_EQ(life_.food, foodBefore);
    EXPECT_EQ(life_.block.clockDay, gGame.today + 1);
}

TEST_F(LifeStatsTest, HungerAndThirstHurt) {
    baselineAt(0);
    // Mood and health start high enough that ten hours cannot bring either to zero. Health ends
    // between 160 and 170 and mood between 70 and 130, so the clamp never hides the hourly cost.
    setStats(0, 0, 200, 200);
    EXPECT_TRUE(life_.passTime(gGame.today, 10, false));
    // Ten hours with nothing: 1 + 2..3 health and 5..9 + 2..4 mood an hour.
    EXPECT_LE(life_.health, 200 - 10 * 3);
    EXPECT_GE(life_.health, 200 - 10 * 4);
    EXPECT_LE(life_.happy, 200 - 10 * 7);
    EXPECT_GE(life_.happy, 200 - 10 * 13);
    EXPECT_EQ(life_.food, 0);
    EXPECT_EQ(life_.drink, 0);
}

TEST_F(LifeStatsTest, RestRecoversByTheHoursSlept) {
    struct restCase {
        // Eight hours of rest give 13 health and 18 mood in full. The middling case gets a third
        // in whole numbers, 4 and 6, so 150 becomes 154 and 156.
        const char* what;
        int health, happy;
        int hoursBack;   // 0: forward by eight hours
        int healthAfter, happyAfter;
    };
    const restCase cases[] = {
        {"low values recover fully", 50, 50, 0, 50 + 13, 50 + 18},
        {"middling values recover a third", 150, 150, 0, 150 + 13 / 3, 150 + 18 / 3},
        {"high values do not recover", 210, 220, 0, 210, 220},
        // The clock went back ten hours: fourteen hours pass, and rest takes nothing away.
        {"a clock that went back takes nothing", 50, 50, 10, 50, 50},
    };
    for (const restCase& c : cases) {
        baselineAt(12);
        setStats(255, 255, c.happy, c.health);
        // Without a step back the clock goes from 12 to 20, eight hours. Ten hours back gives hour
        // 2 of the same day, which counts as fourteen hours round midnight.
        const int hour = c.hoursBack != 0 ? 12 - c.hoursBack : 20;
        EXPECT_TRUE(life_.passTime(gGame.today, hour, true)) << c.what;
        EXPECT_EQ(life_.health, c.healthAfter) << c.what;
        EXPECT_EQ(life_.happy, c.happyAfter) << c.what;
    }
}

TEST_F(LifeStatsTest, ALifeEndsWhenHealthIsStillZeroOnALaterDay) {
    gGame.today = 40;
    baselineAt(8);
    setStats(255, 255, 100, 0);
    EXPECT_TRUE(life_.passTime(40, 12, false));
    // The first passing of time with health at zero notes the day. That stored day, not the number
    // of hours, later decides whether the life is over.
    EXPECT_EQ(life_.block.zeroHealthDay, 40);
    EXPECT_TRUE(life_.passTime(40, 23, false));
    EXPECT_FALSE(life_.isDead()) << "not on the day health reached zero";
    gGame.today = 41;
    life_.food = life_.drink = 255;
    // From 23 on day 40 to 1 on day 41 only two hours pass, but the day has changed and health is
    // still zero, which is enough to end the life.
    EXPECT_TRUE(life_.passTime(41, 1, false));
    EXPECT_TRUE(life_.isDead());

    // Any health in between clears the count.
    life_.clearLifeBlock();
    gGame.today = 40;
    baselineAt(8);
    setStats(255, 255, 100, 0);
    life_.passTime(40, 12, false);
    // The next call sees health above zero and puts zeroHealthDay back to 0. When health is zero
    // again on day 41 the count starts anew from 41, so the player is still alive that day.
    life_.health = 10;
    life_.passTime(40, 14, false);
    EXPECT_EQ(life_.block.zeroHealthDay, 0);
    life_.health = 0;
    gGame.today = 41;
    life_.passTime(41, 1, false);
    EXPECT_EQ(life_.block.zeroHealthDay, 41);
    EXPECT_FALSE(life_.isDead());
}

TEST_F(LifeStatsTest, EatingAndDrinking) {
    // A pub drink that would leave drink below zero leaves 0, 1 or 2.
    for (unsigned seed = 0; seed < 30; ++seed) {
        seedRandom(seed);
        setStats(100, 5, 250, 100);
        life_.consume(-12);
        EXPECT_TRUE(life_.drink >= 0 && life_.drink <= 2) << life_.drink;
        EXPECT_EQ(life_.happy, 255) << "a pint cheers, up to the top";
        EXPECT_EQ(life_.health, 100);
    }
    // The fuller the player, the less a drink of 50 adds: 70 to 89 at 100, 35 to 40 at 160, 15 to
    // 17 at 230. At 250 the gain runs into the cap of 255.
    struct drinkCase {
        int drink, lo, hi;
    };
    for (const drinkCase& c : {drinkCase{100, 170, 189}, drinkCase{160, 195, 200}, drinkCase{230, 245, 247},
                               drinkCase{250, 255, 255}}) {
        setStats(100, c.drink, 200, 200);
        life_.consume(50);
        EXPECT_TRUE(life_.drink >= c.lo && life_.drink <= c.hi) << c.drink << " -> " << life_.drink;
        EXPECT_EQ(life_.food, 100);
    }
    // Food: calories / 10 + 1, capped, and health by how thirsty the player is.
    setStats(250, 100, 200, 90);
    life_.consume(500);
    EXPECT_EQ(life_.food, 255);
    EXPECT_GE(life_.health, 110);
    EXPECT_LE(life_.health, 117);
    EXPECT_EQ(life_.happy, 200) << "a happy player gains nothing";
    // 990 calories add 100 food, from 10 to 110. The larger meal heals only 2 to 5 because drink
    // is down at 10.
    setStats(10, 10, 200, 90);
    life_.consume(990);
    EXPECT_EQ(life_.food, 110);
    EXPECT_GE(life_.health, 92);
    EXPECT_LE(life_.health, 95);
}

TEST_F(LifeStatsTest, MoodAndWinnings) {
    setStats(100, 100, 100, 100);
    // Each point given to addMood moves mood by eight. The return value is the full change before
    // clamping: 30 returns 240 although mood only rises from 92 to 255, so it does not tell how
    // far mood really moved.
    EXPECT_EQ(life_.addMood(-1), -8);
    EXPECT_EQ(life_.happy, 92);
    EXPECT_EQ(life_.addMood(30), 240);
    EXPECT_EQ(life_.happy, 255);
    EXPECT_EQ(life_.addMood(-40), -320);
    EXPECT_EQ(life_.happy, 0);
    // A negative balance shows that winnings are added to what stands: -5 + 20 is 15. Mood starts
    // from the zero left by the line above, so 70 is entirely the lift from this win.
    life_.betBalance = -5;
    life_.addWinnings(20);
    EXPECT_EQ(life_.betBalance, 15);
    EXPECT_EQ(life_.happy, 70);
}

TEST_F(LifeStatsTest, GiroEveryFourteenDays) {
    // The rows run in order on one object, so each depends on the giroDay left by those before it.
    // Days 13, 27 and 41 are paydays, the last days of each fourteen counted from 0. In mode 0 the
    // payment is 62 instead of 6250.
    struct giroCase {
        int today, mode;
        int due;
    };
    const giroCase cases[] = {
        {13, 7, 6250}, {13, 7, 0},   // asked twice on the payday
        {14, 7, 0},    {26, 7, 0},  {27, 7, 6250}, {41, 0, 62},
    };
    for (const giroCase& c : cases) {
        gGame.today = c.today;
        gGame.gameMode = c.mode;
        EXPECT_EQ(life_.giroDue(), c.due) << "day " << c.today;
    }
    EXPECT_EQ(life_.block.giroDay, 41);
    // The first payday after the day count wrapped pays nothing, the next one pays.
    gGame.gameMode = 7;
    // Day 363 is itself a payday, since 364 is 26 times 14. Both 13 and 27 lie below it, so the
    // call that pays nothing on day 13 has to leave the stored day changed for day 27 to pay.
    life_.block.giroDay = 363;
    gGame.today = 13;
    EXPECT_EQ(life_.giroDue(), 0);
    gGame.today = 27;
    EXPECT_EQ(life_.giroDue(), 6250);
    for (int d : {0, 1, 13, 14, 27, 28}) {
        gGame.today = d;
        // The answer runs from 14 down to 1 and is never 0 for these days: day 13 gives 1, and day
        // 14 starts again at 14.
        EXPECT_EQ(life_.daysToGiro(), 14 - d % 14) << d;
    }
}

TEST_F(LifeStatsTest, ScoreIsWholePoundsPlusDaysLived) {
    gGame.today = 50;
    gGame.yearNumber = 3;
    // 123456 pence are 1234 whole pounds, two finished years add 730 days and today adds 50,
    // giving 2014. Year 1 adds no finished years.
    EXPECT_EQ(life_.lifeSimScore(123456), 1234 + 365 * 2 + 50);
    // Division drops the fraction towards zero, so a debt of 250 pence takes off 2 pounds and not
    // 3.
    EXPECT_EQ(life_.lifeSimScore(-250), -2 + 365 * 2 + 50);
    gGame.yearNumber = 1;
    EXPECT_EQ(life_.lifeSimScore(99), 50);
}

TEST_F(LifeStatsTest, HighScoreTableKeepsTheFiveBest) {
    EXPECT_EQ(life_.highScoreRank(1), 1) << "an empty table takes any score";
    // The scores arrive out of order, so the table has to sort them. addHighScore returns the rank
    // from 1, or 0 when the score did not get in.
    for (int s : {500, 300, 400, 100, 200}) EXPECT_GT(life_.addHighScore(s, "ABC"), 0);
    std::vector<int> scores;
    int32_t year = -1, day = -1;
    // Ranks count from 1 here, while the highScores array counts from 0. Year and day are
    // overwritten on each call and end up holding those of the fifth entry.
    for (int i = 1; i <= 5; ++i) scores.push_back(life_.getHighScore(i, year, day));
    EXPECT_EQ(scores, (std::vector<int>{500, 400, 300, 200, 100}));
    EXPECT_EQ(year, gGame.yearNumber);
    EXPECT_EQ(day, gGame.today);
    year = day = -1;
    EXPECT_EQ(life_.getHighScore(6, year, day), 0);
    EXPECT_EQ(year, -1) << "past the end the outs are untouched";

    // A score that beats none of five does not enter; an equal score goes behind the older one.
    EXPECT_EQ(life_.highScoreRank(100), 0);
    EXPECT_EQ(life_.addHighScore(50, "X"), 0);
    EXPECT_EQ(life_.highScoreCount(), 5);
    // The table holds 500, 400, 300, 200, 100. The new 300 takes rank 4 behind the old one, 100
    // drops out and 200 becomes the fifth.
    EXPECT_EQ(life_.addHighScore(300, "NEW"), 4);
    EXPECT_EQ(life_.highScoreCount(), 5);
    EXPECT_EQ(life_.getHighScore(5, year, day), 200);
    EXPECT_STREQ(life_.highScores[3].initials.data(), "NEW");
    // Initials of four or more characters, or none, are kept empty.
    EXPECT_EQ(life_.addHighScore(900, "FOUR"), 1);
    EXPECT_STREQ(life_.highScores[0].initials.data(), "");
    EXPECT_EQ(life_.addHighScore(950, nullptr), 1);
    EXPECT_STREQ(life_.highScores[0].initials.data(), "");
}

TEST_F(LifeStatsTest, HighScoreFile) {
    testsupport::TempDir dir;
    const std::string path = dir.file("highs.dat").string();
    life_.addHighScore(700, "AB");
    life_.addHighScore(600, "CDE");
    life_.writeHighScores(path);

    gc::binaryWriter expected;
    expected.i32(2);
    for (auto [initials, score] : {std::pair{"AB", 700}, std::pair{"CDE", 600}}) {
        // The buffer is cleared first because all four bytes are compared: "AB" must be followed
        // by two zeros.
        char text[4] = {};
        std::strcpy(text, initials);
        expected.bytes(text, 4);
        expected.i32(score), expected.i32(gGame.yearNumber), expected.i32(gGame.today);
    }
    EXPECT_EQ(testsupport::readFile(path), expected.buffer());

    // A second object starts with no scores, so whatever it holds afterwards came from the file.
    gc::lifestyleCards other;
    other.readHighScores(path);
    ASSERT_EQ(other.highScoreCount(), 2);
    EXPECT_STREQ(other.highScores[1].initials.data(), "CDE");

    // A missing file leaves the table as it was.
    other.readHighScores(dir.file("none.dat").string());
    EXPECT_EQ(other.highScoreCount(), 2);

    // Counts the file cannot back are trusted only as far as its records go.
    struct badCount {
        int32_t count;
        int records;
        int kept;
    };
    // The kept number is limited three ways: a negative count gives none, a count of 1000 with two
    // records gives two, and nine real records give five, the size of the table.
    for (const badCount& b : {badCount{-3, 1, 0}, badCount{1000, 2, 2}, badCount{9, 9, 5}}) {
        gc::binaryWriter w;
        w.i32(b.count);
        for (int i = 0; i < b.records; ++i) {
            // Initials without their zero must still read as a text.
            w.bytes("WXYZ", 4);
            w.i32(1000 - i), w.i32(1), w.i32(i);
        }
        testsupport::writeFile(dir.file("bad.dat"), w.buffer());
        gc::lifestyleCards table;
        table.readHighScores(dir.file("bad.dat").string());
        EXPECT_EQ(table.highScoreCount(), b.kept) << "count " << b.count;
        for (const gc::highScoreEntry& e : table.highScores) EXPECT_STREQ(e.initials.data(), "WXY");
    }
}

// The section of a small state by hand: a life block, the stats, one menu item, one beach card,
// no pub cards, one skint card, and the two saved orders.
std::string handMadeSection() {
    gc::binaryWriter w;
    char title[64] = {};
    std::strcpy(title, "Kebabs");
    w.bytes(title, 64);
    // The order of the fields is fixed by position. The tests rely on 27, the third, being giroDay
    // and on 39, the seventh, being lastCardDay.
    for (int v : {40, 9, 27, 2, 1, 1, 39, 0}) w.i32(v);
    w.u8(0), w.zeros(3);
    for (int v : {180, 170, -12, 90, 110}) w.i32(v);
    // Each list is written as a count followed by that many records, so adding a record here means
    // raising its count too, or all that follows is read out of place.
    w.i32(1);
    w.u32(0), w.i32(650), w.f32(3.5f), w.text("Doner");
    w.i32(1);
    w.u32(0);
    for (int v : {5, 0, -10, 0, 250, 2}) w.i32(v);
    w.u8(1), w.zeros(3), w.text("Beach card");
    w.i32(0);
    w.i32(1);
    w.u32(0);
    for (int v : {0, 30, 0, 0, 0, 1}) w.i32(v);
    w.u8(1), w.zeros(3), w.text("Skint card");
    // The beach order is a count of one and the card number 1, as orders count cards from 1. The
    // pub order after it is just a zero count, and no order is written for the skint deck.
    w.i32(1), w.i32(1);
    w.i32(0);
    return w.buffer();
}

TEST_F(LifeStatsTest, SavedSectionByHand) {
    const std::string bytes = handMadeSection();
    gc::binaryReader in(bytes);
    ASSERT_TRUE(life_.load(in, 3010));
    EXPECT_TRUE(in.atEnd());
    EXPECT_STREQ(life_.menuTitle(), "Kebabs");
    EXPECT_EQ(life_.block.giroDay, 27);
    EXPECT_EQ(life_.block.lastCardDay, 39);
    EXPECT_EQ(life_.food, 180);
    EXPECT_EQ(life_.betBalance, -12);
    EXPECT_EQ(life_.health, 110);
    ASSERT_EQ(life_.menuCount(), 1);
    EXPECT_EQ(life_.menuItems()[0].name, "Doner");
    EXPECT_FLOAT_EQ(life_.menuItems()[0].price, 3.5f);
    ASSERT_EQ(life_.beach.cards.size(), 1u);
    EXPECT_EQ(life_.beach.cards[0].cashAdd, 250);
    EXPECT_EQ(life_.beach.cards[0].isGood, 1) << "taken from the file, not rated again";
    EXPECT_EQ(life_.skint.cards[0].text, "Skint card");
    EXPECT_EQ(life_.beach.order, (std::vector<int32_t>{1}));

    gc::binaryWriter out;
    // Saving what was loaded must give back the same bytes, filler zeros included, so a field lost
    // or moved on either side shows up here.
    life_.save(out);
    EXPECT_EQ(out.buffer(), bytes);

    // Older saves kept no betting balance.
    gc::lifestyleCards old;
    // The bytes are unchanged and still hold -12. Under the older version number the load must
    // succeed and leave the balance at 0.
    gc::binaryReader again(bytes);
    ASSERT_TRUE(old.load(again, 3002));
    EXPECT_EQ(old.betBalance, 0);
}

TEST_F(LifeStatsTest, ABrokenSectionChangesNothing) {
    // These values differ from the 180 and 27 in the section, so a load that stored even part of
    // it before failing would be noticed.
    life_.food = 77;
    life_.block.giroDay = 5;
    const std::string bytes = handMadeSection();
    // The cuts fall in different places: 10 is inside the title, 120 is just after the five stats
    // and before the menu count, and the last is inside the final number. At 120 the block and all
    // the stats could already be read, yet nothing may be kept.
    for (std::size_t cut : {std::size_t{10}, std::size_t{120}, bytes.size() - 2}) {
        gc::binaryReader in(bytes.substr(0, cut));
        EXPECT_FALSE(life_.load(in, 3010)) << cut;
        EXPECT_EQ(life_.food, 77);
        EXPECT_EQ(life_.block.giroDay, 5);
    }
    // A menu title without its zero still reads as a text of at most 63 characters.
    std::string untermined = bytes;
    // Only the 64 title bytes are replaced, so the remainder of the section is intact and the load
    // must succeed.
    std::memset(untermined.data(), 'M', 64);
    gc::binaryReader in(untermined);
    ASSERT_TRUE(life_.load(in, 3010));
    EXPECT_EQ(std::strlen(life_.menuTitle()), 63u);
}

}  // namespace
