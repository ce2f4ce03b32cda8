// gc::footballTeam: results and the season record of one club.
#include "model/news/football_team.h"

namespace gc {

// Keeps a club's season record: addResult books a match, stats hands the counts out and
// resetSeason clears them. A match raises played and exactly one of won, drawn and lost, so these
// three add up to played; points are computed from them, not stored.
void footballTeam::addResult(int scored, int conceded) {
    ++played;
    goalsFor += scored;
    goalsAgainst += conceded;
    if (scored == conceded)
        ++drawn;
    else if (scored > conceded)
        ++won;
    else
        ++lost;
}

int footballTeam::stats(int& wonOut, int& drawnOut, int& lostOut, int& forOut, int& againstOut,
                        int& pointsOut) const {
    wonOut = won;
    drawnOut = drawn;
    lostOut = lost;
    forOut = goalsFor;
    againstOut = goalsAgainst;
    pointsOut = points();
    return played;
}

void footballTeam::resetSeason() {
    played = won = drawn = lost = goalsFor = goalsAgainst = 0;
}

void footballTeam::setName(const char* text) {
    if (text == nullptr)
        name.reset();
    else
        name = std::string(text);
}

}  // namespace gc
