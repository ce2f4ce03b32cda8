// Hands the achievements a player's trainer has earned to the game service.
#pragma once

class SteamRecord;

// For achievement n = 1..the trainer's table size (asked again before every step): when it is
// earned and not yet reported and the service takes it (index n - 1), it stops being pending.
// One the service refuses stays pending for the next call. Answers how many were taken.
int syncAchievements(SteamRecord& record, int player);
