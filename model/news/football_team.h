// gc::footballTeam: one club of the football league, its strength and its season's record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gc {

struct footballTeam {
    // Points for a win and for a draw.
    static constexpr int kPointsForWin = 2;
    static constexpr int kPointsForDraw = 1;

    // The team's line of the teams file; none for a record made without a name.
    std::optional<std::string> name;
    // Strength in the goal model and in pricing, 1 the strongest: (division - 1) x 10 + the
    // team's place in its block of the teams file. It travels with the team on promotion.
    int32_t rank = 0;
    int32_t played = 0;
    int32_t won = 0;
    int32_t drawn = 0;
    int32_t lost = 0;
    int32_t goalsFor = 0;
    int32_t goalsAgainst = 0;

    // One game played with these goals.
    void addResult(int scored, int conceded);
    // The record's counts and points; answers the games played.
    int stats(int& wonOut, int& drawnOut, int& lostOut, int& forOut, int& againstOut,
              int& pointsOut) const;
    int points() const { return kPointsForWin * won + kPointsForDraw * drawn; }
    // Zeroes the six counts; name and rank stay.
    void resetSeason();
    void setName(const char* text);
    // The name, or an empty text for a team without one.
    const char* nameText() const { return name ? name->c_str() : ""; }
};

}  // namespace gc
