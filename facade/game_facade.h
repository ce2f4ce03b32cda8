// GameFacade, the screens' one door into the game model, declared by family in facade/door/.
//
// GameFacade holds no game data: its operations read and write the model's process-wide objects
// and the facade's own saved fields (facade/facade_state.h). A screen, the shell and the race view
// include the family headers they call; this header gathers every family for the facade's own
// files, the tools and the tests.
#pragma once

#include "facade/door/betting_shop.h"
#include "facade/door/day_steps.h"
#include "facade/door/entries.h"
#include "facade/door/game.h"
#include "facade/door/identity.h"
#include "facade/door/race_run.h"
#include "facade/door/racing_facts.h"
#include "facade/door/side_activities.h"
#include "facade/door/stable.h"
#include "facade/door/texts.h"
#include "facade/door/tools.h"
#include "facade/door/views.h"
#include "facade/door/world.h"
