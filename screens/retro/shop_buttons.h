// The betting shop's column of buttons on the left: race card, football, skip, skip to two
// furlongs out, form book and exit, each enabled by the race's state.
#pragma once

#include <cstdint>

enum ShopButton : int {
    kShopRacecard = 1,
    kShopFootball = 2,
    kShopSkip = 3,
    kShopSkipTwoFurlongs = 4,
    kShopFormBook = 5,
    kShopExit = 6,
};

// What the buttons are enabled by, read once a frame.
struct ShopButtonFacts {
    int raceState = 1;        // the race view's: 2 or less before the off, 3 racing, 5 finished
    bool racingOver = false;
    bool fastForwarded = false;
    bool inRunning = false;   // raceInRunning
    int footballState = 0;    // 0 not started, 1 first half, 2 half-time, 3 second half, 4 over
    bool formBookEntries = false;
    bool marketComplete = false;   // every market move made (game mode 7)
};

bool shopButtonEnabled(int button, const ShopButtonFacts& facts);
// The hover label's number of the button.
int shopButtonLabel(int button, const ShopButtonFacts& facts);
// Every button shares the skip-to-2f picture's box, at its row's y.
bool shopButtonHit(int button, int mouseX, int mouseY);
// Racing, past the start and not yet past the post.
bool raceInRunning();
void drawShopButtonBar(int phase);
