// The root of a running game's state, gGame, and the process-wide values that live beside it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/news/horse_auction.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/form_book.h"

namespace gc {

class day;

// Game modes with a meaning of their own.
constexpr int kOwnerGameMode = 3;
constexpr int kOwnerGameModeB = 4;
constexpr int kJockeyCareerMode = 5;
constexpr int kBettingLifeMode = 7;

// Racing codes of a game.
constexpr int kFlatOnly = 0;
constexpr int kJumpsOnly = 1;
constexpr int kFlatAndJumps = 2;

constexpr int kSeasonBlockSize = 3328;
constexpr int kTipsterCount = 5;
// The calendar year is the year number plus this.
constexpr int kFirstCalendarYear = 1985;

class gameState {
public:
    gameState() = default;
    gameState(const gameState&) = delete;
    gameState& operator=(const gameState&) = delete;

    std::int32_t gameMode = 0;
    std::int32_t homeRegion = 0;          // 1-based
    std::int32_t modeFlag = 0;            // set with the game mode; nothing reads it
    std::int32_t playerCount = 0;         // player trainers, at the end of the home trainer list
    std::int32_t addedCount = 0;
    std::int32_t racingCode = kFlatOnly;
    std::int32_t transferClaims = 0;      // horses taken from the transfer list this season
    std::int32_t colourCount = 0;         // silk colours to draw trainers' colours from
    std::uint8_t smallFields = 0;
    std::int32_t savedValueA = 0;         // stored and restored with the save only
    std::uint8_t worldBuilt = 0;
    std::int32_t savedValueB = 0;         // stored and restored with the save only
    std::int16_t currentMeeting = 0;
    std::array<std::uint8_t, kSeasonBlockSize> seasonBlock{};
    std::int32_t yearNumber = 0;          // 1 in a new world
    std::int32_t today = 0;               // day of the year, 1-based
    std::int32_t seasonCount = 0;
    std::int32_t savedValueC = 0;         // 0 at world set-up; saved
    raceEntries entries;
    day* currentDay = nullptr;            // the race day being played; owned by the entries window
    std::unique_ptr<gc::bookmaker> bookmaker;
    void* spareSlot = nullptr;
    std::array<std::unique_ptr<tipster>, kTipsterCount> tipsters;   // tipster n at n - 1
    horseAuction auction;
    gc::schedule schedule;
    struct emptyMember {} spare;
    gc::formBook formBook;
};

}  // namespace gc

extern gc::gameState gGame;
// The entries window, the programme and the form book of gGame under their own names.
extern gc::raceEntries& gEntries;
extern gc::schedule& gSchedule;
extern gc::formBook& gFormBook;

// The root under which the course folders are looked up ("<folder>/3D/courses/...").
extern std::string gProgramFolder;
// The save slot of the running game (form-book race files live under its number).
extern int gSaveSlot;
// The two race and form-book flags: a race is being replayed, and race files are kept
// (the replay setting of the new game).
extern bool gRaceReplaying;
extern bool gReplaySetting;

void setGameMode(int mode, int flag);
