// Tests of the sports paper's football lines: which headline and story texts each result can
// give, with which names and numbers, the closeness rule and the item's kind and subject.
#include "model/news/football_news.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/news/newspaper.h"
#include "tests/model/news/football_test_league.h"

namespace {

using footballtest::FootballFixture;
using FootballNewsTest = FootballFixture;

// Each value is a result seen from the leaders' side, with the place where they played. In the
// away cases the leaders are the visitors.
enum class line { winAtHome, winAway, drawAway, drawAtHome, loseAtHome, loseAway };

// One result with everything the paper may print about it. The generator picks one headline and
// one story at random, so the expected texts are sets.
struct newsCase {
    const char* what;
    line generator;
    // Goals of the home side and of the visitors, in this order even when the visitors lead or
    // win.
    int h, a;
    // The item kind depends on result and place, except that home and away draws share one kind.
    int kind;
    int subject;   // team number: 1 the home side "Hosts", 2 the visitors "Guests"
    // Complete texts, compared character for character, so a changed letter or full stop in the
    // generator must be changed here as well.
    std::set<std::string> headlines;
    std::set<std::string> bodies;
};

// Calls the generator for division 1 with team 1 at home to team 2. The arguments keep this order
// for the away generators too, which have to turn the score round themselves.
void generate(line g, int h, int a) {
    switch (g) {
        case line::winAtHome: gNewsB.footballLeadersWinAtHome(1, 1, 2, h, a); break;
        case line::winAway: gNewsB.footballLeadersWinAway(1, 1, 2, h, a); break;
        case line::drawAway: gNewsB.footballLeadersDrawAway(1, 1, 2, h, a); break;
        case line::drawAtHome: gNewsB.footballLeadersDrawAtHome(1, 1, 2, h, a); break;
        case line::loseAtHome: gNewsB.footballLeadersLoseAtHome(1, 1, 2, h, a); break;
        case line::loseAway: gNewsB.footballLeadersLoseAway(1, 1, 2, h, a); break;
    }
}

TEST_F(FootballNewsTest, EveryResultGivesItsOwnTextsWithTheRightNamesAndNumbers) {
    // The order of the lines fixes the numbers: Hosts is team 1 and Guests team 2, as generate
    // passes them.
    writeTeams("1\r\nHosts\r\nGuests\r\n");
    gFootballLeague.loadTeams(dir_.prefix());
    using namespace gc::footballNews;
    // Scores are printed with the winner's goals first, so an away win of 1-2 reads 2-1. A win or
    // defeat by one goal takes the close stories, and 2-0 already takes the easy ones but keeps
    // the plain headlines; 4-1, 0-3 and 5-1 put the winner's goals in the headline. Among the
    // draws 0-0 and 1-1 are stalemates, while 3-3 and 4-4 are thrillers that count both sides, as
    // 3 + 3 = 6. The subject is the home side except for an away win, even where the visitors lead
    // the division.
    const std::vector<newsCase> cases = {
        {"a 1-0 home win is close", line::winAtHome, 1, 0, kLeadersWinAtHomeKind, 1,
         {"Hosts beat Guests 1-0 at home.", "Hosts win 1-0 against Guests."},
         {"Hosts win at home against Guests and top division 1. Hosts win by 1 goals to 0.",
          "Hosts beat Guests at home by 1 goals to 0 and top divion 1.",
          "Hosts top division 1 with a 1-0 home win against Guests."}},
        {"a 2-0 home win is not", line::winAtHome, 2, 0, kLeadersWinAtHomeKind, 1,
         {"Hosts beat Guests 2-0 at home.", "Hosts win 2-0 against Guests."},
         {"Hosts dominate at home with an easy win over Guests and top division 1. Hosts win by 2 goals to 0.",
          "Hosts put in a classy display to beat Guests at home by 2 goals to 0 and top divion 1.",
          "Hosts top division 1 with a comfortable 2-0 home win against Guests."}},
        {"a 4-1 home win celebrates the score", line::winAtHome, 4, 1, kLeadersWinAtHomeKind, 1,
         {"Hosts score 4 against Guests!", "Hosts put 4 away against Guests."},
         {"Hosts dominate at home with an easy win over Guests and top division 1. Hosts win by 4 goals to 1.",
          "Hosts put in a classy display to beat Guests at home by 4 goals to 1 and top divion 1.",
          "Hosts top division 1 with a comfortable 4-1 home win against Guests."}},
        {"a 1-2 away win", line::winAway, 1, 2, kLeadersWinAwayKind, 2,
         {"Guests beat Hosts 2-1 away.", "Guests win 2-1 against Hosts."},
         {"Guests win away against Hosts and top division 1. Guests win by 2 goals to 1.",
          "Guests beat Hosts away by 2 goals to 1 and top divion 1.",
          "Guests top division 1 with a 2-1 away win against Hosts."}},
        {"a 0-3 away win", line::winAway, 0, 3, kLeadersWinAwayKind, 2,
         {"Guests score 3 against Hosts!", "Guests put 3 away against Hosts."},
         {"Guests dominate away with an easy win over Hosts and top division 1. Guests win by 3 goals to 0.",
          "Guests put in a classy display to beat Hosts away by 3 goals to 0 and top divion 1.",
          "Guests top division 1 with a comfortable 3-0 away win against Hosts."}},
        {"a 3-3 away draw is a thriller of 6 goals", line::drawAway, 3, 3, kLeadersDrawKind, 1,
         {"Guests draw away against Hosts!", "Hosts hold Guests to a draw."},
         {"Guests remain division 1 leaders after being held to a draw by Hosts. A real thriller with both "
          "teams scoring 3 goals.",
          "Guests score 3 but are held to an away draw by Hosts. Guests remain division 1 leaders.",
          "Guests draw away with Hosts in a 6 goal thriller to remain division 1 leaders."}},
        {"a 1-1 away draw", line::drawAway, 1, 1, kLeadersDrawKind, 1,
         {"Guests draw away against Hosts!", "Hosts hold Guests to a draw."},
         {"Guests remain division 1 leaders after being held to a 1-1 draw by Hosts.",
          "Guests draw 1-1 against Hosts away and remain at the head of division 1.",
          "Guests draw with Hosts and remain at the top of division 1 in a 1-1 stalemate away match."}},
        {"a 0-0 home draw", line::drawAtHome, 0, 0, kLeadersDrawKind, 1,
         {"Hosts draw at home against Guests!", "Hosts hold Guests to a draw."},
         {"Hosts remain division 1 leaders after holding Guests to a 0-0 draw.",
          "Hosts draw 0-0 against Guests at home to remain at the head of division 1.",
          "Hosts draw with Guests and remain at the top of division 1 in a 0-0 stalemate at home."}},
        {"a 4-4 home draw", line::drawAtHome, 4, 4, kLeadersDrawKind, 1,
         {"Hosts draw at home against Guests!", "Hosts hold Guests to a draw."},
         {"Hosts remain division 1 leaders after holding Guests to a draw. A real thriller with both teams "
          "scoring 4 goals.",
          "Hosts score 4 but are held to a draw at home by Guests. Hosts remain division 1 leaders.",
          "Hosts draw at home with Guests in a 8 goal thriller to remain division 1 leaders."}},
        {"a 0-3 home defeat names the winners first", line::loseAtHome, 0, 3, kLeadersLoseAtHomeKind, 1,
         {"Hosts lose against Guests!", "Guests put 3 away against Hosts."},
         {"Hosts put in a stinker at home and are beaten 3 goals to 0 by Guests. Hosts still remain division 1 "
          "leaders.",
          "Guests put in a classy display to beat division 1 leaders Hosts away by 3 goals to 0.",
          "Division 1 leaders Hosts are walloped at home by 3-0 against Guests."}},
        {"a 1-2 home defeat is close", line::loseAtHome, 1, 2, kLeadersLoseAtHomeKind, 1,
         {"Hosts lose to Guests at home.", "Hosts lose 2-1 at home."},
         {"Hosts lose at home against Guests but remain at the top of division 1. Guests win by 2 goals to 1.",
          "Division 1 leaders Hosts get beaten at home by Guests. Guests win by 2 goals to 1. Hosts remain at "
          "the head of division 1.",
          "Hosts remain at the head of division 1 despite losing 2-1 at home to Guests."}},
        {"a 1-0 away defeat is close", line::loseAway, 1, 0, kLeadersLoseAwayKind, 1,
         {"Guests lose away to Hosts.", "Guests lose away 1-0."},
         {"Guests lose away against Hosts but remain at the top of division 1. Hosts win by 1 goals to 0.",
          "Division 1 leaders Guests get beaten away by Hosts. Guests lose by 1 goals to 0 but remain at the "
          "head of division 1.",
          "Guests remain at the head of division 1 despite losing 1-0 away to Hosts."}},
        {"a 5-1 away defeat", line::loseAway, 5, 1, kLeadersLoseAwayKind, 1,
         {"Guests lose against Hosts!", "Hosts put 5 away against Guests."},
         {"Guests are soundly beaten away to Hosts by 5 goals to 1. Guests remain division 1 leaders.",
          "Hosts put in a classy display to beat division 1 leaders Guests at home by 5 goals to 1.",
          "Division 1 leaders Guests are put in their place losing by 5-1 away to Hosts."}},
    };
    for (const newsCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Collected afresh for each case, so texts of one result cannot fill a gap in another.
        std::set<std::string> headlines, bodies;
        // Sixty draws for at most three texts leave hardly a chance of missing one. The seeds are
        // fixed, so a run that passes will pass again with the same generator.
        for (unsigned seed = 1; seed <= 60; ++seed) {
            seedRandom(seed);
            // The paper keeps its items, so it is emptied before each draw. Otherwise the count
            // below would grow and items[0] would remain the first draw.
            gNewsB.clearAll();
            generate(c.generator, c.h, c.a);
            // Stops the test before items[0] is read from an empty list.
            ASSERT_EQ(gNewsB.itemCount(), 1);
            const gc::newsItem& item = gNewsB.items[0];
            EXPECT_EQ(item.kind, c.kind);
            // For an away draw or an away defeat this is team 1, the opponent, and not the leaders
            // the story is about.
            EXPECT_EQ(item.subject, c.subject);
            EXPECT_EQ(item.lifetime, kLifetime);
            EXPECT_EQ(item.date, gGame.today);
            // These lines carry their numbers in the text alone, so the item's value fields stay
            // at zero.
            EXPECT_EQ(item.valueA + item.valueB + item.valueC, 0);
            // A missing headline enters the set as an empty string, which no case expects, so it
            // fails the comparison and is not skipped.
            headlines.insert(item.headline.value_or(""));
            bodies.insert(item.body.value_or(""));
        }
        // Over enough draws every text of the case shows, and nothing else does.
        EXPECT_EQ(headlines, c.headlines);
        // Equality works both ways: a story that never appears fails just as one that belongs to
        // another result does.
        EXPECT_EQ(bodies, c.bodies);
    }
}

}  // namespace
