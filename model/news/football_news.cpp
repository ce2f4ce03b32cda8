// The sports paper's football lines: a headline and a story about each division leader's last
// match, chosen by the result, the margin and chance.
#include "model/news/football_news.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "model/core/random.h"
#include "model/news/football_league.h"
#include "model/news/newspaper.h"

namespace gc {

namespace {

using namespace footballNews;

// Team names come from the teams file; they only ever fill "%s" of the fixed texts below.
__attribute__((format(printf, 1, 2))) std::string compose(const char* format, ...) {
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

bool coin() { return randInt(2) != 0; }

// A match as the league hands it over, with its team names.
struct match {
    int division;
    const char* home;
    const char* away;
    int h;
    int a;
};

match matchOf(int division, int home, int away, int h, int a) {
    return {division, gFootballLeague.teamName(division, home), gFootballLeague.teamName(division, away),
            h, a};
}

void post(newspaper& paper, const std::string& headline, const std::string& body, int kind, int subject) {
    paper.addItem(headline.c_str(), body.c_str(), kind, subject, 0, 0, 0, false, kLifetime, nullptr,
                  nullptr);
}

}  // namespace

bool newspaper::footballLeadersWinAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    std::string headline;
    if (h < kBigScore)
        headline = coin() ? compose("%s beat %s %i-%i at home.", H, A, h, a)
                          : compose("%s win %i-%i against %s.", H, h, a, A);
    else
        headline = coin() ? compose("%s score %i against %s!", H, h, A)
                          : compose("%s put %i away against %s.", H, h, A);
    std::string body;
    const int r = randInt(3);
    if (h - a < kCloseMargin) {
        if (r == 1)
            body = compose("%s win at home against %s and top division %i. %s win by %i goals to %i.", H, A,
                           D, H, h, a);
        else if (r == 2)
            body = compose("%s beat %s at home by %i goals to %i and top divion %i.", H, A, h, a, D);
        else
            body = compose("%s top division %i with a %i-%i home win against %s.", H, D, h, a, A);
    } else {
        if (r == 1)
            body = compose("%s dominate at home with an easy win over %s and top division %i. %s win by %i "
                           "goals to %i.",
                           H, A, D, H, h, a);
        else if (r == 2)
            body = compose("%s put in a classy display to beat %s at home by %i goals to %i and top "
                           "divion %i.",
                           H, A, h, a, D);
        else
            body = compose("%s top division %i with a comfortable %i-%i home win against %s.", H, D, h, a, A);
    }
    post(*this, headline, body, kLeadersWinAtHomeKind, home);
    return true;
}

bool newspaper::footballLeadersWinAway(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    std::string headline;
    if (a < kBigScore)
        headline = coin() ? compose("%s beat %s %i-%i away.", A, H, a, h)
                          : compose("%s win %i-%i against %s.", A, a, h, H);
    else
        headline = coin() ? compose("%s score %i against %s!", A, a, H)
                          : compose("%s put %i away against %s.", A, a, H);
    std::string body;
    const int r = randInt(3);
    if (a - h < kCloseMargin) {
        if (r == 1)
            body = compose("%s win away against %s and top division %i. %s win by %i goals to %i.", A, H, D,
                           A, a, h);
        else if (r == 2)
            body = compose("%s beat %s away by %i goals to %i and top divion %i.", A, H, a, h, D);
        else
            body = compose("%s top division %i with a %i-%i away win against %s.", A, D, a, h, H);
    } else {
        if (r == 1)
            body = compose("%s dominate away with an easy win over %s and top division %i. %s win by %i "
                           "goals to %i.",
                           A, H, D, A, a, h);
        else if (r == 2)
            body = compose("%s put in a classy display to beat %s away by %i goals to %i and top divion "
                           "%i.",
                           A, H, a, h, D);
        else
            body = compose("%s top division %i with a comfortable %i-%i away win against %s.", A, D, a, h, H);
    }
    post(*this, headline, body, kLeadersWinAwayKind, away);
    return true;
}

bool newspaper::footballLeadersDrawAway(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    const std::string headline =
        coin() ? compose("%s draw away against %s!", A, H) : compose("%s hold %s to a draw.", H, A);
    std::string body;
    const int r = randInt(3);
    if (h < kCloseDrawGoals) {
        if (r == 1)
            body = compose("%s remain division %i leaders after being held to a %i-%i draw by %s.", A, D, h,
                           a, H);
        else if (r == 2)
            body = compose("%s draw %i-%i against %s away and remain at the head of division %i.", A, h, a,
                           H, D);
        else
            body = compose("%s draw with %s and remain at the top of division %i in a %i-%i stalemate "
                           "away match.",
                           A, H, D, h, a);
    } else {
        if (r == 1)
            body = compose("%s remain division %i leaders after being held to a draw by %s. A real "
                           "thriller with both teams scoring %i goals.",
                           A, D, H, h);
        else if (r == 2)
            body = compose("%s score %i but are held to an away draw by %s. %s remain division %i "
                           "leaders.",
                           A, h, H, A, D);
        else
            body = compose("%s draw away with %s in a %i goal thriller to remain division %i leaders.", A,
                           H, 2 * h, D);
    }
    post(*this, headline, body, kLeadersDrawKind, home);
    return true;
}

bool newspaper::footballLeadersDrawAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    const std::string headline =
        coin() ? compose("%s draw at home against %s!", H, A) : compose("%s hold %s to a draw.", H, A);
    std::string body;
    const int r = randInt(3);
    if (h < kCloseDrawGoals) {
        if (r == 1)
            body = compose("%s remain division %i leaders after holding %s to a %i-%i draw.", H, D, A, h, a);
        else if (r == 2)
            body = compose("%s draw %i-%i against %s at home to remain at the head of division %i.", H, h,
                           a, A, D);
        else
            body = compose("%s draw with %s and remain at the top of division %i in a %i-%i stalemate at "
                           "home.",
                           H, A, D, h, a);
    } else {
        if (r == 1)
            body = compose("%s remain division %i leaders after holding %s to a draw. A real thriller "
                           "with both teams scoring %i goals.",
                           H, D, A, h);
        else if (r == 2)
            body = compose("%s score %i but are held to a draw at home by %s. %s remain division %i "
                           "leaders.",
                           H, h, A, H, D);
        else
            body = compose("%s draw at home with %s in a %i goal thriller to remain division %i leaders.",
                           H, A, 2 * h, D);
    }
    post(*this, headline, body, kLeadersDrawKind, home);
    return true;
}

bool newspaper::footballLeadersLoseAtHome(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    std::string headline;
    if (a < kBigScore)
        headline = coin() ? compose("%s lose to %s at home.", H, A) : compose("%s lose %i-%i at home.", H, a, h);
    else
        headline = coin() ? compose("%s lose against %s!", H, A)
                          : compose("%s put %i away against %s.", A, a, H);
    std::string body;
    const int r = randInt(3);
    if (a - h < kCloseMargin) {
        if (r == 1)
            body = compose("%s lose at home against %s but remain at the top of division %i. %s win by %i "
                           "goals to %i.",
                           H, A, D, A, a, h);
        else if (r == 2)
            body = compose("Division %i leaders %s get beaten at home by %s. %s win by %i goals to %i. %s "
                           "remain at the head of division %i.",
                           D, H, A, A, a, h, H, D);
        else
            body = compose("%s remain at the head of division %i despite losing %i-%i at home to %s.", H, D,
                           a, h, A);
    } else {
        if (r == 1)
            body = compose("%s put in a stinker at home and are beaten %i goals to %i by %s. %s still "
                           "remain division %i leaders.",
                           H, a, h, A, H, D);
        else if (r == 2)
            body = compose("%s put in a classy display to beat division %i leaders %s away by %i goals to "
                           "%i.",
                           A, D, H, a, h);
        else
            body = compose("Division %i leaders %s are walloped at home by %i-%i against %s.", D, H, a, h, A);
    }
    post(*this, headline, body, kLeadersLoseAtHomeKind, home);
    return true;
}

bool newspaper::footballLeadersLoseAway(int division, int home, int away, int homeGoals, int awayGoals) {
    const match m = matchOf(division, home, away, homeGoals, awayGoals);
    const char* H = m.home;
    const char* A = m.away;
    const int D = m.division, h = m.h, a = m.a;
    std::string headline;
    if (h < kBigScore)
        headline = coin() ? compose("%s lose away to %s.", A, H) : compose("%s lose away %i-%i.", A, h, a);
    else
        headline = coin() ? compose("%s lose against %s!", A, H)
                          : compose("%s put %i away against %s.", H, h, A);
    std::string body;
    const int r = randInt(3);
    if (h - a < kCloseMargin) {
        if (r == 1)
            body = compose("%s lose away against %s but remain at the top of division %i. %s win by %i "
                           "goals to %i.",
                           A, H, D, H, h, a);
        else if (r == 2)
            body = compose("Division %i leaders %s get beaten away by %s. %s lose by %i goals to %i but "
                           "remain at the head of division %i.",
                           D, A, H, A, h, a, D);
        else
            body = compose("%s remain at the head of division %i despite losing %i-%i away to %s.", A, D, h,
                           a, H);
    } else {
        if (r == 1)
            body = compose("%s are soundly beaten away to %s by %i goals to %i. %s remain division %i "
                           "leaders.",
                           A, H, h, a, A, D);
        else if (r == 2)
            body = compose("%s put in a classy display to beat division %i leaders %s at home by %i goals "
                           "to %i.",
                           H, D, A, h, a);
        else
            body = compose("Division %i leaders %s are put in their place losing by %i-%i away to %s.", D,
                           A, h, a, H);
    }
    post(*this, headline, body, kLeadersLoseAwayKind, home);
    return true;
}

}  // namespace gc
