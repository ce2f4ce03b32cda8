// The news of new season leaders: the last leaders told, by kind and racing code.
#include "model/news/leader_news.h"

#include <array>
#include <cstddef>

#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kCodes = 2;   // flat, jumps
constexpr int kKinds = 3;   // jockey, trainer, horse

// Holds the ids seen at the last pass, by kind and code. An id of 0 stands for no leader, so a
// vacant lead compares like any other value. primed stays false until one whole pass has filled
// the table.
struct toldLeaders {
    bool primed = false;
    std::array<std::array<int, kCodes>, kKinds> leaderId{};   // 0 none
};

toldLeaders& told() {
    static toldLeaders t;
    return t;
}

// Turns a position counted from 1 into an entry: with three entries, n = 1 gives list[0], while n
// = 0 or n = 4 gives null instead of reading outside the list.
template <typename T>
const T* atPosition(const std::vector<T*>& list, int n) {
    return n >= 1 && n <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(n) - 1] : nullptr;
}

// The leader of a kind in a code with the two figures its story gives.
struct leaderNow {
    const lifeForm* who = nullptr;
    int figureA = 0;
    int figureB = 0;
};

// Any lookup that fails, be it the region, the position or the horse, ends in an empty leaderNow,
// which the caller reads as id 0.
leaderNow leaderOf(int kind, int c) {
    const std::size_t k = static_cast<std::size_t>(c);
    if (kind == kNewsLeadingJockey) {
        const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
        const jockey* j = home != nullptr ? atPosition(home->jockeys, gRules.leadingJockey(c, false)) : nullptr;
        return j != nullptr ? leaderNow{j, j->seasonWins[k], j->seasonRides[k]} : leaderNow{};
    }
    if (kind == kNewsLeadingTrainer) {
        const regionRecord* r = gWorld.regionTables(gWorld.currentRegion);
        const trainer* t = r != nullptr ? atPosition(r->trainers, gRules.leadingTrainer(c, false)) : nullptr;
        return t != nullptr ? leaderNow{t, t->seasonPrizeMoney[k], t->seasonWins[k]} : leaderNow{};
    }
    const int id = c == 0 ? gRules.leadingFlatHorse(false) : gRules.leadingJumpsHorse(false);
    const horse* h = id != 0 ? gWorld.horse(id) : nullptr;
    return h != nullptr ? leaderNow{h, h->career.seasonPrizeMoney[k], h->career.seasonWins[k]} : leaderNow{};
}

}  // namespace

void tellNewLeaders() {
    toldLeaders& t = told();
    for (int kind = kNewsLeadingJockey; kind <= kNewsLeadingHorse; ++kind)
        for (int c = 0; c < kCodes; ++c) {
            const leaderNow now = leaderOf(kind, c);
            // The subtraction gives a row from 0 to 2 only while the three kinds stay consecutive,
            // jockey first and horse last.
            int& last = t.leaderId[static_cast<std::size_t>(kind - kNewsLeadingJockey)][static_cast<std::size_t>(c)];
            const int id = now.who != nullptr ? now.who->id : 0;
            if (id == last) continue;
            // Stored before the checks below, so the first pass fills the table silently and a
            // vacated lead is kept as 0. A leader who returns after such a gap therefore counts as
            // new.
            last = id;
            if (!t.primed || now.who == nullptr) continue;
            const storyDraws draws(kind);
            gNews.writeLeaderStory(kind, now.who, now.figureA, now.figureB);
        }
    t.primed = true;
}

}  // namespace gc
