// gNewHorseList: the slot ids of the horses that joined racing since the last season end (the new
// year's crop and the legends that entered); the season-end update empties it, the facade reads
// it for the season's "New horses" list.
#pragma once

#include "model/world/left_racing_list.h"

inline gc::leftRacingList gNewHorseList;
