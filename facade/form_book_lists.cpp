// The form book screen's lists: the racing horses of a region, the size item the book's
// capacity shows, and whether a searched card keeps a race file to replay.
#include "facade/game_facade.h"
#include "facade/ops/form_book_ops.h"
#include "model/game/game_state.h"
#include "model/racing/form_book.h"
#include "model/racing/run_history.h"
#include "model/world/world.h"

int GameFacade::regionHorseId(int region, int k) {
    const gc::regionRecord* tables = gWorld.regionTables(region);
    if (tables == nullptr || k < 1) return 0;
    const auto& list = tables->horseLists[gc::kRacingHorseList];
    return static_cast<std::size_t>(k) <= list.size() ? list[static_cast<std::size_t>(k) - 1] : 0;
}

// The sizes the list offers set 25000, 50000 and 75000 cards; any capacity shows the largest
// item it reaches, so a choice is shown again as it was made.
int GameFacade::formBookSizeItem() {
    if (gFormBook.capacity >= 75000) return 3;
    if (gFormBook.capacity >= 50000) return 2;
    return 1;
}

bool GameFacade::formCardHasReplay(int position) {
    const int number = facadeops::searchResultCardNumber(position);
    if (number < 1 || static_cast<std::size_t>(number) > gFormBook.cards.size()) return false;
    const gc::runEntry* card = gFormBook.cards[static_cast<std::size_t>(number) - 1].get();
    return card != nullptr && card->hasRaceFile != 0;
}
