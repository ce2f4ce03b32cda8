// Building a new racing world from the database files.
#pragma once

// Builds the world of a new game: shuffleHorses gives every horse a random seed offset, and
// customSchedule names a schedule file under exports/schedules to use, or none.
void initWorld(int shuffleHorses, const char* customSchedule, int unused);
