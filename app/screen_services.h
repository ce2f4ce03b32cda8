// What the screens above the shell lend it: the turn order, the day flow, the race view's frames,
// the spoken commentator and the menu bar's questions about the yard. The screens library
// implements it and the program installs it once at start-up; the shell has no steps of its own
// in their place.
#pragma once

#include <cstdint>

#include "app/screen_flow.h"

class ScreenServices {
public:
    virtual ~ScreenServices() = default;

    // The players' turns: the turn's first player moves on; the current player, the one after it
    // without moving, the current player moving on, and the turn's first player made current.
    virtual void advanceTurn() = 0;
    virtual std::int32_t currentPlayer() = 0;
    virtual std::int32_t followingPlayer() = 0;
    virtual void nextPlayer() = 0;
    virtual void firstPlayerCurrent() = 0;

    // The day flow: the day start and next screen of the new-day step, the go-racing step, the
    // day start of a save in the jockey career, and the screens' per-day reset.
    virtual void newDay() = 0;
    virtual void goRacing() = 0;
    virtual void beginDay(bool runDayStart) = 0;
    virtual void prepareDay() = 0;
    // After each day of a skip: stops the skip or counts the day.
    virtual void skipDayCheck() = 0;
    // After each day of a skip or catch-up has been shown.
    virtual void dayShown() = 0;
    // Plays the warm-up days of a game outside the betting shop to the target with the cash kept.
    virtual void buildFormDays(std::int32_t target, std::int64_t cash) = 0;
    // Prepares the auction screen after a day; the number of lots it offers.
    virtual std::int32_t prepareAuctionScreen() = 0;

    // Takes a whole frame of the race view (update, drawing, input); false leaves the frame to
    // the shell, which then runs the race unseen. entered: the frame before showed another screen.
    virtual bool raceViewFrame(bool entered) = 0;
    // Starts a live race from the race-day screens; false when the view does not show races, and
    // the race then runs to its result at once.
    virtual bool startLiveRace() = 0;

    // Every frame of the screen step (the commentator speaks its next sentence), the start of
    // every screen's set-up pass (it falls silent), and a message box's text when the player has
    // chosen spoken messages.
    virtual void everyFrame() = 0;
    virtual void screenSetUp() = 0;
    virtual void speakMessage(const char* text) = 0;

    // The menu bar's questions: whether, on a season's first day, a horse of the current player's yard still waits for its name (the day
    // goes on only once it has one); the days to the player's next run after tomorrow, left in
    // the day skip's count (false when the first horse with entries runs tomorrow or none runs);
    // and the stable tab clicked, before the bar acts on it.
    virtual bool yardNeedsAttention() = 0;
    virtual bool daysToNextRun(bool& runsTomorrow) = 0;
    virtual void stableTabChosen(std::int32_t value) = 0;
};

// Installs the screens the shell calls; returns the ones installed before (none at first).
ScreenServices* installScreenServices(ScreenServices* services);
// The installed screens. The program cannot run without them: none installed ends it with a
// fatal error at the first call.
ScreenServices& screenServices();
