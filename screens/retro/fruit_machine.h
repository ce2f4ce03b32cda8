// The pub's fruit machine on screen: its pictures, the frame that draws it and reads the
// player's presses, and the entry points the hub calls (load on setup, run every pub frame).
// The rules themselves are in fruit_machine_logic.h.
#pragma once

#include <array>
#include <cstdint>

#include "screens/retro/fruit_machine_logic.h"

class Sprite;

// The machine's pictures. loadFruitMachine() loads them from "gfx/oldschool/slots/" unless a
// shared asset set has handed its own sprites in first through setFruitMachineArt().
struct FruitMachineArt {
    enum Button { Spin, Collect, Hold, Cancel, Gamble, ButtonCount };
    std::array<Sprite*, fruit::kSymbols> symbols{};
    Sprite* body = nullptr;
    std::array<std::array<Sprite*, 2>, ButtonCount> buttons{};   // dim, bright
    Sprite* doubleLamp = nullptr;
    Sprite* nothingLamp = nullptr;
    std::array<Sprite*, 4> ladder{};
    bool loaded() const;
};
void setFruitMachineArt(const FruitMachineArt& art);

// Called by the hub's setup: loads the pictures once (drawing fresh reel stops then) and
// returns the machine to idle.
void loadFruitMachine();
// One pub frame: lamps, reels, body, buttons and the player's presses; blink is the hub's blink
// signal. Returns 0.
int runFruitMachine(bool blink);
void resetFruitMachine();
// The symbol on the win line of reel 1..3.
int paylineSymbol(int reel);

// The click latch the machine honours (the retro screens' shared one once it exists; until then
// the machine keeps its own, cleared when the button is up).
void setFruitMachineClickLatch(std::uint8_t* latch);
// Called when a spin is paid or a win is taken, for the hub's changed-stats stamp.
void setFruitMachineStatHook(void (*stamp)());

// The one machine of the pub, for the hub's panels and the tests.
FruitMachine& fruitMachine();

// Where the frame draws, from the GUI's size.
struct FruitLayout {
    std::int32_t reelsX, reelsY, bodyX, bodyY, buttonsY, leftX, holdX, rightX;
    static FruitLayout forSize(std::int32_t width, std::int32_t height);
};
