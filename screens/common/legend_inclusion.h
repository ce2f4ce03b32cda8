// Which legends a new game includes (the include-legends screen): all, the flat ones or the
// jumps ones.
#pragma once

enum class LegendChoice { all, flatOnly, jumpsOnly };

// Marks every legend included or not by the choice; answers how many are included.
int includeLegends(LegendChoice choice);
