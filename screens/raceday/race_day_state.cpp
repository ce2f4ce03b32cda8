/*
 * Defines the globals the race-day screens share and one function that clears most of them,
 * together with the export choice and options, the betting slip and a settings byte; column rows,
 * bet image position and bet flag keep their values.
 */
#include "screens/raceday/race_day_state.h"

#include "app/general_settings.h"
#include "screens/retro/retro_shared.h"
#include "screens/slots/export_horse_screen.h"

std::int32_t g_cardPage = 1;
std::int32_t g_cardPageCount = 1;
std::array<std::int32_t, 16> g_cardColumnRows{};
std::int32_t g_firstBetImageX = 0, g_firstBetImageY = 0;
std::int32_t g_cardShownMeeting = 0, g_cardShownRace = 0;
bool g_cardTakesBets = true;
std::array<std::int32_t, 8> g_followedRunner{};
std::uint8_t g_riddenRunner = 0;

namespace {
constexpr std::size_t kRaceViewPending = 402;
}

void resetRaceDayState() {
    g_followedRunner[0] = 0;
    g_exportKind = 0;
    resetBettingSlipState();
    g_riddenRunner = 0;
    g_exportOptions.fill(0);
    g_generalSettings.setByte(kRaceViewPending, 0);
    g_cardPage = 1;
    g_cardPageCount = 1;
    g_cardShownMeeting = g_cardShownRace = 0;
}
