// The draws a view takes. Some of what a view shows comes from the model's chance (a head lad's
// report, a young horse's growing trip, a week's sundries), and a view that only shows must
// leave the game's own draws as they stood: otherwise a player who reads a page meets other
// races than one who does not.
#pragma once

#include <cstdint>

#include "model/core/random.h"

// What a view shows, so that a horse and a yard of one number draw apart.
enum class viewSubject : std::uint32_t { horse = 1, stable = 2, horseValue = 3 };

// While alive, the model draws from a stream of the view's own, started from the subject, its id
// and the game's day: the same view reads the same all day (no flicker from frame to frame) and
// the game's sequence goes on afterwards from where it stood.
class viewDraws {
public:
    viewDraws(viewSubject subject, int id);

private:
    privateRandomStream stream_;
};
