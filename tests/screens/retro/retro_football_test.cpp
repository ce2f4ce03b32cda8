// The football channels of the shop's small televisions over a real new game: a round kicked off
// on the play clock, its live scores and then its results as the facade holds them, the league
// table paged through its rows, and the paging through the divisions.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "facade/game_facade.h"
#include "framework/core/KMiscTools.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "app/general_settings.h"
#include "commentary/commentary.h"
#include "race3d/view/race_view.h"
#include "screens/retro/football_goals.h"
#include "screens/retro/retro_assets.h"
#include "screens/retro/tv_race_show.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/retro_effects.h"
#include "screens/retro/tv_football.h"
#include "framework/text/KTrueText.h"
#include "tests/screens/betting_game_window.h"
#include "tests/support/drawn_texts.h"

namespace {


constexpr int kScoresTv = 1, kTableTv = 2;

class RetroFootball : public screentest::BettingGameWindow {
protected:
    void SetUp() override {
        BettingGameWindow::SetUp();
        if (IsSkipped() || !g_gui) return;
        startBettingShopAmbience();
        g_footballScoresPaging = FootballPaging{};
        g_footballTablePaging = FootballPaging{};
    }
    // The two football TVs blitted over the backdrop, saved as a screenshot.
    static void showFootball(const char* name) {
        RetroModeAssets& a = g_retroAssets;
        g_gui->window()->processEvents();
        a.backdrop.stretchTo(0, 0, g_gameWidth, g_gameHeight);
        for (int tv : {kScoresTv, kTableTv})
            a.miniTvTarget[tv].blitStretched(static_cast<float>(a.miniTvRect[tv][0]), static_cast<float>(a.miniTvRect[tv][1]),
                                             static_cast<float>(a.miniTvRect[tv][2]), static_cast<float>(a.miniTvRect[tv][3]));
        const std::string file = KMiscTools::getExecutableFolder() + std::string("/") + name;
        g_gui->window()->saveBackBuffer(file.c_str(), kImageFormatPng, 0, 0);
        g_gui->window()->flipBackBuffer(false);
    }
    // The round played on minute by minute, as the shop clock does, without the day's races.
    static void playMinutes(int minutes) {
        for (int n = 0; n < minutes; ++n) {
            GameFacade::addPlayClockSeconds(60);
            GameFacade::footballPlayTick();
        }
    }
    // The lines of the scores channel's page as the facade's fixtures of that round give them.
    static std::vector<std::string> expectedScores(int division, int round, bool withScores) {
        const RetroModeAssets& a = g_retroAssets;
        const int my = a.miniMarginY > 0 ? a.miniMarginY : 24;
        const int perPage = footballLinesPerPage(a.miniTvH[kScoresTv], my);
        const int page = g_footballScoresPaging.page;
        std::vector<std::string> lines;
        for (int line = (page - 1) * perPage + 1; line <= page * perPage; ++line) {
            GameFacade::FixtureView view;
            if (!GameFacade::getFixtureView(&view, division, round, line)) break;
            const std::string score = std::to_string(view.homeGoals) + "-" + std::to_string(view.awayGoals);
            lines.push_back(std::string(view.homeName) + " " + (withScores ? score : "v") + " " + view.awayName);
        }
        return lines;
    }
};

TEST_F(RetroFootball, ASaturdaysRoundShowsTheFacadesScoresThenItsResults) {
    RetroModeAssets& a = g_retroAssets;
    ASSERT_TRUE(a.miniTvTarget[kScoresTv].isLoaded());
    ASSERT_GE(GameFacade::divisionCount(), 1) << "the shipped league has divisions";
    ASSERT_EQ(GameFacade::footballRoundState(), 0);
    const int round = GameFacade::footballRoundValue();
    // The channel pages on real time: each look starts division 1's first page afresh, so a slow
    // machine does not page past it between the round's steps.
    const auto showDivisionOneScores = [&a] {
        g_footballScoresPaging = FootballPaging{};
        g_footballScoresPaging.pageStart = KMiscTools::getMilliseconds();
        drawFootballScoresChannel(a.miniTvTarget[kScoresTv], 1, kScoresTv);
    };

    // Before the kick-off: the fixtures of division 1.
    showDivisionOneScores();
    EXPECT_EQ(g_footballScoresText.title.rfind("DIV 1 FIXTURES (Ko Sat ", 0), 0u) << g_footballScoresText.title;
    ASSERT_FALSE(g_footballScoresText.lines.empty());
    EXPECT_EQ(g_footballScoresText.lines, expectedScores(1, 0, false));

    // Kicked off at 14:00 and played half an hour on the play clock.
    GameFacade::setPlayClock(14, 0, 0, 0);
    GameFacade::footballKickOff(14, 0);
    playMinutes(30);
    ASSERT_EQ(footballChannelRoundState(), 1);
    showDivisionOneScores();
    EXPECT_EQ(g_footballScoresText.title, "DIV 1 LATEST (" + std::to_string(GameFacade::matchMinute()) + " mins)");
    EXPECT_EQ(g_footballScoresText.lines, expectedScores(1, 0, true));
    drawFootballTableChannel(a.miniTvTarget[kTableTv], 1, kTableTv);
    showFootball("retro_football_live.png");

    // Half-time, then the final whistle: the results of the round stay up on that day and the next.
    playMinutes(20);
    ASSERT_EQ(footballChannelRoundState(), 2);
    showDivisionOneScores();
    EXPECT_EQ(g_footballScoresText.title, "DIV 1 HALF-TIME SCORES");
    playMinutes(90);
    ASSERT_EQ(GameFacade::footballRoundState(), 0);
    ASSERT_EQ(GameFacade::footballRoundValue(), round + 1);
    showDivisionOneScores();
    EXPECT_EQ(g_footballScoresText.title, "LATEST DIV 1 RESULTS");
    EXPECT_EQ(g_footballScoresText.lines, expectedScores(1, round, true));
    drawFootballTableChannel(a.miniTvTarget[kTableTv], 1, kTableTv);
    showFootball("retro_football_results.png");

    // The day after still shows the results; two days after, the next fixtures.
    const int roundDay = GameFacade::footballRoundDay();
    ASSERT_EQ(roundDay, GameFacade::currentDay());
    gGame.today = roundDay + 1;
    EXPECT_TRUE(footballResultsMode(1));
    gGame.today = roundDay + 2;
    EXPECT_FALSE(footballResultsMode(1));
    showDivisionOneScores();
    EXPECT_EQ(g_footballScoresText.title.rfind("DIV 1 FIXTURES", 0), 0u) << g_footballScoresText.title;
    gGame.today = roundDay;
}

// The set left of the shop's buttons writes from a wider margin: every fixture's away side still
// ends inside the set's right margin, a long name shortened with "...", in every division.
TEST_F(RetroFootball, TheFixturesStayInsideTheSetWhoseMarginClearsTheButtons) {
    RetroModeAssets& a = g_retroAssets;
    ASSERT_TRUE(a.miniTvTarget[kScoresTv].isLoaded());
    const int right = a.miniTvW[kScoresTv] - 24, my = a.miniMarginY > 0 ? a.miniMarginY : 24;
    for (int margin : {24, leftTvMargin(kScoresTv), a.miniTvW[kScoresTv] / 3}) {
        for (int division = 1; division <= GameFacade::divisionCount(); ++division) {
            SCOPED_TRACE("margin " + std::to_string(margin) + ", division " + std::to_string(division));
            a.miniMarginX = margin;
            g_footballScoresPaging = FootballPaging{};
            g_footballScoresPaging.division = division;
            g_footballScoresPaging.pageStart = KMiscTools::getMilliseconds();
            testsupport::DrawnTexts drawn;
            drawFootballScoresChannel(a.miniTvTarget[kScoresTv], 1, kScoresTv);
            a.miniMarginX = 24;
            int lines = 0;
            for (const testsupport::DrawnText& t : drawn.all()) {
                if (t.y < static_cast<float>(my + 20)) continue;   // the title bar
                ++lines;
                const float end = t.x + g_retroAssets.font[kFontYellowSmall]->getStringWidth(t.text.c_str());
                EXPECT_LE(end, static_cast<float>(right) + 1) << t.text;
            }
            EXPECT_GT(lines, 0);
        }
    }
}

TEST_F(RetroFootball, TheTablePagesThroughItsRowsAsTheFacadeRanksThem) {
    RetroModeAssets& a = g_retroAssets;
    ASSERT_TRUE(a.miniTvTarget[kTableTv].isLoaded());
    gFootballLeague.playRoundAtOnce();
    const int teams = GameFacade::footballTeamCount(1);
    ASSERT_GT(teams, 0);
    const int my = a.miniMarginY > 0 ? a.miniMarginY : 24;
    const int perPage = footballTableRowsPerPage(a.miniTvH[kTableTv], my);
    const int pages = footballPageCount(teams, perPage);
    for (int page = 1; page <= pages; ++page) {
        // The page just started, so the frame shows it.
        g_footballTablePaging.pageStart = KMiscTools::getMilliseconds();
        g_footballTablePaging.page = page;
        g_footballTablePaging.division = 1;
        drawFootballTableChannel(a.miniTvTarget[kTableTv], 1, kTableTv);
        ASSERT_EQ(g_footballTablePaging.page, page);
        EXPECT_EQ(g_footballTablePaging.pageCount, pages);
        EXPECT_EQ(g_footballTableText.title, "DIVISION 1 LEAGUE TABLE");
        const int first = (page - 1) * perPage + 1;
        ASSERT_EQ(static_cast<int>(g_footballTableText.lines.size()), std::min(teams, first + perPage - 1) - first + 1);
        for (int row = first; row < first + static_cast<int>(g_footballTableText.lines.size()); ++row) {
            GameFacade::TableRowView view;
            ASSERT_TRUE(GameFacade::getTableRowView(&view, 1, row));
            const std::string expected = std::to_string(row) + " " + view.teamName + " " + std::to_string(view.played) + " " +
                                         std::to_string(view.won) + " " + std::to_string(view.drawn) + " " + std::to_string(view.lost) +
                                         " " + std::to_string(view.goalsFor) + " " + std::to_string(view.goalsAgainst) + " " +
                                         std::to_string(view.points);
            EXPECT_EQ(g_footballTableText.lines[static_cast<std::size_t>(row - first)], expected);
        }
    }
    if (pages == 1) GTEST_SKIP() << "the division fits one page";
    showFootball("retro_football_table.png");
}

// Each score clause, over many draws, is one of the sentences its score allows.
TEST(FootballGoalPhrases, TheScoreClauseNamesTheLeadTheDeficitOrTheDraw) {
    struct Case {
        int home, away;
        bool fromHome;
        std::set<std::string> allowed;
    };
    const std::vector<Case> cases = {
        {1, 0, true, {"and are in front by 1 goal to nill.", "and are leading by 1 goal to nill."}},
        {1, 2, false, {"and are in front by 2 goals to 1.", "and are leading by 2 goals to 1."}},
        {1, 1, false, {"and are drawing 1 all.", "and are 1 a piece."}},
        {0, 1, true, {"and are losing by 1 goal to nill.", "and are trailing by 1 goal to nill."}},
        {3, 1, false, {"and are losing by 3 goals to 1.", "and are trailing by 3 goals to 1."}},
        {0, 0, true, {"and are drawing nill all.", "and are nill a piece."}},
    };
    for (const Case& c : cases) {
        GameFacade::FixtureView f;
        f.homeGoals = c.home;
        f.awayGoals = c.away;
        std::set<std::string> seen;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            seedRandom(seed);
            const std::string phrase = goalScorePhrase(f, c.fromHome);
            EXPECT_EQ(c.allowed.count(phrase), 1u) << c.home << "-" << c.away << ": " << phrase;
            seen.insert(phrase);
        }
        EXPECT_EQ(seen, c.allowed) << "both wordings come up for " << c.home << "-" << c.away;
    }
}

// The goals of a live round are spoken in the commentator's voice, each goal once, home and away
// alike; none while spoken commentary is off (they wait) or while a race is run in view.
TEST_F(RetroFootball, EveryGoalOfTheRoundIsSpokenOnceByTheCommentator) {
    ASSERT_GE(GameFacade::divisionCount(), 1) << "the shipped league has divisions";
    resetFootballGoalAnnouncer();
    g_commentary.stopSpeaking();
    g_generalSettings.setByte(kSpokenCommentarySetting, 0);
    GameFacade::setPlayClock(14, 0, 0, 0);
    GameFacade::footballKickOff(14, 0);
    std::uint32_t now = 100000;
    std::vector<std::string> said;
    const auto announce = [&] {
        now += 20000;
        announceFootballGoals(now);
        if (g_commentary.queueLength() == 0) return false;
        said.push_back(g_commentary.queueEntry(0)->text);
        g_commentary.stopSpeaking();   // the speech thread has taken it
        return true;
    };
    const auto roundGoals = [] {
        int goals = 0, home = 0;
        for (int d = 1; d <= GameFacade::divisionCount(); ++d)
            for (int line = 1; line <= GameFacade::fixtureCountThisRound(d); ++line) {
                GameFacade::FixtureView f;
                if (!GameFacade::getFixtureView(&f, d, 0, line)) continue;
                goals += f.homeGoals + f.awayGoals;
                home += f.homeGoals;
            }
        return std::make_pair(goals, home);
    };
    // Spoken commentary off: the goals of twenty minutes wait.
    for (int m = 0; m < 20; ++m) {
        playMinutes(1);
        EXPECT_FALSE(announce());
    }
    ASSERT_GT(roundGoals().first, 0) << "the seeded round has goals by the twentieth minute";
    // A race in view holds them too.
    g_generalSettings.setByte(kSpokenCommentarySetting, 1);
    raceView().viewPhase = kViewRacing;
    EXPECT_FALSE(announce());
    raceView().viewPhase = kViewIdle;
    // On: each waiting goal in turn, then the rest of the first half as the goals fall.
    for (int m = 0; m < 20; ++m) {
        playMinutes(1);
        announce();
    }
    ASSERT_EQ(GameFacade::footballRoundState(), 1);
    for (int i = 0; i < 400 && announce(); ++i) {}
    const auto [goals, homeGoals] = roundGoals();
    EXPECT_EQ(static_cast<int>(said.size()), goals) << "every goal once";
    ASSERT_GT(homeGoals, 0);
    int homeSentences = 0;
    for (const std::string& s : said) {
        EXPECT_NE(s.find(" in division "), std::string::npos) << s;
        const bool verb = s.find(" has scored against ") != std::string::npos ||
                          s.find(" has scored one against ") != std::string::npos ||
                          s.find(" has got one against ") != std::string::npos;
        EXPECT_TRUE(verb) << s;
        EXPECT_EQ(s.rfind("and are ", std::string::npos) != std::string::npos, true) << s;
        for (int d = 1; d <= GameFacade::divisionCount(); ++d)
            for (int line = 1; line <= GameFacade::fixtureCountThisRound(d); ++line) {
                GameFacade::FixtureView f;
                if (GameFacade::getFixtureView(&f, d, 0, line) && s.find(f.homeName) != std::string::npos &&
                    s.find(f.homeName) < s.find(" has ") && f.homeGoals > 0)
                    ++homeSentences;
            }
    }
    EXPECT_GT(homeSentences, 0) << "home goals are spoken as well as away ones";
    g_generalSettings.setByte(kSpokenCommentarySetting, 0);
}

TEST(RetroFootballPaging, PagesThenDivisionsThenBackToTheFirst) {
    struct Case {
        FootballPaging before;
        std::uint32_t now;
        int divisions;
        int division, page;
    };
    const Case cases[] = {
        {{1, 1, 3, 1000}, 7000, 2, 1, 1},    // 6000 ms exactly: not yet
        {{1, 1, 3, 1000}, 7001, 2, 1, 2},    // the next page
        {{1, 3, 3, 1000}, 7001, 2, 2, 1},    // past the last page: the next division
        {{2, 3, 3, 1000}, 7001, 2, 1, 1},    // past the last division: the first
        {{1, 1, 1, 1000}, 7001, 3, 2, 1},    // a one-page division gives way to the next
        {{1, 1, 1, 1000}, 7001, 1, 1, 1},    // one division on one page stays
        {{1, 1, 1, 1000}, 7001, 0, 1, 1},    // no divisions: division 1 kept
    };
    for (const Case& c : cases) {
        FootballPaging paging = c.before;
        stepFootballPaging(paging, c.now, c.divisions);
        EXPECT_EQ(paging.division, c.division) << c.before.division << "/" << c.before.page << " at " << c.now;
        EXPECT_EQ(paging.page, c.page) << c.before.division << "/" << c.before.page << " at " << c.now;
        if (paging.page != c.before.page || paging.division != c.before.division) {
            EXPECT_EQ(paging.pageStart, c.now);
        }
    }
}

TEST(RetroFootballPaging, LinesAndPagesForThePictureHeight) {
    EXPECT_EQ(footballLinesPerPage(200, 24), (200 - 68) / 18);
    EXPECT_EQ(footballTableRowsPerPage(200, 24), (200 - 48 - 57) / 18 + 1);
    EXPECT_EQ(footballLinesPerPage(10, 24), 1);   // never a page of no lines
    EXPECT_EQ(footballPageCount(0, 7), 1);
    EXPECT_EQ(footballPageCount(7, 7), 1);
    EXPECT_EQ(footballPageCount(8, 7), 2);
    EXPECT_EQ(footballPageCount(20, 6), 4);
}

}  // namespace
