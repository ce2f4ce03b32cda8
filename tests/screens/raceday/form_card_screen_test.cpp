// The form card screen after races run through the hub: every card of the book ("*") with the
// race just recorded first and paging by the buttons, a card by number without paging, a horse's
// cards by name, and a search that finds nothing.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/general_settings.h"
#include "facade/game_facade.h"
#include "model/rules/entry_checks.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/form_card_screen.h"
#include "tests/screens/race_day_fixture.h"
#include "tests/support/drawn_texts.h"

namespace {

using screentest::RaceDayWindow;

// The static helpers work on the screen's globals. Each test runs a race, reads the expected card
// through GameFacade and compares it with what formCardView() holds after opening.
class FormCard : public RaceDayWindow {
protected:
    // The request is made before the screen opens. The tests pass a name with -1 to search and a
    // null name with a number to ask for one card. A failed ASSERT here returns only from this
    // helper, so the calling test goes on.
    static void openWith(const char* name, std::int32_t number) {
        requestFormCard(name, number);
        open(kScreenFormCard);
        ASSERT_EQ(g_screenId, kScreenFormCard);
    }
    static void expectShown(const gc::RaceCardView& card) {
        const gc::RaceCardView& shown = formCardView();
        EXPECT_EQ(shown.courseNumber, card.courseNumber);
        EXPECT_EQ(shown.dayOfYear, card.dayOfYear);
        EXPECT_EQ(shown.raceNumber, card.raceNumber);
        EXPECT_EQ(shown.runners, card.runners);
        // Names are compared by finishing place, counted from 1: if finishOrder[1] is 7,
        // horseName[7] is the winner. The second bound keeps p within the card's capacity.
        for (int p = 1; p <= card.runners && p <= gc::RaceCardView::kRunners; ++p)
            EXPECT_EQ(shown.horseName[static_cast<std::size_t>(shown.finishOrder[static_cast<std::size_t>(p)])],
                      card.horseName[static_cast<std::size_t>(card.finishOrder[static_cast<std::size_t>(p)])])
                << p;
    }
};

TEST_F(FormCard, EveryCardShowsTheRaceJustRunFirstAndPagesByNumber) {
    runCurrentRace();
    const int cards = GameFacade::formCardCount();
    // The test also reads card cards - 1 and pages back to it, so one card would not do.
    ASSERT_GE(cards, 2);
    gc::RaceCardView latest, before;
    ASSERT_TRUE(GameFacade::getFormCard(cards, &latest, false));
    ASSERT_TRUE(GameFacade::getFormCard(cards - 1, &before, false));
    openWith("*", -1);
    EXPECT_EQ(g_formCardSearchCount, cards);
    // Numbers rise with age reversed, the newest card standing last. Since "*" matches every card,
    // the position in the search equals the card's number here.
    EXPECT_EQ(g_formCardPosition, cards);
    expectShown(latest);
    // The whole field fits: every runner drawn, no page buttons.
    if (latest.runners <= 14) {
        EXPECT_EQ(g_formCardLastRow, latest.runners);
        EXPECT_FALSE(g_gui->hasButton(kButtonFormCardPageDown));
    }
    EXPECT_FALSE(g_gui->hasButton(kButtonFormCardPageUp));
    // At the newest card only "previous" is active.
    EXPECT_EQ(g_gui->buttonState(kButtonPreviousFormCard), 4);
    EXPECT_EQ(g_gui->buttonState(kButtonNextFormCard), 2);
    frame("form_card.png");
    ASSERT_TRUE(clickButton(kButtonPreviousFormCard));
    settle();
    EXPECT_EQ(g_formCardPosition, cards - 1);
    expectShown(before);
    EXPECT_EQ(g_gui->buttonState(kButtonNextFormCard), 4);
    // One step back and one forward must cancel out: with 12 cards the position goes 12, 11, 12.
    ASSERT_TRUE(clickButton(kButtonNextFormCard));
    settle();
    EXPECT_EQ(g_formCardPosition, cards);
    expectShown(latest);
}

TEST_F(FormCard, ACardByNumberShowsNoPaging) {
    runCurrentRace();
    const int number = GameFacade::formCardCount();
    gc::RaceCardView card;
    ASSERT_TRUE(GameFacade::getFormCard(number, &card, false));
    openWith(nullptr, number);
    expectShown(card);
    // A zero count tells a card asked for by number from a search that matched one card.
    EXPECT_EQ(g_formCardSearchCount, 0);
    // The button may exist as long as its state is below 4. hasButton() comes first so that the
    // state is asked only of a button that is there.
    EXPECT_FALSE(g_gui->hasButton(kButtonPreviousFormCard) && g_gui->buttonState(kButtonPreviousFormCard) >= 4);
    EXPECT_FALSE(g_gui->hasButton(kButtonNextFormCard) && g_gui->buttonState(kButtonNextFormCard) >= 4);
}

TEST_F(FormCard, AHorsesCardsByNameShowItsNewestRun) {
    runCurrentRace();
    gc::RaceCardView latest;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&latest));
    const std::string winner = latest.horseName[static_cast<std::size_t>(latest.finishOrder[1])];
    ASSERT_FALSE(winner.empty());
    openWith(winner.c_str(), -1);
    // The winner may have cards from earlier races too, so the count is only bounded from below.
    ASSERT_GE(g_formCardSearchCount, 1);
    EXPECT_EQ(g_formCardPosition, g_formCardSearchCount);
    expectShown(latest);
}

// A horse's cards say whose form they are; the race's class reads as the card and the television
// name it ("Class 4", never "Fair class" beside it); its time reads minutes, two-digit seconds
// and hundredths.
TEST_F(FormCard, AHorsesCardSaysWhoseItIsAndReadsAsTheCardAndTelevisionDo) {
    runCurrentRace();
    gc::RaceCardView latest;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&latest));
    const std::string winner = latest.horseName[static_cast<std::size_t>(latest.finishOrder[1])];
    ASSERT_FALSE(winner.empty());
    // The recorder is created ahead of openWith() so that it is in place when the screen draws.
    testsupport::DrawnTexts drawn;
    openWith(winner.c_str(), -1);
    frame("form_card_of_horse.png");
    bool named = false, timed = false, titled = false;
    for (const testsupport::DrawnText& t : drawn.all()) {
        if (t.text == "Form of " + winner) named = true;
        // Minutes are optional, but after them the seconds need two digits: "Time 1:12.45)" and
        // "Time 58.30)" match, "Time 1:2.45)" does not.
        if (std::regex_search(t.text, std::regex(R"(Time (\d+:\d\d|\d+)\.\d\d\))"))) timed = true;
        if (t.text.find(" ran)") != std::string::npos) {
            titled = true;
            // The search is case-sensitive, so "Fair class" cannot pass for "Class ".
            EXPECT_NE(t.text.find("Class "), std::string::npos) << t.text;
            for (const char* word : {"Top class", "High class", "Good class", "Fair class", "Modest class", "Low class", "Lowest class"})
                EXPECT_EQ(t.text.find(word), std::string::npos) << t.text;
        }
    }
    EXPECT_TRUE(named) << "the card names the horse whose form it is";
    // Without this check the class checks in the loop could pass by never running.
    EXPECT_TRUE(titled);
    EXPECT_TRUE(timed) << GameFacade::raceTimeText(static_cast<std::uint32_t>(latest.officialTime));
}

TEST_F(FormCard, ASearchWithoutMatchesKeepsTheCardItHeld) {
    runCurrentRace();
    gc::RaceCardView latest;
    ASSERT_TRUE(GameFacade::getLatestFormCard(&latest));
    // This first search gives the screen the newest card to hold; the second must reset the count
    // yet leave that card in the view.
    openWith("*", -1);
    openWith("Qqqq Nobody Of That Name", -1);
    EXPECT_EQ(g_formCardSearchCount, 0);
    expectShown(latest);
}

}  // namespace
