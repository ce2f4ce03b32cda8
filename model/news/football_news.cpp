// The sports paper's football lines: a headline and a story about each division leader's last
// match, chosen by the result, the margin and chance.
#include "model/news/football_news.h"

#include <string>

#include "model/core/random.h"
#include "model/news/football_league.h"
#include "model/news/newspaper.h"

namespace gc {

namespace {

using namespace footballNews;

// The texts of one kind of story. In a text, {H} and {A} stand for the home and the away team's
// names, {h} and {a} for their goals, {D} for the division and {T} for the goals of the match.
struct storyTexts {
    int kind;
    bool aboutHomeTeam;      // the item's subject: the home team, else the away team
    bool draw;
    bool winnerAtHome;       // a won match: whose goals make the score big and the margin
    // [score below kBigScore, from it][first, second by a coin]; a draw's headline does not
    // depend on the score, so its second row is never read.
    const char* headlines[2][2];
    const char* bodies[2][3];      // [close, clear][by a draw of three: 1, 2, else]
};

const storyTexts kWinAtHome = {
    kLeadersWinAtHomeKind, true, false, true,
    {{"{H} beat {A} {h}-{a} at home.", "{H} win {h}-{a} against {A}."},
     {"{H} score {h} against {A}!", "{H} put {h} away against {A}."}},
    {{"{H} win at home against {A} and top division {D}. {H} win by {h} goals to {a}.",
      "{H} beat {A} at home by {h} goals to {a} and top divion {D}.",
      "{H} top division {D} with a {h}-{a} home win against {A}."},
     {"{H} dominate at home with an easy win over {A} and top division {D}. {H} win by {h} goals to {a}.",
      "{H} put in a classy display to beat {A} at home by {h} goals to {a} and top divion {D}.",
      "{H} top division {D} with a comfortable {h}-{a} home win against {A}."}},
};

const storyTexts kWinAway = {
    kLeadersWinAwayKind, false, false, false,
    {{"{A} beat {H} {a}-{h} away.", "{A} win {a}-{h} against {H}."},
     {"{A} score {a} against {H}!", "{A} put {a} away against {H}."}},
    {{"{A} win away against {H} and top division {D}. {A} win by {a} goals to {h}.",
      "{A} beat {H} away by {a} goals to {h} and top divion {D}.",
      "{A} top division {D} with a {a}-{h} away win against {H}."},
     {"{A} dominate away with an easy win over {H} and top division {D}. {A} win by {a} goals to {h}.",
      "{A} put in a classy display to beat {H} away by {a} goals to {h} and top divion {D}.",
      "{A} top division {D} with a comfortable {a}-{h} away win against {H}."}},
};

const storyTexts kDrawAway = {
    kLeadersDrawKind, true, true, false,
    {{"{A} draw away against {H}!", "{H} hold {A} to a draw."}, {nullptr, nullptr}},
    {{"{A} remain division {D} leaders after being held to a {h}-{a} draw by {H}.",
      "{A} draw {h}-{a} against {H} away and remain at the head of division {D}.",
      "{A} draw with {H} and remain at the top of division {D} in a {h}-{a} stalemate away match."},
     {"{A} remain division {D} leaders after being held to a draw by {H}. A real thriller with both teams "
      "scoring {h} goals.",
      "{A} score {h} but are held to an away draw by {H}. {A} remain division {D} leaders.",
      "{A} draw away with {H} in a {T} goal thriller to remain division {D} leaders."}},
};

const storyTexts kDrawAtHome = {
    kLeadersDrawKind, true, true, true,
    {{"{H} draw at home against {A}!", "{H} hold {A} to a draw."}, {nullptr, nullptr}},
    {{"{H} remain division {D} leaders after holding {A} to a {h}-{a} draw.",
      "{H} draw {h}-{a} against {A} at home to remain at the head of division {D}.",
      "{H} draw with {A} and remain at the top of division {D} in a {h}-{a} stalemate at home."},
     {"{H} remain division {D} leaders after holding {A} to a draw. A real thriller with both teams scoring "
      "{h} goals.",
      "{H} score {h} but are held to a draw at home by {A}. {H} remain division {D} leaders.",
      "{H} draw at home with {A} in a {T} goal thriller to remain division {D} leaders."}},
};

const storyTexts kLoseAtHome = {
    kLeadersLoseAtHomeKind, true, false, false,
    {{"{H} lose to {A} at home.", "{H} lose {a}-{h} at home."},
     {"{H} lose against {A}!", "{A} put {a} away against {H}."}},
    {{"{H} lose at home against {A} but remain at the top of division {D}. {A} win by {a} goals to {h}.",
      "Division {D} leaders {H} get beaten at home by {A}. {A} win by {a} goals to {h}. {H} remain at the head "
      "of division {D}.",
      "{H} remain at the head of division {D} despite losing {a}-{h} at home to {A}."},
     {"{H} put in a stinker at home and are beaten {a} goals to {h} by {A}. {H} still remain division {D} "
      "leaders.",
      "{A} put in a classy display to beat division {D} leaders {H} away by {a} goals to {h}.",
      "Division {D} leaders {H} are walloped at home by {a}-{h} against {A}."}},
};

const storyTexts kLoseAway = {
    kLeadersLoseAwayKind, true, false, true,
    {{"{A} lose away to {H}.", "{A} lose away {h}-{a}."},
     {"{A} lose against {H}!", "{H} put {h} away against {A}."}},
    {{"{A} lose away against {H} but remain at the top of division {D}. {H} win by {h} goals to {a}.",
      "Division {D} leaders {A} get beaten away by {H}. {A} lose by {h} goals to {a} but remain at the head "
      "of division {D}.",
      "{A} remain at the head of division {D} despite losing {h}-{a} away to {H}."},
     {"{A} are soundly beaten away to {H} by {h} goals to {a}. {A} remain division {D} leaders.",
      "{H} put in a classy display to beat division {D} leaders {A} at home by {h} goals to {a}.",
      "Division {D} leaders {A} are put in their place losing by {h}-{a} away to {H}."}},
};

bool coin() { return randInt(2) != 0; }

// The text with each {X} of a match filled in; team names come from the teams file and are
// only ever copied in.
std::string fillMatch(const char* text, int division, const char* home, const char* away, int h, int a) {
    std::string out;
    for (const char* p = text; *p != '\0'; ++p) {
        if (p[0] == '{' && p[1] != '\0' && p[2] == '}') {
            switch (p[1]) {
                case 'H': out += home; break;
                case 'A': out += away; break;
                case 'h': out += std::to_string(h); break;
                case 'a': out += std::to_string(a); break;
                case 'D': out += std::to_string(division); break;
                case 'T': out += std::to_string(h + a); break;
                default: out.append(p, 3); break;
            }
            p += 2;
        } else {
            out += *p;
        }
    }
    if (out.size() > kBodyMax) out.resize(kBodyMax);   // the composing size of both texts
    return out;
}

// One story of a division leader's match from its kind's texts.
bool writeStory(newspaper& paper, const storyTexts& texts, int division, int home, int away, int homeGoals,
                int awayGoals) {
    const char* H = gFootballLeague.teamName(division, home);
    const char* A = gFootballLeague.teamName(division, away);
    const int winnerGoals = texts.winnerAtHome ? homeGoals : awayGoals;
    const int loserGoals = texts.winnerAtHome ? awayGoals : homeGoals;
    const bool bigScore = !texts.draw && winnerGoals >= kBigScore;
    const bool close = texts.draw ? homeGoals < kCloseDrawGoals : winnerGoals - loserGoals < kCloseMargin;
    // The headline's coin comes before the story's draw.
    const char* headline = texts.headlines[bigScore ? 1 : 0][coin() ? 0 : 1];
    const int r = randInt(3);
    const char* body = texts.bodies[close ? 0 : 1][r == 1 ? 0 : r == 2 ? 1 : 2];
    paper.addItem(fillMatch(headline, division, H, A, homeGoals, awayGoals).c_str(),
                  fillMatch(body, division, H, A, homeGoals, awayGoals).c_str(), texts.kind,
                  texts.aboutHomeTeam ? home : away, 0, 0, 0, false, kLifetime, nullptr, nullptr);
    return true;
}

}  // namespace

bool newspaper::footballLeadersWinAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kWinAtHome, division, home, away, homeGoals, awayGoals);
}

bool newspaper::footballLeadersWinAway(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kWinAway, division, home, away, homeGoals, awayGoals);
}

bool newspaper::footballLeadersDrawAway(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kDrawAway, division, home, away, homeGoals, awayGoals);
}

bool newspaper::footballLeadersDrawAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kDrawAtHome, division, home, away, homeGoals, awayGoals);
}

bool newspaper::footballLeadersLoseAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kLoseAtHome, division, home, away, homeGoals, awayGoals);
}

bool newspaper::footballLeadersLoseAway(int division, int home, int away, int homeGoals, int awayGoals) {
    return writeStory(*this, kLoseAway, division, home, away, homeGoals, awayGoals);
}

}  // namespace gc
