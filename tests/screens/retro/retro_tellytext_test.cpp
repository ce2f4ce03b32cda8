// The flat's TV set, radio and home computer over a seeded betting game, driven through the
// window's events: the TV button's channels and the home computer's tape, the radio with and
// without the player's own music, and the tellytext pages against the facade's racing results,
// football tables, fixtures and scores; each page and channel leaves screenshots in the GUI's
// three layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "facade/game_facade.h"
#include "model/game/game_state.h"
#include "model/news/football_league.h"
#include "model/racing/form_book.h"
#include "model/rules/entry_checks.h"
#include "screens/frontend/frontend_state.h"
#include "screens/retro/retro_clock.h"
#include "screens/retro/tv_football.h"
#include "screens/retro/tv_racing_pictures.h"
#include "tests/screens/flat_tv_window.h"
#include "tests/screens/layout_child.h"

namespace {

namespace fs = std::filesystem;
using screentest::kComputerButton;
using screentest::kRadioButton;
using screentest::kTvButton;
using screentest::OwnMusicFile;

// These are effect numbers, looked up with hasEffect and isEffectPlaying. They are separate from
// the GUI channel numbers passed to channelPlaying, where 1 carries the computer's tape and 3 and
// 6 the radio.
constexpr int kTestCardLoop = 13, kPicturesLoop = 12;

// The helpers are static and work on the globals the screens themselves use. The expected...
// functions build a page's lines straight from the facade, so a test compares them with
// g_tellytextText, what the page put on show. Call them while the facade is still in the state the
// page was drawn from, or the two will differ for no fault of the page.
class RetroTellytext : public screentest::FlatTvWindow {
protected:
    // The football round played on minute by minute, as the clock does, without the day's races.
    static void playMinutes(int minutes) {
        // The clock moves on a minute before each tick, so the football round is ticked once for
        // every minute played: 30 minutes after a 14:00 kick-off mean 30 ticks and a clock at
        // 14:30.
        for (int n = 0; n < minutes; ++n) {
            GameFacade::addPlayClockSeconds(60);
            GameFacade::footballPlayTick();
        }
    }
    // The clock is set to the same time the kick-off is given. The round is left unfinished after
    // 30 minutes; callers go on with playMinutes to reach half-time or the final whistle.
    static void playRound() {
        GameFacade::setPlayClock(14, 0, 0, 0);
        GameFacade::footballKickOff(14, 0);
        playMinutes(30);
    }
    // The day's races run on the play clock up to the end of its racing.
    static void runRacingDay() {
        // The guard stops after 40 passes, so a racing day that never ends fails the assertion
        // below instead of hanging the test.
        for (int guard = 0; guard < 40 && !GameFacade::isRacingDayOver(); ++guard) passRetroTime(30);
        ASSERT_TRUE(GameFacade::isRacingDayOver());
    }

    // The fixture rows of a subpage as the facade gives them.
    static std::vector<std::string> expectedFixtures(int division, int round, int subpage, bool scores) {
        // Fixture numbers start at 1. With 17 rows to a subpage, subpage 1 asks for fixtures 1 to
        // 17 and subpage 2 for 18 to 34. Callers pass round 0 for the round to come or in play,
        // and a round's own number once it is finished.
        const int perPage = tellytextRowsPerSubpage(menuCanvasHeight());
        std::vector<std::string> lines;
        for (int n = (subpage - 1) * perPage + 1; n <= subpage * perPage; ++n) {
            GameFacade::FixtureView v;
            // The first number without a fixture ends the list, so a last subpage may be short and
            // one past the end comes out empty.
            if (!GameFacade::getFixtureView(&v, division, round, n)) break;
            const std::string middle = scores ? std::to_string(v.homeGoals) + "-" + std::to_string(v.awayGoals) : "v";
            lines.push_back(std::string(v.homeName) + " " + middle + " " + v.awayName);
        }
        return lines;
    }
    static std::vector<std::string> expectedTable(int division, int subpage) {
        // The table has its own row count, which can be smaller than that of the other pages: 16
        // against 17 on a canvas 400 high.
        const int perPage = leagueTableRowsPerSubpage(menuCanvasHeight());
        std::vector<std::string> lines;
        for (int row = (subpage - 1) * perPage + 1; row <= subpage * perPage; ++row) {
            GameFacade::TableRowView v;
            if (!GameFacade::getTableRowView(&v, division, row)) break;
            std::string line = std::to_string(row) + " " + v.teamName;
            // The order of the values is the order of the page's columns, each after a single
            // space; changing either side alone breaks the comparison.
            for (int value : {v.played, v.won, v.drawn, v.lost, v.goalsFor, v.goalsAgainst, v.points}) line += " " + std::to_string(value);
            lines.push_back(line);
        }
        return lines;
    }
    // The last racing day's results of the form book, newest race first.
    static std::vector<std::string> expectedResults() {
        std::vector<std::string> lines;
        gc::RaceCardView last;
        // The highest card number is the newest race. With an empty form book there is no such
        // card and the result is an empty list.
        if (!GameFacade::getFormCard(GameFacade::formCardCount(), &last, false)) return lines;
        for (int n = GameFacade::formCardCount(); n >= 1; --n) {
            gc::RaceCardView c;
            // Going back from the newest card, the first one of another day ends the list. The
            // year is compared too, so the same day of an earlier year does not count as the last
            // racing day.
            if (!GameFacade::getFormCard(n, &c, false) || c.dayOfYear != last.dayOfYear || c.year != last.year) break;
            // placeName gets the race as a plain array of four numbers, so the values are told
            // apart by position only.
            const std::int32_t record[4] = {c.runners, 0, c.raceType, c.featureRef};
            lines.push_back(std::string(GameFacade::offTimeText(c.meetingIndex, c.raceNumber, c.meetingSlot)) + " " +
                            GameFacade::courseShortName(c.courseNumber) + ". " + GameFacade::distanceText(c.distance) +
                            GameFacade::placeName(record) + ".");
            // The number of placed horses listed depends on the field: four from 16 runners, three
            // from 8 to 15, otherwise two. A race with 12 runners thus gives five lines: the
            // heading, three horses and the "ran" line.
            const int places = c.runners >= 16 ? 4 : c.runners >= 8 ? 3 : 2;
            for (int k = 1; k <= places; ++k) {
                // finishOrder is read from 1, the winner, and yields a runner number that also
                // counts from 1. Names and margins are indexed by that number directly, but prices
                // from 0, so runner 5 has its price at priceText[4].
                const int runner = c.finishOrder[static_cast<std::size_t>(k)];
                std::string line = std::to_string(k) + "  " + c.horseName[static_cast<std::size_t>(runner)] + " (" +
                                   c.priceText[static_cast<std::size_t>(runner - 1)] + ")";
                // The winner has no margin to show.
                if (k > 1) line += " +" + c.marginText[static_cast<std::size_t>(runner)];
                lines.push_back(line);
            }
            lines.push_back("(" + std::to_string(c.runners) + " ran)");
        }
        return lines;
    }
    static std::vector<std::string> expectedBigRaces() {
        std::vector<std::string> lines;
        // Starting values that match no course and day make the first race write a heading.
        int course = -1, day = -1;
        for (const GameFacade::BigRaceEntry& e : collectBigRaces(30)) {
            // A heading is written whenever the course or the day differs from the race before, so
            // races of one meeting share a heading only if collectBigRaces gives them next to each
            // other.
            if (e.courseId != course || e.day != day) {
                lines.push_back(std::string(GameFacade::courseName(e.courseId)) + ", " +
                                GameFacade::dateText(e.day, GameFacade::currentYear(), 0));
                course = e.courseId;
                day = e.day;
            }
            char text[256];
            // The prize is cut to whole thousands by integer division: 12500 shows as 12k.
            std::snprintf(text, sizeof text, "%s  %s (%s%ik)", GameFacade::distanceText(static_cast<float>(e.furlongs)),
                          GameFacade::meetingCourseName(e.reference), GameFacade::currencySymbol(), e.prize / 1000);
            lines.emplace_back(text);
        }
        return lines;
    }
    // MENU, then the index's entry, which must open the page.
    static void openFromMenu(int entry, std::int32_t page) {
        // For entries that must lead to a page. Where an entry is expected to stay on the index,
        // as the latest results do before a season starts, the test calls clickEntry itself.
        clickMenu();
        restPointer();
        clickEntry(entry);
        restPointer();
        ASSERT_EQ(g_tvPage, page);
    }
    // The control is compared whole, with its angle brackets and spaces, so "NEXT" alone would not
    // be found.
    static bool footerShows(const char* control) {
        const auto& f = g_tellytextText.footer;
        return std::find(f.begin(), f.end(), control) != f.end();
    }
    // The lines of every subpage of a list page, paged on with NEXT as long as it is shown.
    static std::vector<std::string> allSubpages(TellytextPaging& paging) {
        // Collecting starts from the subpage on show, so the page must be on its first one for the
        // whole list. The paging must be the global one of that same page, since the clicks change
        // it there and the loop reads it back.
        std::vector<std::string> lines = g_tellytextText.lines;
        // A page whose NEXT never goes away is given up after 50 clicks.
        for (int guard = 0; guard < 50 && footerShows("< NEXT >"); ++guard) {
            const int before = paging.subpage;
            clickNext();
            restPointer();
            EXPECT_EQ(paging.subpage, before + 1);
            lines.insert(lines.end(), g_tellytextText.lines.begin(), g_tellytextText.lines.end());
        }
        // NEXT must be missing on the last subpage and on no earlier one; if it vanished too soon,
        // the two numbers would differ here.
        EXPECT_EQ(paging.subpage, paging.subpages);
        return lines;
    }
};

TEST_F(RetroTellytext, TheTvButtonCyclesTheChannelsAndLeavesTheGameForOff) {
    // Without the loops in the data, the checks for a silent set would pass without proving
    // anything.
    ASSERT_TRUE(sounds().hasEffect(kTestCardLoop) && sounds().hasEffect(kPicturesLoop)) << "the built data has the set's loops";
    EXPECT_EQ(g_tvChannel, kTvTestCard) << "a new game starts on the test card";
    // Four presses go once round, from the test card back to it. Each step also names the loops
    // that must be silent, so a loop left running from the channel before is caught.
    const struct {
        std::int32_t channel;
        bool testCardLoop, picturesLoop;
    } steps[] = {{kTvOff, false, false}, {kTvTellytext, false, false}, {kTvPictures, false, true}, {kTvTestCard, true, false}};
    for (const auto& s : steps) {
        ASSERT_TRUE(clickButton(kTvButton));
        EXPECT_EQ(g_tvChannel, s.channel);
        EXPECT_EQ(sounds().isEffectPlaying(kTestCardLoop), s.testCardLoop) << s.channel;
        EXPECT_EQ(sounds().isEffectPlaying(kPicturesLoop), s.picturesLoop) << s.channel;
        if (s.channel == kTvOff) {
            // Set to 150 by the switch and falling half a point a frame since.
            EXPECT_LT(g_flatTv.offDotAlpha, 150.0f);
            // At half a point a frame, the range accepts one to four frames drawn since the
            // switch, 149.5 down to 148.
            EXPECT_GE(g_flatTv.offDotAlpha, 148.0f);
        }
    }

    // The home computer loads its tape part by part, each as the last one ends, then runs.
    ASSERT_TRUE(clickButton(kComputerButton));
    EXPECT_EQ(g_tvChannel, kTvSpeccy);
    EXPECT_EQ(g_flatTv.speccyState, kSpeccyLoading1);
    EXPECT_TRUE(channelPlaying(1));
    EXPECT_FALSE(sounds().isEffectPlaying(kTestCardLoop));
    // The tape's picture may begin on any of its three frames, so the expected order is worked out
    // from the first one seen. Starting on 2, it is 2, 3, 1, 2.
    std::vector<int> frames;
    for (int n = 0; n < 4; ++n) {
        frame();
        frames.push_back(g_flatTv.speccyFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{frames[0], frames[0] % 3 + 1, (frames[0] + 1) % 3 + 1, frames[0]}));
    for (std::int32_t next : {kSpeccyLoading2, kSpeccyLoading3, kSpeccyRunning, kSpeccyError}) {
        // Stopping channel 1 stands for a tape part reaching its end, which the next frame
        // notices. The fourth stop ends the running game itself: it goes to the error state and
        // nothing more plays.
        g_gui->stopChannel(1);
        frame();
        EXPECT_EQ(g_flatTv.speccyState, next);
        EXPECT_EQ(channelPlaying(1), next != kSpeccyError) << next;
    }

    // The TV button while the game runs: channel 5 wraps to off, the dot shows and the tape stops.
    ASSERT_TRUE(clickButton(kComputerButton));
    ASSERT_TRUE(channelPlaying(1));
    ASSERT_TRUE(clickButton(kTvButton));
    EXPECT_EQ(g_tvChannel, kTvOff);
    EXPECT_GT(g_flatTv.offDotAlpha, 148.0f);
    EXPECT_FALSE(channelPlaying(1));
    // The fall is measured across a single frame, because the number of frames the click itself
    // drew is not fixed here.
    const float alpha = g_flatTv.offDotAlpha;
    frame();
    EXPECT_FLOAT_EQ(g_flatTv.offDotAlpha, alpha - 0.5f);
    // Two frames take 0.75 to 0.25 and then to -0.25. Another step would give -0.75, so the last
    // bound shows that the third frame left the dot alone.
    g_flatTv.offDotAlpha = 0.75f;
    frame();
    frame();
    EXPECT_LE(g_flatTv.offDotAlpha, 0.0f);
    frame();
    EXPECT_LE(g_flatTv.offDotAlpha, 0.0f) << "a faded dot stays out";
    EXPECT_GT(g_flatTv.offDotAlpha, -0.5f);
}

TEST_F(RetroTellytext, AfterAVisitTheLoopComesBackAndARunningGameCrashes) {
    // Only the two channels that have a loop of their own are tried.
    const struct {
        std::int32_t channel;
        int loop;
    } cases[] = {{kTvTestCard, kTestCardLoop}, {kTvPictures, kPicturesLoop}};
    for (const auto& c : cases) {
        tuneTo(c.channel);
        stopTvSounds();
        // The loop must really have stopped, or finding it on after resumeTvSound would say
        // nothing.
        ASSERT_FALSE(sounds().isEffectPlaying(c.loop));
        resumeTvSound();
        EXPECT_TRUE(sounds().isEffectPlaying(c.loop)) << c.channel;
    }
    for (std::int32_t state : {kSpeccyLoading1, kSpeccyRunning}) {
        ASSERT_TRUE(clickButton(kComputerButton));
        // The state is set by hand after the click, so the running game is reached without playing
        // the tape through. Coming back must crash it from either state and silence its channel.
        g_flatTv.speccyState = state;
        resumeTvSound();
        EXPECT_EQ(g_flatTv.speccyState, kSpeccyError) << state;
        EXPECT_FALSE(channelPlaying(1));
    }
}

TEST_F(RetroTellytext, PicturesFlashARaceStillNowAndThenAndTheGamesBorderNeverRepeats) {
    // About one frame in a hundred puts up a race still, which stays for the frame after.
    tuneTo(kTvPictures);
    // The screen is drawn directly, without whole window frames, so each pass is exactly one draw.
    // The value of pictureHold before the draw tells whether the previous draw put up a still,
    // which this one must then take away.
    int stills = 0;
    for (int n = 0; n < 3000; ++n) {
        const std::int32_t held = g_flatTv.pictureHold;
        drawTvScreen(false);
        if (held != 0) {
            EXPECT_EQ(g_flatTv.pictureHold, 0) << "a still shows for two frames only";
        } else if (g_flatTv.pictureHold != 0) {
            ++stills;
            EXPECT_GE(g_flatTv.pictureHold, 1);
            EXPECT_LE(g_flatTv.pictureHold, 12);
        }
    }
    // About one in a hundred over 3000 draws gives some 30 stills. The bounds are kept wide
    // because the number varies by chance.
    EXPECT_GE(stills, 12);
    EXPECT_LE(stills, 50);

    // The running game's border frames: each of the three, never the same twice running.
    ASSERT_TRUE(clickButton(kComputerButton));
    ASSERT_TRUE(channelPlaying(1));
    // Setting the state skips the loading parts; the tape channel is already playing from the
    // click.
    g_flatTv.speccyState = kSpeccyRunning;
    std::set<std::int32_t> seen;
    // The loop also ends if the game stops running by itself, since the border rule holds only in
    // the running state.
    for (int n = 0; n < 60 && g_flatTv.speccyState == kSpeccyRunning; ++n) {
        const std::int32_t before = g_flatTv.speccyLastFrame;
        drawTvScreen(false);
        EXPECT_NE(g_flatTv.speccyLastFrame, before);
        seen.insert(g_flatTv.speccyLastFrame);
    }
    EXPECT_EQ(seen, (std::set<std::int32_t>{1, 2, 3}));
}

TEST_F(RetroTellytext, TheRadioPlaysOwnMusicInTurnOrTheStaticWithTheHint) {
    const struct {
        // A name ending in "/" is made as a folder, with the slash cut off.
        std::vector<std::string> files;
        bool firstRun;
        int count;
        // The hint is expected when there are no tracks, even after the first run, and on a first
        // run with a single track. Two tracks on a first run, or one on a later run, go without
        // it.
        bool hint;
    } cases[] = {
        {{}, false, 0, true},
        // Only files whose name holds ".ogg" in any case count; a folder never does.
        {{"Track One.OGG", "notes.txt", "Old.ogg/"}, true, 1, true},
        {{"Track One.OGG"}, false, 1, false},
        {{"a.ogg", "b.Ogg"}, true, 2, false},
    };
    for (const auto& c : cases) {
        // The objects are kept until the end of the pass, as the scan and the radio below work on
        // the files they stand for.
        std::vector<std::unique_ptr<OwnMusicFile>> files;
        for (const std::string& name : c.files)
            files.push_back(name.back() == '/' ? std::make_unique<OwnMusicFile>(name.substr(0, name.size() - 1), true)
                                               : std::make_unique<OwnMusicFile>(name));
        scanOwnMusic();
        ASSERT_EQ(ownMusicCount(), c.count) << c.files.size();
        g_firstRun = c.firstRun ? 1 : 0;
        // Replaces what the previous case said, so that a hint found below comes from this press
        // of the button.
        retroSay("");
        ASSERT_TRUE(clickButton(kRadioButton));
        EXPECT_TRUE(g_radioOn);
        EXPECT_EQ(lastRetroSaid(), c.hint ? kOwnMusicHint : "") << c.count;
        // With no music the static plays; else the next frame starts a track over the hiss.
        EXPECT_TRUE(channelPlaying(3)) << c.count;
        EXPECT_EQ(channelPlaying(6), c.count > 0) << c.count;
        // next is the position after the track last started, so 1 means that the first track has
        // been taken.
        EXPECT_EQ(g_ownMusic.next, c.count > 0 ? 1 : 0);
        ASSERT_TRUE(clickButton(kRadioButton));
        EXPECT_FALSE(g_radioOn);
        for (int channel : {3, 6, 7}) EXPECT_FALSE(channelPlaying(channel)) << channel;
    }
    // The last case leaves this global at 1, and the rest of the test is not about a first run.
    g_firstRun = 0;

    // The player's tracks in their shuffled turn; the folder is the real one, so one test owns it.
    OwnMusicFile a("a.ogg"), b("b.ogg"), c("c.ogg");
    scanOwnMusic();
    // A copy is sorted, because the shuffled order itself cannot be foretold; only the set of
    // tracks can be checked.
    std::vector<std::string> order = g_ownMusic.files;
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::string>{"a.ogg", "b.ogg", "c.ogg"})) << "the shuffle keeps every track once";
    std::set<std::string> firsts;
    // If each of three tracks is equally likely to lead, a given one misses first place in all 30
    // scans with a chance of (2/3)^30, about 5 in a million.
    for (int scan = 0; scan < 30; ++scan) {
        scanOwnMusic();
        firsts.insert(g_ownMusic.files.front());
    }
    EXPECT_EQ(firsts.size(), 3u) << "each track comes first in some scans";

    // The radio is switched on in the middle of a visit, so the next frame must hold the track
    // back. The state goes back to idle below, or the turn-by-turn check would stay silent too.
    g_flat.placeState = kVisitLeaving;
    ASSERT_TRUE(clickButton(kRadioButton));
    frame();
    EXPECT_FALSE(channelPlaying(3)) << "no track starts while a visit runs";
    g_flat.placeState = kVisitIdle;
    // Each track starts as the last one ends; after the last the first comes round again.
    for (int expectedNext : {1, 2, 3, 1}) {
        g_gui->stopChannel(3);
        frame();
        EXPECT_TRUE(channelPlaying(3));
        EXPECT_EQ(g_ownMusic.next, expectedNext);
    }
    ASSERT_TRUE(clickButton(kRadioButton));
    scanOwnMusic();
}

TEST_F(RetroTellytext, FootballPagesShowTheFacadesFixturesScoresAndTables) {
    tuneTo(kTvTellytext);
    restPointer();
    EXPECT_EQ(g_tellytextText.title, "TELLYTEXT SPORTS");
    ASSERT_EQ(g_tellytextText.lines.size(), 5u);
    ASSERT_GE(GameFacade::divisionCount(), 2) << "the shipped league has several divisions";

    // A season not begun: before any results and outside match time the latest results fall
    // back to the index.
    gFootballLeague.startNewSeason();
    ASSERT_EQ(footballChannelRoundState(), 0);
    ASSERT_EQ(GameFacade::fixtureCountNextRound(1), 0);
    // Clicked without openFromMenu, which would demand that a results page opens.
    clickEntry(3);
    restPointer();
    EXPECT_EQ(g_tvPage, kPageIndex);
    EXPECT_EQ(g_tellytextText.title, "TELLYTEXT SPORTS");

    clickEntry(5);
    restPointer();
    ASSERT_EQ(g_tvPage, kPageFixtures);
    EXPECT_EQ(g_tellytextText.title, "DIVISION 1 FIXTURES");
    ASSERT_FALSE(g_tellytextText.lines.empty());
    EXPECT_EQ(g_tellytextText.lines, expectedFixtures(1, 0, 1, false));
    clickNext();
    restPointer();
    EXPECT_EQ(g_tellytext.fixtures.division, 2) << "division 1's fixtures fit one subpage";
    EXPECT_EQ(g_tellytextText.lines, expectedFixtures(2, 0, 1, false));
    // Back with a page open goes to the index and keeps the set's screen.
    pressEscape();
    EXPECT_EQ(g_tvPage, kPageIndex);
    EXPECT_EQ(g_screenId, screentest::kFlatTvTestScreen);

    // Kicked off and half an hour played: the live scores.
    playRound();
    clickEntry(3);
    restPointer();
    ASSERT_EQ(g_tvPage, kPageLatestResults);
    // The minute is asked of the facade at the time of the check, so the title is held to the
    // match clock and not to a fixed number.
    EXPECT_EQ(g_tellytextText.title, "DIV 1 LATEST (" + std::to_string(GameFacade::matchMinute()) + " mins)");
    EXPECT_EQ(g_tellytext.latestResults.division, 1);
    EXPECT_EQ(g_tellytextText.lines, expectedFixtures(1, 0, 1, true));
    // Twenty more minutes make 50 since kick-off, beyond the 45 of the first half. Only a frame is
    // drawn after them, with no click, so the open page has to change its title by itself.
    playMinutes(20);
    frame();
    EXPECT_EQ(g_tellytextText.title, "DIV 1 HALF-TIME SCORES");
    openFromMenu(5, kPageFixtures);
    // The division is read from the paging, since NEXT moved this page on to division 2 earlier in
    // the test.
    EXPECT_EQ(g_tellytextText.lines, expectedFixtures(g_tellytext.fixtures.division, 0, 1, true)) << "the fixtures show the scores";

    // The final whistle: last week's results.
    const int round = GameFacade::footballRoundValue();
    // This brings the round to 140 minutes since kick-off, enough for both halves and the break.
    playMinutes(90);
    ASSERT_EQ(GameFacade::footballRoundValue(), round + 1);
    openFromMenu(3, kPageLatestResults);
    EXPECT_EQ(g_tellytextText.title, "LATEST DIV 1 RESULTS");
    ASSERT_FALSE(g_tellytextText.lines.empty());
    EXPECT_EQ(g_tellytextText.lines, expectedFixtures(1, round, 1, true));

    // The league table after the round, paged on and back across the divisions.
    openFromMenu(4, kPageLeagueTable);
    EXPECT_EQ(g_tellytextText.title, "DIVISION 1 LEAGUE TABLE");
    EXPECT_EQ(g_tellytextText.lines, expectedTable(1, 1));
    const int perPage = leagueTableRowsPerSubpage(menuCanvasHeight());
    // The steps below need a second subpage in division 1; with a shorter table NEXT would go
    // straight to division 2.
    ASSERT_GT(GameFacade::footballTeamCount(1), perPage) << "division 1's table takes two subpages";
    clickNext();
    restPointer();
    EXPECT_EQ(g_tellytext.leagueTable.subpage, 2);
    EXPECT_EQ(g_tellytextText.lines, expectedTable(1, 2));
    clickPrev();
    restPointer();
    EXPECT_EQ(g_tellytext.leagueTable.subpage, 1);
    // PREV on division 1's first subpage: the last subpage of the last division.
    clickPrev();
    restPointer();
    const int last = GameFacade::divisionCount();
    // Going back into a division lands on its last subpage, so the number is worked out from that
    // division's own team count.
    const int lastSubpage = tellytextSubpageCount(GameFacade::footballTeamCount(last), perPage);
    EXPECT_EQ(g_tellytext.leagueTable.division, last);
    EXPECT_EQ(g_tellytext.leagueTable.subpage, lastSubpage);
    EXPECT_EQ(g_tellytextText.title, "DIVISION " + std::to_string(last) + " LEAGUE TABLE");
    EXPECT_EQ(g_tellytextText.lines, expectedTable(last, lastSubpage));
    clickNext();
    restPointer();
    EXPECT_EQ(g_tellytext.leagueTable.division, 1) << "past the last division comes the first";
    EXPECT_EQ(g_tellytext.leagueTable.subpage, 1);

    // Back on the index lets the shell leave the screen.
    pressEscape();
    ASSERT_EQ(g_tvPage, kPageIndex);
    // The first press only closes the page to the index; it takes this second one to leave the
    // screen. Where the shell goes then is not checked here.
    pressEscape();
    EXPECT_NE(g_screenId, screentest::kFlatTvTestScreen);
}

TEST_F(RetroTellytext, RacingPagesListTheMonthsBigRacesAndTheDaysResults) {
    openPage(1);
    ASSERT_EQ(g_tvPage, kPageBigRaces);
    EXPECT_EQ(g_tellytextText.title, "THIS MONTH'S BIG RACES");
    // The expected list is built whole and without subpages; allSubpages joins what the page
    // shows, so a race lost or repeated at a subpage break makes the two differ.
    const std::vector<std::string> bigRaces = expectedBigRaces();
    ASSERT_FALSE(bigRaces.empty()) << "the programme has big races within the month";
    EXPECT_FALSE(footerShows("< PREV >"));
    EXPECT_EQ(allSubpages(g_tellytext.bigRaces), bigRaces);

    // An empty form book: the title and the way back only.
    gFormBook.clearCards();
    openFromMenu(2, kPageRacingResults);
    EXPECT_EQ(g_tellytextText.title, "RACING RESULTS");
    EXPECT_TRUE(g_tellytextText.lines.empty());
    EXPECT_EQ(g_tellytextText.footer, (std::vector<std::string>{"< MENU >"}));

    runRacingDay();
    openFromMenu(2, kPageRacingResults);
    EXPECT_EQ(g_tellytextText.title, "RACING RESULTS");
    gc::RaceCardView last;
    ASSERT_TRUE(GameFacade::getFormCard(GameFacade::formCardCount(), &last, false));
    EXPECT_EQ(last.dayOfYear, GameFacade::currentDay()) << "today's races are in the form book";
    const std::vector<std::string> results = expectedResults();
    // Even the smallest field gives four lines, a heading, two placed horses and the "ran" line,
    // so more than three means at least one whole race.
    ASSERT_GT(results.size(), 3u);
    EXPECT_EQ(allSubpages(g_tellytext.racingResults), results);
    EXPECT_FALSE(footerShows("< NEXT >"));
    // allSubpages has left the page on its last subpage. PREV is tried only if there is more than
    // one, as the number depends on the day's races and the canvas height.
    if (g_tellytext.racingResults.subpages > 1) {
        EXPECT_TRUE(footerShows("< PREV >"));
        clickPrev();
        restPointer();
        EXPECT_EQ(g_tellytext.racingResults.subpage, g_tellytext.racingResults.subpages - 1);
    }
}

// Subpages and the stepping across divisions, on a league of three divisions of 1, 3 and 2 subpages.
std::int32_t threeDivisions(std::int32_t division) { return division == 1 ? 1 : division == 2 ? 3 : 2; }

TEST(TellytextPaging, NextAndPrevStepThroughSubpagesAndDivisions) {
    const struct {
        // The three numbers are division, subpage and subpages. NEXT from {2, 3, 3}, the last
        // subpage of division 2, leads to 3/1; PREV from {1, 1, 1} wraps round to 3/2, the last
        // subpage of the last division.
        TellytextPaging from;
        bool next;
        std::int32_t division, subpage;
    } cases[] = {
        {{1, 1, 1}, true, 2, 1}, {{2, 1, 3}, true, 2, 2}, {{2, 3, 3}, true, 3, 1}, {{3, 2, 2}, true, 1, 1},
        {{1, 1, 1}, false, 3, 2}, {{2, 1, 3}, false, 1, 1}, {{3, 1, 2}, false, 2, 3}, {{2, 3, 3}, false, 2, 2},
    };
    for (const auto& c : cases) {
        TellytextPaging p = c.from;
        if (c.next) nextDivisionSubpage(p, 3, threeDivisions);
        else previousDivisionSubpage(p, 3, threeDivisions);
        EXPECT_EQ(p.division, c.division) << c.from.division << "/" << c.from.subpage << (c.next ? " next" : " prev");
        EXPECT_EQ(p.subpage, c.subpage) << c.from.division << "/" << c.from.subpage << (c.next ? " next" : " prev");
        // The subpage count has to follow the division just entered; a stale one would make the
        // next step turn at the wrong place.
        EXPECT_EQ(p.subpages, threeDivisions(p.division));
    }
    // Each row holds the canvas height, then the rows of a list page and of the league table. The
    // table fits one row fewer, but neither drops below one row, even on a canvas only 50 high.
    const int rows[][3] = {{400, 17, 16}, {120, 2, 1}, {50, 1, 1}};
    for (const auto& r : rows) {
        EXPECT_EQ(tellytextRowsPerSubpage(r[0]), r[1]) << r[0];
        EXPECT_EQ(leagueTableRowsPerSubpage(r[0]), r[2]) << r[0];
    }
    // An empty list still counts as one subpage, a full one adds no empty subpage after it, and
    // the 17th row opens a second.
    EXPECT_EQ(tellytextSubpageCount(0, 16), 1);
    EXPECT_EQ(tellytextSubpageCount(16, 16), 1);
    EXPECT_EQ(tellytextSubpageCount(17, 16), 2);
}

// Every page and channel in the GUI's three layouts.
std::string shotName(const std::string& name, int layout) {
    // Both the parent test and its child build the name here, so the files looked for are the
    // files written.
    return "flat_tv_" + name + "_layout_" + std::to_string(layout) + ".png";
}

// These must be the names the child test hands to its shot helper; a name on this list only is
// reported as a missing file in every layout.
const char* const kShots[] = {"test_card", "pictures", "off_dot", "speccy_loading", "speccy_stripes", "speccy_running",
                              "speccy_error", "index", "big_races", "racing_results", "fixtures", "latest_results",
                              "league_table"};

TEST(RetroTellytextLayouts, EveryPageAndChannelInTheThreeLayouts) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& d : screentest::kLayoutDisplays) {
        // Old pictures are removed first, so a file found afterwards was written by this run's
        // child.
        for (const char* shot : kShots) fs::remove(fs::path(KMiscTools::getExecutableFolder()) / shotName(shot, d.layout));
        // The child test is chosen by its full name, so renaming its class or the test means
        // changing this string. Its DISABLED_ prefix keeps it out of ordinary runs.
        EXPECT_EQ(screentest::runLayoutChild(d.display, d.layout, "RetroTellytextLayoutChild.DISABLED_EveryPageAndChannel"), 0)
            << "layout " << d.layout;
        for (const char* shot : kShots) {
            const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / shotName(shot, d.layout);
            EXPECT_TRUE(fs::exists(file)) << file;
        }
    }
}

// A class of its own gives the child test a suite name to be picked by, while keeping the helpers
// of RetroTellytext.
class RetroTellytextLayoutChild : public RetroTellytext {};

TEST_F(RetroTellytextLayoutChild, DISABLED_EveryPageAndChannel) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through RetroTellytextLayouts";
    const int layout = std::atoi(expected);
    // The layout comes from the environment as a number. The GUI must really have started in it,
    // or the pictures would be saved under the wrong layout.
    ASSERT_EQ(g_gui->screenClass(), layout);
    const auto shot = [layout](const char* name) { frame(shotName(name, layout)); };

    restPointer();
    shot("test_card");
    tuneTo(kTvPictures);
    shot("pictures");
    tuneTo(kTvOff);
    shot("off_dot");
    ASSERT_TRUE(clickButton(kComputerButton));
    // The tape's states are set by hand, so each picture is taken without waiting for a part to
    // end.
    g_flatTv.speccyState = kSpeccyLoading2;
    shot("speccy_loading");
    g_flatTv.speccyState = kSpeccyLoading3;
    shot("speccy_stripes");
    g_flatTv.speccyState = kSpeccyRunning;
    shot("speccy_running");
    crashSpeccyGame();
    shot("speccy_error");

    tuneTo(kTvTellytext);
    hoverEntry(2);
    shot("index");
    openPage(1);
    // The pointer rests on NEXT, 15 above the canvas's bottom edge; for the league table further
    // down it rests on PREV, at 300 across.
    pushMouse(screenX(170), screenY(menuCanvasHeight() - 15), 0);
    shot("big_races");
    playRound();
    // With playRound's 30 minutes this makes 140, so the round is over before the results and the
    // table are shown. The racing day then runs on from that clock, 16:20.
    playMinutes(110);
    runRacingDay();
    openPage(2);
    shot("racing_results");
    openPage(5);
    shot("fixtures");
    openPage(3);
    ASSERT_EQ(g_tvPage, kPageLatestResults);
    shot("latest_results");
    openPage(4);
    pushMouse(screenX(300), screenY(menuCanvasHeight() - 15), 0);
    shot("league_table");
}

}  // namespace
