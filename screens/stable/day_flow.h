// The screens' side of a racing day: starting and ending days through the facade, the per-day
// reset of the screens, the news ticker, and the checks of the menu bar's skip-forward.
#pragma once

#include <array>
#include <cstdint>

#include "app/game_flow.h"
#include "facade/door/records.h"
#include "facade/views/course_view.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"

struct RaceDayData;

// Offsets of the day flow's fields in the general settings; the per-player ones are indexed by
// the 1-based player.
namespace daysettings {
constexpr std::size_t kDayCaption = 24;             // char[24]
constexpr std::size_t kDayCaptionBytes = 24;
constexpr std::size_t kCurrentMeeting = 52;
constexpr std::size_t kCurrentRace = 56;
constexpr std::size_t kNoAuctions = 394;
constexpr std::size_t kSkipStopOnWatchedHorse = 408;
constexpr std::size_t kSkipStopOnFeatureToday = 409;
constexpr std::size_t kSkipStopOnFeatureTomorrow = 410;
constexpr std::size_t kSkipStopOnMail = 411;
constexpr std::size_t kDeclarationSortKeys = 6944;  // two ints per player, cleared every day
constexpr std::size_t kDeclarationSortKeyBytes = 48;
constexpr std::size_t kViewCode = 7084;
constexpr std::size_t kLegendsValue = 7092;
constexpr std::size_t kStableReturnScreens = 7132;  // + 4 x player
}  // namespace daysettings

constexpr std::int32_t kMaxDayPlayers = 6;
constexpr std::int32_t kSkipNone = kDaySkipNone;
constexpr std::int32_t kSkipToNextRun = kDaySkipToRaceDay;
constexpr std::int32_t kSkipCounted = kDaySkipCounted;
constexpr std::int32_t kNoRunFound = kNoNextRaceDay;

// The skip-forward's state is the shell's day skip: its kind (0 none, 1 until a horse of the
// player is about to run, 10 a counted number of days), the days left and the days done.
inline std::int32_t& g_skipState = g_daySkip.kind;
inline std::int32_t& g_skipDaysLeft = g_daySkip.count;
inline std::int32_t& g_skipDaysDone = g_daySkip.done;

// A league-tools race next in the race view (kind 1 or 2); 0 an ordinary race of the day.
extern std::uint8_t g_specialRaceKind, g_specialRaceFlag;
// The stable screens' per-day state.
extern std::int32_t g_stableTab;        // 1..9, 1 the summary
extern std::int32_t g_headerOffset;     // shift of the stable screens' side panels
extern std::int32_t g_raceDayMeeting;   // 1-based, at least 1 after a day start
extern std::int32_t g_subCourseId, g_subCourseTab;
// Set when the player opened these screens today.
extern std::uint8_t g_breedingPairsOpenedToday, g_newsOpenedToday, g_diaryOpenedToday;
extern std::uint8_t g_meetingSoundOn;
// The first visible rows of tables 1 and 2, shared by the stable menu and the bet screens.
extern std::array<std::int32_t, 2> g_rememberedTableRows;
// Set in the jockey career at a day start; the menu bar clears it when it acts on it.
extern std::uint8_t g_menuBarDayFlag;
// The day the new-mail alert last sounded, per player (index 0 unused).
extern std::array<std::int32_t, kMaxDayPlayers + 1> g_lastMailAlertDay;
// The screens' shared views.
extern RacecourseView g_courseView;
extern TrainerView g_trainerView;
extern JockeyView g_jockeyView;
extern HorseView g_horseView;
extern AuctionLotsView g_auctionLots;

// Today's race-day block (the shell's day block).
RaceDayData& todayRaceDay();
// The current player's return screen of the stable screens.
std::int32_t stableReturnScreen();
void setStableReturnScreen(std::int32_t screen);

// Starts the current day; with runDayStart the players' start-of-day step runs too.
void beginDayForScreens(bool runDayStart);
// Resets the screens' per-day state after a day start.
void prepareDayScreens();
// Closes the day when its races are run: true when closed (auction lots reloaded unless off,
// the turn handed on); false, with nothing changed, while races remain.
bool endDayForScreens(bool& seasonEnded);
// Refills the scrolling news line with today's items and the unread mail.
void buildNewsTicker();
// After every day of a skip: stops the skip or counts the day.
void skipStepCheck();
// Whether a horse of the player's yard runs in one day (or two with allowTwoDays); noEntries
// tells that no horse has any entry.
bool playerHorseRunsSoon(bool allowTwoDays, bool& noEntries);
// With one player: true when a horse runs after tomorrow (g_skipDaysLeft then holds the days);
// runsTomorrow when the first horse with entries runs tomorrow.
bool daysToNextPlayerRun(bool& runsTomorrow);
// On a season's first day: whether a horse of the yard still has its placeholder name.
bool unnamedHorseOnSeasonStart();

// The shell's steps carried through the day flow: the new day of screen 9, the go-racing step
// of screen 35, and the start of a loaded or new game.
void newDayForScreens();
void goRacingForScreens();
void startGameDayForScreens();
