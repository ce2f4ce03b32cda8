// A screen as the shell knows it: the one entry the screens library registers for each id, with
// everything the shell does with that screen. The shell reads the entry and never asks which
// screen it is; the ways on after a handler, the common backdrops and the empty reset below are
// the shell's own, for the entries to choose from.
#pragma once

#include <cstdint>

#include "app/screen_ids.h"

// A screen's two operations: the setup pass that builds its widgets, the handler that answers
// the next screen. A screen may take Back first (true: it stayed, and sound 1 plays), and one that
// draws itself every frame from its handler (animated) gets no idle frames and has its handler run
// before the frame is shown.
struct ScreenPair {
    void (*setup)();
    ScreenId (*handle)();
    bool (*back)() = nullptr;
    bool animated = false;
    // For an animated page: how long its motion may wait between two frames now (0: not at
    // all). Between them, while the player does nothing, the frame on show stays up.
    std::uint32_t (*frameInterval)() = nullptr;
};

// The picture a screen's setup pass starts from, for the betting shop's flat the part of the day
// it shows (1 day, 2 evening, 3 closed; 0 for every other screen), and whether the game's title
// picture stands on it.
struct Backdrop {
    const char* picture;
    std::int32_t dayPhase = 0;
    bool titlePicture = false;
};

struct RegisteredScreen {
    ScreenPair pair;
    // Where the screen leads once its handler has answered.
    void (*next)(ScreenId result);
    // Its backdrop at the play clock's hour.
    Backdrop (*backdrop)(std::int32_t hour);
    // Clears the screen's view before the menu bar opens it.
    void (*reset)();
};

// Whether the entry holds every member: setup, handler, next step, backdrop and reset.
constexpr bool isComplete(const RegisteredScreen& s) {
    return s.pair.setup != nullptr && s.pair.handle != nullptr && s.next != nullptr && s.backdrop != nullptr &&
           s.reset != nullptr;
}

// Registers a screen for an id (the screens library does this at start-up); it replaces the least
// page of that id and any screen registered for it before. An entry that lacks a member ends the
// program at once: the shell would otherwise skip that part of the screen unseen.
void registerScreen(ScreenId id, const RegisteredScreen& screen);
// The screen of an id: a registered one first, else the least screens of this program; the shell's
// own steps and ids outside the table have none.
const RegisteredScreen* findScreen(ScreenId id);

// The shell's ways on after a handler.
namespace screennext {
// Stays on kResultStay, builds the screen again on kResultRebuild, else opens the answer above it.
void opens(ScreenId result);
// As opens, but the screen's own id builds it again instead of stacking it.
void rebuildsOnOwnId(ScreenId result);
// The splash goes on to the main menu only.
void afterSplash(ScreenId result);
// Any answer of the disclaimer leads to the splash.
void afterDisclaimer(ScreenId result);
// Once the options have started a catch-up, only the legends page is followed; else the answer is
// set in its place.
void afterGameOptions(ScreenId result);
// The main menu's answers and, for any other, the button that was clicked (QUIT saves the settings
// and quits; the race kit and the league tools open a game of their own).
void afterMainMenu(ScreenId result);
// The save slots: a load that started a catch-up leaves the screen to it, a slot's New leads to
// the options with the slot chosen, and a loaded game opens on the stable menu.
void afterLoadGame(ScreenId result);
// The race kit: its close ends its game and saves the settings; others open above it.
void afterRaceKit(ScreenId result);
// The betting shop's flat: quit, the tellytext opened above it, others set in its place.
void afterBettingShop(ScreenId result);
// The stable menu: the stable and go racing are set, the close of a skipped day plays the rest of
// the day, others open above it.
void afterStableMenu(ScreenId result);
// The form card: its step back returns through the history, the main menu closes the game.
void afterFormCard(ScreenId result);
}  // namespace screennext

// The shell's common backdrops: the paper of the game's pages and the front end's, each also with
// the title picture on it.
namespace screenbackdrop {
Backdrop paper(std::int32_t hour);
Backdrop frontEnd(std::int32_t hour);
Backdrop titledPaper(std::int32_t hour);
Backdrop titledFrontEnd(std::int32_t hour);
}  // namespace screenbackdrop

// The reset of a screen whose view the menu bar leaves as it was.
void keepsItsView();
