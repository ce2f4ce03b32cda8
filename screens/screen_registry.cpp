// The screens this library offers, registered by id with the shell's screen state machine.
#include "screens/screen_registry.h"

#include "app/game_flow.h"
#include "app/menu_bar.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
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

void registerScreens() {
    registerScreen(kScreenTitle, {titleScreenSetup, nullptr});
    registerScreen(kScreenSplash, {splashScreenSetup, splashScreenHandle});
    registerScreen(kScreenDisclaimer, {disclaimerScreenSetup, disclaimerScreenHandle});
    registerScreen(kScreenMainMenu, {mainMenuScreenSetup, mainMenuScreenHandle, mainMenuBackStep, true, mainMenuFrameInterval});
    registerScreen(kScreenPromo, {promoScreenSetup, promoScreenHandle, promoScreenBack, true});
    registerScreen(kScreenLoadGame, {loadGameScreenSetup, loadGameScreenHandle});
    registerScreen(kScreenGameOptions, {gameOptionsScreenSetup, gameOptionsScreenHandle});
    registerScreen(kScreenExportHorse, {exportHorseScreenSetup, exportHorseScreenHandle});
    registerScreen(kScreenAchievements, {achievementsScreenSetup, achievementsScreenHandle});
    registerScreen(kScreenNews, {newsScreenSetup, newsScreenHandle});
    registerScreen(kScreenTrainerData, {trainerDataScreenSetup, trainerDataScreenHandle});
    registerScreen(kScreenJockeyData, {jockeyDataScreenSetup, jockeyDataScreenHandle});
    registerScreen(kScreenFeatureRaceHistory, {featureRaceHistoryScreenSetup, featureRaceHistoryScreenHandle});
    registerScreen(kScreenRaceDay, {raceDayScreenSetup, raceDayScreenHandle});
    registerScreen(kScreenRaceCard, {raceCardScreenSetup, raceCardScreenHandle});
    registerScreen(kScreenRaceResult, {raceResultScreenSetup, raceResultScreenHandle});
    registerScreen(kScreenFormCard, {formCardScreenSetup, formCardScreenHandle});
    registerScreen(kScreenBetSlip, {betSlipScreenSetup, betSlipScreenHandle});
    registerScreen(kScreenFormBook, {formBookScreenSetup, formBookScreenHandle});
    registerScreen(kScreenNewHorses, {newHorsesScreenSetup, newHorsesScreenHandle});
    registerScreen(kScreenMultipleBets, {multipleBetsScreenSetup, multipleBetsScreenHandle});
    // The auction runs its bidding from the frame timer, so its handler runs every frame.
    registerScreen(kScreenAuction, {auctionScreenSetup, auctionScreenHandle, nullptr, true});
    registerScreen(kScreenPaddock, {paddockScreenSetup, paddockScreenHandle});
    // The stable menu and the world map.
    registerScreen(kScreenStableMenu, {stableMenuScreenSetup, stableMenuScreenHandle});
    registerScreen(kScreenWorldMap, {worldMapScreenSetup, worldMapScreenHandle});
    registerScreen(kScreenStableUpgrades, {stableUpgradesScreenSetup, stableUpgradesScreenHandle});
    registerScreen(kScreenOutToGrass, {outToGrassScreenSetup, outToGrassScreenHandle});
    registerScreen(kScreenRaceFilter, {raceFilterScreenSetup, raceFilterScreenHandle});
    registerScreen(kScreenHorseTransfers, {horseTransfersScreenSetup, horseTransfersScreenHandle});
    registerScreen(kScreenHowToPlay, {howToPlayScreenSetup, howToPlayScreenHandle});
    registerScreen(kScreenJockeyFeedback, {jockeyFeedbackScreenSetup, jockeyFeedbackScreenHandle});
    // The result screen asks the feedback screen whether it has anything to show.
    g_jockeyFeedbackCheck = hasJockeyFeedback;
    registerScreen(kScreenRetainedJockeys, {retainedJockeysScreenSetup, retainedJockeysScreenHandle});
    registerScreen(kScreenTrainerRankings, {trainerRankingsScreenSetup, trainerRankingsScreenHandle});
    registerScreen(kScreenJockeyRankings, {jockeyRankingsScreenSetup, jockeyRankingsScreenHandle});
    registerScreen(kScreenOwnerRankings, {ownerRankingsScreenSetup, ownerRankingsScreenHandle});
    registerScreen(kScreenSeasonLeaders, {seasonLeadersScreenSetup, seasonLeadersScreenHandle});
    registerScreen(kScreenTipsters, {tipstersScreenSetup, tipstersScreenHandle});
    registerScreen(kScreenHallOfFame, {hallOfFameScreenSetup, hallOfFameScreenHandle});
    registerScreen(kScreenFinance, {financeScreenSetup, financeScreenHandle});
    registerScreen(kScreenAwards, {awardsScreenSetup, awardsScreenHandle});
    registerScreen(kScreenHorseRaceTable, {horseRaceTableScreenSetup, horseRaceTableScreenHandle});
    // The horse data page.
    registerScreen(kScreenHorseData, {horseDataScreenSetup, horseDataScreenHandle});
    registerScreen(kScreenHorseStatsHelp, {horseStatsHelpScreenSetup, horseStatsHelpScreenHandle});
    registerScreen(kScreenPlayerHorses, {playerHorsesScreenSetup, playerHorsesScreenHandle});
    registerScreen(kScreenCourseData, {courseDataScreenSetup, courseDataScreenHandle});
    registerScreen(kScreenHorseOptions, {horseOptionsScreenSetup, horseOptionsScreenHandle});
    registerFlatScreen();
    registerToolScreens();
    // The newspaper draws its hover highlights and runs the play clock every frame.
    registerScreen(kScreenTeletext, {paperScreenSetup, paperScreenHandle, paperBackPressed, true});
    registerScreen(kScreenBettingSlip, bettingSlipScreen());
    registerScreen(kScreenFootballCoupon, footballCouponScreen());
    registerScreen(kScreenFootballTables, footballTablesScreen());
    raceView().tvRaceShowFrame = gallopsOrRetroRaceViewFrame;
    // The stable screens: declarations, training and gallops.
    registerScreen(kScreenDeclarations, {declarationsScreenSetup, declarationsScreenHandle});
    registerScreen(kScreenTraining, {trainingScreenSetup, trainingScreenHandle});
    // The stable's business: the mailbox, the owners, breeding and the legends.
    registerScreen(kScreenMessages, {messagesScreenSetup, messagesScreenHandle});
    registerScreen(kScreenOwnerData, {ownerDataScreenSetup, ownerDataScreenHandle});
    registerScreen(kScreenBreedingData, {breedingDataScreenSetup, breedingDataScreenHandle});
    registerScreen(kScreenBreedingPairs, {breedingPairsScreenSetup, breedingPairsScreenHandle});
    registerScreen(kScreenLegends, {legendsScreenSetup, legendsScreenHandle});
    // The shell calls these screens for its turns, days, race view and menu bar.
    installScreenServices(&programScreens());
}
