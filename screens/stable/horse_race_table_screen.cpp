// Screen 49, the horse race table: its page draws nothing of its own, and nothing on it is
// answered; the shell's menu bar and Back lead away.
#include "screens/stable/tipsters_awards_screens.h"

void horseRaceTableScreenSetup() {}

ScreenId horseRaceTableScreenHandle() { return kResultStay; }
