// The widget ids of the stable menu and the race-day hub, each number once: the screens build and
// read them, and the menu bar's shared navigation answers some of them (the shell includes no
// screen header, so they live here).
#pragma once

#include <cstdint>

// The strip of tabs the stable screens share: a framed panel whose tab clicks the menu bar takes
// before the screen's own handler runs.
constexpr std::int32_t kStableTabsPanel = 11;

namespace stablemenu {
// What the bar's shared navigation answers: the stable menu's text links (bullets), buttons and
// tabs.
enum Widget : std::int32_t {
    kLinkTraining = 5000,
    kLinkOwnTrainer = 5010,
    kLinkGoRacing = 5015,
    kLinkSkipDay = 5016,
    kLinkSaveQuit = 5017,
    kLinkSkipToRaceDay = 5018,
    kLinkNextPlayer = 5019,
    kLinkHorseTransfers = 5030,
    kButtonOwnTrainer = 250,
    kButtonGoRacing = 534,   // watches the race on race day
    kTabOwnTrainer = 181,
    kTabTraining = 203,
    kTabHorseTransfers = 204,
    kTabOutToGrass = 211,
};

// The stable menu's own widgets, which its handler reads.
constexpr std::int32_t kFilterList = 1;
constexpr std::int32_t kMeetingPanel = 1, kSubCoursePanel = 2;
constexpr std::int32_t kDetailsTable = 3, kYardTable = 4;
constexpr std::int32_t kBetsBullet = 10, kLockBullet = 70, kTipsBullet = 100, kSpokenBullet = 101;
constexpr std::int32_t kHideFieldButton = 11, kShowFieldButton = 320, kUpgradesButton = 213;
constexpr std::int32_t kNewsAlertButton = 182, kMailButton = 225;
// Table 3's columns: the race title, its feature race id and its race number.
constexpr std::int32_t kTitleColumn = 4, kFeatureColumn = 6, kRaceColumn = 7;
}  // namespace stablemenu

// The race-day hub's widgets that the bar's shared navigation answers.
namespace racedayscreen {
enum Widget : std::int32_t {
    kLinkFeatureRaceHistory = 5022,
    kLinkRaceCard = 5023,
    kButtonRaceCard = 140,
    kButtonCardRaceCard = 216,   // the race card button of the race's card panel
    kTabFeatureRaceHistory = 171,
};
}  // namespace racedayscreen
