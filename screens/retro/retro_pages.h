// What the betting-shop mode's screens share with one another: the hub flat (screen 63) and its
// place visits, the panels and activities drawn over it, the flat's TV set, radio and home
// computer, the betting slip (64), the football page (84, 85), the newspaper (86) and the TV race
// show that the race view runs in the shop (900). Each block names the file that defines it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/screen_ids.h"
#include "app/gui/sprite.h"

namespace gc {
struct lifestyleCard;
struct couponSelection;
}

// ---- the hub flat and its place visits (flat_screen.cpp, place_visit.cpp) ----------------------

enum FlatPlace : std::uint8_t {
    kPlaceNone = 0,
    kPlaceBettingShop = 1,
    kPlaceKebabHouse = 2,
    kPlacePub = 3,
    kPlaceBeach = 4,
    kPlaceBed = 5,
    kPlaceGameOver = 6,
    kPlaceBackFromShop = 7,
    kPlaceYearSurvived = 8,
};

enum PlaceState : std::uint8_t {
    kVisitIdle = 0,
    kVisitLeaving = 1,
    kVisitAtPlace = 2,
    kVisitReturning = 3,
};

// The hub's one record for the whole run (nothing of it is saved).
struct FlatHubState {
    std::uint8_t place = kPlaceNone;
    std::uint8_t placeState = kVisitIdle;
    std::uint32_t transitionStart = 0, frameSwitchTime = 0, stepTime = 0;
    std::int32_t walkerX = 0;
    std::int32_t walkerFrame = 1;
    std::int32_t walkerStep = 0;
    // Walking right (two frames), walking left (two frames), standing (two images).
    std::array<Sprite, 6> walker;
    // Set while the bed or year-end figure stands at mid-window.
    bool walkerStanding = false;
    std::int32_t cardPanelX = -550;
    bool periodChangePending = false;
    bool flatTutorialDone = false;
    std::int32_t lastGiroDay = 0;
};
extern FlatHubState g_flat;

void flatScreenSetup();
ScreenId flatScreenHandle();
void startPlaceVisit(int place);
void setPlaceState(int state);
void endPlaceVisit();
void stopFlatSounds();
bool lightingPeriodChanged(bool force);
bool drawPlaceTransition(float walkScale);
bool walkerReachedShop();
// Re-applies the opening hours and the lighting period to the place buttons.
void refreshFlatButtons();

// ---- panels and place activities (life_panels.cpp, place_activities.cpp) -----------------------

// One card reveal, kept separately for the beach and the pub.
struct CardReveal {
    bool slideDone = false;
    std::int32_t revealedLength = 1;
    std::uint32_t revealTime = 0;
    std::int32_t counter = 0;   // 0..101
};

struct ActivityState {
    enum Stat { kFood, kDrink, kMoney, kMood, kHealth, kStatCount };
    std::array<bool, kStatCount> statBlink{};
    std::uint32_t statChangeTime = 0;
    std::vector<bool> eatenItems;
    CardReveal beach, pub;
    const gc::lifestyleCard* beachCard = nullptr;
    const gc::lifestyleCard* pubCard = nullptr;
    std::string pubText;
    // Characters of pubText that say how long the evening lasts: the clock waits for them.
    std::size_t pubIntroLength = 0;
    std::int32_t hoursLeft = 0, minutesPerStep = 1, closingMinute = 0, lastPubHour = 0, pubMinutes = 0;
    bool skint = false;
    std::uint32_t giroAnimStart = 0;
};
extern ActivityState g_activity;

void drawClockPanel(bool image, bool text);
void drawStatsPanel(bool blink, bool image, bool stats, bool box);
void drawMoneyScorePanel(bool blink, bool image, bool box);
void drawGiroPanel(bool start);
// Each answers true on the frame the player leaves the place (game over: QUIT chosen).
bool drawFoodMenu(bool blink);
bool drawBeachVisit(bool blink);
bool drawPubVisit(bool blink);
bool drawGameOver(bool blink);
// Answer true when an option was chosen; periodChanged tells whether the lighting period moved.
bool drawBedOptions(bool blink, bool& periodChanged);
bool drawYearSurvived(bool blink, bool& periodChanged);
void restForHours(int hours);
void restUntilMidday();
// The hub's clicks on the places: the eaten-items record of this stay, the pub's state before a
// visit (card panel, counter, hours left, skint) and the beach's counter.
void clearEatenItems();
void resetPubVisit();
void resetBeachVisit();

// ---- the flat's TV set, radio, home computer and tellytext (flat_tv.cpp, tellytext.cpp) ---------

enum TvChannel : std::int32_t { kTvOff = 0, kTvTellytext = 1, kTvPictures = 2, kTvTestCard = 3, kTvSpeccy = 4 };
enum TellytextPage : std::int32_t {
    kPageIndex = 2,
    kPageBigRaces = 3,
    kPageRacingResults = 4,
    kPageLeagueTable = 6,
    kPageFixtures = 7,
    kPageLatestResults = 8,
};

extern std::int32_t g_tvChannel;
extern std::int32_t g_tvPage;
extern bool g_radioOn;

void drawTvScreen(bool blink);
void flatRadioClicked();
void flatTvClicked();
void flatComputerClicked();
bool flatBackPressed();
void resumeTvSound();
void stopTvSounds();
void crashSpeccyGame();
void playNextOwnTrack();
// Own tracks found by the last scan of "audio/mymusic/".
int ownMusicCount();
// A new game puts the set back on the test card.
void resetFlatTv();

// ---- the betting slip (shop_slip_screen.cpp) ----------------------------------------------------

void bettingSlipScreenSetup();
ScreenId bettingSlipScreenHandle();

// ---- the football page (football_coupon_screen.cpp) -------------------------------------------

extern bool g_couponReadOnly, g_couponFixturesOnly, g_couponResults;
void footballCouponScreenSetup();
ScreenId footballCouponScreenHandle();
void footballTablesScreenSetup();
ScreenId footballTablesScreenHandle();
void resetFootballCoupon(bool clear);
// Empties the open coupon's selections (the hub's setup).
void clearCouponSelections();

// ---- the newspaper (paper_screen.cpp) ---------------------------------------------------------

// The first column shown of the paper's and the football page's column layouts (also the race
// card pages of the betting shop's racecard button), the columns the page needed and a turn's step.
extern std::int32_t g_firstColumn, g_columnCount, g_columnStep;
extern std::int32_t g_paperPage;
extern bool g_openedFromRaceView;
void paperScreenSetup();
ScreenId paperScreenHandle();
bool paperBackPressed();
void resetPaperPages();

// ---- the TV race show of the betting shop (tv_race_show.cpp, shop_buttons.cpp) -----------------

// Skip forward (to the off, or in running to two furlongs out), skip the race to its end, or go
// to two furlongs out from wherever the race is, the off included, and show the rest.
enum SkipRequest : std::uint8_t { kNoSkipRequest = 0, kSkipForward = 1, kSkipRace = 2, kSkipToTwoFurlongs = 3 };

// The shop's state that the race view reads and sets (none of it is saved).
struct ShopShowState {
    std::uint8_t fastForwarded = 0;
    std::uint8_t footballState = 0;
    std::uint8_t skipRequest = kNoSkipRequest;
    std::uint32_t tvRaceStartMs = 0;
    std::int32_t secondsToOff = 0;
    std::int32_t marketValue = 0;
};
extern ShopShowState g_shop;

void prepareTvRaceShow();
void updateBettingShop();
bool retroRaceStarted();
bool retroClockAtOffTime();
void retroNextRace(bool keepGoing, bool stayOnScreen);

// ---- speech ----------------------------------------------------------------------------------

// Hints and calls the retro screens speak. Until a commentator is wired in, the text is only kept
// (the last one said) so that the screens' callers and their tests see what would be spoken.
void retroSay(const char* text);
const std::string& lastRetroSaid();
