// The seed of a view's own draws: its subject, its id and the game's day, mixed so that
// neighbouring ids and days start far apart in the generator's sequence.
#include "facade/views/view_draws.h"

#include "model/game/game_state.h"

namespace {

std::uint32_t mixed(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 13);
}

unsigned viewSeed(viewSubject subject, int id) {
    std::uint32_t h = static_cast<std::uint32_t>(subject);
    h = mixed(h, static_cast<std::uint32_t>(id));
    h = mixed(h, static_cast<std::uint32_t>(gGame.yearNumber));
    h = mixed(h, static_cast<std::uint32_t>(gGame.today));
    return h;
}

}  // namespace

viewDraws::viewDraws(viewSubject subject, int id) : stream_(viewSeed(subject, id)) {}
