// The one table of screen numbers: every screen's id and name, the handler results that are no
// screen, and the groups of screens that the shell and the menu bar treat alike.
// Code names a screen by its constant here, never by its number.
#pragma once

#include <cstdint>

using ScreenId = std::int32_t;

constexpr ScreenId kScreenTitle = 1;
constexpr ScreenId kScreenSplash = 2;
constexpr ScreenId kScreenGameOptions = 3;
constexpr ScreenId kScreenPromo = 4;
constexpr ScreenId kScreenMainMenu = 5;
constexpr ScreenId kScreenDisclaimer = 6;
constexpr ScreenId kScreenWorldMap = 8;
constexpr ScreenId kScreenNewDay = 9;
constexpr ScreenId kScreenStableMenu = 10;
constexpr ScreenId kScreenLegends = 11;
constexpr ScreenId kScreenBreedingData = 12;
constexpr ScreenId kScreenTraining = 13;
constexpr ScreenId kScreenRaceFilter = 14;
constexpr ScreenId kScreenDeclarations = 15;
constexpr ScreenId kScreenHorseData = 16;
constexpr ScreenId kScreenCourseData = 17;
constexpr ScreenId kScreenFinance = 18;
constexpr ScreenId kScreenHallOfFame = 19;
constexpr ScreenId kScreenRaceDay = 20;
constexpr ScreenId kScreenRaceCard = 21;
constexpr ScreenId kScreenBreedingPairs = 22;
constexpr ScreenId kScreenJockeyFeedback = 23;
constexpr ScreenId kScreenRetainedJockeys = 24;
constexpr ScreenId kScreenFormBook = 25;
constexpr ScreenId kScreenFormBookBrowse = 26;
constexpr ScreenId kScreenNewHorses = 27;
constexpr ScreenId kScreenMultipleBets = 28;
constexpr ScreenId kScreenBetSlip = 29;
constexpr ScreenId kScreenPaddock = 30;
constexpr ScreenId kScreenAuction = 31;
constexpr ScreenId kScreenRaceResult = 32;
constexpr ScreenId kScreenFormCard = 33;
constexpr ScreenId kScreenNews = 34;
constexpr ScreenId kScreenGoRacing = 35;
constexpr ScreenId kScreenTrainerData = 36;
constexpr ScreenId kScreenJockeyData = 37;
constexpr ScreenId kScreenTrainerRankings = 38;
constexpr ScreenId kScreenJockeyRankings = 39;
constexpr ScreenId kScreenSeasonLeaders = 40;
constexpr ScreenId kScreenHorseOptions = 41;
constexpr ScreenId kScreenPlayerHorses = 42;
constexpr ScreenId kScreenFeatureRaceHistory = 43;
constexpr ScreenId kScreenOwnerRankings = 44;
constexpr ScreenId kScreenLoadGame = 46;
constexpr ScreenId kScreenExportHorse = 47;
constexpr ScreenId kScreenTipsters = 48;
constexpr ScreenId kScreenHorseRaceTable = 49;
constexpr ScreenId kScreenHorseTransfers = 50;
constexpr ScreenId kScreenHorseStatsHelp = 51;
constexpr ScreenId kScreenStableUpgrades = 52;
constexpr ScreenId kScreenOwnerData = 53;
constexpr ScreenId kScreenAfterDay = 54;
constexpr ScreenId kScreenHowToPlay = 55;
constexpr ScreenId kScreenOutToGrass = 56;
constexpr ScreenId kScreenAwards = 57;
constexpr ScreenId kScreenMessages = 58;
constexpr ScreenId kScreenRaceKit = 59;
constexpr ScreenId kScreenRaceKitRunners = 60;
constexpr ScreenId kScreenRaceKitRaces = 61;
constexpr ScreenId kScreenHorseExport = 62;
constexpr ScreenId kScreenLifeSimHub = 63;
constexpr ScreenId kScreenBettingSlip = 64;
constexpr ScreenId kScreenShowcaseSchedule = 65;
constexpr ScreenId kScreenCourseEdit = 66;
constexpr ScreenId kScreenShowcaseRaces = 67;
constexpr ScreenId kScreenTrainersEdit = 68;
constexpr ScreenId kScreenJockeysEdit = 69;
constexpr ScreenId kScreenLegendEdit = 70;
constexpr ScreenId kScreenLegendsDatabase = 71;
constexpr ScreenId kScreenIncludeLegends = 72;
constexpr ScreenId kScreenAchievements = 73;
constexpr ScreenId kScreenLeagueMenu = 80;
constexpr ScreenId kScreenOnlineRaces = 81;
constexpr ScreenId kScreenLeagueEntries = 82;
constexpr ScreenId kScreenGenerateRaces = 83;
constexpr ScreenId kScreenFootballCoupon = 84;
constexpr ScreenId kScreenFootballTables = 85;
constexpr ScreenId kScreenTeletext = 86;
constexpr ScreenId kScreenRaceView = 900;
constexpr ScreenId kScreenQuit = 999;

// Handler results that name no screen.
constexpr ScreenId kResultStay = 0;
constexpr ScreenId kResultRebuild = 997;
constexpr ScreenId kResultBack = 998;        // the form card's step back
constexpr ScreenId kResultCloseGame = 998;   // the race kit's and the menu bar's close of the game

// What the shell does with a screen beside running its pair of operations.
namespace screenflag {
constexpr unsigned kMenuBar = 1u;             // the menu bar may show on it
constexpr unsigned kMenuBarJockeyMode = 2u;   // the menu bar may show on it in the jockey career only
constexpr unsigned kHidesMenuBar = 4u;        // no menu bar while it is the oldest history entry
constexpr unsigned kShellStep = 16u;          // the shell's own step, not a screen of the screens library
}  // namespace screenflag

struct ScreenEntry {
    ScreenId id;
    const char* name;
    unsigned flags;
};

inline constexpr ScreenEntry kScreenTable[] = {
    {kScreenTitle, "Title", 0},
    {kScreenSplash, "Splash", 0},
    {kScreenGameOptions, "Game Options", 0},
    {kScreenPromo, "Promo", 0},
    {kScreenMainMenu, "Main Menu", 0},   // its handler shows the title, fading in
    {kScreenDisclaimer, "Disclaimer", 0},
    {kScreenWorldMap, "World Map", 0},
    {kScreenNewDay, "New Day", screenflag::kShellStep},
    {kScreenStableMenu, "Stable", screenflag::kMenuBar},
    {kScreenLegends, "Legends", screenflag::kMenuBar},
    {kScreenBreedingData, "Breeding Data", screenflag::kMenuBar},
    {kScreenTraining, "Training", screenflag::kMenuBar},
    {kScreenRaceFilter, "Race Filter", screenflag::kMenuBar},
    {kScreenDeclarations, "Declarations", screenflag::kMenuBar},
    {kScreenHorseData, "Horse Data", screenflag::kMenuBar},
    {kScreenCourseData, "Racecourse Data", screenflag::kMenuBar},
    {kScreenFinance, "Finance", screenflag::kMenuBar},
    {kScreenHallOfFame, "Hall of Fame", screenflag::kMenuBar},
    {kScreenRaceDay, "Race Day", screenflag::kMenuBar},
    {kScreenRaceCard, "Race Card", screenflag::kMenuBar},
    {kScreenBreedingPairs, "Breeding Pairs", screenflag::kMenuBar},
    {kScreenJockeyFeedback, "Jockey Feedback", 0},
    {kScreenRetainedJockeys, "Retained Jockeys", screenflag::kMenuBar},
    {kScreenFormBook, "Form Book", screenflag::kMenuBar},
    {kScreenFormBookBrowse, "Form Book Browse", 0},
    {kScreenNewHorses, "New Horses", screenflag::kHidesMenuBar},
    {kScreenMultipleBets, "Multiple Bets", screenflag::kMenuBar},
    {kScreenBetSlip, "Bet Slip", screenflag::kMenuBar},
    {kScreenPaddock, "Paddock", screenflag::kMenuBar},
    {kScreenAuction, "Auction", 0},
    {kScreenRaceResult, "Race Result", 0},
    {kScreenFormCard, "Form Card", screenflag::kMenuBar},
    {kScreenNews, "News", screenflag::kMenuBar},
    {kScreenGoRacing, "Go Racing", screenflag::kShellStep},
    {kScreenTrainerData, "Trainer Data", screenflag::kMenuBar},
    {kScreenJockeyData, "Jockey Data", screenflag::kMenuBar},
    {kScreenTrainerRankings, "Trainer Rankings", screenflag::kMenuBar},
    {kScreenJockeyRankings, "Jockey Rankings", screenflag::kMenuBar},
    {kScreenSeasonLeaders, "Season Leaders", screenflag::kHidesMenuBar},
    {kScreenHorseOptions, "Horse Options", screenflag::kHidesMenuBar},
    {kScreenPlayerHorses, "Player Horses", screenflag::kMenuBar},
    {kScreenFeatureRaceHistory, "Feature Race History", screenflag::kMenuBar},
    {kScreenOwnerRankings, "Owner Rankings", screenflag::kMenuBar},
    {kScreenLoadGame, "Load Game", 0},
    {kScreenExportHorse, "Export Horse", 0},
    {kScreenTipsters, "Tipsters", screenflag::kMenuBar},
    {kScreenHorseRaceTable, "Horse Race Table", screenflag::kMenuBar},
    {kScreenHorseTransfers, "Horse Transfers", screenflag::kMenuBar},
    {kScreenHorseStatsHelp, "Horse Stats Help", screenflag::kMenuBar},
    {kScreenStableUpgrades, "Stable Upgrades", screenflag::kMenuBar},
    {kScreenOwnerData, "Owner Data", 0},
    {kScreenAfterDay, "After Day", screenflag::kShellStep},
    {kScreenHowToPlay, "How to Play", 0},
    {kScreenOutToGrass, "Out to Grass", screenflag::kMenuBar},
    {kScreenAwards, "Awards", screenflag::kHidesMenuBar},
    {kScreenMessages, "Messages", screenflag::kMenuBar},
    {kScreenRaceKit, "Race Kit", 0},
    {kScreenRaceKitRunners, "Race Kit Runners", 0},
    {kScreenRaceKitRaces, "Race Kit Races", 0},
    {kScreenHorseExport, "Horse Export", 0},
    {kScreenLifeSimHub, "Betting Shop", 0},
    {kScreenBettingSlip, "Betting Slip", 0},
    {kScreenShowcaseSchedule, "Showcase Schedule", 0},
    {kScreenCourseEdit, "Racecourse Data Edit", 0},
    {kScreenShowcaseRaces, "Showcase Races", 0},
    {kScreenTrainersEdit, "Trainers Data Edit", 0},
    {kScreenJockeysEdit, "Jockeys Data Edit", 0},
    {kScreenLegendEdit, "Legend Horse Edit", 0},
    {kScreenLegendsDatabase, "Legends Database", 0},
    {kScreenIncludeLegends, "Include Legends", 0},
    {kScreenAchievements, "Achievements", screenflag::kMenuBarJockeyMode},
    {kScreenLeagueMenu, "League Menu", 0},
    {kScreenOnlineRaces, "Online Races", 0},
    {kScreenLeagueEntries, "League Entries", 0},
    {kScreenGenerateRaces, "Generate Races", 0},
    {kScreenFootballCoupon, "Football Coupon", 0},
    {kScreenFootballTables, "Football Tables", 0},
    {kScreenTeletext, "Teletext", 0},
};

// The entry of a screen of the table; none for ids it does not hold (the race view and quit among them).
constexpr const ScreenEntry* screenEntry(ScreenId id) {
    for (const ScreenEntry& e : kScreenTable)
        if (e.id == id) return &e;
    return nullptr;
}
constexpr bool screenHas(ScreenId id, unsigned flag) {
    const ScreenEntry* e = screenEntry(id);
    return e != nullptr && (e->flags & flag) != 0;
}

// The menu screens, whose setup pass starts from the default backdrop.
constexpr bool isMenuScreen(ScreenId id) { return id >= kScreenTitle && id <= kScreenTeletext; }
// Whether the menu bar may show on the screen (before the history and the game mode are asked).
constexpr bool isMenuBarScreen(ScreenId id, bool jockeyMode) {
    return screenHas(id, screenflag::kMenuBar) || (jockeyMode && screenHas(id, screenflag::kMenuBarJockeyMode));
}
// The screens before the game service is started and after it has been shut down.
constexpr bool isBootScreen(ScreenId id) { return id == kScreenSplash || id == kScreenDisclaimer; }

namespace screenids_detail {
constexpr bool idsAreUnique() {
    for (const ScreenEntry& a : kScreenTable) {
        int seen = 0;
        for (const ScreenEntry& b : kScreenTable) seen += a.id == b.id ? 1 : 0;
        if (seen != 1 || !isMenuScreen(a.id)) return false;
    }
    return true;
}
}  // namespace screenids_detail
static_assert(screenids_detail::idsAreUnique(), "every screen id stands once in the table, within the menu screens");
