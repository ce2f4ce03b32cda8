// The newspaper page after some weeks of racing: opened from the menu bar, its list and panel
// against the facade's items, the links to each kind of subject and to the bet slip, and a
// world without news.
#include <gtest/gtest.h>

#include <string>

#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/menu_bar.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/news/newspaper.h"
#include "screens/info/news_screen.h"
#include "screens/raceday/ante_post_slip_screen.h"
#include "tests/screens/info_world_a.h"

namespace {

using screentest::InfoWorldA;

TEST(NewsKinds, EachKindNamesItsSubject) {
    struct Case {
        std::uint8_t kind;
        NewsSubject subject;
        bool race;
    };
    const Case cases[] = {
        {0, NewsSubject::horse, true},    {2, NewsSubject::horse, true},     {3, NewsSubject::horse, false},
        {6, NewsSubject::owner, false},   {7, NewsSubject::horse, false},    {8, NewsSubject::jockey, false},
        {9, NewsSubject::trainer, false}, {13, NewsSubject::trainer, false}, {16, NewsSubject::none, true},
        {18, NewsSubject::horse, false},  {20, NewsSubject::trainer, false}, {21, NewsSubject::none, false},
        {255, NewsSubject::none, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(newsSubjectOf(c.kind), c.subject) << int(c.kind);
        EXPECT_EQ(isRaceNewsKind(c.kind), c.race) << int(c.kind);
    }
}

class NewsScreen : public InfoWorldA {
protected:
    static void openFromMenuBar() {
        g_gui->clearHistory();
        g_newsSelected = 3;   // the bar's entry starts with no item shown
        open(kScreenStableMenu);
        ASSERT_TRUE(clickMenuTab(menubar::kTabNews));
        settle();
        ASSERT_EQ(g_screenId, kScreenNews);
    }
    // The first item of a kind the test wants, 0 when none.
    template <typename Pred>
    static int findItem(Pred pred) {
        for (int n = 1; n <= GameFacade::newsItemCount(); ++n) {
            int subject = 0;
            unsigned char kind = 0;
            GameFacade::getNewsItem(n, &subject, &kind, false);
            if (pred(kind, subject, n)) return n;
        }
        return 0;
    }
    // Clicks the item's headline, wherever the list's sort put it.
    static void chooseItem(int n) {
        DataTable* t = table(1);
        ASSERT_NE(t, nullptr);
        for (int r = 1; r <= t->rowCount; ++r)
            if (t->rows[static_cast<std::size_t>(r)]->tag == n) {
                t->setScrollOffset((r - 1) * t->rowStep());
                ASSERT_TRUE(clickCell(1, r, 3));
                frame();
                return;
            }
        FAIL() << "item " << n << " not listed";
    }
};

TEST_F(NewsScreen, MenuBarOpensTheListWithEveryItemNewestInView) {
    // Stories of the last days that are still current (older ones the days' purge has dropped).
    playDays(84);
    for (int k = 1; k <= 6; ++k) {
        gNews.addItem(("Story of an earlier day " + std::to_string(k)).c_str(), "Body.", gc::kNewsTrainerComment, 0,
                      0, 0, 0, false, 30, nullptr, nullptr);
        playDays(1);
    }
    ASSERT_GT(GameFacade::newsItemCount(), 5);
    // More of today's stories than the list shows at once.
    for (int k = 1; k <= 30; ++k)
        gNews.addItem(("Story of the day " + std::to_string(k)).c_str(), "Body.", gc::kNewsTrainerComment, 0, 0, 0, 0,
                      false, 30, nullptr, nullptr);
    openFromMenuBar();
    EXPECT_EQ(g_newsSelected, 0);
    EXPECT_FALSE(g_gui->hasTable(2));
    DataTable* t = table(1);
    ASSERT_NE(t, nullptr);
    const int count = GameFacade::newsItemCount();
    ASSERT_EQ(t->rowCount, count);
    // Scrolled to its end, so the newest item is in view.
    EXPECT_EQ(t->scrollOffset, t->endScrollOffset());
    EXPECT_GT(t->scrollOffset, 0);
    const int today = GameFacade::currentDay();
    for (int n : {1, count / 2, count}) {
        int day = 0;
        const std::string headline = GameFacade::getNewsHeadline(n, &day, false);
        EXPECT_EQ(t->truncated(headline, t->columns[3].width, g_gui->fonts()), cell(1, n, 3));
        std::string date = day == today ? "Today" : GameFacade::dateText(day, GameFacade::currentYear(), 0);
        if (day != today) date.resize(date.find_last_of(' '));   // the list leaves out the year
        EXPECT_EQ(cell(1, n, 1), date);
    }
    frame("news_list.png");

    // Sorting by the headline and by the date keeps each row's own item.
    for (int column : {3, 1}) {
        ASSERT_TRUE(clickHeader(1, column));
        t = table(1);
        const int tag = t->rows[1]->tag;
        int day = 0;
        const std::string headline = GameFacade::getNewsHeadline(tag, &day, false);
        EXPECT_EQ(t->cell(1, 3)->text, t->truncated(headline, t->columns[3].width, g_gui->fonts())) << column;
    }
    t->setScrollOffset(0);
    const int first = t->rows[1]->tag;
    ASSERT_TRUE(clickCell(1, 1, 3));
    frame();
    // The panel is drawn in place: no rebuild, and the list keeps its place.
    EXPECT_EQ(g_newsSelected, first);
    EXPECT_TRUE(g_gui->hasTable(2));
    EXPECT_EQ(table(1)->scrollOffset, 0);
    EXPECT_EQ(table(1)->rows[1]->tag, first);
    frame("news_item.png");
}

TEST_F(NewsScreen, SubjectLinksOpenTheirScreenAndBackShowsTheItemAgain) {
    playDays(90);
    // A trainer story and an owner story of the tests' own, beside the horse items of the season.
    const int trainer = GameFacade::playerTrainerId(1);
    gNews.addItem("Stable story", "A story about the stable.", gc::kStableStoryKind, trainer, 0, 0, 0, false, 30, nullptr,
                  nullptr);
    // A horse's story of its own: the paper keeps only its recent items now.
    gNews.addItem("Entry", "A horse is entered.", gc::kNewsEntry, 1, 0, 0, 0, false, 30, nullptr, nullptr);
    const int owner = 1;
    ASSERT_STRNE(GameFacade::ownerName(owner), "");
    gNews.addItem("Owner moves", "An owner moves his horses.", gc::kNewsOwnerMoves, owner, 0, 0, 0, false, 30, nullptr,
                  nullptr);
    struct Case {
        NewsSubject subject;
        ScreenId target;
    };
    for (const Case& c : {Case{NewsSubject::horse, kScreenHorseData}, Case{NewsSubject::trainer, kScreenTrainerData},
                          Case{NewsSubject::owner, kScreenOwnerData}, Case{NewsSubject::jockey, kScreenJockeyData}}) {
        const int n = findItem([&](unsigned char kind, int, int) { return newsSubjectOf(kind) == c.subject; });
        if (c.subject == NewsSubject::jockey && n == 0) continue;   // no jockey story in these weeks
        ASSERT_NE(n, 0) << int(c.subject);
        openFromMenuBar();
        chooseItem(n);
        ASSERT_EQ(g_newsSelected, n);
        int subject = 0;
        unsigned char kind = 0;
        GameFacade::getNewsItem(n, &subject, &kind, false);
        EXPECT_EQ(g_newsKind, kind);
        ASSERT_TRUE(g_gui->isBulletChecked(1)) << int(c.subject);
        if (c.subject == NewsSubject::horse) frame("news_horse_item.png");
        ASSERT_TRUE(clickBullet(1));
        EXPECT_EQ(g_screenId, c.target);
        EXPECT_EQ(g_handOver.id, subject);
        settle();
        ASSERT_TRUE(clickButton(kButtonBack));
        settle();
        EXPECT_EQ(g_screenId, kScreenNews);
        EXPECT_EQ(g_newsSelected, n);
        EXPECT_TRUE(g_gui->hasTable(2));
    }
}

TEST_F(NewsScreen, RaceItemsLeadToTheBetSlipOnlyWhileTheRaceIsToCome) {
    const int today = GameFacade::currentDay();
    const int horse = trainedHorse();
    gNews.addItem("Past race", "Ran yesterday.", gc::kNewsEntry, horse, today - 1, 1, 2, false, 30, nullptr, nullptr);
    gNews.addItem("Race today", "Runs today.", gc::kNewsEntry, horse, today, 2, 3, false, 30, nullptr, nullptr);
    gNews.addItem("Big race preview", "The big one.", gc::kNewsBigRacePreview, 0, today + 3, 1, 4, false, 30, nullptr, nullptr);
    // A horse story that names no horse.
    gNews.addItem("Trainer comment", "No horse named.", gc::kNewsTrainerComment, 0, 0, 0, 0, false, 30, nullptr, nullptr);
    const int count = GameFacade::newsItemCount() - 1;
    openFromMenuBar();
    struct Case {
        int item;
        bool subjectLink, raceLink;
    };
    for (const Case& c : {Case{count - 2, true, false}, Case{count - 1, true, true}, Case{count, false, true},
                          Case{count + 1, false, false}}) {
        chooseItem(c.item);
        EXPECT_EQ(g_gui->isBulletChecked(1), c.subjectLink) << c.item;
        EXPECT_EQ(g_gui->isBulletChecked(2), c.raceLink) << c.item;
    }
    chooseItem(count);
    ASSERT_TRUE(clickBullet(2));
    EXPECT_EQ(g_screenId, kScreenBetSlip);
    EXPECT_EQ(g_betDay, today + 3);
    EXPECT_EQ(g_betMeeting, 1);
    EXPECT_EQ(g_betRace, 4);
}

TEST_F(NewsScreen, NoNewsShowsAnEmptyListAndNoPanel) {
    gNews.clearAll();
    openFromMenuBar();
    ASSERT_NE(table(1), nullptr);
    EXPECT_EQ(table(1)->rowCount, 0);
    EXPECT_FALSE(g_gui->hasTable(2));
    EXPECT_FALSE(g_gui->isBulletChecked(1));
    EXPECT_FALSE(g_gui->isBulletChecked(2));
    // An item remembered from before is not read once the paper is empty.
    g_newsSelected = 5;
    open(kScreenNews);
    EXPECT_EQ(g_newsSelected, 0);
    frame("news_empty.png");
}

}  // namespace
