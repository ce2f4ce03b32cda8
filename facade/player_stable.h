// Small helpers of the stable screens that stand beside the game facade.
#pragma once

// The number of notes in the current race's post-race note list.
int raceNoteCount();
// low = value mod 1000, high = value / 1000, both cut towards zero.
void splitMilliseconds(int value, int& low, int& high);
