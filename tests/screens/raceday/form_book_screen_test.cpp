// The form book in a real window, after some days raced: a typed name start lists the matching
// horses in name order, a row chosen after a sort shows that horse's runs, newest first, and a
// run leads to its form card.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/data_table.h"
#include "app/gui/gui_manager.h"
#include "app/gui/mouse_cursor.h"
#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "framework/input/KInput.h"
#include "screens/common/form_card_request.h"
#include "screens/raceday/form_book_screen.h"
#include "framework/core/KMiscTools.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/betting_screens_window.h"

namespace {

using screentest::BettingScreensWindow;

TEST(FormBookNames, NameStartsMatchIgnoringCase) {
    struct Case {
        const char* name;
        const char* query;
        bool match;
    };
    for (const Case c : {Case{"Abbey Road", "ab", true}, Case{"abbey road", "AB", true}, Case{"Abbey Road", "", false},
                         Case{"Ab", "Abbey", false}, Case{"Cabin", "ab", false}, Case{nullptr, "a", false}}) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(nameStartsWith(c.name, c.query), c.match);
    }
}

class FormBook : public BettingScreensWindow {
protected:
    void SetUp() override {
        BettingScreensWindow::SetUp();
        if (!g_gui || HasFatalFailure()) return;
        GameFacade::setFormBookOption(keepRaceFiles() ? 1 : 0);
        for (int day = 0; day < 12; ++day) {
            GameFacade::beginDay(&dayView(), false, true);
            playRestOfDay();
        }
        resetFormBookView();
        g_includeExpired = 0;
    }
    void TearDown() override {
        GameFacade::setFormBookOption(0);
        BettingScreensWindow::TearDown();
    }
    // The days raced keep each card's race file, as the new-game replay option does.
    virtual bool keepRaceFiles() const { return false; }

    static int runsOf(int horse) {
        HorseView v{};
        return GameFacade::getHorseView(v, horse) ? GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0) : 0;
    }
    // A live horse with at least two runs in the form book.
    static int horseWithRuns() {
        for (int id = 1; id <= GameFacade::horseSlotCount(); ++id)
            if (GameFacade::isLiveHorseSlot(id) && runsOf(id) >= 2) return id;
        return 0;
    }
    // Distinct live horse names that begin with the query.
    static std::set<std::string> namesStartingWith(const std::string& query) {
        std::set<std::string> names;
        for (int id = 1; id <= GameFacade::horseSlotCount(); ++id) {
            const char* name = GameFacade::horseName(static_cast<std::uint32_t>(id));
            if (GameFacade::isLiveHorseSlot(id) && nameStartsWith(name, query)) names.insert(name);
        }
        return names;
    }
    // Letters released as the window's event callback stores them.
    static void typeLetters(const std::string& letters) {
        for (char ch : letters) {
            g_lastReleasedKey = virtualKeyToKey(std::toupper(static_cast<unsigned char>(ch)));
            frame();
            settle();
        }
    }
};

TEST_F(FormBook, ATypedNameListsItsHorsesAndAChosenRowShowsThatHorsesRuns) {
    const int horse = horseWithRuns();
    ASSERT_GT(horse, 0);
    const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(horse));
    std::string query;
    for (char ch : name.substr(0, 2)) query += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    open(kScreenFormBook);
    settle();
    ASSERT_EQ(g_screenId, kScreenFormBook);
    typeLetters(query);
    EXPECT_EQ(g_formQueryText, query);
    const std::set<std::string> expected = namesStartingWith(query);
    DataTable* t = g_gui->findTable(1);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->rowCount, static_cast<int>(expected.size()));
    // In name order.
    int row = 1;
    for (const std::string& n : expected) {
        SCOPED_TRACE(n);
        EXPECT_EQ(g_gui->tableCellText(1, row++, 2), t->truncated(n, t->columns[2].width, g_gui->fonts()));
    }
    frame("form_book_search.png");

    // Sorted by the name header until the order turns round: the first shown row is the last
    // name, and a click on it chooses that horse, not the one first built.
    ASSERT_GE(expected.size(), 2u);
    const std::string lastName = t->truncated(*expected.rbegin(), t->columns[2].width, g_gui->fonts());
    for (int click = 0; click < 2 && t->cell(1, 2)->text != lastName; ++click) {
        clickAt(t->columns[2].left + 4, t->headerTop + 4);
        settle();
    }
    ASSERT_EQ(t->cell(1, 2)->text, lastName);
    const auto shownId = static_cast<int>(std::strtoul(t->cell(1, 9)->text.c_str(), nullptr, 10));
    EXPECT_EQ(GameFacade::horseName(static_cast<std::uint32_t>(shownId)), *expected.rbegin());
    ASSERT_TRUE(clickCell(1, 1, 1));
    settle();
    EXPECT_EQ(g_formBookHorse, shownId);

    // The chosen horse's runs, as many as the form book holds.
    g_formBookHorse = horse;
    g_redraw = 1;
    settle();
    DataTable* runs = g_gui->findTable(2);
    ASSERT_NE(runs, nullptr);
    EXPECT_EQ(runs->rowCount, runsOf(horse));
    EXPECT_EQ(g_horseFormCount, runsOf(horse));
    frame("form_book_runs.png");
    // A run's card icon opens the form card on the horse.
    ASSERT_TRUE(clickCell(2, 1, 10));
    settle();
    EXPECT_EQ(g_formSearchName, name);
    EXPECT_EQ(g_screenId, kScreenFormCard);
}

TEST_F(FormBook, TheExpiredHorsesBulletShowsAndSwitchesBothWays) {
    open(kScreenFormBook);
    settle();
    ASSERT_TRUE(g_gui->hasBullet(1));
    EXPECT_GT(g_gui->bulletState(1), 1) << "shown while off";
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_includeExpired, 1);
    EXPECT_GT(g_gui->bulletState(1), 1);
    EXPECT_TRUE(g_gui->isBulletSelected(1));
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_includeExpired, 0);
    EXPECT_FALSE(g_gui->isBulletSelected(1));
}

// The racing horses of region r (all regions for 0) whose names begin with the query.
std::set<std::string> regionNamesStartingWith(int region, const std::string& query) {
    std::set<std::string> names;
    for (int r = 1; r <= GameFacade::regionCount(); ++r) {
        if (region != 0 && r != region) continue;
        for (int k = 1; k <= GameFacade::regionHorseCount(r); ++k) {
            const char* name = GameFacade::horseName(static_cast<std::uint32_t>(GameFacade::regionHorseId(r, k)));
            if (nameStartsWith(name, query)) names.insert(name);
        }
    }
    return names;
}

std::set<std::string> listedNames() {
    std::set<std::string> names;
    DataTable* t = g_gui->findTable(1);
    if (!t) return names;
    for (int row = 1; row <= t->rowCount; ++row)
        names.insert(GameFacade::horseName(static_cast<std::uint32_t>(std::strtoul(t->cell(row, 9)->text.c_str(), nullptr, 10))));
    return names;
}

// The location list narrows the name search to one region's racing horses, ALL takes every
// region, and with the expired horses included the location has no effect.
TEST_F(FormBook, TheLocationListNarrowsTheSearchToARegion) {
    open(kScreenFormBook);
    settle();
    ASSERT_EQ(g_formLocation, 1);
    // A letter with horses in more than one region, so that a region is a true subset.
    std::string query;
    for (char c = 'a'; c <= 'z' && query.empty(); ++c) {
        const std::string q(1, c);
        if (regionNamesStartingWith(0, q).size() > regionNamesStartingWith(1, q).size() &&
            !regionNamesStartingWith(1, q).empty())
            query = q;
    }
    ASSERT_FALSE(query.empty());
    typeLetters(query);
    EXPECT_EQ(listedNames(), regionNamesStartingWith(0, query));

    for (int region = 1; region <= GameFacade::regionCount(); ++region) {
        SCOPED_TRACE(region);
        ASSERT_TRUE(chooseListItem(1, region + 1));
        settle();
        EXPECT_EQ(g_formLocation, region + 1);
        EXPECT_EQ(listedNames(), regionNamesStartingWith(region, query));
        EXPECT_EQ(g_gui->listBoxSelection(1), region + 1);
    }
    frame("form_book_location.png");

    // Expired horses: every slot, whatever the location.
    ASSERT_TRUE(clickBullet(1));
    settle();
    ASSERT_EQ(g_includeExpired, 1);
    std::set<std::string> everySlot;
    for (int id = 1; id <= GameFacade::horseSlotCount(); ++id) {
        const char* name = GameFacade::horseName(static_cast<std::uint32_t>(id));
        if (nameStartsWith(name, query)) everySlot.insert(name);
    }
    EXPECT_EQ(listedNames(), everySlot);
    ASSERT_TRUE(chooseListItem(1, 2));
    settle();
    EXPECT_EQ(listedNames(), everySlot);

    ASSERT_TRUE(chooseListItem(1, 1));
    settle();
    ASSERT_TRUE(clickBullet(1));
    settle();
    EXPECT_EQ(g_formLocation, 1);
    EXPECT_EQ(listedNames(), regionNamesStartingWith(0, query));
}

// Each size sets the book's capacity and is shown again; a smaller size than the book holds
// drops its oldest cards at once.
TEST_F(FormBook, TheSizeListSetsTheBooksCapacity) {
    open(kScreenFormBook);
    settle();
    for (int item : {3, 2, 1}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(chooseListItem(2, item));
        settle();
        EXPECT_EQ(GameFacade::formBookSizeItem(), item);
        EXPECT_EQ(g_gui->listBoxSelection(2), item);
    }
    frame("form_book_size.png");
}

// With the replay option on, the runs of cards that keep their race file carry the replay link;
// without a race view a click on it stays on the form book and moves no screen.
class FormBookReplays : public FormBook {
protected:
    bool keepRaceFiles() const override { return true; }
};

TEST_F(FormBookReplays, TheReplayColumnMarksCardsWithARaceFile) {
    const int horse = horseWithRuns();
    ASSERT_GT(horse, 0);
    HorseView v{};
    ASSERT_TRUE(GameFacade::getHorseView(v, horse));
    ASSERT_GT(GameFacade::searchFormBookForHorse(&v, nullptr, 0, 0, 0, 0), 0);
    ASSERT_TRUE(GameFacade::formCardHasReplay(1)) << "the days raced kept no race file";
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        g_generalSettings.setByte(flowsettings::kGameOptionCheck15, on ? 1 : 0);
        g_formBookHorse = horse;
        open(kScreenFormBook);
        settle();
        DataTable* runs = g_gui->findTable(2);
        ASSERT_NE(runs, nullptr);
        ASSERT_EQ(runs->rowCount, runsOf(horse));
        for (int row = 1; row <= runs->rowCount; ++row) {
            const int position = static_cast<int>(std::strtol(runs->cell(row, 12)->text.c_str(), nullptr, 10));
            EXPECT_EQ(position, runs->rowCount - row + 1);
            const bool replay = on && GameFacade::formCardHasReplay(position);
            EXPECT_EQ(runs->cell(row, 9)->iconCount > 0, replay) << row;
            EXPECT_GT(runs->cell(row, 10)->iconCount, 0) << row;
        }
        if (on) frame("form_book_replays.png");
        ASSERT_TRUE(clickCell(2, 1, 9));
        settle();
        EXPECT_EQ(g_screenId, kScreenFormBook);
    }
    g_generalSettings.setByte(flowsettings::kGameOptionCheck15, 0);
}

std::filesystem::path layoutShot(int layout) {
    return std::filesystem::path(KMiscTools::getExecutableFolder()) / ("form_book_layout_" + std::to_string(layout) + ".png");
}

TEST(FormBookLayouts, EachLayoutShowsTheScreen) {
    screentest::expectShotInEveryLayout("FormBookLayoutChild.DISABLED_ReadsInItsLayout", layoutShot);
}

class FormBookLayoutChild : public FormBook {};

TEST_F(FormBookLayoutChild, DISABLED_ReadsInItsLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through FormBookLayouts";
    ASSERT_EQ(g_gui->screenClass(), std::atoi(expected));
    const int horse = horseWithRuns();
    ASSERT_GT(horse, 0);
    const std::string name = GameFacade::horseName(static_cast<std::uint32_t>(horse));
    open(kScreenFormBook);
    settle();
    typeLetters(name.substr(0, 1));
    g_formBookHorse = horse;
    g_redraw = 1;
    settle();
    frame(layoutShot(std::atoi(expected)).filename().string());
}

}  // namespace
