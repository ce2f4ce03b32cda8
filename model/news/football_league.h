// The football league gFootballLeague that feeds the news and the betting shop.
#pragma once

namespace gc {

class footballLeague {
public:
    // Sets the league up from its teams file for a new game.
    void loadTeams();
};

}  // namespace gc

extern gc::footballLeague gFootballLeague;
