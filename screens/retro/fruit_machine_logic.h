// The pub's fruit machine without its pictures: three reels of fixed strips, holds, the pay
// table and the double-or-nothing gamble. Money, mood, chance and sound reach the outside only
// through FruitMachineHooks, so the machine runs the same in the pub, in a test and in a bench.
#pragma once

#include <array>
#include <cstdint>

// The machine's states as the pub keeps them.
enum class FruitState : std::int32_t { Unloaded = 1, Idle = 2, Spinning = 3, Gamble = 5 };

namespace fruit {

constexpr int kReels = 3;
constexpr int kStripLength = 20;
constexpr int kSymbols = 8;
constexpr int kSpinCost = 5;              // pence
constexpr int kSymbolPixels = 64;
constexpr int kScrollPixels = 32;         // one animation step: half a symbol
constexpr std::uint32_t kStepMilliseconds = 16;
constexpr int kGambleTop = 80;            // pence; doubling up to it ends the gamble won
constexpr int kGambleTopMoodSteps = 5;
constexpr int kGambleLoseChances = 2;     // out of kGambleChances
constexpr int kGambleChances = 5;

// The strips, positions 1..20 stored from index 0.
using Strip = std::array<std::uint8_t, kStripLength>;
extern const std::array<Strip, kReels> kStrips;

// What a line of symbols gives: nothing, a gamble starting at a stake, or pence paid at once.
struct LineResult {
    int gambleFrom = 0;
    int pays = 0;
};
LineResult evaluateLine(int s1, int s2, int s3);

// The symbol shown at a strip position (1..20, wrapping either way).
int stripSymbol(int reel, int position);

}  // namespace fruit

// Everything the machine does to the world. Sound calls name the GUI's sound bank effects and
// files; a volume below 0 asks for the effect at the bank's own volume.
class FruitMachineHooks {
public:
    virtual ~FruitMachineHooks() = default;
    virtual int randInt(int n) = 0;
    // Takes the pence from the player; false (nothing taken) when the player cannot pay.
    virtual bool charge(int pence) = 0;
    virtual void credit(int pence) = 0;
    virtual void changeMood(int steps) = 0;
    // A spin paid or a win taken: the hub flags its stats as changed.
    virtual void statChanged() {}
    virtual void playEffect(int /*effect*/, bool /*loop*/, int /*volume*/) {}
    virtual void stopEffect(int /*effect*/) {}
    virtual void playFile(const char* /*file*/, bool /*loop*/, int /*channel*/, int /*volume*/) {}
    virtual void stopChannel(int /*channel*/) {}
};

class FruitMachine {
public:
    explicit FruitMachine(FruitMachineHooks& hooks) : hooks_(hooks) {}

    FruitState state = FruitState::Unloaded;
    bool holdsOffered = true;
    int lastWin = 999;
    std::array<std::uint8_t, fruit::kReels> stop{1, 1, 1};
    std::array<std::int32_t, fruit::kReels> offset{};
    std::array<std::uint8_t, fruit::kReels> stepsLeft{};
    std::array<std::uint8_t, fruit::kReels> held{};
    std::array<std::uint8_t, fruit::kReels> wasMoving{};
    int gambleValue = 0;
    std::array<std::uint8_t, 4> ladderLamp{};
    bool doubleLamp = false, nothingLamp = false;
    std::uint32_t lastStep = 0, blinkTime = 0, patternTime = 0;
    int gambleBlink = 0;
    int patternStep = 0;

    // Loading for the hub: with fresh reels (the pictures were just loaded) each stop is drawn
    // anew and the machine reset; then always idle with holds offered by chance.
    void load(bool freshReels);
    // Clears the spin, the DOUBLE and NOTHING lamps, the offsets and the gamble stake.
    void reset();
    // The symbol on the win line: two positions after the reel's stop.
    int paylineSymbol(int reel) const;

    // The buttons as the player presses them (reel 0..2 for the holds).
    void pressRight();
    void pressLeft();
    void pressHold(int reel);

    // The lamps for this frame; blink is the hub's blink signal.
    void updateLamps(std::uint32_t now, bool blink);
    // Whether the idle pattern's next step lights or clears a ladder lamp whatever the blink
    // (the climb and the wrap); between them the ladder changes only with the blink.
    bool ladderClimbs() const;
    // The reel animation on real time: at most one step a frame, each after 16 ms.
    void animate(std::uint32_t now);
    // One animation step regardless of time, then the stops checked.
    void stepReels();
    // Runs a spin to its end without waiting (the bench and the tests).
    void finishSpin();

    bool anyHeld() const { return held[0] || held[1] || held[2]; }

private:
    void startSpin();
    void collect();
    void gamble();
    void reelsStopped();
    // Pays a line or starts its gamble; true when it did either.
    bool evaluateSpin();
    void payLine(int pence);
    void offerHolds();

    FruitMachineHooks& hooks_;
    void stepPattern(bool blink);
};
