// The entries of the owned-horses list: the player's horses in training of a racing code, in yard
// order, all of them or only those of player owners (the same horses ownedListSize counts).
#include <cstdio>

#include "facade/game_facade.h"
#include "facade/views/owned_horse_entry_view.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"

namespace {

const gc::horse* ownedEntryHorse(int n, int code, bool playerOwnedOnly) {
    const gc::trainer* t = GameFacade::playerTrainer(1);
    if (t == nullptr || n < 1 || code < 0 || code > 1) return nullptr;
    int seen = 0;
    for (int k = 1; k <= t->yardSize(); ++k) {
        const gc::horse* h = t->yardHorse(k);
        if (h == nullptr || (code == 0 ? !h->isFlatCareer() : !h->isJumpsCareer())) continue;
        if (playerOwnedOnly && (h->owner() == nullptr || h->owner()->isPlayerOwner == 0)) continue;
        if (++seen == n) return h;
    }
    return nullptr;
}

// Always true, as the screen reads every row it counted; an entry past the list stays empty.
bool fillOwnedEntry(OwnedHorseEntryView& out, int n, int code, bool playerOwnedOnly) {
    out = OwnedHorseEntryView{};
    const gc::horse* h = ownedEntryHorse(n, code, playerOwnedOnly);
    if (h == nullptr || !GameFacade::getHorseView(out.horse, h->id)) return true;
    std::snprintf(out.firstText, sizeof out.firstText, "%s", code == 0 ? out.horse.flatForm : out.horse.jumpsForm);
    out.calendarYear = GameFacade::yearsAgoToCalendarYear(out.horse.age);
    // The owner's name, a dash for a horse without one.
    const char* owner = GameFacade::ownerName(out.horse.ownerId);
    std::snprintf(out.secondText, sizeof out.secondText, "%s", owner != nullptr ? owner : "");
    out.runHistoryKey = h->id;
    return true;
}

}  // namespace

bool GameFacade::getOwnedHorseEntry(OwnedHorseEntryView& out, int n, int code) {
    return fillOwnedEntry(out, n, code, false);
}

bool GameFacade::getOwnedHorseEntryAlt(OwnedHorseEntryView& out, int n, int code) {
    return fillOwnedEntry(out, n, code, true);
}
