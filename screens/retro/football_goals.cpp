// The football announcer of the betting shop: a goal of the live round becomes one spoken
// sentence, handed to the race commentator so that it comes in the same voice on the same
// speech thread. The announcer keeps the goals it has spoken per fixture, so that every goal of
// either side is spoken once, a home goal as surely as an away one.
#include "screens/retro/football_goals.h"

#include <cstdio>
#include <map>
#include <utility>

#include "app/general_settings.h"
#include "commentary/commentary.h"
#include "facade/door/game.h"
#include "facade/door/side_activities.h"
#include "race3d/view/race_view.h"
#include "screens/retro/retro_race_view.h"
#include "screens/retro/tv_race_show.h"

namespace {

// Turns score changes into speech by comparing each fixture's current goals with a stored count of
// those already spoken. The polling call walks the divisions and fixtures, takes the first goal
// not yet spoken, rebuilds the score at that goal and passes it on to be worded and queued. A goal
// is counted only after the commentator accepts it, so a refused one comes up again on a later
// call. The counts, the round and the timer live in one function-local static shared by the calls.
constexpr std::uint32_t kGoalGapMs = 6000;
constexpr int kMostExtraGapSeconds = 8;

struct SpokenGoals {
    int home = 0, away = 0;
};

struct Announcer {
    // Base time for the next goal: speech waits until kGoalGapMs past this, so from the initial 0
    // nothing is spoken before clock time 6000.
    std::uint32_t earliest = 0;
    // Starts at -1 so that the first poll of a real round sees a change and begins with empty
    // counts.
    int round = -1;
    std::map<std::pair<int, int>, SpokenGoals> spoken;   // by (division, fixture line)
    std::string lastSaid;
};

Announcer& announcer() {
    static Announcer a;
    return a;
}

std::string goalsSaid(int goals) { return goals == 0 ? "nill" : std::to_string(goals); }

// Patterns with a single %s simply leave b unused, as snprintf ignores surplus arguments. Text
// beyond 159 characters is cut.
std::string filled(const char* pattern, const std::string& a, const std::string& b = {}) {
    char text[160];
    std::snprintf(text, sizeof text, pattern, a.c_str(), b.c_str());
    return text;
}

bool raceRunning() {
    const RaceViewResources& v = raceView();
    return v.viewPhase == kViewRacing || (g_retroRaceView.live && !g_retroRaceView.raceFinished);
}

}  // namespace

// The larger figure is said first whichever side scored, and the verb carries who is ahead. With
// 1-3 and fromHome, own is 1 and other 3, giving "losing by 3 goals to 1" or the trailing form.
std::string goalScorePhrase(const GameFacade::FixtureView& fixture, bool fromHome) {
    const int h = fixture.homeGoals, a = fixture.awayGoals;
    if (h == a) {
        return GameFacade::randInt(2) != 0 ? filled("and are drawing %s all.", goalsSaid(h))
                                           : filled("and are %s a piece.", goalsSaid(h));
    }
    const int own = fromHome ? h : a, other = fromHome ? a : h;
    const int larger = own > other ? own : other, smaller = own > other ? other : own;
    // Unequal scores with a larger figure below 2 can only be 1-0, the one case that needs the
    // singular "goal".
    const bool one = larger < 2;
    const char* pattern = nullptr;
    if (own > other) {
        pattern = GameFacade::randInt(2) == 0 ? (one ? "and are in front by %s goal to %s." : "and are in front by %s goals to %s.")
                                              : (one ? "and are leading by %s goal to %s." : "and are leading by %s goals to %s.");
    } else {
        pattern = GameFacade::randInt(2) == 0 ? (one ? "and are losing by %s goal to %s." : "and are losing by %s goals to %s.")
                                              : (one ? "and are trailing by %s goal to %s." : "and are trailing by %s goals to %s.");
    }
    return filled(pattern, goalsSaid(larger), goalsSaid(smaller));
}

// The title is used for two draws in three when the team is first or last in the table; otherwise,
// or when the name is not found, the plain name comes back. The draw is made before the search, so
// every call uses one random number.
std::string footballTeamCallName(const char* name, int teamNumber, int division) {
    const int k = GameFacade::randInt(3);
    // The team is found in the table by its name: its fixture number is not its place there.
    (void)teamNumber;
    const std::string plain = name != nullptr ? name : "";
    const int teams = GameFacade::footballTeamCount(division);
    for (int row = 1; row <= teams; ++row) {
        GameFacade::TableRowView view;
        if (!GameFacade::getTableRowView(&view, division, row)) break;
        if (plain != view.teamName) continue;
        char text[160];
        if (row == 1 && k != 0) {
            std::snprintf(text, sizeof text, "Division %i leaders %s", division, plain.c_str());
            return text;
        }
        if (row == teams && k != 0) {
            std::snprintf(text, sizeof text, "Division %i trailers %s", division, plain.c_str());
            return text;
        }
        break;
    }
    return plain;
}

// The fixture must already include the goal being announced, because the closing clause is worded
// from its score.
std::string footballGoalSentence(const GameFacade::FixtureView& fixture, bool homeScored) {
    const int k = GameFacade::randInt(3);
    static constexpr const char* kVerbs[3] = {" has scored against ", " has scored one against ", " has got one against "};
    const std::string scorer = homeScored ? footballTeamCallName(fixture.homeName, fixture.home, fixture.division)
                                          : footballTeamCallName(fixture.awayName, fixture.away, fixture.division);
    const std::string other = homeScored ? footballTeamCallName(fixture.awayName, fixture.away, fixture.division)
                                         : footballTeamCallName(fixture.homeName, fixture.home, fixture.division);
    return scorer + kVerbs[k] + other + " in division " + std::to_string(fixture.division) + " " +
           goalScorePhrase(fixture, homeScored);
}

// False means the goal was not taken, and the caller must then leave it uncounted. The sentence is
// stored before it is handed over, so lastSaid changes even when sayText refuses it.
bool sayFootballGoal(const GameFacade::FixtureView& fixture, bool homeScored) {
    if (g_generalSettings.getByte(kSpokenCommentarySetting) == 0 || raceRunning()) return false;
    Announcer& a = announcer();
    a.lastSaid = footballGoalSentence(fixture, homeScored);
    return g_commentary.sayText(a.lastSaid.c_str(), false);
}

void announceFootballGoals(std::uint32_t nowMs) {
    Announcer& a = announcer();
    const int round = GameFacade::footballRoundValue();
    // Counts are keyed by division and line, which name different matches in another round. This
    // runs before the waiting test so that old counts go even while the commentator is busy.
    if (round != a.round) {
        a.spoken.clear();
        a.round = round;
    }
    if (nowMs < a.earliest + kGoalGapMs || g_commentary.isSpeaking() || g_commentary.queueLength() != 0) return;
    const int divisions = GameFacade::divisionCount();
    for (int d = 1; d <= divisions; ++d) {
        const int lines = GameFacade::fixtureCountThisRound(d);
        for (int line = 1; line <= lines; ++line) {
            GameFacade::FixtureView fixture;
            if (!GameFacade::getFixtureView(&fixture, d, 0, line)) continue;
            // A fixture seen for the first time gets a zero entry here, so goals it already has
            // are spoken one by one from the first.
            SpokenGoals& said = a.spoken[{d, line}];
            // A kick-off sets the scores back to nothing.
            if (fixture.homeGoals < said.home || fixture.awayGoals < said.away) said = SpokenGoals{};
            const bool home = fixture.homeGoals > said.home, away = fixture.awayGoals > said.away;
            if (!home && !away) continue;
            // The score as it stood when this goal went in: a goal of the other side still waiting
            // is not counted yet.
            GameFacade::FixtureView atGoal = fixture;
            // Home goals go first when both sides have some waiting. From a spoken 0-0 to an
            // actual 2-1, three successful calls announce 1-0, 2-0 and then 2-1.
            if (home) {
                atGoal.homeGoals = said.home + 1;
                atGoal.awayGoals = said.away;
            } else {
                atGoal.awayGoals = said.away + 1;
                atGoal.homeGoals = said.home;
            }
            // Leaving before the count and timer change keeps the goal waiting for the next call.
            if (!sayFootballGoal(atGoal, home)) return;
            if (home) ++said.home;
            else ++said.away;
            GameFacade::clearFixtureFlag(d, line);
            // The draw adds 0 to 7 whole seconds to the fixed gap, so the next goal comes 6 to 13
            // seconds later at the earliest.
            a.earliest = nowMs + static_cast<std::uint32_t>(GameFacade::randInt(kMostExtraGapSeconds)) * 1000u;
            return;
        }
    }
}

void resetFootballGoalAnnouncer() { announcer() = Announcer{}; }

const std::string& lastFootballGoalSaid() { return announcer().lastSaid; }
