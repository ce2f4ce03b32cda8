// A runner's looks as the race view gives them, for the view and for the tools that draw races
// without it: the coat of the horse's coat code, the silks of its race-card colours folded into
// the designs there are, the saddle cloth, no headgear.
#pragma once

class cHorseActor;

struct RunnerDress {
    int coatCode = -1;   // the horse's coat code; below 0, none known (the first coat)
    int bodyColour = 0;  // the race card's colour values of the silks' body and cap
    int capColour = 0;
    int number = 1;      // the saddle cloth
};

// A race-card colour value as a silks design 1..limit: the value modulo the 82 designs of the
// pictures; nothing left, or beyond the limit, is the limit.
int silksDesign(int value, int limit);
void dressRunner(cHorseActor& actor, const RunnerDress& dress, int limit);
