// The hub's panels and place activities over a real betting game, driven through the window's
// events: the kebab house's menu, the beach's and the pub's card reveal with the pub's evening,
// the bed's sleep options, game over with its high-score file and the year's end. Each leaves
// screenshots in the GUI layouts 0, 1 and 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/gui/sprite.h"
#include "model/game/game_state.h"
#include "model/news/lifestyle_cards.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/world/world.h"
#include "screens/retro/retro_effects.h"
#include "tests/screens/activity_window.h"
#include "tests/screens/layout_child.h"
#include "tests/support/held_clock.h"

namespace {

using screentest::Activity;
using screentest::g_activityRun;

// ---- the rules without a window ---------------------------------------------------------------

TEST(PlaceActivityRules, PubEveningsTypingFontsAndPrices) {
    // Hours left count down to 25, one in the morning: 12 gives 13 and 24 gives 1. They set the
    // clock's pace: 10 or more hours go 3 minutes a step, 5 to 9 go 2, and 4 or fewer go 1, so a
    // long evening doesn't take proportionally longer to watch.
    const struct {
        int hour, hoursLeft, minutesPerStep;
    } evenings[] = {{12, 13, 3}, {15, 10, 3}, {16, 9, 2}, {20, 5, 2}, {21, 4, 1}, {23, 2, 1}, {24, 1, 1}};
    for (const auto& e : evenings) {
        EXPECT_EQ(pubHoursLeft(e.hour), e.hoursLeft) << "hour " << e.hour;
        EXPECT_EQ(pubMinutesPerStep(pubHoursLeft(e.hour)), e.minutesPerStep) << "hour " << e.hour;
    }
    // The first argument picks one of three wordings. With a single hour left, each wording has to
    // drop its plural, which the last two lines check for variants 2 and 0. The strings are
    // compared to the letter, trailing space included, because the card's text follows directly.
    EXPECT_EQ(pubIntroSentence(0, 4), "You stay in the pub untill closing time (aprox 4 hours). ");
    EXPECT_EQ(pubIntroSentence(1, 13), "You go to the pub for 13 hours untill chucking out time. ");
    EXPECT_EQ(pubIntroSentence(2, 1), "You walk to the pub and spend an hour or so before closing time. ");
    EXPECT_EQ(pubIntroSentence(0, 1), "You visit the pub for an hour or so untill closing time. ");

    // The typing stops at each space, comma and full stop, and at the end.
    const std::string story = "Sun, sea. Sand";
    // A length is the index of the next stop, so the stop itself is still unseen. In this story
    // the comma is at 3, a space at 4, the full stop at 8 and a space at 9; 14 is the whole text.
    std::vector<int> steps;
    // Each result is fed back in as the next start. The loop ends only because the function moves
    // forward on every call; returning the same length twice would hang the test here.
    for (int n = 1; n < static_cast<int>(story.size());) steps.push_back(n = nextRevealLength(story, n));
    EXPECT_EQ(steps, (std::vector<int>{3, 4, 8, 9, 14}));
    EXPECT_EQ(nextRevealLength("", 1), 0);

    // The two values sit on either side of the switch: 420 still gets font 92, and 421 is the
    // first to get 38.
    EXPECT_EQ(beachCardFont(420), 92);
    EXPECT_EQ(beachCardFont(421), 38);

    // A menu's rows: 32 apart a sixth down the window while they fit; a long one closes up, then
    // starts higher, its last row's bottom line (96 below the title) kept inside the window.
    const struct {
        // Worked from the 768 window: the top is 768 / 6 = 128 and the last line may reach 758. 17
        // rows end at 128 + 96 + 16 * 32 = 736 and keep step 32; 18 would end at 768, so they
        // close up to 31 and end at 751. 20 rows get (758 - 224) / 19 = 28. 40 rows would need 13,
        // below the smallest step of 22, so the top rises to 0.
        int items, height, top, step;
    } menus[] = {{3, 768, 128, 32}, {17, 768, 128, 32}, {18, 768, 128, 31}, {20, 768, 128, 28}, {20, 720, 120, 26},
                 {40, 768, 0, 22}, {1, 300, 50, 32}};
    for (const auto& m : menus) {
        const MenuLayout got = menuLayout(m.items, m.height, 22);
        EXPECT_EQ(got.top, m.top) << m.items << " items in " << m.height;
        EXPECT_EQ(got.step, m.step) << m.items << " items in " << m.height;
        // The 40-row menu is left out because even from the top, at the smallest step, its last
        // line is at 96 + 39 * 22 = 954, past a 768 window.
        if (m.items < 40) { EXPECT_LE(got.top + 96 + (m.items - 1) * got.step, m.height - 10); }
    }

    // Prices below a pound in whole pence, rounded (0.29 is held as 0.28999...).
    const std::string sign = GameFacade::currencySymbol();
    // Cutting off the fraction instead of rounding would turn 0.29 into 28p. From a pound up, the
    // price has the currency sign and two decimals.
    EXPECT_EQ(menuPriceText(0.92f), "92p");
    EXPECT_EQ(menuPriceText(0.29f), "29p");
    EXPECT_EQ(menuPriceText(0.57f), "57p");
    EXPECT_EQ(menuPriceText(1.5f), sign + "1.50");
    EXPECT_EQ(menuPriceText(2.99f), sign + "2.99");
}

TEST(LifePanelRules, HealthIconBlinksOnlyWhenLowAndRaisedStatsBlinkForSixSeconds) {
    // The cases stand on both sides of each limit. Up to 5 the icon is health2, from 6 it is
    // health1, and up to 25 either one is drawn only in the blink phase. From 26 the icon is there
    // in both phases.
    const struct {
        int health;
        bool blink;
        const char* icon;   // nullptr: none this phase
    } cases[] = {
        {5, true, "gfx/oldschool/stats/health2.png"}, {5, false, nullptr},
        {0, true, "gfx/oldschool/stats/health2.png"}, {6, true, "gfx/oldschool/stats/health1.png"},
        {6, false, nullptr},                          {25, false, nullptr},
        {26, true, "gfx/oldschool/stats/health1.png"}, {26, false, "gfx/oldschool/stats/health1.png"},
    };
    for (const auto& c : cases) {
        // A null result means no icon is drawn. It is turned into "none" before comparing, since a
        // std::string can't be built from a null pointer and comparing the raw pointers would
        // compare addresses, not names.
        const char* icon = healthIconFile(c.health, c.blink);
        EXPECT_EQ(icon == nullptr ? std::string("none") : std::string(icon), c.icon ? std::string(c.icon) : "none")
            << "health " << c.health << (c.blink ? " blink" : " steady");
    }
    // The limits are checked from both sides: mood3 up to 80, mood1 from 81 to 179, mood2 from
    // 180.
    EXPECT_STREQ(moodIconFile(80), "gfx/oldschool/stats/mood3.png");
    EXPECT_STREQ(moodIconFile(81), "gfx/oldschool/stats/mood1.png");
    EXPECT_STREQ(moodIconFile(179), "gfx/oldschool/stats/mood1.png");
    EXPECT_STREQ(moodIconFile(180), "gfx/oldschool/stats/mood2.png");

    // The activity state is global, so it is emptied first; flags or a stamp left by another test
    // would change what is hidden.
    g_activity = ActivityState{};
    markStatsChanged({ActivityState::kMoney, ActivityState::kDrink});
    EXPECT_TRUE(statHidden(ActivityState::kMoney, false));
    EXPECT_FALSE(statHidden(ActivityState::kMoney, true)) << "shown in the blink phases";
    EXPECT_FALSE(statHidden(ActivityState::kMood, false)) << "a value not raised stays";
    // The stamp is moved back by the whole blink time, so the next query finds the time used up
    // without the test having to wait.
    g_activity.statChangeTime = KMiscTools::getMilliseconds() - kStatBlinkMilliseconds;
    // This query also does the clearing that the next line checks, so the two can't change places.
    // A stamp of 0 stands for no blinking in progress.
    EXPECT_FALSE(statHidden(ActivityState::kMoney, false));
    EXPECT_EQ(g_activity.statChangeTime, 0u) << "an old stamp is cleared";
    // Restarting sets a fresh stamp but drops the flags. kDrink was flagged above and had not been
    // cleared by name, so it shows that the flags go too.
    restartStatChanges();
    EXPECT_FALSE(statHidden(ActivityState::kDrink, false)) << "a card clears every flag";
    EXPECT_NE(g_activity.statChangeTime, 0u);
}

// ---- the places in the window -----------------------------------------------------------------

class RetroActivities : public screentest::ActivityWindow {
protected:
    // The same sixth of the window that menuLayout uses as the top of a menu that fits.
    static int menuTop() { return g_gameHeight / 6; }
    // The middle of the k-th menu row (the row's y is its bottom line).
    static void clickMenuRow(int k) {
        // Rows count from 1 and are taken to be 32 apart, so this helper suits only menus short
        // enough not to close up. In a 768 high window row 1 is clicked at 128 + 96 - 15 = 209 and
        // row 2 at 241.
        g_gui->stopSound(10);   // a click waits while the menu's own sound plays
        clickAt(g_gameWidth / 2 - 270 + 100, menuTop() + 96 + (k - 1) * 32 - 15);
    }
    static int shopMilestones() { return GameFacade::achievementsReached(GameFacade::playerTrainerId(1)); }

    // "< RETURN TO FLAT >" on the card, where the reveal draws it.
    static void clickReturnToFlat() {
        Sprite face;
        // A failed assertion here ends only this helper, not the test that called it; the test
        // then goes on without the click and fails at its check of left().
        ASSERT_TRUE(face.load("gfx/oldschool/cardsx4b.png", 255));
        // The font has to be set before measuring, because the text's width depends on it.
        g_gui->setFont(38);
        const int w = g_gui->textWidth("< RETURN TO FLAT >");
        const int bottom = g_gameHeight / 6 + face.height();
        // The position follows the card's current x, so the pack must have finished sliding in
        // before this is called.
        clickAt(g_flat.cardPanelX + (face.width() - w) / 2 + w / 2, bottom - 20);
    }
    // The amounts cover a gain, a loss and no change, so a test can tell which of them make a
    // value blink. Cash is in pence: 250 takes 5000 to 5250.
    static gc::lifestyleCard handMadeCard(std::string text) {
        gc::lifestyleCard card;
        card.text = std::move(text);
        card.drinkAdd = 20;
        card.foodAdd = -10;
        card.happyAdd = 16;
        card.healthAdd = 0;
        card.cashAdd = 250;
        card.hoursLost = 1;
        card.isGood = 1;
        return card;
    }
};

TEST_F(RetroActivities, KebabHouseSellsWhatThePlayerCanAffordAndAwardsTheWholeMenu) {
    // The menu and the player's milestones are shared state that the cases overwrite. Both are
    // copied by value here: the milestones are put back before each case, so an award in one can't
    // hide the award in the next, and the menu at the end.
    const std::vector<gc::babHouseItem> served = gLifestyleCards.menu;
    gc::milestonesRecord* milestones = GameFacade::playerTrainer(1)->milestonesRecordOf();
    ASSERT_NE(milestones, nullptr);
    const gc::milestonesRecord unreached = *milestones;
    ASSERT_GE(served.size(), 3u) << "the built data's menu";
    const struct Case {
        const char* what;
        std::vector<gc::babHouseItem> menu;
        std::int64_t cash;
        std::vector<int> clicks;
        // With three items the award is due at the second click, while the last item is still
        // uneaten; a menu of one awards at its only item.
        int awardedAfter;   // click number (1-based) that awards the whole menu; 0 none
    } cases[] = {
        {"one item", {{"Doner", 600, 2.5f}}, 10000, {1}, 1},
        {"every item but the last", {{"Doner", 600, 2.5f}, {"Chips", 300, 1.2f}, {"Cola", 90, 0.8f}}, 10000, {1, 2}, 2},
        {"one of three", {{"Doner", 600, 2.5f}, {"Chips", 300, 1.2f}, {"Cola", 90, 0.8f}}, 10000, {2}, 0},
        {"unaffordable", {{"Doner", 600, 2.5f}}, 249, {1}, 0},
    };
    // The last case is a penny short: the item costs 250 and the player holds 249, so the click
    // must change neither cash, food, drink nor the eaten flag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gLifestyleCards.menu = c.menu;
        gLifestyleCards.food = 40;
        gLifestyleCards.drink = 40;
        // The eaten flags belong to the previous menu, whose size may differ. They are emptied
        // before the panel is shown, which builds them again to fit the new one.
        clearEatenItems();
        setCash(c.cash);
        *milestones = unreached;
        const int milestonesBefore = shopMilestones();
        show(Activity::kFood);
        ASSERT_EQ(g_activity.eatenItems.size(), c.menu.size()) << "rebuilt with the menu's size";
        std::int64_t cash = c.cash;
        for (std::size_t n = 0; n < c.clicks.size(); ++n) {
            const int k = c.clicks[n];
            const gc::babHouseItem& item = c.menu[static_cast<std::size_t>(k - 1)];
            const int food = GameFacade::lifeValue1(), drink = GameFacade::lifeValue0();
            clickMenuRow(k);
            // Pounds are rounded to whole pence as the expected price: 1.2 gives 120. The test
            // keeps its own running balance, so in the second case 10000 falls to 9750 and then
            // 9630.
            const bool affordable = cash >= static_cast<std::int64_t>(item.price * 100 + 0.5f);
            if (affordable) {
                cash -= static_cast<std::int64_t>(item.price * 100 + 0.5f);
                EXPECT_TRUE(g_activity.eatenItems[static_cast<std::size_t>(k - 1)]) << item.name;
                // The two values are compared as a pair, because an item may change only one of
                // them.
                EXPECT_NE(std::make_pair(food, drink), std::make_pair(GameFacade::lifeValue1(), GameFacade::lifeValue0()))
                    << item.name << " was eaten";
            } else {
                EXPECT_FALSE(g_activity.eatenItems[static_cast<std::size_t>(k - 1)]);
                EXPECT_EQ(GameFacade::lifeValue1(), food);
                EXPECT_EQ(GameFacade::lifeValue0(), drink);
            }
            EXPECT_EQ(GameFacade::playerCash(1), cash) << "after click " << n + 1;
            const bool awarded = c.awardedAfter != 0 && static_cast<int>(n) + 1 >= c.awardedAfter;
            EXPECT_EQ(shopMilestones(), milestonesBefore + (awarded ? 1 : 0)) << "after click " << n + 1;
        }
        EXPECT_EQ(left(), 0) << "a chosen item is never taken for leaving";
    }
    // The back key leaves.
    EXPECT_EQ(g_flat.placeState, kVisitAtPlace);
    // The check before this line shows that the state really is changed by the key.
    pressEscape();
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(g_flat.placeState, kVisitReturning);
    gLifestyleCards.menu = served;
}

TEST_F(RetroActivities, TheBeachCardIsTypedAppliedAndShownUntilThePlayerGoesHome) {
    setClock(14, 0);
    gLifestyleCards.drink = 100;
    gLifestyleCards.food = 100;
    gLifestyleCards.happy = 100;
    setCash(5000);
    const gc::lifestyleCard card = handMadeCard("You paddle, find a coin in the sand, and buy a drink.");
    // Only the card's address is stored, so the card has to live as long as the visit that draws
    // it.
    g_activity.beachCard = &card;
    resetBeachVisit();
    show(Activity::kBeach);
    const int start = clockMinutes();
    // The pack slides in 5 pixels a frame, then the card moves on until it is centred.
    ASSERT_TRUE(framesUntil([] { return g_activity.beach.slideDone; }, 200));
    ASSERT_TRUE(framesUntil([] { return g_activity.beach.counter > 0; }, 400, &g_activity.beach));
    // The counter starts only once the text is fully typed, so its first value above 0 is the
    // moment to check the length.
    EXPECT_EQ(g_activity.beach.revealedLength, static_cast<int>(card.text.size()));
    EXPECT_EQ(GameFacade::playerCash(1), 5000) << "nothing applied while the counter runs";
    // The counter at 101 marks the card as applied. Until then the player's values must stay as
    // they were, which the cash check above samples.
    ASSERT_TRUE(framesUntil([] { return g_activity.beach.counter == 101; }, 150));
    EXPECT_EQ(GameFacade::playerCash(1), 5250);
    // From 100 each, the card's +20, -10 and +16 give 120, 90 and 116, which also shows the order
    // of the three life values: drink, food, mood.
    EXPECT_EQ(GameFacade::lifeValue0(), 120);
    EXPECT_EQ(GameFacade::lifeValue1(), 90);
    EXPECT_EQ(GameFacade::lifeValue2(), 116);
    EXPECT_EQ(clockMinutes() - start, 60) << "the card's hour passed";
    EXPECT_TRUE(GameFacade::cardAppliedToday());
    frame();
    // The gains blink in the stats panel; the loss does not.
    EXPECT_TRUE(g_activity.statBlink[ActivityState::kDrink]);
    EXPECT_TRUE(g_activity.statBlink[ActivityState::kMoney]);
    EXPECT_TRUE(g_activity.statBlink[ActivityState::kMood]);
    EXPECT_FALSE(g_activity.statBlink[ActivityState::kFood]);
    EXPECT_FALSE(g_activity.statBlink[ActivityState::kHealth]);
    EXPECT_TRUE(statChangeRecent());
    EXPECT_EQ(left(), 0);
    clickReturnToFlat();
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(g_flat.placeState, kVisitReturning);
    // The pack is back off the left edge, ready to slide in for the next visit.
    EXPECT_EQ(g_flat.cardPanelX, -550);
    EXPECT_EQ(g_activity.beach.counter, 0) << "the end of a visit resets the beach";
    EXPECT_EQ(GameFacade::playerCash(1), 5250) << "applied once";
}

TEST_F(RetroActivities, ThePubEveningPassesTheClockBuysADrinkEachHourAndClosesAfterMidnight) {
    const struct Case {
        int hour, minute;
        std::int64_t cash;
        int hoursLeft, minutesPerStep;
        bool skint;
        // A drink costs 92 and is bought as the hour changes before midnight. From 12:05 that is
        // 13:00 to 23:00, 11 drinks for 1012. From 21:30 it happens at 22:00 and 23:00, but 100
        // pays for one drink and leaves 8.
        int drinks;   // drinks paid for
    } cases[] = {
        {12, 5, 100000, 13, 3, false, 11},
        {21, 30, 100, 4, 1, true, 1},   // two hours rise before midnight; one drink is affordable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        setClock(c.hour, c.minute);
        setCash(c.cash);
        resetPubVisit();
        // Flags from the previous evening are cleared, so those checked after closing were raised
        // by this one.
        g_activity.statBlink.fill(false);
        g_flat.cardPanelX = 45;   // the pack's slide is the beach test's
        show(Activity::kPub);
        EXPECT_EQ(g_activity.hoursLeft, c.hoursLeft);
        EXPECT_EQ(g_activity.minutesPerStep, c.minutesPerStep);
        EXPECT_EQ(g_activity.skint, c.skint);
        // The minute is kept now because the pub sets it to 0 on closing, and the later checks
        // still need it.
        const int closing = g_activity.closingMinute;
        EXPECT_GE(closing, 1);
        EXPECT_LE(closing, 45);
        ASSERT_NE(g_activity.pubCard, nullptr);
        // Any of the three intros may have been picked. Searching backwards from position 0 can
        // match only at the very start, so this tests that the text begins with the intro.
        EXPECT_EQ(g_activity.pubText.rfind(pubIntroSentence(0, c.hoursLeft), 0) == 0 ||
                      g_activity.pubText.rfind(pubIntroSentence(1, c.hoursLeft), 0) == 0 ||
                      g_activity.pubText.rfind(pubIntroSentence(2, c.hoursLeft), 0) == 0,
                  true)
            << g_activity.pubText;
        const int start = clockMinutes();
        bool countedEarly = false;
        ASSERT_TRUE(framesUntil(
            [&] {
                // Checked each time the condition is asked, not just at the end, so a counter that
                // ran before closing and was reset later would still be caught.
                countedEarly |= g_activity.closingMinute != 0 && g_activity.pub.counter != 0;
                return g_activity.closingMinute == 0;
            },
            400, &g_activity.pub));
        EXPECT_FALSE(countedEarly) << "the card waits for closing time";
        EXPECT_EQ(g_activity.pub.revealedLength, static_cast<int>(g_activity.pubText.size())) << "typed meanwhile";
        const int now = clockMinutes();
        EXPECT_LT(now, 60) << "closed after midnight";
        EXPECT_GE(now, closing);
        // The clock moves in whole steps and can jump past the closing minute, but by less than
        // one step. From 12:05 in threes it reaches 0:02 and then 0:05, so a closing minute of 4
        // is met at 0:05.
        EXPECT_LT(now, closing + c.minutesPerStep);
        // The clock has wrapped at midnight, so a day is added: 5 + 1440 - 725 = 720 minutes,
        // which is 240 steps of 3.
        EXPECT_EQ(g_activity.pubMinutes, now + 24 * 60 - start);
        EXPECT_EQ(g_activity.pubMinutes % c.minutesPerStep, 0);
        EXPECT_EQ(GameFacade::playerCash(1), c.cash - 92 * c.drinks);
        // Cash has gone down here, yet its flag is expected to be set, unlike the beach, where the
        // fall in food raises none.
        EXPECT_TRUE(g_activity.statBlink[ActivityState::kMoney]);
        EXPECT_TRUE(g_activity.statBlink[ActivityState::kDrink]);
        EXPECT_TRUE(g_activity.statBlink[ActivityState::kFood]);

        // Once closed the card is applied and the player can go home.
        ASSERT_TRUE(framesUntil([] { return g_activity.pub.counter == 101; }, 400, &g_activity.pub));
        frame();
        clickReturnToFlat();
        EXPECT_EQ(left(), 1);
        EXPECT_EQ(g_flat.placeState, kVisitReturning);
        EXPECT_EQ(g_activity.hoursLeft, 0) << "the next visit is set up afresh";
        // Going home left the state at returning; the next case has to begin at the place again.
        g_flat.placeState = kVisitAtPlace;
    }
}

TEST_F(RetroActivities, PubClosingMinutesCoverOneToFortyFive) {
    std::set<int> seen;
    // If the 45 minutes are equally likely, 600 evenings miss at least one of them about once in
    // 16,000 runs, so fewer rounds would make this test fail by chance more often.
    for (int n = 0; n < 600; ++n) {
        setClock(20, 0);
        resetPubVisit();
        drawPubVisit(true);
        seen.insert(g_activity.closingMinute);
    }
    // The set is sorted, so its ends are the smallest and largest minute. With 45 different values
    // between 1 and 45 there can be no gap.
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 45);
    EXPECT_EQ(seen.size(), 45u);
}

TEST_F(RetroActivities, SleepOptionsRestTheChosenHoursOrUntilTheNextMidday) {
    const struct {
        int row;
        int minutesLater;   // -1: the next day at 11:58
    } cases[] = {{1, 60}, {2, 240}, {3, 480}, {4, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row));
        // Everything the click changes is set again for each row. The day is read inside the loop
        // as well, since the last row moves it on.
        setClock(12, 0);
        g_flat.place = kPlaceBed;
        g_flat.placeState = kVisitAtPlace;
        g_flat.walkerStanding = false;
        const int day = GameFacade::currentDay();
        show(Activity::kBed);
        const int b = g_gameHeight / 6;
        // The options are 40 apart, counted from 1, and the 12 puts the click inside the row. Row
        // 4 is therefore 172 below the top.
        clickAt(g_gameWidth / 2 - 200, b + 40 * c.row + 12);
        EXPECT_EQ(left(), 1);
        EXPECT_TRUE(g_flat.walkerStanding);
        EXPECT_EQ(g_flat.placeState, kVisitReturning);
        if (c.minutesLater >= 0) {
            EXPECT_EQ(clockMinutes(), 12 * 60 + c.minutesLater);
            EXPECT_EQ(GameFacade::currentDay(), day);
        } else {
            EXPECT_EQ(clockMinutes(), 11 * 60 + 58);
            EXPECT_EQ(GameFacade::currentDay(), day + 1);
        }
    }
    // Below the last option nothing is chosen.
    g_flat.placeState = kVisitAtPlace;
    setClock(12, 0);
    show(Activity::kBed);
    // 205 is 33 below the point clicked for row 4, where no option is left. Neither the clock nor
    // the visit may change.
    clickAt(g_gameWidth / 2 - 200, g_gameHeight / 6 + 205);
    EXPECT_EQ(left(), 0);
    EXPECT_EQ(clockMinutes(), 12 * 60);
}

TEST_F(RetroActivities, SleepingIntoTheSeasonsEndLeavesTheYearSurvivedToFollow) {
    setClock(20, 0);
    // With today set to the season's last day, sleeping until the next midday steps past the end.
    // The bed then hands over to the year-survived panel by changing the place, without leaving.
    gGame.today = gWorld.seasonEnd();
    g_flat.place = kPlaceBed;
    show(Activity::kBed);
    clickAt(g_gameWidth / 2 - 200, g_gameHeight / 6 + 40 * 4 + 12);
    EXPECT_EQ(left(), 0) << "the year-survived panel follows in the same visit";
    EXPECT_EQ(g_flat.place, kPlaceYearSurvived);
    EXPECT_EQ(g_flat.placeState, kVisitAtPlace);

    show(Activity::kYearSurvived);
    clickAt(g_gameWidth / 2, g_gameHeight / 5 + 170);
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(g_flat.placeState, kVisitReturning);
}

TEST_F(RetroActivities, TheGiroArrivesOverSevenSecondsThenShowsItsDaysLeft) {
    show(Activity::kFood);
    ASSERT_GE(GameFacade::daysUntilGiro(), 1);
    // The clock is held and stepped to either side of the seven seconds: the panel's first
    // drawing loads its pictures, which on a busy machine takes a span of its own.
    const testsupport::HeldClock clock;
    drawGiroPanel(true);
    // The stamp doubles as the running flag: it is non-zero while the giro arrives and 0 once it
    // has ended. Drawing again must keep the first stamp, or the animation would start over with
    // every frame.
    const std::uint32_t started = g_activity.giroAnimStart;
    EXPECT_NE(started, 0u);
    drawGiroPanel(false);
    EXPECT_EQ(g_activity.giroAnimStart, started) << "still running";
    // 6999 milliseconds is the last moment still running; one more makes 7000 and the next drawing
    // ends it.
    clock.step(6999);
    drawGiroPanel(false);
    EXPECT_NE(g_activity.giroAnimStart, 0u);
    clock.step(1);
    drawGiroPanel(false);
    EXPECT_EQ(g_activity.giroAnimStart, 0u) << "ended at seven seconds";
}

TEST_F(RetroActivities, GameOverQuitWritesTheScoreToTheHighScoreFile) {
    // An empty list makes the file's size predictable: a 4-byte count and a single 16-byte record.
    gLifestyleCards.highScores.clear();
    const int score = GameFacade::lifeSimScore(1);
    show(Activity::kGameOver);
    const int y0 = g_gameHeight / 4;
    clickAt(g_gameWidth / 2, y0 + 20);   // on GAME OVER: nothing
    EXPECT_EQ(left(), 0);
    clickAt(g_gameWidth / 2, y0 + 270);
    EXPECT_EQ(left(), 1);
    const std::filesystem::path file = std::filesystem::path(dataFolder()) / "saves" / "highs.dat";
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The size is asserted before any byte is read, so the offsets below stay inside the string. A
    // file that couldn't be opened gives no bytes and stops the test here.
    ASSERT_EQ(bytes.size(), 4u + 16u) << file;
    // The lowest byte comes first in the file, so the loop starts from the highest: 01 00 00 00
    // gives 1. Without the cast to unsigned char, a byte of 0x80 or more could be sign-extended
    // and spoil the bytes above it.
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(b)]);
        return static_cast<int>(v);
    };
    EXPECT_EQ(word(0), 1);
    EXPECT_EQ(bytes.substr(4, 4), std::string(4, '\0')) << "no initials";
    // The record starts at 4 with its initials, so the score follows at 8.
    EXPECT_EQ(word(8), score);
}

TEST_F(RetroActivities, YearSurvivedContinuesHome) {
    show(Activity::kYearSurvived);
    g_gui->setFont(57);
    clickAt(g_gameWidth / 2, g_gameHeight / 5 + 170);
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(g_flat.placeState, kVisitReturning);
    // While returning nothing more is offered.
    g_activityRun.leftCount = 0;
    // No show() comes between the two clicks, so the count was put back by hand; it would
    // otherwise still hold the first leaving.
    clickAt(g_gameWidth / 2, g_gameHeight / 5 + 170);
    EXPECT_EQ(left(), 0);
}

// ---- screenshots in the three layouts ---------------------------------------------------------

constexpr const char* kShots[] = {"kebab_menu", "beach_card", "beach_long_card", "pub_card", "bed_options",
                                  "game_over", "year_survived", "stats_critical"};

// These names must match the ones the child test passes when it takes its pictures. A shot added
// there is not checked until it is listed in kShots, and a name listed without a shot fails in
// every layout.
std::filesystem::path shotPath(const char* what, int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / screentest::activityShotName(what, layout);
}

class RetroActivityLayouts : public screentest::EachLayout {};

TEST_P(RetroActivityLayouts, EachPlaceIsShotInTheLayout) {
    // The shell's result is non-zero when the program isn't found, and the test is then skipped
    // instead of failing.
    if (std::system("command -v Xvfb > /dev/null") != 0) GTEST_SKIP() << "needs Xvfb";
    // The variable is set for a child process; without this check a child that ran this test would
    // start children of its own.
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    const screentest::LayoutDisplay& c = screentest::kLayoutDisplays[GetParam()];
    // Old pictures are removed first, so one left by an earlier run can't pass for a new one.
    // Removing a file that isn't there is no error.
    for (const char* s : kShots) std::filesystem::remove(shotPath(s, c.layout));
    EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "RetroActivityLayoutChild.DISABLED_ShotsInThisLayout"), 0)
        << "layout " << c.layout;
    for (const char* s : kShots) EXPECT_TRUE(std::filesystem::exists(shotPath(s, c.layout))) << shotPath(s, c.layout);
}
CORVANEL_EACH_LAYOUT(RetroActivityLayouts);

// Its own suite name lets the parent's filter pick out this one test, while the clicking helpers
// are inherited.
class RetroActivityLayoutChild : public RetroActivities {};

// The DISABLED_ prefix keeps googletest from running it in an ordinary run; it depends on the
// display and the variable the parent sets up.
TEST_F(RetroActivityLayoutChild, DISABLED_ShotsInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroActivityLayouts";
    const int layout = std::atoi(expected);
    // The window must really be in the layout asked for, or the pictures would be saved under
    // another layout's name.
    ASSERT_EQ(g_gui->screenClass(), layout);
    setClock(14, 20);
    gLifestyleCards.drink = 150;
    gLifestyleCards.food = 90;
    gLifestyleCards.happy = 200;
    gLifestyleCards.health = 120;

    show(Activity::kFood);
    // The pointer rests on the second row, at the point clickMenuRow(2) would use, but isn't
    // pressed, so nothing is bought.
    pushMouse(g_gameWidth / 2 - 170, menuTop() + 96 + 32 - 15, 0);
    frame();
    frame(screentest::activityShotName("kebab_menu", layout));

    const gc::lifestyleCard shortCard = handMadeCard("You paddle, find a coin in the sand, and buy a drink.");
    // The sentence is 61 characters long: seven make 427, still not above 430, so an eighth brings
    // it to 488, well past the 420 where the card's font changes.
    std::string longText;
    while (longText.size() <= 430) longText += "The tide goes out, the gulls circle and the deckchairs fill. ";
    const gc::lifestyleCard longCard = handMadeCard(longText);
    const struct {
        const gc::lifestyleCard* card;
        const char* shot;
    } beaches[] = {{&shortCard, "beach_card"}, {&longCard, "beach_long_card"}};
    for (const auto& b : beaches) {
        g_activity.beachCard = b.card;
        resetBeachVisit();
        // The back key at the end of a pass leaves the state at returning, so it is set again for
        // the next card.
        g_flat.placeState = kVisitAtPlace;
        show(Activity::kBeach);
        // One wait covers the slide, the typing and the counter, so its limit is larger than those
        // in the beach test.
        ASSERT_TRUE(framesUntil([] { return g_activity.beach.counter == 101; }, 800, &g_activity.beach));
        frame();
        frame(screentest::activityShotName(b.shot, layout));
        pressEscape();
        EXPECT_EQ(left(), 1) << "the back key leaves the beach";
    }

    // A late start keeps the evening short: the pace is one minute a step and only 23:00 falls
    // before midnight.
    setClock(22, 40);
    resetPubVisit();
    g_flat.placeState = kVisitAtPlace;
    show(Activity::kPub);
    ASSERT_TRUE(framesUntil([] { return g_activity.pub.counter == 101; }, 800, &g_activity.pub));
    frame();
    frame(screentest::activityShotName("pub_card", layout));

    // The pub has run the clock past midnight, so the afternoon is set again for the bed.
    setClock(14, 20);
    g_flat.placeState = kVisitAtPlace;
    show(Activity::kBed);
    pushMouse(g_gameWidth / 2 - 200, g_gameHeight / 6 + 40 * 2 + 12, 0);
    frame();
    frame(screentest::activityShotName("bed_options", layout));

    gLifestyleCards.highScores.clear();
    show(Activity::kGameOver);
    // The pointer lies where the game-over test clicks to quit, but without a press, so no score
    // is written.
    pushMouse(g_gameWidth / 2, g_gameHeight / 4 + 270, 0);
    frame();
    frame(screentest::activityShotName("game_over", layout));

    g_flat.placeState = kVisitAtPlace;
    show(Activity::kYearSurvived);
    frame(screentest::activityShotName("year_survived", layout));

    // The critical health icon in a blink phase, with raised values over the bed's options.
    gLifestyleCards.health = 5;
    show(Activity::kBed);
    frame(screentest::activityShotName("stats_critical", layout));
}

}  // namespace
