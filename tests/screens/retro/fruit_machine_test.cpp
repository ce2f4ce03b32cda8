// The pub's fruit machine: its pay table and reels, holds and the gamble over scripted and
// seeded chance; its money and mood through the facade in a betting game; and one spin in the
// real window, pressed through SDL's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <random>
#include <thread>
#include <vector>

#include "framework/input/KInput.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/trainer.h"
#include "screens/retro/flat_screen.h"
#include "screens/retro/fruit_machine.h"
#include "screens/retro/fruit_machine_logic.h"
#include "tests/facade/new_game_fixture.h"
#include "tests/screens/screen_window.h"

namespace {

// Stops whose win line shows these symbols (the line is two positions after the stop).
constexpr std::array<std::uint8_t, 3> kSixes{9, 9, 9};
constexpr std::array<std::uint8_t, 3> kSevens{11, 11, 11};
constexpr std::array<std::uint8_t, 3> kSevenSevenSix{11, 11, 9};
constexpr std::array<std::uint8_t, 3> kNoLine{1, 2, 1};   // 3, 5: nothing
// The hold buttons stand 80 pixels apart.
constexpr std::int32_t kHoldPitchForTest = 80;

// Chance taken from a script first, then from a seeded generator; money from a purse.
class ScriptedHooks final : public FruitMachineHooks {
public:
    explicit ScriptedHooks(std::uint32_t seed = 1) : random_(seed) {}
    std::deque<int> script;
    int purse = 1000, mood = 0;
    std::vector<int> effects;

    int randInt(int n) override {
        if (!script.empty()) {
            const int v = script.front();
            script.pop_front();
            return v;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(random_);
    }
    bool charge(int pence) override {
        if (purse < pence) return false;
        purse -= pence;
        return true;
    }
    void credit(int pence) override { purse += pence; }
    void changeMood(int steps) override { mood += steps; }
    void playEffect(int effect, bool, int) override { effects.push_back(effect); }
    bool played(int effect) const { return std::find(effects.begin(), effects.end(), effect) != effects.end(); }

private:
    std::mt19937 random_;
};

// A spin from these stops with every reel held, so the line is the one shown.
void heldSpinOf(FruitMachine& m, const std::array<std::uint8_t, 3>& stops) {
    m.state = FruitState::Idle;
    m.stop = stops;
    m.held = {1, 1, 1};
    m.pressRight();
    m.finishSpin();
}

class FruitLogic : public ::testing::Test {
protected:
    ScriptedHooks hooks;
    FruitMachine m{hooks};
    void SetUp() override {
        hooks.script = {0, 0, 0, 1};   // stops 1, 1, 1; holds not offered (randInt(3) = 1)
        m.load(true);
    }
    void heldSpin(const std::array<std::uint8_t, 3>& stops) { heldSpinOf(m, stops); }
};

TEST(FruitPayTable, LinesPayOrGambleAsTheTableSays) {
    const struct {
        int s1, s2, s3, gamble, pays;
    } cases[] = {
        {1, 2, 1, 0, 0},   {6, 5, 6, 0, 0},   {1, 1, 2, 10, 0},  {7, 7, 6, 10, 0}, {6, 6, 7, 10, 0},
        {1, 1, 1, 20, 0},  {3, 3, 3, 20, 0},  {4, 4, 4, 20, 0},  {5, 5, 5, 20, 0}, {2, 2, 2, 40, 0},
        {8, 8, 8, 40, 0},  {6, 6, 6, 0, 100}, {7, 7, 7, 0, 200}, {5, 6, 6, 0, 0},
    };
    for (const auto& c : cases) {
        const fruit::LineResult r = fruit::evaluateLine(c.s1, c.s2, c.s3);
        EXPECT_EQ(r.gambleFrom, c.gamble) << c.s1 << c.s2 << c.s3;
        EXPECT_EQ(r.pays, c.pays) << c.s1 << c.s2 << c.s3;
    }
}

TEST(FruitPayTable, StripsAndTheWinLineWrap) {
    // Each strip holds 20 symbols, every one of 1..8.
    for (int r = 0; r < fruit::kReels; ++r)
        for (int s = 1; s <= fruit::kSymbols; ++s)
            EXPECT_GT(std::count(fruit::kStrips[r].begin(), fruit::kStrips[r].end(), s), 0) << r << " " << s;
    EXPECT_EQ(fruit::stripSymbol(0, 1), 4);
    EXPECT_EQ(fruit::stripSymbol(1, 20), 2);
    EXPECT_EQ(fruit::stripSymbol(1, 21), 6);   // past 20 back to 1
    EXPECT_EQ(fruit::stripSymbol(2, 0), 3);    // before 1 round to 20
    ScriptedHooks hooks;
    FruitMachine m(hooks);
    m.stop = {19, 20, 18};   // lines at positions 1, 2, 20
    EXPECT_EQ(m.paylineSymbol(0), 4);
    EXPECT_EQ(m.paylineSymbol(1), 1);
    EXPECT_EQ(m.paylineSymbol(2), 3);
}

TEST_F(FruitLogic, ASpinMovesEachReelItsStepsBackAndStopsAtOffsetZero) {
    m.stop = {5, 5, 5};
    hooks.script = {3, 4, 0, 1};   // reel 1: 13 steps, reel 2: 13 + 5, reel 3: 18 + 1; then no holds
    m.pressRight();
    ASSERT_EQ(m.state, FruitState::Spinning);
    EXPECT_EQ(m.stepsLeft[0], 13);
    EXPECT_EQ(m.stepsLeft[1], 18);
    EXPECT_EQ(m.stepsLeft[2], 19);
    m.stepReels();   // half a symbol: no stop has moved yet
    EXPECT_EQ(m.offset[0], 32);
    EXPECT_EQ(m.stop[0], 5);
    m.stepReels();
    EXPECT_EQ(m.offset[0], 0);
    EXPECT_EQ(m.stop[0], 4);
    m.finishSpin();
    EXPECT_NE(m.state, FruitState::Spinning);
    // 5 - 13, 5 - 18 and 5 - 19 around the 20 positions.
    EXPECT_EQ(m.stop[0], 12);
    EXPECT_EQ(m.stop[1], 7);
    EXPECT_EQ(m.stop[2], 6);
    EXPECT_EQ(m.offset, (std::array<std::int32_t, 3>{0, 0, 0}));
    EXPECT_EQ(std::count(hooks.effects.begin(), hooks.effects.end(), 19), 3);   // each reel clunks once
}

TEST_F(FruitLogic, TheReelsRunOnRealTimeOneStepAFrameAtMost) {
    hooks.script = {0, 0, 0};
    m.pressRight();
    m.animate(1000);   // the first step at once
    EXPECT_EQ(m.offset[0], 32);
    m.animate(1010);   // too soon
    m.animate(1016);
    EXPECT_EQ(m.offset[0], 32);
    m.animate(1017);   // 17 ms later: the next half symbol, never two in one frame
    EXPECT_EQ(m.offset[0], 0);
    EXPECT_EQ(m.stepsLeft[0], 9);
    m.animate(5000);
    EXPECT_EQ(m.offset[0], 32);
}

TEST_F(FruitLogic, APlayerWhoCannotPayHearsTheRefusalAndTheReelsStayStill) {
    hooks.purse = 4;
    const auto stops = m.stop;
    m.pressRight();
    EXPECT_EQ(m.state, FruitState::Idle);
    EXPECT_EQ(hooks.purse, 4);
    EXPECT_EQ(hooks.mood, 0);
    EXPECT_EQ(m.stop, stops);
    EXPECT_EQ(hooks.effects, std::vector<int>{21});
}

TEST_F(FruitLogic, LinesPayAtOnceOrStartTheirGamble) {
    heldSpin(kSixes);
    EXPECT_EQ(m.state, FruitState::Idle);
    EXPECT_EQ(hooks.purse, 1000 - 5 + 100);
    EXPECT_EQ(hooks.mood, -1 + 10);
    EXPECT_EQ(m.lastWin, 100);
    EXPECT_TRUE(hooks.played(22));

    heldSpin(kSevens);
    EXPECT_EQ(hooks.purse, 1000 - 10 + 300);
    EXPECT_EQ(m.lastWin, 200);
    EXPECT_TRUE(hooks.played(25));

    heldSpin(kSevenSevenSix);
    EXPECT_EQ(m.state, FruitState::Gamble);
    EXPECT_EQ(m.gambleValue, 10);
    EXPECT_EQ(hooks.purse, 1000 - 15 + 300);

    m.state = FruitState::Idle;
    heldSpin(kNoLine);
    EXPECT_EQ(m.state, FruitState::Idle);
    EXPECT_EQ(hooks.purse, 1000 - 20 + 300);
}

TEST_F(FruitLogic, HoldsFollowOnlySmallWinsAndAreToggledOnlyWhenOffered) {
    // Never on the first load (last win 999), whatever the draw.
    ScriptedHooks fresh;
    FruitMachine first(fresh);
    fresh.script = {0, 0, 0, 0};
    first.load(true);
    EXPECT_FALSE(first.holdsOffered);
    // Never after a win of 200, even on a lucky draw; after 100 on a draw of 0 only.
    hooks.script = {0, 0, 0, 0};   // spin steps, then the hold draw
    heldSpin(kSevens);
    EXPECT_FALSE(m.holdsOffered);
    hooks.script = {0, 0, 0, 0};
    heldSpin(kSixes);
    EXPECT_TRUE(m.holdsOffered);
    hooks.script = {0, 0, 0, 2};
    heldSpin(kSixes);
    EXPECT_FALSE(m.holdsOffered);

    m.pressHold(1);   // not offered: nothing
    EXPECT_EQ(m.held[1], 0);
    m.holdsOffered = true;
    m.pressHold(1);
    EXPECT_EQ(m.held[1], 1);
    EXPECT_EQ(hooks.effects.back(), 17);
    m.pressHold(1);
    EXPECT_EQ(m.held[1], 0);
    EXPECT_EQ(hooks.effects.back(), 1);
}

TEST_F(FruitLogic, AHeldReelKeepsItsSymbolAndTheHoldsEndWithTheSpin) {
    m.stop = {3, 8, 14};
    m.holdsOffered = true;
    m.pressHold(1);
    hooks.script = {5, 5, 5, 1};
    m.pressRight();
    EXPECT_EQ(m.stepsLeft[1], 0);
    m.finishSpin();
    EXPECT_EQ(m.stop[1], 8);
    EXPECT_NE(m.stop[0], 3);
    EXPECT_FALSE(m.anyHeld());

    // All three held: nothing moves, and the line shown is evaluated again.
    heldSpin(kSixes);
    EXPECT_EQ(m.stop, kSixes);
    EXPECT_EQ(m.lastWin, 100);
}

TEST_F(FruitLogic, CancelPlaysItsSoundOnlyWhenSomethingWasHeld) {
    m.pressLeft();
    EXPECT_FALSE(hooks.played(18));
    m.holdsOffered = true;
    m.pressHold(0);
    m.pressHold(2);
    m.pressLeft();
    EXPECT_TRUE(hooks.played(18));
    EXPECT_FALSE(m.anyHeld());
}

TEST_F(FruitLogic, TheGambleDoublesToEightyOrLosesEverything) {
    const struct {
        int from;
        std::vector<int> draws;   // randInt(5) per press: above 2 loses
        int paid, lastWin, moodSteps;
        bool doubleLit, nothingLit;
    } cases[] = {
        {40, {0}, 80, 80, 5, true, false},
        {10, {2, 1, 0}, 80, 80, 5, true, false},
        {20, {0, 3}, 0, 0, 0, false, true},
        {10, {4}, 0, 0, 0, false, true},
    };
    for (const auto& c : cases) {
        hooks.purse = 0;
        hooks.mood = 0;
        m.reset();
        m.state = FruitState::Gamble;
        m.gambleValue = c.from;
        hooks.script.assign(c.draws.begin(), c.draws.end());
        for (std::size_t k = 0; k < c.draws.size(); ++k) {
            EXPECT_EQ(m.state, FruitState::Gamble) << c.from;
            m.pressLeft();
        }
        EXPECT_EQ(m.state, FruitState::Idle) << c.from;
        EXPECT_EQ(hooks.purse, c.paid) << c.from;
        EXPECT_EQ(m.lastWin, c.lastWin) << c.from;
        EXPECT_EQ(hooks.mood, c.moodSteps) << c.from;
        EXPECT_EQ(m.doubleLamp, c.doubleLit) << c.from;
        EXPECT_EQ(m.nothingLamp, c.nothingLit) << c.from;
        EXPECT_EQ(m.gambleValue, 0);
    }
    // Collecting takes the stake as it stands, a tenth of it as mood steps.
    for (int value : {10, 20, 40}) {
        hooks.purse = 0;
        hooks.mood = 0;
        m.state = FruitState::Gamble;
        m.gambleValue = value;
        m.pressRight();
        EXPECT_EQ(hooks.purse, value);
        EXPECT_EQ(hooks.mood, value / 10);
        EXPECT_EQ(m.lastWin, value);
        EXPECT_EQ(m.state, FruitState::Idle);
    }
}

TEST_F(FruitLogic, GambleLampsShowTheStakeAndTheRungAbove) {
    m.state = FruitState::Gamble;
    m.gambleValue = 20;
    m.gambleBlink = 0;
    m.blinkTime = 0;
    m.updateLamps(100, false);   // more than 35 ms: the blink turns to 1
    EXPECT_TRUE(m.doubleLamp);
    EXPECT_FALSE(m.nothingLamp);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{0, 1, 1, 0}));
    m.updateLamps(120, false);   // too soon to blink
    EXPECT_TRUE(m.doubleLamp);
    m.updateLamps(140, false);
    EXPECT_TRUE(m.nothingLamp);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{0, 1, 0, 0}));
    m.state = FruitState::Spinning;
    m.updateLamps(200, false);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{}));
}

TEST_F(FruitLogic, TheIdlePatternClimbsTheLadderAndGoesDarkOnTheBlink) {
    m.patternStep = 2;
    m.patternTime = 0;
    m.updateLamps(1000, false);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{1, 1, 0, 0}));
    EXPECT_EQ(m.patternStep, 3);
    m.updateLamps(1100, false);   // within 150 ms: unchanged
    EXPECT_EQ(m.patternStep, 3);
    m.patternStep = 9;
    m.updateLamps(1200, true);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{}));
    m.patternStep = 25;
    m.updateLamps(1400, true);
    EXPECT_EQ(m.patternStep, 0);
    EXPECT_EQ(m.ladderLamp, (std::array<std::uint8_t, 4>{1, 1, 1, 1}));   // the step that wraps keeps its lamps
}

// The pub's frame pace by the machine's state: reels and gamble lamps every frame, the ladder's
// climb and wrap at the pattern's step, the standing ladder at the hub's blink-and-clock pace.
TEST_F(FruitLogic, ThePubAsksForFramesAsOftenAsTheLampsChange) {
    struct Case { FruitState state; int patternStep; std::uint32_t interval; };
    const Case cases[] = {
        {FruitState::Spinning, 10, 0}, {FruitState::Gamble, 10, 0},
        {FruitState::Idle, 0, 150},    {FruitState::Idle, 4, 150},   {FruitState::Idle, 25, 150},
        {FruitState::Idle, 5, 250},    {FruitState::Idle, 8, 250},   {FruitState::Idle, 24, 250},
    };
    for (const Case& c : cases) {
        m.state = c.state;
        m.patternStep = c.patternStep;
        EXPECT_EQ(pubFrameInterval(m), c.interval) << "state " << static_cast<int>(c.state) << " step " << c.patternStep;
    }
}

// Frames at the pace the pub asks for (each a little late, as a busy machine draws them): the
// pattern still steps every 150 ms over many rounds, and the climb lights one lamp a frame.
TEST_F(FruitLogic, TheIdlePatternKeepsItsTimeAtThePubsSlowerPace) {
    constexpr std::uint32_t kLate = 11, kSpan = 39000, kStart = 5000;
    m.patternStep = 0;
    m.patternTime = kStart;
    std::uint32_t t = kStart, frames = 0, steps = 0;
    int lastStep = m.patternStep;
    while (t - kStart < kSpan) {
        t += pubFrameInterval(m) + kLate;
        ++frames;
        m.updateLamps(t, (t / 700) % 3 != 0);
        steps += static_cast<std::uint32_t>((m.patternStep - lastStep + 26) % 26);
        const int lit = static_cast<int>(std::count(m.ladderLamp.begin(), m.ladderLamp.end(), 1));
        if (lastStep <= 4) {
            EXPECT_EQ(m.patternStep, lastStep + 1) << "the climb steps once a frame, at " << t;
            EXPECT_EQ(lit, lastStep) << "the climb lights one lamp a step, at " << t;
        }
        lastStep = m.patternStep;
    }
    // 260 steps in 39 s at 150 ms; the climb's frames come a little late (at most 6 in 26 steps).
    EXPECT_GE(steps, 245u);
    EXPECT_LE(steps, 260u);
    // Far fewer frames than one a step: the standing ladder waits out the clock's pace.
    EXPECT_LT(frames, 200u);
}

// Seeded spins without holds: every stop is equally likely and the gamble is lost 2 times in 5.
TEST(FruitDistribution, StopsAreUniformAndTheGambleLosesTwoInFive) {
    ScriptedHooks hooks(20261228);
    hooks.purse = 1 << 30;
    FruitMachine m(hooks);
    m.load(true);
    constexpr int kSpins = 40000;
    std::array<std::array<int, 20>, 3> seen{};
    int lineThree = 0;
    for (int n = 0; n < kSpins; ++n) {
        m.held = {};
        m.pressRight();
        m.finishSpin();
        for (std::size_t r = 0; r < 3; ++r) ++seen[r][m.stop[r] - 1];
        if (m.paylineSymbol(0) == m.paylineSymbol(1) && m.paylineSymbol(1) == m.paylineSymbol(2)) ++lineThree;
        if (m.state == FruitState::Gamble) m.pressRight();
    }
    const double expected = kSpins / 20.0;
    for (const auto& reel : seen) {
        double chi = 0;
        for (int c : reel) chi += (c - expected) * (c - expected) / expected;
        EXPECT_LT(chi, 45.0);   // 19 degrees of freedom; far beyond the 0.1% point
    }
    // Three alike from independent uniform stops, counted from the strips.
    double pThree = 0;
    for (int s = 1; s <= 8; ++s) {
        double p = 1;
        for (const auto& strip : fruit::kStrips) p *= std::count(strip.begin(), strip.end(), s) / 20.0;
        pThree += p;
    }
    EXPECT_NEAR(static_cast<double>(lineThree) / kSpins, pThree, 5 * std::sqrt(pThree / kSpins));

    int lost = 0;
    constexpr int kGambles = 20000;
    for (int n = 0; n < kGambles; ++n) {
        m.state = FruitState::Gamble;
        m.gambleValue = 40;
        m.pressLeft();
        if (m.lastWin == 0) ++lost;
    }
    EXPECT_NEAR(static_cast<double>(lost) / kGambles, 0.4, 0.02);
}

// ---- money and mood through the facade ----------------------------------------------------------

class FruitFacade : public testsupport::NewGameFixture {
protected:
    static void SetUpTestSuite() { startGame({gc::kBettingLifeMode, 10, "Fay Fruit"}); }
    static void TearDownTestSuite() { endGame(); }
    void SetUp() override {
        fruitMachine().load(false);
        fruitMachine().held = {};
    }
    static std::int64_t cash() { return GameFacade::playerCash(1); }
    static void heldSpin(const std::array<std::uint8_t, 3>& stops) { heldSpinOf(fruitMachine(), stops); }
};

TEST_F(FruitFacade, SpinsCostFivePenceAndWinsPayInPence) {
    player().setCash(1000);   // £10.00
    gLifestyleCards.happy = 100;
    heldSpin(kNoLine);
    EXPECT_EQ(cash(), 995);
    EXPECT_EQ(gLifestyleCards.happy, 92);
    heldSpin(kSixes);
    EXPECT_EQ(cash(), 995 - 5 + 100);
    EXPECT_EQ(gLifestyleCards.happy, 92 - 8 + 80);
    heldSpin(kSevens);
    EXPECT_EQ(cash(), 1090 - 5 + 200);
    EXPECT_EQ(gLifestyleCards.happy, 255);   // 164 - 8 + 160, held at the top
}

TEST_F(FruitFacade, APlayerWithoutTheStakeCannotPlay) {
    for (int pence : {0, 4}) {
        player().setCash(pence);
        gLifestyleCards.happy = 50;
        const auto stops = fruitMachine().stop;
        fruitMachine().pressRight();
        EXPECT_EQ(fruitMachine().state, FruitState::Idle);
        EXPECT_EQ(cash(), pence);
        EXPECT_EQ(gLifestyleCards.happy, 50);
        EXPECT_EQ(fruitMachine().stop, stops);
    }
    player().setCash(5);   // exactly the stake is enough
    fruitMachine().pressRight();
    EXPECT_EQ(fruitMachine().state, FruitState::Spinning);
    EXPECT_EQ(cash(), 0);
    fruitMachine().finishSpin();
}

TEST_F(FruitFacade, MoodStaysWithinItsRange) {
    player().setCash(1000);
    gLifestyleCards.happy = 5;
    heldSpin(kNoLine);
    EXPECT_EQ(gLifestyleCards.happy, 0);
    gLifestyleCards.happy = 208;   // 200 after the spin's step
    heldSpin(kSevens);
    EXPECT_EQ(gLifestyleCards.happy, 255);
}

TEST_F(FruitFacade, GambleWinsAndCollectionsMoveMoneyAndMood) {
    FruitMachine& m = fruitMachine();
    player().setCash(0);
    gLifestyleCards.happy = 100;
    m.state = FruitState::Gamble;
    m.gambleValue = 40;
    m.pressRight();   // collect 40
    EXPECT_EQ(cash(), 40);
    EXPECT_EQ(gLifestyleCards.happy, 132);

    // Gambles from 40 until one is won: each loss moves nothing, the win pays 80 and 40 mood.
    int tries = 0;
    for (; tries < 200; ++tries) {
        const std::int64_t before = cash();
        const int mood = gLifestyleCards.happy;
        m.state = FruitState::Gamble;
        m.gambleValue = 40;
        m.pressLeft();
        ASSERT_EQ(m.state, FruitState::Idle);
        if (m.lastWin == 80) {
            EXPECT_EQ(cash(), before + 80);
            EXPECT_EQ(gLifestyleCards.happy, std::min(mood + 40, 255));
            break;
        }
        EXPECT_EQ(cash(), before);
        EXPECT_EQ(gLifestyleCards.happy, mood);
    }
    EXPECT_LT(tries, 200);
}

TEST_F(FruitFacade, TheFacadeRefusesNegativeAmounts) {
    player().setCash(100);
    EXPECT_FALSE(GameFacade::chargePlayer(1, -50));
    GameFacade::creditPlayer(1, -50, 0);
    EXPECT_EQ(cash(), 100);
    EXPECT_FALSE(GameFacade::chargePlayer(1, 101));
    EXPECT_TRUE(GameFacade::chargePlayer(1, 100));
    EXPECT_EQ(cash(), 0);
    EXPECT_FALSE(GameFacade::chargePlayer(9, 0));   // no such player
}

// ---- the real window --------------------------------------------------------------------------

class FruitWindow : public screentest::ScreenWindow {
protected:
    // One pub frame as the hub runs it: the window's events, the GUI's pass, the machine, the flip.
    static void pubFrame(const std::string& screenshot = {}, bool blink = true) {
        g_gui->window()->processEvents();
        g_gui->update(false);
        g_gui->drawRect(0, 0, g_gameWidth, g_gameHeight, 0.25f, 0.12f, 0.08f, 1, true, false);
        runFruitMachine(blink);
        g_renderTarget.endIfActive();
        if (!screenshot.empty()) {
            const std::filesystem::path file = std::filesystem::path(KMiscTools::getExecutableFolder()) / screenshot;
            g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
        }
        g_gui->window()->flipBackBuffer(false);
    }
};

TEST_F(FruitWindow, APressOnSpinPlaysOneSpinAndPaysWhatTheLineGives) {
    startGame("Pete Pub");
    ASSERT_TRUE(GameFacade::gameRunning());
    GameFacade::playerTrainer(1)->setCash(500);
    loadFruitMachine();
    FruitMachine& m = fruitMachine();
    m.held = {};
    ASSERT_EQ(m.state, FruitState::Idle);
    pubFrame();
    const FruitLayout at = FruitLayout::forSize(g_gameWidth, g_gameHeight);
    const std::int32_t spinX = at.rightX + 20, spinY = at.buttonsY + 15;

    // Held down over several frames, the press spins once.
    pushMouse(spinX, spinY, 0);
    pubFrame();
    pushMouse(spinX, spinY, SDL_MOUSEBUTTONDOWN);
    pubFrame();
    EXPECT_EQ(m.state, FruitState::Spinning);
    EXPECT_EQ(GameFacade::playerCash(1), 495);
    pubFrame("fruit_machine_spinning.png");
    pubFrame();
    pushMouse(spinX, spinY, SDL_MOUSEBUTTONUP);
    pubFrame();
    EXPECT_EQ(GameFacade::playerCash(1), 495);

    const auto start = std::chrono::steady_clock::now();
    while (m.state == FruitState::Spinning && std::chrono::steady_clock::now() - start < std::chrono::seconds(60)) {
        pubFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
    ASSERT_NE(m.state, FruitState::Spinning);
    pubFrame("fruit_machine_stopped.png");
    const fruit::LineResult line = fruit::evaluateLine(paylineSymbol(1), paylineSymbol(2), paylineSymbol(3));
    EXPECT_EQ(GameFacade::playerCash(1), 495 + line.pays);
    if (line.gambleFrom > 0) {
        ASSERT_EQ(m.state, FruitState::Gamble);
        testsupport::clickOver(spinX, spinY, [] { pubFrame(); });   // the same button collects
        EXPECT_EQ(GameFacade::playerCash(1), 495 + line.gambleFrom);
    }
    EXPECT_EQ(m.state, FruitState::Idle);

    // The hold buttons and cancel through the same path, then a purse short of the stake.
    m.holdsOffered = true;
    const auto click = [](std::int32_t x, std::int32_t y) { testsupport::clickOver(x, y, [] { pubFrame(); }); };
    click(at.holdX + kHoldPitchForTest + 20, spinY);
    EXPECT_EQ(m.held, (std::array<std::uint8_t, 3>{0, 1, 0}));
    pubFrame("fruit_machine_held.png", false);   // between blinks only the held reel's button is bright
    click(at.leftX + 20, spinY);
    EXPECT_FALSE(m.anyHeld());
    GameFacade::playerTrainer(1)->setCash(4);
    const auto stops = m.stop;
    click(spinX, spinY);
    EXPECT_EQ(m.state, FruitState::Idle);
    EXPECT_EQ(GameFacade::playerCash(1), 4);
    EXPECT_EQ(m.stop, stops);
    endGame();
}

}  // namespace
