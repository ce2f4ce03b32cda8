// The paper's morning prices: a forecast of a race's book, made before the bookmaker opens it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gc {

class race;
class racecourse;

// The ladder steps (index 1..runners) a book of the race would show today, made on a copy of
// the race from a stream of its own: the game's draws, its bookmaker and the race stay as they
// were, and the same race and field give the same forecast every time. Empty without a layout
// or a bookmaker.
std::vector<std::uint8_t> morningSteps(const gc::race& source, const gc::racecourse* layout, int windowDay, int courseId,
                                       int raceNumber);
// A copy of the race carrying its morning prices with its favourites marked; none when no
// forecast can be made.
std::unique_ptr<gc::race> morningPricedCopy(const gc::race& source, const gc::racecourse* layout, int windowDay,
                                            int courseId, int raceNumber);

}  // namespace gc
