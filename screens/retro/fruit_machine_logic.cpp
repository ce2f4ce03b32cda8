// The fruit machine's rules: reel movement, the win line, the pay table, holds and the gamble.
#include "screens/retro/fruit_machine_logic.h"

namespace fruit {

// Runs the game as a small state machine: idle, spinning, then either a paid line back to idle or
// a gamble that ends by collecting, losing or reaching the top. Money, mood, chance and sound pass
// through the hooks, so the rules need no screen. The caller supplies the clock to the lamp and
// reel steps, and the last reel to stop triggers the evaluation. Clearing the round's values is
// separate from changing the state, so most endings do both.
const std::array<Strip, kReels> kStrips{{
    {4, 1, 3, 5, 2, 4, 8, 5, 2, 1, 6, 3, 7, 8, 5, 2, 1, 4, 5, 3},
    {6, 1, 3, 5, 2, 4, 8, 5, 2, 1, 6, 3, 7, 8, 5, 2, 1, 4, 5, 2},
    {4, 1, 3, 5, 2, 4, 1, 5, 2, 1, 6, 3, 7, 8, 5, 2, 1, 4, 5, 3},
}};

// Matches count from the left only: 3, 3, 5 gives 10, while 5, 3, 3 gives nothing. At most one of
// the two figures is non-zero.
LineResult evaluateLine(int s1, int s2, int s3) {
    if (s1 != s2) return {};
    if (s3 != s1) return {10, 0};
    switch (s1) {
    case 6: return {0, 100};
    case 7: return {0, 200};
    case 2:
    case 8: return {40, 0};
    default: return {20, 0};
    }
}

int stripSymbol(int reel, int position) {
    // Positions count from 1 and wrap both ways, the added length keeping the remainder from going
    // negative. On a strip of 20, position 21 gives index 0 and position 0 gives index 19.
    const int index = ((position - 1) % kStripLength + kStripLength) % kStripLength;
    return kStrips[static_cast<std::size_t>(reel)][static_cast<std::size_t>(index)];
}

}  // namespace fruit

namespace {

// Sound-bank effects and files of the machine.
constexpr int kEffectPlain = 1;
constexpr int kEffectSpin = 7;
constexpr int kEffectWinBell = 15;
constexpr int kEffectHoldOn = 17;
constexpr int kEffectHoldsCancelled = 18;
constexpr int kEffectReelStop = 19;
constexpr int kEffectGambleUp = 20;
constexpr int kEffectRefused = 21;
constexpr int kEffectWin = 22;
constexpr int kEffectSpinLoop = 23;
constexpr int kEffectCollect = 24;
constexpr int kEffectJackpot = 25;
constexpr int kLoud = 100;
constexpr int kBankVolume = -1;
constexpr int kGambleVolume = 70;
constexpr int kCoinChannel = 1;
constexpr const char* kCoins = "audio/woncoins.wav";
constexpr const char* kFewCoins = "audio/woncoins_small.wav";
constexpr const char* kDoubleUp = "audio/doubleup.wav";
// Collecting 10 or 20 plays the small coin sound, 40 the full one.
constexpr int kFewCoinsBelow = 21;

constexpr int kPenceToMoodStep = 10;
// Holds follow a win of at most this much, one time in three.
constexpr int kHoldsAfterWinAtMost = 100;
constexpr int kHoldsChance = 3;
// Steps of a spin: reel 1 at least 10 symbols, each later reel 1..20 more than the one before.
constexpr int kFirstReelSteps = 10;
constexpr int kStepSpread = 20;

constexpr std::uint32_t kGambleBlinkMs = 35;
constexpr std::uint32_t kPatternMs = 150;
// The pattern runs through steps 0 to 25, so a full round of 26 steps takes about 3.9 seconds.
constexpr int kPatternLast = 25;
constexpr int kPatternDarkAfter = 8;
constexpr int kLadderLamps = 4;
// A frame later than this many steps finds the pattern's timer stale.
constexpr std::uint32_t kPatternCatchUpSteps = 3;

}  // namespace

// The draw stands first so that it is made whatever the last win was. lastWin is not touched by a
// spin that wins nothing, so it may date from several spins back.
void FruitMachine::offerHolds() { holdsOffered = hooks_.randInt(kHoldsChance) == 0 && lastWin <= kHoldsAfterWinAtMost; }

// Without fresh reels the stops stay where the player left them.
void FruitMachine::load(bool freshReels) {
    if (freshReels) {
        for (auto& s : stop) s = static_cast<std::uint8_t>(1 + hooks_.randInt(fruit::kStripLength));
        reset();
    }
    state = FruitState::Idle;
    offerHolds();
}

// Leaves the state, stops, holds and lastWin alone. Callers that still need gambleValue must read
// it first, and lamps meant to stay lit must be set afterwards.
void FruitMachine::reset() {
    stepsLeft = {};
    offset = {};
    doubleLamp = nothingLamp = false;
    gambleValue = 0;
}

// The stop names the symbol just above the window, so the win line is two further on. Stop 19 on
// the first reel reads position 21, which wraps to its first symbol, 4.
int FruitMachine::paylineSymbol(int reel) const { return fruit::stripSymbol(reel, stop[static_cast<std::size_t>(reel)] + 2); }

void FruitMachine::pressRight() {
    if (state == FruitState::Idle) startSpin();
    else if (state == FruitState::Gamble) collect();
}

// Cancelling clears the holds but not the offer, so reels can be held again before the spin.
void FruitMachine::pressLeft() {
    if (state == FruitState::Gamble) {
        gamble();
    } else if (state == FruitState::Idle) {
        if (anyHeld()) hooks_.playEffect(kEffectHoldsCancelled, false, kBankVolume);
        held = {};
    }
}

void FruitMachine::pressHold(int reel) {
    if (state != FruitState::Idle || !holdsOffered || reel < 0 || reel >= fruit::kReels) return;
    auto& h = held[static_cast<std::size_t>(reel)];
    h = !h;
    hooks_.playEffect(h ? kEffectHoldOn : kEffectPlain, false, kBankVolume);
}

void FruitMachine::startSpin() {
    // The charge comes first, so a refused spin leaves the state and the holds as they were.
    if (!hooks_.charge(fruit::kSpinCost)) {
        hooks_.playEffect(kEffectRefused, false, kBankVolume);
        return;
    }
    hooks_.changeMood(-1);
    hooks_.statChanged();
    hooks_.stopEffect(kEffectPlain);
    reset();
    state = FruitState::Spinning;
    hooks_.playEffect(kEffectSpin, false, kLoud);
    hooks_.playEffect(kEffectSpinLoop, true, kLoud);
    int steps = kFirstReelSteps + hooks_.randInt(kStepSpread);
    for (std::size_t r = 0; r < fruit::kReels; ++r) {
        // The running total grows even past a held reel, so later reels still stop in order. Draws
        // of 5, 3 and 7 give 15, 19 and 27 steps; the most possible is 29 + 20 + 20 = 69, which
        // fits the byte.
        if (r > 0) steps += 1 + hooks_.randInt(kStepSpread);
        stepsLeft[r] = held[r] ? 0 : static_cast<std::uint8_t>(steps);
    }
}

void FruitMachine::collect() {
    // Kept aside because reset() sets gambleValue to zero before the function ends.
    const int value = gambleValue;
    hooks_.statChanged();
    hooks_.stopChannel(kCoinChannel);
    hooks_.credit(value);
    hooks_.changeMood(value / kPenceToMoodStep);
    lastWin = value;
    hooks_.playEffect(kEffectCollect, false, kBankVolume);
    hooks_.playFile(value < kFewCoinsBelow ? kFewCoins : kCoins, false, kCoinChannel, kLoud);
    reset();
    state = FruitState::Idle;
}

void FruitMachine::gamble() {
    hooks_.stopEffect(kEffectPlain);
    // The gamble is lost when the draw falls among its last kGambleLoseChances values.
    if (hooks_.randInt(fruit::kGambleChances) >= fruit::kGambleChances - fruit::kGambleLoseChances) {
        hooks_.stopChannel(kCoinChannel);
        hooks_.playEffect(kEffectRefused, false, kBankVolume);
        reset();
        state = FruitState::Idle;
        lastWin = 0;
        // Set after reset(), which puts both lamps out. Idle frames leave it alone, so it shows
        // the loss until the next reset.
        nothingLamp = true;
        return;
    }
    gambleValue *= 2;
    // Below the top nothing is paid and the state stays Gamble, so the player may collect or
    // double again.
    if (gambleValue < fruit::kGambleTop) {
        hooks_.playEffect(kEffectGambleUp, false, kBankVolume);
        return;
    }
    // Reaching the top ends the gamble by itself and credits kGambleTop, with no collect needed.
    lastWin = fruit::kGambleTop;
    hooks_.stopChannel(kCoinChannel);
    hooks_.statChanged();
    hooks_.credit(fruit::kGambleTop);
    reset();
    state = FruitState::Idle;
    hooks_.changeMood(fruit::kGambleTopMoodSteps);
    hooks_.playEffect(kEffectWin, false, kBankVolume);
    hooks_.playFile(kCoins, false, kCoinChannel, kLoud);
    doubleLamp = true;
}

void FruitMachine::updateLamps(std::uint32_t now, bool blink) {
    if (state == FruitState::Spinning) {
        ladderLamp = {};
        return;
    }
    if (state == FruitState::Gamble) {
        ladderLamp = {};
        if (now - blinkTime > kGambleBlinkMs) {
            gambleBlink ^= 1;
            blinkTime = now;
        }
        nothingLamp = gambleBlink == 0;
        doubleLamp = gambleBlink == 1;
        // The rung reached stays lit and the next one flashes together with the double lamp. At
        // 20, lamp 1 is steady and lamp 2 flashes; at 40 the flashing one is lamp 3, the last, so
        // rung + 1 stays in range.
        int rung = gambleValue == 10 ? 0 : gambleValue == 20 ? 1 : gambleValue == 40 ? 2 : -1;
        if (rung >= 0) {
            ladderLamp[static_cast<std::size_t>(rung)] = 1;
            if (gambleBlink == 1) ladderLamp[static_cast<std::size_t>(rung + 1)] = 1;
        }
        return;
    }
    const std::uint32_t waited = now - patternTime;
    if (waited < kPatternMs) return;
    // While the ladder stands still the pub is drawn at the hub's slower pace: a frame takes the
    // steps it missed and keeps their time. The climb steps once a frame (a lamp is never skipped),
    // and a stale timer (the first frame of a visit) starts afresh.
    if (ladderClimbs() || waited >= kPatternCatchUpSteps * kPatternMs) {
        stepPattern(blink);
        patternTime = now;
        return;
    }
    // Here waited lies from 150 to 449, so one or two steps are due. After 340 ms two are taken
    // and the remaining 40 ms count towards the next.
    const std::uint32_t steps = waited / kPatternMs;
    for (std::uint32_t n = 0; n < steps; ++n) stepPattern(blink);
    patternTime += steps * kPatternMs;
}

bool FruitMachine::ladderClimbs() const { return patternStep <= kLadderLamps || patternStep == kPatternLast; }

void FruitMachine::stepPattern(bool blink) {
    // Step 0 leaves the ladder dark, steps 1 to 4 add a lamp each, and later steps keep all four
    // lit.
    for (int k = 1; k <= kLadderLamps; ++k) ladderLamp[static_cast<std::size_t>(k - 1)] = k <= patternStep;
    // The last step returns before the blink test, so all four lamps show once before the round
    // starts again dark.
    if (++patternStep > kPatternLast) {
        patternStep = 0;
        return;
    }
    if (blink && patternStep > kPatternDarkAfter) ladderLamp = {};
}

void FruitMachine::animate(std::uint32_t now) {
    if (state != FruitState::Spinning) {
        // A zero time lets the first frame of the next spin move the reels without waiting out an
        // interval.
        lastStep = 0;
        return;
    }
    if (now - lastStep <= fruit::kStepMilliseconds) return;
    // A late frame still moves the reels one step only; lost time is not made up.
    lastStep = now;
    stepReels();
}

void FruitMachine::stepReels() {
    for (std::size_t r = 0; r < fruit::kReels; ++r) {
        if (stepsLeft[r] == 0) continue;
        offset[r] += fruit::kScrollPixels;
        if (offset[r] < fruit::kSymbolPixels) continue;
        // Keeps the pixels beyond a whole symbol, so the movement stays even.
        offset[r] %= fruit::kSymbolPixels;
        --stepsLeft[r];
        // The stop counts down because symbols travel downwards, and from 1 it wraps to the
        // strip's end.
        stop[r] = stop[r] == 1 ? fruit::kStripLength : static_cast<std::uint8_t>(stop[r] - 1);
    }
    reelsStopped();
}

// Plays the spin out without the clock, with the same sounds and payment. It ends because the
// evaluation leaves the spinning state.
void FruitMachine::finishSpin() {
    while (state == FruitState::Spinning) stepReels();
}

void FruitMachine::reelsStopped() {
    bool anyMoving = false;
    for (std::size_t r = 0; r < fruit::kReels; ++r) {
        const bool moving = stepsLeft[r] > 0;
        // The sound needs a change from moving to still, so a held reel, which never moved, makes
        // none.
        if (wasMoving[r] && !moving) hooks_.playEffect(kEffectReelStop, false, kLoud);
        wasMoving[r] = moving;
        anyMoving |= moving;
    }
    if (anyMoving) return;
    hooks_.stopEffect(kEffectSpinLoop);
    if (evaluateSpin()) hooks_.stopEffect(kEffectWinBell);
    // Holds last one spin. The new offer comes after the evaluation because it reads lastWin: a
    // line paying 200 rules it out.
    held = {};
    offerHolds();
}

bool FruitMachine::evaluateSpin() {
    const fruit::LineResult line = fruit::evaluateLine(paylineSymbol(0), paylineSymbol(1), paylineSymbol(2));
    if (line.pays > 0) {
        payLine(line.pays);
        return true;
    }
    if (line.gambleFrom > 0) {
        // Nothing is credited yet; the value stands at risk until it is collected or reaches the
        // top, while the tune loops on the coin channel.
        gambleValue = line.gambleFrom;
        hooks_.playFile(kDoubleUp, true, kCoinChannel, kGambleVolume);
        state = FruitState::Gamble;
        return true;
    }
    state = FruitState::Idle;
    return false;
}

void FruitMachine::payLine(int pence) {
    hooks_.stopChannel(kCoinChannel);
    hooks_.credit(pence);
    // One mood step for each 10 pence, so 100 gives 10 steps.
    hooks_.changeMood(pence / kPenceToMoodStep);
    lastWin = pence;
    hooks_.playEffect(pence >= 200 ? kEffectJackpot : kEffectWin, false, kLoud);
    hooks_.playFile(kCoins, false, kCoinChannel, kLoud);
    reset();
    state = FruitState::Idle;
}
