// The one list of post-race notes of the current race.
#include "model/programme/race_notes.h"

gc::raceNotes gRaceNotes;
