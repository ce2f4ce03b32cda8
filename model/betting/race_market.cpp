// The market's view of a race record.
#include "model/betting/race_market.h"

#include "model/horse/horse.h"

namespace gc {

// The slot's horse comes before the private copy. The pointer is borrowed: the race still owns the
// copy.
const horse* runnerHorseOf(const race& r, int i) {
    if (i < 1 || i > r.runners) return nullptr;
    if (const horse* h = r.runnerHorse(i)) return h;
    const runnerCopy* copy = r.copyOf(i);
    return copy != nullptr ? copy->horseCopy.get() : nullptr;
}

int runnerHorseId(const race& r, int i) {
    if (i < 1 || i > r.runners) return 0;
    // Asked before any horse is looked up, so a slot's id serves even without a horse record.
    if (const int id = r.runnerId(i); id != 0) return id;
    const horse* h = runnerHorseOf(r, i);
    return h != nullptr ? h->id : 0;
}

}  // namespace gc
