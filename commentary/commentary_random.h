// The commentators' chances: the game's generator, unless the race view hands in one of the
// race's own, so that a race called in 3D takes nothing from the draws of the race engine.
#pragma once

// Draws 0..n-1 (0 for n of 0).
using CommentaryRandom = int (*)(int n);

// nullptr puts the game's generator back.
void setCommentaryRandom(CommentaryRandom random);
int commentaryRandom(int n);
