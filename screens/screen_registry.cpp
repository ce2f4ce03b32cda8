// The screens this library offers: one entry per id with everything the shell does with the
// screen (its setup and handler, where it leads after the handler, its backdrop and the reset of
// its view before the menu bar opens it), registered with the shell's screen state machine.
#include "screens/screen_registry.h"

#include "app/game_flow.h"
#include "app/menu_bar.h"
#include "app/registered_screen.h"
#include "app/screen_flow.h"
#include "facade/door/identity.h"
#include "screens/common/screen_state.h"
#include "screens/program_screens.h"
#include "screens/frontend/game_options_screen.h"
#include "screens/frontend/main_menu.h"
#include "screens/frontend/main_menu_handler.h"
#include "screens/frontend/promo_screen.h"
#include "screens/frontend/title_screens.h"
#include "screens/info/achievements_screen.h"
#include "screens/info/course_data_screen.h"
#include "screens/info/horse_options_screen.h"
#include "screens/info/rankings_screens.h"
#include "screens/info/season_leaders_screen.h"
#include "screens/info/feature_race_history_screen.h"
#include "screens/info/jockey_data_screen.h"
#include "screens/info/news_screen.h"
#include "screens/info/player_horses_screen.h"
#include "screens/info/trainer_data_screen.h"
#include "screens/raceday/form_card_screen.h"
#include "screens/raceday/race_card_screen.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "screens/raceday/form_book_screen.h"
#include "screens/raceday/multiple_bets_screen.h"
#include "screens/raceday/new_horses_screen.h"
#include "screens/raceday/auction_screen.h"
#include "screens/raceday/jockey_feedback_screen.h"
#include "screens/raceday/paddock_screen.h"
#include "screens/raceday/race_day_screen.h"
#include "screens/raceday/race_day_state.h"
#include "screens/raceday/race_result_screen.h"
#include "screens/raceday/retained_jockeys_screen.h"
#include "screens/retro/flat_screen.h"
#include "screens/retro/paper_screen.h"
#include "screens/retro/shop_slip_screen.h"
#include "screens/retro/football_coupon_screen.h"
#include "screens/retro/retro_race_view.h"
#include "race3d/view/race_view.h"
#include "screens/slots/export_horse_screen.h"
#include "screens/slots/load_game_screen.h"
#include "screens/stable/day_flow.h"
#include "screens/stable/declarations_screen.h"
#include "screens/stable/finance_screen.h"
#include "screens/stable/training_screen.h"
#include "screens/stable/hall_of_fame_screen.h"
#include "screens/stable/horse_data_screen.h"
#include "screens/stable/horse_stats_help_screen.h"
#include "screens/stable/tipsters_awards_screens.h"
#include "screens/stable/stable_menu_screen.h"
#include "screens/stable/stable_upgrades_screen.h"
#include "screens/stable/out_to_grass_screen.h"
#include "screens/stable/diary_screen.h"
#include "screens/stable/horse_transfers_screen.h"
#include "screens/stable/how_to_play_screen.h"
#include "screens/stable/world_map_screen.h"
#include "screens/stable/messages_screen.h"
#include "screens/stable/owner_data_screen.h"
#include "screens/stable/breeding_data_screen.h"
#include "screens/stable/breeding_pairs_screen.h"
#include "screens/stable/legends_screen.h"
#include "screens/tools/tool_screens.h"

namespace {

using namespace screennext;
using screenbackdrop::frontEnd;
using screenbackdrop::paper;
using screenbackdrop::titledFrontEnd;

// The title shows until the program moves on by itself.
ScreenId titleScreenHandle() { return kResultStay; }

// The betting shop's flat by the play clock, in the lighting period its room is drawn for.
Backdrop flatBackdrop(std::int32_t hour) {
    static constexpr const char* kPictures[] = {"gfx/oldschool/bd/flat_day.jpg", "gfx/oldschool/bd/flat_eve.jpg",
                                                "gfx/oldschool/bd/flat_closed.jpg"};
    const int period = lightingPeriodForHour(hour);
    return {kPictures[period - 1], period};
}
Backdrop bettingSlipBackdrop(std::int32_t) { return {"gfx/oldschool/bd/oldschool_bet1.jpg"}; }
Backdrop teletextBackdrop(std::int32_t) { return {"gfx/oldschool/bd/paperfront.jpg"}; }

// Opening the finance screen also clears the retained jockeys screen's selection and scroll.
void resetFinanceScreens() {
    resetRetainedJockeysView();
    resetFinanceView();
}
// The bar opens the breeding barn of the current player's own trainer.
void openPlayersBreedingBarn() { openBreedingBarn(GameFacade::playerTrainerId(::currentPlayer())); }

// A screen whose handler's answer opens above it, on the paper, its view kept.
void page(ScreenId id, ScreenPair pair, void (*reset)() = keepsItsView) {
    registerScreen(id, {pair, opens, paper, reset});
}
// The same for a screen that its own id builds again.
void ownIdPage(ScreenId id, ScreenPair pair, void (*reset)() = keepsItsView) {
    registerScreen(id, {pair, rebuildsOnOwnId, paper, reset});
}

}  // namespace

void registerScreens() {
    // The front end.
    registerScreen(kScreenTitle, {{titleScreenSetup, titleScreenHandle}, opens, titledFrontEnd, keepsItsView});
    registerScreen(kScreenSplash, {{splashScreenSetup, splashScreenHandle}, afterSplash, titledFrontEnd, keepsItsView});
    registerScreen(kScreenDisclaimer,
                   {{disclaimerScreenSetup, disclaimerScreenHandle}, afterDisclaimer, titledFrontEnd, keepsItsView});
    registerScreen(kScreenMainMenu,
                   {{mainMenuScreenSetup, mainMenuScreenHandle, mainMenuBackStep, true, mainMenuFrameInterval},
                    afterMainMenu, frontEnd, keepsItsView});
    registerScreen(kScreenPromo, {{promoScreenSetup, promoScreenHandle, promoScreenBack, true}, opens, frontEnd, keepsItsView});
    registerScreen(kScreenLoadGame, {{loadGameScreenSetup, loadGameScreenHandle}, afterLoadGame, paper, keepsItsView});
    registerScreen(kScreenGameOptions,
                   {{gameOptionsScreenSetup, gameOptionsScreenHandle}, afterGameOptions, frontEnd, keepsItsView});
    page(kScreenExportHorse, {exportHorseScreenSetup, exportHorseScreenHandle});
    page(kScreenAchievements, {achievementsScreenSetup, achievementsScreenHandle});
    page(kScreenHowToPlay, {howToPlayScreenSetup, howToPlayScreenHandle});
    // The information screens.
    page(kScreenNews, {newsScreenSetup, newsScreenHandle}, resetNewsView);
    page(kScreenTrainerData, {trainerDataScreenSetup, trainerDataScreenHandle});
    page(kScreenJockeyData, {jockeyDataScreenSetup, jockeyDataScreenHandle});
    page(kScreenFeatureRaceHistory, {featureRaceHistoryScreenSetup, featureRaceHistoryScreenHandle}, showCurrentRaceHistory);
    ownIdPage(kScreenTrainerRankings, {trainerRankingsScreenSetup, trainerRankingsScreenHandle}, resetTrainerRankingsView);
    ownIdPage(kScreenJockeyRankings, {jockeyRankingsScreenSetup, jockeyRankingsScreenHandle}, resetJockeyRankingsView);
    page(kScreenOwnerRankings, {ownerRankingsScreenSetup, ownerRankingsScreenHandle}, resetOwnerRankingsView);
    page(kScreenSeasonLeaders, {seasonLeadersScreenSetup, seasonLeadersScreenHandle});
    page(kScreenPlayerHorses, {playerHorsesScreenSetup, playerHorsesScreenHandle}, resetPlayerHorsesView);
    ownIdPage(kScreenCourseData, {courseDataScreenSetup, courseDataScreenHandle}, resetCourseDataView);
    page(kScreenHorseOptions, {horseOptionsScreenSetup, horseOptionsScreenHandle});
    // Race day: every way the bar opens the hub starts from a cleared race-day state.
    ownIdPage(kScreenRaceDay, {raceDayScreenSetup, raceDayScreenHandle}, resetRaceDayState);
    page(kScreenRaceCard, {raceCardScreenSetup, raceCardScreenHandle});
    page(kScreenRaceResult, {raceResultScreenSetup, raceResultScreenHandle});
    registerScreen(kScreenFormCard, {{formCardScreenSetup, formCardScreenHandle}, afterFormCard, paper, keepsItsView});
    ownIdPage(kScreenBetSlip, {betSlipScreenSetup, betSlipScreenHandle}, resetBetSlipScreen);
    page(kScreenFormBook, {formBookScreenSetup, formBookScreenHandle}, resetFormBookView);
    page(kScreenNewHorses, {newHorsesScreenSetup, newHorsesScreenHandle});
    page(kScreenMultipleBets, {multipleBetsScreenSetup, multipleBetsScreenHandle}, resetMultipleBetsScreen);
    // The auction runs its bidding from the frame timer, so its handler runs every frame.
    page(kScreenAuction, {auctionScreenSetup, auctionScreenHandle, nullptr, true});
    ownIdPage(kScreenPaddock, {paddockScreenSetup, paddockScreenHandle});
    page(kScreenJockeyFeedback, {jockeyFeedbackScreenSetup, jockeyFeedbackScreenHandle});
    // The result screen asks the feedback screen whether it has anything to show.
    g_jockeyFeedbackCheck = hasJockeyFeedback;
    ownIdPage(kScreenRetainedJockeys, {retainedJockeysScreenSetup, retainedJockeysScreenHandle});
    // The stable menu and the world map; the menu bar's return to the stable clears the
    // declarations' view.
    registerScreen(kScreenStableMenu,
                   {{stableMenuScreenSetup, stableMenuScreenHandle}, afterStableMenu, paper, resetDeclarationsView});
    page(kScreenWorldMap, {worldMapScreenSetup, worldMapScreenHandle}, resetWorldMapView);
    ownIdPage(kScreenStableUpgrades, {stableUpgradesScreenSetup, stableUpgradesScreenHandle});
    page(kScreenOutToGrass, {outToGrassScreenSetup, outToGrassScreenHandle});
    page(kScreenRaceFilter, {raceFilterScreenSetup, raceFilterScreenHandle}, resetDiaryView);
    ownIdPage(kScreenHorseTransfers, {horseTransfersScreenSetup, horseTransfersScreenHandle});
    page(kScreenTipsters, {tipstersScreenSetup, tipstersScreenHandle});
    ownIdPage(kScreenHallOfFame, {hallOfFameScreenSetup, hallOfFameScreenHandle}, resetHallOfFameView);
    ownIdPage(kScreenFinance, {financeScreenSetup, financeScreenHandle}, resetFinanceScreens);
    page(kScreenAwards, {awardsScreenSetup, awardsScreenHandle});
    page(kScreenHorseRaceTable, {horseRaceTableScreenSetup, horseRaceTableScreenHandle});
    page(kScreenHorseData, {horseDataScreenSetup, horseDataScreenHandle});
    page(kScreenHorseStatsHelp, {horseStatsHelpScreenSetup, horseStatsHelpScreenHandle});
    // The stable screens: declarations, training and gallops.
    page(kScreenDeclarations, {declarationsScreenSetup, declarationsScreenHandle}, openDeclarationsForYard);
    page(kScreenTraining, {trainingScreenSetup, trainingScreenHandle}, resetTrainingView);
    // The stable's business: the mailbox, the owners, breeding and the legends.
    page(kScreenMessages, {messagesScreenSetup, messagesScreenHandle});
    page(kScreenOwnerData, {ownerDataScreenSetup, ownerDataScreenHandle});
    page(kScreenBreedingData, {breedingDataScreenSetup, breedingDataScreenHandle}, resetBreedingDataView);
    ownIdPage(kScreenBreedingPairs, {breedingPairsScreenSetup, breedingPairsScreenHandle}, openPlayersBreedingBarn);
    page(kScreenLegends, {legendsScreenSetup, legendsScreenHandle});
    // The betting shop: the flat, its slip, the football and the newspaper, which draws its hover
    // highlights and runs the play clock every frame.
    registerScreen(kScreenLifeSimHub, {flatScreen(), afterBettingShop, flatBackdrop, keepsItsView});
    registerScreen(kScreenBettingSlip, {bettingSlipScreen(), opens, bettingSlipBackdrop, keepsItsView});
    page(kScreenFootballCoupon, footballCouponScreen());
    page(kScreenFootballTables, footballTablesScreen());
    registerScreen(kScreenTeletext,
                   {{paperScreenSetup, paperScreenHandle, paperBackPressed, true}, opens, teletextBackdrop, keepsItsView});
    raceView().tvRaceShowFrame = gallopsOrRetroRaceViewFrame;
    registerToolScreens();
    // The shell calls these screens for its turns, days, race view and menu bar.
    installScreenServices(&programScreens());
}
