// The football league.
#include "model/news/football_league.h"

gc::footballLeague gFootballLeague;

namespace gc {

void footballLeague::loadTeams() {}

}  // namespace gc
