// The mailbox page in a real window over a game raced for some weeks, with letters of every kind
// the page treats apart posted to the player's trainer: the table and the open letter equal the
// facade's letters, opening a letter reads it, the answers change the mailbox once and a refused
// offer changes nothing, deleting one letter or all, the links and the senders' pages come Back
// to the same letter, and the page in the three GUI layouts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/screen_flow.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "facade/views/people_views.h"
#include "facade/views/small_views.h"
#include "screens/common/screen_state.h"
#include "screens/stable/messages_screen.h"
#include "screens/stable/stable_menu_screen.h"
#include "tests/screens/stable_business_window.h"
#include "tests/screens/layout_child.h"

namespace {

using namespace messages;
namespace fs = std::filesystem;

class Messages : public screentest::StableBusinessWindow {
protected:
    static std::string cell(int row, int column) { return StableBusinessWindow::cell(kTable, row, column); }
    LetterView letter(int n) {
        LetterView l{};
        EXPECT_TRUE(GameFacade::getTrainerLetter(l, trainerId(), n)) << n;
        return l;
    }
    // The mailbox as the player reaches it: the stable menu's mail button.
    void openMailbox() {
        open(kScreenStableMenu);
        settle();
        ASSERT_TRUE(clickButton(stablemenu::kMailButton));
        settle();
        ASSERT_EQ(g_screenId, kScreenMessages);
    }
    void openLetter(int row) {
        ASSERT_TRUE(clickCell(kTable, row, kSubjectColumn));
        settle();
        ASSERT_EQ(g_openMessage, row);
    }
};

TEST_F(Messages, TableAndOpenLetterEqualTheMailbox) {
    std::vector<int> offered;
    const int ownerId = postOffer(&offered);
    post(17, "Runner withdrawn");
    post(21, "Followed horse runs today");
    post(14, "Horse transporter required");
    post(13, "Gallops report").trainer = trainer;
    openMailbox();
    ASSERT_EQ(g_gui->tableRowCount(kTable), letterCount());
    for (int k = 1; k <= letterCount(); ++k) {
        const LetterView l = letter(k);
        GameFacade::LetterTexts texts;
        ASSERT_TRUE(GameFacade::letterTexts(trainerId(), k, &texts));
        EXPECT_EQ(cell(k, 2), l.dateText) << k;
        EXPECT_EQ(cell(k, kSubjectColumn), texts.subject) << k;
        EXPECT_EQ(cell(k, 5), l.dueText) << k;
        EXPECT_TRUE(g_gui->tableCellHasIcon(kTable, k, kStatusColumn)) << k;
        EXPECT_TRUE(g_gui->tableCellHasIcon(kTable, k, kDeleteColumn)) << k;
    }
    // The senders: the owner by name, the withdrawal notice without one in the table, the
    // secretary's and the head lad's letters, and a trainer named before the head lad.
    EXPECT_EQ(cell(1, kSenderColumn), GameFacade::ownerName(ownerId));
    EXPECT_EQ(cell(2, kSenderColumn), "");
    EXPECT_EQ(cell(3, kSenderColumn), "From: Secretary");
    EXPECT_TRUE(g_gui->tableCellHasIcon(kTable, 3, kSubjectColumn)) << "a followed horse's notice is marked";
    EXPECT_EQ(cell(4, kSenderColumn), "From: Head Lad");
    EXPECT_EQ(cell(5, kSenderColumn), GameFacade::trainerName(trainerId()));
    EXPECT_EQ(g_openMessage, 0);
    EXPECT_TRUE(hasButton(kDeleteAll));
    EXPECT_FALSE(hasButton(kDelete)) << "no letter is open";

    // Opening the offer reads it: the answers of an offer, its two links.
    EXPECT_EQ(letter(1).bytes[0], 0);
    openLetter(1);
    frame("messages.png");
    EXPECT_EQ(letter(1).bytes[0], 1);
    EXPECT_TRUE(hasButton(kAccept));
    EXPECT_TRUE(hasButton(kDecline));
    EXPECT_TRUE(hasButton(kDelete));
    EXPECT_EQ(g_messageLinks[0], offered[0]);
    EXPECT_EQ(g_messageLinks[1], offered[1]);
    for (int i = 1; i <= 2; ++i) {
        const GuiHoverText* link = g_gui->findHoverText(i);
        ASSERT_NE(link, nullptr) << i;
        EXPECT_EQ(link->text, GameFacade::horseName(static_cast<std::uint32_t>(offered[static_cast<std::size_t>(i - 1)])));
    }
    // Each kind's own answer: the transporter letter leads to the stable upgrades.
    openLetter(4);
    EXPECT_TRUE(hasButton(kStableMenu));
    EXPECT_FALSE(hasButton(kAccept));
    ASSERT_TRUE(clickButton(kStableMenu));
    settle();
    EXPECT_EQ(g_screenId, kScreenStableUpgrades);
}

TEST_F(Messages, AcceptingAnOfferMovesTheHorsesOnceAndARefusalChangesNothing) {
    std::vector<int> offered;
    postOffer(&offered);
    post(1, "An offer without an owner");
    openMailbox();
    openLetter(2);
    ASSERT_TRUE(clickButton(kAccept));
    settle();
    // The model's refusal, which asking again gives unchanged.
    const char* refusal = GameFacade::acceptMailOffer(trainerId(), 2, nullptr, nullptr);
    ASSERT_NE(refusal, nullptr);
    EXPECT_EQ(message(), refusal);
    EXPECT_EQ(letter(2).bytes[1], 0) << "the refused letter stays unanswered";
    EXPECT_EQ(letterCount(), 2);
    g_gui->showMessage("", 0, 0, 0);

    openLetter(1);
    const int yardBefore = GameFacade::yardSize(trainerId());
    // Two clicks on two frames in a row: the horses move once.
    ASSERT_TRUE(clickButton(kAccept));
    clickButton(kAccept);
    settle();
    EXPECT_EQ(message(), "2 horse(s) moved to your stables!");
    for (int id : offered) EXPECT_EQ(GameFacade::horseTrainerId(id), trainerId()) << id;
    EXPECT_EQ(GameFacade::yardSize(trainerId()), yardBefore + 2);
    EXPECT_EQ(letter(1).bytes[1], 1);
    // Answered: the reply is noted, only Delete is left, and the status mark changed.
    EXPECT_FALSE(hasButton(kAccept));
    EXPECT_FALSE(hasButton(kDecline));
    EXPECT_TRUE(hasButton(kDelete));
    EXPECT_TRUE(g_gui->tableCellHasIcon(kTable, 1, kStatusColumn));
    frame("messages_accepted.png");
}

TEST_F(Messages, RaceQuestionIsAnsweredOnceAndCannotBeDeletedFromThePanel) {
    int ownerId = 0;
    const std::vector<int> horses = ownerHorsesElsewhere(1, &ownerId);
    ASSERT_EQ(horses.size(), 1u);
    post(9, "How will my horse run today?", horses, gWorld.owner(ownerId));
    post(5, "Notice of removal", {}, gWorld.owner(ownerId));
    openMailbox();
    openLetter(1);
    EXPECT_TRUE(hasButton(kBackIt));
    EXPECT_TRUE(hasButton(kSomeChance));
    EXPECT_TRUE(hasButton(kNoChance));
    EXPECT_FALSE(hasButton(kDelete));
    ASSERT_TRUE(clickButton(kBackIt));
    settle();
    EXPECT_EQ(letter(1).bytes[1], 1);
    EXPECT_EQ(letter(1).bytes[2], 3);
    for (int id : {kBackIt, kSomeChance, kNoChance, kDelete, kAccept}) EXPECT_FALSE(hasButton(id)) << id;
    // The removal notice has no Delete in the panel, but the table's delete column takes it.
    openLetter(2);
    EXPECT_FALSE(hasButton(kDelete));
    ASSERT_TRUE(clickCell(kTable, 2, kDeleteColumn));
    settle();
    EXPECT_EQ(letterCount(), 1);
    EXPECT_EQ(g_gui->tableRowCount(kTable), 1);
    EXPECT_FALSE(hasButton(kDeleteAll)) << "one letter has no Delete ALL";
    EXPECT_EQ(g_gui->findHoverText(1), nullptr) << "the open index is past the end: no panel";
}

TEST_F(Messages, DeleteShowsTheNextLetterAndDeleteAllEmptiesTheMailbox) {
    post(11, "Entry confirmed");
    post(12, "Entry failed");
    post(16, "Legends enter the game");
    openMailbox();
    openLetter(1);
    ASSERT_TRUE(clickButton(kDelete));
    settle();
    ASSERT_EQ(letterCount(), 2);
    GameFacade::LetterTexts first;
    ASSERT_TRUE(GameFacade::letterTexts(trainerId(), 1, &first));
    EXPECT_EQ(first.subject, "Entry failed") << "the same index shows the next letter";
    EXPECT_EQ(g_openMessage, 1);
    EXPECT_TRUE(hasButton(kDelete));
    ASSERT_TRUE(clickButton(kDeleteAll));
    settle();
    EXPECT_EQ(letterCount(), 0);
    EXPECT_EQ(g_gui->tableRowCount(kTable), 0);
    EXPECT_FALSE(hasButton(kDeleteAll));
    EXPECT_FALSE(hasButton(kDelete));
    frame("messages_empty.png");
}

TEST_F(Messages, LinksAndSendersComeBackToTheSameLetter) {
    std::vector<int> offered;
    postOffer(&offered);
    int other = 0;
    std::vector<int> six = ownerHorsesElsewhere(6, &other);
    six.resize(6, offered[0]);
    post(15, "Six horses", six);
    openMailbox();
    // A letter of six links shows none.
    openLetter(2);
    EXPECT_EQ(g_gui->findHoverText(1), nullptr);
    openLetter(1);
    ASSERT_TRUE(clickHover(2));
    settle();
    ASSERT_EQ(g_screenId, kScreenHorseData);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenMessages);
    EXPECT_EQ(g_openMessage, 1);
    EXPECT_TRUE(hasButton(kAccept));
    // The sender cell leads to the owner's page, and Back to the same letter.
    ASSERT_TRUE(clickCell(kTable, 1, kSenderColumn));
    settle();
    ASSERT_EQ(g_screenId, kScreenOwnerData);
    ASSERT_TRUE(clickButton(kButtonBack));
    settle();
    ASSERT_EQ(g_screenId, kScreenMessages);
    EXPECT_EQ(g_openMessage, 1);
}

std::string shotName(int layout) { return "messages_layout_" + std::to_string(layout) + ".png"; }

TEST(MessagesLayouts, OpenLetterInEveryLayout) {
    screentest::expectShotInEveryLayout("MessagesLayoutChild.DISABLED_InThisLayout", [](int layout) {
        return fs::path(KMiscTools::getExecutableFolder()) / shotName(layout);
    });
}

class MessagesLayoutChild : public Messages {};

TEST_F(MessagesLayoutChild, DISABLED_InThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through MessagesLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    std::vector<int> offered;
    postOffer(&offered);
    for (const char* s : {"Entry confirmed", "Entry failed", "Runner withdrawn", "Gallops report"}) post(11, s);
    openMailbox();
    openLetter(1);
    frame(shotName(std::atoi(expected)));
}

}  // namespace
