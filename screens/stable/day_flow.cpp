// The day start and end of the screens, through the facade, and the next screen after each.
#include "screens/stable/day_flow.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/general_settings.h"
#include "app/gui/gui_manager.h"
#include "app/gui/screen_metrics.h"
#include "app/news/news_ticker.h"
#include "app/screen_flow.h"
#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/game.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
#include "facade/race_day_block.h"
#include "screens/common/screen_state.h"
#include "screens/raceday/race_day_state.h"
#include "screens/stable/training_screen.h"

std::uint8_t g_specialRaceKind = 0, g_specialRaceFlag = 0;
std::int32_t g_stableTab = 1;
std::int32_t g_headerOffset = 0;
std::int32_t g_raceDayMeeting = 0;
std::int32_t g_subCourseId = 0, g_subCourseTab = 1;
std::uint8_t g_breedingPairsOpenedToday = 0, g_newsOpenedToday = 0, g_diaryOpenedToday = 0;
std::uint8_t g_meetingSoundOn = 0;
std::array<std::int32_t, 2> g_rememberedTableRows{};
std::uint8_t g_menuBarDayFlag = 0;
std::array<std::int32_t, kMaxDayPlayers + 1> g_lastMailAlertDay{};
RacecourseView g_courseView{};
TrainerView g_trainerView{};
JockeyView g_jockeyView{};
HorseView g_horseView{};
AuctionLotsView g_auctionLots{};

namespace {

using namespace daysettings;

constexpr std::int32_t kOwnerMode = 3;
constexpr std::int32_t kJockeyMode = 5;
constexpr std::int32_t kMessageKindNotice = 3;   // seconds the notice stays
constexpr int kMeetingSound = 32;
constexpr int kMailSound = 11;
constexpr std::int32_t kLastPushedScreen = 998;
constexpr std::int32_t kLastKeptScreen = 999;
constexpr int kGuiTextFeatureToday = 67;
constexpr int kGuiTextFeatureTomorrow = 68;
constexpr int kGuiTextBetsOpen = 69;
constexpr int kGuiTextNewMail = 70;
constexpr int kTomorrowInWindow = 2;   // the entries window's day 2

bool ownerOrJockeyMode() { return gameMode() == kOwnerMode || gameMode() == kJockeyMode; }

void notice(const char* text) {
    if (g_gui) g_gui->showMessage(text, kMessageKindNotice, 0, 0);
}

void playEffect(int id) {
    if (g_gui) g_gui->playSound(id);
}

void refreshPlayerViews() {
    if (GameFacade::gameRunning()) GameFacade::getPlayerView(&g_trainerView, &g_jockeyView, currentPlayer());
}

void reloadAuctionLots() {
    if (GameFacade::gameRunning()) GameFacade::getAuctionLots(&g_auctionLots);
}

void copyDayCaption() {
    std::snprintf(reinterpret_cast<char*>(g_generalSettings.data() + kDayCaption), kDayCaptionBytes, "%s",
                  GameFacade::todayDateText());
}

std::size_t returnScreenOffset(std::int32_t player) {
    return kStableReturnScreens + 4 * static_cast<std::size_t>(player);
}

// Every runner of the block's races, tested until one answers true.
template <typename Test>
bool anyRace(const RaceDayData& day, Test test) {
    for (int m = 1; m <= day.meetingCount && m < kBlockMeetingEntries; ++m)
        for (int r = 1; r < kBlockRaceEntries; ++r)
            if (test(day.meetings[m].races[r])) return true;
    return false;
}

bool hasFeatureRace(const RaceDayData& day) {
    return anyRace(day, [](const RaceDayRace& race) { return race.featureRace != 0; });
}

constexpr std::int32_t kNoEntry = -1;

// The days until the yard horse's first entry; kNoEntry when it has none. Fills g_horseView.
std::int32_t daysToFirstEntry(const TrainerView& trainer, std::int32_t k) {
    const int id = GameFacade::yardHorseRef(trainer.id, k);
    if (id <= 0 || !GameFacade::getHorseView(g_horseView, id) || g_horseView.entryCount < 1) return kNoEntry;
    return GameFacade::daysUntil(g_horseView.entryDay[1]);
}

void stopSkip() { g_skipState = kSkipNone; }

}  // namespace

RaceDayData& todayRaceDay() { return dayView(); }

std::int32_t stableReturnScreen() { return g_generalSettings.getInt(returnScreenOffset(currentPlayer())); }
void setStableReturnScreen(std::int32_t screen) {
    g_generalSettings.setInt(returnScreenOffset(currentPlayer()), screen);
}

bool isRunningToday(int horseId) {
    if (horseId <= 0) return false;
    return anyRace(todayRaceDay(), [horseId](const RaceDayRace& race) {
        for (int i = 1; i <= race.runners && i < kBlockRunnerEntries; ++i)
            if (race.horseId[i] == horseId) return true;
        return false;
    });
}

int firstWatchedHorseRunningToday() {
    const std::int32_t player = currentPlayer();
    if (g_gui)
        for (std::int32_t n = 1; n <= g_gui->noteCount(player); ++n) {
            std::int32_t id = 0;
            g_gui->nthNote(n, id, player);
            if (isRunningToday(id)) return id;
        }
    for (int n = 1; n <= GameFacade::playerHorseStatusCount(player); ++n) {
        const int id = GameFacade::followedHorseId(player, n);
        if (isRunningToday(id)) return id;
    }
    return 0;
}

bool featureRaceToday() { return hasFeatureRace(todayRaceDay()); }

bool featureRaceTomorrow() {
    static RaceDayData tomorrow{};
    return GameFacade::gameRunning() && GameFacade::getProgrammeDay(kTomorrowInWindow, &tomorrow) && hasFeatureRace(tomorrow);
}

void beginDayForScreens(bool runDayStart) {
    g_specialRaceKind = 0;
    g_specialRaceFlag = 0;
    if (!GameFacade::gameRunning()) return;
    // The facade's first flag starts the day from its first meeting without the players' step.
    GameFacade::beginDay(&todayRaceDay(), !runDayStart, true);
    copyDayCaption();
}

void prepareDayScreens() {
    g_stableTab = 1;
    resetTrainingView();
    if (g_gui) g_gui->clearHistory();
    int meeting = 0, race = 0;
    GameFacade::currentRaceIndices(meeting, race);
    g_generalSettings.setInt(kCurrentMeeting, meeting);
    g_generalSettings.setInt(kCurrentRace, race);
    const std::int32_t back = stableReturnScreen();
    if (back < 1 || back > kLastKeptScreen) setStableReturnScreen(kScreenStableMenu);
    const std::int32_t layout = g_gui ? g_gui->screenClass() : 0;
    g_headerOffset = layout == 2 ? 246 + static_cast<std::int32_t>((g_gameWidth - 1600) * 0.75) : layout == 1 ? 190 : 0;
    g_meetingSoundOn = 0;
    if (SoundBank* bank = g_gui ? g_gui->soundBank() : nullptr) bank->stopEffect(kMeetingSound);
    buildNewsTicker();
    g_breedingPairsOpenedToday = g_newsOpenedToday = g_diaryOpenedToday = 0;
    g_rememberedTableRows.fill(0);
    std::memset(g_generalSettings.data() + kDeclarationSortKeys, 0, kDeclarationSortKeyBytes);
    if (g_raceDayMeeting == 0) g_raceDayMeeting = 1;
    const RaceDayData& day = todayRaceDay();
    const int courseId = g_raceDayMeeting < kBlockMeetingEntries ? day.meetings[g_raceDayMeeting].courseId : 0;
    if (GameFacade::gameRunning() && GameFacade::getCourseView(g_courseView, courseId, 0, 0)) {
        const std::int32_t code = g_courseView.courseKind == 0 ? 0 : 1;
        g_generalSettings.setInt(kViewCode, code);
        g_codeToggle = code;
        // The meeting's layouts of its own code: flat, jumps, or any at a course of both.
        const int family = g_courseView.courseKind == 0 || g_courseView.courseKind == 1 ? g_courseView.courseKind : 2;
        g_subCourseId = GameFacade::subCourseType(g_courseView.id, family, 1);
    } else {
        g_subCourseId = 0;
    }
    g_subCourseTab = 1;
    refreshPlayerViews();
    // The new-mail alert: once a day per player, and not while a counted skip plays days out.
    const std::int32_t player = currentPlayer();
    const std::int32_t today = GameFacade::currentDay();
    if (g_trainerView.mailFlag != 0 && player <= kMaxDayPlayers && g_lastMailAlertDay[player] != today) {
        if (g_skipState == kSkipToNextRun && g_generalSettings.getByte(kSkipStopOnMail) != 0) {
            notice(guiTextOr(kGuiTextNewMail, "You have new mail."));
            stopSkip();
            playEffect(kMailSound);
            g_lastMailAlertDay[player] = today;
        } else if (g_skipState == kSkipNone) {
            playEffect(kMailSound);
            g_lastMailAlertDay[player] = today;
        }
    }
    if (gameMode() == kJockeyMode) g_menuBarDayFlag = 1;
}

bool endDayForScreens(bool& seasonEnded) {
    seasonEnded = false;
    if (!GameFacade::gameRunning()) return false;
    bool ended = false;
    if (!GameFacade::endDay(&ended)) return false;
    seasonEnded = ended;
    if (g_generalSettings.getByte(kNoAuctions) == 0) reloadAuctionLots();
    advanceTurn();
    return true;
}

void buildNewsTicker() {
    refreshPlayerViews();
    const int count = GameFacade::newsItemCount();
    const std::int32_t unread = g_trainerView.unreadLetters;
    if (count == 0 && unread == 0) return;
    g_newsTicker.clear();
    if (unread != 0) {
        char text[64];
        std::snprintf(text, sizeof text, "You have %i unread email(s).    ", unread);
        g_newsTicker.append(text);
    }
    const int today = GameFacade::currentDay();
    bool headed = false;
    for (int n = 1; n <= count; ++n) {
        int date = 0;
        const char* headline = GameFacade::getNewsHeadline(n, &date, false);
        const char* body = GameFacade::getNewsItem(n, nullptr, nullptr, false);
        if (date != today) continue;
        if (!headed) g_newsTicker.append("*** TODAY'S NEWS ***  ");
        headed = true;
        g_newsTicker.append("*** ");
        g_newsTicker.append(headline != nullptr ? headline : "");
        g_newsTicker.append("*** ");
        g_newsTicker.append(body != nullptr ? body : "");
        g_newsTicker.append("       ");
    }
}

void skipStepCheck() {
    if (g_skipState == kSkipNone) return;
    if (g_generalSettings.getByte(kSkipStopOnWatchedHorse) != 0)
        if (const int horse = firstWatchedHorseRunningToday(); horse != 0) {
            stopSkip();
            const char* name = GameFacade::gameRunning() && GameFacade::getHorseView(g_horseView, horse) ? g_horseView.name : nullptr;
            char text[160];
            std::snprintf(text, sizeof text, "Skip interupted. %s is running today.", name != nullptr ? name : "");
            notice(text);
        }
    const bool featureToday = g_generalSettings.getByte(kSkipStopOnFeatureToday) != 0;
    const bool featureTomorrow = g_generalSettings.getByte(kSkipStopOnFeatureTomorrow) != 0;
    if (featureToday || featureTomorrow) {
        if (featureToday && featureRaceToday()) {
            stopSkip();
            notice(guiTextOr(kGuiTextFeatureToday, "Skip interrupted. A feature race is run today."));
        } else if (featureTomorrow && featureRaceTomorrow()) {
            stopSkip();
            notice(guiTextOr(kGuiTextFeatureTomorrow, "Skip interrupted. A feature race is run tomorrow."));
        }
    }
    if (GameFacade::gameRunning() && GameFacade::countBetsOutsideRace(currentPlayer(), GameFacade::currentDay(), 0, 0) != 0) {
        stopSkip();
        notice(guiTextOr(kGuiTextBetsOpen, "Skip interrupted. You have bets on today's races."));
    }
    if (g_skipState == kSkipCounted) {
        if (g_skipDaysLeft > 0) {
            --g_skipDaysLeft;
            ++g_skipDaysDone;
            return;
        }
        stopSkip();
        return;
    }
    bool noEntries = true;
    if (!playerHorseRunsSoon(true, noEntries) && !noEntries) {
        ++g_skipDaysDone;
        return;
    }
    stopSkip();
}

bool playerHorseRunsSoon(bool allowTwoDays, bool& noEntries) {
    noEntries = true;
    if (!GameFacade::gameRunning()) return false;
    refreshPlayerViews();
    for (std::int32_t k = 1; k <= g_trainerView.inTrainingCount; ++k) {
        const std::int32_t days = daysToFirstEntry(g_trainerView, k);
        if (days == kNoEntry) continue;
        noEntries = false;
        if (days == 1 || (days == 2 && allowTwoDays)) return true;
    }
    return false;
}

bool daysToNextPlayerRun(bool& runsTomorrow) {
    g_skipDaysLeft = kNoRunFound;
    runsTomorrow = false;
    if (!GameFacade::gameRunning() || playerCount() != 1) return false;
    static TrainerView trainer{};
    if (!GameFacade::getPlayerView(&trainer, nullptr, currentPlayer())) return false;
    for (std::int32_t k = 1; k <= trainer.inTrainingCount; ++k) {
        const std::int32_t days = daysToFirstEntry(trainer, k);
        if (days == 1) {
            runsTomorrow = true;
            return false;
        }
        if (days > 1) {
            g_skipDaysLeft = days;
            return true;
        }
    }
    return false;
}

bool unnamedHorseOnSeasonStart() {
    if (!GameFacade::gameRunning() || !GameFacade::isSeasonStartDay()) return false;
    refreshPlayerViews();
    for (std::int32_t k = 1; k <= g_trainerView.yardCount; ++k) {
        const int id = GameFacade::yardHorseRef(g_trainerView.id, k);
        if (id > 0 && GameFacade::getHorseView(g_horseView, id) && g_horseView.isUnnamed != 0) return true;
    }
    return false;
}

void newDayForScreens() {
    // The declarations screen's view is reset here once that screen exists.
    beginDayForScreens(true);
    resetRaceDayState();
    prepareDayScreens();
    const std::int32_t mode = gameMode();
    if (GameFacade::isSeasonStartDay()) {
        if (GameFacade::seasonYear() <= 1 || mode == kBettingLifeGameMode) {
            if (mode == kBettingLifeGameMode || punterMode() || ownerOrJockeyMode()) setScreen(kScreenStableMenu);
            else setScreen(kScreenHorseOptions);
        } else {
            setScreen(mode == kJockeyMode ? kScreenStableMenu : kScreenNewHorses);
        }
    } else if (mode == kBettingLifeGameMode) {
        setScreen(kScreenStableMenu);
    } else {
        setScreen(kScreenStableMenu);
        const std::int32_t back = stableReturnScreen();
        if (back >= 1 && back <= kLastPushedScreen && back != kScreenStableMenu) pushScreen(back);
    }
    if (GameFacade::gameRunning() && !g_catchUp.catchingUp)
        for (std::int32_t p = 1; p <= playerCount(); ++p) GameFacade::getPlayerView(&g_trainerView, nullptr, p);
    refreshPlayerViews();
}

void goRacingForScreens() {
    if (!GameFacade::gameRunning()) return;
    if (GameFacade::isJumpsSeasonOver() || (!punterMode() && GameFacade::isSeasonOver())) {
        if (g_gui) g_gui->clearHistory();
        setScreen(kScreenSeasonLeaders);
        return;
    }
    bool seasonEnded = false;
    if (endDayForScreens(seasonEnded)) {
        if (punterMode() || ownerOrJockeyMode()) {
            reloadAuctionLots();
            setScreen(kScreenAfterDay);
        } else {
            // With the auctions off the lots were not read again: yesterday's say nothing.
            const bool lots = g_generalSettings.getByte(kNoAuctions) == 0 && g_auctionLots.count > 0;
            setScreen(lots ? kScreenAuction : kScreenAfterDay);
        }
        return;
    }
    GameFacade::prepareNextRace(&todayRaceDay());
    // The declarations screen's state is reset here once that screen exists.
    resetRaceDayState();
    g_meetingSoundOn = 1;
    if (g_gui) g_gui->playSound(kMeetingSound, true);
    setScreen(gameMode() == kJockeyMode ? kScreenStableMenu : kScreenRaceDay);
}

void startGameDayForScreens() {
    beginDayForScreens(false);
    resetRaceDayState();
    copyDayCaption();
    prepareDayScreens();
}
